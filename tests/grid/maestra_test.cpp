// The master-data grid screen: opening, F2 and Esc, the two save modes, new rows left without a key,
// the pop-up box's F2 and the account cells. Driven with keys over the warehouses of the demo company.

#include "fixture.h"

#include "platform/ui/datanavigator.h"
#include "platform/ui/placement.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace gridtest;
using Grabacion = TPantallaMaestra::Grabacion;
using Cierre = TPantallaMaestra::Cierre;

namespace {

// A warehouse catalogue as the catalogue screens are made: one record set, its grid and navigator,
// the two buttons, and the base's rules.
class TPruebaBodegas : public TPantallaMaestra {
public:
    // By the time this constructor returns, both record sets are open, so whatever has to be in
    // place for the opening is set up before termine_creacion(). With sin_clave true, new rows
    // left without BODE_COD are discarded on saving; with false they reach the save and stop it.
    TPruebaBodegas(Grabacion grabacion, Cierre cierre, bool sin_clave, QWidget *parent = nullptr)
        : TPantallaMaestra(parent)
    {
        setWindowTitle(QStringLiteral("Bodegas"));
        CBodega = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CBodega"), this);
        CBodega->setProviderName(QStringLiteral("TBodega"));
        CBodega->setCommandText(QStringLiteral("select BODE_COD, BODE_NOM, BODE_ACTIVA from BODEGA order by BODE_COD"));
        CBodega->setUpdateTable(QStringLiteral("BODEGA"));
        CBodega->setKeyFields({QStringLiteral("BODE_COD")});
        // Every new row starts with its flag at "S", so a test can type just code and name and
        // still find BODE_ACTIVA = 'S' in the table.
        CBodega->onNewRecord = [](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("BODE_ACTIVA"), QStringLiteral("S")); };
        // A lookup beside the main set, as the warehouse screen has its families.
        CFamilias = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CFamilias"), this);
        CFamilias->setCommandText(QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO"));
        // Connected before termine_creacion(), because the sets open during construction and a
        // later connection would miss both openings.
        for (db::ClientDataSet *ds : {CFamilias, CBodega})
            QObject::connect(ds, &QAbstractItemModel::modelReset, this, [this, ds] {
                // A model can be reset while its set is closed too; only resets that leave it
                // active are noted, so aperturas lists openings in the order they happened.
                if (ds->isActive())
                    aperturas << ds->objectName();
            });
        auto *layout = new QVBoxLayout(this);
        rejilla = new ui::DataGrid(this);
        rejilla->setModel(CBodega);
        rejilla->setCheckColumn(QStringLiteral("BODE_ACTIVA"));
        rejilla->setExportName(QStringLiteral("Bodegas"));
        layout->addWidget(rejilla);
        layout->addWidget(new ui::DataNavigator(CBodega, ui::DataNavigator::All, this));
        BtGrabar = cree_boton_grabar();
        BtCancelar = cree_boton_cancelar();
        layout->addWidget(BtGrabar);
        layout->addWidget(BtCancelar);
        agregue_principal(CBodega);
        agregue_consulta(CFamilias);
        // Height comes first, then width: the screen ends up 690 wide and 356 high.
        configure(356, 690, grabacion, cierre);
        if (sin_clave)
            descarte_sin_clave(*CBodega, {QStringLiteral("BODE_COD")});
        // Comes last: the sets, the save mode and the discard rule must already be registered when
        // creation is finished.
        termine_creacion();
    }

    db::ClientDataSet *CBodega = nullptr;
    db::ClientDataSet *CFamilias = nullptr;
    QStringList aperturas;
    ui::DataGrid *rejilla = nullptr;
    QPushButton *BtGrabar = nullptr;
    QPushButton *BtCancelar = nullptr;
};

class MaestraTest : public GridTest {
protected:
    void TearDown() override
    {
        // The screen and its record sets go first, while what the base fixture set up is still
        // there.
        pantalla.reset();
        GridTest::TearDown();
    }

    // The fixture keeps ownership; the returned pointer is good until TearDown or the next call,
    // even after the screen has closed. Activation is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value. The defaults close only after a save without errors
    // and discard new rows without a code.
    TPruebaBodegas *abra(Grabacion grabacion, Cierre cierre = Cierre::SinErrores, bool sin_clave = true)
    {
        pantalla = std::make_unique<TPruebaBodegas>(grabacion, cierre, sin_clave);
        EXPECT_TRUE(activate(pantalla.get()));
        pantalla->rejilla->setFocus();
        return pantalla.get();
    }

    // Counts in the database, not in the grid, so pending rows do not show here. The demo company
    // starts with 3.
    int bodegas() { return count("select count(*) from BODEGA"); }

    // Types ten new warehouses at the end of the grid, the fifth with the code of an existing one.
    void tecleeDiezBodegas()
    {
        // "02" is the fifth code, so its row is named "NUEVA 5"; 14 is left out and stays free for
        // correcting that row later.
        const QStringList codigos = {"10", "11", "12", "13", "02", "15", "16", "17", "18", "19"};
        // Ctrl+End reaches the last row and Down steps past it, which starts a new one.
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Down);
        for (int i = 0; i < codigos.size(); ++i) {
            type(codigos[i]);
            press(Qt::Key_Return);
            type(QStringLiteral("NUEVA %1").arg(i + 1));
            press(Qt::Key_Return);
            // Enter on the last column starts another row, also after the tenth warehouse, so the
            // helper always leaves one empty row behind.
            press(Qt::Key_Return);   // past the flag: the next new row
        }
    }

    std::unique_ptr<TPruebaBodegas> pantalla;
};

TEST_F(MaestraTest, OpeningHandsTheScreenToTheDataModuleBeforeAnyRecordSetOpens)
{
    // Both values differ on purpose from what the screen could be expected to have by itself, and
    // are set before construction because the sets open inside the constructor.
    dm->tamano_paquete = 2;
    dm->duracion_busquedas = 1500;
    TPruebaBodegas p(Grabacion::TodoONada, Cierre::SinErrores, true);
    // The packet size reached the record set before it was opened: two rows read of three.
    EXPECT_TRUE(p.CBodega->isActive());
    EXPECT_EQ(p.CBodega->packetSize(), 2);
    EXPECT_EQ(p.CBodega->recordCount(), 2);
    EXPECT_TRUE(p.CBodega->canFetchMoreRows());
    EXPECT_EQ(p.rejilla->searchTimeout(), 1500);
    // The lookups first, read-only, then the main set.
    EXPECT_EQ(p.aperturas, QStringList({"CFamilias", "CBodega"}));
    // Being registered with agregue_consulta() is what makes this set read-only; the fixture
    // screen never asks for it itself.
    EXPECT_TRUE(p.CFamilias->isReadOnly());
    EXPECT_EQ(p.CFamilias->packetSize(), 2);
    EXPECT_EQ(p.size(), QSize(690, 356));
    // Equal minimum and maximum sizes mean the user cannot resize the screen.
    EXPECT_EQ(p.minimumSize(), p.maximumSize());
    // The display names of NOMBRES_CAMPOS.
    EXPECT_EQ(p.CBodega->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código bodega"));
    EXPECT_EQ(p.BtGrabar->text(), QStringLiteral("F2: Grabar"));
    EXPECT_EQ(p.BtCancelar->text(), QStringLiteral("Esc: Cancelar"));
}

// The position is compared with the one centredPosition() gives for the main window's contents,
// and its horizontal part is then worked out by hand.
TEST_F(MaestraTest, ItOpensCentredInTheMainWindow)
{
    QMainWindow principal;
    principal.resize(1200, 800);
    auto *mdi = new QMdiArea(&principal);
    principal.setCentralWidget(mdi);
    ASSERT_TRUE(activate(&principal));
    // Created without a parent: the sub-window takes ownership, and the main window on the stack
    // takes everything with it at the end.
    auto *p = new TPruebaBodegas(Grabacion::TodoONada, Cierre::SinErrores, true);
    QMdiSubWindow *sub = mdi->addSubWindow(p);
    sub->show();
    const QPoint esperado = ui::centredPosition(principal.contentsRect().size(), sub->size());
    EXPECT_EQ(sub->pos(), esperado);
    // 125 is taken off the free width before halving. With a sub-window 701 wide, 1200 - 701 - 125
    // = 374, which puts x at 187.
    EXPECT_EQ(esperado.x(), ui::ceilingHalf(1200 - sub->width() - 125));

    // Esc closes the sub-window too.
    p->rejilla->setFocus();
    press(Qt::Key_Escape);
    // The list is asked first: if closing has already deleted the sub-window, the list is empty
    // and sub is not touched.
    EXPECT_TRUE(mdi->subWindowList().isEmpty() || !sub->isVisible());
}

// One duplicate code undoes the whole batch: the table keeps its 3 rows, and the ten new ones stay
// pending in the open screen so they can be corrected.
TEST_F(MaestraTest, AllOrNothingSavesNoneOfTenNewRowsWhenOneKeyIsTaken)
{
    TPruebaBodegas *p = abra(Grabacion::TodoONada);
    tecleeDiezBodegas();
    ASSERT_EQ(p->CBodega->rowCount(), 14);   // 3 + 10 + the empty one Enter left at the end
    press(Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Ya existe el registro en la tabla Bodega")});
    EXPECT_EQ(p->errores_ultima_grabacion(), 1);
    EXPECT_EQ(bodegas(), 3);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->CBodega->changeCount(), 10);
    // The empty row at the end was dropped by the save attempt even though the save failed: 14 - 1
    // = 13.
    EXPECT_EQ(p->CBodega->rowCount(), 13);
}

// Each row stands by itself in this mode. Nine go in, giving 3 + 9 = 12 in the table, and only the
// row with code 02 remains as a pending change.
TEST_F(MaestraTest, KeepWhatSucceedsSavesTheNineOthersAndStaysOpenShowingTheTenth)
{
    TPruebaBodegas *p = abra(Grabacion::ConservarExitosos);
    tecleeDiezBodegas();
    press(Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Ya existe el registro en la tabla Bodega")});
    EXPECT_EQ(bodegas(), 12);
    EXPECT_EQ(count("select count(*) from BODEGA where BODE_NOM = 'NUEVA 5'"), 0);
    EXPECT_EQ(count("select count(*) from BODEGA where BODE_NOM starting with 'NUEVA' and BODE_ACTIVA = 'S'"), 9);
    EXPECT_TRUE(p->isVisible());
    ASSERT_EQ(p->CBodega->changeCount(), 1);
    // 12 saved rows plus the refused one: the saved rows stay in the grid beside it.
    EXPECT_EQ(p->CBodega->rowCount(), 13);
    // The refused row is looked up by its displayed name, since its code 02 also belongs to an
    // existing warehouse. It must still count as an insertion, or the next save would not add it.
    bool mostrada = false;
    for (int r = 0; r < p->CBodega->rowCount(); ++r)
        if (p->rejilla->displayText(p->CBodega->index(r, 1)) == QLatin1String("NUEVA 5"))
            mostrada = p->CBodega->rowChange(r) == db::DataSetError::Inserted;
    EXPECT_TRUE(mostrada);

    // Fixed and saved again, the screen closes.
    ASSERT_TRUE(p->CBodega->locate(QStringLiteral("BODE_NOM"), QStringLiteral("NUEVA 5")));
    // 14 is not in use, so this save has no errors and the screen may close: 12 + 1 = 13 rows.
    p->CBodega->setValue(QStringLiteral("BODE_COD"), QStringLiteral("14"));
    p->rejilla->setFocus();
    press(Qt::Key_F2);
    EXPECT_EQ(bodegas(), 13);
    EXPECT_FALSE(p->isVisible());
}

// Dropping the row is not an error: no message appears, the screen closes as after a normal save,
// and the rename made before it still reaches the table.
TEST_F(MaestraTest, ANewRowLeftWithoutItsCodeIsDroppedSilentlyAndTheOtherChangesAreSaved)
{
    TPruebaBodegas *p = abra(Grabacion::TodoONada);
    // Rename the second warehouse, then add a row and type only its name.
    QTest::mouseClick(p->rejilla->viewport(), Qt::LeftButton, {},
                      p->rejilla->visualRect(p->CBodega->index(1, 1)).center());
    type("BODEGA SUR");
    press(Qt::Key_Return);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Down);
    // Enter on the empty code cell moves on to the name, leaving BODE_COD without a value.
    press(Qt::Key_Return);
    type("SIN CODIGO");
    press(Qt::Key_F2);   // typed, not yet committed: the save takes it
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(bodegas(), 3);
    EXPECT_EQ(value("select BODE_NOM from BODEGA where BODE_COD = '02'").toString(), QStringLiteral("BODEGA SUR"));
}

// The counterpart of the previous test: the third argument leaves out the discard rule, so the row
// without a code is reported and nothing is written.
TEST_F(MaestraTest, WithoutTheRuleARowWithoutCodeStopsTheSave)
{
    TPruebaBodegas *p = abra(Grabacion::TodoONada, Cierre::SinErrores, false);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    type("SIN CODIGO");
    press(Qt::Key_F2);
    // The message names the field by its display name, not by its column name BODE_COD.
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Los campos Código bodega,  son obligatorios.")});
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(bodegas(), 3);
}

// A change is left pending first, so that a save or a cancel set off by mistake would show in the
// table or by closing the screen.
TEST_F(MaestraTest, FunctionKeysWithShiftCtrlOrAltDoNothing)
{
    TPruebaBodegas *p = abra(Grabacion::TodoONada);
    QTest::mouseClick(p->rejilla->viewport(), Qt::LeftButton, {},
                      p->rejilla->visualRect(p->CBodega->index(0, 1)).center());
    type("CAMBIADA");
    press(Qt::Key_Return);
    for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        press(Qt::Key_F2, m);
        EXPECT_TRUE(p->isVisible()) << m;
        EXPECT_FALSE(p->rejilla->isEditing()) << "F2 never opens a cell editor";
    }
    press(Qt::Key_Escape, Qt::ShiftModifier);
    press(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(value("select BODE_NOM from BODEGA where BODE_COD = '01'").toString(), QStringLiteral("ALMACEN PRINCIPAL"));
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The plain key still saves, which proves the earlier presses were ignored because of their
    // modifiers and not because there was nothing to save.
    press(Qt::Key_F2);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(value("select BODE_NOM from BODEGA where BODE_COD = '01'").toString(), QStringLiteral("CAMBIADA"));
}

// Esc works in two steps: with a cell editor open it undoes only the typing, and without one it
// cancels the screen. At that point there is an edited row and another still being inserted, and
// both must go.
TEST_F(MaestraTest, EscDiscardsEveryChangeAndCloses)
{
    TPruebaBodegas *p = abra(Grabacion::ConservarExitosos);
    QTest::mouseClick(p->rejilla->viewport(), Qt::LeftButton, {},
                      p->rejilla->visualRect(p->CBodega->index(2, 1)).center());
    type("OTRO NOMBRE");
    press(Qt::Key_Escape);   // an open cell editor takes Esc: only the typing is undone
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->rejilla->isEditing());
    // Typed again and this time committed with Enter, so that the second Esc has a real change to
    // discard.
    type("OTRO NOMBRE");
    press(Qt::Key_Return);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Down);
    type("20");
    press(Qt::Key_Return);
    ASSERT_EQ(p->CBodega->state(), db::ClientDataSet::Insert);

    press(Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    // The object can still be read here: closing hides the screen but the fixture owns it.
    EXPECT_FALSE(p->CBodega->isActive()) << "closing closes the record sets";
    EXPECT_FALSE(p->CFamilias->isActive());
    EXPECT_EQ(bodegas(), 3);
    EXPECT_EQ(value("select BODE_NOM from BODEGA where BODE_COD = '03'").toString(), QStringLiteral("PRODUCTO EN PROCESO"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// With Cierre::Siempre the error is shown and counted, yet the screen closes anyway, and the
// duplicate row is gone with it.
TEST_F(MaestraTest, AScreenThatAlwaysClosesLosesTheRowsThatFailed)
{
    TPruebaBodegas *p = abra(Grabacion::TodoONada, Cierre::Siempre);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Down);
    type("01");
    press(Qt::Key_Return);
    type("REPETIDA");
    // "REPETIDA" is still in the cell editor; the save commits it before sending the row.
    press(Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Ya existe el registro en la tabla Bodega")});
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->errores_ultima_grabacion(), 1);
    EXPECT_EQ(bodegas(), 3);
}

// A screen with a pop-up box over its grid whose accept button takes F2 while it is shown.
class TPruebaCaja : public TPruebaBodegas {
public:
    // The box is a child of the screen but is not in its layout, so it lies over the grid instead
    // of taking room beside it.
    TPruebaCaja() : TPruebaBodegas(Grabacion::TodoONada, Cierre::SinErrores, true)
    {
        caja = new QWidget(this);
        auto *layout = new QVBoxLayout(caja);
        layout->addWidget(new QLabel(QStringLiteral("Usuarios"), caja));
        aceptar = new QPushButton(QStringLiteral("F2: Aceptar"), caja);
        layout->addWidget(aceptar);
        // The handler hides the box, which makes boton_emergente_f2() return null and hands the
        // next F2 back to the screen.
        QObject::connect(aceptar, &QPushButton::clicked, caja, [this] {
            ++aceptadas;
            caja->hide();
        });
        // Hidden explicitly, because otherwise a child created before its parent is shown would
        // appear together with it.
        caja->hide();
    }

    QWidget *caja = nullptr;
    QPushButton *aceptar = nullptr;
    int aceptadas = 0;

protected:
    // Reads caja without a check. That holds because a virtual call made while the base
    // constructors run does not reach this override, and the box exists once this class's own
    // constructor is done.
    QPushButton *boton_emergente_f2() const override { return caja->isVisible() ? aceptar : nullptr; }
};

TEST_F(MaestraTest, APopUpBoxTakesF2WhileItIsShown)
{
    TPruebaCaja p;
    ASSERT_TRUE(activate(&p));
    p.caja->show();
    p.rejilla->setFocus();
    // Written through the record set, not typed, so a change on the first row is pending when F2
    // arrives. The first F2 must leave it alone and the second must save it.
    p.CBodega->setValue(QStringLiteral("BODE_NOM"), QStringLiteral("DESDE LA CAJA"));
    press(Qt::Key_F2);
    EXPECT_EQ(p.aceptadas, 1);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(bodegas(), 3);
    EXPECT_EQ(value("select BODE_NOM from BODEGA where BODE_COD = '01'").toString(), QStringLiteral("ALMACEN PRINCIPAL"));
    press(Qt::Key_F2);   // the box is hidden now: the screen saves
    EXPECT_EQ(p.aceptadas, 1);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(value("select BODE_NOM from BODEGA where BODE_COD = '01'").toString(), QStringLiteral("DESDE LA CAJA"));
}

// --- account cells -----------------------------------------------------------------------------------

// The accounting area's checks as a test double: refuses "999" and anything starting with "9" in the
// NIIF chart; its pickers answer from a script.
class ValidadorPrueba : public ValidadorCuentas {
public:
    // Only the exact text "999" is refused; "9990" would pass. Each call is logged before
    // answering, so tests can check both which chart was asked and how often.
    bool valide_cuenta(const QString &cuenta) override
    {
        llamadas << QStringLiteral("local:") + cuenta;
        return cuenta != QLatin1String("999");
    }
    bool valide_cuenta_niif(const QString &cuenta) override
    {
        llamadas << QStringLiteral("niif:") + cuenta;
        return !cuenta.startsWith(u'9');
    }
    bool seleccione_cuenta(bool niif, const QString &texto, QString &cuenta, bool ocultar) override
    {
        llamadas << QStringLiteral("picker:%1:%2:%3").arg(niif ? "niif" : "local", texto, ocultar ? "oculta" : "todo");
        if (respuestas.isEmpty())
            return false;
        cuenta = respuestas.takeFirst();
        return !cuenta.isEmpty();
    }

    QStringList llamadas;
    QStringList respuestas;   // "" is a cancelled picker
};

class TPruebaCuentas : public TPantallaMaestra {
public:
    // A screen with three kinds of account column: local chart, NIIF chart, and local chart
    // without shortcuts. It has no save or cancel buttons, and F2 saves all the same.
    TPruebaCuentas()
    {
        CCuenta = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCuentaPrueba"), this);
        CCuenta->setCommandText(QStringLiteral("select * from CUENTA_PRUEBA order by CODIGO"));
        CCuenta->setUpdateTable(QStringLiteral("CUENTA_PRUEBA"));
        auto *layout = new QVBoxLayout(this);
        rejilla = new ui::DataGrid(this);
        rejilla->setModel(CCuenta);
        layout->addWidget(rejilla);
        agregue_principal(CCuenta);
        configure(300, 500, Grabacion::TodoONada, Cierre::SinErrores);
        columna_cuenta(rejilla, QStringLiteral("CUENTA"));
        // The last argument sends this column's checks and picker to the NIIF chart.
        columna_cuenta(rejilla, QStringLiteral("CUENTA_NIIF"), true);
        // Turns off both ways of opening the picker, the question mark and the double click; the
        // check of typed text stays on.
        ReglaCuenta sin_atajo;
        sin_atajo.atajo = false;
        sin_atajo.doble_clic = false;
        columna_cuenta(rejilla, QStringLiteral("CUENTA_PROV"), sin_atajo);
        termine_creacion();
    }

    db::ClientDataSet *CCuenta = nullptr;
    ui::DataGrid *rejilla = nullptr;
};

class CuentasTest : public MaestraTest {
protected:
    // The table and its single row are created before the base SetUp(), and the validator is
    // installed before the screen is built. CUENTA_NIIF starts with a value so a cancelled picker
    // has something to leave in place; CUENTA and CUENTA_PROV start null.
    void SetUp() override
    {
        exec("create table CUENTA_PRUEBA (CODIGO char(2) not null primary key, NOMBRE varchar(40), "
             "CUENTA varchar(20), CUENTA_NIIF varchar(20), CUENTA_PROV varchar(20))");
        exec("grant all on CUENTA_PRUEBA to public");
        exec("insert into CUENTA_PRUEBA (CODIGO, NOMBRE, CUENTA_NIIF) values (?, ?, ?)", {"01", "Uno", "NIIF0"});
        MaestraTest::SetUp();
        instale_validador_cuentas(&validador);
        p = std::make_unique<TPruebaCuentas>();
        ASSERT_TRUE(activate(p.get()));
        p->rejilla->setFocus();
    }
    void TearDown() override
    {
        // The screen is destroyed before the base fixture is taken down, since its record set uses
        // the data module's connection.
        p.reset();
        MaestraTest::TearDown();
    }

    // Types `texto` into the cell of the first row and presses Enter; what the cell holds afterwards.
    QString teclee(const char *campo, const QString &texto)
    {
        // The index is built from the field name and stays usable after Enter has moved the
        // cursor, so the result is read from the cell that was typed in.
        const QModelIndex i = p->CCuenta->index(0, p->CCuenta->columnOfField(QString::fromLatin1(campo)));
        QTest::mouseClick(p->rejilla->viewport(), Qt::LeftButton, {}, p->rejilla->visualRect(i).center());
        type(texto);
        press(Qt::Key_Return);
        // Reads the stored value, not the displayed text; a null comes back as an empty string.
        return p->CCuenta->data(i, Qt::EditRole).toString();
    }

    ValidadorPrueba validador;
    std::unique_ptr<TPruebaCuentas> p;
};

TEST_F(CuentasTest, ARefusedAccountEmptiesTheCellAndAnAcceptedOneStays)
{
    EXPECT_EQ(teclee("CUENTA", "999"), QString());
    EXPECT_EQ(teclee("CUENTA", "110505"), QStringLiteral("110505"));
    EXPECT_EQ(teclee("CUENTA_NIIF", "91"), QString());
    EXPECT_EQ(teclee("CUENTA_NIIF", "1105"), QStringLiteral("1105"));
    // One check per entry, in the order typed, and each against its own column's chart.
    EXPECT_EQ(validador.llamadas, QStringList({"local:999", "local:110505", "niif:91", "niif:1105"}));
    // Other columns are not checked.
    validador.llamadas.clear();
    EXPECT_EQ(teclee("NOMBRE", "999"), QStringLiteral("999"));
    EXPECT_TRUE(validador.llamadas.isEmpty());
}

// "?11" calls the picker with "11". The account it returns is written without a further check: the
// log holds picker entries only.
TEST_F(CuentasTest, AQuestionMarkOpensThePickerWithTheRestAsSearchText)
{
    validador.respuestas = {QStringLiteral("110505"), QString()};
    EXPECT_EQ(teclee("CUENTA", "?11"), QStringLiteral("110505"));
    // A cancelled picker leaves the cell as it was; what was typed is not kept.
    EXPECT_EQ(teclee("CUENTA_NIIF", "?xy"), QStringLiteral("NIIF0"));
    EXPECT_EQ(validador.llamadas, QStringList({"picker:local:11:todo", "picker:niif:xy:todo"}));

    // A column without the shortcut checks the text as it is.
    validador.llamadas.clear();
    // "?5" goes to the local check whole, question mark included, and is kept because the test
    // double refuses only "999".
    EXPECT_EQ(teclee("CUENTA_PROV", "?5"), QStringLiteral("?5"));
    EXPECT_EQ(validador.llamadas, QStringList({"local:?5"}));
}

// The cell's current value, NIIF0, is what the picker receives as search text. The picked account
// goes into the row as an edit and reaches the table only with F2.
TEST_F(CuentasTest, ADoubleClickPutsTheRowInEditAndWritesThePickedAccount)
{
    validador.respuestas = {QStringLiteral("N130505")};
    const QModelIndex i = p->CCuenta->index(0, p->CCuenta->columnOfField(QStringLiteral("CUENTA_NIIF")));
    doubleClick(p->rejilla->viewport(), p->rejilla->visualRect(i).center());
    EXPECT_EQ(validador.llamadas, QStringList({"picker:niif:NIIF0:todo"}));
    EXPECT_EQ(p->CCuenta->state(), db::ClientDataSet::Edit);
    EXPECT_EQ(p->CCuenta->text(QStringLiteral("CUENTA_NIIF")), QStringLiteral("N130505"));
    EXPECT_FALSE(p->rejilla->isEditing()) << "no cell editor over the picker's value";
    press(Qt::Key_F2);
    EXPECT_EQ(value("select CUENTA_NIIF from CUENTA_PRUEBA").toString(), QStringLiteral("N130505"));
}

TEST_F(CuentasTest, WithoutAValidatorAccountCellsTakeWhatIsTyped)
{
    // Removed after the screen was built, so this also shows that the columns look up the
    // validator when they need it and keep no pointer from their creation.
    instale_validador_cuentas(nullptr);
    EXPECT_EQ(teclee("CUENTA", "999"), QStringLiteral("999"));
    EXPECT_EQ(teclee("CUENTA", "?11"), QStringLiteral("999")) << "no picker to open: the cell keeps its value";
    EXPECT_TRUE(validador.llamadas.isEmpty());
}

}  // namespace
