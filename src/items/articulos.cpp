/*
 * Shows a searchable list of items and acts on the current one: select, modify, delete or create.
 * sentencia() turns the search controls into a statement and its parameter, and abra() runs it and
 * remembers both, so that activar() and elimine() can read the same list again. The grid shows the
 * data set through the proxy OrdenArticulos, so grid rows are proxy rows and have to be mapped
 * before they are compared with data set rows. Codes pass to other screens through
 * fdm->articulo_seleccionado. Function buttons and keys meet in functionKey().
 */
#include "items/articulos.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/enlacebusqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ends in a space because sentencia() appends its where or order by clause directly.
const QString kSelect = QStringLiteral("select arti_cod, arti_des, arti_unidad from articulo ");
// The search columns by "Buscar por" index: the only text joined into the statement. Both are
// compared and ordered without regard to case or accents: the description through its own collation,
// the code (a key, which keeps its exact comparison) given the same one, as its search index has it.
struct ColumnaBusqueda {
    const char *nombre;
    busqueda::Cotejo cotejo;
};
// The order must match the ids given to the RgBuscar buttons: 0 searches the code, 1 the
// description.
const ColumnaBusqueda kColumnas[] = {{"arti_cod", busqueda::Cotejo::EnSentencia}, {"arti_des", busqueda::Cotejo::DeLaColumna}};

}  // namespace

Tfarticulos::Tfarticulos(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfarticulos"));
    setWindowTitle(QStringLiteral("Artículos del inventario"));
    setFixedSize(512, 304);
    if (fdm) {
        // Read once at construction and kept, because seleccione() needs the answer much later,
        // when the user picks an item.
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *fila = new QHBoxLayout;
    auto *grupo = new QGroupBox(QStringLiteral("Buscar por: "), this);
    grupo->setObjectName(QStringLiteral("RgBuscar"));
    auto *capaGrupo = new QHBoxLayout(grupo);
    RgBuscar = new QButtonGroup(this);
    const QStringList opciones = {QStringLiteral("Códig&o"), QStringLiteral("Descri&pción")};
    for (int i = 0; i < opciones.size(); ++i) {
        auto *r = new QRadioButton(opciones[i], grupo);
        r->setObjectName(QStringLiteral("RbBuscar%1").arg(i));
        // The loop index becomes the button id, which sentencia() uses to choose an entry of
        // kColumnas.
        RgBuscar->addButton(r, i);
        capaGrupo->addWidget(r);
    }
    RgBuscar->button(0)->setChecked(true);
    fila->addWidget(grupo);
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    fila->addWidget(EdBuscar, 1);
    BtBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    BtBuscar->setAutoDefault(false);
    fila->addWidget(BtBuscar);
    capa->addLayout(fila);
    auto *fila2 = new QHBoxLayout;
    // Alt+N is "F5:&Nuevo"'s: the box takes the C.
    CbCualquierOrden = new QCheckBox(QStringLiteral("Buscar en &cualquier orden"), this);
    CbCualquierOrden->setObjectName(QStringLiteral("CbCualquierOrden"));
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    fila2->addWidget(CbCualquierOrden);
    fila2->addWidget(CbFiltros);
    fila2->addStretch();
    capa->addLayout(fila2);

    CArticulo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CArticulo"), this);
    CArticulo->setObjectName(QStringLiteral("CArticulo"));
    CArticulo->setProviderName(QStringLiteral("QArticulos"));
    // The list is for reading: elimine() deletes with its own statement and then reads the list
    // again, instead of changing this data set.
    CArticulo->setReadOnly(true);
    CArticulo->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).displayName = QStringLiteral("Código");
    CArticulo->addField(QStringLiteral("ARTI_DES"), db::FieldType::Text, 60).displayName = QStringLiteral("Descripción");
    CArticulo->addField(QStringLiteral("ARTI_UNIDAD"), db::FieldType::Text, 8).displayName = QStringLiteral("Unidad");
    OrdenArticulos = new OrdenRejilla(this);
    OrdenArticulos->setFilasAlternas(false);
    OrdenArticulos->setSourceModel(CArticulo);

    GrArticulos = new ui::DataGrid(this);
    GrArticulos->setObjectName(QStringLiteral("GrArticulos"));
    GrArticulos->setModel(OrdenArticulos);
    GrArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrArticulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrArticulos->setEnterMovesToNextCell(false);
    GrArticulos->setExportName(QStringLiteral("Articulos"));
    GrArticulos->setPrintTitle(QStringLiteral("Artículos del inventario"));
    GrArticulos->installEventFilter(this);
    FiltrosArticulos = new FilaFiltros(GrArticulos, OrdenArticulos, this);
    FiltrosArticulos->setObjectName(QStringLiteral("FiltrosArticulos"));
    capa->addWidget(FiltrosArticulos);
    capa->addWidget(GrArticulos, 1);

    auto *teclas = new QHBoxLayout;
    BtNuevo = new QPushButton(QStringLiteral("F5:&Nuevo"), this);
    BtNuevo->setObjectName(QStringLiteral("BtNuevo"));
    BtModificar = new QPushButton(QStringLiteral("F4:&Modificar"), this);
    BtModificar->setObjectName(QStringLiteral("BtModificar"));
    BtEliminar = new QPushButton(QStringLiteral("F3:&Eliminar"), this);
    BtEliminar->setObjectName(QStringLiteral("BtEliminar"));
    BtSeleccionar = new QPushButton(QStringLiteral("Enter:Selecciona"), this);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtSaldos = new QPushButton(QStringLiteral("F8: Saldos"), this);
    BtSaldos->setObjectName(QStringLiteral("BtSaldos"));
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar, BtSeleccionar, BtSaldos}) {
        // Without a focus policy these buttons leave the keyboard focus where it was when they are
        // clicked, so the user can go on moving through the grid.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        teclas->addWidget(b);
    }
    capa->addLayout(teclas);

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosArticulos->muestre(si); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F5); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F4); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F3); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    // Enter or a double click on an item hands its code back.
    new EnlaceBusqueda(this, GrArticulos, [this] { seleccione(); });

    // The first list has no condition and no order by. abra() stores this statement too, so it is
    // what gets read again until the user makes a search.
    abra(QStringLiteral("select arti_cod, arti_des, arti_unidad from articulo"), {});
    // The constructor has just read the list, so the first activation skips the reading; from the
    // second one on, activar() brings in what other screens may have changed.
    siga_activacion(this, [this] {
        if (primera_)
            primera_ = false;
        else
            activar();
    });
    finishCreation();
}

Tfarticulos::~Tfarticulos() = default;

// Builds the statement from the controls as they are now, without running it. With "Descripción"
// chosen and a text typed, the result is kSelect, a where on arti_des with the text in
// `parametros`, and an order by on the same column; with no condition the where is left out and
// the list is still ordered.
QString Tfarticulos::sentencia(QVariantList &parametros) const
{
    parametros.clear();
    // An id other than 1, including the -1 of a group with nothing checked, falls back to the code
    // column, so the index stays inside the table.
    const ColumnaBusqueda &columna = kColumnas[RgBuscar->checkedId() == 1 ? 1 : 0];
    QString sql = kSelect;
    const busqueda::Condicion condicion =
        busqueda::condicion(QString::fromLatin1(columna.nombre), EdBuscar->text(),
                            busqueda::posicion(CbCualquierOrden->isChecked()), QStringLiteral("TEXTO"), columna.cotejo);
    if (!condicion.vacia()) {
        sql += QStringLiteral("where ") + condicion.sql + u' ';
        parametros << condicion.valor;
    }
    return sql + QStringLiteral(" order by ") + busqueda::comparado(QString::fromLatin1(columna.nombre), columna.cotejo);
}

// Runs a statement and remembers it with its parameters. At most one parameter is expected: the
// first value is bound as TEXTO and further ones would be ignored.
void Tfarticulos::abra(const QString &sql, const QVariantList &parametros)
{
    sql_ = sql;
    parametros_ = parametros;
    // The data set is closed before its statement is replaced, and the parameter is set after the
    // statement and before opening.
    CArticulo->close();
    CArticulo->setCommandText(sql);
    if (!parametros.isEmpty())
        CArticulo->setParam(QStringLiteral("TEXTO"), parametros.first());
    CArticulo->open();
    if (FiltrosArticulos->isVisible())
        FiltrosArticulos->reconstruya();
    // Gives the grid a current row if it has none, so that Enter, F3 and F4 have an item to work
    // on. The count comes from the proxy, which is what the grid shows.
    if (OrdenArticulos->rowCount() > 0 && !GrArticulos->currentIndex().isValid())
        GrArticulos->setCurrentIndex(OrdenArticulos->index(0, 0));
}

// This is where the search controls take effect. A text typed without pressing the button does not
// alter the list when activar() or elimine() read it again.
void Tfarticulos::busque()
{
    QVariantList parametros;
    const QString sql = sentencia(parametros);
    abra(sql, parametros);
    GrArticulos->setFocus();
}

void Tfarticulos::activar()
{
    if (!isVisible())
        return;
    // The code has to be taken before abra(), which closes the data set and reads new rows; a row
    // number could point to another item afterwards.
    const QString codigo = codigo_actual();
    abra(sql_, parametros_);
    if (!codigo.isEmpty() && CArticulo->locate(QStringLiteral("ARTI_COD"), codigo)) {
        // locate() moves the data set's own current row, so that row is translated to its place in
        // the proxy. If the proxy does not show it the index is invalid, and the grid stays on the
        // row abra() left.
        const QModelIndex i = OrdenArticulos->mapFromSource(CArticulo->index(CArticulo->currentRow(), 0));
        if (i.isValid())
            GrArticulos->setCurrentIndex(i);
    }
}

// Returns the code of the grid's current row, or an empty text if there is none. The row is the
// proxy's and the column number is the data set's, which works as long as the proxy keeps the
// column order.
QString Tfarticulos::codigo_actual() const
{
    const QModelIndex actual = GrArticulos->currentIndex();
    if (!actual.isValid())
        return {};
    const int columna = CArticulo->columnOfField(QStringLiteral("ARTI_COD"));
    return OrdenArticulos->index(actual.row(), columna).data(db::ClientDataSet::RawValueRole).toString();
}

// Leaves the code in fdm before leaving the screen, so it is already there when the caller
// continues. The result property is set just for a modal selection. With no current row an empty
// code is handed back.
void Tfarticulos::seleccione()
{
    if (fdm)
        fdm->articulo_seleccionado = codigo_actual();
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    leave();
}

// Returns true when the delete statement ran. No current item, a missing right, an answer other
// than Yes or a database error give false.
bool Tfarticulos::elimine()
{
    const QString codigo = codigo_actual();
    if (codigo.isEmpty())
        return false;
    // Deleting items is the item search's right (option 2).
    if (fdm && !fdm->valide_acceso(QStringLiteral("INVENTARIO"), 2)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
        return false;
    }
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el artículo ") + codigo +
                               QStringLiteral(" ?")) != ui::Answer::Yes)
        return false;
    bool hecho = true;
    try {
        fdm->Velquor.execute(QStringLiteral("delete from articulo where arti_cod = ?"), {codigo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        hecho = false;
    }
    // The list is read again after a failure as well, so it shows what the table really holds.
    abra(sql_, parametros_);
    return hecho;
}

// The result tells whether the key was handled, not whether the action succeeded: F3 answers true
// even if the user declines the deletion.
bool Tfarticulos::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F3:
        elimine();
        return true;
    case Qt::Key_F4:
        if (fdm)
            fdm->articulo_seleccionado = codigo_actual();
        abra_pantalla(QStringLiteral("Tfedtarticulo"));
        return true;
    case Qt::Key_F5:
        abra_pantalla(QStringLiteral("Tfnvoarticulo"));
        return true;
    default:
        return false;
    }
}

bool Tfarticulos::shortcutKey(QKeyEvent *event)
{
    // The keypad flag is removed before comparing, since it says where the key is and not what was
    // combined with it. Shift must be the one remaining modifier, so Ctrl+Shift+F12 is not taken.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods == Qt::ShiftModifier && event->key() == Qt::Key_F12) {
        EdBuscar->setFocus();
        return true;
    }
    return false;
}



