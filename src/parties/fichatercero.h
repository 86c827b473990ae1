#pragma once

// What the new and modify screens of a third party share (Tfnvotercero, Tfmodtercero): one TERCEROS
// row edited in boxes, with its check digit, kind of identity document and name parts, roles,
// location, contact data, observations and the accounts panel, saved in one step.
//
// Rules of the boxes:
//   - the NIT takes up to fifteen digits and nothing else unless CONTABILIDAD/TERCEROS "PERMITIR
//     LETRAS Y CARACTERES ADICIONALES EN NIT" is "SI"; then the check digit is the user's;
//   - the check digit can be typed only when "PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT" is
//     "SI";
//   - a person (any kind but "J") is named by surnames and names: on saving, the name becomes
//     APELLIDO1 + " " + APELLIDO2 + " " + NOMBRE1 + " " + NOMBRE2, all four with one blank between;
//     a company ("J") is named whole and has no name parts;
//   - the city is one of the active cities and the row keeps its name too;
//   - account boxes: "?" + text opens the account picker with that text; any other code is checked
//     by the accounting area and emptied when refused.
// Saving posts and applies the row in one step; when the database refuses it, the screen keeps the
// user's input and the error handler says why. The role rows the customer and supplier flags ask
// for are created after a clean save, once.

#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class FichaTercero : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaTercero() override;

    // F2: true when the row reached the database.
    bool grabe();
    // The name of a person from its parts, as saving composes it.
    static QString nombre_compuesto(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                    const QString &nombre2);
    // The name of a row that reaches its post without one: the parts present, each followed by a blank
    // but the last name.
    static QString nombre_de_partes(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                    const QString &nombre2);

    void muestre_cuentas();   // "F11:Contabilidad"
    void oculte_cuentas();    // "F2: Continuar"
    bool cuentas_visibles() const;

    bool functionKey(int key) override;
    void leave() override;   // Esc: drops what was not saved and closes

    // --- controls ------------------------------------------------------------------------------
    QLineEdit *EdNit = nullptr, *EdDv = nullptr;
    QComboBox *CbTipoId = nullptr;
    QLineEdit *EdApellido1 = nullptr, *EdApellido2 = nullptr, *EdNombre1 = nullptr, *EdNombre2 = nullptr;
    QLineEdit *EdNombre = nullptr;
    QCheckBox *ChCliente = nullptr, *ChProveedor = nullptr, *ChEmpleado = nullptr, *ChConductor = nullptr;
    QLineEdit *EdNitDian = nullptr, *EdDvDian = nullptr, *EdActividad = nullptr, *EdDireccion = nullptr;
    QComboBox *CbCiudad = nullptr, *CbPais = nullptr;
    QPushButton *BtCiudades = nullptr, *BtPaises = nullptr;
    QLineEdit *EdTelefonos = nullptr, *EdFax = nullptr, *EdCelular = nullptr, *EdEmail = nullptr, *EdContacto = nullptr;
    QDateEdit *EdAniversario = nullptr;
    QComboBox *CbConcepto = nullptr;
    QRadioButton *RbActivo = nullptr, *RbInactivo = nullptr;   // modify screen only
    QPlainTextEdit *EdObservaciones = nullptr;
    QFrame *PnCuentas = nullptr;
    QLineEdit *EdCtaTercero = nullptr, *EdCtaRtefte = nullptr, *EdCtaVenta = nullptr, *EdCtaRteiva = nullptr,
              *EdCtaRteica = nullptr, *EdCtaRtcree = nullptr;
    QCheckBox *ChExento = nullptr, *ChSimplificado = nullptr;
    QPushButton *BtContinuar = nullptr;
    QPushButton *BtGrabar = nullptr, *BtContabilidad = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TTercero = nullptr;

protected:
    struct Opciones {
        bool modificar = false;   // the modify screen: NIT read-only, state shown, CREE account
        QString textoGrabar, textoCancelar, textoCuentaVenta;
    };
    FichaTercero(const QString &nombre, const QString &titulo, const Opciones &opciones, QWidget *parent);

    // The boxes show the current row; the row takes the boxes (false when there is no row to take them).
    void muestre();
    bool tome();
    // The lists of cities (active ones, and the row's own), countries and kinds, read again.
    void cargue_listas();
    // The row after a save that reached the database, and after a save that did not.
    virtual void grabado(const QString &nit) = 0;
    // The access right to save (option 10 of the running module).
    bool puede_grabar() const;
    void tipo_cambiado(bool moverFoco);
    void nit_digitado();
    QString modulo_acceso() const;
    // Back on the screen: the lists read again and the focus on `caja` (again once the main window
    // has given the focus to the screen), unless the accounts panel is shown.
    void reactive(QWidget *caja);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    Opciones opciones_;
    bool letras_en_nit_ = false;
    QString nit_revisado_;   // the NIT text the last check looked at
    bool nit_aceptado_ = true;   // false while the NIT typed is refused (see Tfdmter::lea_nit)
    bool tipo_inicial_ = true;

private:
    using Enlace = terceros_comun::Enlace;
    void cree_controles();
    void enlace_cuenta(QLineEdit *caja, const QString &campo);
    void nombre_digitado();
    void abra_lugar(const QString &clase);

    QList<Enlace> enlaces_;
    QList<QLineEdit *> cuentasDobleClic_;
    QGridLayout *rejilla_ = nullptr;
    QString nombre_revisado_;
};
