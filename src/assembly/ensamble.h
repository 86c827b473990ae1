#pragma once

// The assembly (document type 15): a quantity of a product made from its components. The header names
// the product (its quantity, unit, lot and the warehouse it enters), the operator, machine and shift,
// and the material left over (the remnant); the lines are the components, filled from the product's
// bill of materials and taken out of their warehouses at their average cost. The document takes effect
// as a whole once its lines are written (NUMOK), posts to both books and prints on the user's layout.
// Screens: Tfensambles (new), Tfedtensambles (consultation, assembly/edtensamble.h), Tfbuscensamble
// (search and annulment, assembly/buscensamble.h), Tfimprensamble (print); docs/ensambles.md.

#include "assembly/ensamblaje.h"
#include "documents/cajaarticulo.h"
#include "documents/definicion.h"
#include "documents/montos.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
class Row;
}

namespace ensambles {

const documentos::Definicion &definicion();
void registre_documento_ensamble();

// One row of a product's bill of materials.
struct FilaComposicion {
    QString componente;     // ARPR_COMP
    QString codigo;         // ARPR_CODBAR (the code written into the line; the component when empty)
    db::Decimal cantidad;   // ARPR_CANT: per base unit of product
    QString unidad;         // ARPR_UNIDAD
    db::Decimal porcentaje; // ARPR_PORC: percentage of the product quantity (0: none)
};

// The quantity of a line filled from a bill row: a percentage row always holds the total
// (cantidad × porcentaje × factor / 100); otherwise, with totals, cantidad × ARPR_CANT × factor, and
// without totals ARPR_CANT (the quantity of one base unit of product). Extended precision, rounded
// once to four places, half to even.
db::Decimal cantidad_componente(const FilaComposicion &fila, const db::Decimal &cantidad, const db::Decimal &factor,
                                bool totales);

// The unit weight an item counts with: ARTI_PESO / 1000, and 1 when it has none (or 0).
db::Decimal peso_unitario(const QVariant &arti_peso);

// A number typed in a header box as the program shows numbers ("1,234.5"); 0 when it is none.
db::Decimal numero_tecleado(const QString &texto);
QVariant variante(const db::Decimal &d);
// A quantity as the header boxes show it: "#,###.00##", or with `decimales` decimals.
QString texto_numero(const db::Decimal &d, int decimales = 4);

}  // namespace ensambles

// "Ensamble de productos": a new assembly (or, in Modo::Consulta, a stored one read only).
class Tfensambles : public TPantallaEnsamblaje {
    Q_OBJECT

public:
    explicit Tfensambles(QWidget *parent = nullptr);
    ~Tfensambles() override;

    // --- header of the assembly (the product, its quantity and unit: the family's) ---------------
    QComboBox *CbBodComp = nullptr;        // "Bod. articulos:" (not stored): the warehouse of new lines
    QLineEdit *EdLote = nullptr;           // "Lote:" (ENSA_LOTE)
    QLineEdit *EdVence = nullptr;          // "F. vence:" (LOTE_VENCE), yyyy/MM/dd
    QLineEdit *EdPeso = nullptr;           // "Peso total:" (ENSA_PESO), computed
    QComboBox *CbOperario = nullptr;       // ENSA_OPER
    QComboBox *CbMaquina = nullptr;        // ENSA_MAQUINA
    QComboBox *CbTurno = nullptr;          // ENSA_TURNO
    QToolButton *BtOperarios = nullptr, *BtMaquinas = nullptr, *BtTurnos = nullptr;
    QGroupBox *GbSobrante = nullptr;       // "Material sobrante" / "Artículo base"
    QLineEdit *EdRetal = nullptr;          // ENSA_CODRETAL
    QLineEdit *EdDescRetal = nullptr;      // its description, read only (not stored)
    QLineEdit *EdCantRetal = nullptr;      // ENSA_CANTRETAL
    QComboBox *CbBodRetal = nullptr;       // ENSA_BODRETAL
    QPushButton *BtValidar = nullptr;      // "F7:Validar existencias y lotes"

    // "F7:Validar existencias y lotes": every line's unit and factor, lot, stock warning (with `avisos`;
    // F2 leaves them to its document check), cost and total. False when a line's lot was short (its
    // message shown).
    bool valide_lineas(bool avisos = true);
    // The product code typed is taken (the field left): its description, unit and lot fields, then the
    // lines from its bill of materials. False when the product was refused.
    bool tome_producto() override;
    // The lines again from the product's bill with the quantity and unit as they stand.
    bool llene_composicion();
    // Whether the weight rule applies to the product (ARTI_PRODCANT "S").
    bool regla_peso() const { return regla_peso_; }
    bool composicion_modificable() const { return modificable_; }
    // The cost of one unit of the product's unit from the lines (what F2 stores in ENSA_COSTO).
    db::Decimal costo_unitario() const;

protected:
    Tfensambles(Modo modo, QWidget *parent);

    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    bool tecla_propia(int key) override;
    void activacion_propia() override;
    QString texto_pie() const override;

    bool lote_antiguo() const override;
    bool existencia_al_digitar() const override { return false; }
    db::Decimal multiplicador_lineas() const override;

    // The save's steps of the assembly (src/assembly/ensamble_grabar.cpp).
    bool cierre_linea() override;
    bool verifique_lineas() override;
    void antes_de_escribir() override;
    void siguiente() override;

private:
    void cree_controles();
    void abra_maestros();
    void llene_bodegas();
    void cantidad_cambiada_encabezado();
    void unidad_cambiada_encabezado();
    void sobrante_cambiado();
    void vence_dejado();
    void bodegas_de_lineas();
    void calcule_peso();
    // The header's checks when it is posted (first line added, and F2): product; operator, machine and
    // shift when they are required. False after the message.
    bool encabezado_valido();
    // The weight rule and the remnant (F2). False after the message.
    bool pesos_validos();
    bool linea_valida(int fila);
    QList<ensambles::FilaComposicion> composicion(const QString &producto);
    bool lote_producto() const;

    bool modificable_ = false;
    bool obligatorios_ = false;
    bool articulo_base_ = false;
    bool sugerir_lote_ = false;
    bool regla_peso_ = false;
    bool llenando_ = false;
    db::Decimal peso_producto_{1};   // the product's unit weight
    db::Decimal cantidad_plan_;      // the quantity handed by the production plan (0: opened otherwise)
    documentos::CajaArticulo *caja_retal_ = nullptr;
};
