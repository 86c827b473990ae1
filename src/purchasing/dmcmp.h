#pragma once

// Purchasing data module: purchase orders, invoices, remissions and returns.

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QObject>
#include <QString>

class Tfdmcmp : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcmp(QObject *parent = nullptr);   // touches no database
    ~Tfdmcmp() override;

    // --- what a purchase document's consultation hands to its print (F2) ------------------------
    // The document's id as text, written just before the print screen opens; the print takes it and
    // clears it.
    QString id_factura_compra_impresion;       // FACO_ID, Tfimprfacturac
    QString id_remision_proveedor_impresion;   // REPR_ID, Tfimprremisionc
    QString id_devolucion_compra_impresion;    // DVCO_ID, Tfimprdevolucionc
    QString id_orden_compra_impresion;         // ORDC_ID

    // --- what the stock popup hands to a purchasing screen -------------------------------------
    // "S": the purchasing screen that opens the stock popup works with prices that include VAT.
    QString precios_con_iva;
    // The purchase quantities the popup's copy (F5) left in Csugerido, and the unit price copied
    // with them. The purchasing screen reads and resets both.
    bool sugeridos_copiados = false;
    db::Decimal precio_sugerido;
    // In-memory rows, one per warehouse with a quantity to buy: Articulo (15), Bodega (2),
    // Sugerido (quantity) and Unidad (8). The purchasing screen opens it (abra_sugeridos) before it
    // opens the popup; the copy empties it and appends its rows.
    db::ClientDataSet *Csugerido = nullptr;
    // Opens Csugerido empty.
    void abra_sugeridos();

private:
    // Csugerido never reaches a database; a record set still names a connection.
    db::Connection sin_base_{QStringLiteral("Csugerido")};
};

extern Tfdmcmp *fdmcmp;
