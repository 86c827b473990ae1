// What the database does with a transfer between warehouses: while it is a draft nothing moves; once
// registered each line leaves the origin at the item's average and enters the destination at exactly
// the unit cost and value it left at, so the item's average does not move (also when a back-dated entry
// values the item again); annulment and deletion give both warehouses back; the id of a registered
// transfer never changes, an annulment is never undone and a confirmation never taken back.

#include "support/empresa.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace libro_traslados {

// A figure as the database answered it.
db::Decimal num(const QString &texto) { return *db::Decimal::parse(texto); }

class LibroTrasladosTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The demo's transfers go: the cases number and count their own.
        exec(QStringLiteral("delete from TRASFERENCIAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 13"));
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                            "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select 'LT1', 'ARTICULO LT1', 'UND', FAIN_COD, GRIN_COD, SGIN_COD, "
                            "MARC_COD, TAIV_COD, 'B', 'N' from ARTICULO where ARTI_COD = '100101'"));
    }
    static QVariant d(const char *texto) { return QVariant::fromValue(dec(texto)); }
    void existencia(int id, const char *bodega, const QDate &fecha, const char *cant, const char *costo)
    {
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, 'LT1', ?, '', null, null, ?, ?, ?, null, 'C')"),
             {id, QString::fromLatin1(bodega), fecha, d(cant), d(costo)});
    }
    void traslado(int id, const QString &numero, const char *cant, const QDate &fecha = QDate(2026, 12, 10))
    {
        dm.Velquor.execute(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                                          "TRAN_CONC, TRAN_USUARIO) values (?, '0000', ?, ?, '01', '02', 'Traslado', 'ADMIN')"),
                           {id, numero, fecha});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, "
                                          "TRAS_FACTOR) values (?, 1, 'LT1', ?, 'UND', 1)"),
                           {id, d(cant)});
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
    // Quantity, value and average of the item, and its stock in warehouses 01 and 02.
    QString saldo()
    {
        return fila(QStringLiteral(
            "select s.SAAR_CANT, s.SAAR_VALOR, s.SAAR_PROMEDIO, "
            "coalesce((select SABO_CANT from SALDOS_BODEGA where ARTI_COD = s.ARTI_COD and BODE_COD = '01'), 0), "
            "coalesce((select SABO_CANT from SALDOS_BODEGA where ARTI_COD = s.ARTI_COD and BODE_COD = '02'), 0) "
            "from SALDOS_ARTICULO s where s.ARTI_COD = 'LT1'"));
    }
    QStringList libro(int id)
    {
        return filas(QStringLiteral("select MVAR_ITEM, BODE_COD, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, MVAR_ANULADO "
                                    "from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = ? order by MVAR_CONS"),
                     {id});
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
};

// 100 units worth 1000 (an average of 10 with a value that does not divide evenly after 99 leave):
// moving 99 of them leaves quantity, value and average as they were, in each step of the walk too.
TEST_F(LibroTrasladosTest, MoverCasiTodoNoMueveElPromedio)
{
    existencia(1, "01", QDate(2026, 12, 1), "30", "7.0001");
    existencia(2, "01", QDate(2026, 12, 2), "70", "11.3333");
    const QString antes = saldo();
    traslado(9001, QStringLiteral("000001"), "99");
    const QStringList rows = libro(9001);
    ASSERT_EQ(rows.size(), 2);
    const QStringList sale = rows[0].split(u'|'), entra = rows[1].split(u'|');
    EXPECT_EQ(sale[0], QStringLiteral("1"));
    EXPECT_EQ(entra[0], QStringLiteral("1"));
    EXPECT_EQ(sale[1], QStringLiteral("01"));
    EXPECT_EQ(entra[1], QStringLiteral("02"));
    EXPECT_EQ(entra[3], QStringLiteral("T"));
    EXPECT_EQ(sale[4], entra[4]) << "one unit cost on both sides";
    EXPECT_EQ(num(sale[5]), -num(entra[5])) << "the value handed back exactly";
    QStringList a = antes.split(u'|'), b = saldo().split(u'|');
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(a[2], b[2]) << "the average does not move";
    EXPECT_EQ(num(b[3]), dec("1"));
    EXPECT_EQ(num(b[4]), dec("99"));

    // A back-dated entry values the item again from its date: the pair still hands one value across
    // and the average after it is the one before it.
    existencia(3, "01", QDate(2026, 11, 20), "3", "13.7777");
    const QStringList kardex = filas(QStringLiteral("select COSTEO, COSTO, VALOR, PROMEDIO from MOVIMIENTO_VALORADO('LT1', null, null)"));
    ASSERT_EQ(kardex.size(), 5);
    const QStringList k2 = kardex[2].split(u'|'), k3 = kardex[3].split(u'|'), k4 = kardex[4].split(u'|');
    EXPECT_EQ(k4[0], QStringLiteral("T"));
    EXPECT_EQ(k3[1], k4[1]);
    EXPECT_EQ(num(k3[2]), -num(k4[2]));
    EXPECT_EQ(k2[3], k4[3]) << "average before the pair = average after it";
    const QStringList s = saldo().split(u'|');
    EXPECT_EQ(s[2], k4[3]);
    EXPECT_EQ(num(s[0]), dec("103"));

    // The whole ledger valued again from nothing gives the same state.
    exec(QStringLiteral("execute procedure REHAGA_SALDOS('LT1', 'LT1')"));
    EXPECT_EQ(saldo().split(u'|')[2], k4[3]);
}

TEST_F(LibroTrasladosTest, BorradorNoMueveNadaYAnulacionDevuelveAmbasBodegas)
{
    existencia(1, "01", QDate(2026, 12, 1), "10", "5");
    const QString antes = saldo();
    traslado(-3, QStringLiteral("000002"), "4");
    EXPECT_TRUE(libro(-3).isEmpty());
    EXPECT_EQ(saldo(), antes);
    EXPECT_EQ(fila(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 13")), QStringLiteral("0"));

    // Registering the draft hands its line to the ledger.
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ID = 9002 where TRAN_ID = -3"));
    EXPECT_EQ(libro(9002).size(), 2);
    QStringList s = saldo().split(u'|');
    EXPECT_EQ(num(s[3]), dec("6"));
    EXPECT_EQ(num(s[4]), dec("4"));

    // A changed line: both rows follow.
    exec(QStringLiteral("update TRASFERENCIAS_DETALLE set TRAS_CANT = 7 where TRAN_ID = 9002"));
    s = saldo().split(u'|');
    EXPECT_EQ(num(s[3]), dec("3"));
    EXPECT_EQ(num(s[4]), dec("7"));

    // The confirmation moves nothing and is never taken back.
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_CONFIRMA = 'S' where TRAN_ID = 9002"));
    EXPECT_EQ(saldo().split(u'|'), s);
    EXPECT_FALSE(error(QStringLiteral("update TRASFERENCIAS set TRAN_CONFIRMA = 'N' where TRAN_ID = 9002")).isEmpty());

    // The id never changes; the annulment gives both warehouses back and is never undone.
    EXPECT_FALSE(error(QStringLiteral("update TRASFERENCIAS set TRAN_ID = 9003 where TRAN_ID = 9002")).isEmpty());
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 9002"));
    EXPECT_EQ(saldo(), antes);
    for (const QString &r : libro(9002))
        EXPECT_TRUE(r.endsWith(QStringLiteral("|S"))) << r.toStdString();
    EXPECT_FALSE(error(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'N' where TRAN_ID = 9002")).isEmpty());

    // Deleting it takes its rows away.
    exec(QStringLiteral("delete from TRASFERENCIAS where TRAN_ID = 9002"));
    EXPECT_TRUE(libro(9002).isEmpty());
    EXPECT_EQ(saldo(), antes);
    EXPECT_EQ(filas(QStringLiteral("select AUDI_OPER from AUDITORIA where TIDO_COD = 13 and AUDI_IDDOC = 9002 order by AUDI_ID")),
              (QStringList{QStringLiteral("I"), QStringLiteral("A"), QStringLiteral("D")}));
}

TEST_F(LibroTrasladosTest, MismaBodegaYEntradaSinSalidaSeRechazan)
{
    EXPECT_FALSE(error(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES) "
                                      "values (9004, '0000', '000004', current_date, '01', '01')"))
                     .isEmpty());
    existencia(1, "01", QDate(2026, 12, 1), "10", "5");
    EXPECT_FALSE(error(QStringLiteral("execute procedure GRABE_MOVIMIENTO(13, 9005, 1, 'LT1', '02', '', null, null, ?, 3, null, null, 'T')"),
                       {QDate(2026, 12, 2)})
                     .isEmpty());
}

// A lot item: each line leaves its origin lot in the origin warehouse and enters its destination lot
// (the same lot when none is named) in the destination, which takes the origin lot's expiry; the
// balances of every lot in both warehouses follow, the annulment gives them back, and the balances
// rebuilt from the ledger alone are the ones the transfer left.
TEST_F(LibroTrasladosTest, LosLotesDeOrigenYDestinoSiguenCadaLinea)
{
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                        "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select 'LT2', 'ARTICULO LT2', 'UND', FAIN_COD, GRIN_COD, SGIN_COD, "
                        "MARC_COD, TAIV_COD, 'L', 'N' from ARTICULO where ARTI_COD = '100101'"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 1, 1, 'LT2', '01', 'L7', ?, null, ?, 30, 7.3333, null, 'C')"),
         {QDate(2027, 6, 30), QDate(2026, 12, 1)});
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 2, 1, 'LT2', '01', 'K3', null, null, ?, 4, 9, null, 'C')"),
         {QDate(2026, 12, 1)});
    const auto lotes = [this] {
        return filas(QStringLiteral("select BODE_COD, LOTE_NRO, SALO_CANT from SALDOS_LOTE where ARTI_COD = 'LT2' and SALO_CANT <> 0 "
                                    "order by BODE_COD, LOTE_NRO"));
    };
    const auto todo = [this, &lotes] {
        return lotes() + filas(QStringLiteral("select BODE_COD, SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'LT2' order by BODE_COD")) +
               filas(QStringLiteral("select SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'LT2'"));
    };
    const QStringList antes = lotes();
    const QString promedio = fila(QStringLiteral("select SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'LT2'"));

    dm.Velquor.execute(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                                      "TRAN_USUARIO) values (9010, '0000', '000010', ?, '01', '02', 'ADMIN')"),
                       {QDate(2026, 12, 10)});
    const struct {
        int item;
        const char *cant, *lote, *lotedes;
    } lineas[] = {{1, "12", "L7", "L7"}, {2, "5", "L7", "N9"}, {3, "3", "K3", nullptr}};
    for (const auto &l : lineas)
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, "
                                          "TRAS_FACTOR, TRAS_LOTE, TRAS_LOTEDES) values (9010, ?, 'LT2', ?, 'UND', 1, ?, ?)"),
                           {l.item, d(l.cant), QString::fromLatin1(l.lote),
                            l.lotedes ? QVariant(QString::fromLatin1(l.lotedes)) : QVariant()});
    EXPECT_EQ(lotes(), (QStringList{QStringLiteral("01|K3|1"), QStringLiteral("01|L7|13"), QStringLiteral("02|K3|3"),
                                    QStringLiteral("02|L7|12"), QStringLiteral("02|N9|5")}));
    EXPECT_EQ(filas(QStringLiteral("select MVAR_ITEM, BODE_COD, MVAR_LOTE, MVAR_CANT, MVAR_COSTEO from MOVIMIENTO_ARTICULO "
                                   "where MVAR_TIPODOC = 13 and MVAR_IDREF = 9010 order by MVAR_CONS")),
              (QStringList{QStringLiteral("1|01|L7|-12|P"), QStringLiteral("1|02|L7|12|T"), QStringLiteral("2|01|L7|-5|P"),
                           QStringLiteral("2|02|N9|5|T"), QStringLiteral("3|01|K3|-3|P"), QStringLiteral("3|02|K3|3|T")}));
    EXPECT_EQ(fila(QStringLiteral("select LOTE_VENCE from LOTES where ARTI_COD = 'LT2' and LOTE_NRO = 'N9'")),
              fila(QStringLiteral("select LOTE_VENCE from LOTES where ARTI_COD = 'LT2' and LOTE_NRO = 'L7'")));
    EXPECT_FALSE(fila(QStringLiteral("select LOTE_VENCE from LOTES where ARTI_COD = 'LT2' and LOTE_NRO = 'N9'")).isEmpty());
    // What the screen reads of a lot at the date.
    const struct {
        const char *bodega, *lote, *saldo;
    } saldos[] = {{"01", "L7", "13"}, {"02", "L7", "12"}, {"02", "N9", "5"}, {"01", "N9", "0"}};
    for (const auto &c : saldos)
        EXPECT_EQ(num(fila(QStringLiteral("select SALDO from SALDO_LOTE_FECHA('LT2', ?, ?, ?)"),
                           {QString::fromLatin1(c.bodega), QString::fromLatin1(c.lote), QDate(2026, 12, 10)})),
                  dec(c.saldo))
            << c.bodega << " " << c.lote;
    EXPECT_EQ(fila(QStringLiteral("select SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'LT2'")), promedio);

    // Rebuilt from the ledger alone: the same balances.
    const QStringList despues = todo();
    exec(QStringLiteral("execute procedure REHAGA_SALDOS('LT2', 'LT2')"));
    EXPECT_EQ(todo(), despues);

    // The destination lot changed on a line: the pair moves to the new lot.
    exec(QStringLiteral("update TRASFERENCIAS_DETALLE set TRAS_LOTEDES = 'M2' where TRAN_ID = 9010 and TRAS_ITEM = 2"));
    EXPECT_EQ(lotes(), (QStringList{QStringLiteral("01|K3|1"), QStringLiteral("01|L7|13"), QStringLiteral("02|K3|3"),
                                    QStringLiteral("02|L7|12"), QStringLiteral("02|M2|5")}));

    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 9010"));
    EXPECT_EQ(lotes(), antes);
}

// A company made before transfers (its ledger's costing check without 'T') is brought to the new
// check by the upgrade, and a transfer registered afterwards reaches the ledger as its pair.
TEST_F(LibroTrasladosTest, UnaCompaniaAnteriorActualizadaRegistraTraslados)
{
    existencia(1, "01", QDate(2026, 12, 1), "10", "5");
    admin.close();
    dm.Velquor.close();
    const QString base = loc.companyPath();
    loc.exec(base, QStringLiteral("alter table MOVIMIENTO_ARTICULO drop constraint CK_MOVIMIENTO_ARTICULO_COSTEO"));
    loc.exec(base, QStringLiteral("alter table MOVIMIENTO_ARTICULO add constraint CK_MOVIMIENTO_ARTICULO_COSTEO "
                                  "check (MVAR_COSTEO in ('C', 'P', 'V'))"));
    db::upgradeLocation(loc.location());
    admin.open();
    dm.Velquor.open();
    traslado(9020, QStringLiteral("000020"), "4");
    EXPECT_EQ(libro(9020).size(), 2);
    // Upgrading again leaves the check as it is.
    admin.close();
    dm.Velquor.close();
    db::upgradeLocation(loc.location());
    admin.open();
    dm.Velquor.open();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = 9020")), 2);
}

} // namespace libro_traslados
