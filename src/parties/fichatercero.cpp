#include "parties/fichatercero.h"

#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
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
#include <QVBoxLayout>

#include "parties/comunes.h"

namespace {

using terceros_comun::kContabilidad;
using terceros_comun::kTerceros;
const QDate kSinFecha(1900, 1, 1);   // what the date box shows as "no date"

QLineEdit *caja(QWidget *padre, const char *nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

using terceros_comun::boton;

QLabel *etiqueta(const QString &texto, QWidget *padre, QWidget *companero = nullptr)
{
    auto *l = new QLabel(texto, padre);
    if (companero)
        l->setBuddy(companero);
    return l;
}

// An empty text is an empty column.
QVariant texto_o_nulo(const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

bool iguales(const QVariant &a, const QVariant &b)
{
    const bool vaciaA = !a.isValid() || a.isNull() || a.toString().isEmpty();
    const bool vaciaB = !b.isValid() || b.isNull() || b.toString().isEmpty();
    if (vaciaA || vaciaB)
        return vaciaA == vaciaB;
    if (a.userType() == QMetaType::QDate || b.userType() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a.toString() == b.toString();
}

}  // namespace

FichaTercero::FichaTercero(const QString &nombre, const QString &titulo, const Opciones &opciones, QWidget *parent)
    : ui::ScreenBase(parent), opciones_(opciones)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    if (fdm)
        letras_en_nit_ = fdm->configuracion(kContabilidad, kTerceros,
                                            QStringLiteral("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT")) !=
                         QLatin1String("NO");

    TTercero = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TTercero"), this);
    TTercero->setObjectName(QStringLiteral("TTercero"));
    TTercero->setProviderName(QStringLiteral("TTercero"));
    TTercero->setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_NIT = :NIT"));
    TTercero->setUpdateTable(QStringLiteral("TERCEROS"));
    TTercero->setKeyFields({QStringLiteral("TERC_NIT")});
    // A row that reaches its post without a name takes the parts present.
    TTercero->beforePost = [](db::ClientDataSet &ds) {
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
    int fila = 0;

    // Identification.
    EdNit = caja(this, "EdNit", letras_en_nit_ ? 20 : 15);
    if (!letras_en_nit_)
        EdNit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), EdNit));
    EdNit->setReadOnly(opciones_.modificar);
    EdDv = caja(this, "EdDv", 2);
    EdDv->setFixedWidth(28);
    const bool dvLibre = fdm && fdm->configuracion(kContabilidad, kTerceros,
                                                   QStringLiteral("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT")) !=
                                    QLatin1String("NO");
    EdDv->setReadOnly(!dvLibre);
    if (!dvLibre)
        EdDv->setFocusPolicy(Qt::NoFocus);
    CbTipoId = new QComboBox(this);
    CbTipoId->setObjectName(QStringLiteral("CbTipoId"));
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
    rejilla_->addWidget(etiqueta(QStringLiteral("1er apellido:"), this, EdApellido1), fila, 0);
    rejilla_->addWidget(EdApellido1, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("2do apellido:"), this, EdApellido2), fila, 2);
    rejilla_->addWidget(EdApellido2, fila++, 3);
    rejilla_->addWidget(etiqueta(QStringLiteral("1er nombre:"), this, EdNombre1), fila, 0);
    rejilla_->addWidget(EdNombre1, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("2do nombre:"), this, EdNombre2), fila, 2);
    rejilla_->addWidget(EdNombre2, fila++, 3);

    EdNombre = caja(this, "EdNombre", 60);
    rejilla_->addWidget(etiqueta(QStringLiteral("Razón social:"), this, EdNombre), fila, 0);
    rejilla_->addWidget(EdNombre, fila++, 1, 1, 3);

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
    rejilla_->addWidget(etiqueta(QStringLiteral("Dirección:"), this, EdDireccion), fila, 0);
    rejilla_->addWidget(EdDireccion, fila++, 1, 1, 3);
    CbCiudad = new QComboBox(this);
    CbCiudad->setObjectName(QStringLiteral("CbCiudad"));
    CbPais = new QComboBox(this);
    CbPais->setObjectName(QStringLiteral("CbPais"));
    BtCiudades = boton(QStringLiteral("..."), this, "BtCiudades");
    BtPaises = boton(QStringLiteral("..."), this, "BtPaises");
    for (QPushButton *b : {BtCiudades, BtPaises})
        b->setFixedWidth(24);
    BtCiudades->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfciudades")));
    BtPaises->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfpaises")));
    auto *ciudad = new QHBoxLayout;
    ciudad->addWidget(CbCiudad, 1);
    ciudad->addWidget(BtCiudades);
    auto *pais = new QHBoxLayout;
    pais->addWidget(CbPais, 1);
    pais->addWidget(BtPaises);
    rejilla_->addWidget(etiqueta(QStringLiteral("Ciudad:"), this, CbCiudad), fila, 0);
    rejilla_->addLayout(ciudad, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("País:"), this, CbPais), fila, 2);
    rejilla_->addLayout(pais, fila++, 3);

    // Contact.
    EdTelefonos = caja(this, "EdTelefonos", 40);
    EdFax = caja(this, "EdFax", 25);
    EdCelular = caja(this, "EdCelular", 25);
    EdEmail = caja(this, "EdEmail", 100);
    EdContacto = caja(this, "EdContacto", 60);
    rejilla_->addWidget(etiqueta(QStringLiteral("Teléfonos:"), this, EdTelefonos), fila, 0);
    rejilla_->addWidget(EdTelefonos, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("Fax:"), this, EdFax), fila, 2);
    rejilla_->addWidget(EdFax, fila++, 3);
    rejilla_->addWidget(etiqueta(QStringLiteral("Celular:"), this, EdCelular), fila, 0);
    rejilla_->addWidget(EdCelular, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("e-mail:"), this, EdEmail), fila, 2);
    rejilla_->addWidget(EdEmail, fila++, 3);
    rejilla_->addWidget(etiqueta(QStringLiteral("Contacto:"), this, EdContacto), fila, 0);
    rejilla_->addWidget(EdContacto, fila++, 1, 1, 3);

    EdAniversario = new QDateEdit(this);
    EdAniversario->setObjectName(QStringLiteral("EdAniversario"));
    EdAniversario->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdAniversario->setMinimumDate(kSinFecha);
    EdAniversario->setSpecialValueText(QStringLiteral(" "));
    EdAniversario->setCalendarPopup(true);
    CbConcepto = new QComboBox(this);
    CbConcepto->setObjectName(QStringLiteral("CbConcepto"));
    CbConcepto->addItem(QString(), QVariant());
    const char *const conceptos[] = {"Venta/Compra de servicios", "Venta/Compra de Bienes",
                                     "Venta/Compra Bienes y servicios", "Venta/Compra para terceros",
                                     "Venta Activos fijos"};
    for (int i = 0; i < 5; ++i)
        CbConcepto->addItem(QString::fromUtf8(conceptos[i]), i + 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("Aniversario:"), this, EdAniversario), fila, 0);
    rejilla_->addWidget(EdAniversario, fila, 1);
    rejilla_->addWidget(etiqueta(QStringLiteral("Concepto SDH:"), this, CbConcepto), fila, 2);
    rejilla_->addWidget(CbConcepto, fila++, 3);
    rejilla_->setColumnStretch(1, 1);
    rejilla_->setColumnStretch(3, 1);

    auto *abajo = new QHBoxLayout;
    if (opciones_.modificar) {
        auto *estado = new QGroupBox(QStringLiteral("Estado"), this);
        estado->setObjectName(QStringLiteral("GbEstado"));
        auto *capaEstado = new QVBoxLayout(estado);
        capaEstado->setContentsMargins(6, 2, 6, 2);
        RbActivo = new QRadioButton(QStringLiteral("Ac&tivo"), estado);
        RbActivo->setObjectName(QStringLiteral("RbActivo"));
        RbInactivo = new QRadioButton(QStringLiteral("I&nactivo"), estado);
        RbInactivo->setObjectName(QStringLiteral("RbInactivo"));
        capaEstado->addWidget(RbActivo);
        capaEstado->addWidget(RbInactivo);
        abajo->addWidget(estado);
    }
    auto *observaciones = new QGroupBox(QStringLiteral("Observaciones"), this);
    observaciones->setObjectName(QStringLiteral("GbObservaciones"));
    auto *capaObs = new QVBoxLayout(observaciones);
    capaObs->setContentsMargins(4, 2, 4, 4);
    EdObservaciones = new QPlainTextEdit(observaciones);
    EdObservaciones->setObjectName(QStringLiteral("EdObservaciones"));
    EdObservaciones->setTabChangesFocus(true);
    capaObs->addWidget(EdObservaciones);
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
    PnCuentas->setVisible(false);

    // What each box shows and takes.
    enlace_texto(EdNit, QStringLiteral("TERC_NIT"));
    enlace_texto(EdDv, QStringLiteral("TERC_DV"));
    enlaces_ << Enlace{QStringLiteral("TERC_TIPOID"), [this] { return CbTipoId->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbTipoId, v.toString()); }};
    enlace_texto(EdApellido1, QStringLiteral("TERC_APELLIDO1"));
    enlace_texto(EdApellido2, QStringLiteral("TERC_APELLIDO2"));
    enlace_texto(EdNombre1, QStringLiteral("TERC_NOMBRE1"));
    enlace_texto(EdNombre2, QStringLiteral("TERC_NOMBRE2"));
    enlace_texto(EdNombre, QStringLiteral("TERC_NOM"));
    enlace_bandera(ChCliente, QStringLiteral("TERC_CLIE"));
    enlace_bandera(ChProveedor, QStringLiteral("TERC_PROV"));
    enlace_bandera(ChEmpleado, QStringLiteral("TERC_EMPL"));
    enlace_bandera(ChConductor, QStringLiteral("TERC_CONDUCTOR"));
    enlace_texto(EdNitDian, QStringLiteral("TERC_NITCONTA"));
    enlace_texto(EdDvDian, QStringLiteral("TERC_DVDIAN"));
    enlace_texto(EdActividad, QStringLiteral("TERC_ACTIVIDAD"));
    enlace_texto(EdDireccion, QStringLiteral("TERC_DIR"));
    // The city's code and its name travel together.
    enlaces_ << Enlace{QStringLiteral("CIUD_COD"), [this] { return CbCiudad->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbCiudad, v.toString(),
                                                 TTercero->isActive() && !TTercero->isEmpty() ? TTercero->text(QStringLiteral("TERC_CIU")) : QString()); }};
    enlaces_ << Enlace{QStringLiteral("TERC_CIU"),
                       [this] { return CbCiudad->currentData().toString().isEmpty() ? QVariant() : QVariant(CbCiudad->currentText()); },
                       [](const QVariant &) {}};
    enlaces_ << Enlace{QStringLiteral("PAIS_ID"), [this] { return CbPais->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbPais, v.toString()); }};
    enlace_texto(EdTelefonos, QStringLiteral("TERC_TEL"));
    enlace_texto(EdFax, QStringLiteral("TERC_FAX"));
    enlace_texto(EdCelular, QStringLiteral("TERC_CEL"));
    enlace_texto(EdEmail, QStringLiteral("TERC_EMAIL"));
    enlace_texto(EdContacto, QStringLiteral("TERC_CONTACTO"));
    enlaces_ << Enlace{QStringLiteral("TERC_ANIV"),
                       [this] { return EdAniversario->date() == kSinFecha ? QVariant() : QVariant(EdAniversario->date()); },
                       [this](const QVariant &v) {
                           const QDate d = v.toDate();
                           EdAniversario->setDate(d.isValid() ? d : kSinFecha);
                       }};
    enlaces_ << Enlace{QStringLiteral("TERC_CONCSH"), [this] { return CbConcepto->currentData(); },
                       [this](const QVariant &v) {
                           const int i = v.isNull() ? 0 : CbConcepto->findData(v.toInt());
                           CbConcepto->setCurrentIndex(i < 0 ? 0 : i);
                       }};
    if (opciones_.modificar)
        enlaces_ << Enlace{QStringLiteral("TERC_ESTADO"),
                           [this] { return RbInactivo->isChecked() ? QStringLiteral("N") : QStringLiteral("S"); },
                           [this](const QVariant &v) {
                               const bool inactivo = v.toString() == QLatin1String("N");
                               RbInactivo->setChecked(inactivo);
                               RbActivo->setChecked(!inactivo);
                           }};
    enlaces_ << Enlace{QStringLiteral("TERC_OBS"), [this] { return texto_o_nulo(EdObservaciones->toPlainText()); },
                       [this](const QVariant &v) { EdObservaciones->setPlainText(v.toString()); }};
    enlace_cuenta(EdCtaTercero, QStringLiteral("TERC_CTACLIENTE"));
    enlace_cuenta(EdCtaRtefte, QStringLiteral("TERC_CTARTFTE"));
    enlace_cuenta(EdCtaVenta, QStringLiteral("TERC_CTAVENTA"));
    enlace_cuenta(EdCtaRteiva, QStringLiteral("TERC_CTARTIVA"));
    enlace_cuenta(EdCtaRteica, QStringLiteral("TERC_CTARTICA"));
    // The CREE account is taken as typed.
    if (EdCtaRtcree)
        enlace_texto(EdCtaRtcree, QStringLiteral("TERC_CTARCREE"));
    enlace_bandera(ChExento, QStringLiteral("TERC_EXENTO"));
    enlace_bandera(ChSimplificado, QStringLiteral("TERC_SIMPLIFICA"));
    // A double click opens the account picker: on every account box of the new screen, on the first
    // one of the modify screen.
    cuentasDobleClic_ << EdCtaTercero;
    if (!opciones_.modificar)
        cuentasDobleClic_ << EdCtaRtefte << EdCtaVenta << EdCtaRteiva << EdCtaRteica;
    for (QLineEdit *e : std::as_const(cuentasDobleClic_))
        e->installEventFilter(this);

    connect(EdNit, &QLineEdit::editingFinished, this, [this] { nit_digitado(); });
    connect(EdNombre, &QLineEdit::editingFinished, this, [this] { nombre_digitado(); });
    connect(CbTipoId, &QComboBox::currentIndexChanged, this, [this] { tipo_cambiado(!tipo_inicial_); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtContabilidad, &QPushButton::clicked, this, [this] { muestre_cuentas(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { oculte_cuentas(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtCiudades, &QPushButton::clicked, this, [this] { abra_lugar(QStringLiteral("Tfciudades")); });
    connect(BtPaises, &QPushButton::clicked, this, [this] { abra_lugar(QStringLiteral("Tfpaises")); });
}

void FichaTercero::enlace_texto(QLineEdit *caja, const QString &campo)
{
    enlaces_ << Enlace{campo, [caja] { return texto_o_nulo(caja->text()); },
                       [caja](const QVariant &v) { caja->setText(v.toString()); }};
}

void FichaTercero::enlace_bandera(QCheckBox *caja, const QString &campo)
{
    enlaces_ << Enlace{campo, [caja] { return caja->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                       [caja](const QVariant &v) { caja->setChecked(v.toString() == QLatin1String("S")); }};
}

void FichaTercero::enlace_cuenta(QLineEdit *caja, const QString &campo)
{
    enlace_texto(caja, campo);
    connect(caja, &QLineEdit::editingFinished, this, [this, caja, campo] { cuenta_digitada(caja, campo); });
}

void FichaTercero::elija_codigo(QComboBox *lista, const QString &codigo, const QString &nombre)
{
    int i = lista->findData(codigo);
    if (i < 0 && !codigo.isEmpty()) {
        // A code the list does not offer (an inactive city, say) stays what it is.
        lista->addItem(nombre.isEmpty() ? codigo : nombre, codigo);
        i = lista->count() - 1;
    }
    lista->setCurrentIndex(i < 0 ? 0 : i);
}

// --- the row and the boxes -----------------------------------------------------------------------

void FichaTercero::cargue_listas()
{
    const QString tipo = CbTipoId->currentData().toString();
    const QString ciudad = CbCiudad->currentData().toString();
    const QString nombreCiudad = CbCiudad->currentText();
    const QString pais = CbPais->currentData().toString();
    QSignalBlocker bloqueo(CbTipoId);
    CbTipoId->clear();
    CbCiudad->clear();
    CbPais->clear();
    CbCiudad->addItem(QString(), QString());
    CbPais->addItem(QString(), QString());
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TIID_COD, TIID_NOM from TIPO_ID order by TIID_NOM")))
            CbTipoId->addItem(r.text(1), r.text(0));
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select CIUD_COD, CIUD_NOM from CIUDADES where CIUD_ACTIVA = 'S' order by CIUD_NOM")))
            CbCiudad->addItem(r.text(1), r.text(0));
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select PAIS_ID, PAIS_NOM from PAISES order by PAIS_NOM")))
            CbPais->addItem(r.text(1), r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    elija_codigo(CbTipoId, tipo);
    elija_codigo(CbCiudad, ciudad, nombreCiudad);
    elija_codigo(CbPais, pais);
}

void FichaTercero::muestre()
{
    const bool hay = TTercero->isActive() && !TTercero->isEmpty();
    tipo_inicial_ = true;
    for (const Enlace &e : std::as_const(enlaces_))
        e.muestre(hay ? TTercero->value(e.campo) : QVariant());
    tipo_cambiado(false);
    tipo_inicial_ = false;
    nit_revisado_ = EdNit->text();
    nombre_revisado_ = EdNombre->text();
}

bool FichaTercero::tome()
{
    if (!TTercero->isActive() || TTercero->isEmpty())
        return false;
    for (const Enlace &e : std::as_const(enlaces_)) {
        const QVariant v = e.lea();
        if (!iguales(v, TTercero->value(e.campo)))
            if (!TTercero->setValue(e.campo, v))
                return false;
    }
    return true;
}

void FichaTercero::tipo_cambiado(bool moverFoco)
{
    // A company is named whole; a person by surnames and names.
    const bool persona = !CbTipoId->currentData().toString().isEmpty() && CbTipoId->currentData().toString() != QLatin1String("J");
    for (QLineEdit *e : {EdApellido1, EdApellido2, EdNombre1, EdNombre2}) {
        if (!persona)
            e->clear();
        e->setEnabled(persona);
    }
    if (moverFoco)
        (persona ? EdApellido1 : EdNombre)->setFocus();
}

void FichaTercero::nit_digitado()
{
    if (opciones_.modificar)
        return;
    const QString nit = EdNit->text();
    if (nit == nit_revisado_)
        return;
    nit_revisado_ = nit;
    if (nit.isEmpty())
        return;
    try {
        if (fdmter && fdmter->existe_nit(nit)) {
            ui::dialogs().information(QStringLiteral("El Nit ya está Registrado."));
            EdNit->clear();
            nit_revisado_.clear();
            EdNit->setFocus();
            return;
        }
        if (!letras_en_nit_)
            EdDv->setText(QString::number(Tfdmter::dv(nit)));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaTercero::nombre_digitado()
{
    const QString nombre = EdNombre->text();
    if (nombre.isEmpty() || nombre == nombre_revisado_)
        return;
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

void FichaTercero::cuenta_digitada(QLineEdit *caja, const QString &campo)
{
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty())
        return;
    ValidadorCuentas *validador = validador_cuentas();
    if (texto.startsWith(u'?')) {
        if (!validador)
            return;
        if (fdm)
            fdm->seleccion_modal = true;
        QString cuenta;
        if (validador->seleccione_cuenta(false, texto.mid(1), cuenta, true))
            caja->setText(cuenta);
        else
            caja->setText(TTercero->isActive() && !TTercero->isEmpty() ? TTercero->text(campo) : QString());
        return;
    }
    if (validador && !validador->valide_cuenta(texto))
        caja->clear();
}

void FichaTercero::elija_cuenta(QLineEdit *caja)
{
    ValidadorCuentas *validador = validador_cuentas();
    if (!validador)
        return;
    if (fdm)
        fdm->seleccion_modal = true;
    QString cuenta;
    if (validador->seleccione_cuenta(false, caja->text(), cuenta, true))
        caja->setText(cuenta);
}

void FichaTercero::abra_lugar(const QString &clase)
{
    abra_pantalla_terceros(clase);
}

bool FichaTercero::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (auto *e = qobject_cast<QLineEdit *>(objeto); e && cuentasDobleClic_.contains(e)) {
            elija_cuenta(e);
            return true;
        }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// --- accounts panel ------------------------------------------------------------------------------

void FichaTercero::muestre_cuentas()
{
    const QRect area = rect().adjusted(40, 50, -40, -60);
    PnCuentas->setGeometry(area.x(), area.y(), area.width(), qMin(area.height(), PnCuentas->sizeHint().height() + 10));
    PnCuentas->raise();
    PnCuentas->show();
    EdCtaTercero->setFocus();
}

void FichaTercero::oculte_cuentas()
{
    PnCuentas->hide();
    EdNombre->setFocus();
}

bool FichaTercero::cuentas_visibles() const { return PnCuentas->isVisible(); }

// --- saving --------------------------------------------------------------------------------------

QString FichaTercero::nombre_compuesto(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                       const QString &nombre2)
{
    return apellido1 + u' ' + apellido2 + u' ' + nombre1 + u' ' + nombre2;
}

QString FichaTercero::nombre_de_partes(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                       const QString &nombre2)
{
    QString nombre = apellido1 + u' ';
    if (!apellido2.isEmpty())
        nombre += apellido2 + u' ';
    if (!nombre1.isEmpty())
        nombre += nombre1 + u' ';
    if (!nombre2.isEmpty())
        nombre += nombre2;
    return nombre;
}

QString FichaTercero::modulo_acceso() const { return modulo_acceso_terceros(); }

bool FichaTercero::puede_grabar() const { return !fdm || fdm->valide_acceso(modulo_acceso(), 10); }

bool FichaTercero::grabe()
{
    if (!BtGrabar->isEnabled())
        return false;
    // A NIT typed and saved at once has not been looked at yet.
    if (!opciones_.modificar && EdNit->text() != nit_revisado_)
        nit_digitado();
    const QString tipo = CbTipoId->currentData().toString();
    if (!tipo.isEmpty() && tipo != QLatin1String("J"))
        EdNombre->setText(nombre_compuesto(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(), EdNombre2->text()));
    if (EdNit->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el NIT o identificación del tercero."));
        return false;
    }
    if (tipo.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el tipo de documento."));
        return false;
    }
    // A name of blanks alone names no one.
    if (EdNombre->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el nombre del tercero."));
        return false;
    }
    if (!tome())
        return false;
    if (fdm)
        TTercero->setValue(QStringLiteral("TERC_USUARIO"), fdm->usuario_actual);
    if (TTercero->state() == db::ClientDataSet::Edit || TTercero->state() == db::ClientDataSet::Insert)
        if (!TTercero->post())
            return false;
    // A refused row stays as the user typed it; the error handler said why.
    if (TTercero->applyUpdates(0) != 0)
        return false;
    const QString nit = TTercero->text(QStringLiteral("TERC_NIT"));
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
    return false;
}

void FichaTercero::leave()
{
    TTercero->cancel();
    TTercero->cancelUpdates();
    ui::ScreenBase::leave();
}
