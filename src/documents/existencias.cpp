/*
 * Turns a document's lines into one quantity per item and warehouse, reads the stock of those
 * pairs in a single query, and has TfdmArt decide on each. Both checks take the same path: lines
 * are filtered and sorted, summed into pairs, sent as a text list, and the rows that come back are
 * matched to the pairs by position. The check before writing works on the company's connection,
 * tests for zero quantities first and can show its verdicts. The check inside the write reads
 * through the caller's transaction, so the document's own rows must already be in, and it adds
 * their quantity back before deciding.
 */
#include "documents/existencias.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace documentos {

namespace {

// The document's lines that count, in item-code order (then as they stand): row, item, warehouse,
// quantity and factor.
struct LineaContada {
    int fila;
    QString articulo, bodega;
    // Kept as raw values because an empty factor means 1 and a written zero means zero; converting
    // them here would lose the difference.
    QVariant cantidad, factor;
};

std::vector<LineaContada> lineas_contadas(const Definicion &def, const db::ClientDataSet &lineas, const QString &bodega_cabecera)
{
    std::vector<LineaContada> out;
    // An index of -1 marks a column this kind of document does not have. Warehouse, factor and
    // annulled mark may be missing; without the item or quantity column no line counts.
    const int fa = lineas.fieldIndex(def.det.articulo), fb = def.det.bodega.isEmpty() ? -1 : lineas.fieldIndex(def.det.bodega),
              fq = lineas.fieldIndex(def.det.cantidad), ff = def.det.factor.isEmpty() ? -1 : lineas.fieldIndex(def.det.factor),
              fn = def.det.anulado.isEmpty() ? -1 : lineas.fieldIndex(def.det.anulado);
    if (fa < 0 || fq < 0)
        return out;
    for (int i = 0; i < lineas.recordCount(); ++i) {
        const QVariantList fila = lineas.rowValues(i);
        const QString articulo = fila.value(fa).toString().trimmed();
        if (articulo.isEmpty())
            continue;
        if (fn >= 0 && fila.value(fn).toString() == QLatin1String("S"))
            continue;
        // A missing factor column gives a null value, which the sum later reads as factor 1.
        out.push_back({i, articulo, fb >= 0 ? fila.value(fb).toString().trimmed() : bodega_cabecera.trimmed(), fila.value(fq),
                       ff >= 0 ? fila.value(ff) : QVariant()});
    }
    // The sort must be stable: lines of the same item keep their record order, so the first one
    // met of each pair is also its topmost row.
    std::stable_sort(out.begin(), out.end(), [](const LineaContada &a, const LineaContada &b) { return a.articulo < b.articulo; });
    return out;
}

// Blank text counts as empty, but "0" does not.
bool vacia(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

DatosExistencia datos_de(const db::Row &r)
{
    DatosExistencia d;
    const QVariant exist = r.value(QStringLiteral("ARTI_EXIST"));
    // A null ARTI_EXIST is read as the item not being there, and such an item never counts as one
    // that manages stock.
    d.articulo = !exist.isNull();
    d.maneja_existencia = d.articulo && exist.toString().trimmed() != QLatin1String("N");
    // This flag and the stock one above are off only on an explicit "N", whereas EXISTE needs an
    // explicit "S" to be on.
    d.ensamble = r.text(QStringLiteral("ARTI_ENSAMBLE")).trimmed() != QLatin1String("N");
    d.tuvo_existencia = r.text(QStringLiteral("EXISTE")).trimmed() == QLatin1String("S");
    d.existencia = db::toDecimalOrZero(r.value(QStringLiteral("EXISTENCIA")));
    d.reservado = db::toDecimalOrZero(r.value(QStringLiteral("RESERVADO")));
    d.minimo = db::toDecimalOrZero(r.value(QStringLiteral("MINIMO")));
    return d;
}

constexpr const char *kSqlPedidas = "select * from EXISTENCIAS_PEDIDAS(?, ?)";

// An invalid date travels as a null parameter.
QVariant fecha_parametro(const QDate &fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); }

QList<DatosExistencia> datos_de_filas(const QList<db::Row> &filas, qsizetype esperadas)
{
    QList<DatosExistencia> out;
    for (const db::Row &r : filas)
        out << datos_de(r);
    // Callers read row i as the answer to pair i, so a missing or extra row would judge an item by
    // another's stock. Only the count is tested here; the query has to return the rows in the
    // list's order.
    if (out.size() != esperadas)
        throw std::runtime_error("the stock of the document's items came back incomplete");
    return out;
}

ResultadoExistencias refusal(const PedidoExistencia &p, const QString &mensaje)
{
    ResultadoExistencias r;
    r.permitida = false;
    r.articulo = p.articulo;
    r.bodega = p.bodega;
    r.fila = p.fila;
    r.mensaje = mensaje;
    return r;
}

}  // namespace

QList<PedidoExistencia> pedidos_documento(const Definicion &def, const db::ClientDataSet &lineas, const QString &bodega_cabecera,
                                          const db::Decimal &multiplicador)
{
    const bool multiplica = multiplicador != db::Decimal(1);
    QMap<QPair<QString, QString>, PedidoExistencia> pares;
    for (const LineaContada &l : lineas_contadas(def, lineas, bodega_cabecera)) {
        PedidoExistencia &p = pares[{l.articulo, l.bodega}];
        // Indexing the map creates the pair with row -1, which marks it as new; later lines only
        // add to its quantity and leave its row alone.
        if (p.fila < 0) {
            p.articulo = l.articulo;
            p.bodega = l.bodega;
            p.fila = l.fila;
        }
        const db::Decimal factor = vacia(l.factor) ? db::Decimal(1) : db::toDecimalOrZero(l.factor);
        db::Decimal base = db::toDecimalOrZero(l.cantidad) * factor;
        // Rounding happens before and after multiplying, and the first one changes the result:
        // 0.25 × 0.3333 = 0.083325 becomes 0.0833, and times 10 gives 0.8330, where a single
        // rounding at the end would give 0.8332. With a multiplier of 1 the product is added
        // unrounded.
        if (multiplica)
            base = (base.roundTo(4, db::Rounding::HalfEven) * multiplicador).roundTo(4, db::Rounding::HalfEven);
        p.cantidad = p.cantidad + base;
    }
    // QMap keeps its keys in order: item code, then warehouse.
    return pares.values();
}

int linea_sin_cantidad(const Definicion &def, const db::ClientDataSet &lineas)
{
    // The warehouse plays no part in this search, so an empty one is passed. Only the quantity is
    // tested: a negative one passes, and so does a line whose factor is zero.
    for (const LineaContada &l : lineas_contadas(def, lineas, {}))
        if (vacia(l.cantidad) || db::toDecimalOrZero(l.cantidad).isZero())
            return l.fila;
    return -1;
}

int pedido_en_cero(const QList<PedidoExistencia> &pedidos)
{
    for (const PedidoExistencia &p : pedidos)
        if (p.cantidad.isZero())
            return p.fila;
    return -1;
}

QByteArray lista_pedidos(const QList<PedidoExistencia> &pedidos)
{
    QByteArray lista;
    for (const PedidoExistencia &p : pedidos)
        lista += (p.articulo + u';' + p.bodega + u';' + p.cantidad.toPlainString()).toUtf8() + '\n';
    return lista;
}

QList<DatosExistencia> lea_existencias(const QList<PedidoExistencia> &pedidos, const QDate &fecha)
{
    // A document with no counted lines asks the database nothing.
    if (pedidos.isEmpty())
        return {};
    return datos_de_filas(fdm->Velquor.select(QString::fromLatin1(kSqlPedidas), {fecha_parametro(fecha), lista_pedidos(pedidos)}),
                          pedidos.size());
}

QList<DatosExistencia> lea_existencias(db::Transaction &tr, const QList<PedidoExistencia> &pedidos, const QDate &fecha)
{
    if (pedidos.isEmpty())
        return {};
    const QList<db::Row> filas = db::selectRows(tr, QString::fromLatin1(kSqlPedidas), {fecha_parametro(fecha), lista_pedidos(pedidos)});
    return datos_de_filas(filas, pedidos.size());
}

ResultadoExistencias existencias_documento(const Definicion &def, const db::ClientDataSet &lineas, const QDate &fecha,
                                           bool validar_reservado, bool mostrar, const QString &bodega_cabecera,
                                           bool cero_por_articulo, const db::Decimal &multiplicador,
                                           const std::function<db::Decimal(const PedidoExistencia &)> &reservado_propio)
{
    const QList<PedidoExistencia> pedidos = pedidos_documento(def, lineas, bodega_cabecera, multiplicador);
    int cero = linea_sin_cantidad(def, lineas);
    // The pair test runs only when no single line is at fault, so an empty line is reported ahead
    // of a pair that cancels out.
    if (cero < 0 && cero_por_articulo)
        cero = pedido_en_cero(pedidos);
    if (cero >= 0) {
        ResultadoExistencias r;
        r.permitida = false;
        r.fila = cero;
        const QVariantList fila = lineas.rowValues(cero);
        r.articulo = fila.value(lineas.fieldIndex(def.det.articulo)).toString().trimmed();
        r.bodega = def.det.bodega.isEmpty() ? bodega_cabecera.trimmed()
                                            : fila.value(lineas.fieldIndex(def.det.bodega)).toString().trimmed();
        r.mensaje = kCantidadEnCero;
        if (mostrar)
            TfdmArt::muestre_veredicto({false, VeredictoExistencia::Aviso::Caja, kCantidadEnCero, false});
        return r;
    }
    QList<DatosExistencia> datos;
    PoliticaExistencias politica;
    try {
        datos = lea_existencias(pedidos, fecha);
        // Without the items module the default policy applies. The policy is read inside the try,
        // so an error there refuses the document just as a failed stock query does.
        if (fdmArt)
            politica = fdmArt->politica_existencias();
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
        // The row stays at -1 and the text empty, which sets this refusal apart from one about a
        // particular line.
        ResultadoExistencias r;
        r.permitida = false;
        return r;
    }
    for (qsizetype i = 0; i < pedidos.size(); ++i) {
        const PedidoExistencia &p = pedidos[i];
        DatosExistencia d = datos[i];
        if (reservado_propio) {
            const db::Decimal propio = reservado_propio(p);
            // Takes the document's own reservation out of the reserved figure without going below
            // zero: with 10 reserved, 4 of its own leave 6, and 12 of its own leave 0.
            if (propio > db::Decimal(0))
                d.reservado = propio >= d.reservado ? db::Decimal(0) : d.reservado - propio;
        }
        const VeredictoExistencia v = TfdmArt::decida_existencia(p.articulo, p.bodega, p.cantidad, validar_reservado, d, politica);
        if (mostrar)
            TfdmArt::muestre_veredicto(v);
        if (!v.permitida)
            return refusal(p, v.mensaje);
    }
    return {};
}

ResultadoExistencias existencias_en_escritura(db::Transaction &tr, const Definicion &def, const db::ClientDataSet &lineas,
                                              const QDate &fecha, bool validar_reservado, const QString &bodega_cabecera,
                                              const db::Decimal &multiplicador)
{
    const QList<PedidoExistencia> pedidos = pedidos_documento(def, lineas, bodega_cabecera, multiplicador);
    // Read through the write's transaction so that the stock already reflects this document's
    // rows.
    const QList<DatosExistencia> datos = lea_existencias(tr, pedidos, fecha);
    PoliticaExistencias politica;
    if (fdmArt)
        politica = fdmArt->politica_existencias();
    // Warnings were F2's to give; here only a refusal counts, and only a pair left short is looked at.
    politica.avisar_minimo = false;
    for (qsizetype i = 0; i < pedidos.size(); ++i) {
        const PedidoExistencia &p = pedidos[i];
        DatosExistencia d = datos[i];
        // If stock was 3 and the document took 5, it now reads -2, so the pair is short; adding
        // the 5 back gives the 3 that the decision weighs against 5. With validar_reservado, a
        // stock of 8 with 10 reserved is short as well.
        const bool corta = d.existencia < db::Decimal() || (validar_reservado && d.existencia - d.reservado < db::Decimal());
        if (!corta)
            continue;
        // The stock without this document's rows: the figure F2 compared the quantity with.
        d.existencia = d.existencia + p.cantidad;
        // Replaces whatever EXISTE said, so a short pair is always judged as one that has had
        // stock.
        d.tuvo_existencia = true;
        const VeredictoExistencia v = TfdmArt::decida_existencia(p.articulo, p.bodega, p.cantidad, validar_reservado, d, politica);
        if (!v.permitida)
            return refusal(p, v.mensaje);
    }
    // A default result is a permitted one, which is also the outcome when the document has no
    // counted lines.
    return {};
}

}  // namespace documentos
