#include "documents/confirmacion.h"

#include "documents/definicion.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/retry.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QStringList>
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

namespace {

// The header put into effect, in the write's transaction: only from "without effect" and not annulled.
void ponga_en_efecto(const Definicion &def, db::Transaction &tr, qint64 id, const QString &usuario)
{
    QString sql = QStringLiteral("update %1 set %2 = ?").arg(def.tabla, def.cab.sin_efecto);
    QVariantList valores{def.cab.valor_en_efecto};
    if (!def.cab.usuario.isEmpty() && !def.usuario_conservado) {
        sql += QStringLiteral(", %1 = ?").arg(def.cab.usuario);
        valores << usuario;
    }
    sql += QStringLiteral(" where %1 = ? and %2 = ? and %3 = 'N'").arg(def.cab.id, def.cab.sin_efecto, def.cab.anulado);
    valores << id << def.cab.valor_sin_efecto;
    db::Statement cabeza(tr, sql);
    cabeza.bindAll(valores);
    cabeza.execute();
    if (cabeza.affectedRows() != 1)
        throw db::ApplyRefusal(def.vocabulario.no_confirmable);
}

void antes_de_los_cambios(const Definicion &def, db::Transaction &tr, qint64 id, int interfaz, const QVariant &fecha)
{
    // The document as the screen read it, held until the commit: one confirmed or annulled meanwhile
    // takes no change (its lines would be refused by the database, or worse, the edits would be lost
    // after the confirmation of another), and a second writer waits here for the first.
    if (def.cab.sin_efecto.isEmpty()) {
        // A kind whose documents stay editable: only an annulment stops the write.
        db::Statement vigente(tr, QStringLiteral("select %1 from %2 where %1 = ? and %3 = 'N' with lock")
                                      .arg(def.cab.id, def.tabla, def.cab.anulado));
        vigente.bindAll({id});
        vigente.execute();
        if (!vigente.fetch())
            throw db::ApplyRefusal(def.vocabulario.no_confirmable);
        vigente.closeCursor();
    } else {
        db::Statement vigente(tr, QStringLiteral("select %1 from %2 where %1 = ? and %3 = ? and %4 = 'N' with lock")
                                      .arg(def.cab.id, def.tabla, def.cab.sin_efecto, def.cab.anulado));
        vigente.bindAll({id, def.cab.valor_sin_efecto});
        vigente.execute();
        if (!vigente.fetch())
            throw db::ApplyRefusal(def.vocabulario.no_confirmable);
        vigente.closeCursor();
    }
    // Back-dated lines leave their items noted; they are valued after the commit.
    db::Statement diferido(tr, QStringLiteral("execute procedure DIFIERA_RECOSTEO"));
    diferido.execute();
    if (interfaz > 0) {
        db::Statement marca(tr, QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE ?, ?, ?, ?"));
        marca.bindAll({def.tipo, id, interfaz, fecha});
        marca.execute();
    }
}

}  // namespace

ResultadoReescritura escriba_de_nuevo(const Definicion &def, db::ClientDataSet &encabezado, const QString &usuario, bool confirmar,
                                      int interfaz, const VerificacionEscritura &verificacion, int intentos_conflicto)
{
    ResultadoReescritura r;
    // A kind whose documents stay editable needs no flag of effect, and is never confirmed here.
    const bool siempre = def.consulta_editable && def.cab.sin_efecto.isEmpty();
    if (!fdm || (def.cab.sin_efecto.isEmpty() && !siempre) || (siempre && confirmar) || def.cab.anulado.isEmpty() ||
        !encabezado.isActive() || encabezado.isEmpty())
        return r;
    // Read in effect (or annulled): never written again.
    if ((!siempre && encabezado.oldValue(def.cab.sin_efecto).toString() != def.cab.valor_sin_efecto) ||
        encabezado.oldValue(def.cab.anulado).toString() != QLatin1String("N")) {
        r.rechazo = def.vocabulario.no_confirmable;
        return r;
    }
    // The flag goes into effect only by the update below, after the lines.
    if (!siempre && encabezado.text(def.cab.sin_efecto) != def.cab.valor_sin_efecto &&
        !encabezado.setValue(def.cab.sin_efecto, def.cab.valor_sin_efecto))
        return r;
    if (!encabezado.post())
        return r;
    const qint64 id = encabezado.value(def.cab.id).toLongLong();
    if (id <= 0)
        return r;
    const QVariant fecha = encabezado.value(def.cab.fecha);
    const int pendiente = confirmar ? interfaz : 0;
    auto despues_de_los_cambios = [&](db::Transaction &tr) {
        if (confirmar)
            ponga_en_efecto(def, tr, id, usuario);
        if (verificacion) {
            const QString rechazo = verificacion(tr);
            if (!rechazo.isEmpty())
                throw db::ApplyRefusal(rechazo);
        }
    };
    if (encabezado.totalChangeCount() > 0) {
        for (db::ClientDataSet *lineas : encabezado.details()) {
            QStringList orden;
            for (const QString &c : {def.det.articulo, def.det.bodega, def.det.lote})
                if (!c.isEmpty())
                    orden << c;
            lineas->setApplyOrder(orden);
        }
        encabezado.beforeApply = [&](db::Transaction &tr) { antes_de_los_cambios(def, tr, id, pendiente, fecha); };
        encabezado.beforeCommit = despues_de_los_cambios;
        encabezado.setConflictAttempts(intentos_conflicto);
        const int fallas = encabezado.applyUpdates(0);
        encabezado.beforeApply = nullptr;
        encabezado.beforeCommit = nullptr;
        r.intentos = encabezado.lastApplyAttempts();
        r.rechazo = encabezado.lastApplyRefusal();
        r.escrita = fallas == 0;
        r.confirmada = r.escrita && confirmar;
        // What the database holds now (a confirmation's stocks read when it took effect, its flag).
        if (r.escrita)
            encabezado.refresh();
        return r;
    }
    // Nothing changed: nothing to write (a kind whose documents stay editable still writes what its
    // verification keeps beside the record sets, e.g. an order's set-up rows).
    if (!confirmar && !(siempre && verificacion)) {
        r.escrita = true;
        return r;
    }
    // Only the confirmation (or only what the verification writes).
    try {
        db::retryOnConflict(
            fdm->Velquor,
            [&](db::Transaction &tr) {
                ++r.intentos;
                antes_de_los_cambios(def, tr, id, pendiente, fecha);
                despues_de_los_cambios(tr);
            },
            intentos_conflicto);
    } catch (const db::ApplyRefusal &e) {
        r.rechazo = e.text();
        return r;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }
    r.escrita = true;
    r.confirmada = confirmar;
    encabezado.refresh();
    return r;
}

ResultadoGrabacion confirme_con_efecto(PasosGrabacion &pasos, const QString &usuario, int interfaz,
                                       const std::function<void(Paso)> &al_paso)
{
    ResultadoGrabacion r;
    auto paso = [&](Paso p) {
        r.detenida = p;
        if (al_paso)
            al_paso(p);
    };
    const Definicion &def = pasos.definicion();
    db::ClientDataSet &encabezado = pasos.encabezado();
    r.id = encabezado.value(def.cab.id).toInt();
    paso(Paso::Escritura);
    const ResultadoReescritura escrita = escriba_de_nuevo(def, encabezado, usuario, true, interfaz,
                                                          [&pasos](db::Transaction &tr) { return pasos.verifique_en_escritura(tr); },
                                                          pasos.intentos_conflicto);
    r.intentos = escrita.intentos;
    if (!escrita.confirmada) {
        if (!escrita.rechazo.isEmpty())
            pasos.rechazo_en_escritura(escrita.rechazo);
        return r;
    }
    r.grabada = true;
    r.numero = encabezado.text(def.cab.numero).trimmed();

    // From here on the document is in effect and stays so: the save's later steps, as F2 runs them.
    paso(Paso::Valoracion);
    valore_recosteo(articulos_documento(def, encabezado));
    try {
        if (def.contable.procedimiento && interfaz > 0) {
            paso(Paso::Contabilizacion);
            r.idc = pasos.contabilice(r.id, interfaz);
            if (r.idc != 0) {
                paso(Paso::Revision);
                pasos.revise(r.id, r.idc);
                paso(Paso::Pendiente);
                pasos.complete_pendiente(r.idc);
            }
        }
        paso(Paso::Copia);
        pasos.copie(r.id);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }
    paso(Paso::Siguiente);
    return r;
}

}  // namespace documentos
