#pragma once

// Foreign-trade data module: imports and their helpers.

#include <QObject>
#include <QString>

class Tfdmimport : public QObject {
    Q_OBJECT

public:
    explicit Tfdmimport(QObject *parent = nullptr);
    ~Tfdmimport() override;

    // The id of the import document the number check found, one slot per document type.
    QString id_importacion;             // 133
    QString id_factura_proforma;        // 137
    QString id_gastos_importacion;      // 138
    QString id_solicitud_importacion;   // 139
};

extern Tfdmimport *fdmimport;
