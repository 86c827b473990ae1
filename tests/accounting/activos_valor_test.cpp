// The value and impairment tests of a fixed asset and their NIIF voucher, the documents of an asset,
// the asset catalogue and the vouchers of an asset, driven with keys as a user would.

#include "fixture.h"

#include "accounting/cataactivos.h"
#include "accounting/docsact.h"
#include "accounting/edtmovimien.h"
#include "accounting/movactivo.h"
#include "accounting/valactivo.h"
#include "platform/db/clientdataset.h"
#include "platform/files/installfolder.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "shell/opcionesimpresion.h"
#include "shell/pantallas.h"
#include "support/modal.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// The screens show this text when a right is missing. The tests compare it as the whole list of
// information messages, so an extra message fails them as surely as a changed word.
const QString kAccesoNegado = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// Base of the suites below. Each test starts with asset A1, cost 1,000, and the accounting period
// at April of 2026. Screens are driven through whichever widget has the focus, so a helper that
// opens a screen also activates it, and the order of keys in a test is the order in which a user
// would move through the boxes.
class ActivosValorTest : public PantallasContabilidadTest {
protected:
    // The accounts go in before A1, whose row names two of them. "Update or insert ... matching"
    // makes the statement hold whether or not the chart already has the code; a plain insert would
    // clash on a code that is there.
    void SetUp() override
    {
        PantallasContabilidadTest::SetUp();
        // The NIIF impairment accounts of the assets.
        for (const auto &c : {std::pair{"15", "PROPIEDADES PLANTA Y EQUIPO"}, std::pair{"1592", "DETERIORO ACUMULADO PPE"},
                              std::pair{"159205", "DETERIORO MAQUINARIA"}, std::pair{"531595", "DETERIORO DE ACTIVOS FIJOS"}})
            exec(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, "
                                "CUEN_BASEMIN, CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE) values (?, ?, 'N', 'N', 'N', 0, 0, 'N', "
                                "'S', 'S') matching (CUEN_COD)"),
                 {QString::fromLatin1(c.first), QString::fromLatin1(c.second)});
        activo(QStringLiteral("A1"), QStringLiteral("TORNO CNC"), "1000");
        // April of 2026: a month of 30 days.
        cnt.ano_contable = QStringLiteral("2026");
        // Periods count from zero: 3 shows as "Abril" and 4 as "Mayo". The month in a stored date
        // is therefore one more than this value, 3 giving 202604xx.
        cnt.periodo_contable = 3;
    }
    // Screens left open by a test, including one that stopped at a failed ASSERT, are destroyed
    // here, so they neither take the focus nor answer abierta() in the next test. The base is torn
    // down last because the screens may still use what it provides.
    void TearDown() override
    {
        // Deleting one window can destroy another in the list. A QPointer turns null when that
        // happens, so the loop below skips it, where a plain pointer would be deleted twice.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            if (w && (qobject_cast<ui::ScreenBase *>(w.data()) || qobject_cast<ui::DialogBase *>(w.data())))
                delete w.data();
        // Widgets closed with deleteLater wait for an event loop that no longer runs at this
        // point. Sending the deferred deletes by hand destroys them now, before the base is torn
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PantallasContabilidadTest::TearDown();
    }

    // Registers an asset bought on 2025-01-15, well before the periods tested, so its cost is its
    // full book value at the start of April 2026. With `cuentas` false both impairment accounts
    // stay null, the case in which the posting of a value is refused.
    void activo(const QString &codigo, const QString &descripcion, const char *costo, bool cuentas = true)
    {
        exec(QStringLiteral("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_VRORIG, ACFJ_CTADETERD, ACFJ_CTADETERC) "
                            "values (?, ?, '2025-01-15', ?, ?, ?)"),
             {codigo, descripcion, QVariant::fromValue(dec(costo)), cuentas ? QVariant(QStringLiteral("531595")) : QVariant(),
              cuentas ? QVariant(QStringLiteral("159205")) : QVariant()});
    }

    // QApplication::focusWidget() is null while no window of the program is active, so the keys of
    // tecla() and digite() would go nowhere. Waiting for the activation makes the focus
    // dependable; false means that it did not come in time.
    static bool activa(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }
    // With no focused widget the key is dropped without a failure. The test then fails later, at
    // the first expectation that depended on the key.
    static void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        if (w)
            QTest::keyClick(w, k, mods);
    }
    // Types into the box that has the focus, over what it holds, and Enter.
    static void digite(const QString &texto, bool enter = true)
    {
        // The box is looked up anew on each call. Since Enter moves the focus on, a run of
        // digite() calls fills consecutive boxes without naming them.
        QWidget *w = QApplication::focusWidget();
        // ASSERT returns from this helper alone; the calling test goes on with the failure
        // recorded.
        ASSERT_NE(w, nullptr);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
        if (enter)
            QTest::keyClick(w, Qt::Key_Return);
    }
    // Finds a window that the code under test opened by itself, where the test has no pointer to
    // it. Closed windows can still exist until their deletion, hence the check for visibility.
    // With two visible windows of the same type the choice between them is not defined, so tests
    // close one before looking for the next.
    template <typename T>
    static T *abierta()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    Tfvalactivo *abra_valor(const QString &codigo)
    {
        // The code travels to the screen through this shared field, not as an argument, so it has
        // to be set before the screen is created.
        cnt.activo_seleccionado = codigo;
        auto *w = ui::ScreenBase::create<Tfvalactivo>();
        EXPECT_TRUE(activa(w));
        return w;
    }
    // The value screen filled with keys from "Tipo:" on: concept, day and the four amounts.
    void llene(Tfvalactivo *w, const QString &dia, const QStringList &montos, const QString &concepto = QStringLiteral("Prueba de deterioro"))
    {
        // The focus is checked at each stop because the keys go to the focused box whatever it is:
        // one box skipped or added would shift every later text into the wrong field. The amounts
        // are typed in the order value in use, its cost, sale price, cost of sale, which is how
        // the callers' lists must be written.
        EXPECT_EQ(QApplication::focusWidget(), w->CbTipo);
        tecla(Qt::Key_Return);   // the prefix list is skipped when it is locked
        // A type with one prefix locks the list and the focus goes straight to the number; a type
        // with several stops here and needs one more Enter.
        if (QApplication::focusWidget() == w->CbPrefijo)
            tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->EdNumero);
        tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->EdConcepto);
        digite(concepto);
        EXPECT_EQ(QApplication::focusWidget(), w->EdDia);
        digite(dia);
        for (const QString &m : montos)
            digite(m);
    }

    // One line of a voucher in the NIIF book. `activo` is read from ARTI_COD, and the three codes
    // before it say which project, centre and subcentre bear the amount.
    struct Linea {
        QString cuenta;
        db::Decimal debito, credito;
        QString proyecto, centro, subcentro, activo;
    };
    // Sorted by item number, so the tests can address lines by position. A voucher without NIIF
    // lines, or a number that does not exist, gives an empty list, which is why callers assert the
    // size before indexing.
    QList<Linea> lineas_niif(int consec)
    {
        QList<Linea> l;
        for (const db::Row &r : admin.select(QStringLiteral("select CUEN_COD, CODE_DEBITO, CODE_CREDITO, PROY_COD, CENT_COD, SUBC_COD, ARTI_COD "
                                                            "from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ? order by CODE_ITEM"),
                                             {consec}))
            l << Linea{r.text(0), r.value(1).value<db::Decimal>(), r.value(2).value<db::Decimal>(), r.text(3), r.text(4), r.text(5), r.text(6)};
        return l;
    }
    // The number the prefix will hand out next, not the last one used: after a voucher takes
    // 000107 this returns 000108. Trimming removes any column padding, so the result compares
    // equal to the text shown on the screen.
    QString numero_prefijo(const char *tipo, const char *prefijo)
    {
        return value(QStringLiteral("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = ? and PRCO_PREF = ?"),
                     {QString::fromLatin1(tipo), QString::fromLatin1(prefijo)})
            .toString()
            .trimmed();
    }
};

// --- the arithmetic ------------------------------------------------------------------------------

TEST(ValorActivoCalculo, RecoverableIsTheGreaterAndTheDifferenceIsAgainstTheBookValue)
{
    // Each row holds the book value, the value in use and its cost, the sale price and its cost,
    // then the expected results. The recoverable value is the greater of the two net amounts and
    // the difference is that less the book value. First row: 1000 - 100 = 900 and 950 - 30 = 920,
    // so 920 is recoverable and 920 - 1000 = -80. A negative difference is an impairment, a
    // positive one a surplus.
    const struct {
        const char *valor, *vruso, *csuso, *prventa, *csventa, *recuperable, *diferencia;
    } casos[] = {
        {"1000", "1000", "100", "950", "30", "920", "-80"},    // fair value wins: an impairment
        {"1000", "1200", "50", "900", "0", "1150", "150"},     // value in use wins: a surplus
        {"800", "700", "0", "700", "0", "700", "-100"},        // equal: that value
        {"500", "0", "0", "0", "0", "0", "-500"},              // nothing recoverable
        {"1000", "1000.50", "0.50", "0", "0", "1000", "0"},    // no difference
    };
    for (const auto &c : casos) {
        // The amounts are matched to the members by position, so this order has to follow the
        // declaration of Calculo.
        valor_activo::Calculo k{dec(c.valor), dec(c.vruso), dec(c.csuso), dec(c.prventa), dec(c.csventa)};
        EXPECT_EQ(k.recuperable(), dec(c.recuperable)) << c.vruso << " " << c.prventa;
        EXPECT_EQ(k.diferencia(), dec(c.diferencia)) << c.vruso << " " << c.prventa;
    }
    // Thousands separators are accepted and a blank box counts as zero. Text that is not a number
    // gives no value at all, which lets the caller tell a typing error from a real zero.
    EXPECT_EQ(valor_activo::lea_monto(QStringLiteral("1,500.25")), dec("1500.25"));
    EXPECT_EQ(valor_activo::lea_monto(QStringLiteral("  ")), dec("0"));
    EXPECT_FALSE(valor_activo::lea_monto(QStringLiteral("mil")).has_value());
}

// --- the value screen ----------------------------------------------------------------------------

TEST_F(ActivosValorTest, AnImpairmentIsStoredWithItsNiifVoucherNumberedAtTheSave)
{
    // F2 may close and destroy the screen. The QPointer then reads as null, so the test can still
    // ask what became of it.
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo valor activo"));
    // The screen empties the hand-over field once it has read it, so a later opening cannot pick
    // up this asset by accident. The voucher list, tested at the end, leaves it set.
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("TORNO CNC"));
    EXPECT_EQ(w->EdAno->text(), QStringLiteral("2026"));
    EXPECT_EQ(w->EdMes->text(), QStringLiteral("Abril"));
    EXPECT_EQ(w->EdDia->text(), QStringLiteral("1"));
    EXPECT_EQ(w->EdValor->text(), QStringLiteral("1,000.00"));
    // Entering "Tipo:" proposed the first type; its single prefix is locked with its next number.
    const QString primero = value(QStringLiteral("select first 1 TICO_COD from TIPO_COMPROBANTE order by TICO_COD")).toString().trimmed();
    // A locked prefix list is expected just below, and that holds for a type with a single prefix.
    // Should the base data change, the test stops here with the real cause.
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from PREFIJOS_CONTA where TICO_COD = ?"), {primero}), 1);
    const QByteArray tipo = primero.toLatin1();
    const QByteArray prefijo = value(QStringLiteral("select PRCO_PREF from PREFIJOS_CONTA where TICO_COD = ?"), {primero}).toString().trimmed().toLatin1();
    EXPECT_EQ(w->CbTipo->currentData().toString(), primero);
    EXPECT_EQ(w->CbPrefijo->currentText(), QString::fromLatin1(prefijo));
    EXPECT_FALSE(w->CbPrefijo->isEnabled());
    EXPECT_EQ(w->EdNumero->text(), numero_prefijo(tipo.constData(), prefijo.constData()));

    // Day 31 of a month of 30 days; value in use 1,000 - 100, fair value 950 - 30.
    const int pitidos = cnt.pitidos();
    // April has 30 days, so 31 earns a beep and is brought down to 30, as the stored date 20260430
    // confirms further on. The amounts give 1000 - 100 = 900 in use and 950 - 30 = 920 as fair
    // value; 920 is the greater, and 920 - 1000 = -80.
    llene(w, QStringLiteral("31"), {QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("950"), QStringLiteral("30")});
    EXPECT_GT(cnt.pitidos(), pitidos);
    EXPECT_EQ(w->EdUso->text(), QStringLiteral("900.00"));
    EXPECT_EQ(w->EdRazonable->text(), QStringLiteral("920.00"));
    EXPECT_EQ(w->EdRecuperable->text(), QStringLiteral("920.00"));
    EXPECT_EQ(w->EdDiferencia->text(), QStringLiteral("-80.00"));
    // The grid shows the new row as it goes.
    ASSERT_EQ(w->TValactivo->recordCount(), 1);
    EXPECT_EQ(w->TValactivo->rowValues(0).value(w->TValactivo->fieldIndex(QStringLiteral("ACFV_DIFER"))).value<db::Decimal>(), dec("-80"));

    // Meanwhile another voucher took the number shown: the save takes the prefix's number then.
    exec(QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = '000107' where TICO_COD = ? and PRCO_PREF = ?"),
         {primero, QString::fromLatin1(prefijo)});
    // The number on the screen is a proposal. The save reads the prefix again, so the row and the
    // voucher get 000107 and the prefix moves on to 000108.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // A saved screen may be destroyed at once or merely hidden until its deletion; either counts
    // as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());

    // The values are read below by their position in this select: 12 is the voucher's ACFV_IDCOMP
    // and 13 the row's own ACFV_ID. A column added in the middle would shift those positions.
    const db::Row r = admin.selectOne(QStringLiteral("select ACFV_FECHA, ACFV_VALOR, ACFV_VRUSO, ACFJ_CSUSO, ACFV_PRVENTA, ACFV_CSVENTA, "
                                                     "ACFV_VRRECUP, ACFV_DIFER, TICO_COD, PRCO_PREF, ENCO_NUMERO, ACFV_CONC, ACFV_IDCOMP, ACFV_ID "
                                                     "from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'"));
    EXPECT_EQ(r.text(0), QStringLiteral("20260430"));
    EXPECT_EQ(r.value(1).value<db::Decimal>(), dec("1000"));
    EXPECT_EQ(r.value(6).value<db::Decimal>(), dec("920"));
    EXPECT_EQ(r.value(7).value<db::Decimal>(), dec("-80"));
    EXPECT_EQ(r.text(8), primero);
    EXPECT_EQ(r.text(10), QStringLiteral("000107"));
    EXPECT_EQ(r.text(11), QStringLiteral("Prueba de deterioro"));
    const int consec = r.value(12).toInt();
    ASSERT_GT(consec, 0);
    EXPECT_EQ(numero_prefijo(tipo.constData(), prefijo.constData()), QStringLiteral("000108"));

    // The voucher: the row's document, dated in the period, on the NIIF book only, balanced.
    const db::Row e = admin.selectOne(QStringLiteral("select TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF, ENCO_CONCEPTO "
                                                     "from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"),
                                      {consec});
    EXPECT_EQ(e.text(2), QStringLiteral("000107"));
    EXPECT_EQ(e.text(3), QStringLiteral("20260430"));
    // The pair ENCO_TIPOREF 94 and ENCO_IDREF ties the voucher back to its value row, as
    // ACFV_IDCOMP ties the row to the voucher. The refusal test and the voucher list below rely on
    // the same 94.
    EXPECT_EQ(e.value(4).toInt(), 94);
    EXPECT_EQ(e.value(5).toInt(), r.value(13).toInt());
    EXPECT_EQ(e.text(6), QStringLiteral("Prueba de deterioro"));
    // COMPROBANTE_DETALLE holds the lines of the local book. An impairment must leave none there,
    // or it would change the local accounts too.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {consec}), 0);
    const QList<Linea> l = lineas_niif(consec);
    // An impairment debits the account in ACFJ_CTADETERD and credits the one in ACFJ_CTADETERC,
    // both for the absolute difference: -80 becomes 80 on each side.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].cuenta, QStringLiteral("531595"));
    EXPECT_EQ(l[0].debito, dec("80"));
    EXPECT_EQ(l[0].activo, QStringLiteral("A1"));
    EXPECT_EQ(l[1].cuenta, QStringLiteral("159205"));
    EXPECT_EQ(l[1].credito, dec("80"));
}

// The book value is read on day one of the period, so a test dated within a month counts from the
// next month on. The chain is 1000 - 80 = 920 for May, then 900 - 920 = -20, which leaves 900 for
// June.
TEST_F(ActivosValorTest, TheBookValueIsTheNiifValueOnTheFirstDayOfThePeriod)
{
    // April: an impairment of 80 dated the 30th.
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    // With both fair value amounts at zero the value in use of 920 wins, giving the impairment of
    // 80 that the rest of the test builds on.
    llene(w, QStringLiteral("30"), {QStringLiteral("920"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Another test in April still starts from the value of April's first day.
    w = abra_valor(QStringLiteral("A1"));
    EXPECT_EQ(w->EdValor->text(), QStringLiteral("1,000.00"));
    w->close();
    // In May the impairment is part of the NIIF book value: a second test is measured against it.
    cnt.periodo_contable = 4;
    w = abra_valor(QStringLiteral("A1"));
    EXPECT_EQ(w->EdMes->text(), QStringLiteral("Mayo"));
    EXPECT_EQ(w->EdValor->text(), QStringLiteral("920.00"));
    llene(w, QStringLiteral("31"), {QStringLiteral("900"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_EQ(w->EdDiferencia->text(), QStringLiteral("-20.00"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select ACFV_DIFER from ACTIVOS_FIJOS_VALOR where ACFV_FECHA = '20260531'")).value<db::Decimal>(), dec("-20"));
    // Asked for 1 June, after both tests: 1000 - 80 - 20 = 900. The local function below is asked
    // for the same date, so the two results differ by the impairments alone.
    EXPECT_EQ(value(QStringLiteral("select VALOR from ACTIVO_VALOR_NIIF('A1', '20260601', 'S')")).value<db::Decimal>(), dec("900"));
    // The local book does not see the NIIF impairments.
    EXPECT_EQ(value(QStringLiteral("select VALOR from ACTIVO_VALOR('A1', '20260601', 'S')")).value<db::Decimal>(), dec("1000"));
}

TEST_F(ActivosValorTest, TheDatabaseMeasuresTheDifferenceAgainstTheBookWhateverTheRowBrings)
{
    // A row written by the program with a book value of its own: the database takes the book's.
    const QString tipo = value(QStringLiteral("select first 1 TICO_COD from PREFIJOS_CONTA order by TICO_COD")).toString().trimmed();
    const QString prefijo =
        value(QStringLiteral("select first 1 PRCO_PREF from PREFIJOS_CONTA where TICO_COD = ? order by PRCO_PREF"), {tipo}).toString().trimmed();
    // The row claims a book value of 5. Measured against that, 920 would be a surplus of 915; the
    // database replaces the 5 with its own 1000 and stores -80. It thus keeps the rule for rows
    // that do not come through the value screen.
    fdm->Velquor.execute(QStringLiteral("insert into ACTIVOS_FIJOS_VALOR (ACFV_ID, ACFJ_COD, ACFV_FECHA, ACFV_VALOR, ACFV_VRUSO, ACFJ_CSUSO, "
                                        "ACFV_PRVENTA, ACFV_CSVENTA, TICO_COD, PRCO_PREF, ACFV_CONC) "
                                        "values (0, 'A1', '20260415', 5, 920, 0, 0, 0, ?, ?, 'PRUEBA')"),
                         {tipo, prefijo});
    const db::Row r = admin.selectOne(QStringLiteral("select ACFV_VALOR, ACFV_DIFER from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(0).value<db::Decimal>(), dec("1000"));
    EXPECT_EQ(r.value(1).value<db::Decimal>(), dec("-80"));
    EXPECT_EQ(value(QStringLiteral("select VALOR from ACTIVO_VALOR_NIIF('A1', '20260501', 'S')")).value<db::Decimal>(), dec("920"));
}

TEST_F(ActivosValorTest, ASurplusPostsTheOtherWayAndNoDifferencePostsNothing)
{
    // The surplus is 1250 - 150 = 1100 in use against a book value of 1000, so 100. It posts to
    // the same two accounts as an impairment with the sides exchanged: the first is credited and
    // the second debited.
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    llene(w, QStringLiteral("10"), {QStringLiteral("1,250"), QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_EQ(w->EdDiferencia->text(), QStringLiteral("100.00"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // cuenta() returns the integer of a one-value query, so it serves to read an id as well as to
    // count. The query must match a single row, which here is the one just saved.
    const int consec = cuenta(QStringLiteral("select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'"));
    const QList<Linea> l = lineas_niif(consec);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].cuenta, QStringLiteral("531595"));
    EXPECT_EQ(l[0].credito, dec("100"));
    EXPECT_EQ(l[1].cuenta, QStringLiteral("159205"));
    EXPECT_EQ(l[1].debito, dec("100"));
    EXPECT_EQ(value(QStringLiteral("select ACFV_FECHA from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'")).toString(), QStringLiteral("20260410"));

    // Equal to the book value: the row is kept, no voucher is written and no number is spent.
    const QString siguiente = value(QStringLiteral("select list(PREF_NUMERO) from PREFIJOS_CONTA")).toString();
    w = abra_valor(QStringLiteral("A1"));
    EXPECT_EQ(w->TValactivo->recordCount(), 2);   // the earlier test and the new one
    // Both net amounts are 1000. The surplus of 100 dated the 10th does not matter, since the book
    // value is still that of 1 April, so the difference is zero.
    llene(w, QStringLiteral("2"), {QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("0")});
    EXPECT_EQ(w->EdRecuperable->text(), QStringLiteral("1,000.00"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1' and ACFV_IDCOMP is null and ACFV_DIFER = 0")), 1);
    EXPECT_EQ(value(QStringLiteral("select list(PREF_NUMERO) from PREFIJOS_CONTA")).toString(), siguiente);
}

TEST_F(ActivosValorTest, TheImpairmentIsSplitOverTheAssetsCentres)
{
    // Percentages decide how the debit is shared among the centres, in item order. The credit to
    // the accumulated impairment stays on one line for the whole amount.
    exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) values "
                        "('A1', 1, '01', '01', '01', 60)"));
    exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) values "
                        "('A1', 2, '01', '02', '01', 40)"));
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    // The third amount is the sale price, so 999.99 is recoverable and the impairment is 0.01.
    // Sixty percent of that is 0.006, which rounds to 0.01; the second centre would get 0.01 -
    // 0.01 = 0, and its line is left out. Hence two lines and not three.
    llene(w, QStringLiteral("5"), {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("999.99"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // A cent split 60/40: the first centre's share rounds to the cent and the last takes what is
    // left, nothing, which is not written: the rounding never loses or adds a cent.
    const QList<Linea> l = lineas_niif(cuenta(QStringLiteral("select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'")));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].cuenta, QStringLiteral("531595"));
    EXPECT_EQ(l[0].debito, dec("0.01"));
    EXPECT_EQ(l[0].centro, QStringLiteral("01"));
    EXPECT_EQ(l[1].cuenta, QStringLiteral("159205"));
    EXPECT_EQ(l[1].credito, dec("0.01"));

    // 500 of impairment: 300 and 200.
    activo(QStringLiteral("A2"), QStringLiteral("FRESADORA"), "1500");
    exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) values "
                        "('A2', 1, '01', '01', '02', 60)"));
    exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) values "
                        "('A2', 2, '01', '02', '01', 40)"));
    w = abra_valor(QStringLiteral("A2"));
    llene(w, QStringLiteral("5"), {QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    const QList<Linea> m = lineas_niif(cuenta(QStringLiteral("select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A2'")));
    // 60% of 500 is 300 and the last centre takes the remaining 200, each on its own debit line;
    // the third line credits the full 500. The subcentre 02 of the first share shows that the
    // codes come from the asset's own rows.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].debito, dec("300"));
    EXPECT_EQ(m[0].subcentro, QStringLiteral("02"));
    EXPECT_EQ(m[1].debito, dec("200"));
    EXPECT_EQ(m[1].centro, QStringLiteral("02"));
    EXPECT_EQ(m[2].credito, dec("500"));
}

TEST_F(ActivosValorTest, VoucherTypesAndPrefixesFollowTheChoice)
{
    // CG now has two prefixes with distinct numbers and ZZ has none. Together with the single
    // prefix of the first test this covers the three states of the list: open, empty and locked on
    // its one entry.
    exec(QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('CG', 'MED', 'MEDELLIN', 'S', '000040')"));
    exec(QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = '000012' where TICO_COD = 'CG' and PRCO_PREF = '0000'"));
    exec(QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('ZZ', 'SIN PREFIJOS')"));
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    // A type with two prefixes: the list stays open on the first, with its number.
    const int cg = w->CbTipo->findData(QStringLiteral("CG"));
    ASSERT_GE(cg, 0);
    w->CbTipo->setCurrentIndex(cg);
    // QComboBox emits activated() on a user's choice and not on setCurrentIndex(). The test
    // therefore sends the signal itself, or the screen would not react to the new type.
    emit w->CbTipo->activated(cg);
    EXPECT_TRUE(w->CbPrefijo->isEnabled());
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    // With several prefixes no number is proposed until one is settled on, either by leaving the
    // list or by choosing from it.
    EXPECT_TRUE(w->EdNumero->text().isEmpty());
    // Leaving the prefix list with no number fills it; choosing the other prefix takes its number.
    tecla(Qt::Key_Return);
    // The first Enter merely brings the focus from the type to the prefix list; the second leaves
    // the list, and it is the leaving that fills the number.
    EXPECT_EQ(QApplication::focusWidget(), w->CbPrefijo);
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000012"));
    w->CbPrefijo->setCurrentIndex(1);
    emit w->CbPrefijo->activated(1);
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000040"));

    // A type without prefixes says so.
    const int zz = w->CbTipo->findData(QStringLiteral("ZZ"));
    ASSERT_GE(zz, 0);
    w->CbTipo->setCurrentIndex(zz);
    emit w->CbTipo->activated(zz);
    ASSERT_FALSE(errors().isEmpty());
    EXPECT_TRUE(errors().last().endsWith(QStringLiteral("@Debe registrar antes los prefijos."))) << errors().last().toStdString();
    // The number 000040 of the earlier choice has to go, or the screen would show a number that
    // belongs to no prefix of ZZ.
    EXPECT_TRUE(w->EdNumero->text().isEmpty());
    EXPECT_FALSE(w->CbPrefijo->isEnabled());

    // The MED prefix of CG posts under its own number.
    w->CbTipo->setCurrentIndex(cg);
    emit w->CbTipo->activated(cg);
    w->CbPrefijo->setCurrentIndex(1);
    emit w->CbPrefijo->activated(1);
    // Set without Enter and with the other amounts untouched. The save has to work out the
    // difference itself, 700 - 1000 = -300; at zero no voucher would be written and the query
    // below would find nothing.
    w->EdVrUso->setText(QStringLiteral("700"));
    // The message about the missing prefixes is still recorded; clearing it makes the next check
    // speak of the save alone.
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select e.PRCO_PREF || e.ENCO_NUMERO from ACTIVOS_FIJOS_VALOR v join COMPROBANTE_ENCABEZADO e "
                                   "on e.ENCO_CONSEC = v.ACFV_IDCOMP where v.ACFJ_COD = 'A1'"))
                  .toString(),
              QStringLiteral("MED000040"));
}

TEST_F(ActivosValorTest, ARefusedSaveKeepsTheScreenAndWritesNothing)
{
    // An asset without impairment accounts: the chart refuses the posting, the row is not stored.
    activo(QStringLiteral("B1"), QStringLiteral("MONTACARGAS"), "2000", false);
    // The difference is 1500 - 2000 = -500, so a posting is needed and there are no accounts to
    // post to. With no difference the save would not need a voucher and the refusal would not
    // show.
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("B1"));
    llene(w, QStringLiteral("3"), {QStringLiteral("1500"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    const QString numero = value(QStringLiteral("select list(PREF_NUMERO) from PREFIJOS_CONTA")).toString();
    tecla(Qt::Key_F2);
    ASSERT_FALSE(errors().isEmpty());
    EXPECT_TRUE(errors().last().contains(QStringLiteral("No se pudo contabilizar el valor del activo B1"))) << errors().last().toStdString();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdVrUso->text(), QStringLiteral("1500"));
    // The row, the voucher header and the prefix's number have to be undone together. A row left
    // without its voucher would lower the book value with nothing in the books, and a spent number
    // would leave a gap in the numbering.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'B1'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 94")), 0);
    EXPECT_EQ(value(QStringLiteral("select list(PREF_NUMERO) from PREFIJOS_CONTA")).toString(), numero);

    // Once the accounts are there, the same F2 saves what was typed.
    exec(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_CTADETERD = '531595', ACFJ_CTADETERC = '159205' where ACFJ_COD = 'B1'"));
    dialogs.clear();
    // The key goes to the screen that stayed open, with the 1500 still typed in it. This shows
    // that a refused save leaves the screen able to save again once the cause is removed.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'B1' and ACFV_DIFER = -500")), 1);

    // A day that is not a number is refused where it is typed and at the save.
    w = abra_valor(QStringLiteral("B1"));
    llene(w, QStringLiteral("x"), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_TRUE(errors().last().contains(QStringLiteral("'x' no es un número de día válido."))) << errors().last().toStdString();
    dialogs.clear();
    // Leaving the box already reported the bad day, but a user can press F2 regardless, so the
    // save has to refuse it as well. The count of 1 is the row saved earlier in this test.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'B1'")), 1);
}

// With an empty code or an unknown one the dataset gets no row. F2 then has nothing to store: no
// message appears, the screen stays open and the table stays empty.
TEST_F(ActivosValorTest, AnAssetThatIsNotInTheRegisterHasNothingToValue)
{
    for (const QString &codigo : {QString(), QStringLiteral("NO-EXISTE")}) {
        QPointer<Tfvalactivo> w = abra_valor(codigo);
        EXPECT_EQ(w->TValactivo->recordCount(), 0);
        w->EdVrUso->setText(QStringLiteral("100"));
        tecla(Qt::Key_F2);
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR")), 0);
}

TEST_F(ActivosValorTest, SavingAValueNeedsTheRightThatSavesVouchers)
{
    // The administrator's mark is kept twice, as a flag in the program and as a column in USUARIO.
    // Both are lowered because this test checks the refusal of the screen and that of the
    // database.
    dm.usuario_administrador = false;
    exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    llene(w, QStringLiteral("1"), {QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR")), 0);
    // The database says the same to whoever writes the row without the screen.
    EXPECT_THROW(dm.Velquor.execute(QStringLiteral("insert into ACTIVOS_FIJOS_VALOR (ACFJ_COD, ACFV_FECHA, ACFV_VALOR, ACFV_VRUSO) "
                                                   "values ('A1', '20260401', 1000, 500)")),
                 db::DbError);

    // With CONTABILIDAD 30 it goes.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', "
                        "'CONTABILIDAD', 30, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    dialogs.clear();
    // The same screen is used again without reopening it, so the right is looked up at each save
    // and not remembered from the opening.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Information).isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS_VALOR")), 1);
}

TEST_F(ActivosValorTest, EarlierValuesAreReadOnlyAndDeletingOneTakesItsVoucher)
{
    QPointer<Tfvalactivo> w = abra_valor(QStringLiteral("A1"));
    llene(w, QStringLiteral("1"), {QStringLiteral("600"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    const db::Row r = admin.selectOne(QStringLiteral("select ACFV_ID, ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'"));
    const int id = r.value(0).toInt(), consec = r.value(1).toInt();
    ASSERT_GT(consec, 0);

    // On the next opening the earlier row is listed but not editable.
    w = abra_valor(QStringLiteral("A1"));
    // Row 0 is the stored test and row 1 the new one that the screen adds on opening. The checks
    // below rely on that order.
    ASSERT_EQ(w->TValactivo->recordCount(), 2);
    EXPECT_EQ(w->DgValores->editTriggers(), QAbstractItemView::NoEditTriggers);
    w->DgValores->setFocus();
    // columnOfField() gives the column in the grid and fieldIndex() the position in the dataset.
    // They are not interchangeable: a field that is not shown has no grid column.
    w->DgValores->setCurrentIndex(w->DgValores->model()->index(0, w->TValactivo->columnOfField(QStringLiteral("ACFV_VRUSO"))));
    QTest::keyClicks(w->DgValores, QStringLiteral("9"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->TValactivo->rowValues(0).value(w->TValactivo->fieldIndex(QStringLiteral("ACFV_VRUSO"))).value<db::Decimal>(), dec("600"));
    // Typing the new test after touching the grid still writes the new row only.
    w->EdVrUso->setFocus();
    digite(QStringLiteral("400"));
    EXPECT_EQ(w->TValactivo->rowValues(0).value(w->TValactivo->fieldIndex(QStringLiteral("ACFV_VRUSO"))).value<db::Decimal>(), dec("600"));
    EXPECT_EQ(w->TValactivo->rowValues(1).value(w->TValactivo->fieldIndex(QStringLiteral("ACFV_VRUSO"))).value<db::Decimal>(), dec("400"));
    w->close();

    // The database refuses a change to a stored test, whoever asks.
    EXPECT_THROW(dm.Velquor.execute(QStringLiteral("update ACTIVOS_FIJOS_VALOR set ACFV_VRUSO = 900 where ACFV_ID = ?"), {id}), db::DbError);
    // ACFV_DIFER is refused like the amounts it comes from. A stored difference changed by hand
    // would no longer agree with the voucher posted for it.
    EXPECT_THROW(exec(QStringLiteral("update ACTIVOS_FIJOS_VALOR set ACFV_DIFER = 0 where ACFV_ID = ?"), {id}), db::DbError);
    // Its notes may change.
    dm.Velquor.execute(QStringLiteral("update ACTIVOS_FIJOS_VALOR set ACFV_OBS = 'Avalúo de diciembre' where ACFV_ID = ?"), {id});
    // Deleting the row takes its voucher in the same transaction.
    dm.Velquor.execute(QStringLiteral("delete from ACTIVOS_FIJOS_VALOR where ACFV_ID = ?"), {id});
    // Header and NIIF lines are both checked, since lines left without a header would still weigh
    // on the book.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ?"), {consec}), 0);
    // And the voucher of a value row is not deleted on its own.
    w = abra_valor(QStringLiteral("A1"));
    llene(w, QStringLiteral("1"), {QStringLiteral("600"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    const int otro = cuenta(QStringLiteral("select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'"));
    // A zero would mean that no voucher was written, and the delete below would then match no row
    // and prove nothing about the refusal.
    ASSERT_GT(otro, 0);
    EXPECT_THROW(dm.Velquor.execute(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {otro}), db::DbError);
}

// --- the documents of an asset -------------------------------------------------------------------

class DocumentosActivoTest : public ActivosValorTest {
protected:
    // Writes a real PDF into the test's temporary folder and returns its path. The number of pages
    // serves as a mark: the tests tell which document the viewer holds by its page count.
    QString pdf(const QString &nombre, int paginas = 1)
    {
        const QString ruta = archivos.filePath(nombre);
        QPdfWriter escritor(ruta);
        QPainter p(&escritor);
        for (int i = 0; i < paginas; ++i) {
            // QPdfWriter opens with its first page ready, so newPage() is called between pages and
            // not before the first.
            if (i)
                escritor.newPage();
            p.drawText(QPointF(200, 400), QStringLiteral("Factura %1, hoja %2").arg(nombre).arg(i + 1));
        }
        // Ending the painter completes the PDF. Until then the file on disk may lack its closing
        // part and would not load.
        p.end();
        return ruta;
    }
    Tfdocsact *abra_documentos(const QString &codigo)
    {
        cnt.activo_seleccionado = codigo;
        auto *w = ui::ScreenBase::create<Tfdocsact>();
        EXPECT_TRUE(activa(w));
        return w;
    }
    // F5 on the list, the title typed and the file chosen (none when `archivo` is empty); F2 when `grabar`.
    Tfnvodocact *registre(Tfdocsact *docs, const QString &titulo, const QString &archivo, bool grabar = true)
    {
        // A previous call may have left the focus with its dialog. The list has to be active again
        // for F5 to reach it.
        activa(docs);
        docs->GrDocumentos->setFocus();
        tecla(Qt::Key_F5);
        auto *n = abierta<Tfnvodocact>();
        EXPECT_NE(n, nullptr);
        // ASSERT cannot be used in a function that returns a value, so the missing dialog is
        // recorded by EXPECT and the helper leaves before using it.
        if (!n)
            return nullptr;
        activa(n);
        EXPECT_EQ(QApplication::focusWidget(), n->EdTitulo);
        // Key by key, accented letters included.
        for (const QChar c : titulo) {
            // The character travels as the text of the event, with no key code. An accented letter
            // such as the "í" of "Garantía" has no plain key of its own and arrives whole this
            // way.
            QTest::sendKeyEvent(QTest::Press, n->EdTitulo, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, n->EdTitulo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        if (!archivo.isEmpty()) {
            // The answer is queued before the click, because the file dialog is asked for, and
            // must be answered, while click() is still running.
            dialogs.expectFile(archivo);
            n->BtArchivo->click();
        }
        if (grabar)
            tecla(Qt::Key_F2);
        return n;
    }
    // Files the list may have left anywhere it could write them.
    QStringList pdf_sueltos() const
    {
        // The two folders may be the same, and a name is then listed twice. That does no harm: the
        // tests compare a list taken before with one taken after, so files already there do not
        // matter either.
        QStringList sueltos;
        for (const QString &carpeta : {loc.installFolder(), files::installFolder()})
            if (!carpeta.isEmpty())
                for (const QString &f : QDir(carpeta).entryList({QStringLiteral("pdf*.pdf")}, QDir::Files))
                    sueltos << f;
        return sueltos;
    }

    QTemporaryDir archivos;
};

TEST_F(DocumentosActivoTest, DocumentsAreNumberedByTheDatabaseAndShownFromMemory)
{
    // The code holds a path step on purpose. If the list built a file name from the asset's code
    // and the item number, "../A3" and 2 would give "../A32.pdf", a file outside the folder; the
    // test looks for exactly that name later.
    activo(QStringLiteral("../A3"), QStringLiteral("COMPRESOR"), "300");
    const QStringList antes = pdf_sueltos();
    const QString factura = pdf(QStringLiteral("factura.pdf"), 2);
    const QString garantia = pdf(QStringLiteral("garantia.pdf"));
    QPointer<Tfdocsact> docs = abra_documentos(QStringLiteral("../A3"));
    EXPECT_EQ(docs->windowTitle(), QStringLiteral("Documentos por activo"));
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    EXPECT_EQ(docs->EdActivo->text(), QStringLiteral("../A3"));
    EXPECT_EQ(docs->EdDescripcion->text(), QStringLiteral("COMPRESOR"));
    EXPECT_EQ(docs->GrDocumentos->model()->rowCount(), 0);

    Tfnvodocact *n = registre(docs, QStringLiteral("Factura de compra"), factura);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Registrar documento al activo"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    registre(docs, QStringLiteral("Garantía"), garantia);
    EXPECT_EQ(cuenta(QStringLiteral("select ACDO_ITEM from ACTIVOS_DOCUMENTOS where ACDO_NOMBRE = 'Factura de compra'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select ACDO_ITEM from ACTIVOS_DOCUMENTOS where ACFJ_COD = '../A3' and ACDO_NOMBRE starting with 'Garant'")), 2);

    // A file that is not a PDF is refused and nothing is stored.
    const QString falso = archivos.filePath(QStringLiteral("falso.pdf"));
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es un pdf");
    }
    // Not saved, so the dialog stays open and the test can see that the refused file was not kept
    // as the chosen one.
    Tfnvodocact *refusado = registre(docs, QStringLiteral("Falso"), falso, false);
    EXPECT_TRUE(warnings().contains(QStringLiteral("El archivo falso.pdf no es un documento PDF.")));
    ASSERT_NE(refusado, nullptr);
    EXPECT_TRUE(refusado->archivo().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS")), 2);
    refusado->close();

    // The list shows each document from memory: the viewer has its pages and no file is written.
    activa(docs);
    ASSERT_EQ(docs->GrDocumentos->model()->rowCount(), 2);
    docs->GrDocumentos->setFocus();
    // Making a row current is what loads its document: the invoice has two pages and the guarantee
    // one, so the count shows that the viewer follows the selection.
    docs->GrDocumentos->setCurrentIndex(docs->GrDocumentos->model()->index(0, 1));
    EXPECT_TRUE(docs->VisorPdf->isLoaded());
    EXPECT_EQ(docs->VisorPdf->pageCount(), 2);
    QTest::keyClick(docs->GrDocumentos, Qt::Key_Down);
    EXPECT_EQ(docs->VisorPdf->pageCount(), 1);
    EXPECT_TRUE(docs->archivo_mostrado().isEmpty());
    EXPECT_EQ(pdf_sueltos(), antes);
    EXPECT_FALSE(QFile::exists(QDir(loc.installFolder()).filePath(QStringLiteral("../A32.pdf"))));

    // F3 asks with the title; yes deletes the current document.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Desea borrar definitivamente el documento Garantía?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS")), 1);
    EXPECT_EQ(docs->GrDocumentos->model()->rowCount(), 1);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(docs.isNull() || !docs->isVisible());
    EXPECT_EQ(pdf_sueltos(), antes);
}

// A document is registered to an asset by a holder of the assets' right alone.
TEST_F(DocumentosActivoTest, ADocumentIsRegisteredOnlyByAHolderOfTheAssetsRight)
{
    activo(QStringLiteral("A5"), QStringLiteral("PULIDORA"), "100");
    // The mark in USUARIO, the single rights in ACCESO_USUARIO and the flag in the program all go,
    // so that no other path grants access. Option 30 of CONTABILIDAD, given back below, is then
    // the one thing that lets the save through.
    exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'"));
    dm.usuario_administrador = false;
    QPointer<Tfdocsact> docs = abra_documentos(QStringLiteral("A5"));
    QPointer<Tfnvodocact> n = registre(docs, QStringLiteral("Acta"), QString());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS where ACFJ_COD = 'A5'")), 0);
    // The refusal leaves the dialog open with its title, so the second F2 stores "Acta" without
    // typing it again.
    ASSERT_TRUE(n && n->isVisible());
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', 'CONTABILIDAD', 30, 'S')"));
    dialogs.clear();
    activa(n);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS where ACFJ_COD = 'A5' and ACDO_NOMBRE = 'Acta'")), 1);
}

TEST_F(DocumentosActivoTest, ATitleSavedWithoutAFileIsStoredWithAnEmptyFileAndShowsNoViewer)
{
    activo(QStringLiteral("A4"), QStringLiteral("TALADRO"), "100");
    const QString manual = pdf(QStringLiteral("manual.pdf"));
    QPointer<Tfdocsact> docs = abra_documentos(QStringLiteral("A4"));
    registre(docs, QStringLiteral("Manual"), manual);
    // No file is chosen here. The title is enough for a save, and the row gets the next item
    // number, 2, like any other.
    QPointer<Tfnvodocact> n = registre(docs, QStringLiteral("Acta de entrega"), QString());
    EXPECT_TRUE(n.isNull() || !n->isVisible()) << "F2 stores the title alone and closes";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select ACDO_ITEM from ACTIVOS_DOCUMENTOS where ACFJ_COD = 'A4' and ACDO_NOMBRE = 'Acta de entrega'")), 2);
    // coalesce counts a null file and one of zero length alike, so the check holds whichever of
    // the two is stored.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS where ACFJ_COD = 'A4' and "
                                    "coalesce(octet_length(ACDO_ARCHIVO), 0) = 0")),
              1);
    // The list: the manual shows, the title alone shows no viewer.
    activa(docs);
    ASSERT_EQ(docs->GrDocumentos->model()->rowCount(), 2);
    docs->GrDocumentos->setFocus();
    docs->GrDocumentos->setCurrentIndex(docs->GrDocumentos->model()->index(0, 1));
    EXPECT_TRUE(docs->VisorPdf->isLoaded());
    QTest::keyClick(docs->GrDocumentos, Qt::Key_Down);
    // Moving to a row without a file has to unload the viewer. Otherwise the manual would stay on
    // view beside the title of another document.
    EXPECT_FALSE(docs->VisorPdf->isLoaded());
    tecla(Qt::Key_Escape);
}

TEST_F(DocumentosActivoTest, DeletingWithoutTheRightShowsTheRefusalAndClosesTheList)
{
    exec(QStringLiteral("insert into ACTIVOS_DOCUMENTOS (ACFJ_COD, ACDO_ITEM, ACDO_NOMBRE) values ('A1', 1, 'Acta')"));
    // Here the program's flag alone is lowered: the refusal checked is that of the list, given
    // before it asks for confirmation. Unlike a refused save of a value, it also closes the
    // window, and that is why the list is opened again below.
    dm.usuario_administrador = false;
    QPointer<Tfdocsact> docs = abra_documentos(QStringLiteral("A1"));
    ASSERT_EQ(docs->GrDocumentos->model()->rowCount(), 1);
    // A document without its file shows nothing.
    EXPECT_FALSE(docs->VisorPdf->isLoaded());
    docs->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_TRUE(docs.isNull() || !docs->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS")), 1);

    // With CONTABILIDAD 12, No keeps it.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', "
                        "'CONTABILIDAD', 12, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    docs = abra_documentos(QStringLiteral("A1"));
    docs->GrDocumentos->setFocus();
    dialogs.clear();
    // Deleting asks for option 12, while registering a document needs option 30. With the right
    // granted the question does appear, and a No leaves both the row and the list as they were.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_TRUE(docs->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_DOCUMENTOS")), 1);
}

// --- the catalogue -------------------------------------------------------------------------------

class CatalogoActivosTest : public ActivosValorTest {
protected:
    // The catalogue covers a range of assets typed on the screen, so no selected asset is handed
    // over first.
    Tfcataactivos *abra_catalogo()
    {
        auto *w = ui::ScreenBase::create<Tfcataactivos>();
        EXPECT_TRUE(activa(w));
        return w;
    }
    // A file that could not be opened reads as empty text, so a missing export shows up as a
    // failed search for A1.
    QString csv(const QString &ruta)
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    QTemporaryDir carpeta;
};

TEST_F(CatalogoActivosTest, AnEmptyRangeGoesFromZeroToZZ)
{
    // Codes compare as text. B2 lies between "0" and "ZZ", but "ZZZ" sorts after "ZZ" because it
    // is longer with the same start, so the default range leaves it out.
    activo(QStringLiteral("B2"), QStringLiteral("ESCRITORIO"), "100");
    activo(QStringLiteral("ZZZ"), QStringLiteral("ARCHIVADOR"), "100");
    QPointer<Tfcataactivos> w = abra_catalogo();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Catálogo de activos"));
    EXPECT_TRUE(w->RbCodigo->isChecked());
    const QString ruta = carpeta.filePath(QStringLiteral("catalogo"));
    // The path is given without an extension and the second argument picks the kind of file. The
    // screen adds ".csv" itself, which is why the file is read back under that name.
    dialogs.expectFile(ruta, 1);   // comma-separated values
    w->BtExportar->click();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(w->EdDesde->text(), QStringLiteral("0"));
    EXPECT_EQ(w->EdHasta->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(w->parametro(QStringLiteral("Titulo")), QStringLiteral("Orden:Código:0...ZZ"));
    EXPECT_EQ(w->parametro(QStringLiteral("Licencia")), QStringLiteral("VERSION BETA"));
    EXPECT_EQ(w->parametro(QStringLiteral("NomCia")),
              dm.configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    EXPECT_EQ(w->parametro(QStringLiteral("Usuario")), dm.nombre_usuario);
    // The expected count comes from the table with the same limits, so assets that the base data
    // may already hold do not upset the test.
    EXPECT_EQ(w->filas(), cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD >= '0' and ACFJ_COD <= 'ZZ'")));
    const QString exportado = csv(ruta + QStringLiteral(".csv"));
    EXPECT_TRUE(exportado.contains(QStringLiteral("A1"))) << exportado.toStdString();
    EXPECT_TRUE(exportado.contains(QStringLiteral("B2")));
    EXPECT_FALSE(exportado.contains(QStringLiteral("ZZZ")));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(CatalogoActivosTest, NothingFoundSaysSoAndARangeOfOneLeavesHastaAsDesde)
{
    QPointer<Tfcataactivos> w = abra_catalogo();
    EXPECT_EQ(QApplication::focusWidget(), w->EdDesde);
    // No asset has the code "Q", so the range Q to Q finds nothing. Enter in the empty upper box
    // copies the lower one; the default of "ZZ" applies when both are left empty.
    digite(QStringLiteral("Q"));
    EXPECT_EQ(QApplication::focusWidget(), w->EdHasta);
    tecla(Qt::Key_Return);   // leaving "Hasta:" empty takes "Desde:"
    EXPECT_EQ(w->EdHasta->text(), QStringLiteral("Q"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
    EXPECT_TRUE(w.isNull() || !w->isVisible());

    // By description, a typed title is kept; cancelling the print options prints nothing.
    activo(QStringLiteral("C9"), QStringLiteral("AIRE ACONDICIONADO"), "100");
    w = abra_catalogo();
    w->RbDescripcion->setChecked(true);
    w->EdDesde->setText(QStringLiteral("A"));
    w->EdHasta->setText(QStringLiteral("B"));
    w->EdTitulo->setText(QStringLiteral("Mi catálogo"));
    dialogs.clear();
    // The print options are modal, so F2 does not return until they close. The action that closes
    // them has to be arranged beforehand, or the test would hang there.
    cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) { d->leave(); });
    tecla(Qt::Key_F2);
    EXPECT_TRUE(infos().isEmpty());
    // "AIRE ACONDICIONADO" is in; "TORNO CNC" is past "B".
    EXPECT_EQ(w->filas(), cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_DESC >= 'A' and ACFJ_DESC <= 'B'")));
    // The comparison above would also hold with zero on both sides. This makes sure that the range
    // by description really found a row.
    EXPECT_GE(w->filas(), 1);
    EXPECT_EQ(w->parametro(QStringLiteral("Titulo")), QStringLiteral("Mi catálogo"));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(CatalogoActivosTest, ThePrintCarriesTheParametersAndTheRows)
{
    activo(QStringLiteral("B2"), QStringLiteral("ESCRITORIO"), "100");
    QPointer<Tfcataactivos> w = abra_catalogo();
    w->EdDesde->setText(QStringLiteral("A"));
    w->EdHasta->setText(QStringLiteral("B9"));
    const QString ruta = carpeta.filePath(QStringLiteral("catalogo.pdf"));
    // The path is captured by value, so the action keeps its own copy for when the dialog appears.
    // It sends the print to a file, which lets the test run without a printer.
    cuando_aparezca_modal<TdtSetupForm>([ruta](TdtSetupForm *d) {
        d->RbArchivo->click();
        d->EdArchivo->setText(ruta);
        d->acepte();
    });
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // The screen is hidden after printing but still exists, and the row count and the document are
    // read from it. Had it been destroyed, the lines below would use a null pointer.
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->filas(), cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD >= 'A' and ACFJ_COD <= 'B9'")));
    const print::Document &d = w->documento();
    EXPECT_TRUE(d.findText(QStringLiteral("VERSION BETA")));
    EXPECT_TRUE(d.findText(QStringLiteral("Orden:Código:A...B9")));
    EXPECT_TRUE(d.findText(QStringLiteral("TORNO CNC")));
    EXPECT_TRUE(d.findText(QStringLiteral("ESCRITORIO")));
    EXPECT_TRUE(QFile::exists(ruta) || !QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
}

// --- the vouchers of an asset --------------------------------------------------------------------

TEST_F(ActivosValorTest, TheVouchersOfAnAssetAreListedAndOpened)
{
    // A value row's voucher, and a manual voucher with a line on an asset account naming it.
    QPointer<Tfvalactivo> v = abra_valor(QStringLiteral("A1"));
    // 900 - 1000 = -100, a difference other than zero, so a voucher exists for the list to show.
    llene(v, QStringLiteral("1"), {QStringLiteral("900"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    tecla(Qt::Key_F2);
    const int deterioro = cuenta(QStringLiteral("select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'A1'"));
    ASSERT_GT(deterioro, 0);
    // The asset account needs its parents in the chart. Of the three, 152005 alone has CUEN_TIPO
    // 'A'; the purchase line is posted there, while voucher 9002 puts the same asset code on
    // 110505.
    exec(QStringLiteral("update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, "
                        "CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE) values ('15', 'PROPIEDADES', 'N', 'N', 'N', 0, 0, 'N', 'S', 'S') "
                        "matching (CUEN_COD)"));
    exec(QStringLiteral("update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, "
                        "CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE) values ('1520', 'MAQUINARIA', 'N', 'N', 'N', 0, 0, 'N', 'S', 'S') "
                        "matching (CUEN_COD)"));
    exec(QStringLiteral("update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, "
                        "CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE) values ('152005', 'MAQUINARIA Y EQUIPO', 'N', 'N', 'N', 0, 0, 'A', "
                        "'S', 'S') matching (CUEN_COD)"));
    // Each voucher written whole in one transaction: a voucher that does not balance is not committed.
    exec(QStringLiteral(
        "execute block as begin "
        "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO) "
        "values (9001, 'CG', '0000', '000501', '20250115', 'Compra torno'); "
        "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, ARTI_COD) "
        "values (9001, 1, '152005', 1000, 0, 'A1'); "
        "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (9001, 2, '110505', 0, 1000); "
        // The same code on a line of an account that is not an asset's is not the asset.
        "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO) "
        "values (9002, 'CG', '0000', '000502', '20250116', 'Otra cosa'); "
        "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, ARTI_COD) "
        "values (9002, 1, '110505', 5, 0, 'A1'); "
        "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (9002, 2, '110505', 0, 5); "
        "end"));

    cnt.activo_seleccionado = QStringLiteral("A1");
    QPointer<Tfmovactivo> w = ui::ScreenBase::create<Tfmovactivo>();
    ASSERT_TRUE(activa(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimiento por activo"));
    EXPECT_EQ(cnt.activo_seleccionado, QStringLiteral("A1"));   // left set
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("TORNO CNC"));
    // Two of the three vouchers: the impairment, through its value row, and purchase 9001, through
    // its line on the asset account. Voucher 9002 names A1 as well but stays out, so the code in
    // ARTI_COD is not enough by itself.
    ASSERT_EQ(w->QComprobantes->recordCount(), 2);
    // By date: the purchase first.
    EXPECT_EQ(w->QComprobantes->rowValues(0).value(w->QComprobantes->fieldIndex(QStringLiteral("NUMERO"))).toString(), QStringLiteral("000501"));
    EXPECT_EQ(w->QComprobantes->rowValues(1).value(w->QComprobantes->fieldIndex(QStringLiteral("ID"))).toInt(), deterioro);
    EXPECT_EQ(w->QComprobantes->rowValues(1).value(w->QComprobantes->fieldIndex(QStringLiteral("TIPOREF"))).toInt(), 94);
    // The id is in the dataset, where opening a voucher can use it, but has no column in the grid,
    // hence the -1.
    EXPECT_EQ(w->QComprobantes->columnOfField(QStringLiteral("ID")), -1);

    // F4 is a caption only; Enter opens the current row's voucher in the editor.
    EXPECT_EQ(QApplication::focusWidget(), w->DgComprobantes);
    tecla(Qt::Key_F4);
    EXPECT_EQ(abierta<Tfedtmovimien>(), nullptr);
    // The list opens on its first row, the purchase; Down moves to the impairment, so Enter opens
    // a voucher other than the first.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    Tfedtmovimien *editor = abierta<Tfedtmovimien>();
    ASSERT_NE(editor, nullptr);
    // The voucher's id is passed to the editor through this shared field and is empty again once
    // the editor is open, so a later opening starts without it.
    EXPECT_TRUE(cnt.id_comprobante.isEmpty());
    // Closed before the next step: abierta() would otherwise find this editor still visible and
    // the check of F8 would pass without F8 doing anything.
    editor->close();
    // F8 too, on the purchase.
    activa(w);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_F8);
    EXPECT_NE(abierta<Tfedtmovimien>(), nullptr);
}

}  // namespace
