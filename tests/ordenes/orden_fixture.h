#pragma once

// What the tests of the inventory orders stand on: the demo company with the data modules, the stock
// policy as an administrator leaves it, items of their own with stock in the main warehouse written
// through the ledger procedure, registered orders written as the save leaves them, and reads of what
// the database holds ordered.

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "stock/pantallas_inventario.h"
#include "support/pantalla_usuario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>

namespace orden_fixture {

class OrdenTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"INVENTARIO", "ORDENES", "TRAER ITEMS INDIVIDUALES DEL ENSAMBLE AL ORDENAR", "NO"},
                    {"INVENTARIO", "ORDENES", "VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR", "NO"},
                    {"FACTURACION", "DOCUMENTOS",
                     "ASIGNAR BODEGA CON EXISTENCIA AUTOMATICAMENTE AL FACTURAR CADA ARTICULO", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's orders are not these tests' business: they go (what they order with them).
        exec(QStringLiteral("delete from ORDENES_INVENTARIO"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 18"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 18"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        articulos();
    }

    // Family ZO: ZO1 with 10 in warehouse 01; ZO2 with 100 in 01 and a unit CAJ of 12; ZO3 never stocked.
    void articulos()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZO', 'PRUEBAS DE ORDENES')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZO', '001', 'PRUEBAS')"));
        auto articulo = [this](const char *cod, const char *des) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZO', '001', 'A', 'B', 'N', 0)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20)});
        };
        articulo("ZO1", "SILLA ORDENADA");
        articulo("ZO2", "TORNILLO POR CAJA");
        articulo("ZO3", "MESA SIN EXISTENCIA");
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZO2', 'CAJ', 12, 12, 'N')"));
        const QDate d = db::Clock::today().addDays(-10);
        grabe(14, 931, "ZO1", "01", d, "10", "100");
        grabe(14, 932, "ZO2", "01", d, "100", "5");
    }

    // One stock effect through the ledger procedure, in its own transaction (base units).
    void grabe(int tipo, int id, const char *arti, const char *bode, const QDate &fecha, const char *cantidad, const char *costo)
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, null, null, null, ?, ?, ?, null, null)"));
        s.bindAll({tipo, id, QString::fromLatin1(arti), QString::fromLatin1(bode), fecha, QVariant::fromValue(dec(cantidad)),
                   QVariant::fromValue(dec(costo))});
        s.execute(&tr);
        tr.commit();
    }

    // A search screen (or any screen without the document's closing state), shown as the active window.
    template <typename T>
    T *abra_lista()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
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
