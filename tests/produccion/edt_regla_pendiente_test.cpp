// One rule of what reached the process: the search's pending count, the items the material exit is
// proposed from and the cost report's materials agree on every order, whatever exits and returns (live
// or annulled) hang on it, also for a line stored without unit factor.

#include "busc_fixture.h"

#include <QMap>

namespace {

using busc_fixture::BuscProduccionTest;

class EdtReglaPendiente : public BuscProduccionTest {
protected:
    QMap<QString, db::Decimal> filas(const QString &sql, int id)
    {
        QMap<QString, db::Decimal> r;
        for (const db::Row &f : dm.Velquor.select(sql, {id}))
            r.insert(f.text(0).trimmed(), db::toDecimalOrZero(f.value(1)));
        return r;
    }
};

TEST_F(EdtReglaPendiente, edt_busqueda_salida_y_reporte_coinciden)
{
    struct Movimiento {
        bool devolucion;
        const char *cantidad;
        const char *total;
        const char *anulado;
    };
    struct Caso {
        const char *nombre;
        QList<Movimiento> movimientos;
        // What is pending of A (10 ordered) and B (5 ordered, stored without factor), and what reached
        // the process of A.
        const char *pendiente_a, *pendiente_b, *entregado_a;
    };
    const Caso casos[] = {
        {"sin movimientos", {}, "10", "5", nullptr},
        {"salida completa de A", {{false, "10", "1000", "N"}}, nullptr, "5", "10"},
        {"salida y devolucion", {{false, "10", "1000", "N"}, {true, "4", "400", "N"}}, "4", "5", "6"},
        {"salida anulada", {{false, "10", "1000", "S"}}, "10", "5", nullptr},
        {"salida de mas", {{false, "12", "1200", "N"}}, nullptr, "5", "12"},
    };
    int id = 0, documento = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++id;
        Orden o{id};
        o.numero = "000000";
        const QString numero = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        orden(o);
        exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_NUMERO = ? where PROR_ID = ?"), {numero, id});
        material(id, 1, material_a, "10", "1", "1000");
        material(id, 2, material_b, "5", "0", "500");
        for (const Movimiento &m : c.movimientos)
            movimiento(m.devolucion, ++documento, id, material_a, m.cantidad, m.total, m.anulado);

        const QMap<QString, db::Decimal> pendiente =
            filas(QStringLiteral("select ARTICULO, CANT from PRODUCCION_PENDIENTE(?)"), id);
        QMap<QString, db::Decimal> esperado;
        if (c.pendiente_a)
            esperado.insert(material_a, dec(c.pendiente_a));
        if (c.pendiente_b)
            esperado.insert(material_b, dec(c.pendiente_b));
        EXPECT_EQ(pendiente, esperado);
        // The search counts exactly those items.
        EXPECT_EQ(value(QStringLiteral("select PROR_PENDIENTES from BUSQUEDA_PRODUCCION(0) where PROR_ID = ?"), {id}).toInt(),
                  esperado.size());
        EXPECT_EQ(value(QStringLiteral("select PRODUCCION_ITEMS_PENDIENTES(?) from RDB$DATABASE"), {id}).toInt(), esperado.size());
        // The report's materials are what reached the process.
        const QMap<QString, db::Decimal> reporte =
            filas(QStringLiteral("select CODIGO, CANT from REP_COSTOS_PRODUCCION(?) where TIPO = 'MATERIALES'"), id);
        QMap<QString, db::Decimal> entregado;
        if (c.entregado_a)
            entregado.insert(material_a, dec(c.entregado_a));
        EXPECT_EQ(reporte, entregado);
        EXPECT_EQ(filas(QStringLiteral("select ARTICULO, CANT from PRODUCCION_ENTREGADO(?) where CANT <> 0"), id), entregado);
    }
}

}  // namespace
