#pragma once

// Tfedtajuste ("Ajuste de existencias", consultation): one stored adjustment. A count (AJUS_NOAJUSTAR
// "S", not annulled) opens editable for a user who may register adjustments (access 40 besides 41):
// its lines and stand change, and F2 ("F2: Grabar") writes it again, merged by item, warehouse and
// lot; with "Ajuste confirmado" ticked (access 43) F2 puts it into effect in the same transaction as
// the edited lines (documentos::confirme_con_efecto), posts and copies it as a save does, and the
// screen reads it again read only ("F2: Imprime"): a further F2 only prints. An adjustment in effect
// or annulled opens read only. Without access 43 the box is off and the book stock and difference
// columns are hidden. "Replicar Inv." is offered only for an adjustment in effect that is not
// annulled. The pass is shown, not changed here (its rules are the new screen's). The opener leaves
// the id in `id_ajuste` of the inventory data module. docs/busqueda_ajustes.md.

#include "stock/ajuste.h"

class QWidget;

class Tfedtajuste : public Tfajustes {
    Q_OBJECT

public:
    explicit Tfedtajuste(QWidget *parent = nullptr);
    ~Tfedtajuste() override;

protected:
    void configure_campos() override;
    bool confirme_al_grabar() const override;
    void documento_regrabado(bool confirmado) override;

private:
    // Editable or read only, the box, the columns and the buttons as the document read and the
    // user's access allow.
    void muestre_estado();
};
