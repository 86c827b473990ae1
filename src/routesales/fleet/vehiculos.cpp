/*
 * Searches vehicles and shows them in a sortable, filterable grid, either for picking one plate or
 * for maintaining them. The constructor takes its options from the shared fdm and fdmter objects,
 * builds the controls and loads the first list. Each search goes through compone(), which writes
 * the SQL and its values, and abra(), which remembers them in ultima_ and fills CVehiculos.
 * Returning to the screen and deleting can both rerun ultima_ and look for the previous plate
 * again. consulta_ separates browsing from picking, and fdmter->vehiculo_seleccionado carries the
 * plate to and from other screens.
 */
#include "routesales/fleet/vehiculos.h"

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

const QString kBaseVehiculos = QStringLiteral(
    "select VEHI_COD, TERC_NIT, TERC_NOM, VEHI_NUMERO, TICH_NOM, VEHI_ACTIVO, VEHI_TIPO, CONDUCTOR from BUSQUEDA_VEHICULOS");
// The search columns by "Buscar en:" index: the only part of a search that enters the statement.
const char *const kColumnasVehiculos[] = {"VEHI_COD", "TERC_NIT", "TERC_NOM", "VEHI_NUMERO"};
constexpr int kLargoBusquedaVehiculos = 60;

}  // namespace

Tfvehiculos::Tfvehiculos(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfvehiculos"));
    setWindowTitle(QStringLiteral("Vehículos"));
    setFixedSize(690, 480);
    QString posicion;
    if (fdm) {
        consulta_ = tome(fdm->modo_consulta);
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }
    if (fdmter) {
        tipo_ = tome(fdmter->tipo_vehiculo_filtro);
        propietario_ = tome_texto(fdmter->nit_consulta);
        // An owner outranks a type, as in compone(); clearing tipo_ keeps the stored filters
        // consistent with the rows listed.
        if (!propietario_.isEmpty())
            tipo_ = 0;
        posicion = tome_texto(fdmter->vehiculo_seleccionado);
    }
    // Must exist before cree_controles(), which adds its fields and hangs the grid on it.
    CVehiculos = conjunto_lectura(this, "CVehiculos", QStringLiteral("QVehiculos"));
    cree_controles();
    if (fdm)
        GrVehiculos->setSearchTimeout(fdm->duracion_busquedas);
    abra(compone(!consulta_, 1, QString(), true, tipo_, propietario_));
    if (!posicion.isEmpty())
        ubique(posicion);
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfvehiculos::~Tfvehiculos() = default;

void Tfvehiculos::cree_controles()
{
    auto *capa = capa_busqueda(this);
    capa->addLayout(fila_busqueda(this, QStringLiteral("&Buscar"), kLargoBusquedaVehiculos, EdBuscar, BtBuscar, [this] {
        // The order of these options is the index into kColumnasVehiculos (Nombre is 2, so
        // TERC_NOM); change both together.
        return grupo_buscar_en(this,
                               {QStringLiteral("Placa"), QStringLiteral("Nit/CC"), QStringLiteral("Nombre"),
                                QStringLiteral("Nro. Interno")},
                               RgBuscar);
    }));
    BtBuscar->setText(QStringLiteral("Buscar"));
    auto *fila2 = new QHBoxLayout;
    casillas_busqueda(this, CbCualquierPosicion, CbFiltros);
    CbCualquierPosicion->setText(QStringLiteral("Buscar en cualquier posición"));
    fila2->addWidget(CbCualquierPosicion);
    fila2->addWidget(CbFiltros);
    fila2->addStretch();
    capa->addLayout(fila2);

    const struct {
        const char *campo;
        db::FieldType tipo;
        int largo;
        const char *titulo;
    } columnas[] = {{"VEHI_COD", db::FieldType::Text, 10, "Placa"},        {"VEHI_NUMERO", db::FieldType::Text, 15, "Número interno"},
                    {"TERC_NIT", db::FieldType::Text, 20, "Cliente"},      {"CONDUCTOR", db::FieldType::Text, 60, "Conductor"},
                    {"TERC_NOM", db::FieldType::Text, 60, "Propietario"},  {"TICH_NOM", db::FieldType::Text, 30, "Tipo"},
                    {"VEHI_ACTIVO", db::FieldType::Text, 1, ""},           {"VEHI_TIPO", db::FieldType::Integer, 0, ""}};
    for (const auto &c : columnas) {
        db::Field &f = CVehiculos->addField(QString::fromLatin1(c.campo), c.tipo, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        // An empty title marks a column that is loaded but not shown, here VEHI_ACTIVO and
        // VEHI_TIPO.
        f.visible = c.titulo[0] != '\0';
    }
    const ListaBusqueda lista = lista_busqueda(this, CVehiculos, "GrVehiculos", "FiltrosVehiculos", QStringLiteral("Vehiculos"),
                                               QStringLiteral("Vehículos"), [this] {
                                                   if (consulta_)
                                                       modifique();
                                                   else
                                                       seleccione();
                                               });
    OrdenVehiculos = lista.orden;
    GrVehiculos = lista.rejilla;
    FiltrosVehiculos = lista.filtros;
    GrVehiculos->setStretchColumn(QStringLiteral("TERC_NOM"));
    capa->addWidget(FiltrosVehiculos);
    capa->addWidget(GrVehiculos, 1);

    auto *teclas = new QHBoxLayout;
    botones_lista(this, BtNuevo, BtModificar, BtEliminar);
    BtSeleccionar = boton(QStringLiteral("F10:Seleccionar"), this, "BtSeleccionar");
    BtMovimiento = boton(QStringLiteral("F9:Movimiento"), this, "BtMovimiento");
    BtSalir = boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar, BtSeleccionar, BtMovimiento, BtSalir})
        teclas->addWidget(b);
    teclas->addStretch();
    capa->addLayout(teclas);
    BtSeleccionar->setVisible(!consulta_);
    auto &registro = RegistroPantallas::instancia();
    // nuevo() and modifique() open these same screen names, so a renamed screen has to change in
    // both places.
    registro.enlace(BtNuevo, QStringLiteral("Tfnvovehiculo"));
    registro.enlace(BtModificar, QStringLiteral("Tfmodvehiculo"));

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosVehiculos->muestre(si); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- statements ----------------------------------------------------------------------------------

Tfvehiculos::Consulta Tfvehiculos::compone(bool seleccion, int columna, const QString &texto, bool cualquierPosicion,
                                           int tipo, const QString &propietario)
{
    // With a search condition on P1, picker mode and tipo 3, the where clause ends in VEHI_ACTIVO
    // = 'S' and VEHI_TIPO = :P2, and the values are the search value followed by 3. The order of
    // c.valores must follow the parameter numbers.
    Consulta c;
    QStringList condiciones;
    // Names the next parameter from the values already stored, so each value has to be appended
    // before the next name is asked for; otherwise two conditions would share a name.
    const auto parametro = [&c] { return QStringLiteral("P%1").arg(c.valores.size() + 1); };
    QString orden = QString::fromLatin1(kColumnasVehiculos[1]);
    // A column outside 0 to 3 drops the text condition and leaves the order by owner's NIT.
    if (columna >= 0 && columna < 4) {
        orden = QString::fromLatin1(kColumnasVehiculos[columna]);
        const busqueda::Condicion condicion =
            busqueda::condicion(orden, texto.left(kLargoBusquedaVehiculos), busqueda::posicion(cualquierPosicion), parametro());
        if (!condicion.vacia()) {
            condiciones << condicion.sql;
            c.valores << condicion.valor;
        }
    }
    if (seleccion)
        condiciones << QStringLiteral("VEHI_ACTIVO = 'S'");
    if (!propietario.isEmpty()) {
        condiciones << QStringLiteral("TERC_NIT = :") + parametro();
        c.valores << propietario;
    } else if (tipo != 0) {
        condiciones << QStringLiteral("VEHI_TIPO = :") + parametro();
        c.valores << tipo;
    }
    c.sql = kBaseVehiculos;
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    c.sql += QStringLiteral(" order by ") + busqueda::comparado(orden);
    // Breaks ties by plate, so the vehicles of one owner keep a fixed order; a plate search is
    // already ordered by it.
    if (orden != QLatin1String("VEHI_COD"))
        c.sql += QStringLiteral(", VEHI_COD");
    return c;
}

void Tfvehiculos::abra(const Consulta &consulta)
{
    // Kept so activar() and elimine() can repeat this exact search, even if the user has since
    // typed something else in EdBuscar.
    ultima_ = consulta;
    busqueda::abra(*CVehiculos, consulta);
    if (FiltrosVehiculos->isVisible())
        FiltrosVehiculos->reconstruya();
}

void Tfvehiculos::busque()
{
    OrdenVehiculos->setClaves({});
    // tipo_ and propietario_ were fixed at opening, so no text typed here can widen the list
    // beyond them.
    abra(compone(!consulta_, columna_elegida(RgBuscar), EdBuscar->text(), CbCualquierPosicion->isChecked(), tipo_,
                 propietario_));
    enfoque_lista();
}

void Tfvehiculos::enfoque_lista()
{
    GrVehiculos->setFocus();
    // Keeps the row number rather than the vehicle, limited to the last row: at row 7 with 5 rows
    // left it goes to row 4, and with no current row to row 0. An empty list only gets the focus.
    const QModelIndex actual = GrVehiculos->currentIndex();
    if (OrdenVehiculos->rowCount() > 0)
        GrVehiculos->setCurrentIndex(
            OrdenVehiculos->index(actual.isValid() ? qMin(actual.row(), OrdenVehiculos->rowCount() - 1) : 0, 0));
}

void Tfvehiculos::activar()
{
    if (!isVisible())
        return;
    // A third party picked meanwhile becomes the search text.
    const QString nit = fdmter ? tome_texto(fdmter->nit_seleccionado) : QString();
    if (!nit.isEmpty()) {
        // This path skips reactive_lista(), so the first activation is marked as spent by hand.
        primera_ = false;
        EdBuscar->setText(nit);
        busque();
        return;
    }
    reactive_lista(
        this, primera_, CVehiculos->isActive(),
        [this] {
            // Read before abra(), because reopening replaces the rows the current position refers
            // to.
            const QString placa = placa_actual();
            abra(ultima_);
            ubique(placa);
        },
        [this] { enfoque_lista(); });
}

// seleccione(), modifique() and elimine() stop on an empty answer.
QString Tfvehiculos::placa_actual() const { return valor_actual(GrVehiculos, OrdenVehiculos, CVehiculos, "VEHI_COD").trimmed(); }

bool Tfvehiculos::ubique(const QString &placa)
{
    // locate() moves the dataset's row, which then has to be translated to the grid's sorted and
    // filtered rows. A plate that is loaded but has no row there also answers false, and the grid
    // keeps its position.
    if (placa.isEmpty() || !CVehiculos->isActive() || !CVehiculos->locate(QStringLiteral("VEHI_COD"), placa))
        return false;
    const QModelIndex destino = OrdenVehiculos->mapFromSource(CVehiculos->index(CVehiculos->currentRow(), 0));
    if (!destino.isValid())
        return false;
    GrVehiculos->setCurrentIndex(OrdenVehiculos->index(destino.row(), 0));
    return true;
}

// --- operations ----------------------------------------------------------------------------------

void Tfvehiculos::seleccione()
{
    if (consulta_)
        return;
    const QString placa = placa_actual();
    if (placa.isEmpty())
        return;
    if (fdmter)
        fdmter->vehiculo_seleccionado = placa;
    // Set before leave(), so that the modal result is already in place when the screen ends.
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    leave();
}

void Tfvehiculos::modifique()
{
    const QString placa = placa_actual();
    if (placa.isEmpty() || !fdmter)
        return;
    // Hands the plate over before opening. If the screen does not open, the field is cleared,
    // since the next Tfvehiculos would otherwise start on this plate.
    fdmter->vehiculo_seleccionado = placa;
    if (!abra_pantalla(QStringLiteral("Tfmodvehiculo")))
        fdmter->vehiculo_seleccionado.clear();
}

void Tfvehiculos::nuevo() { abra_pantalla(QStringLiteral("Tfnvovehiculo")); }

bool Tfvehiculos::elimine()
{
    // Deleting a vehicle asks the right that deletes drivers.
    if (!flota::acceso_flota()) {
        ui::dialogs().information(flota::kSinAcceso);
        leave();
        return false;
    }
    const QString placa = placa_actual();
    if (placa.isEmpty())
        return false;
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el vehículo con placa ") + placa +
                               QStringLiteral(" ?")) != ui::Answer::Yes)
        return false;
    // Becomes true only after commit(), so a refused delete and a failed commit both answer false.
    bool hecho = false;
    try {
        db::Transaction tr(fdm->Velquor);
        db::Statement borre(tr, QStringLiteral("delete from VEHICULOS where VEHI_COD = ?"));
        borre.bind(0, placa);
        borre.execute();
        tr.commit();
        hecho = true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Read while the old rows are still loaded. After a failed delete the same plate can be found
    // again; after a successful one it is gone, so enfoque_lista() chooses the row.
    const QString actual = placa_actual();
    abra(ultima_);
    if (!ubique(actual))
        enfoque_lista();
    return hecho;
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfvehiculos::functionKey(int key)
{
    if (teclas_lista(key, [this] { elimine(); }, [this] { modifique(); }, [this] { nuevo(); }))
        return true;
    switch (key) {
    case Qt::Key_F10:
        // The key is consumed even while browsing, where it selects nothing.
        if (!consulta_)
            seleccione();
        return true;
    case Qt::Key_F9:
        return true;
    default:
        return false;
    }
}

bool Tfvehiculos::shortcutKey(QKeyEvent *event)
{
    return atajo_busqueda(event, EdBuscar);
}
