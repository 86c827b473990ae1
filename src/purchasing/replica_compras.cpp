#include "purchasing/replica_compras.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "shell/replicador.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <iterator>

namespace replica_compras {

namespace {

// A purchase kind copied into the stock company. Table and column names are fixed here; every value
// is bound.
struct Compra {
    char16_t letra;
    int tipo;
    bool salida;
    const char *tabla, *detalle, *cabeza, *linea;
    const char *concepto;      // "FC No."
    bool numero_proveedor;     // the concept ends with "-" + the supplier's number
    const char *cantidad_recibida;   // the part of a line another document brought in already (null: none)
};

const Compra kCompras[] = {
    {u'C', 21, false, "FACTURAS_COMPRA", "FACTURAS_COMPRAS_DETALLE", "FACO", "FCDE", "FC No.", true, "FCDE_REMISIONADO"},
    {u'P', 22, false, "REMISION_PROVEEDOR", "REMISION_PROVEEDOR_DET", "REPR", "RPVD", "Remisión proveedor No.", true, nullptr},
    {u'V', 24, true, "DEVOLUCIONES_COMPRAS", "DEVOLUCIONES_COMPRAS_DET", "DVCO", "DVCD", "DC No.", false, nullptr},
};

QString l1(const char *t) { return QString::fromLatin1(t); }

// The document as the copy writes it: the header, and the lines that moved stock here. An entry line
// comes in at the line's own cost (unit price less its discount per unit) and total, for the part of
// its quantity that entered with this document (an invoice line a remission brought in already moved
// only the rest, and a line it brought in whole moved nothing); an exit line goes out at the item's
// average cost of one unit of the line on the document's date, in this company, to currency. Nothing to
// copy (an empty header) when no line moved stock.
TReplicador::Documento lea_compra(const Compra &c, db::Connection &empresa, qint64 id)
{
    TReplicador::Documento d;
    if (id <= 0)
        return d;
    const QString cab = l1(c.cabeza), lin = l1(c.linea);
    db::Transaction tr(empresa, db::Transaction::ReadOnly);
    const QList<db::Row> cabeza =
        db::selectRows(tr,
                       QStringLiteral("select h.PREF_PRE, h.%1_NUMERO, h.%1_FECHA, h.BODE_COD, h.TERC_NIT, "
                                      "(select first 1 t.TERC_NOM from TERCEROS t where t.TERC_NIT = h.TERC_NIT and t.TERC_ESTADO = 'S'), "
                                      "h.%1_IMPTOS, h.%1_OBS, h.%1_USUARIO, h.%1_ANULADO, %2 from %3 h where h.%1_ID = ?")
                           .arg(cab, c.numero_proveedor ? QStringLiteral("h.%1_NUMPROV").arg(cab) : QStringLiteral("''"), l1(c.tabla)),
                       {id});
    if (cabeza.isEmpty())
        return d;
    // The part of the line that entered with this document, and its share of the line's amounts.
    const QString recibida = c.cantidad_recibida ? QStringLiteral("coalesce(l.%1, 0)").arg(l1(c.cantidad_recibida)) : QStringLiteral("0");
    // An amount of the line, or its share for the part that entered: only a line another document brought
    // in partly is divided (the whole amount otherwise, exactly as stored).
    const auto parte = [&](const QString &columna) {
        return QStringLiteral("iif(%1 > 0 and l.%2_CANT <> 0, cast(coalesce(l.%3, 0) * (l.%2_CANT - %1) / l.%2_CANT as numeric(15,2)), "
                              "coalesce(l.%3, 0))")
            .arg(recibida, lin, columna);
    };
    const QString costo = c.salida ? QStringLiteral("cast(coalesce((select first 1 p.COSTO from COSTO_PROMEDIO_UNIDAD(l.ARTI_COD, "
                                                    "h.%1_FECHA, l.%2_UNIDAD) p), 0) as numeric(15,2))")
                                         .arg(cab, lin)
                                   : QStringLiteral("cast(coalesce(l.%1_PRUNIT, 0) - coalesce(l.%1_DTOMONTO, 0) as numeric(15,2))").arg(lin);
    const QList<db::Row> lineas = db::selectRows(
        tr,
        QStringLiteral("select x.ITEM, x.ARTI_COD, x.BODE_COD, x.CANT, x.UNIDAD, x.LOTE, x.FACTOR, x.DESCRIPCION, x.OBS, x.IVAPORC, "
                       "x.IVAMONTO, x.CONSUMO, x.CODBAR, x.COSTO, %1 TOTAL from ("
                       "select l.%2_ITEM ITEM, l.ARTI_COD, coalesce(l.BODE_COD, h.BODE_COD) BODE_COD, l.%2_CANT - %3 CANT, "
                       "l.%2_UNIDAD UNIDAD, l.%2_LOTE LOTE, l.%2_FACTOR FACTOR, l.%2_DESC DESCRIPCION, l.%2_OBS OBS, "
                       "l.%2_IVAPORC IVAPORC, %4 IVAMONTO, %5 CONSUMO, l.%2_CODBAR CODBAR, %6 COSTO, %7 TOTAL_LINEA "
                       "from %8 l join %9 h on h.%10_ID = l.%10_ID where l.%10_ID = ? and exists (select 1 from MOVIMIENTO_ARTICULO m "
                       "where m.MVAR_TIPODOC = ? and m.MVAR_IDREF = l.%10_ID and m.MVAR_ITEM = l.%2_ITEM)) x order by x.ITEM")
            .arg(c.salida ? QStringLiteral("cast(x.COSTO * x.CANT as numeric(15,2))") : QStringLiteral("x.TOTAL_LINEA"), lin, recibida,
                 parte(lin + QStringLiteral("_IVAMONTO")), parte(lin + QStringLiteral("_CONSUMO")), costo,
                 parte(lin + QStringLiteral("_TOTAL")), l1(c.detalle), l1(c.tabla))
            .arg(cab),
        {id, c.tipo});
    if (lineas.isEmpty())
        return d;
    const db::Row &h = cabeza.first();
    return TReplicador::documento_miembro(c.tipo, id, c.salida, QString::fromUtf8(c.concepto), h, lineas,
                                          c.numero_proveedor ? QStringLiteral("-") + h.text(10).trimmed() : QString());
}

// The registered document of a visible identity (prefix + number).
qint64 busque_compra(const Compra &c, db::Connection &empresa, const QString &referencia)
{
    const QString ref = referencia.trimmed();
    if (ref.size() < 6)
        return 0;
    return empresa
        .selectValue(QStringLiteral("select first 1 %1_ID from %2 where PREF_PRE = ? and %1_NUMERO = ? and %1_ID > 0 order by %1_ID")
                         .arg(l1(c.cabeza), l1(c.tabla)),
                     {ref.left(ref.size() - 6), ref.right(6)})
        .toLongLong();
}

}  // namespace

void registre()
{
    for (const Compra &c : kCompras) {
        TReplicador::Miembro m;
        m.tipo = c.tipo;
        m.salida = c.salida;
        m.concepto = QString::fromUtf8(c.concepto);
        m.lea = [c](db::Connection &empresa, qint64 id) { return lea_compra(c, empresa, id); };
        m.busque = [c](db::Connection &empresa, const QString &referencia) { return busque_compra(c, empresa, referencia); };
        // The invoice's copy says when it finds the entry there already and when the company is out of
        // reach; the remission's and the return's say only the protocol's words.
        if (c.tipo == 21) {
            m.aviso_duplicado = QStringLiteral("Ya se encontro la entrada en la base de datos destino.");
            m.aviso_sin_conexion = QStringLiteral("No se pudo abrir la conexión.");
        }
        // A copy that did not get there is asked for again from the document's consultation.
        m.reintento = false;
        // The warehouse's replica prefixes belong to its own stock company.
        m.prefijo_solo_en_replica = true;
        TReplicador::registre_miembro(QChar(c.letra), m);
    }
}

}  // namespace replica_compras
