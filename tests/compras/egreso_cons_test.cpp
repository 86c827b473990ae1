// The consultations of a disbursement (62) and of a customer's returned cheque (77) driven as a treasurer
// drives them: opened through their slots (the cash data module's, the banks data module's) by class
// name. The disbursement's header and figures ("De caja:", "Del Banco:" with "CHEQUE" or "RETIRO",
// "Cruce cuentas:", "Vr.Origen:" to four decimals), its four panels (F4, F5, "Ver pago" for a supplier
// only, "F7: Cruce cuentas   ") with their rows, closing when the focus leaves them (the bank's only by
// its button), and their buttons reached from the keyboard (the cash receipt's too); the currency
// setting; annulled, missing and refused; the access by the running module; F11 posting once in both
// books and then opening the voucher; F2, F12 and the export; the accounting grid's checks, with nothing
// written. The returned cheque: its fields, missing, annulled with F11 inert, F11 with the interface of
// its account; the openers (customer movements, crossings, number check).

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
#include "receivables/dmbnc.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/consdevcheque.h"
#include "receivables/recibos/consegresos.h"
#include "receivables/recibos/consrecicaja.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/consulta_prueba.h"
#include "support/pantalla_usuario.h"
#include "support/sustitutas.h"
#include "compras/egreso_suite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace egreso_cons {
namespace {

using caja_suite::Decimal;
using caja_suite::dec;
using caja_suite::qd;

// The tests compare messages as whole strings, so this text must match the program's to the
// letter. It is expected both when a consultation refuses to open and when F11 refuses to show a
// voucher.
const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kNoEgreso = QStringLiteral("No se encontró el comprobante de egreso solicitado.");
const QString kNoDevolucion = QStringLiteral("No se encontró la devolución solicitada.");
const QString kJabones = QStringLiteral("860012345");   // a supplier (CE01 000001)
using caja_suite::kClinica;                              // a customer that is no supplier
using caja_suite::kQuimicos;                             // a supplier

// Figures on the screens are compared as label text, so the expected value goes through the
// program's number formatter, with two decimals and the display style, instead of being spelled
// out with separators.
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }
QString monto(const char *t) { return monto(dec(t)); }

using consulta_prueba::celda;
using consulta_prueba::CierreVentanas;
using consulta_prueba::tecla;

using egreso_suite::Egreso;

// Adds to the disbursement suite what the consultations need: a known configuration, openers that
// hand an id over through a data module's slot, lookups of the demo documents and a snapshot of a
// disbursement's rows. The slots, the recorded dialogs and the running user are inherited and
// shared by a whole test, so a test that changes them midway clears or restores them itself.
class EgresoConsTest : public egreso_suite::EgresoSuite {
protected:
    void SetUp() override
    {
        EgresoSuite::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so the failure has
        // to be tested here before its data modules and connection are used.
        if (HasFatalFailure())
            return;
        // Known starting values for what the tests vary: the running module decides which right a
        // disbursement asks for, and the currency setting decides whether the rate and exchange
        // difference show. The currency test's last case sets it to NO, so it is put back to SI
        // before each test.
        dm.agencia_usuario = 0;
        dm.duracion_busquedas = 2000;
        dm.modulo_actual = QStringLiteral("CAJA");
        configure("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR", "SI");
        // The consultations are opened by class name, so their classes have to be registered
        // before any test calls consulte().
        registrar_pantallas_recibos();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its screen open, and some tests end without
        // closing theirs. They are closed here and pending events handled before the base takes
        // down its own part.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        EgresoSuite::TearDown();
    }

    void configure(const char *modulo, const char *categoria, const char *propiedad, const char *valor)
    {
        // Module, category and property together are the key: an existing row gets the new value
        // and a missing one is inserted, so the same setting can be written again for each case of
        // a table.
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "(?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad), QString::fromUtf8(valor)});
        // The value goes straight into the table, so the data module has to load the configuration
        // again before the next screen is opened.
        dm.cargue_configuracion();
    }

    // Tests name a demo document by its number within prefix CE01 and look its id up, so that they
    // do not rest on generated ids. Those that build on the row assert first that the id is above
    // 0.
    int egreso_demo(const char *numero)
    {
        return cuenta(QStringLiteral("select EGRE_ID from EGRESOS where PREF_PRE = 'CE01' and EGRE_NUMERO = ?"), {QString::fromLatin1(numero)});
    }
    int devolucion_demo(const char *numero)
    {
        return cuenta(QStringLiteral("select DVCH_ID from DEVOLUCION_CHEQUES where PRBA_PREF = 'DC01' and DVCH_NUMDOC = ?"),
                      {QString::fromLatin1(numero)});
    }
    // A disbursement of the test's own of `total` to `nit`, at rate `trm` (null: none), paid by `caja`
    // (cash lines of till 1) and `banco`.
    int egreso_propio(const char *total, const QString &nit = kQuimicos, const QVariant &trm = QVariant(),
                      const QList<egreso_suite::Salida> &caja = {}, const egreso_suite::Banco &banco = {})
    {
        Egreso e;
        e.monto = total;
        e.nit = nit;
        e.salidas = caja;
        e.banco = banco;
        const int id = egreso(e);
        // The rate is written after the suite's insert, on every call: an empty QVariant stores
        // null, so a disbursement made without a rate has none whatever the insert put there.
        exec(QStringLiteral("update EGRESOS set EGRE_TRM = ? where EGRE_ID = ?"), {trm, id});
        return id;
    }

    // The slot is taken by reference because the id travels through it and the tests then check
    // that it was emptied. The result is a QPointer since a closed screen may already be
    // destroyed: test it again after any key that can close it.
    template <typename T>
    QPointer<T> consulte(const char *clase, QString &ranura, const QString &id)
    {
        return consulta_prueba::consulte<T>(clase, ranura, id);
    }
    QPointer<Tfconsegresos> consegreso(int id) { return consulte<Tfconsegresos>("Tfconsegresos", cja.id_egreso, QString::number(id)); }
    QPointer<Tfconsdevolucioncheque> consdevolucion(int id)
    {
        return consulte<Tfconsdevolucioncheque>("Tfconsdevolucioncheque", bnc.id_devolucion_cheque, QString::number(id));
    }
    // Everything a disbursement is made of, to hold it unchanged.
    QList<QVariantList> egreso_entero(int id)
    {
        // The rows of the six tables are appended to one list in a fixed order, so comparing two
        // snapshots with == shows a changed value as well as an added or removed row.
        QList<QVariantList> todo;
        for (const char *t : {"EGRESOS", "EGRESOS_DETALLE", "EGRESOS_CAJA", "EGRESOS_BANCO", "EGRESOS_CRUCEC", "EGRESOS_CONTABILIDAD"})
            todo << filas(QString::fromLatin1(t), QStringLiteral("EGRE_ID"), id);
        return todo;
    }
    // Puts the full-rights user back after usuario() has switched to one holding just the listed
    // rights; both the name and the administrator flag are set.
    void administrador()
    {
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
    }
    // Presses Shift+Tab from the widget with the focus until `destino` has it (false when it never
    // comes): a grid keeps Tab for its cells and lets Shift+Tab out at its first column.
    static bool tabule_hasta(QWidget *w, QWidget *destino)
    {
        // The limit of 150 presses ends the walk when the widget is out of the keyboard's reach;
        // the focus is then read once more, so arriving on the last press still counts.
        for (int i = 0; i < 150 && QApplication::focusWidget() != destino; ++i)
            tecla(w, Qt::Key_Tab, Qt::ShiftModifier);
        return QApplication::focusWidget() == destino;
    }

    // Carries the chosen customer to the movements screen through nit_seleccionado, in the test of
    // the openers.
    Tfdmter ter;
    Tfdmcar car;
};

// --- the disbursement as it stands ----------------------------------------------------------------

TEST_F(EgresoConsTest, ADisbursementShowsItsHeaderFiguresAndPanelsAndNothingIsWritten)
{
    const int id = egreso_demo("000001");
    ASSERT_GT(id, 0);
    // Taken before the screen opens and compared after it has closed, so that a write on opening,
    // in a panel or on closing would show.
    const auto antes = egreso_entero(id);
    PantallasSustitutas otras;
    for (const char *clase : {"Tfcrucesdoc", "Tfimpregreso", "Tfnotasdoc"})
        otras.registre(QString::fromLatin1(clase));
    QPointer<Tfconsegresos> w = consegreso(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(cja.id_egreso.isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de egresos"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("CE01"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdCaja->text(), QStringLiteral("CAJA GENERAL MEDELLIN"));
    EXPECT_EQ(w->EdClase->text(), QStringLiteral("PAGO A PROVEEDORES"));
    EXPECT_EQ(w->EdTipo->text(), QStringLiteral("CUENTA POR PAGAR"));
    EXPECT_EQ(w->EdNitTercero->text(), kJabones);
    EXPECT_FALSE(w->EdTercero->text().isEmpty());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    EXPECT_FALSE(w->PnAnulado->isVisible());
    // The total is what the sources add up to: 25000 from cash, 89822.80 from the bank and 0
    // crossed give 114822.80. The withholding of 2500 is shown apart and is no part of that sum.
    EXPECT_EQ(w->LbTotal->text(), monto("114822.80"));
    EXPECT_EQ(w->LbRetFuente->text(), monto("2500"));
    EXPECT_EQ(w->de_caja(), dec("25000"));
    EXPECT_EQ(w->LbCaja->text(), monto("25000"));
    EXPECT_EQ(w->LbBanco->text(), monto("89822.80"));
    EXPECT_EQ(w->LbTipoBanco->text(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(w->LbCruce->text(), monto("0"));
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    EXPECT_TRUE(w->BtVerPago->isEnabled()) << "a supplier's payment";
    // Button texts are compared to the character: the one for the crossings ends in three spaces,
    // and trimming it in the screen would break this check.
    for (const auto &[boton, texto] : {std::pair{w->BtImprimir, "F2: Imprimir"}, std::pair{w->BtContabilidad, "F11:Contabilidad"},
                                       std::pair{w->BtNotas, "F12:Notas"}, std::pair{w->BtSalir, "Esc: Salir"},
                                       std::pair{w->BtCruceCuentas, "F7: Cruce cuentas   "}, std::pair{w->BtVerPago, "Ver pago"}})
        EXPECT_EQ(boton->text(), QString::fromUtf8(texto));

    // F4: the cash and the endorsed cheque, the till and the form by their names; "Continuar" closes it.
    tecla(w.data(), Qt::Key_F4);
    ASSERT_TRUE(w->PnCaja->isVisible());
    EXPECT_EQ(w->PnCaja->title(), QStringLiteral("Pago de caja "));
    // GbPagos gives way while the cash panel is up and has to come back once the panel closes,
    // which is checked after the click below.
    EXPECT_FALSE(w->GbPagos->isVisible());
    ASSERT_EQ(w->GrCaja->model()->rowCount(), 2);
    EXPECT_EQ(celda(w->GrCaja, 0, "CAJA_ID"), QStringLiteral("CAJA GENERAL MEDELLIN"));
    EXPECT_EQ(celda(w->GrCaja, 0, "FOPA_ID"), QStringLiteral("EFECTIVO"));
    EXPECT_EQ(celda(w->GrCaja, 1, "EGCA_NUMERO"), QStringLiteral("120034"));
    // The footer adds both lines, the cash and the endorsed cheque, and must give the same 25000
    // as the "De caja:" figure.
    EXPECT_EQ(w->PieCaja->sum(QStringLiteral("EGCA_MONTO")), dec("25000"));
    // A panel's closing button is named after the panel with "Aceptar" added. The test of the
    // focus builds the same name from objectName(), so renaming a panel means renaming its button.
    w->findChild<QPushButton *>(QStringLiteral("PnCajaAceptar"))->click();
    EXPECT_FALSE(w->PnCaja->isVisible());
    EXPECT_TRUE(w->GbPagos->isVisible());

    // F5: the cheque of the current account, by the account's number.
    tecla(w.data(), Qt::Key_F5);
    ASSERT_TRUE(w->PnBanco->isVisible());
    EXPECT_EQ(w->PnBanco->title(), QStringLiteral("Pago del Banco "));
    EXPECT_EQ(w->LbDocBanco->text(), QStringLiteral("CHEQUE"));
    ASSERT_EQ(w->GrBanco->model()->rowCount(), 1);
    EXPECT_EQ(celda(w->GrBanco, 0, "CUBA_COD"), QStringLiteral("10234567891"));
    EXPECT_EQ(celda(w->GrBanco, 0, "EGBC_NUMERO"), QStringLiteral("004521"));
    w->findChild<QPushButton *>(QStringLiteral("PnBancoAceptar"))->click();
    EXPECT_FALSE(w->PnBanco->isVisible());

    // "Ver pago": the two purchase invoices, by the payables' short name, their sums under them.
    w->BtVerPago->click();
    ASSERT_TRUE(w->PnPagoCliente->isVisible());
    EXPECT_EQ(w->PnPagoCliente->title(), QStringLiteral("Pago cuenta por pagar "));
    // The pointer is null in this screen, so code that works on the payments panel must test it
    // before using the field.
    EXPECT_EQ(w->EdCobrador, nullptr);
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celda(w->DgDetalle, 0, "TIPODOC"), QStringLiteral("FACTCOMP"));
    EXPECT_EQ(celda(w->DgDetalle, 1, "EGDE_NUMERO"), QStringLiteral("000005"));
    // The panel's footer has to agree with the header: the payments of the two invoices add up to
    // the total, 114822.80, and their withholdings to the 2500 shown above.
    EXPECT_EQ(w->PieDetalle->sum(QStringLiteral("EGDE_ABONO")), dec("114822.80"));
    EXPECT_EQ(w->PieDetalle->sum(QStringLiteral("EGDE_RTFTE")), dec("2500"));
    tecla(w.data(), Qt::Key_F2);
    EXPECT_FALSE(w->PnPagoCliente->isVisible()) << "F2 closes the panel and prints nothing";

    // The key F7 does nothing; its button shows the crossings (none here).
    tecla(w.data(), Qt::Key_F7);
    EXPECT_FALSE(w->modo_panel());
    w->BtCruceCuentas->click();
    ASSERT_TRUE(w->PnCruces->isVisible());
    EXPECT_EQ(w->PnCruces->title(), QStringLiteral("Pago de Cliente"));
    EXPECT_EQ(w->GrCruces->model()->rowCount(), 0);
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_FALSE(w->PnCruces->isVisible());
    // One Esc closes one thing. With a panel up it goes to the panel, and just the next one,
    // pressed below, closes the consultation.
    ASSERT_TRUE(w && w->isVisible()) << "Esc closes the panel, not the screen";
    EXPECT_TRUE(otras.abiertas().isEmpty());

    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may have destroyed the screen already or merely hidden it. Both count as closed, and
    // the null test has to come first.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(egreso_entero(id), antes);
}

// This disbursement is paid from two sources, 120000 in cash and 30000 by a customer's invoice.
// Together they make the 150000 that the posting test expects as the net of the payables account.
TEST_F(EgresoConsTest, ACustomerInvoiceCrossedShowsInItsPanelAndItsFigure)
{
    QPointer<Tfconsegresos> w = consegreso(egreso_demo("000003"));
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->EdCaja->text(), QStringLiteral("CAJA TESORERIA"));
    EXPECT_EQ(w->LbCaja->text(), monto("120000"));
    EXPECT_EQ(w->cruce(), dec("30000"));
    EXPECT_EQ(w->LbCruce->text(), monto("30000"));
    // No bank payment gives an empty text, not a formatted zero, and F5 goes by that. The
    // crossings differ: with none, their label shows a zero.
    EXPECT_TRUE(w->del_banco().isEmpty());
    EXPECT_TRUE(w->LbTipoBanco->text().isEmpty());
    tecla(w.data(), Qt::Key_F5);
    EXPECT_FALSE(w->PnBanco->isVisible()) << "no bank movement: F5 does nothing";
    w->cruce_cuentas();
    ASSERT_TRUE(w->PnCruces->isVisible());
    ASSERT_EQ(w->GrCruces->model()->rowCount(), 1);
    EXPECT_EQ(celda(w->GrCruces, 0, "EGCC_TIPODOC"), nombre_corto(31));
    EXPECT_EQ(celda(w->GrCruces, 0, "EGCC_NUMERO"), QStringLiteral("000001"));
    EXPECT_EQ(w->PieCruces->sum(QStringLiteral("EGCC_ABONO")), dec("30000"));
}

TEST_F(EgresoConsTest, TheCashAndBankFiguresDecideWhatF4AndF5Open)
{
    // F4 follows the total and F5 the bank figure. A disbursement of 700000 paid by cheque has no
    // cash, yet F4 opens its panel with no rows; with a total of 0 it stays shut. A bank line of 0
    // still names its document, "CHEQUE", but leaves the figure empty, so F5 opens nothing.
    const struct {
        const char *caso;
        const char *total;
        QList<egreso_suite::Salida> caja;
        // The first value is the type of the bank document: the cases expect 72 to read "CHEQUE"
        // and 73 "RETIRO".
        egreso_suite::Banco banco;
        const char *de_caja;
        QString del_banco, tipo;
        bool f4, f5;
    } casos[] = {
        {"paid by cheque only", "700000", {}, {72, "700000"}, "0", monto("700000"), "CHEQUE", true, true},
        {"paid by a withdrawal only", "700000", {}, {73, "700000"}, "0", monto("700000"), "RETIRO", true, true},
        {"a bank line of 0", "500", {{1, "500"}}, {72, "0"}, "500", QString(), "CHEQUE", true, false},
        {"cash in two lines", "800", {{1, "300"}, {1, "500"}}, {}, "800", QString(), QString(), true, false},
        {"a total of 0", "0", {}, {}, "0", QString(), QString(), false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QPointer<Tfconsegresos> w = consegreso(egreso_propio(c.total, kQuimicos, QVariant(), c.caja, c.banco));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->de_caja(), dec(c.de_caja));
        EXPECT_EQ(w->LbCaja->text(), monto(c.de_caja));
        EXPECT_EQ(w->del_banco(), c.del_banco);
        EXPECT_EQ(w->LbTipoBanco->text(), c.tipo);
        tecla(w.data(), Qt::Key_F4);
        EXPECT_EQ(w->PnCaja->isVisible(), c.f4);
        if (c.f4) {
            // The rows are the cash lines alone, so a disbursement paid wholly by the bank shows
            // an empty grid.
            EXPECT_EQ(w->GrCaja->model()->rowCount(), c.caja.size());
            // Esc is pressed only when the panel did open: with no panel up it would close the
            // consultation, and the checks below need it.
            tecla(w.data(), Qt::Key_Escape);
        }
        ASSERT_TRUE(w && w->isVisible()) << "Esc closed the panel, not the screen";
        EXPECT_FALSE(w->modo_panel());
        tecla(w.data(), Qt::Key_F5);
        EXPECT_EQ(w->PnBanco->isVisible(), c.f5);
        if (c.f5)
            EXPECT_EQ(w->LbDocBanco->text(), c.tipo);
        w->close();
        // Lets the closing finish before the next case opens another consultation of the same
        // class.
        QApplication::processEvents();
    }
}

TEST_F(EgresoConsTest, TheValueInItsCurrencyAndTheCurrencySetting)
{
    // The value in the document's currency is the total divided by its rate, kept to four
    // decimals: 2000000 at 4000 gives 500, and 1000 at 3 gives 333.3333. A rate of 0 or null
    // cannot divide, so the total stands as it is. The setting does not enter the sum: with NO the
    // value is still 500 but its box is hidden.
    const struct {
        const char *caso;
        const char *ajuste;
        const char *total;
        QVariant trm;
        const char *vr_origen;
    } casos[] = {
        {"4000 on 2,000,000", "SI", "2000000", qd("4000"), "500"},
        {"a rate giving four decimals", "SI", "1000", qd("3"), "333.3333"},
        {"a rate of 0", "SI", "12345.67", qd("0"), "12345.67"},
        {"no rate", "SI", "12345.67", QVariant(), "12345.67"},
        {"the currency not asked", "NO", "2000000", qd("4000"), "500"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Written before the consultation is opened, and each case opens a new one, so that the
        // screen is built under the setting being tried.
        configure("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR", c.ajuste);
        QPointer<Tfconsegresos> w = consegreso(egreso_propio(c.total, kQuimicos, c.trm));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->vr_origen(), dec(c.vr_origen));
        EXPECT_EQ(w->LbVrOrigen->text(), db::formatNumber(dec(c.vr_origen), 4, db::displayStyle()));
        const bool moneda = QLatin1String(c.ajuste) == QLatin1String("SI");
        for (QWidget *p : std::initializer_list<QWidget *>{w->EdMoneda, w->EdTrm, w->LbTrm, w->PzVrOrigen, w->PzDifCambio})
            EXPECT_EQ(p->isVisible(), moneda) << p->objectName().toStdString();
        // A column missing from the grid gives a negative index and counts as not shown; testing
        // that first keeps isColumnHidden from being asked about a column that does not exist.
        const int columna = w->DgDetalle->columnOf(QStringLiteral("EGDE_DIFCAMBIO"));
        EXPECT_EQ(columna >= 0 && !w->DgDetalle->isColumnHidden(columna), moneda);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(EgresoConsTest, ThePaymentOfABeneficiaryThatIsNoSupplierIsNotShown)
{
    const struct {
        QString nit;
        bool proveedor;
    } casos[] = {{kQuimicos, true}, {kClinica, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nit.toStdString());
        QPointer<Tfconsegresos> w = consegreso(egreso_propio("1000", c.nit));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->BtVerPago->isEnabled(), c.proveedor);
        // Called directly, past the disabled button: the method itself has to refuse a beneficiary
        // that is no supplier, not just the button.
        w->ver_pago();
        EXPECT_EQ(w->PnPagoCliente->isVisible(), c.proveedor);
        w->close();
        QApplication::processEvents();
    }
}

// --- the panels from the keyboard, and leaving them ---------------------------------------------------

TEST_F(EgresoConsTest, ThePanelsButtonsAreReachedWithTabAndSpacePressesThem)
{
    // The disbursement's "Ver pago" and "F7: Cruce cuentas   ", the cash receipt's "Ver pago" and
    // "F7:Cruce cuentas": a user without a mouse reaches them.
    {
        QPointer<Tfconsegresos> w = consegreso(egreso_demo("000003"));
        ASSERT_TRUE(w && w->abierta());
        const struct {
            QPushButton *boton;
            QGroupBox *panel;
        } botones[] = {{w->BtVerPago, w->PnPagoCliente}, {w->BtCruceCuentas, w->PnCruces}};
        for (const auto &b : botones) {
            SCOPED_TRACE(b.boton->text().toStdString());
            // Each walk starts from the accounting grid, so that the way to a button does not
            // depend on where the previous panel left the focus.
            w->GrContabilidad->setFocus();
            ASSERT_TRUE(tabule_hasta(w, b.boton));
            tecla(w.data(), Qt::Key_Space);
            EXPECT_TRUE(b.panel->isVisible());
            // The panel has to be closed before the next button is looked for, since the walk goes
            // over the consultation's own widgets.
            tecla(w.data(), Qt::Key_Escape);
            EXPECT_FALSE(b.panel->isVisible());
        }
        w->close();
    }
    {
        const int recibo = cuenta(QStringLiteral("select RECA_ID from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = '000800'"));
        // The cash receipt's consultation takes its id from a slot of its own in the same data
        // module, and has one button more than the disbursement's, BtCrucesFp.
        QPointer<Tfconsrecicaja> r = consulte<Tfconsrecicaja>("Tfconsrecicaja", cja.id_recibo_caja, QString::number(recibo));
        ASSERT_TRUE(r && r->abierta());
        const struct {
            QPushButton *boton;
            QGroupBox *panel;
        } botones[] = {{r->BtVerPago, r->PnPagoCliente}, {r->BtCruceCuentas, r->PnCruceCuentas}, {r->BtCrucesFp, r->PnCrucesFp}};
        for (const auto &b : botones) {
            SCOPED_TRACE(b.boton->text().toStdString());
            r->GrPagos->setFocus();
            ASSERT_TRUE(tabule_hasta(r, b.boton));
            tecla(r.data(), Qt::Key_Space);
            EXPECT_TRUE(b.panel->isVisible());
            tecla(r.data(), Qt::Key_Escape);
            EXPECT_FALSE(b.panel->isVisible());
        }
        r->close();
    }
    QApplication::processEvents();
}

TEST_F(EgresoConsTest, TheCashPayablesAndCrossingsPanelsCloseWhenTheFocusLeavesThemTheBankPanelDoesNot)
{
    QPointer<Tfconsegresos> w = consegreso(egreso_demo("000001"));
    ASSERT_TRUE(w && w->abierta());
    // Each case opens its panel the way a user would, by key or by button, and cierra says whether
    // losing the focus is enough to close it; that is so for every panel here but the bank's.
    const struct {
        const char *caso;
        std::function<void()> abra;
        QGroupBox *panel;
        bool cierra;
    } casos[] = {
        {"cash", [&] { tecla(w.data(), Qt::Key_F4); }, w->PnCaja, true},
        {"payables", [&] { w->BtVerPago->click(); }, w->PnPagoCliente, true},
        {"crossings", [&] { w->BtCruceCuentas->click(); }, w->PnCruces, true},
        {"bank", [&] { tecla(w.data(), Qt::Key_F5); }, w->PnBanco, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.abra();
        ASSERT_TRUE(c.panel->isVisible());
        // The focus goes to a button of the screen, outside the panel.
        w->BtCruceCuentas->setFocus();
        // Lets whatever the focus change set off run before the panel is looked at. Giving the
        // button the focus does not press it, so the crossings do not open.
        QApplication::processEvents();
        EXPECT_EQ(c.panel->isVisible(), !c.cierra);
        // Reached by the bank's panel, which is still up after losing the focus: its own button
        // has to close it before the next check and before F4 is tried below.
        if (c.panel->isVisible())
            w->findChild<QPushButton *>(c.panel->objectName() + QStringLiteral("Aceptar"))->click();
        EXPECT_FALSE(w->modo_panel());
    }
    // A message over the screen is no leaving: the panel stays.
    tecla(w.data(), Qt::Key_F4);
    ASSERT_TRUE(w->PnCaja->isVisible());
    // A plain top-level window plays the message. The focus goes to another window instead of to
    // another widget of the consultation, and the panel has to tell the two apart. It is local, so
    // it is gone before TearDown closes the consultation.
    QWidget otra;
    otra.show();
    otra.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w->PnCaja->isVisible());
}

// --- annulled, missing, refused -------------------------------------------------------------------

TEST_F(EgresoConsTest, AnAnnulledDisbursementShowsWhyAndIsNeverPosted)
{
    const int id = egreso_demo("000005");
    ASSERT_GT(id, 0);
    PantallasSustitutas otras;
    otras.registre(QStringLiteral("Tfpreginterfaz"));
    otras.registre(QStringLiteral("Tfcontabiliza"));
    QPointer<Tfconsegresos> w = consegreso(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Egreso girado al proveedor equivocado"))) << w->LbAnulado->text().toStdString();
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    tecla(w.data(), Qt::Key_F11);
    // The key and the button are two ways to the same action, so both are tried: the disabled
    // button ignores click(), while the key needs its own check in the screen.
    w->BtContabilidad->click();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(otras.abiertas().isEmpty());
    EXPECT_EQ(comprobantes(62, id), 0);
}

TEST_F(EgresoConsTest, TheRightAskedDependsOnTheRunningModuleAndAMissingDisbursementIsTold)
{
    const QString demo = QString::number(egreso_demo("000001"));
    // With payables running the right asked is C. X PAGAR 31; with cash or inventory running it is
    // CAJA 41. Holding the other module's right does not help, as the two refused cases show. An
    // id that does not exist and an empty slot give the same message.
    const struct {
        const char *caso;
        const char *modulo;
        QList<std::pair<const char *, int>> derechos;   // empty: ADMIN
        QString id;
        QString mensaje;   // empty: it opens
    } casos[] = {
        {"a disbursement that is not there", "CAJA", {}, QStringLiteral("99999999"), kNoEgreso},
        {"none handed", "CAJA", {}, QString(), kNoEgreso},
        {"payables running, C. X PAGAR 31", "C. X PAGAR", {{"C. X PAGAR", 31}}, demo, QString()},
        {"payables running, only CAJA 41", "C. X PAGAR", {{"CAJA", 41}}, demo, kSinAcceso},
        {"cash running, CAJA 41", "CAJA", {{"CAJA", 41}}, demo, QString()},
        {"cash running, only C. X PAGAR 31", "CAJA", {{"C. X PAGAR", 31}}, demo, kSinAcceso},
        {"inventory running, CAJA 41", "INVENTARIO", {{"CAJA", 41}}, demo, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        dm.modulo_actual = QString::fromLatin1(c.modulo);
        // The cases without rights of their own run as administrator, so a refusal there can come
        // only from the missing document and not from the access check.
        if (c.derechos.isEmpty())
            administrador();
        else
            usuario(c.derechos);
        QPointer<Tfconsegresos> w = consulte<Tfconsegresos>("Tfconsegresos", cja.id_egreso, c.id);
        QApplication::processEvents();
        // The slot is emptied even when the screen refuses to open; otherwise the id would wait
        // there for the next consultation.
        EXPECT_TRUE(cja.id_egreso.isEmpty());
        if (c.mensaje.isEmpty()) {
            ASSERT_TRUE(w && w->abierta());
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            w->close();
        } else {
            EXPECT_EQ(infos(), QStringList{c.mensaje});
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        }
        QApplication::processEvents();
    }
    administrador();
}

// --- F11, F2, F12, the export ---------------------------------------------------------------------

TEST_F(EgresoConsTest, F11PostsADisbursementOnceInBothBooksThenOpensItsVoucher)
{
    // The NIIF year is set before anything is posted, since the loop below wants lines in that
    // book as well as in the local one.
    ano_niif(2000);
    const int id = egreso_demo("000003");
    // Starting from no voucher is what gives meaning to the count of 1 after F11, and to its still
    // being 1 after the later presses.
    ASSERT_EQ(comprobantes(62, id), 0);
    PantallasSustitutas otras;
    QStringList editados;
    otras.registre(QStringLiteral("Tfcontabiliza"));
    otras.registre(QStringLiteral("Tfedtmovimien"), [&](const QString &) { editados << cnt.id_comprobante; });
    QPointer<Tfconsegresos> w = consegreso(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    tecla(w.data(), Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    ASSERT_EQ(comprobantes(62, id), 1);
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        // The net of the payables account is the whole payment, 120000 in cash plus the customer's
        // invoice of 30000, and has to be the same in both books.
        EXPECT_GT(lineas(62, id, niif), 0);
        // What the supplier was paid leaves the payables; the cash and the customer invoice pay it.
        EXPECT_EQ(neto(62, id, QStringLiteral("220505"), niif), dec("150000"));
    }
    // A posted document must not stay in the table of pending postings, or it would be there to be
    // posted a second time.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 62 and COPE_IDDOC = ?"), {id}), 0);
    const QString consec =
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 62 and ENCO_IDREF = ?"), {id}).toString();

    // Posted: F11 opens its voucher for a holder of CONTABILIDAD 31, refuses the others, never posts again.
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(editados, QStringList{consec});
    // CAJA 41 is enough to consult a disbursement but not to see its voucher. The user changes
    // while the screen is open, so the right has to be read when F11 is pressed and not just on
    // opening.
    usuario({{"CAJA", 41}});
    dialogs.clear();
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
    EXPECT_EQ(editados.size(), 1);
    EXPECT_EQ(comprobantes(62, id), 1);
    administrador();
}

TEST_F(EgresoConsTest, F2HandsItToItsPrintF12OpensTheNotesAndThePayablesExportAsEgreso)
{
    PantallasSustitutas otras;
    QStringList abiertas;
    otras.registre(QStringLiteral("Tfimpregreso"), [&](const QString &c) { abiertas << c + u'=' + cja.id_egreso_impresion; });
    otras.registre(QStringLiteral("Tfnotasdoc"), [&](const QString &c) { abiertas << c + u'=' + dm.tipo_documento_consulta + u':' + dm.id_documento_consulta; });
    const int id = egreso_demo("000001");
    QPointer<Tfconsegresos> w = consegreso(id);
    ASSERT_TRUE(w && w->abierta());
    {
        // The closer for the print's window lives just for this block, around the one key that
        // opens it, and is gone before F12 is pressed.
        CierreVentanas cierre(QStringLiteral("Tfimpregreso"));
        tecla(w.data(), Qt::Key_F2);
    }
    tecla(w.data(), Qt::Key_F12);
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("Tfimpregreso=%1").arg(id), QStringLiteral("Tfnotasdoc=62:%1").arg(id)}));
    EXPECT_TRUE(w && w->isVisible()) << "the consultation stays";
    // A function key with a modifier held does nothing.
    abiertas.clear();
    // One key for each modifier: none of the three may print, open the notes or bring up a panel,
    // so the screen has to compare the modifiers along with the key.
    for (const auto &[k, mods] : {std::pair{Qt::Key_F2, Qt::ShiftModifier}, std::pair{Qt::Key_F12, Qt::ControlModifier},
                                  std::pair{Qt::Key_F4, Qt::AltModifier}})
        tecla(w.data(), k, mods);
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();
    EXPECT_FALSE(w->modo_panel());
    // The payables' "Guardar selección" proposes "egreso" among the five English types.
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("egreso"));
    EXPECT_TRUE(w->DgDetalle->englishExportTypes());
}

// --- the accounting grid ---------------------------------------------------------------------------

TEST_F(EgresoConsTest, TheAccountingGridChecksWhatIsTypedAndNothingIsWritten)
{
    const int id = egreso_demo("000004");
    ASSERT_GT(id, 0);
    const auto antes = egreso_entero(id);
    QPointer<Tfconsegresos> w = consegreso(id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_EQ(w->CContabilidad->recordCount(), 1);
    EXPECT_EQ(w->GrContabilidad->model()->rowCount(), 1);
    EXPECT_EQ(w->PiePagos->sum(QStringLiteral("EGCO_DEBITOS")), dec("85000"));
    EXPECT_EQ(w->PiePagos->sum(QStringLiteral("EGCO_CREDITOS")), dec("0"));
    // The cases type into the same single row, one after another, so their order counts: the
    // sub-centre 77 is accepted on its own and is still there when the unknown centre 99 is typed,
    // which then clears it. A value that is refused leaves its cell empty and does not bring back
    // what was there before.
    const struct {
        const char *caso, *campo, *texto;
        QString mensaje;
        const char *queda;   // what the cell holds after
    } casos[] = {
        {"an account that is not there", "CUEN_COD", "999999", QStringLiteral("La cuenta especificada no existe."), ""},
        {"an account that takes lines", "CUEN_COD", "110505", QString(), "110505"},
        {"a third party that is not there", "EGCO_NIT", "55501", QStringLiteral("Tercero no encontrado."), ""},
        {"a third party of the company", "EGCO_NIT", "860012345", QString(), "860012345"},
        {"a sub-centre, never checked alone", "EGCO_SUBC", "77", QString(), "77"},
        {"a centre that is not there", "EGCO_CENTRO", "99", QStringLiteral("Centro-subcentro no encontrado."), ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // The text is typed through the grid, as the checks belong to the entry of a cell; setting
        // the field in the dataset would not put the grid's part to the test.
        escriba_en_celda(w->GrContabilidad, w->CContabilidad, QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
        QApplication::processEvents();
        EXPECT_EQ(infos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        EXPECT_EQ(w->CContabilidad->text(QString::fromLatin1(c.campo)).trimmed(), QString::fromLatin1(c.queda));
    }
    // The centre not found empties the project and the sub-centre with it.
    EXPECT_TRUE(w->CContabilidad->text(QStringLiteral("EGCO_PROY")).trimmed().isEmpty());
    // The last case but one left 77 in this field, so finding it empty shows that the unknown
    // centre cleared it.
    EXPECT_TRUE(w->CContabilidad->text(QStringLiteral("EGCO_SUBC")).trimmed().isEmpty());
    // Closing after typing asks nothing and writes nothing.
    dialogs.clear();
    tecla(w.data(), Qt::Key_Escape);
    // An open cell edit may take the first Esc for itself; the second is pressed only if the
    // consultation is still there.
    if (w && w->isVisible())
        tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    // What was typed stayed in the screen's own dataset: the six tables hold the same rows as
    // before it was opened.
    EXPECT_EQ(egreso_entero(id), antes);
}

// --- the returned cheque ---------------------------------------------------------------------------

TEST_F(EgresoConsTest, AReturnedChequeShowsItsAccountChequeAndCustomer)
{
    const int id = devolucion_demo("000001");
    ASSERT_GT(id, 0);
    // A returned cheque is compared by its one row in DEVOLUCION_CHEQUES, taken before the first
    // consultation and checked after both have closed.
    const auto antes = filas(QStringLiteral("DEVOLUCION_CHEQUES"), QStringLiteral("DVCH_ID"), id);
    QPointer<Tfconsdevolucioncheque> w = consdevolucion(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(bnc.id_devolucion_cheque.isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de devolución de cheques"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("DC01"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdCtaNumero->text(), QStringLiteral("10234567891"));
    EXPECT_EQ(w->EdCtaCodigo->text(), QStringLiteral("001"));
    EXPECT_EQ(w->GbCheque->title(), QStringLiteral("Datos del cheque a devolver "));
    EXPECT_EQ(w->EdBanco->text(), QStringLiteral("07"));
    EXPECT_EQ(w->EdCuenta->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(w->EdNroCheque->text(), QStringLiteral("000777"));
    EXPECT_EQ(w->EdMonto->text(), monto("50000"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Cheque devuelto por fondos insuficientes"));
    EXPECT_EQ(w->EdNitTercero->text(), kClinica);
    EXPECT_FALSE(w->EdTercero->text().isEmpty());
    // The box follows the document: checked for 000001, which charges the customer again, and
    // unchecked for 000002 below.
    EXPECT_TRUE(w->CkCartera->isChecked());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc:Cancelar"));
    EXPECT_FALSE(w->BtNotas->isVisible());
    w->close();
    QApplication::processEvents();

    // One that does not charge the customer again.
    QPointer<Tfconsdevolucioncheque> n = consdevolucion(devolucion_demo("000002"));
    ASSERT_TRUE(n && n->abierta());
    EXPECT_FALSE(n->CkCartera->isChecked());
    EXPECT_EQ(n->EdCtaNumero->text(), QStringLiteral("0550123456"));
    n->close();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(filas(QStringLiteral("DEVOLUCION_CHEQUES"), QStringLiteral("DVCH_ID"), id), antes);
}

TEST_F(EgresoConsTest, AMissingReturnedChequeAUserWithoutTheRightAndAnAnnulledOne)
{
    // A returned cheque asks for BANCOS 41. CAJA 41, which opens a disbursement when cash is
    // running, is refused here. The missing document is looked for as administrator, so that its
    // message is not hidden by a refusal.
    const struct {
        const char *caso;
        QList<std::pair<const char *, int>> derechos;
        QString id;
        QString mensaje;
    } casos[] = {
        {"not there", {}, QStringLiteral("99999999"), kNoDevolucion},
        {"a user without BANCOS 41", {{"CAJA", 41}}, QString::number(devolucion_demo("000001")), kSinAcceso},
        {"a user with BANCOS 41", {{"BANCOS", 41}}, QString::number(devolucion_demo("000001")), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        if (c.derechos.isEmpty())
            administrador();
        else
            usuario(c.derechos);
        QPointer<Tfconsdevolucioncheque> w =
            consulte<Tfconsdevolucioncheque>("Tfconsdevolucioncheque", bnc.id_devolucion_cheque, c.id);
        QApplication::processEvents();
        // As with the disbursement, the slot is emptied whether the screen opens or refuses.
        EXPECT_TRUE(bnc.id_devolucion_cheque.isEmpty());
        if (c.mensaje.isEmpty()) {
            ASSERT_TRUE(w && w->abierta());
            w->close();
        } else {
            EXPECT_EQ(infos(), QStringList{c.mensaje});
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        }
        QApplication::processEvents();
    }
    administrador();

    // Annulled: why, and F11 does nothing.
    const int anulada = devolucion_demo("000003");
    // Under these two names the choice of interface and the posting screen would be recorded if
    // F11 took any step for the annulled cheque.
    PantallasSustitutas otras;
    otras.registre(QStringLiteral("Tfpreginterfaz"));
    otras.registre(QStringLiteral("Tfcontabiliza"));
    QPointer<Tfconsdevolucioncheque> w = consdevolucion(anulada);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("El banco devolvio el cheque por error"))) << w->LbAnulado->text().toStdString();
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    dialogs.clear();
    tecla(w.data(), Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(otras.abiertas().isEmpty());
    EXPECT_EQ(comprobantes(77, anulada), 0);
}

TEST_F(EgresoConsTest, F11PostsAReturnedChequeWithTheInterfaceOfItsAccountThenOpensItsVoucher)
{
    ano_niif(2000);
    // Set before either cheque is consulted and put back to NO as the last step, since it is a row
    // of the configuration table and outlives the screens.
    configure("BANCOS", "DEVOLUCIONES", "CONSECUTIVOS POR CUENTA", "SI");
    // Makes interface 2 ask for confirmation, which is why the posting screen is expected to open
    // for the cheque of the current account.
    exec(QStringLiteral("update INTERFAZ_BANCOS set INBA_CONFIRMAR = 'S' where INBA_ID = 2"));
    PantallasSustitutas otras;
    QStringList revisados, editados;
    // Notes the type and id handed to the posting screen at the moment it opens; for the cheque
    // posted below that has to be 77 and its id, once.
    otras.registre(QStringLiteral("Tfcontabiliza"), [&](const QString &) {
        revisados << QStringLiteral("%1:%2").arg(dm.tipo_documento_contabilizar).arg(dm.id_documento_contabilizar);
    });
    otras.registre(QStringLiteral("Tfedtmovimien"), [&](const QString &) { editados << cnt.id_comprobante; });

    // DC01 000002 is of the savings account, which no interface of the prefix serves by itself.
    const int otra = devolucion_demo("000002");
    QPointer<Tfconsdevolucioncheque> o = consdevolucion(otra);
    ASSERT_TRUE(o && o->abierta());
    dialogs.clear();
    tecla(o.data(), Qt::Key_F11);
    // Warnings and information messages are joined, so the check wants exactly one message between
    // the two kinds without fixing which kind it is.
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Warning) + infos(),
              QStringList{QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")});
    // With no interface for its account the document stays without a voucher; the message alone
    // would not prove that nothing was posted.
    EXPECT_EQ(comprobantes(77, otra), 0);
    o->close();
    QApplication::processEvents();

    // DC01 000001 is of the current account: its interface asks for the review.
    const int id = devolucion_demo("000001");
    QPointer<Tfconsdevolucioncheque> w = consdevolucion(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    {
        // F11 brings up the posting screen for this account's interface, and the closer shuts it
        // within the block. The voucher has to exist once the key returns.
        CierreVentanas cierre(QStringLiteral("Tfcontabiliza"));
        tecla(w.data(), Qt::Key_F11);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    ASSERT_EQ(comprobantes(77, id), 1);
    EXPECT_EQ(revisados, QStringList{QStringLiteral("77:%1").arg(id)});
    for (bool niif : {false, true})
        EXPECT_GT(lineas(77, id, niif), 0) << niif;
    const QString consec =
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 77 and ENCO_IDREF = ?"), {id}).toString();
    // The same key on the same open screen now finds the voucher and opens it in the editor; the
    // count below shows that it did not post again.
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(editados, QStringList{consec});
    EXPECT_EQ(comprobantes(77, id), 1);
    configure("BANCOS", "DEVOLUCIONES", "CONSECUTIVOS POR CUENTA", "NO");
}

// --- the openers --------------------------------------------------------------------------------------

TEST_F(EgresoConsTest, TheCustomersMovementsTheCrossingsAndTheNumberCheckOpenThem)
{
    // The clinic's returned cheque charged back is a row of its movements: F4 opens it.
    ter.nit_seleccionado = kClinica;
    QPointer<Tfmovcliente> m = ui::ScreenBase::create<Tfmovcliente>();
    ASSERT_TRUE(m);
    // Created outside the usual opener, so it is told to delete itself when close() is called at
    // the end of this part.
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->show();
    // The range runs from 2000 to 2099 so that the cheque's row is loaded whatever its date, and
    // it has to be set before cargue() reads it.
    m->DtInicial->setDate(QDate(2000, 1, 1));
    m->DtFinal->setDate(QDate(2099, 12, 31));
    ASSERT_TRUE(m->cargue());
    // Stays at -1 when no row matches, which the ASSERT after the loop catches before the value is
    // used as a row of the grid.
    int fila = -1;
    for (int r = 0; r < m->CMovimientos->recordCount(); ++r) {
        const QVariantList v = m->CMovimientos->rowValues(r);
        // Both texts are trimmed before comparing, and the number is matched by its ending, so a
        // prefix in front of 000001 does not matter.
        if (v.value(m->CMovimientos->fieldIndex(QStringLiteral("TIPODOC"))).toString().trimmed() == QLatin1String("DEVOCHEQ") &&
            v.value(m->CMovimientos->fieldIndex(QStringLiteral("NUMERO"))).toString().trimmed().endsWith(QLatin1String("000001")))
            fila = r;
    }
    ASSERT_GE(fila, 0);
    m->GrMovimientos->setFocus();
    // F4 acts on the current row, so that row is chosen first. The position found in the dataset
    // is used as the grid's row, which holds as long as the grid shows the records in the
    // dataset's order.
    m->GrMovimientos->setCurrentIndex(m->GrMovimientos->model()->index(fila, 0));
    QTest::keyClick(m->GrMovimientos, Qt::Key_F4);
    QApplication::processEvents();
    QPointer<Tfconsdevolucioncheque> d = qobject_cast<Tfconsdevolucioncheque *>(pantalla_visible("Tfconsdevolucioncheque"));
    ASSERT_TRUE(d && d->abierta());
    // Shows that the movements screen handed over the id of the chosen row, and not merely that
    // some returned cheque was opened.
    EXPECT_EQ(d->id_documento(), devolucion_demo("000001"));
    EXPECT_TRUE(bnc.id_devolucion_cheque.isEmpty());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    d->close();
    m->close();
    QApplication::processEvents();

    // The document crossings open both kinds by their types.
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(62), QStringLiteral("Tfconsegresos"));
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(77), QStringLiteral("Tfconsdevolucioncheque"));

    // The number check finds them and leaves their ids in their slots.
    EXPECT_TRUE(dm.existe_numero(62, QStringLiteral("CE01"), QStringLiteral("3")));
    // The number is given as "3" and the document is stored as 000003, so the check has to
    // complete the number with zeros before searching.
    EXPECT_EQ(cja.id_egreso, QString::number(egreso_demo("000003")));
    EXPECT_TRUE(dm.existe_numero(77, QStringLiteral("DC01"), QStringLiteral("2")));
    EXPECT_EQ(bnc.id_devolucion_cheque, QString::number(devolucion_demo("000002")));
    EXPECT_FALSE(dm.existe_numero(77, QStringLiteral("DC01"), QStringLiteral("999999")));
    // A failed search empties the slot that the previous, successful one had filled; otherwise a
    // consultation opened next would show the wrong cheque.
    EXPECT_TRUE(bnc.id_devolucion_cheque.isEmpty());
    // No consultation was opened to use up this id, so the slot is cleared by hand.
    cja.id_egreso.clear();
}

}  // namespace
}  // namespace egreso_cons
