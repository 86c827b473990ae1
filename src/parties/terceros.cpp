/*
 * Shows a searchable list of third parties in one of two roles, fixed at construction: browsing,
 * where a double click modifies the current row, and picking, where it chooses the row and leaves.
 * A search goes from the boxes to `compone_busqueda`, which builds the SQL and its parameters, and
 * on to `abra`, which runs it and keeps it in `ultima_` for reading the list again.
 * `OrdenTerceros` sits between dataset and grid to sort and filter, so a grid row need not be the
 * same dataset row. A choice returns through `fdmter` and the `resultadoModal` property.
 */
#include "parties/terceros.h"

#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/enlacebusqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "parties/comunes.h"

namespace {

// The columns in the order the list shows them.
const QString kBase = QStringLiteral("select TERC_NIT, TERC_NOM, TERC_CONTACTO, TERC_CIU, TERC_TEL, TERC_CLIE, TERC_PROV, "
                                     "TERC_EMPL, TERC_ESTADO from terceros");
// The search columns by "Buscar en:" index: the only text of the user's choice that enters a
// statement, and it comes from here.
const char *const kColumnas[] = {"TERC_NIT", "TERC_NOM", "TERC_CONTACTO"};
// The longest text searched: the widest column searched is 60 characters.
constexpr int kLargoBusqueda = 60;

// Shown when creating is refused, which leaves the list open; a refused deletion shows another
// text and leaves the screen.
const QString kNuevoNoPermitido = QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");

using terceros_comun::boton;

}  // namespace

Tfterceros::Tfterceros(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfterceros"));
    setWindowTitle(QStringLiteral("Busqueda de Terceros"));
    setFixedSize(737, 395);

    // The mode is fixed for the life of the screen: browse mode stays set for the opener's next
    // screen, the modal flag is taken.
    if (fdm) {
        consulta_ = fdm->modo_consulta;
        seleccion_modal_ = tome(fdm->seleccion_modal);
        solo_lectura_ = fdm->terceros_solo_lectura;
    }
    if (fdmter) {
        // Cut to the length given to the search box. The text outlives the first query, because
        // `busque` passes it on again: opened with "GOMEZ", a later search by NIT still finds only
        // third parties with GOMEZ in the name.
        inicial_ = tome(fdmter->nombre_seleccionado).left(kLargoBusqueda);
    }

    // The order of these steps matters: `cree_controles` binds columns, sorter and grid to this
    // dataset, and the first `abra` already uses the grid, the sorter and the filter row.
    CTerceros = terceros_comun::conjunto_lectura(this, "CTerceros", QStringLiteral("QTerceros"));
    cree_controles();
    EdBuscar->setText(inicial_);
    if (fdm)
        GrTerceros->setSearchTimeout(fdm->duracion_busquedas);

    abra(compone_inicial(inicial_, !consulta_));
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfterceros::~Tfterceros() = default;

// Builds the screen from top to bottom. The dataset's fields are declared before the sorter and
// the grid are made, since the widths and check columns set later refer to them by field name.
void Tfterceros::cree_controles()
{
    auto *capa = terceros_comun::capa_busqueda(this);
    capa->addLayout(terceros_comun::fila_busqueda(this, QStringLiteral("Texto a buscar:"), kLargoBusqueda, EdBuscar, BtBuscar));

    auto *fila2 = new QHBoxLayout;
    // Alt+N and Alt+M are "F5:&Nuevo"'s and "F4:&Modificar"'s: the choices and the box take other letters.
    auto *grupo = terceros_comun::grupo_buscar_en(
        this, {QStringLiteral("N&IT"), QStringLiteral("Nomb&re"), QStringLiteral("Con&tacto")}, RgBuscar);
    grupo->setObjectName(QStringLiteral("RgBuscar"));
    fila2->addWidget(grupo);
    terceros_comun::casillas_busqueda(this, CbCualquierPosicion, CbFiltros);
    fila2->addWidget(CbCualquierPosicion);
    fila2->addWidget(CbFiltros);
    fila2->addStretch();
    capa->addLayout(fila2);

    LbAyuda = new QLabel(
        QStringLiteral("Para ubicar un tercero seleccione la columna por la que desea buscar y digite parte del dato a ubicar."),
        this);
    LbAyuda->setObjectName(QStringLiteral("LbAyuda"));
    LbAyuda->setFrameShape(QFrame::Panel);
    LbAyuda->setFrameShadow(QFrame::Sunken);
    capa->addWidget(LbAyuda);

    // The list's columns, with their captions, in grid order.
    terceros_comun::campos_lista(CTerceros, {
        {"TERC_NIT", 20, "NIT"},        {"TERC_NOM", 60, "Nombre"}, {"TERC_CONTACTO", 60, "Contacto"},
        {"TERC_CIU", 40, "Ciudad"},     {"TERC_TEL", 40, "Teléfonos"}, {"TERC_CLIE", 1, "Cli"},
        {"TERC_PROV", 1, "Prv"},        {"TERC_EMPL", 1, "Emp"},    {"TERC_ESTADO", 1, "Activo"},
    });
    // The state shows only while browsing: the picker lists active third parties alone.
    CTerceros->setFieldVisible(QStringLiteral("TERC_ESTADO"), consulta_);

    OrdenTerceros = new OrdenRejilla(this);
    OrdenTerceros->setSourceModel(CTerceros);
    OrdenTerceros->setColorFila([this](int fila) { return color_fila(fila); });

    GrTerceros = terceros_comun::rejilla_lista(this, "GrTerceros", OrdenTerceros, QStringLiteral("Terceros"),
                                               QStringLiteral("Busqueda de Terceros"));
    GrTerceros->setToolTip(QStringLiteral("Haga Click sobre el nombre la columna para ordenar la consulta."));
    // Widths that keep every column, the flags included, inside the screen.
    const std::pair<const char *, int> anchos[] = {{"TERC_NIT", 90}, {"TERC_NOM", 192}, {"TERC_CONTACTO", 105},
                                                   {"TERC_CIU", 85}, {"TERC_TEL", 92},  {"TERC_CLIE", 28},
                                                   {"TERC_PROV", 28}, {"TERC_EMPL", 30}, {"TERC_ESTADO", 42}};
    // The widths add up to 692 with the state column and 650 without it, on a screen fixed at 737.
    // That leaves 45 for margins and a scroll bar while browsing, so a wider column has to take
    // its room from another.
    for (const auto &[campo, ancho] : anchos)
        GrTerceros->setFixedColumnWidth(QString::fromLatin1(campo), ancho);
    for (const char *bandera : {"TERC_CLIE", "TERC_PROV", "TERC_EMPL", "TERC_ESTADO"})
        GrTerceros->setCheckColumn(QString::fromLatin1(bandera));
    OrdenTerceros->enlace(GrTerceros->horizontalHeader());
    // A double click modifies while browsing and picks otherwise; so does Enter, unless the filter row
    // has it.
    new EnlaceBusqueda(
        this, GrTerceros,
        [this] {
            if (consulta_)
                modifique();
            else
                seleccione();
        },
        [this] { enter_lista(); });
    FiltrosTerceros = new FilaFiltros(GrTerceros, OrdenTerceros, this);
    FiltrosTerceros->setObjectName(QStringLiteral("FiltrosTerceros"));
    capa->addWidget(FiltrosTerceros);
    capa->addWidget(GrTerceros, 1);

    auto *teclas = new QHBoxLayout;
    terceros_comun::botones_lista(this, BtNuevo, BtModificar, BtEliminar);
    BtSeleccionar = boton(QStringLiteral("Enter:Seleccionar"), this, "BtSeleccionar");
    BtSalir = boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar, BtSeleccionar, BtSalir})
        teclas->addWidget(b);
    teclas->addStretch();
    capa->addLayout(teclas);
    BtSeleccionar->setVisible(!consulta_);
    // Hiding the buttons does not stop the function keys, so `modifique`, `nuevo` and `elimine`
    // test `solo_lectura_` themselves.
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar})
        b->setVisible(!solo_lectura_);

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosTerceros->muestre(si); });
    // These three buttons go through `functionKey`, so a click and its key follow the same path.
    connect(BtNuevo, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F5); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F4); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F3); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- statements ----------------------------------------------------------------------------------

Tfterceros::Consulta Tfterceros::compone_inicial(const QString &inicial, bool soloActivos)
{
    // Column 1 is TERC_NOM, so the first list is ordered by name. The search text stays empty
    // because `inicial` already narrows by name.
    Consulta c = compone_busqueda(inicial, soloActivos, 1, QString(), true);
    return c;
}

// Collects the conditions first and joins them at the end, so any of them may be absent. With
// column 0, text "900", `soloActivos` and no initial condition, the statement ends in "where
// TERC_ESTADO = 'S' and", the condition on TERC_NIT and "order by TERC_NIT". The user's texts go
// into `valores`, to be set as parameters.
Tfterceros::Consulta Tfterceros::compone_busqueda(const QString &inicial, bool soloActivos, int columna,
                                                  const QString &texto, bool cualquierPosicion)
{
    Consulta c;
    QStringList condiciones;
    // Names and values grow together, and only for a condition that is kept, so `abra` can pair
    // them by index and no parameter lacks its place in the SQL.
    const auto agregue = [&](const busqueda::Condicion &condicion) {
        if (condicion.vacia())
            return;
        condiciones << condicion.sql;
        c.nombres << condicion.parametro;
        c.valores << condicion.valor;
    };
    // This condition has a parameter name of its own, because the search below may put a second
    // one on TERC_NOM in the same statement.
    agregue(busqueda::condicion(QStringLiteral("TERC_NOM"), inicial, busqueda::Posicion::Cualquiera, QStringLiteral("INICIAL")));
    // The picker offers active third parties only.
    if (soloActivos)
        condiciones << QStringLiteral("TERC_ESTADO = 'S'");
    QString orden = QStringLiteral("TERC_NOM");
    // An index outside the range, such as -1 for no choice, adds no text condition and leaves the
    // order by name. The limit 3 has to follow the length of `kColumnas`.
    if (columna >= 0 && columna < 3) {
        orden = QString::fromLatin1(kColumnas[columna]);
        agregue(busqueda::condicion(orden, texto, busqueda::posicion(cualquierPosicion)));
    }
    c.sql = kBase;
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    // The column name must stay last: `abra` recognises the order by how the statement ends.
    c.sql += QStringLiteral(" order by ") + orden;
    return c;
}

void Tfterceros::abra(const Consulta &consulta)
{
    // Kept so that `activar` and `elimine` can repeat the search. They pass `ultima_` itself, and
    // then this assignment changes nothing.
    ultima_ = consulta;
    CTerceros->close();
    CTerceros->setCommandText(consulta.sql);
    // The new statement may use fewer parameters than the one before, so the old ones go before
    // the new ones are set.
    CTerceros->clearParams();
    for (int i = 0; i < consulta.nombres.size(); ++i)
        CTerceros->setParam(consulta.nombres[i], consulta.valores[i]);
    CTerceros->open();
    if (FiltrosTerceros->isVisible())
        FiltrosTerceros->reconstruya();
    // The title of the column the statement orders by shows the order, until the user sorts.
    if (OrdenTerceros->claves().isEmpty()) {
        // A statement ending in TERC_CONTACTO puts the arrow on that column; one ending in neither
        // TERC_NIT nor TERC_CONTACTO counts as ordered by name.
        const int orden = consulta.sql.endsWith(QLatin1String("TERC_NIT"))        ? CTerceros->columnOfField(QStringLiteral("TERC_NIT"))
                          : consulta.sql.endsWith(QLatin1String("TERC_CONTACTO")) ? CTerceros->columnOfField(QStringLiteral("TERC_CONTACTO"))
                                                                                  : CTerceros->columnOfField(QStringLiteral("TERC_NOM"));
        GrTerceros->horizontalHeader()->setSortIndicator(orden, Qt::AscendingOrder);
    }
}

void Tfterceros::busque()
{
    const int columna = terceros_comun::columna_elegida(RgBuscar);
    // The user's own sorting is dropped first, because `abra` marks the statement's column only
    // when no sort keys remain.
    OrdenTerceros->setClaves({});
    abra(compone_busqueda(inicial_, !consulta_, columna, EdBuscar->text(), CbCualquierPosicion->isChecked()));
    enfoque_lista();
}

void Tfterceros::enfoque_lista()
{
    GrTerceros->setFocus();
    const int nombre = CTerceros->columnOfField(QStringLiteral("TERC_NOM"));
    const QModelIndex actual = GrTerceros->currentIndex();
    // Keeps the current row, or takes the first when there is none, and moves to the name column.
    // An empty list gets no current cell.
    if (OrdenTerceros->rowCount() > 0)
        GrTerceros->setCurrentIndex(OrdenTerceros->index(actual.isValid() ? actual.row() : 0, nombre));
}

void Tfterceros::activar()
{
    // Back from a screen that may have changed third parties: the list is read again and stays on the
    // same third party.
    terceros_comun::reactive_lista(
        this, primera_, true,
        [this] {
            // Read before `abra` replaces the rows: afterwards the old grid position may hold
            // another third party, while the NIT still finds the right one.
            const QString nit = nit_actual();
            abra(ultima_);
            ubique(nit);
        },
        [this] { enfoque_lista(); });
}

// Makes the row with this NIT current and scrolls to it; when the list no longer has it, the
// answer is false and nothing scrolls.
bool Tfterceros::ubique(const QString &nit)
{
    if (!terceros_comun::ubique(GrTerceros, OrdenTerceros, CTerceros, nit))
        return false;
    GrTerceros->scrollTo(GrTerceros->currentIndex());
    return true;
}

// --- rows ----------------------------------------------------------------------------------------

QString Tfterceros::valor_actual(const char *campo) const
{
    return terceros_comun::valor_actual(GrTerceros, OrdenTerceros, CTerceros, campo);
}

QString Tfterceros::nit_actual() const { return valor_actual("TERC_NIT"); }
QString Tfterceros::nombre_actual() const { return valor_actual("TERC_NOM"); }

// `fila` counts dataset rows, not grid rows. Red marks a third party with state "N" while
// browsing; the picker's statement asks for state "S" alone, so it has none to mark. An empty
// colour means that the row has no colour of its own.
QColor Tfterceros::color_fila(int fila) const
{
    if (!consulta_)
        return {};
    const int campo = CTerceros->fieldIndex(QStringLiteral("TERC_ESTADO"));
    if (campo >= 0 && CTerceros->rowValues(fila).value(campo).toString() == QLatin1String("N"))
        return QColor(0xFF, 0x00, 0x00);
    return {};
}

// An unset property reads as 0, so leaving without a choice differs from the 1 that `seleccione`
// writes.
int Tfterceros::resultado_modal() const { return property("resultadoModal").toInt(); }

void Tfterceros::seleccione()
{
    if (consulta_)
        return;
    // With no NIT there is nothing to choose, and the screen stays open.
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return;
    if (fdmter) {
        fdmter->nit_seleccionado = nit;
        fdmter->nombre_seleccionado = nombre_actual();
    }
    // Set before leaving, since the opener looks at the result once the screen has ended. When no
    // modal choice was asked for, the fields of `fdmter` alone carry the answer.
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    leave();
}

void Tfterceros::enter_lista()
{
    // With the filter row shown, Enter belongs to the filters.
    if (FiltrosTerceros->isVisible())
        return;
    if (consulta_)
        modifique();
    else
        seleccione();
}

QString Tfterceros::modulo_acceso() const { return modulo_acceso_terceros(); }

void Tfterceros::modifique()
{
    if (solo_lectura_)
        return;
    // An empty NIT needs no test here, because `abra_sobre_tercero` does nothing with one.
    abra_sobre_tercero(nit_actual(), QStringLiteral("Tfmodtercero"));
}

void Tfterceros::nuevo()
{
    if (solo_lectura_)
        return;
    if (fdm && !fdm->valide_acceso(modulo_acceso(), 10)) {
        ui::dialogs().information(kNuevoNoPermitido);
        return;
    }
    abra_pantalla_terceros(QStringLiteral("Tfnvotercero"));
}

// True only when the third party was deleted. If the deletion was not requested after all, the
// list stays untouched; any other outcome reads it again, even when the answer is false.
bool Tfterceros::elimine()
{
    if (solo_lectura_)
        return false;
    if (fdm && !fdm->valide_acceso(modulo_acceso(), 12)) {
        ui::dialogs().information(kAccesoNoPermitido);
        leave();
        return false;
    }
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return false;
    const terceros_comun::Borrado borrado = terceros_comun::borre_tercero(nit);
    if (borrado == terceros_comun::Borrado::NoPedido)
        return false;
    // The row is noted before the list is read again and then kept within the new range. Deleting
    // the last of 10 rows, row 9 counted from 0, leaves 9 rows, and `qBound(0, 9, 8)` gives 8, the
    // new last row. With no current row, -1 becomes 0.
    const int fila = GrTerceros->currentIndex().row();
    abra(ultima_);
    if (OrdenTerceros->rowCount() > 0)
        GrTerceros->setCurrentIndex(OrdenTerceros->index(qBound(0, fila, OrdenTerceros->rowCount() - 1),
                                                         CTerceros->columnOfField(QStringLiteral("TERC_NOM"))));
    return borrado == terceros_comun::Borrado::Hecho;
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfterceros::functionKey(int key)
{
    // The actions are passed in the order delete, modify, new, which the buttons reach with F3, F4
    // and F5.
    return terceros_comun::teclas_lista(key, [this] { elimine(); }, [this] { modifique(); }, [this] { nuevo(); });
}

bool Tfterceros::shortcutKey(QKeyEvent *event)
{
    return terceros_comun::atajo_busqueda(event, EdBuscar);
}

