#pragma once

// Step 2 of the inventory import wizard: the file, its type, separator, text delimiter and encoding.
// F2 checks that the file exists, hands the choices to step 3 and opens it.

#include "platform/ui/screenbase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfimportarinv2 : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfimportarinv2(QWidget *parent = nullptr);
    ~Tfimportarinv2() override;

    bool functionKey(int key) override;
    void explore();
    // F2: false when the path is empty or the file is not there (with its message).
    bool siguiente();
    void habilite_delimitado();

    QLabel *LbTitulo = nullptr, *LbArchivo = nullptr, *LbUbicacion = nullptr;
    QLineEdit *EdUbicacion = nullptr;
    QPushButton *BtExplorar = nullptr;
    QGroupBox *GbTipo = nullptr;
    QRadioButton *RbAnchoFijo = nullptr, *RbDelimitado = nullptr;
    QLabel *LbSeparador = nullptr, *LbDelimitador = nullptr, *LbCodificacion = nullptr;
    QComboBox *CbSeparador = nullptr, *CbDelimitador = nullptr, *CbCodificacion = nullptr;
    QPushButton *BtSiguiente = nullptr, *BtCancelar = nullptr;
};
