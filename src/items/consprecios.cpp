/*
 * Shows the prices of one item in the unit chosen, read from PRECIOS_UNIDAD. The constructor takes
 * the item from fdm, builds the data set and the grid, fills the units and calls lea_precios,
 * which runs again when the unit changes or the screen is activated after its first show. The grid
 * does not sit on the data set directly: a proxy model asks fila_destacada which rows stand out
 * and passes everything else through.
 */
#include "items/consprecios.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/placement.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The rows of the user's branch in bold on yellow.
class PreciosDestacados : public QIdentityProxyModel {
public:
    PreciosDestacados(Tfconsprecios *pantalla, QObject *parent) : QIdentityProxyModel(parent), pantalla_(pantalla) {}
    // Answers only the background and font of highlighted rows; text, alignment and the other
    // roles come from the source. An identity proxy keeps the row numbers, so index.row() is also
    // the row in QPrecios that fila_destacada expects.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::FontRole) && index.isValid() &&
            pantalla_->fila_destacada(index.row())) {
            if (role == Qt::BackgroundRole)
                return QBrush(Qt::yellow);
            QFont f;
            f.setBold(true);
            return f;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Not owned: the proxy is created with the screen as its parent and goes with it.
    Tfconsprecios *pantalla_;
};

}  // namespace

Tfconsprecios::Tfconsprecios(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfconsprecios"));
    setWindowTitle(QStringLiteral("Consulta de Precios"));
    if (fdm)
        articulo_ = tome_texto(fdm->articulo_ficha);
    // Only the exact text "SI" shows the minimum price; an empty or different value hides it. The
    // setting is read once, so a change takes effect when the screen is next opened.
    ver_costos_ = fdm && fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                                            QStringLiteral("VER COSTOS EN CONSULTA DE PRECIOS")) == QLatin1String("SI");

    QPrecios = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QPrecios"), this);
    QPrecios->setObjectName(QStringLiteral("QPrecios"));
    QPrecios->setProviderName(QStringLiteral("QPrecios"));
    // The total shown is the total rounded by the row's own code (PRECIO_REDONDEADO follows the rules of
    // TfdmArt::redondeo_digito and redondeo_a_cincuenta).
    QPrecios->setCommandText(QStringLiteral(
        "select p.LISTA, l.LIPR_NOM as NOMLISTA, p.PRECIOB, p.NOMBRE, p.IVAPORC, p.IVAMONTO, "
        "cast(PRECIO_REDONDEADO(p.PRECIOT, p.DIG) as numeric(15,2)) as PRECIOT, p.AUTOM, p.CANTMIN, p.SUBEMPRESA, "
        "p.DIG, p.RENTA, p.UTIL, p.COMIPORC "
        "from PRECIOS_UNIDAD(:ARTI, :UNIDAD) p join LISTA_PRECIOS l on l.LIPR_COD = p.LISTA order by p.LISTA"));
    // One entry per field. The hidden ones are still loaded, and SUBEMPRESA is needed although it
    // is not shown: fila_destacada compares it with the user's branch.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool visible;
    } columnas[] = {{"NOMLISTA", "Lista", db::FieldType::Text, true},        {"PRECIOB", "Base", db::FieldType::Decimal, true},
                    {"NOMBRE", "Nombre", db::FieldType::Text, true},         {"IVAPORC", "%IVA", db::FieldType::Decimal, true},
                    {"IVAMONTO", "Monto IVA", db::FieldType::Decimal, true}, {"PRECIOT", "Total", db::FieldType::Decimal, true},
                    {"AUTOM", "Auto", db::FieldType::Text, true},            {"CANTMIN", "Cant.Mínima", db::FieldType::Decimal, true},
                    {"LISTA", "Código", db::FieldType::Integer, false},      {"SUBEMPRESA", "Sucursal", db::FieldType::Integer, false},
                    {"DIG", "Redondeo", db::FieldType::Integer, false},      {"RENTA", "%Rentab", db::FieldType::Decimal, false},
                    {"UTIL", "%Util", db::FieldType::Decimal, false},        {"COMIPORC", "%Comi", db::FieldType::Decimal, false}};
    for (const auto &c : columnas) {
        db::Field &f = QPrecios->addField(QString::fromLatin1(c.campo), c.tipo, c.tipo == db::FieldType::Text ? 60 : 0);
        // Titles are decoded as UTF-8 because of accents such as the one in "Cant.Mínima"; the
        // field names are plain ASCII.
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = c.visible;
    }
    QPrecios->setReadOnly(true);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QGridLayout;
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setReadOnly(true);
    // Neither read-only box takes the focus, so the keyboard moves between the unit and the grid.
    EdDescripcion->setFocusPolicy(Qt::NoFocus);
    CbUnidad = new QComboBox(this);
    CbUnidad->setObjectName(QStringLiteral("CbUnidad"));
    auto *lbUnidad = new QLabel(QStringLiteral("Unidad:"), this);
    lbUnidad->setBuddy(CbUnidad);
    LbPrecioMinimo = new QLabel(QStringLiteral("Precio mínimo:"), this);
    EdPrecioMinimo = new QLineEdit(this);
    EdPrecioMinimo->setObjectName(QStringLiteral("EdPrecioMinimo"));
    EdPrecioMinimo->setReadOnly(true);
    EdPrecioMinimo->setFocusPolicy(Qt::NoFocus);
    EdPrecioMinimo->setAlignment(Qt::AlignRight);
    // The label and the box are created in both cases and merely hidden, so their pointers can be
    // used whatever the setting.
    LbPrecioMinimo->setVisible(ver_costos_);
    EdPrecioMinimo->setVisible(ver_costos_);
    arriba->addWidget(EdDescripcion, 0, 0, 1, 4);
    arriba->addWidget(lbUnidad, 1, 0);
    arriba->addWidget(CbUnidad, 1, 1);
    arriba->addWidget(LbPrecioMinimo, 1, 2);
    arriba->addWidget(EdPrecioMinimo, 1, 3);
    capa->addLayout(arriba);

    DgPrecios = new ui::DataGrid(this);
    DgPrecios->setObjectName(QStringLiteral("DgPrecios"));
    // The first argument is the screen to ask about each row, the second the parent that deletes
    // the proxy.
    auto *destacados = new PreciosDestacados(this, this);
    destacados->setSourceModel(QPrecios);
    DgPrecios->setModel(destacados);
    DgPrecios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgPrecios->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgPrecios->setCheckColumn(QStringLiteral("AUTOM"));
    for (const char *c : {"PRECIOB", "IVAMONTO", "PRECIOT"})
        DgPrecios->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    DgPrecios->setExportName(QStringLiteral("ConsultaPrecios"));
    DgPrecios->setPrintTitle(QStringLiteral("Consulta de Precios"));
    capa->addWidget(DgPrecios, 1);

    auto *abajo = new QHBoxLayout;
    BtSalir = new QPushButton(QStringLiteral("ESC:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtSalir->setFocusPolicy(Qt::NoFocus);
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    abajo->addStretch();
    abajo->addWidget(BtSalir);
    capa->addLayout(abajo);

    setFixedSize(525, 207);
    finishCreation();
    // A failed read is reported and leaves the description empty; the screen still opens.
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {articulo_});
        EdDescripcion->setText(r.isEmpty() ? QString() : r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    QStringList unidades;
    if (fdmArt && !articulo_.isEmpty()) {
        try {
            fdmArt->lista_unidades(articulo_, unidades);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // The units are added and the first one selected before the signal is connected, so filling
    // the list does not start reads of its own; the single call after the connection does the
    // first read. With no units the index is -1 and the query runs with an empty unit.
    CbUnidad->addItems(unidades);
    CbUnidad->setCurrentIndex(unidades.isEmpty() ? -1 : 0);
    connect(CbUnidad, &QComboBox::currentIndexChanged, this, [this] { lea_precios(); });
    lea_precios();
    // Prices changed elsewhere meanwhile show when the screen is active again.
    siga_activacion(this, [this] {
        // Before the first show centrada_ is still false and the rows read by the constructor are
        // kept, so opening does not query twice on that account. The grid takes the focus either
        // way.
        if (centrada_)
            lea_precios();
        DgPrecios->setFocus();
    });
}

Tfconsprecios::~Tfconsprecios() = default;

// Centres the window at its first show only, so a window the user has moved stays where it was put
// when shown again. Outside an MDI area there is no subwindow and nothing is placed, yet the flag
// is still set and later activations read the prices.
void Tfconsprecios::showEvent(QShowEvent *event)
{
    ui::ScreenBase::showEvent(event);
    if (!centrada_) {
        centrada_ = true;
        if (QMdiSubWindow *sub = subWindow())
            ui::placeCentred(sub);
    }
}

void Tfconsprecios::lea_precios()
{
    const QString unidad = CbUnidad->currentText();
    try {
        // Closed first so that open() runs the query with the new item and unit. fetchAll then
        // brings in the remaining rows at once, and the row count that fila_destacada tests covers
        // the whole list.
        QPrecios->close();
        QPrecios->setParam(QStringLiteral("ARTI"), articulo_);
        QPrecios->setParam(QStringLiteral("UNIDAD"), unidad);
        QPrecios->open();
        QPrecios->fetchAll();
        if (ver_costos_ && fdmArt)
            EdPrecioMinimo->setText(db::formatDisplay(fdmArt->precio_minimo(articulo_, unidad, QStringLiteral("S"), db::Decimal(1)), 2));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// A row outside the set gives false instead of reading past the end, which also covers the moment
// when the set is closed and empty. With agencia_usuario 3, a row whose SUBEMPRESA is 3 stands out
// and one with 1 does not; a null SUBEMPRESA reads as 0.
bool Tfconsprecios::fila_destacada(int fila) const
{
    if (!fdm || fila < 0 || fila >= QPrecios->recordCount())
        return false;
    return QPrecios->rowValues(fila).value(QPrecios->fieldIndex(QStringLiteral("SUBEMPRESA"))).toInt() == fdm->agencia_usuario;
}

// F2 closes just as the button does, since there is nothing to save here; other keys go to the
// base class.
bool Tfconsprecios::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        leave();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}
