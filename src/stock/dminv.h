#pragma once

// Inventory data module: the accounting posting of every inventory document and the stock queries.

#include <QObject>
#include <QString>

class TfdmInv : public QObject {
    Q_OBJECT

public:
    explicit TfdmInv(QObject *parent = nullptr);
    ~TfdmInv() override;

    // The id of the document a consultation or print screen is to show, one slot per document type;
    // the number check leaves in them the id of the document it found.
    QString id_cambio_costo;            // 10
    QString id_entrada;                 // 11
    QString id_salida;                  // 12
    QString id_traslado;                // 13
    QString id_ajuste;                  // 14
    QString id_ensamble;                // 15
    QString id_desensamble;             // 16
    QString id_reserva;                 // 17
    QString id_orden_inventario;        // 18
    QString id_orden_produccion;        // 19
    QString id_entrada_produccion;      // 20, the product entry's own id
    QString id_plan_produccion;         // 27
    QString id_salida_produccion;       // 28
    QString id_devolucion_produccion;   // 29
};

extern TfdmInv *fdmInv;
