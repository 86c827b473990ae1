#pragma once

// What the new and modify screens of an account share (Tfnvacuenta, Tfmodcuenta over CUENTAS;
// Tfnvacuentaniif, Tfmodcuentaniif over CUENTAS_NIIF): one account shown in boxes and saved in one
// step. docs/cuentas.md tells the rules:
//   - a new account takes the third-party, centre and withholding flags of its parent (PADRE) as its
//     code is typed; a code that exists is refused and emptied;
//   - the withholding box marks the account as one of third parties and opens the base and the
//     percentage; unmarked, both are emptied and closed;
//   - the adjustment and correction accounts (local chart) go in pairs and are checked as accounts;
//   - the NIIF equivalence (local chart) shows the NIIF account's name; a double click picks it;
//   - an account that has voucher lines of its book, itself or a sub-account, keeps its flags and
//     its type;
//   - on the modify screens a changed flag may pass to every sub-account, in the transaction that
//     saves the account;
//   - a save the database refuses keeps what was typed; the error handler says why.
// Each screen needs the accounting option 0 (the chart's upkeep); without it it says so and closes.

#include "platform/ui/screenbase.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class ClientDataSet;
class Transaction;
}

// Sets the three flags of every account of the book whose code begins with `codigo` (the account
// itself included), in one bound statement of `tr`. Answers the rows changed.
int propague_banderas(db::Transaction &tr, bool niif, const QString &codigo, const QString &tercero, const QString &centro,
                      const QString &retencion);

class FichaCuenta : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaCuenta() override;

    bool niif() const { return niif_; }
    bool modificar() const { return modificar_; }
    // True while the flags and the type are locked by voucher lines of the account or a sub-account.
    bool bloqueada() const { return bloqueada_; }

    // F2: true when the account reached the database.
    bool grabe();
    // F4 / F5 (modify screens): saves the account and shows the previous / next one in code order;
    // at the first / last one a beep, and the account stays.
    bool mueva(bool siguiente);
    // F5 on the new local account: starts the account from an official one chosen in Tfpuc.
    void copie_puc();
    // F11: the item master.
    void abra_inventario();
    // A double click on the NIIF equivalence: the NIIF chart as a picker.
    void elija_equivalencia();

    bool functionKey(int key) override;
    void leave() override;   // Esc: drops what was not saved and closes

    int pitidos = 0;

    // --- controls --------------------------------------------------------------------------------
    QLineEdit *EdCodigo = nullptr, *EdNombre = nullptr;
    QCheckBox *ChTercero = nullptr, *ChCentro = nullptr, *ChRetencion = nullptr;
    QLineEdit *EdBase = nullptr, *EdPorcentaje = nullptr;
    QGroupBox *GbAjustes = nullptr;   // local chart only
    QCheckBox *ChAjustable = nullptr;
    QLineEdit *EdCtaAjuste = nullptr, *EdCtaCorreccion = nullptr;
    QRadioButton *RbDebito = nullptr, *RbCredito = nullptr;
    QGroupBox *GbTipo = nullptr;
    QRadioButton *RbNormal = nullptr, *RbInventario = nullptr, *RbCartera = nullptr, *RbActivoFijo = nullptr;
    QGroupBox *GbEstado = nullptr;    // modify screens only
    QRadioButton *RbActiva = nullptr, *RbInactiva = nullptr;
    QGroupBox *GbEquivalencia = nullptr;   // local chart only
    QLineEdit *EdEquivalencia = nullptr, *EdNombreEquivalencia = nullptr;
    QPushButton *BtGrabar = nullptr, *BtPuc = nullptr, *BtAnterior = nullptr, *BtSiguiente = nullptr, *BtInventario = nullptr,
                *BtCancelar = nullptr, *BtSalir = nullptr;
    db::ClientDataSet *TCuenta = nullptr;

protected:
    FichaCuenta(bool niif, bool modificar, QWidget *parent);

    // The new screens: an empty account with its starting values; `codigo` (when given) typed into it.
    void nueva(const QString &codigo = {});
    // The modify screens: the account of `codigo` read and shown; false when it is not there.
    bool lea(const QString &codigo);
    // Says the access is refused and closes, when the user lacks the chart's option.
    void revise_acceso();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles();
    QString tabla() const;
    void muestre();
    bool tome();
    void codigo_digitado();
    void retencion_cambiada(bool marcada);
    void ajustable_cambiado(bool marcado);
    void cuenta_ajuste_digitada(QLineEdit *caja);
    void muestre_equivalencia();
    void revise_bloqueo();
    bool valide_antes_de_grabar();
    bool guarde(bool preguntar_subcuentas);

    bool niif_ = false;
    bool modificar_ = false;
    bool bloqueada_ = false;
    bool mostrando_ = false;
    QString codigo_revisado_;
    // The flags as the account was read, to know whether they changed.
    QString tercero_leido_, centro_leido_, retencion_leido_;
};
