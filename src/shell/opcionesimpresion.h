#pragma once

// TdtSetupForm ("Opciones de impresión"): the print options every print screen offers before a
// report when (module, "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS") is "SI": destination
// (printer, preview or file and its format), copies, collation and duplex. It edits a
// print::ReportJob; OK writes the choice into it, Cancel or Esc aborts the run.
//
//     print::ReportJob job;
//     if (!TdtSetupForm::muestre(job))
//         return;   // cancelled
//     // job.destination, job.outputFileName, job.copies ...

#include "platform/print/output.h"
#include "platform/ui/screenbase.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdtSetupForm : public ui::DialogBase {
    Q_OBJECT

public:
    explicit TdtSetupForm(print::ReportJob &job, QWidget *parent = nullptr);

    // The setup hook of a report run: creates the dialog captioned with the run's options title,
    // shows it modally and frees it. False when the user cancelled (job.aborted is then set).
    static bool muestre(print::ReportJob &job);

    // The set-up dialog of the chosen printer ("Configurar"); it may change the printer's name and
    // its settings in the run. False when cancelled. The system's dialog unless replaced (tests
    // answer it themselves).
    std::function<bool(print::ReportJob &job, QWidget *parent)> configurar_impresora;

    // One entry of the format list.
    struct Formato {
        QString nombre;
        QString patron;   // "*.NDR", "*.PRN", "*.pdf"
        print::FileKind clase = print::FileKind::Snapshot;
        QString renderer;
        QString filtro() const { return nombre + QStringLiteral(" (") + patron + u')'; }
    };
    const QList<Formato> &formatos() const { return formatos_; }

    // Fills the dialog from the run (what showing it does).
    void prepare();
    // The destination buttons, as a click does.
    void elija_impresora();
    void elija_vista_previa();
    void elija_archivo();
    void busque_archivo();
    void configure();
    void acepte();
    void leave() override;

    QRadioButton *RbImpresora = nullptr;
    QRadioButton *RbVistaPrevia = nullptr;
    QRadioButton *RbArchivo = nullptr;
    QLabel *LbImpresora = nullptr;
    QPushButton *BtConfigurar = nullptr;
    QLabel *LbCopias = nullptr;
    QLineEdit *EdCopias = nullptr;
    QCheckBox *CkIntercalar = nullptr;
    QCheckBox *CkDuplex = nullptr;
    QLineEdit *EdArchivo = nullptr;
    QPushButton *BtBuscar = nullptr;
    QComboBox *CbFormato = nullptr;
    QPushButton *BtOk = nullptr;
    QPushButton *BtCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void actualice_ok();
    void muestre_impresora();

    print::ReportJob &job_;
    QList<Formato> formatos_;
};
