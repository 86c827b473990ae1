#pragma once

// The inventory order (document type 18): goods asked of an origin warehouse for a destination
// warehouse by an arrival date. It moves no stock and posts nothing; what its open lines ask for is the
// ordered quantity of each item and warehouse, kept by the database (docs/ordenes_inventario.md).
// Screens: Tfordenmcia (new, or a summed order handed over by the order search), Tfedtordenmcia
// (consultation). The search, the print and the orders of an item are their own areas' screens, opened
// by name.

#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QPushButton;

namespace ui {
class DateBox;
}

namespace ordenes_inventario {

const documentos::Definicion &definicion();
void registre_documento_orden();

// The arrival an order dated `fecha` is expected by: 30 days later.
QDate llegada(const QDate &fecha);

// What a kit's component orders: `necesario` base units in whole packages of `paquete` base units (a
// component without a sale unit: packages of 1). Answers the number of packages, `necesario` ÷
// `paquete` rounded up.
db::Decimal paquetes(const db::Decimal &necesario, const db::Decimal &paquete);

}  // namespace ordenes_inventario

// "Ordenes de mercancia": a new inventory order (or, in Modo::Consulta, a stored one read only).
class Tfordenmcia : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfordenmcia(QWidget *parent = nullptr);
    ~Tfordenmcia() override;

    ui::DateBox *EdLlega = nullptr;      // "Llega:" (ORIN_FECLLEGA)
    QCheckBox *CkImptos = nullptr;       // "Imptos incluídos" (ORIN_IMPTOS)
    QPushButton *BtSugerida = nullptr;   // "F7: Orden sug."

    // F7: the suggested order of the third party for the origin warehouse (ORDEN_SUGERIDA_BOD). With
    // lines, "Perderá los items previamente digitados, Continuar?" first; No keeps them.
    void orden_sugerida();
    // The stock check of the current line in its warehouse (with what the document's other lines ask of
    // the item there), when the company asks for it. False: the line may not keep its quantity.
    bool linea_con_existencia();
    bool impuestos_incluidos() const;
    // The id of the summed order the screen was handed (0: none).
    qint64 orden_entregada() const { return entregada_; }

protected:
    Tfordenmcia(Modo modo, QWidget *parent);

    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void antes_de_escribir() override;
    void prefijo_cambiado() override;
    void fecha_cambiada() override;
    QString texto_pie() const override;
    bool codigo_digitado(QString codigo) override;
    bool tecla_propia(int key) override;
    qint64 documento_entregado() override;
    void limpie_articulo() override;

    // F2: the lines tallied per item and warehouse and checked once each, the origin warehouse.
    bool verifique_lineas() override;

private:
    void cree_controles();
    void unidad_cambiada();
    void cantidad_cambiada();
    void bodega_cambiada();
    void calcule_linea();
    void recalcule_lineas();
    void bodega_con_existencia();
    // The kit explosion of a line about to be posted: whether the line's item is replaced by its
    // components (the key, a kit whose bill makes exactly 100 per cent, with components).
    bool kit_a_explotar(const QString &articulo, QList<db::Row> &componentes);
    void explote_kit();
    void componente(const db::Row &fila, const db::Decimal &base_kit, const QString &bodega);
    void cierre_refusado(int fila, const QString &campo);

    // Configuration read at creation.
    bool asignar_bodega_ = false;
    bool traer_componentes_ = false;
    bool validar_existencias_ = false;
    bool inhabilitar_imptos_ = false;

    bool cargando_ = false;           // the header's own fields are being shown
    bool sugerida_ = false;           // the suggested order is loading its lines
    bool explotando_ = false;         // a kit's components are being written
    bool cambiando_cantidad_ = false;
    qint64 entregada_ = 0;

    // A kit line posted, waiting to give way to its components once its post is complete.
    struct KitPendiente {
        int item = 0;                  // its line number
        bool insertada = false;        // a new line (dropped) or one edited (back to what it held)
        QVariantList antes;            // an edited line as it was before
        QString articulo, bodega;
        db::Decimal base;              // the kit's base units
        QList<db::Row> componentes;
    };
    KitPendiente kit_;
    QVariantList linea_al_editar_;     // the current line as it stood when it was put into edit
};

// "Consulta de ordenes de mercancía": the stored order read only. It reads fdmInv->id_orden_inventario
// and leaves it as it is (the print F2 opens reads the same slot).
class Tfedtordenmcia : public Tfordenmcia {
    Q_OBJECT
public:
    explicit Tfedtordenmcia(QWidget *parent = nullptr);
};
