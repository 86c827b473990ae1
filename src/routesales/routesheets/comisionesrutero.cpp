#include "routesales/routesheets/comisionesrutero.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace {

db::Decimal decimal_rutero(const QVariant &v) { return db::toDecimalOrZero(v); }

// x rounded to a multiple of 10^n, halves to even.
db::Decimal redondee_multiplo(const db::Decimal &x, int n)
{
    db::Decimal escala(1);
    for (int i = 0; i < n; ++i)
        escala *= db::Decimal(10);
    return x.divide(escala).roundTo(0, db::Rounding::HalfEven) * escala;
}

}  // namespace

namespace ruteros {

MontosRutero montos_rutero(const db::Decimal &q, const db::Decimal &p, const db::Decimal &d, const db::Decimal &v,
                           const db::Decimal &c, bool iva_incluido, bool consumo_en_base, bool redondear, int multiplo)
{
    auto R = [&](const db::Decimal &x) { return redondear ? redondee_multiplo(x, multiplo) : x; };
    const auto halfEven = db::Rounding::HalfEven;
    MontosRutero m;
    m.descuento_unitario = p.multiply(d, halfEven).divide(db::Decimal(100), halfEven);
    m.subtotal = q.isZero() ? db::Decimal() : p.multiply(q, halfEven).multiply(db::Decimal(100) - d, halfEven).divide(db::Decimal(100), halfEven);
    const db::Decimal &s = m.subtotal;
    if (iva_incluido) {
        m.iva = s.isZero() ? db::Decimal() : R((s - c).multiply(v, halfEven).divide(db::Decimal(100) + v, halfEven));
        m.total = R(s);
    } else if (consumo_en_base) {
        m.iva = s.isZero() ? db::Decimal() : R((s - c).multiply(v, halfEven).divide(db::Decimal(100), halfEven));
        m.total = R(s + m.iva);
    } else {
        m.iva = s.isZero() ? db::Decimal() : R(s.multiply(v, halfEven).divide(db::Decimal(100), halfEven));
        m.total = R(s + m.iva + c);
    }
    return m;
}

namespace {

// The lines without VAT of each invoice, by group: S, and neither S nor X (lines of an item without
// group fall in neither). One grouped reading for the invoices of `sql`'s condition.
// `origen` names the invoices' lines `d` (from the sheet's rows, or by a list of invoices, `condicion`).
// The item is joined outer: the engine then walks the lines from the invoices, never the whole
// catalogue (an inner join let it start from every item). A line without item counts in no group.
void sumas_por_grupo(db::Transaction &tr, const QString &origen, const QString &condicion, const QVariantList &valores, const QString &s,
                     const QString &x, QHash<int, QPair<db::Decimal, db::Decimal>> &sumas)
{
    db::Statement st(tr, QStringLiteral("select d.FACT_ID, "
                                        "sum(iif(a.FAIN_COD = ?, d.FADE_TOTAL - d.FADE_IVAMONTO, 0)), "
                                        "sum(iif(a.FAIN_COD <> ? and a.FAIN_COD <> ?, d.FADE_TOTAL - d.FADE_IVAMONTO, 0)) ") +
                             origen + QStringLiteral(" left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where ") + condicion +
                             QStringLiteral(" group by d.FACT_ID"));
    QVariantList todos{s, s, x};
    todos += valores;
    st.bindAll(todos);
    st.execute();
    while (st.fetch())
        sumas.insert(st.row().value(0).toInt(), {decimal_rutero(st.row().value(1)), decimal_rutero(st.row().value(2))});
}

// `valores` a hundred at a time: `haga` gets the markers of an IN list ("?,?,...") and the values to
// bind to them.
void por_tandas(const QVariantList &valores, const std::function<void(const QString &, const QVariantList &)> &haga)
{
    for (int i = 0; i < valores.size(); i += 100) {
        const QVariantList tanda = valores.mid(i, 100);
        QStringList marcas;
        for (int k = 0; k < tanda.size(); ++k)
            marcas << QStringLiteral("?");
        haga(marcas.join(u','), tanda);
    }
}

}  // namespace

ResultadoComision calcule_comisiones(const EntradaComision &e)
{
    const auto halfEven = db::Rounding::HalfEven;
    ResultadoComision r;
    QHash<int, QPair<db::Decimal, db::Decimal>> sumas;
    QHash<QString, QString> grupos;
    {
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        // From the sheet's rows to their invoices' lines (an IN over a subquery would walk every line).
        sumas_por_grupo(tr,
                        QStringLiteral("from RUTERO_DETALLE r join FACTURAS_DETALLE d on d.FACT_ID = r.RUTD_FACTID"),
                        QStringLiteral("r.RUTE_ID = ?"), {e.rutero}, e.grupo_especial, e.grupo_excluido, sumas);
        // The other collections' invoices, a hundred at a time.
        QList<int> otras;
        for (const auto &[id, monto] : e.otros)
            if (!sumas.contains(id) && !otras.contains(id))
                otras << id;
        QVariantList ids;
        for (int id : otras)
            ids << id;
        por_tandas(ids, [&](const QString &marcas, const QVariantList &tanda) {
            sumas_por_grupo(tr, QStringLiteral("from FACTURAS_DETALLE d"), QStringLiteral("d.FACT_ID in (%1)").arg(marcas), tanda,
                            e.grupo_especial, e.grupo_excluido, sumas);
        });
        // The groups of the items returned and resold, read once each.
        QStringList articulos;
        for (const auto &f : e.facturas)
            for (const auto &[articulo, monto] : f.devoluciones)
                articulos << articulo;
        for (const auto &[articulo, monto] : e.reventa)
            articulos << articulo;
        articulos.removeDuplicates();
        por_tandas(QVariantList(articulos.cbegin(), articulos.cend()), [&](const QString &marcas, const QVariantList &tanda) {
            db::Statement st(tr, QStringLiteral("select ARTI_COD, FAIN_COD from ARTICULO where ARTI_COD in (%1)").arg(marcas));
            st.bindAll(tanda);
            st.execute();
            while (st.fetch())
                grupos.insert(st.row().text(0).trimmed(), st.row().text(1).trimmed());
        });
        tr.commit();
    }
    const QString S = e.grupo_especial.trimmed(), X = e.grupo_excluido.trimmed();
    db::Decimal devuelto_total;
    for (const auto &f : e.facturas) {
        if (!f.devuelto.isZero()) {
            r.hay_devoluciones = true;
            devuelto_total += f.devuelto;
            for (const auto &[articulo, monto] : f.devoluciones) {
                if (grupos.value(articulo.trimmed()) == S && !S.isEmpty())
                    r.devoluciones_grupo += monto;
                else
                    r.devoluciones += monto;
            }
        }
        if (!f.recibido.isZero()) {
            const db::Decimal fraccion = f.valor.isZero() ? db::Decimal(1) : f.recibido.divide(f.valor, halfEven);
            const auto s = sumas.value(f.id);
            r.base_grupo += s.first.multiply(fraccion, halfEven);
            r.base_general += s.second.multiply(fraccion, halfEven);
        }
    }
    for (const auto &[articulo, monto] : e.reventa) {
        const QString g = grupos.value(articulo.trimmed());
        if (!S.isEmpty() && g == S)
            r.base_grupo += monto;
        else if (g != X && g != S)
            r.base_general += monto;
    }
    if (!e.otros.isEmpty()) {
        QHash<int, db::Decimal> totales;
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        for (const auto &[id, monto] : e.otros) {
            if (!totales.contains(id)) {
                db::Statement st(tr, QStringLiteral("select FACT_TOTAL from FACTURAS where FACT_ID = ?"));
                st.bindAll({id});
                st.execute();
                db::Decimal total;
                while (st.fetch())
                    total = decimal_rutero(st.row().value(0));
                totales.insert(id, total);
            }
            const db::Decimal total = totales.value(id);
            const db::Decimal fraccion = total.isZero() ? db::Decimal(1) : monto.divide(total, halfEven);
            const auto s = sumas.value(id);
            r.base_grupo += s.first.multiply(fraccion, halfEven);
            r.base_general += s.second.multiply(fraccion, halfEven);
        }
        tr.commit();
    }
    if (r.hay_devoluciones) {
        r.porcentaje_dev = r.base_general.isZero() ? db::Decimal()
                                                   : r.devoluciones.multiply(db::Decimal(100), halfEven).divide(r.base_general, halfEven);
        r.porcentaje_dev_grupo =
            r.base_grupo.isZero() ? db::Decimal() : r.devoluciones_grupo.multiply(db::Decimal(100), halfEven).divide(r.base_grupo, halfEven);
    }
    return r;
}

}  // namespace ruteros
