#include "stock/dminv.h"

#include "shell/dm.h"

TfdmInv *fdmInv = nullptr;

namespace {

struct Ranura {
    int tipo;
    QString TfdmInv::*campo;
};

const Ranura kRanuras[] = {
    {10, &TfdmInv::id_cambio_costo},       {11, &TfdmInv::id_entrada},
    {12, &TfdmInv::id_salida},             {13, &TfdmInv::id_traslado},
    {14, &TfdmInv::id_ajuste},             {15, &TfdmInv::id_ensamble},
    {16, &TfdmInv::id_desensamble},        {17, &TfdmInv::id_reserva},
    {18, &TfdmInv::id_orden_inventario},   {19, &TfdmInv::id_orden_produccion},
    {20, &TfdmInv::id_entrada_produccion}, {27, &TfdmInv::id_plan_produccion},
    {28, &TfdmInv::id_salida_produccion},  {29, &TfdmInv::id_devolucion_produccion},
};

}  // namespace

TfdmInv::TfdmInv(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmInv"));
    if (!fdmInv) {
        fdmInv = this;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

TfdmInv::~TfdmInv()
{
    if (fdmInv == this) {
        fdmInv = nullptr;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}
