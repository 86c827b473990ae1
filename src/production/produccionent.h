#pragma once

// The product entry (document type 20): finished units of a production order that come into stock,
// line by line, with their warehouse, weight, cost and operator, and the quality readings taken on
// them. Every entry belongs to one order (fdmInv->id_orden_produccion); the order's good units may not
// pass the ordered quantity plus INVENTARIO / ENSAMBLES "MAXIMO PORCENTAJE DE EXCESO EN ORDENES DE
// PRODUCCION", checked as lines are typed and again inside the save's write with the order held. The
// save posts the entry and, once the order's units are reached, offers to conclude the order; then the
// screen closes. With fdmInv->consulta_produccion the same screen shows a stored entry read only.
// docs/produccion.md, "Product entries".

#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"
#include "production/documentosorden.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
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

namespace produccionent {

const documentos::Definicion &definicion();
void registre_documento_produccionent();

// Whether good units S of this entry plus P of the order's earlier live entries pass the ordered
// quantity C plus `porcentaje` percent (strictly; quantities as entered).
bool excede(const db::Decimal &s, const db::Decimal &p, const db::Decimal &c, const db::Decimal &porcentaje);

// The text of the configured excess percentage as a number: empty or not a number counts as 0.
db::Decimal porcentaje_exceso(const QString &texto);

}  // namespace produccionent

// "Entradas productos por Ordenes ": a new entry of the order handed over, or (consulta_produccion) a
// stored entry read only.
class Tfproduccionent : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfproduccionent(QWidget *parent = nullptr);
    ~Tfproduccionent() override;

    // --- the order (read only) -----------------------------------------------------------------
    QLineEdit *EdOrden = nullptr;          // "Orden:" NUMERO
    QLineEdit *EdNit = nullptr;            // "Cliente:" PROR_NIT
    QLineEdit *EdNomCliente = nullptr;     // PROR_NOMCLIENTE
    QLineEdit *EdProducto = nullptr;       // "Producto:" PROR_PRODUCTO
    QLineEdit *EdDescProducto = nullptr;   // PROR_DESC

    // --- the entry's header ----------------------------------------------------------------------
    QLineEdit *EdCantidad = nullptr;       // "Cantidad :" PRDE_CANTPROD
    QComboBox *CbUnidad = nullptr;         // "Unidad:" PRDE_UNIPROD (its factor PRDE_FACTORPR)
    QLineEdit *EdStand = nullptr;          // "Stand:" PRDE_STANDPR
    QComboBox *CbBodegaSub = nullptr;      // "Bodega subproducto:" PRDE_BODRECH
    QComboBox *CbSupervisor = nullptr;     // "Supervisor:" PRDE_SUPERVISOR
    QToolButton *BtSupervisor = nullptr;   // opens Tfsupervisor

    // --- quality readings ("F5: Calidad") --------------------------------------------------------
    QPushButton *BtCalidad = nullptr;
    QGroupBox *GbCalidad = nullptr;
    ui::DataGrid *DgCalidad = nullptr;
    ui::DataNavigator *NvCalidad = nullptr;
    QPushButton *BtContinuarCalidad = nullptr;   // "Continuar"
    QPushButton *BtCancelarCalidad = nullptr;    // "Cancelar"
    db::ClientDataSet *CProdentcal = nullptr;    // PRODUCCION_ENTRADA_CALIDAD of the entry (written with it)

    qint64 id_orden() const { return orden_; }
    // The earlier totals of the order: P (good units of the lines of the earlier live entries) and H
    // (the base units of their headers; null when there is none).
    const db::Decimal &total_lineas_anterior() const { return anterior_lineas_; }
    const db::Decimal &porcentaje() const { return porcentaje_; }
    // The sum of the good quantity of the lines (the line being typed as it stands).
    db::Decimal suma_lineas() const;

    void muestre_calidad(bool visible, bool guardar = true);

protected:
    Tfproduccionent(Modo modo, QWidget *parent);
    friend class Tfedtproduccionent;

    void lea_configuracion() override;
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
    bool codigo_digitado(QString codigo) override;
    QString texto_pie() const override;

    bool cierre_linea() override;
    bool verifique_lineas() override;
    QString verifique_en_escritura(db::Transaction &tr) override;
    void rechazo_en_escritura(const QString &mensaje) override;
    void siguiente() override;

private:
    void cree_controles();
    void cree_calidad();
    void lea_orden(qint64 id);
    void lea_totales();
    void proponga_cantidad();
    void abra_operarios();
    void abra_parametros();
    void llene_bodegas_sub();
    void llene_unidades();
    void abra_calidad(qint64 id);
    void cantidad_encabezado_cambiada();
    void unidad_encabezado_cambiada();
    void avise_superior();
    void cantidad_linea_cambiada();
    void unidad_linea_cambiada();
    void ponga_producto(db::ClientDataSet &ds);
    void articulo_de_linea(const QString &articulo);
    bool excedida(const db::Decimal &s) const;
    void pregunte_conclusion();

    qint64 orden_ = 0;
    produccion::DatosOrden o_;
    db::Decimal porcentaje_;
    db::Decimal anterior_lineas_;
    bool hay_anterior_ = false;
    db::Decimal anterior_encabezados_;
    bool inhabilitar_fecha_ = false;
    bool cargando_ = false;
    bool concluida_ = false;
    QString anterior_numero_;
};

// The stored entry read only, whatever the hand-off flag says (the family's consultation name).
class Tfedtproduccionent : public Tfproduccionent {
    Q_OBJECT

public:
    explicit Tfedtproduccionent(QWidget *parent = nullptr);
};
