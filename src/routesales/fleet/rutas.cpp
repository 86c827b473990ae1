/*
 * Edits the delivery routes in a grid and exchanges choices with other screens through the shared
 * data modules. A double click opens the vehicle screen, and activar later takes the plate left in
 * fdmter and writes it into the current row. In the other direction, seleccione leaves the current
 * route's code in fdmfact and closes.
 */
#include "routesales/fleet/rutas.h"

#include "items/catalogos_comun.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "routesales/fleet/flota_comun.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfrutas::Tfrutas(QWidget *parent) : TPantallaMaestra(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfrutas"));
    setWindowTitle(QStringLiteral("Definición de rutas"));
    CRutas = catalogos::conjunto(this, "CRutas", "RUTAS_ENTREGA",
                                 {{"RUTA_ID", "Cód.", FieldType::Integer, 0, true},
                                  {"RUTA_NOM", "Nombre", FieldType::Text, 60},
                                  {"VEHI_COD", "Vehículo", FieldType::Text, 10}},
                                 {QStringLiteral("RUTA_ID")}, {}, QStringLiteral("RUTA_ID"));

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(2);
    DgRutas = catalogos::rejilla(this, capa, "DgRutas", {}, CRutas, QStringLiteral("Rutas"), QStringLiteral("Definición de rutas"));
    DgRutas->setStretchColumn(QStringLiteral("RUTA_NOM"));
    DgRutas->setSortsOnTitleClick(true);
    for (const char *campo : {"RUTA_ID", "RUTA_NOM", "VEHI_COD"})
        DgRutas->setCellDoubleClick(QString::fromLatin1(campo), [this](ui::DataGrid &, const QModelIndex &) { elija_vehiculo(); });

    auto *botones = new QHBoxLayout;
    BtSelecciona = new QPushButton(QStringLiteral("Selecciona"), this);
    BtSelecciona->setObjectName(QStringLiteral("BtSelecciona"));
    // Clicking the button does not take the focus from the grid, so a cell being edited is not
    // closed by the click; seleccione commits it itself.
    BtSelecciona->setFocusPolicy(Qt::NoFocus);
    BtSelecciona->setAutoDefault(false);
    botones->addWidget(BtSelecciona);
    botones->addStretch(1);
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = cree_boton_cancelar(this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);
    connect(BtSelecciona, &QPushButton::clicked, this, [this] { seleccione(); });

    agregue_principal(CRutas);
    configure(350, 335, Grabacion::ConservarExitosos, Cierre::SinErrores);
    descarte_sin_clave(*CRutas, {QStringLiteral("RUTA_ID")});
    derechos_grabar({{flota::kFacturacion, flota::kOpcionFlota},
                     {flota::kTransporte, 0},
                     {flota::kFacturacion, 10},
                     {QStringLiteral("CARTERA"), 0}});
    siga_activacion(this, [this] { activar(); });
    termine_creacion();
    DgRutas->setFocus();
}

Tfrutas::~Tfrutas() = default;

void Tfrutas::seleccione()
{
    if (!CRutas->isActive() || CRutas->isEmpty())
        return;
    // Must come before the code is read, or a value still in the cell editor would be missed.
    DgRutas->commitEditor();
    const QVariant ruta = CRutas->value(QStringLiteral("RUTA_ID"));
    // A new row whose code is still empty cannot be handed back; the screen stays open.
    if (ruta.isNull())
        return;
    if (fdmfact)
        fdmfact->ruta_seleccionada = ruta.toString();
    leave();
}

void Tfrutas::elija_vehiculo()
{
    // Drops a plate left by an earlier search. Otherwise, leaving the vehicle screen without
    // choosing would put that old plate on the route.
    if (fdmter)
        fdmter->vehiculo_seleccionado.clear();
    if (fdm)
        fdm->modo_consulta = false;
    abra_pantalla(QStringLiteral("Tfvehiculos"));
}

void Tfrutas::activar()
{
    if (!isVisible() || !fdmter)
        return;
    const QString placa = tome_texto(fdmter->vehiculo_seleccionado);
    fdmter->nit_seleccionado.clear();
    // Activation also happens without a pick, for instance on returning from another window; with
    // no plate the row is left untouched.
    if (placa.isEmpty() || !CRutas->isActive() || CRutas->isEmpty())
        return;
    // A row already being edited or inserted keeps its state and its other pending values. For
    // example, a new route 5 not yet posted receives plate "ABC123" in that same row, while a row
    // merely being browsed is first put into edit.
    if (CRutas->state() == db::ClientDataSet::Browse)
        CRutas->edit();
    CRutas->setValue(QStringLiteral("VEHI_COD"), placa);
    DgRutas->setFocus();
}
