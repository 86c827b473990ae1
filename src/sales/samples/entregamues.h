#pragma once

// The sample delivery to a seller (type 48): samples leave the company's warehouses for one seller, as
// a numbered document of item lines (units, lots, the stock checked) saved in one step, posted through
// the sales data module and printed. The seller later hands part of them to customers (Tfentregamcli,
// the customer side posted under type 49). docs/muestras.md tells the whole story.
//
//   Tfentregamues   "Entrega muestras al vendedor": the new delivery (opened by the sellers master's
//                   "F6:Ent.Muestra", whose chosen seller comes in through Tfdmter::vendedor_seleccionado)
//   Tfconsentregam  "Consulta entrega muestras al vendedor": one stored delivery, read only; F2 prints it
//   Tfbuscentregam  "Búsqueda de entrega muestras": the list, annulment, the seller's balances
//   Tfimprentregam  "Imprimir entrega": the print on the layout of type 48 and the delivery's prefix

#include "documents/busquedadocumento.h"
#include "documents/pantallasalida.h"
#include "stock/imprinventario.h"

#include <QString>

class QGroupBox;
class QPushButton;
class QComboBox;
class QToolButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class PanelFlotante;
}

namespace muestras {

constexpr int kTipo = 48;
// The customer side's interface and posting review.
constexpr int kTipoClientes = 49;

const documentos::Definicion &definicion();
// The kind and its screens, as the program registers them.
void registre();

}  // namespace muestras

class Tfentregamues : public TPantallaSalidaStock {
    Q_OBJECT

public:
    explicit Tfentregamues(QWidget *parent = nullptr);
    ~Tfentregamues() override;

    QComboBox *CbVendedor = nullptr;
    QToolButton *BtVendedor = nullptr, *BtConsultar = nullptr;

protected:
    Tfentregamues(Modo modo, QWidget *parent);

    db::Decimal costo_linea(const QString &articulo) override { return {}; }
    documentos::MontosLinea montos_linea(const db::Decimal &costo) override { return {}; }
    bool impuestos_incluidos() const override { return false; }
    // A lot item's line always takes the lot the stock proposes (it may lower the quantity to that lot's).
    bool lote_antiguo() const override { return true; }

    void configure_campos() override;
    QString texto_pie() const override;
    bool tecla_propia(int key) override;
    void activacion_propia() override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    bool codigo_digitado(QString codigo) override;

private:
    void cree_controles_entrega();
};

class Tfconsentregam : public Tfentregamues {
    Q_OBJECT

public:
    explicit Tfconsentregam(QWidget *parent = nullptr) : Tfentregamues(Modo::Consulta, parent) {}
};

class Tfbuscentregam : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscentregam(QWidget *parent = nullptr);

    // "F7:Saldos": what the seller of the current delivery still holds, item by item and lot by lot.
    void muestre_saldos();
    // "Ent.Cliente": the customer side of the balance row in focus.
    void entregue_cliente();

    QPushButton *BtSaldos = nullptr;
    ui::PanelFlotante *PnSaldos = nullptr;
    ui::DataGrid *GrSaldos = nullptr;
    db::ClientDataSet *CSaldos = nullptr;
    QPushButton *BtEntCliente = nullptr, *BtSalirSaldos = nullptr;

    bool functionKey(int key) override;
    void leave() override;
};

class Tfimprentregam : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprentregam(QWidget *parent = nullptr);
};
