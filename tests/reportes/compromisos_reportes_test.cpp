// The reports of what is committed or on its way: the reservations (RESERVAS_ARTICULO, Tfrngreservas),
// the inventory orders (ORDENES_ARTICULO, Tfrngordenes) and the goods in transit
// (MERCANCIA_EN_TRANSITO, Tfrngtransito). First the procedures over documents written as their saves
// leave them (which lines count at a cut-off, the stock, shortfall, running sum and costs, the value
// the goods left their origin at); then the screens driven by keys on the real program: the statement
// and its bound values, the ranges as conditions on the rows, the order, the report and bands chosen,
// the title, the export and the preview.

#include "reportes/rango_fixture.h"
#include "reportes/reportes_fixture.h"
#include "support/modal.h"
#include "support/programatest.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "platform/ui/datebox.h"
#include "reports/rngcompromisos.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace compromisos_reportes {

using db::Decimal;

// The cut-off the procedure tests ask for. Their documents are placed around it: dated on the 11th
// to fall outside, or expiring on the 9th and on the 10th to pin the boundary day. Moving it
// changes nearly all the expected figures.
const QDate kCorte(2026, 12, 10);

// Amounts are compared as decimals, never as floating point. Because of the fallback to zero, an
// expected zero does not tell a null column from a stored zero.
Decimal cifra(const db::Row &r, const char *columna) { return db::toDecimalOrZero(r.value(QString::fromLatin1(columna))); }
// Trims the value, so the padding of fixed-width character columns does not break comparisons with
// plain literals.
QString texto(const db::Row &r, const char *columna) { return r.text(QString::fromLatin1(columna)).trimmed(); }
// The code a combo shows (its key), empty when none.
QString clave_de(const QComboBox *c) { return c->currentIndex() > 0 ? c->currentData().toString().trimmed() : QString(); }

// --- documents written as their saves leave them (the triggers keep the committed balances) -----------

struct Linea {
    // Written both as the item code and as the bar code of the line. The members are filled by
    // position, so a case that needs `anulada` must also state `hecho` and `factor`, as in {"ZC1",
    // "7", "0", "1", true}.
    const char *articulo;
    // In the line's own unit, not in base units; kept as text so that dec() builds the exact
    // decimal.
    const char *cantidad;
    const char *hecho = "0";    // released (reservation) or delivered (order)
    // Base units per unit of the line: a quantity of 2 with factor 12 counts as 24 in the reports.
    const char *factor = "1";
    // Annuls this line alone, while its document stays in effect.
    bool anulada = false;
    // Read by reserva() and orden() only; a transfer takes its two warehouses from its header.
    const char *bodega = "01";
};

// Writes one reservation, the header first and then its lines. An invalid `vence` is stored as
// null, meaning no expiry. With the default `nit` the customer is only the free-text name; passing
// a `nit` with an empty name lets a test check that the name comes from the third party. A
// negative id makes a draft.
void reserva(db::Connection &c, int id, const char *numero, const QDate &fecha, const QDate &vence, const QList<Linea> &lineas,
             const QVariant &cliente = QStringLiteral("CLIENTE DE PRUEBA"), const QVariant &nit = {})
{
    // The values follow the column list, not the parameter list: the NIT is bound before the
    // customer's name, the reverse of how the function receives them.
    c.execute(QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, BODE_COD, "
                             "TERC_NIT, RESE_NOMTERC, RESE_CONC, RESE_ANULADO, RESE_USUARIO) values (?, 17, 'ZR', ?, ?, ?, '01', ?, ?, "
                             "'Reserva de prueba', 'N', 'ADMIN')"),
              {id, QString::fromLatin1(numero), fecha, vence.isValid() ? QVariant(vence) : QVariant(), nit, cliente});
    // Raised before each insert, so the lines are numbered from 1 in the order of the list.
    int item = 0;
    // One insert per line. The unit is 'UND' throughout, so only the factor tells a line in a
    // larger unit from one in base units.
    for (const Linea &l : lineas)
        c.execute(QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, RSDE_CODBAR, ARTI_COD, BODE_COD, RDSE_CANT, "
                                 "RSDE_UNIDAD, RSDE_FACTOR, RSDE_LIBERAR, RSDE_ANULADO) values (?, ?, ?, ?, ?, ?, 'UND', ?, ?, ?)"),
                  {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega),
                   QVariant::fromValue(dec(l.cantidad)), QVariant::fromValue(dec(l.factor)), QVariant::fromValue(dec(l.hecho)),
                   l.anulada ? QStringLiteral("S") : QStringLiteral("N")});
}

// Writes one inventory order and its lines, unapproved and not annulled; a test that needs another
// state updates the header afterwards. As with reservations, a negative id stands for a draft.
void orden(db::Connection &c, int id, const char *numero, const QDate &fecha, const QList<Linea> &lineas,
           const QVariant &tercero = QStringLiteral("SEDE DE PRUEBA"))
{
    // The header's warehouses are fixed, from 01 to 02, and the expected arrival is set 30 days
    // after the order's date, so the order date is what the tests vary against the cut-off.
    c.execute(QStringLiteral("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, "
                             "BODE_COD, ORIN_BODDES, ORIN_NOMTERC, ORIN_CONC, ORIN_ANULADO, ORIN_APROBADO, ORIN_USUARIO) "
                             "values (?, 18, 'ZR', ?, ?, ?, '01', '02', ?, 'Orden de prueba', 'N', 'N', 'ADMIN')"),
              {id, QString::fromLatin1(numero), fecha, fecha.addDays(30), tercero});
    int item = 0;
    // `hecho` goes into the delivered quantity here. What the report counts is the rest: 10
    // ordered with 4 delivered leaves 6.
    for (const Linea &l : lineas)
        c.execute(QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, BODE_COD, ORID_CANT, "
                                 "ORID_UNIDAD, ORID_FACTOR, ORID_ENTREGAR, ORID_ANULADO) values (?, ?, ?, ?, ?, ?, 'UND', ?, ?, ?)"),
                  {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega),
                   QVariant::fromValue(dec(l.cantidad)), QVariant::fromValue(dec(l.factor)), QVariant::fromValue(dec(l.hecho)),
                   l.anulada ? QStringLiteral("S") : QStringLiteral("N")});
}

// A registered transfer from `origen` to `destino`; its lines reach the ledger as it is written.
void traslado(db::Connection &c, int id, const char *numero, const QDate &fecha, const char *origen, const char *destino,
              const QList<Linea> &lineas, bool confirmado = false, const char *concepto = "TRASLADO DE PRUEBA")
{
    // Document type 13 is also what the transit test filters the ledger by when it looks up the
    // rows a transfer wrote, so the two must stay equal.
    c.execute(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                             "TRAN_CONC, TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (?, 13, 'ZR', ?, ?, ?, ?, ?, ?, 'N', 'ADMIN')"),
              {id, QString::fromLatin1(numero), fecha, QString::fromLatin1(origen), QString::fromLatin1(destino),
               QString::fromLatin1(concepto), confirmado ? QStringLiteral("S") : QStringLiteral("N")});
    int item = 0;
    // The confirmation is written on the lines as well as on the header, both from the same
    // argument. The `hecho` and `bodega` of a line are not used for transfers.
    for (const Linea &l : lineas)
        c.execute(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, "
                                 "TRAS_FACTOR, TRAS_ANULADO, TRAS_CONFIRMA) values (?, ?, ?, ?, ?, 'UND', ?, ?, ?)"),
                  {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QVariant::fromValue(dec(l.cantidad)),
                   QVariant::fromValue(dec(l.factor)), l.anulada ? QStringLiteral("S") : QStringLiteral("N"),
                   confirmado ? QStringLiteral("S") : QStringLiteral("N")});
}

// The items of the screens' cases: ZC1 of family ZR and group 001, ZC2 of family ZR without a group, ZC3
// without family or group; their names sort as their codes.
void articulos_de_rango(db::Connection &c)
{
    // Update or insert, so the set-up also works where the family already exists. The family is
    // written before the group and the items that name it.
    c.execute(QStringLiteral("update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZR', 'FAMILIA DE COMPROMISOS') "
                             "matching (FAIN_COD)"));
    // A group is identified by its family and its code together, hence the two matching columns.
    c.execute(QStringLiteral("update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZR', '001', "
                             "'GRUPO DE COMPROMISOS') matching (FAIN_COD, GRIN_COD)"));
    // An empty QVariant is bound as null, not as an empty string. The range tests depend on that
    // difference: ZC2 has a family but no group.
    const std::pair<const char *, QVariant> items[] = {{"ZC1", QStringLiteral("001")}, {"ZC2", QVariant()}, {"ZC3", QVariant()}};
    for (const auto &[codigo, grupo] : items) {
        const QString cod = QString::fromLatin1(codigo);
        // A plain insert, so it fails if an item with that code is already there. The description
        // "COMPROMISO ZC1" is what the range by name types and what the preview looks for.
        c.execute(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                                 "ARTI_EXIST) values (?, ?, ?, 'UND', ?, ?, 'A', 'B')"),
                  {cod, QStringLiteral("COMPROMISO ") + cod, cod, cod == QLatin1String("ZC3") ? QVariant() : QVariant(QStringLiteral("ZR")),
                   grupo});
    }
}

// ======================================================================================================
// The procedures.

class CompromisosTest : public reportes_fixture::ReporteTest {
protected:
    // Adds to the base fixture the three items the procedure tests move: ZC1 and ZC2 for
    // reservations and orders, ZT1 for transfers alone, so that its costs are not mixed with the
    // others.
    void SetUp() override
    {
        ReporteTest::SetUp();
        // A failed ASSERT in the base set-up only leaves that function. Without this check the
        // items would be written over a fixture that never got ready.
        if (HasFatalFailure())
            return;
        familia();
        for (const char *codigo : {"ZC1", "ZC2", "ZT1"})
            articulo(QString::fromLatin1(codigo));
    }

    // Calls one of the procedures with its cut-off and detail flag. The name has to be joined into
    // the text because an identifier cannot be bound; the two arguments are bound. The date is a
    // QVariant so that a test can also pass null.
    QList<db::Row> lea_proc(const char *procedimiento, const QVariant &fecha, const char *detalle)
    {
        return lea(QStringLiteral("select * from ") + QString::fromLatin1(procedimiento) + QStringLiteral("(?, ?)"),
                   {fecha, QString::fromLatin1(detalle)});
    }
    // The rows of the items of these tests (the demo's documents are other items).
    static QList<db::Row> de(const QList<db::Row> &filas, const QString &codigo)
    {
        // Filters without reordering, so checks on the order of the lines still hold for the rows
        // that remain.
        QList<db::Row> r;
        for (const db::Row &f : filas)
            if (texto(f, "CODIGO") == codigo)
                r << f;
        return r;
    }
};

// Which reservations count at a cut-off, and the item's stock, shortfall and cost there.
TEST_F(CompromisosTest, ReservationsAtTheCutOff)
{
    // ZC1: 6 at 100 before the cut-off, 50 at 200 after it; ZC2 never stocked.
    grabe(11, 990001, 1, QStringLiteral("ZC1"), "01", QDate(2026, 11, 5), "6", "100", "C");
    // This entry must not show at the cut-off: counted there, it would raise the stock from 6 to
    // 56 and hide the shortfall.
    grabe(11, 990002, 1, QStringLiteral("ZC1"), "01", QDate(2026, 12, 11), "50", "200", "C");
    // Takes whichever third party has the lowest NIT and reads the expected name from the same
    // table, so the test does not depend on who that is.
    const QString nit = value(QStringLiteral("select first 1 TERC_NIT from TERCEROS order by TERC_NIT")).toString();
    const QString nombre_tercero =
        value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {nit}).toString().trimmed();

    // Two items in one reservation: 4 of ZC1, and 3 of ZC2 in a unit of 2, which makes 6 base
    // units. It expires well after the cut-off.
    reserva(admin, 900001, "000001", QDate(2026, 12, 1), QDate(2026, 12, 31), {{"ZC1", "4"}, {"ZC2", "3", "0", "2"}},
            QStringLiteral("CLIENTE UNO"));
    // Partly released (3 left), and an annulled line; no expiry; the customer's name from the third party.
    reserva(admin, 900002, "000002", QDate(2026, 12, 5), {}, {{"ZC1", "5", "2"}, {"ZC1", "7", "0", "1", true}}, QString(), nit);
    reserva(admin, 900003, "000003", QDate(2026, 12, 11), {}, {{"ZC1", "100"}});                        // after the cut-off
    reserva(admin, 900004, "000004", QDate(2026, 11, 20), QDate(2026, 12, 9), {{"ZC1", "50"}});          // expired before it
    reserva(admin, 900005, "000005", QDate(2026, 11, 20), QDate(2026, 12, 10), {{"ZC1", "1"}});          // expires on it
    reserva(admin, 900006, "000006", QDate(2026, 11, 21), {}, {{"ZC1", "20"}});
    // Annulled through the header once the line is written, which leaves the line itself marked
    // 'N'. The 20 must drop out all the same.
    exec(QStringLiteral("update RESERVAS set RESE_ANULADO = 'S' where RESE_ID = 900006"));               // annulled
    reserva(admin, 900007, "000007", QDate(2026, 10, 1), QDate(2026, 10, 30), {{"ZC1", "30"}});
    // Run as of 1 November, this finds only the reservation that expired on 30 October; the next
    // expiry is 9 December. The count of exactly 1 shows that the other reservations were left as
    // they were.
    ASSERT_EQ(value(QStringLiteral("select LIBERADAS from LIBERE_RESERVAS_VENCIDAS(?)"), {QDate(2026, 11, 1)}).toInt(), 1);
    reserva(admin, -5, "000008", QDate(2026, 12, 1), {}, {{"ZC1", "40"}});                               // a draft

    // One row per item.
    const QList<db::Row> items = lea_proc("RESERVAS_ARTICULO", kCorte, "N");
    const QList<db::Row> zc1 = de(items, QStringLiteral("ZC1")), zc2 = de(items, QStringLiteral("ZC2"));
    // The sizes are asserted before indexing: a missing item would otherwise be read past the end
    // of the list.
    ASSERT_EQ(zc1.size(), 1);
    ASSERT_EQ(zc2.size(), 1);
    // 4 from 000001, 3 left of the 5 in 000002, and 1 from 000005, which expires on the cut-off
    // itself and still counts.
    EXPECT_EQ(cifra(zc1[0], "RESERVA"), dec("8")) << "4 + 3 + 1";
    EXPECT_EQ(cifra(zc1[0], "EXIST"), dec("6")) << "the stock at the end of the cut-off";
    // 8 reserved against a stock of 6.
    EXPECT_EQ(cifra(zc1[0], "FALTANTE"), dec("2"));
    EXPECT_EQ(cifra(zc1[0], "COSTO"), dec("100"));
    // The whole reserved quantity is valued, shortfall included: 8 at 100. The entry at 200 of the
    // following day does not touch the cost.
    EXPECT_EQ(cifra(zc1[0], "COSTOTOT"), dec("800"));
    // A row that sums several documents cannot show one of them, so the document columns come back
    // null.
    EXPECT_TRUE(zc1[0].value(QStringLiteral("PREFIJO")).isNull() && zc1[0].value(QStringLiteral("CLIENTE")).isNull());
    EXPECT_EQ(texto(zc1[0], "NOMBRE"), QStringLiteral("REPORTE ZC1"));
    EXPECT_EQ(texto(zc1[0], "CODFAMI"), QStringLiteral("ZR"));
    EXPECT_EQ(texto(zc1[0], "NOMGRUPO"), QStringLiteral("GRUPO DE REPORTES"));
    EXPECT_EQ(texto(zc1[0], "UNIDAD"), QStringLiteral("UND"));
    EXPECT_EQ(cifra(zc2[0], "RESERVA"), dec("6")) << "the line's quantity times its unit's factor";
    // An item with no movements still gets its row, with zero stock and zero cost, and so all 6
    // reserved units are missing.
    EXPECT_EQ(cifra(zc2[0], "EXIST"), dec("0"));
    EXPECT_EQ(cifra(zc2[0], "FALTANTE"), dec("6"));
    EXPECT_EQ(cifra(zc2[0], "COSTOTOT"), dec("0"));

    // One row per line, oldest first: the stock covers the oldest lines first.
    const QList<db::Row> lineas = de(lea_proc("RESERVAS_ARTICULO", kCorte, "S"), QStringLiteral("ZC1"));
    struct Esperada {
        const char *numero, *reserva, *faltante, *costotot;
        QDate fecha;
        QString cliente;
    };
    // The stock of 6 is handed out down the list: 000005 takes 1 and leaves 5, 000001 takes 4 and
    // leaves 1, and 000002 needs 3, gets that 1 and is 2 short. The shortfalls add up to the 2 of
    // the summed row, and the costs, 100 + 400 + 300, to its 800.
    const Esperada esperadas[] = {{"000005", "1", "0", "100", QDate(2026, 11, 20), QStringLiteral("CLIENTE DE PRUEBA")},
                                  {"000001", "4", "0", "400", QDate(2026, 12, 1), QStringLiteral("CLIENTE UNO")},
                                  {"000002", "3", "2", "300", QDate(2026, 12, 5), nombre_tercero}};
    // Compared with the table's own length, so the loop below can index both lists with the same
    // counter.
    ASSERT_EQ(lineas.size(), qsizetype(std::size(esperadas)));
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const Esperada &e = esperadas[i];
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(texto(lineas[i], "PREFIJO"), QStringLiteral("ZR"));
        EXPECT_EQ(texto(lineas[i], "NUMERO"), QString::fromLatin1(e.numero));
        EXPECT_EQ(lineas[i].value(QStringLiteral("FECHADOC")).toDate(), e.fecha);
        EXPECT_EQ(texto(lineas[i], "CLIENTE"), e.cliente);
        EXPECT_EQ(cifra(lineas[i], "RESERVA"), dec(e.reserva));
        EXPECT_EQ(cifra(lineas[i], "FALTANTE"), dec(e.faltante));
        EXPECT_EQ(cifra(lineas[i], "COSTOTOT"), dec(e.costotot));
        // The stock column repeats the item's full 6 on each line; what is left after the older
        // lines shows only through the shortfall.
        EXPECT_EQ(cifra(lineas[i], "EXIST"), dec("6"));
    }

    // After the later entry the stock covers everything; the reservation dated after it counts then.
    const QList<db::Row> despues = de(lea_proc("RESERVAS_ARTICULO", QDate(2026, 12, 11), "N"), QStringLiteral("ZC1"));
    ASSERT_EQ(despues.size(), 1);
    EXPECT_EQ(cifra(despues[0], "RESERVA"), dec("107")) << "4 + 3 + 100 (the one of the 10th expired the day before)";
    // 6 from the first entry and 50 from the second, which is dated on this cut-off and therefore
    // counts.
    EXPECT_EQ(cifra(despues[0], "EXIST"), dec("56"));
    // 107 reserved less 56 in stock.
    EXPECT_EQ(cifra(despues[0], "FALTANTE"), dec("51"));
    // On the 9th, no reservation in effect expired yet: what the reserved balance holds, but the one dated
    // after that day.
    const QList<db::Row> hoy = de(lea_proc("RESERVAS_ARTICULO", QDate(2026, 12, 9), "N"), QStringLiteral("ZC1"));
    ASSERT_EQ(hoy.size(), 1);
    // On the 9th the report gives 58: 4 + 3 + 50 + 1, with 000004 still in effect on its last day.
    // Adding the 100 dated the 11th gives the 158 of the balance, where the annulled, released and
    // draft reservations have no part.
    EXPECT_EQ(cifra(hoy[0], "RESERVA") + dec("100"),
              db::toDecimalOrZero(value(QStringLiteral("select sum(SABO_RESERVADO) from SALDOS_BODEGA where ARTI_COD = 'ZC1'"))))
        << "the balance also holds the one of the 11th";
}

// Which inventory orders count, and the running sum of the stock and what is ordered.
TEST_F(CompromisosTest, OrdersAtTheCutOff)
{
    // The same opening stock as in the reservations test: 6 at 100.
    grabe(11, 990001, 1, QStringLiteral("ZC1"), "01", QDate(2026, 11, 5), "6", "100", "C");
    orden(admin, 910001, "000001", QDate(2026, 12, 2), {{"ZC1", "10", "4"}, {"ZC2", "2", "0", "12"}});   // 6 left; 24 base units
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_APROBADO = 'S' where ORIN_ID = 910001"));    // approval changes nothing
    // Only the 5 counts; the second line is annulled although its order is not.
    orden(admin, 910002, "000002", QDate(2026, 12, 4), {{"ZC1", "5"}, {"ZC1", "9", "0", "1", true}});
    orden(admin, 910003, "000003", QDate(2026, 12, 1), {{"ZC1", "50"}});
    // Here the whole order is annulled through its header, the other way for a line to drop out.
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = 910003"));
    orden(admin, 910004, "000004", QDate(2026, 12, 11), {{"ZC1", "70"}});                                // after the cut-off
    orden(admin, -7, "000005", QDate(2026, 12, 1), {{"ZC1", "80"}});                                     // a draft
    // Delivered in full, so nothing is left to arrive: it adds nothing to the sum and gets no line
    // in the detail.
    orden(admin, 910006, "000006", QDate(2026, 12, 1), {{"ZC1", "3", "3"}});                             // delivered

    const QList<db::Row> items = lea_proc("ORDENES_ARTICULO", kCorte, "N");
    const QList<db::Row> zc1 = de(items, QStringLiteral("ZC1")), zc2 = de(items, QStringLiteral("ZC2"));
    ASSERT_EQ(zc1.size(), 1);
    ASSERT_EQ(zc2.size(), 1);
    // 6 left of order 000001 and 5 of order 000002.
    EXPECT_EQ(cifra(zc1[0], "ORDEN"), dec("11"));
    EXPECT_EQ(cifra(zc1[0], "EXIST"), dec("6"));
    // The stock of 6 plus the 11 on order.
    EXPECT_EQ(cifra(zc1[0], "SUMA"), dec("17"));
    EXPECT_EQ(cifra(zc1[0], "COSTO"), dec("100"));
    // 11 at the item's cost of 100; what is already in stock is not part of this total.
    EXPECT_EQ(cifra(zc1[0], "COSTOTOT"), dec("1100"));
    EXPECT_EQ(cifra(zc2[0], "ORDEN"), dec("24"));
    // ZC2 has no stock, so the sum is just the 24 base units ordered, 2 at a factor of 12.
    EXPECT_EQ(cifra(zc2[0], "SUMA"), dec("24"));

    const QList<db::Row> lineas = de(lea_proc("ORDENES_ARTICULO", kCorte, "S"), QStringLiteral("ZC1"));
    // Six orders name ZC1, but only 000001 and 000002 have something pending at the cut-off.
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(texto(lineas[0], "NUMERO"), QStringLiteral("000001"));
    EXPECT_EQ(cifra(lineas[0], "ORDEN"), dec("6"));
    // The sum starts from the stock: 6 + 6 here, then 5 more on the next line to reach 17.
    EXPECT_EQ(cifra(lineas[0], "SUMA"), dec("12")) << "a running sum, oldest line first";
    EXPECT_EQ(texto(lineas[0], "CLIENTE"), QStringLiteral("SEDE DE PRUEBA"));
    EXPECT_EQ(texto(lineas[1], "NUMERO"), QStringLiteral("000002"));
    EXPECT_EQ(cifra(lineas[1], "ORDEN"), dec("5"));
    EXPECT_EQ(cifra(lineas[1], "SUMA"), dec("17")) << "the item's last line shows the item's sum";
    EXPECT_EQ(cifra(lineas[1], "COSTOTOT"), dec("500"));

    // At a cut-off after every order's date the report lists what the ordered balance holds.
    const QList<db::Row> fin = de(lea_proc("ORDENES_ARTICULO", QDate(2026, 12, 31), "N"), QStringLiteral("ZC1"));
    ASSERT_EQ(fin.size(), 1);
    // The earlier 11 plus the 70 dated the 11th. The draft's 80 is missing from the report and
    // from the balance alike, which is why the two can be compared directly.
    EXPECT_EQ(cifra(fin[0], "ORDEN"), dec("81"));
    EXPECT_EQ(cifra(fin[0], "ORDEN"),
              db::toDecimalOrZero(value(QStringLiteral("select sum(SABO_ORDENADO) from SALDOS_BODEGA where ARTI_COD = 'ZC1'"))));
    // No cut-off: today's.
    const QDate hoy = value(QStringLiteral("select current_date from RDB$DATABASE")).toDate();
    const QList<db::Row> nula = de(lea_proc("ORDENES_ARTICULO", QVariant(), "N"), QStringLiteral("ZC1"));
    const QList<db::Row> de_hoy = de(lea_proc("ORDENES_ARTICULO", hoy, "N"), QStringLiteral("ZC1"));
    ASSERT_EQ(nula.size(), de_hoy.size());
    // On a day before 2 December 2026 no order of ZC1 counts yet and both lists are empty;
    // comparing their sizes is then all there is to check.
    if (!nula.isEmpty()) {
        EXPECT_EQ(cifra(nula[0], "ORDEN"), cifra(de_hoy[0], "ORDEN"));
    }
}

// The transfers whose delivery is not confirmed, per destination warehouse, at the value their goods
// left the origin.
TEST_F(CompromisosTest, GoodsInTransitAtTheCutOff)
{
    // ZT1: 20 at 50, then 20 at 150 (its average 100 from the 5th on).
    grabe(11, 990001, 1, QStringLiteral("ZT1"), "01", QDate(2026, 11, 1), "20", "50", "C");
    // Both entries together are worth 20 x 50 + 20 x 150 = 4000 over 40 units, hence the average
    // of 100. The transfer of the 3rd falls before this entry and must keep its 50.
    grabe(11, 990002, 1, QStringLiteral("ZT1"), "01", QDate(2026, 12, 5), "20", "150", "C");
    traslado(admin, 920001, "000001", QDate(2026, 12, 3), "01", "02", {{"ZT1", "2"}});                  // leaves at 50
    // The only transfer to warehouse 03, there to force a second row for the same item.
    traslado(admin, 920002, "000002", QDate(2026, 12, 6), "01", "03", {{"ZT1", "1"}});
    traslado(admin, 920003, "000003", QDate(2026, 12, 6), "01", "02", {{"ZT1", "1"}}, true);            // confirmed
    traslado(admin, 920004, "000004", QDate(2026, 12, 6), "01", "02", {{"ZT1", "1"}});
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 920004"));         // annulled
    traslado(admin, 920005, "000005", QDate(2026, 12, 11), "01", "02", {{"ZT1", "4"}});                 // after the cut-off
    // The only transfer with its own concept, so the detail can be shown to carry each document's
    // text. Its annulled line of 9 must count neither in the quantity nor in the value.
    traslado(admin, 920006, "000006", QDate(2026, 12, 7), "01", "02", {{"ZT1", "3"}, {"ZT1", "9", "0", "1", true}},
             false, "SURTIDO DE SEDE");                                                                   // leaves at 100

    const QList<db::Row> items = de(lea_proc("MERCANCIA_EN_TRANSITO", kCorte, "N"), QStringLiteral("ZT1"));
    // One row per item and destination: 02 and 03.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(texto(items[0], "CODBOD"), QStringLiteral("02"));
    EXPECT_EQ(cifra(items[0], "CANT"), dec("5"));
    // 2 x 50 + 3 x 100. Valuing all 5 units at the current average would give 500.
    EXPECT_EQ(cifra(items[0], "COSTOTOT"), dec("400")) << "2 at 50 and 3 at 100";
    // The unit cost of a summed row is derived from its total, 400 / 5, and matches neither of the
    // two transfers.
    EXPECT_EQ(cifra(items[0], "COSTO"), dec("80"));
    EXPECT_FALSE(texto(items[0], "NOMBOD").isEmpty());
    EXPECT_EQ(texto(items[1], "CODBOD"), QStringLiteral("03"));
    EXPECT_EQ(cifra(items[1], "CANT"), dec("1"));
    EXPECT_EQ(cifra(items[1], "COSTOTOT"), dec("100"));
    // The concept belongs to a single document, so the summed row leaves it null.
    EXPECT_TRUE(items[0].value(QStringLiteral("CONCDOC")).isNull());

    const QList<db::Row> lineas = de(lea_proc("MERCANCIA_EN_TRANSITO", kCorte, "S"), QStringLiteral("ZT1"));
    // Sorted by destination before date: 000006 of the 7th comes ahead of 000002 of the 6th,
    // because the latter goes to 03.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(texto(lineas[0], "NUMERO"), QStringLiteral("000001"));
    EXPECT_EQ(cifra(lineas[0], "COSTO"), dec("50"));
    EXPECT_EQ(texto(lineas[1], "NUMERO"), QStringLiteral("000006"));
    EXPECT_EQ(cifra(lineas[1], "COSTOTOT"), dec("300"));
    EXPECT_EQ(texto(lineas[1], "CONCDOC"), QStringLiteral("SURTIDO DE SEDE"));
    EXPECT_EQ(lineas[1].value(QStringLiteral("FECHADOC")).toDate(), QDate(2026, 12, 7));
    EXPECT_EQ(texto(lineas[2], "CODBOD"), QStringLiteral("03"));
    // The value each line shows is the one its leaving row holds in the ledger.
    for (const db::Row &l : lineas) {
        // The report's row carries no transfer id, so it is found again by its number; the prefix
        // ZR keeps documents of the demo with the same number apart.
        const int id = value(QStringLiteral("select TRAN_ID from TRASFERENCIAS where PREF_PRE = 'ZR' and TRAN_NUMERO = ?"),
                             {texto(l, "NUMERO")})
                           .toInt();
        // A transfer leaves two kinds of rows in the ledger, going out and coming in. The negative
        // quantity picks the outgoing ones, and since their value is negative too, the sign is
        // turned before comparing.
        EXPECT_EQ(cifra(l, "COSTOTOT"),
                  db::toDecimalOrZero(value(QStringLiteral("select -sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 "
                                                           "and MVAR_IDREF = ? and MVAR_CANT < 0 and MVAR_ANULADO = 'N'"),
                                            {id})))
            << texto(l, "NUMERO").toStdString();
    }

    // The destination confirms the first one: it is no longer on its way.
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_CONFIRMA = 'S' where TRAN_ID = 920001"));
    const QList<db::Row> despues = de(lea_proc("MERCANCIA_EN_TRANSITO", kCorte, "N"), QStringLiteral("ZT1"));
    ASSERT_EQ(despues.size(), 2);
    // Warehouse 02 keeps only the 3 of 000006, at 100 each; the row of 03 is untouched.
    EXPECT_EQ(cifra(despues[0], "CANT"), dec("3"));
    EXPECT_EQ(cifra(despues[0], "COSTOTOT"), dec("300"));
}

// ======================================================================================================
// The screens.

class CompromisosPantalla : public rango_fixture::RangoReporteTest {
protected:
    // Gives the screen tests one small set of documents dated 1 and 2 December 2026, before the
    // cut-off of the 12th that the screens propose, so their rows appear without touching the
    // date.
    void SetUp() override
    {
        RangoReporteTest::SetUp();
        // Stops here if the base fixture failed, as the company path used below would not be
        // ready.
        if (HasFatalFailure())
            return;
        // The documents are set up as the owner, each written at once as a save writes it; the items
        // too, through the same connection.
        db::Connection c(QStringLiteral("setup"));
        // Opens the same company database the program under test is using, through a connection of
        // its own.
        c.params().database = loc.companyPath();
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
        // The items go first because the documents below name them.
        articulos_de_rango(c);
        // One line for each item, with the same quantities as the order below, so both reports can
        // be held to the same expected codes.
        reserva(c, 900001, "000001", QDate(2026, 12, 1), {}, {{"ZC1", "4"}, {"ZC2", "3"}, {"ZC3", "2"}});
        orden(c, 910001, "000001", QDate(2026, 12, 1), {{"ZC1", "4"}, {"ZC2", "3"}, {"ZC3", "2"}});
        // The two transfers cross each other: ZC1 and ZC3 travel to 02, ZC2 and ZC1 to 01. ZC1 is
        // therefore on its way to both warehouses and gives two rows, while ZC2 and ZC3 give one
        // each.
        traslado(c, 920001, "000001", QDate(2026, 12, 1), "01", "02", {{"ZC1", "1"}, {"ZC3", "1"}});
        traslado(c, 920002, "000002", QDate(2026, 12, 2), "02", "01", {{"ZC2", "1"}, {"ZC1", "1"}});
    }

    template <typename T>
    T *abra_clase()
    {
        // Maps the type to the name the screen is opened by, at compile time. Anything that is not
        // one of the first two types gets the third name, so a new screen class needs its own
        // branch here.
        const char *nombre = std::is_same_v<T, Tfrngreservas> ? "Tfrngreservas"
                             : std::is_same_v<T, Tfrngordenes> ? "Tfrngordenes"
                                                                : "Tfrngtransito";
        return abra<T>(nombre);
    }
    // The same opening for tests that loop over the classes at run time: the switch picks the
    // type, and the result is handed back as the common base.
    TRangoCompromisos *abra_compromiso(TRangoCompromisos::Clase clase)
    {
        switch (clase) {
        case TRangoCompromisos::Clase::Reservas:
            return abra_clase<Tfrngreservas>();
        case TRangoCompromisos::Clase::Ordenes:
            return abra_clase<Tfrngordenes>();
        case TRangoCompromisos::Clase::Transito:
            // Leaves the switch for the return after it, so that the function has a return on
            // every path.
            break;
        }
        return abra_clase<Tfrngtransito>();
    }

    // The codes of ZC1..ZC3 among a run's rows, in the order they come.
    QStringList nuestros(const ConsultaReporte &c)
    {
        // Runs the query again through filas() and keeps repeats, since ZC1 comes twice in the
        // goods in transit. Callers that only care which items appear remove the duplicates and
        // sort.
        QStringList r;
        for (const db::Row &f : filas(c))
            if (texto(f, "CODIGO").startsWith(QStringLiteral("ZC")))
                r << texto(f, "CODIGO");
        return r;
    }
};

using Clase = TRangoCompromisos::Clase;

// Each screen from the main window's menu, with its defaults: the statement, its two values, the order,
// the report and the bands, the title.
TEST_F(CompromisosPantalla, EachScreenFromTheMenuWithItsDefaults)
{
    // `alto` is the least height accepted. The captions and titles hold accented letters and are
    // read as UTF-8; the other texts are plain.
    struct Caso {
        const char *accion, *clase, *caption;
        int alto;
        const char *sql, *reporte, *titulo;
    };
    // Reservations and orders carry no order clause by default and rely on the procedure's own
    // order; the goods in transit state theirs even with no subtotal.
    const Caso casos[] = {
        {"InfReservas", "Tfrngreservas", "Reservas por artículo", 301,
         "select * from RESERVAS_ARTICULO(?, ?)", "Reservas",
         "Articulos, Código :0...zz Corte:2026/12/12;Agrup:Ninguno"},
        {"InfOrdenes", "Tfrngordenes", "Ordenes por artículo", 301,
         "select * from ORDENES_ARTICULO(?, ?)", "Ordenes",
         "Articulos, Código :0...zz Corte:2026/12/12;Agrup:Ninguno"},
        {"InfTransito", "Tfrngtransito", "Mercancía en tránsito", 345,
         "select * from MERCANCIA_EN_TRANSITO(?, ?) order by CODBOD, codigo, FECHADOC, PREFIJO, NUMERO", "Transito",
         "Bodegas:0...zz;Código :0...zz Corte:2026/12/12;Agrup:Ninguno"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.accion);
        ASSERT_TRUE(dispare_menu(w, QString::fromLatin1(caso.accion)));
        QApplication::processEvents();
        TRangoCompromisos *r = nullptr;
        // The menu gives back no pointer, so the screen is looked up among the main window's
        // children. It must be visible as well as of the right class, because a closed one may
        // still be a child.
        for (TRangoCompromisos *x : w->findChildren<TRangoCompromisos *>())
            if (x->objectName() == QLatin1String(caso.clase) && x->isVisible())
                r = x;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QString::fromUtf8(caso.caption));
        // Width and height are lower bounds, so a platform with larger fonts does not fail the
        // test.
        EXPECT_GE(r->width(), 381);
        EXPECT_GE(r->height(), caso.alto);
        EXPECT_FALSE(r->CkDetalle->isChecked());
        EXPECT_EQ(r->CkDetalle->text(), QStringLiteral("Incluir detalle"));
        EXPECT_FALSE(r->CboAgencia->isVisible()) << "no branch choice";
        // The warehouse range exists on screen for the goods in transit only.
        EXPECT_EQ(r->bodini->isVisible(), r->clase() == Clase::Transito);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // Forgets earlier dialogs, so the check for errors further down speaks of this run alone.
        dialogs.clear();
        // The screen closes itself after the run and may be destroyed; the guarded pointer turns
        // null then, where `r` would dangle.
        QPointer<TRangoCompromisos> vivo(r);
        QString reporte, titulo;
        QStringList bandas;
        ConsultaReporte c;
        // Armed before F2 is pressed, because the setup dialog is modal and the key press does not
        // return until it closes. The query, report, bands and title are copied while the dialog
        // is up, when the screen is certain to exist; Escape then ends the run without printing.
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            c = r->consulta_ejecutada();
            reporte = r->reporte_elegido();
            bandas = r->bandas_sin_grupo();
            titulo = r->ETit->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(c.sql, QString::fromLatin1(caso.sql));
        // Asserted, since the next two lines index the list: first the cut-off, then the detail
        // flag.
        ASSERT_EQ(c.parametros.size(), 2);
        EXPECT_EQ(c.parametros[0].toDate(), QDate(2026, 12, 12));
        EXPECT_EQ(c.parametros[1].toString(), QStringLiteral("N"));
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        EXPECT_EQ(titulo, QString::fromUtf8(caso.titulo));
        // With no subtotal chosen, all five group bands lose their key.
        QStringList esperadas{"Marca", "SubM", "Fami", "Grupo", "SubGrupo"};
        EXPECT_EQ(bandas, esperadas);
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(vivo.isNull() || !vivo->isVisible()) << "the screen closes after its run";
        // With every range open all three items come, those without a family or group too.
        QStringList esperados{"ZC1", "ZC2", "ZC3"};
        // The copied query can be run after its screen is gone. Sorting is needed because the
        // goods in transit come by warehouse, which puts ZC2 on its way to 01 ahead of ZC3 on its
        // way to 02.
        QStringList vistos = nuestros(c);
        vistos.removeDuplicates();
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, esperados);
    }
}

// The subtotal choice: the order clause (the goods in transit by warehouse first in every grouping) and
// the bands whose group key it clears.
TEST_F(CompromisosPantalla, SubtotalsOrderTheRowsAndClearTheirBands)
{
    // Indexed by the position of the subtotal choice, in step with `orden` below. Position 2 sorts
    // by family and group, so those two bands stay alive and SubGrupo, Marca and SubM are cleared.
    // The lists are compared as they stand, so the order of the names inside them counts too.
    const QStringList bandas_por_subtotal[] = {
        {"Marca", "SubM", "Fami", "Grupo", "SubGrupo"}, {"Marca", "SubM", "Grupo", "SubGrupo"}, {"SubGrupo", "Marca", "SubM"},
        {"Marca", "SubM"},
        {"Fami", "Grupo", "SubGrupo", "SubM"},
        {"Fami", "Grupo", "SubGrupo"}};
    // What each choice puts ahead of the code in the order clause; every piece ends in a comma
    // because "codigo" always follows.
    const char *orden[] = {"", "codfami, ", "codfami, codgrupo, ", "codfami, codgrupo, codsubg, ", "codmarc, ", "codmarc, codsubm, "};
    // One of the two screens without a warehouse and the one with it cover both shapes of the
    // clause.
    for (Clase clase : {Clase::Reservas, Clase::Transito}) {
        for (int subtotal = 0; subtotal < 6; ++subtotal) {
            SCOPED_TRACE(subtotal);
            TRangoCompromisos *r = abra_compromiso(clase);
            ASSERT_NE(r, nullptr);
            r->Subt->setCurrentIndex(subtotal);
            QString reporte;
            QStringList bandas;
            const ConsultaReporte c = corra(r, &reporte, &bandas);
            // For the goods in transit with subtotal 2 this makes " order by CODBOD, codfami,
            // codgrupo, codigo, FECHADOC, PREFIJO, NUMERO".
            const QString esperado = (clase == Clase::Transito ? QStringLiteral(" order by CODBOD, ") : QStringLiteral(" order by ")) +
                                     QString::fromLatin1(orden[subtotal]) + QStringLiteral("codigo, FECHADOC, PREFIJO, NUMERO");
            // Only this combination sends no order clause; the goods in transit have one even with
            // subtotal 0.
            if (clase == Clase::Reservas && subtotal == 0) {
                EXPECT_FALSE(c.sql.contains(QStringLiteral("order by"))) << "the procedure's own order: " << c.sql.toStdString();
            } else {
                EXPECT_TRUE(c.sql.endsWith(esperado)) << c.sql.toStdString();
            }
            // The rows themselves: by the subtotal's first code (or the warehouse), then by code.
            const QList<db::Row> filas_corrida = filas(c);
            ASSERT_FALSE(filas_corrida.isEmpty());
            // The column that must never go down from row to row. Choices 1 to 3 all begin with
            // the family and 4 and 5 with CODMARC, while the warehouse comes before any of them.
            const char *primera = clase == Clase::Transito ? "CODBOD"
                                  : subtotal == 0          ? "CODIGO"
                                  : subtotal < 4           ? "CODFAMI"
                                                           : "CODMARC";
            // Starts at 1 because each row is compared with the one before it.
            for (qsizetype i = 1; i < filas_corrida.size(); ++i) {
                const QString a = texto(filas_corrida[i - 1], primera), b = texto(filas_corrida[i], primera);
                // Rows without a family or a CODMARC are skipped: they read as empty text, and
                // where the database sorts nulls is not what is being tested.
                if (!a.isEmpty() && !b.isEmpty()) {
                    ASSERT_LE(a, b) << primera << " " << i;
                }
            }
            EXPECT_EQ(bandas, bandas_por_subtotal[subtotal]);
            if (clase == Clase::Transito) {
                // The rows themselves: warehouse by warehouse.
                const QList<db::Row> rows = filas(c);
                ASSERT_FALSE(rows.isEmpty());
                // Stricter than the loop above: a blank warehouse is compared here too, not
                // skipped.
                for (qsizetype i = 1; i < rows.size(); ++i)
                    ASSERT_LE(texto(rows[i - 1], "CODBOD"), texto(rows[i], "CODBOD")) << i;
            }
        }
    }
}

// "Incluir detalle": 'S' to the procedure; the goods in transit then print "Transitodet", the others keep
// their single report.
TEST_F(CompromisosPantalla, TheDetailChoice)
{
    struct Caso {
        Clase clase;
        const char *reporte;
    };
    const Caso casos[] = {{Clase::Reservas, "Reservas"}, {Clase::Ordenes, "Ordenes"}, {Clase::Transito, "Transitodet"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.reporte);
        TRangoCompromisos *r = abra_compromiso(caso.clase);
        ASSERT_NE(r, nullptr);
        // Ticked with the space bar as a user would do it, so the key handling of the box is
        // tested along with its effect.
        r->CkDetalle->setFocus();
        QTest::keyClick(r->CkDetalle, Qt::Key_Space);
        ASSERT_TRUE(r->CkDetalle->isChecked());
        QString reporte;
        const ConsultaReporte c = corra(r, &reporte);
        ASSERT_EQ(c.parametros.size(), 2);
        EXPECT_EQ(c.parametros[1].toString(), QStringLiteral("S"));
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        // One row per document line: ZC1 has a line in each transfer, one in the reservation and the order.
        const QList<db::Row> rows = filas(c);
        // Only the test's own item is counted, so documents of the demo in the same report do not
        // matter.
        int zc1 = 0;
        for (const db::Row &f : rows)
            if (texto(f, "CODIGO") == QLatin1String("ZC1")) {
                ++zc1;
                EXPECT_EQ(texto(f, "PREFIJO"), QStringLiteral("ZR"));
            }
        // In the goods in transit ZC1 is in both transfers; the reservation and the order hold it
        // once each.
        EXPECT_EQ(zc1, caso.clase == Clase::Transito ? 2 : 1);
    }
}

// The ranges as conditions on the rows, every value bound: an item without a family never passes a
// family range, one without a group passes a group range; the item bounds compare the code or, with
// "Descripción", the name; only the "from" code is that item; a hostile code is a value like any other.
TEST_F(CompromisosPantalla, TheRangesAreBoundConditionsOnTheRows)
{
    // An empty item bound is typed as nothing and stays open. A null family or group leaves those
    // combos alone.
    struct Caso {
        const char *nombre;
        const char *art_desde, *art_hasta;
        bool descripcion;
        const char *familia, *grupo;   // from and to alike
        QStringList esperados;
        const char *titulo_contiene;
    };
    // The blank that ends the title fragments is part of the check: it proves that the upper bound
    // stops there. With only the "from" code given, the title shows it at both ends.
    const Caso casos[] = {
        {"a family range leaves out the item without family", "", "", false, "ZR", nullptr, {"ZC1", "ZC2"}, ";Fam:ZR..ZR"},
        {"a group range lets the items without a group pass", "", "", false, nullptr, "001", {"ZC1", "ZC2", "ZC3"}, ";Grp:001..001"},
        {"both", "", "", false, "ZR", "001", {"ZC1", "ZC2"}, ";Fam:ZR..ZR;Grp:001..001"},
        {"only the from code", "ZC2", "", false, nullptr, nullptr, {"ZC2"}, "Código :ZC2...ZC2 "},
        {"a code range", "ZC2", "ZC3", false, nullptr, nullptr, {"ZC2", "ZC3"}, "Código :ZC2...ZC3 "},
        {"names with Descripción", "COMPROMISO ZC1", "COMPROMISO ZC2", true, nullptr, nullptr, {"ZC1", "ZC2"},
         "Descripción:COMPROMISO ZC1...COMPROMISO ZC2 "},
    };
    for (Clase clase : {Clase::Reservas, Clase::Ordenes, Clase::Transito}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            TRangoCompromisos *r = abra_compromiso(clase);
            ASSERT_NE(r, nullptr);
            // Position 1 makes the two item bounds stand for names instead of codes, so the case
            // types "COMPROMISO ZC1" rather than ZC1.
            if (caso.descripcion)
                r->Ord->setCurrentIndex(1);
            r->ArtIni->setFocus();
            QTest::keyClicks(r->ArtIni, QString::fromLatin1(caso.art_desde));
            r->ArtFin->setFocus();
            QTest::keyClicks(r->ArtFin, QString::fromLatin1(caso.art_hasta));
            if (caso.familia) {
                elija(r->FamIni, QString::fromLatin1(caso.familia));
                elija(r->FamFin, QString::fromLatin1(caso.familia));
            }
            if (caso.grupo) {
                // Without a family the group combo has nothing to offer, so one is chosen just
                // long enough to pick the group.
                if (!caso.familia)
                    elija(r->FamIni, QStringLiteral("ZR"));   // the groups listed are the family's
                elija(r->GrpIni, QString::fromLatin1(caso.grupo));
                // Back to no family before the run. A family range still standing would drop ZC3,
                // which this case expects to see.
                if (!caso.familia)
                    r->FamIni->setCurrentIndex(0);
                EXPECT_EQ(clave_de(r->GrpFin), QString::fromLatin1(caso.grupo)) << "the from group fills the empty to group";
            }
            QString titulo;
            ConsultaReporte c;
            // The results are taken while the setup dialog is open, as the screen closes once the
            // run ends.
            cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
                c = r->consulta_ejecutada();
                titulo = r->ETit->text();
                QTest::keyClick(d, Qt::Key_Escape);
            });
            QTest::keyClick(r->ETit, Qt::Key_F2);
            QApplication::processEvents();
            // With every value bound, the statement has no reason to hold a quote; a single one
            // would mean that a code was written into the text.
            EXPECT_FALSE(c.sql.contains(u'\'')) << "no value in the statement: " << c.sql.toStdString();
            QStringList vistos = nuestros(c);
            vistos.removeDuplicates();
            std::sort(vistos.begin(), vistos.end());
            // A set of codes is compared, not rows: one screen may list ZC1 twice and another
            // once, and the same expectation serves all three.
            EXPECT_EQ(vistos, caso.esperados) << c.sql.toStdString();
            EXPECT_TRUE(titulo.contains(QString::fromUtf8(caso.titulo_contiene))) << titulo.toStdString();
        }
    }

    // A code with a quote: bound, it matches nothing; the run says so and closes.
    for (Clase clase : {Clase::Reservas, Clase::Transito}) {
        QPointer<TRangoCompromisos> r = abra_compromiso(clase);
        ASSERT_TRUE(r);
        r->ArtIni->setFocus();
        // The whole text is compared as one code. Were it pasted into the statement, its quotes
        // would end the literal and the condition would hold for every row, so an empty result
        // shows that it was bound.
        QTest::keyClicks(r->ArtIni, QStringLiteral("ZC1' or '1'='1"));
        QTest::keyClick(r->ArtIni, Qt::Key_F2);
        QApplication::processEvents();
        // The full list is compared, so exactly one message may appear, and no setup dialog
        // follows it.
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
        // Emptied for the next screen, whose list must again hold its single message.
        dialogs.clear();
    }
}

// The goods in transit: the warehouses listed by name, a "from" warehouse filling an empty "to", the
// warehouse range on the rows and in the title; a user of a branch sees its warehouses and those of no
// branch, and the report itself is not limited by branch.
TEST_F(CompromisosPantalla, TheWarehousesOfTheGoodsInTransit)
{
    // Kept so that the last line of the test can put it back: the data module's branch is changed
    // twice below.
    const int agencia = fdm->agencia_usuario;
    // The warehouses a user of branch `a` sees (0: every one), by name.
    auto visibles = [&](int a) {
        // The expected list is queried with the rule itself: 0 opens the first condition and lets
        // every warehouse in, while a branch gets its own warehouses plus those whose branch is
        // null or 0. The value is bound twice because it appears twice.
        QStringList l;
        for (const db::Row &f : fdm->Velquor.select(
                 QStringLiteral("select BODE_COD from BODEGA where ? = 0 or coalesce(SUCU_ID, 0) in (0, ?) order by BODE_NOM"), {a, a}))
            l << f.text(0).trimmed();
        return l;
    };
    auto listadas = [](const QComboBox *c) {
        QStringList l;
        // Starts at 1 to pass over the first entry, the blank one that means no choice.
        for (int i = 1; i < c->count(); ++i)
            l << c->itemData(i).toString();
        return l;
    };
    {
        // Set before the screen is opened, since its warehouse lists are to be those of this user.
        fdm->agencia_usuario = 0;
        auto *r = abra_clase<Tfrngtransito>();
        ASSERT_NE(r, nullptr);
        // Lists are compared in order, so this checks the sorting by name as well as the contents.
        EXPECT_EQ(listadas(r->bodini), visibles(0)) << "every warehouse, by name";
        EXPECT_EQ(listadas(r->Bodfin), visibles(0));
        elija(r->bodini, QStringLiteral("02"));
        EXPECT_EQ(clave_de(r->Bodfin), QStringLiteral("02")) << "the from warehouse fills the empty to";
        QString titulo;
        ConsultaReporte c;
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            c = r->consulta_ejecutada();
            titulo = r->ETit->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        // The range becomes a condition on the procedure's rows, placed before the order clause;
        // the procedure's own two arguments stay as they were.
        EXPECT_TRUE(c.sql.contains(QStringLiteral(" where CODBOD >= ? and CODBOD <= ? order by CODBOD, "))) << c.sql.toStdString();
        // The cut-off, the detail flag and the two warehouse bounds, in the order of their
        // question marks.
        ASSERT_EQ(c.parametros.size(), 4);
        EXPECT_EQ(c.parametros[2].toString(), QStringLiteral("02"));
        EXPECT_EQ(c.parametros[3].toString(), QStringLiteral("02"));
        EXPECT_TRUE(titulo.startsWith(QStringLiteral("Bodegas:02...02;"))) << titulo.toStdString();
        const QList<db::Row> rows = filas(c);
        ASSERT_FALSE(rows.isEmpty());
        QStringList codigos;
        for (const db::Row &f : rows) {
            EXPECT_EQ(texto(f, "CODBOD"), QStringLiteral("02"));
            codigos << texto(f, "CODIGO");
        }
        // Warehouse 02 receives only the first transfer of the set-up, the one with ZC1 and ZC3.
        EXPECT_TRUE(codigos.contains(QStringLiteral("ZC1")) && codigos.contains(QStringLiteral("ZC3")));
        EXPECT_FALSE(codigos.contains(QStringLiteral("ZC2"))) << "ZC2 goes to 01";
    }
    // A user of branch 2: its warehouses and those of no branch; the report still lists every warehouse.
    {
        // Branch 2 tells the two warehouses apart: its users may choose 02, but 01 is not in their
        // list.
        fdm->agencia_usuario = 2;
        auto *r = abra_clase<Tfrngtransito>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(listadas(r->bodini), visibles(2));
        EXPECT_FALSE(listadas(r->bodini).contains(QStringLiteral("01")));
        EXPECT_TRUE(listadas(r->bodini).contains(QStringLiteral("02")));
        const ConsultaReporte c = corra(r);
        // Only the cut-off and the detail flag are bound, so the user's branch narrows the lists
        // on the screen and not the rows.
        EXPECT_EQ(c.parametros.size(), 2) << "no branch reaches the report";
        QStringList bodegas;
        for (const db::Row &f : filas(c))
            bodegas << texto(f, "CODBOD");
        // 01 is missing from this user's combo, yet the goods on their way to it are reported.
        EXPECT_TRUE(bodegas.contains(QStringLiteral("01"))) << "the report lists every warehouse's goods";
    }
    fdm->agencia_usuario = agencia;
}

// "F4:Exportar": the rows in each screen's export columns, under its file name.
TEST_F(CompromisosPantalla, TheExportWritesTheLayoutsColumns)
{
    struct Caso {
        Clase clase;
        const char *archivo, *cabecera;
    };
    // The header is compared whole, so a column added, dropped or moved fails here. The layouts
    // differ in the middle: reservations have FALTANTE, orders SUMA, and the goods in transit the
    // warehouse columns.
    const Caso casos[] = {
        {Clase::Reservas, "Reser.Arti.csv",
         "CODIGO,NOMBRE,CODGRUPO,NOMGRUPO,CODSUBG,NOMSUBG,CODMARC,NOMMARC,RESERVA,EXIST,FALTANTE,COSTO,UNIDAD,COSTOTOT,CLIENTE,PREFIJO,"
         "NUMERO,FECHADOC"},
        {Clase::Ordenes, "Ordenes.Arti.csv",
         "CODIGO,NOMBRE,CODGRUPO,NOMGRUPO,CODSUBG,NOMSUBG,CODMARC,NOMMARC,ORDEN,EXIST,COSTO,UNIDAD,COSTOTOT,SUMA,CLIENTE,PREFIJO,NUMERO,"
         "FECHADOC"},
        {Clase::Transito, "Merc.Trans.csv",
         "CODIGO,NOMBRE,CODBOD,NOMBOD,CODGRUPO,NOMGRUPO,CODSUBG,NOMSUBG,CODMARC,NOMMARC,CANT,COSTO,UNIDAD,COSTOTOT,PREFIJO,NUMERO,"
         "FECHADOC"},
    };
    // One folder for the three exports, removed with its contents when the test ends; the last
    // check counts the files in it.
    QTemporaryDir dir;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.archivo);
        QPointer<TRangoCompromisos> r = abra_compromiso(caso.clase);
        ASSERT_TRUE(r);
        // The screen holds the file name without its extension.
        EXPECT_EQ(r->marco().exportacion + QStringLiteral(".csv"), QString::fromLatin1(caso.archivo));
        // The detail is needed for the number looked for below: in summed rows the document
        // columns are null.
        r->CkDetalle->setFocus();
        QTest::keyClick(r->CkDetalle, Qt::Key_Space);
        ASSERT_TRUE(r->CkDetalle->isChecked());
        // The answer to the save dialog has to be ready before F4, because the key press does not
        // come back until that dialog is done.
        dialogs.expectFile(dir.filePath(QString::fromLatin1(caso.archivo)), 1);
        QTest::keyClick(r->ArtIni, Qt::Key_F4);
        QApplication::processEvents();
        QFile f(dir.filePath(QString::fromLatin1(caso.archivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
        // Reading the first line moves past it, so the text read next holds data rows only and a
        // match there cannot come from the header.
        EXPECT_EQ(QString::fromUtf8(f.readLine()).trimmed(), QString::fromLatin1(caso.cabecera));
        const QString resto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(resto.contains(QStringLiteral("ZC1"))) << resto.left(400).toStdString();
        EXPECT_TRUE(resto.contains(QStringLiteral("000001")));
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
    // A cancelled save writes nothing; the screen closes.
    QPointer<TRangoCompromisos> r = abra_compromiso(Clase::Ordenes);
    ASSERT_TRUE(r);
    // The save dialog will be answered with a cancel this time.
    dialogs.expectCancel();
    QTest::keyClick(r->ArtIni, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(r.isNull() || !r->isVisible());
    // Still the three files of the loop above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The preview of each report: its pages carry the rows and, for the goods in transit, the warehouse
// heading; with the detail the documents.
TEST_F(CompromisosPantalla, ThePreviewOfEachReport)
{
    struct Caso {
        Clase clase;
        bool detalle;
        QStringList textos;
    };
    // The detail cases look for a prefix and number together, such as "ZR 000001", which only a
    // line of a document can print. The customer and the concept are the ones the set-up wrote by
    // default.
    const Caso casos[] = {
        {Clase::Reservas, false, {"Reservas por artículo", "ZC1", "COMPROMISO ZC3"}},
        {Clase::Reservas, true, {"ZC1", "ZR 000001", "CLIENTE DE PRUEBA"}},
        {Clase::Ordenes, false, {"Ordenes por artículo", "ZC2"}},
        {Clase::Transito, false, {"Mercancía en tránsito", "ZC3"}},
        {Clase::Transito, true, {"ZC2", "ZR 000002", "TRASLADO DE PRUEBA"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.textos.join(',').toStdString());
        QPointer<TRangoCompromisos> r = abra_compromiso(caso.clase);
        ASSERT_TRUE(r);
        r->CkDetalle->setChecked(caso.detalle);
        r->ArtIni->setFocus();
        // The range ZC1 to ZC3 keeps the preview down to the test's own items, whatever else the
        // demo has reserved or on its way.
        QTest::keyClicks(r->ArtIni, QStringLiteral("ZC1"));
        r->ArtFin->setFocus();
        QTest::keyClicks(r->ArtFin, QStringLiteral("ZC3"));
        QStringList textos;
        int paginas = 0;
        // Two handlers are armed before F2 because the dialogs follow one another inside that one
        // key press: the setup, where the preview is chosen and accepted, and then the preview
        // itself.
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        // The page count and the recorded texts are copied while the preview exists. The X key
        // then ends it, which lets the F2 press below return.
        cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
            paginas = v->paginas();
            textos = v->reporte().record().texts();
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
        QTest::keyClick(r->ArtIni, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_GE(paginas, 1);
        // Joined with line breaks, so a text is found only inside one printed piece and never
        // across two neighbours.
        const QString todo = textos.join(u'\n');
        for (const QString &t : caso.textos)
            EXPECT_TRUE(todo.contains(t)) << t.toStdString() << " in " << todo.left(800).toStdString();
        // The two transfers go to different warehouses, so both headings must be printed, with the
        // detail and without it.
        if (caso.clase == Clase::Transito) {
            EXPECT_TRUE(todo.contains(QStringLiteral("Bodega: 01")) && todo.contains(QStringLiteral("Bodega: 02")));
        }
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
        // Leaves no messages behind for the next case's check on errors.
        dialogs.clear();
    }
}

}  // namespace compromisos_reportes
