#pragma once

// The cost change (document type 10): one item revalued to a new unit cost, its net realisable value.
// The document has no lines: the item, the cost it had and the new cost are header fields. A
// registered change is one revaluation row of the stock ledger at its date (the database's triggers),
// posted to both books between the item family's inventory account and the interface's
// counter-account. docs/cambio_costo.md.
// Screens: Tfcambcosto (new), Tfedtcambcosto (consultation), Tfbusccambcosto (search and annulment),
// Tfimprcambcosto (print).

#include "documents/cajaarticulo.h"
#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace cambcosto {

// The cost change's definition (registered at start-up with the area's screens, or on first use).
const documentos::Definicion &definicion();
void registre_documento_cambcosto();

// A cost typed as the boxes show it ("1,234.50", "1234.5"): the group separators are dropped. Empty:
// no value; text that is no number: nullopt and `valido` false.
std::optional<db::Decimal> lea_costo(const QString &texto, bool *valido = nullptr);

}  // namespace cambcosto

// "Cambio de costo (Valor Neto Realizable)": a new cost change. The base gives prefix, number, date,
// concept and observations; the change adds the item ("?" + text opens the item search with that
// text; a double click or F9 opens it on the item), its description and base unit, "Costo actual:"
// (the item's average at the date when the item is chosen: a later change of the date does not read
// it again) and "Nuevo Costo:". F8 shows the item's stock at the date, Shift+F6 its additional data.
// F2 is the family's save: no lines, no stock check and no copy; the database refuses a change
// without item or with a negative cost. docs/cambio_costo.md.
class Tfcambcosto : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfcambcosto(QWidget *parent = nullptr);
    ~Tfcambcosto() override;

    QLineEdit *EdArticulo = nullptr;
    QLineEdit *EdDesArticulo = nullptr;   // the item's description (read only)
    QLineEdit *EdUnidad = nullptr;        // "Unidad:" its base unit (read only)
    QLineEdit *EdCostoActual = nullptr;   // "Costo actual:"
    QLineEdit *EdNuevoCosto = nullptr;    // "Nuevo Costo:"

    QString articulo() const;
    // The item typed (or chosen): its description, unit and the average at the document's date; an
    // unknown or inactive item is told "El artículo está inactivo." and the code is cleared; "?" +
    // text opens the item search with that text.
    void articulo_cambiado();
    // F9 and the double click: the item search, positioned on the item there is.
    void busque();

protected:
    Tfcambcosto(Modo modo, QWidget *parent);

    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    bool tecla_propia(int key) override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    void activacion_propia() override;

private:
    void cree_controles_cambcosto();
    void muestre_costo(QLineEdit *caja, const QVariant &valor);
    void costo_digitado(QLineEdit *caja);
    // Fills the description and unit of `codigo` (empty: clears them); false when it is not an
    // active item.
    bool muestre_articulo(const QString &codigo);

    documentos::CajaArticulo *caja_articulo_ = nullptr;
    bool cargando_cambcosto_ = false;
};
