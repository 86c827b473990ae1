#pragma once

// The disassembly (document type 16): a quantity of a product taken apart into its components. The
// header names the product (its quantity, unit, lot and the warehouse it leaves); the lines are the
// components obtained, filled from the product's bill of materials by percentage and weight (or by
// quantity) with the waste of each row, each entering its warehouse. At F2 the product's value (its
// average cost at the date) is spread over the lines. The document takes effect as a whole once its
// lines are written (NUMOK), posts to both books and prints on the user's layout.
// Screens: Tfdesensambles (new), Tfedtdesensamble (consultation), Tfbuscdesensamble (search and
// annulment), Tfimprdesensamble (print); docs/desensambles.md.

#include "assembly/ensamblaje.h"
#include "documents/cajaarticulo.h"
#include "documents/definicion.h"
#include "documents/montos.h"
#include "platform/db/decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
namespace documentos {
class PanelLotes;
}
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class ClientDataSet;
class Transaction;
}

namespace desensambles {

const documentos::Definicion &definicion();
void registre_documento_desensamble();

// One row of a product's bill of materials, as the disassembly reads it.
struct FilaComposicion {
    QString componente;     // ARPR_COMP
    QString codigo;         // ARPR_CODBAR (the code written into the line; the component when empty)
    db::Decimal cantidad;   // ARPR_CANT: per base unit of product
    QString unidad;         // ARPR_UNIDAD
    db::Decimal porcentaje; // ARPR_PORC: share of the product's weight (0: none)
    db::Decimal merma;      // ARPR_MERMA: waste percentage added to the quantity (0: none)
};

// The quantity of a line filled from a bill row, for `cantidad` units of factor `factor` of a product
// weighing `peso` (ARTI_PESO as stored) whose bill's percentages add up to `suma`:
//   a percentage row: cantidad × factor × peso × ARPR_PORC / suma, when the product has a weight and
//     the percentages add up to something (otherwise the row counts as a quantity row: no division);
//   a quantity row: with totals cantidad × ARPR_CANT × factor, without totals ARPR_CANT;
//   then the waste: × (100 + ARPR_MERMA) / 100.
// Each step rounded to four places, half to even.
db::Decimal cantidad_componente(const FilaComposicion &fila, const db::Decimal &cantidad, const db::Decimal &factor,
                                const db::Decimal &peso, const db::Decimal &suma, bool totales);

// The spread of the product's value V over lines whose totals are `totales` and quantities
// `cantidades`: each line with a quantity gets the share V × total / T (T the sum of the totals),
// rounded to cents, and the last line with a quantity takes what the others left, so the shares add up
// to V rounded to cents. The unit cost is the share over the quantity, to cents. All totals 0 (or no
// line with a quantity): nothing changes (empty answer).
struct Reparto {
    db::Decimal costo;
    db::Decimal total;
};
QList<Reparto> reparta_valor(const db::Decimal &valor, const QList<db::Decimal> &cantidades,
                             const QList<db::Decimal> &totales);

}  // namespace desensambles

// "Desensamble de productos": a new disassembly (or, in Modo::Consulta, a stored one read only).
class Tfdesensambles : public TPantallaEnsamblaje {
    Q_OBJECT

public:
    explicit Tfdesensambles(QWidget *parent = nullptr);
    ~Tfdesensambles() override;

    // --- header of the disassembly (the product, its quantity and unit: the family's) ------------
    QComboBox *CbLote = nullptr;           // "Lote:" (DESE_LOTE), the product's lots

    // --- the lot panel (F7) --------------------------------------------------------------------
    documentos::PanelLotes *PnLotes = nullptr;   // the lots of the current line's item (F7)

    // The product code typed is taken (the field left): description, unit and lot box, then the lines
    // from its bill when a quantity is in place. False when the product was refused.
    bool tome_producto() override;
    // The lines again from the product's bill with the quantity and unit as they stand.
    bool llene_composicion();
    // F7: the lots of the current line's item in its warehouse, in the panel.
    void abra_panel_lotes();
    // The product's stock for the quantity and unit as they stand (the company's policy); false when
    // refused (its message shown).
    bool existencia_producto();

protected:
    Tfdesensambles(Modo modo, QWidget *parent);

    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    bool tecla_propia(int key) override;
    bool salida_propia() override;
    void activacion_propia() override;
    QString texto_pie() const override;

    bool lote_antiguo() const override { return false; }
    bool existencia_al_digitar() const override { return false; }
    bool saldo_lote_al_digitar() const override { return false; }
    void bodega_de_linea_movida(const QString &bodega) override;
    bool codigo_digitado(QString codigo) override;

    // The save's steps of the disassembly (src/assembly/desensamble_grabar.cpp).
    bool cierre_linea() override;
    bool verifique_lineas() override;
    QString verifique_en_escritura(db::Transaction &tr) override;
    void rechazo_en_escritura(const QString &mensaje) override;
    void antes_de_escribir() override;
    void siguiente() override;

private:
    void cree_controles();
    void cree_panel_lotes();
    void cantidad_cambiada_encabezado();
    void unidad_cambiada_encabezado();
    void lote_producto_cambiado();
    // The header's check when it is posted (first line added, and F2): a product and a quantity.
    bool encabezado_valido();
    // F2: every line of an item kept by lots has a lot and its expiry.
    bool lotes_validos();
    // F2: the product's value spread over the lines.
    void reparta();
    QList<desensambles::FilaComposicion> composicion(const QString &producto, db::Decimal &suma);
    QString lote_producto() const;
    // Whether an item of the lines is kept by lots: what the bill's read or the code typed told, else
    // read (F2 checks every line's lot without a statement per line).
    bool lotes_de(const QString &articulo);

    bool llenando_ = false;
    db::Decimal peso_producto_;      // ARTI_PESO of the product as stored (0: none)
    db::Decimal cantidad_tomada_;    // the quantity as the field last had it (a change acts only on a new value)
    QString unidad_tomada_;          // the unit likewise
    QHash<QString, bool> lotes_por_articulo_;
};
