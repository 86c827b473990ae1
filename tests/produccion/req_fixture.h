/*
 * Builds one fixed picture of stock and demand for each test and offers two ways to read the need
 * that comes out of it. SetUp clears the demo's production documents, then writes the catalogue,
 * the stock, the orders and the plans with SQL, in that order, since each step names codes or ids
 * of the ones before. Tests then ask the procedure directly through requerimientos(), or open the
 * screen with abra_requerimientos() and read its list with codigos() and cantidad(). The
 * quantities depend on each other: changing one row here moves the expected figures of the table
 * below.
 */
#pragma once

// What the tests of the production requirements stand on: the demo company without its production
// orders and plans, its warehouses 01 and 02 in branches 1 and 2 and 03 in none, and a small catalogue
// of families RQ and RR whose items production needs in known amounts:
//
//   item  family/group  stock           needed (orders, plans)                             branch 1  branch 2  both
//   RQA   RQ 001 A      3 in 01         active order O1 (01): 8; plan P1 (01): 2           7         0         7
//   RQB   RQ 001 A      4 in 02         plan P1 (01): 5 of factor 2                        10        0         6
//   RQC   RQ 002        -               P1 line covered by a document; P2 annulled;        0         0         0
//                                       P3 (01) ended 2026/11/20: 9 (counted from an earlier date)
//   RQD   RQ 002        -               active order O2 (02): 5                            0         5         5
//   RQE   RQ 002        no stock kept   O1: 10, of which an exit took 4; O3 closed: 100;   6         0         6
//                                       O4 annulled: 50
//   RQF   RQ 002        5 in 03         plan P4 without warehouse, no end, from 12/05: 6   1         1         1
//   RQI   RQ 002        inactive        nothing (not listed)
//   RQJ   RQ 002        inactive        O1: 2                                              2         0         2
//   RRA   RR 001        -               P1: 1                                              1         0         1

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "production/pantallas_produccion.h"
#include "production/reqproduccion.h"
#include "support/empresa.h"
#include "support/pantalla_usuario.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>
#include <utility>

namespace req_fixture {

class RequerimientosTest : public CompanyTest {
protected:
    // The expected figures are need less stock, floored at nothing. RQA: 8 of O1 and 2 of P1 make
    // 10, less 3 in 01, leaves 7. RQB: 5 by factor 2 makes 10; branch 1 has none of it, so 10,
    // while both branches together take off the 4 in 02, so 6.
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the statements below would run on a company that was not set up.
        if (HasFatalFailure())
            return;
        registrar_pantallas_produccion();
        // The demo's production documents go (the documents made on orders first: they hold them).
        exec(QStringLiteral("delete from PRODUCCION_DEVOLUCION"));
        exec(QStringLiteral("delete from PRODUCCION_SALIDA_ENC"));
        exec(QStringLiteral("delete from PRODUCCION_ENTRADA_ENC"));
        // The fixture types its own ids, 1 to 4 for orders and for plans, with plain inserts, so
        // both tables have to be empty first.
        exec(QStringLiteral("delete from PRODUCCION_ORDEN"));
        exec(QStringLiteral("delete from PLAN_PRODUCCION"));
        exec(QStringLiteral("update BODEGA set SUCU_ID = 1 where BODE_COD = '01'"));
        exec(QStringLiteral("update BODEGA set SUCU_ID = 2 where BODE_COD = '02'"));
        // Stock in 03 belongs to no branch, yet RQF's 5 there counts in each column of the table:
        // 6 needed less 5 is 1 for branch 1, for branch 2 and for both.
        exec(QStringLiteral("update BODEGA set SUCU_ID = null where BODE_COD = '03'"));
        // RP and PP are the prefixes that orden() and plan() write on every document. "update or
        // insert" takes over a row that is already there instead of failing on it.
        for (const auto &[tipo, pref] : {std::pair{19, "RP"}, std::pair{27, "PP"}})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, SUCU_ID, PREF_ACTIVO) "
                                "values (?, ?, '000001', 0, 'S') matching (TIDO_COD, PREF_PRE)"),
                 {tipo, QString::fromLatin1(pref)});

        exec(QStringLiteral("update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('RQ', 'MATERIAS PRIMAS') "
                            "matching (FAIN_COD)"));
        exec(QStringLiteral("update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('RR', 'EMPAQUES') matching (FAIN_COD)"));
        // Each string packs three fields by position: "RQ001RESINAS" is family RQ (2 characters),
        // group 001 (the next 3) and name RESINAS (the rest). A code of another length would shift
        // the cuts.
        for (const char *grupo : {"RQ001RESINAS", "RQ002ADITIVOS", "RR001CAJAS"})
            exec(QStringLiteral("update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values (?, ?, ?) "
                                "matching (FAIN_COD, GRIN_COD)"),
                 {QString::fromLatin1(grupo).left(2), QString::fromLatin1(grupo).mid(2, 3), QString::fromLatin1(grupo).mid(5)});
        exec(QStringLiteral("update or insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM) "
                            "values ('RQ', '001', 'A', 'GRANULADAS') matching (FAIN_COD, GRIN_COD, SGIN_COD)"));
        // All fields are texts as bound to the insert; a null subgrupo is stored as SQL null, and
        // minimo goes through dec() to stay an exact decimal.
        struct Articulo {
            const char *codigo, *nombre, *familia, *grupo, *subgrupo, *estado, *existencia, *minimo;
        };
        // Only RQA has a minimum, 12, well above its stock of 3. Its expected need is still 10 - 3
        // = 7, so a minimum that crept into the calculation would show on this item.
        const Articulo articulos[] = {
            {"RQA", "RESINA A", "RQ", "001", "A", "A", "B", "12"},  {"RQB", "RESINA B", "RQ", "001", "A", "A", "B", "0"},
            {"RQC", "ADITIVO C", "RQ", "002", nullptr, "A", "B", "0"}, {"RQD", "ADITIVO D", "RQ", "002", nullptr, "A", "B", "0"},
            {"RQE", "AGUA DE PROCESO", "RQ", "002", nullptr, "A", "N", "0"},
            {"RQF", "ADITIVO F", "RQ", "002", nullptr, "A", "B", "0"},
            {"RQI", "ADITIVO RETIRADO", "RQ", "002", nullptr, "I", "B", "0"},
            {"RQJ", "ADITIVO J RETIRADO", "RQ", "002", nullptr, "I", "B", "0"},
            {"RRA", "CAJA CORRUGADA", "RR", "001", nullptr, "A", "B", "0"},
        };
        for (const Articulo &a : articulos)
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, "
                                "ESAR_COD, ARTI_EXIST, TAIV_COD, ARTI_MIN) values (?, ?, ?, 'KG', ?, ?, ?, ?, ?, 0, ?)"),
                 {QString::fromLatin1(a.codigo), QString::fromLatin1(a.nombre), QString::fromLatin1(a.nombre),
                  QString::fromLatin1(a.familia), QString::fromLatin1(a.grupo),
                  a.subgrupo ? QVariant(QString::fromLatin1(a.subgrupo)) : QVariant(), QString::fromLatin1(a.estado),
                  QString::fromLatin1(a.existencia), QVariant::fromValue(dec(a.minimo))});
        // Stock comes after the catalogue because the movements name its items. The first argument
        // must differ in each call, as it makes the movement's document id.
        existencia(1, "RQA", "01", "3");
        existencia(2, "RQB", "02", "4");
        existencia(3, "RQF", "03", "5");

        orden(1, "01", "A", "N");
        material(1, 1, "RQA", "8");
        material(1, 2, "RQE", "10");
        material(1, 3, "RQJ", "2");
        // An exit lowers what its order still needs: 10 of RQE less these 4 leaves 6.
        salida(1, 1, "RQE", "4");
        orden(2, "02", "A", "N");
        material(2, 1, "RQD", "5");
        // Closed order 3 and annulled order 4 ask for the same RQE as order 1, in amounts that
        // cannot be confused: counting them by mistake would give 106 or 56 in place of 6.
        orden(3, "01", "C", "N");
        material(3, 1, "RQE", "100");
        orden(4, "01", "A", "S");
        material(4, 1, "RQE", "50");

        plan(1, "01", QDate(2026, 12, 1), QDate(2026, 12, 20), "N");
        consolidado(1, 1, "RQA", "2", "1");
        consolidado(1, 2, "RQB", "5", "2");
        // The 77 fills the line's document id, which marks it as covered, so its 3 are not needed
        // again. The fixture itself makes no document 77.
        consolidado(1, 3, "RQC", "3", "1", 77);
        consolidado(1, 4, "RRA", "1", "1");
        plan(2, "01", QDate(2026, 12, 1), QDate(2026, 12, 31), "S");
        consolidado(2, 1, "RQC", "7", "1");
        plan(3, "01", QDate(2026, 11, 1), QDate(2026, 11, 20), "N");
        consolidado(3, 1, "RQC", "9", "1");
        // No warehouse and an invalid QDate: plan() stores both as null, which makes this plan
        // open-ended and tied to no branch.
        plan(4, nullptr, QDate(2026, 12, 5), QDate(), "N");
        consolidado(4, 1, "RQF", "6", "1");
    }
    // GoogleTest calls this even when SetUp stopped early, so nothing here may count on the
    // fixture's rows.
    void TearDown() override
    {
        // The preview is set on the class, not on one screen, so it would carry over into the next
        // test if it were not emptied here.
        Tfreqproduccion::setVistaPrevia({});
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    // Stock is entered through the movement procedure rather than written to a table. The date, 2
    // November 2026, comes before every order of the fixture, and the unit cost is always 1000.
    void existencia(int id, const char *arti, const char *bodega, const char *cantidad)
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, ?, ?, null, null, null, ?, ?, 1000, null, 'C')"));
        s.bindAll({900000 + id, QString::fromLatin1(arti), QString::fromLatin1(bodega), QDate(2026, 11, 2),
                   QVariant::fromValue(dec(cantidad))});
        s.execute(&tr);
        // Until the commit, other transactions do not see the movement, and the tests read stock
        // in transactions of their own.
        tr.commit();
    }
    // The number is the id padded to six digits, so 1 becomes "000001". Every order makes one RRA,
    // which must therefore be in the catalogue; being the product adds nothing to RRA's need,
    // whose 1 comes from plan P1 alone.
    void orden(int id, const char *bodega, const char *estado, const char *anulado)
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_PRODUCTO, ARTI_COD, "
                            "PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, PROR_ANULADO, PROR_USUARIO, PROR_DESCARGA) "
                            "values (?, 'RP', ?, '2026-12-02', 'RRA', 'RRA', 1, 'KG', 1, ?, ?, ?, 'ADMIN', 'N')"),
             {id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), QString::fromLatin1(bodega), QString::fromLatin1(estado),
              QString::fromLatin1(anulado)});
    }
    // The line names no warehouse; only its order's header does. With the factor fixed at 1, the
    // quantity given is the quantity needed.
    void material(int orden, int item, const char *arti, const char *cantidad)
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, PODE_CANT, "
                            "PODE_UNIDAD, PODE_FACTOR) values (?, ?, ?, ?, 'MATERIAL', ?, 'KG', 1)"),
             {orden, item, QString::fromLatin1(arti), QString::fromLatin1(arti), QVariant::fromValue(dec(cantidad))});
    }
    // Writes a live exit of a single line, header first because the line refers to it. A second
    // material for the same order takes another call with a new id.
    void salida(int id, int orden, const char *arti, const char *cantidad)
    {
        exec(QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, PRSA_ANULADO) "
                            "values (?, ?, 'SM', ?, '2026-12-03', 'N')"),
             {id, orden, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))});
        exec(QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, ARTI_COD, PRSA_DESC, PRSA_CANT, PRSA_FACTOR, "
                            "PRSA_TOTAL) values (?, 1, ?, 'MATERIAL', ?, 1, 0)"),
             {id, QString::fromLatin1(arti), QVariant::fromValue(dec(cantidad))});
    }
    void plan(int id, const char *origen, const QDate &inicio, const QDate &fin, const char *anulado)
    {
        exec(QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, "
                            "PLPR_ANULADO, PLPR_USUARIO, PLPR_BODORI, PLPR_NUMOK) values (?, 'PP', ?, ?, ?, 'PLAN', ?, 'ADMIN', ?, 'S')"),
             {id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), inicio, fin.isValid() ? QVariant(fin) : QVariant(),
              QString::fromLatin1(anulado), origen ? QVariant(QString::fromLatin1(origen)) : QVariant()});
    }
    // The need is cantidad times factor. Document type 18 is written on every line, covered or
    // not, so the id alone tells them apart; an orden of 0 is stored as null.
    void consolidado(int plan, int item, const char *arti, const char *cantidad, const char *factor, int orden = 0)
    {
        exec(QStringLiteral("insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CODBAR, PLPC_DESC, PLPC_CANT, "
                            "PLPC_UNIDAD, PLPC_FACTOR, PLPC_ORDENTIPO, PLPC_ORDENID) values (?, ?, ?, ?, 'LINEA', ?, 'KG', ?, 18, ?)"),
             {plan, item, QString::fromLatin1(arti), QString::fromLatin1(arti), QVariant::fromValue(dec(cantidad)),
              QVariant::fromValue(dec(factor)), orden ? QVariant(orden) : QVariant()});
    }

    // The procedure's rows of the fixture's items (families RQ and RR), CANT by item code.
    QMap<QString, db::Decimal> requerimientos(int desde, int hasta, const QDate &fecha, const char *famini = "",
                                              const char *famfin = "zz", const char *grpini = "", const char *grpfin = "zzz")
    {
        // The filter on RQ and RR keeps the demo's own items out, so a test can compare the whole
        // map. An item the procedure leaves out has no key, which differs from a quantity of 0; if
        // a code came in two rows, the last would replace the first.
        QMap<QString, db::Decimal> r;
        db::Transaction tr(admin);
        for (const db::Row &f : admin.select(
                 QStringLiteral("select CODART, CANT from REQUERIMIENTOS_PRODUCCION(?, ?, ?, ?, ?, ?, ?) where CODFAM in ('RQ', 'RR')"),
                 {desde, hasta, fecha, QString::fromLatin1(famini), QString::fromLatin1(famfin), QString::fromLatin1(grpini),
                  QString::fromLatin1(grpfin)}))
            r.insert(f.text(0).trimmed(), db::toDecimalOrZero(f.value(1)));
        return r;
    }

    Tfreqproduccion *abra_requerimientos()
    {
        Tfreqproduccion *w = abra_pantalla<Tfreqproduccion>(1100, 600);
        // Runs the events still pending after opening, so that the test reads the screen once they
        // are handled.
        QApplication::processEvents();
        return w;
    }
    // The item codes of the grid's rows, in the order shown.
    static QStringList codigos(Tfreqproduccion *w)
    {
        QStringList t;
        // The column is looked up by field, not by a fixed position. The rows are read through
        // Orden, so the codes follow the grid's current sorting.
        const int col = w->CMovimes->columnOfField(QStringLiteral("CODART"));
        for (int r = 0; r < w->Orden->rowCount(); ++r)
            t << w->Orden->index(r, col).data().toString().trimmed();
        return t;
    }
    // The quantity of an item in the grid (as held by the list); nothing when it is not listed.
    static std::optional<db::Decimal> cantidad(Tfreqproduccion *w, const QString &codigo)
    {
        // Reads the list behind the grid, so neither the sorting nor the display format of the
        // number affects the result. The positions index rowValues(), which holds fields and not
        // grid columns.
        const int arti = w->CMovimes->fieldIndex(QStringLiteral("CODART"));
        const int cant = w->CMovimes->fieldIndex(QStringLiteral("CANT"));
        for (int r = 0; r < w->CMovimes->recordCount(); ++r) {
            const QVariantList v = w->CMovimes->rowValues(r);
            if (v.value(arti).toString().trimmed() == codigo)
                return db::toDecimalOrZero(v.value(cant));
        }
        // Not listed is kept apart from listed with 0: a row whose quantity is null answers 0, a
        // missing row answers nothing.
        return std::nullopt;
    }
};

}  // namespace req_fixture
