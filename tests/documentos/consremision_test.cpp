// The customer remission's consultation over the demo's remissions, driven by keys: the remission whole
// (header, lines with their net price, subtotal, VAT and total), the net price less the line's discount
// percentage, an annulled one never posted, F11 posting it once through the billing module's posting of
// remissions and then opening its voucher, the profit, weight and line detail boxes closed in turn by F5
// and Esc, and no print while the remission's print is not part of the program.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"

#include "documents/definicion.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/consremision.h"
#include "sales/dmfact.h"
#include "sales/imprpedido.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace consremision {

using db::Decimal;
using entrada_fixture::EntradaTest;

QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }

class ConsRemisionTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        setConfigs({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "NO"}});
    }
    int remision(const char *numero)
    {
        return value(QStringLiteral("select REVT_ID from REMISIONES_VENTA where PREF_PRE = 'RM' and REVT_NUMERO = ?"),
                     {QString::fromLatin1(numero)})
            .toInt();
    }
    Decimal de_remision(const char *columna, int id)
    {
        return db::toDecimalOrZero(
            value(QStringLiteral("select %1 from REMISIONES_VENTA where REVT_ID = ?").arg(QLatin1String(columna)), {id}));
    }
    // The consultation as the crossings and the movement queries open it: the id in the slot, the
    // screen by its class name.
    QPointer<Tfconsremision> consulte(int id)
    {
        return abra_consulta_venta<Tfconsremision>(fact.id_remision, "Tfconsremision", id);
    }
    static QString celda(Tfconsremision *w, int fila, const char *campo) { return celda_consulta(w->DgDetalle, fila, campo); }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 32 and ENCO_IDREF = ?"), {id});
    }

    Tfdmfact fact;
};

TEST_F(ConsRemisionTest, TheRemissionIsShownWholeWithItsLinesAndTotals)
{
    const int id = remision("000001");
    ASSERT_GT(id, 0);
    QPointer<Tfconsremision> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(fact.id_remision.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de remisiones a clientes"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("RM"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("900567890"));
    EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FV000003"));
    EXPECT_EQ(w->EdTransportador->text(), QStringLiteral("TRANSPORTES EL CONDOR"));
    EXPECT_EQ(w->EdDespacho->text(), QStringLiteral("Bodega principal del cliente"));
    EXPECT_FALSE(w->EdVendedor->text().isEmpty());
    EXPECT_FALSE(w->EdPuntoVenta->text().isEmpty());
    // The company asks no rates: no currency.
    EXPECT_TRUE(w->FiMoneda->isHidden());
    EXPECT_TRUE(w->PnAnulado->isHidden());
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celda(w, 0, "PRNETO"), QStringLiteral("12,000.00"));
    EXPECT_EQ(celda(w, 1, "PRNETO"), QStringLiteral("13,500.00"));
    // Subtotal: the total less its VAT.
    const Decimal total = de_remision("REVT_TOTAL", id);
    const Decimal iva = de_remision("REVT_IVAMONTO", id);
    EXPECT_GT(total, Decimal(0));
    EXPECT_EQ(w->subtotal(), total - iva);
    EXPECT_EQ(w->LbSubtotal->text(), monto(total - iva));
    EXPECT_EQ(w->LbIva->text(), monto(iva));
    EXPECT_EQ(w->LbTotal->text(), monto(total));
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 2"))) << w->LbPie->text().toStdString();
    // Moving in the lines shows the current line's item in "Ref:".
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("RVDE_CANT"))));
    tecla(w.data(), Qt::Key_Down);
    EXPECT_FALSE(w->EdBarras->text().isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConsRemisionTest, TheNetPriceIsThePriceLessTheLinesDiscountPercentage)
{
    const int id = remision("000002");
    const struct {
        const char *descuento, *neto;
    } casos[] = {{"0", "11,000.00"}, {"10", "9,900.00"}, {"12.5", "9,625.00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descuento);
        exec(QStringLiteral("update REMISIONES_VENTA_DETALLE set RVDE_DTOPORC = ? where REVT_ID = ?"), {QString::fromLatin1(c.descuento), id});
        QPointer<Tfconsremision> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(celda(w, 0, "PRNETO"), QString::fromLatin1(c.neto));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(ConsRemisionTest, AnAnnulledRemissionIsShownAsSuchAndNeverPosted)
{
    const int id = remision("000002");
    exec(QStringLiteral("update REMISIONES_VENTA set REVT_ANULADO = 'S' where REVT_ID = ?"), {id});
    QPointer<Tfconsremision> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->PnAnulado->isHidden());
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 0);
}

TEST_F(ConsRemisionTest, F11PostsTheRemissionOnceAndThenOpensItsVoucher)
{
    QStringList abiertos;
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });
    const int id = remision("000002");
    ASSERT_EQ(vouchers(id), 0);
    QPointer<Tfconsremision> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_TRUE(w->BtContabilidad->isEnabled());
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(32, id);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const QString voucher = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 32 and ENCO_IDREF = ?"), {id}));
    // Posted: F11 opens its voucher and posts nothing again.
    tecla(w.data(), Qt::Key_F11);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(abiertos, QStringList{voucher});
}

TEST_F(ConsRemisionTest, F2OpensTheRemissionsPrintWithTheRemission)
{
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprremision")));
    const int id = remision("000001");
    QPointer<Tfconsremision> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    // The print is modal: it is seen, with the remission it took, and left with Esc.
    QString abierta;
    int tomada = 0;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto *p = qobject_cast<Tfimprremision *>(QApplication::activeModalWidget())) {
            abierta = p->objectName();
            tomada = p->id();
            QTest::keyClick(p, Qt::Key_Escape);
        }
    });
    tecla(w.data(), Qt::Key_F2);
    EXPECT_EQ(abierta, QStringLiteral("Tfimprremision"));
    EXPECT_EQ(tomada, id);
    EXPECT_TRUE(fact.id_remision_impresion.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConsRemisionTest, TheWeightProfitAndLineDetailBoxesCloseInTurnBeforeTheScreen)
{
    const int id = remision("000001");
    exec(QStringLiteral("update REMISIONES_VENTA_DETALLE set RVDE_REFERENCIA = 'Caja sellada', RVDE_LOTE = 'L77' where REVT_ID = ? "
                        "and RVDE_ITEM = 1"),
         {id});
    QPointer<Tfconsremision> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_FALSE(w->PnUtilidad->isHidden());
    EXPECT_EQ(w->TbUtilidad->rowCount(), 2);
    EXPECT_TRUE(w->LbUtilidadTotal->text().startsWith(QStringLiteral("Utilidad: ")));
    tecla(w.data(), Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_FALSE(w->PnPeso->isHidden());
    EXPECT_TRUE(w->LbPeso->text().startsWith(QStringLiteral("Peso: ")));
    // F5: the weight box first, then Esc the profit box, then the screen stays.
    tecla(w.data(), Qt::Key_F5);
    EXPECT_TRUE(w->PnPeso->isHidden());
    EXPECT_FALSE(w->PnUtilidad->isHidden());
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_TRUE(w->PnUtilidad->isHidden());
    ASSERT_TRUE(w->isVisible());
    // F5 with no box shown: the current line's reference, observations and lot.
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("RVDE_CANT"))));
    tecla(w.data(), Qt::Key_F5);
    EXPECT_FALSE(w->PnDetalleLinea->isHidden());
    EXPECT_EQ(w->LbDetReferencia->text(), QStringLiteral("Referencia: Caja sellada"));
    EXPECT_EQ(w->LbDetLote->text(), QStringLiteral("Lote: L77"));
    EXPECT_TRUE(w->LbDetObs->text().startsWith(QStringLiteral("Observaciones:")));
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());
}

// F8 and a double click on the warehouse or the quantity open the stock of the line's item (F8 with the
// line's warehouse, at the remission's date); F9 and a double click on the item open the item search for
// picking, not for consulting; a double click elsewhere shows the line's detail.
TEST_F(ConsRemisionTest, TheLinesKeysAndDoubleClicksOpenTheItemsStockOrTheItemSearch)
{
    struct Caso {
        const char *como;
        int tecla;             // 0: a double click on `columna`
        const char *columna;
        const char *pantalla;  // nullptr: the line's detail
        bool con_bodega;
    };
    const Caso casos[] = {
        {"F8", Qt::Key_F8, nullptr, "TFExistencias", true},
        {"F9", Qt::Key_F9, nullptr, "TFBuscarti", false},
        {"double click on the item", 0, "RVDE_CODBAR", "TFBuscarti", false},
        {"double click on the quantity", 0, "RVDE_CANT", "TFExistencias", false},
        {"double click on the total", 0, "RVDE_TOTAL", nullptr, false},
    };
    const int id = remision("000001");
    setConfigs({{"FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        QStringList abiertos;
        QString articulo, fecha, bodega;
        bool modo = true;
        entrada_fixture::Registro existencias(QStringLiteral("TFExistencias"), [&] {
            abiertos << QStringLiteral("TFExistencias");
            articulo = fdm->articulo_existencias;
            fecha = fdm->fecha_documento;
            bodega = art.bodega_consulta;
        });
        entrada_fixture::Registro busqueda(QStringLiteral("TFBuscarti"), [&] {
            abiertos << QStringLiteral("TFBuscarti");
            modo = fdm->modo_consulta;
        });
        art.bodega_consulta.clear();
        fdm->modo_consulta = true;
        QPointer<Tfconsremision> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        // F8 is not the crossings here: no button says so.
        EXPECT_TRUE(w->BtCruces->isHidden());
        w->DgDetalle->setFocus();
        const int fila = 1;
        const QModelIndex indice =
            w->DgDetalle->model()->index(fila, w->DgDetalle->columnOf(QString::fromLatin1(c.columna ? c.columna : "RVDE_CANT")));
        w->DgDetalle->setCurrentIndex(indice);
        const QString item = w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed();
        const QString bodega_linea = w->CDetalle->text(QStringLiteral("BODE_COD")).trimmed();
        if (c.tecla)
            tecla(w.data(), Qt::Key(c.tecla));
        else
            emit w->DgDetalle->doubleClicked(indice);
        if (!c.pantalla) {
            EXPECT_TRUE(abiertos.isEmpty());
            EXPECT_FALSE(w->PnDetalleLinea->isHidden());
        } else {
            EXPECT_EQ(abiertos, QStringList{QString::fromLatin1(c.pantalla)});
        }
        if (c.pantalla && QLatin1String(c.pantalla) == QLatin1String("TFExistencias")) {
            EXPECT_EQ(articulo, item);
            EXPECT_EQ(fecha, db::variantToText(value(QStringLiteral("select REVT_FECHA from REMISIONES_VENTA where REVT_ID = ?"), {id}))
                                 .replace(QLatin1Char('-'), QLatin1Char('/')));
            EXPECT_EQ(bodega, c.con_bodega ? bodega_linea : QString());
        }
        if (c.pantalla && QLatin1String(c.pantalla) == QLatin1String("TFBuscarti")) {
            EXPECT_FALSE(modo);
        }
        if (w)
            w->close();
        QApplication::processEvents();
    }
}

}  // namespace consremision
