// The drivers driven with keys as a user would: the search as a picker and as a list, the new driver
// with its NIT checks, the marking of a registered third party, the name of a person made of its parts,
// the modify form, and the removal of a driver, which keeps the third party.

#include "flota_fixture.h"

#include "platform/ui/datebox.h"
#include "routesales/fleet/busconductor.h"
#include "routesales/fleet/modconductor.h"
#include "routesales/fleet/nvoconductor.h"
#include "shell/apertura.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace flota_conductores {

// Compared whole with the recorded messages, so any change in the forms' wording, accents or
// punctuation breaks the tests for F3, F5 and the new driver form.
const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// Adds one inactive driver to the data of FlotaTest, so that the picker and the list have
// something to differ on, and gives helpers to open the forms and read TERCEROS back.
class ConductoresTest : public FlotaTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp only returns from that function, so the failure is
        // asked for here; otherwise the insert would run on a half-prepared database.
        FlotaTest::SetUp();
        if (HasFatalFailure())
            return;
        // A driver who no longer works.
        exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_TIPOID, TERC_CONDUCTOR, TERC_ESTADO, TERC_TEL) "
                            "values ('71000999', 'ZAPATA RETIRADO', 'C', 'S', 'N', '604 111 2222')"));
    }
    Tfbusconductor *busqueda(bool consulta)
    {
        // The mode must be in the shared dm before the form opens: false gives the picker with
        // active drivers and its select button, true the list, with inactive drivers and no such
        // button.
        dm.modo_consulta = consulta;
        return abra<Tfbusconductor>();
    }
    static QStringList nits(Tfbusconductor *w) { return columna(w->GrConductores, "TERC_NIT"); }
    Tfnvoconductor *nuevo()
    {
        auto *w = abra<Tfnvoconductor>();
        espere();
        return w;
    }
    // Chooses the kind of document by its code, with the keys of the list.
    static void elija_tipo(FichaConductor *w, const QString &codigo)
    {
        // Home starts the walk from the first entry, whatever was chosen before. The count bounds
        // it, so a code the list lacks ends in the failed assertion below and not in an endless
        // loop. That assertion leaves only this helper; the calling test goes on.
        w->CbTipoId->setFocus();
        QTest::keyClick(w->CbTipoId, Qt::Key_Home);
        for (int i = 0; i < w->CbTipoId->count() && w->CbTipoId->currentData().toString() != codigo; ++i)
            QTest::keyClick(w->CbTipoId, Qt::Key_Down);
        ASSERT_EQ(w->CbTipoId->currentData().toString(), codigo);
    }
    // Gives 0 both for a NIT that is not registered and for a third party without the driver mark;
    // a test that must tell the two apart also reads the row.
    int conductor(const QString &nit)
    {
        return cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = ? and TERC_CONDUCTOR = 'S'"), {nit});
    }
};

// The counts are compared with the table itself and not with fixed numbers, so more demo drivers
// do not break the test, while a missing or repeated row does.
TEST_F(ConductoresTest, ThePickerListsActiveDriversAndTheListAllOfThem)
{
    Tfbusconductor *picker = busqueda(false);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Búsqueda de Conductores"));
    EXPECT_EQ(titulos(picker->GrConductores),
              (QStringList{"NIT", "Nombre", "Ciudad", "Teléfono", "Dirección", "Contacto", "Activo"}));
    // The ampersand is part of the button's text in Qt: it marks the shortcut letter. The search
    // starts on the name.
    EXPECT_EQ(picker->RgBuscar->checkedButton()->text(), QStringLiteral("No&mbre"));
    EXPECT_FALSE(nits(picker).contains(QStringLiteral("71000999")));
    EXPECT_TRUE(nits(picker).contains(QStringLiteral("98555111")));
    EXPECT_TRUE(picker->BtSeleccionar->isVisible());
    Tfbusconductor *lista = busqueda(true);
    EXPECT_TRUE(nits(lista).contains(QStringLiteral("71000999")));
    EXPECT_EQ(nits(lista).size(), cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_CONDUCTOR = 'S'")));
    // The picker is read again after the list has set modo_consulta to true: it must still hold
    // only the active drivers it opened with.
    EXPECT_EQ(nits(picker).size(),
              cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_CONDUCTOR = 'S' and TERC_ESTADO = 'S'")));
    EXPECT_FALSE(lista->BtSeleccionar->isVisible());
    // Only drivers: a customer of the demo is none.
    EXPECT_FALSE(nits(lista).contains(QStringLiteral("901345678")));
}

TEST_F(ConductoresTest, ASearchLooksInTheChosenColumnAndEnterPicks)
{
    // columna is the button's id in RgBuscar and cualquiera the state wanted for the any-position
    // box. "9" from the start finds only 98555111, although 71000999 and 71789456 contain a 9.
    // "111" in column 2 finds 71000999 by its telephone 604 111 2222, and not 98555111, which has
    // 111 in its NIT. "_" finds nothing, so it is not taken as the SQL wildcard for one character.
    const struct {
        int columna;
        bool cualquiera;
        const char *texto;
        QStringList nits;
    } casos[] = {
        {1, true, "bedoya", {"71789456"}},
        {1, true, "RESTREPO ARANGO", {"98555111"}},
        {0, false, "9", {"98555111"}},
        {2, true, "111", {"71000999"}},
        {1, true, "_", {}},
    };
    Tfbusconductor *lista = busqueda(true);
    for (const auto &c : casos) {
        QTest::mouseClick(lista->RgBuscar->button(c.columna), Qt::LeftButton);
        // A click toggles the box, and the form keeps its state from one case to the next, so it
        // is clicked only when it differs from what the case wants.
        if (lista->CbCualquierPosicion->isChecked() != c.cualquiera)
            QTest::mouseClick(lista->CbCualquierPosicion, Qt::LeftButton);
        digite_texto(lista->EdBuscar, QString::fromUtf8(c.texto));
        EXPECT_EQ(nits(lista), c.nits) << c.texto;
    }
    // Picking: Enter on the list hands the NIT back and closes.
    Tfbusconductor *picker = busqueda(false);
    // QPointer turns null when the form is destroyed, so its closing can be asked about afterwards
    // without touching a dead pointer.
    QPointer<QWidget> p = picker;
    digite(picker->EdBuscar, QStringLiteral("cardona"));
    // The Enter that follows picks from the grid, so the focus must already have left the search
    // box.
    EXPECT_EQ(QApplication::focusWidget(), picker->GrConductores);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(cerrada(p));
    // The chosen NIT is handed back through the shared ter, where it outlives the closed form.
    EXPECT_EQ(ter.nit_seleccionado, QStringLiteral("15432123"));
}

// F3 asks FACTURACION 147: refused, the search closes and nothing changes. Allowed and confirmed, the
// third party stops being a driver and stays, with its name, for its documents and route sheets.
TEST_F(ConductoresTest, F3TakesTheDriverMarkOffOnlyWithFacturacion147)
{
    // This user holds TRANSPORTE 0, so what stops F3 is the absence of FACTURACION 147 alone.
    usuario_con({{QStringLiteral("TRANSPORTE"), 0}});
    Tfbusconductor *w = busqueda(true);
    QPointer<QWidget> p = w;
    ASSERT_TRUE(ubique(w->GrConductores, "TERC_NIT", QStringLiteral("15432123")));
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(conductor(QStringLiteral("15432123")), 1);
    // The permission is checked before the confirmation: a refused user is never asked.
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());

    // FACTURACION 147 alone is enough here: the search opens and F3 works without TRANSPORTE 0.
    usuario_con({{QStringLiteral("FACTURACION"), 147}});
    dialogs.clear();
    w = busqueda(true);
    ASSERT_TRUE(ubique(w->GrConductores, "TERC_NIT", QStringLiteral("15432123")));
    // The answer is queued before the key, because the question is asked and answered while F3 is
    // being handled.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Desea borrar definitivamente el conductor con NIT 15432123 ?")});
    EXPECT_EQ(conductor(QStringLiteral("15432123")), 0);
    // A count of 0 would also fit a deleted row; reading the name proves that only the mark went.
    EXPECT_EQ(value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '15432123'")).toString(),
              QStringLiteral("CARDONA MARIN JHON JAIRO"));
    // The vehicle he drives keeps him.
    EXPECT_EQ(value(QStringLiteral("select VEHI_CONDUCTOR from VEHICULOS where VEHI_COD = 'TKV456'")).toString(),
              QStringLiteral("15432123"));
    // The grid no longer shows the driver and the search stays open, unlike after a refusal.
    EXPECT_FALSE(nits(w).contains(QStringLiteral("15432123")));
    EXPECT_TRUE(w->isVisible());
}

// Two permissions meet here: FACTURACION 147 lets the search open the form, and TRANSPORTE 0 keeps
// that form from closing itself, so the second user needs both.
TEST_F(ConductoresTest, F5OpensTheNewDriverOnlyWithFacturacion147)
{
    usuario_con({{QStringLiteral("TRANSPORTE"), 0}});
    busqueda(true);
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
    EXPECT_EQ(abierta("Tfnvoconductor"), nullptr);
    usuario_con({{QStringLiteral("TRANSPORTE"), 0}, {QStringLiteral("FACTURACION"), 147}});
    // The refusal is still recorded; without clearing it, the empty list expected below would not
    // speak of the second F5 alone.
    dialogs.clear();
    // The same search takes this key: a refused F5 leaves it open, where a refused F3 closes it,
    // and the new rights count without reopening it.
    tecla(Qt::Key_F5);
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_NE(abierta("Tfnvoconductor"), nullptr);
}

TEST_F(ConductoresTest, TheNewDriverFormClosesWithoutTransporte0)
{
    usuario_con({{QStringLiteral("FACTURACION"), 147}});
    auto *w = ui::ScreenBase::create<Tfnvoconductor>();
    // Taken before show(), because the form closes itself while opening; after that only p may be
    // used, not w.
    QPointer<QWidget> p = w;
    w->show();
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
}

// The NIT of a customer asks to mark it as driver: yes marks that third party and closes the form
// without a new row; no leaves it as it was and empties the box. A driver's NIT is refused.
TEST_F(ConductoresTest, TheNitOfAThirdPartyAsksToMarkItAsDriver)
{
    // Counted before anything is typed, so the last check can show that marking a third party
    // changed its row and added none.
    const int terceros = cuenta(QStringLiteral("select count(*) from TERCEROS"));
    auto *w = nuevo();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo Conductor"));
    EXPECT_EQ(w->size(), QSize(508, 404));
    dialogs.expectQuestion(ui::Answer::No);
    digite(w->EdNit, QStringLiteral("901345678"));
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("NIT ya registrado, marcar como conductor?")});
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_EQ(conductor(QStringLiteral("901345678")), 0);

    dialogs.clear();
    // Already a driver, so there is no question, only the message. The form stays open after this
    // and after the No, and the same w serves all three NITs.
    digite(w->EdNit, QStringLiteral("71789456"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "Conductor previamente registrado, use la opción modificar para consultar o modificar los datos.")});
    EXPECT_TRUE(w->EdNit->text().isEmpty());

    dialogs.clear();
    QPointer<QWidget> p = w;
    dialogs.expectQuestion(ui::Answer::Yes);
    digite(w->EdNit, QStringLiteral("901345678"));
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(conductor(QStringLiteral("901345678")), 1);
    // The driver mark is added to what the third party already was: it is still a customer.
    EXPECT_EQ(value(QStringLiteral("select TERC_CLIE from TERCEROS where TERC_NIT = '901345678'")).toString(), QStringLiteral("S"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS")), terceros);
}

// A person is named by its parts: surname, surname, name, name, one blank between each, so an empty
// part leaves two blanks in a row. A company keeps the name typed.
TEST_F(ConductoresTest, APersonsNameIsMadeOfItsPartsAndTheDriverIsStored)
{
    const struct {
        const char *nit, *tipo, *apellido1, *apellido2, *nombre1, *nombre2, *razon, *nombre;
    } casos[] = {
        {"1020304050", "C", "Pérez", "Gómez", "Ana", "María", "", "Pérez Gómez Ana María"},
        {"1020304051", "C", "Pérez", "", "Ana", "María", "", "Pérez  Ana María"},
        {"900777666", "J", "", "", "", "", "TRANSPORTES LA ÑAPA S.A.S.", "TRANSPORTES LA ÑAPA S.A.S."},
    };
    // One form stores the three drivers in turn, so each pass also depends on F2 having emptied it
    // after the one before.
    auto *w = nuevo();
    for (const auto &c : casos) {
        dialogs.clear();
        digite(w->EdNit, QString::fromLatin1(c.nit));
        // The kind goes before the name because it decides which boxes are enabled: the four parts
        // for a person, the single name for a company.
        elija_tipo(w, QString::fromLatin1(c.tipo));
        const bool persona = QLatin1String(c.tipo) != QLatin1String("J");
        EXPECT_EQ(w->EdApellido1->isEnabled(), persona);
        EXPECT_EQ(w->EdNombre->isEnabled(), !persona);
        if (persona) {
            // These texts hold accents and an Ñ, which take two bytes each in UTF-8; fromLatin1
            // would make two characters of each. The NIT and the kind are plain ASCII.
            digite_texto(w->EdApellido1, QString::fromUtf8(c.apellido1));
            digite_texto(w->EdApellido2, QString::fromUtf8(c.apellido2));
            digite_texto(w->EdNombre1, QString::fromUtf8(c.nombre1));
            digite_texto(w->EdNombre2, QString::fromUtf8(c.nombre2));
        } else {
            digite_texto(w->EdNombre, QString::fromUtf8(c.razon));
        }
        digite(w->EdCategoria, QStringLiteral("C2"));
        digite(w->EdLicencia, QStringLiteral("2028/01/31"));
        tecla(Qt::Key_F2);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        // The checks below read the fields by position, so a new column goes at the end or every
        // index after it moves.
        const db::Row r = admin.selectOne(QStringLiteral("select TERC_NOM, TERC_DV, TERC_CONDUCTOR, TERC_CLIE, TERC_PROV, TERC_EMPL, "
                                                         "TERC_ESTADO, CIUD_COD, TERC_CIU, TERC_CATEGORIA, TERC_LICVEN, TERC_TIPOID "
                                                         "from TERCEROS where TERC_NIT = ?"),
                                          {QString::fromLatin1(c.nit)});
        ASSERT_FALSE(r.isEmpty()) << c.nit;
        EXPECT_EQ(r.text(0), QString::fromUtf8(c.nombre)) << c.nit;
        // The check digit is never typed: the form stores the one that Tfdmter::dv gives for the
        // NIT.
        EXPECT_EQ(r.text(1), QString::number(Tfdmter::dv(QString::fromLatin1(c.nit))));
        EXPECT_EQ(r.text(2), QStringLiteral("S"));
        // TERC_CLIE, TERC_PROV and TERC_EMPL in one comparison: a new driver gets none of those
        // marks.
        EXPECT_EQ(r.text(3) + r.text(4) + r.text(5), QStringLiteral("NNN"));
        EXPECT_EQ(r.text(6), QStringLiteral("S"));
        // No city was chosen in the form, so the code and the name stored are its defaults.
        EXPECT_EQ(r.text(7), QStringLiteral("05001"));
        EXPECT_EQ(r.text(8), QStringLiteral("MEDELLIN"));
        EXPECT_EQ(r.text(9), QStringLiteral("C2"));
        EXPECT_EQ(r.value(10).toDate(), QDate(2028, 1, 31));
        EXPECT_EQ(r.text(11), QString::fromLatin1(c.tipo));
        // Ready for the next driver, as a company.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->EdNit->text().isEmpty());
        EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("J"));
    }
}

// The checks stop at the first thing missing: the empty form lacks the name too, but only the NIT
// is reported, and the name is asked for once the NIT is there. Neither refusal stores a row.
TEST_F(ConductoresTest, TheNewDriverAsksForNitKindAndName)
{
    auto *w = nuevo();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Falta ingresar el NIT o identificación del tercero.")});
    dialogs.clear();
    digite(w->EdNit, QStringLiteral("1020304059"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Falta ingresar el nombre del tercero.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '1020304059'")), 0);
    // Esc drops what was typed.
    QPointer<QWidget> p = w;
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '1020304059'")), 0);
}

TEST_F(ConductoresTest, TheModifyFormEditsTheDriverAndSavesOnlyWithTransporte0)
{
    Tfbusconductor *lista = busqueda(true);
    ASSERT_TRUE(ubique(lista->GrConductores, "TERC_NIT", QStringLiteral("98555111")));
    tecla(Qt::Key_F4);
    // The search passes the NIT in ter.nit_consulta and the form clears it on opening, so it
    // cannot reach a later one.
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    auto *w = qobject_cast<Tfmodconductor *>(abierta("Tfmodconductor"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    QPointer<QWidget> p = w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificar conductor"));
    EXPECT_EQ(w->size(), QSize(566, 384));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2:Guardar"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("98555111"));
    EXPECT_TRUE(w->EdNit->isReadOnly());
    EXPECT_EQ(w->EdApellido1->text(), QStringLiteral("RESTREPO"));
    // This driver is a person, so the single name box is off and the name is edited by its parts.
    EXPECT_FALSE(w->EdNombre->isEnabled());
    EXPECT_EQ(w->EdCategoria->text(), QStringLiteral("C2"));
    EXPECT_EQ(w->EdLicencia->date(), QDate(2028, 6, 30));
    EXPECT_EQ(w->CbCiudad->currentText(), QStringLiteral("MEDELLIN"));
    digite(w->EdNombre2, QStringLiteral("ALONSO"));
    digite(w->EdTelefonos, QStringLiteral("604 222 3333"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Saving closes this form, whereas the new driver form stays open for the next one.
    EXPECT_TRUE(cerrada(p));
    const db::Row r = admin.selectOne(QStringLiteral("select TERC_NOM, TERC_TEL from TERCEROS where TERC_NIT = '98555111'"));
    // Only the second name was typed; the full name was put together again from the four parts.
    EXPECT_EQ(r.text(0), QStringLiteral("RESTREPO ARANGO WILSON ALONSO"));
    EXPECT_EQ(r.text(1), QStringLiteral("604 222 3333"));

    // Without TRANSPORTE 0 the save button stays off and F2 does nothing.
    usuario_con({{QStringLiteral("FACTURACION"), 147}});
    // Set by hand, this stands in for F4 on the search and opens the form straight on the driver.
    ter.nit_consulta = QStringLiteral("98555111");
    w = abra<Tfmodconductor>();
    EXPECT_FALSE(w->BtGrabar->isEnabled());
    digite(w->EdTelefonos, QStringLiteral("000"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(w->isVisible());
    // The telephone saved in the first half is still there, so the "000" typed just now never
    // reached the table.
    EXPECT_EQ(value(QStringLiteral("select TERC_TEL from TERCEROS where TERC_NIT = '98555111'")).toString(),
              QStringLiteral("604 222 3333"));
}

TEST_F(ConductoresTest, TheModifyFormWithoutAThirdPartySaysSoAndCloses)
{
    // No third party has this NIT. The form gives its message and closes while opening, so p is
    // taken before show() here too.
    ter.nit_consulta = QStringLiteral("123");
    auto *w = ui::ScreenBase::create<Tfmodconductor>();
    QPointer<QWidget> p = w;
    w->show();
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Error. No se encontró el tercero.")});
}

}  // namespace flota_conductores
