// What the database does with an adjustment of stock: a count moves nothing; an adjustment in effect
// reads each line's book stock at its date when it takes effect, keeps it, and hands the difference to
// the ledger at the average, so the stock at that date is the count; annulment gives the stock back;
// the keys of passes and of lines; the comparison of two passes; the consolidation of counts; the
// posting of an adjustment in both books; two users confirming adjustments of one item.

#include "support/empresa.h"
#include "support/espera.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/retry.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <thread>

namespace libro_ajustes {

// A figure as the database answered it.
db::Decimal num(const QString &texto) { return *db::Decimal::parse(texto); }

// One line of an adjustment: item, warehouse, lot, count in the line's unit and its factor, cost.
struct Linea {
    const char *articulo;
    const char *bodega = "01";
    const char *lote = "";
    const char *cantidad = "0";
    const char *factor = "1";
    const char *costo = "0";
};

class LibroAjustesTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Three items of the cases: kept by warehouse, by lots, and without stock.
        for (const auto &[codigo, existencia] : {std::pair{"AJ1", "B"}, std::pair{"AJ2", "L"}, std::pair{"AJ3", "N"}})
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select ?, 'ARTICULO ' || ?, 'UND', FAIN_COD, GRIN_COD, "
                                "SGIN_COD, MARC_COD, TAIV_COD, ?, 'N' from ARTICULO where ARTI_COD = '100101'"),
                 {QString::fromLatin1(codigo), QString::fromLatin1(codigo), QString::fromLatin1(existencia)});
    }
    static QVariant d(const char *texto) { return QVariant::fromValue(dec(texto)); }
    static QString t(const char *texto) { return QString::fromLatin1(texto); }

    // A stock effect of another document (type 11 enters at its cost, 12 leaves at the average).
    void movimiento(int tipo, int id, const char *articulo, const char *bodega, const char *lote, const QDate &fecha,
                    const char *cant, const char *costo = nullptr)
    {
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, ?, null, null, ?, ?, ?, null, ?)"),
             {tipo, id, t(articulo), t(bodega), t(lote), fecha, d(cant), costo ? d(costo) : QVariant(),
              costo ? QStringLiteral("C") : QStringLiteral("P")});
    }

    // An adjustment written as a save writes it: the header, then its lines in one transaction, through
    // the program's connection. `efecto` false: a count.
    void ajuste(int id, const QDate &fecha, bool efecto, const QList<Linea> &lineas, int pasada = 3, const QString &stand = {},
                const QString &numero = {}, const char *prefijo = "0000", const char *bodega = "01")
    {
        db::Transaction tr(dm.Velquor);
        escriba(tr, id, fecha, efecto, lineas, pasada, stand, numero, prefijo, bodega);
        tr.commit();
    }
    void escriba(db::Transaction &tr, int id, const QDate &fecha, bool efecto, const QList<Linea> &lineas, int pasada = 3,
                 const QString &stand = {}, const QString &numero = {}, const char *prefijo = "0000", const char *bodega = "01")
    {
        db::Statement cab(tr, QStringLiteral("insert into AJUSTES (AJUS_ID, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                                             "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_USUARIO) "
                                             "values (?, ?, ?, ?, ?, 'Conteo', ?, ?, ?, 'ADMIN')"));
        cab.bindAll({id, t(prefijo), t(bodega), numero.isEmpty() ? QStringLiteral("9%1").arg(qAbs(id) % 100000, 5, 10, QChar(u'0')) : numero,
                     fecha, stand.isEmpty() ? QVariant() : QVariant(stand), pasada,
                     efecto ? QStringLiteral("N") : QStringLiteral("S")});
        cab.execute();
        int item = 0;
        for (const Linea &l : lineas) {
            db::Statement lin(tr, QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, "
                                                 "AJUS_LOTE, AJUS_EXANT, AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJDE_COSTO) "
                                                 "values (?, ?, ?, ?, ?, ?, 99, ?, 'UND', ?, ?)"));
            lin.bindAll({id, ++item, t(l.articulo), t(l.articulo), t(l.bodega), *l.lote ? QVariant(t(l.lote)) : QVariant(),
                         d(l.cantidad), d(l.factor), d(l.costo)});
            lin.execute();
        }
    }
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : dm.Velquor.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i);
            r << c.join(u'|');
        }
        return r;
    }
    QString fila(const QString &sql, const QVariantList &params = {})
    {
        const QStringList r = filas(sql, params);
        return r.isEmpty() ? QString() : r.first();
    }
    db::Decimal numero(const QString &sql, const QVariantList &params = {})
    {
        return num(dm.Velquor.selectOne(sql, params).text(0));
    }
    // Book stock of an item in a warehouse (and lot; null: all) at the end of a date.
    db::Decimal stock(const char *articulo, const QDate &fecha, const char *lote = nullptr, const char *bodega = "01")
    {
        return numero(QStringLiteral("select EXISTENCIA_A_FECHA(?, ?, ?, ?) from RDB$DATABASE"),
                      {t(articulo), t(bodega), lote ? QVariant(t(lote)) : QVariant(), fecha});
    }
    // The ledger rows of an adjustment: line, item, warehouse, lot, quantity, costing, unit cost, value,
    // annulled.
    QStringList libro(int id)
    {
        return filas(QStringLiteral("select MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, "
                                    "MVAR_VALOR, MVAR_ANULADO from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                    "MVAR_IDREF = ? order by MVAR_CONS"),
                     {id});
    }
    // The stock read and the cost kept by a line.
    QString linea(int id, int item)
    {
        return fila(QStringLiteral("select AJUS_EXANT, AJDE_COSTO from AJUSTES_DETALLE where AJUS_ID = ? and AJUS_ITEM = ?"),
                    {id, item});
    }
    QString error(const QString &sql, const QVariantList &params = {})
    {
        try {
            dm.Velquor.execute(sql, params);
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
    // The posting of an adjustment in both books as the program runs it, and the voucher written.
    // Answers the local IDC (0: nothing posted) and fills the error rows.
    int contabilice(int id, QStringList *errores = nullptr)
    {
        int idc = 0;
        db::Transaction tr(dm.Velquor);
        {
            db::Statement s(tr, QStringLiteral("select ERROR, VER, IDC from CONTABIL_AJUSTE(?, 9)"));
            s.bindAll({id});
            s.execute();
            EXPECT_TRUE(s.fetch());
            const int error = s.value(0).toInt();
            idc = s.value(2).toInt();
            s.closeCursor();
            if (error == 0 && idc != 0) {
                db::Statement n(tr, QStringLiteral("select ERROR from CONTABIL_AJUSTE_NIIF(?, 9, ?)"));
                n.bindAll({id, idc});
                n.execute();
                EXPECT_TRUE(n.fetch());
                EXPECT_EQ(n.value(0).toInt(), 0);
            }
        }
        tr.commit();
        if (errores)
            *errores = filas(QStringLiteral("select ERRO_CADENA from ERRORES where ERRO_TIPODOC in (14, 1014) and ERRO_IDDOC = ? "
                                            "order by ERRO_ID"),
                             {id});
        if (idc != 0)
            dm.Velquor.execute(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
        return idc;
    }
    // Debits and credits of the adjustment's voucher in one book.
    QString cuadre(int id, bool niif)
    {
        return fila(QStringLiteral("select coalesce(sum(CODE_DEBITO), 0), coalesce(sum(CODE_CREDITO), 0), count(*) from %1 d "
                                   "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                   "where e.ENCO_TIPOREF = 14 and e.ENCO_IDREF = ?")
                        .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                    {id});
    }
    const QDate kDia1{2026, 12, 1};
    const QDate kDia5{2026, 12, 5};
    const QDate kDia6{2026, 12, 6};
};

// A count stores what was found and moves nothing; an adjustment saved in effect makes the stock at
// its date the count: the stock it read is kept with the line, the difference goes to the ledger at
// the average and the line keeps that cost. A count confirmed later does the same, reading the stock
// as it is then.
TEST_F(LibroAjustesTest, UnConteoNoMueveNadaYUnAjusteDejaLaExistenciaEnLoContado)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    ajuste(9001, kDia6, false, {{"AJ1", "01", "", "7"}});
    EXPECT_TRUE(libro(9001).isEmpty());
    EXPECT_EQ(stock("AJ1", kDia6), dec("10"));
    EXPECT_EQ(num(linea(9001, 1).section(u'|', 0, 0)), dec("99")) << "a count keeps what the screen read";

    // In effect at once: 1 box of 13 counted where the book says 10.
    ajuste(9002, kDia5, true, {{"AJ1", "01", "", "1", "13"}});
    EXPECT_EQ(libro(9002), QStringList{QStringLiteral("1|AJ1|01||3|P|5|15|N")});
    EXPECT_EQ(linea(9002, 1), QStringLiteral("10|5"));
    EXPECT_EQ(stock("AJ1", kDia5), dec("13"));

    // The count confirmed later reads the stock as the adjustment left it.
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N', AJUS_USUARIO = 'ADMIN' where AJUS_ID = 9001 "
                                      "and AJUS_NOAJUSTAR = 'S'"));
    EXPECT_EQ(libro(9001), QStringList{QStringLiteral("1|AJ1|01||-6|P|5|-30|N")});
    EXPECT_EQ(linea(9001, 1), QStringLiteral("13|5"));
    EXPECT_EQ(stock("AJ1", kDia6), dec("7"));
    EXPECT_EQ(filas(QStringLiteral("select AUDI_OPER from AUDITORIA where TIDO_COD = 14 and AUDI_IDDOC = 9001 order by AUDI_ID")),
              (QStringList{QStringLiteral("I"), QStringLiteral("U")}));

    // An adjustment in effect never becomes a count again, and neither it nor its lines change, but for
    // its notes.
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'S' where AJUS_ID = 9001")).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES set AJUS_FECHA = ? where AJUS_ID = 9001"), {kDia5}).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES set AJUS_ID = 9003 where AJUS_ID = 9001")).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES_DETALLE set AJUS_EXNUE = 8 where AJUS_ID = 9001")).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES_DETALLE set AJUS_EXANT = 8 where AJUS_ID = 9001")).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("delete from AJUSTES_DETALLE where AJUS_ID = 9001")).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, ARTI_COD, AJUS_EXNUE) "
                                      "values (9001, 2, 'AJ2', 1)"))
                     .isEmpty());
    EXPECT_EQ(error(QStringLiteral("update AJUSTES set AJUS_OBS = 'Revisado' where AJUS_ID = 9001")), QString());
    EXPECT_EQ(error(QStringLiteral("update AJUSTES_DETALLE set AJDE_OBS = 'Revisado' where AJUS_ID = 9001")), QString());
    EXPECT_EQ(libro(9001).size(), 1);
    EXPECT_EQ(stock("AJ1", kDia6), dec("7"));

    // A count's lines and header may still change.
    ajuste(9004, kDia6, false, {{"AJ1", "01", "", "2"}});
    EXPECT_EQ(error(QStringLiteral("update AJUSTES_DETALLE set AJUS_EXNUE = 3 where AJUS_ID = 9004")), QString());
    EXPECT_EQ(error(QStringLiteral("update AJUSTES set AJUS_STAND = 'P1' where AJUS_ID = 9004")), QString());
    EXPECT_TRUE(libro(9004).isEmpty());

    // SALDO_INVENTARIO: one row, the warehouse's stock at the date, 0 where the item never was.
    EXPECT_EQ(numero(QStringLiteral("select SALDO from SALDO_INVENTARIO('AJ1', '01', ?)"), {kDia6}), dec("7"));
    EXPECT_EQ(numero(QStringLiteral("select SALDO from SALDO_INVENTARIO('AJ1', '01', ?)"), {kDia1}), dec("10"));
    EXPECT_EQ(dm.Velquor.select(QStringLiteral("select SALDO from SALDO_INVENTARIO('AJ1', '02', ?)"), {kDia6}).size(), 1);
    EXPECT_EQ(numero(QStringLiteral("select SALDO from SALDO_INVENTARIO('AJ1', '02', ?)"), {kDia6}), dec("0"));
}

// The program's users reach the effect only through the documents: the procedures that write it and
// the mark that lets the effect's own writes through are closed to them.
TEST_F(LibroAjustesTest, ElEfectoNoSeAlcanzaDirectamente)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    ajuste(9005, kDia5, true, {{"AJ1", "01", "", "12"}});
    struct Ataque {
        const char *que;
        QString sql;
    };
    const QList<Ataque> casos = {
        {"a line's effect run by hand",
         QStringLiteral("execute procedure ASIENTE_LINEA_AJUSTE(9005, 1, 1, 'AJ1', '01', null, 50, 1, 0, 'N')")},
        {"an adjustment's lines run again", QStringLiteral("execute procedure ASIENTE_AJUSTE(9005, 9005)")},
        {"a line's effect run with a header made up",
         QStringLiteral("execute procedure EFECTO_LINEA_AJUSTE(9005, current_date, '01', 1, 1, 'AJ1', 'B', '01', null, 50, 1, 0, 'N')")},
        {"the effect's mark claimed", QStringLiteral("insert into MARCA_TRANSACCION (MARC_CLAVE, MARC_ID) values ('ASIENTA_AJUSTE', 9005)")},
        {"the registration's mark claimed",
         QStringLiteral("insert into MARCA_TRANSACCION (MARC_CLAVE, MARC_ID) values ('REGISTRA_AJUSTE', 9005)")},
        {"a consolidation's scratch rows written",
         QStringLiteral("insert into AJUSTES_CONSOLIDACION (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE, AJCO_CANT) "
                        "values ('', 'AJ1', '01', '', 5)")},
        {"a count's posting header read by hand", QStringLiteral("execute procedure DATOS_CONTABLES_AJUSTE(9005, 14)")},
    };
    for (const Ataque &a : casos) {
        SCOPED_TRACE(a.que);
        EXPECT_FALSE(error(a.sql).isEmpty());
    }
    EXPECT_EQ(stock("AJ1", kDia5), dec("12"));
    EXPECT_EQ(libro(9005).size(), 1);
}

// A back-dated adjustment makes the stock at its date the count; the rows after it keep their
// quantities, so the later balances move by the difference.
TEST_F(LibroAjustesTest, UnAjusteAtrasadoFijaSuFechaYLasFilasPosterioresSiguen)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    movimiento(11, 2, "AJ1", "01", "", QDate(2026, 12, 8), "5", "7");
    movimiento(12, 3, "AJ1", "01", "", QDate(2026, 12, 9), "-3");
    ajuste(9010, kDia5, true, {{"AJ1", "01", "", "4"}});
    EXPECT_EQ(linea(9010, 1), QStringLiteral("10|5"));
    EXPECT_EQ(libro(9010), QStringList{QStringLiteral("1|AJ1|01||-6|P|5|-30|N")});
    EXPECT_EQ(stock("AJ1", kDia5), dec("4"));
    EXPECT_EQ(stock("AJ1", QDate(2026, 12, 9)), dec("6"));
    EXPECT_EQ(numero(QStringLiteral("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'AJ1' and BODE_COD = '01'")), dec("6"));
}

// A lot item is adjusted in the lot of its line only; an item without stock moves nothing and its
// line reads the count as its stock; a line of an item not kept by lots carries no lot; lines take the
// header's warehouse when they name none.
TEST_F(LibroAjustesTest, LotesArticulosSinExistenciaYBodegaDeLaLinea)
{
    movimiento(11, 1, "AJ2", "01", "L1", kDia1, "5", "4");
    movimiento(11, 2, "AJ2", "01", "L2", kDia1, "8", "4");
    movimiento(11, 3, "AJ1", "02", "", kDia1, "6", "3");
    db::Transaction tr(dm.Velquor);
    escriba(tr, 9020, kDia5, true, {{"AJ2", "01", "L1", "2"}, {"AJ3", "01", "", "4"}, {"AJ1", "02", "X9", "9"}});
    db::Statement sin(tr, QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, ARTI_COD, AJUS_EXNUE, AJUS_FACTOR) "
                                         "values (9020, 4, 'AJ2', 1, 1)"));
    sin.execute();
    tr.commit();
    EXPECT_EQ(stock("AJ2", kDia5, "L1"), dec("2"));
    EXPECT_EQ(stock("AJ2", kDia5, "L2"), dec("8"));
    EXPECT_EQ(stock("AJ2", kDia5, ""), dec("1")) << "a lot item's line without a lot adjusts its empty lot";
    EXPECT_EQ(stock("AJ1", kDia5, nullptr, "02"), dec("9"));
    EXPECT_EQ(libro(9020), (QStringList{QStringLiteral("1|AJ2|01|L1|-3|P|4|-12|N"),
                                        QStringLiteral("3|AJ1|02||3|P|3|9|N"),
                                        QStringLiteral("4|AJ2|01||1|P|4|4|N")}));
    EXPECT_EQ(linea(9020, 1), QStringLiteral("5|4"));
    EXPECT_EQ(num(linea(9020, 2).section(u'|', 0, 0)), dec("4")) << "no stock kept: the count is the stock";
    EXPECT_EQ(fila(QStringLiteral("select coalesce(AJUS_LOTE, '-'), BODE_COD from AJUSTES_DETALLE where AJUS_ID = 9020 and AJUS_ITEM = 3")),
              QStringLiteral("-|02"));
    EXPECT_EQ(fila(QStringLiteral("select BODE_COD from AJUSTES_DETALLE where AJUS_ID = 9020 and AJUS_ITEM = 4")), QStringLiteral("01"));

    // A line that enters opening stock at a cost of its own enters at it; one that lowers the stock
    // leaves at the average whatever it carries.
    ajuste(9021, kDia6, true, {{"AJ1", "02", "", "12", "1", "7.5"}, {"AJ2", "01", "L2", "6", "1", "9"}});
    EXPECT_EQ(libro(9021), (QStringList{QStringLiteral("1|AJ1|02||3|C|7.5|22.5|N"),
                                        QStringLiteral("2|AJ2|01|L2|-2|P|4|-8|N")}));
    EXPECT_EQ(linea(9021, 1), QStringLiteral("9|7.5"));
}

// The annulment gives the stock back, annuls the ledger rows and removes the voucher; it is never
// undone. Deleting the annulled adjustment removes its rows.
TEST_F(LibroAjustesTest, LaAnulacionDevuelveLaExistenciaYQuitaElComprobante)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    ajuste(9030, kDia5, true, {{"AJ1", "01", "", "16"}});
    EXPECT_EQ(stock("AJ1", kDia5), dec("16"));
    ASSERT_NE(contabilice(9030), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = 9030")), 1);

    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S', AJUS_USUARIO = 'ADMIN' where AJUS_ID = 9030"));
    EXPECT_EQ(stock("AJ1", kDia5), dec("10"));
    EXPECT_EQ(libro(9030), QStringList{QStringLiteral("1|AJ1|01||6|P|5|30|S")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = 9030")), 0);
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'N' where AJUS_ID = 9030")).isEmpty());
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES_DETALLE set AJUS_EXNUE = 1 where AJUS_ID = 9030")).isEmpty());

    // An annulled count is not confirmed.
    ajuste(9031, kDia5, false, {{"AJ1", "01", "", "2"}});
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 9031"));
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = 9031")).isEmpty());
    EXPECT_TRUE(libro(9031).isEmpty());

    dm.Velquor.execute(QStringLiteral("delete from AJUSTES where AJUS_ID = 9030"));
    EXPECT_TRUE(libro(9030).isEmpty());
    EXPECT_EQ(stock("AJ1", kDia5), dec("10"));
    EXPECT_EQ(filas(QStringLiteral("select AUDI_OPER from AUDITORIA where TIDO_COD = 14 and AUDI_IDDOC = 9030 order by AUDI_ID")),
              (QStringList{QStringLiteral("I"), QStringLiteral("A"), QStringLiteral("D")}));
}

// A draft moves nothing; registered in effect, its lines take effect from the header in item order.
TEST_F(LibroAjustesTest, UnBorradorRegistradoEnEfectoAsientaSusLineas)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    movimiento(11, 2, "AJ2", "01", "L1", kDia1, "5", "4");
    ajuste(-7, kDia5, true, {{"AJ2", "01", "L1", "1"}, {"AJ1", "01", "", "12"}});
    EXPECT_TRUE(libro(-7).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 14 and AUDI_IDDOC = -7")), 0);
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ID = 9040 where AJUS_ID = -7"));
    EXPECT_EQ(libro(9040), (QStringList{QStringLiteral("2|AJ1|01||2|P|5|10|N"),
                                        QStringLiteral("1|AJ2|01|L1|-4|P|4|-16|N")}));
    EXPECT_EQ(linea(9040, 1), QStringLiteral("5|4"));
    EXPECT_EQ(linea(9040, 2), QStringLiteral("10|5"));
}

// One first pass, one second pass and one recount per warehouse, stand and day among registered
// adjustments that are not annulled (the empty stand too); single counts and drafts are not keyed.
// One line per item, warehouse and lot in a registered adjustment.
TEST_F(LibroAjustesTest, LlavesDePasadaYDeLinea)
{
    struct Caso {
        const char *nombre;
        int pasada;
        const char *stand;
        bool otra_fecha;
        bool rechazada;
    };
    ajuste(9050, kDia5, false, {}, 0, QStringLiteral("P1"));
    ajuste(9051, kDia5, false, {}, 1, {});
    const QList<Caso> casos = {
        {"first pass again", 0, "P1", false, true},
        {"first pass with blanks around the stand", 0, " P1 ", false, true},
        {"second pass of the stand", 1, "P1", false, false},
        {"second pass of the whole warehouse again", 1, "", false, true},
        {"first pass another day", 0, "P1", true, false},
        {"single count", 3, "P1", false, false},
        {"another single count", 3, "P1", false, false},
    };
    int id = 9052;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString mensaje;
        try {
            ajuste(id++, c.otra_fecha ? kDia6 : kDia5, false, {}, c.pasada, QString::fromLatin1(c.stand));
        } catch (const db::DbError &e) {
            mensaje = e.message();
            EXPECT_TRUE(e.codes().contains(db::code::NoDup) || e.codes().contains(db::code::UniqueKeyViolation));
        }
        EXPECT_EQ(!mensaje.isEmpty(), c.rechazada) << mensaje.toStdString();
    }
    // A draft of the same pass is free; an annulled first pass frees its key.
    ajuste(-9, kDia5, false, {}, 0, QStringLiteral("P1"));
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 9050"));
    EXPECT_NO_THROW(ajuste(9070, kDia5, false, {}, 0, QStringLiteral("P1")));

    // The line key.
    EXPECT_THROW(ajuste(9071, kDia5, false, {{"AJ1", "01", "", "1"}, {"AJ1", "01", "", "2"}}), db::DbError);
    EXPECT_THROW(ajuste(9072, kDia5, false, {{"AJ2", "01", "L1", "1"}, {"AJ2", "01", "L1", "2"}}), db::DbError);
    EXPECT_THROW(ajuste(9073, kDia5, false, {{"AJ1", "01", "A", "1"}, {"AJ1", "01", "B", "2"}}), db::DbError)
        << "an item not kept by lots has one key per warehouse";
    EXPECT_NO_THROW(ajuste(9074, kDia5, true, {{"AJ2", "01", "L1", "1"}, {"AJ2", "01", "L2", "2"}, {"AJ1", "01", "", "1"},
                                              {"AJ1", "02", "", "2"}}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_ID in (9071, 9072, 9073)")), 0);
    EXPECT_TRUE(libro(9071).isEmpty());
    EXPECT_NO_THROW(ajuste(-10, kDia5, false, {{"AJ1", "01", "", "1"}, {"AJ1", "01", "", "2"}})) << "a draft is not keyed";
}

// A new id passes over the ids that stock rows of adjustments carry already.
TEST_F(LibroAjustesTest, ElIdNuevoSaltaLosDelLibro)
{
    const int maximo = cuenta(QStringLiteral("select coalesce(max(MVAR_IDREF), 0) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14"));
    const int primero = dm.Velquor.selectValue(QStringLiteral("execute procedure CAMBIE_ID_AJUSTEINV")).toInt();
    EXPECT_GT(primero, maximo) << "the demo's opening stock rows keep their ids";
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, ?, 1, 'AJ1', '01', '', null, null, ?, 1, null, null, 'P')"),
             {primero + i, kDia1});
    EXPECT_EQ(dm.Velquor.selectValue(QStringLiteral("execute procedure CAMBIE_ID_AJUSTEINV")).toInt(), primero + 3);
}

// The comparison of the first and second pass of a warehouse, stand and day: one row per item,
// warehouse and lot whose passes differ, with the item code fourth.
TEST_F(LibroAjustesTest, DiferenciasEntrePasadas)
{
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RDB$PROCEDURE_PARAMETERS where RDB$PROCEDURE_NAME = 'DIFERENCIAS_CONTEO' "
                                    "and RDB$PARAMETER_TYPE = 1 and RDB$PARAMETER_NUMBER = 3 and RDB$PARAMETER_NAME = 'ARTICULO'")),
              1);
    const QString sql = QStringLiteral("select ID1, ID2, BODE_COD, ARTICULO, coalesce(LOTE, ''), CANT1, CANT2, DIF "
                                       "from DIFERENCIAS_CONTEO(?, '01', ?)");
    EXPECT_TRUE(filas(sql, {kDia5, QStringLiteral("P1")}).isEmpty()) << "no passes";
    ajuste(9080, kDia5, false, {{"AJ1", "01", "", "4"}, {"AJ2", "01", "L1", "2"}}, 0, QStringLiteral("P1"));
    ajuste(9081, kDia5, false, {{"AJ1", "01", "", "4"}, {"AJ2", "01", "L1", "2"}}, 1, QStringLiteral("P1"));
    EXPECT_TRUE(filas(sql, {kDia5, QStringLiteral("P1")}).isEmpty()) << "equal passes";

    dm.Velquor.execute(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, ARTI_COD, AJUS_LOTE, AJUS_EXNUE) "
                                      "values (9081, 3, 'AJ2', 'L2', 5)"));
    dm.Velquor.execute(QStringLiteral("update AJUSTES_DETALLE set AJUS_EXNUE = 1, AJUS_FACTOR = 6 where AJUS_ID = 9080 and AJUS_ITEM = 1"));
    dm.Velquor.execute(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, ARTI_COD, AJUS_EXNUE) values (9080, 3, 'AJ3', 1)"));
    EXPECT_EQ(filas(sql, {kDia5, QStringLiteral(" P1")}),
              (QStringList{QStringLiteral("9080|9081|01|AJ1||6|4|-2"),
                           QStringLiteral("9080|9081|01|AJ2|L2|0|5|5"),
                           QStringLiteral("9080|9081|01|AJ3||1|0|-1")}));
    // Another stand, another day or an annulled pass do not count.
    EXPECT_TRUE(filas(sql, {kDia5, QStringLiteral("P2")}).isEmpty());
    EXPECT_TRUE(filas(sql, {kDia6, QStringLiteral("P1")}).isEmpty());
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 9081"));
    EXPECT_EQ(filas(sql, {kDia5, QStringLiteral("P1")}).size(), 3);
    EXPECT_EQ(fila(QStringLiteral("select coalesce(ID2, 0), CANT2 from DIFERENCIAS_CONTEO(?, '01', 'P1') where ARTICULO = 'AJ1'"),
                   {kDia5}),
              QStringLiteral("0|0"));
}

// The consolidation of the counts of a day, prefix and warehouse.
TEST_F(LibroAjustesTest, LaConsolidacionUneLosConteosUnaVez)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    movimiento(11, 2, "AJ2", "01", "L1", kDia1, "5", "4");
    movimiento(11, 3, "AJ2", "01", "L2", kDia1, "3", "4");
    const QString sql = QStringLiteral("select ID from CONSOLIDE_AJUSTES(?, ?, ?, ?)");
    auto consolide = [&](const char *pref, const char *bod, const char *ceros) {
        db::Transaction tr(dm.Velquor);
        db::Statement s(tr, sql);
        s.bindAll({kDia5, t(pref), t(bod), t(ceros)});
        s.execute();
        EXPECT_TRUE(s.fetch());
        const int id = s.value(0).toInt();
        s.closeCursor();
        tr.commit();
        return id;
    };
    EXPECT_EQ(consolide("0000", "01", "N"), 0) << "nothing to join";
    // Stand A: two passes and a recount of AJ1 only; stand B: two single counts; stand C: a lone first
    // pass; a count in effect, one annulled, one of another warehouse and one of another day are left out.
    ajuste(9090, kDia5, false, {{"AJ1", "01", "", "3"}, {"AJ2", "01", "L1", "1"}}, 0, QStringLiteral("A"));
    ajuste(9091, kDia5, false, {{"AJ1", "01", "", "4"}, {"AJ2", "01", "L1", "2"}}, 1, QStringLiteral("A"));
    ajuste(9092, kDia5, false, {{"AJ1", "01", "", "5"}}, 2, QStringLiteral("A"));
    ajuste(9093, kDia5, false, {{"AJ1", "01", "", "1"}}, 3, QStringLiteral("B"));
    ajuste(9094, kDia5, false, {{"AJ1", "01", "", "1", "2"}, {"AJ3", "01", "", "7"}}, 3, QStringLiteral("B"));
    ajuste(9095, kDia5, false, {{"AJ2", "01", "L1", "10"}}, 0, QStringLiteral("C"));
    ajuste(9096, kDia5, true, {{"AJ3", "01", "", "100"}}, 3, QStringLiteral("D"));
    ajuste(9097, kDia5, false, {{"AJ3", "01", "", "100"}}, 3, QStringLiteral("E"));
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 9097"));
    ajuste(9098, kDia5, false, {{"AJ3", "02", "", "100"}}, 3, QStringLiteral("A"), {}, "0000", "02");
    ajuste(9099, kDia6, false, {{"AJ3", "01", "", "100"}}, 3, QStringLiteral("A"));
    const QString numeroAntes = value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 14 and PREF_PRE = '0000'")).toString();

    EXPECT_EQ(consolide("", "01", "N"), 0);
    EXPECT_EQ(consolide("ZZZZ", "01", "N"), 0) << "not a prefix of adjustments";
    const int id = consolide("0000", "01", "N");
    ASSERT_GT(id, 0);
    EXPECT_EQ(fila(QStringLiteral("select PREF_PRE, AJUS_NUMERO, AJUS_CONC, coalesce(AJUS_STAND, ''), AJUS_PASADA, AJUS_NOAJUSTAR, "
                                  "AJUS_ANULADO, BODE_COD from AJUSTES where AJUS_ID = ?"),
                   {id}),
              QStringLiteral("0000|%1|Consolidado 05/12/2026||3|S|N|01").arg(numeroAntes));
    // AJ1: recount 5 (A) + 1 + 2 (B); AJ2 L1: second pass 2 (A, not recounted) + 10 (C); AJ3: 7 (B).
    EXPECT_EQ(filas(QStringLiteral("select AJUS_ITEM, ARTI_COD, BODE_COD, coalesce(AJUS_LOTE, ''), AJUS_EXNUE, AJUS_FACTOR, "
                                   "AJUS_UNIDAD, AJUS_EXANT from AJUSTES_DETALLE where AJUS_ID = ? order by AJUS_ITEM"),
                    {id}),
              (QStringList{QStringLiteral("1|AJ1|01||8|1|UND|10"),
                           QStringLiteral("2|AJ2|01|L1|12|1|UND|5"),
                           QStringLiteral("3|AJ3|01||7|1|UND|0")}));
    EXPECT_TRUE(libro(id).isEmpty()) << "the result is a count";
    EXPECT_EQ(filas(QStringLiteral("select AJUS_ID from AJUSTES where AJUS_CONSOLIDADO = ? order by AJUS_ID"), {id}),
              (QStringList{QStringLiteral("9090"), QStringLiteral("9091"), QStringLiteral("9092"), QStringLiteral("9093"),
                           QStringLiteral("9094"), QStringLiteral("9095")}));
    EXPECT_NE(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 14 and PREF_PRE = '0000'")).toString(),
              numeroAntes);
    EXPECT_EQ(consolide("0000", "01", "N"), 0) << "joined once";
    EXPECT_FALSE(error(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = 9093")).isEmpty())
        << "a joined count is not confirmed";

    // Annulling the result frees them; with CEROS the lot nobody counted comes at 0.
    dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_CONSOLIDADO is not null")), 0);
    const int otro = consolide("0000", "01", "S");
    ASSERT_GT(otro, id);
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD, coalesce(AJUS_LOTE, ''), AJUS_EXNUE from AJUSTES_DETALLE where AJUS_ID = ? "
                                   "and ARTI_COD starting with 'AJ' order by AJUS_ITEM"),
                    {otro}),
              (QStringList{QStringLiteral("AJ1||8"), QStringLiteral("AJ2|L1|12"), QStringLiteral("AJ2|L2|0"),
                           QStringLiteral("AJ3||7")}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE where AJUS_ID = ? and ARTI_COD = 'AJ2' and AJUS_LOTE = 'L2' "
                                    "and AJUS_EXNUE = 0"),
                     {otro}),
              1);
    // Every item of the warehouse with stock at the date and not counted is there at 0, and only those.
    const int ceros = cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE where AJUS_ID = ? and AJUS_EXNUE = 0"), {otro});
    EXPECT_EQ(ceros, cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE where AJUS_ID = ? and AJUS_EXANT <> 0 and AJUS_EXNUE = 0"),
                            {otro}));
    EXPECT_GT(ceros, 1) << "the demo's stocked items of the warehouse";
}

// Posting: an adjustment in effect posts its ledger values in both books, increases against the
// interface's total account and decreases the other way round; a count is refused with an error row;
// an adjustment that found the stock as counted posts nothing and is no longer pending.
TEST_F(LibroAjustesTest, ContabilizacionEnAmbosLibros)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    movimiento(11, 2, "AJ2", "01", "L1", kDia1, "5", "4");
    ajuste(9100, kDia5, true, {{"AJ1", "01", "", "13"}, {"AJ2", "01", "L1", "2"}});
    const int idc = contabilice(9100);
    ASSERT_NE(idc, 0);
    // 3 x 5 = 15 up, 3 x 4 = 12 down: inventory debited 15 and credited 12, the total account the
    // other way round.
    EXPECT_EQ(cuadre(9100, false), QStringLiteral("27|27|4"));
    EXPECT_EQ(cuadre(9100, true), cuadre(9100, false));
    EXPECT_EQ(fila(QStringLiteral("select sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = 9100")),
              QStringLiteral("3"));
    EXPECT_EQ(fila(QStringLiteral("select sum(CODE_DEBITO) - sum(CODE_CREDITO) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                                  "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 14 and e.ENCO_IDREF = 9100 and "
                                  "d.CODE_CONCEPTO starting with 'Inventario'")),
              QStringLiteral("3"));

    QStringList errores;
    ajuste(9101, kDia5, false, {{"AJ1", "01", "", "1"}});
    EXPECT_EQ(contabilice(9101, &errores), 0);
    EXPECT_EQ(errores, QStringList{QStringLiteral("El ajuste no está confirmado.")});

    ajuste(9102, kDia6, true, {{"AJ1", "01", "", "13"}});
    EXPECT_TRUE(libro(9102).isEmpty());
    dm.Velquor.execute(QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE 14, 9102, 9, ?"), {kDia6});
    EXPECT_EQ(contabilice(9102, &errores), 0);
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14 and COPE_IDDOC = 9102")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = 9102")), 0);
}

// Two users confirm adjustments of the same item at once: the second waits for the first, meets the
// conflict, runs again and reads the stock the first left, so both leave the stock at their counts.
TEST_F(LibroAjustesTest, DosUsuariosConfirmanAjustesDelMismoArticulo)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    ajuste(9110, kDia5, false, {{"AJ1", "01", "", "4"}});
    ajuste(9111, kDia6, false, {{"AJ1", "01", "", "9"}});
    db::Transaction t1(dm.Velquor);
    db::Statement s1(t1, QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = 9111 and AJUS_NOAJUSTAR = 'S'"));
    s1.execute();

    std::atomic<bool> termino{false};
    std::atomic<qint64> conexion{0};
    int intentos = 0;
    db::ConnectionParams params = dm.Velquor.params();
    std::thread otro([&] {
        db::Connection otra(QStringLiteral("otra"));
        otra.params() = params;
        otra.open();
        conexion = otra.selectValue(QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();
        db::retryOnConflict(otra, [&](db::Transaction &t2) {
            ++intentos;
            db::Statement s2(t2, QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = 9110 and AJUS_NOAJUSTAR = 'S'"));
            s2.execute();
        });
        termino = true;
    });
    EXPECT_TRUE(espere_que_espere(admin, [&] { return conexion.load(); }, 0, [&] { return termino.load(); }));
    EXPECT_FALSE(termino.load());
    t1.commit();
    otro.join();
    EXPECT_EQ(intentos, 2);
    // The later one (day 6) took 10 to 9; the earlier one (day 5), confirmed after, found 10 at its date.
    EXPECT_EQ(linea(9111, 1).section(u'|', 0, 0), QStringLiteral("10"));
    EXPECT_EQ(linea(9110, 1).section(u'|', 0, 0), QStringLiteral("10"));
    EXPECT_EQ(stock("AJ1", kDia5), dec("4"));
    EXPECT_EQ(libro(9110), QStringList{QStringLiteral("1|AJ1|01||-6|P|5|-30|N")});
    EXPECT_EQ(libro(9111), QStringList{QStringLiteral("1|AJ1|01||-1|P|5|-5|N")});
    EXPECT_EQ(stock("AJ1", kDia6), dec("3")) << "the later count's difference stays as written (a back-dated one moves later balances)";
}

// A count that finds the stock as counted holds the item all the same: confirmed while another user's
// confirmation that raises the item's stock is not committed yet, it waits, meets the conflict, runs
// again, and its line takes the rise back out so that the stock at its date is the count.
TEST_F(LibroAjustesTest, UnConteoQueCoincideEsperaAQuienEscribeElArticulo)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    ajuste(9112, kDia6, false, {{"AJ1", "01", "", "10"}});
    ajuste(9113, kDia5, false, {{"AJ1", "01", "", "12"}});
    db::Transaction t1(dm.Velquor);
    db::Statement s1(t1, QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = 9113 and AJUS_NOAJUSTAR = 'S'"));
    s1.execute();

    std::atomic<bool> termino{false};
    std::atomic<qint64> conexion{0};
    int intentos = 0;
    db::ConnectionParams params = dm.Velquor.params();
    std::thread otro([&] {
        db::Connection otra(QStringLiteral("otra"));
        otra.params() = params;
        otra.open();
        conexion = otra.selectValue(QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();
        db::retryOnConflict(otra, [&](db::Transaction &t2) {
            ++intentos;
            db::Statement s2(t2, QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = 9112 and AJUS_NOAJUSTAR = 'S'"));
            s2.execute();
        });
        termino = true;
    });
    EXPECT_TRUE(espere_que_espere(admin, [&] { return conexion.load(); }, 0, [&] { return termino.load(); }));
    EXPECT_FALSE(termino.load());
    t1.commit();
    otro.join();
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(linea(9112, 1).section(u'|', 0, 0), QStringLiteral("12"));
    EXPECT_EQ(libro(9113), QStringList{QStringLiteral("1|AJ1|01||2|P|5|10|N")});
    EXPECT_EQ(libro(9112), QStringList{QStringLiteral("1|AJ1|01||-2|P|5|-10|N")});
    EXPECT_EQ(stock("AJ1", kDia5), dec("12"));
    EXPECT_EQ(stock("AJ1", kDia6), dec("10"));
}

// A company upgraded again keeps its adjustments' procedures and triggers working.
TEST_F(LibroAjustesTest, UnaCompaniaActualizadaAjusta)
{
    movimiento(11, 1, "AJ1", "01", "", kDia1, "10", "5");
    admin.close();
    dm.Velquor.close();
    db::upgradeLocation(loc.location());
    admin.open();
    dm.Velquor.open();
    // The ids of new adjustments start past the ledger's.
    EXPECT_GE(value(QStringLiteral("select gen_id(GEN_AJUSTEINV, 0) from RDB$DATABASE")).toInt(),
              cuenta(QStringLiteral("select coalesce(max(MVAR_IDREF), 0) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14")));
    ajuste(9120, kDia5, true, {{"AJ1", "01", "", "12"}});
    EXPECT_EQ(stock("AJ1", kDia5), dec("12"));
    EXPECT_EQ(libro(9120).size(), 1);
}

} // namespace libro_ajustes
