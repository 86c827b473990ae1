// The register of third parties, driven with keys and the mouse as a user would: browsing from the
// menu, picking for a document, searching (quotes and all), deleting, and the rights it checks.

#include "fixture.h"

#include "parties/modtercero.h"
#include "parties/nvotercero.h"
#include "parties/terceros.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {

// Drives the register of third parties through its real widgets and checks the list, the dialogs
// and the database after each step. A test sets the shared flags in dm and ter, opens the screen
// with abra, puts the cursor on a row with ubique, and then sends keys, a double click or a
// search. What the user picked is read back from ter, and what the program said from the recorded
// dialogs. The flags must be set before abra, because the screen takes them over as it opens.
class RegistroTercerosTest : public TercerosTest {
protected:
    void SetUp() override
    {
        TercerosTest::SetUp();
        // Two active names hold ROD, one inactive name holds it too, and one name carries a quote.
        // The NITs are compared as text: "8500" < "85001" < "90000" < "9999", which is not their
        // numeric order.
        tercero("8500", "RODRIGO MEJIA Y CIA");
        tercero("90000", "RODEO DISTRIBUCIONES S.A.S.");
        tercero("9999", "RODRIGUEZ INACTIVO", "N", "N", "N");
        tercero("85001", "D'ALEMAN Y ASOCIADOS S.A.S.");
    }
    void TearDown() override
    {
        // The register goes before the base class tears down what it set up. topLevelWidgets()
        // returns its list by value, so deleting a screen inside the loop does not disturb the
        // iteration.
        pantalla.reset();
        // Screens the register opened are windows of their own here.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<FichaTercero *>(w))
                delete w;
        TercerosTest::TearDown();
    }

    // Opens a register and makes it the active window. The new screen is created before reset()
    // destroys the previous one, and any pointer from an earlier call dangles from then on. The
    // caller does not own the result. dm.seleccion_modal is not touched here, so a test that wants
    // the modal picker sets it first.
    Tfterceros *abra(bool consulta, const QString &texto = {})
    {
        dm.modo_consulta = consulta;
        ter.nombre_seleccionado = texto;
        pantalla.reset(ui::ScreenBase::create<Tfterceros>());
        // EXPECT and not ASSERT: the fatal form needs a function that returns void.
        EXPECT_TRUE(activate(pantalla.get()));
        return pantalla.get();
    }
    // Reads one field of every row straight from the model, so rows scrolled out of view count
    // too. One value is added per row, in list order, so a position in the result is also a row
    // number; ubique relies on that.
    QStringList columna(const char *campo) const
    {
        QStringList valores;
        QAbstractItemModel *m = pantalla->GrTerceros->model();
        const int c = pantalla->CTerceros->columnOfField(QString::fromLatin1(campo));
        for (int r = 0; r < m->rowCount(); ++r)
            valores << m->index(r, c).data(db::ClientDataSet::RawValueRole).toString();
        return valores;
    }
    int filas() const { return pantalla->GrTerceros->model()->rowCount(); }
    // Makes the row with this NIT current and gives the list the focus, so that a key or dobleClic
    // can follow. Returns false, leaving focus and cursor alone, when the NIT is not listed;
    // callers wrap it in ASSERT_TRUE so they never act on the wrong row.
    bool ubique(const QString &nit)
    {
        const QStringList nits = columna("TERC_NIT");
        const int r = int(nits.indexOf(nit));
        if (r < 0)
            return false;
        pantalla->GrTerceros->setFocus();
        pantalla->GrTerceros->setCurrentIndex(pantalla->GrTerceros->model()->index(r, 1));
        return true;
    }
    // Searches as a user would: choose the column, set the option, type over the old text, press
    // Enter. Here columna is the id of the radio button: 0 searches the NIT, 1 the name, 2 the
    // contact. An empty texto types nothing, so the previous text would stay and be searched
    // again.
    void busque(int columna, const QString &texto, bool cualquierPosicion)
    {
        pantalla->RgBuscar->button(columna)->setChecked(true);
        pantalla->CbCualquierPosicion->setChecked(cualquierPosicion);
        pantalla->EdBuscar->setFocus();
        pantalla->EdBuscar->selectAll();
        // QTest types ASCII only: an accented text goes in as a paste would.
        bool ascii = true;
        for (const QChar ch : texto)
            ascii = ascii && ch.unicode() < 0x80;
        // Both branches replace the text selected above, since insert() deletes the selection
        // first. "rodríguez" takes the second one: its í is 0xED, not below 0x80.
        if (ascii)
            QTest::keyClicks(pantalla->EdBuscar, texto);
        else
            pantalla->EdBuscar->insert(texto);
        QTest::keyClick(pantalla->EdBuscar, Qt::Key_Return);
    }
    // Double clicks the current row, so ubique has to come first. visualRect() answers in viewport
    // coordinates, which is why the events go to the viewport and not to the grid itself.
    void dobleClic()
    {
        const QPoint punto = pantalla->GrTerceros->visualRect(pantalla->GrTerceros->currentIndex()).center();
        QTest::mouseClick(pantalla->GrTerceros->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(pantalla->GrTerceros->viewport(), Qt::LeftButton, {}, punto);
    }
    // Finds the visible modify screen, or null if there is none. It returns the first one it
    // meets, so a test deletes the screen it has checked before it looks for another.
    static Tfmodtercero *modificacion()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<Tfmodtercero *>(w); m && m->isVisible())
                return m;
        return nullptr;
    }

    // Owns the open register; the raw pointers the tests hold are only views of it.
    std::unique_ptr<Tfterceros> pantalla;
};

TEST_F(RegistroTercerosTest, ThePickerListsActiveThirdPartiesAndKeepsItsNameCondition)
{
    // Makes this picker modal. That is why the pick below ends with result 1, while the same pick
    // in a screen that is not modal leaves 0.
    dm.seleccion_modal = true;
    Tfterceros *w = abra(false, QStringLiteral("ROD"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Busqueda de Terceros"));
    // The flags are taken: the modal one reset, the browse one left as it was; the text emptied.
    EXPECT_FALSE(dm.seleccion_modal);
    EXPECT_FALSE(w->modo_consulta());
    EXPECT_TRUE(ter.nombre_seleccionado.isEmpty());
    EXPECT_EQ(w->EdBuscar->text(), QStringLiteral("ROD"));
    EXPECT_TRUE(w->BtSeleccionar->isVisibleTo(w));
    // A negative column means the list does not have the field.
    EXPECT_LT(w->CTerceros->columnOfField(QStringLiteral("TERC_ESTADO")), 0);
    // Active third parties whose name holds ROD, by name; the demo's and ours, not the inactive one.
    const QStringList nombres = columna("TERC_NOM");
    // RODRIGUEZ INACTIVO would stand between RODRIGO MEJIA and RODRIGUEZ PARDO if inactive rows
    // slipped in. The values are raw, so the trailing blank of the first name counts in the
    // comparison.
    EXPECT_EQ(nombres, (QStringList{"RODAS OCAMPO SEBASTIAN ", "RODEO DISTRIBUCIONES S.A.S.", "RODRIGO MEJIA Y CIA",
                                    "RODRIGUEZ PARDO JORGE ENRIQUE", "RODRIGUEZ SUAREZ DIANA PATRICIA"}));
    // The current column is the name.
    EXPECT_EQ(w->GrTerceros->currentIndex().column(), w->CTerceros->columnOfField(QStringLiteral("TERC_NOM")));

    // By NIT from "8" onwards: the name condition of the opening stays.
    busque(0, QStringLiteral("8"), false);
    // 85001 also comes after "8" but its name does not hold ROD, and 9999 is inactive. Losing
    // either condition of the opening would add a row here.
    EXPECT_EQ(columna("TERC_NIT"), (QStringList{"8500", "90000"}));
    // The search hands the focus to the list, so a second Enter acts on a row instead of searching
    // again.
    EXPECT_EQ(QApplication::focusWidget(), w->GrTerceros);

    // Enter on the list picks the current third party and closes with result 1.
    ASSERT_TRUE(ubique(QStringLiteral("90000")));
    tecla(Qt::Key_Return);
    EXPECT_EQ(ter.nit_seleccionado, QStringLiteral("90000"));
    EXPECT_EQ(ter.nombre_seleccionado, QStringLiteral("RODEO DISTRIBUCIONES S.A.S."));
    EXPECT_EQ(w->resultado_modal(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(modificacion(), nullptr);
}

TEST_F(RegistroTercerosTest, ADoubleClickPicksAndEscPicksNothing)
{
    Tfterceros *w = abra(false);
    ASSERT_TRUE(ubique(QStringLiteral("8500")));
    dobleClic();
    EXPECT_EQ(ter.nit_seleccionado, QStringLiteral("8500"));
    EXPECT_EQ(ter.nombre_seleccionado, QStringLiteral("RODRIGO MEJIA Y CIA"));
    // Not modal: no result, just closed.
    EXPECT_EQ(w->resultado_modal(), 0);
    EXPECT_FALSE(w->isVisible());

    // Clears the pick of the double click; left in place, it would make the checks after Esc fail.
    ter.nit_seleccionado.clear();
    ter.nombre_seleccionado.clear();
    // This destroys the first register, so w must not be used below.
    Tfterceros *otra = abra(false);
    ASSERT_TRUE(ubique(QStringLiteral("8500")));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(otra->isVisible());
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_TRUE(ter.nombre_seleccionado.isEmpty());
}

TEST_F(RegistroTercerosTest, BrowsingOpensTheModifyScreenAndPicksNothing)
{
    Tfterceros *w = abra(true);
    EXPECT_TRUE(w->modo_consulta());
    EXPECT_TRUE(dm.modo_consulta);   // copied, not reset
    EXPECT_FALSE(w->BtSeleccionar->isVisibleTo(w));
    EXPECT_GE(w->CTerceros->columnOfField(QStringLiteral("TERC_ESTADO")), 0);
    // Browsing applies neither a state nor a name condition: the list is as long as the table.
    EXPECT_EQ(filas(), cuenta(QStringLiteral("select count(*) from TERCEROS")));
    // The inactive third party is listed, in red.
    ASSERT_TRUE(ubique(QStringLiteral("9999")));
    EXPECT_EQ(w->GrTerceros->currentIndex().data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
    ASSERT_TRUE(ubique(QStringLiteral("8500")));
    EXPECT_NE(w->GrTerceros->currentIndex().data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));

    // Enter modifies.
    tecla(Qt::Key_Return);
    Tfmodtercero *m = modificacion();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EdNit->text(), QStringLiteral("8500"));
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_TRUE(w->isVisible());
    // Without this, the next modificacion() could return this screen, still showing 8500.
    delete m;

    // So does a double click.
    ASSERT_TRUE(activate(w));
    ASSERT_TRUE(ubique(QStringLiteral("90000")));
    dobleClic();
    m = modificacion();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EdNit->text(), QStringLiteral("90000"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    // No modify screen may be left here, or the null check after the filter row is shown would
    // fail for the wrong reason.
    delete m;

    // With the filter row shown Enter belongs to the filters.
    ASSERT_TRUE(activate(w));
    // The row and the key are the same as in the first step; only the filter row differs, so it
    // alone explains why nothing opens.
    w->CbFiltros->setChecked(true);
    ASSERT_TRUE(ubique(QStringLiteral("8500")));
    tecla(Qt::Key_Return);
    EXPECT_EQ(modificacion(), nullptr);
    // Shift+F12 goes to the search box.
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->EdBuscar);
}

TEST_F(RegistroTercerosTest, SearchesBindTheirTextQuotesAndAll)
{
    // Opened for browsing without a text, so no opening condition narrows the searches below.
    Tfterceros *w = abra(true);
    struct Caso {
        int columna;
        const char *texto;
        bool cualquierPosicion;
        const char *esperado;   // the NITs the database finds for the same question, in the list's order
    };
    exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('8999', 'DE NIT MAYOR')"));
    exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('8998', 'CASA 100% HOGAR')"));
    exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (?, ?)"), {QStringLiteral("8997"), QStringLiteral("MUÑOZ GÓMEZ_Y CIA")});
    // Each case is checked against a plain query, not a fixed list, so the demo rows may take
    // part. With cualquierPosicion the text may stand anywhere; without it the search is "from
    // this text onwards", so "85001" leaves out 8500 and keeps 90000. "z_y" is found inside
    // GÓMEZ_Y, and "0% H" inside CASA 100% HOGAR. Taken as a wildcard, "%" alone would match every
    // name instead of one.
    const Caso casos[] = {
        {1, "D'AL", true, "select TERC_NIT from TERCEROS where TERC_NIT = '85001'"},
        {1, "d'aleman", true, "select TERC_NIT from TERCEROS where TERC_NIT = '85001'"},   // without regard to case
        {1, "O'BRIEN", true, "select TERC_NIT from TERCEROS where 1 = 0"},
        {1, "' or '1'='1", true, "select TERC_NIT from TERCEROS where 1 = 0"},
        {1, "x' or terc_nom <> '", false,
         "select TERC_NIT from TERCEROS where TERC_NOM collate WIN1252_CI_AI >= 'x'' or terc_nom <> ''' order by TERC_NOM"},
        {0, "85001", false, "select TERC_NIT from TERCEROS where TERC_NIT >= '85001' order by TERC_NIT"},
        {0, "9000", true, "select TERC_NIT from TERCEROS where TERC_NIT like '%9000%' order by TERC_NIT"},
        {2, "URIBE", true, "select TERC_NIT from TERCEROS where TERC_CONTACTO like '%URIBE%' order by TERC_CONTACTO"},
        // "%" and "_" are characters to find, not wildcards.
        {1, "%", true, "select TERC_NIT from TERCEROS where TERC_NIT = '8998'"},
        {1, "0% H", true, "select TERC_NIT from TERCEROS where TERC_NIT = '8998'"},
        {1, "z_y", true, "select TERC_NIT from TERCEROS where TERC_NIT = '8997'"},
        // Neither accents nor case count, whichever side has them.
        {1, "munoz gomez", true, "select TERC_NIT from TERCEROS where TERC_NIT = '8997'"},
        {1, "rodríguez", true, "select TERC_NIT from TERCEROS where TERC_NOM like '%RODRIGUEZ%' order by TERC_NOM"},
    };
    // All the cases run on the same screen, so each search also has to replace the one before it.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        busque(c.columna, QString::fromUtf8(c.texto), c.cualquierPosicion);
        QStringList esperados;
        for (const db::Row &r : admin.select(QString::fromUtf8(c.esperado)))
            esperados << r.text(0);
        EXPECT_EQ(columna("TERC_NIT"), esperados);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    }
    // The statement carries the text as a parameter, never inside itself.
    const Tfterceros::Consulta q = Tfterceros::compone_busqueda(QStringLiteral("RO'D"), true, 2, QStringLiteral("A'B"), false);
    EXPECT_FALSE(q.sql.contains(u'\''  + QStringLiteral("RO")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("A'B")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("TERC_ESTADO = 'S'")));
    EXPECT_TRUE(q.sql.endsWith(QStringLiteral("order by TERC_CONTACTO")));
    EXPECT_EQ(q.nombres, (QStringList{"INICIAL", "TEXTO"}));
    // Names and values pair up by position. The opening text is wrapped in "%" because it may
    // stand anywhere in the name; the search text stays bare because the last argument asks for a
    // search from that text onwards. The quotes go through unchanged.
    EXPECT_EQ(q.valores, (QVariantList{"%RO'D%", "A'B"}));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(RegistroTercerosTest, DeletingAskesFirstAndTheDatabaseRefusesCustomers)
{
    Tfterceros *w = abra(true);
    // No: nothing happens.
    ASSERT_TRUE(ubique(QStringLiteral("8500")));
    // The answer is queued before the key, because the question is asked while the key is being
    // handled.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Desea borrar definitivamente el tercero con NIT 8500 ?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '8500'")), 1);
    // Yes: gone, and gone from the list.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '8500'")), 0);
    EXPECT_FALSE(columna("TERC_NIT").contains(QStringLiteral("8500")));
    EXPECT_TRUE(errors().isEmpty());
    // A customer: the database refuses with its message; the register stays.
    ASSERT_TRUE(ubique(QStringLiteral("900567890")));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '900567890'")), 1);
    // ASSERT, since first() on an empty list is not allowed. The list was empty after the previous
    // deletion, so the one error belongs to this refusal.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors().first(), QStringLiteral("El tercero 900567890 es cliente: no se puede borrar. Márquelo como inactivo."));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(RegistroTercerosTest, RightsOfTheRegister)
{
    // The rights below are looked up for this user; an administrator would not show the refusals.
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    Tfterceros *w = abra(true);
    // New without option 10: the message, and the register stays.
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(w->isVisible());
    for (QWidget *v : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<Tfnvotercero *>(v), nullptr);
    // Delete without option 12: the message, nothing asked, and the register closes.
    dialogs.clear();
    ASSERT_TRUE(ubique(QStringLiteral("90000")));
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    // The right is checked before the question, so the user is not asked to confirm something that
    // will be refused.
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '90000'")), 1);

    // With the right the new screen opens.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 10, 'S') "
                        "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    // Drops the refusals recorded above, so the empty list below speaks only for the second F5.
    dialogs.clear();
    // The refused deletion closed the register, so a new one is needed to try the key again.
    abra(true);
    tecla(Qt::Key_F5);
    EXPECT_TRUE(infos().isEmpty());
    Tfnvotercero *nuevo = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *n = qobject_cast<Tfnvotercero *>(v))
            nuevo = n;
    ASSERT_NE(nuevo, nullptr);
    EXPECT_TRUE(nuevo->BtGrabar->isEnabled());
}

TEST_F(RegistroTercerosTest, AReadOnlyRegisterOnlySearches)
{
    dm.terceros_solo_lectura = true;
    Tfterceros *w = abra(true);
    for (QPushButton *b : {w->BtNuevo, w->BtModificar, w->BtEliminar})
        EXPECT_FALSE(b->isVisibleTo(w));
    ASSERT_TRUE(ubique(QStringLiteral("8500")));
    // Hiding the buttons is not enough: the keys must do nothing either, with a row selected for
    // them to act on.
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_Return})
        tecla(k);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(modificacion(), nullptr);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '8500'")), 1);
}

TEST_F(RegistroTercerosTest, ComingBackToTheRegisterReadsItAgain)
{
    Tfterceros *w = abra(true);
    ASSERT_TRUE(ubique(QStringLiteral("90000")));
    // Counted before the insert, which goes straight to the database without the screen knowing.
    const int antes = filas();
    exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('77777', 'RECIEN LLEGADO')"));
    // Another window active, then the register again.
    QWidget otra;
    // The register is already the active window, so it has to lose that state before it can come
    // back to it.
    ASSERT_TRUE(activate(&otra));
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(filas(), antes + 1);
    EXPECT_TRUE(columna("TERC_NIT").contains(QStringLiteral("77777")));
    // On the same third party as before.
    EXPECT_EQ(w->nit_actual(), QStringLiteral("90000"));
}

TEST_F(RegistroTercerosTest, ThePickerOfACodeField)
{
    // The picker shown modally: a choice made inside it comes back as the NIT.
    QTimer::singleShot(0, [this] {
        // elija_tercero does not return until the picker closes, so this is queued first and runs
        // inside the picker's own event loop. Called directly, it would find no picker.
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tfterceros *>(v); t && t->isVisible()) {
                EXPECT_EQ(t->EdBuscar->text(), QStringLiteral("RODEO"));
                t->GrTerceros->setFocus();
                QTest::keyClick(t->GrTerceros, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "no picker";
    });
    QString nombre;
    // RODEO matches a single active name, so Enter needs no cursor movement to pick 90000.
    EXPECT_EQ(elija_tercero(QStringLiteral("RODEO"), &nombre), QStringLiteral("90000"));
    EXPECT_EQ(nombre, QStringLiteral("RODEO DISTRIBUCIONES S.A.S."));
    // The choice travels back through the return value and nombre, and must not stay behind in ter
    // for the next screen to find.
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    // Left with Esc: nothing.
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tfterceros *>(v); t && t->isVisible()) {
                QTest::keyClick(t->GrTerceros, Qt::Key_Escape);
                return;
            }
    });
    // The name pointer may be left out. QString() equals any empty string in this comparison, so
    // null and empty are not told apart.
    EXPECT_EQ(elija_tercero(QStringLiteral("RODEO")), QString());
}

}  // namespace
