/*
 * Turns an order or reservation chosen by the user into data a stock document can load: its
 * header, its pending lines, or the lines it came from. An order is consolidated first: its id
 * goes into CONSOLIDE_FALTANTES, a stored procedure works out the lines, and these are read back
 * from CONSOLIDADO_FALTANTES by consolidation id. The plain readers let database exceptions
 * through, while the functions that return a success flag or a document in effect catch them and
 * hand them to fdm->ENoManejada. The order selection comes back through shared fields of fdm and
 * fdmInv, which are emptied as they are read.
 */
#include "stock/pendientes.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/buscordeninv.h"
#include "stock/dminv.h"
#include "stock/reserva.h"

#include <QWidget>

namespace pendientes {

namespace {

db::Decimal cifra_pendiente(const QVariant &v) { return db::toDecimalOrZero(v); }

}  // namespace

// Gives nullopt when no order has that prefix and number, and lets a query failure through as an
// exception. The fields are read by position, so the select list and the indexes below must change
// together.
std::optional<Orden> lea_orden(const QString &texto)
{
    QString prefijo, numero;
    reservas::divida_seleccion(texto, prefijo, numero);
    const db::Row r = fdm->Velquor.selectOne(
        QStringLiteral("select ORIN_ID, ORIN_ANULADO, BODE_COD, ORIN_NOMTERC, TERC_NIT, ORIN_BODDES from ORDENES_INVENTARIO "
                       "where PREF_PRE = ? and ORIN_NUMERO = ? and ORIN_ID > 0"),
        {prefijo, numero});
    if (r.isEmpty())
        return std::nullopt;
    Orden o;
    o.id = r.value(0).toLongLong();
    o.anulada = r.text(1).trimmed() == QLatin1String("S");
    o.bodega = r.text(2).trimmed();
    o.tercero = r.text(3).trimmed();
    o.nit = r.text(4).trimmed();
    o.destino = r.text(5).trimmed();
    return o;
}

std::optional<Reserva> lea_reserva(const QString &texto)
{
    QString prefijo, numero;
    reservas::divida_seleccion(texto, prefijo, numero);
    const db::Row r = fdm->Velquor.selectOne(
        QStringLiteral("select RESE_ID, RESE_ANULADO, BODE_COD, RESE_NOMTERC, TERC_NIT from RESERVAS "
                       "where PREF_PRE = ? and RESE_NUMERO = ? and RESE_ID > 0"),
        {prefijo, numero});
    if (r.isEmpty())
        return std::nullopt;
    Reserva s;
    s.id = r.value(0).toLongLong();
    s.anulada = r.text(1).trimmed() == QLatin1String("S");
    s.bodega = r.text(2).trimmed();
    s.tercero = r.text(3).trimmed();
    s.nit = r.text(4).trimmed();
    return s;
}

// The result tells only whether the query ran: an order that does not exist still returns true,
// with orden empty. Callers have to test both.
bool lea_orden(const QString &texto, std::optional<Orden> &orden)
{
    try {
        orden = lea_orden(texto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// An empty result covers a failed read, an unknown order and an annulled one. Only the unknown
// order passes without a message here, and the caller supplies the text for the annulled one.
std::optional<Orden> orden_en_efecto(const QString &texto, const QString &anulada)
{
    std::optional<Orden> orden;
    if (!lea_orden(texto, orden) || !orden)
        return std::nullopt;
    if (orden->anulada) {
        ui::dialogs().information(anulada);
        return std::nullopt;
    }
    return orden;
}

std::optional<Reserva> reserva_en_efecto(const QString &texto)
{
    std::optional<Reserva> reserva;
    try {
        reserva = lea_reserva(texto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return std::nullopt;
    }
    if (reserva && reserva->anulada) {
        ui::dialogs().information(QStringLiteral("Reserva previamente cancelada."));
        return std::nullopt;
    }
    return reserva;
}

// The id, the source row and the lines are written in one transaction, so a failure in any step
// throws before the commit. The row must be in place before CONSOLIDE_PENDIENTES runs, because the
// procedure receives nothing but the consolidation id.
qint64 consolide_orden(qint64 orden, int tipo_destino)
{
    db::Transaction tr(fdm->Velquor);
    db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_CONS"));
    id.execute();
    const qint64 consolidacion = id.value(QStringLiteral("ID")).toLongLong();
    // The 18 marks the source type, and ordenes_consolidadas filters on the same value, so both
    // must change together. A single order takes item 0.
    db::Statement fila(tr, QStringLiteral("insert into CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, "
                                          "CEFA_TIPODES) values (?, 0, ?, 18, ?)"));
    fila.bindAll({consolidacion, orden, tipo_destino});
    fila.execute();
    db::Statement lineas(tr, QStringLiteral("execute procedure CONSOLIDE_PENDIENTES(?)"));
    lineas.bindAll({consolidacion});
    lineas.execute();
    tr.commit();
    return consolidacion;
}

QList<LineaPendiente> lineas_consolidadas(qint64 id, bool sumadas)
{
    // Both queries return ten columns in the same order, since one loop reads them by position.
    // The summed form gives one row per item, placed by its first line, with no warehouse, lot or
    // discount of its own.
    const QString sql =
        sumadas ? QStringLiteral("select max(c.ARTI_COD), max(c.COFA_CODBAR), cast(null as char(2)), "
                                 "cast(sum(c.COFA_CANT * c.COFA_FACTOR) as numeric(18,4)), max(c.COFA_UNIDAD), "
                                 "cast(sum(c.COFA_CANT * c.COFA_PRUNIT * (1 - coalesce(c.COFA_DTOITE, 0) / 100)) as numeric(18,4)), "
                                 "0.00, cast('' as varchar(15)), max(c.COFA_DESCITE), max(c.CODE_OBSIT) "
                                 "from CONSOLIDADO_FALTANTES c where c.COFA_ID = ? group by c.ARTI_COD order by min(c.COFA_ITEM)")
                : QStringLiteral("select c.ARTI_COD, c.COFA_CODBAR, c.COFA_BODEGA, c.COFA_CANT, c.COFA_UNIDAD, c.COFA_PRUNIT, "
                                 "c.COFA_DTOITE, c.COFA_LOTE, c.COFA_DESCITE, c.CODE_OBSIT "
                                 "from CONSOLIDADO_FALTANTES c where c.COFA_ID = ? order by c.COFA_ITEM");
    QList<LineaPendiente> lineas;
    for (const db::Row &r : fdm->Velquor.select(sql, {id})) {
        LineaPendiente l;
        l.articulo = r.text(0).trimmed();
        l.codigo = r.text(1).trimmed();
        // A line without a bar code is identified by its item code.
        if (l.codigo.isEmpty())
            l.codigo = l.articulo;
        l.bodega = r.text(2).trimmed();
        l.cantidad = cifra_pendiente(r.value(3));
        // Summed quantities are already multiplied by each line's factor, so the unit of any one
        // line would no longer describe them.
        l.unidad = sumadas ? QString() : r.text(4).trimmed();
        // When summed, this is the item's total after discount, not a unit price: 2 at 100 less
        // 10% plus 3 at 100 gives 480.
        l.costo = cifra_pendiente(r.value(5));
        l.descuento = cifra_pendiente(r.value(6));
        l.lote = r.text(7).trimmed();
        l.descripcion = r.text(8).trimmed();
        l.observaciones = r.text(9);
        lineas << l;
    }
    return lineas;
}

// Returns true only when there are lines to load; an order with nothing pending is reported to the
// user and returns false.
bool pendientes_de_orden(qint64 orden, int tipo_destino, const std::function<void(qint64)> &consolidada,
                         QList<LineaPendiente> &lineas)
{
    try {
        const qint64 consolidacion = consolide_orden(orden, tipo_destino);
        // The caller gets the id before the lines are read, so it has it even when the read fails
        // or finds nothing. The consolidation is already committed by then.
        consolidada(consolidacion);
        lineas = lineas_consolidadas(consolidacion, false);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (lineas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Documento totalmente facturado."));
        return false;
    }
    return true;
}

// Unlike pendientes_de_orden, an empty set of lines counts as success and shows no message. The
// ordenes callback is skipped when the consolidation names no orders.
bool pendientes_de_consolidacion(qint64 id, bool sumadas, const std::function<void(const QString &)> &ordenes,
                                 QList<LineaPendiente> &lineas)
{
    try {
        const QString lista = ordenes_consolidadas(id);
        if (!lista.isEmpty())
            ordenes(lista);
        lineas = lineas_consolidadas(id, sumadas);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

bool sumar_pendientes()
{
    return fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                              QStringLiteral("SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS")) == QLatin1String("SI");
}

// Prefix and number are joined without a separator and each order ends in a comma and a space: A
// with 12 and B with 7 give "A12, B7, ". The cut at 60 characters can fall in the middle of an
// order, so the text is for display, not for parsing back.
QString ordenes_consolidadas(qint64 id)
{
    QString lista;
    const QList<db::Row> filas = fdm->Velquor.select(
        QStringLiteral("select o.PREF_PRE, o.ORIN_NUMERO from CONSOLIDE_FALTANTES c "
                       "join ORDENES_INVENTARIO o on o.ORIN_ID = c.CEFA_IDORI where c.CEFA_ID = ? and c.CEFA_TIPOORI = 18 "
                       "order by c.CEFA_ITEM"),
        {id});
    for (const db::Row &r : filas)
        lista += r.text(0).trimmed() + r.text(1).trimmed() + QStringLiteral(", ");
    return lista.left(60);
}

// Without a reservation, item or warehouse the answer is zero and no query runs. A reservation
// that RESERVA_EN_EFECTO rejects also adds up to zero, through the coalesce.
db::Decimal reservado_en_reserva(qint64 reserva, const QString &articulo, const QString &bodega)
{
    if (reserva <= 0 || articulo.isEmpty() || bodega.isEmpty())
        return {};
    return cifra_pendiente(fdm->Velquor.selectValue(
        QStringLiteral("select coalesce(sum(RESERVADO_LINEA(d.RDSE_CANT, d.RSDE_LIBERAR, d.RSDE_FACTOR, d.RSDE_ANULADO)), 0) "
                       "from RESERVAS_DETALLE d where d.RESE_ID = ? and d.ARTI_COD = ? and d.BODE_COD = ? "
                       "and RESERVA_EN_EFECTO(d.RESE_ID)"),
        {reserva, articulo, bodega}));
}

namespace {

// The query must take the document id and then the item, and return code, quantity and unit in
// that order; LineaOrigen is filled as code, unit, quantity, hence the crossed indexes.
QList<LineaOrigen> lineas_origen(const QString &sql, qint64 id, const QString &articulo)
{
    QList<LineaOrigen> lineas;
    for (const db::Row &r : fdm->Velquor.select(sql, {id, articulo}))
        lineas << LineaOrigen{r.text(0).trimmed(), r.text(2).trimmed(), cifra_pendiente(r.value(1))};
    return lineas;
}

}  // namespace

QList<LineaOrigen> lineas_de_orden(qint64 orden, const QString &articulo)
{
    return lineas_origen(QStringLiteral("select ARTI_COD, ORID_CANT, ORID_UNIDAD from ORDENINVENTARIO_DETALLE "
                                        "where ORIN_ID = ? and ARTI_COD = ? order by ORID_ITEM"),
                         orden, articulo);
}

QList<LineaOrigen> lineas_de_reserva(qint64 reserva, const QString &articulo)
{
    return lineas_origen(QStringLiteral("select ARTI_COD, RDSE_CANT, RSDE_UNIDAD from RESERVAS_DETALLE "
                                        "where RESE_ID = ? and ARTI_COD = ? order by RSDE_ITEM"),
                         reserva, articulo);
}

// seleccione_orden passes the other namespace's result through as a plain int and elija_orden
// compares it with the constants of this one, so a difference in values has to stop the build.
static_assert(int(SinSeleccion) == int(ordenes_inventario::SinSeleccion) &&
              int(Consolidado) == int(ordenes_inventario::Consolidado) &&
              int(Seleccionada) == int(ordenes_inventario::Seleccionada));

int seleccione_orden(QWidget *padre, int tipo_destino)
{
    return ordenes_inventario::seleccione_orden(padre, tipo_destino);
}

void elija_orden(QWidget *padre, int tipo_destino, const std::function<void(qint64)> &consolidada,
                 const std::function<void(const QString &)> &elegida)
{
    const int resultado = seleccione_orden(padre, tipo_destino);
    if (resultado == Consolidado && consolidada) {
        const qint64 id = fdm->id_consolidacion;
        // Zeroed before the callback runs, so the callback works from its argument and a later
        // selection does not find this id again.
        fdm->id_consolidacion = 0;
        consolidada(id);
    } else if (resultado == Seleccionada) {
        elegida(tome_elegida(fdmInv->id_orden_inventario));
    }
}

// Takes the text out of the shared field, leaving it empty so that the same choice is not picked
// up twice.
QString tome_elegida(QString &ranura)
{
    QString v = ranura;
    ranura.clear();
    return v;
}

}  // namespace pendientes
