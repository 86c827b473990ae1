#pragma once

// Tfclaveblq: the supervisor's password that lets one document go past a refused branch lock.
// Modal; result Autorizado (1) when the password given is the configured one, Cancelado (2) when
// the user gives up. A wrong password may be retried, but the database counts the user's failures:
// after five in a row every try is refused for a while (mensaje_bloqueo) without being compared.

#include "platform/ui/screenbase.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfclaveblq : public ui::DialogBase {
    Q_OBJECT

public:
    enum Resultado { Autorizado = 1, Cancelado = 2 };

    explicit Tfclaveblq(QWidget *parent = nullptr);
    ~Tfclaveblq() override;

    QGroupBox *GbAcceso = nullptr;
    QLabel *LbClave = nullptr;
    QLineEdit *EdClave = nullptr;
    QPushButton *BtAutoriza = nullptr;
    QPushButton *BtCancela = nullptr;

    // Compares the typed password with the configured one: equal closes authorised; otherwise the
    // message, an empty box and the focus back in it.
    void autorice();
    void cancele();

    // "Demasiados intentos fallidos ... Intente de nuevo en N minutos.": the answer while the user
    // is locked out of the supervisor's password.
    static QString mensaje_bloqueo(int minutos);

    bool functionKey(int key) override;
    void leave() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool terminado_ = false;
};
