/*
 * Turns one price revision into a report and hands it to a printer, a preview or a file. The
 * constructor builds the dialog and reads the rows and the branch line once; the print reuses
 * them, so what changes in the database afterwards is not seen. imprima() then runs in a fixed
 * order: load the layout, fill parameters and rows, ask for the print options, render, deliver.
 * Each way out of imprima() also closes the dialog, so one opening gives at most one print.
 */
#include "sales/imprrevision.h"

#include "items/dmart.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/instalacion.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {
const QString kCarpeta = QStringLiteral("Facturacion/Reportes");
// The folder and this name serve both to locate the layout and to build the message shown when it
// is not found, so the two cannot drift apart.
const QString kReporte = QStringLiteral("revision");
}  // namespace

Tfimprrevision::Tfimprrevision(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfimprrevision"));
    setWindowTitle(QStringLiteral("Imprimir revisión"));
    setModal(true);
    auto *capa = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("Prepare la impresora y presione Imprimir para generar la factura"), this);
    texto->setWordWrap(true);
    capa->addWidget(texto, 1);
    auto *botones = new QHBoxLayout;
    BtImprimir = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtSalir = new QPushButton(QStringLiteral("ESC: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtImprimir, BtSalir}) {
        // With auto-default off, Enter on a focused button is not taken as a click; it reaches
        // keyPressEvent, which prints even when the exit button has the focus.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    capa->addLayout(botones);
    setFixedSize(324, 140);

    // An empty or non-numeric text, or no item module, gives id 0; the query still runs with it,
    // and a result without rows makes imprima() close the dialog.
    const int id = fdmArt ? tome_texto(fdmArt->id_revision_impresion).toInt() : 0;
    try {
        filas_ = fdm->Velquor.select(QStringLiteral("select * from IMPR_REVPRECIOS(?)"), {id});
        // A user of a branch prints under the branch's name, address and phones.
        if (fdm->agencia_usuario != 0) {
            const QList<db::Row> sucursal =
                fdm->Velquor.select(QStringLiteral("select SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS from SUCURSALES where SUCU_ID = ?"),
                                    {fdm->agencia_usuario});
            if (!sucursal.isEmpty()) {
                // Blank parts are skipped so no separator is left hanging: "Norte", "" and "555
                // 1234" give "Norte - 555 1234".
                QStringList partes;
                for (int i = 0; i < 3; ++i)
                    if (const QString t = sucursal.first().text(i).trimmed(); !t.isEmpty())
                        partes << t;
                agencia_ = partes.join(QStringLiteral(" - "));
            }
        }
    } catch (const std::exception &e) {
        // The screen opens even after a failed read. If only the branch query fails, the
        // revision's rows are already kept and the header line stays empty.
        fdm->ENoManejada(e);
    }
}

Tfimprrevision::~Tfimprrevision() = default;

QString Tfimprrevision::titulo() const
{
    if (filas_.isEmpty())
        return {};
    return filas_.first().text(QStringLiteral("PREF")).trimmed() + filas_.first().text(QStringLiteral("NUMERO")).trimmed();
}

void Tfimprrevision::ponga_parametros(report::Report &r) const
{
    r.setParameter(QStringLiteral("Compania"),
                   fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r.setParameter(QStringLiteral("Titulo"), QStringLiteral("REVISION No. ") + titulo());
    r.setParameter(QStringLiteral("Usuario"), fdm->nombre_usuario);
    r.setParameter(QStringLiteral("Agencia"), agencia_);
}

bool Tfimprrevision::imprima()
{
    if (filas_.isEmpty()) {
        leave();
        return false;
    }
    // An empty path means the layout was not found, and then error is never filled; the message
    // below tests the path first for that reason.
    const QString archivo = report::locateDefinition(Diraplicacion(false), kCarpeta, kReporte);
    QString error;
    const std::optional<report::Definition> definicion = archivo.isEmpty() ? std::nullopt : report::Definition::load(archivo, &error);
    if (!definicion) {
        ui::dialogs().error(archivo.isEmpty() ? QStringLiteral("No se encontró el reporte ") + kCarpeta + u'/' + kReporte + u'.' +
                                                    report::definitionSuffix()
                                              : QStringLiteral("El reporte no se puede leer: ") + error);
        leave();
        return false;
    }
    report::Report r(*definicion);
    ponga_parametros(r);
    r.setRows(filas_);
    print::ReportJob job;
    job.title = QStringLiteral("Revisión No. ") + titulo();
    job.defaultDestination = print::Destination::Preview;
    job.destination = job.defaultDestination;
    if (!TdtSetupForm::muestre(job)) {
        leave();
        return false;
    }
    // The report is drawn once into a recorded document, after the options are accepted, and the
    // three destinations use that same recording.
    print::RecordingCanvas lienzo(definicion->pageSize);
    r.render(lienzo);
    documento_ = lienzo.takeDocument();
    bool hecho = false;
    switch (job.destination) {
    case print::Destination::Printer:
        hecho = print::printDocument(documento_, job, &error);
        if (!hecho)
            ui::dialogs().error(error);
        break;
    case print::Destination::Preview:
        TFormMyPreview::muestre(job, documento_, this);
        // Showing the preview counts as done, whatever the user does inside it; the other two
        // destinations report whether the output succeeded.
        hecho = true;
        break;
    case print::Destination::File:
        hecho = print::writeFile(documento_, job, &error);
        if (!hecho)
            ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + job.outputFileName + QStringLiteral(": ") + error);
        break;
    }
    // The dialog closes as accepted even when the output failed, so a caller must look at the
    // returned value and not at the dialog's result.
    accept();
    return hecho;
}

bool Tfimprrevision::functionKey(int key)
{
    if (key == Qt::Key_F2 || key == Qt::Key_F10) {
        imprima();
        return true;
    }
    return ui::DialogBase::functionKey(key);
}

void Tfimprrevision::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        imprima();
        return;
    }
    ui::DialogBase::keyPressEvent(event);
}
