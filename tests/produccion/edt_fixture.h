#pragma once

// What the tests of the stored order's screen stand on: the order tests' company, an order saved by keys
// through the new-order screen, its consultation opened as the search opens it, and the user switch.

#include "ord_fixture.h"

#include "shell/apertura.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QPointer>

namespace edt_fixture {

class EdtOrdenTest : public ord_fixture::OrdenTest {
protected:
    // An order of `cantidad` ZP6 saved by keys (its lines from the bill: ZC1 x 2, ZC2 x 0.5 a unit); its id.
    int orden(const QString &cantidad_orden)
    {
        Tfproduccion *w = abra_orden();
        if (!w)
            return 0;
        producto(w, QStringLiteral("ZP6"));
        cantidad(w, cantidad_orden);
        const bool ok = grabe(w);
        EXPECT_TRUE(ok) << dialogs.texts().join(" | ").toStdString();
        const int id = ok ? w->ultima_grabacion().id : 0;
        w->close();
        QApplication::processEvents();
        return id;
    }

    // The consultation of order `id`, opened by class name with the id in its slot.
    Tfedtproduccion *consulte(int id)
    {
        fdmInv->id_orden_produccion = QString::number(id);
        QPointer<QWidget> w = ::abra_pantalla(QStringLiteral("Tfedtproduccion"));
        if (w && w->isVisible()) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1100, 640);
            EXPECT_TRUE(activate(w));
        }
        QApplication::processEvents();
        return qobject_cast<Tfedtproduccion *>(w.data());
    }

    // The program's connection as user `codigo`, with its INVENTARIO rights (CONTABILIDAD ones above 1000).
    void usuario(const QString &codigo, const QList<int> &opciones = {})
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, ?, ?, 'S')"),
                 {codigo, o > 1000 ? QStringLiteral("CONTABILIDAD") : QStringLiteral("INVENTARIO"), o > 1000 ? o - 1000 : o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = false;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    // The stored lines of order `id`: item -> quantity.
    QMap<QString, db::Decimal> lineas_guardadas(int id)
    {
        QMap<QString, db::Decimal> r;
        for (const db::Row &f : dm.Velquor.select(
                 QStringLiteral("select ARTI_COD, sum(PODE_CANT) from PRODUCCION_ORDEN_DETALLE where PROR_ID = ? group by ARTI_COD"), {id}))
            r.insert(f.text(0).trimmed(), db::toDecimalOrZero(f.value(1)));
        return r;
    }
    db::Decimal de_orden(const char *columna, int id)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select %1 from PRODUCCION_ORDEN where PROR_ID = ?").arg(QLatin1String(columna)), {id}));
    }
};

}  // namespace edt_fixture
