/*
 * Builds a small edit grid over the supervisor table. The constructor wires the whole screen: a
 * client dataset with its query, key and fields, then a grid and a navigator that both work on
 * that dataset, then the save and cancel buttons. Handling those buttons, saving and closing are
 * left to the base class, which learns of the dataset through agregue_principal and of the saving
 * policy through configure, both before termine_creacion ends the set-up.
 */
#include "production/supervisor.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfsupervisor::Tfsupervisor(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfsupervisor"));
    setWindowTitle(QStringLiteral("Supervisores"));

    // The dataset works over the connection held by fdm, so the shared data module must exist
    // before this screen is created.
    CSupervisor = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CSupervisor"), this);
    CSupervisor->setObjectName(QStringLiteral("CSupervisor"));
    CSupervisor->setProviderName(QStringLiteral("TSupervisor"));
    CSupervisor->setCommandText(QStringLiteral("SELECT SUPE_ID, SUPE_NOM FROM SUPERVISOR ORDER BY SUPE_ID"));
    CSupervisor->setUpdateTable(QStringLiteral("SUPERVISOR"));
    CSupervisor->setKeyFields({QStringLiteral("SUPE_ID")});
    // The fields declared here have to match the columns of the SELECT above; a new column needs
    // both.
    CSupervisor->addField(QStringLiteral("SUPE_ID"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Cód.");
    CSupervisor->addField(QStringLiteral("SUPE_NOM"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre");
    // A new row left without its code goes without a message.
    descarte_sin_clave(*CSupervisor, {QStringLiteral("SUPE_ID")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(2);
    DgSupervisor = new ui::DataGrid(this);
    DgSupervisor->setObjectName(QStringLiteral("DgSupervisor"));
    DgSupervisor->setModel(CSupervisor);
    DgSupervisor->setExportName(QStringLiteral("Supervisores"));
    // Takes the title set at the start of the constructor, so that call must stay ahead of this
    // one.
    DgSupervisor->setPrintTitle(windowTitle());
    DgSupervisor->setFixedColumnWidth(QStringLiteral("SUPE_ID"), 30);
    DgSupervisor->setStretchColumn(QStringLiteral("SUPE_NOM"));
    DgSupervisor->setSortsOnTitleClick(true);
    raiz->addWidget(DgSupervisor, 1);
    // The navigator only moves, inserts and deletes; storing or discarding the changes belongs to
    // the two buttons below.
    NvSupervisor = new ui::DataNavigator(CSupervisor, ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete,
                                         this);
    NvSupervisor->setObjectName(QStringLiteral("NvSupervisor"));
    raiz->addWidget(NvSupervisor);

    auto *botones = new QHBoxLayout;
    BtGrabar = cree_boton_grabar(this);
    BtCancelar = cree_boton_cancelar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);

    // Every row is tried; the grid closes only when none was refused.
    agregue_principal(CSupervisor);
    // With three changed rows and one refused, the other two stay stored and the window remains
    // open on the refused one.
    configure(Alto, Ancho, Grabacion::ConservarExitosos, Cierre::SinErrores);
    termine_creacion();
    DgSupervisor->setFocus();
}

Tfsupervisor::~Tfsupervisor() = default;
