// The documents per item and the comparison of two periods:
// REP_COMPROBANTES_ARTICULO, REP_AJUSTES_ARTICULO and
// COMPARA_MOVIMIENTO_ARTICULO over documents written through their own tables
// (so the ledger moves as a saved document moves it), checked against the
// document lines, the ledger's rows and its stock reader; and the screens
// Tfrngcomproxart and Tfrngcompara driven by keys on the real program over the
// demo company.

#include "reportes/rango_fixture.h"
#include "reportes/reportes_fixture.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datebox.h"
#include "reports/rngcompara.h"
#include "reports/rngcomproxart.h"
#include "shell/dm.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace documentos_articulo {

using db::Decimal;

// Thirteen values go in by position: document type, detail flag, first and last date, item bounds,
// family bounds, two further bounds the tests leave null, the letters C and G, and the branch.
// comprobantes() builds the list in this order, so a change to the procedure's parameters has to
// be made in both places.
const QString kComprobantes = QStringLiteral("select * from REP_COMPROBANTES_ARTICULO(?, ?, ?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?, ?, ?)");
// Twelve values, with no document type in front. The two letters go in as G, then C, the reverse
// of the call above, so a parameter list cannot be copied from one to the other.
const QString kAjustes = QStringLiteral("select * from REP_AJUSTES_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// Fourteen values: the two periods as four dates, the item and family bounds, two null bounds, G
// and C, then the warehouse bounds. There is no branch here; the warehouses narrow the answer
// instead.
const QString kCompara = QStringLiteral("select * from COMPARA_MOVIMIENTO_ARTICULO(?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?)");
// Both ends belong to the period. The fixture's documents are dated inside it except entry 9004 of
// 10 October, which gives November an opening stock.
const QDate kNoviembre(2026, 11, 1), kFinNoviembre(2026, 11, 30);
// Entry 9001 and the reservation carry this third party. The fixture does not insert it, so it has
// to be in the company already, with the name that the first test expects.
const QString kNit = QStringLiteral("890900123");

// A document line: item, quantity in the line's unit, factor, and what the kind
// keeps of its value.
struct Linea {
    const char *articulo;
    // Base units are this times the factor: 2 packs of 12 are listed as 24. The numbers stay text
    // here, so a table of lines can be written as plain literals, and n() turns them into decimals
    // when they are bound.
    const char *cantidad;
    const char *factor = "1";
    // The meaning changes with the writer. entrada() stores it as the line's total, orden() as the
    // cost of one unit, and the other writers do not read it.
    const char *total = "0";  // entries: the line's total; orders: the unit cost
    const char *iva = "0";  // entries: the VAT amount
    const char *ivaporc = "0";
    // entrada() is the one writer that reads this. The others put the header's warehouse on their
    // lines, or none at all for a transfer.
    const char *bodega = nullptr;  // the header's when none
};

// Writes one small set of documents before each test and offers the readers the tests share: the
// procedures' rows, those rows flattened to text, and the ledger row behind a document line. The
// ids and numbers are fixed, and the expected rows name them, so a new document or a changed
// quantity in SetUp() alters the expectations of several tests at once.
class DocumentosTest : public reportes_fixture::ReporteTest {
protected:
    void SetUp() override
    {
        // The base prepares the connection and the helpers used below, so it has to run first.
        ReporteTest::SetUp();
        // A fatal assertion inside the base SetUp() returns from that function alone. Without this
        // check the documents would be written over a half prepared fixture and the first error
        // would be hidden by later ones.
        if (HasFatalFailure())
            return;
        familia();
        // ZD1 keeps stock by warehouse; ZD2 (subgroup S1) comes in packs of 12.
        articulo(QStringLiteral("ZD1"));
        articulo(QStringLiteral("ZD2"), "B", "S1");
        // The figures are chosen to give round costs. ZD1 is 1190 less 190 of VAT over 10 units,
        // which is 100 each; ZD2 is 2400 over 2 packs of 12, which is 24 units at 100 each.
        entrada(9001, "0000", "900001", QDate(2026, 11, 5), "01", {{"ZD1", "10", "1", "1190", "190", "19"}, {"ZD2", "2", "12", "2400"}},
                kNit);
        // A second prefix and a second warehouse for the same item, so that the summary by prefix
        // and the branch filter have something to separate. Its cost is 600 / 5 = 120, and it has
        // no third party.
        entrada(9002, "MED", "900002", QDate(2026, 11, 20), "02", {{"ZD1", "5", "1", "600"}});
        // Saved as a live document and annulled by the update that follows, so the annulment
        // reaches an entry already written. Its 7 units must be missing from both the listing and
        // the stock the adjustment finds.
        entrada(9003, "0000", "900003", QDate(2026, 11, 10), "01", {{"ZD1", "7", "1", "700"}});
        exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 9003"));
        // The one document before November. Its 3 units are the opening balance of the second
        // period in the comparison and the whole movement of the first.
        entrada(9004, "0000", "900004", QDate(2026, 10, 10), "01", {{"ZD1", "3", "1", "300"}});
        // The negative id is what marks the draft; the rest is a normal entry dated inside the
        // period. Its 8 units must not reach the stock either, or the adjustment below would not
        // find 7.
        entrada(-9005, "0000", "900005", QDate(2026, 11, 12), "01", {{"ZD1", "8", "1", "800"}});  // a draft
        // salida() ignores the total and the VAT amount; the two zeros are there to reach the
        // percentage, 19. The cost is left to the ledger, and the tests read it from there.
        salida(9101, "900101", QDate(2026, 11, 25), "01", {{"ZD1", "4", "1", "0", "0", "19"}});
        // One line moves 2 units out of 01 and into 02, so the ledger has two rows for it. The
        // listing shows the leaving one.
        traslado(9201, "900201", QDate(2026, 11, 26), "01", "02", {{"ZD1", "2"}});
        // It sets 3 units aside without moving them, which is why they are not subtracted in the
        // sum for the adjustment below.
        reserva(9301, "900301", QDate(2026, 11, 27), "01", {{"ZD1", "3"}});
        // The fourth figure is the unit cost here: 6 units at 50 are listed with a total of 300.
        orden(9401, "900401", QDate(2026, 11, 27), "02", {{"ZD2", "6", "1", "50", "0", "19"}});
        // The adjustment finds 3 + 10 - 4 - 2 = 7 in warehouse 01 and counts 9; a
        // count moves nothing.
        ajuste(9501, "900501", QDate(2026, 11, 28), "01", true, {{"ZD1", "9"}});
        // Saved as not adjusting, so the 99 counted units of ZD2 must show up neither in the
        // listings nor in the ledger's balances.
        ajuste(9502, "900502", QDate(2026, 11, 28), "01", false, {{"ZD2", "99"}});
    }

    // Writes the header and its lines in a single transaction, the header first because the lines
    // refer to its id. The document type, 11, is fixed in the statement. The other writers below
    // follow the same shape with their own tables and type.
    void entrada(int id, const char *prefijo, const char *numero, const QDate &fecha, const char *bodega, const QList<Linea> &lineas,
                 const QString &nit = {})
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, "
                                           "ENTR_NUMERO, ENTR_FECHA, "
                                           "ENTR_CONC, ENTR_IMPTOS, TERC_NIT, ENTR_ANULADO, ENTR_USUARIO) "
                                           "values (?, 11, ?, ?, ?, ?, 'COMPRA DE PRUEBA', 'N', ?, 'N', "
                                           "'ADMIN')"));
        // An empty third party is bound as null, not as an empty text, so the entry has no third
        // party instead of one with a blank code.
        c.bindAll({id, t(prefijo), t(bodega), t(numero), fecha, nit.isEmpty() ? QVariant() : QVariant(nit)});
        c.execute(&tr);
        // Lines are numbered from 1. asiento() finds a ledger row by this number, so the order of
        // the lines in the list matters.
        int item = 0;
        for (const Linea &l : lineas) {
            // The unit cost is written as 0 on purpose of the checks: the cost of 100 or 120 the
            // tests expect has to be worked out from the total, the VAT amount and the quantity in
            // base units.
            db::Statement d(tr, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, "
                                               "ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, "
                                               "ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, "
                                               "ENDE_TOTAL, ENDE_IVAMONTO, "
                                               "ENDE_IVAPORC, ENDE_ANULADO) values (?, ?, ?, ?, "
                                               "?, ?, 'UND', ?, 0, ?, ?, ?, 'N')"));
            // The item code is bound twice, as the bar code read and as the item. The warehouse is
            // the line's own when it has one, otherwise the header's.
            d.bindAll({id, ++item, t(l.articulo), t(l.articulo), t(l.bodega ? l.bodega : bodega), n(l.cantidad), n(l.factor), n(l.total),
                       n(l.iva), n(l.ivaporc)});
            d.execute(&tr);
        }
        tr.commit();
    }
    // Type 12. The lines carry a quantity, a factor and a VAT percentage but no cost, so what the
    // report shows as cost can be compared with what the ledger posted for the line.
    void salida(int id, const char *numero, const QDate &fecha, const char *bodega, const QList<Linea> &lineas)
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, "
                                           "BODE_COD, SALI_NUMERO, SALI_FECHA, "
                                           "SALI_CONC, SALI_ANULADO, SALI_USUARIO) values (?, "
                                           "12, '0000', ?, ?, ?, 'SALIDA DE PRUEBA', "
                                           "'N', 'ADMIN')"));
        c.bindAll({id, t(bodega), t(numero), fecha});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            db::Statement d(tr, QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, "
                                               "SADE_CODBAR, ARTI_COD, BODE_COD, "
                                               "SADE_CANT, SADE_UNIDAD, SADE_FACTOR, "
                                               "SADE_IVAPORC, SADE_ANULADO) "
                                               "values (?, ?, ?, ?, ?, ?, 'UND', ?, ?, 'N')"));
            d.bindAll({id, ++item, t(l.articulo), t(l.articulo), t(bodega), n(l.cantidad), n(l.factor), n(l.ivaporc)});
            d.execute(&tr);
        }
        tr.commit();
    }
    // Type 13. The origin goes in the header's BODE_COD and the destination in TRAN_BODDES; the
    // lines have no warehouse, so both sides of the movement come from the header.
    void traslado(int id, const char *numero, const QDate &fecha, const char *origen, const char *destino, const QList<Linea> &lineas)
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, "
                                           "PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, "
                                           "TRAN_BODDES, TRAN_CONC, TRAN_CONFIRMA, "
                                           "TRAN_ANULADO, TRAN_USUARIO) "
                                           "values (?, 13, '0000', ?, ?, ?, ?, 'TRASLADO DE "
                                           "PRUEBA', 'N', 'N', 'ADMIN')"));
        c.bindAll({id, t(numero), fecha, t(origen), t(destino)});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            db::Statement d(tr, QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, "
                                               "TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, "
                                               "TRAS_UNIDAD, TRAS_FACTOR, TRAS_ANULADO) values "
                                               "(?, ?, ?, ?, ?, 'UND', ?, 'N')"));
            d.bindAll({id, ++item, t(l.articulo), t(l.articulo), n(l.cantidad), n(l.factor)});
            d.execute(&tr);
        }
        tr.commit();
    }
    // Type 17. The third party is the shared one, and the lines take no cost, which the listing
    // answers with zeros.
    void reserva(int id, const char *numero, const QDate &fecha, const char *bodega, const QList<Linea> &lineas)
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, "
                                           "RESE_NUMERO, RESE_FECHA, RESE_VENCE, "
                                           "BODE_COD, TERC_NIT, RESE_CONC, RESE_ANULADO, RESE_USUARIO) "
                                           "values (?, 17, '0000', ?, ?, ?, ?, ?, 'RESERVA DE PRUEBA', "
                                           "'N', 'ADMIN')"));
        // The due date is 30 days after the document's, so the reservation of 27 November lapses
        // on 27 December, after the period under test.
        c.bindAll({id, t(numero), fecha, fecha.addDays(30), t(bodega), kNit});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            // The quantity column is spelled RDSE_CANT while its neighbours begin with RSDE. It is
            // the table's column name and has to stay as it is.
            db::Statement d(tr, QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, "
                                               "RSDE_ITEM, RSDE_CODBAR, ARTI_COD, BODE_COD, "
                                               "RDSE_CANT, RSDE_UNIDAD, RSDE_FACTOR) values (?, "
                                               "?, ?, ?, ?, ?, 'UND', ?)"));
            d.bindAll({id, ++item, t(l.articulo), t(l.articulo), t(bodega), n(l.cantidad), n(l.factor)});
            d.execute(&tr);
        }
        tr.commit();
    }
    // Type 18. Like the reservation it leaves the stock alone, but its lines have a cost of their
    // own, taken from Linea::total.
    void orden(int id, const char *numero, const QDate &fecha, const char *bodega, const QList<Linea> &lineas)
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, "
                                           "PREF_PRE, ORIN_NUMERO, ORIN_FECHA, "
                                           "BODE_COD, ORIN_CONC, ORIN_ANULADO, ORIN_USUARIO) "
                                           "values (?, 18, '0000', ?, ?, ?, 'ORDEN DE PRUEBA', "
                                           "'N', 'ADMIN')"));
        c.bindAll({id, t(numero), fecha, t(bodega)});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            db::Statement d(tr, QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, "
                                               "ORID_CODBAR, ARTI_COD, BODE_COD, "
                                               "ORID_CANT, ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO, ORID_IVAPORC) "
                                               "values (?, ?, ?, ?, ?, ?, 'UND', ?, ?, ?)"));
            d.bindAll({id, ++item, t(l.articulo), t(l.articulo), t(bodega), n(l.cantidad), n(l.factor), n(l.total), n(l.ivaporc)});
            d.execute(&tr);
        }
        tr.commit();
    }
    // Type 14 in the ledger. The quantity of each line is the stock counted, not the difference:
    // counting 9 where 7 are found posts 2.
    void ajuste(int id, const char *numero, const QDate &fecha, const char *bodega, bool efecto, const QList<Linea> &lineas)
    {
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into AJUSTES (AJUS_ID, PREF_PRE, BODE_COD, "
                                           "AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                                           "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_USUARIO) "
                                           "values (?, '0000', ?, ?, ?, 'AJUSTE DE PRUEBA', 'P1', "
                                           "3, ?, 'ADMIN')"));
        // The column says "do not adjust", so the flag goes in inverted: efecto true is stored as
        // N, and a plain count as S.
        c.bindAll({id, t(bodega), t(numero), fecha, efecto ? QStringLiteral("N") : QStringLiteral("S")});
        c.execute(&tr);
        int item = 0;
        for (const Linea &l : lineas) {
            // The stock found is written as 0. The 7 the report must show as CANTANT is therefore
            // not taken from what the test wrote.
            db::Statement d(tr, QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, "
                                               "ARTI_COD, BODE_COD, "
                                               "AJUS_EXANT, AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJDE_COSTO) "
                                               "values (?, ?, ?, ?, ?, 0, ?, 'UND', ?, 0)"));
            d.bindAll({id, ++item, t(l.articulo), t(l.articulo), t(bodega), n(l.cantidad), n(l.factor)});
            d.execute(&tr);
        }
        tr.commit();
    }

    static QString t(const char *s) { return QString::fromLatin1(s); }
    // Wraps the decimal itself in the variant, so the quantity is bound as an exact number and not
    // as text or floating point.
    static QVariant n(const char *s) { return QVariant::fromValue(dec(s)); }

    // Runs the listing for one type. Called with the type and the detail flag alone it covers
    // November, all branches (0) and the two items of the fixture; the bounds are variants so that
    // a test can pass a null one for an open end. Nothing here adds an order, so the expected
    // lists also fix the order in which the procedure answers.
    QList<db::Row> comprobantes(int tipo, const char *detalle, const QDate &desde = kNoviembre, const QDate &hasta = kFinNoviembre,
                                int sucursal = 0, const QVariant &artDesde = QStringLiteral("ZD1"),
                                const QVariant &artHasta = QStringLiteral("ZD2"), const QVariant &famDesde = {},
                                const QVariant &famHasta = {})
    {
        return lea(kComprobantes, {tipo, QString::fromLatin1(detalle), desde, hasta, artDesde, artHasta, famDesde, famHasta, QVariant(),
                                   QVariant(), QStringLiteral("C"), QStringLiteral("G"), sucursal});
    }
    // The adjustments of November for the two items. The letters go in as G, then C, as this
    // procedure takes them.
    QList<db::Row> ajustes(const char *detalle, int sucursal = 0)
    {
        return lea(kAjustes, {QString::fromLatin1(detalle), kNoviembre, kFinNoviembre, QStringLiteral("ZD1"), QStringLiteral("ZD2"),
                              QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("G"), QStringLiteral("C"), sucursal});
    }
    // A row as "CODIGO|PREFIJO|NUMERO|CODBOD|CANT|COSTO|COSTOTOT|IVAPORC"
    // (numbers without trailing zeros).
    static QString linea(const db::Row &f)
    {
        QStringList c;
        for (const char *col : {"CODIGO", "PREFIJO", "NUMERO", "CODBOD"})
            c << texto(f, col);
        // A null number is written as "-" to tell it from a real zero. The summary's VAT
        // percentage comes out as "-", while a line without VAT gives 0.
        for (const char *col : {"CANT", "COSTO", "COSTOTOT", "IVAPORC"})
            c << (f.value(QString::fromLatin1(col)).isNull() ? QStringLiteral("-") : cifra(f, col).toPlainString());
        return c.join(u'|');
    }
    static QStringList lineas(const QList<db::Row> &filas)
    {
        QStringList r;
        for (const db::Row &f : filas)
            r << linea(f);
        return r;
    }
    // The ledger row of a document line, as the ledger holds it.
    db::Row asiento(int tipo, int id, int item, const char *lado = "")
    {
        // Annulled rows are skipped. lado is a piece of SQL added at the end of the condition; a
        // transfer needs it, since its line has one ledger row for each side and selectOne() must
        // be left with one of them.
        return admin.selectOne(QStringLiteral("select MVAR_CANT, MVAR_COSTO, MVAR_VALOR from MOVIMIENTO_ARTICULO "
                                              "where MVAR_TIPODOC = ? "
                                              "and MVAR_IDREF = ? and MVAR_ITEM = ? and MVAR_ANULADO = 'N' %1")
                                   .arg(QString::fromLatin1(lado)),
                               {tipo, id, item});
    }
    static QString plano(const Decimal &d) { return d.toPlainString(); }
    static QString redondeo2(const Decimal &d) { return d.roundTo(2).toPlainString(); }
};

// Each kind lists its lines of the period: the quantity in base units, the cost
// its document posted (the ledger's for what moves stock), the total at two
// decimals, the line's VAT percentage.
TEST_F(DocumentosTest, EachKindListsItsLinesOfThePeriod)
{
    // The costs of the outgoing documents and of the adjustment are read from the ledger and not
    // written as numbers, so the expected rows follow whatever the ledger posted.
    const db::Row salida = asiento(12, 9101, 1);
    const db::Row ajuste = asiento(14, 9501, 1);
    const Decimal costoSalida = cifra(salida, "MVAR_COSTO"), costoAjuste = cifra(ajuste, "MVAR_COSTO");
    // Fatal checks, because the expected texts below are built from these two rows. The ledger
    // holds what leaves as negative: the 4 units issued are -4, and the adjustment from 7 to 9 is
    // 2.
    ASSERT_EQ(cifra(salida, "MVAR_CANT"), dec("-4"));
    ASSERT_EQ(cifra(ajuste, "MVAR_CANT"), dec("2"));
    // Turned positive, as the listing shows an issue with positive quantity and total.
    const Decimal valorSalida = -cifra(salida, "MVAR_VALOR");
    const Decimal valorAjuste = cifra(ajuste, "MVAR_VALOR");
    struct Caso {
        int tipo;
        QStringList esperadas;
    };
    // Each text is written in the form linea() gives. The entries come by item and then prefix, so
    // ZD1 with prefix 0000 stands before ZD1 with MED, and ZD2 is last. Types 15 and 16 have no
    // document in the fixture and must answer an empty list, not an error.
    const Caso casos[] = {
        {11, {"ZD1|0000|900001|01|10|100|1000|19", "ZD1|MED|900002|02|5|120|600|0", "ZD2|0000|900001|01|24|100|2400|0"}},
        {12, {"ZD1|0000|900101|01|4|" + plano(costoSalida) + "|" + redondeo2(valorSalida) + "|19"}},
        // The transfer by its leaving side: once, from its origin.
        {13,
         {"ZD1|0000|900201|01|2|" + plano(cifra(asiento(13, 9201, 1, "and MVAR_CANT < 0"), "MVAR_COSTO")) + "|" +
          redondeo2(-cifra(asiento(13, 9201, 1, "and MVAR_CANT < 0"), "MVAR_VALOR")) + "|0"}},
        // The adjustment in effect by the difference it made; the count is not
        // there.
        {14, {"ZD1|0000|900501|01|2|" + plano(costoAjuste) + "|" + redondeo2(valorAjuste) + "|0"}},
        {15, {}},
        {16, {}},
        // Reservations carry no cost; the order its line's.
        {17, {"ZD1|0000|900301|01|3|0|0|0"}},
        {18, {"ZD2|0000|900401|02|6|50|300|19"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        const QList<db::Row> filas = comprobantes(caso.tipo, "S");
        EXPECT_EQ(lineas(filas), caso.esperadas);
        const QString nombre = value(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = ?"), {caso.tipo}).toString();
        for (const db::Row &f : filas) {
            EXPECT_EQ(texto(f, "NOMTIPO"), nombre.trimmed());
            EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate().month(), 11);
            EXPECT_FALSE(texto(f, "CONCEPTO").isEmpty());
            EXPECT_EQ(texto(f, "NOMFAMI"), QStringLiteral("FAMILIA DE REPORTES"));
        }
    }
    // The entry's third party with its name; the item's last cost beside the
    // line.
    const QList<db::Row> entradas = comprobantes(11, "S");
    // Fatal, because first() may not be called on an empty list.
    ASSERT_FALSE(entradas.isEmpty());
    EXPECT_EQ(texto(entradas.first(), "NIT"), kNit);
    EXPECT_EQ(texto(entradas.first(), "NOMTERC"), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    for (const db::Row &f : entradas) {
        // The last cost belongs to the item, not to the line, so both entries of ZD1 must show the
        // same one even though they were bought at 100 and 120. The total beside it is that cost
        // times the line's quantity, at two decimals.
        const Decimal ultimo =
            db::toDecimalOrZero(value(QStringLiteral("select SAAR_ULTIMO from SALDOS_ARTICULO where ARTI_COD = ?"), {texto(f, "CODIGO")}));
        EXPECT_EQ(cifra(f, "ULTCOSTO"), ultimo);
        EXPECT_EQ(cifra(f, "ULTCOSTOTOT"), (cifra(f, "CANT") * ultimo).roundTo(2));
    }
}

// Without the detail: one row per item and prefix, the sums of its lines, the
// cost their average.
TEST_F(DocumentosTest, TheSummaryAddsTheLinesOfEachItemAndPrefix)
{
    // Types 15 and 16 are left out, as the fixture has nothing to add up for them. The detailed
    // rows of the same procedure are summed here and compared with its own summary; the test above
    // ties those detailed rows to the documents.
    for (int tipo : {11, 12, 13, 14, 17, 18}) {
        SCOPED_TRACE(tipo);
        std::map<QString, std::pair<Decimal, Decimal>> sumas;
        for (const db::Row &f : comprobantes(tipo, "S")) {
            // The first access to a key creates the pair with both decimals at zero, so the sums
            // need no preparation.
            auto &s = sumas[texto(f, "CODIGO") + u'|' + texto(f, "PREFIJO")];
            s.first += cifra(f, "CANT");
            s.second += cifra(f, "COSTOTOT");
        }
        const QList<db::Row> filas = comprobantes(tipo, "N");
        ASSERT_EQ(filas.size(), int(sumas.size()));
        for (const db::Row &f : filas) {
            const QString clave = texto(f, "CODIGO") + u'|' + texto(f, "PREFIJO");
            // Checked before the lookups below, because sumas[clave] would add a missing key with
            // zeros and turn a wrong row into a confusing difference of amounts.
            ASSERT_TRUE(sumas.count(clave)) << clave.toStdString();
            EXPECT_EQ(cifra(f, "CANT"), sumas[clave].first) << clave.toStdString();
            EXPECT_EQ(cifra(f, "COSTOTOT"), sumas[clave].second) << clave.toStdString();
            if (cifra(f, "CANT") != Decimal()) {
                // The average is compared at two decimals on both sides, since a division may
                // leave more digits than the total carries. A row with quantity zero is skipped
                // above, as it has no average.
                EXPECT_EQ(cifra(f, "COSTO").roundTo(2), (cifra(f, "COSTOTOT") / cifra(f, "CANT")).roundTo(2)) << clave.toStdString();
            }
            // These belong to single documents. A row that stands for several of them must leave
            // them null instead of showing those of one line.
            for (const char *vacia : {"NUMERO", "FECHA", "CODBOD", "CONS", "NIT"})
                EXPECT_TRUE(f.value(QString::fromLatin1(vacia)).isNull()) << vacia;
        }
    }
    // Written out once in full as well, so that the comparison above cannot pass with two empty
    // answers. The VAT percentage is null here, shown as "-".
    EXPECT_EQ(lineas(comprobantes(11, "N")),
              (QStringList{"ZD1|0000|||10|100|1000|-", "ZD1|MED|||5|120|600|-", "ZD2|0000|||24|100|2400|-"}));
}

// Annulled documents, drafts and documents outside the period are not listed;
// the period's ends count.
TEST_F(DocumentosTest, AnnulledDraftsAndOtherDatesAreLeftOut)
{
    const QStringList noviembre = lineas(comprobantes(11, "S"));
    for (const char *fuera : {"900003", "900004", "900005"})
        for (const QString &l : noviembre)
            EXPECT_FALSE(l.contains(QString::fromLatin1(fuera))) << l.toStdString();
    struct Caso {
        QDate desde, hasta;
        QStringList numeros;
    };
    // The first range starts on the day of 900004 and ends on the day of 900001, which proves both
    // ends count; 900001 appears twice because it has a line for each item. The second also spans
    // the annulled entry of the 10th and the draft of the 12th, and must give 900002 alone. The
    // last one is reversed and gives nothing.
    const Caso casos[] = {{QDate(2026, 10, 10), QDate(2026, 11, 5), {"900004", "900001", "900001"}},
                          {QDate(2026, 11, 6), QDate(2026, 11, 20), {"900002"}},
                          {QDate(2026, 11, 21), QDate(2026, 11, 30), {}},
                          {QDate(2026, 11, 30), QDate(2026, 11, 1), {}}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.desde.toString(Qt::ISODate).toStdString());
        QStringList numeros;
        for (const db::Row &f : comprobantes(11, "S", caso.desde, caso.hasta))
            numeros << texto(f, "NUMERO");
        EXPECT_EQ(numeros, caso.numeros);
    }
}

// A branch keeps its warehouses and those of no branch; the item and family
// bounds as given, open ends from null.
TEST_F(DocumentosTest, BranchesAndBounds)
{
    // Branch 0 stands for no restriction: the cases with 0 bring rows of both warehouses. The
    // cases show warehouse 01 under branch 1 and 02 under branch 2.
    struct Caso {
        int sucursal;
        QVariant artDesde, artHasta, famDesde, famHasta;
        QStringList esperadas;
    };
    const QVariant nada;
    // The fixture's family is ZR, so ZR to ZR keeps the three lines and ZS to ZZ, which starts
    // just after it, keeps none. The item with a quote at the end is bound as a value, so it
    // matches no item and does not break the statement.
    const Caso casos[] = {
        {1, QStringLiteral("ZD1"), QStringLiteral("ZD2"), nada, nada, {"ZD1|0000|900001|01", "ZD2|0000|900001|01"}},
        {2, QStringLiteral("ZD1"), QStringLiteral("ZD2"), nada, nada, {"ZD1|MED|900002|02"}},
        {0, QStringLiteral("ZD2"), QStringLiteral("ZD2"), nada, nada, {"ZD2|0000|900001|01"}},
        {0,
         QStringLiteral("ZD1"),
         QStringLiteral("ZD2"),
         QStringLiteral("ZR"),
         QStringLiteral("ZR"),
         {"ZD1|0000|900001|01", "ZD1|MED|900002|02", "ZD2|0000|900001|01"}},
        {0, QStringLiteral("ZD1"), QStringLiteral("ZD2"), QStringLiteral("ZS"), QStringLiteral("ZZ"), {}},
        {0, QStringLiteral("ZD1'"), QStringLiteral("ZD1'"), nada, nada, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.sucursal);
        QStringList r;
        // Keeps the first four fields, item, prefix, number and warehouse; the amounts are checked
        // in another test.
        for (const db::Row &f :
             comprobantes(11, "S", kNoviembre, kFinNoviembre, caso.sucursal, caso.artDesde, caso.artHasta, caso.famDesde, caso.famHasta))
            r << linea(f).section(u'|', 0, 3);
        EXPECT_EQ(r, caso.esperadas);
    }
    // Open item bounds list this report's items among every other.
    int nuestras = 0;
    // With null bounds the company's other items may come too, so the fixture's are counted by
    // their code: ZD1 twice and ZD2 once.
    for (const db::Row &f : comprobantes(11, "S", kNoviembre, kFinNoviembre, 0, QVariant(), QVariant()))
        nuestras += texto(f, "CODIGO").startsWith(QStringLiteral("ZD")) ? 1 : 0;
    EXPECT_EQ(nuestras, 3);
}

// The adjustments in effect: the stock found, the count, the difference at its
// cost, the percentage.
TEST_F(DocumentosTest, AdjustmentsShowTheStockBeforeAndAfter)
{
    const db::Row a = asiento(14, 9501, 1);
    const QList<db::Row> filas = ajustes("S");
    ASSERT_EQ(filas.size(), 1) << "the count of ZD2 adjusts nothing";
    const db::Row &f = filas.first();
    EXPECT_EQ(texto(f, "CODIGO"), QStringLiteral("ZD1"));
    EXPECT_EQ(texto(f, "NUMERO"), QStringLiteral("900501"));
    EXPECT_EQ(texto(f, "STAND"), QStringLiteral("P1"));
    EXPECT_EQ(texto(f, "CODBOD"), QStringLiteral("01"));
    EXPECT_EQ(cifra(f, "CANTANT"), dec("7"));
    // The stock reader is asked for the day before the adjustment, when 3 + 10 - 4 - 2 = 7 units
    // were in the warehouse. On the 28th it would already include the 2 that the adjustment added.
    EXPECT_EQ(cifra(f, "CANTANT"), existencia(QStringLiteral("ZD1"), QStringLiteral("01"), {}, QDate(2026, 11, 27)));
    EXPECT_EQ(cifra(f, "CANTNUE"), dec("9"));
    EXPECT_EQ(cifra(f, "AJUSCANT"), dec("2"));
    EXPECT_EQ(cifra(f, "COSTO"), cifra(a, "MVAR_COSTO"));
    EXPECT_EQ(cifra(f, "AJUSTOT"), cifra(a, "MVAR_VALOR").roundTo(2));
    // The difference over the stock found: 2 / 7 x 100 = 28.571..., kept at two decimals.
    EXPECT_EQ(cifra(f, "PORCENTA"), dec("28.57"));
    // Summed per item and prefix; another branch's warehouses have none.
    const QList<db::Row> resumen = ajustes("N");
    ASSERT_EQ(resumen.size(), 1);
    EXPECT_EQ(cifra(resumen.first(), "AJUSCANT"), dec("2"));
    EXPECT_TRUE(resumen.first().value(QStringLiteral("NUMERO")).isNull());
    // The adjustment was made in warehouse 01, which branch 2 does not include.
    EXPECT_TRUE(ajustes("S", 2).isEmpty());
    // Annulled, it is gone.
    exec(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 9501"));
    EXPECT_TRUE(ajustes("S").isEmpty());
}

// Two periods side by side per item and warehouse, each as the ledger's rows
// and its reader make it; the increments against the first period.
TEST_F(DocumentosTest, TheComparisonGivesEachPeriodAsTheLedgerHasIt)
{
    const QDate d1(2026, 10, 1), h1(2026, 10, 31), d2(2026, 11, 1), h2(2026, 11, 30);
    // Fixes the periods and the items, so that the calls below differ in the warehouse bounds
    // alone.
    auto lea_compara = [&](const QVariant &bodeDesde, const QVariant &bodeHasta) {
        return lea(kCompara, {d1, h1, d2, h2, QStringLiteral("ZD1"), QStringLiteral("ZD2"), QVariant(), QVariant(), QVariant(), QVariant(),
                              QStringLiteral("G"), QStringLiteral("C"), bodeDesde, bodeHasta});
    };
    const QList<db::Row> filas = lea_compara({}, {});
    QStringList vistas;
    for (const db::Row &f : filas) {
        const QString arti = texto(f, "CODIGO"), bode = texto(f, "CODBOD");
        vistas << arti + u'/' + bode;
        SCOPED_TRACE((arti + u'/' + bode).toStdString());
        // The expected figures are added up here from the item's ledger rows, limited to the
        // warehouse of the row being checked. The procedure is thus compared with the movements
        // and not with another report.
        const std::vector<reportes_fixture::Asiento> libro = asientos(arti);
        const QStringList b{bode};
        // An opening balance is what the ledger adds up to at the end of the day before the
        // period; the closing one includes the last day. Entries and exits are the same sum
        // limited to the period and to one sign of the quantity.
        EXPECT_EQ(cifra(f, "SALDOINI1"), suma(libro, d1.addDays(-1), b));
        EXPECT_EQ(cifra(f, "ENTRADAS1"), suma(libro, h1, b, nullptr, d1, 1));
        EXPECT_EQ(cifra(f, "SALIDAS1"), suma(libro, h1, b, nullptr, d1, -1));
        EXPECT_EQ(cifra(f, "SALDOFIN1"), suma(libro, h1, b));
        EXPECT_EQ(cifra(f, "SALDOINI2"), suma(libro, d2.addDays(-1), b));
        EXPECT_EQ(cifra(f, "ENTRADAS2"), suma(libro, h2, b, nullptr, d2, 1));
        EXPECT_EQ(cifra(f, "SALIDAS2"), suma(libro, h2, b, nullptr, d2, -1));
        EXPECT_EQ(cifra(f, "SALDOFIN2"), suma(libro, h2, b));
        // A second check that does not depend on suma(): the stock reader has to give the same
        // closing balance.
        EXPECT_EQ(cifra(f, "SALDOFIN2"), existencia(arti, bode, {}, h2));
        const std::pair<const char *, std::pair<const char *, const char *>> incrementos[] = {
            {"INCENT", {"ENTRADAS1", "ENTRADAS2"}}, {"INCSAL", {"SALIDAS1", "SALIDAS2"}}, {"INCSALDO", {"SALDOFIN1", "SALDOFIN2"}}};
        for (const auto &[inc, par] : incrementos) {
            const Decimal x1 = cifra(f, par.first), x2 = cifra(f, par.second);
            // There is no percentage over zero. When both periods are zero the increment is 0, and
            // when just the second has something it must be null, not a large number or an error.
            if (x1 == Decimal()) {
                if (x2 == Decimal()) {
                    EXPECT_EQ(cifra(f, inc), Decimal()) << inc;
                } else {
                    EXPECT_TRUE(f.value(QString::fromLatin1(inc)).isNull()) << inc;
                }
            } else {
                // The division uses the size of the first figure without its sign, so a rise stays
                // positive when it starts below zero: from -2 to 2 is 4 x 100 / 2 = 200, not -200.
                const Decimal base = x1 < Decimal() ? -x1 : x1;
                EXPECT_EQ(cifra(f, inc), ((x2 - x1) * dec("100") / base).roundTo(2)) << inc;
            }
        }
    }
    // Every warehouse the items had an effect in (another one, where only an
    // order or a reservation named them, shows zeros).
    for (const char *vista : {"ZD1/01", "ZD1/02", "ZD2/01"})
        EXPECT_TRUE(vistas.contains(QString::fromLatin1(vista))) << vista << " in " << vistas.join(' ').toStdString();
    // Fatal, as the figures that follow are all read from the first row.
    ASSERT_EQ(vistas.first(), QStringLiteral("ZD1/01"));
    // ZD1 in 01: 3 came in in October; in November 10 in, 4 out, 2 moved away, 2
    // found by the count.
    EXPECT_EQ(cifra(filas.first(), "ENTRADAS1"), dec("3"));
    // The 10 units bought plus the 2 found by the count; the adjustment counts as an entry because
    // its ledger quantity is positive.
    EXPECT_EQ(cifra(filas.first(), "ENTRADAS2"), dec("12"));
    // From 3 to 12 units: (12 - 3) x 100 / 3 = 300.
    EXPECT_EQ(cifra(filas.first(), "INCENT"), dec("300"));
    // The 3 of October plus 12 in, less the 4 issued and the 2 transferred. It equals the 9
    // counted, as nothing moves after the adjustment.
    EXPECT_EQ(cifra(filas.first(), "SALDOFIN2"), dec("9"));
    // From a closing balance of 3 to one of 9: (9 - 3) x 100 / 3 = 200.
    EXPECT_EQ(cifra(filas.first(), "INCSALDO"), dec("200"));
    EXPECT_TRUE(filas.first().value(QStringLiteral("INCSAL")).isNull()) << "nothing went out in October";
    // The warehouse bounds as given, an open end from null.
    const QVariant nada;
    // One warehouse, each end open in turn, and a code with a quote that no warehouse has. The
    // codes are compared as text.
    for (const auto &[desde, hasta] :
         {std::pair<QVariant, QVariant>{QStringLiteral("02"), QStringLiteral("02")},
          std::pair<QVariant, QVariant>{QStringLiteral("02"), nada}, std::pair<QVariant, QVariant>{nada, QStringLiteral("01")},
          std::pair<QVariant, QVariant>{QStringLiteral("0'"), QStringLiteral("0'")}}) {
        QStringList esperadas, vistas_rango;
        // What is expected comes from the unbounded answer, filtered here. That also requires the
        // bounded answer to keep the same order.
        for (const QString &v : vistas) {
            const QString bode = v.section(u'/', 1);
            if ((desde.isNull() || bode >= desde.toString()) && (hasta.isNull() || bode <= hasta.toString()))
                esperadas << v;
        }
        for (const db::Row &f : lea_compara(desde, hasta))
            vistas_rango << texto(f, "CODIGO") + u'/' + texto(f, "CODBOD");
        EXPECT_EQ(vistas_rango, esperadas) << desde.toString().toStdString() << ".." << hasta.toString().toStdString();
    }
    // A period that ends before it starts answers nothing.
    EXPECT_TRUE(lea(kCompara, {h1, d1, d2, h2, QStringLiteral("ZD1"), QStringLiteral("ZD2"), QVariant(), QVariant(), QVariant(), QVariant(),
                               QStringLiteral("G"), QStringLiteral("C"), QVariant(), QVariant()})
                    .isEmpty());
}

// --- the screens
// ---------------------------------------------------------------------------------

class DocumentosPantalla : public rango_fixture::RangoReporteTest {
protected:
    // A configuration value written as the owner, then read again by the program.
    void configure(const char *categoria, const char *propiedad, const QString &valor)
    {
        // Updates the setting when it is there and inserts it otherwise, so one test can switch
        // the same setting on and later off.
        loc.exec(loc.companyPath(),
                 QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, "
                                "CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                "values ('INVENTARIO', ?, ?, ?) matching "
                                "(CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                 {QString::fromLatin1(categoria), QString::fromLatin1(propiedad), valor});
        // The program works from the configuration it has loaded; without this call the screens
        // opened next would still follow the old value.
        fdm->cargue_configuracion();
    }
    // Opens the screen and moves the first date back to January; the last date stays at its
    // default, the end of December. The result may be null, so the callers check it before use.
    Tfrngcomproxart *comprobantes()
    {
        auto *r = abra<Tfrngcomproxart>("Tfrngcomproxart");
        if (r) {
            // The whole year: the demo's documents of every kind in the user's
            // branch, of several prefixes.
            r->EFecIni->setDate(QDate(2026, 1, 1));
        }
        return r;
    }
    // A kind chosen as a user does: its button focused, Space.
    static void elija(Tfrngcomproxart *r, int indice)
    {
        // The button is looked up by its id in the group, which is also the index that
        // comprobante() returns. The fatal check at the end leaves this helper alone, so a caller
        // goes on after a failure here.
        QAbstractButton *b = r->Rgcompr->button(indice);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        ASSERT_EQ(r->comprobante(), indice);
    }
    // Space toggles a check box, so this ticks one that was clear; on a ticked box it would clear
    // it.
    static void marque(QAbstractButton *casilla)
    {
        casilla->setFocus();
        QTest::keyClick(casilla, Qt::Key_Space);
    }
    // The old text is selected first, so that what is typed replaces it instead of being added to
    // it.
    static void escriba(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    // F2 with the print options cancelled, as corra(), keeping the title the run
    // composed (the screen closes after the run).
    ConsultaReporte corra_titulo(TRangoReporte *r, QString *titulo, QString *reporte = nullptr, QStringList *bandas = nullptr)
    {
        ConsultaReporte c;
        QPointer<TRangoReporte> vivo(r);
        // The handler is set before F2 is pressed, because the key press does not return until the
        // print options are closed. It reads the screen while it is still open. If the options
        // never appear the query stays empty, which is why the callers check the number of
        // parameters.
        cuando_aparezca_modal<TdtSetupForm>([&, vivo](TdtSetupForm *d) {
            if (vivo) {
                c = vivo->consulta_ejecutada();
                *titulo = vivo->ETit->text();
                if (reporte)
                    *reporte = vivo->reporte_elegido();
                if (bandas)
                    *bandas = vivo->bandas_sin_grupo();
            }
            // Leaves the modal form without printing. Without it the key press below would wait
            // for ever.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return c;
    }
    // The rows a run's statement answers, its prefixes.
    QSet<QString> prefijos(const ConsultaReporte &c)
    {
        // Runs the statement and gathers the prefixes without repetition, trimmed so that padding
        // does not matter.
        QSet<QString> r;
        for (const db::Row &f : filas(c))
            r << f.text(QStringLiteral("PREFIJO")).trimmed();
        return r;
    }
};

TEST_F(DocumentosPantalla, DocumentsPerItemOpenWithTheirDefaultsAndRunTheModelsArguments)
{
    auto *r = abra<Tfrngcomproxart>("Tfrngcomproxart");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Comprobantes por artículo"));
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    EXPECT_EQ(r->comprobante(), 0);
    EXPECT_FALSE(r->CkDetalle->isChecked());
    EXPECT_TRUE(r->Pref->text().isEmpty());
    EXPECT_EQ(r->Pref->maxLength(), 4);
    EXPECT_EQ(r->SpeedButton2->text(), QStringLiteral("Esc: Salir"));
    EXPECT_FALSE(r->bodini->isVisible()) << "no warehouse range";
    // The branch box is offered to a user of branch 0, the one without a fixed branch. For the
    // others the screen has to hide it.
    EXPECT_EQ(r->CboAgencia->isVisible(), fdm->agencia_usuario == 0);
    QStringList textos;
    for (QAbstractButton *b : r->Rgcompr->buttons())
        textos << b->text();
    EXPECT_EQ(textos, Tfrngcomproxart::comprobantes());
    // December has no entry in the user's warehouses: from the start of the year.
    r->EFecIni->setDate(QDate(2026, 1, 1));
    QString reporte;
    QStringList bandas;
    QString titulo;
    const ConsultaReporte c = corra_titulo(r, &titulo, &reporte, &bandas);
    // A fatal check, as the parameters are read by position below. The messages shown are added to
    // the output because a run without data or with an error leaves the query empty.
    ASSERT_EQ(c.parametros.size(), 13) << c.sql.toStdString() << errorTexts().join(" | ").toStdString()
                                       << informationTexts().join(" | ").toStdString();
    EXPECT_TRUE(c.sql.startsWith(QStringLiteral("select * from REP_COMPROBANTES_ARTICULO(")));
    EXPECT_EQ(c.parametros[0].toInt(), 11);
    EXPECT_EQ(c.parametros[1].toString(), QStringLiteral("N"));
    EXPECT_EQ(c.parametros[2].toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(c.parametros[3].toDate(), QDate(2026, 12, 31));
    // The item and family bounds and the two after them. Boxes left empty must travel as null,
    // which the procedure takes as an open end.
    for (int i = 4; i < 10; ++i)
        EXPECT_TRUE(c.parametros[i].isNull()) << i;
    EXPECT_EQ(c.parametros[10].toString(), QStringLiteral("C"));
    EXPECT_EQ(c.parametros[11].toString(), QStringLiteral("G"));
    // Taken from the user, so the run is limited to the user's branch without anything being
    // chosen on the screen.
    EXPECT_EQ(c.parametros[12].toInt(), fdm->agencia_usuario);
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral(" order by codigo, prefijo"))) << c.sql.toStdString();
    EXPECT_EQ(reporte, QStringLiteral("Comprarticons"));
    // With no subtotal chosen the screen drops the ten group headers and totals. The list holds
    // the bands to take out, not those to print.
    for (const char *b : {"Fami", "Grupo", "SubGrupo", "Marca", "SubM", "TotFami", "TotGrupo", "TotSubg", "TotMarca", "TotSubm"})
        EXPECT_TRUE(bandas.contains(QString::fromLatin1(b))) << b;
    // The title shows open item bounds as 0...zz although they were bound as null; the text is for
    // the reader and does not feed the query.
    EXPECT_EQ(titulo, QStringLiteral("Entradas;Código :0...zz Fechas:2026/01/01...2026/12/31"));
    EXPECT_FALSE(filas(c).isEmpty());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

// Each kind passes its document type (Reservas 17, Ordenes 18); "Ajustes
// saldos" runs its own procedure; the detail switches the report; the subtotal
// keeps its bands.
TEST_F(DocumentosPantalla, EachKindPassesItsTypeAndChoosesItsReport)
{
    struct Caso {
        int indice;
        bool detalle;
        int subtotal;
        const char *reporte;
        QStringList conservadas;
    };
    // The index plus 11 is the document type, so index 6 is 17 and index 7 is 18. Index 3 would be
    // 14 but runs the adjustments' own procedure and reports. Subtotals 1 to 3 nest family, group
    // and subgroup, each keeping the bands of the levels above it; 4 and 5 do the same with the
    // brand and its subdivision.
    const Caso casos[] = {
        {0, true, 0, "Comprartidet", {}},
        {1, false, 1, "Comprarticons", {"Fami", "TotFami"}},
        {2, true, 2, "Comprartidet", {"Fami", "Grupo", "TotFami", "TotGrupo"}},
        {3, false, 3, "Ajusarticons", {"Fami", "Grupo", "SubGrupo", "TotFami", "TotGrupo", "TotSubg"}},
        {3, true, 0, "Ajusartidet", {}},
        {4, false, 4, "Comprarticons", {"Marca", "TotMarca"}},
        {5, true, 5, "Comprartidet", {"Marca", "SubM", "TotMarca", "TotSubm"}},
        {6, false, 0, "Comprarticons", {}},
        {7, true, 0, "Comprartidet", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.indice);
        // A new screen for each case, since the run closes it.
        auto *r = comprobantes();
        ASSERT_NE(r, nullptr);
        elija(r, caso.indice);
        if (caso.detalle)
            marque(r->CkDetalle);
        r->Subt->setCurrentIndex(caso.subtotal);
        QString reporte, titulo;
        QStringList bandas;
        const ConsultaReporte c = corra_titulo(r, &titulo, &reporte, &bandas);
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        const bool ajustes = caso.indice == Tfrngcomproxart::kAjustes;
        ASSERT_EQ(c.parametros.size(), ajustes ? 12 : 13) << c.sql.toStdString();
        if (ajustes) {
            EXPECT_TRUE(c.sql.startsWith(QStringLiteral("select * from REP_AJUSTES_ARTICULO(")));
            EXPECT_EQ(c.parametros[0].toString(), QString::fromLatin1(caso.detalle ? "S" : "N"));
            // Subtotals 4 and 5 group by brand and send M; the rest send G. The letter is the
            // tenth value here and the twelfth in the documents' call.
            EXPECT_EQ(c.parametros[9].toString(), QString::fromLatin1(caso.subtotal >= 4 ? "M" : "G"));
            EXPECT_EQ(c.parametros[10].toString(), QStringLiteral("C"));
        } else {
            EXPECT_EQ(c.parametros[0].toInt(), caso.indice + 11);
            EXPECT_EQ(c.parametros[1].toString(), QString::fromLatin1(caso.detalle ? "S" : "N"));
            EXPECT_EQ(c.parametros[11].toString(), QString::fromLatin1(caso.subtotal >= 4 ? "M" : "G"));
        }
        // The detailed documents are further ordered by date, prefix, number and cons. The summary
        // has those columns empty, and the adjustments use an order of their own.
        EXPECT_EQ(c.sql.endsWith(QStringLiteral(", fecha, prefijo, numero, cons")), caso.detalle && !ajustes) << c.sql.toStdString();
        // The two answers must differ: a band is either taken out or expected to be kept, not both
        // and not neither.
        for (const char *b : {"Fami", "Grupo", "SubGrupo", "Marca", "SubM", "TotFami", "TotGrupo", "TotSubg", "TotMarca", "TotSubm"})
            EXPECT_NE(bandas.contains(QString::fromLatin1(b)), caso.conservadas.contains(QString::fromLatin1(b))) << b;
        EXPECT_TRUE(titulo.startsWith(Tfrngcomproxart::comprobantes()[caso.indice] + u';')) << titulo.toStdString();
        // Building the text proves little by itself; reading the rows makes the database accept
        // the statement with its conditions and order.
        filas(c);  // the statement runs
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    }
}

// The user's prefixes and a prefix typed: one condition joined to the other,
// each value bound; the adjustments take the prefix alone.
TEST_F(DocumentosPantalla, TheUsersPrefixesAndAPrefixTyped)
{
    configure("DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", QStringLiteral("SI"));
    // The user is given MED for document type 11 alone. The other types have no prefix of this
    // user from here.
    loc.exec(loc.companyPath(), QStringLiteral("update or insert into PREFIJOS_USUARIO (TIDO_COD, "
                                               "PREF_PRE, USER_COD) values (11, 'MED', "
                                               "'ADMIN') matching (TIDO_COD, PREF_PRE, USER_COD)"));
    // The two marks take the document type and the user, bound after the procedure's thirteen
    // values. PREFIJO without a table name is the column of the procedure's answer.
    const QString filtro = QStringLiteral(" WHERE EXISTS (SELECT u.USER_COD FROM PREFIJOS_USUARIO u "
                                          "WHERE u.TIDO_COD = ? AND "
                                          "u.PREF_PRE = PREFIJO AND u.USER_COD = ?)");
    {
        // The user's prefixes alone: only MED of the demo's three.
        auto *r = comprobantes();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->prefijos_por_usuario);
        const ConsultaReporte c = corra(r);
        EXPECT_TRUE(c.sql.contains(filtro)) << c.sql.toStdString();
        // The procedure's 13 values plus the type and the user.
        ASSERT_EQ(c.parametros.size(), 15);
        EXPECT_EQ(c.parametros[13].toInt(), 11);
        EXPECT_EQ(c.parametros[14].toString(), QStringLiteral("ADMIN"));
        EXPECT_EQ(prefijos(c), QSet<QString>{QStringLiteral("MED")});
    }
    {
        auto *r = comprobantes();
        ASSERT_NE(r, nullptr);
        escriba(r->Pref, QStringLiteral("MED"));
        QString titulo;
        const ConsultaReporte c = corra_titulo(r, &titulo);
        EXPECT_TRUE(c.sql.contains(filtro + QStringLiteral(" AND PREFIJO = ? order by"))) << c.sql.toStdString();
        // One more than before: the typed prefix goes last, in the order of the marks in the
        // statement.
        ASSERT_EQ(c.parametros.size(), 16);
        EXPECT_EQ(c.parametros[13].toInt(), 11);
        EXPECT_EQ(c.parametros[14].toString(), QStringLiteral("ADMIN"));
        EXPECT_EQ(c.parametros[15].toString(), QStringLiteral("MED"));
        EXPECT_EQ(prefijos(c), QSet<QString>{QStringLiteral("MED")});
        EXPECT_TRUE(titulo.endsWith(QStringLiteral(" Pref:MED"))) << titulo.toStdString();
    }
    // A prefix of the documents that is not the user's, and one with a quote:
    // nothing, said so.
    for (const char *prefijo : {"ITA", "M'D"}) {
        // ITA fails because of the user's condition and M'D because no document has it. The quote
        // travels as part of a bound value, so the outcome is the message of no data and not a
        // database error.
        SCOPED_TRACE(prefijo);
        QPointer<Tfrngcomproxart> r = comprobantes();
        ASSERT_TRUE(r);
        escriba(r->Pref, QString::fromLatin1(prefijo));
        // Each turn must see its own message, so those of the turn before are forgotten.
        dialogs.clear();
        QTest::keyClick(r->Pref, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        // After the run the screen may be deleted or just hidden, and both count as closed. The
        // QPointer turns null on deletion, which makes this safe to ask.
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
    {
        // The adjustments: the prefix, whatever the user's prefixes are.
        auto *r = comprobantes();
        ASSERT_NE(r, nullptr);
        elija(r, Tfrngcomproxart::kAjustes);
        escriba(r->Pref, QStringLiteral("0000"));
        const ConsultaReporte c = corra(r);
        EXPECT_TRUE(c.sql.contains(QStringLiteral(") WHERE PREFIJO = ? order by"))) << c.sql.toStdString();
        EXPECT_FALSE(c.sql.contains(QStringLiteral("PREFIJOS_USUARIO")));
        // Twelve values of the adjustments and the prefix. The count equals that of a documents'
        // call without conditions, but the last value here is the prefix and not the branch.
        ASSERT_EQ(c.parametros.size(), 13);
        EXPECT_EQ(c.parametros[12].toString(), QStringLiteral("0000"));
        EXPECT_EQ(prefijos(c), QSet<QString>{QStringLiteral("0000")}) << "the demo's adjustments in effect";
    }
    {
        // Without the configuration the prefix stands alone: one the user was not
        // given.
        configure("DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", QStringLiteral("NO"));
        auto *r = comprobantes();
        ASSERT_NE(r, nullptr);
        escriba(r->Pref, QStringLiteral("0000"));
        const ConsultaReporte c = corra(r);
        EXPECT_TRUE(c.sql.contains(QStringLiteral(") WHERE PREFIJO = ? order by"))) << c.sql.toStdString();
        // The user was given MED alone, yet 0000 is listed: with the setting off, the rows of
        // PREFIJOS_USUARIO no longer count.
        EXPECT_EQ(prefijos(c), QSet<QString>{QStringLiteral("0000")});
    }
}

TEST_F(DocumentosPantalla, AnEmptyResultSaysSoAndCloses)
{
    // A QPointer, because the screen closes itself when nothing is found and may be gone by the
    // last check.
    QPointer<Tfrngcomproxart> r = abra<Tfrngcomproxart>("Tfrngcomproxart");
    ASSERT_TRUE(r);
    escriba(r->Pref, QStringLiteral("Z'1"));
    QTest::keyClick(r->Pref, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// The export proposes "Ajusarti" with the adjustment columns for "Ajustes
// saldos", "CompArti" with the document columns otherwise.
TEST_F(DocumentosPantalla, TheExportNamesAndColumnsFollowTheKind)
{
    // The exported files go here and are removed with the folder when the test ends.
    QTemporaryDir dir;
    struct Caso {
        int indice;
        const char *propuesto;
        const char *cabecera;
    };
    // Index 3 has the stock before and after and the percentage; 0 and 6 share one set of columns,
    // which shows that the header depends on the procedure and not on the single kind. The order
    // of the columns is checked too, as the first line is compared whole.
    const Caso casos[] = {
        {3, "Ajusarti",
         "CODIGO,NOMBRE,UNIDAD,CODGRUPO,NOMGRUPO,CODSUBG,NOMSUBG,CODMARC,NOMMARC,"
         "CODBOD,STAND,PREFIJO,NUMERO,FECHA,"
         "CANTANT,CANTNUE,AJUSCANT,COSTO,AJUSTOT,PORCENTA,CODFAMI,NOMFAMI,"
         "CODSUBM,NOMSUBM"},
        {0, "CompArti",
         "CODIGO,NOMBRE,UNIDAD,CODGRUPO,NOMGRUPO,CODSUBG,NOMSUBG,CODMARC,NOMMARC,"
         "CODBOD,NOMTIPO,PREFIJO,NUMERO,FECHA,"
         "CONCEPTO,NIT,NOMTERC,CONS,CANT,COSTO,COSTOTOT,CODFAMI,NOMFAMI,CODSUBM,"
         "NOMSUBM,ULTCOSTO,ULTCOSTOTOT,IVAPORC"},
        {6, "CompArti",
         "CODIGO,NOMBRE,UNIDAD,CODGRUPO,NOMGRUPO,CODSUBG,NOMSUBG,CODMARC,NOMMARC,"
         "CODBOD,NOMTIPO,PREFIJO,NUMERO,FECHA,"
         "CONCEPTO,NIT,NOMTERC,CONS,CANT,COSTO,COSTOTOT,CODFAMI,NOMFAMI,CODSUBM,"
         "NOMSUBM,ULTCOSTO,ULTCOSTOTOT,IVAPORC"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.indice);
        QPointer<Tfrngcomproxart> r = comprobantes();
        ASSERT_TRUE(r);
        elija(r, caso.indice);
        marque(r->CkDetalle);
        const QString archivo = dir.filePath(QStringLiteral("salida%1.csv").arg(caso.indice));
        dialogs.clear();
        // Prepares the answer to the save dialog before F4 asks for it, so the export writes to
        // this file without a real dialog.
        dialogs.expectFile(archivo, 1);
        QTest::keyClick(r->ETit, Qt::Key_F4);
        QApplication::processEvents();
        ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1) << dialogs.texts().join(" | ").toStdString();
        for (const auto &llamada : dialogs.calls())
            if (llamada.kind == ui::RecordingDialogs::Kind::SaveFile) {
                // What the screen proposed, not the name the test answered with: the path has to
                // end in the proposed name with no extension.
                EXPECT_TRUE(llamada.dir.endsWith(u'/' + QString::fromLatin1(caso.propuesto))) << llamada.dir.toStdString();
            }
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readLine()).trimmed(), QString::fromLatin1(caso.cabecera));
        EXPECT_FALSE(f.atEnd()) << "rows follow";
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
}

// Each of the reports shown in the preview, with the demo's rows.
TEST_F(DocumentosPantalla, ThePreviewShowsEachReport)
{
    struct Caso {
        int indice;  // -1: the comparison
        bool detalle;
    };
    for (const Caso caso : {Caso{0, false}, Caso{0, true}, Caso{3, false}, Caso{3, true}, Caso{-1, false}}) {
        // A single number for the case: 31 is the adjustments with detail, 0 the entries without,
        // and -10 the comparison.
        SCOPED_TRACE(caso.indice * 10 + caso.detalle);
        QPointer<TRangoReporte> r;
        if (caso.indice >= 0) {
            Tfrngcomproxart *c = comprobantes();
            ASSERT_NE(c, nullptr);
            elija(c, caso.indice);
            c->CkDetalle->setChecked(caso.detalle);
            r = c;
        } else {
            r = abra<Tfrngcompara>("Tfrngcompara");
            ASSERT_TRUE(r);
        }
        // Stays at 0 if the preview never appears, so the check for at least one page also fails
        // when the run stops early, for instance for lack of data.
        int paginas = 0;
        // Both handlers are set before F2: the first accepts the print options with the preview
        // chosen, and that opens the form the second one waits for.
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
            paginas = v->paginas();
            // X closes the preview once its pages are counted; the run cannot end while that form
            // is open.
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_GE(paginas, 1) << informationTexts().join(" | ").toStdString();
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
}

// The comparison: two periods, typed warehouse codes bound as values, the items
// without balance nor movement left out unless asked for.
TEST_F(DocumentosPantalla, TheComparisonsPeriodsWarehousesAndItsRowsWithoutMovement)
{
    {
        auto *r = abra<Tfrngcompara>("Tfrngcompara");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Comparativo por artículo"));
        for (ui::DateBox *d : {r->EFecIni1, r->EFecIni2})
            EXPECT_EQ(d->date(), QDate(2026, 12, 1));
        for (ui::DateBox *d : {r->EFecFin1, r->EFecFin2})
            EXPECT_EQ(d->date(), QDate(2026, 12, 31));
        EXPECT_FALSE(r->EFecIni->isVisible());
        EXPECT_FALSE(r->CboAgencia->isVisible());
        EXPECT_FALSE(r->ckMov->isChecked());
        EXPECT_EQ(r->SpeedButton2->text(), QStringLiteral("Esc:Cancelar"));
        // Both periods start out as December. Moving the first to November makes them differ, so
        // that swapped parameters would be noticed below.
        r->EFecIni1->setDate(QDate(2026, 11, 1));
        r->EFecFin1->setDate(QDate(2026, 11, 30));
        escriba(r->EBodIni, QStringLiteral("01"));
        escriba(r->EBodFin, QStringLiteral("01"));
        QString reporte, titulo;
        QStringList bandas;
        const ConsultaReporte c = corra_titulo(r, &titulo, &reporte, &bandas);
        ASSERT_EQ(c.parametros.size(), 14) << c.sql.toStdString() << errorTexts().join(" | ").toStdString();
        EXPECT_EQ(c.parametros[0].toDate(), QDate(2026, 11, 1));
        EXPECT_EQ(c.parametros[1].toDate(), QDate(2026, 11, 30));
        EXPECT_EQ(c.parametros[2].toDate(), QDate(2026, 12, 1));
        EXPECT_EQ(c.parametros[3].toDate(), QDate(2026, 12, 31));
        EXPECT_EQ(c.parametros[12].toString(), QStringLiteral("01"));
        EXPECT_EQ(c.parametros[13].toString(), QStringLiteral("01"));
        // The condition looks at opening balances and movements. Closing balances need no mention:
        // with nothing at the start and nothing moved they are zero as well.
        EXPECT_TRUE(c.sql.contains(QStringLiteral(" where (SALDOINI1 <> 0 OR SALDOINI2 <> 0 OR ENTRADAS1 "
                                                  "<> 0 OR ENTRADAS2 <> 0 OR "
                                                  "SALIDAS1 <> 0 OR SALIDAS2 <> 0)")))
            << c.sql.toStdString();
        EXPECT_TRUE(c.sql.endsWith(QStringLiteral(" order by CODBOD, codigo"))) << c.sql.toStdString();
        EXPECT_EQ(reporte, QStringLiteral("Comparativo"));
        EXPECT_TRUE(bandas.contains(QStringLiteral("Fami")));
        EXPECT_EQ(titulo, QStringLiteral("Orden:Código :0...zz;Agrup:Ninguno"));
        const QList<db::Row> rows = filas(c);
        EXPECT_FALSE(rows.isEmpty());
        for (const db::Row &f : rows) {
            EXPECT_EQ(f.text(QStringLiteral("CODBOD")).trimmed(), QStringLiteral("01"));
            // The same six columns are looked at again in the rows, so the condition is checked by
            // its effect and not just by its text.
            bool algo = false;
            for (const char *col : {"SALDOINI1", "SALDOINI2", "ENTRADAS1", "ENTRADAS2", "SALIDAS1", "SALIDAS2"})
                algo = algo || db::toDecimalOrZero(f.value(QString::fromLatin1(col))) != db::Decimal();
            EXPECT_TRUE(algo) << f.text(QStringLiteral("CODIGO")).toStdString();
        }
    }
    {
        // Warehouses left empty: every one; asked for, the items without anything
        // too.
        auto *r = abra<Tfrngcompara>("Tfrngcompara");
        ASSERT_NE(r, nullptr);
        // Ticking the box removes the whole condition, and rows with nothing in the six columns
        // must come back.
        marque(r->ckMov);
        const ConsultaReporte c = corra(r);
        ASSERT_EQ(c.parametros.size(), 14) << c.sql.toStdString();
        EXPECT_TRUE(c.parametros[12].isNull() && c.parametros[13].isNull());
        EXPECT_FALSE(c.sql.contains(QStringLiteral(" where ")));
        QSet<QString> bodegas;
        bool sin_nada = false;
        for (const db::Row &f : filas(c)) {
            bodegas << f.text(QStringLiteral("CODBOD")).trimmed();
            bool algo = false;
            for (const char *col : {"SALDOINI1", "SALDOINI2", "ENTRADAS1", "ENTRADAS2", "SALIDAS1", "SALIDAS2"})
                algo = algo || db::toDecimalOrZero(f.value(QString::fromLatin1(col))) != db::Decimal();
            sin_nada = sin_nada || !algo;
        }
        // More than one warehouse has to appear, which shows that the two null bounds really leave
        // the range open.
        EXPECT_GT(bodegas.size(), 1);
        EXPECT_TRUE(sin_nada) << "some item of the demo has neither balance nor "
                                 "movement in a warehouse it once had";
    }
    {
        // A quote in a warehouse box is a value: nothing found, no error.
        QPointer<Tfrngcompara> r = abra<Tfrngcompara>("Tfrngcompara");
        ASSERT_TRUE(r);
        // The same odd code at both ends gives a range of one value that no warehouse has.
        escriba(r->EBodIni, QStringLiteral("0'"));
        escriba(r->EBodFin, QStringLiteral("0'"));
        QTest::keyClick(r->EBodIni, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
}

// Both screens are reached from the main window's menu.
TEST_F(DocumentosPantalla, TheMenuOpensBothScreens)
{
    const std::pair<const char *, const char *> entradas[] = {{"InfDocArticulo", "Tfrngcomproxart"}, {"InfComparativo", "Tfrngcompara"}};
    for (const auto &[accion, clase] : entradas) {
        SCOPED_TRACE(accion);
        ASSERT_TRUE(dispare_menu(w, QString::fromLatin1(accion)));
        QApplication::processEvents();
        int vistas = 0;
        // Counts the visible report screens of the expected name. Exactly one is required, so a
        // menu entry that opens nothing fails, and so does one that opens the screen twice.
        for (QWidget *p : QApplication::allWidgets())
            if (p->isVisible() && qobject_cast<TRangoReporte *>(p) && p->objectName() == QLatin1String(clase))
                ++vistas;
        EXPECT_EQ(vistas, 1) << clase;
    }
}

}  // namespace documentos_articulo
