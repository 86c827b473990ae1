// The lists of the inventory documents by date and by number (REP_COMPROBANTES_INV,
// REP_CONSECUTIVOS_INV): the kinds of the mask, the lines and the stock before each one as the ledger
// gives it, annulled documents, prefix, number and branch bounds, the user's prefixes; and the two
// screens driven with keys: the mask from the boxes, the bounds they pass, the report they choose, the
// empty result, a user of a branch, the title.

#include "reportes/rango_fixture.h"
#include "reportes/reportes_fixture.h"

#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "reports/rngcomprobantes.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "support/textopdf.h"
#include "support/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMap>
#include <QGroupBox>
#include <QPointer>
#include <QRegularExpression>

#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace comprobantes_reportes_test {

using db::Decimal;

const QString kCronologico = QStringLiteral("select * from REP_COMPROBANTES_INV(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kConsecutivo = QStringLiteral("select * from REP_CONSECUTIVOS_INV(?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QDate kDesde(2026, 11, 1), kHasta(2026, 11, 30);

class ComprobantesListaTest : public reportes_fixture::ReporteTest {
protected:
    void SetUp() override
    {
        ReporteTest::SetUp();
        if (HasFatalFailure())
            return;
        familia();
        articulo(QStringLiteral("ZC1"));
        articulo(QStringLiteral("ZC2"));
        for (int tipo = 11; tipo <= 18; ++tipo)
            for (const char *p : {"ZC", "ZD"})
                exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, SUCU_ID, PREF_ACTIVO) "
                                    "values (?, ?, '000001', 0, 'S')"),
                     {tipo, QString::fromLatin1(p)});
        documentos();
    }

    // November: an entry of 10 ZC1 in 01 (the 3rd); the 5th an exit of 3 and then a transfer of 2 to
    // 02; the 10th an adjustment counting 3 in 01; one document of each other kind; an annulled
    // entry; an entry of prefix ZD in warehouse 02 (branch 2); an entry of October.
    void documentos()
    {
        cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                 "ENTR_USUARIO) values (?, ?, ?, ?, ?, 'COMPRA', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("000001"), QDate(2026, 11, 3)});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, "
                            "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_ANULADO) values (9001, 1, 'ZC1', '01', 10, 'UND', 1, 100, 1000, 'N')"));
        cabecera("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_ANULADO, "
                 "SALI_USUARIO) values (?, ?, ?, ?, ?, 'VENTA', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("000002"), QDate(2026, 11, 5)});
        exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, "
                            "SADE_FACTOR, SADE_ANULADO) values (9001, 1, 'ZC1', '01', 3, 'UND', 1, 'N')"));
        cabecera("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_CONC, "
                 "TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (?, ?, ?, ?, ?, '02', 'SURTIDO', 'S', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("000003"), QDate(2026, 11, 5), QStringLiteral("01")});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, "
                            "TRAS_FACTOR, TRAS_ANULADO) values (9001, 1, 'ZC1', 2, 'UND', 1, 'N')"));
        {
            // An adjustment in effect is written with its lines in the transaction that registers it.
            db::Transaction tr(admin);
            db::Statement cab(tr, QStringLiteral("insert into AJUSTES (AJUS_ID, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, "
                                                 "AJUS_CONC, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_USUARIO) "
                                                 "values (9001, 'ZC', '01', '000004', ?, 'CONTEO', 3, 'N', 'ADMIN')"));
            cab.bindAll({QDate(2026, 11, 10)});
            cab.execute();
            db::Statement lin(tr, QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, ARTI_COD, BODE_COD, AJUS_EXANT, "
                                                 "AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJDE_COSTO) "
                                                 "values (9001, 1, 'ZC1', '01', 0, 3, 'UND', 1, 0)"));
            lin.execute();
            tr.commit();
        }
        cabecera("insert into ENSAMBLES (ENSA_ID, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_CONC, ENSA_CANT, "
                 "ENSA_UNIDAD, ENSA_FACTOR, ARTI_COD, NUMOK, ENSA_USUARIO) values (?, ?, ?, ?, ?, 'ARMADO', 1, 'UND', 1, "
                 "'ZC2', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("000005"), QDate(2026, 11, 12)});
        cabecera("insert into DESENSAMBLES (DESE_ID, PREF_PRE, BODE_COD, DESE_NUMERO, DESE_FECHA, DESE_CONC, DESE_CANT, "
                 "DESE_UNIDAD, DESE_FACTOR, ARTI_COD, NUMOK, DESE_USUARIO) values (?, ?, ?, ?, ?, 'DESARMADO', 1, 'UND', 1, "
                 "'ZC2', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("000006"), QDate(2026, 11, 12)});
        cabecera("insert into RESERVAS (RESE_ID, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, BODE_COD, RESE_CONC, "
                 "RESE_ANULADO, NUMOK, RESE_USUARIO) values (?, ?, ?, ?, '2026-12-15', ?, 'SEPARADO', 'N', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("000007"), QDate(2026, 11, 14), QStringLiteral("01")});
        exec(QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, ARTI_COD, BODE_COD, RDSE_CANT, RSDE_UNIDAD, "
                            "RSDE_FACTOR, RSDE_LIBERAR, RSDE_ANULADO) values (9001, 1, 'ZC1', '01', 1, 'UND', 1, 0, 'N')"));
        cabecera("insert into ORDENES_INVENTARIO (ORIN_ID, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD, "
                 "ORIN_BODDES, ORIN_CONC, ORIN_ANULADO, ORIN_APROBADO, NUMOK, ORIN_USUARIO) "
                 "values (?, ?, ?, ?, '2026-12-20', ?, '02', 'PEDIDO', 'N', 'S', 'N', 'ADMIN')",
                 {9001, QStringLiteral("ZC"), QStringLiteral("000008"), QDate(2026, 11, 14), QStringLiteral("01")});
        exec(QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ARTI_COD, BODE_COD, ORID_CANT, "
                            "ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO, ORID_TOTAL, ORID_ANULADO) "
                            "values (9001, 1, 'ZC1', '01', 4, 'UND', 1, 100, 400, 'N')"));
        cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                 "ENTR_USUARIO) values (?, ?, ?, ?, ?, 'ANULADA', 'S', 'ADMIN')",
                 {9002, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("000009"), QDate(2026, 11, 20)});
        cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                 "ENTR_USUARIO) values (?, ?, ?, ?, ?, 'OTRA AGENCIA', 'N', 'ADMIN')",
                 {9003, QStringLiteral("ZD"), QStringLiteral("02"), QStringLiteral("000001"), QDate(2026, 11, 15)});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, "
                            "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_ANULADO) values (9003, 1, 'ZC2', '02', 4, 'UND', 1, 50, 200, 'N')"));
        cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                 "ENTR_USUARIO) values (?, ?, ?, ?, ?, 'OCTUBRE', 'N', 'ADMIN')",
                 {9004, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("000025"), QDate(2026, 10, 20)});
    }
    void cabecera(const char *sql, const QVariantList &valores) { exec(QString::fromLatin1(sql), valores); }

    QList<db::Row> cronologico(int mascara, const char *detalle = "N", const char *anulados = "N", int sucursal = 0,
                               const QVariant &prefDesde = {}, const QVariant &prefHasta = {}, const QVariant &usuario = {})
    {
        return lea(kCronologico, {mascara, QString::fromLatin1(detalle), kDesde, kHasta, QStringLiteral(""),
                                  QString::fromLatin1(anulados), sucursal, prefDesde, prefHasta, usuario});
    }
    QList<db::Row> consecutivo(int mascara, const QVariant &numDesde, const QVariant &numHasta, const QVariant &prefDesde = {},
                               const QVariant &prefHasta = {}, const char *detalle = "N")
    {
        return lea(kConsecutivo, {mascara, QString::fromLatin1(detalle), prefDesde, prefHasta, numDesde, numHasta,
                                  QStringLiteral("N"), 0, QVariant()});
    }
    // The rows of our prefixes (the demo's documents left aside), as "kind prefix number[ item]".
    static QStringList claves(const QList<db::Row> &filas, bool item = false)
    {
        QStringList r;
        for (const db::Row &f : filas) {
            if (!texto(f, "PREF").startsWith(QLatin1String("Z")))
                continue;
            QString k = texto(f, "TIPO") + u' ' + texto(f, "PREF") + u' ' + texto(f, "NUMERO");
            if (item)
                k += u' ' + texto(f, "ITEM");
            r << k;
        }
        r.sort();
        return r;
    }
    static const db::Row *fila(const QList<db::Row> &filas, int tipo, const char *numero)
    {
        for (const db::Row &f : filas)
            if (texto(f, "TIPO") == QString::number(tipo) && texto(f, "PREF") == QLatin1String("ZC") &&
                texto(f, "NUMERO") == QLatin1String(numero))
                return &f;
        return nullptr;
    }
};

TEST_F(ComprobantesListaTest, TheMaskChoosesTheKinds)
{
    struct Caso {
        int mascara;
        std::set<int> tipos;
    };
    const Caso casos[] = {{5, {11, 13}}, {255, {11, 12, 13, 14, 15, 16, 17, 18}}, {0, {}}, {8, {14}},
                          {2 | 64 | 128, {12, 17, 18}}, {16 | 32, {15, 16}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mascara);
        std::set<int> vistos;
        for (const db::Row &f : cronologico(c.mascara))
            vistos.insert(f.value(QStringLiteral("TIPO")).toInt());
        EXPECT_EQ(vistos, c.tipos);
    }
    // Without detail one row per document, with the kind's long name; annulled and October's left out.
    const QList<db::Row> todos = cronologico(255);
    EXPECT_EQ(claves(todos), (QStringList{"11 ZC 000001", "11 ZD 000001", "12 ZC 000002", "13 ZC 000003", "14 ZC 000004",
                                          "15 ZC 000005", "16 ZC 000006", "17 ZC 000007", "18 ZC 000008"}));
    for (const db::Row &f : todos) {
        EXPECT_FALSE(texto(f, "NOMTIPO").isEmpty());
        EXPECT_TRUE(f.value(QStringLiteral("ITEM")).isNull());
        EXPECT_GE(f.value(QStringLiteral("FECHA")).toDate(), kDesde);
        EXPECT_LE(f.value(QStringLiteral("FECHA")).toDate(), kHasta);
    }
    const db::Row *traslado = fila(todos, 13, "000003");
    ASSERT_NE(traslado, nullptr);
    EXPECT_EQ(texto(*traslado, "CODBODORI"), QStringLiteral("01"));
    EXPECT_EQ(texto(*traslado, "CODBODDES"), QStringLiteral("02"));
    EXPECT_EQ(texto(*traslado, "CONFIRMADO"), QStringLiteral("S"));
    const db::Row *reserva = fila(todos, 17, "000007");
    ASSERT_NE(reserva, nullptr);
    EXPECT_EQ(reserva->value(QStringLiteral("VENCE")).toDate(), QDate(2026, 12, 15));
}

// The stock before each line is the ledger's: what the item had in the line's warehouse up to the
// line's own row (rows of the same day written before it count; a transfer is seen from its origin).
TEST_F(ComprobantesListaTest, TheStockBeforeEachLineIsReadFromTheLedger)
{
    const QList<db::Row> filas = cronologico(255, "S");
    EXPECT_EQ(claves(filas, true), (QStringList{"11 ZC 000001 1", "11 ZD 000001 1", "12 ZC 000002 1", "13 ZC 000003 1",
                                                "14 ZC 000004 1", "15 ZC 000005 ", "16 ZC 000006 ", "17 ZC 000007 1",
                                                "18 ZC 000008 1"}))
        << "a document without lines keeps its row";
    struct Caso {
        int tipo;
        const char *numero, *exant, *cant, *movido;
    };
    const Caso casos[] = {
        {11, "000001", "0", "10", "10"},  // nothing before the entry
        {12, "000002", "10", "3", "-3"},  // the entry's 10
        {13, "000003", "7", "2", "-2"},   // the same day, after the exit; what left the origin
        {14, "000004", "5", "3", "-2"},   // the count: 5 before it, 3 counted
        {17, "000007", "3", "1", "0"},    // no row of its own: the stock at the end of the day before (the count's)
        {18, "000008", "3", "4", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const db::Row *f = fila(filas, c.tipo, c.numero);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(cifra(*f, "EXANT"), dec(c.exant));
        EXPECT_EQ(cifra(*f, "CANT"), dec(c.cant));
        EXPECT_EQ(cifra(*f, "MOVIDO"), dec(c.movido));
        EXPECT_EQ(texto(*f, "ARTICULO"), QStringLiteral("ZC1"));
    }
    // The adjustment is in effect: "confirmed".
    EXPECT_EQ(texto(*fila(filas, 14, "000004"), "CONFIRMADO"), QStringLiteral("S"));
    // A month's list works the stock out for all its rows at once, the numbering list (every date) line
    // by line: both give every line the same stock before it.
    QMap<QString, QString> por_linea;
    for (const db::Row &f : consecutivo(255, QVariant(), QVariant(), QVariant(), QVariant(), "S"))
        por_linea.insert(texto(f, "TIPO") + u' ' + texto(f, "PREF") + u' ' + texto(f, "NUMERO") + u' ' + texto(f, "ITEM"),
                         texto(f, "EXANT"));
    int comparadas = 0;
    for (const db::Row &f : filas) {
        const QString k = texto(f, "TIPO") + u' ' + texto(f, "PREF") + u' ' + texto(f, "NUMERO") + u' ' + texto(f, "ITEM");
        if (texto(f, "ITEM").isEmpty() || !por_linea.contains(k))
            continue;
        EXPECT_EQ(texto(f, "EXANT"), por_linea.value(k)) << k.toStdString();
        ++comparadas;
    }
    EXPECT_GE(comparadas, 7);
    // The stock after the count is the count, as the ledger's reader says.
    EXPECT_EQ(existencia(QStringLiteral("ZC1"), QStringLiteral("01"), QVariant(), QDate(2026, 11, 10)), dec("3"));
    // The entry's amounts: 10 at 100, a total of 1000.
    const db::Row *entrada = fila(filas, 11, "000001");
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(cifra(*entrada, "SUBTOTAL"), dec("1000"));
    EXPECT_EQ(cifra(*entrada, "SUBTOTALU"), dec("100"));
    EXPECT_EQ(cifra(*entrada, "TOTAL"), dec("1000"));
}

// The stock before the lines of a list is worked out item by item, in one walk of the item's rows: what
// the engine counts as read grows with the item's later rows once, not once per line; and every line
// still gets what the ledger's reader of one line (EXISTENCIA_ANTES_LINEA) gives it, whether the walk
// goes back from the balances (little dated after the period) or forward from the stock at the day
// before (much dated after it).
TEST_F(ComprobantesListaTest, TheStockBeforeTheLinesReadsTheItemsRowsOnce)
{
    struct Caso {
        const char *arti;
        QDate fecha;       // the entry's, its lines in warehouse 01
        QDate posteriores; // the first day of the item's later rows in 01, one a day
    };
    const int lineas = 40, despues = 200;
    const Caso casos[] = {{"ZC3", QDate(2026, 11, 20), QDate(2026, 11, 21)}, {"ZC4", QDate(2026, 6, 10), QDate(2026, 6, 20)}};
    int numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arti);
        const QString arti = QString::fromLatin1(c.arti);
        articulo(arti);
        const int id = 9100 + numero;
        cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                 "ENTR_USUARIO) values (?, ?, ?, ?, ?, 'COMPRA', 'N', 'ADMIN')",
                 {id, QStringLiteral("ZC"), QStringLiteral("01"), QStringLiteral("0000%1").arg(numero++), c.fecha});
        // Forty lines of the item, each 5 more than the one before it; a stock of 7 before them.
        grabe(12, 9900, numero, arti, "01", c.fecha.addDays(-1), "7", "100", "C");
        for (int i = 1; i <= lineas; ++i)
            exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, "
                                "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_ANULADO) values (?, ?, ?, '01', 5, 'UND', 1, 100, 500, 'N')"),
                 {id, i, arti});
        const QDate desde(c.fecha.year(), c.fecha.month(), 1), hasta = desde.addMonths(1).addDays(-1);
        struct Lectura {
            QMap<int, Decimal> exant;
            qint64 registros = 0;
        };
        auto lista = [&] {
            db::Transaction tr(dm.Velquor);
            Lectura l;
            db::Statement q(tr, kCronologico);
            q.bindAll({1, QStringLiteral("S"), desde, hasta, QStringLiteral(""), QStringLiteral("N"), 0, QVariant(), QVariant(), QVariant()});
            q.execute();
            while (q.fetch())
                if (q.value(QStringLiteral("ID")).toInt() == id)
                    l.exant.insert(q.value(QStringLiteral("ITEM")).toInt(), db::toDecimalOrZero(q.value(QStringLiteral("EXANT"))));
            // Read once in a transaction: counted at its end, the list's reads and the few of the count.
            db::Statement s(tr, QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$TRANSACTIONS t "
                                               "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                                               "where t.MON$TRANSACTION_ID = current_transaction"));
            s.execute();
            l.registros = s.fetch() ? s.value(0).toLongLong() : -1;
            tr.commit();
            return l;
        };
        lista();
        const Lectura antes = lista();
        ASSERT_EQ(antes.exant.size(), lineas);
        for (int i = 0; i < despues; ++i)
            grabe(12, 9901 + i, 1, arti, "01", c.posteriores.addDays(i), "1", "100", "C");
        const Lectura ahora = lista();
        ASSERT_EQ(ahora.exant.size(), lineas);
        // Each later row once (the walk), not once for each of the forty lines.
        EXPECT_LE(ahora.registros - antes.registros, 2 * despues) << antes.registros << " then " << ahora.registros;
        for (int i = 1; i <= lineas; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ahora.exant.value(i), dec("7") + Decimal(5 * (i - 1)));
            EXPECT_EQ(ahora.exant.value(i),
                      db::toDecimalOrZero(value(QStringLiteral("select EXANT from EXISTENCIA_ANTES_LINEA(11, ?, ?, ?, '01', ?)"),
                                                {id, i, arti, c.fecha})));
        }
    }
}

// The stock before each line and what it moved, as the ledger's reader of one line gives them, whatever
// order the documents and lines were written in: ids that run against the dates, lines written out of
// their order, the same id in two kinds, an annulled line among live ones, a transfer (two rows), an
// item kept by lots, later rows of the item (the list goes back from the balances) and an item whose
// rows since are many (forward from the day before).
TEST_F(ComprobantesListaTest, EachLineGetsItsOwnRowsWhateverTheOrderTheyWereWritten)
{
    articulo(QStringLiteral("ZM1"));
    articulo(QStringLiteral("ZM2"), "L");
    articulo(QStringLiteral("ZM3"));
    const QDate desde(2026, 9, 1), hasta(2026, 9, 30);
    auto entrada = [&](int id, const char *numero, const QDate &fecha) {
        cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                 "ENTR_USUARIO) values (?, 'ZC', '01', ?, ?, 'COMPRA', 'N', 'ADMIN')",
                 {id, QString::fromLatin1(numero), fecha});
    };
    auto lineaEntrada = [&](int id, int item, const char *arti, const char *bode, const char *cant, const char *lote = nullptr) {
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, "
                            "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_LOTE, LOTE_VENCE, ENDE_ANULADO) "
                            "values (?, ?, ?, ?, ?, 'UND', 1, 100, 100, ?, ?, 'N')"),
             {id, item, QString::fromLatin1(arti), QString::fromLatin1(bode), QVariant::fromValue(dec(cant)),
              lote ? QVariant(QString::fromLatin1(lote)) : QVariant(), lote ? QVariant(QDate(2030, 1, 31)) : QVariant()});
    };
    auto salida = [&](int id, const char *numero, const QDate &fecha) {
        cabecera("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_ANULADO, "
                 "SALI_USUARIO) values (?, 'ZC', '01', ?, ?, 'VENTA', 'N', 'ADMIN')",
                 {id, QString::fromLatin1(numero), fecha});
    };
    auto lineaSalida = [&](int id, int item, const char *arti, const char *cant, const char *lote = nullptr) {
        exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, "
                            "SADE_FACTOR, SADE_LOTE, SADE_ANULADO) values (?, ?, ?, '01', ?, 'UND', 1, ?, 'N')"),
             {id, item, QString::fromLatin1(arti), QVariant::fromValue(dec(cant)),
              lote ? QVariant(QString::fromLatin1(lote)) : QVariant()});
    };
    // The later entry first, with the lower id; its lines written 3, 1, 2.
    entrada(9610, "000610", QDate(2026, 9, 20));
    entrada(9620, "000620", QDate(2026, 9, 5));
    lineaEntrada(9620, 3, "ZM1", "01", "10");
    lineaEntrada(9620, 1, "ZM1", "01", "4");
    lineaEntrada(9620, 2, "ZM2", "01", "6", "A1");
    lineaEntrada(9620, 4, "ZM3", "01", "8");
    lineaEntrada(9610, 2, "ZM1", "02", "5");
    lineaEntrada(9610, 1, "ZM2", "01", "3", "B2");
    lineaEntrada(9610, 3, "ZM1", "01", "1");
    // An exit with an entry's id, its second line annulled; another of a lot.
    salida(9610, "000611", QDate(2026, 9, 10));
    lineaSalida(9610, 2, "ZM1", "1");
    lineaSalida(9610, 1, "ZM1", "2");
    lineaSalida(9610, 3, "ZM3", "1");
    exec(QStringLiteral("update SALIDAS_DETALLE set SADE_ANULADO = 'S' where SALI_ID = 9610 and SADE_ITEM = 2"));
    salida(9605, "000605", QDate(2026, 9, 25));
    lineaSalida(9605, 1, "ZM2", "2", "A1");
    // A transfer of the same day as the exit, to 02.
    cabecera("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_CONC, "
             "TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (?, 'ZC', ?, ?, '01', '02', 'SURTIDO', 'S', 'N', 'ADMIN')",
             {9601, QStringLiteral("000601"), QDate(2026, 9, 10)});
    exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, TRAS_FACTOR, "
                        "TRAS_ANULADO) values (9601, 1, 'ZM1', 3, 'UND', 1, 'N')"));
    // ZM1 moves a little after the month; ZM3 every third day for two months after it.
    grabe(12, 9980, 1, QStringLiteral("ZM1"), "01", QDate(2026, 10, 2), "1", "100", "C");
    for (int i = 0; i < 20; ++i)
        grabe(11, 9700 + i, 1, QStringLiteral("ZM3"), "01", QDate(2026, 10, 1).addDays(3 * i), "1", "100", "C");

    struct Caso {
        const char *anulados;
        int lineas;  // of our documents
    };
    const Caso casos[] = {{"N", 11}, {"S", 12}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.anulados);
        const QList<db::Row> filas = lea(kCronologico, {255, QStringLiteral("S"), desde, hasta, QStringLiteral(""),
                                                        QString::fromLatin1(c.anulados), 0, QVariant(), QVariant(), QVariant()});
        int nuestras = 0;
        for (const db::Row &f : filas) {
            if (!texto(f, "PREF").startsWith(QLatin1String("ZC")) || texto(f, "ITEM").isEmpty())
                continue;
            ++nuestras;
            const QString k = texto(f, "TIPO") + u' ' + texto(f, "ID") + u' ' + texto(f, "ITEM");
            const db::Row una = admin.selectOne(QStringLiteral("select EXANT, MOVIDO from EXISTENCIA_ANTES_LINEA(?, ?, ?, ?, ?, ?, ?)"),
                                                {f.value(QStringLiteral("TIPO")), f.value(QStringLiteral("ID")),
                                                 f.value(QStringLiteral("ITEM")), texto(f, "ARTICULO"), texto(f, "BODITEM"),
                                                 f.value(QStringLiteral("FECHA")), texto(f, "LOTE")});
            EXPECT_EQ(cifra(f, "EXANT"), db::toDecimalOrZero(una.value(0))) << k.toStdString();
            EXPECT_EQ(cifra(f, "MOVIDO"), db::toDecimalOrZero(una.value(1))) << k.toStdString();
        }
        EXPECT_EQ(nuestras, c.lineas);
        // A few lines by hand: the entry of the 5th found nothing before it; the exit's line 1 found
        // its 14 in 01; the transfer, written after the exit the same day, the 12 left.
        struct Linea {
            int tipo, id, item;
            const char *exant, *movido;
        };
        const Linea lineas[] = {{11, 9620, 3, "0", "10"}, {11, 9620, 1, "10", "4"}, {11, 9620, 2, "0", "6"},
                                {12, 9610, 1, "14", "-2"}, {13, 9601, 1, "12", "-3"}, {11, 9610, 3, "9", "1"},
                                {11, 9610, 1, "0", "3"},   {12, 9605, 1, "6", "-2"}, {12, 9610, 3, "8", "-1"}};
        for (const Linea &l : lineas) {
            SCOPED_TRACE(l.tipo * 100000 + l.id * 10 + l.item);
            const db::Row *f = nullptr;
            for (const db::Row &g : filas)
                if (g.value(QStringLiteral("TIPO")).toInt() == l.tipo && g.value(QStringLiteral("ID")).toInt() == l.id &&
                    g.value(QStringLiteral("ITEM")).toInt() == l.item)
                    f = &g;
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(cifra(*f, "EXANT"), dec(l.exant));
            EXPECT_EQ(cifra(*f, "MOVIDO"), dec(l.movido));
        }
    }
    // Each line found its rows in the walk: none went to the ledger again. Fifty more rows of ZM1 in
    // 01 after the month make its walk go forward from the day before the month's first (not reading
    // them); a line reading its own stock would read them all.
    auto registros = [&] {
        db::Transaction tr(dm.Velquor);
        db::Statement q(tr, kCronologico);
        q.bindAll({255, QStringLiteral("S"), desde, hasta, QStringLiteral(""), QStringLiteral("S"), 0, QVariant(), QVariant(), QVariant()});
        q.execute();
        while (q.fetch()) {
        }
        db::Statement s(tr, QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$TRANSACTIONS t "
                                           "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                                           "where t.MON$TRANSACTION_ID = current_transaction"));
        s.execute();
        const qint64 n = s.fetch() ? s.value(0).toLongLong() : -1;
        tr.commit();
        return n;
    };
    registros();
    const qint64 antes = registros();
    for (int i = 0; i < 50; ++i)
        grabe(12, 9800 + i, 1, QStringLiteral("ZM1"), "01", QDate(2026, 10, 10).addDays(i), "1", "100", "C");
    const qint64 despues = registros();
    EXPECT_LE(despues - antes, 10) << antes << " then " << despues;
}

// A line's amounts are CANT x COSTO to four decimals less the discount (SUBTOTAL), the same per unit
// (SUBTOTALU) and, when the line keeps no total, that plus the VAT and the consumption tax: the figures
// PRODUCTO_4 and COCIENTE_4 give, ties to the even neighbour and factors beyond 100,000 included.
TEST_F(ComprobantesListaTest, TheLinesAmountsAreTheFourDecimalProductsOfItsFigures)
{
    // An inventory order's lines (no ledger rows, so any figures may be kept on them).
    articulo(QStringLiteral("ZM4"));
    cabecera("insert into ORDENES_INVENTARIO (ORIN_ID, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD, "
             "ORIN_BODDES, ORIN_CONC, ORIN_ANULADO, ORIN_APROBADO, NUMOK, ORIN_USUARIO) "
             "values (?, 'ZC', ?, ?, '2026-09-20', '01', '02', 'PEDIDO', 'N', 'S', 'N', 'ADMIN')",
             {9630, QStringLiteral("000630"), QDate(2026, 8, 14)});
    // Quantities keep four decimals, amounts two.
    struct Caso {
        const char *cant, *costo, *descuento, *iva, *consumo;
        const char *subtotal, *unitario, *total;  // as printed, two decimals
    };
    const Caso casos[] = {
        {"3", "33.33", nullptr, nullptr, nullptr, "99.99", "33.33", "99.99"},
        {"0.0005", "0.10", nullptr, nullptr, nullptr, "0.00", "0.00", "0.00"},  // 0.00005: a tie, to the even 0.0000
        {"0.0015", "0.10", nullptr, nullptr, nullptr, "0.00", "0.13", "0.00"},  // 0.00015: to the even 0.0002
        {"0.3333", "3.33", nullptr, nullptr, nullptr, "1.11", "3.33", "1.11"},  // 1.109889: 1.1099, divided back
        {"1.5", "0.01", nullptr, nullptr, nullptr, "0.02", "0.01", "0.02"},
        {"150000", "2.50", nullptr, nullptr, nullptr, "375000.00", "2.50", "375000.00"},  // beyond 100,000
        {"250000", "0.33", "0.50", nullptr, nullptr, "82499.50", "0.33", "82499.50"},
        {"7", "12.35", "10.25", "1.50", "0.33", "76.20", "10.89", "80.01"},
        {"2", "19.99", nullptr, "3.80", "1.25", "39.98", "19.99", "46.28"},
        {"0", "5.00", nullptr, nullptr, nullptr, "0.00", "0.00", "0.00"},
    };
    // The lines keep no total: it is worked out.
    int item = 0;
    for (const Caso &c : casos) {
        exec(QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ARTI_COD, BODE_COD, ORID_CANT, ORID_UNIDAD, "
                            "ORID_FACTOR, ORIN_COSTO, ORID_DTOMONTO, ORID_IVAMONTO, ORID_CONSUMO, ORID_TOTAL, ORID_ANULADO) "
                            "values (9630, ?, 'ZM4', '01', ?, 'UND', 1, ?, ?, ?, ?, null, 'N')"),
             {++item, QVariant::fromValue(dec(c.cant)), QVariant::fromValue(dec(c.costo)),
              c.descuento ? QVariant::fromValue(dec(c.descuento)) : QVariant(), c.iva ? QVariant::fromValue(dec(c.iva)) : QVariant(),
              c.consumo ? QVariant::fromValue(dec(c.consumo)) : QVariant()});
    }
    const QList<db::Row> filas = lea(kCronologico, {128, QStringLiteral("S"), QDate(2026, 8, 1), QDate(2026, 8, 31),
                                                    QStringLiteral(""), QStringLiteral("N"), 0, QVariant(), QVariant(), QVariant()});
    item = 0;
    for (const Caso &c : casos) {
        ++item;
        SCOPED_TRACE(item);
        const db::Row *f = nullptr;
        for (const db::Row &g : filas)
            if (g.value(QStringLiteral("ID")).toInt() == 9630 && g.value(QStringLiteral("ITEM")).toInt() == item)
                f = &g;
        ASSERT_NE(f, nullptr);
        // The functions over the figures the line keeps.
        const db::Row esperado = admin.selectOne(
            QStringLiteral("select cast(V as numeric(18,2)), cast(iif(C = 0, 0, COCIENTE_4(V, C)) as numeric(18,2)), "
                           "cast(cast(V as numeric(18,2)) + I + PRODUCTO_4(C, K) as numeric(18,2)) "
                           "from (select PRODUCTO_4(ORID_CANT, ORIN_COSTO) - coalesce(ORID_DTOMONTO, 0) V, ORID_CANT C, "
                           "coalesce(ORID_IVAMONTO, 0) I, coalesce(ORID_CONSUMO, 0) K "
                           "from ORDENINVENTARIO_DETALLE where ORIN_ID = 9630 and ORID_ITEM = ?)"),
            {item});
        EXPECT_EQ(cifra(*f, "SUBTOTAL"), db::toDecimalOrZero(esperado.value(0)));
        EXPECT_EQ(cifra(*f, "SUBTOTALU"), db::toDecimalOrZero(esperado.value(1)));
        EXPECT_EQ(cifra(*f, "TOTAL"), db::toDecimalOrZero(esperado.value(2)));
        EXPECT_EQ(cifra(*f, "SUBTOTAL"), dec(c.subtotal));
        EXPECT_EQ(cifra(*f, "SUBTOTALU"), dec(c.unitario));
        EXPECT_EQ(cifra(*f, "TOTAL"), dec(c.total));
    }
}

TEST_F(ComprobantesListaTest, AnnulledDocumentsOnlyWhenAsked)
{
    EXPECT_FALSE(claves(cronologico(1)).contains(QStringLiteral("11 ZC 000009")));
    const QList<db::Row> con = cronologico(1, "N", "S");
    ASSERT_TRUE(claves(con).contains(QStringLiteral("11 ZC 000009")));
    const db::Row *anulada = fila(con, 11, "000009");
    ASSERT_NE(anulada, nullptr);
    EXPECT_EQ(texto(*anulada, "ANULADO"), QStringLiteral("S"));
}

TEST_F(ComprobantesListaTest, PrefixesBranchesAndTheUsersPrefixes)
{
    EXPECT_EQ(claves(cronologico(1, "N", "N", 0, QStringLiteral("ZD"), QStringLiteral("ZD"))), QStringList{"11 ZD 000001"});
    EXPECT_EQ(claves(cronologico(1, "N", "N", 0, QStringLiteral("ZA"), QStringLiteral("ZC"))), QStringList{"11 ZC 000001"});
    // A prefix that looks like SQL is a value like any other.
    EXPECT_TRUE(claves(cronologico(255, "N", "N", 0, QStringLiteral("' or"), QStringLiteral("' or"))).isEmpty());
    // Branch 1 keeps warehouse 01's documents; branch 2 those of 02.
    EXPECT_FALSE(claves(cronologico(1, "N", "N", 1)).contains(QStringLiteral("11 ZD 000001")));
    EXPECT_TRUE(claves(cronologico(1, "N", "N", 1)).contains(QStringLiteral("11 ZC 000001")));
    EXPECT_EQ(claves(cronologico(1, "N", "N", 2)), QStringList{"11 ZD 000001"});
    // The user's prefixes: ADMIN has ZD of the entries alone.
    exec(QStringLiteral("delete from PREFIJOS_USUARIO where USER_COD = 'ADMIN'"));
    exec(QStringLiteral("insert into PREFIJOS_USUARIO (TIDO_COD, PREF_PRE, USER_COD) values (11, 'ZD', 'ADMIN')"));
    EXPECT_EQ(claves(cronologico(255, "N", "N", 0, {}, {}, QStringLiteral("ADMIN"))), QStringList{"11 ZD 000001"});
    EXPECT_EQ(claves(cronologico(255, "N", "N", 0, QStringLiteral("ZC"), QStringLiteral("ZD"), QStringLiteral("ADMIN"))),
              QStringList{"11 ZD 000001"});
}

TEST_F(ComprobantesListaTest, TheNumberingListTakesPrefixAndNumberRangesWhateverTheDate)
{
    // Open bounds: every date (October's entry too).
    EXPECT_EQ(claves(consecutivo(1, {}, {})), (QStringList{"11 ZC 000001", "11 ZC 000025", "11 ZD 000001"}));
    // Numbers typed short are the kept numbers padded with zeros.
    EXPECT_EQ(claves(consecutivo(1 | 2 | 4, QStringLiteral("1"), QStringLiteral("2"))), (QStringList{"11 ZC 000001", "11 ZD 000001", "12 ZC 000002"}));
    EXPECT_EQ(claves(consecutivo(1, QStringLiteral("25"), {})), QStringList{"11 ZC 000025"});
    EXPECT_EQ(claves(consecutivo(1, {}, {}, QStringLiteral("ZD"), {})), QStringList{"11 ZD 000001"});
    EXPECT_EQ(claves(consecutivo(1, {}, {}, {}, QStringLiteral("ZC"))), (QStringList{"11 ZC 000001", "11 ZC 000025"}));
    // With detail, the lines.
    EXPECT_EQ(claves(consecutivo(1, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("ZC"), QStringLiteral("ZC"), "S"), true),
              QStringList{"11 ZC 000001 1"});
}

// The numbering list with its lines works the stock out for the items of the documents within its
// prefixes and numbers alone, not for those of every document ever written: a hundred rows of an item
// of another prefix's document, in the weeks after it, add nothing to what it reads, and the lines still
// get what the ledger's reader gives them.
TEST_F(ComprobantesListaTest, TheNumberingListWalksOnlyTheItemsOfItsOwnDocuments)
{
    articulo(QStringLiteral("ZN1"));
    cabecera("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
             "ENTR_USUARIO) values (?, 'ZD', '01', ?, ?, 'COMPRA', 'N', 'ADMIN')",
             {9640, QStringLiteral("000640"), QDate(2026, 7, 1)});
    exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, "
                        "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_ANULADO) values (9640, 1, 'ZN1', '01', 5, 'UND', 1, 100, 500, 'N')"));
    auto lista = [&](QList<db::Row> *filas) {
        db::Transaction tr(dm.Velquor);
        db::Statement q(tr, kConsecutivo);
        q.bindAll({255, QStringLiteral("S"), QStringLiteral("ZC"), QStringLiteral("ZC"), QStringLiteral("1"), QStringLiteral("3"),
                   QStringLiteral("N"), 0, QVariant()});
        q.execute();
        while (q.fetch())
            if (filas)
                filas->append(q.row());
        db::Statement s(tr, QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$TRANSACTIONS t "
                                           "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                                           "where t.MON$TRANSACTION_ID = current_transaction"));
        s.execute();
        const qint64 n = s.fetch() ? s.value(0).toLongLong() : -1;
        tr.commit();
        return n;
    };
    lista(nullptr);
    const qint64 antes = lista(nullptr);
    for (int i = 0; i < 100; ++i)
        grabe(12, 9500 + i, 1, QStringLiteral("ZN1"), "01", QDate(2026, 7, 2).addDays(i % 20), "0.01", "100", "C");
    QList<db::Row> filas;
    const qint64 despues = lista(&filas);
    EXPECT_LE(despues - antes, 10) << antes << " then " << despues;
    // The entry, the exit and the transfer of ZC numbered 1 to 3, each line as the ledger's reader gives it.
    EXPECT_EQ(claves(filas, true), (QStringList{"11 ZC 000001 1", "12 ZC 000002 1", "13 ZC 000003 1"}));
    for (const db::Row &f : filas) {
        if (texto(f, "ITEM").isEmpty())
            continue;
        const db::Row una = admin.selectOne(QStringLiteral("select EXANT, MOVIDO from EXISTENCIA_ANTES_LINEA(?, ?, ?, ?, ?, ?, ?)"),
                                            {f.value(QStringLiteral("TIPO")), f.value(QStringLiteral("ID")),
                                             f.value(QStringLiteral("ITEM")), texto(f, "ARTICULO"), texto(f, "BODITEM"),
                                             f.value(QStringLiteral("FECHA")), texto(f, "LOTE")});
        EXPECT_EQ(cifra(f, "EXANT"), db::toDecimalOrZero(una.value(0))) << texto(f, "TIPO").toStdString();
        EXPECT_EQ(cifra(f, "MOVIDO"), db::toDecimalOrZero(una.value(1))) << texto(f, "TIPO").toStdString();
    }
}

TEST(ComprobantesAjuste, TheAdjustmentIsWhatTheLineMovedExactly)
{
    struct Caso {
        QVariant movido;
        const char *ajuste;
    };
    const Caso casos[] = {
        {QVariant::fromValue(dec("2.5")), "2.5"},     {QVariant::fromValue(dec("-3")), "-3"},
        {QVariant(), "0"},                            {QVariant::fromValue(dec("-5.1234")), "-5.1234"},
        {QVariant(12.25), "12.25"},                   {QVariant(QStringLiteral("0.0001")), "0.0001"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(reportes::ajuste_comprobante(c.movido), dec(c.ajuste)) << c.ajuste;
}

// === the screens =================================================================================

class ComprobantesPantallaTest : public rango_fixture::RangoReporteTest {
protected:
    static void marque(QCheckBox *c)
    {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Space);
    }
    static void escriba(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        QTest::keyClicks(e, t);
    }
    // F2 with the print options cancelled; `vea` looks at the screen while the options are up (the
    // screen is gone after its run).
    ConsultaReporte corra_viendo(TRangoReporte *r, const std::function<void()> &vea, QString *reporte = nullptr)
    {
        ConsultaReporte c;
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            c = r->consulta_ejecutada();
            if (reporte)
                *reporte = r->reporte_elegido();
            vea();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return c;
    }
};

TEST_F(ComprobantesPantallaTest, TheMaskIsTheSumOfTheBoxesTicked)
{
    {
        auto *r = abra<Tfrngcronologico>("Tfrngcronologico");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mascara(), 0) << "every box unticked to start with";
        EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
        EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
        EXPECT_FALSE(r->Ord->isVisible());
        // Every date of the demo's documents.
        r->EFecIni->setDate(QDate(2020, 1, 1));
        marque(r->Entr);
        marque(r->Tras);
        const ConsultaReporte c = corra(r);
        ASSERT_EQ(c.parametros.size(), 10) << c.sql.toStdString() << errorTexts().join(" | ").toStdString();
        EXPECT_EQ(c.parametros[0].toInt(), 5);
        EXPECT_EQ(c.parametros[1].toString(), QStringLiteral("N"));
        EXPECT_EQ(c.parametros[2].toDate(), QDate(2020, 1, 1));
        EXPECT_EQ(c.parametros[3].toDate(), QDate(2026, 12, 31));
        EXPECT_EQ(c.parametros[4].toString(), QString());
        EXPECT_FALSE(c.parametros[4].isNull()) << "the fifth argument is the empty text";
        EXPECT_EQ(c.parametros[5].toString(), QStringLiteral("N"));
        EXPECT_TRUE(c.parametros[9].isNull()) << "no per-user filter in the demo";
    }
    {
        auto *r = abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
        ASSERT_NE(r, nullptr);
        for (QCheckBox *b : {r->Entr, r->Sali, r->Tras, r->Ajus, r->Ensa, r->Dese, r->Rese, r->Orde})
            marque(b);
        marque(r->CkAnulados);
        const ConsultaReporte c = corra(r);
        ASSERT_EQ(c.parametros.size(), 9) << c.sql.toStdString();
        EXPECT_EQ(c.parametros[0].toInt(), 255);
        EXPECT_EQ(c.parametros[6].toString(), QStringLiteral("S"));
    }
}

// A "Desde:" prefix alone is that prefix; a "Hasta:" alone adds no prefix condition.
TEST_F(ComprobantesPantallaTest, TheChronologicalPrefixes)
{
    struct Caso {
        const char *desde, *hasta;
        QVariant pd, ph;
    };
    const Caso casos[] = {{"", "", {}, {}},
                          {"", "ZD", {}, {}},
                          {"0000", "", QStringLiteral("0000"), QStringLiteral("0000")},
                          {"0000", "ZD", QStringLiteral("0000"), QStringLiteral("ZD")},
                          {"0000", "A'B", QStringLiteral("0000"), QStringLiteral("A'B")}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.desde) + ".." + k.hasta);
        auto *r = abra<Tfrngcronologico>("Tfrngcronologico");
        ASSERT_NE(r, nullptr);
        r->EFecIni->setDate(QDate(2020, 1, 1));
        marque(r->Entr);
        escriba(r->Pref, QString::fromLatin1(k.desde));
        escriba(r->Prefhasta, QString::fromLatin1(k.hasta));
        const ConsultaReporte c = corra(r);
        ASSERT_EQ(c.parametros.size(), 10);
        EXPECT_EQ(c.parametros[7], k.pd);
        EXPECT_EQ(c.parametros[8], k.ph);
        EXPECT_FALSE(c.sql.contains(QLatin1String("'"))) << "the prefixes are bound: " << c.sql.toStdString();
        if (!k.pd.isNull())
            for (const db::Row &f : filas(c)) {
                EXPECT_GE(f.text(QStringLiteral("PREF")), k.pd.toString());
                EXPECT_LE(f.text(QStringLiteral("PREF")), k.ph.toString());
            }
    }
}

TEST_F(ComprobantesPantallaTest, TheReportChosen)
{
    struct Caso {
        bool consecutivo, detalle, ajustes, entradas;
        const char *reporte;
    };
    const Caso casos[] = {
        {false, false, false, true, "ComprobantesTot"},  {false, true, false, true, "ComprobantesDet"},
        {false, true, true, true, "ComprobantesDetAj"},  {false, false, true, false, "ComprobantesTot"},
        {true, false, false, true, "ConsecutivoTot"},    {true, true, false, true, "ConsecutivoDet"},
        {true, true, true, true, "ComprobantesDetAj"},   {true, true, true, false, "ComprobantesDetAj"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.reporte);
        TRangoComprobantes *r = k.consecutivo ? static_cast<TRangoComprobantes *>(abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv"))
                                              : abra<Tfrngcronologico>("Tfrngcronologico");
        ASSERT_NE(r, nullptr);
        if (k.entradas)
            marque(r->Entr);
        if (k.ajustes)
            marque(r->Ajus);
        if (k.detalle)
            marque(r->CkDetalle);
        if (!k.consecutivo) {
            // The whole year, so that the demo's documents are there.
            r->EFecIni->setDate(QDate(2020, 1, 1));
        }
        QString reporte;
        const ConsultaReporte c = corra(r, &reporte);
        EXPECT_EQ(reporte, QString::fromLatin1(k.reporte));
        EXPECT_EQ(c.parametros[1].toString(), k.detalle ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    }
}

TEST_F(ComprobantesPantallaTest, TheNumberingBoundsLeftEmptyAreTheWholeRange)
{
    auto *r = abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->EFecIni->isVisible()) << "no period";
    marque(r->Entr);
    QStringList vistos;
    const ConsultaReporte c = corra_viendo(r, [&] {
        vistos = QStringList{r->PrefIni->text(), r->PrefFin->text(), r->NumIni->text(), r->NumFin->text(), r->ETit->text()};
    });
    ASSERT_EQ(c.parametros.size(), 9);
    EXPECT_EQ(vistos, (QStringList{"0", "zz", "0", "zz", "Comprobantes:Pref:0...zz Números:0...zz"}));
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(c.parametros[i].isNull()) << i;
    EXPECT_FALSE(filas(c).isEmpty()) << "the demo's entries";

    // A single bound typed: the other end stays empty and open.
    r = abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
    ASSERT_NE(r, nullptr);
    marque(r->Entr);
    marque(r->CkDetalle);
    escriba(r->NumIni, QStringLiteral("2"));
    escriba(r->PrefIni, QStringLiteral("0000"));
    escriba(r->PrefFin, QStringLiteral("0000"));
    vistos.clear();
    const ConsultaReporte d = corra_viendo(r, [&] { vistos = QStringList{r->NumFin->text(), r->ETit->text()}; });
    ASSERT_EQ(d.parametros.size(), 9);
    EXPECT_EQ(d.parametros[2].toString(), QStringLiteral("0000"));
    EXPECT_EQ(d.parametros[4].toString(), QStringLiteral("2"));
    EXPECT_TRUE(d.parametros[5].isNull());
    EXPECT_EQ(vistos, (QStringList{"", "Comprobantes detallados:Pref:0000...0000 Números:2..."}));
    for (const db::Row &f : filas(d))
        EXPECT_GE(f.text(QStringLiteral("NUMERO")), QStringLiteral("000002"));
}

TEST_F(ComprobantesPantallaTest, AnEmptyResultSaysSoAndCloses)
{
    for (const char *clase : {"Tfrngcronologico", "Tfrngconsecutivoinv"}) {
        SCOPED_TRACE(clase);
        QPointer<TRangoComprobantes> r = abra<TRangoComprobantes>(clase);
        ASSERT_TRUE(r);
        marque(r->Entr);
        const bool cronologico = qstrcmp(clase, "Tfrngcronologico") == 0;
        QLineEdit *caja = r->findChild<QLineEdit *>(QString::fromLatin1(cronologico ? "Pref" : "PrefIni"));
        QLineEdit *hasta = r->findChild<QLineEdit *>(QString::fromLatin1(cronologico ? "Prefhasta" : "PrefFin"));
        ASSERT_NE(caja, nullptr);
        ASSERT_NE(hasta, nullptr);
        escriba(hasta, QStringLiteral("QQ9"));
        escriba(caja, QStringLiteral("QQ9"));
        QTest::keyClick(caja, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos para el reporte.")});
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
        dialogs.clear();
    }
}

TEST_F(ComprobantesPantallaTest, AUserOfABranchListsItsBranchWithoutTheChoice)
{
    // A reservation of warehouse 02 (branch 2) this month.
    loc.exec(loc.companyPath(), QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, BODE_COD, "
                                               "RESE_CONC, RESE_ANULADO, NUMOK, RESE_USUARIO) values (9101, 17, 'ZB', '009101', "
                                               "'2026-12-05', '02', 'AGENCIA DOS', 'N', 'N', 'ADMIN')"));
    fdm->agencia_usuario = 2;
    auto *r = abra<Tfrngcronologico>("Tfrngcronologico");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->CboAgencia->isVisible());
    marque(r->Rese);
    const ConsultaReporte c = corra(r);
    ASSERT_EQ(c.parametros.size(), 10);
    EXPECT_EQ(c.parametros[6].toInt(), 2);
    bool suya = false;
    for (const db::Row &f : filas(c)) {
        EXPECT_NE(f.text(QStringLiteral("CODBODORI")).trimmed(), QStringLiteral("01")) << "warehouse 01 is branch 1's";
        suya = suya || f.text(QStringLiteral("PREF")) == QLatin1String("ZB");
    }
    EXPECT_TRUE(suya);
    fdm->agencia_usuario = 0;
    r = abra<Tfrngcronologico>("Tfrngcronologico");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->CboAgencia->isVisible());
    EXPECT_EQ(r->CboAgencia->currentText(), QStringLiteral("Todas"));
    EXPECT_EQ(r->agencia_reporte, QStringLiteral("0"));
}

TEST_F(ComprobantesPantallaTest, ThePerUserPrefixFilterPassesTheUser)
{
    loc.exec(loc.companyPath(), QStringLiteral("update CONFIGURACION set CONF_VALOR = 'SI' where CONF_MODULO = 'INVENTARIO' and "
                                               "CONF_CATEGORIA = 'DOCUMENTOS' and CONF_PROPIEDAD = 'FILTRAR PREFIJOS POR USUARIO'"));
    loc.exec(loc.companyPath(), QStringLiteral("update or insert into PREFIJOS_USUARIO (TIDO_COD, PREF_PRE, USER_COD) "
                                               "values (11, '0000', 'ADMIN') matching (TIDO_COD, PREF_PRE, USER_COD)"));
    fdm->cargue_configuracion();
    auto *r = abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
    ASSERT_NE(r, nullptr);
    marque(r->Entr);
    const ConsultaReporte c = corra(r);
    ASSERT_EQ(c.parametros.size(), 9) << informationTexts().join(" | ").toStdString() << errorTexts().join(" | ").toStdString();
    EXPECT_EQ(c.parametros[8].toString(), QStringLiteral("ADMIN"));
    const QList<db::Row> rows = filas(c);
    EXPECT_FALSE(rows.isEmpty());
    for (const db::Row &f : rows) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("0000")) << "ADMIN's prefix of the entries";
        EXPECT_EQ(f.value(QStringLiteral("TIPO")).toInt(), 11);
    }
}

TEST_F(ComprobantesPantallaTest, EnteringTheTitleComposesIt)
{
    auto *r = abra<Tfrngcronologico>("Tfrngcronologico");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->ETit->text().isEmpty()) << "nothing composed before the user enters the box";
    r->CkAnulados->setFocus();
    QTest::keyClick(r->CkAnulados, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), r->ETit);
    EXPECT_EQ(r->ETit->text(), QStringLiteral("Comprobantes: Fechas:2026/12/01...2026/12/31"));
    auto *n = abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
    ASSERT_NE(n, nullptr);
    marque(n->CkDetalle);
    escriba(n->PrefIni, QStringLiteral("0000"));
    n->CkAnulados->setFocus();
    QTest::keyClick(n->CkAnulados, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), n->ETit);
    EXPECT_EQ(n->ETit->text(), QStringLiteral("Comprobantes detallados:Pref:0000... Números:..."));
}

// "F4:Exportar": the rows in each list's columns, `Ajuste` among them, worked out on every row.
TEST_F(ComprobantesPantallaTest, TheExportWritesEachListsColumns)
{
    QTemporaryDir dir;
    struct Caso {
        const char *clase, *archivo, *cabeza;
    };
    const Caso casos[] = {{"Tfrngcronologico", "crono.csv", "FECHA,PREF,NUMERO,VENCE,CONCEPTO"},
                          {"Tfrngconsecutivoinv", "consecutivo.csv", "PREF,NUMERO,FECHA,VENCE,CONCEPTO"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.clase);
        QPointer<TRangoComprobantes> r = abra<TRangoComprobantes>(k.clase);
        ASSERT_TRUE(r);
        r->EFecIni->setDate(QDate(2020, 1, 1));
        marque(r->Ajus);
        marque(r->CkDetalle);
        dialogs.expectFile(dir.filePath(QString::fromLatin1(k.archivo)), 1);
        QTest::keyClick(r->ETit, Qt::Key_F4);
        QApplication::processEvents();
        QFile f(dir.filePath(QString::fromLatin1(k.archivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(lineas.size(), 2) << "the demo's adjustments";
        EXPECT_TRUE(lineas.first().startsWith(QString::fromLatin1(k.cabeza))) << lineas.first().toStdString();
        const QStringList columnas = lineas.first().trimmed().split(u',');
        EXPECT_TRUE(columnas.contains(QStringLiteral("Ajuste")));
        EXPECT_EQ(columnas.contains(QStringLiteral("OBSITEM")), qstrcmp(k.clase, "Tfrngcronologico") == 0);
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
}

// The adjustments' layout in the preview, over the demo's adjustments.
TEST_F(ComprobantesPantallaTest, ThePreviewShowsTheAdjustmentsLayout)
{
    QPointer<TRangoComprobantes> r = abra<TRangoComprobantes>("Tfrngconsecutivoinv");
    ASSERT_TRUE(r);
    marque(r->Ajus);
    marque(r->CkDetalle);
    int paginas = 0;
    cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
        d->RbVistaPrevia->setChecked(true);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
        paginas = v->paginas();
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    QTest::keyClick(r->ETit, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_GE(paginas, 1);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// The screen's `Ajuste` on the rows it reads: the demo's adjustments, line by line.
TEST_F(ComprobantesPantallaTest, TheAdjustmentColumnOnTheRowsRead)
{
    auto *r = abra<Tfrngcronologico>("Tfrngcronologico");
    ASSERT_NE(r, nullptr);
    r->EFecIni->setDate(QDate(2020, 1, 1));
    marque(r->Ajus);
    marque(r->CkDetalle);
    const ConsultaReporte c = corra(r);
    ASSERT_TRUE(c.calculo);
    const QList<db::Row> rows = filas(c);
    ASSERT_FALSE(rows.isEmpty()) << "the demo's adjustments";
    const db::ColumnList columnas = rows.first().columns() + c.calculadas;
    int ajuste = -1, exant = -1, cant = -1, movido = -1;
    for (int i = 0; i < columnas.size(); ++i) {
        if (columnas[i].name == QLatin1String("Ajuste"))
            ajuste = i;
        if (columnas[i].name == QLatin1String("EXANT"))
            exant = i;
        if (columnas[i].name == QLatin1String("CANT"))
            cant = i;
        if (columnas[i].name == QLatin1String("MOVIDO"))
            movido = i;
    }
    ASSERT_GE(ajuste, 0);
    ASSERT_GE(movido, 0);
    for (const db::Row &f : rows) {
        const QVariantList v = c.fila(f.values(), columnas);
        EXPECT_EQ(db::toDecimalOrZero(v[ajuste]), db::toDecimalOrZero(v[movido]));
        // An adjustment in effect moved its count less the stock it found; a count moved nothing.
        const db::Decimal esperado = f.text(QStringLiteral("CONFIRMADO")) == QLatin1String("S")
                                         ? db::toDecimalOrZero(v[cant]) - db::toDecimalOrZero(v[exant])
                                         : db::Decimal(0);
        EXPECT_EQ(db::toDecimalOrZero(v[ajuste]), esperado) << f.text(QStringLiteral("NUMERO")).toStdString();
    }
}

}  // namespace comprobantes_reportes_test

namespace comprobantes_reportes_test {

// The five layouts of the project load and have the bands their rows break on.
TEST(ComprobantesDefiniciones, TheProjectsLayoutsLoad)
{
    struct Caso {
        const char *nombre, *banda;
    };
    const Caso casos[] = {{"ComprobantesTot", "Fecha"},        {"ComprobantesDet", "Comprobante"},
                          {"ComprobantesDetAj", "Comprobante"}, {"ConsecutivoTot", "Tipo"},
                          {"ConsecutivoDet", "Comprobante"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString archivo = report::locateDefinition(QString(), QStringLiteral("Inventario/Reportes/comprobantes"),
                                                         QString::fromLatin1(c.nombre));
        ASSERT_FALSE(archivo.isEmpty());
        QString falla;
        const std::optional<report::Definition> d = report::Definition::load(archivo, &falla);
        ASSERT_TRUE(d.has_value()) << falla.toStdString();
        EXPECT_TRUE(report::Report(*d).hasBand(QString::fromLatin1(c.banda)));
    }
}

}  // namespace comprobantes_reportes_test

namespace comprobantes_reportes_test {

// Enter walks the boxes top to bottom, from the first bound to the title.
TEST_F(ComprobantesPantallaTest, EnterWalksTheBoxesInOrder)
{
    auto *r = abra<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
    ASSERT_NE(r, nullptr);
    r->PrefIni->setFocus();
    QStringList recorrido;
    for (int i = 0; i < 14 && QApplication::focusWidget(); ++i) {
        recorrido << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(recorrido, (QStringList{"PrefIni", "PrefFin", "NumIni", "NumFin", "Entr", "Sali", "Tras", "Ajus", "Ensa",
                                                 "Dese", "Rese", "Orde", "CkDetalle", "CkAnulados"}));
    EXPECT_EQ(QApplication::focusWidget(), r->ETit);
}

}  // namespace comprobantes_reportes_test

namespace comprobantes_reportes_test {

// The list by date of entries and adjustments, printed with keys into a PDF: each line shows the stock
// its item had in its warehouse (and lot, for an item kept by lots) at the line's moment, its quantity
// and what it moved. An adjustment in effect shows the stock it found when it took effect (a document
// back-dated before it afterwards does not change what it did) and its difference, new less old; a
// count moves nothing; an entry, what it brought in.
class ComprobantesImpresoTest : public ComprobantesPantallaTest {
protected:
    void SetUp() override
    {
        ComprobantesPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        auto sql = [this](const QString &s, const QVariantList &p = {}) { loc.exec(loc.companyPath(), s, p); };
        sql(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZQ', 'FAMILIA DEL LISTADO')"));
        sql(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZQ', '001', 'GRUPO DEL LISTADO')"));
        for (const auto &[codigo, existencia] : {std::pair{"ZQB1", "B"}, {"ZQB2", "B"}, {"ZQB3", "B"}, {"ZQL1", "L"}})
            sql(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                               "ARTI_EXIST, TAIV_COD) values (?, ?, ?, 'UND', 'ZQ', '001', 'A', ?, 0)"),
                {QString::fromLatin1(codigo), QStringLiteral("LISTADO ") + QString::fromLatin1(codigo), QString::fromLatin1(codigo),
                 QString::fromLatin1(existencia)});
        for (int tipo : {11, 14})
            sql(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, SUCU_ID, PREF_ACTIVO) values (?, 'ZQ', '000001', 0, 'S')"),
                {tipo});
    }
    // An entry of warehouse 01 whose lines are (item, quantity, lot), at `costo` each.
    void entrada(int id, const QDate &fecha, const QList<std::tuple<const char *, const char *, const char *>> &lineas,
                 const char *costo = "100")
    {
        loc.exec(loc.companyPath(),
                 QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO, "
                                "ENTR_USUARIO) values (?, 'ZQ', '01', ?, ?, 'COMPRA', 'N', 'ADMIN')"),
                 {id, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), fecha});
        int item = 0;
        for (const auto &[articulo, cantidad, lote] : lineas)
            loc.exec(loc.companyPath(),
                     QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, "
                                    "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_LOTE, LOTE_VENCE, ENDE_ANULADO) "
                                    "values (?, ?, ?, '01', ?, 'UND', 1, ?, ?, ?, ?, 'N')"),
                     {id, ++item, QString::fromLatin1(articulo), QVariant::fromValue(dec(cantidad)), QVariant::fromValue(dec(costo)),
                      QVariant::fromValue((dec(cantidad) * dec(costo)).roundTo(2)),
                      lote ? QVariant(QString::fromLatin1(lote)) : QVariant(), lote ? QVariant(QDate(2030, 1, 31)) : QVariant()});
    }
    // An adjustment as the screen stores it (a count whose lines hold what the screen read), then
    // confirmed when `en_efecto` (the database reads each line's stock as it takes effect).
    void ajuste(int id, const QDate &fecha, bool en_efecto, const QList<std::tuple<const char *, const char *, const char *, const char *>> &lineas)
    {
        loc.exec(loc.companyPath(),
                 QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                                "AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_USUARIO) values (?, 14, 'ZQ', '01', ?, ?, 'CONTEO', 3, "
                                "'S', 'N', 'ADMIN')"),
                 {id, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), fecha});
        int item = 0;
        for (const auto &[articulo, leida, conteo, lote] : lineas)
            loc.exec(loc.companyPath(),
                     QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJUS_EXANT, "
                                    "AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_COSTO, AJDE_ANULADO) "
                                    "values (?, ?, ?, ?, '01', ?, ?, 'UND', 1, ?, 0, 'N')"),
                     {id, ++item, QString::fromLatin1(articulo), QString::fromLatin1(articulo), QVariant::fromValue(dec(leida)),
                      QVariant::fromValue(dec(conteo)), lote ? QVariant(QString::fromLatin1(lote)) : QVariant()});
        if (en_efecto)
            loc.exec(loc.companyPath(), QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = ?"), {id});
    }
    // The list of entries and adjustments of prefix ZQ, line by line, printed with keys into a PDF file.
    QString imprima()
    {
        auto *r = abra<Tfrngcronologico>("Tfrngcronologico");
        if (!r)
            return {};
        marque(r->Entr);
        marque(r->Ajus);
        marque(r->CkDetalle);
        escriba(r->Pref, QStringLiteral("ZQ"));
        const QString nombre = carpeta.filePath(QStringLiteral("cronologico"));
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            d->RbArchivo->setFocus();
            QTest::keyClick(d->RbArchivo, Qt::Key_Space);
            d->EdArchivo->selectAll();
            QTest::keyClicks(d->EdArchivo, nombre);
            d->CbFormato->setCurrentIndex(d->CbFormato->findText(QStringLiteral("Adobe Acrobat (PDF)")));
            d->BtOk->setFocus();
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        return textoPdf(nombre + QStringLiteral(".pdf"));
    }
    // The figures printed on the line of `articulo` (and `lote`) under the document numbered `numero`:
    // the stock before, the quantity, the adjustment, the cost and the total.
    static QStringList cifras(const QString &texto, const char *numero, const char *articulo, const char *lote = nullptr)
    {
        bool en_documento = false;
        for (const QString &l : texto.split(u'\n')) {
            if (l.contains(QStringLiteral("ZQ-")))
                en_documento = l.contains(QStringLiteral("ZQ-") + QString::fromLatin1(numero));
            if (!en_documento || !l.contains(QStringLiteral(" ") + QString::fromLatin1(articulo) + QStringLiteral(" ")))
                continue;
            if (lote && !l.contains(QString::fromLatin1(lote)))
                continue;
            const QString resto = l.mid(l.indexOf(lote ? QString::fromLatin1(lote) : QStringLiteral("LISTADO ") + QString::fromLatin1(articulo)));
            QStringList numeros;
            static const QRegularExpression cifra(QStringLiteral("^-?[0-9][0-9,]*\\.[0-9]+$"));
            for (const QString &t : resto.split(u' ', Qt::SkipEmptyParts))
                if (cifra.match(t).hasMatch())
                    numeros << t;
            return numeros;
        }
        return {};
    }
    QTemporaryDir carpeta;
};

TEST_F(ComprobantesImpresoTest, EachLineShowsWhatItDid)
{
    const QDate d1(2026, 12, 1), d2(2026, 12, 2), d3(2026, 12, 3), d4(2026, 12, 4);
    entrada(9601, d1, {{"ZQB1", "23", nullptr}, {"ZQB2", "36", nullptr}, {"ZQL1", "3", "LUX01"}, {"ZQL1", "47", "LUX02"}});
    // In effect: 23 → 20, lot LUX01 3 → 10, 36 → 30 (the screen's readings are stale: the database reads
    // the stock itself).
    ajuste(9610, d3, true, {{"ZQB1", "0", "20", nullptr}, {"ZQL1", "0", "10", "LUX01"}, {"ZQB2", "0", "30", nullptr}});
    // A count: it moves nothing, whatever it found.
    ajuste(9611, d4, false, {{"ZQB2", "30", "33", nullptr}});
    // An entry of a lot the warehouse never had, and one back-dated before the adjustment.
    entrada(9602, d4, {{"ZQL1", "10", "LUX03"}});
    entrada(9603, d2, {{"ZQB1", "1", nullptr}});
    // Wide figures: every one of them printed whole, none over its neighbour.
    entrada(9604, d1, {{"ZQB3", "123456.78", nullptr}}, "7680.16");
    ajuste(9612, d4, true, {{"ZQB3", "0", "0", nullptr}});

    const QString texto = imprima();
    ASSERT_FALSE(texto.isEmpty());
    // Stock before, quantity, adjustment, cost, total.
    struct Caso {
        const char *numero, *articulo, *lote;
        QStringList cifras;
    };
    const Caso casos[] = {
        {"009610", "ZQB1", nullptr, {"23", "20", "-3", "100", "-300"}},
        {"009610", "ZQL1", "LUX01", {"3", "10", "7", "100", "700"}},
        {"009610", "ZQB2", nullptr, {"36", "30", "-6", "100", "-600"}},
        {"009611", "ZQB2", nullptr, {"30", "33", "0", "0", "0"}},
        {"009602", "ZQL1", "LUX03", {"0", "10", "10", "100", "1000"}},
        {"009603", "ZQB1", nullptr, {"23", "1", "1", "100", "100"}},
        {"009601", "ZQL1", "LUX02", {"0", "47", "47", "100", "4700"}},
        {"009604", "ZQB3", nullptr, {"0", "123456.78", "123456.78", "7680.16", "948167823.48"}},
        {"009612", "ZQB3", nullptr, {"123456.78", "0", "-123456.78", "7680.16", "-948167823.48"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.articulo);
        QStringList esperadas;
        for (const QString &s : c.cifras)
            esperadas << db::formatNumber(*db::Decimal::parse(s), 2, db::localeStyle());
        EXPECT_EQ(cifras(texto, c.numero, c.articulo, c.lote), esperadas) << texto.toStdString();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("…"))) << texto.toStdString();
}

}  // namespace comprobantes_reportes_test
