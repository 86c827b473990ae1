// The large-company generator of velquor-db, small: what it writes through the ledger holds the
// ledger's invariants, and the same seed gives the same company.

#include "generador.h"

#include "platform/db/schema.h"

#include "fixture.h"
#include "modelo.h"

#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

OpcionesGenerador pequena(qint64 movimientos)
{
    OpcionesGenerador op;
    op.articulos = 60;
    op.bodegas = 4;
    op.movimientos = movimientos;
    op.anios = 1;
    op.hasta = QDate(2026, 12, 12);
    return op;
}

// A company made the way `velquor-db generate` makes it: a new location, then the items and the
// ledger.
struct Generada {
    QTemporaryDir dir;
    ResumenGenerador resumen;
    std::unique_ptr<db::Connection> c;

    explicit Generada(const OpcionesGenerador &op)
    {
        isolateSettings();
        resumen = genereEmpresa(dir.path() + QStringLiteral("/loc"), op);
        c = std::make_unique<db::Connection>(QStringLiteral("Velquor"));
        c->params().database = db::DatabaseLocation{dir.path() + QStringLiteral("/loc")}.companyPath(op.compania);
        c->params().user = QStringLiteral("ADMIN");
        c->params().role = QString::fromLatin1(db::ProgramRole);
        c->open();
    }
};

// The generator's work over a fresh copy of the demo company, to compare companies with each other.
struct Rellenada {
    TestLocation loc;
    ResumenGenerador resumen;
    std::unique_ptr<db::Connection> c;

    explicit Rellenada(const OpcionesGenerador &op)
    {
        c = std::make_unique<db::Connection>(QStringLiteral("Velquor"));
        c->params().database = loc.companyPath(op.compania);
        c->params().user = QStringLiteral("SYSDBA");
        c->open();
        resumen = genereEnBase(*c, op);
    }
};

class GeneradorTest : public ::testing::Test {
protected:
    // The company the ledger's invariants are checked on: generated once for the whole binary, by
    // the first test that asks for it.
    static Generada &compania()
    {
        if (!compania_)
            compania_ = std::make_unique<Generada>(pequena(3000));
        return *compania_;
    }
    static void TearDownTestSuite() { compania_.reset(); }

private:
    static inline std::unique_ptr<Generada> compania_;
};

TEST_F(GeneradorTest, SmallCompanyHoldsTheLedgersInvariants)
{
    Generada &g = compania();
    db::Connection &c = *g.c;
    EXPECT_EQ(g.resumen.articulos, 60);
    EXPECT_EQ(g.resumen.bodegas, 4);
    EXPECT_GE(g.resumen.movimientos, 3000);
    EXPECT_EQ(c.selectValue("select count(*) from ARTICULO where ARTI_COD starting with 'G'").toInt(), 60);
    EXPECT_EQ(c.selectValue("select count(*) from BODEGA").toInt(), 4);
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD starting with 'G'").toLongLong(), g.resumen.movimientos);
    EXPECT_GT(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_ANULADO = 'S'").toInt(), 0);
    EXPECT_GT(c.selectValue("select count(distinct MVAR_TIPODOC) from MOVIMIENTO_ARTICULO where ARTI_COD starting with 'G'").toInt(), 3);
    // Balances are the ledger's sums, and the generator never sent out what was not there.
    EXPECT_EQ(c.selectValue("select count(*) from (select ARTI_COD, BODE_COD, sum(MVAR_CANT) c from MOVIMIENTO_ARTICULO "
                            "where MVAR_ANULADO = 'N' group by 1, 2) m "
                            "full join SALDOS_BODEGA s on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD "
                            "where coalesce(m.c, 0) <> coalesce(s.SABO_CANT, 0)").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from (select ARTI_COD, BODE_COD, MVAR_LOTE, sum(MVAR_CANT) c from MOVIMIENTO_ARTICULO "
                            "where MVAR_ANULADO = 'N' group by 1, 2, 3) m "
                            "full join SALDOS_LOTE_TODOS s on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD and s.LOTE_NRO = m.MVAR_LOTE "
                            "where coalesce(m.c, 0) <> coalesce(s.SALO_CANT, 0)").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from SALDOS_BODEGA where SABO_CANT < 0").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from SALDOS_LOTE_TODOS where SALO_CANT < 0").toInt(), 0);

    // Every item's costs, written row by row as the documents came, are the replay of its ledger.
    for (const db::Row &a : c.select("select ARTI_COD from ARTICULO where ARTI_COD starting with 'G' and ARTI_EXIST <> 'N'")) {
        QString arti = a.text(0);
        std::vector<modelo::Efecto> efectos;
        for (const db::Row &r : c.select("select MVAR_CONS, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, "
                                         "MVAR_ANULADO from MOVIMIENTO_ARTICULO where ARTI_COD = ?",
                                         {arti})) {
            modelo::Efecto e;
            e.cons = r.value(0).toLongLong();
            e.fecha = r.value(1).toDate();
            e.cant = dv(r.value(2));
            e.costeo = r.text(3).at(0).toLatin1();
            e.costo = dv(r.value(4));
            e.costoNiif = dv(r.value(5));
            e.anulado = r.text(6) == QLatin1String("S");
            efectos.push_back(e);
        }
        modelo::Repaso rep = modelo::repase(efectos);
        std::map<qint64, std::array<Decimal, 3>> valorado;
        for (const db::Row &r : c.select("select CONS, COSTO, VALOR, VALORNIIF from MOVIMIENTO_VALORADO(?, null, null)", {arti}))
            valorado[r.value(0).toLongLong()] = {dv(r.value(1)), dv(r.value(2)), dv(r.value(3))};
        EXPECT_EQ(valorado.size(), rep.filas.size()) << arti.toStdString();
        for (const auto &[cons, v] : rep.filas) {
            EXPECT_EQ(valorado[cons][0], v.costo) << arti.toStdString() << " " << cons;
            EXPECT_EQ(valorado[cons][1], v.valor) << arti.toStdString() << " " << cons;
            EXPECT_EQ(valorado[cons][2], v.valorNiif) << arti.toStdString() << " " << cons;
        }
        // A closing for every closed month with rows, each the replay's state at its end.
        std::map<QDate, modelo::Estado> meses;
        const QDate cierre = c.selectValue("select CIERRE_HASTA() from RDB$DATABASE").toDate();
        for (const auto &[fecha, e] : rep.fechas)
            if (QDate(fecha.year(), fecha.month(), fecha.daysInMonth()) <= cierre)
                meses[QDate(fecha.year(), fecha.month(), fecha.daysInMonth())] = e;
        QList<db::Row> cierres = c.select("select COST_FECHA, COST_CANT, COST_VALOR, COST_PROMEDIO from COSTOS_ARTICULO "
                                          "where ARTI_COD = ? order by COST_FECHA", {arti});
        ASSERT_EQ(cierres.size(), int(meses.size())) << arti.toStdString();
        auto mes = meses.begin();
        for (const db::Row &r : cierres) {
            EXPECT_EQ(r.value(0).toDate(), mes->first) << arti.toStdString();
            EXPECT_EQ(dv(r.value(1)), mes->second.cant) << arti.toStdString();
            EXPECT_EQ(dv(r.value(2)), mes->second.valor) << arti.toStdString();
            EXPECT_EQ(dv(r.value(3)), mes->second.promedio) << arti.toStdString();
            ++mes;
        }
        if (!rep.fechas.empty()) {
            const modelo::Estado &ultimo = rep.fechas.rbegin()->second;
            db::Row p = c.selectOne("select COSTO, CANTIDAD, VALOR, UCOSTO from COSTO_PROMEDIO(?, null)", {arti});
            EXPECT_EQ(dv(p.value(0)), ultimo.promedio) << arti.toStdString();
            EXPECT_EQ(dv(p.value(1)), ultimo.cant) << arti.toStdString();
            EXPECT_EQ(dv(p.value(2)), ultimo.valor) << arti.toStdString();
            EXPECT_EQ(dv(p.value(3)), ultimo.ultimo) << arti.toStdString();
        }
    }
}

TEST_F(GeneradorTest, SameSeedSameCompany)
{
    auto huella = [](db::Connection &c) {
        return c.selectOne("select count(*), sum(MVAR_CANT), sum(MVAR_VALOR), sum(MVAR_CONS * MVAR_IDREF), "
                           "max(ARTI_COD || BODE_COD || MVAR_LOTE) from MOVIMIENTO_ARTICULO").values();
    };
    auto articulos = [](db::Connection &c) {
        return c.selectOne("select count(*), max(ARTI_COD || ARTI_DES), (select count(*) from BARRAS_ARTICULO), "
                           "(select count(*) from BODEGA) from ARTICULO").values();
    };
    Rellenada a(pequena(400));
    Rellenada b(pequena(400));
    EXPECT_GE(a.resumen.movimientos, 400);
    EXPECT_EQ(a.resumen.movimientos, b.resumen.movimientos);
    EXPECT_EQ(huella(*a.c), huella(*b.c));
    EXPECT_EQ(articulos(*a.c), articulos(*b.c));
    OpcionesGenerador otra = pequena(400);
    otra.semilla = 99;
    Rellenada d(otra);
    EXPECT_NE(huella(*a.c), huella(*d.c));
}

// The bulk load ends where writing every row through GRABE_MOVIMIENTO in date order ends: the same
// balances per item, warehouse and lot, monthly closings, cost states and row values.
TEST_F(GeneradorTest, BulkLoadEndsAsPostingEveryRow)
{
    OpcionesGenerador masiva = pequena(1500);
    OpcionesGenerador unoAUno = masiva;
    unoAUno.masiva = false;
    Rellenada a(masiva);
    Rellenada b(unoAUno);
    ASSERT_EQ(a.resumen.movimientos, b.resumen.movimientos);
    const char *consultas[] = {
        // SAAR_FECHA is a bound (no effect that counts lies after it) in the item's latest month with
        // effects: an annulment leaves the month's end where a rebuild finds the last day.
        "select ARTI_COD, SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, SAAR_ULTNIIF, "
        "extract(year from SAAR_FECHA) * 100 + extract(month from SAAR_FECHA) from SALDOS_ARTICULO order by 1",
        "select ARTI_COD, BODE_COD, SABO_CANT from SALDOS_BODEGA order by 1, 2",
        "select ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT from SALDOS_LOTE order by 1, 2, 3",
        "select * from COSTOS_ARTICULO order by ARTI_COD, COST_FECHA",
        "select ARTI_COD, LOTE_NRO, LOTE_VENCE, LOTE_FECHA from LOTES order by 1, 2",
        "select MVAR_CONS, ARTI_COD, MVAR_CANT, MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, MVAR_VALORNIIF, TERC_NIT from MOVIMIENTO_ARTICULO "
        "where MVAR_ANULADO = 'N' order by 1",
        "select ENTR_ID, PREF_PRE, ENTR_NUMERO, ENTR_FECHA, BODE_COD, TERC_NIT, ENTR_ANULADO, ENTR_CONC from ENTRADAS order by 1",
        "select SALI_ID, PREF_PRE, SALI_NUMERO, SALI_FECHA, BODE_COD, TERC_NIT, SALI_ANULADO, SALI_CONC from SALIDAS order by 1",
        "select TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_ANULADO from TRASFERENCIAS order by 1",
        "select AJUS_ID, PREF_PRE, AJUS_NUMERO, AJUS_FECHA, BODE_COD, AJUS_ANULADO, AJUS_NOAJUSTAR from AJUSTES order by 1",
        "select FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, BODE_COD, TERC_NIT, FACT_IVAMONTO, FACT_TOTAL, FACT_ANULADO "
        "from FACTURAS order by 1",
        "select REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, BODE_COD, TERC_NIT, REVT_TOTAL, REVT_ANULADO from REMISIONES_VENTA order by 1",
        "select DEVT_ID, PREF_PRE, DEVT_NUMERO, DEVT_FECHA, BODE_COD, TERC_NIT, DEVT_FACTID, DEVT_TOTAL from DEVOLUCIONES_VENTAS order by 1",
        "select MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, TERC_NIT, MVCL_SUCURSAL, MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, "
        "MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO from MOVIMIENTO_CLIENTES order by 1, 2, 3, 4",
    };
    for (const char *sql : consultas) {
        QList<db::Row> x = a.c->select(QString::fromLatin1(sql));
        QList<db::Row> y = b.c->select(QString::fromLatin1(sql));
        ASSERT_EQ(x.size(), y.size()) << sql;
        EXPECT_GT(x.size(), 0) << sql;
        int distintas = 0;
        for (int i = 0; i < x.size(); ++i)
            if (x[i].values() != y[i].values() && ++distintas <= 3)
                ADD_FAILURE() << sql << "\n row " << i << ": " << QVariant(x[i].values()).toStringList().join(QLatin1Char('|')).toStdString()
                              << "\n vs " << QVariant(y[i].values()).toStringList().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(distintas, 0) << sql;
    }
    // The stock of every lot at the end of every month and in the middle of it. (A lot's closing may
    // stay for a month whose effects were all annulled after it closed; it still holds the same sum.)
    QDate primera = a.c->selectValue("select min(MVAR_FECHA) from MOVIMIENTO_ARTICULO").toDate();
    QDate ultima = a.c->selectValue("select max(MVAR_FECHA) from MOVIMIENTO_ARTICULO").toDate();
    const char *alDia = "select ARTI_COD, BODE_COD, LOTE_NRO, EXISTENCIA_LOTE_FECHA(ARTI_COD, BODE_COD, LOTE_NRO, ?) "
                        "from SALDOS_LOTE_TODOS order by 1, 2, 3";
    for (QDate d(primera.year(), primera.month(), 1); d <= ultima; d = d.addMonths(1))
        for (QDate dia : {d.addDays(14), QDate(d.year(), d.month(), d.daysInMonth())}) {
            QList<db::Row> x = a.c->select(QString::fromLatin1(alDia), {dia});
            QList<db::Row> y = b.c->select(QString::fromLatin1(alDia), {dia});
            ASSERT_EQ(x.size(), y.size());
            for (int i = 0; i < x.size(); ++i)
                EXPECT_EQ(x[i].values(), y[i].values()) << dia.toString().toStdString() << " " << x[i].text(0).toStdString();
        }
}

// Every document the generator writes rows for has its header: the same type, id and date, the
// warehouse of its rows (a transfer's two), its third party on its rows, annulled exactly when its rows
// are, numbered once in its kind's prefix of the year, whose next number lies past it. The movement of
// an item then shows every row with its document's prefix and number, and sums to the ledger.
TEST_F(GeneradorTest, EveryDocumentOfTheLedgerHasItsHeader)
{
    Generada &g = compania();
    db::Connection &c = *g.c;
    struct Tipo {
        int tipo;
        const char *tabla, *id, *fecha, *numero, *anulado;
        const char *bodegas;   // the header's warehouses a row of it may lie in
        const char *nit;       // the header's third party, null for a kind without one
        const char *nuevoId;   // the procedure that gives a new document of the kind its id
    };
    const Tipo tipos[] = {
        {11, "ENTRADAS", "ENTR_ID", "ENTR_FECHA", "ENTR_NUMERO", "ENTR_ANULADO", "e.BODE_COD", "e.TERC_NIT", "CAMBIE_ID_ENTRADA"},
        {12, "SALIDAS", "SALI_ID", "SALI_FECHA", "SALI_NUMERO", "SALI_ANULADO", "e.BODE_COD", "e.TERC_NIT", "CAMBIE_ID_SALIDA"},
        {13, "TRASFERENCIAS", "TRAN_ID", "TRAN_FECHA", "TRAN_NUMERO", "TRAN_ANULADO", "e.BODE_COD, e.TRAN_BODDES", nullptr,
         "CAMBIE_ID_TRANSFER"},
        {14, "AJUSTES", "AJUS_ID", "AJUS_FECHA", "AJUS_NUMERO", "AJUS_ANULADO", "e.BODE_COD", nullptr, "CAMBIE_ID_AJUSTEINV"},
        {31, "FACTURAS", "FACT_ID", "FACT_FECHA", "FACT_NUMERO", "FACT_ANULADO", "e.BODE_COD", "e.TERC_NIT", "CAMBIE_ID_FACTURA"},
        {32, "REMISIONES_VENTA", "REVT_ID", "REVT_FECHA", "REVT_NUMERO", "REVT_ANULADO", "e.BODE_COD", "e.TERC_NIT",
         "CAMBIE_ID_REMICLIE"},
        {33, "DEVOLUCIONES_VENTAS", "DEVT_ID", "DEVT_FECHA", "DEVT_NUMERO", "DEVT_ANULADO", "e.BODE_COD", "e.TERC_NIT",
         "CAMBIE_ID_DEVOLCLIE"},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.tabla);
        const QString tabla = QString::fromLatin1(t.tabla), id = QString::fromLatin1(t.id);
        // Rows of generated items whose header is missing or disagrees.
        const QString desacuerdo =
            QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO m where m.ARTI_COD starting with 'G' and m.MVAR_TIPODOC = %1 "
                           "and not exists (select 1 from %2 e where e.%3 = m.MVAR_IDREF and e.%4 = m.MVAR_FECHA "
                           "and m.BODE_COD in (%5) and e.%6 = m.MVAR_ANULADO %7)")
                .arg(t.tipo)
                .arg(tabla, id, QString::fromLatin1(t.fecha), QString::fromLatin1(t.bodegas), QString::fromLatin1(t.anulado),
                     t.nit ? QStringLiteral("and m.TERC_NIT is not distinct from %1").arg(QString::fromLatin1(t.nit)) : QString());
        EXPECT_EQ(c.selectValue(desacuerdo).toInt(), 0);
        // The generated headers of the kind (prefix "G" and the year), one per document with rows.
        const int encabezados = c.selectValue(QStringLiteral("select count(*) from %1 where PREF_PRE starting with 'G'").arg(tabla)).toInt();
        EXPECT_GT(encabezados, 0);
        EXPECT_EQ(encabezados, c.selectValue(QStringLiteral("select count(distinct MVAR_IDREF) from MOVIMIENTO_ARTICULO where "
                                                            "ARTI_COD starting with 'G' and MVAR_TIPODOC = ?"),
                                             {t.tipo})
                                   .toInt());
        // Each prefix's next number lies past its last.
        EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from (select PREF_PRE p, max(%1) n from %2 where PREF_PRE starting with 'G' "
                                               "group by 1) d where not exists (select 1 from PREFIJOS x where x.TIDO_COD = ? and "
                                               "x.PREF_PRE = d.p and x.PREF_ACTUAL > d.n and x.PREF_ACTIVO = 'N')")
                                    .arg(QString::fromLatin1(t.numero), tabla),
                                {t.tipo})
                      .toInt(),
                  0);
        // A new document of the kind takes an id past the loaded ones.
        const int maximo = c.selectValue(QStringLiteral("select max(%1) from %2").arg(id, tabla)).toInt();
        const QVariant nuevo = c.selectOne(QStringLiteral("execute procedure %1").arg(QLatin1String(t.nuevoId))).value(0);
        if (nuevo.isValid()) {
            EXPECT_GT(nuevo.toInt(), maximo);
        }
    }
    // Entries have a supplier, most exits a customer, every sale its customer, and the load wrote no
    // audit rows for them.
    EXPECT_EQ(c.selectValue("select count(*) from ENTRADAS where PREF_PRE starting with 'G' and TERC_NIT is null").toInt(), 0);
    EXPECT_GT(c.selectValue("select count(*) from SALIDAS where PREF_PRE starting with 'G' and TERC_NIT is not null").toInt(), 0);
    for (const char *ventas : {"select count(*) from FACTURAS where PREF_PRE starting with 'G' and TERC_NIT is null",
                               "select count(*) from REMISIONES_VENTA where PREF_PRE starting with 'G' and TERC_NIT is null",
                               "select count(*) from DEVOLUCIONES_VENTAS where PREF_PRE starting with 'G' and TERC_NIT is null"})
        EXPECT_EQ(c.selectValue(QString::fromLatin1(ventas)).toInt(), 0) << ventas;
    for (const char *auditada : {"select count(*) from AUDITORIA a join ENTRADAS e on e.ENTR_ID = a.AUDI_IDDOC and a.TIDO_COD = 11 "
                                 "where e.PREF_PRE starting with 'G'",
                                 "select count(*) from AUDITORIA a join FACTURAS e on e.FACT_ID = a.AUDI_IDDOC and a.TIDO_COD = 31 "
                                 "where e.PREF_PRE starting with 'G'",
                                 "select count(*) from AUDITORIA a join DEVOLUCIONES_VENTAS e on e.DEVT_ID = a.AUDI_IDDOC and "
                                 "a.TIDO_COD = 33 where e.PREF_PRE starting with 'G'"})
        EXPECT_EQ(c.selectValue(QString::fromLatin1(auditada)).toInt(), 0) << auditada;

    // The busiest item's movement over the whole history: every row with its document's number, and
    // the ledger's sums.
    const QString arti = c.selectValue("select first 1 ARTI_COD from MOVIMIENTO_ARTICULO where ARTI_COD starting with 'G' "
                                       "group by 1 order by count(*) desc").toString();
    db::Row mov = c.selectOne("select count(*), sum(CANTENT), sum(CANTSAL), sum(iif(NUMERO = '', 1, 0)) "
                              "from MOVARTI_CANTIDADES(?, null, null, 0)", {arti});
    db::Row libro = c.selectOne("select count(*), sum(iif(MVAR_CANT > 0, MVAR_CANT, 0)), sum(iif(MVAR_CANT < 0, -MVAR_CANT, 0)) "
                                "from MOVIMIENTO_ARTICULO where ARTI_COD = ? and MVAR_ANULADO = 'N'", {arti});
    EXPECT_GT(mov.value(0).toInt(), 10);
    EXPECT_EQ(mov.value(0).toInt(), libro.value(0).toInt());
    EXPECT_EQ(dv(mov.value(1)), dv(libro.value(1)));
    EXPECT_EQ(dv(mov.value(2)), dv(libro.value(2)));
    EXPECT_EQ(mov.value(3).toInt(), 0);
}

// Nothing of the generated company lies after its last day, the demo's own documents included (they
// are dated back from it), and every generated document has its lines as its screen writes them: one
// per ledger row of an entry, exit or adjustment, one per pair of a transfer, each with the row's
// item, warehouse, lot, quantity and annulment; an adjustment's count less the stock it found is its
// row's quantity.
TEST_F(GeneradorTest, EveryDocumentHasItsLinesAndNothingLiesAfterTheLastDay)
{
    Generada &g = compania();
    db::Connection &c = *g.c;
    const QDate hasta = pequena(0).hasta;
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_FECHA > ?", {hasta}).toInt(), 0)
        << c.selectValue("select list(distinct MVAR_TIPODOC) from MOVIMIENTO_ARTICULO where MVAR_FECHA > ?", {hasta})
               .toString()
               .toStdString();
    EXPECT_LE(c.selectValue("select max(MVAR_FECHA) from MOVIMIENTO_ARTICULO").toDate(), hasta);
    struct Tipo {
        int tipo;
        const char *lineas;   // the rows of the kind's lines: id, item, item code, warehouse, lot, signed quantity, annulled
        const char *filas;    // the ledger rows each line stands for
    };
    const Tipo tipos[] = {
        {11, "select ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, coalesce(ENDE_LOTE, ''), ENDE_CANT, ENDE_ANULADO from ENTRADAS_DETALLE",
         "MVAR_TIPODOC = 11"},
        {12, "select SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, coalesce(SADE_LOTE, ''), -SADE_CANT, SADE_ANULADO from SALIDAS_DETALLE",
         "MVAR_TIPODOC = 12"},
        {13, "select d.TRAN_ID, d.TRAS_ITEM * 2 - 1, d.ARTI_COD, e.BODE_COD, coalesce(d.TRAS_LOTE, ''), -d.TRAS_CANT, d.TRAS_ANULADO "
             "from TRASFERENCIAS_DETALLE d join TRASFERENCIAS e on e.TRAN_ID = d.TRAN_ID",
         "MVAR_TIPODOC = 13 and MVAR_CANT < 0"},
        {14, "select AJUS_ID, AJUS_ITEM, ARTI_COD, BODE_COD, coalesce(AJUS_LOTE, ''), AJUS_EXNUE - AJUS_EXANT, AJDE_ANULADO "
             "from AJUSTES_DETALLE",
         "MVAR_TIPODOC = 14"},
        {31, "select FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, coalesce(FADE_LOTE, ''), -FADE_CANT * FADE_FACTOR, FADE_ANULADO "
             "from FACTURAS_DETALLE where FACT_ID > 0",
         "MVAR_TIPODOC = 31"},
        {32, "select REVT_ID, RVDE_ITEM, ARTI_COD, BODE_COD, coalesce(RVDE_LOTE, ''), -RVDE_CANT * RVDE_FACTOR, RVDE_ANULADO "
             "from REMISIONES_VENTA_DETALLE where REVT_ID > 0",
         "MVAR_TIPODOC = 32"},
        {33, "select DEVT_ID, DVDE_ITEM, ARTI_COD, BODE_COD, coalesce(DVDE_LOTE, ''), DVDE_CANT * DVDE_FACTOR, DVDE_ANULADO "
             "from DEVOLUCIONES_VENTAS_DETALLE where DEVT_ID > 0",
         "MVAR_TIPODOC = 33"},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.tipo);
        const QString filas = QStringLiteral("select MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, MVAR_CANT, MVAR_ANULADO "
                                             "from MOVIMIENTO_ARTICULO where ARTI_COD starting with 'G' and ") +
                              QString::fromLatin1(t.filas);
        const QString lineas = QStringLiteral("select * from (") + QString::fromLatin1(t.lineas) +
                               QStringLiteral(") l (ID, ITEM, ARTI, BODE, LOTE, CANT, ANULADO) where ARTI starting with 'G'");
        const int n = c.selectValue(QStringLiteral("select count(*) from (") + filas + QStringLiteral(")")).toInt();
        EXPECT_GT(n, 0);
        EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from (") + lineas + QStringLiteral(")")).toInt(), n);
        // Rows without their line (the counts being equal and a line's key unique, no line lacks its row).
        EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from (") + filas +
                                QStringLiteral(") f (ID, ITEM, ARTI, BODE, LOTE, CANT, ANULADO) where not exists (select 1 from (") +
                                lineas +
                                QStringLiteral(") x where x.ID = f.ID and x.ITEM = f.ITEM and x.ARTI = f.ARTI and x.BODE = f.BODE "
                                               "and x.LOTE = f.LOTE and x.CANT = f.CANT and x.ANULADO = f.ANULADO)"))
                      .toInt(),
                  0);
    }
    EXPECT_EQ(c.selectValue("select count(*) from AJUSTES_DETALLE where ARTI_COD starting with 'G' and (AJUS_EXANT < 0 or AJUS_EXNUE < 0)")
                  .toInt(),
              0);
}

// The sales the generator writes are registered as the billing module registers them: an invoice's and
// a remission's lines at the first price list's price and their items' VAT rates, the header's VAT and
// total the sums of its lines; each live invoice on credit has its receivable row of its total, due on
// its due date, an annulled one none; a return brings back part of a live invoice of the same customer
// and warehouse, no sooner than it, no more than it sold, and takes its total off the invoice's
// receivable. The customers are third parties with their customer row, as many as asked for, and the
// sales go to them.
TEST_F(GeneradorTest, SalesAreRegisteredWithTheirTotalsAndReceivablesToTheCustomers)
{
    Generada &g = compania();
    db::Connection &c = *g.c;
    struct Venta {
        const char *tabla, *lineas, *id, *iva, *total, *anulado;
        const char *lineaIva, *lineaTotal, *cantidad, *precio;
    };
    const Venta ventas[] = {
        {"FACTURAS", "FACTURAS_DETALLE", "FACT_ID", "FACT_IVAMONTO", "FACT_TOTAL", "FACT_ANULADO", "FADE_IVAMONTO", "FADE_TOTAL",
         "FADE_CANT", "FADE_PRUNIT"},
        {"REMISIONES_VENTA", "REMISIONES_VENTA_DETALLE", "REVT_ID", "REVT_IVAMONTO", "REVT_TOTAL", "REVT_ANULADO", "RVDE_IVAMONTO",
         "RVDE_TOTAL", "RVDE_CANT", "RVDE_PRUNIT"},
        {"DEVOLUCIONES_VENTAS", "DEVOLUCIONES_VENTAS_DETALLE", "DEVT_ID", "DEVT_IVAMONTO", "DEVT_TOTAL", "DEVT_ANULADO",
         "DVDE_IVAMONTO", "DVDE_TOTAL", "DVDE_CANT", "DVDE_PRUNIT"},
    };
    const QVariant lista = c.selectValue("select min(LIPR_COD) from LISTA_PRECIOS");
    for (const Venta &v : ventas) {
        SCOPED_TRACE(v.tabla);
        auto q = [&](const char *sql) {
            QString t = QString::fromLatin1(sql);
            // The longer marks first: "$LTOT" before "$L" and "$TOT", "$TOT" before "$T".
            for (const auto &[marca, valor] : {std::pair{"$LIVA", v.lineaIva}, {"$LTOT", v.lineaTotal}, {"$TOT", v.total},
                                                {"$T", v.tabla}, {"$L", v.lineas}, {"$ID", v.id}, {"$IVA", v.iva},
                                                {"$ANU", v.anulado}, {"$CANT", v.cantidad}, {"$PRECIO", v.precio}})
                t.replace(QLatin1String(marca), QLatin1String(valor));
            return t;
        };
        EXPECT_GT(c.selectValue(q("select count(*) from $T where PREF_PRE starting with 'G'")).toInt(), 0);
        // Headers whose totals are not their lines'.
        EXPECT_EQ(c.selectValue(q("select count(*) from $T e where e.PREF_PRE starting with 'G' and e.$ANU = 'N' and "
                                  "(e.$TOT is distinct from (select sum(d.$LTOT) from $L d where d.$ID = e.$ID) or "
                                  "e.$IVA is distinct from (select sum(d.$LIVA) from $L d where d.$ID = e.$ID))"))
                      .toInt(),
                  0);
        // Lines not at their item's price and VAT rate.
        EXPECT_EQ(c.selectValue(q("select count(*) from $L d join $T e on e.$ID = d.$ID join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
                                  "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD where e.PREF_PRE starting with 'G' and "
                                  "(d.$PRECIO is distinct from (select p.PRAR_FIJO from PRECIOS_ARTICULO p where p.LIPR_COD = ? and "
                                  "p.ARTI_COD = d.ARTI_COD) or d.$LIVA <> round(d.$CANT * d.$PRECIO * coalesce(t.TAIV_PORC, 0) / 100, 2) "
                                  "or d.$LTOT <> d.$CANT * d.$PRECIO + d.$LIVA)"),
                                {lista})
                      .toInt(),
                  0);
    }
    // The receivables: one row per live invoice, none for an annulled one; a return's against its invoice.
    EXPECT_EQ(c.selectValue("select count(*) from FACTURAS f where f.PREF_PRE starting with 'G' and f.FACT_ANULADO = 'N' and "
                            "(select count(*) from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 31 and m.MVCL_IDDOC = f.FACT_ID and "
                            "m.MVCL_TIPOREF = 31 and m.MVCL_IDREF = f.FACT_ID and m.TERC_NIT = f.TERC_NIT and m.MVCL_VALOR = f.FACT_TOTAL "
                            "and m.MVCL_VENCE = f.FACT_VENCE and m.MVCL_ANULADO = 'N') <> 1")
                  .toInt(),
              0);
    EXPECT_GT(c.selectValue("select count(*) from FACTURAS where PREF_PRE starting with 'G' and FACT_ANULADO = 'S'").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from FACTURAS f join MOVIMIENTO_CLIENTES m on m.MVCL_TIPODOC = 31 and m.MVCL_IDDOC = f.FACT_ID "
                            "where f.PREF_PRE starting with 'G' and f.FACT_ANULADO = 'S' and m.MVCL_ANULADO = 'N'")
                  .toInt(),
              0);
    EXPECT_EQ(c.selectValue("select count(*) from DEVOLUCIONES_VENTAS d left join FACTURAS f on f.FACT_ID = d.DEVT_FACTID where "
                            "d.PREF_PRE starting with 'G' and (f.FACT_ID is null or f.FACT_ANULADO = 'S' or f.TERC_NIT <> d.TERC_NIT or "
                            "f.BODE_COD <> d.BODE_COD or d.DEVT_FECHA < f.FACT_FECHA or d.DEVT_FACTURA <> f.PREF_PRE || '-' || "
                            "f.FACT_NUMERO or (select count(*) from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 33 and "
                            "m.MVCL_IDDOC = d.DEVT_ID and m.MVCL_TIPOREF = 31 and m.MVCL_IDREF = f.FACT_ID and "
                            "m.MVCL_VALOR = -d.DEVT_TOTAL) <> 1)")
                  .toInt(),
              0);
    EXPECT_EQ(c.selectValue("select count(*) from DEVOLUCIONES_VENTAS_DETALLE l join DEVOLUCIONES_VENTAS d on d.DEVT_ID = l.DEVT_ID "
                            "where d.PREF_PRE starting with 'G' and l.DVDE_CANT > (select coalesce(sum(x.FADE_CANT), 0) from "
                            "FACTURAS_DETALLE x where x.FACT_ID = d.DEVT_FACTID and x.ARTI_COD = l.ARTI_COD)")
                  .toInt(),
              0);
    // The default number of customers for 60 items (20), each with its customer row.
    const char *generados = "select count(*) from TERCEROS t where t.TERC_CLIE = 'S' and t.TERC_NOM starting with 'CLIENTE ' and "
                            "exists (select 1 from CLIENTES c where c.TERC_NIT = t.TERC_NIT and c.CLIE_ESTADO = 'A')";
    EXPECT_EQ(c.selectValue(QString::fromLatin1(generados)).toInt(), 20);

    // As many customers as asked for, and the sales spread over them.
    OpcionesGenerador op = pequena(1500);
    op.clientes = 300;
    Rellenada r(op);
    EXPECT_EQ(r.c->selectValue(QString::fromLatin1(generados)).toInt(), 300);
    EXPECT_GT(r.c->selectValue("select count(distinct TERC_NIT) from FACTURAS where PREF_PRE starting with 'G'").toInt(), 20);
}

// The route sheets of the history as the database keeps them: sheets of 20 to 60 live invoices of the
// customers of their route, none dated after the last day, nor any invoice of the last week on one; one
// number per prefix, which moved past it; no invoice on two live sheets; live, confirmed, closed and
// annulled sheets, each annulled one's invoices on a live sheet again, its reason kept; each sheet's
// vehicle with its driver, the lines' amounts, districts and boxes the invoice's; the customers'
// branches and the items' weights, so that the sheet shows zones and weights. The same seed, the same
// sheets.
TEST_F(GeneradorTest, RouteSheetsCarryLiveInvoicesOfTheirRouteOnOneLiveSheetEach)
{
    OpcionesGenerador op = pequena(120000);
    op.clientes = 400;
    // Several transactions of sheets, as a large company's thousands of sheets take (the statements of
    // the second once named the first, gone: the generation of a million invoices crashed there).
    op.ruterosPorTransaccion = 16;
    Rellenada r(op);
    db::Connection &c = *r.c;
    const char *generadas = " from RUTERO h where h.PREF_PRE starting with 'G'";
    auto cuenta = [&](const QString &sql, const QVariantList &p = {}) { return c.selectValue(sql, p).toInt(); };
    const int hojas = cuenta(QStringLiteral("select count(*)") + QLatin1String(generadas));
    ASSERT_GT(hojas, 60);
    struct Caso {
        const char *que, *sql;
        int esperado;   // -1: more than 0
    };
    const Caso casos[] = {
        {"sheets of fewer than 20 or more than 60 invoices",
         "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and (select count(*) from RUTERO_DETALLE d "
         "where d.RUTE_ID = h.RUTE_ID) not between 20 and 60", 0},
        {"sheets dated after the last day", "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and h.RUTE_FECHA > ?", 0},
        {"sheets dated before their invoices",
         "select count(*) from RUTERO_DETALLE d join RUTERO h on h.RUTE_ID = d.RUTE_ID join FACTURAS f on f.FACT_ID = d.RUTD_FACTID "
         "where h.PREF_PRE starting with 'G' and f.FACT_FECHA > h.RUTE_FECHA", 0},
        {"invoices of the last week on a sheet",
         "select count(*) from RUTERO_DETALLE d join FACTURAS f on f.FACT_ID = d.RUTD_FACTID where f.FACT_FECHA > ? - 7 "
         "and f.PREF_PRE starting with 'G'", 0},
        {"lines whose invoice is not a live invoice of the sheet's route, or whose data are not the invoice's",
         "select count(*) from RUTERO_DETALLE d join RUTERO h on h.RUTE_ID = d.RUTE_ID left join FACTURAS f on f.FACT_ID = d.RUTD_FACTID "
         "left join CLIENTES k on k.TERC_NIT = f.TERC_NIT left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and "
         "s.CLCU_COD = f.FACT_SUCURSAL where h.PREF_PRE starting with 'G' and (f.FACT_ID is null or f.FACT_ANULADO <> 'N' or "
         "k.CLIE_RUTA is distinct from h.RUTE_RUTA or d.RUTD_PREF <> f.PREF_PRE or d.RUTD_NUMERO <> f.FACT_NUMERO or "
         "d.RUTD_NIT <> f.TERC_NIT or d.RUTD_VALOR <> f.FACT_TOTAL or d.RUTD_ZONA is distinct from s.ZONA_ID)", 0},
        {"invoices on two live sheets",
         "select count(*) from (select d.RUTD_FACTID from RUTERO_DETALLE d join RUTERO h on h.RUTE_ID = d.RUTE_ID "
         "where h.RUTE_ID > 0 and h.RUTE_ANULADO = 'N' group by 1 having count(*) > 1)", 0},
        {"numbers used twice in a prefix, or not behind the prefix's next one",
         "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and ((select count(*) from RUTERO x where "
         "x.PREF_PRE = h.PREF_PRE and x.RUTE_NUMERO = h.RUTE_NUMERO) > 1 or not exists (select 1 from PREFIJOS p where "
         "p.TIDO_COD = 37 and p.PREF_PRE = h.PREF_PRE and p.PREF_ACTUAL > h.RUTE_NUMERO))", 0},
        {"annulled sheets whose invoices are on no live sheet, or without their reason",
         "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and h.RUTE_ANULADO = 'S' and (exists (select 1 from "
         "RUTERO_DETALLE d where d.RUTE_ID = h.RUTE_ID and not exists (select 1 from RUTERO_DE_FACTURA(d.RUTD_FACTID, 0))) or "
         "not exists (select 1 from AUDITORIA a where a.TIDO_COD = 37 and a.AUDI_IDDOC = h.RUTE_ID and a.AUDI_OPER = 'A'))", 0},
        {"sheets whose vehicle has not their driver",
         "select count(*) from RUTERO h left join VEHICULOS v on v.VEHI_COD = h.RUTE_VEHICULO left join TERCEROS t on "
         "t.TERC_NIT = h.RUTE_CONDUCTOR where h.PREF_PRE starting with 'G' and (v.VEHI_CONDUCTOR is distinct from h.RUTE_CONDUCTOR "
         "or t.TERC_CONDUCTOR is distinct from 'S')", 0},
        {"live sheets", "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and h.RUTE_ANULADO = 'N' and h.RUTE_CONFIMADO = 'N'", -1},
        {"confirmed sheets not closed", "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and h.RUTE_CONFIMADO = 'S' and h.RUTE_CERRADO = 'N'", -1},
        {"closed sheets", "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and h.RUTE_CERRADO = 'S'", -1},
        {"annulled sheets", "select count(*) from RUTERO h where h.PREF_PRE starting with 'G' and h.RUTE_ANULADO = 'S'", -1},
        {"invoices on no sheet, the picker's", "select count(*) from FACTURAS f where f.PREF_PRE starting with 'G' and f.FACT_ANULADO = 'N' "
         "and not exists (select 1 from RUTERO_DETALLE d where d.RUTD_FACTID = f.FACT_ID)", -1},
        {"generated invoices whose customer's branch has no zone",
         "select count(*) from FACTURAS f left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL "
         "where f.PREF_PRE starting with 'G' and f.TERC_NIT starting with '1' and s.SUBZ_COD is null", 0},
        {"sheets' invoices that weigh something", "select count(*) from RUTERO_DETALLE d where exists (select 1 from PESO_FACTURA(d.RUTD_FACTID) p "
         "where p.PESO > 0)", -1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.que);
        const QString sql = QString::fromLatin1(k.sql);
        const int n = cuenta(sql, sql.contains(u'?') ? QVariantList{op.hasta} : QVariantList{});
        if (k.esperado < 0)
            EXPECT_GT(n, 0);
        else
            EXPECT_EQ(n, k.esperado);
    }
    // The same seed, the same sheets.
    const char *huella = "select count(*), sum(d.RUTD_FACTID * d.RUTE_ID), max(h.PREF_PRE || h.RUTE_NUMERO || h.RUTE_ANULADO || "
                         "h.RUTE_CONFIMADO || h.RUTE_CERRADO || h.RUTE_FECHA) from RUTERO_DETALLE d join RUTERO h on h.RUTE_ID = d.RUTE_ID "
                         "where h.PREF_PRE starting with 'G'";
    Rellenada otra(op);
    EXPECT_EQ(c.selectOne(QString::fromLatin1(huella)).values(), otra.c->selectOne(QString::fromLatin1(huella)).values());
}

// velquor-db generate loads without waiting for the disk and leaves the company waiting for it again,
// with no page cache kept in the database: each attachment gets the cache it asks for (the load's
// own large one left nothing behind).
TEST_F(GeneradorTest, TheGeneratedCompanyWaitsForTheDiskAgain)
{
    Generada &g = compania();
    EXPECT_EQ(g.c->selectValue("select MON$FORCED_WRITES from MON$DATABASE").toInt(), 1);
    // Asked for nothing: the engine's default, not the load's 50,000 nor a large kept number.
    EXPECT_LT(g.c->selectValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(), 2048);
    db::Connection c(QStringLiteral("Velquor"));
    c.params() = g.c->params();
    c.params().pageBuffers = 3000;
    c.open();
    EXPECT_EQ(c.selectValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(), 3000);
}

// The minimum and maximum report's stock at past dates, worked out for the whole catalogue at once,
// is each item's stock in each warehouse at that date.
TEST_F(GeneradorTest, CatalogueAtADateIsEachItemsStockThen)
{
    Generada &g = compania();
    db::Connection &c = *g.c;
    for (int dias : {0, 1, 17, 45, 200, 400, 700}) {
        QDate fecha = QDate(2026, 12, 12).addDays(-dias);
        int filas = 0;
        for (const db::Row &r : c.select("select CODIGO, CODBOD, CANT, EXISTENCIA_FECHA(CODIGO, CODBOD, ?) "
                                         "from EXISTENCIAS_MINYMAX(?, '', 'ZZZZZZZZZZZZZZZ', '', 'ZZ', '', 'ZZZ', 'C', 'G', 'N')",
                                         {fecha, fecha})) {
            EXPECT_EQ(dv(r.value(2)), dv(r.value(3))) << r.text(0).toStdString() << " " << r.text(1).toStdString() << " "
                                                     << fecha.toString().toStdString();
            ++filas;
        }
        EXPECT_GT(filas, 0);
    }
}

// Laying the balances and closings out in posting order moves rows between pages and changes none:
// every table holds the same rows, and a plain read (the table's pages in order) now meets the closings
// month by month, each month's item after item as the month closing writes them, and the balances no
// longer in item order, as daily posting leaves them.
TEST_F(GeneradorTest, PostingOrderKeepsEveryBalanceRowAndLaysThemOutByPosting)
{
    Rellenada a(pequena(1500));
    db::Connection &c = *a.c;
    struct Tabla {
        const char *nombre, *clave;
    };
    const Tabla tablas[] = {{"SALDOS_ARTICULO", "ARTI_COD"},
                            {"SALDOS_BODEGA", "ARTI_COD, BODE_COD"},
                            {"SALDOS_LOTE", "ARTI_COD, BODE_COD, LOTE_NRO"},
                            {"SALDOS_PERIODO", "ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES"},
                            {"COSTOS_ARTICULO", "ARTI_COD, COST_FECHA"}};
    // Every row of every table, in key order, as text.
    auto filas = [&] {
        std::vector<QStringList> r;
        for (const Tabla &t : tablas)
            for (const db::Row &f : c.select(QStringLiteral("select * from %1 order by %2").arg(QLatin1String(t.nombre), QLatin1String(t.clave)))) {
                QStringList x{QLatin1String(t.nombre)};
                for (int i = 0; i < f.count(); ++i)
                    x << f.text(i);
                r.push_back(x);
            }
        return r;
    };
    // The columns of a table read plainly, in the order its pages hold the rows.
    auto plano = [&](const char *sql) {
        QStringList r;
        for (const db::Row &f : c.select(QString::fromLatin1(sql)))
            r << f.text(0);
        return r;
    };
    auto ordenada = [](const QStringList &l) { return std::is_sorted(l.begin(), l.end()); };
    auto meses = [&] { return plano("select cast(SAPE_MES as varchar(10)) from SALDOS_PERIODO"); };
    auto cierres = [&] { return plano("select cast(SAPE_MES as varchar(10)) || ARTI_COD || BODE_COD || LOTE_NRO from SALDOS_PERIODO"); };
    auto costos = [&] { return plano("select cast(COST_FECHA as varchar(10)) || ARTI_COD from COSTOS_ARTICULO"); };
    auto articulos = [&] { return plano("select ARTI_COD from SALDOS_ARTICULO"); };

    const std::vector<QStringList> antes = filas();
    ASSERT_GT(antes.size(), 500u);
    // As the bulk load builds them: item by item.
    EXPECT_FALSE(ordenada(meses()));
    EXPECT_TRUE(ordenada(articulos()));

    ordeneComoGrabacion(c);
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(ordenada(meses()));
    EXPECT_TRUE(ordenada(cierres()));
    EXPECT_TRUE(ordenada(costos()));
    EXPECT_FALSE(ordenada(articulos()));
    EXPECT_EQ(c.selectValue("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'ORDEN_GRABACION'").toInt(), 0);
}

}  // namespace
