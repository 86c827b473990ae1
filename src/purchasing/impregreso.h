#pragma once

// Tfimpregreso ("Imprimir egreso"): prints one disbursement (type 62) on the layout its user designed
// for the disbursement's prefix, or, when the payment went through a bank and CAJA / EGRESOS "IMPRIMIR
// CON FORMATO DEL CHEQUE SI EL PAGO ES DEL BANCO" is "SI", on the cheque's layout (type 72) or the bank
// withdrawal's (73) of the bank movement's prefix, so that the form itself is filled; F10 prints on the
// general layout "0000" of the type last used (62 before any print); F12 sends the disbursement's PDF to
// its beneficiary. The disbursement's consultation opens it with F2 after writing the id into
// Tfdmcja::id_egreso_impresion (taken and cleared here). It reads IMPR_EGRESO (id), IMPR_FORMAPAGO (62,
// id), IMPR_CONTABILIZACION (62, id) and IMPR_CRUCES (62, id) and draws the four side by side. The
// keywords, the choice of layout and the extra cheque: docs/impresion_egresos.md.

#include "receivables/dmcja.h"
#include "receivables/impresioncaja.h"

#include <QString>

class QWidget;

class Tfimpregreso : public TImpresionCaja {
    Q_OBJECT

public:
    explicit Tfimpregreso(QWidget *parent = nullptr);

    // The layout the next print command takes (F10 aside): its type (62, 72, 73) and prefix.
    struct Eleccion {
        int tipo = 62;
        QString prefijo;
    };
    Eleccion elija_formato() const;
    // The type and prefix of the layout of the last print (62 and the disbursement's prefix before any).
    int tipo_impreso() const { return tipo_ultimo_; }
    QString prefijo_impreso() const { return prefijo_ultimo_; }
    // Whether the last print command also printed the extra cheque.
    bool cheque_adicional() const { return cheque_adicional_; }

    // The amount in words padded with "*" to 255 characters (a longer text stays as it is).
    static QString letras_con_asteriscos(const QString &letras);

protected:
    bool corra(bool general) override;

private:
    void agregue_vocabulario_egreso();
    QVariant banco(const char *columna) const;

    int tipo_ultimo_ = 62;
    QString prefijo_ultimo_;
    bool cheque_adicional_ = false;

    static constexpr DocumentoCaja kDocumento{62,
                                              "Imprimir egreso",
                                              &Tfdmcja::id_egreso_impresion,
                                              "IMPR_EGRESO",
                                              "EGRESOS",
                                              "EGRE_ID",
                                              "EGRE_ANULADO",
                                              "Comprobante de egreso No. ",
                                              true,
                                              true,
                                              "el egreso",
                                              "Egreso No ",
                                              "-EGRESO No ",
                                              "Adjunto egreso expedido a su nombre."};
};
