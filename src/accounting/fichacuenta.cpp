/*
 * Creates or modifies one account row, in the local chart or the NIIF chart according to a flag
 * fixed at construction. nueva() or lea() opens the row in TCuenta, muestre() copies it to the
 * boxes, tome() copies the boxes back, and guarde() validates, posts and applies it, then reloads
 * the account or starts a blank one. The handlers share mostrando_, which is set while code fills
 * the boxes so that a toggle does not alter other boxes. They also share marks of the last text
 * checked, so that leaving a box unchanged does not repeat its lookup. The flags kept by lea()
 * decide at save time whether to offer the change to the sub-accounts.
 */
#include "accounting/fichacuenta.h"

#include "accounting/dmcnt.h"
#include "accounting/puc.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallamaestra.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kSinAccesoCuenta = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// The third-party, centre and withholding flags are compared with S, so an empty value shows as
// unticked. CUEN_ACTIVA and CUEN_AJUSDB are compared with N instead, so an empty value there shows
// as active and debit.
const QString kCuentaSi = QStringLiteral("S");
const QString kCuentaNo = QStringLiteral("N");

QString bandera_cuenta(const QCheckBox *caja) { return caja->isChecked() ? kCuentaSi : kCuentaNo; }

// A box left blank is stored as NULL, not as an empty text, and spaces around the code are
// dropped.
QVariant cuenta_o_nulo(const QString &texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed()); }

QLineEdit *caja_de_cuenta(QWidget *padre, const char *nombre, int largo)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    return c;
}

// A number box of `decimales` decimals at the most, digits and one point.
QLineEdit *caja_numero_cuenta(QWidget *padre, const char *nombre, int decimales)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setAlignment(Qt::AlignRight);
    // With 2 decimals, 1234.56 can be typed and 1234.567 cannot; the whole part stops at 13
    // digits. Both parts may be empty, so a blank box and a lone point also pass here, and tome()
    // has to deal with them.
    c->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,13}(\\.[0-9]{0,%1})?").arg(decimales)), c));
    return c;
}

QRadioButton *opcion_cuenta(const QString &texto, QWidget *padre, const char *nombre)
{
    auto *r = new QRadioButton(texto, padre);
    r->setObjectName(QString::fromLatin1(nombre));
    return r;
}

// NULL becomes an empty box, which keeps it apart from a stored 0.
QString texto_numero_cuenta(const QVariant &valor) { return valor.isNull() ? QString() : db::variantToText(valor); }

}  // namespace

// Writes the three flags to the account and to every account whose code begins with its code,
// inside the caller's transaction, and returns the number of rows changed. Code 1105 reaches 1105,
// 110505 and 11050501, but not 1110. It neither commits nor catches, so a failure goes up to
// whoever owns the transaction.
int propague_banderas(db::Transaction &tr, bool niif, const QString &codigo, const QString &tercero, const QString &centro,
                      const QString &retencion)
{
    // Every code starts with an empty prefix, so without this test a blank code would rewrite the
    // flags of the whole chart.
    if (codigo.trimmed().isEmpty())
        return 0;
    db::Statement s(tr, niif ? QStringLiteral("update CUENTAS_NIIF set CUEN_TERCERO = ?, CUEN_CENTRO = ?, CUEN_RETENCION = ? "
                                              "where CUEN_COD starting with ?")
                             : QStringLiteral("update CUENTAS set CUEN_TERCERO = ?, CUEN_CENTRO = ?, CUEN_RETENCION = ? "
                                              "where CUEN_COD starting with ?"));
    s.bindAll({tercero, centro, retencion, codigo.trimmed()});
    s.execute();
    return s.affectedRows();
}

// Both flags must be set before the body runs: niif_ decides the table named in the query and
// modificar_ decides which controls are built. No row is read here; nueva() or lea() has to
// follow.
FichaCuenta::FichaCuenta(bool niif, bool modificar, QWidget *parent) : ui::ScreenBase(parent), niif_(niif), modificar_(modificar)
{
    TCuenta = new db::ClientDataSet(fdm->Velquor, niif_ ? QStringLiteral("TCuentasniif") : QStringLiteral("TCuentas"), this);
    TCuenta->setProviderName(niif_ ? QStringLiteral("TCuentasniif") : QStringLiteral("TCuentas"));
    // The query fetches one account by its key; nueva() and lea() set CODIGO before each opening.
    TCuenta->setCommandText(QStringLiteral("select * from ") + tabla() + QStringLiteral(" where CUEN_COD = :CODIGO"));
    TCuenta->setUpdateTable(tabla());
    TCuenta->setKeyFields({QStringLiteral("CUEN_COD")});
    cree_controles();
}

FichaCuenta::~FichaCuenta() = default;

// Both charts use the same column names for what the two cards share, so one set of queries serves
// them with just the table name changed.
QString FichaCuenta::tabla() const { return niif_ ? QStringLiteral("CUENTAS_NIIF") : QStringLiteral("CUENTAS"); }

// --- controls ------------------------------------------------------------------------------------

void FichaCuenta::cree_controles()
{
    // Some controls exist in certain variants only: the adjustment and equivalence boxes on the
    // local chart, the state box and the move buttons when modifying, the PUC button on the new
    // local card. Code that touches them must first test the flag or the pointer, as muestre() and
    // tome() do.
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(3);

    auto *cabeza = new QGridLayout;
    cabeza->setVerticalSpacing(2);
    EdCodigo = caja_de_cuenta(this, "EdCodigo", 20);
    // When modifying, the code is the key of the row being edited, so it is shown but cannot be
    // typed over or focused, and tome() does not write it back.
    EdCodigo->setReadOnly(modificar_);
    if (modificar_)
        EdCodigo->setFocusPolicy(Qt::NoFocus);
    EdNombre = caja_de_cuenta(this, "EdNombre", 60);
    cabeza->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    cabeza->addWidget(EdCodigo, 0, 1);
    cabeza->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 1, 0);
    cabeza->addWidget(EdNombre, 1, 1);
    capa->addLayout(cabeza);

    // Third parties and centres.
    auto *detalle = new QGroupBox(QStringLiteral(" Detalle de la cuenta "), this);
    auto *capaDetalle = new QHBoxLayout(detalle);
    capaDetalle->setContentsMargins(6, 2, 6, 2);
    ChTercero = new QCheckBox(QStringLiteral("Ter&ceros:"), detalle);
    ChTercero->setObjectName(QStringLiteral("ChTercero"));
    ChCentro = new QCheckBox(modificar_ && !niif_ ? QStringLiteral("Centros c&osto:") : QStringLiteral("Centr&os costo:"), detalle);
    ChCentro->setObjectName(QStringLiteral("ChCentro"));
    capaDetalle->addWidget(ChTercero);
    capaDetalle->addWidget(ChCentro);
    capaDetalle->addStretch();
    capa->addWidget(detalle);

    // Withholding.
    auto *retencion = new QGroupBox(QStringLiteral(" Retención "), this);
    auto *capaRetencion = new QGridLayout(retencion);
    capaRetencion->setContentsMargins(6, 2, 6, 2);
    capaRetencion->setVerticalSpacing(2);
    ChRetencion = new QCheckBox(QStringLiteral("Acumular información para certi&ficados:"), retencion);
    ChRetencion->setObjectName(QStringLiteral("ChRetencion"));
    EdBase = caja_numero_cuenta(retencion, "EdBase", 2);
    EdPorcentaje = caja_numero_cuenta(retencion, "EdPorcentaje", 4);
    capaRetencion->addWidget(ChRetencion, 0, 0, 1, 4);
    capaRetencion->addWidget(new QLabel(QStringLiteral("Base mínima:"), retencion), 1, 0);
    capaRetencion->addWidget(EdBase, 1, 1);
    capaRetencion->addWidget(new QLabel(QStringLiteral("Porcentaje:"), retencion), 1, 2);
    capaRetencion->addWidget(EdPorcentaje, 1, 3);
    capa->addWidget(retencion);

    // Inflation adjustments (local chart).
    if (!niif_) {
        GbAjustes = new QGroupBox(QStringLiteral(" Ajustes inflación "), this);
        auto *capaAjustes = new QGridLayout(GbAjustes);
        capaAjustes->setContentsMargins(6, 2, 6, 2);
        capaAjustes->setVerticalSpacing(2);
        ChAjustable = new QCheckBox(QStringLiteral("Aj&ustable:"), GbAjustes);
        ChAjustable->setObjectName(QStringLiteral("ChAjustable"));
        EdCtaAjuste = caja_de_cuenta(GbAjustes, "EdCtaAjuste", 20);
        EdCtaCorreccion = caja_de_cuenta(GbAjustes, "EdCtaCorreccion", 20);
        // Radio buttons exclude one another among children of the same parent, so nature, kind and
        // state each get a group box of their own. With a shared parent, choosing Crédito would
        // untick Normal.
        auto *naturaleza = new QGroupBox(QStringLiteral("Naturaleza ajuste"), GbAjustes);
        auto *capaNaturaleza = new QHBoxLayout(naturaleza);
        capaNaturaleza->setContentsMargins(4, 0, 4, 0);
        RbDebito = opcion_cuenta(QStringLiteral("Dé&bito"), naturaleza, "RbDebito");
        RbCredito = opcion_cuenta(QStringLiteral("Cré&dito"), naturaleza, "RbCredito");
        capaNaturaleza->addWidget(RbDebito);
        capaNaturaleza->addWidget(RbCredito);
        capaAjustes->addWidget(ChAjustable, 0, 0);
        capaAjustes->addWidget(naturaleza, 0, 1, 2, 1);
        capaAjustes->addWidget(new QLabel(QStringLiteral("Cuenta Ajuste:"), GbAjustes), 1, 0);
        capaAjustes->addWidget(EdCtaAjuste, 2, 0);
        capaAjustes->addWidget(new QLabel(QStringLiteral("Cta corrección:"), GbAjustes), 1, 2);
        capaAjustes->addWidget(EdCtaCorreccion, 2, 2);
        capa->addWidget(GbAjustes);
    }

    // Kind of account, and its state on the modify screens.
    auto *fila = new QHBoxLayout;
    GbTipo = new QGroupBox(QStringLiteral(" Tipo de cuenta "), this);
    auto *capaTipo = new QGridLayout(GbTipo);
    capaTipo->setContentsMargins(6, 0, 6, 0);
    capaTipo->setVerticalSpacing(0);
    RbNormal = opcion_cuenta(QStringLiteral("Nor&mal"), GbTipo, "RbNormal");
    RbInventario = opcion_cuenta(QStringLiteral("&Inventario"), GbTipo, "RbInventario");
    RbCartera = opcion_cuenta(QStringLiteral("Ca&rtera"), GbTipo, "RbCartera");
    RbActivoFijo = opcion_cuenta(niif_ ? QStringLiteral("&A. Fijo") : modificar_ ? QStringLiteral("&A.Fijo") : QStringLiteral("&Activo"), GbTipo,
                          "RbActivoFijo");
    capaTipo->addWidget(RbNormal, 0, 0);
    capaTipo->addWidget(RbInventario, 0, 1);
    capaTipo->addWidget(RbCartera, 1, 0);
    capaTipo->addWidget(RbActivoFijo, 1, 1);
    fila->addWidget(GbTipo, 1);
    if (modificar_) {
        GbEstado = new QGroupBox(QStringLiteral("Estado "), this);
        auto *capaEstado = new QVBoxLayout(GbEstado);
        capaEstado->setContentsMargins(6, 0, 6, 0);
        capaEstado->setSpacing(0);
        RbActiva = opcion_cuenta(QStringLiteral("Ac&tivo"), GbEstado, "RbActiva");
        RbInactiva = opcion_cuenta(QStringLiteral("I&nactivo"), GbEstado, "RbInactiva");
        capaEstado->addWidget(RbActiva);
        capaEstado->addWidget(RbInactiva);
        fila->addWidget(GbEstado);
    }
    capa->addLayout(fila);

    // NIIF equivalence (local chart).
    if (!niif_) {
        GbEquivalencia = new QGroupBox(QStringLiteral("Equivalencia NIIF"), this);
        auto *capaEq = new QHBoxLayout(GbEquivalencia);
        capaEq->setContentsMargins(6, 0, 6, 2);
        EdEquivalencia = caja_de_cuenta(GbEquivalencia, "EdEquivalencia", 20);
        EdEquivalencia->setFixedWidth(110);
        // This box just displays the name that goes with the code beside it; tome() stores the
        // code alone.
        EdNombreEquivalencia = new QLineEdit(GbEquivalencia);
        EdNombreEquivalencia->setObjectName(QStringLiteral("EdNombreEquivalencia"));
        EdNombreEquivalencia->setReadOnly(true);
        EdNombreEquivalencia->setFocusPolicy(Qt::NoFocus);
        capaEq->addWidget(new QLabel(QStringLiteral("Cuenta:"), GbEquivalencia));
        capaEq->addWidget(EdEquivalencia);
        capaEq->addWidget(EdNombreEquivalencia, 1);
        capa->addWidget(GbEquivalencia);
        // A line edit has no double-click signal, so the double click that opens the account
        // picker is caught in eventFilter().
        EdEquivalencia->installEventFilter(this);
        connect(EdEquivalencia, &QLineEdit::editingFinished, this, [this] { muestre_equivalencia(); });
    }
    capa->addStretch();

    // Buttons.
    auto *botones = new QHBoxLayout;
    botones->setSpacing(2);
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    botones->addWidget(BtGrabar);
    if (modificar_) {
        BtAnterior = ui::keyButton(QStringLiteral("F4: Anterior"), this, "BtAnterior");
        BtSiguiente = ui::keyButton(QStringLiteral("F5: Siguiente"), this, "BtSiguiente");
        botones->addWidget(BtAnterior);
        botones->addWidget(BtSiguiente);
        connect(BtAnterior, &QPushButton::clicked, this, [this] { mueva(false); });
        connect(BtSiguiente, &QPushButton::clicked, this, [this] { mueva(true); });
    } else if (!niif_) {
        BtPuc = ui::keyButton(QStringLiteral("PUC"), this, "BtPuc");
        botones->addWidget(BtPuc);
        connect(BtPuc, &QPushButton::clicked, this, [this] { copie_puc(); });
    }
    // The modify screens' six buttons do not fit one row of the screen's width: three a row, the
    // rows and the boxes above them a little tighter, so that the screen keeps its size.
    QHBoxLayout *resto = botones;
    if (modificar_) {
        capa->setSpacing(2);
        capa->setContentsMargins(6, 3, 6, 3);
        capa->addLayout(botones);
        // From here on the remaining buttons go to a second row. On the new cards resto still
        // points at the first row, which has not been added to the screen yet.
        resto = new QHBoxLayout;
        resto->setSpacing(2);
    }
    BtInventario = ui::keyButton(QStringLiteral("Inventario"), this, "BtInventario");
    resto->addWidget(BtInventario);
    BtCancelar = ui::keyButton(QStringLiteral("Esc: Cancelar"), this, "BtCancelar");
    resto->addWidget(BtCancelar);
    if (modificar_) {
        BtSalir = ui::keyButton(QStringLiteral("Salir"), this, "BtSalir");
        resto->addWidget(BtSalir);
        connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    }
    // On the new cards this adds the single row of buttons; when modifying, the first row was
    // added above and this is the second.
    capa->addLayout(resto);
    if (modificar_)
        for (QPushButton *b : {BtGrabar, BtAnterior, BtSiguiente, BtInventario, BtCancelar, BtSalir})
            b->setFixedHeight(20);
    RegistroPantallas::instancia().enlace(BtInventario, QStringLiteral("Tfarticulos"));

    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtInventario, &QPushButton::clicked, this, [this] { abra_inventario(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    if (!modificar_)
        connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { codigo_digitado(); });
    // toggled is also emitted when code calls setChecked(), not just on a click, which is why the
    // handlers look at mostrando_ before changing other boxes.
    connect(ChRetencion, &QCheckBox::toggled, this, [this](bool si) { retencion_cambiada(si); });
    if (ChAjustable) {
        connect(ChAjustable, &QCheckBox::toggled, this, [this](bool si) { ajustable_cambiado(si); });
        connect(EdCtaAjuste, &QLineEdit::editingFinished, this, [this] { cuenta_ajuste_digitada(EdCtaAjuste); });
        connect(EdCtaCorreccion, &QLineEdit::editingFinished, this, [this] { cuenta_ajuste_digitada(EdCtaCorreccion); });
    }
}

// --- the row and the boxes -----------------------------------------------------------------------

void FichaCuenta::nueva(const QString &codigo)
{
    TCuenta->close();
    TCuenta->clearParams();
    // A comparison with NULL is true for no row, so the opening brings the columns and an empty
    // set, ready for append().
    TCuenta->setParam(QStringLiteral("CODIGO"), QVariant());
    try {
        TCuenta->open();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    TCuenta->append();
    // The same letter N means two things here: the normal kind in CUEN_TIPO and "no" in the three
    // flags.
    for (const char *c : {"CUEN_TIPO", "CUEN_TERCERO", "CUEN_CENTRO", "CUEN_RETENCION"})
        TCuenta->setValue(QString::fromLatin1(c), kCuentaNo);
    TCuenta->setValue(QStringLiteral("CUEN_BASEMIN"), 0);
    TCuenta->setValue(QStringLiteral("CUEN_PORC"), 0);
    if (niif_) {
        // A NIIF account is active from the start; a local one takes the database's default.
        TCuenta->setValue(QStringLiteral("CUEN_ACTIVA"), kCuentaSi);
    } else {
        TCuenta->setValue(QStringLiteral("CUEN_AJUSDB"), kCuentaSi);
    }
    // Forgotten so that a code typed on this blank card is looked up even when it equals the one
    // checked on the card before.
    codigo_revisado_.clear();
    muestre();
    if (!codigo.trimmed().isEmpty()) {
        // setText() does not emit editingFinished, so a code handed in by the caller is checked
        // explicitly. If the account already exists, the user is told and the box is emptied, just
        // as with a typed code.
        EdCodigo->setText(codigo.trimmed());
        codigo_digitado();
    }
    EdCodigo->setFocus();
}

// Returns false both when the account does not exist and when the query fails; in the second case
// the error has already gone to the handler. On success the row stays in edit state, so tome() can
// write into it straight away.
bool FichaCuenta::lea(const QString &codigo)
{
    TCuenta->close();
    TCuenta->clearParams();
    TCuenta->setParam(QStringLiteral("CODIGO"), codigo);
    try {
        TCuenta->open();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (TCuenta->isEmpty())
        return false;
    TCuenta->edit();
    // The flags as the database holds them. guarde() compares the boxes with these to know whether
    // there is a change worth offering to the sub-accounts, so they must be taken before the user
    // can touch the boxes.
    tercero_leido_ = TCuenta->text(QStringLiteral("CUEN_TERCERO"));
    centro_leido_ = TCuenta->text(QStringLiteral("CUEN_CENTRO"));
    retencion_leido_ = TCuenta->text(QStringLiteral("CUEN_RETENCION"));
    muestre();
    revise_bloqueo();
    return true;
}

// Fills every box from the current row, or empties them when there is none. It leaves the dataset
// unchanged, and resets mostrando_ at the end so that the user's own clicks have their effects
// again.
void FichaCuenta::muestre()
{
    mostrando_ = true;
    const bool hay = TCuenta->isActive() && !TCuenta->isEmpty();
    auto texto = [&](const char *campo) { return hay ? TCuenta->text(QString::fromLatin1(campo)).trimmed() : QString(); };
    EdCodigo->setText(texto("CUEN_COD"));
    EdNombre->setText(texto("CUEN_NOM"));
    ChTercero->setChecked(texto("CUEN_TERCERO") == kCuentaSi);
    ChCentro->setChecked(texto("CUEN_CENTRO") == kCuentaSi);
    ChRetencion->setChecked(texto("CUEN_RETENCION") == kCuentaSi);
    EdBase->setText(hay ? texto_numero_cuenta(TCuenta->value(QStringLiteral("CUEN_BASEMIN"))) : QString());
    EdPorcentaje->setText(hay ? texto_numero_cuenta(TCuenta->value(QStringLiteral("CUEN_PORC"))) : QString());
    // Called by hand because toggled fires just when the tick changes: a box that was unticked and
    // stays so would leave the base and percentage in whatever enabled state they had.
    retencion_cambiada(ChRetencion->isChecked());
    // I, C and A choose inventory, receivables and fixed asset; any other value, an empty one
    // included, falls to Normal.
    const QString tipo = texto("CUEN_TIPO");
    (tipo == QLatin1String("I") ? RbInventario : tipo == QLatin1String("C") ? RbCartera : tipo == QLatin1String("A") ? RbActivoFijo : RbNormal)
        ->setChecked(true);
    if (GbEstado)
        (texto("CUEN_ACTIVA") == kCuentaNo ? RbInactiva : RbActiva)->setChecked(true);
    if (!niif_) {
        EdCtaAjuste->setText(texto("CUEN_CTAJUSTE"));
        EdCtaCorreccion->setText(texto("CUEN_CTACORRECION"));
        (texto("CUEN_AJUSDB") == kCuentaNo ? RbCredito : RbDebito)->setChecked(true);
        // No column of its own says that the account is adjustable: the tick is derived from there
        // being an adjustment account.
        ChAjustable->setChecked(!EdCtaAjuste->text().isEmpty());
        ajustable_cambiado(ChAjustable->isChecked());
        // The stored accounts count as already checked, so walking through these boxes without
        // changing them does not validate them again.
        EdCtaAjuste->setProperty("revisada", EdCtaAjuste->text());
        EdCtaCorreccion->setProperty("revisada", EdCtaCorreccion->text());
        EdEquivalencia->setText(texto("CUEN_EQNIIF"));
        muestre_equivalencia();
    }
    mostrando_ = false;
}

// Copies the boxes into the row in memory; nothing reaches the database until guarde() applies it.
// Returns false when there is no row or when the dataset refuses at least one value.
bool FichaCuenta::tome()
{
    if (!TCuenta->isActive() || TCuenta->isEmpty())
        return false;
    bool ok = true;
    auto ponga = [&](const char *campo, const QVariant &valor) {
        // setValue() stands before the && on purpose: it then runs for each field even after an
        // earlier refusal. The other way round, the first refusal would skip all the fields that
        // follow.
        ok = TCuenta->setValue(QString::fromLatin1(campo), valor) && ok;
    };
    if (!modificar_)
        ponga("CUEN_COD", EdCodigo->text().trimmed());
    ponga("CUEN_NOM", EdNombre->text().trimmed());
    ponga("CUEN_TERCERO", bandera_cuenta(ChTercero));
    ponga("CUEN_CENTRO", bandera_cuenta(ChCentro));
    ponga("CUEN_RETENCION", bandera_cuenta(ChRetencion));
    // An empty base or percentage is 0, the database's own default.
    auto numero = [](const QLineEdit *caja) -> QVariant {
        const QString t = caja->text().trimmed();
        if (t.isEmpty())
            return QVariant::fromValue(db::Decimal());
        const std::optional<db::Decimal> d = db::Decimal::parse(t);
        // 1000.50 is passed as a decimal. A text that does not parse is passed on as typed, so it
        // is not silently turned into 0.
        return d ? QVariant::fromValue(*d) : QVariant(t);
    };
    ponga("CUEN_BASEMIN", numero(EdBase));
    ponga("CUEN_PORC", numero(EdPorcentaje));
    ponga("CUEN_TIPO", RbInventario->isChecked() ? QStringLiteral("I")
                       : RbCartera->isChecked()  ? QStringLiteral("C")
                       : RbActivoFijo->isChecked() ? QStringLiteral("A")
                                                  : QStringLiteral("N"));
    // The new cards have no state box, so CUEN_ACTIVA keeps what nueva() left in it.
    if (GbEstado)
        ponga("CUEN_ACTIVA", RbInactiva->isChecked() ? kCuentaNo : kCuentaSi);
    if (!niif_) {
        ponga("CUEN_CTAJUSTE", cuenta_o_nulo(EdCtaAjuste->text()));
        ponga("CUEN_CTACORRECION", cuenta_o_nulo(EdCtaCorreccion->text()));
        ponga("CUEN_AJUSDB", RbCredito->isChecked() ? kCuentaNo : kCuentaSi);
        ponga("CUEN_EQNIIF", cuenta_o_nulo(EdEquivalencia->text()));
    }
    return ok;
}

// --- typing --------------------------------------------------------------------------------------

void FichaCuenta::codigo_digitado()
{
    if (modificar_)
        return;
    const QString codigo = EdCodigo->text().trimmed();
    // editingFinished comes with Enter and again when the box loses the focus; the second time the
    // code is the same and there is nothing more to do.
    if (codigo == codigo_revisado_)
        return;
    // Remembered before the query and the message, because a message that takes the focus from the
    // box can emit editingFinished again and enter here a second time with the same code.
    codigo_revisado_ = codigo;
    if (codigo.isEmpty())
        return;
    try {
        if (!fdm->Velquor.selectOne(QStringLiteral("select CUEN_NOM from ") + tabla() + QStringLiteral(" where CUEN_COD = ?"), {codigo})
                 .isEmpty()) {
            ui::dialogs().information(QStringLiteral("La cuenta ") + codigo + QStringLiteral(" ya existe."));
            EdCodigo->clear();
            // Cleared together with the box, so that typing the same existing code again gives the
            // message again instead of being taken as checked.
            codigo_revisado_.clear();
            EdCodigo->setFocus();
            return;
        }
        // A new account takes its parent's flags.
        QString padre;
        if (fdmcnt)
            fdmcnt->padre(codigo, padre);
        // An account with no parent keeps the flags now on the card.
        if (padre.isEmpty())
            return;
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION from ") + tabla() +
                                                     QStringLiteral(" where CUEN_COD = ?"),
                                                 {padre});
        if (r.isEmpty())
            return;
        // The parent's flags are copied exactly as they are. Without this mark, ticking the
        // withholding box would also tick third parties, even for a parent that has S in
        // CUEN_RETENCION and N in CUEN_TERCERO. Its base and percentage are not copied.
        mostrando_ = true;
        ChTercero->setChecked(r.text(0).trimmed() == kCuentaSi);
        ChCentro->setChecked(r.text(1).trimmed() == kCuentaSi);
        ChRetencion->setChecked(r.text(2).trimmed() == kCuentaSi);
        retencion_cambiada(ChRetencion->isChecked());
        mostrando_ = false;
    } catch (const std::exception &e) {
        // An exception can arrive after the mark was set; left on, it would silence the effects of
        // the user's later clicks.
        mostrando_ = false;
        fdm->ENoManejada(e);
    }
}

// Opening or closing the two number boxes applies in all cases; the changes to other boxes below
// are for a click by the user, not for a row being shown.
void FichaCuenta::retencion_cambiada(bool marcada)
{
    EdBase->setEnabled(marcada);
    EdPorcentaje->setEnabled(marcada);
    if (mostrando_)
        return;
    if (marcada) {
        // A withholding account is one of third parties.
        ChTercero->setChecked(true);
    } else {
        // Emptied boxes are saved as 0 by tome(), so unticking withholding also removes the stored
        // base and percentage.
        EdBase->clear();
        EdPorcentaje->clear();
    }
}

void FichaCuenta::ajustable_cambiado(bool marcado)
{
    for (QWidget *w : {static_cast<QWidget *>(EdCtaAjuste), static_cast<QWidget *>(EdCtaCorreccion), static_cast<QWidget *>(RbDebito),
                       static_cast<QWidget *>(RbCredito)})
        w->setEnabled(marcado);
    // The accounts of an account that is not adjusted are not kept hidden behind closed boxes.
    if (!marcado && !mostrando_) {
        EdCtaAjuste->clear();
        EdCtaCorreccion->clear();
        // The marks go with the texts: if the box is ticked again and the same account typed, it
        // is checked anew.
        EdCtaAjuste->setProperty("revisada", QString());
        EdCtaCorreccion->setProperty("revisada", QString());
    }
}

void FichaCuenta::cuenta_ajuste_digitada(QLineEdit *caja)
{
    const QString codigo = caja->text().trimmed();
    if (codigo == caja->property("revisada").toString())
        return;
    // Marked before the check, so that a second editingFinished raised while it runs finds the
    // same text and stops.
    caja->setProperty("revisada", codigo);
    // An empty box is accepted here. That the two accounts go together is checked at save time,
    // since while typing one of them is necessarily filled in first.
    if (codigo.isEmpty() || !fdmcnt)
        return;
    if (!fdmcnt->valide_cuenta(codigo)) {
        // A refused account is emptied and its mark too, so typing it again repeats the check.
        caja->clear();
        caja->setProperty("revisada", QString());
    }
}

// Shows the name of the NIIF account in the equivalence box; a blank code gives a blank name. On
// the NIIF card the box does not exist and nothing is done.
void FichaCuenta::muestre_equivalencia()
{
    if (!EdEquivalencia)
        return;
    QString nombre;
    const QString codigo = EdEquivalencia->text().trimmed();
    if (!codigo.isEmpty() && fdmcnt)
        fdmcnt->nom_cuenta_niif(codigo, nombre);
    EdNombreEquivalencia->setText(nombre);
}

void FichaCuenta::elija_equivalencia()
{
    ValidadorCuentas *v = validador_cuentas();
    if (!v || !EdEquivalencia)
        return;
    QString cuenta;
    // When nothing is chosen the box keeps the code it had.
    if (!v->seleccione_cuenta(true, EdEquivalencia->text().trimmed(), cuenta, true))
        return;
    // setText() does not emit editingFinished, so the name has to be refreshed by hand.
    EdEquivalencia->setText(cuenta);
    muestre_equivalencia();
    EdEquivalencia->setFocus();
}

// Closes the flags and the kind of an account that has postings in its own book, its own or those
// of any code below it: a posting on 110505 also locks 1105. lea() calls it for each account
// shown, so the lock is worked out again after every move and every save.
void FichaCuenta::revise_bloqueo()
{
    bloqueada_ = false;
    if (modificar_ && TCuenta->isActive() && !TCuenta->isEmpty()) {
        const QString codigo = TCuenta->text(QStringLiteral("CUEN_COD")).trimmed();
        try {
            // One matching row is enough to know that there are postings, so the query stops at
            // the first instead of counting them.
            bloqueada_ = !fdm->Velquor
                              .selectOne((niif_ ? QStringLiteral("select first 1 1 from COMPROBANTE_DETALLE_NIIF")
                                                : QStringLiteral("select first 1 1 from COMPROBANTE_DETALLE")) +
                                             QStringLiteral(" where CUEN_COD starting with ?"),
                                         {codigo})
                              .isEmpty();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            bloqueada_ = true;   // unknown: kept as it is
        }
    }
    // Disabling the group box disables its four radio buttons with it. The name, the adjustment
    // accounts, the equivalence and the state are not touched by the lock.
    for (QWidget *w : {static_cast<QWidget *>(ChTercero), static_cast<QWidget *>(ChCentro), static_cast<QWidget *>(ChRetencion),
                       static_cast<QWidget *>(GbTipo)})
        w->setEnabled(!bloqueada_);
}

// --- saving --------------------------------------------------------------------------------------

bool FichaCuenta::valide_antes_de_grabar()
{
    if (!modificar_) {
        // A code typed and saved at once has not been looked at yet.
        if (EdCodigo->text().trimmed() != codigo_revisado_) {
            codigo_digitado();
            // codigo_digitado() empties the box when the account exists and has already said so;
            // leaving here avoids a second message about a missing code.
            if (EdCodigo->text().trimmed().isEmpty())
                return false;
        }
        if (EdCodigo->text().trimmed().isEmpty()) {
            ui::dialogs().information(QStringLiteral("Falta ingresar el código de la cuenta."));
            EdCodigo->setFocus();
            return false;
        }
    }
    if (EdNombre->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el nombre de la cuenta."));
        EdNombre->setFocus();
        return false;
    }
    // True when exactly one of the two is blank: both filled or both blank go through. The focus
    // then goes to the one that is missing.
    if (!niif_ && EdCtaAjuste->text().trimmed().isEmpty() != EdCtaCorreccion->text().trimmed().isEmpty()) {
        ui::dialogs().information(QString::fromUtf8("Debe ingresar tanto la cuenta de ajuste como la de corrección."));
        (EdCtaAjuste->text().trimmed().isEmpty() ? EdCtaAjuste : EdCtaCorreccion)->setFocus();
        return false;
    }
    return true;
}

// Returns true only when the row reached the database. The order matters: validate, copy the
// boxes, post, ask about the sub-accounts, apply, and only then reload, because reloading replaces
// both the row and the flags as read.
bool FichaCuenta::guarde(bool preguntar_subcuentas)
{
    // revise_acceso() disables this button when access is refused. Testing it here makes the
    // refusal hold for F2 and for the move keys too, which do not go through a click on the
    // button.
    if (!BtGrabar->isEnabled())
        return false;
    if (!valide_antes_de_grabar())
        return false;
    if (!tome())
        return false;
    if (TCuenta->state() == db::ClientDataSet::Edit || TCuenta->state() == db::ClientDataSet::Insert)
        if (!TCuenta->post())
            return false;
    // Taken from the row now, since it is needed to propagate the flags and to read the account
    // again after the save.
    const QString codigo = TCuenta->text(QStringLiteral("CUEN_COD")).trimmed();
    const QString tercero = bandera_cuenta(ChTercero), centro = bandera_cuenta(ChCentro), retencion = bandera_cuenta(ChRetencion);
    // The question comes before the save so that the account and its sub-accounts are written in
    // one transaction: both or neither.
    bool propagar = false;
    // Asked when at least one of the three flags differs from what lea() read. mueva() passes
    // false, so F4 and F5 save a changed flag in this account alone, without asking.
    if (modificar_ && preguntar_subcuentas &&
        (tercero != tercero_leido_ || centro != centro_leido_ || retencion != retencion_leido_))
        propagar = ui::dialogs().question(QStringLiteral("Desea aplicar el cambio a las subcuentas?")) == ui::Answer::Yes;
    if (propagar)
        TCuenta->beforeCommit = [this, codigo, tercero, centro, retencion](db::Transaction &tr) {
            propague_banderas(tr, niif_, codigo, tercero, centro, retencion);
        };
    const int errores = TCuenta->applyUpdates(0);
    // The hook belongs to this one save and is removed whether or not it succeeded; left in place,
    // the next save would write these old flags over the sub-accounts again.
    TCuenta->beforeCommit = nullptr;
    if (errores != 0) {
        // What was typed stays; the error handler said why.
        if (modificar_)
            TCuenta->edit();
        return false;
    }
    // Reading the account again renews the flags used for comparison and the lock. On a new card
    // the boxes are emptied for the next account.
    if (modificar_)
        lea(codigo);
    else
        nueva();
    return true;
}

bool FichaCuenta::grabe()
{
    return guarde(true);
}

// Saves the account and then shows its neighbour. The save is not optional: if it is refused, for
// example because the name is blank, the card stays where it is. The result is true only when
// another account was read.
bool FichaCuenta::mueva(bool siguiente)
{
    if (!modificar_)
        return false;
    if (!guarde(false))
        return false;
    const QString codigo = TCuenta->isActive() && !TCuenta->isEmpty() ? TCuenta->text(QStringLiteral("CUEN_COD")).trimmed() : QString();
    db::Row r;
    try {
        // Neighbours follow the order of the code as text, so an account is followed by its
        // sub-accounts: after 1105 comes 110505, and 1110 later. Descending order is needed
        // backwards, or the first row would be the start of the chart instead of the nearest code.
        r = fdm->Velquor.selectOne(siguiente ? QStringLiteral("select first 1 CUEN_COD from ") + tabla() +
                                                   QStringLiteral(" where CUEN_COD > ? order by CUEN_COD")
                                             : QStringLiteral("select first 1 CUEN_COD from ") + tabla() +
                                                   QStringLiteral(" where CUEN_COD < ? order by CUEN_COD desc"),
                                   {codigo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // There is no account beyond this one: it beeps and the card stays on the account, which has
    // already been saved and read again.
    if (r.isEmpty()) {
        ++pitidos;
        QApplication::beep();
        return false;
    }
    return lea(r.text(0).trimmed());
}

void FichaCuenta::copie_puc()
{
    if (modificar_ || niif_)
        return;
    auto *puc = ui::ScreenBase::create<Tfpuc>();
    QVariantMap elegida;
    // The chosen row is copied into a local variable because the picker no longer exists when it
    // is used. The reference captured stays valid, since the picker is freed before this function
    // ends.
    connect(puc, &Tfpuc::seleccionada, this, [&elegida](const QVariantMap &fila) { elegida = fila; });
    const int resultado = ejecute_modal(puc);   // frees the picker
    // Closing the picker without choosing leaves the card and what was typed in it untouched.
    if (resultado != 1 || elegida.isEmpty())
        return;
    // The unsaved row is dropped before nueva() opens an empty one in its place.
    TCuenta->cancel();
    TCuenta->cancelUpdates();
    nueva();
    const auto campo = [&elegida](const char *nombre) { return elegida.value(QString::fromLatin1(nombre)).toString().trimmed(); };
    EdCodigo->setText(campo("PUC_COD"));
    // Must come before the boxes below are filled: it brings the parent's flags, which the chosen
    // row then overrides, and it turns mostrando_ off when it ends, so the mark has to be set
    // after it.
    codigo_digitado();
    mostrando_ = true;
    EdNombre->setText(campo("PUC_NOM"));
    ChTercero->setChecked(campo("PUC_TERC") == kCuentaSi);
    ChRetencion->setChecked(campo("PUC_RETEN") == kCuentaSi);
    ChCentro->setChecked(false);
    RbNormal->setChecked(true);
    retencion_cambiada(ChRetencion->isChecked());
    EdCtaAjuste->setText(campo("PUC_CTAAJUS"));
    EdCtaCorreccion->setText(campo("PUC_CTACORR"));
    // The accounts that come from the chosen row count as checked, so leaving their boxes
    // unchanged does not start a validation.
    EdCtaAjuste->setProperty("revisada", EdCtaAjuste->text());
    EdCtaCorreccion->setProperty("revisada", EdCtaCorreccion->text());
    (campo("PUC_AJDB") == kCuentaNo ? RbCredito : RbDebito)->setChecked(true);
    // Either account ticks the box here, while muestre() looks at the adjustment account alone. A
    // row that brings just the correction account thus leaves both boxes open to complete the pair
    // that saving demands.
    ChAjustable->setChecked(!EdCtaAjuste->text().isEmpty() || !EdCtaCorreccion->text().isEmpty());
    ajustable_cambiado(ChAjustable->isChecked());
    mostrando_ = false;
    EdNombre->setFocus();
}

void FichaCuenta::abra_inventario() { abra_pantalla(QStringLiteral("Tfarticulos")); }

void FichaCuenta::revise_acceso()
{
    if (!fdm || fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 0))
        return;
    BtGrabar->setEnabled(false);
    ui::dialogs().information(kSinAccesoCuenta);
    // Closing waits until control is back in the event loop, so the caller finishes its work on a
    // screen that is still there. If the screen is destroyed before that, the timer does nothing.
    QTimer::singleShot(0, this, [this] { leave(); });
}

// True means that the key was dealt with, even if the save or the move was refused. F5 depends on
// the card: next account when modifying, the PUC picker on the new local card, and nothing on the
// new NIIF card, where the key is left to the caller.
bool FichaCuenta::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2: grabe(); return true;
    case Qt::Key_F11: abra_inventario(); return true;
    case Qt::Key_F4:
        if (!modificar_)
            return false;
        mueva(false);
        return true;
    case Qt::Key_F5:
        if (modificar_)
            mueva(true);
        else if (!niif_)
            copie_puc();
        else
            return false;
        return true;
    default: return false;
    }
}

// cancel() drops the edit in progress and cancelUpdates() drops changes already posted in memory
// but not applied, such as those of a save the database refused. Both are needed before the screen
// closes.
void FichaCuenta::leave()
{
    TCuenta->cancel();
    TCuenta->cancelUpdates();
    ui::ScreenBase::leave();
}

bool FichaCuenta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdEquivalencia && evento->type() == QEvent::MouseButtonDblClick) {
        elija_equivalencia();
        // The event stops here, so the box does not also select the word under the pointer, as a
        // double click in a line edit does.
        return true;
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}
