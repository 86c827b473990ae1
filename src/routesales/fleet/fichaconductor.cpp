/*
 * Edits one driver's row of TERCEROS in a form that the new and the modify screens derive from.
 * The constructor prepares the data set and the boxes, and a list of links ties the boxes to their
 * columns. muestre carries the row to the boxes through those links, and grabe carries it back,
 * applies it to the database and then calls the derived form's grabado. The kind of identity
 * document decides which name boxes are open, so loading the lists, showing the row and changing
 * the kind all take care over when its change signal may run.
 */
#include "routesales/fleet/fichaconductor.h"

#include "parties/fichatercero.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "routesales/fleet/flota_comun.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using namespace terceros_comun;

}  // namespace

FichaConductor::FichaConductor(const QString &nombre, const QString &titulo, bool modificar, QWidget *parent)
    : ui::ScreenBase(parent), modificar_(modificar)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Both this flag and TTercero must be ready before cree_controles: the NIT boxes are built
    // according to the flag, and the links copy the data set pointer as it stands at that moment.
    letras_ = letras_en_nit();
    TTercero = conjunto_tercero(this);
    cree_controles(modificar ? QStringLiteral("F2:Guardar") : QStringLiteral("F2: Grabar"),
                   modificar ? QStringLiteral("Esc:Cancelar") : QStringLiteral("ESC:Cancelar"));
}

FichaConductor::~FichaConductor() = default;

// Works in three passes: create the boxes, place them in the grid, then link them to columns and
// connect the signals. The links take the box pointers, so a box has to exist before its link is
// added.
void FichaConductor::cree_controles(const QString &textoGrabar, const QString &textoCancelar)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 4, 6, 4);
    capa->setSpacing(2);
    auto *rejilla = new QGridLayout;
    rejilla->setVerticalSpacing(2);
    capa->addLayout(rejilla);

    // cajas_nit creates both boxes and hands them back through EdNit and EdDv, which is why the
    // next line can already use EdNit.
    cajas_nit(this, letras_, EdNit, EdDv);
    EdNit->setMinimumWidth(120);
    CbTipoId = lista(this, "CbTipoId");
    EdNombre = caja(this, "EdNombre", 60);
    cajas_partes(this, EdApellido1, EdApellido2, EdNombre1, EdNombre2);
    EdLicencia = flota::caja_fecha(this, "EdLicencia");
    EdCategoria = caja(this, "EdCategoria", 20);
    EdDireccion = caja(this, "EdDireccion", 60);
    CbCiudad = lista(this, "CbCiudad");
    BtCiudades = new QPushButton(QStringLiteral("..."), this);
    BtCiudades->setObjectName(QStringLiteral("BtCiudades"));
    BtCiudades->setFixedWidth(24);
    // Without a focus policy the button is skipped by Tab, which goes from the city list to the
    // telephones.
    BtCiudades->setFocusPolicy(Qt::NoFocus);
    BtCiudades->setAutoDefault(false);
    EdTelefonos = caja(this, "EdTelefonos", 40);
    EdFax = caja(this, "EdFax", 25);
    EdCelular = caja(this, "EdCelular", 25);
    EdEmail = caja(this, "EdEmail", 100);
    EdContacto = caja(this, "EdContacto", 60);
    EdAfiliacion = flota::caja_fecha(this, "EdAfiliacion");

    int f = 0;
    fila_nit(rejilla, f++, this, QStringLiteral("N.I.T.:"), EdNit, EdDv, CbTipoId);
    caja_ancha(rejilla, f++, QStringLiteral("Razon social:"), EdNombre);
    dos_cajas(rejilla, f++, QStringLiteral("1er. apellido:"), EdApellido1, QStringLiteral("2do. apellido:"), EdApellido2);
    dos_cajas(rejilla, f++, QStringLiteral("1er. nombre:"), EdNombre1, QStringLiteral("2do. nombre:"), EdNombre2);
    dos_cajas(rejilla, f++, QStringLiteral("Vencimiento licencia"), EdLicencia, QStringLiteral("Categoría Lic."), EdCategoria);
    caja_ancha(rejilla, f++, QStringLiteral("Dirección:"), EdDireccion);
    auto *ciudad = new QHBoxLayout;
    ciudad->setSpacing(2);
    ciudad->addWidget(CbCiudad, 1);
    ciudad->addWidget(BtCiudades);
    // f moves on only in the call that fills the last cells of a row. Here label and list share
    // row 6, and the f++ of the second call leaves row 7 for the telephones.
    rejilla->addWidget(etiqueta(QStringLiteral("Ciudad:"), this, CbCiudad), f, 0);
    rejilla->addLayout(ciudad, f++, 1, 1, 3);
    dos_cajas(rejilla, f++, QStringLiteral("Teléfonos:"), EdTelefonos, QStringLiteral("Fax:"), EdFax);
    dos_cajas(rejilla, f++, QStringLiteral("Celular:"), EdCelular, QStringLiteral("e-mail:"), EdEmail);
    caja_ancha(rejilla, f++, QStringLiteral("Contacto:"), EdContacto);
    rejilla->addWidget(etiqueta(QStringLiteral("Fecha afiliación:"), this, EdAfiliacion), f, 0);
    rejilla->addWidget(EdAfiliacion, f++, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    // grupo_texto also creates EdObservaciones and sets the pointer, still null until here, so the
    // link to TERC_OBS has to be added after this call.
    capa->addWidget(grupo_texto(this, QStringLiteral("Observaciones "), "EdObservaciones", EdObservaciones), 1);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    BtGrabar = boton(textoGrabar, this, "BtGrabar");
    BtCancelar = boton(textoCancelar, this, "BtCancelar");
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    enlaces_ << enlace_texto(TTercero, EdNit, QStringLiteral("TERC_NIT"));
    enlaces_ << enlace_texto(TTercero, EdDv, QStringLiteral("TERC_DV"));
    // The link carries the code kept as the item's data (TIID_COD), not the name shown in the
    // list.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_TIPOID"), [this] { return texto_o_nulo(CbTipoId->currentData().toString()); },
                       [this](const QVariant &v) { elija_codigo(CbTipoId, v.toString()); }, {}};
    enlaces_ << enlace_texto(TTercero, EdNombre, QStringLiteral("TERC_NOM"));
    enlaces_ << enlace_texto(TTercero, EdApellido1, QStringLiteral("TERC_APELLIDO1"));
    enlaces_ << enlace_texto(TTercero, EdApellido2, QStringLiteral("TERC_APELLIDO2"));
    enlaces_ << enlace_texto(TTercero, EdNombre1, QStringLiteral("TERC_NOMBRE1"));
    enlaces_ << enlace_texto(TTercero, EdNombre2, QStringLiteral("TERC_NOMBRE2"));
    enlaces_ << flota::enlace_fecha(TTercero, EdLicencia, QStringLiteral("TERC_LICVEN"));
    enlaces_ << enlace_texto(TTercero, EdCategoria, QStringLiteral("TERC_CATEGORIA"));
    enlaces_ << enlace_texto(TTercero, EdDireccion, QStringLiteral("TERC_DIR"));
    // The city's code and its name travel together.
    enlaces_ << Enlace{TTercero, QStringLiteral("CIUD_COD"), [this] { return texto_o_nulo(CbCiudad->currentData().toString()); },
                       [this](const QVariant &v) {
                           // The city name stored in the row goes along with the code. It is read
                           // from the data set itself, hence the check that there is an open row
                           // to read from.
                           elija_codigo(CbCiudad, v.toString(),
                                        TTercero->isActive() && !TTercero->isEmpty() ? TTercero->text(QStringLiteral("TERC_CIU")) : QString());
                       },
                       {}};
    // Runs one way. On saving it gives the name shown in the list, cut to 40 characters, or null
    // when no city code is chosen; on showing it does nothing, because the CIUD_COD link has
    // already set the list.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_CIU"),
                       [this] { return CbCiudad->currentData().toString().isEmpty() ? QVariant() : QVariant(CbCiudad->currentText().left(40)); },
                       [](const QVariant &) {}, {}};
    enlaces_ << enlace_texto(TTercero, EdTelefonos, QStringLiteral("TERC_TEL"));
    enlaces_ << enlace_texto(TTercero, EdFax, QStringLiteral("TERC_FAX"));
    enlaces_ << enlace_texto(TTercero, EdCelular, QStringLiteral("TERC_CEL"));
    enlaces_ << enlace_texto(TTercero, EdEmail, QStringLiteral("TERC_EMAIL"));
    enlaces_ << enlace_texto(TTercero, EdContacto, QStringLiteral("TERC_CONTACTO"));
    enlaces_ << flota::enlace_fecha(TTercero, EdAfiliacion, QStringLiteral("TERC_ANIV"));
    enlaces_ << enlace_notas(TTercero, EdObservaciones, QStringLiteral("TERC_OBS"));

    // muestre sets tipo_inicial_ and tipo_cambiado clears it, so the first change of kind after a
    // row is shown leaves the focus where it is and the following ones move it to the name boxes.
    connect(CbTipoId, &QComboBox::currentIndexChanged, this, [this] {
        tipo_cambiado(!tipo_inicial_);
    });
    connect(BtCiudades, &QPushButton::clicked, this, [] { abra_pantalla(QStringLiteral("Tfciudades")); });
    RegistroPantallas::instancia().enlace(BtCiudades, QStringLiteral("Tfciudades"));
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
}

void FichaConductor::cargue_listas()
{
    // The chosen code is noted before the list is refilled and looked up again afterwards. Signals
    // are blocked meanwhile, since the index changes of a refill would otherwise run tipo_cambiado
    // and could open or close name boxes although the user changed nothing.
    const QString tipo = CbTipoId->currentData().toString();
    {
        QSignalBlocker bloqueo(CbTipoId);
        flota::cargue_lista(CbTipoId, QStringLiteral("select TIID_COD, TIID_NOM from TIPO_ID order by TIID_NOM"));
        // A kind is always chosen: the list has no empty entry.
        if (CbTipoId->count() > 0 && CbTipoId->itemData(0).toString().isEmpty())
            CbTipoId->removeItem(0);
        elija_codigo(CbTipoId, tipo);
    }
    flota::cargue_lista(CbCiudad, QStringLiteral("select CIUD_COD, CIUD_NOM from CIUDADES order by CIUD_NOM"));
}

void FichaConductor::muestre()
{
    {
        // The kind is written before the name boxes, so its signal would run tipo_cambiado halfway
        // through showing the row. It is blocked, and the lines after this block open and close
        // the boxes once all of them are filled.
        QSignalBlocker bloqueo(CbTipoId);
        muestre_enlaces(enlaces_, TTercero);
    }
    const bool persona = es_persona(CbTipoId->currentData().toString());
    habilite_partes({EdApellido1, EdApellido2, EdNombre1, EdNombre2}, persona);
    EdNombre->setEnabled(!persona);
    // Arms the first-change rule again for the row just shown.
    tipo_inicial_ = true;
}

bool FichaConductor::tome()
{
    // Without an open row there is nothing to write to. grabe does not pass through here: it
    // gathers the boxes with tome_tercero.
    if (!TTercero->isActive() || TTercero->isEmpty())
        return false;
    return tome_enlaces(enlaces_, TTercero);
}

void FichaConductor::tipo_cambiado(bool moverFoco)
{
    // A company is named whole; a person by surnames and names.
    const bool persona = es_persona(CbTipoId->currentData().toString());
    // The boxes are opened and closed before the focus moves, because a disabled box cannot take
    // the focus.
    habilite_partes({EdApellido1, EdApellido2, EdNombre1, EdNombre2}, persona);
    EdNombre->setEnabled(!persona);
    if (moverFoco)
        (persona ? EdApellido1 : EdNombre)->setFocus();
    tipo_inicial_ = false;
}

bool FichaConductor::grabe()
{
    // F2 arrives here without going through the button, so a disabled BtGrabar has to be checked
    // to stop the key as well.
    if (!BtGrabar->isEnabled() || !revise_antes_de_grabar())
        return false;
    // For a person the name is put together before the validation and the gathering, as both work
    // on EdNombre, a box the user cannot type in for that kind.
    const QString tipo = CbTipoId->currentData().toString();
    if (es_persona(tipo))
        EdNombre->setText(FichaTercero::nombre_compuesto(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(),
                                                         EdNombre2->text()));
    // The first argument is true on the new form, where the NIT is asked for too.
    if (!valide_identidad(!modificar_, EdNit->text(), tipo, EdNombre->text()))
        return false;
    if (!tome_tercero(enlaces_, TTercero))
        return false;
    // A refused row stays as the user typed it; the error handler said why.
    if (TTercero->applyUpdates(0) != 0) {
        // Puts the row back in edit state, so the user can correct the boxes and press F2 again.
        TTercero->edit();
        return false;
    }
    // Reached only when the database took the row; any earlier return leaves the derived form
    // uninformed.
    grabado();
    return true;
}

void FichaConductor::leave()
{
    // Closing may lead back into leave, so the flag makes a second call return without touching
    // the data set again.
    if (cerrando_)
        return;
    cerrando_ = true;
    descarte(TTercero);
    TTercero->close();
    ui::ScreenBase::leave();
}

bool FichaConductor::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        // The key counts as handled even when the save is stopped, so the base screen does not act
        // on F2 too.
        grabe();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}
