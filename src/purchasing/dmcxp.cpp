#include "purchasing/dmcxp.h"

#include "shell/dm.h"

Tfdmcxp *fdmcxp = nullptr;

namespace {

struct Ranura {
    int tipo;
    QString Tfdmcxp::*campo;
};

const Ranura kRanuras[] = {
    {51, &Tfdmcxp::id_nota_debito_proveedor},
    {52, &Tfdmcxp::id_nota_credito_proveedor},
    {53, &Tfdmcxp::id_aplicacion_proveedor},
};

}  // namespace

Tfdmcxp::Tfdmcxp(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcxp"));
    if (!fdmcxp) {
        fdmcxp = this;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
            fdm->registre_ranura_adicional(&id_anticipo_proveedor);
        }
    }
}

Tfdmcxp::~Tfdmcxp()
{
    if (fdmcxp == this) {
        fdmcxp = nullptr;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
            fdm->registre_ranura(0, &id_anticipo_proveedor);
        }
    }
}
