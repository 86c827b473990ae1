#include "purchasing/ranuras_compras.h"

#include "purchasing/dmcmp.h"
#include "purchasing/dmcxp.h"
#include "shell/dm.h"

namespace compras {

namespace {
// Where an id goes when its slot is missing: cleared each time it is handed out.
QString &vacia()
{
    static QString v;
    v.clear();
    return v;
}
}  // namespace

QString &ranura(int tipo)
{
    // The supplier advance's slot is one the number check only clears: it is not among the types'.
    if (tipo == 55)
        return fdmcxp ? fdmcxp->id_anticipo_proveedor : vacia();
    QString *r = fdm ? fdm->ranura(tipo) : nullptr;
    return r ? *r : vacia();
}

QString &ranura_impresion(int tipo)
{
    if (!fdmcmp)
        return vacia();
    switch (tipo) {
    case 21:
        return fdmcmp->id_factura_compra_impresion;
    case 22:
        return fdmcmp->id_remision_proveedor_impresion;
    case 23:
        return fdmcmp->id_orden_compra_impresion;
    case 24:
        return fdmcmp->id_devolucion_compra_impresion;
    default:
        return vacia();
    }
}

}  // namespace compras
