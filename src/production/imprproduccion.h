#pragma once

// Tfimprproduccion ("Imprimir orden de producción"): prints one production order (document type 19)
// on the user's layout of type 19 and the order's prefix: the customer, the product with its quantity,
// lot and warehouse, the delivery and set-up dates, cycle, set-up hours and days, weight, the order's
// total and its total in words, and one row per material line. The opener writes the order's PROR_ID
// as text into fdmInv->id_orden_produccion and shows the screen modally:
//
//     fdmInv->id_orden_produccion = QString::number(id);
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprproduccion"), this);
//     static_cast<QDialog *>(w)->exec();
//
// It draws as the assembly's print does (header pass, the lines, totals pass, the annulled stamp on
// every page) without posting lines, and besides:
// - a full page of lines ends with "PASAN" 100 units left of the layout's "TOTAL FACTURA" item (which
//   may be marked not to print: it only gives the place); without that item, under the page's rows;
// - number items print nothing when their value is empty or zero;
// - FACTURACION / PEDIDOS "CODIGO DE LA SEGUNDA IMPRESORA" other than "Predeterminada" (or empty) prints
//   a second copy on that logical printer;
// - with FACTURACION / DOCUMENTOS "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS" = "SI" the
//   screen stays open after a print, and F2 prints again; otherwise it closes.
// docs/produccion.md ("The print") lists the keywords.

#include "platform/print/output.h"
#include "stock/imprinventario.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class Tfimprproduccion : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprproduccion(QWidget *parent = nullptr);

    // The print command: the run, the second copy when the company has a second printer, then the
    // screen closes unless it waits for further copies.
    void imprima(bool general) override;

    // Whether the run in progress is the second copy.
    bool segunda_corrida() const { return impresor->segunda_impresora; }
    // The runs of the screen's print commands, in order (each a print, a preview or a file).
    const QList<print::ReportJob> &corridas() const { return corridas_; }

    // The order's total in words ("TOTAL ORDEN LETRAS"): empty for 0 or less.
    QVariant total_letras() const;
    // The item's short description ("ARTICULO DESCRIPCION CORTA") of the current row.
    QVariant descripcion_corta() const;

protected:
    // What a document printed on the order's layouts and words is: the window's words, the slot its id
    // comes from, its print procedure (the columns of IMPR_PRODUCCION), the table and columns of its
    // annulled flag, the document type of its registration keywords (its own, not the order's), the
    // words of its title and file name (followed by its own PREF and NUMERO), and, for a document other
    // than the order, the columns of its order's prefix and number: the layout is that prefix's and
    // "PREFIJO", "NUMERO" and "NUMERO BARRAS" print them.
    struct Documento {
        const char *nombre;        // the screen's object name
        const char *caption;
        const char *texto;
        QString TfdmInv::*ranura;
        const char *procedimiento;
        const char *tabla;
        const char *clave;
        const char *anulado;
        int tipo_auditoria;
        const char *titulo;          // "Orden producción No. "
        const char *titulo_archivo;  // "Orden producción "
        const char *prefijo_orden = nullptr;
        const char *numero_orden = nullptr;
    };
    Tfimprproduccion(const Documento &documento, QWidget *parent);

private:
    void vocabulario();
    bool corra();

    QList<print::ReportJob> corridas_;
};
