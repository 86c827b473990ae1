/*
 * Draws a report's rows as a pie chart in a modal window, from which it can be copied, exported or
 * printed. The constructor builds the chart with an empty series, dibuje fills it and sets the
 * title, and the context menu's handlers then work on what is drawn. Each output renders the
 * chart's scene again on its own surface: imagen for the clipboard and PNG, an SVG generator in
 * exporte, a larger bitmap in pagina. The print job in trabajo_ lives as long as the window.
 */
#include "reports/graficorep.h"

#include "platform/print/canvas.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("ABC del inventario");

// The save dialog's types, in this order.
const QString kTipoSvg = QStringLiteral("Imagen SVG (*.svg)");
// The position in the filter matters: destino takes 1 as PNG, so filtro_exportacion must keep this
// type second.
const QString kTipoPng = QStringLiteral("Imagen PNG (*.png)");

// The sky blue the background fades to (the colour Windows calls clSkyBlue).
QColor celeste()
{
    // The fixed colour stands in when the name does not resolve to a valid one.
    const QColor c = ui::colourFromValue(QStringLiteral("clSkyBlue"));
    return c.isValid() ? c : QColor(166, 202, 240);
}

}  // namespace

Tfgraficorep::Tfgraficorep(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfgraficorep"));
    setWindowTitle(kCaption);
    setModal(true);
    resize(Ancho, Alto);
    trabajo_.title = kCaption;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    DBChart1 = new QChart;
    DBChart1->legend()->hide();
    DBChart1->setBackgroundRoundness(0);
    DBChart1->setDropShadowEnabled(false);
    QLinearGradient fondo(0, 0, 0, 1);
    // In this mode the gradient runs from 0 to 1 over the painted area, so the fade stretches with
    // the chart when the window is resized.
    fondo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fondo.setColorAt(0, Qt::white);
    fondo.setColorAt(1, celeste());
    DBChart1->setBackgroundBrush(fondo);
    DBChart1->setBackgroundPen(Qt::NoPen);
    Series1 = new QPieSeries(DBChart1);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPieSize(0.6);
    DBChart1->addSeries(Series1);

    VistaGrafico = new QChartView(DBChart1, this);
    VistaGrafico->setObjectName(QStringLiteral("DBChart1"));
    VistaGrafico->setRenderHint(QPainter::Antialiasing);
    VistaGrafico->setFrameShape(QFrame::NoFrame);
    // The view emits customContextMenuRequested only under this policy; without it the popup
    // connected below would not open.
    VistaGrafico->setContextMenuPolicy(Qt::CustomContextMenu);
    capa->addWidget(VistaGrafico);

    PopupMenu1 = new QMenu(VistaGrafico);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("&Copiar"), this, [this] { ppmCopyClick(); });
    PopupMenu1->addAction(QStringLiteral("&Exportar"), this, [this] { ppmSaveSelectionClick(); });
    PopupMenu1->addAction(QStringLiteral("&Imprimir"), this, [this] { ppmSelectAllClick(); });
    // The signal gives the point in the view's coordinates, while popup wants it on the screen.
    connect(VistaGrafico, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(VistaGrafico->mapToGlobal(p)); });

    finishCreation();
}

Tfgraficorep::~Tfgraficorep() = default;

void Tfgraficorep::dibuje(const QString &titulo, const QList<Porcion> &filas)
{
    DBChart1->setTitle(titulo);
    trabajo_.title = titulo.isEmpty() ? kCaption : titulo;
    Series1->clear();
    // From the largest slice down; rows of the same size keep their order.
    QList<Porcion> orden = filas;
    // Comparing b with a puts the largest value first. The order matters beyond looks, since the
    // tail of this list is what gets merged into the last slice.
    std::stable_sort(orden.begin(), orden.end(), [](const Porcion &a, const Porcion &b) { return b.valor < a.valor; });
    // Negative values count as 0 here just as in the slices, so the shares still add up to the
    // whole: 60, 40 and -10 give a total of 100 and shares of 60, 40 and 0.
    double total = 0;
    for (const Porcion &p : orden)
        total += std::max(0.0, p.valor.toDouble());
    QFont letra(QStringLiteral("Arial Narrow"));
    letra.setPointSize(8);
    // Past MaxPorciones rows the smallest ones share the last slice.
    const qsizetype propias = orden.size() > MaxPorciones ? MaxPorciones - 1 : orden.size();
    QList<QPieSlice *> porciones;
    porciones.reserve(propias + 1);
    auto agregue = [&](const QString &etiqueta, double valor) {
        // With no rows above zero the total is 0, and each label reads 0.00 % instead of dividing
        // by zero.
        const double parte = total > 0 ? valor * 100 / total : 0;
        auto *s = new QPieSlice(etiqueta + QLatin1Char(' ') + QString::number(parte, 'f', 2) + QStringLiteral(" %"), valor);
        s->setLabelVisible(true);
        s->setLabelFont(letra);
        s->setLabelArmLengthFactor(0.25);
        s->setLabelPosition(QPieSlice::LabelOutside);
        porciones.append(s);
    };
    for (qsizetype i = 0; i < propias; ++i)
        agregue(orden.at(i).etiqueta, std::max(0.0, orden.at(i).valor.toDouble()));
    // With 501 rows propias is 499, and the last 2 rows share the slice "Otros artículos (2)".
    // With exactly 500 each row keeps its own and this step is skipped.
    if (propias < orden.size()) {
        double resto = 0;
        for (qsizetype i = propias; i < orden.size(); ++i)
            resto += std::max(0.0, orden.at(i).valor.toDouble());
        agregue(QStringLiteral("Otros artículos (%1)").arg(orden.size() - propias), resto);
    }
    // The series takes ownership of the slices here, and clear deletes them on the next drawing.
    // Appending the whole list at once lets it work out the angles once rather than after each
    // slice.
    Series1->append(porciones);
}

void Tfgraficorep::muestre_abc(QWidget *dueno, const QString &titulo_reporte, const QList<Porcion> &filas)
{
    // The chart lives only while it is shown.
    std::unique_ptr<Tfgraficorep> w(ui::DialogBase::create<Tfgraficorep>(dueno));
    // exec blocks until the window is closed, so the chart has to be filled before it.
    w->dibuje(kCaption + QLatin1Char(':') + titulo_reporte, filas);
    w->exec();
}

QSize Tfgraficorep::tamano_imagen() const
{
    const QSize vista = VistaGrafico->size();
    // Before the window is laid out the view has no size of its own yet: the window's.
    if (vista.width() < 50 || vista.height() < 50)
        return size();
    return vista;
}

QImage Tfgraficorep::imagen() const
{
    const QSize tam = tamano_imagen();
    QImage img(tam, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before anything is drawn on it.
    img.fill(Qt::white);
    QPainter pintor(&img);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Maps the chart's own rectangle onto the whole image. render keeps the proportions, so a
    // target of another shape keeps some white beside or below the chart.
    DBChart1->scene()->render(&pintor, QRectF(QPointF(0, 0), QSizeF(tam)), DBChart1->sceneBoundingRect());
    return img;
}

QString Tfgraficorep::filtro_exportacion()
{
    return kTipoSvg + QStringLiteral(";;") + kTipoPng;
}

// A known extension in the typed name wins over the type picked in the dialog, and its case does
// not matter: "abc.SVG" with type 1 is written as SVG under that same name. Any other ending is
// kept and added to, so "abc.v2" with type 1 becomes "abc.v2.png".
Tfgraficorep::Destino Tfgraficorep::destino(const QString &elegido, int tipo)
{
    const QString sufijo = QFileInfo(elegido).suffix().toLower();
    if (sufijo == QLatin1String("svg"))
        return {Formato::Svg, elegido};
    if (sufijo == QLatin1String("png"))
        return {Formato::Png, elegido};
    const Formato f = tipo == 1 ? Formato::Png : Formato::Svg;
    return {f, elegido + (f == Formato::Png ? QStringLiteral(".png") : QStringLiteral(".svg"))};
}

bool Tfgraficorep::exporte(const QString &archivo, Formato formato)
{
    bool ok = false;
    if (formato == Formato::Png) {
        ok = imagen().save(archivo, "PNG");
    } else {
        QFile f(archivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QSize tam = tamano_imagen();
            QSvgGenerator svg;
            svg.setOutputDevice(&f);
            svg.setSize(tam);
            svg.setViewBox(QRect(QPoint(0, 0), tam));
            svg.setTitle(DBChart1->title());
            {
                // The painter lives in a block of its own because QSvgGenerator completes the
                // document when painting ends, and that must happen before the file is closed.
                QPainter pintor(&svg);
                pintor.setRenderHint(QPainter::Antialiasing);
                // The SVG gets a white ground too, matching the bitmap.
                pintor.fillRect(QRect(QPoint(0, 0), tam), Qt::white);
                DBChart1->scene()->render(&pintor, QRectF(QPointF(0, 0), QSizeF(tam)), DBChart1->sceneBoundingRect());
            }
            f.close();
            // Asked after close, which flushes what is still buffered, so a write that fails only
            // at that point is noticed as well.
            ok = f.error() == QFileDevice::NoError;
        }
    }
    if (!ok)
        ui::dialogs().error(QStringLiteral("No se pudo guardar el gráfico en ") + QDir::toNativeSeparators(archivo) +
                            QLatin1Char('.'));
    return ok;
}

void Tfgraficorep::ppmCopyClick()
{
    QGuiApplication::clipboard()->setImage(imagen());
}

bool Tfgraficorep::ppmSaveSelectionClick()
{
    const QString filtro = filtro_exportacion();
    // Goes in as the type preselected in the dialog and comes back as the one the user picked.
    QString elegido = kTipoSvg;
    const QString nombre = ui::dialogs().saveFileName(QStringLiteral("Exportar"),
                                                      QDir(ui::exportFolder()).filePath(QStringLiteral("ABCinventario")),
                                                      filtro, &elegido);
    // A blank name counts as a cancelled dialog: nothing is written and no message is shown.
    if (nombre.trimmed().isEmpty())
        return false;
    // A negative index is raised to 0, which makes SVG the fallback type.
    const Destino d = destino(nombre, std::max(0, ui::Dialogs::filterIndex(filtro, elegido)));
    return exporte(d.archivo, d.formato);
}

print::Document Tfgraficorep::pagina() const
{
    const print::PageSize hoja{11.0, 8.5};
    const double margen = 0.5;
    // The box is 10 by 7.5 inches, so the bitmap below has 1500 by 1125 dots. A chart of 870 by
    // 500 fills the width, takes about 862 dots of the height and leaves the rest white.
    const double ancho = hoja.width - 2 * margen, alto = hoja.height - 2 * margen;
    // The chart drawn at 150 dots per inch for the box it fills.
    QImage img(QSize(int(ancho * 150), int(alto * 150)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter pintor(&img);
        pintor.setRenderHint(QPainter::Antialiasing);
        DBChart1->scene()->render(&pintor, QRectF(QPointF(0, 0), QSizeF(img.size())), DBChart1->sceneBoundingRect());
    }
    print::RecordingCanvas canvas(hoja);
    canvas.setTitle(trabajo_.title);
    canvas.drawImage(margen, margen, ancho, alto, img);
    return canvas.takeDocument();
}

bool Tfgraficorep::ppmSelectAllClick()
{
    // Nothing is rendered until the options are accepted. The dialog works on trabajo_ itself,
    // whose destination then decides the branch below.
    if (!TdtSetupForm::muestre(trabajo_))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const print::Document hoja = pagina();
    QString error;
    bool ok = true;
    switch (trabajo_.destination) {
    case print::Destination::Printer:
        ok = print::printDocument(hoja, trabajo_, &error);
        break;
    case print::Destination::Preview:
        // The wait cursor comes off before the preview opens, and this branch returns by itself:
        // override cursors are stacked, so each set needs exactly one restore.
        QApplication::restoreOverrideCursor();
        TFormMyPreview::muestre(trabajo_, hoja, this);
        return true;
    case print::Destination::File:
        ok = print::writeFile(hoja, trabajo_, &error);
        break;
    }
    QApplication::restoreOverrideCursor();
    // Printing and file writing may fail without giving a text, and then the general message is
    // shown.
    if (!ok)
        ui::dialogs().error(error.isEmpty() ? QStringLiteral("No se pudo imprimir el gráfico.") : error);
    return ok;
}
