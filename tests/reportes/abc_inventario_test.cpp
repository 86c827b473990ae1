// The ABC analysis of the inventory (REP_ABC_INVENTARIO) and the classification of the catalogue from
// it (CLASIFICA_INVENTARIO through reportes::clasifique_inventario): which rows count as exits, the
// classes at and around their limits, the "D" rows, the cost at the cut-off, the branch, the bounds as
// the report screen binds them, and the classification written, again after another user's change.
// The ledger rows are written through GRABE_MOVIMIENTO; the figures are checked against values worked
// out by hand and against sums of the ledger rows read apart.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "reports/clasifica_inventario.h"
#include "support/empresa.h"
#include "support/espera.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

namespace {

using db::Decimal;

Decimal dv(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return *Decimal::parse(v.toString());
}

// The cut-off of most cases: the last day of November 2026, the latest closed month of a company made
// in December 2026; the 30 days before it are November.
const QDate kCorte(2026, 11, 30);
const QDate kEntrada(2026, 10, 1);

// One row of the procedure's answer.
struct Fila {
    QString codigo, nombre, unidad, codfami, nomfami, codgrupo, nomgrupo, codsubg, nomsubg, codmarc, nommarc, codsubm,
        nomsubm;
    Decimal costo, salidat, vpromedio, porc;
    QString clase;
};

// The procedure's arguments as the report screen binds them: a null bound is an open end.
struct Rango {
    QDate fecha = kCorte;
    QVariant arti_desde, arti_hasta, desde1, hasta1, desde2, hasta2;
    QString agrupa = QStringLiteral("G");
    QString orden = QStringLiteral("C");
    QVariant dias = 30;
    QVariant sucursal = 0;
};

class AbcTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZMA', 'MARCA ABC')"));
        exec(QStringLiteral("insert into SUBMARCA (MARC_COD, SUBM_COD, SUBM_NOM) values ('ZMA', 'Z1', 'LINEA ABC')"));
    }

    void familia(const QString &fam)
    {
        if (cuenta(QStringLiteral("select count(*) from FAMILIA_INVENTARIO where FAIN_COD = ?"), {fam}) > 0)
            return;
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values (?, ?)"), {fam, QStringLiteral("FAMILIA ") + fam});
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values (?, '001', ?)"),
             {fam, QStringLiteral("GRUPO ") + fam});
        exec(QStringLiteral("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM) values (?, '001', 'S1', ?)"),
             {fam, QStringLiteral("SUBGRUPO ") + fam});
    }

    // An item of family `fam` (null: none), group 001, subgroup S1, brand ZMA / Z1 when it has a family.
    void articulo(const QString &codigo, const QString &nombre, const QString &fam, const QString &existencia = QStringLiteral("B"))
    {
        if (!fam.isEmpty())
            familia(fam);
        const QVariant f = fam.isEmpty() ? QVariant() : QVariant(fam);
        const QVariant g = fam.isEmpty() ? QVariant() : QVariant(QStringLiteral("001"));
        const QVariant s = fam.isEmpty() ? QVariant() : QVariant(QStringLiteral("S1"));
        const QVariant m = fam.isEmpty() ? QVariant() : QVariant(QStringLiteral("ZMA"));
        const QVariant sm = fam.isEmpty() ? QVariant() : QVariant(QStringLiteral("Z1"));
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, FAIN_COD, GRIN_COD, SGIN_COD, "
                            "MARC_COD, ARTI_SUBM) values (?, ?, 'UND', ?, ?, ?, ?, ?, ?)"),
             {codigo, nombre, existencia, f, g, s, m, sm});
    }

    // One ledger row through the ledger's procedure, in a transaction of its own (its valuation runs
    // at the commit). costo given: at that cost ("C"); otherwise at the average.
    void grabe(int tipo, int id, int item, const QString &arti, const QString &bode, const QDate &fecha, const char *cant,
               const char *costo = nullptr, const char *costeo = nullptr)
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, ?, null, null, null, ?, ?, ?, null, ?)"));
        s.bindAll({tipo, id, item, arti, bode, fecha, QVariant::fromValue(dec(cant)),
                   costo ? QVariant::fromValue(dec(costo)) : QVariant(),
                   costeo ? QVariant(QString::fromLatin1(costeo)) : QVariant()});
        s.execute(&tr);
        tr.commit();
    }

    // An item with stock bought at 1 before the period, and an exit of `salida` units at the average
    // (so of the same value) in the middle of it.
    int id_ = 1000;
    void con_salida(const QString &codigo, const QString &nombre, const QString &fam, const char *salida)
    {
        articulo(codigo, nombre, fam);
        grabe(11, ++id_, 1, codigo, QStringLiteral("01"), kEntrada, "100000", "1");
        if (dec(salida) != Decimal())
            grabe(12, ++id_, 1, codigo, QStringLiteral("01"), QDate(2026, 11, 15), (QByteArray("-") + salida).constData());
    }

    QList<Fila> abc(const Rango &r, const QString &donde = {})
    {
        // Read as the report screens read: the program's connection, a read-only transaction.
        db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
        db::Statement s(tr, QStringLiteral("select * from REP_ABC_INVENTARIO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") + donde);
        s.bindAll({r.fecha, r.arti_desde, r.arti_hasta, r.desde1, r.hasta1, r.desde2, r.hasta2, r.agrupa, r.orden, r.dias,
                   r.sucursal});
        s.execute();
        QList<Fila> filas;
        while (s.fetch()) {
            Fila f;
            f.codigo = s.value(QStringLiteral("CODIGO")).toString();
            f.nombre = s.value(QStringLiteral("NOMBRE")).toString();
            f.unidad = s.value(QStringLiteral("UNIDAD")).toString();
            f.codfami = s.value(QStringLiteral("CODFAMI")).toString();
            f.nomfami = s.value(QStringLiteral("NOMFAMI")).toString();
            f.codgrupo = s.value(QStringLiteral("CODGRUPO")).toString();
            f.nomgrupo = s.value(QStringLiteral("NOMGRUPO")).toString();
            f.codsubg = s.value(QStringLiteral("CODSUBG")).toString();
            f.nomsubg = s.value(QStringLiteral("NOMSUBG")).toString();
            f.codmarc = s.value(QStringLiteral("CODMARC")).toString();
            f.nommarc = s.value(QStringLiteral("NOMMARC")).toString();
            f.codsubm = s.value(QStringLiteral("CODSUBM")).toString();
            f.nomsubm = s.value(QStringLiteral("NOMSUBM")).toString();
            f.costo = dv(s.value(QStringLiteral("COSTO")));
            f.salidat = dv(s.value(QStringLiteral("SALIDAT")));
            f.vpromedio = dv(s.value(QStringLiteral("VPROMEDIO")));
            f.porc = dv(s.value(QStringLiteral("PORC")));
            f.clase = s.value(QStringLiteral("CLASE")).toString();
            filas.append(f);
        }
        tr.commit();
        return filas;
    }

    static Rango familia_rango(const QString &fam)
    {
        Rango r;
        r.desde1 = fam;
        r.hasta1 = fam;
        return r;
    }

    static QStringList codigos(const QList<Fila> &filas)
    {
        QStringList c;
        for (const Fila &f : filas)
            c << f.codigo;
        return c;
    }

    static const Fila *busque(const QList<Fila> &filas, const QString &codigo)
    {
        for (const Fila &f : filas)
            if (f.codigo == codigo)
                return &f;
        return nullptr;
    }

    // An item's exits from DESDE to HASTA summed straight from its ledger rows, by this rule: what
    // left through an exit kind (all but transfers, adjustments and returns to suppliers) at the value
    // posted, less what sales returns and materials returned from production brought back.
    Decimal salidas_libro(const QString &arti, const QDate &desde, const QDate &hasta, int sucursal = 0)
    {
        Decimal t;
        const QList<db::Row> filas = admin.select(
            QStringLiteral("select m.MVAR_TIPODOC, m.MVAR_CANT, m.MVAR_VALOR, coalesce(w.SUCU_ID, 0) from MOVIMIENTO_ARTICULO m "
                           "join BODEGA w on w.BODE_COD = m.BODE_COD "
                           "where m.ARTI_COD = ? and m.MVAR_FECHA between ? and ? and m.MVAR_ANULADO = 'N'"),
            {arti, desde, hasta});
        for (const db::Row &f : filas) {
            const int tipo = f.value(0).toInt();
            const int suc = f.value(3).toInt();
            if (sucursal != 0 && suc != 0 && suc != sucursal)
                continue;
            if (tipo == 29 || tipo == 33)
                t -= dv(f.value(2));
            else if (dv(f.value(1)) < Decimal() && tipo != 13 && tipo != 14 && tipo != 24)
                t -= dv(f.value(2));
        }
        return t;
    }
};

// The classes by the share of the exits of the items ranked before each: "A" while they make less than
// 80 %, "B" while less than 95 %, then "C"; an item without exits "D". Each case is a family of its own.
TEST_F(AbcTest, ClassesByTheShareOfTheItemsBefore)
{
    struct Caso {
        const char *familia;
        const char *que;
        QList<std::tuple<const char *, const char *, const char *, const char *>> items;   // code, name, exits, class
    };
    const QList<Caso> casos = {
        {"ZA", "exactly at the limits: 80 % and 95 % before an item make it B and C",
         {{"ZA1", "UNO", "500", "A"}, {"ZA2", "DOS", "300", "A"}, {"ZA3", "TRES", "150", "B"}, {"ZA4", "CUATRO", "40", "C"},
          {"ZA5", "CINCO", "10", "C"}, {"ZA6", "SEIS", "0", "D"}}},
        {"ZB", "an item that crosses a limit keeps the class it starts in",
         {{"ZB1", "UNO", "700", "A"}, {"ZB2", "DOS", "200", "A"}, {"ZB3", "TRES", "60", "B"}, {"ZB4", "CUATRO", "40", "C"}}},
        {"ZC", "one item with most of the exits is A alone",
         {{"ZC1", "UNO", "900", "A"}, {"ZC2", "DOS", "60", "B"}, {"ZC3", "TRES", "40", "C"}}},
        {"ZD", "a single item with exits",
         {{"ZD1", "UNO", "0.0001", "A"}, {"ZD2", "DOS", "0", "D"}}},
        {"ZE", "ties go by code",
         {{"ZE3", "AAA", "790", "A"}, {"ZE1", "CCC", "105", "A"}, {"ZE2", "BBB", "105", "B"}}},
    };
    for (const Caso &c : casos)
        for (const auto &[codigo, nombre, salida, clase] : c.items)
            con_salida(QString::fromLatin1(codigo), QString::fromLatin1(nombre), QString::fromLatin1(c.familia), salida);

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const QList<Fila> filas = abc(familia_rango(QString::fromLatin1(c.familia)));
        ASSERT_EQ(filas.size(), c.items.size());
        Decimal total;
        for (const auto &[codigo, nombre, salida, clase] : c.items)
            if (dec(salida) > Decimal())
                total += dec(salida);
        for (int i = 0; i < filas.size(); ++i) {
            const auto &[codigo, nombre, salida, clase] = c.items.at(i);
            const Fila &f = filas.at(i);
            SCOPED_TRACE(codigo);
            EXPECT_EQ(f.codigo, QString::fromLatin1(codigo)) << "ranked from the largest exits down";
            EXPECT_EQ(f.clase, QString::fromLatin1(clase));
            EXPECT_EQ(f.salidat, dec(salida));
            EXPECT_EQ(f.salidat, salidas_libro(f.codigo, kCorte.addDays(-29), kCorte));
            EXPECT_EQ(f.vpromedio, dec(salida).divide(Decimal(30), db::Rounding::HalfEven));
            const Decimal porc = f.clase == QLatin1String("D") ? Decimal()
                                                                 : dec(salida).multiply(Decimal(100)).divide(total).roundTo(2);
            EXPECT_EQ(f.porc, porc);
            EXPECT_EQ(f.costo, Decimal(1));
            EXPECT_EQ(f.nombre, QString::fromLatin1(nombre));
            EXPECT_EQ(f.unidad, QStringLiteral("UND"));
            EXPECT_EQ(f.codfami, QString::fromLatin1(c.familia));
            EXPECT_EQ(f.nomfami, QStringLiteral("FAMILIA ") + QString::fromLatin1(c.familia));
            EXPECT_EQ(f.codgrupo, QStringLiteral("001"));
            EXPECT_EQ(f.nomgrupo, QStringLiteral("GRUPO ") + QString::fromLatin1(c.familia));
            EXPECT_EQ(f.codsubg, QStringLiteral("S1"));
            EXPECT_EQ(f.nomsubg, QStringLiteral("SUBGRUPO ") + QString::fromLatin1(c.familia));
            EXPECT_EQ(f.codmarc, QStringLiteral("ZMA"));
            EXPECT_EQ(f.nommarc, QStringLiteral("MARCA ABC"));
            EXPECT_EQ(f.codsubm, QStringLiteral("Z1"));
            EXPECT_EQ(f.nomsubm, QStringLiteral("LINEA ABC"));
        }
    }

    // Ties by name with ORDEN "D": BBB before CCC, and so BBB is the A.
    Rango r = familia_rango(QStringLiteral("ZE"));
    r.orden = QStringLiteral("D");
    const QList<Fila> por_nombre = abc(r);
    EXPECT_EQ(codigos(por_nombre), (QStringList{"ZE3", "ZE2", "ZE1"}));
    EXPECT_EQ(busque(por_nombre, QStringLiteral("ZE2"))->clase, QStringLiteral("A"));
    EXPECT_EQ(busque(por_nombre, QStringLiteral("ZE1"))->clase, QStringLiteral("B"));

    // The classes belong to the range asked for: ZA and ZB together rank against their joint total.
    Rango dos;
    dos.desde1 = QStringLiteral("ZA");
    dos.hasta1 = QStringLiteral("ZB");
    const QList<Fila> juntas = abc(dos);
    EXPECT_EQ(juntas.size(), 10);
    EXPECT_EQ(codigos(juntas).mid(0, 4), (QStringList{"ZB1", "ZA1", "ZA2", "ZB2"}));
    // Before ZB2 lie 700 + 500 + 300 = 1500 of 2000: 75 %, A; before ZA3 1700, 85 %: B.
    EXPECT_EQ(busque(juntas, QStringLiteral("ZB2"))->clase, QStringLiteral("A"));
    EXPECT_EQ(busque(juntas, QStringLiteral("ZA3"))->clase, QStringLiteral("B"));
    EXPECT_EQ(busque(juntas, QStringLiteral("ZA3"))->porc, dec("7.5"));

    // The "D" rows left out by the screen's condition: the other classes stay as they were.
    const QList<Fila> sin_d = abc(familia_rango(QStringLiteral("ZA")), QStringLiteral(" where CLASE <> 'D'"));
    EXPECT_EQ(codigos(sin_d), (QStringList{"ZA1", "ZA2", "ZA3", "ZA4", "ZA5"}));
    EXPECT_EQ(sin_d.at(2).clase, QStringLiteral("B"));
    EXPECT_EQ(sin_d.at(3).clase, QStringLiteral("C"));
}

// Which ledger rows are exits: the exit kinds at the value they were posted with, less the returns of
// sales and of production materials, within the DIAS days that end with the cut-off.
TEST_F(AbcTest, TheExitsAreTheRowsOfTheExitKindsInThePeriodLessTheReturns)
{
    con_salida(QStringLiteral("ZX1"), QStringLiteral("MEZCLA"), QStringLiteral("ZX"), "0");
    const QString a = QStringLiteral("ZX1");
    int id = 5000;
    grabe(12, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 1), "-10");          // the first day of the period
    grabe(31, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 30), "-5");          // the cut-off itself
    grabe(28, ++id, 1, a, QStringLiteral("02"), QDate(2026, 11, 10), "-2");          // materials to production
    grabe(15, ++id, 2, a, QStringLiteral("01"), QDate(2026, 11, 10), "-1");          // a component of an assembly
    grabe(33, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 11), "3");           // a sales return
    grabe(29, ++id, 1, a, QStringLiteral("02"), QDate(2026, 11, 12), "1");           // materials returned
    grabe(13, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 12), "-7");          // a transfer: no exit
    grabe(13, id, 1, a, QStringLiteral("02"), QDate(2026, 11, 12), "7", nullptr, "T");
    grabe(14, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 13), "-4");          // an adjustment: no exit
    grabe(24, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 13), "-6", "1");     // back to the supplier: no exit
    grabe(11, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 14), "20", "1");     // an entry: no exit
    grabe(12, ++id, 1, a, QStringLiteral("01"), QDate(2026, 10, 31), "-100");        // the day before the period
    grabe(12, ++id, 1, a, QStringLiteral("01"), QDate(2026, 12, 1), "-100");         // after the cut-off
    grabe(12, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 20), "-50");         // annulled below
    exec(QStringLiteral("execute procedure ANULE_MOVIMIENTO(12, ?, 1)"), {id});

    // 10 + 5 + 2 + 1 - 3 - 1 at an average of 1.
    const QList<Fila> filas = abc(familia_rango(QStringLiteral("ZX")));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas.first().salidat, dec("14"));
    EXPECT_EQ(filas.first().salidat, salidas_libro(a, QDate(2026, 11, 1), kCorte));
    EXPECT_EQ(filas.first().vpromedio, dec("0.4667"));
    EXPECT_EQ(filas.first().porc, dec("100"));
    EXPECT_EQ(filas.first().clase, QStringLiteral("A"));

    // A period of one day: the cut-off's rows only; the days given as 0, below 0 or null are one day.
    for (const QVariant &dias : {QVariant(1), QVariant(0), QVariant(-5), QVariant()}) {
        Rango r = familia_rango(QStringLiteral("ZX"));
        r.dias = dias;
        const QList<Fila> uno = abc(r);
        ASSERT_EQ(uno.size(), 1);
        EXPECT_EQ(uno.first().salidat, dec("5")) << dias.toString().toStdString();
        EXPECT_EQ(uno.first().vpromedio, dec("5"));
    }
    // 31 days take the day before too.
    Rango r = familia_rango(QStringLiteral("ZX"));
    r.dias = 31;
    EXPECT_EQ(abc(r).first().salidat, dec("114"));

    // Returns beyond the exits: nothing left the stock, the item is "D" and its figures are what they are.
    grabe(33, ++id, 1, a, QStringLiteral("01"), QDate(2026, 11, 29), "20");
    const QList<Fila> devuelto = abc(familia_rango(QStringLiteral("ZX")));
    EXPECT_EQ(devuelto.first().salidat, dec("-6"));
    EXPECT_EQ(devuelto.first().vpromedio, dec("-0.2"));
    EXPECT_EQ(devuelto.first().clase, QStringLiteral("D"));
    EXPECT_EQ(devuelto.first().porc, Decimal());
}

// The value a day is rounded half to even to four decimals, as the program's decimals are; the value
// is the one posted (an exit at its own cost keeps it).
TEST_F(AbcTest, TheValueADayIsRoundedHalfToEven)
{
    struct Caso {
        const char *codigo, *costo, *esperado;
    };
    // Ten days: 0.0015 / 10 is 0.00015 -> 0.0002 (odd 1 goes up); 0.0025 / 10 -> 0.0002 (even 2 stays);
    // 0.0035 / 10 -> 0.0004; 0.0026 / 10 -> 0.0003 (above the half).
    const QList<Caso> casos = {{"ZR1", "0.0015", "0.0002"}, {"ZR2", "0.0025", "0.0002"}, {"ZR3", "0.0035", "0.0004"},
                               {"ZR4", "0.0026", "0.0003"}};
    int id = 7000;
    for (const Caso &c : casos) {
        articulo(QString::fromLatin1(c.codigo), QString::fromLatin1(c.codigo), QStringLiteral("ZR"));
        grabe(12, ++id, 1, QString::fromLatin1(c.codigo), QStringLiteral("01"), QDate(2026, 11, 25), "-1", c.costo, "C");
    }
    Rango r = familia_rango(QStringLiteral("ZR"));
    r.dias = 10;
    const QList<Fila> filas = abc(r);
    ASSERT_EQ(filas.size(), casos.size());
    for (const Caso &c : casos) {
        const Fila *f = busque(filas, QString::fromLatin1(c.codigo));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->salidat, dec(c.costo)) << c.codigo;
        EXPECT_EQ(f->vpromedio, dec(c.esperado)) << c.codigo;
    }
}

// COSTO is the item's average at the end of the cut-off: the current one when nothing is dated after
// it, the month's closing at the end of a closed month, and worked out from the closing before in
// the middle of one.
TEST_F(AbcTest, TheCostIsTheAverageAtTheCutOff)
{
    ASSERT_GE(value(QStringLiteral("select CIERRE_HASTA() from RDB$DATABASE")).toDate(), QDate(2026, 11, 30))
        << "the company's months are closed up to November";
    articulo(QStringLiteral("ZK1"), QStringLiteral("COSTOS"), QStringLiteral("ZK"));
    grabe(11, 1, 1, QStringLiteral("ZK1"), QStringLiteral("01"), QDate(2026, 11, 2), "10", "100");
    grabe(12, 2, 1, QStringLiteral("ZK1"), QStringLiteral("01"), QDate(2026, 11, 5), "-4");
    grabe(11, 3, 1, QStringLiteral("ZK1"), QStringLiteral("01"), QDate(2026, 11, 20), "6", "200");   // 12 at 1,800: 150
    grabe(11, 4, 1, QStringLiteral("ZK1"), QStringLiteral("01"), QDate(2026, 12, 3), "12", "300");   // 24 at 5,400: 225

    struct Caso {
        QDate fecha;
        const char *costo;
    };
    for (const Caso &c : {Caso{QDate(2026, 11, 10), "100"}, Caso{QDate(2026, 11, 30), "150"},
                          Caso{QDate(2026, 12, 12), "225"}, Caso{QDate(2026, 10, 31), "0"}}) {
        Rango r = familia_rango(QStringLiteral("ZK"));
        r.fecha = c.fecha;
        const QList<Fila> filas = abc(r);
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas.first().costo, dec(c.costo)) << c.fecha.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(filas.first().costo,
                  dv(value(QStringLiteral("select PROMEDIO from ESTADO_COSTO('ZK1', ?)"), {c.fecha})).roundTo(2));
    }
    // The exit of the 5th at the average of 100.
    EXPECT_EQ(abc(familia_rango(QStringLiteral("ZK"))).first().salidat, dec("400"));
}

// SUCURSAL keeps the exits from the warehouses of that branch and of none; 0 or null, all of them.
TEST_F(AbcTest, TheBranchKeepsItsWarehousesAndThoseOfNoBranch)
{
    exec(QStringLiteral("update BODEGA set SUCU_ID = 1 where BODE_COD = '01'"));
    exec(QStringLiteral("update BODEGA set SUCU_ID = 2 where BODE_COD = '02'"));
    exec(QStringLiteral("update BODEGA set SUCU_ID = null where BODE_COD = '03'"));
    articulo(QStringLiteral("ZS1"), QStringLiteral("SUCURSALES"), QStringLiteral("ZS"));
    articulo(QStringLiteral("ZS2"), QStringLiteral("SOLO DOS"), QStringLiteral("ZS"));
    int id = 100;
    for (const char *b : {"01", "02", "03"}) {
        grabe(11, ++id, 1, QStringLiteral("ZS1"), QString::fromLatin1(b), kEntrada, "100", "1");
        grabe(11, ++id, 1, QStringLiteral("ZS2"), QString::fromLatin1(b), kEntrada, "100", "1");
    }
    grabe(12, ++id, 1, QStringLiteral("ZS1"), QStringLiteral("01"), QDate(2026, 11, 3), "-10");
    grabe(12, ++id, 1, QStringLiteral("ZS1"), QStringLiteral("02"), QDate(2026, 11, 3), "-20");
    grabe(12, ++id, 1, QStringLiteral("ZS1"), QStringLiteral("03"), QDate(2026, 11, 3), "-40");
    grabe(12, ++id, 1, QStringLiteral("ZS2"), QStringLiteral("02"), QDate(2026, 11, 3), "-30");

    struct Caso {
        QVariant sucursal;
        const char *zs1, *zs2, *clase2;
    };
    for (const Caso &c : {Caso{0, "70", "30", "A"}, Caso{QVariant(), "70", "30", "A"}, Caso{1, "50", "0", "D"},
                          Caso{2, "60", "30", "A"}, Caso{9, "40", "0", "D"}}) {
        Rango r = familia_rango(QStringLiteral("ZS"));
        r.sucursal = c.sucursal;
        const QList<Fila> filas = abc(r);
        ASSERT_EQ(filas.size(), 2);
        SCOPED_TRACE(c.sucursal.toString().toStdString());
        EXPECT_EQ(busque(filas, QStringLiteral("ZS1"))->salidat, dec(c.zs1));
        EXPECT_EQ(busque(filas, QStringLiteral("ZS1"))->salidat,
                  salidas_libro(QStringLiteral("ZS1"), kCorte.addDays(-29), kCorte, c.sucursal.toInt()));
        EXPECT_EQ(busque(filas, QStringLiteral("ZS2"))->salidat, dec(c.zs2));
        EXPECT_EQ(busque(filas, QStringLiteral("ZS2"))->clase, QString::fromLatin1(c.clase2));
    }
}

// The bounds as the screen binds them. A null bound is an open end, so codes below "0" and after "zz"
// and items without a family are listed when no bound was chosen; a chosen bound is compared as it
// is, a quote included; with "M" the bounds are manufacturers and brands.
TEST_F(AbcTest, BoundsOpenEndsQuotesAndManufacturers)
{
    con_salida(QStringLiteral("#12"), QStringLiteral("NUMERAL"), {}, "5");
    con_salida(QStringLiteral("ZZ-100"), QStringLiteral("MAYUSCULAS"), {}, "3");
    con_salida(QStringLiteral("zz9"), QStringLiteral("MINUSCULAS"), {}, "2");
    con_salida(QStringLiteral("O'B"), QStringLiteral("COMILLA"), QStringLiteral("ZQ"), "1");
    articulo(QStringLiteral("ZN1"), QStringLiteral("SIN EXISTENCIAS"), QStringLiteral("ZQ"), QStringLiteral("N"));
    articulo(QStringLiteral("ZI1"), QStringLiteral("INACTIVO"), QStringLiteral("ZQ"));
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = 'ZI1'"));

    // Every bound open: the whole catalogue that keeps stock, these among it.
    const QList<Fila> todo = abc(Rango{});
    const QStringList c = codigos(todo);
    for (const char *codigo : {"#12", "ZZ-100", "zz9", "O'B", "ZI1"})
        EXPECT_TRUE(c.contains(QString::fromLatin1(codigo))) << codigo;
    EXPECT_FALSE(c.contains(QStringLiteral("ZN1"))) << "an item that keeps no stock has no exits to rank";
    EXPECT_EQ(c.size(), cuenta(QStringLiteral("select count(*) from ARTICULO where coalesce(ARTI_EXIST, 'B') <> 'N'")));
    EXPECT_EQ(busque(todo, QStringLiteral("#12"))->codfami, QString());
    EXPECT_EQ(busque(todo, QStringLiteral("#12"))->nomfami, QString());
    // The shares of all the rows with exits make the whole.
    Decimal suma;
    for (const Fila &f : todo)
        suma += f.porc;
    EXPECT_LE((suma - Decimal(100)).abs(), dec("0.01") * Decimal(int(todo.size())));

    // The literal defaults of old, "0" to "zz", leave out what sorts outside them.
    Rango viejo;
    viejo.arti_desde = QStringLiteral("0");
    viejo.arti_hasta = QStringLiteral("zz");
    const QStringList v = codigos(abc(viejo));
    EXPECT_FALSE(v.contains(QStringLiteral("#12")));
    EXPECT_FALSE(v.contains(QStringLiteral("zz9")));
    EXPECT_TRUE(v.contains(QStringLiteral("ZZ-100")));

    // Bounds at one side only.
    Rango hasta;
    hasta.arti_hasta = QStringLiteral("$");
    EXPECT_EQ(codigos(abc(hasta)), QStringList{QStringLiteral("#12")});
    Rango desde;
    desde.arti_desde = QStringLiteral("zz");
    EXPECT_EQ(codigos(abc(desde)), QStringList{QStringLiteral("zz9")});

    // A quote in a bound finds what it names and breaks nothing.
    struct Caso {
        const char *que;
        QVariant desde, hasta, fam;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"the code with its quote", QStringLiteral("O'B"), QStringLiteral("O'B"), {}, {QStringLiteral("O'B")}},
        {"a quote that names nothing", QStringLiteral("'"), QStringLiteral("' or 1=1 --"), {}, {}},
        {"a family with a quote", {}, {}, QStringLiteral("Z'"), {}},
        {"a bound longer than any code", QStringLiteral("O'B"), QString(60, QLatin1Char('\'')), {}, {}},
    };
    for (const Caso &k : casos) {
        Rango r;
        r.arti_desde = k.desde;
        r.arti_hasta = k.hasta;
        r.desde1 = k.fam;
        r.hasta1 = k.fam;
        EXPECT_EQ(codigos(abc(r)), k.esperado) << k.que;
    }
    EXPECT_TRUE(errors().isEmpty());

    // An empty "to" bound admits nothing.
    Rango vacio;
    vacio.arti_hasta = QStringLiteral("");
    EXPECT_TRUE(abc(vacio).isEmpty());

    // "M": the manufacturer and brand bounds; the items without a manufacturer leave once one is chosen.
    Rango marca;
    marca.agrupa = QStringLiteral("M");
    marca.desde1 = QStringLiteral("ZMA");
    marca.hasta1 = QStringLiteral("ZMA");
    const QStringList m = codigos(abc(marca));
    EXPECT_EQ(m.size(), cuenta(QStringLiteral("select count(*) from ARTICULO where MARC_COD = 'ZMA' and ARTI_EXIST <> 'N'")));
    EXPECT_TRUE(m.contains(QStringLiteral("O'B")));
    EXPECT_FALSE(m.contains(QStringLiteral("#12")));
    marca.desde2 = QStringLiteral("Z2");
    marca.hasta2 = QStringLiteral("Z9");
    EXPECT_TRUE(abc(marca).isEmpty());
    // With "G" the same values are families: none is called "ZMA".
    marca.agrupa = QStringLiteral("G");
    EXPECT_TRUE(abc(marca).isEmpty());
}

// The expected class of every item that keeps stock, worked out here from a grouped sum of the ledger
// (the exits of DIAS days up to FECHA, every warehouse), ranked by the value a day and code.
QHash<QString, QString> clases_esperadas(db::Connection &con, const QDate &fecha, int dias)
{
    const QDate desde = fecha.addDays(1 - dias);
    QHash<QString, Decimal> salida;
    for (const db::Row &f : con.select(QStringLiteral("select a.ARTI_COD, "
                                                      "  (select sum(iif(m.MVAR_TIPODOC in (29, 33) or (m.MVAR_CANT < 0 and "
                                                      "     m.MVAR_TIPODOC not in (13, 14, 24)), -m.MVAR_VALOR, 0)) "
                                                      "   from MOVIMIENTO_ARTICULO m where m.ARTI_COD = a.ARTI_COD and "
                                                      "     m.MVAR_ANULADO = 'N' and m.MVAR_FECHA between ? and ?) "
                                                      "from ARTICULO a where coalesce(a.ARTI_EXIST, 'B') <> 'N'"),
                                       {desde, fecha}))
        salida.insert(f.value(0).toString(), dv(f.value(1)));
    QStringList orden = salida.keys();
    auto diario = [&](const QString &c) { return salida.value(c).divide(Decimal(dias), db::Rounding::HalfEven); };
    std::sort(orden.begin(), orden.end(), [&](const QString &a, const QString &b) {
        const Decimal d1 = diario(a), d2 = diario(b);
        if (d1 != d2)
            return d1 > d2;
        return a.toLatin1() < b.toLatin1();
    });
    __int128 total = 0;
    for (const QString &c : orden)
        if (salida.value(c) > Decimal())
            total += salida.value(c).raw();
    QHash<QString, QString> clase;
    __int128 antes = 0;
    for (const QString &c : orden) {
        const Decimal s = salida.value(c);
        if (s <= Decimal()) {
            clase.insert(c, QStringLiteral("D"));
            continue;
        }
        clase.insert(c, antes * 5 < total * 4 ? QStringLiteral("A") : antes * 20 < total * 19 ? QStringLiteral("B") : QStringLiteral("C"));
        antes += s.raw();
    }
    return clase;
}

// The classification writes each item's class of the whole catalogue, only where it changes; the
// items that keep no stock keep theirs.
TEST_F(AbcTest, TheClassificationWritesTheClassOfEveryItem)
{
    con_salida(QStringLiteral("ZC1"), QStringLiteral("MUCHO"), QStringLiteral("ZC"), "900000");
    con_salida(QStringLiteral("ZC2"), QStringLiteral("POCO"), QStringLiteral("ZC"), "1");
    articulo(QStringLiteral("ZC3"), QStringLiteral("NADA"), QStringLiteral("ZC"));
    articulo(QStringLiteral("ZN1"), QStringLiteral("SIN EXISTENCIAS"), QStringLiteral("ZC"), QStringLiteral("N"));
    exec(QStringLiteral("update ARTICULO set ARTI_CLASE = 'Q'"));
    const int auditoria = cuenta(QStringLiteral("select count(*) from AUDITORIA"));

    const QHash<QString, QString> esperadas = clases_esperadas(admin, kCorte, 30);
    const int cambiados = reportes::clasifique_inventario(dm.Velquor, kCorte, 30);
    EXPECT_EQ(cambiados, esperadas.size());
    EXPECT_EQ(esperadas.value(QStringLiteral("ZC1")), QStringLiteral("A"));
    EXPECT_EQ(esperadas.value(QStringLiteral("ZC3")), QStringLiteral("D"));
    int vistos = 0;
    for (const db::Row &f : admin.select(QStringLiteral("select ARTI_COD, ARTI_CLASE, ARTI_EXIST from ARTICULO"))) {
        const QString codigo = f.value(0).toString();
        if (f.value(2).toString() == QLatin1String("N")) {
            EXPECT_EQ(f.value(1).toString(), QStringLiteral("Q")) << codigo.toStdString();
            continue;
        }
        ++vistos;
        EXPECT_EQ(f.value(1).toString(), esperadas.value(codigo)) << codigo.toStdString();
    }
    EXPECT_EQ(vistos, esperadas.size());
    // Each item written leaves its audit row, as any change of the item card.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA")), auditoria + cambiados);

    // Again: nothing changes, nothing is written.
    EXPECT_EQ(reportes::clasifique_inventario(dm.Velquor, kCorte, 30), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA")), auditoria + cambiados);

    // Another period moves the items that sold in November down to "D".
    const int otra = reportes::clasifique_inventario(dm.Velquor, QDate(2026, 10, 20), 5);
    const QHash<QString, QString> octubre = clases_esperadas(admin, QDate(2026, 10, 20), 5);
    EXPECT_EQ(value(QStringLiteral("select ARTI_CLASE from ARTICULO where ARTI_COD = 'ZC1'")).toString(),
              octubre.value(QStringLiteral("ZC1")));
    EXPECT_EQ(octubre.value(QStringLiteral("ZC1")), QStringLiteral("D"));
    EXPECT_GT(otra, 0);
}

// Another user holding an item row (its card being saved): the classification waits for it, meets the
// update conflict once that user commits, and runs again in a new transaction, which keeps the other
// user's change and writes the class.
TEST_F(AbcTest, TheClassificationRunsAgainAfterAnotherUsersChangeOfAnItem)
{
    con_salida(QStringLiteral("ZC1"), QStringLiteral("MUCHO"), QStringLiteral("ZC"), "900000");
    exec(QStringLiteral("update ARTICULO set ARTI_CLASE = 'Q' where ARTI_COD = 'ZC1'"));
    const qint64 conexion = dm.Velquor.selectValue(QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();

    db::Connection otro(QStringLiteral("otro"));
    otro.params() = admin.params();
    otro.open();
    db::Transaction t1(otro);
    db::Statement s1(t1, QStringLiteral("update ARTICULO set ARTI_DES = 'MUCHO CAMBIADO' where ARTI_COD = 'ZC1'"));
    s1.execute();

    db::Connection mira(QStringLiteral("mira"));
    mira.params() = admin.params();
    mira.open();
    const qint64 antes = esperas_de(mira, conexion);
    std::atomic<bool> espero{false};
    std::thread quien([&] {
        espero = espere_que_espere(mira, [&] { return conexion; }, antes);
        t1.commit();
    });
    int cambiados = -1;
    try {
        cambiados = reportes::clasifique_inventario(dm.Velquor, kCorte, 30);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    quien.join();
    EXPECT_TRUE(espero) << "the classification waited for the other user's item";
    EXPECT_GT(cambiados, 0);
    EXPECT_EQ(value(QStringLiteral("select ARTI_CLASE from ARTICULO where ARTI_COD = 'ZC1'")).toString(), QStringLiteral("A"));
    EXPECT_EQ(value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = 'ZC1'")).toString(),
              QStringLiteral("MUCHO CAMBIADO"));
}

// The days box as the screen reads it.
TEST(DiasAbc, TheDaysOfTheBox)
{
    struct Caso {
        const char *texto;
        int dias;
    };
    for (const Caso &c : {Caso{"  7", 7}, Caso{"365", 365}, Caso{"   ", 1}, Caso{"", 1}, Caso{"0", 1}, Caso{" 12", 12},
                          Caso{"x", 1}})
        EXPECT_EQ(reportes::dias_de_texto(QString::fromLatin1(c.texto)), c.dias) << c.texto;
}

}  // namespace
