/*
 * Runs the account chart screen for either book: the local and the NIIF chart share this code, and
 * a flag given at construction picks the table, the search options and the edit screens. The
 * constructor builds the controls and opens the first list; later searches, refreshes and
 * deletions go through abra(), which remembers its last statement so that it can be run again.
 * Shared fields of fdm and fdmcnt carry data in and out: the pick mode and the search text are
 * read while the screen is being built, and the chosen account is left in cuenta_seleccionada
 * before the screen closes.
 */
#include "accounting/cuentas.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/enlacebusqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QButtonGroup>
#include <QFont>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// The NIIF chart's rows: classes in size 10 bold, groups in 9 bold, the rest in 8; the name always
// bold; inactive accounts in red (the order's row colour).
class OrdenCuentasNiif : public OrdenRejilla {
public:
    OrdenCuentasNiif(db::ClientDataSet *cuentas, QObject *padre) : OrdenRejilla(padre), cuentas_(cuentas)
    {
        setSourceModel(cuentas);
        // An invalid QColor means the row has no colour of its own, so only accounts whose
        // CUEN_ACTIVA is "N" are painted; a null or empty flag counts as active here.
        setColorFila([this](int fila) {
            const QVariantList v = cuentas_->rowValues(fila);
            return v.value(cuentas_->fieldIndex(QStringLiteral("CUEN_ACTIVA"))).toString() == QLatin1String("N") ? QColor(Qt::red)
                                                                                                                 : QColor();
        });
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::FontRole || !index.isValid())
            return OrdenRejilla::data(index, role);
        // The view's row number changes with sorting and filters, while rowValues() expects the
        // dataset's row, so the index is mapped back first.
        const int fila = mapToSource(index).row();
        const int largo = cuentas_->rowValues(fila).value(cuentas_->fieldIndex(QStringLiteral("CUEN_COD"))).toString().size();
        QFont letra;
        // The code's length tells the level: "1" is a class and gets size 10, "11" a group and
        // gets 9, "1105" or longer gets 8.
        letra.setPointSize(largo == 1 ? 10 : largo == 2 ? 9 : 8);
        // Positions inside rowValues() come from fieldIndex(), but a model column has to be
        // compared with columnOfField(); keep the two apart when adding a field. Classes and
        // groups are bold in every column, deeper accounts only in the name.
        letra.setBold(largo <= 2 || mapToSource(index).column() == cuentas_->columnOfField(QStringLiteral("CUEN_NOM")));
        return letra;
    }

private:
    // Not owned: the screen is the parent of both the dataset and this order.
    db::ClientDataSet *cuentas_;
};

}  // namespace

PlanCuentas::PlanCuentas(bool niif, QWidget *parent) : ui::ScreenBase(parent), niif_(niif)
{
    if (fdm) {
        // The pick mode is read once, here, and kept in a member, so a caller has to set it before
        // it creates the screen. A later change to the shared flag does not alter a screen that is
        // already open.
        seleccion_modal_ = tome(fdm->seleccion_modal);
        if (niif_) {
            // Read for the NIIF chart only. In the local chart modo_consulta_ stays false, so
            // Enter and a double click there go to seleccione() in every case.
            modo_consulta_ = tome(fdm->modo_consulta);
        }
    }

    QBusccuentas = new db::ClientDataSet(fdm->Velquor, niif_ ? QStringLiteral("CBuscuentasniif") : QStringLiteral("CBusccuentas"), this);
    QBusccuentas->setProviderName(niif_ ? QStringLiteral("QBuscuentasniif") : QStringLiteral("QBusccuentas"));
    QBusccuentas->setReadOnly(true);
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
        bool visible;
    } campos[] = {
        {"CUEN_COD", "Código", db::FieldType::Text, 20, true},       {"CUEN_NOM", "Nombre", db::FieldType::Text, 60, true},
        {"CUEN_TERCERO", "Terc", db::FieldType::Text, 1, true},      {"CUEN_CENTRO", "Cent", db::FieldType::Text, 1, true},
        {"CUEN_RETENCION", "Rete", db::FieldType::Text, 1, true},    {"CUEN_TIPO", "Tipo", db::FieldType::Text, 1, true},
        {"CUEN_ACTIVA", "Act.", db::FieldType::Text, 1, niif},        {"CUEN_BASEMIN", "Base mínima", db::FieldType::Decimal, 0, false},
        {"CUEN_PORC", "Porcentaje", db::FieldType::Decimal, 0, false},
    };
    // The fields are declared before the dataset is opened. The minimum base and the percentage
    // are loaded but hidden, and the active flag is a visible column only in the NIIF chart, where
    // inactive accounts can be listed.
    for (const auto &c : campos) {
        db::Field &f = QBusccuentas->addField(QString::fromLatin1(c.campo), c.tipo, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = c.visible;
    }

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    barra->addWidget(EdBuscar, 1);
    barra->addWidget(new QLabel(QStringLiteral("Buscar en:"), this));
    RbCodigo = new QRadioButton(niif_ ? QStringLiteral("Có&digo") : QStringLiteral("&Código"), this);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbNombre = new QRadioButton(niif_ ? QStringLiteral("Nomb&re") : QStringLiteral("N&ombre"), this);
    RbNombre->setObjectName(QStringLiteral("RbNombre"));
    RbNombre->setChecked(true);
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(RbCodigo);
    grupo->addButton(RbNombre);
    barra->addWidget(RbCodigo);
    barra->addWidget(RbNombre);
    // Each access key names one control of the screen: the letters of the search bar keep clear of
    // the buttons' (N of "F5:&Nueva", M of "F4:&Modificar").
    CbCualquiera = new QCheckBox(QStringLiteral("Buscar en cualquier &posición"), this);
    CbCualquiera->setObjectName(QStringLiteral("CbCualquiera"));
    barra->addWidget(CbCualquiera);
    if (niif_) {
        CbInactivas = new QCheckBox(QStringLiteral("Mostrar inactivas"), this);
        CbInactivas->setObjectName(QStringLiteral("CbInactivas"));
        barra->addWidget(CbInactivas);
        // Connected to clicked and not to toggled, so the list is searched again when the user
        // changes the box but not when code sets it.
        connect(CbInactivas, &QCheckBox::clicked, this, [this] { busque(); });
    }
    BtBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    BtBuscar->setAutoDefault(false);
    barra->addWidget(BtBuscar);
    raiz->addLayout(barra);
    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });

    DgCuentas = new ui::DataGrid(this);
    DgCuentas->setObjectName(QStringLiteral("DgCuentas"));
    if (niif_) {
        auto *orden = new OrdenCuentasNiif(QBusccuentas, this);
        DgCuentas->setModel(orden);
        CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
        CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
        // The search button is the last item of the bar at this point, so count() - 1 places the
        // filter box just before it: with 8 items the box goes in at index 7 and the button moves
        // to 8.
        barra->insertWidget(barra->count() - 1, CbFiltros);
        filtros_ = new FilaFiltros(DgCuentas, orden, this);
        filtros_->muestre(false);
        raiz->addWidget(filtros_);
        connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { filtros_->muestre(si); });
    } else {
        DgCuentas->setModel(QBusccuentas);
    }
    DgCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgCuentas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgCuentas->setSortingEnabled(!niif_);
    DgCuentas->setEnterMovesToNextCell(false);
    DgCuentas->setSearchTimeout(fdm ? fdm->duracion_busquedas : 0);
    DgCuentas->setExportName(niif_ ? QStringLiteral("Cuentasniif") : QStringLiteral("Cuentas"));
    DgCuentas->setPrintTitle(windowTitle());
    for (const char *c : {"CUEN_TERCERO", "CUEN_CENTRO", "CUEN_RETENCION"})
        DgCuentas->setCheckColumn(QString::fromLatin1(c));
    if (niif_)
        DgCuentas->setCheckColumn(QStringLiteral("CUEN_ACTIVA"));
    DgCuentas->setStretchColumn(QStringLiteral("CUEN_NOM"));
    DgCuentas->installEventFilter(this);
    raiz->addWidget(DgCuentas, 1);
    // Enter or a double click on an account: modify it while browsing, choose it when picking.
    new EnlaceBusqueda(this, DgCuentas, [this] {
        if (modo_consulta_)
            modifique();
        else
            seleccione();
    });

    auto *botones = new QHBoxLayout;
    BtEliminar = new QPushButton(QStringLiteral("F3:&Eliminar"), this);
    BtEliminar->setObjectName(QStringLiteral("BtEliminar"));
    BtModificar = new QPushButton(QStringLiteral("F4:&Modificar"), this);
    BtModificar->setObjectName(QStringLiteral("BtModificar"));
    BtNueva = new QPushButton(QStringLiteral("F5:&Nueva"), this);
    BtNueva->setObjectName(QStringLiteral("BtNueva"));
    BtSeleccionar = new QPushButton(QStringLiteral("Enter:Selecciona"), this);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtEliminar, BtModificar, BtNueva, BtSeleccionar, BtSalir}) {
        // Without a focus policy a click on a button leaves the focus in the grid, so the keyboard
        // goes on working on the current account.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtNueva, &QPushButton::clicked, this, [this] { nueva(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // These names must stay equal to the ones modifique() and nueva() open.
    RegistroPantallas::instancia().enlace(BtModificar, niif_ ? QStringLiteral("Tfmodcuentaniif") : QStringLiteral("Tfmodcuenta"));
    RegistroPantallas::instancia().enlace(BtNueva, niif_ ? QStringLiteral("Tfnvacuentaniif") : QStringLiteral("Tfnvacuenta"));

    // The opening list, positioned on the code the caller handed (NIIF: only that exact code).
    const QString buscado = fdmcnt ? tome(fdmcnt->texto_busqueda_cuenta) : QString();
    // The statement becomes the one refresque() repeats until the first search replaces it. In the
    // local chart the handed text may be just the start of a code: "11" can land on "1105".
    abra(QStringLiteral("select * from ") + tabla() + (niif_ ? QStringLiteral(" where CUEN_ACTIVA = 'S'") : QString()) +
             QStringLiteral(" order by CUEN_COD"),
         {}, buscado, niif_);

    // The first activation comes with the screen's own opening, when the constructor has just read
    // the list, so it is skipped. Later ones, such as the return from the edit screens, read the
    // list again to show what changed.
    siga_activacion(this, [this] {
        if (primera_) {
            primera_ = false;
            return;
        }
        refresque();
    });
    DgCuentas->setFocus();

    // The NIIF chart needs its access option; without it the screen closes.
    if (niif_ && fdm && !fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 1)) {
        ui::dialogs().information(kSinAcceso);
        // Closing is put off until control is back in the event loop, because the derived
        // constructor still has to set the name and title and call finishCreation().
        QTimer::singleShot(0, this, [this] { ui::ScreenBase::leave(); });
    }
}

PlanCuentas::~PlanCuentas() = default;

// The name is joined straight into the SQL text, which works because it is one of two constants;
// values typed by the user are bound as parameters instead.
QString PlanCuentas::tabla() const { return niif_ ? QStringLiteral("CUENTAS_NIIF") : QStringLiteral("CUENTAS"); }

void PlanCuentas::abra(const QString &sql, const QVariantList &valores, const QString &posicion, bool exacta)
{
    // Kept in their original form, before any marker is replaced, so refresque() and elimine() can
    // pass them in again. They are stored before the dataset is opened.
    consulta_ = sql;
    valores_ = valores;
    QBusccuentas->close();
    // Parameters of the previous statement are dropped, since the next one may have none: a search
    // with a value can be followed by one with an empty text.
    QBusccuentas->clearParams();
    // The statement's values are bound in order as :V0, :V1 ...
    QString texto = sql;
    // The position in the list gives the parameter its name, so the first value is V0. That is the
    // name busque() hands to busqueda::condicion(), and the two must agree. A statement that marks
    // a value as ?0 has the marker turned into :V0.
    for (int i = 0; i < valores.size(); ++i) {
        texto.replace(QStringLiteral("?%1").arg(i), QStringLiteral(":V%1").arg(i));
        QBusccuentas->setParam(QStringLiteral("V%1").arg(i), valores.at(i));
    }
    QBusccuentas->setCommandText(texto);
    QBusccuentas->open();
    if (!posicion.isEmpty())
        QBusccuentas->locate(QStringLiteral("CUEN_COD"), posicion,
                             exacta ? db::ClientDataSet::NoLocateOptions : db::ClientDataSet::PartialKey);
}

void PlanCuentas::refresque()
{
    if (!isVisible())
        return;
    // modifique() leaves the account's code in this shared field; clearing it on the return keeps
    // it from being taken later for a pick.
    if (niif_ && fdmcnt)
        fdmcnt->cuenta_seleccionada.clear();
    // The current code is read before the dataset is closed by abra(), and is then looked up
    // exactly, so the cursor goes back to the same account and not to one that merely starts
    // alike.
    const QString actual = QBusccuentas->isEmpty() ? QString() : QBusccuentas->text(QStringLiteral("CUEN_COD"));
    abra(consulta_, valores_, actual, true);
    DgCuentas->setFocus();
}

void PlanCuentas::busque()
{
    // The column comes from this fixed pair; the text is a bound value.
    const QString campo = RbCodigo->isChecked() ? QStringLiteral("CUEN_COD") : QStringLiteral("CUEN_NOM");
    const QString texto = EdBuscar->text();
    QString sql = QStringLiteral("select * from ") + tabla();
    QVariantList valores;
    QStringList condiciones;
    const busqueda::Condicion condicion =
        busqueda::condicion(campo, texto, busqueda::posicion(CbCualquiera->isChecked()), QStringLiteral("V0"));
    // An empty condition adds neither text nor value, so a search without text lists the whole
    // chart, limited in the NIIF case to active accounts. With a code typed and inactive ones left
    // out, the statement reads: select * from CUENTAS_NIIF where (condition) and CUEN_ACTIVA = 'S'
    // order by CUEN_COD.
    if (!condicion.vacia()) {
        condiciones << condicion.sql;
        valores << condicion.valor;
    }
    if (niif_ && !CbInactivas->isChecked())
        condiciones << QStringLiteral("CUEN_ACTIVA = 'S'");
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by ") + campo;
    try {
        abra(sql, valores, QString(), true);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgCuentas->setFocus();
}

void PlanCuentas::seleccione()
{
    if (QBusccuentas->isEmpty())
        return;
    if (fdmcnt)
        fdmcnt->cuenta_seleccionada = QBusccuentas->text(QStringLiteral("CUEN_COD"));
    // The result has to be set before the screen is left: CuentasDelGrid::seleccione_cuenta()
    // accepts the code only when the modal call answers 1. Outside a pick the code is still
    // stored, but no result is given.
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    ui::ScreenBase::leave();
}

void PlanCuentas::elimine()
{
    if (!QBusccuentas->isActive() || QBusccuentas->isEmpty())
        return;
    // Deleting accounts is a right of its own (NIIF: option 2; local: option 0, the chart's upkeep).
    if (!fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), niif_ ? 2 : 0)) {
        ui::dialogs().information(kSinAcceso);
        return;
    }
    const QString codigo = QBusccuentas->text(QStringLiteral("CUEN_COD"));
    try {
        // Movements are looked for in the detail table of the same book, so an account used only
        // in the other book does not stop the deletion. The first row found is enough, and the
        // user is asked only after this check.
        const QString detalle = niif_ ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
        if (!fdm->Velquor.select(QStringLiteral("select first 1 CUEN_COD from ") + detalle + QStringLiteral(" where CUEN_COD = ?"),
                                 {codigo})
                 .isEmpty()) {
            ui::dialogs().information(QStringLiteral("La cuenta '") + codigo +
                                      QStringLiteral("' ya tiene movimientos y no puede ser eliminada."));
            return;
        }
        const QString pregunta = niif_ ? QStringLiteral("Desea borrar definitivamente la cuenta NIIF ") + codigo + QStringLiteral(" ?")
                                       : QStringLiteral("Desea borrar definitivamente la cuenta ") + codigo + QStringLiteral(" ?");
        if (ui::dialogs().question(pregunta) != ui::Answer::Yes)
            return;
        fdm->Velquor.execute(QStringLiteral("delete from ") + tabla() + QStringLiteral(" where CUEN_COD = ?"), {codigo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Runs the last search again. No position is asked for, since the row the cursor was on no
    // longer exists.
    abra(consulta_, valores_, QString(), true);
}

void PlanCuentas::modifique()
{
    if (QBusccuentas->isEmpty())
        return;
    const QString clase = niif_ ? QStringLiteral("Tfmodcuentaniif") : QStringLiteral("Tfmodcuenta");
    // Checked before the shared field is written, so a program without the edit screen does not
    // leave a code behind in cuenta_seleccionada.
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    if (fdmcnt)
        fdmcnt->cuenta_seleccionada = QBusccuentas->text(QStringLiteral("CUEN_COD"));
    abra_pantalla(clase);
}

void PlanCuentas::nueva()
{
    abra_pantalla(niif_ ? QStringLiteral("Tfnvacuentaniif") : QStringLiteral("Tfnvacuenta"));
}

// CuentasDelGrid calls this by its name through QMetaObject::invokeMethod, as it only holds a
// QWidget. Renaming it or removing Q_INVOKABLE still compiles, but the call then does nothing.
void PlanCuentas::oculte_botones()
{
    for (QPushButton *b : {BtModificar, BtNueva, BtEliminar})
        b->hide();
}

bool PlanCuentas::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F3: elimine(); return true;
    case Qt::Key_F4: modifique(); return true;
    case Qt::Key_F5: nueva(); return true;
    default: return false;
    }
}

bool PlanCuentas::shortcutKey(QKeyEvent *event)
{
    // The modifiers must be exactly Shift; with Ctrl held as well, the key goes on to the base
    // class.
    if (niif_ && event->key() == Qt::Key_F12 && event->modifiers() == Qt::ShiftModifier) {
        EdBuscar->setFocus();
        return true;
    }
    return ui::ScreenBase::shortcutKey(event);
}


Tfcuentas::Tfcuentas(QWidget *parent) : PlanCuentas(false, parent)
{
    setObjectName(QStringLiteral("Tfcuentas"));
    setWindowTitle(QStringLiteral("Mantenimiento de cuentas"));
    // Called last, and here rather than in PlanCuentas, because the object name and title are
    // known only once the base constructor has finished.
    finishCreation();
}

Tfcuentasniif::Tfcuentasniif(QWidget *parent) : PlanCuentas(true, parent)
{
    setObjectName(QStringLiteral("Tfcuentasniif"));
    setWindowTitle(QStringLiteral("Mantenimiento de cuentas NIIF"));
    finishCreation();
}
