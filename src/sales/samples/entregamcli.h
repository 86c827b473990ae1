#pragma once

// Tfentregamcli ("Entrega muestras al cliente"): one customer who received part of the samples a
// seller holds from a stored delivery (Tfentregamues). Opened by the search's balances ("Ent.Cliente")
// with the delivery in Tfdmfact::id_entrega_muestras, the item in Tfdm::articulo_buscado and the lot in
// TfdmArt::lote_consulta (each taken and cleared). F2 adds the customer line to the delivery (its
// number given by the database, under the delivery's lock, after the highest stored), posts the
// customer side (interface of type 49), prints the delivery and closes. The quantity is bounded by what
// the seller still holds of that item and lot, compared in base units; a lot item reached without a lot
// takes the delivery's lot with the most left, checked at once. docs/muestras.md.

#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DateBox;
}

class Tfentregamcli : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfentregamcli(QWidget *parent = nullptr);

    QLineEdit *EdNumero = nullptr, *EdVendedor = nullptr, *EdCliente = nullptr, *EdNomCliente = nullptr, *EdArticulo = nullptr,
              *EdDescripcion = nullptr, *EdCantidad = nullptr, *EdLote = nullptr;
    ui::DateBox *DeFecha = nullptr;
    QPlainTextEdit *EdObs = nullptr;
    QComboBox *CbUnidad = nullptr;
    QToolButton *BtCliente = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

    int id_entrega() const { return id_; }
    bool abierta() const { return id_ > 0; }
    // What the seller still holds of the line's item and lot, in base units.
    db::Decimal saldo() const;

    // F2: true when the line was stored (and the screen closed).
    bool grabe();
    bool functionKey(int key) override;
    void leave() override;

private:
    void active();
    void tome_articulo(const QString &codigo);
    void cliente_digitado();
    void abra_clientes();
    void cantidad_cambiada();
    db::Decimal factor() const;
    bool algo_digitado() const;

    int id_ = 0;
    QString prefijo_, bodega_, articulo_, obs_inicial_;
    bool lotes_ = false;
    bool cambiando_ = false;
};
