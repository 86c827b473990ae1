/*
 * Shows a read-only grid of lots and passes the picked one back through the shared `fdm` object.
 * The constructor copies its inputs from there, builds the widgets and reads the lots once; later
 * activations go through activar(), which reads them again. Enter, a double click and the select
 * button all end in seleccione(), which writes the result, while leave() and an unchosen close
 * empty it. The flag `elegido_` tells closeEvent() which of the two happened.
 */
#include "items/listalotes.h"

#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QVBoxLayout>

Tflistalotes::Tflistalotes(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tflistalotes"));
    setWindowTitle(QStringLiteral("Lotes"));

    articulo_ = fdm ? fdm->articulo_existencias : QString();   // shown, not cleared
    if (fdm) {
        bodega_ = tome(fdm->bodega_lotes);
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *fila = new QHBoxLayout;
    auto *lb = new QLabel(QStringLiteral("Artículo:"), this);
    EdArticulo = new QLineEdit(articulo_, this);
    EdArticulo->setObjectName(QStringLiteral("EdArticulo"));
    EdArticulo->setReadOnly(true);
    EdArticulo->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(lb);
    fila->addWidget(EdArticulo, 1);
    capa->addLayout(fila);

    // The dataset gets its fields, command and both parameters before open() further down. The
    // parameters are set just here, so every later read asks for the same item and warehouse.
    CLotes = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CLotes"), this);
    CLotes->setObjectName(QStringLiteral("CLotes"));
    CLotes->setProviderName(QStringLiteral("QLotes"));
    CLotes->setReadOnly(true);
    CLotes->addField(QStringLiteral("LOTE"), db::FieldType::Text, 15).displayName = QStringLiteral("Lote Nro");
    CLotes->addField(QStringLiteral("SALDO"), db::FieldType::Decimal).displayName = QStringLiteral("Saldo");
    CLotes->addField(QStringLiteral("VENCE"), db::FieldType::Date).displayName = QStringLiteral("Vence");
    CLotes->setCommandText(QStringLiteral("select * from lista_lotes(:ARTI, :BODE, 0)"));
    CLotes->setParam(QStringLiteral("ARTI"), articulo_);
    CLotes->setParam(QStringLiteral("BODE"), bodega_);

    GrLotes = new ui::DataGrid(this);
    GrLotes->setObjectName(QStringLiteral("GrLotes"));
    GrLotes->setModel(CLotes);
    GrLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrLotes->setEnterMovesToNextCell(false);
    GrLotes->setExportName(QStringLiteral("Lotes"));
    GrLotes->setPrintTitle(QStringLiteral("Lotes"));
    // The filter sees a key press before the grid does, which lets eventFilter() turn Enter into a
    // choice.
    GrLotes->installEventFilter(this);
    capa->addWidget(GrLotes, 1);

    auto *teclas = new QHBoxLayout;
    BtSeleccionar = new QPushButton(QStringLiteral("Enter:Selecciona"), this);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtSalir = new QPushButton(QStringLiteral("Esc:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    // Without focus or auto-default the buttons leave the keyboard to the grid, even after a click
    // on one of them.
    for (QPushButton *b : {BtSeleccionar, BtSalir}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        teclas->addWidget(b);
    }
    capa->addLayout(teclas);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(GrLotes, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { seleccione(); });

    CLotes->open();
    ajuste_tamano();
    GrLotes->setFocus();
    // The first show has the lots just read; later activations read them again.
    siga_activacion(this, [this] {
        if (primera_)
            primera_ = false;
        else
            activar();
    });
    finishCreation();
}

Tflistalotes::~Tflistalotes() = default;

void Tflistalotes::ajuste_tamano()
{
    // The design size, 261 × 185, is too narrow for the three columns in this program's fonts: the
    // picker is as wide as its columns need (with room for the row numbers and a scroll bar), never
    // narrower than designed, and keeps a fixed size so that it opens centred.
    const QMargins m = layout()->contentsMargins();
    // Adds up margins, frame, all column widths and the scroll bar's preferred width, counted even
    // when no bar is showing.
    int ancho = m.left() + m.right() + 2 * GrLotes->frameWidth() + GrLotes->horizontalHeader()->length() +
                GrLotes->verticalScrollBar()->sizeHint().width();
    if (!GrLotes->verticalHeader()->isHidden())
        ancho += GrLotes->verticalHeader()->sizeHint().width();
    // A sum of 240 still gives 261, while 320 gives 320; the height stays at 185.
    setFixedSize(qMax(kAncho, ancho), kAlto);
}

void Tflistalotes::activar()
{
    if (!isVisible())
        return;
    // Closing first makes open() run the query afresh; the size is then worked out again for the
    // new rows.
    CLotes->close();
    CLotes->open();
    ajuste_tamano();
    GrLotes->setFocus();
}

// With no rows the result is an empty string, yet it still counts as a choice and the screen
// closes.
void Tflistalotes::seleccione()
{
    if (fdm)
        fdm->lote_seleccionado = CLotes->isActive() && !CLotes->isEmpty() ? CLotes->text(QStringLiteral("LOTE")) : QString();
    // Set before leaving, since closeEvent() would otherwise wipe the lot just written.
    elegido_ = true;
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    // Calls the base version on purpose: this class's own leave() empties `lote_seleccionado`.
    ui::ScreenBase::leave();
}

void Tflistalotes::leave()
{
    if (fdm)
        fdm->lote_seleccionado.clear();
    ui::ScreenBase::leave();
}

// Covers a close that passed through neither seleccione() nor leave(); after leave() the second
// clearing changes nothing.
void Tflistalotes::closeEvent(QCloseEvent *event)
{
    // Closed without choosing: the line keeps no lot of an earlier choice.
    if (!elegido_ && fdm)
        fdm->lote_seleccionado.clear();
    ui::ScreenBase::closeEvent(event);
}

bool Tflistalotes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == GrLotes && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad's Enter carries KeypadModifier, so that bit is dropped before the test;
        // Shift+Enter or Ctrl+Enter still goes on to the base class.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            seleccione();
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}


