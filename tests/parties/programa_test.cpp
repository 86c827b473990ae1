// The register of third parties inside the real program: the main menu's and the maintenance menu's
// "&Terceros" open it as a child window to browse, and a document's picker works over it.

#include "parties/buscclie.h"
#include "parties/ciudades.h"
#include "parties/fichacliente.h"
#include "parties/dmter.h"
#include "parties/docsterc.h"
#include "parties/modtercero.h"
#include "parties/nvodocterc.h"
#include "parties/pantallas_terceros.h"
#include "parties/terceros.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "shell/menumant.h"
#include "support/programatest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

class ProgramaTercerosTest : public ProgramaTest {
protected:
    static Tfterceros *registro(Tfprincipal *w) { return hija<Tfterceros>(w); }
    // The child window of the main window holding a screen of this class.
    template <typename T>
    static T *hija(Tfprincipal *w)
    {
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (auto *t = qobject_cast<T *>(s->widget()); t && s->isVisible())
                return t;
        return nullptr;
    }
};

TEST_F(ProgramaTercerosTest, TheMenusOpenTheRegisterToBrowse)
{
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The data module stands where the program body puts it.
    ASSERT_NE(fdmter, nullptr);
    QAction *a = w->accion(QStringLiteral("MantTerceros"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    Tfterceros *t = registro(w);
    ASSERT_NE(t, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(t->modo_consulta());
    EXPECT_EQ(t->subWindow()->windowTitle(), QStringLiteral("Busqueda de Terceros"));
    EXPECT_GE(t->GrTerceros->model()->rowCount(), 36);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

    // Enter on a row opens the modify screen as another child window.
    t->GrTerceros->setFocus();
    ASSERT_GT(t->GrTerceros->model()->rowCount(), 0);
    t->GrTerceros->setCurrentIndex(t->GrTerceros->model()->index(0, 1));
    const QString nit = t->nit_actual();
    QTest::keyClick(t->GrTerceros, Qt::Key_Return);
    Tfmodtercero *m = nullptr;
    for (QMdiSubWindow *s : w->mdi()->subWindowList())
        if (auto *x = qobject_cast<Tfmodtercero *>(s->widget()))
            m = x;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EdNit->text(), nit);
    m->subWindow()->close();
    t->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The maintenance menu's button opens it too.
    w->boton(QStringLiteral("BtMantenimiento"))->click();
    auto *menu = w->findChild<TFMenumant *>();
    ASSERT_NE(menu, nullptr);
    QPushButton *b = menu->boton(QStringLiteral("BtTerceros"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    t = registro(w);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->modo_consulta());
}

// The customers are reached from the maintenance menu and its button panel ("Client&es", under the
// third parties' right): the search to browse, and Enter on a customer opens its card.
TEST_F(ProgramaTercerosTest, TheMaintenanceMenuOpensTheCustomerSearchToBrowse)
{
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QAction *a = w->accion(QStringLiteral("MantClientes"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QStringLiteral("Client&es"));
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    Tfbuscclie *b = hija<Tfbuscclie>(w);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->modo_consulta());
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Búsqueda de Clientes"));
    ASSERT_GT(b->GrClientes->model()->rowCount(), 0);
    b->GrClientes->setFocus();
    b->GrClientes->setCurrentIndex(b->GrClientes->model()->index(0, 1));
    QTest::keyClick(b->GrClientes, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(hija<Tfmodcliente>(w), nullptr);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    for (QMdiSubWindow *s : w->mdi()->subWindowList())
        s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w->boton(QStringLiteral("BtMantenimiento"))->click();
    auto *menu = w->findChild<TFMenumant *>();
    ASSERT_NE(menu, nullptr);
    QPushButton *boton = menu->boton(QStringLiteral("BtClientes"));
    ASSERT_NE(boton, nullptr);
    boton->click();
    QApplication::processEvents();
    ASSERT_NE(hija<Tfbuscclie>(w), nullptr);
    EXPECT_TRUE(hija<Tfbuscclie>(w)->modo_consulta());
}

TEST_F(ProgramaTercerosTest, APickerOverTheMainWindow)
{
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tfterceros *>(v); t && t->isVisible()) {
                EXPECT_FALSE(t->modo_consulta());
                // Only active third parties: the inactive supplier of the demo is not offered.
                EXPECT_EQ(t->GrTerceros->model()->rowCount(), 1);
                t->GrTerceros->setFocus();
                QTest::keyClick(t->GrTerceros, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "no picker";
    });
    EXPECT_EQ(elija_tercero(QStringLiteral("ECONOMIA")), QStringLiteral("900567890"));
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tfterceros *>(v); t && t->isVisible()) {
                EXPECT_EQ(t->GrTerceros->model()->rowCount(), 0);
                QTest::keyClick(t->GrTerceros, Qt::Key_Escape);
                return;
            }
    });
    EXPECT_EQ(elija_tercero(QStringLiteral("EL PROGRESO")), QString());
}

TEST_F(ProgramaTercerosTest, DocumentsAndPlacesOpenAsChildWindows)
{
    QTemporaryDir carpeta;
    const QString archivo = QDir(carpeta.path()).filePath(QStringLiteral("camara.pdf"));
    {
        QPdfWriter escritor(archivo);
        QPainter p(&escritor);
        p.drawText(QPointF(200, 400), QStringLiteral("Certificado de existencia y representación legal"));
    }
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->accion(QStringLiteral("MantTerceros"))->trigger();
    Tfterceros *t = registro(w);
    ASSERT_NE(t, nullptr);
    QAbstractItemModel *modelo = t->GrTerceros->model();
    int fila = -1;
    for (int i = 0; i < modelo->rowCount() && fila < 0; ++i)
        if (modelo->index(i, 0).data().toString() == QLatin1String("900567890"))
            fila = i;
    ASSERT_GE(fila, 0);
    t->GrTerceros->setFocus();
    t->GrTerceros->setCurrentIndex(modelo->index(fila, 1));
    QTest::keyClick(t->GrTerceros, Qt::Key_Return);
    Tfmodtercero *m = hija<Tfmodtercero>(w);
    ASSERT_NE(m, nullptr);

    // "Documento": the documents of the third party, a child window filling the main window.
    m->BtDocumento->click();
    Tfdocsterc *d = hija<Tfdocsterc>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nit(), QStringLiteral("900567890"));
    EXPECT_EQ(d->subWindow()->windowTitle(), QStringLiteral("Documentos por tercero"));
    QApplication::processEvents();
    // F5: the registration screen, another child window; the PDF chosen, F2 saves and closes it.
    d->GrDocumentos->setFocus();
    QTest::keyClick(d->GrDocumentos, Qt::Key_F5);
    Tfnvodocterc *n = hija<Tfnvodocterc>(w);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nit(), QStringLiteral("900567890"));
    QApplication::processEvents();
    n->EdTitulo->setFocus();
    QTest::keyClicks(n->EdTitulo, QStringLiteral("Camara de comercio"));
    dialogs.expectFile(archivo);
    n->BtArchivo->click();
    EXPECT_TRUE(n->VisorPdf->isLoaded());
    n->EdTitulo->setFocus();
    QTest::keyClick(n->EdTitulo, Qt::Key_F2);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(hija<Tfnvodocterc>(w), nullptr);
    // Back on the list the new document is there and shown.
    w->mdi()->setActiveSubWindow(d->subWindow());
    QApplication::processEvents();
    ASSERT_EQ(d->GrDocumentos->model()->rowCount(), 1);
    EXPECT_TRUE(d->VisorPdf->isLoaded());
    EXPECT_EQ(d->VisorPdf->pageCount(), 1);
    d->subWindow()->close();

    // The small buttons beside the city and the country open the places as centred child windows.
    w->mdi()->setActiveSubWindow(m->subWindow());
    m->BtCiudades->click();
    Tfciudades *c = hija<Tfciudades>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->subWindow()->windowTitle(), QStringLiteral("Ciudades"));
    c->subWindow()->close();
    m->BtPaises->click();
    ASSERT_NE(hija<Tfpaises>(w), nullptr);
}

}  // namespace
