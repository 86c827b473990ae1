#pragma once

// What the tests of the reservations stand on: the demo company with the data modules, the stock
// policy as an administrator leaves it, items of their own with stock in the main warehouse written
// through the ledger procedure, and helpers that type into the reservation's header as a user does and
// read what the database reserves.

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "stock/pantallas_inventario.h"
#include "stock/reserva.h"
#include "support/pantalla_usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace reserva_fixture {

class ReservaTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's reservations are not these tests' business: they go (their reserve with them).
        exec(QStringLiteral("delete from RESERVAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 17"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 17"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        articulos();
    }

    // Family ZR: ZR1 with 10 in warehouse 01; ZR2 with 100 in 01 and a unit CAJ of 12; ZR3 never stocked.
    void articulos()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZR', 'PRUEBAS DE RESERVAS')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZR', '001', 'PRUEBAS')"));
        auto articulo = [this](const char *cod, const char *des) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZR', '001', 'A', 'B', 'N', 0)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20)});
        };
        articulo("ZR1", "SILLA RESERVADA");
        articulo("ZR2", "TORNILLO POR CAJA");
        articulo("ZR3", "MESA SIN EXISTENCIA");
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZR2', 'CAJ', 12, 12, 'N')"));
        const QDate d = db::Clock::today().addDays(-10);
        grabe(14, 921, "ZR1", "01", d, "10", "100");
        grabe(14, 922, "ZR2", "01", d, "100", "5");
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

    Tfreservas *abra() { return abra_pantalla<Tfreservas>(); }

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

    // The print a save opens is closed at once (its own test prints).
    entrada_fixture::CierreVentanas cierre_impresion{QStringLiteral("Tfimprreserva")};

    static void elija(QComboBox *caja, const QVariant &dato)
    {
        const int i = caja->findData(dato);
        ASSERT_GE(i, 0);
        caja->setFocus();
        caja->setCurrentIndex(i);
        emit caja->activated(i);
        QApplication::processEvents();
    }
    // A date typed into a date box and left with Enter.
    static void fecha(QDateEdit *caja, const QDate &d)
    {
        caja->setFocus();
        caja->setDate(d);
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
    }
    static bool grabe(Tfreservas *w)
    {
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        return w->ultima_grabacion().grabada;
    }

    // What the database holds reserved of an item in a warehouse (SABO_RESERVADO).
    db::Decimal reservado(const char *arti, const char *bode = "01")
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(SABO_RESERVADO), 0) from SALDOS_BODEGA where "
                                                        "ARTI_COD = ? and BODE_COD = ?"),
                                         {QString::fromLatin1(arti), QString::fromLatin1(bode)}));
    }
    // What the item's list of reservations adds up to, in base units (its lines' quantities × factor).
    db::Decimal listado(const char *arti, const char *bode = "01")
    {
        return db::toDecimalOrZero(value(
            QStringLiteral("select coalesce(sum(r.CANTIDAD * d.RSDE_FACTOR), 0) from RESERVAS_ARTICULO_FECHA(?, current_date) r "
                           "join RESERVAS_DETALLE d on d.RESE_ID = r.ID and d.RSDE_ITEM = r.LINEA where r.BODEGA = ?"),
            {QString::fromLatin1(arti), QString::fromLatin1(bode)}));
    }
    int reservas_registradas() { return cuenta(QStringLiteral("select count(*) from RESERVAS where RESE_ID > 0")); }

    // A registered reservation written as the save leaves it, with its lines (item, warehouse, quantity,
    // factor).
    struct Linea {
        const char *articulo;
        const char *cantidad;
        const char *factor = "1";
        const char *bodega = "01";
        const char *unidad = "UND";
    };
    void reserva(int id, const char *prefijo, const char *numero, const QDate &fecha, const QDate &vence,
                 const QList<Linea> &lineas, const char *tercero = "CLIENTE DE PRUEBA")
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, "
                                           "BODE_COD, RESE_NOMTERC, RESE_CONC, RESE_ANULADO, RESE_USUARIO) values (?, 17, ?, ?, ?, ?, "
                                           "'01', ?, 'Reserva de prueba', 'N', 'ADMIN')"));
        c.bindAll({id, QString::fromLatin1(prefijo), QString::fromLatin1(numero), fecha, vence.isValid() ? QVariant(vence) : QVariant(),
                   QString::fromLatin1(tercero)});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            db::Statement d(tr, QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, RSDE_CODBAR, ARTI_COD, BODE_COD, "
                                               "RDSE_CANT, RSDE_UNIDAD, RSDE_FACTOR) values (?, ?, ?, ?, ?, ?, ?, ?)"));
            d.bindAll({id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega),
                       QVariant::fromValue(dec(l.cantidad)), QString::fromLatin1(l.unidad), QVariant::fromValue(dec(l.factor))});
            d.execute(&tr);
        }
        tr.commit();
    }
};

}  // namespace reserva_fixture
