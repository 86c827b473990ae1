/*
 * Replaces a document's stored rows in one table with the rows of a record set, working in the
 * caller's transaction, so the delete and the inserts stand or fall with the rest of the save.
 */
#include "documents/filasdocumento.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"

#include <QList>
#include <QMetaType>

namespace documentos {

void escriba_filas(db::Transaction &tr, db::ClientDataSet &filas, const FilasDocumento &f, const QVariant &id)
{
    // A row being typed belongs to what is written.
    if (filas.isActive() && filas.state() != db::ClientDataSet::Browse)
        filas.post();
    db::Statement borre(tr, QStringLiteral("delete from %1 where %2 = ?").arg(f.tabla, f.columna_id));
    borre.bindAll({id});
    borre.execute(&tr);
    // By now the stored rows are gone, so an inactive record set leaves the document with none.
    if (!filas.isActive())
        return;
    QStringList marcas;
    QList<int> indices;
    for (const QString &c : f.columnas) {
        marcas << QStringLiteral("?");
        indices << filas.fieldIndex(c);
    }
    QString sql = QStringLiteral("%1 into %2 (%3, %4) values (?, %5)")
                      .arg(f.clave.isEmpty() ? QStringLiteral("insert") : QStringLiteral("update or insert"), f.tabla, f.columna_id,
                           f.columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    // With columns A, B and key A the text ends "(ID, A, B) values (?, ?, ?) matching (ID, A)".
    if (!f.clave.isEmpty())
        sql += QStringLiteral(" matching (%1, %2)").arg(f.columna_id, f.clave.join(QStringLiteral(", ")));
    db::Statement inserte(tr, sql);
    const int requerida = f.requerida.isEmpty() ? -1 : filas.fieldIndex(f.requerida);
    for (int i = 0; i < filas.recordCount(); ++i) {
        const QVariantList r = filas.rowValues(i);
        if (requerida >= 0 && (r.value(requerida).isNull() || r.value(requerida).toString().trimmed().isEmpty()))
            continue;
        // The id goes first, then the values in the order of f.columnas, matching the
        // placeholders.
        QVariantList valores{id};
        for (int k = 0; k < f.columnas.size(); ++k) {
            QVariant v = indices[k] >= 0 ? r.value(indices[k]) : QVariant();
            // Blank text counts as empty but a numeric zero is kept; without a default in omision,
            // null is bound.
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                v = f.omision.value(f.columnas[k]);
            valores << v;
        }
        inserte.bindAll(valores);
        inserte.execute(&tr);
    }
}

}  // namespace documentos
