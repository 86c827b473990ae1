/*
 * Edits the salary ranges of one seller, taken once on construction and kept in vendedor_. That
 * value filters the set, is stamped on each new row and is passed to the numbering of the rows at
 * saving, so all three agree even if the seller selected in the master changes while the screen is
 * open.
 */
#include "routesales/salesforce/salariovend.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QVBoxLayout>

Tfsalariovend::Tfsalariovend(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfsalariovend"));
    setWindowTitle(QStringLiteral("Salarios vendedores"));
    vendedor_ = fuerza::vendedor_actual();

    CSalariovend = catalogos::conjunto(this, "CSalariovend", "VENDEDOR_COMISION_SALARIO",
                                       {{"VEND_COD", "", FieldType::Integer},
                                        {"VCSA_ITEM", "", FieldType::Integer},
                                        {"VCSA_DESDE", "Desde", FieldType::Decimal, 2},
                                        {"VCSA_HASTA", "Hasta", FieldType::Decimal, 2},
                                        {"VCSA_SALARIO", "Salario", FieldType::Decimal, 2}},
                                       {QStringLiteral("VEND_COD"), QStringLiteral("VCSA_ITEM")},
                                       QStringLiteral("VEND_COD = :VEND"), QStringLiteral("VCSA_ITEM"));
    CSalariovend->setParam(QStringLiteral("VEND"), vendedor_);
    CSalariovend->onNewRecord = [this](db::ClientDataSet &c) { c.setValue(QStringLiteral("VEND_COD"), vendedor_); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgSalariovend = catalogos::rejilla(this, raiz, "DgSalariovend", {}, CSalariovend, {}, {});
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_pantalla(); });

    agregue_principal(CSalariovend);
    configure(213, 510, Grabacion::TodoONada, Cierre::SinErrores);
    // The amounts decide whether a row counts as empty, not the key: the seller's code is already
    // filled in by the new-row handler.
    descarte_sin_clave(*CSalariovend,
                       {QStringLiteral("VCSA_DESDE"), QStringLiteral("VCSA_HASTA"), QStringLiteral("VCSA_SALARIO")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    numere_al_grabar(CSalariovend, {"VENDEDORES", "VEND_COD", "VENDEDOR_COMISION_SALARIO", "VEND_COD", "VCSA_ITEM"},
                     vendedor_);
    termine_creacion();
    // The item number is given only at saving. If these fields stayed required, a new row could
    // not be posted in the grid before it has its number.
    for (const char *campo : {"VEND_COD", "VCSA_ITEM"})
        CSalariovend->setRequired(QString::fromLatin1(campo), false);
    DgSalariovend->setFocus();
}

Tfsalariovend::~Tfsalariovend() = default;
