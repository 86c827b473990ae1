/*
 * Turns the id of an accounting voucher into print rows and sends them either to the user's layout
 * printer or to a fixed report definition. Both ways share one read of the rows: lea_filas fills
 * impresor for the layouts, and columnas_ and valores_ for the fixed report, while the two sums
 * feed the total keywords. The FTO column of the rows picks the way, and the NIIF check box picks
 * the procedure that supplies them. imprima_comprobante must therefore read before it decides
 * anything, and it closes the dialog whatever the outcome.
 */
#include "accounting/imprcomproba.h"

#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "shell/principal.h"

#include <QDir>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// The widgets come from TImpresionDocumento and are looked up by object name, then rearranged
// instead of being created again. The label is found as LbTitulo and renamed afterwards, so a
// later search has to use LbTexto. The base layout is expected to be a QVBoxLayout, since the cast
// result is used directly.
Tfimprcomproba::Tfimprcomproba(QWidget *parent) : TImpresionDocumento(1, QStringLiteral("Imprimir comprobante"), parent)
{
    setObjectName(QStringLiteral("Tfimprcomproba"));
    LbTexto = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"));
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    LbTexto->setObjectName(QStringLiteral("LbTexto"));
    LbTexto->setText(QStringLiteral("Prepare la impresora y presione Imprimir para generar el comprobante"));
    LbTexto->setWordWrap(true);
    LbTexto->setAlignment(Qt::AlignCenter);
    ChNiif = new QCheckBox(QStringLiteral("Cuentas NIIF"), this);
    ChNiif->setObjectName(QStringLiteral("ChNiif"));
    ChNiif->setFocusPolicy(Qt::NoFocus);
    // F10 is a key only; the print button prints the voucher's own layout.
    capa->removeWidget(general);
    general->hide();
    // Both buttons leave the vertical layout before they are added to the horizontal row, so that
    // the check box ends up above them and the buttons stand side by side.
    capa->removeWidget(BtImprimir);
    capa->removeWidget(BtSalir);
    capa->addWidget(ChNiif, 0, Qt::AlignHCenter);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtImprimir);
    botones->addWidget(BtSalir);
    botones->addStretch(1);
    capa->addLayout(botones);
    BtSalir->setText(QStringLiteral("ESC: Salir"));
    BtSalir->setFocusPolicy(Qt::NoFocus);
    // The base class has already connected this button to its own printing. Without the disconnect
    // one click would run that handler as well as imprima_comprobante.
    disconnect(BtImprimir, &QPushButton::clicked, this, nullptr);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima_comprobante(false); });
    const QSize tamano(340, 150);
    setFixedSize(tamano);
    // Centres the dialog over the contents of the main window. The position is computed inside
    // that rectangle and then moved to screen coordinates by adding its mapped top left corner.
    // Without a main window the dialog keeps its default place.
    if (fprincipal) {
        const QRect cliente = fprincipal->contentsRect();
        move(fprincipal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
    }

    // The voucher handed over; the slot stays as it was.
    if (fdmcnt)
        id_comprobante = fdmcnt->id_comprobante.trimmed();
    impresor->filas_sin_totales = true;
    vocabulario();
    finishCreation();
}

bool Tfimprcomproba::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        imprima_comprobante(false);
        return true;
    }
    if (key == Qt::Key_F10) {
        imprima_comprobante(true);
        return true;
    }
    return false;
}

// Reads the voucher once and builds two forms of the same lines: named rows for the layouts, and
// plain value lists with a separate column list for the fixed report. An id that is not a number
// is no error here: nothing is queried, the row list is empty and the result is still true. False
// means that the query failed and the error was already handed to the shared handler.
bool Tfimprcomproba::lea_filas()
{
    bool numero = false;
    const int id = id_comprobante.toInt(&numero);
    QList<TImpresorFormato::Fila> filas;
    // Sums, columns and values are members, so they start again on each read; otherwise a second
    // print from the same object would add to the totals of the first.
    SumDb_ = db::Decimal(0);
    SumCr_ = db::Decimal(0);
    columnas_.clear();
    valores_.clear();
    if (numero) {
        try {
            const QList<db::Row> leidas = fdm->Velquor.select(ChNiif->isChecked() ? QStringLiteral("select * from IMPR_COMPROBANTE_NIIF(?)")
                                                                                  : QStringLiteral("select * from IMPR_COMPROBANTE(?)"),
                                                              {id});
            for (const db::Row &r : leidas) {
                TImpresorFormato::Fila f = TImpresorFormato::fila_de(r);
                // The column names are taken from the first row alone and put in upper case. The
                // order must stay that of the values gathered below, because the report receives
                // names and values as two parallel lists.
                if (columnas_.isEmpty())
                    for (int i = 0; i < r.count(); ++i)
                        columnas_ << r.columns().at(i).name.toUpper();
                QVariantList valores;
                for (int i = 0; i < r.count(); ++i)
                    valores << r.value(i);
                // A missing debit or credit counts as zero, so NETO always has a value. A line
                // with debit 100 and no credit gives 100, and one with credit 30 and no debit
                // gives -30. The same two amounts go into the running sums.
                const db::Decimal debito = db::toDecimalOrZero(f.value(QStringLiteral("DEBITO")));
                const db::Decimal credito = db::toDecimalOrZero(f.value(QStringLiteral("CREDITO")));
                f.insert(QStringLiteral("NETO"), QVariant::fromValue(debito - credito));
                // NETO goes last in the value list, which matches its place at the end of
                // columnas_, added once after the loop.
                valores << QVariant::fromValue(debito - credito);
                valores_ << valores;
                SumDb_ += debito;
                SumCr_ += credito;
                filas << f;
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return false;
        }
    }
    if (!columnas_.isEmpty())
        columnas_ << QStringLiteral("NETO");
    impresor->id_documento = numero ? id : 0;
    impresor->ponga_filas(filas);
    return true;
}

// Chooses between the two ways of printing after the rows are in. The fixed report needs at least
// one row whose FTO is not "S"; a voucher without rows goes on to the layout branch. The result
// tells the caller whether something was printed, since the dialog closes with accept in either
// case.
bool Tfimprcomproba::imprima_comprobante(bool general)
{
    bool impreso = false;
    if (!lea_filas()) {
        // The error was reported.
    } else if (!impresor->filas().isEmpty() && impresor->columna(QStringLiteral("FTO")).toString().trimmed() != QLatin1String("S")) {
        impreso = reporte_fijo();
    } else {
        const QString tipo = impresor->columna(QStringLiteral("TIPO")).toString().trimmed();
        impresor->prefijo_formato = tipo;
        impresor->titulo = QStringLiteral("Comprobante ") + tipo + QStringLiteral(" ") +
                           impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                           impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
        impresor->titulo_archivo = QStringLiteral("Comprobante") + tipo;
        bool hay_formato = false;
        try {
            // The general layout is asked for by the name "0000", any other print by the voucher
            // type. When loading throws, the error is shown and hay_formato stays false, so the
            // message about the missing layout follows it.
            hay_formato = impresor->cargue_formato(general ? QStringLiteral("0000") : tipo);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        if (!hay_formato) {
            // Also without the general layout (F10): the message names the voucher's type.
            ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión para el comprobante ") + tipo);
        } else {
            impreso = impresor->imprima(general);
        }
    }
    accept();
    return impreso;
}

// The fixed report of the voucher over the print rows: "Comprobante" on letter paper, else the
// half-page "Comprobantemed", as the configuration says.
bool Tfimprcomproba::reporte_fijo()
{
    // Only the exact value "CARTA" selects the letter report. Any other value, an empty one
    // included, selects the half-page definition.
    const QString papel = fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("COMPROBANTES"),
                                             QStringLiteral("TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES"));
    const QString nombre = papel == QLatin1String("CARTA") ? QStringLiteral("comprobante") : QStringLiteral("comprobantemed");
    const QString carpeta = QStringLiteral("Contabilidad/Reportes");
    const QString archivo = report::locateDefinition(Diraplicacion(false), carpeta, nombre);
    QString error;
    // An empty path means that no definition was found, and it is not loaded at all. This keeps
    // the two messages below apart: not found, or found but unreadable with the loader's reason in
    // error.
    const std::optional<report::Definition> definicion = archivo.isEmpty() ? std::nullopt : report::Definition::load(archivo, &error);
    if (!definicion) {
        ui::dialogs().error(archivo.isEmpty() ? QStringLiteral("No se encontró el reporte ") + carpeta + u'/' + nombre + u'.' +
                                                    report::definitionSuffix()
                                              : QStringLiteral("El reporte no se puede leer: ") + error);
        return false;
    }
    report::Report r(*definicion);
    r.setParameter(QStringLiteral("Compania"),
                   fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r.setParameter(QStringLiteral("Usuario"), fdm->nombre_usuario);
    r.setParameter(QStringLiteral("Titulo"),
                   ChNiif->isChecked() ? QStringLiteral("Comprobante contable NIIF") : QStringLiteral("Comprobante contable"));
    r.setRows(columnas_, valores_);

    print::ReportJob job;
    job.title = QStringLiteral("Imprimiendo documento");
    job.setupTitle = QStringLiteral("Opciones");
    job.previewTitle = QStringLiteral("Vista preliminar");
    job.defaultDestination = print::Destination::Printer;
    job.destination = job.defaultDestination;
    // A requested PDF goes straight to a file without any dialog, named after the voucher id, so
    // id 123 gives Comprobante123.PDF in the application folder. Otherwise the options appear when
    // the configuration asks for a preview or when there is no printer; cancelling them ends the
    // print with false.
    if (impresor->salida_pdf) {
        job.destination = print::Destination::File;
        job.fileKind = print::FileKind::Renderer;
        job.renderer = print::fileRenderers().constFirst().name;
        job.outputFileName = QDir(Diraplicacion(false)).filePath(QStringLiteral("Comprobante") + id_comprobante + QStringLiteral(".PDF"));
    } else if (fdm->configuracion(fdm->modulo_actual, QStringLiteral("GENERAL"), QStringLiteral("PREVISUALIZAR IMPRESION DE DOCUMENTOS")) ==
                   QLatin1String("SI") ||
               !print::hasPrinters()) {
        // The options first (a machine without printers gets the screen and the files there).
        if (!TdtSetupForm::muestre(job))
            return false;
    }
    // The report is drawn once into a recorded document, and the chosen destination then prints,
    // shows or writes that recording. It is kept in reporte_, so documento_reporte can still
    // return it after the dialog has closed or the output has failed.
    print::RecordingCanvas canvas(definicion->pageSize);
    r.render(canvas);
    reporte_ = canvas.takeDocument();
    // The destination is read only now because the options dialog above may have changed it from
    // the printer default.
    switch (job.destination) {
    case print::Destination::Printer:
        if (!print::printDocument(reporte_, job, &error)) {
            ui::dialogs().error(error);
            return false;
        }
        return true;
    case print::Destination::Preview:
        TFormMyPreview::muestre(job, reporte_, this);
        return true;
    case print::Destination::File:
        if (!print::writeFile(reporte_, job, &error)) {
            ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + job.outputFileName + QStringLiteral(": ") + error);
            return false;
        }
        // Set only after the file was written, so a failed attempt leaves the earlier path in
        // place.
        archivo_reporte_ = job.outputFileName;
        return true;
    }
    return false;
}

// Registers the keywords a layout may use. pagina and fila tie a keyword to a column of the print
// rows, for the page block or for the line block, and the class tells how the value is treated.
void Tfimprcomproba::vocabulario()
{
    auto pagina = [this](const char *clave, const char *columna, Clase clase = Clase::Texto) {
        impresor->agregue_columna(QString::fromUtf8(clave), Bloque::Pagina, clase, QString::fromLatin1(columna));
    };
    auto fila = [this](const char *clave, const char *columna, Clase clase = Clase::Texto) {
        impresor->agregue_columna(QString::fromUtf8(clave), Bloque::Fila, clase, QString::fromLatin1(columna));
    };
    pagina("TIPO", "TIPO");
    pagina("NOMBRE TIPO", "NOMTIPO");
    pagina("PREFIJO", "PREF");
    pagina("NUMERO", "NUMERO");
    pagina("FECHA", "FECHA");
    pagina("CONCEPTO", "CONCEPTO");
    pagina("REFERENCIA", "REFER");
    pagina("ENCABEZADO NIT", "NITENC");
    pagina("ENCABEZADO NOMBRE", "NOMENC");
    // The totals are not columns of the rows. These functions read the sums when the layout asks
    // for them, so they give the figures of the latest lea_filas even though they are registered
    // in the constructor.
    impresor->agregue(QStringLiteral("TOTAL DEBITOS"), Bloque::Pagina, Clase::Moneda, [this] { return QVariant::fromValue(SumDb_); });
    impresor->agregue(QStringLiteral("TOTAL CREDITOS"), Bloque::Pagina, Clase::Moneda, [this] { return QVariant::fromValue(SumCr_); });
    pagina("MONTO COMPROBANTE", "MONTO", Clase::Moneda);
    // The same MONTO column serves two keywords, once as an amount and once in words, and only the
    // class differs.
    pagina("MONTO LETRAS", "MONTO", Clase::MontoLetras);

    fila("ITEM", "ITEM");
    fila("CUENTA", "CUENTA");
    fila("NOMBRE CUENTA", "NOMCUENTA");
    fila("NIT TERCERO", "NIT");
    fila("NOMBRE TERCERO", "NOMTERCERO");
    fila("CENTRO COSTO", "PROYECTO");
    fila("SUBCENTRO COSTO", "CENTRO");
    fila("SUBSUBCENTRO COSTO", "SUBCENTRO");
    fila("NOMBRE CENTRO COSTO", "NOMPROY");
    fila("NOMBRE SUBCEBTRO COSTO", "NOMCENT");
    fila("NOMBRE SUBSUBCEBTRO COSTO", "NOMSUBCENT");
    fila("CONCEPTO ITEM", "ITCONCEPTO");
    fila("REFERENCIA ITEM", "ITREFER");
    fila("ARTICULO", "ARTICULO");
    fila("DESCRIPCION ARTICULO", "NOMARTIC");
    fila("DEBITO ITEM", "DEBITO", Clase::Numero);
    fila("CREDITO ITEM", "CREDITO", Clase::Numero);
    // NETO does not come from the procedure; lea_filas adds it to each row as debit minus credit.
    fila("NETO ITEM", "NETO", Clase::Numero);
    fila("BASE ITEM", "BASE", Clase::Numero);
    fila("PORCENTAJE ITEM", "PORC", Clase::Numero);
    fila("DOCUMENTO ITEM", "NUMDOC");
    fila("DOCUMENTO APLICACION", "NUMAPLICA");
    fila("DOCUMENTO VENCE", "VENCE");
}
