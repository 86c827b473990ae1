#pragma once

// What the tests of the reservations stand on: the demo company with the data modules, the stock
// policy as an administrator leaves it, items of their own with stock in the main warehouse written
// through the ledger procedure, and helpers that type into the reservation's header as a user does and
// read what the database reserves.

#include "entradas/compromiso_fixture.h"
#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "stock/reserva.h"
#include "support/pantalla_usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace reserva_fixture {

class ReservaTest : public entrada_fixture::CompromisoTest {
protected:
    void SetUp() override
    {
        CompromisoTest::SetUp();
        if (HasFatalFailure())
            return;
        prepare({{"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"}});
        // The demo's reservations are not these tests' business: they go (their reserve with them).
        exec(QStringLiteral("delete from RESERVAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 17"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 17"));
        // Family ZR: ZR1 with 10 in warehouse 01; ZR2 with 100 in 01 and a unit CAJ of 12; ZR3 never stocked.
        articulos({"ZR", "PRUEBAS DE RESERVAS", {"SILLA RESERVADA", "TORNILLO POR CAJA", "MESA SIN EXISTENCIA"}, 920});
    }

    using CompromisoTest::grabe;

    Tfreservas *abra() { return abra_pantalla<Tfreservas>(); }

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
