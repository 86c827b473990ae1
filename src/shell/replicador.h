#pragma once

// TReplicador: the one mechanism behind every copy of this company's data into other company
// databases of the installation. It points the shared replica connection of the main data module
// at a target, writes a queue row (REPLICA_ARTICULO_ESTADO) before each attempt, runs the copy on the
// target in one transaction, and removes the queue row once the copy is there. A target that cannot
// be reached, or that refuses a statement, keeps its queue row for the retry screen (Tferrreplica),
// and nothing of the copy is left half-written on it.
//
// Two families of copies:
//   - the master family (replique_maestro): items, families and groups, brands, price lists and
//     prices, item deletions, copied to every company of REPLICA_COMPANIA;
//   - the document family (replique_documento, anule_replica): stock documents copied as stock
//     documents into the company that holds a warehouse's stock (as entries or exits, as the two sides
//     of a transfer, or as themselves: Propio), and their annulment carried over.
//
// A copy is a list of steps run on the target's transaction. The master copies of this module
// (replica::copia_*) give the steps of each kind of record; a caller appends its own steps to the list.
//
// Nothing here shows anything: every operation answers a Resultado with the messages in the order
// they arose, and muestre() shows them as the program does (information, reminder on the status
// line, the error handler for a database's refusal). docs/replicacion.md tells the whole story.

#include "platform/db/database.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TReplicador {
public:
    // One step of a copy, run on the target inside the copy's transaction.
    using Paso = std::function<void(db::Transaction &destino)>;
    using Copia = QList<Paso>;

    struct Mensaje {
        enum class Tipo { Informacion, Recordatorio, Error } tipo = Tipo::Informacion;
        QString texto;
        QList<int> codigos;   // the engine's codes of an error, for the error handler
    };
    struct Resultado {
        QList<Mensaje> mensajes;
        QStringList replicadas;   // targets the copy reached (company codes, or database paths)
        QStringList pendientes;   // targets whose queue row stays
        QStringList textos() const;
    };

    // Which login the target takes: the replication user (every copy but the price lists), or the
    // running user's own database login.
    enum class Credencial { Replicacion, Usuario };

    // Where a target lives and how it is named in messages.
    struct Destino {
        QString base;     // full database path (host:path or a file)
        QString nombre;   // what the failure message names
        Credencial credencial = Credencial::Replicacion;
    };

    // A stock document to copy or whose annulment is carried over. Header and line values are keyed
    // by the column name without its table prefix ("NUMERO", "FECHA", "CANT" ...); lea_documento fills
    // them from the company's own table.
    struct Documento {
        QChar letra;             // queue letter ("E", "S" ...)
        int tipo = 0;            // type code of the source document (11, 12, 21 ...)
        qint64 id = 0;           // its id in the company
        QString prefijo, numero; // its visible identity
        QString bodega;          // the warehouse whose stock company receives it
        bool salida = false;     // written in the target as an exit (else as an entry)
        QString concepto;        // "Ent No.", "Salida No." ...
        QVariantMap encabezado;
        QList<QVariantMap> lineas;
        bool anulado = false;    // annulled in the company
        // A document copied as two documents (a transfer between warehouses): the side this one is,
        // 'S' the exit from its origin, 'E' the entry into its destination; none for the others. A
        // side goes only to its warehouse's own stock company and queues under the document's id.
        QChar lado;
        // Copied in its own kind (an adjustment into AJUSTES there): the header and line values then keep
        // their full column names ("AJUS_NUMERO" ...). See Propio.
        bool propio = false;
        // The copy's concept when its kind words it itself (a sales document: "FV No." + prefix + number
        // + "-" + customer, cut to 60); empty: `concepto` + the reference.
        QString concepto_copia;
        QString referencia() const { return prefijo + numero; }
    };

    // A document of another area copied as a stock entry or exit (a sales invoice or remission as an
    // exit, a sales return as an entry): the area registers under its letter how the document is read
    // from its own tables (header and the lines that moved stock, keyed as lea_documento keys them; an
    // empty header when there is nothing to copy) and found by its visible identity. Its copies then
    // run the same protocol as entries and exits: target and prefix by the warehouse, queue row, the
    // duplicate test by the document it comes from, found again silently.
    struct Miembro {
        int tipo = 0;
        bool salida = false;
        QString concepto;   // "FV No." ...
        std::function<Documento(db::Connection &empresa, qint64 id)> lea;
        std::function<qint64(db::Connection &empresa, const QString &referencia)> busque;
        // What the copy says besides the protocol's words (empty: nothing more): the copy found there
        // already, and, after "No se pudo entablar la conexión con " + the path, a target not reached.
        QString aviso_duplicado;
        QString aviso_sin_conexion;
        // Whether the retry screen copies its queue rows again; false: they stay listed there (the
        // copy is asked for again from the document's consultation).
        bool reintento = true;
        // The warehouse's replica prefix names the copy only in the warehouse's own company; a copy sent
        // to the configured stock company keeps the document's prefix (false: the warehouse's prefix
        // wherever the copy goes, as for the stock documents).
        bool prefijo_solo_en_replica = false;
    };
    static void registre_miembro(QChar letra, const Miembro &miembro);
    // A member's document from the rows its `lea` read: the header's columns in the order PREF_PRE,
    // NUMERO, FECHA, BODE_COD, TERC_NIT, NOMTERC, IMPTOS, OBS, USUARIO, ANULADO (NOMTERC trimmed and cut to
    // 60), and each line's in the order ITEM, ARTI_COD, BODE_COD, CANT, UNIDAD, LOTE, FACTOR, DESC, OBS,
    // IVAPORC, IVAMONTO, CONSUMO, CODBAR, COSTO, TOTAL; columns after those are left to the member. The
    // concept of the copy is `concepto` + the reference + `sufijo_concepto`, cut to 60.
    static Documento documento_miembro(int tipo, qint64 id, bool salida, const QString &concepto, const db::Row &cabeza,
                                       const QList<db::Row> &lineas, const QString &sufijo_concepto);
    static const Miembro *miembro_registrado(QChar letra);
    // Whether the retry screen copies the queue rows of a letter again (every letter but those of a
    // member registered without its retry).
    static bool reintentable(QChar letra);

    // A kind copied as itself into the stock company (the third form, beside entries/exits and the
    // two sides of a transfer): its header and lines written into the same tables there, a new id from
    // its own id procedure there, found again (duplicate test, annulment) by its concept there, which
    // is `concepto` + prefix + number (no blanks). Only a document whose `columna_efecto` holds
    // `valor_efecto` is copied or has its annulment carried over (an adjustment in effect: a count
    // never leaves the company). Table and column names are the kind's, fixed in its code; every value
    // is bound.
    struct Propio {
        int tipo = 0;
        QString tabla, detalle;              // AJUSTES, AJUSTES_DETALLE
        QString clave, item;                 // AJUS_ID (header and lines), AJUS_ITEM
        QString numero, concepto_columna;    // AJUS_NUMERO, AJUS_CONC
        QString anulado;                     // AJUS_ANULADO
        QString procedimiento;               // CAMBIE_ID_AJUSTEINV
        QString prefijo_bodega;              // BODE_PREFENTREP: the warehouse's prefix of the copy
        QString concepto;                    // "Ajuste No."
        QString columna_efecto, valor_efecto;
        QStringList cabeza;                  // header columns copied as they are
        QStringList cabeza_no;               // header columns written "N" (flags)
        QStringList lineas;                  // line columns copied as they are
        QStringList lineas_no;               // line columns written "N"
    };
    // The kinds copied as themselves, by copy letter (upper case); registered by their area at start-up.
    static void registre_propio(QChar letra, const Propio &propio);
    static const Propio *propio(QChar letra);
    // Reads such a document (header and lines in item order); an empty header when there is none.
    Documento lea_propio(QChar letra, qint64 id, const QString &concepto = {});
    // The id of such a document by its visible identity (prefix + 6-digit number); 0 when none.
    qint64 busque_propio(QChar letra, const QString &referencia);
    // Whether the document is one its kind copies (in effect).
    static bool copiable(const Documento &doc);

    explicit TReplicador(db::Connection &empresa, db::Connection &replica);

    // The database location of this installation and the path separator the target paths use.
    QString ubicacion;
    QString separador = QStringLiteral("/");
    // The running user (session variable on the target) and their own database login.
    QString usuario_programa;
    QString usuario_conexion, clave_conexion;
    // Hears "Actualizando información en la compañia <name> ..." while a target is updated.
    std::function<void(const QString &texto)> avance;

    // --- building blocks ----------------------------------------------------------------------
    // Closes the replica connection, points it at the target with the login the target takes and
    // opens it; on failure adds "No se pudo entablar la conexión con " + the target's name and
    // answers false.
    bool conecte_replica(const Destino &destino, Resultado &r);
    // Only points it (closed) at the target.
    void apunte_replica(const Destino &destino);
    // Writes one queue row and answers its id. The queue's key is (id, letter, company, side); `lado`
    // is the side of a document copied as two ('S' its exit side, 'E' its entry side), none for every
    // other row.
    int registre_pendiente(QChar letra, const QString &referencia, const QString &compania, const QString &servidor,
                           QChar lado = QChar());
    // The annulment row keeps the document's own id when that key is free; a row of another document
    // there (same letter, company and side) is left alone and this one takes a free key of the queue.
    // The same document (letter, company, side, reference) queued again keeps its one row. Answers the
    // row's id.
    int registre_pendiente_id(int id, QChar letra, const QString &referencia, const QString &compania,
                               const QString &servidor, QChar lado = QChar());
    // Removes the row of that whole key.
    void quite_pendiente(int id, QChar letra, const QString &compania, QChar lado = QChar());
    // The side as the queue stores it ('' for none).
    static QString texto_lado(QChar lado);
    // Runs `copia` on the open replica connection in one transaction; a refusal rolls back the whole
    // copy, adds the error and answers false.
    bool ejecute(const Copia &copia, Resultado &r);

    // --- the master family --------------------------------------------------------------------
    // True when INVENTARIO/ARTICULOS "REPLICAR CAMBIOS EN ARTICULOS" is "SI" (and, with `inmediata`,
    // "REPLICACION INMEDIATA ..." is "INMEDIATA").
    static bool maestros_activos(bool inmediata);
    // The master protocol over every company of REPLICA_COMPANIA, in the order the database gives:
    // a queue row per company, the copy, the row removed once the copy is there. A company that is
    // not reached, or refuses the copy, keeps its row and the next one is tried.
    Resultado replique_maestro(QChar letra, const QString &clave, const Copia &copia,
                               Credencial credencial = Credencial::Replicacion);
    // The target path of a company of REPLICA_COMPANIA: server + "/datos/" + code + "/velquor.fdb".
    QString base_maestro(const QString &servidor, const QString &compania) const;

    // --- the document family ------------------------------------------------------------------
    // True when INVENTARIO/EXISTENCIAS "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS"
    // is "SI".
    static bool documentos_activos();
    // Reads a stock document of the company's own tables (ENTRADAS or SALIDAS with their lines), or a
    // registered member's document through its area's reader.
    Documento lea_documento(QChar letra, bool salida, qint64 id, const QString &concepto);
    // The target of a warehouse (its BODE_REPLICA, else the stock company of the configuration; with
    // `solo_bodega` only the warehouse's) and the prefix of the copy: the warehouse's replica prefix
    // of the kind, else the document's own prefix, whichever target it is. `base` and `prefijo` empty
    // when there is nowhere to copy.
    void destino_documento(const Documento &doc, QString &base, QString &prefijo, bool solo_bodega = false);
    // The database path of a stock company: a text holding ":" is the path itself, else
    // location + "/datos/" + code + "/velquor.fdb".
    QString base_documento(const QString &compania) const;
    // The document protocol: queue row, duplicate test by reference, header and lines written in one
    // transaction, queue row removed. `base_forzada` retries to the path a queue row keeps.
    Resultado replique_documento(const Documento &doc, const QString &base_forzada = {});
    // Carries the annulment over to the copy where the copy rule sent it (the warehouse's stock
    // company, else the configured one); an unreachable company gets a queue row with the document's
    // id and the lower-case letter.
    Resultado anule_replica(const Documento &doc, const QString &base_forzada = {});

    // The document members this module copies by itself: "E" (entries, "Ent No.") and "S" (exits,
    // "Salida No."), and their annulments "e" and "s"; and those other areas registered (Miembro).
    // False for any other letter.
    static bool miembro(QChar letra, bool &salida, QString &concepto);
    // The members copied as two documents: "T" (transfers between warehouses, "Traslado No.") and
    // their annulments "t".
    static bool dos_lados(QChar letra);
    // The sides of a transfer to copy, or whose copies to annul: its exit side from the origin always,
    // its entry side into the destination only once the delivery is confirmed (TRAN_CONFIRMA 'S').
    // Empty when the transfer does not exist. The concept of the copies: `concepto`, else "Traslado No.".
    QList<Documento> lea_lados(QChar letra, qint64 id, const QString &concepto);
    // The id of the company's document of a member by its visible identity (prefix + 6-digit number);
    // 0 when there is none.
    qint64 busque_documento(bool salida, const QString &referencia);
    // The same for the document of letter `letra` (a registered member's by its area's search).
    qint64 busque_documento(QChar letra, bool salida, const QString &referencia);
    // On the open replica connection: the copy of a document (its prefix as the warehouse gives it),
    // and the annulment of its copy. A refusal rolls back and adds the error.
    bool copie_documento(const Documento &doc, Resultado &r);
    bool anule_en_destino(const Documento &doc, Resultado &r);

    // Shows a result as the program does.
    static void muestre(const Resultado &r);

private:
    struct Tabla;
    static const Tabla &tabla(bool salida);
    bool escriba_documento(const Documento &doc, const QString &prefijo, Resultado &r);
    bool escriba_propio(const Documento &doc, const QString &prefijo, Resultado &r);
    bool anule_propio(const Documento &doc, Resultado &r);
    void sesion(db::Transaction &tr) const;

    db::Connection &empresa_;
    db::Connection &replica_;
};

namespace replica {

// A step that runs one statement with bound values.
TReplicador::Paso sentencia(const QString &sql, const QVariantList &valores = {});

// The forms of the item copy: the first copy of a new item, the update of the item card, the retry
// of the retry screen.
enum class FormaArticulo { Primera, Actualizacion, Reintento };

// The master copies, read from the company database `empresa` when called (the copy then goes to
// every target unchanged).
TReplicador::Copia copia_articulo(db::Connection &empresa, const QString &codigo, FormaArticulo forma);
TReplicador::Copia copia_borrado_articulo(const QString &codigo);
TReplicador::Copia copia_familias(db::Connection &empresa);
TReplicador::Copia copia_marcas(db::Connection &empresa, const QDate &fecha);
TReplicador::Copia copia_marca(db::Connection &empresa, const QString &marca);
TReplicador::Copia copia_lista_precios(db::Connection &empresa, const QString &lista);
TReplicador::Copia copia_precios_articulo(db::Connection &empresa, const QString &codigo);

// The copy the retry screen runs for a master queue row of `letra`; an empty function when the
// letter has none here. Areas above the shell add theirs (the customer copy).
using FabricaCopia = std::function<TReplicador::Copia(db::Connection &empresa, const QString &referencia)>;
void registre_copia(QChar letra, FabricaCopia fabrica);
FabricaCopia copia_de(QChar letra);

}  // namespace replica
