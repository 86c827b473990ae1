#pragma once

// Tfnvopresup ("Nuevo presupuesto"): the monthly sales and collection budget of every seller
// (PRESUPUESTO_VENTAS), shown one month at a time. The whole table is held; the period ("Período :",
// month list, year box, arrows, Alt+Left / Alt+Right) chooses the rows shown, and the changes of every
// month stay pending until F2 writes them in one transaction. "F5: &Copiar" (a click) opens the panel
// "Copiar de:", which takes another month's budget into the month shown: when the month has rows, after
// "Se borrará el presupuesto previamente digitado para este mes. Continuar?", its rows are deleted in
// the screen and the copied ones added, both written by F2 (Esc leaves the month as it was). With the
// panel open F2 and Esc act on it. "F8: &Histórico" opens the sales history. A save the database
// refuses keeps the screen open with the rows.

#include "routesales/salesforce/periodo_metas.h"
#include "shell/pantallamaestra.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace db {
class ClientDataSet;
}

class Tfnvopresup : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfnvopresup(QWidget *parent = nullptr);
    ~Tfnvopresup() override;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    void leave() override;

    metas::Periodo periodo() const { return periodo_; }
    QList<int> filas_mes() const;
    void muestre_periodo(metas::Periodo periodo);
    void mes_anterior();
    void mes_siguiente();
    // The copy panel; copie() answers the rows added.
    void abra_copia();
    void cierre_copia();
    int copie();
    void abra_historico();

    db::ClientDataSet *CPresup = nullptr;
    ui::DataGrid *DgPresup = nullptr;
    QComboBox *CbMes = nullptr;
    QSpinBox *EAno = nullptr;
    QPushButton *BtAnterior = nullptr, *BtSiguiente = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtCopiar = nullptr, *BtHistorico = nullptr;
    QGroupBox *PnCopia = nullptr;
    QSpinBox *EAnoCopia = nullptr;
    QComboBox *CbMesCopia = nullptr;
    QPushButton *BtCopiarPanel = nullptr, *BtCancelarCopia = nullptr;

protected:
    QPushButton *boton_emergente_f2() const override;

private:
    void periodo_tecleado();

    metas::Periodo periodo_;
    metas::FiltroFilas *filtro_ = nullptr;
    bool cambiando_ = false;
};
