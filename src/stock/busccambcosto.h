#pragma once

// Tfbusccambcosto ("Búsqueda de cambios de costos"): the document family's search over the cost
// changes. It lists prefix, number, date, concept, the item and its description and the annulled mark;
// it finds by number, date (the day typed), concept (the default) or the item's description, anywhere
// in the text or from it on; F4 opens the consultation (Tfedtcambcosto), F3 annuls (INVENTARIO 46,
// with the reason the company may ask for, in the annulment's transaction) and lets an administrator
// delete an annulled one. The database takes back the revaluation and the voucher.

#include "documents/busquedadocumento.h"

class QWidget;

class Tfbusccambcosto : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbusccambcosto(QWidget *parent = nullptr);
    ~Tfbusccambcosto() override;
};
