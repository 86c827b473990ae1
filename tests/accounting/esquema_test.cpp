// The accounting objects of the company database: the account checks, the parent of a code, the
// accounts made from the official chart, the centre check, the posting engine and the vouchers it
// writes, the key that keeps one voucher per document, the undoing of a posting and the balances.

#include "fixture.h"

#include <QThread>

#include <atomic>
#include <thread>

namespace {

using EsquemaContable = ContabilidadTest;

TEST_F(EsquemaContable, LasCuentasSeValidanPorNivelExistenciaYAuxiliares)
{
    exec(QStringLiteral("insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM) values ('11050501', 'CAJA PRINCIPAL NIIF')"));
    struct Caso {
        const char *cuenta;
        int local, niif;
    };
    const Caso casos[] = {
        {"110505", 0, 4},     // postable locally; NIIF has an auxiliary under it
        {"11050501", 1, 0},   // only in the NIIF chart
        {"1105", 4, 4},       // has sub-accounts
        {"11", 3, 3},         // a group
        {"1", 3, 3},          // a class
        {"119999", 1, 1},     // not in either chart
        {"110", 2, 2},        // no level has three digits
        {"11a505", 2, 2},     // not digits
        {"", 2, 2},
        {"123456789012345678901", 2, 2},   // longer than 20
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cuenta);
        EXPECT_EQ(cnt.error_cuenta(QString::fromLatin1(c.cuenta), false), c.local);
        EXPECT_EQ(cnt.error_cuenta(QString::fromLatin1(c.cuenta), true), c.niif);
    }
    EXPECT_EQ(value(QStringLiteral("select AFECTABLE from ES_AFECTABLE('110505')")).toString(), QStringLiteral("S"));
    exec(QStringLiteral("update CUENTAS set CUEN_ACTIVA = 'N' where CUEN_COD = '110505'"));
    EXPECT_EQ(value(QStringLiteral("select AFECTABLE from ES_AFECTABLE('110505')")).toString(), QStringLiteral("N"));
}

TEST_F(EsquemaContable, ElPadreEsElCodigoDeUnNivelArriba)
{
    const QList<QPair<QString, QString>> casos = {{"1105050101", "11050501"}, {"11050501", "110505"}, {"110505", "1105"},
                                                   {"1105", "11"}, {"11", "1"}, {"1", ""}, {"abc", ""}};
    for (const auto &c : casos) {
        QString padre;
        cnt.padre(c.first, padre);
        EXPECT_EQ(padre, c.second) << c.first.toStdString();
    }
}

TEST_F(EsquemaContable, UnaCuentaDelPlanUnicoSeCreaConLosPadresQueLeFaltan)
{
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) values (5, '17', 'DIFERIDOS', 'N', 'N')"));
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) values (5, '1705', 'GASTOS PAGADOS POR ANTICIPADO', 'N', 'N')"));
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) values (5, '170520', 'SEGUROS Y FIANZAS', 'S', 'N')"));
    dm.Velquor.execute(QStringLiteral("execute procedure CREE_CUENTA_PUC ?"), {QStringLiteral("170520")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD in ('17', '1705', '170520')")), 3);
    EXPECT_EQ(value(QStringLiteral("select CUEN_TERCERO from CUENTAS where CUEN_COD = '170520'")).toString(), QStringLiteral("S"));
    // An existing account is kept as it is.
    exec(QStringLiteral("update CUENTAS set CUEN_NOM = 'SEGUROS' where CUEN_COD = '170520'"));
    dm.Velquor.execute(QStringLiteral("execute procedure CREE_CUENTA_PUC ?"), {QStringLiteral("170520")});
    EXPECT_EQ(value(QStringLiteral("select CUEN_NOM from CUENTAS where CUEN_COD = '170520'")).toString(), QStringLiteral("SEGUROS"));
    // A code the official chart does not have is refused with the database's message.
    EXPECT_THROW(dm.Velquor.execute(QStringLiteral("execute procedure CREE_CUENTA_PUC ?"), {QStringLiteral("179999")}), db::DbError);
    // Another kind of chart named by the configuration.
    setConfig("CONTABILIDAD", "GENERAL", "TIPO DE PUC A UTILIZAR", QStringLiteral("COMERCIAL"));
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM) values (1, '1', 'ACTIVO')"));
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM) values (1, '18', 'OTROS ACTIVOS')"));
    dm.Velquor.execute(QStringLiteral("execute procedure CREE_CUENTA_PUC ?"), {QStringLiteral("18")});
    EXPECT_EQ(value(QStringLiteral("select CUEN_NOM from CUENTAS where CUEN_COD = '18'")).toString(), QStringLiteral("OTROS ACTIVOS"));
}

TEST_F(EsquemaContable, ElCentroDebeExistirYEstarEnUso)
{
    EXPECT_TRUE(cnt.valide_centro(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")));
    EXPECT_TRUE(infos().isEmpty());
    exec(QStringLiteral("update SUBCENTROS set SUBC_ACTIVO = 'N' where PROY_COD = '01' and CENT_COD = '01' and SUBC_COD = '01'"));
    EXPECT_FALSE(cnt.valide_centro(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")));
    EXPECT_FALSE(cnt.valide_centro(QStringLiteral("01"), QStringLiteral("09"), QStringLiteral("01")));
    EXPECT_EQ(infos(), QStringList(2, QStringLiteral("Proyecto-Centro-subcentro Inactivo o no encontrado.")));
    QString nombre;
    cnt.nom_proyecto(QStringLiteral("01"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("OPERACION COMERCIAL"));
    cnt.nom_centro(QStringLiteral("01"), QStringLiteral("02"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("SUCURSAL ITAGUI"));
    cnt.nom_subcentro(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("02"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("DESPACHOS"));
    cnt.nom_subcentro(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("99"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
}

TEST_F(EsquemaContable, ElDemoTieneUnaInterfazPorCadaPrefijoDeDocumentoQueContabiliza)
{
    // Every prefix of a stock document with a voucher type has an interface whose voucher prefix exists.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PREFIJOS p join TIPO_DOCUMENTO t on t.TIDO_COD = p.TIDO_COD "
                                    "where t.TIDO_MODULO = 'INVENTARIO' and p.TICO_COD is not null and not exists("
                                    "select 1 from INTERFAZ_INVENTARIO i where i.TIDO_COD = p.TIDO_COD and i.PREF_PRE = p.PREF_PRE)")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO i where not exists(select 1 from PREFIJOS_CONTA c "
                                    "where c.TICO_COD = i.TICO_COD and c.PRCO_PREF = i.PRCO_PREF)")),
              0);
    // The constant accounts of the interfaces are postable in their books.
    const QList<db::Row> filas = admin.select(QStringLiteral(
        "select i.ININ_CTACIERRE, n.ININ_CTACIERRE from INTERFAZ_INVENTARIO i join INTERFAZ_INVENTARIO_NIIF n on n.ININ_ID = i.ININ_ID"));
    ASSERT_FALSE(filas.isEmpty());
    for (const db::Row &f : filas) {
        if (!f.text(0).isEmpty())
            EXPECT_EQ(cnt.error_cuenta(f.text(0), false), 0) << f.text(0).toStdString();
        EXPECT_EQ(cnt.error_cuenta(f.text(1), true), 0) << f.text(1).toStdString();
    }
    // The item families' inventory accounts exist in both books.
    EXPECT_EQ(cnt.error_cuenta(value(QStringLiteral("select first 1 FAIN_CTAINV from FAMILIA_INVENTARIO")).toString(), false), 0);
    EXPECT_EQ(cnt.error_cuenta(value(QStringLiteral("select first 1 FAIN_CTAINVNIIF from FAMILIA_INVENTARIO")).toString(), true), 0);
    // The supplier groups' payable and withholding accounts are postable local accounts.
    const QList<db::Row> grupos = admin.select(QStringLiteral(
        "select GRPR_CTAPROV, GRPR_CTARTFTE, GRPR_CTARTIVA, GRPR_CTARTICA from GRUPOS_PROVEEDORES"));
    ASSERT_FALSE(grupos.isEmpty());
    for (const db::Row &g : grupos)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cnt.error_cuenta(g.text(i), false), 0) << g.text(i).toStdString();
}

// One document posted by the engine straight through its procedures, both books.
TEST_F(EsquemaContable, ElMotorEscribeUnComprobanteCuadradoEnCadaLibro)
{
    creeDocumentoPrueba();
    // The balances below are this voucher's alone: the vouchers of the demo's cost changes, entries,
    // exits, transfers, adjustments, production orders and plans, of its posted sales and purchase
    // documents and of its sample deliveries (both sides) are set aside and the series of entry vouchers
    // starts again.
    exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF in (10, 11, 12, 13, 14, 19, 20, 21, 22, 24, 27, 28, 29, 31, "
                        "32, 33, 48, 49)"));
    exec(QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = '000001' where TICO_COD = 'EI' and PRCO_PREF = '0000'"));
    entrada(500, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "10", "1000"}, {"100102", "5", "333.3333"}}, "2216.67");
    exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_IVAV = 'A' where ININ_ID = 2"));
    exec(QStringLiteral("update INTERFAZ_INVENTARIO_NIIF set ININ_IVAV = 'A' where ININ_ID = 2"));
    const db::Row local = admin.selectOne(QStringLiteral("select * from CONTABIL_PRUEBA(500, 2)"));
    ASSERT_EQ(local.value(0).toInt(), 0) << admin.select(QStringLiteral("select ERRO_CADENA from ERRORES")).size();
    const int idc = local.value(2).toInt();
    ASSERT_GT(idc, 0);
    const db::Row niif = admin.selectOne(QStringLiteral("select * from CONTABIL_PRUEBA_NIIF(500, 2, ?)"), {idc});
    EXPECT_EQ(niif.value(0).toInt(), 0);
    EXPECT_EQ(niif.value(2).toInt(), idc);
    exec(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
    EXPECT_EQ(comprobantes(11, 500), 1);
    const Sumas l = sumas(11, 500, false), n = sumas(11, 500, true);
    EXPECT_EQ(l.debitos, dec("13883.34"));   // 10,000 + 1,666.67 + VAT 2,216.67
    EXPECT_EQ(l.debitos, l.creditos);
    EXPECT_EQ(l.lineas, 4);
    EXPECT_EQ(n.debitos, n.creditos);
    EXPECT_EQ(n.lineas, 4);
    EXPECT_EQ(value(QStringLiteral("select CUEN_COD from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on "
                                   "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_IDREF = 500 and d.CODE_CREDITO > 0"))
                  .toString(),
              QStringLiteral("220505"));
    // The voucher takes the prefix's next number, and the prefix moves on.
    EXPECT_EQ(value(QStringLiteral("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_IDREF = 500")).toString(),
              QStringLiteral("000001"));
    EXPECT_EQ(value(QStringLiteral("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'EI' and PRCO_PREF = '0000'")).toString(),
              QStringLiteral("000002"));
    EXPECT_EQ(value(QStringLiteral("select CNTB_PROCESADO from CONTABILIZACION where CNTB_ID = ?"), {idc}).toString(),
              QStringLiteral("S"));
    // A second run of the pending posting does nothing.
    exec(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
    EXPECT_EQ(comprobantes(11, 500), 1);
    // The print lines and the balances read the voucher.
    EXPECT_EQ(admin.select(QStringLiteral("select * from IMPR_CONTABILIZACION(11, 500)")).size(), 4);
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_CUENTA_MES('1435', 2026, 12, 'N')")).value<db::Decimal>(), dec("11666.67"));
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_CUENTA_MES('1435', 2026, 11, 'N')")).value<db::Decimal>(), dec("0"));
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_CUENTA_MES_NIIF('220505', 2026, 12, 'N')")).value<db::Decimal>(),
              dec("-13883.34"));
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_TERCERO_MES('2335', '890900608', 2026, 12, 'N')")).value<db::Decimal>(),
              dec("-13883.34"));
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_TERCERO_MES('2335', '900000001', 2026, 12, 'N')")).value<db::Decimal>(),
              dec("0"));
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_CENTRO_MES('14', '01', '01', '', 2026, 12, 'N')")).value<db::Decimal>(),
              dec("11666.67"));
    EXPECT_EQ(value(QStringLiteral("select SALDO from SALDO_CENTRO_MES_NIIF('14', '01', '02', '', 2026, 12, 'N')")).value<db::Decimal>(),
              dec("0"));
    EXPECT_EQ(cnt.saldo_cuenta(QStringLiteral("143505"), QDate(2026, 12, 31)), dec("11666.67"));
    EXPECT_EQ(cnt.saldo_cuenta(QStringLiteral("143505"), QDate(2026, 11, 30)), dec("0"));

    // Annulling the document undoes its posting in both books.
    exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION 11, 500"));
    EXPECT_EQ(comprobantes(11, 500), 0);
    EXPECT_EQ(sumas(11, 500, true).lineas, 0);
    EXPECT_EQ(propuestas(11, 500), 0);
}

TEST_F(EsquemaContable, UnaSalidaAcreditaElInventarioYDebitaElCostoPorArticulo)
{
    creeDocumentoPrueba();
    // The entry first, then an exit of part of it through the exit interface (total rule "A").
    entrada(600, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "10", "1000"}});
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO 12, 601, 1, '100101', '01', '', null, null, '2026-12-02', -4, 0, 0, 'P'"));
    exec(QStringLiteral("execute block as declare e integer; declare v char(1); declare i integer; begin "
                        "select ERROR, VER, IDC_SALIDA from CONTABILICE_INVENTARIO(12, 601, 5, 'N', 0, '0000', '000001', "
                        "'2026-12-02', null, 'Salida', 0, 0) into :e, :v, :i; "
                        "execute procedure CONTABILIZA_PENDIENTE :i; end"));
    const QList<db::Row> lineas = admin.select(QStringLiteral(
        "select d.CUEN_COD, d.CODE_DEBITO, d.CODE_CREDITO from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
        "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 12 and e.ENCO_IDREF = 601 order by d.CODE_ITEM"));
    // Four units at the item's average cost of the moment, as the ledger valued them.
    const db::Decimal valor = value(QStringLiteral("select cast(-sum(MVAR_VALOR) as numeric(15,2)) from MOVIMIENTO_ARTICULO "
                                                   "where MVAR_TIPODOC = 12 and MVAR_IDREF = 601")).value<db::Decimal>();
    ASSERT_GT(valor, dec("0"));
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].text(0), QStringLiteral("143505"));
    EXPECT_EQ(lineas[0].value(2).value<db::Decimal>(), valor);
    EXPECT_EQ(lineas[1].text(0), QStringLiteral("613505"));
    EXPECT_EQ(lineas[1].value(1).value<db::Decimal>(), valor);
}

// An exit of several items posts an inventory credit and a cost debit per item, in item order and
// numbered one after the other; an item whose value is 0 posts nothing. When an account is missing,
// each line that needs it is named and nothing is proposed.
TEST_F(EsquemaContable, LasLineasPorArticuloVanEnOrdenYCadaCuentaQueFaltaSeNombra)
{
    creeDocumentoPrueba();
    entrada(600, QDate(2026, 12, 1), QStringLiteral("890900608"),
            {{"100103", "10", "700"}, {"100101", "10", "1000"}, {"100102", "10", "500"}});
    const auto salida = [&](int id, const QList<std::pair<const char *, int>> &lineas) {
        int item = 0;
        for (const auto &[articulo, cantidad] : lineas)
            exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO 12, ?, ?, ?, '01', '', null, null, '2026-12-02', ?, 0, 0, 'P'"),
                 {id, ++item, QString::fromLatin1(articulo), -cantidad});
        return admin.selectOne(QStringLiteral("select ERROR, VER, IDC_SALIDA from CONTABILICE_INVENTARIO(12, ?, 5, 'N', 0, '0000', "
                                              "'000001', '2026-12-02', null, 'Salida', 0, 0)"),
                               {id});
    };
    const db::Row r = salida(601, {{"100103", 2}, {"100102", 0}, {"100101", 4}});
    ASSERT_EQ(r.value(0).toInt(), 0);
    const QList<db::Row> lineas = admin.select(QStringLiteral("select CNDE_ITEM, CNDE_CUENTA, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_ARTICULO, "
                                                              "CNDE_CONC from CONTABILIZACION_DET where CNTB_ID = ? order by CNDE_ITEM"),
                                               {r.value(2)});
    // Each item's units at its average cost of the moment, as the ledger valued them.
    const auto valor = [&](const char *articulo) {
        return value(QStringLiteral("select cast(-sum(MVAR_VALOR) as numeric(15,2)) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 "
                                    "and MVAR_IDREF = 601 and ARTI_COD = ?"),
                     {QString::fromLatin1(articulo)})
            .value<db::Decimal>();
    };
    const db::Decimal cero = dec("0"), v101 = valor("100101"), v103 = valor("100103");
    ASSERT_GT(v101, cero);
    ASSERT_GT(v103, cero);
    struct Esperada {
        int item;
        const char *cuenta;
        db::Decimal debito, credito;
        const char *articulo, *concepto;
    };
    const Esperada esperadas[] = {
        {1, "143505", cero, v101, "100101", "Inventario 100101"},
        {2, "613505", v101, cero, "100101", "Costo 100101"},
        {3, "143505", cero, v103, "100103", "Inventario 100103"},
        {4, "613505", v103, cero, "100103", "Costo 100103"},
    };
    ASSERT_EQ(lineas.size(), std::size(esperadas));
    for (size_t i = 0; i < std::size(esperadas); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lineas[i].value(0).toInt(), esperadas[i].item);
        EXPECT_EQ(lineas[i].text(1), QLatin1String(esperadas[i].cuenta));
        EXPECT_EQ(lineas[i].value(2).value<db::Decimal>(), esperadas[i].debito);
        EXPECT_EQ(lineas[i].value(3).value<db::Decimal>(), esperadas[i].credito);
        EXPECT_EQ(lineas[i].text(4), QLatin1String(esperadas[i].articulo));
        EXPECT_EQ(lineas[i].text(5), QLatin1String(esperadas[i].concepto));
    }

    exec(QStringLiteral("update FAMILIA_INVENTARIO set FAIN_CTACOS = null where FAIN_COD = '10'"));
    const db::Row mal = salida(602, {{"100103", 1}, {"100101", 1}});
    EXPECT_GT(mal.value(0).toInt(), 0);
    EXPECT_EQ(mal.value(2).toInt(), 0);
    EXPECT_EQ(propuestas(12, 602), 0);
    QStringList errores;
    for (const db::Row &e : admin.select(QStringLiteral("select ERRO_CADENA from ERRORES where ERRO_TIPODOC = 12 and ERRO_IDDOC = 602 "
                                                        "and ERRO_CODIGO = 10 order by ERRO_ID")))
        errores << e.text(0);
    EXPECT_EQ(errores, QStringList({QStringLiteral("Falta la cuenta de Costo 100101 (artículo 100101)."),
                                    QStringLiteral("Falta la cuenta de Costo 100103 (artículo 100103).")}));
}

TEST_F(EsquemaContable, UnaContabilizacionConErroresNoDejaPropuestaNiComprobante)
{
    creeDocumentoPrueba();
    // No third party, and the supplier account asks for one: the total line is refused, the book
    // does not balance.
    entrada(700, QDate(2026, 12, 1), QString(), {{"100101", "1", "100"}});
    const db::Row r = admin.selectOne(QStringLiteral("select * from CONTABIL_PRUEBA(700, 2)"));
    EXPECT_EQ(r.value(0).toInt(), 2);
    EXPECT_EQ(r.value(2).toInt(), 0);
    EXPECT_EQ(propuestas(11, 700), 0);
    const QList<db::Row> errores = admin.select(QStringLiteral("select ERRO_CODIGO from ERRORES where ERRO_TIPODOC = 11 and "
                                                               "ERRO_IDDOC = 700 order by ERRO_ID"));
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores[0].value(0).toInt(), 14);
    EXPECT_EQ(errores[1].value(0).toInt(), 20);
    // Posting it again starts from a clean error list.
    exec(QStringLiteral("update PRUEBA_DOCUMENTO set NIT = '890900608' where ID = 700"));
    const db::Row otra = admin.selectOne(QStringLiteral("select * from CONTABIL_PRUEBA(700, 2)"));
    EXPECT_EQ(otra.value(0).toInt(), 0);
    EXPECT_GT(otra.value(2).toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_IDDOC = 700")), 0);
}

// The unique key on the document keeps one voucher per document even when two users write it at
// the same moment: the second waits for the first and is refused.
TEST_F(EsquemaContable, DosUsuariosNoPuedenDarleDosComprobantesAlMismoDocumento)
{
    const QString insercion = QStringLiteral(
        "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) "
        "values (?, 'EI', '0000', ?, '20261201', 11, 900)");
    db::Transaction primera(admin);
    db::Statement s(primera, insercion);
    // Consecutives far from the generator's: the demo's own vouchers take the first ones.
    s.bindAll({900001, QStringLiteral("000101")});
    s.execute();

    std::atomic<bool> rechazado{false}, termino{false};
    const QString ruta = loc.companyPath();
    std::thread otro([&] {
        db::Connection c(QStringLiteral("otro"));
        c.params().database = ruta;
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
        try {
            c.execute(insercion, {900002, QStringLiteral("000102")});
        } catch (const db::DbError &) {
            rechazado = true;
        }
        termino = true;
        c.close();
    });
    QThread::msleep(300);
    EXPECT_FALSE(termino.load());   // waiting for the first one
    primera.commit();
    otro.join();
    EXPECT_TRUE(rechazado.load());
    EXPECT_EQ(comprobantes(11, 900), 1);
    // Manual vouchers (0 / 0) are not limited.
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                            "values (?, 'CG', '0000', ?, '20261201')"),
             {900010 + i, QStringLiteral("00000%1").arg(i)});
    EXPECT_EQ(comprobantes(0, 0), 2);
}

TEST_F(EsquemaContable, ElPeriodoDeTrabajoSeGuardaSoloParaElUsuarioDeLaSesion)
{
    cnt.ano_contable = QStringLiteral("2016");
    cnt.periodo_contable = 12;
    cnt.mes_mas();
    EXPECT_EQ(cnt.ano_contable, QStringLiteral("2017"));
    EXPECT_EQ(cnt.periodo_contable, 0);
    const db::Row r = admin.selectOne(QStringLiteral("select USER_ANOCNT, USER_PERCNT from USUARIO where USER_COD = 'ADMIN'"));
    EXPECT_EQ(r.text(0), QStringLiteral("2017"));
    EXPECT_EQ(r.value(1).toInt(), 0);
    EXPECT_NE(value(QStringLiteral("select coalesce(USER_ANOCNT, '') from USUARIO where USER_COD = 'BODEGUERO'")).toString(),
              QStringLiteral("2017"));
    Tfdmcnt otro;   // a second module does not take the global pointer
    EXPECT_EQ(fdmcnt, &cnt);
    otro.cargue_periodo_usuario();
    EXPECT_EQ(otro.ano_contable, QStringLiteral("2017"));
    EXPECT_EQ(otro.periodo_contable, 0);
}

}  // namespace
