/*
 * Gives document consultations their common parts on top of TPantallaDocumento: a detail box for
 * the current line, extra grids of rows, supplier boxes, totals figures and key handling. A
 * derived kind builds the widgets with the cree_ methods and rejilla_filas, and the muestre_
 * methods fill them later from the CEncabezado and CDetalle record sets. rejilla_filas remembers
 * each grid that has a record set, and muestre_columnas_filas arranges those grids whenever the
 * header is shown. F2, F5, Esc, a double click and a loss of focus all act on one shared state,
 * the visibility of PnDetalleLinea.
 */
#include "documents/consultadocumento.h"

#include "documents/definicion.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "shell/dm.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <stdexcept>

// Builds no widgets itself: EdNit, EdProveedor and PnDetalleLinea stay null until the kind calls
// cree_proveedor or cree_detalle.
TConsultaDocumento::TConsultaDocumento(const documentos::Definicion &def, QWidget *parent)
    : TPantallaDocumento(def, Modo::Consulta, parent)
{
}

TConsultaDocumento::~TConsultaDocumento() = default;

// === shared boxes and figures ====================================================================

QLineEdit *TConsultaDocumento::caja_lectura(QWidget *padre, const QString &nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    return e;
}

QLineEdit *TConsultaDocumento::caja_fecha(QWidget *padre, const QString &nombre)
{
    QLineEdit *e = caja_lectura(padre, nombre);
    // The sample is one digit longer than the yyyy/MM/dd text of texto_cabeza, and the 12 extra
    // pixels leave room around it.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/000")) + 12);
    return e;
}

QString TConsultaDocumento::monto(const db::Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }

QString TConsultaDocumento::porcentaje_y_monto(const db::Decimal &porcentaje, const db::Decimal &m)
{
    // Both values go in through one arg call, so the literal percent sign after the rate is never
    // taken for part of another marker.
    return porcentaje == db::Decimal(0) ? monto(m) : QStringLiteral("%1%  %2").arg(monto(porcentaje), monto(m));
}

QString TConsultaDocumento::texto_cabeza(const char *columna) const
{
    const QString c = QString::fromLatin1(columna ? columna : "");
    // A null name has become an empty one above, so a kind can ask for a column it does not have,
    // or ask before the header is open, and get empty text.
    if (c.isEmpty() || !CEncabezado->isActive() || CEncabezado->fieldIndex(c) < 0)
        return QString();
    const QVariant v = CEncabezado->value(c);
    // Only a pure date value is reformatted here; any other type, a date with time included, takes
    // the record set's own text. A null date is invalid and gives empty text.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("yyyy/MM/dd")) : QString();
    return CEncabezado->text(c).trimmed();
}

db::Decimal TConsultaDocumento::monto_cabeza(const char *columna) const
{
    const QString c = QString::fromLatin1(columna ? columna : "");
    // The same guard as in texto_cabeza, answering 0 so that callers can add or compare the result
    // without testing the column first.
    if (c.isEmpty() || !CEncabezado->isActive() || CEncabezado->fieldIndex(c) < 0)
        return db::Decimal(0);
    return db::toDecimalOrZero(CEncabezado->value(c));
}

bool TConsultaDocumento::configurado(const char *modulo, const char *categoria, const char *propiedad)
{
    // The comparison is exact and case-sensitive: "si" or an empty value counts as not set.
    return fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)) ==
           QLatin1String("SI");
}

QLabel *TConsultaDocumento::cifra(QWidget *padre, const char *nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QWidget *TConsultaDocumento::pieza(QWidget *padre, const QString &titulo, QLabel *figura, QLabel **titulo_lb)
{
    auto *w = new QWidget(padre);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *t = new QLabel(titulo, w);
    if (titulo_lb)
        *titulo_lb = t;
    l->addWidget(t);
    l->addStretch(1);
    // Adding the figure to this layout makes w its parent, whatever widget it was created under,
    // so hiding w hides caption and figure together.
    l->addWidget(figura);
    return w;
}

QLabel *TConsultaDocumento::cifra_en(QGridLayout *rejilla, QWidget *padre, const char *nombre, const QString &titulo, int fila,
                                     int columna, QWidget **pieza_out)
{
    QLabel *c = cifra(padre, nombre);
    QWidget *p = pieza(padre, titulo, c);
    rejilla->addWidget(p, fila, columna);
    if (pieza_out)
        *pieza_out = p;
    return c;
}

QString TConsultaDocumento::nombre_de(const QString &sql, const QVariant &clave)
{
    // A null or blank code is answered without going to the database.
    if (clave.isNull() || clave.toString().trimmed().isEmpty())
        return QString();
    try {
        return fdm->Velquor.selectValue(sql, {clave}).toString().trimmed();
    } catch (const std::exception &e) {
        // A failed lookup is reported and leaves the name empty, so the rest of the screen can
        // still be filled.
        fdm->ENoManejada(e);
        return QString();
    }
}

bool TConsultaDocumento::cree_retenido() const
{
    const QString texto = fdm->configuracion(QStringLiteral("CARTERA"), QStringLiteral("SALDOS"),
                                             QStringLiteral("FECHA AUTORETENEDOR DE RETENCION CREE"))
                              .trimmed();
    if (texto.isEmpty())
        return true;
    QDate cree;
    // The patterns are tried in order and the first that reads the text wins; a day-first value
    // fails both year-first patterns and is read by the third.
    for (const QString &formato : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")})
        if (!cree.isValid())
            cree = QDate::fromString(texto, formato);
    if (!cree.isValid()) {
        fdm->ENoManejada(std::runtime_error(("'" + texto + "' no es una fecha válida").toStdString()));
        return true;
    }
    // The comparison is strict: a document dated the day before the configured date gives true,
    // one dated on that very day gives false.
    return fecha_encabezado() < cree;
}

QString TConsultaDocumento::pie_lineas(const char *consumo, const char *cajas) const
{
    const documentos::Definicion &def = definicion();
    // Within this method cifra means this formatter and hides the static member of the same name,
    // which builds a label.
    auto cifra = [](const db::Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); };
    QString texto = QStringLiteral("Items: %1   Cantidad: %2").arg(CDetalle->recordCount()).arg(cifra(suma(def.det.cantidad)));
    if (cajas)
        texto += QStringLiteral("   Cajas: ") + cifra(suma(QString::fromLatin1(cajas)));
    return texto + QStringLiteral("   IVA: %1   Consumo: %2   Total: %3")
                       .arg(monto(suma(def.det.iva_monto)), monto(suma(QString::fromLatin1(consumo))), monto(suma(def.det.total)));
}

// === rows besides the lines =======================================================================

std::pair<ui::DataGrid *, ui::GridFooter *> TConsultaDocumento::rejilla_filas(int i, const char *nombre, const QList<ColumnaFilas> &columnas)
{
    db::ClientDataSet *filas = filas_consulta(i);
    auto *rejilla = new ui::DataGrid(this);
    rejilla->setObjectName(QString::fromLatin1(nombre));
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSearchTimeout(fdm->duracion_busquedas);
    rejilla->setExportName(definicion().vocabulario.exportacion_consulta);
    rejilla->setPrintTitle(definicion().vocabulario.titulo_consulta);
    if (filas)
        rejilla->setModel(filas);
    QStringList sumas;
    // Amount columns get the number format and are collected for the footer. When no column is an
    // amount, no footer is made and the second pointer of the returned pair is null.
    for (const ColumnaFilas &c : columnas)
        if (c.monto) {
            rejilla->setNumberFormat(QString::fromLatin1(c.campo), QStringLiteral("#,###.00"));
            sumas << QString::fromLatin1(c.campo);
        }
    ui::GridFooter *pie = nullptr;
    if (!sumas.isEmpty()) {
        pie = new ui::GridFooter(rejilla, this);
        pie->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Pie"));
        pie->setSumColumns(sumas);
    }
    // Columns are arranged only once the set is active, so the grid is remembered here with its
    // column list. The list keeps the char pointers, not copies of the texts, so these must
    // outlive the screen, as string literals do. Without a record set the grid has no model and is
    // not remembered.
    if (filas)
        rejillas_filas_ << RejillaFilas{filas, rejilla, columnas};
    return {rejilla, pie};
}

void TConsultaDocumento::muestre_columnas_filas()
{
    for (const RejillaFilas &r : std::as_const(rejillas_filas_)) {
        if (!r.filas->isActive())
            continue;
        // lote lives through the whole pass for this grid, the reordering included, while columnas
        // ends with the inner block, before columnOf is asked for any position.
        ui::DataGrid::FitBatch lote(r.rejilla);
        {
            db::ClientDataSet::ColumnBatch columnas(r.filas);
            for (const QString &campo : r.filas->fieldNames()) {
                bool mostrada = false;
                // Names match whatever their case. The loop does not stop at a match, so a field
                // listed twice keeps the last caption.
                for (const ColumnaFilas &c : r.columnas)
                    if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) {
                        r.filas->setDisplayName(campo, QString::fromUtf8(c.titulo));
                        mostrada = true;
                    }
                // A field the kind did not list is hidden, and a listed one is shown again even if
                // it had been hidden before.
                r.filas->setFieldVisible(campo, mostrada);
            }
        }
        // In the order the kind gave them.
        QHeaderView *titulos = r.rejilla->horizontalHeader();
        // Counts only the columns found, so a missing one leaves no gap: for A, X, B with X
        // absent, A goes to place 0 and B to place 1.
        int lugar = 0;
        for (const ColumnaFilas &c : r.columnas) {
            const int columna = r.rejilla->columnOf(QString::fromLatin1(c.campo));
            if (columna < 0)
                continue;
            // moveSection works with visual positions, not model columns. The places below lugar
            // are already settled, so each move comes from the right and does not disturb them.
            if (titulos->visualIndex(columna) != lugar)
                titulos->moveSection(titulos->visualIndex(columna), lugar);
            ++lugar;
        }
    }
}

void TConsultaDocumento::muestre_encabezado_propio()
{
    muestre_columnas_filas();
    const documentos::Definicion &def = definicion();
    // The lines' "Guardar selección" proposes the document's own name: the kind's word, prefix and number.
    DgDetalle->setExportName(def.vocabulario.exportacion_consulta + CEncabezado->text(def.cab.prefijo).trimmed() +
                             CEncabezado->text(def.cab.numero).trimmed());
}

// === the supplier ================================================================================

void TConsultaDocumento::cree_proveedor(int fila, int columna, int ancho_nit, const QString &titulo)
{
    EdNit = caja_lectura(this, QStringLiteral("EdNit"));
    // The minimum set next is capped by this same width, so it cannot exceed the maximum: with
    // ancho_nit 80 and a sample needing 90, both limits are 80.
    EdNit->setMaximumWidth(ancho_nit);
    // Never narrower than a tax number, nor the name than a few words of it.
    EdNit->setMinimumWidth(qMin(ancho_nit, EdNit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000-0")) + 12));
    EdProveedor = caja_lectura(this, QStringLiteral("EdProveedor"));
    EdProveedor->setMinimumWidth(EdProveedor->fontMetrics().horizontalAdvance(QStringLiteral("JABONES Y DETERGENTES")));
    par_encabezado(fila, columna, titulo, en_fila({EdNit, EdProveedor}, 1));
}

void TConsultaDocumento::muestre_proveedor(bool solo_proveedores)
{
    // Needs cree_proveedor to have run, since both boxes are written without a null test.
    const QString nit = CEncabezado->text(QStringLiteral("TERC_NIT")).trimmed();
    EdNit->setText(nit);
    EdProveedor->setText(!fdmter || nit.isEmpty() ? QString() : solo_proveedores ? fdmter->nombre_proveedor(nit) : fdmter->nom_tercero(nit));
    // setText leaves the cursor at the end; moving it to the start shows the beginning of a name
    // longer than the box.
    EdProveedor->setCursorPosition(0);
}

// === the current line's detail ===================================================================

QList<QLabel *> TConsultaDocumento::cree_detalle(const QList<DatoLinea> &detalle)
{
    PnDetalleLinea = new QFrame(this);
    PnDetalleLinea->setObjectName(QStringLiteral("PnDetalleLinea"));
    PnDetalleLinea->setFrameShape(QFrame::Box);
    PnDetalleLinea->setAutoFillBackground(true);
    auto *capa = new QVBoxLayout(PnDetalleLinea);
    capa->addWidget(new QLabel(QStringLiteral("Detalle del item"), PnDetalleLinea));
    PnDetalleLinea->hide();
    PnDetalleLinea->setFocusPolicy(Qt::StrongFocus);
    // This lets eventFilter see the frame lose the focus; without it the box would stay open when
    // the user moves elsewhere.
    PnDetalleLinea->installEventFilter(this);
    // Copies the entries but not their texts: the char pointers are read again at each
    // muestre_detalle and must stay valid as long as the screen.
    detalle_ = detalle;
    // etiquetas_detalle_ must run parallel to detalle_, because muestre_detalle pairs captions and
    // labels by index.
    etiquetas_detalle_.clear();
    for (const DatoLinea &d : detalle) {
        auto *l = new QLabel(PnDetalleLinea);
        l->setObjectName(QString::fromLatin1(d.objeto));
        l->setWordWrap(true);
        capa->addWidget(l);
        etiquetas_detalle_ << l;
    }
    // Inserts before the last item of the main layout: with 4 items the box takes index 3 and the
    // former last one moves to 4.
    capa_principal()->insertWidget(capa_principal()->count() - 1, PnDetalleLinea);
    // Turns the clicked view column into its field name and goes through the virtual
    // doble_clic_linea, so a kind's override is the one that answers.
    connect(DgDetalle, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &indice) {
        doble_clic_linea(DgDetalle->columnKey(indice.column()));
    });
    return etiquetas_detalle_;
}

void TConsultaDocumento::muestre_detalle()
{
    // Without an open document, a built box or a current line there is nothing to show, and the
    // box keeps its state.
    if (!abierta() || !PnDetalleLinea || CDetalle->currentRow() < 0)
        return;
    for (int i = 0; i < detalle_.size(); ++i)
        etiquetas_detalle_.at(i)->setText(QString::fromUtf8(detalle_.at(i).titulo) +
                                          CDetalle->text(QString::fromLatin1(detalle_.at(i).campo)).trimmed());
    PnDetalleLinea->show();
    // The box takes the focus so that losing it later triggers the hiding in eventFilter.
    PnDetalleLinea->setFocus();
}

// === keys ========================================================================================

bool TConsultaDocumento::tecla_propia(int key)
{
    switch (key) {
    case Qt::Key_F2:
        // Closing the box comes before the print test, so one F2 does only one thing. The focus is
        // sent to the lines explicitly; otherwise Qt would choose the next widget itself.
        if (f2_oculta_detalle_ && PnDetalleLinea && PnDetalleLinea->isVisible()) {
            PnDetalleLinea->hide();
            DgDetalle->setFocus();
            return true;
        }
        // The document's print is its own screen; while the program has none the key does nothing.
        return !BtImprimir->isEnabled();
    case Qt::Key_F5:
        muestre_detalle();
        // F5 counts as handled even when muestre_detalle found nothing to show.
        return true;
    default:
        return false;
    }
}

bool TConsultaDocumento::salida_propia()
{
    // True tells leave to stop here, so the first Esc closes the box and the next one reaches the
    // family's leave. With the kind's flag off, the box does not hold the screen back.
    if (esc_oculta_detalle_ && PnDetalleLinea && PnDetalleLinea->isVisible()) {
        PnDetalleLinea->hide();
        DgDetalle->setFocus();
        return true;
    }
    return false;
}

void TConsultaDocumento::leave()
{
    if (salida_propia())
        return;
    TPantallaDocumento::leave();
}

bool TConsultaDocumento::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event is not swallowed: after the box is hidden it still goes on to the base filter.
    if (PnDetalleLinea && objeto == PnDetalleLinea && evento->type() == QEvent::FocusOut) {
        PnDetalleLinea->hide();
        DgDetalle->setFocus();
    }
    return TPantallaDocumento::eventFilter(objeto, evento);
}

// === the copy to the stock company ===============================================================

void TConsultaDocumento::replique()
{
    if (!abierta() || anulada() || !copia_activa())
        return;
    // A document that moved no stock (an invoice billing a remission, only text lines) has nothing to
    // copy.
    QVariant movimiento;
    try {
        // One row is enough to prove that stock moved, so the query stops at the first. The
        // document's type is bound along with its id, because the ledger identifies its source by
        // both.
        movimiento = fdm->Velquor.selectValue(QStringLiteral("select first 1 MVAR_CONS from MOVIMIENTO_ARTICULO where "
                                                             "MVAR_TIPODOC = ? and MVAR_IDREF = ?"),
                                              {definicion().tipo, id_documento()});
    } catch (const std::exception &e) {
        // When the ledger cannot be read the error is reported and nothing is copied, as it is
        // then unknown whether stock moved.
        fdm->ENoManejada(e);
        return;
    }
    // No value, a null and a 0 are all taken as no movement, and the method ends without a
    // message.
    if (movimiento.isNull() || !movimiento.isValid() || movimiento.toLongLong() == 0)
        return;
    TPantallaDocumento::replique();
}
