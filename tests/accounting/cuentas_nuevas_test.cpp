// Creating and modifying accounts of both charts, driven with keys on the real screens: the parent's
// flags, the refused codes, the adjustment pair, the official chart's copy, the locks by voucher
// lines, the flags passed to sub-accounts in the save's transaction, the walk and the access right.

#include "fixture.h"

#include "accounting/cuentas.h"
#include "accounting/fichacuenta.h"
#include "accounting/modcuenta.h"
#include "accounting/nvacuenta.h"
#include "accounting/pantallas_contabilidad.h"
#include "accounting/puc.h"
#include "items/articulos.h"
#include "items/pantallas_articulos.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// Acts on the first visible window of type T once it is shown (a modal one waits in its own loop).
template <typename T>
void cuando_se_muestre_ficha(std::function<void(T *)> accion, int intentos = 200)
{
    // The helper returns at once and looks again every 10 ms, so it must be called before the key
    // that opens the modal window: that window's own event loop then fires the timer. With the
    // default 200 it looks 201 times (200 down to 0), about two seconds, and then gives up
    // silently without running `accion`.
    QTimer::singleShot(10, [accion, intentos] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<T *>(w); p && p->isVisible()) {
                // The action may close the window, so the loop is left right after it; no further
                // look is scheduled, and a second window of the same type is not touched.
                accion(p);
                return;
            }
        if (intentos > 0)
            cuando_se_muestre_ficha<T>(accion, intentos - 1);
    });
}

// Fixture for the account screens: `abra` opens one on a code, `digite` and `marque` drive it with
// keys, and `campo` and `banderas` read back from the database what the save left. The tests
// therefore compare stored rows as well as what the screen shows.
class FichasCuenta : public ContabilidadTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the screens are registered after
        // its preparation and closed before its cleanup.
        ContabilidadTest::SetUp();
        registrar_pantallas_contabilidad();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its screens open. They are closed here
        // because several tests search the top-level windows by type and would find a leftover
        // one.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        ContabilidadTest::TearDown();
    }

    template <typename T>
    T *abra(const QString &codigo = {})
    {
        // `create` takes no arguments, so the code travels in this shared field and must be set
        // before the screen is created. Empty is what the new-account tests pass; the modify
        // screens open on the given code.
        cnt.cuenta_seleccionada = codigo;
        T *w = ui::ScreenBase::create<T>();
        // Closing the screen also deletes it. That is why the tests hold it in a QPointer: a null
        // pointer means it has closed, and ASSERT_TRUE(f) means it is still there.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // Focus, and with it the leaving of a box, works on the active window, so the keys wait
        // until the activation has arrived. EXPECT is used because ASSERT needs a function that
        // returns void.
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Types `texto` into `caja` as a user does: the box takes the focus, its text is replaced, and Tab
    // leaves it.
    static void digite(QLineEdit *caja, const QString &texto)
    {
        // Backspace deletes the selected text on its own, so an empty `texto` leaves the box
        // empty: keyClicks with no characters would send nothing and the old text would stay. Tab
        // matters as much, because the checks made on leaving a box run only then.
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    }
    // Space on a check box, as a user changes it from the keyboard.
    static void marque(QWidget *caja)
    {
        // Space toggles, so a second call undoes the first and callers must know the current
        // state. The parameter is a QWidget because a radio button is also driven this way, where
        // Space selects it.
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Space);
    }

    QString campo(const char *tabla, const QString &codigo, const char *columna)
    {
        // Table and column are put into the SQL text and the code is bound as a parameter.
        // `columna` can therefore be an expression, such as coalesce(CUEN_CTAJUSTE, ''), but must
        // come from a literal in the test.
        return value(QStringLiteral("select %1 from %2 where CUEN_COD = ?").arg(QLatin1String(columna), QLatin1String(tabla)), {codigo})
            .toString()
            .trimmed();
    }
    QString banderas(const char *tabla, const QString &codigo)
    {
        // One letter per flag in the order third party, centre, withholding: "SNS" is an account
        // with third parties and withholding but no centre.
        return campo(tabla, codigo, "CUEN_TERCERO") + campo(tabla, codigo, "CUEN_CENTRO") + campo(tabla, codigo, "CUEN_RETENCION");
    }

    // A balanced voucher of two lines in one book: `debito` debited and `credito` credited.
    void comprobante(bool niif, const QString &debito, const QString &credito)
    {
        // The generator gives a new number on each call, so a test can write several vouchers
        // without a clash in ENCO_CONSEC or in the number derived from it.
        const int consec = value(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from rdb$database")).toInt();
        db::Transaction tr(admin);
        db::Statement e(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                           "ENCO_FECHA) values (?, 'ND', '0000', ?, '20261201')"));
        // The voucher number is text: consecutive 7 becomes "800007".
        e.bindAll({consec, QStringLiteral("%1").arg(800000 + consec)});
        e.execute();
        // The header goes to the same table for both books; `niif` changes just the table of the
        // lines. The header is inserted first because the lines carry its consecutive.
        db::Statement l(tr, (niif ? QStringLiteral("insert into COMPROBANTE_DETALLE_NIIF") : QStringLiteral("insert into COMPROBANTE_DETALLE")) +
                                QStringLiteral(" (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, ?, ?)"));
        // Both lines use 100, one as debit and one as credit, which keeps the voucher balanced
        // whatever accounts are passed.
        l.bindAll({consec, 1, debito, QVariant::fromValue(dec("100")), QVariant::fromValue(dec("0"))});
        l.execute();
        l.bindAll({consec, 2, credito, QVariant::fromValue(dec("0")), QVariant::fromValue(dec("100"))});
        l.execute();
        // Until the commit, other transactions do not see the lines, and a screen opened
        // afterwards would find no reason to lock the account.
        tr.commit();
    }

    // A user without the administrator's pass and without any accounting option.
    void sin_permisos()
    {
        // Both steps are needed: with the administrator's pass on, the missing options would not
        // matter, and with the option rows left, the user would still have rights of its own.
        dm.usuario_administrador = false;
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'CONTABILIDAD'"));
    }

    // This is not the negation of flags_cerradas: a screen with some controls enabled and others
    // disabled fails both, so a half-applied lock is caught whichever one a test expects.
    static bool flags_abiertas(FichaCuenta *f)
    {
        return f->ChTercero->isEnabled() && f->ChCentro->isEnabled() && f->ChRetencion->isEnabled() && f->GbTipo->isEnabled();
    }
    static bool flags_cerradas(FichaCuenta *f)
    {
        return !f->ChTercero->isEnabled() && !f->ChCentro->isEnabled() && !f->ChRetencion->isEnabled() && !f->GbTipo->isEnabled();
    }
};

// The parent of 110505 is 1105, the code without its last two digits. Its flags are copied when
// the code box is left, and the test follows them from the screen to the saved row.
TEST_F(FichasCuenta, UnaCuentaNuevaTomaLasBanderasDeSuPadre)
{
    // 110505 is typed again under a parent that asks for third parties.
    exec(QStringLiteral("delete from CUENTAS where CUEN_COD = '110505'"));
    // All three flags are set, not just the third party one, so the "SNN" expected below depends
    // on nothing else in the test data.
    exec(QStringLiteral("update CUENTAS set CUEN_TERCERO = 'S', CUEN_CENTRO = 'N', CUEN_RETENCION = 'N' where CUEN_COD = '1105'"));
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nueva cuenta"));
    EXPECT_EQ(f->size(), QSize(384, 403));
    // The state before any code is typed. It proves that the third party mark seen later comes
    // from leaving the code box.
    EXPECT_FALSE(f->ChTercero->isChecked());
    EXPECT_FALSE(f->ChAjustable->isChecked());
    EXPECT_FALSE(f->EdCtaAjuste->isEnabled());
    EXPECT_FALSE(f->EdBase->isEnabled());
    EXPECT_TRUE(f->RbNormal->isChecked());
    EXPECT_TRUE(f->RbDebito->isChecked());
    digite(f->EdCodigo, QStringLiteral("110505"));
    EXPECT_TRUE(f->ChTercero->isChecked());
    EXPECT_FALSE(f->ChCentro->isChecked());
    digite(f->EdNombre, QStringLiteral("CAJA PRINCIPAL"));
    // F2 saves from whichever box has the focus.
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("110505"), "CUEN_NOM"), QStringLiteral("CAJA PRINCIPAL"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("110505")), QStringLiteral("SNN"));
    // A local account's state is the database's default.
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("110505"), "CUEN_ACTIVA"), QStringLiteral("S"));
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("110505"), "CUEN_TIPO"), QStringLiteral("N"));
    // The next account starts empty, the cursor in its code.
    ASSERT_TRUE(f);
    // A successful save keeps the screen open and clears it, flags included; otherwise the next
    // account would inherit marks from this one before its own parent is known.
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());
    EXPECT_TRUE(f->EdNombre->text().isEmpty());
    EXPECT_FALSE(f->ChTercero->isChecked());
    EXPECT_TRUE(f->EdCodigo->hasFocus());
}

TEST_F(FichasCuenta, UnCodigoQueYaExisteSeRechazaYSeBorra)
{
    // The messages are not cleared during this test, so infos() grows and each refusal is read at
    // its own position, 0 to 3.
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    digite(f->EdCodigo, QStringLiteral("1105"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cuenta 1105 ya existe.")});
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());
    // Saved at once without leaving the box: the same refusal, nothing written.
    QTest::keyClicks(f->EdCodigo, QStringLiteral("1110"));
    // setText moves no focus, so the code box is not left before F2. The save itself has to make
    // the check that leaving the box would have made.
    f->EdNombre->setText(QStringLiteral("OTRA"));
    QTest::keyClick(f->EdCodigo, Qt::Key_F2);
    EXPECT_EQ(infos().value(1), QStringLiteral("La cuenta 1110 ya existe."));
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("1110"), "CUEN_NOM"), QStringLiteral("BANCOS"));
    // No code, no name.
    QTest::keyClick(f->EdCodigo, Qt::Key_F2);
    // F2 is pressed again without touching the code. The message about a missing code shows that
    // the refusal of 1110 emptied the box as well.
    EXPECT_EQ(infos().value(2), QStringLiteral("Falta ingresar el código de la cuenta."));
    digite(f->EdCodigo, QStringLiteral("110597"));
    // 110597 is a free code, so the empty name is the one thing left for the save to refuse.
    f->EdNombre->clear();
    QTest::keyClick(f->EdCodigo, Qt::Key_F2);
    EXPECT_EQ(infos().value(3), QStringLiteral("Falta ingresar el nombre de la cuenta."));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = '110597'")), 0);
}

// The two accounts go together: both or neither. The four cases cover every combination of filled
// and empty, with the box "Ajustable" checked in each one, so checking it does not by itself make
// the accounts compulsory.
TEST_F(FichasCuenta, LasCuentasDeAjusteVanEnPareja)
{
    const QString par = QString::fromUtf8("Debe ingresar tanto la cuenta de ajuste como la de corrección.");
    const struct {
        const char *codigo, *ajuste, *correccion;
        bool grabada;
    } casos[] = {
        {"110591", "110510", "", false},
        {"110592", "", "111005", false},
        {"110593", "110510", "111005", true},
        {"110594", "", "", true},
    };
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Cleared on each round so that the messages can be compared exactly: none for a saved
        // case, one for a refused one.
        dialogs.clear();
        digite(f->EdCodigo, QString::fromLatin1(c.codigo));
        digite(f->EdNombre, QStringLiteral("AJUSTADA"));
        // Space toggles, so the box is pressed only when it is off. The rounds before may have
        // ended in a save or in a refusal, and its state is not taken for granted.
        if (!f->ChAjustable->isChecked())
            marque(f->ChAjustable);
        EXPECT_TRUE(f->EdCtaAjuste->isEnabled());
        digite(f->EdCtaAjuste, QString::fromLatin1(c.ajuste));
        digite(f->EdCtaCorreccion, QString::fromLatin1(c.correccion));
        QTest::keyClick(f->EdNombre, Qt::Key_F2);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = ?"), {QString::fromLatin1(c.codigo)}),
                  c.grabada ? 1 : 0);
        if (c.grabada) {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
            // coalesce makes a null column and an empty one read alike, which the last case needs:
            // it saves with both accounts empty.
            EXPECT_EQ(campo("CUENTAS", QString::fromLatin1(c.codigo), "coalesce(CUEN_CTAJUSTE, '')"), QString::fromLatin1(c.ajuste));
            EXPECT_EQ(campo("CUENTAS", QString::fromLatin1(c.codigo), "coalesce(CUEN_CTACORRECION, '')"),
                      QString::fromLatin1(c.correccion));
        } else {
            EXPECT_EQ(infos(), QStringList{par});
            // The refusal keeps what was typed; the next case starts from a clean account.
            EXPECT_EQ(f->EdCodigo->text(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(f->EdNombre->text(), QStringLiteral("AJUSTADA"));
            // A refused save does not clear the screen as a successful one does, so the fields are
            // emptied here by hand. Without this, 110510 would still be there when 110592 is
            // tried.
            f->EdCtaAjuste->clear();
            f->EdCtaCorreccion->clear();
            marque(f->ChAjustable);
            f->EdCodigo->clear();
        }
    }
    // An adjustment account the chart refuses is emptied: a group takes no lines.
    dialogs.clear();
    // The fourth case was saved and left a cleared screen, so this Space turns "Ajustable" on and
    // opens the boxes used next.
    marque(f->ChAjustable);
    digite(f->EdCtaAjuste, QStringLiteral("11"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cuenta es de nivel inferior al mínimo afectable.")});
    EXPECT_TRUE(f->EdCtaAjuste->text().isEmpty());
    // Unchecking "Ajustable" empties both accounts.
    digite(f->EdCtaAjuste, QStringLiteral("110510"));
    // 110510 is accepted, so the box is full at this point and the emptying can be seen.
    marque(f->ChAjustable);
    EXPECT_TRUE(f->EdCtaAjuste->text().isEmpty());
    EXPECT_FALSE(f->EdCtaAjuste->isEnabled());
}

// Withholding needs a third party, a base and a percentage: checking it marks the first and opens
// the other two, and unchecking it closes and empties them.
TEST_F(FichasCuenta, LaRetencionMarcaTercerosYAbreLaBaseYElPorcentaje)
{
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    digite(f->EdCodigo, QStringLiteral("236599"));
    digite(f->EdNombre, QStringLiteral("RETENCION PRUEBA"));
    // The code box has already been left, so the parent's flags have been applied and did not
    // include third parties. The mark that follows can only come from the withholding.
    EXPECT_FALSE(f->ChTercero->isChecked());
    marque(f->ChRetencion);
    EXPECT_TRUE(f->ChTercero->isChecked());
    EXPECT_TRUE(f->EdBase->isEnabled());
    EXPECT_TRUE(f->EdPorcentaje->isEnabled());
    digite(f->EdBase, QStringLiteral("900000"));
    digite(f->EdPorcentaje, QStringLiteral("3.5"));
    // Turned off with both boxes filled, to see that the typed base does not survive in a disabled
    // box and get saved.
    marque(f->ChRetencion);
    EXPECT_TRUE(f->EdBase->text().isEmpty());
    EXPECT_FALSE(f->EdBase->isEnabled());
    marque(f->ChRetencion);
    // Typed again because unchecking emptied them; without this, the account would be saved
    // without its base and percentage.
    digite(f->EdBase, QStringLiteral("900000"));
    digite(f->EdPorcentaje, QStringLiteral("3.5"));
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    // The first "S" was not set by the test: it is the third party mark that the withholding
    // brought along.
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("236599")), QStringLiteral("SNS"));
    // Read as decimals and not through `campo`, so the comparison is of amounts and not of how
    // they are written.
    EXPECT_EQ(value(QStringLiteral("select CUEN_BASEMIN from CUENTAS where CUEN_COD = '236599'")).value<db::Decimal>(), dec("900000"));
    EXPECT_EQ(value(QStringLiteral("select CUEN_PORC from CUENTAS where CUEN_COD = '236599'")).value<db::Decimal>(), dec("3.5"));
}

TEST_F(FichasCuenta, PucCopiaNombreBanderasYCuentasDeAjuste)
{
    // The row gives a value to each thing the screen should copy: name, two flags, both adjustment
    // accounts and the side. It says nothing of centres, which is checked apart below.
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_CTAAJUS, PUC_CTACORR, PUC_AJDB) "
                        "values (5, '236598', 'RETENCION SERVICIOS', 'S', 'S', '110510', '111005', 'N')"));
    // The parent asks for centres: the official account's flags win, the centre is "N".
    exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '2365'"));
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    // A name typed beforehand, to see that the chosen account replaces it.
    digite(f->EdNombre, QStringLiteral("LO QUE HABIA"));
    // Scheduled before F5 because the official chart is modal: the key call does not return until
    // that window closes, and nothing after it could act on the chart.
    cuando_se_muestre_ficha<Tfpuc>([](Tfpuc *p) {
        // locate moves the grid's current record, and Return chooses that record.
        p->CPuc->locate(QStringLiteral("PUC_COD"), QStringLiteral("236598"));
        QTest::keyClick(p->DgPuc, Qt::Key_Return);
    });
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("236598"));
    EXPECT_EQ(f->EdNombre->text(), QStringLiteral("RETENCION SERVICIOS"));
    EXPECT_TRUE(f->ChTercero->isChecked());
    EXPECT_TRUE(f->ChRetencion->isChecked());
    // Had the parent's flags been applied to 236598, this box would be checked, since 2365 now
    // asks for centres.
    EXPECT_FALSE(f->ChCentro->isChecked());
    EXPECT_TRUE(f->RbNormal->isChecked());
    EXPECT_EQ(f->EdCtaAjuste->text(), QStringLiteral("110510"));
    EXPECT_EQ(f->EdCtaCorreccion->text(), QStringLiteral("111005"));
    // PUC_AJDB is "N", so the side is credit. A new account starts on debit, so this is a real
    // change and not the default.
    EXPECT_TRUE(f->RbCredito->isChecked());
    // Nobody pressed this box: it is on because the official account brought its adjustment pair.
    EXPECT_TRUE(f->ChAjustable->isChecked());
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("236598")), QStringLiteral("SNS"));
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("236598"), "CUEN_CTAJUSTE"), QStringLiteral("110510"));
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("236598"), "CUEN_CTACORRECION"), QStringLiteral("111005"));
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("236598"), "CUEN_AJUSDB"), QStringLiteral("N"));

    // Esc in the official chart leaves the account being typed as it was.
    digite(f->EdNombre, QStringLiteral("SIGUE"));
    cuando_se_muestre_ficha<Tfpuc>([](Tfpuc *p) { QTest::keyClick(p->DgPuc, Qt::Key_Escape); });
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    EXPECT_EQ(f->EdNombre->text(), QStringLiteral("SIGUE"));
}

// The equivalent NIIF account can be chosen in the chart or typed. Both ways must bring its name,
// and the last one entered is the one saved.
TEST_F(FichasCuenta, LaEquivalenciaNiifSeEligeConDobleClic)
{
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    // The chart opens in its own loop, so its answer is prepared before the double click.
    cuando_se_muestre_ficha<Tfcuentasniif>([](Tfcuentasniif *p) {
        p->QBusccuentas->locate(QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
        QTest::keyClick(p->DgCuentas, Qt::Key_Return);
    });
    QTest::mouseDClick(f->EdEquivalencia, Qt::LeftButton);
    ASSERT_TRUE(f);
    // The chart took the activation while it was open. The screen has to be active again before
    // boxes are typed into and left.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->EdEquivalencia->text(), QStringLiteral("110505"));
    EXPECT_EQ(f->EdNombreEquivalencia->text(), QStringLiteral("CAJA GENERAL"));
    // Typed: the name follows when the box is left.
    digite(f->EdEquivalencia, QStringLiteral("111005"));
    EXPECT_EQ(f->EdNombreEquivalencia->text(), QStringLiteral("BANCOS NACIONALES"));
    digite(f->EdCodigo, QStringLiteral("110596"));
    digite(f->EdNombre, QStringLiteral("CON EQUIVALENCIA"));
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    // 110505 was chosen first and 111005 typed over it, so the saved code is the typed one.
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("110596"), "CUEN_EQNIIF"), QStringLiteral("111005"));
}

// Validating a code missing from the chart offers to create it. On Yes, the new-account screen
// opens with the code already in place and the parent's flags applied, as if the code had been
// typed.
TEST_F(FichasCuenta, LaCuentaQueFaltaSeCreaDesdeLaValidacion)
{
    exec(QStringLiteral("update CUENTAS set CUEN_TERCERO = 'S' where CUEN_COD = '1105'"));
    // The answer is queued before the call because the question is asked inside it.
    dialogs.expectQuestion(ui::Answer::Yes);
    // The call returns true while the account is still unsaved: the screen it opened is found
    // visible below and the row is written later with F2.
    EXPECT_TRUE(cnt.valide_cuenta(QStringLiteral("110595")));
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("La cuenta especificada no existe. Desea Crearla?")});
    // The validation created this screen, not `abra`, so it has to be looked for among the visible
    // windows.
    Tfnvacuenta *f = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *n = qobject_cast<Tfnvacuenta *>(w); n && n->isVisible())
            f = n;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("110595"));
    EXPECT_TRUE(f->ChTercero->isChecked());
    // The field that carried the code is emptied once the screen has taken it; otherwise the next
    // new account would open on 110595.
    EXPECT_TRUE(cnt.cuenta_seleccionada.isEmpty());
    digite(f->EdNombre, QStringLiteral("CREADA AL VALIDAR"));
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("110595")), QStringLiteral("SNN"));

    // The same for the NIIF chart: the new NIIF account opens on the code.
    dialogs.expectQuestion(ui::Answer::Yes);
    // 110594 is missing from the NIIF chart, so this second validation asks again and needs its
    // own queued answer.
    EXPECT_TRUE(cnt.valide_cuenta_niif(QStringLiteral("110594")));
    Tfnvacuentaniif *n = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<Tfnvacuentaniif *>(w); x && x->isVisible())
            n = x;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->EdCodigo->text(), QStringLiteral("110594"));
}

// Voucher lines lock the flags and the type of an account, and also those of the accounts above
// it. The name stays open to change.
TEST_F(FichasCuenta, LasLineasDeUnaSubcuentaBloqueanBanderasYTipo)
{
    // The lines are on 110505 and 130505. 1105 has none of its own, so its lock below comes from
    // its sub-account.
    comprobante(false, QStringLiteral("110505"), QStringLiteral("130505"));
    QPointer<Tfmodcuenta> f = abra<Tfmodcuenta>(QStringLiteral("1105"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Modificar cuenta"));
    EXPECT_EQ(f->size(), QSize(384, 416));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("1105"));
    EXPECT_TRUE(f->EdCodigo->isReadOnly());
    EXPECT_TRUE(f->bloqueada());
    EXPECT_TRUE(flags_cerradas(f));
    EXPECT_TRUE(f->EdNombre->isEnabled());
    // The lock follows the account shown: 110505 has the lines, 110510 none.
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("110505"));
    EXPECT_TRUE(flags_cerradas(f));
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("110510"));
    EXPECT_TRUE(flags_abiertas(f));
    // A sibling that only starts like it (1110 after 1105) is not locked by it.
    f->close();
    // No line of the voucher is on 1110 or under it, so sharing the group 11 with 110505 does not
    // lock it.
    f = abra<Tfmodcuenta>(QStringLiteral("1110"));
    EXPECT_FALSE(f->bloqueada());
}

// When a flag changes, F2 asks whether the sub-accounts should follow. On Yes they take all three
// flags of the account, not just the changed one: with 11 saved as "NSN", 1105 goes from "SNS" to
// "NSN" and loses its third party and withholding marks.
TEST_F(FichasCuenta, UnaBanderaCambiadaPasaALasSubcuentasSiSeAcepta)
{
    exec(QStringLiteral("update CUENTAS set CUEN_TERCERO = 'S', CUEN_RETENCION = 'S' where CUEN_COD = '1105'"));
    // The No round goes first, so 110505 is still "NNN" when it is checked there; the Yes round is
    // the one that changes it.
    const struct {
        ui::Answer respuesta;
        const char *en11, *en1105, *en110505;
    } casos[] = {
        {ui::Answer::No, "NSN", "SNS", "NNN"},
        {ui::Answer::Yes, "NSN", "NSN", "NSN"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta == ui::Answer::Yes ? "yes" : "no");
        // The previous round left the centre of 11 on. Set back to "N", the Space below turns it
        // on in both rounds and the save finds a changed flag.
        exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'N' where CUEN_COD = '11'"));
        dialogs.clear();
        QPointer<Tfmodcuenta> f = abra<Tfmodcuenta>(QStringLiteral("11"));
        EXPECT_FALSE(f->bloqueada());
        marque(f->ChCentro);
        dialogs.expectQuestion(c.respuesta);
        QTest::keyClick(f->EdNombre, Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
                  QStringList{QStringLiteral("Desea aplicar el cambio a las subcuentas?")});
        EXPECT_EQ(banderas("CUENTAS", QStringLiteral("11")), QString::fromLatin1(c.en11));
        EXPECT_EQ(banderas("CUENTAS", QStringLiteral("1105")), QString::fromLatin1(c.en1105));
        EXPECT_EQ(banderas("CUENTAS", QStringLiteral("110505")), QString::fromLatin1(c.en110505));
        // Accounts of other groups stay as they were.
        EXPECT_EQ(banderas("CUENTAS", QStringLiteral("1305")), QStringLiteral("NNN"));
        // The screen stays on the account, in edit, and a save without changed flags asks nothing.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("11"));
        // The flags just saved are now the ones to compare with, so changing the name alone must
        // not bring the question back.
        dialogs.clear();
        digite(f->EdNombre, QStringLiteral("DISPONIBLE Y EFECTIVO"));
        QTest::keyClick(f->EdNombre, Qt::Key_F2);
        EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
        EXPECT_EQ(campo("CUENTAS", QStringLiteral("11"), "CUEN_NOM"), QStringLiteral("DISPONIBLE Y EFECTIVO"));
        f->close();
        exec(QStringLiteral("update CUENTAS set CUEN_TERCERO = 'S', CUEN_CENTRO = 'N', CUEN_RETENCION = 'S' where CUEN_COD = '1105'"));
    }
}

// The account and its sub-accounts are saved in one transaction. If one of them is refused, the
// account itself must not remain changed.
TEST_F(FichasCuenta, UnaPropagacionRechazadaNoGrabaNiLaCuenta)
{
    // The database refuses a change of 110505: the account and every sub-account stay as they were,
    // and the screen keeps what was typed.
    admin.runScript(QStringLiteral("set term ^ ;\n"
                                   "create trigger PRUEBA_RECHAZO for CUENTAS before update as begin\n"
                                   "  if (new.CUEN_COD = '110505' and new.CUEN_CENTRO <> old.CUEN_CENTRO) then\n"
                                   "    exception E_CONTABILIDAD 'Subcuenta cerrada.';\n"
                                   "end^\n"
                                   "set term ; ^\n"));
    QPointer<Tfmodcuenta> f = abra<Tfmodcuenta>(QStringLiteral("11"));
    digite(f->EdNombre, QStringLiteral("NOMBRE NUEVO"));
    marque(f->ChCentro);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    // The refusal of the database reaches the user as an error and not as an information message.
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("11"), "CUEN_NOM"), QStringLiteral("DISPONIBLE"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("11")), QStringLiteral("NNN"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("1105")), QStringLiteral("NNN"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EdNombre->text(), QStringLiteral("NOMBRE NUEVO"));
    EXPECT_TRUE(f->ChCentro->isChecked());
    // Without the sub-accounts the account alone is saved.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    // Nothing is typed again: the name and the centre kept from the refused save are the ones
    // written. With No, 110505 is not updated and the trigger has nothing to refuse.
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("11"), "CUEN_NOM"), QStringLiteral("NOMBRE NUEVO"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("11")), QStringLiteral("NSN"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("1105")), QStringLiteral("NNN"));
}

// The code was free when its box was left and is taken by the time of the save. The refusal must
// not lose what was typed nor touch the other user's row.
TEST_F(FichasCuenta, UnaCuentaNuevaRechazadaConservaLoDigitado)
{
    QPointer<Tfnvacuenta> f = abra<Tfnvacuenta>();
    digite(f->EdCodigo, QStringLiteral("110589"));
    digite(f->EdNombre, QStringLiteral("LA MIA"));
    // Marked by hand after leaving the code box, because leaving it sets the flags from the
    // parent.
    marque(f->ChCentro);
    // Another user creates the same code meanwhile.
    exec(QStringLiteral("insert into CUENTAS (CUEN_COD, CUEN_NOM) values ('110589', 'LA OTRA')"));
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("110589"), "CUEN_NOM"), QStringLiteral("LA OTRA"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("110589"));
    EXPECT_EQ(f->EdNombre->text(), QStringLiteral("LA MIA"));
    EXPECT_TRUE(f->ChCentro->isChecked());
    // Another code: typed, it takes its parent's flags again; the rest is saved as typed.
    digite(f->EdCodigo, QStringLiteral("110588"));
    EXPECT_FALSE(f->ChCentro->isChecked());
    marque(f->ChCentro);
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("110588"), "CUEN_NOM"), QStringLiteral("LA MIA"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("110588")), QStringLiteral("NSN"));
    // The other user's account is still the only one with the first code.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = '110589'")), 1);
}

// F5 and F4 walk the chart by code and save on the way. At the last or first account they beep and
// stay where they are.
TEST_F(FichasCuenta, ElRecorridoGrabaYPitaEnLosExtremos)
{
    // The ends are read from the database, so the test does not depend on which accounts the data
    // has.
    const QString primera = value(QStringLiteral("select min(CUEN_COD) from CUENTAS")).toString();
    const QString ultima = value(QStringLiteral("select max(CUEN_COD) from CUENTAS")).toString();
    QPointer<Tfmodcuenta> f = abra<Tfmodcuenta>(ultima);
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    EXPECT_EQ(f->pitidos, 1);
    EXPECT_EQ(f->EdCodigo->text(), ultima);
    f->close();
    // A new screen starts its count of beeps again, so 1 is expected here too.
    f = abra<Tfmodcuenta>(primera);
    QTest::keyClick(f->EdNombre, Qt::Key_F4);
    EXPECT_EQ(f->pitidos, 1);
    EXPECT_EQ(f->EdCodigo->text(), primera);
    // A walk saves the account it leaves, without asking about sub-accounts.
    f->close();
    f = abra<Tfmodcuenta>(QStringLiteral("1105"));
    digite(f->EdNombre, QStringLiteral("CAJA Y FONDOS"));
    // A changed flag would make F2 ask about the sub-accounts. The walk saves it on 1105 alone,
    // and 110505 keeps "NNN".
    marque(f->ChTercero);
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("110505"));
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("1105"), "CUEN_NOM"), QStringLiteral("CAJA Y FONDOS"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("1105")), QStringLiteral("SNN"));
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("110505")), QStringLiteral("NNN"));
    // Going back shows the name again, now from the saved account.
    QTest::keyClick(f->EdNombre, Qt::Key_F4);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("1105"));
    EXPECT_EQ(f->EdNombre->text(), QStringLiteral("CAJA Y FONDOS"));
    // Esc drops what was not saved.
    digite(f->EdNombre, QStringLiteral("NO QUEDA"));
    QTest::keyClick(f->EdNombre, Qt::Key_Escape);
    // The deletion after closing waits for the event loop, so the check is repeated until the
    // pointer becomes null.
    QTRY_VERIFY(!f);
    EXPECT_EQ(campo("CUENTAS", QStringLiteral("1105"), "CUEN_NOM"), QStringLiteral("CAJA Y FONDOS"));
}

// The four screens, new and modify for each chart, ask for the same access option. Without it they
// show one message, save nothing and close.
TEST_F(FichasCuenta, CadaPantallaPideLaOpcionDelPlan)
{
    sin_permisos();
    const QString sinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
    // Shown without waiting for the activation: the screen closes at once.
    auto muestre = [](FichaCuenta *w) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    };
    // The screens are kept as functions so that each one is created inside its own round, after
    // the messages are cleared. The modify screens need an account, so the code is set just before
    // they are created.
    const std::function<FichaCuenta *()> pantallas[] = {
        [&] { return muestre(ui::ScreenBase::create<Tfnvacuenta>()); },
        [&] {
            cnt.cuenta_seleccionada = QStringLiteral("11");
            return muestre(ui::ScreenBase::create<Tfmodcuenta>());
        },
        [&] { return muestre(ui::ScreenBase::create<Tfnvacuentaniif>()); },
        [&] {
            cnt.cuenta_seleccionada = QStringLiteral("11");
            return muestre(ui::ScreenBase::create<Tfmodcuentaniif>());
        },
    };
    for (const auto &abre : pantallas) {
        dialogs.clear();
        QPointer<FichaCuenta> f = abre();
        // The name is read at once, while the screen still exists: it closes by itself a little
        // later, when events are processed.
        SCOPED_TRACE(f->objectName().toStdString());
        EXPECT_EQ(infos(), QStringList{sinAcceso});
        // Nothing can be saved meanwhile, and the screen closes.
        if (f->modificar()) {
            // The screen has not closed yet at this point, so a change and a save are tried in
            // that interval. The flags of 11 are checked after the loop in both charts.
            marque(f->ChCentro);
            QTest::keyClick(f->EdNombre, Qt::Key_F2);
        }
        QTRY_VERIFY(!f);
    }
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("11")), QStringLiteral("NNN"));
    EXPECT_EQ(banderas("CUENTAS_NIIF", QStringLiteral("11")), QStringLiteral("NNN"));
    // With option 0 they open.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                        "values ('ADMIN', 'CONTABILIDAD', 0, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    dialogs.clear();
    QPointer<Tfmodcuenta> f = abra<Tfmodcuenta>(QStringLiteral("11"));
    // A refused screen closes shortly after being shown. The wait gives it time to do so, and
    // without it the check below could pass too early.
    QTest::qWait(20);
    EXPECT_TRUE(f);
    EXPECT_TRUE(infos().isEmpty());
}

// The NIIF chart has its own table: a code is refused, a parent is looked up and the account is
// saved there, without touching the local chart.
TEST_F(FichasCuenta, UnaCuentaNiifNuevaEsActivaYTomaSuPadre)
{
    exec(QStringLiteral("update CUENTAS_NIIF set CUEN_CENTRO = 'S' where CUEN_COD = '1105'"));
    QPointer<Tfnvacuentaniif> f = abra<Tfnvacuentaniif>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nueva cuenta NIIF"));
    EXPECT_EQ(f->size(), QSize(384, 301));
    // The NIIF screens do not have these controls and their pointers stay null, so code that
    // serves both charts must ask before using them.
    EXPECT_EQ(f->GbAjustes, nullptr);
    EXPECT_EQ(f->EdEquivalencia, nullptr);
    EXPECT_EQ(f->BtPuc, nullptr);
    // 1105 exists in the NIIF chart too, which is the one that counts for this refusal.
    digite(f->EdCodigo, QStringLiteral("1105"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cuenta 1105 ya existe.")});
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());
    digite(f->EdCodigo, QStringLiteral("110520"));
    EXPECT_TRUE(f->ChCentro->isChecked());
    digite(f->EdNombre, QStringLiteral("CAJA NIIF"));
    // F5 is not the official chart here.
    QTest::keyClick(f->EdNombre, Qt::Key_F5);
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_EQ(campo("CUENTAS_NIIF", QStringLiteral("110520"), "CUEN_ACTIVA"), QStringLiteral("S"));
    EXPECT_EQ(banderas("CUENTAS_NIIF", QStringLiteral("110520")), QStringLiteral("NSN"));
    // The new account must not appear in the local chart as well.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = '110520'")), 0);
}

// Each chart is locked by the lines of its own book. The same code can be locked in one and open
// in the other.
TEST_F(FichasCuenta, UnaCuentaNiifSoloSeBloqueaPorLineasNiif)
{
    // 110505 has local lines only: its NIIF account stays open; 111005 has NIIF lines.
    comprobante(false, QStringLiteral("110505"), QStringLiteral("110510"));
    comprobante(true, QStringLiteral("111005"), QStringLiteral("110505"));
    // The NIIF voucher needed a second line to balance, and it fell on 110505. It is removed so
    // that this account has no lines in the NIIF book.
    exec(QStringLiteral("delete from COMPROBANTE_DETALLE_NIIF where CUEN_COD = '110505'"));
    QPointer<Tfmodcuentaniif> f = abra<Tfmodcuentaniif>(QStringLiteral("110505"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Modificar cuenta NIIF"));
    EXPECT_EQ(f->size(), QSize(384, 301));
    EXPECT_FALSE(f->bloqueada());
    EXPECT_TRUE(flags_abiertas(f));
    f->close();
    f = abra<Tfmodcuentaniif>(QStringLiteral("111005"));
    EXPECT_TRUE(f->bloqueada());
    EXPECT_TRUE(flags_cerradas(f));
    // Its parent too, through the sub-account.
    QTest::keyClick(f->EdNombre, Qt::Key_F4);
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("1110"));
    EXPECT_TRUE(f->bloqueada());
}

// The flags go down to the sub-accounts and the active state does not, so an account can be made
// inactive without closing the ones under it.
TEST_F(FichasCuenta, UnaBanderaNiifPasaALasSubcuentasNiif)
{
    QPointer<Tfmodcuentaniif> f = abra<Tfmodcuentaniif>(QStringLiteral("11"));
    marque(f->ChTercero);
    // On a radio button Space selects it, and the other state goes off by itself.
    marque(f->RbInactiva);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(f->EdNombre, Qt::Key_F2);
    EXPECT_EQ(banderas("CUENTAS_NIIF", QStringLiteral("11")), QStringLiteral("SNN"));
    EXPECT_EQ(banderas("CUENTAS_NIIF", QStringLiteral("1105")), QStringLiteral("SNN"));
    // 111005 is two levels below 11, so the change reaches the whole branch and not just the
    // direct sub-accounts.
    EXPECT_EQ(banderas("CUENTAS_NIIF", QStringLiteral("111005")), QStringLiteral("SNN"));
    EXPECT_EQ(campo("CUENTAS_NIIF", QStringLiteral("11"), "CUEN_ACTIVA"), QStringLiteral("N"));
    // The state is the account's own.
    EXPECT_EQ(campo("CUENTAS_NIIF", QStringLiteral("1105"), "CUEN_ACTIVA"), QStringLiteral("S"));
    // The local chart is another book.
    EXPECT_EQ(banderas("CUENTAS", QStringLiteral("1105")), QStringLiteral("NNN"));
    // "Esc: Cancelar" drops what was not saved and closes.
    digite(f->EdNombre, QStringLiteral("NO QUEDA"));
    f->BtCancelar->click();
    // The cancel button closes as Esc does, and the deletion is again waited for.
    QTRY_VERIFY(!f);
    EXPECT_NE(campo("CUENTAS_NIIF", QStringLiteral("11"), "CUEN_NOM"), QStringLiteral("NO QUEDA"));
}

TEST_F(FichasCuenta, ElPlanAbreLasPantallasDeCuenta)
{
    // Both fields are set before the chart is created: the text places it on 1105, and it is
    // opened for work and not to choose an account for another screen.
    cnt.texto_busqueda_cuenta = QStringLiteral("1105");
    dm.seleccion_modal = false;
    QPointer<Tfcuentas> p = ui::ScreenBase::create<Tfcuentas>();
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->show();
    EXPECT_TRUE(p->BtModificar->isEnabled());
    EXPECT_TRUE(p->BtNueva->isEnabled());
    // The modify screen takes the account on which the chart stands, which is checked by its code
    // below.
    p->modifique();
    Tfmodcuenta *m = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<Tfmodcuenta *>(w); x && x->isVisible())
            m = x;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EdCodigo->text(), QStringLiteral("1105"));
    // The modify screen is still open on 1105. The new account must open empty all the same,
    // without taking over the code just used.
    p->nueva();
    Tfnvacuenta *n = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<Tfnvacuenta *>(w); x && x->isVisible())
            n = x;
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->EdCodigo->text().isEmpty());
}

TEST_F(FichasCuenta, InventarioAbreElMaestroDeArticulos)
{
    // The article screens belong to another module, so the test registers them itself before F11
    // asks for one.
    registrar_pantallas_articulos();
    const struct {
        const char *pantalla;
        // Each function returns the common base type, which lets one loop drive a local and a NIIF
        // screen. It captures `this` because `abra` is a member of the fixture.
        std::function<FichaCuenta *()> abre;
    } casos[] = {
        {"Tfnvacuenta", [this] { return abra<Tfnvacuenta>(); }},
        {"Tfmodcuentaniif", [this] { return abra<Tfmodcuentaniif>(QStringLiteral("1105")); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pantalla);
        QPointer<FichaCuenta> f = c.abre();
        EXPECT_TRUE(f->BtInventario->isEnabled());
        QTest::keyClick(f->EdNombre, Qt::Key_F11);
        int maestros = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<Tfarticulos *>(w); a && a->isVisible()) {
                // The windows are counted as they are closed, so a master opened twice is noticed
                // and none is left over for the next round.
                ++maestros;
                a->close();
            }
        EXPECT_EQ(maestros, 1);
        // The master opens beside the account screen and does not replace it.
        ASSERT_TRUE(f);
        f->close();
    }
}

}  // namespace
