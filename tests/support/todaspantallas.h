#pragma once

// What the tests that go over every registered screen of the program stand on: the program body
// logged in (ProgramaTest), the hand-off fields a screen reads when it is created written as its
// openers write them, and the closing of every child window a test opened.

#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "platform/db/database.h"
#include "parties/dmter.h"
#include "platform/files/secrets.h"
#include "purchasing/dmcmp.h"
#include "purchasing/dmcxp.h"
#include "receivables/dmbnc.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "sales/dmfact.h"
#include "shell/enviocorreo.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"
#include "stock/dminv.h"
#include "support/programatest.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class TodasPantallasTest : public ProgramaTest {
protected:
    // Every screen class the program registers, in the registry's order.
    static QStringList clases_registradas() { return RegistroPantallas::instancia().clases(); }

    // The hand-off fields a screen reads when it is created, as its openers write them (the item
    // search's mode is the caller's: it opens in both).
    static void prepare_pantalla(const QString &clase)
    {
        // The screens of one third party (to modify, its documents, a supplier's rating) read its NIT;
        // the others leave it alone. A demo supplier that is a third party like any other.
        if (fdmter)
            fdmter->nit_consulta = QStringLiteral("890900123");
        if (clase == QLatin1String("Tfmovcliente") && fdmter) {
            // A demo customer with movements in its account.
            fdmter->nit_seleccionado = QStringLiteral("890301234");
        } else if (clase == QLatin1String("Tfmodvehiculo") && fdmter) {
            // A demo vehicle, as its search hands it to the form.
            fdmter->vehiculo_seleccionado = QStringLiteral("TKV123");
        } else if (clase == QLatin1String("Tfmodnotacliente") && fdmter) {
            // The demo's first note.
            fdmter->id_nota_cliente =
                fdm->Velquor.selectValue(QStringLiteral("select min(NOCL_ID) from NOTAS_CLIENTES")).toString();
        } else if (clase == QLatin1String("Tfmodformato") || clase == QLatin1String("TFmoverforma")) {
            fdm->tipo_formato = 11;
            fdm->prefijo_formato = QStringLiteral("0000");
        } else if (clase == QLatin1String("Tfmodcuenta") || clase == QLatin1String("Tfmodcuentaniif")) {
            // An account of the chart the screen modifies (the demo's charts share their first codes).
            if (fdmcnt)
                fdmcnt->cuenta_seleccionada =
                    fdm->Velquor
                        .selectValue(clase == QLatin1String("Tfmodcuenta") ? QStringLiteral("select min(CUEN_COD) from CUENTAS")
                                                                           : QStringLiteral("select min(CUEN_COD) from CUENTAS_NIIF"))
                        .toString();
        } else if (clase == QLatin1String("Tfedtarticulo")) {
            fdm->articulo_seleccionado = QStringLiteral("200401");
        } else if (clase == QLatin1String("Tfedtentrada") || clase == QLatin1String("Tfimprentrada")) {
            // The first entry of the demo.
            if (fdmInv)
                fdmInv->id_entrada =
                    fdm->Velquor.selectValue(QStringLiteral("select min(ENTR_ID) from ENTRADAS where ENTR_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtsalidas")) {
            // The first exit of the demo.
            if (fdmInv)
                fdmInv->id_salida =
                    fdm->Velquor.selectValue(QStringLiteral("select min(SALI_ID) from SALIDAS where SALI_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedttraslado")) {
            // The first transfer of the company; when it has none, one written as a save leaves it.
            if (fdmInv) {
                QVariant id = fdm->Velquor.selectValue(QStringLiteral("select min(TRAN_ID) from TRASFERENCIAS where TRAN_ID > 0"));
                if (id.isNull()) {
                    db::Transaction tr(fdm->Velquor);
                    db::Statement nuevo(tr, QStringLiteral("execute procedure CAMBIE_ID_TRANSFER"));
                    nuevo.execute();
                    id = nuevo.value(QStringLiteral("ID"));
                    // Header and line in one transaction, as a save writes them.
                    db::Statement cabeza(tr, QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, "
                                                        "BODE_COD, TRAN_BODDES, TRAN_CONC, TRAN_USUARIO) values (?, 13, '0000', "
                                                        "'999999', current_date, '01', '02', 'Traslado', ?)"));
                    cabeza.bindAll({id, fdm->usuario_actual});
                    cabeza.execute();
                    db::Statement linea(tr, QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, "
                                                           "TRAS_CANT, TRAS_UNIDAD, TRAS_FACTOR, TRAS_COSTO, TRAS_TOTAL) values (?, 1, "
                                                           "'100101', '100101', 1, 'UND', 1, 1000, 1000)"));
                    linea.bindAll({id});
                    linea.execute();
                    tr.commit();
                }
                fdmInv->id_traslado = id.toString();
            }
        } else if (clase == QLatin1String("Tfedtensambles") || clase == QLatin1String("Tfimprensamble")) {
            // The first assembly of the demo.
            if (fdmInv)
                fdmInv->id_ensamble =
                    fdm->Velquor.selectValue(QStringLiteral("select min(ENSA_ID) from ENSAMBLES where ENSA_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtreservas") || clase == QLatin1String("Tfimprreserva")) {
            // The first reservation of the demo.
            if (fdmInv)
                fdmInv->id_reserva =
                    fdm->Velquor.selectValue(QStringLiteral("select min(RESE_ID) from RESERVAS where RESE_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtordenmcia") || clase == QLatin1String("Tfimprordeninv")) {
            // The first inventory order of the demo.
            if (fdmInv)
                fdmInv->id_orden_inventario =
                    fdm->Velquor.selectValue(QStringLiteral("select min(ORIN_ID) from ORDENES_INVENTARIO where ORIN_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtdesensamble") || clase == QLatin1String("Tfimprdesensamble")) {
            // The first disassembly of the demo.
            if (fdmInv)
                fdmInv->id_desensamble =
                    fdm->Velquor.selectValue(QStringLiteral("select min(DESE_ID) from DESENSAMBLES where DESE_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtproduccion") || clase == QLatin1String("Tfimprproduccion") ||
                   clase == QLatin1String("Tfproduccioncie") || clase == QLatin1String("Tfbuscdocspro")) {
            // The first production order of the demo that is not annulled.
            if (fdmInv)
                fdmInv->id_orden_produccion =
                    fdm->Velquor
                        .selectValue(QStringLiteral("select min(PROR_ID) from PRODUCCION_ORDEN where PROR_ID > 0 and PROR_ANULADO = 'N'"))
                        .toString();
        } else if (clase == QLatin1String("Tfproduccionent") || clase == QLatin1String("Tfproduccionsal") ||
                   clase == QLatin1String("Tfproducciondev")) {
            // A new product entry, material exit or return on the demo's first active order, as the order
            // search's F6, F7 and F8 hand it.
            if (fdmInv)
                fdmInv->id_orden_produccion =
                    fdm->Velquor
                        .selectValue(QStringLiteral("select min(PROR_ID) from PRODUCCION_ORDEN where PROR_ID > 0 and PROR_ANULADO = 'N' "
                                                    "and PROR_ESTADO = 'A'"))
                        .toString();
        } else if (clase == QLatin1String("Tfedtproduccionsal") || clase == QLatin1String("Tfimprproduccionsal")) {
            // The first material exit of the demo.
            if (fdmInv)
                fdmInv->id_salida_produccion =
                    fdm->Velquor.selectValue(QStringLiteral("select min(PRSA_ID) from PRODUCCION_SALIDA_ENC where PRSA_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtproducciondev")) {
            // The first material return of the demo; when it has none, one written as a save leaves it.
            if (fdmInv) {
                QVariant id = fdm->Velquor.selectValue(QStringLiteral("select min(PRDD_ID) from PRODUCCION_DEVOLUCION where PRDD_ID > 0"));
                if (id.isNull()) {
                    db::Transaction tr(fdm->Velquor);
                    db::Statement nuevo(tr, QStringLiteral("execute procedure CAMBIE_ID_PRODDEV"));
                    nuevo.execute();
                    id = nuevo.value(QStringLiteral("ID"));
                    tr.commit();
                    fdm->Velquor.execute(QStringLiteral("insert into PRODUCCION_DEVOLUCION (PRDD_ID, PROR_ID, PRDD_PREF, PRDD_NUMERO, "
                                                        "PRDD_FECHA, PRDD_USUARIO, PRDD_BODEGA) select first 1 ?, PROR_ID, '0000', "
                                                        "'999999', current_date, ?, PROR_BODEGA from PRODUCCION_ORDEN where PROR_ID > 0 "
                                                        "and PROR_ANULADO = 'N' and PROR_ESTADO = 'A' order by PROR_ID"),
                                         {id, fdm->usuario_actual});
                    fdm->Velquor.execute(QStringLiteral("insert into PRODUCCION_DEVOLUCION_DET (PRDD_ID, PRDD_ITEM, PRDD_CODBAR, "
                                                        "BODE_COD, PRDD_CANT, PRDD_UNIDAD, PRDD_FACTOR, ARTI_COD) values (?, 1, '100102', "
                                                        "'01', 1, 'UND', 1, '100102')"),
                                         {id});
                }
                fdmInv->id_devolucion_produccion = id.toString();
            }
        } else if (clase == QLatin1String("Tfedtplanproduc") || clase == QLatin1String("Tfplanprcons") ||
                   clase == QLatin1String("Tfimprplanprod")) {
            // The first production plan of the demo; when it has none, one written as a save leaves it.
            if (fdmInv) {
                QVariant id = fdm->Velquor.selectValue(QStringLiteral("select min(PLPR_ID) from PLAN_PRODUCCION where PLPR_ID > 0"));
                if (id.isNull()) {
                    db::Transaction tr(fdm->Velquor);
                    db::Statement nuevo(tr, QStringLiteral("execute procedure CAMBIE_ID_PLANPROD"));
                    nuevo.execute();
                    id = nuevo.value(QStringLiteral("ID"));
                    tr.commit();
                    fdm->Velquor.execute(QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, "
                                                        "PLPR_FECFIN, PLPR_CONC, PLPR_USUARIO) values (?, '0000', '999999', current_date, "
                                                        "current_date + 1, 'Plan', ?)"),
                                         {id, fdm->usuario_actual});
                    fdm->Velquor.execute(QStringLiteral("insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, "
                                                        "PLPD_CANT, PLPD_UNIDAD, PLPD_FACTOR) values (?, 1, '100102', '100102', 1, "
                                                        "'UND', 1)"),
                                         {id});
                }
                fdmInv->id_plan_produccion = id.toString();
            }
        } else if (clase == QLatin1String("Tfedtproduccionent")) {
            // The first product entry of the demo.
            if (fdmInv)
                fdmInv->id_entrada_produccion =
                    fdm->Velquor.selectValue(QStringLiteral("select min(PRDE_ID) from PRODUCCION_ENTRADA_ENC where PRDE_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtajuste")) {
            // The first adjustment of the demo (its opening stock).
            if (fdmInv)
                fdmInv->id_ajuste =
                    fdm->Velquor.selectValue(QStringLiteral("select min(AJUS_ID) from AJUSTES where AJUS_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfedtcambcosto") || clase == QLatin1String("Tfimprcambcosto")) {
            // The first cost change of the demo.
            if (fdmInv)
                fdmInv->id_cambio_costo =
                    fdm->Velquor.selectValue(QStringLiteral("select min(CACO_ID) from CAMBIO_COSTO where CACO_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfenviocorreo")) {
            // The demo's ADMIN has a mail account; its password is a stored secret.
            static QTemporaryDir secretos;
            files::setSecretStore(files::SecretStore::File);
            files::setSecretFolder(secretos.path());
            files::writeSecret(Tfenviocorreo::clave_secreta_correo(QStringLiteral("001"), QStringLiteral("ADMIN")),
                               QStringLiteral("clave-de-prueba"));
        } else if (clase == QLatin1String("Tfmovarti") || clase == QLatin1String("Tfmovlote") ||
                   clase == QLatin1String("Tfmovtercero")) {
            // An item of the demo with rows in both warehouses, in its first one, sold to a customer.
            fdm->articulo_buscado = QStringLiteral("100108");
            if (fdmArt) {
                fdmArt->bodega_consulta = QStringLiteral("01");
                fdmArt->lote_consulta.clear();
                fdmArt->tercero_consulta = QStringLiteral("71654321");
            }
        } else if (clase == QLatin1String("Tfpreciosart") || clase == QLatin1String("Tfconsprecios")) {
            // An item of the demo with prices.
            fdm->articulo_ficha = QStringLiteral("100101");
        } else if (clase == QLatin1String("Tfbuscrevision") || clase == QLatin1String("Tfreviprecios") ||
                   clase == QLatin1String("Tfconsreviprecios") || clase == QLatin1String("Tfimprrevision")) {
            // The wholesale list and the demo's price revision.
            if (fdmArt) {
                const QString id =
                    fdm->Velquor.selectValue(QStringLiteral("select min(RVPR_ID) from REVISION_PRECIOS where RVPR_ID > 0")).toString();
                fdmArt->lista_consulta = QStringLiteral("2");
                fdmArt->id_revision_precios = id;
                fdmArt->id_revision_impresion = id;
            }
        } else if (clase == QLatin1String("Tfconsfactventa")) {
            // The demo's first invoice.
            if (fdmfact)
                fdmfact->id_factura =
                    fdm->Velquor.selectValue(QStringLiteral("select min(FACT_ID) from FACTURAS where FACT_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfconsremision")) {
            // The demo's first remission.
            if (fdmfact)
                fdmfact->id_remision =
                    fdm->Velquor.selectValue(QStringLiteral("select min(REVT_ID) from REMISIONES_VENTA where REVT_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfconspedido")) {
            // The demo's first order.
            if (fdmfact)
                fdmfact->id_pedido =
                    fdm->Velquor.selectValue(QStringLiteral("select min(PEDI_ID) from PEDIDOS where PEDI_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfconsdevolucion")) {
            // The demo's first return.
            if (fdmfact)
                fdmfact->id_devolucion =
                    fdm->Velquor.selectValue(QStringLiteral("select min(DEVT_ID) from DEVOLUCIONES_VENTAS where DEVT_ID > 0")).toString();
        } else if (clase == QLatin1String("Tfconsfactcomp") || clase == QLatin1String("Tfimprfacturac") ||
                   clase == QLatin1String("Tfconsremiprov") || clase == QLatin1String("Tfimprremisionc") ||
                   clase == QLatin1String("Tfconsdevolcomp") || clase == QLatin1String("Tfimprdevolucionc")) {
            // The demo's first purchase invoice, supplier remission or purchase return, as the movement
            // screens hand it to its consultation and the consultation to its print.
            const bool factura = clase.contains(QLatin1String("fact"));
            const bool remision = clase.contains(QLatin1String("remi"));
            const QString id =
                fdm->Velquor
                    .selectValue(factura    ? QStringLiteral("select min(FACO_ID) from FACTURAS_COMPRA where FACO_ID > 0")
                                 : remision ? QStringLiteral("select min(REPR_ID) from REMISION_PROVEEDOR where REPR_ID > 0")
                                            : QStringLiteral("select min(DVCO_ID) from DEVOLUCIONES_COMPRAS where DVCO_ID > 0"))
                    .toString();
            if (fdmfact)
                (factura ? fdmfact->id_factura : remision ? fdmfact->id_remision : fdmfact->id_devolucion) = id;
            if (fdmcmp)
                (factura    ? fdmcmp->id_factura_compra_impresion
                 : remision ? fdmcmp->id_remision_proveedor_impresion
                            : fdmcmp->id_devolucion_compra_impresion) = id;
        } else if (clase == QLatin1String("Tfconsordencomp") || clase == QLatin1String("Tfimprorden")) {
            // The demo's first purchase order, as the orders of an item hand it to its consultation and
            // the consultation to its print.
            const QString id =
                fdm->Velquor.selectValue(QStringLiteral("select min(ORDC_ID) from ORDENES_COMPRA where ORDC_ID > 0")).toString();
            if (fdmfact)
                fdmfact->id_pedido = id;
            if (fdmcmp)
                fdmcmp->id_orden_compra_impresion = id;
        } else if (clase == QLatin1String("Tfconsentregam") || clase == QLatin1String("Tfentregamcli")) {
            // The demo's first live sample delivery; the customer side for its first line's item and lot,
            // as the balances hand them.
            if (fdmfact) {
                const db::Row l = fdm->Velquor.selectOne(
                    QStringLiteral("select first 1 d.ENMU_ID, d.ARTI_COD, d.ENMD_LOTE from ENTREGA_MUESTRAS_DETALLE d join ENTREGA_MUESTRAS e "
                                   "on e.ENMU_ID = d.ENMU_ID where e.ENMU_ID > 0 and e.ENMU_ANULADO = 'N' order by d.ENMU_ID, d.ENMD_ITEM"));
                fdmfact->id_entrega_muestras = l.text(0).trimmed();
                if (clase == QLatin1String("Tfentregamcli")) {
                    fdm->articulo_buscado = l.text(1).trimmed();
                    if (fdmArt)
                        fdmArt->lote_consulta = l.text(2).trimmed();
                }
            }
        } else if (clase == QLatin1String("Tfconsrediptos") || clase == QLatin1String("Tfimpredencion") ||
                   clase == QLatin1String("Tfconsrediptosv") || clase == QLatin1String("Tfimpredencionv")) {
            // The demo's first points redemption (a customer's, or a seller's), as the search hands it.
            if (fdmter)
                fdmter->id_redencion =
                    fdm->Velquor
                        .selectValue(clase.endsWith(u'v') ? QStringLiteral("select min(PTVR_ID) from PUNTOS_VEND_REDENCION where PTVR_ID > 0")
                                                          : QStringLiteral("select min(PTRE_ID) from PUNTOS_REDENCION where PTRE_ID > 0"))
                        .toString();
        } else if (clase == QLatin1String("Tfrecicajarut")) {
            // A new quick receipt of the demo's newest unpaid invoice, as the invoice search opens it.
            if (fdmfact)
                fdmfact->id_factura =
                    fdm->Velquor.selectValue(QStringLiteral("select max(FACT_ID) from FACTURAS where FACT_ID > 0 and FACT_ANULADO = 'N' "
                                                            "and PREF_PRE = 'FV'")).toString();
            if (fdmcja)
                fdmcja->id_recibo_caja.clear();
        } else if (clase == QLatin1String("Tfruteros")) {
            // The demo's live route sheet, as the crossings hand it.
            if (fdmfact)
                fdmfact->id_rutero = fdm->Velquor
                                         .selectValue(QStringLiteral("select min(RUTE_ID) from RUTERO where RUTE_ID > 0 and "
                                                                     "RUTE_ANULADO = 'N' and RUTE_CONFIMADO = 'N'"))
                                         .toString();
        } else if (clase == QLatin1String("Tflegruteros")) {
            // The demo's confirmed open sheet, as the search in its legalisation mode hands it.
            if (fdmfact)
                fdmfact->id_rutero = fdm->Velquor
                                         .selectValue(QStringLiteral("select min(RUTE_ID) from RUTERO where RUTE_ID > 0 and "
                                                                     "RUTE_ANULADO = 'N' and RUTE_CONFIMADO = 'S' and RUTE_CERRADO = 'N'"))
                                         .toString();
        } else if (clase == QLatin1String("Tfhistprecios") || clase == QLatin1String("Tfhistcostos")) {
            // An item of the demo with ledger rows, in the default price list.
            fdm->articulo_existencias = QStringLiteral("100108");
            if (fdmArt)
                fdmArt->lista_consulta = QStringLiteral("1");
        } else if (clase == QLatin1String("Tfimprarticulo")) {
            // The item search's label key: a range print of its item.
            fdm->articulo_buscado = QStringLiteral("100108");
            if (fdmArt)
                fdmArt->rotulos_por_documento = false;
        } else if (clase == QLatin1String("Tflistalotes")) {
            fdm->articulo_existencias = QStringLiteral("200401");
            fdm->bodega_lotes = QStringLiteral("01");
        } else if (clase == QLatin1String("Tfedtactivo") || clase == QLatin1String("Tfvalactivo") ||
                   clase == QLatin1String("Tfdocsact") || clase == QLatin1String("Tfnvodocact") ||
                   clase == QLatin1String("Tfmovactivo")) {
            // An asset of the demo.
            if (fdmcnt)
                fdmcnt->activo_seleccionado = QStringLiteral("COM-001");
        } else if (clase == QLatin1String("Tfcliactivoe") || clase == QLatin1String("Tfcliactivor") ||
                   clase == QLatin1String("Tfcliactivoimg") || clase == QLatin1String("Tfubicacli")) {
            // A demo customer with an asset lent and a place on the map.
            if (fdmter)
                fdmter->nit_consulta = QStringLiteral("900567890");
            if (fdmcnt && clase != QLatin1String("Tfcliactivoe"))
                fdmcnt->activo_seleccionado = QStringLiteral("MAQ-001");
        } else if (clase == QLatin1String("Tfedtmovimien") || clase == QLatin1String("Tfimprcomproba")) {
            // The voucher of the first entry of the demo.
            if (fdmcnt)
                fdmcnt->id_comprobante = fdm->Velquor
                                             .selectValue(QStringLiteral("select min(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO "
                                                                         "where ENCO_TIPOREF = 11"))
                                             .toString();
        }
        prepare_impresion_cxpagar(clase);
        prepare_caja(clase);
        prepare_cartera(clase);
    }

    // The consultations and prints of the customer account's documents: the demo's first document of the
    // kind in its slot of Tfdmcar, as the opener writes it before it opens the consultation and the
    // consultation before it opens the print.
    static void prepare_cartera(const QString &clase)
    {
        const struct {
            const char *clase, *sql;
            QString Tfdmcar::*ranura;
        } pantallas[] = {
            {"Tfconsnotadebicar", "select min(NDCL_ID) from NOTAS_DEBITO_CLIENTES where NDCL_ID > 0", &Tfdmcar::id_nota_debito_cliente},
            {"Tfconsnotacredcar", "select min(NCCL_ID) from NOTAS_CREDITO_CLIENTES where NCCL_ID > 0", &Tfdmcar::id_nota_credito_cliente},
            {"TfconsaplicaCar", "select min(APCL_ID) from APLICACION_CLIENTE where APCL_ID > 0", &Tfdmcar::id_aplicacion_cliente},
            {"Tfconsanticipocar", "select min(ANCL_ID) from ANTICIPOS_CLIENTE where ANCL_ID > 0", &Tfdmcar::id_anticipo_cliente},
            {"Tfimprimenotadebitocar", "select min(NDCL_ID) from NOTAS_DEBITO_CLIENTES where NDCL_ID > 0", &Tfdmcar::id_nota_debito_cliente},
            {"Tfimprimenotacreditocar", "select min(NCCL_ID) from NOTAS_CREDITO_CLIENTES where NCCL_ID > 0", &Tfdmcar::id_nota_credito_cliente},
            {"Tfimprimeplicacion", "select min(APCL_ID) from APLICACION_CLIENTE where APCL_ID > 0", &Tfdmcar::id_aplicacion_cliente},
            {"Tfimprimeanticiposcar", "select min(ANCL_ID) from ANTICIPOS_CLIENTE where ANCL_ID > 0", &Tfdmcar::id_anticipo_cliente},
        };
        for (const auto &p : pantallas)
            if (fdmcar && clase == QLatin1String(p.clase))
                fdmcar->*p.ranura = fdm->Velquor.selectValue(QString::fromLatin1(p.sql)).toString();
    }

    // The consultations of the cash documents: the demo's first receipt (provisional receipt) in its slot
    // of Tfdmcja, as the customer's movements write it before they open the consultation.
    static void prepare_caja(const QString &clase)
    {
        const struct {
            const char *clase, *sql;
            QString Tfdmcja::*ranura;
        } consultas[] = {
            {"Tfconsrecicaja", "select min(RECA_ID) from RECIBOS_CAJA where RECA_ID > 0", &Tfdmcja::id_recibo_caja},
            {"Tfconsreciprov", "select min(RCPR_ID) from RECIBO_PROVISIONAL where RCPR_ID > 0", &Tfdmcja::id_recibo_provisional},
            {"Tfconsegresos", "select min(EGRE_ID) from EGRESOS where EGRE_ID > 0", &Tfdmcja::id_egreso},
        };
        for (const auto &c : consultas)
            if (fdmcja && clase == QLatin1String(c.clase))
                fdmcja->*c.ranura = fdm->Velquor.selectValue(QString::fromLatin1(c.sql)).toString();
        // A returned cheque, in its slot of the banks data module.
        if (fdmbnc && clase == QLatin1String("Tfconsdevolucioncheque"))
            fdmbnc->id_devolucion_cheque =
                fdm->Velquor.selectValue(QStringLiteral("select min(DVCH_ID) from DEVOLUCION_CHEQUES where DVCH_ID > 0")).toString();
    }

    // The consultations and prints of the supplier account's documents: the demo's first document of the
    // kind in its slot of Tfdmcxp, as the opener writes it before it opens the consultation and the
    // consultation before it opens the print.
    static void prepare_impresion_cxpagar(const QString &clase)
    {
        const struct {
            const char *clase, *sql;
            QString Tfdmcxp::*ranura;
        } impresiones[] = {
            {"Tfimprnotadbp", "select min(NDPR_ID) from NOTAS_DEBITO_PROVEEDOR where NDPR_ID > 0", &Tfdmcxp::id_nota_debito_proveedor},
            {"Tfimprnotacrp", "select min(NCPR_ID) from NOTAS_CREDITO_PROVEEDOR where NCPR_ID > 0", &Tfdmcxp::id_nota_credito_proveedor},
            {"Tfimpraplicacionp", "select min(APPR_ID) from APLICACION_PROVEDOR where APPR_ID > 0", &Tfdmcxp::id_aplicacion_proveedor},
            {"Tfimpranticipoprv", "select min(ANPR_ID) from ANTICIPOS_PROVEEDOR where ANPR_ID > 0", &Tfdmcxp::id_anticipo_proveedor},
            {"Tfnotasdebito2", "select min(NDPR_ID) from NOTAS_DEBITO_PROVEEDOR where NDPR_ID > 0", &Tfdmcxp::id_nota_debito_proveedor},
            {"Tfnotascredito2", "select min(NCPR_ID) from NOTAS_CREDITO_PROVEEDOR where NCPR_ID > 0", &Tfdmcxp::id_nota_credito_proveedor},
            {"Tfconsaplicacxp", "select min(APPR_ID) from APLICACION_PROVEDOR where APPR_ID > 0", &Tfdmcxp::id_aplicacion_proveedor},
            {"Tfconsanticipocxp", "select min(ANPR_ID) from ANTICIPOS_PROVEEDOR where ANPR_ID > 0", &Tfdmcxp::id_anticipo_proveedor},
        };
        for (const auto &i : impresiones)
            if (fdmcxp && clase == QLatin1String(i.clase))
                fdmcxp->*i.ranura = fdm->Velquor.selectValue(QString::fromLatin1(i.sql)).toString();
    }

    // Closes every child window the test opened, answering Yes to whatever a screen asks.
    void cierre_hijas(Tfprincipal *w)
    {
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            s->close();
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v != w && v->isVisible() && v->parentWidget() == w)
                v->close();
        QApplication::processEvents();
        dialogs.clearDefaultAnswer();
    }
};
