/*
 * Builds a one-grid editor for the seller groups and connects its save button to grabe_pantalla.
 * Unlike the commission screens it loads the whole table, with no person to filter by, and
 * registers no numbering.
 */
#include "routesales/salesforce/grupvend.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QVBoxLayout>

Tfgrupvend::Tfgrupvend(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfgrupvend"));
    setWindowTitle(QStringLiteral("Grupos vendedores"));

    // GRVR_COD is the sole key and is typed by the user, so it is neither read-only nor numbered
    // at save.
    CGrupvend = catalogos::conjunto(this, "CGrupvend", "GRUPO_VENDEDOR",
                                    {{"GRVR_COD", "Cód.", FieldType::Integer, 0, true},
                                     {"GRVE_NOM", "Nombre", FieldType::Text, 60},
                                     {"GRVE_GRUPO", "Grupo 1", FieldType::Text, 60},
                                     {"GRVE_GRUPO2", "Grupo 2", FieldType::Text, 60},
                                     {"GRVE_GRUPO3", "Grupo 3", FieldType::Text, 60}},
                                    {QStringLiteral("GRVR_COD")}, {}, QStringLiteral("GRVR_COD"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgGrupvend = catalogos::rejilla(this, raiz, "DgGrupvend", {}, CGrupvend, {}, {});
    DgGrupvend->setStretchColumn(QStringLiteral("GRVE_NOM"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_pantalla(); });

    agregue_principal(CGrupvend);
    configure(213, 510, Grabacion::TodoONada, Cierre::SinErrores);
    // The code alone decides: a row with a name but no code is dropped too.
    descarte_sin_clave(*CGrupvend, {QStringLiteral("GRVR_COD")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    termine_creacion();
    // Focus goes to the grid so that typing can start at once.
    DgGrupvend->setFocus();
}

Tfgrupvend::~Tfgrupvend() = default;
