#include "sales/dmfact.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QByteArray>
#include <QDate>
#include <QVariant>

#include <exception>

Tfdmfact *fdmfact = nullptr;

const char *const Tfdmfact::kContadoEnLinea = "CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE CONTADO";

namespace {

struct Ranura {
    int tipo;
    QString Tfdmfact::*campo;
};

const Ranura kRanuras[] = {
    {21, &Tfdmfact::id_factura},          {31, &Tfdmfact::id_factura},          {22, &Tfdmfact::id_remision},
    {32, &Tfdmfact::id_remision},         {23, &Tfdmfact::id_pedido},           {34, &Tfdmfact::id_pedido},
    {24, &Tfdmfact::id_devolucion},       {33, &Tfdmfact::id_devolucion},       {48, &Tfdmfact::id_entrega_muestras},
    {25, &Tfdmfact::id_cotizacion},       {35, &Tfdmfact::id_cotizacion},       {301, &Tfdmfact::id_inicio_operacion},
    {303, &Tfdmfact::id_cierre_operacion}, {304, &Tfdmfact::id_reabastecimiento}, {37, &Tfdmfact::id_rutero},
};

// The sales side's postings: the procedure of each kind and, for the documents that reach the NIIF
// book, its twin (errors read under the type and under 1000 + the type).
const DocumentoContable kFactura{31, "CONTABIL_FACTURA", true, nullptr};
const DocumentoContable kDevolucion{33, "CONTABIL_DEVOLCLI", true, nullptr};
const DocumentoContable kRemision{32, "CONTABIL_REMICLIE", true, nullptr};
// A sample delivery posts under its type (48); what its seller handed on to customers under type 49, the
// voucher and error rows of that side being the delivery's id under 49 and 1049.
const DocumentoContable kEntregaMuestras{48, "CONTABIL_ENTREGAM", true, nullptr};
const DocumentoContable kEntregaMuestrasClientes{49, "CONTABIL_ENTREGAMC", true, nullptr};
const DocumentoContable kInicioOperacion{301, "CONTABIL_INIOPER", false, nullptr};
const DocumentoContable kCierreOperacion{303, "CONTABIL_CIEROPER", false, nullptr};
const DocumentoContable kReabastecimiento{304, "CONTABIL_REABASTECE", false, nullptr};
const DocumentoContable kRedencion{81, "CONTABIL_REDENCION", true, nullptr};

// The first column of the first row `sql` answers, null when none; a database error is reported and
// reads as null.
QVariant primero(const QString &sql, const QVariantList &parametros)
{
    try {
        const QList<db::Row> filas = fdm->Velquor.select(sql, parametros);
        return filas.isEmpty() ? QVariant() : filas.first().value(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

}  // namespace

Tfdmfact::Tfdmfact(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmfact"));
    if (!fdmfact) {
        fdmfact = this;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
    }
}

Tfdmfact::~Tfdmfact()
{
    if (fdmfact == this) {
        fdmfact = nullptr;
        if (fdm)
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
    }
}

// --- postings ------------------------------------------------------------------------------------

// An invoice of a cash-sale numbering (its prefix's authorisation says "S") is posted only when the
// company posts cash sales on line.
bool Tfdmfact::contado_sin_contabilizar(int id)
{
    const QVariant contado = primero(QStringLiteral("select first 1 a.AUTO_CONTADO from AUTORIZACIONES a join FACTURAS f "
                                                    "on f.PREF_PRE = a.PREF_PRE where f.FACT_ID = ?"),
                                     {id});
    if (contado.toString().trimmed() != QLatin1String("S"))
        return false;
    return fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"), QString::fromUtf8(kContadoEnLinea)) !=
           QLatin1String("SI");
}

int Tfdmfact::contabilice_factura(int id, int interfaz, const QDate &fecha)
{
    if (contado_sin_contabilizar(id)) {
        fdm->mostrar_contabilizacion = false;
        return 0;
    }
    return contabilice_documento(kFactura, id, interfaz, fecha);
}

int Tfdmfact::contabilice_devolucion(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kDevolucion, id, interfaz, fecha);
}

int Tfdmfact::contabilice_remiclie(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kRemision, id, interfaz, fecha);
}

// The NIIF book is posted when the voucher's date is in its years: the delivery's date, and for the
// customer side the date of its latest customer line (the date its voucher takes).
int Tfdmfact::contabilice_entregam(int id, int interfaz)
{
    const QDate fecha = primero(QStringLiteral("select ENMU_FECHA from ENTREGA_MUESTRAS where ENMU_ID = ?"), {id}).toDate();
    return contabilice_documento(kEntregaMuestras, id, interfaz, fecha);
}

int Tfdmfact::contabilice_entregamc(int id, int interfaz)
{
    const QDate fecha = primero(QStringLiteral("select coalesce(max(c.ENMC_FECHA), max(e.ENMU_FECHA)) from ENTREGA_MUESTRAS e "
                                               "left join ENTREGA_MUESTRAS_CLIENTES c on c.ENMU_ID = e.ENMU_ID where e.ENMU_ID = ?"),
                                {id})
                            .toDate();
    return contabilice_documento(kEntregaMuestrasClientes, id, interfaz, fecha);
}

int Tfdmfact::contabilice_inioper(int id, int interfaz)
{
    return contabilice_documento(kInicioOperacion, id, interfaz, {});
}

int Tfdmfact::contabilice_cieroper(int id, int interfaz)
{
    return contabilice_documento(kCierreOperacion, id, interfaz, {});
}

int Tfdmfact::contabilice_reabastece(int id, int interfaz)
{
    return contabilice_documento(kReabastecimiento, id, interfaz, {});
}

// A redemption reaches the NIIF book when its date is in the book's years.
int Tfdmfact::contabilice_redencion(int id, int interfaz)
{
    const QDate fecha = primero(QStringLiteral("select PTRE_FECHA from PUNTOS_REDENCION where PTRE_ID = ?"), {id}).toDate();
    return contabilice_documento(kRedencion, id, interfaz, fecha);
}

int Tfdmfact::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    return ::abre_interfaz(this, ModuloInterfaz::Ventas, tipo, prefijo, elegir);
}

// --- helpers -------------------------------------------------------------------------------------

void Tfdmfact::nombre_copia(int /*tipo*/, int id, QString &nombre)
{
    // The invoice print is the one caller: the copies are the invoices' (type 31) whatever is passed.
    const QVariant copia = primero(QStringLiteral("select * from NRO_COPIA(31, ?)"), {id});
    nombre = copia.isNull() ? QString() : copia.toString();
}

db::Decimal Tfdmfact::descuento_cliente(const QString &nit, const QString &sucursal, const QString &articulo)
{
    db::Row d;
    try {
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select d.DCTO_PORCG, d.DCTO_GRUPO, d.DCTO_MARCA, d.DCTO_ZONA, d.DCTO_CANAL, d.DCTO_ARTINI, d.DCTO_ARTFIN "
                           "from CLIENTES c join DESCUENTOS d on d.DCTO_ID = c.CLIE_DSCTO where c.TERC_NIT = ?"),
            {nit});
        if (filas.isEmpty())
            return {};
        d = filas.first();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
    // The item's code within the range, compared byte by byte, both ends included.
    const QByteArray codigo = articulo.toLatin1();
    if (codigo < d.text(5).toLatin1() || codigo > d.text(6).toLatin1())
        return {};
    db::Decimal porcentaje = db::toDecimalOrZero(d.value(0));
    auto sume = [&porcentaje](const QString &sql, const QVariantList &parametros) {
        const QVariant v = primero(sql, parametros);
        if (!v.isNull())
            porcentaje += db::toDecimalOrZero(v);
    };
    auto marcado = [&d](int columna) { return d.text(columna).trimmed() == QLatin1String("S"); };
    if (marcado(1))
        sume(QStringLiteral("select g.GRIN_DSCTO from ARTICULO a join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and "
                            "g.GRIN_COD = a.GRIN_COD where a.ARTI_COD = ?"),
             {articulo});
    if (marcado(2))
        sume(QStringLiteral("select m.SUBM_DSCTO from ARTICULO a join SUBMARCA m on m.MARC_COD = a.MARC_COD and "
                            "m.SUBM_COD = a.ARTI_SUBM where a.ARTI_COD = ?"),
             {articulo});
    if (marcado(3))
        sume(QStringLiteral("select s.SUBZ_DTO from CLIENTE_SUCURSALES c join SUBZONA s on s.ZONA_ID = c.ZONA_ID and s.SUBZ_COD = c.SUBZ_COD "
                            "where c.TERC_NIT = ? and c.CLCU_COD = ?"),
             {nit, sucursal});
    if (marcado(4))
        sume(QStringLiteral("select s.SUBC_DSCTO from CLIENTES c join SUBCANAL s on s.CANA_COD = c.CLIE_CANAL and s.SUBC_COD = c.CLIE_SUBCANAL "
                            "where c.TERC_NIT = ?"),
             {nit});
    return porcentaje;
}

bool Tfdmfact::valide_fecha_fac(QDate &fecha, int tipo, const QString &prefijo)
{
    const QDate cierre = primero(QStringLiteral("select s.SUCU_CIERREADM from SUCURSALES s join PREFIJOS p on p.SUCU_ID = s.SUCU_ID "
                                                "where p.TIDO_COD = ? and p.PREF_PRE = cast(? as varchar(40))"),
                                 {tipo, prefijo})
                             .toDate();
    if (!cierre.isValid() || (fecha.isValid() && fecha > cierre))
        return true;
    ui::dialogs().information(QStringLiteral("La sucursal esta bloqueada a: ") + cierre.toString(QStringLiteral("yyyy/MM/dd")));
    const QDate hoy = db::Clock::today();
    if (cierre < hoy)
        return false;
    if (fecha == hoy) {
        fecha = cierre.addDays(1);
        return true;
    }
    return false;
}
