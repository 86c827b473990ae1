#pragma once

// Tfconsordencomp ("Consulta órdenes de compra"): one purchase order (type 23) the purchasing module
// registered, read whole and read only: header, lines, totals and withholdings ("Neto a pagar:" stays
// empty: nothing is paid on an order), who registered it and, annulled, why (TConsultaCompra). The one
// place where this program changes a purchase document: F4 approves the order for a purchase chief
// (COMPRAS 63) when its total lies below COMPRAS / ORDENES "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR
// JEFE DE COMPRAS" (an administrator approves any), after the question, through the database's
// APRUEBE_ORDEN_COMPRA (Tfdmcmp::apruebe_orden_compra), which keeps the same rule. F2 prints it
// (Tfimprorden) once approved, or unapproved where COMPRAS / ORDENES "PERMITIR IMPRIMIR ORDENES DE COMPRA
// SIN CONFIRMAR" is "SI"; the screen does not read the order again after approving it, so until it is
// opened anew F2 keeps refusing and F4 asks again (and the database approves nothing twice). F5 shows or
// hides the line panel ("F5:Continuar" in it goes back to the lines), F12 the notes, Shift+F6 the line
// item's data. Orders are neither posted nor copied. The opener writes the order's id into the slot of
// type 23 (`id_pedido` of the billing data module); the screen takes it and clears it.

#include "purchasing/consultacompra.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace ordenes_compra {
// The purchase order as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace ordenes_compra

class Tfconsordencomp : public TConsultaCompra {
    Q_OBJECT

public:
    explicit Tfconsordencomp(QWidget *parent = nullptr);
    ~Tfconsordencomp() override;

    QLineEdit *EdCotizacion = nullptr, *EdDiasPago = nullptr, *EdFecPago = nullptr, *EdDiasLlega = nullptr, *EdFecLlega = nullptr,
              *EdValidez = nullptr, *EdCondEntrega = nullptr, *EdTerminos = nullptr, *EdDtoFecha = nullptr, *EdDtoFinanciero = nullptr;
    QCheckBox *ChActualizaCostos = nullptr;   // "Actualizar costos por proveedor"
    QPushButton *BtAprobar = nullptr;         // "F4:Aprobar"
    QPushButton *BtContinuar = nullptr;       // "F5:Continuar", in the line panel
    QLabel *LbDetBodega = nullptr, *LbDetObs = nullptr, *LbDetCodProv = nullptr;

    // Unapproved orders may be printed (COMPRAS / ORDENES "PERMITIR IMPRIMIR ORDENES DE COMPRA SIN
    // CONFIRMAR" = "SI"), read when the screen opens.
    bool imprime_sin_aprobar() const { return imprime_sin_aprobar_; }
    // F4: the approval, each check in its order (see the header); true when the order was approved now.
    bool apruebe();
    // F2 outside the line panel: the print when the order (as the screen read it) is approved or
    // unapproved printing is allowed; nothing otherwise.
    void imprima_orden();

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    bool tecla_propia(int key) override;

private:
    void oculte_detalle();
    bool imprime_sin_aprobar_ = false;
};
