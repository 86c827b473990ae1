// The account movements of a customer: the opening and closing balances, the range and the branch,
// the consultation of a movement's document (or the message of a kind without one), the applied
// payments and the provisional receipt.

#include "fixture_clientes.h"

#include "parties/movcliente.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "receivables/dmbnc.h"
#include "receivables/dmcja.h"
#include "sales/dmfact.h"
#include "support/sustitutas.h"
#include "support/titulos_rejilla.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace movimientos_cliente {

class MovclienteTest : public pruebas_clientes::ClientesTest {
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp, so without this check
        // the inserts below would still run on a half-prepared company.
        if (HasFatalFailure())
            return;
        cliente_de(kNit, QStringLiteral("FERRETERIA EL TORNILLO FELIZ"));
        // December 2026 (the clock's month): 1,000.00 owed from November, an invoice of 500.00 and a
        // receipt of 200.00 that pays part of it.
        movimiento(kNit, 31, 100, 31, 100, QDate(2026, 11, 20), "1000", QStringLiteral("FV01"), QStringLiteral("00000100"));
        // Type and id equal the reference, so the invoice stands on its own account; the positive
        // value is a debit. "02" is the customer's branch (MVCL_SUCURSAL), not the company's
        // branch (SUCU_ID), which stays unset.
        movimiento(kNit, 31, 101, 31, 101, QDate(2026, 12, 3), "500", QStringLiteral("FV01"), QStringLiteral("00000101"),
                   QStringLiteral("02"));
        // The reference 31/101 ties the receipt to the invoice above, and the negative value makes
        // it a credit: the invoice's own balance becomes 500 - 200 = 300.
        movimiento(kNit, 61, 102, 31, 101, QDate(2026, 12, 8), "-200", QStringLiteral("RC01"), QStringLiteral("00000007"),
                   QStringLiteral("02"));
    }

    // Opens the screen the way a caller does: the customer travels in ter.nit_seleccionado, which
    // has to be set before the screen is created. The screen empties it on opening, so it is
    // written again here for each opening.
    Tfmovcliente *abra_movimientos(const QString &nit = kNit)
    {
        ter.nit_seleccionado = nit;
        auto *w = ui::ScreenBase::create<Tfmovcliente>();
        activate(w);
        return w;
    }
    // First grid row whose raw TIPODOC equals the given code, or -1 when the range holds none. It
    // reads the raw value rather than the displayed text, because the grid may show a kind under
    // another wording. Callers that go on to use the row check for -1 first or rely on the kind
    // being in the ledger.
    static int fila_de(Tfmovcliente *w, const QString &tipodoc)
    {
        QAbstractItemModel *m = w->GrMovimientos->model();
        const int c = w->CMovimientos->columnOfField(QStringLiteral("TIPODOC"));
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, c).data(db::ClientDataSet::RawValueRole).toString() == tipodoc)
                return r;
        return -1;
    }
    static void elija(Tfmovcliente *w, int fila)
    {
        // The focus goes to the grid first so that the key a test sends next acts on the row
        // chosen here.
        w->GrMovimientos->setFocus();
        w->GrMovimientos->setCurrentIndex(w->GrMovimientos->model()->index(fila, 0));
    }

    // Static because abra_movimientos uses it as a default argument, which a non-static member
    // cannot be.
    static inline const QString kNit = QStringLiteral("600000001");
    // These data modules are built with the fixture, before SetUp, and destroyed after TearDown
    // has removed the open screens, so a screen does not outlive the slots it writes to.
    Tfdmfact fact;
    Tfdmcja cja;
    Tfdmbnc bnc;
};

// The grid shows the movement's columns in their order, whatever order the procedure answers them in.
TEST_F(MovclienteTest, TheGridShowsTheMovementsColumnsInTheirOrder)
{
    Tfmovcliente *w = abra_movimientos();
    ASSERT_GT(w->CMovimientos->recordCount(), 0);
    EXPECT_EQ(titulos_rejilla(w->GrMovimientos),
              (QStringList{QStringLiteral("Tipo documento"), QStringLiteral("Sucur."), QStringLiteral("Pref."),
                           QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Concepto"),
                           QStringLiteral("Saldo Doc."), QStringLiteral("Debito"), QStringLiteral("Credito"),
                           QStringLiteral("Dias"), QStringLiteral("Saldo")}));
    // The values stay with their columns.
    const int f = fila_de(w, QStringLiteral("FACTVENT"));
    // Fatal, since a row of -1 would make the comparisons below read an invalid index.
    ASSERT_GE(f, 0);
    QAbstractItemModel *m = w->GrMovimientos->model();
    // Two numberings meet here: columnOfField gives the grid's column, fieldIndex the field's
    // place in the record. Using one for the other would compare different fields once the grid's
    // order departs from the procedure's. Both sides are trimmed, so padding does not count as a
    // difference.
    EXPECT_EQ(m->index(f, w->CMovimientos->columnOfField(QStringLiteral("SUCURSAL"))).data().toString().trimmed(),
              w->CMovimientos->rowValues(f).value(w->CMovimientos->fieldIndex(QStringLiteral("SUCURSAL"))).toString().trimmed());
    EXPECT_EQ(m->index(f, w->CMovimientos->columnOfField(QStringLiteral("PREFIJO"))).data().toString().trimmed(),
              QStringLiteral("FV01"));
}

// Traces the whole sum: 1,000 from November opens the month, the invoice raises it to 1,500 and
// the receipt lowers it to 1,300. The November row counts only in the opening balance, which is
// why the grid holds two records and not three.
TEST_F(MovclienteTest, TheClosingBalanceIsTheOpeningOnePlusDebitsLessCredits)
{
    auto *w = abra_movimientos();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimientos"));
    EXPECT_EQ(w->size(), QSize(890, 357));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_EQ(w->EdNit->text(), kNit);
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("FERRETERIA EL TORNILLO FELIZ"));
    // The current month.
    EXPECT_EQ(w->DtInicial->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->DtFinal->date(), QDate(2026, 12, 31));
    EXPECT_EQ(w->CMovimientos->recordCount(), 2);
    EXPECT_EQ(w->EdSaldoInicial->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("1,300.00"));
    EXPECT_EQ(w->PieMovimientos->text(QStringLiteral("DEBITO")), QStringLiteral("500.00"));
    EXPECT_EQ(w->PieMovimientos->text(QStringLiteral("CREDITO")), QStringLiteral("200.00"));
    // The invoice's own balance and the running balance, with the customer's branch and prefix.
    const int factura = fila_de(w, QStringLiteral("FACTVENT"));
    ASSERT_GE(factura, 0);
    QAbstractItemModel *m = w->GrMovimientos->model();
    const auto celda = [&](int fila, const char *campo) {
        return w->GrMovimientos->displayText(m->index(fila, w->CMovimientos->columnOfField(QString::fromLatin1(campo))));
    };
    // SALDODOC is what is left of this one invoice, 500 - 200 = 300, whereas SALDO runs over the
    // account and at this row stands at 1,000 + 500 = 1,500, before the receipt.
    EXPECT_EQ(celda(factura, "SALDODOC"), QStringLiteral("300.00"));
    EXPECT_EQ(celda(factura, "SALDO"), QStringLiteral("1,500.00"));
    EXPECT_EQ(celda(factura, "SUCURSAL"), QStringLiteral("02"));
    EXPECT_EQ(celda(factura, "PREFIJO"), QStringLiteral("FV01"));
    EXPECT_EQ(celda(fila_de(w, QStringLiteral("RECICAJA")), "SALDO"), QStringLiteral("1,300.00"));
    // A user without branch chooses among the company's branches.
    EXPECT_TRUE(w->CbAgencias->isVisible());
    EXPECT_EQ(w->CbAgencias->currentText(), QStringLiteral("Todas"));
    EXPECT_FALSE(w->CbMoneda->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(MovclienteTest, ChangingADateReadsAgainAndAnEmptyRangeHasNoBalance)
{
    auto *w = abra_movimientos();
    // Only the end date: the receipt of the 8th falls out at once.
    digite(w->DtFinal, QStringLiteral("2026/12/05"));
    // Only the invoice of the 3rd is left, so the closing balance is 1,000 + 500 = 1,500.
    EXPECT_EQ(w->CMovimientos->recordCount(), 1);
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("1,500.00"));
    // A range without movements.
    digite(w->DtInicial, QStringLiteral("2025/01/01"));
    // The start was moved back first, so the range never runs backwards between the two entries.
    // January 2025 also lies before the oldest ledger row, of 20 November 2026, so nothing is
    // carried into the opening balance either.
    digite(w->DtFinal, QStringLiteral("2025/01/31"));
    EXPECT_EQ(w->CMovimientos->recordCount(), 0);
    EXPECT_EQ(w->EdSaldoInicial->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("0.00"));
    // F4 with nothing to consult: the message, and the screen closes.
    QPointer<Tfmovcliente> vigia(w);
    tecla(Qt::Key_F4);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No Existe un Documento a Consultar")});
    // Closing may delete the screen or merely hide it; the QPointer turns null on deletion, so
    // both outcomes can be checked without touching a dead object.
    EXPECT_TRUE(!vigia || !vigia->isVisible());
}

TEST_F(MovclienteTest, TheHandedRangeAndTheBranchOfTheUser)
{
    // The range is handed over as text in the shared data module and is good for one opening: the
    // screen clears the flag and the dates, so later openings fall back to the current month.
    dm.modo_consulta = true;
    dm.fecha_inicial_consulta = QStringLiteral("2026/11/01");
    dm.fecha_final_consulta = QStringLiteral("2026/11/30");
    auto *w = abra_movimientos();
    EXPECT_FALSE(dm.modo_consulta);
    EXPECT_TRUE(dm.fecha_inicial_consulta.isEmpty());
    EXPECT_EQ(w->DtInicial->date(), QDate(2026, 11, 1));
    EXPECT_EQ(w->CMovimientos->recordCount(), 1);
    // The row of 20 November now falls inside the range, so it counts as a movement and no longer
    // as opening balance.
    EXPECT_EQ(w->EdSaldoInicial->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("1,000.00"));
    w->close();

    // A movement of branch 2: a user of branch 1 does not see it, never chooses a branch.
    movimiento(kNit, 41, 103, 41, 103, QDate(2026, 12, 10), "80", QStringLiteral("ND01"), QStringLiteral("000003"),
               QStringLiteral("01"), {}, 2);
    // The rows written without a SUCU_ID still count for a user of branch 1; only the 80 of branch
    // 2 is left out, so the closing balance stays at 1,300.
    dm.agencia_usuario = 1;
    w = abra_movimientos();
    EXPECT_FALSE(w->CbAgencias->isVisible());
    EXPECT_EQ(w->sucursal(), 1);
    EXPECT_EQ(fila_de(w, QStringLiteral("NOTADBCL")), -1);
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("1,300.00"));
    w->close();
    // Zero stands for a user without a branch, who sees every row: 1,300 + 80 = 1,380.
    dm.agencia_usuario = 0;
    w = abra_movimientos();
    EXPECT_GE(fila_de(w, QStringLiteral("NOTADBCL")), 0);
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("1,380.00"));
    // Choosing branch 1 in "Agencias:".
    const QString rama = value(QStringLiteral("select SUCU_NOMBRE from SUCURSALES where SUCU_ID = 1")).toString();
    // The name is read from SUCURSALES so that findText matches the list's entry whatever the demo
    // company calls the branch.
    w->CbAgencias->setCurrentIndex(w->CbAgencias->findText(rama));
    EXPECT_EQ(w->sucursal(), 1);
    EXPECT_EQ(fila_de(w, QStringLiteral("NOTADBCL")), -1);
}

TEST_F(MovclienteTest, AMovementOpensTheConsultationOfItsDocument)
{
    // Type 44 shows as PAGOCLIE; the 55 is its provisional receipt, which F7 opens. The type 50
    // row below shows as CAUSCRED, a kind without a consultation.
    movimiento(kNit, 44, 104, 31, 101, QDate(2026, 12, 9), "-10", {}, {}, QStringLiteral("01"), 55);
    movimiento(kNit, 50, 105, 50, 105, QDate(2026, 12, 11), "5");
    PantallasSustitutas otras;
    QStringList vistos;
    otras.registre(QStringLiteral("Tfconsfactventa"), [&](const QString &c) { vistos << c + u'=' + fact.id_factura; });
    otras.registre(QStringLiteral("Tfconsrecicaja"), [&](const QString &c) { vistos << c + u'=' + cja.id_recibo_caja; });
    otras.registre(QStringLiteral("Tfabonoscli"), [&](const QString &c) {
        vistos << c + u'=' + dm.tipo_documento_consulta + u'/' + dm.id_documento_consulta;
    });
    otras.registre(QStringLiteral("Tfconsreciprov"), [&](const QString &c) { vistos << c + u'=' + cja.id_recibo_provisional; });
    auto *w = abra_movimientos();
    // Each case is a row's kind, the key pressed on it and what must follow. The order matters a
    // little: the PAGOCLIE case leaves its id in car.id_pago_cliente, which is checked after the
    // loop.
    const struct {
        const char *tipodoc;
        Qt::Key tecla;
        const char *visto;   // empty: nothing opens
        const char *mensaje;
    } casos[] = {
        {"FACTVENT", Qt::Key_F4, "Tfconsfactventa=101", nullptr},
        {"FACTVENT", Qt::Key_Return, "Tfconsfactventa=101", nullptr},
        {"RECICAJA", Qt::Key_F4, "Tfconsrecicaja=102", nullptr},
        {"PAGOCLIE", Qt::Key_F4, "", nullptr},   // a payment only fills its slot
        {"CAUSCRED", Qt::Key_F4, "", "Consulte el Documento en el Módulo Correspondiente"},
        {"FACTVENT", Qt::Key_F8, "Tfabonoscli=31/101", nullptr},
        {"RECICAJA", Qt::Key_F8, "", nullptr},
        {"PAGOCLIE", Qt::Key_F7, "Tfconsreciprov=55", nullptr},
        {"FACTVENT", Qt::Key_F7, "", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipodoc) + " " + std::to_string(c.tecla));
        vistos.clear();
        dialogs.clear();
        // An earlier case may have opened another screen, so this one is made active again before
        // keys are sent.
        activate(w);
        const int fila = fila_de(w, QString::fromLatin1(c.tipodoc));
        ASSERT_GE(fila, 0);
        elija(w, fila);
        tecla(c.tecla);
        EXPECT_EQ(vistos, c.visto[0] ? QStringList{QString::fromLatin1(c.visto)} : QStringList());
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_TRUE(w->isVisible());
    }
    // Written by F4 on the payment row; the cases after it leave the slot alone.
    EXPECT_EQ(car.id_pago_cliente, QStringLiteral("104"));
    // The provisional receipt's key is alive only on a row that came from one.
    elija(w, fila_de(w, QStringLiteral("PAGOCLIE")));
    EXPECT_TRUE(w->BtRecibo->isEnabled());
    elija(w, fila_de(w, QStringLiteral("FACTVENT")));
    EXPECT_FALSE(w->BtRecibo->isEnabled());
    // Rows of a provisional receipt are written in red.
    const QModelIndex pago = w->GrMovimientos->model()->index(fila_de(w, QStringLiteral("PAGOCLIE")), 0);
    EXPECT_EQ(pago.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    otras.quite();
    // Without the consultation screen: it says where to look, and no slot is left holding the id.
    fact.id_factura.clear();
    // The cases above left 101 in the invoice slot; it has just been emptied, so finding it empty
    // after F4 shows that this key press kept nothing.
    dialogs.clear();
    elija(w, fila_de(w, QStringLiteral("FACTVENT")));
    tecla(Qt::Key_F4);
    EXPECT_TRUE(fact.id_factura.isEmpty());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Consulte el Documento en el Módulo Correspondiente")});
}

// Every kind with a consultation (F4) or applied payments (F8): while that screen is not part of the
// program the clerk is told to look in its own module, and no slot keeps the id; once it is, it opens.
TEST_F(MovclienteTest, AConsultationNotPartOfTheProgramSaysWhereToLook)
{
    // One row for each further kind, with ids of their own (201 to 206), so the id found in a slot
    // tells which document was handed over.
    movimiento(kNit, 41, 201, 41, 201, QDate(2026, 12, 4), "30");
    movimiento(kNit, 42, 202, 42, 202, QDate(2026, 12, 5), "-20");
    movimiento(kNit, 43, 203, 31, 101, QDate(2026, 12, 6), "-10");
    movimiento(kNit, 45, 204, 45, 204, QDate(2026, 12, 7), "-40");
    movimiento(kNit, 33, 205, 31, 101, QDate(2026, 12, 9), "-15");
    movimiento(kNit, 77, 206, 77, 206, QDate(2026, 12, 10), "25");
    const QString consulte = QStringLiteral("Consulte el Documento en el Módulo Correspondiente");
    const struct {
        const char *tipodoc;
        Qt::Key tecla;
        const char *clase;
        int tipo;   // the slot that takes the id (0: the applied payments' hand-off)
    } casos[] = {
        {"FACTVENT", Qt::Key_F4, "Tfconsfactventa", 31},
        {"DEVOLCLI", Qt::Key_F4, "Tfconsdevolucion", 33},
        {"NOTADBCL", Qt::Key_F4, "Tfconsnotadebicar", 41},
        {"NOTACRCL", Qt::Key_F4, "Tfconsnotacredcar", 42},
        {"APLICACL", Qt::Key_F4, "TfconsaplicaCar", 43},
        {"ANTICLIE", Qt::Key_F4, "Tfconsanticipocar", 45},
        {"RECICAJA", Qt::Key_F4, "Tfconsrecicaja", 61},
        {"DEVOCHEQ", Qt::Key_F4, "Tfconsdevolucioncheque", 77},
        {"FACTVENT", Qt::Key_F8, "Tfabonoscli", 0},
        {"DEVOLCLI", Qt::Key_F8, "Tfabonoscli", 0},
        {"NOTADBCL", Qt::Key_F8, "Tfabonoscli", 0},
        {"NOTACRCL", Qt::Key_F8, "Tfabonoscli", 0},
        {"ANTICLIE", Qt::Key_F8, "Tfabonoscli", 0},
    };
    auto *w = abra_movimientos();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipodoc) + " " + c.clase);
        const QString clase = QString::fromLatin1(c.clase);
        // Reads whichever slot the current case is about, at the moment of the call. For the
        // applied payments it joins type and id, so 31 and 101 give "31101": empty only when both
        // are, and still ending in the document's id.
        auto ranura = [&]() -> QString {
            if (c.tipo == 0)
                return dm.tipo_documento_consulta + dm.id_documento_consulta;
            // The advance's id is read from the receivables module itself, not through dm.ranura.
            if (c.tipo == 45)
                return car.id_anticipo_cliente;
            // ranura can answer null for a type without a slot; that reads as empty here.
            const QString *r = dm.ranura(c.tipo);
            return r ? *r : QString();
        };
        // Not part of the program (a screen of this program is only opened).
        if (!RegistroPantallas::instancia().existe(clase)) {
            dialogs.clear();
            activate(w);
            elija(w, fila_de(w, QString::fromLatin1(c.tipodoc)));
            tecla(c.tecla);
            EXPECT_EQ(infos(), QStringList{consulte});
            EXPECT_TRUE(ranura().isEmpty()) << ranura().toStdString();
            EXPECT_TRUE(w->isVisible());
        }
        // Part of it: the screen opens with the document, and nothing is said.
        PantallasSustitutas otras;
        QStringList vistos;
        otras.registre(clase, [&](const QString &) { vistos << ranura(); });
        dialogs.clear();
        activate(w);
        elija(w, fila_de(w, QString::fromLatin1(c.tipodoc)));
        tecla(c.tecla);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
        // Fatal, because vistos.first() below needs an entry; it also catches a screen opened
        // twice.
        ASSERT_EQ(vistos.size(), 1);
        EXPECT_TRUE(vistos.first().endsWith(w->CMovimientos->rowValues(fila_de(w, QString::fromLatin1(c.tipodoc)))
                                                .value(w->CMovimientos->fieldIndex(QStringLiteral("IDDOC")))
                                                .toString()))
            << vistos.first().toStdString();
        // Tfabonoscli appears in five cases. Left registered, it would make the next of them skip
        // the check of the missing screen.
        otras.quite();
        dm.tipo_documento_consulta.clear();
        dm.id_documento_consulta.clear();
        car.id_anticipo_cliente.clear();
        if (QString *r = dm.ranura(c.tipo))
            r->clear();
    }
}

TEST_F(MovclienteTest, TheCurrencyListIsOfferedWhenConfigured)
{
    setConfig("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", QStringLiteral("SI"));
    exec(QStringLiteral("insert into TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) values (1, 'DOLARES')"));
    // Moves the receipt alone to currency 1. The list starts at currency 0, where the two invoices
    // remain: 1,000 + 500 = 1,500.
    exec(QStringLiteral("update MOVIMIENTO_CLIENTES set TIMO_COD = 1 where MVCL_IDDOC = 102"));
    auto *w = abra_movimientos();
    EXPECT_TRUE(w->CbMoneda->isVisible());
    EXPECT_EQ(w->moneda(), 0);
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("1,500.00"));
    w->CbMoneda->setCurrentIndex(w->CbMoneda->findData(1));
    // In currency 1 there is only the receipt and nothing from before December, so the closing
    // balance is 0 - 200 = -200.
    EXPECT_EQ(w->CMovimientos->recordCount(), 1);
    EXPECT_EQ(w->EdSaldoFinal->text(), QStringLiteral("-200.00"));
}

}  // namespace movimientos_cliente
