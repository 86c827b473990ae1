/*
 * Builds and fills the part of the screen that the purchase documents share. A kind hands over its
 * column names in ColumnasCompra and calls cree_compra from its constructor; null names decide
 * which optional totals are left out, and the display code tests the same names or the label
 * pointers they left null. lea_configuracion turns the company's settings into flags that
 * configure_campos and linea_actual_propia read, so it has to run after cree_compra and before
 * them. muestre_encabezado_propio works out the figures from the header columns and the lines'
 * sums and keeps two of them for suma_mercancia() and neto().
 */
#include "purchasing/consultacompra.h"

#include "documents/definicion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// For column and box names; a caption that may carry accents goes through fromUtf8 instead, as
// deguello_titulo does.
QString l1(const char *t) { return QString::fromLatin1(t); }
}  // namespace

// The struct is copied, but its members are bare pointers: the texts they point to must outlive
// the screen, as string literals do. No box exists yet after this constructor.
TConsultaCompra::TConsultaCompra(const documentos::Definicion &def, const ColumnasCompra &columnas, QWidget *parent)
    : TConsultaDocumento(def, parent), columnas_(columnas)
{
    // F2 while the line panel has the focus takes the user back to the lines.
    f2_oculta_detalle_ = true;
}

TConsultaCompra::~TConsultaCompra() = default;

QLineEdit *TConsultaCompra::caja_compra(const char *nombre, int fila, int columna, const QString &titulo)
{
    QLineEdit *e = caja_lectura(this, l1(nombre));
    par_encabezado(fila, columna, titulo, e);
    return e;
}

// Creation order matters here: panels go into the main layout one after another, and
// lea_configuracion later dereferences EdDescCorta without a check, so it must have been created
// by then.
QList<QLabel *> TConsultaCompra::cree_compra(const QList<DatoLinea> &panel)
{
    // The supplier (NIT and name) and the project, then the marks.
    cree_proveedor(1, 2, 130);
    EdNegocio = caja_compra("EdNegocio", 3, 0, QStringLiteral("Proyecto:"));
    ChImpuestos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    ChImpuestos->setObjectName(QStringLiteral("ChImpuestos"));
    ChSimplificado = new QCheckBox(QStringLiteral("Simplificado"), this);
    ChSimplificado->setObjectName(QStringLiteral("ChSimplificado"));
    for (QCheckBox *c : {ChImpuestos, ChSimplificado})
        c->setEnabled(false);
    // One row, two columns wide, beside the project's caption and box.
    rejilla_encabezado()->addWidget(en_fila({ChImpuestos, ChSimplificado}), 3, 2, 1, 2);

    // The totals.
    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("PnTotales"));
    marco->setFrameShape(QFrame::StyledPanel);
    totales_ = new QGridLayout(marco);
    totales_->setContentsMargins(4, 2, 4, 2);
    totales_->setVerticalSpacing(1);
    // pieza_out, when given, receives the widget that holds the figure with its caption, so that
    // both can be hidden together.
    auto figura = [&](const char *nombre, const QString &titulo, int fila, int columna, QWidget **pieza_out = nullptr) {
        return cifra_en(totales_, marco, nombre, titulo, fila, columna, pieza_out);
    };
    LbSumaMercancia = figura("LbSumaMercancia", QStringLiteral("Suma Mercancía:"), 0, 0);
    LbDescuento = figura("LbDescuento", QStringLiteral("Descuento:"), 1, 0);
    LbAdicional = figura("LbAdicional", QStringLiteral("Valor Adicional:"), 2, 0);
    LbIva = figura("LbIva", QStringLiteral("I. V. A."), 0, 1);
    LbExtra = figura("LbExtra", QStringLiteral("Valor Extra:"), 1, 1);
    LbTotal = figura("LbTotal", QStringLiteral("T O T A L :"), 2, 1);
    // rtfte alone stands for the whole group: a kind that names it gets the four withholdings and
    // the net amount. muestre_encabezado_propio tests the same column before it writes to these
    // labels, so both conditions must change together.
    if (columnas_.rtfte) {
        LbRetFuente = figura("LbRetFuente", QStringLiteral("Ret. Fuente:"), 0, 2);
        LbRetIva = figura("LbRetIva", QStringLiteral("Ret. I.V.A.:"), 1, 2);
        LbRetIca = figura("LbRetIca", QStringLiteral("Ret. ICA:"), 2, 2);
        LbRetCree = figura("LbRetCree", QStringLiteral("Ret. CREE:"), 0, 3);
        LbNeto = figura("LbNeto", QStringLiteral("Neto a pagar:"), 2, 3);
    }
    if (columnas_.fomento)
        LbFomento = figura("LbFomento", QStringLiteral("Fomento:"), 1, 3);
    if (columnas_.deguello) {
        // Starts hidden; lea_configuracion shows it once it knows whether an account is set.
        LbDeguello = figura("LbDeguello", QString::fromUtf8(columnas_.deguello_titulo), 0, 4, &FiDeguello);
        FiDeguello->hide();
    }
    // Inserting at count() - 1 places the panel before the layout's last item: with 5 items it
    // takes index 4 and the last moves to 5. The row inserted below by the same rule therefore
    // lands under the totals.
    capa_principal()->insertWidget(capa_principal()->count() - 1, marco);

    // The current line's short description, beside the lines' footer.
    EdDescCorta = caja_lectura(this, QStringLiteral("EdDescCorta"));
    EdDescCorta->setFocusPolicy(Qt::NoFocus);
    EdDescCorta->hide();
    auto *fila = new QHBoxLayout;
    fila->addWidget(EdDescCorta, 1);
    capa_principal()->insertLayout(capa_principal()->count() - 1, fila);

    return cree_detalle(panel);
}

// === configuration ===============================================================================

void TConsultaCompra::lea_configuracion()
{
    // A kind with lote_siempre short-circuits, so its lot column does not depend on the setting.
    lote_ = columnas_.lote_siempre || configurado("COMPRAS", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM");
    descripcion_corta_ = columnas_.descripcion_corta &&
                         configurado("FACTURACION", "ARTICULOS", "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA");
    // Trimmed, so that a setting holding just blanks counts as no account and the tax stays
    // hidden.
    cuenta_deguello_ = columnas_.deguello ? fdm->configuracion(QStringLiteral("COMPRAS"), QStringLiteral("FACTURAS"),
                                                               QStringLiteral("CUENTA CONTABLE PARA IMPUESTO AL DEGUELLO DE GANADO"))
                                                .trimmed()
                                          : QString();
    if (FiDeguello)
        FiDeguello->setVisible(!cuenta_deguello_.isEmpty());
    // The short description takes the description's place under the lines.
    EdDescCorta->setVisible(descripcion_corta_);
    EdDescripcion->setVisible(!descripcion_corta_);
}

void TConsultaCompra::configure_campos()
{
    // Uses lote_ as lea_configuracion left it. With the setting on, a normal kind shows lot and
    // expiry; with lote_siempre the lot shows and the expiry stays hidden even though lote_ is
    // true.
    if (columnas_.lote_linea)
        CDetalle->setFieldVisible(l1(columnas_.lote_linea), lote_);
    if (columnas_.vence_linea)
        CDetalle->setFieldVisible(l1(columnas_.vence_linea), lote_ && !columnas_.lote_siempre);
}

// === the document shown ==========================================================================

void TConsultaCompra::muestre_encabezado_propio()
{
    // The family's own header first, then what purchases add to it.
    TConsultaDocumento::muestre_encabezado_propio();
    muestre_proveedor(true);
    EdNegocio->setText(texto_cabeza(columnas_.negocio));
    ChImpuestos->setChecked(texto_cabeza(columnas_.imptos) == QLatin1String("S"));
    ChSimplificado->setChecked(texto_cabeza(columnas_.simplificado) == QLatin1String("S"));

    // What the lines are worth before VAT, and what is paid once the withholdings are taken.
    suma_mercancia_ = suma(definicion().det.total) - suma(definicion().det.iva_monto);
    const db::Decimal total = monto_cabeza(columnas_.total);
    LbSumaMercancia->setText(monto(suma_mercancia_));
    LbDescuento->setText(porcentaje_y_monto(monto_cabeza(columnas_.dto_porc), monto_cabeza(columnas_.dto_monto)));
    LbAdicional->setText(monto(monto_cabeza(columnas_.adicional)));
    LbIva->setText(monto(monto_cabeza(columnas_.iva)));
    LbExtra->setText(monto(monto_cabeza(columnas_.extra)));
    LbTotal->setText(monto(total));
    // Without withholdings the net amount equals the total. With them, a total of 1000 less 25,
    // 15, 10 and 0 gives 950.
    neto_ = total;
    if (columnas_.rtfte) {
        neto_ = total - monto_cabeza(columnas_.rtfte) - monto_cabeza(columnas_.rtiva) - monto_cabeza(columnas_.rtica) -
                monto_cabeza(columnas_.rtcree);
        LbRetFuente->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtfte_porc), monto_cabeza(columnas_.rtfte)));
        LbRetIva->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtiva_porc), monto_cabeza(columnas_.rtiva)));
        LbRetIca->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtica_porc), monto_cabeza(columnas_.rtica)));
        LbRetCree->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtcree_porc), monto_cabeza(columnas_.rtcree)));
        // neto_vacio blanks the label alone; neto() still answers the figure worked out above.
        LbNeto->setText(columnas_.neto_vacio ? QString() : monto(neto_));
    }
    if (LbFomento)
        LbFomento->setText(monto(monto_cabeza(columnas_.fomento)));
    if (LbDeguello)
        LbDeguello->setText(monto(monto_cabeza(columnas_.deguello)));
}

void TConsultaCompra::linea_actual_propia()
{
    // With the dataset closed or no current row the boxes are emptied, so the text of an earlier
    // line does not linger.
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    if (columnas_.descripcion_linea) {
        EdDescripcion->setText(hay ? CDetalle->text(l1(columnas_.descripcion_linea)) : QString());
        EdDescripcion->setCursorPosition(0);
    }
    // corta stays empty when the line has no item code or the items data module does not exist,
    // and the box is then cleared.
    if (descripcion_corta_) {
        QString corta;
        const QString articulo = hay ? CDetalle->text(definicion().det.articulo).trimmed() : QString();
        if (!articulo.isEmpty() && fdmArt)
            fdmArt->descorta_articulo(articulo, corta);
        EdDescCorta->setText(corta);
        EdDescCorta->setCursorPosition(0);
    }
}

QString TConsultaCompra::texto_pie() const { return pie_lineas(columnas_.consumo_linea); }
