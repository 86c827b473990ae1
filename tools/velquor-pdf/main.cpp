// velquor-pdf <file>: reads a PDF the way the document viewer will, in a process of its own, so that a
// file that makes the PDF library loop or fail cannot take the program with it. The viewer runs it
// with a time limit and kills it past that limit (see src/platform/pdf/pdfviewer.h).
//
// It opens the document, counts its pages and renders every page small: whatever the viewer will do
// with the file has then been done once here. On success it writes "PAGINAS <n>" and ends with 0;
// a file the library cannot open ends with 2, a document without pages with 3.
//
// The process guards itself as well: it dies with the program that started it, and the kernel ends
// it once it has used its processor time (a loop never outlives its caller, even a killed one).

#include <QCoreApplication>
#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Processor seconds the check may use; the viewer's own limit is shorter.
constexpr rlim_t kSegundosProcesador = 30;

void limite_procesador()
{
    rlimit limite{};
    limite.rlim_cur = kSegundosProcesador;
    limite.rlim_max = kSegundosProcesador + 1;
    ::setrlimit(RLIMIT_CPU, &limite);
}

void muera_con_el_padre()
{
    sigset_t todas;
    sigemptyset(&todas);
    ::sigprocmask(SIG_SETMASK, &todas, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1)   // the caller was gone before the line above
        ::_exit(4);
}

// Ends without running destructors or exit handlers: the library's global state is of no use any
// more, and the answer is already written.
[[noreturn]] void termine(int codigo)
{
    std::fflush(stdout);
    ::_exit(codigo);
}

}  // namespace

int main(int argc, char **argv)
{
    muera_con_el_padre();
    limite_procesador();
    QCoreApplication app(argc, argv);
    if (argc != 2)
        termine(1);
    QPdfDocument documento;
    if (documento.load(QString::fromLocal8Bit(argv[1])) != QPdfDocument::Error::None ||
        documento.status() != QPdfDocument::Status::Ready)
        termine(2);
    const int paginas = documento.pageCount();
    if (paginas < 1)
        termine(3);
    for (int i = 0; i < paginas; ++i) {
        const QSizeF tamano = documento.pagePointSize(i);
        if (!tamano.isValid() || tamano.isEmpty())
            termine(3);
        // Small: what matters is that every page's contents are walked once.
        documento.render(i, tamano.scaled(QSizeF(120, 120), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1)));
    }
    std::printf("PAGINAS %d\n", paginas);
    termine(0);
}
