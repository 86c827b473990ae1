// The route sheet's tables and procedures as the database keeps them: an invoice rides on one live
// sheet at a time and is not annulled while it does (the crossings list the sheet as its use); which
// invoices a sheet is offered (by number, by district and channel, by dates and route); an invoice's
// weight; a registered sheet's number, audit and prefix; the nested rows that go with their sheet; and
// the demo's sheets.

#include "ruteo/rutero_fixture.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QStringList>

namespace {

using rutero_fixture::RuteroTest;

class RuteroTablasTest : public RuteroTest {
protected:
    QString error(const QString &sql, const QVariantList &params = {})
    {
        try {
            exec(sql, params);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    int id_factura(const QString &prefijo, const QString &numero)
    {
        const db::Row r = admin.selectOne(QStringLiteral("select ID from RUTERO_FACTURA(?, ?)"), {prefijo, numero});
        return r.isEmpty() ? -1 : r.value(0).toInt();
    }
    const QDate hoy = QDate::currentDate();
};

TEST_F(RuteroTablasTest, AnInvoiceIsOfferedByNumberOnlyWhileLiveAndOnNoOtherLiveSheet)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000123"), hoy);
    const db::Row r = admin.selectOne(QStringLiteral("select ID, CLIENTE, SUCURSAL, NOMBRE, MONTO, CAJAS, VENDEDOR, ZONA, SUBZONA, CONTACTO "
                                                     "from RUTERO_FACTURA('FV', '000123')"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(0).toInt(), f);
    EXPECT_EQ(r.text(1), QStringLiteral("901500100"));
    EXPECT_EQ(r.text(2), QStringLiteral("01"));
    EXPECT_EQ(r.text(7), QStringLiteral("MED"));
    EXPECT_EQ(r.text(8), QStringLiteral("01"));
    EXPECT_EQ(r.text(9), QStringLiteral("TIENDA LA ESPERANZA 01 SEDE 1"));
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("100000"));
    // Unknown and annulled invoices: ID 0.
    EXPECT_EQ(id_factura(QStringLiteral("FV"), QStringLiteral("999999")), 0);
    EXPECT_EQ(id_factura(QStringLiteral("FV"), QStringLiteral("000004")), 0);
    // On a live sheet it is offered to that sheet alone; annulled, the sheet frees it.
    const int s = rutero(QStringLiteral("000100"), {f}, hoy);
    EXPECT_EQ(id_factura(QStringLiteral("FV"), QStringLiteral("000123")), 0);
    EXPECT_EQ(admin.selectValue(QStringLiteral("select ID from RUTERO_FACTURA('FV', '000123', ?)"), {s}).toInt(), f);
    exec(QStringLiteral("update RUTERO set RUTE_ANULADO = 'S' where RUTE_ID = ?"), {s});
    EXPECT_EQ(id_factura(QStringLiteral("FV"), QStringLiteral("000123")), f);
}

TEST_F(RuteroTablasTest, ASecondLiveSheetCannotCarryAnInvoiceNorCanItBeAnnulledWhileItRides)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000124"), hoy);
    const int s = rutero(QStringLiteral("000101"), {f}, hoy);
    // Another live sheet is refused the invoice, with the sheet that carries it.
    EXPECT_TRUE(error(QStringLiteral("insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID) values (?, 1, ?)"),
                      {rutero(QStringLiteral("000102"), {}, hoy), f})
                    .contains(QStringLiteral("ya está en el rutero R1000101")));
    // The crossings name the sheet as the invoice's use, and the sheet's invoice as its origin.
    const db::Row cruce = admin.selectOne(QStringLiteral("select TIPODES, ID, PREFIJO, NUMERO, USOORI from CRUCES_DOCUMENTOS(31, ?)"), {f});
    ASSERT_FALSE(cruce.isEmpty());
    EXPECT_EQ(cruce.value(0).toInt(), 37);
    EXPECT_EQ(cruce.value(1).toInt(), s);
    EXPECT_EQ(cruce.text(2) + cruce.text(3), QStringLiteral("R1000101"));
    EXPECT_EQ(cruce.text(4).trimmed(), QStringLiteral("USO"));
    EXPECT_EQ(admin.selectValue(QStringLiteral("select ID from CRUCES_DOCUMENTOS(37, ?)"), {s}).toInt(), f);
    // The invoice is not annulled while the sheet is live; annulled, the sheet lets it go.
    EXPECT_TRUE(error(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {f})
                    .contains(QStringLiteral("está en el rutero R1000101")));
    exec(QStringLiteral("update RUTERO set RUTE_ANULADO = 'S' where RUTE_ID = ?"), {s});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CRUCES_DOCUMENTOS(31, ?)"), {f}), 0);
    EXPECT_TRUE(error(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {f}).isEmpty());
    // A line of a live sheet names a live invoice.
    EXPECT_TRUE(error(QStringLiteral("insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID, RUTD_PREF, RUTD_NUMERO) "
                                     "values (?, 1, ?, 'FV', '000124')"),
                      {rutero(QStringLiteral("000103"), {}, hoy), f})
                    .contains(QStringLiteral("no existe o está anulada")));
}

TEST_F(RuteroTablasTest, TheInvoicesOfferedByDatesAndRouteAndByDistrictAndChannel)
{
    const QDate dia(2013, 3, 1);
    // Route 1 customer (901500100: district MED, channel 1) and route 2 customer (901500107).
    const int a = factura(QStringLiteral("FV"), QStringLiteral("000201"), dia);
    const int b = factura(QStringLiteral("FV"), QStringLiteral("000202"), dia.addDays(4));
    const int c = factura(QStringLiteral("FV"), QStringLiteral("000203"), dia.addDays(5));
    const int d = factura(QStringLiteral("FV"), QStringLiteral("000204"), dia.addDays(1), QStringLiteral("901500107"));
    auto ids = [this](const QString &sql, const QVariantList &p) {
        QList<int> r;
        for (const db::Row &f : admin.select(sql, p))
            r << f.value(0).toInt();
        return r;
    };
    const QString rango = QStringLiteral("select ID from FACTURAS_RUTERO(?, ?, ?, ?) order by ID");
    EXPECT_EQ(ids(rango, {dia, dia.addDays(4), 0, 0}), (QList<int>{a, b, d}));
    EXPECT_EQ(ids(rango, {dia, dia.addDays(4), 1, 0}), (QList<int>{a, b}));
    EXPECT_EQ(ids(rango, {dia, dia.addDays(5), 2, 0}), (QList<int>{d}));
    // An invoice on a live sheet is not offered.
    rutero(QStringLiteral("000110"), {b}, dia);
    EXPECT_EQ(ids(rango, {dia, dia.addDays(5), 1, 0}), (QList<int>{a, c}));
    // By district and channel, on the sheet's date.
    EXPECT_EQ(ids(QStringLiteral("select ID from FACTURAS_DISTRITO('MED', 1, ?)"), {dia}), (QList<int>{a}));
    EXPECT_TRUE(ids(QStringLiteral("select ID from FACTURAS_DISTRITO('MED', 2, ?)"), {dia}).isEmpty());
}

TEST_F(RuteroTablasTest, AnInvoicesWeightIsItsLinesBaseUnitsTimesTheirItemsWeight)
{
    const int f = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'")).toInt();
    exec(QStringLiteral("update ARTICULO set ARTI_PESO = 250 where ARTI_COD = '200602'"));
    exec(QStringLiteral("update ARTICULO set ARTI_PESO = null where ARTI_COD in ('200106', '500107')"));
    // 12 units of 600104 and 6 x 250 g; the items without weight and the text line of 600104 weigh nothing.
    // The sale's print sums the same lines in grams.
    const struct {
        const char *gramos;   // the weight of 600104
        const char *kilos;    // the invoice's
    } casos[] = {{"500", "7.5"},
                 // A ton each: twelve tons, past what three numbers of four decimals multiplied can hold.
                 {"1000000", "12001.5"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.gramos);
        exec(QStringLiteral("update ARTICULO set ARTI_PESO = ? where ARTI_COD = '600104'"), {QString::fromLatin1(c.gramos)});
        const QVariant peso = value(QStringLiteral("select PESO from PESO_FACTURA(?)"), {f});
        EXPECT_EQ(db::toDecimalOrZero(peso), *db::Decimal::parse(QString::fromLatin1(c.kilos))) << peso.toString().toStdString();
        const QVariant impreso = value(QStringLiteral("select first 1 PESOTOT from IMPR_FACTURA(?, 'N')"), {f});
        EXPECT_EQ(db::toDecimalOrZero(impreso), *db::Decimal::parse(QString::fromLatin1(c.kilos)) * db::Decimal(1000))
            << impreso.toString().toStdString();
    }
}

TEST_F(RuteroTablasTest, ARegisteredSheetHasItsNumberOnceItsAuditAndItsPrefixMovedOn)
{
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000300' where TIDO_COD = 37 and PREF_PRE = 'R1'"));
    const int s = rutero(QStringLiteral("000300"), {}, hoy);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 37 and PREF_PRE = 'R1'")).toString(),
              QStringLiteral("000301"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 37 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {s}), 1);
    EXPECT_FALSE(error(QStringLiteral("insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA) values (?, 'R1', '000300', ?)"),
                       {s + 1000, hoy})
                     .isEmpty());
    // Two drafts may carry the same number.
    exec(QStringLiteral("insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_USUARIO) values (0, 'R1', '000300', ?, 'ADMIN')"),
         {hoy});
    exec(QStringLiteral("insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_USUARIO) values (-1, 'R1', '000300', ?, 'OTRO')"),
         {hoy});
    // A confirmation, a closing and an annulment are never undone; a stored id never changes.
    exec(QStringLiteral("update RUTERO set RUTE_CONFIMADO = 'S', RUTE_CERRADO = 'S' where RUTE_ID = ?"), {s});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 37 and AUDI_IDDOC = ? and AUDI_OPER = 'U'"), {s}), 1);
    for (const char *sql : {"update RUTERO set RUTE_CONFIMADO = 'N' where RUTE_ID = ?", "update RUTERO set RUTE_CERRADO = 'N' where RUTE_ID = ?",
                            "update RUTERO set RUTE_ID = RUTE_ID + 5000 where RUTE_ID = ?"})
        EXPECT_FALSE(error(QString::fromLatin1(sql), {s}).isEmpty()) << sql;
    exec(QStringLiteral("update RUTERO set RUTE_ANULADO = 'S' where RUTE_ID = ?"), {s});
    EXPECT_FALSE(error(QStringLiteral("update RUTERO set RUTE_ANULADO = 'N' where RUTE_ID = ?"), {s}).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 37 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {s}), 1);
}

TEST_F(RuteroTablasTest, TheLegalisationRowsGoWithTheirSheetAndLine)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000125"), hoy);
    const int s = rutero(QStringLiteral("000120"), {f}, hoy);
    exec(QStringLiteral("insert into RUTERO_DEVOLUCION (RUTE_ID, RUTD_ITEM, RTDV_ITEDV, RTDV_ARTIC) values (?, 1, 1, '600104')"), {s});
    exec(QStringLiteral("insert into RUTERO_RECIBO (RUTE_ID, RUTD_ITEM, RTRC_ITERC, RTRC_MONTO) values (?, 1, 1, 1000)"), {s});
    exec(QStringLiteral("insert into RUTERO_REFACTURA (RUTE_ID, RUTF_ITEM, RUTF_ARTIC) values (?, 1, '600104')"), {s});
    exec(QStringLiteral("insert into RUTERO_OTROS_RECIBOS (RUTE_ID, RTOR_ITERC, RTOR_MONTO) values (?, 1, 500)"), {s});
    // A row of an invoice the sheet does not carry is refused.
    EXPECT_FALSE(error(QStringLiteral("insert into RUTERO_RECIBO (RUTE_ID, RUTD_ITEM, RTRC_ITERC) values (?, 2, 1)"), {s}).isEmpty());
    exec(QStringLiteral("update RUTERO set RUTE_ANULADO = 'S' where RUTE_ID = ?"), {s});
    exec(QStringLiteral("delete from RUTERO where RUTE_ID = ?"), {s});
    for (const char *t : {"RUTERO_DETALLE", "RUTERO_DEVOLUCION", "RUTERO_RECIBO", "RUTERO_REFACTURA", "RUTERO_OTROS_RECIBOS"})
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1 where RUTE_ID = ?").arg(QLatin1String(t)), {s}), 0) << t;
}

TEST_F(RuteroTablasTest, TheDemoHasALiveAConfirmedAClosedAndAnAnnulledSheet)
{
    const QList<db::Row> filas = admin.select(QStringLiteral(
        "select r.RUTE_NUMERO, r.RUTE_ANULADO, r.RUTE_CONFIMADO, r.RUTE_CERRADO, count(d.RUTD_ITEM) from RUTERO r "
        "left join RUTERO_DETALLE d on d.RUTE_ID = r.RUTE_ID where r.PREF_PRE = 'R1' group by 1, 2, 3, 4 order by 1"));
    QStringList vistas;
    for (const db::Row &f : filas)
        vistas << QStringLiteral("%1 %2%3%4 %5").arg(f.text(0), f.text(1), f.text(2), f.text(3)).arg(f.value(4).toInt());
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("000001 NNN 2"), QStringLiteral("000002 NSN 1"), QStringLiteral("000003 NSS 1"),
                                   QStringLiteral("000004 SNN 1"),
                                   QStringLiteral("000005 NSN 2")}));
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 37 and PREF_PRE = 'R1'")).toString(),
              QStringLiteral("000006"));
    // FV 000005 rides only on the annulled sheet: it is offered.
    EXPECT_GT(id_factura(QStringLiteral("FV"), QStringLiteral("000005")), 0);
    EXPECT_EQ(id_factura(QStringLiteral("FV"), QStringLiteral("000001")), 0);
}

}  // namespace
