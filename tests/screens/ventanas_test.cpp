// Every window of the program on a 1366 × 768 screen: the main window fits it without its top panel
// overlapping itself, and every registered screen opens with its window, buttons and scroll bars
// inside the main window's client area (one at a time and in cascade).

#include "items/listalotes.h"
#include "platform/ui/datagrid.h"
#include "parties/dmter.h"
#include "shell/pantallas.h"
#include "support/todaspantallas.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

QString texto(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nombre(const QWidget *w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += u' ' + w->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        n += QStringLiteral(" \"") + b->text() + u'"';
    return n;
}

class VentanasTest : public TodasPantallasTest {
protected:
    // The main window as the program shows it, maximised on the laptop's screen, or at `tamano` (a
    // screen that keeps room for a task bar and the title bar).
    Tfprincipal *abra_principal(QSize tamano = {})
    {
        Tfprincipal *w = login();
        if (tamano.isValid()) {
            // `tamano` with the window's frame.
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            w->resize(tamano - (w->frameGeometry().size() - w->size()));
        } else {
            w->showMaximized();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        return w;
    }

    // The hand-off fields as the openers write them; the item search opens browsing, as from the menu.
    static void prepare(const QString &clase)
    {
        prepare_pantalla(clase);
        if (clase == QLatin1String("TFBuscarti"))
            fdm->modo_consulta = true;
    }

    // What lies outside the area it must stay in: the window itself, then every visible button and
    // scroll bar of the screen (clipped by the screen, its window or the area).
    static QStringList fuera(QWidget *pantalla, QWidget *ventana, QWidget *area, const QRect &permitido)
    {
        QStringList fallas;
        const QRect marco(ventana->mapTo(area, QPoint(0, 0)), ventana->size());
        if (!permitido.contains(marco))
            fallas << QStringLiteral("the window %1 is outside %2").arg(texto(marco), texto(permitido));
        QList<QWidget *> controles;
        for (QAbstractButton *b : pantalla->findChildren<QAbstractButton *>())
            controles << b;
        for (QScrollBar *s : pantalla->findChildren<QScrollBar *>())
            controles << s;
        for (QWidget *c : controles) {
            if (!c->isVisibleTo(ventana) || c->window() != ventana->window())
                continue;
            // Buttons inside a scroll area's viewport (a grid's cell widgets) scroll with it.
            if (c->parentWidget() && c->parentWidget()->objectName() == QLatin1String("qt_scrollarea_viewport"))
                continue;
            const QRect enPantalla(c->mapTo(pantalla, QPoint(0, 0)), c->size());
            const QRect enArea(c->mapTo(area, QPoint(0, 0)), c->size());
            if (!pantalla->rect().contains(enPantalla) || !marco.contains(enArea) || !permitido.contains(enArea))
                fallas << QStringLiteral("%1 %2 is outside").arg(nombre(c), texto(enArea));
        }
        return fallas;
    }

    // Checks the screen just opened: an MDI child inside the area's viewport, a window of its own
    // inside the main window.
    static QStringList revise(Tfprincipal *w, QWidget *pantalla)
    {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(pantalla->parentWidget())) {
            QWidget *area = w->mdi()->viewport();
            return fuera(pantalla, sub, area, area->rect());
        }
        QWidget *ventana = pantalla->window();
        const QRect principal(QPoint(0, 0), w->frameGeometry().size());
        QStringList fallas;
        const QRect marco(ventana->frameGeometry().topLeft() - w->frameGeometry().topLeft(), ventana->frameGeometry().size());
        if (!principal.contains(marco))
            fallas << QStringLiteral("the window %1 is outside the main window %2").arg(texto(marco), texto(principal));
        return fallas + fuera(pantalla, ventana, ventana, ventana->rect());
    }
};

struct Tamano {
    const char *nombre;
    QSize tamano;   // invalid: maximised
};

class VentanasPorTamano : public VentanasTest, public ::testing::WithParamInterface<Tamano> {};

TEST_P(VentanasPorTamano, TheTopPanelFitsAndNothingInItOverlaps)
{
    Tfprincipal *w = abra_principal(GetParam().tamano);
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    EXPECT_LE(w->minimumSize().width(), 1366);
    EXPECT_LE(w->frameGeometry().width(), 1366);
    ASSERT_FALSE(w->EdAgencia->isHidden()) << "ADMIN works at a branch: the branch box shows";

    QList<QWidget *> piezas;
    for (QWidget *c : w->PnSuperior->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisible())
            piezas << c;
    ASSERT_GE(piezas.size(), 10);
    for (int i = 0; i < piezas.size(); ++i) {
        EXPECT_TRUE(w->PnSuperior->rect().contains(piezas[i]->geometry()))
            << nombre(piezas[i]).toStdString() << ' ' << texto(piezas[i]->geometry()).toStdString();
        for (int j = i + 1; j < piezas.size(); ++j)
            EXPECT_FALSE(piezas[i]->geometry().intersects(piezas[j]->geometry()))
                << nombre(piezas[i]).toStdString() << ' ' << texto(piezas[i]->geometry()).toStdString() << " over "
                << nombre(piezas[j]).toStdString() << ' ' << texto(piezas[j]->geometry()).toStdString();
    }
    // The left panel's buttons stand inside it.
    for (QPushButton *b : w->PnIzquierdo->findChildren<QPushButton *>())
        if (b->isVisible())
            EXPECT_TRUE(w->PnIzquierdo->rect().contains(b->geometry())) << nombre(b).toStdString();
}

TEST_P(VentanasPorTamano, EveryRegisteredScreenOpensInsideTheClientArea)
{
    Tfprincipal *w = abra_principal(GetParam().tamano);
    const QStringList clases = clases_registradas();
    ASSERT_GE(clases.size(), 10);
    for (const QString &clase : clases) {
        SCOPED_TRACE(clase.toStdString());
        dialogs.clear();
        prepare(clase);
        QPointer<QWidget> pantalla;
        try {
            pantalla = w->abra_pantalla(clase);
            QApplication::processEvents();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "opening it threw: " << e.what();
            cierre_hijas(w);
            continue;
        }
        ASSERT_TRUE(pantalla) << "the screen did not open";
        ASSERT_TRUE(pantalla->isVisible()) << "the screen closed at once: " << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        const QStringList fallas = revise(w, pantalla);
        EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
        // VELQUOR_CAPTURAS names a folder that takes a picture of the main window with each screen open
        // (the maximised run), for looking at screens no menu reaches yet.
        const QString capturas = qEnvironmentVariable("VELQUOR_CAPTURAS");
        if (!capturas.isEmpty() && !GetParam().tamano.isValid())
            w->grab().save(QDir(capturas).filePath(clase + QStringLiteral(".png")));
        cierre_hijas(w);
    }
}

TEST_F(VentanasTest, EveryRegisteredScreenOpenedWithoutWhatItsOpenerHandsStaysCalm)
{
    // A screen reached with nothing handed to it (a list that was empty, a code that was cleared)
    // says so in its own words or shows itself empty; it raises no error of the program.
    Tfprincipal *w = abra_principal();
    const QStringList clases = clases_registradas();
    ASSERT_GE(clases.size(), 10);
    for (const QString &clase : clases) {
        SCOPED_TRACE(clase.toStdString());
        dialogs.clear();
        dialogs.setDefaultAnswer(ui::Answer::No);
        try {
            w->abra_pantalla(clase);
            QApplication::processEvents();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "opening it threw: " << e.what();
        }
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        dialogs.clearDefaultAnswer();
        cierre_hijas(w);
    }
}

TEST_P(VentanasPorTamano, ScreensInCascadeStayInside)
{
    Tfprincipal *w = abra_principal(GetParam().tamano);
    QList<QPointer<QWidget>> abiertas;
    for (int i = 0; i < 8; ++i) {
        for (const char *clase : {"TFBuscarti", "Tfformatos", "Tfarticulos"}) {
            prepare(QString::fromLatin1(clase));
            abiertas << w->abra_pantalla(QString::fromLatin1(clase));
        }
    }
    QApplication::processEvents();
    ASSERT_EQ(w->mdi()->subWindowList().size(), 24);
    for (const QPointer<QWidget> &p : abiertas) {
        ASSERT_TRUE(p);
        const QStringList fallas = revise(w, p);
        EXPECT_TRUE(fallas.isEmpty()) << nombre(p).toStdString() << '\n' << fallas.join("\n").toStdString();
    }
    cierre_hijas(w);
}

INSTANTIATE_TEST_SUITE_P(Laptop, VentanasPorTamano,
                         ::testing::Values(Tamano{"Maximised", QSize()}, Tamano{"WithTaskBar", QSize(1366, 696)}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(VentanasTest, TheLotPickerShowsEveryColumn)
{
    Tfprincipal *w = abra_principal();
    prepare(QStringLiteral("Tflistalotes"));
    auto *lotes = qobject_cast<Tflistalotes *>(w->abra_pantalla(QStringLiteral("Tflistalotes")));
    ASSERT_NE(lotes, nullptr);
    QApplication::processEvents();
    QHeaderView *titulos = lotes->GrLotes->horizontalHeader();
    ASSERT_EQ(titulos->count(), 3);
    EXPECT_EQ(lotes->GrLotes->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Vence"));
    for (int c = 0; c < titulos->count(); ++c) {
        EXPECT_GE(titulos->sectionViewportPosition(c), 0) << c;
        EXPECT_LE(titulos->sectionViewportPosition(c) + titulos->sectionSize(c), lotes->GrLotes->viewport()->width()) << c;
    }
    EXPECT_FALSE(lotes->GrLotes->horizontalScrollBar()->isVisible());
    // A fixed size, and a sub-window of just that size with its frame and title bar, centred.
    EXPECT_EQ(lotes->minimumSize(), lotes->maximumSize());
    QMdiSubWindow *sub = lotes->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->size(), sub->minimumSizeHint());
    EXPECT_LE(qAbs(sub->geometry().center().x() - w->mdi()->viewport()->rect().center().x()), 80);
    // The captions are not cut either.
    const QFontMetrics fm(titulos->font());
    for (int c = 0; c < titulos->count(); ++c)
        EXPECT_GE(titulos->sectionSize(c), fm.horizontalAdvance(lotes->GrLotes->model()->headerData(c, Qt::Horizontal).toString()))
            << c;
    cierre_hijas(w);
}

}  // namespace
