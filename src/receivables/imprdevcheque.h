#pragma once

// Tfimprdevcheque ("Imprimir dev cheques"): prints one returned cheque (type 77) on the layout its user
// designed for type 77 and the document's banking prefix: the company's logo on the first page, the
// header on every page, and the lines of the voucher that posted it. Its consultation opens it with F2
// after writing the id into Tfdmbnc::id_devolucion_cheque, which this screen reads and leaves as it was.
// The print data is read on F2 (the returned cheque with its bank account, bank and third party: no
// row when one of them is missing, and then no layout is found); the annulled flag and the posting lines
// when the screen opens. The screen closes after every F2. Keywords: docs/impresion_egresos.md.

#include "shell/impresorformato.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

class Tfimprdevcheque : public TImpresionDocumento {
    Q_OBJECT

public:
    explicit Tfimprdevcheque(QWidget *parent = nullptr);

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtSalir = nullptr;

    int id() const { return impresor->id_documento; }
    bool anulado() const { return impresor->anulado; }

    void imprima(bool general) override;

private:
    // Reads the returned cheque's print row; false when there is none.
    bool lea_devolucion();
    void agregue_vocabulario();
};
