#include "receivables/dmcar.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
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
        CValidedoccar = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CValidedoccar"), this);
        CValidedoccar->setObjectName(QStringLiteral("CValidedoccar"));
        CValidedoccar->setProviderName(QStringLiteral("CValidedoccar"));
        CValidedoccar->setReadOnly(true);
        CValidedoccar->setCommandText(QStringLiteral("select * from BUSCA_ID_DOC_CARTERA(:TIPO, :PREFIJO, :NUMERO, :NIT, :FECHA, :RECIBO)"));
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

bool Tfdmcar::valide_doc_cartera(int tipo, const QString &prefijo, const QString &numero, const QString &nit, const QDate &fecha,
                                 DocumentoCartera &doc, int recibo)
{
    doc = DocumentoCartera{};
    if (!CValidedoccar)
        return false;
    CValidedoccar->close();
    CValidedoccar->setParam(QStringLiteral("TIPO"), tipo);
    CValidedoccar->setParam(QStringLiteral("PREFIJO"), prefijo.trimmed());
    CValidedoccar->setParam(QStringLiteral("NUMERO"), numero.trimmed());
    CValidedoccar->setParam(QStringLiteral("NIT"), nit.trimmed());
    CValidedoccar->setParam(QStringLiteral("FECHA"), fecha.isValid() ? QVariant(fecha) : QVariant());
    CValidedoccar->setParam(QStringLiteral("RECIBO"), recibo);
    if (!CValidedoccar->open())
        return false;
    const int error = CValidedoccar->isEmpty() ? 1 : CValidedoccar->value(QStringLiteral("ERROR")).toInt();
    doc.id = CValidedoccar->isEmpty() ? 0 : CValidedoccar->value(QStringLiteral("ID")).toInt();
    if (error == 0) {
        auto monto = [this](const char *campo) { return db::toDecimalOrZero(CValidedoccar->value(QString::fromLatin1(campo))); };
        doc.abono = monto("SALDO");
        doc.rtfte = monto("RTFTE");
        doc.rtiva = monto("RTIVA");
        doc.rtica = monto("RTICA");
        doc.rcree = monto("RCREE");
        doc.dtof = monto("DTOF");
        doc.sucursal = CValidedoccar->text(QStringLiteral("SUCURSAL")).trimmed();
    }
    CValidedoccar->close();
    switch (error) {
    case 0: return true;
    case 2: ui::dialogs().information(QStringLiteral("El documento indicado pertenece a otro Cliente.")); break;
    case 3: ui::dialogs().information(QStringLiteral("La fecha del abono es anterior al documento.")); break;
    case 4: ui::dialogs().information(QStringLiteral("Documento totalmente cancelado.")); break;
    default: ui::dialogs().information(QStringLiteral("No se encontró el documento indicado.")); break;
    }
    return false;
}

db::Decimal Tfdmcar::saldo_doc_cartera(int tipo, int id, const QDate &fecha)
{
    if (!fdm)
        return {};
    try {
        return db::toDecimalOrZero(fdm->Velquor.selectValue(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(?, ?, ?, 0)"),
                                                            {tipo, id, fecha.isValid() ? QVariant(fecha) : QVariant()}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}
