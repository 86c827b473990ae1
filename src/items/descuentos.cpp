/*
 * Builds a single-grid maintenance screen over DESCUENTOS in the same steps as Tfdesctosart:
 * record set with its columns and new-row defaults, grid over it, then registration with the base
 * screen, which is told how to save, when to close and which right is needed.
 */
#include "items/descuentos.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Latin-1 helper for the ASCII column names. A local variable called ds would hide it, and the
// lambda below names its record set d.
QString ds(const char *t) { return QString::fromLatin1(t); }
}  // namespace

Tfdescuentos::Tfdescuentos(QWidget *parent) : TPantallaMaestra(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfdescuentos"));
    setWindowTitle(QStringLiteral("Descuentos clientes"));
    CDescuentos = catalogos::conjunto(this, "CDescuentos", "DESCUENTOS",
                                      {{"DCTO_ID", "Cód.", FieldType::Integer, 0, true},
                                       {"DCTO_NOMBRE", "Nombre", FieldType::Text, 60},
                                       {"DCTO_PORCG", "Porc.%", FieldType::Decimal, 4},
                                       {"DCTO_GRUPO", "Grupo", FieldType::Text, 1},
                                       {"DCTO_MARCA", "Marca", FieldType::Text, 1},
                                       {"DCTO_ZONA", "Zona", FieldType::Text, 1},
                                       {"DCTO_CANAL", "Canal", FieldType::Text, 1},
                                       {"DCTO_ARTINI", "Art.Ini", FieldType::Text, 15},
                                       {"DCTO_ARTFIN", "Art. fin", FieldType::Text, 15}},
                                      {ds("DCTO_ID")}, {}, ds("DCTO_ID"));
    descarte_sin_clave(*CDescuentos, {ds("DCTO_ID")});
    // A new scheme starts with the four flags at "N", so none of the additional discounts applies
    // until it is ticked.
    CDescuentos->onNewRecord = [](db::ClientDataSet &d) {
        for (const char *c : {"DCTO_GRUPO", "DCTO_MARCA", "DCTO_ZONA", "DCTO_CANAL"})
            d.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgDescuentos = catalogos::rejilla(this, raiz, "DgDescuentos", {}, CDescuentos, QStringLiteral("Descuentos"),
                                      QStringLiteral("Descuentos clientes"));
    DgDescuentos->setNumberFormat(QStringLiteral("DCTO_PORCG"), QStringLiteral("#,##0.00##"));
    DgDescuentos->setStretchColumn(QStringLiteral("DCTO_NOMBRE"));
    // These are the same four columns that get "N" in onNewRecord. A flag added to one list
    // belongs in the other too, or new rows would start with it empty.
    for (const char *c : {"DCTO_GRUPO", "DCTO_MARCA", "DCTO_ZONA", "DCTO_CANAL"})
        DgDescuentos->setCheckColumn(ds(c));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);

    agregue_principal(CDescuentos);
    configure(265, 612, Grabacion::ConservarExitosos, Cierre::SinErrores);
    // The same right as in Tfdesctosart.
    derechos_grabar({{QStringLiteral("FACTURACION"), 126}});
    termine_creacion();
    DgDescuentos->setFocus();
}

Tfdescuentos::~Tfdescuentos() = default;
