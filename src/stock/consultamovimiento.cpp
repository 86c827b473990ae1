/*
 * Runs one of three stock-movement procedures for an item and a period, lists the rows with
 * totals, and opens the document behind a row. The kind passed to the constructor picks the
 * procedure, the extra columns and the extra header boxes. Construction takes the hand-off values,
 * builds the controls, reads the document types and only then connects the dates; the first
 * activation runs the first query through cargue(). From a row, consulte() goes from short name to
 * type code through tipos_, and from code to screen class through kConsultasMovimiento. Grid
 * positions pass through fila_origen() before the dataset is read.
 */
#include "stock/consultamovimiento.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/cajatercero.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/listaconsulta.h"
#include "stock/existencias.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstddef>
#include <exception>
#include <span>

namespace {

const QString kFormatoMovimiento = QStringLiteral("#,###.00");

// The consultation screen of each document type a movement row can open.
struct ConsultaDeTipo {
    int tipo;
    const char *clase;
};
// pantalla_consulta() searches this table, and lea_tipos() uses the same search to settle shared
// short names, so a row added here can change both what F4 opens and which code a name gets.
const ConsultaDeTipo kConsultasMovimiento[] = {
    {11, "Tfedtentrada"},     {12, "Tfedtsalidas"},     {13, "Tfedttraslado"},   {14, "Tfedtajuste"},
    {15, "Tfedtensambles"},   {16, "Tfedtdesensamble"}, {21, "Tfconsfactcomp"},  {22, "Tfconsremiprov"},
    {24, "Tfconsdevolcomp"},  {31, "Tfconsfactventa"},  {32, "Tfconsremision"},  {33, "Tfconsdevolucion"},
};

// The columns of the movement rows (a caption left empty: hidden).
QList<ColumnaConsulta> columnas_movimiento(ConsultaMovimiento::Clase clase)
{
    using C = ConsultaMovimiento::Clase;
    QList<ColumnaConsulta> c = {
        {"TIPODOC", db::FieldType::Text, 8, "Tipo doc."},
        {"PREFIJO", db::FieldType::Text, 4, "Prefijo"},
        {"NUMERO", db::FieldType::Text, clase == C::Tercero ? 6 : 8, "Número"},
        {"FECHA", db::FieldType::Date, 0, "Fecha"},
        {"CONCEPTO", db::FieldType::Text, 60, "Concepto"},
    };
    if (clase == C::Tercero)
        c.append({"LOTE", db::FieldType::Text, 15, "LOTE"});
    c.append({"CANTENT", db::FieldType::Decimal, 0, "Entradas"});
    c.append({"CANTSAL", db::FieldType::Decimal, 0, "Salidas"});
    // Hidden, yet needed: id_actual() reads the document's id from this column.
    c.append({"IDMOV", db::FieldType::Integer, 0, ""});
    if (clase == C::Lote) {
        c.append({"NIT", db::FieldType::Text, 20, ""});
        c.append({"CONS", db::FieldType::Integer, 0, ""});
    } else if (clase == C::Tercero) {
        c.append({"CONS", db::FieldType::Integer, 0, ""});
        c.append({"ENT", db::FieldType::Text, 1, ""});
    }
    return c;
}

}  // namespace

ConsultaMovimiento::ConsultaMovimiento(Clase clase, QWidget *parent) : ui::ScreenBase(parent), clase_(clase)
{
    switch (clase) {
    case Clase::Articulo:
        setObjectName(QStringLiteral("Tfmovarti"));
        setWindowTitle(QStringLiteral("Movimiento por artículo"));
        break;
    case Clase::Lote:
        setObjectName(QStringLiteral("Tfmovlote"));
        setWindowTitle(QStringLiteral("Movimiento por lote"));
        break;
    case Clase::Tercero:
        setObjectName(QStringLiteral("Tfmovtercero"));
        setWindowTitle(QStringLiteral("Movimiento por tercero"));
        break;
    }

    // The hand-off fields: the item, warehouse and period are taken and cleared; the lot, its expiry
    // and the NIT stay with TfdmArt until an opener writes them again.
    if (fdm) {
        articulo_ = tome_texto(fdm->articulo_buscado);
        sucursal_ = fdm->agencia_usuario;
    }
    const QDate hoy = db::Clock::today();
    // The default period is the current month. In February of a leap year it starts on the 1st;
    // adding a month gives 1 March, and a day less gives 29 February, so the length of the month
    // is not worked out by hand.
    QDate desde(hoy.year(), hoy.month(), 1);
    QDate hasta = desde.addMonths(1).addDays(-1);
    if (clase == Clase::Articulo && fdm) {
        // Each end is replaced on its own, and a text that gives no valid date leaves the default.
        // Opened in March with only a start of 10 January, the screen covers 10 January to 31
        // March.
        const QDate inicial = TFExistencias::fecha_de_texto(tome_texto(fdm->fecha_inicial_consulta));
        const QDate final_ = TFExistencias::fecha_de_texto(tome_texto(fdm->fecha_final_consulta));
        if (inicial.isValid())
            desde = inicial;
        if (final_.isValid())
            hasta = final_;
    }
    if (clase != Clase::Articulo && fdmArt) {
        bodega_ = tome_texto(fdmArt->bodega_consulta);
        if (clase == Clase::Lote) {
            lote_ = fdmArt->lote_consulta.trimmed();
            vencimiento_ = fdmArt->vencimiento_lote_consulta.trimmed();
        } else {
            tercero_ = fdmArt->tercero_consulta.trimmed();
        }
    }

    cree_controles();
    // Set while dateChanged is still unconnected, so that filling the boxes runs no query.
    DtDesde->setDate(desde);
    DtHasta->setDate(hasta);

    EdArticulo->setText(articulo_);
    QString descripcion;
    if (fdmArt && !articulo_.isEmpty())
        fdmArt->desc_articulo(articulo_, descripcion);
    EdDescripcion->setText(descripcion);
    // The boxes of another kind stay null, so this test and the one for EdTercero stand for the
    // kind of screen.
    if (EdLote) {
        EdLote->setText(lote_);
        EdVence->setText(vencimiento_);
    }
    if (EdTercero) {
        EdTercero->setText(tercero_);
        EdNombre->setText(tercero_.isEmpty() ? QString() : nombre_tercero(tercero_));
    }
    lea_tipos();

    // A change of either date runs the query again; the first query runs on the first activation,
    // with both dates set.
    connect(DtDesde, &QDateEdit::dateChanged, this, [this] { cargue(); });
    connect(DtHasta, &QDateEdit::dateChanged, this, [this] { cargue(); });
    siga_activacion(this, [this] { activar(); });
    // Must stay last: until it is true cargue() returns false without touching the dataset,
    // whatever called it.
    creado_ = true;
}

ConsultaMovimiento::~ConsultaMovimiento() = default;

void ConsultaMovimiento::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(4);

    auto *cabeza = new QHBoxLayout;
    cabeza->setSpacing(6);
    auto *lbDesde = new QLabel(QStringLiteral("Fecha desde:"), this);
    DtDesde = fecha_consulta(this, "DtDesde");
    lbDesde->setBuddy(DtDesde);
    auto *lbHasta = new QLabel(QStringLiteral("Fecha hasta:"), this);
    DtHasta = fecha_consulta(this, "DtHasta");
    lbHasta->setBuddy(DtHasta);
    cabeza->addWidget(lbDesde);
    cabeza->addWidget(DtDesde);
    cabeza->addWidget(lbHasta);
    cabeza->addWidget(DtHasta);
    cabeza->addSpacing(8);
    cabeza->addWidget(new QLabel(QStringLiteral("Artículo:"), this));
    EdArticulo = caja_consulta(this, "EdArticulo", 110);
    EdDescripcion = caja_consulta(this, "EdDescripcion", 0);
    EdDescripcion->setMinimumWidth(200);
    cabeza->addWidget(EdArticulo);
    cabeza->addWidget(EdDescripcion, 1);
    capa->addLayout(cabeza);

    auto *segunda = new QHBoxLayout;
    segunda->setSpacing(6);
    if (clase_ == Clase::Lote) {
        segunda->addWidget(new QLabel(QStringLiteral("Lote:"), this));
        EdLote = caja_consulta(this, "EdLote", 130);
        segunda->addWidget(EdLote);
        segunda->addWidget(new QLabel(QStringLiteral("Fecha vencimiento:"), this));
        EdVence = caja_consulta(this, "EdVence", 100);
        segunda->addWidget(EdVence);
    } else if (clase_ == Clase::Tercero) {
        segunda->addWidget(new QLabel(QStringLiteral("Tercero:"), this));
        EdTercero = caja_consulta(this, "EdTercero", 130);
        EdNombre = caja_consulta(this, "EdNombre", 0);
        EdNombre->setMinimumWidth(200);
        segunda->addWidget(EdTercero);
        segunda->addWidget(EdNombre, 1);
    }
    segunda->addStretch();
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    segunda->addWidget(CbFiltros);
    capa->addLayout(segunda);

    // The movement rows: read-only, fields defined here so that the grid has its captions before the
    // first query.
    CMovimiento = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CMovimiento"), this);
    CMovimiento->setObjectName(QStringLiteral("CMovimiento"));
    CMovimiento->setProviderName(QStringLiteral("QMovimiento"));
    CMovimiento->setReadOnly(true);
    // The names after the colons must match those cargue() sets: ARTI, DESDE, HASTA and SUCURSAL
    // for the three kinds, BODEGA for lot and third party, LOTE for the lot and NIT for the third
    // party. A name changed here must change there too.
    switch (clase_) {
    case Clase::Articulo:
        CMovimiento->setCommandText(QStringLiteral("select * from MOVARTI_CANTIDADES(:ARTI, :DESDE, :HASTA, :SUCURSAL)"));
        break;
    case Clase::Lote:
        CMovimiento->setCommandText(
            QStringLiteral("select * from MOVLOTES_DESDE_HASTA(:ARTI, :BODEGA, :LOTE, :DESDE, :HASTA, :SUCURSAL)"));
        break;
    case Clase::Tercero:
        CMovimiento->setCommandText(
            QStringLiteral("select * from MOVTERCERO_DESDE_HASTA(:ARTI, :BODEGA, :NIT, :DESDE, :HASTA, :SUCURSAL)"));
        break;
    }
    // One list feeds both the dataset's fields and the double-click handling further down, so the
    // two name the same columns. lista is only a view of it and owns nothing.
    const QList<ColumnaConsulta> columnas = columnas_movimiento(clase_);
    const std::span<const ColumnaConsulta> lista(columnas.constData(), std::size_t(columnas.size()));
    defina_columnas(*CMovimiento, lista, 4);

    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, CMovimiento, "GrMovimiento", "FiltrosMovimiento");
    OrdenMovimiento = rejilla.orden;
    GrMovimiento = rejilla.rejilla;
    FiltrosMovimiento = rejilla.filtros;
    GrMovimiento->setExportName(clase_ == Clase::Articulo ? QStringLiteral("ConsMovArti")
                                : clase_ == Clase::Lote   ? QStringLiteral("ConsMovlote")
                                                          : QStringLiteral("ConsMovterc"));
    GrMovimiento->setNumberFormat(QStringLiteral("CANTENT"), kFormatoMovimiento);
    GrMovimiento->setNumberFormat(QStringLiteral("CANTSAL"), kFormatoMovimiento);
    GrMovimiento->setStretchColumn(QStringLiteral("CONCEPTO"));
    // The item's movement: selected cells in white, the focused one in yellow.
    if (clase_ == Clase::Articulo)
        GrMovimiento->setSelectionTextColours(Qt::white, Qt::yellow);
    capa->addWidget(FiltrosMovimiento);
    capa->addWidget(GrMovimiento, 1);
    PieMovimiento = new ui::GridFooter(GrMovimiento, this);
    PieMovimiento->setObjectName(QStringLiteral("PieMovimiento"));
    PieMovimiento->setSumColumns({QStringLiteral("CANTENT"), QStringLiteral("CANTSAL")});
    capa->addWidget(PieMovimiento);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    BtActualizar = ui::keyButton(QStringLiteral("F5: Actualizar"), this, "BtActualizar");
    BtConsultar = ui::keyButton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtSalir = ui::keyButton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    teclas->addWidget(BtActualizar);
    teclas->addWidget(BtConsultar);
    teclas->addStretch();
    teclas->addWidget(BtSalir);
    capa->addLayout(teclas);

    connect(BtActualizar, &QPushButton::clicked, this, [this] { cargue(); });
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // A double click on a row opens its document, as F4 does.
    doble_clic_en_columnas(GrMovimiento, lista, [this] { consulte(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosMovimiento->muestre(si); });
    resize(900, 480);
}

void ConsultaMovimiento::lea_tipos()
{
    // The catalogue of document types, read once: a row's short name gives its type code. Some short
    // names serve two types ("ENTRADA" is also 198, "Entrada al modulo", which sorts before "Entrada
    // de inventario"): the type that has a consultation screen wins, then the first by long name, so
    // an entry's row opens the entry.
    if (!fdm)
        return;
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select TIDO_COD, TIDO_NOMCORTO from TIPO_DOCUMENTO order by TIDO_NOMLARGO"))) {
            const QString corto = r.text(1).trimmed();
            const int tipo = r.value(0).toInt();
            // A blank name is left out of the map, so a movement row with no short name gives code
            // 0 and opens nothing.
            if (corto.isEmpty())
                continue;
            // A name already held is replaced only when its code has no screen and the new one
            // has. ENTRADA arrives first with 198, which has none, and is stored; 11 then arrives
            // with Tfedtentrada and takes its place. Were 11 first, 198 would be turned away, and
            // between two codes with screens the earlier stays.
            if (!tipos_.contains(corto) || (pantalla_consulta(tipos_.value(corto)).isEmpty() && !pantalla_consulta(tipo).isEmpty()))
                tipos_.insert(corto, tipo);
        }
    } catch (const std::exception &e) {
        // If the read fails the map stays empty: the screen can still list movements, but
        // tipo_actual() gives 0 and F4 opens nothing.
        fdm->ENoManejada(e);
    }
}

QString ConsultaMovimiento::pantalla_consulta(int tipo)
{
    for (const ConsultaDeTipo &c : kConsultasMovimiento)
        if (c.tipo == tipo)
            return QString::fromLatin1(c.clase);
    return {};
}

QDate ConsultaMovimiento::desde() const { return DtDesde->date(); }
QDate ConsultaMovimiento::hasta() const { return DtHasta->date(); }

void ConsultaMovimiento::activar()
{
    GrMovimiento->setFocus();
    cargue();
}

// Only the dates are read from the controls; the other parameters come from values fixed at
// creation. The dataset is closed first, then its parameters are all set again before
// relea_consulta() reloads it with the filters, the order and the grid, so a run does not lean on
// the values of the one before.
bool ConsultaMovimiento::cargue()
{
    if (!creado_)
        return false;
    CMovimiento->close();
    CMovimiento->setParam(QStringLiteral("ARTI"), articulo_);
    CMovimiento->setParam(QStringLiteral("DESDE"), DtDesde->date());
    CMovimiento->setParam(QStringLiteral("HASTA"), DtHasta->date());
    CMovimiento->setParam(QStringLiteral("SUCURSAL"), sucursal_);
    // Set only for the kinds whose command text names the parameter, as are LOTE and NIT below.
    if (clase_ != Clase::Articulo)
        CMovimiento->setParam(QStringLiteral("BODEGA"), bodega_);
    if (clase_ == Clase::Lote)
        CMovimiento->setParam(QStringLiteral("LOTE"), lote_);
    if (clase_ == Clase::Tercero)
        CMovimiento->setParam(QStringLiteral("NIT"), tercero_);
    return relea_consulta(*CMovimiento, FiltrosMovimiento, OrdenMovimiento, GrMovimiento);
}

// The grid's current row need not be the dataset's row once the user has sorted, so the position
// is translated through OrdenMovimiento. Callers treat a negative result as no row.
int ConsultaMovimiento::fila_origen() const
{
    return fila_consulta(GrMovimiento, OrdenMovimiento);
}

// Moves the dataset's current row to the one selected in the grid, although the method is const,
// and reads the short name there. The tests run left to right, so setCurrentRow() is not tried
// with a negative row or a closed dataset.
int ConsultaMovimiento::tipo_actual() const
{
    const int fila = fila_origen();
    if (fila < 0 || !CMovimiento->isActive() || !CMovimiento->setCurrentRow(fila))
        return 0;
    // Trimmed as the keys were in lea_tipos(); the match is case-sensitive, and an unknown name
    // gives 0.
    return tipos_.value(CMovimiento->text(QStringLiteral("TIPODOC")).trimmed(), 0);
}

// Repeats the positioning of tipo_actual() instead of relying on it, so the two can be called in
// either order or alone.
qint64 ConsultaMovimiento::id_actual() const
{
    const int fila = fila_origen();
    if (fila < 0 || !CMovimiento->isActive() || !CMovimiento->setCurrentRow(fila))
        return 0;
    return CMovimiento->value(QStringLiteral("IDMOV")).toLongLong();
}

// Type and id are read from the same row, one after the other. A row of type 31 with id 5120 asks
// for Tfconsfactventa with 31 and the text 5120; code 0 stops before that.
QWidget *ConsultaMovimiento::consulte()
{
    const int tipo = tipo_actual();
    if (tipo == 0 || !fdm)
        return nullptr;
    return abra_consulta_documento(pantalla_consulta(tipo), tipo, QString::number(id_actual()));
}

// F5 and F4 do what their buttons do and count as handled whatever the outcome; other keys go to
// the base class.
bool ConsultaMovimiento::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        cargue();
        return true;
    case Qt::Key_F4:
        consulte();
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}
