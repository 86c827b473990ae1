// What the save of a stock entry adds to the document family's steps: the price copy of the entered
// items to the other companies, right after the write.

#include "stock/entrada.h"

#include "platform/db/clientdataset.h"
#include "shell/dm.h"
#include "shell/replicador.h"

#include <QLabel>

namespace entradas {

void copie_precios(const QStringList &articulos, const std::function<void(const QString &)> &avance)
{
    if (articulos.isEmpty())
        return;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    replicador.avance = avance;
    TReplicador::Copia copia;
    QString ultimo;
    try {
        for (const QString &articulo : articulos) {
            const QVariant precio =
                fdm->Velquor.selectValue(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = ?"), {articulo});
            if (!precio.isNull())
                copia << replica::sentencia(QStringLiteral("update ARTICULO set ARTI_PRECIO = ? where ARTI_COD = ?"),
                                            {precio, articulo});
            const QStringList columnas = {QStringLiteral("PRAR_MARGEN"), QStringLiteral("PRAR_UTIL"),
                                          QStringLiteral("PRAR_CONSUMO"), QStringLiteral("PRAR_COMI"),
                                          QStringLiteral("PRAR_COMIMONTO"), QStringLiteral("PRAR_CANTMIN")};
            for (const db::Row &p : fdm->Velquor.select(
                     QStringLiteral("select LIPR_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_CONSUMO, PRAR_COMI, "
                                    "PRAR_COMIMONTO, PRAR_CANTMIN from PRECIOS_ARTICULO where ARTI_COD = ?"),
                     {articulo})) {
                QString sql = QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ?");
                QVariantList valores{p.value(1)};
                for (int i = 0; i < columnas.size(); ++i) {
                    if (p.value(2 + i).isNull())
                        continue;
                    sql += QStringLiteral(", ") + columnas.at(i) + QStringLiteral(" = ?");
                    valores << p.value(2 + i);
                }
                sql += QStringLiteral(" where LIPR_COD = ? and ARTI_COD = ?");
                valores << p.value(0) << articulo;
                copia << replica::sentencia(sql, valores);
                ultimo = articulo;
            }
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (copia.isEmpty())
        return;
    TReplicador::muestre(replicador.replique_maestro(u'P', ultimo, copia));
}

}  // namespace entradas

// Prices of the entered items to the other companies.
void Tfentrada::despues_de_escribir(int)
{
    if (!TReplicador::maestros_activos(true))
        return;
    QStringList articulos;
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QString a = CDetalle->rowValues(i).value(CDetalle->fieldIndex(QStringLiteral("ARTI_COD"))).toString().trimmed();
        if (!a.isEmpty() && !articulos.contains(a))
            articulos << a;
    }
    entradas::copie_precios(articulos, [this](const QString &t) {
        LbReplicando->setText(t);
        LbReplicando->setVisible(!t.isEmpty());
        repaint();
    });
    LbReplicando->hide();
}
