/*
 * Creates the banks' record sets over the company connection, all read only, and passes the choice
 * of interface and the posting of returned cheques to functions installed in `contabilidad`. The
 * first instance built becomes fdmbnc and registers its returned cheque field as the slot of type
 * 77; a later one has its own record sets but no slot. Without fdm no record set is created, and
 * until the functions are installed both operations return 0.
 */
#include "receivables/dmbnc.h"

#include "platform/db/clientdataset.h"
#include "shell/dm.h"

#include <QStringList>

Tfdmbnc *fdmbnc = nullptr;

namespace {

db::ClientDataSet *conjunto(QObject *duenno, const QString &nombre, const QString &proveedor, const QString &sql,
                            const QString &tabla, const QStringList &clave)
{
    auto *ds = new db::ClientDataSet(fdm->Velquor, nombre, duenno);
    ds->setObjectName(nombre);
    ds->setProviderName(proveedor);
    ds->setCommandText(sql);
    ds->setUpdateTable(tabla);
    ds->setKeyFields(clave);
    ds->setReadOnly(true);
    return ds;
}

}  // namespace

Tfdmbnc::Tfdmbnc(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmbnc"));
    if (fdm) {
        const auto L = [](const char *t) { return QString::fromLatin1(t); };
        TDevolcheque = conjunto(this, L("CDevolcheque"), L("TDevolcheque"),
                                L("SELECT * FROM DEVOLUCION_CHEQUES WHERE DVCH_ID = :ID"), L("DEVOLUCION_CHEQUES"), {L("DVCH_ID")});
        TCuentasbanco = conjunto(this, L("CCuentasbanco"), L("TCuentasbanco"), L("SELECT * FROM CUENTAS_BANCO ORDER BY CUBA_CODCTA"),
                                 L("CUENTAS_BANCO"), {L("CUBA_COD")});
        TBancos = conjunto(this, L("CBancos"), L("TBancos"), L("SELECT * FROM BANCOS ORDER BY BANC_COD"), L("BANCOS"),
                           {L("BANC_COD")});
        TInterfazbnc = conjunto(this, L("CInterfazbnc"), L("TInterfazbnc"), L("SELECT * FROM INTERFAZ_BANCOS ORDER BY INBA_ID"),
                                L("INTERFAZ_BANCOS"), {L("INBA_ID")});
        TInterfazbncniif = conjunto(this, L("CInterfazbncniif"), L("TInterfazbncniif"),
                                    L("SELECT * FROM INTERFAZ_BANCOS_NIIF WHERE INBA_ID = :INBA_ID"), L("INTERFAZ_BANCOS_NIIF"),
                                    {L("INBA_ID")});
        // The detail's :INBA_ID parameter bears the name of the master's key column, on which this
        // link is made.
        TInterfazbnc->addDetail(TInterfazbncniif, {L("INBA_ID")});
    }
    if (!fdmbnc) {
        fdmbnc = this;
        if (fdm)
            fdm->registre_ranura(77, &id_devolucion_cheque);
    }
}

Tfdmbnc::~Tfdmbnc()
{
    // Destroying an instance that never took the global must leave fdmbnc and the registered slot
    // alone.
    if (fdmbnc == this) {
        fdmbnc = nullptr;
        if (fdm)
            fdm->registre_ranura(0, &id_devolucion_cheque);
    }
}

int Tfdmbnc::abre_interfaz(int tipo, int cuenta, bool elegir, const QString &prefijo)
{
    if (!contabilidad.abre_interfaz || !fdm)
        return 0;
    // Returned cheques are numbered by prefix alone unless the company numbers them per account.
    const bool porCuenta = tipo != 77 || fdm->configuracion(QStringLiteral("BANCOS"), QStringLiteral("DEVOLUCIONES"),
                                                            QStringLiteral("CONSECUTIVOS POR CUENTA")) == QLatin1String("SI");
    // For account 5, a returned cheque goes out with -1 unless the setting is "SI"; another type
    // goes out with 5. The service takes the prefix before `elegir`, the reverse of this method.
    return contabilidad.abre_interfaz(this, tipo, porCuenta ? cuenta : -1, prefijo, elegir);
}

int Tfdmbnc::contabilice_devolcheq(int id, int interfaz, const QDate &fecha)
{
    if (!contabilidad.contabilice) {
        // Cleared so that a value left by an earlier posting does not outlast a call that posts
        // nothing.
        if (fdm)
            fdm->mostrar_contabilizacion = false;
        return 0;
    }
    return contabilidad.contabilice(77, "CONTABIL_DEVOLCHEQ", id, interfaz, fecha);
}
