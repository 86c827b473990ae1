#pragma once

// Tfimprbonopago ("Imprimir Bono pago"): prints one payment voucher (type 68, BONOS_PAGO) on the layout
// its user designed for the voucher's prefix; there is no general layout. The invoice's print opens it
// after an invoice that generated a voucher, the voucher's id in Tfdmfact::id_bono_impresion (taken and
// cleared when the screen opens). One pass over the layout: its drawing, its fixed texts and the
// voucher's keywords, each at its own position; items marked to repeat print nothing. "MONTO" prints
// whenever it has a value, zero included. F2 prints and closes; Esc and F4 close; a key with Alt does
// nothing.

#include "shell/impresorformato.h"

#include <QWidget>

class QLabel;

class Tfimprbonopago : public TImpresionDocumento {
    Q_OBJECT

public:
    explicit Tfimprbonopago(QWidget *parent = nullptr);

    QLabel *LbTexto = nullptr;
    // The voucher's id as its slot held it ("" when there was none).
    QString id_bono;

    bool functionKey(int key) override;
};
