#pragma once

// Tfimprimeplicacion ("Imprimir Aplicación"): prints one customer application (type 43) on the layout
// its user designed for the application's prefix: its header, one line per document it touched (the
// header again on every page when the layout pages) and its totals, moved down by the lines of the last
// page; "F12:Email" sends its PDF to the customer. The application's consultation opens it with F2,
// after writing the id into Tfdmcar::id_aplicacion_cliente (taken and cleared here). It reads
// IMPR_APLICLIE (id). The keywords are TImpresionCartera's (docs/impresion_cartera.md).

#include "receivables/dmcar.h"
#include "receivables/impresioncartera.h"

#include <QSize>

class QWidget;

class Tfimprimeplicacion : public TImpresionCartera {
    Q_OBJECT

public:
    explicit Tfimprimeplicacion(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCartera kDocumento{
        43, Aplicacion, "Imprimir Aplicación", "la aplicación", QSize(372, 176), &Tfdmcar::id_aplicacion_cliente,
        "IMPR_APLICLIE", "APLICACION_CLIENTE", "APCL_ID", "APCL_ANULADO", nullptr, "Aplicación de créditos No. ",
        "Aplicación No. ", "Aplicacion No ", "-APLICACION No ", "Adjunto aplicación de cartera expedida a su nombre."};
};
