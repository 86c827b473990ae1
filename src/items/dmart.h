#pragma once

// Item data module: what a document line learns about an item. It validates a typed code or bar
// code, lists and converts units, chooses lots, decides whether a quantity may leave a warehouse,
// and gives the line its taxes, costs and prices. It also holds the connection to the company
// configured for stock queries and the hand-off fields of the item screens.
//
// Every service reads one statement (a procedure of the company database or one table read) with
// bound values and answers; the rules of stock, lots and units live in those procedures. Errors of
// the database reach the caller (and from there the program's error handler): no service catches
// them. "Field" arguments are the caller's values, written in place.

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <optional>

// What the company's stock policy says of a quantity an item is to leave a warehouse with, decided
// over values already read: the line's check reads them for its one item, the document's check for
// all its items and warehouses in one statement, and both decide here, so they never disagree.
struct DatosExistencia {
    bool articulo = false;          // the item is there
    bool maneja_existencia = false; // ARTI_EXIST not 'N'
    bool ensamble = false;          // ARTI_ENSAMBLE not 'N': a kit has no stock of its own
    bool tuvo_existencia = false;   // the item ever had stock in the warehouse
    db::Decimal existencia;         // at the date, in the unit the quantity is in
    db::Decimal reservado;
    std::optional<db::Decimal> minimo;   // the item's minimum there; unset: not read (yet)
};
struct PoliticaExistencias {
    QString insuficiente;        // INVENTARIO/EXISTENCIAS "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE"
    QString reservada;           // "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA"
    bool avisar_minimo = false;  // "AVISAR SI EXISTENCIA BAJO MINIMO" is "SI"
};
struct VeredictoExistencia {
    enum class Aviso { Ninguno, Caja, Estado };
    bool permitida = true;       // false: the quantity may not stay
    Aviso aviso = Aviso::Ninguno;   // how the message is shown: an information box, or the status line
    QString mensaje;
    bool falta_minimo = false;   // the minimum is to be compared and was not read: read it and decide again
};

class TfdmArt : public QObject {
    Q_OBJECT

public:
    explicit TfdmArt(QObject *parent = nullptr);   // touches no database
    ~TfdmArt() override;

    // The company whose stock the stock popup shows beside the own one (INVENTARIO/EXISTENCIAS
    // "CODIGO COMPAÑIA CONSULTA EXISTENCIAS"); the start-up opens it through the main data module.
    db::Connection Compania2{QStringLiteral("Compania2")};

    // --- hand-off fields -----------------------------------------------------------------------
    QString texto_busqueda_articulo;      // what followed the "?" of a code cell: the search's first text
    bool cambios_sin_replicar = false;    // a sub-table of the item was saved and not yet replicated
    bool validar_reservas = false;        // document lines also check reserved stock
    QString lote_consulta;                // lot handed to the lot movements and the sample deliveries
    QString tercero_consulta;             // tax number handed to the movements by third party
    QString id_revision_precios;          // the price revision its consultation shows (RVPR_ID)
    QString id_revision_impresion;        // the price revision its print prints (RVPR_ID)
    QString vencimiento_lote_consulta;    // expiry date going with lote_consulta
    QString bodega_consulta;              // warehouse handed to the stock popup and the movements
    QString lista_consulta;               // price list of the price screens and of the item search
    QString articulo_ventas_anuales;      // item of the yearly sales inquiry
    bool rotulos_por_documento = false;   // the label print takes the items of a document
    // The items of the document whose labels are printed (one code per line, in its order) and the
    // document's id ("0" or empty: none): the label print takes both and clears them.
    QStringList articulos_rotulos;
    QString documento_rotulos;
    // The price list whose prices the document's labels carry (a price revision's list; empty: the
    // labels' own list). The label print takes it and clears it.
    QString lista_rotulos;

    // The billing data module clears its `id_documento_rotulos` through this before the item search
    // opens the label print (it lives in a higher area).
    std::function<void()> limpie_documento_rotulos;

    // --- shared record sets (the SQL is fixed here; screens bind to them by name) ---------------
    db::ClientDataSet *QBodega = nullptr;       // every warehouse
    db::ClientDataSet *QArticulos = nullptr;    // every item
    db::ClientDataSet *TArticulo = nullptr;     // one item, :COD
    db::ClientDataSet *QLotes = nullptr;        // LISTA_LOTES(:ARTI, :BODE, :CANTIDAD)
    db::ClientDataSet *QExistencias = nullptr;  // EXISTENCIAS_UNIDAD(:ARTI, :FECHA, :UNIDAD)
    db::ClientDataSet *QExistencia2 = nullptr;  // the same on Compania2
    db::ClientDataSet *Query2 = nullptr;        // on Compania2, SQL set by the screen

    // --- item identity -------------------------------------------------------------------------
    // What the user typed in a code cell: an item code or a bar code. Fills the line and answers
    // whether the item is kept by lots. A code that starts with "?" is not validated: the rest of
    // the text opens the item search as a picker, and the item chosen there is validated instead
    // (nothing chosen: false, the line untouched).
    bool valide_articulo(const QString &codigo, QString &id, QString &descripcion, QString &unidad);
    bool valide_articulov(const QString &codigo, QString &id, QString &descripcion, QString &unidad);
    bool existe_articulo(const QString &codigo);
    void estado_articulo(const QString &codigo, QString &estado);
    QString estado_articulo(const QString &codigo);
    bool descvar_articulo(const QString &codigo);
    void desc_articulo(const QString &codigo, QString &texto);
    void descorta_articulo(const QString &codigo, QString &texto);
    bool tiene_movimiento(const QString &codigo);
    void barras_articulo(const QString &codigo, QString &texto);
    void mostrar_alerta_articulo(const QString &codigo, const QDate &fecha);

    // Opens the item search as a modal picker with `texto` as its first search text; the code
    // chosen, or empty when the user left without choosing. Tests and other areas may replace it.
    std::function<QString(const QString &texto)> busqueda_articulo;
    QString busque_articulo(const QString &texto);

    // --- deleting an item ---------------------------------------------------------------------
    // What deleting an item did, in the order things happened, for the screen to show.
    struct ResultadoBorrado {
        struct Mensaje {
            enum class Tipo { Informacion, Error } tipo = Tipo::Informacion;
            // An information is shown as it is. An error is the database's (or the library's)
            // message with its Firebird codes, for the program's error handler, which logs it and
            // shows it in Spanish.
            QString texto;
            QList<int> codigos;
        };
        bool borrado = false;          // the item left this company: the search shows it no more
        QList<Mensaje> mensajes;       // every message, in the order it arose
        QStringList replicadas;        // companies the delete was copied to
        QStringList pendientes;        // companies not reached: their queue row stays for the retry screen
    };
    // Deletes the item `codigo` from the company and, when the item changes are replicated at once
    // (INVENTARIO/ARTICULOS "REPLICAR CAMBIOS EN ARTICULOS" SI and "REPLICACION INMEDIATA ..."
    // INMEDIATA), from every company of REPLICA_COMPANIA: a queue row first (REPLICA_ARTICULO_ESTADO,
    // type "d"), then the delete on that company with the replication user, then the queue row goes.
    // A company that cannot be reached keeps its queue row. An item the database refuses to delete
    // (movements, references) stays, and nothing is replicated. `avance` hears the text of each
    // company being updated. Shows nothing itself.
    ResultadoBorrado borre_articulo(const QString &codigo,
                                    const std::function<void(const QString &texto)> &avance = {});

    // --- units ---------------------------------------------------------------------------------
    void lista_unidades(const QString &codigo, QStringList &lista);
    void valide_unidad(const QString &codigo, QString &unidad);
    // Base units in one `unidad`; 1 for an empty code or unit, or when the procedure answers nothing.
    db::Decimal factor_unidad(const QString &codigo, const QString &unidad);

    // --- lots ----------------------------------------------------------------------------------
    bool bodega_lote(const QString &bodega);
    void lista_lotes(const QString &codigo, const QString &bodega, const db::Decimal &cantidad, QStringList &lista);
    void seleccione_lote(const QString &codigo, const QString &bodega, db::Decimal &cantidad, const QString &unidad,
                         QString &lote);
    db::Decimal saldo_lote(const QString &codigo, const QString &bodega, const QString &lote);

    // --- stock ---------------------------------------------------------------------------------
    // True: the line may keep its quantity; false: the caller sets it to 0. An invalid date asks
    // the stock as it stands now.
    // `reservado_propio`: what the document's own reservation holds apart of the item there (in `unidad`):
    // the document takes those goods, so only what the other reservations hold is kept apart.
    bool existencia_insuficiente(const QString &codigo, const QString &bodega, const QDate &fecha,
                                 const db::Decimal &cantidad, const QString &unidad, bool validar_reservado,
                                 const db::Decimal &reservado_propio = db::Decimal());
    // The decision of existencia_insuficiente over the values it reads, and its exact texts: an item
    // without stock control or a kit passes silently; never stocked in the warehouse is refused ("El
    // artículo nunca ha tenido existencia en la bodega."); short: "AVISAR" passes with the status
    // line, "AVISARG" passes with the box, "PROHIBIR" refuses with the box; reserved (with
    // `validar_reservado`): "PROHIBIR" refuses, "AVISAR" passes with the status line; then the
    // minimum's warning when asked for. Reads and shows nothing.
    static VeredictoExistencia decida_existencia(const QString &codigo, const QString &bodega, const db::Decimal &cantidad,
                                                 bool validar_reservado, const DatosExistencia &datos,
                                                 const PoliticaExistencias &politica);
    // The company's policy as configured now.
    PoliticaExistencias politica_existencias();
    // Shows a verdict's message as the program does (the box, or the status line).
    static void muestre_veredicto(const VeredictoExistencia &veredicto);
    void maximo_articulo(const QString &codigo, const QString &bodega, const QDate &fecha, const db::Decimal &cantidad);
    bool grupo_bodega(const QString &codigo, const QString &bodega);
    void stand_articulo(const QString &codigo, const QString &bodega, QString &stand);
    void peso_y_volumen(const QString &codigo, const QString &unidad, const db::Decimal &cantidad, double &peso,
                        double &volumen);

    // --- taxes (dmart_precios.cpp) ---------------------------------------------------------------
    void imptos_articulo(const QString &codigo, db::Decimal &iva, db::Decimal &consumo);
    void imptos_articulov(const QString &codigo, db::Decimal &iva, db::Decimal &consumo, int tipo,
                          const QString &prefijo);
    void imptos_articuloimp(const QString &codigo, db::Decimal &iva, db::Decimal &consumo, db::Decimal &arancel);

    // --- costs ---------------------------------------------------------------------------------
    db::Decimal ultimo_costo(const QString &codigo, const QString &unidad, const QDate &fecha);
    db::Decimal costo_promedio(const QString &codigo, const QString &unidad, const QDate &fecha);
    // Cost and profit of a sales line: `iva_incluido` "S" adds the item's VAT to the cost.
    void utilidad_doc(const QString &codigo, const QString &unidad, const QDate &fecha, const db::Decimal &cantidad,
                      const db::Decimal &precio, db::Decimal &costo, db::Decimal &utilidad, const QString &iva_incluido);

    // --- prices --------------------------------------------------------------------------------
    // The names of the price lists that carry the item (LISTAS_ARTICULO); the code of the first, 0
    // when none.
    int lista_listas(const QString &codigo, const QString &bandera, const QDate &fecha, QStringList &lista);
    // The sale price of one unit of a line on a list, with the quantity tiers when configured.
    db::Decimal precio_articulo(const QString &codigo, const QString &unidad, int lista, db::Decimal &consumo,
                                const db::Decimal &cantidad, int punto_venta, const db::Decimal &divisor);
    db::Decimal precio_articulo_pos(const QString &codigo, const QString &unidad, int lista, db::Decimal &consumo,
                                    const db::Decimal &cantidad, int punto_venta);
    db::Decimal precio_minimo(const QString &codigo, const QString &unidad, const QString &iva,
                              const db::Decimal &divisor);
    db::Decimal precio_minimov(const QString &codigo, const QString &unidad, const QString &iva,
                               const db::Decimal &divisor, int tipo, const QString &prefijo);
    db::Decimal descuento_articulo(const QString &codigo);

    // --- rounding ------------------------------------------------------------------------------
    // `x` rounded to a multiple of 10^digito, a tie going to the even multiple: digit 2 rounds to
    // hundreds, -2 to cents. Exact on the four-decimal value. A digit outside -37..37 throws
    // std::out_of_range.
    static db::Decimal redondeo_digito(const db::Decimal &x, int digito);
    // To a multiple of 50: 2 × precio × factor (2 × precio when the factor is 0) rounded to
    // hundreds, halved. A price between two multiples goes to the one that is a multiple of 100.
    static db::Decimal redondeo_a_cincuenta(const db::Decimal &precio, const db::Decimal &factor);

    // A figure of a stock message: thousands separators and two decimals, as the workstation
    // writes numbers.
    static QString formato_cantidad(const db::Decimal &valor);
    // A value read from the database as a Decimal (null, text that is not a number: 0).
    static db::Decimal decimal(const QVariant &valor);

private:
    // One statement of a service: prepared once per attach and run in a read-only read-committed
    // transaction kept for it (it sees every commit, holds back no garbage collection).
    class Consulta;
    Consulta &consulta(const QString &sql);
    db::Row primera(const QString &sql, const QVariantList &params);
    QList<db::Row> filas(const QString &sql, const QVariantList &params);
    db::Connection &empresa() const;

    bool valide(const QString &procedimiento, const QString &codigo, QString &id, QString &descripcion,
                QString &unidad);
    QString configuracion(const QString &modulo, const QString &categoria, const QString &propiedad) const;
    db::Decimal precio_fila(const QString &codigo, const QString &unidad, const db::Row &fila, int redondeo,
                            db::Decimal &consumo, const db::Decimal &divisor, bool con_descuentos);
    bool exento_dec1818(const QString &codigo, int tipo, const QString &prefijo);
    db::Decimal precio_minimo_iva(const QString &codigo, const QString &unidad, const QString &iva,
                                  const db::Decimal &divisor, bool exento);

    QHash<QString, std::shared_ptr<Consulta>> consultas_;
};

extern TfdmArt *fdmArt;
