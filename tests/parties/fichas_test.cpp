// The new and modify screens of a third party, driven with keys as a user would: defaults, the check
// digit as the NIT is typed, the name of a person made of its parts, the role rows created once, a
// save the database refuses, the accounts panel and the rights.

#include "fixture.h"

#include "parties/dmter.h"
#include "parties/modtercero.h"
#include "parties/nvotercero.h"
#include "shell/pantallamaestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// The accounting area's account check and picker, as the catalogues see it: here a chart of three
// accounts, and a picker that chooses the first one whose code begins with the text.
class CuentasDePrueba : public ValidadorCuentas {
public:
    // List order matters: the picker takes the first code with the prefix, so "1305" yields
    // 13050501 and never 13050502. No code begins with 7, which TheAccountsPanel uses for a search
    // that finds nothing.
    QStringList plan = {QStringLiteral("13050501"), QStringLiteral("13050502"), QStringLiteral("23650501")};
    // Each text the picker was asked for, in call order, found or not. It shows what the screen
    // passed on, such as "1305" for a typed "?1305".
    QStringList pedidas;
    // Whole codes only: "130505" begins two accounts of the chart but is refused here.
    bool valide_cuenta(const QString &cuenta) override { return plan.contains(cuenta); }
    bool valide_cuenta_niif(const QString &cuenta) override { return plan.contains(cuenta); }
    // The first flag is ignored. The account is written only on a match, so a false return leaves
    // the caller's text as it was. An empty text matches the first account, since every string
    // starts with it.
    bool seleccione_cuenta(bool, const QString &texto, QString &cuenta, bool ocultar) override
    {
        pedidas << texto;
        // A screen that passes false is reported here, but the search still goes on and the test
        // runs to its end.
        EXPECT_TRUE(ocultar);
        for (const QString &c : plan)
            if (c.startsWith(texto)) {
                cuenta = c;
                return true;
            }
        return false;
    }
};

// Holds one new and one modify screen at a time. Opening another of the same kind destroys the one
// held, so a pointer from an earlier abra_nuevo or abra_modificar must not be used after the next
// call. The screens are checked through their widgets and the stored rows through admin.
class FichasTercerosTest : public TercerosTest {
protected:
    void TearDown() override
    {
        // The account double is a local of the test body and is already gone here, so the program
        // must stop pointing at it before anything else runs. A test that never called instale
        // puts null.
        instale_validador_cuentas(anterior_);
        // Left to the unique_ptrs, the screens would be destroyed in the fixture's destructor,
        // after the base TearDown has run. Resetting them here ends them while the base fixture
        // still stands.
        nuevo.reset();
        modificar.reset();
        TercerosTest::TearDown();
    }

    Tfnvotercero *abra_nuevo()
    {
        // The argument is built before reset deletes the old screen, so reopening directly would
        // have both alive for a moment. Tests that open a second one call nuevo.reset() first.
        nuevo.reset(ui::ScreenBase::create<Tfnvotercero>());
        EXPECT_TRUE(activate(nuevo.get()));
        return nuevo.get();
    }
    Tfmodtercero *abra_modificar(const QString &nit)
    {
        // The NIT reaches the screen through this field, so it is set before the screen is created
        // and activated. The screen empties it once read, as ModifyingAThirdParty checks.
        ter.nit_consulta = nit;
        modificar.reset(ui::ScreenBase::create<Tfmodtercero>());
        // A NIT that is not there also comes through here, so activation has to report success
        // even when the screen ends up closed.
        EXPECT_TRUE(activate(modificar.get()));
        return modificar.get();
    }
    // The row as stored, read past the screen. It is empty when the NIT does not exist. A column
    // must be in this list before a test can ask for it by name; the surnames are not, so the
    // tests that need them write their own select.
    db::Row fila(const QString &nit)
    {
        return admin.selectOne(QStringLiteral("select TERC_NOM, TERC_TIPOID, TERC_DV, TERC_CLIE, TERC_PROV, TERC_ESTADO, "
                                              "CIUD_COD, TERC_CIU, PAIS_ID, TERC_USUARIO, TERC_CTACLIENTE, TERC_TEL "
                                              "from TERCEROS where TERC_NIT = ?"),
                               {nit});
    }
    // Call it once per test: a second call would overwrite anterior_ with the first double, and
    // TearDown would then put that one back. Only the address is kept, so the double has to live
    // until the end of the test body.
    void instale(CuentasDePrueba &cuentas) { anterior_ = instale_validador_cuentas(&cuentas); }

    std::unique_ptr<Tfnvotercero> nuevo;
    std::unique_ptr<Tfmodtercero> modificar;
    ValidadorCuentas *anterior_ = nullptr;
};

TEST_F(FichasTercerosTest, ANewThirdPartyStartsAsACompanyOfTheSuggestedCity)
{
    Tfnvotercero *w = abra_nuevo();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo tercero"));
    EXPECT_EQ(w->size(), QSize(437, 442));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
    EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("J"));
    EXPECT_EQ(w->CbCiudad->currentData().toString(), QStringLiteral("05001"));
    EXPECT_EQ(w->CbCiudad->currentText(), QStringLiteral("MEDELLIN"));
    EXPECT_EQ(w->CbPais->currentData().toString(), QStringLiteral("169"));
    for (QCheckBox *c : {w->ChCliente, w->ChProveedor, w->ChEmpleado, w->ChConductor})
        EXPECT_FALSE(c->isChecked());
    // The parts of a name are closed for kind J and open for a person, kind C.
    // APersonIsNamedByItsPartsAndTheScreenGoesOn goes through that change both ways.
    for (QLineEdit *e : {w->EdApellido1, w->EdApellido2, w->EdNombre1, w->EdNombre2})
        EXPECT_FALSE(e->isEnabled());
    // Read-only as long as the configuration does not let users change the digit;
    // WithLettersAllowedTheCheckDigitIsTheUsers turns that on.
    EXPECT_TRUE(w->EdDv->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), w->EdNit);
    // Only active cities are offered: Apartadó is not.
    EXPECT_LT(w->CbCiudad->findData(QStringLiteral("05045")), 0);
    // A city that is offered, so that the absence of 05045 above cannot come from an empty list.
    // findData answers -1 for a code it does not have.
    EXPECT_GE(w->CbCiudad->findData(QStringLiteral("11001")), 0);
    // The places screens are registered: their buttons open them.
    EXPECT_TRUE(w->BtCiudades->isEnabled());
    EXPECT_TRUE(w->BtPaises->isEnabled());
}

TEST_F(FichasTercerosTest, TheNitTakesDigitsAndGivesItsCheckDigit)
{
    Tfnvotercero *w = abra_nuevo();
    // Letters never get in; digits with their dots and a dash do.
    digite(w->EdNit, QStringLiteral("12a3b.456"), false);
    // The two letters are dropped and the dot stays. The box has not been left yet, and only
    // leaving it turns the text into a bare NIT.
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("123.456"));
    // Typed and left: the check digit at once.
    digite(w->EdNit, QStringLiteral("123456789"));
    // With the usual weights of a NIT, 3, 7, 13, 17, 19, 23, 29, 37 and 41 from the right, the
    // digits add up to 665. 665 mod 11 is 5, and 11 - 5 gives 6.
    EXPECT_EQ(w->EdDv->text(), QStringLiteral("6"));
    // The focus passes over the check digit, which is read-only here, to the kind of document.
    EXPECT_EQ(QApplication::focusWidget(), w->CbTipoId);
    digite(w->EdNit, QStringLiteral("4"));
    // 4 x 3 = 12, and 12 mod 11 is 1. Remainders 0 and 1 are the digit themselves, so it is 1 and
    // not 10.
    EXPECT_EQ(w->EdDv->text(), QStringLiteral("1"));
    // A NIT already registered is refused and emptied.
    digite(w->EdNit, QStringLiteral("900567890"));
    // The repeated NIT is noticed on leaving the box and told as information. No insert has been
    // tried, which is why the errors stay empty below.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El Nit ya está Registrado.")});
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_TRUE(errors().isEmpty());
}

// A NIT typed as printed on invoices is read as the NIT and its check digit, the digit checked; more
// digits than a NIT has are refused, never cut.
TEST_F(FichasTercerosTest, TheNitIsReadAsPeopleWriteIt)
{
    Tfnvotercero *w = abra_nuevo();
    struct Caso {
        // What is typed, the text left in the box, the digit shown, and the warning, empty when
        // none is expected. A refused NIT stays exactly as typed, dots and dash included, with no
        // digit beside it.
        const char *digitado, *queda, *dv, *aviso;
    };
    const Caso casos[] = {
        {"900.888.777-1", "900888777", "1", ""},
        {"900888777-1", "900888777", "1", ""},
        {"900 888 777", "900888777", "1", ""},
        {"800,123,456", "800123456", "5", ""},
        {"123.456.789", "123456789", "6", ""},
        {"900.888.777-2", "900.888.777-2", "", "El dígito de verificación del NIT 900888777 es 1, no 2: revise el NIT."},
        {"1234567890123456", "1234567890123456", "",
         "El NIT 1234567890123456 tiene 16 dígitos: un NIT tiene quince como máximo."},
        {"900..888", "900..888", "", "El NIT «900..888» no es válido: escriba solo los dígitos, con puntos si quiere, "
                                     "y el dígito de verificación después de un guion (900.888.777-1)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        dialogs.clear();
        w->EdNit->clear();
        // Cleared by hand because one screen serves all the cases. "900.888.777-2" follows a case
        // that leaves a 6, and that 6 would otherwise still be there if the screen did not touch
        // the digit on a refusal.
        w->EdDv->clear();
        digite(w->EdNit, QString::fromUtf8(c.digitado));
        EXPECT_EQ(w->EdNit->text(), QString::fromUtf8(c.queda));
        EXPECT_EQ(w->EdDv->text(), QString::fromUtf8(c.dv));
        if (*c.aviso) {
            // The whole list is compared, so the same warning given twice would fail as well.
            EXPECT_EQ(warnings(), QStringList{QString::fromUtf8(c.aviso)});
            EXPECT_EQ(QApplication::focusWidget(), w->EdNit) << "the cursor stays on the NIT to mend it";
        } else {
            EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
        }
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }
    // A refused NIT is not saved, even with F2 straight after it.
    dialogs.clear();
    // Not left with Enter: the refusal has to come from moving on to the name or from F2 itself.
    digite(w->EdNit, QStringLiteral("900.888.777-2"), false);
    digite(w->EdNombre, QStringLiteral("COMERCIAL GOMEZ"), false);
    tecla(Qt::Key_F2);
    EXPECT_FALSE(warnings().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // The forms in which the refused text could have slipped in: without its digit, as typed, all
    // digits run together, and with only the dots removed.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT in "
                                     "('900888777', '900.888.777-2', '9008887772', '900888777-2')")),
              0);
    // Mended, it is saved bare with its check digit.
    dialogs.clear();
    digite(w->EdNit, QStringLiteral("900.888.777-1"), false);
    // Moving the focus is what leaves the NIT box this time. The name is still the one typed
    // before the refused save.
    w->EdNombre->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
    EXPECT_EQ(fila(QStringLiteral("900888777")).text(QStringLiteral("TERC_DV")), QStringLiteral("1"));
    // Ten digits are a valid NIT, so a dash simply dropped would store 9008887771 with no
    // complaint. Only this count would notice.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '9008887771'")), 0);
}

// The one reading of a NIT, as every NIT box uses it.
TEST(LecturaNit, TableOfWrittenNits)
{
    // On an accepted row a null dv means the digit that Tfdmter::dv computes, and an empty one
    // means that no digit is given back.
    struct Caso {
        const char *escrito;
        bool letras;
        const char *nit, *dv;   // nit null: refused
    };
    // The dash has two meanings. Without letters it must part a NIT from exactly one digit, so
    // "900-", "-1" and "-12" are refused. With letters allowed, "PA-123456" keeps it as part of
    // the NIT, while "900.888.777-1" is still split. Empty text is accepted as an empty NIT, so
    // asking for a missing one is left to the screens.
    const Caso casos[] = {
        {"900.888.777-1", false, "900888777", "1"},
        {" 900.888.777 - 1 ", false, "900888777", "1"},
        {"900888777", false, "900888777", "1"},
        {"4", false, "4", "1"},
        {"123456789012345", false, "123456789012345", nullptr},
        {"900.888.777-2", false, nullptr, nullptr},
        {"9008887771", false, "9008887771", nullptr},   // ten digits are a NIT of ten digits
        {"1234567890123456", false, nullptr, nullptr},
        {"900.888.777-12", false, nullptr, nullptr},
        {"-1", false, nullptr, nullptr},
        {"900-", false, nullptr, nullptr},
        {"PA-123456", false, nullptr, nullptr},
        {"PA-123456", true, "PA-123456", ""},
        {"900.888.777-1", true, "900888777", "1"},
        {"", false, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.escrito) + (c.letras ? " (letters allowed)" : ""));
        QString por_que;
        const auto leido = Tfdmter::lea_nit(QString::fromUtf8(c.escrito), c.letras, &por_que);
        // A refusal has to come with its reason, since the user is shown it. The continue keeps
        // the checks below from reading an empty optional.
        if (!c.nit) {
            EXPECT_FALSE(leido.has_value());
            EXPECT_FALSE(por_que.isEmpty());
            continue;
        }
        // ASSERT and not EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(leido.has_value()) << por_que.toStdString();
        EXPECT_EQ(leido->nit, QString::fromUtf8(c.nit));
        if (c.dv)
            EXPECT_EQ(leido->dv, QString::fromUtf8(c.dv));
        else
            EXPECT_EQ(leido->dv, QString::number(Tfdmter::dv(leido->nit)));
    }
}

TEST_F(FichasTercerosTest, WithLettersAllowedTheCheckDigitIsTheUsers)
{
    // Set before the screen opens, so that it starts with both options on. The first lets letters
    // into the NIT, the second opens the check digit to the user.
    setConfigs({{"CONTABILIDAD", "TERCEROS", "PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT", "SI"},
                {"CONTABILIDAD", "TERCEROS", "PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT", "SI"}});
    Tfnvotercero *w = abra_nuevo();
    EXPECT_FALSE(w->EdDv->isReadOnly());
    digite(w->EdNit, QStringLiteral("PA-123456"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("PA-123456"));
    EXPECT_TRUE(w->EdDv->text().isEmpty());
    EXPECT_TRUE(errors().isEmpty());
    digite(w->EdDv, QStringLiteral("7"));
    digite(w->EdNombre, QStringLiteral("EXTRANJERA LTD"));
    tecla(Qt::Key_F2);
    // lea_nit gives no digit for a NIT with letters, so the 7 stored can only be the one the user
    // typed.
    EXPECT_EQ(fila(QStringLiteral("PA-123456")).text(QStringLiteral("TERC_DV")), QStringLiteral("7"));
}

TEST_F(FichasTercerosTest, APersonIsNamedByItsPartsAndTheScreenGoesOn)
{
    Tfnvotercero *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("1017999888"));
    // The kind chosen with a key: a person; the focus goes to the first surname.
    QTest::keyClick(w->CbTipoId, Qt::Key_C);
    EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("C"));
    for (QLineEdit *e : {w->EdApellido1, w->EdApellido2, w->EdNombre1, w->EdNombre2})
        EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->EdApellido1);
    QTest::keyClicks(w->EdApellido1, QStringLiteral("PEREZ"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);   // no second surname
    // Typed into whatever has the focus, not into EdNombre1 directly, so the next check proves
    // that the two Enters went past the empty second surname to the first name.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ANA"));
    EXPECT_EQ(w->EdNombre1->text(), QStringLiteral("ANA"));
    digite(w->EdTelefonos, QStringLiteral("604 555 1234"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // All four parts, one blank after each of the first three, empty ones included.
    const db::Row r = fila(QStringLiteral("1017999888"));
    // Without a row the checks by column name below would say nothing useful, so the test stops
    // here.
    ASSERT_FALSE(r.isEmpty());
    // PEREZ, blank, empty second surname, blank, ANA, blank, empty second name: hence two blanks
    // in the middle and one at the end.
    EXPECT_EQ(r.text(QStringLiteral("TERC_NOM")), QStringLiteral("PEREZ  ANA "));
    EXPECT_EQ(r.text(QStringLiteral("TERC_TIPOID")), QStringLiteral("C"));
    // The expected digit comes from the program's own function, so this checks that it was stored,
    // not how it is computed. The fixed digits in the NIT tests do that.
    EXPECT_EQ(r.text(QStringLiteral("TERC_DV")), QString::number(Tfdmter::dv(QStringLiteral("1017999888"))));
    EXPECT_EQ(r.text(QStringLiteral("TERC_ESTADO")), QStringLiteral("S"));
    EXPECT_EQ(r.text(QStringLiteral("CIUD_COD")), QStringLiteral("05001"));
    // The city was never touched: its suggested code is saved, and its name is stored in the row
    // beside it.
    EXPECT_EQ(r.text(QStringLiteral("TERC_CIU")), QStringLiteral("MEDELLIN"));
    EXPECT_EQ(r.text(QStringLiteral("PAIS_ID")), QStringLiteral("169"));
    EXPECT_EQ(r.text(QStringLiteral("TERC_USUARIO")), QStringLiteral("ADMIN"));
    EXPECT_EQ(r.text(QStringLiteral("TERC_TEL")), QStringLiteral("604 555 1234"));
    // No roles asked for, none made.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '1017999888'")), 0);
    // The screen stays for the next one, blank, a company again.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_TRUE(w->EdNombre->text().isEmpty());
    // Back to a company, the parts close again, so the surnames of one person cannot pass to the
    // next third party.
    EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("J"));
    EXPECT_FALSE(w->EdApellido1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->EdNit);
    // A row that reaches its post without a name takes the parts present.
    EXPECT_EQ(FichaTercero::nombre_de_partes(QStringLiteral("PEREZ"), QString(), QStringLiteral("ANA"), QString()),
              QStringLiteral("PEREZ ANA "));
    // Each part present among the first three brings its own blank, so the missing first name adds
    // none between GIL and LUZ. ANA without a second name, above, keeps her blank at the end.
    EXPECT_EQ(FichaTercero::nombre_de_partes(QStringLiteral("PEREZ"), QStringLiteral("GIL"), QString(), QStringLiteral("LUZ")),
              QStringLiteral("PEREZ GIL LUZ"));
}

TEST_F(FichasTercerosTest, CustomerAndSupplierFlagsGiveOneRowEach)
{
    Tfnvotercero *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("901999777"));
    digite(w->EdNombre, QStringLiteral("NUEVA DISTRIBUIDORA S.A.S."));
    w->ChCliente->setFocus();
    QTest::keyClick(w->ChCliente, Qt::Key_Space);
    QTest::keyClick(w->ChProveedor, Qt::Key_Space);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // An aggregate with no grouping returns one row even over nothing, so a missing customer would
    // show as 0 and nulls. With a count of 1, max is simply the value of that row.
    const db::Row c = admin.selectOne(QStringLiteral("select count(*), max(CLIE_COD), max(CLIE_ESTADO) from CLIENTES where TERC_NIT = '901999777'"));
    EXPECT_EQ(c.values(), (QVariantList{1, "901999777", "A"}));
    const db::Row p = admin.selectOne(
        QStringLiteral("select count(*), max(GRPR_COD), max(PROV_SIMPLIFICADO) from PROVEEDORES where TERC_NIT = '901999777'"));
    // The supplier starts in group 01 and not simplified, the same values cree_roles gives when
    // called directly.
    EXPECT_EQ(p.values(), (QVariantList{1, "01", "N"}));
    EXPECT_EQ(fila(QStringLiteral("901999777")).text(QStringLiteral("TERC_DV")), QString::number(Tfdmter::dv(QStringLiteral("901999777"))));
}

TEST_F(FichasTercerosTest, WhatIsMissingStopsTheSaveInOrder)
{
    Tfnvotercero *w = abra_nuevo();
    struct Caso {
        const char *nit, *nombre;
        bool sinTipo;
        const char *mensaje;
    };
    // The second case lacks all three values and must name only the NIT, which fixes that the NIT
    // is asked for first.
    const Caso casos[] = {
        {"", "SIN NIT", false, "Falta ingresar el NIT o identificación del tercero."},
        {"", "", true, "Falta ingresar el NIT o identificación del tercero."},
        {"555001", "SIN TIPO", true, "Falta ingresar el tipo de documento."},
        {"555001", "", false, "Falta ingresar el nombre del tercero."},
        // A name of blanks names no one.
        {"555001", "   ", false, "Falta ingresar el nombre del tercero."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nit) + "/" + c.nombre);
        dialogs.clear();
        // Set without keys, so the checks made on typing and leaving the NIT are not what is
        // tested here: F2 has to find the gap itself.
        w->EdNit->setText(QString::fromLatin1(c.nit));
        w->EdNombre->setText(QString::fromLatin1(c.nombre));
        // Index -1 leaves the list with nothing chosen. J is put back in the other cases, because
        // the screen keeps the state of the case before.
        w->CbTipoId->setCurrentIndex(c.sinTipo ? -1 : w->CbTipoId->findData(QStringLiteral("J")));
        w->EdNombre->setFocus();
        tecla(Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '555001'")), 0);
}

TEST_F(FichasTercerosTest, ANameAlreadyUsedIsOnlyAWarning)
{
    Tfnvotercero *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("555002"));
    digite(w->EdNombre, QStringLiteral("SUPERMERCADOS LA ECONOMIA S.A.S."));
    // The warning comes on leaving the name and gives the NIT that already has it, 900567890. F2
    // below then saves without changing anything.
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Ya existe un tercero con el nombre SUPERMERCADOS LA ECONOMIA S.A.S. e "
                                                     "identificación 900567890")});
    tecla(Qt::Key_F2);
    EXPECT_EQ(fila(QStringLiteral("555002")).text(QStringLiteral("TERC_NOM")), QStringLiteral("SUPERMERCADOS LA ECONOMIA S.A.S."));
}

TEST_F(FichasTercerosTest, ASaveTheDatabaseRefusesKeepsWhatTheUserTyped)
{
    Tfnvotercero *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("555003"));
    // The NIT was free when the box was left, so the screen's own check has passed and the later
    // refusal can only come from the database.
    EXPECT_TRUE(infos().isEmpty());
    digite(w->EdNombre, QStringLiteral("TIENDA LA ESQUINA"));
    // Checked so that a save that went halfway would leave a customer row behind, which the count
    // further down would find.
    w->ChCliente->setChecked(true);
    // Another user registers the same NIT meanwhile.
    tercero("555003", "LA OTRA TIENDA");
    tecla(Qt::Key_F2);
    // The key said no: the screen stays with the input, no role row was made.
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("555003"));
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("TIENDA LA ESQUINA"));
    EXPECT_TRUE(w->ChCliente->isChecked());
    // The other user's name is intact: the save tried to insert and did not write over the row.
    EXPECT_EQ(fila(QStringLiteral("555003")).text(QStringLiteral("TERC_NOM")), QStringLiteral("LA OTRA TIENDA"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '555003'")), 0);
    // Another NIT, and the same input saves.
    dialogs.clear();
    digite(w->EdNit, QStringLiteral("555004"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(fila(QStringLiteral("555004")).text(QStringLiteral("TERC_NOM")), QStringLiteral("TIENDA LA ESQUINA"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '555004'")), 1);
    // One row for the other user and one for this save, with no remains of the refused attempt.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT in ('555003', '555004')")), 2);
}

TEST_F(FichasTercerosTest, ANitHandedByADocumentIsTheOneToCreate)
{
    ter.nit_seleccionado = QStringLiteral("123456789");
    Tfnvotercero *w = abra_nuevo();
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("123456789"));
    EXPECT_EQ(w->EdDv->text(), QStringLiteral("6"));
    // Emptied once read, so the next new screen does not open with the same NIT.
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    nuevo.reset();
    // One that exists meanwhile is refused as if typed.
    ter.nit_seleccionado = QStringLiteral("900567890");
    w = abra_nuevo();
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El Nit ya está Registrado.")});
    nuevo.reset();
    // One handed as printed is read the same way; one too long is refused, not cut.
    dialogs.clear();
    ter.nit_seleccionado = QStringLiteral("900.888.777-1");
    w = abra_nuevo();
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("900888777"));
    EXPECT_EQ(w->EdDv->text(), QStringLiteral("1"));
    nuevo.reset();
    ter.nit_seleccionado = QStringLiteral("1234567890123456");
    w = abra_nuevo();
    // The sixteen digits stay whole in the box. Cut to fifteen, they would read as a valid NIT of
    // someone else.
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("1234567890123456"));
    EXPECT_TRUE(w->EdDv->text().isEmpty());
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("El NIT 1234567890123456 tiene 16 dígitos: un NIT tiene quince como máximo.")});
}

TEST_F(FichasTercerosTest, EscDropsTheNewThirdParty)
{
    Tfnvotercero *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("555005"));
    digite(w->EdNombre, QStringLiteral("NO SE GUARDA"));
    w->EdNombre->setFocus();
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '555005'")), 0);
}

TEST_F(FichasTercerosTest, TheAccountsPanel)
{
    CuentasDePrueba cuentas;
    instale(cuentas);
    Tfnvotercero *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("555006"));
    digite(w->EdNombre, QStringLiteral("CON CUENTAS"));
    w->BtContabilidad->click();
    EXPECT_TRUE(w->PnCuentas->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->EdCtaTercero);
    // "?" + text: the picker with that text.
    digite(w->EdCtaTercero, QStringLiteral("?1305"));
    // The question mark only asks for the picker and is not part of the text searched.
    EXPECT_EQ(cuentas.pedidas, QStringList{QStringLiteral("1305")});
    EXPECT_EQ(w->EdCtaTercero->text(), QStringLiteral("13050501"));
    // A code the chart refuses is emptied; one it has stays.
    digite(w->EdCtaRtefte, QStringLiteral("99999999"));
    // 99999999 is not in the chart, so valide_cuenta refuses it. Nothing is searched, because the
    // text has no question mark.
    EXPECT_TRUE(w->EdCtaRtefte->text().isEmpty());
    digite(w->EdCtaRtefte, QStringLiteral("23650501"));
    EXPECT_EQ(w->EdCtaRtefte->text(), QStringLiteral("23650501"));
    // Nothing picked: the box keeps what the row had.
    digite(w->EdCtaRteiva, QStringLiteral("?7"));
    // The row is new and had no account, so empty is right, and the "?7" itself must not stay in
    // the box as if it were a code.
    EXPECT_TRUE(w->EdCtaRteiva->text().isEmpty());
    // A double click opens the picker with the box's text.
    w->EdCtaVenta->setText(QStringLiteral("130505"));
    QTest::mouseDClick(w->EdCtaVenta, Qt::LeftButton);
    EXPECT_EQ(cuentas.pedidas.last(), QStringLiteral("130505"));
    EXPECT_EQ(w->EdCtaVenta->text(), QStringLiteral("13050501"));
    // F2 with the panel shown saves.
    tecla(Qt::Key_F2);
    const db::Row r = admin.selectOne(QStringLiteral("select TERC_CTACLIENTE, TERC_CTARTFTE, TERC_CTAVENTA from TERCEROS where TERC_NIT = '555006'"));
    EXPECT_EQ(r.values(), (QVariantList{"13050501", "23650501", "13050501"}));
    EXPECT_FALSE(w->PnCuentas->isVisible());
    // "F2: Continuar" hides the panel.
    w->BtContabilidad->click();
    w->BtContinuar->click();
    EXPECT_FALSE(w->PnCuentas->isVisible());
}

TEST_F(FichasTercerosTest, ModifyingAThirdParty)
{
    Tfmodtercero *w = abra_modificar(QStringLiteral("900567890"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificar tercero"));
    EXPECT_EQ(w->size(), QSize(459, 471));
    // Emptied by the screen, so a later one does not open on this NIT by mistake.
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("900567890"));
    EXPECT_TRUE(w->EdNit->isReadOnly());
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("SUPERMERCADOS LA ECONOMIA S.A.S."));
    EXPECT_EQ(w->CbCiudad->currentText(), QStringLiteral("MEDELLIN"));
    EXPECT_TRUE(w->ChCliente->isChecked());
    EXPECT_TRUE(w->RbActivo->isChecked());
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Guardar"));
    EXPECT_FALSE(w->EdModificado->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->EdNombre);
    // The documents of the third party are one button away.
    EXPECT_TRUE(w->BtDocumento->isEnabled());

    // It becomes a supplier too, and is saved twice: one supplier row, one customer row.
    w->ChProveedor->setChecked(true);
    digite(w->EdTelefonos, QStringLiteral("604 285 9001"));
    tecla(Qt::Key_F2);
    // The second save finds both flags still on and both role rows already there, so it must add
    // none.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDORES where TERC_NIT = '900567890'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '900567890'")), 1);
    const db::Row r = fila(QStringLiteral("900567890"));
    EXPECT_EQ(r.text(QStringLiteral("TERC_PROV")), QStringLiteral("S"));
    EXPECT_EQ(r.text(QStringLiteral("TERC_TEL")), QStringLiteral("604 285 9001"));
    EXPECT_EQ(r.text(QStringLiteral("TERC_USUARIO")), QStringLiteral("ADMIN"));
    // The screen stays on the row and shows who changed it last.
    EXPECT_TRUE(w->isVisible());
    // Only the end is compared, since the date and time before the user change with each run.
    EXPECT_TRUE(w->EdModificado->text().endsWith(QStringLiteral("  ADMIN"))) << w->EdModificado->text().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->EdNit);

    // Clearing a flag leaves the role row; the state goes inactive.
    w->ChCliente->setChecked(false);
    w->RbInactivo->setChecked(true);
    tecla(Qt::Key_F2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '900567890'")), 1);
    EXPECT_EQ(fila(QStringLiteral("900567890")).text(QStringLiteral("TERC_CLIE")), QStringLiteral("N"));
    EXPECT_EQ(fila(QStringLiteral("900567890")).text(QStringLiteral("TERC_ESTADO")), QStringLiteral("N"));
    // nom_tercero gives no name for an inactive third party, although its row and its customer row
    // are still there.
    EXPECT_TRUE(ter.nom_tercero(QStringLiteral("900567890")).isEmpty());
}

TEST_F(FichasTercerosTest, APersonModifiedKeepsItsComposedName)
{
    Tfmodtercero *w = abra_modificar(QStringLiteral("43567890"));
    EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("C"));
    EXPECT_EQ(w->EdApellido1->text(), QStringLiteral("ZAPATA"));
    EXPECT_TRUE(w->EdApellido2->isEnabled());
    digite(w->EdApellido2, QStringLiteral("OSORIO"));
    tecla(Qt::Key_F2);
    // No one typed this name: it is made again from the four parts when the second surname
    // changes.
    EXPECT_EQ(fila(QStringLiteral("43567890")).text(QStringLiteral("TERC_NOM")), QStringLiteral("ZAPATA OSORIO LUZ ADRIANA"));
    // To a company: the parts emptied, the name typed whole.
    w->CbTipoId->setFocus();
    w->CbTipoId->setCurrentIndex(w->CbTipoId->findData(QStringLiteral("J")));
    EXPECT_EQ(QApplication::focusWidget(), w->EdNombre);
    EXPECT_FALSE(w->EdApellido1->isEnabled());
    EXPECT_TRUE(w->EdApellido1->text().isEmpty());
    digite(w->EdNombre, QStringLiteral("ZAPATA OSORIO E HIJOS S.A.S."));
    tecla(Qt::Key_F2);
    const db::Row r = admin.selectOne(QStringLiteral("select TERC_NOM, TERC_TIPOID, TERC_APELLIDO1 from TERCEROS where TERC_NIT = '43567890'"));
    // The surname emptied by the change of kind is stored as null, not as an empty text.
    EXPECT_EQ(r.values(), (QVariantList{"ZAPATA OSORIO E HIJOS S.A.S.", "J", QVariant()}));
}

TEST_F(FichasTercerosTest, AThirdPartyThatIsNotThereClosesTheModifyScreen)
{
    Tfmodtercero *w = abra_modificar(QStringLiteral("000999"));
    // The screen is closed but still owned by the fixture, so it can be asked whether it found its
    // row.
    EXPECT_FALSE(w->encontrado());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el NIT seleccionado.")});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FichasTercerosTest, WithoutTheRightNothingIsSaved)
{
    // Both are set before the screens open, since each one shows its save button disabled from the
    // start.
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    Tfmodtercero *m = abra_modificar(QStringLiteral("890301234"));
    EXPECT_FALSE(m->BtGrabar->isEnabled());
    digite(m->EdTelefonos, QStringLiteral("000"));
    // The boxes still take text and F2 does not go through the button, so the key has to respect
    // the right as well.
    tecla(Qt::Key_F2);
    EXPECT_EQ(fila(QStringLiteral("890301234")).text(QStringLiteral("TERC_TEL")), QStringLiteral("602 557 4100"));
    EXPECT_TRUE(m->isVisible());
    // The new screen opened from a document, without the right either.
    Tfnvotercero *n = abra_nuevo();
    EXPECT_FALSE(n->BtGrabar->isEnabled());
    digite(n->EdNit, QStringLiteral("555007"));
    digite(n->EdNombre, QStringLiteral("SIN DERECHO"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '555007'")), 0);
}

}  // namespace
