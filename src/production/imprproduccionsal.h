#pragma once

// Tfimprproduccionsal ("Imprimir salidas a producción"): prints one material exit to production
// (document type 28) as the production order's print does, on the order's layouts (type 19, the
// prefix of the exit's order) and with the order's keywords. Its rows come from
// IMPR_PRODUCCION_SAL(id): the order's header, printed under the order's prefix and number, the exit's
// date, warehouse and remarks, and the exit's own lines; the annulled stamp follows the exit, and the
// registration keywords are the exit's (type 28). It prints as the exit: its title is "Salida de
// materia prima No. " and the PDF is named "Salida de materia prima " with the exit's own prefix and
// number. The opener writes the exit's PRSA_ID as text into fdmInv->id_salida_produccion and shows the
// screen modally. docs/produccion.md ("Material exits").

#include "production/imprproduccion.h"

class QWidget;

class Tfimprproduccionsal : public Tfimprproduccion {
    Q_OBJECT

public:
    explicit Tfimprproduccionsal(QWidget *parent = nullptr);
};
