#pragma once

// The header a depreciation run (Tfcalculadep) and a disposal (Tfbajaactivo) share: the working
// accounting year and period with the editable "Día:", the voucher type and prefix with the number
// the prefix proposes, "Concepto:" and "Referencia:", and the keys F2 (save) and Esc (leave, nothing
// stored). Nothing reaches the database before F2: the id is taken then, so leaving spends none.
//
// The number shown is the prefix's next number when it was chosen; the save takes the number from
// the prefix under its lock (docs/depreciacion.md), and the voucher shows the one it got. Saving
// needs CONTABILIDAD 30, the right that saves vouchers. A save the database refuses is reported and
// the screen stays open with everything typed.

#include "accounting/depreciacion.h"
#include "platform/ui/screenbase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QVBoxLayout;

class TEncabezadoDepreciacion : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit TEncabezadoDepreciacion(QWidget *parent = nullptr);
    ~TEncabezadoDepreciacion() override;

    // The date of the header: compone_fecha of the day typed ("1" when empty). False, with the
    // message, when "Día:" is not a whole number.
    bool fecha(QString &fecha);
    // The header as typed.
    bool encabezado(depreciacion::Encabezado &e);
    // The last save: what the database gave (id 0 when it failed or none was made).
    const depreciacion::Resultado &resultado() const { return resultado_; }

    void elija_tipo(const QString &tipo);   // as choosing it in "Tipo:"
    void elija_prefijo(const QString &prefijo);

    bool functionKey(int key) override;
    virtual void grabe() = 0;

    QLabel *LbAno = nullptr, *LbMes = nullptr;
    QLineEdit *EdDia = nullptr, *EdNumero = nullptr, *EdConcepto = nullptr, *EdReferencia = nullptr;
    QComboBox *CbTipo = nullptr, *CbPrefijo = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    // Lays the header out in `raiz`; the screen adds its own widgets around.
    void cree_encabezado(QVBoxLayout *raiz, int largo_numero);
    void cree_botones(QVBoxLayout *raiz);
    // Saves with the units given; true when stored (the screen then closes).
    bool guarde(const depreciacion::Encabezado &e, const QList<depreciacion::Unidades> &unidades);
    // Whether the user holds CONTABILIDAD 30 (says so when not).
    bool puede_grabar();
    virtual void activar();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QGridLayout *rejilla_ = nullptr;

private:
    void cargue_tipos();
    void tipo_elegido();
    void prefijo_elegido();
    void fije_numero();
    void dia_dejado();

    bool cargando_ = false;
    depreciacion::Resultado resultado_;
};
