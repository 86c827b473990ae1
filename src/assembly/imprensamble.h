#pragma once

// Tfimprensamble ("Imprimir ensamble"): prints one assembly (document type 15) on the user's layout of
// type 15 and the assembly's prefix: the assembled product with its quantity, lot and warehouse, the
// operator and machine, the remnant, one row per component consumed, and the lines of the voucher that
// posted the assembly. The opener writes the assembly's ENSA_ID as text into the assembly's found-id
// slot (fdmInv->id_ensamble) and shows the screen modally:
//
//     fdmInv->id_ensamble = QString::number(id);
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprensamble"), this);
//     static_cast<QDialog *>(w)->exec();   // closes itself after one print run (or Esc)
//
// It draws as the entry's print does (header pass, the components, the posting lines, totals pass, the
// annulled stamp on every page; the layout's printer is a logical name of impresoras.cfg), with the
// assembly's rows (IMPR_ENSAMBLE) and keywords. It has no general layout (F10 does nothing) and its
// observations print as one line. docs/impresion_ensambles.md lists the keywords.

#include "platform/db/decimal.h"
#include "stock/imprinventario.h"

#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstddef>

class TfdmInv;

class Tfimprensamble : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprensamble(QWidget *parent = nullptr);

    // Of the current row: the component's total with its taxes (TOTAL + IVAMONTO + CONSUMO).
    db::Decimal Totitcon() const;
    // Over every row of the document (not the page's): the lines' VAT and consumption tax.
    db::Decimal SumConsumo() const { return SumConsumo_; }
    // The observations as one line: their line breaks become blanks.
    QVariant observaciones() const;

    // What a kind of the assembly's family prints its own way: the disassembly's print is this one with
    // its document type, texts, rows and keywords.
    struct TipoImpresion {
        int tipo;                        // 15
        const char *objeto;              // "Tfimprensamble"
        const char *caption, *aviso;     // "Imprimir ensamble", the screen's text
        QSize tamano;
        QString TfdmInv::*ranura;        // &TfdmInv::id_ensamble
        const char *procedimiento, *tabla, *clave, *anulado;   // IMPR_ENSAMBLE, ENSAMBLES, ENSA_ID, ENSA_ANULADO
        const char *titulo, *titulo_archivo;                   // "Ensamble No. ", "Ensamble "
        const Columna *columnas;
        std::size_t n_columnas;
        // The voucher lines' account and party names are not read: their keywords print nothing.
        bool sin_nombres_contables;
    };
protected:
    Tfimprensamble(const TipoImpresion &tipo, QWidget *parent);

private:
    void vocabulario(const TipoImpresion &tipo);

    db::Decimal SumConsumo_{0};
};
