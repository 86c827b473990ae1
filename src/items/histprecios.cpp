/*
 * Supplies the query, the price list and the chart's scale for an item's price history; reading,
 * table and chart come from HistoriaArticulo. The list is settled in the constructor before
 * empiece() makes the first read, because prepare_consulta() passes it along with the item and the
 * date.
 */
#include "items/histprecios.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QDate>

Tfhistprecios::Tfhistprecios(QWidget *parent)
    : HistoriaArticulo(QStringLiteral("Tfhistprecios"), QStringLiteral("Histórico precios"), QStringLiteral("CAPR_FECHA"),
                       QStringLiteral("CAPR_PRECIO"), parent)
{
    // CAPR_ID orders the changes made on one date, and the chart's stable sort keeps that order.
    defina_filas(QStringLiteral("select * from CAMBIA_PRECIOS where ARTI_COD = :ARTI and LIPR_COD = :LISTA "
                                "and CAPR_FECHA >= :DESDE order by CAPR_FECHA, CAPR_ID"),
                 {{"CAPR_ID", db::FieldType::Integer, 0, ""},
                  {"ARTI_COD", db::FieldType::Text, 15, ""},
                  {"LIPR_COD", db::FieldType::Integer, 0, ""},
                  {"CAPR_FECHA", db::FieldType::Date, 0, "Fecha"},
                  {"CAPR_PRECIO", db::FieldType::Decimal, 0, "Precio"},
                  {"CAPR_USUARIO", db::FieldType::Text, 10, "Usuario"}});
    if (fdmArt) {
        bool ok = false;
        // A list that is empty or not a number becomes list 0.
        lista_ = fdmArt->lista_consulta.trimmed().toInt(&ok);
        if (!ok)
            lista_ = 0;
    }

    construya({}, {});
    Rejilla->setExportName(QStringLiteral("histoprecios"));
    BtHistorico->setText(QStringLiteral("Histórico"));
    setFixedSize(705, 296);
    finishCreation();
    const QDate hoy = db::Clock::today();
    empiece(QDate(hoy.year(), 1, 1));
}

Tfhistprecios::~Tfhistprecios() = default;

// A price of 12500 is plotted at 12.5, while the table goes on showing 12500.
double Tfhistprecios::neto(const QVariant &valor) const
{
    // The chart is in thousands.
    return db::toDecimal(valor).value_or(db::Decimal()).toDouble() / 1000.0;
}

void Tfhistprecios::prepare_consulta()
{
    Datos->setParam(QStringLiteral("ARTI"), articulo_);
    Datos->setParam(QStringLiteral("LISTA"), lista_);
    Datos->setParam(QStringLiteral("DESDE"), DtDesde->date());
}
