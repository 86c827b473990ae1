#pragma once

// "Comprobantes por artículo" (Tfrngcomproxart), project "movimiento"
// (docs/reportes_movimiento.md): for one kind of inventory document at a time,
// the documents of a period that named each item of the ranges, with quantity,
// cost and total cost, line by line ("Comprartidet") or summed per item and
// prefix ("Comprarticons"), through REP_COMPROBANTES_ARTICULO. Stock
// adjustments have their own procedure and layouts (REP_AJUSTES_ARTICULO,
// "Ajusartidet" and "Ajusarticons"): the quantity before and after each
// adjustment, the difference, its cost and its percentage; they export as
// "Ajusarti". A single prefix may be chosen; with INVENTARIO / DOCUMENTOS
// "FILTRAR PREFIJOS POR USUARIO" the documents (not the adjustments) are those
// of the user's prefixes.

#include "reports/rangoreporte.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class Tfrngcomproxart : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngcomproxart(QWidget *parent = nullptr);

    // The kinds of document, in the order of the choice: the document type is the
    // index + 11.
    static const QStringList &comprobantes();
    static constexpr int kAjustes = 3;

    QGroupBox *GbComprobantes = nullptr;  // " Comprobantes "
    QButtonGroup *Rgcompr = nullptr;
    QCheckBox *CkDetalle = nullptr;  // "Detalle de comprobantes"
    QLineEdit *Pref = nullptr;  // "Prefijo:"
    bool prefijos_por_usuario = false;

    // The kind chosen (0 .. 7) and its document type.
    int comprobante() const;
    int tipo_documento() const { return comprobante() + 11; }
    void elija_comprobante(int indice);
    bool ajustes() const { return comprobante() == kAjustes; }

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QString nombre_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};
