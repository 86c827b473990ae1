#pragma once

// The transfer between warehouses (document type 13): goods that leave the header's origin warehouse
// (BODE_COD) and enter its destination (TRAN_BODDES) under one number, each line at the item's
// average, so the average does not move. Its screens are the document family's
// (documents/pantalladocumento.h); its lines follow the rules every stock-out document shares
// (documents/pantallasalida.h): the stock check and lots are the origin's, the destination lot
// follows the origin lot. The delivery may be confirmed later from the consultation (access 33).
// Screens: Tftraslado (new), Tfedttraslado (consultation), Tfbusctraslado (search and annulment),
// Tfimprtrasferen (print); docs/traslados.md.

#include "documents/definicion.h"
#include "documents/montos.h"
#include "documents/pantallasalida.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QEvent;
class QObject;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
}

namespace traslados {

// The transfer's definition (registered by registre_documento_traslado at start-up, or on first use).
const documentos::Definicion &definicion();
void registre_documento_traslado();

// The amount columns of the lines, stored with two decimals.
extern const QStringList kMontosDosDecimales;

}  // namespace traslados

// "Traslados de mercancía": a new transfer. The base gives the origin (the user's warehouses, as an
// exit's) and the destination (every active warehouse), never the same; the lines are the stock-out
// lines of every document that takes goods out (TPantallaSalidaStock) checked at the origin, without
// a warehouse column, the destination lot following the origin lot. The transfer's own parts: the
// delivery confirmation under its policy, the taxes mode and oldest-lot marks, the inventory order
// (typed by prefix and number or picked: linked, its warehouses and pending lines taken), "S+F7:
// Traer Exist." (the whole stock of the origin becomes the lines), the cost at the plain average, and
// the destination's family and group filter. docs/traslado_pantalla.md.
class Tftraslado : public TPantallaSalidaStock {
    Q_OBJECT

public:
    explicit Tftraslado(QWidget *parent = nullptr);
    ~Tftraslado() override;

    QCheckBox *CkImptos = nullptr;     // "Imptos incluídos"
    QCheckBox *CkLoteAnt = nullptr;    // "Traer lote más antiguo"
    QCheckBox *CkConfirma = nullptr;   // "Entrega confirmada"
    QLineEdit *EdOrden = nullptr;      // inventory order: prefix and number, typed or picked
    QToolButton *BtOrden = nullptr;
    QPushButton *BtTraerExistencias = nullptr;   // "S+F7: Traer Exist."

    // The confirmation policy read at creation ("SIEMPRE", "NUNCA", anything else: the user's).
    enum class PoliticaConfirmacion { Libre, Siempre, Nunca };
    PoliticaConfirmacion politica_confirmacion() const { return politica_; }

    // Shift+F7 and "S+F7: Traer Exist.": after "Desea traer las existencias totales de la bodega " +
    // origin + "?", every item in stock at the origin at the end of the date becomes a line with that
    // quantity, unit and lot (checked as typed; a refused row stops the load).
    void traiga_existencias();

    // --- the inventory order (src/stock/traslado_orden.cpp) --------------------------------------
    // Leaving "Orden:" with an order's prefix and number: the order linked, its origin, destination and
    // third party taken and, unless the lines are to be checked against it, its pending lines loaded.
    void orden_digitada();
    // The order picker (the button, a double click on "Orden:"): one order, or the pending lines of
    // the orders it consolidated.
    void abra_selector_orden();
    void tome_consolidacion(qint64 id);

protected:
    Tftraslado(Modo modo, QWidget *parent);

    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void prefijo_cambiado() override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    bool codigo_digitado(QString codigo) override;
    bool articulo_admitido() override;

    db::Decimal costo_linea(const QString &articulo) override;
    documentos::MontosLinea montos_linea(const db::Decimal &costo) override;
    bool impuestos_incluidos() const override;
    bool lote_antiguo() const override;
    // F2 sums each item in base units: an item whose lines cancel out is refused.
    bool cero_por_articulo() const override { return true; }

    // The save's step of the transfer (src/stock/traslado_grabar.cpp): the confirmation box into the
    // header and every line.
    void antes_de_escribir() override;
    // F2: the order number when the company asks for one, the lines against the linked order, then the
    // stock-out checks.
    bool verifique_lineas() override;
    void activacion_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles_traslado();
    void aplique_politica_confirmacion();
    // A code typed while the lines are checked against the linked order (see the entry's).
    bool codigo_en_orden();
    // While a linked order holds the lines ("PERMITIR AGREGAR ITEMS ALA ORDEN DE SALIDA" not "SI"):
    // an item typed that the order does not ask for is told (it stays; its quantity and F2 refuse it),
    // and a unit or quantity typed is held to what the order asks for (base units, the document's
    // other lines of the item counted).
    bool orden_limita_lineas() const;
    QVariant cantidad_ordenada(const QString &articulo);   // null: not on the order
    void articulo_en_orden();
    bool cantidad_admitida() override;
    void bloquee_cantidades(bool bloquear);
    bool verificar_orden_ = false;
    bool orden_obligatoria_ = false;
    bool agregar_items_ = false;
    bool sumar_pendientes_ = false;
    bool cantidades_sumadas_ = false;
    QString orden_origen_ = QStringLiteral("0");   // the linked order's id ("0": none)

    bool columna_consumo_ = false;
    bool inhabilitar_imptos_ = false;
    bool mostrar_lote_antiguo_ = false;
    bool filtrar_grupo_ = false;
    PoliticaConfirmacion politica_ = PoliticaConfirmacion::Libre;
    bool cargando_traslado_ = false;
    QDate fecha_lineas_;   // the date the lines were valued at
};
