#pragma once

// Tfimprpedido ("Imprimir pedido"): prints one customer order (type 34) on the layout its user designed
// for the order's prefix, the general layout "0000" after F10 (kept for the life of the screen) or the
// foreign-currency layout "EXTR" when the amounts are asked in the order's own currency. The order's
// consultation opens it, modally, after writing the order id into Tfdmfact::id_pedido_impresion (the
// screen takes it and clears it). It reads the order through IMPR_PEDIDO (id, currency flag) again at
// every print, and prints as every sales print does (TImpresionVenta: second copy of FACTURACION /
// PEDIDOS, waiting for copies).
//
// Tfimprremision ("Imprimir remisión") is the same print for a customer remission (type 32): its rows
// are read once, through IMPR_REMISION (id), when the screen opens; no foreign currency; its second
// printer is FACTURACION / REMISIONES's and it waits for copies whatever cerrar_al_imprimir says.
// docs/impresion_ventas.md lists the keywords of both.

#include "sales/impresionventa.h"

#include <QSize>
#include <QString>

class QCheckBox;
class QWidget;

class Tfimprpedido : public TImpresionVenta {
    Q_OBJECT

public:
    explicit Tfimprpedido(QWidget *parent = nullptr);

    QCheckBox *ChMoneda = nullptr;   // "Imprimir factura en moneda extranjera"

    bool anulado() const { return impresor->anulado; }
    bool aprobado() const { return aprobado_; }

protected:
    // The window and the keywords both kinds share; `tipo` 34 or 32.
    Tfimprpedido(int tipo, const QString &caption, const QString &texto, QSize tamano, QWidget *parent);
    void vocabulario_comun();
    void titule(const char *titulo, const char *archivo);

    void prepare_corrida() override;

private:
    void lea_filas(bool extranjera);
    bool aprobado_ = false;
};

class Tfimprremision : public Tfimprpedido {
    Q_OBJECT

public:
    explicit Tfimprremision(QWidget *parent = nullptr);

protected:
    // The rows read when the screen opened serve every print.
    void prepare_corrida() override {}
};
