/*
 * Builds the grid of one collector's commission ranges and wires it to the shared save. The
 * constructor reads the collector's code first, because the query parameter, the default of new
 * rows and the numbering at save all take it from there. The data set comes before the grid that
 * shows it, and the save rules are attached last.
 */
#include "routesales/salesforce/comicobro.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QVBoxLayout>

Tfcomicobro::Tfcomicobro(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfcomicobro"));
    setWindowTitle(QStringLiteral("Comisiones cobros"));
    // Read once, so a later selection in Tfdmter does not change an open screen; with none
    // selected it is 0.
    cobrador_ = fuerza::cobrador_actual();

    CComicobro = catalogos::conjunto(this, "CComicobro", "COMISION_COBRO",
                                     {{"COBR_COD", "", FieldType::Integer},
                                      {"CMCB_ITEM", "#", FieldType::Integer},
                                      {"CMCB_DIASINI", "Dias desde", FieldType::Integer},
                                      {"CMCB_DIASFIN", "Días hasta", FieldType::Integer},
                                      {"CMCB_PORC", "Comisión%", FieldType::Decimal, 2}},
                                     {QStringLiteral("COBR_COD"), QStringLiteral("CMCB_ITEM")},
                                     QStringLiteral("COBR_COD = :COBR"), QStringLiteral("CMCB_ITEM"));
    CComicobro->setParam(QStringLiteral("COBR"), cobrador_);
    CComicobro->setFieldReadOnly(QStringLiteral("CMCB_ITEM"));
    // A new row belongs to the collector from the start; numere_nuevas writes the same code again
    // at save.
    CComicobro->onNewRecord = [this](db::ClientDataSet &c) { c.setValue(QStringLiteral("COBR_COD"), cobrador_); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgComicobro = catalogos::rejilla(this, raiz, "DgComicobro", {}, CComicobro, {}, {});
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_pantalla(); });

    agregue_principal(CComicobro);
    configure(188, 307, Grabacion::TodoONada, Cierre::SinErrores);
    // A range is numbered when it is written: one added with nothing typed is dropped.
    descarte_sin_clave(*CComicobro, {QStringLiteral("CMCB_DIASINI"), QStringLiteral("CMCB_DIASFIN"), QStringLiteral("CMCB_PORC")});
    derechos_grabar({{QStringLiteral("CARTERA"), 61}});
    // Gaps are not refilled: with 1 and 4 stored, two added rows become 5 and 6.
    numere_al_grabar(CComicobro, {"COBRADORES", "COBR_COD", "COMISION_COBRO", "COBR_COD", "CMCB_ITEM"}, cobrador_);
    termine_creacion();
    // The number stays empty until the save, so requiring it earlier would refuse a row just
    // typed.
    for (const char *campo : {"COBR_COD", "CMCB_ITEM"})
        CComicobro->setRequired(QString::fromLatin1(campo), false);
    DgComicobro->setFocus();
}

Tfcomicobro::~Tfcomicobro() = default;
