// The purchase documents in the company database: what their rows, as the purchasing module writes
// them, leave in the stock ledger and its balances and in the audit trail, through registration,
// changes, annulment and deletion; the numbering rules; the role's rights; the demo's documents.
// docs/compras.md.

#include "stock/libro.h"

#include <map>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// How each purchase kind names its tables and columns.
struct Clase {
    int tipo;
    const char *cabecera, *id, *numero, *fecha, *anulado, *detalle, *linea, *cambieId, *prefijo;
};

const Clase kFactura{21, "FACTURAS_COMPRA", "FACO_ID", "FACO_NUMERO", "FACO_FECHA", "FACO_ANULADO", "FACTURAS_COMPRAS_DETALLE", "FCDE",
                     "CAMBIE_ID_COMPRAS", "FCP"};
const Clase kRemision{22, "REMISION_PROVEEDOR", "REPR_ID", "REPR_NUMERO", "REPR_FECHA", "REPR_ANULADO", "REMISION_PROVEEDOR_DET", "RPVD",
                      "CAMBIE_ID_REMIPROV", "RPR"};
const Clase kOrden{23, "ORDENES_COMPRA", "ORDC_ID", "ORDC_NUMERO", "ORDC_FECHA", "ORDC_ANULADO", "ORDENES_COMPRA_DETALLE", "OCDE",
                   "CAMBIE_ID_ORDENCOMP", "OC"};
const Clase kDevolucion{24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "DVCO_NUMERO", "DVCO_FECHA", "DVCO_ANULADO", "DEVOLUCIONES_COMPRAS_DET",
                        "DVCD", "CAMBIE_ID_DEVOLPROV", "DCP"};
const Clase kCotizacion{25, "COTIZACION_PROVEEDOR", "COPR_ID", "COPR_NUMERO", "COPR_FECHA", "COPR_ANULADO", "COTIZACIONES_PROVEEDOR_DET",
                        "CPDE", "CAMBIE_ID_COTICOMP", "CTZ"};
const Clase *const kClases[] = {&kFactura, &kRemision, &kOrden, &kDevolucion, &kCotizacion};

QString q(const char *texto) { return QString::fromLatin1(texto); }

// One line as the purchasing module writes it: quantity in the line's unit, unit cost before VAT, the
// line's consumption tax amount; VAT at 19 % of quantity × cost; total = value + VAT + consumption.
struct LineaCompra {
    QString arti;
    Decimal cant;
    Decimal costo;
    Decimal recibido;                       // an invoice line: what a remission already brought in
    QString unidad = QStringLiteral("UND");
    Decimal factor = Decimal(1);
    QString lote;
    Decimal consumo;
};

// One ledger row of a document: its line, item, quantity, costing, own cost (rows at the average: 0)
// and lot.
struct Fila {
    int item;
    QString arti;
    Decimal cant;
    char costeo;
    Decimal costo;
    QString lote;
    bool operator==(const Fila &) const = default;
};

void PrintTo(const Fila &f, std::ostream *os)
{
    *os << "[" << f.item << " " << f.arti.toStdString() << " " << f.cant.toString().toStdString() << " " << f.costeo << " "
        << f.costo.toString().toStdString() << " " << f.lote.toStdString() << "]";
}

// The purchasing module writes the purchase tables (read-only to the program's role): the database's
// owner writes them here.
class ComprasTest : public LibroDocumentoTest {
protected:
    const QDate hoy = QDate::currentDate();

    ComprasTest() : LibroDocumentoTest(true)
    {
        for (const char *a : {"T1", "T2"})
            articulo(q(a));
        articulo(QStringLiteral("T3"), QStringLiteral("UND"), QStringLiteral("L"));
        articulo(QStringLiteral("T4"));
        unidad(QStringLiteral("T4"), QStringLiteral("CAJ"), D("12"), D("12"));
        // The goods already in stock, a month back.
        grabe(11, 990001, 1, QStringLiteral("T1"), QStringLiteral("01"), hoy.addDays(-30), D("100"), qd(D("1000")), QStringLiteral("C"));
        grabe(11, 990001, 2, QStringLiteral("T2"), QStringLiteral("01"), hoy.addDays(-30), D("50"), qd(D("2500")), QStringLiteral("C"));
        grabe(11, 990001, 3, QStringLiteral("T3"), QStringLiteral("01"), hoy.addDays(-30), D("40"), qd(D("700")), QStringLiteral("C"),
              QStringLiteral("LT1"), hoy.addDays(300));
    }

    int nuevoId(const Clase &k) { return c.selectValue(QStringLiteral("execute procedure %1").arg(q(k.cambieId))).toInt(); }

    // A document of kind k with its lines; id 0 takes a new id, a negative id makes a draft.
    int documento(const Clase &k, const QString &numero, const QDate &fecha, const std::vector<LineaCompra> &lineas, int id = 0,
                  const QString &prefijo = {})
    {
        if (id == 0)
            id = nuevoId(k);
        c.execute(QStringLiteral("insert into %1 (%2, PREF_PRE, %3, %4, TERC_NIT, BODE_COD) values (?, ?, ?, ?, '890900123', '01')")
                      .arg(q(k.cabecera), q(k.id), q(k.numero), q(k.fecha)),
                  {id, prefijo.isEmpty() ? q(k.prefijo) : prefijo, numero, fecha});
        int item = 1;
        for (const LineaCompra &l : lineas)
            linea(k, id, item++, l);
        return id;
    }

    void linea(const Clase &k, int id, int item, const LineaCompra &l)
    {
        const QString p = q(k.linea);
        const Decimal base = l.cant.multiply(l.costo, db::Rounding::HalfEven);
        const Decimal iva = base.multiply(D("0.19"), db::Rounding::HalfEven);
        QString columnas = QStringLiteral("%1, %2_ITEM, ARTI_COD, BODE_COD, %2_CANT, %2_UNIDAD, %2_FACTOR, %2_PRUNIT, %2_IVAPORC, "
                                          "%2_IVAMONTO, %2_CONSUMO, %2_TOTAL").arg(q(k.id), p);
        QVariantList valores{id, item, l.arti, QStringLiteral("01"), qd(l.cant), l.unidad, qd(l.factor), qd(l.costo), 19, qd(iva),
                             qd(l.consumo), qd(base + iva + l.consumo)};
        if (k.tipo == 21 || k.tipo == 22 || k.tipo == 24) {
            columnas += QStringLiteral(", %1_LOTE, LOTE_VENCE").arg(p);
            valores << (l.lote.isEmpty() ? QVariant() : QVariant(l.lote)) << (l.lote.isEmpty() ? QVariant() : QVariant(hoy.addDays(200)));
        }
        if (k.tipo == 21) {
            columnas += QStringLiteral(", FCDE_REMISIONADO");
            valores << qd(l.recibido);
        }
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        c.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(q(k.detalle), columnas, marcas.join(u',')), valores);
    }

    QString anule(const Clase &k, int id, const QString &valor = QStringLiteral("S"))
    {
        return error(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(q(k.cabecera), q(k.anulado), q(k.id)), {valor, id});
    }

    int auditoria(int tipo, int id, const char *oper)
    {
        return c.selectValue(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = ?"),
                             {tipo, id, q(oper)})
            .toInt();
    }

    Decimal saldo(const QString &arti) { return numero(QStringLiteral("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = ? and BODE_COD = '01'"), {arti}); }

    // The document's ledger rows that count, by line.
    std::vector<Fila> filas(int tipo, int id)
    {
        std::vector<Fila> r;
        for (const db::Row &f : c.select(QStringLiteral("select MVAR_ITEM, ARTI_COD, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_LOTE "
                                                        "from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? "
                                                        "and MVAR_ANULADO = 'N' order by MVAR_ITEM"),
                                         {tipo, id})) {
            const char costeo = f.text(3).at(0).toLatin1();
            r.push_back({f.value(0).toInt(), f.text(1).trimmed(), dv(f.value(2)), costeo, costeo == 'C' ? dv(f.value(4)) : Decimal(),
                         f.text(5).trimmed()});
        }
        return r;
    }

    const QStringList todos{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")};
};

// An invoice and a remission bring their goods in at the line's own cost (value before VAT and
// consumption tax over the base quantity), a return takes them out at its own cost, or at the average
// when the line carries no value; each registration writes its audit row and moves the prefix on.
TEST_F(ComprasTest, RegisteredDocumentsMoveTheStockAtTheirOwnCost)
{
    const int f = documento(kFactura, QStringLiteral("000050"), hoy.addDays(-10),
                            {{QStringLiteral("T1"), D("10"), D("1500")},
                             {QStringLiteral("T4"), D("2"), D("12000"), {}, QStringLiteral("CAJ"), D("12"), {}, D("1200")},
                             {QStringLiteral("T3"), D("5"), D("700"), {}, QStringLiteral("UND"), D("1"), QStringLiteral("LT9")}});
    const int r = documento(kRemision, QStringLiteral("000050"), hoy.addDays(-8), {{QStringLiteral("T2"), D("8"), D("2600")}});
    const int d = documento(kDevolucion, QStringLiteral("000050"), hoy.addDays(-5),
                            {{QStringLiteral("T1"), D("3"), D("1550")}, {QStringLiteral("T2"), D("1"), D("0")}});

    using V = std::vector<Fila>;
    EXPECT_EQ(filas(21, f), (V{{1, QStringLiteral("T1"), D("10"), 'C', D("1500"), {}},
                               {2, QStringLiteral("T4"), D("24"), 'C', D("1000"), {}},
                               {3, QStringLiteral("T3"), D("5"), 'C', D("700"), QStringLiteral("LT9")}}));
    EXPECT_EQ(filas(22, r), (V{{1, QStringLiteral("T2"), D("8"), 'C', D("2600"), {}}}));
    EXPECT_EQ(filas(24, d), (V{{1, QStringLiteral("T1"), D("-3"), 'C', D("1550"), {}}, {2, QStringLiteral("T2"), D("-1"), 'P', D("0"), {}}}));
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("107"));
    EXPECT_EQ(saldo(QStringLiteral("T4")), D("24"));
    EXPECT_EQ(numero("select SALO_CANT from SALDOS_LOTE_TODOS where ARTI_COD = 'T3' and BODE_COD = '01' and LOTE_NRO = 'LT9'"), D("5"));

    for (const auto &[tipo, id, prefijo] : {std::tuple{21, f, "FCP"}, std::tuple{22, r, "RPR"}, std::tuple{24, d, "DCP"}}) {
        EXPECT_EQ(auditoria(tipo, id, "I"), 1) << tipo;
        EXPECT_EQ(c.selectValue("select AUDI_COD from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ?", {tipo, id}).toString(),
                  q(prefijo) + QStringLiteral("000050"));
        EXPECT_EQ(c.selectValue("select PREF_ACTUAL from PREFIJOS where TIDO_COD = ? and PREF_PRE = ?", {tipo, q(prefijo)}).toString(),
                  QStringLiteral("000051"));
    }
    verifiqueLibro(todos);
}

// What a remission brought in does not come in again with its invoice: a line received in full moves
// nothing, a line received in part brings in the rest; the received quantity changed later moves the
// row with it.
TEST_F(ComprasTest, AnInvoiceLineReceivedByARemissionMovesOnlyWhatTheRemissionDidNotBringIn)
{
    const int r = documento(kRemision, QStringLiteral("000060"), hoy.addDays(-6), {{QStringLiteral("T1"), D("10"), D("1200")}});
    const int f = documento(kFactura, QStringLiteral("000060"), hoy.addDays(-4),
                            {{QStringLiteral("T1"), D("10"), D("1200"), D("10")}, {QStringLiteral("T2"), D("6"), D("2400"), D("4")}});
    using V = std::vector<Fila>;
    EXPECT_EQ(filas(22, r), (V{{1, QStringLiteral("T1"), D("10"), 'C', D("1200"), {}}}));
    EXPECT_EQ(filas(21, f), (V{{2, QStringLiteral("T2"), D("2"), 'C', D("2400"), {}}}));
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("110"));

    c.execute("update FACTURAS_COMPRAS_DETALLE set FCDE_REMISIONADO = 7 where FACO_ID = ? and FCDE_ITEM = 1", {f});
    c.execute("update FACTURAS_COMPRAS_DETALLE set FCDE_REMISIONADO = 6 where FACO_ID = ? and FCDE_ITEM = 2", {f});
    EXPECT_EQ(filas(21, f), (V{{1, QStringLiteral("T1"), D("3"), 'C', D("1200"), {}}}));
    // More received than invoiced brings nothing in (and takes nothing out).
    c.execute("update FACTURAS_COMPRAS_DETALLE set FCDE_REMISIONADO = 15 where FACO_ID = ? and FCDE_ITEM = 1", {f});
    EXPECT_TRUE(filas(21, f).empty());
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("110"));
    EXPECT_EQ(saldo(QStringLiteral("T2")), D("50"));
    verifiqueLibro(todos);
}

// The sign of a row is the kind's: a line with a quantity below zero moves nothing (an invoice never takes
// goods out, a return never brings them in); a line that names no warehouse moves in its document's.
TEST_F(ComprasTest, ALineMovesOnlyAPositiveQuantityAndInItsDocumentsWarehouseWhenItNamesNone)
{
    for (const Clase *k : {&kFactura, &kRemision, &kDevolucion}) {
        SCOPED_TRACE(k->tipo);
        const int id = documento(*k, QStringLiteral("000065"), hoy.addDays(-2),
                                 {{QStringLiteral("T1"), D("-4"), D("1300")}, {QStringLiteral("T2"), D("2"), D("2500")}});
        c.execute(QStringLiteral("update %1 set BODE_COD = null where %2 = ? and %3_ITEM = 2").arg(q(k->detalle), q(k->id), q(k->linea)), {id});
        c.execute(QStringLiteral("update %1 set BODE_COD = '02' where %2 = ?").arg(q(k->cabecera), q(k->id)), {id});
        EXPECT_EQ(c.selectValue("select BODE_COD from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? and ARTI_COD = 'T2'",
                                {k->tipo, id}).toString(), QStringLiteral("02"));
        c.execute(QStringLiteral("update %1 set %2_CANT = 3 where %3 = ? and %2_ITEM = 2").arg(q(k->detalle), q(k->linea), q(k->id)), {id});
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? and ARTI_COD = 'T1'",
                                {k->tipo, id}).toInt(), 0);
        EXPECT_EQ(c.selectValue("select BODE_COD from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? and ARTI_COD = 'T2'",
                                {k->tipo, id}).toString(), QStringLiteral("02"));
    }
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("100"));
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T2' and BODE_COD = '02'"), D("3") + D("3") - D("3"));
    verifiqueLibro(todos);
}

// The annulment of each stock kind puts the stock back as it was, takes the voucher away and writes its
// audit row; it is never undone, a registered id never changes, and the deletion takes every row.
TEST_F(ComprasTest, TheAnnulmentReversesTheStockAndIsNeverUndone)
{
    for (const Clase *k : {&kFactura, &kRemision, &kDevolucion}) {
        SCOPED_TRACE(k->tipo);
        const Decimal antes = saldo(QStringLiteral("T1"));
        const int id = documento(*k, QStringLiteral("000070"), hoy.addDays(-3), {{QStringLiteral("T1"), D("4"), D("1300")}});
        EXPECT_NE(saldo(QStringLiteral("T1")), antes);
        // A voucher of the document, as its posting leaves it.
        const int consec = c.selectValue("select coalesce(max(ENCO_CONSEC), 0) + 1 from COMPROBANTE_ENCABEZADO").toInt();
        c.execute("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) "
                  "values (?, 'ZZ', '0000', ?, '20260101', ?, ?)",
                  {consec, QString::number(consec), k->tipo, id});

        EXPECT_EQ(anule(*k, id), QString());
        EXPECT_EQ(saldo(QStringLiteral("T1")), antes);
        EXPECT_TRUE(filas(k->tipo, id).empty());
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? and MVAR_ANULADO = 'S'",
                                {k->tipo, id}).toInt(), 1);
        EXPECT_EQ(c.selectValue("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?", {k->tipo, id}).toInt(), 0);
        EXPECT_EQ(auditoria(k->tipo, id, "A"), 1);

        EXPECT_TRUE(anule(*k, id, QStringLiteral("N")).contains(QStringLiteral("está anulado y no puede recuperarse")));
        EXPECT_TRUE(error(QStringLiteral("update %1 set %2 = %2 + 1000 where %2 = ?").arg(q(k->cabecera), q(k->id)), {id})
                        .contains(QStringLiteral("no puede cambiar de identificación")));
        EXPECT_EQ(saldo(QStringLiteral("T1")), antes);

        c.execute(QStringLiteral("delete from %1 where %2 = ?").arg(q(k->cabecera), q(k->id)), {id});
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ?", {k->tipo, id}).toInt(), 0);
        EXPECT_EQ(auditoria(k->tipo, id, "D"), 1);
    }
    verifiqueLibro(todos);
}

// A draft (id 0 or below) touches nothing; given its id it is registered: its audit row, and its lines
// reach the ledger in item-code order. A number is used once per prefix among registered documents of a
// kind; drafts may share it, and other prefixes and kinds have their own numbers.
TEST_F(ComprasTest, ADraftTouchesNothingUntilItIsRegisteredAndANumberIsUsedOncePerPrefix)
{
    documento(kFactura, QStringLiteral("000080"), hoy.addDays(-2),
              {{QStringLiteral("T2"), D("3"), D("2500")}, {QStringLiteral("T1"), D("2"), D("1100")}}, -7);
    documento(kFactura, QStringLiteral("000080"), hoy.addDays(-2), {{QStringLiteral("T1"), D("1"), D("1100")}}, -8);
    EXPECT_TRUE(filas(21, -7).empty());
    EXPECT_EQ(auditoria(21, -7, "I"), 0);
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("100"));

    const int id = nuevoId(kFactura);
    c.execute("update FACTURAS_COMPRA set FACO_ID = ? where FACO_ID = -7", {id});
    EXPECT_EQ(c.selectValue("select count(*) from FACTURAS_COMPRAS_DETALLE where FACO_ID = ?", {id}).toInt(), 2);
    EXPECT_EQ(auditoria(21, id, "I"), 1);
    QStringList orden;
    for (const db::Row &f : c.select("select ARTI_COD from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ? order by MVAR_CONS", {id}))
        orden << f.text(0).trimmed();
    EXPECT_EQ(orden, (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("102"));

    // The second draft cannot be registered under the number the first one took.
    EXPECT_TRUE(error("update FACTURAS_COMPRA set FACO_ID = ? where FACO_ID = -8", {nuevoId(kFactura)}).contains(QStringLiteral("UX_FACTURAS_COMPRA_NUMERO")));
    for (const Clase *k : kClases) {
        SCOPED_TRACE(k->tipo);
        documento(*k, QStringLiteral("000081"), hoy, {});
        EXPECT_FALSE(error(QStringLiteral("insert into %1 (%2, PREF_PRE, %3, %4) values (?, ?, '000081', ?)")
                               .arg(q(k->cabecera), q(k->id), q(k->numero), q(k->fecha)),
                           {nuevoId(*k), q(k->prefijo), hoy})
                         .isEmpty());
        EXPECT_EQ(error(QStringLiteral("insert into %1 (%2, PREF_PRE, %3, %4) values (?, 'ZZ', '000081', ?)")
                            .arg(q(k->cabecera), q(k->id), q(k->numero), q(k->fecha)),
                        {nuevoId(*k), hoy}),
                  QString());
    }
    verifiqueLibro(todos);
}

// A registered document changed after its save: the header's date and supplier reach every line's row;
// a line's quantity changes its row in place; an annulled or deleted line takes its row away.
TEST_F(ComprasTest, ChangesOfARegisteredDocumentFollowInTheLedger)
{
    const int f = documento(kFactura, QStringLiteral("000090"), hoy.addDays(-9),
                            {{QStringLiteral("T1"), D("5"), D("1400")}, {QStringLiteral("T2"), D("2"), D("2700")}, {QStringLiteral("T1"), D("1"), D("1400")}});
    const qint64 cons = c.selectValue("select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ? and MVAR_ITEM = 1", {f}).toLongLong();

    c.execute("update FACTURAS_COMPRA set FACO_FECHA = ?, TERC_NIT = '860012345' where FACO_ID = ?", {hoy.addDays(-7), f});
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ? and MVAR_FECHA = ? "
                            "and TERC_NIT = '860012345'", {f, hoy.addDays(-7)}).toInt(), 3);

    c.execute("update FACTURAS_COMPRAS_DETALLE set FCDE_CANT = 8, FCDE_TOTAL = 13328 where FACO_ID = ? and FCDE_ITEM = 1", {f});
    EXPECT_EQ(c.selectValue("select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ? and MVAR_ITEM = 1", {f}).toLongLong(), cons);
    c.execute("update FACTURAS_COMPRAS_DETALLE set FCDE_ANULADO = 'S' where FACO_ID = ? and FCDE_ITEM = 2", {f});
    c.execute("delete from FACTURAS_COMPRAS_DETALLE where FACO_ID = ? and FCDE_ITEM = 3", {f});
    using V = std::vector<Fila>;
    // 8 units of 1,400.00 + 19 % VAT: 13,328.00 (the VAT column kept 1,330.00: the cost follows the total).
    EXPECT_EQ(filas(21, f), (V{{1, QStringLiteral("T1"), D("8"), 'C', D("1499.75"), {}}}));
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("108"));
    EXPECT_EQ(saldo(QStringLiteral("T2")), D("50"));
    verifiqueLibro(todos);
}

// Orders and quotations move no stock: their registration and annulment write the audit trail and the
// prefix moves on; their annulment is never undone either.
TEST_F(ComprasTest, OrdersAndQuotationsAreRegisteredWithoutStock)
{
    for (const Clase *k : {&kOrden, &kCotizacion}) {
        SCOPED_TRACE(k->tipo);
        const int id = documento(*k, QStringLiteral("000100"), hoy, {{QStringLiteral("T1"), D("30"), D("1000")}});
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ?", {k->tipo, id}).toInt(), 0);
        EXPECT_EQ(auditoria(k->tipo, id, "I"), 1);
        EXPECT_EQ(c.selectValue("select PREF_ACTUAL from PREFIJOS where TIDO_COD = ? and PREF_PRE = ?", {k->tipo, q(k->prefijo)}).toString(),
                  QStringLiteral("000101"));
        EXPECT_EQ(anule(*k, id), QString());
        EXPECT_EQ(auditoria(k->tipo, id, "A"), 1);
        EXPECT_FALSE(anule(*k, id, QStringLiteral("N")).isEmpty());
    }
    EXPECT_EQ(saldo(QStringLiteral("T1")), D("100"));
}

// A new id passes over the ids that ledger rows of the kind (loaded without their document) or a
// document already hold.
TEST_F(ComprasTest, TheIdsOfNewDocumentsPassOverIdsAlreadyTaken)
{
    for (const Clase *k : kClases) {
        SCOPED_TRACE(k->tipo);
        const int siguiente = c.selectValue(QStringLiteral("select gen_id(%1, 0) + 1 from RDB$DATABASE")
                                                .arg(k->tipo == 21 ? q("GEN_FACTURA_COMPRA") : k->tipo == 22 ? q("GEN_REMISION_PROVEEDOR")
                                                     : k->tipo == 23 ? q("GEN_ORDEN_COMPRA") : k->tipo == 24 ? q("GEN_DEVOLUCION_COMPRA")
                                                                                                              : q("GEN_COTIZACION_PROVEEDOR")))
                                  .toInt();
        documento(*k, QStringLiteral("000110"), hoy, {}, siguiente + 1);
        if (k->tipo == 21 || k->tipo == 22 || k->tipo == 24) {
            grabe(k->tipo, siguiente, 1, QStringLiteral("T1"), QStringLiteral("01"), hoy, D("1"), qd(D("1000")), QStringLiteral("C"));
            EXPECT_EQ(nuevoId(*k), siguiente + 2);
        } else {
            EXPECT_EQ(nuevoId(*k), siguiente);
            EXPECT_EQ(nuevoId(*k), siguiente + 2);
        }
    }
}

// The program's users only read the purchase tables (another module registers the documents), and
// cannot run the procedures that write the documents' stock rows.
TEST(ComprasDerechos, TheProgramsRoleOnlyReadsThePurchaseTables)
{
    TestLocation loc;
    db::Connection u{QStringLiteral("Usuario")};
    u.params().database = loc.companyPath();
    u.params().user = QStringLiteral("ADMIN");
    u.params().role = QString::fromLatin1(db::ProgramRole);
    u.open();
    for (const Clase *k : kClases) {
        for (const char *tabla : {k->cabecera, k->detalle}) {
            SCOPED_TRACE(tabla);
            EXPECT_NO_THROW(u.select(QStringLiteral("select * from %1").arg(q(tabla))));
            EXPECT_THROW(u.execute(QStringLiteral("delete from %1").arg(q(tabla))), db::DbError);
            EXPECT_THROW(u.execute(QStringLiteral("update %1 set %2 = %2").arg(q(tabla), q(k->id))), db::DbError);
        }
        EXPECT_THROW(u.execute(QStringLiteral("insert into %1 (%2, PREF_PRE, %3, %4) values (999, 'ZZ', '000001', current_date)")
                                   .arg(q(k->cabecera), q(k->id), q(k->numero), q(k->fecha))),
                     db::DbError);
    }
    EXPECT_THROW(u.execute("execute procedure ASIENTE_LINEAS_COMPRA(21, 1, 1, 'S')"), db::DbError);
    EXPECT_THROW(u.execute("execute procedure ANULE_DOCUMENTO_COMPRA(21, 1, 'X')"), db::DbError);
    // The ids of new documents are the purchasing module's, but reading one harms nothing.
    EXPECT_GT(u.selectValue("execute procedure CAMBIE_ID_COMPRAS").toInt(), 0);
}

// The demo's purchase documents: their stock rows are their triggers', the annulled invoice keeps its
// reason and moved nothing in the end, the invoice of a remission moved nothing, the movement queries
// name each document by its prefix and number, and the crossings join each to the others.
TEST(ComprasDemo, TheDemoDocumentsAreInTheLedgerAndTheMovementQueriesNameThem)
{
    TestLocation loc;
    const QString p = loc.companyPath();
    auto n = [&](const QString &sql, const QVariantList &args = {}) { return loc.value(p, sql, args).toInt(); };
    EXPECT_EQ(n("select count(*) from FACTURAS_COMPRA") + n("select count(*) from REMISION_PROVEEDOR") + n("select count(*) from ORDENES_COMPRA") +
                  n("select count(*) from DEVOLUCIONES_COMPRAS") + n("select count(*) from COTIZACION_PROVEEDOR"),
              17);
    const int anulada = n("select FACO_ID from FACTURAS_COMPRA where FACO_ANULADO = 'S'");
    EXPECT_EQ(n("select count(*) from FACTURAS_COMPRA where FACO_ANULADO = 'S'"), 1);
    EXPECT_EQ(loc.value(p, "select AUDI_RAZON from AUDITORIA where TIDO_COD = 21 and AUDI_OPER = 'A' and AUDI_IDDOC = ?", {anulada}).toString(),
              QStringLiteral("Factura registrada dos veces"));
    EXPECT_EQ(n("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ? and MVAR_ANULADO = 'N'", {anulada}), 0);
    const int deRemision = n("select FACO_ID from FACTURAS_COMPRA where FACO_REMID > 0");
    EXPECT_EQ(n("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ?", {deRemision}), 0);
    EXPECT_EQ(n("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 22 and MVAR_IDREF = (select FACO_REMID from FACTURAS_COMPRA "
                "where FACO_ID = ?)", {deRemision}), 1);
    // Every live line with an item moved its stock; the returns took theirs out.
    EXPECT_EQ(n("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC in (21, 22, 24) and MVAR_ANULADO = 'N'"), 15);
    EXPECT_EQ(n("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 24 and MVAR_CANT >= 0"), 0);
    EXPECT_EQ(n("select count(*) from AUDITORIA where TIDO_COD between 21 and 25 and AUDI_OPER = 'I'"), 17);

    EXPECT_EQ(loc.rows(p, "select PREFIJO, NUMERO, CONCEPTO from ENCABEZADO_MOVIMIENTO(24, (select DVCO_ID from DEVOLUCIONES_COMPRAS "
                          "where PREF_PRE = 'DCP' and DVCO_NUMERO = '000001'))", {}, true),
              QStringList{QStringLiteral("DCP|000001|Devolucion de la factura QV-10233")});
    const QStringList mov = loc.rows(p, "select TIPODOC, PREFIJO, NUMERO, CANTENT, CANTSAL from MOVARTI_CANTIDADES('100301', null, null, 0) "
                                        "where PREFIJO in ('FCP', 'DCP')", {}, true);
    EXPECT_EQ(mov, (QStringList{QStringLiteral("FACTCOMP|FCP|000002|30|0"), QStringLiteral("DEVOLPRV|DCP|000001|0|3")}));
    // The crossings: the order is used by its invoice, the remission by the invoice that took it up and
    // by its return, which came from it; an invoice came from its order and remission.
    struct Cruce {
        int tipo;
        const char *prefijo, *numero;
        QStringList filas;
    };
    const Cruce cruces[] = {
        {23, "OC", "000001", {QStringLiteral("21|FACTCOMP|FCP|000001|USO")}},
        {22, "RPR", "000001", {QStringLiteral("21|FACTCOMP|FCP|000005|USO")}},
        {22, "RPR", "000002", {QStringLiteral("24|DEVOLPRV|DCP|000002|USO")}},
        // Besides their purchase documents, the supplier account documents that take them up and the
        // disbursements that paid them.
        {21, "FCP", "000002", {QStringLiteral("24|DEVOLPRV|DCP|000001|USO"), QStringLiteral("62|EGRESOS|CE01|000003|USO")}},
        {21, "FCP", "000001",
         {QStringLiteral("23|ORDCOMP|OC|000001|ORIGEN"), QStringLiteral("51|CARGOACR|NDP|000001|USO"),
          QStringLiteral("53|APLICACR|APP|000001|USO"), QStringLiteral("62|EGRESOS|CE01|000001|USO")}},
        {21, "FCP", "000005",
         {QStringLiteral("22|REMPROV|RPR|000001|ORIGEN"), QStringLiteral("53|APLICACR|APP|000001|USO"),
          QStringLiteral("62|EGRESOS|CE01|000001|USO")}},
        {24, "DCP", "000001", {QStringLiteral("21|FACTCOMP|FCP|000002|ORIGEN")}},
        {24, "DCP", "000002", {QStringLiteral("22|REMPROV|RPR|000002|ORIGEN")}},
    };
    const char *tablas[] = {nullptr, "FACTURAS_COMPRA FACO", "REMISION_PROVEEDOR REPR", "ORDENES_COMPRA ORDC", "DEVOLUCIONES_COMPRAS DVCO"};
    for (const Cruce &k : cruces) {
        SCOPED_TRACE(k.prefijo);
        const QStringList t = q(tablas[k.tipo - 20]).split(u' ');
        const int id = loc.value(p, QStringLiteral("select %1_ID from %2 where PREF_PRE = ? and %1_NUMERO = ?").arg(t[1], t[0]),
                                 {q(k.prefijo), q(k.numero)})
                           .toInt();
        EXPECT_EQ(loc.rows(p, "select TIPODES, NOMTIPO, PREFIJO, NUMERO, USOORI from CRUCES_DOCUMENTOS(?, ?)", {k.tipo, id}, true), k.filas);
    }
    // The work-in-process warehouse keeps its stock in the sister company, with prefixes of its own there.
    EXPECT_EQ(loc.rows(p, "select BODE_REPLICA, BODE_PREFENTREP, BODE_PREFSALREP from BODEGA where BODE_COD = '03'", {}, true),
              QStringList{QStringLiteral("002|ER|SR")});
}

}  // namespace
