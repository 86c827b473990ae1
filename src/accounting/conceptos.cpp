/*
 * Keeps the accounting categories in a grid and lets the user pick one of them. The constructor
 * builds one dataset and shares it between the grid, the navigator and the base screen, which gets
 * the dataset, the save mode and the rights before termine_creacion ends the set-up. Button, Enter
 * and double click meet in seleccione, which leaves the code in fdmcnt and closes through cancele.
 * The caller learns of the pick from the resultadoModal property and reads the code from fdmcnt.
 */
#include "accounting/conceptos.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

Tfconceptos::Tfconceptos(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfconceptos"));
    setWindowTitle(QStringLiteral("Conceptos"));
    // The flag is read once and kept, so a later change of the one in fdm does not alter a screen
    // that is already open.
    if (fdm)
        modo_consulta_ = tome(fdm->modo_consulta);

    CConceptos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CConceptos"), this);
    CConceptos->setObjectName(QStringLiteral("CConceptos"));
    CConceptos->setProviderName(QStringLiteral("TConceptos"));
    CConceptos->setCommandText(QStringLiteral("SELECT CONC_COD, CONC_NOMBRE FROM CONCEPTO_CONTABLE ORDER BY CONC_COD"));
    CConceptos->setUpdateTable(QStringLiteral("CONCEPTO_CONTABLE"));
    CConceptos->setKeyFields({QStringLiteral("CONC_COD")});
    CConceptos->addField(QStringLiteral("CONC_COD"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Código");
    CConceptos->addField(QStringLiteral("CONC_NOMBRE"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre");
    // A new row left without its code goes without a message.
    descarte_sin_clave(*CConceptos, {QStringLiteral("CONC_COD")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(2);
    DgConceptos = new ui::DataGrid(this);
    DgConceptos->setObjectName(QStringLiteral("DgConceptos"));
    DgConceptos->setModel(CConceptos);
    DgConceptos->setExportName(QStringLiteral("Conceptos"));
    DgConceptos->setFixedColumnWidth(QStringLiteral("CONC_COD"), 50);
    DgConceptos->setFixedColumnWidth(QStringLiteral("CONC_NOMBRE"), 180);
    // The filter sees a key before the grid does, which lets eventFilter claim Enter ahead of the
    // grid's own handling.
    DgConceptos->installEventFilter(this);
    // A double click picks the row, except when the list was opened to browse.
    for (const QString &campo : {QStringLiteral("CONC_COD"), QStringLiteral("CONC_NOMBRE")})
        DgConceptos->setCellDoubleClick(campo, [this](ui::DataGrid &, const QModelIndex &indice) {
            if (modo_consulta_)
                return;
            // seleccione reads the dataset's current row, not this index, so the clicked row has
            // to become current first.
            if (indice.isValid())
                CConceptos->setCurrentRow(indice.row());
            seleccione();
        });
    raiz->addWidget(DgConceptos, 1);
    NvConceptos = new ui::DataNavigator(CConceptos,
                                        ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                            ui::DataNavigator::Post | ui::DataNavigator::Cancel,
                                        this);
    NvConceptos->setObjectName(QStringLiteral("NvConceptos"));
    raiz->addWidget(NvConceptos);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: &Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtSeleccionar = new QPushButton(QStringLiteral("Enter:Selecciona"), this);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtSeleccionar, BtCancelar}) {
        // Without focus on the buttons a click leaves it in the grid, where eventFilter listens
        // for Enter; autoDefault is off so that Enter does not press a button instead.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });

    // One step, all or nothing; a refused save keeps the screen open with the rows as typed.
    agregue_principal(CConceptos);
    configure(Alto, Ancho, Grabacion::TodoONada, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("CONTABILIDAD"), 32}});
    termine_creacion();
    DgConceptos->setFocus();
}

Tfconceptos::~Tfconceptos() = default;

// Hands over the trimmed code of the current row, or an empty string when the list is closed or
// empty; Tfcontabiliza::doble_clic ignores an empty code even with result 1. The property is set
// before cancele, which by itself carries no sign of a pick.
void Tfconceptos::seleccione()
{
    if (fdmcnt)
        fdmcnt->concepto_seleccionado =
            CConceptos->isActive() && !CConceptos->isEmpty() ? CConceptos->text(QStringLiteral("CONC_COD")).trimmed() : QString();
    setProperty("resultadoModal", 1);
    cancele();
}

bool Tfconceptos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid picks the current row (a cell being typed takes Enter itself, to keep it).
    if (objeto == DgConceptos && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Qt marks the Enter of the numeric keypad with KeypadModifier; taking that bit out lets
        // both keys count as plain Enter, while Ctrl or Shift with Enter goes on to the base
        // class.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier && !DgConceptos->isEditing()) {
            seleccione();
            return true;
        }
    }
    return TPantallaMaestra::eventFilter(objeto, evento);
}
