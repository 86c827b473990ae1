// What the billing module's consultations show alike, kind by kind over the demo's documents: the
// document's currency by name and its rate beside "Moneda:" (the row shown only with GENERAL / GENERAL
// "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA"), and the footer with the count of lines and the
// sums of quantity (and boxes where the kind keeps them), VAT, consumption tax and total, and the name
// the lines' export proposes (the kind's word, the prefix and the number).

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"

#include "documents/pantalladocumento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

namespace consultaventa {

using db::Decimal;
using entrada_fixture::EntradaTest;

QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }

struct Clase {
    const char *clase;
    QString Tfdmfact::*ranura;
    const char *documento;   // the demo document's id
    const char *moneda;      // puts the document in dollars at 4,012.50 (null: the kind shows no currency)
    const char *cantidad, *cajas, *iva, *consumo, *total;
    const char *exportacion;   // the name the lines' "Guardar selección" proposes
};

const Clase kClases[] = {
    {"Tfconsfactventa", &Tfdmfact::id_factura, "select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000002'",
     "update FACTURAS set FACT_MONEDA = 840, FACT_TRM = 4012.5 where FACT_ID = ?", "FADE_CANT", nullptr, "FADE_IVAMONTO",
     "FADE_CONSUMO", "FADE_TOTAL", "facturaFV000002"},
    {"Tfconsremision", &Tfdmfact::id_remision,
     "select REVT_ID from REMISIONES_VENTA where PREF_PRE = 'RM' and REVT_NUMERO = '000001'",
     "update REMISIONES_VENTA set REVT_MONEDA = 840, REVT_TRM = 4012.5 where REVT_ID = ?", "RVDE_CANT", "RVDE_CAJAS",
     "RVDE_IVAMONTO", "RVDE_CONSUMO", "RVDE_TOTAL", "remisionRM000001"},
    {"Tfconspedido", &Tfdmfact::id_pedido, "select PEDI_ID from PEDIDOS where PREF_PRE = 'PD' and PEDI_NUMERO = '000001'",
     "update PEDIDOS set PEDI_MONEDA = 840, PEDI_TRM = 4012.5 where PEDI_ID = ?", "PEDE_CANT", nullptr, "PEDE_IVAMONTO",
     "PEDE_CONSUMO", "PEDE_TOTAL", "pedidoPD000001"},
    {"Tfconsdevolucion", &Tfdmfact::id_devolucion,
     "select DEVT_ID from DEVOLUCIONES_VENTAS where PREF_PRE = 'DV' and DEVT_NUMERO = '000001'", nullptr, "DVDE_CANT", nullptr,
     "DVDE_IVAMONTO", "DVDE_CONSUMO", "DVDE_TOTAL", "devolucionDV000001"},
};

class ConsultaVentaTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
    }
    Tfdmfact fact;
};

TEST_F(ConsultaVentaTest, TheCurrencyTheFooterAndTheExportNameAreShownAlikeByEveryKind)
{
    for (const Clase &k : kClases) {
        SCOPED_TRACE(k.clase);
        const int id = value(QString::fromLatin1(k.documento)).toInt();
        ASSERT_GT(id, 0);
        if (k.moneda)
            exec(QString::fromLatin1(k.moneda), {id});
        for (const char *mostrar : {"SI", "NO"}) {
            SCOPED_TRACE(mostrar);
            setConfig("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", mostrar);
            QPointer<TPantallaDocumento> w = abra_consulta_venta<TPantallaDocumento>(fact.*k.ranura, k.clase, id);
            ASSERT_TRUE(w && w->abierta());
            EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
            if (k.moneda) {
                auto *moneda = w->findChild<QLineEdit *>(QStringLiteral("EdMoneda"));
                auto *trm = w->findChild<QLineEdit *>(QStringLiteral("EdTrm"));
                ASSERT_TRUE(moneda && trm);
                EXPECT_EQ(moneda->text(), QStringLiteral("DOLAR ESTADOUNIDENSE"));
                EXPECT_EQ(trm->text(), QStringLiteral("4,012.50"));
                EXPECT_TRUE(moneda->isReadOnly());
                EXPECT_TRUE(trm->isReadOnly());
                // The row and its caption, both shown or both hidden.
                const bool visible = QLatin1String(mostrar) == QLatin1String("SI");
                EXPECT_EQ(moneda->isVisibleTo(w), visible);
                EXPECT_EQ(trm->isVisibleTo(w), visible);
                int titulos = 0;
                for (QLabel *l : w->findChildren<QLabel *>())
                    if (l->text() == QLatin1String("Moneda:")) {
                        ++titulos;
                        EXPECT_EQ(l->isVisibleTo(w), visible);
                    }
                EXPECT_EQ(titulos, 1);
            }
            // The footer: the lines as the grid holds them.
            db::ClientDataSet *d = w->CDetalle;
            auto suma = [d](const char *campo) {
                Decimal s;
                for (int i = 0; i < d->recordCount(); ++i)
                    s += db::toDecimalOrZero(d->rowValues(i).value(d->fieldIndex(QString::fromLatin1(campo))));
                return s;
            };
            ASSERT_GT(d->recordCount(), 0);
            QString pie = QStringLiteral("Items: %1   Cantidad: %2").arg(d->recordCount()).arg(monto(suma(k.cantidad)));
            if (k.cajas)
                pie += QStringLiteral("   Cajas: ") + monto(suma(k.cajas));
            pie += QStringLiteral("   IVA: %1   Consumo: %2   Total: %3").arg(monto(suma(k.iva)), monto(suma(k.consumo)), monto(suma(k.total)));
            EXPECT_EQ(w->LbPie->text(), pie);
            EXPECT_EQ(w->DgDetalle->exportName(), QString::fromLatin1(k.exportacion));
            w->close();
            QApplication::processEvents();
        }
    }
}

}  // namespace consultaventa
