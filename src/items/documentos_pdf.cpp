/*
 * Shows, deletes and registers PDF documents stored in a database table whose names and SQL come
 * from a Tabla. The functions in documentos_pdf work on the record sets and viewers they are
 * given, while the two classes keep the state and connect buttons, keys and row changes to them.
 * In the list, a row change goes through fila_actual, which fetches that document's bytes and
 * shows them from a file or from memory. archivo_ and item_mostrado_ remember what is on show, so
 * the same document is not fetched twice. Derived screens must call arme before empiece.
 */
#include "items/documentos_pdf.h"

#include "platform/db/clientdataset.h"
#include "platform/files/installfolder.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace documentos_pdf {

// Builds the path a document is written to. ASCII letters and digits of the key are kept and any
// other character becomes "_", so separators and dots cannot lead to another folder: key "A/1"
// with item 2 gives "pdfA_12.pdf".
QString archivo(const QString &clave, int item)
{
    QString seguro;
    seguro.reserve(clave.size());
    for (const QChar c : clave)
        seguro += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar(u'_');
    QString carpeta = files::installFolder();
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        carpeta = QDir::tempPath();
    // The cleaned key cannot contain "%", so the second arg fills only the item number.
    return QDir(carpeta).filePath(QStringLiteral("pdf%1%2.pdf").arg(seguro).arg(item));
}

// The grid and the viewer are handed back through the reference parameters; the splitter is their
// parent and deletes them.
QSplitter *division(QWidget *padre, Qt::Orientation orientacion, db::ClientDataSet *lista, const QString &titulo,
                    const QString &columnaNombre, ui::DataGrid *&rejilla, ui::PdfViewer *&visor)
{
    auto *division = new QSplitter(orientacion, padre);
    rejilla = new ui::DataGrid(division);
    rejilla->setObjectName(QStringLiteral("GrDocumentos"));
    rejilla->setModel(lista);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->setEnterMovesToNextCell(false);
    rejilla->setExportName(QStringLiteral("Documentos"));
    rejilla->setPrintTitle(titulo);
    rejilla->setStretchColumn(columnaNombre);
    visor = new ui::PdfViewer(division);
    visor->setObjectName(QStringLiteral("VisorPdf"));
    division->addWidget(rejilla);
    division->addWidget(visor);
    // Extra space is shared one part to the grid and three to the viewer.
    division->setStretchFactor(0, 1);
    division->setStretchFactor(1, 3);
    return division;
}

// Empties the viewer before removing the file behind it. An empty mostrado means there is no file
// to remove, so calling this twice does no harm.
void suelte(ui::PdfViewer *visor, QString &mostrado)
{
    if (visor)
        visor->clear();
    if (!mostrado.isEmpty())
        QFile::remove(mostrado);
    mostrado.clear();
}

// mostrado holds the path of the file now on disk, and stays empty after any failure, so the next
// call for the same row tries again instead of returning early.
void muestre(ui::PdfViewer *visor, const QString &consulta, const QString &clave, int item, const QString &archivo,
             QString &mostrado)
{
    // An empty path never counts as already shown, so moving to no row still clears the viewer.
    if (!archivo.isEmpty() && archivo == mostrado)
        return;
    // The file of the row left goes with it.
    suelte(visor, mostrado);
    if (item < 0)
        return;
    QByteArray bytes;
    try {
        bytes = fdm->Velquor.selectValue(consulta, {clave, item}).toByteArray();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // A document without its file shows nothing and writes nothing.
    if (bytes.isEmpty())
        return;
    QFile f(archivo);
    // A short write counts as a failure too: the incomplete file is removed and never reaches the
    // viewer.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ui::dialogs().warning(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(QDir::toNativeSeparators(archivo), f.errorString()));
        f.close();
        QFile::remove(archivo);
        return;
    }
    f.close();
    // Recorded before loading, so suelte removes the file later even if the viewer cannot show it.
    mostrado = archivo;
    visor->loadFile(mostrado);
}

// Does the work of muestre without a file on disk. The item number alone tells what is on show,
// with -1 for nothing.
void muestre_en_memoria(ui::PdfViewer *visor, const QString &consulta, const QString &clave, int item, int &mostrado)
{
    if (item >= 0 && item == mostrado)
        return;
    if (visor)
        visor->clear();
    // Reset before the query, so a failed or empty read leaves -1 and the same row can be tried
    // again.
    mostrado = -1;
    if (item < 0)
        return;
    QByteArray bytes;
    try {
        bytes = fdm->Velquor.selectValue(consulta, {clave, item}).toByteArray();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // A document without its file shows nothing.
    if (bytes.isEmpty())
        return;
    mostrado = item;
    visor->loadData(bytes, QStringLiteral("%1 #%2").arg(clave).arg(item));
}

// Reads the list again and returns to the same document by its number, not its position: with the
// cursor on item 2, the list comes back to item 2 even if item 1 is gone.
void recargue(db::ClientDataSet *lista, ui::DataGrid *rejilla, const QString &parametro, const QString &clave,
              const QString &campoItem, const QString &campoNombre, const std::function<void()> &suelte,
              const std::function<void(int)> &fila_actual)
{
    // Taken before close, while the current row can still be read.
    const QVariant item = lista->isActive() && !lista->isEmpty() ? lista->value(campoItem) : QVariant();
    // Forgetting the shown document makes fila_actual fetch it again; otherwise the same item
    // would be skipped as already shown.
    suelte();
    lista->close();
    lista->setParam(parametro, clave);
    if (!lista->open())
        return;
    if (item.isValid())
        lista->locate(campoItem, item);
    // Called directly so that the viewer follows the row even when reopening gives no row change.
    // If the signal already showed it, the repeated call returns early.
    fila_actual(lista->currentRow());
    // The grid's own cursor is moved as well; qMax falls back to the first column if the name
    // field is not found.
    if (lista->currentRow() >= 0)
        rejilla->setCurrentIndex(rejilla->model()->index(lista->currentRow(), qMax(0, lista->columnOfField(campoNombre))));
}

// Returns false when there is no current row or the user does not answer yes. True means the
// deletion was tried, not that the database accepted it.
bool borre(db::ClientDataSet *lista, const QString &borrado, const QString &clave, const QString &campoItem,
           const QString &campoNombre, const std::function<void()> &suelte, const std::function<void()> &recargue,
           const QString &pregunta)
{
    if (!lista->isActive() || lista->currentRow() < 0)
        return false;
    const int item = lista->value(campoItem).toInt();
    const QString titulo = lista->text(campoNombre);
    // A screen's own question needs a %1 as well, where the title goes.
    const QString texto = pregunta.isEmpty() ? QStringLiteral("¿Desea borrar definitivamente el documento %1?") : pregunta;
    if (ui::dialogs().question(texto.arg(titulo)) != ui::Answer::Yes)
        return false;
    suelte();
    try {
        fdm->Velquor.execute(borrado, {clave, item});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Runs after a failed delete too: the viewer was emptied above, and reloading brings back the
    // rows that still exist.
    recargue();
    return true;
}

// Puts a read-only code and description in row 0, in columns 1 and 2 to 3, leaving the rows below
// to the calling screen. Without focus the boxes are skipped by the Tab key.
void cajas_registro(QWidget *padre, QGridLayout *capa, const QString &etiqueta, const char *nombreCodigo, const QString &codigo,
                    const QString &descripcion, QLineEdit *&cajaCodigo, QLineEdit *&cajaDescripcion)
{
    cajaCodigo = new QLineEdit(padre);
    cajaCodigo->setObjectName(QString::fromLatin1(nombreCodigo));
    cajaDescripcion = new QLineEdit(padre);
    cajaDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    for (QLineEdit *e : {cajaCodigo, cajaDescripcion}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    cajaCodigo->setText(codigo);
    cajaDescripcion->setText(descripcion);
    capa->addWidget(new QLabel(etiqueta, padre), 0, 0);
    capa->addWidget(cajaCodigo, 0, 1);
    capa->addWidget(cajaDescripcion, 0, 2, 1, 2);
    capa->setColumnStretch(2, 1);
}

// Returns the bytes of the chosen PDF. Empty bytes mean cancelled, unreadable or not a PDF, and in
// those cases the viewer keeps what it had.
QByteArray elija(ui::PdfViewer *visor)
{
    const QString nombre = ui::dialogs().openFileName(QStringLiteral("Abrir"), QString(), QStringLiteral("Archivo Adobe PDF (*.pdf)"));
    if (nombre.isEmpty())
        return {};
    QFile f(nombre);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().warning(QStringLiteral("No se pudo leer el archivo %1: %2").arg(QDir::toNativeSeparators(nombre), f.errorString()));
        return {};
    }
    const QByteArray bytes = f.readAll();
    f.close();
    // The content decides, not the extension, since the dialog's filter does not prove what the
    // file holds.
    if (!ui::PdfViewer::isPdf(bytes)) {
        ui::dialogs().warning(QStringLiteral("El archivo %1 no es un documento PDF.").arg(QFileInfo(nombre).fileName()));
        return {};
    }
    // The viewer opens the user's own file. Its path is never stored as a shown file, so suelte
    // does not delete it.
    visor->loadFile(nombre);
    return bytes;
}

// Leaves the record set open on one new row that already has its key. If opening fails the set
// stays closed, and grabe tries again.
void fila_nueva(db::ClientDataSet *nuevo, const QString &parametro, const QString &clave, const QString &campoClave,
                const QString &campoItem)
{
    nuevo->close();
    nuevo->setParam(parametro, clave);
    if (!nuevo->open())
        return;
    // The database gives the document its number; the row goes with 1.
    nuevo->append();
    nuevo->setValue(campoClave, clave);
    nuevo->setValue(campoItem, 1);
}

// Fills the pending row and sends it to the database. Only a result of zero errors from
// applyUpdates counts as saved.
bool grabe(db::ClientDataSet *nuevo, const QString &campoNombre, const QString &campoArchivo, const QString &titulo,
           const QByteArray &bytes, const std::function<void()> &fila_nueva)
{
    if (!nuevo->isActive())
        fila_nueva();
    // After a refused save the row has already been posted, so it must be put back into editing
    // before its values can change. A row just appended skips this.
    if (nuevo->state() == db::ClientDataSet::Browse && !nuevo->edit())
        return false;
    nuevo->setValue(campoNombre, titulo);
    nuevo->setValue(campoArchivo, bytes);
    if (!nuevo->post())
        return false;
    // Refused: the error handler said why; the title and the file stay for another try.
    return nuevo->applyUpdates(0) == 0;
}

}  // namespace documentos_pdf

// --- the list beside the viewer ----------------------------------------------------------------------

ListaDocumentosPdf::ListaDocumentosPdf(const Tabla &tabla, QWidget *parent) : ui::ScreenBase(parent), tabla_(tabla) {}

// Creates the list's record set as a child of the screen, on fdm's connection, so fdm must exist.
// The query has to return the key, the item number and the name under the names declared here.
db::ClientDataSet *ListaDocumentosPdf::cree_lista(const QString &nombre, const QString &consulta, const QString &campoClave,
                                                  int anchoClave, const QString &tituloItem, const QString &tituloNombre)
{
    auto *lista = new db::ClientDataSet(fdm->Velquor, nombre, this);
    lista->setObjectName(nombre);
    lista->setProviderName(nombre);
    lista->setCommandText(consulta);
    // The key is that of the record the screen was opened for, so the column is hidden.
    lista->addField(campoClave, db::FieldType::Text, anchoClave).visible = false;
    lista->addField(tabla_.campoItem, db::FieldType::Integer).displayName = tituloItem;
    lista->addField(tabla_.campoNombre, db::FieldType::Text, 255).displayName = tituloNombre;
    // Deleting runs its own SQL statement, so the set itself never needs to change rows.
    lista->setReadOnly(true);
    return lista;
}

// Lays out the screen around buttons the derived class has already made, and sets the GrDocumentos
// and VisorPdf that empiece relies on.
void ListaDocumentosPdf::arme(QLayout *arriba, db::ClientDataSet *lista, Qt::Orientation orientacion, const QString &titulo,
                              bool navegador, QPushButton *nuevo, QPushButton *borrar, QPushButton *salir,
                              const QString &pantallaNueva)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addLayout(arriba);
    capa->addWidget(documentos_pdf::division(this, orientacion, lista, titulo, tabla_.campoNombre, GrDocumentos, VisorPdf), 1);
    BtNuevo = nuevo;
    BtBorrar = borrar;
    BtSalir = salir;
    auto *botones = new QHBoxLayout;
    if (navegador) {
        Navegador = new ui::DataNavigator(lista, ui::DataNavigator::Moves | ui::DataNavigator::Refresh, this);
        Navegador->setObjectName(QStringLiteral("Navegador"));
        botones->addWidget(Navegador);
    }
    botones->addWidget(BtNuevo);
    botones->addWidget(BtBorrar);
    botones->addStretch();
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    RegistroPantallas::instancia().enlace(BtNuevo, pantallaNueva);
    // The clicks reach the same virtual methods as F5 and F3, so a derived screen's checks apply
    // to both. Here this-> is needed because the parameter nuevo hides the method.
    connect(BtNuevo, &QPushButton::clicked, this, [this] { this->nuevo(); });
    connect(BtBorrar, &QPushButton::clicked, this, [this] { this->borre(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// Covers a screen destroyed without an accepted close. The viewer is a child widget that Qt
// deletes later, in the base destructor, so it can still be cleared here.
ListaDocumentosPdf::~ListaDocumentosPdf()
{
    // The list's record set goes after the screen: its last moves are no one's to show.
    if (lista_)
        lista_->disconnect(this);
    suelte_archivo();
}

// Starts the list once arme has run. The row signal is connected before the first read.
void ListaDocumentosPdf::empiece(db::ClientDataSet *lista, const QString &clave)
{
    lista_ = lista;
    clave_ = clave;
    connect(lista_, &db::ClientDataSet::currentRowChanged, this, [this](int fila, int) { fila_actual(fila); });
    recargue();
    // Back from registering a document, the list shows it.
    siga_activacion(this, [this] {
        // The first activation skips the reload, because the list was read just above.
        if (activado_)
            recargue();
        activado_ = true;
        GrDocumentos->setFocus();
    });
}

void ListaDocumentosPdf::recargue()
{
    documentos_pdf::recargue(lista_, GrDocumentos, tabla_.parametro, clave_, tabla_.campoItem, tabla_.campoNombre,
                             [this] { suelte_archivo(); }, [this](int fila) { fila_actual(fila); });
}

// Turns a row position into an item number, with -1 for no row or a closed list. Row 0 holding
// item 3 shows document 3.
void ListaDocumentosPdf::fila_actual(int fila)
{
    const int item = fila >= 0 && lista_->isActive() ? lista_->value(tabla_.campoItem).toInt() : -1;
    if (tabla_.enMemoria) {
        documentos_pdf::muestre_en_memoria(VisorPdf, tabla_.consultaArchivo, clave_, item, item_mostrado_);
        return;
    }
    // With no row the path is empty, which makes muestre clear the viewer and remove the previous
    // file.
    documentos_pdf::muestre(VisorPdf, tabla_.consultaArchivo, clave_, item, item >= 0 ? documentos_pdf::archivo(clave_, item) : QString(),
                            archivo_);
}

// Resets both ways of showing at once. In memory mode archivo_ stays empty, so no file is touched.
void ListaDocumentosPdf::suelte_archivo()
{
    documentos_pdf::suelte(VisorPdf, archivo_);
    item_mostrado_ = -1;
}

void ListaDocumentosPdf::borre_con_derecho(const QString &modulo, int opcion)
{
    if (fdm && !fdm->valide_acceso(modulo, opcion)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
        leave();
        // Closing the screen does not end this method; the return is what keeps the deletion from
        // running.
        return;
    }
    borre_actual();
}

void ListaDocumentosPdf::borre_actual()
{
    documentos_pdf::borre(lista_, tabla_.borrado, clave_, tabla_.campoItem, tabla_.campoNombre, [this] { suelte_archivo(); },
                          [this] { recargue(); }, tabla_.pregunta);
}

// Returns true for a key it handled, even if the action behind it was refused.
bool ListaDocumentosPdf::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        nuevo();
        return true;
    case Qt::Key_F3:
        borre();
        return true;
    default:
        return false;
    }
}

void ListaDocumentosPdf::closeEvent(QCloseEvent *event)
{
    ui::ScreenBase::closeEvent(event);
    // The base class may refuse to close; the screen then stays open and its document must remain
    // on show.
    if (event->isAccepted())
        suelte_archivo();
}

// --- a new document ----------------------------------------------------------------------------------

NuevoDocumentoPdf::NuevoDocumentoPdf(const Tabla &tabla, QWidget *parent) : ui::ScreenBase(parent), tabla_(tabla) {}

NuevoDocumentoPdf::~NuevoDocumentoPdf() = default;

// Creates the title box and the file button but does not place them, since each screen puts them
// in its own grid. Must run before empiece, which gives the title the focus.
void NuevoDocumentoPdf::cree_titulo()
{
    EdTitulo = new QLineEdit(this);
    EdTitulo->setObjectName(QStringLiteral("EdTitulo"));
    // The same limit as the name field in cree_lista.
    EdTitulo->setMaxLength(255);
    BtArchivo = new QPushButton(QStringLiteral("..."), this);
    BtArchivo->setObjectName(QStringLiteral("BtArchivo"));
    BtArchivo->setToolTip(QStringLiteral("Seleccionar el archivo PDF"));
    // In a dialog, an auto-default button could be pressed by Enter and open the file chooser
    // while the user types the title.
    BtArchivo->setAutoDefault(false);
    connect(BtArchivo, &QPushButton::clicked, this, [this] { elija_archivo(); });
}

// Creates the record set that will hold the one new row. The is-null condition asks for the
// table's columns without its numbered documents, as in "where ARTI_COD = :ARTI and ARDO_ITEM is
// null".
db::ClientDataSet *NuevoDocumentoPdf::cree_nuevo(const QString &nombre, const QString &proveedor, const QString &tabla)
{
    auto *nuevo = new db::ClientDataSet(fdm->Velquor, nombre, this);
    nuevo->setObjectName(nombre);
    nuevo->setProviderName(proveedor);
    // Table and field names are the screen's fixed text; the record's key is a parameter.
    nuevo->setCommandText(QStringLiteral("select * from ") + tabla + QStringLiteral(" where ") + tabla_.campoClave + QStringLiteral(" = :") +
                          tabla_.parametro + QStringLiteral(" and ") + tabla_.campoItem + QStringLiteral(" is null"));
    nuevo->setUpdateTable(tabla);
    nuevo->setKeyFields({tabla_.campoClave, tabla_.campoItem});
    return nuevo;
}

// Places the caller's grid above the viewer, with the save and cancel buttons below. The viewer is
// created here, so this must run before a file can be chosen.
void NuevoDocumentoPdf::arme(QLayout *arriba, QPushButton *grabar, QPushButton *cancelar)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addLayout(arriba);
    VisorPdf = new ui::PdfViewer(this);
    VisorPdf->setObjectName(QStringLiteral("VisorPdf"));
    capa->addWidget(VisorPdf, 1);
    BtGrabar = grabar;
    BtCancelar = cancelar;
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
}

void NuevoDocumentoPdf::empiece(db::ClientDataSet *nuevo, const QString &clave)
{
    nuevo_ = nuevo;
    clave_ = clave;
    nueva_fila();
    EdTitulo->setFocus();
}

// Also handed to grabe, which calls it when the set could not be opened at the start.
void NuevoDocumentoPdf::nueva_fila()
{
    documentos_pdf::fila_nueva(nuevo_, tabla_.parametro, clave_, tabla_.campoClave, tabla_.campoItem);
}

bool NuevoDocumentoPdf::elija_archivo()
{
    const QByteArray bytes = documentos_pdf::elija(VisorPdf);
    if (bytes.isEmpty())
        return false;
    // The bytes are kept from this moment, so a later change to the file on disk does not alter
    // what is saved. Cancelling a second choice keeps the first one.
    archivo_ = bytes;
    if (enfocar_visor_)
        VisorPdf->setFocus();
    return true;
}

// Checks the right first, then the file, then saves. Any refusal leaves the screen open with its
// title and file, ready for another F2.
bool NuevoDocumentoPdf::grabe()
{
    if (!puede_grabar())
        return false;
    // Screens that set archivo_opcional_ may save a title without a PDF.
    if (archivo_.isEmpty() && !archivo_opcional_) {
        ui::dialogs().information(QStringLiteral("Falta seleccionar el archivo PDF del documento."));
        return false;
    }
    if (!documentos_pdf::grabe(nuevo_, tabla_.campoNombre, tabla_.campoArchivo, EdTitulo->text(), archivo_, [this] { nueva_fila(); }))
        return false;
    VisorPdf->clear();
    leave();
    return true;
}

bool NuevoDocumentoPdf::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        // F2 counts as handled even when the save did not go through.
        return true;
    }
    return false;
}
