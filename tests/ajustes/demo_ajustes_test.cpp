// The adjustments of the demo company: the opening stock of its two warehouses is four confirmed
// adjustments of 2 January 2026 (not posted: opening balances are loaded in the books apart) whose
// ledger rows carry the quantities and costs it always had; a stand of warehouse 01 counted twice today
// with two differences; a count of warehouse 02 waiting to be confirmed; a confirmed adjustment posted
// balanced in both books; another annulled with its reason. Every stock row of an adjustment belongs
// to one, and no balance an adjustment lowered is below zero.

#include "support/empresa.h"

#include "platform/db/database.h"
#include "shell/mapadocumentos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace demo_ajustes {

class DemoAjustesTest : public CompanyTest {
protected:
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : admin.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i).trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(DemoAjustesTest, TheOpeningStockIsFourConfirmedAdjustmentsWithTheirOldValues)
{
    EXPECT_EQ(filas(QStringLiteral("select AJUS_ID, PREF_PRE, AJUS_NUMERO, BODE_COD, AJUS_FECHA, AJUS_PASADA, AJUS_NOAJUSTAR, "
                                   "AJUS_ANULADO, (select count(*) from AJUSTES_DETALLE d where d.AJUS_ID = a.AJUS_ID) from AJUSTES a "
                                   "where AJUS_ID <= 4 order by AJUS_ID")),
              (QStringList{QStringLiteral("1|0000|000001|01|2026/01/02|3|N|N|135"), QStringLiteral("2|0000|000002|01|2026/01/02|3|N|N|168"),
                           QStringLiteral("3|0000|000003|02|2026/01/02|3|N|N|129"), QStringLiteral("4|0000|000004|02|2026/01/02|3|N|N|61")}));
    // Each line is one ledger row: its count in base units entering at the cost it carries, from nothing.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE d join MOVIMIENTO_ARTICULO m on m.MVAR_TIPODOC = 14 and "
                                    "m.MVAR_IDREF = d.AJUS_ID and m.MVAR_ITEM = d.AJUS_ITEM where d.AJUS_ID <= 4 and "
                                    "m.MVAR_CANT = d.AJUS_EXNUE and m.MVAR_COSTO = d.AJDE_COSTO and m.MVAR_COSTEO = 'C' and "
                                    "m.MVAR_FECHA = date '2026-01-02' and m.BODE_COD = d.BODE_COD and m.ARTI_COD = d.ARTI_COD and "
                                    "coalesce(m.MVAR_LOTE, '') = coalesce(d.AJUS_LOTE, '') and d.AJUS_EXANT = 0 and d.AJUS_FACTOR = 1 "
                                    "and m.MVAR_ANULADO = 'N'")),
              493);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF <= 4")), 493);
    // A sample of the values the opening stock always had: plain items and lots with their expiry.
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD, BODE_COD, coalesce(MVAR_LOTE, ''), MVAR_CANT, MVAR_COSTO, MVAR_VALOR from "
                                   "MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = 1 and MVAR_ITEM in (1, 2, 73, 74) "
                                   "order by MVAR_ITEM")),
              (QStringList{QStringLiteral("100101|01||6|7360|44160"),
                           QStringLiteral("100102|01||48|5830|279840"),
                           QStringLiteral("200401|01|L0401251|24|6250|150000"),
                           QStringLiteral("200401|01|L0401242|24|6250|150000")}));
    EXPECT_EQ(filas(QStringLiteral("select LOTE_NRO, LOTE_VENCE from LOTES where ARTI_COD = '200401' order by LOTE_NRO")),
              (QStringList{QStringLiteral("L0401242|2027/06/28"), QStringLiteral("L0401251|2027/02/28")}));
    // Not posted and not waiting to be: no voucher, no pending mark, no error.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF <= 4")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC in (14, 1014)")), 0);
}

TEST_F(DemoAjustesTest, TheCountsTheConfirmedAndTheAnnulledAdjustments)
{
    const QDate hoy = reloj.date();
    EXPECT_EQ(filas(QStringLiteral("select AJUS_ID, BODE_COD, coalesce(AJUS_STAND, ''), AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_ANULADO, "
                                   "datediff(day from AJUS_FECHA to cast(? as date)) from AJUSTES where AJUS_ID > 1000 order by AJUS_ID"),
                    {hoy}),
              (QStringList{QStringLiteral("1001|01|P4-E01-N1|0|S|N|0"), QStringLiteral("1002|01|P4-E01-N1|1|S|N|0"),
                           QStringLiteral("1003|02||3|S|N|2"), QStringLiteral("1004|02||3|N|N|10"),
                           QStringLiteral("1005|01||3|N|S|40")}));
    // The two passes of the stand differ in two items.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DIFERENCIAS_CONTEO(?, '01', 'P4-E01-N1')"), {hoy}), 2);
    // Counts move nothing; the confirmed one moved each line by its difference, the stock at its date
    // being its count.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF in (1001, 1002, 1003)")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE d join AJUSTES a on a.AJUS_ID = d.AJUS_ID where d.AJUS_ID = 1004 "
                                    "and (select SALDO from SALDO_INVENTARIO(d.ARTI_COD, d.BODE_COD, a.AJUS_FECHA)) <> d.AJUS_EXNUE")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE d where d.AJUS_ID = 1004 and not exists (select 1 from "
                                    "MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = 14 and m.MVAR_IDREF = 1004 and m.MVAR_ITEM = d.AJUS_ITEM "
                                    "and m.MVAR_CANT = d.AJUS_EXNUE - d.AJUS_EXANT and m.MVAR_ANULADO = 'N')")),
              0);
    // One voucher, balanced with lines in both books, for the confirmed one; none for the annulled one.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = 1004")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = 1005")), 0);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
        EXPECT_GT(cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO c on c.ENCO_CONSEC = d.ENCO_CONSEC "
                                        "where c.ENCO_TIPOREF = 14 and c.ENCO_IDREF = 1004")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select d.ENCO_CONSEC from %1 d join COMPROBANTE_ENCABEZADO c on "
                                        "c.ENCO_CONSEC = d.ENCO_CONSEC where c.ENCO_TIPOREF = 14 group by d.ENCO_CONSEC "
                                        "having sum(d.CODE_DEBITO) <> sum(d.CODE_CREDITO))")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
    }
    // The annulled one: every row annulled, its reason in its audit row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = 1005 and "
                                    "MVAR_ANULADO = 'N'")),
              0);
    EXPECT_EQ(filas(QStringLiteral("select AUDI_RAZON, AUDI_MOTIVO from AUDITORIA where TIDO_COD = 14 and AUDI_IDDOC = 1005 and "
                                   "AUDI_OPER = 'A'")),
              QStringList{QStringLiteral("Ajuste digitado en la bodega equivocada: el conteo era de la sede Itagüí|3")});
    // The prefix's next number and a new id are past the demo's.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES a join PREFIJOS p on p.TIDO_COD = 14 and p.PREF_PRE = a.PREF_PRE "
                                    "where p.PREF_ACTUAL <= a.AJUS_NUMERO")),
              0);
    EXPECT_GE(value(QStringLiteral("select gen_id(GEN_AJUSTEINV, 0) from rdb$database")).toInt(), 1005);
}

// Every stock row of an adjustment belongs to a registered adjustment, and no balance is below zero.
TEST_F(DemoAjustesTest, EveryLedgerRowOfAnAdjustmentHasItsDocumentAndNoBalanceIsNegative)
{
    const DocumentoNumerado *doc = mapa_documentos::busque(14);
    ASSERT_NE(doc, nullptr);
    int documentos = 0;
    for (const db::Row &r : admin.select(QStringLiteral("select distinct MVAR_IDREF from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14"))) {
        QVariantList params{r.value(0)};
        if (doc->columna_tipo)
            params << 14;
        EXPECT_EQ(admin.select(doc->sqlPorId(), params).size(), 1) << "id " << r.value(0).toInt();
        ++documentos;
    }
    EXPECT_EQ(documentos, 6);
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, d.BODE_COD from AJUSTES_DETALLE d join AJUSTES a on a.AJUS_ID = d.AJUS_ID "
                                   "where a.AJUS_NOAJUSTAR = 'N' and EXISTENCIA_FECHA(d.ARTI_COD, d.BODE_COD, null) < 0")),
              QStringList{});
}

}  // namespace demo_ajustes
