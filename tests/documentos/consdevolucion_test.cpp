// The sales return's consultation over the demo's returns, driven by keys: the return whole (header with
// the returned invoice and the reason, its marks, lines with their net price and reason, a text line
// without VAT or total, totals and the net amount after the withholdings, the CREE withholding by the
// self-withholding date, the related documents read with it), the columns and boxes the billing settings
// show, an annulled one with its reason and never posted nor copied, F11 posting it once to both books
// through the billing module's posting of returns and then opening its voucher, the posting's errors read
// under the return's own types, the notes and the item's data, the profit and line detail boxes (Esc
// hides the detail first), and F2 opening the return's print with the return.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"

#include "documents/definicion.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/consdevolucion.h"
#include "sales/consremision.h"
#include "sales/dmfact.h"
#include "sales/imprdevolucion.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace consdevolucion {

using db::Decimal;
using entrada_fixture::EntradaTest;

// The parse result is dereferenced unchecked, so this takes only well-formed literals written in
// the tests, such as "1082.1006"; text from outside must not be passed to it.
Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }
// Two decimals in the display style, the form the grid and the labels are compared in: 150 gives
// "150.00" and 18500 gives "18,500.00". Expected amounts go through it, so a test compares text
// with text.
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }

// Each test takes a return's id with devolucion, alters the row or the settings if it needs to,
// opens the screen with consulte and drives it by keys. The changes come before the opening, so a
// test that tries several cases closes the screen with cierre and opens a new one for each.
class ConsDevolucionTest : public EntradaTest {
protected:
    void SetUp() override
    {
        // A failed assertion in the base only returns from the base's own SetUp. The check after
        // it keeps the rest from running on a half-prepared fixture.
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        // consulte asks for the screen by its class name, so the sales screens have to be
        // registered before any test opens one.
        registrar_pantallas_ventas();
        // The common starting point: no exchange rates asked, no self-withholding date, no
        // national consumption tax and no decree discount. The first test counts on it for the
        // three hidden boxes and for a net amount that takes the CREE withholding off; tests that
        // need something else override these values.
        setConfigs({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "NO"},
                    {"CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", ""},
                    {"FACTURACION", "ARTICULOS", "RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO", "NO"},
                    {"FACTURACION", "FACTURAS", "DESCONTAR IVA DE PRODUCTOS DECRETO 2799", "NO"}});
    }
    // Looks up by number within the prefix DV only. The ids are read from the demo's data and
    // never written into the tests, so a test that depends on one can assert first that it is
    // above 0.
    int devolucion(const char *numero)
    {
        return value(QStringLiteral("select DEVT_ID from DEVOLUCIONES_VENTAS where PREF_PRE = 'DV' and DEVT_NUMERO = ?"),
                     {QString::fromLatin1(numero)})
            .toInt();
    }
    // A column name can't be bound as a parameter, so it is put into the SQL text, while the id is
    // bound. Callers pass only literal column names. Reading the amounts here lets the expected
    // totals follow the stored return.
    Decimal de_devolucion(const char *columna, int id)
    {
        return db::toDecimalOrZero(
            value(QStringLiteral("select %1 from DEVOLUCIONES_VENTAS where DEVT_ID = ?").arg(QLatin1String(columna)), {id}));
    }
    // The consultation as the crossings and the movement queries open it: the id in the slot, the
    // screen by its class name.
    QPointer<Tfconsdevolucion> consulte(int id)
    {
        // The id travels in the billing module's slot and not as an argument of the screen. The
        // guarded pointer turns null if the screen is destroyed, so tests check it before using
        // it.
        return abra_consulta_venta<Tfconsdevolucion>(fact.id_devolucion, "Tfconsdevolucion", id);
    }
    static QString celda(Tfconsdevolucion *w, int fila, const char *campo) { return celda_consulta(w->DgDetalle, fila, campo); }
    // 33 is the type the returns carry in the vouchers' reference, and the id alone could match a
    // document of another type. The posting tests expect 0 before F11, 1 after it and still 1
    // after a second F11.
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 33 and ENCO_IDREF = ?"), {id});
    }
    // Takes the pointer by reference, so it sees the screen as it is now, even if a key has
    // already closed and destroyed it.
    static void cierre(QPointer<Tfconsdevolucion> &w)
    {
        if (w)
            w->close();
        // Lets the events left by the close run before the caller opens the next screen.
        QApplication::processEvents();
    }
    // Whether the lines' grid shows the column.
    static bool columna_visible(Tfconsdevolucion *w, const char *campo)
    {
        // A negative index means the grid has no such column. That counts as not shown and is
        // ruled out before the grid is asked about a hidden column.
        const int c = w->DgDetalle->columnOf(QString::fromLatin1(campo));
        return c >= 0 && !w->DgDetalle->isColumnHidden(c);
    }

    // Holds the slots through which ids reach the screens. The test framework builds a new fixture
    // for each test, so no id left in a slot passes from one test to the next.
    Tfdmfact fact;
};

TEST_F(ConsDevolucionTest, TheReturnIsShownWholeWithItsInvoiceReasonLinesTotalsAndRelatedDocuments)
{
    const int id = devolucion("000001");
    ASSERT_GT(id, 0);
    // The id of the returned invoice is kept to compare it further down with the related document,
    // which refers to it by id and not by number.
    const int factura = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'")).toInt();
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    // Opening the screen empties the slot, so a later opening can't pick up this return by
    // mistake.
    EXPECT_TRUE(fact.id_devolucion.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de devolución en ventas"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("DV"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("860345678"));
    EXPECT_EQ(w->EdSucursal->text(), QStringLiteral("01"));
    EXPECT_FALSE(w->EdTercero->text().isEmpty());
    EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FV000001"));
    EXPECT_TRUE(w->EdRemision->text().isEmpty());
    EXPECT_EQ(w->EdMotivo->text(), QStringLiteral("PRODUCTO AVERIADO"));
    EXPECT_FALSE(w->EdVendedor->text().isEmpty());
    EXPECT_FALSE(w->EdPuntoVenta->text().isEmpty());
    EXPECT_EQ(w->MmObs->toPlainText(), QStringLiteral("Cajas golpeadas en el transporte"));
    // Applied to the customer's account; not paid out, not settled by a voucher; prices before taxes.
    EXPECT_TRUE(w->ChAplicacion->isChecked());
    EXPECT_FALSE(w->ChEgreso->isChecked());
    EXPECT_FALSE(w->ChBonoPago->isChecked());
    EXPECT_FALSE(w->ChImpuestos->isChecked());
    EXPECT_FALSE(w->ChAplicacion->isEnabled());
    // The company asks no rates, keeps no decree discount and is not responsible for the national tax.
    EXPECT_TRUE(w->FiTrm->isHidden());
    EXPECT_TRUE(w->FiDecreto->isHidden());
    EXPECT_TRUE(w->FiConsumoNal->isHidden());
    EXPECT_TRUE(w->PnAnulado->isHidden());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));

    // The returned goods and the text line the billing module wrote with them.
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celda(w, 0, "DVDE_CODBAR"), QStringLiteral("600104"));
    EXPECT_EQ(celda(w, 0, "PRNETO"), QStringLiteral("18,500.00"));
    EXPECT_EQ(celda(w, 0, "MOTIVO"), QStringLiteral("PRODUCTO AVERIADO"));
    // The amount comes from the stored line, numbered from 1, while the grid's rows count from 0:
    // item 1 is row 0.
    const Decimal total_linea = db::toDecimalOrZero(
        value(QStringLiteral("select DVDE_TOTAL from DEVOLUCIONES_VENTAS_DETALLE where DEVT_ID = ? and DVDE_ITEM = 1"), {id}));
    EXPECT_EQ(celda(w, 0, "DVDE_TOTAL"), monto(total_linea));
    EXPECT_EQ(celda(w, 1, "DVDE_IVAMONTO"), monto(Decimal(0)));
    EXPECT_EQ(celda(w, 1, "DVDE_TOTAL"), monto(Decimal(0)));
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 2"))) << w->LbPie->text().toStdString();
    // The footer adds up both lines, yet its total equals the first line's alone because the text
    // line counts as zero.
    EXPECT_TRUE(w->LbPie->text().endsWith(QStringLiteral("Total: ") + monto(total_linea))) << w->LbPie->text().toStdString();

    // Totals: the goods' subtotal, and the net amount less the withholdings the customer made.
    const Decimal total = de_devolucion("DEVT_TOTAL", id);
    EXPECT_GT(total, Decimal(0));
    EXPECT_EQ(w->LbTotal->text(), monto(total));
    // The subtotal is worked back from the total: the charges added to the goods are taken off and
    // the discount is put back. With goods of 100, a discount of 10 and VAT of 17 the total is
    // 107, and 107 - 17 + 10 gives 100 again.
    EXPECT_EQ(w->subtotal(), total - de_devolucion("DEVT_EXTRA", id) - de_devolucion("DEVT_IVAMONTO", id) -
                                 de_devolucion("DEVT_ADICIONAL", id) + de_devolucion("DEVT_DTOMONTO", id));
    EXPECT_EQ(w->LbSubtotal->text(), monto(w->subtotal()));
    // Without a withholding above zero the net amount could equal the total, and the next checks
    // would pass even if nothing were subtracted.
    EXPECT_GT(de_devolucion("DEVT_RTFTEMONTO", id), Decimal(0));
    // The CREE withholding is subtracted too, because SetUp leaves the self-withholding date
    // empty.
    const Decimal neto = total - de_devolucion("DEVT_RTFTEMONTO", id) - de_devolucion("DEVT_RTIVAMONTO", id) -
                         de_devolucion("DEVT_RTICAMONTO", id) - de_devolucion("DEVT_RTCREEM", id);
    EXPECT_EQ(w->neto(), neto);
    EXPECT_EQ(w->LbNeto->text(), monto(neto));
    EXPECT_EQ(w->LbRetFuentePorc->text(), QStringLiteral("2.50%"));
    EXPECT_EQ(w->LbRetIvaPorc->text(), QStringLiteral("15.00%"));
    EXPECT_EQ(w->LbRetFuente->text(), monto(de_devolucion("DEVT_RTFTEMONTO", id)));

    // The documents related to the return came with it: its invoice.
    ASSERT_NE(w->CDocrela, nullptr);
    ASSERT_EQ(w->CDocrela->recordCount(), 1);
    const QVariantList rel = w->CDocrela->rowValues(0);
    // 31 is the type that marks the related document as an invoice. Type and id are checked
    // together, since an id alone doesn't tell which kind of document it belongs to.
    EXPECT_EQ(rel.value(w->CDocrela->fieldIndex(QStringLiteral("DVDR_TIPOREL"))).toInt(), 31);
    EXPECT_EQ(rel.value(w->CDocrela->fieldIndex(QStringLiteral("DVDR_IDREL"))).toInt(), factura);

    // Moving in the lines: the current line's description after "Artículo:" and its item's bar code in
    // "Ref:".
    w->DgDetalle->setFocus();
    // The current line is put on row 1 first so that the Up key really moves to row 0. The boxes
    // are then filled by a change of line made with the keyboard, as a user would make it.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("DVDE_CANT"))));
    tecla(w.data(), Qt::Key_Up);
    EXPECT_EQ(w->EdDescripcion->text(), value(QStringLiteral("select DVDE_DESC from DEVOLUCIONES_VENTAS_DETALLE where DEVT_ID = ? "
                                                             "and DVDE_ITEM = 1"),
                                              {id})
                                            .toString());
    // An item can have several bar codes, so the box may show any of them. The codes are trimmed
    // because a fixed-width column pads them with spaces.
    QStringList barras;
    for (const db::Row &r : admin.select(QStringLiteral("select COBA_COD from BARRAS_ARTICULO where ARTI_COD = '600104'")))
        barras << r.text(0).trimmed();
    EXPECT_TRUE(barras.contains(w->EdRefLinea->text())) << w->EdRefLinea->text().toStdString();
    // The lines' "Guardar selección" proposes the return's own name.
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("devolucionDV000001"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // Reading the return and moving through its lines must not count as work to be saved.
    EXPECT_FALSE(w->trabajo_sin_grabar());

    // The return of the cash sale: paid back with a payment voucher, for its own reason.
    cierre(w);
    w = consulte(devolucion("000002"));
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FC000001"));
    EXPECT_EQ(w->EdMotivo->text(), QStringLiteral("ERROR EN EL DESPACHO"));
    EXPECT_TRUE(w->ChBonoPago->isChecked());
    EXPECT_FALSE(w->ChAplicacion->isChecked());
    // The header names invoice FC000001 and still no related document is listed: the header's
    // invoice and this list are separate data, and one can't be deduced from the other.
    EXPECT_EQ(w->CDocrela->recordCount(), 0);
}

TEST_F(ConsDevolucionTest, TheNetPriceIsThePriceLessTheLinesDiscountPercentageToFourDecimals)
{
    const int id = devolucion("000001");
    // The net price is the price less its percentage, rounded to four decimals: 12.35% of 1234.57
    // is 152.469395, which leaves 1082.100605, stored as 1082.1006 and shown as 1,082.10. A null
    // reference leaves an ordinary line; ".t" turns it into a text line.
    const struct {
        const char *caso, *precio, *descuento, *referencia;
        const char *neto;      // the value worked out
        const char *mostrado;  // as the grid shows it
    } casos[] = {
        {"no discount: the unit price", "18500", "0", nullptr, "18500", "18,500.00"},
        {"a discount", "18500", "10", nullptr, "16650", "16,650.00"},
        {"a whole discount", "18500", "100", nullptr, "0", "0.00"},
        {"rounded to four decimals", "1234.57", "12.35", nullptr, "1082.1006", "1,082.10"},
        {"a text line keeps its net price", "18500", "10", ".t", "16650", "16,650.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case rewrites the same line in full, the reference included, so nothing of the
        // previous case remains in it.
        exec(QStringLiteral("update DEVOLUCIONES_VENTAS_DETALLE set DVDE_PRUNIT = ?, DVDE_DTOPORC = ?, DVDE_REFERENCIA = ? "
                            "where DEVT_ID = ? and DVDE_ITEM = 1"),
             {QString::fromLatin1(c.precio), QString::fromLatin1(c.descuento),
              c.referencia ? QVariant(QString::fromLatin1(c.referencia)) : QVariant(), id});
        QPointer<Tfconsdevolucion> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        // The data set's value is compared as a number and the grid's cell as text. Checking the
        // cell alone would miss a wrong third or fourth decimal, since 1082.1006 and 1082.1049
        // both show as 1,082.10.
        EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QStringLiteral("PRNETO")))), dec(c.neto));
        EXPECT_EQ(celda(w, 0, "PRNETO"), QString::fromLatin1(c.mostrado));
        // The text line keeps its net price of 16650, but its VAT and total are shown as zero
        // whatever the row has stored.
        if (c.referencia) {
            EXPECT_EQ(celda(w, 0, "DVDE_IVAMONTO"), monto(Decimal(0)));
            EXPECT_EQ(celda(w, 0, "DVDE_TOTAL"), monto(Decimal(0)));
        }
        cierre(w);
    }
}

TEST_F(ConsDevolucionTest, TheNetAmountKeepsTheCreeWithholdingFromTheSelfWithholdingDateOn)
{
    const int id = devolucion("000001");
    // The percentage and the amount are stored separately. The net amount works with the 1000, and
    // the 0.4 is only expected in its label.
    exec(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_RTCREE = 0.4, DEVT_RTCREEM = 1000 where DEVT_ID = ?"), {id});
    const QDate fecha = value(QStringLiteral("select DEVT_FECHA from DEVOLUCIONES_VENTAS where DEVT_ID = ?"), {id}).toDate();
    // The net amount before any CREE withholding. The cases expect either this figure or this
    // figure less 1000.
    const Decimal sin_cree = de_devolucion("DEVT_TOTAL", id) - de_devolucion("DEVT_RTFTEMONTO", id) -
                             de_devolucion("DEVT_RTIVAMONTO", id) - de_devolucion("DEVT_RTICAMONTO", id);
    // The limit belongs to the self-withholding side. For a return of the 10th, a setting of the
    // 10th or the 9th leaves the 1000 in the net amount; a setting of the 11th, or none, takes it
    // off.
    const struct {
        const char *caso;
        QString fecha_cree;
        Decimal neto;
    } casos[] = {
        {"dated on the self-withholding date", fecha.toString(QStringLiteral("yyyy/MM/dd")), sin_cree},
        {"dated after it", fecha.addDays(-1).toString(QStringLiteral("yyyy/MM/dd")), sin_cree},
        {"dated the day before it", fecha.addDays(1).toString(QStringLiteral("yyyy/MM/dd")), sin_cree - dec("1000")},
        {"no self-withholding date", QString(), sin_cree - dec("1000")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        setConfig("CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", c.fecha_cree);
        QPointer<Tfconsdevolucion> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->neto(), c.neto);
        EXPECT_EQ(w->LbNeto->text(), monto(c.neto));
        // The withholding's percentage and amount are shown in all four cases; only its effect on
        // the net amount changes.
        EXPECT_EQ(w->LbRetCreePorc->text(), QStringLiteral("0.40%"));
        EXPECT_EQ(w->LbRetCree->text(), QStringLiteral("1,000.00"));
        cierre(w);
    }
    // A value that is no date reaches the program's error handler.
    dialogs.clear();
    // The dialogs were cleared just before, so the single error counted below belongs to this
    // opening.
    setConfig("CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", QStringLiteral("mañana"));
    QPointer<Tfconsdevolucion> w = consulte(id);
    EXPECT_EQ(errors().size(), 1) << dialogs.texts().join(" | ").toStdString();
}

// What the billing settings show of the lines and the totals; the lines' warehouse follows the billing
// module's own setting, whatever the stock module's says.
TEST_F(ConsDevolucionTest, TheColumnsAndTotalsFollowTheBillingSettings)
{
    const int id = devolucion("000001");
    // These 150 are the line's amount that consumo_nacional adds up when the company is
    // responsible for the tax.
    exec(QStringLiteral("update DEVOLUCIONES_VENTAS_DETALLE set DVDE_INACM = 150 where DEVT_ID = ? and DVDE_ITEM = 1"), {id});
    // Values that differ from each other and from zero, so that a box filled from the wrong column
    // shows up.
    exec(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_DEC2799 = 321, DEVT_TRM = 4012.5 where DEVT_ID = ?"), {id});
    // The two warehouse settings are always opposite. If the screen read the stock module's
    // setting, the warehouse column would come out reversed in both cases.
    const struct {
        const char *caso;
        const char *facturacion, *inventario;   // "SI" / "NO": every billing setting, and the stock module's warehouse one
    } casos[] = {{"everything shown", "SI", "NO"}, {"nothing shown", "NO", "SI"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString si = QString::fromLatin1(c.facturacion);
        // The one flag that all the expectations below follow.
        const bool mostrar = si == QLatin1String("SI");
        // All the billing settings change together except the consumption tax one, which is worded
        // as hiding the column. It gets the opposite value: with "SI" everywhere else it is "NO",
        // and the column appears.
        setConfigs({{"FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", si},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", QString::fromLatin1(c.inventario)},
                    {"FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM", si},
                    {"FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA FACTOR CANTIDAD EN DOCUMENTOS", si},
                    {"FACTURACION", "DOCUMENTOS", "PERMITIR DESCUENTOS POR ITEM", si},
                    {"FACTURACION", "FACTURAS", "OCULTAR IMPUESTO AL CONSUMO EN ARTICULOS", mostrar ? QStringLiteral("NO") : QStringLiteral("SI")},
                    {"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", si},
                    {"FACTURACION", "FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES", si},
                    {"FACTURACION", "FACTURAS", "DESCONTAR IVA DE PRODUCTOS DECRETO 2799", si},
                    {"FACTURACION", "ARTICULOS", "RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO", si}});
        QPointer<Tfconsdevolucion> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        for (const char *campo : {"BODE_COD", "DVDE_LOTE", "DVDE_FACTOR", "DVDE_DTOPORC", "DVDE_CONSUMO", "DVDE_DTO1", "DVDE_DTO2", "DVDE_DTO3"}) {
            SCOPED_TRACE(campo);
            EXPECT_EQ(columna_visible(w, campo), mostrar);
        }
        // These columns are there under either group of settings.
        for (const char *campo : {"DVDE_CODBAR", "DVDE_CANT", "DVDE_UNIDAD", "DVDE_PRUNIT", "PRNETO", "DVDE_IVAMONTO", "DVDE_TOTAL", "MOTIVO"}) {
            SCOPED_TRACE(campo);
            EXPECT_TRUE(columna_visible(w, campo));
        }
        // The description never has a column of its own here; the screen shows it for the current
        // line in EdDescripcion.
        EXPECT_FALSE(columna_visible(w, "DVDE_DESC"));
        EXPECT_EQ(w->CDetalle->field(w->CDetalle->fieldIndex(QStringLiteral("DVDE_PRUNIT"))).displayName, QStringLiteral("Vr.Unitario"));
        // isHidden reads the widget's own flag and doesn't depend on its parents being on screen,
        // so it tells what the setting did to the box.
        EXPECT_EQ(!w->FiTrm->isHidden(), mostrar);
        EXPECT_EQ(!w->FiDecreto->isHidden(), mostrar);
        EXPECT_EQ(!w->FiConsumoNal->isHidden(), mostrar);
        // The rate and the decree amount are filled in even when their boxes are hidden; the
        // settings decide only whether they are seen.
        EXPECT_EQ(w->EdTrm->text(), QStringLiteral("4,012.50"));
        EXPECT_EQ(w->LbDecreto->text(), QStringLiteral("321.00"));
        // Responsible for the national consumption tax: the lines' tax is shown and taken from the goods.
        const Decimal subtotal = de_devolucion("DEVT_TOTAL", id) - de_devolucion("DEVT_EXTRA", id) - de_devolucion("DEVT_IVAMONTO", id) -
                                 de_devolucion("DEVT_ADICIONAL", id) + de_devolucion("DEVT_DTOMONTO", id);
        // The 150 moves with the responsibility for the tax: counted in consumo_nacional and taken
        // from the subtotal when the company is responsible, and otherwise 0 with the subtotal
        // untouched.
        EXPECT_EQ(w->consumo_nacional(), mostrar ? dec("150") : Decimal(0));
        EXPECT_EQ(w->subtotal(), mostrar ? subtotal - dec("150") : subtotal);
        EXPECT_EQ(w->LbSubtotal->text(), monto(w->subtotal()));
        cierre(w);
    }
}

// The remission's warehouse column follows the billing module's setting too.
TEST_F(ConsDevolucionTest, TheRemissionsWarehouseColumnFollowsTheBillingSetting)
{
    const int id = value(QStringLiteral("select REVT_ID from REMISIONES_VENTA where PREF_PRE = 'RM' and REVT_NUMERO = '000001'")).toInt();
    for (const bool facturacion : {true, false}) {
        SCOPED_TRACE(facturacion ? "billing SI, stock NO" : "billing NO, stock SI");
        // Opposite values again, so the column can match only the billing module's setting.
        setConfigs({{"FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", facturacion ? "SI" : "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", facturacion ? "NO" : "SI"}});
        // The same way of opening as consulte, with the remission's own slot and class name.
        QPointer<Tfconsremision> w = abra_consulta_venta<Tfconsremision>(fact.id_remision, "Tfconsremision", id);
        ASSERT_TRUE(w && w->abierta());
        const int c = w->DgDetalle->columnOf(QStringLiteral("BODE_COD"));
        EXPECT_EQ(c >= 0 && !w->DgDetalle->isColumnHidden(c), facturacion);
        // Closed by hand because cierre accepts only a pointer to the return's screen.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(ConsDevolucionTest, TheRefBoxShowsTheShortDescriptionWhenTheCompanyShowsItInsteadOfTheBarCode)
{
    // Set before the screen is opened, like the settings of the other tests.
    setConfig("FACTURACION", "ARTICULOS", "MOSTRAR DESCRIPCION CORTA EN LUGAR DE CODIGO DE BARRAS EN BUSQUEDA DE ARTICULOS",
              QStringLiteral("SI"));
    QPointer<Tfconsdevolucion> w = consulte(devolucion("000001"));
    ASSERT_TRUE(w && w->abierta());
    w->DgDetalle->setFocus();
    // Starting from row 1 makes the Up key an actual change of line, which is what fills the box
    // with the data of row 0.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("DVDE_CANT"))));
    tecla(w.data(), Qt::Key_Up);
    EXPECT_EQ(w->EdRefLinea->text(), value(QStringLiteral("select ARTI_DESCORTA from ARTICULO where ARTI_COD = '600104'")).toString());
}

TEST_F(ConsDevolucionTest, AnAnnulledReturnShowsItsReasonAndIsNeverPostedNorCopied)
{
    // Replication is switched on so that a disabled setting can't be what hides the copy button
    // further down.
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "SI"}});
    const int id = devolucion("000002");
    {
        // Annulled by the billing module with its reason, in the annulment's transaction.
        db::Transaction tr(admin);
        // Each of the two statements has exactly one parameter, the return's id, which lets the
        // loop bind both in the same way. The 33 is the return's type again, under which the
        // reason is kept.
        for (const char *sql : {"update DEVOLUCIONES_VENTAS set DEVT_ANULADO = 'S' where DEVT_ID = ?",
                                "execute procedure GRABE_RAZON_AUDITORIA(33, ?, 'A', 'Devolucion registrada dos veces', 3)"}) {
            db::Statement s(tr, QString::fromLatin1(sql));
            s.bindAll({id});
            s.execute();
        }
        tr.commit();
    }
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->PnAnulado->isHidden());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Devolucion registrada dos veces"))) << w->LbAnulado->text().toStdString();
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    EXPECT_TRUE(w->BtReplicar->isHidden());
    // The key and the button are tried separately, since a disabled button ignores the mouse but
    // doesn't by itself stop a key. Neither may post, and neither may raise a message.
    tecla(w.data(), Qt::Key_F11);
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    EXPECT_EQ(vouchers(id), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ConsDevolucionTest, F11PostsTheReturnOnceToBothBooksAndThenOpensItsVoucher)
{
    QStringList abiertos;
    // Takes the place of the voucher editor under its class name and notes the voucher id waiting
    // in the slot at that moment. The list is declared first because the callback keeps a
    // reference to it.
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });
    const int id = devolucion("000001");
    // The test needs a return that hasn't been posted; otherwise the first F11 would open a
    // voucher and not create one.
    ASSERT_EQ(vouchers(id), 0);
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_TRUE(w->BtContabilidad->isEnabled());
    // F11 with Ctrl or Alt is no F11.
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)})
        tecla(w.data(), Qt::Key_F11, m);
    EXPECT_EQ(vouchers(id), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(33, id);
    // The first F11 only posts. Opening the voucher takes a second press.
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // Once posted, the return must not remain in the queue of documents waiting to be posted.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 33 and COPE_IDDOC = ?"), {id}), 0);
    // Turned into text because the editor's slot holds the id as text, and the two are compared as
    // strings.
    const QString voucher = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 33 and ENCO_IDREF = ?"), {id}));
    // Posted: F11 (and its button) open its voucher and post nothing again.
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(abiertos, QStringList{voucher});
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    EXPECT_EQ(abiertos, (QStringList{voucher, voucher}));
}

// A return's posting errors are read under its own type in the local book and under 1000 + its type
// in the NIIF one, and told as the posting tells them: nothing is posted in either book.
TEST_F(ConsDevolucionTest, F11TellsThePostingsErrorsOfEachBookUnderTheReturnsOwnTypes)
{
    const int id = devolucion("000001");
    // One id serves both interface tables, the local one and the NIIF one, so the updates below
    // can use it for either.
    const int interfaz = fact.abre_interfaz(33, QStringLiteral("DV"), true);
    ASSERT_GT(interfaz, 0);
    // The return's type is 33, so its local errors are stored under 33 and the NIIF ones under
    // 1000 + 33 = 1033.
    const struct {
        const char *caso;
        const char *tabla;
        int tipo_errores;
    } casos[] = {{"an account the local chart lacks", "INTERFAZ_VENTAS", 33},
                 {"an account the NIIF chart lacks", "INTERFAZ_VENTAS_NIIF", 1033}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both accounts are set to working values before one of them is spoilt. Without this, the
        // 999999 written by the first case would still be in the local table during the second,
        // and the errors would no longer belong to the NIIF book alone.
        exec(QStringLiteral("update INTERFAZ_VENTAS set INVE_CTAINGRESO = '417505' where INVE_ID = ?"), {interfaz});
        exec(QStringLiteral("update INTERFAZ_VENTAS_NIIF set INVE_CTAINGRESO = '417501' where INVE_ID = ?"), {interfaz});
        exec(QStringLiteral("update %1 set INVE_CTAINGRESO = '999999' where INVE_ID = ?").arg(QLatin1String(c.tabla)), {interfaz});
        dialogs.clear();
        QPointer<Tfconsdevolucion> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        tecla(w.data(), Qt::Key_F11);
        // No voucher appears even when only the NIIF account is wrong, so a failure in one book
        // holds back the other as well.
        EXPECT_EQ(vouchers(id), 0);
        // The message is this opening followed by each error as code, colon, text and a space, in
        // the order of their ids. The trailing space after the last one is part of it.
        QString esperado = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");
        const QList<db::Row> filas = admin.select(
            QStringLiteral("select ERRO_CODIGO, ERRO_CADENA from ERRORES where ERRO_TIPODOC = ? and ERRO_IDDOC = ? order by ERRO_ID"),
            {c.tipo_errores, id});
        // With no errors stored, the expected message would be only its opening and the comparison
        // would say little.
        ASSERT_FALSE(filas.isEmpty());
        for (const db::Row &r : filas)
            esperado += r.text(0) + u':' + r.text(1) + u' ';
        EXPECT_EQ(infos(), QStringList{esperado});
        EXPECT_TRUE(esperado.contains(QStringLiteral("999999"))) << esperado.toStdString();
        cierre(w);
    }
    // The interface set right, the same key posts it.
    exec(QStringLiteral("update INTERFAZ_VENTAS_NIIF set INVE_CTAINGRESO = '417501' where INVE_ID = ?"), {interfaz});
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(33, id);
}

TEST_F(ConsDevolucionTest, F2OpensTheReturnsPrintWithTheReturn)
{
    // Checked first so that a missing registration is told as such and not as a print that failed
    // to open.
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprdevolucion")));
    const int id = devolucion("000001");
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    // The print is modal: it is seen, with the return it took, and left with Esc.
    QString abierta;
    int tomada = 0;
    // Scheduled before the key is sent, because the modal print holds tecla until it closes. This
    // runs inside the print's own event loop and closes it with Esc. If no print shows up, the two
    // variables keep their initial values and the checks below fail.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto *p = qobject_cast<Tfimprdevolucion *>(QApplication::activeModalWidget())) {
            abierta = p->objectName();
            tomada = p->id();
            QTest::keyClick(p, Qt::Key_Escape);
        }
    });
    tecla(w.data(), Qt::Key_F2);
    EXPECT_EQ(abierta, QStringLiteral("Tfimprdevolucion"));
    EXPECT_EQ(tomada, id);
    // The print has its own slot, apart from the consultation's, and it is empty again once the
    // print has taken the id.
    EXPECT_TRUE(fact.id_devolucion_impresion.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConsDevolucionTest, F12OpensTheNotesAndShiftF6TheCurrentItemsData)
{
    QStringList abiertos;
    // The notes receive the type and the id through the shared module's text slots. Both are
    // joined in one entry, so a right id under a wrong type still fails.
    entrada_fixture::Registro notas(QStringLiteral("Tfnotasdoc"), [&abiertos] {
        abiertos << QStringLiteral("notas ") + fdm->tipo_documento_consulta + u' ' + fdm->id_documento_consulta;
    });
    entrada_fixture::Registro datos(QStringLiteral("Tfdatosadicart"), [&abiertos] { abiertos << QStringLiteral("datos ") + fdm->articulo_ficha; });
    const int id = devolucion("000001");
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F12);
    w->DgDetalle->setFocus();
    // The item's data depend on the current line, so row 0 is chosen before Shift+F6. The text
    // line is row 1.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("DVDE_CANT"))));
    tecla(w.data(), Qt::Key_F6, Qt::ShiftModifier);
    // One list for both screens also checks the order and that each key opened its screen just
    // once.
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("notas 33 %1").arg(id), QStringLiteral("datos 600104")}));
}

TEST_F(ConsDevolucionTest, TheProfitAndLineDetailBoxesCloseBeforeTheScreenAndNoWeightBoxIsThere)
{
    const int id = devolucion("000001");
    // Gives the line its own reference, observations and lot, so each label of the detail box has
    // a value that can be told apart.
    exec(QStringLiteral("update DEVOLUCIONES_VENTAS_DETALLE set DVDE_REFERENCIA = 'Caja rota', DVDE_LOTE = 'L91', "
                        "DVDE_OBS = 'Sin empaque' where DEVT_ID = ? and DVDE_ITEM = 1"),
         {id});
    QPointer<Tfconsdevolucion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    // A return has no weight box: Shift+F8 does nothing.
    tecla(w.data(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_TRUE(w->PnPeso->isHidden());
    // Shift+F11: one row per line with an item, the text line left out; "F5:Continuar" (F5) closes it.
    tecla(w.data(), Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_FALSE(w->PnUtilidad->isHidden());
    // The return has two lines, and only the one with an item gets a row.
    EXPECT_EQ(w->TbUtilidad->rowCount(), 1);
    EXPECT_EQ(w->TbUtilidad->item(0, 3)->text(), QStringLiteral("18,500.00"));
    EXPECT_TRUE(w->LbUtilidadTotal->text().startsWith(QStringLiteral("Utilidad: ")));
    // F5 depends on what is open: here it closes the profit box, and with that box closed, further
    // down, it opens the line's detail. The order of these steps matters.
    tecla(w.data(), Qt::Key_F5);
    EXPECT_TRUE(w->PnUtilidad->isHidden());
    // F5: the current line's warehouse, reference, observations and lot; Esc hides it and stays.
    w->DgDetalle->setFocus();
    // The detail box shows the current line, so the line whose fields were filled above has to be
    // the current one.
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("DVDE_CANT"))));
    tecla(w.data(), Qt::Key_F5);
    ASSERT_FALSE(w->PnDetalleLinea->isHidden());
    EXPECT_EQ(w->LbDetBodega->text(), QStringLiteral("Bodega: ") + value(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString().trimmed());
    EXPECT_EQ(w->LbDetReferencia->text(), QStringLiteral("Referencia: Caja rota"));
    EXPECT_EQ(w->LbDetObs->text(), QStringLiteral("Observaciones: Sin empaque"));
    EXPECT_EQ(w->LbDetLote->text(), QStringLiteral("Lote: L91"));
    tecla(w.data(), Qt::Key_Escape);
    // Gives a close that the first Esc might have caused time to happen before the screen is
    // checked to be still there.
    QApplication::processEvents();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->PnDetalleLinea->isHidden());
    // Then Esc closes the screen, asking nothing.
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    // Either state is a closed screen: the object may already be destroyed or may only have been
    // hidden.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());
}

}  // namespace consdevolucion
