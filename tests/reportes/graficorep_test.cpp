// The chart of a report (Tfgraficorep), opened offscreen: one slice per row, the largest first, each
// with its label and share; the menu's copy, export (SVG or PNG, the extension added only to a name
// without one) and landscape page; Esc; the modal opening of the ABC report; the registration.

#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "reports/graficorep.h"
#include "reports/pantallas_reportes.h"
#include "shell/pantallas.h"
#include "support/modal.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using db::Decimal;

Decimal d(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

class GraficoTest : public ::testing::Test {
protected:
    ui::RecordingDialogs dialogs;
    ui::ScopedDialogs instalados{dialogs};
    QTemporaryDir carpeta;

    // The rows as the ABC report hands them: NOMBRE and valor (VPROMEDIO), from its order.
    static QList<Tfgraficorep::Porcion> filas()
    {
        return {{QStringLiteral("TORNILLO"), d("25")},
                {QStringLiteral("ARANDELA"), d("0")},
                {QStringLiteral("TUERCA"), d("50.5")},
                {QStringLiteral("CLAVO"), d("24.5")},
                {QStringLiteral("DEVUELTO"), d("-3")}};
    }

    std::unique_ptr<Tfgraficorep> abra()
    {
        auto w = std::unique_ptr<Tfgraficorep>(ui::DialogBase::create<Tfgraficorep>());
        w->dibuje(QStringLiteral("ABC del inventario:Agencia:Todas"), filas());
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    static bool es_svg(const QString &archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("<svg");
    }
    static bool es_png(const QString &archivo)
    {
        QImage img;
        return img.load(archivo, "PNG") && !img.isNull() && img.width() > 100;
    }
};

TEST_F(GraficoTest, OneSlicePerRowFromTheLargestWithItsLabelAndShare)
{
    auto w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ABC del inventario"));
    EXPECT_EQ(w->size(), QSize(870, 500));
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->DBChart1->title(), QStringLiteral("ABC del inventario:Agencia:Todas"));
    EXPECT_FALSE(w->DBChart1->legend()->isVisible());
    EXPECT_TRUE(w->DBChart1->axes().isEmpty());

    const QList<QPieSlice *> s = w->Series1->slices();
    ASSERT_EQ(s.size(), 5) << "every row has its slice";
    // 100 in all (the negative row draws nothing): 50.5, 25, 24.5, 0, 0.
    const QStringList etiquetas = {QStringLiteral("TUERCA 50.50 %"), QStringLiteral("TORNILLO 25.00 %"),
                                   QStringLiteral("CLAVO 24.50 %"), QStringLiteral("ARANDELA 0.00 %"),
                                   QStringLiteral("DEVUELTO 0.00 %")};
    const QList<double> valores = {50.5, 25, 24.5, 0, 0};
    for (int i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s.at(i)->label(), etiquetas.at(i));
        EXPECT_DOUBLE_EQ(s.at(i)->value(), valores.at(i));
        EXPECT_TRUE(s.at(i)->isLabelVisible());
    }
    EXPECT_GT(s.at(0)->angleSpan(), s.at(1)->angleSpan()) << "a larger value, a larger slice";
    EXPECT_NEAR(s.at(0)->angleSpan(), 360 * 0.505, 0.01);

    // Drawn again with other rows: the old slices go.
    w->dibuje(QStringLiteral("otro"), {{QStringLiteral("UNO"), d("1")}});
    EXPECT_EQ(w->Series1->count(), 1);
    EXPECT_EQ(w->Series1->slices().first()->label(), QStringLiteral("UNO 100.00 %"));
    w->dibuje(QStringLiteral("nada"), {});
    EXPECT_EQ(w->Series1->count(), 0);

    // The chart on white, as big as its view; the pie's slices in colour on it.
    w->dibuje(QStringLiteral("ABC"), filas());
    const QImage img = w->imagen();
    EXPECT_EQ(img.size(), w->VistaGrafico->size());
    EXPECT_EQ(QColor(img.pixel(img.width() / 2, img.height() / 2)) != QColor(Qt::white), true);

    // Esc closes.
    QTest::keyClick(w->VistaGrafico, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(GraficoTest, TheMenuCopiesExportsAndPrintsOnALandscapePage)
{
    auto w = abra();
    QStringList menu;
    for (QAction *a : w->PopupMenu1->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("&Copiar"), QStringLiteral("&Exportar"), QStringLiteral("&Imprimir")}));

    // "&Copiar": the chart as a picture on the clipboard.
    QGuiApplication::clipboard()->clear();
    w->PopupMenu1->actions().at(0)->trigger();
    const QImage copiada = QGuiApplication::clipboard()->image();
    EXPECT_FALSE(copiada.isNull());
    EXPECT_EQ(copiada.size(), w->VistaGrafico->size());

    // "&Exportar": the type chosen decides a name without an extension; a name with .svg or .png
    // keeps it and is written in that format, whatever the type shown.
    struct Caso {
        const char *nombre;
        int tipo;
        const char *escrito;
        bool svg;
    };
    const QList<Caso> casos = {
        {"grafico", 0, "grafico.svg", true},
        {"grafico", 1, "grafico.png", false},
        {"dibujo.SVG", 1, "dibujo.SVG", true},
        {"dibujo.png", 0, "dibujo.png", false},
        {"abc.2026", 0, "abc.2026.svg", true},
        {"tortasvg", 1, "tortasvg.png", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        dialogs.expectFile(carpeta.filePath(QString::fromLatin1(c.nombre)), c.tipo);
        EXPECT_TRUE(w->ppmSaveSelectionClick());
        const QString escrito = carpeta.filePath(QString::fromLatin1(c.escrito));
        ASSERT_TRUE(QFileInfo::exists(escrito));
        EXPECT_EQ(c.svg ? es_svg(escrito) : es_png(escrito), true);
        const auto llamada = dialogs.lastCall();
        EXPECT_EQ(llamada.kind, ui::RecordingDialogs::Kind::SaveFile);
        EXPECT_EQ(llamada.value, QStringLiteral("Imagen SVG (*.svg);;Imagen PNG (*.png)"));
        EXPECT_TRUE(llamada.dir.endsWith(QStringLiteral("ABCinventario")));
    }
    EXPECT_EQ(Tfgraficorep::destino(QStringLiteral("/x/y.Png"), 0).formato, Tfgraficorep::Formato::Png);

    // Cancelled: nothing written.
    const int antes = QDir(carpeta.path()).count();
    dialogs.expectCancel();
    EXPECT_FALSE(w->ppmSaveSelectionClick());
    EXPECT_EQ(QDir(carpeta.path()).count(), antes);
    // A folder that does not exist: the user is told, nothing claims success.
    dialogs.clear();
    const QString perdido = carpeta.filePath(QStringLiteral("no/existe/grafico"));
    dialogs.expectFile(perdido, 1);
    EXPECT_FALSE(w->ppmSaveSelectionClick());
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Error),
              QStringList{QStringLiteral("No se pudo guardar el gráfico en ") + QDir::toNativeSeparators(perdido + ".png") + "."});
    dialogs.clear();
    dialogs.expectFile(perdido, 0);
    EXPECT_FALSE(w->ppmSaveSelectionClick());
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Error), 1);

    // "&Imprimir": the chart alone on a landscape sheet, within half-inch margins.
    const print::Document hoja = w->pagina();
    EXPECT_DOUBLE_EQ(hoja.pageSize.width, 11.0);
    EXPECT_DOUBLE_EQ(hoja.pageSize.height, 8.5);
    ASSERT_EQ(hoja.elements.size(), 1);
    EXPECT_DOUBLE_EQ(hoja.elements.first().x, 0.5);
    EXPECT_DOUBLE_EQ(hoja.elements.first().y, 0.5);
    EXPECT_DOUBLE_EQ(hoja.elements.first().width, 10.0);
    EXPECT_DOUBLE_EQ(hoja.elements.first().height, 7.5);
    EXPECT_EQ(hoja.title, QStringLiteral("ABC del inventario:Agencia:Todas"));
}

// The whole catalogue of a large company: its largest rows keep a slice each and the rest share the
// last one, so the chart opens and closes at once instead of after minutes.
TEST_F(GraficoTest, ManyRowsShareTheLastSlice)
{
    QList<Tfgraficorep::Porcion> muchas;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        muchas.append({QStringLiteral("ARTICULO %1").arg(i), Decimal(n - i)});
    QElapsedTimer reloj;
    reloj.start();
    {
        std::unique_ptr<Tfgraficorep> w(ui::DialogBase::create<Tfgraficorep>());
        w->dibuje(QStringLiteral("ABC"), muchas);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const QList<QPieSlice *> s = w->Series1->slices();
        ASSERT_EQ(s.size(), Tfgraficorep::MaxPorciones);
        EXPECT_TRUE(s.first()->label().startsWith(QStringLiteral("ARTICULO 0 ")));
        EXPECT_TRUE(s.at(Tfgraficorep::MaxPorciones - 2)->label().startsWith(QStringLiteral("ARTICULO 498 ")));
        // The other 19,501 rows: 19,501 + ... + 1.
        const double resto = 19501.0 * 19502.0 / 2;
        EXPECT_DOUBLE_EQ(s.last()->value(), resto);
        const double total = double(n) * (n + 1) / 2;
        EXPECT_EQ(s.last()->label(),
                  QStringLiteral("Otros artículos (19501) ") + QString::number(resto * 100 / total, 'f', 2) + QStringLiteral(" %"));
        // Exactly MaxPorciones rows: one slice each.
        w->dibuje(QStringLiteral("ABC"), muchas.mid(0, Tfgraficorep::MaxPorciones));
        EXPECT_EQ(w->Series1->count(), Tfgraficorep::MaxPorciones);
        EXPECT_TRUE(w->Series1->slices().last()->label().startsWith(QStringLiteral("ARTICULO 499 ")));
    }
    EXPECT_LT(reloj.elapsed(), 60000) << "opened, drawn twice and closed";
}

// What the ABC report's "F5:Gráfico" does: the chart titled after the report, modal until closed.
TEST_F(GraficoTest, TheAbcReportOpensItModallyWithItsTitle)
{
    QWidget dueno;
    dueno.show();
    bool visto = false;
    cuando_aparezca_modal<Tfgraficorep>([&](Tfgraficorep *w) {
        visto = true;
        EXPECT_EQ(w->parentWidget(), &dueno);
        EXPECT_EQ(w->DBChart1->title(), QStringLiteral("ABC del inventario:Agencia:Todas,Código :0...zz"));
        EXPECT_EQ(w->Series1->count(), 5);
        QTest::keyClick(w->VistaGrafico, Qt::Key_Escape);
    });
    Tfgraficorep::muestre_abc(&dueno, QStringLiteral("Agencia:Todas,Código :0...zz"), filas());
    EXPECT_TRUE(visto);
    EXPECT_EQ(dueno.findChildren<Tfgraficorep *>().size(), 0) << "the chart is gone once closed";
}

TEST_F(GraficoTest, RegisteredUnderItsClassName)
{
    registrar_pantallas_reportes();
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfgraficorep")));
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfgraficorep")));
    EXPECT_NE(qobject_cast<Tfgraficorep *>(w.get()), nullptr);
}

}  // namespace
