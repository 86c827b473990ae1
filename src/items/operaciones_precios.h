#pragma once

// The operations of the price lists screen and of the formula screen, without a screen: the copy of
// a list, the bulk change of the settings of a list's item prices, the recalculation of the
// automatic lists, one list computed from another by a formula, the delete of a list with its
// prices; and what each of them copies to the other companies (TReplicador, letter "L", the running
// user's own login). Every value is bound; the screens only gather the inputs and show the outcome.
// docs/precios.md tells the whole story.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "shell/replicador.h"

#include <QDate>
#include <QList>
#include <QString>

namespace precios {

// A "Desde:" / "Hasta:" pair of the item ranges.
struct Par {
    QString desde, hasta;
    // From the empty text to "zz": no condition.
    bool abierto() const { return desde.isEmpty() && hasta == QStringLiteral("zz"); }
};

// The six ranges of the bulk change and of the formula: items, families, groups, sub-groups,
// brands and sub-brands.
struct Rangos {
    Par articulos, familias, grupos, subgrupos, marcas, submarcas;
    // Items: an empty "Hasta" takes "Desde"; both empty make the open range. Every other pair: with
    // either bound given both stay as typed (an empty one stays empty); with neither, the open range.
    void normalice();
};

// The bulk change of the settings of the price rows of one list (the prices are never touched).
struct CambioBloque {
    int lista = 0;
    QString automatico = QStringLiteral("S");
    db::Decimal margen, utilidad, comision, comision_monto;
    db::Decimal cantidad_minima = db::Decimal::fromScaled(1, 1);
    Rangos rangos;   // normalised by the caller
};

// One list computed from another.
struct Formula {
    int origen = 0, destino = 0;
    QString operacion = QStringLiteral("*");
    db::Decimal valor;
    int decimales = 0;
    QString iva;     // "SI" / "NO" / ""
    Rangos rangos;   // normalised by the caller
};

// A price row the recalculation changed, with what the other companies take of it.
struct PrecioCambiado {
    int lista = 0;
    QString articulo;
};

// COPIA_LISTA_PRECIOS on the company: the new list `destino` made from `origen`.
void copie_lista(db::Connection &empresa, int origen, int destino);

// The bulk change on the company in one transaction; answers the rows changed.
int cambie_en_bloque(db::Connection &empresa, const CambioBloque &cambio);
// The statement of the bulk change (with `?` for every value) and its values, in order; the same on
// the company and on every target.
QString sentencia_bloque(const CambioBloque &cambio, QVariantList &valores);

// CAMBIO_PRECIOS at `fecha` on the company in one transaction; answers the price rows it changed.
QList<PrecioCambiado> recalcule(db::Connection &empresa, const QDate &fecha);

// FORMULA_PRECIOS on the company. In the same transaction the switch of the database-side replication
// of the price lists (REPLICACION_CONFIGURA, kind 126) is turned off before and put back after, so a
// failure leaves it as it was.
void aplique_formula(db::Connection &empresa, const Formula &formula);
// The eighteen inputs of FORMULA_PRECIOS, in order.
QVariantList entradas_formula(const Formula &formula);

// A list and its prices deleted from the company, in one transaction.
void borre_lista(db::Connection &empresa, int lista);

// --- what the other companies get -------------------------------------------------------------------
// Every list header of the company (code, name, commission, days, validity, margin, utility,
// commission amount, VAT included, branch, automatic): updated where the target has the list,
// inserted where it has not. Lists deleted here are not deleted there.
TReplicador::Copia copia_encabezados(db::Connection &empresa);
TReplicador::Copia copia_nueva_lista(int origen, int destino);
TReplicador::Copia copia_borrado(int lista);
TReplicador::Copia copia_bloque(const CambioBloque &cambio);
// The rows the recalculation changed, with their settings; a row the target does not have is not
// created there.
TReplicador::Copia copia_recalculo(db::Connection &empresa, const QList<PrecioCambiado> &cambiados);
TReplicador::Copia copia_formula(const Formula &formula);

// True when the operations copy at once (items replicated, immediately).
bool replica_inmediata();
// The master protocol with the running user's own login, its progress on the status line and its
// outcome shown as the program does.
void replique(QChar letra, const QString &clave, const TReplicador::Copia &copia);

}  // namespace precios
