/*
 * Adapts the general document search to assemblies, adding a warehouse condition that depends on
 * the user's agency.
 */
#include "assembly/buscensamble.h"

#include "assembly/ensamble.h"
#include "documents/definicion.h"
#include "shell/dm.h"

TBusquedaEnsamblaje::TBusquedaEnsamblaje(const documentos::Definicion &definicion, QWidget *parent)
    : TBusquedaDocumento(definicion, parent)
{
}

TBusquedaEnsamblaje::~TBusquedaEnsamblaje() = default;

// A nonzero agency adds nothing. For agency 0, or without fdm, the document's warehouse must exist
// in BODEGA.
TBusquedaDocumento::Consulta TBusquedaEnsamblaje::condicion_propia() const
{
    if (fdm && fdm->agencia_usuario != 0)
        return {};
    // Fixed text: the kind's header "e" and its warehouse column from the definition.
    return {QStringLiteral("exists (select 1 from BODEGA b where b.BODE_COD = %1)")
                .arg(documentos::columna(QStringLiteral("e"), def.cab.bodega)),
            {},
            {}};
}

Tfbuscensamble::Tfbuscensamble(QWidget *parent) : TBusquedaEnsamblaje(ensambles::definicion(), parent) {}

Tfbuscensamble::~Tfbuscensamble() = default;
