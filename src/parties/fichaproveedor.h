#pragma once

// The supplier master: Tfnvoproveedor ("Nuevo acreedor") registers a supplier, its TERCEROS row and
// its PROVEEDORES row saved together, or marks a third party already registered as a supplier;
// Tfmodproveedor ("Modificar acreedor") changes one and opens its rating and its documents. Both are
// FichaProveedor: the third party's boxes, the supplier's terms and withholdings, and the accounts
// box " Contabilización " shown over them by F11.
//
// The third party and its supplier row travel together: TProveedores is the nested detail of
// TTercero, and one apply writes both in one transaction. The supplier row is made with its defaults
// (the group the group list stands on, the code = the NIT, withholdings 0, flags "N") when the save
// finds none. A save the database refuses leaves the screen open with what the user typed; the error
// handler says why.

#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class FichaProveedor : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaProveedor() override;

    // F2: true when the supplier reached the database.
    bool grabe();
    void muestre_cuentas();   // F11
    void oculte_cuentas();    // F5 (and Esc in the modify screen) while the box is shown
    bool cuentas_visibles() const;
    // The groups, kinds, cities and countries read again; the current choices stay.
    void cargue_listas();

    // The access option of the supplier master in the running module: 10, or 0 under "C. X PAGAR".
    static int opcion_acceso(int opcion, int opcionCxp);
    static bool tiene_acceso(int opcion, int opcionCxp);

    // --- third party ---
    QLineEdit *EdNit = nullptr, *EdDv = nullptr;
    QComboBox *CbTipoId = nullptr;
    QLineEdit *EdApellido1 = nullptr, *EdApellido2 = nullptr, *EdNombre1 = nullptr, *EdNombre2 = nullptr;
    QLineEdit *EdNombre = nullptr, *EdDireccion = nullptr;
    QComboBox *CbCiudad = nullptr, *CbPais = nullptr;
    QPushButton *BtCiudad = nullptr, *BtPais = nullptr;
    QLineEdit *EdTelefonos = nullptr, *EdFax = nullptr, *EdCelular = nullptr, *EdEmail = nullptr, *EdContacto = nullptr;
    QLineEdit *EdActividad = nullptr;                          // modify screen only
    QRadioButton *RbActivo = nullptr, *RbInactivo = nullptr;   // modify screen only
    QPlainTextEdit *EdObservaciones = nullptr;
    // --- supplier ---
    QLineEdit *EdCodigo = nullptr;
    QComboBox *CbGrupo = nullptr;
    QPushButton *BtGrupos = nullptr;
    QCheckBox *ChContado = nullptr;
    QLineEdit *EdVendedor = nullptr, *EdCartera = nullptr, *EdDiasPago = nullptr, *EdDiasEntrega = nullptr,
              *EdDescuento = nullptr, *EdRetefte = nullptr, *EdBaseRtefte = nullptr, *EdRteiva = nullptr,
              *EdRteica = nullptr, *EdBaseRteica = nullptr, *EdRtcree = nullptr;
    QCheckBox *ChSimplificado = nullptr, *ChExento = nullptr, *ChFomento = nullptr;
    QPlainTextEdit *EdEntrega = nullptr;
    // --- accounts box ---
    QGroupBox *PnCuentas = nullptr;
    QLineEdit *EdCtaPagar = nullptr, *EdCtaGasto = nullptr, *EdCtaRtefte = nullptr, *EdCtaRteiva = nullptr,
              *EdCtaRteica = nullptr, *EdCtaRtcree = nullptr;
    QPushButton *BtContinuar = nullptr;
    // --- buttons ---
    QPushButton *BtGrabar = nullptr, *BtContabilidad = nullptr, *BtCancelar = nullptr;

    db::ClientDataSet *TTercero = nullptr;
    db::ClientDataSet *TProveedores = nullptr;

protected:
    FichaProveedor(const QString &nombre, const QString &titulo, bool modificar, QWidget *parent);

    // The boxes show the current rows (or the defaults of a new supplier).
    void muestre();
    // The rows take the boxes; the supplier row is made when missing. False when a row refused.
    bool tome();
    virtual void grabado(const QString &nit) = 0;
    void tipo_cambiado(bool moverFoco);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void leave() override;   // what was not saved is dropped and the screen closes

    bool modificar_ = false;
    bool letras_en_nit_ = false;
    bool tipo_inicial_ = true;

private:
    using Enlace = terceros_comun::Enlace;   // its default is what a new supplier row shows
    void cree_controles();
    void enlace_texto_(db::ClientDataSet *ds, QLineEdit *caja, const QString &campo, const QVariant &defecto = {});
    void enlace_cuenta(QLineEdit *caja, const QString &campo, bool validar);
    void inicie_proveedor();

    QList<Enlace> enlaces_;
    QList<QLineEdit *> cuentas_;
};

class Tfnvoproveedor : public FichaProveedor {
    Q_OBJECT
public:
    explicit Tfnvoproveedor(QWidget *parent = nullptr);
    ~Tfnvoproveedor() override;

    bool functionKey(int key) override;
    // The checks of a NIT typed: a supplier already, a new NIT, or a third party to mark as supplier.
    void nit_digitado();
    bool acceso() const { return acceso_; }

protected:
    void grabado(const QString &nit) override;

private:
    void nueva_fila();
    void activar();
    // Marks the third party as a supplier of `grupo`: its flag and, when it has none, its supplier row.
    static void marque_proveedor(const QString &nit, const QString &grupo);

    QString ciudad_sugerida_;
    QString nit_revisado_;
    bool acceso_ = true;
    bool avisado_ = false;
};

class Tfmodproveedor : public FichaProveedor {
    Q_OBJECT
public:
    explicit Tfmodproveedor(QWidget *parent = nullptr);
    ~Tfmodproveedor() override;

    bool functionKey(int key) override;
    void leave() override;   // Esc: hides the accounts box first
    void abra_calificacion();   // F5 / "F5:Calificación"
    void abra_documentos();     // "F8:Documento"
    bool encontrado() const { return encontrado_; }
    QString nit() const { return nit_; }

    QPushButton *BtCalificacion = nullptr, *BtDocumento = nullptr;

protected:
    void grabado(const QString &nit) override;

private:
    void lea(const QString &nit);
    void activar();

    QString nit_;
    bool encontrado_ = false;
    bool avisado_ = false;
};
