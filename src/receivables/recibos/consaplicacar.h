#pragma once

// TfconsaplicaCar ("Consulta Aplicaciones"): one application of a customer's credits (its advances,
// credit notes, returns) against the documents it owes (type 43), registered by the receivables module
// and read only here (TConsultaCxp over the customer's documents): its customer ("Nit:"), collector,
// concept and remarks, its lines (the type's short name, prefix and number of each document applied, its
// withholdings and the amount applied) with each amount summed under its column, who registered it and,
// annulled, why. The screen needs a prefix of type 43 ("Debe existir un prefijo para este tipo de
// documento"); it asks no right. F2 prints it (Tfimprimeplicacion); F11 or "F11:Contabilidad" posts it to
// both books through Tfdmcar::contabilice_aplica when no voucher refers to it yet, or opens its voucher
// (an annulled application is never posted). The lines' "Guardar selección" proposes "file1". The opener
// writes the application's id into `id_aplicacion_cliente` of Tfdmcar; an id that names none says "No se
// encuentra la Aplicación solicitada " and closes.

#include "receivables/recibos/consultacartera.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}
namespace ui {
class GridFooter;
}

namespace aplicaciones_cliente {
const documentos::Definicion &definicion();
}  // namespace aplicaciones_cliente

class TfconsaplicaCar : public TConsultaCxp {
    Q_OBJECT

public:
    explicit TfconsaplicaCar(QWidget *parent = nullptr);
    ~TfconsaplicaCar() override;

    QLineEdit *EdCobrador = nullptr;             // "Cobrador:"
    ui::GridFooter *PieAplicacion = nullptr;     // the sums of the withholdings and of the amounts applied

protected:
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    QString texto_pie() const override;
};
