// The sales invoice's consultation over the demo's invoices, driven by keys: the invoice whole (header,
// lines with their net price, a text line without VAT or total, totals and the net amount after the
// withholdings, the CREE withholding by the self-withholding date, the cash payments), an annulled one
// with its reason, the amounts in the invoice's own currency once per opening, F11 posting it once to
// both books through the billing module's wrapper and then opening its voucher (two users included),
// the profit, weight and line detail boxes closed in turn by F5 and Esc, and F2 opening the invoice's
// print with the invoice.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"

#include "documents/definicion.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/consfactventa.h"
#include "sales/dmfact.h"
#include "sales/imprfactura.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace consfactventa {

using db::Decimal;
using entrada_fixture::EntradaTest;

Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }

class ConsFactVentaTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        setConfigs({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "SI"},
                    {"CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", ""},
                    {"FACTURACION", "FACTURAS", "GRUPO DE MERCANCIA PARA INGRESOS DE TERCEROS", ""},
                    {"FACTURACION", "ARTICULOS", "RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO", "NO"}});
    }
    int factura(const char *prefijo, const char *numero)
    {
        return value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = ? and FACT_NUMERO = ?"),
                     {QString::fromLatin1(prefijo), QString::fromLatin1(numero)})
            .toInt();
    }
    Decimal de_factura(const char *columna, int id)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select %1 from FACTURAS where FACT_ID = ?").arg(QLatin1String(columna)), {id}));
    }
    // The consultation as the movement and crossing screens open it: the id in the slot, the screen by
    // its class name.
    QPointer<Tfconsfactventa> consulte(int id)
    {
        return abra_consulta_venta<Tfconsfactventa>(fact.id_factura, "Tfconsfactventa", id);
    }
    static QString celda(Tfconsfactventa *w, int fila, const char *campo) { return celda_consulta(w->DgDetalle, fila, campo); }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31 and ENCO_IDREF = ?"), {id});
    }
    QList<QVariantList> filas(const char *tabla, int id)
    {
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where FACT_ID = ?").arg(QLatin1String(tabla)), {id}))
            out << r.values();
        return out;
    }

    Tfdmfact fact;
};

TEST_F(ConsFactVentaTest, TheInvoiceIsShownWholeWithItsTextLineItsTotalsAndTheNetAmount)
{
    const int id = factura("FV", "000001");
    ASSERT_GT(id, 0);
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(fact.id_factura.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de factura de venta"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("FV"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("860345678"));
    EXPECT_EQ(w->EdPedido->text(), QStringLiteral("PD000001"));
    EXPECT_EQ(w->EdTransportador->text(), QStringLiteral("TRANSPORTES EL CONDOR"));
    EXPECT_FALSE(w->EdVendedor->text().isEmpty());
    EXPECT_FALSE(w->EdPuntoVenta->text().isEmpty());
    ASSERT_EQ(w->CDetalle->recordCount(), 5);
    // The first line: 12 at 18,500 without discounts, its net price the price.
    EXPECT_EQ(celda(w, 0, "PRNETO"), QStringLiteral("18,500.00"));
    // The text line shows neither VAT nor total.
    EXPECT_EQ(celda(w, 4, "FADE_IVAMONTO"), monto(Decimal(0)));
    EXPECT_EQ(celda(w, 4, "FADE_TOTAL"), monto(Decimal(0)));
    EXPECT_NE(value(QStringLiteral("select FADE_TOTAL from FACTURAS_DETALLE where FACT_ID = ? and FADE_ITEM = 5"), {id}), QVariant());
    // Totals: the subtotal is what the lines are worth before VAT, the net amount what the customer pays.
    const Decimal total = de_factura("FACT_TOTAL", id);
    EXPECT_EQ(w->LbTotal->text(), monto(total));
    EXPECT_EQ(w->subtotal(), total - de_factura("FACT_EXTRA", id) - de_factura("FACT_IVAMONTO", id) - de_factura("FACT_ADICIONAL", id) +
                                 de_factura("FACT_DTOMONTO", id));
    const Decimal neto = total - de_factura("FACT_RTFTEMONTO", id) - de_factura("FACT_RTIVAMONTO", id) - de_factura("FACT_RTICAMONTO", id) -
                         de_factura("FACT_ANTICIPO", id) - de_factura("FACT_RTCREEM", id);
    EXPECT_EQ(w->neto(), neto);
    EXPECT_EQ(w->LbNeto->text(), monto(neto));
    EXPECT_GT(de_factura("FACT_RTFTEMONTO", id), Decimal(0));
    EXPECT_LT(w->neto(), total);
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 5"))) << w->LbPie->text().toStdString();
    // No cash payments on a credit invoice; the currency shown, as the company asks rates.
    EXPECT_TRUE(w->PnPagos->isHidden());
    EXPECT_FALSE(w->FiMoneda->isHidden());
    EXPECT_TRUE(w->PnAnulado->isHidden());
    // Moving in the lines shows the item's code of the current line.
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("FADE_CANT"))));
    tecla(w.data(), Qt::Key_Down);
    EXPECT_FALSE(w->EdBarras->text().isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// Opening an invoice sizes the lines' columns once, after the kind has set up its titles and columns,
// to widths that show every cell: set up column by column, each change measured every cell of the lines
// again (some fifty times for an invoice, most of its opening's time on one of some hundred lines).
TEST_F(ConsFactVentaTest, OpeningSizesTheLinesColumnsOnceToShowEveryCell)
{
    const int id = factura("FV", "000001");
    ASSERT_GT(id, 0);
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    ui::DataGrid *g = w->DgDetalle;
    EXPECT_EQ(g->fitCount(), 1);
    const QFontMetrics metrics(g->font());
    for (int c : g->visibleColumns()) {
        SCOPED_TRACE(g->columnKey(c).toStdString());
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c));
        for (int r = 0; r < g->model()->rowCount(); ++r)
            EXPECT_GT(g->columnWidth(c), metrics.horizontalAdvance(g->displayText(g->model()->index(r, c))));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConsFactVentaTest, TheNetAmountKeepsTheCreeWithholdingFromTheSelfWithholdingDateOn)
{
    const int id = factura("FV", "000005");
    exec(QStringLiteral("update FACTURAS set FACT_RTCREE = 0.4, FACT_RTCREEM = 1000 where FACT_ID = ?"), {id});
    const QDate fecha = value(QStringLiteral("select FACT_FECHA from FACTURAS where FACT_ID = ?"), {id}).toDate();
    const Decimal total = de_factura("FACT_TOTAL", id);
    const Decimal sin_cree = total - de_factura("FACT_RTFTEMONTO", id) - de_factura("FACT_RTIVAMONTO", id) - de_factura("FACT_RTICAMONTO", id);
    const struct {
        const char *caso;
        QString fecha_cree;
        Decimal neto;
    } casos[] = {
        {"dated on the self-withholding date", fecha.toString(QStringLiteral("yyyy/MM/dd")), sin_cree},
        {"dated the day before it", fecha.addDays(1).toString(QStringLiteral("yyyy/MM/dd")), sin_cree - dec("1000")},
        {"no self-withholding date", QString(), sin_cree - dec("1000")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        setConfig("CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", c.fecha_cree);
        QPointer<Tfconsfactventa> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->neto(), c.neto);
        EXPECT_EQ(w->LbNeto->text(), monto(c.neto));
        w->close();
        QApplication::processEvents();
    }
    // A value that is no date reaches the program's error handler.
    dialogs.clear();
    setConfig("CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", QStringLiteral("mañana"));
    QPointer<Tfconsfactventa> w = consulte(id);
    EXPECT_EQ(errors().size(), 1) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ConsFactVentaTest, ALineWithoutQuantityHasNoNetPrice)
{
    const int id = factura("FV", "000005");
    exec(QStringLiteral("update FACTURAS_DETALLE set FADE_DTOMONTO = 100, FADE_DTOM1 = 300 where FACT_ID = ? and FADE_ITEM = 1"), {id});
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    // 9,800 less 100 a unit less 300 over 3 units.
    EXPECT_EQ(celda(w, 0, "PRNETO"), QStringLiteral("9,600.00"));
    w->close();
    QApplication::processEvents();
    exec(QStringLiteral("update FACTURAS_DETALLE set FADE_CANT = 0 where FACT_ID = ? and FADE_ITEM = 1"), {id});
    w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(celda(w, 0, "PRNETO"), QString());
}

TEST_F(ConsFactVentaTest, ACashSaleShowsHowItWasPaid)
{
    const int id = factura("FC", "000001");
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->PnPagos->isHidden());
    db::ClientDataSet *pagos = w->filas_consulta(0);
    ASSERT_NE(pagos, nullptr);
    ASSERT_EQ(pagos->recordCount(), 2);
    Decimal pagado;
    for (int i = 0; i < pagos->recordCount(); ++i)
        pagado = pagado + db::toDecimalOrZero(pagos->rowValues(i).value(pagos->fieldIndex(QStringLiteral("FCPA_VALOR"))));
    EXPECT_EQ(pagado, de_factura("FACT_TOTAL", id));
    EXPECT_EQ(w->DgPagos->displayText(w->DgPagos->model()->index(1, w->DgPagos->columnOf(QStringLiteral("FCPA_ENTIDAD")))),
              QStringLiteral("REDEBAN"));
}

TEST_F(ConsFactVentaTest, AnAnnulledInvoiceShowsItsReasonAndIsNeverPosted)
{
    const int id = factura("FV", "000004");
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->PnAnulado->isHidden());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Facturada a otro cliente por error"))) << w->LbAnulado->text().toStdString();
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 0);
}

TEST_F(ConsFactVentaTest, TheOriginalCurrencyConvertsOnceAndARateOfZeroIsSaid)
{
    // An invoice in dollars: every amount divided by its rate, once, and nothing written.
    const int dolares = factura("FV", "000002");
    const auto cabeza = filas("FACTURAS", dolares);
    const auto lineas = filas("FACTURAS_DETALLE", dolares);
    QPointer<Tfconsfactventa> w = consulte(dolares);
    ASSERT_TRUE(w && w->abierta());
    const Decimal tasa = de_factura("FACT_TRM", dolares);
    const Decimal total = de_factura("FACT_TOTAL", dolares);
    const Decimal total_linea = db::toDecimalOrZero(value(QStringLiteral("select FADE_TOTAL from FACTURAS_DETALLE where FACT_ID = ?"), {dolares}));
    QTest::mouseClick(w->ChMonedaOriginal, Qt::LeftButton);
    EXPECT_TRUE(w->en_moneda_original());
    EXPECT_TRUE(w->ChMonedaOriginal->isChecked());
    EXPECT_FALSE(w->ChMonedaOriginal->isEnabled());
    EXPECT_EQ(w->LbTotal->text(), monto((total / tasa).roundTo(2)));
    EXPECT_EQ(celda(w, 0, "FADE_TOTAL"), monto((total_linea / tasa).roundTo(2)));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_FALSE(w->trabajo_sin_grabar());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(filas("FACTURAS", dolares), cabeza);
    EXPECT_EQ(filas("FACTURAS_DETALLE", dolares), lineas);

    // An invoice without a rate: the message, the local amounts kept, the box left to try again.
    const int pesos = factura("FV", "000001");
    w = consulte(pesos);
    ASSERT_TRUE(w && w->abierta());
    const QString antes = w->LbTotal->text();
    QTest::mouseClick(w->ChMonedaOriginal, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se especificó una tasa de cambio para este documento.")});
    EXPECT_FALSE(w->en_moneda_original());
    EXPECT_FALSE(w->ChMonedaOriginal->isChecked());
    EXPECT_EQ(w->LbTotal->text(), antes);
}

TEST_F(ConsFactVentaTest, F11PostsTheInvoiceOnceToBothBooksAndThenOpensItsVoucherForEveryUser)
{
    QStringList abiertos;
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });
    const int id = factura("FV", "000005");
    ASSERT_EQ(vouchers(id), 0);
    // Two users' screens on the same invoice, both open before either posts.
    QPointer<Tfconsfactventa> primera = consulte(id);
    QPointer<Tfconsfactventa> segunda = consulte(id);
    ASSERT_TRUE(primera && primera->abierta() && segunda && segunda->abierta());
    ASSERT_TRUE(primera->BtContabilidad->isEnabled());
    tecla(primera.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(31, id);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const QString voucher = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31 and ENCO_IDREF = ?"), {id}));

    // The second user's F11: the voucher the first wrote, in the voucher editor.
    tecla(segunda.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(abiertos, QStringList{voucher});

    // A second user whose look found no voucher at the same moment: the posting refuses the invoice
    // that has one, says why, and writes nothing.
    dialogs.clear();
    const int interfaz = fact.abre_interfaz(31, QStringLiteral("FV"), false);
    EXPECT_EQ(fact.contabilice_factura(id, interfaz, value(QStringLiteral("select FACT_FECHA from FACTURAS where FACT_ID = ?"), {id}).toDate()), 0);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_FALSE(dialogs.texts().isEmpty());
}

TEST_F(ConsFactVentaTest, ACashSaleIsNotPostedWhileCashSalesAreNotPostedOnLine)
{
    setConfig("FACTURACION", "FACTURAS", Tfdmfact::kContadoEnLinea, QStringLiteral("NO"));
    const int id = factura("FC", "000001");
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    setConfig("FACTURACION", "FACTURAS", Tfdmfact::kContadoEnLinea, QStringLiteral("SI"));
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(31, id);
}

TEST_F(ConsFactVentaTest, F2OpensTheInvoicesPrintWithTheInvoice)
{
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprfactura")));
    const int id = factura("FV", "000001");
    QPointer<Tfconsfactventa> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    // The print is modal: it is seen, with the invoice it took, and left with Esc.
    QString abierta;
    int tomada = 0;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto *p = qobject_cast<Tfimprfactura *>(QApplication::activeModalWidget())) {
            abierta = p->objectName();
            tomada = p->id();
            QTest::keyClick(p, Qt::Key_Escape);
        }
    });
    tecla(w.data(), Qt::Key_F2);
    EXPECT_EQ(abierta, QStringLiteral("Tfimprfactura"));
    EXPECT_EQ(tomada, id);
    EXPECT_TRUE(fact.id_factura_impresion.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConsFactVentaTest, TheWeightProfitAndLineDetailBoxesCloseInTurnBeforeTheScreen)
{
    QPointer<Tfconsfactventa> w = consulte(factura("FV", "000001"));
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_FALSE(w->PnUtilidad->isHidden());
    // One row per line with an item, the text line left out; the profit summed below.
    EXPECT_EQ(w->TbUtilidad->rowCount(), 4);
    EXPECT_TRUE(w->LbUtilidadTotal->text().startsWith(QStringLiteral("Utilidad: ")));
    tecla(w.data(), Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_FALSE(w->PnPeso->isHidden());
    EXPECT_TRUE(w->LbPeso->text().startsWith(QStringLiteral("Peso: ")));
    // Esc: the weight box first, then the profit box, then the screen.
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_TRUE(w->PnPeso->isHidden());
    EXPECT_FALSE(w->PnUtilidad->isHidden());
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_TRUE(w->PnUtilidad->isHidden());
    ASSERT_TRUE(w->isVisible());
    // F5 with no box shown: the current line's detail.
    w->DgDetalle->setFocus();
    tecla(w.data(), Qt::Key_F5);
    EXPECT_FALSE(w->PnDetalleLinea->isHidden());
    EXPECT_TRUE(w->LbDetBodega->text().startsWith(QStringLiteral("Bodega: ")));
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());
}

}  // namespace consfactventa
