#pragma once

// Billing data module: the sales documents' hand-off fields, their postings and the sales helpers
// (docs/ventas.md).

#include "platform/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

class Tfdmfact : public QObject {
    Q_OBJECT

public:
    explicit Tfdmfact(QObject *parent = nullptr);
    ~Tfdmfact() override;

    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found. One slot serves the sales and the purchase document of a kind.
    // The opener writes, the opened screen reads and clears; an empty text is "none".
    QString id_factura;            // sales invoice 31, purchase invoice 21
    QString id_remision;           // customer remission 32, supplier remission 22
    QString id_pedido;             // customer order 34, purchase order 23
    QString id_devolucion;         // sales return 33, purchase return 24
    QString id_entrega_muestras;   // sample delivery 48
    QString id_cotizacion;         // quotation 35, supplier quotation 25
    QString id_rutero;             // route sheet; "0": a new one
    QString id_inicio_operacion;   // point-of-sale day opening 301
    QString id_cierre_operacion;   // point-of-sale day closing 303
    QString id_reabastecimiento;   // point-of-sale replenishment 304
    QString id_documento_rotulos;  // the document whose items get labels; "0": none
    QString id_revision_impresion;
    QString id_pedido_impresion;
    QString id_factura_impresion;
    QString id_remision_impresion;
    QString id_devolucion_impresion;
    QString id_auditoria_articulo;
    QString id_bono_impresion;
    QString id_rutero_impresion;
    bool rutero_valorizado = false;
    bool modo_legalizacion = false;
    QString ruta_seleccionada;     // the delivery route chosen, or "0"
    bool cerrar_al_imprimir = false;

    // The postings of the sales side: the document's posting procedure and, for the invoices,
    // remissions and returns from the NIIF opening year, its NIIF twin (docs/contabilidad.md, the one
    // contract). Each answers the voucher id, 0 when nothing was posted, and sets
    // fdm->mostrar_contabilizacion. An invoice of a cash-sale numbering is posted only when the
    // company posts cash sales on line.
    int contabilice_factura(int id, int interfaz, const QDate &fecha);
    int contabilice_devolucion(int id, int interfaz, const QDate &fecha);
    int contabilice_remiclie(int id, int interfaz, const QDate &fecha);
    int contabilice_entregam(int id, int interfaz);
    int contabilice_entregamc(int id, int interfaz);
    int contabilice_inioper(int id, int interfaz);
    int contabilice_cieroper(int id, int interfaz);
    int contabilice_reabastece(int id, int interfaz);
    int contabilice_redencion(int id, int interfaz);

    // The sales interface of a document type and prefix (the shared chooser, on INTERFAZ_VENTAS).
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);
    // The name of the copy of invoice `id` being printed (NRO_COPIA); empty when it names none.
    void nombre_copia(int tipo, int id, QString &nombre);
    // The discount percentage of a customer (and its branch) for an item: the customer's discount
    // when the item is in its range, plus the group's, sub-brand's, zone's and channel's it names.
    db::Decimal descuento_cliente(const QString &nit, const QString &sucursal, const QString &articulo);
    // Whether a sales document of `tipo` and `prefijo` may be dated `fecha` by its branch's
    // administrative closing; a document of today in a branch closed until today or later moves to the
    // day after the closing.
    bool valide_fecha_fac(QDate &fecha, int tipo, const QString &prefijo);

    // The configuration key of the cash sales' posting on line.
    static const char *const kContadoEnLinea;

private:
    bool contado_sin_contabilizar(int id);
};

extern Tfdmfact *fdmfact;
