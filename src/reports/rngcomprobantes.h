#pragma once

// The lists of the inventory documents, project "comprobantes" (docs/comprobantes_reportes.md):
//
// "Comprobantes cronológicos" (Tfrngcronologico, REP_COMPROBANTES_INV): the documents of the kinds
// ticked dated within a period, optionally line by line and with the annulled ones, within a prefix
// range. Reports "ComprobantesTot", "ComprobantesDet" and "ComprobantesDetAj" (the adjustments' layout,
// with the stock before each line and what the line moved).
//
// "Consecutivo de Comprobantes" (Tfrngconsecutivoinv, REP_CONSECUTIVOS_INV): the documents of the kinds
// ticked within a prefix range and a number range, whatever their date, for checking the numbering.
// Reports "ConsecutivoTot", "ConsecutivoDet" and "ComprobantesDetAj".
//
// Both have the same eight kind boxes, whose values add up to the kinds' mask (bit k is kind 11 + k),
// the detail and annulled boxes, the branch and the title; `Ajuste` is worked out on each row.

#include "platform/db/decimal.h"
#include "reports/rangoreporte.h"

#include <QVariant>

class QCheckBox;
class QLineEdit;

namespace reportes {

// The computed column `Ajuste`: what the line moved in its warehouse (the procedures' MOVIDO: an
// entry's quantity, an exit's as a negative one, an adjustment's difference, new less old, nothing for
// a count), taken as currency of four decimals, exactly; empty (a document's row) is 0.
db::Decimal ajuste_comprobante(const QVariant &movido);

}  // namespace reportes

// What both lists share: the kind boxes, the detail and annulled boxes, the per-user prefix filter,
// `Ajuste`, and the title composed on entering the title box.
class TRangoComprobantes : public TRangoReporte {
    Q_OBJECT

public:
    // box "Comprobantes"
    QCheckBox *Entr = nullptr, *Sali = nullptr, *Tras = nullptr, *Ajus = nullptr;
    QCheckBox *Ensa = nullptr, *Dese = nullptr, *Rese = nullptr, *Orde = nullptr;
    QCheckBox *CkDetalle = nullptr;    // "Detalle de comprobantes"
    QCheckBox *CkAnulados = nullptr;   // "Anulados"

    // The sum of the values of the kind boxes ticked.
    int mascara() const;

protected:
    TRangoComprobantes(reportes::Marco marco, QWidget *parent);

    // Where the leaf puts its bounds (above the kind boxes).
    QGridLayout *limites() const { return limites_; }
    // Called at the end of the leaf's constructor.
    void termine_comprobantes();
    // The user whose prefixes the list keeps, when the company filters prefixes by user; else null.
    QVariant usuario_prefijos() const;
    // The statement's end: `Ajuste` worked out on each row.
    void agregue_ajuste(ConsultaReporte &c) const;
    // "ComprobantesDetAj" for the detail with the adjustments ticked, else `detalle` or `total`.
    QString reporte_segun(const QString &detalle, const QString &total) const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QGridLayout *limites_ = nullptr;
};

class Tfrngcronologico : public TRangoComprobantes {
    Q_OBJECT

public:
    explicit Tfrngcronologico(QWidget *parent = nullptr);

    QLineEdit *Pref = nullptr, *Prefhasta = nullptr;   // "Prefijos:" "Desde:" "Hasta:"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;
};

class Tfrngconsecutivoinv : public TRangoComprobantes {
    Q_OBJECT

public:
    explicit Tfrngconsecutivoinv(QWidget *parent = nullptr);

    QLineEdit *PrefIni = nullptr, *PrefFin = nullptr;   // " Rango de prefijos"
    QLineEdit *NumIni = nullptr, *NumFin = nullptr;     // "Rango de números "

protected:
    void antes_de_consulta() override;
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;

private:
    // The bounds of the run: null at an end left empty, both null for a pair left empty.
    reportes::Rango prefijos_, numeros_;
};
