#pragma once

// The minimum and maximum panel of the main window: ranges of families, groups and warehouses, and
// the stock of every item against its minimum and maximum.

#include "platform/db/database.h"

#include <QFrame>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class PanelMinYMax : public QFrame {
    Q_OBJECT

public:
    explicit PanelMinYMax(QWidget *parent = nullptr);

    // Opens the lookups of families, groups and warehouses and shows the panel.
    void abra();
    // "Calcular": runs the query and hands the rows to the report; "Cancelar" hides the panel.
    void calcule();
    void cancele();

    QComboBox *CbFamiliaDesde = nullptr, *CbFamiliaHasta = nullptr;
    QComboBox *CbGrupoDesde = nullptr, *CbGrupoHasta = nullptr;
    QComboBox *CbBodegaDesde = nullptr, *CbBodegaHasta = nullptr;
    QPushButton *BtCalcular = nullptr, *BtCancelar = nullptr;
    QLabel *LbGenerando = nullptr;

    // The rows of the last "Calcular" and the texts of the report.
    QList<db::Row> filas;
    QString titulo, nombre_compania, usuario_reporte, version_reporte;

    // Shows the report of the rows; installed by the report engine.
    static void setMostrarReporte(std::function<void(PanelMinYMax &)> mostrar);

private:
    static QString codigo(const QComboBox *caja);
    void llene(QComboBox *caja, const QList<db::Row> &filas);
};
