#pragma once

// Tfvalactivo ("Nuevo valor activo"): a value and impairment test of one fixed asset under NIIF. The
// user types the value in use and its cost, the sale price and its cost; the screen shows the value
// in use, the fair value, the recoverable amount (the greater of the two) and the difference from the
// book value (negative an impairment, positive a surplus), and the voucher type, prefix, number and
// concept under which the database posts the difference on the NIIF book (docs/activos_valor.md).
//
// The asset comes in Tfdmcnt::activo_seleccionado (taken and cleared). The book value is the asset's
// NIIF value (ACTIVO_VALOR_NIIF) on the first day of the working period; the row is dated in the
// working period on the day typed ("Día:", limited to the month's last day). The grid lists the
// asset's earlier tests, read only, and the new one.
//
// F2 saves the new row in one step and closes; it needs CONTABILIDAD 30 (the right that saves
// vouchers). The voucher's number is taken under the prefix's lock when the row is saved, so the
// number shown is a proposal. A refused save says why and leaves the screen open with what was
// typed. Esc discards and closes.

#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

namespace valor_activo {

// The amounts of a test and what follows from them.
struct Calculo {
    db::Decimal valor{0};    // book value
    db::Decimal vruso{0};    // value in use (production)
    db::Decimal csuso{0};    // its cost
    db::Decimal prventa{0};  // sale price
    db::Decimal csventa{0};  // its cost

    db::Decimal uso() const { return vruso - csuso; }
    db::Decimal razonable() const { return prventa - csventa; }
    // The greater of the value in use and the fair value (equal ones give the fair value).
    db::Decimal recuperable() const { return uso() > razonable() ? uso() : razonable(); }
    // Negative: an impairment; positive: a surplus.
    db::Decimal diferencia() const { return recuperable() - valor; }
};

// An amount as typed ("1,500.25", "1500", blank for 0); nullopt when it is not one.
std::optional<db::Decimal> lea_monto(const QString &texto);

}  // namespace valor_activo

class Tfvalactivo : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfvalactivo(QWidget *parent = nullptr);
    ~Tfvalactivo() override;

    // F2: true when the row reached the database (the screen then closes).
    bool grabe();
    // The amounts as typed; false (with the message) when one is not an amount.
    bool calcule(valor_activo::Calculo &calculo, bool avisar);
    // The date of the row from "Día:": false (with the message) when it is not a day.
    bool fecha(QString &fecha);

    const QString &activo() const { return activo_; }
    // The new row's number among the rows of TValactivo.
    int fila_nueva() const { return fila_nueva_; }

    bool functionKey(int key) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QLineEdit *EdActivo = nullptr, *EdDescripcion = nullptr;
    ui::DataGrid *DgValores = nullptr;
    db::ClientDataSet *TValactivo = nullptr;
    QLineEdit *EdAno = nullptr, *EdMes = nullptr, *EdDia = nullptr;
    QLineEdit *EdValor = nullptr, *EdVrUso = nullptr, *EdCsUso = nullptr, *EdUso = nullptr;
    QLineEdit *EdPrVenta = nullptr, *EdCsVenta = nullptr, *EdRazonable = nullptr;
    QLineEdit *EdRecuperable = nullptr, *EdDiferencia = nullptr;
    QComboBox *CbTipo = nullptr, *CbPrefijo = nullptr;
    QLineEdit *EdNumero = nullptr, *EdConcepto = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSalir = nullptr, *BtDocumento = nullptr;

private:
    void lea_tipos();
    void elija_tipo();
    void elija_prefijo();
    void recalcule();
    void escriba_fila();
    void activar();

    QString activo_;
    int fila_nueva_ = -1;
    db::Decimal valor_{0};
    bool llenando_ = false;
};
