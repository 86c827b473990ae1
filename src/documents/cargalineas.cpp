// The set read of a load of lines and its tallies (cargalineas.h).

#include "documents/cargalineas.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <QChar>
#include <QVariant>
#include <QVariantList>

#include <algorithm>

#include <exception>

namespace documentos {

namespace {

// Codes per execution of the items' statement. The engine's preparation of an IN list grows faster
// than the list (200 codes take longer to prepare than to read), so one short statement is prepared
// once and run over every chunk of codes.
constexpr int kCodigosPorLectura = 25;

QVariant fecha_o_nula(const QDate &fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); }

QString clave(const QString &articulo, const QString &bodega) { return articulo + QChar(0x1f) + bodega; }
QString clave(const QString &articulo, const QString &bodega, const QString &lote)
{
    return articulo + QChar(0x1f) + bodega + QChar(0x1f) + lote;
}

}  // namespace

// Each column is what the line-by-line rules read for the item: VALIDE_ARTICULO's answers for its own
// code (its description, base unit and stock control), the state and free-description marks, the
// rates of the taxes query (both 0 without a VAT rate row, as its inner join answers), the average cost
// at the load's date in the base unit (COSTO_PROMEDIO_UNIDAD), the alerts in force today and on the
// document's date, the stock and reserve in the load's warehouse at that date in the base unit
// (EXISTENCIAS_UNIDAD_BOD), MINIMO_ARTICULO there when asked for, and the item's weight. The base
// unit's factor is 1 (FACTOR_CANTIDAD answers 1 for the item's own base unit), so the base unit's
// cost and stock are the item's own, unscaled.
//
// Those procedures answer from the item's balance rows when nothing of the item is dated after the
// date (and, for the cost, no revaluation waits): the columns read the balances so, and call the
// procedures only for the items that have something later (ESTADO_COSTO through COSTO_PROMEDIO, and
// EXISTENCIA_A_FECHA): a document of today pays no procedure call per item. The constants of the load
// come first, as a one-row table `k` (the date, today, the warehouse); a load dated today reads the
// alerts of that one date once.
QString CargaLineas::columnas_articulo(bool minimos, bool existencias, bool fecha_hoy)
{
    return QStringLiteral(
               "a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.ARTI_EXIST, a.ESAR_COD, a.ARTI_DESVAR, a.ARTI_ENSAMBLE, "
               "t.TAIV_COD, t.TAIV_PORC, a.ARTI_CONSUMO, "
               "iif(not exists (select 1 from RECOSTEO_PENDIENTE r where r.ARTI_COD = a.ARTI_COD) and "
               "(s.SAAR_FECHA is null or k.F is null or k.F >= s.SAAR_FECHA), iif(s.SAAR_FECHA is null, 0, s.SAAR_PROMEDIO), "
               "(select COSTO from COSTO_PROMEDIO(a.ARTI_COD, k.F))), "
               "(select first 1 l.ARAL_MENSAJE from ARTICULO_ALERTAS l where l.ARTI_COD = a.ARTI_COD "
               "and l.ARAL_FECHAINI <= k.H and l.ARAL_FECHAFIN >= k.H), ") +
           // A document of today has one alert date: read once (tome_articulo takes it for both).
           (fecha_hoy ? QStringLiteral("null, ")
                      : QStringLiteral("(select first 1 l.ARAL_MENSAJE from ARTICULO_ALERTAS l where l.ARTI_COD = a.ARTI_COD "
                                       "and l.ARAL_FECHAINI <= k.F and l.ARAL_FECHAFIN >= k.F), ")) +
           (existencias ? QStringLiteral("b.BODE_COD, iif(k.F is null or b.SABO_FECHA is null or b.SABO_FECHA <= k.F, "
                                         "coalesce(b.SABO_CANT, 0), EXISTENCIA_A_FECHA(a.ARTI_COD, b.BODE_COD, null, k.F)), "
                                         "b.SABO_RESERVADO, ")
                        : QStringLiteral("null, null, null, ")) +
           (minimos ? QStringLiteral("iif(m.STAND_MIN > 0, m.STAND_MIN, coalesce(a.ARTI_MIN, 0)), ") : QStringLiteral("null, ")) +
           QStringLiteral("a.ARTI_PESO");
}

QString CargaLineas::uniones_articulo(bool minimos, bool existencias)
{
    return QStringLiteral("left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD "
                          "left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD ") +
           (existencias ? QStringLiteral("left join SALDOS_BODEGA b on b.ARTI_COD = a.ARTI_COD and b.BODE_COD = k.B ") : QString()) +
           (minimos ? QStringLiteral("left join STANDS m on m.ARTI_COD = a.ARTI_COD and m.STAND_BODEGA = k.B ") : QString());
}

QString CargaLineas::constantes()
{
    return QStringLiteral("(select cast(? as date) F, cast(? as date) H, cast(? as varchar(10)) B from RDB$DATABASE) k ");
}

QVariantList CargaLineas::valores_constantes() const
{
    return {fecha_o_nula(fecha_), fecha_o_nula(hoy_), bodega_};
}

// The item's columns of one row, from column `desde` on (columnas_articulo's order).
void CargaLineas::tome_articulo(const db::Row &r, int desde, bool minimos)
{
    auto v = [&](int i) { return r.value(desde + i); };
    auto t = [&](int i) { return r.text(desde + i); };
    DatosArticuloCarga a;
    a.descripcion = t(1);
    // An item without a description (or not found) is no item for the line: left to the line's rules.
    if (a.descripcion.isEmpty())
        return;
    a.unidad = t(2);
    const QString control = t(3);
    a.lotes = control == QLatin1String("L");
    a.estado = t(4);
    a.descripcion_libre = t(5) == QLatin1String("S");
    if (!v(7).isNull()) {
        a.iva = db::toDecimalOrZero(v(8));
        a.consumo = db::toDecimalOrZero(v(9));
    }
    a.factor = db::Decimal(1);
    a.costo = db::toDecimalOrZero(v(10));
    a.alerta_hoy = v(11).isNull() ? QString() : t(11);
    a.alerta_fecha = fecha_ == hoy_ ? a.alerta_hoy : v(12).isNull() ? QString() : t(12);
    DatosExistencia &e = a.existencia;
    e.articulo = true;
    e.maneja_existencia = control.trimmed() != QLatin1String("N");
    const QString ensamble = t(6).trimmed();
    e.ensamble = !ensamble.isEmpty() && ensamble != QLatin1String("N");
    e.tuvo_existencia = !v(13).isNull();
    if (e.tuvo_existencia) {
        e.existencia = db::toDecimalOrZero(v(14));
        e.reservado = db::toDecimalOrZero(v(15));
    }
    // As the check reads it: no row is a minimum of 0.
    if (minimos)
        e.minimo = db::toDecimalOrZero(v(16));
    a.peso = db::toDecimalOrZero(v(17));
    articulos_.insert(t(0).trimmed(), a);
}

bool CargaLineas::lea_articulos(const QStringList &codigos, bool minimos, bool existencias)
{
    if (codigos.isEmpty())
        return true;
    hoy_ = db::Clock::today();
    try {
        // The last chunk repeats its last code up to the statement's length (a code named twice answers
        // its row once).
        const int largo = int(std::min<qsizetype>(codigos.size(), kCodigosPorLectura));
        QString marcas;
        for (int i = 0; i < largo; ++i)
            marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
        const QString sql = QStringLiteral("select ") + columnas_articulo(minimos, existencias, fecha_ == hoy_) +
                            QStringLiteral(" from ") + constantes() + QStringLiteral("cross join ARTICULO a ") +
                            uniones_articulo(minimos, existencias) + QStringLiteral("where a.ARTI_COD in (") + marcas +
                            QStringLiteral(")");
        db::Transaction tr(fdm->Velquor);
        db::Statement st(tr, sql);
        for (qsizetype desde = 0; desde < codigos.size(); desde += largo) {
            QVariantList valores = valores_constantes();
            for (qsizetype i = 0; i < largo; ++i)
                valores << codigos.at(std::min(desde + i, codigos.size() - 1));
            st.bindAll(valores);
            st.execute();
            while (st.fetch())
                tome_articulo(st.row(), 0, minimos);
        }
        tr.commit();
    } catch (const std::exception &e) {
        articulos_.clear();
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

bool CargaLineas::lea_filas(const QString &origen, const QVariantList &valores, int columnas, QList<db::Row> &filas, bool minimos,
                            bool existencias)
{
    filas.clear();
    hoy_ = db::Clock::today();
    QString nombres;
    for (int i = 0; i < columnas; ++i)
        nombres += (i ? QStringLiteral(", C") : QStringLiteral("C")) + QString::number(i);
    // The rows first, each with its item's columns beside it (an item not found: all null, and the
    // row still comes). The constants' table comes before the rows so that their values lead.
    const QString sql = QStringLiteral("select o.*, ") + columnas_articulo(minimos, existencias, fecha_ == hoy_) +
                        QStringLiteral(" from ") + constantes() + QStringLiteral("cross join (") + origen + QStringLiteral(") o (") +
                        nombres + QStringLiteral(") left join ARTICULO a on a.ARTI_COD = o.C0 ") +
                        uniones_articulo(minimos, existencias);
    try {
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        db::Statement st(tr, sql);
        st.bindAll(valores_constantes() + valores);
        st.execute();
        while (st.fetch()) {
            const db::Row r = st.row();
            filas << db::Row(nullptr, r.values().mid(0, columnas));
            tome_articulo(r, columnas, minimos);
        }
        tr.commit();
    } catch (const std::exception &e) {
        articulos_.clear();
        filas.clear();
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// One derived table of the chunk's keys, each key's stock by EXISTENCIA_A_FECHA (the warehouse's
// stock of the item for an empty lot, the lot's otherwise). Chunks stay well under the engine's
// limit of streams in one statement.
bool CargaLineas::lea_saldos(const QList<ClaveSaldo> &claves)
{
    constexpr int kClavesPorLectura = 100;
    try {
        for (int desde = 0; desde < claves.size(); desde += kClavesPorLectura) {
            const QList<ClaveSaldo> parte = claves.mid(desde, kClavesPorLectura);
            QString filas;
            QVariantList valores{fecha_o_nula(fecha_)};
            for (int i = 0; i < parte.size(); ++i) {
                if (i)
                    filas += QStringLiteral(" union all ");
                filas += QStringLiteral("select cast(? as varchar(15)) A, cast(? as varchar(2)) B, cast(? as varchar(15)) L "
                                        "from RDB$DATABASE");
                valores << parte.at(i).articulo << parte.at(i).bodega << parte.at(i).lote;
            }
            const QString sql = QStringLiteral("select k.A, k.B, k.L, EXISTENCIA_A_FECHA(k.A, k.B, nullif(k.L, ''), "
                                               "cast(? as date)) from (") +
                                filas + QStringLiteral(") k");
            // The date comes first in the statement's text, so it is the first value.
            for (const db::Row &r : fdm->Velquor.select(sql, valores))
                saldos_.insert(clave(r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed()),
                               db::toDecimalOrZero(r.value(3)));
        }
    } catch (const std::exception &e) {
        saldos_.clear();
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

bool CargaLineas::saldo(const QString &articulo, const QString &bodega, const QString &lote, db::Decimal &saldo) const
{
    const auto i = saldos_.constFind(clave(articulo, bodega, lote));
    if (i == saldos_.constEnd())
        return false;
    saldo = i.value();
    return true;
}

const DatosArticuloCarga *CargaLineas::articulo(const QString &codigo) const
{
    const auto i = articulos_.constFind(codigo);
    return i == articulos_.constEnd() ? nullptr : &i.value();
}

void CargaLineas::sume(const QString &articulo, const QString &bodega, const QString &lote, const db::Decimal &cantidad_base)
{
    db::Decimal &b = por_bodega_[clave(articulo, bodega)];
    b = b + cantidad_base;
    db::Decimal &l = por_lote_[clave(articulo, bodega, lote)];
    l = l + cantidad_base;
}

db::Decimal CargaLineas::tomado(const QString &articulo, const QString &bodega, const QString &lote) const
{
    if (lote.isEmpty())
        return por_bodega_.value(clave(articulo, bodega));
    return por_lote_.value(clave(articulo, bodega, lote));
}

}  // namespace documentos
