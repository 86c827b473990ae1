/*
 * Builds a record set on the main data module's connection, hands it to `duenno` and returns it
 * unopened. fdm must exist by then; an empty table or key list is simply not set.
 */
#include "receivables/conjuntos_modulo.h"

#include "platform/db/clientdataset.h"
#include "shell/dm.h"

db::ClientDataSet *conjunto_modulo(QObject *duenno, const QString &nombre, const QString &proveedor, const QString &sql,
                                   const QString &tabla, const QStringList &clave, bool soloLectura)
{
    auto *ds = new db::ClientDataSet(fdm->Velquor, nombre, duenno);
    ds->setObjectName(nombre);
    ds->setProviderName(proveedor);
    ds->setCommandText(sql);
    if (!tabla.isEmpty())
        ds->setUpdateTable(tabla);
    if (!clave.isEmpty())
        ds->setKeyFields(clave);
    if (soloLectura)
        ds->setReadOnly(true);
    return ds;
}
