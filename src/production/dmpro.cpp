/*
 * Declares the record sets of the production module and gives its screens two services: posting a
 * document by its type and checking whether an item has the resources for a quantity on a date.
 * The global fdmpro points to the first instance while it lives. Each kind of check keeps its own
 * use number, whose rows in PROD_PLANPROD_CONSOLIDADO are deleted at the next check of that kind
 * or on destruction.
 */
#include "production/dmpro.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <iterator>

Tfdmpro *fdmpro = nullptr;

namespace dmpro_cpp {

// One name serves as object name and provider name, and padre becomes the owner. The update table
// and the keys are left to the caller; TArticalidad is given neither.
db::ClientDataSet *conjunto(db::Connection &conexion, const QString &nombre, const QString &sql, QObject *padre)
{
    auto *ds = new db::ClientDataSet(conexion, nombre, padre);
    ds->setObjectName(nombre);
    ds->setProviderName(nombre);
    ds->setCommandText(sql);
    return ds;
}

// The posting procedure of each production document type: fixed names, no NIIF posting.
const DocumentoContable kDocumentos[] = {
    {19, "CONTABIL_PRODUCCION", false},
    {20, "CONTABIL_PRODUCCION_ENT", false},
    {28, "CONTABIL_PRODUCCION_SAL", false},
    {29, "CONTABIL_PRODUCCION_DEV", false},
};

// The space at the end lets the grid's check append its date phrase directly.
const QString kAviso = QStringLiteral("El artículo %1 No cuenta con los recursos sufientes para ser programado ");

}  // namespace dmpro_cpp

Tfdmpro::Tfdmpro(QObject *parent) : QObject(parent)
{
    using dmpro_cpp::conjunto;
    setObjectName(QStringLiteral("fdmpro"));
    if (!fdmpro)
        fdmpro = this;
    // Two digits with a leading zero, from "01" to "12".
    for (int m = 1; m <= 12; ++m)
        meses << QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
    // Without fdm there is no connection to build on: the object stays with its months filled and
    // no record set created.
    if (!fdm)
        return;
    db::Connection &v = fdm->Velquor;
    Tperfilprod = conjunto(v, QStringLiteral("Tperfilprod"), QStringLiteral("SELECT * FROM PERFIL_PRODUCCION "), this);
    Tperfilprod->setUpdateTable(QStringLiteral("PERFIL_PRODUCCION"));
    Tperfilprod->setKeyFields({QStringLiteral("PRRH_ID")});
    TProdsalida = conjunto(v, QStringLiteral("TProdsalida"), QStringLiteral("SELECT * FROM PRODUCCION_SALIDA_ENC WHERE PRSA_ID = :ID"),
                           this);
    TProdsalida->setUpdateTable(QStringLiteral("PRODUCCION_SALIDA_ENC"));
    TProdsalida->setKeyFields({QStringLiteral("PRSA_ID")});
    TProdsaldet = conjunto(v, QStringLiteral("TProdsaldet"),
                           QStringLiteral("SELECT * FROM PRODUCCION_SALIDA_DET WHERE PRSA_ID = :PRSA_ID ORDER BY PRSA_ITEM"), this);
    TProdsaldet->setUpdateTable(QStringLiteral("PRODUCCION_SALIDA_DET"));
    TProdsaldet->setKeyFields({QStringLiteral("PRSA_ID"), QStringLiteral("PRSA_ITEM")});
    // The quality readings of an exit come with the material exit's own issue; the set is declared
    // here so that its screen finds it linked.
    TProdsalcal = conjunto(v, QStringLiteral("TProdsalcal"),
                           QStringLiteral("SELECT * FROM PRODUCCION_SALIDA_CALIDAD WHERE PRSA_ID = :PRSA_ID"), this);
    TProdsalcal->setUpdateTable(QStringLiteral("PRODUCCION_SALIDA_CALIDAD"));
    // The link field has the name of the :PRSA_ID parameter in both detail queries, while the exit
    // itself is fetched by :ID.
    TProdsalida->addDetail(TProdsaldet, {QStringLiteral("PRSA_ID")});
    TProdsalida->addDetail(TProdsalcal, {QStringLiteral("PRSA_ID")});
    TArticalidad = conjunto(v, QStringLiteral("TArticalidad"),
                            QStringLiteral("SELECT * FROM PRODUCCION_CALIDAD_ITEMS WHERE ARTI_COD = :COD"), this);
    // The record sets get the packet size, the fetch text and the one error handler.
    fdm->ConfigurarProviders(this);
}

Tfdmpro::~Tfdmpro()
{
    limpie_uso(uso_recurso);
    limpie_uso(uso_recurso_grilla);
    // Only the instance the global points to clears it, so destroying another one leaves the
    // module reachable.
    if (fdmpro == this)
        fdmpro = nullptr;
}

int Tfdmpro::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    // The leading :: reaches the free function; without it the name would resolve to this method.
    return ::abre_interfaz(this, ModuloInterfaz::Produccion, tipo, prefijo, elegir);
}

// The type picks the row of kDocumentos: 28 leads to CONTABIL_PRODUCCION_SAL, while a type not
// listed, such as 21, posts nothing and gives 0.
int Tfdmpro::contabilice(int tipo, int id, int interfaz)
{
    for (const DocumentoContable &d : dmpro_cpp::kDocumentos)
        if (d.tipo == tipo)
            // No NIIF pass: the date decides nothing.
            return contabilice_documento(d, id, interfaz, QDate());
    return 0;
}

// Zero means that no use number is held, so there is nothing to delete. An error is reported and
// not passed on, which lets the destructor call this and a new check go ahead after a failed
// cleanup.
void Tfdmpro::limpie_uso(int uso)
{
    if (uso == 0 || !fdm)
        return;
    try {
        fdm->Velquor.execute(QStringLiteral("DELETE FROM PROD_PLANPROD_CONSOLIDADO WHERE PRCOP_USO_CONSEC = ?"), {uso});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Has a use number apart from the grid's, so neither check deletes the rows of the other.
bool Tfdmpro::recurso_insuficiente(const QString &item, const QString &unidad, const db::Decimal &cantidad,
                                   const QDate &fecha)
{
    return revise_recursos(uso_recurso, false, item, unidad, cantidad, fecha);
}

bool Tfdmpro::recurso_insuficiente_grilla(const QString &item, const QString &unidad, const db::Decimal &cantidad,
                                          const QDate &fecha)
{
    return revise_recursos(uso_recurso_grilla, true, item, unidad, cantidad, fecha);
}

// True lets the quantity stand, either because nothing is lacking or because the configured action
// does not forbid it. False refuses it, and is also the answer when the item is blank, the date is
// invalid or fdm is absent. The caller's use number is replaced through the reference.
bool Tfdmpro::revise_recursos(int &uso, bool grilla, const QString &item, const QString &unidad,
                              const db::Decimal &cantidad, const QDate &fecha)
{
    if (item.trimmed().isEmpty() || !fecha.isValid() || !fdm)
        return false;
    const QString accion = fdm->configuracion(QStringLiteral("PRODUCCION"), QStringLiteral("DOCUMENTOS"),
                                              QStringLiteral("ACCION A TOMAR SI EL RECURSO ES INSUFICIENTE"));
    // Emptied before the query so that a failure does not leave the rows of an earlier check to be
    // read as this one's.
    CValdisponrec.clear();
    try {
        // The rows of this kind of check's last run go first.
        limpie_uso(uso);
        // If no new number can be obtained, the member stays at zero and the old number is not
        // used again.
        uso = 0;
        uso = fdm->Velquor.selectValue(QStringLiteral("execute procedure CAMBIE_ID_ARBOLPROD")).toInt();
        CValdisponrec = fdm->Velquor.select(
            QStringLiteral("SELECT * FROM DISPONIBILIDAD_RECURSOS(?, ?, ?, ?, 'N', ?) WHERE DISPONIBLE = 'N'"),
            {item, fecha, unidad, QVariant::fromValue(cantidad), uso});
    } catch (const std::exception &e) {
        // A check that could not run has been reported; it does not let through what is forbidden.
        fdm->ENoManejada(e);
        return accion != QLatin1String("PROHIBIR");
    }
    // The query returns only rows with DISPONIBLE = 'N', so an empty result means that no resource
    // is lacking.
    if (CValdisponrec.isEmpty())
        return true;
    const QString aviso = dmpro_cpp::kAviso.arg(item);
    const QString mensaje = grilla ? aviso + QStringLiteral("en la fecha ") + fecha.toString(QStringLiteral("yyyy/MM/dd"))
                                   : aviso;
    // AVISAR shows the text without the date for both checks; the dated text appears under AVISARG
    // and PROHIBIR, when the grid asked.
    if (accion == QLatin1String("AVISAR")) {
        fdm->mostrar_advertencia(aviso);
        return true;
    }
    if (accion == QLatin1String("AVISARG")) {
        ui::dialogs().warning(mensaje);
        return true;
    }
    if (accion == QLatin1String("PROHIBIR")) {
        ui::dialogs().warning(mensaje);
        return false;
    }
    // Any other action lets the quantity through without a message, and CValdisponrec still holds
    // the lacking resources.
    return true;
}
