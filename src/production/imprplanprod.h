#pragma once

// Tfimprplanprod ("Imprime plan de producción"): prints one production plan (document type 27) on the
// user's layout of type 27 and the plan's prefix: the plan's header, one row per product line and
// component of its formula (with "Imprimir ensambles previos requeridos para el plan" ticked, also the
// formulas of the components that are themselves made), and, below them, the plan's consolidated
// materials with their stock and the quantity to order. The opener writes the plan's PLPR_ID as text
// into fdmInv->id_plan_produccion and shows the screen modally:
//
//     fdmInv->id_plan_produccion = QString::number(id);
//     fprincipal->abra_pantalla(QStringLiteral("Tfimprplanprod"), true);
//
// It draws as the assembly's print does (header pass, the product rows, then the consolidated rows in
// the place of the posting lines, totals pass, the annulled stamp on every page). The check box is read
// when F2 is pressed, so the rows printed are the ones the user chose. docs/produccion.md ("The plan
// print") lists the keywords.

#include "stock/imprinventario.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QCheckBox;

class Tfimprplanprod : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprplanprod(QWidget *parent = nullptr);

    QCheckBox *ckens = nullptr;

    // Reads the plan again: its rows with or without the assemblies required beforehand, its annulled
    // flag and its consolidated rows.
    void lea_plan(bool ensambles);
    // The print command: the rows as the check box asks for them now, then the run; the screen closes.
    void imprima(bool general) override;

    // The "ESENSAMBLE" mark of the current product row: its component is itself assembled.
    bool componente_ensamblado() const;

private:
    void vocabulario();
    QVariant consulte(const QString &sql, const QVariantList &params) const;
};
