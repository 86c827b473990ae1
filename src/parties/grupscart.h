#pragma once

// TfGrupsCart ("Grupos cartera"): the portfolio (receivable) groups, edited in one grid through the
// receivables data module's record set Tfdmcar::TGruposCart and saved all or nothing. A new row left
// without a code is dropped. A save the database refuses (a duplicate code, a group customers are in)
// is reported and the screen stays open with the rows as typed; it closes when everything was written.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class TfGrupsCart : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit TfGrupsCart(QWidget *parent = nullptr);
    ~TfGrupsCart() override;

    db::ClientDataSet *CGrupos = nullptr;   // Tfdmcar::TGruposCart, or the screen's own without it
    ui::DataGrid *DgGrupos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
