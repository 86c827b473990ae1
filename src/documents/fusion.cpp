// The merge of a document's lines by item, warehouse and lot (fusion.h).

#include "documents/fusion.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace documentos {

namespace {

constexpr int kCodigosPorFusion = 500;
constexpr int kCodigosCatalogo = 2000;

struct DatosFusion {
    bool lotes = false;
    QString unidad;
};

struct Linea {
    int fila = 0;
    int item = 0;
    QString articulo, bodega, lote;
    db::Decimal base;   // round4(quantity × factor)
};

}  // namespace

ResultadoFusion fusione_lineas(const Definicion &def, db::ClientDataSet &lineas, const QString &bodega_encabezado)
{
    ResultadoFusion r;
    if (!lineas.post())
        return r;
    const ColumnasDetalle &d = def.det;
    auto indice = [&lineas](const QString &nombre) { return nombre.isEmpty() ? -1 : lineas.fieldIndex(nombre); };
    const int fa = indice(d.articulo), fb = indice(d.bodega), fl = indice(d.lote), fq = indice(d.cantidad),
              ff = indice(d.factor), fu = indice(d.unidad), fi = indice(d.item);
    if (fa < 0 || fq < 0)
        return r;

    // The lines as they stand, each code once for the read.
    QList<Linea> todas;
    QStringList codigos;
    QSet<QString> vistos;
    todas.reserve(lineas.recordCount());
    for (int i = 0; i < lineas.recordCount(); ++i) {
        const QVariantList v = lineas.rowValues(i);
        Linea l;
        l.fila = i;
        l.item = fi >= 0 ? v.value(fi).toInt() : i;
        l.articulo = v.value(fa).toString().trimmed();
        if (l.articulo.isEmpty())
            continue;
        l.bodega = fb >= 0 ? v.value(fb).toString().trimmed() : bodega_encabezado;
        l.lote = fl >= 0 ? v.value(fl).toString().trimmed() : QString();
        const db::Decimal factor = ff >= 0 && !v.value(ff).isNull() ? db::toDecimalOrZero(v.value(ff)) : db::Decimal(1);
        l.base = (db::toDecimalOrZero(v.value(fq)) * factor).roundTo(4);
        todas << l;
        if (!vistos.contains(l.articulo)) {
            vistos.insert(l.articulo);
            codigos << l.articulo;
        }
    }

    // The items' stock control and base unit, in one bound read per chunk of codes; a document of more
    // codes than kCodigosCatalogo reads the whole catalogue's two columns once instead (a statement of
    // hundreds of parameters costs more to prepare than to run: forty of them took seconds).
    QHash<QString, DatosFusion> datos;
    try {
        if (codigos.size() > kCodigosCatalogo) {
            ++r.lecturas;
            db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
            db::Statement s(tr, QStringLiteral("select ARTI_COD, ARTI_EXIST, ARTI_UNIDAD from ARTICULO"));
            s.execute();
            while (s.fetch()) {
                const QString codigo = s.row().text(0).trimmed();
                if (vistos.contains(codigo))
                    datos.insert(codigo, {s.row().text(1).trimmed() == QLatin1String("L"), s.row().text(2).trimmed()});
            }
            tr.commit();
        }
        for (int desde = 0; codigos.size() <= kCodigosCatalogo && desde < codigos.size(); desde += kCodigosPorFusion) {
            const QStringList parte = codigos.mid(desde, kCodigosPorFusion);
            QString marcas;
            QVariantList valores;
            for (int i = 0; i < parte.size(); ++i) {
                marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
                valores << parte.at(i);
            }
            ++r.lecturas;
            for (const db::Row &f : fdm->Velquor.select(
                     QStringLiteral("select ARTI_COD, ARTI_EXIST, ARTI_UNIDAD from ARTICULO where ARTI_COD in (") + marcas +
                         QStringLiteral(")"),
                     valores))
                datos.insert(f.text(0).trimmed(), {f.text(1).trimmed() == QLatin1String("L"), f.text(2).trimmed()});
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }

    // The first line of each key by item number takes the key's sum.
    std::stable_sort(todas.begin(), todas.end(), [](const Linea &a, const Linea &b) { return a.item < b.item; });
    QHash<QString, int> primera;   // key → index in `todas`
    QList<db::Decimal> suma(todas.size());
    QList<int> borrar;
    for (int i = 0; i < todas.size(); ++i) {
        const Linea &l = todas.at(i);
        const bool lotes = datos.value(l.articulo).lotes;
        QString clave = l.articulo + QChar(0x1f) + l.bodega;
        if (lotes)
            clave += QChar(0x1f) + l.lote;
        const auto p = primera.constFind(clave);
        if (p == primera.constEnd()) {
            primera.insert(clave, i);
            suma[i] = l.base;
        } else {
            suma[p.value()] = suma[p.value()] + l.base;
            borrar << l.fila;
        }
    }

    // Written straight into the record set: the lines' checks do not run again.
    const auto antes = std::exchange(lineas.beforePost, nullptr);
    bool cambiadas = false;
    {
        // The views hear of the changed values once, at the end (each change would lay out the
        // footer again); the deletions below are heard as they happen.
        const QSignalBlocker quieto(&lineas);
        for (auto p = primera.constBegin(); p != primera.constEnd(); ++p) {
            const Linea &l = todas.at(p.value());
            const auto dato = datos.constFind(l.articulo);
            const QVariantList v = lineas.rowValues(l.fila);
            const bool misma_cantidad = db::toDecimalOrZero(v.value(fq)) == suma.at(p.value());
            const bool factor_uno = ff < 0 || (!v.value(ff).isNull() && db::toDecimalOrZero(v.value(ff)) == db::Decimal(1));
            const bool unidad_base =
                fu < 0 || dato == datos.constEnd() || v.value(fu).toString().trimmed() == dato->unidad;
            if (misma_cantidad && factor_uno && unidad_base)
                continue;
            if (!lineas.setCurrentRow(l.fila) || !lineas.edit())
                continue;
            lineas.setValue(fq, QVariant::fromValue(suma.at(p.value())));
            if (ff >= 0)
                lineas.setValue(ff, QVariant::fromValue(db::Decimal(1)));
            if (fu >= 0 && dato != datos.constEnd() && !dato->unidad.isEmpty())
                lineas.setValue(fu, dato->unidad);
            lineas.post();
            cambiadas = true;
        }
    }
    if (cambiadas && lineas.rowCount() > 0)
        emit lineas.dataChanged(lineas.index(0, 0), lineas.index(lineas.rowCount() - 1, lineas.columnCount() - 1));
    {
        std::sort(borrar.begin(), borrar.end(), std::greater<int>());
        for (int fila : std::as_const(borrar))
            if (lineas.setCurrentRow(fila) && lineas.remove())
                ++r.borradas;
        if (lineas.recordCount() > 0)
            lineas.setCurrentRow(0);
    }
    lineas.beforePost = antes;
    r.hecha = true;
    return r;
}

}  // namespace documentos
