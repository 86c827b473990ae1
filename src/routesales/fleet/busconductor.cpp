/*
 * Lists the third parties marked as drivers and lets the user search, pick, edit, add or remove
 * one. Searches go through compone(), which builds the statement and its values, and abra(), which
 * runs it and remembers it so the same list can be read again after a deletion or when the screen
 * comes back. The screen talks to its caller and to the edit screen through the shared fdmter
 * fields, which carry the NIT in and out. In consultation mode the list shows inactive drivers too
 * and opens them for editing; otherwise it offers active ones for selection.
 */
#include "routesales/fleet/busconductor.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "routesales/fleet/flota_comun.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace terceros_comun;

// Already ends in a where condition, so whatever compone() adds can start with "and".
const QString kBaseConductores = QStringLiteral(
    "select T.TERC_NIT, TERC_NOM, TERC_CIU, TERC_TEL, TERC_DIR, TERC_CONTACTO, TERC_ESTADO from TERCEROS T "
    "where TERC_CONDUCTOR = 'S'");
// The search columns by "Buscar en:" index: the only part of a search that enters the statement.
const char *const kColumnasConductores[] = {"T.TERC_NIT", "TERC_NOM", "TERC_TEL"};
// Given to the search field and applied again in compone(), so text that arrives by another way is
// cut to the same length.
constexpr int kLargoBusquedaConductores = 60;

}  // namespace

Tfbusconductor::Tfbusconductor(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbusconductor"));
    setWindowTitle(QStringLiteral("Búsqueda de Conductores"));
    resize(760, 480);
    QString posicion;
    // Read before the controls and the first statement are made, because consulta_ decides whether
    // the select button shows and whether inactive drivers are listed.
    if (fdm) {
        consulta_ = tome(fdm->modo_consulta);
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }
    // The name left by an earlier selection is dropped at once, while the NIT is kept as the
    // starting row; activar() clears it later.
    if (fdmter) {
        fdmter->nombre_seleccionado.clear();
        posicion = fdmter->nit_seleccionado.trimmed();
    }
    CConductores = conjunto_lectura(this, "CConductores", QStringLiteral("QConductor"));
    cree_controles();
    if (fdm)
        GrConductores->setSearchTimeout(fdm->duracion_busquedas);
    // The first list has no search text and is sorted by name. It must be loaded before ubique()
    // can find the row handed in.
    abra(compone(!consulta_, 1, QString(), true));
    ubique(posicion);
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfbusconductor::~Tfbusconductor() = default;

void Tfbusconductor::cree_controles()
{
    auto *capa = capa_busqueda(this);
    capa->addLayout(fila_busqueda(this, QStringLiteral("Buscar:"), kLargoBusquedaConductores, EdBuscar, BtBuscar, [this] {
        return grupo_buscar_en(this, {QStringLiteral("&NIT"), QStringLiteral("No&mbre"), QStringLiteral("&Teléfono")}, RgBuscar);
    }));
    auto *fila2 = new QHBoxLayout;
    casillas_busqueda(this, CbCualquierPosicion, CbFiltros);
    // Its letter and those of the list's buttons are the "Buscar en:" choices' ("&NIT", "No&mbre"): the
    // buttons act by their function keys.
    CbCualquierPosicion->setText(QStringLiteral("Buscar en cualquier posición"));
    fila2->addWidget(CbCualquierPosicion);
    fila2->addWidget(CbFiltros);
    fila2->addStretch();
    capa->addLayout(fila2);

    campos_lista(CConductores, {{"TERC_NIT", 20, "NIT"},
                                {"TERC_NOM", 60, "Nombre"},
                                {"TERC_CIU", 40, "Ciudad"},
                                {"TERC_TEL", 40, "Teléfono"},
                                {"TERC_DIR", 60, "Dirección"},
                                {"TERC_CONTACTO", 60, "Contacto"},
                                {"TERC_ESTADO", 1, "Activo"}});
    // The action given to the list follows the mode: it edits the driver in consultation and picks
    // it otherwise.
    const ListaBusqueda lista = lista_busqueda(this, CConductores, "GrConductores", "FiltrosConductores",
                                               QStringLiteral("Conductores"), QStringLiteral("Búsqueda de Conductores"), [this] {
                                                   if (consulta_)
                                                       modifique();
                                                   else
                                                       seleccione();
                                               });
    OrdenConductores = lista.orden;
    GrConductores = lista.rejilla;
    FiltrosConductores = lista.filtros;
    GrConductores->setCheckColumn(QStringLiteral("TERC_ESTADO"));
    capa->addWidget(FiltrosConductores);
    capa->addWidget(GrConductores, 1);

    auto *teclas = new QHBoxLayout;
    botones_lista(this, BtNuevo, BtModificar, BtEliminar);
    BtNuevo->setText(QStringLiteral("F5:Nuevo"));
    BtModificar->setText(QStringLiteral("F4:Modificar"));
    BtSeleccionar = boton(QStringLiteral("Enter:Seleccionar"), this, "BtSeleccionar");
    BtSalir = boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar, BtSeleccionar, BtSalir})
        teclas->addWidget(b);
    teclas->addStretch();
    capa->addLayout(teclas);
    // Goes with the test at the start of seleccione(), which does nothing in consultation mode.
    BtSeleccionar->setVisible(!consulta_);
    auto &registro = RegistroPantallas::instancia();
    // The screen names tied to the buttons are the ones nuevo() and modifique() open, so a renamed
    // screen has to change in both places.
    registro.enlace(BtNuevo, QStringLiteral("Tfnvoconductor"));
    registro.enlace(BtModificar, QStringLiteral("Tfmodconductor"));

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosConductores->muestre(si); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- statements ----------------------------------------------------------------------------------

Tfbusconductor::Consulta Tfbusconductor::compone(bool seleccion, int columna, const QString &texto, bool cualquierPosicion)
{
    // For example, selection with column 2 and text 555 gives the base statement, the active
    // filter, a condition on TERC_TEL with its value, and an order by telephone and then NIT.
    Consulta c;
    c.sql = kBaseConductores;
    if (seleccion)
        c.sql += QStringLiteral(" and TERC_ESTADO = 'S'");
    // An index outside 0 to 2, such as the -1 of a button group with nothing chosen, falls back to
    // the name and keeps the array read within bounds.
    const QString orden = QString::fromLatin1(kColumnasConductores[columna >= 0 && columna < 3 ? columna : 1]);
    const busqueda::Condicion condicion =
        busqueda::condicion(orden, texto.left(kLargoBusquedaConductores), busqueda::posicion(cualquierPosicion), QStringLiteral("P1"));
    // The condition and its value are added together or not at all, so the number of values
    // matches the marks in the statement.
    if (!condicion.vacia()) {
        c.sql += QStringLiteral(" and ") + condicion.sql;
        c.valores << condicion.valor;
    }
    c.sql += QStringLiteral(" order by ") + busqueda::comparado(orden);
    // The NIT breaks ties, so drivers with the same name come in the same order on each reading.
    // Sorting by NIT itself does not need it.
    if (columna != 0)
        c.sql += QStringLiteral(", T.TERC_NIT");
    return c;
}

void Tfbusconductor::abra(const Consulta &consulta)
{
    ultima_ = consulta;
    busqueda::abra(*CConductores, consulta);
    // Hidden filters are not rebuilt after a search, which spares the work while nobody sees them.
    if (FiltrosConductores->isVisible())
        FiltrosConductores->reconstruya();
}

void Tfbusconductor::busque()
{
    // Drops the sort the user put on the grid, so the new result appears in the order the
    // statement gives.
    OrdenConductores->setClaves({});
    abra(compone(!consulta_, columna_elegida(RgBuscar), EdBuscar->text(), CbCualquierPosicion->isChecked()));
    enfoque_lista();
}

void Tfbusconductor::enfoque_lista()
{
    GrConductores->setFocus();
    const int nombre = CConductores->columnOfField(QStringLiteral("TERC_NOM"));
    const QModelIndex actual = GrConductores->currentIndex();
    // Keeps the current row where it can: with row 9 current and 4 rows left it goes to row 3, and
    // with no current row to row 0. An empty list just takes the focus.
    if (OrdenConductores->rowCount() > 0)
        GrConductores->setCurrentIndex(
            OrdenConductores->index(actual.isValid() ? qMin(actual.row(), OrdenConductores->rowCount() - 1) : 0, nombre));
}

void Tfbusconductor::activar()
{
    // A driver handed in is where the list stands; it is not read again for it.
    const bool pendiente = fdmter && !fdmter->nit_seleccionado.isEmpty();
    // The NIT is noted before the list is opened again, since reading it anew can lose the current
    // row, and ubique() then returns to the same driver even if its row has moved.
    reactive_lista(
        this, primera_, CConductores->isActive() && !pendiente,
        [this] {
            const QString nit = nit_actual();
            abra(ultima_);
            ubique(nit);
        },
        [this] { enfoque_lista(); });
    // The NIT handed in counts once: left in place, it would stop the list from being refreshed on
    // later activations.
    if (fdmter && isVisible())
        fdmter->nit_seleccionado.clear();
}

QString Tfbusconductor::nit_actual() const { return valor_actual(GrConductores, OrdenConductores, CConductores, "TERC_NIT").trimmed(); }

// The namespace is needed: without it the name would resolve to this same member.
bool Tfbusconductor::ubique(const QString &nit) { return terceros_comun::ubique(GrConductores, OrdenConductores, CConductores, nit); }

// --- operations ----------------------------------------------------------------------------------

void Tfbusconductor::seleccione()
{
    if (consulta_)
        return;
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return;
    // NIT and name are written together so the caller does not pair a new NIT with the name of an
    // earlier choice.
    if (fdmter) {
        fdmter->nit_seleccionado = nit;
        fdmter->nombre_seleccionado = valor_actual(GrConductores, OrdenConductores, CConductores, "TERC_NOM");
    }
    // Set before leaving, so that the result is in place when the screen closes.
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    ui::ScreenBase::leave();
}

void Tfbusconductor::modifique()
{
    const QString nit = nit_actual();
    if (nit.isEmpty() || !fdmter)
        return;
    // The NIT has to be in place before the edit screen is created. If the screen does not open it
    // is cleared, so a later opening does not find a driver nobody asked for.
    fdmter->nit_consulta = nit;
    if (!abra_pantalla(QStringLiteral("Tfmodconductor")))
        fdmter->nit_consulta.clear();
}

void Tfbusconductor::nuevo()
{
    if (!flota::acceso_flota()) {
        ui::dialogs().information(flota::kSinAcceso);
        return;
    }
    abra_pantalla(QStringLiteral("Tfnvoconductor"));
}

bool Tfbusconductor::elimine()
{
    // Stricter than nuevo(): without access to the fleet this also closes the screen.
    if (!flota::acceso_flota()) {
        ui::dialogs().information(flota::kSinAcceso);
        ui::ScreenBase::leave();
        return false;
    }
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return false;
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el conductor con NIT ") + nit +
                               QStringLiteral(" ?")) != ui::Answer::Yes)
        return false;
    // The third party stays: its documents, route sheets and vehicles keep their name. It is no longer
    // a driver.
    bool hecho = false;
    try {
        db::Transaction tr(fdm->Velquor);
        db::Statement quite(tr, QStringLiteral("update TERCEROS set TERC_CONDUCTOR = 'N' where TERC_NIT = ?"));
        quite.bind(0, nit);
        quite.execute();
        tr.commit();
        // Reached only after the commit, so an exception in any earlier step makes the method
        // return false.
        hecho = true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The list is read again whether or not the update worked. After a success the driver no
    // longer meets the base condition, ubique() fails and the cursor stays near the old row; after
    // a failure it goes back to the driver.
    abra(ultima_);
    if (!ubique(nit))
        enfoque_lista();
    return hecho;
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfbusconductor::functionKey(int key)
{
    // The order of the actions matters: delete, modify, new. All three have the same form, so the
    // compiler would not notice a swap.
    return teclas_lista(key, [this] { elimine(); }, [this] { modifique(); }, [this] { nuevo(); });
}

bool Tfbusconductor::shortcutKey(QKeyEvent *event)
{
    return atajo_busqueda(event, EdBuscar);
}
