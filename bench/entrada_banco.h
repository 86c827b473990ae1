#pragma once
// The stock entry as the benchmarks save it through the family's steps, from record sets, as the entry
// screen holds it when F2 is pressed: its lines (2 to 11 units each at a cost near 1,000, VAT 19%),
// the steps less the screen's own (no print screen, no next document), and the header and lines
// prepared in the record sets. Shared by the entry's benchmark and the ones that measure a document
// against the entry's save.

#include "registros_banco.h"
#include "documents/definicion.h"
#include "documents/grabacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "stock/entrada.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace entrada_banco {

struct Linea {
    QString arti;
    QVariant cant, costo, iva, total;
};

// One line for each of the first `cuantas` items (all of them when fewer).
inline std::vector<Linea> lineas(const QStringList &articulos, int cuantas)
{
    std::vector<Linea> r;
    for (int i = 0; i < cuantas && i < articulos.size(); ++i) {
        const qint64 cant = 2 + i % 10, costo = 1000 + i;
        const qint64 base = cant * costo;
        const db::Decimal iva = *db::Decimal::parse(QString::number(base * 19 / 100.0, 'f', 2));
        r.push_back({articulos[i], QVariant::fromValue(*db::Decimal::parse(QString::number(cant))),
                     QVariant::fromValue(*db::Decimal::parse(QString::number(costo))), QVariant::fromValue(iva),
                     QVariant::fromValue(*db::Decimal::parse(QString::number(base)) + iva)});
    }
    return r;
}

// The family's steps as F2 runs them, less the screen's own: no print screen, no next document.
class PasosBanco : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    void imprima(int) override {}
};

// A new entry into warehouse 01 with its lines in record sets.
inline void prepare_documento(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &numero, const QDate &fecha,
                              const std::vector<Linea> &ls)
{
    const documentos::Definicion &def = entradas::definicion();
    registros_banco::abra_nuevo(def, cab, det,
                                {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"),
                                 QStringLiteral("TIDO_COD"), def.cab.bodega, def.cab.fecha});
    cab.append();
    const QVariantList valores = {11, 0, QStringLiteral("0000"), numero, fecha, QStringLiteral("01"), QStringLiteral("ADMIN"),
                                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("890900123"),
                                  QStringLiteral("QUIMICOS DEL VALLE"), QStringLiteral("COMPRA")};
    const QStringList campos = {QStringLiteral("TIDO_COD"), def.cab.id, QStringLiteral("PREF_PRE"), def.cab.numero, def.cab.fecha,
                                def.cab.bodega, def.cab.usuario, def.cab.anulado, QStringLiteral("ENTR_IMPTOS"), def.cab.nit,
                                def.cab.tercero, def.cab.concepto};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
    for (size_t i = 0; i < ls.size(); ++i) {
        const Linea &l = ls[i];
        det.append();
        det.setValue(def.det.item, int(i) + 1);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.codigo, l.arti);
        det.setValue(def.det.articulo, l.arti);
        det.setValue(def.det.bodega, QStringLiteral("01"));
        det.setValue(def.det.cantidad, l.cant);
        det.setValue(QStringLiteral("ENDE_UNIDAD"), QStringLiteral("UND"));
        det.setValue(QStringLiteral("ENDE_FACTOR"), 1);
        det.setValue(QStringLiteral("ENDE_COSTO"), l.costo);
        det.setValue(QStringLiteral("ENDE_IVAPORC"), 19);
        det.setValue(QStringLiteral("ENDE_IVAMONTO"), l.iva);
        det.setValue(QStringLiteral("ENDE_TOTAL"), l.total);
        det.setValue(def.det.descripcion, QStringLiteral("ARTICULO DE PRUEBA"));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        det.setValue(def.det.transmitido, QStringLiteral("N"));
        det.post();
    }
}

}  // namespace entrada_banco
