// What a transfer between warehouses posts: its leaving rows as a decrease and its entering rows as an
// increase against the interface's total account (goods in transit), so each book gets one balanced
// voucher with lines and the in-transit account nets to 0; taxes the interface does not post are left
// out. Posted through the program's own path (TfdmInv::contabilice_traslado), which names the NIIF
// procedure the transfer has. A posting that cannot be made leaves no voucher in either book; the
// annulment takes the voucher away.

#include "support/empresa.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "stock/dminv.h"

#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace contabilidad_traslados {

class ContabilidadTrasladosTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Two items of the demo's detergents family (its accounts are set in both books): one kept by
        // warehouse with a pack of 12, one by lots.
        const struct {
            const char *codigo, *existencia;
        } articulos[] = {{"TC1", "B"}, {"TC2", "L"}};
        for (const auto &a : articulos)
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select ?, 'ARTICULO ' || ?, 'UND', FAIN_COD, GRIN_COD, SGIN_COD, "
                                "MARC_COD, TAIV_COD, ?, 'N' from ARTICULO where ARTI_COD = '100101'"),
                 {QString::fromLatin1(a.codigo), QString::fromLatin1(a.codigo), QString::fromLatin1(a.existencia)});
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('TC1', 'PACA', 12, 12)"));
        existencia(9001, "TC1", "", "48", "1000");
        existencia(9002, "TC2", "P1", "20", "500");
    }
    static QVariant d(const char *texto) { return QVariant::fromValue(dec(texto)); }
    void existencia(int id, const char *arti, const char *lote, const char *cant, const char *costo)
    {
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, ?, '01', ?, null, null, ?, ?, ?, null, 'C')"),
             {id, QString::fromLatin1(arti), QString::fromLatin1(lote), QDate(2026, 12, 1), d(cant), d(costo)});
    }
    // A registered transfer from 01 to 02: 2 packs of TC1 (VAT 4560 on the line) and 10 units of lot P1
    // of TC2 (consumption tax 10 a unit).
    void traslado(int id, const QString &concepto = QStringLiteral("Traslado a sucursal"))
    {
        dm.Velquor.execute(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                                          "TRAN_CONC, TERC_NIT, TRAN_IMPTOS, TRAN_USUARIO) values (?, '0000', ?, ?, '01', '02', ?, "
                                          "'890900123', 'N', 'ADMIN')"),
                           {id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), QDate(2026, 12, 10), concepto});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, "
                                          "TRAS_UNIDAD, TRAS_FACTOR, TRAS_COSTO, TRAS_IVAPORC, TRAS_IVAMONTO, TRAS_TOTAL) "
                                          "values (?, 1, 'TC1', 'TC1', 2, 'PACA', 12, 12000, 19, 4560, 28560)"),
                           {id});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, "
                                          "TRAS_UNIDAD, TRAS_FACTOR, TRAS_LOTE, TRAS_LOTEDES, TRAS_COSTO, TRAS_CONSUMO, TRAS_TOTAL) "
                                          "values (?, 2, 'TC2', 'TC2', 10, 'UND', 1, 'P1', 'P1', 500, 10, 5000)"),
                           {id});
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
    // Posts a transfer as its save does (both books through the program's path), then writes the
    // voucher.
    int contabilice(int id, int interfaz = 8)
    {
        const int idc = inv.contabilice_traslado(id, interfaz, QDate(2026, 12, 10));
        contabilice_pendiente(idc);
        return idc;
    }
    static QString detalle(bool niif)
    {
        return niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
    }
    // Account, third party, debit, credit of the transfer's voucher lines in one book.
    QStringList comprobante(int id, bool niif)
    {
        return filas(QStringLiteral("select d.CUEN_COD, coalesce(d.TERC_NIT, ''), d.CODE_DEBITO, d.CODE_CREDITO from %1 d "
                                    "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                    "where e.ENCO_TIPOREF = 13 and e.ENCO_IDREF = ? order by d.CODE_ITEM")
                         .arg(detalle(niif)),
                     {id});
    }
    // Debits less credits of one account (or of the whole voucher when empty) in one book.
    QString neto(int id, bool niif, const QString &cuenta = {})
    {
        return fila(QStringLiteral("select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0), count(*) from %1 d join "
                                   "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 13 and "
                                   "e.ENCO_IDREF = ? and (cast(? as varchar(20)) = '' or d.CUEN_COD = ?)")
                        .arg(detalle(niif)),
                    {id, cuenta, cuenta});
    }
    int comprobantes(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13 and ENCO_IDREF = ?"), {id});
    }
    int propuestas(int id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 13 and CNTB_IDREF = ?"), {id});
    }
    QStringList errores(int id, int tipo)
    {
        return filas(QStringLiteral("select ERRO_CODIGO, ERRO_CADENA from ERRORES where ERRO_TIPODOC = ? and ERRO_IDDOC = ? "
                                    "order by ERRO_ID"),
                     {tipo, id});
    }
    // The demo's transfer interface (8) in both books, its VAT rule and account changed.
    void iva_de_interfaz(const char *regla, const char *cuenta)
    {
        for (const char *tabla : {"INTERFAZ_INVENTARIO", "INTERFAZ_INVENTARIO_NIIF"})
            exec(QStringLiteral("update %1 set ININ_IVAV = ?, ININ_CTAIVA = ? where ININ_ID = 8").arg(QLatin1String(tabla)),
                 {QString::fromLatin1(regla), cuenta ? QVariant(QString::fromLatin1(cuenta)) : QVariant()});
    }

    Tfdmcnt cnt;
    TfdmInv inv;
};

QString L(const char *cuenta, const char *debito, const char *credito)
{
    return QStringLiteral("%1|890900123|%2|%3").arg(QLatin1String(cuenta), QLatin1String(debito), QLatin1String(credito));
}

// Both sides posted, leaving side first, each a decrease or an increase of the family's inventory
// against the in-transit account: one balanced voucher per book, the in-transit account back at 0; a
// VAT the interface does not post is left out (the goods move at cost), one it posts goes both ways.
TEST_F(ContabilidadTrasladosTest, BothSidesPostToOneBalancedVoucherPerBook)
{
    const struct {
        const char *caso;
        const char *regla_iva, *cuenta_iva;
        QStringList local, niif;
    } casos[] = {
        {"the demo's interface: taxes left out", "N", nullptr,
         {L("143505", "0", "24000"), L("143505", "0", "5000"), L("146505", "29000", "0"), L("143505", "24000", "0"),
          L("143505", "5000", "0"), L("146505", "0", "29000")},
         {L("143505", "0", "24000"), L("143505", "0", "5000"), L("143505", "29000", "0"), L("143505", "24000", "0"),
          L("143505", "5000", "0"), L("143505", "0", "29000")}},
        {"an interface that posts the VAT", "K", "240810",
         {L("143505", "0", "24000"), L("143505", "0", "5000"), L("240810", "0", "4560"), L("146505", "33560", "0"),
          L("143505", "24000", "0"), L("143505", "5000", "0"), L("240810", "4560", "0"), L("146505", "0", "33560")},
         {L("143505", "0", "24000"), L("143505", "0", "5000"), L("240810", "0", "4560"), L("143505", "33560", "0"),
          L("143505", "24000", "0"), L("143505", "5000", "0"), L("240810", "4560", "0"), L("143505", "0", "33560")}},
    };
    int id = 800;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        iva_de_interfaz(c.regla_iva, c.cuenta_iva);
        traslado(++id);
        dialogs.clear();
        EXPECT_GT(contabilice(id), 0) << dialogs.lastText().toStdString();
        EXPECT_TRUE(errores(id, 13).isEmpty());
        EXPECT_TRUE(errores(id, 1013).isEmpty());
        EXPECT_EQ(comprobante(id, false), c.local);
        // The NIIF lines are written: the program called the transfer's own NIIF procedure.
        EXPECT_EQ(comprobante(id, true), c.niif);
        for (const bool niif : {false, true}) {
            EXPECT_EQ(neto(id, niif).split(u'|').value(0), QStringLiteral("0")) << "balanced, NIIF " << niif;
            EXPECT_EQ(neto(id, niif, niif ? QStringLiteral("143505") : QStringLiteral("146505")).split(u'|').value(0),
                      QStringLiteral("0"))
                << "in transit nets 0, NIIF " << niif;
        }
        EXPECT_EQ(fila(QStringLiteral("select TICO_COD, PRCO_PREF, ENCO_CONCEPTO, ENCO_FECHA from COMPROBANTE_ENCABEZADO "
                                      "where ENCO_TIPOREF = 13 and ENCO_IDREF = ?"),
                       {id}),
                  QStringLiteral("TI|0000|Traslado a sucursal|20261210"));
        // Nothing left pending, and posting again is refused: the transfer has its voucher.
        EXPECT_EQ(propuestas(id), 1);
        EXPECT_EQ(contabilice(id), 0);
        EXPECT_EQ(comprobantes(id), 1);
    }
}

// The procedures answer as every document's posting does (ERROR, VER, IDC): a transfer that does not
// exist or is annulled is refused with its error row; an empty concept is "Traslado " + prefix + number.
TEST_F(ContabilidadTrasladosTest, OnlyARegisteredTransferThatIsNotAnnulledPosts)
{
    traslado(901);
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 901"));
    const struct {
        int id;
        QString texto;
    } casos[] = {{901, QStringLiteral("El traslado 0000000901 está anulado.")}, {99999, QStringLiteral("El traslado no existe.")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fila(QStringLiteral("select ERROR, VER, IDC from CONTABIL_TRASLAMERCANCIA(?, 8)"), {c.id}), QStringLiteral("1|N|0"));
        EXPECT_EQ(errores(c.id, 13), QStringList{QStringLiteral("5|") + c.texto});
        EXPECT_EQ(fila(QStringLiteral("select ERROR, VER, IDC_SALIDA from CONTABIL_TRASMERC_NIIF(?, 8, 0)"), {c.id}),
                  QStringLiteral("1|N|0"));
        EXPECT_EQ(errores(c.id, 1013), QStringList{QStringLiteral("5|") + c.texto});
    }
    traslado(902, QString());
    EXPECT_GT(contabilice(902), 0);
    EXPECT_EQ(fila(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13 and ENCO_IDREF = 902")),
              QStringLiteral("Traslado 0000000902"));
}

// An interface that lacks an account, in either book: the errors are the transfer's (13 local, 1013
// NIIF), the user is told, and neither book gets a voucher or a proposal.
TEST_F(ContabilidadTrasladosTest, AMissingAccountLeavesNoVoucherInEitherBook)
{
    const struct {
        const char *caso;
        const char *tabla;
        int tipo_error;
        QString error;
    } casos[] = {
        {"local total account", "INTERFAZ_INVENTARIO", 13, QStringLiteral("10|Falta la cuenta de Traslado a sucursal.")},
        {"NIIF total account", "INTERFAZ_INVENTARIO_NIIF", 1013, QStringLiteral("10|Falta la cuenta NIIF de Traslado a sucursal.")},
    };
    int id = 950;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_CTACIERRE = '146505' where ININ_ID = 8"));
        exec(QStringLiteral("update INTERFAZ_INVENTARIO_NIIF set ININ_CTACIERRE = '143505' where ININ_ID = 8"));
        exec(QStringLiteral("update %1 set ININ_CTACIERRE = null where ININ_ID = 8").arg(QLatin1String(c.tabla)));
        traslado(++id);
        dialogs.clear();
        EXPECT_EQ(contabilice(id), 0);
        EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Se presentaron los siguientes errores en la contabilización: ")))
            << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(c.error.section(u'|', 1))) << dialogs.lastText().toStdString();
        // Each side's total line is refused.
        EXPECT_EQ(errores(id, c.tipo_error), (QStringList{c.error, c.error}));
        EXPECT_EQ(comprobantes(id), 0);
        EXPECT_EQ(propuestas(id), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET d join CONTABILIZACION c on c.CNTB_ID = d.CNTB_ID "
                                        "where c.CNTB_TIPOREF = 13 and c.CNTB_IDREF = ?"),
                         {id}),
                  0);
    }
}

// The annulment takes the voucher (both books) and the proposal away with the stock; deleting an
// annulled transfer leaves nothing of its posting either.
TEST_F(ContabilidadTrasladosTest, AnnulmentTakesTheVoucherAway)
{
    traslado(970);
    ASSERT_GT(contabilice(970), 0);
    ASSERT_EQ(comprobantes(970), 1);
    const QString consec = fila(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13 and ENCO_IDREF = 970"));
    dm.Velquor.execute(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 970 and TRAN_ANULADO = 'N'"));
    EXPECT_EQ(comprobantes(970), 0);
    EXPECT_EQ(propuestas(970), 0);
    for (const bool niif : {false, true})
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1 where ENCO_CONSEC = ?").arg(detalle(niif)), {consec}), 0);
    EXPECT_EQ(fila(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = 'TC1' and BODE_COD = '02'")),
              QStringLiteral("0"));
    // An annulled transfer does not post again.
    EXPECT_EQ(contabilice(970), 0);
    EXPECT_EQ(comprobantes(970), 0);
    dm.Velquor.execute(QStringLiteral("delete from TRASFERENCIAS where TRAN_ID = 970"));
    EXPECT_EQ(propuestas(970), 0);
}

} // namespace contabilidad_traslados
