/*
 * Builds the grid of past monthly sales, one row for each year, month and branch. The branch list
 * is read from the database while the grid is being built, so that codes are shown as names.
 * Saving, closing and the right to save are set on TPantallaMaestra, which this screen uses
 * directly.
 */
#include "routesales/salesforce/histoventas.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

Tfhistoventas::Tfhistoventas(QWidget *parent) : TPantallaMaestra(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfhistoventas"));
    setWindowTitle(QStringLiteral("Histórico de ventas"));

    // Year, month and branch together form the key, so a branch has a single amount for a month;
    // the same columns give the order.
    CHistoventas = catalogos::conjunto(this, "CHistoventas", "HISTORICO_VENTAS",
                                       {{"HIVE_ANO", "Año", FieldType::Integer, 0, true},
                                        {"HIVE_MES", "Mes", FieldType::Integer, 0, true},
                                        {"SUCU_ID", "Agencia", FieldType::Integer, 0, true},
                                        {"HIVE_VENTA", "Venta mes", FieldType::Decimal, 2, true}},
                                       {QStringLiteral("HIVE_ANO"), QStringLiteral("HIVE_MES"), QStringLiteral("SUCU_ID")}, {},
                                       QStringLiteral("HIVE_ANO, HIVE_MES, SUCU_ID"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);
    DgHistoventas = catalogos::rejilla(this, raiz, "DgHistoventas", {}, CHistoventas, QStringLiteral("HistoVentas"),
                                       QStringLiteral("Histórico de ventas"), 1);
    DgHistoventas->setNumberFormat(QStringLiteral("HIVE_VENTA"), QStringLiteral("#,##0.00"));
    QList<ui::DataGrid::ListItem> agencias;
    if (fdm) {
        try {
            // Each item pairs the code stored in SUCU_ID with the name shown for it.
            for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID")))
                agencias << ui::DataGrid::ListItem{r.text(0).trimmed(), r.text(1).trimmed()};
        } catch (const std::exception &e) {
            // A failed read is reported and the screen is still built, with an empty list if
            // nothing was read.
            fdm->ENoManejada(e);
        }
    }
    DgHistoventas->setLookupList(QStringLiteral("SUCU_ID"), agencias);
    // The branch's name gives way to the amount in the screen's width.
    DgHistoventas->setFixedColumnWidth(QStringLiteral("SUCU_ID"), 110);
    DgHistoventas->setStretchColumn(QStringLiteral("HIVE_VENTA"));
    // No save function is passed, since this class declares no save of its own.
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);
    BtGrabar->setText(QStringLiteral("F2: &Grabar"));
    BtCancelar->setText(QStringLiteral("ESC:Cancela"));

    agregue_principal(CHistoventas);
    configure(318, 329, Grabacion::TodoONada, Cierre::SinErrores);
    // The amount decides, not the key: a row with year, month and branch but no amount is dropped,
    // while a typed 0 is an amount.
    descarte_sin_clave(*CHistoventas, {QStringLiteral("HIVE_VENTA")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    termine_creacion();
    DgHistoventas->setFocus();
}

Tfhistoventas::~Tfhistoventas() = default;
