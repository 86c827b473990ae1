#pragma once
// A new document of a kind in record sets, as its screen holds them before the header's values are
// typed: the header read by its id (none: 0), its lines as the kind's columns name them, linked by the
// id, and the columns the save fills left not required.

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"

#include <QString>
#include <QStringList>

namespace registros_banco {

// `cab` and `det` opened empty on the kind's tables; `libres`: the header's columns the save fills
// (id, number, prefix, flags), which a new row leaves empty until then.
inline void abra_nuevo(const documentos::Definicion &def, db::ClientDataSet &cab, db::ClientDataSet &det, const QStringList &libres)
{
    cab.setCommandText(QStringLiteral("select * from %1 where %2 = :ID").arg(def.tabla, def.cab.id));
    cab.setUpdateTable(def.tabla);
    cab.setKeyFields({def.cab.id});
    det.setCommandText(QStringLiteral("select %1 from %2 where %3 = :%3")
                           .arg(def.columnas_detalle.join(QStringLiteral(", ")), def.tabla_detalle, def.cab.id));
    det.setUpdateTable(def.tabla_detalle);
    det.setKeyFields({def.cab.id, def.det.item});
    cab.addDetail(&det, {def.cab.id});
    cab.setParam(QStringLiteral("ID"), 0);
    cab.open();
    for (const QString &c : libres)
        cab.setRequired(c, false);
}

}  // namespace registros_banco
