/*
 * Posts inventory documents to accounting, checks a document's date against its branch's closing
 * date and closes the months that have ended. The posting methods pass a constant descriptor with
 * the id, the interface and a date to contabilice_documento and return its answer unchanged. The
 * first instance built becomes the shared fdmInv and hands the addresses of its id fields to fdm,
 * so fdm has to exist by then for the slots to be registered. The date check and the monthly
 * closing read the database through fdm and need it set.
 */
#include "stock/dminv.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/db/retry.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QLocale>

TfdmInv *fdmInv = nullptr;

namespace {

// Pairs a document type with a pointer to member, not with an address, so one constant table
// serves whichever instance becomes fdmInv.
struct Ranura {
    int tipo;
    QString TfdmInv::*campo;
};

// Constructor and destructor both walk this table, so a slot added here is registered and
// withdrawn without further changes. The types agree with the descriptors below, for example 11
// for id_entrada and kEntrada; 17 and 18 have a slot but no descriptor.
const Ranura kRanuras[] = {
    {10, &TfdmInv::id_cambio_costo},       {11, &TfdmInv::id_entrada},
    {12, &TfdmInv::id_salida},             {13, &TfdmInv::id_traslado},
    {14, &TfdmInv::id_ajuste},             {15, &TfdmInv::id_ensamble},
    {16, &TfdmInv::id_desensamble},        {17, &TfdmInv::id_reserva},
    {18, &TfdmInv::id_orden_inventario},   {19, &TfdmInv::id_orden_produccion},
    {20, &TfdmInv::id_entrada_produccion}, {27, &TfdmInv::id_plan_produccion},
    {28, &TfdmInv::id_salida_produccion},  {29, &TfdmInv::id_devolucion_produccion},
};

const DocumentoContable kEntrada{11, "CONTABIL_ENTRADA"};
const DocumentoContable kCambioCosto{10, "CONTABIL_CAMBCOSTO"};
const DocumentoContable kSalida{12, "CONTABIL_SALIDA"};
const DocumentoContable kAjuste{14, "CONTABIL_AJUSTE"};
// The NIIF procedure is named in full because it cannot be derived from the first name: one says
// TRASLAMERCANCIA, the other TRASMERC.
const DocumentoContable kTraslado{13, "CONTABIL_TRASLAMERCANCIA", true, "CONTABIL_TRASMERC_NIIF"};
const DocumentoContable kEnsamble{15, "CONTABIL_ENSAMBLE"};
const DocumentoContable kDesensamble{16, "CONTABIL_DESENSAMBLE"};
// The order posts both books, as the family's save does.
const DocumentoContable kProduccion{19, "CONTABIL_PRODUCCION", true, "CONTABIL_PRODUCCION_NIIF"};
const DocumentoContable kProduccionEnt{20, "CONTABIL_PRODUCCION_ENT"};
const DocumentoContable kProduccionSal{28, "CONTABIL_PRODUCCION_SAL"};
const DocumentoContable kProduccionDev{29, "CONTABIL_PRODUCCION_DEV"};
// The third value is false here and true in the two descriptors that name a NIIF procedure.
const DocumentoContable kPlanProduccion{27, "CONTABIL_PLAN_PRODUCCION", false};

}  // namespace

TfdmInv::TfdmInv(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmInv"));
    // A second instance built while the first lives neither replaces it nor registers its own
    // fields.
    if (!fdmInv) {
        fdmInv = this;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

TfdmInv::~TfdmInv()
{
    // The same addresses go to fdm again with type 0 while the fields still exist, since fdm was
    // given pointers into this object. An instance that is not fdmInv registered nothing and has
    // nothing to withdraw.
    if (fdmInv == this) {
        fdmInv = nullptr;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}

int TfdmInv::contabilice_entrada(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kEntrada, id, interfaz, fecha);
}

int TfdmInv::contabilice_cambcosto(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kCambioCosto, id, interfaz, fecha);
}

int TfdmInv::contabilice_salida(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kSalida, id, interfaz, fecha);
}

int TfdmInv::contabilice_ajuste(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kAjuste, id, interfaz, fecha);
}

int TfdmInv::contabilice_ensamble(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kEnsamble, id, interfaz, fecha);
}

int TfdmInv::contabilice_desensamble(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kDesensamble, id, interfaz, fecha);
}

int TfdmInv::contabilice_produccion(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kProduccion, id, interfaz, fecha);
}

int TfdmInv::contabilice_planproduccion(int id, int interfaz, const QDate &)
{
    // The plan has no NIIF posting, so its date decides nothing.
    return contabilice_documento(kPlanProduccion, id, interfaz, db::Clock::today());
}

int TfdmInv::contabilice_produccionEnt(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kProduccionEnt, id, interfaz, fecha);
}

int TfdmInv::contabilice_produccionSal(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kProduccionSal, id, interfaz, fecha);
}

int TfdmInv::contabilice_produccionDev(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kProduccionDev, id, interfaz, fecha);
}

int TfdmInv::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    return ::abre_interfaz(this, ModuloInterfaz::Inventario, tipo, prefijo, elegir);
}

int TfdmInv::contabilice_traslado(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kTraslado, id, interfaz, fecha);
}

bool TfdmInv::valide_fecha_inv(QDate &fecha, int tipo, const QString &prefijo)
{
    QDate cierre;
    try {
        // The prefix belongs to one document type, so both are matched to reach the branch. The
        // cast gives the prefix parameter its own length instead of the column's.
        const db::Row fila = fdm->Velquor.selectOne(
            QStringLiteral("select s.SUCU_CIERREINV from SUCURSALES s, PREFIJOS p "
                           "where s.SUCU_ID = p.SUCU_ID and p.TIDO_COD = ? and p.PREF_PRE = cast(? as varchar(40))"),
            {tipo, prefijo});
        // A null closing date becomes an invalid QDate, which the test below takes as a branch
        // without closing.
        cierre = fila.value(0).toDate();
    } catch (const std::exception &e) {
        // When the closing date cannot be read the document is refused, not let through unchecked.
        fdm->ENoManejada(e);
        return false;
    }
    // With a closing date of 2024/05/31, a document of 2024/06/01 passes and one of 2024/05/31
    // does not. An invalid document date also passes, so callers must check for that themselves.
    if (!cierre.isValid() || !fecha.isValid() || fecha > cierre)
        return true;
    ui::dialogs().information(QStringLiteral("La sucursal esta bloqueada a: ") + cierre.toString(QStringLiteral("yyyy/MM/dd")));
    const QDate hoy = db::Clock::today();
    // On the closing day itself, 2024/05/31, a document of that date moves to 2024/06/01 and is
    // accepted after the message. One dated 2024/05/30 stays refused.
    if (hoy == cierre && fecha == hoy) {
        fecha = cierre.addDays(1);
        return true;
    }
    return false;
}

bool TfdmInv::cierre_meses_terminados()
{
    // On 2024-05-15 the inner dateadd goes back 14 days to 2024-05-01 and the outer one to
    // 2024-04-30, the last day of the previous month. The query answers 1 when CIERRE_HASTA() is
    // earlier than that; a null there compares as unknown and gives 0, so nothing is run.
    try {
        // The server's date decides which months have ended, as the procedure does.
        if (fdm->Velquor.selectValue(QStringLiteral(
                "select iif(CIERRE_HASTA() < dateadd(-1 day to dateadd(1 - extract(day from current_date) day to current_date)), 1, 0) "
                "from RDB$DATABASE")).toInt() != 1)
            return false;
        // The work may be repeated after a conflict, so the lambda must do all of it through the
        // transaction it receives and keep nothing from a former attempt.
        db::retryOnConflict(fdm->Velquor, [](db::Transaction &tr) {
            db::Statement s(tr, QStringLiteral("execute procedure CIERRE_MESES(current_date)"));
            s.execute();
        });
        return true;
    } catch (const db::DbError &e) {
        // A conflict that outlasts the retries ends silently, while other errors are reported. The
        // caller gets false in both cases, the same answer as when no month was due.
        if (db::isConflict(e))
            return false;
        fdm->ENoManejada(e);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return false;
}
