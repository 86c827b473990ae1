/*
 * Edits the VAT rates in one grid, each with its percentage, name and two sets of ledger accounts,
 * ordinary and NIIF. The two constant tables drive the screen: they supply the grid's columns and
 * are walked again to attach the account rules. All the setup happens in the constructor, and
 * editing, saving and closing then follow the TPantallaMaestra behaviour configured there.
 */
#include "items/tarifiva.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

using catalogos::Columna;
using db::FieldType;

QString ti(const char *t) { return QString::fromLatin1(t); }

// A field added here gets both its column and its account rule, with no other change in the
// constructor. The database table must have the field.
const Columna kCuentasTarifa[] = {
    {"TAIV_CTAVTA", "Cta.Ventas", FieldType::Text, 20},        {"TAIV_CTADEV", "Cta.Devol.", FieldType::Text, 20},
    {"TAIV_CTAIVACMP", "Cta.IVA compra", FieldType::Text, 20}, {"TAIV_CTAIVAVNT", "Cta.IVA venta", FieldType::Text, 20},
    {"TAIV_CTAIVADV", "IVA DvV", FieldType::Text, 20},         {"TAIV_CTAIVADC", "IVA DvC", FieldType::Text, 20},
    {"TAIV_CTAINV", "Cta.Inventario", FieldType::Text, 20},    {"TAIV_CTACOMP", "Cta.Compras", FieldType::Text, 20},
    {"TAIV_CTACOSTO", "Cta.Costos", FieldType::Text, 20},
};
// Kept apart from the ordinary accounts because these columns get the rule with niif set.
const Columna kNiifTarifa[] = {
    {"TAIV_CTAVTANIIF", "Cta.Vtas NIIF", FieldType::Text, 20},      {"TAIV_CTADEVNIIF", "Cta. Dev NIIF", FieldType::Text, 20},
    {"TAIV_CTAIVAVNIIF", "Cta. IVA Vta NIIF", FieldType::Text, 20}, {"TAIV_CTAIVACNIIF", "Cta. IVA Cmp NIIF", FieldType::Text, 20},
    {"TAIV_CTAIVDVNIIF", "Cta. IVA DvV Niif", FieldType::Text, 20}, {"TAIV_CTAIVDCNIIF", "Cta.IVA DvC Niif", FieldType::Text, 20},
    {"TAIV_CTAINVNIIF", "Cta. Inv.NIIF", FieldType::Text, 20},      {"TAIV_CTACMPNIIF", "Cta. Cmp.NIIF", FieldType::Text, 20},
    {"TAIV_CTACOSNIIF", "Cta.Costo NIIF", FieldType::Text, 20},
};

}  // namespace

Tftarifiva::Tftarifiva(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tftarifiva"));
    setWindowTitle(QStringLiteral("Tarifas de IVA"));

    QList<Columna> columnas = {{"TAIV_COD", "Cod.", FieldType::Integer, 0, true},
                               {"TAIV_PORC", "Porc.%", FieldType::Decimal, 4},
                               {"TAIV_NOMBRE", "Nombre", FieldType::Text, 30}};
    catalogos::agregue(columnas, kCuentasTarifa);
    catalogos::agregue(columnas, kNiifTarifa);
    columnas << Columna{"TAIV_TIENDA", "", FieldType::Integer};
    CTarifas = catalogos::conjunto(this, "CTarifas", "TARIFA_IVA", columnas, {ti("TAIV_COD")}, {}, ti("TAIV_COD"));
    descarte_sin_clave(*CTarifas, {ti("TAIV_COD")});
    // A new rate starts at 0 percent, so the field is not null if the user leaves it untouched.
    CTarifas->onNewRecord = [](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("TAIV_PORC"), 0); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgTarifas = catalogos::rejilla(this, raiz, "DgTarifas", {}, CTarifas, QStringLiteral("TarifasIVA"),
                                   QStringLiteral("Tarifas de IVA"));
    // The pattern shows at least two decimals and at most four: 19 appears as 19.00 and 2.125 as
    // 2.125, separators aside.
    DgTarifas->setNumberFormat(QStringLiteral("TAIV_PORC"), QStringLiteral("#,##0.00##"));
    DgTarifas->setStretchColumn(QStringLiteral("TAIV_NOMBRE"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);

    // Only the sales account is checked as typed; every account opens its chart's picker (with all
    // its buttons) on a double click.
    ReglaCuenta sin_validar;
    sin_validar.validar = false;
    sin_validar.atajo = false;
    ReglaCuenta ventas;
    // qstrcmp compares the text of the names; comparing the pointers would depend on how the
    // literals are stored. Only TAIV_CTAVTA keeps the default rule.
    for (const Columna &c : kCuentasTarifa)
        columna_cuenta(DgTarifas, ti(c.campo), qstrcmp(c.campo, "TAIV_CTAVTA") == 0 ? ventas : sin_validar);
    // Copied after both switches were turned off, so the NIIF accounts are not validated either
    // and differ only in the niif mark.
    ReglaCuenta niif = sin_validar;
    niif.niif = true;
    for (const Columna &c : kNiifTarifa)
        columna_cuenta(DgTarifas, ti(c.campo), niif);

    agregue_principal(CTarifas);
    configure(306, 703, Grabacion::TodoONada, Cierre::SinErrores);
    // The right is tied to INVENTARIO whatever module is running, unlike the item sub-screens,
    // which ask modulo_acceso().
    derechos_grabar({{QStringLiteral("INVENTARIO"), 0}});
    // At the default place of a child window.
    centrar(false);
    termine_creacion();
    DgTarifas->setFocus();
}

Tftarifiva::~Tftarifiva() = default;
