/*
 * Holds what the sales consultations share on top of TConsultaDocumento: currency boxes, the
 * "Ref:" row, weight and profit panels, and copying an invoice to other companies. The derived
 * screen supplies a definition and a few column names, and the code here reads header and lines
 * through them. Currency and reference boxes are optional and tested for null before use. The two
 * panels are not, so cree_paneles has to run before any key or exit is handled. Weight and profit
 * are worked out again from the lines each time they are asked for, and shown in panels that F5 or
 * the exit closes.
 */
#include "sales/consultaventa.h"

#include "documents/definicion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/statusline.h"
#include "sales/replica_ventas.h"
#include "shell/dm.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVariant>
#include <QVBoxLayout>
#include <QStringList>
#include <QVariantList>

#include <exception>
#include <stdexcept>

TConsultaVenta::TConsultaVenta(const documentos::Definicion &def, const ColumnasVenta &columnas, QWidget *parent)
    : TConsultaDocumento(def, parent), columnas_(columnas)
{
    // Read once per screen, so a change of the setting is seen when the screen is next opened.
    bodega_item_ = configurado("FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM");
}

TConsultaVenta::~TConsultaVenta() = default;

// Creates the widgets without placing them; the derived screen puts LbMoneda and FiMoneda into its
// own grid.
void TConsultaVenta::cree_moneda(int estirar)
{
    EdMoneda = caja_lectura(this, QStringLiteral("EdMoneda"));
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    FiMoneda = en_fila({EdMoneda, etiqueta(QStringLiteral("TRM:")), EdTrm}, estirar);
    LbMoneda = etiqueta(QStringLiteral("Moneda:"));
}

void TConsultaVenta::muestre_encabezado_propio()
{
    const documentos::Definicion &def = definicion();
    // Two separate conditions: the screen may have no currency box, or its kind may name no
    // currency column. Either one skips the query.
    if (EdMoneda && !def.moneda.moneda.isEmpty())
        EdMoneda->setText(nombre_de(QStringLiteral("select TIMO_NOMBRE from TIPOS_MONEDA where TIMO_COD = ?"),
                                    CEncabezado->value(def.moneda.moneda)));
    if (EdTrm && !def.moneda.trm.isEmpty())
        EdTrm->setText(monto(db::toDecimalOrZero(CEncabezado->value(def.moneda.trm))));
    TConsultaDocumento::muestre_encabezado_propio();
}

// The company's setting or the kind's own rule is enough to have the warehouse on each line.
bool TConsultaVenta::bodega_en_lineas() const { return bodega_item_ || definicion().bodega_por_linea; }

// Optional: a screen that doesn't call it leaves EdRefLinea null, and linea_actual_propia then
// skips the bar code.
QLineEdit *TConsultaVenta::cree_referencia_linea()
{
    EdRefLinea = caja_lectura(this, QStringLiteral("EdRefLinea"));
    EdRefLinea->setFocusPolicy(Qt::NoFocus);
    auto *fila = new QHBoxLayout;
    fila->addWidget(etiqueta(QStringLiteral("Ref:")));
    fila->addWidget(EdRefLinea, 1);
    capa_principal()->insertLayout(capa_principal()->count() - 1, fila);
    return EdRefLinea;
}

// Safe to call with no current line: the boxes it handles are emptied, so nothing of the previous
// line remains.
void TConsultaVenta::linea_actual_propia()
{
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    // A null column name means that the screen handles the description itself, and the box is left
    // alone.
    if (columnas_.descripcion) {
        EdDescripcion->setText(hay ? CDetalle->text(QString::fromLatin1(columnas_.descripcion)) : QString());
        EdDescripcion->setCursorPosition(0);
    }
    if (EdRefLinea) {
        const QString articulo = hay ? CDetalle->text(definicion().det.articulo).trimmed() : QString();
        QString barras;
        if (!articulo.isEmpty() && fdmArt)
            fdmArt->barras_articulo(articulo, barras);
        // Only a bar code is shown here; an item without one leaves the box empty.
        EdRefLinea->setText(barras);
        EdRefLinea->setCursorPosition(0);
    }
}

QList<QLabel *> TConsultaVenta::cree_paneles(const QList<DatoLinea> &detalle)
{
    // The frame starts hidden and has a vertical layout with its title on top; callers add their
    // contents below it.
    auto panel = [this](const char *nombre, const QString &titulo) {
        auto *f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->setFrameShape(QFrame::Box);
        f->setAutoFillBackground(true);
        auto *l = new QVBoxLayout(f);
        l->addWidget(new QLabel(titulo, f));
        f->hide();
        return f;
    };
    // Appends to the end of the panel's layout, so it must be called after the contents for the
    // button to come last.
    auto continuar = [this](QFrame *f) {
        auto *b = new QPushButton(QStringLiteral("F5:Continuar"), f);
        b->setObjectName(f->objectName() + QStringLiteral("Continuar"));
        b->setFocusPolicy(Qt::NoFocus);
        // The frame is the connection's context as well as what it hides, so the connection ends
        // when the frame is destroyed.
        connect(b, &QPushButton::clicked, f, [f] { f->hide(); });
        f->layout()->addWidget(b);
    };
    PnPeso = panel("PnPeso", QStringLiteral("Peso y Volumen"));
    LbPeso = new QLabel(PnPeso);
    LbPeso->setObjectName(QStringLiteral("LbPeso"));
    LbVolumen = new QLabel(PnPeso);
    LbVolumen->setObjectName(QStringLiteral("LbVolumen"));
    PnPeso->layout()->addWidget(LbPeso);
    PnPeso->layout()->addWidget(LbVolumen);
    continuar(PnPeso);

    PnUtilidad = panel("PnUtilidad", QStringLiteral("Utilidad por documento"));
    // The six columns must keep the order of celdas in muestre_utilidad, which fills them by
    // position.
    TbUtilidad = new QTableWidget(0, 6, PnUtilidad);
    TbUtilidad->setObjectName(QStringLiteral("TbUtilidad"));
    TbUtilidad->setHorizontalHeaderLabels({QStringLiteral("Artículo"), QStringLiteral("Cantidad"), QStringLiteral("Unidad"),
                                           QStringLiteral("Pr. Neto"), QStringLiteral("Costo"), QStringLiteral("Utilidad")});
    TbUtilidad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TbUtilidad->horizontalHeader()->setStretchLastSection(true);
    LbUtilidadTotal = new QLabel(PnUtilidad);
    LbUtilidadTotal->setObjectName(QStringLiteral("LbUtilidadTotal"));
    LbUtilidadTotal->setAlignment(Qt::AlignRight);
    PnUtilidad->layout()->addWidget(TbUtilidad);
    PnUtilidad->layout()->addWidget(LbUtilidadTotal);
    continuar(PnUtilidad);

    for (QFrame *f : {PnPeso, PnUtilidad})
        capa_principal()->insertWidget(capa_principal()->count() - 1, f);
    return cree_detalle(detalle);
}

// === keys and boxes ==============================================================================

bool TConsultaVenta::tecla_propia(int key)
{
    // With a panel open F5 closes it, weight before profit, one for each press; with none open the
    // key goes on to the base class.
    if (key == Qt::Key_F5 && (PnPeso->isVisible() || PnUtilidad->isVisible())) {
        if (PnPeso->isVisible())
            PnPeso->hide();
        else
            PnUtilidad->hide();
        return true;
    }
    return TConsultaDocumento::tecla_propia(key);
}

bool TConsultaVenta::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // The comparison is exact, so Shift together with Ctrl or Alt is not taken.
    if (modificadores != Qt::ShiftModifier)
        return false;
    if (key == Qt::Key_F8 && con_peso_) {
        muestre_peso();
        return true;
    }
    if (key == Qt::Key_F11) {
        muestre_utilidad();
        return true;
    }
    return false;
}

// True means that the exit was spent on closing a panel and the screen stays open; only with both
// hidden does the base class decide.
bool TConsultaVenta::salida_propia()
{
    if (PnPeso->isVisible()) {
        PnPeso->hide();
        return true;
    }
    if (PnUtilidad->isVisible()) {
        PnUtilidad->hide();
        return true;
    }
    return TConsultaDocumento::salida_propia();
}

// Weight and volume of the document's lines (TfdmArt::peso_y_volumen per line).
void TConsultaVenta::muestre_peso()
{
    if (!abierta() || !fdmArt)
        return;
    const documentos::Definicion &d = definicion();
    double peso = 0, volumen = 0;
    // Lines are read by index, so the walk doesn't move the clerk's current line.
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList v = CDetalle->rowValues(i);
        const QString articulo = v.value(CDetalle->fieldIndex(d.det.articulo)).toString().trimmed();
        if (articulo.isEmpty())
            continue;
        // Fresh zeros for each line, so one for which the call writes nothing adds nothing,
        // instead of repeating the previous weight.
        double p = 0, vol = 0;
        fdmArt->peso_y_volumen(articulo, v.value(CDetalle->fieldIndex(d.det.unidad)).toString().trimmed(),
                               db::toDecimalOrZero(v.value(CDetalle->fieldIndex(d.det.cantidad))), p, vol);
        peso += p;
        volumen += vol;
    }
    // The sums are kept in double and become decimals only here, rounded to two places for display
    // alone.
    LbPeso->setText(QStringLiteral("Peso: %1").arg(db::formatNumber(db::Decimal::fromDouble(peso), 2, db::displayStyle())));
    LbVolumen->setText(QStringLiteral("Volumen: %1").arg(db::formatNumber(db::Decimal::fromDouble(volumen), 2, db::displayStyle())));
    PnPeso->show();
}

// Unit cost and profit of each line (TfdmArt::utilidad_doc at the document's date), their sum below.
void TConsultaVenta::muestre_utilidad()
{
    if (!abierta() || !fdmArt)
        return;
    const documentos::Definicion &d = definicion();
    // The panel can be opened many times; without this the lines would pile up under those of the
    // last time.
    TbUtilidad->setRowCount(0);
    db::Decimal total;
    // The VAT mark belongs to the whole document, so it is read once and passed with every line.
    const QString iva = CEncabezado->text(QString::fromLatin1(columnas_.iva_incluido)).trimmed();
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList v = CDetalle->rowValues(i);
        auto campo = [&](const QString &c) { return v.value(CDetalle->fieldIndex(c)); };
        const QString articulo = campo(d.det.articulo).toString().trimmed();
        // Lines without an item, or whose reference is exactly ".t" once trimmed, enter neither
        // the table nor the sum.
        if (articulo.isEmpty() || campo(QString::fromLatin1(columnas_.referencia)).toString().trimmed() == QLatin1String(".t"))
            continue;
        const QString unidad = campo(d.det.unidad).toString().trimmed();
        const db::Decimal cantidad = db::toDecimalOrZero(campo(d.det.cantidad));
        const db::Decimal neto = db::toDecimalOrZero(campo(QString::fromLatin1(columnas_.neto)));
        db::Decimal costo, utilidad;
        fdmArt->utilidad_doc(articulo, unidad, fecha_encabezado(), cantidad, neto, costo, utilidad, iva);
        // The table's own count gives the row, not i, because lines may be skipped: if the second
        // of three is left out, the third goes to row 1.
        const int f = TbUtilidad->rowCount();
        TbUtilidad->insertRow(f);
        const QStringList celdas = {articulo, db::formatNumber(cantidad, 2, db::displayStyle()), unidad,
                                    monto(neto), monto(costo), monto(utilidad)};
        // setItem hands each cell to the table, which deletes it when the rows are cleared.
        for (int k = 0; k < celdas.size(); ++k)
            TbUtilidad->setItem(f, k, new QTableWidgetItem(celdas.at(k)));
        total = total + utilidad;
    }
    LbUtilidadTotal->setText(QStringLiteral("Utilidad: ") + monto(total));
    PnUtilidad->show();
}

// === copies to other companies ===================================================================

void TConsultaVenta::habilite_replica_factura()
{
    // The button is created on the first call only; later calls just decide again whether it is
    // visible.
    if (!BtReplicarFac) {
        BtReplicarFac = new QPushButton(QStringLiteral("Replicar Fac."), this);
        BtReplicarFac->setObjectName(QStringLiteral("BtReplicarFac"));
        BtReplicarFac->setFocusPolicy(Qt::NoFocus);
        // Keeps Enter in the dialog from pressing this button.
        BtReplicarFac->setAutoDefault(false);
        // Beside "Replicar Inv.", after the row's leading stretch.
        fila_botones()->insertWidget(fila_botones()->indexOf(BtReplicar) + 1, BtReplicarFac);
        connect(BtReplicarFac, &QPushButton::clicked, this, [this] { replique_factura(); });
    }
    BtReplicarFac->setVisible(abierta() && replica_ventas::hay_companias_factura());
}

void TConsultaVenta::replique_factura()
{
    // isHidden looks at the button's own state and not at its window's, so it tells exactly
    // whether habilite_replica_factura withheld it.
    if (!abierta() || !BtReplicarFac || BtReplicarFac->isHidden())
        return;
    const TReplicador::Resultado r = replica_ventas::replique_factura(id_documento(), [this](const QString &t) {
        if (fdm->statusLine())
            fdm->statusLine()->showText(t);
        // repaint draws at once; update would wait for the event loop, which doesn't run while the
        // copy is in progress.
        repaint();
    });
    TReplicador::muestre(r);
}
