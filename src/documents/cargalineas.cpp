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
// rates of the taxes query (both 0 without a VAT rate row, as its inner join answers), the base
// unit's factor, COSTO_PROMEDIO_UNIDAD in the base unit, EXISTENCIAS_UNIDAD_BOD in the load's
// warehouse, MINIMO_ARTICULO there when asked for, the alerts in force today and on the document's date,
// and the item's weight.
bool CargaLineas::lea_articulos(const QStringList &codigos, bool minimos, bool existencias)
{
    const QDate hoy = db::Clock::today();
    if (codigos.isEmpty())
        return true;
    try {
        // The last chunk repeats its last code up to the statement's length (a code named twice answers
        // its row once).
        const int largo = int(std::min<qsizetype>(codigos.size(), kCodigosPorLectura));
        QString marcas;
        for (int i = 0; i < largo; ++i)
            marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
        const QString sql = QStringLiteral(
            "select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.ARTI_EXIST, a.ESAR_COD, a.ARTI_DESVAR, a.ARTI_ENSAMBLE, "
            "t.TAIV_COD, t.TAIV_PORC, a.ARTI_CONSUMO, "
            "(select FACTOR from FACTOR_UNIDAD_CANT(a.ARTI_COD, a.ARTI_UNIDAD)), "
            "(select COSTO from COSTO_PROMEDIO_UNIDAD(a.ARTI_COD, ?, a.ARTI_UNIDAD)), "
            "(select first 1 l.ARAL_MENSAJE from ARTICULO_ALERTAS l where l.ARTI_COD = a.ARTI_COD "
            "and l.ARAL_FECHAINI <= ? and l.ARAL_FECHAFIN >= ?), "
            "(select first 1 l.ARAL_MENSAJE from ARTICULO_ALERTAS l where l.ARTI_COD = a.ARTI_COD "
            "and l.ARAL_FECHAINI <= ? and l.ARAL_FECHAFIN >= ?), "
            ) +
            (existencias ? QStringLiteral("x.BODEGA, x.EXISTENCIA, x.RESERVADO, ") : QStringLiteral("null, null, null, ")) +
            (minimos ? QStringLiteral("(select MINIMO from MINIMO_ARTICULO(a.ARTI_COD, ?, ?)), ") : QStringLiteral("null, ")) +
            QStringLiteral("a.ARTI_PESO ") +
            QStringLiteral(
            "from ARTICULO a "
            "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD ") +
            (existencias ? QStringLiteral("left join EXISTENCIAS_UNIDAD_BOD(a.ARTI_COD, ?, a.ARTI_UNIDAD, ?) x on 1 = 1 ")
                         : QString()) +
            QStringLiteral("where a.ARTI_COD in (") + marcas + QStringLiteral(")");
        db::Transaction tr(fdm->Velquor);
        db::Statement st(tr, sql);
        for (qsizetype desde = 0; desde < codigos.size(); desde += largo) {
            QVariantList valores{fecha_o_nula(fecha_), fecha_o_nula(hoy), fecha_o_nula(hoy), fecha_o_nula(fecha_),
                                 fecha_o_nula(fecha_)};
            if (minimos)
                valores << fecha_o_nula(fecha_) << bodega_;
            if (existencias)
                valores << fecha_o_nula(fecha_) << bodega_;
            for (qsizetype i = 0; i < largo; ++i)
                valores << codigos.at(std::min(desde + i, codigos.size() - 1));
            st.bindAll(valores);
            st.execute();
            while (st.fetch()) {
                const db::Row r = st.row();
                DatosArticuloCarga a;
                a.descripcion = r.text(1);
                // An item without a description is no item for the line: left to the line's rules.
                if (a.descripcion.isEmpty())
                    continue;
                a.unidad = r.text(2);
                const QString control = r.text(3);
                a.lotes = control == QLatin1String("L");
                a.estado = r.text(4);
                a.descripcion_libre = r.text(5) == QLatin1String("S");
                if (!r.value(7).isNull()) {
                    a.iva = db::toDecimalOrZero(r.value(8));
                    a.consumo = db::toDecimalOrZero(r.value(9));
                }
                a.factor = r.value(10).isNull() ? db::Decimal(1) : db::toDecimalOrZero(r.value(10));
                a.costo = db::toDecimalOrZero(r.value(11));
                a.alerta_hoy = r.value(12).isNull() ? QString() : r.text(12);
                a.alerta_fecha = r.value(13).isNull() ? QString() : r.text(13);
                DatosExistencia &e = a.existencia;
                e.articulo = true;
                e.maneja_existencia = control.trimmed() != QLatin1String("N");
                const QString ensamble = r.text(6).trimmed();
                e.ensamble = !ensamble.isEmpty() && ensamble != QLatin1String("N");
                e.tuvo_existencia = !r.value(14).isNull();
                if (e.tuvo_existencia) {
                    e.existencia = db::toDecimalOrZero(r.value(15));
                    e.reservado = db::toDecimalOrZero(r.value(16));
                }
                // As the check reads it: no row is a minimum of 0.
                if (minimos)
                    e.minimo = db::toDecimalOrZero(r.value(17));
                a.peso = db::toDecimalOrZero(r.value(18));
                articulos_.insert(r.text(0).trimmed(), a);
            }
        }
        tr.commit();
    } catch (const std::exception &e) {
        articulos_.clear();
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
