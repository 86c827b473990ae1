#pragma once

// Tfimprutero ("Imprimir rutero"): prints one route sheet (type 37) on the layout its user designed for
// the sheet's prefix, or on the valued layout "VALR". The route sheet editor (after a save, "F2:
// Imprimir", "F4: Aseguradora"), the search's "F7: Valorizado" and the legalisation open it modally by
// its class name, after writing the sheet's id into Tfdmfact::id_rutero_impresion (taken and cleared
// here) and setting Tfdmfact::rutero_valorizado for the valued layout (read, left as the caller set it):
//
//     fdmfact->id_rutero_impresion = QString::number(id);
//     fdmfact->rutero_valorizado = true;
//     RegistroPantallas::instancia().crear(QStringLiteral("Tfimprutero"), this) -> exec();
//
// The rows are IMPR_RUTERO (id): one per invoice of the sheet, the sheet's values on each. The header
// and totals passes print the sheet's keywords, the detail pass one line per invoice, FORM_NROITEMS a
// page; a full page of a layout of several pages (FORM_PAGINAS "S") ends with "PASAN" 100 units left of
// the layout's "TOTAL MONTO" item and goes on on a new page with the header again; a one-page layout
// prints the invoices that fit. Zero figures print only with FACTURACION / DOCUMENTOS "IMPRIMIR
// CANTIDADES Y PRECIOS EN CERO" "SI"; an annulled sheet gets the annulled stamp. F2 and Enter print,
// Esc closes; after a print the screen closes unless FACTURACION / DOCUMENTOS "ESPERAR PARA IMPRIMIR
// VARIAS COPIAS DE LOS DOCUMENTOS" is "SI". docs/ruteo.md, "Route sheet print", lists the keywords.

#include "platform/db/decimal.h"
#include "shell/impresorformato.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

class Tfimprutero : public TImpresionDocumento {
    Q_OBJECT

public:
    explicit Tfimprutero(QWidget *parent = nullptr);

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtSalir = nullptr;

    // The sheet's id as the slot held it ("" when there was none), and the valued flag as read.
    QString id_rutero;
    bool valorizado() const { return valorizado_; }
    bool anulado() const { return impresor->anulado; }
    // The layout's prefix a print takes: "VALR" for the valued print, else the sheet's.
    QString prefijo_formato() const { return impresor->prefijo_formato; }
    // How many invoices the sheet prints.
    int facturas() const { return facturas_; }

    // The sums over the sheet's invoices (empty when none has the figure).
    std::optional<db::Decimal> SumTotal, SumCart, SumDev, SumBase, SumRdc;

    void imprima(bool general) override;

private:
    void vocabulario();
    // The first column of the first row of an audit look-up of the sheet, its id bound; empty for none.
    QString auditoria(const char *sql);

    bool valorizado_ = false;
    int facturas_ = 0;
};
