#include "receivables/dmcar.h"

#include "shell/dm.h"

Tfdmcar *fdmcar = nullptr;

namespace {

struct Ranura {
    int tipo;
    QString Tfdmcar::*campo;
};

const Ranura kRanuras[] = {
    {41, &Tfdmcar::id_nota_debito_cliente},
    {42, &Tfdmcar::id_nota_credito_cliente},
    {43, &Tfdmcar::id_aplicacion_cliente},
    {44, &Tfdmcar::id_pago_cliente},
};

}  // namespace

Tfdmcar::Tfdmcar(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcar"));
    if (!fdmcar) {
        fdmcar = this;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
            fdm->registre_ranura_adicional(&id_anticipo_cliente);
        }
    }
}

Tfdmcar::~Tfdmcar()
{
    if (fdmcar == this) {
        fdmcar = nullptr;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
            fdm->registre_ranura(0, &id_anticipo_cliente);
        }
    }
}
