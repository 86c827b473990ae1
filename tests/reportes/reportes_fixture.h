#pragma once

// What the report procedure tests stand on: the demo company with its months closed up to a mark of
// their own, a warehouse of no branch, stock effects written through the ledger procedure (as a
// document line leaves them), the reports read as the program's user reads them, and the ledger's
// own rows and readers to check them against.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "support/empresa.h"
#include "support/qtprint.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <ostream>
#include <vector>

// Figures print as numbers in the failures.
namespace db {
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toPlainString().toStdString(); }
}  // namespace db

namespace reportes_fixture {

using db::Decimal;

// A ledger row as the table holds it.
struct Asiento {
    qint64 cons = 0;
    QDate fecha;
    QString bodega, lote;
    Decimal cant, valor;
    bool anulado = false;
};

class ReporteTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every month from September on is open while the effects are written; a test closes what it
        // needs. Warehouse 09 belongs to no branch (01 and 03 are branch 1's, 02 branch 2's).
        exec(QStringLiteral("update CIERRE_INVENTARIO set CIIN_HASTA = '2026-08-31'"));
        exec(QStringLiteral("insert into BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, SUCU_ID) values ('09', 'BODEGA SIN AGENCIA', 'S', null)"));
    }

    // An item of the report's family ZR (group 001; subgroup S1 when given).
    void articulo(const QString &codigo, const char *existencia = "B", const char *subgrupo = nullptr, int iva = 0,
                  const char *minimo = "0", const char *maximo = "0", const char *peso = "0", const char *marca = nullptr)
    {
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, "
                            "MARC_COD, ESAR_COD, ARTI_EXIST, TAIV_COD, ARTI_MIN, ARTI_MAX, ARTI_PESO) "
                            "values (?, ?, ?, 'UND', 'ZR', '001', ?, ?, 'A', ?, ?, ?, ?, ?)"),
             {codigo, QStringLiteral("REPORTE ") + codigo, codigo, subgrupo ? QVariant(QString::fromLatin1(subgrupo)) : QVariant(),
              marca ? QVariant(QString::fromLatin1(marca)) : QVariant(), QString::fromLatin1(existencia), iva,
              QVariant::fromValue(dec(minimo)), QVariant::fromValue(dec(maximo)), QVariant::fromValue(dec(peso))});
    }
    void familia()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZR', 'FAMILIA DE REPORTES')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZR', '001', 'GRUPO DE REPORTES')"));
        exec(QStringLiteral("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM) values ('ZR', '001', 'S1', 'SUBGRUPO UNO')"));
        exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZRM', 'FABRICANTE DE REPORTES')"));
    }

    // One stock effect through the ledger procedure in its own transaction, as a document line leaves it
    // (base units; no cost: at the average). Answers the row's ledger number.
    qint64 grabe(int tipo, int id, int item, const QString &arti, const char *bode, const QDate &fecha, const char *cantidad,
                 const char *costo = nullptr, const char *costeo = nullptr, const QString &lote = {}, const QDate &vence = {},
                 const char *costoNiif = nullptr, const QString &nit = {})
    {
        const db::Row r = admin.selectOne(
            QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {tipo, id, item, arti, QString::fromLatin1(bode), lote.isEmpty() ? QVariant() : QVariant(lote),
             vence.isValid() ? QVariant(vence) : QVariant(), nit.isEmpty() ? QVariant() : QVariant(nit), fecha,
             QVariant::fromValue(dec(cantidad)), costo ? QVariant::fromValue(dec(costo)) : QVariant(),
             costoNiif ? QVariant::fromValue(dec(costoNiif)) : QVariant(), costeo ? QVariant(QString::fromLatin1(costeo)) : QVariant()});
        const qint64 cons = r.value(0).toLongLong();
        return cons;
    }

    // A report read as the program's user reads it.
    QList<db::Row> lea(const QString &sql, const QVariantList &params) { return dm.Velquor.select(sql, params); }

    // The ledger rows of an item, in the order it is valued.
    std::vector<Asiento> asientos(const QString &arti)
    {
        std::vector<Asiento> r;
        for (const db::Row &f : admin.select(QStringLiteral("select MVAR_CONS, MVAR_FECHA, BODE_COD, MVAR_LOTE, MVAR_CANT, MVAR_VALOR, "
                                                            "MVAR_ANULADO from MOVIMIENTO_ARTICULO where ARTI_COD = ? "
                                                            "order by MVAR_FECHA, MVAR_CONS"),
                                             {arti}))
            r.push_back({f.value(0).toLongLong(), f.value(1).toDate(), f.text(2).trimmed(), f.text(3), db::toDecimalOrZero(f.value(4)),
                         db::toDecimalOrZero(f.value(5)), f.text(6) == QLatin1String("S")});
        return r;
    }
    // The sum of the item's rows that count up to the end of a date, over the warehouses given (all
    // when none), and a lot when given: the stock as the ledger's rows alone make it.
    Decimal suma(const std::vector<Asiento> &filas, const QDate &hasta, const QStringList &bodegas = {},
                 const QString *lote = nullptr, const QDate &desde = {}, int signo = 0)
    {
        Decimal s;
        for (const Asiento &a : filas) {
            if (a.anulado || a.fecha > hasta || (desde.isValid() && a.fecha < desde))
                continue;
            if (!bodegas.isEmpty() && !bodegas.contains(a.bodega))
                continue;
            if (lote && a.lote != *lote)
                continue;
            if (signo > 0 && a.cant <= Decimal())
                continue;
            if (signo < 0 && a.cant >= Decimal())
                continue;
            s += signo < 0 ? -a.cant : a.cant;
        }
        return s;
    }
    // The stock as the ledger's reader gives it (BODE and LOTE null: every warehouse).
    Decimal existencia(const QString &arti, const QVariant &bode, const QVariant &lote, const QDate &fecha)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select EXISTENCIA_A_FECHA(?, ?, ?, ?) from RDB$DATABASE"),
                                         {arti, bode, lote, fecha}));
    }
    // The item's value in a book at the end of a date, as the cost readers give it.
    Decimal valor(const QString &arti, const QDate &fecha, bool niif = false)
    {
        return db::toDecimalOrZero(value(niif ? QStringLiteral("select VALORNIIF from COSTO_PROMEDIO(?, ?)")
                                              : QStringLiteral("select VALOR from COSTO_PROMEDIO(?, ?)"),
                                         {arti, fecha}));
    }
    static Decimal cifra(const db::Row &r, const char *columna) { return db::toDecimalOrZero(r.value(QString::fromLatin1(columna))); }
    static QString texto(const db::Row &r, const char *columna) { return r.text(QString::fromLatin1(columna)).trimmed(); }
};

}  // namespace reportes_fixture
