#include "receivables/dmcja.h"

#include "shell/dm.h"

Tfdmcja *fdmcja = nullptr;

namespace {

struct RanuraCaja {
    int tipo;
    QString Tfdmcja::*campo;
};

const RanuraCaja kRanurasCaja[] = {
    {61, &Tfdmcja::id_recibo_caja},
    {54, &Tfdmcja::id_egreso},
    {62, &Tfdmcja::id_egreso},
    {65, &Tfdmcja::id_recibo_provisional},
};

}  // namespace

Tfdmcja::Tfdmcja(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcja"));
    if (!fdmcja) {
        fdmcja = this;
        if (fdm)
            for (const RanuraCaja &r : kRanurasCaja)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

Tfdmcja::~Tfdmcja()
{
    if (fdmcja == this) {
        fdmcja = nullptr;
        if (fdm)
            for (const RanuraCaja &r : kRanurasCaja)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}
