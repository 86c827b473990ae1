#pragma once

// The reference of the posting benchmarks: a document's voucher written bare, by the owner (a user
// writes vouchers only through the posting's procedures), as many local and NIIF lines as the posting
// wrote, with prepared inserts in one transaction and its commit. `vuelta` keeps each turn's voucher
// apart; the caller removes it afterwards (not timed).

#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <vector>

namespace comprobante_referencia {

inline int consecutivo(int vuelta) { return 900000 + vuelta; }

inline void escriba(db::Connection &admin, int vuelta, int tipo, int id, const QString &referencia, int lineasLocal, int lineasNiif)
{
    db::Transaction tr(admin);
    db::Statement h(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                       "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'EI', '0000', ?, '20261201', ?, ?)"));
    h.bindAll({consecutivo(vuelta), QStringLiteral("9%1").arg(vuelta, 5, 10, QLatin1Char('0')), tipo, id});
    h.execute();
    for (const QString &tabla : {QStringLiteral("COMPROBANTE_DETALLE"), QStringLiteral("COMPROBANTE_DETALLE_NIIF")}) {
        db::Statement l(tr, QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, "
                                           "SUBC_COD, CODE_CONCEPTO, CODE_REF, CODE_DEBITO, CODE_CREDITO, ARTI_COD) values "
                                           "(?, ?, '143505', '890900608', '01', '01', '01', 'Inventario', ?, ?, 0, ?)")
                               .arg(tabla));
        const int n = tabla.endsWith(QLatin1String("NIIF")) ? lineasNiif : lineasLocal;
        for (int i = 1; i <= n; ++i) {
            l.bindAll({consecutivo(vuelta), i, referencia, QVariant::fromValue(*db::Decimal::parse(QStringLiteral("3000"))),
                       QStringLiteral("BC%1").arg(i, 5, 10, QLatin1Char('0'))});
            l.execute();
        }
    }
    tr.commit();
}

inline void borre(db::Connection &admin, int vuelta)
{
    admin.execute(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consecutivo(vuelta)});
}

// F11 against its reference, by turns: `contabilice` posts the document (type, id) as F11 does and
// answers the voucher's IDC (0: the posting failed, and the turns stop); the voucher is then taken
// away (not timed) and the same voucher written bare (`referencia` its reference text) and removed.
// Answers false when a posting failed; fills both samples (milliseconds) and the lines of the voucher.
struct Turnos {
    std::vector<double> proyecto, referencia;
    int lineasLocal = 0, lineasNiif = 0;
};
inline bool turnos(db::Connection &admin, int vueltas, int tipo, int id, const QString &referencia,
                   const std::function<int()> &contabilice, Turnos &t)
{
    using reloj = std::chrono::steady_clock;
    auto cuente = [&](const char *tabla) {
        return admin.selectValue(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                                "where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                                     .arg(QLatin1String(tabla)),
                                 {tipo, id})
            .toInt();
    };
    for (int v = 0; v < vueltas; ++v) {
        auto t0 = reloj::now();
        const int idc = contabilice();
        auto t1 = reloj::now();
        if (idc == 0)
            return false;
        t.proyecto.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        t.lineasLocal = cuente("COMPROBANTE_DETALLE");
        t.lineasNiif = cuente("COMPROBANTE_DETALLE_NIIF");
        admin.execute(QStringLiteral("execute procedure ANULE_CONTABILIZACION ?, ?"), {tipo, id});

        t0 = reloj::now();
        escriba(admin, v, tipo, id, referencia, t.lineasLocal, t.lineasNiif);
        t1 = reloj::now();
        t.referencia.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        borre(admin, v);
    }
    return true;
}

}  // namespace comprobante_referencia
