#pragma once

// What the tests of the material return stand on: the production order tests' company (items ZC1, ZC2
// with 100 units each in warehouse 01, ZR1 that no order uses), a box of 12 of ZC1, the return's prefix
// with its accounting interface, an active order (7001) whose materials are ZC1 and ZC2, and helpers that
// write the order's material exits and other returns as their saves leave them and type into the return
// as a clerk does.

#include "production/pantallas_produccion.h"
#include "production/producciondev.h"
#include "ord_fixture.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QString>

namespace dev_fixture {

class DevolucionTest : public ord_fixture::OrdenTest {
protected:
    static constexpr int kOrden = 7001;

    void SetUp() override
    {
        OrdenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The demo's returns and exits are not these tests' business.
        exec(QStringLiteral("delete from PRODUCCION_DEVOLUCION"));
        exec(QStringLiteral("delete from PRODUCCION_SALIDA_ENC"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 29"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (29, '0000', '000001', 'N', 'N', '01', "
                            "'01', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 29"));
        // One interface for the return's prefix (F2 then asks for none).
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 29)"));
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 29)"));
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 29"));
        {
            exec(QStringLiteral("insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, "
                                "ININ_CONFIRMAR, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, "
                                "ININ_USUARIO) values (929, 29, '0000', 'DEVOLUCION DE MATERIALES', 'EN', '0000', 'S', 'A', "
                                "'N', 'N', 'K', '143005', 'P', 'ADMIN')"));
            exec(QStringLiteral("insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, "
                                "ININ_CTACIERRE) values (929, 'A', 'N', 'N', 'K', '143005')"));
        }
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZC1', 'CAJ', 12, 12, 'N')"));
        exec(QStringLiteral("update or insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (1, 'CARLOS ANDRES MEJIA') matching (SUPE_ID)"));
        orden(kOrden);
        fdmInv->consulta_produccion = false;
        fdmInv->id_devolucion_produccion.clear();
    }
    void TearDown() override
    {
        if (fdmInv) {
            fdmInv->consulta_produccion = false;
            fdmInv->id_orden_produccion.clear();
            fdmInv->id_devolucion_produccion.clear();
        }
        OrdenTest::TearDown();
    }

    QDate hoy() const { return db::Clock::today(); }

    // An active order as its save leaves it (without the discharge at opening): ZC1 × 10 and ZC2 × 5.
    void orden(int id)
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                            "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, "
                            "PROR_ANULADO, PROR_NUMOK, PROR_USUARIO, PROR_DESCARGA) values (?, '0000', ?, ?, '800100200', "
                            "'CLIENTE DE PRUEBA', 'ZP6', 'ZP6', 'CAJA PRODUCIDA', 5, 'UND', 1, '01', 'A', 'N', 'S', 'ADMIN', 'N')"),
             {id, QStringLiteral("%1").arg(id % 1000000, 6, 10, QLatin1Char('0')), hoy().addDays(-8)});
        int item = 0;
        for (const char *m : {"ZC1", "ZC2"})
            exec(QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, "
                                "PODE_CANT, PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA) values (?, ?, ?, ?, 'MATERIAL', ?, 'UND', 1, '01')"),
                 {id, ++item, QString::fromLatin1(m), QString::fromLatin1(m), item == 1 ? 10 : 5});
    }
    // A registered material exit of the order, one line of `cantidad` in a unit of `factor`; annulled
    // later when asked (as its annulment leaves it); saved without "Confirmado" when asked.
    void salida(int id, const char *articulo, const char *cantidad, const char *factor = "1", bool anulada = false,
                bool confirmada = true)
    {
        exec(QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, "
                            "PRSA_ANULADO, PRSA_NUMOK, PRSA_USUARIO, PRSA_BODEGA, PRSA_CONFIRMA) values (?, ?, 'ZP6', 'SM', ?, ?, "
                            "'N', 'N', 'ADMIN', '01', ?)"),
             {id, kOrden, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), hoy().addDays(-5),
              confirmada ? QStringLiteral("S") : QStringLiteral("N")});
        exec(QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, PRSA_CANT, PRSA_UNIDAD, "
                            "PRSA_FACTOR, ARTI_COD, PRSA_DESC, PRSA_COSTO, PRSA_TOTAL) values (?, 1, ?, '01', ?, ?, ?, ?, 'MATERIAL', "
                            "100, 0)"),
             {id, QString::fromLatin1(articulo), QVariant::fromValue(dec(cantidad)),
              QString::fromLatin1(factor) == QLatin1String("1") ? QStringLiteral("UND") : QStringLiteral("CAJ"),
              QVariant::fromValue(dec(factor)), QString::fromLatin1(articulo)});
        if (anulada)
            exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S' where PRSA_ID = ?"), {id});
    }
    // Another return of the order, registered and complete, as another clerk's save leaves it.
    void otra_devolucion(int id, const char *articulo, const char *cantidad)
    {
        exec(QStringLiteral("insert into PRODUCCION_DEVOLUCION (PRDD_ID, PROR_ID, PRDD_PREF, PRDD_NUMERO, PRDD_FECHA, PRDD_ANULADO, "
                            "PRDD_NUMOK, PRDD_USUARIO, PRDD_BODEGA) values (?, ?, '0000', ?, ?, 'N', 'N', 'ADMIN', '01')"),
             {id, kOrden, QStringLiteral("9%1").arg(id % 100000, 5, 10, QLatin1Char('0')), hoy().addDays(-1)});
        exec(QStringLiteral("insert into PRODUCCION_DEVOLUCION_DET (PRDD_ID, PRDD_ITEM, PRDD_CODBAR, BODE_COD, PRDD_CANT, PRDD_UNIDAD, "
                            "PRDD_FACTOR, ARTI_COD, PRDD_DESC) values (?, 1, ?, '01', ?, 'UND', 1, ?, 'MATERIAL')"),
             {id, QString::fromLatin1(articulo), QVariant::fromValue(dec(cantidad)), QString::fromLatin1(articulo)});
        exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_NUMOK = 'S' where PRDD_ID = ?"), {id});
    }

    // The return on the order, as the order search's F8 opens it.
    Tfproducciondev *abra_devolucion(int orden = kOrden)
    {
        fdmInv->id_orden_produccion = QString::number(orden);
        return abra_pantalla<Tfproducciondev>();
    }
    // A stored return opened as the documents search's F4 opens it.
    QPointer<Tfproducciondev> consulte_devolucion(qint64 id)
    {
        fdmInv->consulta_produccion = true;
        fdmInv->id_devolucion_produccion = QString::number(id);
        QPointer<Tfproducciondev> w = ui::ScreenBase::create<Tfproducciondev>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        // One that is not there closes itself as it is activated: shown first, activated only if it stays.
        w->show();
        QApplication::processEvents();
        if (w && w->isVisible())
            activate(w.data());
        QApplication::processEvents();
        return w;
    }

    // F2; whether it stored the return (read before the screen, which closes after a save, is gone).
    static bool grabe_devolucion(Tfproducciondev *w)
    {
        QPointer<Tfproducciondev> p(w);
        tecla(w, Qt::Key_F2);
        const bool grabada = p && p->ultima_grabacion().grabada;
        QApplication::processEvents();
        return grabada;
    }
    static db::Decimal cantidad_linea(Tfproducciondev *w, int fila)
    {
        return db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QStringLiteral("PRDD_CANT"))));
    }
    static QString articulo_linea(Tfproducciondev *w)
    {
        return w->CDetalle->value(QStringLiteral("ARTI_COD")).toString().trimmed();
    }

    // Audit rows of return `id` with operation `oper` ("I", "A", "D").
    int de_auditoria(qint64 id, const char *oper)
    {
        return cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 29 and AUDI_IDDOC = ? and AUDI_OPER = ?"),
                      {id, QString::fromLatin1(oper)});
    }
    int devoluciones() { return cuenta(QStringLiteral("select count(*) from PRODUCCION_DEVOLUCION where PRDD_ID > 0")); }
    // The base units the ledger holds as come back by return `id` (live rows).
    db::Decimal devuelto_en_libro(qint64 id)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where "
                                                        "MVAR_TIPODOC = 29 and MVAR_IDREF = ? and MVAR_ANULADO = 'N'"),
                                         {id}));
    }
};

}  // namespace dev_fixture
