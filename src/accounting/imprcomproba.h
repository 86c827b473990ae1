#pragma once

// Tfimprcomproba ("Imprimir comprobante"): prints one accounting voucher on the user's layout of
// document type 1 whose prefix is the voucher type (F2, Enter), or on the general layout "0000"
// (F10), with its local lines or, with "Cuentas NIIF" checked, its NIIF lines. The voucher editor
// opens it modally after a save or in place of one:
//
//     fdmcnt->id_comprobante = QString::number(consec);
//     auto *w = qobject_cast<QDialog *>(RegistroPantallas::instancia().crear("Tfimprcomproba", this));
//     w->exec();   // closes itself after every print attempt (or Esc)
//
// The rows come from IMPR_COMPROBANTE / IMPR_COMPROBANTE_NIIF (one per line, the header repeated);
// the keywords are listed in docs/comprobantes.md. A voucher type whose vouchers do not print on a
// layout (FTO other than "S") prints the fixed report "Comprobante" (letter) or "Comprobantemed" (half
// page) of Contabilidad/Reportes. The screen does not clear id_comprobante.

#include "platform/db/decimal.h"
#include "shell/impresorformato.h"

class QCheckBox;
class QLabel;
class QPushButton;

class Tfimprcomproba : public TImpresionDocumento {
    Q_OBJECT

public:
    explicit Tfimprcomproba(QWidget *parent = nullptr);

    bool functionKey(int key) override;
    // F2 (general = false) or F10: reads the rows, prints, closes the screen. True when printed.
    bool imprima_comprobante(bool general);

    QString id_comprobante;
    // The fixed report's last run: what it drew and the PDF written when impresor->salida_pdf is set.
    const print::Document &documento_reporte() const { return reporte_; }
    QString archivo_reporte() const { return archivo_reporte_; }
    db::Decimal SumDb() const { return SumDb_; }
    db::Decimal SumCr() const { return SumCr_; }

    QLabel *LbTexto = nullptr;
    QCheckBox *ChNiif = nullptr;
    QPushButton *BtImprimir = nullptr, *BtSalir = nullptr;

private:
    void vocabulario();
    bool lea_filas();
    bool reporte_fijo();

    db::Decimal SumDb_{0}, SumCr_{0};
    QStringList columnas_;
    QList<QVariantList> valores_;
    print::Document reporte_;
    QString archivo_reporte_;
};
