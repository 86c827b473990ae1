#pragma once

// Tfrecicajarut ("Recibo de caja"): the quick cash receipt (document type 61) that settles one sales
// invoice on the spot. It proposes the whole receipt from the invoice (the receipt prefix of the
// invoice's numbering authorisation, the invoice's number, today, the concept, the customer, the
// point of sale's cash box, the collector, the pending balance as amount and one payment line),
// lets the user adjust it and stores it with F2 through the document family's save: checked, given
// its id, written with its paid invoice and payment lines in one transaction, posted, its voucher
// written; then it closes. A refused or failed F2 keeps what was typed on the screen; a stored
// receipt is never stored or posted twice. docs/recibos_caja.md tells the whole story.
//
// Input: fdmfact->id_factura (the invoice) and fdmcja->id_recibo_caja (empty or "0": a new receipt;
// another id shows that receipt, which F2 then only closes). Output, when it closes: the four
// "ultimo" fields of fdmcja.

#include "documents/definicion.h"
#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
class GridFooter;
}
namespace documentos {
class GrabacionDocumento;
}

// The cash receipt as a kind of the document family: tables, columns, id procedure, posting and
// access (CAJA 20 registers, 22 annuls). Registered with the sales screens, which also hand the cash
// data module its posting.
namespace recibos_caja {

constexpr int kTipo = 61;

const documentos::Definicion &definicion();
// The kind, the cash data module's posting and the dialog, as the program registers them.
void registre();

}  // namespace recibos_caja

class Tfrecicajarut : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfrecicajarut(QWidget *parent = nullptr);
    ~Tfrecicajarut() override;

    bool functionKey(int key) override;
    void leave() override;
    void done(int resultado) override;

    // F2: true when the receipt was stored (and the dialog closed).
    bool grabe();

    QLineEdit *EdFactura = nullptr, *EdNumero = nullptr, *EdConcepto = nullptr, *EdAbono = nullptr, *EdTotal = nullptr;
    QLineEdit *EdRtfte = nullptr, *EdRtiva = nullptr, *EdRtica = nullptr, *EdRcree = nullptr, *EdComision = nullptr;
    QComboBox *CbPrefijo = nullptr, *CbCaja = nullptr, *CbCobrador = nullptr;
    ui::DateBox *DeFecha = nullptr;
    QLabel *LbComision = nullptr;
    ui::DataGrid *GrPagos = nullptr;
    ui::GridFooter *PiePagos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    // The receipt, its payment lines and its paid invoice (the cash data module's).
    db::ClientDataSet *CRecibo = nullptr, *CPagos = nullptr, *CDetalle = nullptr;

    // The sum of the payment lines as they stand (the one being typed included).
    db::Decimal suma_pagos() const;
    bool recibo_nuevo() const { return nuevo_; }

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    class Pasos;
    friend class Pasos;

    void cargue_listas();
    void proponga();
    void muestre_encabezado();
    void vuelque_encabezado();
    void nueva_linea_pago(db::ClientDataSet &pagos);
    void pagos_grabados();
    void escriba_salida();
    void cierre_recibo();
    bool verifique();

    int id_factura_ = 0;
    QString sucursal_cliente_;
    int contador_pagos_ = 0;
    db::Decimal iva_factura_;
    db::Decimal saldo_factura_;   // the invoice's receivable balance when the receipt was proposed
    bool nuevo_ = true;
    bool pago_por_grabar_ = false;
    bool grabado_ = false;
    int interfaz_ = 0;
    std::unique_ptr<Pasos> pasos_;
    std::unique_ptr<documentos::GrabacionDocumento> grabacion_;
};
