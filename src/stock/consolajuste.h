#pragma once

// Tfconsolajuste ("Consolidar ajustes"): joins the counts of one day, prefix and warehouse into one
// consolidated count, made by the database (CONSOLIDE_AJUSTES: which counts it joins, recount before
// second pass before the single counts, each count joined once, the uncounted items with book stock
// added at 0 when asked; docs/ajustes.md). The result is a count like any other: it moves nothing,
// is not posted and is not copied to the stock company until it is confirmed. The user may consult it
// (Tfedtajuste). Opened by F6 of the search of adjustments; it writes an adjustment, so F2 needs the
// right to register adjustments (access 40). docs/busqueda_ajustes.md.

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

class Tfconsolajuste : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfconsolajuste(QWidget *parent = nullptr);
    ~Tfconsolajuste() override;

    QDateEdit *EdFecha = nullptr;       // "Fecha:", today at start
    QLineEdit *EdPrefijo = nullptr;     // "Prefijo:"
    QComboBox *CbBodega = nullptr;      // "Bodega:" (code and name; the code is what is passed)
    QCheckBox *CkCeros = nullptr;       // "Agregar artículos sin contar con existencia cero"
    QPushButton *BtConsolidar = nullptr;   // "F2:Consolidar"
    QPushButton *BtSalir = nullptr;        // "Esc:Salir"

    // F2: the id of the consolidated count (0: nothing was consolidated, or it was refused).
    int consolide();

    // The procedure's call alone: the id of the new count, 0 when nothing was there to join.
    static int consolide_ajustes(const QDate &fecha, const QString &prefijo, const QString &bodega, bool ceros);

    bool functionKey(int key) override;

private:
    void abra_bodegas();
};
