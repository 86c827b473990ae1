#include "documents/confirmacion.h"

#include "documents/definicion.h"

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QVariant>

#include <exception>

namespace documentos {

bool confirme_documento(const Definicion &def, qint64 id, const QString &usuario)
{
    if (!fdm || id <= 0 || def.cab.confirmado.isEmpty() || def.cab.anulado.isEmpty())
        return false;
    try {
        db::Transaction tr(fdm->Velquor);
        QString sql = QStringLiteral("update %1 set %2 = 'S'").arg(def.tabla, def.cab.confirmado);
        QVariantList valores;
        if (!def.cab.usuario.isEmpty()) {
            sql += QStringLiteral(", %1 = ?").arg(def.cab.usuario);
            valores << usuario;
        }
        sql += QStringLiteral(" where %1 = ? and %2 = 'N' and %3 = 'N'").arg(def.cab.id, def.cab.confirmado, def.cab.anulado);
        valores << id;
        db::Statement cabeza(tr, sql);
        cabeza.bindAll(valores);
        cabeza.execute();
        // Only the document as the screen showed it: one confirmed or annulled meanwhile by another
        // user (or gone) is left as it is.
        if (cabeza.affectedRows() != 1) {
            tr.rollback();
            ui::dialogs().information(def.vocabulario.no_confirmable);
            return false;
        }
        if (!def.det.confirmado.isEmpty() && !def.tabla_detalle.isEmpty()) {
            db::Statement lineas(tr, QStringLiteral("update %1 set %2 = 'S' where %3 = ? and %2 is distinct from 'S'")
                                         .arg(def.tabla_detalle, def.det.confirmado, def.cab.id));
            lineas.bindAll({id});
            lineas.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

}  // namespace documentos
