#include "sales/dmfact.h"

#include "shell/dm.h"

Tfdmfact *fdmfact = nullptr;

namespace {

struct Ranura {
    int tipo;
    QString Tfdmfact::*campo;
};

const Ranura kRanuras[] = {
    {21, &Tfdmfact::id_factura},  {31, &Tfdmfact::id_factura},    {22, &Tfdmfact::id_remision},
    {32, &Tfdmfact::id_remision}, {23, &Tfdmfact::id_pedido},     {34, &Tfdmfact::id_pedido},
    {24, &Tfdmfact::id_devolucion}, {33, &Tfdmfact::id_devolucion}, {48, &Tfdmfact::id_entrega_muestras},
};

}  // namespace

Tfdmfact::Tfdmfact(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmfact"));
    if (!fdmfact) {
        fdmfact = this;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

Tfdmfact::~Tfdmfact()
{
    if (fdmfact == this) {
        fdmfact = nullptr;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}
