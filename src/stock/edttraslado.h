#pragma once

// Tfedttraslado ("Consulta de traslados de mercancía"): the transfer screen reading one stored
// transfer, read only, with who registered it and, when it is annulled, why and by whom. Its lines show
// the values stored with the transfer (the cost it left at), the ones its ledger rows and voucher carry.
// From it the transfer is printed again (F2), posted to the books when no voucher refers to it yet or
// its voucher opened (F11), and copied by hand into the stock company ("Replicar Inv.").
// The delivery is confirmed here later: while the transfer is neither confirmed nor annulled and the
// user has access 33, the "Entrega confirmada" box can be ticked (Alt+F12 goes to it) and "&Guardar"
// stores the confirmation alone (documentos::confirme_documento: the header's and every line's flag
// and the confirming user, nothing valued again), then reads the transfer again. The opener leaves
// the transfer's id in `id_traslado` of the inventory data module; the screen takes it and clears it.
// docs/busqueda_traslados.md.

#include "stock/traslado.h"

class QPushButton;
class QWidget;

class Tfedttraslado : public Tftraslado {
    Q_OBJECT

public:
    explicit Tfedttraslado(QWidget *parent = nullptr);
    ~Tfedttraslado() override;

    QPushButton *BtGuardar = nullptr;   // "&Guardar": the later confirmation

    // Whether the delivery may be confirmed here now: a transfer read, not confirmed, not annulled,
    // and the user with the kind's confirmation access.
    bool confirmable() const { return confirmable_; }
    // "&Guardar": with the box ticked, the confirmation stored and the transfer read again. True when
    // this call confirmed it.
    bool guarde();

protected:
    void configure_campos() override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;

private:
    // The lines' captions of the consultation ("Lote", "Costo").
    void titulos_consulta();
    // The box and "&Guardar" as the transfer read and the user's access allow.
    void muestre_confirmacion();

    bool confirmable_ = false;
};
