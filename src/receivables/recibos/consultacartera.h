#pragma once

// What the consultations of the customer account documents (a debit note 41, a credit note 42, an
// application 43, an advance 45) share. They are the receivable side's twins of the supplier account
// documents and stand on the same screen (TConsultaCxp: the third party, here "Cliente:", the amounts, the
// total and the net value); each kind adds its own leaves.
//   - the kind: another module registers it (solo_consulta) and this program only consults it, through its
//     slot of the receivables data module (Tfdmcar), which its print reads too; the header's columns by
//     the kind's prefix of columns; posted (when the kind posts) with the receivables interfaces of its
//     prefix (Tfdmcar::abre_interfaz), the rights under "CARTERA";
//   - the collector's and the seller's names, within the user's branch (and the company-wide ones) where
//     the kind asks it.

#include "purchasing/consultacxp.h"

#include <QString>
#include <QVariant>

namespace documentos {
struct Definicion;
}

namespace cartera {

documentos::Definicion definicion_cartera(int tipo, const char *tabla, const char *columnas, const char *clase_consulta,
                                          const char *clase_impresion);

// The name of collector (COBRADORES) or seller (VENDEDORES) `codigo`; empty for none. With
// `por_sucursal`, and a user of a branch, only one of that branch or of every branch (SUCU_ID 0) is named.
QString nombre_cobrador(const QVariant &codigo, bool por_sucursal = false);
QString nombre_vendedor(const QVariant &codigo, bool por_sucursal = false);

}  // namespace cartera
