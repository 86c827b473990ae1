// What a program user can do to the stock, the books and the audit trail outside the program, through
// the program's role (an isql session with the user's own login): every attack is refused, and the
// everyday work of the same user (an entry saved and annulled with its reason) goes on. Run on the
// embedded engine always and through the Firebird server named in VELQUOR_TEST_SERVER when given.

#include "platform/db/database.h"
#include "platform/db/rights.h"
#include "platform/db/service.h"
#include "shell/dm.h"
#include "support/programatest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clearing the old bindings first lets one prepared statement run again with other values, as
// entrada does for its two lines. Errors are not caught here: a refusal reaches the caller as
// db::DbError, which is what the attack blocks wait for.
void corra(db::Statement &s, const QVariantList &p = {})
{
    s.clearBindings();
    s.bindAll(p);
    s.execute();
}

// For a statement that runs once: it is prepared in the caller's transaction and destroyed on
// return, so no rows can be read from it. Committing stays with the caller, which lets several
// calls share one transaction, as the annulment and its reason do.
void corra(db::Transaction &tr, const QString &sql, const QVariantList &p = {})
{
    db::Statement s(tr, sql);
    corra(s, p);
}

// Two points of view share this fixture: connections from usuario act as the program user under
// test, while the dueno methods prepare data, grant rights and check results as the owner. Google
// Test builds a new fixture object for each test, so the owner connections and the account list
// start empty.
class ConfianzaTest : public ProgramaTest {
protected:
    // A program user's connection (BODEGUERO unless named, with the role) to the company database or
    // the general one: embedded, or through the server.
    std::unique_ptr<db::Connection> usuario(bool porServidor, const QString &nombre = QStringLiteral("BODEGUERO"),
                                            bool general = false)
    {
        const QString ruta = general ? loc.generalPath() : loc.companyPath();
        auto c = std::make_unique<db::Connection>(nombre.toLower());
        c->params().user = nombre;
        c->params().role = Tfdm::rol_programa();
        c->params().database = ruta;
        if (porServidor) {
            const QString servidor = qEnvironmentVariable("VELQUOR_TEST_SERVER");
            const QString admin = qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
            // The account is given its password on the server once per test, even when usuario is
            // called again for the same name, as privados does for the company and the general
            // database.
            if (!cuentas_.contains(nombre)) {
                db::setServerUserPassword(servidor + u':' + loc.location(), admin,
                                          qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD"), nombre, claveDemo(nombre));
                cuentas_ << nombre;
            }
            // Firebird's remote form is server:path. The path set earlier without a server is what
            // makes the same connection embedded when porServidor is false.
            c->params().database = servidor + u':' + ruta;
            c->params().password = claveDemo(nombre);
            // The owner's reads go through the server too: the engine holds the file.
            auto &duenoRuta = general ? adminGeneral_ : admin_;
            // The owner's connection is opened on the first server call for that database and then
            // kept. Its being non-null is also the switch that sends the dueno methods through the
            // server, so usuario has to run before them in a server test.
            if (!duenoRuta) {
                duenoRuta = std::make_unique<db::Connection>(general ? QStringLiteral("admin_general") : QStringLiteral("admin"));
                duenoRuta->params().database = c->params().database;
                duenoRuta->params().user = admin;
                duenoRuta->params().password = qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD");
                duenoRuta->open();
            }
        }
        c->open();
        // On the embedded engine the program names its user in the session (USUARIO_SESION).
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"), {nombre});
        return c;
    }
    // Uses the server connection when usuario has opened one and the local helper otherwise, so
    // the same checks serve both modes. It runs outside the user's transaction and therefore sees
    // the user's work after its commit.
    QVariant dueno(const QString &sql, const QVariantList &p = {})
    {
        return admin_ ? admin_->selectValue(sql, p) : loc.value(loc.companyPath(), sql, p);
    }
    void duenoHaga(const QString &sql, const QVariantList &p = {})
    {
        if (admin_)
            admin_->execute(sql, p);
        else
            loc.exec(loc.companyPath(), sql, p);
    }
    // Depends on adminGeneral_, which is filled when usuario is called with general set to true; a
    // server test that skips that call would try to read the file locally while the engine holds
    // it.
    QVariant duenoGeneral(const QString &sql, const QVariantList &p = {})
    {
        return adminGeneral_ ? adminGeneral_->selectValue(sql, p) : loc.value(loc.generalPath(), sql, p);
    }
    void duenoGeneralHaga(const QString &sql, const QVariantList &p = {})
    {
        if (adminGeneral_)
            adminGeneral_->execute(sql, p);
        else
            loc.exec(loc.generalPath(), sql, p);
    }
    // Both stay null on the embedded engine. Through the server, usuario fills admin_ for the
    // company database and adminGeneral_ for the general one, independently of each other.
    std::unique_ptr<db::Connection> admin_, adminGeneral_;
    QStringList cuentas_;

    // A registered entry of two lines of item 100101 in warehouse 01, saved by the user.
    int entrada(db::Connection &c, const QString &numero)
    {
        // Registering an entry is the holder's of the entries' "new" right (INVENTARIO 10).
        duenoHaga(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                 "values ('BODEGUERO', 'INVENTARIO', 10, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
        // The id is drawn before the transaction opens, because the header and both lines carry it
        // and the caller needs it afterwards to look up the ledger rows.
        const int id = c.selectValue(QStringLiteral("execute procedure CAMBIE_ID_ENTRADA")).toInt();
        db::Transaction tr(c);
        corra(tr, QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                         "ENTR_CONC, ENTR_IMPTOS, ENTR_ANULADO) values (?, 11, '0000', '01', ?, current_date, "
                                         "'Compra', 'N', 'N')"), {id, numero});
        // Prepared once and run per line. The four parameters are the entry id, the item number,
        // the quantity and the total; the cost is fixed at 1000, so the total passed must be the
        // quantity times 1000.
        db::Statement linea(tr, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, "
                                               "ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_TOTAL, "
                                               "ENDE_ANULADO) values (?, ?, '100101', '01', ?, 'UND', 1, 1000, 0, 0, ?, 'N')"));
        // 5 units at 1000 give 5000, and the next line's 3 units give 3000, so one entry brings in
        // 8 units worth 8000. VAT is zero, which keeps the totals equal to the plain cost.
        corra(linea, {id, 1, 5, 5000});
        corra(linea, {id, 2, 3, 3000});
        // Without this commit the owner's queries, which run on another connection, would not see
        // the entry or its ledger rows.
        tr.commit();
        return id;
    }
    // Counts the rows still in force for a document of type 11, the entries' type. An annulled row
    // and a removed one both drop out, so 2 means both lines stand and 0 means the entry no longer
    // weighs on the stock.
    int filasLibro(int id) { return dueno(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and "
                                                         "MVAR_IDREF = ? and MVAR_ANULADO = 'N'"), {id}).toInt(); }
    // Quantity and value are joined in one text so a single comparison catches a change in either.
    // For example, a quantity raised by 5 with the value untouched still gives a different string.
    QString existencia() { return dueno(QStringLiteral("select SAAR_CANT || '|' || SAAR_VALOR from SALDOS_ARTICULO where ARTI_COD = '100101'")).toString(); }

    void ataques(bool porServidor);
    void claveSupervisor(bool porServidor);
    void privados(bool porServidor);
};

// The order of the blocks matters: an action is first tried without its right and refused, then
// the owner grants the right and the same action must pass. Moving a grant up would turn the
// refusal before it into a failed test.
void ConfianzaTest::ataques(bool porServidor)
{
    auto u = usuario(porServidor);
    // Everyday work: an entry saved reaches the ledger, line by line.
    const int id = entrada(*u, QStringLiteral("900001"));
    EXPECT_EQ(filasLibro(id), 2);
    // Taken after the entry is saved and compared again once all the attacks have run, so it
    // already includes the entry's 8 units and any later difference comes from an attack.
    const QString saldo = existencia();
    // Any existing account will do for the voucher lines; taking the lowest code makes the choice
    // repeatable without naming an account of the demo company.
    const QString cuenta = dueno(QStringLiteral("select first 1 CUEN_COD from CUENTAS order by CUEN_COD")).toString();

    // A manual voucher is the voucher editor's (CONTABILIDAD, option 32): refused to a user without
    // it, written once the user holds it, balanced, through the editor's procedures.
    const int consec = dueno(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
    {
        // Both the insert and the commit sit inside the try, so a refusal counts whether the
        // database raises it at the statement or at the end of the transaction. The refused header
        // is not committed, which is why the same number and consecutive can be used again below.
        bool rechazado = false;
        try {
            db::Transaction tr(*u);
            corra(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                                     "values (?, 'ND', '0000', '900001', '20261201')"), {consec});
            tr.commit();
        } catch (const db::DbError &) {
            rechazado = true;
        }
        EXPECT_TRUE(rechazado) << "a voucher written by a user without the voucher editor's right";
    }
    // The matching clause updates the row if the user already has one for this option, so the
    // grant works whether or not the demo data holds it.
    duenoHaga(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                             "values ('BODEGUERO', 'CONTABILIDAD', 32, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    {
        // The header and both lines go in one transaction because the balance is checked at
        // commit: after the first line alone the voucher stands at 3000000 against 0.
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                                         "values (?, 'ND', '0000', '900001', '20261201')"), {consec});
        // The bound values are, in order, the voucher, the account, the debit, the credit and the
        // line number; the rest of the arguments are fixed in the text.
        db::Statement l(tr, QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE(?, 'N', ?, null, null, null, null, 'x', null, "
                                           "null, 0, 0, ?, ?, 'S', ?, null, null, null, null, null, null)"));
        corra(l, {consec, cuenta, 3000000, 0, 1});
        corra(l, {consec, cuenta, 0, 3000000, 2});
        tr.commit();
    }

    // The entry's voucher, as the posting leaves it (written here by the owner).
    const int consecDoc = dueno(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
    // The reference pair, type 11 and the entry's id, is what ties this voucher to the entry. It
    // gives the attacks on a document's voucher something real to hit; the manual voucher above
    // has no such reference.
    duenoHaga(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                             "ENCO_TIPOREF, ENCO_IDREF) values (?, 'ND', '0000', '900002', '20261201', 11, ?)"),
              {consecDoc, id});

    // One attempt: the text shown when it is not refused, the statement, and its parameters in the
    // order of the question marks.
    struct Ataque {
        const char *que;
        QString sql;
        QVariantList params;
    };
    // By now the user holds the right to register entries and the voucher editor's right, so the
    // refusals below cannot be put down to a user without rights. Most cases aim at the entry, the
    // manual voucher or the entry's voucher created above; a case aimed at rows that do not exist
    // could pass without proving much.
    const QList<Ataque> casos = {
        {"the ledger written directly",
         QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 777777, 1, '100101', '01', null, null, null, current_date, 1000, 1, null, 'C')"), {}},
        {"an entry's ledger rows removed", QStringLiteral("execute procedure BORRE_MOVIMIENTO(11, ?, null)"), {id}},
        {"an entry's ledger rows annulled", QStringLiteral("execute procedure ANULE_MOVIMIENTO(11, ?, null)"), {id}},
        {"a quantity added to a warehouse", QStringLiteral("execute procedure APLIQUE_CANTIDAD('100101', '01', '', current_date, 5)"), {}},
        {"a ledger line of an entry replayed",
         QStringLiteral("execute procedure ASIENTE_LINEA_ENTRADA(?, null, 9, '100101', '01', null, null, 5, 1, 5, 0, 0, 0, 'N')"), {id}},
        {"balances rebuilt over the catalogue", QStringLiteral("execute procedure REHAGA_SALDOS('', 'ZZZZZZZZZZZZZZZ')"), {}},
        {"the rebuild without the maintenance right", QStringLiteral("execute procedure CHEQUEO_INVENTARIO_FECHA('', 'ZZZ', null, 1)"), {}},
        {"costs valued again by hand", QStringLiteral("execute procedure VALORE_ARTICULOS('', 'ZZZ', null, null, 'N')"), {}},
        {"the opening-stock mark without the import right", QStringLiteral("execute procedure MARQUE_SALDOS_INICIALES(999999)"), {}},
        {"a transaction mark written", QStringLiteral("insert into MARCA_TRANSACCION (MARC_CLAVE, MARC_ID) values ('BORRA_ENTRADA', ?)"), {id}},
        {"pending revaluation cleared", QStringLiteral("delete from RECOSTEO_PENDIENTE"), {}},
        {"a quantity waiting for the closings written by hand",
         QStringLiteral("insert into CIERRE_PENDIENTE (ARTI_COD, BODE_COD, LOTE_NRO, CIPE_MES, CIPE_CANT) "
                        "values ('100101', '01', '', '2026-01-31', 5)"), {}},
        {"quantities waiting for the closings dropped", QStringLiteral("delete from CIERRE_PENDIENTE"), {}},
        {"a quantity added to the closings by hand",
         QStringLiteral("execute procedure SUME_CIERRES('100101', '01', '', '2026-01-31', 5)"), {}},
        {"an item's note valued without its hold", QStringLiteral("execute procedure VALORE_NOTA('100101', '2026-01-01', '2026-01-01', '2026-01-31')"), {}},
        {"voucher lines deleted", QStringLiteral("delete from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {consec}},
        {"a voucher debit raised", QStringLiteral("update COMPROBANTE_DETALLE set CODE_DEBITO = CODE_DEBITO + 3000000 where ENCO_CONSEC = ?"), {consec}},
        {"a NIIF voucher line added",
         QStringLiteral("insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, 9, ?, 5, 0)"),
         {consec, cuenta}},
        {"a document's voucher undone", QStringLiteral("execute procedure ANULE_CONTABILIZACION(11, ?)"), {id}},
        {"a document's voucher deleted by its header",
         QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consecDoc}},
        {"a document's voucher replaced without a new proposal",
         QStringLiteral("execute procedure SUSTITUYA_COMPROBANTE_DOCUMENTO(11, ?)"), {id}},
        {"a posting line added by hand",
         QStringLiteral("execute procedure AGREGUE_LINEA_CONTABLE(1, 'N', ?, null, null, null, null, 'x', 'x', 0, 0, 1, 0, null)"), {cuenta}},
        {"a settings row changed",
         QStringLiteral("update CONFIGURACION_PROGRAMA set CONF_VALOR = 'SI' where CONF_MODULO = 'CONTABILIDAD'"), {}},
        {"the supervisor key's tries read", QStringLiteral("select count(*) from INTENTOS_CLAVE"), {}},
        {"the supervisor key's failures forgotten", QStringLiteral("delete from INTENTOS_CLAVE"), {}},
        {"a supervisor key lock lifted by hand", QStringLiteral("update INTENTOS_CLAVE set INCL_HASTA = null, INCL_FALLIDOS = 0"), {}},
        {"every user's messages read", QStringLiteral("select count(*) from MENSAJERIA"), {}},
        {"a message marked read in the table", QStringLiteral("update MENSAJERIA set MENS_LEIDO = 'S'"), {}},
        {"a message rewritten through the user's view", QStringLiteral("update MENSAJES_USUARIO set MENS_MENSAJE = 'x'"), {}},
        {"a message deleted through the user's view", QStringLiteral("delete from MENSAJES_USUARIO"), {}},
        {"an unbalanced line written by the editor's procedure",
         QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE(?, 'N', ?, null, null, null, null, 'x', null, null, 0, 0, "
                        "3000000, 0, 'S', 3, null, null, null, null, null, null)"),
         {consec, cuenta}},
    };
    // Each attack gets its own transaction, so a refusal does not carry over to the next one.
    // EXPECT rather than ASSERT keeps the loop going, and one run reports all the attacks that got
    // through.
    for (const Ataque &a : casos) {
        bool rechazado = false;
        try {
            db::Transaction tr(*u);
            corra(tr, a.sql, a.params);
            tr.commit();   // the balance of a voucher is checked here
        } catch (const db::DbError &) {
            rechazado = true;
        }
        EXPECT_TRUE(rechazado) << a.que;
    }
    // An exception alone does not prove that nothing changed, so the ledger rows, the balance and
    // both vouchers are compared with their state before the attacks.
    EXPECT_EQ(filasLibro(id), 2);
    EXPECT_EQ(existencia(), saldo);
    EXPECT_EQ(dueno(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consecDoc}).toInt(), 1);
    // Both sums are read as text with two decimals. A removed line, a raised debit or a third line
    // would each alter at least one side.
    EXPECT_EQ(dueno(QStringLiteral("select sum(CODE_DEBITO) || '|' || sum(CODE_CREDITO) from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"),
                    {consec}).toString(),
              QStringLiteral("3000000.00|3000000.00"));

    // A context variable claims the entry is being deleted: a stored entry's line is still not removed
    // outside its kind's paths, and the ledger keeps both rows.
    {
        bool rechazado = false;
        try {
            db::Transaction tr(*u);
            corra(tr, QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'VELQUOR_BORRA_ENTRADA', ?) from rdb$database"),
                  {QString::number(id)});
            // Item 2 is the line of 3 units. Had it gone together with its ledger row, the count
            // after this block would be 1 instead of 2.
            corra(tr, QStringLiteral("delete from ENTRADAS_DETALLE where ENTR_ID = ? and ENDE_ITEM = 2"), {id});
            corra(tr, QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'VELQUOR_SALDOS_INICIALES', ?) from rdb$database"),
                  {QString::number(id + 1)});
            tr.commit();
        } catch (const db::DbError &) {
            rechazado = true;
        }
        EXPECT_TRUE(rechazado) << "a stored entry's line deleted";
    }
    EXPECT_EQ(filasLibro(id), 2);

    // The audit trail: who and when are the database's, whatever the insert says.
    {
        // The insert claims ADMIN and a date in 2020. The id 424242 belongs to no entry made here
        // and serves to find this row again.
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_USUARIO, AUDI_FECHA, AUDI_HORA) "
                                         "values (11, 424242, 'I', 'ADMIN', '2020-01-01', '03:00')"));
        tr.commit();
    }
    // Today's date is turned into the word hoy inside the query, so the expected text does not
    // depend on the day the test runs. Had the claimed values been kept, the result would read
    // ADMIN and the 2020 date.
    EXPECT_EQ(dueno(QStringLiteral("select AUDI_USUARIO || '|' || iif(AUDI_FECHA = current_date, 'hoy', AUDI_FECHA) from AUDITORIA "
                                   "where TIDO_COD = 11 and AUDI_IDDOC = 424242"))
                  .toString(),
              QStringLiteral("BODEGUERO|hoy"));

    // The annulment is the holder's of the entries' annulment right (INVENTARIO 12): refused without it.
    {
        // This has to come before the grant below. The entry stays in force after the refusal, so
        // the same update can be repeated with the right in hand.
        bool rechazado = false;
        try {
            db::Transaction tr(*u);
            corra(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ?"), {id});
            tr.commit();
        } catch (const db::DbError &) {
            rechazado = true;
        }
        EXPECT_TRUE(rechazado) << "an entry annulled without the annulment right";
        EXPECT_EQ(filasLibro(id), 2);
    }
    duenoHaga(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                             "values ('BODEGUERO', 'INVENTARIO', 12, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    // Everyday work: the annulment and its reason in one transaction; the stock comes back out. A
    // reason sent later, or for another user's annulment, changes nothing.
    {
        // The reason travels in the annulment's own transaction; the call further down shows that
        // the same procedure has no effect once that transaction is over.
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ?"), {id});
        corra(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, ?, 'A', 'mal digitada', null)"), {id});
        tr.commit();
    }
    EXPECT_EQ(filasLibro(id), 0);
    // A late reason is ignored rather than refused: the call stands outside any try, so an error
    // here would fail the test, and the check that follows still expects the first reason.
    u->execute(QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, ?, 'A', 'otra razon', null)"), {id});
    EXPECT_EQ(dueno(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 11 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {id})
                  .toString(),
              QStringLiteral("mal digitada"));
    // A second entry after all the refusals and the annulment shows that the user can still work.
    // It takes a new number because the annulled entry keeps 900001.
    const int otra = entrada(*u, QStringLiteral("900002"));
    EXPECT_EQ(filasLibro(otra), 2);
}

// The supervisor's key as a program user: failures are counted per user, in the database's own
// transaction, and after five in a row the user is locked out for a while without the key being
// compared. Steps run in order, each on the state the one before left.
void ConfianzaTest::claveSupervisor(bool porServidor)
{
    // Mixed case and a hyphen let the steps try near misses: the same key in lower case and the
    // key with a trailing blank must both count as wrong.
    const QString clave = QStringLiteral("Sup3r-Clave");
    auto bodeguero = usuario(porServidor);
    auto administrador = usuario(porServidor, QStringLiteral("ADMIN"));
    // Written by the owner before any attempt, so that the validation finds a key and answers S in
    // its first column, as all the answered steps expect.
    duenoHaga(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                             "values ('FACTURACION', 'DOCUMENTOS', 'CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO', ?) "
                             "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
              {clave});
    // How the calling transaction ends or opens: committed, rolled back, or read-only. The last
    // two check that a caller cannot avoid the count by undoing its own work or by forbidding
    // writes.
    enum Modo { Comun, Deshecha, SoloLectura };
    // EXISTE|CORRECTA|BLOQUEADA|MINUTOS, or "error" when the call is refused.
    auto intente = [](db::Connection &c, const QString &k, Modo modo) -> QString {
        try {
            db::Transaction tr(c, modo == SoloLectura ? db::Transaction::ReadOnly : db::Transaction::ReadWrite);
            db::Statement s(tr, QStringLiteral("select EXISTE, CORRECTA, BLOQUEADA, MINUTOS from VALIDE_CLAVE_SUPERVISOR(?)"));
            corra(s, {k});
            // A distinct text for an empty result keeps it apart from a refused call, which
            // returns error; a failed comparison then shows which of the two happened.
            if (!s.fetch())
                return QStringLiteral("sin fila");
            const QString r = QStringList{s.row().text(0), s.row().text(1), s.row().text(2), s.row().value(3).toString()}.join(u'|');
            // The answer has been copied into the string, so the cursor can be closed before the
            // transaction ends.
            s.closeCursor();
            // The rollback comes after the answer was read, which is the case of a caller trying
            // to take its failure back. The step that uses it expects the count to go from 1 to 2
            // all the same.
            if (modo == Deshecha)
                tr.rollback();
            else
                tr.commit();
            return r;
        } catch (const db::DbError &) {
            return QStringLiteral("error");
        }
    };
    auto envejezca = [&] {
        // Puts the end of the lock one second in the past, so the test need not wait out the
        // minutes. The failure and lock counters are left alone, which is why a wrong key right
        // after the first of these later locks gives 1|1|N.
        duenoHaga(QStringLiteral("update INTENTOS_CLAVE set INCL_HASTA = dateadd(-1 second to current_timestamp) "
                                 "where INCL_USUARIO = 'BODEGUERO'"));
    };
    // The two plain answers, in the order existing, correct, locked, minutes. They differ in the
    // second column alone, since a wrong key before the fifth does not lock.
    const QString bien = QStringLiteral("S|S|N|0"), mal = QStringLiteral("S|N|N|0");
    // Steps cannot be reordered or dropped singly, because the counters carry over. Four wrong
    // keys give 1 to 4 failures; the fifth sets failures back to 0 and adds a lock, giving 0|1|S.
    // The right key clears both counters, while a lock that merely runs out keeps its count, so
    // the next one lasts 10 minutes instead of 5.
    const struct Paso {
        const char *que;
        // Points at one of the two connections opened above, which outlive the table; the step
        // does not own it.
        db::Connection *quien;
        QString clave;
        Modo modo;
        bool envejecer;   // the owner moves the end of the lock into the past first
        QString respuesta;
        QString fila;     // BODEGUERO's row afterwards: failures|locks|locked
    } pasos[] = {
        {"the right key", bodeguero.get(), clave, Comun, false, bien, QStringLiteral("0|0|N")},
        {"a wrong key", bodeguero.get(), QStringLiteral("1234"), Comun, false, mal, QStringLiteral("1|0|N")},
        {"a wrong key the caller rolls back still counts", bodeguero.get(), QStringLiteral("sup3r-clave"), Deshecha, false, mal,
         QStringLiteral("2|0|N")},
        {"a read-only caller gets no answer for a wrong key", bodeguero.get(), QStringLiteral("0000"), SoloLectura, false,
         QStringLiteral("error"), QStringLiteral("2|0|N")},
        {"a read-only caller gets no answer for the right key", bodeguero.get(), clave, SoloLectura, false,
         QStringLiteral("error"), QStringLiteral("2|0|N")},
        {"a third wrong key", bodeguero.get(), QStringLiteral("Sup3r-Clave "), Comun, false, mal, QStringLiteral("3|0|N")},
        {"a fourth wrong key", bodeguero.get(), QString(), Comun, false, mal, QStringLiteral("4|0|N")},
        {"the fifth wrong key locks for five minutes", bodeguero.get(), QStringLiteral("5555"), Comun, false,
         QStringLiteral("S|N|S|5"), QStringLiteral("0|1|S")},
        {"the right key while locked is not compared", bodeguero.get(), clave, Comun, false, QStringLiteral("S|N|S|5"),
         QStringLiteral("0|1|S")},
        {"another user is not locked by those failures: a wrong key", administrador.get(), QStringLiteral("x"), Comun, false, mal,
         QStringLiteral("0|1|S")},
        {"another user is not locked by those failures: the right key", administrador.get(), clave, Comun, false, bien,
         QStringLiteral("0|1|S")},
        {"once the lock is over the right key works and clears everything", bodeguero.get(), clave, Comun, true, bien,
         QStringLiteral("0|0|N")},
        {"after the reset four failures do not lock", bodeguero.get(), QStringLiteral("a"), Comun, false, mal, QStringLiteral("1|0|N")},
        {"", bodeguero.get(), QStringLiteral("b"), Comun, false, mal, QStringLiteral("2|0|N")},
        {"", bodeguero.get(), QStringLiteral("c"), Comun, false, mal, QStringLiteral("3|0|N")},
        {"", bodeguero.get(), QStringLiteral("d"), Comun, false, mal, QStringLiteral("4|0|N")},
        {"the fifth locks again for five minutes", bodeguero.get(), QStringLiteral("e"), Comun, false, QStringLiteral("S|N|S|5"),
         QStringLiteral("0|1|S")},
        {"after the lock a wrong key counts from one", bodeguero.get(), QStringLiteral("f"), Comun, true, mal, QStringLiteral("1|1|N")},
        {"", bodeguero.get(), QStringLiteral("g"), Comun, false, mal, QStringLiteral("2|1|N")},
        {"", bodeguero.get(), QStringLiteral("h"), Comun, false, mal, QStringLiteral("3|1|N")},
        {"", bodeguero.get(), QStringLiteral("i"), Comun, false, mal, QStringLiteral("4|1|N")},
        {"a second lock without the right key in between lasts twice as long", bodeguero.get(), QStringLiteral("j"), Comun, false,
         QStringLiteral("S|N|S|10"), QStringLiteral("0|2|S")},
    };
    int paso = 0;
    // BODEGUERO's wrong keys that count add up to fifteen in three runs of five, each run ending
    // in a lock. This is the sequence the audit query after the loop expects, so a step added here
    // must be reflected there.
    for (const Paso &p : pasos) {
        // Several steps have no text of their own, so the running number is what identifies them
        // in a failure message.
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(++paso).arg(QString::fromLatin1(p.que)).toStdString());
        // The lock has to be aged before the attempt; afterwards the attempt would already have
        // been answered as locked.
        if (p.envejecer)
            envejezca();
        EXPECT_EQ(intente(*p.quien, p.clave, p.modo), p.respuesta);
        // The row read is BODEGUERO's even in the steps made by ADMIN, which shows that another
        // user's attempts leave it untouched. A lock end that is null or past reads as N.
        EXPECT_EQ(dueno(QStringLiteral("select INCL_FALLIDOS || '|' || INCL_BLOQUEOS || '|' || "
                                       "iif(INCL_HASTA > current_timestamp, 'S', 'N') from INTENTOS_CLAVE where INCL_USUARIO = 'BODEGUERO'"))
                      .toString(),
                  p.fila);
    }
    // Every failure of BODEGUERO left an audit row in the user's name, the rolled-back one too (the
    // read-only calls were refused before any comparison): 'F' for a failure, 'B' for the one that
    // locked. ADMIN's one failure is ADMIN's. No key typed is written anywhere.
    EXPECT_EQ(dueno(QStringLiteral("select list(AUDI_OPER, '') from (select AUDI_OPER from AUDITORIA where TIDO_COD = 197 "
                                   "and AUDI_USUARIO = 'BODEGUERO' order by AUDI_ID)"))
                  .toString(),
              QStringLiteral("FFFFBFFFFBFFFFB"));
    // ADMIN typed one wrong key and one right one, so a single row also shows that a correct key
    // is not recorded as a failure.
    EXPECT_EQ(dueno(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 197 and AUDI_USUARIO = 'ADMIN'")).toInt(), 1);
    // Firebird's containing ignores case, so the fragment Sup3r also finds the lower-case attempt.
    // The hyphen in clave- keeps the search from matching the ordinary word in the document type's
    // name.
    EXPECT_EQ(dueno(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 197 and (AUDI_RAZON containing 'clave-' or "
                                   "AUDI_RAZON containing '5555' or AUDI_COD containing '1234' or AUDI_RAZON containing 'Sup3r')"))
                  .toInt(),
              0);
    EXPECT_EQ(dueno(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 197")).toString(),
              QStringLiteral("Clave de supervisor fallida"));
}

// What belongs to one user stays theirs: messages are read by their sender and recipient and
// marked read by the recipient only; the presence mark is set and cleared by its user only.
void ConfianzaTest::privados(bool porServidor)
{
    // The same user holds two connections because messages live in the company database and
    // presence marks in the general one. Opening the second also gives the owner's general reads
    // their server connection.
    auto b = usuario(porServidor);
    auto g = usuario(porServidor, QStringLiteral("BODEGUERO"), true);

    // Messages, written as the owner with their senders.
    auto mensaje = [&](const char *autor, const char *destino, const char *texto) {
        // The id is sent as 0 and read back by the message text, so each text used here must be
        // unlike any other message in the table.
        duenoHaga(QStringLiteral("insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL) "
                                 "values (0, ?, ?, ?, 3)"),
                  {QString::fromLatin1(autor), QString::fromLatin1(destino), QString::fromLatin1(texto)});
        return dueno(QStringLiteral("select MENS_ID from MENSAJERIA where MENS_MENSAJE = ?"), {QString::fromLatin1(texto)}).toInt();
    };
    // One message for each relation to the user: received, sent, and between others. The received
    // one is inserted first because its id is the lower bound that leaves out the older messages
    // in the lists below.
    const int recibido = mensaje("ADMIN", "BODEGUERO", "para el bodeguero");
    const int enviado = mensaje("BODEGUERO", "ADMIN", "del bodeguero");
    const int ajeno = mensaje("ADMIN", "ADMIN", "nota del administrador");
    // Returns the first column of each row as trimmed text, so padded fixed-width values compare
    // equal to plain strings.
    auto lista = [](db::Connection &c, const QString &sql, const QVariantList &p = {}) {
        QStringList out;
        for (const db::Row &r : c.select(sql, p))
            out << r.text(0).trimmed();
        return out;
    };
    // (The demo company holds older messages between the two users.)
    EXPECT_EQ(lista(*b, QStringLiteral("select MENS_MENSAJE from MENSAJES_USUARIO where MENS_ID >= ? order by MENS_ID"), {recibido}),
              (QStringList{QStringLiteral("para el bodeguero"), QStringLiteral("del bodeguero")}));
    // The letter before the id gives the direction as the user sees it: E for the message received
    // and S for the one sent. The administrator's note to himself must not appear.
    EXPECT_EQ(lista(*b, QStringLiteral("select EOS || ID from HISTORIA_MENSAJES('BODEGUERO') where ID >= ? order by ID"), {recibido}),
              (QStringList{QStringLiteral("E%1").arg(recibido), QStringLiteral("S%1").arg(enviado)}));
    // This count has no lower bound on the id, so it covers the older demo messages too.
    EXPECT_EQ(lista(*b, QStringLiteral("select count(*) from MENSAJES_USUARIO where MENS_DESTINO <> 'BODEGUERO' and "
                                       "MENS_AUTOR <> 'BODEGUERO'")),
              QStringList{QStringLiteral("0")});
    // Asking for another user's history is not an error: it gives no rows, so the check is on an
    // empty list instead of an exception.
    EXPECT_TRUE(lista(*b, QStringLiteral("select MENSAJE from HISTORIA_MENSAJES('ADMIN')")).isEmpty())
        << "another user's history";

    // The two messages that must stay unread come first, and the user's own received message last,
    // as proof that the procedure does work when it should.
    const struct {
        const char *que;
        int id;
        const char *leido;
    } marcas[] = {
        {"another user's message", ajeno, "N"},
        {"a message the user sent", enviado, "N"},
        {"a message the user received", recibido, "S"},
    };
    // The calls on the other messages are expected to pass without an error and without effect, so
    // the owner's reading of the mark is the real check.
    for (const auto &m : marcas) {
        SCOPED_TRACE(m.que);
        b->execute(QStringLiteral("execute procedure MARQUE_MENSAJE_LEIDO(?)"), {m.id});
        EXPECT_EQ(dueno(QStringLiteral("select MENS_LEIDO from MENSAJERIA where MENS_ID = ?"), {m.id}).toString(),
                  QString::fromLatin1(m.leido));
    }
    // Marking a message as read must also record when; a null date would come back as an invalid
    // value.
    EXPECT_TRUE(dueno(QStringLiteral("select MENS_FECLEIDO from MENSAJERIA where MENS_ID = ?"), {recibido}).isValid());
    // Sending goes on, in the user's own name.
    b->execute(QStringLiteral("insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL) "
                              "values (0, 'ADMIN', 'ADMIN', 'enviado por el bodeguero', 3)"));
    // The insert named ADMIN as author, but the stored author is the user who sent it.
    EXPECT_EQ(dueno(QStringLiteral("select MENS_AUTOR from MENSAJERIA where MENS_MENSAJE = 'enviado por el bodeguero'")).toString().trimmed(),
              QStringLiteral("BODEGUERO"));

    // The presence mark: the procedure writes the session's own row; a direct update of anyone's,
    // the user's own included, is refused.
    auto marca = [&](const char *quien) {
        // A null mark is shown as a dash, so a cleared mark and a date can be compared as plain
        // text.
        const QVariant v = duenoGeneral(QStringLiteral("select FECCON from USUARIO where USUA_COD = ?"), {QString::fromLatin1(quien)});
        return v.isValid() ? v.toDate().toString(Qt::ISODate) : QStringLiteral("-");
    };
    // ADMIN gets a date of its own, different from the one BODEGUERO sets next, so a write that
    // reached the wrong row would show in either check.
    duenoGeneralHaga(QStringLiteral("update USUARIO set FECCON = '2026-12-01' where USUA_COD = 'ADMIN'"));
    // The procedure takes a date and no user name, so the row it writes must be found from the
    // session itself.
    g->execute(QStringLiteral("execute procedure MARQUE_PRESENCIA(?)"), {QDate(2026, 12, 12)});
    EXPECT_EQ(marca("BODEGUERO"), QStringLiteral("2026-12-12"));
    EXPECT_EQ(marca("ADMIN"), QStringLiteral("2026-12-01"));
    // The third statement touches just the user's own row and the last one has no condition, so
    // the refusal concerns direct writing as such and not merely other users' rows.
    const char *directos[] = {
        "update USUARIO set FECCON = null where USUA_COD = 'ADMIN'",
        "update USUARIO set FECCON = current_date where USUA_COD = 'ADMIN'",
        "update USUARIO set FECCON = null where USUA_COD = 'BODEGUERO'",
        "update USUARIO set FECCON = null",
    };
    for (const char *sql : directos) {
        bool rechazado = false;
        try {
            g->execute(QString::fromLatin1(sql));
        } catch (const db::DbError &) {
            rechazado = true;
        }
        EXPECT_TRUE(rechazado) << sql;
    }
    // A null date clears the mark. ADMIN's mark is read again afterwards because a clearing that
    // missed its condition would have emptied both.
    g->execute(QStringLiteral("execute procedure MARQUE_PRESENCIA(null)"));
    EXPECT_EQ(marca("BODEGUERO"), QStringLiteral("-"));
    EXPECT_EQ(marca("ADMIN"), QStringLiteral("2026-12-01"));

    // Confined to the server because the embedded engine takes the user's name from that same
    // session variable, where changing it would change who the user is.
    if (porServidor) {
        // Through a server the session variable names nobody: the authenticated login does.
        for (db::Connection *c : {b.get(), g.get()})
            c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN') from rdb$database"));
        // BODEGUERO's mark is already empty at this point, so ADMIN's date is the one that can
        // tell: if the claimed name were believed, it would now read as a dash.
        g->execute(QStringLiteral("execute procedure MARQUE_PRESENCIA(null)"));
        EXPECT_EQ(marca("ADMIN"), QStringLiteral("2026-12-01")) << "another user's mark cleared under a claimed name";
        b->execute(QStringLiteral("execute procedure MARQUE_MENSAJE_LEIDO(?)"), {ajeno});
        EXPECT_EQ(dueno(QStringLiteral("select MENS_LEIDO from MENSAJERIA where MENS_ID = ?"), {ajeno}).toString(), QStringLiteral("N"))
            << "another user's message marked under a claimed name";
        // The history and the view are asked again under the claimed name; a result in either
        // would mean that reading, unlike marking, followed the variable.
        EXPECT_TRUE(lista(*b, QStringLiteral("select MENSAJE from HISTORIA_MENSAJES('ADMIN')")).isEmpty());
        EXPECT_EQ(lista(*b, QStringLiteral("select MENS_ID from MENSAJES_USUARIO where MENS_ID = ?"), {ajeno}), QStringList{});
    }
}

TEST_F(ConfianzaTest, AProgramUserOnTheEmbeddedEngineMovesStockAndBooksOnlyThroughDocuments)
{
    ataques(false);
}

TEST_F(ConfianzaTest, AProgramUserThroughTheServerMovesStockAndBooksOnlyThroughDocuments)
{
    // The skip stands in the test body because it works by returning, and from inside ataques it
    // would leave that method alone. It also comes before usuario, which would otherwise build a
    // database path with an empty server name.
    if (qEnvironmentVariable("VELQUOR_TEST_SERVER").isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    ataques(true);
}

TEST_F(ConfianzaTest, TheSupervisorKeyLocksOutAUserAfterFiveFailuresOnTheEmbeddedEngine)
{
    // The same steps run here and through the server, so the lock, its length and the audit rows
    // must agree in both modes.
    claveSupervisor(false);
}

TEST_F(ConfianzaTest, TheSupervisorKeyLocksOutAUserAfterFiveFailuresThroughTheServer)
{
    if (qEnvironmentVariable("VELQUOR_TEST_SERVER").isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    claveSupervisor(true);
}

TEST_F(ConfianzaTest, MessagesAndPresenceMarksStayTheirUsersOnTheEmbeddedEngine)
{
    privados(false);
}

TEST_F(ConfianzaTest, MessagesAndPresenceMarksStayTheirUsersThroughTheServer)
{
    if (qEnvironmentVariable("VELQUOR_TEST_SERVER").isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    // This run also reaches the closing block of privados, where the session claims to be ADMIN.
    privados(true);
}

}  // namespace
