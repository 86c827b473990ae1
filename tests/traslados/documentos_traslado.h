#pragma once

// What the tests of the transfer search and the transfer consultation stand on: the entry screens'
// fixture (the demo company, the data modules, the inventory screens registered), the transfers of
// the demo removed, prefixes of type 13 per branch (MED branch 1, ITA branch 2, 0000 every branch), a
// warehouse of a third branch (04, branch 3) and one of no branch (05), and transfers written straight
// into TRASFERENCIAS and TRASFERENCIAS_DETALLE as a saved transfer leaves them (a registered transfer's
// lines reach the stock ledger through the database: two rows per line).

#include "entradas/documentos_entrada.h"

#include "accounting/contabilizacion.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace documentos_traslado {

class TrasladosPantallaTest : public documentos_entrada::EntradasPantallaTest {
protected:
    void SetUp() override
    {
        EntradasPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("delete from TRASFERENCIAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 13"));
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        // The transfer screens' settings, as an administrator leaves them.
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "NO"},
                    {"INVENTARIO", "TRASLADOS", "ACTIVAR SIEMPRE LA ENTREGA CONFIRMADA EN TRASLADOS", ""},
                    {"INVENTARIO", "TRASLADOS", "NUMERO DE ORDEN OBLIGATORIO", "NO"}});
        for (const auto &[prefijo, sucursal] : {std::pair{"MED", 1}, std::pair{"ITA", 2}})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                                "PREF_CENTRO, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (13, ?, '000001', 'S', 'N', '01', "
                                "'01', 'TI', ?, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"),
                 {QString::fromLatin1(prefijo), sucursal});
        exec(QStringLiteral("update or insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (3, 'RIONEGRO') matching (SUCU_ID)"));
        exec(QStringLiteral("update or insert into BODEGA (BODE_COD, BODE_NOM) values ('04', 'BODEGA RIONEGRO') matching (BODE_COD)"));
        exec(QStringLiteral("update BODEGA set SUCU_ID = 3 where BODE_COD = '04'"));
        exec(QStringLiteral("update or insert into BODEGA (BODE_COD, BODE_NOM) values ('05', 'BODEGA EN TRANSITO') matching (BODE_COD)"));
        exec(QStringLiteral("update BODEGA set SUCU_ID = null where BODE_COD = '05'"));
    }

    // A registered transfer of item 100101 as the save leaves it: 5 units at a cost of 1,000 with 19 %
    // VAT, and a second line of 2 units at 1,000 without; a draft (id 0 or below) has the same lines.
    struct Traslado {
        qint64 id;
        const char *prefijo = "0000";
        const char *numero = "000001";
        QDate fecha = QDate(2026, 12, 10);
        const char *origen = "01";
        const char *destino = "02";
        const char *concepto = "Traslado";
        const char *referencia = "";
        const char *confirmado = "N";
    };
    qint64 traslado(const Traslado &t)
    {
        dm.Velquor.execute(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, "
                                          "TRAN_BODDES, TRAN_CONC, TRAN_REFER, TERC_NIT, TRAN_IMPTOS, TRAN_CONFIRMA, TRAN_ANULADO, "
                                          "TRAN_USUARIO, TRAN_OBS) values (?, 13, ?, ?, ?, ?, ?, ?, ?, '890900123', 'N', ?, 'N', ?, "
                                          "'Salió completo')"),
                           {t.id, QString::fromUtf8(t.prefijo), QString::fromLatin1(t.numero), t.fecha, QString::fromLatin1(t.origen),
                            QString::fromLatin1(t.destino), QString::fromUtf8(t.concepto), QString::fromUtf8(t.referencia),
                            QString::fromLatin1(t.confirmado), dm.usuario_actual});
        linea_traslado(t.id, 1, "5", "1000", "19", "950", "5950", "PRIMERA LINEA", t.confirmado);
        linea_traslado(t.id, 2, "2", "1000", "0", "0", "2000", "SEGUNDA LINEA", t.confirmado);
        return t.id;
    }
    void linea_traslado(qint64 id, int item, const char *cant, const char *costo, const char *ivaporc, const char *ivamonto,
                        const char *total, const char *descripcion, const char *confirmado = "N")
    {
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, "
                                          "TRAS_UNIDAD, TRAS_FACTOR, TRAS_COSTO, TRAS_IVAPORC, TRAS_IVAMONTO, TRAS_TOTAL, TRAS_DESC, "
                                          "TRAS_ANULADO, TRAS_CONFIRMA) values (?, ?, '100101', '100101', ?, 'UND', 1, ?, ?, ?, ?, ?, "
                                          "'N', ?)"),
                           {id, item, d(cant), d(costo), d(ivaporc), d(ivamonto), d(total), QString::fromLatin1(descripcion),
                            QString::fromLatin1(confirmado)});
    }
    static QVariant d(const char *texto) { return QVariant::fromValue(dec(texto)); }

    // Posts a transfer as its save does (both books through the program's path), then the voucher.
    int contabilice(qint64 id, const QDate &fecha = QDate(2026, 12, 10))
    {
        const int interfaz = inv.abre_interfaz(13, QStringLiteral("0000"), true);
        const int idc = inv.contabilice_traslado(int(id), interfaz, fecha);
        complete_contabilizacion(13, int(id), idc);
        return idc;
    }
    // The vouchers of a transfer, and their lines in one book.
    int comprobantes(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13 and ENCO_IDREF = ?"), {id});
    }
    int lineas_comprobante(qint64 id, bool niif)
    {
        return cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                     "where e.ENCO_TIPOREF = 13 and e.ENCO_IDREF = ?")
                          .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                      {id});
    }

    QString anulado(qint64 id)
    {
        return value(QStringLiteral("select TRAN_ANULADO from TRASFERENCIAS where TRAN_ID = ?"), {id}).toString();
    }
    // Header confirmation, user, and the lines' confirmations in item order: "N|ADMIN|N,N".
    QString confirmacion(qint64 id)
    {
        const QString cabeza =
            filas(QStringLiteral("select TRAN_CONFIRMA, TRAN_USUARIO from TRASFERENCIAS where TRAN_ID = ?"), {id}).value(0);
        return cabeza + u'|' +
               filas(QStringLiteral("select TRAS_CONFIRMA from TRASFERENCIAS_DETALLE where TRAN_ID = ? order by TRAS_ITEM"), {id})
                   .join(u',');
    }
    // The audit rows of a transfer as "<operation>|<user>|<reason>".
    QStringList auditoria_traslado(qint64 id)
    {
        return filas(QStringLiteral("select AUDI_OPER, AUDI_USUARIO, coalesce(AUDI_RAZON, '') from AUDITORIA where TIDO_COD = 13 "
                                    "and AUDI_IDDOC = ? order by AUDI_ID"),
                     {id});
    }
    // The ledger rows of a transfer: "item|warehouse|quantity|costing|unit cost|value|annulled", in order.
    QStringList libro(qint64 id)
    {
        return filas(QStringLiteral("select MVAR_ITEM, BODE_COD, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, "
                                    "coalesce(MVAR_ANULADO, 'N') from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = ? "
                                    "order by MVAR_CONS"),
                     {id});
    }
    // The ledger rows of a transfer that count (not annulled).
    int movimientos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = ? "
                                     "and coalesce(MVAR_ANULADO, 'N') = 'N'"),
                      {id});
    }
    // The stock of item 100101 in a warehouse.
    QString existencia_en(const char *bodega)
    {
        return db::variantToText(value(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA "
                                                      "where ARTI_COD = '100101' and BODE_COD = ?"),
                                       {QString::fromLatin1(bodega)}));
    }
};

}  // namespace documentos_traslado
