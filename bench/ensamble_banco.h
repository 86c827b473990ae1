#pragma once
// The assembly the stock benchmarks save as its F2 does (Tfensambles), from record sets: its steps less
// the screen's own, its components and product on the large company, and the record sets as the
// screen holds them when F2 is pressed with totals.

#include "registros_banco.h"
#include "assembly/ensamble.h"
#include "documents/definicion.h"
#include "documents/existencias.h"
#include "documents/grabacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace ensamble_banco {

// The assembly's steps as its screen runs F2 (Tfensambles), less the screen's own: after the family's
// check, the stock of every component and warehouse in one statement (the lines hold the whole
// quantity: no multiplier), the same check inside the write; no print screen, no next document.
class PasosEnsambleBanco : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    bool verifique_lineas() override
    {
        return documentos::PasosGrabacion::verifique_lineas() &&
               documentos::existencias_documento(definicion(), detalle(), fecha_documento(), true, true, bodega()).permitida;
    }
    QString verifique_en_escritura(db::Transaction &tr) override
    {
        return documentos::existencias_en_escritura(tr, definicion(), detalle(), fecha_documento(), true, bodega()).mensaje;
    }
    void imprima(int) override {}

private:
    QString bodega() const { return encabezado().text(definicion().cab.bodega).trimmed(); }
};

// An item of the assembly: a component (in the warehouse it leaves) or the product.
struct ArticuloEnsamble {
    QString arti, bode, unidad, descripcion;
};

// The components on the large company: items kept by warehouse (no lots), none of `ocupados`, whose
// stock in a warehouse, with nothing of theirs dated after `fecha`, covers `necesario` units, the
// first such warehouse of each item, taken at an even step over the catalogue in code order.
inline std::vector<ArticuloEnsamble> componentes_ensamble(db::Connection &c, const QDate &fecha, int necesario, int cuantos,
                                                   const QSet<QString> &ocupados)
{
    std::vector<ArticuloEnsamble> todos;
    for (const db::Row &r : c.select(QStringLiteral("select s.ARTI_COD, s.BODE_COD, a.ARTI_UNIDAD, a.ARTI_DES from SALDOS_BODEGA s "
                                                    "join ARTICULO a on a.ARTI_COD = s.ARTI_COD where a.ARTI_EXIST = 'B' and "
                                                    "a.ARTI_COD starting with 'G' and s.SABO_CANT >= ? and "
                                                    "(s.SABO_FECHA is null or s.SABO_FECHA <= ?) order by s.ARTI_COD, s.BODE_COD"),
                                     {necesario, fecha})) {
        const QString a = r.text(0).trimmed();
        if (ocupados.contains(a) || (!todos.empty() && todos.back().arti == a))
            continue;
        todos.push_back({a, r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed()});
    }
    if (todos.size() <= size_t(cuantos))
        return todos;
    std::vector<ArticuloEnsamble> r;
    const size_t paso = todos.size() / size_t(cuantos);
    for (size_t i = 0; i < size_t(cuantos); ++i)
        r.push_back(todos[i * paso]);
    return r;
}

// The product on the large company: the last item kept by warehouse in code order that is none of
// `ocupados`; it enters warehouse 01.
inline ArticuloEnsamble producto_ensamble(db::Connection &c, const QSet<QString> &ocupados)
{
    for (const db::Row &r : c.select(QStringLiteral("select first 2000 ARTI_COD, ARTI_UNIDAD, ARTI_DES from ARTICULO where "
                                                    "ARTI_EXIST = 'B' and ARTI_COD starting with 'G' order by ARTI_COD desc")))
        if (!ocupados.contains(r.text(0).trimmed()))
            return {r.text(0).trimmed(), QStringLiteral("01"), r.text(1).trimmed(), r.text(2).trimmed()};
    return {};
}

// A new assembly of one unit of `producto` from one unit of each component, in record sets as the
// assembly screen holds it when F2 is pressed with totals: each line at a cost near 1,000, the
// header's cost their sum.
inline void prepare_ensamble(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &numero, const QDate &fecha,
                      const ArticuloEnsamble &producto, const std::vector<ArticuloEnsamble> &componentes)
{
    const documentos::Definicion &def = ensambles::definicion();
    registros_banco::abra_nuevo(def, cab, det,
                                {def.cab.id, def.cab.numero, def.cab.anulado, def.cab.completo, QStringLiteral("PREF_PRE"),
                                 QStringLiteral("TIDO_COD"), QStringLiteral("ENSA_TOTALES"), def.cab.bodega, def.cab.fecha});
    db::Decimal total;
    for (size_t i = 0; i < componentes.size(); ++i)
        total = total + db::Decimal(int(1000 + i));
    cab.append();
    const QVariantList valores = {15, 0, QStringLiteral("0000"), numero, fecha, producto.bode, QStringLiteral("ADMIN"),
                                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("PRODUCCION"), producto.arti,
                                  producto.arti, producto.descripcion.left(60), 1, producto.unidad, 1, QStringLiteral("S"),
                                  QStringLiteral("N"), QVariant::fromValue(total), 0, producto.bode, 0, 0, 0};
    const QStringList campos = {QStringLiteral("TIDO_COD"), def.cab.id, QStringLiteral("PREF_PRE"), def.cab.numero, def.cab.fecha,
                                def.cab.bodega, def.cab.usuario, def.cab.anulado, def.cab.transmitido, def.cab.concepto,
                                QStringLiteral("ARTI_COD"), QStringLiteral("ENSA_CODBAR"), QStringLiteral("ENSA_DESC"),
                                QStringLiteral("ENSA_CANT"), QStringLiteral("ENSA_UNIDAD"), QStringLiteral("ENSA_FACTOR"),
                                QStringLiteral("ENSA_TOTALES"), def.cab.completo, QStringLiteral("ENSA_COSTO"),
                                QStringLiteral("ENSA_PESO"), QStringLiteral("ENSA_BODRETAL"), QStringLiteral("ENSA_TIPOREF"),
                                QStringLiteral("ENSA_IDREF"), QStringLiteral("ENSA_ITEMREF")};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
    for (size_t i = 0; i < componentes.size(); ++i) {
        const ArticuloEnsamble &c = componentes[i];
        const QVariant costo = QVariant::fromValue(db::Decimal(int(1000 + i)));
        det.append();
        det.setValue(def.det.item, int(i) + 1);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.codigo, c.arti);
        det.setValue(def.det.articulo, c.arti);
        det.setValue(def.det.bodega, c.bode);
        det.setValue(def.det.cantidad, 1);
        det.setValue(def.det.unidad, c.unidad);
        det.setValue(def.det.factor, 1);
        det.setValue(def.det.costo, costo);
        det.setValue(def.det.total, costo);
        det.setValue(def.det.iva_porc, 0);
        det.setValue(def.det.consumo, 0);
        det.setValue(def.det.iva_monto, 0);
        det.setValue(QStringLiteral("ESDE_PESO"), 0);
        det.setValue(def.det.descripcion, c.descripcion.left(60));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        det.setValue(def.det.transmitido, QStringLiteral("N"));
        det.post();
    }
}

}  // namespace ensamble_banco
