// What the database does with a stock entry: its lines reach the stock ledger when it is registered
// (not while it is a draft), in base units at their cost before taxes; a changed or deleted line
// follows; annulment and deletion undo the stock and the voucher and leave their audit rows; the
// entry posts to both books balanced; numbers are unique; and two users on one item meet in a
// conflict the save retries. Also the stock by lot at a date that the entry screen reads.

#include "support/empresa.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/retry.h"
#include "support/espera.h"
#include "stock/dminv.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace libro_entradas {

class LibroEntradasTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Items of their own, without history: one kept by warehouse, one by lots, one without stock,
        // with a pack of 12 each.
        const struct {
            const char *codigo, *existencia;
        } articulos[] = {{"LE1", "B"}, {"LE2", "L"}, {"LE3", "N"}};
        for (const auto &a : articulos)
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                "TAIV_COD, ARTI_EXIST) select ?, 'ARTICULO ' || ?, 'UND', FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                "TAIV_COD, ? from ARTICULO where ARTI_COD = '100101'"),
                 {QString::fromLatin1(a.codigo), QString::fromLatin1(a.codigo), QString::fromLatin1(a.existencia)});
        for (const char *codigo : {"LE1", "LE2", "LE3"})
            exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, 'PACA', 12, 12)"),
                 {QString::fromLatin1(codigo)});
    }

    // A registered entry (or a draft with id 0 or less) of warehouse 01, dated `fecha`.
    int entrada(int id, const QString &numero, const QDate &fecha = QDate(2026, 12, 10), const QString &imptos = QStringLiteral("N"),
                const QString &prefijo = QStringLiteral("0000"))
    {
        dm.Velquor.execute(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                          "ENTR_CONC, ENTR_IMPTOS, ENTR_NOMTERC, TERC_NIT, ENTR_ANULADO, ENTR_USUARIO) "
                                          "values (?, 11, ?, '01', ?, ?, 'Compra', ?, 'QUIMICOS DEL VALLE', '890900123', 'N', 'ADMIN')"),
                           {id, prefijo, numero, fecha, imptos});
        return id;
    }
    struct Linea {
        const char *arti;
        const char *cant, *factor, *costo, *ivamonto, *consumo, *total;
        const char *coston = "0";
        const char *lote = nullptr;
    };
    void linea(int id, int item, const Linea &l, const QString &bodega = QStringLiteral("01"))
    {
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, "
                                          "ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_IVAMONTO, ENDE_CONSUMO, "
                                          "ENDE_TOTAL, ENDE_COSTON, ENDE_LOTE, LOTE_VENCE, ENDE_ANULADO) "
                                          "values (?, ?, ?, ?, ?, ?, iif(? = 1, 'UND', 'PACA'), ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                           {id, item, QString::fromLatin1(l.arti), QString::fromLatin1(l.arti), bodega, d(l.cant),
                            d(l.factor), d(l.factor), d(l.costo), d(l.ivamonto), d(l.consumo), d(l.total), d(l.coston),
                            l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant(),
                            l.lote ? QVariant(QDate(2027, 12, 31)) : QVariant()});
    }
    static QVariant d(const char *texto) { return QVariant::fromValue(dec(texto)); }

    // Rows of a query of the program's connection, each as its columns joined by "|".
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : dm.Velquor.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i);
            r << c.join(u'|');
        }
        return r;
    }
    QString fila(const QString &sql, const QVariantList &params = {})
    {
        const QStringList r = filas(sql, params);
        return r.isEmpty() ? QString() : r.first();
    }
    // The ledger rows of an entry: line, item, warehouse, lot, quantity, cost, NIIF cost, value, annulled.
    QStringList libro(int id)
    {
        return filas(QStringLiteral("select MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, MVAR_CANT, MVAR_COSTO, MVAR_COSTONIIF, "
                                    "MVAR_VALOR, MVAR_ANULADO from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ? "
                                    "order by MVAR_ITEM"),
                     {id});
    }
    // Stock, value and average of an item, and its stock in warehouse 01.
    QString saldo(const char *arti)
    {
        return fila(QStringLiteral("select s.SAAR_CANT, s.SAAR_VALOR, s.SAAR_PROMEDIO, coalesce(b.SABO_CANT, 0) from SALDOS_ARTICULO s "
                                   "left join SALDOS_BODEGA b on b.ARTI_COD = s.ARTI_COD and b.BODE_COD = '01' where s.ARTI_COD = ?"),
                    {QString::fromLatin1(arti)});
    }
    QStringList auditoria(int id)
    {
        return filas(QStringLiteral("select AUDI_OPER, AUDI_COD, coalesce(AUDI_RAZON, '') from AUDITORIA where TIDO_COD = 11 and "
                                    "AUDI_IDDOC = ? order by AUDI_ID"),
                     {id});
    }
    QString actual(const QString &prefijo = QStringLiteral("0000"))
    {
        return fila(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = ?"), {prefijo});
    }
    // The error text of a statement of the program's connection; empty when it passed.
    QString error(const QString &sql, const QVariantList &params = {})
    {
        try {
            dm.Velquor.execute(sql, params);
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
    // A new entry id, as the entry screen takes it.
    int nuevo_id()
    {
        db::Transaction tr(dm.Velquor);
        db::Statement s(tr, QStringLiteral("execute procedure CAMBIE_ID_ENTRADA"));
        s.execute();
        const int id = s.value(0).toInt();
        tr.commit();
        return id;
    }
    // Posts an entry as the entry screen does: both books, then the voucher.
    int contabilice(int id, int interfaz = 2)
    {
        const int idc = inv.contabilice_entrada(id, interfaz, QDate(2026, 12, 10));
        complete_contabilizacion(11, id, idc);
        return idc;
    }
    // Account, third party, debit, credit of the entry's voucher in one book.
    QStringList comprobante(int id, bool niif)
    {
        return filas(QStringLiteral("select d.CUEN_COD, coalesce(d.TERC_NIT, ''), d.CODE_DEBITO, d.CODE_CREDITO from %1 d "
                                    "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                    "where e.ENCO_TIPOREF = 11 and e.ENCO_IDREF = ? order by d.CODE_ITEM")
                         .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                     {id});
    }

    Tfdmcnt cnt;
    TfdmInv inv;
};

// A line of a registered entry is one ledger row in base units, valued at its cost before taxes per
// base unit, whatever the taxes mode; the NIIF cost is the typed one when there is one.
TEST_F(LibroEntradasTest, ALineEntersInBaseUnitsAtItsCostBeforeTaxes)
{
    const struct Caso {
        const char *caso, *imptos;
        Linea l;
        const char *cant, *costo, *costoniif, *valor;
    } casos[] = {
        // Costs before taxes: 2 packs of 12 at 12,000 with 19% VAT; the VAT is not cost.
        {"packs, VAT apart", "N", {"LE1", "2", "12", "12000", "4560", "0", "28560"}, "24", "1000", "1000", "24000"},
        // Consumption tax of 50 a unit counts factor x quantity x tax: 1,200 off the total.
        {"packs, consumption tax", "N", {"LE1", "2", "12", "12000", "4560", "50", "29760"}, "24", "1000", "1000", "24000"},
        // Costs with taxes: 10 units at 1,190 with the 19% inside.
        {"taxes included", "S", {"LE1", "10", "1", "1190", "1900", "0", "11900"}, "10", "1000", "1000", "10000"},
        // Taxes included and a consumption tax of 20 a unit (quantity x tax, outside the base).
        {"taxes included, consumption tax", "S", {"LE1", "10", "1", "1210", "1931.93", "20", "12300"}, "10", "1016.807",
         "1016.807", "10168.07"},
        // A NIIF cost of 13,200 a pack is 1,100 a unit in that book.
        {"NIIF cost", "N", {"LE1", "2", "12", "12000", "0", "0", "24000", "13200"}, "24", "1000", "1100", "24000"},
    };
    int id = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        ++id;
        entrada(id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), QDate(2026, 12, 10), QString::fromLatin1(c.imptos));
        linea(id, 1, c.l);
        EXPECT_EQ(libro(id), QStringList{QStringLiteral("1|LE1|01||%1|%2|%3|%4|N")
                                             .arg(QString::fromLatin1(c.cant), QString::fromLatin1(c.costo),
                                                  QString::fromLatin1(c.costoniif), QString::fromLatin1(c.valor))});
        exec(QStringLiteral("delete from ENTRADAS where ENTR_ID = ?"), {id});
    }
    // Nothing left of them: every value and cost is gone with the rows.
    EXPECT_EQ(saldo("LE1"), QStringLiteral("0|0|0|0"));
}

// Stock and the average cost follow the entries: two entries of one item at two costs.
TEST_F(LibroEntradasTest, EntriesMoveStockBalancesAndTheAverageCost)
{
    entrada(201, QStringLiteral("000201"));
    linea(201, 1, {"LE1", "2", "12", "12000", "4560", "0", "28560"});
    EXPECT_EQ(saldo("LE1"), QStringLiteral("24|24000|1000|24"));
    entrada(202, QStringLiteral("000202"), QDate(2026, 12, 11));
    linea(202, 1, {"LE1", "12", "1", "1300", "0", "0", "15600"});
    // A lot item takes its lot and expiry; an item without stock control writes nothing.
    linea(202, 2, {"LE2", "5", "1", "800", "0", "0", "4000", "0", "A77"});
    linea(202, 3, {"LE3", "5", "1", "800", "0", "0", "4000"});
    EXPECT_EQ(saldo("LE1"), QStringLiteral("36|39600|1100|36"));
    EXPECT_EQ(libro(202), (QStringList{QStringLiteral("1|LE1|01||12|1300|1300|15600|N"), QStringLiteral("2|LE2|01|A77|5|800|800|4000|N")}));
    EXPECT_EQ(fila(QStringLiteral("select LOTE_VENCE from LOTES where ARTI_COD = 'LE2' and LOTE_NRO = 'A77'")), QStringLiteral("2027/12/31"));
    EXPECT_EQ(fila(QStringLiteral("select SALO_CANT from SALDOS_LOTE where ARTI_COD = 'LE2' and BODE_COD = '01' and LOTE_NRO = 'A77'")),
              QStringLiteral("5"));
    // Each registered entry wrote its insert row and moved its prefix past its number.
    EXPECT_EQ(auditoria(202), QStringList{QStringLiteral("I|0000000202|")});
    EXPECT_EQ(actual(), QStringLiteral("000203"));
}

// A line whose quantity times cost goes past what the numbers hold is refused by the database itself
// (whoever writes it), and the ledger and the item's cost stay as they were.
TEST_F(LibroEntradasTest, ALineWhoseAmountsOverflowIsRefused)
{
    entrada(251, QStringLiteral("000251"));
    const struct {
        const char *caso;
        Linea l;
        bool aceptada;
    } casos[] = {
        {"VAT apart", {"LE1", "2", "12", "12000", "4560", "0", "28560"}, true},
        {"large but within the range", {"LE1", "90000", "1", "9000000", "0", "0", "810000000000"}, true},
        {"quantity times cost past the range", {"LE1", "9999999999", "1", "999999999", "0", "0", "0"}, false},
        {"and with a total left from other figures", {"LE1", "9999999999", "1", "999999999", "0", "0", "73600"}, false},
    };
    int item = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = saldo("LE1");
        bool escrita = true;
        try {
            linea(251, ++item, c.l);
        } catch (const db::DbError &) {
            escrita = false;
        }
        EXPECT_EQ(escrita, c.aceptada);
        if (!c.aceptada)
            EXPECT_EQ(saldo("LE1"), antes);
    }
}

// A draft (id 0) moves nothing, writes no audit row and leaves the numbering alone; when it gets its
// id its lines reach the ledger.
TEST_F(LibroEntradasTest, ADraftMovesNothingUntilItGetsItsId)
{
    const QString antes = actual();
    entrada(0, QStringLiteral("000300"));
    linea(0, 1, {"LE2", "2", "1", "500", "0", "0", "1000", "0", "B1"});
    linea(0, 2, {"LE1", "3", "1", "1000", "0", "0", "3000"});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF <= 0")), 0);
    EXPECT_EQ(saldo("LE1"), QStringLiteral("0|0|0|0"));
    EXPECT_TRUE(auditoria(0).isEmpty());
    EXPECT_EQ(actual(), antes);
    // Editing and deleting draft lines touches nothing either.
    dm.Velquor.execute(QStringLiteral("update ENTRADAS_DETALLE set ENDE_CANT = 4, ENDE_TOTAL = 4000 where ENTR_ID = 0 and ENDE_ITEM = 2"));
    EXPECT_EQ(saldo("LE1"), QStringLiteral("0|0|0|0"));

    const int id = nuevo_id();
    ASSERT_GT(id, 0);
    dm.Velquor.execute(QStringLiteral("update ENTRADAS set ENTR_ID = ? where ENTR_ID = 0"), {id});
    EXPECT_EQ(libro(id), (QStringList{QStringLiteral("1|LE2|01|B1|2|500|500|1000|N"), QStringLiteral("2|LE1|01||4|1000|1000|4000|N")}));
    // Once, and in item-code order (the order every writer of several items takes them in).
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ? order by MVAR_CONS"),
                    {id}),
              (QStringList{QStringLiteral("LE1"), QStringLiteral("LE2")}));
    EXPECT_EQ(saldo("LE1"), QStringLiteral("4|4000|1000|4"));
    EXPECT_EQ(auditoria(id), QStringList{QStringLiteral("I|0000000300|")});
    EXPECT_EQ(actual(), QStringLiteral("000301"));
    // A registered entry keeps its id.
    EXPECT_TRUE(error(QStringLiteral("update ENTRADAS set ENTR_ID = ? where ENTR_ID = ?"), {id + 1000, id})
                    .contains(QStringLiteral("no puede cambiar de identificación")));
}

// A line changed after the save changes its ledger row in place; a deleted line takes its row away.
TEST_F(LibroEntradasTest, ALineChangedOrDeletedAfterTheSaveIsFollowed)
{
    // What the database does, tried as the owner: the program changes a stored document only by its paths.
    entrada(401, QStringLiteral("000401"));
    linea(401, 1, {"LE1", "10", "1", "1000", "0", "0", "10000"});
    linea(401, 2, {"LE2", "4", "1", "250", "0", "0", "1000", "0", "C1"});
    const QString cons = fila(QStringLiteral("select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = 401 and MVAR_ITEM = 1"));
    const struct {
        const char *caso, *cambio;
        QString fila, saldo;
    } casos[] = {
        {"quantity and total", "ENDE_CANT = 2, ENDE_FACTOR = 12, ENDE_COSTO = 18000, ENDE_TOTAL = 36000", QStringLiteral("1|LE1|01||24|1500|1500|36000|N"),
         QStringLiteral("24|36000|1500|24")},
        {"warehouse", "BODE_COD = '02'", QStringLiteral("1|LE1|02||24|1500|1500|36000|N"), QStringLiteral("24|36000|1500|0")},
        {"the line annulled", "ENDE_ANULADO = 'S'", QStringLiteral("1|LE1|02||24|1500|1500|36000|S"), QStringLiteral("0|0|0|0")},
        {"and counted again", "ENDE_ANULADO = 'N', BODE_COD = '01'", QStringLiteral("1|LE1|01||24|1500|1500|36000|N"),
         QStringLiteral("24|36000|1500|24")},
        {"a description only", "ENDE_DESC = 'OTRA'", QStringLiteral("1|LE1|01||24|1500|1500|36000|N"), QStringLiteral("24|36000|1500|24")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update ENTRADAS_DETALLE set %1 where ENTR_ID = 401 and ENDE_ITEM = 1").arg(QLatin1String(c.cambio)));
        EXPECT_EQ(libro(401).value(0), c.fila);
        EXPECT_EQ(saldo("LE1"), c.saldo);
    }
    // The row kept its place (its number) through every change.
    EXPECT_EQ(fila(QStringLiteral("select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = 401 and MVAR_ITEM = 1")), cons);
    // The header's date moves every row.
    exec(QStringLiteral("update ENTRADAS set ENTR_FECHA = '2026-12-05' where ENTR_ID = 401"));
    EXPECT_EQ(filas(QStringLiteral("select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = 401")),
              QStringList{QStringLiteral("2026/12/05")});
    exec(QStringLiteral("delete from ENTRADAS_DETALLE where ENTR_ID = 401 and ENDE_ITEM = 2"));
    EXPECT_EQ(libro(401), QStringList{QStringLiteral("1|LE1|01||24|1500|1500|36000|N")});
    EXPECT_EQ(fila(QStringLiteral("select SALO_CANT from SALDOS_LOTE where ARTI_COD = 'LE2' and LOTE_NRO = 'C1'")), QStringLiteral("0"));
}

// Posting: the inventory of each item and the VAT against the supplier's account in the local book
// and the suppliers' account in the NIIF book, both balanced, the supplier credited the entry's whole
// total (33,560). An interface with no VAT account in either book refuses the posting with a message:
// a voucher that leaves the VAT out would credit the supplier 29,000.
TEST_F(LibroEntradasTest, AnEntryPostsToBothBooksBalanced)
{
    const struct {
        const char *caso;
        const char *ivaLocal, *ivaNiif;
        QStringList local, niif;
        QString error;
    } casos[] = {
        {"the demo's interface: VAT to its account in both books", "K", "K",
         {QStringLiteral("143505|890900123|24000|0"), QStringLiteral("143505|890900123|5000|0"), QStringLiteral("240810|890900123|4560|0"),
          QStringLiteral("233595|890900123|0|33560")},
         {QStringLiteral("143505|890900123|24000|0"), QStringLiteral("143505|890900123|5000|0"), QStringLiteral("240810|890900123|4560|0"),
          QStringLiteral("220505|890900123|0|33560")},
         {}},
        {"VAT with no account in the local book", "N", "K", {}, {},
         QStringLiteral("16:La interfaz 2 no tiene cuenta para el I.V.A. del documento (4560.00). ")},
        {"VAT with no account in the NIIF book", "K", "N", {}, {},
         QStringLiteral("16:La interfaz 2 no tiene cuenta NIIF para el I.V.A. del documento (4560.00). ")},
    };
    int id = 500;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_IVAV = ? where ININ_ID = 2"), {QString::fromLatin1(c.ivaLocal)});
        exec(QStringLiteral("update INTERFAZ_INVENTARIO_NIIF set ININ_IVAV = ? where ININ_ID = 2"), {QString::fromLatin1(c.ivaNiif)});
        ++id;
        entrada(id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')));
        linea(id, 1, {"LE1", "2", "12", "12000", "4560", "0", "28560"});
        linea(id, 2, {"LE2", "10", "1", "500", "0", "0", "5000", "0", "P1"});
        linea(id, 3, {"LE3", "1", "1", "700", "0", "0", "700"});
        dialogs.clear();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(contabilice(id), 0);
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("Se presentaron los siguientes errores en la contabilización: ") + c.error);
            EXPECT_TRUE(comprobante(id, false).isEmpty());
            EXPECT_TRUE(comprobante(id, true).isEmpty());
            continue;
        }
        EXPECT_GT(contabilice(id), 0) << dialogs.lastText().toStdString();
        EXPECT_EQ(comprobante(id, false), c.local);
        EXPECT_EQ(comprobante(id, true), c.niif);
        for (bool niif : {false, true}) {
            const QString tabla = niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select sum(d.CODE_DEBITO - d.CODE_CREDITO) s from %1 d join "
                                            "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 11 and "
                                            "e.ENCO_IDREF = ?) where s = 0")
                                 .arg(tabla),
                             {id}),
                      1)
                << tabla.toStdString();
        }
        // Posting again is refused: the entry has its voucher.
        EXPECT_EQ(contabilice(id), 0);
    }
}

// Posting an entry that cannot be posted: it does not exist, or it is annulled.
TEST_F(LibroEntradasTest, OnlyARegisteredEntryThatIsNotAnnulledPosts)
{
    entrada(601, QStringLiteral("000601"));
    linea(601, 1, {"LE1", "1", "1", "100", "0", "0", "100"});
    dm.Velquor.execute(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 601"));
    for (int id : {601, 99999}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(fila(QStringLiteral("select ERROR, VER, IDC from CONTABIL_ENTRADA(?, 2)"), {id}), QStringLiteral("1|N|0"));
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 11 and ERRO_IDDOC = ?"), {id}), 1);
    }
}

// Annulment: the stock comes back out, the voucher goes, the 'A' audit row takes the reason; an
// annulled entry is never active again; deleting it removes its rows and writes the 'D' row.
TEST_F(LibroEntradasTest, AnnulmentAndDeletionUndoStockAndVoucher)
{
    entrada(701, QStringLiteral("000701"));
    linea(701, 1, {"LE1", "2", "12", "12000", "0", "0", "24000"});
    linea(701, 2, {"LE2", "3", "1", "100", "0", "0", "300", "0", "Z1"});
    ASSERT_GT(contabilice(701), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 701")), 1);

    // The reason goes in the annulment's own transaction, the only one that may write it.
    auto enUna = [&](const QStringList &sentencias) {
        db::Transaction tr(dm.Velquor);
        for (const QString &sql : sentencias)
            db::Statement(tr, sql).execute();
        tr.commit();
    };
    enUna({QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S', ENTR_USUARIO = 'ADMIN' where ENTR_ID = 701"),
           QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, 701, 'A', 'Llegó averiada', null)")});
    EXPECT_EQ(libro(701), (QStringList{QStringLiteral("1|LE1|01||24|1000|1000|24000|S"), QStringLiteral("2|LE2|01|Z1|3|100|100|300|S")}));
    EXPECT_EQ(saldo("LE1"), QStringLiteral("0|0|0|0"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 701")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 11 and CNTB_IDREF = 701")), 0);
    EXPECT_EQ(auditoria(701), (QStringList{QStringLiteral("I|0000000701|"), QStringLiteral("A|0000000701|Llegó averiada")}));

    // No way back, and a line added to it moves nothing.
    EXPECT_TRUE(error(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'N' where ENTR_ID = 701"))
                    .contains(QStringLiteral("está anulada y no puede recuperarse")));
    linea(701, 3, {"LE1", "1", "1", "100", "0", "0", "100"});
    EXPECT_EQ(libro(701).size(), 2);
    EXPECT_EQ(saldo("LE1"), QStringLiteral("0|0|0|0"));

    dm.Velquor.execute(QStringLiteral("delete from ENTRADAS where ENTR_ID = 701"));
    EXPECT_TRUE(libro(701).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = 701")), 0);
    EXPECT_EQ(auditoria(701).value(2), QStringLiteral("D|0000000701|"));
    // A reason sent after the deletion committed is not taken.
    dm.Velquor.execute(QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, 701, 'D', 'Depuración', null)"));
    EXPECT_EQ(auditoria(701).value(2), QStringLiteral("D|0000000701|"));

    // Deleting an entry that is not annulled takes its stock out as well.
    entrada(702, QStringLiteral("000702"));
    linea(702, 1, {"LE1", "5", "1", "100", "0", "0", "500"});
    EXPECT_EQ(saldo("LE1"), QStringLiteral("5|500|100|5"));
    exec(QStringLiteral("delete from ENTRADAS where ENTR_ID = 702"));
    EXPECT_EQ(saldo("LE1"), QStringLiteral("0|0|0|0"));
    EXPECT_TRUE(libro(702).isEmpty());
}

// A number is used once per prefix among registered entries; drafts do not count.
TEST_F(LibroEntradasTest, ANumberIsUsedOncePerPrefix)
{
    entrada(801, QStringLiteral("000801"));
    EXPECT_FALSE(error(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) "
                                      "values (802, '0000', '01', '000801', '2026-12-10')"))
                     .isEmpty());
    EXPECT_EQ(error(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) "
                                   "values (803, 'MED', '01', '000801', '2026-12-10')")),
              QString());
    EXPECT_EQ(error(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_USUARIO) "
                                   "values (-1, '0000', '01', '000801', '2026-12-10', 'ADMIN')")),
              QString());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 11 and AUDI_IDDOC in (802, -1)")), 0);
}

// A new entry id never takes stock rows of entries that have no entry (loaded with a catalogue).
TEST_F(LibroEntradasTest, ANewIdPassesOverIdsTheLedgerAlreadyCarries)
{
    const int siguiente = value(QStringLiteral("select gen_id(GEN_ENTRADA, 0) from RDB$DATABASE")).toInt() + 1;
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, 'LE1', '01', null, null, null, '2026-12-01', 1, 10, null, 'C')"),
         {siguiente});
    EXPECT_EQ(nuevo_id(), siguiente + 1);
}

// Two users saving entries of one item at once: the second waits for the first and, when the first
// commits, gets the update conflict; its retry sees the first one's stock.
TEST_F(LibroEntradasTest, TwoUsersOnOneItemMeetInAConflictTheSaveRetries)
{
    db::Connection uno(QStringLiteral("uno"));
    uno.params() = dm.Velquor.params();
    uno.open();
    db::Transaction t1(uno);
    db::Statement(t1, QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, TERC_NIT) "
                                     "values (901, 'MED', '01', '000901', '2026-12-10', '890900123')"))
        .execute();
    db::Statement(t1, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_FACTOR, "
                                     "ENDE_COSTO, ENDE_TOTAL) values (901, 1, 'LE1', '01', 10, 1, 100, 1000)"))
        .execute();

    std::atomic<bool> termino{false};
    std::atomic<qint64> conexion{0};
    QList<int> codigos;
    int intentos = 0;
    const db::ConnectionParams params = dm.Velquor.params();
    std::thread otro([&] {
        db::Connection dos(QStringLiteral("dos"));
        dos.params() = params;
        dos.open();
        conexion = dos.selectValue(QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();
        db::retryOnConflict(dos, [&](db::Transaction &t2) {
            ++intentos;
            try {
                db::Statement(t2, QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, TERC_NIT) "
                                                 "values (902, 'ITA', '01', '000902', '2026-12-11', '890900123')"))
                    .execute();
                db::Statement(t2, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, "
                                                 "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL) values (902, 1, 'LE1', '01', 10, 1, 300, 3000)"))
                    .execute();
            } catch (const db::DbError &e) {
                codigos = e.codes();
                throw;
            }
        });
        termino = true;
    });
    // Wait until the other user's line waits for the row this transaction holds.
    const bool esperando = espere_que_espere(admin, [&] { return conexion.load(); }, 0, [&] { return termino.load(); });
    EXPECT_TRUE(esperando);
    EXPECT_FALSE(termino.load());
    t1.commit();
    otro.join();
    EXPECT_TRUE(codigos.contains(db::code::UpdateConflict) || codigos.contains(db::code::Deadlock)) << codigos.size();
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(saldo("LE1"), QStringLiteral("20|4000|200|20"));
}

// The stock at a date by item, warehouse and lot with the average cost, as the entry screen's
// "negative stock" reads it; past dates come from the monthly closings.
TEST_F(LibroEntradasTest, StockByLotAtADate)
{
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, 9001, 1, 'LE2', '01', 'N1', null, null, '2026-10-15', 10, 100, null, 'C')"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(12, 9001, 1, 'LE2', '01', 'N1', null, null, '2026-11-20', -14, null, null, 'P')"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 9001, 1, 'LE2', '01', 'N2', null, null, '2026-12-02', 6, 200, null, 'C')"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 9002, 1, 'LE1', '02', '', null, null, '2026-12-02', 3, 50, null, 'C')"));
    const QString sql = QStringLiteral(
        "select CODIGO, CANT, UNIDAD, coalesce(LOTE, ''), COSTO from EXISTENCIAS_DESDE_HASTA(?, 'LE1', 'LE3', '', 'zz', '', 'zz', ?, ?, "
        "'C', 'G', ?, 'N', 'N', 'N', 'N', 'N', 0)");
    const struct {
        const char *caso;
        QDate dia;   // the day after the cut-off
        const char *bodega, *detalle;
        QStringList filas;
    } casos[] = {
        // The average after the exit of 14 (at 100) left -4 worth -400, and 6 came in at 200: 800 / 2.
        {"today, by lot", {2026, 12, 13}, "01", "L", {"LE2|-4|UND|N1|400", "LE2|6|UND|N2|400"}},
        // A lot the warehouse had is listed at 0 before its first effect: the callers filter.
        {"the end of November, by lot", {2026, 12, 1}, "01", "L", {"LE2|-4|UND|N1|100", "LE2|0|UND|N2|100"}},
        {"mid November, by lot", {2026, 11, 16}, "01", "L", {"LE2|10|UND|N1|100", "LE2|0|UND|N2|100"}},
        // Late in a month the stock is worked back from the month's end: the exit of the 20th comes off
        // the lot's balance again for a day before it.
        {"late November before the exit, by lot", {2026, 11, 18}, "01", "L", {"LE2|10|UND|N1|100", "LE2|0|UND|N2|100"}},
        {"late November after the exit, by lot", {2026, 11, 22}, "01", "L", {"LE2|-4|UND|N1|100", "LE2|0|UND|N2|100"}},
        {"today, by warehouse", {2026, 12, 13}, "02", "B", {"LE1|3|UND||50"}},
        {"today, one row per item", {2026, 12, 13}, "", "N", {"LE1|3|UND||50", "LE2|2|UND||400"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList esperadas;
        for (const QString &f : c.filas)
            esperadas << f;
        EXPECT_EQ(filas(sql, {c.dia, QString::fromLatin1(c.bodega), QString::fromLatin1(c.bodega), QString::fromLatin1(c.detalle)}),
                  esperadas);
    }
    // What the entry screen asks: the missing stock of the warehouse.
    EXPECT_EQ(filas(QStringLiteral("select CODIGO, CANT, UNIDAD, LOTE, COSTO from EXISTENCIAS_DESDE_HASTA(?, '', 'zz', '', 'zz', '', 'zz', "
                                   "'01', '01', 'C', 'G', 'L', 'N', 'N', 'N', 'N', 'N', 0) where cant < 0 and CODIGO starting 'LE'"),
                    {QDate(2026, 12, 13)}),
              QStringList{QStringLiteral("LE2|-4|UND|N1|400")});
}

// The header's taxes mode changes how a line's consumption tax comes off its total: every row follows.
TEST_F(LibroEntradasTest, TheHeaderTaxesModeRevaluesEveryLine)
{
    entrada(1101, QStringLiteral("001101"));
    // 2 packs of 12, a consumption tax of 10 a unit: 240 off the total costs before taxes, 20 with taxes.
    linea(1101, 1, {"LE1", "2", "12", "1000", "0", "10", "2240"});
    linea(1101, 2, {"LE2", "3", "1", "100", "0", "10", "330", "0", "T1"});
    EXPECT_EQ(libro(1101), (QStringList{QStringLiteral("1|LE1|01||24|83.3333|83.3333|1999.9992|N"),
                                        QStringLiteral("2|LE2|01|T1|3|100|100|300|N")}));
    exec(QStringLiteral("update ENTRADAS set ENTR_IMPTOS = 'S' where ENTR_ID = 1101"));
    EXPECT_EQ(libro(1101), (QStringList{QStringLiteral("1|LE1|01||24|92.5|92.5|2220|N"), QStringLiteral("2|LE2|01|T1|3|100|100|300|N")}));
    EXPECT_EQ(saldo("LE1"), QStringLiteral("24|2220|92.5|24"));
}

// The stock procedure's flags: reserved quantities, NIIF costs, costs with taxes, a branch's
// warehouses, inactive items and the manufacturer ranges.
TEST_F(LibroEntradasTest, StockAtADateFlags)
{
    exec(QStringLiteral("update TARIFA_IVA set TAIV_PORC = 19 where TAIV_COD = (select TAIV_COD from ARTICULO where ARTI_COD = 'LE1')"));
    exec(QStringLiteral("update ARTICULO set ARTI_CONSUMO = 5 where ARTI_COD = 'LE1'"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 9101, 1, 'LE1', '01', '', null, null, '2026-12-01', 10, 100, 120, 'C')"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 9101, 2, 'LE1', '02', '', null, null, '2026-12-01', 4, 100, 120, 'C')"));
    exec(QStringLiteral("execute procedure APLIQUE_COMPROMETIDO('LE1', '01', 3, 0)"));
    const QString sql = QStringLiteral(
        "select coalesce(CODBOD, '*'), CANT, COSTO, RESERVADO from EXISTENCIAS_DESDE_HASTA('2026-12-13', 'LE1', 'LE1', ?, ?, '', 'zz', "
        "'01', '02', 'C', ?, ?, ?, 'N', ?, ?, ?, ?)");
    const struct {
        const char *caso, *fami_desde, *fami_hasta, *agrupa, *detalle, *reserva, *impuestos, *inactivos, *niif;
        int sucursal;
        QStringList filas;
    } casos[] = {
        {"by warehouse", "", "zz", "G", "B", "N", "N", "N", "N", 0, {"01|10|100|3", "02|4|100|0"}},
        // Reserved goods come off the value (COSTOTOT), not off the stock on hand.
        {"reserved taken off", "", "zz", "G", "B", "S", "N", "N", "N", 0, {"01|10|100|3", "02|4|100|0"}},
        {"one row, reserved taken off", "", "zz", "G", "N", "S", "N", "N", "N", 0, {"*|14|100|3"}},
        {"NIIF costs", "", "zz", "G", "B", "N", "N", "N", "S", 0, {"01|10|120|3", "02|4|120|0"}},
        {"costs with taxes", "", "zz", "G", "B", "N", "S", "N", "N", 0, {"01|10|124|3", "02|4|124|0"}},
        {"the branch of Itagüí", "", "zz", "G", "B", "N", "N", "N", "N", 2, {"02|4|100|0"}},
        {"a family range without it", "99", "zz", "G", "B", "N", "N", "N", "N", 0, {}},
        {"by manufacturer", "", "zz", "M", "N", "N", "N", "N", "N", 0, {"*|14|100|3"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList esperadas;
        for (const QString &f : c.filas)
            esperadas << f;
        EXPECT_EQ(filas(sql, {QString::fromLatin1(c.fami_desde), QString::fromLatin1(c.fami_hasta), QString::fromLatin1(c.agrupa),
                              QString::fromLatin1(c.detalle), QString::fromLatin1(c.reserva), QString::fromLatin1(c.impuestos),
                              QString::fromLatin1(c.inactivos), QString::fromLatin1(c.niif), c.sucursal}),
                  esperadas);
    }
    // An inactive item is only listed when asked for.
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = 'LE1'"));
    EXPECT_TRUE(filas(sql, {QString(), QStringLiteral("zz"), QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("N"),
                            QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), 0})
                    .isEmpty());
    EXPECT_EQ(filas(sql, {QString(), QStringLiteral("zz"), QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("N"),
                          QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"), 0}),
              QStringList{QStringLiteral("*|14|100|3")});
}

// The demo company has entries of the last months on its entry prefixes, posted to both books, and
// every active entry prefix has an interface.
TEST_F(LibroEntradasTest, TheDemoHasPostedEntries)
{
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ANULADO = 'N' and ENTR_FECHA < current_date and "
                                    "ENTR_FECHA > current_date - 160")),
              30);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct PREF_PRE) from ENTRADAS")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS e where e.ENTR_ANULADO = 'N' and not exists (select 1 from "
                                    "COMPROBANTE_ENCABEZADO c where c.ENCO_TIPOREF = 11 and c.ENCO_IDREF = e.ENTR_ID)")),
              0);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select d.ENCO_CONSEC from %1 d join COMPROBANTE_ENCABEZADO c on "
                                        "c.ENCO_CONSEC = d.ENCO_CONSEC where c.ENCO_TIPOREF = 11 group by d.ENCO_CONSEC "
                                        "having sum(d.CODE_DEBITO) <> sum(d.CODE_CREDITO))")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
    // The entries' rows are in the ledger and the stock of their items counts them.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE d join ENTRADAS e on e.ENTR_ID = d.ENTR_ID where "
                                    "e.ENTR_ANULADO = 'N' and not exists (select 1 from MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = 11 "
                                    "and m.MVAR_IDREF = d.ENTR_ID and m.MVAR_ITEM = d.ENDE_ITEM and m.MVAR_ANULADO = 'N')")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PREFIJOS p where p.TIDO_COD = 11 and p.PREF_ACTIVO = 'S' and not exists "
                                    "(select 1 from INTERFAZ_INVENTARIO i where i.TIDO_COD = 11 and i.PREF_PRE = p.PREF_PRE)")),
              0);
    // Each has its insert audit row, and its prefix's next number is past it.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS e where not exists (select 1 from AUDITORIA a where a.TIDO_COD = 11 "
                                    "and a.AUDI_IDDOC = e.ENTR_ID and a.AUDI_OPER = 'I')")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS e join PREFIJOS p on p.TIDO_COD = 11 and p.PREF_PRE = e.PREF_PRE "
                                    "where p.PREF_ACTUAL <= e.ENTR_NUMERO")),
              0);
}

}  // namespace libro_entradas
