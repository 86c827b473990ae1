/*
 * Runs reports from database queries, lays their pages out while the rows are still arriving, and
 * sends them to the preview, a printer or a file. LecturaReporte is the engine: abra() opens the
 * transaction and the first query, empiece() starts a timer, and each lea_paquete() pulls rows
 * through siguiente() into the layout, then emits avance, which wakes the waiting functions and
 * feeds an open preview. The reading shares the window's thread, so it advances only while an
 * event loop runs. A grid print takes a shorter path: its rows are already in memory, so its
 * report is built and laid out in one go. The closing functions install the print hooks and open a
 * report definition for editing.
 */
#include "shell/reportes.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/minymax.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

// --- reading a report from a query -------------------------------------------------------------------

QList<int> posiciones_columnas(const db::ColumnList &columnas, const QStringList &nombres)
{
    // The answer has one entry per name asked for, in the order asked, so a caller can index it by
    // its own list. A name the query lacks gives -1 instead of being dropped, and of two columns
    // with the same name the first one counts.
    QList<int> posiciones;
    for (const QString &n : nombres) {
        int k = -1;
        for (int i = 0; i < columnas.size() && k < 0; ++i)
            if (columnas[i].name.compare(n, Qt::CaseInsensitive) == 0)
                k = i;
        posiciones << k;
    }
    return posiciones;
}

db::ColumnInfo columna_decimal(const QString &nombre, int decimales)
{
    db::ColumnInfo c;
    c.name = nombre;
    c.type = db::FieldType::Decimal;
    c.scale = decimales;
    return c;
}

// The positions are looked up on the first row and kept behind a shared pointer, so copies of the
// returned function share them. One returned function therefore serves only queries with the same
// column order.
std::function<void(QVariantList &, const db::ColumnList &)> calculo_por_nombre(QStringList nombres, CalculoPorPosicion calculo)
{
    auto posiciones = std::make_shared<std::optional<QList<int>>>();
    return [nombres = std::move(nombres), calculo = std::move(calculo), posiciones](QVariantList &fila, const db::ColumnList &columnas) {
        if (!*posiciones)
            *posiciones = posiciones_columnas(columnas, nombres);
        calculo(fila, **posiciones);
    };
}

QVariantList ConsultaReporte::fila(const QVariantList &valores, const db::ColumnList &columnas) const
{
    if (!calculo)
        return valores;
    // The calculated columns go after those read, as nulls that the calculation fills in place:
    // with 5 values read and 2 calculated columns, it writes positions 5 and 6.
    QVariantList f = valores;
    for (int i = 0; i < calculadas.size(); ++i)
        f << QVariant();
    calculo(f, columnas);
    return f;
}

LecturaReporte::LecturaReporte(report::Report reporte, db::Connection &conexion, QList<ConsultaReporte> consultas,
                               QObject *parent)
    : QObject(parent),
      layout_(std::make_shared<report::Layout>(std::make_shared<report::Report>(std::move(reporte)))),
      conexion_(conexion), consultas_(std::move(consultas))
{
    // Single shot: each slice arms the next one itself, so slices never pile up behind a slow
    // fetch.
    reloj_.setSingleShot(true);
    connect(&reloj_, &QTimer::timeout, this, &LecturaReporte::lea_paquete);
}

LecturaReporte::~LecturaReporte()
{
    cierre();
}

// Releases the database side and leaves the pages alone. The cursor goes before the transaction it
// was opened on. Calling it again does nothing more, so the destructor can run it after a normal
// end, a stop or an error.
void LecturaReporte::cierre()
{
    reloj_.stop();
    cursor_.reset();
    if (transaccion_ && transaccion_->isActive()) {
        try {
            transaccion_->rollback();
        } catch (const std::exception &) {
            // A transaction that only read loses nothing; the connection may be gone.
        }
    }
    transaccion_.reset();
}

void LecturaReporte::abra_consulta()
{
    // Clears everything that belongs to one query, since the same reader goes through the whole
    // list. The transaction stays open and is shared by all the queries.
    cursor_.reset();
    en_espera_.clear();
    cola_.clear();
    en_cola_ = 0;
    agotada_ = false;
    // Stays at -1 for a query without grouping, and siguiente() then passes its rows straight
    // through.
    columna_grupo_ = -1;
    const ConsultaReporte &consulta = consultas_[consulta_];
    cursor_ = std::make_unique<db::Statement>(*transaccion_, consulta.sql);
    cursor_->bindAll(consulta.parametros);
    cursor_->execute();
    if (!consulta.grupo.isEmpty()) {
        const db::ColumnList &columnas = cursor_->columns();
        for (int i = 0; i < columnas.size() && columna_grupo_ < 0; ++i)
            if (columnas[i].name.compare(consulta.grupo, Qt::CaseInsensitive) == 0)
                columna_grupo_ = i;
        // A missing group column raises an exception instead of printing the rows ungrouped;
        // abra() or lea_paquete() catches it and ends the reading.
        if (columna_grupo_ < 0)
            throw std::runtime_error("the report's query has no column " + consulta.grupo.toStdString());
        primer_grupo_ = consulta.primer_grupo.toString();
    }
}

// Takes one step of the reading and says what came of it: Fila leaves a row in `fila`, Retenida
// leaves in `retenida` the index of a row held earlier, Espera gives nothing to print yet,
// Consulta means the next query was opened, and Fin means there are no more. Rows of the first
// group print as they arrive while the others are held. With first group A and rows B1, A1, C1,
// B2, A2, the order printed is A1, A2, B1, B2, C1.
LecturaReporte::Paso LecturaReporte::siguiente(QVariantList &fila, int &retenida)
{
    if (!cursor_)
        return Paso::Fin;
    if (!agotada_) {
        if (!cursor_->fetch()) {
            // From here on the calls no longer fetch; they empty the queue built below and then
            // move on to the next query.
            agotada_ = true;
            // The later groups in order of their values, each in the order its rows were read.
            for (auto &[valor, filas] : en_espera_)
                cola_.insert(cola_.end(), filas.begin(), filas.end());
            en_espera_.clear();
            return Paso::Espera;
        }
        // Counts rows as they are fetched, held ones included, so the progress figure also moves
        // while nothing can be printed; releasing a held row does not count it again.
        ++leidas_;
        if (columna_grupo_ >= 0) {
            const QString valor = cursor_->row()[columna_grupo_].toString();
            if (valor != primer_grupo_) {
                // The calculated columns are worked out now, in reading order, and the report
                // keeps the finished row; only its index waits here.
                en_espera_[valor].push_back(layout_->report().holdRow(consultas_[consulta_].fila(cursor_->row().values(), columnas_)));
                return Paso::Espera;
            }
        }
        fila = consultas_[consulta_].fila(cursor_->row().values(), columnas_);
        return Paso::Fila;
    }
    if (en_cola_ < cola_.size()) {
        retenida = cola_[en_cola_++];
        return Paso::Retenida;
    }
    cola_.clear();
    en_cola_ = 0;
    // Later queries reuse the columns taken from the first one, so every query of a report must
    // give the same columns in the same order.
    if (++consulta_ >= consultas_.size()) {
        cursor_.reset();
        return Paso::Fin;
    }
    abra_consulta();
    return Paso::Consulta;
}

bool LecturaReporte::abra()
{
    try {
        if (consultas_.isEmpty()) {
            // With no queries the layout is closed at once, so the waiting functions return
            // without a timer ever running.
            layout_->advance(true);
            return true;
        }
        // Read-only: it holds back no garbage collection however long the user takes. No row is read
        // here: the first one may take as long as a whole pass of a query that has none, and the
        // reading goes between the window's events.
        transaccion_ = std::make_unique<db::Transaction>(conexion_, db::Transaction::ReadOnly);
        consulta_ = 0;
        abra_consulta();
        // Read columns first and calculated ones after them, the same order in which fila() builds
        // each row. They must be set before the first row reaches the report.
        columnas_ = cursor_->columns() + consultas_.first().calculadas;
        layout_->report().setColumns(columnas_);
        return true;
    } catch (const std::exception &e) {
        // A failed opening ends in the same state as a stopped reading, so the caller only has to
        // look at the false answer; the message has been shown here.
        cierre();
        layout_->stop();
        detenida_ = true;
        if (fdm)
            fdm->ENoManejada(e);
        else
            ui::dialogs().error(QString::fromUtf8(e.what()));
        return false;
    }
}

void LecturaReporte::empiece(int milisegundos)
{
    // At least 1: with a budget of 0 the loop in lea_paquete() would not run once, and the timer
    // would keep firing without reading a row.
    milisegundos_ = qMax(1, milisegundos);
    if (!layout_->complete())
        reloj_.start(0);
}

void LecturaReporte::lea_paquete()
{
    // The timer may still fire after the reading has ended, or with no cursor open; there is
    // nothing to do then.
    if (!cursor_ || layout_->complete())
        return;
    QElapsedTimer reloj;
    reloj.start();
    bool fin = false;
    try {
        report::Report &r = layout_->report();
        // The clock is asked every few rows: a row of the cursor takes some microseconds.
        while (!fin && reloj.elapsed() < milisegundos_) {
            QVariantList fila;
            int retenida = -1;
            // Up to 64 steps between two looks at the clock, so a slice can overrun its budget by
            // one batch. Held rows count as steps too, which keeps the window responsive while a
            // long later group is being read.
            for (int i = 0; i < 64; ++i) {
                const Paso paso = siguiente(fila, retenida);
                if (paso == Paso::Fin) {
                    fin = true;
                    break;
                }
                if (paso == Paso::Consulta)
                    break;   // a query may have taken long: the clock is asked again
                if (paso == Paso::Espera)
                    continue;
                if (paso == Paso::Retenida)
                    r.releaseRow(retenida);
                else
                    r.addRow(fila);
            }
            // Lays out what has arrived so far; the false tells the layout that more rows may
            // follow, unlike the closing call below.
            layout_->advance(false);
        }
    } catch (const std::exception &e) {
        cierre();
        // The layout is stopped before avance is emitted, because whoever waits in
        // espere_paginas() tests the layout on that signal. The message comes last, once nobody is
        // waiting on the reading.
        layout_->stop();
        detenida_ = true;
        emit avance();
        if (fdm)
            fdm->ENoManejada(e);
        return;
    }
    if (fin) {
        // The cursor and transaction are released before the last pages are laid out, since those
        // need nothing more from the database.
        cierre();
        layout_->advance(true);
    } else {
        // A zero delay queues the next slice behind the events already waiting, so paints, clicks
        // and the cancel button get their turn.
        reloj_.start(0);
    }
    emit avance();
}

void LecturaReporte::detenga()
{
    // Stopping a finished reading changes nothing, and detenida_ keeps its value. Callers can
    // therefore stop without checking, as they do after the preview closes.
    if (layout_->complete())
        return;
    cierre();
    layout_->stop();
    detenida_ = true;
    emit avance();
}

void LecturaReporte::espere_paginas(int paginas)
{
    // Returns at once when there is nothing to wait for. Otherwise empiece() must have been
    // called, since only a slice or a stop emits the signal that ends the wait.
    if (layout_->complete() || layout_->pageCount() >= paginas)
        return;
    // A nested event loop: the timer that reads the rows runs inside it, and so do the user's
    // actions, including one that calls detenga().
    QEventLoop espera;
    const auto conexion = connect(this, &LecturaReporte::avance, &espera, [&] {
        if (layout_->complete() || layout_->pageCount() >= paginas)
            espera.quit();
    });
    espera.exec();
    disconnect(conexion);
}

void LecturaReporte::espere_fin()
{
    // No report reaches INT_MAX pages, so only the end of the layout ends this wait.
    espere_paginas(INT_MAX);
}

// --- definitions -----------------------------------------------------------------------------------

QString carpeta_reportes_inventario()
{
    return QStringLiteral("Inventario/Reportes");
}

std::optional<report::Definition> cargue_reporte(const QString &carpeta, const QString &nombre)
{
    // Both failures, a definition not found and one that cannot be read, are shown to the user
    // here, so callers just give up on an empty answer.
    const QString archivo = report::locateDefinition(Diraplicacion(false), carpeta, nombre);
    if (archivo.isEmpty()) {
        ui::dialogs().error(QStringLiteral("No se encontró el reporte ") + carpeta + u'/' + nombre + u'.' +
                            report::definitionSuffix());
        return std::nullopt;
    }
    QString error;
    auto definicion = report::Definition::load(archivo, &error);
    if (!definicion)
        ui::dialogs().error(QStringLiteral("El reporte no se puede leer: ") + error);
    return definicion;
}

namespace {

print::ReportJob trabajo_vista_previa(const QString &titulo)
{
    print::ReportJob job;
    job.title = titulo;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    return job;
}

}  // namespace

void muestre_en_vista_previa(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *owner,
                             LecturaReporte *lectura, const VistaPreviaReporte &vista_previa)
{
    // A given `vista_previa` replaces the program's own window entirely, and must then connect
    // itself to `lectura` if it wants the later pages.
    if (vista_previa) {
        vista_previa(job, std::move(paginas), owner, lectura);
        return;
    }
    TFormMyPreview::muestre(job, std::move(paginas), owner, [lectura](TFormMyPreview &ventana) {
        // A null reader means the pages are already complete, as for a grid print. Otherwise the
        // window keeps the bare pointer, so the reader must live as long as the window can call
        // it.
        if (!lectura)
            return;
        ventana.detenga_generacion = [lectura] { lectura->detenga(); };
        QObject::connect(lectura, &LecturaReporte::avance, &ventana, &TFormMyPreview::paginas_nuevas);
    });
}

ResultadoReporte imprima_reporte(report::Report reporte, const QList<ConsultaReporte> &consultas, print::ReportJob job,
                                 QWidget *owner, const VistaPreviaReporte &vista_previa)
{
    LecturaReporte lectura(std::move(reporte), fdm->Velquor, consultas);
    if (!lectura.abra())
        return ResultadoReporte::Fallido;
    lectura.empiece();
    // One page, or the end of the data, is enough to know whether there is anything to print, so
    // the setup dialog does not appear for an empty report.
    lectura.espere_paginas(1);
    if (lectura.vacia())
        return ResultadoReporte::SinDatos;
    if (!TdtSetupForm::muestre(job)) {
        // The user backed out of the setup dialog, so the rest of the query is not read.
        lectura.detenga();
        return ResultadoReporte::Cancelado;
    }
    QString error;
    // The preview opens with the pages that exist and receives the others as they come; a printer
    // or a file needs the complete document, so those cases wait for the end first.
    switch (job.destination) {
    case print::Destination::Preview:
        muestre_en_vista_previa(job, lectura.paginas(), owner, &lectura, vista_previa);
        // Closing the preview before the last page stops the reading.
        lectura.detenga();
        return ResultadoReporte::Mostrado;
    case print::Destination::Printer:
        lectura.espere_fin();
        if (print::printDocument(*lectura.paginas(), job, &error))
            return ResultadoReporte::Mostrado;
        ui::dialogs().error(error);
        return ResultadoReporte::Fallido;
    case print::Destination::File:
        lectura.espere_fin();
        if (print::writeFile(*lectura.paginas(), job, &error))
            return ResultadoReporte::Mostrado;
        ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + job.outputFileName + QStringLiteral(": ") + error);
        return ResultadoReporte::Fallido;
    }
    return ResultadoReporte::Fallido;
}

// --- the minimum and maximum report ------------------------------------------------------------------

std::optional<report::Report> reporte_minymax(const PanelMinYMax &panel)
{
    auto definicion = cargue_reporte(carpeta_reportes_inventario(), QStringLiteral("minymax"));
    if (!definicion)
        return std::nullopt;
    report::Report r(*definicion);
    r.setParameter(QStringLiteral("NomCia"), panel.nombre_compania);
    r.setParameter(QStringLiteral("Tit"), panel.titulo);
    r.setParameter(QStringLiteral("Usuario"), panel.usuario_reporte);
    r.setParameter(QStringLiteral("Version"), panel.version_reporte);
    return r;
}

ResultadoReporte muestre_reporte_minymax(PanelMinYMax &panel, const VistaPreviaReporte &vista_previa)
{
    auto r = reporte_minymax(panel);
    if (!r)
        return ResultadoReporte::Fallido;
    // Taken before the report is moved into the reader on the next line; `r` must not be used
    // after that.
    const QString titulo = r->definition().title;
    LecturaReporte lectura(std::move(*r), fdm->Velquor, panel.consultas);
    // The panel's "Cancelar" stops the reading until the preview opens.
    const auto cancelar = QObject::connect(&panel, &PanelMinYMax::cancelacion, &lectura, &LecturaReporte::detenga);
    const auto avance = QObject::connect(&lectura, &LecturaReporte::avance, &panel,
                                         [&] { panel.muestre_avance(lectura.leidas(), lectura.paginas()->pageCount()); });
    if (!lectura.abra())
        return ResultadoReporte::Fallido;
    lectura.empiece();
    lectura.espere_paginas(1);
    // From here the preview controls the reading; the panel no longer cancels it or shows its
    // progress.
    QObject::disconnect(cancelar);
    QObject::disconnect(avance);
    // Tested before the empty case, because a reading stopped early may have no page either. It is
    // also true after an error during the reading, whose message has already been shown.
    if (lectura.detenida())
        return ResultadoReporte::Cancelado;
    if (lectura.vacia())
        return ResultadoReporte::SinDatos;
    print::ReportJob job = trabajo_vista_previa(titulo);
    muestre_en_vista_previa(job, lectura.paginas(), panel.window(), &lectura, vista_previa);
    // Closing the preview before the last page stops the reading.
    lectura.detenga();
    return ResultadoReporte::Mostrado;
}

// --- the grid print ----------------------------------------------------------------------------------

namespace {

// The widest word of a text (what a column must hold so that no word is broken).
double palabra_mas_ancha(const print::Font &fuente, const QString &texto)
{
    // Stays 0 for an empty or blank text, so such a cell asks for no width.
    double ancho = 0;
    for (const QString &palabra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        ancho = std::max(ancho, print::textWidth(fuente, palabra));
    return ancho;
}

// The widest a single word makes a text column (inches at the base size).
constexpr double kPalabraMaxima = 2.5;

// One grid column while the page is being planned. `natural` and `minimo` are inches at the 9
// point base size and are scaled when the font shrinks; `ancho` is the final width in inches at
// the chosen size. `minimo` never exceeds `natural`, which the sharing of widths below relies on.
struct ColumnaImpresa {
    int columna = 0;
    QString titulo;
    bool numero = false;
    bool texto = false;       // may wrap between words
    double natural = 0;       // the widest title or cell on one line
    double minimo = 0;        // the widest word (numbers and codes: the natural width)
    double ancho = 0;
};

}  // namespace

report::Report reporte_rejilla(ui::DataGrid &grid, const QString &titulo)
{
    // A grid may have loaded only part of its rows; the rest is fetched first, so that the print
    // holds them all.
    if (db::ClientDataSet *ds = grid.dataSet())
        if (ds->canFetchMoreRows())
            ds->fetchAll();
    QAbstractItemModel *modelo = grid.model();
    const QList<int> visibles = modelo ? grid.visibleColumns() : QList<int>{};
    const int nfilas = modelo ? modelo->rowCount() : 0;

    const double margen = 0.4;
    const double hueco = 0.1;   // between two columns
    const QString familia = QStringLiteral("Arial");
    const print::Font base{familia, 9, false};
    const print::Font base_negrilla{familia, 9, true};

    // The cells as shown, and each column's measures in the base font.
    QStringList campos;
    // One list per row, filled one column at a time: every row gets an entry for every column,
    // even an empty one, so that positions match `campos`.
    QList<QVariantList> filas(nfilas);
    QList<ColumnaImpresa> columnas;
    for (int i = 0; i < visibles.size(); ++i) {
        ColumnaImpresa col;
        col.columna = visibles[i];
        col.titulo = modelo->headerData(col.columna, Qt::Horizontal, Qt::DisplayRole).toString();
        const bool marca = grid.isCheckColumn(col.columna);
        const bool lista = grid.isLookupColumn(col.columna);
        double natural = 0, palabra = 0;
        bool alguno = false, todos_numeros = true, derecha = false;
        for (int r = 0; r < nfilas; ++r) {
            const QModelIndex index = modelo->index(r, col.columna);
            const QString texto = marca ? (grid.isChecked(index) ? QStringLiteral("X") : QString()) : grid.displayText(index);
            filas[r].append(texto);
            if (texto.isEmpty())
                continue;
            // Only the first cell with text decides the alignment, and the column is taken to
            // share it.
            if (!alguno && !marca && !lista) {
                const QVariant alineacion = index.data(Qt::TextAlignmentRole);
                derecha = alineacion.isValid() && (alineacion.toInt() & Qt::AlignRight);
            }
            alguno = true;
            // One cell that is not a number settles it for the column; empty cells are skipped
            // above and do not count against it.
            if (!marca && !lista && todos_numeros)
                todos_numeros = ui::isExportNumber(grid.cellValue(index));
            const double w = print::textWidth(base, texto);
            natural = std::max(natural, w);
            // Only a cell wider than the widest word so far can hold a wider word.
            if (w > palabra)
                palabra = std::max(palabra, palabra_mas_ancha(base, texto));
        }
        // Right alignment or all-numeric content makes a number column, so right-aligned codes
        // also stay on one line. A column with no text at all is treated as text.
        col.numero = alguno && !marca && !lista && (derecha || todos_numeros);
        col.texto = !col.numero && !marca;
        col.natural = std::max(natural, print::textWidth(base_negrilla, col.titulo));
        // A title wraps between its words like a text; numbers and marks stay on one line.
        const double titulo_minimo = palabra_mas_ancha(base_negrilla, col.titulo);
        // A word wider than a column can sensibly take (a code pasted into a description, say) is
        // cut: it does not make the column, nor the font, give up the page.
        col.minimo = col.texto ? std::min(std::max(palabra, titulo_minimo), kPalabraMaxima) : std::max(natural, titulo_minimo);
        // Keeps the minimum between 0.1 inch and the natural width. An empty column under an empty
        // title still gets some width, and natural minus minimum cannot go negative in the sharing
        // below.
        col.minimo = std::min(std::max(col.minimo, 0.1), std::max(col.natural, 0.1));
        col.natural = std::max(col.natural, 0.1);
        columnas.append(col);
        // Fields are named by position (C0, C1 ...), so two grid columns with the same title do
        // not collide.
        campos << QStringLiteral("C%1").arg(i);
    }

    // The sheet and the font: upright when the columns fit as they are, else turned; when even turned
    // the page is short of room the text columns wrap between words, and then the font shrinks.
    const auto suma = [&](auto medida, double escala) {
        // The gaps between columns are not scaled with the font: three columns of 2 inches at 8
        // points take 0.2 + 6 × 8/9, about 5.53 inches.
        double total = columnas.isEmpty() ? 0 : hueco * (columnas.size() - 1);
        for (const ColumnaImpresa &c : columnas)
            total += medida(c) * escala;
        return total;
    };
    const auto natural = [](const ColumnaImpresa &c) { return c.natural; };
    const auto minimo = [](const ColumnaImpresa &c) { return c.minimo; };
    // 7.7 inches upright, and 10.2 turned.
    const double ancho_vertical = 8.5 - 2 * margen;
    const double ancho_horizontal = 11.0 - 2 * margen;
    bool horizontal = suma(natural, 1) > ancho_vertical;
    double tamano = 9;
    // The test uses the minimum widths, so texts wrap before the font shrinks. Five columns with
    // minimums of 11 inches take 11.4 at 9 points, too much for 10.2, but about 10.18 at 8, so 8
    // is chosen. When 7 does not fit either, it stays at 7.
    if (horizontal)
        for (const double t : {9.0, 8.0, 7.0}) {
            tamano = t;
            if (suma(minimo, t / 9) <= ancho_horizontal)
                break;
        }
    const double escala = tamano / 9;
    const double ancho = horizontal ? ancho_horizontal : ancho_vertical;
    const double disponible = ancho - (columnas.isEmpty() ? 0 : hueco * (columnas.size() - 1));
    // `ancho - disponible` is the total of the gaps; taking it off leaves the columns alone, to
    // compare with the room left for them.
    const double total_natural = suma(natural, escala) - (ancho - disponible);
    if (total_natural <= disponible) {
        // Room to spare: the widest text column takes it.
        int mayor = -1;
        for (int i = 0; i < columnas.size(); ++i) {
            columnas[i].ancho = columnas[i].natural * escala;
            if (columnas[i].texto && (mayor < 0 || columnas[i].natural > columnas[mayor].natural))
                mayor = i;
        }
        // Without a text column nothing is stretched, and the table ends short of the right
        // margin.
        if (mayor >= 0)
            columnas[mayor].ancho += disponible - total_natural;
    } else {
        const double total_minimo = suma(minimo, escala) - (ancho - disponible);
        if (total_minimo <= disponible) {
            // The columns give up what they must, each in proportion to what it can: a text wraps
            // between its words, a title over a number column between its own.
            double cedible = 0;
            for (const ColumnaImpresa &c : columnas)
                cedible += (c.natural - c.minimo) * escala;
            // Two columns of natural 9 and 3 and minimum 3 and 2 have 10.1 inches: 1.9 is missing
            // and 7 can be given up, so they lose 6/7 and 1/7 of the 1.9 and end near 7.37 and
            // 2.73. The shortage is never more than what can be given up here, so no column goes
            // below its minimum.
            const double falta = total_natural - disponible;
            for (ColumnaImpresa &c : columnas)
                c.ancho = c.natural * escala - (cedible > 0 ? (c.natural - c.minimo) * escala * falta / cedible : 0);
        } else {
            // Not even the longest words fit. Numbers, codes and marks keep their width when they can,
            // and the text columns share what is left in proportion to their longest words; else every
            // column narrows alike. What does not fit is cut.
            double fijas = 0, textos = 0;
            // A text column whose minimum equals its natural width has nothing to gain from
            // wrapping, so it counts with the fixed ones.
            for (const ColumnaImpresa &c : columnas)
                (c.texto && c.minimo < c.natural ? textos : fijas) += c.minimo * escala;
            // With 9.2 inches available, 5 of them fixed, and 6 wanted by the texts, each text
            // column gets 0.7 of its longest word. If the fixed columns alone fill the page, all
            // shrink by the same factor.
            const bool caben_fijas = textos > 0 && fijas < disponible;
            for (ColumnaImpresa &c : columnas) {
                const bool cede = c.texto && c.minimo < c.natural;
                if (caben_fijas)
                    c.ancho = cede ? c.minimo * escala * (disponible - fijas) / textos : c.minimo * escala;
                else
                    c.ancho = c.minimo * escala * disponible / total_minimo;
            }
        }
    }

    report::Definition def;
    def.name = QStringLiteral("rejilla");
    def.title = titulo;
    def.pageSize = horizontal ? print::PageSize{11.0, 8.5} : print::PageSize::letter();
    def.marginLeft = def.marginRight = margen;
    def.marginTop = def.marginBottom = margen;
    // Read only after the page size and margins are set, since it is worked out from them.
    const double pagina = def.usableWidth();
    const print::Font normal{familia, tamano, false};
    const print::Font negrilla{familia, tamano, true};

    report::Band encabezado{report::BandKind::PageHeader, 0.35, {}, {}};
    encabezado.texts.append({0, 0, pagina, print::Align::Center, {familia, 10, false}, QStringLiteral("Page. [Page]"), false});
    encabezado.lines.append({0, 0.22, pagina, 0.22, 0.5, true});
    def.bands.append(encabezado);

    report::Band titulo_banda{report::BandKind::Title, 0.4, {}, {}};
    // Filled from the Title parameter set at the end of this function.
    titulo_banda.texts.append({0, 0.02, pagina, print::Align::Center, {familia, 14, true}, QStringLiteral("[Title]"), true});
    def.bands.append(titulo_banda);

    report::Band titulos{report::BandKind::ColumnHeader, print::lineHeight(negrilla) + 0.06, {}, {}};
    report::Band detalle{report::BandKind::Detail, print::lineHeight(normal) + 0.02, {}, {}};
    double x = 0;
    double alto_titulos = titulos.height;
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnaImpresa &c = columnas[i];
        const print::Align alinee = c.numero ? print::Align::Right : print::Align::Left;
        // A title of the column's own text: the engine's brackets written as such.
        QString titulo_columna = c.titulo;
        titulo_columna.replace(u'[', QStringLiteral("[["));
        titulos.texts.append({x, 0.02, c.ancho, alinee, negrilla, titulo_columna, true});
        detalle.texts.append({x, 0.01, c.ancho, alinee, normal, u'[' + campos[i] + u']', c.texto});
        // Measured on the title before its brackets are doubled, as that is the text printed. A
        // title of one line gives the starting height, line + 0.06, and each further line adds its
        // own height.
        alto_titulos = std::max(alto_titulos, 0.02 + report::Report::wrapText(negrilla, c.titulo, c.ancho).size() *
                                                         print::lineHeight(negrilla) + 0.04);
        x += c.ancho + hueco;
    }
    // All titles share the height of the tallest one, with the rule 0.02 above the bottom. This
    // has to be settled before the append below, which copies the band.
    titulos.height = alto_titulos;
    titulos.lines.append({0, alto_titulos - 0.02, pagina, alto_titulos - 0.02, 0.5, false});
    def.bands.append(titulos);
    def.bands.append(detalle);

    report::Band resumen{report::BandKind::Summary, 0.4, {}, {}};
    resumen.texts.append({0, 0.15, pagina, print::Align::Left, {familia, 10, true}, QStringLiteral("Impreso: [Today]"), false});
    def.bands.append(resumen);

    report::Report r(def);
    r.setParameter(QStringLiteral("Title"), titulo);
    // The names and the cells of each row must be in the same order, which the column loop above
    // guarantees.
    r.setRows(campos, filas);
    return r;
}

void imprima_rejilla(ui::DataGrid &grid, const QString &titulo, const VistaPreviaReporte &vista_previa)
{
    auto layout = std::make_shared<report::Layout>(std::make_shared<report::Report>(reporte_rejilla(grid, titulo)));
    // Every row is already in memory, so all pages are laid out here and the preview gets no
    // reader to stop or follow.
    layout->advance(true);
    print::ReportJob job = trabajo_vista_previa(titulo);
    muestre_en_vista_previa(job, layout, grid.window(), nullptr, vista_previa);
}

void instale_reportes(VistaPreviaReporte vista_previa)
{
    // Each hook keeps its own copy of `vista_previa`; an empty one means the program's own preview
    // window.
    PanelMinYMax::setMostrarReporte([vista_previa](PanelMinYMax &panel) { return muestre_reporte_minymax(panel, vista_previa); });
    ui::DataGrid::setPrintHandler(
        [vista_previa](ui::DataGrid &grid, const QString &titulo) { imprima_rejilla(grid, titulo, vista_previa); });
}

namespace {

std::function<void(const QString &)> &editor_reportes()
{
    // Created on first use, so an editor can be registered at any point of the start-up.
    // ponga_editor_reportes() and disene_reporte() share this one object.
    static std::function<void(const QString &)> editor;
    return editor;
}

}  // namespace

// The last editor registered replaces the one before; an empty function goes back to the desktop's
// own program for the file.
void ponga_editor_reportes(std::function<void(const QString &archivo)> editor) { editor_reportes() = std::move(editor); }

// The definition is a text file: the user's copy in the installation folder is the one edited, so a
// later print reads it before the shipped one.
QString disene_reporte(const QString &carpeta, const QString &nombre)
{
    const QString instalacion = Diraplicacion(false);
    // An existing user's copy is opened as it is, so earlier edits are never overwritten by the
    // shipped definition.
    QString archivo = instalacion.isEmpty() ? QString() : report::findDefinition(report::findPath(instalacion, carpeta), nombre);
    if (archivo.isEmpty()) {
        const QString original = report::locateDefinition(QString(), carpeta, nombre);
        if (original.isEmpty() || instalacion.isEmpty()) {
            ui::dialogs().error(QStringLiteral("No se encontró el reporte ") + carpeta + u'/' + nombre + u'.' + report::definitionSuffix());
            return {};
        }
        // The folder has to exist before the copy, because QFile::copy does not create it.
        QDir(instalacion).mkpath(carpeta);
        archivo = QDir(instalacion).filePath(carpeta + u'/' + nombre + u'.' + report::definitionSuffix());
        QFile::copy(original, archivo);
        // QFile::copy carries over the permissions of its source, so the copy of a read-only
        // definition could not be saved by the editor without this.
        QFile::setPermissions(archivo, QFile::permissions(archivo) | QFileDevice::WriteOwner);
    }
    if (editor_reportes())
        editor_reportes()(archivo);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
    // The path is returned as soon as the editor has been asked to open it; an empty text means
    // there was nothing to edit.
    return archivo;
}
