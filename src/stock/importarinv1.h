#pragma once

// Step 1 of the inventory import wizard: the kind of data to import and, for the opening stock, the
// entry's date, prefix, first number and warehouse. F2 hands the choices to step 2.

#include "platform/ui/screenbase.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfimportarinv1 : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfimportarinv1(QWidget *parent = nullptr);
    ~Tfimportarinv1() override;

    bool functionKey(int key) override;
    // F2: writes the choices into the main data module and opens step 2.
    void siguiente();
    // The document box is enabled only for the opening stock.
    void habilite_documento();
    // The next number of the prefix chosen.
    void cargue_numero();

    QLabel *LbTitulo = nullptr, *LbTipo = nullptr;
    QGroupBox *RgImportar = nullptr;
    QRadioButton *RbArticulos = nullptr, *RbGrupos = nullptr, *RbMarcas = nullptr, *RbSaldos = nullptr;
    QGroupBox *GbDocumento = nullptr;
    QDateEdit *DtFecha = nullptr;
    QComboBox *CbPrefijo = nullptr, *CbBodega = nullptr;
    QLineEdit *EdNumero = nullptr;
    QPushButton *BtSiguiente = nullptr, *BtCancelar = nullptr;

    int tipo() const;
};
