#pragma once

// Tfbuscentrada ("Búsqueda de entradas de mercancía"): the document family's search over the stock
// entries. It finds an entry by number, concept, third party or reference, opens its consultation
// (Tfedtentrada), annuls it and lets an administrator delete an annulled one. What annulling and
// deleting undo in stock and in the books is the database's (docs/entradas.md).

#include "documents/busquedadocumento.h"

class Tfbuscentrada : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscentrada(QWidget *parent = nullptr);
    ~Tfbuscentrada() override;
};
