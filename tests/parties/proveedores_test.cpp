// The supplier master driven with keys as a user would: a new supplier with its supplier row, a
// third party already registered made a supplier, a supplier typed again, a save the database
// refuses, the modify screen with its accounts box, the supplier groups and the rights.

#include "fixture_proveedores.h"

#include "parties/fichaproveedor.h"
#include "parties/gruprov.h"
#include "parties/pantallas_proveedores.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/menuprincipal.h"
#include "shell/pantallamaestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace maestro_proveedores {

using pruebas_proveedores::ProveedoresTest;

// Just the NIT and the name are typed here. The type, city, group and supplier code checked
// further down are the values the screen filled in by itself.
TEST_F(ProveedoresTest, ANewSupplierSavedWithoutItsTermsGetsItsSupplierRow)
{
    auto *w = abra<Tfnvoproveedor>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo acreedor"));
    EXPECT_EQ(w->size(), QSize(508, 522));
    EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("J"));
    EXPECT_EQ(w->CbCiudad->currentData().toString(), QStringLiteral("05001"));
    // No country is suggested; the groups come by code.
    EXPECT_TRUE(w->CbPais->currentData().toString().isEmpty());
    EXPECT_EQ(w->CbGrupo->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(QApplication::focusWidget(), w->EdNit);
    digite(w->EdNit, QStringLiteral("900999001"));
    // The expected digit comes from Tfdmter::dv itself, so this line ties the box to that
    // function; it does not check the arithmetic.
    EXPECT_EQ(w->EdDv->text(), QString::number(Tfdmter::dv(QStringLiteral("900999001"))));
    EXPECT_EQ(w->EdCodigo->text(), QStringLiteral("900999001"));
    digite(w->EdNombre, QStringLiteral("LUBRICANTES DEL SUR S.A.S."));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    const db::Row t = tercero_de(QStringLiteral("900999001"));
    // A missing row ends the test here, because the checks below would otherwise read their texts
    // from an empty row.
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.text(QStringLiteral("TERC_NOM")), QStringLiteral("LUBRICANTES DEL SUR S.A.S."));
    EXPECT_EQ(t.text(QStringLiteral("TERC_PROV")), QStringLiteral("S"));
    EXPECT_EQ(t.text(QStringLiteral("TERC_CLIE")), QStringLiteral("N"));
    // TERC_ESTADO is the active mark: "S" for a new supplier, "N" once the modify screen's
    // inactive button is saved.
    EXPECT_EQ(t.text(QStringLiteral("TERC_ESTADO")), QStringLiteral("S"));
    EXPECT_EQ(t.text(QStringLiteral("CIUD_COD")), QStringLiteral("05001"));
    const db::Row p = proveedor_de(QStringLiteral("900999001"));
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.text(QStringLiteral("PROV_COD")), QStringLiteral("900999001"));
    EXPECT_EQ(p.text(QStringLiteral("GRPR_COD")), QStringLiteral("01"));
    // A mark nobody ticked has to be stored as an explicit "N".
    for (const char *c : {"PROV_SIMPLIFICADO", "PROV_EXENTO", "PROV_FOMENTO"})
        EXPECT_EQ(p.text(QString::fromLatin1(c)), QStringLiteral("N")) << c;
    // The rates were not typed. They are compared as decimals with a default-built Decimal, so the
    // check does not depend on how the number is written as text.
    for (const char *c : {"PROV_RETEFTE", "PROV_RTEIVA", "PROV_RTEICA"})
        EXPECT_EQ(Tfdmter::decimal(p.value(QString::fromLatin1(c))), db::Decimal()) << c;
    // The screen stays for the next supplier.
    EXPECT_TRUE(w->isVisible());
    // The screen has to be emptied after a good save: a NIT left in the box would name the
    // supplier just registered.
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_TRUE(w->EdCodigo->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->EdNit);
}

TEST_F(ProveedoresTest, TheSupplierTakesItsTermsGroupAndAccounts)
{
    auto *w = abra<Tfnvoproveedor>();
    // The NIT goes first because leaving its box proposes the NIT as the supplier code. A code
    // typed earlier could be replaced by that proposal.
    digite(w->EdNit, QStringLiteral("900999002"));
    // The apostrophes are there on purpose: they would end a literal in a statement glued together
    // from text, so the name must come back from TERC_NOM unchanged.
    digite(w->EdNombre, QStringLiteral("FLETES Y ACARREOS 'LA 80' LTDA"));
    // The group is looked up by its code, so the test does not depend on its position or its name
    // in the list.
    w->CbGrupo->setCurrentIndex(w->CbGrupo->findData(QStringLiteral("02")));
    // This replaces the proposed 900999002, and PROV_COD must end as FLE-80.
    digite(w->EdCodigo, QStringLiteral("FLE-80"));
    digite(w->EdDiasPago, QStringLiteral("30"));
    digite(w->EdRetefte, QStringLiteral("3.5"));
    QTest::mouseClick(w->ChFomento, Qt::LeftButton);
    // The accounts box: F11 shows it, an account the chart refuses is emptied, F5 hides it.
    tecla(Qt::Key_F11);
    EXPECT_TRUE(w->cuentas_visibles());
    EXPECT_EQ(QApplication::focusWidget(), w->EdCtaPagar);
    // The refusal happens on leaving the box, well before F2, so a bad account is already gone
    // when the supplier is saved.
    digite(w->EdCtaPagar, QStringLiteral("99999999"));
    EXPECT_TRUE(w->EdCtaPagar->text().isEmpty());
    // A leading question mark asks for a search instead of naming an account: "?2205" ends in the
    // box as 22050501, and that full account is what PROV_CTAPAGAR holds after the save.
    digite(w->EdCtaPagar, QStringLiteral("?2205"));
    EXPECT_EQ(w->EdCtaPagar->text(), QStringLiteral("22050501"));
    // The CREE account is taken as typed.
    digite(w->EdCtaRtcree, QStringLiteral("23657501"));
    EXPECT_EQ(w->EdCtaRtcree->text(), QStringLiteral("23657501"));
    // plan.revisadas keeps the accounts that were put to the chart. The text staying in the box
    // would not be enough, since an accepted account stays too; its absence from this list shows
    // the chart was not asked.
    EXPECT_FALSE(plan.revisadas.contains(QStringLiteral("23657501")));
    // With the accounts box open F5 only hides it. The accounts typed are kept and go to the
    // database with the F2 below.
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->cuentas_visibles());
    EXPECT_TRUE(w->isVisible());
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    const db::Row p = proveedor_de(QStringLiteral("900999002"));
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.text(QStringLiteral("PROV_COD")), QStringLiteral("FLE-80"));
    EXPECT_EQ(p.text(QStringLiteral("GRPR_COD")), QStringLiteral("02"));
    EXPECT_EQ(p.value(QStringLiteral("PROV_DIASPAGO")).toInt(), 30);
    EXPECT_EQ(Tfdmter::decimal(p.value(QStringLiteral("PROV_RETEFTE"))), dec("3.5"));
    EXPECT_EQ(p.text(QStringLiteral("PROV_FOMENTO")), QStringLiteral("S"));
    EXPECT_EQ(p.text(QStringLiteral("PROV_CTAPAGAR")), QStringLiteral("22050501"));
    EXPECT_EQ(p.text(QStringLiteral("PROV_CTARTCREE")), QStringLiteral("23657501"));
    EXPECT_EQ(tercero_de(QStringLiteral("900999002")).text(QStringLiteral("TERC_NOM")),
              QStringLiteral("FLETES Y ACARREOS 'LA 80' LTDA"));
}

TEST_F(ProveedoresTest, APersonIsStoredWithTheComposedNameWhateverWasTyped)
{
    auto *w = abra<Tfnvoproveedor>();
    digite(w->EdNit, QStringLiteral("1017888777"));
    // This name is overwritten: for a person TERC_NOM is composed from the surname and name boxes.
    digite(w->EdNombre, QStringLiteral("NOMBRE QUE NO QUEDA"));
    w->CbTipoId->setFocus();
    // A real key is used, not setCurrentIndex, because the jump of the focus to the first surname,
    // checked below, is part of what the choice must do.
    QTest::keyClick(w->CbTipoId, Qt::Key_C);
    ASSERT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("C"));
    EXPECT_EQ(QApplication::focusWidget(), w->EdApellido1);
    digite(w->EdApellido1, QStringLiteral("GARCIA"));
    digite(w->EdNombre1, QStringLiteral("LUIS"));
    tecla(Qt::Key_F2);
    // The spacing is part of the stored value: two spaces between GARCIA and LUIS and one at the
    // end. Trimming or collapsing spaces in the composition would make this fail.
    EXPECT_EQ(tercero_de(QStringLiteral("1017888777")).text(QStringLiteral("TERC_NOM")), QStringLiteral("GARCIA  LUIS "));
    EXPECT_FALSE(proveedor_de(QStringLiteral("1017888777")).isEmpty());
}

TEST_F(ProveedoresTest, MissingDataStopsTheSaveInOrder)
{
    // Each case lacks one thing and has the other two, so its message can only come from that gap.
    // The third shows that a name made of blanks counts as missing.
    struct Caso {
        const char *nit, *nombre;
        bool sinTipo;
        const char *mensaje;
    } casos[] = {
        {"", "SIN NIT", false, "Falta ingresar el NIT o identificación del tercero."},
        {"900999003", "SIN TIPO", true, "Falta ingresar el tipo de documento."},
        {"900999003", "   ", false, "Falta ingresar el nombre del tercero."},
    };
    for (const Caso &c : casos) {
        dialogs.clear();
        auto *w = abra<Tfnvoproveedor>();
        // An empty NIT in the table means the box is not touched at all, so its check on leaving
        // does not come into play before F2.
        if (*c.nit)
            digite(w->EdNit, QString::fromLatin1(c.nit));
        digite(w->EdNombre, QString::fromLatin1(c.nombre));
        // The screen opens with type "J" already chosen, so the missing type has to be forced by
        // clearing the selection.
        if (c.sinTipo)
            w->CbTipoId->setCurrentIndex(-1);
        tecla(Qt::Key_F2);
        // The whole list is compared, so a second message after the first would also fail.
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.mensaje;
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '900999003'")), 0);
        EXPECT_TRUE(w->isVisible());
        // A refused save leaves the screen open; it is removed here so that the next case starts
        // on a fresh one.
        delete w;
    }
}

TEST_F(ProveedoresTest, ACustomerTypedIsMadeASupplierWhenTheUserSaysSo)
{
    // No: nothing changes and the screen stays.
    dialogs.expectQuestion(ui::Answer::No);
    // The answer has to be queued before the NIT is typed, because the question appears on leaving
    // the NIT box and not at F2.
    auto *w = abra<Tfnvoproveedor>();
    QPointer<Tfnvoproveedor> vigia(w);
    digite(w->EdNit, QStringLiteral("900567890"));
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("NIT ya registrado, marcar como proveedor?")});
    EXPECT_EQ(tercero_de(QStringLiteral("900567890")).text(QStringLiteral("TERC_PROV")), QStringLiteral("N"));
    EXPECT_TRUE(w->isVisible());
    delete w;

    // Yes: the flag, the supplier row of the group the list stands on, and the screen closes.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    w = abra<Tfnvoproveedor>();
    // The group is chosen before the NIT because a Yes writes the supplier row and closes the
    // screen at once, leaving no later moment to choose it.
    w->CbGrupo->setCurrentIndex(w->CbGrupo->findData(QStringLiteral("02")));
    digite(w->EdNombre, QStringLiteral("LO QUE SE ESCRIBIO"));
    digite(w->EdNit, QStringLiteral("900567890"));
    // No F2 was pressed: the Yes alone saves and closes.
    EXPECT_FALSE(w->isVisible());
    const db::Row t = tercero_de(QStringLiteral("900567890"));
    EXPECT_EQ(t.text(QStringLiteral("TERC_PROV")), QStringLiteral("S"));
    // Being a supplier is added to being a customer; the customer mark must survive.
    EXPECT_EQ(t.text(QStringLiteral("TERC_CLIE")), QStringLiteral("S"));
    // The name typed on the screen is dropped in favour of the one already registered.
    EXPECT_EQ(t.text(QStringLiteral("TERC_NOM")), QStringLiteral("SUPERMERCADOS LA ECONOMIA S.A.S."));
    const db::Row p = proveedor_de(QStringLiteral("900567890"));
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.text(QStringLiteral("GRPR_COD")), QStringLiteral("02"));
    EXPECT_EQ(p.text(QStringLiteral("PROV_SIMPLIFICADO")), QStringLiteral("N"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Nothing pending means the queued Yes was really asked for and used.
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ProveedoresTest, AnInactiveSupplierMarkedAgainKeepsItsSupplierRow)
{
    tercero(QStringLiteral("800777666"), QStringLiteral("PROVEEDOR DORMIDO"), QStringLiteral("N"), QStringLiteral("S"),
            QStringLiteral("N"));
    // The existing row carries "S" in PROV_SIMPLIFICADO, while a row made by the screen would get
    // "N". The "S" expected at the end therefore tells the old row from a replacement.
    proveedor(QStringLiteral("800777666"), QStringLiteral("S"));
    dialogs.expectQuestion(ui::Answer::Yes);
    auto *w = abra<Tfnvoproveedor>();
    digite(w->EdNit, QStringLiteral("800777666"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // One row, not two: marking the third party again must not insert a second supplier row for
    // the same NIT.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDORES where TERC_NIT = '800777666'")), 1);
    EXPECT_EQ(proveedor_de(QStringLiteral("800777666")).text(QStringLiteral("PROV_SIMPLIFICADO")), QStringLiteral("S"));
}

TEST_F(ProveedoresTest, ASupplierTypedAgainIsToldAndNothingIsAsked)
{
    auto *w = abra<Tfnvoproveedor>();
    digite(w->EdNit, QStringLiteral("890900123"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Proveedor previamente registrado, use la opción modificar para consultar o "
                                                  "modificar los datos.")});
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    // The NIT stays in its box after the message, so the F2 that follows is a real attempt to save
    // over an existing supplier.
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("890900123"));
    digite(w->EdNombre, QStringLiteral("OTRO NOMBRE"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(tercero_de(QStringLiteral("890900123")).text(QStringLiteral("TERC_NOM")),
              QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    EXPECT_TRUE(w->isVisible());
    // Typed and saved at once, without leaving the box: the same message, nothing saved.
    dialogs.clear();
    auto *x = abra<Tfnvoproveedor>();
    // The name is set directly and the focus stays in the NIT box, so F2 arrives before the check
    // made on leaving that box has had a chance to run.
    x->EdNombre->setText(QStringLiteral("OTRO NOMBRE MAS"));
    x->EdNit->setFocus();
    QTest::keyClicks(x->EdNit, QStringLiteral("890904567"));
    tecla(Qt::Key_F2);
    // The check could run both for F2 and for the box losing the focus; the user must see the
    // message once.
    EXPECT_EQ(infos().size(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(tercero_de(QStringLiteral("890904567")).text(QStringLiteral("TERC_NOM")),
              QStringLiteral("TRANSPORTES RAPIDO ANTIOQUIA S.A."));
}

TEST_F(ProveedoresTest, ASaveTheDatabaseRefusesKeepsWhatTheUserTyped)
{
    auto *w = abra<Tfnvoproveedor>();
    // The NIT is still free at this point, so the check on leaving the box passes and the clash
    // only shows when the rows are written.
    digite(w->EdNit, QStringLiteral("900999004"));
    digite(w->EdNombre, QStringLiteral("DISTRIBUCIONES EL ATAJO"));
    digite(w->EdTelefonos, QStringLiteral("604 111 2233"));
    // Another user registers the same NIT meanwhile.
    tercero(QStringLiteral("900999004"), QStringLiteral("EL OTRO USUARIO"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("900999004"));
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("DISTRIBUCIONES EL ATAJO"));
    EXPECT_EQ(w->EdTelefonos->text(), QStringLiteral("604 111 2233"));
    EXPECT_EQ(tercero_de(QStringLiteral("900999004")).text(QStringLiteral("TERC_NOM")), QStringLiteral("EL OTRO USUARIO"));
    // The other user's TERCEROS row exists by now, so a supplier row left behind by the failed
    // save would hang from that user's third party.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDORES where TERC_NIT = '900999004'")), 0);
    // Once the other row is gone, the same screen saves what it kept.
    exec(QStringLiteral("delete from TERCEROS where TERC_NIT = '900999004'"));
    // Cleared so that the check below sees the errors of the second F2 alone.
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(tercero_de(QStringLiteral("900999004")).text(QStringLiteral("TERC_TEL")), QStringLiteral("604 111 2233"));
    EXPECT_FALSE(proveedor_de(QStringLiteral("900999004")).isEmpty());
}

TEST_F(ProveedoresTest, WithoutTheRightTheNewScreenSaysSoAndCloses)
{
    // The right is taken away before the screen opens, since it is looked at on opening.
    sin_derechos();
    auto *w = abra<Tfnvoproveedor>();
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_FALSE(w->isVisible());
    // Under the payables module the option is 0.
    dm.modulo_actual = QStringLiteral("C. X PAGAR");
    // The right is given for this module with option 0, so it counts only because modulo_actual
    // was changed to the same module just above.
    exec(QStringLiteral("insert into ACCESO_USUARIO values ('BODEGUERO', 'C. X PAGAR', 0, 'S')"));
    dialogs.clear();
    auto *x = abra<Tfnvoproveedor>();
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_TRUE(x->isVisible());
    EXPECT_TRUE(x->BtGrabar->isEnabled());
}

TEST_F(ProveedoresTest, TheModifyScreenSavesTheSupplierAndItsTermsAndCloses)
{
    auto *m = abra_modificar(QStringLiteral("890900123"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Modificar acreedor"));
    EXPECT_EQ(m->size(), QSize(508, 531));
    // The shared NIT is emptied once the screen has taken it, so that a screen opened later does
    // not start on this supplier.
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(m->EdNit->text(), QStringLiteral("890900123"));
    // The NIT ties the TERCEROS and PROVEEDORES rows together, so it can be read here but not
    // changed.
    EXPECT_TRUE(m->EdNit->isReadOnly());
    EXPECT_EQ(m->EdNombre->text(), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    // The expected group is read from the row and not written out, so the test data may move this
    // supplier to another group.
    EXPECT_EQ(m->CbGrupo->currentData().toString(), proveedor_de(QStringLiteral("890900123")).text(QStringLiteral("GRPR_COD")));
    EXPECT_TRUE(m->RbActivo->isChecked());
    digite(m->EdTelefonos, QStringLiteral("604 000 0000"));
    digite(m->EdDiasPago, QStringLiteral("45"));
    QTest::mouseClick(m->RbInactivo, Qt::LeftButton);
    // One F2 writes both tables: the telephone and the state go to TERCEROS, the days of payment
    // to PROVEEDORES. Unlike the screen for new suppliers, this one closes after saving.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(m->isVisible());
    const db::Row t = tercero_de(QStringLiteral("890900123"));
    EXPECT_EQ(t.text(QStringLiteral("TERC_TEL")), QStringLiteral("604 000 0000"));
    EXPECT_EQ(t.text(QStringLiteral("TERC_ESTADO")), QStringLiteral("N"));
    EXPECT_EQ(proveedor_de(QStringLiteral("890900123")).value(QStringLiteral("PROV_DIASPAGO")).toInt(), 45);
}

TEST_F(ProveedoresTest, EscWithTheAccountsBoxHidesItAndASecondEscDiscards)
{
    auto *m = abra_modificar(QStringLiteral("860012345"));
    digite(m->EdContacto, QStringLiteral("NADIE"));
    tecla(Qt::Key_F11);
    // Without the box open the first Esc would close the screen, and the steps below would prove
    // nothing about the order.
    ASSERT_TRUE(m->cuentas_visibles());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m->cuentas_visibles());
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->EdContacto->text(), QStringLiteral("NADIE"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
    // The contact is read from the database, since the closed screen still holding or losing its
    // text would not show whether "NADIE" was saved.
    EXPECT_EQ(value(QStringLiteral("select TERC_CONTACTO from TERCEROS where TERC_NIT = '860012345'")).toString(),
              QStringLiteral("RICARDO PINZON"));
}

TEST_F(ProveedoresTest, F5HidesTheAccountsBoxOrOpensTheRating)
{
    auto *m = abra_modificar(QStringLiteral("860012345"));
    tecla(Qt::Key_F11);
    tecla(Qt::Key_F5);
    EXPECT_FALSE(m->cuentas_visibles());
    // The first F5 only hid the box: no supplier has been handed over for a rating yet.
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    tecla(Qt::Key_F5);
    // The rating got the supplier.
    bool abierta = false;
    // The rating is looked for by its object name among the top-level windows, and the result is
    // accumulated so that windows after it do not undo the match.
    for (QWidget *v : QApplication::topLevelWidgets())
        abierta = abierta || v->objectName() == QLatin1String("Tfcalificaprov");
    EXPECT_TRUE(abierta);
}

TEST_F(ProveedoresTest, ASupplierThatIsGoneOrARefusedRightLeavesNothingToSave)
{
    // No third party has the NIT 111, so the screen has nothing to show: it says so and closes.
    auto *m = abra_modificar(QStringLiteral("111"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Error. No se encontró el tercero.")});
    EXPECT_FALSE(m->isVisible());
    dialogs.clear();
    sin_derechos();
    // Without the right the screen still opens to be read; only saving is withheld.
    auto *n = abra_modificar(QStringLiteral("860012345"));
    EXPECT_FALSE(n->BtGrabar->isEnabled());
    digite(n->EdTelefonos, QStringLiteral("000"));
    // F2 must respect the right as the disabled button does, so the key is tried too and the
    // telephone in the database has to stay as it was.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(tercero_de(QStringLiteral("860012345")).text(QStringLiteral("TERC_TEL")), QStringLiteral("601 412 3300"));
}

TEST_F(ProveedoresTest, TheGroupsCheckEveryAccountTypedAQuestionMarkIncluded)
{
    auto *g = abra<Tfgruprov>();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Grupos acreedores"));
    // The steps below work on row 0 and finally read group 01 from the database, so they rest on
    // these groups and their order.
    ASSERT_EQ(g->CGruposprv->recordCount(), 2);
    const int columna = g->CGruposprv->columnOfField(QStringLiteral("GRPR_CTAPROV"));
    g->DgGrupos->setFocus();
    // Here "?2205" is refused like the unknown 99999999, whereas the supplier's own account box
    // turns it into 22050501.
    for (const char *texto : {"?2205", "99999999"}) {
        QVariant valor = QString::fromLatin1(texto);
        // commitValue answers true even for a refused account: the cell is committed, but as
        // empty.
        EXPECT_TRUE(g->DgGrupos->commitValue(g->CGruposprv->index(0, columna), valor));
        EXPECT_TRUE(g->CGruposprv->text(QStringLiteral("GRPR_CTAPROV")).isEmpty()) << texto;
    }
    // The text reached the check whole, question mark included; an empty cell alone would not show
    // that the chart was asked.
    EXPECT_TRUE(plan.revisadas.contains(QStringLiteral("?2205")));
    QVariant bueno = QStringLiteral("51353501");
    g->DgGrupos->commitValue(g->CGruposprv->index(0, columna), bueno);
    EXPECT_EQ(g->CGruposprv->text(QStringLiteral("GRPR_CTAPROV")), QStringLiteral("51353501"));
    // The account accepted so far lives in the grid's data set. F2 sends it to the database and
    // closes the screen, which is why GRPR_CTAPROV is read only afterwards.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(value(QStringLiteral("select GRPR_CTAPROV from GRUPOS_PROVEEDORES where GRPR_COD = '01'")).toString(),
              QStringLiteral("51353501"));
}

TEST_F(ProveedoresTest, TheGroupsAreNotChangedWithoutTheRight)
{
    // Set before the screen opens, as in the other tests of a refused right.
    sin_derechos();
    auto *g = abra<Tfgruprov>();
    g->CGruposprv->setCurrentRow(0);
    g->CGruposprv->setValue(QStringLiteral("GRPR_NOM"), QStringLiteral("CAMBIADO"));
    // Posting leaves the new name in the data set only, so F2 finds a pending change that it has
    // to refuse.
    g->CGruposprv->post();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    // The screen stays open after the refusal, and the database below still has the old name.
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(value(QStringLiteral("select GRPR_NOM from GRUPOS_PROVEEDORES where GRPR_COD = '01'")).toString(),
              QStringLiteral("PROVEEDORES DE MERCANCIA"));
}

}  // namespace maestro_proveedores
