#pragma once

// Tfbuscplanp ("Búsqueda Plan de producción"): the stored production plans, newest first, found by
// number, start date or concept; a plan's consultation (F4), its annulment under PRODUCCION 22 or, by
// an administrator, the deletion of an annulled one (F3), and its consolidated plan (F8). Plans are
// listed whatever the user's branch. docs/produccion.md, "The production plan screens".

#include "documents/busquedadocumento.h"

class QPushButton;

class Tfbuscplanp : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscplanp(QWidget *parent = nullptr);
    ~Tfbuscplanp() override;

    QPushButton *BtConsolidado = nullptr;   // "F8: Consolidado"

    // F8: the consolidated plan of the plan in focus; false when nothing opened.
    bool consolidado();

    bool functionKey(int key) override;

protected:
    // No branch filter applies to plans.
    int agencia() const override { return 0; }
};
