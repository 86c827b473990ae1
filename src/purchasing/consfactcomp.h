#pragma once

// Tfconsfactcomp ("Consulta factura de compra"): one purchase invoice (type 21) the purchasing module
// registered, read whole and read only: header, lines, totals with the withholdings and the net amount,
// who registered it and, annulled, why (TConsultaCompra). F11 posts it to both books through
// Tfdmcmp::contabilice_facturac when no voucher refers to it yet, or opens its voucher; F2 prints it
// (Tfimprfacturac); F12 its notes; Shift+F6 the line item's data, Shift+F8 its prices; F5 the line
// panel; "Replicar Inv." copies it as a stock entry into the stock company. "Ult.Costo:" is the current
// line item's cost the day before the invoice. The opener writes the invoice's id into the slot of type
// 21 (`id_factura` of the billing data module); the screen takes it and clears it.

#include "purchasing/consultacompra.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace facturas_compra {
// The purchase invoice as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace facturas_compra

class Tfconsfactcomp : public TConsultaCompra {
    Q_OBJECT

public:
    explicit Tfconsfactcomp(QWidget *parent = nullptr);
    ~Tfconsfactcomp() override;

    QLineEdit *EdCotizacion = nullptr, *EdOrden = nullptr, *EdRemision = nullptr, *EdVence = nullptr, *EdFechaDoc = nullptr,
              *EdNumProv = nullptr, *EdTrm = nullptr, *EdCondEntrega = nullptr, *EdTerminos = nullptr, *EdDtoFecha = nullptr,
              *EdDtoFinanciero = nullptr;
    QCheckBox *ChDecreto = nullptr;   // "Decreto 1818"
    QLineEdit *EdUltCosto = nullptr;  // "Ult.Costo:"
    QLabel *LbDetBodega = nullptr, *LbDetReferencia = nullptr, *LbDetObs = nullptr, *LbDetLote = nullptr, *LbDetVence = nullptr,
           *LbDetCodProv = nullptr;

    // Shift+F8: the prices of the current line's item.
    void precios_linea();

protected:
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    void linea_actual_propia() override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;

private:
    // The last "Ult.Costo:" read and what it was read for (item, date, unit): the same line shown again
    // (the opening shows the first line twice) asks the database once.
    QString costo_de_;
    QString costo_mostrado_;
};
