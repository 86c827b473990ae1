#pragma once

// Tfptosvend ("Puntos por vendedor"): the loyalty points of one seller, twin of the customers' screen
// (ptoscliente.h). The ledger PUNTOS_VENDEDOR over a period (Fecha, Operación, Saldo, Débitos,
// Créditos, with the sums of Débitos and Créditos under the grid) and the points accumulated at the
// period's end (CONSULTA_PUNTOS_VENDEDOR, read at opening). Opened by the sellers master's "F9: Puntos"
// with the seller's code in Tfdmter::vendedor_seleccionado (taken).
//
// Keys (without Shift, Ctrl or Alt) and buttons:
//   F5 "F5: Redimir"      the seller of the current ledger row (none when the period shows no row)
//                         into vendedor_seleccionado; the redemption Tfredimirptosv
//   F9 "F9: Iniciales"    the panel "Importación de puntos iniciales", dated today, the cursor in
//                         "Archivo:"
//   "F: Reporte"          the seller points report Tfrngptosvend
//   "Configura"           the seller factors Tffactorptosv
//   Esc "Esc:Cerrar"      closes the screen, the import panel shown or not
// F5, F9 and "Configura" ask FACTURACION option 13, as the customers' screen asks for its own; without
// it they do nothing.
//
// Import panel ("F2: Importar" and "Esc: Cancelar", on a click): one initial balance per line of the
// file (seller code, points) through the points reader; a code that is not a whole number stops the
// import there. An initial balance is the row (0, code, date, 31, 0, points, 0, 0). At the end
// "Importación finalizada." and the panel closes.

#include "platform/ui/screenbase.h"
#include "routesales/loyalty/libropuntos.h"

#include <QString>

class FilaFiltros;
class OrdenRejilla;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
class DateBox;
class GridFooter;
}  // namespace ui

class Tfptosvend : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfptosvend(QWidget *parent = nullptr);
    ~Tfptosvend() override;

    QString vendedor() const { return vendedor_; }

    bool cargue_libro();
    // "F2: Importar". False when the import did not run to its end.
    bool importe();

    bool functionKey(int key) override;

    db::ClientDataSet *CPuntos = nullptr;
    ui::DataGrid *GrPuntos = nullptr;
    OrdenRejilla *OrdenPuntos = nullptr;
    FilaFiltros *FiltrosPuntos = nullptr;
    ui::GridFooter *PiePuntos = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QLineEdit *EdVendedor = nullptr, *EdNombre = nullptr, *EdAcumulados = nullptr;
    ui::DateBox *DtInicial = nullptr, *DtFinal = nullptr;
    QCheckBox *CbFiltros = nullptr;
    QPushButton *BtRedimir = nullptr, *BtIniciales = nullptr, *BtReporte = nullptr, *BtConfigura = nullptr,
                *BtCerrar = nullptr;

    QGroupBox *PnImportar = nullptr;
    QLineEdit *EdArchivo = nullptr;
    QPushButton *BtExplorar = nullptr, *BtImportar = nullptr, *BtCancelarImp = nullptr;
    ui::DateBox *DtFecha = nullptr;
    QProgressBar *Progreso = nullptr;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void cree_controles();
    void cree_panel_importar();
    void lea_total();
    bool permitido() const;
    void redima();
    void configure_factores();
    void muestre_importacion();

    QString vendedor_;
    libropuntos::RedencionAbierta redencion_;
};
