#pragma once

// The stock entry (document type 11): goods that come into the company's warehouses. Its screens are
// the document family's (documents/pantalladocumento.h) with the entry's leaves:
//   Tfentrada ("Entradas de mercancía"), a new entry: the taxes-included mark and the inventory order
//     of the header, the lines' costs in the three tax modes with the suggested cost, lots and their
//     expiry, units and their factors, the negative stock panel (F8:Trae Negativos), the copy of a
//     stock exit's lines (F7:Traer Salida), and the price copy after the write;
//   Tfedtentrada ("Consulta de Entradas de mercancía", stock/edtentrada.h), the same screen reading
//     one stored entry.
// The search is Tfbuscentrada (stock/buscentrada.h).

#include "documents/definicion.h"
#include "documents/panelexistencias.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QEvent;
class QObject;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
}

namespace entradas {

// The entry's definition (registered by registre_documento_entrada at start-up).
const documentos::Definicion &definicion();
void registre_documento_entrada();

// The amount columns of the lines, stored with two decimals.
extern const QStringList kMontosDosDecimales;

// The price copy of the save: for each item of the lines, its sale price and its price rows, copied
// to every company of REPLICA_COMPANIA (queue rows of type "P"). `avance` hears the progress text.
void copie_precios(const QStringList &articulos, const std::function<void(const QString &)> &avance);

}  // namespace entradas

class Tfentrada : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfentrada(QWidget *parent = nullptr);
    ~Tfentrada() override;

    // --- the entry's own header ----------------------------------------------------------------
    QCheckBox *CkImptos = nullptr;
    QLineEdit *EdOrden = nullptr;
    QToolButton *BtOrden = nullptr;

    // --- the entry's own buttons ---------------------------------------------------------------
    QPushButton *BtTraerSalida = nullptr;
    QPushButton *BtNegativos = nullptr;

    // Negative stock range panel (F8:Trae Negativos).
    documentos::PanelExistencias *PnNegativos = nullptr;
    QComboBox *CbFamiliaDesde = nullptr, *CbFamiliaHasta = nullptr;
    QComboBox *CbGrupoDesde = nullptr, *CbGrupoHasta = nullptr;
    QPushButton *BtTraeExistencias = nullptr;
    QPushButton *BtCancelaNegativos = nullptr;

    // "Trae existencias" of the negative stock panel.
    void traiga_negativos();

    // Exit copy panel (F7:Traer Salida): a registered exit's prefix and number.
    QWidget *PnSalida = nullptr;
    QComboBox *CbPrefSalida = nullptr;
    QLineEdit *EdNumSalida = nullptr;
    QPushButton *BtCopiarSalida = nullptr;
    QPushButton *BtSalirSalida = nullptr;

    // "F2:Copiar" of the exit copy panel.
    void traiga_salida();

    // --- the inventory order (src/stock/entrada_orden.cpp) --------------------------------------
    // Leaving "Orden:" with an order's prefix and number: the order linked and, unless the lines are
    // to be checked against it, its pending lines loaded.
    void orden_digitada();
    // The order picker (the button, a double click on "Orden:"): one order into the field, or the
    // pending lines of the orders it consolidated.
    void abra_selector_orden();
    // The pending lines of consolidation `id` become the lines (the picker's consolidation).
    void tome_consolidacion(qint64 id);

protected:
    Tfentrada(Modo modo, QWidget *parent);

    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void prefijo_cambiado() override;
    QString texto_pie() const override;
    bool salida_propia() override;
    bool tecla_propia(int key) override;
    bool codigo_digitado(QString codigo) override;
    void revalide_linea() override;
    void despues_de_escribir(int id) override;
    void activacion_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles_entrada();
    void cambie_impuestos();
    bool impuestos_incluidos() const;
    void articulo_cambiado();
    void limpie_articulo() override;
    void unidad_cambiada();
    void lote_cambiado();
    bool bodega_linea_cambiada(const QString &bodega);
    void sugiera_costo();
    void calcule_linea();
    void recalcule_lineas();
    void abra_panel_salida();
    // One line from a source, typed as the clerk would: code, quantity, unit, lot and, when given, the
    // cost. False when its checks refuse it (its message has been shown) and the loading must stop.
    bool cargue_linea(const QString &codigo, const db::Decimal &cantidad, const QString &unidad, const QString &lote,
                      const db::Decimal *costo, const QString &descripcion = {}, const QString &observaciones = {});
    // The quantity and unit columns, read-only while the lines are an order consolidation's summed ones.
    void bloquee_cantidades(bool bloquear);
    // A code typed while the lines are checked against the source order: false (with its message, the
    // item cleared) when the order does not ask for it; one order line gives its quantity and unit.
    bool codigo_en_orden();

    // Configuration read at creation.
    bool columna_consumo_ = false;
    QString politica_costo_;
    bool negativas_ = false;
    bool inhabilitar_imptos_ = false;
    bool filtrar_familia_ = false;
    QString costo_cero_;
    bool verificar_orden_ = false;
    bool sumar_pendientes_ = false;
    bool consumo_en_base_ = false;
    bool acceso_costos_ = true;

    // State between events.
    QString orden_origen_ = QStringLiteral("0");
    bool calculando_ = false;
    bool cargando_entrada_ = false;
    bool cantidades_sumadas_ = false;
};
