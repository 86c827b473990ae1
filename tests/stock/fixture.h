#pragma once

// A fresh copy of the demo company for each test, opened the way the program opens it (a user of the
// program, with the program's role), with helpers to write stock effects and read figures back.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/rights.h"
#include "support/location.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <ostream>

namespace db {
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString().toStdString(); }
}  // namespace db

using db::Decimal;

inline Decimal D(const char *text)
{
    std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(text));
    if (!d)
        throw std::invalid_argument(text);
    return *d;
}

// A decimal column as the program reads it; NULL reads as 0.
inline Decimal dv(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return *Decimal::parse(v.toString());
}

inline QVariant qd(Decimal d) { return QVariant::fromValue(d); }

class StockTest : public ::testing::Test {
protected:
    TestLocation loc;
    db::Connection c{QStringLiteral("Velquor")};

    // comoDueno: `c` is the database's owner, for the tests of the ledger's own procedures, which
    // are closed to the program's role (only the documents' triggers run them).
    explicit StockTest(bool comoDueno = false)
    {
        c.params().database = loc.companyPath();
        c.params().user = comoDueno ? QStringLiteral("SYSDBA") : QStringLiteral("ADMIN");
        if (!comoDueno)
            c.params().role = QString::fromLatin1(db::ProgramRole);
        c.open();
    }

    // An item of our own, outside the demo catalogue (no family, no stock yet).
    void articulo(const QString &codigo, const QString &unidad = QStringLiteral("UND"), const QString &existencia = QStringLiteral("B"))
    {
        c.execute(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST) values (?, ?, ?, ?)"),
                  {codigo, QStringLiteral("PRUEBA ") + codigo, unidad, existencia});
    }

    void unidad(const QString &articulo, const QString &unidad, Decimal faccan, Decimal facpre, const QString &activa = QStringLiteral("S"))
    {
        c.execute(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA) "
                                 "values (?, ?, ?, ?, ?)"),
                  {articulo, unidad, qd(faccan), qd(facpre), activa});
    }

    struct Grabado {
        QVariant cons;
        Decimal costo, costoNiif, valor, valorNiif;
    };

    // One stock effect through the ledger procedure (as the owner: the procedure is the documents'
    // triggers' alone); costeo empty lets the procedure choose.
    Grabado grabe(int tipo, int id, int item, const QString &arti, const QString &bode, const QDate &fecha, Decimal cant,
                  const QVariant &costo = {}, const QString &costeo = {}, const QString &lote = {}, const QDate &vence = {},
                  const QVariant &costoNiif = {})
    {
        db::Row r = (c.params().role.isEmpty() ? c : dueno()).selectOne(QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {tipo, id, item, arti, bode, lote.isEmpty() ? QVariant() : QVariant(lote),
                                 vence.isValid() ? QVariant(vence) : QVariant(), QVariant(), fecha, qd(cant), costo, costoNiif,
                                 costeo.isEmpty() ? QVariant() : QVariant(costeo)});
        return {r.value(0), dv(r.value(1)), dv(r.value(2)), dv(r.value(3)), dv(r.value(4))};
    }

    Decimal numero(const QString &sql, const QVariantList &params = {}) { return dv(c.selectValue(sql, params)); }

    // The database's refusal of a statement, or an empty text when it ran.
    QString error(const QString &sql, const QVariantList &params = {}) { return error(c, sql, params); }
    static QString error(db::Connection &con, const QString &sql, const QVariantList &params = {})
    {
        try {
            con.execute(sql, params);
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
    // The database's owner: what no program user may do (the ledger is written by its procedures),
    // done by hand to check that the ledger's own rules still hold.
    db::Connection &dueno()
    {
        if (!dueno_.isOpen()) {
            dueno_.params().database = loc.companyPath();
            dueno_.params().user = QStringLiteral("SYSDBA");
            dueno_.open();
        }
        return dueno_;
    }

private:
    db::Connection dueno_{QStringLiteral("Dueno")};
};
