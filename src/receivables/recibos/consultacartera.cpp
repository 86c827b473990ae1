/*
 * Builds the definition of a customer account document by taking the supplier account one and
 * replacing what differs, and finds collector and seller names. The slot and interface callbacks
 * carry only the kind and look at fdmcar when they run, not when the definition is built. Both
 * name lookups share one helper, which picks the company-wide or the branch query.
 */
#include "receivables/recibos/consultacartera.h"

#include "documents/definicion.h"
#include "platform/db/database.h"
#include "receivables/dmcar.h"
#include "shell/dm.h"

#include <QString>
#include <QVariant>

#include <exception>

namespace cartera {

namespace {

// Where an id goes when the receivables data module is not there: cleared each time it is handed out.
QString &vacia()
{
    // Static because a reference to it is handed out and must outlive the call. Everyone who gets
    // it shares the same string.
    static QString v;
    v.clear();
    return v;
}

QString &ranura(int tipo)
{
    if (!fdmcar)
        return vacia();
    switch (tipo) {
    case 41: return fdmcar->id_nota_debito_cliente;
    case 42: return fdmcar->id_nota_credito_cliente;
    case 43: return fdmcar->id_aplicacion_cliente;
    case 45: return fdmcar->id_anticipo_cliente;
    // A kind without a slot, 44 for example, gets the scratch string, so it cannot overwrite the
    // id of another kind.
    default: return vacia();
    }
}

QString nombre(const char *sql, const char *sql_sucursal, const QVariant &codigo, bool por_sucursal)
{
    // Without a data module or a code no query runs, and the name is empty.
    if (!fdm || codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return QString();
    try {
        // Branch 0 means no restriction here, even when the caller asked for one.
        const bool sucursal = por_sucursal && fdm->agencia_usuario != 0;
        // The values must match the placeholders of the text chosen: code and branch for the
        // branch query, the code alone for the other.
        return fdm->Velquor
            .selectValue(QString::fromLatin1(sucursal ? sql_sucursal : sql),
                         sucursal ? QVariantList{codigo, fdm->agencia_usuario} : QVariantList{codigo})
            .toString()
            .trimmed();
    } catch (const std::exception &e) {
        // A failed query is reported here and then looks to the caller like a code without a name.
        fdm->ENoManejada(e);
        return QString();
    }
}

}  // namespace

documentos::Definicion definicion_cartera(int tipo, const char *tabla, const char *columnas, const char *clase_consulta,
                                          const char *clase_impresion)
{
    documentos::Definicion d = cxpagar::definicion_cxp(tipo, tabla, columnas, clase_consulta, clase_impresion);
    d.interfaz = ModuloInterfaz::Cartera;
    d.modulo_configuracion = QStringLiteral("CARTERA");
    d.acceso.modulo = QStringLiteral("CARTERA");
    d.ranura = [tipo]() -> QString & { return ranura(tipo); };
    // The receivables interface of the document's prefix, through the receivables data module's chooser.
    d.abra_interfaz = [tipo](const QString &prefijo, bool elegir) { return fdmcar ? fdmcar->abre_interfaz(tipo, prefijo, elegir) : 0; };
    return d;
}

QString nombre_cobrador(const QVariant &codigo, bool por_sucursal)
{
    return nombre("select COBR_NOM from COBRADORES where COBR_COD = ?",
                  "select COBR_NOM from COBRADORES where COBR_COD = ? and (SUCU_ID = ? or SUCU_ID = 0)", codigo, por_sucursal);
}

QString nombre_vendedor(const QVariant &codigo, bool por_sucursal)
{
    return nombre("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?",
                  "select VEND_NOMBRE from VENDEDORES where VEND_COD = ? and (SUCU_ID = ? or SUCU_ID = 0)", codigo, por_sucursal);
}

}  // namespace cartera
