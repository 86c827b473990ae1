#include "sales/replica_ventas.h"

#include "items/errreplica.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "shell/dm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace replica_ventas {

namespace {

// --- the stock company's copy ------------------------------------------------------------------------

// A sales kind whose stock movement is copied into the stock company. Table and column names are fixed
// here; every value is bound.
struct Venta {
    char16_t letra;
    int tipo;
    bool salida;
    const char *tabla, *detalle, *cabeza, *linea, *nombre, *concepto;
};

const Venta kVentas[] = {
    {u'F', 31, true, "FACTURAS", "FACTURAS_DETALLE", "FACT", "FADE", "FACT_NOMCLIENTE", "FV No."},
    {u'R', 32, true, "REMISIONES_VENTA", "REMISIONES_VENTA_DETALLE", "REVT", "RVDE", "REVT_NOMTERC", "RV No."},
    {u'D', 33, false, "DEVOLUCIONES_VENTAS", "DEVOLUCIONES_VENTAS_DETALLE", "DEVT", "DVDE", "DEVT_NOMTERC", "DV No."},
};

QString l1(const char *t) { return QString::fromLatin1(t); }

// The document as the copy writes it: the header, and the lines that moved stock (a text line, a line
// without item or quantity, every line of an invoice that bills a remission moved nothing) at the
// item's average cost of one unit of the line on the document's date, in this company, in currency.
// Nothing to copy (an empty header) when no line moved stock.
TReplicador::Documento lea_venta(const Venta &v, db::Connection &empresa, qint64 id)
{
    TReplicador::Documento d;
    if (id <= 0)
        return d;
    const QString cab = l1(v.cabeza), lin = l1(v.linea);
    db::Transaction tr(empresa, db::Transaction::ReadOnly);
    const QList<db::Row> cabeza =
        db::selectRows(tr,
                       QStringLiteral("select PREF_PRE, %1_NUMERO, %1_FECHA, BODE_COD, TERC_NIT, %2, %1_IVAINC, %1_OBS, %1_USUARIO, %1_ANULADO "
                                      "from %3 where %1_ID = ?")
                           .arg(cab, l1(v.nombre), l1(v.tabla)),
                       {id});
    if (cabeza.isEmpty())
        return d;
    const QList<db::Row> lineas = db::selectRows(
        tr,
        QStringLiteral("select x.ITEM, x.ARTI_COD, x.BODE_COD, x.CANT, x.UNIDAD, x.LOTE, x.FACTOR, x.DESCRIPCION, x.OBS, x.IVAPORC, "
                       "x.IVAMONTO, x.CONSUMO, x.CODBAR, x.COSTO, cast(x.COSTO * x.CANT as numeric(15,2)) TOTAL from ("
                       "select l.%1_ITEM ITEM, l.ARTI_COD, coalesce(l.BODE_COD, h.BODE_COD) BODE_COD, l.%1_CANT CANT, "
                       "l.%1_UNIDAD UNIDAD, l.%1_LOTE LOTE, l.%1_FACTOR FACTOR, l.%1_DESC DESCRIPCION, l.%1_OBS OBS, "
                       "l.%1_IVAPORC IVAPORC, l.%1_IVAMONTO IVAMONTO, l.%1_CONSUMO CONSUMO, l.%1_CODBAR CODBAR, "
                       "cast(coalesce((select first 1 c.COSTO from COSTO_PROMEDIO_UNIDAD(l.ARTI_COD, h.%2_FECHA, l.%1_UNIDAD) c), 0) "
                       "as numeric(15,2)) COSTO "
                       "from %3 l join %4 h on h.%2_ID = l.%2_ID where l.%2_ID = ? and exists (select 1 from MOVIMIENTO_ARTICULO m "
                       "where m.MVAR_TIPODOC = ? and m.MVAR_IDREF = l.%2_ID and m.MVAR_ITEM = l.%1_ITEM)) x order by x.ITEM")
            .arg(lin, cab, l1(v.detalle), l1(v.tabla)),
        {id, v.tipo});
    if (lineas.isEmpty())
        return d;
    const db::Row &c = cabeza.first();
    d = TReplicador::documento_miembro(v.tipo, id, v.salida, l1(v.concepto), c, lineas, u'-' + c.text(5).trimmed());
    // An entry is valued at its line's total less its taxes: the return's taxes are on the sale price,
    // not on the cost, and would take them off the average the copy enters at.
    if (!v.salida)
        for (QVariantMap &m : d.lineas) {
            m.insert(QStringLiteral("IVAMONTO"), QVariant::fromValue(db::Decimal(0)));
            m.insert(QStringLiteral("CONSUMO"), QVariant::fromValue(db::Decimal(0)));
        }
    return d;
}

// The registered document of a visible identity (prefix + number; an invoice's number may be longer
// than six): the usual split first, then the others a prefix of up to four characters allows.
qint64 busque_venta(const Venta &v, db::Connection &empresa, const QString &referencia)
{
    const int n = int(referencia.size());
    QList<int> cortes;
    if (n >= 6)
        cortes << n - 6;
    for (int k = 0; k <= std::min(4, n - 1); ++k)
        if (!cortes.contains(k))
            cortes << k;
    for (int k : cortes) {
        if (k > 4)
            continue;
        const qint64 id = empresa
                              .selectValue(QStringLiteral("select first 1 %1_ID from %2 where PREF_PRE = ? and %1_NUMERO = ? and "
                                                          "%1_ID > 0 order by %1_ID")
                                               .arg(l1(v.cabeza), l1(v.tabla)),
                                           {referencia.left(k), referencia.mid(k)})
                              .toLongLong();
        if (id > 0)
            return id;
    }
    return 0;
}

// --- "Replicar Fac." -------------------------------------------------------------------------------------

// The columns of an invoice the copy carries, besides its id, prefix and point of sale (which the copy
// takes from the company receiving it), of each line besides its invoice's id, and of each cash payment
// besides its invoice's id.
const QStringList &columnas_factura()
{
    static const QStringList c = QStringLiteral(
                                     "TIDO_COD FACT_NUMERO FACT_FECHA FACT_VENCE TERC_NIT FACT_NOMCLIENTE FACT_SUCURSAL FACT_DETCLI "
                                     "FACT_DETCLINOM VEND_COD COBR_COD BODE_COD LIPR_COD FACT_COTIZACI FACT_PEDIDO FACT_PEDID "
                                     "FACT_REMISION FACT_REMID FACT_MONEDA FACT_TRM FACT_REFERENCIA FACT_NEGOCIO FACT_IVAINC "
                                     "FACT_DESPACHO FACT_TRANSP FACT_OBS FACT_TIPOENTREGA FACT_DIASCR FACT_DTOPOR FACT_DTOMONTO "
                                     "FACT_DTOIT1 FACT_DTOIT2 FACT_DTOIT3 FACT_ADICIONAL FACT_IVAMONTO FACT_EXTRA FACT_DEC2799 "
                                     "FACT_TOTAL FACT_RTFTEPOR FACT_RTFTEMONTO FACT_RTIVAPOR FACT_RTIVAMONTO FACT_RTICAPOR "
                                     "FACT_RTICAMONTO FACT_RTCREE FACT_RTCREEM FACT_DTOFPOR FACT_DTOFMONTO FACT_DTOFFECHA "
                                     "FACT_ANTICIPO FACT_COMIPORC FACT_COMIMONTO FACT_INTERFAZ FACT_PROY FACT_CENTRO FACT_SUBC "
                                     "FACT_USUARIO FACT_ANULADO FACT_TRANSMIT FACT_NROCOPIA FACT_CONSOLIDA NUMOK")
                                     .split(u' ');
    return c;
}

const QStringList &columnas_linea()
{
    static const QStringList c = QStringLiteral(
                                     "FADE_ITEM ARTI_COD FADE_CODBAR BODE_COD FADE_CANT FADE_UNIDAD FADE_FACTOR FADE_CAJAS FADE_LOTE "
                                     "LOTE_VENCE LIPR_COD FADE_PRUNIT FADE_DTOPORC FADE_DTOMONTO FADE_DTO1 FADE_DTO2 FADE_DTO3 "
                                     "FADE_DTOM1 FADE_DTOM2 FADE_DTOM3 FADE_IVAPORC FADE_IVAMONTO FADE_TIVA FADE_CONSUMO FADE_INALCP "
                                     "FADE_INALCM FADE_BASE FADE_PORCBASE FADE_TOTAL FADE_DESC FADE_OBS FADE_REFERENCIA FADE_GRUPO "
                                     "FADE_DEVUELTO FADE_ANULADO FADE_TRANSMIT")
                                     .split(u' ');
    return c;
}

const QStringList &columnas_pago()
{
    static const QStringList c = QStringLiteral("FCPA_ITEM FOPA_ID FCPA_VALOR FCPA_DOCUMENTO FCPA_ENTIDAD").split(u' ');
    return c;
}

// An invoice as read for its copies, once, before any company is touched.
struct Factura {
    qint64 id = 0;
    QString prefijo, numero;
    QVariant punto;
    QVariantList cabeza;
    QList<QVariantList> lineas, pagos;
    QString referencia() const { return prefijo + numero; }
};

// A row's values from column `desde` on; an empty decimal is written as 0.
QVariantList valores(const db::Row &fila, int desde)
{
    QVariantList v;
    for (int i = desde; i < fila.count(); ++i) {
        const QVariant x = fila.value(i);
        v << ((x.isNull() || !x.isValid()) && fila.columns().at(i).type == db::FieldType::Decimal ? QVariant::fromValue(db::Decimal(0))
                                                                                               : x);
    }
    return v;
}

Factura lea_factura(db::Connection &empresa, qint64 id)
{
    Factura f;
    db::Transaction tr(empresa, db::Transaction::ReadOnly);
    const QList<db::Row> cabeza = db::selectRows(
        tr, QStringLiteral("select PREF_PRE, FACT_NUMERO, PTVT_ID, %1 from FACTURAS where FACT_ID = ? and FACT_ID > 0")
                .arg(columnas_factura().join(QStringLiteral(", "))),
        {id});
    if (cabeza.isEmpty())
        return f;
    f.id = id;
    f.prefijo = cabeza.first().text(0).trimmed();
    f.numero = cabeza.first().text(1).trimmed();
    f.punto = cabeza.first().value(2);
    f.cabeza = valores(cabeza.first(), 3);
    const QString lineas = QStringLiteral("select %1 from FACTURAS_DETALLE where FACT_ID = ? order by FADE_ITEM")
                               .arg(columnas_linea().join(QStringLiteral(", ")));
    for (const db::Row &l : db::selectRows(tr, lineas, {id}))
        f.lineas << valores(l, 0);
    const QString pagos = QStringLiteral("select %1 from FACTURAS_CONTADO_PAGO where FCNT_ID = ? order by FCPA_ITEM")
                              .arg(columnas_pago().join(QStringLiteral(", ")));
    for (const db::Row &p : db::selectRows(tr, pagos, {id}))
        f.pagos << valores(p, 0);
    return f;
}

QString insercion(const QString &tabla, const QStringList &columnas)
{
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabla, columnas.join(QStringLiteral(", ")), QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The copy in one company: nothing when an invoice of the copy's prefix and number is there already;
// else a new id from the company's own CAMBIE_ID_FACTURA, the header under the prefix and point of sale
// of the company, its lines and its cash payments.
TReplicador::Copia copia_factura(const Factura &f, const QString &prefijo, const QVariant &punto)
{
    return {[f, prefijo, punto](db::Transaction &destino) {
        {
            db::Statement dup(destino, QStringLiteral("select first 1 FACT_ID from FACTURAS where PREF_PRE = ? and FACT_NUMERO = ? "
                                                      "and FACT_ID > 0"));
            dup.bindAll({prefijo, f.numero});
            dup.execute();
            const bool existe = dup.fetch();
            dup.closeCursor();
            if (existe)
                return;
        }
        db::Statement sp(destino, QStringLiteral("execute procedure CAMBIE_ID_FACTURA"));
        sp.execute();
        const QVariant id = sp.value(QStringLiteral("ID"));
        db::Statement cab(destino, insercion(QStringLiteral("FACTURAS"),
                                             QStringList{QStringLiteral("FACT_ID"), QStringLiteral("PREF_PRE"), QStringLiteral("PTVT_ID")} +
                                                 columnas_factura()));
        cab.bindAll(QVariantList{id, prefijo, punto} + f.cabeza);
        cab.execute();
        db::Statement lin(destino, insercion(QStringLiteral("FACTURAS_DETALLE"), QStringList{QStringLiteral("FACT_ID")} + columnas_linea()));
        for (const QVariantList &l : f.lineas) {
            lin.bindAll(QVariantList{id} + l);
            lin.execute();
        }
        if (f.pagos.isEmpty())
            return;
        db::Statement pag(destino, insercion(QStringLiteral("FACTURAS_CONTADO_PAGO"), QStringList{QStringLiteral("FCNT_ID")} + columnas_pago()));
        for (const QVariantList &p : f.pagos) {
            pag.bindAll(QVariantList{id} + p);
            pag.execute();
        }
    }};
}

TReplicador::Mensaje error_de(const std::exception &e)
{
    TReplicador::Mensaje m;
    m.tipo = TReplicador::Mensaje::Tipo::Error;
    if (auto *d = dynamic_cast<const db::DbError *>(&e)) {
        m.texto = d->message();
        m.codigos = d->codes();
    } else {
        m.texto = QString::fromLocal8Bit(e.what());
    }
    return m;
}

// The prefix of the copy: the company's, else the invoice's own (a copy always has one).
QString prefijo_copia(const db::Row &compania, const Factura &f)
{
    const QString p = compania.text(QStringLiteral("RPVE_PREFDES")).trimmed();
    return p.isEmpty() ? f.prefijo : p;
}

// The retry screen's copy of an invoice row of a replica company: the invoice found by its prefix and
// number, the company's prefix and point of sale read again, the copy to the database the row keeps.
ReintentoOtraCompania reintente_factura(QChar letra, int, const QString &referencia, const QString &compania, const QString &base,
                                        TReplicador::Resultado &r)
{
    if (letra != u'F')
        return ReintentoOtraCompania::SinDocumento;
    TReplicador rep(fdm->Velquor, fdm->ConReplica);
    Factura f;
    db::Row cia;
    try {
        f = lea_factura(fdm->Velquor, busque_venta(kVentas[0], fdm->Velquor, referencia.trimmed()));
        cia = fdm->Velquor.selectOne(QStringLiteral("select RPVE_PREFDES, RPVE_PTVTDES from REPLICA_VENTAS where RPVE_COD = ?"),
                                     {compania});
    } catch (const std::exception &e) {
        r.mensajes << error_de(e);
        return ReintentoOtraCompania::Fallo;
    }
    if (f.cabeza.isEmpty() || cia.isEmpty()) {
        TReplicador::Mensaje m;
        m.tipo = TReplicador::Mensaje::Tipo::Recordatorio;
        m.texto = QStringLiteral("No se encontró el documento ") + referencia;
        r.mensajes << m;
        return ReintentoOtraCompania::SinDocumento;
    }
    if (!rep.conecte_replica({base, base, TReplicador::Credencial::Replicacion}, r))
        return ReintentoOtraCompania::SinConexion;
    const bool hecho = rep.ejecute(copia_factura(f, prefijo_copia(cia, f), cia.value(QStringLiteral("RPVE_PTVTDES"))), r);
    fdm->ConReplica.close();
    return hecho ? ReintentoOtraCompania::Hecho : ReintentoOtraCompania::Fallo;
}

}  // namespace

void registre()
{
    for (const Venta &v : kVentas) {
        TReplicador::Miembro m;
        m.tipo = v.tipo;
        m.salida = v.salida;
        m.concepto = l1(v.concepto);
        m.lea = [v](db::Connection &empresa, qint64 id) { return lea_venta(v, empresa, id); };
        m.busque = [v](db::Connection &empresa, const QString &referencia) { return busque_venta(v, empresa, referencia); };
        TReplicador::registre_miembro(QChar(v.letra), m);
    }
    registre_reintento_otra_compania(u'F', reintente_factura);
}

bool hay_companias_factura()
{
    try {
        return fdm->Velquor.selectValue(QStringLiteral("select first 1 RPVE_COD from REPLICA_VENTAS")).toString().trimmed().size() > 0;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

TReplicador::Resultado replique_factura(qint64 id, const std::function<void(const QString &)> &avance)
{
    TReplicador::Resultado r;
    TReplicador rep(fdm->Velquor, fdm->ConReplica);
    Factura f;
    QList<db::Row> companias;
    try {
        f = lea_factura(fdm->Velquor, id);
        if (f.cabeza.isEmpty())
            return r;
        companias = fdm->Velquor.select(QStringLiteral("select RPVE_COD, RPVE_NOMBRE, RPVE_SERVIDOR, RPVE_PREFDES, RPVE_PTVTDES "
                                                       "from REPLICA_VENTAS where RPVE_PREF = ? and RPVE_PTVT = ? and "
                                                       "trim(RPVE_COD) <> '' order by RPVE_COD"),
                                        {f.prefijo, f.punto});
    } catch (const std::exception &e) {
        r.mensajes << error_de(e);
        return r;
    }
    for (const db::Row &cia : std::as_const(companias)) {
        const QString cod = cia.text(0).trimmed();
        const QString base = rep.base_maestro(cia.text(2).trimmed(), cod);
        int fila = 0;
        try {
            // The row waits before the attempt: a copy not made is never lost. Asked again while the
            // company is out of reach, the invoice keeps its one row there.
            fila = rep.registre_pendiente_id(int(f.id), u'F', f.referencia(), cod, base);
        } catch (const std::exception &e) {
            r.mensajes << error_de(e);
            continue;
        }
        r.pendientes << cod;
        if (!rep.conecte_replica({base, base, TReplicador::Credencial::Replicacion}, r))
            continue;
        if (avance)
            avance(QStringLiteral("Actualizando información en la compañia ") + cia.text(1).trimmed() + QStringLiteral(" ..."));
        const bool hecho = rep.ejecute(copia_factura(f, prefijo_copia(cia, f), cia.value(4)), r);
        fdm->ConReplica.close();
        if (avance)
            avance(QString());
        if (!hecho)
            continue;
        try {
            rep.quite_pendiente(fila, u'F', cod);
        } catch (const std::exception &e) {
            r.mensajes << error_de(e);
            continue;
        }
        r.pendientes.removeLast();
        r.replicadas << cod;
    }
    return r;
}

}  // namespace replica_ventas
