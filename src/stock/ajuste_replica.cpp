#include "stock/ajuste_replica.h"

#include "shell/replicador.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace ajustes {

void registre_replica_ajuste()
{
    TReplicador::Propio p;
    p.tipo = 14;
    p.tabla = QStringLiteral("AJUSTES");
    p.detalle = QStringLiteral("AJUSTES_DETALLE");
    p.clave = QStringLiteral("AJUS_ID");
    p.item = QStringLiteral("AJUS_ITEM");
    p.numero = QStringLiteral("AJUS_NUMERO");
    p.concepto_columna = QStringLiteral("AJUS_CONC");
    p.anulado = QStringLiteral("AJUS_ANULADO");
    p.procedimiento = QStringLiteral("CAMBIE_ID_AJUSTEINV");
    // The copy's prefix: the warehouse's replica prefix of entries, else the adjustment's own.
    p.prefijo_bodega = QStringLiteral("BODE_PREFENTREP");
    // Found there by "Ajuste No." + prefix + number (no blanks).
    p.concepto = QStringLiteral("Ajuste No.");
    // Only an adjustment in effect leaves the company.
    p.columna_efecto = QStringLiteral("AJUS_NOAJUSTAR");
    p.valor_efecto = QStringLiteral("N");
    // The header: number, date, the effect flag, stand and pass, observations and user as they are;
    // the flags "N". The concept is the copy's own.
    p.cabeza = {QStringLiteral("AJUS_NUMERO"),  QStringLiteral("AJUS_FECHA"),  QStringLiteral("AJUS_NOAJUSTAR"),
                QStringLiteral("AJUS_STAND"),   QStringLiteral("AJUS_PASADA"), QStringLiteral("AJUS_OBS"),
                QStringLiteral("AJUS_USUARIO")};
    p.cabeza_no = {QStringLiteral("AJUS_ANULADO"), QStringLiteral("AJUS_TRANSMIT"), QStringLiteral("NUMOK")};
    // The lines as they are, except the cost the line moved at here and the third party (the copy moves
    // at the stock company's own average).
    p.lineas = {QStringLiteral("AJUS_ITEM"),   QStringLiteral("ARTI_COD"),   QStringLiteral("BODE_COD"),
                QStringLiteral("AJUS_EXANT"),  QStringLiteral("AJUS_EXNUE"), QStringLiteral("AJUS_UNIDAD"),
                QStringLiteral("AJUS_LOTE"),   QStringLiteral("AJUS_FACTOR"), QStringLiteral("AJDE_DESC"),
                QStringLiteral("AJDE_OBS"),    QStringLiteral("AJUS_CODBAR")};
    p.lineas_no = {QStringLiteral("AJDE_ANULADO"), QStringLiteral("AJDE_TRANSMIT")};
    TReplicador::registre_propio(QChar(u'J'), p);
}

}  // namespace ajustes
