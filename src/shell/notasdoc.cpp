/*
 * Lists the notes kept for one document, shows the text and PDF of the current one, and records
 * new ones. Both windows take the document's type and number from text fields of the main data
 * module while they are being constructed, so whoever opens one has to fill those fields first.
 * Moving through the list fetches the attachment of the new row, writes it to a file on disk and
 * gives that path to the viewer. The entry dialog holds the bytes of the chosen PDF in memory
 * until the note is inserted, and the list is queried again once the dialog finishes.
 */
#include "shell/notasdoc.h"

#include "platform/db/clock.h"
#include "platform/files/installfolder.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Same width as the RESUMEN field of the list, so a line typed up to this limit fits there whole.
constexpr int kNotaLargoResumen = 60;
// Caps the path twice: as the edit's maximum length and where cargue_archivo() cuts the text it
// shows. That text is also what gets stored.
constexpr int kNotaLargoRuta = 250;
// A note's file is kept whole in the database: larger files are refused.
constexpr qint64 kNotaMaximoArchivo = 50LL * 1024 * 1024;

}  // namespace

// --- Tfnotasdoc ----------------------------------------------------------------------------------------------

Tfnotasdoc::Tfnotasdoc(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfnotasdoc"));
    setWindowTitle(QStringLiteral("Notas al documento"));

    // The document: read and kept, the hand-off fields cleared.
    tipo_ = tome_texto(fdm->tipo_documento_consulta).toInt();
    // Text that is not a number gives 0 from toInt(), and the list is then asked for with that 0.
    id_ = tome_texto(fdm->id_documento_consulta).toInt();

    QBusqnotad = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QBusqnotad"), this);
    QBusqnotad->setObjectName(QStringLiteral("QBusqnotad"));
    QBusqnotad->setProviderName(QStringLiteral("QBusqnotad"));
    QBusqnotad->setReadOnly(true);
    // The attached files are read one at a time, for the note shown.
    QBusqnotad->setCommandText(QStringLiteral(
        "select USUARIO, FECHA, TIPONOTA, RESUMEN, TEXTO, iif(IMAGEN is null, 'N', 'S') ADJUNTO, IDTIPO, IDNOTA "
        "from BUSQUEDA_NOTASDOC(:TIPO, :ID)"));
    QBusqnotad->addField(QStringLiteral("USUARIO"), db::FieldType::Text, 10).displayName = QStringLiteral("Usuario");
    QBusqnotad->addField(QStringLiteral("FECHA"), db::FieldType::Date).displayName = QStringLiteral("Fecha");
    QBusqnotad->addField(QStringLiteral("TIPONOTA"), db::FieldType::Text, 60).displayName = QStringLiteral("Tipo");
    QBusqnotad->addField(QStringLiteral("RESUMEN"), db::FieldType::Text, 60).displayName = QStringLiteral("Nota");
    // The four hidden fields feed muestre_nota() instead of the grid: TEXTO fills the memo,
    // ADJUNTO tells whether a file has to be fetched, IDTIPO names the file on disk and IDNOTA is
    // the key it is fetched by.
    QBusqnotad->addField(QStringLiteral("TEXTO"), db::FieldType::TextBlob).visible = false;
    QBusqnotad->addField(QStringLiteral("ADJUNTO"), db::FieldType::Text, 1).visible = false;
    QBusqnotad->addField(QStringLiteral("IDTIPO"), db::FieldType::Integer).visible = false;
    QBusqnotad->addField(QStringLiteral("IDNOTA"), db::FieldType::Integer).visible = false;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *divisor = new QSplitter(Qt::Vertical, this);
    GrNotas = new ui::DataGrid(divisor);
    GrNotas->setObjectName(QStringLiteral("GrNotas"));
    GrNotas->setModel(QBusqnotad);
    GrNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrNotas->setEnterMovesToNextCell(false);
    GrNotas->setStretchColumn(QStringLiteral("RESUMEN"));
    GrNotas->setExportName(QStringLiteral("NotasDocumento"));
    GrNotas->setPrintTitle(QStringLiteral("Notas al documento"));
    MmTexto = new QPlainTextEdit(divisor);
    MmTexto->setObjectName(QStringLiteral("MmTexto"));
    MmTexto->setReadOnly(true);
    VisorPdf = new ui::PdfViewer(divisor);
    VisorPdf->setObjectName(QStringLiteral("VisorPdf"));
    // Spare height is shared roughly 2:1:3 between list, text and PDF, so the viewer gets about
    // half of it.
    divisor->setStretchFactor(0, 2);
    divisor->setStretchFactor(1, 1);
    divisor->setStretchFactor(2, 3);
    capa->addWidget(divisor, 1);
    auto *botones = new QHBoxLayout;
    BtNueva = new QPushButton(QStringLiteral("F5:Nueva"), this);
    BtNueva->setObjectName(QStringLiteral("BtNueva"));
    BtSalir = new QPushButton(QStringLiteral("Esc:Cancela"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    botones->addStretch();
    botones->addWidget(BtNueva);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    connect(BtNueva, &QPushButton::clicked, this, &Tfnotasdoc::nueva);
    connect(BtSalir, &QPushButton::clicked, this, &Tfnotasdoc::leave);
    // Connected after the memo and the viewer exist, because the slot writes to both.
    connect(QBusqnotad, &db::ClientDataSet::currentRowChanged, this, &Tfnotasdoc::muestre_nota);

    setFixedSize(674, 474);
    finishCreation();
    // Reading comes last for the same reason: it ends in muestre_nota(), which needs the finished
    // widgets.
    lea_notas();
}

// The viewer is emptied while it still exists; as a child widget it is destroyed later, by the
// base class.
Tfnotasdoc::~Tfnotasdoc() { VisorPdf->clear(); }

// The name depends on the note's type alone: type 3 gives "pdf3.pdf" for whichever note of that
// type is shown, so the next one of the type overwrites it. Nothing may count on the file still
// holding an earlier note.
QString Tfnotasdoc::archivo_pdf(int tipo_nota)
{
    QString carpeta = files::installFolder();
    // An installation folder that is unknown or does not exist is replaced by the system's
    // temporary folder.
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        carpeta = QDir::tempPath();
    return QDir(carpeta).filePath(QStringLiteral("pdf%1.pdf").arg(tipo_nota));
}

// Runs at construction and again after each entry dialog. The direct call to muestre_nota() means
// the panes are refreshed even if the dataset signals no row change, for instance when the list
// comes back empty.
void Tfnotasdoc::lea_notas()
{
    QBusqnotad->setParam(QStringLiteral("TIPO"), tipo_);
    QBusqnotad->setParam(QStringLiteral("ID"), id_);
    QBusqnotad->open();
    muestre_nota();
}

void Tfnotasdoc::muestre_nota()
{
    // Cleared before anything else, so each early return below leaves the viewer blank instead of
    // showing the PDF of the previous note. It also comes before the file, whose name may be the
    // same, is rewritten.
    VisorPdf->clear();
    if (!QBusqnotad->isActive() || QBusqnotad->currentRow() < 0) {
        MmTexto->clear();
        return;
    }
    MmTexto->setPlainText(QBusqnotad->text(QStringLiteral("TEXTO")));
    // The flag was worked out by the list query, which spares a second query for notes without a
    // file.
    if (QBusqnotad->text(QStringLiteral("ADJUNTO")) != QLatin1String("S"))
        return;
    QByteArray archivo;
    try {
        archivo = fdm->Velquor
                      .selectValue(QStringLiteral("select NODO_ARCHIVO from NOTAS_DOCUMENTO where NODO_ID = ?"),
                                   {QBusqnotad->value(QStringLiteral("IDNOTA")).toInt()})
                      .toByteArray();
    } catch (const std::exception &e) {
        // A failed read is reported, and the note's text, already in the memo, stays on screen.
        fdm->ENoManejada(e);
        return;
    }
    if (archivo.isEmpty())
        return;
    const QString ruta = archivo_pdf(QBusqnotad->value(QStringLiteral("IDTIPO")).toInt());
    QFile f(ruta);
    // Truncating matters when a shorter PDF replaces a longer one, as the old tail would otherwise
    // remain. Comparing the count written with the size catches a partial write, such as on a full
    // disk.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(archivo) != archivo.size()) {
        fdm->mostrar_advertencia(QStringLiteral("No se pudo escribir el archivo ") + ruta);
        return;
    }
    // Closing flushes what QFile still buffers; the viewer opens the path on its own and could
    // otherwise miss the last bytes.
    f.close();
    VisorPdf->loadFile(ruta);
}

void Tfnotasdoc::nueva()
{
    // The entry dialog empties these fields when it reads them, so they are filled anew each time,
    // before create().
    fdm->tipo_documento_consulta = QString::number(tipo_);
    fdm->id_documento_consulta = QString::number(id_);
    auto *d = ui::DialogBase::create<Tfnvanotadoc>(this);
    // open() returns at once and no pointer to the dialog is kept, so it has to delete itself when
    // closed.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted for a cancelled dialog too, so the list is read again in both cases.
    connect(d, &QDialog::finished, this, [this] { lea_notas(); });
    d->open();
}

bool Tfnotasdoc::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        nueva();
        return true;
    }
    return false;
}

// --- Tfnvanotadoc --------------------------------------------------------------------------------------------

Tfnvanotadoc::Tfnvanotadoc(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfnvanotadoc"));
    setWindowTitle(QStringLiteral("Registrar Nota al documento"));
    tipo_ = tome_texto(fdm->tipo_documento_consulta).toInt();
    id_ = tome_texto(fdm->id_documento_consulta).toInt();

    auto *capa = new QGridLayout(this);
    int fila = 0;
    capa->addWidget(new QLabel(QStringLiteral("Usuario:"), this), fila, 0);
    // For display: grabe() takes the user from the data module, not from this box.
    EdUsuario = new QLineEdit(fdm->usuario_actual, this);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    EdUsuario->setReadOnly(true);
    EdUsuario->setEnabled(false);
    capa->addWidget(EdUsuario, fila++, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Tipo nota:"), this), fila, 0);
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    capa->addWidget(CbTipo, fila++, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Nota:"), this), fila, 0);
    EdResumen = new QLineEdit(this);
    EdResumen->setObjectName(QStringLiteral("EdResumen"));
    EdResumen->setMaxLength(kNotaLargoResumen);
    capa->addWidget(EdResumen, fila++, 1, 1, 2);
    MmTexto = new QPlainTextEdit(this);
    MmTexto->setObjectName(QStringLiteral("MmTexto"));
    capa->addWidget(MmTexto, fila++, 0, 1, 3);
    capa->addWidget(new QLabel(QStringLiteral("Archivo:"), this), fila, 0);
    EdArchivo = new QLineEdit(this);
    EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
    EdArchivo->setMaxLength(kNotaLargoRuta);
    // Read-only so that the path shown changes together with the bytes in archivo_, both being set
    // by cargue_archivo().
    EdArchivo->setReadOnly(true);
    capa->addWidget(EdArchivo, fila, 1);
    BtArchivo = new QToolButton(this);
    BtArchivo->setObjectName(QStringLiteral("BtArchivo"));
    BtArchivo->setText(QStringLiteral("..."));
    capa->addWidget(BtArchivo, fila++, 2);
    VisorPdf = new ui::PdfViewer(this);
    VisorPdf->setObjectName(QStringLiteral("VisorPdf"));
    capa->addWidget(VisorPdf, fila++, 0, 1, 3);
    // These numbers are grid rows counted by fila: 3 is the note's text and 5 the viewer, which
    // grows twice as fast. A row inserted above them shifts both.
    capa->setRowStretch(3, 1);
    capa->setRowStretch(5, 2);
    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancela"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    // Without this, Enter in one of the line edits could press a button and store a half-typed
    // note.
    BtGrabar->setAutoDefault(false);
    BtCancelar->setAutoDefault(false);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones, fila, 0, 1, 3);
    capa->setColumnStretch(1, 1);
    connect(BtArchivo, &QToolButton::clicked, this, &Tfnvanotadoc::elija_archivo);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, &Tfnvanotadoc::leave);

    // The types offered: those that are not internal.
    CbTipo->addItem(QString(), QVariant());
    // The blank entry added first carries no value, and it is what stays selected if the user
    // picks nothing. If this query fails, the error is reported and the note can still be stored
    // without a type.
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral(
                 "select TIND_ID, TIND_NOMBRE from TIPO_NOTADOC where TIND_INTERNO = 'N' order by TIND_NOMBRE")))
            CbTipo->addItem(r.text(1), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    setFixedSize(588, 427);
}

Tfnvanotadoc::~Tfnvanotadoc() { VisorPdf->clear(); }

void Tfnvanotadoc::elija_archivo()
{
    QString filtro = QStringLiteral("Archivo Adobe PDF (*.pdf)");
    const QString ruta = ui::dialogs().openFileName(QStringLiteral("Archivo"), EdArchivo->text(),
                                                    QStringLiteral("Archivo Adobe PDF (*.pdf)"), &filtro);
    // Cancelling the chooser gives an empty path and keeps the file loaded before.
    if (!ruta.isEmpty())
        cargue_archivo(ruta);
}

// archivo_ is replaced after every check has passed, so a refused file leaves the earlier one, its
// path and its view untouched.
bool Tfnvanotadoc::cargue_archivo(const QString &ruta)
{
    QFile f(ruta);
    // Tested before reading, so an oversized file is never brought into memory. The limit is
    // 52,428,800 bytes and a file of exactly that size passes. A missing file has size 0, gets
    // through here and is refused when opening fails.
    if (f.size() > kNotaMaximoArchivo) {
        ui::dialogs().warning(QStringLiteral("El archivo es demasiado grande para guardarlo con la nota."));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().warning(QStringLiteral("No se pudo leer el archivo ") + ruta);
        return false;
    }
    const QByteArray bytes = f.readAll();
    // The content decides, not the extension: a renamed text file is refused.
    if (!ui::PdfViewer::isPdf(bytes)) {
        ui::dialogs().warning(QStringLiteral("El archivo no es un documento PDF: ") + ruta);
        return false;
    }
    archivo_ = bytes;
    // A path of 300 characters is shown and stored as its first 250, while the viewer below gets
    // the whole one.
    EdArchivo->setText(ruta.left(kNotaLargoRuta));
    VisorPdf->clear();
    VisorPdf->loadFile(ruta);
    return true;
}

bool Tfnvanotadoc::grabe()
{
    // A note says something: its line, its text or its file. An empty one is refused and the cursor
    // goes back to the line.
    if (EdResumen->text().trimmed().isEmpty() && MmTexto->toPlainText().trimmed().isEmpty() && archivo_.isEmpty()) {
        ui::dialogs().warning(kNotaVacia);
        EdResumen->setFocus();
        return false;
    }
    try {
        // The id and the note in one transaction.
        db::Transaction tr(fdm->Velquor);
        // The procedure hands out the number that becomes the note's key, so it has to run before
        // the insert.
        db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_IDNOTADOC"));
        sp.execute();
        const int nuevo = sp.value(QStringLiteral("ID")).toInt();
        const QVariant tipo_nota = CbTipo->currentData();
        db::Statement ins(tr, QStringLiteral("insert into NOTAS_DOCUMENTO (NODO_ID, TIDO_COD, NODO_IDDOC, NODO_TIPO, "
                                             "NODO_FECHA, NODO_USER, NODO_RESUMEN, NODO_TEXTO, NODO_IMAGEN, NODO_ARCHIVO) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The values follow the column list one by one. A blank type, path or file is stored as
        // null, and the user name is cut to 10 characters, the width of USUARIO in the list.
        ins.bindAll({nuevo, tipo_, id_, tipo_nota.isValid() ? tipo_nota : QVariant(), db::Clock::today(),
                     fdm->usuario_actual.left(10), EdResumen->text(), MmTexto->toPlainText(),
                     EdArchivo->text().isEmpty() ? QVariant() : QVariant(EdArchivo->text()),
                     archivo_.isEmpty() ? QVariant() : QVariant(archivo_)});
        ins.execute();
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Accepted after the commit, so the query that the list runs on finished already finds the new
    // note. A failure above returns earlier and leaves the dialog open with what was typed.
    accept();
    return true;
}

bool Tfnvanotadoc::functionKey(int key)
{
    // The key counts as handled even when grabe() refuses the note, since its result is not passed
    // on.
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}
