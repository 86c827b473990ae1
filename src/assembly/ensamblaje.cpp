/*
 * Turns a kind's short list of names into a complete document definition, and gives the screens of
 * both kinds their shared handling of the header's product. A product typed in its box goes to the
 * kind's tome_producto, which can call on the helpers here to check the code, write product, unit
 * and factor to CEncabezado, and empty the lines. The boxes have to be created before
 * ponga_producto lays them out. Two members carry state between these steps: cargando_producto_
 * keeps the program's own filling from being taken as typing, and producto_tomado_ remembers the
 * product the lines belong to.
 */
#include "assembly/ensamblaje.h"

#include "assembly/ensamble.h"
#include "items/dmart.h"
#include "documents/cargalineas.h"
#include "documents/montos.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVariant>

#include <exception>
#include <optional>

namespace ensamblajes {

// The quotient is taken as a raw value directly, so a caller dividing two decimals first
// multiplies the numerator by kUno. For 1 / 3 that is 10000 × 10000 / 30000 = 3333, read as
// 0.3333; without the extra factor the result would be 0.
db::Decimal cociente(__int128 numerador, __int128 denominador)
{
    return db::Decimal::fromRaw(db::divideRounded(numerador, denominador, db::Rounding::HalfEven));
}

// Every column name is composed from the two prefixes, so a kind states "ENSA" once and gets
// ENSA_ID, ENSA_NUMERO and the rest. TPantallaEnsamblaje::columna later recovers the prefix from
// cab.id, which therefore has to keep the form prefix, underscore, suffix.
documentos::Definicion definicion(const Nombres &n)
{
    const QString cab = QString::fromLatin1(n.cab), lin = QString::fromLatin1(n.lin);
    // c builds header names and l builds line names. Both hold references to the local prefixes,
    // so they may be used only inside this function and never stored in the definition.
    auto c = [&cab](const char *sufijo) { return cab + QLatin1Char('_') + QString::fromLatin1(sufijo); };
    auto l = [&lin](const char *sufijo) { return lin + QLatin1Char('_') + QString::fromLatin1(sufijo); };
    const QString sustantivo = QString::fromUtf8(n.sustantivo);
    // Product and warehouse go by the same unprefixed column names in the header and in the lines.
    const QString item = QString::fromLatin1(n.item), articulo = QStringLiteral("ARTI_COD"), bodega = QStringLiteral("BODE_COD");

    documentos::Definicion d;
    d.tipo = n.tipo;
    d.clase_nuevo = QString::fromLatin1(n.clase_nuevo);
    d.clase_consulta = QString::fromLatin1(n.clase_consulta);
    d.clase_busqueda = QString::fromLatin1(n.clase_busqueda);
    d.clase_impresion = QString::fromLatin1(n.clase_impresion);
    d.tabla = QString::fromLatin1(n.tabla);
    // The detail names hang on the header's: a record set "CEnsamble" has its lines in
    // "CEnsambleDet". Renaming one means renaming the other.
    d.tabla_detalle = d.tabla + QStringLiteral("_DETALLE");
    d.conjunto = QString::fromLatin1(n.conjunto);
    d.conjunto_detalle = d.conjunto + QStringLiteral("Det");
    d.proveedor = QString::fromLatin1(n.proveedor);
    d.proveedor_detalle = QString::fromLatin1(n.proveedor_detalle);
    d.proveedor_busqueda = QString::fromLatin1(n.proveedor_busqueda);
    d.cab.id = c("ID");
    d.cab.numero = c("NUMERO");
    d.cab.fecha = c("FECHA");
    d.cab.usuario = c("USUARIO");
    d.cab.anulado = c("ANULADO");
    d.cab.transmitido = c("TRANSMIT");
    d.cab.bodega = bodega;
    d.cab.concepto = c("CONC");
    d.cab.completo = QStringLiteral("NUMOK");
    d.det.item = item;
    d.det.articulo = articulo;
    d.det.codigo = l("CODBAR");
    d.det.bodega = bodega;
    d.det.cantidad = l("CANT");
    d.det.descripcion = l("DESC");
    d.det.anulado = l("ANULADO");
    d.det.transmitido = l("TRANSMIT");
    d.det.factor = l("FACTOR");
    d.det.lote = l("LOTE");
    d.det.unidad = l("UNIDAD");
    d.det.iva_porc = l("IVAPORC");
    d.det.consumo = l("CONSUMO");
    d.det.costo = l("COSTO");
    d.det.iva_monto = l("IVAMONTO");
    d.det.total = l("TOTAL");
    // Grid order: "Componente", "Bodega", "Cantidad", "Unidad", "Lote", (the kind's), "Costo", "Total",
    // (the kind's), then the hidden columns.
    d.columnas_detalle = QStringList{l("CODBAR"), bodega, l("CANT"), l("UNIDAD"), l("LOTE")} + n.tras_lote +
                         QStringList{l("COSTO"), l("TOTAL")} + n.tras_total +
                         QStringList{c("ID"), item, articulo, l("FACTOR"), l("IVAPORC"), l("CONSUMO"), l("IVAMONTO"),
                                     l("DESC"), l("OBS"), l("ANULADO"), l("TRANSMIT")};
    d.montos_dos_decimales = {l("COSTO"), l("IVAPORC"), l("CONSUMO"), l("IVAMONTO"), l("TOTAL")};
    // The draft keeps the unit's factor together with quantity and unit, so a recovered header
    // still has the conversion that belongs to its unit. The kind's own columns go at the end.
    d.columnas_borrador = QStringList{bodega, c("FECHA"), c("CONC"), c("CODBAR"), articulo, c("DESC"), c("CANT"),
                                      c("UNIDAD"), c("FACTOR"), c("LOTE")} +
                          n.borrador;
    d.opciones_busqueda = {{QStringLiteral("&Número"), c("NUMERO")},
                           {QStringLiteral("&Fecha"), c("FECHA")},
                           {QStringLiteral("Conce&pto"), c("CONC")},
                           {QStringLiteral("&Referencia"), c("REFER")}};
    // Counting the options above from zero, 2 is the concept; inserting an option before it shifts
    // this number.
    d.opcion_busqueda_inicial = 2;
    {
        using C = documentos::ColumnaBusqueda::Clase;
        d.columnas_busqueda = {{articulo, QStringLiteral("Producto"), C::Texto, 15},
                               {c("CANT"), QStringLiteral("Cant."), C::Decimal, 0, QStringLiteral("S"), {}, QStringLiteral("#,###.00")},
                               {c("UNIDAD"), QStringLiteral("Unidad"), C::Texto, 8},
                               // Written by the documents that make the kind's documents, never typed here.
                               {c("REFER"), QStringLiteral("Referencia"), C::Texto, 30}};
    }
    d.orden_busqueda = {QStringLiteral("PREF_PRE"), c("NUMERO"), c("FECHA"),   articulo,
                        c("CANT"),                  c("UNIDAD"), c("CONC"),    c("REFER"),
                        c("ANULADO")};
    d.cambie_id = n.cambie_id;
    d.contable = {n.tipo, n.contabil, true, n.contabil_niif};
    d.interfaz = ModuloInterfaz::Inventario;
    // The three rights are consecutive numbers: with n.acceso at 100, creating asks for 100,
    // consulting for 101 and annulling for 102. A new kind needs all three free.
    d.acceso.nuevo = n.acceso;
    d.acceso.consultar = n.acceso + 1;
    d.acceso.anular = n.acceso + 2;
    // The noun comes in lower case and only its first letter is raised: "ensamble" gives "Ensamble
    // de productos".
    const QString titulo = sustantivo.left(1).toUpper() + sustantivo.mid(1) + QStringLiteral(" de productos");
    d.vocabulario.titulo = titulo;
    d.vocabulario.titulo_consulta = titulo;
    // The plural is made by adding an "s" to the noun, so "ensamble" reads "ensambles"; a noun
    // with another plural would need its own text.
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de %1s de productos").arg(sustantivo);
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar la composición del producto.");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró un %1 previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?").arg(sustantivo);
    d.vocabulario.no_encontrado = QString::fromUtf8(n.no_encontrado);
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular el %1 ").arg(sustantivo);
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el %1 ").arg(sustantivo);
    d.vocabulario.exportacion = QString::fromLatin1(n.exportacion);
    d.vocabulario.exportacion_consulta = QString::fromLatin1(n.exportacion_consulta);
    d.vocabulario.exportacion_busqueda = QString::fromLatin1(n.exportacion_busqueda);
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.vocabulario.sustantivo = sustantivo;
    // The kind is copied into a local so that the two functions below hold it by value; they are
    // called after this function returns, when `n` may no longer exist. fdmInv is looked up at
    // each call, not when the definition is built.
    const int tipo = n.tipo;
    d.abra_interfaz = [tipo](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(tipo, prefijo, elegir); };
    d.valide_fecha_bloqueo = [tipo](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, tipo, prefijo); };
    return d;
}

}  // namespace ensamblajes

// === the screen ==================================================================================

TPantallaEnsamblaje::TPantallaEnsamblaje(const documentos::Definicion &definicion, Modo modo, QWidget *parent)
    : TPantallaSalidaStock(definicion, modo, parent)
{
}

TPantallaEnsamblaje::~TPantallaEnsamblaje() = default;

// For "ENSA_ID" the underscore is at position 4, so the first 5 characters, "ENSA_", are kept and
// "CANT" gives "ENSA_CANT". An id without an underscore would yield the bare suffix, since indexOf
// answers -1 and nothing is kept.
QString TPantallaEnsamblaje::columna(const char *sufijo) const
{
    // The header's columns share the prefix of its id ("ENSA_ID").
    return def.cab.id.left(def.cab.id.indexOf(QLatin1Char('_')) + 1) + QString::fromLatin1(sufijo);
}

// Has to run before ponga_producto, which places the row of caja_producto_ and puts EdProducto in
// the tab order. The public pointers are only shortcuts to the two boxes that caja_producto_
// provides.
void TPantallaEnsamblaje::cree_producto()
{
    caja_producto_ = new documentos::CajaArticulo(
        this, QStringLiteral("EdProducto"), QStringLiteral("EdDescProducto"), 15, 130, consulta(),
        [this](const QString &clase) { abra(clase); },
        [this] {
            // While the program fills the header, leaving the box must not count as a new product,
            // or the kind would process again the one being shown.
            if (!cargando_producto_)
                tome_producto();
        });
    EdProducto = caja_producto_->codigo();
    EdDescProducto = caja_producto_->descripcion();
}

// Creates the boxes without placing them; ponga_producto puts them in the header's second row
// together with the lot.
void TPantallaEnsamblaje::cree_cantidad()
{
    EdCantidad = caja(QStringLiteral("EdCantidad"), 20);
    EdCantidad->setMaximumWidth(110);
    EdCantidad->setAlignment(Qt::AlignRight);
    CbUnidad = new QComboBox(this);
    CbUnidad->setObjectName(QStringLiteral("CbUnidad"));
    CbUnidad->setMinimumWidth(80);
}

// Moves the concept down to row 3 and fills rows 1 and 2 with the product and its quantity. The
// date, concept and warehouse boxes must already exist, as must those of cree_producto and
// cree_cantidad.
void TPantallaEnsamblaje::ponga_producto(std::initializer_list<QWidget *> lote)
{
    QGridLayout *g = rejilla_encabezado();
    // The header reads as the keyboard walks it: the product right under the date, its quantity under
    // it, and the concept (the family's row under the date) after them.
    const int en_concepto = g->indexOf(EdConcepto);
    // indexOf answers -1 when the concept is not in this grid; then there is nothing to move and
    // the product's rows are simply added.
    if (en_concepto >= 0) {
        int fila_concepto = 0, columna = 0, filas = 0, columnas = 0;
        // The position is read before removeWidget, because afterwards the grid no longer knows
        // which row the concept had, and its label is found through that row.
        g->getItemPosition(en_concepto, &fila_concepto, &columna, &filas, &columnas);
        QLayoutItem *etiqueta_concepto = g->itemAtPosition(fila_concepto, 0);
        QWidget *titulo = etiqueta_concepto ? etiqueta_concepto->widget() : nullptr;
        // removeWidget only takes the box out of the layout; it stays alive as a child of its
        // parent and can be added again.
        g->removeWidget(EdConcepto);
        // When the concept box itself covers column 0 there is no separate label, and the box must
        // not be moved twice.
        if (titulo && titulo != EdConcepto) {
            g->removeWidget(titulo);
            g->addWidget(titulo, 3, 0);
        }
        g->addWidget(EdConcepto, 3, 1);
    }
    g->addWidget(etiqueta(QStringLiteral("Producto:")), 1, 0);
    g->addWidget(caja_producto_->fila(this), 1, 1);
    g->addWidget(etiqueta(QStringLiteral("Cantidad :")), 2, 0);
    QWidget *fila = en_fila({EdCantidad, CbUnidad, etiqueta(QStringLiteral("Lote:"))});
    // The cast relies on en_fila giving the row a QHBoxLayout. The kind's lot boxes follow "Lote:"
    // in the order of the list.
    for (QWidget *w : lote)
        static_cast<QHBoxLayout *>(fila->layout())->addWidget(w);
    g->addWidget(fila, 2, 1);
    // setTabOrder puts its second widget right after the first, so the chain is built from the
    // date onwards.
    QWidget::setTabOrder(EdFecha, EdProducto);
    QWidget::setTabOrder(EdProducto, CbBodega);
    // Back from the lines (Shift+Tab on their first column) to the product, where the header starts:
    // from there Enter walks the whole header again.
    if (!consulta()) {
        DgDetalle->setBackwardExit(EdProducto);
        if (LbTeclaEncabezado)
            LbTeclaEncabezado->setToolTip(QStringLiteral("Desde la primera columna de las líneas vuelve al producto"));
    }
}

// The stock screen receives its product, date and warehouse through fields of the shared data
// modules, so they are all set before it is opened. An empty `bodega` is written too, which clears
// the warehouse of an earlier query. The product is the one accepted in the header, not the text
// still in the box.
void TPantallaEnsamblaje::existencias_producto(const QString &bodega)
{
    fdm->articulo_existencias = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    fdm->fecha_documento = fecha_encabezado().toString(QStringLiteral("yyyy/MM/dd"));
    if (fdmArt)
        fdmArt->bodega_consulta = bodega;
    abra(QStringLiteral("TFExistencias"));
}

// Only the exact value "SI" means totals; an empty or different setting turns totales_ off,
// although the member starts as true.
void TPantallaEnsamblaje::lea_configuracion()
{
    TPantallaSalidaStock::lea_configuracion();
    totales_ = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ENSAMBLES"),
                                  QStringLiteral("FORMACIONES CON CANTIDADES TOTALES")) == QLatin1String("SI");
}

// Reads the box each time, so it follows what is typed even before escriba_producto has stored it.
db::Decimal TPantallaEnsamblaje::cantidad() const { return ensambles::numero_tecleado(EdCantidad->text()); }

// An empty, zero or negative factor counts as 1, so callers can multiply or divide by the result
// without testing it.
db::Decimal TPantallaEnsamblaje::factor_producto() const
{
    const db::Decimal f = db::toDecimalOrZero(CEncabezado->value(columna("FACTOR")));
    return f > db::Decimal() ? f : db::Decimal(1);
}

// Fills the boxes from the header, never the other way round. It does not raise cargando_producto_
// itself, so a caller that needs the box's signals ignored raises it beforehand.
void TPantallaEnsamblaje::muestre_producto()
{
    EdProducto->setText(CEncabezado->text(columna_codigo()).trimmed());
    // Text put there by the program must not look like a change made by the user.
    EdProducto->setModified(false);
    EdDescProducto->setText(CEncabezado->text(columna("DESC")).trimmed());
    EdDescProducto->setCursorPosition(0);
    const db::Decimal q = db::toDecimalOrZero(CEncabezado->value(columna("CANT")));
    // A quantity of zero is shown as an empty box, which cantidad() reads back as 0.
    EdCantidad->setText(q.isZero() ? QString() : ensambles::texto_numero(q));
    EdCantidad->setModified(false);
    const QString unidad = CEncabezado->text(columna("UNIDAD")).trimmed();
    CbUnidad->clear();
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    if (!producto.isEmpty() && fdmArt && !consulta()) {
        QStringList unidades;
        fdmArt->lista_unidades(producto, unidades);
        CbUnidad->addItems(unidades);
    }
    // The stored unit is added when the list lacks it. In consultation the list is empty, so this
    // is what makes the unit visible at all; in a new document it keeps a unit the product no
    // longer lists.
    if (!unidad.isEmpty() && CbUnidad->findText(unidad) < 0)
        CbUnidad->addItem(unidad);
    CbUnidad->setCurrentIndex(CbUnidad->findText(unidad));
}

// Writes to the header without calling edit(), so the record set must already accept changes. The
// factor is not written here: it is set when the product or its unit is taken.
void TPantallaEnsamblaje::escriba_producto()
{
    CEncabezado->setValue(columna_codigo(), EdProducto->text().trimmed());
    CEncabezado->setValue(columna("CANT"), ensambles::variante(cantidad()));
    CEncabezado->setValue(columna("UNIDAD"), CbUnidad->currentText().trimmed());
}

// Gives its results through the reference parameters, which count only when it answers true. A
// code that is no item empties the box and the header's product; an exception is reported through
// ENoManejada and leaves both as they were.
bool TPantallaEnsamblaje::producto_valido(const QString &codigo, QString &id, QString &descripcion, QString &unidad,
                                          bool &lotes)
{
    try {
        // The item check answers whether the item is kept by lots; no description: not an item (it said so).
        lotes = fdmArt->valide_articulo(codigo, id, descripcion, unidad);
        if (descripcion.isEmpty() || id.isEmpty()) {
            EdProducto->clear();
            CEncabezado->setValue(QStringLiteral("ARTI_COD"), QVariant());
            // With the product forgotten, the lines no longer count as filled for it.
            producto_tomado_.clear();
            return false;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// Expects a product already checked by producto_valido, and fdmArt present, since the factor is
// asked from it.
void TPantallaEnsamblaje::ponga_datos_producto(const QString &id, const QString &descripcion, const QString &codigo,
                                               const QStringList &unidades, const QString &unidad)
{
    EdDescProducto->setText(descripcion);
    EdDescProducto->setCursorPosition(0);
    // A header at rest is opened for editing first; one already being inserted or edited is left
    // in its state.
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    CEncabezado->setValue(QStringLiteral("ARTI_COD"), id);
    CEncabezado->setValue(columna("DESC"), descripcion);
    CEncabezado->setValue(columna_codigo(), codigo);
    // The earlier value is kept and restored instead of writing false, so a call made while an
    // outer step is filling the header does not end that step's protection.
    const bool antes = cargando_producto_;
    cargando_producto_ = true;
    CbUnidad->clear();
    CbUnidad->addItems(unidades);
    if (CbUnidad->findText(unidad) < 0)
        CbUnidad->addItem(unidad);
    // The position is looked up again because the unit may have just been added at the end.
    CbUnidad->setCurrentIndex(CbUnidad->findText(unidad));
    cargando_producto_ = antes;
    // Unit and factor are written as a pair: a factor left from the previous unit would convert
    // the quantity wrongly.
    CEncabezado->setValue(columna("UNIDAD"), unidad);
    CEncabezado->setValue(columna("FACTOR"), ensambles::variante(fdmArt->factor_unidad(id, unidad)));
}

// `unidad` goes in as chosen and comes out as accepted by valide_unidad; the combo, the header and
// the caller then all work with the corrected unit.
void TPantallaEnsamblaje::tome_unidad_producto(const QString &producto, QString &unidad)
{
    fdmArt->valide_unidad(producto, unidad);
    // The combo is touched only when the check changed the unit, and under the flag, so this
    // correction is not taken for another choice by the user.
    if (unidad != CbUnidad->currentText().trimmed()) {
        const bool antes = cargando_producto_;
        cargando_producto_ = true;
        CbUnidad->setCurrentIndex(CbUnidad->findText(unidad));
        cargando_producto_ = antes;
    }
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    CEncabezado->setValue(columna("UNIDAD"), unidad);
    CEncabezado->setValue(columna("FACTOR"), ensambles::variante(fdmArt->factor_unidad(producto, unidad)));
}

// The counter goes back to zero so that the lines filled next are numbered from the start, and the
// footer is refreshed last, once the lines are gone.
void TPantallaEnsamblaje::vacie_lineas()
{
    quite_lineas();
    contador_lineas() = 0;
    actualice_pie();
}

// While lines are being loaded in bulk, the cost comes from the data already gathered for the
// load, which spares a query per component. Otherwise the average cost is asked for the header's
// date. Both look up the current line's unit, so the unit has to be set before the cost is
// requested.
db::Decimal TPantallaEnsamblaje::costo_linea(const QString &articulo)
{
    if (const documentos::DatosArticuloCarga *a = articulo_en_carga(articulo, texto(def.det.unidad)))
        return a->costo;
    return fdmArt->costo_promedio(articulo, texto(def.det.unidad), fecha_encabezado());
}

// Base and total are the same figure, and the tax amounts keep their initial values. The product
// is rounded once, half to even: 2.5 × 1.3333 = 3.33325 becomes 3.3332, not 3.3333.
documentos::MontosLinea TPantallaEnsamblaje::montos_linea(const db::Decimal &costo)
{
    documentos::MontosLinea m;
    m.base = valor(def.det.cantidad).multiply(costo, db::Rounding::HalfEven);
    m.total = m.base;
    return m;
}

// The answer tells the caller whether to go on with the product. On false, both the item and the
// typed code are emptied in the header as well as in the boxes, so no trace of the refused product
// is saved with the document.
bool TPantallaEnsamblaje::sin_composicion(bool modificable)
{
    if (modificable)
        return true;
    ui::dialogs().information(QStringLiteral("El producto indicado no tiene una composición."));
    EdProducto->clear();
    EdDescProducto->clear();
    CEncabezado->setValue(QStringLiteral("ARTI_COD"), QVariant());
    CEncabezado->setValue(columna_codigo(), QVariant());
    producto_tomado_.clear();
    // The cursor goes back to the product, where the clerk types another one.
    EdProducto->setFocus();
    return false;
}

// The header's date is handed to the parser as its reference date. A date that is understood is
// rewritten as yyyy/MM/dd and ends the check, so 2024/3/5 accepted as a date reads 2024/03/05.
void TPantallaEnsamblaje::pida_vencimiento(QLineEdit *vence)
{
    const QString t = vence->text().trimmed();
    if (!t.isEmpty()) {
        const std::optional<QDate> d = ui::parseTypedDate(t, fecha_encabezado());
        if (d) {
            vence->setText(d->toString(QStringLiteral("yyyy/MM/dd")));
            return;
        }
    }
    // Stays silent when the cursor is already in a widget outside this screen, so the question
    // does not drag the user back from elsewhere. With no focused widget at all, the question is
    // still asked.
    if (!vence->hasFocus() && QApplication::focusWidget() && !isAncestorOf(QApplication::focusWidget()))
        return;
    ui::dialogs().information(QStringLiteral("Debe indicar la fecha de vencimiento del lote."));
    // The focus is set after the message closes, since the dialog takes it while open.
    vence->setFocus();
}
