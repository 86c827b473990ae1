#include "receivables/dmcar.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "shell/dm.h"

#include <exception>

Tfdmcar *fdmcar = nullptr;

namespace {

struct Ranura {
    int tipo;
    QString Tfdmcar::*campo;
};

const Ranura kRanuras[] = {
    {41, &Tfdmcar::id_nota_debito_cliente},
    {42, &Tfdmcar::id_nota_credito_cliente},
    {43, &Tfdmcar::id_aplicacion_cliente},
    {44, &Tfdmcar::id_pago_cliente},
    {77, &Tfdmcar::id_devolucion_cheque},
};

}  // namespace

Tfdmcar::Tfdmcar(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcar"));
    if (fdm) {
        TGruposCart = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TGruposCart"), this);
        TGruposCart->setObjectName(QStringLiteral("TGruposCart"));
        TGruposCart->setProviderName(QStringLiteral("TGruposCart"));
        TGruposCart->setCommandText(
            QStringLiteral("SELECT GRCA_COD, GRCA_NOMBRE, GRCA_DIAS, GRCA_CARTPOS FROM GRUPO_CARTERA ORDER BY GRCA_COD"));
        TGruposCart->setUpdateTable(QStringLiteral("GRUPO_CARTERA"));
        TGruposCart->setKeyFields({QStringLiteral("GRCA_COD")});
        TGruposCart->addField(QStringLiteral("GRCA_COD"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Código");
        TGruposCart->addField(QStringLiteral("GRCA_NOMBRE"), db::FieldType::Text, 30, true).displayName = QStringLiteral("Nombre");
        TGruposCart->addField(QStringLiteral("GRCA_DIAS"), db::FieldType::Integer).displayName = QStringLiteral("Dias");
        TGruposCart->addField(QStringLiteral("GRCA_CARTPOS"), db::FieldType::Text, 1).displayName = QStringLiteral("Cartera");
    }
    if (!fdmcar) {
        fdmcar = this;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
            fdm->registre_ranura_adicional(&id_anticipo_cliente);
        }
    }
}

Tfdmcar::~Tfdmcar()
{
    if (fdmcar == this) {
        fdmcar = nullptr;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
            fdm->registre_ranura(0, &id_anticipo_cliente);
        }
    }
}

int Tfdmcar::id_doc(int tipo, const QString &prefijo, const QDate &fecha, const QString &nit, const QString &numero) const
{
    if (!fdm || nit.isEmpty() || numero.trimmed().isEmpty())
        return 0;
    try {
        const QVariant id = fdm->Velquor.selectValue(
            QStringLiteral("select ID from BUSCA_ID_DOC_CARTERA(?, ?, ?, ?, ?)"),
            {tipo, prefijo.trimmed(), numero.trimmed(), nit, fecha.isValid() ? QVariant(fecha) : QVariant()});
        return id.isNull() ? 0 : id.toInt();
    } catch (const std::exception &) {
        return 0;
    }
}
