// The transfers of the demo company: six between Medellín (01) and Itagüí (02), posted to both books
// and balanced, one annulled with its reason and both its rows of every line annulled; each standing
// line left its origin and entered its destination at one unit cost; no balance a transfer takes
// from is below zero, at any transfer's date or now; and every stock row of a transfer belongs to one.

#include "support/empresa.h"

#include "platform/db/database.h"
#include "shell/mapadocumentos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace demo_traslados {

class DemoTrasladosTest : public CompanyTest {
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

TEST_F(DemoTrasladosTest, TheTransfersArePostedBalancedAndOneIsAnnulledWithItsReason)
{
    const QDate hoy = reloj.date();
    // Six from 1001 on, both ways between 01 and 02, within the last five months; all but the last confirmed.
    EXPECT_EQ(filas(QStringLiteral("select TRAN_ID, BODE_COD, TRAN_BODDES, TRAN_CONFIRMA from TRASFERENCIAS order by TRAN_ID")),
              (QStringList{QStringLiteral("1001|01|02|S"), QStringLiteral("1002|02|01|S"), QStringLiteral("1003|01|02|S"),
                           QStringLiteral("1004|02|01|S"), QStringLiteral("1005|01|02|S"), QStringLiteral("1006|02|01|N")}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_FECHA >= ? or TRAN_FECHA < ?"),
                     {hoy, hoy.addDays(-150)}),
              0);
    // 2 to 4 lines each, lines confirmed as their header, lot items with their lot entering the same lot.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS t where (select count(*) from TRASFERENCIAS_DETALLE d "
                                    "where d.TRAN_ID = t.TRAN_ID) not between 2 and 4")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS_DETALLE d join TRASFERENCIAS t on t.TRAN_ID = d.TRAN_ID "
                                    "where d.TRAS_CONFIRMA <> t.TRAN_CONFIRMA")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS_DETALLE d join ARTICULO a on a.ARTI_COD = d.ARTI_COD where "
                                    "a.ARTI_EXIST = 'L' and (coalesce(d.TRAS_LOTE, '') = '' or d.TRAS_LOTEDES is distinct from d.TRAS_LOTE)")),
              0);
    // Each standing line: out of the origin and into the destination, the same base quantity at one unit cost.
    EXPECT_EQ(cuenta(QStringLiteral(
                  "select count(*) from TRASFERENCIAS_DETALLE d join TRASFERENCIAS t on t.TRAN_ID = d.TRAN_ID where "
                  "t.TRAN_ANULADO = 'N' and not exists (select 1 from MOVIMIENTO_ARTICULO s join MOVIMIENTO_ARTICULO e on "
                  "e.MVAR_TIPODOC = 13 and e.MVAR_IDREF = s.MVAR_IDREF and e.MVAR_ITEM = s.MVAR_ITEM and e.BODE_COD = t.TRAN_BODDES "
                  "and e.MVAR_CANT = d.TRAS_CANT * d.TRAS_FACTOR and e.MVAR_COSTO = s.MVAR_COSTO and e.MVAR_COSTEO = 'T' and "
                  "e.MVAR_ANULADO = 'N' where s.MVAR_TIPODOC = 13 and s.MVAR_IDREF = d.TRAN_ID and s.MVAR_ITEM = d.TRAS_ITEM and "
                  "s.BODE_COD = t.BODE_COD and s.MVAR_CANT = -d.TRAS_CANT * d.TRAS_FACTOR and s.MVAR_ANULADO = 'N')")),
              0);
    // Every standing transfer has one voucher, balanced and with lines in both books; the annulled one none.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS t where t.TRAN_ANULADO = 'N' and (select count(*) from "
                                    "COMPROBANTE_ENCABEZADO c where c.ENCO_TIPOREF = 13 and c.ENCO_IDREF = t.TRAN_ID) <> 1")),
              0);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS t where t.TRAN_ANULADO = 'N' and not exists (select 1 "
                                        "from %1 d join COMPROBANTE_ENCABEZADO c on c.ENCO_CONSEC = d.ENCO_CONSEC where "
                                        "c.ENCO_TIPOREF = 13 and c.ENCO_IDREF = t.TRAN_ID)")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select d.ENCO_CONSEC from %1 d join COMPROBANTE_ENCABEZADO c on "
                                        "c.ENCO_CONSEC = d.ENCO_CONSEC where c.ENCO_TIPOREF = 13 group by d.ENCO_CONSEC "
                                        "having sum(d.CODE_DEBITO) <> sum(d.CODE_CREDITO))")
                             .arg(QLatin1String(tabla))),
                  0)
            << tabla;
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC in (13, 1013)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 13")), 0);
    // The annulled one: the third, both rows of every line annulled, no voucher, its reason in its audit row.
    EXPECT_EQ(filas(QStringLiteral("select TRAN_ID from TRASFERENCIAS where TRAN_ANULADO = 'S'")), QStringList{QStringLiteral("1003")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = 1003")),
              2 * cuenta(QStringLiteral("select count(*) from TRASFERENCIAS_DETALLE where TRAN_ID = 1003")));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = 1003 and "
                                    "MVAR_ANULADO = 'N'")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13 and ENCO_IDREF = 1003")), 0);
    EXPECT_EQ(filas(QStringLiteral("select AUDI_RAZON, AUDI_MOTIVO from AUDITORIA where TIDO_COD = 13 and AUDI_IDDOC = 1003 and "
                                   "AUDI_OPER = 'A'")),
              QStringList{QStringLiteral("Traslado digitado dos veces: la mercancía salió con el anterior|3")});
    // Each has its insert audit row; the prefix's next number and a new id are past the demo's.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS t where not exists (select 1 from AUDITORIA a where "
                                    "a.TIDO_COD = 13 and a.AUDI_IDDOC = t.TRAN_ID and a.AUDI_OPER = 'I')")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS t join PREFIJOS p on p.TIDO_COD = 13 and p.PREF_PRE = t.PREF_PRE "
                                    "where p.PREF_ACTUAL <= t.TRAN_NUMERO")),
              0);
    EXPECT_GE(value(QStringLiteral("select gen_id(GEN_TRANSFER, 0) from rdb$database")).toInt(), 1006);
}

// Every stock row of a transfer belongs to a registered transfer.
TEST_F(DemoTrasladosTest, EveryLedgerRowOfATransferHasItsDocument)
{
    const DocumentoNumerado *doc = mapa_documentos::busque(13);
    ASSERT_NE(doc, nullptr);
    int documentos = 0;
    for (const db::Row &r : admin.select(QStringLiteral("select distinct MVAR_IDREF from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13"))) {
        QVariantList params{r.value(0)};
        if (doc->columna_tipo)
            params << 13;
        EXPECT_EQ(admin.select(doc->sqlPorId(), params).size(), 1) << "id " << r.value(0).toInt();
        ++documentos;
    }
    EXPECT_EQ(documentos, 6);
}

// No balance a transfer takes from is below zero: at the end of any transfer's date or now, for the
// warehouse and for the lot.
TEST_F(DemoTrasladosTest, NoBalanceTheTransfersTakeFromIsNegative)
{
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, t.BODE_COD, f.TRAN_FECHA from TRASFERENCIAS_DETALLE d join TRASFERENCIAS t "
                                   "on t.TRAN_ID = d.TRAN_ID join TRASFERENCIAS f on f.TRAN_FECHA >= t.TRAN_FECHA where "
                                   "t.TRAN_ANULADO = 'N' and EXISTENCIA_FECHA(d.ARTI_COD, t.BODE_COD, f.TRAN_FECHA) < 0")),
              QStringList{});
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, b.BODE_COD from TRASFERENCIAS_DETALLE d join TRASFERENCIAS t on "
                                   "t.TRAN_ID = d.TRAN_ID join BODEGA b on b.BODE_COD in (t.BODE_COD, t.TRAN_BODDES) where "
                                   "EXISTENCIA_FECHA(d.ARTI_COD, b.BODE_COD, null) < 0")),
              QStringList{});
    EXPECT_EQ(filas(QStringLiteral("select distinct d.ARTI_COD, t.BODE_COD, d.TRAS_LOTE, f.TRAN_FECHA from TRASFERENCIAS_DETALLE d join "
                                   "TRASFERENCIAS t on t.TRAN_ID = d.TRAN_ID join TRASFERENCIAS f on f.TRAN_FECHA >= t.TRAN_FECHA "
                                   "where d.TRAS_LOTE <> '' and (select SALDO from SALDO_LOTE_FECHA(d.ARTI_COD, t.BODE_COD, "
                                   "d.TRAS_LOTE, f.TRAN_FECHA)) < 0")),
              QStringList{});
}

}  // namespace demo_traslados
