/*
 * Builds the grid of one seller's commission ranges by amount and hands saving to the shared base.
 * The seller's code, read first, limits the query, fills new rows and identifies whose numbers
 * continue at save. Rows are typed without a number: the hook set by numere_al_grabar gives it to
 * them just before they are written.
 */
#include "routesales/salesforce/comiventa.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QVBoxLayout>

Tfcomiventa::Tfcomiventa(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfcomiventa"));
    setWindowTitle(QStringLiteral("Comisiones ventas"));
    // Kept for the life of the screen; 0 when no seller is selected, and the query then looks for
    // seller 0.
    vendedor_ = fuerza::vendedor_actual();

    CComiventa = catalogos::conjunto(this, "CComiventa", "COMISIONES",
                                     {{"VEND_COD", "", FieldType::Integer},
                                      {"COMI_ID", "#", FieldType::Integer},
                                      {"COMI_INICIAL", "Monto inicial", FieldType::Decimal, 2},
                                      {"COMI_FINAL", "Monto final", FieldType::Decimal, 2},
                                      {"COMI_PORC", "Comision %", FieldType::Decimal, 2}},
                                     {QStringLiteral("VEND_COD"), QStringLiteral("COMI_ID")},
                                     QStringLiteral("VEND_COD = :VEND"), QStringLiteral("COMI_ID"));
    CComiventa->setParam(QStringLiteral("VEND"), vendedor_);
    CComiventa->setFieldReadOnly(QStringLiteral("COMI_ID"));
    // The user has no seller column to fill in, so the code is put in here.
    CComiventa->onNewRecord = [this](db::ClientDataSet &c) { c.setValue(QStringLiteral("VEND_COD"), vendedor_); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgComiventa = catalogos::rejilla(this, raiz, "DgComiventa", {}, CComiventa, {}, {});
    DgComiventa->setStretchColumn(QStringLiteral("COMI_PORC"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_pantalla(); });

    agregue_principal(CComiventa);
    // Wide enough for the four columns with amounts of eight digits (307 pixels cut the percentage).
    configure(188, 350, Grabacion::TodoONada, Cierre::SinErrores);
    // A range is numbered when it is written: one added with nothing typed is dropped.
    descarte_sin_clave(*CComiventa, {QStringLiteral("COMI_INICIAL"), QStringLiteral("COMI_FINAL"), QStringLiteral("COMI_PORC")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    // The first two names locate the seller's row to lock, the other three the ranges whose
    // highest number is continued.
    numere_al_grabar(CComiventa, {"VENDEDORES", "VEND_COD", "COMISIONES", "VEND_COD", "COMI_ID"}, vendedor_);
    termine_creacion();
    // Half of the key is still empty while the user types, so neither key column may be demanded
    // before numbering.
    for (const char *campo : {"VEND_COD", "COMI_ID"})
        CComiventa->setRequired(QString::fromLatin1(campo), false);
    DgComiventa->setFocus();
}

Tfcomiventa::~Tfcomiventa() = default;
