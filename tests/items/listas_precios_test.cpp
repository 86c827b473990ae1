// Price lists: the grid of lists with a new list's defaults and its name check, the copy into a new
// list, the bulk change of a list's price settings by ranges, the delete of a list with its prices, the
// recalculation of the automatic lists, the formula screen, and what each of them copies to the
// companies 002 and 003 (files made from the demo company). Everything is driven through the screens
// with keys, on the demo company; the formula screen's two buttons by click, since it answers no keys.

#include "catalogos.h"

#include "items/buscarti.h"
#include "items/calcprecios.h"
#include "items/listprecios.h"
#include "items/operaciones_precios.h"
#include "items/rango_articulos.h"
#include "platform/db/clientdataset.h"
#include "support/replica_companias.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <initializer_list>

namespace listas_precios_test {

using catalogos_pruebas::CatalogosTest;

// Each test runs on its own copy of the demo company with company files beside it. A test that
// expects copying calls companias() for the targets and replicacion() for the switches before it
// opens the screen.
class ListasPreciosTest : public CatalogosTest {
protected:
    void SetUp() override
    {
        // The company files are prepared before the base SetUp. If that fails, the macro returns
        // from here, so the base SetUp and the test body do not run; TearDown() still does.
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        CatalogosTest::SetUp();
    }
    void TearDown() override
    {
        // The base takes down its part first; then the replica connection is closed and the
        // secrets are let go, while the directory behind them still exists.
        CatalogosTest::TearDown();
        // The connection may have been opened by a screen that copied to another company, so it is
        // closed here and not in the tests.
        dm.ConReplica.close();
        suelte_secretos_replica();
    }

    // Writes the two settings that steer copying: whether item changes are replicated, and when.
    // With "SI" and "PERIODICA" the grid's save still copies the list headers, but the operations
    // on a list do not copy.
    void replicacion(const char *replicar, const char *cuando = "INMEDIATA")
    {
        setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", QString::fromLatin1(replicar)},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                     QString::fromLatin1(cuando)}});
    }
    // The companies 002 and 003 receive this one's lists.
    void companias()
    {
        // Both targets get this company's own location as their server. A target row that names
        // another place cannot be reached, which ACompanyNotReachedKeepsItsQueueRow relies on.
        for (const char *c : {"002", "003"})
            exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values (?, ?, ?)"),
                 {QString::fromLatin1(c), QStringLiteral("COMPAÑIA ") + QString::fromLatin1(c), loc.location()});
    }
    // Reads from the file of another company, found by its code through loc, so a test sees what
    // really arrived there and not what this company sent.
    QVariant valueEn(const QString &cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.value(loc.companyPath(cia), sql, params);
    }
    // Gives each pending queue row as letter, code and company, in the order queued: list 3
    // waiting for company 099 reads "L3@099". An empty result means that nothing is left to send.
    QStringList cola()
    {
        QStringList t;
        for (const db::Row &r :
             admin.select(QStringLiteral("select RPAE_TIPO || ARTI_COD || '@' || RPAE_CIA from REPLICA_ARTICULO_ESTADO order by RPAE_ID")))
            t << r.text(0).trimmed();
        return t;
    }
    // Chooses in a drop-down by typing the start of the entry, as a user does.
    static void elija(QComboBox *caja, const QString &texto)
    {
        // The typed text selects the first entry that begins with it, so "MAY" or a code such as
        // "2" is enough. Events are run before returning, so that whatever the choice sets off is
        // done when the caller reads the other boxes.
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        QApplication::processEvents();
    }
    // Prices are read as exact decimals, so they can be compared with == after a calculation. A
    // value that does not convert comes back as a default Decimal and not as an error.
    db::Decimal decimal(const QString &sql, const QVariantList &params = {})
    {
        return value(sql, params).value<db::Decimal>();
    }
    // Flattens a list into "code=price,code=price" so that two states compare as one string. The
    // inner select fixes the order, which list() alone does not. A row with a null price drops
    // out, because the joined text is null, and a list with no rows gives an empty text; where
    // that matters the tests also count rows.
    QString precios_lista(int lista)
    {
        return value(QStringLiteral("select list(ARTI_COD || '=' || PRAR_FIJO, ',') from (select ARTI_COD, PRAR_FIJO from "
                                    "PRECIOS_ARTICULO where LIPR_COD = ? order by ARTI_COD)"),
                     {lista})
            .toString();
    }

    // Handed to prepare_companias_replica() in SetUp. The directory is deleted with the fixture,
    // that is after TearDown().
    QTemporaryDir secretos;
};

// --- the grid ---------------------------------------------------------------------------------------

TEST_F(ListasPreciosTest, ANewListTakesItsDefaultsAndNeedsAName)
{
    Tflistprecios *w = abra<Tflistprecios>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listas de precios"));
    EXPECT_EQ(w->size(), QSize(759, 258));
    // The demo company starts with three lists and the grid stands on the first; the row numbers
    // and totals further down build on this.
    ASSERT_EQ(w->CListas->recordCount(), 3);
    EXPECT_EQ(w->CListas->text(QStringLiteral("LIPR_COD")), QStringLiteral("1"));

    fila_nueva(w->DgListas);
    // Rows count from 0, so the new one after three lists is row 3. The number is kept because the
    // name is typed into this same row later, after the refused save.
    const int f = w->CListas->currentRow();
    EXPECT_EQ(f, 3);
    escriba(w->DgListas, f, QStringLiteral("LIPR_COD"), QStringLiteral("7"));
    // The defaults are read from the grid's data before any save; the same values are read again
    // from the table at the end.
    EXPECT_EQ(w->CListas->text(QStringLiteral("LIPR_MODIF")), QStringLiteral("S"));
    EXPECT_EQ(w->CListas->text(QStringLiteral("LIPR_AUTO")), QStringLiteral("N"));
    EXPECT_EQ(w->CListas->value(QStringLiteral("LIPR_DIASEM")).toInt(), 0);
    EXPECT_EQ(w->CListas->value(QStringLiteral("SUCU_ID")).toInt(), 0);
    // The hours cover the whole day, up to its last second.
    EXPECT_EQ(w->CListas->value(QStringLiteral("LIPR_HORAINI")).toTime(), QTime(0, 0, 0));
    EXPECT_EQ(w->CListas->value(QStringLiteral("LIPR_HORAFIN")).toTime(), QTime(23, 59, 59));
    // The clock stands on 2026/12/12.
    EXPECT_EQ(w->CListas->value(QStringLiteral("LIPR_FECINI")).toDate(), QDate(2026, 12, 1));
    // The dates cover the current month, from its first day to its last: the 12th of December
    // gives the 1st to the 31st.
    EXPECT_EQ(w->CListas->value(QStringLiteral("LIPR_FECFIN")).toDate(), QDate(2026, 12, 31));
    // No default is filled in here: the column stays null, not 'N'.
    EXPECT_TRUE(w->CListas->value(QStringLiteral("LIPR_PREDET")).isNull());

    // Without a name the row is not posted and nothing is written; the screen stays.
    tecla(Qt::Key_F2);
    // The row has its code by now, so the missing name is the only reason for the refusal.
    EXPECT_TRUE(warnings().contains(QStringLiteral("No puede dejar el nombre de lista vacio."))) << warnings().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS where LIPR_COD = 7")), 0);

    // The refused save left row f in place, so only the name has to be added.
    escriba(w->DgListas, f, QStringLiteral("LIPR_NOM"), QStringLiteral("DISTRIBUIDORES"));
    // A row left without its code is dropped at the save, quietly.
    fila_nueva(w->DgListas);
    // Drops the earlier warning; otherwise the check for a quiet save would find it.
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // Columns are read by position, so the order in this select must match the indexes 0 to 8
    // below.
    const db::Row r = admin.selectOne(QStringLiteral("select LIPR_NOM, LIPR_MODIF, LIPR_AUTO, LIPR_DIASEM, LIPR_HORAINI, LIPR_HORAFIN, "
                                                     "SUCU_ID, LIPR_FECINI, LIPR_FECFIN from LISTA_PRECIOS where LIPR_COD = 7"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("DISTRIBUIDORES"));
    EXPECT_EQ(r.text(1), QStringLiteral("S"));
    EXPECT_EQ(r.text(2), QStringLiteral("N"));
    EXPECT_EQ(r.value(3).toInt(), 0);
    EXPECT_EQ(r.value(4).toTime(), QTime(0, 0, 0));
    EXPECT_EQ(r.value(5).toTime(), QTime(23, 59, 59));
    EXPECT_EQ(r.value(6).toInt(), 0);
    EXPECT_EQ(r.value(7).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(r.value(8).toDate(), QDate(2026, 12, 31));
    // Three lists plus the one named: the row without a code added nothing.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS")), 4);
}

// A save the database refuses (a code that exists) is shown, writes nothing and keeps the screen open
// with the changes; Esc then discards them.
TEST_F(ListasPreciosTest, AFailedSaveKeepsTheScreenOpen)
{
    Tflistprecios *w = abra<Tflistprecios>();
    // A valid edit of list 1 travels in the same save as the bad row, to show that it is not
    // written on its own when the insert is refused.
    escriba(w->DgListas, 0, QStringLiteral("LIPR_NOM"), QStringLiteral("PUBLICO NUEVO"));
    fila_nueva(w->DgListas);
    // Code 2 is already in the table. The grid accepts it, and the refusal comes from the database
    // at the save.
    escriba(w->DgListas, w->CListas->currentRow(), QStringLiteral("LIPR_COD"), QStringLiteral("2"));
    escriba(w->DgListas, w->CListas->currentRow(), QStringLiteral("LIPR_NOM"), QStringLiteral("REPETIDA"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select LIPR_NOM from LISTA_PRECIOS where LIPR_COD = 1")).toString(), QStringLiteral("PRECIO PUBLICO"));
    // One edited row and one inserted row are still pending, so the user can correct the code and
    // save again.
    EXPECT_EQ(w->CListas->changeCount(), 2);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS")), 3);
}

// The grid's save copies every list header to every company whenever items are replicated, at once or
// not; a list the target lacks is inserted there, one it has is updated.
TEST_F(ListasPreciosTest, TheSaveCopiesEveryHeaderWheneverItemsAreReplicated)
{
    // Targets and settings go in before the screen opens.
    companias();
    replicacion("SI", "PERIODICA");
    // Makes the two targets differ: 003 lacks list 3 and needs an insert, while 002 has it and
    // needs an update.
    loc.exec(loc.companyPath(QStringLiteral("003")), QStringLiteral("delete from LISTA_PRECIOS where LIPR_COD = 3"));
    Tflistprecios *w = abra<Tflistprecios>();
    // Row 1 is list 2. The apostrophe would end the text early in a statement built by pasting the
    // name between quotes.
    escriba(w->DgListas, 1, QStringLiteral("LIPR_NOM"), QStringLiteral("MAYORISTAS O'NEIL"));
    escriba(w->DgListas, 1, QStringLiteral("LIPR_MARGEN"), QStringLiteral("21.5"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    for (const char *c : {"002", "003"}) {
        const QString cia = QString::fromLatin1(c);
        EXPECT_EQ(valueEn(cia, QStringLiteral("select LIPR_NOM from LISTA_PRECIOS where LIPR_COD = 2")).toString(),
                  QStringLiteral("MAYORISTAS O'NEIL"));
        EXPECT_EQ(valueEn(cia, QStringLiteral("select LIPR_MARGEN from LISTA_PRECIOS where LIPR_COD = 2")).value<db::Decimal>(),
                  dec("21.5"));
        // List 3 was not edited here, so finding it again in 003 shows that the save sends all
        // headers and not just the changed ones.
        EXPECT_EQ(valueEn(cia, QStringLiteral("select LIPR_NOM from LISTA_PRECIOS where LIPR_COD = 3")).toString(),
                  QStringLiteral("SABADO ITAGUI"));
    }
    // Both companies were reached, so no queue row stays behind.
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();
}

// --- copy -------------------------------------------------------------------------------------------

TEST_F(ListasPreciosTest, F5CopiesAListIntoANewOneAndToTheOtherCompanies)
{
    companias();
    replicacion("SI");
    Tflistprecios *w = abra<Tflistprecios>();
    tecla(Qt::Key_F5);
    // F5 opens a panel inside the same screen, with the cursor already in the list to copy from.
    ASSERT_TRUE(w->GbCopia->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->CbListaBase);
    // The entries begin with the list's code, so "2" picks list 2.
    elija(w->CbListaBase, QStringLiteral("2"));
    digite(w->EdNuevaLista, QStringLiteral("12"), false);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Only the panel closes after a copy; the lists screen stays for further work.
    EXPECT_FALSE(w->GbCopia->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(precios_lista(12), precios_lista(2));
    // The count backs up the comparison above, which two empty lists would also pass.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 12")), 245);
    // The grid shows the new list.
    EXPECT_EQ(w->CListas->recordCount(), 4);
    // Looked up in each company's own file. The same 245 rows are expected because those files
    // were made from the demo company.
    for (const char *c : {"002", "003"})
        EXPECT_EQ(valueEn(QString::fromLatin1(c), QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 12")).toInt(), 245);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();

    // A code that is not a number runs nothing; one that exists is refused by the database.
    tecla(Qt::Key_F5);
    elija(w->CbListaBase, QStringLiteral("1"));
    // The quotes would change the meaning of a statement that contained this text as it stands. It
    // must be turned down as a code, with one error and the panel still open.
    digite(w->EdNuevaLista, QStringLiteral("1' or '1'='1"), false);
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->GbCopia->isVisible());
    // The panel stayed open with its base list chosen, so only the code is typed again. 12 is the
    // list made in the first half of this test.
    digite(w->EdNuevaLista, QStringLiteral("12"), false);
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().value(0).contains(QStringLiteral("ya existe"))) << errors().join(u'|').toStdString();
    // Were the copy from list 1 to run partly before the refusal, list 12 would no longer match
    // list 2.
    EXPECT_EQ(precios_lista(12), precios_lista(2));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS")), 4);
}

// With items replicated but not at once, copy, bulk change, delete and recalculation copy nothing and
// queue nothing.
TEST_F(ListasPreciosTest, OperationsReplicateNothingUnlessImmediate)
{
    companias();
    // The same setting with which the grid's save does copy the headers; here it is the operations
    // on a list that are held to "INMEDIATA".
    replicacion("SI", "PERIODICA");
    Tflistprecios *w = abra<Tflistprecios>();
    tecla(Qt::Key_F5);
    elija(w->CbListaBase, QStringLiteral("3"));
    digite(w->EdNuevaLista, QStringLiteral("30"), false);
    tecla(Qt::Key_F2);
    // The copy did run in this company, so the zero found in 002 further down means "not sent" and
    // not "not done".
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS where LIPR_COD = 30")), 1);
    // The recalculation goes through the same test of the setting, so neither a target change nor
    // a queue row may come from it.
    tecla(Qt::Key_F9);
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from LISTA_PRECIOS where LIPR_COD = 30")).toInt(), 0);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// --- bulk change ------------------------------------------------------------------------------------

// The bulk change sets the settings of the rows in range and never their price. Ranges: only "Desde" of
// items touches that one item; no bounds cover every item of the list; a family pair; a brand pair.
TEST_F(ListasPreciosTest, F7ChangesTheSettingsOfTheRowsInRangeAndNeverThePrice)
{
    // An empty text means that the box is left as the screen shows it. filas is the number of rows
    // that must change; the remaining rows of list 2 must keep their old settings.
    struct Caso {
        const char *nombre;
        QString art_desde, art_hasta, familia, marca;
        int filas;   // rows of list 2 changed
    };
    // The expected numbers are counted in the data and not written down, so that they follow the
    // demo company.
    const int todas = cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 2"));
    const int familia20 = cuenta(QStringLiteral(
        "select count(*) from PRECIOS_ARTICULO P join ARTICULO A on A.ARTI_COD = P.ARTI_COD where P.LIPR_COD = 2 and A.FAIN_COD = '20'"));
    const int hog = cuenta(QStringLiteral(
        "select count(*) from PRECIOS_ARTICULO P join ARTICULO A on A.ARTI_COD = P.ARTI_COD where P.LIPR_COD = 2 and A.MARC_COD = 'HOG'"));
    // With a count of 0 the family and brand cases would pass even if the change did nothing.
    ASSERT_GT(familia20, 0);
    ASSERT_GT(hog, 0);
    // The last case types a quote into the item bound. Taken as plain text it matches no item, so
    // 0 rows change; pasted into the SQL it would match all of them.
    const QList<Caso> casos = {{"one item", QStringLiteral("100101"), {}, {}, {}, 1},
                               {"no bounds", {}, {}, {}, {}, todas},
                               {"family 20", {}, {}, QStringLiteral("20"), {}, familia20},
                               {"brand HOG", {}, {}, {}, QStringLiteral("HOG"), hog},
                               {"a quote in the bound", QStringLiteral("x' or '1'='1"), {}, {}, {}, 0}};
    // Taken once, before all the cases, and compared after each, so a price moved by an earlier
    // case would show too.
    const QString precios = precios_lista(2);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Puts all rows of list 2 back to known settings before each case. A minimum quantity of
        // 12 marks a row not touched, and 0.1 marks one that the change reached.
        exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_CANTMIN = 12, PRAR_AUTO = 'N', PRAR_MARGEN = 18, PRAR_COMI = 1 where LIPR_COD = 2"));
        Tflistprecios *w = abra<Tflistprecios>();
        tecla(Qt::Key_F7);
        ASSERT_TRUE(w->GbModificar->isVisible());
        elija(w->CbLista, QStringLiteral("2"));
        // Choosing the list brings its defaults.
        EXPECT_EQ(w->EdMargen->text(), QStringLiteral("18.0000"));
        EXPECT_EQ(w->EdComision->text(), QStringLiteral("1.0000"));
        EXPECT_EQ(w->CbAutomatico->currentText(), QStringLiteral("N"));
        // The quantity offered is 0.1 although the rows of the list were just set to 12, so a
        // change confirmed without touching this box does write 0.1.
        EXPECT_EQ(w->EdCantMin->text(), QStringLiteral("0.1"));
        // Only this box and the margin are altered; the quantity and the commission go in as they
        // were brought.
        elija(w->CbAutomatico, QStringLiteral("S"));
        digite(w->EdMargen, QStringLiteral("22.5"), false);
        // The first F2 leads from the settings to the ranges, the second one runs the change. Both
        // panels then close together.
        tecla(Qt::Key_F2);
        ASSERT_TRUE(w->GbRango->isVisible());
        if (!c.art_desde.isEmpty())
            digite(w->GbRango->EdArtDesde, c.art_desde, false);
        if (!c.art_hasta.isEmpty())
            digite(w->GbRango->EdArtHasta, c.art_hasta, false);
        if (!c.familia.isEmpty()) {
            // Both bounds are given because a lone lower family stays open at the top, unlike a
            // lone lower item, which stands for just that item.
            elija(w->GbRango->CbFamDesde, c.familia);
            elija(w->GbRango->CbFamHasta, c.familia);
        }
        if (!c.marca.isEmpty()) {
            elija(w->GbRango->CbMarDesde, c.marca);
            elija(w->GbRango->CbMarHasta, c.marca);
        }
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->GbRango->isVisible());
        EXPECT_FALSE(w->GbModificar->isVisible());
        EXPECT_TRUE(w->isVisible());
        // The four settings are checked together on the same row: 0.1 and 1 as offered, 'S' and
        // 22.5 as typed.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 2 and PRAR_CANTMIN = 0.1 and "
                                        "PRAR_AUTO = 'S' and PRAR_MARGEN = 22.5 and PRAR_COMI = 1")),
                  c.filas);
        // The complement of the count above: with one item in range, all rows but one still hold
        // 12.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 2 and PRAR_CANTMIN = 12")), todas - c.filas);
        EXPECT_EQ(precios_lista(2), precios);
        // The screen stays open after the change, so it is left here before the next case opens
        // its own.
        w->cancele();
        dialogs.clear();
    }
    // The other lists are untouched.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD <> 2 and PRAR_CANTMIN = 0.1")), 0);
}

// A range with both item bounds and copying at once: the same rows must change here and in each
// target.
TEST_F(ListasPreciosTest, TheBulkChangeGoesToTheOtherCompanies)
{
    companias();
    replicacion("SI");
    Tflistprecios *w = abra<Tflistprecios>();
    tecla(Qt::Key_F7);
    elija(w->CbLista, QStringLiteral("1"));
    // Only the quantity is typed; the other settings are the ones that choosing the list brought.
    digite(w->EdCantMin, QStringLiteral("3"), false);
    tecla(Qt::Key_F2);
    digite(w->GbRango->EdArtDesde, QStringLiteral("100101"), false);
    digite(w->GbRango->EdArtHasta, QStringLiteral("100105"), false);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // 100101 to 100105 gives five rows, so both bounds belong to the range.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 1 and PRAR_CANTMIN = 3")), 5);
    for (const char *c : {"002", "003"})
        EXPECT_EQ(valueEn(QString::fromLatin1(c), QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 1 and PRAR_CANTMIN = 3")).toInt(), 5);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();
}

// A company that cannot be reached keeps its queue row (letter "L", the list changed, whichever row the
// grid stands on) and says so; the others get the change all the same.
TEST_F(ListasPreciosTest, ACompanyNotReachedKeepsItsQueueRow)
{
    companias();
    // The path under this location does not exist, so the connection to 099 fails. Its name is
    // what the message shows.
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('099', 'SUCURSAL PERDIDA', ?)"),
         {loc.location() + QStringLiteral("/no-existe")});
    replicacion("SI");
    Tflistprecios *w = abra<Tflistprecios>();
    // The grid is put on list 2 while list 3 is chosen in the panel. A queue row "L2" would mean
    // that the code came from the grid.
    ubique(w->DgListas, QStringLiteral("LIPR_COD"), QStringLiteral("2"));
    tecla(Qt::Key_F7);
    elija(w->CbLista, QStringLiteral("3"));
    digite(w->EdCantMin, QStringLiteral("2"), false);
    // Two F2 in a row: the ranges are confirmed with no bounds, which takes in every item of list
    // 3, 33 rows.
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("No se pudo entablar la conexión con SUCURSAL PERDIDA")))
        << dialogs.texts().join(u'|').toStdString();
    // An exact match: one row for 099 and none for 002 or 003, which received the change.
    EXPECT_EQ(cola(), QStringList{QStringLiteral("L3@099")});
    // The failed connection does not undo the change in this company.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3 and PRAR_CANTMIN = 2")), 33);
    for (const char *c : {"002", "003"})
        EXPECT_EQ(valueEn(QString::fromLatin1(c), QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3 and PRAR_CANTMIN = 2")).toInt(), 33);
}

// The range rules of the bulk change and the formula.
TEST(RangosPrecios, Normalisation)
{
    // Each case gives a pair of bounds for items and one for families, first as typed and then as
    // normalice() must leave them. Items and families go side by side because a lone lower bound
    // is treated differently in the two.
    struct Caso {
        precios::Par articulos, familias;
        precios::Par art_esperado, fam_esperado;
    };
    // The upper bound that stands for "to the end": lower-case letters sort after digits and
    // capitals in plain character order.
    const QString zz = QStringLiteral("zz");
    // In turn: nothing typed opens both pairs from empty to "zz". A lone lower bound makes items
    // A1 to A1, but leaves the families at 10 with no end. A lone upper bound stays as it is. With
    // both bounds given only the outer spaces go, so " A " becomes "A".
    const QList<Caso> casos = {
        {{}, {}, {{}, zz}, {{}, zz}},
        {{QStringLiteral("A1"), {}}, {QStringLiteral("10"), {}}, {QStringLiteral("A1"), QStringLiteral("A1")}, {QStringLiteral("10"), {}}},
        {{{}, QStringLiteral("B")}, {{}, QStringLiteral("20")}, {{}, QStringLiteral("B")}, {{}, QStringLiteral("20")}},
        {{QStringLiteral(" A "), QStringLiteral("C")}, {QStringLiteral("10"), QStringLiteral("20")}, {QStringLiteral("A"), QStringLiteral("C")}, {QStringLiteral("10"), QStringLiteral("20")}},
    };
    for (const Caso &c : casos) {
        precios::Rangos r;
        r.articulos = c.articulos;
        r.familias = c.familias;
        r.normalice();
        EXPECT_EQ(r.articulos.desde, c.art_esperado.desde);
        EXPECT_EQ(r.articulos.hasta, c.art_esperado.hasta);
        EXPECT_EQ(r.familias.desde, c.fam_esperado.desde);
        EXPECT_EQ(r.familias.hasta, c.fam_esperado.hasta);
        // The groups were never set, and the pair must still count as open after normalice().
        EXPECT_TRUE(r.grupos.abierto());
    }
}

// --- delete -----------------------------------------------------------------------------------------

TEST_F(ListasPreciosTest, F3DeletesAListWithItsPricesAfterAskingOnce)
{
    companias();
    replicacion("SI");
    Tflistprecios *w = abra<Tflistprecios>();
    // F3 deletes the list of the row the grid stands on, so the row is chosen first.
    ubique(w->DgListas, QStringLiteral("LIPR_COD"), QStringLiteral("3"));
    // The answer is lined up before the key is pressed, because the question comes up while the
    // key is being handled.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral(
        "Esta seguro de eliminar la lista SABADO ITAGUI?. Esto eliminará los precios de todos los artículos en esa lista.")))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    // After "No" the list still has its 33 prices, so nothing was deleted ahead of the question.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3")), 33);

    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    // Unlike copy and bulk change, a delete that succeeds closes the screen.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS where LIPR_COD = 3")), 0);
    // The prices are counted apart from the header, so that rows left behind without a list would
    // be noticed.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3")), 0);
    for (const char *c : {"002", "003"}) {
        EXPECT_EQ(valueEn(QString::fromLatin1(c), QStringLiteral("select count(*) from LISTA_PRECIOS where LIPR_COD = 3")).toInt(), 0);
        EXPECT_EQ(valueEn(QString::fromLatin1(c), QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3")).toInt(), 0);
    }
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();
}

// The list and its prices go in one transaction with the grid's changes: when the database refuses
// one of them, the list keeps every price and the screen stays open.
TEST_F(ListasPreciosTest, ARefusedDeleteKeepsTheListWithItsPrices)
{
    Tflistprecios *w = abra<Tflistprecios>();
    // A pending row with the code of an existing list is what will make the database refuse. It is
    // typed before the grid moves to list 3.
    fila_nueva(w->DgListas);
    escriba(w->DgListas, w->CListas->currentRow(), QStringLiteral("LIPR_COD"), QStringLiteral("1"));
    escriba(w->DgListas, w->CListas->currentRow(), QStringLiteral("LIPR_NOM"), QStringLiteral("DUPLICADA"));
    // The deleted list must be the current row, not the bad one just typed.
    ubique(w->DgListas, QStringLiteral("LIPR_COD"), QStringLiteral("3"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    // The delete of list 3 is valid by itself; it is taken back because the insert of the repeated
    // code 1 fails along with it.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_PRECIOS where LIPR_COD = 3")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3")), 33);
}

// --- recalculation ----------------------------------------------------------------------------------

// F9 prices the automatic rows of the automatic lists from the item's average cost with the row's
// utility (or margin), VAT added where the list includes it; every price it changed goes to the other
// companies, whatever the item's family, and a row the target lacks is not created there.
TEST_F(ListasPreciosTest, F9RecalculatesTheAutomaticListsAndCopiesEveryChangedPrice)
{
    companias();
    replicacion("SI");
    // Item 100101 (VAT 19 %) costs 7624.96 on average now; 200101 is of another family.
    exec(QStringLiteral("update LISTA_PRECIOS set LIPR_AUTO = 'S', LIPR_MODIF = 'S' where LIPR_COD = 1"));
    // Utility is added on top of the cost: with 20 a cost of 100 becomes 120. The margin is set to
    // 0 so that only the utility is at work.
    exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_AUTO = 'S', PRAR_UTIL = 20, PRAR_MARGEN = 0 where LIPR_COD = 1 and ARTI_COD = '100101'"));
    // Margin is a share of the selling price: with 25 a cost of 100 becomes 100 / 0.75 = 133.33.
    // The item is of another family, to show that copying does not depend on the family.
    exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_AUTO = 'S', PRAR_UTIL = 0, PRAR_MARGEN = 25 where LIPR_COD = 1 and "
                        "ARTI_COD = (select min(ARTI_COD) from ARTICULO where FAIN_COD = '20')"));
    // The same subquery as in the update above, so this is the item that was just given a margin.
    const QString otro = value(QStringLiteral("select min(ARTI_COD) from ARTICULO where FAIN_COD = '20'")).toString();
    // The cost in force is the latest one dated on or before the day on which the clock stands; a
    // later cost must not count.
    const db::Decimal costo = decimal(QStringLiteral("select first 1 COST_PROMEDIO from COSTOS_ARTICULO where ARTI_COD = '100101' and "
                                                     "COST_FECHA <= '2026-12-12' order by COST_FECHA desc"));
    const db::Decimal costo_otro = decimal(QStringLiteral("select first 1 COST_PROMEDIO from COSTOS_ARTICULO where ARTI_COD = ? and "
                                                          "COST_FECHA <= '2026-12-12' order by COST_FECHA desc"),
                                           {otro});
    const db::Decimal iva_otro = decimal(QStringLiteral("select T.TAIV_PORC from ARTICULO A join TARIFA_IVA T on T.TAIV_COD = A.TAIV_COD "
                                                        "where A.ARTI_COD = ?"),
                                         {otro});
    // A manual row of an automatic list keeps its price.
    const db::Decimal manual = decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = '100102'"));
    // Removes the row from 003 only, so that one target has a row to update and the other has
    // none.
    loc.exec(loc.companyPath(QStringLiteral("003")), QStringLiteral("delete from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = ?"), {otro});

    Tflistprecios *w = abra<Tflistprecios>();
    tecla(Qt::Key_F9);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    // With the cost of 7624.96: times 1.2 is 9149.952, times 1.19 is 10888.44288, rounded once at
    // the end to 10888.44.
    const db::Decimal esperado = (costo * dec("1.2") * dec("1.19")).roundTo(2);
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = '100101'")), esperado);
    // A cost of 7500 would give 7500 / 0.75 = 10000 and, with VAT of 19 %, 11900. The rate is read
    // from the item, as it may not be 19 here.
    const db::Decimal esperado_otro = (costo_otro / dec("0.75") * (dec("1") + iva_otro / dec("100"))).roundTo(2);
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = ?"), {otro}), esperado_otro);
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = '100102'")), manual);
    for (const char *c : {"002", "003"}) {
        const QString cia = QString::fromLatin1(c);
        EXPECT_EQ(valueEn(cia, QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = '100101'"))
                      .value<db::Decimal>(),
                  esperado);
        // The setting is looked at in the targets too, because the update that wrote it ran in
        // this company only.
        EXPECT_EQ(valueEn(cia, QStringLiteral("select PRAR_AUTO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = '100101'")).toString(),
                  QStringLiteral("S"));
    }
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = ?"), {otro})
                  .value<db::Decimal>(),
              esperado_otro);
    // The missing row is passed over in 003 and not inserted, and that is no reason for an error
    // or a queue row.
    EXPECT_EQ(valueEn(QStringLiteral("003"), QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 1 and ARTI_COD = ?"), {otro})
                  .toInt(),
              0);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();

    // A second recalculation changes nothing.
    EXPECT_TRUE(precios::recalcule(dm.Velquor, QDate(2026, 12, 12)).isEmpty());
}

// --- formula ----------------------------------------------------------------------------------------

// Opens the formula screen from the lists screen with F8.
class FormulaTest : public ListasPreciosTest {
protected:
    // Goes the user's way, from the lists screen with F8, and then looks for the formula screen
    // among the open windows. The result is null if none is visible, so each test asserts it
    // before use.
    Tfcalcprecios *abra_formula()
    {
        Tflistprecios *w = abra<Tflistprecios>();
        listas_ = w;
        tecla(Qt::Key_F8);
        Tfcalcprecios *f = nullptr;
        // Hidden windows of the same type are skipped, since a closed screen may still be among
        // the top-level widgets.
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<Tfcalcprecios *>(v); p && p->isVisible())
                f = p;
        // The window is made active before it is handed over, so that the focus and the keys of
        // the test go to it.
        if (f) {
            EXPECT_TRUE(activate(f));
        }
        return f;
    }
    // Mixes on and off and two different types, so that a formula which set all the switches to
    // one value, or put back only some, would be noticed.
    void replicacion_configurada()
    {
        exec(QStringLiteral("insert into REPLICACION_CONFIGURA (REPC_TIPO, REPC_COMPANIA, REPC_REPLICA) values (126, '002', 'S')"));
        exec(QStringLiteral("insert into REPLICACION_CONFIGURA (REPC_TIPO, REPC_COMPANIA, REPC_REPLICA) values (126, '003', 'N')"));
        exec(QStringLiteral("insert into REPLICACION_CONFIGURA (REPC_TIPO, REPC_COMPANIA, REPC_REPLICA) values (11, '002', 'S')"));
    }
    // All the switches as one sorted text, to compare before and after. The three rows of
    // replicacion_configurada() read "11002S,126002S,126003N".
    QString interruptores()
    {
        return value(QStringLiteral("select list(REPC_TIPO || REPC_COMPANIA || REPC_REPLICA, ',') from (select * from "
                                    "REPLICACION_CONFIGURA order by REPC_TIPO, REPC_COMPANIA)"))
            .toString();
    }
    QPointer<Tflistprecios> listas_;
};

// The whole way through the formula: base price, operation, rounding and range, and then what must
// stay untouched outside the range.
TEST_F(FormulaTest, AListComputedFromAnotherOverARange)
{
    replicacion_configurada();
    // Read after the switches are put in and before the screen opens, to compare at the end.
    const QString antes = interruptores();
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cálculo de precios"));
    EXPECT_EQ(f->size(), QSize(398, 395));
    EXPECT_EQ(f->CbOperacion->currentText(), QStringLiteral("*"));
    // No answer about VAT is chosen at the start; the tests that leave the box like this get
    // prices without VAT added.
    EXPECT_EQ(f->CbSumarIva->currentIndex(), -1);
    // The entries here begin with the list's name: "MAY" picks list 2 and "PRE" picks list 1.
    elija(f->CbListaCalcular, QStringLiteral("MAY"));
    elija(f->CbListaBase, QStringLiteral("PRE"));
    elija(f->CbOperacion, QStringLiteral("*"));
    digite(f->EdValor, QStringLiteral("0.9"), false);
    elija(f->CbSumarIva, QStringLiteral("NO"));
    // A negative rounding works to the left of the decimal point: -2 rounds to hundreds, 0 to
    // whole pesos.
    digite(f->EdRedondeo, QStringLiteral("-2"), false);
    elija(f->GbRango->CbFamDesde, QStringLiteral("10"));
    elija(f->GbRango->CbFamHasta, QStringLiteral("10"));
    // A price of another family stays.
    const db::Decimal fuera = decimal(QStringLiteral("select first 1 PRAR_FIJO from PRECIOS_ARTICULO P join ARTICULO A on A.ARTI_COD = P.ARTI_COD "
                                                     "where P.LIPR_COD = 2 and A.FAIN_COD = '20' order by P.ARTI_COD"));
    // The formula is run by click, since F2 does nothing on this screen.
    QTest::mouseClick(f->BtGrabar, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(f->isVisible());
    // 11800 * 0.9 = 10620, rounded to the hundred.
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 2 and ARTI_COD = '100101'")), dec("10600"));
    // Works the formula out again in SQL for each item of family 10 and counts the prices that
    // differ, so one wrong price is enough to fail.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO D join PRECIOS_ARTICULO O on O.ARTI_COD = D.ARTI_COD and O.LIPR_COD = 1 "
                                    "join ARTICULO A on A.ARTI_COD = D.ARTI_COD where D.LIPR_COD = 2 and A.FAIN_COD = '10' and "
                                    "D.PRAR_FIJO <> round(O.PRAR_FIJO * 0.9, -2)")),
              0);
    // The same query as before the run: the first item of family 20 in list 2 keeps its price.
    EXPECT_EQ(decimal(QStringLiteral("select first 1 PRAR_FIJO from PRECIOS_ARTICULO P join ARTICULO A on A.ARTI_COD = P.ARTI_COD "
                                     "where P.LIPR_COD = 2 and A.FAIN_COD = '20' order by P.ARTI_COD")),
              fuera);
    // Items of the range that list 2 had no price for now have one.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO P join ARTICULO A on A.ARTI_COD = P.ARTI_COD where "
                                    "P.LIPR_COD = 2 and A.FAIN_COD = '10'")),
              cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO P join ARTICULO A on A.ARTI_COD = P.ARTI_COD where "
                                    "P.LIPR_COD = 1 and A.FAIN_COD = '10' and P.PRAR_FIJO is not null")));
    // The switches are as they were.
    EXPECT_EQ(interruptores(), antes);
}

// The screen's two buttons answer to clicks only: the keys F2 and Esc, wherever the cursor is, neither
// run the formula nor close the screen, and nothing typed is lost.
TEST_F(FormulaTest, F2AndEscAreItsButtonsCaptionsNotKeys)
{
    const QString precios = precios_lista(2);
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    // A complete, valid formula is filled in, so that a key which did run it would double the
    // prices and be seen.
    elija(f->CbListaCalcular, QStringLiteral("MAY"));
    elija(f->CbListaBase, QStringLiteral("PRE"));
    digite(f->EdValor, QStringLiteral("2"), false);
    digite(f->EdRedondeo, QStringLiteral("0"), false);
    // The cursor is put in a text box, in a drop-down and in a box of the range group, because
    // each kind of widget may treat the keys in its own way.
    for (QWidget *foco : std::initializer_list<QWidget *>{f->EdValor, f->CbListaBase, f->GbRango->EdArtDesde}) {
        SCOPED_TRACE(foco->objectName().toStdString());
        for (const Qt::Key k : {Qt::Key_F2, Qt::Key_Escape}) {
            dialogs.clear();
            foco->setFocus();
            QApplication::processEvents();
            // The events are run after the key as well, so that a close or a run that was only
            // queued would show in the checks.
            tecla(k);
            QApplication::processEvents();
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(precios_lista(2), precios);
            // Esc in a text box must not empty it or bring back an older value.
            EXPECT_EQ(f->EdValor->text(), QStringLiteral("2"));
        }
    }
    // The buttons do what their captions say.
    QTest::mouseClick(f->BtCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // Cancelling leaves the prices alone even though the formula was ready to run.
    EXPECT_EQ(precios_lista(2), precios);
}

// VAT added: 8700 + 300 = 9000, times 1.19 for an item of 19 %, whole pesos.
TEST_F(FormulaTest, VatIsAddedWhenAsked)
{
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    elija(f->CbListaCalcular, QStringLiteral("SAB"));
    elija(f->CbListaBase, QStringLiteral("MAY"));
    elija(f->CbOperacion, QStringLiteral("+"));
    digite(f->EdValor, QStringLiteral("300"), false);
    elija(f->CbSumarIva, QStringLiteral("SI"));
    digite(f->EdRedondeo, QStringLiteral("0"), false);
    // Only the lower bound is given, which for items means that single item.
    digite(f->GbRango->EdArtDesde, QStringLiteral("100101"), false);
    QTest::mouseClick(f->BtGrabar, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // VAT comes after the operation: (8700 + 300) * 1.19 = 10710. The other way round, 8700 * 1.19
    // + 300, would give 10653.
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 3 and ARTI_COD = '100101'")), dec("10710"));
    // Only the item of the range.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = 3 and ARTI_COD = '100102' and PRAR_FIJO = 8568")), 0);
}

// A list computed from itself changes its own prices in place, within the range.
TEST_F(FormulaTest, AListComputedFromItself)
{
    // The price and the code are taken from the same row, the lowest code in list 3.
    const db::Decimal antes = decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 3 and ARTI_COD = "
                                                     "(select min(ARTI_COD) from PRECIOS_ARTICULO where LIPR_COD = 3)"));
    const QString primero = value(QStringLiteral("select min(ARTI_COD) from PRECIOS_ARTICULO where LIPR_COD = 3")).toString();
    // The prices of all the other items in code order, to prove afterwards that the range held.
    const QString otros = value(QStringLiteral("select list(PRAR_FIJO, ',') from (select PRAR_FIJO from PRECIOS_ARTICULO where "
                                               "LIPR_COD = 3 and ARTI_COD <> ? order by ARTI_COD)"),
                                {primero})
                              .toString();
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    elija(f->CbListaCalcular, QStringLiteral("SAB"));
    // The same list is both the base and the result, so the formula reads the very rows that it
    // writes.
    elija(f->CbListaBase, QStringLiteral("SAB"));
    elija(f->CbOperacion, QStringLiteral("+"));
    digite(f->EdValor, QStringLiteral("100.5"), false);
    // Two decimals are kept, or the half peso of 100.5 would be lost.
    digite(f->EdRedondeo, QStringLiteral("2"), false);
    digite(f->GbRango->EdArtDesde, primero, false);
    QTest::mouseClick(f->BtGrabar, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // The sum is added exactly once and without VAT, since no answer was chosen for it.
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 3 and ARTI_COD = ?"), {primero}),
              antes + dec("100.5"));
    EXPECT_EQ(value(QStringLiteral("select list(PRAR_FIJO, ',') from (select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 3 and "
                                   "ARTI_COD <> ? order by ARTI_COD)"),
                    {primero})
                  .toString(),
              otros);
}

// A formula that fails (a division by zero, a value that is not a number, a rounding that is not a
// whole number) writes no price and leaves every replication switch as it was; the screen stays.
TEST_F(FormulaTest, AFailureLeavesThePricesAndTheSwitchesAsTheyWere)
{
    // Without any switches in the table, the comparison after a failure would prove nothing.
    replicacion_configurada();
    const QString antes = interruptores();
    const QString precios = precios_lista(2);
    struct Caso {
        const char *nombre;
        QString operacion, valor, redondeo;
    };
    // Each case spoils one thing and keeps the rest valid: the divisor, the value with a letter in
    // it, the rounding with a fraction. One error is expected for each.
    const QList<Caso> casos = {{"division by zero", QStringLiteral("/"), QStringLiteral("0"), QStringLiteral("0")},
                               {"value not a number", QStringLiteral("*"), QStringLiteral("1,2x"), QStringLiteral("0")},
                               {"rounding not whole", QStringLiteral("*"), QStringLiteral("2"), QStringLiteral("1.5")}};
    // One screen serves all the cases: a failure leaves it open with its two lists chosen, so only
    // the operation, the value and the rounding are typed again.
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    elija(f->CbListaCalcular, QStringLiteral("MAY"));
    elija(f->CbListaBase, QStringLiteral("PRE"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        elija(f->CbOperacion, c.operacion);
        digite(f->EdValor, c.valor, false);
        digite(f->EdRedondeo, c.redondeo, false);
        QTest::mouseClick(f->BtGrabar, Qt::LeftButton);
        EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(precios_lista(2), precios);
        // Checked inside the loop, so that a switch changed by one case is not hidden by the next.
        EXPECT_EQ(interruptores(), antes);
    }
    QTest::mouseClick(f->BtCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(precios_lista(2), precios);
}

// The formula goes to the other companies, run there on their own prices.
TEST_F(FormulaTest, TheFormulaGoesToTheOtherCompanies)
{
    companias();
    replicacion("SI");
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    elija(f->CbListaCalcular, QStringLiteral("MAY"));
    elija(f->CbListaBase, QStringLiteral("PRE"));
    // The drop-down answers to the operation's sign, as with "*", "+" and "/" in the other tests.
    elija(f->CbOperacion, QStringLiteral("-"));
    digite(f->EdValor, QStringLiteral("800"), false);
    digite(f->EdRedondeo, QStringLiteral("0"), false);
    digite(f->GbRango->EdArtDesde, QStringLiteral("100101"), false);
    // The upper bound is part of the range: the third price checked in the targets is that of
    // 100103.
    digite(f->GbRango->EdArtHasta, QStringLiteral("100103"), false);
    QTest::mouseClick(f->BtGrabar, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // 11800 - 800 = 11000 in this company; the targets are checked for the same figure and for the
    // two items after it.
    EXPECT_EQ(decimal(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 2 and ARTI_COD = '100101'")), dec("11000"));
    // Compared as text in code order, with the two decimals of the stored price, although the
    // formula rounds to whole pesos.
    for (const char *c : {"002", "003"})
        EXPECT_EQ(valueEn(QString::fromLatin1(c), QStringLiteral("select list(PRAR_FIJO, ',') from (select PRAR_FIJO from PRECIOS_ARTICULO "
                                                                 "where LIPR_COD = 2 and ARTI_COD between '100101' and '100103' order by ARTI_COD)"))
                      .toString(),
                  QStringLiteral("11000.00,8550.00,9500.00"));
    EXPECT_TRUE(cola().isEmpty()) << cola().join(u'|').toStdString();
}

// A double click on an item bound opens the item search; the code it picks lands in that box.
TEST_F(FormulaTest, TheItemSearchFillsTheBoxClicked)
{
    Tfcalcprecios *f = abra_formula();
    ASSERT_NE(f, nullptr);
    // The upper box is clicked, not the first one, to show that the code goes back to the box that
    // asked.
    QTest::mouseDClick(f->GbRango->EdArtHasta, Qt::LeftButton);
    TFBuscarti *busqueda = nullptr;
    // The search is a window of its own, so it is looked for among the visible top-level windows,
    // like the formula screen in abra_formula().
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<TFBuscarti *>(v); b && b->isVisible())
            busqueda = b;
    ASSERT_NE(busqueda, nullptr);
    ASSERT_TRUE(activate(busqueda));
    ASSERT_TRUE(busqueda->ubique(QStringLiteral("200101")));
    // Return is meant for the grid of results, so the grid gets the focus first.
    busqueda->GrArticulos->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_FALSE(busqueda->isVisible());
    // The formula screen is made active again and its events are run before the box is read, since
    // the code is filled in on the way back.
    ASSERT_TRUE(activate(f));
    QApplication::processEvents();
    EXPECT_EQ(f->GbRango->EdArtHasta->text(), QStringLiteral("200101"));
    EXPECT_TRUE(f->GbRango->EdArtDesde->text().isEmpty());
    // The code passed between the screens is used up, so that it cannot land in a box at a later
    // search.
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
}

// --- access -----------------------------------------------------------------------------------------

class ListasSinDerechoTest : public CatalogosTest {
protected:
    // Set in the constructor because googletest builds the fixture before it calls SetUp(), where
    // the session is prepared.
    ListasSinDerechoTest() { administrador = false; }
};

// One right governs both the lists and the formula: with its row gone, each screen tells the user
// and does not stay open.
TEST_F(ListasSinDerechoTest, WithoutTheRightBothScreensSayItAndClose)
{
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'FACTURACION' and ACUS_OPCION = 126"));
    // The messages are cleared on each pass, so the second screen cannot pass on the first one's
    // message.
    for (int i = 0; i < 2; ++i) {
        dialogs.clear();
        // The casts bring the two screen types to a common one, which the conditional operator
        // needs.
        QWidget *w = i == 0 ? static_cast<QWidget *>(ui::ScreenBase::create<Tflistprecios>())
                            : static_cast<QWidget *>(ui::ScreenBase::create<Tfcalcprecios>());
        w->show();
        // Events are run twice, so that what the first round queues, such as closing the screen,
        // is done as well before the checks.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(infos().contains(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")))
            << dialogs.texts().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        // The test made the screen itself and deletes it, so the next pass starts without it.
        delete w;
    }
}

}  // namespace listas_precios_test
