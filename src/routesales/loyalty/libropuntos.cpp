/*
 * Builds the parts that the points ledger screens have in common. cree_libro() fills a given
 * layout with the code and name boxes, the period, the filter check box and a read-only dataset
 * with its grid, all driven by a DefinicionLibro. cree_panel_importar() builds the import panel
 * and leaves it hidden. Both return structs of pointers to objects under the screen in Qt's parent
 * tree, so the screen uses them but does not delete them. entero() and exporte_tabla() help with
 * whole numbers and with saving a table to a file.
 */
#include "routesales/loyalty/libropuntos.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace libropuntos {

qint64 entero(const QVariant &valor)
{
    if (valor.isNull())
        return 0;
    const std::optional<db::Decimal> d = db::toDecimal(valor);
    // Values that do not convert to a decimal fall back to Qt's own conversion, which gives 0 when
    // it fails too.
    if (!d)
        return valor.toLongLong();
    // The fraction is cut, not rounded: 12.75 gives 12 and -12.75 gives -12.
    return d->raw() / db::Decimal::One;
}

QString exporte_tabla(const ui::ExportTable &tabla, const QString &nombre)
{
    const QString filtro = ui::exportFilter();
    // Starts as the first type and is replaced by the one chosen in the dialog; its position in
    // the filter then decides the format.
    QString elegido = ui::exportTypes().first().description;
    const QString ruta = ui::dialogs().saveFileName({}, QDir(ui::exportFolder()).filePath(nombre), filtro, &elegido);
    if (ruta.isEmpty())
        return {};
    const std::optional<ui::ExportFormat> formato = ui::exportFormatOfType(ui::Dialogs::filterIndex(filtro, elegido));
    if (!formato)
        return {};
    // The answer is this name, not ruta, since the format takes part in building it; an empty
    // answer covers a cancelled dialog, an unknown type and a failed write.
    const QString archivo = ui::exportFileName(ruta, *formato);
    QString falla;
    if (!ui::writeExport(tabla, *formato, archivo, &falla)) {
        // A missing name is something the user can simply correct, so it is told as information
        // and other failures as errors.
        if (falla == ui::exportNameMissing())
            ui::dialogs().information(falla);
        else
            ui::dialogs().error(falla);
        return {};
    }
    return archivo;
}

Libro cree_libro(QWidget *pantalla, QVBoxLayout *capa, const DefinicionLibro &d)
{
    Libro l;
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(new QLabel(QString::fromUtf8(d.titular), pantalla));
    l.codigo = caja_consulta(pantalla, d.caja_codigo, d.ancho_codigo);
    l.nombre = caja_consulta(pantalla, "EdNombre", 0);
    cabeza->addWidget(l.codigo);
    cabeza->addWidget(l.nombre, 1);
    capa->addLayout(cabeza);

    auto *periodo = new QHBoxLayout;
    auto *lbInicial = new QLabel(QStringLiteral("Fecha Inicial:"), pantalla);
    l.inicial = fecha_consulta(pantalla, "DtInicial");
    lbInicial->setBuddy(l.inicial);
    auto *lbFinal = new QLabel(QStringLiteral("Fecha Final:"), pantalla);
    l.final = fecha_consulta(pantalla, "DtFinal");
    lbFinal->setBuddy(l.final);
    l.con_filtros = new QCheckBox(QStringLiteral("Habilitar filtros"), pantalla);
    l.con_filtros->setObjectName(QStringLiteral("CbFiltros"));
    periodo->addWidget(lbInicial);
    periodo->addWidget(l.inicial);
    periodo->addWidget(lbFinal);
    periodo->addWidget(l.final);
    periodo->addStretch();
    periodo->addWidget(l.con_filtros);
    capa->addLayout(periodo);

    l.puntos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPuntos"), pantalla);
    l.puntos->setObjectName(QStringLiteral("CPuntos"));
    l.puntos->setProviderName(QString::fromLatin1(d.proveedor));
    l.puntos->setReadOnly(true);
    l.puntos->setCommandText(d.consulta);
    defina_columnas(*l.puntos, d.columnas, d.decimales);
    l.rejilla = cree_rejilla_consulta(pantalla, pantalla, l.puntos, "GrPuntos", "FiltrosPuntos");
    l.rejilla.rejilla->setExportName(QString::fromLatin1(d.exportacion));
    for (const char *campo : d.cifras)
        l.rejilla.rejilla->setNumberFormat(QString::fromLatin1(campo), kFormatoPuntos);
    capa->addWidget(l.rejilla.filtros);
    capa->addWidget(l.rejilla.rejilla, 1);
    // The lambda gets its own copy of the pointer, because l is a local that is gone after the
    // return; fila as context also ends the connection with the widget.
    FilaFiltros *fila = l.rejilla.filtros;
    QObject::connect(l.con_filtros, &QCheckBox::toggled, fila, [fila](bool si) { fila->muestre(si); });
    return l;
}

PanelImportar cree_panel_importar(QWidget *pantalla, bool con_saldo, bool botones_de_tecla)
{
    PanelImportar p;
    p.panel = new QGroupBox(QStringLiteral("Importación de puntos iniciales"), pantalla);
    p.panel->setObjectName(QStringLiteral("PnImportar"));
    // The panel is not added to a layout here, and its filled background hides whatever lies
    // beneath once it is placed over the screen.
    p.panel->setAutoFillBackground(true);
    auto *capa = new QGridLayout(p.panel);
    auto *lbArchivo = new QLabel(QStringLiteral("Archivo:"), p.panel);
    p.archivo = new QLineEdit(p.panel);
    p.archivo->setObjectName(QStringLiteral("EdArchivo"));
    lbArchivo->setBuddy(p.archivo);
    p.explorar = ui::pickerButton(QStringLiteral("Explorar"), p.panel, "BtExplorar");
    auto *lbFecha = new QLabel(QStringLiteral("Fecha:"), p.panel);
    p.fecha = new ui::DateBox(p.panel);
    p.fecha->setObjectName(QStringLiteral("DtFecha"));
    lbFecha->setBuddy(p.fecha);
    capa->addWidget(lbArchivo, 0, 0);
    capa->addWidget(p.archivo, 0, 1, 1, 2);
    capa->addWidget(p.explorar, 0, 3);
    capa->addWidget(lbFecha, 1, 0);
    capa->addWidget(p.fecha, 1, 1);
    // Next free grid row: with the balance the progress bar goes to row 3 and the buttons to row
    // 4, without it to 2 and 3.
    int fila = 2;
    // p.saldo is assigned only in this branch, so callers may use it only when they asked for
    // con_saldo.
    if (con_saldo) {
        auto *lbSaldo = new QLabel(QStringLiteral("Saldo inicial:"), p.panel);
        p.saldo = new QLineEdit(p.panel);
        p.saldo->setObjectName(QStringLiteral("EdSaldo"));
        lbSaldo->setBuddy(p.saldo);
        capa->addWidget(lbSaldo, fila, 0);
        capa->addWidget(p.saldo, fila, 1);
        ++fila;
    }
    p.progreso = new QProgressBar(p.panel);
    p.progreso->setObjectName(QStringLiteral("Progreso"));
    p.progreso->setValue(0);
    auto boton = [&](const char *texto, const char *nombre) {
        if (botones_de_tecla)
            return ui::keyButton(QString::fromUtf8(texto), p.panel, nombre);
        auto *b = new QPushButton(QString::fromUtf8(texto), p.panel);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    p.importar = boton("F2: Importar", "BtImportar");
    p.cancelar = boton("Esc: Cancelar", "BtCancelarImp");
    capa->addWidget(p.progreso, fila, 0, 1, 4);
    capa->addWidget(p.importar, fila + 1, 2);
    capa->addWidget(p.cancelar, fila + 1, 3);
    capa->setColumnStretch(2, 1);
    p.panel->hide();
    return p;
}

}  // namespace libropuntos
