#pragma once

// The minimum and maximum panel of the main window: ranges of families, groups and warehouses, and
// the stock of every item against its minimum and maximum.
//
// The group boxes list the groups of the families chosen (every family's when none is), and follow
// the family boxes. "Calcular" keeps the panel and its choices when the ranges hold no data. While
// the report is being read (before its preview opens) "Cancelar" stops it.

#include "platform/db/database.h"
#include "shell/reportes.h"

#include <QDate>
#include <QFrame>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The report's query over the ranges of families and groups and the warehouses chosen (their codes,
// in order): the stock procedure read once over the warehouses' range at the date, its rows laid out
// warehouse by warehouse (ConsultaReporte::grupo). No warehouse: no query.
QList<ConsultaReporte> consultas_minymax(const QDate &fecha, const QString &famDesde, const QString &famHasta,
                                         const QString &grpDesde, const QString &grpHasta, const QStringList &bodegas);

class PanelMinYMax : public QFrame {
    Q_OBJECT

public:
    explicit PanelMinYMax(QWidget *parent = nullptr);

    // Opens the lookups of families, groups and warehouses and shows the panel.
    void abra();
    // "Calcular": prepares the query of the ranges and hands it to the report; "Cancelar" stops a
    // report being read and hides the panel.
    void calcule();
    void cancele();
    // The groups of the families the family boxes now choose, keeping the groups chosen when they
    // are still there.
    void llene_grupos();
    bool calculando() const { return calculando_; }
    // What the report has read so far, shown under the banner.
    void muestre_avance(qint64 filas, int paginas);

    QComboBox *CbFamiliaDesde = nullptr, *CbFamiliaHasta = nullptr;
    QComboBox *CbGrupoDesde = nullptr, *CbGrupoHasta = nullptr;
    QComboBox *CbBodegaDesde = nullptr, *CbBodegaHasta = nullptr;
    QPushButton *BtCalcular = nullptr, *BtCancelar = nullptr;
    QLabel *LbGenerando = nullptr;
    QLabel *LbAvance = nullptr;

    // The queries of the last "Calcular" (the procedure over the ranges chosen, read once for every
    // warehouse of the range and laid out warehouse by warehouse, every value a parameter) and the
    // texts of the report.
    QList<ConsultaReporte> consultas;
    QString titulo, nombre_compania, usuario_reporte, version_reporte;

    // Reads the query and shows the report; installed by the report engine.
    static void setMostrarReporte(std::function<ResultadoReporte(PanelMinYMax &)> mostrar);

signals:
    // "Cancelar" was pressed.
    void cancelacion();

private:
    static QString codigo(const QComboBox *caja);
    void llene(QComboBox *caja, const QList<db::Row> &filas);

    bool calculando_ = false;
};
