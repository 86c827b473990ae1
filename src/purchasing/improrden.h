#pragma once

// Tfimprorden ("Impresión de ordenes de compra"): prints one purchase order (type 23) on the layout its
// user designed for the order's prefix, and sends it to the supplier by e-mail as a PDF. The order's
// consultation opens it, modally, after writing the order id into Tfdmcmp::id_orden_compra_impresion
// (taken and cleared here); the consultation decides whether an unapproved order may be printed.
//
// The window (359 x 178, centred on the main window's client area): the group "Rango de Bodegas" with
// "Desde:" (bodini) and "Hasta:" (Bodfin), each offering the warehouses as code and name, the box
// "Imprimir una página por cada bodega" (ckpagina), the text "Prepare la impresora y presione Imprimir
// para generar la orden" and the buttons "F2: Imprimir", "ESC: Salir" and "F12:Email".
//
// The cursor starts in "Desde:"; Enter walks the range and the box to the print button.
//
// A print run (F2, Enter on the print button, the e-mail's run):
//   1. the annulled state of the order (it is read afresh at every run);
//   2. the range: both boxes empty, "0" to "zz"; else the two codes as typed (one may be empty, and
//      then, with only "Desde:" typed, no warehouse lies in the range);
//   3. the rows of IMPR_ORDENCMP (id, first, last): each line of the order whose own warehouse lies
//      in the range;
//   4. unsplit: one document over those rows. Split ("Imprimir una página por cada bodega"): the
//      layout of the first row's prefix must exist (else "No se encontró el formato de impresión."),
//      then one complete document per warehouse of the warehouse list (its current order: by name,
//      unless the warehouse screen re-sorted it) from first to last that has rows: its header, its
//      rows, its totals with its own "SUMA CANTIDADES", "PESO TOTAL" and "TOTAL CONSUMO", pages from 1.
//      On paper each is a job of its own; in the e-mail all of them are one PDF;
//   5. the screen closes (the e-mail's run: once the e-mail has ended).
//
// The e-mail ("F12:Email", a button: Tab reaches it, Space presses it): the port GENERAL / GENERAL
// "PUERTO TCP PARA ENVIO DE CORREO ELECTRONICO" (empty: 25; not a whole number: the error, nothing
// sent), the user's mail account and the supplier's TERC_EMAIL (either missing: "Debe configurar una
// cuenta de correo para el usuario.", nothing printed, the screen stays), then the print run to
// "Orden de compra No " + prefix + number + ".PDF" in the installation folder and the message through
// Tfenviocorreo::envie_documento_correo: the copy COMPRAS / ORDENES "CUENTA PARA ENVIAR COPIA DEL CORREO
// ELECTRONICO DE ORDENES DE COMPRA", the subject company + "-ORDEN DE COMPRA No " + prefix + number, the
// order's letter with the footer and signature of COMPRAS / ORDENES. No layout: nothing is sent (an older
// PDF of that name never goes in its place). docs/impresion_compras.md tells the whole.

#include "platform/print/document.h"
#include "platform/ui/lookupedit.h"
#include "purchasing/impresioncompra.h"

#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

class Tfimprorden : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprorden(QWidget *parent = nullptr);

    QGroupBox *GbBodegas = nullptr;   // "Rango de Bodegas"
    QLineEdit *bodini = nullptr;      // "Desde:"
    QLineEdit *Bodfin = nullptr;      // "Hasta:"
    QCheckBox *ckpagina = nullptr;    // "Imprimir una página por cada bodega"
    QPushButton *BtEmail = nullptr;   // "F12:Email"

    void imprima(bool general) override;
    // "F12:Email": true when the server took the message.
    bool envie_correo();
    bool en_correo() const { return en_correo_; }

    // The warehouses of the list, in its current order (code, name).
    static QList<ui::LookupEntry> lista_bodegas();
    // The range a print run takes from the two boxes.
    void rango(QString &desde, QString &hasta) const;

    // What each job of the last print run drew (a split print on paper: one per warehouse).
    const QList<print::Document> &documentos() const { return documentos_; }

    static constexpr const char *kTituloArchivo = "Orden de compra No ";

private:
    // The print run without closing the screen: true when something was printed or written.
    bool corra();
    // The order's letter to its supplier.
    QString cuerpo_correo(const QString &proveedor, const QString &documento, const QString &fecha) const;

    bool en_correo_ = false;
    QList<print::Document> documentos_;
};
