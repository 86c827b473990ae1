#pragma once

// Tfedtentrada ("Consulta de Entradas de mercancía"): one stored stock entry, read only, with who
// registered it and, when it is annulled, why and by whom. From it the entry is printed again (F2),
// posted to the books when no voucher refers to it yet or its voucher opened in the voucher editor
// (F11), and copied by hand into the stock company ("Replicar Inv."). The opener leaves the entry's id
// in `id_entrada` of the inventory data module; the screen takes it and clears the slot.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace ui {
class DataGrid;
class GridFooter;
}

class Tfedtentrada : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfedtentrada(QWidget *parent = nullptr);
    ~Tfedtentrada() override;

    // The screen opened: the user has the right to consult entries and the entry was found.
    bool abierta() const { return abierta_; }
    qint64 id_entrada() const { return id_; }
    bool anulada() const { return anulada_; }
    bool copia_activa() const { return copia_; }

    // --- what the user does --------------------------------------------------------------------
    void imprima();       // F2
    void contabilice();   // F11
    void replique();      // "Replicar Inv."
    void datos_adicionales();   // Shift+F6

    // The count of lines shown under them ("Líneas: 2"); the sums are the footer's.
    QString pie() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    // --- controls ------------------------------------------------------------------------------
    QLineEdit *EdPrefijo = nullptr, *EdNumero = nullptr, *EdFecha = nullptr, *EdConcepto = nullptr,
              *EdReferencia = nullptr, *EdBodega = nullptr, *EdTercero = nullptr, *EdOrden = nullptr,
              *EdDescripcion = nullptr;
    QCheckBox *CbImpuestos = nullptr;
    QPlainTextEdit *MeObs = nullptr;
    ui::DataGrid *GrDetalle = nullptr;
    ui::GridFooter *PieDetalle = nullptr;
    QLabel *LbPie = nullptr;
    QLabel *LbAuditoria = nullptr;   // "Registro: <date>-<time>-<user>"
    QFrame *PnAnulado = nullptr;
    QLabel *LbAnulado = nullptr;
    QPushButton *BtSalir = nullptr, *BtImprimir = nullptr, *BtContabilidad = nullptr, *BtReplicar = nullptr;
    db::ClientDataSet *CEntrada = nullptr;
    db::ClientDataSet *CEntradaDet = nullptr;

private:
    void cree_controles();
    bool lea_entrada();
    void muestre_encabezado();
    void activar();

    qint64 id_ = 0;
    QString prefijo_, numero_;
    QDate fecha_;
    bool abierta_ = false;
    bool acceso_ = false;
    bool anulada_ = false;
    bool copia_ = false;
    bool avisado_ = false;
};
