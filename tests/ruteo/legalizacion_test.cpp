// The legalisation of a confirmed route sheet, driven as a supervisor does it: the legalisation hour of
// the zone and the deliverer's percentage; the receipt of an invoice proposed from its balance and the
// returns not yet a sales return, refused when nothing is owed, kept open while the payments pass the
// received value; the other collections' refusals; the line amounts' rounding; the commission bases from
// what was collected and the zone's reduced percentages past 3 % of returns; F2 with a panel open; the
// whole save in one transaction with its valued print, and a save the database refuses.

#include "ruteo/rutero_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "receivables/dmcar.h"
#include "routesales/routesheets/buscrutero.h"
#include "routesales/routesheets/legruteros.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using rutero_fixture::RuteroTest;

db::Decimal d(const char *texto) { return *db::Decimal::parse(QString::fromLatin1(texto)); }

class LegalizacionTest : public RuteroTest {
protected:
    void SetUp() override
    {
        RuteroTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        conductor();
        setConfigs({{"FACTURACION", "RUTERO", "VALIDAR HORA DE LEGALIZACION DE LA ZONA", "NO"},
                    {"FACTURACION", "RUTERO", "MAXIMO NUMERO DE MINUTOS DE ESPERA PARA LEGALIZAR RUTERO SEGUN HORARIO ASIGNADO", "30"},
                    {"FACTURACION", "RUTERO", "PREGUNTAR PORCENTAJE DE COMISION EN RUTERO", "SI"},
                    {"FACTURACION", "RUTERO", "GRUPO DE MERCANCIA CON PORCENTAJE DE COMISION ESPECIAL EN RUTERO", "10"},
                    {"FACTURACION", "RUTERO", "GRUPO DE MERCANCIA A EXCLUIR DE LAS COMISIONES EN RUTERO", "60"},
                    {"FACTURACION", "DOCUMENTOS", "REDONDEAR SUBTOTAL E IVA POR ITEM", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0"}});
        exec(QStringLiteral("update ZONAS set ZONA_COMV = 2, ZONA_COMVG = 3, ZONA_COME = 1.5, ZONA_COMEG = 2, ZONA_COMVR = 1, "
                            "ZONA_COMVRG = 1.5, ZONA_COMER = 0.5, ZONA_COMERG = 1 where ZONA_ID = 'MED'"));
        // Items of the special group (10), of the excluded one (60) and of another.
        otro_ = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where FAIN_COD not in ('10', '60') and ARTI_COD not starting '.' "
                                     "order by ARTI_COD"))
                    .toString()
                    .trimmed();
        especial_ = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where FAIN_COD = '10' order by ARTI_COD")).toString().trimmed();
        excluido_ = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where FAIN_COD = '60' order by ARTI_COD")).toString().trimmed();
        ASSERT_FALSE(otro_.isEmpty());
        ASSERT_FALSE(especial_.isEmpty());
        ASSERT_FALSE(excluido_.isEmpty());
        // The save's print is looked at in its own test.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprutero"));
    }
    void TearDown() override
    {
        db::Clock::fix(QDateTime());
        RuteroTest::TearDown();
    }

    // An invoice line without VAT of `total` (one unit).
    void linea(int factura, int item, const QString &articulo, int total, int iva = 0)
    {
        exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                            "LIPR_COD, FADE_PRUNIT, FADE_TOTAL, FADE_IVAMONTO, FADE_IVAPORC, FADE_DEVUELTO, FADE_DESC) "
                            "select ?, ?, ARTI_COD, '01', 1, ARTI_UNIDAD, 1, 1, ?, ?, ?, 0, 0, ARTI_DES from ARTICULO where ARTI_COD = ?"),
             {factura, item, total, total, iva, articulo});
    }
    // A payment of the invoice in the receivable ledger (the invoice's own row is its insert's).
    void pague(int factura, int valor)
    {
        exec(QStringLiteral("insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL, "
                            "MVCL_FECHA, MVCL_VALOR) select TERC_NIT, 61, ?, 31, FACT_ID, '01', FACT_FECHA, ? from FACTURAS where FACT_ID = ?"),
             {900000 + factura, -valor, factura});
    }
    // A confirmed sheet of zone MED with the invoices given.
    int confirmado(const QString &numero, const QList<int> &facturas)
    {
        const int id = rutero(numero, facturas, hoy(), "S");
        exec(QStringLiteral("update RUTERO set RUTE_ZONA = 'MED' where RUTE_ID = ?"), {id});
        exec(QStringLiteral("update RUTERO_DETALLE d set RUTD_VALOR = (select FACT_TOTAL from FACTURAS f where f.FACT_ID = d.RUTD_FACTID) "
                            "where RUTE_ID = ?"),
             {id});
        return id;
    }
    static QDate hoy() { return db::Clock::today(); }
    Tflegruteros *legalice(int id)
    {
        fact.id_rutero = QString::number(id);
        return abra_pantalla<Tflegruteros>();
    }
    static void en_invoice(Tflegruteros *w, int fila, const char *columna)
    {
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(celda(w, fila, QString::fromLatin1(columna)));
        QTest::keyClick(w->DgDetalle, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A new row past the last one, as Down on the last row starts it.
    static void fila_nueva(ui::DataGrid *g)
    {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
        QTest::keyClick(g, Qt::Key_Down);
        QApplication::processEvents();
    }
    static void en_rejilla(ui::DataGrid *g, int fila, const char *columna, const QString &texto)
    {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(fila, g->columnOf(QString::fromLatin1(columna))));
        teclas(texto);
        QTest::keyClick(g, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A figure as a box shows it.
    static db::Decimal cifra(const QLineEdit *e)
    {
        const auto v = db::Decimal::parse(e->text().remove(u','));
        return v ? *v : db::Decimal(-999999);
    }
    QStringList avisos() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }

    Tfdmcar car;
    QString otro_, especial_, excluido_;
};

// The deliverer's general percentage is the zone's less one point when the sheet is legalised past the
// zone's hour and its tolerance, or when the zone has no hour for the day; never two points below
// however often the sheet is opened; a legalisation within the tolerance or before the hour keeps it.
TEST_F(LegalizacionTest, TheLegalisationHourLowersTheDeliverersPercentageByOnePointAtEveryOpening)
{
    setConfigs({{"FACTURACION", "RUTERO", "VALIDAR HORA DE LEGALIZACION DE LA ZONA", "SI"}});
    const QString excedido = QStringLiteral("Se ha excedido el máximo tiempo para legalizar, se disminuirá la comisión al entregador.");
    const QString sin_hora = QStringLiteral("No se encontró hora de legalización para este día, se disminuirá la comisión al entregador.");
    const struct Caso {
        const char *hora;   // the zone's hour for today; null: none
        bool reducido;
        const char *mensaje;   // "e": the excess, "n": no hour, "": none
    } casos[] = {{"10:00:00", true, "e"}, {"10:45:00", false, ""}, {"12:00:00", false, ""}, {nullptr, true, "n"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.hora ? c.hora : "sin hora");
        db::Clock::fix(QDateTime(QDate::currentDate(), QTime(11, 0)));
        exec(QStringLiteral("delete from ZONA_LEGALIZA where ZONA_ID = 'MED'"));
        if (c.hora)
            exec(QStringLiteral("insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', ?, ?)"),
                 {hoy().dayOfWeek(), QTime::fromString(QString::fromLatin1(c.hora), QStringLiteral("HH:mm:ss"))});
        const int f = factura(QStringLiteral("FV"), QStringLiteral("8%1").arg(++n, 5, 10, QLatin1Char('0')), hoy());
        linea(f, 1, otro_, 100000);
        const int id = confirmado(QStringLiteral("9%1").arg(n, 5, 10, QLatin1Char('0')), {f});
        // Twice: the second opening starts again from the zone's percentage.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            dialogs.clear();
            QPointer<Tflegruteros> w = legalice(id);
            ASSERT_TRUE(w && w->editable());
            EXPECT_EQ(cifra(w->EdComEnt), c.reducido ? d("0.5") : d("1.5"));
            EXPECT_EQ(cifra(w->EdComVnd), d("2"));
            const QString m = QString::fromLatin1(c.mensaje);
            EXPECT_EQ(avisos().contains(excedido), m == QLatin1String("e"));
            EXPECT_EQ(avisos().contains(sin_hora), m == QLatin1String("n"));
            if (vez == 0) {
                // Saved: the stored legalisation time and percentage are what the next opening starts from.
                tecla(w, Qt::Key_F2);
                QApplication::processEvents();
                EXPECT_TRUE(w.isNull() || !w->isVisible());
                EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select RUTE_COMIENT from RUTERO where RUTE_ID = ?"), {id})),
                          c.reducido ? d("0.5") : d("1.5"));
                EXPECT_EQ(value(QStringLiteral("select RUTE_HORALEG from RUTERO where RUTE_ID = ?"), {id}).toTime(), QTime(11, 0));
                // Later on the day the stored time still counts.
                db::Clock::fix(QDateTime(QDate::currentDate(), QTime(9, 0)));
            }
            cierre_ventanas();
        }
    }
}

// The receipt of an invoice proposes its balance, less the returned value while the return is not yet
// a sales return; nothing owed (or no more than what was returned) is refused; payments above the
// received value keep the panel open, and F2 there does not save the sheet.
TEST_F(LegalizacionTest, TheReceiptProposesTheBalanceLessTheReturnAndRefusesWhatIsNotOwed)
{
    const QString cancelado = QStringLiteral("Documento previamente cancelado.");
    const struct Caso {
        int pagado, devuelto, devid;   // of an invoice of 100,000
        const char *propuesto;   // null: refused
    } casos[] = {{0, 20000, 0, "80000"}, {0, 20000, 77, "100000"}, {100000, 0, 0, nullptr}, {80000, 20000, 0, nullptr},
                 {0, 0, 0, "100000"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        const int f = factura(QStringLiteral("FV"), QStringLiteral("7%1").arg(++n, 5, 10, QLatin1Char('0')), hoy());
        linea(f, 1, otro_, 100000);
        if (c.pagado)
            pague(f, c.pagado);
        const int id = confirmado(QStringLiteral("8%1").arg(n, 5, 10, QLatin1Char('0')), {f});
        exec(QStringLiteral("update RUTERO_DETALLE set RUTD_VRDEV = ?, RUTD_DEVID = ? where RUTE_ID = ?"), {c.devuelto, c.devid, id});
        dialogs.clear();
        QPointer<Tflegruteros> w = legalice(id);
        ASSERT_TRUE(w && w->editable());
        en_invoice(w, 0, "RUTD_VRRECIBO");
        if (!c.propuesto) {
            EXPECT_TRUE(avisos().contains(cancelado));
            EXPECT_EQ(w->panel_abierto(), Tflegruteros::Panel::Ninguno);
            cierre_ventanas();
            continue;
        }
        ASSERT_EQ(w->panel_abierto(), Tflegruteros::Panel::Recibo);
        EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RUTD_VRRECIBO"))), d(c.propuesto));
        ASSERT_EQ(w->CRecibo->recordCount(), 1);
        EXPECT_EQ(db::toDecimalOrZero(w->CRecibo->value(QStringLiteral("RTRC_MONTO"))), d(c.propuesto));
        if (n == 1) {
            // More than was received: refused, the panel stays, and nothing was saved.
            en_rejilla(w->GrRecibo, 0, "RTRC_MONTO", QStringLiteral("90000"));
            tecla(w, Qt::Key_F2);
            QApplication::processEvents();
            EXPECT_TRUE(avisos().contains(QStringLiteral("La suma de las formas de pago debe ser menor o igual al monto recibido.")));
            EXPECT_EQ(w->panel_abierto(), Tflegruteros::Panel::Recibo);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_RECIBO where RUTE_ID = ?"), {id}), 0);
            // A withholding: the received value again from the balance, the single payment following it.
            w->EdRtfte->setText(QStringLiteral("2500"));
            emit w->EdRtfte->editingFinished();
            EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RUTD_VRRECIBO"))), d("77500"));
            w->EdRtfte->setText(QStringLiteral("2500"));
            emit w->EdRtfte->editingFinished();
            EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RUTD_VRRECIBO"))), d("77500"));
            EXPECT_EQ(db::toDecimalOrZero(w->CRecibo->value(QStringLiteral("RTRC_MONTO"))), d("77500"));
            // F2 accepts the panel, and only the panel.
            tecla(w, Qt::Key_F2);
            QApplication::processEvents();
            EXPECT_EQ(w->panel_abierto(), Tflegruteros::Panel::Ninguno);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(value(QStringLiteral("select RUTE_HORALEG from RUTERO where RUTE_ID = ?"), {id}).isNull());
        }
        cierre_ventanas();
    }
}

// An other collection is refused with its own words: an invoice on the sheet, one typed twice, one of
// another branch, one fully paid; a good one takes its balance.
TEST_F(LegalizacionTest, AnOtherCollectionIsRefusedForTheSheetsInvoicesRepeatsOtherBranchesAndPaidInvoices)
{
    const int enRutero = factura(QStringLiteral("FV"), QStringLiteral("600001"), hoy());
    linea(enRutero, 1, otro_, 100000);
    const int otra = factura(QStringLiteral("FV"), QStringLiteral("600002"), hoy(), QStringLiteral("901500100"), 50000);
    linea(otra, 1, otro_, 50000);
    const int pagada = factura(QStringLiteral("FV"), QStringLiteral("600003"), hoy(), QStringLiteral("901500100"), 50000);
    linea(pagada, 1, otro_, 50000);
    pague(pagada, 50000);
    const int id = confirmado(QStringLiteral("700001"), {enRutero});
    QPointer<Tflegruteros> w = legalice(id);
    ASSERT_TRUE(w && w->editable());
    w->BtRecaudos->click();
    QApplication::processEvents();
    ASSERT_EQ(w->panel_abierto(), Tflegruteros::Panel::Otros);
    const QString fila = QStringLiteral("FV00600002");
    en_rejilla(w->GrOtros, 0, "RTOR_NUMFAC", fila);
    EXPECT_EQ(w->COtros->value(QStringLiteral("RTOR_FACTID")).toInt(), otra);
    EXPECT_EQ(db::toDecimalOrZero(w->COtros->value(QStringLiteral("RTOR_MONTO"))), d("50000"));
    ASSERT_TRUE(w->COtros->post());
    const struct Caso {
        QString texto, mensaje;
    } casos[] = {
        {QStringLiteral("FV00600001"), QStringLiteral("Cancele la factura desde la columna recibo del rutero. Esta opción es para otros "
                                                      "recuados diferentes a facturas del rutero.")},
        {fila, QStringLiteral("El documento a pagar ya existe en este rutero.")},
        {QStringLiteral("FV00600003"), QStringLiteral("La factura indicada ya esta totalmente cancelada.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        dialogs.clear();
        fila_nueva(w->GrOtros);
        ASSERT_EQ(w->COtros->state(), db::ClientDataSet::Insert);
        en_rejilla(w->GrOtros, w->COtros->currentRow(), "RTOR_NUMFAC", c.texto);
        EXPECT_TRUE(avisos().contains(c.mensaje)) << avisos().join(u'|').toStdString();
        EXPECT_TRUE(w->COtros->value(QStringLiteral("RTOR_FACTID")).isNull());
        EXPECT_TRUE(w->COtros->text(QStringLiteral("RTOR_NUMFAC")).isEmpty());
        w->COtros->cancel();
    }
    // A user of another branch than the invoice's prefix.
    const int propia = fdm->agencia_usuario;
    exec(QStringLiteral("update PREFIJOS set SUCU_ID = 2 where TIDO_COD = 31 and PREF_PRE = 'FV'"));
    fdm->agencia_usuario = 1;
    dialogs.clear();
    fila_nueva(w->GrOtros);
    en_rejilla(w->GrOtros, w->COtros->currentRow(), "RTOR_NUMFAC", QStringLiteral("FV00600003"));
    EXPECT_TRUE(avisos().contains(QStringLiteral("La factura corresponde a otra agencia.")));
    fdm->agencia_usuario = propia;
    w->COtros->cancel();
    // Accepted: the summary counts it.
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(w->panel_abierto(), Tflegruteros::Panel::Ninguno);
    EXPECT_EQ(w->EdOtrosRecaudos->text(), QStringLiteral("50,000.00"));
    EXPECT_EQ(w->EdNeto->text(), QStringLiteral("50,000.00"));
}

// The line amounts of a return or a resale row, rounded to multiples of 10^n when the company says so.
TEST(MontosRutero, SubtotalVatAndTotalInTheThreeTaxModesAndTheRounding)
{
    const struct Caso {
        const char *q, *p, *dto, *iva, *consumo;
        bool incluido, en_base, redondear;
        int n;
        const char *subtotal, *iva_r, *total;
    } casos[] = {
        {"1", "12350", "0", "0", "0", false, false, true, 2, "12350", "0", "12400"},
        {"1", "12250", "0", "0", "0", false, false, true, 2, "12250", "0", "12200"},
        {"1", "12350", "0", "0", "0", true, false, true, 2, "12350", "0", "12400"},
        {"2", "1000", "10", "19", "0", false, false, false, 0, "1800", "342", "2142"},
        {"2", "1190", "0", "19", "0", true, false, false, 0, "2380", "380", "2380"},
        {"1", "1000", "0", "19", "100", false, true, false, 0, "1000", "171", "1171"},
        {"1", "1000", "0", "19", "100", false, false, false, 0, "1000", "190", "1290"},
        // Quantity 0: nothing but the consumption tax, unless prices include VAT or the tax is in the base.
        {"0", "1000", "0", "19", "100", false, false, false, 0, "0", "0", "100"},
        {"0", "1000", "0", "19", "100", true, false, false, 0, "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.q) + " x " + c.p);
        const auto m = ruteros::montos_rutero(d(c.q), d(c.p), d(c.dto), d(c.iva), d(c.consumo), c.incluido, c.en_base, c.redondear, c.n);
        EXPECT_EQ(m.subtotal, d(c.subtotal));
        EXPECT_EQ(m.iva, d(c.iva_r));
        EXPECT_EQ(m.total, d(c.total));
    }
}

// The bases count the invoices' lines without VAT by group in the fraction collected; group X never;
// returns above 3 % of a base (not at exactly 3 %) bring the zone's reduced pair; G = 0 gives Pd 0.
TEST_F(LegalizacionTest, TheCommissionBasesFollowWhatWasCollectedAndReturnsAboveThreePercentReduceThePercentages)
{
    // Lines: special 10,000, other 20,000, excluded 5,000; the invoice is worth 35,000.
    const int f = factura(QStringLiteral("FV"), QStringLiteral("500001"), hoy(), QStringLiteral("901500100"), 35000);
    linea(f, 1, especial_, 10000);
    linea(f, 2, otro_, 20000);
    linea(f, 3, excluido_, 5000);
    const int id = confirmado(QStringLiteral("600001"), {f});
    const struct Caso {
        const char *recibido, *devuelto_otro;   // the other item's returned value (total, no VAT)
        const char *g, *gr, *comivnd, *comient;
    } casos[] = {
        {"35000", "0", "20000", "10000", "2", "1.5"},      // collected in full, no returns
        {"17500", "0", "10000", "5000", "2", "1.5"},       // in half: half of each base
        {"35000", "600", "20000", "10000", "2", "1.5"},    // 600 of 20,000: exactly 3 %
        {"35000", "601", "20000", "10000", "1", "0.5"},    // just above: the reduced pair
        {"0", "600", "0", "0", "2", "1.5"},                // nothing collected: G = 0, Pd 0
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.recibido) + " / " + c.devuelto_otro);
        exec(QStringLiteral("delete from RUTERO_DEVOLUCION where RUTE_ID = ?"), {id});
        exec(QStringLiteral("update RUTERO_DETALLE set RUTD_VRRECIBO = ?, RUTD_VRDEV = ? where RUTE_ID = ?"),
             {QVariant::fromValue(d(c.recibido)), QVariant::fromValue(d(c.devuelto_otro)), id});
        if (d(c.devuelto_otro) > db::Decimal())
            exec(QStringLiteral("insert into RUTERO_DEVOLUCION (RUTE_ID, RUTD_ITEM, RTDV_ITEDV, RTDV_ARTIC, RTDV_CANT, RTDV_TOTAL, RTDV_IVAMONTO) "
                                "values (?, 1, 1, ?, 1, ?, 0)"),
                 {id, otro_, QVariant::fromValue(d(c.devuelto_otro))});
        QPointer<Tflegruteros> w = legalice(id);
        ASSERT_TRUE(w && w->editable());
        w->BtCalcular->click();
        QApplication::processEvents();
        EXPECT_EQ(cifra(w->EdBaseG), d(c.g));
        EXPECT_EQ(cifra(w->EdBaseGr), d(c.gr));
        EXPECT_EQ(cifra(w->EdComVnd), d(c.comivnd));
        EXPECT_EQ(cifra(w->EdComEnt), d(c.comient));
        // The group pair is judged apart: no group returns, it stays.
        EXPECT_EQ(cifra(w->EdComVndGr), d("3"));
        EXPECT_EQ(cifra(w->EdComEntGr), d("2"));
        // The amounts follow the percentages.
        EXPECT_EQ(cifra(w->EdMontoVnd), d(c.g).multiply(d(c.comivnd)).divide(d("100")).roundTo(2));
        if (d(c.g).isZero() && d(c.devuelto_otro) > db::Decimal())
            EXPECT_EQ(w->EdPd->text(), QStringLiteral("0.00"));
        cierre_ventanas();
    }
}

// F2 with nothing open writes the whole sheet in one step (the returns proposed and accepted, the
// receipt, the resale row attached to its invoice, the other collection numbered after the stored one)
// and prints the valued sheet; a save the database refuses keeps the screen and what was typed.
TEST_F(LegalizacionTest, TheSaveWritesEverythingInOneStepAndPrintsTheValuedSheetOrKeepsTheScreenWhenRefused)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("400001"), hoy(), QStringLiteral("901500100"), 30000);
    linea(f, 1, otro_, 20000);
    linea(f, 2, especial_, 10000);
    const int otra = factura(QStringLiteral("FV"), QStringLiteral("400002"), hoy(), QStringLiteral("901500100"), 40000);
    linea(otra, 1, otro_, 40000);
    const int id = confirmado(QStringLiteral("500001"), {f});
    exec(QStringLiteral("insert into RUTERO_OTROS_RECIBOS (RUTE_ID, RTOR_ITERC, RTOR_NUMFAC, RTOR_MONTO) values (?, 4, 'X', 1)"), {id});

    QString impreso;
    bool valorizado = false;
    entrada_fixture::Registro impresion(QStringLiteral("Tfimprutero"), [&] {
        impreso = fact.id_rutero_impresion;
        valorizado = fact.rutero_valorizado;
    });
    entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprutero"));
    QPointer<Tflegruteros> w = legalice(id);
    ASSERT_TRUE(w && w->editable());
    // Returns: every line proposed; the second left out.
    en_invoice(w, 0, "RUTD_VRDEV");
    ASSERT_EQ(w->panel_abierto(), Tflegruteros::Panel::Devolucion);
    ASSERT_EQ(w->CDevolucion->recordCount(), 2);
    w->CDevolucion->last();
    w->CDevolucion->remove();
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(w->panel_abierto(), Tflegruteros::Panel::Ninguno);
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RUTD_VRDEV"))), d("20000"));
    // The receipt: the balance less that return.
    en_invoice(w, 0, "RUTD_VRRECIBO");
    ASSERT_EQ(w->panel_abierto(), Tflegruteros::Panel::Recibo);
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RUTD_VRRECIBO"))), d("10000"));
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    // Another collection: numbered after the stored one.
    w->BtRecaudos->click();
    QApplication::processEvents();
    en_rejilla(w->GrOtros, w->COtros->currentRow(), "RTOR_NUMFAC", QStringLiteral("FV00400002"));
    EXPECT_EQ(w->COtros->value(QStringLiteral("RTOR_ITERC")).toInt(), 5);
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    // Expenses.
    w->EdGastos->setText(QStringLiteral("5000"));
    emit w->EdGastos->editingFinished();
    // Received 10,000, collected besides 40,000 and the stored row's 1, less the expenses.
    EXPECT_EQ(w->EdNeto->text(), QStringLiteral("45,001.00"));

    // The save writes every row in one step and prints the valued sheet.
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(impreso, QString::number(id));
    EXPECT_TRUE(valorizado);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_DEVOLUCION where RUTE_ID = ? and RTDV_ARTIC = ?"), {id, otro_}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_DEVOLUCION where RUTE_ID = ?"), {id}), 1);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select RUTD_VRDEV from RUTERO_DETALLE where RUTE_ID = ?"), {id})), d("20000"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select RUTD_VRRECIBO from RUTERO_DETALLE where RUTE_ID = ?"), {id})), d("10000"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(RTRC_MONTO) from RUTERO_RECIBO where RUTE_ID = ?"), {id})), d("10000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_OTROS_RECIBOS where RUTE_ID = ? and RTOR_FACTID = ? and RTOR_ITERC = 5"),
                     {id, otra}),
              1);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select RUTE_GASTOS from RUTERO where RUTE_ID = ?"), {id})), d("5000"));
    // Calculated at the save: 0.3333 of the invoice's other line, and the whole of the other collection's.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select RUTE_BASEG from RUTERO where RUTE_ID = ?"), {id})), d("46666"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select RUTE_BASEGR from RUTERO where RUTE_ID = ?"), {id})), d("3333"));
    cierre.detenga();

    // Refused by the database: another sheet closed meanwhile. The screen stays with what was typed.
    const int g = factura(QStringLiteral("FV"), QStringLiteral("400003"), hoy(), QStringLiteral("901500100"), 30000);
    linea(g, 1, otro_, 30000);
    const int cerrado = confirmado(QStringLiteral("500002"), {g});
    impreso.clear();
    w = legalice(cerrado);
    ASSERT_TRUE(w && w->editable());
    en_invoice(w, 0, "RUTD_VRRECIBO");
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    exec(QStringLiteral("update RUTERO set RUTE_CERRADO = 'S' where RUTE_ID = ?"), {cerrado});
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RUTD_VRRECIBO"))), d("30000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_RECIBO where RUTE_ID = ?"), {cerrado}), 0);
    EXPECT_TRUE(impreso.isEmpty());
}

}  // namespace

namespace {

// The way in: the main menu's entry (FACTURACION 141) opens the route sheet search in its
// legalisation mode, which lists the confirmed sheets; F4 opens the chosen one in the legalisation,
// and the search's next opening is the ordinary one again.
TEST_F(LegalizacionTest, TheMenuEntryOpensTheSearchOfConfirmedSheetsWhoseF4OpensTheLegalisation)
{
    const OpcionMenu *entrada = nullptr;
    for (const OpcionMenu &o : opciones_menu_principal())
        if (o.nombre == QLatin1String("LegalizarRuteros"))
            entrada = &o;
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->modulo, QStringLiteral("FACTURACION"));
    EXPECT_EQ(entrada->opcion, 141);
    const int f = factura(QStringLiteral("FV"), QStringLiteral("300001"), hoy());
    linea(f, 1, otro_, 100000);
    const int id = confirmado(QStringLiteral("300001"), {f});
    QPointer<Tfbuscrutero> b = qobject_cast<Tfbuscrutero *>(RegistroPantallas::instancia().crear(entrada->pantalla, nullptr));
    ASSERT_TRUE(b);
    b->setAttribute(Qt::WA_DeleteOnClose);
    b->show();
    QApplication::processEvents();
    EXPECT_TRUE(b->modo_legalizacion());
    EXPECT_FALSE(fact.modo_legalizacion);
    // Only confirmed sheets.
    const int confirm = b->CBusccomp->fieldIndex(QStringLiteral("RUTE_CONFIMADO"));
    for (int r = 0; r < b->CBusccomp->recordCount(); ++r)
        EXPECT_EQ(b->CBusccomp->rowValue(r, confirm).toString(), QStringLiteral("S"));
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    QTest::keyClick(b->GrDocumentos, Qt::Key_F4);
    QApplication::processEvents();
    Tflegruteros *w = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<Tflegruteros *>(v); l && l->isVisible())
            w = l;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->id_documento(), id);
    EXPECT_TRUE(w->editable());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Legalización Rutero"));
    // Nothing the program did not expect on the way.
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Error), QStringList{});
}

}  // namespace

namespace {

// A resale customer with overdue documents: under "PROHIBIR" it is refused on a credit resolution's
// prefix (told, the customer cleared) and taken on a cash one; under "AVISAR" it is taken with a
// warning.
TEST_F(LegalizacionTest, AResaleCustomerWithOverdueDocumentsIsClearedOnlyOnACreditPrefixUnderProhibir)
{
    const QString nit = QStringLiteral("901500100");
    // Overdue for a month; numbers within the prefix's numbering authorisation, so that FV stays a
    // resale prefix.
    const int vieja = factura(QStringLiteral("FV"), QStringLiteral("020001"), hoy().addDays(-60), nit);
    linea(vieja, 1, otro_, 100000);
    const int f = factura(QStringLiteral("FV"), QStringLiteral("020002"), hoy());
    linea(f, 1, otro_, 100000);
    const int id = confirmado(QStringLiteral("200001"), {f});
    const QString prohibido = QStringLiteral("El cliente tiene documentos pendientes de pago.");
    const struct Caso {
        const char *accion, *prefijo;
        bool queda;
    } casos[] = {{"PROHIBIR", "FV", false}, {"PROHIBIR", "FC", true}, {"AVISAR", "FV", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.accion) + " " + c.prefijo);
        setConfigs({{"FACTURACION", "FACTURAS", "ACCION A TOMAR SI EL CLIENTE TIENE CARTERA VENCIDA", c.accion}});
        dialogs.clear();
        QPointer<Tflegruteros> w = legalice(id);
        ASSERT_TRUE(w && w->editable());
        w->BtReventa->click();
        QApplication::processEvents();
        ASSERT_EQ(w->panel_abierto(), Tflegruteros::Panel::Reventa);
        ASSERT_EQ(w->CReventa->state(), db::ClientDataSet::Insert);
        w->CReventa->setValue(QStringLiteral("RUTF_PREF"), QString::fromLatin1(c.prefijo));
        en_rejilla(w->GrReventa, w->CReventa->currentRow(), "RUTF_NIT", nit);
        EXPECT_EQ(avisos().contains(prohibido), !c.queda);
        EXPECT_EQ(w->CReventa->text(QStringLiteral("RUTF_NIT")).trimmed().isEmpty(), !c.queda);
        EXPECT_EQ(w->LbClienteReventa->text().isEmpty(), !c.queda);
        // Esc drops the row being typed, and the next closes the panel.
        tecla(w, Qt::Key_Escape);
        QApplication::processEvents();
        if (w->panel_abierto() != Tflegruteros::Panel::Ninguno) {
            tecla(w, Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_EQ(w->panel_abierto(), Tflegruteros::Panel::Ninguno);
        EXPECT_EQ(w->CReventa->recordCount(), 0);
        cierre_ventanas();
    }
}

}  // namespace
