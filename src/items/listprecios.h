#pragma once

// Tflistprecios ("Listas de precios"): the price lists in one grid, with their defaults (commission,
// margin, utility, automatic, VAT included, branch, validity, weekday and hour band), and the bulk
// operations over a list's item prices: the copy into a new list (F5), the change of the settings of
// many price rows by ranges (F7), the formula screen (F8), the recalculation of the automatic lists
// (F9) and the delete of a list with its prices (F3). F6 (button) opens the revision search of the
// current list and F4 (button) the timed item discounts. Each operation is copied to the other
// companies when items are replicated at once; the grid's save copies every list header whenever
// items are replicated. The operations themselves live in operaciones_precios.h.

#include "shell/pantallamaestra.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class CajaRangoArticulos;

namespace db {
class ClientDataSet;
}

class Tflistprecios : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tflistprecios(QWidget *parent = nullptr);
    ~Tflistprecios() override;

    bool functionKey(int key) override;

    // The grid's save (F2 with no box shown): errors keep the screen open.
    int grabe_listas();
    // F5, and F2 in the copy box.
    void muestre_copia();
    bool copie();
    // F7, "F2: Continuar", and "F2: Grabar" of the range box.
    void muestre_modificar();
    void muestre_rango();
    bool cambie_en_bloque();
    // F3.
    void borre();
    // F8, F9.
    void formula();
    void recalcule();
    // The buttons F6 and F4.
    void revisar();
    void descuentos();

    // The list code of the grid's current row; empty when none.
    QString lista_actual() const;

    db::ClientDataSet *CListas = nullptr;
    ui::DataGrid *DgListas = nullptr;
    QGroupBox *GbCopia = nullptr, *GbModificar = nullptr;
    CajaRangoArticulos *GbRango = nullptr;
    QComboBox *CbListaBase = nullptr;
    QLineEdit *EdNuevaLista = nullptr;
    QComboBox *CbLista = nullptr, *CbAutomatico = nullptr;
    QLineEdit *EdMargen = nullptr, *EdUtilidad = nullptr, *EdComision = nullptr, *EdComisionMonto = nullptr,
              *EdCantMin = nullptr;
    QPushButton *BtCopiar = nullptr, *BtContinuar = nullptr, *BtGrabarRango = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtBorrar = nullptr, *BtNueva = nullptr, *BtModificar = nullptr,
                *BtFormula = nullptr, *BtRecalcular = nullptr, *BtRevisar = nullptr, *BtDescuentos = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void llene_codigos(QComboBox *caja);
    void lista_elegida();

    bool permitido_ = true;
};
