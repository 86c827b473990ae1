#pragma once

// What the tests of the production order stand on: the assembly tests' company (items ZC1, ZC2 with stock
// in warehouse 01, ZL1 kept by lots, products with their bills), the order's prefix with an accounting
// interface, a product with a bill of two components and its set-up processes, and helpers that type
// into the order as a clerk does.

#include "ensambles/ensamble_fixture.h"
#include "production/pantallas_produccion.h"
#include "production/produccion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace ord_fixture {

class OrdenTest : public ensamble_fixture::EnsambleTest {
protected:
    void SetUp() override
    {
        EnsambleTest::SetUp();
        if (HasFatalFailure())
            return;
        // The documents made on the demo's orders go first (they hold their orders).
        exec(QStringLiteral("delete from PRODUCCION_DEVOLUCION"));
        exec(QStringLiteral("delete from PRODUCCION_SALIDA_ENC"));
        exec(QStringLiteral("delete from PRODUCCION_ENTRADA_ENC"));
        exec(QStringLiteral("delete from PRODUCCION_ORDEN"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 19"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (19, '0000', '000001', 'N', 'N', '01', "
                            "'01', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 19"));
        if (cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where TIDO_COD = 19")) == 0) {
            exec(QStringLiteral("insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, "
                                "ININ_CONFIRMAR, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, "
                                "ININ_USUARIO) values (919, 19, '0000', 'ORDEN DE PRODUCCION', 'EN', '0000', 'S', 'A', 'N', "
                                "'N', 'K', '143005', 'P', 'ADMIN')"));
            exec(QStringLiteral("insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, "
                                "ININ_CTACIERRE) values (919, 'A', 'N', 'N', 'K', '143005')"));
        }
        // ZP6: a product of base unit UND and a dozen (DOC, 12); its bill: ZC1 x 2, ZC2 x 0.5; two set-up processes.
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                            "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD, ARTI_PESO) values ('ZP6', 'CAJA PRODUCIDA', 'CAJA PRODUCIDA', "
                            "'UND', 'ZZ', '001', 'A', 'B', 'N', 0, 250)"));
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZP6', 'DOC', 12, 12, 'N')"));
        composicion("ZP6", 1, "ZC1", "2", nullptr);
        composicion("ZP6", 2, "ZC2", "0.5", nullptr);
        exec(QStringLiteral("insert into PRODUCTO_MONTAJE (ARTI_COD, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS) values "
                            "('ZP6', 1, 'CORTE', 15)"));
        exec(QStringLiteral("insert into PRODUCTO_MONTAJE (ARTI_COD, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS) values "
                            "('ZP6', 2, 'ARMADO', 20)"));
        descarga(false);
        registrar_pantallas_produccion();
    }

    void descarga(bool si)
    {
        setConfigs({{"INVENTARIO", "ENSAMBLES", "DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION", si ? "SI" : "NO"}});
    }

    Tfproduccion *abra_orden() { return abra_pantalla<Tfproduccion>(); }

    entrada_fixture::CierreVentanas cierre_impresion_orden{QStringLiteral("Tfimprproduccion")};

    static void producto(Tfproduccion *w, const QString &codigo) { en_caja(w->EdProducto, codigo); }
    static void cantidad(Tfproduccion *w, const QString &q) { en_caja(w->EdCantidad, q); }
    static bool grabe(Tfproduccion *w)
    {
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        return w->ultima_grabacion().grabada;
    }
    static db::Decimal linea(Tfproduccion *w, int fila, const char *campo)
    {
        return db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo))));
    }
    int movimientos_orden() { return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 19 and MVAR_ANULADO = 'N'")); }
    int comprobantes_orden() { return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 19")); }
    int pendientes_orden() { return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 19")); }
};

}  // namespace ord_fixture
