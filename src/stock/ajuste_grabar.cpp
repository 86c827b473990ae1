// The adjustment's steps of the save (F2): the lines merged by item, warehouse and lot into the base
// unit before anything is stored, a recount may go without lines, and the pass key checked inside the
// write. Everything else is the family's sequence (documents/grabacion.h): a count (AJUS_NOAJUSTAR
// "S") is stored, printed and followed by the next document; an adjustment in effect is also posted
// and copied.

#include "stock/ajuste.h"

#include "documents/fusion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"

#include <QLineEdit>
#include <QString>

bool Tfajustes::lineas_requeridas() const { return pasada() != ajustes::Reconteo; }

bool Tfajustes::verifique_lineas()
{
    const documentos::ResultadoFusion fusion = documentos::fusione_lineas(def, *CDetalle, bodega_encabezado());
    if (!fusion.hecha)
        return false;
    // The merged lines count in the base unit: their difference follows.
    recalcule_ajustes();
    actualice_pie();
    return TPantallaDocumento::verifique_lineas();
}

// Inside the write, with the document's rows in: no other registered, not annulled adjustment holds
// this pass of the warehouse, stand and day. (A clerk writing the same pass at this moment is stopped
// by the pass key of the database, told the same way.)
QString Tfajustes::verifique_en_escritura(db::Transaction &tr)
{
    if (pasada() == ajustes::Unica)
        return {};
    const int id = CEncabezado->value(def.cab.id).toInt();
    if (existe_pasada(pasada(), &tr, id))
        return QStringLiteral("Ya existe la pasada ") + QString::number(pasada()) + QStringLiteral(" para la bodega ") +
               bodega_encabezado() + QStringLiteral(" y la zona/stand ") + stand();
    return {};
}

void Tfajustes::rechazo_en_escritura(const QString &mensaje) { ui::dialogs().information(mensaje); }
