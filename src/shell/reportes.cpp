#include "shell/reportes.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "shell/instalacion.h"
#include "shell/minymax.h"
#include "shell/previsualizacion.h"

#include <QAbstractItemModel>
#include <QHeaderView>

QString carpeta_reportes_inventario()
{
    return QStringLiteral("Inventario/Reportes");
}

std::optional<report::Definition> cargue_reporte(const QString &carpeta, const QString &nombre)
{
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
    r.setRows(panel.filas);
    return r;
}

namespace {

void muestre(const report::Report &r, const QString &titulo, QWidget *owner, const VistaPreviaReporte &vista_previa)
{
    print::RecordingCanvas canvas(r.definition().pageSize);
    r.render(canvas);
    print::Document documento = canvas.takeDocument();
    if (!titulo.isEmpty())
        documento.title = titulo;
    print::ReportJob job;
    job.title = documento.title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    if (vista_previa)
        vista_previa(job, documento, owner);
    else
        TFormMyPreview::muestre(job, documento, owner);
}

}  // namespace

bool muestre_reporte_minymax(PanelMinYMax &panel, const VistaPreviaReporte &vista_previa)
{
    auto r = reporte_minymax(panel);
    if (!r)
        return false;
    muestre(*r, r->definition().title, panel.window(), vista_previa);
    return true;
}

report::Report reporte_rejilla(ui::DataGrid &grid, const QString &titulo)
{
    if (db::ClientDataSet *ds = grid.dataSet())
        if (ds->canFetchMoreRows())
            ds->fetchAll();
    QAbstractItemModel *modelo = grid.model();
    const QList<int> columnas = modelo ? grid.visibleColumns() : QList<int>{};

    report::Definition def;
    def.name = QStringLiteral("rejilla");
    def.title = titulo;
    def.pageSize = print::PageSize::letter();
    def.marginLeft = def.marginRight = 0.4;
    def.marginTop = def.marginBottom = 0.4;
    const double ancho = def.usableWidth();
    const print::Font normal{QStringLiteral("Arial"), 9, false};
    const print::Font negrilla{QStringLiteral("Arial"), 9, true};

    report::Band encabezado{report::BandKind::PageHeader, 0.35, {}, {}};
    encabezado.texts.append({0, 0, ancho, print::Align::Center, {QStringLiteral("Arial"), 10, false},
                             QStringLiteral("Page. [Page]"), false});
    encabezado.lines.append({0, 0.22, ancho, 0.22, 0.5, true});

    def.bands.append(encabezado);
    report::Band titulo_banda{report::BandKind::Title, 0.4, {}, {}};
    titulo_banda.texts.append({0, 0.02, ancho, print::Align::Center, {QStringLiteral("Arial"), 14, true},
                               QStringLiteral("[Title]"), true});

    def.bands.append(titulo_banda);

    // The columns share the width in the proportion the grid shows them.
    double total = 0;
    for (int c : columnas)
        total += std::max(grid.columnWidth(c), 10);
    report::Band titulos{report::BandKind::ColumnHeader, print::lineHeight(negrilla) + 0.06, {}, {}};
    report::Band detalle{report::BandKind::Detail, print::lineHeight(normal) + 0.02, {}, {}};
    QStringList campos;
    QList<QVariantList> filas;
    const int nfilas = modelo ? modelo->rowCount() : 0;
    for (int r = 0; r < nfilas; ++r)
        filas.append(QVariantList());
    const double hueco = 0.05;
    double x = 0;
    for (int i = 0; i < columnas.size(); ++i) {
        const int c = columnas[i];
        const double w = ancho * std::max(grid.columnWidth(c), 10) / total;
        const QString campo = QStringLiteral("C%1").arg(i);
        campos << campo;
        bool numero = false;
        for (int r = 0; r < nfilas; ++r) {
            const QModelIndex index = modelo->index(r, c);
            const QVariant valor = grid.cellValue(index);
            if (!valor.isNull() && !numero && ui::isExportNumber(valor) && !grid.isLookupColumn(c))
                numero = true;
            filas[r].append(grid.isCheckColumn(c) ? QVariant(grid.isChecked(index) ? QStringLiteral("X") : QString())
                                                  : QVariant(grid.displayText(index)));
        }
        const print::Align alinee = numero ? print::Align::Right : print::Align::Left;
        const QString titulo_columna = modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        titulos.texts.append({x, 0.02, w - hueco, alinee, negrilla, titulo_columna, true});
        detalle.texts.append({x, 0.01, w - hueco, alinee, normal, u'[' + campo + u']', true});
        x += w;
    }
    titulos.lines.append({0, titulos.height - 0.02, ancho, titulos.height - 0.02, 0.5, false});
    // The titles may wrap: the band grows with them.
    double alto = titulos.height;
    for (const report::TextItem &t : titulos.texts)
        alto = std::max(alto, 0.02 + report::Report::wrapText(t.font, t.text, t.width).size() * print::lineHeight(t.font) + 0.04);
    titulos.height = alto;
    if (!titulos.lines.isEmpty())
        titulos.lines.first().y1 = titulos.lines.first().y2 = alto - 0.02;

    def.bands.append(titulos);
    def.bands.append(detalle);
    report::Band resumen{report::BandKind::Summary, 0.4, {}, {}};
    resumen.texts.append({0, 0.15, ancho, print::Align::Left, {QStringLiteral("Arial"), 10, true},
                          QStringLiteral("Impreso: [Today]"), false});
    def.bands.append(resumen);

    report::Report r(def);
    r.setParameter(QStringLiteral("Title"), titulo);
    r.setRows(campos, filas);
    return r;
}

void imprima_rejilla(ui::DataGrid &grid, const QString &titulo, const VistaPreviaReporte &vista_previa)
{
    muestre(reporte_rejilla(grid, titulo), titulo, grid.window(), vista_previa);
}

void instale_reportes(VistaPreviaReporte vista_previa)
{
    PanelMinYMax::setMostrarReporte([vista_previa](PanelMinYMax &panel) { muestre_reporte_minymax(panel, vista_previa); });
    ui::DataGrid::setPrintHandler(
        [vista_previa](ui::DataGrid &grid, const QString &titulo) { imprima_rejilla(grid, titulo, vista_previa); });
}
