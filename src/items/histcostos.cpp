/*
 * Supplies what HistoriaArticulo leaves open for an item's cost history: the query, the currency
 * box, two more buttons and the way from a ledger row to its document's screen. The constructor
 * defines the rows, builds the widgets and then calls empiece(), which takes the item and reads
 * for the first time. Later reads go through lea(), which calls back prepare_consulta() for the
 * current item, date and currency. consulte() works on the selected grid row and leaves the data
 * as it is.
 */
#include "items/histcostos.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The consultation screen of each document type a ledger row can belong to.
struct ConsultaCosto {
    int tipo;
    const char *clase;
};
// pantalla_consulta() searches this by type; a type with no entry, such as 23, gets an empty class
// name.
const ConsultaCosto kConsultasCosto[] = {
    {11, "Tfedtentrada"},     {12, "Tfedtsalidas"},     {13, "Tfedttraslado"},   {14, "Tfedtajuste"},
    {15, "Tfedtensambles"},   {16, "Tfedtdesensamble"}, {21, "Tfconsfactcomp"},  {22, "Tfconsremiprov"},
    {24, "Tfconsdevolcomp"},  {27, "Tfedtplanproduc"},  {31, "Tfconsfactventa"}, {32, "Tfconsremision"},
    {33, "Tfconsdevolucion"},
};

}  // namespace

Tfhistcostos::Tfhistcostos(QWidget *parent)
    : HistoriaArticulo(QStringLiteral("Tfhistcostos"), QStringLiteral("Histórico costos"), QStringLiteral("FECHA"),
                       QStringLiteral("COSTO"), parent)
{
    // consulte() reads TIPO and ID by name, so they must stay in the query although the table does
    // not show them.
    defina_filas(QStringLiteral("select * from VARIACION_COSTOS(:ARTI, :DESDE, :MONEDA)"),
                 {{"FECHA", db::FieldType::Date, 0, "Fecha"},
                  {"COSTO", db::FieldType::Decimal, 0, "Costo Ultimo"},
                  {"TIPODOC", db::FieldType::Text, 8, "Tipo Doc."},
                  {"NUMERODOC", db::FieldType::Text, 10, "Número Doc."},
                  {"TIPO", db::FieldType::Integer, 0, ""},
                  {"ID", db::FieldType::Integer, 0, ""}});

    CbMoneda = new QCheckBox(QStringLiteral("Ver costos en moneda orgen"), this);
    CbMoneda->setObjectName(QStringLiteral("CbMoneda"));
    BtConsultar = new QPushButton(QStringLiteral("F4:Consultar"));
    BtConsultar->setObjectName(QStringLiteral("BtConsultar"));
    BtActualizar = new QPushButton(QStringLiteral("F5:Actualizar"));
    BtActualizar->setObjectName(QStringLiteral("BtActualizar"));
    // construya() creates Rejilla, BtSalir and DtDesde and gives the two buttons their parent, so
    // whatever touches those comes after it.
    construya({CbMoneda}, {BtConsultar, BtActualizar});
    BtSalir->setText(QStringLiteral("Esc:Salir"));
    Rejilla->setExportName(QStringLiteral("histocostos"));
    Rejilla->setNumberFormat(QStringLiteral("COSTO"), QStringLiteral("#,###.00"));
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtActualizar, &QPushButton::clicked, this, [this] { lea(); });
    setFixedSize(784, 296);
    finishCreation();
    empiece(db::Clock::today());
    connect(CbMoneda, &QCheckBox::toggled, this, [this] { lea(); });
}

Tfhistcostos::~Tfhistcostos() = default;

double Tfhistcostos::neto(const QVariant &valor) const
{
    return db::toDecimal(valor).value_or(db::Decimal()).toDouble();
}

void Tfhistcostos::prepare_consulta()
{
    Datos->setParam(QStringLiteral("ARTI"), articulo_);
    Datos->setParam(QStringLiteral("DESDE"), DtDesde->date());
    Datos->setParam(QStringLiteral("MONEDA"), CbMoneda->isChecked() ? 1 : 0);
}

QString Tfhistcostos::pantalla_consulta(int tipo)
{
    for (const ConsultaCosto &c : kConsultasCosto)
        if (c.tipo == tipo)
            return QString::fromLatin1(c.clase);
    return {};
}

QWidget *Tfhistcostos::consulte()
{
    if (!fdm || !Datos->isActive())
        return nullptr;
    const QModelIndex actual = Rejilla->currentIndex();
    if (!actual.isValid())
        return nullptr;
    // The grid's row follows its sorting and filters, so it is mapped back to Datos: if the third
    // visible row is the first one read, fila is 0.
    const int fila = Orden->mapToSource(actual).row();
    if (fila < 0)
        return nullptr;
    const QVariantList valores = Datos->rowValues(fila);
    const int tipo = valores.value(Datos->fieldIndex(QStringLiteral("TIPO"))).toInt();
    const QString id = valores.value(Datos->fieldIndex(QStringLiteral("ID"))).toString();
    return abra_consulta_documento(pantalla_consulta(tipo), tipo, id);
}
