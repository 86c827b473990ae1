// From the invoice search, by keys: F5's quick cash receipt (CAJA 20, the receivable check and its
// messages, the receipt screen opened with the invoice), "F6: Entrega" (FACTURACION 24), and what the
// crossings of an invoice call its uses: its live returns and live route sheets, never its receipts.

#include "ventas/busq_fixture.h"

#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "sales/recicajarut.h"
#include "shell/pantallas.h"
#include "support/pantalla_usuario.h"

#include <QPointer>
#include <QPushButton>

namespace {

using busq_fixture::BusqTest;

class BusqReciboTest : public BusqTest {};

TEST_F(BusqReciboTest, F5OpensTheQuickReceiptOfAPayableInvoiceAndSaysWhyNotOtherwise)
{
    entrada_fixture::Registro recibos(QStringLiteral("Tfrecicajarut"));
    const int pagable = factura(QStringLiteral("FV"), QStringLiteral("001001"), hoy);
    const int pagada = factura(QStringLiteral("FV"), QStringLiteral("001002"), hoy);
    recibo(pagada, QStringLiteral("001002"), 100000);
    const int contado = factura(QStringLiteral("FC"), QStringLiteral("001003"), hoy);
    struct Caso {
        const char *nombre;
        int factura;
        bool caja20;
        const char *mensaje;   // empty: the receipt opens
    };
    const Caso casos[] = {
        {"without CAJA 20", pagable, false, "Acceso no permitido. Comuníquese con el administrador del sistema."},
        {"fully paid", pagada, true, "Documento totalmente cancelado."},
        {"a cash sale has no receivable", contado, true, "No se encontró el documento indicado."},
        {"payable", pagable, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        derechos("FACTURACION", {21});
        derechos("CAJA", c.caja20 ? QList<int>{20} : QList<int>{});
        dm.usuario_administrador = false;
        fact.id_factura.clear();
        Tfdmcja caja;
        caja.id_recibo_caja = QStringLiteral("77");
        QPointer<Tfbuscfactura> w = busqueda();
        elija(w, c.factura);
        dialogs.clear();
        tecla(Qt::Key_F5);
        if (*c.mensaje) {
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(pantalla_visible("Tfrecicajarut"), nullptr);
            EXPECT_TRUE(fact.id_factura.isEmpty());
        } else {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_NE(pantalla_visible("Tfrecicajarut"), nullptr);
            EXPECT_EQ(fact.id_factura, QString::number(c.factura));
            EXPECT_TRUE(caja.id_recibo_caja.isEmpty()) << "a new receipt";
        }
        dm.usuario_administrador = true;
        cierre_ventanas();
    }
}

// The whole way a cashier settles an invoice on the spot: F5 on the search's row opens the program's own
// quick receipt with the invoice proposed, and its F2 stores the receipt, posts it and leaves the invoice
// paid.
TEST_F(BusqReciboTest, F5ThenF2OnTheQuickReceiptSettlesTheInvoice)
{
    const int id = factura(QStringLiteral("FV"), QStringLiteral("001001"), hoy);
    auto saldo = [&] {
        return db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(31, ?, ?, 0)"), {id, hoy}));
    };
    ASSERT_GT(saldo(), db::Decimal());
    Tfdmcar car;
    Tfdmcja caja;
    QPointer<Tfbuscfactura> w = busqueda();
    elija(w, id);
    dialogs.clear();
    tecla(Qt::Key_F5);
    QPointer<Tfrecicajarut> recibo = qobject_cast<Tfrecicajarut *>(pantalla_visible("Tfrecicajarut"));
    ASSERT_NE(recibo, nullptr) << infos().join(" | ").toStdString();
    EXPECT_EQ(recibo->EdFactura->text(), QStringLiteral("FV001001"));
    QApplication::setActiveWindow(recibo);
    (void)QTest::qWaitFor([&] { return !recibo || recibo->isActiveWindow(); });
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco && recibo->isAncestorOf(foco) ? foco : recibo.data(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(recibo.isNull() || !recibo->isVisible());
    EXPECT_EQ(saldo(), db::Decimal());
    const int pagos = value(QStringLiteral("select count(*) from RECIBOS_CAJA r join RECIBOS_CAJA_DETALLE d on d.RECA_ID = r.RECA_ID "
                                           "where d.RCDE_TIPODOC = 31 and d.RCDE_IDDOC = ? and r.RECA_ANULADO = 'N'"),
                            {id})
                          .toInt();
    EXPECT_EQ(pagos, 1);
    EXPECT_EQ(caja.numero_ultimo_recibo.isEmpty(), false);
}

TEST_F(BusqReciboTest, EntregaOpensTheDeliveryListForItsRightAndOtherwiseSaysSoAndCloses)
{
    entrada_fixture::Registro entregas(QStringLiteral("Tfentregadoc"));
    for (const bool derecho : {true, false}) {
        SCOPED_TRACE(derecho);
        derechos("FACTURACION", derecho ? QList<int>{21, 24} : QList<int>{21});
        dm.usuario_administrador = false;
        QPointer<Tfbuscfactura> w = busqueda();
        ASSERT_TRUE(w->BtEntrega->isEnabled());
        dialogs.clear();
        // F6 is no key of this screen.
        tecla(Qt::Key_F6);
        EXPECT_EQ(pantalla_visible("Tfentregadoc"), nullptr);
        QTest::mouseClick(w->BtEntrega, Qt::LeftButton);
        if (derecho) {
            EXPECT_NE(pantalla_visible("Tfentregadoc"), nullptr);
            EXPECT_TRUE(infos().isEmpty());
        } else {
            EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
            QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); });
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        }
        dm.usuario_administrador = true;
        cierre_ventanas();
    }
}

// What CRUCES_DOCUMENTOS lists as an invoice's uses: its live returns and the live route sheets that
// carry it; an annulled one of either, and any receipt that paid it, is no use of it.
TEST_F(BusqReciboTest, AnInvoicesUsesAreItsLiveReturnsAndRouteSheetsNeverItsReceipts)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("001011"), hoy);
    const auto usos = [&] {
        QStringList out;
        for (const db::Row &r : admin.select(QStringLiteral("select TIPODES, trim(PREFIJO) || NUMERO from CRUCES_DOCUMENTOS(31, ?) "
                                                            "where USOORI = 'USO' order by TIPODES, ID"),
                                             {f}))
            out << r.text(0) + u' ' + r.text(1);
        return out;
    };
    recibo(f, QStringLiteral("001011"), 40000);
    recibo(f, QStringLiteral("001012"), 30000);
    EXPECT_TRUE(usos().isEmpty()) << usos().join(" | ").toStdString();
    const int d1 = devolucion(f, QStringLiteral("001011"));
    devolucion(f, QStringLiteral("001012"));
    exec(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_ANULADO = 'S' where DEVT_ID = ?"), {d1});
    rutero(QStringLiteral("001011"), {f}, hoy, "N", "S");
    rutero(QStringLiteral("001012"), {f}, hoy);
    EXPECT_EQ(usos(), (QStringList{"33 DV001012", "37 R1001012"}));
}

}  // namespace
