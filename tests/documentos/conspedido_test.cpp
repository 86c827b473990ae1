// The customer order's consultation over the demo's orders, driven by keys: the order whole and read
// only while it is approved or carries no approval mark; an order not yet approved edited and written
// by F2 (quantities, a line removed, the header's boxes, the totals the database works out again from
// the lines), refused without lines; the totals worked out on the screen once the order is shown in
// its own currency (the rounding to the company's power of ten, halves to the even multiple; the
// withholdings of a base that only equals the customer's; a footer discount above the subtotal); the
// item change with its audit row in one transaction; and no print while the order's print is not part
// of the program.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"

#include "documents/definicion.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/recordingdialogs.h"
#include "sales/conspedido.h"
#include "sales/dmfact.h"
#include "sales/imprpedido.h"
#include "sales/pantallas_ventas.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/sustitutas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace conspedido {

using db::Decimal;
using entrada_fixture::EntradaTest;

// Expected label texts go through the same formatter and display style as the screen, so a
// comparison checks the amount to two decimals. Tests that write a literal such as "18,500.00"
// also pin the separators.
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }
// The parse result is dereferenced without a check, so the text has to be a valid number with a
// point for decimals, as in "99999.99".
Decimal dec(const char *texto) { return *db::toDecimal(QString::fromLatin1(texto)); }

// Fixture shared by the cases below. It finds two demo orders of prefix PD, 000001 taken as the
// approved one and 000002 as the one still open, and several cases count on each having exactly
// two lines. Cases prepare their own data with direct updates, open the screen through `consulte`,
// drive it by keys and then compare the stored rows with a snapshot from `filas`.
class ConsPedidoTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is asked for
        // here. Without it the queries below would run on a half-built environment.
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        // The order's print stands in here and closes as soon as it is shown: these cases are about what
        // the consultation writes (its own tests drive the real one).
        impresion_.registre(QStringLiteral("Tfimprpedido"), [this](const QString &) {
            // Held by a QPointer because the widget may be gone by the time the timer fires; the
            // lambda then finds null and does nothing.
            QPointer<QWidget> hecha = impresion_.abiertas().last();
            // A zero timer fires when the event loop next runs, after the code that is opening the
            // print has gone on. Closing the widget right here would happen in the middle of its
            // own opening.
            QTimer::singleShot(0, [hecha] {
                if (hecha)
                    hecha->close();
            });
        });
        // Each setting the expectations depend on is fixed here. The rounding power -2 means
        // totals to the cent, since the unit is ten to that power; the rounding case changes it to
        // 2 for hundreds.
        setConfigs({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "SI"},
                    {"FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "-2"},
                    {"FACTURACION", "PEDIDOS", "DESCUENTO PIE PEDIDO IGUAL A SUMA DE DESCUENTOS POR ITEM", "NO"},
                    {"FACTURACION", "FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES", "NO"}});
        aprobado = pedido("000001");
        abierto = pedido("000002");
        // A missing order comes back as id 0. Stopping here names the real cause, where later
        // every update by id would quietly touch no row.
        ASSERT_GT(aprobado, 0);
        ASSERT_GT(abierto, 0);
    }
    // Looks the order up by its number because ids belong to the database. A result that is not a
    // number turns into 0, which SetUp rejects.
    int pedido(const char *numero)
    {
        return value(QStringLiteral("select PEDI_ID from PEDIDOS where PREF_PRE = 'PD' and PEDI_NUMERO = ?"), {QString::fromLatin1(numero)})
            .toInt();
    }
    // The column name is placed in the SQL text because a column can't be a bound parameter; the
    // id is bound. Each call reads the database again, so calling it before and after an action
    // compares two stored states.
    Decimal de_pedido(const char *columna, int id)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select %1 from PEDIDOS where PEDI_ID = ?").arg(QLatin1String(columna)), {id}));
    }
    // Snapshot of an order's rows with all their columns, used to prove that an action wrote
    // nothing. The lists are compared by position, so the rows are sorted, here by the table's
    // second column; without an order the database could return equal rows in another sequence.
    QList<QVariantList> filas(const char *tabla, int id)
    {
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where PEDI_ID = ? order by 2").arg(QLatin1String(tabla)), {id}))
            out << r.values();
        return out;
    }
    // The id travels in the order slot of `fact`, the way other screens open this one. The result
    // is a QPointer, which turns null if the screen is deleted on closing, so cases test
    // `w.isNull()` before using it after a close.
    QPointer<Tfconspedido> consulte(int id) { return abra_consulta_venta<Tfconspedido>(fact.id_pedido, "Tfconspedido", id); }
    // Reads the text the grid shows, already formatted. Cases that need the full precision read
    // `CDetalle` instead.
    static QString celda(Tfconspedido *w, int fila, const char *campo) { return celda_consulta(w->DgDetalle, fila, campo); }
    // One line of `valor` before VAT at `iva` percent (taxes not included), with the order's rate and
    // withholding percentages, as the billing module leaves it.
    void una_linea(int id, const char *valor, const char *iva, const char *trm)
    {
        // Leaves item 1 alone, and the update of the lines below counts on that: it filters by
        // order only, so any other line left would get the same amounts and double the totals.
        exec(QStringLiteral("delete from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM > 1"), {id});
        const Decimal base = dec(valor);
        // For 100000 at 19 percent the VAT is 19000.00 and the line total 119000.
        const Decimal impuesto = (base * dec(iva) / Decimal(100)).roundTo(2);
        exec(QStringLiteral("update PEDIDOS_DETALLE set PEDE_CANT = 1, PEDE_PRUNIT = ?, PEDE_DTOPORC = 0, PEDE_DTOMONTO = 0, "
                            "PEDE_IVAPORC = ?, PEDE_IVAMONTO = ?, PEDE_CONSUMO = 0, PEDE_TOTAL = ? where PEDI_ID = ?"),
             {QVariant::fromValue(base), QVariant::fromValue(dec(iva)), QVariant::fromValue(impuesto), QVariant::fromValue(base + impuesto), id});
        // The footer discount, additional and extra are zeroed so that the totals come from the
        // one line. PEDI_TOTAL is not touched, so until the order is converted the screen still
        // has the older stored total to show.
        exec(QStringLiteral("update PEDIDOS set PEDI_IVAINC = 'N', PEDI_TRM = ?, PEDI_MONEDA = 840, PEDI_DTOPOR = 0, PEDI_DTOMONTO = 0, "
                            "PEDI_ADICIONAL = 0, PEDI_EXTRA = 0 where PEDI_ID = ?"),
             {QString::fromLatin1(trm), id});
    }
    // "Ver en moneda original" ticked from the keyboard.
    static void convierta(Tfconspedido *w)
    {
        // Space ticks a check box only while it has the focus. The events are then processed so
        // that whatever the tick set off has finished before the caller looks at the screen.
        w->ChMonedaOriginal->setFocus();
        QTest::keyClick(w->ChMonedaOriginal, Qt::Key_Space);
        QApplication::processEvents();
    }
    // Replaces the box's content as a clerk would. Without `selectAll` the keys would be added to
    // the text already there, and Return makes the box take the value before the next step.
    static void escriba(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    // Counts the audit rows of one order. Zero after a refused item change shows that no audit row
    // stayed behind without its change.
    int auditorias(int id) { return cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 1034 and AUDI_IDDOC = ?"), {id}); }

    // Carries the ids between screens: `id_pedido` for this consultation and `id_pedido_impresion`
    // for the print. Both are expected empty once the real screen has taken its id.
    Tfdmfact fact;
    // Zero until SetUp has found the orders.
    int aprobado = 0, abierto = 0;
    PantallasSustitutas impresion_;
};

TEST_F(ConsPedidoTest, AnApprovedOrderIsShownWholeAndReadOnly)
{
    QPointer<Tfconspedido> w = consulte(aprobado);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(fact.id_pedido.isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de pedidos de clientes"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("PD"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("860345678"));
    EXPECT_EQ(w->EdOrdenCompra->text(), QStringLiteral("OC-4471"));
    EXPECT_EQ(w->EdReferencia->text(), QStringLiteral("Pedido de temporada"));
    EXPECT_EQ(w->EdDiasCredito->text(), QStringLiteral("60"));
    EXPECT_EQ(w->EdValidez->text(), QStringLiteral("15"));
    EXPECT_FALSE(w->EdVendedor->text().isEmpty());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    // Stops the case if the lines are not two, because rows 0 and 1 are addressed directly from
    // here on.
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celda(w, 0, "PRNETO"), QStringLiteral("18,500.00"));
    EXPECT_EQ(celda(w, 0, "PEDE_CODBAR"), QStringLiteral("600104"));
    // Subtotal: the total less extra, VAT and additional, plus the discount (cents: power -2); the net
    // amount less the withholdings.
    const Decimal total = de_pedido("PEDI_TOTAL", aprobado);
    // The expectation leaves out the extra and additional values, so it holds while this demo
    // order has both at zero. An order with either of them needs the full formula.
    EXPECT_EQ(w->subtotal(), total - de_pedido("PEDI_IVAMONTO", aprobado) + de_pedido("PEDI_DTOMONTO", aprobado));
    // Income tax, VAT and ICA withholdings are taken off. CREE is not in this sum, so the demo
    // order must carry none.
    EXPECT_EQ(w->neto(), total - de_pedido("PEDI_RTFTEMONTO", aprobado) - de_pedido("PEDI_RTIVAMONTO", aprobado) -
                             de_pedido("PEDI_RTICAMONTO", aprobado));
    EXPECT_EQ(w->LbTotal->text(), monto(total));
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 2"))) << w->LbPie->text().toStdString();
    // Approved: "F2: Imprimir", everything read only.
    EXPECT_FALSE(w->BtImprimir->isHidden());
    EXPECT_TRUE(w->BtGrabarPedido->isHidden());
    EXPECT_FALSE(w->editable());
    EXPECT_TRUE(w->CDetalle->isReadOnly());
    // The boxes that become typable in an open order, checked one by one; the box's name in the
    // message tells which one failed.
    for (QLineEdit *e : {w->EdOrdenCompra, w->EdDiasCredito, w->EdValidez, w->EdDescuentoPorc, w->EdDescuento, w->EdAdicional, w->EdExtra})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(w->MmObs->isReadOnly());
    // Moving in the lines shows the current line's item in "Ref:".
    w->DgDetalle->setFocus();
    // The current cell is put on the first line so that Down really changes line. The item box is
    // filled by that move.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
    tecla(w.data(), Qt::Key_Down);
    EXPECT_EQ(w->EdBarras->text().isEmpty(), false);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConsPedidoTest, OnlyAnOrderMarkedNotApprovedIsEditable)
{
    // Only the mark "N" opens the order for editing. Null and the empty text count as approved
    // here, so a test for "not S" in the screen would fail two of these cases.
    const struct {
        const char *caso;
        QVariant marca;
        bool editable;
    } casos[] = {
        {"approved", QStringLiteral("S"), false},
        {"no mark at all", QVariant(), false},
        {"an empty mark", QStringLiteral(""), false},
        {"not approved", QStringLiteral("N"), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update PEDIDOS set PEDI_APROBADO = ? where PEDI_ID = ?"), {c.marca, abierto});
        // Taken after the mark is updated, so the test's own write is not counted as one made by
        // the screen.
        const auto cabeza = filas("PEDIDOS", abierto);
        const auto lineas = filas("PEDIDOS_DETALLE", abierto);
        QPointer<Tfconspedido> w = consulte(abierto);
        ASSERT_TRUE(w && w->abierta());
        // One flag decides the whole face of the screen: which of the two F2 buttons shows, and
        // whether boxes, notes and lines accept typing. The checks compare each of them with the
        // flag so that none is left behind.
        EXPECT_EQ(w->editable(), c.editable);
        EXPECT_EQ(w->BtGrabarPedido->isHidden(), !c.editable);
        EXPECT_EQ(w->BtImprimir->isHidden(), c.editable);
        EXPECT_EQ(w->EdOrdenCompra->isReadOnly(), !c.editable);
        EXPECT_EQ(w->EdDescuentoPorc->isReadOnly(), !c.editable);
        EXPECT_EQ(w->MmObs->isReadOnly(), !c.editable);
        EXPECT_EQ(w->CDetalle->isReadOnly(), !c.editable);
        // A read-only order takes nothing typed over its lines and boxes, and F2 writes nothing.
        if (!c.editable) {
            w->DgDetalle->setFocus();
            w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
            for (Qt::Key k : {Qt::Key_7, Qt::Key_Return, Qt::Key_F2})
                tecla(w.data(), k);
            w->EdOrdenCompra->setFocus();
            QTest::keyClicks(w->EdOrdenCompra, QStringLiteral("XYZ"));
            tecla(w.data(), Qt::Key_F2);
            EXPECT_FALSE(w->trabajo_sin_grabar());
        }
        // Nothing has been typed in the editable case either, so Esc must close the screen without
        // asking in all four cases.
        tecla(w.data(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
        EXPECT_EQ(filas("PEDIDOS", abierto), cabeza);
        EXPECT_EQ(filas("PEDIDOS_DETALLE", abierto), lineas);
    }
}

TEST_F(ConsPedidoTest, F2WritesWhatTheClerkChangedAndTheTotalsFollowTheStoredLines)
{
    // The stored totals of both lines are read before the screen opens. The first gives the
    // expected half after the change, and the second must come back unchanged.
    const Decimal total_linea = db::toDecimalOrZero(
        value(QStringLiteral("select PEDE_TOTAL from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 1"), {abierto}));
    const Decimal segunda = db::toDecimalOrZero(
        value(QStringLiteral("select PEDE_TOTAL from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 2"), {abierto}));
    const QString descripcion_segunda =
        value(QStringLiteral("select PEDE_DESC from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 2"), {abierto}).toString();
    QPointer<Tfconspedido> w = consulte(abierto);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_TRUE(w->editable());
    EXPECT_EQ(w->BtGrabarPedido->text(), QStringLiteral("F2: Grabar"));
    // The first line's quantity: 24 becomes 12.
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
    teclas(QStringLiteral("12"));
    tecla(Qt::Key_Return);
    // Read from the data set, so this proves the typed quantity reached the row itself before
    // anything is saved.
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QStringLiteral("PEDE_CANT")))), Decimal(12));
    // Enter went on to the next line's quantity (the one cell typed in a line); Up comes back. The
    // line's description, under the lines.
    EXPECT_EQ(w->CDetalle->currentRow(), 1);
    w->DgDetalle->setFocus();
    tecla(Qt::Key_Up);
    // The description box edits the current line. If Up had not returned to the first line, the
    // text below would be written to the second one.
    ASSERT_EQ(w->CDetalle->currentRow(), 0);
    EXPECT_FALSE(w->EdDescripcion->text().isEmpty());
    EXPECT_FALSE(w->EdDescripcion->isReadOnly());
    escriba(w->EdDescripcion, QStringLiteral("Empaque especial"));
    // The header's boxes.
    escriba(w->EdOrdenCompra, QStringLiteral("OC-9001"));
    escriba(w->EdValidez, QStringLiteral("20"));
    escriba(w->EdDescuentoPorc, QStringLiteral("5"));
    w->MmObs->setFocus();
    // These keys are typed without selecting first, so the final comparison also counts on the
    // order starting with empty notes.
    QTest::keyClicks(w->MmObs, QStringLiteral("Entregar en la tarde"));
    EXPECT_TRUE(w->trabajo_sin_grabar());
    // The save is sent with the description, the boxes and the notes all pending, so one F2 has to
    // write header and lines together.
    tecla(w.data(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the screen closes once the order is written";
    // Once written there is nothing left to lose, so the closing must not ask about unsaved data.
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();

    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PEDE_CANT from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 1"), {abierto})),
              Decimal(12));
    // The line's amounts follow its quantity; the other line is as it was.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PEDE_TOTAL from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 1"), {abierto})),
              (total_linea / Decimal(2)).roundTo(2));
    // Guards against the save recalculating or overwriting a line the clerk did not touch.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PEDE_TOTAL from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 2"), {abierto})),
              segunda);
    EXPECT_EQ(value(QStringLiteral("select PEDE_DESC from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 1"), {abierto}).toString(),
              QStringLiteral("Empaque especial"));
    EXPECT_EQ(value(QStringLiteral("select PEDE_DESC from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 2"), {abierto}).toString(),
              descripcion_segunda);
    EXPECT_EQ(value(QStringLiteral("select PEDI_ORDENC from PEDIDOS where PEDI_ID = ?"), {abierto}).toString(), QStringLiteral("OC-9001"));
    EXPECT_EQ(value(QStringLiteral("select PEDI_VALIDEZ from PEDIDOS where PEDI_ID = ?"), {abierto}).toInt(), 20);
    EXPECT_EQ(de_pedido("PEDI_DTOPOR", abierto), Decimal(5));
    EXPECT_EQ(value(QStringLiteral("select PEDI_OBS from PEDIDOS where PEDI_ID = ?"), {abierto}).toString(),
              QStringLiteral("Entregar en la tarde"));
    // The stored totals are those of the stored lines: working them out again changes nothing.
    const Decimal s = db::toDecimalOrZero(
        value(QStringLiteral("select sum(PEDE_TOTAL - PEDE_IVAMONTO) from PEDIDOS_DETALLE where PEDI_ID = ?"), {abierto}));
    // The footer discount is 5 percent of the lines before VAT, rounded to cents. On 1,000.00
    // before VAT it would be 50.00.
    EXPECT_EQ(de_pedido("PEDI_DTOMONTO", abierto), (s * Decimal(5) / Decimal(100)).roundTo(2));
    const Decimal total = de_pedido("PEDI_TOTAL", abierto);
    // The database's own procedure is run again for document type 34. If the save had left totals
    // that do not match its lines, this call would change PEDI_TOTAL and the next check would
    // fail.
    exec(QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(34, ?)"), {abierto});
    EXPECT_EQ(de_pedido("PEDI_TOTAL", abierto), total);
    // Still not approved: written again, never approved here.
    EXPECT_EQ(value(QStringLiteral("select PEDI_APROBADO from PEDIDOS where PEDI_ID = ?"), {abierto}).toString(), QStringLiteral("N"));
}

TEST_F(ConsPedidoTest, ALineRemovedIsWrittenAndAnOrderWithoutLinesIsRefused)
{
    QPointer<Tfconspedido> w = consulte(abierto);
    ASSERT_TRUE(w && w->abierta() && w->editable());
    // No line is added here: Down on the last line and Insert leave the lines as they are.
    w->DgDetalle->setFocus();
    // Row 1 is the last line, where Down in an entry grid could append a new one.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Insert);
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    // Both lines removed (Ctrl+Supr, Yes to the question): F2 refuses and writes nothing.
    dialogs.expectQuestion(ui::Answer::Ok).expectQuestion(ui::Answer::Ok);
    // Row 0 is deleted twice: after the first removal the second line moves up to row 0. Each
    // deletion uses one of the two answers queued above.
    for (int i = 0; i < 2; ++i) {
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
        QTest::keyClick(w->DgDetalle, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(w->CDetalle->recordCount(), 0);
    // Empties the record of the two questions, so that the next check sees just the message given
    // by F2.
    dialogs.clear();
    tecla(w.data(), Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe incluir al menos un item en el pedido.")});
    ASSERT_TRUE(w && w->isVisible());
    // The removals live on the screen until a save succeeds, so the table still has both lines.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PEDIDOS_DETALLE where PEDI_ID = ?"), {abierto}), 2);
    // The screen holds unsaved removals and closing it may ask. The default Yes lets it close, and
    // it is cleared afterwards so that it cannot answer a later question unnoticed.
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    w->close();
    QApplication::processEvents();
    dialogs.clearDefaultAnswer();

    // One line removed: it goes, the other stays, and the totals are the one line's.
    dialogs.clear();
    w = consulte(abierto);
    ASSERT_TRUE(w && w->editable());
    dialogs.expectQuestion(ui::Answer::Ok);
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
    QTest::keyClick(w->DgDetalle, Qt::Key_Delete, Qt::ControlModifier);
    // This time one line remains, so the same key that was refused above goes on to write the
    // removal.
    tecla(w.data(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PEDIDOS_DETALLE where PEDI_ID = ?"), {abierto}), 1);
    const Decimal s = db::toDecimalOrZero(
        value(QStringLiteral("select sum(PEDE_TOTAL - PEDE_IVAMONTO) from PEDIDOS_DETALLE where PEDI_ID = ?"), {abierto}));
    const Decimal i = db::toDecimalOrZero(value(QStringLiteral("select sum(PEDE_IVAMONTO) from PEDIDOS_DETALLE where PEDI_ID = ?"), {abierto}));
    const Decimal dto = (s * de_pedido("PEDI_DTOPOR", abierto) / Decimal(100)).roundTo(2);
    EXPECT_EQ(de_pedido("PEDI_DTOMONTO", abierto), dto);
    // The VAT is reduced in the same proportion as the discounted base. With lines worth 100
    // before VAT, a VAT of 19 and a 10 percent discount, the total is 100 - 10 + 19 * 90 / 100 =
    // 107.10. The base is the divisor, so the remaining line must be worth more than zero.
    EXPECT_EQ(de_pedido("PEDI_TOTAL", abierto), s - dto + (i * (s - dto) / s).roundTo(2));
}

TEST_F(ConsPedidoTest, ASaveThatMayNotWriteLeavesTheOrderAsItWasAndTheScreenOpen)
{
    // Two ways a save can fail after the screen was opened as editable: one is refused in silence
    // and the other by the database with its reason.
    const struct {
        const char *caso;
        bool sin_derecho, aprobado_entretanto;
        int errores;
    } casos[] = {
        // Without FACTURACION 61 (taken away while the screen was open) F2 does nothing, quietly.
        {"the consultation's right taken away", true, false, 0},
        // Approved by the billing module meanwhile: the database refuses, the reason is said.
        {"approved meanwhile", false, true, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // Mark and user are set again for each case, because the cases change both and the next
        // one has to open the order as editable.
        exec(QStringLiteral("update PEDIDOS set PEDI_APROBADO = 'N' where PEDI_ID = ?"), {abierto});
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
        QPointer<Tfconspedido> w = consulte(abierto);
        ASSERT_TRUE(w && w->editable());
        // The rights are removed after the opening. Done before, the case would test the opening
        // of the screen and not its save.
        if (c.sin_derecho) {
            exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
            dm.usuario_actual = QStringLiteral("BODEGUERO");
            dm.usuario_administrador = false;
        }
        if (c.aprobado_entretanto)
            exec(QStringLiteral("update PEDIDOS set PEDI_APROBADO = 'S' where PEDI_ID = ?"), {abierto});
        // Taken after the approval made by the test, so that any difference found later comes from
        // F2.
        const auto cabeza = filas("PEDIDOS", abierto);
        const auto lineas = filas("PEDIDOS_DETALLE", abierto);
        escriba(w->EdOrdenCompra, QStringLiteral("OC-NUNCA"));
        tecla(w.data(), Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(errors().size(), c.errores) << dialogs.texts().join(" | ").toStdString();
        // The text is looked at only when an error is expected; the quiet case has no first
        // message to read.
        if (c.errores) {
            EXPECT_TRUE(errors().value(0).contains(QStringLiteral("ya fue aprobado"))) << errors().value(0).toStdString();
        }
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        // A failed save must not close the screen, or the clerk would lose what was typed.
        EXPECT_TRUE(w && w->isVisible()) << "the typed changes stay on the screen";
        EXPECT_EQ(filas("PEDIDOS", abierto), cabeza);
        EXPECT_EQ(filas("PEDIDOS_DETALLE", abierto), lineas);
        // The typed purchase order is still unsaved, so the question on closing is answered with
        // Yes to discard it.
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        if (w)
            w->close();
        QApplication::processEvents();
        dialogs.clearDefaultAnswer();
    }
}

TEST_F(ConsPedidoTest, TheOrdersWritesGoThroughItsProceduresAndOnlyWhileItIsOpen)
{
    // The database keeps the rule whoever calls: an approved order is not written again, an annulled
    // one not even its items changed, and a user without the rights writes nothing.
    const struct {
        // These calls go straight to the database procedures, without the screen. They prove that
        // its rules hold for any caller. `pedido` is a selector and not an id: 1 takes the
        // approved order, any other value the open one.
        const char *caso;
        const char *sql;
        int pedido;
        const char *mensaje;
    } casos[] = {
        {"an approved order's header", "execute procedure GRABE_PEDIDO(?, 'X', 1, 1, 0, 0, 0, 0, null, null, null)", 1, "ya fue aprobado"},
        {"an approved order's line", "execute procedure GRABE_LINEA_PEDIDO(?, 1, 3, null)", 1, "ya fue aprobado"},
        {"an approved order's line removed", "execute procedure BORRE_LINEA_PEDIDO(?, 1)", 1, "ya fue aprobado"},
        {"an unknown item", "execute procedure CAMBIE_ARTICULO_PEDIDO(?, 1, 'NOEXISTE')", 1, "No se encontró el artículo NOEXISTE"},
        {"a negative quantity", "execute procedure GRABE_LINEA_PEDIDO(?, 1, -3, null)", 2, "no puede ser negativa"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int id = c.pedido == 1 ? aprobado : abierto;
        const auto cabeza = filas("PEDIDOS", id);
        const auto lineas = filas("PEDIDOS_DETALLE", id);
        // Reaching the line after the commit means nothing was thrown, and that is recorded as a
        // failure. The commit is inside the try as well, so a refusal that comes only then also
        // counts.
        try {
            db::Transaction tr(dm.Velquor);
            db::Statement s(tr, QString::fromLatin1(c.sql));
            s.bindAll({id});
            s.execute();
            tr.commit();
            ADD_FAILURE() << "the database let it through";
        } catch (const db::DbError &e) {
            // The message is compared and not just the exception, because a wrong parameter count
            // or a missing procedure would throw too.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mensaje))) << e.what();
        }
        EXPECT_EQ(filas("PEDIDOS", id), cabeza);
        EXPECT_EQ(filas("PEDIDOS_DETALLE", id), lineas);
    }
    // The unknown item was tried on the approved order through the item change procedure. No audit
    // row may remain from that attempt.
    EXPECT_EQ(auditorias(aprobado), 0);
}

TEST_F(ConsPedidoTest, TheTotalsRoundToTheCompanysPowerOfTenWithHalvesToTheEvenMultiple)
{
    // Power 2 rounds to hundreds. It is set before any screen opens, since each case opens the
    // order afresh.
    setConfig("FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "2");
    // In hundreds, 1234550 is 12345.5, a half that goes to the even 12346. 1234650 is 12346.5 and
    // goes down to 12346. The other two are not halves: 1234649.99 falls below and 1234651 above,
    // giving 12346 and 12347.
    const struct {
        const char *valor, *redondeado;
    } casos[] = {{"1234550", "1234600"}, {"1234650", "1234600"}, {"1234649.99", "1234600"}, {"1234651", "1234700"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // The subtotal shown as the order is opened, from the stored total.
        exec(QStringLiteral("update PEDIDOS set PEDI_TOTAL = ?, PEDI_IVAMONTO = 0, PEDI_EXTRA = 0, PEDI_ADICIONAL = 0, PEDI_DTOMONTO = 0 "
                            "where PEDI_ID = ?"),
             {QString::fromLatin1(c.valor), aprobado});
        QPointer<Tfconspedido> w = consulte(aprobado);
        ASSERT_TRUE(w && w->abierta());
        // The order has not been converted yet, so this is the rounding of the stored total. The
        // second half of the case covers the total worked out from the lines.
        EXPECT_EQ(w->LbSubtotal->text(), monto(dec(c.redondeado)));
        w->close();
        QApplication::processEvents();
        // The total worked out on the screen, in the order's own currency (rate 1, a line without VAT).
        una_linea(aprobado, c.valor, "0", "1");
        w = consulte(aprobado);
        ASSERT_TRUE(w && w->abierta());
        // At rate 1 the conversion leaves the amounts as they are but still works the totals out
        // again, which isolates the rounding.
        convierta(w);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_EQ(w->LbTotal->text(), monto(dec(c.redondeado)));
        EXPECT_EQ(w->subtotal(), dec(c.redondeado));
        w->close();
        QApplication::processEvents();
    }
    // The rounding function on its own: 0.125 is 12.5 cents and goes to 12, 15 is 1.5 tens and
    // goes to 2, and 25 is 2.5 tens and also goes to 2.
    EXPECT_EQ(Tfconspedido::redondee(dec("0.125"), -2), dec("0.12"));
    EXPECT_EQ(Tfconspedido::redondee(dec("15"), 1), Decimal(20));
    EXPECT_EQ(Tfconspedido::redondee(dec("25"), 1), Decimal(20));
}

TEST_F(ConsPedidoTest, IncomeTaxAndVatAreWithheldOnlyAboveTheCustomersBase)
{
    // 100,000 before a VAT of 19%: base 100,000; source 2.5%, VAT 15% of the VAT, ICA 9.66 per thousand,
    // CREE 0.4%.
    const QString nit = value(QStringLiteral("select TERC_NIT from PEDIDOS where PEDI_ID = ?"), {abierto}).toString().trimmed();
    // The rate is 1, so the converted amounts equal the local ones and the figures below can be
    // read directly.
    una_linea(abierto, "100000", "19", "1");
    exec(QStringLiteral("update PEDIDOS set PEDI_RTFTEPORC = 2.5, PEDI_RTIVAPORC = 15, PEDI_RTICAPORC = 9.66, PEDI_RTCREE = 0.4 "
                        "where PEDI_ID = ?"),
         {abierto});
    // The comparison with the customer's base is strict: 100000 against 100000 withholds nothing,
    // against 99999.99 it does. Above it, income tax is 2.5 percent of 100000 = 2500 and VAT is 15
    // percent of 19000 = 2850. A base of zero withholds as well.
    const struct {
        const char *caso, *base_cliente, *fuente, *iva;
    } casos[] = {
        {"a base equal to the customer's", "100000", "0", "0"},
        {"a base above it", "99999.99", "2500", "2850"},
        {"a customer without base", "0", "2500", "2850"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The base is changed in the customer's record and not in the order, so it has to be in
        // place before the screen is opened.
        exec(QStringLiteral("update CLIENTES set CLIE_RTFTEBASE = ? where TERC_NIT = ?"), {QString::fromLatin1(c.base_cliente), nit});
        QPointer<Tfconspedido> w = consulte(abierto);
        ASSERT_TRUE(w && w->abierta());
        // The withholdings are worked out again by the conversion. Without it the screen would go
        // by the amounts stored in the order.
        convierta(w);
        EXPECT_EQ(w->LbTotal->text(), monto(dec("119000")));
        EXPECT_EQ(w->LbRetFuente->text(), QStringLiteral("2.50%  ") + monto(dec(c.fuente)));
        EXPECT_EQ(w->LbRetIva->text(), QStringLiteral("15.00%  ") + monto(dec(c.iva)));
        // ICA and CREE at any base.
        EXPECT_EQ(w->LbRetIca->text(), QStringLiteral("9.66%  ") + monto(dec("966")));
        EXPECT_EQ(w->LbRetCree->text(), QStringLiteral("0.40%  ") + monto(dec("400")));
        // Above the base the net amount is 119000 - 2500 - 2850 - 966 - 400 = 112284. At the base
        // it is 119000 - 966 - 400 = 117634.
        EXPECT_EQ(w->neto(), dec("119000") - dec(c.fuente) - dec(c.iva) - dec("966") - dec("400"));
        // Shown in its currency, the order is a view: nothing is written, closing asks nothing.
        EXPECT_FALSE(w->editable());
        EXPECT_FALSE(w->trabajo_sin_grabar());
        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(preguntas().isEmpty());
    }
}

TEST_F(ConsPedidoTest, TheFooterDiscountComesFromItsPercentageAndNeverExceedsTheSubtotal)
{
    // `descuento` is given in local currency and halved in the check, as the rate is 2. With 10
    // percent the subtotal of 50000 gives 5000, and the stored 999 is ignored. With 150 percent it
    // would be 75000, above the subtotal, so the message appears and the discount becomes zero.
    const struct {
        const char *caso, *porcentaje, *monto_guardado, *descuento, *mensaje;
    } casos[] = {
        {"a percentage, an amount typed by hand", "10", "999", "10000", nullptr},
        {"a discount above the subtotal", "150", "0", "0", "Descuento mayor que el total."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // Called before the discount is set, because it resets PEDI_DTOPOR and PEDI_DTOMONTO to
        // zero.
        una_linea(aprobado, "100000", "0", "2");
        exec(QStringLiteral("update PEDIDOS set PEDI_DTOPOR = ?, PEDI_DTOMONTO = ? where PEDI_ID = ?"),
             {QString::fromLatin1(c.porcentaje), QString::fromLatin1(c.monto_guardado), aprobado});
        QPointer<Tfconspedido> w = consulte(aprobado);
        ASSERT_TRUE(w && w->abierta());
        convierta(w);
        // In the order's currency (rate 2): 50,000.
        EXPECT_EQ(w->subtotal(), dec("50000"));
        EXPECT_EQ(w->EdDescuento->text(), monto(dec(c.descuento) / Decimal(2)));
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(celda(w, 0, "PEDE_PRUNIT"), monto(dec("50000")));
        w->close();
        QApplication::processEvents();
    }
    // No rate: said, and nothing converted.
    dialogs.clear();
    // A rate of zero can't divide anything. The message is given, the tick is taken back and the
    // price stays at the local 100000 left by the last case.
    exec(QStringLiteral("update PEDIDOS set PEDI_TRM = 0 where PEDI_ID = ?"), {aprobado});
    QPointer<Tfconspedido> w = consulte(aprobado);
    ASSERT_TRUE(w && w->abierta());
    convierta(w);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se especificó una tasa de cambio para este documento.")});
    EXPECT_FALSE(w->ChMonedaOriginal->isChecked());
    EXPECT_EQ(celda(w, 0, "PEDE_PRUNIT"), monto(dec("100000")));
}

TEST_F(ConsPedidoTest, InItsCurrencyEveryLineIsWorkedOutAgainFromItsConvertedPrice)
{
    // One line as the billing module left it, its price and consumption tax in local currency; shown in
    // the order's currency, the price and the tax are divided by the rate and the rest of the line comes
    // from them: the discount of its percentage, the net price, VAT and total with the taxes included
    // (any mark but "N") or added; four decimals, halves to the even one.
    const struct {
        // First case: 3 units at a net 2250 make 6750. VAT is 19 percent of 6750 less the tax of
        // 75, so 1268.25, and the total is 6750 + 1268.25 = 8018.25. With taxes included, 11900
        // already holds its VAT: 11900 - 11900 / 1.19 = 1900.
        const char *caso, *cantidad, *precio, *dto, *iva, *consumo, *trm;
        QVariant incluido;
        // The expected amounts in the order's currency, to four decimals. In the last case 1000 /
        // 3 gives 333.3333, 5 percent of it 16.6667, the net price 316.6666 and 16 percent of that
        // 50.6667.
        const char *precio_m, *consumo_m, *dto_m, *neto_m, *iva_m, *total_m;
    } casos[] = {
        {"taxes added, a discount and consumption tax", "3", "10000", "10", "19", "300", "4", QStringLiteral("N"),
         "2500", "75", "250", "2250", "1268.25", "8018.25"},
        {"taxes included", "2", "11900", "0", "19", "0", "2", QStringLiteral("S"), "5950", "0", "0", "5950", "1900", "11900"},
        {"no mark: taxes included", "2", "11900", "0", "19", "0", "2", QVariant(), "5950", "0", "0", "5950", "1900", "11900"},
        {"a rate that leaves thirds", "1", "1000", "5", "16", "0", "3", QStringLiteral("N"),
         "333.3333", "0", "16.6667", "316.6666", "50.6667", "367.3333"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // Resets the order and sets the rate. It leaves a VAT of 0 and a line total of 1, which
        // the next update does not correct, so the expected VAT and total can only come from
        // working the line out again.
        una_linea(aprobado, "1", "0", c.trm);
        exec(QStringLiteral("update PEDIDOS_DETALLE set PEDE_CANT = ?, PEDE_PRUNIT = ?, PEDE_DTOPORC = ?, PEDE_DTOMONTO = 0, "
                            "PEDE_IVAPORC = ?, PEDE_CONSUMO = ? where PEDI_ID = ?"),
             {QString::fromLatin1(c.cantidad), QString::fromLatin1(c.precio), QString::fromLatin1(c.dto), QString::fromLatin1(c.iva),
              QString::fromLatin1(c.consumo), aprobado});
        // This has to follow `una_linea`, which sets the mark to "N". It is bound as a QVariant so
        // that the case without a mark can store null.
        exec(QStringLiteral("update PEDIDOS set PEDI_IVAINC = ? where PEDI_ID = ?"), {c.incluido, aprobado});
        const auto cabeza = filas("PEDIDOS", aprobado);
        const auto lineas = filas("PEDIDOS_DETALLE", aprobado);
        QPointer<Tfconspedido> w = consulte(aprobado);
        ASSERT_TRUE(w && w->abierta());
        convierta(w);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(w->en_moneda_original());
        EXPECT_TRUE(w->ChMonedaOriginal->isChecked());
        EXPECT_FALSE(w->ChMonedaOriginal->isEnabled()) << "once per opening";
        // Reads the first row's value at full precision. The grid's two decimals would hide a
        // difference between 316.6666 and 316.67.
        auto v = [&w](const char *campo) { return db::toDecimalOrZero(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo)))); };
        EXPECT_EQ(v("PEDE_PRUNIT"), dec(c.precio_m));
        EXPECT_EQ(v("PEDE_CONSUMO"), dec(c.consumo_m));
        EXPECT_EQ(v("PEDE_DTOMONTO"), dec(c.dto_m));
        EXPECT_EQ(v("PRNETO"), dec(c.neto_m));
        EXPECT_EQ(v("PEDE_IVAMONTO"), dec(c.iva_m));
        EXPECT_EQ(v("PEDE_TOTAL"), dec(c.total_m));
        // A quantity is not money, so the rate must not divide it.
        EXPECT_EQ(v("PEDE_CANT"), dec(c.cantidad));
        // The grid shows cents; the footer sums the converted lines.
        EXPECT_EQ(celda(w, 0, "PEDE_TOTAL"), monto(dec(c.total_m).roundTo(2)));
        EXPECT_EQ(w->LbPie->text(), QStringLiteral("Items: 1   Cantidad: %1   IVA: %2   Consumo: %3   Total: %4")
                                        .arg(monto(dec(c.cantidad)), monto(dec(c.iva_m)), monto(dec(c.consumo_m)), monto(dec(c.total_m))));
        // The header's totals are the lines' (no footer discount, no additional or extra value here).
        EXPECT_EQ(w->LbIva->text(), monto(dec(c.iva_m).roundTo(2, db::Rounding::HalfEven)));
        EXPECT_EQ(w->subtotal(), (dec(c.total_m) - dec(c.iva_m)).roundTo(2, db::Rounding::HalfEven));
        // A second tick changes nothing.
        w->ChMonedaOriginal->setEnabled(true);
        // Two ticks, one off and one on again, with the box enabled by hand. Dividing again would
        // turn the first case's 2500 into 625.
        convierta(w);
        convierta(w);
        EXPECT_EQ(v("PEDE_PRUNIT"), dec(c.precio_m));
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(preguntas().isEmpty());
        // The conversion changes the data set in memory, so header and lines are compared to show
        // that none of it reached the database.
        EXPECT_EQ(filas("PEDIDOS", aprobado), cabeza);
        EXPECT_EQ(filas("PEDIDOS_DETALLE", aprobado), lineas);
    }
}

TEST_F(ConsPedidoTest, AnOpenOrderAsksBeforeItsTypedChangesGiveWayToItsCurrency)
{
    // At rate 2 the local price of 100000 becomes 50000, so the price cell alone tells whether the
    // conversion took place.
    una_linea(abierto, "100000", "19", "2");
    const auto cabeza = filas("PEDIDOS", abierto);
    const auto lineas = filas("PEDIDOS_DETALLE", abierto);
    QPointer<Tfconspedido> w = consulte(abierto);
    ASSERT_TRUE(w && w->abierta() && w->editable());
    // Nothing typed: converted without a question, and the order is read only from then on.
    convierta(w);
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
    EXPECT_TRUE(w->en_moneda_original());
    // The amounts on the screen are now in another currency. Leaving the order editable would let
    // F2 store them as local ones, so the save button gives way to the print's.
    EXPECT_FALSE(w->editable());
    EXPECT_TRUE(w->CDetalle->isReadOnly());
    EXPECT_TRUE(w->EdOrdenCompra->isReadOnly());
    EXPECT_TRUE(w->BtGrabarPedido->isHidden());
    EXPECT_FALSE(w->BtImprimir->isHidden());
    w->close();
    QApplication::processEvents();

    const struct {
        const char *caso;
        ui::Answer respuesta;
        bool convertido;
    } casos[] = {{"No keeps what was typed", ui::Answer::No, false}, {"Yes shows the currency", ui::Answer::Yes, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // The earlier conversion wrote nothing, so the order opens again in local currency and
        // editable.
        w = consulte(abierto);
        ASSERT_TRUE(w && w->abierta() && w->editable());
        escriba(w->EdOrdenCompra, QStringLiteral("OC-77"));
        ASSERT_TRUE(w->trabajo_sin_grabar());
        // The answer has to be queued before the tick, because the question is asked and answered
        // while the tick is being handled.
        dialogs.expectQuestion(c.respuesta);
        convierta(w);
        EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
        // The five checks go together. After No the box is unticked and enabled to be tried again,
        // and the typed text is still pending. After Yes the typed text is given up and the order
        // is read only.
        EXPECT_EQ(w->en_moneda_original(), c.convertido);
        EXPECT_EQ(w->ChMonedaOriginal->isChecked(), c.convertido);
        EXPECT_EQ(w->ChMonedaOriginal->isEnabled(), !c.convertido);
        EXPECT_EQ(w->editable(), !c.convertido);
        EXPECT_EQ(w->trabajo_sin_grabar(), !c.convertido);
        EXPECT_EQ(celda(w, 0, "PEDE_PRUNIT"), monto(c.convertido ? dec("50000") : dec("100000")));
        dialogs.clear();
        // After No there is still unsaved text and closing may ask about it. Yes discards it, so
        // the snapshots below must match in both cases.
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
        dialogs.clearDefaultAnswer();
        EXPECT_EQ(filas("PEDIDOS", abierto), cabeza);
        EXPECT_EQ(filas("PEDIDOS_DETALLE", abierto), lineas);
    }
}

TEST_F(ConsPedidoTest, TheItemChangeWritesItsAuditRowWithTheLineAndChecksTheCodeAgain)
{
    QPointer<Tfconspedido> w = consulte(aprobado);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->editable()) << "an approved order's item changes all the same";
    w->DgDetalle->setFocus();
    // The panel works on the current line, so item 2 is chosen before it is opened.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("PEDE_CANT"))));
    // No key opens it: F9 does nothing.
    tecla(w.data(), Qt::Key_F9);
    EXPECT_TRUE(w->PnCambio->isHidden());
    // The button is the way in, and the change is allowed on an approved order even though its
    // quantities and boxes are locked.
    QTest::mouseClick(w->BtCambioArticulo, Qt::LeftButton);
    ASSERT_FALSE(w->PnCambio->isHidden());
    EXPECT_TRUE(w->EdArticuloActual->text().startsWith(QStringLiteral("200602")));
    // Empty: said. Unknown when the box is left: said and emptied.
    tecla(w.data(), Qt::Key_F2);
    // While the panel is open F2 belongs to it and does not open the print.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar el nuevo código")});
    dialogs.clear();
    escriba(w->EdNuevoArticulo, QStringLiteral("NOEXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el artículo NOEXISTE")});
    EXPECT_TRUE(w->EdNuevoArticulo->text().isEmpty());
    // Typed and F2 at once, before the box is left: the database checks it again and writes nothing.
    dialogs.clear();
    w->EdNuevoArticulo->setFocus();
    QTest::keyClicks(w->EdNuevoArticulo, QStringLiteral("NOEXISTE"));
    // The code is still being typed, with no Return, so the check made on leaving the box may not
    // have run. The refusal comes as an error from the database and not as the box's own message.
    tecla(w.data(), Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(auditorias(aprobado), 0);
    // Trimmed before comparing, in case the column pads its codes with blanks.
    EXPECT_EQ(value(QStringLiteral("select ARTI_COD from PEDIDOS_DETALLE where PEDI_ID = ? and PEDE_ITEM = 2"), {aprobado}).toString().trimmed(),
              QStringLiteral("200602"));
    // A known item: its description shown, then F2 writes the audit row and the line together.
    dialogs.clear();
    escriba(w->EdNuevoArticulo, QStringLiteral("600108"));
    EXPECT_FALSE(w->LbNuevaDescripcion->text().isEmpty());
    tecla(w.data(), Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->PnCambio->isHidden());
    // The audit row keeps the old code in AUDI_COD and the new one in AUDI_RAZON: 200602 changed
    // to 600108.
    const db::Row audit = admin.selectOne(
        QStringLiteral("select AUDI_OPER, AUDI_COD, AUDI_RAZON from AUDITORIA where TIDO_COD = 1034 and AUDI_IDDOC = ?"), {aprobado});
    ASSERT_FALSE(audit.isEmpty());
    EXPECT_EQ(audit.text(0).trimmed(), QStringLiteral("U"));
    EXPECT_EQ(audit.text(1).trimmed(), QStringLiteral("200602"));
    EXPECT_EQ(audit.text(2).trimmed(), QStringLiteral("600108"));
    // The join brings the item's own description next to the line's, so the check does not depend
    // on the wording in the demo data.
    const db::Row linea = admin.selectOne(
        QStringLiteral("select l.ARTI_COD, l.PEDE_CODBAR, l.PEDE_DESC, a.ARTI_DES from PEDIDOS_DETALLE l join ARTICULO a on a.ARTI_COD = '600108' "
                       "where l.PEDI_ID = ? and l.PEDE_ITEM = 2"),
        {aprobado});
    EXPECT_EQ(linea.text(0).trimmed(), QStringLiteral("600108"));
    EXPECT_EQ(linea.text(1).trimmed(), QStringLiteral("600108"));
    EXPECT_EQ(linea.text(2), linea.text(3));
    // The line shown takes the new item.
    EXPECT_EQ(celda(w, 1, "PEDE_CODBAR"), QStringLiteral("600108"));
    // Without the item change's right: refused before the panel.
    dialogs.clear();
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
    // Option 61 is granted so that the refusal below comes from lacking the right to change the
    // item, and not from having no right to the consultation at all.
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', 61, 'S')"));
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dm.usuario_administrador = false;
    // The same screen is still open from before the user was changed, so the right has to be
    // checked at the click.
    QTest::mouseClick(w->BtCambioArticulo, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(w->PnCambio->isHidden());
}

TEST_F(ConsPedidoTest, F2OfAnApprovedOrderOpensTheOrdersPrintWithTheOrder)
{
    // The real print, not the stand-in.
    impresion_.quite();
    registrar_pantallas_ventas();
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprpedido")));
    QPointer<Tfconspedido> w = consulte(aprobado);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    // The print is modal: it is seen, with the order it took, and left with Esc.
    QString abierta;
    int tomada = 0;
    // Scheduled before the key is sent, because a modal print keeps `tecla` from returning until
    // it closes. The timer runs inside the print's own event loop, notes what it sees and sends
    // the Esc that lets the test go on.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto *p = qobject_cast<Tfimprpedido *>(QApplication::activeModalWidget())) {
            abierta = p->objectName();
            tomada = p->id();
            QTest::keyClick(p, Qt::Key_Escape);
        }
    });
    tecla(w.data(), Qt::Key_F2);
    EXPECT_EQ(abierta, QStringLiteral("Tfimprpedido"));
    EXPECT_EQ(tomada, aprobado);
    // The print took the id and emptied the slot, so a later opening can't pick up this order by
    // mistake.
    EXPECT_TRUE(fact.id_pedido_impresion.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w && w->isVisible());
}

TEST_F(ConsPedidoTest, ThePrintAsksItsRightFromTheKeyAndAfterASave)
{
    // The order's print, standing in: it shows what it was given and is closed as the user would.
    PantallasSustitutas otras;
    QStringList impresos;
    otras.registre(QStringLiteral("Tfimprpedido"), [&](const QString &) {
        impresos << fact.id_pedido_impresion;
        QPointer<QWidget> hecha = otras.abiertas().last();
        QTimer::singleShot(0, [hecha] {
            if (hecha)
                hecha->close();
        });
    });
    // Gives the user the consultation, option 61, and the print, option 63, only when asked. Old
    // rows are deleted first so that a right from the previous case does not remain.
    auto usuario = [&](bool imprime) {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (int opcion : imprime ? QList<int>{61, 63} : QList<int>{61})
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', ?, 'S')"),
                 {opcion});
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
    };
    const struct {
        const char *caso;
        bool imprime, grabar;
    } casos[] = {
        {"F2 of an approved order, with the print's right", true, false},
        {"F2 of an approved order, without it", false, false},
        {"the save of an open order, with the print's right", true, true},
        {"the save of an open order, without it", false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        impresos.clear();
        fact.id_pedido_impresion.clear();
        // The screen is opened as administrator, so the print button starts enabled. The user is
        // changed afterwards, and the refusal therefore has to come from a check made when F2 is
        // pressed.
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
        const int id = c.grabar ? abierto : aprobado;
        QPointer<Tfconspedido> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        ASSERT_TRUE(w->BtImprimir->isEnabled());
        usuario(c.imprime);
        // The text differs by case, "OC-1" with the print's right and "OC-0" without it, so the
        // value stored by the earlier save can't pass for this one.
        if (c.grabar)
            escriba(w->EdOrdenCompra, QStringLiteral("OC-") + QString::number(int(c.imprime)));
        tecla(w.data(), Qt::Key_F2);
        QApplication::processEvents();
        // The print opens once and with this order's id, or not at all. Without the right the
        // message takes its place, and a save stands even when the print that follows it is
        // refused.
        EXPECT_EQ(impresos, c.imprime ? QStringList{QString::number(id)} : QStringList());
        EXPECT_EQ(infos(), c.imprime ? QStringList() : QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
        if (c.grabar) {
            // Written either way, and the screen closed.
            EXPECT_EQ(value(QStringLiteral("select PEDI_ORDENC from PEDIDOS where PEDI_ID = ?"), {id}).toString(),
                      QStringLiteral("OC-") + QString::number(int(c.imprime)));
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        } else if (w) {
            w->close();
        }
        QApplication::processEvents();
    }
}

TEST_F(ConsPedidoTest, TheCrossingsOpenIt)
{
    // The crossings open a type 34 document by its consultation, through the order's slot.
    QPointer<Tfconspedido> w = qobject_cast<Tfconspedido *>(abra_consulta_documento(QStringLiteral("Tfconspedido"), 34, QString::number(abierto)));
    // The cast gives null when the call opened nothing or opened another screen, and the case
    // stops here before using it.
    ASSERT_TRUE(w);
    QApplication::processEvents();
    EXPECT_TRUE(w->abierta());
    // Proves that the id went from the text argument through the slot to the screen, which then
    // left the slot empty.
    EXPECT_EQ(w->id_documento(), abierto);
    EXPECT_TRUE(fact.id_pedido.isEmpty());
    w->close();
}

}  // namespace conspedido
