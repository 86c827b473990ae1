/*
 * Publishes the first instance through the global pointer and registers its four id fields with
 * the main data module, each under its document type's code. Without fdm nothing is registered.
 * Later instances leave both alone, and their destruction does not touch the pointer.
 */
#include "shell/dmimport.h"

#include "shell/dm.h"

Tfdmimport *fdmimport = nullptr;

namespace {

struct Ranura {
    int tipo;
    QString Tfdmimport::*campo;
};

const Ranura kRanuras[] = {
    {133, &Tfdmimport::id_importacion},
    {137, &Tfdmimport::id_factura_proforma},
    {138, &Tfdmimport::id_gastos_importacion},
    {139, &Tfdmimport::id_solicitud_importacion},
};

}  // namespace

Tfdmimport::Tfdmimport(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmimport"));
    if (!fdmimport) {
        fdmimport = this;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

Tfdmimport::~Tfdmimport()
{
    if (fdmimport == this) {
        fdmimport = nullptr;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}
