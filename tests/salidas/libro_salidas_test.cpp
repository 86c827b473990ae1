// What the database does with a stock exit: its lines reach the stock ledger when it is registered
// (not while it is a draft), in base units taken out at the item's average of the date; a changed or
// deleted line follows; annulment and deletion undo the stock and the voucher and leave their audit
// rows; the id of a registered exit never changes and an annulment is never undone; the exit posts to
// both books balanced, with the taxes its interface does not post left out. Also what the exit screen
// reads: the balance of a lot at a date and the stock check of a whole document in one statement.

#include "support/empresa.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "stock/dminv.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace libro_salidas {

class LibroSalidasTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Items of their own, without history: one kept by warehouse, one by lots, one without stock,
        // one kit, with a pack of 12 each.
        const struct {
            const char *codigo, *existencia, *ensamble;
        } articulos[] = {{"LS1", "B", "N"}, {"LS2", "L", "N"}, {"LS3", "N", "N"}, {"LS4", "B", "S"}};
        for (const auto &a : articulos)
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select ?, 'ARTICULO ' || ?, 'UND', FAIN_COD, GRIN_COD, SGIN_COD, "
                                "MARC_COD, TAIV_COD, ?, ? from ARTICULO where ARTI_COD = '100101'"),
                 {QString::fromLatin1(a.codigo), QString::fromLatin1(a.codigo), QString::fromLatin1(a.existencia),
                  QString::fromLatin1(a.ensamble)});
        for (const char *codigo : {"LS1", "LS2", "LS3", "LS4"})
            exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, 'PACA', 12, 12)"),
                 {QString::fromLatin1(codigo)});
    }

    // Stock that comes in before the exits: an entry's row of `cant` base units at `costo`.
    void existencia(int id, const char *arti, const char *bodega, const char *lote, const QDate &fecha, const char *cant,
                    const char *costo)
    {
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, ?, ?, ?, null, null, ?, ?, ?, null, 'C')"),
             {id, QString::fromLatin1(arti), QString::fromLatin1(bodega), QString::fromLatin1(lote), fecha, d(cant), d(costo)});
    }
    // A registered exit (or a draft with id 0 or less) of warehouse 01, dated `fecha`.
    int salida(int id, const QString &numero, const QDate &fecha = QDate(2026, 12, 10), const QString &prefijo = QStringLiteral("0000"),
               const QString &concepto = QStringLiteral("Consumo"))
    {
        dm.Velquor.execute(QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, "
                                          "SALI_CONC, SALI_IMPTOS, SALI_NOMTERC, TERC_NIT, SALI_ANULADO, SALI_USUARIO) "
                                          "values (?, 12, ?, '01', ?, ?, ?, 'N', 'QUIMICOS DEL VALLE', '890900123', 'N', 'ADMIN')"),
                           {id, prefijo, numero, fecha, concepto});
        return id;
    }
    struct Linea {
        const char *arti;
        const char *cant, *factor;
        const char *lote = nullptr;
        const char *bodega = "01";
        const char *ivamonto = "0";
        const char *consumo = "0";
    };
    void linea(int id, int item, const Linea &l)
    {
        exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, "
                                          "SADE_UNIDAD, SADE_FACTOR, SADE_COSTO, SADE_IVAMONTO, SADE_CONSUMO, SADE_TOTAL, SADE_LOTE, "
                                          "SADE_ANULADO) values (?, ?, ?, ?, ?, ?, iif(? = 1, 'UND', 'PACA'), ?, 0, ?, ?, 0, ?, 'N')"),
                           {id, item, QString::fromLatin1(l.arti), QString::fromLatin1(l.arti), QString::fromLatin1(l.bodega),
                            d(l.cant), d(l.factor), d(l.factor), d(l.ivamonto), d(l.consumo),
                            l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant()});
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
    // The ledger rows of an exit: line, item, warehouse, lot, quantity, costing, cost, value, annulled.
    QStringList libro(int id)
    {
        return filas(QStringLiteral("select MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, "
                                    "MVAR_ANULADO from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = ? order by MVAR_ITEM"),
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
        return filas(QStringLiteral("select AUDI_OPER, AUDI_COD, coalesce(AUDI_RAZON, '') from AUDITORIA where TIDO_COD = 12 and "
                                    "AUDI_IDDOC = ? order by AUDI_ID"),
                     {id});
    }
    QString actual(const QString &prefijo = QStringLiteral("0000"))
    {
        return fila(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 12 and PREF_PRE = ?"), {prefijo});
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
    // A new exit id, as the exit's save takes it.
    int nuevo_id()
    {
        db::Transaction tr(dm.Velquor);
        db::Statement s(tr, QStringLiteral("execute procedure CAMBIE_ID_SALIDA"));
        s.execute();
        const int id = s.value(0).toInt();
        tr.commit();
        return id;
    }
    // Posts an exit as the exit's save does: both books, then the voucher.
    int contabilice(int id, int interfaz = 5)
    {
        const int idc = inv.contabilice_salida(id, interfaz, QDate(2026, 12, 10));
        complete_contabilizacion(12, id, idc);
        return idc;
    }
    // Account, third party, debit, credit of the exit's voucher in one book.
    QStringList comprobante(int id, bool niif)
    {
        return filas(QStringLiteral("select d.CUEN_COD, coalesce(d.TERC_NIT, ''), d.CODE_DEBITO, d.CODE_CREDITO from %1 d "
                                    "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                    "where e.ENCO_TIPOREF = 12 and e.ENCO_IDREF = ? order by d.CODE_ITEM")
                         .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                     {id});
    }
    // Whether the exit's voucher of one book adds up to 0.
    bool cuadrado(int id, bool niif)
    {
        const QString tabla = niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
        return cuenta(QStringLiteral("select count(*) from (select sum(d.CODE_DEBITO - d.CODE_CREDITO) s from %1 d join "
                                     "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 12 and "
                                     "e.ENCO_IDREF = ?) where s = 0")
                          .arg(tabla),
                      {id}) == 1;
    }

    Tfdmcnt cnt;
    TfdmInv inv;
};

// A line of a registered exit is one ledger row taking its base units out at the item's average of
// the date; balances go down by it; a lot item leaves its lot; an item without stock control writes
// nothing.
TEST_F(LibroSalidasTest, ALineLeavesInBaseUnitsAtTheAverage)
{
    // 24 at 1,000 and 12 at 1,300: an average of 1,100.
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "24", "1000");
    existencia(9002, "LS1", "01", "", QDate(2026, 12, 2), "12", "1300");
    existencia(9003, "LS2", "01", "A1", QDate(2026, 12, 2), "10", "500");
    EXPECT_EQ(fila(QStringLiteral("select COSTO from COSTO_PROMEDIO('LS1', '2026-12-10')")), QStringLiteral("1100"));
    salida(101, QStringLiteral("000101"));
    const struct {
        const char *caso;
        Linea l;
        QString fila, saldo;
    } casos[] = {
        {"2 packs of 12", {"LS1", "2", "12"}, QStringLiteral("1|LS1|01||-24|P|1100|-26400|N"), QStringLiteral("12|13200|1100|12")},
        {"5 units", {"LS1", "5", "1"}, QStringLiteral("2|LS1|01||-5|P|1100|-5500|N"), QStringLiteral("7|7700|1100|7")},
        {"a lot", {"LS2", "3", "1", "A1"}, QStringLiteral("3|LS2|01|A1|-3|P|500|-1500|N"), QStringLiteral("7|3500|500|7")},
        // The last units take whatever value is left.
        {"the last units", {"LS1", "7", "1"}, QStringLiteral("4|LS1|01||-7|P|1100|-7700|N"), QStringLiteral("0|0|1100|0")},
    };
    int item = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        linea(101, ++item, c.l);
        EXPECT_EQ(libro(101).value(item - 1), c.fila);
        EXPECT_EQ(saldo(c.l.arti), c.saldo);
    }
    linea(101, ++item, {"LS3", "5", "1"});
    EXPECT_EQ(libro(101).size(), 4);
    EXPECT_EQ(fila(QStringLiteral("select SALO_CANT from SALDOS_LOTE where ARTI_COD = 'LS2' and BODE_COD = '01' and LOTE_NRO = 'A1'")),
              QStringLiteral("7"));
    // The registered exit wrote its insert row and moved its prefix past its number.
    EXPECT_EQ(auditoria(101), QStringList{QStringLiteral("I|0000000101|")});
    EXPECT_EQ(actual(), QStringLiteral("000102"));
}

// A draft (id 0) moves nothing, writes no audit row and leaves the numbering alone; when it gets its
// id its lines reach the ledger, once and in item-code order; then the id is kept.
TEST_F(LibroSalidasTest, ADraftMovesNothingUntilItGetsItsId)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "20", "100");
    existencia(9002, "LS2", "01", "B1", QDate(2026, 12, 1), "20", "50");
    const QString antes = actual();
    salida(0, QStringLiteral("000300"));
    linea(0, 1, {"LS2", "2", "1", "B1"});
    linea(0, 2, {"LS1", "3", "1"});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF <= 0")), 0);
    EXPECT_EQ(saldo("LS1"), QStringLiteral("20|2000|100|20"));
    EXPECT_TRUE(auditoria(0).isEmpty());
    EXPECT_EQ(actual(), antes);
    // Editing and deleting draft lines touches nothing either.
    dm.Velquor.execute(QStringLiteral("update SALIDAS_DETALLE set SADE_CANT = 4 where SALI_ID = 0 and SADE_ITEM = 2"));
    linea(0, 3, {"LS1", "1", "1"});
    dm.Velquor.execute(QStringLiteral("delete from SALIDAS_DETALLE where SALI_ID = 0 and SADE_ITEM = 3"));
    EXPECT_EQ(saldo("LS1"), QStringLiteral("20|2000|100|20"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and ARTI_COD starting 'LS'")), 0);

    const int id = nuevo_id();
    ASSERT_GT(id, 0);
    dm.Velquor.execute(QStringLiteral("update SALIDAS set SALI_ID = ? where SALI_ID = 0"), {id});
    EXPECT_EQ(libro(id), (QStringList{QStringLiteral("1|LS2|01|B1|-2|P|50|-100|N"), QStringLiteral("2|LS1|01||-4|P|100|-400|N")}));
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = ? order by MVAR_CONS"),
                    {id}),
              (QStringList{QStringLiteral("LS1"), QStringLiteral("LS2")}));
    EXPECT_EQ(saldo("LS1"), QStringLiteral("16|1600|100|16"));
    EXPECT_EQ(auditoria(id), QStringList{QStringLiteral("I|0000000300|")});
    EXPECT_EQ(actual(), QStringLiteral("000301"));
    // A registered exit keeps its id: its rows, voucher and audit rows refer to it.
    EXPECT_TRUE(error(QStringLiteral("update SALIDAS set SALI_ID = ? where SALI_ID = ?"), {id + 1000, id})
                    .contains(QStringLiteral("La salida 0000000300 ya está registrada y no puede cambiar de identificación.")));
    EXPECT_EQ(libro(id).size(), 2);
}

// A line changed after the save changes its ledger row in place (at the average of the date); a
// deleted line takes its row away; the header's date moves every row.
TEST_F(LibroSalidasTest, ALineChangedOrDeletedAfterTheSaveIsFollowed)
{
    // What the database does, tried as the owner: the program changes a stored document only by its paths.
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "50", "100");
    existencia(9002, "LS1", "02", "", QDate(2026, 12, 1), "50", "100");
    existencia(9003, "LS2", "01", "C1", QDate(2026, 12, 1), "10", "30");
    salida(401, QStringLiteral("000401"));
    linea(401, 1, {"LS1", "10", "1"});
    linea(401, 2, {"LS2", "4", "1", "C1"});
    EXPECT_EQ(saldo("LS1"), QStringLiteral("90|9000|100|40"));
    const QString cons = fila(QStringLiteral("select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 401 and MVAR_ITEM = 1"));
    const struct {
        const char *caso, *cambio;
        QString fila, saldo;
    } casos[] = {
        {"quantity and factor", "SADE_CANT = 2, SADE_FACTOR = 12", QStringLiteral("1|LS1|01||-24|P|100|-2400|N"),
         QStringLiteral("76|7600|100|26")},
        {"warehouse", "BODE_COD = '02'", QStringLiteral("1|LS1|02||-24|P|100|-2400|N"), QStringLiteral("76|7600|100|50")},
        {"the line annulled", "SADE_ANULADO = 'S'", QStringLiteral("1|LS1|02||-24|P|100|-2400|S"), QStringLiteral("100|10000|100|50")},
        {"and counted again", "SADE_ANULADO = 'N', BODE_COD = '01'", QStringLiteral("1|LS1|01||-24|P|100|-2400|N"),
         QStringLiteral("76|7600|100|26")},
        {"costs and a description only", "SADE_COSTO = 999, SADE_TOTAL = 999, SADE_DESC = 'OTRA'", QStringLiteral("1|LS1|01||-24|P|100|-2400|N"),
         QStringLiteral("76|7600|100|26")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update SALIDAS_DETALLE set %1 where SALI_ID = 401 and SADE_ITEM = 1").arg(QLatin1String(c.cambio)));
        EXPECT_EQ(libro(401).value(0), c.fila);
        EXPECT_EQ(saldo("LS1"), c.saldo);
    }
    // The row kept its place (its number) through every change.
    EXPECT_EQ(fila(QStringLiteral("select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 401 and MVAR_ITEM = 1")), cons);
    // A quantity of 0 moves nothing: the row goes.
    exec(QStringLiteral("update SALIDAS_DETALLE set SADE_CANT = 0 where SALI_ID = 401 and SADE_ITEM = 1"));
    EXPECT_EQ(libro(401).size(), 1);
    EXPECT_EQ(saldo("LS1"), QStringLiteral("100|10000|100|50"));
    // The header's date moves every row.
    exec(QStringLiteral("update SALIDAS set SALI_FECHA = '2026-12-05' where SALI_ID = 401"));
    EXPECT_EQ(filas(QStringLiteral("select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 401")),
              QStringList{QStringLiteral("2026/12/05")});
    exec(QStringLiteral("delete from SALIDAS_DETALLE where SALI_ID = 401 and SADE_ITEM = 2"));
    EXPECT_TRUE(libro(401).isEmpty());
    EXPECT_EQ(fila(QStringLiteral("select SALO_CANT from SALDOS_LOTE where ARTI_COD = 'LS2' and LOTE_NRO = 'C1'")), QStringLiteral("10"));
}

// Posting: each item's inventory credited at what its rows left at and the family's cost account
// debited, in both books, balanced. The lines' VAT and consumption tax are left out by an interface
// that does not post them (the demo's: no error row); an interface with a tax account posts it.
TEST_F(LibroSalidasTest, AnExitPostsToBothBooksBalanced)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "48", "1000");
    existencia(9002, "LS2", "01", "P1", QDate(2026, 12, 1), "20", "500");
    const struct {
        const char *caso;
        const char *ivav, *ctaiva, *total, *ctacierre;
        QStringList local, niif;
    } casos[] = {
        {"the demo's interface: taxes left out", "N", nullptr, "A", nullptr,
         {QStringLiteral("143505|890900123|0|24000"), QStringLiteral("613505|890900123|24000|0"),
          QStringLiteral("143505|890900123|0|5000"), QStringLiteral("613505|890900123|5000|0")},
         {QStringLiteral("143505|890900123|0|24000"), QStringLiteral("143505|890900123|0|5000"),
          QStringLiteral("613505|890900123|29000|0")}},
        {"an interface that posts the VAT", "K", "240810", "K", "613505",
         {QStringLiteral("143505|890900123|0|24000"), QStringLiteral("143505|890900123|0|5000"), QStringLiteral("240810|890900123|0|4560"),
          QStringLiteral("613505|890900123|33560|0")},
         {QStringLiteral("143505|890900123|0|24000"), QStringLiteral("143505|890900123|0|5000"), QStringLiteral("240810|890900123|0|4560"),
          QStringLiteral("613505|890900123|33560|0")}},
    };
    int id = 500;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char *tabla : {"INTERFAZ_INVENTARIO", "INTERFAZ_INVENTARIO_NIIF"})
            exec(QStringLiteral("update %1 set ININ_IVAV = ?, ININ_CTAIVA = ?, ININ_TOTAL = iif(? = 'A' and ININ_TOTAL = 'K', 'K', ?), "
                                "ININ_CTACIERRE = coalesce(?, ININ_CTACIERRE) where ININ_ID = 5")
                     .arg(QLatin1String(tabla)),
                 {QString::fromLatin1(c.ivav), c.ctaiva ? QVariant(QString::fromLatin1(c.ctaiva)) : QVariant(),
                  QString::fromLatin1(c.total), QString::fromLatin1(c.total),
                  c.ctacierre ? QVariant(QString::fromLatin1(c.ctacierre)) : QVariant()});
        ++id;
        salida(id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')));
        linea(id, 1, {"LS1", "2", "12", nullptr, "01", "4560"});
        linea(id, 2, {"LS2", "10", "1", "P1", "01", "0", "10"});
        linea(id, 3, {"LS3", "1", "1"});
        dialogs.clear();
        EXPECT_GT(contabilice(id), 0) << dialogs.lastText().toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC in (12, 1012) and ERRO_IDDOC = ?"), {id}), 0);
        EXPECT_EQ(comprobante(id, false), c.local);
        EXPECT_EQ(comprobante(id, true), c.niif);
        EXPECT_TRUE(cuadrado(id, false));
        EXPECT_TRUE(cuadrado(id, true));
        // Posting again is refused: the exit has its voucher.
        EXPECT_EQ(contabilice(id), 0);
    }
}

// Posting an exit that cannot be posted: it does not exist, or it is annulled. An empty concept is
// "Salida " + prefix + number.
TEST_F(LibroSalidasTest, OnlyARegisteredExitThatIsNotAnnulledPosts)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "10", "100");
    salida(601, QStringLiteral("000601"));
    linea(601, 1, {"LS1", "1", "1"});
    dm.Velquor.execute(QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = 601"));
    const struct {
        int id;
        QString texto;
    } casos[] = {{601, QStringLiteral("La salida 0000000601 está anulada.")}, {99999, QStringLiteral("La salida no existe.")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fila(QStringLiteral("select ERROR, VER, IDC from CONTABIL_SALIDA(?, 5)"), {c.id}), QStringLiteral("1|N|0"));
        EXPECT_EQ(filas(QStringLiteral("select ERRO_CODIGO, ERRO_CADENA from ERRORES where ERRO_TIPODOC = 12 and ERRO_IDDOC = ?"), {c.id}),
                  QStringList{QStringLiteral("5|") + c.texto});
    }
    salida(602, QStringLiteral("000602"), QDate(2026, 12, 10), QStringLiteral("0000"), QString());
    linea(602, 1, {"LS1", "1", "1"});
    EXPECT_GT(contabilice(602), 0);
    EXPECT_EQ(fila(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 602")),
              QStringLiteral("Salida 0000000602"));
}

// Annulment: the stock comes back in, the voucher goes, the 'A' audit row takes the reason; an
// annulled exit is never active again; deleting it removes its rows and writes the 'D' row.
TEST_F(LibroSalidasTest, AnnulmentAndDeletionUndoStockAndVoucher)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "30", "1000");
    existencia(9002, "LS2", "01", "Z1", QDate(2026, 12, 1), "5", "100");
    salida(701, QStringLiteral("000701"));
    linea(701, 1, {"LS1", "2", "12"});
    linea(701, 2, {"LS2", "3", "1", "Z1"});
    EXPECT_EQ(saldo("LS1"), QStringLiteral("6|6000|1000|6"));
    ASSERT_GT(contabilice(701), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 701")), 1);

    // The reason goes in the annulment's own transaction, the only one that may write it.
    {
        db::Transaction tr(dm.Velquor);
        db::Statement(tr, QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = 701 and SALI_ANULADO = 'N'")).execute();
        db::Statement(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(12, 701, 'A', 'Se devolvió a bodega', null)")).execute();
        tr.commit();
    }
    EXPECT_EQ(libro(701), (QStringList{QStringLiteral("1|LS1|01||-24|P|1000|-24000|S"), QStringLiteral("2|LS2|01|Z1|-3|P|100|-300|S")}));
    EXPECT_EQ(saldo("LS1"), QStringLiteral("30|30000|1000|30"));
    EXPECT_EQ(fila(QStringLiteral("select SALO_CANT from SALDOS_LOTE where ARTI_COD = 'LS2' and LOTE_NRO = 'Z1'")), QStringLiteral("5"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 701")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 12 and CNTB_IDREF = 701")), 0);
    EXPECT_EQ(auditoria(701), (QStringList{QStringLiteral("I|0000000701|"), QStringLiteral("A|0000000701|Se devolvió a bodega")}));

    // No way back, and a line added to it moves nothing.
    EXPECT_TRUE(error(QStringLiteral("update SALIDAS set SALI_ANULADO = 'N' where SALI_ID = 701"))
                    .contains(QStringLiteral("La salida 0000000701 está anulada y no puede recuperarse.")));
    linea(701, 3, {"LS1", "1", "1"});
    EXPECT_EQ(libro(701).size(), 2);
    EXPECT_EQ(saldo("LS1"), QStringLiteral("30|30000|1000|30"));

    dm.Velquor.execute(QStringLiteral("delete from SALIDAS where SALI_ID = 701"));
    EXPECT_TRUE(libro(701).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE where SALI_ID = 701")), 0);
    EXPECT_EQ(auditoria(701).value(2), QStringLiteral("D|0000000701|"));

    // Deleting an exit that is not annulled puts its stock back as well.
    salida(702, QStringLiteral("000702"));
    linea(702, 1, {"LS1", "5", "1"});
    EXPECT_EQ(saldo("LS1"), QStringLiteral("25|25000|1000|25"));
    exec(QStringLiteral("delete from SALIDAS where SALI_ID = 702"));
    EXPECT_EQ(saldo("LS1"), QStringLiteral("30|30000|1000|30"));
    EXPECT_TRUE(libro(702).isEmpty());
}

// A number is used once per prefix among registered exits; drafts do not count.
TEST_F(LibroSalidasTest, ANumberIsUsedOncePerPrefix)
{
    salida(801, QStringLiteral("000801"));
    const struct {
        const char *caso;
        int id;
        const char *prefijo;
        bool pasa;
    } casos[] = {{"same prefix and number", 802, "0000", false}, {"another prefix", 803, "MED", true}, {"a draft", -1, "0000", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(error(QStringLiteral("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_USUARIO) "
                                       "values (?, ?, '01', '000801', '2026-12-10', 'ADMIN')"),
                        {c.id, QString::fromLatin1(c.prefijo)})
                      .isEmpty(),
                  c.pasa);
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 12 and AUDI_IDDOC in (802, -1)")), 0);
}

// A new exit id never takes stock rows of exits that have no exit (a generated company's sales, the
// accounting tests' rows).
TEST_F(LibroSalidasTest, ANewIdPassesOverIdsTheLedgerAlreadyCarries)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "10", "100");
    const int siguiente = value(QStringLiteral("select gen_id(GEN_SALIDA, 0) from RDB$DATABASE")).toInt() + 1;
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(12, ?, 1, 'LS1', '01', null, null, null, '2026-12-02', -1, null, null, 'P')"),
         {siguiente});
    EXPECT_EQ(nuevo_id(), siguiente + 1);
}

// The balance of a lot at the end of a date, in base units, 0 when the lot never had an effect.
TEST_F(LibroSalidasTest, TheBalanceOfALotAtADate)
{
    existencia(9001, "LS2", "01", "L1", QDate(2026, 10, 15), "10", "100");
    existencia(9002, "LS2", "01", "L2", QDate(2026, 12, 2), "6", "100");
    existencia(9003, "LS1", "01", "", QDate(2026, 12, 2), "4", "100");
    salida(901, QStringLiteral("000901"), QDate(2026, 11, 20));
    linea(901, 1, {"LS2", "3", "1", "L1"});
    const struct {
        const char *caso, *arti, *bodega, *lote;
        QVariant fecha;
        const char *saldo;
    } casos[] = {
        {"today", "LS2", "01", "L1", QDate(2026, 12, 12), "7"},
        {"now", "LS2", "01", "L1", QVariant(), "7"},
        {"before the exit", "LS2", "01", "L1", QDate(2026, 11, 19), "10"},
        {"before the lot's first effect", "LS2", "01", "L2", QDate(2026, 12, 1), "0"},
        {"the lot's first day", "LS2", "01", "L2", QDate(2026, 12, 2), "6"},
        {"a lot it never had", "LS2", "01", "NADA", QDate(2026, 12, 12), "0"},
        {"another warehouse", "LS2", "02", "L1", QDate(2026, 12, 12), "0"},
        {"the empty lot", "LS1", "01", "", QDate(2026, 12, 12), "4"},
        {"an item that does not exist", "NOEXISTE", "01", "L1", QDate(2026, 12, 12), "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(filas(QStringLiteral("select * from SALDO_LOTE_FECHA(?, ?, ?, ?)"),
                        {QString::fromLatin1(c.arti), QString::fromLatin1(c.bodega), QString::fromLatin1(c.lote), c.fecha}),
                  QStringList{QString::fromLatin1(c.saldo)});
    }
}

// The stock check of a whole document in one statement: one row per item and warehouse asked, in the
// order given, with what the stock policy decides on.
TEST_F(LibroSalidasTest, TheStockOfADocumentInOneStatement)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "40", "100");
    existencia(9002, "LS1", "02", "", QDate(2026, 12, 1), "5", "100");
    existencia(9003, "LS2", "01", "A1", QDate(2026, 12, 1), "8", "100");
    existencia(9004, "LS4", "01", "", QDate(2026, 12, 1), "3", "100");
    // An id past the demo's exits (1001 on).
    salida(5001, QStringLiteral("005001"), QDate(2026, 12, 5));
    linea(5001, 1, {"LS1", "15", "1"});
    exec(QStringLiteral("execute procedure APLIQUE_COMPROMETIDO('LS1', '01', 6, 0)"));
    exec(QStringLiteral("update ARTICULO set ARTI_MIN = 4 where ARTI_COD = 'LS1'"));
    exec(QStringLiteral("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN) values ('LS2', '01', 'E1', 9)"));
    const QString sql = QStringLiteral("select ARTI_COD, BODE_COD, PEDIDO, EXISTE, EXISTENCIA, RESERVADO, coalesce(ARTI_EXIST, '-'), "
                                       "coalesce(ARTI_ENSAMBLE, '-'), MINIMO from EXISTENCIAS_PEDIDAS(?, ?)");
    const struct {
        const char *caso;
        QVariant fecha;
        QString lista;
        QStringList filas;
    } casos[] = {
        {"today, several pairs, in the order given",
         QDate(2026, 12, 12),
         QStringLiteral("LS1;01;41\nLS1;02;2.5\nLS2;01;8\n"),
         {"LS1|01|41|S|25|6|B|N|4", "LS1|02|2.5|S|5|0|B|N|4", "LS2|01|8|S|8|0|L|N|9"}},
        {"a date before the exit", QDate(2026, 12, 4), QStringLiteral("LS1;01;41"), {"LS1|01|41|S|40|6|B|N|4"}},
        {"a date before any stock", QDate(2026, 11, 30), QStringLiteral("LS1;01;1"), {"LS1|01|1|S|0|6|B|N|4"}},
        {"now", QVariant(), QStringLiteral("LS1;01;1"), {"LS1|01|1|S|25|6|B|N|4"}},
        {"never stocked in that warehouse", QDate(2026, 12, 12), QStringLiteral("LS2;02;1"), {"LS2|02|1|N|0|0|L|N|0"}},
        {"an item without stock keeping", QDate(2026, 12, 12), QStringLiteral("LS3;01;1"), {"LS3|01|1|N|0|0|N|N|0"}},
        {"a kit", QDate(2026, 12, 12), QStringLiteral("LS4;01;1"), {"LS4|01|1|S|3|0|B|S|0"}},
        {"an item that does not exist", QDate(2026, 12, 12), QStringLiteral("NOEXISTE;01;1"), {"NOEXISTE|01|1|N|0|0|-|-|0"}},
        {"carriage returns, blanks and empty lines", QDate(2026, 12, 12), QStringLiteral("\r\n LS1 ; 01 ; 3 \r\n\n"),
         {"LS1|01|3|S|25|6|B|N|4"}},
        {"a quote in a code finds nothing and breaks nothing", QDate(2026, 12, 12), QStringLiteral("LS1' or '1'='1;01;1"),
         {"LS1' or '1'='1|01|1|N|0|0|-|-|0"}},
        {"an empty list", QDate(2026, 12, 12), QString(), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList esperadas;
        for (const QString &f : c.filas)
            esperadas << f;
        EXPECT_EQ(filas(sql, {c.fecha, c.lista}), esperadas);
    }
    // Lines that are not "item;warehouse;quantity" refuse the statement.
    const struct {
        const char *caso;
        QString lista;
    } malas[] = {
        {"one field", QStringLiteral("LS1")},
        {"two fields", QStringLiteral("LS1;01")},
        {"a quantity that is no number", QStringLiteral("LS1;01;1e3")},
        {"a quantity with a comma", QStringLiteral("LS1;01;1,5")},
        {"a line too long", QStringLiteral("LS1;01;") + QString(300, u'1')},
    };
    for (const auto &m : malas) {
        SCOPED_TRACE(m.caso);
        QString texto;
        try {
            dm.Velquor.select(sql, {QDate(2026, 12, 12), m.lista});
        } catch (const db::DbError &e) {
            texto = e.message();
        }
        EXPECT_FALSE(texto.isEmpty());
    }
}

// Many pairs in one list: the list is read in pieces and every line is answered once, lines cut
// between two pieces included.
TEST_F(LibroSalidasTest, ALongListIsAnsweredLineByLine)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "40", "100");
    QString lista;
    const int n = 1500;
    for (int i = 0; i < n; ++i)
        lista += QStringLiteral("LS1;%1;%2\n").arg(i % 2 ? QStringLiteral("02") : QStringLiteral("01")).arg(i);
    const QList<db::Row> r =
        dm.Velquor.select(QStringLiteral("select BODE_COD, PEDIDO, EXISTENCIA from EXISTENCIAS_PEDIDAS(?, ?)"), {QDate(2026, 12, 12), lista});
    ASSERT_EQ(r.size(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].text(0), i % 2 ? QStringLiteral("02") : QStringLiteral("01"));
        EXPECT_EQ(r[i].text(1), QString::number(i));
        EXPECT_EQ(r[i].text(2), i % 2 ? QStringLiteral("0") : QStringLiteral("40"));
    }
}

// Run in the save's transaction after the exit's rows are written, the same statement tells which
// pair the exit left below 0 at its date.
TEST_F(LibroSalidasTest, TheCheckInsideTheSaveSeesTheExitsOwnRows)
{
    existencia(9001, "LS1", "01", "", QDate(2026, 12, 1), "10", "100");
    existencia(9002, "LS2", "01", "A1", QDate(2026, 12, 1), "10", "100");
    db::Transaction tr(dm.Velquor);
    db::Statement(tr, QStringLiteral("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA) "
                                     "values (1101, '0000', '01', '001101', '2026-12-10')"))
        .execute();
    db::Statement(tr, QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_FACTOR) "
                                     "values (1101, 1, 'LS1', '01', 1, 12)"))
        .execute();
    db::Statement(tr, QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_FACTOR, "
                                     "SADE_LOTE) values (1101, 2, 'LS2', '01', 10, 1, 'A1')"))
        .execute();
    db::Statement s(tr, QStringLiteral("select ARTI_COD, EXISTENCIA from EXISTENCIAS_PEDIDAS('2026-12-10', ?) where EXISTENCIA < 0"));
    s.bind(0, QStringLiteral("LS1;01;12\nLS2;01;10\n"));
    s.execute();
    QStringList cortos;
    while (s.fetch())
        cortos << s.row().text(0) + u'|' + s.row().text(1);
    tr.rollback();
    EXPECT_EQ(cortos, QStringList{QStringLiteral("LS1|-2")});
}

}  // namespace libro_salidas
