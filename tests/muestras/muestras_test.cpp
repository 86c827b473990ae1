// The sample deliveries' tables and procedures as the database keeps them, through the program's
// connection (the users' role, as the administrator) and the owner's: a draft registered moves its
// lines out at the average in item-code order; an annulment takes the samples back in and removes both
// vouchers, a deletion takes everything; a customer line is bound by what the seller holds in base
// units and numbered after the highest; the balances, the print rows and both sides' postings (each
// book balanced, the customer side's voucher replaced as customer lines come); the demo's deliveries.

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "sales/dmfact.h"
#include "support/empresa.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

namespace {

// Every test starts from the demo's first delivery, found in SetUp, which has a line with a lot
// and a line sold by the box. Statements whose refusal is under test go through intente on the
// program's connection. The ledger and the vouchers are read back through other helpers, so a test
// compares what the program wrote with what the tables hold.
class MuestrasTest : public CompanyTest {
protected:
    // Finds the demo delivery and the item, lot and unit of its two lines. A fatal failure in the
    // base SetUp returns only from that function, so it has to be asked for here before the
    // database is read.
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        // The id is looked up by prefix and number, so the tests do not depend on which id the
        // demo gave it.
        entrega = value(QStringLiteral("select ENMU_ID from ENTREGA_MUESTRAS where PREF_PRE = 'EM' and ENMU_NUMERO = '000001'")).toInt();
        ASSERT_GT(entrega, 0) << "the demo's first delivery";
        lote_arti = value(QStringLiteral("select ARTI_COD from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ? and ENMD_ITEM = 1"), {entrega}).toString();
        lote = value(QStringLiteral("select ENMD_LOTE from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ? and ENMD_ITEM = 1"), {entrega}).toString();
        caja_arti = value(QStringLiteral("select ARTI_COD from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ? and ENMD_ITEM = 2"), {entrega}).toString();
        caja = value(QStringLiteral("select ENMD_UNIDAD from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ? and ENMD_ITEM = 2"), {entrega}).toString();
        ASSERT_FALSE(lote.isEmpty());
        ASSERT_FALSE(caja_arti.isEmpty());
    }

    db::Connection &programa() { return fdm->Velquor; }

    // The statement through the program's connection; the database's refusal, or empty.
    QString intente(const QString &sql, const QVariantList &params = {})
    {
        // Any std::exception becomes its message, whether it comes from a rule of the database or
        // from a mistyped statement. Where the reason for a refusal matters, the tests therefore
        // look for words of the message and not only for a non-empty text.
        try {
            programa().execute(sql, params);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // The lowest INVE_ID for the type and the prefix EM, so that repeated calls within a test
    // choose the same interface. The last posting test relies on this when it empties an account
    // of the interface it has just posted with.
    int interfaz(int tipo)
    {
        return value(QStringLiteral("select first 1 INVE_ID from INTERFAZ_VENTAS where TIDO_COD = ? and PREF_PRE = 'EM' order by INVE_ID"),
                     {tipo})
            .toInt();
    }

    // A customer line through the program (number given by the database).
    QString cliente(int id, const QString &arti, const QString &loteCli, const char *cant, double factor, const QString &unidad,
                    const char *nit = "901500100")
    {
        // Item 0 asks the database to number the line. The quantity is bound as text, so no binary
        // rounding touches it on the way, and an empty lot goes in as null. Quantity times factor
        // is what counts against the seller's balance: "1" with factor 12 asks for 12 base units.
        return intente(QStringLiteral("insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ENMC_FECHA, ARTI_COD, ENMC_CANT, "
                                      "ENMC_UNIDAD, ENMC_FACTOR, ENMC_LOTE) values (?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, QString::fromLatin1(nit), QDate(2026, 12, 12), arti, QString::fromLatin1(cant), unidad, factor,
                        loteCli.isEmpty() ? QVariant() : QVariant(loteCli)});
    }

    // Sums of one book of the voucher of (type, id): debits, credits, lines; -1 lines when there is none.
    struct Libro {
        // The -1 keeps two cases apart: no voucher at all, and a voucher whose header exists but
        // has no lines in the book asked for, which gives 0.
        db::Decimal debitos, creditos;
        int lineas = -1;
    };
    Libro libro(int tipo, int id, bool niif)
    {
        Libro l;
        const QString tabla = niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
        // The left join keeps a header without lines in this book, and counting CODE_ITEM skips
        // the null it yields. The fourth column counts the headers and so tells whether a voucher
        // exists. Two vouchers of the same type and id would be added together here, which is why
        // the replacement test also counts the headers itself.
        const db::Row r = admin.selectOne(QStringLiteral("select count(d.CODE_ITEM), coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0), "
                                                         "count(distinct e.ENCO_CONSEC) from COMPROBANTE_ENCABEZADO e left join %1 d "
                                                         "on d.ENCO_CONSEC = e.ENCO_CONSEC where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                                              .arg(tabla),
                                          {tipo, id});
        if (r.value(3).toInt() == 0)
            return l;
        l.lineas = r.value(0).toInt();
        l.debitos = db::toDecimalOrZero(r.value(1));
        l.creditos = db::toDecimalOrZero(r.value(2));
        return l;
    }

    // The stock in a warehouse as the sum of its movements that are not annulled, outgoing ones
    // being negative. An item without movements gives 0. No date limits the sum, so later
    // movements count too.
    db::Decimal existencia(const QString &arti, const char *bodega = "01")
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where ARTI_COD = ? "
                                                        "and BODE_COD = ? and MVAR_ANULADO = 'N'"),
                                         {arti, QString::fromLatin1(bodega)}));
    }

    int entrega = 0;
    QString lote_arti, lote, caja_arti, caja;
    Tfdmcnt cnt;
    Tfdmfact fact;
};

// A draft lives under id 0 and becomes a registered delivery when its header takes a positive id.
// The test checks that the stock stays put before that change and moves after it, then that the
// audit row, the prefix's counter and the rules for a registered header follow.
TEST_F(MuestrasTest, ADraftRegisteredMovesItsLinesOutAtTheAverageInItemOrder)
{
    // The draft (id 0, the company's) with its lines typed in the order opposite to their codes.
    const QString primero = std::min(lote_arti, caja_arti), segundo = std::max(lote_arti, caja_arti);
    const QDate fecha(2026, 12, 12);
    programa().execute(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, "
                                      "ENMU_USUARIO) values (0, 'EM', '000050', ?, 1, '01', 'ADMIN')"),
                       {fecha});
    const QString linea = QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_CANT, "
                                         "ENMD_UNIDAD, ENMD_FACTOR, ENMD_LOTE, LOTE_VENCE) values (0, ?, ?, '01', ?, ?, ?, ?, ?)");
    // The values follow the order of the parameters in linea, without the item number. The lot
    // item goes out as 2 units with factor 1, the other as 1 box with factor 12, so 2 and 12 base
    // units are expected later.
    auto datos = [&](const QString &arti) -> QVariantList {
        if (arti == lote_arti)
            return {arti, QStringLiteral("2"), QStringLiteral("UND"), 1, lote, QDate(2030, 1, 31)};
        return {arti, QStringLiteral("1"), caja, 12, QVariant(), QVariant()};
    };
    QVariantList a = datos(segundo), b = datos(primero);
    // The item number goes in front to fill the statement's first parameter. The higher code gets
    // item 1, so rows written in typing order would come out reversed and fail the check on the
    // order below.
    a.prepend(1);
    b.prepend(2);
    programa().execute(linea, a);
    programa().execute(linea, b);
    // The condition takes in 0 and negative ids, so a movement written under any draft's id would
    // be caught.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48 and MVAR_IDREF <= 0")), 0)
        << "a draft moves nothing";
    // Stocks and average are read before the registration, since its own movements would otherwise
    // already be part of the figures they are compared with.
    const db::Decimal antesLote = existencia(lote_arti), antesCaja = existencia(caja_arti);
    const db::Decimal promedioCaja = db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO(?, ?)"), {caja_arti, fecha}));

    // Registered: the id from CAMBIE_ID_ENTREGA, in one transaction with the header's change.
    {
        // The new id and the header's change are committed together. The commit must come before
        // the checks, because the owner's connection does not see uncommitted rows.
        db::Transaction tr(programa());
        db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_ENTREGA"));
        id.execute();
        const int nuevo = id.value(0).toInt();
        ASSERT_GT(nuevo, 0);
        db::Statement u(tr, QStringLiteral("update ENTREGA_MUESTRAS set ENMU_ID = ? where ENMU_ID = 0"));
        u.bindAll({nuevo});
        u.execute();
        tr.commit();
    }
    // Read back by number, which also shows that it was this header that took the new id.
    const int id = value(QStringLiteral("select ENMU_ID from ENTREGA_MUESTRAS where PREF_PRE = 'EM' and ENMU_NUMERO = '000050'")).toInt();
    ASSERT_GT(id, entrega);
    // One row per line, in item-code order, the base units out at the average of the date, lot and expiry as given.
    const QList<db::Row> filas = admin.select(QStringLiteral("select ARTI_COD, MVAR_ITEM, MVAR_CANT, MVAR_COSTO, MVAR_LOTE from MOVIMIENTO_ARTICULO "
                                                             "where MVAR_TIPODOC = 48 and MVAR_IDREF = ? order by MVAR_CONS"),
                                              {id});
    // MVAR_CONS gives the order in which the movements were written, so the position in this list
    // is the order of the outflow. Asserting the size first keeps the indexing below within range.
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].text(0), primero);
    EXPECT_EQ(filas[1].text(0), segundo);
    for (const db::Row &f : filas) {
        if (f.text(0) == caja_arti) {
            // One box of 12 leaves as -12 base units, and the cost beside it is that of one base
            // unit, not of the box.
            EXPECT_EQ(db::toDecimalOrZero(f.value(2)), dec("-12"));
            EXPECT_EQ(db::toDecimalOrZero(f.value(3)), promedioCaja);
        } else {
            EXPECT_EQ(db::toDecimalOrZero(f.value(2)), dec("-2"));
            EXPECT_EQ(f.text(4).trimmed(), lote);
        }
    }
    EXPECT_EQ(existencia(lote_arti), antesLote - dec("2"));
    EXPECT_EQ(existencia(caja_arti), antesCaja - dec("12"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 48 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {id}), 1);
    // The counter goes to the number after the one typed, 000050, and keeps its six digits.
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 48 and PREF_PRE = 'EM'")).toString(),
              QStringLiteral("000051"));
    // A registered delivery keeps its id and names its seller.
    EXPECT_FALSE(intente(QStringLiteral("update ENTREGA_MUESTRAS set ENMU_ID = ENMU_ID + 1000 where ENMU_ID = ?"), {id}).isEmpty());
    // The id is one past the registered delivery and the number is new, so the missing seller is
    // what has to cause the refusal; the message confirms it.
    EXPECT_TRUE(intente(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, BODE_COD, ENMU_USUARIO) "
                                       "values (?, 'EM', '000060', ?, '01', 'ADMIN')"),
                        {id + 1, fecha})
                    .contains(QStringLiteral("Debe indicar el vendedor")));
}

// Both vouchers must exist before the annulment, or finding none afterwards would prove nothing.
// The deletion comes last because it removes the rows that the earlier checks read.
TEST_F(MuestrasTest, AnAnnulmentTakesTheSamplesBackAndBothVouchersAndADeletionTakesEverything)
{
    // The demo's delivery posted again, and its customer side, as their screens post them.
    exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(48, ?)"), {entrega});
    // Types 48 and 49 share the delivery's id: 48 is the delivery's own voucher and 49 its
    // customer side. Each is taken off separately before it is posted anew.
    exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(49, ?)"), {entrega});
    // Posting takes two steps: contabilice_entregam returns an id, and complete_contabilizacion
    // finishes with it. An id of 0 or less stops the test before the second step, and the
    // collected messages are printed to explain why.
    int idc = fact.contabilice_entregam(entrega, interfaz(48));
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString() << errors().join(u'\n').toStdString();
    complete_contabilizacion(48, entrega, idc);
    idc = fact.contabilice_entregamc(entrega, interfaz(49));
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString() << errors().join(u'\n').toStdString();
    complete_contabilizacion(49, entrega, idc);
    ASSERT_GT(libro(48, entrega, false).lineas, 0);
    ASSERT_GT(libro(49, entrega, false).lineas, 0);
    const db::Decimal antes = existencia(lote_arti);
    EXPECT_TRUE(intente(QStringLiteral("update ENTREGA_MUESTRAS set ENMU_ANULADO = 'S', ENMU_USUARIO = 'ADMIN' where ENMU_ID = ?"), {entrega})
                    .isEmpty());
    // All 6 units of the lot line return, including the 2 already handed to a customer: the
    // annulment undoes the delivery's whole outflow, not just the 4 still held.
    EXPECT_EQ(existencia(lote_arti), antes + dec("6"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48 and MVAR_IDREF = ? and MVAR_ANULADO = 'N'"),
                     {entrega}),
              0);
    // The -1 means that the header itself is gone; a voucher merely emptied of its lines would
    // give 0 and fail.
    EXPECT_EQ(libro(48, entrega, false).lineas, -1);
    EXPECT_EQ(libro(49, entrega, false).lineas, -1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 48 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {entrega}), 1);
    // Never undone, and no customer line on it any more.
    EXPECT_FALSE(intente(QStringLiteral("update ENTREGA_MUESTRAS set ENMU_ANULADO = 'N' where ENMU_ID = ?"), {entrega}).isEmpty());
    // One unit would fit within the 4 left of the lot, so the text is checked to show that the
    // annulment is what refuses it.
    EXPECT_TRUE(cliente(entrega, lote_arti, lote, "1", 1, QStringLiteral("UND")).contains(QStringLiteral("no anulada")));
    // The administrator deletes it: lines, customer lines, rows and audit row.
    EXPECT_TRUE(intente(QStringLiteral("delete from ENTREGA_MUESTRAS where ENMU_ID = ?"), {entrega}).isEmpty());
    // Only the header was deleted by the statement above, so these counts show that the dependent
    // rows went with it. The audit row is the exception: it must remain, marked 'D'.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ?"), {entrega}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?"), {entrega}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48 and MVAR_IDREF = ?"), {entrega}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 48 and AUDI_IDDOC = ? and AUDI_OPER = 'D'"), {entrega}), 1);
}

// The balance is the delivered quantity less what customer lines took, both in base units. The
// cases add lines to the same delivery and so draw on the same balances.
TEST_F(MuestrasTest, ACustomerLineIsBoundByWhatTheSellerHoldsInBaseUnitsAndNumberedAfterTheHighest)
{
    // The demo's seller holds 24 units of the boxed item (2 boxes of 12) less one box handed on: 12.
    auto saldo = [&](const QString &arti, const QVariant &l) {
        // A missing row or a null also reads as 0 here, so the lot "OTRO" passes whether the
        // procedure returns 0 or nothing.
        return db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_MUESTRAS(?, ?, ?)"), {entrega, arti, l}));
    };
    // For the lot item, 6 units delivered less 2 handed on leave 4.
    EXPECT_EQ(saldo(caja_arti, QVariant()), dec("12"));
    EXPECT_EQ(saldo(caja_arti, QString()), dec("12")) << "no lot and an empty lot are one";
    EXPECT_EQ(saldo(lote_arti, lote), dec("4"));
    EXPECT_EQ(saldo(lote_arti, QStringLiteral("OTRO")), dec("0"));
    const int antes = cuenta(QStringLiteral("select max(ENMC_ITEM) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?"), {entrega});
    // The order matters, because each accepted case lowers the balance for the next. Of the 12
    // units of the boxed item, 2 x 12 = 24 and 13 x 1 = 13 are refused, 1 x 12 is taken and leaves
    // 0, and then even one unit is too many. Of the lot's 4, 5 are refused and 4 are taken.
    const struct {
        const char *que;
        QString arti, lote;
        const char *cant;
        double factor;
        bool pasa;
    } casos[] = {
        {"two boxes: 24 units over 12", caja_arti, {}, "2", 12, false},
        {"13 units", caja_arti, {}, "13", 1, false},
        {"one box: all 12 units", caja_arti, {}, "1", 12, true},
        {"one more unit", caja_arti, {}, "1", 1, false},
        {"5 of the lot over 4", lote_arti, lote, "5", 1, false},
        {"4 of the lot", lote_arti, lote, "4", 1, true},
        {"a lot the delivery never carried", lote_arti, QStringLiteral("OTRO"), "1", 1, false},
        {"a quantity of 0", lote_arti, lote, "0", 1, false},
    };
    int pasados = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        const QString rechazo = cliente(entrega, c.arti, c.lote, c.cant, c.factor, c.factor == 12 ? caja : QStringLiteral("UND"));
        if (c.pasa) {
            EXPECT_TRUE(rechazo.isEmpty()) << rechazo.toStdString();
            // The highest number must grow by exactly one for each accepted line, so the refused
            // ones in between may leave no gap.
            ++pasados;
            EXPECT_EQ(cuenta(QStringLiteral("select max(ENMC_ITEM) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?"), {entrega}), antes + pasados);
        } else {
            EXPECT_FALSE(rechazo.isEmpty());
        }
    }
    // The loop has used up the boxed item, hence the balance of 0 in the message. The text is
    // matched exactly as the database words it.
    EXPECT_TRUE(cliente(entrega, caja_arti, {}, "1", 1, QStringLiteral("UND")).contains(QStringLiteral("El saldo de la muestras es insuficente. Saldo: 0")));
    // Two of the eight cases pass. Comparing a count with the former highest number works because
    // the demo's customer lines are numbered from 1 without gaps; a gap in them would break this
    // check.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?"), {entrega}), antes + 2);
    // A stored customer line keeps its item and quantity; a draft takes none.
    EXPECT_FALSE(intente(QStringLiteral("update ENTREGA_MUESTRAS_CLIENTES set ENMC_CANT = 1 where ENMU_ID = ?"), {entrega}).isEmpty());
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, ENMU_USUARIO) "
                        "values (0, 'EM', '000070', current_date, 1, '01', 'ADMIN')"));
    // This draft has no lines, so a balance check would refuse the customer line as well; the word
    // in the message shows that the rule on drafts comes first.
    EXPECT_TRUE(cliente(0, lote_arti, lote, "1", 1, QStringLiteral("UND")).contains(QStringLiteral("grabada")));
    // The lots of an item with what is left of each, the fullest first.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LOTE_MUESTRAS(?, ?)"), {entrega, lote_arti}), 1);
    // The loop has handed on the last 4 units of this lot, so it is still listed with nothing
    // left.
    EXPECT_EQ(value(QStringLiteral("select first 1 LOTE from LOTE_MUESTRAS(?, ?)"), {entrega, lote_arti}).toString().trimmed(), lote);
}

// Reads the demo's delivery as it stands: one row per item and lot, with the delivered quantity,
// the part handed to customers and the rest.
TEST_F(MuestrasTest, TheBalancesOfADeliveryPerItemAndLotInBaseUnits)
{
    const QList<db::Row> filas = admin.select(QStringLiteral("select ARTIC, DESCR, CANT, UNIDAD, LOTE, ENTREGA, SALDO from MUESTRAS_ENTREGADAS(?)"),
                                              {entrega});
    ASSERT_EQ(filas.size(), 2);
    for (const db::Row &f : filas) {
        SCOPED_TRACE(f.text(0).toStdString());
        // The procedure returns descriptions cut to 60 characters, so the article's own is cut the
        // same way before comparing.
        const db::Row a = admin.selectOne(QStringLiteral("select substring(ARTI_DES from 1 for 60), ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"),
                                          {f.text(0)});
        EXPECT_EQ(f.text(1).trimmed(), a.text(0).trimmed());
        EXPECT_EQ(f.text(3).trimmed(), a.text(1).trimmed()) << "the base unit";
        if (f.text(0) == caja_arti) {
            EXPECT_EQ(f.text(4).trimmed(), QString());
            // Two boxes of 12 appear as 24 and the one handed on as 12, which leaves 12. The
            // quantity is not given in the boxes it was typed in.
            EXPECT_EQ(db::toDecimalOrZero(f.value(2)), dec("24"));
            EXPECT_EQ(db::toDecimalOrZero(f.value(5)), dec("12"));
            EXPECT_EQ(db::toDecimalOrZero(f.value(6)), dec("12"));
        } else {
            EXPECT_EQ(f.text(4).trimmed(), lote);
            EXPECT_EQ(db::toDecimalOrZero(f.value(2)), dec("6"));
            EXPECT_EQ(db::toDecimalOrZero(f.value(5)), dec("2"));
            EXPECT_EQ(db::toDecimalOrZero(f.value(6)), dec("4"));
        }
    }
    // By item and lot: the order of the codes.
    EXPECT_LT(filas[0].text(0), filas[1].text(0));
}

// Each printed line is compared with the movement that has its item number, so the print must take
// its costs from the ledger and not work them out again.
TEST_F(MuestrasTest, ThePrintRowsCarryTheLedgersCostsAndTheirSum)
{
    const QList<db::Row> filas = admin.select(QStringLiteral("select ITEM, ARTICULO, CANT, UNIDAD, LOTE, COSTO, TOTALITEM, TOTAL, PREF, NUMERO, "
                                                             "NOMVEND, CODBODEGA from IMPR_ENTREGAM(?)"),
                                              {entrega});
    ASSERT_EQ(filas.size(), 2);
    db::Decimal suma;
    for (const db::Row &f : filas) {
        SCOPED_TRACE(f.text(1).toStdString());
        // An outflow has a negative value in the ledger while the print shows it as positive,
        // hence the change of sign.
        const db::Row m = admin.selectOne(QStringLiteral("select -MVAR_VALOR, MVAR_COSTO from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48 and "
                                                         "MVAR_IDREF = ? and MVAR_ITEM = ?"),
                                          {entrega, f.value(0)});
        const db::Decimal total = db::toDecimalOrZero(f.value(6));
        EXPECT_EQ(total, db::toDecimalOrZero(m.value(0)).roundTo(2));
        const db::Decimal factor = f.value(0).toInt() == 2 ? dec("12") : dec("1");
        EXPECT_EQ(db::toDecimalOrZero(f.value(5)), (db::toDecimalOrZero(m.value(1)) * factor).roundTo(2));
        EXPECT_EQ(f.text(8).trimmed() + f.text(9).trimmed(), QStringLiteral("EM000001"));
        EXPECT_EQ(f.text(10).trimmed(), QStringLiteral("MARIA FERNANDA GIRALDO"));
        EXPECT_EQ(f.text(11).trimmed(), QStringLiteral("01"));
        suma += total;
    }
    EXPECT_EQ(filas[0].value(0).toInt(), 1);
    // Every row repeats the document's total, and it equals the sum of the line totals already
    // rounded, so the printed column adds up to the cent.
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(7)), suma);
    EXPECT_EQ(db::toDecimalOrZero(filas[1].value(7)), suma);
    // An id that no delivery has yields no rows rather than a row of nulls.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from IMPR_ENTREGAM(-5)")), 0);
}

// Follows one delivery through its own posting, two postings of its customer side and one that
// fails. Each step depends on the vouchers and balances left by the one before.
TEST_F(MuestrasTest, BothSidesPostBalancedInEachBookAndTheCustomerSidesVoucherFollowsItsLines)
{
    // A new delivery, posted as its screen posts it (the NIIF book too), then its customer side.
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, ENMU_USUARIO) "
                        "values (900, 'EM', '000900', '2026-12-12', 2, '01', 'ADMIN')"));
    // The header went in with a positive id, so it counts as registered from the start and its
    // lines move stock as they are inserted. Three boxes of 12 put 36 units out, and the next line
    // adds 3 units of the lot.
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_CANT, ENMD_UNIDAD, ENMD_FACTOR, "
                        "ENMD_LOTE, LOTE_VENCE) values (900, 1, ?, '01', 3, ?, 12, null, null)"),
         {caja_arti, caja});
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_CANT, ENMD_UNIDAD, ENMD_FACTOR, "
                        "ENMD_LOTE, LOTE_VENCE) values (900, 2, ?, '01', 3, 'UND', 1, ?, '2030-01-31')"),
         {lote_arti, lote});
    const int idc = fact.contabilice_entregam(900, interfaz(48));
    ASSERT_GT(idc, 0) << errors().join(u'\n').toStdString() << infos().join(u'\n').toStdString();
    complete_contabilizacion(48, 900, idc);
    // The value expected in the voucher comes from the ledger: the outflow of both lines, made
    // positive and rounded once after adding.
    const db::Decimal valor = db::toDecimalOrZero(value(QStringLiteral("select round(-sum(MVAR_VALOR), 2) from MOVIMIENTO_ARTICULO "
                                                                       "where MVAR_TIPODOC = 48 and MVAR_IDREF = 900")));
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        const Libro l = libro(48, 900, niif);
        // Two delivery lines give four voucher lines in each book. Only the local book is also
        // compared with the ledger's value; the NIIF one just has to balance.
        EXPECT_EQ(l.lineas, 4);
        EXPECT_EQ(l.debitos, l.creditos);
        if (!niif)
            EXPECT_EQ(l.debitos, valor);
    }
    // Once the posting is complete, the delivery may no longer be waiting in the list of pending
    // ones.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 48 and COPE_IDDOC = 900")), 0);

    // The customer side: one box of 12 at the unit cost the item left at; a second customer line posts
    // the side again on one voucher.
    ASSERT_TRUE(cliente(900, caja_arti, {}, "1", 12, caja).isEmpty());
    // A third of what the three boxes left at.
    const db::Decimal tercio =
        db::toDecimalOrZero(value(QStringLiteral("select cast(round(-MVAR_VALOR / 3.0, 2) as numeric(18,2)) from MOVIMIENTO_ARTICULO "
                                                 "where MVAR_TIPODOC = 48 and MVAR_IDREF = 900 and ARTI_COD = ?"),
                                  {caja_arti}));
    // One customer line gives two voucher lines. It takes 12 of the 36 units, so its amount is a
    // third of what the boxes left at.
    int c = fact.contabilice_entregamc(900, interfaz(49));
    ASSERT_GT(c, 0) << infos().join(u'\n').toStdString() << errors().join(u'\n').toStdString();
    complete_contabilizacion(49, 900, c);
    Libro l = libro(49, 900, false);
    EXPECT_EQ(l.lineas, 2);
    EXPECT_EQ(l.debitos, l.creditos);
    EXPECT_EQ(l.debitos, tercio);
    ASSERT_TRUE(cliente(900, lote_arti, lote, "2", 1, QStringLiteral("UND"), "901500107").isEmpty());
    // Posted again without annulling first: the routine itself has to replace the earlier voucher,
    // now with both customer lines.
    c = fact.contabilice_entregamc(900, interfaz(49));
    ASSERT_GT(c, 0) << infos().join(u'\n').toStdString() << errors().join(u'\n').toStdString();
    complete_contabilizacion(49, 900, c);
    // One header proves the replacement. Four lines then stand for the two customer lines, in each
    // book.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 49 and ENCO_IDREF = 900")), 1);
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        l = libro(49, 900, niif);
        EXPECT_EQ(l.lineas, 4);
        EXPECT_EQ(l.debitos, l.creditos);
    }
    // The delivery's own voucher is untouched.
    EXPECT_EQ(libro(48, 900, false).lineas, 4);

    // An interface without accounts: the errors under the side's own type, no voucher changed.
    exec(QStringLiteral("update INTERFAZ_VENTAS set INVE_CTACLIENTE = null where INVE_ID = ?"), {interfaz(49)});
    // The lot had 3 units and 2 were handed on, so this line takes the last one. It gives the side
    // something new to post, and a successful posting would change the four lines counted below.
    ASSERT_TRUE(cliente(900, lote_arti, lote, "1", 1, QStringLiteral("UND")).isEmpty());
    // A result of 0 means nothing was posted, so complete_contabilizacion is not called. The
    // reasons are left in ERRORES under type 49.
    EXPECT_EQ(fact.contabilice_entregamc(900, interfaz(49)), 0);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 49 and ERRO_IDDOC = 900")), 0);
    EXPECT_FALSE(infos().isEmpty());
    EXPECT_EQ(libro(49, 900, false).lineas, 4) << "the old voucher stays while no new one can replace it";
}

// The balances of a delivery with 1,000 customer lines cost at most twice one grouped reading of its
// customer lines: one grouped reading of the lines and one of the customer lines, merged.
// A thousand customer lines: the balances sum them whole (what they cost against one grouped read of them
// is bench/bench_muestras.cpp's figure).
TEST_F(MuestrasTest, TheBalancesOfAThousandCustomerLinesSumThemWhole)
{
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, ENMU_USUARIO) "
                        "values (901, 'EM', '000901', '2026-12-12', 1, '01', 'ADMIN')"));
    // With factor 1 the line puts out exactly 1000 base units, as many as the customer lines below
    // take one by one.
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_CANT, ENMD_UNIDAD, ENMD_FACTOR) "
                        "values (901, 1, ?, '01', 1000, 'UND', 1)"),
         {caja_arti});
    // The loop runs inside the server as a single statement. Each line asks for its number with
    // item 0 and must fit in what is left, so the thousandth takes the last unit.
    exec(QStringLiteral("execute block (ARTI varchar(15) = ?) as declare i integer = 0; begin while (i < 1000) do begin "
                        "insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ARTI_COD, ENMC_CANT, ENMC_FACTOR) "
                        "values (901, 0, '901500100', :ARTI, 1, 1); i = i + 1; end end"),
         {caja_arti});
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = 901")), 1000);
    // The delivery has one item without a lot, so the procedure gives a single row and its first
    // value is the whole answer: 1000 handed on, 0 left.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ENTREGA from MUESTRAS_ENTREGADAS(901)"))), dec("1000"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select SALDO from MUESTRAS_ENTREGADAS(901)"))), dec("0"));
}

}  // namespace
