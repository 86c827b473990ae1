#pragma once

// The production order (document type 19): production is asked to make a quantity of one product,
// optionally for a customer, on a machine, with its set-up processes and the materials of its bill.
// With INVENTARIO / ENSAMBLES "DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION" the materials
// leave their warehouses when the order is registered and the order posts to both books; without it the
// order moves nothing and posts nothing (the materials go out later through the material exits).
// Screens: Tfproduccion (new), Tfedtproduccion (consultation), Tfbuscordenpro (search and annulment),
// Tfimprproduccion (print); docs/produccion.md.

#include "assembly/ensamblaje.h"
#include "documents/definicion.h"
#include "documents/montos.h"
#include "platform/db/decimal.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class ClientDataSet;
class Transaction;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

namespace produccion {

const documentos::Definicion &definicion();
void registre_documento_produccion();

// Whether the company discharges the raw material when an order is registered.
bool descarga_al_abrir();

// The quantity of a material line filled from a bill row: ARPR_CANT x PROR_CANT x PROR_FACTOR, in
// extended precision, rounded once to four places, half to even.
db::Decimal cantidad_material(const db::Decimal &por_unidad, const db::Decimal &cantidad, const db::Decimal &factor);

}  // namespace produccion

// "Ordenes de producción": a new order (or, in Modo::Consulta, a stored one).
class Tfproduccion : public TPantallaEnsamblaje {
    Q_OBJECT

public:
    explicit Tfproduccion(QWidget *parent = nullptr);
    ~Tfproduccion() override;

    // --- header (the product, its quantity and unit: the family's) -------------------------------
    QLineEdit *EdNit = nullptr;            // "Cliente:" (PROR_NIT)
    QLineEdit *EdNomCliente = nullptr;     // PROR_NOMCLIENTE
    QToolButton *BtClientes = nullptr;
    QLineEdit *EdLote = nullptr;           // "Lote:" (PROR_LOTE)
    QLineEdit *EdVence = nullptr;          // "F. vence:" (PROR_LOTEVENCE), yyyy/MM/dd
    QLineEdit *EdPeso = nullptr;           // "Peso total:" (PROR_PESO), computed
    QComboBox *CbMaquina = nullptr;        // "Máquina:" (PROR_MAQUINA)
    QToolButton *BtMaquinas = nullptr;
    QComboBox *CbPrioridad = nullptr;      // "Prioridad:" 1 "Normal", 2 "Alta"
    QLineEdit *EdInicia = nullptr;         // "Inicia:" (PROR_FECHAENT), yyyy/MM/dd

    // --- set-up ------------------------------------------------------------------------------------
    QPushButton *BtMontaje = nullptr;      // "F5:Montaje"
    QPushButton *BtContinuar = nullptr;    // "F5:Continuar"
    QGroupBox *GbMontaje = nullptr;        // "Montaje"
    ui::DataGrid *DgMontaje = nullptr;
    ui::DataNavigator *NvMontaje = nullptr;
    db::ClientDataSet *CMontaje = nullptr; // PRODUCCION_MONTAJE of the order (written with it)

    bool tome_producto() override;
    // The lines again from the product's bill with the quantity and unit as they stand. False when the
    // product has no bill and the composition may not be modified (the product is cleared).
    bool llene_composicion();
    bool descarga() const { return descarga_; }
    bool composicion_modificable() const { return modificable_; }

protected:
    Tfproduccion(Modo modo, QWidget *parent);

    QString columna_codigo() const override { return QStringLiteral("PROR_PRODUCTO"); }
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

    bool lote_antiguo() const override { return descarga_; }
    bool existencia_al_digitar() const override { return false; }

    // The save's steps of the order.
    bool cierre_linea() override;
    bool verifique_lineas() override;
    QString verifique_en_escritura(db::Transaction &tr) override;
    bool en_efecto() const override;

private:
    void cree_controles();
    void cree_montaje();
    void abra_montaje(qint64 id);
    void agregue_montaje(const QString &producto);
    void muestre_montaje(bool visible);
    void abra_maquinas();
    void cantidad_cambiada_encabezado();
    void unidad_cambiada_encabezado();
    void nit_cambiado();
    void vence_dejado();
    void calcule_peso();
    bool encabezado_valido();
    void abra_clientes();

    bool descarga_ = false;
    bool modificable_ = false;
    bool obligatorios_ = false;
    bool llenando_ = false;
    int contador_montaje_ = 0;
    db::Decimal peso_producto_{1};
};

// "Ordenes de producción", a stored order: the one screen that changes an order after its first save.
// An order not annulled is held in edit from opening, whatever its state: its product (tabbing through
// it rebuilds the lines from the current bill), quantity (nothing else follows), unit (the lines
// rebuilt only when they hold total quantities), customer, machine, lot, lines and set-up rows with
// their real minutes; the date only when the company lets documents be dated. F2 writes header, lines
// and set-up rows in one transaction (no stock check, no interface, no posting), prints the order and
// closes. An annulled order is read only (its panel shows the reason; F2 prints). "F11:Contabilidad"
// posts an order without voucher or opens its voucher; "F8:Documentos" opens its documents; the F8 key
// is the stock.
class Tfedtproduccion : public Tfproduccion {
    Q_OBJECT

public:
    explicit Tfedtproduccion(QWidget *parent = nullptr);
    ~Tfedtproduccion() override;

    QPushButton *BtDocumentos = nullptr;   // "F8:Documentos" (click only)
    QLabel *LbMinutos = nullptr;           // the sums of the set-up's two minute columns

    // "F8:Documentos": the documents made on the order.
    void documentos_orden();

protected:
    void documento_regrabado(bool confirmado) override;

private:
    void muestre_edicion();
    void sume_minutos();
    bool tomando_ = false;
};
