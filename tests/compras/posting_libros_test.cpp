// The purchase documents' postings over the demo's documents, through the purchasing data module as
// F11 reaches it: the books a document's year reaches, what an invoice, a remission and a return put on
// their accounts (the supplier, the taxes, the withholdings, the goods per item, the goods received and
// not yet invoiced), an import invoice and its closing in the local book alone, a document never posted
// twice, errors that leave no voucher in either book, an annulled document refused by its procedure, and
// only the holders of the consultation's right posting.

#include "compras/posting_fixture.h"

#include "platform/db/numberformat.h"

namespace posting_compras {
namespace {

using db::Decimal;

const QString kErrores = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");

TEST_F(ComprasContabilidadTest, ADocumentBeforeTheNiifOpeningYearPostsTheLocalBookAloneAndFromItBoth)
{
    for (const int tipo : {21, 22, 24}) {
        SCOPED_TRACE(tipo);
        const int id = pendiente(tipo);
        ASSERT_GT(id, 0);
        const QDate f = fecha(tipo, id);
        struct Caso {
            int ano;
            bool niif;
        };
        for (const Caso c : {Caso{f.year() + 1, false}, Caso{f.year(), true}, Caso{f.year() - 1, true}}) {
            SCOPED_TRACE(c.ano);
            ano_niif(c.ano);
            dialogs.clear();
            const int idc = contabilice(tipo, id);
            ASSERT_GT(idc, 0) << mensajes().toStdString();
            EXPECT_TRUE(dialogs.calls().isEmpty()) << mensajes().toStdString();
            EXPECT_EQ(comprobantes(tipo, id), 1);
            const Sumas local = sumas(tipo, id, false), niif = sumas(tipo, id, true);
            EXPECT_GT(local.lineas, 0);
            EXPECT_EQ(local.debitos, local.creditos);
            if (c.niif) {
                EXPECT_GT(niif.lineas, 0);
                EXPECT_EQ(niif.debitos, niif.creditos);
            } else {
                EXPECT_EQ(niif.lineas, 0);
            }
            // The voucher is the posting's: nothing waits, nothing is left of the proposal's errors.
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_IDDOC = ? and ERRO_TIPODOC in (?, ?)"),
                             {id, tipo, 1000 + tipo}),
                      0);
            exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION ?, ?"), {tipo, id});
        }
    }
}

TEST_F(ComprasContabilidadTest, AnInvoiceOwesTheSupplierItsNetAndAReturnTakesItBack)
{
    ano_niif(2000);
    for (const int tipo : {21, 24}) {
        SCOPED_TRACE(tipo);
        const char *p = tipo == 21 ? "FACO" : "DVCO";
        const auto col = [p](const char *sufijo) { return QByteArray(p) + sufijo; };
        // A document with withholdings, VAT and goods that moved stock.
        const int id = pendiente(tipo, QStringLiteral("d.%1 > 0 and d.%2 > 0").arg(QLatin1String(col("_IVAMONTO")),
                                                                                     QLatin1String(col("_RTFTEMONTO"))));
        ASSERT_GT(id, 0) << "no demo document of the kind with VAT and withholdings";
        const int s = tipo == 21 ? 1 : -1;
        const Decimal total = monto(tipo, id, col("_TOTAL").constData()), iva = monto(tipo, id, col("_IVAMONTO").constData());
        const Decimal rtfte = monto(tipo, id, col("_RTFTEMONTO").constData()), rtiva = monto(tipo, id, col("_RTIVAMONTO").constData());
        const Decimal rtica = monto(tipo, id, col("_RTICAMONTO").constData()), rtcree = monto(tipo, id, col("_RTCREEM").constData());
        const int interfaz = cmp.abre_interfaz(tipo, prefijo(tipo, id), true);
        ASSERT_GT(interfaz, 0);
        const auto cuenta_de = [&](const char *c, bool niif) {
            return value(QStringLiteral("select %1 from %2 where INCO_ID = ?")
                             .arg(QLatin1String(c), niif ? QStringLiteral("INTERFAZ_COMPRAS_NIIF") : QStringLiteral("INTERFAZ_COMPRAS")),
                         {interfaz})
                .toString()
                .trimmed();
        };
        // The supplier's account by the interface's rule: its group's when the rule says so and the
        // group names one.
        const QString nit = columna(tipo, id, "TERC_NIT").toString();
        QString proveedor = cuenta_de("INCO_CTAPROVEEDOR", false);
        if (value(QStringLiteral("select INCO_PROVEEDOR from INTERFAZ_COMPRAS where INCO_ID = ?"), {interfaz}).toString() == QLatin1String("T")) {
            const QString grupo = value(QStringLiteral("select first 1 g.GRPR_CTAPROV from PROVEEDORES p join GRUPOS_PROVEEDORES g on "
                                                       "g.GRPR_COD = p.GRPR_COD where p.TERC_NIT = ? and coalesce(g.GRPR_CTAPROV, '') <> ''"),
                                        {nit})
                                      .toString()
                                      .trimmed();
            if (!grupo.isEmpty())
                proveedor = grupo;
        }
        ASSERT_GT(contabilice(tipo, id), 0) << mensajes().toStdString();
        for (const bool niif : {false, true}) {
            SCOPED_TRACE(niif ? "NIIF" : "local");
            const QString prov = niif ? cuenta_de("INCO_CTAPROVEEDOR", true) : proveedor;
            // The supplier: credited (a return: debited) the total less every withholding, the net to pay.
            EXPECT_EQ(neto(tipo, id, niif, prov), Decimal(-s) * (total - rtfte - rtiva - rtica - rtcree));
            // The taxes go the way the goods go; the withholdings the way the debt goes.
            EXPECT_EQ(neto(tipo, id, niif, cuenta_de("INCO_CTAIVA", niif)), Decimal(s) * iva);
            EXPECT_EQ(neto(tipo, id, niif, cuenta_de("INCO_CTARTFTE", niif)), Decimal(-s) * rtfte);
            // The goods per item at their stock value (an invoice's come in, a return's go out).
            const Decimal stock = valor_stock(tipo, id, niif);
            EXPECT_NE(stock, Decimal(0));
            EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from %1 d join "
                                                               "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where "
                                                               "e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ? and d.ARTI_COD is not null")
                                                    .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                                                {tipo, id})),
                      stock);
            EXPECT_EQ(neto(tipo, id, niif), Decimal(0));
        }
    }
}

// A remission's goods go into inventory against the goods received and not invoiced; the invoice that
// takes them up moves nothing in stock for them and debits that account with what they are worth.
TEST_F(ComprasContabilidadTest, ARemissionsGoodsWaitForTheInvoiceThatTakesThemUp)
{
    ano_niif(2000);
    const int remision = pendiente(22);
    ASSERT_GT(remision, 0);
    ASSERT_GT(contabilice(22, remision), 0) << mensajes().toStdString();
    const int interfaz = value(QStringLiteral("select min(INCO_ID) from INTERFAZ_COMPRAS where TIDO_COD = 22 and PREF_PRE = ?"),
                               {prefijo(22, remision)})
                             .toInt();
    const QString puente = value(QStringLiteral("select INCO_CTAPUENTE from INTERFAZ_COMPRAS where INCO_ID = ?"), {interfaz}).toString();
    const Decimal stock = valor_stock(22, remision, false);
    EXPECT_GT(stock, Decimal(0));
    EXPECT_EQ(neto(22, remision, false, puente), -stock);
    EXPECT_EQ(neto(22, remision, false), Decimal(0));
    EXPECT_EQ(sumas(22, remision, true).lineas, sumas(22, remision, false).lineas);

    // An invoice whose lines a remission brought in already.
    const int factura = pendiente(21, QStringLiteral("exists (select 1 from FACTURAS_COMPRAS_DETALLE l where l.FACO_ID = d.FACO_ID "
                                                     "and l.FCDE_REMISIONADO > 0)"));
    if (factura == 0)
        GTEST_SKIP() << "the demo has no invoice taking up a remission";
    ASSERT_GT(contabilice(21, factura), 0) << mensajes().toStdString();
    const int interfazFactura = value(QStringLiteral("select min(INCO_ID) from INTERFAZ_COMPRAS where TIDO_COD = 21 and PREF_PRE = ?"),
                                      {prefijo(21, factura)})
                                    .toInt();
    const QString puenteFactura =
        value(QStringLiteral("select INCO_CTAPUENTE from INTERFAZ_COMPRAS where INCO_ID = ?"), {interfazFactura}).toString();
    const Decimal mercancia = monto(21, factura, "FACO_TOTAL") - monto(21, factura, "FACO_IVAMONTO") -
                              db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(FCDE_CONSUMO), 0) from "
                                                                       "FACTURAS_COMPRAS_DETALLE where FACO_ID = ? and FCDE_ANULADO = 'N'"),
                                                        {factura}));
    EXPECT_EQ(neto(21, factura, false, puenteFactura), mercancia - valor_stock(21, factura, false));
    EXPECT_GT(neto(21, factura, false, puenteFactura), Decimal(0));
}

// An import invoice (131) owes the supplier and leaves its goods in transit; its closing (137) takes them
// into inventory at their stock value. Neither reaches the NIIF book, whatever the date.
TEST_F(ComprasContabilidadTest, AnImportInvoiceAndItsClosingPostTheLocalBookAlone)
{
    ano_niif(2000);
    const int id = pendiente(21, QStringLiteral("d.FACO_IVAMONTO > 0"));
    ASSERT_GT(id, 0);
    const QString pref = prefijo(21, id);
    // Interfaces of the two types for the invoice's prefix, built on the demo's invoice interface with
    // 146505 (goods in transit) as the bridge.
    const int base = value(QStringLiteral("select min(INCO_ID) from INTERFAZ_COMPRAS where TIDO_COD = 21 and PREF_PRE = ?"), {pref}).toInt();
    for (const int tipo : {131, 137})
        exec(QStringLiteral("insert into INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PREF, INCO_CONFIRMAR, "
                            "INCO_CENTRO, INCO_INVENTARIO, INCO_PROVEEDOR, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO, INCO_CTARTFTE, "
                            "INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE) select 900 + ?, ?, PREF_PRE, 'IMPORTACION', "
                            "TICO_COD, PRCO_PREF, 'N', INCO_CENTRO, INCO_INVENTARIO, INCO_PROVEEDOR, INCO_CTAPROVEEDOR, INCO_CTAIVA, "
                            "INCO_CTACONSUMO, INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, '146505' from INTERFAZ_COMPRAS "
                            "where INCO_ID = ?"),
             {tipo - 100, tipo, base});
    const QDate f = fecha(21, id);
    const int importacion = cmp.contabilice_facturai(id, 931, f);
    ASSERT_GT(importacion, 0) << mensajes().toStdString();
    contabilice_pendiente(importacion);
    const Decimal mercancia = monto(21, id, "FACO_TOTAL") - monto(21, id, "FACO_IVAMONTO") -
                              db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(FCDE_CONSUMO), 0) from FACTURAS_COMPRAS_DETALLE "
                                                                       "where FACO_ID = ? and FCDE_ANULADO = 'N'"),
                                                        {id}));
    EXPECT_EQ(neto(131, id, false, QStringLiteral("146505")), mercancia);
    EXPECT_EQ(neto(131, id, false), Decimal(0));
    EXPECT_EQ(sumas(131, id, true).lineas, 0);

    const int cierre = cmp.contabilice_cierrefaci(id, 937, f);
    ASSERT_GT(cierre, 0) << mensajes().toStdString();
    contabilice_pendiente(cierre);
    EXPECT_EQ(neto(137, id, false, QStringLiteral("146505")), -valor_stock(21, id, false));
    EXPECT_EQ(neto(137, id, false), Decimal(0));
    EXPECT_EQ(sumas(137, id, true).lineas, 0);
    // The invoice itself is still to be posted under its own type.
    EXPECT_EQ(comprobantes(21, id), 0);

    // Annulled by the purchasing module, the invoice takes both vouchers with it.
    exec(QStringLiteral("update FACTURAS_COMPRA set FACO_ANULADO = 'S' where FACO_ID = ?"), {id});
    EXPECT_EQ(comprobantes(131, id), 0);
    EXPECT_EQ(comprobantes(137, id), 0);
}

TEST_F(ComprasContabilidadTest, ADocumentIsNeverPostedTwice)
{
    ano_niif(2000);
    const int id = pendiente(21);
    ASSERT_GT(id, 0);
    const int interfaz = cmp.abre_interfaz(21, prefijo(21, id), true);
    const int idc = cmp.contabilice_facturac(id, interfaz, fecha(21, id));
    ASSERT_GT(idc, 0);
    contabilice_pendiente(idc);
    const Sumas antes = sumas(21, id, false);
    // However it is reached again (a second F11 that did not see the voucher, another user): refused.
    dialogs.clear();
    EXPECT_EQ(cmp.contabilice_facturac(id, interfaz, fecha(21, id)), 0);
    EXPECT_EQ(infos(), QStringList{kErrores + QStringLiteral("1:El documento ya tiene un comprobante contable. ")});
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    EXPECT_EQ(comprobantes(21, id), 1);
    const Sumas despues = sumas(21, id, false);
    EXPECT_EQ(despues.lineas, antes.lineas);
    EXPECT_EQ(despues.debitos, antes.debitos);
}

// Errors in either book are listed once under the document's own type (local) or 1000 + the type
// (NIIF), and leave no voucher and no proposal in either book: the answer is 0 and the document can be
// posted once the interface is mended.
TEST_F(ComprasContabilidadTest, ErrorsInEitherBookLeaveNoVoucherAndTheDocumentPostableLater)
{
    ano_niif(2000);
    const struct {
        const char *caso, *tabla;
        int tipo_errores;
    } casos[] = {
        {"local", "INTERFAZ_COMPRAS", 24},
        {"NIIF", "INTERFAZ_COMPRAS_NIIF", 1024},
    };
    const int id = pendiente(24);
    ASSERT_GT(id, 0);
    const int interfaz = cmp.abre_interfaz(24, prefijo(24, id), true);
    ASSERT_GT(interfaz, 0);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString buena = value(QStringLiteral("select INCO_CTAPROVEEDOR from %1 where INCO_ID = ?").arg(tabla), {interfaz}).toString();
        // The supplier's account of the book is one the chart lacks (the local rule takes the interface's).
        exec(QStringLiteral("update INTERFAZ_COMPRAS set INCO_PROVEEDOR = 'K' where INCO_ID = ?"), {interfaz});
        exec(QStringLiteral("update %1 set INCO_CTAPROVEEDOR = '999999' where INCO_ID = ?").arg(tabla), {interfaz});
        dialogs.clear();
        dm.mostrar_contabilizacion = true;
        EXPECT_EQ(cmp.contabilice_devolucionc(id, interfaz, fecha(24, id)), 0);
        EXPECT_FALSE(dm.mostrar_contabilizacion);
        ASSERT_EQ(infos().size(), 1);
        EXPECT_TRUE(infos().first().startsWith(kErrores)) << infos().first().toStdString();
        EXPECT_TRUE(infos().first().contains(QStringLiteral("11:La cuenta ") + (c.tipo_errores > 1000 ? QStringLiteral("NIIF ") : QString()) +
                                             QStringLiteral("999999 no existe.")))
            << infos().first().toStdString();
        EXPECT_GT(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = ? and ERRO_IDDOC = ?"), {c.tipo_errores, id}), 0);
        EXPECT_EQ(comprobantes(24, id), 0);
        EXPECT_EQ(propuestas(24, id), 0);
        exec(QStringLiteral("update %1 set INCO_CTAPROVEEDOR = ? where INCO_ID = ?").arg(tabla), {buena, interfaz});
    }
    dialogs.clear();
    const int idc = cmp.contabilice_devolucionc(id, interfaz, fecha(24, id));
    EXPECT_GT(idc, 0) << mensajes().toStdString();
    contabilice_pendiente(idc);
    EXPECT_EQ(comprobantes(24, id), 1);
    EXPECT_GT(sumas(24, id, true).lineas, 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_IDDOC = ? and ERRO_TIPODOC in (24, 1024)"), {id}), 0);
}

// An annulled document, or one that is not there, is refused by its posting procedure however the posting
// is reached (the consultation's F11 is disabled for it; the procedure is the database's own guard).
TEST_F(ComprasContabilidadTest, AnAnnulledOrMissingDocumentIsRefusedByItsProcedure)
{
    for (const int tipo : {21, 22, 24}) {
        SCOPED_TRACE(tipo);
        const Clase &c = clase(tipo);
        // A live document annulled now, as the purchasing module annuls it.
        const int id = pendiente(tipo);
        ASSERT_GT(id, 0);
        const int interfaz = cmp.abre_interfaz(tipo, prefijo(tipo, id), true);
        ASSERT_GT(interfaz, 0);
        const QString numero = prefijo(tipo, id) + columna(tipo, id, tipo == 21 ? "FACO_NUMERO" : tipo == 22 ? "REPR_NUMERO" : "DVCO_NUMERO")
                                                       .toString()
                                                       .trimmed();
        exec(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(QLatin1String(c.tabla), QLatin1String(c.anulado), QLatin1String(c.id)),
             {id});
        ASSERT_EQ(columna(tipo, id, c.anulado).toString(), QStringLiteral("S"));
        dialogs.clear();
        EXPECT_EQ(contabilice(tipo, id, interfaz, fecha(tipo, id)), 0);
        EXPECT_EQ(infos(), QStringList{kErrores + QStringLiteral("5:El documento %1 está anulado. ").arg(numero)});
        EXPECT_EQ(comprobantes(tipo, id), 0);
        EXPECT_EQ(propuestas(tipo, id), 0);
        // An id no document has.
        dialogs.clear();
        EXPECT_EQ(contabilice(tipo, 987654, interfaz, fecha(tipo, id)), 0);
        EXPECT_EQ(infos(), QStringList{kErrores + QStringLiteral("5:El documento no existe. ")});
    }
}

// Posting a purchase document is the right of its consultation (COMPRAS 21 invoices, 31 remissions, 41
// returns): a user without it writes nothing, whatever the program asks.
TEST_F(ComprasContabilidadTest, OnlyTheHoldersOfTheConsultationsRightPost)
{
    ano_niif(2000);
    const struct {
        int tipo, opcion;
    } casos[] = {{21, 21}, {22, 31}, {24, 41}};
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dm.usuario_administrador = false;
    dm.Velquor.close();
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
    dm.Velquor.open();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const int id = pendiente(c.tipo);
        ASSERT_GT(id, 0);
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'COMPRAS'"));
        const int interfaz = cmp.abre_interfaz(c.tipo, prefijo(c.tipo, id), true);
        ASSERT_GT(interfaz, 0);
        dialogs.clear();
        EXPECT_EQ(contabilice(c.tipo, id, interfaz, fecha(c.tipo, id)), 0);
        EXPECT_EQ(comprobantes(c.tipo, id), 0);
        EXPECT_EQ(propuestas(c.tipo, id), 0);
        // With the consultation's right: posted, voucher written by the same user.
        exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', "
                            "'COMPRAS', ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {c.opcion});
        dialogs.clear();
        const int idc = contabilice(c.tipo, id, interfaz, fecha(c.tipo, id));
        ASSERT_GT(idc, 0) << mensajes().toStdString();
        contabilice_pendiente(idc);
        EXPECT_EQ(comprobantes(c.tipo, id), 1);
        EXPECT_EQ(value(QStringLiteral("select trim(ENCO_USUARIO) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
                        {c.tipo, id})
                      .toString(),
                  QStringLiteral("BODEGUERO"));
    }
}

}  // namespace
}  // namespace posting_compras

namespace posting_compras {
namespace {

// Goods going to an account the chart lacks: each item's line is named among the errors (the goods are
// then written one by one), and nothing is left of the posting.
TEST_F(ComprasContabilidadTest, GoodsToAnAccountTheChartLacksAreNamedItemByItem)
{
    ano_niif(2000);
    const int id = pendiente(22);
    ASSERT_GT(id, 0);
    const int interfaz = cmp.abre_interfaz(22, prefijo(22, id), true);
    ASSERT_GT(interfaz, 0);
    exec(QStringLiteral("update INTERFAZ_COMPRAS set INCO_INVENTARIO = 'K', INCO_CTAINVENTARIO = '999998' where INCO_ID = ?"), {interfaz});
    const int items = cuenta(QStringLiteral("select count(distinct ARTI_COD) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 22 and "
                                            "MVAR_IDREF = ? and MVAR_ANULADO = 'N' and MVAR_VALOR <> 0"),
                             {id});
    ASSERT_GT(items, 0);
    dialogs.clear();
    EXPECT_EQ(cmp.contabilice_remiprov(id, interfaz, fecha(22, id)), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_EQ(infos().first().count(QStringLiteral("11:La cuenta 999998 no existe.")), items) << infos().first().toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 22 and ERRO_IDDOC = ? and ERRO_CODIGO = 11"), {id}),
              items);
    EXPECT_EQ(comprobantes(22, id), 0);
    EXPECT_EQ(propuestas(22, id), 0);
}

}  // namespace
}  // namespace posting_compras
