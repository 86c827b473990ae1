/*
 * Runs the shared life of an item history screen: the subclass gives a query and two column names,
 * and this code reads the rows and shows them as a table and a chart. The calls come in the order
 * defina_filas(), construya(), empiece(). A read goes through lea(), which asks the subclass for
 * its parameters, refills Datos and redraws the line from puntos(), where neto() turns a row's
 * value into its height. Printing renders the chart as it stands into a one-page document and
 * sends it where trabajo_ says.
 */
#include "items/historia.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/decimal.h"
#include "platform/print/canvas.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/listaconsulta.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <exception>
#include <span>

// fdm must exist by now, because Datos is tied to its database here. The two column names are kept
// as text and looked up at each drawing, so the columns may be defined later.
HistoriaArticulo::HistoriaArticulo(const QString &clase, const QString &titulo, const QString &fecha,
                                   const QString &valor, QWidget *parent)
    : ui::ScreenBase(parent), campo_fecha_(fecha), campo_valor_(valor)
{
    setObjectName(clase);
    setWindowTitle(titulo);
    trabajo_.title = titulo;
    Datos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("Datos"), this);
    Datos->setObjectName(QStringLiteral("Datos"));
    Datos->setProviderName(QStringLiteral("Datos"));
    Datos->setReadOnly(true);
}

HistoriaArticulo::~HistoriaArticulo() = default;

// Needs the boxes made by construya(). A failure while looking up the description goes to the
// error handler and the screen still opens with the item's code.
void HistoriaArticulo::tome_articulo()
{
    articulo_ = fdm ? tome_texto(fdm->articulo_existencias) : QString();
    EdArticulo->setText(articulo_);
    QString descripcion;
    if (fdmArt && !articulo_.isEmpty()) {
        try {
            fdmArt->desc_articulo(articulo_, descripcion);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    EdDescripcion->setText(descripcion);
}

void HistoriaArticulo::defina_filas(const QString &consulta, std::initializer_list<Columna> columnas)
{
    Datos->setCommandText(consulta);
    defina_columnas(*Datos, std::span<const Columna>(columnas.begin(), columnas.size()), 2);
}

void HistoriaArticulo::empiece(const QDate &desde)
{
    tome_articulo();
    // The date is set before its signal is connected; the other way round, setting it would read
    // the rows once more than needed.
    DtDesde->setDate(desde);
    lea();
    connect(DtDesde, &QDateEdit::dateChanged, this, [this] { lea(); });
    siga_activacion(this, [this] {
        if (!grafico_visible())
            Rejilla->setFocus();
    });
}

void HistoriaArticulo::construya(const QList<QWidget *> &extra, const QList<QPushButton *> &botones)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(4);

    auto *cabeza = new QHBoxLayout;
    cabeza->setSpacing(6);
    cabeza->addWidget(new QLabel(QStringLiteral("Artículo:"), this));
    EdArticulo = caja_consulta(this, "EdArticulo", 110);
    EdDescripcion = caja_consulta(this, "EdDescripcion", 0);
    cabeza->addWidget(EdArticulo);
    cabeza->addWidget(EdDescripcion, 1);
    auto *lbDesde = new QLabel(QStringLiteral("Desde:"), this);
    DtDesde = fecha_consulta(this, "DtDesde");
    lbDesde->setBuddy(DtDesde);
    cabeza->addWidget(lbDesde);
    cabeza->addWidget(DtDesde);
    for (QWidget *w : extra)
        cabeza->addWidget(w);
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    cabeza->addWidget(CbFiltros);
    capa->addLayout(cabeza);

    // The table and, over it, the chart.
    Paginas = new QStackedWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    auto *tabla = new QWidget(Paginas);
    auto *capaTabla = new QVBoxLayout(tabla);
    capaTabla->setContentsMargins(0, 0, 0, 0);
    capaTabla->setSpacing(0);
    const RejillaConsulta rejilla = cree_rejilla_consulta(this, tabla, Datos, "Rejilla", "Filtros");
    Orden = rejilla.orden;
    Rejilla = rejilla.rejilla;
    Filtros = rejilla.filtros;
    Rejilla->setTabKeyNavigation(false);
    Rejilla->setPrintEntryShown(false);
    capaTabla->addWidget(Filtros);
    capaTabla->addWidget(Rejilla, 1);
    Paginas->addWidget(tabla);

    Grafico = new QChart;
    Grafico->setTitle(windowTitle());
    Grafico->legend()->hide();
    Serie = new QLineSeries(Grafico);
    Serie->setPointsVisible(true);
    Grafico->addSeries(Serie);
    // An axis has to belong to the chart before a series can be attached to it, hence series, axes
    // and attachment in this order. dibuje_grafico() later finds the axes by orientation and casts
    // them to these two types, so a change of type here must be made there too.
    auto *ejeX = new QDateTimeAxis(Grafico);
    ejeX->setFormat(QStringLiteral("yyyy/MM/dd"));
    auto *ejeY = new QValueAxis(Grafico);
    ejeY->setLabelFormat(QStringLiteral("%.2f"));
    Grafico->addAxis(ejeX, Qt::AlignBottom);
    Grafico->addAxis(ejeY, Qt::AlignLeft);
    Serie->attachAxis(ejeX);
    Serie->attachAxis(ejeY);
    VistaGrafico = new QChartView(Grafico, Paginas);
    VistaGrafico->setObjectName(QStringLiteral("VistaGrafico"));
    VistaGrafico->setRenderHint(QPainter::Antialiasing);
    VistaGrafico->setContextMenuPolicy(Qt::CustomContextMenu);
    MenuGrafico = new QMenu(VistaGrafico);
    MenuGrafico->setObjectName(QStringLiteral("MenuGrafico"));
    MenuGrafico->addAction(QStringLiteral("3D/2D"), this, [this] { alterne_vista(); });
    MenuGrafico->addAction(QStringLiteral("Configurar impresora"), this, [this] { configure_impresora(); });
    MenuGrafico->addAction(QStringLiteral("Imprimir"), this, [this] { imprima_grafico(); });
    connect(VistaGrafico, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { MenuGrafico->popup(VistaGrafico->mapToGlobal(p)); });
    Paginas->addWidget(VistaGrafico);
    capa->addWidget(Paginas, 1);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    // The keys do nothing here, only the buttons: Tab leaves the read-only table for them and Space
    // presses one, so the keyboard reaches the chart too.
    for (QPushButton *b : botones) {
        // The subclasses create these buttons without a parent; from here on the screen owns them.
        b->setParent(this);
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
        teclas->addWidget(b);
    }
    BtHistorico = new QPushButton(QStringLiteral("Histórico"), this);
    BtHistorico->setObjectName(QStringLiteral("BtHistorico"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtHistorico->setFocusPolicy(Qt::TabFocus);
    BtSalir->setFocusPolicy(Qt::NoFocus);
    for (QPushButton *b : {BtHistorico, BtSalir})
        b->setAutoDefault(false);
    teclas->addWidget(BtHistorico);
    teclas->addStretch();
    teclas->addWidget(BtSalir);
    capa->addLayout(teclas);

    connect(BtHistorico, &QPushButton::clicked, this, [this] { alterne_grafico(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { Filtros->muestre(si); });
}

QDate HistoriaArticulo::desde() const
{
    return DtDesde->date();
}

bool HistoriaArticulo::lea()
{
    // Closed first, so that a read that fails leaves no rows of the former date. The chart is
    // redrawn in that case too: puntos() is then empty and the old line goes away.
    Datos->close();
    prepare_consulta();
    const bool ok = relea_consulta(*Datos, Filtros, Orden, Rejilla);
    dibuje_grafico();
    return ok;
}

// Goes through Datos and not the grid, so the table's filters and sorting do not change the chart.
// A closed data set or a missing column gives no points.
QList<QPointF> HistoriaArticulo::puntos() const
{
    QList<QPointF> salida;
    if (!Datos->isActive())
        return salida;
    const int fecha = Datos->fieldIndex(campo_fecha_);
    const int valor = Datos->fieldIndex(campo_valor_);
    if (fecha < 0 || valor < 0)
        return salida;
    for (int i = 0; i < Datos->recordCount(); ++i) {
        const QVariantList fila = Datos->rowValues(i);
        const QDate d = fila.value(fecha).toDate();
        // A null value is left out instead of being drawn as a drop to zero.
        if (!d.isValid() || fila.value(valor).isNull())
            continue;
        salida.append(QPointF(double(d.toJulianDay()), neto(fila.value(valor))));
    }
    // By date; rows of one date keep the order they came in.
    std::stable_sort(salida.begin(), salida.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    return salida;
}

void HistoriaArticulo::dibuje_grafico()
{
    const QList<QPointF> p = puntos();
    QList<QPointF> serie;
    serie.reserve(p.size());
    double minY = 0, maxY = 0;
    for (int i = 0; i < p.size(); ++i) {
        // The time axis counts milliseconds since the epoch, so the day number becomes midnight of
        // that day in local time.
        const QDateTime momento(QDate::fromJulianDay(qint64(p.at(i).x())), QTime(0, 0));
        serie.append(QPointF(double(momento.toMSecsSinceEpoch()), p.at(i).y()));
        // The first point replaces the starting zeros; otherwise costs of 900 and 1000 would give
        // a range from 0 instead of from 900.
        minY = i == 0 ? p.at(i).y() : qMin(minY, p.at(i).y());
        maxY = i == 0 ? p.at(i).y() : qMax(maxY, p.at(i).y());
    }
    Serie->replace(serie);
    const auto ejesX = Grafico->axes(Qt::Horizontal);
    const auto ejesY = Grafico->axes(Qt::Vertical);
    if (!ejesX.isEmpty() && !ejesY.isEmpty()) {
        auto *ejeX = static_cast<QDateTimeAxis *>(ejesX.first());
        auto *ejeY = static_cast<QValueAxis *>(ejesY.first());
        // Without points the axes still get a valid range: yesterday to today, and 0 to 1.
        if (serie.isEmpty()) {
            const QDateTime hoy(db::Clock::today(), QTime(0, 0));
            ejeX->setRange(hoy.addDays(-1), hoy);
            ejeY->setRange(0, 1);
        } else {
            const QDateTime primero = QDateTime::fromMSecsSinceEpoch(qint64(serie.first().x()));
            QDateTime ultimo = QDateTime::fromMSecsSinceEpoch(qint64(serie.last().x()));
            // With a single date both ends would coincide, so the range is widened to one day.
            if (ultimo <= primero)
                ultimo = primero.addDays(1);
            ejeX->setRange(primero, ultimo);
            // Five per cent of the spread is left above and below: values from 100 to 200 show 95
            // to 205. A flat line has no spread and takes five per cent of its value, at least 1:
            // 100 shows 95 to 105, and 0 shows -1 to 1.
            const double margen = maxY > minY ? (maxY - minY) * 0.05 : qMax(1.0, qAbs(maxY) * 0.05);
            ejeY->setRange(minY - margen, maxY + margen);
        }
    }
}

bool HistoriaArticulo::grafico_visible() const
{
    return Paginas->currentWidget() == VistaGrafico;
}

// The caption names the view the next press brings. Until the first press the button keeps the
// caption it was built with.
void HistoriaArticulo::alterne_grafico()
{
    if (grafico_visible()) {
        Paginas->setCurrentIndex(0);
        BtHistorico->setText(QStringLiteral("F5:Gráfico"));
        Rejilla->setFocus();
    } else {
        Paginas->setCurrentWidget(VistaGrafico);
        BtHistorico->setText(QStringLiteral("F5:Tabla"));
    }
}

void HistoriaArticulo::alterne_vista()
{
    // Qt Charts draws lines flat; the depth view raises the line with a thicker pen and its shadow.
    vista3d_ = !vista3d_;
    QPen pluma = Serie->pen();
    pluma.setWidthF(vista3d_ ? 4.0 : 2.0);
    Serie->setPen(pluma);
    Grafico->setDropShadowEnabled(vista3d_);
    if (vista3d_) {
        // The view owns its effect and deletes it when another one or null is set, so a new shadow
        // is made each time and no pointer to it is kept.
        auto *sombra = new QGraphicsDropShadowEffect;
        sombra->setOffset(4, 4);
        sombra->setBlurRadius(6);
        VistaGrafico->setGraphicsEffect(sombra);
    } else {
        VistaGrafico->setGraphicsEffect(nullptr);
    }
}

// On a letter sheet of 8.5 by 11 inches the box starts at 0.85 and 3.67 and measures 6.8 by 6.23,
// which makes an image of about 1020 by 935 pixels.
print::Document HistoriaArticulo::pagina_grafico() const
{
    const print::PageSize hoja = print::PageSize::letter();
    const double x = hoja.width / 10, y = hoja.height / 3;
    const double ancho = hoja.width * 9 / 10 - x, alto = hoja.height * 9 / 10 - y;
    // The chart drawn at 150 dots per inch for the box it fills.
    QImage imagen(QSize(int(ancho * 150), int(alto * 150)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. The chart keeps its proportions when rendered, so the
    // part of the box it does not cover must already be white.
    imagen.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed to the canvas.
        QPainter pintor(&imagen);
        pintor.setRenderHint(QPainter::Antialiasing);
        Grafico->scene()->render(&pintor, QRectF(QPointF(0, 0), imagen.size()), Grafico->sceneBoundingRect());
    }
    print::RecordingCanvas canvas(hoja);
    canvas.setTitle(windowTitle());
    canvas.drawImage(x, y, ancho, alto, imagen);
    return canvas.takeDocument();
}

void HistoriaArticulo::configure_impresora()
{
    TdtSetupForm::muestre(trabajo_);
}

bool HistoriaArticulo::imprima_grafico()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const print::Document pagina = pagina_grafico();
    QString error;
    bool ok = true;
    switch (trabajo_.destination) {
    case print::Destination::Printer:
        ok = print::printDocument(pagina, trabajo_, &error);
        break;
    case print::Destination::Preview:
        // This case returns by itself, so it takes the wait cursor off here, before the preview
        // opens; the other cases share the restore after the switch. Each override needs exactly
        // one restore.
        QApplication::restoreOverrideCursor();
        TFormMyPreview::muestre(trabajo_, pagina, this);
        return true;
    case print::Destination::File:
        ok = print::writeFile(pagina, trabajo_, &error);
        break;
    }
    QApplication::restoreOverrideCursor();
    if (!ok)
        ui::dialogs().error(error.isEmpty() ? QStringLiteral("No se pudo imprimir el gráfico.") : error);
    return ok;
}
