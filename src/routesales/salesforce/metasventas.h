#pragma once

// Tfmetasventas ("Metas Vendedores"): the sales goals of one seller (VENDEDOR_META), the seller handed
// by the sellers master in Tfdmter::vendedor_seleccionado (read, not cleared). The screen shows one
// month, which the arrows beside the period move; every goal of the seller is held, so the changes of
// a month stay pending while another is shown, and F2 writes them all at once. "F6:Asig.Meta" opens the
// suggestion panel: the database proposes goals from the seller's past sales (SUGIERE_METAS_VENTAS),
// added beside the month's goals at the seller's first commission percentage. "F12:Reporte" (a click)
// opens the compliance report Tfrngmetaventas. FACTURACION option 70 is asked on opening.

#include "routesales/salesforce/periodo_metas.h"
#include "shell/pantallamaestra.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace db {
class ClientDataSet;
}

class Tfmetasventas : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfmetasventas(QWidget *parent = nullptr);
    ~Tfmetasventas() override;

    bool functionKey(int key) override;
    bool permitido() const { return permitido_; }
    QString vendedor() const { return vendedor_; }
    metas::Periodo periodo() const { return periodo_; }
    // The rows of the month shown.
    QList<int> filas_mes() const;

    // The arrows.
    void mes_anterior();
    void mes_siguiente();
    void muestre_periodo(metas::Periodo periodo);
    // "F6:Asig.Meta" and the panel's buttons.
    void abra_sugerencia();
    void cierre_sugerencia();
    // The suggestion of the panel's base and growth; the rows added.
    int sugiera();
    void abra_reporte();

    db::ClientDataSet *CMetas = nullptr;
    ui::DataGrid *DgMetas = nullptr;
    QFrame *PnArriba = nullptr;
    QLabel *LbVendedor = nullptr;
    QSpinBox *EAno = nullptr;
    QComboBox *CbMes = nullptr;
    QPushButton *BtAnterior = nullptr, *BtSiguiente = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSalir = nullptr, *BtSugerir = nullptr, *BtReporte = nullptr;
    QGroupBox *PnSugerencia = nullptr;
    QComboBox *CbBase = nullptr;
    QLineEdit *ECrecimiento = nullptr;
    QPushButton *BtAsignar = nullptr, *BtCerrarSugerencia = nullptr;

protected:
    bool event(QEvent *evento) override;

private:
    QString vendedor_;
    metas::Periodo periodo_;
    metas::FiltroFilas *filtro_ = nullptr;
    bool permitido_ = true;
};
