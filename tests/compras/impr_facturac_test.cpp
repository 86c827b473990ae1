// The purchase invoice's print (Tfimprfacturac), opened as its consultation opens it and driven by keys,
// read back from the PDF it writes and from where each keyword was drawn: an invoice never posted prints
// its rows and totals and no posting lines; a posted one prints its voucher's lines under the posting
// items, at most one less than the layout's rows a page; the subtotal without the consumption tax; the
// look-ups bound to the row they read; the sale price of a configured list only; the label hand-off.

#include "compras/impr_fixture.h"

#include "items/imprarticulo.h"
#include "purchasing/imprfacturac.h"

#include "platform/db/database.h"

#include <QCheckBox>

namespace impr_facturac_test {

using namespace impr_compras;

class ImprFacturacTest : public ImprComprasTest {};

// A 3-line invoice whose first line carries 80 of consumption tax: header, rows and totals print, the
// subtotal 1000 less the tax is 920 in the currency format, the report is named after the invoice, and
// with no voucher no posting line prints (the posting items share the rows' "S" items and print nothing
// in the rows either).
TEST_F(ImprFacturacTest, AnInvoiceNeverPostedPrintsRowsAndTotalsAndNoPostingLines)
{
    const int id = documento(21, "000001", {{"100101", "2", "460", "0", "80"}, {"100102", "1", "0"}, {"100103", "3", "0"}});
    formato(21, QStringLiteral("TP"), 20, "S", 40,
            {{"PREFIJO", 100, 100, 4}, {"NUMERO", 200, 100, 6}, {"TERCERO NOMBRE", 100, 150, 40},
             {"ARTICULO CODIGO", 100, 400, 10, "S"}, {"CANTIDAD", 700, 400, 8, "S", "1"},
             {"CUENTA CONTABLE", 100, 1300, 10, "S"}, {"SUBTOTAL", 1400, 1700, 16, "N", "2", "S"},
             {"SUBTOTAL SIN IMPTOS", 1400, 1750, 16, "N", "2", "S"}, {"TOTAL CONSUMO", 1400, 1800, 16, "N", "2", "S"}});
    const Impresion r = imprima(21, id);
    EXPECT_FALSE(r.abierta);
    EXPECT_TRUE(r.impreso);
    EXPECT_EQ(r.titulo, QStringLiteral("Factura de compra No. TP000001"));
    EXPECT_EQ(errors(), QStringList{});
    EXPECT_EQ(infos(), QStringList{});
    const QString t = compacto(r.pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("TP 000001"))) << t.toStdString();
    const QString proveedor = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '890900123'")).toString();
    EXPECT_TRUE(t.contains(proveedor)) << t.toStdString();
    EXPECT_EQ(dibujado(r, QStringLiteral("ARTICULO CODIGO")).size(), 3);
    EXPECT_EQ(dibujado(r, QStringLiteral("CANTIDAD")).at(0).second, numero("2", 1));
    EXPECT_TRUE(dibujado(r, QStringLiteral("CUENTA CONTABLE")).isEmpty());
    EXPECT_EQ(dibujado(r, QStringLiteral("SUBTOTAL")).value(0).second, moneda("1000"));
    EXPECT_EQ(dibujado(r, QStringLiteral("SUBTOTAL SIN IMPTOS")).value(0).second, moneda("920"));
    EXPECT_EQ(dibujado(r, QStringLiteral("TOTAL CONSUMO")).value(0).second, moneda("80"));
    EXPECT_TRUE(t.contains(moneda("920"))) << t.toStdString();
}

// A 3-line invoice posted with 6 voucher lines: with 20 rows a page they print one to six spacings
// below the posting items whatever the rows took; with 5 rows a page and paging, lines 1 to 4 on the
// first page and 5 and 6 on page 2, whose header says 2; without paging only the first 4. The posting
// keywords print their own columns (the centre is the line's PROY, the sub-centre its CENTRO, the
// auxiliary centre its SUBC), and a row keyword on a posting item prints nothing.
TEST_F(ImprFacturacTest, PostingLinesPrintUnderTheirItemsAndGoOnOnANewPage)
{
    const int id = documento(21, "000002", {{"100101", "1", "100"}, {"100102", "2", "100"}, {"100103", "3", "100"}});
    comprobante(21, id, 6);
    struct Caso {
        int nroitems;
        const char *paginas;
        QList<int> por_pagina;
    };
    const Caso casos[] = {{20, "S", {6}}, {5, "S", {4, 2}}, {5, "N", {4}}};
    const double escala = 11.0 / 2000;   // letter paper: 11 inches over 2000 units
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nroitems);
        SCOPED_TRACE(c.paginas);
        formato(21, QStringLiteral("TP"), c.nroitems, c.paginas, 40,
                {{"NUMERO PAGINA", 1400, 50, 3}, {"ARTICULO CODIGO", 100, 400, 10, "S"},
                 {"CONCEPTO CONTABLE", 100, 1300, 20, "S"}, {"CENTRO CONTABLE", 700, 1300, 4, "S"},
                 {"SUBCENTRO CONTABLE", 800, 1300, 4, "S"}, {"AUXILIAR CENTRO CONTABLE", 900, 1300, 4, "S"},
                 {"DEBITO CONTABLE", 1200, 1300, 12, "S", "2"}});
        const Impresion r = imprima(21, id);
        EXPECT_FALSE(r.abierta);
        const auto lineas = dibujado(r, QStringLiteral("CONCEPTO CONTABLE"));
        QList<int> por_pagina;
        for (const auto &[pagina, texto] : lineas) {
            while (por_pagina.size() < pagina)
                por_pagina << 0;
            ++por_pagina[pagina - 1];
        }
        EXPECT_EQ(por_pagina, c.por_pagina);
        int n = 0;
        for (int pagina = 1; pagina <= c.por_pagina.size(); ++pagina) {
            const QList<double> y = alturas(r, QStringLiteral("CONCEPTO CONTABLE"), pagina);
            for (int k = 0; k < y.size(); ++k) {
                EXPECT_NEAR(y.at(k), (1300 + 40 * (k + 1)) * escala, 0.02) << "page " << pagina << " line " << k + 1;
                ++n;
                EXPECT_EQ(lineas.value(n - 1).second, QStringLiteral("ASIENTO %1").arg(n));
            }
        }
        EXPECT_EQ(dibujado(r, QStringLiteral("NUMERO PAGINA")).last(), std::pair(int(c.por_pagina.size()), QString::number(c.por_pagina.size())));
        EXPECT_EQ(dibujado(r, QStringLiteral("CENTRO CONTABLE")).value(0).second, QStringLiteral("P1"));
        EXPECT_EQ(dibujado(r, QStringLiteral("SUBCENTRO CONTABLE")).value(0).second, QStringLiteral("C1"));
        EXPECT_EQ(dibujado(r, QStringLiteral("AUXILIAR CENTRO CONTABLE")).value(0).second, QStringLiteral("S1"));
        EXPECT_EQ(dibujado(r, QStringLiteral("ARTICULO CODIGO")).size(), 3);
        // The posting lines were read when the screen opened: the PDF holds the concepts printed.
        EXPECT_TRUE(r.pdf.contains(QStringLiteral("ASIENTO 4")));
        EXPECT_EQ(r.pdf.contains(QStringLiteral("ASIENTO 6")), c.paginas[0] == 'S');
    }
}

// The header's look-ups, each bound to what the invoice holds: the sales project's centres
// ("--" without a project), the supplier's country and e-mail, the printing user's phone; the item
// look-ups of each row (short description); "PRECIO VENTA" only with a price list configured: an empty
// or unreadable setting prints nothing and the print goes on.
TEST_F(ImprFacturacTest, LookUpsPrintWhatTheInvoiceNamesAndTheSalePriceNeedsAList)
{
    exec(QStringLiteral("insert into PROYECTOS_VENTAS (PRVT_NUMERO, PRVT_PROY, PRVT_CENTRO, PRVT_SUBC) values ('77', 'PR', 'CE', 'SU')"));
    exec(QStringLiteral("update USUARIO set USER_TEL = '3001234567' where USER_COD = ?"), {dm.usuario_actual});
    exec(QStringLiteral("update or insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM) values (901, 'LISTA COMPRAS') matching (LIPR_COD)"));
    exec(QStringLiteral("update or insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (901, '100101', 12345) "
                        "matching (LIPR_COD, ARTI_COD)"));
    Totales con_proyecto;
    con_proyecto.negocio = "77";
    const int id = documento(21, "000003", {{"100101", "1", "100"}, {"100102", "1", "100"}}, con_proyecto);
    const int sin = documento(21, "000004", {{"100101", "1", "100"}});
    formato(21, QStringLiteral("TP"), 20, "S", 40,
            {{"REFERENCIA", 100, 100, 20}, {"TELEFONO USUARIO", 100, 150, 20}, {"TERCERO EMAIL", 100, 200, 40},
             {"ARTICULO CODIGO", 100, 400, 10, "S"}, {"ARTICULO DESCRIPCION CORTA", 300, 400, 30, "S"},
             {"PRECIO VENTA", 1300, 400, 14, "S", "2"}});
    const QString corta = value(QStringLiteral("select ARTI_DESCORTA from ARTICULO where ARTI_COD = '100101'")).toString().trimmed();

    struct Caso {
        const char *lista;
        QStringList precios;
    };
    const Caso casos[] = {{"", {}}, {"NINGUNA", {}}, {"901", {moneda("12345")}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        setConfig("COMPRAS", "DOCUMENTOS", "CODIGO DE LISTA DE PRECIOS A IMPRIMIR EN DOCUMENTOS", QString::fromLatin1(c.lista));
        const Impresion r = imprima(21, id);
        EXPECT_FALSE(r.abierta);
        EXPECT_TRUE(r.impreso);
        EXPECT_EQ(errors(), QStringList{});
        EXPECT_EQ(dibujado(r, QStringLiteral("REFERENCIA")).value(0).second, QStringLiteral("PR-CE-SU"));
        EXPECT_EQ(dibujado(r, QStringLiteral("TELEFONO USUARIO")).value(0).second, QStringLiteral("3001234567"));
        EXPECT_EQ(dibujado(r, QStringLiteral("ARTICULO DESCRIPCION CORTA")).value(0).second, corta);
        QStringList precios;
        for (const auto &[pagina, texto] : dibujado(r, QStringLiteral("PRECIO VENTA")))
            precios << texto;
        // The second item has no price in the list: nothing for it.
        EXPECT_EQ(precios, c.precios);
    }
    const Impresion r = imprima(21, sin);
    EXPECT_EQ(dibujado(r, QStringLiteral("REFERENCIA")).value(0).second, QStringLiteral("--"));
}

// "Imprimir rótulos de artículos" ticked on an invoice with one item on two lines: the label print opens
// in document mode with the invoice's id and its items in line order, the repeated item twice, and
// the labels read from them (listed in ARTICULOS_REPORTE inside the label print's own transaction)
// carry that item twice; nothing is left in the table for anyone afterwards. Unticked, no label print.
// Without a layout the invoice is not printed, but the labels still are.
TEST_F(ImprFacturacTest, TheLabelsTakeTheInvoicesItemsLineByLine)
{
    const int id = documento(21, "000005", {{"100101", "1", "100"}, {"100102", "1", "100"}, {"100101", "2", "100"}});
    struct Entrega {
        QStringList articulos;
        QString documento;
        bool por_documento = false;
        int veces = 0;
    } entrega;
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprarticulo"), [&entrega, this](QWidget *) -> QWidget * {
        ++entrega.veces;
        entrega.articulos = art.articulos_rotulos;
        entrega.documento = art.documento_rotulos;
        entrega.por_documento = art.rotulos_por_documento;
        art.articulos_rotulos.clear();
        art.documento_rotulos.clear();
        art.rotulos_por_documento = false;
        return nullptr;
    });
    const auto marque = [](TImpresionCompra *w) {
        auto *f = qobject_cast<Tfimprfacturac *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->cklabel->isChecked());
        EXPECT_EQ(f->cklabel->text(), QStringLiteral("Imprimir rótulos de artículos"));
        f->cklabel->setChecked(true);
    };

    formato(21, QStringLiteral("TP"), 20, "S", 40, {{"ARTICULO CODIGO", 100, 400, 10, "S"}});
    Impresion r = imprima(21, id);
    EXPECT_TRUE(r.impreso);
    EXPECT_EQ(entrega.veces, 0);

    r = imprima(21, id, {QKeyCombination(Qt::Key_F2)}, marque);
    EXPECT_FALSE(r.abierta);
    EXPECT_TRUE(r.impreso);
    ASSERT_EQ(entrega.veces, 1);
    EXPECT_TRUE(entrega.por_documento);
    EXPECT_EQ(entrega.documento, QString::number(id));
    const QStringList esperados{QStringLiteral("100101"), QStringLiteral("100102"), QStringLiteral("100101")};
    EXPECT_EQ(entrega.articulos, esperados);

    // The labels of what was handed, on the demo's label layout: the repeated item gets two.
    const QList<TImpresorFormato::Fila> rotulos =
        Tfimprarticulo::filas_rotulos(entrega.articulos, QStringLiteral("ROT"), 1, true, id);
    int repetido = 0;
    for (const TImpresorFormato::Fila &f : rotulos)
        repetido += f.value(QStringLiteral("ARTICULO")).toString().trimmed() == QLatin1String("100101");
    EXPECT_EQ(repetido, 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULOS_REPORTE")), 0);
    EXPECT_EQ(fdm->Velquor.selectValue(QStringLiteral("select count(*) from ARTICULOS_REPORTE")).toInt(), 0);
    // Another clerk's list, written and not yet read, never reaches these labels, nor these that list.
    {
        db::Connection otro(QStringLiteral("otro"));
        otro.params() = admin.params();
        otro.open();
        db::Transaction tr(otro);
        db::Statement s(tr, QStringLiteral("insert into ARTICULOS_REPORTE (ARRE_ORDEN, ARTI_COD) values (1, '100103')"));
        s.execute();
        const QList<TImpresorFormato::Fila> mias =
            Tfimprarticulo::filas_rotulos({QStringLiteral("100102")}, QStringLiteral("ROT"), 1, true, id);
        ASSERT_EQ(mias.size(), 1);
        EXPECT_EQ(mias.at(0).value(QStringLiteral("ARTICULO")).toString().trimmed(), QStringLiteral("100102"));
        db::Statement cuenta_otro(tr, QStringLiteral("select count(*), min(ARTI_COD) from ARTICULOS_REPORTE"));
        cuenta_otro.execute();
        ASSERT_TRUE(cuenta_otro.fetch());
        EXPECT_EQ(cuenta_otro.value(0).toInt(), 1);
        EXPECT_EQ(cuenta_otro.value(1).toString().trimmed(), QStringLiteral("100103"));
        cuenta_otro.closeCursor();
        tr.rollback();
    }

    // No layout for the invoice's prefix: said once, nothing printed, the labels all the same.
    exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 21 and PREF_PRE = 'TP'"));
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 21 and PREF_PRE = 'TP'"));
    r = imprima(21, id, {QKeyCombination(Qt::Key_Return)}, marque);
    EXPECT_FALSE(r.abierta);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_EQ(entrega.veces, 2);
    EXPECT_EQ(entrega.articulos, esperados);
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprarticulo"));
    registrar_pantallas_articulos();
}

// Esc leaves without printing; the slot was taken all the same; an id that names no invoice finds no
// layout (its rows carry no prefix).
TEST_F(ImprFacturacTest, EscLeavesAndAnUnknownInvoiceHasNoLayout)
{
    const int id = documento(21, "000006", {{"100101", "1", "100"}});
    formato(21, QStringLiteral("TP"), 20, "S", 40, {{"ARTICULO CODIGO", 100, 400, 10, "S"}});
    Impresion r = imprima(21, id, {QKeyCombination(Qt::Key_Escape)});
    EXPECT_FALSE(r.abierta);
    EXPECT_FALSE(r.impreso);
    EXPECT_TRUE(r.archivo.isEmpty());
    EXPECT_TRUE(cmp.id_factura_compra_impresion.isEmpty());
    r = imprima(21, 987654);
    EXPECT_FALSE(r.abierta);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

}  // namespace impr_facturac_test

namespace impr_facturac_test {

// The demo's invoice that the purchase posting posted prints on the demo's layout of its prefix: the
// document's name, its number, supplier and lines, and as many posting lines as its voucher has (the
// demo layout takes 19 a page), each with its account.
TEST_F(ImprFacturacTest, TheDemosPostedInvoicePrintsOnTheDemoLayout)
{
    const int id = value(QStringLiteral("select first 1 ENCO_IDREF from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 21 "
                                        "order by ENCO_CONSEC")).toInt();
    ASSERT_GT(id, 0);
    const QString prefijo = value(QStringLiteral("select PREF_PRE from FACTURAS_COMPRA where FACO_ID = ?"), {id}).toString().trimmed();
    const QString numero = value(QStringLiteral("select FACO_NUMERO from FACTURAS_COMPRA where FACO_ID = ?"), {id}).toString().trimmed();
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 21 and PREF_PRE = ?"), {prefijo}), 1);
    const int lineas = cuenta(QStringLiteral("select count(*) from IMPR_CONTABILIZACION(21, ?)"), {id});
    ASSERT_GT(lineas, 0);
    ASSERT_LT(lineas, 20);
    const int filas = cuenta(QStringLiteral("select count(*) from FACTURAS_COMPRAS_DETALLE where FACO_ID = ? and FCDE_ANULADO = 'N'"), {id});
    const Impresion r = imprima(21, id);
    EXPECT_FALSE(r.abierta);
    EXPECT_TRUE(r.impreso);
    EXPECT_EQ(errors(), QStringList{});
    EXPECT_EQ(infos(), QStringList{});
    const QString t = compacto(r.pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("FACTURA DE COMPRA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(numero)) << t.toStdString();
    EXPECT_EQ(dibujado(r, QStringLiteral("CUENTA CONTABLE")).size(), lineas);
    EXPECT_EQ(dibujado(r, QStringLiteral("ARTICULO CODIGO")).size(), qMin(filas, 20));
    EXPECT_FALSE(dibujado(r, QStringLiteral("TOTAL A PAGAR LETRAS")).isEmpty());
}

}  // namespace impr_facturac_test
