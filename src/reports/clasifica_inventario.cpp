/*
 * Runs the stored classification inside a retried transaction, and reads the number of days from
 * typed text.
 */
#include "reports/clasifica_inventario.h"

#include "platform/db/database.h"
#include "platform/db/retry.h"

#include <QVariant>

namespace reportes {

int clasifique_inventario(db::Connection &conexion, const QDate &fecha, int dias)
{
    return db::retryOnConflict(conexion, [&](db::Transaction &tr) {
        db::Statement s(tr, QStringLiteral("execute procedure CLASIFICA_INVENTARIO(?, ?)"));
        // An invalid date is bound as null.
        s.bindAll({fecha.isValid() ? QVariant(fecha) : QVariant(), dias});
        s.execute();
        return s.value(0).toInt();
    });
}

int dias_de_texto(const QString &texto)
{
    bool ok = false;
    // toInt takes the whole text or nothing: "30 d" fails and gives 1, not 30.
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 1;
}

}  // namespace reportes
