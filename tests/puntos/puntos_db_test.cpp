// The loyalty points as the database keeps them, through the owner's connection (what the suite's
// billing module and the bulk loads write) and the program's (the users' role, as the administrator or
// as a clerk with or without FACTURACION 13): an invoice registered earns its customer points by the
// items' factors and the special day of its date and hour, a receipt by the codes' factors, the sellers
// theirs when the company says so; an annulment takes them back and a document never grants twice;
// initial balances, the kept balances at a date and the expiry; a redemption consumes its points under
// the customer's lock and never beyond the balance, its annulment returns them; the seller
// redemptions' numbers; the reports, print rows and postings; who may write what.

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/db/schema.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "support/empresa.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace {

class PuntosDbTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        hoy = value(QStringLiteral("select max(FACT_FECHA) from FACTURAS where PREF_PRE = 'FV'")).toDate().addDays(5);
        ASSERT_TRUE(hoy.isValid()) << "the demo's invoices";
    }

    db::Connection &programa() { return fdm->Velquor; }

    // The statement through a connection; the database's refusal, or empty.
    static QString intente(db::Connection &c, const QString &sql, const QVariantList &params = {})
    {
        try {
            c.execute(sql, params);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    QString intente(const QString &sql, const QVariantList &params = {}) { return intente(programa(), sql, params); }

    // A program user with the users' role, as the login makes it on the embedded engine.
    std::unique_ptr<db::Connection> comoUsuario(const QString &usuario)
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("usuario_") + usuario);
        c->params().database = loc.companyPath();
        c->params().user = usuario;
        c->params().role = Tfdm::rol_programa();
        c->open();
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"), {usuario});
        return c;
    }
    void derecho(const char *usuario, const char *modulo, int opcion, bool si)
    {
        exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, ?, ?, ?) "
                            "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {QString::fromLatin1(usuario), QString::fromLatin1(modulo), opcion, si ? QStringLiteral("S") : QStringLiteral("N")});
    }

    // A customer's points at a date: accumulated and about to expire (null: no ledger).
    struct Puntos {
        QVariant acum, vencer;
    };
    Puntos puntos(const QString &nit, const QDate &fecha)
    {
        const db::Row r = admin.selectOne(QStringLiteral("select PTACUM, PTVENCER from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {nit, fecha});
        return {r.value(0), r.value(1)};
    }
    int acumulado(const QString &nit, const QDate &fecha) { return puntos(nit, fecha).acum.toInt(); }
    int acumulado_vendedor(int vend, const QDate &fecha)
    {
        return value(QStringLiteral("select PTACUM from CONSULTA_PUNTOS_VENDEDOR(?, ?)"), {vend, fecha}).toInt();
    }
    db::Decimal puntos_documento(const char *tabla, int tipo, int id)
    {
        const QString sql = QString::fromLatin1(tabla) == QLatin1String("PUNTOS_CLIENTE")
                                ? QStringLiteral("select coalesce(sum(PTCL_DB - PTCL_CR), 0) from PUNTOS_CLIENTE where PTCL_TIPODOC = ? and PTCL_IDDOC = ?")
                                : QStringLiteral("select coalesce(sum(PTVT_DB - PTVT_CR), 0) from PUNTOS_VENDEDOR where PTVT_TIPODOC = ? and PTVT_IDDOC = ?");
        return db::toDecimalOrZero(value(sql, {tipo, id}));
    }
    int filas_documento(const char *tabla, int tipo, int id)
    {
        const QString sql = QString::fromLatin1(tabla) == QLatin1String("PUNTOS_CLIENTE")
                                ? QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_TIPODOC = ? and PTCL_IDDOC = ?")
                                : QStringLiteral("select count(*) from PUNTOS_VENDEDOR where PTVT_TIPODOC = ? and PTVT_IDDOC = ?");
        return cuenta(sql, {tipo, id});
    }

    // An invoice as the billing module writes it (the owner): a header registered with its id, its lines
    // after it. Lines: item, quantity, factor.
    struct Linea {
        const char *arti;
        const char *cant;
        int factor;
    };
    int factura(const QString &nit, const QDate &fecha, int vend, const QList<Linea> &lineas, const char *numero)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_FACTURA")).toInt();
        exec(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, VEND_COD, "
                            "BODE_COD, LIPR_COD, FACT_USUARIO) select ?, 'FV', ?, ?, ?, TERC_NIT, TERC_NOM, ?, '01', 1, 'ADMIN' "
                            "from TERCEROS where TERC_NIT = ?"),
             {id, QString::fromLatin1(numero), fecha, fecha.addDays(30), vend, nit});
        int item = 0;
        for (const Linea &l : lineas)
            exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                                "FADE_PRUNIT, FADE_TOTAL) values (?, ?, ?, '01', ?, 'UND', ?, 1000, 1000)"),
                 {id, ++item, QString::fromLatin1(l.arti), QString::fromLatin1(l.cant), l.factor});
        return id;
    }

    // A redemption through the program's connection: its id, or the refusal.
    struct Redencion {
        int id = 0;
        QString rechazo;
    };
    Redencion redima(db::Connection &c, const QString &nit, int puntos, const QDate &fecha, const char *numero)
    {
        Redencion r;
        r.id = c.selectValue(QStringLiteral("execute procedure CAMBIE_ID_REDIPTOS")).toInt();
        r.rechazo = intente(c,
                            QStringLiteral("insert into PUNTOS_REDENCION (PTRE_ID, PREF_PRE, PTRE_NUMERO, PTRE_FECHA, PTRE_NIT, PTPR_COD, "
                                           "PTRE_PUNTOS, PTRE_ANULADO) values (?, 'RP', ?, ?, ?, 'P004', ?, 'N')"),
                            {r.id, QString::fromLatin1(numero), fecha, nit, puntos});
        return r;
    }

    // Sums of one book of the voucher of (type, id): debits, credits, lines; -1 lines when there is none.
    struct Libro {
        db::Decimal debitos, creditos;
        int lineas = -1;
    };
    Libro libro(int tipo, int id, bool niif)
    {
        Libro l;
        const QString tabla = niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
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

    QDate hoy;
    Tfdmcnt cnt;
    Tfdmfact fact;
};

// --- the grant ---------------------------------------------------------------------------------------

TEST_F(PuntosDbTest, AnInvoiceRegisteredEarnsByItemFactorsTimesItsSpecialDayAndItsAnnulmentTakesThemBack)
{
    const QString nit = QStringLiteral("900123456");
    const QDate fecha = hoy.addDays(1);
    ASSERT_TRUE(puntos(nit, fecha).acum.isNull()) << "the demo's customer without points";
    // 600108 earns 3 a unit, 600104 2; 200602 earns nothing. 2 x 3 + 1 x 4 units x 2 = 14.
    const int f = factura(nit, fecha, 1, {{"600108", "2", 1}, {"600104", "1", 4}, {"200602", "5", 1}}, "009001");
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), dec("14"));
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 31, f), 1) << "one row per invoice";
    EXPECT_EQ(acumulado(nit, fecha), 14);
    EXPECT_EQ(acumulado(nit, fecha.addDays(-1)), 0) << "nothing before its date";
    // The sellers earn nothing while the company does not say so.
    EXPECT_EQ(filas_documento("PUNTOS_VENDEDOR", 31, f), 0);

    // A line annulled, a line changed: the invoice's one row follows (never twice).
    exec(QStringLiteral("update FACTURAS_DETALLE set FADE_ANULADO = 'S' where FACT_ID = ? and FADE_ITEM = 2"), {f});
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), dec("6"));
    exec(QStringLiteral("update FACTURAS_DETALLE set FADE_CANT = 3 where FACT_ID = ? and FADE_ITEM = 1"), {f});
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), dec("9"));
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 31, f), 1);

    // The annulment takes them back; the customer's balance is what it was.
    exec(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {f});
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 31, f), 0);
    EXPECT_EQ(acumulado(nit, fecha), 0);
    EXPECT_EQ(value(QStringLiteral("select cast(PTSA_DB - PTSA_CR as integer) from PUNTOS_SALDO where PTSA_CLASE = 'C' and PTSA_COD = ?"), {nit}).toInt(), 0);
}

TEST_F(PuntosDbTest, ADraftInvoiceEarnsOnlyWhenRegisteredAndTheSpecialDayOfItsDateAndHourMultiplies)
{
    const QString nit = QStringLiteral("900123456");
    const QDate fecha = hoy.addDays(2);
    // A whole day of factor 2 and an evening of factor 3 on the same date.
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_ID, PTDE_FECINI, PTDE_FECFIN, PTDE_FACTOR) values (0, ?, ?, 2)"), {fecha, fecha});
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_ID, PTDE_FECINI, PTDE_FECFIN, PTDE_HORINI, PTDE_HORFIN, PTDE_FACTOR) "
                        "values (0, ?, ?, '18:00', '21:00', 3)"),
         {fecha, fecha});
    // The draft (id 0) with its lines: nothing yet.
    exec(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, TERC_NIT, VEND_COD, BODE_COD, LIPR_COD, FACT_USUARIO) "
                        "values (0, 'FV', '009002', ?, ?, 1, '01', 1, 'ADMIN')"),
         {fecha, nit});
    exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, FADE_PRUNIT) "
                        "values (0, 1, '600108', '01', 5, 'UND', 1, 1000)"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_NIT = ?"), {nit}), 0) << "a draft earns nothing";
    const int f = value(QStringLiteral("execute procedure CAMBIE_ID_FACTURA")).toInt();
    exec(QStringLiteral("update FACTURAS set FACT_ID = ? where FACT_ID = 0"), {f});
    const int hora = value(QStringLiteral("select extract(hour from AUDI_HORA) from AUDITORIA where TIDO_COD = 31 and AUDI_OPER = 'I' and AUDI_IDDOC = ?"),
                           {f})
                         .toInt();
    const int esperado = 15 * ((hora >= 18 && hora < 21) ? 3 : 2);
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), db::Decimal(esperado)) << "registered at hour " << hora;
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 31, f), 1);

    // The hour is the registration's: at 19:00 the evening's factor wins, at 10:00 the day's.
    for (const auto &[a, factor] : {std::pair{QStringLiteral("19:00"), 3}, std::pair{QStringLiteral("10:00"), 2}}) {
        exec(QStringLiteral("update AUDITORIA set AUDI_HORA = ? where TIDO_COD = 31 and AUDI_OPER = 'I' and AUDI_IDDOC = ?"), {a, f});
        exec(QStringLiteral("update FACTURAS set VEND_COD = iif(VEND_COD = 1, 2, 1) where FACT_ID = ?"), {f});
        EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), db::Decimal(15 * factor)) << a.toStdString();
    }
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 31, f), 1);
}

TEST_F(PuntosDbTest, TheSellersEarnWhenTheCompanySaysSoAndAReceiptEarnsByItsCodesFactors)
{
    setConfig("FACTURACION", "FACTURAS", "ACUMULAR PUNTOS DE VENTAS POR VENDEDOR", QStringLiteral("SI"));
    const QString nit = QStringLiteral("900123456");
    const QDate fecha = hoy.addDays(1);
    const int antes = acumulado_vendedor(3, fecha);
    const int f = factura(nit, fecha, 3, {{"600101", "10", 1}}, "009003");
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), dec("10"));
    EXPECT_EQ(puntos_documento("PUNTOS_VENDEDOR", 31, f), dec("10"));
    EXPECT_EQ(acumulado_vendedor(3, fecha), antes + 10);
    // Another seller on the invoice: the points move to him.
    exec(QStringLiteral("update FACTURAS set VEND_COD = 2 where FACT_ID = ?"), {f});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_VENDEDOR where PTVT_TIPODOC = 31 and PTVT_IDDOC = ? and VEND_COD = 2"), {f}), 1);
    EXPECT_EQ(filas_documento("PUNTOS_VENDEDOR", 31, f), 1);
    EXPECT_EQ(acumulado_vendedor(3, fecha), antes);

    // A receipt paying 200,000 of it under code "02" (seller 0.002, customer 0.001 a unit of money).
    const int r = value(QStringLiteral("select coalesce(max(RECA_ID), 0) + 1000 from RECIBOS_CAJA")).toInt();
    exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_MONTO, TERC_NIT, RECA_USUARIO) "
                        "values (?, 'RC01', '009003', ?, 200000, ?, 'ADMIN')"),
         {r, fecha, nit});
    exec(QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, RCDE_ABONO, "
                        "RCDE_COMIP) values (?, 1, 31, ?, 'FV', '009003', 200000, '02')"),
         {r, f});
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 61, r), dec("200"));
    EXPECT_EQ(puntos_documento("PUNTOS_VENDEDOR", 61, r), dec("400"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_VENDEDOR where PTVT_TIPODOC = 61 and PTVT_IDDOC = ? and VEND_COD = 2"), {r}), 1);
    // The report names the receipt line that earned them.
    const db::Row fila = admin.selectOne(QStringLiteral("select NUMDOC, MONREC, NUMREC, COMI, DB, CR from PUNTOS_VENDEDOR_FECHAS(2, 2, ?, ?) "
                                                        "where FECREC is not null"),
                                         {fecha, fecha});
    EXPECT_EQ(fila.text(0).trimmed(), QStringLiteral("FV009003"));
    EXPECT_EQ(db::toDecimalOrZero(fila.value(1)), dec("200000"));
    EXPECT_EQ(fila.text(2).trimmed(), QStringLiteral("RC01009003"));
    EXPECT_EQ(fila.text(3).trimmed(), QStringLiteral("02"));
    EXPECT_EQ(db::toDecimalOrZero(fila.value(4)), dec("400"));
    // The receipt annulled: its points go, the invoice's stay.
    exec(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = ?"), {r});
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 61, r), 0);
    EXPECT_EQ(filas_documento("PUNTOS_VENDEDOR", 61, r), 0);
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 31, f), dec("10"));
}

// --- balances, initial balances and expiry -------------------------------------------------------------

TEST_F(PuntosDbTest, AnInitialBalanceKeepsTheBalanceAtTheStartOfEachDayAndTheBalanceAtADate)
{
    const QString nit = QStringLiteral("900123456");
    const QDate d1 = hoy.addDays(-20), d2 = hoy.addDays(-10), d3 = hoy.addDays(-15);
    // The ledger screen's rows: id 0 and balance 0, the database gives both.
    for (const auto &[fecha, pts] : {std::pair{d1, 100}, std::pair{d2, 30}})
        ASSERT_TRUE(intente(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, "
                                           "PTCL_CR, PTCL_SALDO) values (0, ?, ?, 31, 0, ?, 0, 0)"),
                            {nit, fecha, pts})
                        .isEmpty());
    // The balance at the start of the day as the ledger screen reads it.
    auto saldo = [&](const QDate &fecha) {
        return value(QStringLiteral("select first 1 cast(SALDO as integer) from PUNTOS_LIBRO('C', ?, ?, ?)"), {nit, fecha, fecha}).toInt();
    };
    EXPECT_GT(value(QStringLiteral("select min(PTCL_ID) from PUNTOS_CLIENTE where PTCL_NIT = ?"), {nit}).toInt(), 0);
    EXPECT_EQ(saldo(d1), 0);
    EXPECT_EQ(saldo(d2), 100);
    // A row of a day in between: the later day's balance follows.
    ASSERT_TRUE(intente(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, "
                                       "PTCL_SALDO) values (0, ?, ?, 31, 0, 7, 0, 999)"),
                        {nit, d3})
                    .isEmpty());
    EXPECT_EQ(saldo(d3), 100) << "the balance is the database's, whatever the insert said";
    EXPECT_EQ(saldo(d2), 107);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_NIT = ? and PTCL_SALDO is not null"), {nit}), 0)
        << "no row keeps a balance";
    // The ledger screen changes a typed balance in place.
    ASSERT_TRUE(intente(QStringLiteral("update PUNTOS_CLIENTE set PTCL_DB = 17 where PTCL_NIT = ? and PTCL_FECHA = ?"), {nit, d3}).isEmpty());
    EXPECT_EQ(saldo(d2), 117);
    const QList<std::pair<QDate, int>> casos = {{d1.addDays(-1), 0}, {d1, 100}, {d3, 117}, {d2.addDays(-1), 117}, {d2, 147}, {hoy, 147}};
    for (const auto &[fecha, esperado] : casos)
        EXPECT_EQ(acumulado(nit, fecha), esperado) << fecha.toString(Qt::ISODate).toStdString();
    // A NIT that is no third party of the company is refused.
    EXPECT_FALSE(intente(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) "
                                        "values (0, '999888777', ?, 31, 0, 5)"),
                         {hoy})
                     .isEmpty());
}

TEST_F(PuntosDbTest, PointsExpireAfterTheConfiguredMonthsOldestFirstAndTheOnesAboutToExpireAreTold)
{
    const QString nit = QStringLiteral("900123456");
    const QDate mes(hoy.year(), hoy.month(), 1);
    auto inicial = [&](const QDate &fecha, int pts) {
        exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) values (0, ?, ?, 31, 0, ?)"),
             {nit, fecha, pts});
    };
    setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("12"));
    inicial(mes.addMonths(-14).addDays(3), 80);   // expired at the end of the month two months ago
    inicial(mes.addMonths(-12).addDays(9), 30);   // expires at the end of this month
    inicial(mes.addMonths(-2).addDays(1), 40);
    // The report reads the same figures from its grouped months.
    auto reporte = [&](const char *que) {
        const db::Row r = admin.selectOne(QStringLiteral("select PTACUM, PTVENCER from REPORTE_PUNTOS(?, ?, ?, 'S')"), {nit, nit, hoy});
        const Puntos c = puntos(nit, hoy);
        EXPECT_EQ(r.value(0).toInt(), c.acum.toInt()) << que;
        EXPECT_EQ(r.value(1).toInt(), c.vencer.toInt()) << que;
    };
    Puntos p = puntos(nit, hoy);
    EXPECT_EQ(p.acum.toInt(), 70);
    EXPECT_EQ(p.vencer.toInt(), 30);
    reporte("three initial balances");
    // Before the first expired: all of it was there.
    p = puntos(nit, mes.addMonths(-3));
    EXPECT_EQ(p.acum.toInt(), 110);
    // A redemption of 50 today takes the oldest live points first: the 30 about to expire and 20 more.
    derecho("ADMIN", "FACTURACION", 13, true);
    const Redencion r = redima(programa(), nit, 50, hoy, "009101");
    ASSERT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    p = puntos(nit, hoy);
    EXPECT_EQ(p.acum.toInt(), 20);
    EXPECT_EQ(p.vencer.toInt(), 0);
    reporte("a redemption today");
    // A redemption back when the first 80 were alive takes from them: less expires.
    ASSERT_TRUE(intente(QStringLiteral("update PUNTOS_REDENCION set PTRE_ANULADO = 'S' where PTRE_ID = ?"), {r.id}).isEmpty());
    const Redencion vieja = redima(programa(), nit, 60, mes.addMonths(-13), "009102");
    ASSERT_TRUE(vieja.rechazo.isEmpty()) << vieja.rechazo.toStdString();
    p = puntos(nit, hoy);
    EXPECT_EQ(p.acum.toInt(), 70) << "80 + 30 + 40 - 60 redeemed - 20 expired";
    EXPECT_EQ(p.vencer.toInt(), 30);
    reporte("a redemption back when the oldest lived");
    // Points that live 24 months: nothing expired yet, and the holder's months follow at its next write.
    setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("24"));
    reporte("another setting, before any write");
    inicial(hoy, 1);
    p = puntos(nit, hoy);
    EXPECT_EQ(p.acum.toInt(), 91);
    reporte("another setting, after a write");
    // Points that never expire.
    setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("0"));
    p = puntos(nit, hoy);
    EXPECT_EQ(p.acum.toInt(), 91);
    EXPECT_EQ(p.vencer.toInt(), 0);
}

TEST_F(PuntosDbTest, TheBusiestCustomersBalanceIsReadFromTheKeptBalancesWhateverItsLedger)
{
    // Five years of a busy customer: 40 movements a month (2,400 rows).
    const QString nit = QStringLiteral("900123456");
    exec(QStringLiteral("execute block (NIT varchar(20) = ?, DESDE date = ?) as declare i integer = 0; begin "
                        "while (i < 2400) do begin "
                        "insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) "
                        "values (0, :NIT, dateadd(:i * 3 / 4 day to :DESDE), 31, 0, 2); i = i + 1; end end"),
         {nit, hoy.addDays(-1810)});
    const Puntos p = puntos(nit, hoy);
    EXPECT_GT(p.acum.toInt(), 0);
    EXPECT_LT(p.acum.toInt(), 4800) << "what expired is left out";
    // What the procedure reads: the kept totals and at most the customer's months (and the 12 ahead whose
    // ends expire the last ones' points), never its rows.
    EXPECT_LE(cuenta(QStringLiteral("select count(*) from PUNTOS_MES where PTME_CLASE = 'C' and PTME_COD = ?"), {nit}), 61 + 12);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 50; ++i)
        puntos(nit, hoy);
    const qint64 ms = t.elapsed();
    EXPECT_LT(ms, 50 * 10) << "50 readings in " << ms << " ms";
    // The same figure as a sum over the ledger with the rule written out: what expired is what the
    // months up to 12 before each ended month earned less what was consumed by then (nothing here).
    const int vencidos = value(QStringLiteral("select cast(coalesce(sum(PTCL_DB), 0) as integer) from PUNTOS_CLIENTE where PTCL_NIT = ? and PTCL_FECHA < ?"),
                               {nit, QDate(hoy.year(), hoy.month(), 1).addMonths(-12)})
                             .toInt();
    const int total = value(QStringLiteral("select cast(sum(PTCL_DB) as integer) from PUNTOS_CLIENTE where PTCL_NIT = ? and PTCL_FECHA <= ?"), {nit, hoy}).toInt();
    EXPECT_EQ(p.acum.toInt(), total - vencidos);
}

// --- redemptions -------------------------------------------------------------------------------------

TEST_F(PuntosDbTest, ARedemptionConsumesItsPointsNeverBeyondTheBalanceAndItsAnnulmentGivesThemBack)
{
    const QString nit = QStringLiteral("900123456");
    exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) values (0, ?, ?, 31, 0, 120)"),
         {nit, hoy.addDays(-3)});
    ASSERT_EQ(acumulado(nit, hoy), 120);
    // Beyond the balance, and no points: refused with the screen's words; nothing written.
    Redencion r = redima(programa(), nit, 150, hoy, "009201");
    EXPECT_TRUE(r.rechazo.contains(QStringLiteral("El acumulado de puntos 120es insuficiente para esta redención."))) << r.rechazo.toStdString();
    r = redima(programa(), nit, 0, hoy, "009201");
    EXPECT_TRUE(r.rechazo.contains(QStringLiteral("Debe indicar los puntos a redimir."))) << r.rechazo.toStdString();
    r = redima(programa(), QStringLiteral("900567890"), 1, hoy.addYears(-5), "009201");
    EXPECT_TRUE(r.rechazo.contains(QStringLiteral("No hay puntos acumulados.")) || r.rechazo.contains(QStringLiteral("insuficiente")))
        << r.rechazo.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_NUMERO = '009201'")), 0);

    // 75 redeemed: the balance is 45, one row of type 81, the audit row, the prefix moved on.
    r = redima(programa(), nit, 75, hoy, "009202");
    ASSERT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    EXPECT_EQ(acumulado(nit, hoy), 45);
    EXPECT_EQ(puntos_documento("PUNTOS_CLIENTE", 81, r.id), dec("-75"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {r.id}), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 81 and PREF_PRE = 'RP'")).toString(), QStringLiteral("009203"));
    // Its print rows: the points left after it.
    const db::Row impr = admin.selectOne(QStringLiteral("select NUMERO, NIT, NOMCLIENTE, PREMIO, NOMPREMIO, PUNTOS, PUNTOSACUM, PUNTOSVENC, PREF "
                                                        "from IMPR_REDENCION(?)"),
                                         {r.id});
    EXPECT_EQ(impr.text(0), QStringLiteral("009202"));
    EXPECT_EQ(impr.text(1), nit);
    EXPECT_EQ(impr.text(2).trimmed(), QStringLiteral("MINIMERCADO LOS PINOS"));
    EXPECT_EQ(impr.text(3).trimmed(), QStringLiteral("P004"));
    EXPECT_EQ(impr.text(4).trimmed(), QStringLiteral("PREMIO A CONVENIR"));
    EXPECT_EQ(impr.value(5).toInt(), 75);
    EXPECT_EQ(impr.value(6).toInt(), 45);
    EXPECT_EQ(impr.value(7).toInt(), 0);
    EXPECT_EQ(impr.text(8).trimmed(), QStringLiteral("RP"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from IMPR_REDENCION(-5)")), 0);
    // Another of 46 is beyond what is left.
    EXPECT_TRUE(redima(programa(), nit, 46, hoy, "009203").rechazo.contains(QStringLiteral("El acumulado de puntos 45es insuficiente")));

    // The annulment gives them back and is never undone; the administrator deletes it once annulled.
    ASSERT_TRUE(intente(QStringLiteral("update PUNTOS_REDENCION set PTRE_ANULADO = 'S' where PTRE_ID = ?"), {r.id}).isEmpty());
    EXPECT_EQ(acumulado(nit, hoy), 120);
    EXPECT_EQ(filas_documento("PUNTOS_CLIENTE", 81, r.id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {r.id}), 1);
    EXPECT_FALSE(intente(QStringLiteral("update PUNTOS_REDENCION set PTRE_ANULADO = 'N' where PTRE_ID = ?"), {r.id}).isEmpty());
    EXPECT_TRUE(intente(QStringLiteral("delete from PUNTOS_REDENCION where PTRE_ID = ?"), {r.id}).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = ? and AUDI_OPER = 'D'"), {r.id}), 1);
    EXPECT_EQ(acumulado(nit, hoy), 120);
}

TEST_F(PuntosDbTest, TwoRedemptionsAtOnceCannotBothPassTheBalance)
{
    const QString nit = QStringLiteral("900123456");
    exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) values (0, ?, ?, 31, 0, 100)"),
         {nit, hoy.addDays(-3)});
    auto primero = comoUsuario(QStringLiteral("ADMIN"));
    auto segundo = comoUsuario(QStringLiteral("ADMIN"));
    const QString sql = QStringLiteral("insert into PUNTOS_REDENCION (PTRE_ID, PREF_PRE, PTRE_NUMERO, PTRE_FECHA, PTRE_NIT, PTPR_COD, PTRE_PUNTOS) "
                                       "values (?, 'RP', ?, ?, ?, 'P004', 70)");
    const int id1 = primero->selectValue(QStringLiteral("execute procedure CAMBIE_ID_REDIPTOS")).toInt();
    const int id2 = segundo->selectValue(QStringLiteral("execute procedure CAMBIE_ID_REDIPTOS")).toInt();
    db::Transaction tr1(*primero);
    {
        db::Statement st(tr1, sql);
        st.bindAll({id1, QStringLiteral("009301"), hoy, nit});
        st.execute();
    }
    // The second clerk's, on another connection, waits for the first's lock.
    std::atomic<bool> termino{false};
    QString rechazo;
    std::thread otro([&] {
        try {
            db::Transaction tr2(*segundo);
            db::Statement st(tr2, sql);
            st.bindAll({id2, QStringLiteral("009302"), hoy, nit});
            st.execute();
            tr2.commit();
        } catch (const std::exception &e) {
            rechazo = QString::fromUtf8(e.what());
        }
        termino = true;
    });
    QThread::msleep(500);
    EXPECT_FALSE(termino.load()) << "the second redemption did not wait for the first";
    tr1.commit();
    otro.join();
    EXPECT_FALSE(rechazo.isEmpty()) << "both redemptions passed a balance of 100";
    EXPECT_EQ(acumulado(nit, hoy), 30);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_NIT = ? and PTRE_ID > 0"), {nit}), 1);
}

TEST_F(PuntosDbTest, SellerRedemptionsTakeTheirNumbersFromTheDatabaseAndConsumeTheSellersPoints)
{
    // The demo's seller redemption is the first: "000001".
    EXPECT_EQ(value(QStringLiteral("select min(PTVR_NUMERO) from PUNTOS_VEND_REDENCION where PTVR_ID > 0")).toString(), QStringLiteral("000001"));
    auto inserte = [&](int vend, const char *puntos, const QVariant &numero) -> std::pair<int, QString> {
        const int id = programa().selectValue(QStringLiteral("execute procedure CAMBIE_ID_REDPTOSV")).toInt();
        const QString r = intente(QStringLiteral("insert into PUNTOS_VEND_REDENCION (PTVR_ID, PTVR_NUMERO, PTVR_FECHA, PTVR_VEND, PTVR_PREMIO, "
                                                 "PTVR_PUNTOS, PTVR_ANULADO) values (?, ?, ?, ?, 'BONO', ?, 'N')"),
                                  {id, numero, hoy, vend, QString::fromLatin1(puntos)});
        return {id, r};
    };
    exec(QStringLiteral("update PUNTOS_VEND_REDENCION set PTVR_NUMERO = '000041' where PTVR_NUMERO = '000001'"));
    const int antes = acumulado_vendedor(2, hoy);
    auto [id, r] = inserte(2, "25.5", QVariant());
    ASSERT_TRUE(r.isEmpty()) << r.toStdString();
    EXPECT_EQ(value(QStringLiteral("select PTVR_NUMERO from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id}).toString(), QStringLiteral("000042"));
    EXPECT_EQ(acumulado_vendedor(2, hoy), antes - 26) << "25.5 consumed, whole points left";
    // A number another holds is replaced; the ids never meet a customer redemption's.
    auto [id2, r2] = inserte(2, "1", QStringLiteral("000042"));
    ASSERT_TRUE(r2.isEmpty()) << r2.toStdString();
    EXPECT_EQ(value(QStringLiteral("select PTVR_NUMERO from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id2}).toString(), QStringLiteral("000043"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ID in (?, ?)"), {id, id2}), 0);
    // Empty or zero points are stored as typed and consume nothing; beyond the balance is refused.
    auto [id3, r3] = inserte(2, "0", QVariant());
    EXPECT_TRUE(r3.isEmpty()) << r3.toStdString();
    EXPECT_EQ(filas_documento("PUNTOS_VENDEDOR", 81, id3), 0);
    EXPECT_TRUE(inserte(2, "100000", QVariant()).second.contains(QStringLiteral("insuficiente")));
    // Its print rows, its annulment and the audit trail.
    // The seller who signs for the prize is named by their identification and address; a seller the
    // master gives neither is named by code.
    const db::Row impr = admin.selectOne(QStringLiteral("select NUMERO, NIT, NOMCLIENTE, NOMPREMIO, PUNTOS, DIR from IMPR_REDENCIONV(?)"), {id});
    const db::Row vendedor = admin.selectOne(QStringLiteral("select VEND_NIT, VEND_DIRECCION from VENDEDORES where VEND_COD = 2"));
    ASSERT_FALSE(vendedor.text(0).trimmed().isEmpty()) << "the demo's seller 2 has an identification";
    EXPECT_EQ(impr.text(0), QStringLiteral("000042"));
    EXPECT_EQ(impr.text(1).trimmed(), vendedor.text(0).trimmed());
    EXPECT_FALSE(impr.text(2).trimmed().isEmpty());
    EXPECT_EQ(impr.text(3).trimmed(), QStringLiteral("BONO"));
    EXPECT_EQ(impr.text(5).trimmed(), vendedor.text(1).trimmed());
    exec(QStringLiteral("update VENDEDORES set VEND_NIT = null where VEND_COD = 2"));
    EXPECT_EQ(admin.selectOne(QStringLiteral("select NIT from IMPR_REDENCIONV(?)"), {id}).text(0).trimmed(), QStringLiteral("2"));
    EXPECT_TRUE(intente(QStringLiteral("update PUNTOS_VEND_REDENCION set PTVR_ANULADO = 'S' where PTVR_ID = ?"), {id}).isEmpty());
    EXPECT_EQ(acumulado_vendedor(2, hoy), antes - 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = ? and AUDI_OPER in ('I', 'A')"), {id}), 2);

    // With no seller redemption at all the first is "000001".
    exec(QStringLiteral("delete from PUNTOS_VEND_REDENCION"));
    auto [id4, r4] = inserte(1, "1", QVariant());
    ASSERT_TRUE(r4.isEmpty()) << r4.toStdString();
    EXPECT_EQ(value(QStringLiteral("select PTVR_NUMERO from PUNTOS_VEND_REDENCION where PTVR_ID = ?"), {id4}).toString(), QStringLiteral("000001"));
}

// --- the reports and the postings ----------------------------------------------------------------------

TEST_F(PuntosDbTest, TheReportOfCustomersGivesEachOnesPointsAndLeavesOutThoseWithoutUnlessAsked)
{
    const QDate corte = hoy;
    QStringList filas;
    for (const db::Row &r : admin.select(QStringLiteral("select NIT, PTACUM, PTVENCER from REPORTE_PUNTOS('0', 'zz', ?, 'N') order by NIT"), {corte}))
        filas << QStringLiteral("%1|%2|%3").arg(r.text(0).trimmed()).arg(r.value(1).toInt()).arg(r.value(2).toInt());
    ASSERT_FALSE(filas.isEmpty());
    for (const QString &f : filas) {
        const QStringList p = f.split(u'|');
        EXPECT_EQ(p[1].toInt(), acumulado(p[0], corte)) << f.toStdString();
        EXPECT_NE(p[1].toInt() + p[2].toInt(), 0) << f.toStdString();
    }
    EXPECT_FALSE(filas.join(u' ').contains(QStringLiteral("900123456"))) << "no points: left out";
    const int todos = cuenta(QStringLiteral("select count(*) from REPORTE_PUNTOS('0', 'zz', ?, 'S')"), {corte});
    EXPECT_GE(todos, cuenta(QStringLiteral("select count(*) from CLIENTES")));
    EXPECT_EQ(value(QStringLiteral("select PTACUM from REPORTE_PUNTOS('900123456', '900123456', ?, 'S')"), {corte}).toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPORTE_PUNTOS('900123456', '900123456', ?, 'N')"), {corte}), 0);
    // The demo's customer whose first points expired: only the later ones are left.
    EXPECT_EQ(value(QStringLiteral("select PTACUM from REPORTE_PUNTOS('901500100', '901500100', ?, 'N')"), {corte}).toInt(), 40);
}

TEST_F(PuntosDbTest, ARedemptionPostsABalancedVoucherInBothBooksAndItsAnnulmentTakesItAway)
{
    const QString nit = QStringLiteral("860345678");
    const int inter = value(QStringLiteral("select first 1 INVE_ID from INTERFAZ_VENTAS where TIDO_COD = 81 and PREF_PRE = 'RP' order by INVE_ID")).toInt();
    ASSERT_GT(inter, 0) << "the demo's interface of type 81";
    // The demo's posted redemption.
    const int demo = value(QStringLiteral("select PTRE_ID from PUNTOS_REDENCION where PREF_PRE = 'RP' and PTRE_NUMERO = '000001'")).toInt();
    Libro l = libro(81, demo, false);
    ASSERT_EQ(l.lineas, 2);
    EXPECT_EQ(l.debitos, l.creditos);
    EXPECT_EQ(l.debitos, dec("5000")) << "50 points at $100";
    l = libro(81, demo, true);
    EXPECT_EQ(l.lineas, 2);
    EXPECT_EQ(l.debitos, l.creditos);

    const Redencion r = redima(programa(), nit, 10, hoy, "009401");
    ASSERT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    const int idc = fact.contabilice_redencion(r.id, inter);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString() << errors().join(u'\n').toStdString();
    complete_contabilizacion(81, r.id, idc);
    for (const bool niif : {false, true}) {
        l = libro(81, r.id, niif);
        EXPECT_EQ(l.lineas, 2) << niif;
        EXPECT_EQ(l.debitos, dec("1000")) << niif;
        EXPECT_EQ(l.creditos, dec("1000")) << niif;
    }
    EXPECT_EQ(value(QStringLiteral("select max(d.CUEN_COD) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                   "where e.ENCO_TIPOREF = 81 and e.ENCO_IDREF = ? and d.CODE_DEBITO > 0"),
                    {r.id})
                  .toString()
                  .trimmed(),
              QStringLiteral("529930"));
    ASSERT_TRUE(intente(QStringLiteral("update PUNTOS_REDENCION set PTRE_ANULADO = 'S' where PTRE_ID = ?"), {r.id}).isEmpty());
    EXPECT_EQ(libro(81, r.id, false).lineas, -1);
    // An annulled redemption is not posted.
    EXPECT_EQ(value(QStringLiteral("select ERROR from CONTABIL_REDENCION(?, ?)"), {r.id, inter}).toInt(), 1);
}

TEST_F(PuntosDbTest, TheInvoicesPrintShowsItsPointsAndTheCustomersBalance)
{
    const QString nit = QStringLiteral("900123456");
    const QDate fecha = hoy.addDays(1);
    exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) values (0, ?, ?, 31, 0, 20)"),
         {nit, hoy});
    const int f = factura(nit, fecha, 1, {{"600108", "2", 1}}, "009501");
    const db::Row r = admin.selectOne(QStringLiteral("select first 1 PUNTOS, PUNTOSACUM, PUNTOSVENC from IMPR_FACTURA(?, 'N')"), {f});
    EXPECT_EQ(r.value(0).toInt(), 6);
    EXPECT_EQ(r.value(1).toInt(), 26);
    EXPECT_EQ(r.value(2).toInt(), 0);
}

// --- who may write what ----------------------------------------------------------------------------------

TEST_F(PuntosDbTest, OnlyAHolderOfTheRightWritesInitialBalancesAndTheCataloguesAndNobodyWritesOtherLedgerRows)
{
    const QString nit = QStringLiteral("900123456");
    const QString inicial = QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR) "
                                           "values (0, '900123456', current_date, %1, %2, 10, %3)");
    struct Caso {
        const char *que;
        QString sql;
        bool conDerecho;   // passes for a holder of FACTURACION 13 (never for anybody without it)
    };
    const QList<Caso> casos = {
        {"an initial balance", inicial.arg(31).arg(0).arg(0), true},
        {"a seller's initial balance",
         QStringLiteral("insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB) values (0, 1, current_date, 31, 0, 5)"),
         true},
        {"a row of an invoice", inicial.arg(31).arg(7).arg(0), false},
        {"a row of a redemption", inicial.arg(81).arg(0).arg(0), false},
        {"a credit typed as an initial balance", inicial.arg(31).arg(0).arg(5), false},
        {"a seller's row of a receipt",
         QStringLiteral("insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB) values (0, 1, current_date, 61, 3, 5)"),
         false},
        {"an invoice's row changed", QStringLiteral("update PUNTOS_CLIENTE set PTCL_DB = 1000 where PTCL_TIPODOC = 31 and PTCL_IDDOC > 0"), false},
        {"a redemption's row deleted", QStringLiteral("delete from PUNTOS_CLIENTE where PTCL_TIPODOC = 81"), false},
        {"the kept balance", QStringLiteral("update PUNTOS_SALDO set PTSA_DB = 0"), false},
        {"a prize", QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS) values ('PX', 'X', 5)"), true},
        {"an item's points", QStringLiteral("update PUNTOS_ARTICULOS set PTAR_FACTOR = 9"), true},
        {"a special day", QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_ID, PTDE_FECINI, PTDE_FACTOR) values (0, current_date, 2)"), true},
        {"a factor by code", QStringLiteral("update COMISIONES_PUNTOS set COPU_FACTOR = 1"), true},
    };
    auto intente_tr = [](db::Connection &c, const QString &sql) -> std::optional<QString> {
        try {
            db::Transaction tr(c);
            db::Statement(tr, sql).execute();
            tr.rollback();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return std::nullopt;
    };
    for (const bool conDerecho : {false, true}) {
        derecho("BODEGUERO", "FACTURACION", 13, conDerecho);
        auto c = comoUsuario(QStringLiteral("BODEGUERO"));
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.que) + (conDerecho ? ", with FACTURACION 13" : ", without it"));
            const auto rechazo = intente_tr(*c, caso.sql);
            if (conDerecho && caso.conDerecho)
                EXPECT_FALSE(rechazo.has_value()) << rechazo.value_or(QString()).toStdString();
            else
                EXPECT_TRUE(rechazo.has_value()) << "the database let it through";
        }
    }
    // Not even the administrator writes a ledger row the database did not make.
    EXPECT_FALSE(intente(inicial.arg(81).arg(5).arg(0)).isEmpty());
    EXPECT_FALSE(intente(QStringLiteral("update PUNTOS_SALDO set PTSA_DB = 0")).isEmpty());
    // A redemption is registered only by a holder of the right; the seller's too.
    derecho("BODEGUERO", "FACTURACION", 13, false);
    exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB) values (0, ?, ?, 31, 0, 50)"),
         {nit, hoy.addDays(-1)});
    auto sin = comoUsuario(QStringLiteral("BODEGUERO"));
    EXPECT_FALSE(redima(*sin, nit, 5, hoy, "009601").rechazo.isEmpty());
    derecho("BODEGUERO", "FACTURACION", 13, true);
    auto con = comoUsuario(QStringLiteral("BODEGUERO"));
    const Redencion r = redima(*con, nit, 5, hoy, "009601");
    EXPECT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
    // A stored redemption changes only by its annulment.
    EXPECT_FALSE(intente(*con, QStringLiteral("update PUNTOS_REDENCION set PTRE_PUNTOS = 1 where PTRE_ID = ?"), {r.id}).isEmpty());
    EXPECT_EQ(acumulado(nit, hoy), 45);
}

TEST_F(PuntosDbTest, SpecialDaysInsertedWithoutAnIdTakeDistinctOnesFromTheDatabase)
{
    derecho("ADMIN", "FACTURACION", 13, true);
    const int antes = value(QStringLiteral("select coalesce(max(PTDE_ID), 0) from PUNTOS_DIASESPECIAL")).toInt();
    db::Transaction tr(programa());
    for (int i = 0; i < 3; ++i) {
        db::Statement st(tr, QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_ID, PTDE_FECINI, PTDE_FECFIN, PTDE_FACTOR) values (0, ?, ?, 2)"));
        st.bindAll({hoy.addDays(40 + i), hoy.addDays(40 + i)});
        st.execute();
    }
    {
        db::Statement st(tr, QStringLiteral("delete from PUNTOS_DIASESPECIAL where PTDE_FECINI = ?"));
        st.bindAll({hoy.addDays(41)});
        st.execute();
    }
    tr.commit();
    const QList<db::Row> filas = admin.select(QStringLiteral("select PTDE_ID from PUNTOS_DIASESPECIAL where PTDE_ID > ? order by PTDE_ID"), {antes});
    ASSERT_EQ(filas.size(), 2);
    EXPECT_LT(filas[0].value(0).toInt(), filas[1].value(0).toInt());
}

TEST_F(PuntosDbTest, TheDemoHasPlanLedgersAPostedAndAnAnnulledRedemptionAndALayout)
{
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_PREMIOS where PTPR_PUNTOS = 0 and PTPR_ACTIVO = 'S'")), 1);
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from PUNTOS_ARTICULOS")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_DIASESPECIAL where PTDE_FACTOR = 2")), 1);
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from COMISIONES_PUNTOS")), 1);
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_TIPODOC = 31 and PTCL_IDDOC > 0")), 3)
        << "the demo's invoices earned their points";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ANULADO = 'N' and PTRE_ID > 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_REDENCION where PTRE_ANULADO = 'S'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_VEND_REDENCION where PTVR_ID > 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 81")), 2);
    // Its print fits the page and no two items of a row overlap (a character of these fonts is under 20
    // units of the 1500-wide page).
    const QList<db::Row> items = admin.select(QStringLiteral("select DAFO_POSX, DAFO_POSY, DAFO_LONG, DAFO_DATO from FORMATO_DATOS where TIDO_COD = 81 "
                                                             "and PREF_PRE = 'RP' and DAFO_DATO <> 'LOGO COMPANIA' order by DAFO_POSY, DAFO_POSX"));
    ASSERT_FALSE(items.isEmpty());
    for (int i = 0; i < items.size(); ++i) {
        const int fin = items[i].value(0).toInt() + 20 * items[i].value(2).toInt();
        EXPECT_LE(fin, 1500) << items[i].text(3).toStdString();
        if (i + 1 < items.size() && items[i + 1].value(1).toInt() == items[i].value(1).toInt())
            EXPECT_LT(fin, items[i + 1].value(0).toInt()) << items[i].text(3).toStdString() << " / " << items[i + 1].text(3).toStdString();
    }
    // The balances the demo leaves: the seller's after its redemption, the customer with old points.
    EXPECT_EQ(acumulado_vendedor(1, hoy), 200);
    EXPECT_EQ(acumulado(QStringLiteral("901500100"), hoy), 40);
}

// --- the kept months against the rule written out over the ledger ----------------------------------------

// A holder of a ledger: 'C' a customer (its NIT), 'V' a seller (its code).
struct Titular {
    char clase;
    QString cod;
};

// A holder's ledger as (date, debit, credit) in cents, and the rule of docs/puntos.md worked out over it.
struct Movimiento {
    QDate fecha;
    qint64 db, cr;
};
int indice_mes(const QDate &d) { return d.year() * 12 + d.month() - 1; }
struct Cifras {
    qint64 acum, vencer;
    bool operator==(const Cifras &o) const { return acum == o.acum && vencer == o.vencer; }
};
std::ostream &operator<<(std::ostream &os, const Cifras &c) { return os << c.acum << '/' << c.vencer; }
qint64 piso(qint64 centavos) { return centavos >= 0 ? centavos / 100 : -((-centavos + 99) / 100); }
Cifras regla(const QList<Movimiento> &libro, const QDate &corte, int n)
{
    const int im = indice_mes(corte);
    qint64 e = 0, c = 0;
    int primero = im;
    for (const Movimiento &m : libro) {
        primero = std::min(primero, indice_mes(m.fecha));
        if (m.fecha <= corte) {
            e += m.db;
            c += m.cr;
        }
    }
    if (n <= 0)
        return {piso(std::max<qint64>(e - c, 0)), 0};
    auto ganado_hasta = [&](int k) {
        qint64 s = 0;
        for (const Movimiento &m : libro)
            if (indice_mes(m.fecha) <= k)
                s += m.db;
        return s;
    };
    auto consumido_hasta = [&](int k) {
        qint64 s = 0;
        for (const Movimiento &m : libro)
            if (indice_mes(m.fecha) <= k)
                s += m.cr;
        return s;
    };
    qint64 x = 0;
    for (int k = primero; k < im; ++k)
        x = std::max(x, ganado_hasta(k - n) - consumido_hasta(k));
    const qint64 acum = std::max<qint64>(e - c - x, 0);
    return {piso(acum), piso(std::min(std::max<qint64>(ganado_hasta(im - n) - c - x, 0), acum))};
}

class PuntosReglaTest : public PuntosDbTest {
protected:
    // The holder's ledger as the database holds it.
    QList<Movimiento> lea_libro(const Titular &t)
    {
        QList<Movimiento> r;
        const QString sql = t.clase == 'C'
                                ? QStringLiteral("select PTCL_FECHA, cast(PTCL_DB * 100 as bigint), cast(PTCL_CR * 100 as bigint) from PUNTOS_CLIENTE "
                                                 "where PTCL_NIT = ?")
                                : QStringLiteral("select PTVT_FECHA, cast(PTVT_DB * 100 as bigint), cast(PTVT_CR * 100 as bigint) from PUNTOS_VENDEDOR "
                                                 "where VEND_COD = cast(? as integer)");
        for (const db::Row &f : admin.select(sql, {t.cod}))
            r << Movimiento{f.value(0).toDate(), f.value(1).toLongLong(), f.value(2).toLongLong()};
        return r;
    }
    Cifras consulta(const Titular &t, const QDate &corte)
    {
        const db::Row r = t.clase == 'C' ? admin.selectOne(QStringLiteral("select PTACUM, PTVENCER from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {t.cod, corte})
                                         : admin.selectOne(QStringLiteral("select PTACUM, PTVENCER from CONSULTA_PUNTOS_VENDEDOR(?, ?)"), {t.cod.toInt(), corte});
        return {r.value(0).toLongLong(), r.value(1).toLongLong()};
    }
    // Every cut from two months before the first movement to two after the last: the first, the
    // fifteenth and the last day of each month; the consultation (and, for a customer, the report)
    // against the rule.
    void compare(const Titular &t, int n, const char *que)
    {
        const QList<Movimiento> libro = lea_libro(t);
        ASSERT_FALSE(libro.isEmpty());
        QDate desde = libro.first().fecha, hasta = desde;
        for (const Movimiento &m : libro) {
            desde = std::min(desde, m.fecha);
            hasta = std::max(hasta, m.fecha);
        }
        for (QDate mes = QDate(desde.year(), desde.month(), 1).addMonths(-2); mes <= hasta.addMonths(2); mes = mes.addMonths(1))
            for (const QDate &corte : {mes, mes.addDays(14), mes.addMonths(1).addDays(-1)}) {
                SCOPED_TRACE(std::string(que) + " at " + corte.toString(Qt::ISODate).toStdString());
                const Cifras esperado = regla(libro, corte, n);
                EXPECT_EQ(consulta(t, corte), esperado);
                if (t.clase == 'C') {
                    const QList<db::Row> r = admin.select(QStringLiteral("select PTACUM, PTVENCER from REPORTE_PUNTOS(?, ?, ?, 'S')"), {t.cod, t.cod, corte});
                    ASSERT_EQ(r.size(), 1);
                    EXPECT_EQ((Cifras{r[0].value(0).toLongLong(), r[0].value(1).toLongLong()}), esperado) << "the report";
                }
            }
    }
    // The holder's month rows with their running figures, as text.
    QStringList meses(const Titular &t)
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select PTME_MES, PTME_DB, PTME_CR, PTME_DBACUM, PTME_CRACUM, PTME_VENCE, PTME_VENCEMAX "
                                                            "from PUNTOS_MES where PTME_CLASE = ? and PTME_COD = ? order by PTME_MES"),
                                             {QString(QChar::fromLatin1(t.clase)), t.cod}))
            r << QStringList{f.text(0), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6)}.join(u' ');
        return r;
    }
    // Writes a ledger row as the owner (what the database's own code writes: any type, credits too).
    void fila(const Titular &t, const QDate &fecha, const char *db, const char *cr, int tipo)
    {
        if (t.clase == 'C')
            exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR) "
                                "values (0, ?, ?, ?, 7, ?, ?)"),
                 {t.cod, fecha, tipo, QString::fromLatin1(db), QString::fromLatin1(cr)});
        else
            exec(QStringLiteral("insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR) "
                                "values (0, ?, ?, ?, 7, ?, ?)"),
                 {t.cod.toInt(), fecha, tipo, QString::fromLatin1(db), QString::fromLatin1(cr)});
    }
};

TEST_F(PuntosReglaTest, TheKeptMonthsGiveTheRulesFiguresAtEveryCutWhateverOrderTheRowsCameIn)
{
    setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("12"));
    for (const Titular &t : {Titular{'C', QStringLiteral("900123456")}, Titular{'V', QStringLiteral("2")}}) {
        SCOPED_TRACE(std::string(1, t.clase) + t.cod.toStdString());
        // Thirty months of earnings and redemptions written in a scrambled order, most of them dated
        // before rows already there; some with cents.
        const QDate inicio = hoy.addMonths(-30);
        const char *const puntos[] = {"40", "12.5", "7", "100", "3.75", "25"};
        for (int i = 0; i < 90; ++i) {
            const int k = (i * 37) % 90;
            const QDate fecha = inicio.addDays(k * 10 + (k % 3));
            if (k % 7 == 3)
                fila(t, fecha, "0", k % 2 ? "30" : "4.5", 81);
            else
                fila(t, fecha, puntos[k % 6], "0", 31);
        }
        // A row moved to another date, one changed, one gone.
        const QString tabla = t.clase == 'C' ? QStringLiteral("PUNTOS_CLIENTE") : QStringLiteral("PUNTOS_VENDEDOR");
        const QString llave = t.clase == 'C' ? QStringLiteral("PTCL") : QStringLiteral("PTVT");
        const QString titular = t.clase == 'C' ? QStringLiteral("PTCL_NIT = ?") : QStringLiteral("VEND_COD = cast(? as integer)");
        const int primera = value(QStringLiteral("select min(%1_ID) from %2 where %3").arg(llave, tabla, titular), {t.cod}).toInt();
        exec(QStringLiteral("update %1 set %2_FECHA = %2_FECHA - 200 where %2_ID = ?").arg(tabla, llave), {primera + 5});
        exec(QStringLiteral("update %1 set %2_DB = %2_DB + 11 where %2_ID = ? and %2_DB > 0").arg(tabla, llave), {primera + 9});
        exec(QStringLiteral("delete from %1 where %2_ID = ?").arg(tabla, llave), {primera + 20});
        compare(t, 12, "kept as the rows came");

        // The running figures kept row by row are those worked out again from the months' totals.
        const QStringList guardados = meses(t);
        exec(QStringLiteral("execute procedure PUNTOS_REHAGA_VENCE(?, ?)"), {QString(QChar::fromLatin1(t.clase)), t.cod});
        EXPECT_EQ(meses(t), guardados);

        // Months not worked out with running figures: the readers go month by month, to the same figures.
        exec(QStringLiteral("update PUNTOS_SALDO set PTSA_TOTALES = null where PTSA_CLASE = ? and PTSA_COD = ?"),
             {QString(QChar::fromLatin1(t.clase)), t.cod});
        compare(t, 12, "month by month");
        // Another setting: month by month until the holder's next write works its months out again.
        setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("3"));
        compare(t, 3, "three months, before a write");
        fila(t, hoy, "1", "0", 31);
        EXPECT_EQ(value(QStringLiteral("select PTSA_TOTALES || PTSA_MESES from PUNTOS_SALDO where PTSA_CLASE = ? and PTSA_COD = ?"),
                        {QString(QChar::fromLatin1(t.clase)), t.cod})
                      .toString(),
                  QStringLiteral("S3"));
        compare(t, 3, "three months, after a write");
        fila(t, hoy.addMonths(-20), "0", "2", 81);
        compare(t, 3, "three months, a redemption far back");
        setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("0"));
        fila(t, hoy.addMonths(-10), "6", "0", 31);
        compare(t, 0, "never expiring");
        setConfig("FACTURACION", "PUNTOS", "MESES DE VIGENCIA DE LOS PUNTOS", QStringLiteral("12"));
        compare(t, 12, "twelve months again, before a write");
        fila(t, hoy.addMonths(-15), "9", "0", 31);
        compare(t, 12, "twelve months again, after a write");
    }
}

TEST_F(PuntosReglaTest, ARowDatedBeforeOthersRewritesNoOtherRowAndTheLedgerShowsTheBalancesItMoved)
{
    const Titular t{'C', QStringLiteral("900123456")};
    for (int i = 0; i < 60; ++i)
        fila(t, hoy.addDays(-300 + 5 * i), "10", i % 9 == 4 ? "3" : "0", i % 9 == 4 ? 81 : 31);
    auto versiones = [&] {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select PTCL_ID, RDB$RECORD_VERSION from PUNTOS_CLIENTE where PTCL_NIT = ? order by PTCL_ID"),
                                             {t.cod}))
            r << f.text(0) + u':' + f.text(1);
        return r;
    };
    const QStringList antes = versiones();
    // An initial balance typed before every row, as the ledger screen stores it.
    const QDate atras = hoy.addDays(-400);
    ASSERT_TRUE(intente(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, "
                                       "PTCL_SALDO) values (0, ?, ?, 31, 0, 500, 0, 0)"),
                        {t.cod, atras})
                    .isEmpty());
    const QStringList despues = versiones();
    ASSERT_EQ(despues.size(), antes.size() + 1);
    EXPECT_EQ(despues.mid(0, antes.size()), antes) << "a row of the ledger was written again";
    // The balance at the start of each row's day, as the ledger screens read it, is the sum of the rows
    // of earlier days, the new one's included; over any period.
    const QList<Movimiento> libro = lea_libro(t);
    for (const auto &[desde, hasta] : {std::pair{atras, hoy}, std::pair{hoy.addDays(-200), hoy.addDays(-100)}, std::pair{hoy.addDays(-33), hoy.addDays(-33)}}) {
        for (const db::Row &f : admin.select(QStringLiteral("select FECHA, cast(SALDO * 100 as bigint) from PUNTOS_LIBRO('C', ?, ?, ?)"), {t.cod, desde, hasta})) {
            qint64 esperado = 0;
            for (const Movimiento &m : libro)
                if (m.fecha < f.value(0).toDate())
                    esperado += m.db - m.cr;
            EXPECT_EQ(f.value(1).toLongLong(), esperado) << f.value(0).toDate().toString(Qt::ISODate).toStdString();
        }
    }
    compare(t, 12, "a balance far back");
}

// A company whose holders' months were kept before they carried running figures (and the former
// triggers of the ledgers) is brought up to them by the upgrade: the same figures, read by key.
TEST_F(PuntosReglaTest, TheUpgradeGivesAnEarlierCompanysMonthsTheirRunningFigures)
{
    const Titular t{'C', QStringLiteral("900123456")};
    for (int i = 0; i < 40; ++i)
        fila(t, hoy.addDays(-700 + 17 * i), i % 5 == 2 ? "0" : "15", i % 5 == 2 ? "9" : "0", i % 5 == 2 ? 81 : 31);
    QStringList figuras;
    auto todas = [&] {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select NIT, PTACUM, PTVENCER from REPORTE_PUNTOS('0', 'zz', ?, 'S') order by NIT"), {hoy}))
            r << QStringList{f.text(0).trimmed(), f.text(1), f.text(2)}.join(u' ');
        return r;
    };
    const QStringList antes = todas();
    const QStringList meses_antes = meses(t);
    exec(QStringLiteral("update PUNTOS_MES set PTME_DBACUM = 0, PTME_CRACUM = 0, PTME_VENCEMAX = 0"));
    exec(QStringLiteral("update PUNTOS_SALDO set PTSA_TOTALES = null"));
    exec(QStringLiteral("create trigger PUNTOS_CLIENTE_AIUD for PUNTOS_CLIENTE active after insert position 0 as begin end"));
    admin.close();
    fdm->Velquor.close();
    db::upgradeLocation(loc.location());
    admin.open();
    fdm->Velquor.open();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_SALDO where PTSA_TOTALES is distinct from 'S'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'PUNTOS_CLIENTE_AIUD'")), 0);
    EXPECT_EQ(meses(t), meses_antes);
    EXPECT_EQ(todas(), antes);
    compare(t, 12, "after the upgrade");
}

}  // namespace
