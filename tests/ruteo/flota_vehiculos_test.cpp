// The vehicles driven with keys as a user would: the search as a picker and as a list, its filters and
// hand-offs, the deletion and its right, the new and modify forms with their checks, and the
// catalogues of the vehicle form.

#include "flota_fixture.h"

#include "platform/ui/datebox.h"
#include "routesales/fleet/asegura.h"
#include "routesales/fleet/modvehiculo.h"
#include "routesales/fleet/nvovehiculo.h"
#include "routesales/fleet/tipovehi.h"
#include "routesales/fleet/vehicarroc.h"
#include "routesales/fleet/vehiculos.h"
#include "routesales/fleet/vehilinea.h"
#include "routesales/fleet/vehimarca.h"
#include "shell/apertura.h"
#include "shell/entrega.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace flota_vehiculos {

// Each test follows the same path: it fills the hand-off fields of `dm` and `ter`, opens a screen,
// drives it with keys and clicks, then compares the grid, the recorded dialogs and the rows in the
// database. The hand-offs have to be set before the screen that takes them is opened or activated,
// and the tests check that they are emptied once taken. Dialogs pile up in the recorder, so it is
// cleared between the steps of a test whenever the next check expects an exact list.
class VehiculosTest : public FlotaTest {
protected:
    // The mode travels through `dm`, not as an argument of the screen, so it must be set before
    // `abra` creates and activates the window. False gives the picker, true the list for browsing.
    Tfvehiculos *busqueda(bool consulta)
    {
        dm.modo_consulta = consulta;
        return abra<Tfvehiculos>();
    }
    // The values come in the order the grid shows them, so the expected lists check the sorting as
    // well as the content.
    static QStringList placas(Tfvehiculos *w) { return columna(w->GrVehiculos, "VEHI_COD"); }
    // Types a search as a user does: the column chosen, "anywhere" set, the text and Enter.
    static void busque(Tfvehiculos *w, int columna, bool cualquiera, const QString &texto)
    {
        // The number is the button's id within the group. As the cases below use it, 0 looks in
        // the plate, 1 in the owner's NIT and 2 in the owner's name.
        QTest::mouseClick(w->RgBuscar->button(columna), Qt::LeftButton);
        // A click flips the box, so it is clicked only when its state differs from the one wanted;
        // an earlier search in the same window may have left it either way.
        if (w->CbCualquierPosicion->isChecked() != cualquiera)
            QTest::mouseClick(w->CbCualquierPosicion, Qt::LeftButton);
        // The old text is selected and typed over, and the final Enter starts the search. An empty
        // text would type nothing and so leave the old one in the box.
        digite_texto(w->EdBuscar, texto);
    }
    int vehiculos(const QString &placa)
    {
        // Asks the table and not the grid, so a check on a save or a deletion does not depend on
        // what the screen still shows.
        return cuenta(QStringLiteral("select count(*) from VEHICULOS where VEHI_COD = ?"), {placa});
    }
};

TEST_F(VehiculosTest, ThePickerListsActiveVehiclesAndTheListAllOfThem)
{
    Tfvehiculos *picker = busqueda(false);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Vehículos"));
    EXPECT_EQ(picker->size(), QSize(690, 480));
    EXPECT_FALSE(dm.modo_consulta);
    EXPECT_EQ(titulos(picker->GrVehiculos),
              (QStringList{"Placa", "Número interno", "Cliente", "Conductor", "Propietario", "Tipo"}));
    // Ordered by the owner's NIT, the column "Buscar en:" starts on.
    EXPECT_EQ(picker->RgBuscar->checkedButton()->text(), QStringLiteral("Nit/CC"));
    // TKV123 and TKV456 belong to 890904567, which sorts before 900456789, the owner of SXL789. By
    // plate alone SXL789 would come first.
    EXPECT_EQ(placas(picker), (QStringList{"TKV123", "TKV456", "SXL789"}));   // TKV123 and TKV456 by plate
    EXPECT_TRUE(picker->BtSeleccionar->isVisible());
    // The grid shows the driver's name, although the vehicle stores only the identification,
    // 71789456 for TKV123.
    EXPECT_EQ(columna(picker->GrVehiculos, "CONDUCTOR").first(), QStringLiteral("BEDOYA RUIZ LUIS FERNANDO"));

    Tfvehiculos *lista = busqueda(true);
    EXPECT_EQ(placas(lista), (QStringList{"GHT210", "TKV123", "TKV456", "SXL789"}));
    EXPECT_FALSE(lista->BtSeleccionar->isVisible());
    // Searched by name anywhere, the retired one too.
    busque(lista, 2, true, QStringLiteral("rapido"));
    EXPECT_EQ(placas(lista), (QStringList{"GHT210", "TKV123", "TKV456"}));
    // The picker is searched again after the list was opened with the other mode. GHT210 also
    // matches "rapido" but stays out, so a window keeps the mode it was opened with, and a search
    // does not lift the limit to active vehicles.
    busque(picker, 2, true, QStringLiteral("rapido"));
    EXPECT_EQ(placas(picker), (QStringList{"TKV123", "TKV456"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// Each choice of "Buscar en:", anywhere or from the text on; the text is a value, never a pattern.
TEST_F(VehiculosTest, ASearchLooksInTheChosenColumnAnywhereOrFromTheTextOn)
{
    // Without "anywhere" the text is a lower bound, not a prefix: "AB" begins no plate, yet all
    // three are shown because they sort after it. The order follows the column searched, so SXL789
    // leads by plate and comes last by number. "rápido" finds owners stored as RAPIDO, so neither
    // case nor accent counts. The last two texts occur in no value and must give an empty list.
    const struct {
        int columna;
        bool cualquiera;
        const char *texto;
        QStringList placas;
    } casos[] = {
        {0, false, "SX", {"SXL789", "TKV123", "TKV456"}},   // plates from SX upward, by plate
        {0, false, "AB", {"SXL789", "TKV123", "TKV456"}},
        {0, true, "KV", {"TKV123", "TKV456"}},
        {1, true, "9004", {"SXL789"}},
        {2, true, "CARIBE", {"SXL789"}},
        {2, true, "rápido", {"TKV123", "TKV456"}},
        {3, false, "02", {"TKV456", "SXL789"}},
        {3, true, "%", {}},
        {2, true, "' or 1=1 --", {}},
    };
    Tfvehiculos *w = busqueda(false);
    // One window serves all the cases. That works because `busque` sets the column, the box and
    // the text anew each time, so nothing is carried over from the case before.
    for (const auto &c : casos) {
        // The texts are UTF-8 in the source; read as Latin-1, the á of "rápido" would become two
        // characters and the search would find nothing.
        busque(w, c.columna, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(placas(w), c.placas) << c.columna << " " << c.texto;
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(VehiculosTest, TheHandOffsRestrictTheListAndPlaceIt)
{
    // One type: the two trucks.
    ter.tipo_vehiculo_filtro = 1;
    Tfvehiculos *tipo = busqueda(false);
    // The filter is back to 0 as soon as the search is open, so it applies to this window and does
    // not restrict the next one.
    EXPECT_EQ(ter.tipo_vehiculo_filtro, 0);
    EXPECT_EQ(placas(tipo), (QStringList{"TKV123", "SXL789"}));
    // One owner, which replaces the type.
    ter.tipo_vehiculo_filtro = 2;
    // Both hand-offs are set on purpose. SXL789 is of type 1, as the list above showed, so if type
    // 2 were applied along with the owner the result would be empty; finding SXL789 proves that
    // the owner replaces the type.
    ter.nit_consulta = QStringLiteral("900456789");
    Tfvehiculos *dueno = busqueda(true);
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(placas(dueno), QStringList{"SXL789"});
    // Placed on a plate.
    ter.vehiculo_seleccionado = QStringLiteral("TKV456");
    Tfvehiculos *w = busqueda(false);
    EXPECT_TRUE(ter.vehiculo_seleccionado.isEmpty());
    // TKV456 is the second row of the picker, so it cannot be current merely because the grid
    // starts on its first row.
    EXPECT_EQ(w->placa_actual(), QStringLiteral("TKV456"));
    // A NIT picked meanwhile becomes the search text when the list is active again.
    ter.nit_seleccionado = QStringLiteral("900456789");
    // `busqueda` has already activated this window, so the step is called directly instead of
    // waiting for another activation. The NIT then works as a search in the column the screen
    // starts on, the owner's NIT, and leaves only SXL789.
    w->activar();
    EXPECT_EQ(w->EdBuscar->text(), QStringLiteral("900456789"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_EQ(placas(w), QStringList{"SXL789"});
}

TEST_F(VehiculosTest, F10EnterAndADoubleClickPickThePlate)
{
    // Each way of picking needs a window of its own, since a pick closes the search.
    for (int forma = 0; forma < 3; ++forma) {
        Tfvehiculos *w = busqueda(false);
        QPointer<QWidget> p = w;
        ASSERT_TRUE(ubique(w->GrVehiculos, "VEHI_COD", QStringLiteral("SXL789")));
        if (forma == 0) {
            tecla(Qt::Key_F10);
        } else if (forma == 1) {
            tecla(Qt::Key_Return);
        } else {
            // The mouse events go to the viewport, whose coordinates `visualRect` uses. A Qt item
            // view takes a double click as one only when the press before it fell on the same
            // cell, hence the plain click first.
            const QPoint punto = w->GrVehiculos->visualRect(w->GrVehiculos->currentIndex()).center();
            QTest::mouseClick(w->GrVehiculos->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(w->GrVehiculos->viewport(), Qt::LeftButton, {}, punto);
        }
        EXPECT_TRUE(cerrada(p)) << forma;
        // The same field tells a search which plate to start on, so a plate left here would be
        // taken by the next window the loop opens.
        EXPECT_EQ(tome(ter.vehiculo_seleccionado), QStringLiteral("SXL789")) << forma;
    }
    // Browsing, F10 picks nothing.
    Tfvehiculos *lista = busqueda(true);
    // The row is made current first, so that F10 picking nothing is due to the browsing mode and
    // not to the lack of a row.
    ubique(lista->GrVehiculos, "VEHI_COD", QStringLiteral("SXL789"));
    tecla(Qt::Key_F10);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(ter.vehiculo_seleccionado.isEmpty());
}

// Deleting a vehicle asks the right that deletes drivers (FACTURACION 147): without it the list says
// so and closes, the vehicle stays.
TEST_F(VehiculosTest, DeletingAVehicleAsksFacturacion147)
{
    // The user holds a right of the same module but another option, which shows that the option
    // itself is checked and not just the module.
    usuario_con({{QStringLiteral("FACTURACION"), 10}});
    Tfvehiculos *w = busqueda(true);
    QPointer<QWidget> p = w;
    ASSERT_TRUE(ubique(w->GrVehiculos, "VEHI_COD", QStringLiteral("GHT210")));
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(vehiculos(QStringLiteral("GHT210")), 1);

    // `usuario_con` deletes the earlier rights before it adds the new ones, so from here on 147 is
    // the only one held and must be enough by itself.
    usuario_con({{QStringLiteral("FACTURACION"), 147}});
    dialogs.clear();
    w = busqueda(true);
    ASSERT_TRUE(ubique(w->GrVehiculos, "VEHI_COD", QStringLiteral("GHT210")));
    // The answer is queued before the key, because the question is asked while F3 is being
    // handled. With No the vehicle stays and the list remains open for the second try.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(vehiculos(QStringLiteral("GHT210")), 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question).value(0),
              QStringLiteral("Desea borrar definitivamente el vehículo con placa GHT210 ?"));
    EXPECT_EQ(vehiculos(QStringLiteral("GHT210")), 0);
    // The list has been read again after the deletion, without being reopened or searched.
    EXPECT_EQ(placas(w), (QStringList{"TKV123", "TKV456", "SXL789"}));
    EXPECT_TRUE(w->isVisible());
}

// The new form: a plate another vehicle has is refused as typed, an owner that is no active third party
// too, the save asks for plate and owner; after a save the form is ready for the next vehicle.
TEST_F(VehiculosTest, TheNewFormChecksPlateAndOwnerAndStaysForTheNext)
{
    // The owner still exists but is no longer active, so the refusal further down comes from its
    // state and not from an unknown NIT. This has to be done before the NIT is typed, since the
    // form checks it on entry.
    exec(QStringLiteral("update TERCEROS set TERC_ESTADO = 'N' where TERC_NIT = '900456789'"));
    Tfvehiculos *lista = busqueda(true);
    tecla(Qt::Key_F5);
    auto *w = qobject_cast<Tfnvovehiculo *>(abierta("Tfnvovehiculo"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo vehículo"));
    EXPECT_EQ(w->size(), QSize(472, 414));

    digite(w->EdPlaca, QStringLiteral("TKV123"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Ya existe el vehículo con placa TKV123")});
    // A refused plate is also wiped from the box, so it cannot reach a later save; the owner and
    // the holder behave alike.
    EXPECT_TRUE(w->EdPlaca->text().isEmpty());
    dialogs.clear();
    digite(w->EdPropietario, QStringLiteral("900456789"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el tercero.")});
    EXPECT_TRUE(w->EdPropietario->text().isEmpty());
    dialogs.clear();
    digite(w->EdTenedor, QStringLiteral("123"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Tercero no encontrado.")});
    EXPECT_TRUE(w->EdTenedor->text().isEmpty());

    // Each row leaves one box empty and gives the other a valid value, so the message can only
    // come from the missing one.
    const struct {
        const char *placa, *propietario, *mensaje;
    } faltas[] = {{"", "890904567", "Falta ingresar la placa del vehículo."},
                  {"WXY987", "", "Falta ingresar el NIT o CC del cliente."}};
    for (const auto &f : faltas) {
        dialogs.clear();
        for (auto [caja, texto] : {std::pair{w->EdPlaca, f.placa}, std::pair{w->EdPropietario, f.propietario}}) {
            digite(caja, QString::fromLatin1(texto), false);
            // An empty text types nothing, so the box has to be emptied with Delete. In the second
            // row the owner's box still holds 890904567 from the first, and without this the save
            // would find both values and go through.
            if (!*texto)
                QTest::keyClick(caja, Qt::Key_Delete);
        }
        tecla(Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(f.mensaje)});
        EXPECT_EQ(vehiculos(QStringLiteral("WXY987")), 0);
    }

    dialogs.clear();
    digite(w->EdPlaca, QStringLiteral("WXY987"));
    digite(w->EdPropietario, QStringLiteral("890904567"));
    EXPECT_EQ(w->EdNomPropietario->text(), QStringLiteral("TRANSPORTES RAPIDO ANTIOQUIA S.A."));
    digite(w->EdNumero, QStringLiteral("07"));
    w->CbTipo->setFocus();
    // Down moves one entry at a time. The limit on the count ends the loop if FURGON is not there,
    // and the check of the stored type then fails instead of the test hanging.
    for (int i = 0; i < w->CbTipo->count() && w->CbTipo->currentText() != QLatin1String("FURGON"); ++i)
        QTest::keyClick(w->CbTipo, Qt::Key_Down);
    w->CbConductor->setFocus();
    // The drivers are compared by the data of the entry, the identification, because the text
    // shown is the name.
    for (int i = 0; i < w->CbConductor->count() && w->CbConductor->currentData().toString() != QLatin1String("98555111"); ++i)
        QTest::keyClick(w->CbConductor, Qt::Key_Down);
    digite(w->EdCapacidad, QStringLiteral("4200"));
    digite(w->EdFecSoat, QStringLiteral("2026/11/30"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Read from the table through `admin`, so the values are those stored and not those of the
    // form. `value(0)` gives an empty row when nothing was found, which the assertion below
    // catches before any column is read.
    const db::Row r = admin.select(QStringLiteral("select TERC_NIT, VEHI_NUMERO, VEHI_TIPO, VEHI_CONDUCTOR, VEHI_CAPACIDAD, "
                                                  "VEHI_FECSOAT, VEHI_ACTIVO from VEHICULOS where VEHI_COD = 'WXY987'"))
                          .value(0);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("890904567"));
    // The number is kept as text: the leading zero of "07" must survive.
    EXPECT_EQ(r.text(1), QStringLiteral("07"));
    EXPECT_EQ(r.value(2).toInt(), 2);
    EXPECT_EQ(r.text(3), QStringLiteral("98555111"));
    EXPECT_EQ(r.value(4).toInt(), 4200);
    EXPECT_EQ(r.value(5).toDate(), QDate(2026, 11, 30));
    // The test never sets the active mark; a new vehicle is stored as active.
    EXPECT_EQ(r.text(6), QStringLiteral("S"));
    // Ready for the next one.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->EdPlaca->text().isEmpty());
    EXPECT_TRUE(w->EdPropietario->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->EdPlaca);
    // The list shows it when it is active again.
    w->close();
    // The list was opened before the vehicle existed, so it has to read its rows again on
    // activation for WXY987 to appear.
    lista->activar();
    EXPECT_TRUE(placas(lista).contains(QStringLiteral("WXY987")));
}

TEST_F(VehiculosTest, CancellingTheNewFormAsksOnlyWhenSomethingWasTyped)
{
    auto *w = abra<Tfnvovehiculo>();
    QPointer<QWidget> p = w;
    // Nothing has been typed, so Escape closes at once. No answer is queued here, and the check
    // below makes sure that no question was asked.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada(p));
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());

    w = abra<Tfnvovehiculo>();
    p = w;
    // One changed box is enough for the form to ask, even though the plate and the owner are still
    // empty.
    digite(w->EdColor, QStringLiteral("VERDE"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    EXPECT_TRUE(w->isVisible());
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada(p));
}

TEST_F(VehiculosTest, TheModifyFormShowsTheVehicleRefusesAnotherPlateAndClosesOnSave)
{
    Tfvehiculos *lista = busqueda(true);
    ASSERT_TRUE(ubique(lista->GrVehiculos, "VEHI_COD", QStringLiteral("TKV123")));
    tecla(Qt::Key_F4);
    // F4 passes the plate through this field; the form has taken it by the time the key returns,
    // so no later search is placed on it by accident.
    EXPECT_TRUE(ter.vehiculo_seleccionado.isEmpty());
    auto *w = qobject_cast<Tfmodvehiculo *>(abierta("Tfmodvehiculo"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    QPointer<QWidget> p = w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificar vehículo"));
    EXPECT_EQ(w->EdPlaca->text(), QStringLiteral("TKV123"));
    EXPECT_EQ(w->EdNomPropietario->text(), QStringLiteral("TRANSPORTES RAPIDO ANTIOQUIA S.A."));
    EXPECT_EQ(w->EdNomTenedor->text(), QStringLiteral("TRANSPORTES RAPIDO ANTIOQUIA S.A."));
    // The vehicle stores codes for its type, make, driver and insurer; the boxes must find the
    // entry of each code and show its name.
    EXPECT_EQ(w->CbTipo->currentText(), QStringLiteral("CAMION"));
    EXPECT_EQ(w->CbMarca->currentText(), QStringLiteral("CHEVROLET"));
    EXPECT_EQ(w->CbConductor->currentText(), QStringLiteral("BEDOYA RUIZ LUIS FERNANDO"));
    EXPECT_EQ(w->CbAseguradora->currentText(), QStringLiteral("SEGUROS DEL ESTADO S.A."));
    EXPECT_EQ(w->EdFecSoat->date(), QDate(2026, 3, 1));
    // Its own plate is no other vehicle's; another's is refused.
    digite(w->EdPlaca, QStringLiteral("TKV123"));
    EXPECT_TRUE(infos().isEmpty());
    digite(w->EdPlaca, QStringLiteral("TKV456"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Ya existe el vehículo con placa TKV456")});
    EXPECT_TRUE(w->EdPlaca->text().isEmpty());
    dialogs.clear();
    // The refusal emptied the plate, so the save stops at the missing plate and the vehicle keeps
    // the one it had.
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Falta ingresar la placa del vehículo.")});
    dialogs.clear();
    digite(w->EdPlaca, QStringLiteral("TKV123"));
    digite(w->EdColor, QStringLiteral("GRIS"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(value(QStringLiteral("select VEHI_COLOR from VEHICULOS where VEHI_COD = 'TKV123'")).toString(), QStringLiteral("GRIS"));
    // Only the colour was changed. The driver is checked as well because a save that did not carry
    // over what the boxes show would lose it.
    EXPECT_EQ(value(QStringLiteral("select VEHI_CONDUCTOR from VEHICULOS where VEHI_COD = 'TKV123'")).toString(),
              QStringLiteral("71789456"));
}

TEST_F(VehiculosTest, TheModifyFormWithoutAVehicleSaysSoAndCloses)
{
    ter.vehiculo_seleccionado = QStringLiteral("NOEXISTE");
    // Created and shown by hand instead of with `abra`, which expects the window to become active;
    // this one closes itself when it finds no vehicle. The QPointer keeps the check valid if the
    // window is deleted on closing.
    auto *w = ui::ScreenBase::create<Tfmodvehiculo>();
    QPointer<QWidget> p = w;
    w->show();
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Error. No se encontró el Vehículo.")});
}

// A third party picked for the owner or the holder, and a driver picked, go where the button said.
TEST_F(VehiculosTest, WhatThePickersChooseGoesToTheOwnerHolderOrDriver)
{
    auto *w = abra<Tfnvovehiculo>();
    // The table holds pointers to members of FichaVehiculo, the base that declares the buttons,
    // and `w->*c.boton` picks the button of this form. Owner and holder get different NITs, so a
    // value sent to the wrong box would show.
    const struct {
        QPushButton *FichaVehiculo::*boton;
        const char *picker, *nit;
    } casos[] = {{&FichaVehiculo::BtPropietario, "Tfterceros", "900456789"},
                 {&FichaVehiculo::BtTenedor, "Tfterceros", "890904567"},
                 {&FichaVehiculo::BtConductor, "Tfbusconductor", "15432123"}};
    for (const auto &c : casos) {
        QTest::mouseClick(w->*c.boton, Qt::LeftButton);
        QPointer<QWidget> picker = abierta(c.picker);
        ASSERT_TRUE(picker) << c.picker;
        // The user picks in the picker: the hand-off filled, the picker closed, the form active again.
        ASSERT_TRUE(activate(picker)) << c.picker;
        // All three pickers answer through this one field, so the form has to remember which
        // button was pressed. It is filled while the picker is in front, because the form takes it
        // when it becomes active again.
        ter.nit_seleccionado = QString::fromLatin1(c.nit);
        picker->close();
        activate(w);
        // The form may take the value a little after its activation. Waiting here keeps the next
        // case from opening its picker or overwriting the field before this value has reached its
        // box.
        EXPECT_TRUE(QTest::qWaitFor([this] { return ter.nit_seleccionado.isEmpty(); }, 2000)) << c.picker;
        espere();
    }
    EXPECT_EQ(w->EdPropietario->text(), QStringLiteral("900456789"));
    EXPECT_EQ(w->EdNomPropietario->text(), QStringLiteral("SERVICIOS LOGISTICOS DEL CARIBE S.A.S."));
    EXPECT_EQ(w->EdTenedor->text(), QStringLiteral("890904567"));
    EXPECT_EQ(w->EdNomTenedor->text(), QStringLiteral("TRANSPORTES RAPIDO ANTIOQUIA S.A."));
    EXPECT_EQ(w->CbConductor->currentData().toString(), QStringLiteral("15432123"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    // The remembered destination is cleared too, so a third party picked later cannot land in the
    // box of an earlier button.
    EXPECT_TRUE(w->destino_tercero.isEmpty());
}

// --- the catalogues -------------------------------------------------------------------------------

TEST_F(VehiculosTest, TheFiveCataloguesOpenFromTheFormWithTheirCaptionsAndColumns)
{
    auto *w = abra<Tfnvovehiculo>();
    // The titles are compared exactly, including the space at the end of "Aseguradoras ".
    const struct {
        QPushButton *FichaVehiculo::*boton;
        const char *clase, *titulo;
        QStringList columnas;
        int filas;
    } casos[] = {{&FichaVehiculo::BtTipo, "Tftipovehi", "Tipos vehículo", {"Tipo", "Nombre"}, 3},
                 {&FichaVehiculo::BtMarca, "Tfvehimarca", "Vehículo marcas", {"Código", "Nombre"}, 3},
                 {&FichaVehiculo::BtLinea, "Tfvehilinea", "Linea vehículos", {"Código", "Nombre"}, 3},
                 {&FichaVehiculo::BtCarroceria, "Tfvehicarroc", "Carrocería vehículos", {"Código", "Nombre"}, 3},
                 {&FichaVehiculo::BtAseguradora, "Tfasegura", "Aseguradoras ", {"NIT", "Nombre"}, 2}};
    for (const auto &c : casos) {
        QTest::mouseClick(w->*c.boton, Qt::LeftButton);
        // The five screens share one base, which provides the grid, the data set and the buttons,
        // so a single loop can check them all.
        auto *cat = qobject_cast<flota::CatalogoFlota *>(abierta(c.clase));
        ASSERT_NE(cat, nullptr) << c.clase;
        EXPECT_EQ(cat->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(cat->size(), QSize(655, 206)) << c.clase;
        EXPECT_EQ(titulos(cat->DgCatalogo), c.columnas) << c.clase;
        EXPECT_EQ(cat->CCatalogo->recordCount(), c.filas) << c.clase;
        EXPECT_EQ(cat->BtGrabar->text(), QStringLiteral("F2: Grabar"));
        EXPECT_EQ(cat->BtCancelar->text(), QStringLiteral("ESC:Cancelar"));
        cat->close();
    }
}

// F2 writes every change and closes; a refused save stays open with its rows (the error said); a new
// row without code is dropped; Esc forgets what was typed.
TEST_F(VehiculosTest, ACatalogueSavesAllOrNothingAndStaysOpenWhenRefused)
{
    auto *w = abra<Tftipovehi>();
    QPointer<QWidget> p = w;
    db::ClientDataSet *c = w->CCatalogo;
    // A new row with only a name is dropped when the user moves off it.
    escriba(w->DgCatalogo, fila_nueva(w->DgCatalogo), QStringLiteral("TICH_NOM"), QStringLiteral("SIN CODIGO"));
    // The Tab that ends `escriba` moves on to another cell and may leave an editor open there. The
    // focus goes back to the grid so that Up changes the row, which is what drops the row without
    // code.
    w->DgCatalogo->setFocus();
    tecla(Qt::Key_Up);
    espere();
    EXPECT_EQ(c->recordCount(), 3);
    // A new type and a duplicate code: nothing is written, the screen stays with its rows.
    int f = fila_nueva(w->DgCatalogo);
    escriba(w->DgCatalogo, f, QStringLiteral("TIVH_COD"), QStringLiteral("4"));
    escriba(w->DgCatalogo, f, QStringLiteral("TICH_NOM"), QStringLiteral("TRACTOMULA"));
    // New rows go to the end, so with three types stored the first is row 3 and this one row 4,
    // and the index of the first stays valid while the second is added.
    f = fila_nueva(w->DgCatalogo);
    escriba(w->DgCatalogo, f, QStringLiteral("TIVH_COD"), QStringLiteral("1"));
    escriba(w->DgCatalogo, f, QStringLiteral("TICH_NOM"), QStringLiteral("REPETIDO"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty() && warnings().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(c->recordCount(), 5);
    // Type 4 is valid by itself but is not written either, because the catalogue is saved as a
    // whole. The routes screen differs: there the good row is stored and only the refused one
    // stays pending.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TIPO_VEHICULO")), 3);
    // The duplicate mended, F2 writes both and closes.
    dialogs.clear();
    // Found by name, because two rows hold the code 1 at this point and a search by code would
    // stop at the original.
    ASSERT_TRUE(ubique(w->DgCatalogo, "TICH_NOM", QStringLiteral("REPETIDO")));
    escriba(w->DgCatalogo, c->currentRow(), QStringLiteral("TIVH_COD"), QStringLiteral("5"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(value(QStringLiteral("select TICH_NOM from TIPO_VEHICULO where TIVH_COD = 5")).toString(), QStringLiteral("REPETIDO"));
    EXPECT_EQ(value(QStringLiteral("select TICH_NOM from TIPO_VEHICULO where TIVH_COD = 4")).toString(), QStringLiteral("TRACTOMULA"));

    // Esc forgets.
    auto *m = abra<Tfvehimarca>();
    p = m;
    escriba(m->DgCatalogo, fila_nueva(m->DgCatalogo), QStringLiteral("VHMA_COD"), QStringLiteral("KIA"));
    // The first Esc closes the name's cell editor that Tab opened, the second the screen.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(m->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada(p));
    // The code had already been committed to the grid's row by Tab, so this shows that cancelling
    // discards rows that were entered and not only the text of an open editor.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VEHICULO_MARCA where VHMA_COD = 'KIA'")), 0);
}

TEST_F(VehiculosTest, ACatalogueIsSavedOnlyWithTheFleetsRights)
{
    usuario_con({{QStringLiteral("FACTURACION"), 10}});
    auto *w = abra<Tfvehicarroc>();
    escriba(w->DgCatalogo, fila_nueva(w->DgCatalogo), QStringLiteral("VHCA_ID"), QStringLiteral("9"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VEHICULO_CARROCERIA where VHCA_ID = 9")), 0);
    // The rights change while the screen is open, and the same F2 now goes through: they are
    // checked at the save and not when the screen opens. The row typed before the refusal is still
    // there, so it is stored without being typed again.
    usuario_con({{QStringLiteral("TRANSPORTE"), 0}});
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VEHICULO_CARROCERIA where VHCA_ID = 9")), 1);
}

TEST_F(VehiculosTest, TheFleetScreensAreRegistered)
{
    // The screens are opened by name alone, as the menus and other forms can do without including
    // their headers.
    for (const char *clase : {"Tfvehiculos", "Tfnvovehiculo", "Tftipovehi", "Tfvehimarca", "Tfvehilinea", "Tfvehicarroc",
                              "Tfasegura", "Tfbusconductor", "Tfnvoconductor", "Tfrutas"}) {
        QPointer<QWidget> w = abra_pantalla(QString::fromLatin1(clase));
        ASSERT_TRUE(w) << clase;
        // The object name must equal the class name, since `abierta` finds an open screen by it.
        EXPECT_EQ(w->objectName(), QString::fromLatin1(clase));
        w->close();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace flota_vehiculos
