#pragma once

// Tfbuscsalida ("Búsqueda de salidas de mercancía"): the document family's search over the stock
// exits. It finds an exit by number, concept, third party or reference, opens its consultation
// (Tfedtsalidas), annuls it and lets an administrator delete an annulled one. What annulling and
// deleting undo in stock and in the books is the database's (docs/salidas.md). An exit that wrote an
// entry into another company has that entry annulled there once its own annulment is committed
// (salidas::anule_entrada_otra_compania, src/stock/salida_grabar.cpp), and
// an exit another document made is refused here (the base says through which option to undo it).

#include "documents/busquedadocumento.h"

#include <QtGlobal>

class Tfbuscsalida : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscsalida(QWidget *parent = nullptr);
    ~Tfbuscsalida() override;

protected:
    void despues_de_anular(qint64 id) override;
};
