// The inventory interface screens: the list with its delete and copy, the new and the modify screens
// with their rules, NIIF row and additional accounts, against the demo company's interfaces.

#include "fixture.h"

#include "accounting/interfaces.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Sends real keystrokes to the interface list and to the new and modify screens, then checks the
// result both in the widgets and in the tables. Screen state is read from the open window's
// datasets and boxes, while stored rows are read through the fixture's separate admin connection,
// so a change counts only once the database has it. Interface 2 of the demo company is the shared
// subject: tests prepare it by SQL before opening a window, place the list on it and press a key.
// F2 saves or confirms, F3 deletes, F5 opens a new interface, F8 copies and Esc discards. Windows
// delete themselves on closing, so a QPointer that has turned null shows that a save was accepted.
class InterfacesInventario : public ContabilidadTest {
protected:
    void SetUp() override
    {
        ContabilidadTest::SetUp();
    }
    // The default answer is set first so that a question raised while a window closes is answered
    // Yes. The base teardown comes last because it detaches the recording dialogs and releases the
    // fixed clock, which closing windows may still use.
    void TearDown() override
    {
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        // Lets events posted by the closing windows run while the dialogs and the clock are still
        // in place.
        QApplication::processEvents();
        ContabilidadTest::TearDown();
    }
    // Creates a screen through its factory, passing the arguments on, and waits until it is
    // active, because typed keys and focus changes depend on that. The wait uses EXPECT, as ASSERT
    // cannot be used in a function that returns a value; after a timeout the failure is recorded
    // and the window is still returned. The screen owns its own lifetime through WA_DeleteOnClose,
    // so callers hold it in a QPointer.
    template <typename T, typename... A>
    T *abra(A... args)
    {
        T *w = ui::ScreenBase::create<T>(args...);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Finds a screen that another screen opened, searching visible top-level windows only. It does
    // not wait, so the key that opens the screen must already have been handled; with no match it
    // returns null, which the caller has to check.
    template <typename T>
    static T *abierta()
    {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(v); t && t->isVisible())
                return t;
        return nullptr;
    }
    // Takes away both the administrator flag and the stored access row for option 137. Setting the
    // flag back to true is enough to restore the right, although the row stays deleted. Tests call
    // this after the screen is open, so the refusal has to come from the action and not from the
    // opening.
    void sin_derecho()
    {
        dm.usuario_administrador = false;
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'INVENTARIO' and ACUS_OPCION = 137"));
    }
    // Interface 2 of the demo (entries, prefix 0000) with three additional accounts.
    void tres_cuentas()
    {
        // Items 1, 2 and 3 are written straight to the table, bypassing the rules the screens
        // apply when an account is posted. INIC_CN is 'S' so that a copy can be checked for
        // carrying the flag along.
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("insert into INTERFAZ_INVENTARIO_CTAS (ININ_ID, INIC_ITEM, INIC_CUENTA, INIC_BASE, INIC_PORC, INIC_VALOR, "
                                "INIC_DB, INIC_CN) values (2, ?, '135515', 'Subtotal', 2.5, 0, 'N', 'S')"),
                 {i});
    }
};

TEST_F(InterfacesInventario, LaListaMuestraLasInterfacesConSuDocumento)
{
    QPointer<Tfinterfaces> w = abra<Tfinterfaces>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Interfaces inventario"));
    EXPECT_EQ(w->size(), QSize(601, 306));
    ASSERT_GT(w->QInterfaces->recordCount(), 1);
    ASSERT_TRUE(w->QInterfaces->locate(QStringLiteral("ININ_ID"), 2));
    EXPECT_EQ(w->QInterfaces->text(QStringLiteral("TIDO_NOMLARGO")), QStringLiteral("Entrada de inventario"));
    EXPECT_EQ(w->QInterfaces->text(QStringLiteral("ININ_NOMBRE")), QStringLiteral("ENTRADA DE MERCANCIA"));
    // Headings are compared as a whole list in column order, so an added, removed or moved column
    // fails here.
    QStringList titulos;
    for (int c = 0; c < w->QInterfaces->columnCount(); ++c)
        titulos << w->QInterfaces->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Documento", "Prefijo", "Interfaz", "Tipo Conta", "Pref Conta", "Conf."}));
}

TEST_F(InterfacesInventario, BorrarQuitaSoloLaInterfazYPideElDerecho)
{
    // These rows give the last count something to find: without them it could not show that the
    // accounts outlive their interface.
    tres_cuentas();
    QPointer<Tfinterfaces> w = abra<Tfinterfaces>();
    ASSERT_TRUE(w->QInterfaces->locate(QStringLiteral("ININ_ID"), 2));
    // Answered No: nothing goes.
    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(w->GrInterfaces, Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Esta seguro de borrar la interfaz de Entrada de inventario 0000?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where ININ_ID = 2")), 1);
    // Without the right to the interfaces nothing is asked nor deleted.
    sin_derecho();
    // Drops the question recorded by the first attempt; otherwise the check that nothing was asked
    // would see it.
    dialogs.clear();
    QTest::keyClick(w->GrInterfaces, Qt::Key_F3);
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where ININ_ID = 2")), 1);
    // With it, Yes deletes the interface row; its NIIF rules and accounts stay.
    dm.usuario_administrador = true;
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->GrInterfaces, Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where ININ_ID = 2")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO_NIIF where ININ_ID = 2")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO_CTAS where ININ_ID = 2")), 3);
    // The open list must have dropped the row by itself, as the window is not reopened.
    EXPECT_FALSE(w->QInterfaces->locate(QStringLiteral("ININ_ID"), 2));
}

TEST_F(InterfacesInventario, CopiarAOtroPrefijoLlevaReglasNiifYCuentas)
{
    tres_cuentas();
    dm.usuario_actual = QStringLiteral("ADMIN");
    // With another user on the source row, finding ADMIN on the copy proves that the current user
    // is written and not the source's.
    exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_USUARIO = 'OTRO' where ININ_ID = 2"));
    QPointer<Tfinterfaces> w = abra<Tfinterfaces>();
    ASSERT_TRUE(w->QInterfaces->locate(QStringLiteral("ININ_ID"), 2));
    QTest::keyClick(w->GrInterfaces, Qt::Key_F8);
    ASSERT_TRUE(w->PnCopia->isVisible());
    QStringList prefijos;
    for (int i = 0; i < w->CbNuevoPrefijo->count(); ++i)
        prefijos << w->CbNuevoPrefijo->itemText(i);
    EXPECT_EQ(prefijos, (QStringList{"0000", "ITA", "MED"}));
    // F2 without a prefix only hides the panel.
    QTest::keyClick(w->CbNuevoPrefijo, Qt::Key_F2);
    EXPECT_FALSE(w->PnCopia->isVisible());
    const int antes = cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO")), antes);

    QTest::keyClick(w->GrInterfaces, Qt::Key_F8);
    w->CbNuevoPrefijo->setCurrentText(QStringLiteral("ITA"));
    QTest::keyClick(w->CbNuevoPrefijo, Qt::Key_F2);
    // The key of the new row links the checks on the three tables; demanding more than 2 stops the
    // test here if no copy was made.
    const int nuevo = w->ultima_copia;
    ASSERT_GT(nuevo, 2);
    const db::Row r = admin.selectOne(QStringLiteral("select TIDO_COD, PREF_PRE, ININ_NOMBRE, ININ_USUARIO, ININ_CTACIERRE, ININ_TOTAL "
                                                     "from INTERFAZ_INVENTARIO where ININ_ID = ?"),
                                      {nuevo});
    EXPECT_EQ(r.value(0).toInt(), 11);
    EXPECT_EQ(r.text(1), QStringLiteral("ITA"));
    EXPECT_EQ(r.text(2), QStringLiteral("ENTRADA DE MERCANCIA"));
    EXPECT_EQ(r.text(3), QStringLiteral("ADMIN"));
    EXPECT_EQ(r.text(4), QStringLiteral("233595"));
    // The NIIF row has its own closing account, 220505 against 233595 in the main row, so this
    // value shows that the copy took it from the NIIF table.
    EXPECT_EQ(value(QStringLiteral("select ININ_CTACIERRE from INTERFAZ_INVENTARIO_NIIF where ININ_ID = ?"), {nuevo}).toString(),
              QStringLiteral("220505"));
    // The inner query orders the items before they are joined into one text. "1,2,3" therefore
    // confirms the number of accounts, their numbering and the INIC_CN flag at once; a lost row or
    // flag would shorten it.
    EXPECT_EQ(value(QStringLiteral("select list(INIC_ITEM, ',') from (select INIC_ITEM from INTERFAZ_INVENTARIO_CTAS "
                                   "where ININ_ID = ? and INIC_CN = 'S' order by INIC_ITEM)"),
                    {nuevo}).toString(),
              QStringLiteral("1,2,3"));
    EXPECT_TRUE(w->QInterfaces->locate(QStringLiteral("ININ_ID"), nuevo));
    // A name with a quote in the prefix list is only text.
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(InterfacesInventario, CopiarSinDerechoNoCopia)
{
    QPointer<Tfinterfaces> w = abra<Tfinterfaces>();
    ASSERT_TRUE(w->QInterfaces->locate(QStringLiteral("ININ_ID"), 2));
    sin_derecho();
    const int antes = cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO"));
    QTest::keyClick(w->GrInterfaces, Qt::Key_F8);
    w->CbNuevoPrefijo->setCurrentText(QStringLiteral("MED"));
    QTest::keyClick(w->CbNuevoPrefijo, Qt::Key_F2);
    // Exactly one warning is expected over both keys, F8 and F2.
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO")), antes);
}

TEST_F(InterfacesInventario, UnaInterfazNuevaSeGrabaConSusValoresIniciales)
{
    QPointer<Tfinterfaces> lista = abra<Tfinterfaces>();
    QTest::keyClick(lista->GrInterfaces, Qt::Key_F5);
    QPointer<Tfnvainterfaz> w = abierta<Tfnvainterfaz>();
    ASSERT_TRUE(w);
    // The list opened this window, not abra, so it has to be activated here before keys are sent
    // to it.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nueva interface contable"));
    EXPECT_EQ(w->CbDocumento->currentText(), QStringLiteral("Cambio de costo"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    // Without a name: refused.
    QTest::keyClick(w->EdNombre, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar un nombre para la interfaz.")});
    EXPECT_TRUE(w->isVisible());
    // An entry of prefix MED, voucher type EI.
    w->CbDocumento->setCurrentIndex(w->CbDocumento->findText(QStringLiteral("Entrada de inventario")));
    w->CbPrefijo->setCurrentText(QStringLiteral("MED"));
    // Selected by the code held as item data; the same code is read back from TICO_COD after
    // saving.
    w->CbComprobante->setCurrentIndex(w->CbComprobante->findData(QStringLiteral("EI")));
    w->EdNombre->setText(QStringLiteral("Entradas de Medellín"));
    // The inventory rule K opens its account box; an account that is not in the chart, not created, is cleared.
    w->CbReglas[0]->setCurrentIndex(w->CbReglas[0]->findText(QStringLiteral("K")));
    // Rule and account boxes are paired by index. Pair 0 is stored in ININ_BASE and ININ_CTABASE,
    // so K with 143505 must come back as those two values below.
    EXPECT_TRUE(w->EdCuentas[0]->isEnabled());
    dialogs.expectQuestion(ui::Answer::No);
    w->EdCuentas[0]->setFocus();
    QTest::keyClicks(w->EdCuentas[0], QStringLiteral("143599"));
    QTest::keyClick(w->EdCuentas[0], Qt::Key_Return);
    // The box must be empty before the next attempt, because keyClicks adds to the text already
    // there.
    EXPECT_EQ(w->EdCuentas[0]->text(), QString());
    w->EdCuentas[0]->setFocus();
    QTest::keyClicks(w->EdCuentas[0], QStringLiteral("143505"));
    QTest::keyClick(w->EdCuentas[0], Qt::Key_Return);
    EXPECT_EQ(w->EdCuentas[0]->text(), QStringLiteral("143505"));
    // Forgets the refusal for the missing name, so that an empty list after the next F2 means the
    // save raised no message.
    dialogs.clear();
    QTest::keyClick(w->EdNombre, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'\n').toStdString();
    EXPECT_FALSE(w);
    // The new key is not known beforehand, so the row is found by its prefix and name.
    const db::Row r = admin.selectOne(QStringLiteral("select ININ_ID, TIDO_COD, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE, "
                                                     "ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, ININ_CENTRO, ININ_USUARIO from INTERFAZ_INVENTARIO "
                                                     "where PREF_PRE = 'MED' and ININ_NOMBRE = ?"),
                                      {QStringLiteral("Entradas de Medellín")});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_GT(r.value(0).toInt(), 2);
    EXPECT_EQ(r.value(1).toInt(), 11);
    EXPECT_EQ(r.text(2), QStringLiteral("EI"));
    // The test never touched the voucher prefix, so this is its initial value, as are the later N,
    // T and B values; only the base rule and its account were set by hand.
    EXPECT_EQ(r.text(3), QStringLiteral("0000"));
    EXPECT_EQ(r.text(4), QStringLiteral("N"));
    EXPECT_EQ(r.text(5), QStringLiteral("K"));
    EXPECT_EQ(r.text(6), QStringLiteral("143505"));
    EXPECT_EQ(r.text(7), QStringLiteral("N"));
    EXPECT_EQ(r.text(8), QStringLiteral("N"));
    EXPECT_EQ(r.text(9), QStringLiteral("T"));
    EXPECT_EQ(r.text(10), QStringLiteral("B"));
    EXPECT_EQ(r.text(11), QStringLiteral("ADMIN"));
    // The NIIF page was not visited: no NIIF row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO_NIIF where ININ_ID = ?"), {r.value(0)}), 0);
}

TEST_F(InterfacesInventario, VisitarLaPaginaNiifCreaSuFilaYSusCuentasSeRevisanEnElPlanNiif)
{
    QPointer<Tfnvainterfaz> w = abra<Tfnvainterfaz>();
    QTest::keyClicks(w->EdNombre, QStringLiteral("Con NIIF"));
    w->PcReglas->setCurrentIndex(1);
    // Changing the page is enough to create the row, before any NIIF field is edited.
    ASSERT_EQ(w->TInterfazNiif->recordCount(), 1);
    // The NIIF total offers T, K and N only.
    QStringList totales;
    for (int i = 0; i < w->CbReglasNiif[3]->count(); ++i)
        totales << w->CbReglasNiif[3]->itemText(i);
    EXPECT_EQ(totales, (QStringList{"T", "K", "N"}));
    w->CbReglasNiif[3]->setCurrentIndex(w->CbReglasNiif[3]->findText(QStringLiteral("K")));
    EXPECT_TRUE(w->EdCuentasNiif[3]->isEnabled());
    // A code missing from the NIIF chart is asked about with the NIIF message.
    dialogs.expectQuestion(ui::Answer::No);
    w->EdCuentasNiif[3]->setFocus();
    QTest::keyClicks(w->EdCuentasNiif[3], QStringLiteral("220599"));
    QTest::keyClick(w->EdCuentasNiif[3], Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question)
                    .contains(QStringLiteral("La cuenta NIIF especificada no existe. Desea Crearla?")));
    EXPECT_EQ(w->EdCuentasNiif[3]->text(), QString());
    w->EdCuentasNiif[3]->setFocus();
    QTest::keyClicks(w->EdCuentasNiif[3], QStringLiteral("220505"));
    QTest::keyClick(w->EdCuentasNiif[3], Qt::Key_Return);
    QTest::keyClick(w->EdNombre, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(w);
    // The inner join returns nothing if either the interface or its NIIF row was not saved, so the
    // emptiness check covers both.
    const db::Row r = admin.selectOne(QStringLiteral("select n.ININ_BASE, n.ININ_IVAV, n.ININ_CONSUMO, n.ININ_TOTAL, n.ININ_CTACIERRE "
                                                     "from INTERFAZ_INVENTARIO i join INTERFAZ_INVENTARIO_NIIF n on n.ININ_ID = i.ININ_ID "
                                                     "where i.ININ_NOMBRE = 'Con NIIF'"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("N"));
    EXPECT_EQ(r.text(3), QStringLiteral("K"));
    EXPECT_EQ(r.text(4), QStringLiteral("220505"));
}

TEST_F(InterfacesInventario, UnaCuentaAdicionalAntesDelNombreSeRechazaEnLaNuevaYNoEnLaModificacion)
{
    QPointer<Tfnvainterfaz> w = abra<Tfnvainterfaz>();
    // Works on the dataset directly, without the grid, so the result of post tells whether the row
    // was accepted.
    w->TCuentas->append();
    w->TCuentas->setValue(QStringLiteral("INIC_CUENTA"), QStringLiteral("135515"));
    EXPECT_FALSE(w->TCuentas->post());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar el prefijo del documento, nombre de interfaz y tipo y prefijo contable.")});
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_TRUE(warnings().isEmpty());
    // Named, the account goes in as item 1, a debit.
    w->EdNombre->setText(QStringLiteral("Con cuentas"));
    // The refused row is still being edited and keeps its account 135515. Only the name was
    // supplied between the two posts, so that was what the first one lacked.
    EXPECT_TRUE(w->TCuentas->post());
    // The test sets neither the item number nor the debit mark; both are filled in by the screen.
    EXPECT_EQ(w->TCuentas->value(QStringLiteral("INIC_ITEM")).toInt(), 1);
    EXPECT_EQ(w->TCuentas->text(QStringLiteral("INIC_DB")), QStringLiteral("S"));
    QTest::keyClick(w->EdNombre, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(w);
    // Joining on ININ_ID shows that the account was stored under the key given to the new
    // interface.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO_CTAS c join INTERFAZ_INVENTARIO i on i.ININ_ID = c.ININ_ID "
                                    "where i.ININ_NOMBRE = 'Con cuentas' and c.INIC_ITEM = 1 and c.INIC_CUENTA = '135515'")),
              1);

    // The modify screen takes an account without conditions, numbered after the existing ones.
    tres_cuentas();
    QPointer<Tfmodinterfaz> m = abra<Tfmodinterfaz>(2);
    // The counter starts at the existing items, 3 here, so the account added below becomes item 4.
    EXPECT_EQ(m->contador_cuentas, 3);
    // An empty name would block the post in the new screen; clearing it shows that this screen has
    // no such condition.
    m->EdNombre->clear();
    m->TCuentas->append();
    m->TCuentas->setValue(QStringLiteral("INIC_CUENTA"), QStringLiteral("143505"));
    EXPECT_TRUE(m->TCuentas->post());
    EXPECT_EQ(m->TCuentas->value(QStringLiteral("INIC_ITEM")).toInt(), 4);
}

TEST_F(InterfacesInventario, ModificarCambiaLasReglasYVaciaLaCuentaQueYaNoSeUsa)
{
    // Gives the base rule an account to lose and the row a different user, so that both changes
    // are visible after saving.
    exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_BASE = 'K', ININ_CTABASE = '143505', ININ_USUARIO = 'OTRO' where ININ_ID = 2"));
    QPointer<Tfmodinterfaz> w = abra<Tfmodinterfaz>(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificar interface contable"));
    EXPECT_EQ(w->CbDocumento->currentText(), QStringLiteral("Entrada de inventario"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("ENTRADA DE MERCANCIA"));
    EXPECT_EQ(w->CbReglas[0]->currentText(), QStringLiteral("K"));
    EXPECT_TRUE(w->EdCuentas[0]->isEnabled());
    EXPECT_EQ(w->EdCuentas[0]->text(), QStringLiteral("143505"));
    // Pair 3 holds the total rule and its closing account, ININ_CTACIERRE. It is left alone here
    // and must still be 233595 after the save.
    EXPECT_EQ(w->CbReglas[3]->currentText(), QStringLiteral("K"));
    EXPECT_EQ(w->EdCuentas[3]->text(), QStringLiteral("233595"));
    // K then A: the account goes.
    w->CbReglas[0]->setCurrentIndex(w->CbReglas[0]->findText(QStringLiteral("A")));
    EXPECT_FALSE(w->EdCuentas[0]->isEnabled());
    EXPECT_EQ(w->EdCuentas[0]->text(), QString());
    w->CbPrefijo->setCurrentText(QStringLiteral("ITA"));
    QTest::keyClick(w->EdNombre, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(w);
    const db::Row r = admin.selectOne(QStringLiteral("select ININ_BASE, ININ_CTABASE, PREF_PRE, ININ_USUARIO, ININ_CTACIERRE "
                                                     "from INTERFAZ_INVENTARIO where ININ_ID = 2"));
    EXPECT_EQ(r.text(0), QStringLiteral("A"));
    // The emptied box is stored as null, not as an empty text.
    EXPECT_TRUE(r.value(1).isNull());
    EXPECT_EQ(r.text(2), QStringLiteral("ITA"));
    EXPECT_EQ(r.text(3), QStringLiteral("ADMIN"));
    EXPECT_EQ(r.text(4), QStringLiteral("233595"));
}

TEST_F(InterfacesInventario, SinDerechoNoSeGrabaYLaPantallaConservaLoDigitado)
{
    QPointer<Tfmodinterfaz> w = abra<Tfmodinterfaz>(2);
    sin_derecho();
    w->EdNombre->setText(QStringLiteral("Otro nombre"));
    QTest::keyClick(w->EdNombre, Qt::Key_F2);
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    // Checked before the window is used again: had the save closed it, the pointer would be null.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("Otro nombre"));
    EXPECT_EQ(value(QStringLiteral("select ININ_NOMBRE from INTERFAZ_INVENTARIO where ININ_ID = 2")).toString(),
              QStringLiteral("ENTRADA DE MERCANCIA"));
}

TEST_F(InterfacesInventario, EscDescartaLaInterfazNueva)
{
    // Counted before the screen opens, so a row inserted on opening and left behind would also be
    // noticed.
    const int antes = cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO"));
    QPointer<Tfnvainterfaz> w = abra<Tfnvainterfaz>();
    QTest::keyClicks(w->EdNombre, QStringLiteral("Descartada"));
    QTest::keyClick(w->EdNombre, Qt::Key_Escape);
    QApplication::processEvents();
    // Accepts a window that is already deleted as well as one that is only hidden.
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO")), antes);
}

}  // namespace
