#pragma once

// What the tests of the inventory orders stand on: the demo company with the data modules, the stock
// policy as an administrator leaves it, items of their own with stock in the main warehouse written
// through the ledger procedure, registered orders written as the save leaves them, and reads of what
// the database holds ordered.

#include "entradas/compromiso_fixture.h"
#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "support/pantalla_usuario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>

namespace orden_fixture {

class OrdenTest : public entrada_fixture::CompromisoTest {
protected:
    void SetUp() override
    {
        CompromisoTest::SetUp();
        if (HasFatalFailure())
            return;
        prepare({{"INVENTARIO", "ORDENES", "TRAER ITEMS INDIVIDUALES DEL ENSAMBLE AL ORDENAR", "NO"},
                 {"INVENTARIO", "ORDENES", "VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR", "NO"},
                 {"FACTURACION", "DOCUMENTOS", "ASIGNAR BODEGA CON EXISTENCIA AUTOMATICAMENTE AL FACTURAR CADA ARTICULO", "NO"}});
        // The demo's orders are not these tests' business: they go (what they order with them).
        exec(QStringLiteral("delete from ORDENES_INVENTARIO"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 18"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 18"));
        // Family ZO: ZO1 with 10 in warehouse 01; ZO2 with 100 in 01 and a unit CAJ of 12; ZO3 never stocked.
        articulos({"ZO", "PRUEBAS DE ORDENES", {"SILLA ORDENADA", "TORNILLO POR CAJA", "MESA SIN EXISTENCIA"}, 930});
    }

    // What the database holds ordered of an item in a warehouse (SABO_ORDENADO).
    db::Decimal ordenado(const char *arti, const char *bode = "01")
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(SABO_ORDENADO), 0) from SALDOS_BODEGA where "
                                                        "ARTI_COD = ? and BODE_COD = ?"),
                                         {QString::fromLatin1(arti), QString::fromLatin1(bode)}));
    }
    int ordenes_registradas() { return cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_ID > 0")); }

    // A registered order written as the save leaves it, with its lines (item, quantity, factor, warehouse,
    // unit, unit cost).
    struct Linea {
        const char *articulo;
        const char *cantidad;
        const char *factor = "1";
        const char *bodega = "01";
        const char *unidad = "UND";
        const char *costo = "0";
    };
    struct Orden {
        int id;
        const char *prefijo = "0000";
        const char *numero = "000001";
        QDate fecha = db::Clock::today();
        const char *origen = "01";
        const char *destino = nullptr;
        const char *anulado = "N";
        const char *aprobado = "N";
        const char *tercero = "PROVEEDOR DE PRUEBA";
    };
    void orden(const Orden &o, const QList<Linea> &lineas)
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, "
                                           "ORIN_FECLLEGA, BODE_COD, ORIN_BODDES, ORIN_NOMTERC, ORIN_CONC, ORIN_IMPTOS, "
                                           "ORIN_ANULADO, ORIN_APROBADO, ORIN_USUARIO) values (?, 18, ?, ?, ?, ?, ?, ?, ?, "
                                           "'Orden de prueba', 'N', 'N', 'N', 'ADMIN')"));
        c.bindAll({o.id, QString::fromLatin1(o.prefijo), QString::fromLatin1(o.numero), o.fecha, o.fecha.addDays(30),
                   QString::fromLatin1(o.origen), o.destino ? QVariant(QString::fromLatin1(o.destino)) : QVariant(),
                   QString::fromLatin1(o.tercero)});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            db::Statement d(tr, QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, "
                                               "BODE_COD, ORID_CANT, ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO) "
                                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            d.bindAll({o.id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega),
                       QVariant::fromValue(dec(l.cantidad)), QString::fromLatin1(l.unidad), QVariant::fromValue(dec(l.factor)),
                       QVariant::fromValue(dec(l.costo))});
            d.execute(&tr);
        }
        // Approval and annulment come after the lines, as the search gives them.
        db::Statement e(tr, QStringLiteral("update ORDENES_INVENTARIO set ORIN_APROBADO = ?, ORIN_ANULADO = ? where ORIN_ID = ?"));
        e.bindAll({QString::fromLatin1(o.aprobado), QString::fromLatin1(o.anulado), o.id});
        e.execute(&tr);
        tr.commit();
    }
};

}  // namespace orden_fixture
