#pragma once

// TPantallaMaestra: the base of the catalogue screens edited directly in one, two or three linked
// grids (families and groups, brands, warehouses, VAT rates, item lists, zones, channels, ...), whose
// changes are written in one save step.
//
// The screen's constructor builds its widgets and record sets (children of the screen), tells the
// base its main set(s), lookups, size and rules, and ends with termine_creacion():
//
//     TFBodega::TFBodega(QWidget *parent) : TPantallaMaestra(parent)
//     {
//         ... CBodega, grid, buttons ...
//         agregue_principal(CBodega);
//         agregue_consulta(CSucursales);
//         configure(356, 690, Grabacion::TodoONada, Cierre::SinErrores);
//         descarte_sin_clave(*CBodega, {"BODE_COD"});
//         termine_creacion();
//     }
//
// termine_creacion() runs, in this order: finishCreation() (the main data module's
// ConfigurarProviders: packet size, fetch text, display names, the one error handler), the grids'
// incremental-search time-out := fdm->duracion_busquedas, the lookups opened, then the main sets
// (all rows), then the fixed size. When shown in the main window the screen is centred:
// left = ceiling((client width − width − 125) / 2), top = ceiling((client height − height − 120) / 2).
//
// Keys (none of them with Shift, Ctrl or Alt held):
//   F2    save (or the accept button of a pop-up box shown over the grids, boton_emergente_f2())
//   Esc   discard every unsaved change and close
//   Enter in a grid: the next cell, like Tab (ui::DataGrid)
//
// Opening: a screen that names the right it asks when it opens (pida_acceso_apertura) and meets a
// user without it shows "Acceso no permitido. comuníquese con el administrador del sistema." once and
// closes as soon as it is shown, writing nothing; F2 does nothing meanwhile (administrators always
// hold the right).
//
// Save: a screen that names the rights that let a user save it (derechos_grabar) refuses a user
// holding none of them with "Acceso no permitido. comuníquese con el administrador del sistema." and
// keeps what was typed (administrators always save). Then the row being edited is posted (a new row left without its key is dropped when the screen
// asked for it), then each main set applies its change log: all or nothing applyUpdates(0), or keep
// what succeeds applyUpdates(-1). The failing rows are reported by the main data module's error
// handler and stay in the grid. The screen closes when there were no errors, or always.
//
// Closing by any means cancels the row being edited and closes the record sets.

#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>

class QPushButton;

namespace db {
class ClientDataSet;
}

// The account checks and pickers of the accounting area, reached from the catalogues without
// linking that area: it installs its implementation when its data module is created. Without one,
// account cells take what is typed.
class ValidadorCuentas {
public:
    virtual ~ValidadorCuentas();
    // Tfdmcnt.valide_cuenta / valide_cuenta_niif: true when the code may be used (the check shows
    // its own messages).
    virtual bool valide_cuenta(const QString &cuenta) = 0;
    virtual bool valide_cuenta_niif(const QString &cuenta) = 0;
    // The account picker of the chart (Tfcuentas or Tfcuentasniif) shown modally with `texto` as its
    // search text; true with the chosen code in `cuenta` when the user picked one. `ocultar_botones`
    // hides the picker's modify, new and delete buttons.
    virtual bool seleccione_cuenta(bool niif, const QString &texto, QString &cuenta, bool ocultar_botones) = 0;
    // Tfdmcnt.nom_cuenta: the name of an active account of the local chart; empty for an account
    // that is not in the chart, or inactive (the check says so).
    virtual QString nom_cuenta(const QString &cuenta)
    {
        Q_UNUSED(cuenta);
        return {};
    }
};

ValidadorCuentas *validador_cuentas();
// Installs the validator (not owned; nullptr removes it) and returns the previous one.
ValidadorCuentas *instale_validador_cuentas(ValidadorCuentas *validador);

// Sends what the grids cannot do (an export file that cannot be written) to fdm->ENoManejada.
void conecte_rejillas_con_fdm();

class TPantallaMaestra : public ui::ScreenBase {
    Q_OBJECT

public:
    enum class Grabacion { TodoONada, ConservarExitosos };
    enum class Cierre { SinErrores, Siempre };

    // How an account column reacts.
    struct ReglaCuenta {
        bool niif = false;             // the NIIF chart instead of the local one
        bool validar = true;           // a typed value is checked (and emptied when refused)
        bool atajo = true;             // "?" + text opens the picker with the text
        bool doble_clic = true;        // a double-click opens the picker with the cell's value
        bool ocultar_botones = false;  // the picker hides its modify, new and delete buttons
    };

    explicit TPantallaMaestra(QWidget *parent = nullptr);
    ~TPantallaMaestra() override;

    // --- what the screen's constructor sets ----------------------------------------------------
    void agregue_principal(db::ClientDataSet *conjunto);
    void agregue_consulta(db::ClientDataSet *conjunto);
    void configure(int alto, int ancho, Grabacion grabacion, Cierre cierre);
    void centrar(bool centrada) { centrada_ = centrada; }
    // On posting, a new row whose key fields are all empty is dropped without a message.
    void descarte_sin_clave(db::ClientDataSet &conjunto, const QStringList &campos_clave);
    // Makes `campo` of the grid an account cell.
    void columna_cuenta(ui::DataGrid *rejilla, const QString &campo, ReglaCuenta regla);
    void columna_cuenta(ui::DataGrid *rejilla, const QString &campo, bool niif = false);

    // The last statement of the screen's constructor: creation finished, record sets opened.
    void termine_creacion();
    bool abierta() const { return abierta_; }

    Grabacion grabacion() const { return grabacion_; }
    Cierre cierre() const { return cierre_; }
    QSize tamano() const { return tamano_; }
    const QList<QPointer<db::ClientDataSet>> &principales() const { return principales_; }
    const QList<QPointer<db::ClientDataSet>> &consultas() const { return consultas_; }

    // --- opening right -------------------------------------------------------------------------
    // Asks (module, option) of the user; false, with the refusal told, when the user lacks it: the
    // screen then closes once shown.
    bool pida_acceso_apertura(const QString &modulo, int opcion);
    bool acceso_apertura() const { return accesoApertura_; }

    // --- save and cancel ------------------------------------------------------------------------
    // The rights (module, option) of which the user needs one to save the screen; none: no check.
    void derechos_grabar(const QList<QPair<QString, int>> &derechos) { derechos_ = derechos; }
    // True when the user may save; otherwise the refusal is shown.
    bool puede_grabar_maestra() const;
    // F2: applies the change logs; returns the number of failed rows and closes by the screen's rule.
    int grabe();
    // The same save without closing (a button that saves and then opens another screen): the number
    // of failed rows, which stay pending.
    int aplique();
    int errores_ultima_grabacion() const { return erroresUltimaGrabacion_; }
    // Esc: discards every unsaved change and closes.
    void cancele();

    bool functionKey(int key) override;
    void leave() override;

    // The "F2: Grabar" and "Esc: Cancelar" buttons, wired to grabe() and cancele().
    QPushButton *cree_boton_grabar(QWidget *padre = nullptr);
    QPushButton *cree_boton_cancelar(QWidget *padre = nullptr);

protected:
    // The accept button of the pop-up box shown over the grids, which takes F2 while it is visible;
    // nullptr when none is shown.
    virtual QPushButton *boton_emergente_f2() const { return nullptr; }

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QPair<QString, int>> derechos_;
    int aplique_cambios();
    void descarte_cambios();
    bool valide_celda_cuenta(const QString &campo, const ReglaCuenta &regla, QVariant &valor);
    void seleccione_cuenta_celda(ui::DataGrid &rejilla, const QModelIndex &indice, const QString &campo,
                                 const ReglaCuenta &regla);

    QList<QPointer<db::ClientDataSet>> principales_;
    QList<QPointer<db::ClientDataSet>> consultas_;
    QSize tamano_;
    Grabacion grabacion_ = Grabacion::TodoONada;
    Cierre cierre_ = Cierre::SinErrores;
    bool centrada_ = true;
    bool abierta_ = false;
    bool accesoApertura_ = true;
    bool cerrando_ = false;
    int erroresUltimaGrabacion_ = 0;
};
