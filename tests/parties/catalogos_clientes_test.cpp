// The catalogues that classify customers driven with keys as a user would: districts and zones with
// their contact days, legalisation hours, route description and maps, the branch filter of the
// districts, sales channels, sectors, portfolio groups and relation types, and the database's
// refusals of each. Also the weekday sets the zone and customer screens share.

#include "fixture.h"

#include "parties/canal.h"
#include "parties/diassemana.h"
#include "parties/grupscart.h"
#include "parties/pantallas_cls.h"
#include "parties/sectores.h"
#include "parties/tiporela.h"
#include "parties/zonas.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "receivables/dmcar.h"
#include "shell/apertura.h"
#include "shell/pantallamaestra.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace catalogos_clientes_test {

// The account pickers the zone grid asks for.
struct EspiaPicker : ValidadorCuentas {
    // Each entry keeps how the picker was called: N or L for the niif flag, the text it started
    // on, and 1 or 0 for ocultar. A call with false, "413505" and true is logged as "L:413505:1".
    QStringList pedidos;   // "L:text:hidden"
    // The account the next picker call answers with; left empty, the call behaves like a picker
    // the user cancelled.
    QString elegida;
    // Both checks accept whatever code they get and log nothing, so pedidos holds nothing but
    // openings of the picker.
    bool valide_cuenta(const QString &) override { return true; }
    bool valide_cuenta_niif(const QString &) override { return true; }
    bool seleccione_cuenta(bool niif, const QString &texto, QString &cuenta, bool ocultar) override
    {
        pedidos << (niif ? QStringLiteral("N:") : QStringLiteral("L:")) + texto + (ocultar ? QStringLiteral(":1") : QStringLiteral(":0"));
        // Written before the result is known, so on a cancel the caller's variable becomes empty
        // as well as the function returning false.
        cuenta = elegida;
        return !elegida.isEmpty();
    }
};

// Fixture of these tests: it registers the catalogue screens, opens them and drives their grids
// through real key and mouse events, so focus and the current row matter. Most helpers work on
// whichever row is current, and rows of a lower level depend on the current row of the level
// above.
class CatalogosClientesTest : public TercerosTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside the base SetUp returns from that function alone, so the check
        // after it is needed to stop here before the screens are registered.
        TercerosTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_cls();
    }
    void TearDown() override
    {
        // Screens go before the base class takes its own state down. This also removes those a
        // test left open after stopping early at a fatal assertion. The member car is destroyed
        // later still, with the fixture, so datasets of it used by a screen outlive that screen.
        borre_pantallas_abiertas();
        TercerosTest::TearDown();
    }

    // Opens a screen by its type, without going through the registry of names that abra_pantalla
    // uses, and returns it with its own class so tests can reach its grids and datasets.
    template <typename T>
    T *abra()
    {
        T *w = ui::ScreenBase::create<T>();
        // A function that returns a value cannot use the fatal ASSERT form, so a screen that fails
        // to activate is reported and the test goes on with it.
        EXPECT_TRUE(activate(w));
        return w;
    }

    // Types into a cell as a user does: the first key opens the editor, Tab commits it.
    static void escriba(ui::DataGrid *g, int fila, const QString &campo, const QString &texto)
    {
        db::ClientDataSet *c = g->dataSet();
        const int columna = c->columnOfField(campo);
        // Stops this helper alone: a misspelt field is reported and nothing is typed, but the
        // calling test continues with its next line.
        ASSERT_GE(columna, 0) << campo.toStdString();
        g->setFocus();
        g->setCurrentIndex(c->index(fila, columna));
        // The key goes to the grid because no editor exists yet. Events are then processed so that
        // the editor opens and takes the focus.
        QTest::keyClicks(g, texto.left(1));
        QApplication::processEvents();
        // The remaining characters belong to the editor that now has the focus; the grid stands in
        // when no widget has it.
        QWidget *editor = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        // A text of one character, such as the code "2", was already typed whole by the key that
        // opened the editor.
        if (texto.size() > 1)
            QTest::keyClicks(editor, texto.mid(1));
        // Tab also moves on and can leave the next cell's editor open, so a later Esc may close
        // that editor before it reaches the box or screen.
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Chooses `nombre` in the list of a lookup cell: the cell's editor opened, Down until it shows,
    // Tab.
    static void elija(ui::DataGrid *g, int fila, const QString &campo, const QString &nombre)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        g->setCurrentIndex(c->index(fila, c->columnOfField(campo)));
        g->edit(g->currentIndex());
        QApplication::processEvents();
        // The open editor is found through the focus, hence the events processed just before. Any
        // other widget here means the cell is not a list.
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr) << campo.toStdString();
        // A cell without a value opens with nothing selected, and the first Down moves onto an
        // entry of the list.
        if (combo->currentIndex() < 0)
            QTest::keyClick(combo, Qt::Key_Down);
        // The search only goes down and gives up after as many steps as the list has entries. A
        // name that is missing, or that stands above the current entry, therefore ends in the
        // assertion below instead of an endless loop.
        for (int i = 0; i < combo->count() && combo->currentText() != nombre; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), nombre);
        QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Alt + a letter as a user presses it; the button it names is clicked a moment later.
    static bool alt(Qt::Key letra, const std::function<bool()> &hecho)
    {
        // Returning right after the key would be too early, so the caller passes the condition
        // that shows the button has acted. The wait ends as soon as it holds, and gives false
        // after 5000 ms.
        tecla(letra, Qt::AltModifier);
        return QTest::qWaitFor(hecho, 5000);
    }
    // A new row at the end of the grid (Down on its last row, Insert on an empty grid).
    static int fila_nueva(ui::DataGrid *g)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        // Down adds a row only from the last one, so that row is made current first. An empty grid
        // has no row to move from and needs Insert.
        if (c->recordCount() > 0) {
            g->setCurrentIndex(c->index(c->recordCount() - 1, 0));
            QTest::keyClick(g, Qt::Key_Down);
        } else {
            QTest::keyClick(g, Qt::Key_Insert);
        }
        // The index is taken after the key so that the caller can hand it to escriba or elija for
        // the cells of the new row.
        return c->currentRow();
    }
    // Finds a row by the value of a field and makes it current, as a click on it would. On a grid
    // with lower levels this also changes the rows those show, so districts are located before
    // their zones.
    static int ubique(ui::DataGrid *g, const QString &campo, const QString &valor)
    {
        db::ClientDataSet *c = g->dataSet();
        // Rows not fetched yet would be missed by the loop, which runs up to recordCount.
        c->fetchAll();
        const int f = c->fieldIndex(campo);
        for (int i = 0; i < c->recordCount(); ++i)
            if (c->rowValues(i).value(f).toString().trimmed() == valor) {
                g->setFocus();
                // A field that has no column in the grid gives a negative column, which is raised
                // to 0 so the row can still become current.
                g->setCurrentIndex(c->index(i, qMax(0, c->columnOfField(campo))));
                return i;
            }
        // Not fatal: the test is marked as failed but goes on, with the current row left where it
        // was.
        ADD_FAILURE() << "no row " << valor.toStdString();
        return -1;
    }
    // Deletes the grid's current row with Ctrl+Delete, confirming.
    void borre_fila(ui::DataGrid *g)
    {
        // The answer is queued before the key is pressed, because the confirmation comes up while
        // that key is being handled and would find no answer if it were queued afterwards.
        dialogs.expectQuestion(ui::Answer::Ok);
        g->setFocus();
        tecla(Qt::Key_Delete, Qt::ControlModifier);
    }
    static void doble_clic(ui::DataGrid *g, int fila, const QString &campo)
    {
        const QModelIndex i = g->model()->index(fila, g->dataSet()->columnOfField(campo));
        // A cell outside the visible part has no usable position to click on, so it is brought
        // into view before its rectangle is asked for.
        g->scrollTo(i);
        // Sent to the viewport because a Qt item view receives its mouse events there, and
        // visualRect is given in the viewport's coordinates.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QApplication::processEvents();
    }
    static QStringList titulos(ui::DataGrid *g)
    {
        // Titles are collected in column order, so comparing the list checks the order and the
        // number of columns as well as their wording.
        QStringList t;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            t << g->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // The ticks in the order of the boxes, Monday at 0 and Sunday at 6; the box at position i
    // weighs 2 to the power i in the stored number.
    static QList<bool> marcados(TDiasSemana *d)
    {
        QList<bool> m;
        for (int i = 0; i < diassemana::kDias; ++i)
            m << d->dia(i)->isChecked();
        return m;
    }
    // A customer of the demo placed in a district, channel and portfolio group.
    void cliente_en(const QString &nit, const QString &zona, const QString &subzona, int canal, int grupo)
    {
        // The third party and the customer must exist before the update: an update that matches no
        // row changes nothing and would leave the customer unclassified.
        tercero(nit, QStringLiteral("CLIENTE CLASIFICADO"), QStringLiteral("S"));
        cliente(nit);
        exec(QStringLiteral("update CLIENTES set ZONA_ID = ?, SUBZ_COD = ?, CLIE_CANAL = ?, GRCA_COD = ? where TERC_NIT = ?"),
             {zona, subzona, canal, grupo, nit});
    }

    // The portfolio groups screen edits the TGruposCart dataset of this object instead of one of
    // its own, so it has to exist for as long as the screens do.
    Tfdmcar car;
};

// --- weekday sets ---------------------------------------------------------------------------------------

TEST_F(CatalogosClientesTest, AWeekdaySetTicksItsDaysAndHigherBitsAreIgnored)
{
    // Each case gives the number put in, the ticks expected and the number read back. Seven bits
    // count, so 149, which is 128 + 21, comes back as 21, and -1, with every bit set, as 127.
    const struct {
        int mascara;
        // Monday first: 21 is 1 + 4 + 16, so Monday, Wednesday and Friday; 96 is 32 + 64, so the
        // weekend.
        QList<bool> dias;
        int vuelta;
    } casos[] = {
        {0, {false, false, false, false, false, false, false}, 0},
        {21, {true, false, true, false, true, false, false}, 21},
        {96, {false, false, false, false, false, true, true}, 96},
        {127, {true, true, true, true, true, true, true}, 127},
        {128 + 21, {true, false, true, false, true, false, false}, 21},
        {-1, {true, true, true, true, true, true, true}, 127},
    };
    // One widget serves all the cases, so each mask must also clear the ticks the previous one
    // left: 96 after 21 unticks Monday, Wednesday and Friday.
    TDiasSemana dias(QStringLiteral("Visita"));
    for (const auto &c : casos) {
        dias.ponga_mascara(c.mascara);
        EXPECT_EQ(marcados(&dias), c.dias) << c.mascara;
        EXPECT_EQ(dias.mascara(), c.vuelta) << c.mascara;
        QList<bool> d;
        // The free function must split the number just as the widget does, since it is an
        // independent way to read the same stored value.
        for (bool b : diassemana::dias(c.mascara))
            d << b;
        EXPECT_EQ(d, c.dias) << c.mascara;
    }
    // Clearing Sunday of every day leaves 63.
    dias.ponga_mascara(127);
    // Position 6 weighs 64, and 127 - 64 gives 63.
    dias.dia(6)->setChecked(false);
    EXPECT_EQ(dias.mascara(), 63);
    EXPECT_EQ(dias.dia(2)->text(), QStringLiteral("Miércoles"));
    EXPECT_EQ(dias.dia(5)->text(), QStringLiteral("Sábado"));
}

// --- zones --------------------------------------------------------------------------------------------------

TEST_F(CatalogosClientesTest, TheZonesScreenShowsDistrictsWithTheirZonesAndNames)
{
    Tfzonas *w = abra<Tfzonas>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Distritos/Zonas"));
    EXPECT_EQ(w->size(), QSize(808, 455));
    EXPECT_EQ(titulos(w->DgZonas),
              (QStringList{"Cód.", "Nombre", "Agencia", "Cta.Ventas", "Cta.Cliente", "Cta.Retefte", "Cta.ReteIva", "Cta.ReteIca",
                           "Cta.anticipo", "CC Supervisor", "Supervisor", "Centro C.", "Bod.", "V%", "V%Gr", "V%Dv", "V%DvG", "E%",
                           "E%Gr", "E%Dv", "E%DvG"}));
    EXPECT_EQ(titulos(w->DgSubzonas), (QStringList{"Cód.", "Nombre", "Vendedor", "Cobrador", "Conductor", "Franja", "Seccion",
                                                   "Dscto", "Subcentro", "Obs.", "Mapa"}));
    // The screen opens on its first district, MED, without any row being chosen. Several tests
    // rely on this when they act on row 0 or on the current row straight after opening.
    EXPECT_EQ(w->CZonas->text(QStringLiteral("ZONA_ID")), QStringLiteral("MED"));
    EXPECT_EQ(w->CZonas->recordCount(), 3);
    // These three are the zones of MED alone, as the move to another district further down shows.
    EXPECT_EQ(w->CSubzonas->recordCount(), 3);
    // Names shown for the stored codes.
    EXPECT_EQ(w->DgZonas->displayText(w->CZonas->index(0, w->CZonas->columnOfField(QStringLiteral("SUCU_ID")))),
              QStringLiteral("PRINCIPAL MEDELLIN"));
    // displayText gives what the user reads, while the dataset keeps the code. Comparing against
    // the name checks that the lookup is in place.
    EXPECT_EQ(w->DgSubzonas->displayText(w->CSubzonas->index(0, w->CSubzonas->columnOfField(QStringLiteral("VEND_COD")))),
              QStringLiteral("MARIA FERNANDA GIRALDO"));
    EXPECT_EQ(w->DgSubzonas->displayText(w->CSubzonas->index(0, w->CSubzonas->columnOfField(QStringLiteral("COBR_COD")))),
              QStringLiteral("CARLOS ALBERTO MEJIA"));
    // The zones follow the district.
    ubique(w->DgZonas, QStringLiteral("ZONA_ID"), QStringLiteral("SUR"));
    // Two rows instead of three: moving the current district has replaced the zones of MED with
    // those of SUR.
    EXPECT_EQ(w->CSubzonas->recordCount(), 2);
    EXPECT_EQ(w->CSubzonas->text(QStringLiteral("SUBZ_NOM")), QStringLiteral("ITAGUI"));
    // No context menu on these grids.
    EXPECT_EQ(w->DgZonas->contextMenuPolicy(), Qt::NoContextMenu);
}

// The driver column offers third parties filtered by a mark. One with the mark and one without it
// are created, and both the name shown and the entries of the list are checked.
TEST_F(CatalogosClientesTest, ADriverIsAThirdPartyMarkedSoAndShowsByName)
{
    tercero(QStringLiteral("71222333"), QStringLiteral("PEDRO CONDUCTOR"), QStringLiteral("N"), QStringLiteral("N"),
            QStringLiteral("S"), QStringLiteral("S"));
    // Created with the helper's default flags, so it is a valid third party that must still be
    // absent from the list.
    tercero(QStringLiteral("71222444"), QStringLiteral("NO ES CONDUCTOR"));
    // Put in the database before the screen opens, because the screen shows the zones it reads
    // from there.
    exec(QStringLiteral("update SUBZONA set COND_COD = '71222333' where ZONA_ID = 'MED' and SUBZ_COD = '01'"));
    Tfzonas *w = abra<Tfzonas>();
    const int col = w->CSubzonas->columnOfField(QStringLiteral("COND_COD"));
    EXPECT_EQ(w->DgSubzonas->displayText(w->CSubzonas->index(0, col)), QStringLiteral("PEDRO CONDUCTOR"));
    QStringList conductores;
    // The list is read from the column itself, so no editor has to be opened to see which names it
    // offers.
    for (const ui::DataGrid::ListItem &i : w->DgSubzonas->listItems(col))
        conductores << i.name;
    EXPECT_TRUE(conductores.contains(QStringLiteral("PEDRO CONDUCTOR")));
    EXPECT_FALSE(conductores.contains(QStringLiteral("NO ES CONDUCTOR")));
}

// F8 ticks the contact days of the zone; F2 in the box stores the sets, F2 again saves them.
TEST_F(CatalogosClientesTest, VisitDaysTickedInTheBoxAreStoredAsTheirSum)
{
    Tfzonas *w = abra<Tfzonas>();
    // The stored 10 is 2 + 8. Starting with days already ticked shows that the box loads the
    // zone's own sets.
    ubique(w->DgSubzonas, QStringLiteral("SUBZ_COD"), QStringLiteral("02"));   // visits 10: Tuesday and Thursday
    tecla(Qt::Key_F8);
    ASSERT_TRUE(w->PnProgramacion->isVisible());
    EXPECT_EQ(w->PnProgramacion->title(), QStringLiteral("Programación de contactos con clientes"));
    EXPECT_EQ(marcados(w->PnProgramacion->Visita), (QList<bool>{false, true, false, true, false, false, false}));
    EXPECT_EQ(marcados(w->PnProgramacion->Llamada), (QList<bool>{false, true, false, false, false, false, false}));
    // The focus starts on Monday of the calls, and the Tab counts below are measured from there.
    EXPECT_EQ(QApplication::focusWidget(), w->PnProgramacion->Llamada->dia(0));
    // Tab to Monday of "Visita", then Space on Monday, Tuesday, Wednesday, Thursday and Friday.
    for (int i = 0; i < diassemana::kDias; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->PnProgramacion->Visita->dia(0));
    // Space toggles a box, so days already ticked are cleared. From Tuesday and Thursday, the five
    // presses leave Monday, Wednesday and Friday: 10 becomes 1 + 4 + 16 = 21.
    for (int d = 0; d < 5; ++d) {
        tecla(Qt::Key_Space);
        tecla(Qt::Key_Tab);
    }
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->PnProgramacion->isVisible());
    EXPECT_TRUE(w->isVisible());
    // At this point the new set is in the dataset only; the second F2 takes it to the database.
    EXPECT_EQ(w->CSubzonas->value(QStringLiteral("SUBZ_VISITA")).toInt(), 21);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select SUBZ_VISITA from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '02'")), 21);
    // The box handles three sets together, so the two that were not touched are checked to have
    // kept their values: calls 2 (Tuesday) and deliveries 20 (Wednesday and Friday).
    EXPECT_EQ(cuenta(QStringLiteral("select SUBZ_LLAMADA from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '02'")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select SUBZ_ENTREGA from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '02'")), 20);
}

// Covers both ends of a set: all seven days, and a weekend alone, which uses the two highest bits.
// The box is opened and accepted with its buttons here, not with F8 and F2.
TEST_F(CatalogosClientesTest, EveryDayTickedStores127AndCallsOf96ShowTheWeekend)
{
    exec(QStringLiteral("update SUBZONA set SUBZ_LLAMADA = 96 where ZONA_ID = 'SUR' and SUBZ_COD = '01'"));
    Tfzonas *w = abra<Tfzonas>();
    // The district goes first, because zone codes repeat between districts: 01 exists in MED as
    // well as in SUR.
    ubique(w->DgZonas, QStringLiteral("ZONA_ID"), QStringLiteral("SUR"));
    ubique(w->DgSubzonas, QStringLiteral("SUBZ_COD"), QStringLiteral("01"));
    w->BtVisitas->click();
    ASSERT_TRUE(w->PnProgramacion->isVisible());
    EXPECT_EQ(marcados(w->PnProgramacion->Llamada), (QList<bool>{false, false, false, false, false, true, true}));
    // Every delivery day (42 had Tuesday, Thursday and Saturday).
    for (int i = 0; i < 2 * diassemana::kDias; ++i)
        tecla(Qt::Key_Tab);
    // Fourteen Tabs pass the seven boxes of the calls and the seven of the visits, and the next
    // box is Monday of the deliveries.
    ASSERT_EQ(QApplication::focusWidget(), w->PnProgramacion->Entrega->dia(0));
    for (int d = 0; d < diassemana::kDias; ++d) {
        // A press on a ticked day would clear it, so Space goes only to those still empty. From 42
        // (2 + 8 + 32) that adds Monday, Wednesday, Friday and Sunday, 1 + 4 + 16 + 64 = 85, which
        // makes 127.
        if (!w->PnProgramacion->Entrega->dia(d)->isChecked())
            tecla(Qt::Key_Space);
        tecla(Qt::Key_Tab);
    }
    w->PnProgramacion->BtContinuar->click();
    EXPECT_EQ(w->CSubzonas->value(QStringLiteral("SUBZ_ENTREGA")).toInt(), 127);
    // Accepting the box stores the calls too, so the weekend must come back as the same 96 it was
    // loaded from.
    EXPECT_EQ(w->CSubzonas->value(QStringLiteral("SUBZ_LLAMADA")).toInt(), 96);
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select SUBZ_ENTREGA from SUBZONA where ZONA_ID = 'SUR' and SUBZ_COD = '01'")), 127);
}

// Esc has two levels here: the first closes the box and drops its ticks, the second closes the
// screen. Both the dataset and the database must still hold the old value.
TEST_F(CatalogosClientesTest, EscInTheContactDaysBoxStoresNothing)
{
    Tfzonas *w = abra<Tfzonas>();
    tecla(Qt::Key_F8);
    ASSERT_TRUE(w->PnProgramacion->isVisible());
    tecla(Qt::Key_Space);   // Monday of "Llamada", which had it
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->PnProgramacion->isVisible());
    EXPECT_TRUE(w->isVisible());
    // The press of Space would have turned the 1 into 0, so a 1 here shows that the tick cleared
    // in the box never reached the zone.
    EXPECT_EQ(w->CSubzonas->value(QStringLiteral("SUBZ_LLAMADA")).toInt(), 1);
    // Besides the value, the row must not be left in edit, or the screen would carry a change the
    // user had given up.
    EXPECT_EQ(w->CSubzonas->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(w->CZonas->totalChangeCount(), 0);
    // Esc again: the screen closes.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select SUBZ_LLAMADA from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '01'")), 1);
}

// A zone typed with nothing but code and name must be stored with 0 in its discount and its three
// day sets, where 0 means no day ticked.
TEST_F(CatalogosClientesTest, ANewZoneStartsWithoutDaysNorDiscount)
{
    Tfzonas *w = abra<Tfzonas>();
    // The new zone belongs to the district that is current when it is added, so its ZONA_ID of NAL
    // comes from here and is never typed.
    ubique(w->DgZonas, QStringLiteral("ZONA_ID"), QStringLiteral("NAL"));
    const int f = fila_nueva(w->DgSubzonas);
    escriba(w->DgSubzonas, f, QStringLiteral("SUBZ_COD"), QStringLiteral("02"));
    escriba(w->DgSubzonas, f, QStringLiteral("SUBZ_NOM"), QStringLiteral("COSTA"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    const db::Row r = admin.selectOne(QStringLiteral("select SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA, SUBZ_NOM from SUBZONA "
                                                     "where ZONA_ID = 'NAL' and SUBZ_COD = '02'"));
    // Stops the test if the zone was not written, before its columns are read by position.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("0"));
    EXPECT_EQ(r.value(1).toInt(), 0);
    EXPECT_EQ(r.value(2).toInt(), 0);
    EXPECT_EQ(r.value(3).toInt(), 0);
    EXPECT_EQ(r.text(4), QStringLiteral("COSTA"));
}

// A user of a branch sees the districts of that branch and of every branch only when the company
// filters them.
TEST_F(CatalogosClientesTest, TheBranchFilterListsTheUsersBranchAndBranchZeroOnly)
{
    exec(QStringLiteral("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (3, 'SUCURSAL BELLO')"));
    // District BEL belongs to the new branch 3 and is the row that tells this user's list from
    // that of branch 1.
    exec(QStringLiteral("insert into ZONAS (ZONA_ID, ZONA_NOM, SUCU_ID) values ('BEL', 'BELLO', 3)"));
    const struct {
        // The user's own branch. A user of branch 0 gets the full list even with the filter on.
        int agencia;
        const char *filtro;
        // Listed in the order of the grid, by code, because the lists are compared position by
        // position.
        QStringList zonas;
    } casos[] = {
        {3, "SI", {"BEL", "NAL"}},
        {3, "NO", {"BEL", "MED", "NAL", "SUR"}},
        {0, "SI", {"BEL", "MED", "NAL", "SUR"}},
        {1, "SI", {"MED", "NAL"}},
    };
    for (const auto &c : casos) {
        // Both the setting and the user's branch are set before the screen opens, since its list
        // of districts is filtered as it opens.
        setConfig("CARTERA", "GENERAL", "FILTRAR ZONAS DE CARTERA POR AGENCIAS", QString::fromLatin1(c.filtro));
        dm.agencia_usuario = c.agencia;
        Tfzonas *w = abra<Tfzonas>();
        QStringList zonas;
        for (int i = 0; i < w->CZonas->recordCount(); ++i)
            zonas << w->CZonas->rowValues(i).value(w->CZonas->fieldIndex(QStringLiteral("ZONA_ID"))).toString();
        EXPECT_EQ(zonas, c.zonas) << c.agencia << " " << c.filtro;
        // Closed before the next case, which needs a newly opened screen to apply its own setting
        // and branch.
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}

// The legalisation hours are written by their box at once: closing the screen with Esc afterwards
// keeps them, and drops what was typed in the grids.
TEST_F(CatalogosClientesTest, LegalisationHoursSavedByTheirBoxSurviveEsc)
{
    // The first district legalises on Mondays, Wednesdays and Fridays (the demo's has every day).
    exec(QStringLiteral("delete from ZONA_LEGALIZA where ZONA_ID = 'MED' and ZOLE_DIA not in (1, 3, 5)"));
    Tfzonas *w = abra<Tfzonas>();
    // An unsaved change in the grid, made before the box is used. It must survive neither as part
    // of the box's own save nor after the Esc that closes the screen.
    escriba(w->DgZonas, 0, QStringLiteral("ZONA_NOM"), QStringLiteral("MEDELLIN Y AREA"));
    tecla(Qt::Key_F9);
    ASSERT_TRUE(w->PnLegaliza->isVisible());
    EXPECT_EQ(w->PnLegaliza->title(), QStringLiteral("Horario de legalización"));
    EXPECT_EQ(w->CLegaliza->recordCount(), 3);
    EXPECT_EQ(titulos(w->DgLegaliza), (QStringList{"Zona", "Dia", "Hora"}));
    // The second row holds day 3 and shows as Wednesday, so this table numbers the days from 1 for
    // Monday. That is unlike the contact days, where Wednesday weighs 4 within a sum.
    EXPECT_EQ(w->DgLegaliza->displayText(w->CLegaliza->index(1, 1)), QStringLiteral("Miércoles"));
    const int f = fila_nueva(w->DgLegaliza);
    // The box fills in the district by itself on a new row, so only day and hour have to be
    // entered.
    EXPECT_EQ(w->CLegaliza->text(QStringLiteral("ZONA_ID")), QStringLiteral("MED"));
    elija(w->DgLegaliza, f, QStringLiteral("ZOLE_DIA"), QStringLiteral("Sábado"));
    escriba(w->DgLegaliza, f, QStringLiteral("ZOLE_HORA"), QStringLiteral("12:30:00"));
    EXPECT_EQ(w->DgLegaliza->displayText(w->CLegaliza->index(f, 1)), QStringLiteral("Sábado"));
    // F2 acts on the box while it is open: it writes the hours and hides the box, and the screen
    // with its pending change stays.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->PnLegaliza->isVisible());
    EXPECT_TRUE(w->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Saturday was chosen by name and must have been stored as day 6.
    EXPECT_EQ(value(QStringLiteral("select ZOLE_HORA from ZONA_LEGALIZA where ZONA_ID = 'MED' and ZOLE_DIA = 6")).toTime(),
              QTime(12, 30));
    // The three rows left by the delete above plus the Saturday just added.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ZONA_LEGALIZA where ZONA_ID = 'MED'")), 4);
    EXPECT_EQ(value(QStringLiteral("select ZONA_NOM from ZONAS where ZONA_ID = 'MED'")).toString(), QStringLiteral("MEDELLIN"));
}

// A legalisation row the database refuses leaves nothing of the box written; Esc in the box writes
// nothing either. The district's code is bound, never written into the statement.
TEST_F(CatalogosClientesTest, LegalisationHoursRefusedOrLeftWithEscWriteNothing)
{
    // The doubled quote is how an SQL literal writes one quote, so the code stored is O'B. Pasted
    // unbound into a statement, it would end the literal early and break the query.
    exec(QStringLiteral("insert into ZONAS (ZONA_ID, ZONA_NOM, SUCU_ID) values ('O''B', 'COMILLA', 0)"));
    exec(QStringLiteral("insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('O''B', 2, '10:00:00')"));
    Tfzonas *w = abra<Tfzonas>();
    ubique(w->DgZonas, QStringLiteral("ZONA_ID"), QStringLiteral("O'B"));
    w->BtEntregas->click();
    ASSERT_TRUE(w->PnLegaliza->isVisible());
    // One row means the box has read the hours of the district whose code holds a quote.
    EXPECT_EQ(w->CLegaliza->recordCount(), 1);
    // Esc: the row typed is dropped and the box hidden; the screen stays.
    int f = fila_nueva(w->DgLegaliza);
    // The row is left with a day and no hour, which is enough for Esc to have something to drop.
    elija(w->DgLegaliza, f, QStringLiteral("ZOLE_DIA"), QStringLiteral("Lunes"));
    // The first Esc closes the hour's cell editor that Tab opened, the second the box.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->PnLegaliza->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->PnLegaliza->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ZONA_LEGALIZA where ZONA_ID = 'O''B'")), 1);
    // A day outside the week is refused by the database: nothing of the box is written.
    tecla(Qt::Key_F9);
    // Opened a second time, the box shows the stored row alone; the Monday dropped by Esc has not
    // stayed in the dataset.
    ASSERT_EQ(w->CLegaliza->recordCount(), 1);
    f = fila_nueva(w->DgLegaliza);
    elija(w->DgLegaliza, f, QStringLiteral("ZOLE_DIA"), QStringLiteral("Lunes"));
    // The list offers the days of the week by name, so a day 9 cannot be chosen there; the row is
    // put straight into the dataset to reach the database's own refusal.
    w->CLegaliza->append();
    w->CLegaliza->setValue(QStringLiteral("ZOLE_DIA"), 9);
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_FALSE(w->PnLegaliza->isVisible());
    // Two rows were pending, Monday and day 9, and the count stays at 1, so the refusal of one
    // keeps the other from being written as well.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ZONA_LEGALIZA where ZONA_ID = 'O''B'")), 1);
    // Opened again, the box reads what the database holds.
    tecla(Qt::Key_F9);
    EXPECT_EQ(w->CLegaliza->recordCount(), 1);
}

// The box edits a copy of the text: F2 puts it into the zone's row, Esc discards it, and the
// database sees it only when the screen itself is saved. It is opened once with a double click and
// once with Alt+R.
TEST_F(CatalogosClientesTest, TheRouteDescriptionIsEditedInItsBoxAndSavedWithTheZone)
{
    Tfzonas *w = abra<Tfzonas>();
    doble_clic(w->DgSubzonas, 0, QStringLiteral("SUBZ_SUBC"));
    ASSERT_TRUE(w->PnRuta->isVisible());
    EXPECT_EQ(w->PnRuta->title(), QStringLiteral("Descripción de la ruta"));
    EXPECT_EQ(w->MmRuta->toPlainText(), QStringLiteral("Centro, Candelaria y Boston"));
    EXPECT_EQ(QApplication::focusWidget(), w->MmRuta);
    // Moves the cursor behind the existing text so that what is typed is appended to it.
    QTest::keyClick(w->MmRuta, Qt::Key_End, Qt::ControlModifier);
    teclas(QStringLiteral(", San Benito"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->PnRuta->isVisible());
    // The text is in the dataset now. The second opening starts from it, and its Esc must return
    // to this text and not to the one first loaded.
    EXPECT_EQ(w->CSubzonas->text(QStringLiteral("SUBZ_OBS")), QStringLiteral("Centro, Candelaria y Boston, San Benito"));
    // Esc in the box keeps what the zone holds.
    ASSERT_TRUE(alt(Qt::Key_R, [w] { return w->PnRuta->isVisible(); }));
    teclas(QStringLiteral("XXX"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->PnRuta->isVisible());
    EXPECT_TRUE(w->isVisible());
    // With the box closed, F2 reaches the screen, which saves the zone and closes.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select SUBZ_OBS from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '01'")).toString(),
              QStringLiteral("Centro, Candelaria y Boston, San Benito"));
}

// A map's file dialog cancelled changes nothing; a picture chosen is written with the save.
TEST_F(CatalogosClientesTest, MapsTakeThePictureChosenAndNothingWhenCancelled)
{
    // The directory and the picture in it are removed when this object goes out of scope, at the
    // end of the test.
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("mapa.jpg"));
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    // A fatal check, because without the file there would be nothing to choose or to compare with.
    ASSERT_TRUE(imagen.save(archivo, "JPG"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes of the file are the reference, so what is stored must be the file as it is and
    // not a picture encoded anew.
    const QByteArray bytes = f.readAll();

    Tfzonas *w = abra<Tfzonas>();
    struct Caso {
        const char *nombre;
        // The way to open differs by level: a double click on a district's cell, or Alt+Z for the
        // zone. The rest of the steps are shared by both cases.
        std::function<void()> abrir;
        QGroupBox *caja;
        QLabel *imagen;
        // The dataset whose row receives the picture: the districts' for one case and the zones'
        // for the other.
        db::ClientDataSet *datos;
        const char *campo;
    };
    const Caso casos[] = {
        {"district", [&] { doble_clic(w->DgZonas, 0, QStringLiteral("ZONA_BODEGA")); }, w->PnMapaZona, w->ImMapaZona, w->CZonas,
         "ZONA_MAPA"},
        {"zone", [&] { alt(Qt::Key_Z, [w] { return w->PnMapaSubzona->isVisible(); }); }, w->PnMapaSubzona, w->ImMapaSubzona, w->CSubzonas, "SUBZ_MAPA"},
    };
    for (const Caso &c : casos) {
        c.abrir();
        ASSERT_TRUE(c.caja->isVisible()) << c.nombre;
        dialogs.expectCancel();
        QTest::mouseClick(c.imagen, Qt::LeftButton);
        // Nothing pending means the dialog really came up and used the queued cancel; otherwise
        // the checks that follow would hold without having tested anything.
        EXPECT_EQ(dialogs.pending(), 0) << c.nombre;
        EXPECT_EQ(c.datos->state(), db::ClientDataSet::Browse) << c.nombre;
        // On the second pass the district already holds its picture, and the count is still
        // expected to be 0, so the cancelled zone dialog has added no change either.
        EXPECT_EQ(w->CZonas->totalChangeCount(), 0) << c.nombre;
        dialogs.expectFile(archivo);
        QTest::mouseClick(c.imagen, Qt::LeftButton);
        EXPECT_EQ(c.datos->value(QString::fromLatin1(c.campo)).toByteArray(), bytes) << c.nombre;
        EXPECT_FALSE(c.imagen->pixmap().isNull()) << c.nombre;
        // Unlike the contact days and route boxes, Esc only hides this one: the chosen picture
        // stays in the row and is written by the F2 after the loop.
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(c.caja->isVisible()) << c.nombre;
        EXPECT_TRUE(w->isVisible()) << c.nombre;
    }
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select ZONA_MAPA from ZONAS where ZONA_ID = 'MED'")).toByteArray(), bytes);
    EXPECT_EQ(value(QStringLiteral("select SUBZ_MAPA from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '01'")).toByteArray(), bytes);
    // A neighbouring zone of the same district, to show that the picture went to the current row
    // and no other.
    EXPECT_TRUE(value(QStringLiteral("select SUBZ_MAPA from SUBZONA where ZONA_ID = 'MED' and SUBZ_COD = '02'")).isNull());
}

// A double click on an account opens the local chart's picker on the cell's value, without its
// modify, new and delete buttons; a code typed is taken as it is.
TEST_F(CatalogosClientesTest, ZoneAccountsOpenThePickerAndAreNotChecked)
{
    EspiaPicker espia;
    // The previous validator is kept because the spy lives on this function's stack and must be
    // taken out again before the function ends.
    ValidadorCuentas *antes = instale_validador_cuentas(&espia);
    Tfzonas *w = abra<Tfzonas>();
    espia.elegida = QStringLiteral("41350501");
    // The cell holds 413505, which is what the picker receives as its starting text; the account
    // it returns replaces the cell's value.
    doble_clic(w->DgZonas, 0, QStringLiteral("ZONA_CTAVENTAS"));
    EXPECT_EQ(w->CZonas->text(QStringLiteral("ZONA_CTAVENTAS")), QStringLiteral("41350501"));
    // Typed without asking for the picker, so it must add no entry to pedidos and stay as written.
    escriba(w->DgZonas, 0, QStringLiteral("ZONA_CTAANTI"), QStringLiteral("999999"));
    EXPECT_EQ(w->CZonas->text(QStringLiteral("ZONA_CTAANTI")), QStringLiteral("999999"));
    espia.elegida = QStringLiteral("130510");
    // A leading question mark asks for the picker: the text after it, 1305, is passed on and the
    // chosen 130510 ends in the cell.
    escriba(w->DgZonas, 0, QStringLiteral("ZONA_CTACLIENTE"), QStringLiteral("?1305"));
    EXPECT_EQ(w->CZonas->text(QStringLiteral("ZONA_CTACLIENTE")), QStringLiteral("130510"));
    instale_validador_cuentas(antes);
    // Two openings in this order, both on the local chart (L) and with ocultar on (1). A third
    // entry would mean that the typed 999999 had opened the picker.
    EXPECT_EQ(espia.pedidos, (QStringList{"L:413505:1", "L:1305:1"}));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select ZONA_CTAANTI from ZONAS where ZONA_ID = 'MED'")).toString(), QStringLiteral("999999"));
}

// --- refusals ---------------------------------------------------------------------------------------------

// Every catalogue reports what the database refuses and stays open with the rows typed; nothing of a
// deleted level is lost when its master is refused.
TEST_F(CatalogosClientesTest, RefusalsAreReportedAndTheScreensStayOpenWithTheRows)
{
    // Gives MED, channel 1 and group 2 a customer that uses them, so the database has a reason to
    // refuse deleting each of them.
    cliente_en(QStringLiteral("900777001"), QStringLiteral("MED"), QStringLiteral("01"), 1, 2);
    exec(QStringLiteral("insert into CLIENTE_SUCURSALES (TERC_NIT, CLCU_COD, CLSU_NOMBRE, CLSU_SECTOR) values ('900777001', '01', "
                        "'PRINCIPAL', 'SER')"));
    exec(QStringLiteral("insert into TERCEROS_CONTACTOS (TERC_NIT, TECC_ITEM, TECC_NOMBRE, CORE_ID) values ('900777001', 1, "
                        "'ANA', 3)"));
    struct Caso {
        const char *nombre;
        // Opens a screen, leaves one change in it that the database will refuse, and hands the
        // screen back unsaved so that the loop can save and check it.
        std::function<TPantallaMaestra *()> abrir_y_cambiar;
        const char *conteo;   // what the database must still hold
        int filas;
    };
    const Caso casos[] = {
        {"duplicate district", [this] {
             Tfzonas *w = abra<Tfzonas>();
             // The new district takes the code SUR, which already exists; the clash only appears
             // when the screen is saved.
             const int f = fila_nueva(w->DgZonas);
             escriba(w->DgZonas, f, QStringLiteral("ZONA_ID"), QStringLiteral("SUR"));
             escriba(w->DgZonas, f, QStringLiteral("ZONA_NOM"), QStringLiteral("OTRO SUR"));
             return w;
         }, "select count(*) from ZONAS", 3},
        {"district with customers deleted", [this] {
             Tfzonas *w = abra<Tfzonas>();
             // No row is located first because the screen opens on MED, the district given a
             // customer above. Its three zones must still be there after the refusal, even though
             // they would go with it.
             borre_fila(w->DgZonas);
             return w;
         }, "select count(*) from SUBZONA where ZONA_ID = 'MED'", 3},
        {"duplicate channel", [this] {
             Tfcanal *w = abra<Tfcanal>();
             const int f = fila_nueva(w->DgCanal);
             escriba(w->DgCanal, f, QStringLiteral("CANA_COD"), QStringLiteral("2"));
             escriba(w->DgCanal, f, QStringLiteral("CANA_NOM"), QStringLiteral("OTRO"));
             return w;
         }, "select count(*) from CANAL", 3},
        {"channel with customers deleted", [this] {
             Tfcanal *w = abra<Tfcanal>();
             // The screen opens on channel 1, the one the customer uses, and its two sub-channels
             // must survive the refusal.
             borre_fila(w->DgCanal);
             return w;
         }, "select count(*) from SUBCANAL where CANA_COD = 1", 2},
        {"sector of a branch deleted", [this] {
             Tfsectores *w = abra<Tfsectores>();
             ubique(w->DgSector, QStringLiteral("SECT_ID"), QStringLiteral("SER"));
             borre_fila(w->DgSector);
             return w;
         }, "select count(*) from SUBSECTOR where SECT_ID = 'SER'", 1},
        {"duplicate sub-sector", [this] {
             Tfsectores *w = abra<Tfsectores>();
             const int f = fila_nueva(w->DgSubsector);
             // Repeats MAY within COM, the sector the screen opens on. The change is in a lower
             // level only, and it must still be counted by the first principal dataset in the
             // loop.
             escriba(w->DgSubsector, f, QStringLiteral("SSEC_ID"), QStringLiteral("MAY"));
             return w;
         }, "select count(*) from SUBSECTOR where SECT_ID = 'COM'", 2},
        {"duplicate portfolio group", [this] {
             TfGrupsCart *w = abra<TfGrupsCart>();
             const int f = fila_nueva(w->DgGrupos);
             escriba(w->DgGrupos, f, QStringLiteral("GRCA_COD"), QStringLiteral("3"));
             escriba(w->DgGrupos, f, QStringLiteral("GRCA_NOMBRE"), QStringLiteral("REPETIDO"));
             return w;
         }, "select count(*) from GRUPO_CARTERA", 3},
        {"portfolio group with customers deleted", [this] {
             TfGrupsCart *w = abra<TfGrupsCart>();
             // Group 2 is the one the customer was placed in, so it has to be located before the
             // delete.
             ubique(w->DgGrupos, QStringLiteral("GRCA_COD"), QStringLiteral("2"));
             borre_fila(w->DgGrupos);
             return w;
         }, "select count(*) from GRUPO_CARTERA", 3},
        {"duplicate relation type", [this] {
             Tftiporela *w = abra<Tftiporela>();
             const int f = fila_nueva(w->DgRelacion);
             escriba(w->DgRelacion, f, QStringLiteral("CORE_ID"), QStringLiteral("1"));
             escriba(w->DgRelacion, f, QStringLiteral("CORE_NOM"), QStringLiteral("REPETIDO"));
             return w;
         }, "select count(*) from CONTACTOS_RELACION", 4},
        {"relation type of a contact deleted", [this] {
             Tftiporela *w = abra<Tftiporela>();
             // Relation type 3 is the one given to the contact inserted at the start of the test.
             ubique(w->DgRelacion, QStringLiteral("CORE_ID"), QStringLiteral("3"));
             borre_fila(w->DgRelacion);
             return w;
         }, "select count(*) from CONTACTOS_RELACION", 4},
    };
    for (const Caso &c : casos) {
        // Forgets the messages of the previous case, so that an old error cannot satisfy the check
        // of this one.
        dialogs.clear();
        TPantallaMaestra *w = c.abrir_y_cambiar();
        tecla(Qt::Key_F2);
        EXPECT_FALSE(errors().isEmpty()) << c.nombre;
        EXPECT_TRUE(w->isVisible()) << c.nombre;
        // The refused change is still there to be corrected.
        EXPECT_GT(w->principales().first()->totalChangeCount(), 0) << c.nombre;
        // Read while the screen is still open with its refused change, so it shows what the
        // database kept and not what the grid displays.
        EXPECT_EQ(cuenta(QString::fromLatin1(c.conteo)), c.filas) << c.nombre;
        // Leaves without saving, which drops the refused change and lets the next case start from
        // unchanged data.
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << c.nombre;
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ZONAS where ZONA_ID = 'MED'")), 1);
    // The refused duplicate used code 3 with another name, so the original name shows that the
    // stored group was not overwritten.
    EXPECT_EQ(value(QStringLiteral("select GRCA_NOMBRE from GRUPO_CARTERA where GRCA_COD = 3")).toString(),
              QStringLiteral("COBRO JURIDICO"));
}

// Without customers a district, channel or sector goes with its lower levels.
TEST_F(CatalogosClientesTest, UnusedLevelsAreDeletedWithTheirMaster)
{
    // The demo's customers and their branches leave those levels first.
    exec(QStringLiteral("update CLIENTE_SUCURSALES set ZONA_ID = null, SUBZ_COD = null where ZONA_ID = 'SUR'"));
    exec(QStringLiteral("update CLIENTE_SUCURSALES set CLSU_SECTOR = null, CLSU_SUBSECT = null, CLSU_MICROSECT = null "
                        "where CLSU_SECTOR = 'COM'"));
    exec(QStringLiteral("update CLIENTES set ZONA_ID = null, SUBZ_COD = null where ZONA_ID = 'SUR'"));
    // Setting the references to null keeps the customers and only frees the channel, which the
    // database would otherwise refuse to delete.
    exec(QStringLiteral("update CLIENTES set CLIE_CANAL = null, CLIE_SUBCANAL = null where CLIE_CANAL = 3"));
    struct Caso {
        const char *nombre;
        std::function<TPantallaMaestra *()> abrir_y_borrar;
        // Counts the rows of a lower level that belong to the deleted one; it must reach 0
        // although the test never deletes them itself.
        const char *conteo;
    };
    const Caso casos[] = {
        {"district", [this] {
             Tfzonas *w = abra<Tfzonas>();
             ubique(w->DgZonas, QStringLiteral("ZONA_ID"), QStringLiteral("SUR"));
             borre_fila(w->DgZonas);
             return w;
         }, "select count(*) from SUBZONA where ZONA_ID = 'SUR'"},
        {"channel", [this] {
             Tfcanal *w = abra<Tfcanal>();
             ubique(w->DgCanal, QStringLiteral("CANA_COD"), QStringLiteral("3"));
             borre_fila(w->DgCanal);
             return w;
         }, "select count(*) from SUBCANAL where CANA_COD = 3"},
        {"sector", [this] {
             Tfsectores *w = abra<Tfsectores>();
             // The screen opens on COM, so this deletes that sector. Its case then counts the
             // microsectors, two levels below, to show that the delete goes all the way down.
             borre_fila(w->DgSector);
             return w;
         }, "select count(*) from MICROSECTOR where SECT_ID = 'COM'"},
    };
    for (const Caso &c : casos) {
        dialogs.clear();
        TPantallaMaestra *w = c.abrir_y_borrar();
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << c.nombre << ": " << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible()) << c.nombre;
        EXPECT_EQ(cuenta(QString::fromLatin1(c.conteo)), 0) << c.nombre;
    }
    // The hours belong to the district as well, although they have their own box, so they must go
    // with it like its zones.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ZONA_LEGALIZA where ZONA_ID = 'SUR'")), 0);
    // Only COM is gone; the other two sectors were left alone.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SECTOR")), 2);
}

// --- channels, sectors, groups, relation types ------------------------------------------------------------

TEST_F(CatalogosClientesTest, ChannelsAndSectorsAreWrittenWithTheirLevels)
{
    Tfcanal *c = abra<Tfcanal>();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Canales de venta"));
    EXPECT_EQ(c->size(), QSize(560, 455));
    EXPECT_EQ(c->PnSubcanal->title(), QStringLiteral("Subcanal"));
    EXPECT_EQ(titulos(c->DgCanal), (QStringList{"Cód.", "Nombre", "Centro aux."}));
    EXPECT_EQ(titulos(c->DgSubcanal), (QStringList{"Código", "Nombre", "Dscto%"}));
    int f = fila_nueva(c->DgCanal);
    escriba(c->DgCanal, f, QStringLiteral("CANA_COD"), QStringLiteral("4"));
    escriba(c->DgCanal, f, QStringLiteral("CANA_NOM"), QStringLiteral("DROGUERIAS"));
    // The sub-channel is added while channel 4 is still unsaved. A single F2 has to write both
    // levels, and the lower row takes its CANA_COD from the channel above it.
    f = fila_nueva(c->DgSubcanal);
    escriba(c->DgSubcanal, f, QStringLiteral("SUBC_COD"), QStringLiteral("1"));
    escriba(c->DgSubcanal, f, QStringLiteral("SUBC_NOM"), QStringLiteral("CADENAS"));
    escriba(c->DgSubcanal, f, QStringLiteral("SUBC_DSCTO"), QStringLiteral("2.5"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(value(QStringLiteral("select SUBC_NOM from SUBCANAL where CANA_COD = 4 and SUBC_COD = 1")).toString(),
              QStringLiteral("CADENAS"));

    Tfsectores *s = abra<Tfsectores>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Sectores"));
    EXPECT_EQ(s->size(), QSize(560, 455));
    EXPECT_EQ(s->PnSubsector->title(), QStringLiteral("Subsector"));
    EXPECT_EQ(s->PnMicrosector->title(), QStringLiteral("Microsector"));
    EXPECT_EQ(s->CSubsector->recordCount(), 2);
    EXPECT_EQ(s->CMicrosector->recordCount(), 0);   // COM / MAY
    // Moving from MAY to MIN changes the microsectors shown, and it also decides which sub-sector
    // the new row will belong to.
    ubique(s->DgSubsector, QStringLiteral("SSEC_ID"), QStringLiteral("MIN"));
    EXPECT_EQ(s->CMicrosector->recordCount(), 2);
    f = fila_nueva(s->DgMicrosector);
    escriba(s->DgMicrosector, f, QStringLiteral("MSEC_ID"), QStringLiteral("DROG"));
    escriba(s->DgMicrosector, f, QStringLiteral("MSEC_NOMBRE"), QStringLiteral("DROGUERIAS"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(s->isVisible());
    // Only DROG was typed; COM and MIN come from the current rows of the two levels above.
    EXPECT_EQ(value(QStringLiteral("select MSEC_NOMBRE from MICROSECTOR where SECT_ID = 'COM' and SSEC_ID = 'MIN' and MSEC_ID = 'DROG'"))
                  .toString(),
              QStringLiteral("DROGUERIAS"));
}

// A row whose code is left empty is dropped silently; the screens close once everything is written.
TEST_F(CatalogosClientesTest, GroupsAndRelationTypesDropRowsWithoutCode)
{
    TfGrupsCart *g = abra<TfGrupsCart>();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Grupos cartera"));
    EXPECT_EQ(g->size(), QSize(332, 265));
    // The same dataset object, not a copy, so what the screen does to it can be followed through
    // car.
    EXPECT_EQ(g->CGrupos, car.TGruposCart);
    EXPECT_EQ(titulos(g->DgGrupos), (QStringList{"Código", "Nombre", "Dias", "Cartera"}));
    EXPECT_EQ(g->DgGrupos->exportName(), QStringLiteral("grupos cartera"));
    EXPECT_EQ(g->DgGrupos->printTitle(), QStringLiteral("Grupos cartera"));
    int f = fila_nueva(g->DgGrupos);
    escriba(g->DgGrupos, f, QStringLiteral("GRCA_COD"), QStringLiteral("4"));
    escriba(g->DgGrupos, f, QStringLiteral("GRCA_NOMBRE"), QStringLiteral("OFICIAL"));
    escriba(g->DgGrupos, f, QStringLiteral("GRCA_DIAS"), QStringLiteral("90"));
    // A second new row with nothing typed. It must neither cause an error nor be written, so the
    // count below rises by one and not by two.
    fila_nueva(g->DgGrupos);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(g->isVisible());
    // Closing the screen must also close the dataset it shares, since that outlives the screen.
    EXPECT_FALSE(car.TGruposCart->isActive());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from GRUPO_CARTERA")), 4);
    // cuenta returns the integer of the first column, so it serves for a plain value as well as
    // for a count.
    EXPECT_EQ(cuenta(QStringLiteral("select GRCA_DIAS from GRUPO_CARTERA where GRCA_COD = 4")), 90);
    // This column was never typed; N is the value a new group gets.
    EXPECT_EQ(value(QStringLiteral("select GRCA_CARTPOS from GRUPO_CARTERA where GRCA_COD = 4")).toString(), QStringLiteral("N"));

    Tftiporela *r = abra<Tftiporela>();
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Tipos de relación"));
    EXPECT_EQ(r->size(), QSize(332, 265));
    EXPECT_EQ(r->DgRelacion->exportName(), QStringLiteral("Tipos de relación"));
    EXPECT_EQ(r->DgRelacion->printTitle(), QStringLiteral("Tipos de relación"));
    EXPECT_TRUE(r->DgRelacion->isCheckColumn(r->CRelacion->columnOfField(QStringLiteral("CORE_ACTIVO"))));
    f = fila_nueva(r->DgRelacion);
    escriba(r->DgRelacion, f, QStringLiteral("CORE_ID"), QStringLiteral("5"));
    escriba(r->DgRelacion, f, QStringLiteral("CORE_NOM"), QStringLiteral("GERENTE"));
    // The same empty trailing row as for the groups, here on a screen with its own dataset.
    fila_nueva(r->DgRelacion);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTACTOS_RELACION")), 5);
    // The active mark was not touched either, and a new relation type starts as active.
    EXPECT_EQ(value(QStringLiteral("select CORE_ACTIVO from CONTACTOS_RELACION where CORE_ID = 5")).toString(), QStringLiteral("S"));
}

// Channels and sectors ask for CARTERA option 60 when they open and close when refused.
TEST_F(CatalogosClientesTest, ChannelsAndSectorsCloseWithoutTheRight)
{
    // The rights are looked up per user and option, so the test first gives up the administrator's
    // status and takes a user who lacks the option.
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    for (const char *clase : {"Tfcanal", "Tfsectores"}) {
        dialogs.clear();
        // A refused screen may be deleted as it closes, and a QPointer then turns null instead of
        // dangling.
        QPointer<QWidget> w = abra_pantalla(QString::fromLatin1(clase));
        ASSERT_TRUE(w) << clase;
        // The refusal and the closing can take place in queued events after the screen has been
        // created, so the loop gets two turns before the result is checked.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")}) << clase;
        // Deleted or merely hidden, both count as closed.
        EXPECT_TRUE(!w || !w->isVisible()) << clase;
    }
    // With the right they stay.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                        "values ('BODEGUERO', 'CARTERA', 60, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    // Drops the refusals collected above, so that an empty list means this opening raised no
    // message.
    dialogs.clear();
    QPointer<QWidget> w = abra_pantalla(QStringLiteral("Tfcanal"));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_TRUE(w && w->isVisible());
}

// Opens each screen by its class name, as the shell does, so it fails if the registration made in
// SetUp lacks one of them or gives another screen for that name.
TEST_F(CatalogosClientesTest, TheFiveCataloguesAreRegistered)
{
    for (const char *clase : {"Tfzonas", "TfGrupsCart", "Tfcanal", "Tfsectores", "Tftiporela"}) {
        QPointer<QWidget> w = abra_pantalla(QString::fromLatin1(clase));
        ASSERT_TRUE(w) << clase;
        // The object name must equal the registered class name, which shows that the right screen
        // came back for the key.
        EXPECT_EQ(w->objectName(), QString::fromLatin1(clase));
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << clase;
        // Closed before the next one is opened, so each visibility check is about a single
        // catalogue.
        w->close();
    }
}

}  // namespace catalogos_clientes_test
