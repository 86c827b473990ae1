#include "sales/revision_precios.h"

#include "items/dmart.h"
#include "platform/db/database.h"
#include "shell/dm.h"

#include <QSet>
#include <QVariant>

#include <exception>

namespace revision_precios {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    d.clase_nuevo = QStringLiteral("Tfreviprecios");
    d.clase_consulta = QStringLiteral("Tfconsreviprecios");
    d.clase_busqueda = QStringLiteral("Tfbuscrevision");
    d.clase_impresion = QStringLiteral("Tfimprrevision");
    d.tabla = QStringLiteral("REVISION_PRECIOS");
    d.tabla_detalle = QStringLiteral("REVPRECIOS_DETALLE");
    d.conjunto = QStringLiteral("CRevision");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TRevisionPrecios");
    d.proveedor_detalle = QStringLiteral("TRevPreciosDetalle");
    d.proveedor_busqueda = QStringLiteral("QBuscRevision");
    // No warehouse, third party, concept or reference: the list and the period are the revision's own.
    d.cab.id = QStringLiteral("RVPR_ID");
    d.cab.prefijo = QStringLiteral("RVPR_PREF");
    d.cab.numero = QStringLiteral("RVPR_NUMERO");
    d.cab.fecha = QStringLiteral("RVPR_FECHA");
    d.cab.usuario = QStringLiteral("RVPR_USUARIO");
    d.cab.anulado = QStringLiteral("RVPR_ANULADO");
    // An unconfirmed revision changes no price and may still be written again from its consultation;
    // confirmed, its prices are applied and it is never written again.
    d.cab.sin_efecto = QStringLiteral("RVPR_CONFIRMA");
    d.cab.valor_sin_efecto = QStringLiteral("N");
    d.cab.valor_en_efecto = QStringLiteral("S");
    // Lines: the item and its prices, no warehouse, lot or unit conversion.
    d.det.item = QStringLiteral("RVPD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.descripcion = QStringLiteral("RVPD_DESC");
    d.det.anulado = QStringLiteral("RVPR_ANULADO");
    d.columnas_detalle = {QStringLiteral("ARTI_COD"),      QStringLiteral("RVPD_DESC"),    QStringLiteral("RVPD_UNIDAD"),
                          QStringLiteral("RVPD_PRVIEJO"),  QStringLiteral("RVPD_COSTO"),   QStringLiteral("RVPD_PORC"),
                          QStringLiteral("RPVD_SUGERIDO"), QStringLiteral("RVPR_PRNUEVO"), QStringLiteral("RVPR_ID"),
                          QStringLiteral("RVPD_ITEM"),     QStringLiteral("RVPR_ANULADO")};
    // A revision left with id 0 (by the suite) is anyone's: taken up again with its list, period and
    // lines, or discarded as a voided revision under an id of its own.
    d.columnas_borrador = {QStringLiteral("RVPR_FECHA"), QStringLiteral("RVPR_LISTA"), QStringLiteral("RVPR_FECINI"),
                           QStringLiteral("RVPR_FECFIN"), QStringLiteral("RVPR_CONFIRMA"), QStringLiteral("RVPR_NUMOK")};
    d.borrador_comun = true;
    d.borrador_anulado = true;
    // Nothing ticked: a revision of its period without lines, as the suite stores it.
    d.lineas_opcionales = true;
    // After F2 the screen closes: no next revision follows, and the consultation closes once it wrote or
    // printed the revision.
    d.cierre_tras_grabar = true;
    // RVPR_USUARIO is who created the revision (or voided it), not who confirmed it.
    d.usuario_conservado = true;
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("RVPR_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("RVPR_FECHA")}};
    d.opcion_busqueda_inicial = 0;
    d.cambie_id = "CAMBIE_ID_REVPRECIO";
    // It moves no stock and posts nothing: no posting procedure, no copy letter.
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.nuevo = 3;
    d.acceso.anular = 3;
    d.acceso.confirmar = 3;
    d.vocabulario.titulo = QStringLiteral("Revisión de precios");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Revisión de precios");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de revisiones de precios");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró una revisión previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.pregunta_anular = QStringLiteral(
        "Por seguridad la anulación de este documento no reversará los cambios de precios. Esta seguro de anular la Revisión ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la Revisión ");
    d.vocabulario.exportacion = QStringLiteral("RevisionPrecios");
    d.vocabulario.exportacion_consulta = QStringLiteral("ConsultaRevisionPrecios");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscRevisionPrecios");
    d.vocabulario.documento_copia = QStringLiteral("Revisión No.");
    d.vocabulario.sustantivo = QStringLiteral("revisión");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la revisión de precios registrada.");
    d.ranura = []() -> QString & { return fdmArt->id_revision_precios; };
    d.ranura_impresion = []() -> QString & { return fdmArt->id_revision_impresion; };
    return d;
}

}  // namespace

void registre_documento_revision() { documentos::definicion_registrada(kTipo, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

int sucursal_lista(int lista)
{
    const db::Row r =
        fdm->Velquor.selectOne(QStringLiteral("select coalesce(SUCU_ID, 0) from LISTA_PRECIOS where LIPR_COD = ?"), {lista});
    return r.isEmpty() ? 0 : r.value(0).toInt();
}

bool replicacion_inmediata() { return TReplicador::maestros_activos(true); }

bool acceso_revision() { return fdm && fdm->valide_acceso(QStringLiteral("FACTURACION"), 3); }

TReplicador::Resultado replique(int lista, int sucursal, const QList<Precio> &precios,
                                const std::function<void(const QString &texto)> &avance)
{
    TReplicador::Resultado r;
    if (precios.isEmpty())
        return r;
    TReplicador rep(fdm->Velquor, fdm->ConReplica);
    QList<db::Row> companias;
    try {
        companias = fdm->Velquor.select(
            QStringLiteral("select RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR from REPLICA_COMPANIA "
                           "where coalesce(SUCU_ID, 0) = 0 or (? <> 0 and SUCU_ID = ?) order by RPCO_COD"),
            {sucursal, sucursal});
    } catch (const std::exception &e) {
        TReplicador::Mensaje m;
        m.tipo = TReplicador::Mensaje::Tipo::Error;
        m.texto = QString::fromUtf8(e.what());
        if (const auto *d = dynamic_cast<const db::DbError *>(&e))
            m.codigos = d->codes();
        r.mensajes << m;
        return r;
    }
    // The items once each, in code order.
    QStringList articulos;
    {
        QSet<QString> vistos;
        for (const Precio &p : precios)
            if (!vistos.contains(p.articulo)) {
                vistos.insert(p.articulo);
                articulos << p.articulo;
            }
        articulos.sort();
    }
    TReplicador::Copia copia;
    for (const Precio &p : precios) {
        const QVariantList valores{QVariant::fromValue(p.nuevo), p.articulo, lista};
        copia << [valores](db::Transaction &tr) {
            db::Statement s(tr, QStringLiteral("UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = ? where ARTI_COD = ? and LIPR_COD = ?"));
            s.bindAll(valores);
            s.execute();
        };
    }
    for (const db::Row &cia : companias) {
        const QString cod = cia.text(0).trimmed();
        const QString nombre = cia.text(1);
        const QString servidor = cia.text(2);
        QList<int> filas;
        try {
            for (const QString &a : articulos)
                filas << rep.registre_pendiente(u'P', a, cod, servidor);
        } catch (const std::exception &e) {
            // Without its rows a copy could be lost unnoticed: this company is not tried.
            TReplicador::Mensaje m;
            m.tipo = TReplicador::Mensaje::Tipo::Error;
            m.texto = QString::fromUtf8(e.what());
            r.mensajes << m;
            r.pendientes << cod;
            continue;
        }
        r.pendientes << cod;
        if (!rep.conecte_replica({rep.base_maestro(servidor, cod), nombre, TReplicador::Credencial::Replicacion}, r))
            continue;
        if (avance)
            avance(QStringLiteral("Actualizando información en la compañia ") + nombre + QStringLiteral(" ..."));
        const bool hecho = rep.ejecute(copia, r);
        fdm->ConReplica.close();
        if (avance)
            avance(QString());
        if (!hecho)
            continue;
        try {
            for (int id : filas)
                rep.quite_pendiente(id, u'P', cod);
        } catch (const std::exception &) {
            // The copy is there; the rows stay and a retry finds it done.
            continue;
        }
        r.pendientes.removeLast();
        r.replicadas << cod;
    }
    return r;
}

}  // namespace revision_precios
