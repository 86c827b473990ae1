/*
 * Runs a read-only query for one item and one date, lists the rows in a grid that can be filtered
 * and sorted, and opens the document behind the chosen row. The constructor takes both inputs from
 * fdm, prepares the dataset and its parameters, builds the grid over it, and reads the rows last.
 * The button, F4 and a double click all end in consulte(), which turns the grid's position into a
 * dataset row through fila_actual() and picks the screen by the row's TIPO.
 */
#include "stock/ordeninvart.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/listaconsulta.h"
#include "shell/pantallas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <span>

// Named apart: the area's sources may be compiled together.
namespace ordeninvart_cpp {

// The rows in the procedure's order (newest first); the type's short name looked up beside them.
const char *const kConsulta =
    "select r.FECORD, t.TIDO_NOMCORTO NOMDOCU, r.PREFIJO, r.NUMERO, r.PROVEEDOR, r.CANTIDAD, r.UNIDAD, r.FECLLEGA, "
    "r.TIPO, r.ID, r.BODEGA, r.LINEA from ORDENES_ARTICULO_FECHA(:ARTI, :FECHA) r "
    "left join TIPO_DOCUMENTO t on t.TIDO_COD = r.TIPO "
    "order by r.FECORD desc, r.TIPO, r.ID desc, r.LINEA";

// The names must match the columns of the select, NOMDOCU being its alias for TIDO_NOMCORTO. TIPO
// and ID have no title but cannot be dropped: consulte() finds them by name to know which document
// to open.
const ColumnaConsulta kColumnas[] = {
    {"FECORD", db::FieldType::Date, 0, "Fecha"},
    {"NOMDOCU", db::FieldType::Text, 8, "Tipo"},
    {"PREFIJO", db::FieldType::Text, 4, "Prefijo"},
    {"NUMERO", db::FieldType::Text, 6, "Número"},
    {"PROVEEDOR", db::FieldType::Text, 60, "Proveedor"},
    {"CANTIDAD", db::FieldType::Decimal, 0, "Cantidad"},
    {"UNIDAD", db::FieldType::Text, 8, "Unidad"},
    {"FECLLEGA", db::FieldType::Date, 0, "Llega"},
    {"TIPO", db::FieldType::Integer, 0, ""},
    {"ID", db::FieldType::Integer, 0, ""},
    {"BODEGA", db::FieldType::Text, 2, ""},
    {"LINEA", db::FieldType::Integer, 0, ""},
};

// The consultation of each kind of order listed.
struct Consulta {
    // Compared with the row's TIPO.
    int tipo;
    // The name the screen is opened by.
    const char *pantalla;
};
// Both the button's link and consulte() walk this table, so another kind of order needs only a row
// here. A type that is not listed opens nothing.
const Consulta kConsultas[] = {
    {18, "Tfedtordenmcia"},
    {23, "Tfconsordencomp"},
};

}  // namespace ordeninvart_cpp

Tfordeninvart::Tfordeninvart(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfordeninvart"));
    setWindowTitle(QStringLiteral("Ordenes por artículo"));
    if (fdm) {
        articulo_ = tome_texto(fdm->articulo_existencias);
        fecha_ = QDate::fromString(tome_texto(fdm->fecha_consulta), QStringLiteral("yyyy/MM/dd"));
    }
    // An empty or differently written text gives an invalid date: "2024-03-05" does not fit
    // yyyy/MM/dd, so the list is asked for today.
    if (!fecha_.isValid())
        fecha_ = db::Clock::today();

    QOrdenart = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QOrdenart"), this);
    QOrdenart->setObjectName(QStringLiteral("QOrdenart"));
    QOrdenart->setProviderName(QStringLiteral("QOrdenart"));
    QOrdenart->setReadOnly(true);
    QOrdenart->setCommandText(QString::fromLatin1(ordeninvart_cpp::kConsulta));
    defina_columnas(*QOrdenart, std::span<const ColumnaConsulta>(ordeninvart_cpp::kColumnas), 2);
    // Both parameters are set before relea_consulta() reads the set at the end of the constructor.
    QOrdenart->setParam(QStringLiteral("ARTI"), articulo_);
    QOrdenart->setParam(QStringLiteral("FECHA"), fecha_);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(2);
    // A click on a column title sorts the rows already read: the list is the item's and the date's
    // whatever the order asked.
    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, QOrdenart, "DgOrdenes", "Filtros");
    Orden = rejilla.orden;
    DgOrdenes = rejilla.rejilla;
    Filtros = rejilla.filtros;
    DgOrdenes->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgOrdenes->setSelectionMode(QAbstractItemView::SingleSelection);
    DgOrdenes->setExportName(QStringLiteral("OrdenInv"));
    DgOrdenes->setStretchColumn(QStringLiteral("PROVEEDOR"));
    DgOrdenes->setNumberFormat(QStringLiteral("CANTIDAD"), QStringLiteral("#,###.00"));
    doble_clic_en_columnas(DgOrdenes, std::span<const ColumnaConsulta>(ordeninvart_cpp::kColumnas), [this] { consulte(); });
    capa->addWidget(Filtros);
    capa->addWidget(DgOrdenes, 1);

    auto *abajo = new QHBoxLayout;
    BtConsultar = ui::keyButton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtSalir = ui::keyButton(QStringLiteral("ESC: Salir"), this, "BtSalir");
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    abajo->addStretch();
    abajo->addWidget(BtConsultar);
    abajo->addWidget(BtSalir);
    capa->addLayout(abajo);
    QStringList consultas;
    for (const ordeninvart_cpp::Consulta &c : ordeninvart_cpp::kConsultas)
        consultas << QString::fromLatin1(c.pantalla);
    RegistroPantallas::instancia().enlace(BtConsultar, consultas);

    // Of a fixed size, centred on the main window by the rule of such screens.
    setFixedSize(565, 245);
    finishCreation();
    // Comes last because it is handed the filters, the sort order and the grid, which must all
    // exist by now.
    relea_consulta(*QOrdenart, Filtros, Orden, DgOrdenes);
    DgOrdenes->setFocus();
}

Tfordeninvart::~Tfordeninvart() = default;

int Tfordeninvart::fila_actual() const
{
    // Without rows there is no position to translate, and consulte() takes the -1 as nothing to
    // open.
    if (!QOrdenart->isActive() || QOrdenart->isEmpty())
        return -1;
    // Sorting or filtering can leave the grid's row number different from the dataset's, so the
    // row is found through Orden. Using the grid's own number on QOrdenart could open another
    // document.
    return fila_consulta(DgOrdenes, Orden);
}

QWidget *Tfordeninvart::consulte()
{
    const int fila = fila_actual();
    if (fila < 0)
        return nullptr;
    const QVariantList valores = QOrdenart->rowValues(fila);
    // Read by field name, so that reordering kColumnas does not change which document opens.
    const int tipo = valores.value(QOrdenart->fieldIndex(QStringLiteral("TIPO"))).toInt();
    const QString id = valores.value(QOrdenart->fieldIndex(QStringLiteral("ID"))).toString();
    for (const ordeninvart_cpp::Consulta &c : ordeninvart_cpp::kConsultas)
        if (c.tipo == tipo)
            return abra_consulta_documento(QString::fromLatin1(c.pantalla), tipo, id);
    // The row's type has no entry in kConsultas.
    return nullptr;
}

bool Tfordeninvart::functionKey(int key)
{
    if (key == Qt::Key_F4) {
        consulte();
        // The key counts as handled even when consulte() opened nothing.
        return true;
    }
    return false;
}
