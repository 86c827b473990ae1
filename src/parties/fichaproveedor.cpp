/*
 * Registers new suppliers and changes existing ones, keeping each as a third-party row with a
 * supplier row nested under it, tied by TERC_NIT. The shared form fills enlaces_, a list that
 * pairs columns with boxes: muestre carries the rows into the boxes and tome carries the boxes
 * back. Saving runs through grabe, which composes the name, checks the identity, takes the boxes,
 * applies the third party with its detail and then calls grabado. There the two screens part: the
 * new one starts another blank supplier, the modify one closes. Lists must be loaded before rows
 * are shown, since showing a row selects codes in them, and the new-row handlers must be set
 * before a row is appended.
 */
#include "parties/fichaproveedor.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/fichatercero.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallamaestra.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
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
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace terceros_comun;

const QString kPreviamenteRegistrado =
    QStringLiteral("Proveedor previamente registrado, use la opción modificar para consultar o modificar los datos.");

// A number as its box shows it: without the zeros after the point that say nothing.
QString texto_numero(const QVariant &v)
{
    // With a point in the text, the zeros at its end go first and then a point left bare:
    // "12.5000" becomes "12.5", and "10.00" becomes "10." and then "10". The test for a point
    // keeps whole numbers intact, so "100" is not cut to "1".
    QString t = v.toString();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

}  // namespace

// --- access --------------------------------------------------------------------------------------

int FichaProveedor::opcion_acceso(int opcion, int opcionCxp)
{
    // The same right has a different option number in the payables module. For the pair (10, 0),
    // module "C. X PAGAR" asks for option 0 and the rest ask for 10; without fdm the first number
    // is used.
    return fdm && fdm->modulo_actual == QLatin1String("C. X PAGAR") ? opcionCxp : opcion;
}

// Without fdm there is no module or user to ask about, so the answer is yes. The screens use the
// answer to enable BtGrabar, and grabe relies on that button's state.
bool FichaProveedor::tiene_acceso(int opcion, int opcionCxp)
{
    return !fdm || fdm->valide_acceso(fdm->modulo_actual, opcion_acceso(opcion, opcionCxp));
}

// --- the form ------------------------------------------------------------------------------------

FichaProveedor::FichaProveedor(const QString &nombre, const QString &titulo, bool modificar, QWidget *parent)
    : ui::ScreenBase(parent), modificar_(modificar)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    letras_en_nit_ = letras_en_nit();
    // Both datasets must exist before cree_controles runs, because the links made there copy these
    // two pointers.
    TTercero = conjunto_tercero(this);
    TProveedores = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TProveedores"), this);
    TProveedores->setObjectName(QStringLiteral("TProveedores"));
    TProveedores->setProviderName(QStringLiteral("TProveedores"));
    TProveedores->setCommandText(QStringLiteral("SELECT * FROM PROVEEDORES WHERE TERC_NIT = :TERC_NIT"));
    TProveedores->setUpdateTable(QStringLiteral("PROVEEDORES"));
    TProveedores->setKeyFields({QStringLiteral("TERC_NIT")});
    // As a detail of TTercero, the supplier row is saved by the single applyUpdates call on the
    // third party; nothing here applies TProveedores by itself.
    TTercero->addDetail(TProveedores, {QStringLiteral("TERC_NIT")});
    // A new supplier row: the group the list stands on, the NIT as its code, no withholdings.
    TProveedores->onNewRecord = [this](db::ClientDataSet &ds) {
        // This runs when a supplier row is appended, not now. It reads CbGrupo and EdNit, which
        // cree_controles makes below, so no supplier row may be appended before that.
        const QString grupo = CbGrupo->currentData().toString();
        if (!grupo.isEmpty())
            ds.setValue(QStringLiteral("GRPR_COD"), grupo);
        // Cut to 15 characters, the length EdCodigo is given. With the NIT box still empty the
        // code stays unset, and tome fills it in at saving time.
        if (!EdNit->text().isEmpty())
            ds.setValue(QStringLiteral("PROV_COD"), EdNit->text().left(15));
        for (const char *c : {"PROV_RTEIVA", "PROV_RTEICA", "PROV_RETEFTE"})
            ds.setValue(QString::fromLatin1(c), 0);
        // The flags start as an explicit "N" so that a row created without its boxes ever being
        // touched still holds a definite answer.
        for (const char *c : {"PROV_SIMPLIFICADO", "PROV_EXENTO", "PROV_FOMENTO", "PROV_CONTADO"})
            ds.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    };
    cree_controles();
}

FichaProveedor::~FichaProveedor() = default;

void FichaProveedor::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(3);

    auto *tercero = new QGridLayout;
    tercero->setHorizontalSpacing(4);
    tercero->setVerticalSpacing(1);
    capa->addLayout(tercero);
    int fila = 0;
    // The lambda only fixes the parent, so that each label in this method needs just its text and
    // the box it belongs to.
    auto etiqueta = [this](const QString &texto, QWidget *companero) {
        return terceros_comun::etiqueta(texto, this, companero);
    };

    cajas_nit(this, letras_en_nit_, EdNit, EdDv);
    // The NIT is the key that ties the supplier row to its third party, so the modify screen shows
    // it without letting it be typed or reached with the keyboard.
    EdNit->setReadOnly(modificar_);
    if (modificar_)
        EdNit->setFocusPolicy(Qt::NoFocus);
    CbTipoId = lista(this, "CbTipoId");
    fila_nit(tercero, fila++, this, QStringLiteral("NIT:"), EdNit, EdDv, CbTipoId);

    cajas_partes(this, EdApellido1, EdApellido2, EdNombre1, EdNombre2);
    dos_cajas(tercero, fila++, QStringLiteral("1er apellido:"), EdApellido1,
              QStringLiteral("2do apellido:"), EdApellido2);
    dos_cajas(tercero, fila++, QStringLiteral("1er nombre:"), EdNombre1, QStringLiteral("2do nombre:"), EdNombre2);
    EdNombre = caja(this, "EdNombre", 60);
    caja_ancha(tercero, fila++, QStringLiteral("Razon social:"), EdNombre);
    EdDireccion = caja(this, "EdDireccion", 60);
    caja_ancha(tercero, fila++, QStringLiteral("Dirección:"), EdDireccion);

    fila_lugares(tercero, fila++, this, CbCiudad, BtCiudad, "BtCiudad", CbPais, BtPais, "BtPais");

    EdTelefonos = caja(this, "EdTelefonos", 40);
    EdFax = caja(this, "EdFax", 25);
    EdCelular = caja(this, "EdCelular", 25);
    EdEmail = caja(this, "EdEmail", 100);
    EdContacto = caja(this, "EdContacto", 60);
    dos_cajas(tercero, fila++, QStringLiteral("Teléfonos:"), EdTelefonos, QStringLiteral("Fax:"), EdFax);
    dos_cajas(tercero, fila++, QStringLiteral("Celular:"), EdCelular, QStringLiteral("e-mail:"), EdEmail);
    tercero->addWidget(etiqueta(QStringLiteral("Contacto:"), EdContacto), fila, 0);
    tercero->addWidget(EdContacto, fila, 1);
    // The activity box exists in the modify screen only; in the new one EdActividad must not be
    // used. It shares the row of the contact, which is why the row advances after this block and
    // not inside it.
    if (modificar_) {
        EdActividad = caja(this, "EdActividad", 4);
        tercero->addWidget(etiqueta(QStringLiteral("Actividad económica:"), EdActividad), fila, 2);
        tercero->addWidget(EdActividad, fila, 3);
    }
    ++fila;
    tercero->setColumnStretch(1, 1);
    tercero->setColumnStretch(3, 1);

    // The supplier's own data, in the same two columns of labels and boxes.
    auto *proveedor = new QGridLayout;
    proveedor->setHorizontalSpacing(4);
    proveedor->setVerticalSpacing(1);
    capa->addLayout(proveedor);
    // The second grid counts its own rows from zero. The groups row uses the counter twice and
    // advances it only on the second use, so label and list land side by side.
    fila = 0;
    EdCodigo = caja(this, "EdCodigo", 15);
    CbGrupo = lista(this, "CbGrupo");
    BtGrupos = ui::pickerButton(QStringLiteral("..."), this, "BtGrupos");
    BtGrupos->setFixedWidth(24);
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(CbGrupo, 1);
    grupo->addWidget(BtGrupos);
    proveedor->addWidget(etiqueta(QStringLiteral("Grupo:"), CbGrupo), fila, 0);
    proveedor->addLayout(grupo, fila++, 1, 1, 3);
    EdDescuento = caja_numero(this, "EdDescuento", 3, 4);
    dos_cajas(proveedor, fila++, QStringLiteral("Código:"), EdCodigo, QStringLiteral("Descuento:"), EdDescuento);
    EdVendedor = caja(this, "EdVendedor", 60);
    EdCartera = caja(this, "EdCartera", 60);
    dos_cajas(proveedor, fila++, QStringLiteral("Contacto ventas:"), EdVendedor,
              QStringLiteral("Contacto cartera:"), EdCartera);
    EdDiasPago = caja_numero(this, "EdDiasPago", 4, 0);
    EdDiasEntrega = caja_numero(this, "EdDiasEntrega", 4, 0);
    dos_cajas(proveedor, fila++, QStringLiteral("Días pago:"), EdDiasPago,
              QStringLiteral("Días entrega:"), EdDiasEntrega);
    EdRetefte = caja_numero(this, "EdRetefte", 3, 2);
    EdBaseRtefte = caja_numero(this, "EdBaseRtefte", 13, 2);
    dos_cajas(proveedor, fila++, QStringLiteral("Porcentaje retención:"), EdRetefte,
              QStringLiteral("Base mínima:"), EdBaseRtefte);
    EdRteica = caja_numero(this, "EdRteica", 3, 2);
    EdBaseRteica = caja_numero(this, "EdBaseRteica", 13, 2);
    dos_cajas(proveedor, fila++, QStringLiteral("Porcentaje ReteICA:"), EdRteica,
              QStringLiteral("Base mínima:"), EdBaseRteica);
    EdRteiva = caja_numero(this, "EdRteiva", 3, 2);
    EdRtcree = caja_numero(this, "EdRtcree", 3, 4);
    dos_cajas(proveedor, fila++, QStringLiteral("Porcentaje ReteIVA:"), EdRteiva,
              QStringLiteral("Porcentaje Rt.CREE:"), EdRtcree);
    auto *banderas = new QHBoxLayout;
    ChContado = casilla(QStringLiteral("Contado"), this, "ChContado");
    ChSimplificado = casilla(QStringLiteral("Rég. simplificado"), this, "ChSimplificado");
    ChExento = casilla(QStringLiteral("Exento de IVA"), this, "ChExento");
    ChFomento = casilla(QStringLiteral("Desc. Fomento:"), this, "ChFomento");
    for (QCheckBox *c : {ChContado, ChSimplificado, ChExento, ChFomento})
        banderas->addWidget(c);
    banderas->addStretch();
    proveedor->addLayout(banderas, fila++, 0, 1, 4);
    proveedor->setColumnStretch(1, 1);
    proveedor->setColumnStretch(3, 1);

    // The state buttons are made only for the modify screen; a new third party gets its state from
    // the new-row handler of Tfnvoproveedor instead. Code shared by both screens must not touch
    // RbActivo or RbInactivo without checking modificar_.
    auto *abajo = new QHBoxLayout;
    if (modificar_)
        abajo->addWidget(grupo_estado(this, QStringLiteral("&Activo"), RbActivo, RbInactivo));
    abajo->addWidget(grupo_texto(this, QStringLiteral("Condiciones de entrega"), "EdEntrega", EdEntrega), 1);
    abajo->addWidget(grupo_texto(this, QStringLiteral("Observaciones"), "EdObservaciones", EdObservaciones), 1);
    capa->addLayout(abajo, 1);

    // This row must stay the last item of the outer layout, with these three buttons in this
    // order: Tfmodproveedor looks it up by position and inserts its own buttons at places 2 and 3.
    auto *botones = new QHBoxLayout;
    BtGrabar = boton(modificar_ ? QStringLiteral("F2:Guardar") : QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtContabilidad = boton(QStringLiteral("F11:Contabilidad"), this, "BtContabilidad");
    BtCancelar = boton(modificar_ ? QStringLiteral("Esc:Cancelar") : QStringLiteral("ESC:Cancelar"), this, "BtCancelar");
    botones->addWidget(BtGrabar);
    botones->addWidget(BtContabilidad);
    botones->addWidget(BtCancelar);
    botones->addStretch();
    capa->addLayout(botones);

    // The accounts box, over the boxes while it is shown.
    PnCuentas = new QGroupBox(QStringLiteral(" Contabilización "), this);
    // The group box has this screen as parent but is in no layout, so it floats over the form and
    // muestre_cuentas has to place it. The filled background keeps the boxes underneath from
    // showing through.
    PnCuentas->setObjectName(QStringLiteral("PnCuentas"));
    PnCuentas->setAutoFillBackground(true);
    auto *capaCuentas = new QVBoxLayout(PnCuentas);
    auto *formulario = new QFormLayout;
    EdCtaPagar = caja(PnCuentas, "EdCtaPagar", 20);
    EdCtaGasto = caja(PnCuentas, "EdCtaGasto", 20);
    EdCtaRtefte = caja(PnCuentas, "EdCtaRtefte", 20);
    EdCtaRteiva = caja(PnCuentas, "EdCtaRteiva", 20);
    EdCtaRteica = caja(PnCuentas, "EdCtaRteica", 20);
    EdCtaRtcree = caja(PnCuentas, "EdCtaRtcree", 20);
    formulario->addRow(modificar_ ? QStringLiteral("C.x pagar:") : QStringLiteral("Cuenta x pagar:"), EdCtaPagar);
    formulario->addRow(modificar_ ? QStringLiteral("C. gasto:") : QStringLiteral("Cuenta gasto:"), EdCtaGasto);
    formulario->addRow(QStringLiteral("Retención fuente:"), EdCtaRtefte);
    formulario->addRow(QStringLiteral("Retención IVA:"), EdCtaRteiva);
    formulario->addRow(QStringLiteral("Retención ICA:"), EdCtaRteica);
    formulario->addRow(QStringLiteral("Retención CREE:"), EdCtaRtcree);
    capaCuentas->addLayout(formulario);
    BtContinuar = boton(QStringLiteral("F5:Continuar"), PnCuentas, "BtContinuar");
    capaCuentas->addWidget(BtContinuar, 0, Qt::AlignRight);
    PnCuentas->setVisible(false);

    // What each box shows and takes.
    enlace_texto_(TTercero, EdNit, QStringLiteral("TERC_NIT"));
    enlace_texto_(TTercero, EdDv, QStringLiteral("TERC_DV"));
    // A link names the dataset and the column, then gives a function that reads the box for saving
    // and one that shows a stored value. List boxes are read by the code held as item data, not by
    // the visible text.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_TIPOID"), [this] { return CbTipoId->currentData(); },
                       [this](const QVariant &v) { elija_codigo(CbTipoId, v.toString()); }, {}};
    enlace_texto_(TTercero, EdApellido1, QStringLiteral("TERC_APELLIDO1"));
    enlace_texto_(TTercero, EdApellido2, QStringLiteral("TERC_APELLIDO2"));
    enlace_texto_(TTercero, EdNombre1, QStringLiteral("TERC_NOMBRE1"));
    enlace_texto_(TTercero, EdNombre2, QStringLiteral("TERC_NOMBRE2"));
    enlace_texto_(TTercero, EdNombre, QStringLiteral("TERC_NOM"));
    enlace_texto_(TTercero, EdDireccion, QStringLiteral("TERC_DIR"));
    // The city name stored in the row is passed along with its code. The row is tested first
    // because the name is read straight from TTercero, which may hold no row.
    enlaces_ << Enlace{TTercero, QStringLiteral("CIUD_COD"), [this] { return texto_o_nulo(CbCiudad->currentData().toString()); },
                       [this](const QVariant &v) { elija_codigo(CbCiudad, v.toString(), TTercero->isEmpty() ? QString() : TTercero->text(QStringLiteral("TERC_CIU"))); },
                       {}};
    // The name is saved beside the code and both come from the same choice: with no city chosen,
    // both columns become null together. Nothing is shown here, because the link of CIUD_COD
    // already sets the list.
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_CIU"),
                       [this] { return CbCiudad->currentData().toString().isEmpty() ? QVariant() : QVariant(CbCiudad->currentText()); },
                       [](const QVariant &) {}, {}};
    enlaces_ << Enlace{TTercero, QStringLiteral("PAIS_ID"), [this] { return texto_o_nulo(CbPais->currentData().toString()); },
                       [this](const QVariant &v) { elija_codigo(CbPais, v.toString()); }, {}};
    enlace_texto_(TTercero, EdTelefonos, QStringLiteral("TERC_TEL"));
    enlace_texto_(TTercero, EdFax, QStringLiteral("TERC_FAX"));
    enlace_texto_(TTercero, EdCelular, QStringLiteral("TERC_CEL"));
    enlace_texto_(TTercero, EdEmail, QStringLiteral("TERC_EMAIL"));
    enlace_texto_(TTercero, EdContacto, QStringLiteral("TERC_CONTACTO"));
    // These links need boxes that only the modify screen creates, so the condition must match the
    // ones used when building the form.
    if (modificar_) {
        enlace_texto_(TTercero, EdActividad, QStringLiteral("TERC_ACTIVIDAD"));
        enlaces_ << enlace_estado(TTercero, RbActivo, RbInactivo);
    }
    enlaces_ << enlace_notas(TTercero, EdObservaciones, QStringLiteral("TERC_OBS"));

    enlace_texto_(TProveedores, EdCodigo, QStringLiteral("PROV_COD"));
    // Showing a row without a group leaves the list where it was, so the group on screen can
    // differ from the row until tome writes it. An empty choice is saved as null.
    enlaces_ << Enlace{TProveedores, QStringLiteral("GRPR_COD"), [this] { return texto_o_nulo(CbGrupo->currentData().toString()); },
                       [this](const QVariant &v) {
                           // A new supplier takes the group the list stands on.
                           if (!v.toString().isEmpty())
                               elija_codigo(CbGrupo, v.toString());
                       },
                       {}};
    enlaces_ << terceros_comun::enlace_bandera(TProveedores, ChContado, QStringLiteral("PROV_CONTADO"));
    enlace_texto_(TProveedores, EdVendedor, QStringLiteral("PROV_VENDEDOR"));
    enlace_texto_(TProveedores, EdCartera, QStringLiteral("PROV_CARTERA"));
    enlace_texto_(TProveedores, EdDiasPago, QStringLiteral("PROV_DIASPAGO"));
    enlace_texto_(TProveedores, EdDiasEntrega, QStringLiteral("PROV_DIASE"));
    enlace_texto_(TProveedores, EdDescuento, QStringLiteral("PROV_DTO"));
    // The three rates with a default of 0, this one, ReteIVA and ReteICA, are the same three that
    // a new supplier row starts at zero. The CREE rate and the minimum bases have no default.
    enlace_texto_(TProveedores, EdRetefte, QStringLiteral("PROV_RETEFTE"), 0);
    enlace_texto_(TProveedores, EdBaseRtefte, QStringLiteral("PROV_RTFTEBASE"));
    enlace_texto_(TProveedores, EdRteiva, QStringLiteral("PROV_RTEIVA"), 0);
    enlace_texto_(TProveedores, EdRteica, QStringLiteral("PROV_RTEICA"), 0);
    enlace_texto_(TProveedores, EdBaseRteica, QStringLiteral("PROV_RTICABASE"));
    enlace_texto_(TProveedores, EdRtcree, QStringLiteral("PROV_RTCREE"));
    enlaces_ << terceros_comun::enlace_bandera(TProveedores, ChSimplificado, QStringLiteral("PROV_SIMPLIFICADO"));
    enlaces_ << terceros_comun::enlace_bandera(TProveedores, ChExento, QStringLiteral("PROV_EXENTO"));
    enlaces_ << terceros_comun::enlace_bandera(TProveedores, ChFomento, QStringLiteral("PROV_FOMENTO"));
    enlaces_ << enlace_notas(TProveedores, EdEntrega, QStringLiteral("PROV_CODENTREGA"));
    enlace_cuenta(EdCtaPagar, QStringLiteral("PROV_CTAPAGAR"), true);
    enlace_cuenta(EdCtaGasto, QStringLiteral("PROV_CTACAUSA"), true);
    enlace_cuenta(EdCtaRtefte, QStringLiteral("PROV_CTARTFTE"), true);
    enlace_cuenta(EdCtaRteiva, QStringLiteral("PROV_CTARTIVA"), true);
    enlace_cuenta(EdCtaRteica, QStringLiteral("PROV_CTARTICA"), true);
    // The CREE account is taken as typed.
    enlace_cuenta(EdCtaRtcree, QStringLiteral("PROV_CTARTCREE"), false);

    // The signal also fires when the program selects a kind, so tipo_inicial_ tells the two apart:
    // while muestre fills the form the boxes are enabled or disabled but the focus stays put.
    connect(CbTipoId, &QComboBox::currentIndexChanged, this, [this] { tipo_cambiado(!tipo_inicial_); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtContabilidad, &QPushButton::clicked, this, [this] { muestre_cuentas(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { oculte_cuentas(); });
    // The call is virtual, so in the modify screen this button first closes the accounts box if it
    // is open, just as leaving by the keyboard does.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    // BtPais gets no action here, because each screen connects it to a different one: the cities
    // in the new screen, the supplier rating in the modify screen.
    connect(BtCiudad, &QPushButton::clicked, this, [] { abra_pantalla_terceros(QStringLiteral("Tfciudades")); });
    connect(BtGrupos, &QPushButton::clicked, this, [] { abra_pantalla_terceros(QStringLiteral("Tfgruprov")); });
    RegistroPantallas::instancia().enlace(BtCiudad, QStringLiteral("Tfciudades"));
    RegistroPantallas::instancia().enlace(BtGrupos, QStringLiteral("Tfgruprov"));
}

// A box counts as numeric when it already has a validator, so the validator must be set before the
// box is linked. The NIT box is left out even if it has one: a NIT identifies someone and has to
// show exactly as stored.
void FichaProveedor::enlace_texto_(db::ClientDataSet *ds, QLineEdit *caja, const QString &campo, const QVariant &defecto)
{
    // A box of a number shows it without the zeros that say nothing.
    const bool numero = caja->validator() != nullptr && caja != EdNit;
    enlaces_ << terceros_comun::enlace_texto(ds, caja, campo, numero ? texto_numero : std::function<QString(const QVariant &)>(),
                                             defecto);
}

// Besides linking the box, this adds it to cuentas_ and routes its events to eventFilter, and both
// are needed for the double click to work. With validar false the account is not checked when the
// box is left.
void FichaProveedor::enlace_cuenta(QLineEdit *caja, const QString &campo, bool validar)
{
    enlace_texto_(TProveedores, caja, campo);
    cuentas_ << caja;
    caja->installEventFilter(this);
    if (validar)
        valide_cuenta_al_salir(this, caja, TProveedores, campo);
}

void FichaProveedor::cargue_listas()
{
    // The code is remembered, not the position, because clearing the list loses the choice and a
    // group added meanwhile may shift the rest. If groups 01 and 03 become 01, 02 and 03, a choice
    // of 03 is found again at its new place.
    const QString grupo = CbGrupo->currentData().toString();
    CbGrupo->clear();
    terceros_comun::cargue_listas(CbTipoId, CbCiudad, CbPais, [this] {
        // By code: the first group is the default of a new supplier.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select GRPR_COD, GRPR_NOM from GRUPOS_PROVEEDORES order by GRPR_COD")))
            CbGrupo->addItem(r.text(1), r.text(0));
    });
    // With no earlier choice the list stays as filled, and a Qt combo box filled from empty stands
    // on its first item.
    if (!grupo.isEmpty())
        elija_codigo(CbGrupo, grupo);
}

// --- rows and boxes ------------------------------------------------------------------------------

void FichaProveedor::muestre()
{
    // Held true until the end, so that the kind changing while the boxes fill does not pull the
    // focus away from where the user is.
    tipo_inicial_ = true;
    muestre_enlaces(enlaces_, TTercero);
    muestre_enlaces(enlaces_, TProveedores);
    // Called by hand because the list sends no signal when the new row has the same kind as the
    // previous one, and the name boxes would then keep a stale state.
    tipo_cambiado(false);
    tipo_inicial_ = false;
}

void FichaProveedor::inicie_proveedor()
{
    // Safe to repeat: an existing supplier row is left alone, so its stored values are never
    // replaced by the defaults.
    if (TProveedores->isEmpty())
        TProveedores->append();
}

bool FichaProveedor::tome()
{
    // The third party goes first because the supplier row hangs from it by TERC_NIT. A refused
    // value stops here, before any supplier row is created.
    if (!tome_tercero(enlaces_, TTercero))
        return false;
    // The supplier row of the third party: made with its defaults when there is none.
    inicie_proveedor();
    if (TProveedores->isEmpty())
        return false;
    // An empty code is the NIT.
    if (EdCodigo->text().isEmpty())
        EdCodigo->setText(EdNit->text().left(15));
    return tome_fila(enlaces_, TProveedores);
}

void FichaProveedor::tipo_cambiado(bool moverFoco)
{
    const QString tipo = CbTipoId->currentData().toString();
    // The modify screen leaves the boxes as they are while the kind shows nothing.
    if (modificar_ && tipo.isEmpty())
        return;
    // The four name parts are open only for a person. In the new screen the full name stays open
    // too, but for a person grabe overwrites it with the composed one.
    const bool persona = es_persona(tipo);
    habilite_partes({EdApellido1, EdApellido2, EdNombre1, EdNombre2}, persona);
    // A person's name is made of its parts in the modify screen.
    if (modificar_)
        EdNombre->setEnabled(!persona);
    // Goes to the first box the user now has to fill: the first surname for a person, the name for
    // anyone else.
    if (moverFoco)
        (persona ? EdApellido1 : EdNombre)->setFocus();
}

// --- accounts ------------------------------------------------------------------------------------

bool FichaProveedor::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click handled as an account stops here; all other events go on to the base class,
    // which also needs them.
    if (doble_clic_cuenta(objeto, evento, cuentas_))
        return true;
    return ui::ScreenBase::eventFilter(objeto, evento);
}

void FichaProveedor::muestre_cuentas()
{
    muestre_panel(PnCuentas, this, 30, 60);
    EdCtaPagar->setFocus();
}

void FichaProveedor::oculte_cuentas()
{
    // The focus must go back to a box that can take it. For a person in the modify screen EdNombre
    // is disabled, so the first surname receives it.
    PnCuentas->hide();
    (EdNombre->isEnabled() ? EdNombre : EdApellido1)->setFocus();
}

bool FichaProveedor::cuentas_visibles() const { return PnCuentas->isVisible(); }

// --- saving --------------------------------------------------------------------------------------

bool FichaProveedor::grabe()
{
    // The right to save lives in the button's state. F2 calls this method without going through
    // the button, so this test is what stops a user without the right.
    if (!BtGrabar->isEnabled())
        return false;
    // The name is composed before the identity check and before tome, since both work with what
    // EdNombre holds at that moment.
    const QString tipo = CbTipoId->currentData().toString();
    if (es_persona(tipo))
        EdNombre->setText(FichaTercero::nombre_compuesto(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(),
                                                         EdNombre2->text()));
    // A NIT written as printed is saved bare, its check digit checked; a refused one is not saved.
    if (!modificar_) {
        // Must run before the identity check and tome, which read EdNit again and have to see the
        // bare number. The modify screen skips it because its NIT cannot be edited.
        if (!tome_nit_escrito(EdNit, EdDv, letras_en_nit_)) {
            EdNit->setFocus();
            EdNit->selectAll();
            return false;
        }
    }
    // The first argument tells the check whether this is a new third party, so the same rules
    // serve both screens.
    if (!valide_identidad(!modificar_, EdNit->text(), tipo, EdNombre->text()))
        return false;
    if (!tome())
        return false;
    // A refused save keeps the rows as the user typed them; the error handler said why.
    if (TTercero->applyUpdates(0) != 0)
        return false;
    // Reached only when applyUpdates reported no errors. The NIT is read from the saved row, not
    // from the box.
    grabado(TTercero->text(QStringLiteral("TERC_NIT")));
    return true;
}

void FichaProveedor::leave()
{
    descarte(TTercero, {TProveedores});
    ui::ScreenBase::leave();
}

// === Tfnvoproveedor ==============================================================================

Tfnvoproveedor::Tfnvoproveedor(QWidget *parent)
    : FichaProveedor(QStringLiteral("Tfnvoproveedor"), QStringLiteral("Nuevo acreedor"), false, parent)
{
    setFixedSize(508, 522);
    // Read before the first row is made: both the new-row handler and nueva_fila use it.
    ciudad_sugerida_ = terceros_comun::ciudad_sugerida();
    acceso_ = tiene_acceso(10, 0);
    BtGrabar->setEnabled(acceso_);
    // Set before nueva_fila appends the first row, or that row would lack its defaults. The flags
    // mark the third party as a supplier and as neither customer nor employee.
    TTercero->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("TERC_CLIE"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_PROV"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("TERC_EMPL"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_TIPOID"), QStringLiteral("J"));
        ds.setValue(QStringLiteral("TERC_ESTADO"), QStringLiteral("S"));
        if (!ciudad_sugerida_.isEmpty())
            ds.setValue(QStringLiteral("CIUD_COD"), ciudad_sugerida_);
    };
    // The two buttons beside the city and the country open the cities.
    connect(BtPais, &QPushButton::clicked, this, [] { abra_pantalla_terceros(QStringLiteral("Tfciudades")); });
    RegistroPantallas::instancia().enlace(BtPais, QStringLiteral("Tfciudades"));
    // Qt sends this signal on Enter and again when the box loses the focus, so nit_digitado must
    // cope with being called twice for one NIT; nit_revisado_ is there for that.
    connect(EdNit, &QLineEdit::editingFinished, this, [this] { nit_digitado(); });
    // textEdited comes only from the user's typing, so setText calls do not pass through here.
    // With code "8001", typing on to "80012" or deleting back to "800" carries the code along,
    // since one is the beginning of the other; a code such as "P7" shares no beginning with the
    // NIT and is kept.
    connect(EdNit, &QLineEdit::textEdited, this, [this](const QString &nit) {
        // The code follows the NIT until the user gives it one of its own.
        if (EdCodigo->text().isEmpty() || nit.startsWith(EdCodigo->text()) || EdCodigo->text().startsWith(nit))
            EdCodigo->setText(nit.left(15));
    });
    // The order matters from here: the lists are filled, the dataset is opened, and only then can
    // nueva_fila append a row and select its codes.
    cargue_listas();
    TTercero->setParam(QStringLiteral("NIT"), QString());
    TTercero->open();
    nueva_fila();
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfnvoproveedor::~Tfnvoproveedor() = default;

void Tfnvoproveedor::nueva_fila()
{
    // Appending fires the new-row handler, and muestre then brings those defaults to the boxes.
    // The city and the group are set afterwards so that showing the row does not undo them.
    TTercero->append();
    muestre();
    sugiera_ciudad(CbCiudad, ciudad_sugerida_);
    // Showing a row without a group leaves the list unmoved, so without this line the next
    // supplier would inherit the group of the one just saved.
    if (CbGrupo->count() > 0)
        CbGrupo->setCurrentIndex(0);
    // Forgetting the last NIT makes the next one be looked up even when it is the same number.
    nit_revisado_.clear();
}

void Tfnvoproveedor::activar()
{
    if (!isVisible())
        return;
    // Without the right to create suppliers the screen does not stay.
    if (!acceso_) {
        avise_y_cierre(this, avisado_, kAccesoNoPermitido);
        return;
    }
    cargue_listas();
    if (!cuentas_visibles())
        EdNit->setFocus();
    // Runs once the pending events are done, in case one of them took the focus away after the
    // call above. It steps in only while the form is untouched, with no NIT typed or checked and
    // the accounts box closed, so it does not interrupt the user.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !cuentas_visibles() && !EdNit->hasFocus() && nit_revisado_.isEmpty() && EdNit->text().isEmpty())
            EdNit->setFocus();
    });
}

void Tfnvoproveedor::nit_digitado()
{
    // Kept before nit_cambiado can rewrite the box, because the code is compared with the NIT as
    // the user wrote it. If "800.123.456" becomes "800123456", a code still equal to the written
    // form is changed too, while one typed by hand stays.
    const QString escrito = EdNit->text();
    if (!nit_cambiado(EdNit, EdDv, letras_en_nit_, nit_revisado_))
        return;
    const QString nit = EdNit->text();
    // The code that followed the NIT as written follows the bare NIT.
    if (EdCodigo->text() == escrito.left(15))
        EdCodigo->setText(nit.left(15));
    // Noted before the lookup, so a NIT that was refused or whose lookup failed is not asked about
    // again each time the box is left. functionKey compares against it as well.
    nit_revisado_ = nit;
    if (nit.isEmpty() || !fdmter)
        return;
    try {
        QString bandera;
        fdmter->valide_proveedor(nit, bandera);
        if (bandera == QLatin1String("S")) {
            // The screen stays open with the NIT in place so that the user can correct it.
            ui::dialogs().information(kPreviamenteRegistrado);
            return;
        }
        // On false the screen stays as it is, with everything typed so far.
        if (!marcar_registrado(nit, EdDv, letras_en_nit_, QStringLiteral("NIT ya registrado, marcar como proveedor?")))
            return;
        // Only the group chosen on screen goes with the NIT; the other boxes typed so far are not
        // written.
        marque_proveedor(nit, CbGrupo->currentData().toString());
    } catch (const std::exception &e) {
        // A database error is reported and the screen stays open, so the typed data is not lost.
        fdm->ENoManejada(e);
        return;
    }
    // The third party is a supplier now: what was typed here is not needed.
    FichaProveedor::leave();
}

// The update sets the flag and the insert adds the supplier row only if none exists. Firebird's
// rdb$database has a single row, so the select gives one row or none, and repeating the call adds
// nothing. The NIT appears twice in the values because the insert needs it as a value and again in
// its condition; an empty group goes in as null.
void Tfnvoproveedor::marque_proveedor(const QString &nit, const QString &grupo)
{
    // A supplier row kept from an earlier time stays as it is.
    marque_rol(fdm->Velquor, nit, QStringLiteral("update terceros set terc_prov = 'S' where terc_nit = ?"),
               QStringLiteral("insert into proveedores (terc_nit, grpr_cod, prov_simplificado) "
                              "select ?, ?, 'N' from rdb$database "
                              "where not exists (select 1 from proveedores where terc_nit = ?)"),
               {nit, grupo.isEmpty() ? QVariant() : QVariant(grupo), nit});
}

bool Tfnvoproveedor::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        // A NIT typed and saved at once has not been looked at yet.
        if (EdNit->text().trimmed() != nit_revisado_) {
            // F2 leaves the focus in the NIT box, so the check that runs on leaving it has not
            // happened. The call may close this screen, when an existing third party was marked as
            // supplier, or leave the NIT empty; in both cases there is nothing to save.
            nit_digitado();
            if (!isVisible() || EdNit->text().trimmed().isEmpty())
                return true;
            // A supplier already: it was said, and nothing is saved.
            QString bandera;
            // Asked again because nit_digitado returns no result. A failed lookup also stops the
            // save, since it leaves unknown whether the supplier exists.
            try {
                if (fdmter)
                    fdmter->valide_proveedor(EdNit->text().trimmed(), bandera);
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
                return true;
            }
            if (bandera == QLatin1String("S"))
                return true;
        }
        grabe();
        return true;
    case Qt::Key_F11:
        muestre_cuentas();
        return true;
    // F5 counts as handled even with the accounts box closed, where it does nothing in this
    // screen.
    case Qt::Key_F5:
        if (cuentas_visibles())
            oculte_cuentas();
        return true;
    default:
        return false;
    }
}

void Tfnvoproveedor::grabado(const QString &)
{
    // The next supplier.
    TTercero->close();
    // Closing and opening again lets go of the saved row, so the next supplier starts on a fresh
    // dataset.
    TTercero->open();
    nueva_fila();
    // Hidden directly and not through oculte_cuentas, which would send the focus to the name; the
    // next supplier starts at the NIT.
    PnCuentas->hide();
    EdNit->setFocus();
}

// === Tfmodproveedor ==============================================================================

Tfmodproveedor::Tfmodproveedor(QWidget *parent)
    : FichaProveedor(QStringLiteral("Tfmodproveedor"), QStringLiteral("Modificar acreedor"), true, parent)
{
    setFixedSize(508, 531);
    BtCalificacion = boton(QStringLiteral("F5:Calificación"), this, "BtCalificacion");
    BtDocumento = boton(QStringLiteral("F8:Documento"), this, "BtDocumento");
    // Finds the button row as the last item of the outer layout. The result reads save, accounts,
    // rating, document, cancel; the casts skip the insertion if the layout is not of the expected
    // kind.
    if (auto *capa = qobject_cast<QBoxLayout *>(layout()))
        if (auto *botones = qobject_cast<QBoxLayout *>(capa->itemAt(capa->count() - 1)->layout())) {
            botones->insertWidget(2, BtCalificacion);
            botones->insertWidget(3, BtDocumento);
        }
    RegistroPantallas::instancia().enlace(BtCalificacion, QStringLiteral("Tfcalificaprov"));
    RegistroPantallas::instancia().enlace(BtDocumento, QStringLiteral("Tfdocsterc"));
    RegistroPantallas::instancia().enlace(BtPais, QStringLiteral("Tfcalificaprov"));
    connect(BtCalificacion, &QPushButton::clicked, this, [this] { abra_calificacion(); });
    connect(BtDocumento, &QPushButton::clicked, this, [this] { abra_documentos(); });
    // In this screen the button beside the country opens the same rating screen as F5, not the
    // cities.
    connect(BtPais, &QPushButton::clicked, this, [this] { abra_calificacion(); });
    // Only a user who may change suppliers saves here.
    BtGrabar->setEnabled(tiene_acceso(10, 0));
    cargue_listas();
    // Taken once and kept in nit_, so the rating and document screens open on the supplier shown
    // here. The lists are loaded before lea, which selects the row's codes in them.
    nit_ = tome_nit_consulta();
    lea(nit_);
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfmodproveedor::~Tfmodproveedor() = default;

void Tfmodproveedor::lea(const QString &nit)
{
    // The form is shown whether or not the row was found; activar uses encontrado_ to decide if
    // the screen may stay.
    encontrado_ = lea_tercero(TTercero, nit);
    muestre();
}

void Tfmodproveedor::activar()
{
    if (!isVisible())
        return;
    // The failed read is reported here and not in the constructor, because by now the screen is
    // visible and can be closed.
    if (!encontrado_) {
        avise_y_cierre(this, avisado_, QStringLiteral("Error. No se encontró el tercero."));
        return;
    }
    // A group just added in the groups screen can be chosen.
    cargue_listas();
    if (!cuentas_visibles())
        (EdNombre->isEnabled() ? EdNombre : EdApellido1)->setFocus();
}

void Tfmodproveedor::abra_calificacion()
{
    abra_sobre_tercero(nit_, QStringLiteral("Tfcalificaprov"));
}

void Tfmodproveedor::abra_documentos()
{
    abra_sobre_tercero(nit_, QStringLiteral("Tfdocsterc"));
}

bool Tfmodproveedor::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F11:
        muestre_cuentas();
        return true;
    // F5 does two jobs, as the two button captions say: it closes the accounts box while that is
    // open and opens the rating otherwise.
    case Qt::Key_F5:
        if (cuentas_visibles())
            oculte_cuentas();
        else
            abra_calificacion();
        return true;
    default:
        return false;
    }
}

void Tfmodproveedor::leave()
{
    // With the accounts box open, leaving closes only the box and keeps what was typed; a second
    // call discards the changes and leaves the screen.
    if (cuentas_visibles()) {
        oculte_cuentas();
        return;
    }
    FichaProveedor::leave();
}

void Tfmodproveedor::grabado(const QString &)
{
    // The base method is called directly because the rows are already saved and need no
    // discarding. This class's own leave would also stop at an open accounts box, and F2 pressed
    // there would save without closing the screen.
    ui::ScreenBase::leave();
}
