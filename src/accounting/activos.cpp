/*
 * Lists the fixed assets of ACTIVOS_FIJOS in a read-only grid and starts the work done on them:
 * searching, creating, editing, deleting, and opening the related screens. The query result lives
 * in QActivos; OrdenActivos sits between it and the grid to sort and filter, so a grid row has to
 * be mapped back before its data is read. Every load goes through abra, which keeps the SQL and
 * its values so that the same list can be loaded again after a deletion or on returning to the
 * screen. The chosen asset reaches other screens through fdmcnt->activo_seleccionado, which is
 * written before they open.
 */
#include "accounting/activos.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "shell/enlacebusqueda.h"
#include "shell/pantallas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kActivosSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// The list's columns in the order shown.
const QString kBaseActivos = QStringLiteral(
    "select ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_FECGAR, ACFJ_MODELO, ACFJ_MARCA, ACFJ_ACTIVO, ACFJ_DEP from ACTIVOS_FIJOS");

}  // namespace

// The database procedure decides, answering 'S' when the asset has movement; any other answer, a
// null included, counts as no. Database errors are not caught here, so the caller must handle
// them.
bool activo_con_movimiento(const QString &codigo)
{
    return fdm->Velquor.selectValue(QStringLiteral("select SI from ACTIVO_CON_MOVIMIENTO(?)"), {codigo}).toString() ==
           QLatin1String("S");
}

// An empty code, or an asset without movement, may be changed by anyone. One with movement needs
// access 30 of CONTABILIDAD, and a user without it gets the message and false.
bool puede_cambiar_activo(const QString &codigo)
{
    try {
        if (codigo.isEmpty() || !activo_con_movimiento(codigo))
            return true;
    } catch (const std::exception &e) {
        // When the movement cannot be checked the answer is no: an unknown state must not let a
        // change through.
        fdm->ENoManejada(e);
        return false;
    }
    if (fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30))
        return true;
    ui::dialogs().information(kActivosSinAcceso);
    return false;
}

Tfactivos::Tfactivos(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfactivos"));
    setWindowTitle(QStringLiteral("Activos fijos"));
    setFixedSize(766, 304);

    QActivos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QActivos"), this);
    QActivos->setProviderName(QStringLiteral("QActivos"));
    QActivos->setReadOnly(true);
    // The fields are declared before the dataset is opened, so their order here is the one the
    // grid shows. Titles carry accents and are read as UTF-8; the column names are plain ASCII.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
    } campos[] = {
        {"ACFJ_COD", "Código", db::FieldType::Text, 15},     {"ACFJ_DESC", "Descripción", db::FieldType::Text, 60},
        {"ACFJ_FECING", "Ingreso", db::FieldType::Date, 0},  {"ACFJ_FECGAR", "Garantía", db::FieldType::Date, 0},
        {"ACFJ_MODELO", "Modelo", db::FieldType::Text, 60},  {"ACFJ_MARCA", "Marca", db::FieldType::Text, 60},
        {"ACFJ_ACTIVO", "Activo", db::FieldType::Text, 1},   {"ACFJ_DEP", "Depreciar", db::FieldType::Text, 1},
    };
    for (const auto &c : campos)
        QActivos->addField(QString::fromLatin1(c.campo), c.tipo, c.largo).displayName = QString::fromUtf8(c.titulo);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Buscar por: "), this));
    RbCodigo = new QRadioButton(QStringLiteral("Códig&o"), this);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbCodigo->setChecked(true);
    RbDescripcion = new QRadioButton(QStringLiteral("Descri&pción"), this);
    RbDescripcion->setObjectName(QStringLiteral("RbDescripcion"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(RbCodigo);
    grupo->addButton(RbDescripcion);
    barra->addWidget(RbCodigo);
    barra->addWidget(RbDescripcion);
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    EdBuscar->setMaxLength(60);
    // Enter in the text chooses the row, as on the list: the search runs from "&Buscar" only.
    EdBuscar->setProperty("acceptsEnter", true);
    barra->addWidget(EdBuscar, 1);
    CbCualquierOrden = new QCheckBox(QStringLiteral("Buscar e&n cualquier orden"), this);
    CbCualquierOrden->setObjectName(QStringLiteral("CbCualquierOrden"));
    // Each access key names one control: Alt+N is "F5:&Nuevo"'s, so the box takes the C.
    barra->addWidget(CbCualquierOrden);
    BtBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    // Without this, Enter could press the button inside a dialog, while on this screen Enter
    // chooses the row.
    BtBuscar->setAutoDefault(false);
    barra->addWidget(BtBuscar);
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    barra->addWidget(CbFiltros);
    raiz->addLayout(barra);

    // The grid's model is this proxy, not QActivos. Row numbers taken from the grid are proxy rows
    // and differ from dataset rows as soon as the list is sorted or filtered.
    OrdenActivos = new OrdenRejilla(this);
    OrdenActivos->setSourceModel(QActivos);
    DgActivos = new ui::DataGrid(this);
    DgActivos->setObjectName(QStringLiteral("DgActivos"));
    DgActivos->setModel(OrdenActivos);
    DgActivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgActivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter must not walk the cells, since it is the key that chooses the row.
    DgActivos->setEnterMovesToNextCell(false);
    // A read-only list: Tab goes on to the action buttons instead of walking the cells.
    DgActivos->setTabKeyNavigation(false);
    DgActivos->setSearchTimeout(fdm ? fdm->duracion_busquedas : 0);
    DgActivos->setExportName(QStringLiteral("Activos"));
    // Takes the title set at the top of the constructor, so it has to come after setWindowTitle.
    DgActivos->setPrintTitle(windowTitle());
    DgActivos->setCheckColumn(QStringLiteral("ACFJ_ACTIVO"));
    DgActivos->setCheckColumn(QStringLiteral("ACFJ_DEP"));
    DgActivos->setStretchColumn(QStringLiteral("ACFJ_DESC"));
    OrdenActivos->enlace(DgActivos->horizontalHeader());
    FiltrosActivos = new FilaFiltros(DgActivos, OrdenActivos, this);
    FiltrosActivos->setObjectName(QStringLiteral("FiltrosActivos"));
    // Hidden at the start to agree with CbFiltros, which starts unchecked; from then on the box's
    // toggled signal keeps the two in step.
    FiltrosActivos->muestre(false);
    raiz->addWidget(FiltrosActivos);
    raiz->addWidget(DgActivos, 1);
    // Enter or a double click chooses the row, unless the filter row has Enter.
    new EnlaceBusqueda(this, DgActivos, [this] { seleccione(); },
                       [this] {
                           if (!FiltrosActivos->isVisible())
                               seleccione();
                       });

    NvActivos = new ui::DataNavigator(QActivos, ui::DataNavigator::Moves | ui::DataNavigator::Refresh, this);
    NvActivos->setObjectName(QStringLiteral("NvActivos"));

    auto *botones = new QHBoxLayout;
    botones->setSpacing(2);
    botones->addWidget(NvActivos);
    BtNuevo = ui::keyButton(QStringLiteral("F5:&Nuevo"), this, "BtNuevo");
    BtModificar = ui::keyButton(QStringLiteral("F4:&Modificar"), this, "BtModificar");
    BtEliminar = ui::keyButton(QStringLiteral("F3:&Eliminar"), this, "BtEliminar");
    BtSeleccionar = ui::keyButton(QStringLiteral("Enter:Selecciona"), this, "BtSeleccionar");
    BtSalir = ui::keyButton(QStringLiteral("Esc:Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar, BtSeleccionar, BtSalir})
        botones->addWidget(b);
    raiz->addLayout(botones);
    auto *otros = new QHBoxLayout;
    otros->setSpacing(2);
    BtDeterioro = ui::keyButton(QStringLiteral("F5.Deterioro"), this, "BtDeterioro");
    BtBaja = ui::keyButton(QStringLiteral("F6:Dar Baja"), this, "BtBaja");
    BtDepreciar = ui::keyButton(QStringLiteral("F7:Depreciar"), this, "BtDepreciar");
    BtMovimiento = ui::keyButton(QStringLiteral("F8: Movimiento"), this, "BtMovimiento");
    BtReporte = ui::keyButton(QStringLiteral("F9:Reporte"), this, "BtReporte");
    for (QPushButton *b : {BtDeterioro, BtBaja, BtDepreciar, BtMovimiento, BtReporte}) {
        // Tab leaves the read-only list for these buttons; Space presses them.
        b->setFocusPolicy(Qt::TabFocus);
        otros->addWidget(b);
    }
    otros->addStretch();
    raiz->addLayout(otros);

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { seleccione(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosActivos->muestre(si); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // The screens of the row's asset take it in activo_seleccionado; the runs, the disposal and the
    // catalogue too (the disposal retires the asset current here).
    connect(BtDeterioro, &QPushButton::clicked, this, [this] { abra_con_activo(QStringLiteral("Tfvalactivo"), true); });
    connect(BtBaja, &QPushButton::clicked, this, [this] { abra_con_activo(QStringLiteral("Tfbajaactivo"), true); });
    connect(BtDepreciar, &QPushButton::clicked, this, [this] { abra_con_activo(QStringLiteral("Tfbuscdep"), false); });
    connect(BtMovimiento, &QPushButton::clicked, this, [this] { abra_con_activo(QStringLiteral("Tfmovactivo"), true); });
    connect(BtReporte, &QPushButton::clicked, this, [this] { abra_con_activo(QStringLiteral("Tfcataactivos"), false); });
    // The class names repeat the ones the click handlers open, so a renamed screen must be changed
    // in both places. Buttons that open no screen are not linked.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtNuevo, QStringLiteral("Tfnvoactivo"));
    registro.enlace(BtModificar, QStringLiteral("Tfedtactivo"));
    registro.enlace(BtDeterioro, QStringLiteral("Tfvalactivo"));
    registro.enlace(BtBaja, QStringLiteral("Tfbajaactivo"));
    registro.enlace(BtDepreciar, QStringLiteral("Tfbuscdep"));
    registro.enlace(BtMovimiento, QStringLiteral("Tfmovactivo"));
    registro.enlace(BtReporte, QStringLiteral("Tfcataactivos"));

    // The first load has to wait until the grid, its proxy and the filter row exist, because abra
    // uses all three.
    abra(kBaseActivos + QStringLiteral(" order by ACFJ_COD"), {});
    // The first activation comes right after the load above, so it is skipped. Later ones, such as
    // coming back from the edit screen, run the query again to show what changed meanwhile.
    siga_activacion(this, [this] {
        if (primera_) {
            primera_ = false;
            return;
        }
        refresque();
    });
    DgActivos->setFocus();
    finishCreation();
}

Tfactivos::~Tfactivos() = default;

// Runs a query and makes it the one that later reloads repeat. It is remembered before opening, so
// it stays the current query even when open throws; the exception goes on to the caller. The first
// row becomes current, so a caller that wants another one must move there afterwards.
void Tfactivos::abra(const QString &sql, const QVariantList &valores)
{
    consulta_ = sql;
    valores_ = valores;
    QActivos->close();
    QActivos->clearParams();
    QActivos->setCommandText(sql);
    // Values are bound by position as V0, V1 and so on, and the SQL must name them that way: a
    // search passes one value and its condition uses V0.
    for (int i = 0; i < valores.size(); ++i)
        QActivos->setParam(QStringLiteral("V%1").arg(i), valores.at(i));
    QActivos->open();
    if (FiltrosActivos->isVisible())
        FiltrosActivos->reconstruya();
    if (OrdenActivos->rowCount() > 0)
        DgActivos->setCurrentIndex(OrdenActivos->index(0, 0));
}

// The code of the grid's current row, read from the dataset after mapping the proxy row to its
// source row. Empty when no row is current, which callers take as nothing to act on.
QString Tfactivos::codigo_actual() const
{
    const QModelIndex actual = DgActivos->currentIndex();
    if (!actual.isValid())
        return {};
    const int fila = OrdenActivos->mapToSource(actual).row();
    if (fila < 0)
        return {};
    return QActivos->rowValues(fila).value(QActivos->fieldIndex(QStringLiteral("ACFJ_COD"))).toString();
}

// Makes the asset with this code current in both the dataset and the grid. False when it is no
// longer in the list or when a filter hides it; the grid then keeps the row it had.
bool Tfactivos::ubique(const QString &codigo)
{
    if (codigo.isEmpty() || !QActivos->isActive() || !QActivos->locate(QStringLiteral("ACFJ_COD"), codigo))
        return false;
    const QModelIndex destino = OrdenActivos->mapFromSource(QActivos->index(QActivos->currentRow(), 0));
    if (!destino.isValid())
        return false;
    DgActivos->setCurrentIndex(destino);
    DgActivos->scrollTo(destino);
    return true;
}

void Tfactivos::busque()
{
    // The column comes from this fixed pair (code also when no option is chosen); the text is bound.
    const QString campo = RbDescripcion->isChecked() ? QStringLiteral("ACFJ_DESC") : QStringLiteral("ACFJ_COD");
    const busqueda::Condicion condicion =
        busqueda::condicion(campo, EdBuscar->text(), busqueda::posicion(CbCualquierOrden->isChecked()), QStringLiteral("V0"));
    QString sql = kBaseActivos;
    QVariantList valores;
    // An empty condition adds no where clause, so searching with a blank text lists every asset
    // again.
    if (!condicion.vacia()) {
        sql += QStringLiteral(" where ") + condicion.sql;
        valores << condicion.valor;
    }
    sql += QStringLiteral(" order by ") + busqueda::comparado(campo);
    // Drops the sort chosen on the grid's headers, which would otherwise hide the order the new
    // query asks for.
    OrdenActivos->setClaves({});
    try {
        abra(sql, valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgActivos->setFocus();
}

void Tfactivos::refresque()
{
    if (!isVisible())
        return;
    // Read before reloading, because abra moves to the first row. If the asset is gone afterwards,
    // ubique fails and the first row stays current.
    const QString actual = codigo_actual();
    try {
        abra(consulta_, valores_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    ubique(actual);
}

// Leaves the current code for whoever opened the list and closes it. With no current row the code
// left is empty, which also clears an earlier choice.
void Tfactivos::seleccione()
{
    if (fdmcnt)
        fdmcnt->activo_seleccionado = codigo_actual();
    leave();
}

void Tfactivos::nuevo()
{
    abra_pantalla(QStringLiteral("Tfnvoactivo"));
}

// Does nothing without a current row or when the edit screen is not registered, so
// activo_seleccionado changes only when that screen is about to be opened.
void Tfactivos::modifique()
{
    const QString codigo = codigo_actual();
    if (codigo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfedtactivo")))
        return;
    if (fdmcnt)
        fdmcnt->activo_seleccionado = codigo;
    abra_pantalla(QStringLiteral("Tfedtactivo"));
}

// Opens a registered screen. With con_activo a current row is required and its code is handed over
// first; without it the screen opens even on an empty list, and activo_seleccionado keeps its
// earlier value.
void Tfactivos::abra_con_activo(const QString &clase, bool con_activo)
{
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    if (con_activo) {
        const QString codigo = codigo_actual();
        if (codigo.isEmpty())
            return;
        if (fdmcnt)
            fdmcnt->activo_seleccionado = codigo;
    }
    abra_pantalla(clase);
}

// Asks for confirmation, then checks the right to change the asset, and only then deletes. True
// means the row was deleted, even if reloading the list failed afterwards.
bool Tfactivos::elimine()
{
    const QString codigo = codigo_actual();
    if (codigo.isEmpty())
        return false;
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el activo ") + codigo + QStringLiteral(" ?")) !=
        ui::Answer::Yes)
        return false;
    if (!puede_cambiar_activo(codigo))
        return false;
    try {
        fdm->Velquor.execute(QStringLiteral("delete from ACTIVOS_FIJOS where ACFJ_COD = ?"), {codigo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Taken before the reload, which moves to the first row.
    const int fila = DgActivos->currentIndex().row();
    try {
        abra(consulta_, valores_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Stays at the same position, held within the shorter list: after deleting the last of 5 rows,
    // fila is 4 and 4 rows remain, so row 3 becomes current.
    if (OrdenActivos->rowCount() > 0)
        DgActivos->setCurrentIndex(OrdenActivos->index(qBound(0, fila, OrdenActivos->rowCount() - 1), 0));
    return true;
}

// True says the key was taken, even when the action did nothing, for example because the user
// declined the deletion.
bool Tfactivos::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F3: elimine(); return true;
    case Qt::Key_F4: modifique(); return true;
    case Qt::Key_F5: nuevo(); return true;
    default: return false;
    }
}

// Shift+F12, with no other modifier, goes to the search text and selects it so that typing
// replaces it. Everything else is left to the base screen.
bool Tfactivos::shortcutKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ShiftModifier) {
        EdBuscar->setFocus();
        EdBuscar->selectAll();
        return true;
    }
    return ui::ScreenBase::shortcutKey(event);
}
