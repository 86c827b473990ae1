#pragma once

// How suppliers are rated. Tfcriteriosprv ("Criterios calificación") keeps the criteria with their
// weights; Tfcalificaprov ("Calificación de proveedores") grades one supplier on each criterion from
// 0 to 100, shows per criterion the weight and the weighted grade (grade × weight / 100, to four
// decimals) with their total, saves the grades and prints them on the report "calificacion"
// (folder Cxpagar/Reportes).

#include "platform/db/decimal.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "shell/pantallamaestra.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace report {
class Report;
}

class Tfcriteriosprv : public TPantallaMaestra {
    Q_OBJECT
public:
    explicit Tfcriteriosprv(QWidget *parent = nullptr);
    ~Tfcriteriosprv() override;

    bool functionKey(int key) override;
    // F2: false when the user may not change the criteria or a row was refused.
    bool grabe_criterios();

    db::ClientDataSet *CCriterios = nullptr;
    ui::DataGrid *DgCriterios = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};

class Tfcalificaprov : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfcalificaprov(QWidget *parent = nullptr);
    ~Tfcalificaprov() override;

    // The weighted grade of a grade on a criterion of `peso` percent.
    static db::Decimal calificacion_ponderada(const db::Decimal &calificacion, const db::Decimal &peso);

    bool grabe();              // F2
    void criterios();          // F5
    bool imprima();            // F7: false when there was nothing to print or no report
    void disene();             // F8
    void recalcule();          // the weights and weighted grades of every row, and the total
    void fila_cambiada();      // the row being typed changed: its weighted grade and the total
    void sume();               // the total of the rows as they stand
    db::Decimal total() const { return total_; }
    QString nit() const { return nit_; }
    // The report as F7 fills it (no rows: nullptr after "No hay datos para el reporte.").
    std::unique_ptr<report::Report> reporte();

    bool functionKey(int key) override;
    void leave() override;   // drops every unsaved change and closes

    // Where the print shows its pages; empty: the preview window. Tests keep the pages instead.
    using Vista = std::function<void(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas)>;
    static void setVistaPrevia(Vista vista);

    QLineEdit *EdNit = nullptr, *EdNombre = nullptr;
    ui::DataGrid *DgCalificacion = nullptr;
    QLabel *LbTotal = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtCriterios = nullptr, *BtImprimir = nullptr,
                *BtDisenar = nullptr;
    db::ClientDataSet *CCalificacion = nullptr;

private:
    void cargue_criterios();
    void calcule_fila();
    void pegue(ui::DataGrid &rejilla);
    void activar();

    QString nit_;
    QString nombre_;
    QHash<int, db::Decimal> pesos_;
    db::Decimal total_;
    bool calculando_ = false;
};
