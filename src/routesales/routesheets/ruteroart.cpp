/*
 * Shows the goods of one route sheet article by article and prints them. The window copies the
 * sheet's id from fdmfact->id_rutero when it is built, queries the stored procedure once for the
 * grid and again for the header's single row, and passes the id on through
 * fdmfact->id_rutero_impresion. That field must be set before the dialog opens, because the
 * dialog's constructor takes it and loads the rows there. Printing then only chooses a report by
 * the company's settings, fills it from the rows in memory and sends it to the preview. Query
 * errors go to fdm->ENoManejada and leave the screen open without data.
 */
#include "routesales/routesheets/ruteroart.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/principal.h"
#include "shell/reportes.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

// The dialog's query, with a positional parameter. The window's grid and its header carry their
// own texts over the same procedure, so a change of its name or arguments has to be made in all
// three.
const QString kConsulta = QStringLiteral("select * from RUTERO_CONSOLIDADO_ARTICULO(?)");

// Without fdm the answer is an empty text, which no caller takes for "SI", so each of them falls
// to its default: "ruteroartcant" for the report, the route instead of the district for the
// header.
QString rutero(const char *propiedad)
{
    return fdm ? fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("RUTERO"), QString::fromUtf8(propiedad)).trimmed()
               : QString();
}

// Builds a box that only displays: read-only and without focus, so that Tab and clicks pass it by.
// An ancho of 0 leaves the width to the layout, which is how the name boxes can stretch.
QLineEdit *caja(QWidget *padre, const char *nombre, int ancho = 0)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    if (ancho > 0)
        c->setFixedWidth(ancho);
    return c;
}

}  // namespace

namespace ruteros {

QString carpeta_reportes_facturacion() { return QStringLiteral("Facturacion/Reportes"); }

// With the breaks by group and subgroup the separation of the units is not asked.
QString reporte_rutero_articulo()
{
    // The match is exact after the trim done in rutero(): "SI " with a blank counts as yes, while
    // "Si" or "1" falls through to the next case.
    if (rutero("RUTERO POR ARTICULO CON ROMPIMIENTO POR GRUPO Y SUBGRUPO") == QLatin1String("SI"))
        return QStringLiteral("ruteroart");
    if (rutero("SEPARAR UNIDADES ALTERNATIVAS Y PRINCIPALES AL IMPRIMIR") == QLatin1String("SI"))
        return QStringLiteral("ruteroartsinf");
    return QStringLiteral("ruteroartcant");
}

}  // namespace ruteros

// --- the view ----------------------------------------------------------------------------------------

Tfruteroart::Tfruteroart(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfruteroart"));
    setWindowTitle(QStringLiteral("Rutero por artículo"));
    // Copied once, so the window stays on this sheet even if another screen changes
    // fdmfact->id_rutero afterwards.
    id_ = fdmfact ? fdmfact->id_rutero.trimmed() : QString();
    // Read before the widgets are built: the text of LbRuta and, later, the choice between the
    // district's and the route's name in muestre_encabezado() both depend on it, and they have to
    // agree.
    distrito_ = rutero("TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO") == QLatin1String("SI");

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *cabeza = new QGridLayout;
    EdNumero = caja(this, "EdNumero", 110);
    EdFecha = caja(this, "EdFecha", 90);
    EdVehiculo = caja(this, "EdVehiculo", 90);
    EdConductor = caja(this, "EdConductor", 110);
    EdNomConductor = caja(this, "EdNomConductor");
    EdHora = caja(this, "EdHora", 90);
    EdAuxiliar1 = caja(this, "EdAuxiliar1", 110);
    EdNomAuxiliar1 = caja(this, "EdNomAuxiliar1");
    EdAuxiliar2 = caja(this, "EdAuxiliar2", 110);
    EdNomAuxiliar2 = caja(this, "EdNomAuxiliar2");
    EdRuta = caja(this, "EdRuta");
    EdAseguradora = caja(this, "EdAseguradora");
    LbRuta = new QLabel(distrito_ ? QStringLiteral("Distrito:") : QStringLiteral("Ruta:"), this);
    LbRuta->setObjectName(QStringLiteral("LbRuta"));
    // The texts carry accents in UTF-8, so they go through fromUtf8; fromLatin1, enough for the
    // plain object names, would garble "Número:".
    auto etiqueta = [this](const char *texto) { return new QLabel(QString::fromUtf8(texto), this); };
    cabeza->addWidget(etiqueta("Número:"), 0, 0);
    cabeza->addWidget(EdNumero, 0, 1);
    cabeza->addWidget(etiqueta("Fecha:"), 0, 2);
    cabeza->addWidget(EdFecha, 0, 3);
    cabeza->addWidget(etiqueta("Vehículo:"), 0, 4);
    cabeza->addWidget(EdVehiculo, 0, 5);
    cabeza->addWidget(etiqueta("Conductor:"), 1, 0);
    cabeza->addWidget(EdConductor, 1, 1);
    // The names span columns 2 to 5, so they gain the width that the stretch of column 5 gives
    // below.
    cabeza->addWidget(EdNomConductor, 1, 2, 1, 4);
    cabeza->addWidget(etiqueta("Hora de salida:"), 1, 6);
    cabeza->addWidget(EdHora, 1, 7);
    cabeza->addWidget(etiqueta("Auxiliar1:"), 2, 0);
    cabeza->addWidget(EdAuxiliar1, 2, 1);
    cabeza->addWidget(EdNomAuxiliar1, 2, 2, 1, 4);
    cabeza->addWidget(LbRuta, 2, 6);
    cabeza->addWidget(EdRuta, 2, 7);
    cabeza->addWidget(etiqueta("Auxiliar 2:"), 3, 0);
    cabeza->addWidget(EdAuxiliar2, 3, 1);
    cabeza->addWidget(EdNomAuxiliar2, 3, 2, 1, 4);
    cabeza->addWidget(etiqueta("Aseguradora:"), 3, 6);
    cabeza->addWidget(EdAseguradora, 3, 7);
    cabeza->setColumnStretch(5, 1);
    cabeza->setColumnStretch(7, 1);
    capa->addLayout(cabeza);

    CkFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CkFiltros->setObjectName(QStringLiteral("CkFiltros"));
    CkFiltros->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(CkFiltros);

    QRuteroArt = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QRuteroArt"), this);
    QRuteroArt->setObjectName(QStringLiteral("QRuteroArt"));
    QRuteroArt->setProviderName(QStringLiteral("QRuteroArt"));
    QRuteroArt->setCommandText(QStringLiteral("select * from RUTERO_CONSOLIDADO_ARTICULO(:ID)"));
    // The fields the grid is meant to show, declared ahead of open(). The select brings others
    // too, and those are hidden by name after opening, so a column added to the procedure needs a
    // place in one list or the other. Decimals carry a length of 0 because largo only matters for
    // text.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
    } campos[] = {{"CODIGO", "Artículo", db::FieldType::Text, 20},     {"DESCRIPCION", "Descripción", db::FieldType::Text, 60},
                  {"REFERENCIA", "Referencia", db::FieldType::Text, 20}, {"BODEGA", "Bod.", db::FieldType::Text, 2},
                  {"STAND", "Stand", db::FieldType::Text, 20},          {"CANT", "Cantidad", db::FieldType::Decimal, 0},
                  {"LOTE", "Lote", db::FieldType::Text, 15},            {"UNIDAD", "Unidad", db::FieldType::Text, 8},
                  {"CAJAS", "Cajas", db::FieldType::Decimal, 0}};
    for (const auto &c : campos) {
        db::Field &f = QRuteroArt->addField(QString::fromLatin1(c.campo), c.tipo, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.readOnly = true;
    }
    QRuteroArt->setReadOnly(true);
    DgArticulos = new ui::DataGrid(this);
    DgArticulos->setObjectName(QStringLiteral("DgArticulos"));
    DgArticulos->setExportName(QStringLiteral("RuteroArticulo"));
    DgArticulos->setModel(QRuteroArt);
    DgArticulos->setRowsAddable(false);
    for (const char *c : {"CANT", "CAJAS"})
        DgArticulos->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,##0.00"));
    DgArticulos->setStretchColumn(QStringLiteral("DESCRIPCION"));
    Filtros = new FilaFiltros(DgArticulos, nullptr, this);
    Filtros->setObjectName(QStringLiteral("FiltrosArticulos"));
    capa->addWidget(Filtros);
    capa->addWidget(DgArticulos, 1);
    // The check box starts unticked and toggled() comes only on a change, so the row has to be
    // hidden by hand once to match it.
    Filtros->muestre(false);
    connect(CkFiltros, &QCheckBox::toggled, Filtros, [this](bool si) { Filtros->muestre(si); });

    auto *botones = new QHBoxLayout;
    BtImprimir = ui::keyButton(QStringLiteral("F2: Imprimir"), this, "BtImprimir");
    BtSalir = ui::keyButton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    botones->addStretch(1);
    botones->addWidget(BtImprimir);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);

    // An empty or non-numeric id becomes 0 here, so the query still runs, with 0 as the sheet.
    QRuteroArt->setParam(QStringLiteral("ID"), id_.toInt());
    // When open() fails, the hiding of columns is skipped with it, the error is reported and the
    // window stays up; muestre_encabezado() then finds the dataset inactive and leaves the boxes
    // empty.
    try {
        QRuteroArt->open();
        // The sheet's columns and those only the print reads stay out of the grid.
        for (const char *c : {"PREFIJO", "NUMERO", "FECHA", "RUTA", "NOMRUTA", "CONDUCTOR", "NOMCOND", "AUXILIAR1", "AUXILIAR2", "NOMAUX1",
                              "NOMAUX2", "VEHICULO", "ASEGURA", "HORASAL", "ZONA", "NOMZONA", "VALOR", "ALTERNATIVAS", "PRINCIPALES",
                              "PESOTOT", "CODFAM", "CODGRP", "CODSUBG", "CODMARC", "CODSUBM", "NOMFAM", "NOMGRP", "NOMSUBG", "NOMMARC",
                              "NOMSUBM"})
            QRuteroArt->setFieldVisible(QString::fromLatin1(c), false);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    muestre_encabezado();
    DgArticulos->setFocus();
}

Tfruteroart::~Tfruteroart() = default;

// The sheet's values repeat on every row: the first one gives them.
void Tfruteroart::muestre_encabezado()
{
    // A sheet without goods shows no header either, and the second query is spared.
    if (!QRuteroArt->isActive() || QRuteroArt->isEmpty())
        return;
    // The header's columns are not the grid's: read from the first row.
    const QList<db::Row> filas = [this] {
        // The error path returns an empty list, so a failed query ends the method in the same way
        // as one without rows.
        try {
            return fdm->Velquor.select(QStringLiteral("select first 1 PREFIJO, NUMERO, FECHA, VEHICULO, CONDUCTOR, NOMCOND, HORASAL, "
                                                      "AUXILIAR1, NOMAUX1, AUXILIAR2, NOMAUX2, NOMRUTA, NOMZONA, ASEGURA "
                                                      "from RUTERO_CONSOLIDADO_ARTICULO(?)"),
                                       {id_.toInt()});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return QList<db::Row>();
        }
    }();
    if (filas.isEmpty())
        return;
    // The values are read by position in the select: 0 and 1 are the prefix and number, 11 the
    // route's name, 12 the district's. A column inserted in the middle of that select moves all
    // those after it.
    const db::Row &r = filas.first();
    EdNumero->setText(r.text(0).trimmed() + u' ' + r.text(1).trimmed());
    EdFecha->setText(r.value(2).toDate().toString(QStringLiteral("yyyy/MM/dd")));
    EdVehiculo->setText(r.text(3).trimmed());
    EdConductor->setText(r.text(4).trimmed());
    EdNomConductor->setText(r.text(5).trimmed());
    EdHora->setText(r.value(6).isNull() ? QString() : r.value(6).toTime().toString(QStringLiteral("HH:mm")));
    EdAuxiliar1->setText(r.text(7).trimmed());
    EdNomAuxiliar1->setText(r.text(8).trimmed());
    EdAuxiliar2->setText(r.text(9).trimmed());
    EdNomAuxiliar2->setText(r.text(10).trimmed());
    EdRuta->setText((distrito_ ? r.text(12) : r.text(11)).trimmed());
    EdAseguradora->setText(r.text(13).trimmed());
}

bool Tfruteroart::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F8:
        imprima();
        return true;
    case Qt::Key_F2:
        // The button names F2, but the key that prints is F8.
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}

void Tfruteroart::imprima()
{
    // Without fdmfact there is nowhere to leave the id for the dialog, so nothing is opened.
    if (!fdmfact)
        return;
    fdmfact->id_rutero_impresion = id_;
    abra_pantalla(QStringLiteral("Tfimpruteroart"), true);
}

// --- the print dialog ------------------------------------------------------------------------------------

Tfimpruteroart::Tfimpruteroart(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfimpruteroart"));
    setWindowTitle(QStringLiteral("Imprimir rutero artículo"));
    // Taken rather than just read: an opening that was not given a fresh id finds an empty text
    // and loads nothing.
    id_ = fdmfact ? tome_texto(fdmfact->id_rutero_impresion).trimmed() : QString();

    auto *capa = new QVBoxLayout(this);
    LbMensaje = new QLabel(QStringLiteral("Prepare la impresora y presione Imprimir para generar el rutero"), this);
    LbMensaje->setObjectName(QStringLiteral("LbMensaje"));
    LbMensaje->setWordWrap(true);
    LbMensaje->setAlignment(Qt::AlignCenter);
    capa->addWidget(LbMensaje, 1);
    auto *botones = new QHBoxLayout;
    BtImprimir = ui::keyButton(QStringLiteral("F2: Imprimir"), this, "BtImprimir");
    BtDisenar = ui::keyButton(QStringLiteral("Diseñar"), this, "BtDisenar");
    BtSalir = ui::keyButton(QStringLiteral("ESC: Salir"), this, "BtSalir");
    BtDisenar->setVisible(fdm && fdm->usuario_administrador);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtDisenar, &QPushButton::clicked, this, [this] { disene(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    botones->addWidget(BtImprimir);
    botones->addWidget(BtDisenar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    setFixedSize(324, 140);
    // Enter presses the print button, which holds the cursor.
    BtImprimir->setFocusPolicy(Qt::StrongFocus);
    BtImprimir->setFocus();

    // The rows are read once and kept, so printing again needs no new query and shows the sheet as
    // it stood when the dialog opened.
    if (fdm && !id_.isEmpty()) {
        try {
            const QList<db::Row> filas = fdm->Velquor.select(kConsulta, {id_.toInt()});
            // The column names come from the first row. An empty result leaves both lists empty,
            // and imprima() stops on that.
            if (!filas.isEmpty())
                for (const db::ColumnInfo &c : filas.first().columns())
                    columnas_ << c.name;
            for (const db::Row &f : filas)
                filas_ << f.values();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
}

Tfimpruteroart::~Tfimpruteroart() = default;

int Tfimpruteroart::filas() const { return int(filas_.size()); }

bool Tfimpruteroart::imprima()
{
    // An empty id, a sheet without goods and a failed query all end here with the same false.
    // Since rows can only have been loaded through fdm, this test also covers the uses of fdm
    // further down.
    if (filas_.isEmpty())
        return false;
    const QString nombre = ruteros::reporte_rutero_articulo();
    std::optional<report::Definition> definicion = cargue_reporte(ruteros::carpeta_reportes_facturacion(), nombre);
    if (!definicion)
        return false;
    // Shared pointers let the layout hold the report, and the preview the layout, once the locals
    // of this method are gone.
    auto r = std::make_shared<report::Report>(*definicion);
    r->setParameter(QStringLiteral("NomCia"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r->setParameter(QStringLiteral("Usuario"), QStringLiteral("Impreso por:") + fdm->nombre_usuario);
    r->setParameter(QStringLiteral("Version"), fprincipal ? fprincipal->version_sistema : QString());
    r->setRows(columnas_, filas_);
    print::ReportJob job;
    // The title written in the report's definition names the job, and the dialog's own title
    // serves when that one is empty.
    job.title = r->definition().title.isEmpty() ? windowTitle() : r->definition().title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    auto paginas = std::make_shared<report::Layout>(r);
    paginas->advance(true);
    muestre_en_vista_previa(job, paginas, this, nullptr);
    return true;
}

void Tfimpruteroart::disene()
{
    // The right is tested here as well as on the button's visibility, because the method is public
    // and can be called without the button.
    if (fdm && fdm->usuario_administrador)
        disene_reporte(ruteros::carpeta_reportes_facturacion(), ruteros::reporte_rutero_articulo());
}

bool Tfimpruteroart::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        // The result is not used: the key counts as handled even when there was nothing to print.
        imprima();
        return true;
    }
    return ui::DialogBase::functionKey(key);
}
