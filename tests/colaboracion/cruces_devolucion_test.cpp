// A sales return reached through the crossings of documents in the running program: from the invoice it
// returns, F4 opens the return's consultation on it, and the return's own F8 lists that invoice.

#include "platform/db/clientdataset.h"
#include "sales/consdevolucion.h"
#include "sales/dmfact.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/programatest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVariantList>

namespace cruces_devolucion_test {

// Walks between an invoice and its return through the crossings screen, in both directions. The
// invoice's type and id are left in the shared `fdm` before the screen opens, F4 on the chosen row
// leads to the return's consultation, and F8 there brings up a crossings screen again, now for
// type 33. Screens are found by class among the main window's MDI children, so the first crossings
// screen has to be left before the second is looked up.
class ConsDevolucionCrucesTest : public ProgramaTest {
protected:
    // Gives the first MDI child whose widget is a T, or null when none is open, which is why
    // callers assert the result before using it.
    template <typename T>
    static T *hija(Tfprincipal *w)
    {
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (auto *p = qobject_cast<T *>(s->widget()))
                return p;
        return nullptr;
    }
    // A value that does not convert to a number gives 0, so the callers' check for an id above 0
    // also catches a missing demo document.
    int id_de(const char *sql) { return loc.value(loc.companyPath(), QString::fromLatin1(sql)).toInt(); }
};

// The invoice's crossings list its return; F4 opens the return's consultation on it, whose own F8 lists
// the invoice it came from.
TEST_F(ConsDevolucionCrucesTest, TheInvoicesCrossingsOpenItsReturnAndTheReturnsCrossingsListTheInvoice)
{
    Tfprincipal *w = login();
    const int factura = id_de("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'");
    const int devolucion = id_de("select DEVT_ID from DEVOLUCIONES_VENTAS where PREF_PRE = 'DV' and DEVT_NUMERO = '000001'");
    ASSERT_GT(factura, 0);
    ASSERT_GT(devolucion, 0);
    fdm->tipo_documento_consulta = QStringLiteral("31");
    fdm->id_documento_consulta = QString::number(factura);
    w->abra_pantalla(QStringLiteral("Tfcrucesdoc"));
    Tfcrucesdoc *c = hija<Tfcrucesdoc>(w);
    ASSERT_TRUE(c);
    // Stays at -1 when no row has type 33, which the assertion below turns into a clear failure
    // instead of selecting a bad row.
    int fila = -1;
    for (int i = 0; i < c->QCrucesdoc->recordCount(); ++i)
        if (c->QCrucesdoc->rowValues(i).value(c->QCrucesdoc->fieldIndex(QStringLiteral("TIPODES"))).toInt() == 33)
            fila = i;
    ASSERT_GE(fila, 0);
    c->QCrucesdoc->setCurrentRow(fila);
    EXPECT_EQ(c->QCrucesdoc->value(QStringLiteral("ID")).toInt(), devolucion);
    EXPECT_EQ(c->QCrucesdoc->text(QStringLiteral("USOORI")).trimmed(), QStringLiteral("USO"));
    QTest::keyClick(c, Qt::Key_F4);
    QApplication::processEvents();
    Tfconsdevolucion *d = hija<Tfconsdevolucion>(w);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->abierta());
    EXPECT_EQ(d->id_documento(), devolucion);
    EXPECT_EQ(d->EdNumero->text(), QStringLiteral("000001"));
    // The id passed through `fdmfact` must be empty once the consultation is open, so it cannot
    // carry over to a later opening.
    EXPECT_TRUE(fdmfact->id_devolucion.isEmpty());
    c->leave();
    QApplication::processEvents();

    QTest::keyClick(d, Qt::Key_F8);
    QApplication::processEvents();
    c = hija<Tfcrucesdoc>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tipo(), 33);
    // Type and id are compared together, because an id alone could equal that of a document of
    // another type.
    bool factura_listada = false;
    for (int i = 0; i < c->QCrucesdoc->recordCount(); ++i) {
        const QVariantList v = c->QCrucesdoc->rowValues(i);
        if (v.value(c->QCrucesdoc->fieldIndex(QStringLiteral("TIPODES"))).toInt() == 31 &&
            v.value(c->QCrucesdoc->fieldIndex(QStringLiteral("ID"))).toInt() == factura)
            factura_listada = true;
    }
    EXPECT_TRUE(factura_listada);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

}  // namespace cruces_devolucion_test
