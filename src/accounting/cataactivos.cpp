/*
 * Prints or exports the fixed assets of a range, ordered by code or description. ejecute() reads
 * the rows from the database, hands them with four parameters to a report definition, and then
 * either exports the report or records it as a document for printer, preview or file. Each of its
 * exits calls leave(), also after an error or a cancelled dialog. The event filter completes empty
 * boxes as the focus moves and opens the chart picker; the chosen code travels through
 * fdmcnt->cuenta_seleccionada to activar(), which puts it in the box remembered in campo_cuenta_.
 */
#include "accounting/cataactivos.h"

#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/opcionesimpresion.h"
#include "shell/pantallamaestra.h"
#include "shell/previsualizacion.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCarpetaCatalogo = QStringLiteral("Contabilidad/Reportes");
const QString kReporteCatalogo = QStringLiteral("catalogos");

}  // namespace

Tfcataactivos::Tfcataactivos(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfcataactivos"));
    setWindowTitle(QStringLiteral("Catálogo de activos"));
    setFixedSize(346, 247);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *rango = new QGroupBox(QStringLiteral(" Rango de activos"), this);
    auto *rejillaRango = new QGridLayout(rango);
    EdDesde = new QLineEdit(rango);
    EdDesde->setObjectName(QStringLiteral("EdDesde"));
    EdHasta = new QLineEdit(rango);
    EdHasta->setObjectName(QStringLiteral("EdHasta"));
    for (QLineEdit *e : {EdDesde, EdHasta}) {
        e->setMaxLength(60);
        // The filter needs the double clicks and the focus changes of both boxes; the title box
        // below is watched for its focus.
        e->installEventFilter(this);
    }
    rejillaRango->addWidget(new QLabel(QStringLiteral("Desde:"), rango), 0, 0);
    rejillaRango->addWidget(EdDesde, 0, 1);
    rejillaRango->addWidget(new QLabel(QStringLiteral("Hasta:"), rango), 1, 0);
    rejillaRango->addWidget(EdHasta, 1, 1);
    capa->addWidget(rango);

    auto *orden = new QGroupBox(QStringLiteral(" Ordenamiento "), this);
    auto *capaOrden = new QHBoxLayout(orden);
    RbCodigo = new QRadioButton(QStringLiteral("Código"), orden);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbDescripcion = new QRadioButton(QStringLiteral("Descripción"), orden);
    RbDescripcion->setObjectName(QStringLiteral("RbDescripcion"));
    // Both buttons share the group box, so Qt keeps exactly one of them checked. The rest of the
    // code therefore tests only RbDescripcion and takes code order otherwise.
    RbCodigo->setChecked(true);
    capaOrden->addWidget(RbCodigo);
    capaOrden->addWidget(RbDescripcion);
    capa->addWidget(orden);

    auto *titulo = new QHBoxLayout;
    EdTitulo = new QLineEdit(this);
    EdTitulo->setObjectName(QStringLiteral("EdTitulo"));
    EdTitulo->setMaxLength(120);
    EdTitulo->installEventFilter(this);
    titulo->addWidget(new QLabel(QStringLiteral("Título:"), this));
    titulo->addWidget(EdTitulo, 1);
    capa->addLayout(titulo);
    capa->addStretch();

    auto *botones = new QHBoxLayout;
    BtImprimir = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtExportar = new QPushButton(QStringLiteral("F4:Exportar"), this);
    BtExportar->setObjectName(QStringLiteral("BtExportar"));
    BtSalir = new QPushButton(QStringLiteral("Esc:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtImprimir, BtExportar, BtSalir}) {
        // The buttons do not take the focus, so the cursor stays in the box being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    // The button bar takes the configured window colour.
    if (fdm && !fdm->color_ventana.isEmpty()) {
        const QColor color = ui::colourFromValue(fdm->color_ventana);
        // A configured value that gives no valid colour is ignored, and the buttons keep their
        // normal palette.
        if (color.isValid()) {
            for (QPushButton *b : {BtImprimir, BtExportar, BtSalir}) {
                QPalette p = b->palette();
                p.setColor(QPalette::Button, color);
                b->setPalette(p);
            }
        }
    }

    PnGenerando = new QLabel(QStringLiteral("Generando informe. espere un momento..."), this);
    PnGenerando->setObjectName(QStringLiteral("PnGenerando"));
    PnGenerando->setAlignment(Qt::AlignCenter);
    PnGenerando->setAutoFillBackground(true);
    PnGenerando->setFrameShape(QFrame::Panel);
    // The notice lies over the other controls, outside the layout. It is centred across the fixed
    // width: 40 + 266 + 40 = 346.
    PnGenerando->setGeometry(40, 90, 266, 40);
    PnGenerando->hide();

    // Both buttons run the same method; the flag only decides what happens once the report is
    // built.
    connect(BtImprimir, &QPushButton::clicked, this, [this] { ejecute(false); });
    connect(BtExportar, &QPushButton::clicked, this, [this] { ejecute(true); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });

    finishCreation();
    EdDesde->setFocus();
}

Tfcataactivos::~Tfcataactivos() = default;

bool Tfcataactivos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The double click is consumed in every case, so the line edit does not also select the word
    // under the mouse.
    if ((objeto == EdDesde || objeto == EdHasta) && evento->type() == QEvent::MouseButtonDblClick) {
        // The chart picker; the code chosen goes into the box that asked.
        campo_cuenta_ = static_cast<QLineEdit *>(objeto);
        if (ValidadorCuentas *v = validador_cuentas()) {
            QString cuenta;
            // The picker runs while this method waits, and the screen may be destroyed meanwhile.
            // The guarded pointer then turns null, and no member may be touched any more.
            QPointer<Tfcataactivos> vivo(this);
            const bool elegida = v->seleccione_cuenta(false, campo_cuenta_->text(), cuenta, true);
            if (!vivo)
                return true;
            // The code goes through the shared field instead of straight into the box, so that
            // activar() is the one place that fills it.
            if (elegida && fdmcnt)
                fdmcnt->cuenta_seleccionada = cuenta;
            activar();
        }
        return true;
    }
    // Both completions touch only an empty box, and the event still goes on to the base class, so
    // normal focus handling is kept.
    if (evento->type() == QEvent::FocusOut) {
        // "Hasta:" left empty takes "Desde:".
        if (objeto == EdHasta && EdHasta->text().isEmpty())
            EdHasta->setText(EdDesde->text());
    } else if (evento->type() == QEvent::FocusIn && objeto == EdTitulo) {
        // The title is proposed as soon as its box is entered, so the user can edit it. ejecute()
        // composes one only if the box is still empty.
        if (EdTitulo->text().isEmpty())
            EdTitulo->setText(titulo_compuesto());
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Takes a code left in the shared field and clears it before use, so that each choice is applied
// once. With "1520" chosen from "Desde:", that box receives "1520" and a second call finds nothing
// to do. A code that arrives before any box was double-clicked is dropped.
void Tfcataactivos::activar()
{
    if (!fdmcnt)
        return;
    const QString cuenta = fdmcnt->cuenta_seleccionada;
    fdmcnt->cuenta_seleccionada.clear();
    if (!cuenta.isEmpty() && campo_cuenta_)
        campo_cuenta_->setText(cuenta);
}

// Uses the visible caption of the checked button. With code order and the range "0" to "ZZ" the
// result is "Orden:Código:0...ZZ".
QString Tfcataactivos::titulo_compuesto() const
{
    const QString opcion = RbDescripcion->isChecked() ? RbDescripcion->text() : RbCodigo->text();
    return QStringLiteral("Orden:") + opcion + u':' + EdDesde->text() + QStringLiteral("...") + EdHasta->text();
}

// Looks in the parameters of the last report built, ignoring case. An unknown name, or a call
// before any report was built, gives an empty text.
QString Tfcataactivos::parametro(const QString &nombre) const
{
    for (const auto &p : parametros_)
        if (p.first.compare(nombre, Qt::CaseInsensitive) == 0)
            return p.second.toString();
    return {};
}

// Goes through reading, building and output in turn, leaving at the first step that fails. Whoever
// calls it must expect the screen to have been left on return, whatever the result.
Tfcataactivos::Resultado Tfcataactivos::ejecute(bool exportar)
{
    PnGenerando->show();
    PnGenerando->raise();
    // The query below blocks the event loop, so an ordinary update would be painted only after it;
    // repaint() draws the notice at once.
    PnGenerando->repaint();
    const bool descripcion = RbDescripcion->isChecked();
    // Only a range with both ends empty is widened. The values go into the boxes themselves, so a
    // title composed later quotes them.
    if (EdDesde->text().isEmpty() && EdHasta->text().isEmpty()) {
        EdDesde->setText(QStringLiteral("0"));
        EdHasta->setText(QStringLiteral("ZZ"));
    }
    QList<db::Row> filas;
    bool leidas = true;
    try {
        // The first argument is the order, "D" for description or "C" for code. The typed limits
        // are bound as parameters, not joined into the text.
        filas = fdm->Velquor.select(QStringLiteral("select * from CATALOGO_ACTIVOS(?, ?, ?)"),
                                    {descripcion ? QStringLiteral("D") : QStringLiteral("C"), EdDesde->text(), EdHasta->text()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // A failed read also leaves the list empty; this flag keeps it from being reported as a
        // range without data as well.
        leidas = false;
    }
    // The notice has to go before any of the dialogs below appears.
    PnGenerando->hide();
    // Set before the checks, so filas() gives 0 after a failed or empty read instead of the count
    // of an earlier run.
    filas_ = int(filas.size());
    if (!leidas) {
        leave();
        return Resultado::Fallido;
    }
    if (filas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay datos que cumplan con los rangos indicados."));
        leave();
        return Resultado::SinDatos;
    }
    // This has to follow the filling of an empty range, because the composed title quotes both
    // limits.
    if (EdTitulo->text().isEmpty())
        EdTitulo->setText(titulo_compuesto());

    // Starts as failed, so the branches that show an error need not set it.
    Resultado resultado = Resultado::Fallido;
    const QString archivo = report::locateDefinition(Diraplicacion(false), kCarpetaCatalogo, kReporteCatalogo);
    QString error;
    // Loading is tried only when the file was located. An empty path and an unreadable definition
    // both end without a value, and the message below tells them apart by the path.
    const std::optional<report::Definition> definicion = archivo.isEmpty() ? std::nullopt : report::Definition::load(archivo, &error);
    if (!definicion) {
        ui::dialogs().error(archivo.isEmpty() ? QStringLiteral("No se encontró el reporte ") + kCarpetaCatalogo + u'/' + kReporteCatalogo +
                                                    u'.' + report::definitionSuffix()
                                              : QStringLiteral("El reporte no se puede leer: ") + error);
        leave();
        return resultado;
    }
    report::Report r(*definicion);
    // Replaced on each run and kept in the member, so parametro() can still answer after the
    // output is done.
    parametros_ = {{QStringLiteral("NomCia"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA"))},
                   {QStringLiteral("Titulo"), EdTitulo->text()},
                   {QStringLiteral("Licencia"), QStringLiteral("VERSION BETA")},
                   {QStringLiteral("Usuario"), fdm->nombre_usuario}};
    for (const auto &p : parametros_)
        r.setParameter(p.first, p.second);
    r.setRows(filas);

    if (exportar) {
        const QString filtro = ui::exportFilter();
        QString elegido = ui::exportTypes().first().description;
        // The proposed name ends in a dot because the file type is still open; the filter picked
        // in the dialog decides the format.
        const QString nombre =
            ui::dialogs().saveFileName({}, QDir(ui::exportFolder()).filePath(QStringLiteral("RepActivos.")), filtro, &elegido);
        // Set before the name is looked at: an empty name, or a filter that matches no format,
        // leaves the result as cancelled.
        resultado = Resultado::Cancelado;
        if (!nombre.isEmpty()) {
            if (const std::optional<ui::ExportFormat> formato = ui::exportFormatOfType(ui::Dialogs::filterIndex(filtro, elegido))) {
                QString falla;
                if (r.exportTo(ui::exportFileName(nombre, *formato), *formato, &falla)) {
                    resultado = Resultado::Exportado;
                } else {
                    resultado = Resultado::Fallido;
                    // A missing file name is something the user can put right, so it is shown as
                    // information; other failures are shown as errors.
                    if (falla == ui::exportNameMissing())
                        ui::dialogs().information(falla);
                    else
                        ui::dialogs().error(falla);
                }
            }
        }
        leave();
        return resultado;
    }

    print::ReportJob job;
    job.title = definicion->title;
    // The preview is the destination offered first. The switch below follows whatever
    // job.destination holds once the options form has been accepted.
    job.defaultDestination = print::Destination::Preview;
    job.destination = job.defaultDestination;
    if (!TdtSetupForm::muestre(job)) {
        leave();
        return Resultado::Cancelado;
    }
    // The report is drawn once into a recorded document, and printer, preview and file all work
    // from that same copy. It stays in documento_ afterwards.
    print::RecordingCanvas lienzo(definicion->pageSize);
    r.render(lienzo);
    documento_ = lienzo.takeDocument();
    switch (job.destination) {
    case print::Destination::Printer:
        if (print::printDocument(documento_, job, &error))
            resultado = Resultado::Impreso;
        else
            ui::dialogs().error(error);
        break;
    case print::Destination::Preview:
        TFormMyPreview::muestre(job, documento_, this);
        // Showing the preview already counts as printed, whether or not the user prints from it.
        resultado = Resultado::Impreso;
        break;
    case print::Destination::File:
        if (print::writeFile(documento_, job, &error))
            resultado = Resultado::Impreso;
        else
            ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + job.outputFileName + QStringLiteral(": ") + error);
        break;
    }
    leave();
    return resultado;
}

bool Tfcataactivos::functionKey(int key)
{
    // Pressing F2 does not move the focus, so no FocusOut has reached the box yet. Keys not
    // handled here return false.
    if (key == Qt::Key_F2) {
        // What is being typed counts: "Hasta:" is completed as leaving it would.
        if (EdHasta->hasFocus() && EdHasta->text().isEmpty())
            EdHasta->setText(EdDesde->text());
        ejecute(false);
        return true;
    }
    return false;
}
