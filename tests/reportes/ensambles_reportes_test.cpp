// The assembly, production and order-shortage reports: their procedures
// (REP_ENSAMBLES, REP_PRODUCCION, REP_FALTANTES_ORDENES) checked against the
// documents' own tables, the stock ledger and the readers the production
// screens use; their screens driven with keys (what each run asks, the report
// chosen, the export, the branch of a user, the order search's "F11: Informe").

#include "reportes/rango_fixture.h"
#include "reportes/reportes_fixture.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "reports/rngensambles.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "stock/buscordeninv.h"
#include "support/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using db::Decimal;

// Tests three report procedures at two levels that meet in these query texts. At the first, the
// queries run directly and their rows are compared with figures that separate selects take from
// the document tables, the stock ledger and other procedures. At the second, the screens are
// opened and driven with keys, and the query a run leaves behind is checked for the same text and
// for what sits at each parameter position. The parameter order is therefore shared: moving a
// parameter in a query means changing the helpers that fill it and the indexes the screen tests
// read. Fixtures build on each other, so the shortage tests reuse the direct helpers and the
// branch tests reuse the screen helpers under another login.
const QString kEnsambles = QStringLiteral("select * from REP_ENSAMBLES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kProduccion = QStringLiteral("select * from REP_PRODUCCION(?, ?, ?, ?, ?, ?, ?, ?)");
const QString kFaltantes = QStringLiteral("select * from REP_FALTANTES_ORDENES(?, ?, ?, ?, ?, ?, ?)");
// Wide enough to leave the dates out of play: the helpers below pass this range, so a row missing
// from their result was left out by some other argument.
const QDate kDesde(2000, 1, 1), kHasta(2099, 12, 31);

// === the procedures
// ==============================================================================

class EnsamblesReportesTest : public reportes_fixture::ReporteTest {
protected:
    // The argument order here is not the procedure's: the detail flag comes first because the
    // tests vary it most often, and the prefixes follow the warehouses. The defaults ask for
    // everything, with 0 for operator, machine and branch and null for both ends of the warehouse
    // and prefix ranges.
    QList<db::Row> ensambles(const char *detalle, const QVariant &operario = 0, const QVariant &maquina = 0, const QVariant &bodeDesde = {},
                             const QVariant &bodeHasta = {}, const QVariant &prefDesde = {}, const QVariant &prefHasta = {},
                             int sucursal = 0)
    {
        // Puts the arguments in the order of the query's placeholders. The detail flag lands at
        // index 8 and the branch at index 9, the positions the screen tests read back from an
        // executed query.
        return lea(kEnsambles,
                   {kDesde, kHasta, prefDesde, prefHasta, operario, maquina, bodeDesde, bodeHasta, QString::fromLatin1(detalle), sucursal});
    }
    // The prefix range stays open in these tests, so both of its ends are always null. A null
    // customer and machine 0 likewise narrow nothing.
    QList<db::Row> produccion(const char *detalle, const QVariant &cliente = {}, const QVariant &maquina = 0, int sucursal = 0)
    {
        return lea(kProduccion, {kDesde, kHasta, QVariant(), QVariant(), cliente, maquina, QString::fromLatin1(detalle), sucursal});
    }
    // Unlike the other two helpers, this one narrows by default: only orders of prefix ZQ come
    // back, which keeps the orders already in the database out of the exact sets the tests
    // compare. Passing a null QVariant opens that end of the range.
    QList<db::Row> faltantes(int tipo, const char *solo = "N", const QVariant &prefDesde = QStringLiteral("ZQ"),
                             const QVariant &prefHasta = QStringLiteral("ZQ"), int sucursal = 0)
    {
        return lea(kFaltantes, {kDesde, kHasta, prefDesde, prefHasta, tipo, QString::fromLatin1(solo), sucursal});
    }
    // The ID column holds the document's key: the assembly, the production order or the inventory
    // order, depending on the procedure that gave the row.
    static int id(const db::Row &r) { return r.value(QStringLiteral("ID")).toInt(); }
};

// Every registered, complete, live assembly and no other; with the detail, each
// component as its stock row took it, also when the lines hold the quantities
// of one unit of product.
TEST_F(EnsamblesReportesTest, AssembliesAreTheLiveDocumentsAndTheirComponentsAsTheLedgerTookThem)
{
    // The expected sets are read before the test adds its own two assemblies, and the condition
    // would leave those out anyway: one has a negative id and both carry NUMOK 'N'.
    std::set<int> vivos, anulados;
    for (const db::Row &r : admin.select(QStringLiteral("select ENSA_ID, ENSA_ANULADO from ENSAMBLES where "
                                                        "ENSA_ID > 0 and NUMOK = 'S'")))
        (r.text(1) == QLatin1String("N") ? vivos : anulados).insert(r.value(0).toInt());
    ASSERT_GE(vivos.size(), 2u) << "the demo's assemblies";
    ASSERT_GE(anulados.size(), 1u) << "the demo's annulled assembly";

    // A draft left by an interrupted save and a registered assembly not complete yet: neither moved
    // stock, neither is listed.
    for (const auto &[ensamble, numero] : {std::pair{-7, "990007"}, std::pair{99001, "990001"}}) {
        exec(QStringLiteral("insert into ENSAMBLES (ENSA_ID, TIDO_COD, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_CANT, "
                            "ARTI_COD, NUMOK, ENSA_USUARIO, ENSA_OPER, ENSA_MAQUINA) values (?, 15, '0000', '01', ?, ?, 1, "
                            "'100901', 'N', 'ADMIN', 1, 1)"),
             {ensamble, QString::fromLatin1(numero), QDate(2026, 12, 10)});
        // Each gets a component line too, so the detail run would have something to show for it if
        // the procedure let it through.
        exec(QStringLiteral("insert into ENSAMBLES_DETALLE (ENSA_ID, ESDE_ITEM, ARTI_COD, BODE_COD, ESDE_CANT) values (?, 1, "
                            "'100102', '01', 1)"),
             {ensamble});
    }

    // One assembly turned to quantities per unit of product: the same components
    // taken.
    const int porUnidad = *vivos.begin();
    // Read before the lines are rewritten, because it is the divisor of the next update; the check
    // that follows keeps a zero quantity from reaching the division.
    const Decimal cant = db::toDecimalOrZero(value(QStringLiteral("select ENSA_CANT from ENSAMBLES where ENSA_ID = ?"), {porUnidad}));
    ASSERT_GT(cant, Decimal());
    // For an assembly of 4 products whose line holds 8 components, the line now holds 2. The
    // report must still give 8, the figure the ledger is asked for further down.
    exec(QStringLiteral("update ENSAMBLES_DETALLE set ESDE_CANT = ESDE_CANT / ? "
                        "where ENSA_ID = ?"),
         {QVariant::fromValue(cant), porUnidad});
    // Goes together with the division above: ENSA_TOTALES 'N' marks the lines as quantities for
    // one unit. With only one of the two updates made, the component quantities would no longer
    // agree with the ledger.
    exec(QStringLiteral("update ENSAMBLES set ENSA_TOTALES = 'N' where ENSA_ID = ?"), {porUnidad});

    // What the ledger says one component line took. Exits are stored as negative quantities, so
    // the sum changes sign: a movement of -8 gives 8. With no live movement the sum is 0, which
    // the check for a quantity above zero then rejects.
    auto tomado = [this](int ensamble, int item) {
        return -db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where "
                                                         "MVAR_TIPODOC = 15 "
                                                         "and MVAR_IDREF = ? and MVAR_ITEM = ? and MVAR_ANULADO = 'N'"),
                                          {ensamble, item}));
    };
    // Without detail each assembly may appear once and its component columns stay null. The
    // insertion reports a repeated id, which a plain comparison of sets would hide.
    std::set<int> totales;
    for (const db::Row &r : ensambles("N")) {
        EXPECT_TRUE(totales.insert(id(r)).second) << "one row per assembly";
        EXPECT_TRUE(r.value(QStringLiteral("CODCOMP")).isNull());
        EXPECT_FALSE(texto(r, "OPERARIO").isEmpty());
        EXPECT_FALSE(texto(r, "NOMBODEGA").isEmpty());
    }
    // Equality works both ways: it fails if a live assembly is missing and also if an annulled
    // one, the draft or the incomplete one is listed.
    EXPECT_EQ(totales, vivos);

    // Counts the detail rows of each assembly, to be compared at the end with the lines stored for
    // it.
    std::map<int, int> lineas;
    for (const db::Row &r : ensambles("S")) {
        const int e = id(r), item = r.value(QStringLiteral("ITEM")).toInt();
        SCOPED_TRACE(std::to_string(e) + "/" + std::to_string(item));
        // An unknown assembly stops the test here, before its id is used to look up ledger and
        // document figures.
        ASSERT_TRUE(vivos.count(e));
        ASSERT_FALSE(r.value(QStringLiteral("CODCOMP")).isNull());
        ++lineas[e];
        // Covers both ways of storing the lines, since the assembly changed to unit quantities is
        // among these rows: the report has to multiply for it and leave the others as they are.
        EXPECT_EQ(cifra(r, "CANTCOMP"), tomado(e, item));
        EXPECT_GT(cifra(r, "CANTCOMP"), Decimal());
        EXPECT_EQ(texto(r, "CODCOMP"), value(QStringLiteral("select ARTI_COD from ENSAMBLES_DETALLE "
                                                            "where ENSA_ID = ? and ESDE_ITEM = ?"),
                                             {e, item})
                                           .toString()
                                           .trimmed());
    }
    // The loop goes over the expected assemblies, not the listed ones. One that gave no detail
    // rows gets a count of 0 from the map and fails against its stored lines. Annulled lines are
    // not expected.
    for (int e : vivos)
        EXPECT_EQ(lineas[e], cuenta(QStringLiteral("select count(*) from ENSAMBLES_DETALLE "
                                                   "where ENSA_ID = ? and ESDE_ANULADO = 'N'"),
                                    {e}));
}

// Each bound narrows the assemblies to those the documents' own columns admit.
TEST_F(EnsamblesReportesTest, AssemblyBoundsOperatorMachineWarehouseAndBranch)
{
    // The columns the bounds act on, held in memory so that each case can work out its expected
    // set in C++ without going through the procedure.
    struct Ensamble {
        int id, oper, maq;
        QString pref, bode;
    };
    std::vector<Ensamble> todos;
    // A missing operator or machine is read as 0, so such an assembly is expected when the bound
    // is open and not when a particular operator or machine is asked for.
    for (const db::Row &r : admin.select(QStringLiteral("select ENSA_ID, coalesce(ENSA_OPER, 0), "
                                                        "coalesce(ENSA_MAQUINA, 0), PREF_PRE, "
                                                        "BODE_COD from ENSAMBLES where ENSA_ID > 0 "
                                                        "and NUMOK = 'S' and ENSA_ANULADO = 'N'")))
        todos.push_back({r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.text(3).trimmed(), r.text(4).trimmed()});
    ASSERT_FALSE(todos.empty());
    // A prefix of another branch for one of them.
    exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, "
                        "PREF_ACTUAL, SUCU_ID) values (15, 'ZB', '000001', 2) "
                        "matching (TIDO_COD, PREF_PRE)"));
    // The first assembly moves to prefix ZB, which the row above assigns to branch 2. The list was
    // loaded earlier, so its copy is changed as well just below; otherwise the expected sets would
    // still use the old prefix.
    exec(QStringLiteral("update ENSAMBLES set PREF_PRE = 'ZB', ENSA_NUMERO = "
                        "'900001' where ENSA_ID = ?"),
         {todos.front().id});
    todos.front().pref = QStringLiteral("ZB");
    // The branch of the last assembly's prefix speaks for all those not under ZB, so the branch
    // cases depend on their prefixes sharing one branch. The value "0" means a prefix that belongs
    // to every branch.
    const QString sucursalDemo = value(QStringLiteral("select coalesce(SUCU_ID, 0) from PREFIJOS where "
                                                      "TIDO_COD = 15 and PREF_PRE = ?"),
                                       {todos.back().pref})
                                     .toString();

    // One run of the procedure: the bounds to pass and the condition an assembly must meet to be
    // expected under them.
    struct Caso {
        const char *que;
        QVariant oper, maq, bodeDesde, bodeHasta, prefDesde, prefHasta;
        int sucursal;
        std::function<bool(const Ensamble &)> admite;
    };
    // Codes are compared as text, both ends included. Up to '0000' therefore admits '0000' itself
    // but not 'ZB', because Z sorts after 0. A warehouse range from '02' with no upper end admits
    // 02 and whatever sorts after it, but not 01.
    const Caso casos[] = {
        {"everything", 0, 0, {}, {}, {}, {}, 0, [](const Ensamble &) { return true; }},
        {"operator 1", 1, 0, {}, {}, {}, {}, 0, [](const Ensamble &e) { return e.oper == 1; }},
        {"machine 2", 0, 2, {}, {}, {}, {}, 0, [](const Ensamble &e) { return e.maq == 2; }},
        {"operator null is every one", QVariant(), QVariant(), {}, {}, {}, {}, 0, [](const Ensamble &) { return true; }},
        {"warehouse 01 only",
         0,
         0,
         QStringLiteral("01"),
         QStringLiteral("01"),
         {},
         {},
         0,
         [](const Ensamble &e) { return e.bode == QLatin1String("01"); }},
        {"warehouses from 02", 0, 0, QStringLiteral("02"), {}, {}, {}, 0, [](const Ensamble &e) { return e.bode >= QLatin1String("02"); }},
        {"prefix ZB only",
         0,
         0,
         {},
         {},
         QStringLiteral("ZB"),
         QStringLiteral("ZB"),
         0,
         [](const Ensamble &e) { return e.pref == QLatin1String("ZB"); }},
        {"prefixes up to 0000",
         0,
         0,
         {},
         {},
         {},
         QStringLiteral("0000"),
         0,
         [](const Ensamble &e) { return e.pref <= QLatin1String("0000"); }},
        {"branch 2: its prefix and those of every branch",
         0,
         0,
         {},
         {},
         {},
         {},
         2,
         [&](const Ensamble &e) { return e.pref == QLatin1String("ZB") || sucursalDemo == QLatin1String("0"); }},
        {"branch 1: not branch 2's prefix",
         0,
         0,
         {},
         {},
         {},
         {},
         1,
         [&](const Ensamble &e) {
             // With a demo prefix of branch 0 or 1, everything but the ZB assembly is expected for
             // branch 1. With a demo prefix of any other branch, nothing is.
             return e.pref != QLatin1String("ZB") && (sucursalDemo == QLatin1String("0") || sucursalDemo == QLatin1String("1"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        std::set<int> esperados, vistos;
        // The expected set comes from the conditions in memory and the seen set from the
        // procedure, so a bound that is too wide fails as surely as one that is too narrow.
        for (const Ensamble &e : todos)
            if (c.admite(e))
                esperados.insert(e.id);
        for (const db::Row &r : ensambles("N", c.oper, c.maq, c.bodeDesde, c.bodeHasta, c.prefDesde, c.prefHasta, c.sucursal))
            vistos.insert(id(r));
        EXPECT_EQ(vistos, esperados);
    }
}

// The orders with what their live entries produced, what they lack, their cost
// as the cost report adds it; the exits and returns detail nets per item to
// what reached the process (PRODUCCION_ENTREGADO).
TEST_F(EnsamblesReportesTest, ProductionOrdersAgreeWithTheirEntriesCostsAndMaterials)
{
    // The orders the report has to list, no more and no fewer: positive id and not annulled,
    // whatever their state.
    std::set<int> vivas;
    for (const db::Row &r : admin.select(QStringLiteral("select PROR_ID from PRODUCCION_ORDEN where "
                                                        "PROR_ID > 0 and PROR_ANULADO = 'N'")))
        vivas.insert(r.value(0).toInt());
    ASSERT_FALSE(vivas.empty()) << "the demo's orders";
    // Without an annulled order in the data, the comparison of sets at the end would not show that
    // annulled orders are left out.
    ASSERT_GT(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN where PROR_ANULADO = 'S'")), 0);

    std::set<int> vistas;
    for (const db::Row &r : produccion("N")) {
        const int o = id(r);
        SCOPED_TRACE(o);
        EXPECT_TRUE(vistas.insert(o).second);
        // A factor of null or 0 is read as 1, so an order without a usable factor counts in base
        // units.
        const db::Row orden = admin.selectOne(QStringLiteral("select PROR_CANT, coalesce(nullif(PROR_FACTOR, 0), 1), "
                                                             "PROR_ESTADO "
                                                             "from PRODUCCION_ORDEN where PROR_ID = ?"),
                                              {o});
        const Decimal factor = db::toDecimalOrZero(orden.value(1));
        // Good units of the live lines of live entries, each multiplied by its own line factor and
        // so in base units. The OK column is asked for with the order's factor, so the two are
        // compared only for being above zero, not for being equal.
        const Decimal buenas = db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(d.PREN_CANTOK * d.PREN_FACTOR), 0) from "
                                                                        "PRODUCCION_ENTRADA_ENC e join PRODUCCION_ENTRADA_DET d "
                                                                        "on d.PRDE_ID = e.PRDE_ID where e.PROR_ID = ? and e.PRDE_ID "
                                                                        "> 0 and e.PRDE_ANULADO = 'N' and "
                                                                        "coalesce(d.PREN_ANULADO, 'N') = 'N'"),
                                                         {o}));
        EXPECT_EQ(cifra(r, "OK"), db::toDecimalOrZero(value(QStringLiteral("select PRODUCCION_UNIDADES_PRODUCIDAS(?, ?) "
                                                                           "from RDB$DATABASE"),
                                                            {o, QVariant::fromValue(factor)})));
        EXPECT_EQ(buenas > Decimal(), cifra(r, "OK") > Decimal());
        // The shortage never goes below zero. An order for 10 with 7 made lacks 3; with 12 made
        // the difference is -2 and the report must say 0.
        const Decimal falta = db::toDecimalOrZero(orden.value(0)) - cifra(r, "OK");
        EXPECT_EQ(cifra(r, "FALTAN"), falta > Decimal() ? falta : Decimal());
        // An order without cost rows is expected to cost 0 and not null, hence the coalesce around
        // the sum.
        EXPECT_EQ(cifra(r, "COSTO"), db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(COSTOTOT), 0) from "
                                                                              "REP_COSTOS_PRODUCCION(?)"),
                                                               {o})));
        // The report gives a number of pending items; the expected value is how many rows the
        // production reader returns for the same order.
        EXPECT_EQ(r.value(QStringLiteral("PENDIENTES")).toInt(),
                  cuenta(QStringLiteral("select count(*) from PRODUCCION_POR_ENTREGAR(?)"), {o}));
        const QString estado = orden.text(2);
        // Only A and O have names of their own; any other stored state must read "Cerrada".
        EXPECT_EQ(texto(r, "ESTADO"), estado == QLatin1String("A")   ? QStringLiteral("Activa")
                                      : estado == QLatin1String("O") ? QStringLiteral("Concluida")
                                                                     : QStringLiteral("Cerrada"));
        // The end date is that of the latest live entry. An order without one has no maximum, so
        // the report's date must be null as well.
        EXPECT_EQ(r.value(QStringLiteral("FECHAFIN")), value(QStringLiteral("select max(PRDE_FECHA) from PRODUCCION_ENTRADA_ENC where "
                                                                            "PROR_ID = ? and PRDE_ID > 0 and PRDE_ANULADO = 'N'"),
                                                             {o}));
    }
    EXPECT_EQ(vistas, vivas);

    // Entries: one row per live line of the live entries, the good units in base
    // units.
    std::map<int, Decimal> porEntradas;
    // Rows without an article stand for no entry line, so they are passed over before adding.
    for (const db::Row &r : produccion("E"))
        if (!r.value(QStringLiteral("ARTICULO")).isNull()) {
            EXPECT_EQ(texto(r, "DOCTIPO"), QStringLiteral("E"));
            porEntradas[id(r)] += cifra(r, "CANTPROD");
        }
    for (int o : vivas) {
        // The factor takes no part in the comparison, which is in base units; it only goes into
        // the failure message to help tell a unit error from a missing line.
        const Decimal factor = db::toDecimalOrZero(value(QStringLiteral("select coalesce(nullif(PROR_FACTOR, 0), 1) from "
                                                                        "PRODUCCION_ORDEN where PROR_ID = ?"),
                                                         {o}));
        // Asking the function with factor 1 gives base units, the unit of the detail. An order
        // without entry rows gets 0 from the map, and the function must then give 0 too.
        EXPECT_EQ(porEntradas[o], db::toDecimalOrZero(value(QStringLiteral("select PRODUCCION_UNIDADES_PRODUCIDAS(?, 1) "
                                                                           "from RDB$DATABASE"),
                                                            {o})))
            << o << " factor " << factor.toPlainString().toStdString();
    }

    // Exits and returns: per order and item, what reached the process.
    std::map<std::pair<int, QString>, Decimal> neto;
    int devoluciones = 0;
    for (const db::Row &r : produccion("S"))
        if (!r.value(QStringLiteral("ARTICULO")).isNull()) {
            // Returns come with a negative quantity, so plain addition nets them. An exit of 10
            // and a return of 2 leave 10 + (-2) = 8 for that order and item.
            neto[{id(r), texto(r, "ARTICULO")}] += cifra(r, "CANTPROD");
            if (texto(r, "DOCTIPO") == QLatin1String("D")) {
                ++devoluciones;
                EXPECT_LT(cifra(r, "CANTPROD"), Decimal());
            }
        }
    // The same key of order and item, filled from the procedure that tells what reached the
    // process. It is asked only for live orders, so a detail row of an annulled order would have
    // no counterpart here.
    std::map<std::pair<int, QString>, Decimal> entregado;
    for (int o : vivas)
        for (const db::Row &e : admin.select(QStringLiteral("select ARTICULO, CANT from PRODUCCION_ENTREGADO(?)"), {o}))
            entregado[{o, e.text(0).trimmed()}] = db::toDecimalOrZero(e.value(1));
    // Comparing the maps checks keys as well as quantities: an item present on one side only
    // fails, even with a net quantity of 0.
    EXPECT_EQ(neto, entregado);
    // Without a return in the data, the check on the negative sign above would never have run.
    EXPECT_GT(devoluciones, 0) << "the demo's return is in the detail";
}

// One order gets a known customer and machine, and each case then asks for it by those values. The
// customer has to match whole once the blanks around it are removed, while an empty customer or
// machine 0 narrows nothing.
TEST_F(EnsamblesReportesTest, ProductionByCustomerAndMachine)
{
    // The live order with the lowest id, so the same data gives the same order on each run.
    const db::Row una = admin.selectOne(QStringLiteral("select first 1 PROR_ID, PROR_NIT from "
                                                       "PRODUCCION_ORDEN where PROR_ID > 0 and "
                                                       "PROR_ANULADO = 'N' order by PROR_ID"));
    ASSERT_FALSE(una.value(0).isNull());
    const int orden = una.value(0).toInt();
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_NIT = '800123456', "
                        "PROR_MAQUINA = 2 where PROR_ID = ?"),
         {orden});
    // With soloEsa, each row must be the changed order; with vacio, no row may come back. With
    // neither, other orders may appear beside it.
    struct Caso {
        const char *que;
        QVariant cliente, maquina;
        bool soloEsa;
        bool vacio;
    };
    // The changed order has machine 2, so asking for its customer with machine 1 must give
    // nothing. The cases that expect only that order, or none, depend on no other order having a
    // customer equal to the one set above.
    const Caso casos[] = {
        {"the whole NIT", QStringLiteral("800123456"), 0, true, false},
        {"the NIT with blanks around", QStringLiteral(" 800123456 "), 0, true, false},
        {"part of the NIT is not the customer", QStringLiteral("8001"), 0, false, true},
        {"the machine", QVariant(), 2, false, false},
        {"customer and another machine", QStringLiteral("800123456"), 1, false, true},
        {"an empty customer is every one", QString(), 0, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const QList<db::Row> filas = produccion("N", c.cliente, c.maquina);
        if (c.vacio) {
            EXPECT_TRUE(filas.isEmpty());
            continue;
        }
        ASSERT_FALSE(filas.isEmpty());
        // The changed order must be among the rows of each case that returns some, also when
        // nothing narrows them.
        bool vista = false;
        for (const db::Row &r : filas) {
            vista = vista || id(r) == orden;
            if (c.soloEsa) {
                EXPECT_EQ(id(r), orden);
            }
            // Other orders may share machine 2, so each row's machine is read back from its order
            // instead of expecting a single id.
            if (c.maquina.toInt() == 2) {
                EXPECT_EQ(value(QStringLiteral("select PROR_MAQUINA from "
                                               "PRODUCCION_ORDEN where PROR_ID = ?"),
                                {id(r)})
                              .toInt(),
                          2);
            }
        }
        EXPECT_TRUE(vista);
    }
}

// Orders of prefix ZQ: one filled in part by an entry, one by a transfer, one
// untouched, one delivered whole by an entry, one annulled.
class FaltantesTest : public EnsamblesReportesTest {
protected:
    // The orders and their documents are written anew for each test. Orders come first because
    // entries and transfers refer to them by id.
    void SetUp() override
    {
        EnsamblesReportesTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // inserts below would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        // Gives ZQ to branch 1 for document type 18. The branch test expects its orders to be
        // listed for branch 1 and not for branch 2.
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, "
                            "PREF_ACTUAL, SUCU_ID) values (18, 'ZQ', '000001', 1) "
                            "matching (TIDO_COD, PREF_PRE)"));
        // An article with at least 10 in warehouse 01, which covers the 3 units the transfer moves
        // out of it. Taking the lowest code makes the choice repeatable for the same data.
        arti = value(QStringLiteral("select first 1 s.ARTI_COD from SALDOS_BODEGA s join "
                                    "ARTICULO a on a.ARTI_COD = s.ARTI_COD "
                                    "where s.BODE_COD = '01' and s.SABO_CANT >= 10 and "
                                    "a.ARTI_EXIST = 'B' and "
                                    "coalesce(a.ARTI_ENSAMBLE, 'N') = 'N' order by s.ARTI_COD"))
                   .toString()
                   .trimmed();
        ASSERT_FALSE(arti.isEmpty());
        // Ordered and delivered, by order: 9101 has 10 and 4, so 6 are lacking; 9102 has 8 and 3,
        // lacking 5; 9103 has 5 and nothing, lacking 5; 9104 has 2 and 2, lacking none. 9105 is
        // annulled right after it is written and should appear nowhere.
        orden(9101, "000101", "10");
        orden(9102, "000102", "8");
        orden(9103, "000103", "5");
        orden(9104, "000104", "2");
        orden(9105, "000105", "7");
        exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' "
                            "where ORIN_ID = 9105"));
        // These documents only name their order. No statement here writes the delivered quantity
        // on the order's line; the database has to do it, and the first shortage test confirms it
        // did before relying on it.
        entrada(9201, 9101, "4");
        traslado(9301, 9102, "3");
        entrada(9202, 9104, "2");
    }

    // Writes an order of a single line, item 1, with factor 1. Warehouses 01 and 02, price 1500
    // and the arrival date of 20 December are the values the shortage test expects back in the
    // report's columns.
    void orden(int id, const char *numero, const char *cant)
    {
        exec(QStringLiteral("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, "
                            "ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD, "
                            "ORIN_BODDES, TERC_NIT, ORIN_NOMTERC, ORIN_CONC, ORIN_USUARIO) "
                            "values (?, 18, 'ZQ', ?, ?, ?, '01', '02', "
                            "'890900123', 'PROVEEDOR', 'Pedido de prueba', 'ADMIN')"),
             {id, QString::fromLatin1(numero), QDate(2026, 12, 1), QDate(2026, 12, 20)});
        exec(QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, "
                            "ORID_CODBAR, ARTI_COD, ORID_DESC, BODE_COD, ORID_CANT, "
                            "ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO) values (?, 1, ?, ?, "
                            "'RENGLON', '01', ?, 'UND', 1, 1500)"),
             {id, arti, arti, QVariant::fromValue(dec(cant))});
    }
    // An entry of document type 11, the number the report takes as the kind for entries. Its
    // document number comes from the id, so entry 9201 is numbered 809201 and no two entries
    // written here share one.
    void entrada(int id, int ordenId, const char *cant)
    {
        exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, "
                            "ENTR_NUMERO, ENTR_FECHA, ENTR_ANULADO, ENTR_USUARIO, "
                            "ENTR_ORDENID) values (?, 11, '0000', '01', ?, ?, 'N', 'ADMIN', "
                            "?)"),
             {id, QString::number(id + 800000), QDate(2026, 12, 5), ordenId});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, "
                            "ARTI_COD, BODE_COD, ENDE_CANT, ENDE_FACTOR, "
                            "ENDE_COSTO, ENDE_TOTAL) values (?, 1, ?, ?, '01', ?, 1, 10, 10)"),
             {id, arti, arti, QVariant::fromValue(dec(cant))});
    }
    // The same for a transfer, document type 13, from warehouse 01 to 02 as in the order. Transfer
    // 9301 is numbered 809301.
    void traslado(int id, int ordenId, const char *cant)
    {
        exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, "
                            "TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                            "TRAN_ANULADO, TRAN_USUARIO, TRAN_ORDENID) values (?, 13, '0000', "
                            "?, ?, '01', '02', 'N', 'ADMIN', ?)"),
             {id, QString::number(id + 800000), QDate(2026, 12, 6), ordenId});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, "
                            "TRAS_CODBAR, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, TRAS_FACTOR) "
                            "values (?, 1, ?, ?, ?, 'UND', 1)"),
             {id, arti, arti, QVariant::fromValue(dec(cant))});
    }
    // Indexes rows by order id. This works because each order here has one line; with more, the
    // last row read would replace the earlier ones.
    std::map<int, db::Row> por_orden(const QList<db::Row> &filas)
    {
        std::map<int, db::Row> r;
        for (const db::Row &f : filas)
            r[id(f)] = f;
        return r;
    }
    // Reads the quantity already delivered on the order's line, not what is left to deliver: the
    // shortage is the ordered quantity minus this one.
    Decimal entregar(int ordenId)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select ORID_ENTREGAR from ORDENINVENTARIO_DETALLE "
                                                        "where ORIN_ID = ? and ORID_ITEM = 1"),
                                         {ordenId}));
    }

    // Set in SetUp before the first document is written; the three helpers that write documents
    // all use it.
    QString arti;
};

// An order already served by one kind of document belongs to that kind only, while an untouched
// order counts for both. So 9103 appears under entries and transfers, 9101 only under entries and
// 9102 only under transfers.
TEST_F(FaltantesTest, EachKindOfDocumentListsItsOrdersWithWhatTheyStillLack)
{
    // Checked first because the expected shortages below are computed from this column; if the
    // database had not added the deliveries, the later failures would be hard to read.
    ASSERT_EQ(entregar(9101), dec("4"));
    ASSERT_EQ(entregar(9102), dec("3"));
    struct Caso {
        const char *que;
        int tipo;
        const char *solo;
        std::set<int> ordenes;
    };
    // Order 9104, delivered whole, is what separates the two flags for entries: "N" lists it with
    // a shortage of 0 and "S" leaves it out. No order was served whole by a transfer, so both
    // transfer cases expect the same set.
    const Caso casos[] = {
        {"entries: the one filled by an entry, the untouched, the whole one", 11, "N", {9101, 9103, 9104}},
        {"entries with a shortage only", 11, "S", {9101, 9103}},
        {"transfers", 13, "N", {9102, 9103}},
        {"transfers with a shortage only", 13, "S", {9102, 9103}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const std::map<int, db::Row> filas = por_orden(faltantes(c.tipo, c.solo));
        std::set<int> vistas;
        for (const auto &[o, r] : filas) {
            vistas.insert(o);
            // For 9101 this is 10 - 4 = 6, and for 9104 it is 2 - 2 = 0.
            EXPECT_EQ(cifra(r, "FALTANTE"), cifra(r, "CANTIDAD") - entregar(o));
            EXPECT_EQ(texto(r, "ARTICULO"), arti);
            EXPECT_EQ(texto(r, "CODBODORI"), QStringLiteral("01"));
            EXPECT_EQ(texto(r, "CODBODDES"), QStringLiteral("02"));
            EXPECT_EQ(texto(r, "PREFIJO"), QStringLiteral("ZQ"));
            EXPECT_EQ(cifra(r, "PRECIO"), dec("1500"));
            EXPECT_EQ(r.value(QStringLiteral("VENCE")).toDate(), QDate(2026, 12, 20));
        }
        EXPECT_EQ(vistas, c.ordenes);
    }
    // What each kind delivered, apart.
    EXPECT_EQ(cifra(por_orden(faltantes(11))[9101], "ENTREGADO"), dec("4"));
    EXPECT_EQ(cifra(por_orden(faltantes(13))[9102], "ENTREGADO"), dec("3"));
    EXPECT_EQ(cifra(por_orden(faltantes(11))[9101], "FALTANTE"), dec("6"));
    // The entry annulled: the order lacks everything again, and counts for either
    // kind.
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 9201"));
    // With its only entry annulled, 9101 is untouched again. It now shows up under transfers,
    // where it was absent before, lacking the full 10.
    EXPECT_EQ(cifra(por_orden(faltantes(13))[9101], "FALTANTE"), dec("10"));
}

TEST_F(FaltantesTest, PrefixDateAndBranchBounds)
{
    // ZR sorts after ZQ, so a range that starts there passes over all the orders written in SetUp.
    EXPECT_TRUE(faltantes(11, "N", QStringLiteral("ZR"), QVariant()).isEmpty()) << "from ZR on";
    // Without prefix bounds the orders of other prefixes may come in too, so only a minimum is
    // known: the three of ZQ that count for entries.
    EXPECT_EQ(faltantes(11, "N", QVariant(), QVariant()).size() >= 3, true) << "open at both ends";
    // The ZQ orders are dated 1 December, so a range that starts a day later must leave them all
    // out.
    EXPECT_TRUE(
        lea(kFaltantes, {QDate(2026, 12, 2), kHasta, QStringLiteral("ZQ"), QStringLiteral("ZQ"), 11, QStringLiteral("N"), 0}).isEmpty());
    // The three are 9101, 9103 and 9104; naming the branch that owns the prefix must not change
    // the result.
    EXPECT_EQ(faltantes(11, "N", QStringLiteral("ZQ"), QStringLiteral("ZQ"), 1).size(), 3) << "branch 1's prefix";
    EXPECT_TRUE(faltantes(11, "N", QStringLiteral("ZQ"), QStringLiteral("ZQ"), 2).isEmpty()) << "not branch 2's";
}

// === the screens
// =================================================================================

class EnsamblesPantallasTest : public rango_fixture::RangoReporteTest {
protected:
    // F2 with the print options cancelled, `visto` looking at the screen while
    // they show (the screen closes after the run).
    ConsultaReporte corra_viendo(TRangoReporte *r, QString *reporte, const std::function<void()> &visto)
    {
        // Filled only if the print options appear. When a run stops earlier it goes back as
        // constructed, which is why the callers assert the number of parameters before reading
        // them by index.
        ConsultaReporte c;
        // Has to be set up before the key is sent: the options are modal, so the key press does
        // not return until they are closed, and only this callback can act in the meantime.
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            // The query, the report name and whatever visto reads are taken while the screen still
            // exists. Esc comes last because it ends the options and with them the run.
            c = r->consulta_ejecutada();
            *reporte = r->reporte_elegido();
            visto();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return c;
    }

    // Types through the keyboard, so the box's length limit and its editing signals act as they do
    // for a user. Selecting everything first makes the typed text replace the old one instead of
    // adding to it.
    static void escriba(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
};

TEST_F(EnsamblesPantallasTest, AssembliesAskTheirProcedureWithTheChoicesMade)
{
    auto *r = abra<Tfrngensambles>("Tfrngensambles");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Ensambles"));
    // The default range is a whole month, from its first day to its last.
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    EXPECT_FALSE(r->CkDetalle->isChecked());
    EXPECT_FALSE(r->Ord->isVisible()) << "no order choice";
    EXPECT_FALSE(r->Subt->isVisible());
    EXPECT_FALSE(r->ArtIni->isVisible());
    EXPECT_EQ(r->Oper->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(r->Maq->itemText(0), QStringLiteral("Todas"));
    EXPECT_EQ(r->Pref->maxLength(), 4);
    // Every warehouse, by name.
    EXPECT_EQ(r->bodini->count() - 1, fdm->Velquor.selectOne(QStringLiteral("select count(*) from BODEGA")).value(0).toInt());

    {
        // The demo's assemblies are of the last weeks: the year holds them.
        r->EFecIni->setDate(QDate(2026, 1, 1));
        QString reporte, titulo;
        // The title box was left empty, so what is read during the run is the title the screen
        // composed itself.
        const ConsultaReporte c = corra_viendo(r, &reporte, [&] { titulo = r->ETit->text(); });
        ASSERT_EQ(c.parametros.size(), 10) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(c.sql, kEnsambles);
        // Positions follow the query: 0 and 1 are dates, 2 and 3 prefixes, 4 operator, 5 machine,
        // 6 and 7 warehouses, 8 the detail flag and 9 the branch.
        EXPECT_TRUE(c.parametros[2].isNull() && c.parametros[3].isNull()) << "both prefixes empty: the whole range";
        EXPECT_EQ(c.parametros[4].toInt(), 0);
        EXPECT_EQ(c.parametros[5].toInt(), 0);
        EXPECT_TRUE(c.parametros[6].isNull() && c.parametros[7].isNull());
        EXPECT_EQ(c.parametros[8].toString(), QStringLiteral("N"));
        EXPECT_EQ(reporte, QStringLiteral("EnsamblesTot"));
        EXPECT_EQ(titulo, QStringLiteral("Ensambles: Fechas:2026/01/01...2026/12/31 Oper:Todos Máq:Todas"));
    }
    // The first run closed its screen, so the second set of choices needs a new one.
    r = abra<Tfrngensambles>("Tfrngensambles");
    ASSERT_NE(r, nullptr);
    r->EFecIni->setDate(QDate(2026, 1, 1));
    // Five characters typed into a box that takes four: the x is dropped and the parameter must be
    // '0000'.
    escriba(r->Pref, QStringLiteral("0000x"));
    escriba(r->Prefhasta, QStringLiteral("0000"));
    r->CkDetalle->setFocus();
    QTest::keyClick(r->CkDetalle, Qt::Key_Space);
    ASSERT_TRUE(r->CkDetalle->isChecked());
    // The operator and machine chosen by their entries: their ids travel,
    // whatever their names.
    ASSERT_GT(r->Oper->count(), 2);
    // Operator and machine are taken from a real assembly of warehouse 01. Chosen at random,
    // together they might match no document, and a run without rows would not give a query to
    // examine.
    const db::Row hecho = fdm->Velquor.selectOne(QStringLiteral("select first 1 ENSA_OPER, ENSA_MAQUINA from ENSAMBLES "
                                                                "where ENSA_ID > 0 and "
                                                                "NUMOK = 'S' and ENSA_ANULADO = 'N' and BODE_COD = '01' "
                                                                "order by ENSA_ID"));
    ASSERT_FALSE(hecho.value(0).isNull());
    elija(r->Oper, hecho.value(0).toInt());
    elija(r->Maq, hecho.value(1).toInt());
    elija(r->bodini, QStringLiteral("01"));
    EXPECT_EQ(r->Bodfin->currentData().toString(), QStringLiteral("01")) << "the from warehouse fills the to";
    QString reporte;
    // The title is not needed here, so the plain helper is enough.
    const ConsultaReporte c = corra(r, &reporte);
    ASSERT_EQ(c.parametros.size(), 10);
    EXPECT_EQ(c.parametros[2].toString(), QStringLiteral("0000")) << "at most four characters";
    EXPECT_EQ(c.parametros[3].toString(), QStringLiteral("0000"));
    EXPECT_EQ(c.parametros[4].toInt(), hecho.value(0).toInt());
    EXPECT_EQ(c.parametros[5].toInt(), hecho.value(1).toInt());
    EXPECT_EQ(c.parametros[6].toString(), QStringLiteral("01"));
    EXPECT_EQ(c.parametros[7].toString(), QStringLiteral("01"));
    EXPECT_EQ(c.parametros[8].toString(), QStringLiteral("S"));
    EXPECT_EQ(c.parametros[9].toInt(), fdm->agencia_usuario);
    EXPECT_EQ(reporte, QStringLiteral("EnsamblesDet"));
}

TEST_F(EnsamblesPantallasTest, ProductionDetailBoxesAndTheReportChosen)
{
    // The box is a pointer to member because the table exists before any screen does; each case
    // applies it to the screen it opens. A null pointer means no box is ticked.
    struct Caso {
        const char *que;
        QCheckBox *Tfrngproduccion::*caja;
        const char *detalle, *reporte;
    };
    const Caso casos[] = {
        {"no detail", nullptr, "N", "Produccion"},
        {"entries: 'E' but the report Produccion", &Tfrngproduccion::CkEnt, "E", "Produccion"},
        {"exits and returns", &Tfrngproduccion::CkSal, "S", "ProduccionSal"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        auto *r = abra<Tfrngproduccion>("Tfrngproduccion");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Ordenes y saldos en producción"));
        if (caso.caja) {
            // Works out both boxes from the one in the case, so the same lines check that ticking
            // either one disables the other.
            QCheckBox *tildada = r->*caso.caja, *otra = tildada == r->CkEnt ? r->CkSal : r->CkEnt;
            tildada->setFocus();
            QTest::keyClick(tildada, Qt::Key_Space);
            EXPECT_TRUE(tildada->isChecked());
            EXPECT_FALSE(otra->isEnabled()) << "at most one detail";
        }
        r->EFecIni->setDate(QDate(2026, 1, 1));
        // One of the demo's orders for a customer of a whole NIT.
        const QString nit = QStringLiteral("890900123");
        // Gives the customer at least one live order, so that the run finds rows and gets as far
        // as the print options. Repeating it for each case sets the same order to the same value.
        fdm->Velquor.execute(QStringLiteral("update PRODUCCION_ORDEN set PROR_NIT = ? where PROR_ID = (select "
                                            "min(PROR_ID) from "
                                            "PRODUCCION_ORDEN where PROR_ID > 0 and PROR_ANULADO = 'N')"),
                             {nit});
        escriba(r->Edit1, nit);
        QString reporte, titulo;
        const ConsultaReporte c = corra_viendo(r, &reporte, [&] { titulo = r->ETit->text(); });
        ASSERT_EQ(c.parametros.size(), 8) << dialogs.texts().join(" | ").toStdString();
        // In this query the customer is at position 4, the machine at 5 and the detail flag at 6.
        // The flag and the report name are checked apart because "N" and "E" share one report.
        EXPECT_EQ(c.sql, kProduccion);
        EXPECT_EQ(c.parametros[4].toString(), nit) << "the whole NIT";
        EXPECT_EQ(c.parametros[5].toInt(), 0);
        EXPECT_EQ(c.parametros[6].toString(), QString::fromLatin1(caso.detalle));
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        EXPECT_EQ(titulo, QStringLiteral("Ensambles: Fechas:2026/01/01...2026/12/31 Máq:Todas"));
    }
    // Unticking gives the other box back.
    auto *r = abra<Tfrngproduccion>("Tfrngproduccion");
    ASSERT_NE(r, nullptr);
    r->CkSal->setFocus();
    QTest::keyClick(r->CkSal, Qt::Key_Space);
    EXPECT_FALSE(r->CkEnt->isEnabled());
    QTest::keyClick(r->CkSal, Qt::Key_Space);
    EXPECT_TRUE(r->CkEnt->isEnabled());
    // No run took place on this screen, so nothing else closes it.
    r->close();
}

TEST_F(EnsamblesPantallasTest, EnteringTheTitleComposesItOnlyWhenEmpty)
{
    auto *r = abra<Tfrngproduccion>("Tfrngproduccion");
    ASSERT_NE(r, nullptr);
    // Focus is moved away from the title first. Setting the focus on a box that already has it
    // raises no event, and the title would then not be composed.
    r->Edit1->setFocus();
    QTest::keyClick(r->Edit1, Qt::Key_Tab);
    QApplication::processEvents();
    r->ETit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(r->ETit->text(), QStringLiteral("Ensambles: Fechas:2026/12/01...2026/12/31 Máq:Todas"));
    escriba(r->ETit, QStringLiteral("Mi titulo"));
    // Leaves the title and comes back with text in it; a second composition would overwrite what
    // the user typed.
    r->Edit1->setFocus();
    r->ETit->setFocus();
    EXPECT_EQ(r->ETit->text(), QStringLiteral("Mi titulo"));
    r->close();
}

TEST_F(EnsamblesPantallasTest, OrderShortagesArgumentsTitleAndPrefixShownAfterTheRun)
{
    auto *r = abra<Tfrngfaltantesinv>("Tfrngfaltantesinv");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Faltantes ordenes de inventario"));
    // The object name differs from the member name, so a search by name has to use "PrefF".
    EXPECT_EQ(r->Prefhasta->objectName(), QStringLiteral("PrefF"));
    EXPECT_TRUE(r->Entradas->isChecked());
    EXPECT_EQ(r->findChild<QPushButton *>(QStringLiteral("SpeedButton1"))->text(), QStringLiteral("F2:Imprimir"));
    EXPECT_EQ(r->findChild<QPushButton *>(QStringLiteral("SpeedButton3"))->text(), QStringLiteral("F4:Exportar"));
    // A typed title: a date change empties it, the document of origin does not.
    escriba(r->ETit, QStringLiteral("Propio"));
    r->Traslados->setFocus();
    QTest::keyClick(r->Traslados, Qt::Key_Space);
    EXPECT_TRUE(r->Traslados->isChecked());
    EXPECT_EQ(r->ETit->text(), QStringLiteral("Propio"));
    // This also prepares the run below: with the typed title gone, the screen composes its own,
    // which is compared at the end.
    r->EFecIni->setDate(QDate(2026, 1, 1));
    EXPECT_TRUE(r->ETit->text().isEmpty());
    escriba(r->Pref, QStringLiteral("0000"));
    r->Ckceros->setChecked(true);
    QString reporte, titulo, hasta;
    // The to prefix is read during the run because its box changes then: it shows "zzzz" although
    // the parameter sent was null. The fill-in is for display and for the title, not for the
    // query.
    const ConsultaReporte c = corra_viendo(r, &reporte, [&] {
        titulo = r->ETit->text();
        hasta = r->Prefhasta->text();
    });
    ASSERT_EQ(c.parametros.size(), 7) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(c.sql, kFaltantes);
    EXPECT_EQ(c.parametros[0].toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(c.parametros[2].toString(), QStringLiteral("0000"));
    EXPECT_TRUE(c.parametros[3].isNull()) << "the empty to prefix is open";
    // The option chosen travels as a document type, the same 13 and 11 the procedure tests pass.
    EXPECT_EQ(c.parametros[4].toInt(), 13) << "Traslados";
    EXPECT_EQ(c.parametros[5].toString(), QStringLiteral("S"));
    EXPECT_EQ(reporte, QStringLiteral("faltantes"));
    EXPECT_EQ(hasta, QStringLiteral("zzzz"));
    EXPECT_EQ(titulo, QStringLiteral("Traslados  Fechas:2026/01/01...2026/12/31 Pref:0000...zzzz"));

    // "Entradas" passes 11; a typed "to" prefix travels as typed.
    r = abra<Tfrngfaltantesinv>("Tfrngfaltantesinv");
    ASSERT_NE(r, nullptr);
    r->EFecIni->setDate(QDate(2026, 1, 1));
    escriba(r->Prefhasta, QStringLiteral("0000"));
    // Nothing was ticked on this new screen, so kind 11 and flag "N" are its defaults.
    const ConsultaReporte e = corra(r);
    ASSERT_EQ(e.parametros.size(), 7);
    EXPECT_EQ(e.parametros[3].toString(), QStringLiteral("0000"));
    EXPECT_EQ(e.parametros[4].toInt(), 11);
    EXPECT_EQ(e.parametros[5].toString(), QStringLiteral("N"));
}

// F4 exports on the order-shortage screen; the assembly and production screens
// answer only F2 and Esc.
TEST_F(EnsamblesPantallasTest, F4ExportsTheShortagesAndIsNotAKeyOfTheOthers)
{
    for (const char *clase : {"Tfrngensambles", "Tfrngproduccion"}) {
        SCOPED_TRACE(clase);
        // A screen that closes may also be destroyed. The QPointer turns null in that case, so the
        // checks after the keys can ask about the screen without touching a deleted object.
        QPointer<TRangoReporte> r = abra<TRangoReporte>(clase);
        ASSERT_TRUE(r);
        // A range from 2000 takes in the demo's documents, so a run started by F4 would have found
        // data and left a visible trace.
        r->EFecIni->setDate(QDate(2000, 1, 1));
        QTest::keyClick(r->ETit, Qt::Key_F4);
        QApplication::processEvents();
        ASSERT_TRUE(r) << "F4 ran nothing";
        EXPECT_TRUE(r->isVisible());
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        // This is the result a screen holds while nothing has been run on it.
        EXPECT_EQ(r->resultado(), ResultadoReporte::Fallido) << "no run";
        // Esc leaves.
        QTest::keyClick(r->ETit, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
    // The folder and the exported file in it are removed when the test ends.
    QTemporaryDir dir;
    QPointer<Tfrngfaltantesinv> r = abra<Tfrngfaltantesinv>("Tfrngfaltantesinv");
    ASSERT_TRUE(r);
    r->EFecIni->setDate(QDate(2000, 1, 1));
    // The answer to the file dialog must be ready before F4 opens it. The name is given without an
    // extension, and the file looked for afterwards is "faltan.csv", so the export has to add it.
    dialogs.expectFile(dir.filePath(QStringLiteral("faltan")), 1);
    QTest::keyClick(r->ETit, Qt::Key_F4);
    QApplication::processEvents();
    const QString archivo = dir.filePath(QStringLiteral("faltan.csv"));
    ASSERT_TRUE(QFile::exists(archivo)) << dialogs.texts().join(" | ").toStdString();
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first line is the header, and its column order is part of what is checked. Only its
    // beginning is compared because readLine keeps the line ending.
    EXPECT_TRUE(QString::fromUtf8(f.readLine())
                    .startsWith(QStringLiteral("PREFIJO,NUMERO,FECHA,NIT,CONCEPTO,NOMCLIENTE,VENCE,"
                                               "ARTICULO,DESCRIPCION,CANTIDAD,UNIDAD,PRECIO,"
                                               "FALTANTE,OBS,CODBODORI,NOMBODORI,CODBODDES,NOMBODDES")));
    // A second line means that at least one order was written below the header.
    EXPECT_FALSE(f.readLine().isEmpty()) << "the demo's open orders";
    EXPECT_TRUE(r.isNull() || !r->isVisible());
}

TEST_F(EnsamblesPantallasTest, NoRowsSayTheScreensMessageAndClose)
{
    struct Caso {
        const char *clase, *mensaje;
    };
    const Caso casos[] = {{"Tfrngensambles", "No hay datos para el reporte."},
                          {"Tfrngproduccion", "No hay datos para el reporte."},
                          {"Tfrngfaltantesinv", "No hay datos que cumplan con los rangos indicados."}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        QPointer<TRangoReporte> r = abra<TRangoReporte>(c.clase);
        ASSERT_TRUE(r);
        // January 2001 lies before the demo's documents, so all three reports come out empty.
        r->EFecIni->setDate(QDate(2001, 1, 1));
        r->EFecFin->setDate(QDate(2001, 1, 31));
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        // Comparing the whole list also checks that the message is said only once.
        EXPECT_EQ(informationTexts(), QStringList{QString::fromLatin1(c.mensaje)});
        EXPECT_TRUE(r.isNull() || !r->isVisible());
        // The recorded messages outlast the screen; left in place, they would be counted in the
        // next case.
        dialogs.clear();
    }
}

// Each report's layout reaches the preview with the demo's documents.
TEST_F(EnsamblesPantallasTest, EveryReportReachesThePreview)
{
    // The choice is made through the base type, and the function casts to the real screen. The
    // cast is not checked at run time, so the class name and the function of a case must belong
    // together.
    struct Caso {
        const char *clase;
        std::function<void(TRangoReporte *)> elija;
    };
    const Caso casos[] = {
        {"Tfrngensambles", [](TRangoReporte *) {}},
        {"Tfrngensambles", [](TRangoReporte *r) { static_cast<Tfrngensambles *>(r)->CkDetalle->setChecked(true); }},
        {"Tfrngproduccion", [](TRangoReporte *) {}},
        {"Tfrngproduccion", [](TRangoReporte *r) { static_cast<Tfrngproduccion *>(r)->CkEnt->setChecked(true); }},
        {"Tfrngproduccion", [](TRangoReporte *r) { static_cast<Tfrngproduccion *>(r)->CkSal->setChecked(true); }},
        {"Tfrngfaltantesinv", [](TRangoReporte *) {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        QPointer<TRangoReporte> r = abra<TRangoReporte>(c.clase);
        ASSERT_TRUE(r);
        r->EFecIni->setDate(QDate(2026, 1, 1));
        c.elija(r);
        // Stays 0 if the preview never opens, and the check for at least one page then fails.
        int paginas = 0;
        // Both callbacks are set before F2, since the whole run happens inside that one key press:
        // the options are accepted with preview chosen, then the preview opens.
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
            // The pages are counted before the X key, which has to end the preview for the F2 key
            // press to return.
            paginas = v->paginas();
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_GE(paginas, 1) << informationTexts().join(" | ").toStdString();
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
        dialogs.clear();
    }
}

// "F11: Informe" of the inventory order search opens the shortage report at its
// own defaults.
TEST_F(EnsamblesPantallasTest, TheOrderSearchOpensTheShortageReportWithF11)
{
    // The cast gives null if the main window opened some other screen, and the assertion after it
    // stops the test there.
    auto *b = qobject_cast<Tfbuscordeninv *>(w->abra_pantalla(QStringLiteral("Tfbuscordeninv")));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(w->findChildren<Tfrngfaltantesinv *>().isEmpty());
    // The key goes to the widget with the focus, as from a real keyboard, and to the search screen
    // when nothing has it. The cast is there because both branches of the conditional need one
    // type.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(b), Qt::Key_F11);
    QApplication::processEvents();
    const QList<Tfrngfaltantesinv *> abiertas = w->findChildren<Tfrngfaltantesinv *>();
    ASSERT_EQ(abiertas.size(), 1);
    Tfrngfaltantesinv *r = abiertas.first();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    EXPECT_TRUE(r->Pref->text().isEmpty());
    EXPECT_TRUE(r->Entradas->isChecked());
    // Its button does the same.
    QTest::mouseClick(b->BtInforme, Qt::LeftButton);
    QApplication::processEvents();
    // Two, because the report opened with F11 was not closed: the button opens another one beside
    // it.
    EXPECT_EQ(w->findChildren<Tfrngfaltantesinv *>().size(), 2);
}

// A user of a branch sees no branch choice and reports on that branch.
class EnsamblesSucursalTest : public EnsamblesPantallasTest {
protected:
    // Calls ProgramaTest directly, passing over the SetUp of the classes in between, and then logs
    // in as BODEGUERO, whose user has a branch.
    void SetUp() override
    {
        ProgramaTest::SetUp();
        w = login_en_pantalla(QStringLiteral("BODEGUERO"));
        ASSERT_NE(w, nullptr);
        // A branch of 0 would make the tests below meaningless, since 0 is also what a query
        // without a branch limit carries.
        ASSERT_NE(fdm->agencia_usuario, 0);
    }
    // Counts the warehouses that belong neither to the user's branch nor to all of them; one with
    // a null or 0 branch is shared and does not count.
    int cuantas_de_otra_sucursal()
    {
        return fdm->Velquor
            .selectOne(QStringLiteral("select count(*) from BODEGA where coalesce(SUCU_ID, 0) not in (0, ?)"), {fdm->agencia_usuario})
            .value(0)
            .toInt();
    }
};

TEST_F(EnsamblesSucursalTest, TheBranchOfTheUserGoesToEveryProcedure)
{
    // The branch is the last parameter of each query, so its index follows from the length: 9 of
    // 10, 7 of 8 and 6 of 7.
    struct Caso {
        const char *clase;
        int posicion;
    };
    for (const Caso &c : {Caso{"Tfrngensambles", 9}, Caso{"Tfrngproduccion", 7}, Caso{"Tfrngfaltantesinv", 6}}) {
        SCOPED_TRACE(c.clase);
        auto *r = abra<TRangoReporte>(c.clase);
        ASSERT_NE(r, nullptr);
        r->EFecIni->setDate(QDate(2026, 1, 1));
        EXPECT_FALSE(r->CboAgencia->isVisible());
        // The hidden choice must not leave its label behind. The check fails only for a label that
        // is visible and has that text.
        for (QLabel *l : r->findChildren<QLabel *>())
            EXPECT_FALSE(l->isVisible() && l->text() == QLatin1String("Agencia:"));
        const ConsultaReporte q = corra(r);
        ASSERT_GT(q.parametros.size(), c.posicion) << q.sql.toStdString();
        EXPECT_EQ(q.parametros[c.posicion].toInt(), fdm->agencia_usuario);
    }
}

// The assemblies' warehouse list is every warehouse by name, those of other branches too.
TEST_F(EnsamblesSucursalTest, TheAssemblyWarehousesAreEveryOneByName)
{
    auto *r = abra<Tfrngensambles>("Tfrngensambles");
    ASSERT_NE(r, nullptr);
    QStringList esperadas;
    // The order of the select matters, since lists are compared position by position: the same
    // warehouses in another order would fail.
    for (const db::Row &b : fdm->Velquor.select(QStringLiteral("select BODE_COD from BODEGA order by BODE_NOM")))
        esperadas << b.text(0).trimmed();
    // Without a warehouse of another branch, a list cut down to the user's branch would look the
    // same as the full one.
    ASSERT_GT(cuantas_de_otra_sucursal(), 0) << "the demo has warehouses of another branch";
    QStringList listadas;
    // Starts at 1 to pass over the first entry, which is no warehouse.
    for (int i = 1; i < r->bodini->count(); ++i)
        listadas << r->bodini->itemData(i).toString();
    EXPECT_EQ(listadas, esperadas);
    r->close();
}

}   // namespace
