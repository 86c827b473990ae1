#pragma once

// Tfimprfactura ("Imprimir factura"): prints one sales invoice (type 31) on the layout its user designed
// for the invoice's prefix, the general layout "0000" after F10 (kept for the life of the screen) or the
// foreign-currency layout "EXTR" when the amounts are asked in the invoice's own currency. The invoice's
// consultation opens it, modally, after writing the invoice id into Tfdmfact::id_factura_impresion (the
// screen takes it and clears it):
//
//     fdmfact->id_factura_impresion = QString::number(id);
//     RegistroPantallas::instancia().crear(QStringLiteral("Tfimprfactura"), this) -> exec();
//
// It reads the invoice through IMPR_FACTURA (id, currency flag) and its voucher's lines through
// IMPR_CONTABILIZACION (31, id), works out the calculated fields of every row (the successive item
// discounts among them) and the sums over the lines, and offers the invoice's keywords with their
// look-ups; it prints as every sales print does (TImpresionVenta: second copy, copy count, waiting for
// copies). An invoice the point of sale has not finished closing cannot be printed. After the print come
// the withholding certificate and the raffle tickets when the company wants them (TCertificadoSorteo),
// then the invoice's payment voucher goes to its print when that is part of the program.
// docs/impresion_ventas.md lists the keywords.

#include "sales/impresionventa.h"

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;
class TCertificadoSorteo;

class Tfimprfactura : public TImpresionVenta {
    Q_OBJECT

public:
    explicit Tfimprfactura(QWidget *parent = nullptr);

    // A print command; refused while the company's rounding exponent is no whole number.
    void imprima(bool general) override;

    QCheckBox *ChCertificado = nullptr;   // "Imprimir adicionalmente certificado de retención en la fuente"
    QCheckBox *ChSorteo = nullptr;        // "Imprimir boletas de sorteo si hay derecho"
    QCheckBox *ChMoneda = nullptr;        // "Imprimir factura en moneda extranjera"
    // The withholding certificate and the raffle tickets printed after the invoice, when their boxes
    // show (the company wants them) and stay ticked.
    TCertificadoSorteo *adicionales = nullptr;

    bool anulado() const { return impresor->anulado; }

    // The successive item discounts of a line: base = price × quantity × (1 − main discount % / 100);
    // D1 = R(base × d1 / 100), D2 = R((base − D1) × d2 / 100), D3 = R((base − D1 − D2) × d3 / 100), R
    // rounding to the nearest multiple of 10 to the power `exponente`, halves to the even multiple.
    struct Descuentos {
        db::Decimal d1, d2, d3;
    };
    static Descuentos descuentos_sucesivos(const db::Decimal &precio, const db::Decimal &cantidad,
                                          const db::Decimal &porcentaje, const db::Decimal &d1, const db::Decimal &d2,
                                          const db::Decimal &d3, int exponente);
    static db::Decimal redondee_potencia(const db::Decimal &valor, int exponente);

    // The sums over every line of the invoice (empty without lines).
    std::optional<db::Decimal> SumDtoit() const { return SumDtoit_; }
    std::optional<db::Decimal> SumCant() const { return SumCant_; }

protected:
    void prepare_corrida() override;
    void despues_de_imprimir() override;
    QStringList adjuntos_correo() const override;

private:
    void lea_filas(bool extranjera);
    void calcule_campos();
    void vocabulario();

    // FACTURACION / DOCUMENTOS "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES"; empty when it is no whole number.
    std::optional<int> exponente_;
    QString valor_exponente_;
    std::optional<db::Decimal> SumDtoit_, SumCant_, SumAlter_, SumPrinc_;
    // No printer for the certificate or the tickets: the screen closes after the command.
    bool cierre_ = false;
    // "NOMBRE COPIA" of the job being drawn (empty until asked).
    std::optional<QString> nombre_copia_;
};
