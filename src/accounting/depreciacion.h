#pragma once

// The database side of the depreciation screens (docs/depreciacion.md): the save of a run or a
// disposal header with its units in one transaction, posted by GRABE_DEPRECIACION with its voucher;
// the deletion of a header with its voucher; the units-of-production assets a run asks units for.
// Every value is bound; what the database refuses comes back as a db::DbError.

#include <QList>
#include <QString>

namespace depreciacion {

// Document types of the vouchers (ENCO_TIPOREF).
constexpr int kTipoDepreciacion = 120;
constexpr int kTipoBaja = 121;

struct Encabezado {
    QChar clase = QLatin1Char('D');   // 'D' a run, 'B' a disposal
    QString fecha;                     // "YYYYMMDD" of the working period
    QString tipo, prefijo;             // voucher type and prefix
    QString concepto, referencia;
    QString activo;                    // the asset of a disposal
};

struct Unidades {
    QString activo;
    int unidades = 0;
};

struct Resultado {
    int id = 0;
    int comprobante = 0;   // ENCO_CONSEC of the voucher posted
    QString numero;        // the voucher's number, taken from the prefix at the save
};

// Takes the id (CAMBIE_ID_DEPRECIA), writes the header and its units and posts them, all in one
// transaction (run again on a conflict with another user's save). Throws db::DbError when the
// database refuses; nothing is then stored.
Resultado grabe(const Encabezado &encabezado, const QList<Unidades> &unidades);

// Deletes a run or a disposal together with its voucher (the database's delete trigger).
void borre(int id);

// ULTIMA_DEPRECIACION_UNIDADES at the date: the units-of-production assets due, in the order given.
struct Pendiente {
    QString activo;
    QString fecult;   // "YYYYMMDD" of its last run, empty when none
    int unirest = 0;
};
QList<Pendiente> pendientes_unidades(const QString &fecha);

}  // namespace depreciacion
