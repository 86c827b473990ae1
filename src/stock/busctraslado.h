#pragma once

// Tfbusctraslado ("Búsqueda de traslados"): the document family's search over the transfers between
// warehouses. It finds a transfer by number, date (the day typed), concept or reference, lists both
// warehouses and whether the delivery was confirmed, opens its consultation (Tfedttraslado), annuls it
// (access 32, with the reason the company may ask for, in the annulment's transaction) and lets an
// administrator delete an annulled one. A user of a branch sees the transfers of its branch's prefixes
// and those that enter its branch's warehouses. What annulling and deleting undo in both warehouses
// and in the books is the database's (docs/traslados.md); docs/busqueda_traslados.md.

#include "documents/busquedadocumento.h"

class QWidget;

class Tfbusctraslado : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbusctraslado(QWidget *parent = nullptr);
    ~Tfbusctraslado() override;
};
