/*
 * Copies the bytes of a file the user picks into one column of the current row, without posting
 * it.
 */
#include "shell/cargaarchivo.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>

bool cargue_archivo(db::ClientDataSet *ds, const QString &campo, const QString &filtro)
{
    if (!ds->isActive() || ds->isEmpty())
        return false;
    const QString archivo = ui::dialogs().openFileName(QString(), QString(), filtro);
    if (archivo.isEmpty())
        return false;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        fdm->ENoManejada(f.errorString());
        return false;
    }
    const QByteArray datos = f.readAll();
    // A row already being inserted or edited is used as it stands; only a browsed one must first
    // enter edit.
    if (ds->state() == db::ClientDataSet::Browse && !ds->edit())
        return false;
    return ds->setValue(campo, datos);
}
