// The prices of an item (Tfpreciosart) and their consultation (Tfconsprecios), driven with keys on the
// demo company's lists: 1 "PRECIO PUBLICO" (VAT included, default), 2 "MAYORISTAS" (VAT apart, margin
// 18, utility 15), 3 "SABADO ITAGUI" (branch 2). The database's price procedures are checked directly.

#include "satelites.h"

#include "items/consprecios.h"
#include "items/editararti.h"
#include "items/preciosart.h"
#include "platform/db/numberformat.h"
#include "shell/pantallas.h"
#include "support/titulos_rejilla.h"
#include "support/transaccion.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>

#include <QLineEdit>
#include <QPushButton>

namespace precios_articulo_test {

// Drives the price screens of the item ZP1 as a user would, by typing into cells and pressing
// function keys, and then compares what the database holds with what was typed. The tests seed
// their rows with SQL, set the configuration and the user's state, and open a screen, because
// those settings have to stand before it opens. Screen contents are read from its datasets or
// grids, saved results by fresh queries, so a value merely typed is told apart from one written.
// The open screen is kept in the inherited pantalla, which is reset before a test opens the next
// one.
class PreciosArticuloTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside the base SetUp returns from that function alone, so the
        // check that follows keeps this one from seeding data over a half-prepared fixture.
        SatelitesTest::SetUp();
        if (HasFatalFailure())
            return;
        // These are the starting values for the tests below; a test about another setting
        // overrides that one key before it opens the screen.
        setConfigs({{"FACTURACION", "ARTICULOS", "CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL", "SI"},
                    {"FACTURACION", "ARTICULOS", "SUGERIR PRECIOS CON PORCENTAJE DE MARGEN O UTILIDAD", "MARGEN"},
                    {"FACTURACION", "ARTICULOS", "VER COSTOS EN CONSULTA DE PRECIOS", "SI"}});
        // An item without VAT, a minimum price of 1000 and no cost: its prices are measured against 1000.
        articulo(QStringLiteral("ZP1"), QStringLiteral("GALLETA ZETA"));
        // The discount of 7 is a marker: tests that save or fail to save the minimum price read it
        // back to see whether that column moved.
        exec(QStringLiteral("update ARTICULO set ARTI_PRECIO = 1000, ARTI_DTOMAX = 7 where ARTI_COD = 'ZP1'"));
    }

    // Writes a price row straight into the table, past the screen, as a non-automatic row with
    // minimum quantity 0. The price comes as text so that it becomes an exact decimal.
    void precio(const QString &articulo, int lista, const char *fijo, int redondeo = 0, const char *margen = nullptr,
                const char *util = nullptr)
    {
        // A null margen or util pointer is stored as NULL, not as 0. The review test relies on it
        // to give one list just a utility and the other just a margin.
        exec(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_REDON, PRAR_MARGEN, PRAR_UTIL, "
                            "PRAR_AUTO, PRAR_CANTMIN) values (?, ?, ?, ?, ?, ?, 'N', 0)"),
             {lista, articulo, QVariant::fromValue(dec(fijo)), redondeo,
              margen ? QVariant::fromValue(dec(margen)) : QVariant(), util ? QVariant::fromValue(dec(util)) : QVariant()});
    }
    // Gives the first value of a query as a decimal, so that amounts are compared as numbers and
    // not by how a driver or a format would write them.
    db::Decimal columna(const QString &sql, const QVariantList &params = {})
    {
        return db::toDecimalOrZero(value(sql, params));
    }
    // Reads the stored price and not the screen's dataset, so before F2 it still gives the old
    // one.
    db::Decimal fijo(const QString &articulo, int lista)
    {
        return columna(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where ARTI_COD = ? and LIPR_COD = ?"),
                       {articulo, lista});
    }
    // Every price row of the item as text, to see that nothing else moved.
    QString filas(const QString &articulo)
    {
        QStringList t;
        // The fixed order makes two snapshots comparable as plain text, and "select *" brings in
        // columns that no test names, so a stray write to one of them shows as well.
        for (const db::Row &r : admin.select(QStringLiteral("select * from PRECIOS_ARTICULO where ARTI_COD = ? order by LIPR_COD"),
                                             {articulo})) {
            QStringList c;
            for (int i = 0; i < r.count(); ++i)
                c << db::variantToText(r.value(i));
            t << c.join(u';');
        }
        return t.join(u'|');
    }
    // Reads the raw field of a zero-based row, not the formatted cell: a total appears here as
    // "1250" and in the grid as "1,250.00".
    static QString consultado(Tfconsprecios *w, int fila, const char *campo)
    {
        return db::variantToText(w->QPrecios->rowValues(fila).value(w->QPrecios->fieldIndex(QString::fromLatin1(campo))));
    }
    // Finds the row by its list code, so that tests need not assume the order in which the screen
    // loads its rows. It gives -1 when the list has no row, which must not be used as an index.
    static int fila_de_lista(Tfpreciosart *w, int lista)
    {
        for (int i = 0; i < w->CPrecios->recordCount(); ++i)
            if (w->CPrecios->rowValues(i).value(w->CPrecios->fieldIndex(QStringLiteral("LIPR_COD"))).toInt() == lista)
                return i;
        return -1;
    }
};

// --- the database's procedures ------------------------------------------------------------------

TEST_F(PreciosArticuloTest, TheDatabaseRoundsPricesAsTheItemDataModuleDoes)
{
    // The digit counts places to the left of the decimal point when positive and decimals when
    // negative: 2 is hundreds, -2 is cents. The pairs 1234.5 and 1235.5, 1250 and 1350, 25 and 35
    // are ties whose preceding digit is even in one and odd in the other, so half-up and
    // half-to-even rounding could not pass for each other. For code 5, 1225 and 1275 are the ties
    // and 1224.99 lies just under one.
    const struct {
        const char *precio;
        int digito;
    } casos[] = {{"1234.5", 0},  {"1235.5", 0}, {"1249", 2},   {"1250", 2},   {"1350", 2},    {"-1250", 2}, {"12.345", -2},
                 {"12.355", -2}, {"1275", 5},   {"1225", 5},   {"1224.99", 5}, {"1", 5},      {"0", 3},     {"987654.3217", -4},
                 {"24", 1},      {"25", 1},     {"35", 1},     {"-35", 1}};
    for (const auto &c : casos) {
        const db::Decimal x = dec(c.precio);
        // Code 5 is not a power of ten but the rounding to multiples of 50, which has its own
        // function in the item module, so it has to be picked out here.
        const db::Decimal esperado = c.digito == 5 ? TfdmArt::redondeo_a_cincuenta(x, db::Decimal()) : TfdmArt::redondeo_digito(x, c.digito);
        // RDB$DATABASE is Firebird's one-row system table, used here just to evaluate the function
        // once. The expected value is the program's own result, so the test asks for agreement
        // between both sides and does not fix a rounding rule by itself.
        EXPECT_EQ(columna(QStringLiteral("select PRECIO_REDONDEADO(?, ?) from RDB$DATABASE"), {QVariant::fromValue(x), c.digito}),
                  esperado)
            << c.precio << " " << c.digito;
    }
}

TEST_F(PreciosArticuloTest, TheSuggestedPriceGivesThePercentageOverTheItemsBase)
{
    // No cost: the base is the minimum price, with the item's VAT where the list includes it.
    exec(QStringLiteral("update ARTICULO set TAIV_COD = 2 where ARTI_COD = 'ZP1'"));   // 19 %
    // "U" adds the percentage to the base, base x (1 + p/100); "M" makes it a share of the price,
    // base / (1 - p/100). With 18 % that is 1000 / 0.82 = 1219.512, which the different rounding
    // codes then turn into 1220, 1219.51 or 1200. The same formula divides by zero at a margin of
    // 100, which is why that case must throw.
    const struct {
        int lista;
        const char *porcentaje, *tipo;
        int redondeo;
        const char *precio;
    } casos[] = {
        {2, "20", "U", 0, "1200"},      // VAT apart: 1000 x 1.2
        {2, "20", "M", 0, "1250"},      // 1000 / 0.8
        {2, "18", "M", 0, "1220"},      // 1219.51 to units
        {2, "18", "M", -2, "1219.51"},
        {2, "18", "M", 5, "1200"},      // to a multiple of 50
        {1, "20", "U", 0, "1428"},      // VAT included: 1190 x 1.2
        {1, "0", "U", 2, "1200"},       // the base itself, to hundreds
    };
    for (const auto &c : casos)
        EXPECT_EQ(columna(QStringLiteral("select PRECIO from SUGIERE_PRECIO('ZP1', ?, ?, ?, ?, ?)"),
                          {c.lista, QDate(2026, 12, 12), QVariant::fromValue(dec(c.porcentaje)), QString::fromLatin1(c.tipo),
                           c.redondeo}),
                  dec(c.precio))
            << c.lista << " " << c.porcentaje << c.tipo;
    // A cost stands before the minimum price.
    movimiento(QStringLiteral("ZP1"), QStringLiteral("01"), "10", {}, QDate(2026, 6, 1), "500");
    // 500 x 1.2 = 600; the minimum price would still have given 1200. The date asked for lies
    // after the movement that brings in the cost, and list 2 keeps VAT apart, so the 19 % is not
    // added.
    EXPECT_EQ(columna(QStringLiteral("select PRECIO from SUGIERE_PRECIO('ZP1', 2, ?, 20, 'U', 0)"), {QDate(2026, 12, 12)}),
              dec("600"));
    // A margin of 100 or more has no price.
    EXPECT_THROW(value(QStringLiteral("select PRECIO from SUGIERE_PRECIO('ZP1', 2, ?, 100, 'M', 0)"), {QDate(2026, 12, 12)}),
                 std::exception);
}

// --- Tfpreciosart ----------------------------------------------------------------------------------

// The price grid shows its columns in their order ("Nombre" third, "Redon." after "Auto"), whatever order
// the table keeps them in.
TEST_F(PreciosArticuloTest, ThePriceGridShowsItsColumnsInTheirOrder)
{
    precio(QStringLiteral("ZP1"), 2, "1250");
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    EXPECT_EQ(titulos_rejilla(w->DgPrecios),
              (QStringList{QStringLiteral("Lista"), QStringLiteral("Precio"), QStringLiteral("Nombre"), QStringLiteral("%Rentab"),
                           QStringLiteral("%Util"), QStringLiteral("Auto"), QStringLiteral("Redon."), QStringLiteral("%Comi"),
                           QStringLiteral("Monto comi"), QStringLiteral("Consumo"), QStringLiteral("Cant. Min"),
                           QStringLiteral("Dto.1"), QStringLiteral("Dto.2"), QStringLiteral("Com.Cob.")}));
    // "Precio" shows the row's price.
    const int f = fila_de_lista(w, 2);
    // Stops the test when the list has no row, since -1 would make an invalid model index below.
    ASSERT_GE(f, 0);
    // The column is looked up by field and the value taken through the raw role, so this check
    // depends on neither the column order nor the number format.
    EXPECT_EQ(db::toDecimalOrZero(w->DgPrecios->model()
                                      ->index(f, w->CPrecios->columnOfField(QStringLiteral("PRAR_FIJO")))
                                      .data(db::ClientDataSet::RawValueRole)),
              dec("1250"));
}

// Types the same price under both settings and follows the computed percentage from the dataset to
// the table.
TEST_F(PreciosArticuloTest, APriceTypedGivesItsMarginOrUtilityOverTheMinimumPrice)
{
    // Over the base of 1000, a price of 1200 has a margin of 200 / 1200 = 16.67 % and a utility of
    // 200 / 1000 = 20 %.
    const struct {
        const char *sugerir, *campo, *esperado;
    } casos[] = {{"MARGEN", "PRAR_MARGEN", "16.67"}, {"UTILIDAD", "PRAR_UTIL", "20"}};
    for (const auto &c : casos) {
        exec(QStringLiteral("delete from PRECIOS_ARTICULO where ARTI_COD = 'ZP1'"));
        // Both percentages start at 5, a value neither formula gives for 1200, so the expected
        // figure can come just from the typing.
        precio(QStringLiteral("ZP1"), 2, "900", 0, "5", "5");
        setConfig("FACTURACION", "ARTICULOS", "SUGERIR PRECIOS CON PORCENTAJE DE MARGEN O UTILIDAD", QString::fromLatin1(c.sugerir));
        Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Precios artículo"));
        EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("GALLETA ZETA"));
        EXPECT_EQ(w->EdPrecioMinimo->text(), QStringLiteral("1,000.00"));
        celda(w->DgPrecios, 0, "PRAR_FIJO", QStringLiteral("1200"));
        // Checked before F2: the percentage is computed when the cell is left, not when the row is
        // saved.
        EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QString::fromLatin1(c.campo))), dec(c.esperado)) << c.sugerir;
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("1200"));
        EXPECT_EQ(columna(QStringLiteral("select ") + QString::fromLatin1(c.campo) +
                          QStringLiteral(" from PRECIOS_ARTICULO where ARTI_COD = 'ZP1' and LIPR_COD = 2")),
                  dec(c.esperado));
        // The screen is destroyed before the next pass deletes its row and changes the setting.
        pantalla.reset();
    }
}

// A price typed and left with Tab opens the next cell's editor (the percentage); F2 closes it unchanged
// and that must change nothing: the typed price is the one saved, with its own percentage.
TEST_F(PreciosArticuloTest, APercentageCellOpenedAndLeftUnchangedKeepsTheTypedPrice)
{
    // The utility case uses 1300 so that its percentage is 300 / 1000 = 30, while the margin of
    // 1200 is again 200 / 1200 = 16.67.
    const struct {
        const char *sugerir, *campo, *esperado, *precio;
    } casos[] = {{"MARGEN", "PRAR_MARGEN", "16.67", "1200"}, {"UTILIDAD", "PRAR_UTIL", "30", "1300"}};
    for (const auto &c : casos) {
        exec(QStringLiteral("delete from PRECIOS_ARTICULO where ARTI_COD = 'ZP1'"));
        precio(QStringLiteral("ZP1"), 2, "900", 0, "5", "5");
        setConfig("FACTURACION", "ARTICULOS", "SUGERIR PRECIOS CON PORCENTAJE DE MARGEN O UTILIDAD", QString::fromLatin1(c.sugerir));
        Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
        ui::DataGrid *g = w->DgPrecios;
        // The keys are sent one by one here because the test needs the state after Tab, with the
        // next cell's editor open, at the moment F2 arrives.
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, w->CPrecios->columnOfField(QStringLiteral("PRAR_FIJO"))));
        // Typing a character opens the cell's editor. That "1" may stand in its text, so Ctrl+A
        // selects the content and the full price replaces it.
        QTest::keyClicks(g, QStringLiteral("1"));
        // The editor is created by the grid and reached here as the widget that has the focus; the
        // keys below go to it and not to the grid.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.precio));
        QTest::keyClick(editor, Qt::Key_Tab);
        // Tab has already put the price in the dataset, so a wrong price after F2 would come from
        // closing the percentage editor.
        EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_FIJO"))), dec(c.precio)) << c.sugerir;
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec(c.precio)) << c.sugerir;
        // If the untouched editor counted as a typed percentage, the price would be suggested anew
        // from it. An old margin of 5, for example, would turn 1200 into 1000 / 0.95 = 1053.
        EXPECT_EQ(columna(QStringLiteral("select ") + QString::fromLatin1(c.campo) +
                          QStringLiteral(" from PRECIOS_ARTICULO where ARTI_COD = 'ZP1' and LIPR_COD = 2")),
                  dec(c.esperado))
            << c.sugerir;
        pantalla.reset();
    }
}

// Each case breaks one condition for the calculation and leaves the others in place; in all of
// them the seeded 5 and 5 must survive.
TEST_F(PreciosArticuloTest, APriceTypedLeavesThePercentagesWhenNotAskedAutomaticOrZero)
{
    precio(QStringLiteral("ZP1"), 2, "900", 0, "5", "5");
    // In order: the setting is off, the row is automatic, the minimum price is 0, the typed price
    // is 0. Without a base the utility would divide by zero, and with a price of 0 the margin
    // would.
    const struct {
        const char *calcular, *automatico, *minimo, *precio;
    } casos[] = {{"NO", "N", "1000", "1200"}, {"SI", "S", "1000", "1200"}, {"SI", "N", "0", "1200"}, {"SI", "N", "1000", "0"}};
    for (const auto &c : casos) {
        setConfig("FACTURACION", "ARTICULOS", "CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL",
                  QString::fromLatin1(c.calcular));
        exec(QStringLiteral("update ARTICULO set ARTI_PRECIO = ? where ARTI_COD = 'ZP1'"), {QVariant::fromValue(dec(c.minimo))});
        exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_AUTO = ? where ARTI_COD = 'ZP1'"), {QString::fromLatin1(c.automatico)});
        Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
        if (QLatin1String(c.automatico) == QLatin1String("S")) {
            // An automatic row's price cannot be typed at all.
            EXPECT_TRUE(w->CPrecios->field(w->CPrecios->fieldIndex(QStringLiteral("PRAR_FIJO"))).readOnly);
            // The read-only cell takes no keys, so the value is handed to the screen directly;
            // this reaches the rule for automatic rows itself and not just the lock on the cell.
            w->cambie(QStringLiteral("PRAR_FIJO"), QVariant::fromValue(dec(c.precio)));
        } else {
            celda(w->DgPrecios, 0, "PRAR_FIJO", QString::fromLatin1(c.precio));
        }
        // The setting in force is the margin, where a calculated result for 1200 would be 16.67.
        // The utility is compared too, so that neither of the two fields may move.
        EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_MARGEN"))), dec("5")) << c.calcular << c.automatico;
        EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_UTIL"))), dec("5"));
        pantalla.reset();
    }
}

TEST_F(PreciosArticuloTest, AListChosenOnANewRowTakesItsPercentagesAndSuggestsThePrice)
{
    // With the calculation from price to percentage switched off, the percentages checked below
    // come from the list or from the keyboard.
    setConfig("FACTURACION", "ARTICULOS", "CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL", QStringLiteral("NO"));
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    // No price yet: a new row waits.
    ASSERT_EQ(w->CPrecios->recordCount(), 1);
    // The waiting row counts in recordCount although it has not been posted yet, hence one record
    // for an item without prices.
    EXPECT_EQ(w->CPrecios->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(valor(w->DgPrecios, 0, "PRAR_AUTO"), QStringLiteral("N"));
    // The cell takes the list's name, while the field behind it stores the code, as the next check
    // shows.
    celda(w->DgPrecios, 0, "LIPR_COD", QStringLiteral("MAYORISTAS"));
    EXPECT_EQ(valor(w->DgPrecios, 0, "LIPR_COD"), QStringLiteral("2"));
    // Margin 18 gave 1220, then utility 15 gave 1150: the utility has the last word.
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_FIJO"))), dec("1150"));
    // The margin stays at the list's 18 although the final price of 1150 came from the utility: a
    // suggested price does not rewrite the percentages that produced it.
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_MARGEN"))), dec("18"));
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_UTIL"))), dec("15"));
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_COMI"))), dec("1"));
    // The rounding changed: margin then utility suggested again, to hundreds.
    celda(w->DgPrecios, 0, "PRAR_REDON", QStringLiteral("2"));
    // By utility 15 the price is 1150, which goes to 1200 in hundreds; the margin's 1219.51 also
    // ends at 1200.
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_FIJO"))), dec("1200"));
    // A margin typed suggests from the margin alone.
    celda(w->DgPrecios, 0, "PRAR_MARGEN", QStringLiteral("50"));
    // 1000 / (1 - 0.5) = 2000, already a whole hundred. Had the utility of 15 been applied
    // afterwards as before, the price would have gone back to 1200.
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->value(QStringLiteral("PRAR_FIJO"))), dec("2000"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("2000"));
    // The row that waited on opening became the saved one; no second, empty row is left behind.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where ARTI_COD = 'ZP1'")), 1);
}

TEST_F(PreciosArticuloTest, ARowOfAnotherBranchsListShowsItsNameButANewRowIsNotOfferedThatList)
{
    // List 3 belongs to branch 2; the user works in branch 1.
    precio(QStringLiteral("ZP1"), 1, "1500");
    precio(QStringLiteral("ZP1"), 3, "1400");
    // The user's branch has to be set before the screen opens.
    dm.agencia_usuario = 1;
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    // From here to the end of the test this name hides the fixture's columna() method.
    const int columna = w->CPrecios->columnOfField(QStringLiteral("LIPR_COD"));
    const int fila = fila_de_lista(w, 3);
    ASSERT_GE(fila, 0);
    EXPECT_EQ(w->DgPrecios->displayText(w->DgPrecios->model()->index(fila, columna)), QStringLiteral("SABADO ITAGUI"));
    // Its own cell still offers it (so the row keeps its list); a new row offers only the user's lists.
    auto ofrecidas = [&](int f) {
        QStringList nombres;
        w->DgPrecios->setCurrentIndex(w->DgPrecios->model()->index(f, columna));
        // Opens the list editor on the cell so that the names it offers can be read from the combo
        // box holding the focus. If no combo box opens, the list of names stays empty.
        w->DgPrecios->edit(w->DgPrecios->currentIndex());
        if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget())) {
            for (int i = 0; i < combo->count(); ++i)
                nombres << combo->itemText(i);
            QTest::keyClick(combo, Qt::Key_Escape);   // the editor gives the cell back unchanged
        }
        // An empty result would satisfy the later check that a list is not offered, so a missing
        // editor has to be reported here.
        EXPECT_FALSE(nombres.isEmpty()) << "no list editor opened";
        return nombres;
    };
    EXPECT_TRUE(ofrecidas(fila).contains(QStringLiteral("SABADO ITAGUI")));
    w->DgPrecios->setFocus();
    const int antes = w->CPrecios->recordCount();
    // Down adds a row just from the last one, so the current cell is moved there first.
    w->DgPrecios->setCurrentIndex(w->DgPrecios->model()->index(antes - 1, columna));
    QTest::keyClick(w->DgPrecios, Qt::Key_Down);   // a new row
    ASSERT_EQ(w->CPrecios->recordCount(), antes + 1);
    // After Down the current index is on the added row, so this asks for the lists of a row that
    // has none chosen yet.
    const QStringList nueva = ofrecidas(w->DgPrecios->currentIndex().row());
    EXPECT_TRUE(nueva.contains(QStringLiteral("PRECIO PUBLICO"))) << nueva.join(u',').toStdString();
    EXPECT_FALSE(nueva.contains(QStringLiteral("SABADO ITAGUI"))) << nueva.join(u',').toStdString();
}

// Saves first the minimum price alone and then the maximum discount alone, comparing each time the
// other column and the full text of the price rows.
TEST_F(PreciosArticuloTest, ChangingOnlyTheMinimumPriceWritesOnlyThatColumn)
{
    // The two rows differ in rounding and margin, so recalculating or rewriting them on save would
    // show in the snapshot.
    precio(QStringLiteral("ZP1"), 1, "5000", 2);
    precio(QStringLiteral("ZP1"), 2, "4000", 0, "10");
    const QString antes = filas(QStringLiteral("ZP1"));
    // Cleared so that the check after F2 proves that this save raised the flag.
    art.cambios_sin_replicar = false;
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    digite(w->EdPrecioMinimo, QStringLiteral("1500"));
    // The item has no VAT, so the price with tax equals the typed 1500.
    EXPECT_EQ(w->EdPrecioMinimoImp->text(), QStringLiteral("1,500.00"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(art.cambios_sin_replicar);
    EXPECT_EQ(columna(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZP1'")), dec("1500"));
    EXPECT_EQ(columna(QStringLiteral("select ARTI_DTOMAX from ARTICULO where ARTI_COD = 'ZP1'")), dec("7"));
    EXPECT_EQ(filas(QStringLiteral("ZP1")), antes);
    pantalla.reset();

    // The maximum discount alone likewise.
    w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    digite(w->EdDtoMaximo, QStringLiteral("12.5"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(columna(QStringLiteral("select ARTI_DTOMAX from ARTICULO where ARTI_COD = 'ZP1'")), dec("12.5"));
    // The 1500 of the first save must remain: saving the discount does not bring back an earlier
    // minimum price.
    EXPECT_EQ(columna(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZP1'")), dec("1500"));
    EXPECT_EQ(filas(QStringLiteral("ZP1")), antes);
}

// Makes the database reject one of three pending changes and checks that the other two are not
// written either, then corrects the rejected one and saves again.
TEST_F(PreciosArticuloTest, PricesMinimumPriceAndDiscountAreSavedTogetherOrNotAtAll)
{
    precio(QStringLiteral("ZP1"), 2, "4000");
    // The database refuses a price of a million or more.
    exec(QStringLiteral("alter table PRECIOS_ARTICULO add constraint CK_PRUEBA_PRECIO check (PRAR_FIJO < 1000000)"));
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    digite(w->EdPrecioMinimo, QStringLiteral("1500"));
    digite(w->EdDtoMaximo, QStringLiteral("3"));
    // The cell accepts two million; the refusal comes from the table's constraint when F2 writes,
    // which leaves the whole save to be undone.
    celda(w->DgPrecios, 0, "PRAR_FIJO", QStringLiteral("2000000"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    // Nothing written, the screen still open with what was typed.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(columna(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZP1'")), dec("1000"));
    EXPECT_EQ(columna(QStringLiteral("select ARTI_DTOMAX from ARTICULO where ARTI_COD = 'ZP1'")), dec("7"));
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("4000"));
    // The text is still "1500" as typed and not "1,500.00", so the failed save did not reload or
    // reformat the field.
    EXPECT_EQ(w->EdPrecioMinimo->text(), QStringLiteral("1500"));
    // Put right, everything goes in.
    dialogs.clear();
    // Just the refused price is typed again. The minimum price and the discount are not, so their
    // new values below prove that the screen kept them as pending changes after the failure.
    celda(w->DgPrecios, 0, "PRAR_FIJO", QStringLiteral("4500"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("4500"));
    EXPECT_EQ(columna(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZP1'")), dec("1500"));
    EXPECT_EQ(columna(QStringLiteral("select ARTI_DTOMAX from ARTICULO where ARTI_COD = 'ZP1'")), dec("3"));
}

TEST_F(PreciosArticuloTest, F5CopiesTheDefaultListsPriceToTheOtherRows)
{
    // The calculation of percentages from a price is switched off, leaving the copy as the sole
    // subject of this test.
    setConfig("FACTURACION", "ARTICULOS", "CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL", QStringLiteral("NO"));
    precio(QStringLiteral("ZP1"), 1, "5000", 2);
    precio(QStringLiteral("ZP1"), 2, "100", 0);
    precio(QStringLiteral("ZP1"), 3, "200", 0);
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    tecla(Qt::Key_F5);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Nothing written before F2.
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("100"));
    // F5 changed the dataset alone; this is the key that writes the copied rows.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    for (int lista : {1, 2, 3}) {
        EXPECT_EQ(fijo(QStringLiteral("ZP1"), lista), dec("5000")) << lista;
        // The source row's rounding travels with its price: lists 2 and 3 were seeded with 0 and
        // end with 2.
        EXPECT_EQ(cuenta(QStringLiteral("select PRAR_REDON from PRECIOS_ARTICULO where ARTI_COD = 'ZP1' and LIPR_COD = ?"), {lista}), 2);
    }
    pantalla.reset();

    // Without a price in the default list there is nothing to copy.
    exec(QStringLiteral("delete from PRECIOS_ARTICULO where ARTI_COD = 'ZP1' and LIPR_COD = 1"));
    // List 3 now differs from list 2, so a copy taken from whichever row came first would be
    // noticed.
    exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = 300 where ARTI_COD = 'ZP1' and LIPR_COD = 3"));
    w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F2);
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("5000"));
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 3), dec("300"));
}

// Opens the review with F6, saves one ticked row with F2, and then checks what Esc does on the
// prices and on the review.
TEST_F(PreciosArticuloTest, TheReviewWritesTheTickedPricesAtOnce)
{
    // Each row carries one percentage and leaves the other NULL, so the suggestion for list 1 has
    // to come from its utility and that for list 2 from its margin.
    precio(QStringLiteral("ZP1"), 1, "5000", 0, nullptr, "25");
    precio(QStringLiteral("ZP1"), 2, "1000", 0, "20");
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    tecla(Qt::Key_F6);
    ASSERT_TRUE(w->revision_visible());
    ASSERT_EQ(w->CRevision->recordCount(), 2);
    // List 1 includes VAT (0 here): 1000 x 1.25; list 2 by margin: 1000 / 0.8.
    EXPECT_EQ(valor(w->DgRevision, 0, "SUGERIDO"), QStringLiteral("1250"));
    EXPECT_EQ(valor(w->DgRevision, 1, "SUGERIDO"), QStringLiteral("1250"));
    // The difference is the suggested price less the current one: 1250 - 1000 = 250.
    EXPECT_EQ(valor(w->DgRevision, 1, "DIFER"), QStringLiteral("250"));
    // A price other than the suggestion is typed, to see that the review writes the new price and
    // not the suggested 1250.
    celda(w->DgRevision, 1, "NUEVO", QStringLiteral("1300"));
    // Ticks the row of list 2 alone. The row of list 1 also has a suggestion, but without its tick
    // it must be left out.
    w->DgRevision->toggleCheck(w->CRevision->index(1, w->CRevision->columnOfField(QStringLiteral("OK"))));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->revision_visible());
    // With the review open, F2 closes the review and not the prices screen.
    EXPECT_TRUE(w->isVisible());
    // Written at once; the unticked row kept its price.
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("1300"));
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 1), dec("5000"));
    // The price grid behind must show the new price too, not the 1000 it loaded on opening.
    EXPECT_EQ(db::toDecimalOrZero(w->CPrecios->rowValues(fila_de_lista(w, 2)).value(w->CPrecios->fieldIndex(QStringLiteral("PRAR_FIJO")))),
              dec("1300"));
    // Esc on the prices drops the grid's changes, never the review's.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("1300"));
    pantalla.reset();

    // Esc on the review hides it and writes nothing.
    w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    tecla(Qt::Key_F6);
    // The ticked row would take 1250 if the review were saved, so the 5000 found at the end shows
    // that Esc discarded the tick.
    w->DgRevision->toggleCheck(w->CRevision->index(0, w->CRevision->columnOfField(QStringLiteral("OK"))));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->revision_visible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 1), dec("5000"));
}

// Opens the screen for a user without the right, where neither keys nor buttons may change a
// price, and again after the right is granted.
TEST_F(PreciosArticuloTest, WithoutTheRightThePricesAreOnlyShown)
{
    precio(QStringLiteral("ZP1"), 2, "1000");
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dm.modulo_actual = QStringLiteral("FACTURACION");
    // Removes the right in case the demo data already grants it. The user and module are set first
    // because the screen works out its permission from them.
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'FACTURACION' and ACUS_OPCION = 3"));
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    EXPECT_FALSE(w->puede_modificar());
    EXPECT_FALSE(w->BtGrabar->isEnabled());
    EXPECT_FALSE(w->BtRevisar->isEnabled());
    EXPECT_TRUE(w->EdPrecioMinimo->isReadOnly());
    celda(w->DgPrecios, 0, "PRAR_FIJO", QStringLiteral("3000"));
    // Without the right F2 neither saves nor closes, which is why the screen is expected to be
    // still visible.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(w->isVisible());
    tecla(Qt::Key_F6);
    EXPECT_FALSE(w->revision_visible());
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("1000"));
    pantalla.reset();

    // The right of the running module opens both; "CRM" counts as "FACTURACION".
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', 3, 'S')"));
    // The right was granted for FACTURACION and the running module is now CRM, so saving works
    // just because one is taken for the other.
    dm.modulo_actual = QStringLiteral("CRM");
    w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    EXPECT_TRUE(w->BtGrabar->isEnabled());
    celda(w->DgPrecios, 0, "PRAR_FIJO", QStringLiteral("3000"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("3000"));
}

// A program user who may search items but not edit prices (the demo's warehouse keeper), with his own
// password and the database's tools: a sale price, a new price row, a deleted one, the item's minimum
// price are refused in the program's words and nothing changes. A user who holds the prices' right
// (not an administrator) sets the price through the prices screen.
TEST_F(PreciosArticuloTest, OnlyAHolderOfThePricesRightSetsASalePrice)
{
    // The row is there for the update and the delete to hit; a statement that matched no row could
    // go through without being refused.
    precio(QStringLiteral("ZP1"), 1, "5000", 2);
    const QString antes = filas(QStringLiteral("ZP1"));
    // A separate connection under the other user's login, so the refusals below come from the
    // database and not from the screen's own checks.
    db::Connection bodeguero(QStringLiteral("bodeguero"));
    dm.prepare_conexion(bodeguero, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
    bodeguero.open();
    for (const char *sql : {"update PRECIOS_ARTICULO set PRAR_FIJO = 1 where ARTI_COD = 'ZP1' and LIPR_COD = 1",
                            "insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (2, 'ZP1', 1, 'N')",
                            "delete from PRECIOS_ARTICULO where ARTI_COD = 'ZP1'",
                            "update ARTICULO set ARTI_PRECIO = 1 where ARTI_COD = 'ZP1'",
                            "update LISTA_PRECIOS set LIPR_MARGEN = 99 where LIPR_COD = 1"}) {
        // Adds the statement to any failure message inside the loop, which otherwise would not
        // tell which of the five went through.
        SCOPED_TRACE(sql);
        const QString mensaje = rechazo_de(bodeguero, QString::fromLatin1(sql));
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")))
            << mensaje.toStdString();
    }
    // The snapshot covers every list of the item, so it would show the inserted row of list 2 as
    // well as a change or loss of list 1.
    EXPECT_EQ(filas(QStringLiteral("ZP1")), antes);
    EXPECT_EQ(columna(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZP1'")), dec("1000"));

    // The program's user, no longer an administrator, with the prices' right of the inventory.
    exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
    // The program keeps its own copy of the administrator mark. Both it and the USUARIO row are
    // changed, or one of the two would still let the user in as administrator.
    dm.usuario_administrador = false;
    // The matching clause makes this work whether or not the user already has a row for that
    // right.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                        "values ('ADMIN', 'INVENTARIO', 3, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    ASSERT_TRUE(w->puede_modificar());
    celda(w->DgPrecios, fila_de_lista(w, 1), "PRAR_FIJO", QStringLiteral("6000"));
    // This save writes to PRECIOS_ARTICULO and ARTICULO, the two tables where the other user was
    // refused the item's prices.
    digite(w->EdPrecioMinimo, QStringLiteral("1500"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 1), dec("6000"));
    EXPECT_EQ(columna(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZP1'")), dec("1500"));
}

// Opens the same item with the setting on and off. The cost fields disappear when it is off, while
// the minimum price stays in view.
TEST_F(PreciosArticuloTest, TheCostsAreShownOnlyWhenConfigured)
{
    exec(QStringLiteral("update ARTICULO set TAIV_COD = 2 where ARTI_COD = 'ZP1'"));
    // The cost has cents so that the field without tax, which keeps them, can be told from the one
    // with tax, which is rounded to whole units.
    movimiento(QStringLiteral("ZP1"), QStringLiteral("01"), "10", {}, QDate(2026, 6, 1), "1000.40");
    Tfpreciosart *w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    EXPECT_TRUE(w->EdCostoPromedio->isVisible());
    EXPECT_EQ(w->EdCostoPromedio->text(), QStringLiteral("1,000.40"));
    EXPECT_EQ(w->EdCostoPromedioImp->text(), QStringLiteral("1,190.00"));   // 1190.476 to whole units
    EXPECT_EQ(w->EdIva->text(), QStringLiteral("19.00"));
    // The minimum price of 1000 with the item's 19 % VAT.
    EXPECT_EQ(w->EdPrecioMinimoImp->text(), QStringLiteral("1,190.00"));
    pantalla.reset();
    setConfig("FACTURACION", "ARTICULOS", "VER COSTOS EN CONSULTA DE PRECIOS", QStringLiteral("NO"));
    w = abra<Tfpreciosart>(QStringLiteral("ZP1"));
    EXPECT_FALSE(w->EdCostoPromedio->isVisible());
    EXPECT_FALSE(w->EdUltimoCosto->isVisible());
    EXPECT_TRUE(w->EdPrecioMinimo->isVisible());
}

// --- Tfconsprecios ---------------------------------------------------------------------------------

TEST_F(PreciosArticuloTest, TheConsultationShowsTotalsRoundedByEachListsCode)
{
    exec(QStringLiteral("update ARTICULO set TAIV_COD = 2 where ARTI_COD = 'ZP1'"));   // 19 %
    // 1234 lies between 1200 and 1250 and is nearer to the second, so the total shown is 1250; VAT
    // is not added again.
    precio(QStringLiteral("ZP1"), 1, "1234", 5);     // VAT included, to a multiple of 50
    precio(QStringLiteral("ZP1"), 2, "1000.40", 0);  // VAT apart, to units
    precio(QStringLiteral("ZP1"), 3, "1260", 5);
    // The box holds 12 units but has a price factor of 10. The two differ so that the last checks
    // show which one multiplies the price.
    unidad(QStringLiteral("ZP1"), QStringLiteral("CAJA"), "12", "10");
    dm.agencia_usuario = 2;
    // The item is passed to the consultation through this field. The screen empties it once read,
    // as checked below, so it is not left there for a later opening.
    dm.articulo_ficha = QStringLiteral("ZP1");
    auto *w = ui::ScreenBase::create<Tfconsprecios>();
    pantalla.reset(w);
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de Precios"));
    EXPECT_EQ(w->size(), QSize(525, 207));
    EXPECT_TRUE(dm.articulo_ficha.isEmpty());
    EXPECT_EQ(w->CbUnidad->currentText(), QStringLiteral("UND"));
    ASSERT_EQ(w->QPrecios->recordCount(), 3);
    EXPECT_EQ(consultado(w, 0, "NOMLISTA"), QStringLiteral("PRECIO PUBLICO"));
    EXPECT_EQ(consultado(w, 0, "PRECIOT"), QStringLiteral("1250"));
    EXPECT_EQ(consultado(w, 1, "PRECIOB"), QStringLiteral("1000.4"));
    EXPECT_EQ(consultado(w, 1, "PRECIOT"), QStringLiteral("1190"));   // 1190.48 to units
    EXPECT_EQ(consultado(w, 2, "PRECIOT"), QStringLiteral("1250"));   // 1260 to a multiple of 50
    // The position in the grid is asked of the grid itself, as it need not match the field's index
    // in the dataset.
    const int total = w->DgPrecios->columnOf(QStringLiteral("PRECIOT"));
    EXPECT_EQ(w->DgPrecios->displayText(w->DgPrecios->model()->index(0, total)), QStringLiteral("1,250.00"));
    // The list of the user's branch stands out.
    EXPECT_FALSE(w->fila_destacada(0));
    EXPECT_TRUE(w->fila_destacada(2));
    EXPECT_EQ(w->DgPrecios->model()->index(2, total).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_EQ(w->EdPrecioMinimo->text(), QStringLiteral("1,190.00"));
    // A price changed elsewhere shows when the screen is active again.
    {
        // Another window takes the activation so that the consultation receives it anew; without
        // that change there would be nothing to make it read the prices again.
        QWidget otra;
        ASSERT_TRUE(activate(&otra));
        exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = 2000 where ARTI_COD = 'ZP1' and LIPR_COD = 2"));
        ASSERT_TRUE(activate(w));
    }
    EXPECT_EQ(consultado(w, 1, "PRECIOB"), QStringLiteral("2000"));
    // Another unit: its price factor.
    w->CbUnidad->setFocus();
    w->CbUnidad->setCurrentText(QStringLiteral("CAJA"));
    ASSERT_EQ(w->QPrecios->recordCount(), 3);
    // 2000 x 10, the price factor, and not 2000 x 12, the units in the box.
    EXPECT_EQ(consultado(w, 1, "PRECIOB"), QStringLiteral("20000"));
    // The factor comes before the rounding: 1234 x 10 = 12340, which goes to 12350 as a multiple
    // of 50. Multiplying the rounded 1250 would have given 12500.
    EXPECT_EQ(consultado(w, 0, "PRECIOT"), QStringLiteral("12350"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
}

// --- the openers ------------------------------------------------------------------------------------

TEST_F(PreciosArticuloTest, BothScreensAreRegisteredForTheItemScreens)
{
    // The screens are looked up by their class name as text, so renaming one without its
    // registration would make this fail.
    EXPECT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfpreciosart")));
    EXPECT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfconsprecios")));
}

// Goes through the item card's own key and not through the direct opener, so it covers the passing
// of the item and then a full edit and save.
TEST_F(PreciosArticuloTest, TheItemCardsF9OpensThePricesOfItsItem)
{
    precio(QStringLiteral("ZP1"), 2, "1000");
    dm.articulo_buscado = QStringLiteral("ZP1");
    auto *card = ui::ScreenBase::create<TFEditararti>();
    std::unique_ptr<QWidget> ficha(card);
    ASSERT_TRUE(activate(card));
    tecla(Qt::Key_F9);
    Tfpreciosart *w = nullptr;
    // The card creates the prices screen itself and gives no pointer to it, so it is searched for
    // among the application's windows. Hidden ones are skipped, as a closed screen may still
    // exist.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Tfpreciosart *>(t); p && p->isVisible())
            w = p;
    ASSERT_NE(w, nullptr);
    // From here the fixture owns the window, as it does with those the other tests open.
    pantalla.reset(w);
    EXPECT_EQ(w->articulo(), QStringLiteral("ZP1"));
    ASSERT_EQ(w->CPrecios->recordCount(), 1);
    EXPECT_EQ(valor(w->DgPrecios, 0, "PRAR_FIJO"), QStringLiteral("1000"));
    // Makes the prices window the active one, so that the keys that follow go to it and not to the
    // item card.
    activate(w);
    celda(w->DgPrecios, 0, "PRAR_FIJO", QStringLiteral("1100"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(fijo(QStringLiteral("ZP1"), 2), dec("1100"));
}

}  // namespace precios_articulo_test
