// velquor-pdf <file> [<megabytes>]: reads a PDF the way the document viewer will, in a process of its
// own, so that a file that makes the PDF library loop, fail or swallow memory cannot take the program
// with it. The viewer runs it with a time limit and kills it past that limit (see
// src/platform/pdf/pdfviewer.h).
//
// It opens the document, counts its pages and renders every page small: whatever the viewer will do
// with the file has then been done once here. On success it writes "PAGINAS <n>" and ends with 0;
// a file the library cannot open ends with 2, a document without pages with 3, a file whose reading
// needs more memory than the limit with 5.
//
// The process guards itself as well: it dies with the program that started it, the kernel ends it
// once it has used its processor time (a loop never outlives its caller, even a killed one), and its
// address space is limited to <megabytes> (512 unless given): a file that inflates to hundreds of
// megabytes (a compressed page of blanks) makes an allocation fail here instead of filling the
// machine's memory.

#include <QCoreApplication>
#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Processor seconds the check may use; the viewer's own limit is shorter.
constexpr rlim_t kSegundosProcesador = 30;
constexpr long kMegasPorDefecto = 512;
constexpr int kSinMemoria = 5;

void limite_procesador()
{
    rlimit limite{};
    limite.rlim_cur = kSegundosProcesador;
    limite.rlim_max = kSegundosProcesador + 1;
    ::setrlimit(RLIMIT_CPU, &limite);
}

// An allocation past the limit fails. Where it fails decides how the process ends: the C++ allocator
// calls the handler below; the PDF library and the C allocator's callers abort or crash right after a
// failed request, with errno still ENOMEM from it. Both end with kSinMemoria, so the viewer can say
// the file needs too much memory; any other crash stays a crash.
[[noreturn]] void sin_memoria() { ::_exit(kSinMemoria); }

void al_caer(int senal)
{
    if (errno == ENOMEM)
        ::_exit(kSinMemoria);
    std::signal(senal, SIG_DFL);
    std::raise(senal);
}

bool limite_memoria(long megas)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow memory takes terabytes of address space: no limit can be set.
    (void)megas;
    return false;
#else
    rlimit limite{};
    limite.rlim_cur = limite.rlim_max = rlim_t(megas) * 1024 * 1024;
    if (::setrlimit(RLIMIT_AS, &limite) != 0)
        return false;
    std::set_new_handler(sin_memoria);
    for (int senal : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGTRAP})
        std::signal(senal, al_caer);
    return true;
#endif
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
    if (argc != 2 && argc != 3)
        termine(1);
    long megas = kMegasPorDefecto;
    if (argc == 3) {
        char *fin = nullptr;
        megas = std::strtol(argv[2], &fin, 10);
        if (!fin || *fin != '\0' || megas < 1)
            termine(1);
    }
    // Before anything is loaded: the limit holds for the whole reading.
    limite_memoria(megas);
    QCoreApplication app(argc, argv);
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
