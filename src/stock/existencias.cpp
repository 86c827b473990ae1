/*
 * Shows one item's stock by warehouse in a popup, with its costs, lots, third parties and stand
 * data, and collects the quantities to buy. The opener passes the item, date, warehouse and price
 * mode through the shared data modules; the constructor takes them, builds the controls, checks
 * access, and then loads the header, grid and costs. Unit and date changes requery the grid, and
 * each activation refreshes it while keeping typed quantities. Rows are shown through a sorting
 * proxy, so grid positions must be mapped to dataset rows before reading. F5 copies the typed
 * quantities to the purchasing module and closes the popup.
 */
#include "stock/existencias.h"

#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/panelflotante.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "purchasing/dmcmp.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <tuple>

namespace {

const QString kFormatoCantidad = QStringLiteral("#,###.00");
const QString kSinAcceso = QStringLiteral("Acceso no permitido. Consulte con el administrador del sistema.");
// This pattern is used for display and also for the dates handed to other screens as text. It is
// the first one fecha_de_texto tries, so text written with it is read back on the first attempt.
const QString kFormatoFecha = QStringLiteral("yyyy/MM/dd");

// The columns of the stock grid, in order, with their captions; `lectura` for those the user does
// not type in, `suma` for those with a footer sum.
struct ColumnaExistencias {
    // The name is both the dataset field and the key for the grid's format, width and footer sum,
    // so it has to match what the stock query returns.
    const char *nombre;
    db::FieldType tipo;
    // Length of a text field; the numeric and date columns carry 0.
    int largo;
    const char *titulo;
    bool lectura;
    bool suma;
};
// One row here drives the field definition, number format, width and footer sum in cree_controles.
// A new column is added here, and it also goes in kColumnasCompania2 if the stock company's rows
// should fill it. The two columns titled "Bodega" are the warehouse code and its name; the code is
// what other methods look up.
const ColumnaExistencias kColumnas[] = {
    {"SUCURSAL", db::FieldType::Text, 60, "Agencia", true, false},
    {"BODEGA", db::FieldType::Text, 2, "Bodega", false, false},
    {"NOMBOD", db::FieldType::Text, 30, "Bodega", true, false},
    {"STAND", db::FieldType::Text, 15, "Stand", false, false},
    {"EXISTENCIA", db::FieldType::Decimal, 0, "Existencia", true, true},
    {"RESERVADO", db::FieldType::Decimal, 0, "Reservado", true, true},
    {"ORDENADO", db::FieldType::Decimal, 0, "Ordenado", true, true},
    {"PROMEDIO", db::FieldType::Decimal, 0, "Promedio", true, true},
    {"VENTAMES", db::FieldType::Decimal, 0, "Ventas mes", true, true},
    {"FECHACMP", db::FieldType::Date, 0, "Ultima compra", true, false},
    {"CANTCMP", db::FieldType::Decimal, 0, "Ult.Cant.", false, false},
    {"DIAS", db::FieldType::Integer, 0, "Días D.", true, false},
    {"SUGERIDO", db::FieldType::Decimal, 0, "Sugerido", true, true},
    {"COMPRA", db::FieldType::Decimal, 0, "Cant.comprar", false, true},
};

// What the stock company's rows bring (the rest stays empty).
const char *const kColumnasCompania2[] = {"BODEGA",   "EXISTENCIA", "RESERVADO", "ORDENADO", "PROMEDIO", "DIAS",
                                          "SUGERIDO", "VENTAMES",   "FECHACMP",  "STAND",    "CANTCMP"};

// The hidden mark of the rows added locally from the stock company.
const QString kOrigen = QStringLiteral("ORIGEN");

// Builds a right-aligned amount box, read-only unless asked otherwise. A read-only box also
// refuses focus, so that the Tab key passes over it and reaches just the fields the user can
// change.
QLineEdit *caja_importe(QWidget *padre, const char *nombre, bool editable = false)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setAlignment(Qt::AlignRight);
    c->setReadOnly(!editable);
    if (!editable)
        c->setFocusPolicy(Qt::NoFocus);
    c->setMinimumWidth(90);
    return c;
}

// The stock grid's order and filter, with the calling line's warehouse in bold on yellow.
class OrdenBodegas : public OrdenRejilla {
public:
    // The dataset is borrowed, not owned, and must be the same one set as the source model,
    // because resaltada uses mapped source rows to index it directly. The warehouse is copied, so
    // a later change to the popup's own value would not reach the highlight.
    OrdenBodegas(db::ClientDataSet *datos, const QString &bodega, QObject *padre)
        : OrdenRejilla(padre), datos_(datos), bodega_(bodega)
    {
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Only the background and font are overridden, and just for the highlighted warehouse.
        // Text, alignment and editing still come from the base proxy, so highlighting cannot alter
        // the values shown.
        if ((role == Qt::BackgroundRole || role == Qt::FontRole) && index.isValid() && resaltada(index)) {
            if (role == Qt::BackgroundRole)
                return QColor(Qt::yellow);
            QFont f;
            f.setBold(true);
            return f;
        }
        return OrdenRejilla::data(index, role);
    }

private:
    bool resaltada(const QModelIndex &index) const
    {
        // With no calling warehouse nothing is highlighted. Without this test an empty code would
        // match the rows whose warehouse is blank.
        if (bodega_.isEmpty())
            return false;
        const int campo = datos_->fieldIndex(QStringLiteral("BODEGA"));
        if (campo < 0)
            return false;
        // The index belongs to the sorted and filtered view, so its row is translated first. If
        // the third row shown is row 7 of the dataset, row 7 is the one compared. The code is
        // trimmed because bodega_ was trimmed when it was taken.
        const int fila = mapToSource(index).row();
        return datos_->rowValues(fila).value(campo).toString().trimmed() == bodega_;
    }

    db::ClientDataSet *datos_;
    QString bodega_;
};

}  // namespace

// --- creation ------------------------------------------------------------------------------------

TFExistencias::TFExistencias(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("TFExistencias"));
    setWindowTitle(QStringLiteral("Existencias"));

    // What the opener handed over: the item and date are the popup's from now on, the highlighted
    // warehouse and the VAT flag stay for the next one.
    if (fdm)
        articulo_ = tome_texto(fdm->articulo_existencias);
    // This must be read before cree_controles, which passes the warehouse to the proxy by value.
    if (fdmArt)
        bodega_ = fdmArt->bodega_consulta.trimmed();
    if (fdmcmp)
        precio_con_impuestos_ = fdmcmp->precio_con_impuestos;
    // The date of the query; the document screens hand theirs in fecha_documento. A document's date
    // is for this opening only: an opener that hands none (the item search) gets today, not the date
    // of an earlier document.
    QDate fecha;
    if (fdm) {
        // Both dates are taken on every opening although at most one is used, so the one that
        // loses does not remain for a later popup. The query date wins unless it is blank.
        const QString consulta = tome(fdm->fecha_consulta), documento = tome(fdm->fecha_documento);
        fecha = fecha_de_texto(consulta.trimmed().isEmpty() ? documento : consulta);
    }
    if (!fecha.isValid())
        fecha = db::Clock::today();

    // The controls are built before the access check because both outcomes use them: a refusal
    // hides the cost boxes, and a grant fills the header and grid.
    cree_controles();

    acceso_ = fdm && fdm->valide_acceso(modulo_acceso(), 4);
    if (!acceso_) {
        ui::dialogs().information(kSinAcceso);
        muestre_costos(false);
    } else {
        // While this is set, cambio_unidad_o_fecha ignores changes, so filling the unit and date
        // boxes does not run the stock query for a half-prepared header.
        cargando_ = true;
        EdArticulo->setText(articulo_);
        CArticulo->setParam(QStringLiteral("ARTI"), articulo_);
        // If the item is not found, the description stays blank, the rates keep their initial
        // values, and the popup still opens with whatever the stock query returns.
        if (CArticulo->open() && !CArticulo->isEmpty()) {
            EdDescripcion->setText(CArticulo->text(QStringLiteral("ARTI_DES")));
            iva_ = db::toDecimalOrZero(CArticulo->value(QStringLiteral("TAIV_PORC")));
            consumo_ = db::toDecimalOrZero(CArticulo->value(QStringLiteral("ARTI_CONSUMO")));
            EIva->setText(iva_.toPlainString());
        }
        QStringList unidades;
        if (fdmArt && !articulo_.isEmpty())
            fdmArt->lista_unidades(articulo_, unidades);
        EUnidad->addItems(unidades);
        // The item's own unit is preselected. If the list lacks it, the first unit is taken, and
        // with an empty list the index is -1, which makes unidad() return empty text.
        const QString base = CArticulo->isActive() ? CArticulo->text(QStringLiteral("ARTI_UNIDAD")) : QString();
        const int i = EUnidad->findText(base);
        EUnidad->setCurrentIndex(i >= 0 ? i : (EUnidad->count() > 0 ? 0 : -1));
        EFecha->setDate(fecha);
        // The unit and date boxes must already be filled, since abra_existencias reads its
        // parameters from them.
        abra_existencias();
        // Costs need a second permission, apart from the one that opens the popup. Without it they
        // are not even calculated, and costos_ keeps later unit or date changes from calculating
        // them.
        costos_ = fdm->valide_acceso(modulo_acceso(), 5);
        if (costos_)
            calcule_costos(true);
        muestre_costos(costos_);
        cargando_ = false;
    }
    ajuste_tamano();

    // Connected after the first load, so the signals sent while the boxes were being filled reach
    // no handler.
    connect(EUnidad, &QComboBox::currentIndexChanged, this, [this] { cambio_unidad_o_fecha(); });
    connect(EFecha, &QDateEdit::dateChanged, this, [this] { cambio_unidad_o_fecha(); });
    connect(Precio, &QLineEdit::editingFinished, this, [this] { precio_editado(); });
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

TFExistencias::~TFExistencias() = default;

QDate TFExistencias::fecha_de_texto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The first format that gives a valid date wins. Text with slashes is tried year first and
    // then day first, so a short date is never read as month and day. Text that fits none gives an
    // invalid date, which the constructor replaces with today's.
    for (const QString &formato : {kFormatoFecha, QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}) {
        const QDate d = QDate::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    return {};
}

db::Decimal TFExistencias::mas_impuesto(const db::Decimal &valor, const db::Decimal &porcentaje)
{
    // valor × (100 + porcentaje) / 100, exact, rounded once to a whole number.
    const __int128 numerador = __int128(valor.raw()) * (__int128(porcentaje.raw()) + 100 * db::Decimal::One);
    const __int128 denominador = __int128(db::Decimal::One) * db::Decimal::One * 100;
    return db::Decimal(static_cast<long long>(db::divideRounded(numerador, denominador, db::Rounding::HalfEven)));
}

QString TFExistencias::modulo_acceso() const
{
    // Opened from CARTERA, the popup is checked against the FACTURACION permissions; other modules
    // use their own. Both access checks in the constructor go through here, so they refer to the
    // same module.
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    return modulo == QLatin1String("CARTERA") ? QStringLiteral("FACTURACION") : modulo;
}

void TFExistencias::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    // Header: item, unit, date, VAT.
    auto *fila1 = new QHBoxLayout;
    fila1->addWidget(new QLabel(QStringLiteral("Artículo:"), this));
    EdArticulo = new QLineEdit(this);
    EdArticulo->setObjectName(QStringLiteral("EdArticulo"));
    EdArticulo->setEnabled(false);
    EdArticulo->setMaximumWidth(110);
    fila1->addWidget(EdArticulo);
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setReadOnly(true);
    EdDescripcion->setFocusPolicy(Qt::NoFocus);
    fila1->addWidget(EdDescripcion, 1);
    auto *lbUnidad = new QLabel(QStringLiteral("&Unidad:"), this);
    EUnidad = new QComboBox(this);
    EUnidad->setObjectName(QStringLiteral("EUnidad"));
    EUnidad->setMinimumWidth(80);
    lbUnidad->setBuddy(EUnidad);
    fila1->addWidget(lbUnidad);
    fila1->addWidget(EUnidad);
    auto *lbFecha = new QLabel(QStringLiteral("&Fecha:"), this);
    EFecha = new ui::DateBox(this);
    EFecha->setObjectName(QStringLiteral("EFecha"));
    EFecha->setDisplayFormat(kFormatoFecha);
    EFecha->setCalendarPopup(true);
    lbFecha->setBuddy(EFecha);
    fila1->addWidget(lbFecha);
    fila1->addWidget(EFecha);
    LbIva = new QLabel(QStringLiteral("IVA:"), this);
    LbIva->setObjectName(QStringLiteral("LbIva"));
    EIva = caja_importe(this, "EIva");
    EIva->setMinimumWidth(40);
    EIva->setMaximumWidth(50);
    fila1->addWidget(LbIva);
    fila1->addWidget(EIva);
    capa->addLayout(fila1);

    // Cost block.
    auto *fila2 = new QHBoxLayout;
    auto etiqueta = [this](const QString &texto, const char *nombre) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    LbCostop = etiqueta(QStringLiteral("Costo promedio:"), "LbCostop");
    Costop = caja_importe(this, "Costop");
    LbPrommasiva = etiqueta(QStringLiteral("Más impuestos:"), "LbPrommasiva");
    Prommasiva = caja_importe(this, "Prommasiva");
    LbUltimoc = etiqueta(QStringLiteral("Ultimo costo:"), "LbUltimoc");
    Ultimoc = caja_importe(this, "Ultimoc");
    LbUltmasiva = etiqueta(QStringLiteral("Más impuestos:"), "LbUltmasiva");
    Ultmasiva = caja_importe(this, "Ultmasiva");
    LbPrecio = etiqueta(QStringLiteral("Precio &Unitario:"), "LbPrecio");
    LbPrecio->setText(QStringLiteral("Precio Unitario:"));
    Precio = caja_importe(this, "Precio", true);
    {
        QPalette p = Precio->palette();
        p.setColor(QPalette::Base, Qt::yellow);
        Precio->setPalette(p);
    }
    LbPrmasiva = etiqueta(QStringLiteral("Más impuestos:"), "LbPrmasiva");
    Prmasiva = caja_importe(this, "Prmasiva");
    auto *costos = new QGridLayout;
    costos->setHorizontalSpacing(4);
    costos->setVerticalSpacing(2);
    costos->addWidget(LbCostop, 0, 0);
    costos->addWidget(Costop, 0, 1);
    costos->addWidget(LbPrommasiva, 0, 2);
    costos->addWidget(Prommasiva, 0, 3);
    costos->addWidget(LbPrecio, 0, 4);
    costos->addWidget(Precio, 0, 5);
    costos->addWidget(LbUltimoc, 1, 0);
    costos->addWidget(Ultimoc, 1, 1);
    costos->addWidget(LbUltmasiva, 1, 2);
    costos->addWidget(Ultmasiva, 1, 3);
    costos->addWidget(LbPrmasiva, 1, 4);
    costos->addWidget(Prmasiva, 1, 5);
    fila2->addLayout(costos);
    fila2->addStretch(1);
    capa->addLayout(fila2);

    // The item header.
    CArticulo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CArticulo"), this);
    CArticulo->setObjectName(QStringLiteral("CArticulo"));
    CArticulo->setProviderName(QStringLiteral("QArticulo"));
    // The join drops an item whose VAT code has no row in tarifa_iva, and the constructor then
    // treats it as an item not found.
    CArticulo->setCommandText(QStringLiteral("select arti_cod, arti_des, ARTI_UNIDAD, taiv_porc, arti_consumo "
                                             "from articulo a, tarifa_iva t "
                                             "where a.taiv_cod = t.taiv_cod and arti_cod = :ARTI"));

    // The stock grid.
    CExistencias = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CExistencias"), this);
    CExistencias->setObjectName(QStringLiteral("CExistencias"));
    CExistencias->setProviderName(QStringLiteral("QExistencias"));
    CExistencias->setCommandText(QStringLiteral("select * from existencias_compras(:ARTI, :FECHA, :UNIDAD)"));
    // The fields are declared before the first open so that captions, edit rules and column order
    // are fixed even with no rows. This dataset's changes are not applied to the database here:
    // typed purchase quantities live in memory until copie_sugeridos reads them.
    for (const ColumnaExistencias &c : kColumnas) {
        db::Field &f = CExistencias->addField(QString::fromLatin1(c.nombre), c.tipo, c.largo);
        // Decoded as UTF-8 because a caption such as "Días D." has an accent; the field names are
        // plain ASCII, so Latin-1 is enough for them.
        f.displayName = QString::fromUtf8(c.titulo);
        f.readOnly = c.lectura;
        f.updatable = false;
        f.persistent = true;
    }
    {
        // Empty on the rows the query returns and "2" on those agregue_compania2 adds. refresque
        // relies on this to tell the two apart.
        db::Field &f = CExistencias->addField(kOrigen, db::FieldType::Text, 1);
        f.visible = false;
        f.persistent = true;
    }
    // The grid is given this proxy and not the dataset, which is why fila_actual, refresque and
    // copie_sugeridos convert between shown rows and dataset rows.
    OrdenExistencias = new OrdenBodegas(CExistencias, bodega_, this);
    OrdenExistencias->setSourceModel(CExistencias);
    GrExistencias = new ui::DataGrid(this);
    GrExistencias->setObjectName(QStringLiteral("GrExistencias"));
    GrExistencias->setModel(OrdenExistencias);
    GrExistencias->setExportName(QStringLiteral("Existencias"));
    GrExistencias->setPrintTitle(QStringLiteral("Existencias"));
    GrExistencias->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    GrExistencias->setSelectionBehavior(QAbstractItemView::SelectItems);
    if (fdm)
        GrExistencias->setSearchTimeout(fdm->duracion_busquedas);
    for (const ColumnaExistencias &c : kColumnas)
        if (c.tipo == db::FieldType::Decimal)
            GrExistencias->setNumberFormat(QString::fromLatin1(c.nombre), kFormatoCantidad);
    // Narrow figures, so that every column fits the width a child window has.
    for (const ColumnaExistencias &c : kColumnas) {
        const QString nombre = QString::fromLatin1(c.nombre);
        // Decimal columns start at 72 and the names below override that; 0 would leave the width
        // to the grid. With the present table every column gets a width: seven decimals at 72 make
        // 504, and the other seven bring the total to 1150, which is why ajuste_tamano widens the
        // popup.
        int ancho = c.tipo == db::FieldType::Decimal ? 72 : 0;
        if (nombre == QLatin1String("COMPRA"))
            ancho = 86;
        else if (nombre == QLatin1String("BODEGA"))
            ancho = 50;
        else if (nombre == QLatin1String("STAND"))
            ancho = 64;
        else if (nombre == QLatin1String("DIAS"))
            ancho = 54;
        else if (nombre == QLatin1String("FECHACMP"))
            ancho = 92;
        else if (nombre == QLatin1String("SUCURSAL"))
            ancho = 150;
        else if (nombre == QLatin1String("NOMBOD"))
            ancho = 150;
        if (ancho > 0)
            GrExistencias->setFixedColumnWidth(nombre, ancho);
    }
    GrExistencias->setStretchColumn(QStringLiteral("NOMBOD"));
    OrdenExistencias->enlace(GrExistencias->horizontalHeader());
    capa->addWidget(GrExistencias, 1);
    PieExistencias = new ui::GridFooter(GrExistencias, this);
    PieExistencias->setObjectName(QStringLiteral("PieExistencias"));
    QStringList sumas;
    for (const ColumnaExistencias &c : kColumnas)
        if (c.suma)
            sumas << QString::fromLatin1(c.nombre);
    PieExistencias->setSumColumns(sumas);
    capa->addWidget(PieExistencias);

    // The keys, in their order along the bottom.
    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    BtProveedores = ui::keyButton(QStringLiteral("F4: Proveedores"), this, "BtProveedores");
    BtCopiar = ui::keyButton(QStringLiteral("F5:Copiar"), this, "BtCopiar");
    // The button starts hidden, but F5 still works, because functionKey does not look at the
    // button.
    BtCopiar->hide();
    BtStands = ui::keyButton(QStringLiteral("F6: Stands"), this, "BtStands");
    BtTerceros = ui::keyButton(QStringLiteral("F4:Terceros"), this, "BtTerceros");
    BtLotes = ui::keyButton(QStringLiteral("F7:Lotes"), this, "BtLotes");
    BtReservas = ui::keyButton(QStringLiteral("F8:Reservas"), this, "BtReservas");
    BtOrdenes = ui::keyButton(QStringLiteral("F9: Ordenes"), this, "BtOrdenes");
    BtCostos = ui::keyButton(QStringLiteral("F11: Costos"), this, "BtCostos");
    BtSalir = ui::keyButton(QStringLiteral("ESC: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtProveedores, BtCopiar, BtStands, BtTerceros, BtLotes, BtReservas, BtOrdenes, BtCostos, BtSalir})
        teclas->addWidget(b);
    capa->addLayout(teclas);
    // Going through functionKey gives the click the same rules as the key: while the stand box is
    // open, neither does anything.
    connect(BtProveedores, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F4); });
    connect(BtCopiar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F5); });
    connect(BtStands, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F6); });
    connect(BtTerceros, &QPushButton::clicked, this, [this] { abra_terceros(); });
    connect(BtLotes, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F7); });
    connect(BtReservas, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F8); });
    connect(BtOrdenes, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F9); });
    connect(BtCostos, &QPushButton::clicked, this, [this] {
        // The cost history takes the item shown here.
        if (fdm && RegistroPantallas::instancia().existe(QStringLiteral("Tfhistcostos")))
            fdm->articulo_existencias = articulo_;
        abra_pantalla(QStringLiteral("Tfhistcostos"));
    });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // A key whose screen is not part of the program opens nothing: its button is greyed.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtProveedores, QStringLiteral("Tfprovxart"));
    registro.enlace(BtReservas, QStringLiteral("Tfreservart"));
    registro.enlace(BtOrdenes, QStringLiteral("Tfordeninvart"));
    registro.enlace(BtCostos, QStringLiteral("Tfhistcostos"));

    // Lots panel.
    PnLotes = cree_panel(QStringLiteral("Detalle lotes"), "PnLotes");
    CLotes = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CLotes"), this);
    CLotes->setObjectName(QStringLiteral("CLotes"));
    CLotes->setProviderName(QStringLiteral("QLotesaldo"));
    CLotes->setReadOnly(true);
    CLotes->setCommandText(QStringLiteral("select * from saldo_lotes_fecha (:ARTI, :BODE, :FECHA)"));
    for (const auto &[nombre, tipo, largo, titulo] :
         {std::tuple{"LOTE", db::FieldType::Text, 15, "Lote"}, std::tuple{"SALDO", db::FieldType::Decimal, 0, "Saldo"},
          std::tuple{"VENCE", db::FieldType::Date, 0, "Vence"}}) {
        db::Field &f = CLotes->addField(QString::fromLatin1(nombre), tipo, largo);
        f.displayName = QString::fromLatin1(titulo);
        f.persistent = true;
    }
    GrLotes = new ui::DataGrid(PnLotes);
    GrLotes->setObjectName(QStringLiteral("GrLotes"));
    GrLotes->setModel(CLotes);
    GrLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrLotes->setEnterMovesToNextCell(false);
    GrLotes->setExportName(QStringLiteral("Lotes"));
    GrLotes->setPrintTitle(QStringLiteral("Detalle lotes"));
    GrLotes->setNumberFormat(QStringLiteral("SALDO"), kFormatoCantidad);
    PieLotes = new ui::GridFooter(GrLotes, PnLotes);
    PieLotes->setObjectName(QStringLiteral("PieLotes"));
    PieLotes->setSumColumns({QStringLiteral("SALDO")});
    NavLotes = new ui::DataNavigator(CLotes, ui::DataNavigator::Moves, PnLotes);
    NavLotes->setObjectName(QStringLiteral("NavLotes"));
    BtMovLote = new QPushButton(QStringLiteral("&Movimiento"), PnLotes);
    BtMovLote->setObjectName(QStringLiteral("BtMovLote"));
    BtCerrarLotes = new QPushButton(QStringLiteral("Cerrar"), PnLotes);
    BtCerrarLotes->setObjectName(QStringLiteral("BtCerrarLotes"));
    {
        // The cast holds because cree_panel gives its panels a vertical layout. A different layout
        // there would break this block and the matching ones for third parties and stands.
        auto *c = static_cast<QVBoxLayout *>(PnLotes->layout());
        c->addWidget(GrLotes, 1);
        c->addWidget(PieLotes);
        auto *b = new QHBoxLayout;
        b->addWidget(NavLotes);
        b->addStretch(1);
        b->addWidget(BtMovLote);
        b->addWidget(BtCerrarLotes);
        b->addWidget(new QSizeGrip(PnLotes), 0, Qt::AlignBottom | Qt::AlignRight);
        c->addLayout(b);
    }
    connect(BtMovLote, &QPushButton::clicked, this, [this] { movimiento_lote(); });
    connect(BtCerrarLotes, &QPushButton::clicked, this, [this] { cierre_lotes(); });
    registro.enlace(BtMovLote, QStringLiteral("Tfmovlote"));

    // Third parties panel.
    PnTerceros = cree_panel(QStringLiteral("Detalle terceros"), "PnTerceros");
    CSaldoter = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CSaldoter"), this);
    CSaldoter->setObjectName(QStringLiteral("CSaldoter"));
    CSaldoter->setProviderName(QStringLiteral("QSaldoter"));
    CSaldoter->setReadOnly(true);
    CSaldoter->setCommandText(QStringLiteral("select * from saldo_terceros_fecha (:ARTI, :BODE, :FECHA)"));
    for (const auto &[nombre, tipo, largo, titulo] :
         {std::tuple{"NIT", db::FieldType::Text, 15, "Nit"}, std::tuple{"NOMBRE", db::FieldType::Text, 60, "Nombre"},
          std::tuple{"SALDO", db::FieldType::Decimal, 0, "Saldo"}}) {
        db::Field &f = CSaldoter->addField(QString::fromLatin1(nombre), tipo, largo);
        f.displayName = QString::fromLatin1(titulo);
        f.persistent = true;
    }
    GrTerceros = new ui::DataGrid(PnTerceros);
    GrTerceros->setObjectName(QStringLiteral("GrTerceros"));
    GrTerceros->setModel(CSaldoter);
    GrTerceros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrTerceros->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrTerceros->setEnterMovesToNextCell(false);
    GrTerceros->setExportName(QStringLiteral("Terceros"));
    GrTerceros->setPrintTitle(QStringLiteral("Detalle terceros"));
    GrTerceros->setNumberFormat(QStringLiteral("SALDO"), kFormatoCantidad);
    NavTerceros = new ui::DataNavigator(CSaldoter, ui::DataNavigator::Moves, PnTerceros);
    NavTerceros->setObjectName(QStringLiteral("NavTerceros"));
    BtMovTercero = new QPushButton(QStringLiteral("Mo&vimiento"), PnTerceros);
    BtMovTercero->setObjectName(QStringLiteral("BtMovTercero"));
    BtCerrarTerceros = new QPushButton(QStringLiteral("Cerrar"), PnTerceros);
    BtCerrarTerceros->setObjectName(QStringLiteral("BtCerrarTerceros"));
    {
        auto *c = static_cast<QVBoxLayout *>(PnTerceros->layout());
        c->addWidget(GrTerceros, 1);
        auto *b = new QHBoxLayout;
        b->addWidget(NavTerceros);
        b->addStretch(1);
        b->addWidget(BtMovTercero);
        b->addWidget(BtCerrarTerceros);
        b->addWidget(new QSizeGrip(PnTerceros), 0, Qt::AlignBottom | Qt::AlignRight);
        c->addLayout(b);
    }
    connect(BtMovTercero, &QPushButton::clicked, this, [this] { movimiento_tercero(); });
    connect(BtCerrarTerceros, &QPushButton::clicked, this, [this] { cierre_terceros(); });
    registro.enlace(BtMovTercero, QStringLiteral("Tfmovtercero"));

    // Stand box.
    PnStand = cree_panel(QStringLiteral("Modificar Stand "), "PnStand");
    CStand = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CStand"), this);
    CStand->setObjectName(QStringLiteral("CStand"));
    CStand->setProviderName(QStringLiteral("TStands"));
    CStand->setCommandText(QStringLiteral("SELECT * FROM STANDS WHERE ARTI_COD = :ARTI AND stand_BODEGA = :BOD"));
    CStand->setUpdateTable(QStringLiteral("STANDS"));
    // The item and warehouse together identify a stand record, and abra_stand fills both on a new
    // one before the user can save it.
    CStand->setKeyFields({QStringLiteral("ARTI_COD"), QStringLiteral("STAND_BODEGA")});
    {
        auto *rejilla = new QGridLayout;
        // Adds one captioned box to the stand form. The box is received as a reference to a
        // pointer, so the new widget is stored straight in the class member that abra_stand and
        // grabe_stand use later.
        auto fila = [&](int n, const QString &texto, QLineEdit *&caja, const char *nombre, bool editable) {
            auto *l = new QLabel(texto, PnStand);
            caja = new QLineEdit(PnStand);
            caja->setObjectName(QString::fromLatin1(nombre));
            caja->setReadOnly(!editable);
            if (!editable)
                caja->setFocusPolicy(Qt::NoFocus);
            l->setBuddy(caja);
            rejilla->addWidget(l, n, 0);
            rejilla->addWidget(caja, n, 1);
        };
        fila(0, QStringLiteral("Artículo:"), EdStandArticulo, "EdStandArticulo", false);
        fila(1, QStringLiteral("Bodega:"), EdStandBodega, "EdStandBodega", false);
        fila(2, QStringLiteral("Stand:"), EdStandCod, "EdStandCod", true);
        fila(3, QStringLiteral("Máximo:"), EdStandMax, "EdStandMax", true);
        fila(4, QStringLiteral("Mínimo:"), EdStandMin, "EdStandMin", true);
        // The same length as the STAND column of the stock grid, so a code typed here fits there.
        EdStandCod->setMaxLength(15);
        for (QLineEdit *c : {EdStandMax, EdStandMin})
            c->setAlignment(Qt::AlignRight);
        auto *c = static_cast<QVBoxLayout *>(PnStand->layout());
        c->addLayout(rejilla);
        auto *b = new QHBoxLayout;
        BtGrabarStand = ui::keyButton(QStringLiteral("F2:Grabar"), PnStand, "BtGrabarStand");
        BtCancelarStand = ui::keyButton(QStringLiteral("Esc:Canc."), PnStand, "BtCancelarStand");
        b->addStretch(1);
        b->addWidget(BtGrabarStand);
        b->addWidget(BtCancelarStand);
        c->addLayout(b);
    }
    connect(BtGrabarStand, &QPushButton::clicked, this, [this] { grabe_stand(); });
    connect(BtCancelarStand, &QPushButton::clicked, this, [this] { cancele_stand(); });
}

void TFExistencias::ajuste_tamano()
{
    // The design size, 750 × 352, shows half of the fourteen columns in this program's fonts: the
    // popup is as wide as its columns need (never narrower than designed, never wider than the main
    // window leaves to a child), and keeps a fixed size so that it opens centred.
    GrExistencias->fitColumns();
    const QMargins m = layout()->contentsMargins();
    // Adds up what the grid needs to show its columns without horizontal scrolling: margins, frame
    // on both sides, total column width and the vertical scroll bar. The bar is counted even when
    // it is not showing, so the last column is not covered once rows overflow.
    int ancho = m.left() + m.right() + 2 * GrExistencias->frameWidth() + GrExistencias->horizontalHeader()->length() +
                GrExistencias->verticalScrollBar()->sizeHint().width();
    if (!GrExistencias->verticalHeader()->isHidden())
        ancho += GrExistencias->verticalHeader()->sizeHint().width();
    // The limits go first and last in qBound: a sum below kAncho gives kAncho and one above
    // kAnchoMaximo gives kAnchoMaximo. In that last case the grid has to scroll sideways.
    setFixedSize(qBound(kAncho, ancho, kAnchoMaximo), kAlto);
}

QFrame *TFExistencias::cree_panel(const QString &titulo, const char *nombre)
{
    // The panel is a child of the popup and not a window, so it floats inside it, and it needs its
    // own background to cover the grid below. It starts hidden, and coloque_panel sizes and shows
    // it.
    auto *panel = new QFrame(this);
    panel->setObjectName(QString::fromLatin1(nombre));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto *c = new QVBoxLayout(panel);
    c->setContentsMargins(3, 3, 3, 3);
    c->setSpacing(3);
    auto *t = new ui::TituloArrastrable(titulo, panel);
    t->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Titulo"));
    c->addWidget(t);
    panel->hide();
    return panel;
}

void TFExistencias::coloque_panel(QFrame *panel)
{
    // Over the stock grid, the first time; afterwards where the user left it.
    if (!panel->property("colocado").toBool()) {
        // The stand box has a fixed size; the list panels shrink with the popup, so a width of 480
        // gives min(440, 460) = 440. The panel is then centred on the grid: with the grid at x = 4
        // and 900 wide, a 300 panel goes to 4 + 600 / 2 = 304. The qMax calls keep the title, used
        // for dragging, from starting off the top or left edge.
        const QSize tam = panel == PnStand ? QSize(300, 190) : QSize(qMin(width() - 40, 460), qMin(height() - 60, 230));
        panel->resize(tam);
        const QRect r = GrExistencias->geometry();
        panel->move(qMax(0, r.x() + (r.width() - tam.width()) / 2), qMax(0, r.y() + (r.height() - tam.height()) / 2));
        // The mark is stored on the panel itself, so each of the three panels remembers separately
        // whether it has been placed.
        panel->setProperty("colocado", true);
    }
    panel->show();
    panel->raise();
}

// --- the stock grid ------------------------------------------------------------------------------

QDate TFExistencias::fecha() const { return EFecha->date(); }

QString TFExistencias::unidad() const { return EUnidad->currentText(); }

void TFExistencias::abra_existencias()
{
    // Closed first so that the new parameters apply to a fresh query and no row of the previous
    // unit or date remains.
    CExistencias->close();
    CExistencias->setParam(QStringLiteral("ARTI"), articulo_);
    CExistencias->setParam(QStringLiteral("FECHA"), fecha());
    CExistencias->setParam(QStringLiteral("UNIDAD"), unidad());
    CExistencias->open();
    if (CExistencias->isActive())
        CExistencias->fetchAll();
    // Recorded even if the query failed, so cambio_unidad_o_fecha does not repeat it until the
    // user picks another unit or date.
    fecha_cargada_ = fecha();
    unidad_cargada_ = unidad();
}

void TFExistencias::refresque()
{
    // Rereads the stock in five steps whose order matters: save the typed quantities, requery, put
    // them back, add the stock company's rows, and restore the cell. Without access, or with the
    // grid closed, there is nothing to refresh.
    if (!acceso_ || !CExistencias->isActive())
        return;
    // The purchase quantities typed for the own warehouses are the user's: they stay.
    QHash<QString, QVariant> compras;
    const int campoCompra = CExistencias->fieldIndex(QStringLiteral("COMPRA"));
    // The text still in the cell editor must reach the record first, and then the record is
    // posted; otherwise the figure being typed when the popup is activated would be lost in the
    // requery.
    GrExistencias->commitEditor();
    if (CExistencias->state() != db::ClientDataSet::Browse)
        CExistencias->post();
    for (int f = 0; f < CExistencias->recordCount(); ++f) {
        CExistencias->setCurrentRow(f);
        // Rows of the stock company are skipped. Their warehouse codes may match the popup's own,
        // and in this map the later quantity would replace the user's.
        if (!CExistencias->text(kOrigen).isEmpty())
            continue;
        const QVariant compra = CExistencias->value(campoCompra);
        if (!compra.isNull() && !CExistencias->text(QStringLiteral("BODEGA")).isEmpty())
            compras.insert(CExistencias->text(QStringLiteral("BODEGA")).trimmed(), compra);
    }
    // This is the row as shown in the grid, not the dataset row, so the cursor returns to the same
    // place on screen even if that place now holds another warehouse.
    const int fila = GrExistencias->currentIndex().isValid() ? GrExistencias->currentIndex().row() : 0;
    const int columna = GrExistencias->currentIndex().isValid() ? GrExistencias->currentIndex().column() : -1;
    abra_existencias();
    if (!compras.isEmpty()) {
        for (int f = 0; f < CExistencias->recordCount(); ++f) {
            CExistencias->setCurrentRow(f);
            // Matched by warehouse code and not by position, since the new query may bring rows in
            // another order or without some warehouse. A quantity whose warehouse is gone is
            // dropped.
            const auto it = compras.constFind(CExistencias->text(QStringLiteral("BODEGA")).trimmed());
            if (it != compras.constEnd() && CExistencias->edit()) {
                CExistencias->setValue(campoCompra, *it);
                CExistencias->post();
            }
        }
    }
    // Added after the quantities are put back, so a stock company row with a matching code does
    // not receive the user's figure. The requery has just removed the rows added earlier, so they
    // are not duplicated.
    agregue_compania2();
    if (OrdenExistencias->rowCount() > 0) {
        const int primera = GrExistencias->visibleColumns().value(0, 0);
        // The row is limited to those that exist now: from row 7 of 8, a refresh that leaves 5
        // rows lands on row 4. If no cell was current, the first visible column is taken.
        GrExistencias->setCurrentIndex(
            OrdenExistencias->index(qBound(0, fila, OrdenExistencias->rowCount() - 1), columna >= 0 ? columna : primera));
    }
}

void TFExistencias::agregue_compania2()
{
    if (!fdm || !fdmArt)
        return;
    // The second company is optional. With no code configured or no open connection, the grid
    // keeps only its own rows.
    const QString compania = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                                QStringLiteral("CODIGO COMPAÑIA CONSULTA EXISTENCIAS"));
    if (compania.trimmed().isEmpty())
        return;
    // The start-up connects the stock company and reports when it cannot.
    if (!fdmArt->Compania2.isOpen())
        return;
    QList<db::Row> filas;
    // The query runs on another connection, so its failure is reported and stops here; the rows
    // already in the grid stay usable.
    try {
        filas = fdmArt->Compania2.select(QStringLiteral("select * from existencias_compras(?, ?, ?)"),
                                         {articulo_, fecha(), unidad()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Inserted at the grid's current position, marked as the stock company's.
    int posicion = fila_actual();
    for (const db::Row &r : std::as_const(filas)) {
        if (posicion >= 0 && posicion < CExistencias->recordCount())
            CExistencias->setCurrentRow(posicion);
        if (!(posicion >= 0 && posicion < CExistencias->recordCount() ? CExistencias->insert() : CExistencias->append()))
            continue;
        for (const char *columna : kColumnasCompania2) {
            const QString nombre = QString::fromLatin1(columna);
            CExistencias->setValue(nombre, r.value(nombre));
        }
        // The mark is set before the post, so the row is never stored without it and refresque can
        // recognise it.
        CExistencias->setValue(kOrigen, QStringLiteral("2"));
        CExistencias->post();
        if (posicion >= 0)
            ++posicion;
    }
}

int TFExistencias::fila_actual() const
{
    // Gives the dataset row of the current cell, falling back to the first row shown and then to
    // -1 when nothing is shown. The lookups for stands, lots and third parties depend on this, so
    // they work before the user has clicked a cell.
    const QModelIndex i = GrExistencias->currentIndex();
    if (!i.isValid())
        return OrdenExistencias->rowCount() > 0 ? OrdenExistencias->mapToSource(OrdenExistencias->index(0, 0)).row() : -1;
    return OrdenExistencias->mapToSource(i).row();
}

QString TFExistencias::bodega_actual() const
{
    // An empty result means there is no row to work on, or that its warehouse is blank. abra_stand
    // refuses to open in that case.
    const int fila = fila_actual();
    if (fila < 0 || !CExistencias->isActive())
        return {};
    return CExistencias->rowValues(fila).value(CExistencias->fieldIndex(QStringLiteral("BODEGA"))).toString().trimmed();
}

void TFExistencias::activar()
{
    // Activation can arrive before the popup is shown or while it is closing, and refreshing then
    // would reopen datasets that closeEvent is about to close.
    if (!isVisible() || cerrando_)
        return;
    refresque();
    // With the stand box open the focus stays where the user is typing.
    if (!PnStand->isVisible())
        EUnidad->setFocus();
}

void TFExistencias::cambio_unidad_o_fecha()
{
    if (cargando_ || !acceso_)
        return;
    // The signals also arrive when the value ends up the same as the one loaded, and this saves
    // the query.
    if (fecha() == fecha_cargada_ && unidad() == unidad_cargada_)
        return;
    if (CArticulo->isActive() && !CArticulo->isEmpty() && CArticulo->edit()) {
        // The header's unit is the one chosen: the copy of F5 reads it from there.
        CArticulo->setValue(QStringLiteral("ARTI_UNIDAD"), unidad());
        CArticulo->post();
    }
    // The grid is opened directly and not through refresque, so quantities typed for the previous
    // unit or date are not carried over.
    abra_existencias();
    // Passing false leaves the unit price as it is, because the user may have typed it.
    if (costos_)
        calcule_costos(false);
}

// --- costs ---------------------------------------------------------------------------------------

void TFExistencias::ponga(QLineEdit *caja, const db::Decimal &valor)
{
    caja->setText(db::NumberFormat::fromPattern(kFormatoCantidad).format(valor));
}

db::Decimal TFExistencias::decimal_de(const QLineEdit *caja) const
{
    bool fuera = false;
    // Blank or unreadable text counts as zero, but a number too large to hold raises an error,
    // since treating it as zero would pass a false price to purchasing.
    const std::optional<db::Decimal> v = db::parseDisplay(caja->text(), &fuera);
    if (fuera)
        throw db::DecimalOverflow();
    return v.value_or(db::Decimal());
}

void TFExistencias::calcule_costos(bool con_consumo)
{
    if (!fdmArt)
        return;
    const QString u = unidad();
    const QDate d = fecha();
    // The average and last cost are asked for in the chosen unit and date, so they match the
    // quantities in the grid.
    const db::Decimal promedio = fdmArt->costo_promedio(articulo_, u, d);
    const db::Decimal ultimo = fdmArt->ultimo_costo(articulo_, u, d);
    db::Decimal prommasiva = mas_impuesto(promedio, iva_);
    db::Decimal ultmasiva = mas_impuesto(ultimo, iva_);
    if (con_consumo && fdm &&
        fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                           QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA")) ==
            QLatin1String("SI")) {
        // The consumption tax is per base unit, so it is scaled to the chosen unit, and it is
        // added after VAT so that no VAT is charged on it. With a cost of 1000, VAT of 19, a tax
        // of 50 and a factor of 12, the result is 1190 + 600 = 1790.
        const db::Decimal consumo = consumo_ * fdmArt->factor_unidad(articulo_, u);
        prommasiva += consumo;
        ultmasiva += consumo;
    }
    ponga(Costop, promedio);
    ponga(Ultimoc, ultimo);
    ponga(Prommasiva, prommasiva);
    ponga(Ultmasiva, ultmasiva);
    // The price is proposed just on the opening call. It is the last cost, with taxes if the
    // caller works with prices that include them.
    if (con_consumo)
        ponga(Precio, precio_con_impuestos_ == QLatin1String("S") ? ultmasiva : ultimo);
}

void TFExistencias::muestre_costos(bool visibles)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LbCostop, LbUltimoc, LbPrommasiva, LbUltmasiva, LbPrecio, LbPrmasiva,
                                                        Costop, Ultimoc, Prommasiva, Ultmasiva, Precio, Prmasiva})
        w->setVisible(visibles);
}

void TFExistencias::precio_editado()
{
    // The edit also finishes when the box loses focus because the popup closes or hides; without
    // this test the user would be asked for a price on the way out.
    if (cerrando_ || !isVisible() || !Precio->isVisible())
        return;
    if (Precio->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Digite el precio unitario de compra."));
        Precio->setFocus();
        return;
    }
    // The taxed price is worked out only when the typed one is net: 2000 at 19 % shows 2380. With
    // "S" the typed price already includes the taxes, and adding them again would count them
    // twice.
    if (precio_con_impuestos_ != QLatin1String("S"))
        ponga(Prmasiva, mas_impuesto(decimal_de(Precio), iva_));
    GrExistencias->setFocus();
}

// --- stands, lots, third parties ----------------------------------------------------------------

bool TFExistencias::abra_stand()
{
    // Loads the stand record of the current row's warehouse into the box and leaves it in edit or
    // insert state until grabe_stand or cancele_stand finishes it. It returns false, without
    // showing the box, if there is no access, no warehouse or the query fails.
    if (!acceso_)
        return false;
    const QString bodega = bodega_actual();
    if (bodega.isEmpty())
        return false;
    CStand->close();
    CStand->setParam(QStringLiteral("ARTI"), articulo_);
    CStand->setParam(QStringLiteral("BOD"), bodega);
    if (!CStand->open())
        return false;
    // A warehouse with no stand yet gets a new record with its keys filled in; an existing one is
    // edited. Both cases share the same box and the same save.
    if (CStand->isEmpty()) {
        CStand->append();
        CStand->setValue(QStringLiteral("ARTI_COD"), articulo_);
        CStand->setValue(QStringLiteral("STAND_BODEGA"), bodega);
    } else {
        CStand->first();
        CStand->edit();
    }
    // A null limit is shown as a blank box, which is different from a limit of 0; grabe_stand
    // makes the same distinction when it reads the boxes.
    auto numero = [](const QVariant &v) { return v.isNull() ? QString() : db::toDecimalOrZero(v).toPlainString(); };
    EdStandArticulo->setText(CStand->text(QStringLiteral("ARTI_COD")));
    EdStandBodega->setText(CStand->text(QStringLiteral("STAND_BODEGA")));
    EdStandCod->setText(CStand->text(QStringLiteral("STAND_COD")));
    EdStandMax->setText(numero(CStand->value(QStringLiteral("STAND_MAX"))));
    EdStandMin->setText(numero(CStand->value(QStringLiteral("STAND_MIN"))));
    coloque_panel(PnStand);
    EdStandCod->setFocus();
    EdStandCod->selectAll();
    return true;
}

bool TFExistencias::grabe_stand()
{
    if (!PnStand->isVisible())
        return false;
    // A blank box is saved as null and unreadable text as zero. A number out of range raises an
    // error before anything is posted, and the box stays open with what was typed.
    auto numero = [](const QLineEdit *caja) -> QVariant {
        if (caja->text().trimmed().isEmpty())
            return {};
        bool fuera = false;
        const std::optional<db::Decimal> v = db::parseDisplay(caja->text(), &fuera);
        if (fuera)
            throw db::DecimalOverflow();
        return QVariant::fromValue(v.value_or(db::Decimal()));
    };
    bool grabado = false;
    if (CStand->state() == db::ClientDataSet::Browse)
        CStand->edit();
    CStand->setValue(QStringLiteral("STAND_COD"), EdStandCod->text().trimmed());
    CStand->setValue(QStringLiteral("STAND_MAX"), numero(EdStandMax));
    CStand->setValue(QStringLiteral("STAND_MIN"), numero(EdStandMin));
    // The post only stores the change locally; applyUpdates sends it to the database, and zero
    // errors is what counts as saved.
    if (CStand->post())
        grabado = CStand->applyUpdates(0) == 0;
    // A failed save leaves the change pending in the stand record: the error handler told the user.
    PnStand->hide();
    // The grid is reread after a successful save, so that its Stand column shows the new code.
    if (grabado) {
        CStand->close();
        refresque();
    }
    GrExistencias->setFocus();
    return grabado;
}

void TFExistencias::cancele_stand()
{
    if (CStand->isActive()) {
        // The edit in progress is undone first, then changes left from a failed save, and then the
        // set is closed. The next abra_stand starts from what the database holds.
        CStand->cancel();
        CStand->cancelUpdates();
        CStand->close();
    }
    PnStand->hide();
    GrExistencias->setFocus();
}

bool TFExistencias::abra_lotes()
{
    if (!acceso_)
        return false;
    // Queried again on each opening, because the warehouse comes from the current grid row and the
    // date may have changed. The panel is shown even if the query fails, with an empty list, and
    // the result tells the caller whether it is open.
    CLotes->close();
    CLotes->setParam(QStringLiteral("ARTI"), articulo_);
    CLotes->setParam(QStringLiteral("BODE"), bodega_actual());
    CLotes->setParam(QStringLiteral("FECHA"), fecha());
    CLotes->open();
    coloque_panel(PnLotes);
    GrLotes->setFocus();
    return CLotes->isActive();
}

bool TFExistencias::abra_terceros()
{
    if (!acceso_)
        return false;
    CSaldoter->close();
    CSaldoter->setParam(QStringLiteral("ARTI"), articulo_);
    CSaldoter->setParam(QStringLiteral("BODE"), bodega_actual());
    CSaldoter->setParam(QStringLiteral("FECHA"), fecha());
    CSaldoter->open();
    coloque_panel(PnTerceros);
    GrTerceros->setFocus();
    return CSaldoter->isActive();
}

void TFExistencias::cierre_lotes()
{
    PnLotes->hide();
    GrExistencias->setFocus();
}

void TFExistencias::cierre_terceros()
{
    PnTerceros->hide();
    GrExistencias->setFocus();
}

void TFExistencias::movimiento_lote()
{
    // The screen is checked before anything is handed over, so values nobody will take are not
    // left in the shared modules.
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfmovlote")) || !CLotes->isActive() || CLotes->isEmpty())
        return;
    if (fdm)
        fdm->articulo_buscado = articulo_;
    if (fdmArt) {
        const QDate vence = CLotes->value(QStringLiteral("VENCE")).toDate();
        // A lot without an expiry date is handed over with empty text.
        fdmArt->vencimiento_lote_consulta = vence.isValid() ? vence.toString(kFormatoFecha) : QString();
        fdmArt->lote_consulta = CLotes->text(QStringLiteral("LOTE"));
        // The constructor takes its highlighted warehouse from this same field, so the value set
        // here also reaches the next stock popup unless its opener sets another.
        fdmArt->bodega_consulta = bodega_actual();
    }
    abra_pantalla(QStringLiteral("Tfmovlote"));
}

void TFExistencias::movimiento_tercero()
{
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfmovtercero")) || !CSaldoter->isActive() ||
        CSaldoter->isEmpty())
        return;
    if (fdm)
        fdm->articulo_buscado = articulo_;
    if (fdmArt) {
        // The third party comes from the row selected in the panel, while the warehouse comes from
        // the stock grid's current row, which is the one the panel was queried with.
        fdmArt->tercero_consulta = CSaldoter->text(QStringLiteral("NIT"));
        fdmArt->bodega_consulta = bodega_actual();
    }
    abra_pantalla(QStringLiteral("Tfmovtercero"));
}

void TFExistencias::abra_pantalla(const QString &clase)
{
    // The keys reach this point without looking at their buttons, so access and the screen's
    // existence are tested here as well as in the greying of the buttons.
    if (!acceso_ || !RegistroPantallas::instancia().existe(clase))
        return;
    // The item's screens read the item from articulo_existencias (the views of reservations and
    // orders the date too); the movement screens were handed theirs by the panels.
    const bool del_articulo = clase != QLatin1String("Tfmovlote") && clase != QLatin1String("Tfmovtercero");
    if (fdm && del_articulo) {
        // The constructor took the item out of the shared field, so it has to be put back for the
        // screen about to open.
        fdm->articulo_existencias = articulo_;
        if (clase == QLatin1String("Tfreservart") || clase == QLatin1String("Tfordeninvart"))
            fdm->fecha_consulta = fecha().toString(kFormatoFecha);
    }
    ::abra_pantalla(clase);
}

// --- the purchase quantities ---------------------------------------------------------------------

bool TFExistencias::copie_sugeridos()
{
    if (!acceso_ || !fdmcmp)
        return false;
    // As in refresque, the editor is committed and then the record posted, so the quantity still
    // being typed is included in the copy.
    GrExistencias->commitEditor();
    if (CExistencias->isActive() && CExistencias->state() != db::ClientDataSet::Browse)
        CExistencias->post();
    if (!CExistencias->isActive() || CExistencias->isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se pueden copiar sugeridos en cero."));
        return false;
    }
    db::ClientDataSet *sugeridos = fdmcmp->Csugerido;
    if (!sugeridos->isActive())
        fdmcmp->abra_sugeridos();
    // The list is emptied first, so a second copy replaces the earlier one and does not add to it.
    // Each removal shortens the set, so the loop always takes the first record.
    while (!sugeridos->isEmpty()) {
        sugeridos->first();
        sugeridos->remove();
    }
    // cambio_unidad_o_fecha keeps the chosen unit in the item header, so this is the unit the
    // quantities were typed in. Without a header record the unit box gives it.
    const QString unidadCabecera =
        CArticulo->isActive() && !CArticulo->isEmpty() ? CArticulo->text(QStringLiteral("ARTI_UNIDAD")) : unidad();
    const int columnaBodega = CExistencias->fieldIndex(QStringLiteral("BODEGA"));
    const int columnaCompra = CExistencias->fieldIndex(QStringLiteral("COMPRA"));
    // In the order the grid shows.
    for (int r = 0; r < OrdenExistencias->rowCount(); ++r) {
        const int fila = OrdenExistencias->mapToSource(OrdenExistencias->index(r, 0)).row();
        const QVariantList valores = CExistencias->rowValues(fila);
        const QVariant compra = valores.value(columnaCompra);
        // Warehouses with no quantity, or with zero, produce no suggestion. With 5, blank and 0
        // typed in three rows, one record is copied.
        if (compra.isNull() || db::variantToText(compra).trimmed().isEmpty() || db::toDecimalOrZero(compra).isZero())
            continue;
        sugeridos->append();
        sugeridos->setValue(QStringLiteral("Articulo"), articulo_);
        sugeridos->setValue(QStringLiteral("Bodega"), valores.value(columnaBodega).toString().trimmed());
        sugeridos->setValue(QStringLiteral("Sugerido"), QVariant::fromValue(db::toDecimalOrZero(compra)));
        sugeridos->setValue(QStringLiteral("Unidad"), unidadCabecera);
        sugeridos->post();
    }
    fdmcmp->sugerido_copiado = true;
    // The price travels apart from the lines, as one figure for the item. It is read before the
    // popup closes, while the box still holds the text.
    fdmcmp->precio_sugerido = decimal_de(Precio);
    ui::ScreenBase::leave();
    return true;
}

// --- keys ----------------------------------------------------------------------------------------

bool TFExistencias::functionKey(int key)
{
    // Returning true for every key while the stand box is open marks it as handled, so no other
    // screen can open over an unsaved stand.
    if (PnStand->isVisible()) {
        // The stand box owns F2 (and Esc); the popup's other keys wait until it is closed.
        if (key == Qt::Key_F2)
            grabe_stand();
        return true;
    }
    switch (key) {
    case Qt::Key_F2:
        // With the stand box closed, F2 leaves the popup without copying quantities; copying is
        // done by F5.
        ui::ScreenBase::leave();
        return true;
    case Qt::Key_F4:
        abra_pantalla(QStringLiteral("Tfprovxart"));
        return true;
    case Qt::Key_F5:
        copie_sugeridos();
        return true;
    case Qt::Key_F6:
        abra_stand();
        return true;
    case Qt::Key_F7:
        abra_lotes();
        return true;
    case Qt::Key_F8:
        abra_pantalla(QStringLiteral("Tfreservart"));
        return true;
    case Qt::Key_F9:
        abra_pantalla(QStringLiteral("Tfordeninvart"));
        return true;
    default:
        return false;
    }
}

void TFExistencias::leave()
{
    // The first Esc discards the stand box and a second one closes the popup, so cancelling a
    // stand does not lose the quantities typed in the grid.
    if (PnStand->isVisible()) {
        cancele_stand();
        return;
    }
    ui::ScreenBase::leave();
}

bool TFExistencias::eventFilter(QObject *objeto, QEvent *evento) { return ui::ScreenBase::eventFilter(objeto, evento); }

void TFExistencias::closeEvent(QCloseEvent *event)
{
    // Set before the base handler, because closing moves the focus and may trigger activar or
    // precio_editado, which stop when they see it. If the close is refused it is cleared again, or
    // the popup would stay open without refreshing.
    cerrando_ = true;
    ui::ScreenBase::closeEvent(event);
    if (event->isAccepted()) {
        CExistencias->close();
        CLotes->close();
        CSaldoter->close();
        if (CStand->isActive()) {
            // Changes left by a failed stand save are discarded before closing, so they end with
            // the popup.
            CStand->cancelUpdates();
            CStand->close();
        }
    } else {
        cerrando_ = false;
    }
}
