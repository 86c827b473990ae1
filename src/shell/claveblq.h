#pragma once

// Tfclaveblq: the supervisor's password that lets one document go past a refused branch lock.
// Modal; result Autorizado (1) when the password given is the configured one, Cancelado (2) when
// the user gives up. A wrong password may be retried as often as needed.

#include "platform/ui/screenbase.h"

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

    bool functionKey(int key) override;
    void leave() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool terminado_ = false;
};
