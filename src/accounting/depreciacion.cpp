/*
 * Stores depreciation runs and disposals and lists the assets that need units. The save takes an
 * id, writes the header and then the unit rows, has a stored procedure post them and reads the
 * voucher back, all in one transaction that is repeated on a conflict. Nothing is caught here, so
 * database exceptions reach the caller.
 */
#include "accounting/depreciacion.h"

#include "platform/db/database.h"
#include "platform/db/retry.h"
#include "shell/dm.h"

#include <QVariant>

namespace depreciacion {

namespace {

QVariant texto_o_nulo(const QString &texto)
{
    // Blank text becomes a null value, so a missing concept or asset is stored as null and not as
    // an empty string; " A1 " is stored as "A1".
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

Resultado grabe(const Encabezado &e, const QList<Unidades> &unidades)
{
    return db::retryOnConflict(fdm->Velquor, [&](db::Transaction &tr) {
        // Declared inside the function that a conflict runs again, as item is below, so a second
        // attempt asks for its id afresh and numbers the units from 1.
        Resultado r;
        db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_DEPRECIA"));
        id.execute();
        r.id = id.value(0).toInt();
        db::Statement cabeza(tr, QStringLiteral(
            "insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, ENCO_NUMERO, DEPR_CONC, DEPR_REFER, DEPR_CLASE, ACFJ_COD) "
            "values (?, ?, ?, ?, null, ?, ?, ?, ?)"));
        cabeza.bindAll({r.id, e.fecha, texto_o_nulo(e.tipo), texto_o_nulo(e.prefijo), texto_o_nulo(e.concepto),
                        texto_o_nulo(e.referencia), QString(e.clase), texto_o_nulo(e.activo)});
        cabeza.execute();
        if (!unidades.isEmpty()) {
            db::Statement fila(tr, QStringLiteral(
                "insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, DEPU_UNIDADES) values (?, ?, ?, ?)"));
            int item = 0;
            for (const Unidades &u : unidades) {
                fila.bindAll({r.id, ++item, u.activo, u.unidades});
                fila.execute();
            }
        }
        // Must follow the inserts, as the procedure receives only the id. The voucher number went
        // in as null and is read back after this call.
        db::Statement grabe(tr, QStringLiteral("execute procedure GRABE_DEPRECIACION ?"));
        grabe.bindAll({r.id});
        grabe.execute();
        db::Statement lea(tr, QStringLiteral("select ENCO_CONSEC, ENCO_NUMERO from DEPRECIACION where DEPR_ID = ?"));
        lea.bindAll({r.id});
        lea.execute();
        if (lea.fetch()) {
            r.comprobante = lea.value(0).toInt();
            r.numero = lea.value(1).toString().trimmed();
        }
        lea.closeCursor();
        return r;
    });
}

void borre(int id)
{
    db::retryOnConflict(fdm->Velquor, [&](db::Transaction &tr) {
        db::Statement s(tr, QStringLiteral("delete from DEPRECIACION where DEPR_ID = ?"));
        s.bindAll({id});
        s.execute();
    });
}

QList<Pendiente> pendientes_unidades(const QString &fecha)
{
    QList<Pendiente> r;
    for (const db::Row &f : fdm->Velquor.select(
             QStringLiteral("select ACTIVO, FECULT, UNIREST from ULTIMA_DEPRECIACION_UNIDADES(?)"), {fecha}))
        r.append({f.text(0).trimmed(), f.text(1).trimmed(), f.value(2).toInt()});
    return r;
}

}  // namespace depreciacion
