/*
 * Runs the shared document search on the exits' definition; after an annulment it also annuls the
 * entry written elsewhere.
 */
#include "stock/buscsalida.h"

#include "shell/dm.h"
#include "shell/replicador.h"
#include "stock/salida.h"

Tfbuscsalida::Tfbuscsalida(QWidget *parent) : TBusquedaDocumento(salidas::definicion(), parent) {}

Tfbuscsalida::~Tfbuscsalida() = default;

void Tfbuscsalida::despues_de_anular(qint64 id)
{
    if (!fdm)
        return;
    TReplicador::muestre(salidas::anule_entrada_otra_compania(id));
}
