#pragma once

// What the screens of PDF documents kept with a record (an item, a third party) share: the file a
// document is shown from, the list beside its viewer, the document of the current row written out and
// shown, its deletion after asking, the PDF file chosen for a new document and the new row saved.
// Each screen keeps its own table, texts and rights; the statements are its own and come here whole.

#include <QByteArray>
#include <QString>

#include <functional>

class QSplitter;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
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

// The list read again on `clave` (parameter `parametro`), on the document that was current when there
// is one; `fila_actual` shows the current row.
void recargue(db::ClientDataSet *lista, ui::DataGrid *rejilla, const QString &parametro, const QString &clave,
              const QString &campoItem, const QString &campoNombre, const std::function<void()> &suelte,
              const std::function<void(int)> &fila_actual);

// The current document deleted after asking (`borrado` deletes given `clave` and the number); the
// list is read again. False when there was none or the user said no.
bool borre(db::ClientDataSet *lista, const QString &borrado, const QString &clave, const QString &campoItem,
           const QString &campoNombre, const std::function<void()> &suelte, const std::function<void()> &recargue);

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
