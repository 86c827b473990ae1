/*
 * Builds the definition of document type 16, does the arithmetic of a disassembly and runs the
 * header of its screen. A product, quantity, unit or lot given in the header is taken by its own
 * handler, which updates the header dataset and, where the lines depend on it, refills them
 * through llene_composicion(), whose quantities come from cantidad_componente(). At F2 reparta()
 * spreads the product's value with reparta_valor(). The handlers share two guards:
 * cargando_producto_ is up while code, not the clerk, changes the boxes, and cantidad_tomada_ and
 * unidad_tomada_ hold the last values acted on. In consultation the boxes are locked and no
 * handler is connected.
 */
#include "assembly/desensamble.h"
#include "assembly/ensamble.h"
#include "documents/panellotes.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/doubleclick.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

namespace desensambles {

namespace {

// Fills the names that tell this document from the others of its family and lets
// ensamblajes::definicion() build the rest. The expiry column and the id slot are set on the
// result afterwards.
documentos::Definicion defina()
{
    ensamblajes::Nombres n;
    n.tipo = 16;
    n.sustantivo = "desensamble";
    n.cab = "DESE";
    n.lin = "DEDE";
    n.item = "DESE_ITEM";
    n.tabla = "DESENSAMBLES";
    n.conjunto = "CDesensamble";
    n.proveedor = "TDesensamble";
    n.proveedor_detalle = "TDesdetalle";
    n.proveedor_busqueda = "QBuscdesensamble";
    n.clase_nuevo = "Tfdesensambles";
    n.clase_consulta = "Tfedtdesensamble";
    n.clase_busqueda = "Tfbuscdesensamble";
    n.clase_impresion = "Tfimprdesensamble";
    n.cambie_id = "CAMBIE_ID_DESENSAMBLE";
    n.contabil = "CONTABIL_DESENSAMBLE";
    n.contabil_niif = "CONTABIL_DESENSAMBLE_NIIF";
    n.acceso = 60;
    n.no_encontrado = "No se encuentra el desensamble solicitada";
    n.exportacion = "DesensambleProd";
    n.exportacion_consulta = "DesemProduc";
    n.exportacion_busqueda = "BuscDesemProduc";
    // The lot's expiry after the lot ("Lote vence").
    n.tras_lote = {QStringLiteral("DEDE_LVENCE")};
    documentos::Definicion d = ensamblajes::definicion(n);
    d.det.vence = QStringLiteral("DEDE_LVENCE");
    // The slot is a function giving a reference, so one entry serves to read and to write the id.
    // fdmInv is looked at when the slot is called, not when the definition is built, so the
    // definition may be built before fdmInv exists.
    d.ranura = []() -> QString & { return fdmInv->id_desensamble; };
    return d;
}

using ensamblajes::cociente;
using ensamblajes::kUno;

}  // namespace

// The 16 here and in definicion() is the n.tipo that defina() sets: the three must change
// together.
void registre_documento_desensamble() { documentos::definicion_registrada(16, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(16, defina); }

db::Decimal cantidad_componente(const FilaComposicion &fila, const db::Decimal &cantidad, const db::Decimal &factor,
                                const db::Decimal &peso, const db::Decimal &suma, bool totales)
{
    // Raw values are integers of four decimals (kUno is one unit), and the first factor is widened
    // to 128 bits before multiplying, since the product of several raws would not fit in 64. With
    // quantity 2, factor 1, weight 10, percentage 30 and S = 100 the line gets 2 × 1 × 10 × 30 /
    // 100 = 6.
    db::Decimal q;
    if (!fila.porcentaje.isZero() && peso > db::Decimal() && !suma.isZero()) {
        // q × f × W × p / S: scale 16 over scale 12 (S and three units), back to scale 4, one rounding.
        q = cociente(__int128(cantidad.raw()) * factor.raw() * peso.raw() * fila.porcentaje.raw(),
                     kUno * kUno * __int128(suma.raw()));
    } else if (totales) {
        // Three raws carry scale 12, and two units divided out bring it back to 4. Five boxes of
        // factor 12 with 0.5 per base unit give 5 × 12 × 0.5 = 30.
        q = cociente(__int128(cantidad.raw()) * fila.cantidad.raw() * factor.raw(), kUno * kUno);
    } else {
        // Without totals the bill's figure goes in as it stands: neither the header's quantity nor
        // its factor counts.
        q = fila.cantidad;
    }
    // The waste works on the quantity already rounded, whichever branch gave it: 6 with a waste of
    // 5 becomes 6 × 105 / 100 = 6.3.
    if (!fila.merma.isZero())
        q = cociente(__int128(q.raw()) * (100 * kUno + fila.merma.raw()), 100 * kUno);
    return q;
}

QList<Reparto> reparta_valor(const db::Decimal &valor, const QList<db::Decimal> &cantidades,
                             const QList<db::Decimal> &totales)
{
    // Two passes, because the last line with a quantity has to be known before sharing starts. The
    // answer is either empty or has one entry per line in the same order, so callers may index it
    // by row. For V = 10.00 over three lines of equal total the shares are 3.33, 3.33 and 3.34.
    QList<Reparto> r;
    __int128 T = 0;
    int ultima = -1;
    for (int i = 0; i < cantidades.size(); ++i) {
        if (cantidades[i].isZero())
            continue;
        // Only lines with a quantity enter T. A total left on a line without one would otherwise
        // take part of the value away from the lines that share it.
        T += totales.value(i).raw();
        ultima = i;
    }
    // Also the guard of the division by T below.
    if (T == 0 || ultima < 0)
        return r;
    // Amounts in cents: the value to cents, each share to cents, the last one the rest.
    const __int128 centavo = kUno / 100;
    // Rounding V first makes the remainder of the last line a whole number of cents. A value of
    // 12.345 is spread as 12.34, the half going to the even cent.
    const __int128 V = db::divideRounded(valor.raw(), centavo, db::Rounding::HalfEven) * centavo;
    __int128 repartido = 0;
    for (int i = 0; i < cantidades.size(); ++i) {
        Reparto p;
        if (cantidades[i].isZero()) {
            // A line without quantity keeps what it has.
            p.total = totales.value(i);
            p.costo = db::Decimal();
            r << p;
            continue;
        }
        __int128 parte;
        if (i == ultima)
            parte = V - repartido;
        else
            parte = db::divideRounded(V * totales.value(i).raw(), T * centavo, db::Rounding::HalfEven) * centavo;
        // The sum of the rounded shares, not of the exact ones, so the last line absorbs their
        // rounding differences.
        repartido += parte;
        p.total = db::Decimal::fromRaw(static_cast<qint64>(parte));
        // The unit cost is rounded on its own, so cost × quantity may differ from the total: a
        // share of 3.33 over 2 units gives 1.66, not 1.665. The total is the figure that adds up
        // to V.
        p.costo = db::Decimal::fromRaw(static_cast<qint64>(
            db::divideRounded(parte * kUno, __int128(cantidades[i].raw()) * centavo, db::Rounding::HalfEven) * centavo));
        r << p;
    }
    return r;
}

}  // namespace desensambles

// === the screen ==================================================================================

Tfdesensambles::Tfdesensambles(QWidget *parent) : Tfdesensambles(Modo::Nuevo, parent) {}

Tfdesensambles::Tfdesensambles(Modo modo, QWidget *parent)
    : TPantallaEnsamblaje(desensambles::definicion(), modo, parent)
{
    // Both calls belong in this constructor and not in the base's: while a base is being
    // constructed, virtual calls do not reach this class's overrides. The controls come first, so
    // that they exist when the creation is finished.
    cree_controles();
    termine_creacion();
}

Tfdesensambles::~Tfdesensambles() = default;

void Tfdesensambles::cree_controles()
{
    cree_producto();
    cree_cantidad();
    CbLote = new QComboBox(this);
    CbLote->setObjectName(QStringLiteral("CbLote"));
    CbLote->setEditable(true);
    CbLote->setMinimumWidth(120);

    ponga_producto({CbLote});

    // Prefix, number, date, product, warehouse, quantity, unit, lot, concept: the product comes before
    // the quantity, so the lines follow the quantity.
    QWidget::setTabOrder(CbBodega, EdCantidad);
    // Each call places the second widget right after the first, so the chain has to be built in
    // this order.
    QWidget::setTabOrder(EdCantidad, CbUnidad);
    QWidget::setTabOrder(CbUnidad, CbLote);
    QWidget::setTabOrder(CbLote, EdConcepto);

    // Leaving here keeps a consultation without handlers and without the lot panel. PnLotes then
    // stays null, which is why its users test it.
    if (consulta()) {
        EdCantidad->setReadOnly(true);
        CbUnidad->setEnabled(false);
        CbLote->setEnabled(false);
        return;
    }

    cree_panel_lotes();
    // The field can finish editing without a new value, for instance when it is just walked
    // through. cantidad_cambiada_encabezado() compares with cantidad_tomada_ to leave the lines
    // alone then.
    connect(EdCantidad, &QLineEdit::editingFinished, this, [this] {
        if (cargando_producto_)
            return;
        cantidad_cambiada_encabezado();
    });
    ui::onDoubleClick(EdCantidad, [this] { existencias_producto(); });
    // activated comes from the clerk's choice alone, but also when the same unit is chosen again.
    // unidad_tomada_ filters that case.
    connect(CbUnidad, &QComboBox::activated, this, [this] {
        if (!cargando_producto_)
            unidad_cambiada_encabezado();
    });
    // This signal also fires when code fills or clears the box, so the guard is needed here:
    // without it, loading a document would put the header in edit and write DESE_LOTE halfway
    // through.
    connect(CbLote, &QComboBox::currentTextChanged, this, [this] {
        if (!cargando_producto_)
            lote_producto_cambiado();
    });
}

// The lot panel: hidden until F7, a grid of the current line's lots with "Selecciona" and "Cerrar".
void Tfdesensambles::cree_panel_lotes()
{
    PnLotes = new documentos::PanelLotes(this);
    capa_principal()->addWidget(PnLotes);
    PnLotes->al_elegir = [this](const QString &lote) {
        // A lot can be written only with a current line that is already being edited or accepts
        // going into edit.
        if (CDetalle->currentRow() < 0 || (CDetalle->state() == db::ClientDataSet::Browse && !CDetalle->edit()))
            return;
        // lotes_ speaks of the current line's item, so it is brought up to date for that line
        // before the lot is handed over.
        lotes_ = lotes_de(texto(def.det.articulo));
        lote_elegido(lote);
    };
    PnLotes->al_cerrar = [this] { DgDetalle->setFocus(); };
}

void Tfdesensambles::abra_panel_lotes()
{
    if (consulta() || !PnLotes || CDetalle->currentRow() < 0)
        return;
    const QString articulo = texto(def.det.articulo);
    if (!articulo.isEmpty())
        PnLotes->abra(articulo, bodega_linea());
}

bool Tfdesensambles::salida_propia()
{
    // True when the panel was open and has been closed, so the exit is spent on the panel and not
    // on the screen.
    if (PnLotes && PnLotes->isVisible()) {
        PnLotes->cierre(false);
        return true;
    }
    return false;
}

void Tfdesensambles::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"DEDE_CODBAR", "Componente"}, {"BODE_COD", "Bodega"},     {"DEDE_CANT", "Cantidad"},
                              {"DEDE_UNIDAD", "Unidad"},     {"DEDE_LOTE", "Lote"},      {"DEDE_LVENCE", "Lote vence"},
                              {"DEDE_COSTO", "Costo"},       {"DEDE_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"DESE_ID", "DESE_ITEM", "ARTI_COD", "DEDE_FACTOR", "DEDE_IVAPORC", "DEDE_CONSUMO",
                               "DEDE_IVAMONTO", "DEDE_OBS", "DEDE_ANULADO", "DEDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The cost is the component's average at the date while typing, its share of the product's value
    // once saved; the total follows it.
    for (const char *calculado : {"DEDE_COSTO", "DEDE_TOTAL"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
}

void Tfdesensambles::configure_rejilla()
{
    TPantallaSalidaStock::configure_rejilla();
    DgDetalle->setStretchColumn(QStringLiteral("DEDE_DESC"));
    DgDetalle->setMinimumColumnWidth(QStringLiteral("DEDE_DESC"), 180);
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"BODE_COD", 60},   {"DEDE_CANT", 90},    {"DEDE_UNIDAD", 70}, {"DEDE_LOTE", 90},
                  {"DEDE_LVENCE", 90}, {"DEDE_COSTO", 100}, {"DEDE_TOTAL", 110}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(QString::fromLatin1(a.campo), a.ancho);
    if (consulta())
        return;
    // The lot's expiry belongs to items kept by lots.
    DgDetalle->setCellApplies(def.det.vence, [this](const ui::DataGrid &, const QModelIndex &i) {
        // The current line may still be in typing, so its flag answers. The other rows go through
        // lotes_de(), which remembers each item and avoids a read every time a cell is asked
        // about.
        if (i.row() == CDetalle->currentRow())
            return lotes_;
        const int f = CDetalle->fieldIndex(def.det.articulo);
        return lotes_de(CDetalle->rowValues(i.row()).value(f).toString().trimmed());
    });
}

QString Tfdesensambles::texto_pie() const
{
    return QStringLiteral("Items: %1   Total: %2")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(def.det.total), 2, db::displayStyle()));
}

// === header ======================================================================================

QString Tfdesensambles::lote_producto() const { return CbLote->isEnabled() ? CbLote->currentText().trimmed() : QString(); }

void Tfdesensambles::nuevo_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("DESE_CANT"), 0);
    CEncabezado->setValue(QStringLiteral("DESE_FACTOR"), 1);
    // The document takes effect only once its lines are written. antes_de_escribir() puts the same
    // mark again before the save.
    CEncabezado->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
    // No warehouse of its own: the product leaves the one the clerk chooses.
    producto_tomado_.clear();
    peso_producto_ = db::Decimal();
    cantidad_tomada_ = db::Decimal();
    unidad_tomada_.clear();
}

void Tfdesensambles::muestre_encabezado_propio()
{
    // Up until the end of the method, so that filling the boxes from the dataset is not taken for
    // the clerk's typing.
    cargando_producto_ = true;
    muestre_producto();
    // A change of the quantity or the unit acts only on a new value.
    cantidad_tomada_ = db::toDecimalOrZero(CEncabezado->value(QStringLiteral("DESE_CANT")));
    unidad_tomada_ = CEncabezado->text(QStringLiteral("DESE_UNIDAD")).trimmed();
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    bool lotes = false;
    peso_producto_ = db::Decimal();
    if (!producto.isEmpty()) {
        try {
            const QList<db::Row> r = fdm->Velquor.select(
                QStringLiteral("select ARTI_EXIST, ARTI_PESO from ARTICULO where ARTI_COD = ?"), {producto});
            if (!r.isEmpty()) {
                // An "L" in ARTI_EXIST marks an item kept by lots. If the product is not found or
                // the read fails, it counts as not kept by lots and without weight, and percentage
                // rows are then filled as quantity rows.
                lotes = r.first().text(0).trimmed() == QLatin1String("L");
                peso_producto_ = db::toDecimalOrZero(r.first().value(1));
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    CbLote->clear();
    CbLote->setEditText(CEncabezado->text(QStringLiteral("DESE_LOTE")).trimmed());
    // lote_producto() answers empty while the box is disabled, so a consultation enables it for
    // the stored lot to be read back.
    CbLote->setEnabled(lotes || consulta());
    producto_tomado_ = producto;
    cargando_producto_ = false;
}

void Tfdesensambles::escriba_encabezado_propio()
{
    escriba_producto();
    const QString lote = lote_producto();
    // No lot is stored as null, not as an empty text.
    CEncabezado->setValue(QStringLiteral("DESE_LOTE"), lote.isEmpty() ? QVariant() : QVariant(lote));
}

// === keys and hand-offs ==========================================================================

bool Tfdesensambles::tecla_propia(int key)
{
    if (consulta())
        return false;
    switch (key) {
    case Qt::Key_F7:
        // The lot panel of the current line.
        abra_panel_lotes();
        return true;
    case Qt::Key_F9:
        // Within the grid F9 is not the product's, so it is declined here. Elsewhere it opens the
        // search for the header's product.
        if (foco_en_rejilla())
            return false;
        caja_producto_->busque();
        return true;
    default:
        return false;
    }
}

void Tfdesensambles::activacion_propia()
{
    caja_producto_->olvide_busqueda();
    // The item found by a search is shared through fdm. With the focus in the grid it is not the
    // header's to take, so it is left where it is.
    if (foco_en_rejilla() || fdm->articulo_buscado.isEmpty())
        return;
    caja_producto_->tome();
}

// === product, quantity, unit, lot ================================================================

bool Tfdesensambles::tome_producto()
{
    // Takes the code in steps: validate it, load its units and lot box, remember its unit and
    // weight, and refill the lines if there is a quantity. The weight must be read before the
    // refill, since percentage rows depend on it. Stock is not checked here: verifique_lineas()
    // does so at F2.
    const QString codigo = EdProducto->text().trimmed();
    if (codigo.isEmpty())
        return false;
    if (caja_producto_->pregunte())
        return false;
    // Cleared before the check, so a refused code is not left beside the description and units of
    // the previous product.
    EdDescProducto->clear();
    CbUnidad->clear();
    bool lotes = false;
    QString id, descripcion, unidad;
    if (!producto_valido(codigo, id, descripcion, unidad, lotes))
        return false;
    cargando_producto_ = true;
    CbLote->setEnabled(lotes);
    if (!lotes)
        CbLote->setEditText(QString());
    QStringList unidades;
    fdmArt->lista_unidades(id, unidades);
    ponga_datos_producto(id, descripcion, codigo, unidades, unidad);
    cargando_producto_ = false;
    // Remembered as already acted on, so choosing the same unit again does not refill the lines.
    unidad_tomada_ = unidad;
    try {
        peso_producto_ = db::toDecimalOrZero(
            fdm->Velquor.selectValue(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = ?"), {id}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    producto_tomado_ = id;
    // With a quantity in place the lines come again from the bill (hand edits are lost).
    if (!cantidad().isZero())
        return llene_composicion();
    return true;
}

void Tfdesensambles::cantidad_cambiada_encabezado()
{
    db::Decimal q;
    try {
        q = cantidad();
    } catch (const std::exception &) {
        EdCantidad->clear();
        return;
    }
    if (!EdCantidad->text().trimmed().isEmpty())
        EdCantidad->setText(ensambles::texto_numero(q));
    // From here the order matters: the quantity goes into the header, the lot is settled and may
    // change the quantity, the stock is checked with the result, and only then are the lines
    // filled.
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    // Only a real change of a quantity given, with a product, acts.
    if (q.isZero() || producto.isEmpty() || q == cantidad_tomada_)
        return;
    cantidad_tomada_ = q;
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    CEncabezado->setValue(QStringLiteral("DESE_CANT"), ensambles::variante(q));
    // A product kept by lots: its lots for the quantity, and the lot chosen.
    if (CbLote->isEnabled()) {
        QStringList lista;
        // The list of lots is asked for in base units, 3 boxes of factor 12 being 36, while
        // seleccione_lote() below receives the quantity as typed together with its unit.
        const db::Decimal base = (q * factor_producto()).roundTo(4, db::Rounding::HalfEven);
        fdmArt->lista_lotes(producto, bodega_encabezado(), base, lista);
        db::Decimal elegida = q;
        QString lote = lote_producto();
        fdmArt->seleccione_lote(producto, bodega_encabezado(), elegida, CbUnidad->currentText().trimmed(), lote);
        // The box is refilled by code here, so its handler must not run. New lines read the lot
        // from the box itself, and escriba_encabezado_propio() carries it to the header.
        cargando_producto_ = true;
        CbLote->clear();
        CbLote->addItems(lista);
        CbLote->setEditText(lote);
        // The choice of lot may have changed the quantity. Field, header and cantidad_tomada_ take
        // the new one together, or leaving the field would look like another change.
        if (elegida != q) {
            q = elegida;
            cantidad_tomada_ = q;
            EdCantidad->setText(q.isZero() ? QString() : ensambles::texto_numero(q));
            CEncabezado->setValue(QStringLiteral("DESE_CANT"), ensambles::variante(q));
        }
        cargando_producto_ = false;
    }
    if (!existencia_producto()) {
        // Back to zero, so that typing the refused quantity again counts as a change and is
        // checked again.
        cantidad_tomada_ = db::Decimal();
        EdCantidad->setText(QString());
        CEncabezado->setValue(QStringLiteral("DESE_CANT"), 0);
        EdCantidad->setFocus();
        return;
    }
    // The refill empties the grid first, hand edits included. With totales_ off the lines stay as
    // they are.
    if (totales_)
        llene_composicion();
    actualice_pie();
}

void Tfdesensambles::unidad_cambiada_encabezado()
{
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    QString unidad = CbUnidad->currentText().trimmed();
    if (producto.isEmpty() || unidad == unidad_tomada_)
        return;
    // The unit is taken before the stock check, because the check reads the quantity in the unit
    // now chosen.
    tome_unidad_producto(producto, unidad);
    unidad_tomada_ = unidad;
    if (cantidad().isZero())
        return;
    if (!existencia_producto()) {
        // The quantity is dropped but the new unit stays. As after a refused quantity, the same
        // figure can be typed again and will be checked.
        cantidad_tomada_ = db::Decimal();
        EdCantidad->setText(QString());
        CEncabezado->setValue(QStringLiteral("DESE_CANT"), 0);
        EdCantidad->setFocus();
        return;
    }
    if (totales_)
        llene_composicion();
}

void Tfdesensambles::lote_producto_cambiado()
{
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    const QString lote = lote_producto();
    CEncabezado->setValue(QStringLiteral("DESE_LOTE"), lote.isEmpty() ? QVariant() : QVariant(lote));
}

bool Tfdesensambles::existencia_producto()
{
    // Returns true to go on and false to stop. With no product or no quantity there is nothing to
    // check yet, and encabezado_valido() is what demands both.
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    const db::Decimal q = cantidad();
    if (producto.isEmpty() || q.isZero())
        return true;
    try {
        return fdmArt->existencia_insuficiente(producto, bodega_encabezado(), fecha_encabezado(), q,
                                               CbUnidad->currentText().trimmed(), fdmArt->validar_reservas);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // A check that could not be made counts as a refusal: the callers then drop the quantity or
    // stop the save.
    return false;
}

// A header warehouse changed moves nothing of the lines' stock here (they bring goods in); their
// lots' lists follow the line's warehouse when walked.
void Tfdesensambles::bodega_de_linea_movida(const QString &) { calcule_linea(); }
