/*
 * Searches the items by words and shows them in a sorted, filterable grid, either to browse or to
 * pick one. compone_query() turns the controls into a statement with its values, abra() runs it
 * into CArticulos, and OrdenArticulos sorts and colours the rows for the grid. The keys act on the
 * code of the current row, leaving it in a shared field of a data module before opening the next
 * screen, and activar() places the cursor on return. The opener must set the mode fields before
 * the screen is created, because the constructor reads them there.
 */
#include "items/buscarti.h"

#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Names a group of settings and also a module of access rights: modulo_acceso() returns it in
// place of CARTERA.
const QString kInventarioBusqueda = QStringLiteral("INVENTARIO");
const QString kArticulos = QStringLiteral("ARTICULOS");

// The procedure's parameters, in its order.
const QStringList kParametros = {QStringLiteral("FECHA"),     QStringLiteral("FILTRO"),   QStringLiteral("MODULO"),
                                 QStringLiteral("LISTA"),     QStringLiteral("PALABRA1"), QStringLiteral("CUALQUIERA"),
                                 QStringLiteral("COLUMNA"),   QStringLiteral("PALABRA2"), QStringLiteral("PALABRA3"),
                                 QStringLiteral("PALABRA4"),  QStringLiteral("PALABRA5")};

// The column whose order the procedure's rows come in, by "Buscar por" index.
const char *const kOrden[] = {"CODIGO", "DES", "DES", "REF"};

// A word as the procedure takes it: "%" + word + "%" in 100 characters.
constexpr int kLargoParametroPalabra = 100;

}  // namespace

// The order matters. The mode flags come before cree_controles(), which shows or hides controls by
// them; the search text and the price list come before the first query, which sends both.
TFBuscarti::TFBuscarti(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("TFBuscarti"));
    setWindowTitle(QStringLiteral("Busqueda de artículos"));

    // Browse or picker mode, fixed for the life of the screen.
    consulta_ = fdm && tome(fdm->modo_consulta);
    filtrado_ = fdm && tome(fdm->filtro_busqueda_articulos);
    seleccion_modal_ = fdm && tome(fdm->seleccion_modal);

    CArticulos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CArticulos"), this);
    CArticulos->setObjectName(QStringLiteral("CArticulos"));
    CArticulos->setProviderName(QStringLiteral("QBuscarti"));
    // Rows are never edited in the grid: changes are made in other screens, and a delete goes
    // through fdmArt->borre_articulo().
    CArticulos->setReadOnly(true);
    cree_controles();

    if (fdm) {
        GrArticulos->setSearchTimeout(fdm->duracion_busquedas);
        const QString color = fdm->configuracion(kInventarioBusqueda, kArticulos,
                                                 QStringLiteral("COLOR PARA ARTICULOS EN ESTADO DE NO VENDER"));
        // A setting that does not give a valid colour falls back to navy, so color_fila() has a
        // real colour for the items in state "N".
        color_no_vender_ = ui::colourFromValue(color);
        if (!color_no_vender_.isValid())
            color_no_vender_ = QColor(0x00, 0x00, 0x80);   // navy
        const bool invima = fdm->configuracion(kInventarioBusqueda, kArticulos,
                                               QStringLiteral("MOSTRAR CODIGO INVIMA EN CONSULTA DE ARTICULOS")) ==
                            QLatin1String("SI");
        const bool existencia = fdm->configuracion(QStringLiteral("FACTURACION"), kArticulos,
                                                   QStringLiteral("VER EXISTENCIA EN CONSULTA ARTICULOS")) ==
                                QLatin1String("SI");
        // Just the exact value "BUSQUEDA" starts the cursor in the search box; with anything else,
        // an unset value included, activar() goes to the grid.
        foco_busqueda_ =
            fdm->configuracion(kInventarioBusqueda, kArticulos,
                               QStringLiteral("UBICAR CURSOR INCIALMENTE EN LA CASILLA DE BUSQUEDA O EN LA GRILLA DE DATOS")) ==
            QLatin1String("BUSQUEDA");
        // Both columns were added with the rest in cree_controles(); what is settled here is
        // whether they show, from the two settings read above.
        CArticulos->addField(QStringLiteral("INVIMA"), db::FieldType::Text, 15).visible = invima;
        CArticulos->addField(QStringLiteral("EXISTEN"), db::FieldType::Decimal).visible = existencia;
        CArticulos->setDisplayName(QStringLiteral("INVIMA"), QStringLiteral("Invima"));
        CArticulos->setDisplayName(QStringLiteral("EXISTEN"), QStringLiteral("Existencia"));
    }
    // A text left by the opener, as elija_articulo() does, becomes the search. Without one, the
    // code in articulo_buscado is kept for activar() to put the cursor on, since the grid has no
    // rows yet.
    if (fdmArt && !fdmArt->texto_busqueda_articulo.isEmpty()) {
        EdBuscar->setText(tome(fdmArt->texto_busqueda_articulo));
    } else if (fdm) {
        codigo_ubicar_ = fdm->articulo_buscado;
    }
    lista_ = fdmArt ? fdmArt->lista_consulta : QString();

    ejecute_consulta();
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

TFBuscarti::~TFBuscarti() = default;

// Needs consulta_ already set, as the select button and the inactive box depend on it, and must
// run before the constructor touches the search box, the grid or the column visibility.
void TFBuscarti::cree_controles()
{
    auto *capa = new QVBoxLayout(this);

    auto *fila1 = new QHBoxLayout;
    auto *lb = new QLabel(QStringLiteral("Texto a buscar:"), this);
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    EdBuscar->setProperty("acceptsEnter", true);
    lb->setBuddy(EdBuscar);
    BtBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    BtBuscar->setToolTip(QStringLiteral("Iniciar búsqueda"));
    BtBuscar->setAutoDefault(false);
    fila1->addWidget(lb);
    fila1->addWidget(EdBuscar, 1);
    fila1->addWidget(BtBuscar);
    capa->addLayout(fila1);

    auto *fila2 = new QHBoxLayout;
    auto *grupo = new QGroupBox(QStringLiteral("Buscar por : "), this);
    grupo->setObjectName(QStringLiteral("RgBuscar"));
    auto *capaGrupo = new QHBoxLayout(grupo);
    RgBuscar = new QButtonGroup(this);
    // Alt+B is "&Buscar"'s: the bar codes take the C.
    const QStringList opciones = {QStringLiteral("Códig&o"), QStringLiteral("Descri&pción"), QStringLiteral("&Adicional"),
                                  QStringLiteral("&Cod. Barras")};
    // The position in the list becomes the button's id, which compone_query() sends as COLUMNA and
    // columna_orden() looks up in kOrden. Reordering the options means reordering that table, and
    // changes the number the procedure receives.
    for (int i = 0; i < opciones.size(); ++i) {
        auto *r = new QRadioButton(opciones[i], grupo);
        r->setObjectName(QStringLiteral("RbBuscar%1").arg(i));
        RgBuscar->addButton(r, i);
        capaGrupo->addWidget(r);
    }
    RgBuscar->button(1)->setChecked(true);
    fila2->addWidget(grupo);
    auto *cajas = new QVBoxLayout;
    CbTodas = new QCheckBox(QStringLiteral("Traer sólo los artículos con TODAS las palabras"), this);
    CbTodas->setObjectName(QStringLiteral("CbTodas"));
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    CbInactivos = new QCheckBox(QStringLiteral("Mostrar inactivos"), this);
    CbInactivos->setObjectName(QStringLiteral("CbInactivos"));
    // Picking never offers the inactive items, and compone_query() reads this box only in browse
    // mode.
    CbInactivos->setVisible(consulta_);
    cajas->addWidget(CbTodas);
    cajas->addWidget(CbFiltros);
    cajas->addWidget(CbInactivos);
    fila2->addLayout(cajas);
    fila2->addStretch();
    capa->addLayout(fila2);

    // The record set's columns, with their captions, in grid order.
    struct Columna {
        const char *nombre;
        db::FieldType tipo;
        int largo;
        const char *titulo;
    };
    const Columna columnas[] = {
        {"CODIGO", db::FieldType::Text, 15, "Artículo"},   {"DES", db::FieldType::Text, 60, "Descripción"},
        {"REF", db::FieldType::Text, 30, "Cód.Barras"},     {"FAMILIA", db::FieldType::Text, 3, "Fami"},
        {"GRUPO", db::FieldType::Text, 30, "Grupo"},        {"SUBG", db::FieldType::Text, 3, "Subg"},
        {"MARCA", db::FieldType::Text, 30, "Marca"},        {"SUBMARCA", db::FieldType::Text, 4, "Subm"},
        {"INVIMA", db::FieldType::Text, 15, "Invima"},      {"UNIDAD", db::FieldType::Text, 8, "Unidad"},
        {"IVA", db::FieldType::Decimal, 0, "IVA"},          {"EXISTEN", db::FieldType::Decimal, 0, "Existencia"},
        {"PRECIO", db::FieldType::Decimal, 0, "Precio"},    {"CLASE", db::FieldType::Text, 1, "Clase"},
    };
    // The captions hold accented letters and are read as UTF-8; the field names are plain ASCII.
    for (const Columna &c : columnas)
        CArticulos->addField(QString::fromLatin1(c.nombre), c.tipo, c.largo).displayName = QString::fromUtf8(c.titulo);
    // Hidden from the grid but needed in the rows: color_fila() chooses the colour by it.
    CArticulos->addField(QStringLiteral("ESTADO"), db::FieldType::Text, 1).visible = false;

    OrdenArticulos = new OrdenRejilla(this);
    OrdenArticulos->setSourceModel(CArticulos);
    OrdenArticulos->setColorFila([this](int fila) { return color_fila(fila); });

    GrArticulos = new ui::DataGrid(this);
    GrArticulos->setObjectName(QStringLiteral("GrArticulos"));
    GrArticulos->setModel(OrdenArticulos);
    GrArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrArticulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter must not walk the cells, because eventFilter() uses it to open or pick the current
    // row.
    GrArticulos->setEnterMovesToNextCell(false);
    GrArticulos->setExportName(QStringLiteral("BusArti"));
    // The description is what a clerk reads: it takes the width the other columns leave.
    GrArticulos->setStretchColumn(QStringLiteral("DES"));
    GrArticulos->setPrintTitle(QStringLiteral("Busqueda de artículos"));
    GrArticulos->installEventFilter(this);
    OrdenArticulos->enlace(GrArticulos->horizontalHeader());
    connect(GrArticulos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { enter_rejilla(); });
    FiltrosArticulos = new FilaFiltros(GrArticulos, OrdenArticulos, this);
    FiltrosArticulos->setObjectName(QStringLiteral("FiltrosArticulos"));
    capa->addWidget(FiltrosArticulos);
    capa->addWidget(GrArticulos, 1);

    auto *teclas = new QHBoxLayout;
    // The F6 button's caption, the screen it is tied to further down and the F6 case of
    // functionKey() all depend on this same test, so a change to one has to be made in the three.
    const bool compras = fdm && fdm->modulo_actual == QLatin1String("COMPRAS");
    BtSalir = ui::keyButton(QStringLiteral("Esc:Salir"), this, "BtSalir");
    BtActualizar = ui::keyButton(QStringLiteral("F2:Actualizar"), this, "BtActualizar");
    BtSeleccionar = ui::keyButton(QStringLiteral("Enter:Selecc."), this, "BtSeleccionar");
    BtRotulos = ui::keyButton(QStringLiteral("F11: Rótulos"), this, "BtRotulos");
    BtPrecios = ui::keyButton(QStringLiteral("F9: Precios"), this, "BtPrecios");
    BtExistencia = ui::keyButton(QStringLiteral("F8:Existencia"), this, "BtExistencia");
    BtMovimiento = ui::keyButton(QStringLiteral("F7: Movimto"), this, "BtMovimiento");
    BtBorrar = ui::keyButton(QStringLiteral("F3: Borrar"), this, "BtBorrar");
    BtModificar = ui::keyButton(QStringLiteral("F4: Modificar"), this, "BtModificar");
    BtNuevo = ui::keyButton(QStringLiteral("F5: Nuevo"), this, "BtNuevo");
    BtClientes = ui::keyButton(compras ? QStringLiteral("F6:Proveedor") : QStringLiteral("F6:Clientes"), this, "BtClientes");
    BtVentasAnio = ui::keyButton(QStringLiteral("F12:Vta Año"), this, "BtVentasAnio");
    BtSeleccionar->setVisible(!consulta_);
    for (QPushButton *b : {BtSalir, BtActualizar, BtSeleccionar, BtRotulos, BtPrecios, BtExistencia, BtMovimiento,
                           BtBorrar, BtModificar, BtNuevo, BtClientes, BtVentasAnio})
        teclas->addWidget(b);
    teclas->addStretch();
    capa->addLayout(teclas);

    LbAyuda = new QLabel(QStringLiteral("Para ubicar un artículo seleccione la columna por la que lo quiere ubicar y digite "
                                        "parte del dato del artículo a buscar."),
                         this);
    LbAyuda->setObjectName(QStringLiteral("LbAyuda"));
    capa->addWidget(LbAyuda);

    PnProgreso = new QFrame(this);
    PnProgreso->setObjectName(QStringLiteral("PnProgreso"));
    PnProgreso->setFrameShape(QFrame::Panel);
    auto *capaProgreso = new QHBoxLayout(PnProgreso);
    LbProgreso = new QLabel(PnProgreso);
    capaProgreso->addWidget(LbProgreso);
    // Kept hidden until the delete reports its first step in elimine().
    PnProgreso->setVisible(false);
    capa->addWidget(PnProgreso);

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    // From the third character on every change searches at once.
    connect(EdBuscar, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // Calls ejecute_consulta() and not busque(), so the focus stays in the box while the user
        // goes on typing: "to" waits, "tor" searches. textEdited fires for typing only, so the
        // text the constructor sets does not run a query through here.
        if (texto.size() > 2)
            ejecute_consulta();
    });
    // Ticking this box searches again at once. CbTodas and the "Buscar por" options have no such
    // connection: their value is read at the next search.
    connect(CbInactivos, &QCheckBox::toggled, this, [this] { ejecute_consulta(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosArticulos->muestre(si); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // The buttons go through functionKey() so that a click and its key do the same work, checks
    // included.
    connect(BtActualizar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F2); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtRotulos, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F11); });
    connect(BtPrecios, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F9); });
    connect(BtExistencia, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F8); });
    connect(BtMovimiento, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F7); });
    connect(BtBorrar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F3); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F4); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F5); });
    connect(BtClientes, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F6); });
    // The yearly sales open only from the button: F12 has a job of its own.
    connect(BtVentasAnio, &QPushButton::clicked, this, [this] {
        abra_con(QStringLiteral("Tfvtasanualesa"), [](const QString &c) { if (fdmArt) fdmArt->articulo_ventas_anuales = c; },
                 false);
    });
    // A key whose screen is not part of the program yet opens nothing: its button is greyed, and comes
    // alive when the screen is registered.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtModificar, QStringLiteral("TFEditararti"));
    registro.enlace(BtNuevo, QStringLiteral("TFNuevoarti"));
    registro.enlace(BtClientes, compras ? QStringLiteral("Tfprovxart") : QStringLiteral("Tfartxcli"));
    registro.enlace(BtMovimiento, QStringLiteral("Tfmovarti"));
    registro.enlace(BtExistencia, QStringLiteral("TFExistencias"));
    registro.enlace(BtPrecios, QStringLiteral("Tfconsprecios"));
    registro.enlace(BtRotulos, QStringLiteral("Tfimprarticulo"));
    registro.enlace(BtVentasAnio, QStringLiteral("Tfvtasanualesa"));
}

// --- the statement -------------------------------------------------------------------------------

QStringList TFBuscarti::palabras_busqueda(const QString &texto)
{
    return busqueda::palabras(texto, kLargoParametroPalabra);
}

QString TFBuscarti::columna_orden(int indice)
{
    // An index outside 0 to 3 is taken as 1, the description. So 0 gives CODIGO, 3 gives REF, and
    // 1, 2 and -1 give DES.
    return QString::fromLatin1(kOrden[indice >= 0 && indice < 4 ? indice : 1]);
}

// Only gathers the statement and its values and opens nothing. Keeping the result apart is what
// lets actualice() and elimine() repeat the very same search later.
TFBuscarti::Consulta TFBuscarti::compone_query() const
{
    Consulta c;
    // checkedId() is -1 when no option is marked; the description is then used, as in
    // columna_orden().
    const int columna = RgBuscar->checkedId() < 0 ? 1 : RgBuscar->checkedId();
    // The values below read entries 0 to 4 without testing the size, so this list must hold five
    // entries however few words were typed.
    c.palabras = palabras_busqueda(EdBuscar->text());
    c.orden = columna_orden(columna);
    QString estado;
    // Browsing sends "S" with the inactive box ticked and "C" without it. Picking ignores that box
    // and sends "N" when the opener asked for the filter, "C" otherwise.
    if (consulta_)
        estado = CbInactivos->isChecked() ? QStringLiteral("S") : QStringLiteral("C");
    else
        estado = filtrado_ ? QStringLiteral("N") : QStringLiteral("C");
    bool ok = false;
    // A price list that is not a whole number, or is empty, goes as 0; " 12 " goes as 12.
    const int lista = lista_.trimmed().toInt(&ok);
    c.nombres = kParametros;
    // The values must follow kParametros one for one, since abra() pairs names and values by
    // position. CUALQUIERA has the opposite sense of its box: "N" when all the words are required,
    // "S" when any one will do.
    c.valores = {db::Clock::today(),
                 estado,
                 fdm ? fdm->modulo_actual : QString(),
                 ok ? lista : 0,
                 c.palabras[0],
                 CbTodas->isChecked() ? QStringLiteral("N") : QStringLiteral("S"),
                 columna,
                 c.palabras[1],
                 c.palabras[2],
                 c.palabras[3],
                 c.palabras[4]};
    // Gives ":FECHA, :FILTRO, ..., :PALABRA5" from the same list that names the parameters, so the
    // markers and the names cannot drift apart.
    QStringList marcas;
    for (const QString &n : kParametros)
        marcas << u':' + n;
    // The procedure hands its rows out already in the order of the column searched: no order here,
    // so the first packet arrives as soon as its rows are found.
    c.sql = QStringLiteral("select * from consulta_articulos_vtas(") + marcas.join(QStringLiteral(", ")) + u')';
    return c;
}

void TFBuscarti::abra(const Consulta &consulta)
{
    // The set is closed before its statement and parameters change, and opened again below with
    // the new ones.
    CArticulos->close();
    CArticulos->setCommandText(consulta.sql);
    for (int i = 0; i < consulta.nombres.size(); ++i)
        CArticulos->setParam(consulta.nombres[i], consulta.valores[i]);
    // No sort keys means no search has opened yet. Later searches find keys and keep whatever
    // order the user chose by clicking a title. If the first open fails the keys remain unset, so
    // the next attempt still counts as the first.
    const bool primera = OrdenArticulos->claves().isEmpty();
    if (!CArticulos->open())
        return;
    if (primera) {
        // The rows first show by description, whatever the statement's order.
        const int des = CArticulos->columnOfField(QStringLiteral("DES"));
        OrdenArticulos->setClaves({{des, Qt::AscendingOrder}});
        GrArticulos->horizontalHeader()->setSortIndicator(des, Qt::AscendingOrder);
    }
    // Noted only after the set has opened, so the shared field names the order of a search that
    // really ran.
    if (fdm)
        fdm->orden_busqueda_articulos = consulta.orden;
    // The filter row depends on the rows just read, so it is rebuilt, but only while it is on
    // screen.
    if (FiltrosArticulos->isVisible())
        FiltrosArticulos->reconstruya();
}

// The query is stored before it is opened, so F2 can try it again even when this attempt fails.
void TFBuscarti::ejecute_consulta()
{
    ultima_ = compone_query();
    hayConsulta_ = true;
    abra(ultima_);
}

// The search asked for with the button, Enter or F12: unlike the one made while typing, it ends by
// moving the focus to the grid.
void TFBuscarti::busque()
{
    ejecute_consulta();
    enfoque_rejilla();
}

void TFBuscarti::enfoque_rejilla()
{
    GrArticulos->setFocus();
    const QModelIndex actual = GrArticulos->currentIndex();
    const int primera = GrArticulos->visibleColumns().value(0, 0);
    // Keeps the current row if there is one and takes the first otherwise. With no rows the grid
    // gets the focus but no current cell.
    if (OrdenArticulos->rowCount() > 0)
        GrArticulos->setCurrentIndex(OrdenArticulos->index(actual.isValid() ? actual.row() : 0, primera));
}

void TFBuscarti::actualice()
{
    // The code is read before the rows are replaced, because it is the only way back to the same
    // item afterwards. What runs again is the last search, not the present text of the box: after
    // a search for "tornillo", replacing the text with "tu" and pressing F2 still brings the
    // screws.
    const QString codigo = codigo_actual();
    if (hayConsulta_)
        abra(ultima_);
    else
        ejecute_consulta();
    ubique(codigo);
}

// --- rows ----------------------------------------------------------------------------------------

QString TFBuscarti::codigo_actual() const
{
    const QModelIndex actual = GrArticulos->currentIndex();
    if (!actual.isValid())
        return {};
    const int columna = CArticulos->columnOfField(QStringLiteral("CODIGO"));
    // The row is a row of the sorted view, so the value is asked of OrdenArticulos and not of
    // CArticulos. The raw role gives the stored code, free of any display format. Without a
    // current row the method returns an empty string.
    return OrdenArticulos->index(actual.row(), columna).data(db::ClientDataSet::RawValueRole).toString();
}

// Finds the code in the source rows, then translates that position to the sorted view, which is
// the one the grid knows. It returns false for an empty code, a closed set, a code not among the
// rows, or a row that the view does not show at present.
bool TFBuscarti::ubique(const QString &codigo)
{
    if (codigo.isEmpty() || !CArticulos->isActive())
        return false;
    if (!CArticulos->locate(QStringLiteral("CODIGO"), codigo))
        return false;
    const int columna = CArticulos->columnOfField(QStringLiteral("CODIGO"));
    const QModelIndex fuente = CArticulos->index(CArticulos->currentRow(), columna < 0 ? 0 : columna);
    const QModelIndex destino = OrdenArticulos->mapFromSource(fuente);
    if (!destino.isValid())
        return false;
    const int primera = GrArticulos->visibleColumns().value(0, 0);
    GrArticulos->setCurrentIndex(OrdenArticulos->index(destino.row(), primera));
    GrArticulos->scrollTo(GrArticulos->currentIndex());
    return true;
}

// fila counts the rows of CArticulos, not the sorted ones. "I" gives red and "N" the configured
// colour; the invalid colour returned otherwise leaves the row as the grid paints it.
QColor TFBuscarti::color_fila(int fila) const
{
    const int campo = CArticulos->fieldIndex(QStringLiteral("ESTADO"));
    if (campo < 0)
        return {};
    const QString estado = CArticulos->rowValues(fila).value(campo).toString();
    if (estado == QLatin1String("I"))
        return QColor(0xFF, 0x00, 0x00);
    if (estado == QLatin1String("N"))
        return color_no_vender_;
    return {};
}

// Reads 0 when the property was never set, so leaving without choosing differs from the 1 that
// seleccione() writes.
int TFBuscarti::resultado_modal() const { return property("resultadoModal").toInt(); }

// The code and the result are written before leave(), because the opener looks at both once the
// screen has closed.
void TFBuscarti::seleccione()
{
    const QString codigo = codigo_actual();
    if (fdm)
        fdm->articulo_buscado = codigo;
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    leave();
}

void TFBuscarti::enter_rejilla()
{
    // While the filter row is shown, Enter and a double click on the grid neither open nor pick an
    // item.
    if (FiltrosArticulos->isVisible())
        return;
    if (consulta_)
        functionKey(Qt::Key_F4);
    else
        seleccione();
}

// --- activation ----------------------------------------------------------------------------------

void TFBuscarti::activar()
{
    // A window that was closed meanwhile is not coming back: its choice stays for the opener.
    if (!isVisible())
        return;
    // Drops the code that a key or another screen left in the shared field; seleccione() writes it
    // anew when an item is picked.
    if (fdm)
        fdm->articulo_buscado.clear();
    // Three places for the cursor, in this order: the remembered item, the search box if
    // configured, the grid. The remembered code is cleared before use, so it serves for one
    // activation and the next one does not jump back to an old row.
    if (!codigo_ubicar_.isEmpty()) {
        const QString codigo = codigo_ubicar_;
        codigo_ubicar_.clear();
        GrArticulos->setFocus();
        ubique(codigo);
    } else if (foco_busqueda_) {
        EdBuscar->setFocus();
    } else {
        enfoque_rejilla();
    }
}

bool TFBuscarti::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == GrArticulos && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The Enter of the numeric keypad carries the keypad modifier; without removing it that
        // key would fail the test for no modifiers. Enter with Shift, Ctrl or Alt still goes to
        // the base class.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            enter_rejilla();
            // The key ends here, so the grid does not act on it as well.
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// --- keys ----------------------------------------------------------------------------------------

void TFBuscarti::abra_con(const QString &clase, const std::function<void(const QString &)> &entrega, bool recordar,
                          bool modal)
{
    // Tested first, so that a screen not registered leaves neither a delivered code nor a
    // remembered row behind.
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    const QString codigo = codigo_actual();
    // With recordar the present row is noted, and activar() returns to it when the user comes
    // back.
    if (recordar)
        codigo_ubicar_ = codigo;
    // The delivery goes before the opening, so that the new screen finds the code in the shared
    // field from the start. With no current row the code delivered is empty and the screen still
    // opens.
    if (entrega)
        entrega(codigo);
    abra_pantalla(clase, modal);
}

// Work from CARTERA is checked against the inventory's rights; any other module is checked against
// its own. nuevo() asks for option 0 and elimine() for option 2.
QString TFBuscarti::modulo_acceso() const
{
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    return modulo == QLatin1String("CARTERA") ? kInventarioBusqueda : modulo;
}

void TFBuscarti::nuevo()
{
    if (!RegistroPantallas::instancia().existe(QStringLiteral("TFNuevoarti")))
        return;
    if (fdm && !fdm->valide_acceso(modulo_acceso(), 0)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return;
    }
    // The row is remembered here by hand because this key does not pass through abra_con(): a new
    // item has no code to deliver.
    codigo_ubicar_ = codigo_actual();
    abra_pantalla(QStringLiteral("TFNuevoarti"));
}

// Returns true for a key that belongs to this screen even when nothing was opened, so the caller
// does not look for another use of it.
bool TFBuscarti::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        actualice();
        // Remembered after the refresh, so it is the row the cursor really ended on.
        codigo_ubicar_ = codigo_actual();
        return true;
    case Qt::Key_F3:
        elimine();
        return true;
    case Qt::Key_F4:
        abra_con(QStringLiteral("TFEditararti"), [](const QString &c) { if (fdm) fdm->articulo_buscado = c; }, true);
        return true;
    case Qt::Key_F5:
        nuevo();
        return true;
    case Qt::Key_F6:
        if (fdm && fdm->modulo_actual == QLatin1String("COMPRAS"))
            abra_con(QStringLiteral("Tfprovxart"), [](const QString &c) { if (fdm) fdm->articulo_existencias = c; }, false);
        else
            abra_con(QStringLiteral("Tfartxcli"), [](const QString &c) { if (fdm) fdm->articulo_buscado = c; }, false);
        return true;
    case Qt::Key_F7:
        abra_con(QStringLiteral("Tfmovarti"), [](const QString &c) { if (fdm) fdm->articulo_buscado = c; }, true);
        return true;
    case Qt::Key_F8:
        abra_con(QStringLiteral("TFExistencias"), [](const QString &c) { if (fdm) fdm->articulo_existencias = c; }, true);
        return true;
    case Qt::Key_F9:
        abra_con(QStringLiteral("Tfconsprecios"), [](const QString &c) { if (fdm) fdm->articulo_ficha = c; }, false);
        return true;
    case Qt::Key_F11:
        abra_con(QStringLiteral("Tfimprarticulo"),
                 [](const QString &c) {
                     if (fdm)
                         fdm->articulo_buscado = c;
                     // The labels are to be for this one item: the mode by document is switched
                     // off and the document of an earlier run is cleared, when the module has
                     // provided the function for it. It has to happen before the screen opens, and
                     // it opens as a modal one.
                     if (fdmArt) {
                         fdmArt->rotulos_por_documento = false;
                         if (fdmArt->limpie_documento_rotulos)
                             fdmArt->limpie_documento_rotulos();
                     }
                 },
                 false, true);
        return true;
    case Qt::Key_F12:
        // The first F12 goes to the search box and the second, pressed there, runs the search and
        // moves to the grid.
        if (QApplication::focusWidget() == EdBuscar)
            busque();
        else
            EdBuscar->setFocus();
        return true;
    default:
        return false;
    }
}

bool TFBuscarti::shortcutKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    // Shift has to be the sole modifier, keypad aside, so Ctrl+Shift+F6 is not taken here.
    if (mods != Qt::ShiftModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_F6:
        abra_con(QStringLiteral("Tfdatosadicart"), [](const QString &c) { if (fdm) fdm->articulo_ficha = c; }, false);
        return true;
    case Qt::Key_F10:
        EdBuscar->setFocus();
        return true;
    case Qt::Key_F12:
        abra_con(QStringLiteral("Tfconsartixprod"), [](const QString &c) { if (fdm) fdm->articulo_ficha = c; }, false);
        return true;
    default:
        return false;
    }
}

// --- deleting ------------------------------------------------------------------------------------

bool TFBuscarti::elimine()
{
    // Without the right to delete, the notice is followed by leaving the screen, whereas nuevo()
    // shows the same notice and stays.
    if (fdm && !fdm->valide_acceso(modulo_acceso(), 2)) {
        ui::dialogs().information(kAccesoNoPermitido);
        leave();
        return false;
    }
    const QModelIndex actual = GrArticulos->currentIndex();
    if (!actual.isValid())
        return false;
    const QString codigo = codigo_actual();
    const int des = CArticulos->columnOfField(QStringLiteral("DES"));
    const QString descripcion = OrdenArticulos->index(actual.row(), des).data(db::ClientDataSet::RawValueRole).toString();
    if (ui::dialogs().question(QStringLiteral("Esta seguro de eliminar el artículo ") + descripcion + u'?') !=
        ui::Answer::Yes)
        return false;
    // The delete and its replication are the item data module's; the screen shows what happened.
    const TfdmArt::ResultadoBorrado r = fdmArt->borre_articulo(codigo, [this](const QString &texto) {
        // Called while the delete is running: each text replaces the previous one and the first
        // makes the panel appear.
        LbProgreso->setText(texto);
        PnProgreso->setVisible(true);
    });
    // The panel goes away before the messages, so the user does not read a result with a step
    // still shown as running.
    PnProgreso->setVisible(false);
    // The messages are shown whether or not the item was deleted, as a refusal explains itself
    // through them. Notices go to a plain dialog and errors, with their codes, to the common
    // handler.
    for (const TfdmArt::ResultadoBorrado::Mensaje &m : r.mensajes) {
        if (m.tipo == TfdmArt::ResultadoBorrado::Mensaje::Tipo::Informacion)
            ui::dialogs().information(m.texto);
        else
            fdm->ENoManejada(m.texto, m.codigos);
    }
    if (!r.borrado)
        return false;
    // The row number is copied first because reopening the set leaves the model index stale.
    const int fila = actual.row();
    abra(ultima_);
    // The cursor stays on the same row number, now the item that followed, or on the last row if
    // the deleted one was last: deleting row 9 of rows 0 to 9 leaves rows 0 to 8 and selects 8.
    if (OrdenArticulos->rowCount() > 0)
        GrArticulos->setCurrentIndex(OrdenArticulos->index(qMin(fila, OrdenArticulos->rowCount() - 1),
                                                           GrArticulos->visibleColumns().value(0, 0)));
    return true;
}

// --- the picker of a code cell -------------------------------------------------------------------

QString elija_articulo(const QString &texto)
{
    if (!fdm || !fdmArt)
        return {};
    // These three fields must be set before create(), since the constructor reads them: the text
    // to search, picking instead of browsing, and a modal result to give back.
    fdmArt->texto_busqueda_articulo = texto;
    fdm->modo_consulta = false;
    fdm->seleccion_modal = true;
    auto *pantalla = ui::ScreenBase::create<TFBuscarti>();
    const int resultado = ejecute_modal(pantalla);
    const QString codigo = tome(fdm->articulo_buscado);
    // The code counts only when seleccione() reported 1; leaving with Esc gives an empty string,
    // so the caller can tell that nothing was chosen.
    return resultado == 1 ? codigo : QString();
}
