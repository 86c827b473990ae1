#pragma once

// The notes of a document: Tfnotasdoc ("Notas al documento") lists them with their text and shows
// the PDF attached to the current note; F5 opens Tfnvanotadoc ("Registrar Nota al documento"),
// where a note is typed with its type and, when wanted, a PDF file. Both read the document from
// tipo_documento_consulta and id_documento_consulta of the main data module and clear them.
//
// The attached PDF of the current note is written to "pdf<type>.pdf" in the installation folder
// (the type is the note type's number) and shown from there.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QByteArray>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DataGrid;
class PdfViewer;
}

// What an empty note gets instead of being stored.
inline const QString kNotaVacia = QStringLiteral("La nota está vacía: escriba la nota o adjunte un archivo PDF antes de grabarla.");

class Tfnotasdoc : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfnotasdoc(QWidget *parent = nullptr);
    ~Tfnotasdoc() override;

    bool functionKey(int key) override;

    void lea_notas();
    // F5: the new-note screen for the document; the list is read again afterwards.
    void nueva();
    // Shows the text and the attached PDF of the current note.
    void muestre_nota();
    // Where the attached file of a note of the type is written.
    static QString archivo_pdf(int tipo_nota);

    int tipo() const { return tipo_; }
    int id() const { return id_; }

    db::ClientDataSet *QBusqnotad = nullptr;
    ui::DataGrid *GrNotas = nullptr;
    QPlainTextEdit *MmTexto = nullptr;
    ui::PdfViewer *VisorPdf = nullptr;
    QPushButton *BtNueva = nullptr, *BtSalir = nullptr;

private:
    int tipo_ = 0;
    int id_ = 0;
};

class Tfnvanotadoc : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfnvanotadoc(QWidget *parent = nullptr);
    ~Tfnvanotadoc() override;

    bool functionKey(int key) override;

    // The "..." button: a PDF file chosen, read and shown.
    void elija_archivo();
    // Loads a PDF file into the note; false (the user told) when it is not one.
    bool cargue_archivo(const QString &ruta);
    // F2: stores the note and closes; false when it was not stored (an empty note is refused with
    // kNotaVacia).
    bool grabe();

    QComboBox *CbTipo = nullptr;
    QLineEdit *EdUsuario = nullptr;
    QLineEdit *EdResumen = nullptr;
    QPlainTextEdit *MmTexto = nullptr;
    QLineEdit *EdArchivo = nullptr;
    QToolButton *BtArchivo = nullptr;
    ui::PdfViewer *VisorPdf = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

    int tipo() const { return tipo_; }
    int id() const { return id_; }
    const QByteArray &archivo() const { return archivo_; }

private:
    int tipo_ = 0;
    int id_ = 0;
    QByteArray archivo_;
};
