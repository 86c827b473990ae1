#include "stock/buscsalida.h"

#include "platform/db/database.h"
#include "shell/dm.h"
#include "stock/salida.h"

#include <QString>
#include <QVariant>

namespace salidas {

namespace {

TReplicador::Mensaje mensaje_error(const std::exception &e)
{
    TReplicador::Mensaje m;
    m.tipo = TReplicador::Mensaje::Tipo::Error;
    if (auto *d = dynamic_cast<const db::DbError *>(&e)) {
        m.texto = d->message();
        m.codigos = d->codes();
    } else {
        m.texto = QString::fromLocal8Bit(e.what());
    }
    return m;
}

// The entry's annulment waits in the queue. Its row carries the exit's id, as every annulment row
// does; the entries' own annulments (company "INV") use the same letter with the entry's id, so when
// an entry's row holds that key the exit's row takes a new id of the queue. Either way ARTI_COD names
// the exit (prefix and number) and RPAE_CIA the company whose entry is to be annulled. A row of this
// exit already waiting stays as it is.
void encole_anulacion(db::Connection &empresa, qint64 id, const QString &referencia, const QString &compania,
                      const QString &base)
{
    db::Transaction tr(empresa);
    qint64 clave = id;
    {
        db::Statement ya(tr, QStringLiteral("select RPAE_CIA, ARTI_COD from REPLICA_ARTICULO_ESTADO where RPAE_ID = ? and "
                                            "RPAE_TIPO = 'e'"));
        ya.bindAll({id});
        ya.execute();
        if (ya.fetch()) {
            const bool propia = ya.value(0).toString().trimmed() == compania.left(3).trimmed() &&
                                ya.value(1).toString().trimmed() == referencia;
            ya.closeCursor();
            if (propia) {
                tr.rollback();
                return;
            }
            db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_REPLICART"));
            sp.execute();
            clave = sp.value(QStringLiteral("ID")).toLongLong();
        }
    }
    db::Statement ins(tr, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                                         "RPAE_SERVIDOR) values (?, ?, ?, 'e', ?)"));
    ins.bindAll({clave, referencia, compania.left(3), base});
    ins.execute();
    tr.commit();
}

}  // namespace

TReplicador::Resultado anule_entrada_otra_compania(db::Connection &empresa, db::Connection &replica, qint64 id)
{
    TReplicador::Resultado r;
    QString referencia, compania, base;
    qint64 entrada = 0;
    try {
        const db::Row s = empresa.selectOne(QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_ENTCIA, SALI_ENTBASE, "
                                                           "coalesce(SALI_ENTID, 0) from SALIDAS where SALI_ID = ?"),
                                            {id});
        if (s.isEmpty())
            return r;
        referencia = s.text(0).trimmed() + s.text(1).trimmed();
        compania = s.text(2).trimmed();
        base = s.text(3).trimmed();
        entrada = s.value(4).toLongLong();
    } catch (const std::exception &e) {
        r.mensajes << mensaje_error(e);
        return r;
    }
    // No entry was asked for elsewhere.
    if (base.isEmpty())
        return r;

    TReplicador rep(empresa, replica);
    // The database is the one recorded, as it was reached when the entry was written.
    const TReplicador::Destino destino{base, base, TReplicador::Credencial::Replicacion};
    bool hecho = rep.conecte_replica(destino, r);
    if (hecho) {
        const TReplicador::Paso anule = [&](db::Transaction &tr) {
            // The entry by its id there, while it is still the one this exit wrote (its reference is the
            // exit's prefix and number); else the entries that carry that reference and an "SL" concept.
            bool por_id = false;
            if (entrada > 0) {
                db::Statement busca(tr, QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = ? and ENTR_REFER = ?"));
                busca.bindAll({entrada, referencia});
                busca.execute();
                por_id = busca.fetch() && busca.value(0).toInt() > 0;
                busca.closeCursor();
            }
            if (por_id) {
                db::Statement u(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ? and ENTR_ANULADO = 'N'"));
                u.bindAll({entrada});
                u.execute();
            } else {
                db::Statement u(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID > 0 and ENTR_REFER = ? "
                                                   "and ENTR_CONC starting with 'SL' and ENTR_ANULADO = 'N'"));
                u.bindAll({referencia});
                u.execute();
            }
        };
        hecho = rep.ejecute({anule}, r);
    }
    replica.close();
    if (hecho) {
        r.replicadas << base;
        return r;
    }
    try {
        encole_anulacion(empresa, id, referencia, compania, base);
        r.pendientes << base;
    } catch (const std::exception &e) {
        r.mensajes << mensaje_error(e);
    }
    return r;
}

}  // namespace salidas

Tfbuscsalida::Tfbuscsalida(QWidget *parent) : TBusquedaDocumento(salidas::definicion(), parent) {}

Tfbuscsalida::~Tfbuscsalida() = default;

void Tfbuscsalida::despues_de_anular(qint64 id)
{
    if (!fdm)
        return;
    TReplicador::muestre(salidas::anule_entrada_otra_compania(fdm->Velquor, fdm->ConReplica, id));
}
