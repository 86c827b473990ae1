// The preview window: pages, zoom, its keys, printing from it and stored reports.

#include "fixture.h"

#include <QKeySequence>
#include <QToolButton>

#include <initializer_list>

namespace {

class PreviewTest : public PrintTest {
protected:
    void TearDown() override
    {
        ventana.reset();
        PrintTest::TearDown();
    }
    static print::Document paginas(int n)
    {
        print::RecordingCanvas c;
        for (int p = 1; p <= n; ++p) {
            if (p > 1)
                c.newPage();
            c.drawText(1, 1, QStringLiteral("PAGINA %1").arg(p));
        }
        return c.takeDocument();
    }
    TFormMyPreview &abra(int n = 3)
    {
        ventana = std::make_unique<TFormMyPreview>(job, paginas(n));
        ventana->finishCreation();
        ventana->open();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        ventana->SbHoja->setFocus();
        return *ventana;
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(ventana->SbHoja, k, m); }
    // A typed character, with its case.
    void tecla(char c) { QTest::keyClick(ventana->SbHoja, c, c >= 'A' && c <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier); }
    QScrollBar *barra() const { return ventana->SbHoja->verticalScrollBar(); }

    print::ReportJob job;
    std::unique_ptr<TFormMyPreview> ventana;
};

TEST_F(PreviewTest, PagesAndTheirBoxes)
{
    TFormMyPreview &v = abra();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Vista preliminar"));
    EXPECT_EQ(v.EdPagina->text(), QStringLiteral("1"));
    EXPECT_EQ(v.LbPaginas->text(), QStringLiteral("de 3"));
    EXPECT_EQ(v.EdZoom->text(), QStringLiteral("100%"));
    // The boxes are wide enough for what they hold, the frame and the margins of the style aside.
    for (const auto &[caja, muestra] : {std::pair{v.EdZoom, "1000%"}, std::pair{v.EdPagina, "9999"}})
        EXPECT_LE(caja->fontMetrics().horizontalAdvance(QString::fromLatin1(muestra)) + 4, caja->contentsRect().width())
            << muestra;
    QTest::mouseClick(v.BtUltima, Qt::LeftButton);
    EXPECT_EQ(v.EdPagina->text(), QStringLiteral("3"));
    QTest::mouseClick(v.BtSiguiente, Qt::LeftButton);
    EXPECT_EQ(v.pagina(), 3);
    QTest::mouseClick(v.BtAnterior, Qt::LeftButton);
    EXPECT_EQ(v.pagina(), 2);
    QTest::mouseClick(v.BtPrimera, Qt::LeftButton);
    EXPECT_EQ(v.pagina(), 1);

    // A page typed in the box is shown when the box is left; Enter leaves it.
    v.EdPagina->setFocus();
    v.EdPagina->selectAll();
    QTest::keyClicks(v.EdPagina, QStringLiteral("2"));
    QTest::keyClick(v.EdPagina, Qt::Key_Return);
    EXPECT_EQ(v.pagina(), 2);
    // Text that is not a whole number goes to the error handler and the page stays.
    v.EdPagina->setFocus();
    v.EdPagina->setText(QStringLiteral("dos"));
    QTest::keyClick(v.EdPagina, Qt::Key_Return);
    EXPECT_EQ(v.pagina(), 2);
    EXPECT_EQ(v.EdPagina->text(), QStringLiteral("2"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().at(0).endsWith(QStringLiteral("'dos' no es un valor entero válido"))) << errors().at(0).toStdString();
}

TEST_F(PreviewTest, Zoom)
{
    TFormMyPreview &v = abra();
    const int ancho100 = v.LbHoja->pixmap().width();
    QTest::mouseClick(v.BtAumentar, Qt::LeftButton);
    EXPECT_EQ(v.zoom(), 110);
    EXPECT_EQ(v.EdZoom->text(), QStringLiteral("110%"));
    EXPECT_GT(v.LbHoja->pixmap().width(), ancho100);
    struct Caso {
        int antes, despues;
    } casos[] = {{10, 10}, {15, 5}, {11, 1}, {100, 90}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.antes);
        v.ponga_zoom(c.antes);
        QTest::mouseClick(v.BtDisminuir, Qt::LeftButton);
        EXPECT_EQ(v.zoom(), c.despues);
        EXPECT_EQ(v.EdZoom->text(), TFormMyPreview::texto_zoom(c.despues));
    }
    EXPECT_EQ(TFormMyPreview::texto_zoom(5), QStringLiteral("5%"));
    EXPECT_EQ(TFormMyPreview::texto_zoom(0), QStringLiteral("%"));
    // A value typed in the box.
    v.EdZoom->setFocus();
    v.EdZoom->selectAll();
    QTest::keyClicks(v.EdZoom, QStringLiteral("50"));
    QTest::keyClick(v.EdZoom, Qt::Key_Return);
    EXPECT_EQ(v.zoom(), 50);
    EXPECT_EQ(v.EdZoom->text(), QStringLiteral("50%"));
    // Letters other than the window's do not reach the box.
    v.EdZoom->setFocus();
    v.EdZoom->selectAll();
    QTest::keyClicks(v.EdZoom, QStringLiteral("7a5"));
    EXPECT_EQ(v.EdZoom->text(), QStringLiteral("75"));
}

TEST_F(PreviewTest, ScrollKeysWalkThroughThePages)
{
    TFormMyPreview &v = abra();
    v.ponga_zoom(200);   // a page taller than the window
    ASSERT_GT(barra()->maximum(), 0);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_EQ(barra()->value(), qMin(barra()->pageStep(), barra()->maximum()));
    tecla(Qt::Key_End);
    EXPECT_EQ(barra()->value(), barra()->maximum());
    // At the bottom: the next page at its top.
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(v.pagina(), 2);
    EXPECT_EQ(barra()->value(), 0);
    // At the top of a page after the first: the previous page at its bottom.
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_EQ(barra()->value(), barra()->maximum());
    tecla(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(barra()->value(), 0);
    // The first page at its top: Page Up stays.
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_EQ(barra()->value(), 0);
    // Down one step, and at the bottom on to the next page.
    tecla(Qt::Key_Down);
    EXPECT_EQ(barra()->value(), barra()->singleStep());
    tecla(Qt::Key_Up);
    EXPECT_EQ(barra()->value(), 0);
    tecla(Qt::Key_End);
    tecla(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(v.pagina(), 2);
    tecla(Qt::Key_Up);
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_EQ(barra()->value(), barra()->maximum());
    // The last page at its bottom: Page Down and Down stay.
    tecla(Qt::Key_E);
    EXPECT_EQ(v.pagina(), 3);
    tecla(Qt::Key_End);
    tecla(Qt::Key_PageDown);
    tecla(Qt::Key_Down);
    EXPECT_EQ(v.pagina(), 3);
    EXPECT_EQ(barra()->value(), barra()->maximum());
    // Across with Ctrl wherever the focus is; alone the key is the focused box's.
    QScrollBar *h = v.SbHoja->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    v.EdPagina->setFocus();
    QTest::keyClick(v.EdPagina, Qt::Key_Right);
    EXPECT_EQ(h->value(), 0);
    QTest::keyClick(v.EdPagina, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(h->value(), h->singleStep());
    tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(h->value(), qMin(h->maximum(), h->singleStep() + h->pageStep()));
}

TEST_F(PreviewTest, LetterKeys)
{
    TFormMyPreview &v = abra();
    struct Caso {
        char tecla;
        int pagina;
    } casos[] = {{'e', 3}, {'n', 3}, {'P', 2}, {'p', 1}, {'p', 1}, {'N', 2}, {'E', 3}, {'q', 3}, {'1', 3}};
    for (const Caso &c : casos) {
        tecla(c.tecla);
        EXPECT_EQ(v.pagina(), c.pagina) << c.tecla;
    }
    // In the page box: digits reach it, other letters do not, and "n" still turns the page.
    v.EdPagina->setFocus();
    v.EdPagina->clear();
    QTest::keyClicks(v.EdPagina, QStringLiteral("1q2w"));
    EXPECT_EQ(v.EdPagina->text(), QStringLiteral("12w"));
    QTest::keyClick(v.EdPagina, 'p');
    EXPECT_EQ(v.pagina(), 2);
    // "X" does not close, "x" does.
    tecla('X');
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.cerrando());
    tecla('x');
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(v.cerrando());

    // Esc closes too.
    TFormMyPreview &w = abra();
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The buttons have keys, wherever the focus is in the window, and each button's tip says them.
TEST_F(PreviewTest, TheButtonsHaveKeysAndTheirTipsSayThem)
{
    TFormMyPreview &v = abra(4);
    const struct {
        QToolButton *boton;
        const char *teclas;
    } tips[] = {
        {v.BtPrimera, "Ctrl+Re Pág"}, {v.BtAnterior, "P"},  {v.BtSiguiente, "N"}, {v.BtUltima, "Ctrl+Av Pág"},
        {v.BtImprimir, "Ctrl+P"},     {v.BtGuardar, "F2"}, {v.BtAbrir, "F3"},    {v.BtCerrar, "Esc"},
    };
    for (const auto &t : tips)
        EXPECT_TRUE(t.boton->toolTip().contains(QString::fromUtf8(t.teclas))) << t.boton->toolTip().toStdString();

    // Page moves: to the last and the first page whole, from the sheet and from the page box.
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        int pagina;
    };
    for (QWidget *foco : std::initializer_list<QWidget *>{v.SbHoja, v.EdPagina}) {
        SCOPED_TRACE(foco->objectName().toStdString());
        foco->setFocus();
        for (const Caso &c : {Caso{Qt::Key_PageDown, Qt::ControlModifier, 4}, Caso{Qt::Key_PageUp, Qt::ControlModifier, 1},
                              Caso{Qt::Key_E, Qt::NoModifier, 4}, Caso{Qt::Key_I, Qt::NoModifier, 1},
                              Caso{Qt::Key_E, Qt::NoModifier, 4}, Caso{Qt::Key_I, Qt::ShiftModifier, 1}}) {
            QTest::keyClick(foco, c.tecla, c.mods);
            EXPECT_EQ(v.pagina(), c.pagina) << QKeySequence(QKeyCombination(c.mods, c.tecla)).toString().toStdString();
        }
    }

    // F2 saves ("Guardar reporte"), from the page box too.
    QTemporaryDir carpeta;
    dialogs.expectFile(carpeta.filePath(QStringLiteral("teclas.pdf")), 0);
    v.EdPagina->setFocus();
    QTest::keyClick(v.EdPagina, Qt::Key_F2);
    ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1);
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("teclas.pdf"))));
    // Ctrl+P prints ("Imprimir reporte").
    int ofrecidas = 0;
    v.dialogo_impresion = [&](print::ReportJob &, int paginas, QWidget *) {
        ofrecidas = paginas;
        return false;
    };
    tecla(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ofrecidas, 4);
    EXPECT_EQ(v.pagina(), 1) << "Ctrl+P is not \"p\", the previous page";
    // F3 opens a stored report ("Abrir reporte"); cancelled here.
    dialogs.clear();
    dialogs.expectCancel();
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::OpenFile), 1);
    EXPECT_TRUE(v.isVisible());
}

TEST_F(PreviewTest, ABoxLeftHalfTypedDoesNotReachAWindowBeingDestroyed)
{
    // The window goes away while a box still holds what the user typed and has the focus: the box
    // loses it while the window is being taken apart, and its "editing finished" must not reach the
    // window any more (it would read the page or the zoom on a half-destroyed object; an invalid
    // text would even show a message after the window is gone).
    const struct {
        const char *caja;
        const char *texto;
        bool cerrar_antes;   // closed with "x" first, then destroyed
    } casos[] = {
        {"EdPagina", "dos", false}, {"EdPagina", "3", false}, {"EdZoom", "50", false},
        {"EdZoom", "mucho", false}, {"EdPagina", "dos", true},  {"EdZoom", "50", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + c.texto + (c.cerrar_antes ? " closed" : ""));
        dialogs.clear();
        TFormMyPreview &v = abra();
        auto *caja = v.findChild<QLineEdit *>(QString::fromLatin1(c.caja));
        ASSERT_NE(caja, nullptr);
        caja->setFocus();
        ASSERT_TRUE(caja->hasFocus());
        caja->selectAll();
        // Typed as characters the window passes on, then set as they would stand in the box.
        caja->insert(QString::fromLatin1(c.texto));
        if (c.cerrar_antes) {
            // "x" reaches the window first; the box keeps its text.
            QTest::keyClick(v.SbHoja, 'x');
            dialogs.clear();
        }
        ventana.reset();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    }
}

TEST_F(PreviewTest, PrintingFromThePreview)
{
    // Without a printer the system's print dialog is still offered: its "print to file" writes a PDF.
    TFormMyPreview &v = abra(4);
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("reporte.pdf"));
    int ofrecidas = 0;
    v.dialogo_impresion = [&](print::ReportJob &j, int paginas, QWidget *) {
        ofrecidas = paginas;
        j.printFileName = pdf;
        j.fromPage = 2;
        j.toPage = 3;
        return true;
    };
    QTest::mouseClick(v.BtImprimir, Qt::LeftButton);
    EXPECT_EQ(ofrecidas, 4);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    const QString texto = textoPdf(pdf);
    EXPECT_FALSE(texto.contains(QStringLiteral("PAGINA 1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PAGINA 2"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PAGINA 3"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("PAGINA 4"))) << texto.toStdString();

    // With a printer, the system's print dialog offers the pages from 1 to the last.
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
    int desde = 0, hasta = 0;
    v.dialogo_impresion = [&](print::ReportJob &j, int paginas, QWidget *) {
        desde = j.fromPage;
        hasta = j.toPage;
        ofrecidas = paginas;
        return false;   // cancelled
    };
    dialogs.clear();
    QTest::mouseClick(v.BtImprimir, Qt::LeftButton);
    EXPECT_EQ(desde, 1);
    EXPECT_EQ(hasta, 4);
    EXPECT_EQ(ofrecidas, 4);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(PreviewTest, SavesTheReportAsPdfOrAsAnotherFormat)
{
    // No printer on this machine: saving needs none.
    TFormMyPreview &v = abra(3);
    EXPECT_TRUE(v.BtGuardar->isEnabled());
    QTemporaryDir carpeta;
    const QStringList filtros = TFormMyPreview::filtro_guardar().split(QStringLiteral(";;"));
    ASSERT_FALSE(filtros.isEmpty());
    EXPECT_TRUE(filtros.first().startsWith(QStringLiteral("Adobe Acrobat (PDF)"))) << filtros.first().toStdString();
    struct Caso {
        const char *nombre;
        int filtro;
        const char *archivo;   // the file written
    };
    const int texto_plano = int(filtros.indexOf(QStringLiteral("Texto plano (*.txt)")));
    ASSERT_GE(texto_plano, 0);
    for (const Caso &c : {Caso{"hoja", 0, "hoja.pdf"}, Caso{"lista.pdf", 0, "lista.pdf"}, Caso{"plano", texto_plano, "plano.txt"}}) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        dialogs.expectFile(carpeta.filePath(QString::fromLatin1(c.nombre)), c.filtro);
        QTest::mouseClick(v.BtGuardar, Qt::LeftButton);
        ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1);
        EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Error).isEmpty());
        const QString archivo = carpeta.filePath(QString::fromLatin1(c.archivo));
        ASSERT_TRUE(QFile::exists(archivo));
        QString contenido;
        if (archivo.endsWith(QStringLiteral(".pdf"))) {
            contenido = textoPdf(archivo);
        } else {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            contenido = QString::fromUtf8(f.readAll());
        }
        for (int p = 1; p <= 3; ++p)
            EXPECT_TRUE(contenido.contains(QStringLiteral("PAGINA %1").arg(p))) << contenido.toStdString();
    }
    // Cancelled: nothing written, nothing said.
    dialogs.clear();
    dialogs.expectCancel();
    QTest::mouseClick(v.BtGuardar, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls().size(), 1);
}

TEST_F(PreviewTest, OpensStoredReports)
{
    QTemporaryDir dir;
    print::Document guardado = paginas(5);
    guardado.title = QStringLiteral("Guardado");
    ASSERT_TRUE(guardado.save(dir.filePath(QStringLiteral("viejo.ndr"))));
    QApplication::setApplicationName(QStringLiteral("Velquor Inventario"));
    TFormMyPreview &v = abra(2);
    v.muestre_pagina(2);
    dialogs.expectFile(dir.filePath(QStringLiteral("viejo.ndr")));
    QTest::mouseClick(v.BtAbrir, Qt::LeftButton);
    ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::OpenFile), 1);
    EXPECT_EQ(dialogs.lastCall().value, QStringLiteral("Vista previa de reportes (*.ndr)"));
    EXPECT_EQ(v.paginas(), 5);
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_EQ(v.LbPaginas->text(), QStringLiteral("de 5"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Velquor Inventario - [ viejo.ndr ]"));
    // A file that is not a stored report leaves the report shown.
    QFile basura(dir.filePath(QStringLiteral("basura.ndr")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("x");
    basura.close();
    dialogs.expectFile(dir.filePath(QStringLiteral("basura.ndr")));
    QTest::mouseClick(v.BtAbrir, Qt::LeftButton);
    EXPECT_EQ(v.paginas(), 5);
    EXPECT_EQ(errors().size(), 1);
}

}  // namespace
