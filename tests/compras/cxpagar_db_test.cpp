// The supplier account documents in the company database: the payables ledger their triggers (and the
// purchase invoices' and returns') write, the lookup of a payable and its balance, the role's rights,
// the postings of the notes and applications in both books, and the demo's documents. docs/cxpagar.md.

#include "compras/cxpagar_fixture.h"

#include "platform/db/rights.h"

#include <QStringList>

#include <tuple>

using namespace cxpagar_test;

namespace {

const QDate kDespues(2026, 12, 1);   // after the CREE self-withholding date
const QDate kAntes(2026, 5, 1);      // before it

using CxpLibroTest = CxpTest;

// Each document's own row: what it does to the debt, on which payable, as the payables module writes it.
TEST_F(CxpLibroTest, EachDocumentWritesItsEffectOnWhatIsOwed)
{
    const int adelanto = anticipo(kPlasticos, kDespues, 0);
    struct Caso {
        const char *nombre;
        int tipo;
        int id;
        const char *valor;
        int tiporef;   // 0: the document itself
        int idref;
    };
    const int ndDespues = nota_debito(kJabones, kDespues);
    const int ndAntes = nota_debito(kJabones, kAntes);
    const int ncDespues = nota_credito(kImportador, kDespues);
    const int ncAntes = nota_credito(kImportador, kAntes);
    const int contraAnticipo = nota_debito(kPlasticos, kDespues, Montos{"100000", "19000", "0", "0", "0", "0"}, 55,
                                           QStringLiteral("ANP") + numero(adelanto));
    // Charged against another supplier's advance: it stands as a payable of its own.
    const int ajeno = nota_debito(kJabones, kDespues, Montos{"100000", "19000", "0", "0", "0", "0"}, 55,
                                  QStringLiteral("ANP") + numero(adelanto));
    const int factura = cuenta("select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000002'");
    const int devolucion = cuenta("select DVCO_ID from DEVOLUCIONES_COMPRAS where PREF_PRE = 'DCP' and DVCO_NUMERO = '000001'");
    const QString netoFactura =
        value("select FACO_TOTAL - FACO_RTFTEMONTO - FACO_RTIVAMONTO - FACO_RTICAMONTO - FACO_RTCREEM from FACTURAS_COMPRA where FACO_ID = ?",
              {factura})
            .toString();
    const QString netoDevolucion =
        value("select -(DVCO_TOTAL - DVCO_RTFTEMONTO - DVCO_RTIVAMONTO - DVCO_RTICAMONTO - DVCO_RTCREEM) from DEVOLUCIONES_COMPRAS "
              "where DVCO_ID = ?",
              {devolucion})
            .toString();
    const QByteArray nf = netoFactura.toLatin1(), nd = netoDevolucion.toLatin1();
    const Caso casos[] = {
        {"debit note after the CREE date: net without the CREE", 51, ndDespues, "1145860", 0, 0},
        {"debit note before it: the CREE comes off too", 51, ndAntes, "1137860", 0, 0},
        {"credit note after the CREE date", 52, ncDespues, "-1145860", 0, 0},
        {"credit note before it", 52, ncAntes, "-1137860", 0, 0},
        {"advance: a credit of the supplier, no CREE", 55, adelanto, "-1145860", 0, 0},
        {"debit note charged against the supplier's advance", 51, contraAnticipo, "119000", 55, adelanto},
        {"debit note charged against another supplier's advance", 51, ajeno, "119000", 0, 0},
        {"purchase invoice: its total less its withholdings", 21, factura, nf.constData(), 0, 0},
        {"purchase return of an invoice: off that invoice", 24, devolucion, nd.constData(), 21, factura},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Fila f = fila(c.tipo, c.id);
        EXPECT_EQ(f.valor, dec(c.valor));
        EXPECT_EQ(f.tiporef, c.tiporef ? c.tiporef : c.tipo);
        EXPECT_EQ(f.idref, c.tiporef ? c.idref : c.id);
        EXPECT_EQ(f.anulado, QStringLiteral("N"));
    }
    // The CREE withholding a row carries is the one taken off.
    EXPECT_EQ(decimal("select MOPR_RCREE from MOVIMIENTO_PROVEEDORES where TIDO_COD = 51 and MOPR_IDDOC = ?", {ndAntes}), dec("8000"));
    EXPECT_EQ(decimal("select MOPR_RCREE from MOVIMIENTO_PROVEEDORES where TIDO_COD = 51 and MOPR_IDDOC = ?", {ndDespues}), Decimal());
}

// An application's lines take what they apply off each document's balance: a payable's debt goes down,
// a credit is used up; a balance is the sum of the live rows, turned to the document's side, and an
// annulment (of the application or of a note) gives back what it took.
TEST_F(CxpLibroTest, ABalanceIsTheSumOfTheLiveRowsAndAnAnnulmentGivesItBack)
{
    const int adelanto = anticipo(kJabones, kDespues, 15);
    const int nota = nota_debito(kJabones, kDespues);
    const int credito = nota_credito(kJabones, kDespues);
    EXPECT_EQ(saldo(55, adelanto), dec("1145860"));
    EXPECT_EQ(saldo(51, nota), dec("1145860"));
    EXPECT_EQ(saldo(52, credito), dec("1145860"));

    const int apl = aplicacion(kJabones, kDespues.addDays(2),
                               {{55, adelanto, "500000"}, {51, nota, "400000", "1000"}, {52, credito, "100000"}});
    EXPECT_EQ(fila(53, apl, 1).valor, dec("500000"));
    EXPECT_EQ(fila(53, apl, 1).tiporef, 55);
    EXPECT_EQ(fila(53, apl, 2).valor, dec("-401000"));   // the line's withholding is settled with it
    EXPECT_EQ(fila(53, apl, 3).valor, dec("100000"));
    EXPECT_EQ(saldo(55, adelanto), dec("645860"));
    EXPECT_EQ(saldo(51, nota), dec("744860"));
    EXPECT_EQ(saldo(52, credito), dec("1045860"));
    for (auto [tipo, id, signo] : {std::tuple{55, adelanto, -1}, std::tuple{51, nota, 1}, std::tuple{52, credito, -1}})
        EXPECT_EQ(saldo(tipo, id), signo == 1 ? suma_filas(tipo, id) : -suma_filas(tipo, id)) << tipo;
    // Before the application's date the balance is the document's whole.
    EXPECT_EQ(saldo(55, adelanto, kDespues.addDays(1)), dec("1145860"));

    // A line changed and a line removed follow in the ledger.
    exec("update APLICACION_PROVEEDOR_DETALLE set APPD_APLICADO = 600000 where APPR_ID = ? and APPD_ITEM = 1", {apl});
    EXPECT_EQ(saldo(55, adelanto), dec("545860"));
    exec("delete from APLICACION_PROVEEDOR_DETALLE where APPR_ID = ? and APPD_ITEM = 3", {apl});
    EXPECT_EQ(saldo(52, credito), dec("1145860"));

    anule(53, apl);
    EXPECT_EQ(fila(53, apl, 1).anulado, QStringLiteral("S"));
    EXPECT_EQ(saldo(55, adelanto), dec("1145860"));
    EXPECT_EQ(saldo(51, nota), dec("1145860"));
    // The annulled note keeps its row, marked, and owes nothing any more.
    anule(51, nota);
    EXPECT_EQ(fila(51, nota).anulado, QStringLiteral("S"));
    EXPECT_EQ(saldo(51, nota), Decimal());
    EXPECT_EQ(cuenta("select count(*) from AUDITORIA where TIDO_COD = 51 and AUDI_IDDOC = ? and AUDI_OPER = 'A'", {nota}), 1);
}

// A draft (id 0 or below) writes no row until it is registered; a deleted document takes its rows away;
// a registered document keeps its id and an annulment is never undone.
TEST_F(CxpLibroTest, ADraftWritesNothingAndADeletionTakesItsRowsAway)
{
    exec("insert into NOTAS_CREDITO_PROVEEDOR (NCPR_ID, TERC_NIT, PREF_PRE, NCPR_NUMERO, NCPR_FECHA, NCPR_MONTO, NCPR_IVAMONTO) "
         "values (-77, ?, 'NCP', 'B77', ?, 1000, 190)",
         {kJabones, kDespues});
    EXPECT_EQ(cuenta("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 52 and MOPR_IDDOC = -77"), 0);
    EXPECT_EQ(cuenta("select count(*) from AUDITORIA where TIDO_COD = 52 and AUDI_IDDOC = -77"), 0);
    const int id = nuevo_id("CAMBIE_ID_NOTACRPROV");
    exec("update NOTAS_CREDITO_PROVEEDOR set NCPR_ID = ?, NCPR_NUMERO = ? where NCPR_ID = -77", {id, numero(id)});
    EXPECT_EQ(fila(52, id).valor, dec("-1190"));
    EXPECT_EQ(cuenta("select count(*) from AUDITORIA where TIDO_COD = 52 and AUDI_IDDOC = ? and AUDI_OPER = 'I'", {id}), 1);
    EXPECT_THROW(exec("update NOTAS_CREDITO_PROVEEDOR set NCPR_ID = NCPR_ID + 100000 where NCPR_ID = ?", {id}), db::DbError);
    // A change of the amounts follows.
    exec("update NOTAS_CREDITO_PROVEEDOR set NCPR_MONTO = 2000, NCPR_IVAMONTO = 380 where NCPR_ID = ?", {id});
    EXPECT_EQ(fila(52, id).valor, dec("-2380"));

    const int nota = nota_debito(kJabones, kDespues);
    anule(51, nota);
    EXPECT_THROW(exec("update NOTAS_DEBITO_PROVEEDOR set NDPR_ANULADO = 'N' where NDPR_ID = ?", {nota}), db::DbError);

    exec("delete from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = ?", {id});
    EXPECT_EQ(cuenta("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 52 and MOPR_IDDOC = ?", {id}), 0);
    EXPECT_EQ(cuenta("select count(*) from AUDITORIA where TIDO_COD = 52 and AUDI_IDDOC = ? and AUDI_OPER = 'D'", {id}), 1);
    const int apl = aplicacion(kJabones, kDespues, {{51, nota_debito(kJabones, kDespues), "1000"}});
    exec("delete from APLICACION_PROVEDOR where APPR_ID = ?", {apl});
    EXPECT_EQ(cuenta("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 53 and MOPR_IDDOC = ?", {apl}), 0);
}

// A database whose documents came before the ledger (an upgrade runs ASIENTE_CXPAGAR_FALTANTES) gets
// their rows once, as their triggers write them; documents that have theirs are left alone.
TEST_F(CxpLibroTest, TheDocumentsOfAnEarlierDatabaseGetTheirRowsOnce)
{
    const int nota = nota_debito(kJabones, kDespues);
    const int apl = aplicacion(kJabones, kDespues, {{51, nota, "1000"}});
    anule(53, apl);
    const QStringList antes = loc().rows(loc().companyPath(),
                                         "select TIDO_COD, MOPR_IDDOC, MOPR_ITEM, MOPR_TIPOREF, MOPR_IDREF, MOPR_VALOR, MOPR_ANULADO from "
                                         "MOVIMIENTO_PROVEEDORES order by 1, 2, 3");
    exec("delete from MOVIMIENTO_PROVEEDORES where (TIDO_COD = 51 and MOPR_IDDOC = ?) or (TIDO_COD = 53 and MOPR_IDDOC = ?) or "
         "TIDO_COD = 21",
         {nota, apl});
    exec("execute procedure ASIENTE_CXPAGAR_FALTANTES");
    exec("execute procedure ASIENTE_CXPAGAR_FALTANTES");
    EXPECT_EQ(loc().rows(loc().companyPath(),
                         "select TIDO_COD, MOPR_IDDOC, MOPR_ITEM, MOPR_TIPOREF, MOPR_IDREF, MOPR_VALOR, MOPR_ANULADO from "
                         "MOVIMIENTO_PROVEEDORES order by 1, 2, 3"),
              antes);
}

// BUSCA_ID_DOC_CXPAGAR answers one row for every question: its code, and the document's figures when
// it is usable.
TEST_F(CxpLibroTest, TheLookupOfAPayableAnswersItsCode)
{
    const int nota = nota_debito(kJabones, kDespues);
    exec("update NOTAS_DEBITO_PROVEEDOR set NDPR_DTOFECHA = ?, NDPR_DTOFMONTO = 10000 where NDPR_ID = ?", {kDespues.addDays(10), nota});
    const int pagada = nota_debito(kJabones, kDespues, Montos{"1000", "0", "0", "0", "0", "0"});
    aplicacion(kJabones, kDespues, {{51, pagada, "1000"}});
    const int anulada = nota_debito(kJabones, kDespues);
    anule(51, anulada);
    const int apl = aplicacion(kJabones, kDespues, {});
    struct Caso {
        const char *nombre;
        int tipo;
        QString numero;
        QString nit;
        QDate fecha;
        int todos;
        int error;
        int id;
        const char *saldo;
        const char *dtof;
    };
    const Caso casos[] = {
        {"usable, paid within the discount's date", 51, numero(nota), kJabones, kDespues.addDays(5), 0, 0, nota, "1145860", "10000"},
        {"usable, paid after the discount's date", 51, numero(nota), kJabones, kDespues.addDays(20), 0, 0, nota, "1145860", "0"},
        {"not found", 51, QStringLiteral("X99999"), kJabones, kDespues, 0, 1, 0, "0", "0"},
        {"annulled: not found", 51, numero(anulada), kJabones, kDespues, 0, 1, 0, "0", "0"},
        {"an application holds no balance", 53, numero(apl), kJabones, kDespues, 0, 1, 0, "0", "0"},
        {"another supplier's", 51, numero(nota), kPlasticos, kDespues, 0, 2, 0, "0", "0"},
        {"paid before the document's date", 51, numero(nota), kJabones, kDespues.addDays(-1), 0, 3, 0, "0", "0"},
        {"nothing left", 51, numero(pagada), kJabones, kDespues, 0, 4, pagada, "0", "0"},
        {"nothing left, all asked for", 51, numero(pagada), kJabones, kDespues, 1, 0, pagada, "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const db::Row r = admin.selectOne(QStringLiteral("select ID, SALDO, RTFTE, RTIVA, RTICA, DTOF, ERROR, NUMPROV, RCREE from "
                                                         "BUSCA_ID_DOC_CXPAGAR(?, ?, ?, ?, ?, ?)"),
                                          {c.tipo, QString::fromLatin1(clase(c.tipo).prefijo), c.numero, c.nit, c.fecha, c.todos});
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.value(6).toInt(), c.error);
        if (c.error == 0 || c.error == 4) {
            EXPECT_EQ(r.value(0).toInt(), c.id);
            EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec(c.saldo));
            EXPECT_EQ(db::toDecimalOrZero(r.value(5)), dec(c.dtof));
        }
        if (c.error == 0 && c.id == nota) {
            EXPECT_EQ(db::toDecimalOrZero(r.value(2)), dec("25000"));
            EXPECT_EQ(db::toDecimalOrZero(r.value(3)), dec("15000"));
            EXPECT_EQ(db::toDecimalOrZero(r.value(4)), dec("4140"));
            EXPECT_EQ(db::toDecimalOrZero(r.value(8)), Decimal());   // after the CREE date none was taken off
            EXPECT_EQ(r.value(7).toString().trimmed(), QStringLiteral("NP-1"));
        }
    }
}

// The balance at a date counts the rows dated on or before it; in the document's foreign currency it
// is the value over the exchange rate of each row; a document the ledger does not know answers no row.
TEST_F(CxpLibroTest, TheBalanceAtADateAndInForeignCurrency)
{
    const int nota = nota_debito(kJabones, kDespues, Montos{"4000", "0", "0", "0", "0", "0"});
    exec("update NOTAS_DEBITO_PROVEEDOR set NDPR_MONEDA = 1, NDPR_TRM = 4000 where NDPR_ID = ?", {nota});
    aplicacion(kJabones, kDespues.addDays(3), {{51, nota, "1000"}});
    EXPECT_EQ(saldo(51, nota, kDespues.addDays(-1)), Decimal());
    EXPECT_EQ(saldo(51, nota, kDespues), dec("4000"));
    EXPECT_EQ(saldo(51, nota, kDespues.addDays(3)), dec("3000"));
    EXPECT_EQ(decimal("select SALDO from SALDO_DOC_CXPAGAR(51, ?, ?, 1)", {nota, kDespues}), dec("1"));
    EXPECT_EQ(cuenta("select count(*) from SALDO_DOC_CXPAGAR(51, -12345, ?, 0)", {kDespues}), 0);
}

// The program's users only read the supplier documents, the ledger and the interfaces (the payables
// module writes them; the ledger is the triggers'), cannot run the procedures that write the ledger,
// and run the lookups.
TEST_F(CxpLibroTest, TheProgramsRoleOnlyReadsThePayablesTablesAndTheLedger)
{
    db::Connection u(QStringLiteral("bodeguero"));
    u.params().database = loc().companyPath();
    u.params().user = QStringLiteral("BODEGUERO");
    u.params().role = Tfdm::rol_programa();
    u.open();
    u.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'BODEGUERO') from rdb$database"));
    struct Tabla {
        const char *nombre, *columna;
    };
    const Tabla tablas[] = {{"NOTAS_DEBITO_PROVEEDOR", "NDPR_ID"},  {"NOTAS_CREDITO_PROVEEDOR", "NCPR_ID"},
                            {"APLICACION_PROVEDOR", "APPR_ID"},     {"APLICACION_PROVEEDOR_DETALLE", "APPD_ITEM"},
                            {"ANTICIPOS_PROVEEDOR", "ANPR_ID"},     {"MOVIMIENTO_PROVEEDORES", "MOPR_VALOR"},
                            {"INTERFAZ_CXPAGAR", "INCP_ID"},        {"INTERFAZ_CXPAGAR_CTAS", "INCC_ITEM"},
                            {"INTERFAZ_CXPAGAR_NIIF", "INCP_ID"},   {"PROGRAMACION_PAGOS_ENC", "PRPG_ID"},
                            {"CREDITO_CXPAGAR", "CRCX_ID"}};
    for (const Tabla &t : tablas) {
        SCOPED_TRACE(t.nombre);
        EXPECT_NO_THROW(u.select(QStringLiteral("select * from %1").arg(QLatin1String(t.nombre))));
        EXPECT_THROW(u.execute(QStringLiteral("delete from %1").arg(QLatin1String(t.nombre))), db::DbError);
        EXPECT_THROW(u.execute(QStringLiteral("update %1 set %2 = %2").arg(QLatin1String(t.nombre), QLatin1String(t.columna))), db::DbError);
    }
    EXPECT_THROW(u.execute("insert into MOVIMIENTO_PROVEEDORES (MOPR_CONS, TIDO_COD, MOPR_IDDOC, MOPR_TIPOREF, MOPR_IDREF, MOPR_FECHA, "
                           "MOPR_VALOR) values (-1, 51, 1, 51, 1, current_date, -999999)"),
                 db::DbError);
    EXPECT_THROW(u.execute("insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, PREF_PRE, NDPR_NUMERO, NDPR_FECHA) values (999999, 'NDP', 'Z1', "
                           "current_date)"),
                 db::DbError);
    EXPECT_THROW(u.execute("execute procedure ASIENTE_CXPAGAR(51, 1)"), db::DbError);
    EXPECT_THROW(u.execute("execute procedure GRABE_MOVIMIENTO_CXPAGAR(51, 1, 0, 51, 1, '1', current_date, null, 5, 0, 0, 0, 0, 0, "
                           "null, 0, 'N')"),
                 db::DbError);
    const int nota = nota_debito(kJabones, kDespues);
    EXPECT_EQ(db::toDecimalOrZero(u.selectValue(QStringLiteral("select SALDO from SALDO_DOC_CXPAGAR(51, ?, ?, 0)"), {nota, kDespues})),
              dec("1145860"));
    EXPECT_EQ(u.selectValue(QStringLiteral("select ERROR from BUSCA_ID_DOC_CXPAGAR(51, 'NDP', ?, ?, ?, 0)"), {numero(nota), kJabones, kDespues})
                  .toInt(),
              0);
    // Posting asks the payables module's right: without it the database refuses and writes nothing.
    exec("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'C. X PAGAR'");
    const int interfaz = cuenta("select INCP_ID from INTERFAZ_CXPAGAR where TIDO_COD = 51 and PREF_PRE = 'NDP'");
    EXPECT_THROW(u.select(QStringLiteral("select * from CONTABIL_NOTADBPR(?, ?)"), {nota, interfaz}), db::DbError);
    EXPECT_EQ(cuenta("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 51 and CNTB_IDREF = ?", {nota}), 0);
    exec("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'C. X PAGAR', 51, 'S')");
    const db::Row r = u.selectOne(QStringLiteral("select ERROR, IDC from CONTABIL_NOTADBPR(?, ?)"), {nota, interfaz});
    EXPECT_EQ(r.value(0).toInt(), 0);
    EXPECT_GT(r.value(1).toInt(), 0);
    exec("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'C. X PAGAR'");
}

using CxpContabilidadTest = CxpTest;

// A debit note posts its amount and VAT against the supplier and the withholdings, in both books; the
// CREE withholding only while the company did not withhold it from itself. A credit note posts the
// other way round.
TEST_F(CxpContabilidadTest, TheNotesArePostedInBothBooks)
{
    ano_niif(2016);
    struct Caso {
        const char *nombre;
        int tipo;
        QDate fecha;
        const char *proveedor;   // what the supplier's account takes: debits less credits
        const char *cree;        // the CREE withholding's account line (236540 takes the source's too)
        const char *contra;      // the counterpart's account
        const char *cuentaContra;
    };
    const Caso casos[] = {
        {"debit note after the CREE date", 51, kDespues, "-1145860", "-25000", "1000000", "519595"},
        {"debit note before the CREE date", 51, kAntes, "-1137860", "-33000", "1000000", "519595"},
        {"credit note after the CREE date", 52, kDespues, "1145860", "25000", "-1000000", "425050"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = c.tipo == 51 ? nota_debito(kJabones, c.fecha) : nota_credito(kJabones, c.fecha);
        dialogs.clear();
        const int idc = contabilice(c.tipo, id);
        EXPECT_GT(idc, 0) << dialogs.lastText().toStdString();
        EXPECT_EQ(comprobantes(c.tipo, id), 1);
        EXPECT_EQ(neto(c.tipo, id, QStringLiteral("220505")), dec(c.proveedor));
        EXPECT_EQ(neto(c.tipo, id, QStringLiteral("236540")), dec(c.cree));
        EXPECT_EQ(neto(c.tipo, id, QLatin1String(c.cuentaContra)), dec(c.contra));
        for (const bool niif : {false, true}) {
            const Sumas s = sumas(c.tipo, id, niif);
            EXPECT_EQ(s.debitos, s.creditos) << niif;
            EXPECT_GT(s.lineas, 0) << niif;
        }
        // A second F11 finds the voucher and posts nothing again.
        EXPECT_EQ(contabilice(c.tipo, id), 0);
        EXPECT_EQ(comprobantes(c.tipo, id), 1);
    }
}

// An application posts each line to the account of the document it applies (the advances' for an
// advance, the supplier's for the rest); one whose lines do not balance leaves no voucher.
TEST_F(CxpContabilidadTest, AnApplicationPostsEachLineToItsAccount)
{
    ano_niif(2016);
    const int adelanto = anticipo(kJabones, kDespues, 15);
    const int nota = nota_debito(kJabones, kDespues);
    // The advance pays 499,000 of the note; 1,000 more of it is withheld at source.
    const int apl = aplicacion(kJabones, kDespues, {{55, adelanto, "499000"}, {51, nota, "499000", "1000"}});
    EXPECT_GT(contabilice(53, apl), 0) << dialogs.lastText().toStdString();
    EXPECT_EQ(neto(53, apl, QStringLiteral("133005")), dec("-499000"));
    EXPECT_EQ(neto(53, apl, QStringLiteral("220505")), dec("500000"));
    EXPECT_EQ(neto(53, apl, QStringLiteral("236540")), dec("-1000"));
    const Sumas niif = sumas(53, apl, true);
    EXPECT_EQ(niif.debitos, dec("500000"));
    EXPECT_EQ(niif.creditos, dec("500000"));

    const int cojo = aplicacion(kJabones, kDespues, {{55, adelanto, "100000"}, {51, nota, "90000"}});
    dialogs.clear();
    EXPECT_EQ(contabilice(53, cojo), 0);
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Se presentaron los siguientes errores en la contabilización: 20:")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(comprobantes(53, cojo), 0);
    EXPECT_EQ(cuenta("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 53 and CNTB_IDREF = ?", {cojo}), 0);
}

// An annulled document is not posted (the procedure refuses it, error 5, and no voucher is left); the
// annulment of a posted document takes its voucher away.
TEST_F(CxpContabilidadTest, AnAnnulledDocumentIsNotPostedAndTheAnnulmentTakesTheVoucherAway)
{
    for (const int tipo : {51, 52, 53}) {
        SCOPED_TRACE(tipo);
        const int id = tipo == 51   ? nota_debito(kJabones, kDespues)
                       : tipo == 52 ? nota_credito(kJabones, kDespues)
                                    : aplicacion(kJabones, kDespues, {});
        anule(tipo, id);
        dialogs.clear();
        EXPECT_EQ(contabilice(tipo, id), 0);
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("5:El documento %1%2 está anulado.")
                                                    .arg(QLatin1String(clase(tipo).prefijo), numero_de(tipo, id))))
            << dialogs.lastText().toStdString();
        EXPECT_EQ(comprobantes(tipo, id), 0);
    }
    const int nota = nota_debito(kJabones, kDespues);
    ASSERT_GT(contabilice(51, nota), 0);
    anule(51, nota);
    EXPECT_EQ(comprobantes(51, nota), 0);
}

// The demo's supplier documents: one of each kind annulled with its reason, the note of the figures
// before and after the CREE date, and their rows in the ledger.
// The crossings screen's rows of the supplier account documents, on the demo's: an invoice lists its
// credit note and the application that takes it up; the note its application and its invoice; the
// application the invoices and notes it takes up; an annulled note crosses nothing.
TEST_F(CxpContabilidadTest, TheCrossingsOfAnInvoiceItsNotesAndItsApplications)
{
    auto id = [&](const char *sql) { return value(QString::fromLatin1(sql)).toInt(); };
    const int factura = id("select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000003'");
    const int nota = id("select NCPR_ID from NOTAS_CREDITO_PROVEEDOR where PREF_PRE = 'NCP' and NCPR_NUMERO = '000001'");
    const int aplicacion = id("select APPR_ID from APLICACION_PROVEDOR where PREF_PRE = 'APP' and APPR_NUMERO = '000001'");
    ASSERT_GT(factura, 0);
    ASSERT_GT(nota, 0);
    ASSERT_GT(aplicacion, 0);
    auto cruces = [&](int tipo, int doc) {
        return loc().rows(loc().companyPath(),
                          "select USOORI, TIPODES, NOMTIPO, PREFIJO, NUMERO from CRUCES_DOCUMENTOS(?, ?) order by 1, 2, 4, 5", {tipo, doc},
                          true);
    };
    EXPECT_EQ(cruces(21, factura), (QStringList{"USO|52|DSCTOACR|NCP|000001", "USO|53|APLICACR|APP|000002"}));
    EXPECT_EQ(cruces(52, nota), (QStringList{"ORIGEN|21|FACTCOMP|FCP|000003", "USO|53|APLICACR|APP|000002"}));
    EXPECT_EQ(cruces(53, aplicacion),
              (QStringList{"ORIGEN|21|FACTCOMP|FCP|000001", "ORIGEN|21|FACTCOMP|FCP|000005", "ORIGEN|51|CARGOACR|NDP|000001"}));
    // A note of the test's own on the invoice is listed until it is annulled.
    const int otra = nota_credito(QStringLiteral("830056789"), QDate(2026, 12, 9));
    ASSERT_GT(otra, 0);
    exec(QStringLiteral("update NOTAS_CREDITO_PROVEEDOR set NCPR_FACID = ? where NCPR_ID = ?"), {factura, otra});
    const QString linea = QStringLiteral("USO|52|DSCTOACR|NCP|") + numero_de(52, otra);
    EXPECT_TRUE(cruces(21, factura).contains(linea));
    anule(52, otra);
    EXPECT_FALSE(cruces(21, factura).contains(linea));
    EXPECT_EQ(cruces(21, factura), (QStringList{"USO|52|DSCTOACR|NCP|000001", "USO|53|APLICACR|APP|000002"}));
}

TEST_F(CxpContabilidadTest, TheDemoDocuments)
{
    for (const int tipo : {51, 52, 53, 55}) {
        SCOPED_TRACE(tipo);
        const Clase &c = clase(tipo);
        // The demo's own documents (the tests' numbers start with 9).
        const QString anulados = QStringLiteral("select %1 from %2 where %3 = 'S' and PREF_PRE = '%4' and %5 starting '0'")
                                     .arg(QLatin1String(c.id), QLatin1String(c.tabla), QLatin1String(c.anulado), QLatin1String(c.prefijo),
                                          QLatin1String(c.numero));
        const QVariantList ids = [&] {
            QVariantList l;
            for (const db::Row &r : admin.select(anulados))
                l << r.value(0);
            return l;
        }();
        ASSERT_EQ(ids.size(), 1);
        EXPECT_FALSE(value("select AUDI_RAZON from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = 'A'", {tipo, ids[0]})
                         .toString()
                         .isEmpty());
    }
    const QStringList notas = loc().rows(loc().companyPath(),
                                         "select NDPR_NUMERO, NDPR_MONTO, NDPR_IVAMONTO, NDPR_RTFTEMONTO, NDPR_RTIVAMONTO, NDPR_RTICAMONTO, "
                                         "NDPR_RTCREEM from NOTAS_DEBITO_PROVEEDOR where NDPR_NUMERO in ('000001', '000002') order by 1",
                                         {}, true);
    EXPECT_EQ(notas, (QStringList{QStringLiteral("000001|1000000|190000|25000|15000|4140|8000"),
                                  QStringLiteral("000002|1000000|190000|25000|15000|4140|8000")}));
    // The demo's CREE date lies between its two notes: the first takes the CREE withholding off what is
    // owed, the second does not.
    auto cree_nota = [&](const char *numero) {
        return decimal("select m.MOPR_RCREE from MOVIMIENTO_PROVEEDORES m join NOTAS_DEBITO_PROVEEDOR n on m.TIDO_COD = 51 and "
                       "m.MOPR_IDDOC = n.NDPR_ID where n.PREF_PRE = 'NDP' and n.NDPR_NUMERO = ?",
                       {QString::fromLatin1(numero)});
    };
    EXPECT_EQ(cree_nota("000001"), dec("8000"));
    EXPECT_EQ(cree_nota("000002"), Decimal());
    // Every live document is in the ledger; the annulled ones are marked.
    EXPECT_EQ(cuenta("select count(*) from NOTAS_DEBITO_PROVEEDOR n where n.NDPR_ID > 0 and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where "
                     "m.TIDO_COD = 51 and m.MOPR_IDDOC = n.NDPR_ID and m.MOPR_ANULADO = n.NDPR_ANULADO)"),
              0);
    EXPECT_EQ(cuenta("select count(*) from APLICACION_PROVEEDOR_DETALLE d where d.APPR_ID in (select APPR_ID from APLICACION_PROVEDOR "
                     "where PREF_PRE = 'APP') and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 53 and "
                     "m.MOPR_IDDOC = d.APPR_ID and m.MOPR_ITEM = d.APPD_ITEM)"),
              0);
    // The advance paid by a disbursement was applied in full; the one without a disbursement keeps its
    // balance, less the note charged against it.
    EXPECT_EQ(saldo(55, cuenta("select ANPR_ID from ANTICIPOS_PROVEEDOR where PREF_PRE = 'ANP' and ANPR_NUMERO = '000001'")), Decimal());
    EXPECT_EQ(saldo(55, cuenta("select ANPR_ID from ANTICIPOS_PROVEEDOR where PREF_PRE = 'ANP' and ANPR_NUMERO = '000002'")),
              dec("249500"));
}

}  // namespace
