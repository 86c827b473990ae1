#pragma once

// What the customer screens (Tfnvocliente, Tfmodcliente) do with the database besides their record:
// a third party made a customer, the checks of a branch's seller, collector and district against the
// user's branch, the day sets of a zone, the lists that follow the user's branch, and the copy of a
// customer to the other companies of the group (queue letter "T"). The week's days as sets of bits
// are diassemana's (parties/diassemana.h). Every value is a bound parameter; docs/clientes.md tells
// the rules.

#include "shell/replicador.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace cliente {

// --- the role -----------------------------------------------------------------------------------
// The third party becomes a customer: its flag and a customer row (code = NIT, state "A",
// withholdings 0) in one transaction. A customer row kept from an earlier time stays as it was.
void marque_cliente(db::Connection &empresa, const QString &nit);

// --- checks of a branch row ---------------------------------------------------------------------
// Whether the code names an active seller (collector, district) open to the user's branch
// (`agencia` 0: any branch).
bool vendedor_valido(db::Connection &empresa, int vendedor, int agencia);
bool cobrador_valido(db::Connection &empresa, int cobrador, int agencia);
bool zona_valida(db::Connection &empresa, const QString &zona, int agencia);

inline const QString kVendedorInvalido =
    QStringLiteral("El vendedor indicado no existe, no esta activo o no esta asociado a la agencia.");
inline const QString kCobradorInvalido =
    QStringLiteral("El cobrador indicado no existe, no esta activo o no esta asociado a la agencia.");
inline const QString kZonaInvalida = QStringLiteral("La zona indicada no existe o no esta asociada a la agencia.");

// --- a zone's days ------------------------------------------------------------------------------
struct DiasZona {
    QVariant visita, llamada, entrega;   // null where the zone has none
};
std::optional<DiasZona> dias_zona(db::Connection &empresa, const QString &zona, const QString &subzona);

// The accounts a district gives its customers: ZONA_CTACLIENTE, ZONA_CTAVENTAS, ZONA_CTARTFTE,
// ZONA_CTARIVA, ZONA_CTARICA, in that order; nothing for an unknown district.
std::optional<std::array<QString, 5>> cuentas_zona(db::Connection &empresa, const QString &zona);

// The highest contact number of the third party, 0 without contacts.
int ultimo_contacto(db::Connection &empresa, const QString &nit);

// --- lists following the user's branch ----------------------------------------------------------
struct Opcion {
    QString codigo, nombre;
};
QList<Opcion> vendedores(db::Connection &empresa, int agencia);
QList<Opcion> cobradores(db::Connection &empresa, int agencia);
QList<Opcion> listas_precios(db::Connection &empresa, int agencia);
QList<Opcion> zonas(db::Connection &empresa, int agencia, bool filtrar);
// The price list marked as the default among those the user sees; empty when none is.
QString lista_predeterminada(db::Connection &empresa, int agencia);

// --- the asset handed to the lent-asset screens ------------------------------------------------
// --- the copy to the other companies ------------------------------------------------------------
// CARTERA/CLIENTES "REPLICAR CAMBIOS DE CLIENTES" = "SI".
bool replicacion_activa();
// The copy of the third party and its customer row, read now from the company: two "update or
// insert" statements, every value bound. Empty when the NIT is not a customer here.
TReplicador::Copia copia_cliente(db::Connection &empresa, const QString &nit);
// The master protocol with the letter "T" over every company of REPLICA_COMPANIA.
TReplicador::Resultado replique_cliente(const QString &nit, std::function<void(const QString &)> avance = {});
// The retry screen's copy for "T" rows.
void registre_copia_cliente();

}  // namespace cliente
