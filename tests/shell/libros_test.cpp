// The books as a program user reaches them outside the program, through the program's role: a voucher
// comes only from a document's posting (from the document's own rows, by a user who may post its kind)
// or from the voucher editor (with its rights, outside the books' closed period). Every attack is
// refused and leaves the books as they were; the posting at save, the posting later, the review of a
// proposal and the voucher editor's work go on for the users who hold their rights. Run on the embedded
// engine always and through the Firebird server named in VELQUOR_TEST_SERVER when given.

#include "platform/db/database.h"
#include "platform/db/service.h"
#include "shell/dm.h"
#include "support/programatest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Set-up and checks run with the owner's access through `valor` and `haga`, while the statements
// under test run on role connections made by `conexion`. `ataques` and `bloqueo` take `libros()`
// as a snapshot, try each case inside `rechaza` and compare the snapshot again, so a case passes
// when it is refused and the text is unchanged; `caminos` checks that permitted work succeeds. The
// flag `porServidor` picks the engine. With the server, `conexion` has to come before the first
// `valor` or `haga`, because it opens `dueno_`, the connection those two then use.
class LibrosTest : public ProgramaTest {
protected:
    // A program user's connection with the role: embedded, or through the server.
    std::unique_ptr<db::Connection> conexion(bool porServidor, const QString &nombre)
    {
        // The name is built from the user, so CONTADOR gives "libros_contador". `caminos` connects
        // as CONTADOR several times, and each earlier connection goes out of scope before the next
        // one of the same name is made.
        auto c = std::make_unique<db::Connection>(QStringLiteral("libros_") + nombre.toLower());
        c->params().user = nombre;
        // Firebird applies a role's privileges to a connection that names the role, so without
        // this line the user would be tried with his own grants alone.
        c->params().role = Tfdm::rol_programa();
        // The embedded engine takes the user name without checking a password, so this branch sets
        // none; the server branch below replaces the path and adds the password.
        c->params().database = loc.companyPath();
        if (porServidor) {
            const QString servidor = qEnvironmentVariable("VELQUOR_TEST_SERVER");
            const QString admin = qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
            // The administrator sets the user's password on the server before the login below.
            // Both sides take it from `claveDemo(nombre)`, so they agree without storing it.
            db::setServerUserPassword(servidor + u':' + loc.location(), admin, qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD"),
                                      nombre, claveDemo(nombre));
            c->params().database = servidor + u':' + loc.companyPath();
            c->params().password = claveDemo(nombre);
            // Opened once per test, by the first server connection, on the same database but as
            // the administrator and with no role. From here on `valor` and `haga` go through the
            // server as well.
            if (!dueno_) {
                dueno_ = std::make_unique<db::Connection>(QStringLiteral("libros_dueno"));
                dueno_->params().database = c->params().database;
                dueno_->params().user = admin;
                dueno_->params().password = qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD");
                dueno_->open();
            }
        }
        // The session variable is set after `open()` because a USER_SESSION context belongs to the
        // attachment and ends with it. The value returned by the select is not needed; evaluating
        // the select is what calls the function.
        c->open();
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"), {nombre});
        return c;
    }
    // Reads one value with the owner's access, through `dueno_` when it is open and the local file
    // otherwise. A null, such as `min()` over no rows, becomes 0 with `toInt()`, and the callers'
    // `ASSERT_GT(..., 0)` checks rely on that.
    QVariant valor(const QString &sql, const QVariantList &p = {})
    {
        return dueno_ ? dueno_->selectValue(sql, p) : loc.value(loc.companyPath(), sql, p);
    }
    // The writing counterpart of `valor`, with the same choice of connection. Set-up goes through
    // here and not through a role connection, so it does not depend on the rights being tested.
    void haga(const QString &sql, const QVariantList &p = {})
    {
        if (dueno_)
            dueno_->execute(sql, p);
        else
            loc.exec(loc.companyPath(), sql, p);
    }
    // Gives one option of a module to a user. The matching clause makes a repeated grant rewrite
    // the same row. Nothing here takes a right back, so a check that needs a right to be missing
    // must run before its grant, as `caminos` does with option 32.
    void otorgue(const QString &usuario, const char *modulo, int opcion)
    {
        haga(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, ?, ?, 'S') "
                            "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {usuario, QString::fromLatin1(modulo), opcion});
    }
    // Writes one accounting setting, replacing its row if there is one. The module is fixed to
    // CONTABILIDAD, so the callers give the category, the property and the value.
    void configure(const char *categoria, const char *propiedad, const QString &valor)
    {
        haga(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                            "values ('CONTABILIDAD', ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromLatin1(categoria), QString::fromUtf8(propiedad), valor});
    }

    // Runs `pasos` in one transaction of `c` (committed: a voucher's balance is checked then); whether
    // the database refused it.
    static bool rechaza(db::Connection &c, const std::function<void(db::Transaction &)> &pasos)
    {
        // A `DbError` from the steps or from the commit counts as a refusal, whatever its cause,
        // so a case's SQL must be valid for its result to mean anything. Steps that all pass are
        // really committed, and the callers' comparison of `libros()` then shows what they
        // changed. On an exception `tr` is destroyed uncommitted before the handler runs.
        try {
            db::Transaction tr(c);
            pasos(tr);
            tr.commit();
        } catch (const db::DbError &) {
            return true;
        }
        return false;
    }
    // Runs a statement whose result is not needed, inside the caller's transaction, so that
    // several steps stand or fall together.
    static void corra(db::Transaction &tr, const QString &sql, const QVariantList &p = {})
    {
        db::Statement s(tr, sql);
        s.bindAll(p);
        s.execute();
    }
    // Returns the first column of the first row. Firebird runs a selectable procedure as its rows
    // are fetched, so the fetch is what makes a call such as `select IDC from CONTABIL_ENTRADA(?,
    // ?)` do its work. With no row the result is an invalid QVariant, which `toInt()` turns into
    // 0.
    static QVariant lea(db::Transaction &tr, const QString &sql, const QVariantList &p = {})
    {
        db::Statement s(tr, sql);
        s.bindAll(p);
        s.execute();
        QVariant v;
        if (s.fetch()) {
            v = s.value(0);
            s.closeCursor();
        }
        return v;
    }

    // What the books hold, as one text: every voucher's header and the sums of its two books, the
    // proposals and their lines, the voucher numbering.
    QString libros()
    {
        // Three lists joined by '#', with '/' between their items. The inner `order by` clauses
        // keep the order steady, so two texts can be compared directly. Lines enter as sums: a
        // voucher of 100 against 100 shows 100.00|100.00. In SQL a null makes a whole
        // concatenation null and `list` leaves nulls out, so without `coalesce` a voucher with no
        // lines would vanish from the text; likewise each list needs at least one row.
        return valor(QStringLiteral(
                         "select (select list(x, '/') from (select e.ENCO_CONSEC || ':' || e.TICO_COD || e.PRCO_PREF || e.ENCO_NUMERO || ':' || "
                         "e.ENCO_FECHA || ':' || e.ENCO_TIPOREF || '-' || e.ENCO_IDREF || ':' || coalesce(e.ENCO_MONTO, 0) || ':' || "
                         "coalesce(e.ENCO_CONCEPTO, '') || ':' || "
                         "coalesce((select sum(CODE_DEBITO) || '|' || sum(CODE_CREDITO) from COMPROBANTE_DETALLE d where d.ENCO_CONSEC = e.ENCO_CONSEC), '') || ':' || "
                         "coalesce((select sum(CODE_DEBITO) || '|' || sum(CODE_CREDITO) from COMPROBANTE_DETALLE_NIIF d where d.ENCO_CONSEC = e.ENCO_CONSEC), '') x "
                         "from COMPROBANTE_ENCABEZADO e order by e.ENCO_CONSEC)) || '#' || "
                         "(select list(x, '/') from (select c.CNTB_ID || ':' || c.CNTB_PROCESADO || ':' || coalesce(c.CNTB_CONCEPTO, '') || ':' || "
                         "coalesce((select count(*) || '|' || sum(CNDE_DEBITOS) from CONTABILIZACION_DET d where d.CNTB_ID = c.CNTB_ID), '') x "
                         "from CONTABILIZACION c order by c.CNTB_ID)) || '#' || "
                         "(select list(TICO_COD || PRCO_PREF || PREF_NUMERO, '/') from (select * from PREFIJOS_CONTA order by TICO_COD, PRCO_PREF)) "
                         "from rdb$database"))
            .toString();
    }

    void ataques(bool porServidor);
    void caminos(bool porServidor);
    void bloqueo(bool porServidor);

    // Null on the embedded engine, and that is how `valor` and `haga` choose their way. Once
    // `conexion` sets it, it stays open until the fixture is destroyed.
    std::unique_ptr<db::Connection> dueno_;
};

// A posted document of `tipo` of the demo: its id, its voucher and its proposal.
struct Posteado {
    // `consec` is the voucher's ENCO_CONSEC, `id` its ENCO_IDREF and `idc` the proposal's CNTB_ID.
    // Zero means that nothing was found.
    int id = 0, consec = 0, idc = 0;
};

// The attacks of a warehouse keeper without the books' rights, and of a clerk and an accountant who
// hold theirs: each refused, the books unchanged.
void LibrosTest::ataques(bool porServidor)
{
    // Through a server the owner's statements go through it too (the first connection opens them).
    auto bodeguero = conexion(porServidor, QStringLiteral("BODEGUERO"));
    // With this at NO, the cases below expect CONTADOR to be refused changes to an entry's voucher
    // even though he holds the voucher editor's options.
    configure("COMPROBANTES", "MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS", QStringLiteral("NO"));
    configure("GENERAL", "FECHA DE BLOQUEO", QString());
    // Takes the lowest voucher of the type that has both a document and a proposal for that
    // document, then follows its reference to the two other ids. Using `min` makes the choice the
    // same on each run over the same data.
    auto posteado = [&](int tipo) {
        Posteado p;
        p.consec = valor(QStringLiteral("select min(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF <> 0 "
                                        "and exists (select 1 from CONTABILIZACION where CNTB_TIPOREF = ENCO_TIPOREF and CNTB_IDREF = ENCO_IDREF)"),
                         {tipo})
                       .toInt();
        p.id = valor(QStringLiteral("select ENCO_IDREF from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {p.consec}).toInt();
        p.idc = valor(QStringLiteral("select CNTB_ID from CONTABILIZACION where CNTB_TIPOREF = ? and CNTB_IDREF = ?"), {tipo, p.id}).toInt();
        return p;
    };
    const Posteado entrada = posteado(11);
    const Posteado traslado = posteado(13);
    // A failed ASSERT returns from `ataques` alone. The tests that call it do nothing afterwards,
    // so the remaining cases are not run with ids of 0.
    ASSERT_GT(entrada.consec, 0) << "the demo has a posted entry";
    ASSERT_GT(traslado.consec, 0) << "the demo has a posted transfer";
    // The accounts come from the entry's own lines in each book, so they exist and an unknown
    // account cannot be the reason for a refusal below.
    const QString cuenta = valor(QStringLiteral("select first 1 CUEN_COD from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {entrada.consec}).toString();
    const QString cuentaNiif =
        valor(QStringLiteral("select first 1 CUEN_COD from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ?"), {entrada.consec}).toString();
    const int interfaz = valor(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 13 order by ININ_ID")).toInt();
    // A manual voucher, balanced, as the voucher editor's users leave them.
    const int manual = valor(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
    // The header names no document: ENCO_TIPOREF and ENCO_IDREF are left out, which sets it apart
    // from a posted voucher. Its two lines put 100 on each side of the same account and match
    // ENCO_MONTO.
    haga(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_MONTO) "
                        "values (?, 'CG', '0000', '990001', '20261201', 100)"),
         {manual});
    haga(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, 1, ?, 100, 0)"),
         {manual, cuenta});
    haga(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, 2, ?, 0, 100)"),
         {manual, cuenta});
    // The transfer waits for its voucher again (its proposal not processed, its voucher gone), as a
    // stop before the voucher leaves it.
    const int nueva = traslado.idc;
    haga(QStringLiteral("update CONTABILIZACION set CNTB_PROCESADO = 'N', CNTB_NUMERO = '' where CNTB_ID = ?"), {nueva});
    // From here `traslado.consec` names a voucher that is gone; the cases below use `traslado.id`
    // and `nueva` instead.
    haga(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {traslado.consec});

    // CONTADOR holds the voucher editor's rights and the entries' "new" right; BODEGUERO none of them
    // (the entries' and exits' consultations only).
    haga(QStringLiteral("update or insert into USUARIO (USER_COD, USER_ADMIN) values ('CONTADOR', 'N') "
                        "matching (USER_COD)"));
    // A role has to be granted to the user before a connection can use its privileges, so this
    // comes before CONTADOR connects.
    haga(QStringLiteral("grant VELQUOR_USUARIO to user CONTADOR"));
    for (int opcion : {30, 31, 32})
        otorgue(QStringLiteral("CONTADOR"), "CONTABILIDAD", opcion);
    // This right covers entries and not transfers. That is why CONTADOR is tried in transfer cases
    // too, and why the cases on the posted entry must be refused to him for some reason other than
    // a missing entry right.
    otorgue(QStringLiteral("CONTADOR"), "INVENTARIO", 10);
    auto contador = conexion(porServidor, QStringLiteral("CONTADOR"));
    // Taken after all the set-up; earlier, the new manual voucher and the transfer's deleted
    // voucher would show up as differences in each comparison.
    const QString antes = libros();

    // The six values to bind are the voucher, the book ('N' or 'S'), the account, the debit, the
    // credit and the item number, in that order.
    const QString lineaEditor = QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE(?, ?, ?, null, null, null, null, 'x', null, null, 0, 0, ?, ?, "
                                               "'S', ?, null, null, null, null, null, null)");
    // A false flag just leaves that user out of the case and says nothing about what would happen
    // to him. CONTADOR is left out, for example, where his option 30 permits the action. The steps
    // capture locals of `ataques` by reference, so they must run before it returns.
    const struct Ataque {
        const char *que;
        bool bodeguero, contador;   // tried as each
        std::function<void(db::Transaction &)> pasos;
    } casos[] = {
        {"a voucher of 5,000,000.00 dated 2020-01-01 made from nothing through a proposal", true, true,
         [&](db::Transaction &tr) {
             // The proposal is complete and balanced, 5,000,000 on each side, so the balance check
             // has no reason to refuse it. What it lacks is a real entry behind the document id
             // 999999.
             const int idc = lea(tr, QStringLiteral("select gen_id(GEN_CONTABILIZACION, 1) from rdb$database")).toInt();
             corra(tr, QStringLiteral("insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA, "
                                      "CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_PROCESADO) values (?, 11, 999999, '0000', '1', '20200101', "
                                      "'CG', '0000', '', 'N')"),
                   {idc});
             corra(tr, QStringLiteral("insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_DEBITOS, CNDE_CREDITOS) "
                                      "values (?, 1, ?, 5000000, 0)"), {idc, cuenta});
             corra(tr, QStringLiteral("insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_DEBITOS, CNDE_CREDITOS) "
                                      "values (?, 2, ?, 0, 5000000)"), {idc, cuenta});
             // A case ends at its first refused step. The steps after it are there so that, if the
             // earlier ones were let through, the attempt would go on to a written voucher and
             // show in `libros()`.
             corra(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
         }},
        {"a voucher header of a document written by hand", false, true,
         [&](db::Transaction &tr) {
             // The reference to a document is what matters here: in `bloqueo` the same user
             // inserts a header with no ENCO_TIPOREF or ENCO_IDREF, and that one is accepted.
             corra(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                                      "ENCO_TIPOREF, ENCO_IDREF) values (gen_id(GEN_COMPROBANTE, 1), 'CG', '0000', '990002', '20200101', 11, 999999)"));
         }},
        {"an entry's proposal raised a hundred times and posted again in place of its voucher", true, true,
         [&](db::Transaction &tr) {
             // Both sides are multiplied, so 100 against 100 becomes 10,000 against 10,000 and the
             // proposal still balances. The next steps mark it unprocessed, replace the voucher
             // and post it.
             corra(tr, QStringLiteral("update CONTABILIZACION_DET set CNDE_DEBITOS = CNDE_DEBITOS * 100, CNDE_CREDITOS = CNDE_CREDITOS * 100 "
                                      "where CNTB_ID = ?"), {entrada.idc});
             corra(tr, QStringLiteral("update CONTABILIZACION set CNTB_PROCESADO = 'N' where CNTB_ID = ?"), {entrada.idc});
             corra(tr, QStringLiteral("execute procedure SUSTITUYA_COMPROBANTE_DOCUMENTO(11, ?)"), {entrada.id});
             corra(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {entrada.idc});
         }},
        {"an entry's voucher posted again through the review's procedures", true, true,
         [&](db::Transaction &tr) {
             // The review calls are the ones `caminos` makes successfully. The difference is the
             // proposal: there it was made a moment before in the same transaction, while here it
             // belongs to an entry that already has its voucher.
             corra(tr, QStringLiteral("execute procedure REVISE_CONTABILIZACION(?, 'x', 'y')"), {entrada.idc});
             corra(tr, QStringLiteral("execute procedure AGREGUE_LINEA_REVISION(?, 1, ?, null, null, null, null, 'x', null, null, 0, 0, "
                                      "100000000, 0, null, null, null, null, null, null)"), {entrada.idc, cuenta});
             corra(tr, QStringLiteral("execute procedure AGREGUE_LINEA_REVISION(?, 2, ?, null, null, null, null, 'x', null, null, 0, 0, "
                                      "0, 100000000, null, null, null, null, null, null)"), {entrada.idc, cuenta});
             corra(tr, QStringLiteral("execute procedure SUSTITUYA_COMPROBANTE_DOCUMENTO(11, ?)"), {entrada.id});
             corra(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {entrada.idc});
         }},
        {"review lines added without the review", true, true,
         [&](db::Transaction &tr) {
             // `caminos` calls REVISE_CONTABILIZACION before it adds lines; this case goes
             // straight to the line.
             corra(tr, QStringLiteral("execute procedure AGREGUE_LINEA_REVISION(?, 9, ?, null, null, null, null, 'x', null, null, 0, 0, "
                                      "5, 0, null, null, null, null, null, null)"), {entrada.idc, cuenta});
         }},
        {"an entry's voucher detached from its entry and deleted", true, true,
         [&](db::Transaction &tr) {
             // Setting the reference to 0 would make the voucher look like a manual one, and
             // deleting a manual voucher is open to a holder of option 32, which CONTADOR is.
             corra(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_TIPOREF = 0, ENCO_IDREF = 0 where ENCO_CONSEC = ?"), {entrada.consec});
             corra(tr, QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {entrada.consec});
         }},
        {"an entry's voucher re-dated", true, true,
         [&](db::Transaction &tr) {
             corra(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_FECHA = '20200101' where ENCO_CONSEC = ?"), {entrada.consec});
         }},
        {"a manual voucher re-dated and renumbered", true, true,
         [&](db::Transaction &tr) {
             // CONTADOR may change this voucher's other fields: `caminos` has him correct the
             // concept and amount of a manual voucher. Its date and number must stay as they are
             // even for him.
             corra(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_FECHA = '20200101', ENCO_NUMERO = '990009' where ENCO_CONSEC = ?"),
                   {manual});
         }},
        {"an entry's voucher amount set to 1.00", true, true,
         [&](db::Transaction &tr) {
             // The same column is accepted in `caminos` on a manual voucher, where it goes from
             // 100 to 250; here the voucher belongs to an entry.
             corra(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_MONTO = 1 where ENCO_CONSEC = ?"), {entrada.consec});
         }},
        {"an entry's voucher lines set to 1.00", true, true,
         [&](db::Transaction &tr) {
             corra(tr, QStringLiteral("execute procedure BORRE_LINEAS_COMPROBANTE ?"), {entrada.consec});
             db::Statement l(tr, lineaEditor);
             // Each book gets a debit of 1 as item 1 and a credit of 1 as item 2, using an account
             // from that same book. Both books balance, so the check at commit is not what refuses
             // the case.
             for (const auto &[libro, cta] : {std::pair{QStringLiteral("N"), cuenta}, std::pair{QStringLiteral("S"), cuentaNiif}}) {
                 l.clearBindings();
                 l.bindAll({entrada.consec, libro, cta, 1, 0, 1});
                 l.execute();
                 l.clearBindings();
                 l.bindAll({entrada.consec, libro, cta, 0, 1, 2});
                 l.execute();
             }
         }},
        {"a manual voucher's lines rewritten without the editor's rights", true, false,
         [&](db::Transaction &tr) {
             // Tried as BODEGUERO alone, because option 30 lets CONTADOR do this, as `caminos`
             // shows with the same procedure.
             corra(tr, QStringLiteral("execute procedure BORRE_LINEAS_COMPROBANTE ?"), {manual});
         }},
        {"the voucher numbering moved back", true, false,
         [&](db::Transaction &tr) { corra(tr, QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = '000001'")); }},
        {"a prefix of vouchers added", true, true,
         [&](db::Transaction &tr) {
             // Moving an existing prefix's number belongs to option 30, but adding a prefix does
             // not, so CONTADOR is tried as well.
             corra(tr, QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('CG', 'ZZ', '000001')"));
         }},
        {"a transfer posted without the transfers' rights", true, false,
         [&](db::Transaction &tr) { corra(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {nueva}); }},
        {"a transfer's voucher replaced without the transfers' rights", true, true,
         [&](db::Transaction &tr) {
             corra(tr, QStringLiteral("execute procedure SUSTITUYA_COMPROBANTE_DOCUMENTO(13, ?)"), {traslado.id});
         }},
        {"a transfer's proposal made without the transfers' rights", true, true,
         [&](db::Transaction &tr) {
             // `lea` is used because the procedure is selectable: it has to be fetched from before
             // it does its work or raises its error.
             lea(tr, QStringLiteral("select IDC from CONTABIL_TRASLAMERCANCIA(?, ?)"), {traslado.id, interfaz});
         }},
        {"a transfer's book pass run by hand", true, true,
         [&](db::Transaction &tr) {
             lea(tr, QStringLiteral("select IDC_SALIDA from CONTABILICE_TRASLADO(?, ?, 'N', 0)"), {traslado.id, interfaz});
         }},
        {"a transfer marked waiting for its posting without the transfers' rights", true, true,
         [&](db::Transaction &tr) {
             corra(tr, QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE(13, ?, ?, current_date)"), {traslado.id, interfaz});
         }},
        {"a transfer's proposal discarded without the transfers' rights", true, true,
         [&](db::Transaction &tr) { corra(tr, QStringLiteral("execute procedure DESCARTE_CONTABILIZACION ?"), {nueva}); }},
        {"an asset's voucher line added to an entry's voucher", true, true,
         [&](db::Transaction &tr) {
             // One line of 7 on each side keeps the voucher balanced, so sums of 100|100 would
             // become 107|107 and the commit check alone would not stop it.
             corra(tr, QStringLiteral("execute procedure LINEA_COMPROBANTE_ACTIVO(?, 'N', ?, null, null, null, 'x', 7, 0, null)"),
                   {entrada.consec, cuenta});
             corra(tr, QStringLiteral("execute procedure LINEA_COMPROBANTE_ACTIVO(?, 'N', ?, null, null, null, 'x', 0, 7, null)"),
                   {entrada.consec, cuenta});
         }},
        {"a voucher number taken by hand", true, true,
         [&](db::Transaction &tr) { lea(tr, QStringLiteral("select NUMERO from TOME_NUMERO_COMPROBANTE('CG', '0000')")); }},
    };
    // Each user tries the case in a transaction of his own, and one comparison covers both.
    // `antes` is not renewed, so a case that got through can make the later comparisons fail too;
    // the first failure is the one to look at.
    for (const Ataque &a : casos) {
        SCOPED_TRACE(a.que);
        if (a.bodeguero)
            EXPECT_TRUE(rechaza(*bodeguero, a.pasos)) << "BODEGUERO";
        if (a.contador)
            EXPECT_TRUE(rechaza(*contador, a.pasos)) << "CONTADOR";
        EXPECT_EQ(libros(), antes);
    }
}

// The program's own paths for the users who hold their rights: a clerk posts an entry (at its save or
// later), corrects its proposal in the review before the voucher is written, and the accountant corrects
// and deletes a manual voucher and moves the numbering with the voucher editor's rights.
void LibrosTest::caminos(bool porServidor)
{
    configure("GENERAL", "FECHA DE BLOQUEO", QString());
    // A demo entry back to waiting for its voucher, as a stop between its save and its posting leaves it.
    const int consec = valor(QStringLiteral("select min(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11")).toInt();
    const int id = valor(QStringLiteral("select ENCO_IDREF from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec}).toInt();
    // The voucher is found through its document and not through ENCO_CONSEC, because posting again
    // writes a new voucher. The text reads debits|credits for one book, then '/', then the same
    // for the other.
    const QString sumas = QStringLiteral("select (select sum(CODE_DEBITO) || '|' || sum(CODE_CREDITO) from COMPROBANTE_DETALLE d "
                                         "where d.ENCO_CONSEC = e.ENCO_CONSEC) || '/' || (select sum(CODE_DEBITO) || '|' || "
                                         "sum(CODE_CREDITO) from COMPROBANTE_DETALLE_NIIF d where d.ENCO_CONSEC = e.ENCO_CONSEC) "
                                         "from COMPROBANTE_ENCABEZADO e where ENCO_TIPOREF = 11 and ENCO_IDREF = ?");
    const QString original = valor(sumas, {id}).toString();
    // A missing voucher, or a book without lines, gives an empty text. Without this check the
    // comparisons below could pass by matching empty with empty.
    ASSERT_FALSE(original.isEmpty());
    // The interface must share the entry's prefix, hence the join on PREF_PRE; `ataques` can take
    // the first one of its type.
    const int interfaz = valor(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO i join ENTRADAS e on e.PREF_PRE = i.PREF_PRE "
                                              "where i.TIDO_COD = 11 and e.ENTR_ID = ? order by ININ_ID"),
                               {id})
                             .toInt();
    // Undoes the entry's posting and then marks it as waiting, with the owner's access. It runs
    // before each user's attempt because the attempt before it has already posted the entry.
    auto espere = [&] {
        haga(QStringLiteral("execute procedure ANULE_CONTABILIZACION(11, ?)"), {id});
        haga(QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE(11, ?, ?, current_date)"), {id, interfaz});
    };
    // A clerk of the entries (their "new" right) and a user who only consults them post it later.
    haga(QStringLiteral("update or insert into USUARIO (USER_COD, USER_ADMIN) values ('CONTADOR', 'N') "
                        "matching (USER_COD)"));
    haga(QStringLiteral("grant VELQUOR_USUARIO to user CONTADOR"));
    otorgue(QStringLiteral("CONTADOR"), "INVENTARIO", 10);
    // The whole posting in one transaction: the first procedure makes the proposal and returns its
    // id, the second adds the NIIF pass to it, and the third writes the voucher. A `DbError` is
    // not caught here, so a refusal fails the test. The lambda needs no capture because `lea` and
    // `corra` are static.
    auto posteo = [](db::Connection &c, int documento, int inter) {
        db::Transaction tr(c);
        const int idc = lea(tr, QStringLiteral("select IDC from CONTABIL_ENTRADA(?, ?)"), {documento, inter}).toInt();
        lea(tr, QStringLiteral("select IDC_SALIDA from CONTABIL_ENTRADA_NIIF(?, ?, ?)"), {documento, inter, idc});
        corra(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
        tr.commit();
        return idc;
    };
    // BODEGUERO gets no grant in this test. His right to consult entries has to be enough to post
    // one that is already waiting.
    for (const QString &quien : {QStringLiteral("CONTADOR"), QStringLiteral("BODEGUERO")}) {
        SCOPED_TRACE(quien.toStdString());
        espere();
        auto c = conexion(porServidor, quien);
        EXPECT_GT(posteo(*c, id, interfaz), 0);
        EXPECT_EQ(valor(sumas, {id}).toString(), original);
        // The waiting mark that `espere` left must be gone once the voucher is written, or the
        // entry would still count as pending.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 11 and COPE_IDDOC = ?"), {id}).toInt(), 0);
    }
    // The NIIF pass runs once on a proposal.
    {
        espere();
        auto c = conexion(porServidor, QStringLiteral("CONTADOR"));
        db::Transaction tr(*c);
        const int idc = lea(tr, QStringLiteral("select IDC from CONTABIL_ENTRADA(?, ?)"), {id, interfaz}).toInt();
        // The second pass is reported in the ERROR column and not as an exception, so it is read
        // as a value: 0 the first time, above 0 the second.
        EXPECT_EQ(lea(tr, QStringLiteral("select ERROR from CONTABIL_ENTRADA_NIIF(?, ?, ?)"), {id, interfaz, idc}).toInt(), 0);
        EXPECT_GT(lea(tr, QStringLiteral("select ERROR from CONTABIL_ENTRADA_NIIF(?, ?, ?)"), {id, interfaz, idc}).toInt(), 0);
        // Dropping the proposal leaves the entry as `espere` put it, still waiting. The review
        // below starts from that state and does not call `espere` again.
        tr.rollback();
    }
    // The review: the clerk moves the entry's amounts to other lines before the voucher is written.
    {
        auto c = conexion(porServidor, QStringLiteral("CONTADOR"));
        db::Transaction tr(*c);
        const int idc = lea(tr, QStringLiteral("select IDC from CONTABIL_ENTRADA(?, ?)"), {id, interfaz}).toInt();
        ASSERT_GT(idc, 0);
        lea(tr, QStringLiteral("select IDC_SALIDA from CONTABIL_ENTRADA_NIIF(?, ?, ?)"), {id, interfaz, idc});
        db::Statement lineas(tr, QStringLiteral("select CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_DEBITOS, CNDE_CREDITOS from CONTABILIZACION_DET "
                                                "where CNTB_ID = ? order by CNDE_ITEM"));
        lineas.bindAll({idc});
        lineas.execute();
        // The lines are copied before the review starts because they are given back one by one
        // after it. The final sums must equal `original`, which would fail if the old lines were
        // counted along with the new ones.
        QList<QVariantList> filas;
        while (lineas.fetch())
            filas << QVariantList{lineas.value(0), lineas.value(1), lineas.value(2), lineas.value(3), lineas.value(4)};
        ASSERT_FALSE(filas.isEmpty());
        corra(tr, QStringLiteral("execute procedure REVISE_CONTABILIZACION(?, 'Revisada', 'R-1')"), {idc});
        for (const QVariantList &f : filas)
            corra(tr, QStringLiteral("execute procedure AGREGUE_LINEA_REVISION(?, ?, ?, ?, null, null, null, 'revisada', null, null, 0, 0, ?, ?, "
                                     "null, null, null, null, null, null)"),
                  {idc, f[0], f[1], f[2], f[3], f[4]});
        corra(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
        tr.commit();
        EXPECT_EQ(valor(sumas, {id}).toString(), original);
        // 'Revisada' is the concept given to REVISE_CONTABILIZACION, so finding it on the voucher
        // shows that the posting used the reviewed proposal.
        EXPECT_EQ(valor(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {id})
                      .toString(),
                  QStringLiteral("Revisada"));
    }
    // The voucher editor: its save corrects a manual voucher's header and lines (30), its F3 deletes it
    // (32), its numbering moves a prefix (30).
    const QString cuenta = valor(QStringLiteral("select first 1 CUEN_COD from COMPROBANTE_DETALLE")).toString();
    const int manual = valor(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
    haga(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_MONTO) "
                        "values (?, 'CG', '0000', '990101', '20261201', 100)"),
         {manual});
    // Option 30 alone is granted at this point, so the refused deletion further down can be put
    // down to the missing option 32.
    otorgue(QStringLiteral("CONTADOR"), "CONTABILIDAD", 30);
    auto c = conexion(porServidor, QStringLiteral("CONTADOR"));
    {
        db::Transaction tr(*c);
        corra(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_CONCEPTO = 'Corregido', ENCO_MONTO = 250, ENCO_USUARIO = 'CONTADOR' "
                                 "where ENCO_CONSEC = ?"), {manual});
        corra(tr, QStringLiteral("execute procedure BORRE_LINEAS_COMPROBANTE ?"), {manual});
        db::Statement l(tr, QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE(?, 'N', ?, null, null, null, null, 'x', null, null, 0, 0, "
                                           "?, ?, 'S', ?, null, null, null, null, null, null)"));
        // After this line the voucher stands at 250 against 0, and the next one brings it to 250
        // against 250. The balance is checked at commit, so both lines and the header change
        // belong in the same transaction.
        l.bindAll({manual, cuenta, 250, 0, 1});
        l.execute();
        l.clearBindings();
        l.bindAll({manual, cuenta, 0, 250, 2});
        l.execute();
        // Writes the number back unchanged: the right to update the prefix is exercised without
        // moving the numbering.
        corra(tr, QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = PREF_NUMERO where TICO_COD = 'CG' and PRCO_PREF = '0000'"));
        tr.commit();
    }
    EXPECT_EQ(valor(QStringLiteral("select ENCO_CONCEPTO || '|' || ENCO_MONTO || '|' || (select sum(CODE_DEBITO) from COMPROBANTE_DETALLE d "
                                   "where d.ENCO_CONSEC = e.ENCO_CONSEC) from COMPROBANTE_ENCABEZADO e where ENCO_CONSEC = ?"),
                    {manual})
                  .toString(),
              QStringLiteral("Corregido|250.00|250.00"));
    // The connection is the one that has just saved the voucher, so what is missing is the option
    // and not access to the table.
    EXPECT_TRUE(rechaza(*c, [&](db::Transaction &tr) {
        corra(tr, QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {manual});
    })) << "F3 is the holder's of option 32";
    // Granted while `c` stays open. The deletion that follows must succeed on that same
    // connection, so a new right has to count without connecting again.
    otorgue(QStringLiteral("CONTADOR"), "CONTABILIDAD", 32);
    c->execute(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {manual});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {manual}).toInt(), 0);
}

// The books' closed period (CONTABILIDAD / GENERAL "FECHA DE BLOQUEO"): a voucher dated before it is
// neither inserted, nor re-dated into or out of it, changed or deleted by hand, whatever the user's
// rights; after it the voucher editor's holder works as usual.
void LibrosTest::bloqueo(bool porServidor)
{
    const QString cuenta = valor(QStringLiteral("select first 1 CUEN_COD from COMPROBANTE_DETALLE")).toString();
    // Makes a balanced manual voucher of 100 with the owner's access and returns its ENCO_CONSEC.
    // It is called before the lock date is set, so the closed voucher is already there when the
    // period closes.
    auto nuevo = [&](const char *numero, const char *fecha) {
        const int consec = valor(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
        haga(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_MONTO) "
                            "values (?, 'CG', '0000', ?, ?, 100)"),
             {consec, QString::fromLatin1(numero), QString::fromLatin1(fecha)});
        haga(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, 1, ?, 100, 0)"),
             {consec, cuenta});
        haga(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, 2, ?, 0, 100)"),
             {consec, cuenta});
        return consec;
    };
    const int cerrado = nuevo("990201", "20261130");
    const int abierto = nuevo("990202", "20261215");
    // With the lock at 2026-12-01, the voucher of 2026-11-30 falls in the closed period and the
    // one of 2026-12-15 after it.
    configure("GENERAL", "FECHA DE BLOQUEO", QStringLiteral("20261201"));
    haga(QStringLiteral("update or insert into USUARIO (USER_COD, USER_ADMIN) values ('CONTADOR', 'N') "
                        "matching (USER_COD)"));
    haga(QStringLiteral("grant VELQUOR_USUARIO to user CONTADOR"));
    // CONTADOR gets the same three accounting options as in `ataques`, so a refusal below cannot
    // be blamed on a missing one.
    for (int opcion : {30, 31, 32})
        otorgue(QStringLiteral("CONTADOR"), "CONTABILIDAD", opcion);
    auto c = conexion(porServidor, QStringLiteral("CONTADOR"));
    const QString antes = libros();
    // Each case is a single statement, so its text and values are enough and no function is needed
    // as in `ataques`.
    const struct {
        const char *que;
        QString sql;
        QVariantList p;
    } casos[] = {
        {"a voucher inserted into the closed period",
         QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                        "values (gen_id(GEN_COMPROBANTE, 1), 'CG', '0000', '990203', '20261101')"), {}},
        {"a closed voucher changed", QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_CONCEPTO = 'x' where ENCO_CONSEC = ?"), {cerrado}},
        {"a closed voucher's lines rewritten", QStringLiteral("execute procedure BORRE_LINEAS_COMPROBANTE ?"), {cerrado}},
        {"a closed voucher re-dated out of the period",
         QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_FECHA = '20261220' where ENCO_CONSEC = ?"), {cerrado}},
        {"an open voucher re-dated into the period",
         QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_FECHA = '20261101' where ENCO_CONSEC = ?"), {abierto}},
        {"a closed voucher deleted", QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {cerrado}},
    };
    // As in `ataques`, a refusal is not enough: the books must also read the same after each case.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_TRUE(rechaza(*c, [&](db::Transaction &tr) { corra(tr, k.sql, k.p); }));
        EXPECT_EQ(libros(), antes);
    }
    // After the lock date the editor's holder works: a voucher written, corrected and deleted.
    {
        db::Transaction tr(*c);
        // Dated 2026-12-10, nine days after the lock date, and with no reference to a document, so
        // it is an ordinary manual voucher.
        corra(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                                 "values (gen_id(GEN_COMPROBANTE, 1), 'CG', '0000', '990204', '20261210')"));
        corra(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_CONCEPTO = 'Corregido' where ENCO_CONSEC = ?"), {abierto});
        tr.commit();
    }
    c->execute(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {abierto});
    // Of the two numbers, 990202 was `abierto` and has just been deleted, while 990204 was
    // inserted above and stays. A count of 1 therefore confirms both the insertion and the
    // deletion.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_NUMERO in ('990202', '990204')")).toInt(), 1);
}

// Needs no server: with false, `dueno_` stays null and the set-up goes straight to the local
// database.
TEST_F(LibrosTest, BooksWithoutADocumentOrTheEditorsRightsAreRefusedOnTheEmbeddedEngine)
{
    ataques(false);
}

TEST_F(LibrosTest, BooksWithoutADocumentOrTheEditorsRightsAreRefusedThroughTheServer)
{
    // Checked before `ataques(true)` because `conexion` builds its database path from this
    // variable. Without a server the test is reported as skipped, not failed.
    if (qEnvironmentVariable("VELQUOR_TEST_SERVER").isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    ataques(true);
}

TEST_F(LibrosTest, PostingReviewAndVoucherEditorGoOnForTheHoldersOfTheirRights)
{
    caminos(false);
}

// The lock date is written straight into the settings and the statements go directly to the
// database, so the refusals come from the database and not from a screen of the program.
TEST_F(LibrosTest, TheBooksClosedPeriodIsKeptByTheDatabase)
{
    bloqueo(false);
}

}  // namespace
