#pragma once

// Tfpreciosart ("Precios artículo"): the prices of one item in every price list, one row per list, with
// the item's minimum price ("P.Mínimo:") and maximum discount ("Dto.Máximo:"). Opened by the item
// card's "F9: Precios" with the item in fdm->articulo_ficha.
//
// The grid follows the list's percentages: a list chosen takes the list's margin, utility, commissions
// and automatic mark, a margin or utility typed asks the database for the price that gives it
// (SUGIERE_PRECIO), a price typed computes its margin or utility back over the minimum price when
// FACTURACION/ARTICULOS "CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL" is "SI",
// and a rounding code changed suggests the price again. F2 writes the rows, the minimum price and the
// maximum discount in one transaction; F5 copies the default list's price to the other lists; F6 opens
// the review of every list's price against the suggested one (REVISA_PRECIOS_ARTICULO), whose
// "F2:Aceptar" writes the ticked prices at once; "F8: Variación" opens the price history of the row.
// Saving and reviewing need option 3 of the running module.

#include "items/subarticulo.h"

#include "platform/db/decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
class Transaction;
}  // namespace db
namespace ui {
class DataGrid;
}

class Tfpreciosart : public SubpantallaArticulo {
    Q_OBJECT

public:
    explicit Tfpreciosart(QWidget *parent = nullptr);
    ~Tfpreciosart() override;

    // The module whose option 3 lets the user save and review: the running module, "INVENTARIO" for
    // "CARTERA" (and when none runs) and "FACTURACION" for "CRM".
    static QString modulo_precios();

    bool grabe_articulo() override;
    bool functionKey(int key) override;
    void leave() override;

    // F5: the default list's rounding and price copied to the item's other rows (written by F2).
    void copie_a_todas();
    // F6: the review panel filled and shown.
    void revise();
    // "F2:Aceptar" of the review panel: the ticked prices written at once, the rows read again.
    bool acepte_revision();
    void oculte_revision();
    bool revision_visible() const;
    // "F8: Variación".
    void variacion();

    // A field of the current row set as the user's typing would set it, with the rules that follow it.
    void cambie(const QString &campo, const QVariant &valor);

    bool puede_modificar() const { return puede_modificar_; }

    db::ClientDataSet *CPrecios = nullptr;
    db::ClientDataSet *CRevision = nullptr;
    ui::DataGrid *DgPrecios = nullptr;
    ui::DataGrid *DgRevision = nullptr;
    QLineEdit *EdDescripcion = nullptr, *EdUnidad = nullptr, *EdIva = nullptr;
    QLineEdit *EdCostoPromedio = nullptr, *EdCostoPromedioImp = nullptr;
    QLineEdit *EdUltimoCosto = nullptr, *EdUltimoCostoImp = nullptr;
    QLineEdit *EdPrecioMinimo = nullptr, *EdPrecioMinimoImp = nullptr, *EdDtoMaximo = nullptr;
    QLabel *LbCostoPromedio = nullptr, *LbUltimoCosto = nullptr;
    QFrame *PnRevision = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtCopiar = nullptr, *BtRevisar = nullptr,
                *BtVariacion = nullptr, *BtAceptarRevision = nullptr, *BtCancelarRevision = nullptr;

protected:
    QPushButton *boton_emergente_f2() const override;

private:
    void lea_encabezado();
    void lea_listas();
    void regla(const QString &campo);
    static bool mismo_valor(const QVariant &actual, const QVariant &nuevo);
    void sugiera(const QString &tipo, const QVariant &porcentaje);
    void calcule_porcentaje();
    void marque_automatico();
    void lista_elegida();
    void muestre_minimo_imp();
    std::optional<db::Decimal> precio_minimo_digitado() const;
    std::optional<db::Decimal> dto_maximo_digitado() const;
    bool escriba_articulo(db::Transaction &tr);

    QString unidad_;
    db::Decimal iva_;
    QVariant precio_minimo_leido_, dto_maximo_leido_;
    bool puede_modificar_ = true;
    bool ver_costos_ = false;
    bool utilidad_ = false;            // percentages by utility (else by margin)
    bool calcular_porcentaje_ = false;
    int redondeo_nuevo_ = 0;
    bool calculando_ = false;
};
