#include "receivables/dmcja.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QStringList>
#include <QVariant>

#include <exception>

Tfdmcja *fdmcja = nullptr;

namespace {

struct RanuraCaja {
    int tipo;
    QString Tfdmcja::*campo;
};

const RanuraCaja kRanurasCaja[] = {
    {61, &Tfdmcja::id_recibo_caja},
    {54, &Tfdmcja::id_egreso},
    {62, &Tfdmcja::id_egreso},
    {65, &Tfdmcja::id_recibo_provisional},
};

db::ClientDataSet *conjunto(QObject *duenno, const QString &nombre, const QString &proveedor, const QString &sql,
                            const QString &tabla, const QStringList &clave)
{
    auto *ds = new db::ClientDataSet(fdm->Velquor, nombre, duenno);
    ds->setObjectName(nombre);
    ds->setProviderName(proveedor);
    ds->setCommandText(sql);
    ds->setUpdateTable(tabla);
    ds->setKeyFields(clave);
    return ds;
}

}  // namespace

Tfdmcja::Tfdmcja(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcja"));
    if (fdm) {
        TRecicja = conjunto(this, QStringLiteral("CRecicaja"), QStringLiteral("TRecicja"),
                            QStringLiteral("SELECT * FROM RECIBOS_CAJA WHERE RECA_ID = :ID"), QStringLiteral("RECIBOS_CAJA"),
                            {QStringLiteral("RECA_ID")});
        TRecipago = conjunto(this, QStringLiteral("CRecipago"), QStringLiteral("TRecipago"),
                             QStringLiteral("SELECT * FROM RECIBOS_CAJA_PAGO WHERE RECA_ID = :RECA_ID ORDER BY RCPA_ITEM"),
                             QStringLiteral("RECIBOS_CAJA_PAGO"), {QStringLiteral("RECA_ID"), QStringLiteral("RCPA_ITEM")});
        TRecidetalle = conjunto(this, QStringLiteral("CRecidetalle"), QStringLiteral("TRecidetalle"),
                                QStringLiteral("SELECT * FROM RECIBOS_CAJA_DETALLE WHERE RECA_ID = :RECA_ID ORDER BY RCDE_ITEM"),
                                QStringLiteral("RECIBOS_CAJA_DETALLE"), {QStringLiteral("RECA_ID"), QStringLiteral("RCDE_ITEM")});
        // The paid documents first: the save's steps take the first detail as the document's lines.
        TRecicja->addDetail(TRecidetalle, {QStringLiteral("RECA_ID")});
        TRecicja->addDetail(TRecipago, {QStringLiteral("RECA_ID")});
    }
    if (!fdmcja) {
        fdmcja = this;
        if (fdm)
            for (const RanuraCaja &r : kRanurasCaja)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

Tfdmcja::~Tfdmcja()
{
    if (fdmcja == this) {
        fdmcja = nullptr;
        if (fdm)
            for (const RanuraCaja &r : kRanurasCaja)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}

int Tfdmcja::interfaz_recibo(const QString &prefijo) const
{
    if (!fdm)
        return 0;
    try {
        const QVariant id = fdm->Velquor.selectValue(
            QStringLiteral("select min(INCJ_ID) from INTERFAZ_CAJA where TIDO_COD = 61 and PREF_PRE = ?"), {prefijo.trimmed()});
        return id.isNull() ? 0 : id.toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
}

int Tfdmcja::contabilice_recicaja(int id, const QString &prefijo, const QDate &fecha)
{
    const int interfaz = interfaz_recibo(prefijo);
    if (interfaz == 0) {
        ui::dialogs().information(QStringLiteral("Interfaz de recibo no encontrada. No se contabilizará el recibo."));
        fdm->mostrar_contabilizacion = false;
        return 0;
    }
    if (!contabilizador) {
        fdm->mostrar_contabilizacion = false;
        return 0;
    }
    return contabilizador(id, interfaz, fecha);
}
