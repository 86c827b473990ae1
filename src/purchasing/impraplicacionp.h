#pragma once

// Tfimpraplicacionp ("Imprimir Aplicación"): prints one supplier application (type 53) on the layout its
// user designed for the application's prefix: its header, one line per document it applies to, the lines of
// the voucher that posted it and the closing block, moved down by the lines. The application's consultation
// opens it with F2, after writing the application id into Tfdmcxp::id_aplicacion_proveedor (taken and
// cleared here). It reads IMPR_APLIPROV (id) and IMPR_CONTABILIZACION (53, id). The keywords are
// TImpresionCompra's of the supplier account's documents (docs/impresion_cxpagar.md).

#include "purchasing/dmcxp.h"
#include "purchasing/impresioncompra.h"

#include <QSize>

class QWidget;

class Tfimpraplicacionp : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimpraplicacionp(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCxpagar kDocumento{
        53, Aplicacion, "Imprimir Aplicación", "la aplicación", QSize(358, 140),
        &Tfdmcxp::id_aplicacion_proveedor, "IMPR_APLIPROV", "APLICACION_PROVEDOR", "APPR_ID", "APPR_ANULADO", true,
        "Aplicación de crédito No. ", "Aplicación Proveedor No. ", "Output Options", "Report Preview"};
};
