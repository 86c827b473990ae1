#pragma once

// Price revisions (document type 39): the prices of one price list compared with prices suggested from
// costs, the new prices chosen item by item and kept with the old ones (REVISION_PRECIOS and its lines
// REVPRECIOS_DETALLE, db/company/58_revision_precios.sql). Four screens: the search of one list's
// revisions (Tfbuscrevision), the new revision (Tfreviprecios), its consultation (Tfconsreviprecios)
// and its print (Tfimprrevision). docs/revision_precios.md tells the whole story. The revision is a kind
// of the document family (documents/definicion.h): its definition names its tables, columns, access
// options and words; its screens are the family's document screen and search; what is the kind's alone
// lives here: the list's branch, the right to create, void and confirm, and the copy of the new prices
// to the other companies.

#include "documents/definicion.h"
#include "platform/db/decimal.h"
#include "shell/replicador.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace revision_precios {

inline constexpr int kTipo = 39;

// The revision's definition (registered with the area's screens, or on first use).
const documentos::Definicion &definicion();
void registre_documento_revision();

// A new price for an item of the revised list.
struct Precio {
    QString articulo;
    db::Decimal nuevo;
};

// The branch of a list (its SUCU_ID, 0 for every branch).
int sucursal_lista(int lista);

// The new prices written on the other companies: only those of REPLICA_COMPANIA whose branch is 0 or
// the list's branch (branch 0 when `sucursal` is 0). For each company, one queue row "P" per item is
// written first (what the retry screen copies again: the item's prices), then every price in one
// transaction on the company with the replication login; the rows of a company reached go. A company
// not reached keeps its rows and the next one is tried. Nothing is shown.
TReplicador::Resultado replique(int lista, int sucursal, const QList<Precio> &precios,
                                const std::function<void(const QString &texto)> &avance = {});

// The company copies the revisions at once: INVENTARIO/ARTICULOS "REPLICAR CAMBIOS EN ARTICULOS" "SI"
// and "REPLICACION INMEDIATA ..." "INMEDIATA".
bool replicacion_inmediata();

// Whether the user may create, void and confirm revisions (FACTURACION, option 3).
bool acceso_revision();

}  // namespace revision_precios
