#pragma once

// The material exit to production (document type 28): extra raw material leaves its warehouses for
// one production order. It is a stock-out kind of the document family (documents/pantallasalida.h):
// the lines take an item by code, unit, quantity, lot (proposed from the oldest) and warehouse, with
// the stock checked as they are typed and again per item and warehouse at F2; each line is valued at
// the item's average and weighed (ARTI_PESO x quantity x factor / 1000).
//
// Tfproduccionsal ("Salidas de materia prima adicionales") is opened by the order search's "F7:Salida
// Material" with fdmInv->id_orden_produccion; it proposes what the order still has pending
// (PRODUCCION_PENDIENTE) as lines. The header shows the order and takes the warehouse, the supervisor
// and "Confirmado". An unconfirmed exit is stored and printed but moves no stock and is not posted;
// its consultation (the same class when fdmInv->consulta_produccion is set, or Tfedtproduccionsal)
// stores its header again and confirms it, and from then on it is in effect: its lines leave stock
// and it is posted. F2 writes, posts, prints (Tfimprproduccionsal) and closes the screen.
// "F9:Calidad" (click) keeps quality readings of the current line's item, written with the exit.
// docs/produccion.md ("Material exits").

#include "documents/definicion.h"
#include "documents/montos.h"
#include "documents/pantallasalida.h"
#include "platform/db/decimal.h"
#include "production/documentosorden.h"

#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
class Transaction;
}
namespace ui {
class DataGrid;
}

namespace produccionsal {

const documentos::Definicion &definicion();
void registre_documento_produccionsal();

}  // namespace produccionsal

class Tfproduccionsal : public TPantallaSalidaStock {
    Q_OBJECT

public:
    // A new exit of the order in fdmInv->id_orden_produccion; with fdmInv->consulta_produccion set, the
    // stored exit of fdmInv->id_salida_produccion (the flag is cleared here, the slot by the base).
    explicit Tfproduccionsal(QWidget *parent = nullptr);
    ~Tfproduccionsal() override;

    // --- header: the order (read only) ----------------------------------------------------------
    QLineEdit *EdOrden = nullptr;          // "Orden:" prefix and number of the order
    QLineEdit *EdNit = nullptr;            // "Cliente:"
    QLineEdit *EdNomCliente = nullptr;
    QLineEdit *EdProducto = nullptr;       // "Producto:"
    QLineEdit *EdDescProducto = nullptr;
    QLineEdit *EdCantidad = nullptr;       // "Cantidad :"
    QLineEdit *EdUnidad = nullptr;         // "Unidad:"
    // --- header: the exit's own -----------------------------------------------------------------
    QComboBox *CbSupervisor = nullptr;     // "Supervisor:" (PRSA_SUPERVISOR)
    QToolButton *BtSupervisor = nullptr;   // opens Tfsupervisor
    QCheckBox *CkConfirmado = nullptr;     // "Confirmado" (PRSA_CONFIRMA)

    // --- quality readings -----------------------------------------------------------------------
    QPushButton *BtCalidad = nullptr;      // "F9:Calidad" (click only)
    QGroupBox *GbCalidad = nullptr;
    ui::DataGrid *DgCalidad = nullptr;
    QPushButton *BtContinuarCalidad = nullptr;   // "Continuar"
    QPushButton *BtCancelarCalidad = nullptr;    // "Cancelar"
    db::ClientDataSet *CCalidad = nullptr;       // the exit's readings, written with it

    // The order the exit is made on.
    qint64 orden() const { return orden_; }
    // "F9:Calidad": the readings of the current line's item added when the exit has none yet, then
    // the panel shown.
    void calidad();
    // The order's pending materials as lines (each through the rules of a typed line).
    void proponga_pendientes();

protected:
    Tfproduccionsal(Modo modo, QWidget *parent);

    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void activacion_propia() override;
    bool salida_propia() override;
    QString texto_pie() const override;

    db::Decimal costo_linea(const QString &articulo) override;
    documentos::MontosLinea montos_linea(const db::Decimal &costo) override;
    bool impuestos_incluidos() const override { return false; }
    // Lots are proposed from the oldest one, as the line's quantity or unit changes.
    bool lote_antiguo() const override { return true; }

    bool verifique_lineas() override;
    QString verifique_en_escritura(db::Transaction &tr) override;
    bool confirme_al_grabar() const override;
    void documento_regrabado(bool confirmado) override;

private:
    void cree_controles();
    void lea_orden();
    void abra_calidad(qint64 id);
    void muestre_edicion();

    qint64 orden_ = 0;
    produccion::DatosOrden datos_orden_;
    // A new exit opened without an active order (nothing handed, or an order closed meanwhile): it says
    // so once it shows, and closes.
    bool sin_orden_ = false;
    bool avisado_ = false;
    bool cargando_ = false;
};

// The consultation of a stored exit, under a class name of its own (the documents search and the
// family's tests open it through fdmInv->id_salida_produccion).
class Tfedtproduccionsal : public Tfproduccionsal {
    Q_OBJECT

public:
    explicit Tfedtproduccionsal(QWidget *parent = nullptr);
};
