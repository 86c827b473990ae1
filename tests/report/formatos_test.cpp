// The print layout editor: the list of layouts (copy, delete) and the move dialog, driven with keys
// over a layout of exits made for each test.

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/formatos.h"
#include "shell/modformato.h"
#include "shell/pantallas.h"
#include "support/programatest.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture whose SetUp leaves document type 12 with a single layout, prefix 0000, holding three
// data items and two elements. A test logs in, opens the list with abraLista, puts it on that
// layout with elijaSalida and then sends keys. Results are read back from the tables through
// posiciones, so a check covers what was stored and not just what a screen shows.
class FormatosTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        // The base comes first because it prepares loc, the company database that the statements
        // below write to.
        ProgramaTest::SetUp();
        registrar_pantallas_formatos();
        // An exit layout with the items and elements of the examples of docs/formatos.md, in place of
        // the demo's general one.
        const QString c = loc.companyPath();
        // The two detail tables are emptied before FORMATOS, so no detail row is left without its
        // heading. The filter is on the type alone, so layouts of type 12 under other prefixes go
        // as well, and the tests can count rows by type.
        for (const char *tabla : {"FORMATO_DATOS", "FORMATO_LINEAS", "FORMATOS"})
            loc.exec(c, QStringLiteral("delete from %1 where TIDO_COD = 12").arg(QLatin1String(tabla)));
        loc.exec(c, "insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE) "
                    "values (12, '0000', 20, 'S', 40, 'Arial', 9)");
        const struct {
            int item;
            const char *dato;
            int x, y;
        } datos[] = {{1, "A", 100, 100}, {2, "B", 800, 1000}, {3, "C", 1450, 1950}};
        // The coordinates are spread so that limits can separate the items. A range of 500 to 1000
        // on X takes in B at 800 and leaves out A at 100 and C at 1450.
        for (const auto &d : datos)
            loc.exec(c, "insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, "
                        "DAFO_INI, DAFO_LONG) values (12, '0000', ?, ?, 'S', ?, ?, 1, 10)",
                     {d.item, QString::fromLatin1(d.dato), d.x, d.y});
        // The line has a width of 300 and a height of 0, the box below 400 by 200. A vertical
        // scaling therefore shows in the box's size and leaves the line's at 300x0.
        loc.exec(c, "insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, "
                    "FOLI_CADENA) values (12, '0000', 1, 'L', 200, 500, 300, 0, 'linea')");
        loc.exec(c, "insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, "
                    "FOLI_CADENA) values (12, '0000', 2, 'C', 900, 1200, 400, 200, 'cuadro')");
    }
    void TearDown() override
    {
        // The registry is reached through instancia() and outlives the test, so the screen classes
        // are taken out of it by name once the base has finished.
        ProgramaTest::TearDown();
        for (const char *clase : {"Tfformatos", "TFmoverforma", "Tfdefformato", "Tfmodformato"})
            RegistroPantallas::instancia().quitar(QString::fromLatin1(clase));
    }

    // Items and elements of a layout as "dato x,y" and "cadena x,y wxh", and the spacing.
    QStringList posiciones(const QString &prefijo = QStringLiteral("0000"))
    {
        QStringList r;
        TestLocation &l = loc;
        // The count serves as the last item number, so the items must be numbered from 1 without
        // gaps. For the layout of SetUp the answer has six entries: three items, two elements and
        // the spacing.
        const int n = l.value(l.companyPath(), "select count(*) from FORMATO_DATOS where TIDO_COD = 12 and PREF_PRE = ?", {prefijo}).toInt();
        for (int i = 1; i <= n; ++i)
            r << l.value(l.companyPath(),
                         "select DAFO_DATO || ' ' || DAFO_POSX || ',' || DAFO_POSY from FORMATO_DATOS "
                         "where TIDO_COD = 12 and PREF_PRE = ? and DAFO_ITEM = ?", {prefijo, i}).toString();
        // The two elements are read by fixed numbers. Tests that compare whole lists rely on this
        // order, with the spacing last.
        for (int i = 1; i <= 2; ++i)
            r << l.value(l.companyPath(),
                         "select FOLI_CADENA || ' ' || FOLI_POSX || ',' || FOLI_POSY || ' ' || FOLI_X || 'x' || FOLI_Y "
                         "from FORMATO_LINEAS where TIDO_COD = 12 and PREF_PRE = ? and FOLI_ITEM = ?", {prefijo, i}).toString();
        r << l.value(l.companyPath(), "select FORM_ENTRELINEA from FORMATOS where TIDO_COD = 12 and PREF_PRE = ?", {prefijo}).toString();
        return r;
    }

    Tfformatos *abraLista(Tfprincipal *w)
    {
        // The cast gives null if the screen opened is of another class. EXPECT records the failure
        // but lets the helper return, so each caller asserts the pointer again before using it.
        auto *lista = qobject_cast<Tfformatos *>(w->abra_pantalla(QStringLiteral("Tfformatos")));
        EXPECT_NE(lista, nullptr);
        return lista;
    }
    // Puts the list on the exit layout "0000".
    void elijaSalida(Tfformatos *lista)
    {
        db::ClientDataSet *ds = lista->QFormatos;
        // Walks the data set and stops with the matching row current, which is the row that the
        // list's keys and buttons act on. Both columns are compared because a type can have
        // several prefixes. Without a match the failure is recorded and the last row stays
        // current.
        for (int r = 0; r < ds->rowCount(); ++r) {
            ds->setCurrentRow(r);
            if (ds->value(QStringLiteral("TIDO_COD")).toInt() == 12 && ds->value(QStringLiteral("PREF_PRE")).toString() == u"0000")
                return;
        }
        ADD_FAILURE() << "no exit layout in the list";
    }
};

TEST_F(FormatosTest, TheListOpensOnTheInventoryLayoutsAndReadsThemAgainWhenActivated)
{
    const char *cuantos = "select count(*) from FORMATOS f join TIPO_DOCUMENTO t on t.TIDO_COD = f.TIDO_COD "
                          "where t.TIDO_MODULO = 'INVENTARIO'";
    Tfprincipal *w = login();
    Tfformatos *lista = abraLista(w);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->QFormatos->isActive());
    const int antes = loc.value(loc.companyPath(), cuantos).toInt();
    // With one layout or none, the comparisons of row counts below would prove little.
    ASSERT_GT(antes, 1);
    EXPECT_EQ(lista->QFormatos->rowCount(), antes);
    // A layout made elsewhere (another screen, another user) shows when the window is active again.
    loc.exec(loc.companyPath(), "insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS) values (12, 'ITA', 10)");
    // Sending the event directly runs the window's handler before the next line, with no need for
    // the window system to activate anything.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(lista, &activa);
    EXPECT_EQ(lista->QFormatos->rowCount(), antes + 1);
    // A list that could not be read (closed) is opened by the next activation.
    lista->QFormatos->close();
    QApplication::sendEvent(lista, &activa);
    EXPECT_TRUE(lista->QFormatos->isActive());
    EXPECT_EQ(lista->QFormatos->rowCount(), antes + 1);
    EXPECT_EQ(errorTexts(), QStringList());
}

TEST_F(FormatosTest, TheListShowsTheTypeAndThePrefixUnderTheirCaptions)
{
    Tfprincipal *w = login();
    Tfformatos *lista = abraLista(w);
    ASSERT_NE(lista, nullptr);
    // visibleColumns gives column numbers of the model, so the same number serves for the caption
    // and for the cell.
    QAbstractItemModel *modelo = lista->Rejilla->model();
    QStringList titulos, fila;
    for (int c : lista->Rejilla->visibleColumns())
        titulos << modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Tipo documento"), QStringLiteral("Prefijo")}));
    elijaSalida(lista);
    const int r = lista->QFormatos->currentRow();
    for (int c : lista->Rejilla->visibleColumns())
        fila << modelo->index(r, c).data().toString();
    EXPECT_EQ(fila, (QStringList{QStringLiteral("Salida de inventario"), QStringLiteral("0000")}));
}

TEST_F(FormatosTest, F4HandsTheChosenLayoutToTheModifyScreenAndF5OfThatToTheMoveDialog)
{
    Tfprincipal *w = login();
    Tfformatos *lista = abraLista(w);
    ASSERT_NE(lista, nullptr);
    elijaSalida(lista);
    // F4 leaves the type and prefix of the current row in fdm and then opens the modify screen,
    // which takes them from there.
    QTest::keyClick(lista->Rejilla, Qt::Key_F4);
    EXPECT_EQ(fdm->tipo_formato, 12);
    EXPECT_EQ(fdm->prefijo_formato, QStringLiteral("0000"));
    auto *mod = w->findChild<Tfmodformato *>();
    ASSERT_NE(mod, nullptr);
    ASSERT_TRUE(mod->abierto());
    EXPECT_EQ(mod->CbDocumento->currentData().toInt(), 12);
    EXPECT_EQ(mod->CbPrefijo->currentText(), QStringLiteral("0000"));
    // The hand-off is read when a screen is made: a later change of the fields does not move it.
    fdm->tipo_formato = 11;
    fdm->prefijo_formato = QStringLiteral("MED");
    // The button writes the modify screen's own type and prefix back to fdm before the move dialog
    // is made. That is why 11 and MED, set just above, are replaced by 12 and 0000.
    mod->BtMover->click();
    EXPECT_EQ(fdm->tipo_formato, 12);
    EXPECT_EQ(fdm->prefijo_formato, QStringLiteral("0000"));
    auto *mover = w->findChild<TFmoverforma *>();
    ASSERT_NE(mover, nullptr);
    // The option is left as the dialog opens with it, which moves to the right: with 10 typed and
    // no limits, X goes from 100 to 110, 800 to 810 and 1450 to 1460, while Y stays.
    QTest::keyClicks(mover->EdPosiciones, QStringLiteral("10"));
    QTest::keyClick(mover->EdPosiciones, Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList());
    EXPECT_EQ(posiciones().mid(0, 3), (QStringList{"A 110,100", "B 810,1000", "C 1460,1950"}));
}

TEST_F(FormatosTest, CopyingToAPrefixTwiceFailsTheSecondTimeWithAClearMessage)
{
    // The statement works whether or not the demo data already has the prefix MED for exits, and
    // the copy panel needs it in its list.
    loc.exec(loc.companyPath(), "update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) values (12, 'MED', '000001') matching (TIDO_COD, PREF_PRE)");
    Tfprincipal *w = login();
    Tfformatos *lista = abraLista(w);
    ASSERT_NE(lista, nullptr);
    elijaSalida(lista);
    // Both rounds do the same steps. The panel closes on F2 in both, also when the copy is
    // refused, and the list is put back on 0000 so that the second round copies the same source.
    for (int vez = 0; vez < 2; ++vez) {
        lista->BtCopiar->click();
        ASSERT_FALSE(lista->PnCopia->isHidden());
        const int prefijos = loc.value(loc.companyPath(), "select count(*) from PREFIJOS where TIDO_COD = 12").toInt();
        EXPECT_EQ(lista->CbPrefijo->count(), prefijos);   // the exit prefixes
        lista->CbPrefijo->setCurrentIndex(lista->CbPrefijo->findText(QStringLiteral("MED")));
        QTest::keyClick(lista->CbPrefijo, Qt::Key_F2);
        EXPECT_TRUE(lista->PnCopia->isHidden());
        elijaSalida(lista);
    }
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Ya existe un formato de Salida de inventario con el prefijo MED.")});
    // The first copy carried everything; the second changed nothing.
    EXPECT_EQ(posiciones(QStringLiteral("MED")), posiciones());
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from FORMATO_LINEAS where TIDO_COD = 12 and PREF_PRE = 'MED'").toInt(), 2);
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from FORMATOS where TIDO_COD = 12 and PREF_PRE = 'MED'").toInt(), 1);
}

TEST_F(FormatosTest, DeleteAsksFirst)
{
    Tfprincipal *w = login();
    Tfformatos *lista = abraLista(w);
    ASSERT_NE(lista, nullptr);
    elijaSalida(lista);
    const int antes = lista->QFormatos->rowCount();
    // The answer has to be queued before the key is sent, because the question is asked while the
    // key is being handled.
    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(lista->Rejilla, Qt::Key_F3);
    EXPECT_EQ(lista->QFormatos->rowCount(), antes);
    elijaSalida(lista);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(lista->Rejilla, Qt::Key_F3);
    // Index 1 is the second question, the one answered with yes. The text names the type and the
    // prefix of the layout about to go.
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question).value(1),
              QStringLiteral("Esta seguro de borrar el formato de Salida de inventario 0000?"));
    EXPECT_EQ(lista->QFormatos->rowCount(), antes - 1);
    // The items go with their layout. Counting the whole type is enough, since SetUp left 0000 as
    // its single layout.
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from FORMATO_DATOS where TIDO_COD = 12").toInt(), 0);
}

// Each case gives an option, an amount, the two limits and the expected layout. Options 0 and 1
// add to and subtract from X, 2 subtracts from Y, 4 halves Y and 7 doubles X. Results stay between
// 0 and 1500 in X: 100 less 150 gives 0, and 800 doubled gives 1500. With a lower limit the
// scaling starts there: 1950 from 1000 becomes 1000 + 950 / 2 = 1475. The spacing is halved just
// in the case without limits.
TEST_F(FormatosTest, MoveAndScaleChangeThePositionsAsMoverFormatoSays)
{
    const struct {
        int opcion;
        const char *posiciones, *desde, *hasta;
        QStringList esperado;
    } casos[] = {
        {0, "50", "", "", {"A 150,100", "B 850,1000", "C 1500,1950", "linea 250,500 300x0", "cuadro 950,1200 400x200", "40"}},
        {1, "150", "0", "2000", {"A 0,100", "B 650,1000", "C 1300,1950", "linea 50,500 300x0", "cuadro 750,1200 400x200", "40"}},
        {0, "50", "500", "1000", {"A 100,100", "B 850,1000", "C 1450,1950", "linea 200,500 300x0", "cuadro 950,1200 400x200", "40"}},
        {2, "100", "900", "", {"A 100,100", "B 800,900", "C 1450,1850", "linea 200,500 300x0", "cuadro 900,1100 400x200", "40"}},
        {4, "", "", "", {"A 100,50", "B 800,500", "C 1450,975", "linea 200,250 300x0", "cuadro 900,600 400x100", "20"}},
        {4, "", "1000", "2000", {"A 100,100", "B 800,1000", "C 1450,1475", "linea 200,500 300x0", "cuadro 900,1100 400x100", "40"}},
        {7, "", "", "", {"A 200,100", "B 1500,1000", "C 1500,1950", "linea 400,500 600x0", "cuadro 1500,1200 800x200", "40"}},
    };
    const QStringList original = posiciones();
    for (const auto &c : casos) {
        // Each case starts from the layout as made.
        loc.exec(loc.companyPath(), "update FORMATO_DATOS set DAFO_POSX = case DAFO_ITEM when 1 then 100 when 2 then 800 else 1450 end, "
                                    "DAFO_POSY = case DAFO_ITEM when 1 then 100 when 2 then 1000 else 1950 end where TIDO_COD = 12");
        loc.exec(loc.companyPath(), "update FORMATO_LINEAS set FOLI_POSX = case FOLI_ITEM when 1 then 200 else 900 end, "
                                    "FOLI_POSY = case FOLI_ITEM when 1 then 500 else 1200 end, FOLI_X = case FOLI_ITEM when 1 then 300 else 400 end, "
                                    "FOLI_Y = case FOLI_ITEM when 1 then 0 else 200 end where TIDO_COD = 12");
        loc.exec(loc.companyPath(), "update FORMATOS set FORM_ENTRELINEA = 40 where TIDO_COD = 12");
        // Confirms that the three updates restore what SetUp made. If the two drifted apart, the
        // expected positions would no longer belong to this starting point.
        ASSERT_EQ(posiciones(), original);
        Tfprincipal *w = login();
        // Must be set before the dialog is opened, since it reads the layout to work on when it is
        // made.
        fdm->tipo_formato = 12;
        fdm->prefijo_formato = QStringLiteral("0000");
        auto *mover = qobject_cast<TFmoverforma *>(w->abra_pantalla(QStringLiteral("TFmoverforma")));
        ASSERT_NE(mover, nullptr);
        mover->CbOpciones->setCurrentIndex(c.opcion);
        // Options 0 to 3 move by an amount and need the box. From 4 on they scale by a fixed
        // factor, so the box is locked and nothing is typed in it.
        EXPECT_EQ(mover->EdPosiciones->isEnabled(), c.opcion < 4);
        if (c.opcion < 4)
            QTest::keyClicks(mover->EdPosiciones, QString::fromLatin1(c.posiciones));
        QTest::keyClicks(mover->EdDesde, QString::fromLatin1(c.desde));
        QTest::keyClicks(mover->EdHasta, QString::fromLatin1(c.hasta));
        QTest::keyClick(mover->EdHasta, Qt::Key_F2);
        EXPECT_EQ(errorTexts(), QStringList()) << c.opcion;
        EXPECT_EQ(posiciones(), c.esperado) << c.opcion << " " << c.posiciones << " " << c.desde << "-" << c.hasta;
    }
}

TEST_F(FormatosTest, MoveWithATextThatIsNotANumberRunsNothing)
{
    Tfprincipal *w = login();
    fdm->tipo_formato = 12;
    fdm->prefijo_formato = QStringLiteral("0000");
    auto *mover = qobject_cast<TFmoverforma *>(w->abra_pantalla(QStringLiteral("TFmoverforma")));
    ASSERT_NE(mover, nullptr);
    const QStringList antes = posiciones();
    // The amount starts with a digit, so a conversion that stopped at the first letter would move
    // by 5. One error and unchanged tables show that the whole text has to be a number.
    QTest::keyClicks(mover->EdPosiciones, QStringLiteral("5x"));
    QTest::keyClick(mover->EdPosiciones, Qt::Key_F2);
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(posiciones(), antes);
    // The scaling options clear and lock the positions box.
    QTest::keyClicks(mover->EdPosiciones, QStringLiteral("7"));
    // The box holds 5x7 at this point, so the empty text below comes from the change of option.
    mover->CbOpciones->setCurrentIndex(5);
    EXPECT_EQ(mover->EdPosiciones->text(), QString());
    EXPECT_FALSE(mover->EdPosiciones->isEnabled());
}

}  // namespace
