#pragma once

// TCertificadoSorteo: what an invoice's print (Tfimprfactura) draws after the invoice, each on a layout
// engine of its own reduced to one header pass on one page, one print job each:
// - the certificate of the withholding at source the customer made on the invoice: the first layout of
//   type 82 whatever its prefix, the first row of IMPR_CERTRETE (invoice id);
// - the raffle tickets the invoice earned: the rows of IMPR_SORTEO (invoice id), given to the invoice by
//   ASIGNE_BOLETAS the first time they are read, each on the layout of type 84 of its prefix. The rows
//   are read once and walked once: a screen kept open for further copies prints no ticket twice.
// Neither job counts a copy of the invoice. When the invoice goes out as a PDF for an e-mail, the
// certificate goes to a PDF file of its own beside the invoice's (never over it) and the tickets still go
// to the printer. docs/impresion_ventas.md lists both vocabularies.

#include "sales/impresionventa.h"
#include "shell/impresorformato.h"

#include <QList>
#include <QObject>
#include <QString>

class TCertificadoSorteo : public QObject {
    Q_OBJECT

public:
    // `factura` is the engine of the invoice's print: its print rows give the certificate's customer
    // name and the jobs' titles, its e-mail mode the certificate's.
    TCertificadoSorteo(TImpresorFormato *factura, QObject *parent = nullptr);

    TImpresorFormato *certificado = nullptr;   // layout type 82
    TImpresorFormato *sorteo = nullptr;        // layout type 84

    // The certificate's row of invoice `id`.
    void lea_certificado(int id);
    // Gives invoice `id` its tickets when it has none yet (`asignar`), then reads them; the first one
    // is the current one.
    void lea_boletas(int id, bool asignar);

    // How a step ended: Hecho (printed, or nothing to print), or Cancelado: on a machine without
    // printers each job offers the print options (preview, files) as the invoice's does, and the user
    // cancelled them (the rest is not printed and the print screen closes).
    enum class Resultado { Hecho, Cancelado };
    // The certificate: "No se encontró el formato de impresión del certificado." without a layout.
    Resultado imprima_certificado();
    // The tickets from the current one to the last, when the current one has a prefix; a prefix without
    // a layout says "No se encontró el formato de impresión del sorteo con prefijo " + the prefix and
    // the others still print.
    Resultado imprima_boletas();

    int boletas() const { return int(boletas_.size()); }
    int boleta_actual() const { return actual_; }
    // The certificate's PDF of the last e-mail mode print ("" when none).
    QString archivo_certificado() const { return archivo_certificado_; }
    // Forgets it: a print command that prints no certificate attaches none.
    void olvide_certificado() { archivo_certificado_.clear(); }
    // Every certificate and ticket job of the screen, in order.
    const QList<TImpresionVenta::Corrida> &corridas() const { return corridas_; }

private:
    void vocabulario_certificado();
    void vocabulario_sorteo();
    // Drops every keyword of the engine but `claves`: any other keyword prints nothing on these layouts.
    static void deje_solo(TImpresorFormato *impresor, const QStringList &claves);
    Resultado corra(TImpresorFormato *impresor, bool pdf);
    QString numero_factura() const;

    TImpresorFormato *factura_ = nullptr;
    QList<TImpresorFormato::Fila> boletas_;
    int actual_ = 0;
    QString archivo_certificado_;
    QList<TImpresionVenta::Corrida> corridas_;
};
