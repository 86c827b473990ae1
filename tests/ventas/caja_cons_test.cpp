// The consultations of the cash documents driven as a cashier drives them: a cash receipt (61) and a
// collector's provisional receipt (65) opened through their slots of the cash data module by class
// name. The receipt's header, payment lines and figures ("Cruce cuentas:" 0 without crossings,
// "Vr.Origen:" the total without a rate), the settings that show its currency and application date, the
// provisional receipt it came from; the panels by their buttons ("Ver pago" only for a customer, the
// payables crossed, where its cheque went) and F2 and Esc closing them while F7 and F8 do nothing; an
// annulled receipt with its reason and F11 inert; a receipt that is not there, and a user without CAJA
// 21 (31); F11 posting once in both books and then opening the voucher (or refusing it without
// CONTABILIDAD 31); F12 the notes; F2 handing the receipt to its print; the paid documents' export; a
// provisional receipt that is not there leaving the screen empty and F2 inert there; the branch's names;
// every screen within 1366 x 768 without one label over another; and nothing written by any of it.

#include "accounting/dmcnt.h"
#include "documents/definicion.h"
#include "parties/dmter.h"
#include "parties/movcliente.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/consrecicaja.h"
#include "receivables/recibos/consreciprov.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/consulta_prueba.h"
#include "support/sustitutas.h"
#include "ventas/caja_suite.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace caja_cons {
namespace {

using caja_suite::Decimal;
using caja_suite::dec;

// The tests compare these three texts whole with the recorded messages, as a list of exactly one,
// so a changed accent, full stop or space in the program's wording fails them.
const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kNoRecibo = QStringLiteral("No se encontró el recibo de caja solicitado.");
const QString kNoProvisional = QStringLiteral("No se encontró el recibo provisional solicitado.");
using caja_suite::kClinica;   // the demo's customer of the receipts (FV000001)
using caja_suite::kQuimicos;  // a supplier that is no customer

// The expected text goes through db::formatNumber with the display style instead of being written
// out with its separators. The tests therefore fix the figure and its two decimals, not the
// separator characters.
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }
// Amounts come in as text and go through dec, so 4012.50 or 12345.67 never passes through a binary
// floating point number on its way to the comparison.
QString monto(const char *t) { return monto(dec(t)); }

using consulta_prueba::celda;
using consulta_prueba::CierreVentanas;
using consulta_prueba::tecla;
using consulta_prueba::titulos;

// The helpers work on state the tests share: the demo rows of the database, the slots of cja, the
// user and settings in dm and the recorder of dialogs. A test that changes a demo row or an
// interface row puts it back at its end, because other tests here read the same rows.
class CajaConsTest : public caja_suite::CajaSuite {
protected:
    void SetUp() override
    {
        CajaSuite::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on to write settings over a suite that is not ready.
        if (HasFatalFailure())
            return;
        // Branch 0 sees the names of the cash boxes and collectors of every branch, so the other
        // tests can expect them. The branch test below changes this value itself, before each
        // opening.
        dm.agencia_usuario = 0;
        dm.duracion_busquedas = 2000;
        // Both settings start at SI so that the currency, the rate and the application date show
        // by default. The test that turns them off ends with empty values, and this call is what
        // gives the next test a known start.
        configure({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "SI"},
                   {"CAJA", "RECIBOS", "PREGUNTAR FECHA DE APLICACION DEL PAGO QUE SE USA EN COMISIONES", "SI"}});
        registrar_pantallas_recibos();
    }
    // Several tests end with their screen still open, the annulled receipts among them. The
    // windows are closed here, while the suite they were opened on still stands.
    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so closing a window inside the loop does not
        // disturb the iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        // Whatever the closing has queued runs now, before the base class takes down what a
        // closing screen may still use.
        QApplication::processEvents();
        CajaSuite::TearDown();
    }

    // The fields follow the order of the columns and parameters in the statement of configure, and
    // the texts are read as UTF-8.
    struct Config {
        const char *modulo, *categoria, *propiedad, *valor;
    };
    // The statement matches on module, category and property: a setting already there gets the new
    // value and a missing one is inserted. Calling it again with the same three keys, as the
    // settings test does in its loop, leaves one row and not several.
    void configure(const QList<Config> &valores)
    {
        for (const Config &c : valores)
            exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                                "(?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                 {QString::fromUtf8(c.modulo), QString::fromUtf8(c.categoria), QString::fromUtf8(c.propiedad), QString::fromUtf8(c.valor)});
        // The rows were written straight to the table, so dm has to read the configuration again.
        // Screens opened before this call may still go by the former values, which is why the
        // tests configure first and open afterwards.
        dm.cargue_configuracion();
    }

    // The demo receipt of that number (RC01), the demo provisional receipt (RP01).
    int recibo_demo(const char *numero)
    {
        // The number is compared as text with its leading zeros, "000800" and not 800. A result
        // that is no number becomes 0, so the tests that rely on the id first assert that it is
        // greater than 0.
        return value(QStringLiteral("select RECA_ID from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = ?"), {QString::fromLatin1(numero)})
            .toInt();
    }
    int provisional_demo(const char *numero)
    {
        return value(QStringLiteral("select RCPR_ID from RECIBO_PROVISIONAL where PREF_PRE = 'RP01' and RCPR_NUMERO = ?"),
                     {QString::fromLatin1(numero)})
            .toInt();
    }
    // A receipt of its own for a test (the suite's: one cash payment of `total` paying FV000001), of
    // third party `nit`, with rate `trm` (null: none).
    int recibo_propio(const QString &nit, const char *total, const QVariant &trm)
    {
        // Payment form 1 with the whole total makes a receipt of a single line. Each call adds a
        // new receipt, so the posting tests start from one that has no voucher yet.
        const int id = CajaSuite::recibo(QDate(2026, 12, 10), total, {{1, total}});
        // Only the header changes: the receipt still pays FV000001 whatever third party it is
        // given. An empty QVariant leaves RECA_TRM null, which the tests tell apart from a rate of
        // 0.
        exec(QStringLiteral("update RECIBOS_CAJA set TERC_NIT = ?, RECA_TRM = ? where RECA_ID = ?"), {nit, trm, id});
        return id;
    }

    // The slot is taken by reference because it belongs to cja: the id goes in through it and the
    // tests then check that the screen has left it empty. The QPointer becomes null if the screen
    // is destroyed, so a test can still ask about a window that has closed.
    template <typename T>
    QPointer<T> consulte(const char *clase, QString &ranura, const QString &id)
    {
        return consulta_prueba::consulte<T>(clase, ranura, id);
    }
    QPointer<Tfconsrecicaja> recicaja(int id) { return consulte<Tfconsrecicaja>("Tfconsrecicaja", cja.id_recibo_caja, QString::number(id)); }
    QPointer<Tfconsreciprov> reciprov(int id)
    {
        return consulte<Tfconsreciprov>("Tfconsreciprov", cja.id_recibo_provisional, QString::number(id));
    }
    // As members of the fixture these two modules are destroyed only after TearDown has run, and
    // so after the windows left by a test have been closed.
    Tfdmter ter;
    Tfdmcar car;
};

// --- the receipt as it stands --------------------------------------------------------------------

TEST_F(CajaConsTest, AReceiptShowsItsHeaderPaymentsFiguresAndWhatItCameFrom)
{
    const int id = recibo_demo("000800");
    ASSERT_GT(id, 0);
    // The whole row is kept before the screen opens and compared at the end of the test, which is
    // how a write to any of the columns read by filas would be noticed.
    const auto cabeza = filas(QStringLiteral("RECIBOS_CAJA"), QStringLiteral("RECA_ID"), id);
    QPointer<Tfconsrecicaja> w = recicaja(id);
    // Two conditions, because a window can exist without a document loaded: the provisional
    // consultation stays on screen with abierta() false when its receipt is missing. The ASSERT
    // keeps the lines below from reading an empty screen.
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(cja.id_recibo_caja.isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de recibos de caja"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("RC01"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000800"));
    EXPECT_EQ(w->EdCaja->text(), QStringLiteral("CAJA GENERAL MEDELLIN"));
    EXPECT_EQ(w->EdNitTercero->text(), kClinica);
    EXPECT_FALSE(w->EdTercero->text().isEmpty());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Abono FV000001 con cruce de cuentas"));
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    EXPECT_FALSE(w->PnAnulado->isVisible());
    // No provisional receipt behind it.
    EXPECT_FALSE(w->EdProvisional->isVisible());

    // How it was paid, in the grid's order, the form by its name.
    ASSERT_EQ(w->GrPagos->model()->rowCount(), 2);
    EXPECT_EQ(titulos(w->GrPagos), (QStringList{"Forma pago", "Banco", "Cuenta", "Número", "Fecha", "I.V.A.", "Monto"}));
    EXPECT_EQ(celda(w->GrPagos, 0, "FOPA_ID"), QStringLiteral("EFECTIVO"));
    EXPECT_EQ(celda(w->GrPagos, 1, "FOPA_ID"), QStringLiteral("CHEQUE"));
    EXPECT_EQ(celda(w->GrPagos, 1, "RCPA_NUMERO"), QStringLiteral("000777"));
    // The footer adds up the lines of the grid, cash and cheque, and has to reach the same 150,000
    // that the header shows as its total below.
    EXPECT_EQ(w->PiePagos->sum(QStringLiteral("RCPA_MONTO")), dec("150000"));

    // Its figures: the 35,000 of the purchase invoice crossed, the total in its currency at 4,012.50.
    EXPECT_EQ(w->LbTotal->text(), monto("150000"));
    EXPECT_EQ(w->LbRetCree->text(), monto("1500"));
    EXPECT_EQ(w->LbCruce->text(), monto("35000"));
    EXPECT_EQ(w->suma_cruce(), dec("35000"));
    // 150,000 / 4,012.50 = 37.38317..., kept to four decimals as 37.3832. The label below rounds
    // to two and shows 37.38, so the value and its text are checked apart.
    EXPECT_EQ(w->vr_origen(), dec("37.3832"));
    EXPECT_EQ(w->LbVrOrigen->text(), monto("37.38"));
    EXPECT_EQ(w->EdTrm->text(), monto("4012.50"));
    EXPECT_TRUE(w->EdTrm->isVisible());
    EXPECT_TRUE(w->LbDifCambio->isVisible());
    EXPECT_TRUE(w->EdFechaAplicacion->isVisible());
    EXPECT_FALSE(w->EdFechaAplicacion->text().isEmpty());
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    EXPECT_TRUE(w->BtVerPago->isEnabled()) << "a customer's payment";
    // The captions of the last two name F7 and F8, yet the panels open by click only. The panels
    // test below presses both keys and expects nothing.
    for (const auto &[boton, texto] : {std::pair{w->BtImprimir, "F2: Imprimir"}, std::pair{w->BtContabilidad, "F11:Contabilidad"},
                                       std::pair{w->BtNotas, "F12:Notas"}, std::pair{w->BtSalir, "Esc: Salir"},
                                       std::pair{w->BtCruceCuentas, "F7:Cruce cuentas"}, std::pair{w->BtCrucesFp, "F8: Cruces"}})
        EXPECT_EQ(boton->text(), QString::fromUtf8(texto));

    // Keys over the grid write nothing and the screen closes without a question.
    w->GrPagos->setFocus();
    // A digit, Return, Delete, Insert and Down at the end are keys by which an editable grid would
    // start an edit, drop a row or add one. None may leave unsaved work, or Esc would have
    // something to ask about.
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Down})
        tecla(w.data(), k);
    EXPECT_FALSE(w->trabajo_sin_grabar());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    // A closed screen may be already destroyed or only hidden at this point, and the test accepts
    // either. The null check has to come first, since the second half follows the pointer.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(filas(QStringLiteral("RECIBOS_CAJA"), QStringLiteral("RECA_ID"), id), cabeza);

    // The receipt that legalised a provisional one shows its number.
    QPointer<Tfconsrecicaja> l = recicaja(recibo_demo("000802"));
    ASSERT_TRUE(l && l->abierta());
    EXPECT_TRUE(l->EdProvisional->isVisible());
    // Prefix and number are shown joined without a blank: RP01 and 000001 give RP01000001.
    EXPECT_EQ(l->EdProvisional->text(), QStringLiteral("RP01000001"));
    l->close();
}

TEST_F(CajaConsTest, TheCurrencyAndTheApplicationDateShowOnlyWhereTheCompanyAsksForThem)
{
    // Only the text SI turns a setting on. The last case gives both an empty value, which has to
    // count like NO.
    const struct {
        const char *moneda, *aplicacion;
    } casos[] = {{"SI", "SI"}, {"NO", "SI"}, {"SI", "NO"}, {"", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.moneda) + "/" + c.aplicacion);
        configure({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", c.moneda},
                   {"CAJA", "RECIBOS", "PREGUNTAR FECHA DE APLICACION DEL PAGO QUE SE USA EN COMISIONES", c.aplicacion}});
        // The screen is opened anew in each pass, after configure, so every case tests what a
        // consultation decides when it opens.
        QPointer<Tfconsrecicaja> w = recicaja(recibo_demo("000800"));
        ASSERT_TRUE(w && w->abierta());
        const bool moneda = QLatin1String(c.moneda) == QLatin1String("SI");
        EXPECT_EQ(w->EdMoneda->isVisible(), moneda);
        EXPECT_EQ(w->EdTrm->isVisible(), moneda);
        EXPECT_EQ(w->LbTrm->isVisible(), moneda);
        EXPECT_EQ(w->PzDifCambio->isVisible(), moneda);
        // columnOf may give a negative index, so it is tested before isColumnHidden uses it. With
        // the setting off the expression is false both for a grid without the column and for one
        // that hides it, and either passes.
        EXPECT_EQ(w->DgDetalle->columnOf(QStringLiteral("RCDE_DIFCAMBIO")) >= 0 &&
                      !w->DgDetalle->isColumnHidden(w->DgDetalle->columnOf(QStringLiteral("RCDE_DIFCAMBIO"))),
                  moneda);
        EXPECT_EQ(w->EdFechaAplicacion->isVisible(), QLatin1String(c.aplicacion) == QLatin1String("SI"));
        // "Vr.Origen:" is there whatever the setting.
        EXPECT_EQ(w->LbVrOrigen->text(), monto("37.38"));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CajaConsTest, WithoutCrossingsOrRateTheFiguresStandOnTheTotal)
{
    // "Cruce cuentas:" is 0 without crossings; "Vr.Origen:" is the total with a rate of 0 or none.
    const struct {
        // A rate of 0 cannot divide the total and a null rate gives nothing to divide by. In both
        // cases the 12,345.67 has to stand as it is, where a rate of 4,012.50 would have made it a
        // small foreign amount.
        const char *caso;
        QVariant trm;
    } casos[] = {{"rate 0", QVariant::fromValue(dec("0"))}, {"no rate", QVariant()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int id = recibo_propio(kClinica, "12345.67", c.trm);
        QPointer<Tfconsrecicaja> w = recicaja(id);
        ASSERT_TRUE(w && w->abierta());
        // The sum over no crossings has to come out as a plain 0, so that the label shows a figure
        // and not a blank.
        EXPECT_EQ(w->suma_cruce(), dec("0"));
        EXPECT_EQ(w->LbCruce->text(), monto("0"));
        EXPECT_EQ(w->vr_origen(), dec("12345.67"));
        EXPECT_EQ(w->LbVrOrigen->text(), monto("12345.67"));
        EXPECT_EQ(w->LbTotal->text(), monto("12345.67"));
        // Nothing crossed: the panel lists none.
        w->BtCruceCuentas->click();
        EXPECT_TRUE(w->PnCruceCuentas->isVisible());
        EXPECT_EQ(w->GrCruces->model()->rowCount(), 0);
        w->close();
        QApplication::processEvents();
    }
}

// --- the panels -------------------------------------------------------------------------------------

TEST_F(CajaConsTest, ThePanelsOpenByTheirButtonsAndF2OrEscCloseThemWhileF7AndF8DoNothing)
{
    // The substitutes take the place of the real screens under the same class names and note each
    // opening. The list is declared outside the callbacks, which hold it by reference, so it has
    // to outlive the last key pressed.
    PantallasSustitutas otras;
    QStringList abiertas;
    for (const char *clase : {"Tfcrucesdoc", "Tfimprrecicaja", "Tfnotasdoc"})
        otras.registre(QString::fromLatin1(clase), [&abiertas](const QString &c) { abiertas << c; });
    const int id = recibo_demo("000800");
    QPointer<Tfconsrecicaja> w = recicaja(id);
    ASSERT_TRUE(w && w->abierta());

    // The keys F7 and F8, alone or with a modifier, and a function key with Shift: nothing opens.
    for (const auto &[k, mods] : {std::pair{Qt::Key_F7, Qt::NoModifier}, std::pair{Qt::Key_F8, Qt::NoModifier},
                                  std::pair{Qt::Key_F8, Qt::ShiftModifier}, std::pair{Qt::Key_F2, Qt::ShiftModifier},
                                  std::pair{Qt::Key_F12, Qt::ControlModifier}}) {
        // F2 and F12 without a modifier do open the print and the notes, as other tests show. With
        // Shift or Ctrl they must not, so these pairs check that the modifiers are looked at as
        // well as the key.
        tecla(w.data(), k, mods);
        EXPECT_FALSE(w->modo_panel());
        EXPECT_TRUE(w->GbPagos->isVisible());
    }
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();

    // "Ver pago": the collector and the documents paid, in place of the payments; F2 closes it and
    // prints nothing, Esc closes it and not the screen; its buttons close it too.
    const struct {
        const char *caso;
        std::function<void()> cierre;
    } cierres[] = {
        {"F2", [&] { tecla(w.data(), Qt::Key_F2); }},
        {"Esc", [&] { tecla(w.data(), Qt::Key_Escape); }},
        {"F2: Continuar", [&] { w->findChild<QPushButton *>(QStringLiteral("PnPagoClienteAceptar"))->click(); }},
        {"ESC:Cancelar", [&] { w->findChild<QPushButton *>(QStringLiteral("PnPagoClienteCancelar"))->click(); }},
    };
    for (const auto &c : cierres) {
        SCOPED_TRACE(c.caso);
        // The panel is opened again in each pass, so the loop also shows that no way of closing it
        // stops it from opening the next time.
        w->BtVerPago->click();
        ASSERT_TRUE(w->PnPagoCliente->isVisible());
        EXPECT_TRUE(w->modo_panel());
        EXPECT_FALSE(w->GbPagos->isVisible());
        EXPECT_EQ(w->PnPagoCliente->title(), QStringLiteral("Pago de Cliente"));
        EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
        ASSERT_EQ(w->CDetalle->recordCount(), 1);
        EXPECT_EQ(celda(w->DgDetalle, 0, "TIPODOC"), nombre_corto(31));
        // The invoice was paid with the 150,000 received and the 35,000 crossed: 185,000. This sum
        // is therefore larger than the receipt's total, and the difference is what "Cruce
        // cuentas:" shows.
        EXPECT_EQ(w->PieDetalle->sum(QStringLiteral("RCDE_ABONO")), dec("185000"));
        c.cierre();
        EXPECT_FALSE(w->PnPagoCliente->isVisible());
        EXPECT_FALSE(w->modo_panel());
        ASSERT_TRUE(w && w->isVisible()) << "the panel closes, the screen stays";
        EXPECT_TRUE(w->GbPagos->isVisible());
    }
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();
    const QStringList titulos_detalle = titulos(w->DgDetalle);
    EXPECT_EQ(titulos_detalle, (QStringList{"Tipo doc.", "Pref.", "Número", "Sucursal", "TCom", "Descuento", "Dif.Cambio", "Ret. fuente",
                                            "Ret.IVA", "Ret.ICA", "Rt.CREE", "Abono"}));

    // "F7:Cruce cuentas": the purchase invoice crossed, by the payables' short name; F2 closes it.
    w->BtCruceCuentas->click();
    ASSERT_TRUE(w->PnCruceCuentas->isVisible());
    EXPECT_TRUE(w->modo_panel());
    ASSERT_EQ(w->GrCruces->model()->rowCount(), 1);
    EXPECT_EQ(titulos(w->GrCruces), (QStringList{"Tipo doc.", "Prefijo", "Número", "No.Prov.", "Dif.Cambio", "Rt.Fuente", "Rt.IVA", "Rt.ICA",
                                                 "Rt.CREE", "Descuento", "Abono"}));
    EXPECT_EQ(celda(w->GrCruces, 0, "RCCR_TIPODOC"), nombre_corto(21));
    EXPECT_EQ(celda(w->GrCruces, 0, "RCCR_NUMERO"), QStringLiteral("000002"));
    EXPECT_EQ(w->PieCruces->sum(QStringLiteral("RCCR_ABONO")), dec("35000"));
    // This panel has no cancel button, and the missing child is expected: here the test closes it
    // by F2.
    EXPECT_EQ(w->PnCruceCuentas->findChild<QPushButton *>(QStringLiteral("PnCruceCuentasCancelar")), nullptr);
    tecla(w.data(), Qt::Key_F2);
    EXPECT_FALSE(w->PnCruceCuentas->isVisible());

    // "F8: Cruces": the cheque and the cash transfer that took it out; "Salir" closes the panel and
    // its query.
    w->BtCrucesFp->click();
    ASSERT_TRUE(w->PnCrucesFp->isVisible());
    // The query is open only while its panel is shown: active here, and no longer active once the
    // button below has closed the panel.
    ASSERT_TRUE(w->QCrucescaja->isActive());
    // The receipt has two payment lines but the panel lists one, because only the cheque has a
    // document that took it out. The cash line does not appear.
    ASSERT_EQ(w->QCrucescaja->recordCount(), 1);
    EXPECT_EQ(titulos(w->GrCrucesFp), (QStringList{"Forma pago", "Bco", "Cuenta", "Número", "Fec.Ing.", "Monto", "Doc. salida", "Número doc",
                                                   "Fec.Sal."}));
    EXPECT_EQ(celda(w->GrCrucesFp, 0, "FORMA"), QStringLiteral("CHEQUE"));
    EXPECT_EQ(celda(w->GrCrucesFp, 0, "NUMERO"), QStringLiteral("000777"));
    EXPECT_EQ(celda(w->GrCrucesFp, 0, "TIPOSAL"), nombre_corto(66));
    EXPECT_EQ(celda(w->GrCrucesFp, 0, "NUMSALIDA"), QStringLiteral("TC000001"));
    w->findChild<QPushButton *>(QStringLiteral("PnCrucesFpAceptar"))->click();
    EXPECT_FALSE(w->PnCrucesFp->isVisible());
    EXPECT_FALSE(w->QCrucescaja->isActive());
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
}

TEST_F(CajaConsTest, ThePaymentOfAThirdPartyThatIsNoCustomerIsNotShown)
{
    // The two receipts have the same amount and the same payment and differ only in the third
    // party, so that alone decides whether the button is enabled.
    const struct {
        QString nit;
        bool cliente;
    } casos[] = {{caja_suite::kClinica, true}, {caja_suite::kQuimicos, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nit.toStdString());
        QPointer<Tfconsrecicaja> w = recicaja(recibo_propio(c.nit, "1000", QVariant()));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->BtVerPago->isEnabled(), c.cliente);
        // A disabled button ignores click(), so the click by itself would not reach the screen's
        // own check. ver_pago is therefore called directly too. For the customer this makes two
        // calls in a row, and the panel has to stay visible: the method opens it and does not
        // toggle it.
        w->BtVerPago->click();
        w->ver_pago();
        EXPECT_EQ(w->PnPagoCliente->isVisible(), c.cliente);
        w->close();
        QApplication::processEvents();
    }
}

// --- annulled, missing, refused ----------------------------------------------------------------------

TEST_F(CajaConsTest, AnAnnulledReceiptShowsWhyAndIsNeverPosted)
{
    const int id = recibo_demo("000801");
    ASSERT_GT(id, 0);
    PantallasSustitutas otras;
    // These are the two screens a posting could bring up, registered without a callback. The
    // substitutes keep their own list of what was opened, and it has to stay empty.
    otras.registre(QStringLiteral("Tfpreginterfaz"));
    otras.registre(QStringLiteral("Tfcontabiliza"));
    QPointer<Tfconsrecicaja> w = recicaja(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Recibo registrado dos veces"))) << w->LbAnulado->text().toStdString();
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    // The key does not depend on the button's state, so a disabled button alone would not prove
    // F11 inert. Both ways are tried, and the count of vouchers of type 61 for this id has to stay
    // at 0.
    tecla(w.data(), Qt::Key_F11);
    w->BtContabilidad->click();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(otras.abiertas().isEmpty());
    EXPECT_EQ(comprobantes(61, id), 0);
}

TEST_F(CajaConsTest, AMissingReceiptAndAUserWithoutTheRightAreToldAndTheScreenCloses)
{
    // The last two cases ask for the same receipt, so only the rights can change the outcome. The
    // refused user holds CAJA 20 and CAJA 31; the latter opens the provisional receipts and must
    // not open this one.
    const struct {
        const char *caso;
        QList<std::pair<const char *, int>> derechos;   // empty with `administrador`: ADMIN
        bool administrador;
        QString id;
        QString mensaje;   // empty: it opens
    } casos[] = {
        {"a receipt that is not there", {}, true, QStringLiteral("99999999"), kNoRecibo},
        {"no receipt handed", {}, true, QString(), kNoRecibo},
        {"a user without CAJA 21", {{"CAJA", 20}, {"CAJA", 31}}, false, QStringLiteral("4"), kSinAcceso},
        {"a user with CAJA 21", {{"CAJA", 21}}, false, QStringLiteral("4"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // The user is set in every pass and not only when it changes, so a case does not inherit
        // the rights of the one before it and the order of the cases does not matter.
        if (c.administrador) {
            dm.usuario_actual = QStringLiteral("ADMIN");
            dm.usuario_administrador = true;
        } else {
            usuario(c.derechos);
        }
        QPointer<Tfconsrecicaja> w = consulte<Tfconsrecicaja>("Tfconsrecicaja", cja.id_recibo_caja, c.id);
        QApplication::processEvents();
        // The slot has to be emptied even when the opening is refused or finds nothing. Otherwise
        // the id would still be there for the next consultation that opens.
        EXPECT_TRUE(cja.id_recibo_caja.isEmpty());
        if (c.mensaje.isEmpty()) {
            ASSERT_TRUE(w && w->abierta());
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            w->close();
        } else {
            // Comparing with a list of one also checks the count: a missing receipt must not bring
            // a second message after the first.
            EXPECT_EQ(infos(), QStringList{c.mensaje});
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        }
        QApplication::processEvents();
    }
}

// --- F11 ---------------------------------------------------------------------------------------------

TEST_F(CajaConsTest, F11PostsAReceiptOnceInBothBooksThenOpensItsVoucher)
{
    // The receipts of this test are dated 2026, later than this year, and the loop over the two
    // tables below expects lines in COMPROBANTE_DETALLE_NIIF as well as in COMPROBANTE_DETALLE.
    ano_niif(2000);
    const struct {
        const char *caso;
        // With N the voucher is written and no screen appears. With S the posting also opens
        // Tfcontabiliza, which has to receive the type and the id, for example "61:57" for a
        // receipt with id 57.
        const char *confirmar;   // the interface asks for the posting's review
        bool boton;
    } casos[] = {{"straight to its voucher, by the key", "N", false}, {"with the review, by the button", "S", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update INTERFAZ_CAJA set INCJ_CONFIRMAR = ? where TIDO_COD = 61 and PREF_PRE = 'RC01'"), {QString::fromLatin1(c.confirmar)});
        const int id = recibo_propio(kClinica, "2500", QVariant());
        ASSERT_EQ(comprobantes(61, id), 0);
        PantallasSustitutas otras;
        QStringList revisados, editados;
        // The callback reads dm at the moment the screen opens, so it records what was handed over
        // to it and not what dm holds when the test compares.
        otras.registre(QStringLiteral("Tfcontabiliza"), [&](const QString &) {
            revisados << QStringLiteral("%1:%2").arg(dm.tipo_documento_contabilizar).arg(dm.id_documento_contabilizar);
        });
        otras.registre(QStringLiteral("Tfedtmovimien"), [&](const QString &) { editados << cnt.id_comprobante; });
        // The pass before this one ended with a user who has only CAJA 21, so the administrator
        // has to be set again before the receipt is opened and posted.
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
        dialogs.clear();
        QPointer<Tfconsrecicaja> w = recicaja(id);
        ASSERT_TRUE(w && w->abierta());
        auto f11 = [&] {
            // The guard is created before the press and lasts until the events queued by it have
            // run, so it covers the review whether it appears during the press or just after it.
            CierreVentanas cierre(QStringLiteral("Tfcontabiliza"));
            if (c.boton)
                w->BtContabilidad->click();
            else
                tecla(w.data(), Qt::Key_F11);
            QApplication::processEvents();
        };
        f11();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        // One voucher and no more. It is an ASSERT because the sums and the voucher number read
        // below mean nothing without it.
        ASSERT_EQ(comprobantes(61, id), 1);
        EXPECT_EQ(revisados, QLatin1String(c.confirmar) == QLatin1String("S") ? QStringList{QStringLiteral("61:%1").arg(id)} : QStringList{});
        // Both books balanced, nothing left pending.
        for (const char *detalle : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
            SCOPED_TRACE(detalle);
            // The table's name cannot be a bound parameter, so it is put into the text from the
            // fixed list above, while the id is bound. coalesce turns the sums of a voucher
            // without lines into 0.
            const db::Row r = admin.selectOne(QStringLiteral("select coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0), count(*) "
                                                             "from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                                             "where e.ENCO_TIPOREF = 61 and e.ENCO_IDREF = ?")
                                                  .arg(QLatin1String(detalle)),
                                              {id});
            // Without this check a book with no lines would pass as balanced, 0 against 0. The
            // third comparison then ties the debits to the receipt's own 2,500.
            EXPECT_GT(r.value(2).toInt(), 0);
            EXPECT_EQ(db::toDecimalOrZero(r.value(0)), db::toDecimalOrZero(r.value(1)));
            EXPECT_EQ(db::toDecimalOrZero(r.value(0)), dec("2500"));
        }
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 61 and COPE_IDDOC = ?"), {id}), 0);
        const QString consec =
            value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 61 and ENCO_IDREF = ?"), {id}).toString();

        // Posted: F11 opens its voucher for a holder of CONTABILIDAD 31, refuses the others, never posts
        // again.
        f11();
        // The second press finds the voucher already there, so it opens the editor with that
        // voucher's number instead of posting.
        EXPECT_EQ(editados, QStringList{consec});
        // The user loses the right while the consultation is still open. The refusal that follows
        // shows that F11 looks at the rights when it is pressed and does not keep those found at
        // opening.
        usuario({{"CAJA", 21}});
        dialogs.clear();
        f11();
        EXPECT_EQ(infos(), QStringList{kSinAcceso});
        // The refused press has not reached the editor: the one opening recorded is still the
        // administrator's, and the count of vouchers has not moved either.
        EXPECT_EQ(editados.size(), 1);
        EXPECT_EQ(comprobantes(61, id), 1);
        w->close();
        QApplication::processEvents();
    }
    // The interface row is shared by every receipt of prefix RC01, so it is left at N and later
    // postings do not bring up the review.
    exec(QStringLiteral("update INTERFAZ_CAJA set INCJ_CONFIRMAR = 'N' where TIDO_COD = 61 and PREF_PRE = 'RC01'"));
}

TEST_F(CajaConsTest, F11WithoutAnInterfaceForThePrefixPostsNothing)
{
    const int id = recibo_propio(kClinica, "700", QVariant());
    // The receipt is moved to a prefix for which no interface is defined. Only the header changes,
    // so the missing interface is the one thing that can stop the posting.
    exec(QStringLiteral("update RECIBOS_CAJA set PREF_PRE = 'RC09' where RECA_ID = ?"), {id});
    QPointer<Tfconsrecicaja> w = recicaja(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    tecla(w.data(), Qt::Key_F11);
    // Warnings and information messages are joined, so the test accepts the text in either kind
    // but still requires exactly one message between the two.
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Warning) + infos(),
              QStringList{QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")});
    EXPECT_EQ(comprobantes(61, id), 0);
}

// --- F12, F2, the export ----------------------------------------------------------------------------

TEST_F(CajaConsTest, F2HandsTheReceiptToItsPrintAndTheProvisionalReceiptClosesAfterIt)
{
    PantallasSustitutas otras;
    QStringList impresos;
    // The print screens have slots of their own, apart from those of the consultations. Each is
    // read inside the callback, at the moment the print opens, which shows that the id was in
    // place by then.
    otras.registre(QStringLiteral("Tfimprrecicaja"), [&](const QString &c) { impresos << c + u'=' + cja.id_recibo_impresion; });
    otras.registre(QStringLiteral("Tfimprreciprov"), [&](const QString &c) { impresos << c + u'=' + cja.id_recibo_provisional_impresion; });
    {
        const int id = recibo_demo("000800");
        QPointer<Tfconsrecicaja> w = recicaja(id);
        ASSERT_TRUE(w && w->abierta());
        ASSERT_TRUE(w->BtImprimir->isEnabled());
        {
            CierreVentanas cierre(QStringLiteral("Tfimprrecicaja"));
            // The receipt is printed by the key and the provisional one below by its button, so
            // the test covers both ways into a print.
            tecla(w.data(), Qt::Key_F2);
        }
        EXPECT_EQ(impresos, QStringList{QStringLiteral("Tfimprrecicaja=%1").arg(id)});
        EXPECT_TRUE(w && w->isVisible()) << "the receipt's consultation stays";
        w->close();
        QApplication::processEvents();
    }
    impresos.clear();
    {
        const int id = provisional_demo("000001");
        QPointer<Tfconsreciprov> w = reciprov(id);
        ASSERT_TRUE(w && w->abierta());
        {
            CierreVentanas cierre(QStringLiteral("Tfimprreciprov"));
            w->BtImprimir->click();
            QApplication::processEvents();
        }
        EXPECT_EQ(impresos, QStringList{QStringLiteral("Tfimprreciprov=%1").arg(id)});
        // This is where the two consultations differ: the receipt's stays open after its print and
        // this one closes by itself. The check accepts a window already destroyed or only hidden.
        EXPECT_TRUE(w.isNull() || !w->isVisible()) << "printing closes the provisional receipt's consultation";
    }
    QApplication::processEvents();
}

// --- F12, F2, the export ----------------------------------------------------------------------------

TEST_F(CajaConsTest, F12OpensTheNotesAndTheLinesExportAsReceipt)
{
    PantallasSustitutas otras;
    QStringList notas;
    // Both values are texts in dm and are joined as type and id. They are read when the notes
    // open, so what is recorded is what that screen would find.
    otras.registre(QStringLiteral("Tfnotasdoc"), [&](const QString &) { notas << dm.tipo_documento_consulta + u':' + dm.id_documento_consulta; });
    const int id = recibo_demo("000800");
    QPointer<Tfconsrecicaja> w = recicaja(id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F12);
    EXPECT_EQ(notas, QStringList{QStringLiteral("61:%1").arg(id)});
    w->BtNotas->click();
    // One more opening for one more press: the key gave the first and the button gives the second.
    EXPECT_EQ(notas.size(), 2);
    // The paid documents' "Guardar selección" proposes "recibo" among the five English types.
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("recibo"));
    EXPECT_TRUE(w->DgDetalle->englishExportTypes());
}

// --- the provisional receipt ----------------------------------------------------------------------

TEST_F(CajaConsTest, AProvisionalReceiptShowsItsPaymentsAndPaidDocuments)
{
    const int id = provisional_demo("000001");
    ASSERT_GT(id, 0);
    const auto cabeza = filas(QStringLiteral("RECIBO_PROVISIONAL"), QStringLiteral("RCPR_ID"), id);
    PantallasSustitutas otras;
    QStringList abiertas;
    for (const char *clase : {"Tfcrucesdoc", "Tfnotasdoc", "Tfpreginterfaz"})
        otras.registre(QString::fromLatin1(clase), [&abiertas](const QString &c) { abiertas << c; });
    QPointer<Tfconsreciprov> w = reciprov(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(cja.id_recibo_provisional.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Recibos provisionales"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("RP01"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdCaja->text(), QStringLiteral("CAJA GENERAL MEDELLIN"));
    EXPECT_EQ(w->EdNitTercero->text(), kClinica);
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    ASSERT_EQ(w->GrPagos->model()->rowCount(), 2);
    // The titles follow the order of the receipt's grid but without "I.V.A.", a column this screen
    // does not have.
    EXPECT_EQ(titulos(w->GrPagos), (QStringList{"Forma pago", "Banco", "Cuenta", "Número", "Fecha", "Monto"}));
    EXPECT_EQ(celda(w->GrPagos, 1, "FOPA_ID"), QStringLiteral("CHEQUE"));
    EXPECT_EQ(w->PiePagos->sum(QStringLiteral("RPPA_MONTO")), dec("40000"));
    EXPECT_EQ(w->LbTotal->text(), monto("40000"));
    // No posting and no notes here; F7, F8, F11 and F12 do nothing.
    EXPECT_FALSE(w->BtContabilidad->isVisible());
    EXPECT_FALSE(w->BtNotas->isVisible());
    // The substitutes above stand for the crossings, the notes and the interface question, so a
    // key that still opened one of them here would leave its name in the list.
    for (Qt::Key k : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F11, Qt::Key_F12})
        tecla(w.data(), k);
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();
    // "Ver pago": the collector and the invoice paid.
    ASSERT_TRUE(w->BtVerPago->isEnabled());
    w->BtVerPago->click();
    ASSERT_TRUE(w->PnPagoCliente->isVisible());
    EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
    EXPECT_EQ(titulos(w->DgDetalle),
              (QStringList{"Tipo doc.", "Pref.", "Número", "Sucursal", "Ret.fuente", "Ret.IVA", "Ret.ICA", "Descuento", "Abono"}));
    EXPECT_EQ(celda(w->DgDetalle, 0, "TIPODOC"), nombre_corto(31));
    // The paid amount equals the 40,000 of the payment lines: here nothing was crossed on top of
    // the money, unlike the demo receipt with its 185,000 against 150,000.
    EXPECT_EQ(w->PieDetalle->sum(QStringLiteral("RPDE_ABONO")), dec("40000"));
    // The first Esc only closes the panel and the second closes the screen. Between the two the
    // window is checked, so that one key doing both would be caught.
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_FALSE(w->PnPagoCliente->isVisible());
    ASSERT_TRUE(w && w->isVisible());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(filas(QStringLiteral("RECIBO_PROVISIONAL"), QStringLiteral("RCPR_ID"), id), cabeza);
}

TEST_F(CajaConsTest, AnAnnulledProvisionalReceiptShowsWhy)
{
    QPointer<Tfconsreciprov> w = reciprov(provisional_demo("000002"));
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Recibo provisional extraviado"))) << w->LbAnulado->text().toStdString();
}

TEST_F(CajaConsTest, AMissingProvisionalReceiptLeavesTheScreenEmptyAndItsF2Inert)
{
    PantallasSustitutas otras;
    QStringList impresas;
    otras.registre(QStringLiteral("Tfimprreciprov"), [&](const QString &c) { impresas << c; });
    // queda tells the two outcomes apart: a receipt that is not found leaves an empty screen open,
    // while a missing right closes it. The consultation of receipts closes in both situations.
    const struct {
        const char *caso;
        bool con_derecho;
        QString id;
        QString mensaje;
        bool queda;
    } casos[] = {
        {"not there", true, QStringLiteral("99999999"), kNoProvisional, true},
        {"none handed", true, QString(), kNoProvisional, true},
        {"a user without CAJA 31", false, QString::number(provisional_demo("000001")), kSinAcceso, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // The right for this screen is CAJA 31. The refused user holds CAJA 21, the right that
        // opens the receipts, so the test also shows that one does not stand for the other.
        usuario(c.con_derecho ? QList<std::pair<const char *, int>>{{"CAJA", 31}} : QList<std::pair<const char *, int>>{{"CAJA", 21}});
        QPointer<Tfconsreciprov> w = consulte<Tfconsreciprov>("Tfconsreciprov", cja.id_recibo_provisional, c.id);
        QApplication::processEvents();
        EXPECT_TRUE(cja.id_recibo_provisional.isEmpty());
        EXPECT_EQ(infos(), QStringList{c.mensaje});
        if (!c.queda) {
            EXPECT_TRUE(w.isNull() || !w->isVisible());
            continue;
        }
        ASSERT_TRUE(w && w->isVisible()) << "the screen stays, empty";
        // The window is visible but has no document. The empty fields, the empty grid and the
        // disabled button below all have to agree with that.
        EXPECT_FALSE(w->abierta());
        EXPECT_TRUE(w->EdNumero->text().isEmpty());
        EXPECT_TRUE(w->EdCaja->text().isEmpty());
        EXPECT_EQ(w->GrPagos->model()->rowCount(), 0);
        EXPECT_FALSE(w->BtVerPago->isEnabled());
        // The message about the missing receipt is dropped here, so that the check at the end of
        // the pass counts only what F2 and the print button might say.
        dialogs.clear();
        tecla(w.data(), Qt::Key_F2);
        w->BtImprimir->click();
        EXPECT_TRUE(impresas.isEmpty()) << "nothing to print";
        // Trying to print must not put anything back into the slot that the opening has emptied.
        EXPECT_TRUE(cja.id_recibo_provisional.isEmpty());
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CajaConsTest, AUserOfABranchSeesTheNamesOfItsBranchesCashBoxAndCollectorOnly)
{
    // The demo's provisional receipt: cash box 1 and collector 1, both of branch 1.
    const struct {
        // A user of branch 0 sees every name and one of branch 1 sees those of its own branch. For
        // branch 2 the receipt still opens, with the names of the cash box and the collector left
        // blank.
        int sucursal;
        bool nombres;
    } casos[] = {{0, true}, {1, true}, {2, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sucursal);
        dm.agencia_usuario = c.sucursal;
        QPointer<Tfconsreciprov> w = reciprov(provisional_demo("000001"));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->EdCaja->text(), c.nombres ? QStringLiteral("CAJA GENERAL MEDELLIN") : QString());
        EXPECT_EQ(w->EdCobrador->text(), c.nombres ? QStringLiteral("CARLOS ALBERTO MEJIA") : QString());
        w->close();
        QApplication::processEvents();
    }
    // A cash box of every branch (0) is named to anybody.
    exec(QStringLiteral("update RECIBO_PROVISIONAL set CAJA_ID = 3 where RCPR_ID = ?"), {provisional_demo("000001")});
    // Branch 2 is the one that saw no name in the loop above, so a name shown now can only come
    // from the cash box being one of all branches.
    dm.agencia_usuario = 2;
    QPointer<Tfconsreciprov> w = reciprov(provisional_demo("000001"));
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->EdCaja->text(), QStringLiteral("CAJA TESORERIA"));
    w->close();
    QApplication::processEvents();
    // The demo row goes back to cash box 1, because other tests expect to read "CAJA GENERAL
    // MEDELLIN" on this same provisional receipt.
    exec(QStringLiteral("update RECIBO_PROVISIONAL set CAJA_ID = 1 where RCPR_ID = ?"), {provisional_demo("000001")});
}

// --- the openers ------------------------------------------------------------------------------------

TEST_F(CajaConsTest, TheCustomersMovementsOpenTheReceiptAndTheProvisionalReceiptItCameFrom)
{
    // The receipt RC01 000802 legalised RP01 000001: F4 on its row opens it, F7 the provisional receipt.
    ter.nit_seleccionado = kClinica;
    // The customer is chosen in ter before the screen is created, so that it is already there when
    // the movements are loaded.
    QPointer<Tfmovcliente> m = ui::ScreenBase::create<Tfmovcliente>();
    ASSERT_TRUE(m);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->show();
    // The range runs from 2000 to 2099 so that the receipt falls inside it whatever its date. The
    // dates have to be set before cargue, which loads by them.
    m->DtInicial->setDate(QDate(2000, 1, 1));
    m->DtFinal->setDate(QDate(2099, 12, 31));
    ASSERT_TRUE(m->cargue());
    // The row is looked for by its type and number, so the test does not depend on the order of
    // the movements. It stays at -1 if none matches, which the ASSERT below catches before the
    // index is used.
    int fila = -1;
    for (int r = 0; r < m->CMovimientos->recordCount(); ++r) {
        const QVariantList v = m->CMovimientos->rowValues(r);
        if (v.value(m->CMovimientos->fieldIndex(QStringLiteral("TIPODOC"))).toString().trimmed() == QLatin1String("RECICAJA") &&
            v.value(m->CMovimientos->fieldIndex(QStringLiteral("NUMERO"))).toString().trimmed() == QLatin1String("000802"))
            fila = r;
    }
    ASSERT_GE(fila, 0);
    m->GrMovimientos->setFocus();
    m->GrMovimientos->setCurrentIndex(m->GrMovimientos->model()->index(fila, 0));
    // Here the screens are opened by the grid and not by the fixture, so they have to be found
    // among the top-level windows. Their object name is their class name, and the common base
    // class lets one function serve both. It gives null when no visible window matches.
    auto abierta = [](const char *clase) -> TPantallaDocumento * {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v->objectName() == QLatin1String(clase) && v->isVisible())
                return qobject_cast<TPantallaDocumento *>(v);
        return nullptr;
    };
    // The key goes to the grid and not to the window, because what it opens depends on the grid's
    // current row.
    QTest::keyClick(m->GrMovimientos, Qt::Key_F4);
    QApplication::processEvents();
    QPointer<TPantallaDocumento> r = abierta("Tfconsrecicaja");
    ASSERT_TRUE(r && r->abierta());
    EXPECT_EQ(r->id_documento(), recibo_demo("000802"));
    r->close();
    QApplication::processEvents();
    // The receipt took the focus when it opened, so the grid gets it back before the next key. The
    // current row has not been changed, and F7 acts on the same movement as F4 did.
    m->GrMovimientos->setFocus();
    QTest::keyClick(m->GrMovimientos, Qt::Key_F7);
    QApplication::processEvents();
    QPointer<TPantallaDocumento> p = abierta("Tfconsreciprov");
    ASSERT_TRUE(p && p->abierta());
    EXPECT_EQ(p->id_documento(), provisional_demo("000001"));
    EXPECT_TRUE(cja.id_recibo_caja.isEmpty());
    EXPECT_TRUE(cja.id_recibo_provisional.isEmpty());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    // The document crossings open them by their types too.
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(61), QStringLiteral("Tfconsrecicaja"));
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(65), QStringLiteral("Tfconsreciprov"));
}

// --- the screens at the laptop's size ------------------------------------------------------------

TEST_F(CajaConsTest, BothScreensFitTheLaptopWithoutOneLabelOverAnother)
{
    // The main window's area at 1366 x 768 with a task bar, its panels and title taken (the family's
    // consultations fill it).
    const QSize area(1180, 500);
    // The counter runs on through all four calls of revise, so pictures of the same screen do not
    // overwrite each other: Tfconsrecicaja-1, -2 and -3, then Tfconsreciprov-4.
    int capturas_ = 0;
    auto revise = [&](QWidget *w) {
        w->resize(area);
        QApplication::processEvents();
        // A window whose contents need more room may not shrink to the size asked for. Its minimum
        // is therefore compared with the area directly, and not only its pieces with its own
        // rectangle.
        EXPECT_LE(w->minimumSizeHint().width(), area.width());
        EXPECT_LE(w->minimumSizeHint().height(), area.height());
        // Every label, box and button shown lies inside the screen and on no other of its siblings.
        QList<QWidget *> piezas;
        // Only visible pieces count, since a hidden panel may share its place with what is shown.
        // Widgets inside a scrolling area are left out because they may lie outside the visible
        // part.
        for (QWidget *p : w->findChildren<QWidget *>())
            if (p->isVisible() && (qobject_cast<QLabel *>(p) || qobject_cast<QLineEdit *>(p) || qobject_cast<QPushButton *>(p)) &&
                !qobject_cast<QAbstractScrollArea *>(p->parentWidget()) && p->parentWidget()->objectName() != QLatin1String("qt_scrollarea_viewport"))
                piezas << p;
        // If the filter let nothing through, the loops below would check nothing and pass. This
        // lower limit makes such a change show up.
        EXPECT_GT(piezas.size(), 20);
        // VELQUOR_CAPTURAS names a folder that takes a picture of each screen looked at here.
        if (const QString capturas = qEnvironmentVariable("VELQUOR_CAPTURAS"); !capturas.isEmpty())
            w->grab().save(QDir(capturas).filePath(QStringLiteral("%1-%2.png").arg(w->objectName()).arg(++capturas_)));
        for (QWidget *p : piezas) {
            // Positions are taken relative to the whole screen, so pieces in different group boxes
            // and panels can be compared with each other.
            const QRect r(p->mapTo(w, QPoint(0, 0)), p->size());
            EXPECT_TRUE(w->rect().contains(r)) << p->objectName().toStdString() << " " << qPrintable(p->metaObject()->className());
            for (QWidget *q : piezas) {
                // A piece lies over the one that contains it by design, so a widget and its
                // ancestor are not compared. Every other pair is visited, and visited twice, so
                // one overlap is reported from both sides.
                if (q == p || q->isAncestorOf(p) || p->isAncestorOf(q))
                    continue;
                const QRect s(q->mapTo(w, QPoint(0, 0)), q->size());
                // Pieces that merely touch do not intersect: a rectangle 100 wide at x = 0 ends at
                // pixel 99, and its neighbour may start at 100.
                EXPECT_FALSE(r.intersects(s)) << p->objectName().toStdString() << " \"" << qPrintable(p->property("text").toString())
                                              << "\" over " << q->objectName().toStdString() << " \""
                                              << qPrintable(q->property("text").toString()) << "\"";
            }
        }
    };
    {
        QPointer<Tfconsrecicaja> w = recicaja(recibo_demo("000800"));
        ASSERT_TRUE(w && w->abierta());
        revise(w);
        // The panel takes the place of the payments and has labels, fields and buttons of its own,
        // so the same screen is measured a second time with it open.
        w->BtVerPago->click();
        revise(w);
        w->close();
    }
    {
        // An annulled receipt also shows the strip with its reason, which takes room that the
        // first receipt did not need. The provisional receipt below is an annulled one for the
        // same purpose.
        QPointer<Tfconsrecicaja> w = recicaja(recibo_demo("000801"));
        ASSERT_TRUE(w && w->abierta());
        revise(w);
        w->close();
    }
    {
        QPointer<Tfconsreciprov> w = reciprov(provisional_demo("000002"));
        ASSERT_TRUE(w && w->abierta());
        revise(w);
        w->close();
    }
    QApplication::processEvents();
}

}  // namespace
}  // namespace caja_cons
