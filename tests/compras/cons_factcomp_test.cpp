// The purchase consultations driven as a clerk drives them: opened through their type's slot by class
// name, refused to a user without their COMPRAS option (told, closed, the slot cleared), a document not
// there told in each kind's words, an annulled document with its reason and without F11 or "Replicar
// Inv.", the invoice's net amount after its withholdings, the return's supplier number of the invoice it
// returns against, the invoice's last cost of the line's item before it, the line panel (F5, hidden by
// F2 and the lines back), the lot and warehouse columns by the purchase settings, and nothing written.

#include "compras/cons_fixture.h"

#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "purchasing/consdevolcomp.h"
#include "purchasing/consfactcomp.h"
#include "purchasing/consremiprov.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

namespace compras_test {
namespace {

// Formats an expected amount with two decimals in the display style, so the tests compare it with
// a label's text rather than with a number.
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }

// One purchase document kind. `tipo` does several jobs: it picks the slot in `dm.ranura`, the type
// `documento` creates, and the reference type under which vouchers and annulment reasons are
// looked up, so the three must agree.
struct Clase {
    const char *clase;
    int tipo;
    int opcion;   // its COMPRAS option
    const char *no_encontrado;
    const char *titulo;
};
// The tests loop over this table, so a new row is exercised by each of those loops. The texts are
// compared whole with the window's title and its message, and they are read as UTF-8 because of
// the accents.
const Clase kClases[] = {
    {"Tfconsfactcomp", 21, 21, "No se encontró la factura indicada.", "Consulta factura de compra"},
    {"Tfconsremiprov", 22, 31, "No se encontró la remisión indicada.", "Consulta de remisión proveedor"},
    {"Tfconsdevolcomp", 24, 41, "No se encontró la devolución indicada.", "Consulta devolución en compra"},
};

// Adds to the shared purchases fixture a sample document that can be made for each row of
// `kClases`.
class ConsultaCompraTest : public ComprasTest {
protected:
    // Creates a two-line document of the kind and returns its id. The first test relies on both
    // the line count and the number 000001. The first line is 4 x 5000 = 20000 with 3800 of VAT;
    // the second gives no VAT.
    int de_clase(const Clase &c)
    {
        return documento(c.tipo, "FC", "000001", QDate(2026, 3, 10), {{"100101", "4", "5000", "3800"}, {"100103", "2", "7000"}});
    }
};

TEST_F(ConsultaCompraTest, EachKindOpensThroughItsSlotAndRefusesAMissingDocumentAndAUserWithoutItsOption)
{
    for (const Clase &c : kClases) {
        SCOPED_TRACE(c.clase);
        const int id = de_clase(c);
        ASSERT_GT(id, 0);
        // Four openings of each kind, run in order. An empty `mensaje` means the window must open;
        // otherwise it is the one message expected. `opciones` is only read when `admin` is false.
        const struct {
            const char *caso;
            QList<int> opciones;   // empty with `admin`: the administrator
            bool admin;
            qint64 documento;
            QString mensaje;
        } casos[] = {
            {"the document", {}, true, id, QString()},
            {"a document that is not there", {}, true, 99999999, QString::fromUtf8(c.no_encontrado)},
            {"a user without the kind's option", {c.opcion == 21 ? 31 : 21}, false, id,
             QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")},
            {"the same user given it", {c.opcion}, false, id, QString()},
        };
        for (const auto &k : casos) {
            SCOPED_TRACE(k.caso);
            // Each case judges only its own messages, so those of the case before are dropped
            // first.
            dialogs.clear();
            if (k.admin) {
                // The administrator is set again for each case because the previous kind ended
                // with a restricted user.
                dm.usuario_actual = QStringLiteral("ADMIN");
                dm.usuario_administrador = true;
            } else {
                // The refused user does hold a purchase option, just another kind's: 31 when the
                // invoice (21) is opened, and 21 for the other two. That shows the check is made
                // per kind and not for purchases as a whole.
                usuario_compras(k.opciones);
            }
            // A QPointer turns null if the window is destroyed, so the checks below can ask about
            // a window that may already be gone.
            QPointer<TConsultaDocumento> w = consulte(c.clase, c.tipo, k.documento);
            // Checked before the outcome is looked at, because the slot must be empty after a
            // refusal just as after a successful opening.
            EXPECT_TRUE(dm.ranura(c.tipo)->isEmpty()) << "the slot serves once";
            if (k.mensaje.isEmpty()) {
                // ASSERT leaves the test here when the window did not open, which keeps the lines
                // below from using a null pointer.
                ASSERT_TRUE(w && w->abierta());
                EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
                EXPECT_EQ(w->CDetalle->recordCount(), 2);
                EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
                EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
                EXPECT_TRUE(w->PnAnulado->isHidden());
                EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
                w->close();
            } else {
                // Comparing the whole list also fails on a second message, not only on a wrong
                // text.
                EXPECT_EQ(infos(), QStringList{k.mensaje});
                // A refused window may be destroyed or merely closed; either will do as long as
                // nothing stays on screen.
                EXPECT_TRUE(w.isNull() || !w->isVisible());
            }
            // Lets the events queued by the close run before the next window is opened.
            QApplication::processEvents();
        }
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConsultaCompraTest, AnAnnulledDocumentShowsItsReasonAndNeitherPostsNorCopies)
{
    // With replication off the button could be hidden for that reason alone, so it is switched on
    // with a target company before the documents are opened.
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", "002"}});
    for (const Clase &c : kClases) {
        SCOPED_TRACE(c.clase);
        const int id = de_clase(c);
        // Table and column prefix of the kind, put into the update below. For type 22 it becomes
        // `update REMISION_PROVEEDOR set REPR_ANULADO = 'S' where REPR_ID = ?`.
        const QString tabla = c.tipo == 21 ? QStringLiteral("FACTURAS_COMPRA") : c.tipo == 22 ? QStringLiteral("REMISION_PROVEEDOR")
                                                                                          : QStringLiteral("DEVOLUCIONES_COMPRAS");
        const QString cab = c.tipo == 21 ? QStringLiteral("FACO") : c.tipo == 22 ? QStringLiteral("REPR") : QStringLiteral("DVCO");
        // Before it is annulled "Replicar Inv." is offered.
        {
            // The same document is opened first while still in force. Its visible replicate button
            // and enabled accounting button prove that the later change comes from the annulment.
            QPointer<TConsultaDocumento> w = consulte(c.clase, c.tipo, id);
            ASSERT_TRUE(w && w->abierta());
            EXPECT_FALSE(w->BtReplicar->isHidden());
            EXPECT_TRUE(w->BtContabilidad->isEnabled());
            w->close();
        }
        // Annulled as the purchasing module annuls it: the reason in the annulment's own transaction.
        {
            db::Transaction tr(admin);
            db::Statement u(tr, QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN') from rdb$database"));
            u.execute();
            // The select's only purpose is its side effect: Firebird evaluates `rdb$set_context`
            // as the row is fetched, so without the fetch the session user would not be set for
            // the statements that follow.
            u.fetch();
            u.closeCursor();
            db::Statement a(tr, QStringLiteral("update %1 set %2_ANULADO = 'S' where %2_ID = ?").arg(tabla, cab));
            a.bindAll({id});
            a.execute();
            db::Statement r(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA ?, ?, 'A', 'Proveedor equivocado', null"));
            r.bindAll({c.tipo, id});
            r.execute();
            // Until the commit, other transactions see neither the mark nor its reason; the window
            // is opened after it.
            tr.commit();
        }
        // From here to the check after `replique` no dialog may appear, so the list must start
        // empty.
        dialogs.clear();
        QPointer<TConsultaDocumento> w = consulte(c.clase, c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_FALSE(w->PnAnulado->isHidden());
        EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Proveedor equivocado"))) << w->LbAnulado->text().toStdString();
        EXPECT_TRUE(w->BtReplicar->isHidden());
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        // The count is taken before the key press and compared afterwards, not expected to be
        // zero, since the document may already have vouchers of its own.
        const int vouchers = cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
                                    {c.tipo, id});
        tecla(w.data(), Qt::Key_F11);
        // The button is hidden and cannot be clicked, so the method is called directly to show
        // that it also does nothing by itself for an annulled document.
        w->replique();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
                         {c.tipo, id}),
                  vouchers);
        // Counts the whole table, so a replica left by any of the kinds handled so far would show.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(ConsultaCompraTest, TheInvoicesNetAmountIsItsTotalLessItsWithholdings)
{
    // One line of 100 x 10,000 = 1,000,000 without VAT. The 25,000 withheld at source is 2.5% of
    // it, and the fourth withholding is an explicit zero.
    const int id = documento(21, "FC", "000002", QDate(2026, 3, 10), {{"100101", "100", "10000"}},
                             {{QStringLiteral("FACO_RTFTEMONTO"), QVariant::fromValue(dec("25000"))},
                              {QStringLiteral("FACO_RTFTEPORC"), QVariant::fromValue(dec("2.5"))},
                              {QStringLiteral("FACO_RTIVAMONTO"), QVariant::fromValue(dec("28500"))},
                              {QStringLiteral("FACO_RTICAMONTO"), QVariant::fromValue(dec("4140"))},
                              {QStringLiteral("FACO_RTCREEM"), QVariant::fromValue(dec("0"))},
                              {QStringLiteral("FACO_NUMPROV"), QStringLiteral("A-7781")},
                              {QStringLiteral("FACO_VENCE"), QDate(2026, 4, 9)},
                              {QStringLiteral("FACO_FECFAC"), QDate(2026, 3, 9)}});
    QPointer<Tfconsfactcomp> w = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->LbTotal->text(), QStringLiteral("1,000,000.00"));
    // 1,000,000 - 25,000 - 28,500 - 4,140 - 0 = 942,360. The number and its label are checked
    // apart, so a formatting error can be told from a wrong sum.
    EXPECT_EQ(w->neto(), dec("942360"));
    EXPECT_EQ(w->LbNeto->text(), QStringLiteral("942,360.00"));
    // Rate and amount share one label, both with two decimals and with two spaces between them.
    EXPECT_EQ(w->LbRetFuente->text(), QStringLiteral("2.50%  25,000.00"));
    EXPECT_EQ(w->LbRetIca->text(), QStringLiteral("4,140.00"));
    EXPECT_EQ(w->LbSumaMercancia->text(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("890900123"));
    EXPECT_EQ(w->EdProveedor->text(), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    EXPECT_EQ(w->EdNumProv->text(), QStringLiteral("A-7781"));
    // The dates and the supplier's number are shown whole in the room the window gives their row.
    EXPECT_EQ(w->EdVence->text(), QStringLiteral("2026/04/09"));
    // Compares the pixels inside each field with the width of its text in the field's own font,
    // plus 4 pixels of margin, so a date cut off by the layout fails even though `text()` is
    // right.
    for (QLineEdit *e : {w->EdVence, w->EdFechaDoc, w->EdNumProv})
        EXPECT_GE(e->contentsRect().width(), e->fontMetrics().horizontalAdvance(e->text()) + 4) << e->objectName().toStdString();
    // Only the start of the footer is fixed: one line and 100 units. Whatever follows is free to
    // change.
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 1   Cantidad: 100.00"))) << w->LbPie->text().toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// "Suma Mercancía:" is what the lines are worth before VAT; the remission has neither withholdings nor a
// net amount, the return has both.
TEST_F(ConsultaCompraTest, TheMerchandiseSumIsTheLinesTotalLessTheirVat)
{
    // The first line is worth 4 x 5000 = 20000, its 3800 of VAT left out. The second carries a
    // discount of 500 per unit: 2 x (7000 - 500) = 13000. The expected sum is 33000.
    const QList<Linea> lineas{{"100101", "4", "5000", "3800"}, {"100103", "2", "7000", "0", "500"}};
    const Decimal suma = dec("20000") + dec("13000");
    for (const Clase &c : kClases) {
        SCOPED_TRACE(c.clase);
        const int id = documento(c.tipo, "SM", "000001", QDate(2026, 3, 10), lineas);
        // Opened through the base class the three windows share, which is enough for the members
        // checked here.
        QPointer<TConsultaCompra> w = consulte<TConsultaCompra>(c.clase, c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->suma_mercancia(), suma);
        EXPECT_EQ(w->LbSumaMercancia->text(), monto(suma));
        // The pointer itself is tested: a remission window has no net label at all, so code
        // working on the base class must check `LbNeto` for null before using it.
        EXPECT_EQ(w->LbNeto != nullptr, c.tipo != 22);
        w->close();
        QApplication::processEvents();
    }
}

// A return against an invoice names that invoice's supplier number; one against a remission names none
// and opens all the same.
TEST_F(ConsultaCompraTest, TheReturnShowsTheSupplierNumberOfTheInvoiceItReturnsAgainst)
{
    // The invoice has to exist first, because its id goes into the return's `DVCO_FACTID`. P-12 is
    // stored on the invoice alone, so the return's window can only show it by looking the invoice
    // up.
    const int factura = documento(21, "FC", "000003", QDate(2026, 3, 1), {{"100101", "10", "5000"}},
                                  {{QStringLiteral("FACO_NUMPROV"), QStringLiteral("P-12")}});
    const int contra_factura = documento(24, "DC", "000001", QDate(2026, 3, 5), {{"100101", "1", "5000"}},
                                         {{QStringLiteral("DVCO_FACTID"), factura}, {QStringLiteral("DVCO_FACTURA"), QStringLiteral("FC000003")}});
    // No invoice id is given here, only the remission's number, so there is no supplier number to
    // find and the field must stay empty without an error.
    const int contra_remision = documento(24, "DC", "000002", QDate(2026, 3, 5), {{"100101", "1", "5000"}},
                                          {{QStringLiteral("DVCO_REMISION"), QStringLiteral("RP000001")}});
    QPointer<Tfconsdevolcomp> w = consulte<Tfconsdevolcomp>("Tfconsdevolcomp", 24, contra_factura);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FC000003"));
    EXPECT_EQ(w->EdNumProv->text(), QStringLiteral("P-12"));
    w->close();
    QPointer<Tfconsdevolcomp> r = consulte<Tfconsdevolcomp>("Tfconsdevolcomp", 24, contra_remision);
    ASSERT_TRUE(r && r->abierta());
    EXPECT_TRUE(r->EdNumProv->text().isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// "Ult.Costo:" is the item's cost before the invoice, not what the invoice itself made of it.
TEST_F(ConsultaCompraTest, TheLastCostIsTheItemsCostBeforeTheInvoice)
{
    const QDate fecha(2026, 4, 20);
    // Read before the invoice is created and as of the day before it, so the purchase cannot
    // influence the figure.
    const Decimal antes = db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO('100101', ?)"), {fecha.addDays(-1)}));
    const int id = documento(21, "FC", "000004", fecha, {{"100101", "50", "99000"}, {"100103", "1", "7000"}});
    const Decimal despues = db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO('100101', ?)"), {fecha}));
    // If both costs were equal, the test could not tell the cost before the invoice from the one
    // after it. The 50 units at 99000 are there to move the average.
    ASSERT_NE(antes, despues) << "the invoice changes the item's average";
    QPointer<Tfconsfactcomp> w = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    w->DgDetalle->setFocus();
    // Choosing a cell of the first row makes it the current line, from which the cost and
    // description fields take their item.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("FCDE_CANT"))));
    EXPECT_EQ(w->EdUltCosto->text(), monto(antes.roundTo(2)));
    EXPECT_EQ(w->EdDescripcion->text(), value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100101'")).toString());
    // Moving down must refresh the cost for item 100103, not leave the first line's figure on
    // screen.
    tecla(w.data(), Qt::Key_Down);
    // The invoice already exists at this point, but asking for the day before its date still
    // leaves it out of the average.
    const Decimal otro = db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO('100103', ?)"), {fecha.addDays(-1)}));
    EXPECT_EQ(w->EdUltCosto->text(), monto(otro.roundTo(2)));
}

// F5 shows the current line's panel; F2 there takes the user back to the lines instead of printing; a
// document's columns follow the purchase settings; nothing pressed writes anything.
TEST_F(ConsultaCompraTest, TheLinePanelAndTheColumnsFollowTheKeysAndTheSettings)
{
    setConfigs({{"COMPRAS", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                {"COMPRAS", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM", "SI"},
                {"COMPRAS", "FACTURAS", "CUENTA CONTABLE PARA IMPUESTO AL DEGUELLO DE GANADO", "24081001"}});
    const int id = documento(21, "FC", "000005", QDate(2026, 3, 10), {{"100101", "4", "5000", "3800"}, {"100103", "2", "7000"}});
    // Copies every column of the stored lines before the window opens, to compare with a second
    // reading after all the key presses.
    const QList<QVariantList> antes = [&] {
        QList<QVariantList> f;
        for (const db::Row &r : admin.select(QStringLiteral("select * from FACTURAS_COMPRAS_DETALLE where FACO_ID = ?"), {id}))
            f << r.values();
        return f;
    }();
    QPointer<Tfconsfactcomp> w = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    // Being in the grid and being visible are separate matters: this checks that the columns
    // exist, and the visibility checks follow.
    for (const char *c : {"BODE_COD", "FCDE_LOTE", "LOTE_VENCE"})
        EXPECT_GE(w->DgDetalle->columnOf(QString::fromLatin1(c)), 0) << c;
    EXPECT_TRUE(w->DgDetalle->visibleColumns().contains(w->DgDetalle->columnOf(QStringLiteral("FCDE_LOTE"))));
    EXPECT_TRUE(w->DgDetalle->visibleColumns().contains(w->DgDetalle->columnOf(QStringLiteral("BODE_COD"))));
    EXPECT_FALSE(w->FiDeguello->isHidden());
    w->DgDetalle->setFocus();
    // Row index 1 is the second line, so the panel must show "Línea 2"; a panel stuck on the first
    // line would fail.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("FCDE_CANT"))));
    tecla(w.data(), Qt::Key_F5);
    ASSERT_FALSE(w->PnDetalleLinea->isHidden());
    EXPECT_EQ(w->LbDetObs->text(), QStringLiteral("Observaciones: Línea 2"));
    EXPECT_EQ(w->LbDetBodega->text(), QStringLiteral("Bodega: ALMACEN PRINCIPAL"));
    {
        // The block limits this guard to the F2 press, so it is gone before the other keys are
        // sent.
        entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprfacturac"));
        tecla(w.data(), Qt::Key_F2);
    }
    EXPECT_TRUE(w->PnDetalleLinea->isHidden());
    EXPECT_TRUE(cmp.id_factura_compra_impresion.isEmpty()) << "F2 in the panel does not print";
    // Keys that would type a value, delete a line or add one in an editable grid. Down is sent
    // with the last of the two lines current, where such a grid might append an empty one.
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Down})
        tecla(w.data(), k);
    EXPECT_FALSE(w->trabajo_sin_grabar());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // Escape must close at once: a question about saving would mean the window believed something
    // had changed.
    EXPECT_TRUE(preguntas().isEmpty());
    QList<QVariantList> despues;
    for (const db::Row &r : admin.select(QStringLiteral("select * from FACTURAS_COMPRAS_DETALLE where FACO_ID = ?"), {id}))
        despues << r.values();
    EXPECT_EQ(despues, antes);

    // Without the settings the lot, expiry and warehouse columns stay out of sight, and so does the
    // slaughter tax.
    setConfigs({{"COMPRAS", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "NO"},
                {"COMPRAS", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM", "NO"},
                {"COMPRAS", "FACTURAS", "CUENTA CONTABLE PARA IMPUESTO AL DEGUELLO DE GANADO", ""}});
    // The same invoice is opened again after the settings change, so any difference in what is
    // shown comes from the settings and not from the document.
    QPointer<Tfconsfactcomp> s = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(s && s->abierta());
    for (const char *c : {"BODE_COD", "FCDE_LOTE", "LOTE_VENCE"})
        EXPECT_FALSE(s->DgDetalle->visibleColumns().contains(s->DgDetalle->columnOf(QString::fromLatin1(c)))) << c;
    EXPECT_TRUE(s->FiDeguello->isHidden());
}

// Shift+F8 opens the current line item's prices for a user with COMPRAS 3, or with the read-only
// setting; a user with neither is told.
TEST_F(ConsultaCompraTest, ThePricesOfTheLinesItemFollowTheUsersRight)
{
    // One invoice serves all three users, so only the option and the setting vary between cases.
    const int id = documento(21, "FC", "000006", QDate(2026, 3, 10), {{"100101", "4", "5000"}});
    // Every user holds option 21, without which the invoice itself would not open. Option 3 and
    // the read-only setting are then tried one at a time, and last with both missing.
    const struct {
        const char *caso;
        QList<int> opciones;
        const char *lectura;
        bool abre;
    } casos[] = {{"option 3", {21, 3}, "NO", true}, {"read-only setting", {21}, "SI", true}, {"neither", {21}, "NO", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // Written in every pass, "NO" included, because the second case turns it on and the third
        // must not inherit that.
        setConfig("FACTURACION", "ARTICULOS", "PERMITIR ENTRAR A LA OPCION DE PRECIOS EN MODO DE SOLO LECTURA A USUARIOS SIN ACCESO",
                  QString::fromLatin1(k.lectura));
        usuario_compras(k.opciones);
        dialogs.clear();
        QPointer<Tfconsfactcomp> w = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
        ASSERT_TRUE(w && w->abierta());
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("FCDE_CANT"))));
        // Created before the key press so that it is already in place if the prices window opens.
        entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfpreciosart"));
        // Clears the item left by an earlier pass, so each case starts without one.
        dm.articulo_ficha.clear();
        tecla(w.data(), Qt::Key_F8, Qt::ShiftModifier);
        if (k.abre) {
            // Access is judged by the absence of the refusal message, not by inspecting the prices
            // window.
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        } else {
            // This refusal is worded differently from the one given when a consultation is denied,
            // so the two texts are not interchangeable.
            EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. Contacte al administrador del sistema.")});
        }
        w->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace compras_test
