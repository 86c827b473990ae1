#pragma once

// The accounting interfaces of the inventory documents (INTERFAZ_INVENTARIO, its NIIF row and its
// additional accounts; docs/contabilidad.md tells what each rule means to the posting procedures):
//   Tfinterfaces   ("Interfaces inventario") the list: F3 delete, F4 modify, F5 new, F8 copy to another
//                  prefix of the same document type (F2 in the copy panel);
//   Tfnvainterfaz  ("Nueva interface contable") and Tfmodinterfaz ("Modificar interface contable"),
//                  which edit an interface with its NIIF rules and additional accounts and save them
//                  in one transaction.
// Every change is refused without the right INVENTARIO 137. Account boxes and cells are checked with
// Tfdmcnt (the local chart for the local rules and additional accounts, the NIIF chart for the NIIF
// rules); "?" followed by a text opens the chart's picker.

#include "platform/ui/screenbase.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

// The right that every change of an interface needs; false (with the message) without it.
bool acceso_interfaces();

class Tfinterfaces : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfinterfaces(QWidget *parent = nullptr);
    ~Tfinterfaces() override;

    bool functionKey(int key) override;
    void refresque();
    void borre();            // F3
    void modifique();        // F4, double click
    void nueva();            // F5
    void muestre_copia();    // F8
    bool copie();            // F2 with the copy panel shown; the new interface's id, 0 when none

    ui::DataGrid *GrInterfaces = nullptr;
    db::ClientDataSet *QInterfaces = nullptr;
    QWidget *PnCopia = nullptr;
    QComboBox *CbNuevoPrefijo = nullptr;
    QPushButton *BtBorrar = nullptr, *BtModificar = nullptr, *BtNuevo = nullptr, *BtCopiar = nullptr;
    QPushButton *BtCopiarOk = nullptr, *BtCopiarCancelar = nullptr;
    int ultima_copia = 0;

protected:
    bool event(QEvent *evento) override;
};

class EditorInterfaz : public ui::ScreenBase {
    Q_OBJECT

public:
    ~EditorInterfaz() override;

    bool functionKey(int key) override;
    bool grabe();   // F2: true when saved and closed
    bool nueva() const { return nueva_; }
    int id() const;

    // The rule boxes and their account boxes (local page, then NIIF page), in the order of the rules
    // base, VAT, consumption tax, total.
    QComboBox *CbDocumento = nullptr, *CbPrefijo = nullptr, *CbComprobante = nullptr, *CbPrefCnt = nullptr;
    QLineEdit *EdNombre = nullptr;
    QComboBox *CbReglas[4] = {}, *CbReglasNiif[4] = {};
    QLineEdit *EdCuentas[4] = {}, *EdCuentasNiif[4] = {};
    QComboBox *CbCentro = nullptr;
    QLineEdit *EdProyecto = nullptr, *EdCentro = nullptr, *EdSubcentro = nullptr;
    QTabWidget *PcReglas = nullptr;
    ui::DataGrid *GrCuentas = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TInterfaz = nullptr, *TInterfazNiif = nullptr, *TCuentas = nullptr;
    int contador_cuentas = 0;

protected:
    EditorInterfaz(bool nueva, int id, QWidget *parent);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargue_documentos();
    void cargue_prefijos(int tipo, const QString &elegido);
    void cargue_prefijos_conta(const QString &tico, const QString &elegido);
    void documento_elegido();
    void comprobante_elegido();
    void regla_cambiada(int i, bool niif);
    void cuenta_dejada(QLineEdit *caja, bool niif);
    void abra_selector(QLineEdit *caja, bool niif);
    void asegure_niif();
    void muestre();
    bool escriba_campos();

    bool nueva_ = false;
    bool cargando_ = false;
    bool niif_visitada_ = false;
};

class Tfnvainterfaz : public EditorInterfaz {
    Q_OBJECT
public:
    explicit Tfnvainterfaz(QWidget *parent = nullptr);
};

class Tfmodinterfaz : public EditorInterfaz {
    Q_OBJECT
public:
    // `id` is the ININ_ID the list hands over.
    explicit Tfmodinterfaz(int id, QWidget *parent = nullptr);
};
