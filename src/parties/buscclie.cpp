/*
 * Searches customers through a database procedure and either browses them or picks one, depending
 * on consulta_, which is taken from fdm when the screen is created. compone turns the controls
 * into a statement with its values, abra runs it and remembers it in ultima_, and busque joins the
 * two. The grid shows CClientes through OrdenClientes, so a row number of one is not valid in the
 * other and has to be mapped. Other screens exchange NITs with this one through the fields of
 * fdmter: each operation writes the current NIT there before it opens its screen, and a pick is
 * left there before leaving.
 */
#include "parties/buscclie.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

using namespace terceros_comun;

// The procedure's parameters in its order: the statement names each and binds its value.
const QStringList kParametrosClientes = {QStringLiteral("INACTIVOS"), QStringLiteral("SUCURSAL"), QStringLiteral("P1"),
                                         QStringLiteral("TODAS"),     QStringLiteral("COLUMNA"),  QStringLiteral("P2"),
                                         QStringLiteral("P3"),        QStringLiteral("P4"),       QStringLiteral("P5")};
// A word as the procedure takes it (varchar(100)), its percent signs included.
constexpr int kLargoParametroPalabra = 100;
// Limits both the search box and the initial text handed over by another screen, so that text fits
// in the box.
constexpr int kLargoBusquedaCliente = 100;

// The result's columns: name, type, characters, caption (empty: not shown).
const ColumnaTipada kColumnasClientes[] = {
    {"NIT", db::FieldType::Text, 20, "NIT"},          {"CODIGO", db::FieldType::Text, 20, "Código"},
    {"NOMBRE", db::FieldType::Text, 60, "Nombre"},    {"CONTACTO", db::FieldType::Text, 60, "Contacto"},
    {"DIR", db::FieldType::Text, 100, "Dirección"},   {"BARRIO", db::FieldType::Text, 60, "Barrio"},
    {"CIUD", db::FieldType::Text, 40, "Ciudad"},      {"TEL", db::FieldType::Text, 40, "Teléfonos"},
    {"CEL", db::FieldType::Text, 40, "Móvil"},        {"AGENCIA", db::FieldType::Text, 60, "Agencia"},
    {"ZONA", db::FieldType::Text, 3, "Dist"},         {"SUBZONA", db::FieldType::Text, 3, "Zona"},
    {"CANAL", db::FieldType::Text, 3, "Canal"},       {"SUBCANAL", db::FieldType::Text, 4, "Subc"},
    {"VEND", db::FieldType::Integer, 0, "Vend"},      {"COBR", db::FieldType::Integer, 0, "Cobr"},
    {"GRUPO", db::FieldType::Text, 60, "Tipo"},       {"ULTVTA", db::FieldType::Date, 0, "Ult.Venta"},
    {"ESTADO", db::FieldType::Text, 1, "Estado"},     {"ANIV", db::FieldType::Date, 0, ""},
};

// The right a new customer asks in the running module; -1 where the module creates no customers here
// (the other modules create them from their own screens).
int opcion_nuevo_cliente()
{
    // The number serves twice: nuevo passes it to valide_acceso, and its sign tells whether the
    // button is enabled. 0 is a real option, so callers must compare with zero and not test it as
    // true or false.
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    if (modulo == QLatin1String("FACTURACION"))
        return 10;
    if (modulo == QLatin1String("CARTERA"))
        return 0;
    return -1;
}
}  // namespace

Tfbuscclie::Tfbuscclie(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscclie"));
    setWindowTitle(QStringLiteral("Búsqueda de Clientes"));
    resize(980, 500);
    if (fdm) {
        // Both modes are taken before the controls are built, because consulta_ decides there
        // whether the select button shows, and busque then uses it to compose the statement.
        consulta_ = tome(fdm->modo_consulta);
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }
    QString inicial;
    if (fdmter) {
        inicial = tome(fdmter->nombre_seleccionado).left(kLargoBusquedaCliente);
        // Only read here, not removed. The field still holds the NIT at the first activation,
        // where activar sees it, skips reading the list again and clears it.
        pendiente_ = fdmter->nit_seleccionado.trimmed();
    }
    CClientes = conjunto_lectura(this, "CClientes", QStringLiteral("QClientes"));
    cree_controles();
    EdBuscar->setText(inicial);
    if (fdm)
        GrClientes->setSearchTimeout(fdm->duracion_busquedas);
    // The list is filled as the screen opens, with or without initial text. ubique has to come
    // afterwards, since it looks for the NIT among the rows loaded.
    busque();
    if (!pendiente_.isEmpty())
        ubique(pendiente_);
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfbuscclie::~Tfbuscclie() = default;

void Tfbuscclie::cree_controles()
{
    auto *capa = capa_busqueda(this);
    // The four captions stand in the order NIT, name, contact, code, matching the column numbers 0
    // to 3 that compone accepts. Changing one order means changing the other.
    capa->addLayout(fila_busqueda(this, QStringLiteral("Buscar:"), kLargoBusquedaCliente, EdBuscar, BtBuscar, [this] {
        return grupo_buscar_en(this,
                               {QStringLiteral("&NIT"), QStringLiteral("No&mbre"), QStringLiteral("Con&tacto"),
                                QStringLiteral("Códig&o")},
                               RgBuscar);
    }));
    auto *fila2 = new QHBoxLayout;
    CbTodas = casilla(QStringLiteral("Traer sólo los clientes con TODAS las palabras"), this, "CbTodas");
    CbInactivos = casilla(QStringLiteral("Mostrar inactivos"), this, "CbInactivos");
    CbFiltros = casilla(QStringLiteral("Habilitar filtros"), this, "CbFiltros");
    fila2->addWidget(CbTodas);
    fila2->addWidget(CbInactivos);
    fila2->addWidget(CbFiltros);
    fila2->addStretch();
    capa->addLayout(fila2);

    cree_campos(CClientes, kColumnasClientes);
    // A double click modifies while browsing and picks otherwise; so does Enter, unless the filter row
    // has it.
    const ListaBusqueda lista =
        lista_busqueda(this, CClientes, "GrClientes", "FiltrosClientes", QStringLiteral("Terceros"),
                       QStringLiteral("Búsqueda de Clientes"), [this] {
                           // consulta_ is read when the row is activated, not when the list is
                           // built.
                           if (consulta_)
                               modifique();
                           else
                               seleccione();
                       });
    OrdenClientes = lista.orden;
    GrClientes = lista.rejilla;
    FiltrosClientes = lista.filtros;
    GrClientes->setStretchColumn(QStringLiteral("NOMBRE"));
    FiltrosClientes->muestre(false);
    capa->addWidget(FiltrosClientes);
    capa->addWidget(GrClientes, 1);
    // The number of customers listed, under the NIT.
    auto *pie = new QHBoxLayout;
    auto *cuenta = new QLabel(this);
    cuenta->setObjectName(QStringLiteral("LbCuenta"));
    pie->addWidget(cuenta);
    pie->addStretch();
    capa->addLayout(pie);
    // Counts the rows of OrdenClientes, the model the grid shows, and not those of the dataset. It
    // is tied to four signals because the rows can change by reset, insertion, removal or a new
    // layout, and it is connected before the first search so that one is counted too.
    const auto cuente = [this, cuenta] { cuenta->setText(QString::number(OrdenClientes->rowCount())); };
    connect(OrdenClientes, &QAbstractItemModel::modelReset, this, cuente);
    connect(OrdenClientes, &QAbstractItemModel::rowsInserted, this, cuente);
    connect(OrdenClientes, &QAbstractItemModel::rowsRemoved, this, cuente);
    connect(OrdenClientes, &QAbstractItemModel::layoutChanged, this, cuente);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    botones_lista(this, BtNuevo, BtModificar, BtEliminar);
    BtVentasArticulo = boton(QStringLiteral("F6:V. x Artículo"), this, "BtVentasArticulo");
    BtPuntos = boton(QStringLiteral("F7:Puntos"), this, "BtPuntos");
    BtCartera = boton(QStringLiteral("F8:Cartera"), this, "BtCartera");
    BtMovimiento = boton(QStringLiteral("F9:Movimiento"), this, "BtMovimiento");
    BtVentasAnio = boton(QStringLiteral("F11:V.año"), this, "BtVentasAnio");
    BtSeleccionar = boton(QStringLiteral("Enter:Seleccionar"), this, "BtSeleccionar");
    BtSalir = boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    // This order, not that of creation, is the one the buttons have on the screen.
    for (QPushButton *b : {BtEliminar, BtModificar, BtNuevo, BtVentasArticulo, BtPuntos, BtCartera, BtMovimiento,
                           BtVentasAnio, BtSeleccionar, BtSalir})
        teclas->addWidget(b);
    teclas->addStretch();
    capa->addLayout(teclas);
    // While browsing there is nothing to select, and seleccione refuses by itself as well.
    BtSeleccionar->setVisible(!consulta_);
    // The keys of screens that are not part of the program yet open nothing: their buttons are greyed,
    // and come alive when the screen is registered.
    auto &registro = RegistroPantallas::instancia();
    // F5 creates customers only in the modules that do; elsewhere its button stays greyed.
    if (opcion_nuevo_cliente() >= 0)
        registro.enlace(BtNuevo, QStringLiteral("Tfnvocliente"));
    else
        BtNuevo->setEnabled(false);
    registro.enlace(BtModificar, QStringLiteral("Tfmodcliente"));
    registro.enlace(BtVentasArticulo, QStringLiteral("Tfvtasxarticli"));
    registro.enlace(BtPuntos, QStringLiteral("Tfptoscliente"));
    registro.enlace(BtCartera, QStringLiteral("Tfcartcliente"));
    registro.enlace(BtMovimiento, QStringLiteral("Tfmovcliente"));
    registro.enlace(BtVentasAnio, QStringLiteral("Tfvtasanualesc"));

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosClientes->muestre(si); });
    // The inactive box searches again at once, while CbTodas waits for the next search. clicked,
    // unlike toggled, is not emitted when code changes the box.
    connect(CbInactivos, &QCheckBox::clicked, this, [this] { busque(); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtVentasArticulo, &QPushButton::clicked, this, [this] { ventas_articulo(); });
    connect(BtPuntos, &QPushButton::clicked, this, [this] { puntos(); });
    connect(BtCartera, &QPushButton::clicked, this, [this] { cartera(); });
    connect(BtMovimiento, &QPushButton::clicked, this, [this] { movimiento(); });
    connect(BtVentasAnio, &QPushButton::clicked, this, [this] { ventas_anio(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- the statement -------------------------------------------------------------------------------

QStringList Tfbuscclie::palabras(const QString &texto)
{
    // compone reads entries 0 to 4 of the result without checking its size, so five must come back
    // even for an empty text.
    return busqueda::palabras(texto, kLargoParametroPalabra);
}

// Works from its arguments alone and touches no control, so the result can be stored and run again
// later. Its text is a call with one marker for each parameter: busqueda_clientes(:INACTIVOS,
// :SUCURSAL, :P1, and so on up to :P5). When picking, the condition on ESTADO holds even if
// inactive customers were asked for.
Tfbuscclie::Consulta Tfbuscclie::compone(bool inactivos, int sucursal, const QString &texto, bool todas, int columna,
                                         bool consulta)
{
    Consulta c;
    const QStringList p = palabras(texto);
    // Anything outside 0 to 3, such as -1, falls back to 1, the name.
    if (columna < 0 || columna > 3)
        columna = 1;
    c.nombres = kParametrosClientes;
    // These must follow the order of kParametrosClientes, because abra pairs names and values by
    // position. The words are not contiguous: the first goes third, and the second comes sixth,
    // after COLUMNA.
    c.valores = {inactivos ? QStringLiteral("S") : QStringLiteral("N"),
                 sucursal,
                 p[0],
                 todas ? QStringLiteral("N") : QStringLiteral("S"),
                 columna,
                 p[1],
                 p[2],
                 p[3],
                 p[4]};
    QStringList marcas;
    for (const QString &n : kParametrosClientes)
        marcas << u':' + n;
    c.sql = QStringLiteral("select * from busqueda_clientes(") + marcas.join(QStringLiteral(", ")) + u')';
    // A picker offers only the active customers.
    if (!consulta)
        c.sql += QStringLiteral(" where ESTADO = 'A'");
    // The procedure hands its rows out in the order of the column searched (NIT, NOMBRE, CONTACTO or
    // CODIGO): no order here, so the first packet arrives as soon as its rows are found.
    return c;
}

// Runs a composed statement and refreshes the filters, the order and the grid with it. The
// statement is remembered first, so reading again after a change or a deletion repeats the same
// search even if the box holds other text by then.
bool Tfbuscclie::abra(const Consulta &consulta)
{
    ultima_ = consulta;
    CClientes->close();
    CClientes->setCommandText(consulta.sql);
    // The parameters of the previous statement are removed before the new ones are bound.
    CClientes->clearParams();
    for (int i = 0; i < consulta.nombres.size(); ++i)
        CClientes->setParam(consulta.nombres[i], consulta.valores[i]);
    // A failure while reading goes to the general handler in fdm rather than out of this method.
    return relea_lista(*CClientes, FiltrosClientes, OrdenClientes, GrClientes, [](const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    });
}

void Tfbuscclie::busque()
{
    // Drops the order the user chose on the columns, so the new rows show as the procedure
    // delivers them.
    OrdenClientes->setClaves({});
    // Without fdm the branch is sent as 0.
    abra(compone(CbInactivos->isChecked(), fdm ? fdm->agencia_usuario : 0, EdBuscar->text(), CbTodas->isChecked(),
                 columna_elegida(RgBuscar), consulta_));
    enfoque_lista();
}

// Puts the focus on the grid with a valid current cell in the name column. The row is kept but
// limited to the last one: if row 7 was current and 5 rows remain, row 4 becomes current. An empty
// list gets the focus and no current cell.
void Tfbuscclie::enfoque_lista()
{
    GrClientes->setFocus();
    const int nombre = CClientes->columnOfField(QStringLiteral("NOMBRE"));
    const QModelIndex actual = GrClientes->currentIndex();
    if (OrdenClientes->rowCount() > 0)
        GrClientes->setCurrentIndex(
            OrdenClientes->index(actual.isValid() ? qMin(actual.row(), OrdenClientes->rowCount() - 1) : 0, nombre));
}

void Tfbuscclie::activar()
{
    // A hidden screen must not consume the NIT left in fdmter.
    if (!isVisible())
        return;
    // Noted before the field is cleared just below. A NIT waiting there means the list should not
    // be read again in this activation.
    const bool pendiente = fdmter && !fdmter->nit_seleccionado.trimmed().isEmpty();
    if (fdmter)
        fdmter->nit_seleccionado.clear();
    // Back from a screen this one opened: what changed there shows, on the same customer.
    reactive_lista(
        this, primera_, CClientes->isActive() && !pendiente,
        [this] {
            // The NIT must be saved before abra, which closes the dataset and with it loses the
            // current row.
            const QString nit = nit_actual();
            abra(ultima_);
            ubique(nit);
        },
        [this] { enfoque_lista(); }, [this] { return !EdBuscar->hasFocus(); });
}

// Makes the customer current in the grid, and returns false when the NIT is empty, is not among
// the rows or is not visible.
bool Tfbuscclie::ubique(const QString &nit)
{
    if (nit.isEmpty() || !CClientes->isActive() || !CClientes->locate(QStringLiteral("NIT"), nit))
        return false;
    // locate works on the dataset, whose row may be 12 while the grid shows the customer in row 3;
    // the index is mapped to get the second. It is invalid when the order model does not show that
    // row.
    const QModelIndex destino = OrdenClientes->mapFromSource(CClientes->index(CClientes->currentRow(), 0));
    if (!destino.isValid())
        return false;
    GrClientes->setCurrentIndex(OrdenClientes->index(destino.row(), CClientes->columnOfField(QStringLiteral("NOMBRE"))));
    GrClientes->scrollTo(GrClientes->currentIndex());
    return true;
}

// Goes through the grid, the order model and the dataset to reach the NIT of the current row.
// Callers have to allow for an empty one: seleccione and elimine stop there, while modifique and
// abra_con_nit pass it on.
QString Tfbuscclie::nit_actual() const
{
    return valor_actual(GrClientes, OrdenClientes, CClientes, "NIT");
}

// --- operations ----------------------------------------------------------------------------------

void Tfbuscclie::seleccione()
{
    // Guards the paths that do not depend on the hidden button.
    if (consulta_)
        return;
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return;
    // The NIT is left for the caller before leave(), which ends the screen; so is the modal result
    // below.
    if (fdmter)
        fdmter->nit_seleccionado = nit;
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    leave();
}

void Tfbuscclie::modifique()
{
    if (!fdmter)
        return;
    // An empty list opens the screen on an empty NIT, which says it found no customer.
    fdmter->nit_consulta = nit_actual();
    // If the screen does not open, the NIT is removed again so that another one does not find it.
    if (!abra_pantalla_terceros(QStringLiteral("Tfmodcliente")))
        fdmter->nit_consulta.clear();
}


void Tfbuscclie::nuevo()
{
    const int opcion = opcion_nuevo_cliente();
    // Repeats the test made for the button, because the key reaches this method without passing
    // through it.
    if (!fdm || opcion < 0)
        return;
    const QString modulo = fdm->modulo_actual;
    if (!fdm->valide_acceso(modulo, opcion)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return;
    }
    abra_pantalla_terceros(QStringLiteral("Tfnvocliente"));
}

bool Tfbuscclie::elimine()
{
    // Unlike in nuevo, a missing right here also closes the screen. The right asked is that of
    // FACTURACION, whatever module is running.
    if (fdm && !fdm->valide_acceso(QStringLiteral("FACTURACION"), 12)) {
        ui::dialogs().information(kAccesoNoPermitido);
        leave();
        return false;
    }
    const QString nit = nit_actual();
    // Nothing to delete in an empty list.
    if (nit.isEmpty() || !fdmter)
        return false;
    // The third parties' delete: bound, and refused by the database for a customer (its message).
    return borre_de_lista(
               nit, [this] { abra(ultima_); }, [this](const QString &n) { return ubique(n); },
               [this] { enfoque_lista(); }) == Borrado::Hecho;
}

// Opens a screen on the current customer, handing over the NIT in the field that screen reads:
// nit_consulta when consulta is true, nit_seleccionado otherwise.
void Tfbuscclie::abra_con_nit(const QString &clase, bool consulta)
{
    if (!fdmter)
        return;
    // A reference, so that the field written is the very one cleared when the opening fails.
    QString &campo = consulta ? fdmter->nit_consulta : fdmter->nit_seleccionado;
    campo = nit_actual();
    // A screen that is not part of the program takes nothing: the field does not wait for another.
    if (!abra_pantalla_terceros(clase))
        campo.clear();
}

// The flag in these calls chooses the field, not a mode of this screen; with the wrong one the NIT
// goes into the other field.
void Tfbuscclie::ventas_articulo() { abra_con_nit(QStringLiteral("Tfvtasxarticli"), false); }
void Tfbuscclie::puntos() { abra_con_nit(QStringLiteral("Tfptoscliente"), true); }
void Tfbuscclie::movimiento() { abra_con_nit(QStringLiteral("Tfmovcliente"), false); }
void Tfbuscclie::ventas_anio() { abra_con_nit(QStringLiteral("Tfvtasanualesc"), true); }

void Tfbuscclie::cartera()
{
    // The mode is raised just around the opening, since a screen may take it while it is being
    // created, as this one does. It is lowered afterwards in case nobody took it, or the next
    // screen would open in browsing mode.
    if (fdm)
        fdm->modo_consulta = true;
    abra_con_nit(QStringLiteral("Tfcartcliente"), false);
    if (fdm)
        fdm->modo_consulta = false;
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfbuscclie::functionKey(int key)
{
    // The keys shared by the search lists are tried first; true means the key was used and goes no
    // further.
    if (teclas_lista(key, [this] { elimine(); }, [this] { modifique(); }, [this] { nuevo(); }))
        return true;
    switch (key) {
    // These keys call the operations directly, so a disabled button does not stop them; a screen
    // that cannot be opened is handled in abra_con_nit.
    case Qt::Key_F6:
        ventas_articulo();
        return true;
    case Qt::Key_F7:
        puntos();
        return true;
    case Qt::Key_F8:
        cartera();
        return true;
    case Qt::Key_F9:
        movimiento();
        return true;
    case Qt::Key_F11:
        ventas_anio();
        return true;
    case Qt::Key_F12:
        // F12 has two steps: from the list it goes to the search box with its text selected, so
        // typing replaces it, and from the box it runs the search, which returns the focus to the
        // list.
        if (EdBuscar->hasFocus()) {
            busque();
        } else {
            EdBuscar->setFocus();
            EdBuscar->selectAll();
        }
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}

