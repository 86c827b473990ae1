#pragma once

// Tfptoscliente ("Puntos por cliente"): the loyalty points of one customer. The ledger PUNTOS_CLIENTE
// over a period (Fecha, Operación, Saldo inicio dia, Débitos, Créditos), with the points accumulated and
// those about to expire at the period's end (CONSULTA_PUNTOS_CLIENTE, read once at opening: changing a
// date reads the ledger again and leaves both totals as they were). Opened by the customer search's
// "F7:Puntos" with the NIT in Tfdmter::nit_consulta (taken).
//
// Keys (without Shift, Ctrl or Alt):
//   F5 "F5: Redimir"          the redemption Tfredimirptos, the NIT handed over in nit_consulta
//   F6 "F6:Premios"           the prize plan Tfpremios
//   F7 "F7:Días especiales"   the special days Tfptosdiasesp
//   F8 "F8: Artículos"        the points per item Tfptosarti
//   F9 "F9: Iniciales"        the panel "Importación de puntos iniciales", dated today
//   "F2: Reporte" (click)     the panel "Rangos del reporte", cut at today
//   Esc                       hides the import panel when it shows, else closes the screen
// F5 to F9 ask FACTURACION option 13; without it the key does nothing. A button whose screen is not
// part of the program is disabled.
//
// Import panel, "F2: Importar" (F2 while the panel shows): with "Archivo:" empty, the typed "Saldo
// inicial:" of this customer at "Fecha:" (a row of that date among those shown puts its points in the
// box instead of storing a second one); with a file, one initial balance per line (NIT, points) through
// the points reader, then "Importación finalizada." and the panel closes. An initial balance is the
// row (0, NIT, date, 31, 0, points, 0, 0); the database gives it its id.
//
// Report panel ("F2: Imprimir", "F4: Exportar", "Esc: Salir", on a click): REPORTE_PUNTOS over the NITs
// "Desde:" .. "Hasta:" (both empty: "0" .. "zz"; "Hasta:" left empty takes "Desde:"), at "Corte:", with
// or without customers without points, ordered by NIT or name; printed on the report "ptosclientes" of
// Facturacion/Reportes or exported ("Ptosclien"). A double click on a NIT box opens the customer
// search, whose choice fills that box when the screen is active again. After a run the screen closes.

#include "platform/ui/screenbase.h"
#include "routesales/loyalty/libropuntos.h"

#include <QDate>
#include <QString>

class FilaFiltros;
class OrdenRejilla;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
class DateBox;
}  // namespace ui

class Tfptoscliente : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfptoscliente(QWidget *parent = nullptr);
    ~Tfptoscliente() override;

    QString nit() const { return nit_; }

    // Reads the ledger of the period again.
    bool cargue_libro();
    // "F2: Importar": the typed balance or the file. False when nothing was done.
    bool importe();
    // "F2: Reporte", "F2: Imprimir", "F4: Exportar", "Esc: Salir" of the report panel.
    void muestre_reporte();
    void corra_reporte(bool exportar);
    void salga_reporte();
    // The box a customer search was opened from (nullptr: none).
    QLineEdit *destino_seleccion() const { return destino_; }

    bool functionKey(int key) override;
    void leave() override;

    db::ClientDataSet *CPuntos = nullptr;
    ui::DataGrid *GrPuntos = nullptr;
    OrdenRejilla *OrdenPuntos = nullptr;
    FilaFiltros *FiltrosPuntos = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QLineEdit *EdNit = nullptr, *EdNombre = nullptr, *EdAcumulados = nullptr, *EdPorVencer = nullptr;
    ui::DateBox *DtInicial = nullptr, *DtFinal = nullptr;
    QCheckBox *CbFiltros = nullptr;
    QPushButton *BtRedimir = nullptr, *BtPremios = nullptr, *BtDias = nullptr, *BtArticulos = nullptr,
                *BtIniciales = nullptr, *BtReporte = nullptr, *BtCerrar = nullptr;

    QGroupBox *PnImportar = nullptr;
    QLineEdit *EdArchivo = nullptr, *EdSaldo = nullptr;
    QPushButton *BtExplorar = nullptr, *BtImportar = nullptr, *BtCancelarImp = nullptr;
    ui::DateBox *DtFecha = nullptr;
    QProgressBar *Progreso = nullptr;

    QGroupBox *PnReporte = nullptr;
    QLineEdit *EdDesde = nullptr, *EdHasta = nullptr;
    ui::DateBox *DtCorte = nullptr;
    QCheckBox *CkSinPuntos = nullptr;
    QRadioButton *RbNit = nullptr, *RbNombre = nullptr;
    QPushButton *BtImprimir = nullptr, *BtExportar = nullptr, *BtSalirRep = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void cree_controles();
    void cree_panel_importar();
    void cree_panel_reporte();
    void lea_totales();
    // F5 to F9 under FACTURACION 13.
    bool permitido() const;
    void redima();
    void abra_por_nombre(const QString &clase);
    void muestre_importacion();
    void explore();
    bool grabe_saldo_tecleado();
    void tome_cliente();
    void ubique_paneles();

    QString nit_;
    libropuntos::RedencionAbierta redencion_;
    bool exportar_ = false;
    QLineEdit *destino_ = nullptr;
};
