/*
 * Copies item master data and inventory documents from the company database to other companies'
 * databases, with a queue table, REPLICA_ARTICULO_ESTADO, of what has not arrived. Master data
 * travels as a list of steps built from values read beforehand, so one list serves every
 * registered company. A document is read into a Documento, given a target and prefix, and written
 * under a new id. Both write their queue row first, work on the target in one transaction and
 * delete the row last; an annulment is tried first and queued on failure. The connection replica_
 * is repointed for each target.
 */
#include "shell/replicador.h"

#include "platform/files/secrets.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/principal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <iterator>
#include <memory>

namespace {

const QString kRepInventario = QStringLiteral("INVENTARIO");
const QString kRepArticulos = QStringLiteral("ARTICULOS");
const QString kRepExistencias = QStringLiteral("EXISTENCIAS");

// Without the data module the answer is an empty text, which differs from "SI", so the switches
// read through here count as off instead of failing.
QString repConfig(const QString &categoria, const QString &propiedad)
{
    return fdm ? fdm->configuracion(kRepInventario, categoria, propiedad) : QString();
}

TReplicador::Mensaje repInformacion(const QString &texto, TReplicador::Mensaje::Tipo tipo = TReplicador::Mensaje::Tipo::Informacion)
{
    TReplicador::Mensaje m;
    m.tipo = tipo;
    m.texto = texto;
    return m;
}

// A database error brings its own message and its engine codes, which muestre() hands on to the
// error screen; any other exception has just its what() text, read in the system's 8-bit encoding,
// and leaves `codigos` empty.
TReplicador::Mensaje repError(const std::exception &e)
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

}  // namespace

QStringList TReplicador::Resultado::textos() const
{
    QStringList t;
    for (const Mensaje &m : mensajes)
        t << m.texto;
    return t;
}

// The settings are taken from the main window and the data module once, here. When either is
// missing, or the main window has no separator, the member keeps the value it already had, so the
// class can also be built without a user interface.
TReplicador::TReplicador(db::Connection &empresa, db::Connection &replica) : empresa_(empresa), replica_(replica)
{
    if (fprincipal) {
        if (!fprincipal->separador_ruta.isEmpty())
            separador = fprincipal->separador_ruta;
        usuario_conexion = fprincipal->usuario_conexion;
        clave_conexion = fprincipal->clave_conexion();
    }
    if (fdm)
        usuario_programa = fdm->usuario_actual;
}

// --- building blocks -------------------------------------------------------------------------------

void TReplicador::apunte_replica(const Destino &destino)
{
    // The connection is closed before its parameters change, so that what is set here belongs to
    // the next open() and a target left open by an earlier attempt cannot receive this copy.
    replica_.close();
    replica_.params().database = destino.base;
    // Two identities are possible: the replication user, whose name is in the configuration and
    // whose password is in the secrets file, or the user and password of the present connection.
    // The role and character set that follow are the same for both.
    if (destino.credencial == Credencial::Replicacion) {
        replica_.params().user = repConfig(kRepArticulos, QStringLiteral("NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS"));
        replica_.params().password = files::readSecret(files::replicationSecretKey());
    } else {
        replica_.params().user = usuario_conexion;
        replica_.params().password = clave_conexion;
    }
    replica_.params().role = Tfdm::rol_programa();
    replica_.params().charset = QStringLiteral("WIN1252");
    // The program user of the target's audit rows is set by the first statement of every copy
    // (sesion()), in the copy's own transaction: no round trip of its own.
    replica_.afterConnect = nullptr;
}

// Writes the program user into the target session's context variable USUARIO. It has to run before
// the first write of each transaction, because the rows written later are audited under that name.
// The name is cut to LargoUsuario characters.
void TReplicador::sesion(db::Transaction &tr) const
{
    db::Statement s(tr, QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"));
    s.bindAll({usuario_programa.left(Tfdm::LargoUsuario)});
    s.execute();
    // The function is called as the select produces its row, so the row is fetched although its
    // value is not used; the cursor is then closed so the transaction goes on with nothing open.
    s.fetch();
    s.closeCursor();
}

// On true the connection is open and the caller must close it after its work. On false it is
// closed again and the reason is already among the messages of `r`, so callers just leave.
bool TReplicador::conecte_replica(const Destino &destino, Resultado &r)
{
    apunte_replica(destino);
    try {
        replica_.open();
    } catch (const std::exception &) {
        // The engine's text may name the file; the user is told which company, as always.
        replica_.close();
        r.mensajes << repInformacion(QStringLiteral("No se pudo entablar la conexión con ") + destino.nombre);
        return false;
    }
    return true;
}

// A null side and a blank one give the same text. The queue's key includes the side, and rows are
// inserted, looked up and deleted through this one conversion, so a row written without a side is
// found again later.
QString TReplicador::texto_lado(QChar lado)
{
    return lado.isNull() || lado == u' ' ? QStringLiteral("") : QString(lado);
}

// Queues a copy under a fresh id from the queue's sequence and returns that id, which
// quite_pendiente() needs. The commit happens here, before the target is touched, so the row
// survives whatever happens to the copy. A failure is thrown to the caller, who then must not try
// the copy.
int TReplicador::registre_pendiente(QChar letra, const QString &referencia, const QString &compania,
                                    const QString &servidor, QChar lado)
{
    db::Transaction tr(empresa_);
    db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_REPLICART"));
    sp.execute();
    const int id = sp.value(QStringLiteral("ID")).toInt();
    db::Statement ins(tr, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                                         "RPAE_LADO, RPAE_SERVIDOR) values (?, ?, ?, ?, ?, ?)"));
    ins.bindAll({id, referencia, compania, QString(letra), texto_lado(lado), servidor});
    ins.execute();
    tr.commit();
    return id;
}

// Queues under the document's own id when that key is free. The key returned may differ from `id`,
// so whoever deletes the row afterwards must use the returned one.
int TReplicador::registre_pendiente_id(int id, QChar letra, const QString &referencia, const QString &compania,
                                       const QString &servidor, QChar lado)
{
    // The key (id, letter, company, side) keeps apart the rows document families write under their own
    // ids: an entry's annulment for the stock company ("e", "INV", the entry's id) and an exit's
    // annulment of the entry it wrote elsewhere ("e", that company's code, the exit's id) differ in
    // the company, the two sides of a transfer in the side. A row belongs to one document (its letter,
    // company, side and reference); another one's row on the whole key is never overwritten: this one
    // then takes a free key from the queue's sequence, and the retry finds the document by its
    // reference. The same document queued again keeps its one row (its database brought up to date).
    db::Transaction tr(empresa_);
    const QString tipo(letra);
    const QString ld = texto_lado(lado);
    int clave = 0;
    {
        // Looks for a row this document already has, by letter, company, side and reference,
        // whatever its id. The order prefers the id asked for: with rows 40 and 57 and `id` 40 the
        // iif gives 0 to row 40 and it wins; with rows 38 and 57 both get 1 and the lower, 38, is
        // taken. The inner block ends the statement before the update below.
        db::Statement propia(tr, QStringLiteral("select RPAE_ID from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = ? and "
                                                "RPAE_CIA = ? and RPAE_LADO = ? and ARTI_COD = ? "
                                                "order by iif(RPAE_ID = ?, 0, 1), RPAE_ID"));
        propia.bindAll({tipo, compania, ld, referencia, id});
        propia.execute();
        if (propia.fetch())
            clave = propia.value(0).toInt();
    }
    // Here 0 means that no row was found. The key columns stay as they are and just the target
    // database is renewed, so queueing the same document twice leaves one row.
    if (clave != 0) {
        db::Statement u(tr, QStringLiteral("update REPLICA_ARTICULO_ESTADO set RPAE_SERVIDOR = ? where RPAE_ID = ? and "
                                           "RPAE_TIPO = ? and RPAE_CIA = ? and RPAE_LADO = ?"));
        u.bindAll({servidor, clave, tipo, compania, ld});
        u.execute();
        tr.commit();
        return clave;
    }
    db::Statement libre(tr, QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_ID = ? and RPAE_TIPO = ? "
                                           "and RPAE_CIA = ? and RPAE_LADO = ?"));
    clave = id;
    // Tries the document's id first and then ids of the sequence until a key is free. If entry 12
    // finds key 12 held by another reference and the sequence gives 501, key 501 is checked in
    // turn before it is used. The cursor is closed on each round because the same statement is
    // bound again.
    for (;;) {
        libre.bindAll({clave, tipo, compania, ld});
        libre.execute();
        const bool ocupada = libre.fetch() && libre.value(0).toInt() > 0;
        libre.closeCursor();
        if (!ocupada)
            break;
        db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_REPLICART"));
        sp.execute();
        clave = sp.value(QStringLiteral("ID")).toInt();
    }
    db::Statement ins(tr, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                                         "RPAE_LADO, RPAE_SERVIDOR) values (?, ?, ?, ?, ?, ?)"));
    ins.bindAll({clave, referencia, compania, tipo, ld, servidor});
    ins.execute();
    tr.commit();
    return clave;
}

// All four parts of the key are compared, since the id alone is not unique in the queue: an entry
// and an exit can both wait under id 12 with different letters. Deleting a row that is not there
// changes nothing.
void TReplicador::quite_pendiente(int id, QChar letra, const QString &compania, QChar lado)
{
    empresa_.execute(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO where RPAE_ID = ? and RPAE_TIPO = ? and RPAE_CIA = ? "
                                    "and RPAE_LADO = ?"),
                     {id, QString(letra), compania, texto_lado(lado)});
}

// Runs the steps in their order inside one transaction of the target, which must be open already.
// A step reports failure by throwing; the remaining steps are then skipped. An empty copy commits
// without changing any table and counts as done.
bool TReplicador::ejecute(const Copia &copia, Resultado &r)
{
    try {
        db::Transaction tr(replica_);
        sesion(tr);
        for (const Paso &paso : copia)
            paso(tr);
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        // The transaction rolled back: nothing of this copy is on the target.
        r.mensajes << repError(e);
        return false;
    }
}

// --- the master family -----------------------------------------------------------------------------

bool TReplicador::maestros_activos(bool inmediata)
{
    // The general switch comes first: unless it is "SI" nothing is copied, whatever the mode. With
    // `inmediata` true the mode must also be "INMEDIATA"; with false, as a periodic run would ask,
    // the switch alone decides.
    if (repConfig(kRepArticulos, QStringLiteral("REPLICAR CAMBIOS EN ARTICULOS")) != QLatin1String("SI"))
        return false;
    return !inmediata ||
           repConfig(kRepArticulos, QStringLiteral("REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA "
                                             "CIERTOS MINUTOS")) == QLatin1String("INMEDIATA");
}

QString TReplicador::base_maestro(const QString &servidor, const QString &compania) const
{
    return servidor + separador + QStringLiteral("datos") + separador + compania.trimmed() + separador +
           QStringLiteral("velquor.fdb");
}

// Sends one copy of master data to each company of REPLICA_COMPANIA. With companies 01, 02 and 03,
// of which 02 does not answer, `hechos` ends as 0 and 2, `replicadas` as 01 and 03, and
// `pendientes` as 02, whose queue row stays. A failure in one company does not stop the others.
TReplicador::Resultado TReplicador::replique_maestro(QChar letra, const QString &clave, const Copia &copia,
                                                     Credencial credencial)
{
    Resultado r;
    QList<db::Row> companias;
    try {
        companias = empresa_.select(QStringLiteral("select RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR from REPLICA_COMPANIA"));
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return r;
    }
    // With no company registered the result is empty: no messages, nothing pending and no queue
    // row.
    if (companias.isEmpty())
        return r;
    // The queue rows of every company first, in one transaction: each exists before its attempt.
    QList<int> ids;
    // `ids` runs parallel to `companias`: position i holds the queue id of company i, and the
    // deletion below depends on it. All the rows are committed together, so either each company
    // has its row or none has and the method returns.
    try {
        db::Transaction tr(empresa_);
        db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_REPLICART"));
        db::Statement ins(tr, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                                             "RPAE_LADO, RPAE_SERVIDOR) values (?, ?, ?, ?, '', ?)"));
        for (const db::Row &cia : companias) {
            sp.execute();
            const int id = sp.value(QStringLiteral("ID")).toInt();
            ins.bindAll({id, clave, cia.text(0).trimmed(), QString(letra), cia.text(2)});
            ins.execute();
            ids << id;
        }
        tr.commit();
    } catch (const std::exception &e) {
        // Without its row a copy could be lost unnoticed: nothing is tried.
        r.mensajes << repError(e);
        return r;
    }
    QList<qsizetype> hechos;
    for (qsizetype i = 0; i < companias.size(); ++i) {
        const db::Row &cia = companias.at(i);
        const QString cod = cia.text(0).trimmed();
        const QString nombre = cia.text(1);
        const QString servidor = cia.text(2);
        // The company is listed as pending before its attempt, so each `continue` below leaves it
        // there. The removeLast() after a success takes out this same entry, because nothing else
        // is appended to `pendientes` in between.
        r.pendientes << cod;
        if (!conecte_replica({base_maestro(servidor, cod), nombre, credencial}, r))
            continue;
        // The progress text is shown once the connection is open and cleared with an empty text
        // afterwards, also when the copy failed. `avance` is optional and is tested on each use.
        if (avance)
            avance(QStringLiteral("Actualizando información en la compañia ") + nombre + QStringLiteral(" ..."));
        const bool hecho = ejecute(copia, r);
        replica_.close();
        if (avance)
            avance(QString());
        if (!hecho)
            continue;
        // Keeps the position and not the code, because the deletion needs both the id from `ids`
        // and the company from `companias`.
        hechos << i;
        r.pendientes.removeLast();
        r.replicadas << cod;
    }
    // The rows of the companies the copy reached go, together.
    if (!hechos.isEmpty()) {
        try {
            db::Transaction tr(empresa_);
            db::Statement del(tr, QStringLiteral("delete from REPLICA_ARTICULO_ESTADO where RPAE_ID = ? and RPAE_TIPO = ? and "
                                                 "RPAE_CIA = ? and RPAE_LADO = ''"));
            for (qsizetype i : hechos) {
                del.bindAll({ids.at(i), QString(letra), companias.at(i).text(0).trimmed()});
                del.execute();
            }
            tr.commit();
        } catch (const std::exception &e) {
            // The copies are there; their rows stay and a retry finds them done.
            r.mensajes << repError(e);
            // The deletion was one transaction, so no row has gone: the companies reached are
            // moved back to pending, which keeps the result in step with the queue.
            r.pendientes << r.replicadas;
            r.replicadas.clear();
        }
    }
    return r;
}

// --- the document family ---------------------------------------------------------------------------

struct TReplicador::Tabla {
    // The names from which the SQL of one kind of document is put together. `cabeza` and `linea`
    // are column prefixes without the underscore, `procedimiento` gives new ids, `prefijo_bodega`
    // is the column of BODEGA with the copy's prefix, and `tipo` is the number written in
    // TIDO_COD. The objects below are filled by position, so the order of the fields matters.
    QString tabla, detalle, cabeza, linea, procedimiento, prefijo_bodega;
    int tipo;
};

// Both objects are built at first use and live until the program ends, so the reference may be
// kept. Their texts go into SQL unbound and therefore must stay constants of the code.
const TReplicador::Tabla &TReplicador::tabla(bool salida)
{
    static const Tabla entradas{QStringLiteral("ENTRADAS"),        QStringLiteral("ENTRADAS_DETALLE"),
                                QStringLiteral("ENTR"),            QStringLiteral("ENDE"),
                                QStringLiteral("CAMBIE_ID_ENTRADA"), QStringLiteral("BODE_PREFENTREP"), 11};
    static const Tabla salidas{QStringLiteral("SALIDAS"),        QStringLiteral("SALIDAS_DETALLE"),
                               QStringLiteral("SALI"),           QStringLiteral("SADE"),
                               QStringLiteral("CAMBIE_ID_SALIDA"), QStringLiteral("BODE_PREFSALREP"), 12};
    return salida ? salidas : entradas;
}

namespace {

// The header values a copy takes from its document, and those of each line.
const QStringList &repCamposCabeza()
{
    // These are column names without their table prefix. A transfer read from TRAN_ columns can
    // thus be written to SALI_ or ENTR_ columns: the reader strips its own prefix and
    // escriba_documento() adds that of the target table.
    static const QStringList c{QStringLiteral("NUMERO"), QStringLiteral("FECHA"),  QStringLiteral("IMPTOS"),
                               QStringLiteral("NOMTERC"), QStringLiteral("OBS"),   QStringLiteral("USUARIO")};
    return c;
}
const QStringList &repCamposLinea()
{
    // ARTI_COD and BODE_COD are missing from this list because they carry no line prefix; the
    // writer adds them itself, along with the ANULADO and TRANSMIT flags, which start at "N" and
    // are not taken from the source.
    static const QStringList c{QStringLiteral("ITEM"),    QStringLiteral("CANT"),    QStringLiteral("UNIDAD"),
                               QStringLiteral("LOTE"),    QStringLiteral("FACTOR"),  QStringLiteral("DESC"),
                               QStringLiteral("OBS"),     QStringLiteral("IVAPORC"), QStringLiteral("IVAMONTO"),
                               QStringLiteral("CONSUMO"), QStringLiteral("CODBAR"),  QStringLiteral("COSTO"),
                               QStringLiteral("TOTAL")};
    return c;
}

// The values of a row keyed without the table prefix ("ENTR_NUMERO" -> "NUMERO"); other columns
// (BODE_COD, ARTI_COD, TERC_NIT, PREF_PRE) keep their names.
QVariantMap repSinPrefijo(const db::Row &fila, const QString &prefijo)
{
    QVariantMap m;
    // The underscore is part of what is compared, so with prefix "ENTR" a column such as "ENTREGA"
    // would keep its whole name.
    const QString p = prefijo + u'_';
    for (int i = 0; i < fila.count(); ++i) {
        const QString nombre = fila.columns().at(i).name;
        m.insert(nombre.startsWith(p) ? nombre.mid(p.size()) : nombre, fila.value(i));
    }
    return m;
}

}  // namespace

bool TReplicador::documentos_activos()
{
    return repConfig(kRepExistencias, QStringLiteral("REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS")) ==
           QLatin1String("SI");
}

namespace {

// The table is created at the first call, so a kind can register itself during static
// initialisation, whatever the order of the source files. Pointers into it come out of
// miembro_registrado(), and a later registration can move the entries, so they are to be used at
// once and not stored.
QHash<QChar, TReplicador::Miembro> &repMiembros()
{
    static QHash<QChar, TReplicador::Miembro> m;
    return m;
}

}  // namespace

// The letter is stored in upper case and looked up the same way, so the lower-case letter of an
// annulment finds the same member. Registering a letter again replaces its earlier entry.
void TReplicador::registre_miembro(QChar letra, const Miembro &m) { repMiembros().insert(letra.toUpper(), m); }

// Builds a document from rows read by position, so a member's query must return its header columns
// in this order: prefix, number, date, warehouse, TERC_NIT, third party's name, IMPTOS, OBS,
// USUARIO and ANULADO, which are columns 0 to 9. The column names do not matter. The letter is
// left for lea_documento() to set.
TReplicador::Documento TReplicador::documento_miembro(int tipo, qint64 id, bool salida, const QString &concepto,
                                                     const db::Row &h, const QList<db::Row> &lineas,
                                                     const QString &sufijo_concepto)
{
    Documento d;
    d.tipo = tipo;
    d.id = id;
    d.salida = salida;
    d.concepto = concepto;
    d.prefijo = h.text(0).trimmed();
    d.numero = h.text(1).trimmed();
    d.bodega = h.text(3).trimmed();
    d.anulado = h.text(9) == QLatin1String("S");
    // The prefix and number are set above before referencia() is asked for. The concept of the
    // copy is cut to 60 characters, so with a long suffix it is the end of the suffix that goes.
    d.concepto_copia = (d.concepto + d.referencia() + sufijo_concepto).left(60);
    d.encabezado = {{QStringLiteral("PREF_PRE"), h.value(0)}, {QStringLiteral("NUMERO"), h.value(1)},
                    {QStringLiteral("FECHA"), h.value(2)},    {QStringLiteral("BODE_COD"), h.value(3)},
                    {QStringLiteral("TERC_NIT"), h.value(4)}, {QStringLiteral("NOMTERC"), h.text(5).trimmed().left(60)},
                    {QStringLiteral("IMPTOS"), h.value(6)},   {QStringLiteral("OBS"), h.value(7)},
                    {QStringLiteral("USUARIO"), h.value(8)},  {QStringLiteral("ANULADO"), h.value(9)}};
    // The names of the line values by position: column 0 of a line is ITEM, column 3 CANT and
    // column 14 TOTAL. A member's line query must give its 15 columns in this order; adding a name
    // here means adding a column to each of those queries.
    static const char *const claves[] = {"ITEM", "ARTI_COD", "BODE_COD", "CANT",    "UNIDAD", "LOTE",  "FACTOR", "DESC",
                                         "OBS",  "IVAPORC",  "IVAMONTO", "CONSUMO", "CODBAR", "COSTO", "TOTAL"};
    for (const db::Row &l : lineas) {
        QVariantMap m;
        for (int i = 0; i < int(std::size(claves)); ++i)
            m.insert(QString::fromLatin1(claves[i]), l.value(i));
        d.lineas << m;
    }
    return d;
}

const TReplicador::Miembro *TReplicador::miembro_registrado(QChar letra)
{
    const auto it = repMiembros().constFind(letra.toUpper());
    return it == repMiembros().constEnd() ? nullptr : &it.value();
}

// A letter that no member has registered counts as retryable; a registered one answers with its
// own flag.
bool TReplicador::reintentable(QChar letra)
{
    const Miembro *m = miembro_registrado(letra);
    return !m || m->reintento;
}

// Reads a document from the company. A registered letter is read by its own function, and then the
// registration decides the type and direction, not the `salida` received. Other letters are read
// from the entry or exit tables. A document that is not found comes back with its id and type but
// an empty `encabezado`.
TReplicador::Documento TReplicador::lea_documento(QChar letra, bool salida, qint64 id, const QString &concepto)
{
    if (const Miembro *m = miembro_registrado(letra)) {
        Documento d = m->lea ? m->lea(empresa_, id) : Documento();
        d.letra = letra.toUpper();
        d.tipo = m->tipo;
        d.id = id;
        d.salida = m->salida;
        // The concept is chosen in three steps: the one the member's reader set, else the
        // caller's, else the registered one.
        if (d.concepto.isEmpty())
            d.concepto = concepto.isEmpty() ? m->concepto : concepto;
        return d;
    }
    const Tabla &t = tabla(salida);
    Documento d;
    d.letra = letra;
    d.tipo = t.tipo;
    d.id = id;
    d.salida = salida;
    d.concepto = concepto;
    // Table and column names come from the fixed table above; the id is bound.
    const db::Row cabeza = empresa_.selectOne(QStringLiteral("select * from %1 where %2_ID = ?").arg(t.tabla, t.cabeza), {id});
    if (cabeza.isEmpty())
        return d;
    // The values are kept without prefix for the writer, and those that steer the copy (prefix,
    // number, warehouse and annulled flag) are also taken out, trimmed, into fields of their own.
    d.encabezado = repSinPrefijo(cabeza, t.cabeza);
    d.prefijo = d.encabezado.value(QStringLiteral("PREF_PRE")).toString().trimmed();
    d.numero = d.encabezado.value(QStringLiteral("NUMERO")).toString().trimmed();
    d.bodega = d.encabezado.value(QStringLiteral("BODE_COD")).toString().trimmed();
    d.anulado = d.encabezado.value(QStringLiteral("ANULADO")).toString() == QLatin1String("S");
    for (const db::Row &l : empresa_.select(
             QStringLiteral("select * from %1 where %2_ID = ? order by %3_ITEM").arg(t.detalle, t.cabeza, t.linea), {id}))
        d.lineas << repSinPrefijo(l, t.linea);
    return d;
}

bool TReplicador::dos_lados(QChar letra) { return letra.toUpper() == u'T'; }

// Splits a transfer into the documents its copies are made from. One from warehouse 01 to 02 gives
// an exit in 01 and, once CONFIRMA is "S", an entry in 02; unconfirmed it gives just the exit.
// Other letters and an unknown id give an empty list.
QList<TReplicador::Documento> TReplicador::lea_lados(QChar letra, qint64 id, const QString &concepto)
{
    QList<Documento> lados;
    if (!dos_lados(letra))
        return lados;
    // The third party's name is fetched under the alias TRAN_NOMTERC so that repSinPrefijo() turns
    // it into NOMTERC, the key under which the writer looks for it.
    const db::Row cabeza = empresa_.selectOne(QStringLiteral("select t.*, (select first 1 TERC_NOM from TERCEROS where "
                                                             "TERC_NIT = t.TERC_NIT) as TRAN_NOMTERC from TRASFERENCIAS t "
                                                             "where t.TRAN_ID = ?"),
                                              {id});
    if (cabeza.isEmpty())
        return lados;
    Documento d;
    d.letra = letra.toUpper();
    // 13 is the type of a transfer. The copy keeps it in its TIPOREF column, and the writer also
    // uses it to choose the wording when the copy is already there.
    d.tipo = 13;
    d.id = id;
    d.concepto = concepto.isEmpty() ? QStringLiteral("Traslado No.") : concepto;
    d.encabezado = repSinPrefijo(cabeza, QStringLiteral("TRAN"));
    d.prefijo = d.encabezado.value(QStringLiteral("PREF_PRE")).toString().trimmed();
    d.numero = d.encabezado.value(QStringLiteral("NUMERO")).toString().trimmed();
    d.anulado = d.encabezado.value(QStringLiteral("ANULADO")).toString() == QLatin1String("S");
    for (const db::Row &l : empresa_.select(QStringLiteral("select * from TRASFERENCIAS_DETALLE where TRAN_ID = ? order by TRAS_ITEM"),
                                            {id}))
        d.lineas << repSinPrefijo(l, QStringLiteral("TRAS"));
    // `d` is complete at this point, lines included; each side starts as a copy of it and changes
    // its side, direction and warehouse.
    const QString destino = d.encabezado.value(QStringLiteral("BODDES")).toString().trimmed();
    // The exit side leaves the origin with the line's lot.
    Documento salida = d;
    salida.lado = u'S';
    salida.salida = true;
    salida.bodega = d.encabezado.value(QStringLiteral("BODE_COD")).toString().trimmed();
    lados << salida;
    // The entry side enters the destination, once the delivery is confirmed.
    if (d.encabezado.value(QStringLiteral("CONFIRMA")).toString() == QLatin1String("S") && !destino.isEmpty()) {
        // The warehouse is replaced in two places: destino_documento() reads `bodega` to find the
        // target, while escriba_documento() takes the BODE_COD of the header for the row it
        // inserts and for lines that have none.
        Documento entrada = d;
        entrada.lado = u'E';
        entrada.salida = false;
        entrada.bodega = destino;
        entrada.encabezado.insert(QStringLiteral("BODE_COD"), destino);
        lados << entrada;
    }
    return lados;
}

QString TReplicador::base_documento(const QString &compania) const
{
    // A text with a colon is taken as a complete database path and returned as it came, so what
    // BODE_REPLICA or the configuration holds may be a path or a company code. A code such as 02
    // is placed under `ubicacion`, or under the location of the present database when that is
    // empty.
    if (compania.contains(u':'))
        return compania;
    QString u = ubicacion;
    if (u.isEmpty())
        u = ::ubicaciondb(fprincipal ? fprincipal->ubicacion_bd : QString());
    return u + separador + QStringLiteral("datos") + separador + compania + separador + QStringLiteral("velquor.fdb");
}

// Decides where a document is copied and with which prefix. The warehouse's own BODE_REPLICA comes
// first, then the configured stock company unless `solo_bodega` is set. An empty `base` on return
// means that the document is not copied, and is no error. Database failures are thrown.
void TReplicador::destino_documento(const Documento &doc, QString &base, QString &prefijo, bool solo_bodega)
{
    const Propio *p = doc.propio ? propio(doc.letra) : nullptr;
    // The column name is put into the statement as text because a column cannot be a parameter; it
    // comes from the registration or from the fixed table, and the warehouse code is bound.
    const QString prefijo_bodega = p ? p->prefijo_bodega : tabla(doc.salida).prefijo_bodega;
    base.clear();
    prefijo.clear();
    const db::Row b = empresa_.selectOne(
        QStringLiteral("select BODE_REPLICA, %1 from BODEGA where BODE_COD = ?").arg(prefijo_bodega), {doc.bodega});
    const QString replica = b.text(0).trimmed();
    QString destino;
    if (!replica.isEmpty())
        destino = replica;
    else if (!solo_bodega)
        destino = repConfig(kRepExistencias, QStringLiteral("CODIGO COMPAÑIA CONSULTA EXISTENCIAS")).trimmed();
    if (destino.isEmpty())
        return;
    base = base_documento(destino);
    // The warehouse's replica prefix of the kind, else the document's own prefix, wherever the target
    // came from (a copy needs a prefix: PREF_PRE is never null there); a member that keeps that prefix
    // to the warehouse's own company uses its own prefix in the configured one.
    const Miembro *m = miembro_registrado(doc.letra);
    // For example, a document with prefix "A" in a warehouse whose replica prefix is "R1" is
    // copied as "R1". If its member sets `prefijo_solo_en_replica` and the warehouse names no
    // company of its own, the copy keeps "A"; it also keeps "A" when the warehouse's prefix is
    // blank.
    prefijo = m && m->prefijo_solo_en_replica && replica.isEmpty() ? QString() : b.text(1).trimmed();
    if (prefijo.isEmpty())
        prefijo = doc.prefijo;
}

// Writes the document on the target, where replica_ must be open. True means that the copy is
// there, written now or found from before, so the caller may drop its queue row; that makes
// repeating a copy harmless. False means that the transaction was undone and the error is in `r`.
bool TReplicador::escriba_documento(const Documento &doc, const QString &prefijo, Resultado &r)
{
    if (doc.propio)
        return escriba_propio(doc, prefijo, r);
    const Tabla &t = tabla(doc.salida);
    const QString px = t.cabeza + u'_';
    const QString pl = t.linea + u'_';
    try {
        db::Transaction tr(replica_);
        sesion(tr);
        // Copied before? Found by the document it comes from and the prefix of the copy.
        {
            // The comparison "is not distinct from" also matches two null prefixes, which "="
            // would not. The direction needs no test of its own: entries and exits are in
            // different tables, so the two sides of one transfer do not find each other here.
            db::Statement dup(tr, QStringLiteral("select first 1 %1ID from %2 where %1TIPOREF = ? and %1IDREF = ? and "
                                                 "PREF_PRE is not distinct from ?")
                                      .arg(px, t.tabla));
            dup.bindAll({doc.tipo, doc.id, prefijo});
            dup.execute();
            const bool existe = dup.fetch() && dup.value(0).toLongLong() != 0;
            dup.closeCursor();
            if (existe) {
                // Nothing but the session variable was set so far, so the transaction is simply
                // given up before the message is chosen.
                tr.rollback();
                // A transfer's entry side found is passed over quietly: its exit side said it already.
                // Another area's document found is passed over quietly too (its consultation's copy
                // says nothing when the copy is there).
                const Miembro *m = miembro_registrado(doc.letra);
                if (doc.lado != u'E' && !m)
                    r.mensajes << repInformacion(doc.salida ? (doc.tipo == 13 ? QStringLiteral("Ya se encontró el traslado.")
                                                                            : QStringLiteral("Ya se encontró la salida."))
                                                         : QStringLiteral("Ya se encontró la entrada."),
                                              Mensaje::Tipo::Recordatorio);
                // A member that words it (the purchase invoice's copy) says so.
                else if (m && !m->aviso_duplicado.isEmpty())
                    r.mensajes << repInformacion(m->aviso_duplicado);
                return true;
            }
        }
        // The target gives its own id, since the company's id may belong to another document
        // there. The company's id is kept in the IDREF column, where the duplicate test and the
        // annulment look for it.
        db::Statement sp(tr, QStringLiteral("execute procedure %1").arg(t.procedimiento));
        sp.execute();
        const QVariant id = sp.value(QStringLiteral("ID"));

        QStringList columnas{px + QStringLiteral("ID"), QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"),
                             QStringLiteral("BODE_COD"), QStringLiteral("TERC_NIT")};
        // TIDO_COD gets the type of the table written, while TIPOREF gets the type of the source.
        // The exit side of transfer 88 becomes a row of SALIDAS with TIDO_COD 12, TIPOREF 13 and
        // IDREF 88.
        QVariantList valores{id, t.tipo, prefijo, doc.encabezado.value(QStringLiteral("BODE_COD"), doc.bodega),
                             doc.encabezado.value(QStringLiteral("TERC_NIT"))};
        for (const QString &c : repCamposCabeza()) {
            columnas << px + c;
            valores << doc.encabezado.value(c);
        }
        // Columns and values are two separate lists matched by position, so a column added here
        // needs its value at the same place in the next statement. The question marks are counted
        // from the columns: 5 fixed, 6 of the header and these 7 make 18.
        columnas << px + QStringLiteral("CONC") << px + QStringLiteral("REFER") << px + QStringLiteral("ANULADO")
                 << px + QStringLiteral("TRANSMIT") << px + QStringLiteral("TIPOREF") << px + QStringLiteral("IDREF")
                 << QStringLiteral("NUMOK");
        // The flags start at "N" even for an annulled document. Its annulment comes as an update
        // after the lines are in, once the whole document exists.
        valores << (doc.concepto_copia.isEmpty() ? doc.concepto + doc.referencia() : doc.concepto_copia) << doc.referencia() << QStringLiteral("N") << QStringLiteral("N")
                << doc.tipo << doc.id << QStringLiteral("N");
        QStringList marcas(columnas.size(), QStringLiteral("?"));
        db::Statement cab(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(t.tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        cab.bindAll(valores);
        cab.execute();

        QStringList cl{px + QStringLiteral("ID"), QStringLiteral("ARTI_COD"), QStringLiteral("BODE_COD")};
        for (const QString &c : repCamposLinea())
            cl << pl + c;
        cl << pl + QStringLiteral("ANULADO") << pl + QStringLiteral("TRANSMIT");
        QStringList ml(cl.size(), QStringLiteral("?"));
        db::Statement lin(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(t.detalle, cl.join(QStringLiteral(", ")), ml.join(QStringLiteral(", "))));
        // Each line is tied to the header by the new id. A line without a BODE_COD value of its
        // own takes the header's, as map lookup with a default does when the key is missing.
        for (const QVariantMap &l : doc.lineas) {
            QVariantList v{id, l.value(QStringLiteral("ARTI_COD")),
                           l.value(QStringLiteral("BODE_COD"), doc.encabezado.value(QStringLiteral("BODE_COD")))};
            for (const QString &c : repCamposLinea())
                v << l.value(c);
            v << QStringLiteral("N") << QStringLiteral("N");
            lin.bindAll(v);
            lin.execute();
        }
        // A document annulled in the company before its copy was made is annulled there too.
        if (doc.anulado) {
            db::Statement an(tr, QStringLiteral("update %1 set %2ANULADO = 'S' where %2ID = ?").arg(t.tabla, px));
            an.bindAll({id});
            an.execute();
        }
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return false;
    }
}

// Copies one document and returns what happened: the target appears in `replicadas` when copy and
// queue are both settled, in `pendientes` when a row is left waiting, and in neither when there
// was nothing to copy or the queue could not be written.
TReplicador::Resultado TReplicador::replique_documento(const Documento &doc, const QString &base_forzada)
{
    Resultado r;
    // A kind copied as itself leaves the company only in effect (a count never does).
    if (doc.propio && !copiable(doc))
        return r;
    QString base, prefijo;
    try {
        // A document with a side goes only to the company its own warehouse names; the configured
        // stock company is not used for it.
        destino_documento(doc, base, prefijo, !doc.lado.isNull());
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return r;
    }
    // A forced target replaces the database but not the prefix, which still comes from the
    // warehouse. It also lets a document go out whose warehouse no longer leads anywhere.
    if (!base_forzada.isEmpty())
        base = base_forzada;
    if (base.isEmpty())
        return r;
    int id = 0;
    try {
        // Both sides of a document copied as two, a kind copied as itself and another area's document
        // wait under its own id (queued again, it keeps its one row).
        id = doc.lado.isNull() && !doc.propio && !miembro_registrado(doc.letra)
                 ? registre_pendiente(doc.letra, doc.referencia(), QStringLiteral("INV"), base)
                 : registre_pendiente_id(int(doc.id), doc.letra, doc.referencia(), QStringLiteral("INV"), base, doc.lado);
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return r;
    }
    // From here on the row is in the queue, so the target stays listed as pending on each early
    // return until quite_pendiente() has succeeded.
    r.pendientes << base;
    if (!conecte_replica({base, base, Credencial::Replicacion}, r)) {
        if (const Miembro *m = miembro_registrado(doc.letra); m && !m->aviso_sin_conexion.isEmpty())
            r.mensajes << repInformacion(m->aviso_sin_conexion);
        return r;
    }
    const bool hecho = escriba_documento(doc, prefijo, r);
    replica_.close();
    if (!hecho)
        return r;
    try {
        // If the deletion fails, the copy exists and its row remains. Repeating the copy then
        // finds the document already on the target, reports success and can clear the row.
        quite_pendiente(id, doc.letra, QStringLiteral("INV"), doc.lado);
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return r;
    }
    r.pendientes.removeLast();
    r.replicadas << base;
    return r;
}

// Gives the direction and concept for a letter in either case. "E" and "S" are answered before the
// registered members are asked, so a registration cannot change them here. For an unknown letter
// the result is false and both output arguments keep what they held.
bool TReplicador::miembro(QChar letra, bool &salida, QString &concepto)
{
    switch (letra.toUpper().unicode()) {
    case u'E':
        salida = false;
        concepto = QStringLiteral("Ent No.");
        return true;
    case u'S':
        salida = true;
        concepto = QStringLiteral("Salida No.");
        return true;
    default:
        break;
    }
    if (const Miembro *m = miembro_registrado(letra)) {
        salida = m->salida;
        concepto = m->concepto;
        return true;
    }
    return false;
}

// Finds a document's id in the company by its reference. A member answers with its own search, or
// with 0 when it registered none; the other letters go to the entry or exit table.
qint64 TReplicador::busque_documento(QChar letra, bool salida, const QString &referencia)
{
    if (const Miembro *m = miembro_registrado(letra))
        return m->busque ? m->busque(empresa_, referencia.trimmed()) : 0;
    return busque_documento(salida, referencia);
}

qint64 TReplicador::busque_documento(bool salida, const QString &referencia)
{
    const Tabla &t = tabla(salida);
    const QString ref = referencia.trimmed();
    // The last six characters are the number and whatever precedes them the prefix: "FA000123" is
    // searched as prefix "FA" and number "000123". A reference of exactly six has no prefix and,
    // through the coalesce, also matches a null one. Shorter references give 0 without a query.
    if (ref.size() < 6)
        return 0;
    return empresa_
        .selectValue(QStringLiteral("select first 1 %1_ID from %2 where coalesce(PREF_PRE, '') = ? and %1_NUMERO = ? order by %1_ID")
                         .arg(t.cabeza, t.tabla),
                     {ref.left(ref.size() - 6), ref.right(6)})
        .toLongLong();
}

// Writes the copy on a connection that the caller has already opened, and leaves the queue alone.
// The database worked out here is not used, since replica_ decides where the copy goes; just the
// prefix is needed.
bool TReplicador::copie_documento(const Documento &doc, Resultado &r)
{
    QString base, prefijo;
    try {
        destino_documento(doc, base, prefijo, !doc.lado.isNull());
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return false;
    }
    return escriba_documento(doc, prefijo, r);
}

// Annuls on the open target each copy found of the document. Finding no copy is also a success, so
// a document that was never copied leaves nothing waiting. On false the transaction was undone and
// the error is in `r`.
bool TReplicador::anule_en_destino(const Documento &doc, Resultado &r)
{
    if (doc.propio)
        return anule_propio(doc, r);
    const Tabla &t = tabla(doc.salida);
    const QString px = t.cabeza + u'_';
    try {
        db::Transaction tr(replica_);
        sesion(tr);
        // The copies are found by the document they come from and its reference (what the copy wrote);
        // a copy written without them (by an older program) by its reference and the start of its
        // concept.
        QVariantList ids;
        {
            db::Statement origen(tr, QStringLiteral("select %1ID from %2 where %1TIPOREF = ? and %1IDREF = ? and %1REFER = ?")
                                         .arg(px, t.tabla));
            origen.bindAll({doc.tipo, doc.id, doc.referencia()});
            origen.execute();
            // The ids are collected before the updates begin, so the search does not read a table
            // while it is being changed.
            while (origen.fetch())
                ids << origen.value(0);
        }
        if (ids.isEmpty()) {
            db::Statement busca(tr, QStringLiteral("select %1ID from %2 where %1REFER = ? and substring(%1CONC from 1 for 3) = ?")
                                        .arg(px, t.tabla));
            // With the built-in concepts the first three letters are "Ent" for an entry and "Sal"
            // for an exit. This looser search runs just when the exact one found nothing.
            busca.bindAll({doc.referencia(), doc.concepto.left(3)});
            busca.execute();
            while (busca.fetch())
                ids << busca.value(0);
        }
        db::Statement anula(tr, QStringLiteral("update %1 set %2ANULADO = 'S' where %2ID = ?").arg(t.tabla, px));
        for (const QVariant &id : ids) {
            anula.bindAll({id});
            anula.execute();
        }
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return false;
    }
}

// Annuls the copy at once and queues the annulment only if that fails, the reverse of
// replique_documento(). If the queue cannot be written either, the result has the error messages
// but no pending target.
TReplicador::Resultado TReplicador::anule_replica(const Documento &doc, const QString &base_forzada)
{
    Resultado r;
    // A count was never copied: its annulment touches nothing elsewhere.
    if (doc.propio && !copiable(doc))
        return r;
    QString base = base_forzada, prefijo;
    if (base.isEmpty()) {
        try {
            // Where the copy rule sent the copy: the warehouse's stock company, else the configured one
            // (a side of a document copied as two: only its warehouse's).
            destino_documento(doc, base, prefijo, !doc.lado.isNull());
        } catch (const std::exception &e) {
            r.mensajes << repError(e);
            return r;
        }
    }
    if (base.isEmpty())
        return r;
    // The lower-case letter sets an annulment apart from a copy in the queue: entry 31 waits as
    // "E" to be copied and as "e" to be annulled, and the two rows do not share a key.
    const QChar letra = doc.letra.toLower();
    // The test stops at the first failure, so nothing is written without a connection. Closing
    // after a failed connection is harmless, and after a failed annulment it is needed.
    if (!conecte_replica({base, base, Credencial::Replicacion}, r) || !anule_en_destino(doc, r)) {
        replica_.close();
        // The annulment waits in the queue under the document's own id.
        try {
            registre_pendiente_id(int(doc.id), letra, doc.referencia(), QStringLiteral("INV"), base, doc.lado);
            r.pendientes << base;
        } catch (const std::exception &e) {
            r.mensajes << repError(e);
        }
        return r;
    }
    replica_.close();
    r.replicadas << base;
    return r;
}

// --- kinds copied as themselves ------------------------------------------------------------------------

namespace {

// Created at first use, like the table of members, and with the same limit: a pointer obtained
// from propio() should not be kept across a new registration.
QHash<QChar, TReplicador::Propio> &repPropios()
{
    static QHash<QChar, TReplicador::Propio> p;
    return p;
}

QVariantMap repValores(const db::Row &fila)
{
    QVariantMap m;
    // The names keep their prefix and are put in upper case. The column lists of a kind are looked
    // up in this map as they stand, so a kind must give its columns in upper case or their values
    // are written as null.
    for (int i = 0; i < fila.count(); ++i)
        m.insert(fila.columns().at(i).name.toUpper(), fila.value(i));
    return m;
}

}  // namespace

void TReplicador::registre_propio(QChar letra, const Propio &p) { repPropios().insert(letra.toUpper(), p); }

const TReplicador::Propio *TReplicador::propio(QChar letra)
{
    const auto it = repPropios().constFind(letra.toUpper());
    return it == repPropios().constEnd() ? nullptr : &it.value();
}

// A letter without registration is not copiable. With no `columna_efecto` each document of the
// kind is; otherwise its trimmed value must equal `valor_efecto`. The test works on the header
// already read, so a document that was not found fails it when the kind has such a column.
bool TReplicador::copiable(const Documento &doc)
{
    const Propio *p = propio(doc.letra);
    if (!p)
        return false;
    return p->columna_efecto.isEmpty() ||
           doc.encabezado.value(p->columna_efecto).toString().trimmed() == p->valor_efecto;
}

// Reads a document of a kind copied as itself. An unregistered letter gives an empty document with
// `propio` false; an id that is a draft or does not exist gives one with its type and concept but
// no header or lines.
TReplicador::Documento TReplicador::lea_propio(QChar letra, qint64 id, const QString &concepto)
{
    Documento d;
    const Propio *p = propio(letra);
    if (!p)
        return d;
    d.letra = letra.toUpper();
    d.tipo = p->tipo;
    d.id = id;
    d.propio = true;
    d.concepto = concepto.isEmpty() ? p->concepto : concepto;
    // Table and column names are the kind's own, fixed in its code; the id is bound. Drafts (id 0 or
    // below) are never copied.
    if (id <= 0)
        return d;
    const db::Row cabeza = empresa_.selectOne(QStringLiteral("select * from %1 where %2 = ?").arg(p->tabla, p->clave), {id});
    if (cabeza.isEmpty())
        return d;
    d.encabezado = repValores(cabeza);
    d.prefijo = d.encabezado.value(QStringLiteral("PREF_PRE")).toString().trimmed();
    d.numero = d.encabezado.value(p->numero).toString().trimmed();
    d.bodega = d.encabezado.value(QStringLiteral("BODE_COD")).toString().trimmed();
    d.anulado = d.encabezado.value(p->anulado).toString() == QLatin1String("S");
    for (const db::Row &l :
         empresa_.select(QStringLiteral("select * from %1 where %2 = ? order by %3").arg(p->detalle, p->clave, p->item), {id}))
        d.lineas << repValores(l);
    return d;
}

// Splits the reference as busque_documento() does, six characters for the number and the rest for
// the prefix. The condition on the key leaves drafts out, and 0 is returned when nothing fits.
qint64 TReplicador::busque_propio(QChar letra, const QString &referencia)
{
    const Propio *p = propio(letra);
    const QString ref = referencia.trimmed();
    if (!p || ref.size() < 6)
        return 0;
    return empresa_
        .selectValue(QStringLiteral("select first 1 %1 from %2 where coalesce(PREF_PRE, '') = ? and %3 = ? and %1 > 0 order by %1")
                         .arg(p->clave, p->tabla, p->numero),
                     {ref.left(ref.size() - 6), ref.right(6)})
        .toLongLong();
}

// Writes the document into the same tables it has in the company, with names from its
// registration. As in escriba_documento(), true covers a copy that was already there, here without
// a message.
bool TReplicador::escriba_propio(const Documento &doc, const QString &prefijo, Resultado &r)
{
    const Propio *p = propio(doc.letra);
    if (!p)
        return false;
    // This text is the link between copy and source: it is stored in the copy, and both the
    // duplicate test and anule_propio() search for it whole. A change to the wording of a concept
    // would make earlier copies impossible to find, so they would be copied again.
    const QString concepto = doc.concepto + doc.referencia();
    try {
        db::Transaction tr(replica_);
        sesion(tr);
        // Copied before? Found by its concept, which names the document it comes from.
        {
            db::Statement dup(tr, QStringLiteral("select first 1 %1 from %2 where %3 = ? and %1 > 0").arg(p->clave, p->tabla, p->concepto_columna));
            dup.bindAll({concepto});
            dup.execute();
            const bool existe = dup.fetch();
            dup.closeCursor();
            if (existe) {
                tr.rollback();
                return true;
            }
        }
        db::Statement sp(tr, QStringLiteral("execute procedure %1").arg(p->procedimiento));
        sp.execute();
        const QVariant id = sp.value(QStringLiteral("ID"));

        QStringList columnas{p->clave, QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"), QStringLiteral("BODE_COD"),
                             p->concepto_columna};
        QVariantList valores{id, p->tipo, prefijo, doc.encabezado.value(QStringLiteral("BODE_COD"), doc.bodega), concepto};
        for (const QString &c : p->cabeza) {
            columnas << c;
            valores << doc.encabezado.value(c);
        }
        // These columns are flags that start at "N" on the target whatever the source holds, the
        // annulled flag among them if the kind lists it; an annulment follows below as an update.
        for (const QString &c : p->cabeza_no) {
            columnas << c;
            valores << QStringLiteral("N");
        }
        QStringList marcas(columnas.size(), QStringLiteral("?"));
        db::Statement cab(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(p->tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        cab.bindAll(valores);
        cab.execute();

        QStringList cl{p->clave};
        // The order is key, copied columns, flag columns, and each line's values must follow it.
        // With 5 copied columns and 2 flags there are 8 marks: the new id, five values and two
        // "N".
        cl << p->lineas << p->lineas_no;
        QStringList ml(cl.size(), QStringLiteral("?"));
        db::Statement lin(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(p->detalle, cl.join(QStringLiteral(", ")), ml.join(QStringLiteral(", "))));
        for (const QVariantMap &l : doc.lineas) {
            QVariantList v{id};
            for (const QString &c : p->lineas)
                v << l.value(c);
            for (qsizetype i = 0; i < p->lineas_no.size(); ++i)
                v << QStringLiteral("N");
            lin.bindAll(v);
            lin.execute();
        }
        // A document annulled in the company before its copy was made is annulled there too.
        if (doc.anulado) {
            db::Statement an(tr, QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(p->tabla, p->anulado, p->clave));
            an.bindAll({id});
            an.execute();
        }
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return false;
    }
}

// Annuls the copies whose concept names this document. Rows already annulled are passed over by
// the test for 'N', so repeating it changes nothing, and drafts are left out. Success does not
// mean that a copy was found.
bool TReplicador::anule_propio(const Documento &doc, Resultado &r)
{
    const Propio *p = propio(doc.letra);
    if (!p)
        return false;
    try {
        db::Transaction tr(replica_);
        sesion(tr);
        db::Statement anula(tr, QStringLiteral("update %1 set %2 = 'S' where %3 = ? and %2 = 'N' and %4 > 0")
                                    .arg(p->tabla, p->anulado, p->concepto_columna, p->clave));
        anula.bindAll({doc.concepto + doc.referencia()});
        anula.execute();
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        r.mensajes << repError(e);
        return false;
    }
}

// Shows the messages in the order they were collected, each by its kind. Without the data module a
// reminder is dropped, while an error still reaches the user in a plain dialog, without its codes.
void TReplicador::muestre(const Resultado &r)
{
    for (const Mensaje &m : r.mensajes) {
        switch (m.tipo) {
        case Mensaje::Tipo::Informacion:
            ui::dialogs().information(m.texto);
            break;
        case Mensaje::Tipo::Recordatorio:
            if (fdm)
                fdm->mostrar_alerta(m.texto);
            break;
        case Mensaje::Tipo::Error:
            if (fdm)
                fdm->ENoManejada(m.texto, m.codigos);
            else
                ui::dialogs().error(m.texto);
            break;
        }
    }
}

// --- master copies -----------------------------------------------------------------------------------

namespace replica {

// Makes a step that runs one statement with its values. Text and values are captured by copy,
// because the step runs long after this call has returned and may run once for each company.
TReplicador::Paso sentencia(const QString &sql, const QVariantList &valores)
{
    return [sql, valores](db::Transaction &destino) {
        db::Statement s(destino, sql);
        s.bindAll(valores);
        s.execute();
    };
}

namespace {

// A null and an empty text count as no value, while 0 counts as one. It decides which optional
// item columns travel: a price of 0 is sent, but a column that is null or an empty text is not,
// and the target keeps what it has there.
bool repTieneValor(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString)
        return !v.toString().isEmpty();
    return true;
}

// The reads of one copy, in one read-only transaction of the company.
struct RepLector {
    // The transaction lasts as long as this object, which is a local variable of the function that
    // builds the copy. Steps must therefore capture rows already read and not the reader itself.
    db::Transaction tr;
    explicit RepLector(db::Connection &c) : tr(c, db::Transaction::ReadOnly) {}
    QList<db::Row> filas(const QString &sql, const QVariantList &valores = {}) { return db::selectRows(tr, sql, valores); }
    db::Row fila(const QString &sql, const QVariantList &valores = {})
    {
        const QList<db::Row> f = filas(sql, valores);
        return f.isEmpty() ? db::Row() : f.first();
    }
};

// Deletes the item's rows of `tabla` on the target and writes the company's rows again.
void repReemplace(TReplicador::Copia &copia, RepLector &empresa, const QString &tabla, const QStringList &columnas,
               const QString &codigo, const QString &orden = {})
{
    // Table and column names come from the fixed lists of this file; the item code is bound.
    copia << sentencia(QStringLiteral("delete from %1 where ARTI_COD = ?").arg(tabla), {codigo});
    const QString lista = columnas.join(QStringLiteral(", "));
    const QList<db::Row> filas = empresa.filas(
        QStringLiteral("select %1 from %2 where ARTI_COD = ?%3").arg(lista, tabla, orden.isEmpty() ? QString() : QStringLiteral(" order by ") + orden),
        {codigo});
    // The deletion is already among the steps at this point, so an item without rows in the
    // company also ends without rows on the target.
    if (filas.isEmpty())
        return;
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabla, lista, QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // The rows are read now and kept by value. When the step runs it needs nothing from the
    // company, so the same rows go to each target, and one statement is bound again for each row.
    QList<QVariantList> valores;
    for (const db::Row &f : filas)
        valores << f.values();
    copia << [sql, valores](db::Transaction &destino) {
        db::Statement s(destino, sql);
        for (const QVariantList &v : valores) {
            s.bindAll(v);
            s.execute();
        }
    };
}

// Columns that are sent just when the company has a value in them. They are kept apart from the
// fixed ones, which are written even when null.
const QStringList &repOpcionales()
{
    static const QStringList c{
        QStringLiteral("ARTI_PRECIO"),   QStringLiteral("ARTI_CONSUMO"),  QStringLiteral("ARTI_MAX"),
        QStringLiteral("ARTI_MIN"),      QStringLiteral("ARTI_DIAS"),     QStringLiteral("GRIN_COD"),
        QStringLiteral("SGIN_COD"),      QStringLiteral("MARC_COD"),      QStringLiteral("ARTI_SUBM"),
        QStringLiteral("ARTI_DIANALIS"), QStringLiteral("ARTI_CLASE"),    QStringLiteral("ARTI_DESCORTA"),
        QStringLiteral("ARTI_PRODCANT"), QStringLiteral("ARTI_CICLO"),    QStringLiteral("ARTI_TIENDA"),
        QStringLiteral("ARTI_ENSAMBLE"), QStringLiteral("ARTI_MERMA"),    QStringLiteral("ARTI_SOBRANTE"),
        QStringLiteral("ARTI_PORCSOBR"), QStringLiteral("ARTI_FOMENTO"),  QStringLiteral("ARTI_REUSOB"),
        QStringLiteral("ARTI_INVIMA"),   QStringLiteral("ARTI_DEC2799"),  QStringLiteral("ARTI_OBS"),
        // What the item master cards edit besides: taxes, the payment voucher, purchasing and the
        // franchise fields, so that a change made there reaches the other companies too.
        QStringLiteral("ARTI_INALC"),    QStringLiteral("ARTI_PORCARAN"), QStringLiteral("ARTI_VALORBONO"),
        QStringLiteral("ARTI_VIDAUTIL"), QStringLiteral("ARTI_TIPOCMP"),  QStringLiteral("ARTI_CANTMAX"),
        QStringLiteral("ARTI_CALIDAD"),  QStringLiteral("ARTI_CANTSUC"),  QStringLiteral("ARTI_CONSUMIR"),
        QStringLiteral("ARTI_BASECONS"), QStringLiteral("ARTI_MARGDEV"),  QStringLiteral("ARTI_FACCONS")};
    return c;
}

}  // namespace

// Builds the steps that bring one item up to date on a target. `Primera` inserts the item,
// `Actualizacion` updates it, and `Reintento` does either, as it cannot know what arrived before.
// An item that is not in the company gives an empty copy. The steps run in this order and in one
// transaction, the item row ahead of the tables that carry its code.
TReplicador::Copia copia_articulo(db::Connection &conexion, const QString &codigo, FormaArticulo forma)
{
    TReplicador::Copia copia;
    RepLector empresa(conexion);
    const db::Row a = empresa.fila(QStringLiteral("select * from ARTICULO where ARTI_COD = ?"), {codigo});
    if (a.isEmpty())
        return copia;
    auto v = [&](const char *c) { return a.value(QString::fromLatin1(c)); };

    // Step 1: the item row.
    QStringList fijas{QStringLiteral("ARTI_DES"),   QStringLiteral("FAIN_COD"),   QStringLiteral("ARTI_DESVAR"),
                      QStringLiteral("ARTI_TIPO"),  QStringLiteral("ARTI_EXIST"), QStringLiteral("ARTI_FECHA"),
                      QStringLiteral("ARTI_UNIDAD"), QStringLiteral("TAIV_COD")};
    QStringList opcion;
    for (const QString &c : repOpcionales())
        if (repTieneValor(a.value(c)))
            opcion << c;
    if (forma == FormaArticulo::Actualizacion) {
        QStringList asignar;
        QVariantList valores;
        // Each assignment and its value are added together, so their positions agree. ESAR_COD
        // comes after them, and the code comes last, for the mark in the where clause.
        for (const QString &c : fijas + opcion) {
            asignar << c + QStringLiteral(" = ?");
            valores << a.value(c);
        }
        asignar << QStringLiteral("ESAR_COD = ?");
        valores << v("ESAR_COD") << codigo;
        copia << sentencia(QStringLiteral("update ARTICULO set %1 where ARTI_COD = ?").arg(asignar.join(QStringLiteral(", "))),
                           valores);
    } else {
        QStringList columnas{QStringLiteral("ARTI_COD")};
        columnas << fijas << QStringLiteral("ESAR_COD");
        QVariantList valores;
        // The ten columns are read from the row by name, and then the first value, ARTI_COD, is
        // replaced by the code that was asked for. The later steps search by that same text.
        for (const QString &c : columnas)
            valores << a.value(c);
        valores[0] = codigo;
        const QString marcas = QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        copia << sentencia(QStringLiteral("%1 into ARTICULO (%2) values (%3)%4")
                               .arg(forma == FormaArticulo::Primera ? QStringLiteral("insert") : QStringLiteral("update or insert"),
                                    columnas.join(QStringLiteral(", ")), marcas,
                                    forma == FormaArticulo::Primera ? QString() : QStringLiteral(" matching (ARTI_COD)")),
                           valores);
        // The optional columns with a value follow in a second statement, so the insert above
        // keeps a fixed list of columns. When there are none the statement is left out, since an
        // update without assignments is not valid SQL.
        if (!opcion.isEmpty()) {
            QStringList asignar;
            QVariantList vals;
            for (const QString &c : opcion) {
                asignar << c + QStringLiteral(" = ?");
                vals << a.value(c);
            }
            vals << codigo;
            copia << sentencia(QStringLiteral("update ARTICULO set %1 where ARTI_COD = ?").arg(asignar.join(QStringLiteral(", "))),
                               vals);
        }
    }

    // Steps 2 and 3: the units, updated or added, and those the company no longer has removed.
    QList<QVariantList> unidades;
    for (const db::Row &u : empresa.filas(QStringLiteral("select UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA, "
                                                          "UNAR_COMPRA from UNIDAD_ARTICULO where ARTI_COD = ?"),
                                           {codigo}))
        unidades << u.values();
    // This step also reads the target, so what it does is decided at run time for each company.
    // With UND and CAJ in the company and UND and DOC on the target, UND is updated, CAJ inserted
    // and DOC deleted.
    copia << [codigo, unidades, forma](db::Transaction &destino) {
        // Only the `Actualizacion` form overwrites UNAR_ACTIVA and UNAR_COMPRA of a unit the
        // target already has; the other two forms leave the target's values as they are.
        const bool completa = forma == FormaArticulo::Actualizacion;
        // The target's units of the item, read once.
        QStringList suyas;
        {
            db::Statement s(destino, QStringLiteral("select UNAR_UNIDAD from UNIDAD_ARTICULO where ARTI_COD = ?"));
            s.bindAll({codigo});
            s.execute();
            while (s.fetch())
                suyas << s.value(0).toString();
        }
        // Each statement is made when the first unit needs it and is used again for the following
        // ones, so an item whose units all exist on the target makes no insert statement.
        std::unique_ptr<db::Statement> actualiza, inserta;
        QStringList propias;
        for (const QVariantList &u : unidades) {
            propias << u[0].toString();
            if (suyas.contains(u[0].toString())) {
                if (!actualiza)
                    actualiza = std::make_unique<db::Statement>(
                        destino, completa ? QStringLiteral("update UNIDAD_ARTICULO set UNAR_FACCAN = ?, UNAR_FACPRE = ?, UNAR_ACTIVA = ?, "
                                                           "UNAR_COMPRA = ? where ARTI_COD = ? and UNAR_UNIDAD = ?")
                                          : QStringLiteral("update UNIDAD_ARTICULO set UNAR_FACCAN = ?, UNAR_FACPRE = ? where ARTI_COD = ? "
                                                           "and UNAR_UNIDAD = ?"));
                // The values follow the marks of the statement chosen above, with the item and the
                // unit last for the where clause. `u` holds the unit, its two factors, UNAR_ACTIVA
                // and UNAR_COMPRA, at positions 0 to 4.
                actualiza->bindAll(completa ? QVariantList{u[1], u[2], u[3], u[4], codigo, u[0]}
                                            : QVariantList{u[1], u[2], codigo, u[0]});
                actualiza->execute();
            } else {
                if (!inserta)
                    inserta = std::make_unique<db::Statement>(
                        destino, forma == FormaArticulo::Reintento
                                     ? QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) "
                                                      "values (?, ?, ?, ?)")
                                     : QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, "
                                                      "UNAR_ACTIVA, UNAR_COMPRA) values (?, ?, ?, ?, ?, ?)"));
                // In a retry the two flags are left out of the insert, so a new unit gets the
                // target's defaults for them; the other forms send the company's values.
                inserta->bindAll(forma == FormaArticulo::Reintento ? QVariantList{codigo, u[0], u[1], u[2]}
                                                                   : QVariantList{codigo, u[0], u[1], u[2], u[3], u[4]});
                inserta->execute();
            }
        }
        QStringList sobran;
        for (const QString &u : suyas)
            if (!propias.contains(u))
                sobran << u;
        if (sobran.isEmpty())
            return;
        db::Statement borra(destino, QStringLiteral("delete from UNIDAD_ARTICULO where ARTI_COD = ? and UNAR_UNIDAD = ?"));
        for (const QString &u : sobran) {
            borra.bindAll({codigo, u});
            borra.execute();
        }
    };

    // The tables of the item's composition, accounts and equivalences, where the company has them.
    QStringList tablas;
    // A statement that names a missing table fails, so these three are looked up in the catalog
    // first. The names there are padded with blanks, hence the trim. It is the company that is
    // asked, not the target: a target without one of the tables makes its step fail and the whole
    // copy is undone.
    for (const db::Row &t : empresa.filas(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$RELATION_NAME "
                                                         "in ('ARTICULO_EQUIVALENCIA', 'ARTICULOS_PRODUCTO', 'CONTABIL_ARTICULO')")))
        tablas << t.text(0);

    // Step 4: the bar codes as a whole (whether each is active stays the target's own).
    repReemplace(copia, empresa, QStringLiteral("BARRAS_ARTICULO"),
              {QStringLiteral("ARTI_COD"), QStringLiteral("COBA_COD"), QStringLiteral("COBA_DES"), QStringLiteral("COBA_UNIDAD")},
              codigo);
    // Step 5: the equivalences (not in the retry), where the company keeps them.
    if (forma != FormaArticulo::Reintento && tablas.contains(QStringLiteral("ARTICULO_EQUIVALENCIA")))
        repReemplace(copia, empresa, QStringLiteral("ARTICULO_EQUIVALENCIA"),
                  {QStringLiteral("ARTI_COD"), QStringLiteral("AREQ_ITEM"), QStringLiteral("AREQ_EQUIVALE")}, codigo);
    // Step 6: the prices.
    repReemplace(copia, empresa, QStringLiteral("PRECIOS_ARTICULO"),
              {QStringLiteral("LIPR_COD"), QStringLiteral("ARTI_COD"), QStringLiteral("PRAR_FIJO"), QStringLiteral("PRAR_MARGEN"),
               QStringLiteral("PRAR_UTIL"), QStringLiteral("PRAR_AUTO"), QStringLiteral("PRAR_CONSUMO"),
               QStringLiteral("PRAR_COMI"), QStringLiteral("PRAR_COMIMONTO"), QStringLiteral("PRAR_CANTMIN"),
               QStringLiteral("PRAR_REDON"), QStringLiteral("PRAR_NOMBRE")},
              codigo);
    // Step 7: the composition, where the company keeps it.
    if (tablas.contains(QStringLiteral("ARTICULOS_PRODUCTO")))
        repReemplace(copia, empresa, QStringLiteral("ARTICULOS_PRODUCTO"),
                  {QStringLiteral("ARTI_COD"), QStringLiteral("ARPR_ITEM"), QStringLiteral("ARPR_CANT"),
                   QStringLiteral("ARPR_UNIDAD"), QStringLiteral("ARPR_CODBAR"), QStringLiteral("ARPR_COMP")},
                  codigo);
    // Step 8: the accounts: one row, with empty accounts and 0 percentages when the item has none.
    if (tablas.contains(QStringLiteral("CONTABIL_ARTICULO"))) {
        const QStringList cuentas{QStringLiteral("COAR_CTAINV"),    QStringLiteral("COAR_CTAIVAC"),
                                  QStringLiteral("COAR_CTAIVAV"),   QStringLiteral("COAR_CTACONS"),
                                  QStringLiteral("COAR_CTADEV"),    QStringLiteral("COAR_CTAVNT"),
                                  QStringLiteral("COAR_CTACOS"),    QStringLiteral("COAR_CTACOMP"),
                                  QStringLiteral("COAR_CTARTFTEV"), QStringLiteral("COAR_CTARTFTE")};
        const QStringList finales{QStringLiteral("COAR_CTAIVADEC"), QStringLiteral("COAR_CTAFOMENTO")};
        // The columns come as ten accounts at positions 0 to 9, the two percentages at 10 and 11,
        // and the last two accounts at 12 and 13. The loops below share the counter `i` to walk
        // through them in this order.
        const db::Row c = empresa.fila(
            QStringLiteral("select %1, COAR_RTFTE, COAR_RTBASE, %2 from CONTABIL_ARTICULO where ARTI_COD = ?")
                .arg(cuentas.join(QStringLiteral(", ")), finales.join(QStringLiteral(", "))),
            {codigo});
        QVariantList valores{codigo};
        int i = 0;
        for (; i < cuentas.size(); ++i)
            valores << (c.isEmpty() ? QString() : c.text(i));
        // A percentage that is null, or belongs to an item with no row, is sent as 0, while the
        // accounts around it become empty texts.
        for (int k = 0; k < 2; ++k, ++i)
            valores << (c.isEmpty() || !repTieneValor(c.value(i)) ? QVariant(0) : c.value(i));
        for (int k = 0; k < finales.size(); ++k, ++i)
            valores << (c.isEmpty() ? QString() : c.text(i));
        // The names must be in the order in which `valores` was filled: the item code, ten
        // accounts, two percentages and two accounts, 15 in all.
        const QStringList todas = QStringList{QStringLiteral("ARTI_COD")} + cuentas +
                                  QStringList{QStringLiteral("COAR_RTFTE"), QStringLiteral("COAR_RTBASE")} + finales;
        // Deleting before inserting leaves exactly one row for the item, whether the target had
        // one or not.
        copia << sentencia(QStringLiteral("delete from CONTABIL_ARTICULO where ARTI_COD = ?"), {codigo});
        copia << sentencia(QStringLiteral("insert into CONTABIL_ARTICULO (%1) values (%2)")
                               .arg(todas.join(QStringLiteral(", ")),
                                    QStringList(todas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                           valores);
    }
    return copia;
}

// Needs nothing but the code, because by the time the copy is made the item may be gone from the
// company. A target that does not have the item is left as it was, without an error.
TReplicador::Copia copia_borrado_articulo(const QString &codigo)
{
    return {sentencia(QStringLiteral("delete from ARTICULO where ARTI_COD = ?"), {codigo})};
}

// Sends the three levels of the classification whole. Rows are added or updated by their key;
// those that exist only on the target stay there. A table that is empty in the company adds no
// step.
TReplicador::Copia copia_familias(db::Connection &empresa)
{
    TReplicador::Copia copia;
    struct T {
        QString tabla, claves;
    };
    // The order goes from family to group to subgroup, because each level's key contains that of
    // the level above, and a new group needs its family in place first.
    const T tablas[] = {{QStringLiteral("FAMILIA_INVENTARIO"), QStringLiteral("FAIN_COD")},
                        {QStringLiteral("GRUPO_INVENTARIO"), QStringLiteral("FAIN_COD, GRIN_COD")},
                        {QStringLiteral("SUBGRUPO_INVENTARIO"), QStringLiteral("FAIN_COD, GRIN_COD, SGIN_COD")}};
    for (const T &t : tablas) {
        const QList<db::Row> filas = empresa.select(QStringLiteral("select * from %1").arg(t.tabla));
        if (filas.isEmpty())
            continue;
        // The columns are those the company's table has at that moment, so a new column travels
        // without a change here, but a target that lacks it makes the step fail.
        QStringList columnas;
        for (const db::ColumnInfo &c : filas.first().columns())
            columnas << c.name;
        const QString sql = QStringLiteral("update or insert into %1 (%2) values (%3) matching (%4)")
                                .arg(t.tabla, columnas.join(QStringLiteral(", ")),
                                     QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")), t.claves);
        QList<QVariantList> valores;
        for (const db::Row &f : filas)
            valores << f.values();
        copia << [sql, valores](db::Transaction &destino) {
            db::Statement s(destino, sql);
            for (const QVariantList &v : valores) {
                s.bindAll(v);
                s.execute();
            }
        };
    }
    return copia;
}

// Sends one brand and its sub-brands, the brand first. Sub-brands that the company no longer has
// are not removed from the target. An unknown brand gives an empty copy.
TReplicador::Copia copia_marca(db::Connection &empresa, const QString &marca)
{
    TReplicador::Copia copia;
    const db::Row m = empresa.selectOne(QStringLiteral("select MARC_COD, MARC_NOM from MARCAS where MARC_COD = ?"), {marca});
    if (m.isEmpty())
        return copia;
    copia << sentencia(QStringLiteral("update or insert into MARCAS (MARC_COD, MARC_NOM) values (?, ?) matching (MARC_COD)"),
                       m.values());
    for (const db::Row &s : empresa.select(
             QStringLiteral("select MARC_COD, SUBM_COD, SUBM_NOM, SUBM_DSCTO from SUBMARCA where MARC_COD = ?"), {marca})) {
        copia << sentencia(QStringLiteral("update or insert into SUBMARCA (MARC_COD, SUBM_COD, SUBM_NOM) values (?, ?, ?) "
                                          "matching (MARC_COD, SUBM_COD)"),
                           {s.value(0), s.value(1), s.value(2)});
        // The discount goes in a step of its own after the row is there, by the same key of brand
        // and sub-brand.
        copia << sentencia(QStringLiteral("update SUBMARCA set SUBM_DSCTO = ? where MARC_COD = ? and SUBM_COD = ?"),
                           {s.value(3), s.value(0), s.value(1)});
    }
    return copia;
}

// Joins the copies of the day's brands into one, so on a target they are written all or none. The
// hyphen in the search matters: brand "1" looks for codes that start with "1-", which "10-3" does
// not.
TReplicador::Copia copia_marcas(db::Connection &empresa, const QDate &fecha)
{
    TReplicador::Copia copia;
    // The brands whose own audit rows (204) or whose sub-brands' rows (205, brand + "-" + sub-brand)
    // are of the day.
    for (const db::Row &r : empresa.select(
             QStringLiteral("select m.MARC_COD from MARCAS m where exists (select 1 from AUDITORIA a where a.AUDI_FECHA = ? "
                            "and ((a.TIDO_COD = 204 and a.AUDI_COD = m.MARC_COD) or "
                            "(a.TIDO_COD = 205 and a.AUDI_COD starting with m.MARC_COD || '-'))) order by m.MARC_COD"),
             {fecha})) {
        const QString marca = r.text(0);
        copia << copia_marca(empresa, marca);
    }
    return copia;
}

// Sends one price list with its fixed prices, or its deletion when the company no longer has it.
// The code arrives as text, as the queue keeps it, and is turned into a number for LIPR_COD.
TReplicador::Copia copia_lista_precios(db::Connection &empresa, const QString &lista)
{
    TReplicador::Copia copia;
    const QList<db::Row> filas = empresa.select(QStringLiteral("select * from LISTA_PRECIOS where LIPR_COD = ?"), {lista.toInt()});
    if (filas.isEmpty()) {
        // The list is gone from the company: it goes from the target too.
        copia << sentencia(QStringLiteral("delete from LISTA_PRECIOS where LIPR_COD = ?"), {lista.toInt()});
        return copia;
    }
    QStringList columnas;
    for (const db::ColumnInfo &c : filas.first().columns())
        columnas << c.name;
    copia << sentencia(QStringLiteral("update or insert into LISTA_PRECIOS (%1) values (%2) matching (LIPR_COD)")
                           .arg(columnas.join(QStringLiteral(", ")),
                                QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       filas.first().values());
    // Its prices, for the items the target has.
    QList<QVariantList> precios;
    // The columns are read in the order price, list, item, because each row is bound unchanged to
    // both the update and the insert below.
    for (const db::Row &p : empresa.select(QStringLiteral("select PRAR_FIJO, LIPR_COD, ARTI_COD from PRECIOS_ARTICULO where "
                                                          "LIPR_COD = ?"),
                                           {lista.toInt()}))
        precios << p.values();
    copia << [precios](db::Transaction &destino) {
        db::Statement cambia(destino, QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ? where LIPR_COD = ? and ARTI_COD = ?"));
        db::Statement agrega(destino, QStringLiteral("insert into PRECIOS_ARTICULO (PRAR_FIJO, LIPR_COD, ARTI_COD) select ?, ?, "
                                                     "ARTI_COD from ARTICULO where ARTI_COD = ?"));
        // Tries the update first and inserts when it touched no row. The insert selects from the
        // target's ARTICULO, so a price of an item the target does not have adds zero rows instead
        // of failing. Prices that only the target has are left alone.
        for (const QVariantList &v : precios) {
            cambia.bindAll(v);
            cambia.execute();
            if (cambia.affectedRows() == 0) {
                agrega.bindAll(v);
                agrega.execute();
            }
        }
    };
    return copia;
}

// Updates the fixed price of one item in each of its lists. Nothing is inserted: a list in which
// the target has no price for the item stays without one. The selected columns are in the order of
// the marks.
TReplicador::Copia copia_precios_articulo(db::Connection &empresa, const QString &codigo)
{
    TReplicador::Copia copia;
    for (const db::Row &p : empresa.select(
             QStringLiteral("select PRAR_FIJO, ARTI_COD, LIPR_COD from PRECIOS_ARTICULO where ARTI_COD = ?"), {codigo}))
        copia << sentencia(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ? where ARTI_COD = ? and LIPR_COD = ?"),
                           p.values());
    return copia;
}

namespace {

// Says how to build the copy again from just a letter and a reference, which is what a queue row
// keeps. The table starts with the built-in letters, and case matters here: "d" is a deletion. "G"
// ignores the reference, as it sends whole tables, and "A" uses the retry form because the item
// may or may not have arrived before.
QHash<QChar, FabricaCopia> &repFabricas()
{
    static QHash<QChar, FabricaCopia> h = [] {
        QHash<QChar, FabricaCopia> f;
        f.insert(u'A', [](db::Connection &e, const QString &r) { return copia_articulo(e, r, FormaArticulo::Reintento); });
        f.insert(u'd', [](db::Connection &, const QString &r) { return copia_borrado_articulo(r); });
        f.insert(u'G', [](db::Connection &e, const QString &) { return copia_familias(e); });
        f.insert(u'M', [](db::Connection &e, const QString &r) { return copia_marca(e, r); });
        f.insert(u'L', [](db::Connection &e, const QString &r) { return copia_lista_precios(e, r); });
        f.insert(u'P', [](db::Connection &e, const QString &r) { return copia_precios_articulo(e, r); });
        return f;
    }();
    return h;
}

}  // namespace

// The letter is stored as given, without changing its case as the tables of members and own kinds
// do. An existing letter, built-in ones included, gets the new factory.
void registre_copia(QChar letra, FabricaCopia fabrica) { repFabricas().insert(letra, std::move(fabrica)); }

// A letter that is not in the table gives a default-made, empty factory, so the caller has to test
// the result before calling it.
FabricaCopia copia_de(QChar letra) { return repFabricas().value(letra); }

}  // namespace replica
