/*
 * Builds read-only client datasets over the shared connection of fdm, which must exist first. The
 * document builder makes its header and its lines with the single-table builder and then links
 * them, while the interface list declares its own fields and has no query here.
 */
#include "purchasing/conjuntos.h"

#include "platform/db/clientdataset.h"
#include "shell/dm.h"

db::ClientDataSet *conjunto_lectura(QObject *duenno, const QString &nombre, const QString &sql, const QString &tabla,
                                    const QStringList &clave)
{
    auto *ds = new db::ClientDataSet(fdm->Velquor, nombre, duenno);
    ds->setObjectName(nombre);
    ds->setProviderName(nombre);
    ds->setCommandText(sql);
    ds->setUpdateTable(tabla);
    ds->setKeyFields(clave);
    // Both halves of a document get this too, since documento_lectura builds them through here.
    ds->setReadOnly(true);
    return ds;
}

void documento_lectura(QObject *duenno, db::ClientDataSet *&cabecera, db::ClientDataSet *&lineas, const char *nombre,
                       const char *nombreLineas, const char *tabla, const char *tablaLineas, const char *id, const char *item)
{
    // SQL cannot bind table or column names as parameters, so these are put into the text; only
    // the id's value travels as a parameter.
    const QString t = QString::fromLatin1(tabla), tl = QString::fromLatin1(tablaLineas), c = QString::fromLatin1(id),
                  i = QString::fromLatin1(item);
    cabecera = conjunto_lectura(duenno, QString::fromLatin1(nombre), QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID").arg(t, c), t,
                                {c});
    // With id X and item Y the text ends "WHERE X = :X ORDER BY Y": the parameter bears the same
    // name as the linking column given to addDetail.
    lineas = conjunto_lectura(duenno, QString::fromLatin1(nombreLineas),
                              QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2 ORDER BY %3").arg(tl, c, i), tl, {c, i});
    cabecera->addDetail(lineas, {c});
}

db::ClientDataSet *lista_interfaces(QObject *duenno)
{
    auto *ds = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CInterfaces"), duenno);
    ds->setObjectName(QStringLiteral("CInterfaces"));
    ds->setReadOnly(true);
    ds->addField(QStringLiteral("ID"), db::FieldType::Integer);
    ds->addField(QStringLiteral("NOMBRE"), db::FieldType::Text, 60);
    fdm->ConfigurarDataSet(*ds);
    return ds;
}
