/*
 * Builds the prefix query for a document type in the caller's dataset, then reads a prefix's
 * proposed number from those loaded rows, so the list must be opened before a number is asked for.
 */
#include "documents/prefijos.h"

#include "platform/db/clientdataset.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QStringList>
#include <QVariantList>

namespace documentos {

bool abra_prefijos_usuario(db::ClientDataSet &prefijos, int tipo, bool filtro_usuario)
{
    const bool por_usuario = filtro_usuario &&
                             fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                                QStringLiteral("FILTRAR PREFIJOS POR USUARIO")) == QLatin1String("SI");
    QString sql = QStringLiteral("SELECT P.TIDO_COD, P.PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                                 "PREF_CENTRO, PREF_ACTIVO, PREF_USUARIO, TICO_COD, SUCU_ID, PREF_SUBC FROM PREFIJOS P");
    // The caller's dataset may be reused, so values bound for an earlier query are dropped before
    // the optional clauses bind theirs.
    prefijos.clearParams();
    if (por_usuario) {
        sql += QStringLiteral(", PREFIJOS_USUARIO U WHERE P.TIDO_COD = U.TIDO_COD AND P.PREF_PRE = U.PREF_PRE "
                              "AND U.USER_COD = :USUARIO AND ");
        // Without a main window, or with its login empty, the data module's user is taken instead.
        QString usuario = fprincipal ? fprincipal->usuario_conexion : fdm->usuario_actual;
        if (usuario.isEmpty())
            usuario = fdm->usuario_actual;
        prefijos.setParam(QStringLiteral("USUARIO"), usuario);
    } else {
        sql += QStringLiteral(" WHERE ");
    }
    // Completes either branch above, one ending in AND and the other in WHERE.
    sql += QStringLiteral(" P.TIDO_COD = :TIPO AND PREF_ACTIVO = 'S'");
    prefijos.setParam(QStringLiteral("TIPO"), tipo);
    // Branch 0 adds no filter; for branch 3, rows with SUCU_ID 3, 0 or null remain.
    if (fdm->agencia_usuario != 0) {
        sql += QStringLiteral(" AND (coalesce(P.SUCU_ID, 0) = :SUCURSAL OR coalesce(P.SUCU_ID, 0) = 0)");
        prefijos.setParam(QStringLiteral("SUCURSAL"), fdm->agencia_usuario);
    }
    sql += QStringLiteral(" ORDER BY P.PREF_PRE");
    prefijos.close();
    prefijos.setCommandText(sql);
    return prefijos.open();
}

QString numero_propuesto(db::ClientDataSet &prefijos, int tipo, const QString &prefijo)
{
    // A match also moves the dataset's current row, which the read below relies on.
    if (prefijo.isEmpty() || !prefijos.locate({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")}, {tipo, prefijo}))
        return {};
    return prefijos.text(QStringLiteral("PREF_ACTUAL")).trimmed();
}

}  // namespace documentos
