/*
 * Builds the third-party form, with opciones_.modificar choosing between registering a new row and
 * changing an existing one. Each control is tied to a TTercero column by an entry in enlaces_:
 * muestre() carries the row into the boxes and tome() carries the boxes back. The NIT and the name
 * are looked at when their boxes are left, and nit_revisado_ and nombre_revisado_ remember what
 * was already checked so the same text raises no second message. grabe() is the single way to
 * save: it repeats the NIT check if needed, validates, fills and posts the row, applies it,
 * creates the roles and ends in grabado(). The accounts panel is a child laid over the same form,
 * and its boxes use the same links, so they are saved with the rest.
 */
#include "parties/fichatercero.h"

#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallamaestra.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "parties/comunes.h"

namespace {

using namespace terceros_comun;
// Doubles as the box's minimum date, which is what lets the box draw it as blank. Because of that,
// 1900/01/01 can't be stored as a real anniversary: it is read back as null.
const QDate kSinFecha(1900, 1, 1);   // what the date box shows as "no date"

}  // namespace

// The order matters: cree_controles() needs letras_en_nit_ to build the NIT boxes and captures
// TTercero in the links, so both must be set before it runs.
FichaTercero::FichaTercero(const QString &nombre, const QString &titulo, const Opciones &opciones, QWidget *parent)
    : ui::ScreenBase(parent), opciones_(opciones)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    letras_en_nit_ = letras_en_nit();
    TTercero = conjunto_tercero(this);
    // A row that reaches its post without a name takes the parts present.
    TTercero->beforePost = [](db::ClientDataSet &ds) {
        // A name already present is never replaced, and without a first surname nothing is filled
        // in, even if the first names are there.
        if (ds.text(QStringLiteral("TERC_NOM")).isEmpty() && !ds.text(QStringLiteral("TERC_APELLIDO1")).isEmpty())
            ds.setValue(QStringLiteral("TERC_NOM"),
                        nombre_de_partes(ds.text(QStringLiteral("TERC_APELLIDO1")), ds.text(QStringLiteral("TERC_APELLIDO2")),
                                         ds.text(QStringLiteral("TERC_NOMBRE1")), ds.text(QStringLiteral("TERC_NOMBRE2"))));
    };
    cree_controles();
}

FichaTercero::~FichaTercero() = default;

// --- controls ------------------------------------------------------------------------------------

void FichaTercero::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(4);
    rejilla_ = new QGridLayout;
    rejilla_->setHorizontalSpacing(4);
    rejilla_->setVerticalSpacing(3);
    capa->addLayout(rejilla_);
    // The running grid row. Only the last widget of a line uses fila++, so the ones before it
    // share the row: the NIT label, its box and the DV label go in row 0, the DV layout also goes
    // in row 0 and moves the count to 1, where "Tipo ID" starts. A new line must advance it
    // exactly once or later lines overlap.
    int fila = 0;

    // Identification.
    cajas_nit(this, letras_en_nit_, EdNit, EdDv);
    // In the modify screen the NIT identifies the row being changed, so it can be read and copied
    // but not typed over; nit_digitado() returns at once there for the same reason.
    EdNit->setReadOnly(opciones_.modificar);
    CbTipoId = lista(this, "CbTipoId");
    auto *dv = new QHBoxLayout;
    dv->addWidget(EdDv);
    dv->addStretch();
    rejilla_->addWidget(etiqueta(QStringLiteral("N.I.T.:"), this, EdNit), fila, 0);
    rejilla_->addWidget(EdNit, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("DV:"), this, EdDv), fila, 2);
    rejilla_->addLayout(dv, fila++, 3);
    rejilla_->addWidget(etiqueta(QStringLiteral("Tipo ID:"), this, CbTipoId), fila, 0);
    rejilla_->addWidget(CbTipoId, fila++, 1, 1, 3);

    EdApellido1 = caja(this, "EdApellido1", 60);
    EdApellido2 = caja(this, "EdApellido2", 60);
    EdNombre1 = caja(this, "EdNombre1", 60);
    EdNombre2 = caja(this, "EdNombre2", 60);
    dos_cajas(rejilla_, fila++, QStringLiteral("1er apellido:"), EdApellido1,
              QStringLiteral("2do apellido:"), EdApellido2);
    dos_cajas(rejilla_, fila++, QStringLiteral("1er nombre:"), EdNombre1, QStringLiteral("2do nombre:"), EdNombre2);

    EdNombre = caja(this, "EdNombre", 60);
    caja_ancha(rejilla_, fila++, QStringLiteral("Razón social:"), EdNombre);

    // Roles.
    auto *roles = new QHBoxLayout;
    ChCliente = new QCheckBox(QStringLiteral("&Cliente"), this);
    ChCliente->setObjectName(QStringLiteral("ChCliente"));
    ChProveedor = new QCheckBox(QStringLiteral("&Acreedor"), this);
    ChProveedor->setObjectName(QStringLiteral("ChProveedor"));
    ChEmpleado = new QCheckBox(QStringLiteral("&Empleado"), this);
    ChEmpleado->setObjectName(QStringLiteral("ChEmpleado"));
    // Alt+C is "&Cliente"'s (and Alt+A "&Acreedor"'s, so the state "Ac&tivo" takes the T).
    ChConductor = new QCheckBox(QStringLiteral("C&onductor"), this);
    ChConductor->setObjectName(QStringLiteral("ChConductor"));
    for (QCheckBox *c : {ChCliente, ChProveedor, ChEmpleado, ChConductor})
        roles->addWidget(c);
    roles->addStretch();
    rejilla_->addLayout(roles, fila++, 0, 1, 4);

    // Tax authority.
    EdNitDian = caja(this, "EdNitDian", 20);
    EdDvDian = caja(this, "EdDvDian", 1);
    // This digit is not for typing and Tab skips it; the TERC_DVDIAN link fills it from the row.
    EdDvDian->setReadOnly(true);
    EdDvDian->setFocusPolicy(Qt::NoFocus);
    EdDvDian->setFixedWidth(22);
    EdActividad = caja(this, "EdActividad", 4);
    EdActividad->setFixedWidth(48);
    auto *dian = new QHBoxLayout;
    dian->addWidget(EdNitDian, 1);
    dian->addWidget(EdDvDian);
    auto *actividad = new QHBoxLayout;
    actividad->addWidget(etiqueta(QStringLiteral("Código Act. Económica:"), this, EdActividad));
    actividad->addWidget(EdActividad);
    actividad->addStretch();
    rejilla_->addWidget(etiqueta(QStringLiteral("Ident. DIAN:"), this, EdNitDian), fila, 0);
    rejilla_->addLayout(dian, fila, 1);
    rejilla_->addLayout(actividad, fila++, 2, 1, 2);

    // Location.
    EdDireccion = caja(this, "EdDireccion", 60);
    caja_ancha(rejilla_, fila++, QStringLiteral("Dirección:"), EdDireccion);
    fila_lugares(rejilla_, fila++, this, CbCiudad, BtCiudades, "BtCiudades", CbPais, BtPaises, "BtPaises");
    // A picker button works only if its screen class is registered. The test is made once, while
    // the controls are built, and the names must match those the click handlers pass to
    // abra_lugar().
    BtCiudades->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfciudades")));
    BtPaises->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfpaises")));

    // Contact.
    EdTelefonos = caja(this, "EdTelefonos", 40);
    EdFax = caja(this, "EdFax", 25);
    EdCelular = caja(this, "EdCelular", 25);
    EdEmail = caja(this, "EdEmail", 100);
    EdContacto = caja(this, "EdContacto", 60);
    dos_cajas(rejilla_, fila++, QStringLiteral("Teléfonos:"), EdTelefonos, QStringLiteral("Fax:"), EdFax);
    dos_cajas(rejilla_, fila++, QStringLiteral("Celular:"), EdCelular, QStringLiteral("e-mail:"), EdEmail);
    caja_ancha(rejilla_, fila++, QStringLiteral("Contacto:"), EdContacto);

    EdAniversario = new ui::DateBox(this);
    EdAniversario->setObjectName(QStringLiteral("EdAniversario"));
    EdAniversario->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdAniversario->setMinimumDate(kSinFecha);
    // Qt shows the special text in place of the minimum date. It has to be a space, because an
    // empty string switches the feature off and the box would show 1900/01/01.
    EdAniversario->setSpecialValueText(QStringLiteral(" "));
    EdAniversario->setCalendarPopup(true);
    CbConcepto = lista(this, "CbConcepto");
    // Entry 0 is the blank one and carries a null value, so a row without a concept has something
    // to select.
    CbConcepto->addItem(QString(), QVariant());
    const char *const conceptos[] = {"Venta/Compra de servicios", "Venta/Compra de Bienes",
                                     "Venta/Compra Bienes y servicios", "Venta/Compra para terceros",
                                     "Venta Activos fijos"};
    // The stored code is the position plus one: "Venta/Compra de servicios" is saved as 1 and
    // "Venta Activos fijos", at i = 4, as 5. Reordering the texts would change the meaning of
    // codes already saved.
    for (int i = 0; i < 5; ++i)
        CbConcepto->addItem(QString::fromUtf8(conceptos[i]), i + 1);
    dos_cajas(rejilla_, fila++, QStringLiteral("Aniversario:"), EdAniversario,
              QStringLiteral("Concepto SDH:"), CbConcepto);
    rejilla_->setColumnStretch(1, 1);
    rejilla_->setColumnStretch(3, 1);

    auto *abajo = new QHBoxLayout;
    // The state buttons are made only in the modify screen, so the link that uses them further
    // down is added under the same condition.
    if (opciones_.modificar)
        abajo->addWidget(grupo_estado(this, QStringLiteral("Ac&tivo"), RbActivo, RbInactivo));
    auto *observaciones = grupo_texto(this, QStringLiteral("Observaciones"), "EdObservaciones", EdObservaciones);
    observaciones->setObjectName(QStringLiteral("GbObservaciones"));
    abajo->addWidget(observaciones, 1);
    capa->addLayout(abajo, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = boton(opciones_.textoGrabar, this, "BtGrabar");
    BtContabilidad = boton(QStringLiteral("F11:Contabilidad"), this, "BtContabilidad");
    BtCancelar = boton(opciones_.textoCancelar, this, "BtCancelar");
    botones->addWidget(BtGrabar);
    botones->addWidget(BtContabilidad);
    botones->addWidget(BtCancelar);
    botones->addStretch();
    capa->addLayout(botones);

    // The accounts panel, shown over the boxes by "F11:Contabilidad".
    PnCuentas = new QFrame(this);
    PnCuentas->setObjectName(QStringLiteral("PnCuentas"));
    PnCuentas->setFrameShape(QFrame::Panel);
    PnCuentas->setFrameShadow(QFrame::Raised);
    // The panel belongs to no layout and lies on top of the other boxes; without its own
    // background they would show through it.
    PnCuentas->setAutoFillBackground(true);
    auto *capaCuentas = new QVBoxLayout(PnCuentas);
    auto *formulario = new QFormLayout;
    EdCtaTercero = caja(PnCuentas, "EdCtaTercero", 20);
    EdCtaRtefte = caja(PnCuentas, "EdCtaRtefte", 20);
    EdCtaVenta = caja(PnCuentas, "EdCtaVenta", 20);
    EdCtaRteiva = caja(PnCuentas, "EdCtaRteiva", 20);
    EdCtaRteica = caja(PnCuentas, "EdCtaRteica", 20);
    formulario->addRow(QStringLiteral("Tercero:"), EdCtaTercero);
    formulario->addRow(QStringLiteral("Retencion fuente:"), EdCtaRtefte);
    formulario->addRow(opciones_.textoCuentaVenta, EdCtaVenta);
    formulario->addRow(QStringLiteral("Retención I.V.A.:"), EdCtaRteiva);
    formulario->addRow(QStringLiteral("Retención ICA:"), EdCtaRteica);
    // EdCtaRtcree exists only in the modify screen. The link for its column is added only if the
    // pointer is set, so the two places must stay in step.
    if (opciones_.modificar) {
        EdCtaRtcree = caja(PnCuentas, "EdCtaRtcree", 20);
        formulario->addRow(QStringLiteral("Retención CREE:"), EdCtaRtcree);
    }
    capaCuentas->addLayout(formulario);
    ChExento = new QCheckBox(QStringLiteral("Exento de IVA"), PnCuentas);
    ChExento->setObjectName(QStringLiteral("ChExento"));
    ChSimplificado = new QCheckBox(QStringLiteral("Régimen Simplificado"), PnCuentas);
    ChSimplificado->setObjectName(QStringLiteral("ChSimplificado"));
    auto *banderas = new QHBoxLayout;
    banderas->addWidget(ChExento);
    banderas->addWidget(ChSimplificado);
    capaCuentas->addLayout(banderas);
    BtContinuar = boton(QStringLiteral("F2: Continuar"), PnCuentas, "BtContinuar");
    capaCuentas->addWidget(BtContinuar, 0, Qt::AlignRight);
    // Hidden explicitly, since a child created before its parent is shown would otherwise appear
    // together with it.
    PnCuentas->setVisible(false);

    // What each box shows and takes.
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdNit, QStringLiteral("TERC_NIT"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdDv, QStringLiteral("TERC_DV"));
    // A link written out by hand names the data set and column, then how to read the control and
    // how to show a value in it. The type is stored as the code held in the item's data, not as
    // the visible text.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_TIPOID"), [this] { return CbTipoId->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbTipoId, v.toString()); }, {}};
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdApellido1, QStringLiteral("TERC_APELLIDO1"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdApellido2, QStringLiteral("TERC_APELLIDO2"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdNombre1, QStringLiteral("TERC_NOMBRE1"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdNombre2, QStringLiteral("TERC_NOMBRE2"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdNombre, QStringLiteral("TERC_NOM"));
    enlaces_ << terceros_comun::enlace_bandera(TTercero, ChCliente, QStringLiteral("TERC_CLIE"));
    enlaces_ << terceros_comun::enlace_bandera(TTercero, ChProveedor, QStringLiteral("TERC_PROV"));
    enlaces_ << terceros_comun::enlace_bandera(TTercero, ChEmpleado, QStringLiteral("TERC_EMPL"));
    enlaces_ << terceros_comun::enlace_bandera(TTercero, ChConductor, QStringLiteral("TERC_CONDUCTOR"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdNitDian, QStringLiteral("TERC_NITCONTA"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdDvDian, QStringLiteral("TERC_DVDIAN"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdActividad, QStringLiteral("TERC_ACTIVIDAD"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdDireccion, QStringLiteral("TERC_DIR"));
    // The city's code and its name travel together.
    enlaces_ << Enlace{TTercero, QStringLiteral("CIUD_COD"), [this] { return CbCiudad->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbCiudad, v.toString(),
                                                 TTercero->isActive() && !TTercero->isEmpty() ? TTercero->text(QStringLiteral("TERC_CIU")) : QString()); }, {}};
    // Only the reading half does work here. The CIUD_COD link already shows the city using both
    // columns, so showing the name again is left empty. When no code is chosen the name is saved
    // as null, so that a name is not left behind without its code.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_CIU"),
                       [this] { return CbCiudad->currentData().toString().isEmpty() ? QVariant() : QVariant(CbCiudad->currentText()); },
                       [](const QVariant &) {}, {}};
    enlaces_ << Enlace{TTercero, QStringLiteral("PAIS_ID"), [this] { return CbPais->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbPais, v.toString()); }, {}};
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdTelefonos, QStringLiteral("TERC_TEL"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdFax, QStringLiteral("TERC_FAX"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdCelular, QStringLiteral("TERC_CEL"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdEmail, QStringLiteral("TERC_EMAIL"));
    enlaces_ << terceros_comun::enlace_texto(TTercero, EdContacto, QStringLiteral("TERC_CONTACTO"));
    // A null date is shown as kSinFecha and kSinFecha is read back as null, so opening and saving
    // a row without an anniversary leaves it without one.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_ANIV"),
                       [this] { return EdAniversario->date() == kSinFecha ? QVariant() : QVariant(EdAniversario->date()); },
                       [this](const QVariant &v) {
                           const QDate d = v.toDate();
                           EdAniversario->setDate(d.isValid() ? d : kSinFecha);
                       }, {}};
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_CONCSH"), [this] { return CbConcepto->currentData(); },
                       [this](const QVariant &v) {
                           // Null and codes not in the list both fall on the blank entry: a stored
                           // 3 is found at index 3, while findData() gives -1 for an unknown code
                           // and the selection goes to 0.
                           const int i = v.isNull() ? 0 : CbConcepto->findData(v.toInt());
                           CbConcepto->setCurrentIndex(i < 0 ? 0 : i);
                       }, {}};
    if (opciones_.modificar)
        enlaces_ << enlace_estado(TTercero, RbActivo, RbInactivo);
    enlaces_ << enlace_notas(TTercero, EdObservaciones, QStringLiteral("TERC_OBS"));
    enlace_cuenta(EdCtaTercero, QStringLiteral("TERC_CTACLIENTE"));
    enlace_cuenta(EdCtaRtefte, QStringLiteral("TERC_CTARTFTE"));
    enlace_cuenta(EdCtaVenta, QStringLiteral("TERC_CTAVENTA"));
    enlace_cuenta(EdCtaRteiva, QStringLiteral("TERC_CTARTIVA"));
    enlace_cuenta(EdCtaRteica, QStringLiteral("TERC_CTARTICA"));
    // The CREE account is taken as typed.
    if (EdCtaRtcree)
        enlaces_ << terceros_comun::enlace_texto(TTercero, EdCtaRtcree, QStringLiteral("TERC_CTARCREE"));
    enlaces_ << terceros_comun::enlace_bandera(TTercero, ChExento, QStringLiteral("TERC_EXENTO"));
    enlaces_ << terceros_comun::enlace_bandera(TTercero, ChSimplificado, QStringLiteral("TERC_SIMPLIFICA"));
    // A double click opens the account picker: on every account box of the new screen, on the first
    // one of the modify screen.
    cuentasDobleClic_ << EdCtaTercero;
    if (!opciones_.modificar)
        cuentasDobleClic_ << EdCtaRtefte << EdCtaVenta << EdCtaRteiva << EdCtaRteica;
    // The form itself filters these boxes' events; eventFilter() checks them against this same
    // list.
    for (QLineEdit *e : std::as_const(cuentasDobleClic_))
        e->installEventFilter(this);

    // editingFinished comes on Enter and on losing the focus, even if the text did not change, so
    // the handlers compare with the last text checked before doing anything.
    connect(EdNit, &QLineEdit::editingFinished, this, [this] { nit_digitado(); });
    connect(EdNombre, &QLineEdit::editingFinished, this, [this] { nombre_digitado(); });
    // tipo_inicial_ is read when the signal arrives, not when it is connected: a type set by
    // muestre() leaves the focus alone, while one picked by the user moves it.
    connect(CbTipoId, &QComboBox::currentIndexChanged, this, [this] { tipo_cambiado(!tipo_inicial_); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtContabilidad, &QPushButton::clicked, this, [this] { muestre_cuentas(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { oculte_cuentas(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtCiudades, &QPushButton::clicked, this, [this] { abra_lugar(QStringLiteral("Tfciudades")); });
    connect(BtPaises, &QPushButton::clicked, this, [this] { abra_lugar(QStringLiteral("Tfpaises")); });
}

void FichaTercero::enlace_cuenta(QLineEdit *caja, const QString &campo)
{
    // An account box gets two things: the link that shows and saves it, and a check of the account
    // when the box is left. The CREE box is linked directly and so has only the first.
    enlaces_ << terceros_comun::enlace_texto(TTercero, caja, campo);
    terceros_comun::valide_cuenta_al_salir(this, caja, TTercero, campo);
}

// --- the row and the boxes -----------------------------------------------------------------------

void FichaTercero::cargue_listas() { terceros_comun::cargue_listas(CbTipoId, CbCiudad, CbPais); }

void FichaTercero::muestre()
{
    // Raised while the links fill the boxes, because setting the type combo fires its signal and
    // would move the focus.
    tipo_inicial_ = true;
    muestre_enlaces(enlaces_, TTercero);
    // Called directly because the combo sends no signal when the new row has the same type as the
    // one shown before, and the name boxes must still match it.
    tipo_cambiado(false);
    tipo_inicial_ = false;
    // What came from the row counts as already checked, so walking through the boxes without
    // typing raises no lookup or warning.
    nit_revisado_ = EdNit->text();
    nombre_revisado_ = EdNombre->text();
}

bool FichaTercero::tome()
{
    // With no current row there is nothing to write into, and grabe() stops on this false before
    // posting.
    if (!TTercero->isActive() || TTercero->isEmpty())
        return false;
    return tome_enlaces(enlaces_, TTercero);
}

void FichaTercero::tipo_cambiado(bool moverFoco)
{
    // A company is named whole; a person by surnames and names.
    const bool persona = es_persona(CbTipoId->currentData().toString());
    // The four name parts are open only for a person; the focus then goes to the first surname, or
    // to the business name for a company.
    habilite_partes({EdApellido1, EdApellido2, EdNombre1, EdNombre2}, persona);
    if (moverFoco)
        (persona ? EdApellido1 : EdNombre)->setFocus();
}

void FichaTercero::nit_digitado()
{
    if (opciones_.modificar)
        return;
    if (EdNit->text() == nit_revisado_)
        return;
    // The NIT as people write it ("900.888.777-1") stays as the bare NIT, its check digit checked.
    nit_aceptado_ = tome_nit(EdNit, letras_en_nit_ ? nullptr : EdDv, letras_en_nit_);
    if (!nit_aceptado_) {
        nit_revisado_.clear();   // looked at again, with its message, until it is mended
        EdNit->setFocus();
        EdNit->selectAll();
        return;
    }
    // Read again because tome_nit() may have rewritten the box. With "900.888.777-1" typed, the
    // text remembered must be the bare 900888777; keeping the typed form would make the next exit
    // look like a new NIT.
    const QString nit = EdNit->text();
    nit_revisado_ = nit;
    if (nit.isEmpty())
        return;
    try {
        if (fdmter && fdmter->existe_nit(nit)) {
            ui::dialogs().information(QStringLiteral("El Nit ya está Registrado."));
            EdNit->clear();
            // The box and the remembered text are now both empty, so leaving it blank asks
            // nothing, while typing the same NIT again repeats the check and its message.
            nit_revisado_.clear();
            EdNit->setFocus();
            return;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaTercero::nombre_digitado()
{
    const QString nombre = EdNombre->text();
    if (nombre.isEmpty() || nombre == nombre_revisado_)
        return;
    // Remembered before the lookup, so the warning comes once per name. It is only a warning: a
    // repeated name does not stop the save.
    nombre_revisado_ = nombre;
    try {
        const QString otro = fdmter ? fdmter->nit_con_nombre(nombre, EdNit->text()) : QString();
        if (!otro.isEmpty())
            ui::dialogs().warning(QStringLiteral("Ya existe un tercero con el nombre ") + nombre +
                                  QStringLiteral(" e identificación ") + otro);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaTercero::abra_lugar(const QString &clase)
{
    abra_pantalla_terceros(clase);
}

bool FichaTercero::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click that is handled ends here; returning true keeps the box from also treating it
    // as a text selection.
    if (doble_clic_cuenta(objeto, evento, cuentasDobleClic_))
        return true;
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// --- accounts panel ------------------------------------------------------------------------------

void FichaTercero::muestre_cuentas()
{
    muestre_panel(PnCuentas, this, 40, 50);
    EdCtaTercero->setFocus();
}

void FichaTercero::oculte_cuentas()
{
    PnCuentas->hide();
    // The focus was inside the panel just hidden, so it is put back on a box the user can see.
    EdNombre->setFocus();
}

// isVisible() is also false while the form itself is hidden, even if the panel was left open.
bool FichaTercero::cuentas_visibles() const { return PnCuentas->isVisible(); }

// --- saving --------------------------------------------------------------------------------------

QString FichaTercero::nombre_compuesto(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                       const QString &nombre2)
{
    // The separators stay even around empty parts: "A1", "", "N1", "" gives "A1", two spaces, "N1"
    // and a final space. nombre_de_partes() instead skips the empty parts.
    return apellido1 + u' ' + apellido2 + u' ' + nombre1 + u' ' + nombre2;
}

QString FichaTercero::nombre_de_partes(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                       const QString &nombre2)
{
    // Each part present brings its own space except the last: "A1", "", "N1", "" gives "A1 N1 "
    // with one space between and one at the end.
    QString nombre = apellido1 + u' ';
    if (!apellido2.isEmpty())
        nombre += apellido2 + u' ';
    if (!nombre1.isEmpty())
        nombre += nombre1 + u' ';
    if (!nombre2.isEmpty())
        nombre += nombre2;
    return nombre;
}

void FichaTercero::reactive(QWidget *caja)
{
    cargue_listas();
    if (!cuentas_visibles())
        caja->setFocus();
    // The focus is set a second time once the pending events have run, since they may move it
    // elsewhere. By then the form may be hidden or the panel open, so both are tested again;
    // passing this as context drops the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this, caja] {
        if (isVisible() && !cuentas_visibles())
            caja->setFocus();
    });
}

QString FichaTercero::modulo_acceso() const { return modulo_acceso_terceros(); }

// Without the main data module there is nobody to ask, and saving is allowed.
bool FichaTercero::puede_grabar() const { return !fdm || fdm->valide_acceso(modulo_acceso(), 10); }

bool FichaTercero::grabe()
{
    // F2 reaches this method without going through the button, so a disabled button has to be
    // honoured here as well.
    if (!BtGrabar->isEnabled())
        return false;
    // A NIT typed and saved at once has not been looked at yet.
    if (!opciones_.modificar && EdNit->text() != nit_revisado_)
        nit_digitado();
    // Stops a new row whose NIT was refused, whether just now or when its box was left.
    if (!opciones_.modificar && !nit_aceptado_)
        return false;
    const QString tipo = CbTipoId->currentData().toString();
    // A person's name is always rebuilt from its parts, replacing what the name box held. This
    // must come before the validation and tome(), which both work from that box.
    if (es_persona(tipo))
        EdNombre->setText(nombre_compuesto(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(), EdNombre2->text()));
    if (!valide_identidad(true, EdNit->text(), tipo, EdNombre->text()))
        return false;
    if (!tome())
        return false;
    // Set after tome() and before the post, so the user who saves goes in the same update as the
    // data.
    if (fdm)
        TTercero->setValue(QStringLiteral("TERC_USUARIO"), fdm->usuario_actual);
    // A post needs a row being edited or inserted. The beforePost handler set in the constructor
    // runs here, and a refused post ends the save before anything goes to the database.
    if (TTercero->state() == db::ClientDataSet::Edit || TTercero->state() == db::ClientDataSet::Insert)
        if (!TTercero->post())
            return false;
    // A refused row stays as the user typed it; the error handler said why.
    if (TTercero->applyUpdates(0) != 0)
        return false;
    const QString nit = TTercero->text(QStringLiteral("TERC_NIT"));
    // The roles come after the apply, when the third party's own row is already saved. An error
    // here is reported, but the save still counts as done: grabado() runs and the result is true.
    try {
        if (fdmter)
            fdmter->cree_roles(nit, ChCliente->isChecked(), ChProveedor->isChecked());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    grabado(nit);
    return true;
}

bool FichaTercero::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    // False tells the caller that the key was not used here, so a derived screen can handle its
    // own keys and pass the rest to this one.
    return false;
}

void FichaTercero::leave()
{
    // Pending changes are dropped before the base class leaves the screen, so a half-typed row
    // does not stay in the data set.
    terceros_comun::descarte(TTercero);
    ui::ScreenBase::leave();
}
