#pragma once

// What the cash and receivables data modules share: their record sets over the company database, and
// the accounting area's services they post through (the accounting area lies above them and installs
// those services, contabilizacion.cpp).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QObject;

namespace db {
class ClientDataSet;
}

// A record set named `nombre`, fed by the provider `proveedor`, over `tabla` keyed by `clave` (both may
// be empty for a select over a procedure); `soloLectura` refuses every edit. Its SQL is the caller's
// constant.
db::ClientDataSet *conjunto_modulo(QObject *duenno, const QString &nombre, const QString &proveedor, const QString &sql,
                                   const QString &tabla, const QStringList &clave, bool soloLectura = false);

// A date bound as a parameter: null when it is not valid.
inline QVariant fecha_o_nula(const QDate &fecha)
{
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

// The posting contract (a document's procedure by name, with its NIIF twin) and the interface chooser
// of the module's own interface table.
struct EnlaceContable {
    std::function<int(int tipo, const char *procedimiento, int id, int interfaz, const QDate &fecha)> contabilice;
    std::function<int(QObject *modulo, int tipo, const QString &prefijo, bool elegir)> abre_interfaz;
};
