#pragma once

// The assembly family's kinds (the assembly, the disassembly): a product in the header, with its
// quantity, unit and lot, and lines of its components filled from its bill of materials. What the
// two kinds' definitions and headers share lives here once; the kinds (Tfensambles, Tfdesensambles)
// are its leaves and add what is their own (the assembly's remnant, weight and masters; the
// disassembly's waste, the product's value spread and the lot panel).

#include "documents/cajaarticulo.h"
#include "documents/definicion.h"
#include "documents/pantallasalida.h"
#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QComboBox;
class QLineEdit;

namespace ensamblajes {

// How a kind of the family names its tables, columns, screens and procedures.
struct Nombres {
    int tipo = 0;
    const char *sustantivo = "";   // "ensamble": the titles, questions and the draft's message
    const char *cab = "";          // prefix of the header's columns ("ENSA")
    const char *lin = "";          // prefix of the lines' columns ("ESDE")
    const char *item = "";         // the lines' number column
    const char *tabla = "";        // the header's table (the lines': <tabla>_DETALLE)
    const char *conjunto = "";     // the record sets' names ("CEnsamble"; the lines': <conjunto>Det)
    const char *proveedor = "", *proveedor_detalle = "", *proveedor_busqueda = "";
    const char *clase_nuevo = "", *clase_consulta = "", *clase_busqueda = "", *clase_impresion = "";
    const char *cambie_id = "", *contabil = "", *contabil_niif = "";
    int acceso = 0;                // the right to create; consulting and annulling are the next two
    const char *no_encontrado = "";
    const char *exportacion = "", *exportacion_consulta = "", *exportacion_busqueda = "";
    // The lines' columns the kind adds: after the lot, and after the total.
    QStringList tras_lote, tras_total;
    // The header's columns a draft keeps besides the product's.
    QStringList borrador;
};

// The family's quantities in extended precision: raw values of scale 4 (kUno is 1).
inline constexpr __int128 kUno = db::Decimal::One;
// numerador / denominador (raw values whose quotient has scale 4), rounded once, half to even.
db::Decimal cociente(__int128 numerador, __int128 denominador);

// The definition both kinds share: tables, header and line columns, the search, the posting and the
// words; the kind adds its own fields and its hand-off slot.
documentos::Definicion definicion(const Nombres &n);

}  // namespace ensamblajes

class TPantallaEnsamblaje : public TPantallaSalidaStock {
    Q_OBJECT

public:
    ~TPantallaEnsamblaje() override;

    // --- the product in the header ---------------------------------------------------------------
    QLineEdit *EdProducto = nullptr;       // "Producto:" (<cab>_CODBAR)
    QLineEdit *EdDescProducto = nullptr;   // <cab>_DESC, read only
    QLineEdit *EdCantidad = nullptr;       // "Cantidad :" (<cab>_CANT)
    QComboBox *CbUnidad = nullptr;         // <cab>_UNIDAD, the product's units

    // Whether the lines hold the totals (INVENTARIO / ENSAMBLES "FORMACIONES CON CANTIDADES TOTALES")
    // or the quantities of one base unit of product.
    bool totales() const { return totales_; }
    // The quantity typed (0 when none; a number too large throws db::DecimalOverflow).
    db::Decimal cantidad() const;
    // The factor of the product's unit (1 when it has none).
    db::Decimal factor_producto() const;

protected:
    TPantallaEnsamblaje(const documentos::Definicion &definicion, Modo modo, QWidget *parent);

    // The kind's header column: its prefix and `sufijo` ("CANT": "ENSA_CANT").
    QString columna(const char *sufijo) const;
    // The header column of the product's code as typed (<cab>_CODBAR; a production order's PROR_PRODUCTO).
    virtual QString columna_codigo() const { return columna("CODBAR"); }

    // The product's box (its code left hands it to tome_producto, unless the header is being shown).
    void cree_producto();
    // "Cantidad :" and the unit list.
    void cree_cantidad();
    // The header's rows of the product: "Producto:" with its box, "Cantidad :" with the quantity, the
    // unit, "Lote:" and the kind's lot boxes (`lote`); the keys go date, product, warehouse.
    void ponga_producto(std::initializer_list<QWidget *> lote);
    // The product's stock (TFExistencias) at the document's date, in `bodega` (all of them when empty).
    void existencias_producto(const QString &bodega = {});

    // The product typed is taken (its box left with a change).
    virtual bool tome_producto() = 0;

    void lea_configuracion() override;
    // The family's lines carry no taxes: a component's average cost at the document's date in the line's
    // unit, and a total of quantity × cost.
    db::Decimal costo_linea(const QString &articulo) override;
    documentos::MontosLinea montos_linea(const db::Decimal &costo) override;
    bool impuestos_incluidos() const override { return false; }
    // The product, quantity and units of the header as stored (units listed only in a new document).
    void muestre_producto();
    // The product's code, quantity and unit written back to the header.
    void escriba_producto();
    // A product code typed checked (the item check tells the user why not): false, with the box and
    // the header's product emptied, when it is not an item. `lotes`: whether it is kept by lots.
    bool producto_valido(const QString &codigo, QString &id, QString &descripcion, QString &unidad, bool &lotes);
    // A valid product into the header: its description, code, the unit list on `unidad` (of `unidades`,
    // added when missing), the unit and its factor.
    void ponga_datos_producto(const QString &id, const QString &descripcion, const QString &codigo,
                              const QStringList &unidades, const QString &unidad);
    // The unit chosen for `producto` checked against its units (an unknown one becomes the item's),
    // then the header's unit and factor.
    void tome_unidad_producto(const QString &producto, QString &unidad);
    // The lines removed before they are filled again.
    void vacie_lineas();
    // A product whose bill has no rows: with the composition modifiable the lines are left to the user
    // (true); otherwise "El producto indicado no tiene una composición.", the product is cleared and the
    // cursor goes back to it (false).
    bool sin_composicion(bool modificable);
    // The product lot's expiry box left: a date typed is written as the program shows dates; none, or
    // one that is no date, asks "Debe indicar la fecha de vencimiento del lote." and takes the cursor
    // back to the box (only when the cursor stayed on this screen).
    void pida_vencimiento(QLineEdit *vence);

    bool totales_ = true;
    bool cargando_producto_ = false;   // the header's boxes are being filled by the program
    QString producto_tomado_;          // the product the lines were last filled for
    documentos::CajaArticulo *caja_producto_ = nullptr;
};
