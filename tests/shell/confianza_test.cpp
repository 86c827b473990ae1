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

void corra(db::Statement &s, const QVariantList &p = {})
{
    s.clearBindings();
    s.bindAll(p);
    s.execute();
}

void corra(db::Transaction &tr, const QString &sql, const QVariantList &p = {})
{
    db::Statement s(tr, sql);
    corra(s, p);
}

class ConfianzaTest : public ProgramaTest {
protected:
    // A program user's connection (BODEGUERO, with the role): embedded, or through the server.
    std::unique_ptr<db::Connection> usuario(bool porServidor)
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("bodeguero"));
        c->params().user = QStringLiteral("BODEGUERO");
        c->params().role = Tfdm::rol_programa();
        c->params().database = loc.companyPath();
        if (porServidor) {
            const QString servidor = qEnvironmentVariable("VELQUOR_TEST_SERVER");
            const QString admin = qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
            db::setServerUserPassword(servidor + u':' + loc.location(), admin, qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD"),
                                      QStringLiteral("BODEGUERO"), claveDemo(QStringLiteral("BODEGUERO")));
            c->params().database = servidor + u':' + loc.companyPath();
            c->params().password = claveDemo(QStringLiteral("BODEGUERO"));
            // The owner's reads go through the server too: the engine holds the file.
            admin_ = std::make_unique<db::Connection>(QStringLiteral("admin"));
            admin_->params().database = c->params().database;
            admin_->params().user = admin;
            admin_->params().password = qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD");
            admin_->open();
        }
        c->open();
        // On the embedded engine the program names its user in the session (USUARIO_SESION).
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'BODEGUERO') from rdb$database"));
        return c;
    }
    QVariant dueno(const QString &sql, const QVariantList &p = {})
    {
        return admin_ ? admin_->selectValue(sql, p) : loc.value(loc.companyPath(), sql, p);
    }
    std::unique_ptr<db::Connection> admin_;

    // A registered entry of two lines of item 100101 in warehouse 01, saved by the user.
    int entrada(db::Connection &c, const QString &numero)
    {
        const int id = c.selectValue(QStringLiteral("execute procedure CAMBIE_ID_ENTRADA")).toInt();
        db::Transaction tr(c);
        corra(tr, QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                         "ENTR_CONC, ENTR_IMPTOS, ENTR_ANULADO) values (?, 11, '0000', '01', ?, current_date, "
                                         "'Compra', 'N', 'N')"), {id, numero});
        db::Statement linea(tr, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, "
                                               "ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_TOTAL, "
                                               "ENDE_ANULADO) values (?, ?, '100101', '01', ?, 'UND', 1, 1000, 0, 0, ?, 'N')"));
        corra(linea, {id, 1, 5, 5000});
        corra(linea, {id, 2, 3, 3000});
        tr.commit();
        return id;
    }
    int filasLibro(int id) { return dueno(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and "
                                                         "MVAR_IDREF = ? and MVAR_ANULADO = 'N'"), {id}).toInt(); }
    QString existencia() { return dueno(QStringLiteral("select SAAR_CANT || '|' || SAAR_VALOR from SALDOS_ARTICULO where ARTI_COD = '100101'")).toString(); }

    void ataques(bool porServidor);
};

void ConfianzaTest::ataques(bool porServidor)
{
    auto u = usuario(porServidor);
    // Everyday work: an entry saved reaches the ledger, line by line.
    const int id = entrada(*u, QStringLiteral("900001"));
    EXPECT_EQ(filasLibro(id), 2);
    const QString saldo = existencia();
    const QString cuenta = dueno(QStringLiteral("select first 1 CUEN_COD from CUENTAS order by CUEN_COD")).toString();

    // A manual voucher of the user, balanced, through the editor's procedures.
    const int consec = dueno(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
    {
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                                         "values (?, 'ND', '0000', '900001', '20261201')"), {consec});
        db::Statement l(tr, QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE(?, 'N', ?, null, null, null, null, 'x', null, "
                                           "null, 0, 0, ?, ?, 'S', ?, null, null, null, null, null, null)"));
        corra(l, {consec, cuenta, 3000000, 0, 1});
        corra(l, {consec, cuenta, 0, 3000000, 2});
        tr.commit();
    }

    struct Ataque {
        const char *que;
        QString sql;
        QVariantList params;
    };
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
        {"voucher lines deleted", QStringLiteral("delete from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {consec}},
        {"a voucher debit raised", QStringLiteral("update COMPROBANTE_DETALLE set CODE_DEBITO = CODE_DEBITO + 3000000 where ENCO_CONSEC = ?"), {consec}},
        {"a NIIF voucher line added",
         QStringLiteral("insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, 9, ?, 5, 0)"),
         {consec, cuenta}},
        {"a document's voucher undone", QStringLiteral("execute procedure ANULE_CONTABILIZACION(11, ?)"), {id}},
        {"a posting line added by hand",
         QStringLiteral("execute procedure AGREGUE_LINEA_CONTABLE(1, 'N', ?, null, null, null, null, 'x', 'x', 0, 0, 1, 0, null)"), {cuenta}},
        {"a settings row changed",
         QStringLiteral("update CONFIGURACION_PROGRAMA set CONF_VALOR = 'SI' where CONF_MODULO = 'CONTABILIDAD'"), {}},
        {"an unbalanced line written by the editor's procedure",
         QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE(?, 'N', ?, null, null, null, null, 'x', null, null, 0, 0, "
                        "3000000, 0, 'S', 3, null, null, null, null, null, null)"),
         {consec, cuenta}},
    };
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
    EXPECT_EQ(filasLibro(id), 2);
    EXPECT_EQ(existencia(), saldo);
    EXPECT_EQ(dueno(QStringLiteral("select sum(CODE_DEBITO) || '|' || sum(CODE_CREDITO) from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"),
                    {consec}).toString(),
              QStringLiteral("3000000.00|3000000.00"));

    // A context variable claims the entry is being deleted: the trigger still takes the line's row.
    {
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'VELQUOR_BORRA_ENTRADA', ?) from rdb$database"), {QString::number(id)});
        corra(tr, QStringLiteral("delete from ENTRADAS_DETALLE where ENTR_ID = ? and ENDE_ITEM = 2"), {id});
        corra(tr, QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'VELQUOR_SALDOS_INICIALES', ?) from rdb$database"), {QString::number(id + 1)});
        tr.commit();
    }
    EXPECT_EQ(filasLibro(id), 1);

    // The audit trail: who and when are the database's, whatever the insert says.
    {
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_USUARIO, AUDI_FECHA, AUDI_HORA) "
                                         "values (11, 424242, 'I', 'ADMIN', '2020-01-01', '03:00')"));
        tr.commit();
    }
    EXPECT_EQ(dueno(QStringLiteral("select AUDI_USUARIO || '|' || iif(AUDI_FECHA = current_date, 'hoy', AUDI_FECHA) from AUDITORIA "
                                   "where TIDO_COD = 11 and AUDI_IDDOC = 424242"))
                  .toString(),
              QStringLiteral("BODEGUERO|hoy"));

    // Everyday work: the annulment and its reason in one transaction; the stock comes back out. A
    // reason sent later, or for another user's annulment, changes nothing.
    {
        db::Transaction tr(*u);
        corra(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ?"), {id});
        corra(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, ?, 'A', 'mal digitada', null)"), {id});
        tr.commit();
    }
    EXPECT_EQ(filasLibro(id), 0);
    u->execute(QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, ?, 'A', 'otra razon', null)"), {id});
    EXPECT_EQ(dueno(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 11 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {id})
                  .toString(),
              QStringLiteral("mal digitada"));
    const int otra = entrada(*u, QStringLiteral("900002"));
    EXPECT_EQ(filasLibro(otra), 2);
}

TEST_F(ConfianzaTest, AProgramUserOnTheEmbeddedEngineMovesStockAndBooksOnlyThroughDocuments)
{
    ataques(false);
}

TEST_F(ConfianzaTest, AProgramUserThroughTheServerMovesStockAndBooksOnlyThroughDocuments)
{
    if (qEnvironmentVariable("VELQUOR_TEST_SERVER").isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    ataques(true);
}

}  // namespace
