#pragma once

// Tfimprcambcosto ("Imprimir cambio de costo"): prints one cost change (document type 10) on the user's
// layout of type 10 and the change's prefix (F10: the general layout "0000"): the item, the cost it had
// and the new one, the quantity it applies to and the value of the change, as the ledger values them
// (IMPR_CAMBCOSTO), and the lines of the voucher that posted it. The change is one row: there is no
// detail pass. The company's name, address and phones are the company's also for a user of a branch,
// "NUMERO PAGINA" prints nothing, the observations print as one line and "HORA REGISTRO" is the whole
// stored time. "F12:Email" has no action. The opener writes the change's CACO_ID as text into
// `id_cambio_costo` of the inventory data module and shows the screen modally; it closes itself after
// one print run. docs/cambio_costo.md lists the keywords.

#include "stock/imprinventario.h"

#include <QVariant>
#include <QWidget>

class QPushButton;

class Tfimprcambcosto : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprcambcosto(QWidget *parent = nullptr);

    QPushButton *BtEmail = nullptr;   // "F12:Email", disabled

    // The observations as one line: their line breaks become blanks.
    QVariant observaciones() const;
    // The newest insert audit row's time of the change, whole.
    QVariant hora_registro() const;

private:
    void vocabulario();
};
