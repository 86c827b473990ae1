#pragma once

// Tfconsaplicacxp ("Consulta Aplicaciones  Proveedores"): one application of a supplier's credits (its
// advances, credit notes, returns) against the documents owed to it (type 53), registered by the
// payables module and read only here (TConsultaCxp): its supplier, concept and remarks, its lines (the
// type's short name, prefix and number of each document applied, its withholdings and the amount
// applied) with each amount summed under its column, who registered it and, annulled, why. F2 prints it
// (Tfimpraplicacionp), F12 its notes, F11 or "F11:Contabilidad" posts it to both books through
// Tfdmcxp::contabilice_aplicapr when no voucher refers to it yet, or opens its voucher (an annulled one
// is not posted). The lines' "Guardar selección" proposes "APLICACIONCXP". The opener writes the
// application's id into `id_aplicacion_proveedor` of Tfdmcxp; the screen takes it and clears it; an id
// that names none says "No se encuentra la  Aplicación solicitada. " and closes.

#include "purchasing/consultacxp.h"

#include <QString>

class QWidget;

namespace documentos {
struct Definicion;
}
namespace ui {
class GridFooter;
}

namespace aplicaciones_proveedor {
// The supplier application as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace aplicaciones_proveedor

class Tfconsaplicacxp : public TConsultaCxp {
    Q_OBJECT

public:
    explicit Tfconsaplicacxp(QWidget *parent = nullptr);
    ~Tfconsaplicacxp() override;

    // Under the lines: the sums of each withholding and of the amount applied.
    ui::GridFooter *PieAplicacion = nullptr;

protected:
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    QString texto_pie() const override;
};
