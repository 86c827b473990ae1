/*
 * Runs the price list operations as SQL on the company and builds the matching copies that are
 * replayed on the other companies. The local change and its copy share the same builder where
 * values are many: sentencia_bloque() for the bulk change, entradas_formula() for the formula, so
 * both sides bind the same values in the same order. Neither builder normalises the ranges, so
 * Rangos::normalice() has to run first. The recalculation works in two steps: recalcule() commits
 * and answers the changed keys, and copia_recalculo() then reads those rows again. replique()
 * sends a finished copy.
 */
#include "items/operaciones_precios.h"

#include "platform/ui/statusline.h"
#include "shell/dm.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

namespace precios {

namespace {

// Has to stay equal to the text Par::abierto() compares with; otherwise an open pair would be
// taken for a real condition.
const QString kAbierto = QStringLiteral("zz");

QVariant dec(const db::Decimal &d) { return QVariant::fromValue(d); }

void normalice_par(Par &p)
{
    if (p.desde.isEmpty() && p.hasta.isEmpty()) {
        p.hasta = kAbierto;
    }
}

}  // namespace

// Trims before testing, so a bound of blanks counts as empty. For the items, "100" with no upper
// bound becomes "100" to "100", a single item. With both empty the first test copies an empty text
// and the second then sets "zz", so their order matters.
void Rangos::normalice()
{
    articulos.desde = articulos.desde.trimmed();
    articulos.hasta = articulos.hasta.trimmed();
    if (articulos.hasta.isEmpty())
        articulos.hasta = articulos.desde;
    if (articulos.desde.isEmpty() && articulos.hasta.isEmpty())
        articulos.hasta = kAbierto;
    for (Par *p : {&familias, &grupos, &subgrupos, &marcas, &submarcas}) {
        p->desde = p->desde.trimmed();
        p->hasta = p->hasta.trimmed();
        normalice_par(*p);
    }
}

void copie_lista(db::Connection &empresa, int origen, int destino)
{
    db::Transaction tr(empresa);
    db::Statement sp(tr, QStringLiteral("execute procedure COPIA_LISTA_PRECIOS(?, ?)"));
    sp.bindAll({origen, destino});
    sp.execute();
    tr.commit();
}

// Overwrites `valores` and fills it in step with the question marks, since binding is by position.
// Without optional pairs there are eleven values: six settings, the list, and the item and family
// bounds. A brand range alone adds two, making thirteen.
QString sentencia_bloque(const CambioBloque &c, QVariantList &valores)
{
    // The subselect stays unclosed here so that the loop can append conditions to it; the
    // parenthesis is added last.
    QString sql = QStringLiteral("UPDATE PRECIOS_ARTICULO P SET PRAR_AUTO = ?, PRAR_MARGEN = ?, PRAR_UTIL = ?, PRAR_COMI = ?, "
                                 "PRAR_COMIMONTO = ?, PRAR_CANTMIN = ? WHERE LIPR_COD = ? AND ARTI_COD IN (SELECT ARTI_COD "
                                 "FROM ARTICULO A WHERE A.ARTI_COD >= ? AND A.ARTI_COD <= ? AND A.FAIN_COD >= ? AND "
                                 "A.FAIN_COD <= ?");
    valores = {c.automatico, dec(c.margen), dec(c.utilidad), dec(c.comision), dec(c.comision_monto), dec(c.cantidad_minima),
               c.lista, c.rangos.articulos.desde, c.rangos.articulos.hasta, c.rangos.familias.desde, c.rangos.familias.hasta};
    // The other pairs only when they are not open; the column names are fixed here.
    const struct {
        const Par *par;
        const char *columna;
    } pares[] = {{&c.rangos.grupos, "A.GRIN_COD"},
                 {&c.rangos.subgrupos, "A.SGIN_COD"},
                 {&c.rangos.marcas, "A.MARC_COD"},
                 {&c.rangos.submarcas, "A.ARTI_SUBM"}};
    for (const auto &p : pares) {
        // An open pair is left out, not bound, because in SQL a null column fails both
        // comparisons: an item without a brand would drop out of the change even though no brand
        // was asked for.
        if (p.par->abierto())
            continue;
        sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(QString::fromLatin1(p.columna));
        valores << p.par->desde << p.par->hasta;
    }
    sql += u')';
    return sql;
}

int cambie_en_bloque(db::Connection &empresa, const CambioBloque &cambio)
{
    QVariantList valores;
    const QString sql = sentencia_bloque(cambio, valores);
    db::Transaction tr(empresa);
    db::Statement s(tr, sql);
    s.bindAll(valores);
    s.execute();
    // Counts the rows the conditions matched, including those that already had these settings.
    const int filas = s.affectedRows();
    tr.commit();
    return filas;
}

QList<PrecioCambiado> recalcule(db::Connection &empresa, const QDate &fecha)
{
    // The automatic rows before and after, in the procedure's own transaction: what changed is what
    // the other companies get.
    const QString candidatos = QStringLiteral(
        "select P.LIPR_COD, P.ARTI_COD, P.PRAR_FIJO from PRECIOS_ARTICULO P join LISTA_PRECIOS L on L.LIPR_COD = P.LIPR_COD "
        "where L.LIPR_AUTO = 'S' and P.PRAR_AUTO = 'S'");
    db::Transaction tr(empresa);
    // Fixed price by list and item, keyed like "2|A10" for item A10 of list 2. It has to be filled
    // before the procedure runs, as the old prices cannot be read afterwards.
    QHash<QString, QVariant> antes;
    {
        db::Statement s(tr, candidatos);
        s.execute();
        while (s.fetch())
            antes.insert(s.value(0).toString() + u'|' + s.value(1).toString(), s.value(2));
    }
    {
        db::Statement sp(tr, QStringLiteral("execute procedure CAMBIO_PRECIOS(?)"));
        sp.bindAll({fecha});
        sp.execute();
    }
    QList<PrecioCambiado> cambiados;
    {
        db::Statement s(tr, candidatos + QStringLiteral(" order by P.LIPR_COD, P.ARTI_COD"));
        s.execute();
        while (s.fetch()) {
            const QString clave = s.value(0).toString() + u'|' + s.value(1).toString();
            // A row that was not a candidate before gives an invalid value, which counts as null:
            // it is reported if it now has a price and ignored if it has none.
            const QVariant previo = antes.value(clave);
            const QVariant ahora = s.value(2);
            // Nulls are compared before amounts, so going from no price to 0 is a change, while
            // null to null is not.
            const bool igual = previo.isNull() == ahora.isNull() &&
                               (previo.isNull() || previo.value<db::Decimal>() == ahora.value<db::Decimal>());
            if (!igual)
                cambiados << PrecioCambiado{s.value(0).toInt(), s.value(1).toString()};
        }
    }
    tr.commit();
    return cambiados;
}

// Bound by position: six settings followed by the two bounds of each of the six ranges, eighteen
// in all. Unlike in the bulk statement, open pairs are sent too, as an empty text and "zz",
// because the procedure call has a fixed number of inputs.
QVariantList entradas_formula(const Formula &f)
{
    const Rangos &r = f.rangos;
    return {f.origen,          f.destino,         f.operacion,       dec(f.valor),      f.decimales,
            f.iva,             r.articulos.desde, r.articulos.hasta, r.familias.desde,  r.familias.hasta,
            r.grupos.desde,    r.grupos.hasta,    r.subgrupos.desde, r.subgrupos.hasta, r.marcas.desde,
            r.marcas.hasta,    r.submarcas.desde, r.submarcas.hasta};
}

void aplique_formula(db::Connection &empresa, const Formula &formula)
{
    db::Transaction tr(empresa);
    // The switch of each company as it stands, turned off while the formula writes and put back
    // after; all of it in this transaction, so a refusal leaves every switch as it was.
    QList<QPair<QString, QVariant>> guardados;
    {
        // Read into memory first, because the next update overwrites the switch of every company
        // with 'N'.
        db::Statement s(tr, QStringLiteral("SELECT REPC_COMPANIA, REPC_REPLICA FROM REPLICACION_CONFIGURA WHERE REPC_TIPO = 126"));
        s.execute();
        while (s.fetch())
            guardados << qMakePair(s.value(0).toString(), s.value(1));
    }
    {
        db::Statement s(tr, QStringLiteral("UPDATE REPLICACION_CONFIGURA SET REPC_REPLICA = 'N' WHERE REPC_TIPO = 126"));
        s.execute();
    }
    {
        db::Statement sp(tr, QStringLiteral("execute procedure FORMULA_PRECIOS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        sp.bindAll(entradas_formula(formula));
        sp.execute();
    }
    {
        db::Statement s(tr, QStringLiteral("UPDATE REPLICACION_CONFIGURA SET REPC_REPLICA = ? WHERE REPC_TIPO = 126 AND "
                                           "REPC_COMPANIA = ?"));
        for (const auto &g : std::as_const(guardados)) {
            // The value goes first and the company second, following the statement and not the
            // stored pair. The switch is kept as a QVariant, so one that was null is put back as
            // null.
            s.bindAll({g.second, g.first});
            s.execute();
        }
    }
    tr.commit();
}

void borre_lista(db::Connection &empresa, int lista)
{
    db::Transaction tr(empresa);
    // Prices go before the header, so no price row is left pointing to a deleted list in between;
    // copia_borrado() keeps the same order.
    db::Statement precios(tr, QStringLiteral("delete from PRECIOS_ARTICULO where LIPR_COD = ?"));
    precios.bindAll({lista});
    precios.execute();
    db::Statement cabeza(tr, QStringLiteral("delete from LISTA_PRECIOS where LIPR_COD = ?"));
    cabeza.bindAll({lista});
    cabeza.execute();
    tr.commit();
}

// --- the copies --------------------------------------------------------------------------------------

TReplicador::Copia copia_encabezados(db::Connection &empresa)
{
    // LIPR_COD is selected last because it is the WHERE value of the update below. The insert
    // names its columns in that same order, so one row of twelve values serves both statements.
    QList<QVariantList> listas;
    for (const db::Row &r : empresa.select(QStringLiteral(
             "select LIPR_NOM, LIPR_COMI, LIPR_DIASMAX, LIPR_FECINI, LIPR_FECFIN, LIPR_MARGEN, LIPR_UTIL, LIPR_COMIMONTO, "
             "LIPR_MODIF, SUCU_ID, LIPR_AUTO, LIPR_COD from LISTA_PRECIOS order by LIPR_COD")))
        listas << r.values();
    TReplicador::Copia copia;
    // Captures the rows by value: the step runs later, on the target's transaction, and no longer
    // needs the company's connection.
    copia << [listas](db::Transaction &destino) {
        db::Statement cambia(destino, QStringLiteral(
                                          "UPDATE LISTA_PRECIOS SET LIPR_NOM = ?, LIPR_COMI = ?, LIPR_DIASMAX = ?, LIPR_FECINI = ?, "
                                          "LIPR_FECFIN = ?, LIPR_MARGEN = ?, LIPR_UTIL = ?, LIPR_COMIMONTO = ?, LIPR_MODIF = ?, "
                                          "SUCU_ID = ?, LIPR_AUTO = ? where LIPR_COD = ?"));
        db::Statement agrega(destino, QStringLiteral(
                                          "INSERT INTO LISTA_PRECIOS (LIPR_NOM, LIPR_COMI, LIPR_DIASMAX, LIPR_FECINI, LIPR_FECFIN, "
                                          "LIPR_MARGEN, LIPR_UTIL, LIPR_COMIMONTO, LIPR_MODIF, SUCU_ID, LIPR_AUTO, LIPR_COD) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariantList &v : listas) {
            cambia.bindAll(v);
            cambia.execute();
            // No row updated means the target lacks this list, so the same values are inserted.
            if (cambia.affectedRows() == 0) {
                agrega.bindAll(v);
                agrega.execute();
            }
        }
    };
    return copia;
}

TReplicador::Copia copia_nueva_lista(int origen, int destino)
{
    // Sends the call and not the resulting rows, so the outcome depends on what the target itself
    // holds for `origen`.
    return {replica::sentencia(QStringLiteral("execute procedure COPIA_LISTA_PRECIOS(?, ?)"), {origen, destino})};
}

TReplicador::Copia copia_borrado(int lista)
{
    return {replica::sentencia(QStringLiteral("delete from PRECIOS_ARTICULO where LIPR_COD = ?"), {lista}),
            replica::sentencia(QStringLiteral("delete from LISTA_PRECIOS where LIPR_COD = ?"), {lista})};
}

TReplicador::Copia copia_bloque(const CambioBloque &cambio)
{
    QVariantList valores;
    const QString sql = sentencia_bloque(cambio, valores);
    return {replica::sentencia(sql, valores)};
}

// Reads in a transaction of its own, so the recalculation must be committed before this is called.
// With no changed rows the company is not queried, and the copy still has one step, which updates
// nothing.
TReplicador::Copia copia_recalculo(db::Connection &empresa, const QList<PrecioCambiado> &cambiados)
{
    QList<QVariantList> filas;
    if (!cambiados.isEmpty()) {
        db::Transaction tr(empresa, db::Transaction::ReadOnly);
        // The two key columns come last to match the WHERE of the update on the target, so each
        // row is bound there as it was read.
        db::Statement s(tr, QStringLiteral("select PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_AUTO, PRAR_CONSUMO, PRAR_COMI, "
                                           "PRAR_COMIMONTO, PRAR_CANTMIN, LIPR_COD, ARTI_COD from PRECIOS_ARTICULO where "
                                           "LIPR_COD = ? and ARTI_COD = ?"));
        for (const PrecioCambiado &c : cambiados) {
            s.bindAll({c.lista, c.articulo});
            s.execute();
            // A price row that has disappeared since the recalculation is skipped.
            if (s.fetch())
                filas << s.row().values();
            // Ends the current result before the statement is bound again for the next key.
            s.closeCursor();
        }
        tr.commit();
    }
    TReplicador::Copia copia;
    copia << [filas](db::Transaction &destino) {
        db::Statement s(destino, QStringLiteral("UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = ?, PRAR_MARGEN = ?, PRAR_UTIL = ?, "
                                                "PRAR_AUTO = ?, PRAR_CONSUMO = ?, PRAR_COMI = ?, PRAR_COMIMONTO = ?, "
                                                "PRAR_CANTMIN = ? WHERE LIPR_COD = ? AND ARTI_COD = ?"));
        for (const QVariantList &v : filas) {
            s.bindAll(v);
            s.execute();
        }
    };
    return copia;
}

TReplicador::Copia copia_formula(const Formula &formula)
{
    return {replica::sentencia(
        QStringLiteral("execute procedure FORMULA_PRECIOS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        entradas_formula(formula))};
}

bool replica_inmediata() { return TReplicador::maestros_activos(true); }

// Needs the data module: fdm supplies the company connection and the replication one, and is used
// without a check.
void replique(QChar letra, const QString &clave, const TReplicador::Copia &copia)
{
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    // Without a main window (a tool, the tests) the running user is the data module's.
    if (replicador.usuario_conexion.isEmpty())
        replicador.usuario_conexion = fdm->usuario_actual;
    replicador.avance = [](const QString &texto) {
        // Tested on every message, since there may be no status line; the progress text is then
        // dropped and the copy goes on.
        if (fdm->statusLine())
            fdm->statusLine()->showText(texto);
    };
    TReplicador::muestre(replicador.replique_maestro(letra, clave, copia, TReplicador::Credencial::Usuario));
}

}  // namespace precios
