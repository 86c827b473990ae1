#pragma once

// What the screens of PDF documents kept with a record (an item, a third party) share: the file a
// document is shown from, the list beside its viewer, the document of the current row written out and
// shown, its deletion after asking, the PDF file chosen for a new document and the new row saved.
// Each screen keeps its own table, texts and rights; the statements are its own and come here whole.

#include "platform/ui/screenbase.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QLayout;

class QGridLayout;
class QLineEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
class PdfViewer;
}  // namespace ui

namespace documentos_pdf {

// "pdf" + key + number + ".pdf" in the installation folder (the temporary folder when none is set). A
// key whose characters could name another folder keeps only its letters and digits (the others "_").
QString archivo(const QString &clave, int item);

// The list of documents over `lista` and the viewer, split along `orientacion`; the title column
// `columnaNombre` takes the width left.
QSplitter *division(QWidget *padre, Qt::Orientation orientacion, db::ClientDataSet *lista, const QString &titulo,
                    const QString &columnaNombre, ui::DataGrid *&rejilla, ui::PdfViewer *&visor);

// The viewer emptied and the file shown (`mostrado`) deleted.
void suelte(ui::PdfViewer *visor, QString &mostrado);

// The document `item` (-1: none) shown from `archivo`: `consulta` reads its file given `clave` and
// `item`. The file shown before goes first, unless it is the same one. A document without its file shows
// nothing; a file that cannot be written is reported.
void muestre(ui::PdfViewer *visor, const QString &consulta, const QString &clave, int item, const QString &archivo,
             QString &mostrado);

// The document `item` (-1: none) shown from memory: its bytes go straight to the viewer and nothing
// is written to disk. `mostrado` is the number shown (-1: none); the same one is not read again.
void muestre_en_memoria(ui::PdfViewer *visor, const QString &consulta, const QString &clave, int item, int &mostrado);

// The list read again on `clave` (parameter `parametro`), on the document that was current when there
// is one; `fila_actual` shows the current row.
void recargue(db::ClientDataSet *lista, ui::DataGrid *rejilla, const QString &parametro, const QString &clave,
              const QString &campoItem, const QString &campoNombre, const std::function<void()> &suelte,
              const std::function<void(int)> &fila_actual);

// The current document deleted after asking (`borrado` deletes given `clave` and the number); the
// list is read again. False when there was none or the user said no. `pregunta` is the question, its
// "%1" the title (empty: "¿Desea borrar definitivamente el documento %1?").
bool borre(db::ClientDataSet *lista, const QString &borrado, const QString &clave, const QString &campoItem,
           const QString &campoNombre, const std::function<void()> &suelte, const std::function<void()> &recargue,
           const QString &pregunta = {});

// The record's code and description at the top of its document screens: read only, out of the tab
// order, on the first row of `capa` after the caption `etiqueta`; the code box is named `nombreCodigo`.
void cajas_registro(QWidget *padre, QGridLayout *capa, const QString &etiqueta, const char *nombreCodigo, const QString &codigo,
                    const QString &descripcion, QLineEdit *&cajaCodigo, QLineEdit *&cajaDescripcion);

// A PDF file chosen by the user, read whole and shown in `visor`; empty when none was chosen, it could
// not be read or it is no PDF (both reported).
QByteArray elija(ui::PdfViewer *visor);

// The new row of `nuevo` (opened on `clave` through `parametro`, which reads no stored document):
// `campoClave` = clave and `campoItem` = 1, the number the database replaces.
void fila_nueva(db::ClientDataSet *nuevo, const QString &parametro, const QString &clave, const QString &campoClave,
                const QString &campoItem);

// The new row saved with its title and file in one step. False when the database refused it (the
// error handler said why).
bool grabe(db::ClientDataSet *nuevo, const QString &campoNombre, const QString &campoArchivo, const QString &titulo,
           const QByteArray &bytes, const std::function<void()> &fila_nueva);

}  // namespace documentos_pdf

// The list of the documents of one record beside the viewer of the current one (Tfdocsarti,
// Tfdocsterc). The list is read again on every activation, on the document that was current; the file
// of the current row is written out and shown, and deleted when the row is left and when the screen
// closes. F5 registers another document (nuevo), F3 deletes the current one (borre), each with the
// screen's own rights.
class ListaDocumentosPdf : public ui::ScreenBase {
    Q_OBJECT

public:
    ~ListaDocumentosPdf() override;

    // The list read again, on the document that was current when there is one.
    void recargue();
    virtual void nuevo() = 0;   // F5
    virtual void borre() = 0;   // F3

    // The file of the document shown (empty when none is).
    const QString &archivo_mostrado() const { return archivo_; }

    bool functionKey(int key) override;

    ui::DataGrid *GrDocumentos = nullptr;
    ui::PdfViewer *VisorPdf = nullptr;
    ui::DataNavigator *Navegador = nullptr;   // only where the screen asks for one (see arme)
    QPushButton *BtNuevo = nullptr, *BtBorrar = nullptr, *BtSalir = nullptr;

protected:
    // Where the documents of a record are kept: the list's parameter (the record's key), its number and
    // title fields, the statements that read one document's file and delete one document (both given
    // the key and the number).
    // With `enMemoria` the viewer is given the document's bytes and no file is written.
    struct Tabla {
        QString parametro, campoItem, campoNombre, consultaArchivo, borrado;
        bool enMemoria = false;
        QString pregunta = {};   // the delete's question (see documentos_pdf::borre)
    };
    ListaDocumentosPdf(const Tabla &tabla, QWidget *parent);

    // The read-only record set of the list: `consulta` reads the key `campoClave` (hidden, `anchoClave`
    // characters), the number and the title of the record's documents, given the parameter; the number
    // and title columns are captioned `tituloItem` and `tituloNombre`. No file is read for the list.
    db::ClientDataSet *cree_lista(const QString &nombre, const QString &consulta, const QString &campoClave, int anchoClave,
                                  const QString &tituloItem, const QString &tituloNombre);
    // The screen's body: `arriba` (the record's boxes), the list of `lista` and the viewer split along
    // `orientacion` under the title `titulo`, and the row of `nuevo` (F5), `borrar` (F3) and `salir`
    // (Esc), connected, after a navigator when `navegador`. `nuevo` is enabled while `pantallaNueva` is
    // registered.
    void arme(QLayout *arriba, db::ClientDataSet *lista, Qt::Orientation orientacion, const QString &titulo, bool navegador,
              QPushButton *nuevo, QPushButton *borrar, QPushButton *salir, const QString &pantallaNueva);
    // Called at the end of the screen's constructor, after finishCreation(): `lista` (the list of the
    // documents of `clave`) read, and read again on every later activation.
    void empiece(db::ClientDataSet *lista, const QString &clave);
    // The current document deleted after asking; the list read again.
    void borre_actual();
    // The same for a user with the right `opcion` of `modulo`; without it the refusal is shown and the
    // screen closes.
    void borre_con_derecho(const QString &modulo, int opcion);

    void closeEvent(QCloseEvent *event) override;

private:
    void fila_actual(int fila);
    void suelte_archivo();

    Tabla tabla_;
    db::ClientDataSet *lista_ = nullptr;
    QString clave_;
    QString archivo_;
    int item_mostrado_ = -1;   // the document shown from memory
    bool activado_ = false;
};

// The registration of one PDF document with a title for a record (Tfnvodocarti, Tfnvodocterc). The
// button beside the title takes a PDF file (see elija()), shown in the viewer below; F2 saves the row
// in one step and closes: without a file, "Falta seleccionar el archivo PDF del documento."; refused,
// the error handler says why and the screen stays with the title and the file. The database numbers
// the document. Esc drops what was not saved and closes.
class NuevoDocumentoPdf : public ui::ScreenBase {
    Q_OBJECT

public:
    ~NuevoDocumentoPdf() override;

    // The file button: true when a PDF was taken.
    bool elija_archivo();
    // F2: true when the document reached the database (the screen then closes).
    bool grabe();
    const QByteArray &archivo() const { return archivo_; }

    bool functionKey(int key) override;

    QLineEdit *EdTitulo = nullptr;
    QPushButton *BtArchivo = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
    ui::PdfViewer *VisorPdf = nullptr;

protected:
    // Where the document goes: the new row's parameter (the record's key), its key, number, title and
    // file fields.
    struct Tabla {
        QString parametro, campoClave, campoItem, campoNombre, campoArchivo;
    };
    NuevoDocumentoPdf(const Tabla &tabla, QWidget *parent);

    // The title box and the file button, made (not placed).
    void cree_titulo();
    // The record set of the new row in `tabla` (only that row lives in it: the documents stored are
    // not read), keyed by the record and the document's number.
    db::ClientDataSet *cree_nuevo(const QString &nombre, const QString &proveedor, const QString &tabla);
    // The screen's body: `arriba` (the record and the title row), the viewer under it and the row of
    // `grabar` (F2) and `cancelar` (Esc), connected.
    void arme(QLayout *arriba, QPushButton *grabar, QPushButton *cancelar);
    // Called at the end of the screen's constructor, after finishCreation(): the new row of `nuevo` for
    // the record `clave`, the focus on the title.
    void empiece(db::ClientDataSet *nuevo, const QString &clave);
    // Whether the user may save (a refusal is the screen's to show).
    virtual bool puede_grabar() = 0;
    // Whether the viewer takes the focus once a file is taken.
    bool enfocar_visor_ = false;
    // Whether a document may be saved with its title only (an empty file, which shows no viewer).
    bool archivo_opcional_ = false;

private:
    void nueva_fila();

    Tabla tabla_;
    db::ClientDataSet *nuevo_ = nullptr;
    QString clave_;
    QByteArray archivo_;
};
