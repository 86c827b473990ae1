#pragma once

// Tfconsdevolucioncheque ("Consulta de devolución de cheques"): one returned cheque (type 77: a
// customer's cheque the bank gave back unpaid) as the suite's banking module registered it, read only,
// a small screen centred in the main window: the company's bank account it was deposited in ("Cuenta:"
// its number and code beside the banking prefix), its number and date, the cheque itself ("Datos del
// cheque a devolver ": bank, account, cheque number, date, amount), the concept, who gave it ("Recibido
// de:", NIT and name) and whether it charges the customer again ("Afecta cartera:"); who registered it
// and, annulled, why. F2 prints it (Tfimprdevcheque, through Tfdmbnc::id_devolucion_cheque) and the
// screen stays; F11 posts one not annulled with the banking interface of its prefix (and of its account
// under BANCOS / DEVOLUCIONES "CONSECUTIVOS POR CUENTA" = "SI") or opens its voucher; Esc closes. The
// keys do nothing while Alt alone is held. Access: "BANCOS" 41. The opener writes the id into
// Tfdmbnc::id_devolucion_cheque; the screen takes it and clears it.

#include "documents/consultadocumento.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace devoluciones_cheque {

constexpr int kTipo = 77;

const documentos::Definicion &definicion();

}  // namespace devoluciones_cheque

class Tfconsdevolucioncheque : public TConsultaDocumento {
    Q_OBJECT

public:
    explicit Tfconsdevolucioncheque(QWidget *parent = nullptr);
    ~Tfconsdevolucioncheque() override;

    QLineEdit *EdCtaNumero = nullptr, *EdCtaCodigo = nullptr, *EdNitTercero = nullptr;
    QGroupBox *GbCheque = nullptr;   // "Datos del cheque a devolver "
    QLineEdit *EdBanco = nullptr, *EdCuenta = nullptr, *EdNroCheque = nullptr, *EdFechaCheque = nullptr, *EdMonto = nullptr;
    QCheckBox *CkCartera = nullptr;  // "Afecta cartera:"

    // The banking interface of the cheque's type, prefix and account (the chooser among several).
    int interfaz() override;

protected:
    void muestre_encabezado_propio() override;
    bool tecla_propia(int key) override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
};
