// The document viewer against hostile files: every file ends, within the check's time limit, either
// shown or with its message in place of the pages, and the viewer keeps showing good files after it.

#include "platform/pdf/pdfviewer.h"
#include "support/pdf_hostil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPdfView>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace visorpdf_test {

class VisorPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = ui::PdfViewer::checkTimeout();
        ui::PdfViewer::setCheckTimeout(kLimite);
        ASSERT_TRUE(carpeta.isValid());
    }
    void TearDown() override
    {
        ui::PdfViewer::setCheckTimeout(anterior_);
        ui::PdfViewer::setCheckMemory(kMemoria);
    }

    QString escriba(const QString &nombre, const QByteArray &bytes)
    {
        const QString ruta = carpeta.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return ruta;
    }

    static constexpr int kLimite = 3000;
    static constexpr int kMemoria = 512;   // the checker's memory unless set
    static constexpr int kLimiteMemoria = 30000;   // the clock's limit where memory is what is tried
    // The limit, the killing of the checker and the start of another process.
    static constexpr qint64 kMaximo = kLimite + 2000;
    QTemporaryDir carpeta;
    int anterior_ = 0;
};

TEST_F(VisorPdf, AGoodFileIsCheckedAndShownFromTheBytesRead)
{
    const QString ruta = escriba(QStringLiteral("bueno.pdf"), pdf_hostil::bueno());
    int paginas = 0;
    EXPECT_EQ(ui::PdfViewer::check(pdf_hostil::bueno(), &paginas), ui::PdfViewer::Check::Ok);
    EXPECT_EQ(paginas, 1);
    ui::PdfViewer visor;
    ASSERT_TRUE(visor.loadFile(ruta));
    EXPECT_EQ(visor.pageCount(), 1);
    EXPECT_TRUE(visor.message().isEmpty());
    // The file may go: the viewer keeps what it checked.
    ASSERT_TRUE(QFile::remove(ruta));
    EXPECT_EQ(visor.pageCount(), 1);
    EXPECT_EQ(visor.fileName(), ruta);
}

TEST_F(VisorPdf, NoHostileFileHangsTheViewerAndEachEndsWithItsMessage)
{
    ui::PdfViewer visor;
    int n = 0;
    for (const pdf_hostil::Caso &c : pdf_hostil::hostiles()) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = escriba(QStringLiteral("hostil%1.pdf").arg(++n), c.bytes);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(ui::PdfViewer::isPdf(c.bytes), c.se_muestra);
        EXPECT_LT(reloj.elapsed(), kMaximo);

        reloj.restart();
        EXPECT_EQ(visor.loadFile(ruta), c.se_muestra);
        EXPECT_LT(reloj.elapsed(), kMaximo);
        if (c.se_muestra) {
            EXPECT_GE(visor.pageCount(), 1);
            EXPECT_TRUE(visor.message().isEmpty());
        } else {
            EXPECT_FALSE(visor.isLoaded());
            EXPECT_EQ(visor.pageCount(), 0);
            EXPECT_TRUE(visor.message().startsWith(QStringLiteral("No se pudo mostrar el documento: ")))
                << visor.message().toStdString();
        }

        // The next good file is shown at once: nothing of the hostile one is left running or locked.
        const QString bueno = escriba(QStringLiteral("bueno%1.pdf").arg(n), pdf_hostil::bueno());
        reloj.restart();
        EXPECT_TRUE(visor.loadFile(bueno));
        EXPECT_LT(reloj.elapsed(), kMaximo);
        EXPECT_EQ(visor.pageCount(), 1);
        EXPECT_TRUE(visor.message().isEmpty());
    }
}

TEST_F(VisorPdf, ASelfReferencingPageTreeIsStoppedAtTheLimitAndSaysSo)
{
    const QByteArray ciclo = pdf_hostil::hostiles().first().bytes;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(ui::PdfViewer::check(ciclo), ui::PdfViewer::Check::TooSlow);
    EXPECT_GE(reloj.elapsed(), kLimite - 100);
    EXPECT_LT(reloj.elapsed(), kMaximo);
    EXPECT_EQ(ui::PdfViewer::checkMessage(ui::PdfViewer::Check::TooSlow),
              QStringLiteral("No se pudo mostrar el documento: su lectura no terminó en 3 segundos."));
    EXPECT_EQ(ui::PdfViewer::checkMessage(ui::PdfViewer::Check::NotPdf),
              QStringLiteral("No se pudo mostrar el documento: el archivo no es un documento PDF válido."));
}

// A half-megabyte file whose page inflates to hundreds of megabytes made the checker take 800 MB: its
// address space is limited, so it is refused within the limit, fast, with its own message; a file of
// the same kind that fits is shown.
TEST_F(VisorPdf, AFileThatNeedsMoreMemoryThanTheLimitIsRefusedWithinItAndSaysSo)
{
    if (!ui::PdfViewer::checkMemoryLimited())
        GTEST_SKIP() << "AddressSanitizer's shadow memory takes the whole address space: the checker has no limit";
    EXPECT_EQ(ui::PdfViewer::checkMemory(), kMemoria);
    // What refuses these files is their memory, not the clock: on a machine busy with other work (two
    // cores building beside the tests) inflating 600 MB may take longer than the short limit of the
    // other cases, so the clock's limit is far here; the refusal still comes well within it.
    ui::PdfViewer::setCheckTimeout(kLimiteMemoria);
    const struct Caso {
        int megas;    // what the page's contents inflate to
        int limite;   // the checker's memory
        bool se_muestra;
    } casos[] = {
        {100, kMemoria, true},
        {600, kMemoria, false},
        {600, 256, false},
    };
    ui::PdfViewer visor;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.megas << " MB with a limit of " << c.limite << " MB");
        ui::PdfViewer::setCheckMemory(c.limite);
        const QByteArray bytes = pdf_hostil::bomba(c.megas);
        EXPECT_LT(bytes.size(), c.megas * 1024 + 4096);   // about a thousandth of what it inflates to
        QElapsedTimer reloj;
        reloj.start();
        const ui::PdfViewer::Check resultado = ui::PdfViewer::check(bytes);
        EXPECT_LT(reloj.elapsed(), kLimiteMemoria);
        EXPECT_EQ(resultado, c.se_muestra ? ui::PdfViewer::Check::Ok : ui::PdfViewer::Check::TooMuchMemory);
        // No checker so far took more than its limit (the largest child this process waited for).
        rusage uso{};
        ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &uso), 0);
        EXPECT_LE(uso.ru_maxrss, long(kMemoria) * 1024) << "kilobytes";

        EXPECT_EQ(visor.loadFile(escriba(QStringLiteral("grande%1.pdf").arg(c.megas), bytes)), c.se_muestra);
        if (!c.se_muestra) {
            EXPECT_FALSE(visor.isLoaded());
            EXPECT_EQ(visor.message(), QStringLiteral("No se pudo mostrar el documento: su lectura necesita más de %1 MB de memoria.")
                                           .arg(c.limite));
        }
        // The next good file is shown at once.
        EXPECT_TRUE(visor.loadFile(escriba(QStringLiteral("bueno.pdf"), pdf_hostil::bueno())));
        EXPECT_EQ(visor.pageCount(), 1);
    }
}

TEST_F(VisorPdf, AFileThatCannotBeReadSaysSo)
{
    ui::PdfViewer visor;
    EXPECT_FALSE(visor.loadFile(carpeta.filePath(QStringLiteral("no_esta.pdf"))));
    EXPECT_EQ(visor.message(), QStringLiteral("No se pudo mostrar el documento: no se pudo leer el archivo."));
    EXPECT_FALSE(visor.loadFile(QString()));
}

}  // namespace visorpdf_test
