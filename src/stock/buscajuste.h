#pragma once

// Tfbuscajuste ("Búsqueda de ajustes al inventario"): the document family's search over the stock
// adjustments and counts. Besides the family's columns it lists the stand or zone, the pass and whether
// the adjustment is in effect ("Ajustado"); it finds by number, date (the day typed), concept or stand,
// opens the consultation (Tfedtajuste), annuls (access 42, with the reason the company may ask for, in
// the annulment's transaction; the copy in the stock company is annulled only for an adjustment in
// effect, a count never had one) and lets an administrator delete an annulled one.
// F5 compares the first and second passes of the current row's day, warehouse and stand (the print
// Tfimprcompajuste) — while the reason panel shows, F5 continues the annulment instead; F6 opens the
// consolidation of counts (Tfconsolajuste), which writes a document and so needs access 40.
// docs/busqueda_ajustes.md.

#include "documents/busquedadocumento.h"

#include <QDate>
#include <QString>

class QPushButton;
class QWidget;

class Tfbuscajuste : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscajuste(QWidget *parent = nullptr);
    ~Tfbuscajuste() override;

    QPushButton *BtComparar = nullptr;     // "F5: Comparar"
    QPushButton *BtConsolidar = nullptr;   // "F6: Consolidar"

    // What F5 found for the current row.
    enum class Comparacion { SinFila, SinPasadas, SinDiferencias, Impresa };
    Comparacion compare();   // F5
    bool consolide();        // F6: true when the consolidation opened

    // Whether the first and the second pass of a day, warehouse and stand (empty: the whole warehouse)
    // are both registered and not annulled.
    static bool pasadas_registradas(const QDate &fecha, const QString &bodega, const QString &stand);

    bool functionKey(int key) override;
};
