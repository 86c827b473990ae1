/*
 * Asks the user to pick one accounting interface from a list that the caller supplies through
 * asigne_interfaces(). Every way out ends in done(): 1 from F2, Enter, a double click or the save
 * button, and 2 from leave() or the cancel button. The dialog hands back just that number, so the
 * caller takes the choice from the current row of its own list.
 */
#include "accounting/preginterfaz.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

Tfpreginterfaz::Tfpreginterfaz(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("fpreginterfaz"));
    setWindowTitle(QStringLiteral("Interfaz contable"));
    resize(271, 172);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    GrInterfaces = new ui::DataGrid(this);
    GrInterfaces->setObjectName(QStringLiteral("GrInterfaces"));
    GrInterfaces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrInterfaces->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrInterfaces->setSelectionMode(QAbstractItemView::SingleSelection);
    GrInterfaces->setAlternatingRowColors(true);
    GrInterfaces->setSortingEnabled(true);
    GrInterfaces->setEnterMovesToNextCell(false);
    // Without the main data module the grid keeps its own search timeout.
    if (fdm)
        GrInterfaces->setSearchTimeout(fdm->duracion_busquedas);
    GrInterfaces->setExportName(QStringLiteral("Interfaces"));
    // Enter is caught in eventFilter() before the grid can use the key itself.
    GrInterfaces->installEventFilter(this);
    capa->addWidget(GrInterfaces, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    // Neither button takes the focus or becomes the default one, so the keyboard stays with the
    // grid and Enter is left to eventFilter().
    for (QPushButton *b : {BtGrabar, BtCancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(GrInterfaces, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { done(1); });
    // The selected cell: the selection colour with yellow text while the grid has the focus, white
    // text on the second colour otherwise.
    GrInterfaces->setStyleSheet(QStringLiteral("QTableView::item:selected:focus { color: yellow; }"
                                               "QTableView::item:selected:!focus { color: white; background: palette(mid); }"));
    finishCreation();
}

Tfpreginterfaz::~Tfpreginterfaz() = default;

// The dataset stays the caller's, and the heading and the hidden ID are set on it, not on the
// grid, so they remain after the dialog closes. A null list just leaves the grid without a model.
// ID is hidden but still there for the caller to read from the chosen row.
void Tfpreginterfaz::asigne_interfaces(db::ClientDataSet *interfaces)
{
    GrInterfaces->setModel(interfaces);
    if (!interfaces)
        return;
    interfaces->setDisplayName(QStringLiteral("NOMBRE"), QStringLiteral("Interfaz a aplicar"));
    interfaces->setFieldVisible(QStringLiteral("ID"), false);
    GrInterfaces->setStretchColumn(QStringLiteral("NOMBRE"));
    GrInterfaces->setFocus();
}

bool Tfpreginterfaz::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        done(1);
        return true;
    }
    return false;
}

// Leaving by the base class's route gives the same result as the cancel button, so callers have
// one value to test for a refusal.
void Tfpreginterfaz::leave()
{
    done(2);
}

// Takes Enter from the grid: alone it accepts, and with Ctrl, Shift or Alt it is swallowed. The
// keypad's Enter arrives with KeypadModifier set, so that bit is removed first; otherwise it would
// count as a modified key and not accept.
bool Tfpreginterfaz::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == GrInterfaces && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (mods == Qt::NoModifier)
                done(1);
            return true;   // Ctrl+Enter and the like do nothing
        }
    }
    return ui::DialogBase::eventFilter(objeto, evento);
}
