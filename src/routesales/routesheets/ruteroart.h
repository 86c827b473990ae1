#pragma once

// What a route sheet carries, article by article, for loading the vehicle (RUTERO_CONSOLIDADO_ARTICULO).
//
// Tfruteroart ("Rutero por artículo"): a child window over the sheet of fdmfact->id_rutero (read, not
// cleared): the sheet's header, read-only, and the grid of its goods; "Habilitar filtros" shows the
// grid's filter row. F8 (and a click on "F2: Imprimir") opens the print dialog with the sheet in
// fdmfact->id_rutero_impresion; F2 itself does nothing; Esc closes.
//
// Tfimpruteroart ("Imprimir rutero artículo"): the print dialog. It takes and clears
// id_rutero_impresion and prints the rows on the report of Facturacion/Reportes that the company's
// FACTURACION / RUTERO settings choose ("ruteroart" with breaks by group and subgroup, else
// "ruteroartsinf" with the main and alternative units apart, else "ruteroartcant"), shown in the
// preview. F2, Enter or "F2: Imprimir" print; Esc or "ESC: Salir" close. An administrator's
// "Diseñar" opens that report's definition for editing.

#include "platform/ui/screenbase.h"

#include <QString>

class FilaFiltros;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

namespace ruteros {

// The report the company's settings choose for the print of a sheet by article.
QString reporte_rutero_articulo();
// Where the reports of the route sheets stand, in the installation folder and among the shipped ones.
QString carpeta_reportes_facturacion();   // "Facturacion/Reportes"

}  // namespace ruteros

class Tfruteroart : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfruteroart(QWidget *parent = nullptr);
    ~Tfruteroart() override;

    bool functionKey(int key) override;
    // F8: the print dialog over this sheet.
    void imprima();
    QString id_rutero() const { return id_; }

    QLineEdit *EdNumero = nullptr, *EdFecha = nullptr, *EdVehiculo = nullptr, *EdConductor = nullptr, *EdNomConductor = nullptr,
              *EdHora = nullptr, *EdAuxiliar1 = nullptr, *EdNomAuxiliar1 = nullptr, *EdAuxiliar2 = nullptr,
              *EdNomAuxiliar2 = nullptr, *EdRuta = nullptr, *EdAseguradora = nullptr;
    QLabel *LbRuta = nullptr;   // "Ruta:" or "Distrito:"
    QCheckBox *CkFiltros = nullptr;
    FilaFiltros *Filtros = nullptr;
    ui::DataGrid *DgArticulos = nullptr;
    db::ClientDataSet *QRuteroArt = nullptr;
    QPushButton *BtImprimir = nullptr, *BtSalir = nullptr;

private:
    void muestre_encabezado();

    QString id_;
    bool distrito_ = false;
};

class Tfimpruteroart : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfimpruteroart(QWidget *parent = nullptr);
    ~Tfimpruteroart() override;

    bool functionKey(int key) override;
    // F2: false when there was nothing to print or the report could not be read.
    bool imprima();
    // The administrator's button: the chosen report's definition opened for editing.
    void disene();
    int filas() const;
    QString id_rutero() const { return id_; }

    QLabel *LbMensaje = nullptr;
    QPushButton *BtImprimir = nullptr, *BtSalir = nullptr, *BtDisenar = nullptr;

private:
    QString id_;
    QList<QVariantList> filas_;
    QStringList columnas_;
};
