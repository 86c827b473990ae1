#pragma once

// Tfimprdevolucion ("Imprimir devolución"): prints one sales return (type 33) on the layout its user
// designed for the return's prefix, or the general layout "0000" after F10 (kept for the life of the
// screen), with the lines of the voucher that posted it. The return's consultation opens it, modally,
// after writing the return id into Tfdmfact::id_devolucion_impresion (the screen takes it and clears it):
//
//     fdmfact->id_devolucion_impresion = QString::number(id);
//     RegistroPantallas::instancia().crear(QStringLiteral("Tfimprdevolucion"), this) -> exec();
//
// It reads the return through IMPR_DEVOLUCION (id) and its voucher's lines through
// IMPR_CONTABILIZACION (33, id): an unposted return prints no posting lines, a posted one at most
// FORM_NROITEMS - 1 of them a page. It works out the calculated fields of every row and offers the
// return's keywords with their look-ups; it prints as every sales print does (TImpresionVenta), one
// copy a command. docs/impresion_ventas.md lists the keywords.

#include "sales/impresionventa.h"

#include "platform/db/decimal.h"

#include <QWidget>

#include <optional>

class Tfimprdevolucion : public TImpresionVenta {
    Q_OBJECT

public:
    explicit Tfimprdevolucion(QWidget *parent = nullptr);

    bool anulado() const { return impresor->anulado; }
    // Σ DTOITMONTO × CANT over the lines (empty when no line has either).
    std::optional<db::Decimal> SumDtoit() const { return SumDtoit_; }

protected:
    void prepare_corrida() override;

private:
    void lea_filas();
    void calcule_campos();
    void vocabulario();

    // FACTURACION / FACTURAS "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", read at creation.
    bool pie_igual_ = false;
    std::optional<db::Decimal> SumDtoit_;
};
