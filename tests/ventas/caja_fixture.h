#pragma once

// What the cash receipt tests stand on: the demo company (invoice FV000005 of customer 900678901 for
// 34,286.28, unpaid, of point of sale 1 whose cash box is 1; receipt prefixes RC01 of branch 1 and RC02
// of branch 2 with their cash interfaces), the sales, receivables and cash data modules, and the quick
// receipt opened as the invoice search opens it.

#include "accounting/dmcnt.h"
#include "documents/definicion.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "sales/recicajarut.h"
#include "shell/pantallas.h"
#include "support/empresa.h"
#include "support/pantalla_usuario.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace caja_fixture {

class CajaTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        setConfigs({{"FACTURACION", "FACTURAS", "ACUMULAR PUNTOS DE VENTAS POR VENDEDOR", "NO"},
                    {"CARTERA", "COMISIONES", "UNIFICAR CODIGOS DE VENDEDORES Y COBRADORES", "NO"}});
        factura5 = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000005'")).toInt();
        ASSERT_GT(factura5, 0);
    }
    void TearDown() override
    {
        dialogs.clearScript();
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        CompanyTest::TearDown();
    }

    // The quick receipt of invoice `factura`, as the invoice search opens it: the invoice in the
    // sales module's slot, a new receipt asked for. Shown as the active window; kept after it closes
    // when asked (the test then deletes it).
    Tfrecicajarut *abra(int factura, const QString &recibo = {}, bool borrar_al_cerrar = true)
    {
        fact.id_factura = QString::number(factura);
        cja.id_recibo_caja = recibo;
        QPointer<Tfrecicajarut> w = qobject_cast<Tfrecicajarut *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfrecicajarut"), nullptr));
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, borrar_al_cerrar);
        w->show();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitFor([&] { return !w || w->isActiveWindow(); });
        return w.data();
    }

    // The invoice's receivable balance now.
    db::Decimal saldo(int factura)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(31, ?, null, 0)"), {factura}));
    }
    // The receipts the demo stores: the quick receipts' three and the cash documents' three (docs/caja.md).
    static constexpr int kRecibosDemo = 6;
    int recibos() { return cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA where RECA_ID > 0")); }
    int recibos_de(int factura)
    {
        return cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA r join RECIBOS_CAJA_DETALLE d on d.RECA_ID = r.RECA_ID "
                                     "where r.RECA_ANULADO = 'N' and d.RCDE_TIPODOC = 31 and d.RCDE_IDDOC = ?"),
                      {factura});
    }
    int comprobantes(int recibo)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 61 and ENCO_IDREF = ?"), {recibo});
    }
    // F2 on the dialog, as the user presses it.
    static void f2(QWidget *w)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_F2);
        QApplication::processEvents();
    }

    Tfdmter ter;
    Tfdmcnt cnt;   // the receipt posts in both books: the NIIF opening year is the accounting module's
    Tfdmfact fact;
    Tfdmcar car;
    Tfdmcja cja;
    int factura5 = 0;
    static inline const db::Decimal kSaldo5 = *db::Decimal::parse(QStringLiteral("34286.28"));
};

}  // namespace caja_fixture
