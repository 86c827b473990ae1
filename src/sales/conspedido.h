#pragma once

// Tfconspedido ("Consulta de pedidos de clientes"): one customer order (type 34) the billing module
// registered: header, lines with their net price, totals with the withholdings and the net amount, who
// registered it and, annulled, why. An order not yet approved (PEDI_APROBADO "N") is edited here and
// F2 ("F2: Grabar") writes it again through the order's procedures (db/company/83_pedidos.sql): the
// quantities and descriptions of its lines, the lines removed, the header's editable boxes, and the
// totals the database works out again from its lines; an approved one (or one without that mark) is
// read only and F2 prints it. "F9:Camb.artículo" replaces the item of the current line, with its audit
// row, in one transaction. "Ver en moneda original" shows the order in its own currency: the family's
// walk over its lines with the order's own rule of a line (convierta_linea) and its totals worked out on
// the screen (calcule_totales). The opener writes the order's id into `id_pedido` of the
// billing data module; the screen takes it and clears it.

#include "sales/consultaventa.h"

#include "platform/db/decimal.h"

#include <QHash>
#include <QPair>
#include <QString>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace pedidos_venta {
// The customer order as a kind of the document family, registered once.
const documentos::Definicion &definicion();
void registre_documento_pedido();
}  // namespace pedidos_venta

class Tfconspedido : public TConsultaVenta {
    Q_OBJECT

public:
    explicit Tfconspedido(QWidget *parent = nullptr);
    ~Tfconspedido() override;

    QLineEdit *EdNit = nullptr;
    QLineEdit *EdSucursal = nullptr;
    QLineEdit *EdVendedor = nullptr;
    QLineEdit *EdPuntoVenta = nullptr;
    QLineEdit *EdCotizacion = nullptr;
    QLineEdit *EdOrdenCompra = nullptr;   // the customer's purchase order (PEDI_ORDENC)
    QLineEdit *EdDiasCredito = nullptr;
    QLineEdit *EdValidez = nullptr;
    QDateEdit *EdEntrega = nullptr;       // delivery date
    QCheckBox *ChImpuestos = nullptr;        // "Imptos incluídos"
    QLineEdit *EdTerminosPago = nullptr;
    QLineEdit *EdTerminosEntrega = nullptr;
    QLineEdit *EdTipoEntrega = nullptr;
    QLineEdit *EdNegocio = nullptr;
    QLineEdit *EdDespacho = nullptr;      // "Despachar a"
    QWidget *FiNegocio = nullptr;
    QFrame *PnCentro = nullptr;           // "Centro costos:" (project, centre, sub-centre), read only
    QLineEdit *EdBarras = nullptr;        // "Ref:": the current line's bar code or short description
    QLineEdit *EdDescCorta = nullptr;     // the current line's short description

    // Totals: the boxes an open order's clerk types, the figures worked out.
    QLineEdit *EdDescuentoPorc = nullptr, *EdDescuento = nullptr, *EdAdicional = nullptr, *EdExtra = nullptr;
    QLabel *LbSubtotal = nullptr, *LbIva = nullptr, *LbTotal = nullptr, *LbRetFuente = nullptr, *LbRetIva = nullptr,
           *LbRetIca = nullptr, *LbRetCree = nullptr, *LbNeto = nullptr, *LbDescuentos[3] = {nullptr, nullptr, nullptr};
    QWidget *FiDescuentos = nullptr;

    QPushButton *BtGrabarPedido = nullptr;     // "F2: Grabar" (an order not yet approved)
    QPushButton *BtCambioArticulo = nullptr;   // "F9:Camb.artículo" (a click only)
    // The item change: "Artículo actual:", "Nuevo artículo:" and "F2:Cambiar".
    QFrame *PnCambio = nullptr;
    QLineEdit *EdArticuloActual = nullptr, *EdNuevoArticulo = nullptr;
    QLabel *LbNuevaDescripcion = nullptr;
    QPushButton *BtCambiar = nullptr;

    QLabel *LbDetReferencia = nullptr, *LbDetObs = nullptr;

    // Not approved: the screen edits it and F2 writes it.
    bool aprobado() const;
    // The figures shown, as last worked out.
    db::Decimal subtotal() const { return subtotal_; }
    db::Decimal neto() const { return neto_; }
    // The rounding power of the totals (FACTURACION / DOCUMENTOS "REDONDEO AL MULTIPLO DE DIEZ EN
    // TOTALES") and the rounding itself: the nearest multiple of 10^n, a half to the even one.
    int potencia() const { return potencia_; }
    static db::Decimal redondee(const db::Decimal &x, int n);

    // F2 of an order not yet approved: writes it, prints it and closes. True when it was written.
    bool grabe_pedido();
    // "F9:Camb.artículo" and its "F2:Cambiar".
    void muestre_cambio();
    bool cambie_articulo();

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    QString texto_pie() const override;
    bool tecla_propia(int key) override;
    bool salida_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void convierta_linea(const db::Decimal &tasa) override;
    void convierta_encabezado(const db::Decimal &tasa) override;
    void moneda_convertida() override;

private:
    void cree_encabezado();
    void cree_totales();
    void cree_cambio();
    void estado_aprobacion();
    void muestre_totales_leidos();
    void calcule_totales();
    void muestre_totales();
    void linea_actual();
    void tome_caja(QLineEdit *caja, const char *campo, bool numero, bool entero = false);
    void imprima_pedido(bool con_acceso);
    void activacion();
    void anote_lineas();

    bool mostrar_moneda_ = false, descripcion_corta_ = false, por_negocio_ = false, pedir_centro_ = false, bodega_item_ = false,
         factor_ = false, descuento_item_ = false, descuentos_adicionales_ = false, ocultar_consumo_ = false,
         descuento_pie_suma_ = false;
    int potencia_ = 0;
    bool calculando_ = false;
    db::Decimal subtotal_, neto_;
    // The lines as read (item -> quantity and description): what F2 writes is what the clerk changed.
    QHash<int, QPair<db::Decimal, QString>> leidas_;
};
