// The supplier remission's print (Tfimprremisionc) and the purchase return's (Tfimprdevolucionc), opened
// as their consultations open them and driven by keys, read back from the PDF they write: the
// remission's sums over its rows, its rows going on over pages without "PASAN", no posting block; the
// return's posting lines paged under their items, its subtotal without the consumption tax, its amount
// to pay in words; each kind offering only its own keywords.

#include "compras/impr_fixture.h"

#include "purchasing/imprdevolucionc.h"
#include "purchasing/imprremisionc.h"

namespace impr_remision_devolucion_test {

using namespace impr_compras;

class ImprRemisionDevolucionTest : public ImprComprasTest {};

// "SUMA CANTIDADES" of a remission of quantities 1, 2.5 and 3 is 6.5, with the item's decimals (2 when
// its format is no whole number); "PESO TOTAL" adds the items' weights as they come (500 + none + 250),
// not times the quantity. A voucher of the remission's type prints nothing: the remission has no
// posting block. The title names the remission.
TEST_F(ImprRemisionDevolucionTest, TheRemissionSumsItsQuantitiesAndWeights)
{
    const int id = documento(22, "000001", {{"100101", "1", "100"}, {"100102", "2.5", "100"}, {"100103", "3", "100"}});
    comprobante(22, id, 2);
    struct Caso {
        const char *formato;
        QString cantidades;
    };
    const Caso casos[] = {{"1", numero("6.5", 1)}, {"", numero("6.5", 2)}, {"X", numero("6.5", 2)}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formato);
        formato(22, QStringLiteral("TP"), 20, "S", 40,
                {{"NUMERO", 200, 100, 6}, {"ARTICULO CODIGO", 100, 400, 10, "S"}, {"CUENTA CONTABLE", 100, 1300, 10, "S"},
                 {"SUMA CANTIDADES", 1400, 1700, 12, "N", c.formato, "S"}, {"PESO TOTAL", 1400, 1750, 12, "N", "0", "S"}});
        const Impresion r = imprima(22, id);
        EXPECT_FALSE(r.abierta);
        EXPECT_TRUE(r.impreso);
        EXPECT_EQ(r.titulo, QStringLiteral("Remision proveedor No. TP000001"));
        EXPECT_EQ(dibujado(r, QStringLiteral("SUMA CANTIDADES")).value(0).second, c.cantidades);
        EXPECT_EQ(dibujado(r, QStringLiteral("PESO TOTAL")).value(0).second, numero("750", 0));
        EXPECT_EQ(dibujado(r, QStringLiteral("ARTICULO CODIGO")).size(), 3);
        EXPECT_TRUE(dibujado(r, QStringLiteral("CUENTA CONTABLE")).isEmpty());
        EXPECT_TRUE(compacto(r.pdf).contains(c.cantidades)) << r.pdf.toStdString();
    }
}

// 25 rows on a layout of 20: paging, the rows go on over page 2 (numbered 2, its header repeated) with
// no "PASAN" at the break and the totals on the last page only; without paging the first 20 print and
// then the totals. The return's own keywords ("FACTURA") and the invoice's ("SUBTOTAL ITEM") print
// nothing on a remission.
TEST_F(ImprRemisionDevolucionTest, RemissionRowsGoOnOverPagesWithoutPasan)
{
    QList<Linea> lineas;
    for (int i = 0; i < 25; ++i)
        lineas << Linea{i % 2 ? "100102" : "100101", "1", "10"};
    const int id = documento(22, "000002", lineas);
    struct Caso {
        const char *paginas;
        int primera, segunda;
    };
    const Caso casos[] = {{"S", 20, 5}, {"N", 20, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas);
        formato(22, QStringLiteral("TP"), 20, c.paginas, 40,
                {{"NUMERO PAGINA", 1400, 50, 3}, {"FACTURA", 100, 150, 10}, {"ARTICULO CODIGO", 100, 400, 10, "S"},
                 {"SUBTOTAL ITEM", 1000, 400, 10, "S", "2"}, {"TOTAL FACTURA", 1400, 1800, 16, "N", "2", "S"}});
        const Impresion r = imprima(22, id);
        QHash<int, int> por_pagina;
        for (const auto &[pagina, texto] : dibujado(r, QStringLiteral("ARTICULO CODIGO")))
            ++por_pagina[pagina];
        EXPECT_EQ(por_pagina.value(1), c.primera);
        EXPECT_EQ(por_pagina.value(2), c.segunda);
        EXPECT_EQ(r.paginas.size(), c.segunda ? 2 : 1);
        EXPECT_FALSE(r.pdf.contains(QStringLiteral("PASAN"))) << r.pdf.toStdString();
        const auto total = dibujado(r, QStringLiteral("TOTAL FACTURA"));
        ASSERT_EQ(total.size(), 1);
        EXPECT_EQ(total.at(0).first, c.segunda ? 2 : 1);
        EXPECT_EQ(total.at(0).second, moneda("250"));
        EXPECT_EQ(dibujado(r, QStringLiteral("NUMERO PAGINA")).size(), c.segunda ? 2 : 1);
        EXPECT_TRUE(dibujado(r, QStringLiteral("FACTURA")).isEmpty());
        EXPECT_TRUE(dibujado(r, QStringLiteral("SUBTOTAL ITEM")).isEmpty());
    }
}

// A remission id that names no remission: no row, no prefix, so no layout is found; the screen closes.
TEST_F(ImprRemisionDevolucionTest, ARemissionWithoutRowsFindsNoLayout)
{
    formato(22, QStringLiteral("TP"), 20, "S", 40, {{"ARTICULO CODIGO", 100, 400, 10, "S"}});
    const Impresion r = imprima(22, 987654);
    EXPECT_FALSE(r.abierta);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

// A return never posted prints rows and totals and no posting line; posted with 6 voucher lines on a
// layout of 5 rows that pages, lines 1 to 4 print on page 1 and 5 and 6 on page 2 one and two spacings
// below the posting items. Its subtotal 1000 less 80 of consumption tax prints 920; its amount to pay
// (the total less the withholdings) prints in figures and words; "FACTURA" is the invoice it returns.
TEST_F(ImprRemisionDevolucionTest, TheReturnPrintsItsPostingLinesAndTotals)
{
    Totales t;
    t.rtefte = "25";
    const int id = documento(24, "000001", {{"100101", "2", "460", "0", "80"}}, t);
    exec(QStringLiteral("update DEVOLUCIONES_COMPRAS set DVCO_FACTURA = 'TP000001' where DVCO_ID = ?"), {id});
    formato(24, QStringLiteral("TP"), 5, "S", 40,
            {{"NUMERO PAGINA", 1400, 50, 3}, {"FACTURA", 100, 150, 10}, {"ARTICULO CODIGO", 100, 400, 10, "S"},
             {"CONCEPTO CONTABLE", 100, 1300, 20, "S"}, {"SUBTOTAL SIN IMPTOS", 1400, 1700, 16, "N", "2", "S"},
             {"TOTAL A PAGAR", 1400, 1750, 16, "N", "2", "S"}, {"TOTAL A PAGAR LETRAS", 100, 1800, 80, "N", "", "S"}});
    Impresion r = imprima(24, id);
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.titulo, QStringLiteral("Devolucion proveedor No. TP000001"));
    EXPECT_TRUE(dibujado(r, QStringLiteral("CONCEPTO CONTABLE")).isEmpty());
    EXPECT_EQ(dibujado(r, QStringLiteral("FACTURA")).value(0).second, QStringLiteral("TP000001"));
    EXPECT_EQ(dibujado(r, QStringLiteral("SUBTOTAL SIN IMPTOS")).value(0).second, moneda("920"));
    EXPECT_EQ(dibujado(r, QStringLiteral("TOTAL A PAGAR")).value(0).second, moneda("975"));
    const auto letras = dibujado(r, QStringLiteral("TOTAL A PAGAR LETRAS"));
    ASSERT_EQ(letras.size(), 1);
    EXPECT_TRUE(letras.at(0).second.startsWith(QStringLiteral("NOVECIENTOS SETENTA Y CINCO"))) << letras.at(0).second.toStdString();

    comprobante(24, id, 6);
    r = imprima(24, id);
    const double escala = 11.0 / 2000;
    QHash<int, QList<double>> y;
    for (int pagina : {1, 2})
        y[pagina] = alturas(r, QStringLiteral("CONCEPTO CONTABLE"), pagina);
    ASSERT_EQ(y.value(1).size(), 4);
    ASSERT_EQ(y.value(2).size(), 2);
    for (int pagina : {1, 2})
        for (int k = 0; k < y.value(pagina).size(); ++k)
            EXPECT_NEAR(y.value(pagina).at(k), (1300 + 40 * (k + 1)) * escala, 0.02);
    EXPECT_EQ(dibujado(r, QStringLiteral("NUMERO PAGINA")).last(), std::pair(2, QStringLiteral("2")));
    EXPECT_EQ(dibujado(r, QStringLiteral("CONCEPTO CONTABLE")).last().second, QStringLiteral("ASIENTO 6"));
}

// Each kind offers its own vocabulary: the return has no "SUMA CANTIDADES", "COTIZACION", "ARTICULO
// STAND" or auxiliary centre; the remission no withholdings, amount to pay or posting keywords of its
// own; the invoice has them all.
TEST_F(ImprRemisionDevolucionTest, EachKindOffersItsOwnKeywords)
{
    struct Caso {
        int tipo;
        const char *clave;
        TImpresorFormato::Bloque bloque;
        bool ofrecida;
    };
    using B = TImpresorFormato::Bloque;
    const Caso casos[] = {
        {21, "SUMA CANTIDADES", B::Pagina, true},     {22, "SUMA CANTIDADES", B::Pagina, true},
        {24, "SUMA CANTIDADES", B::Pagina, false},    {24, "COTIZACION", B::Pagina, false},
        {24, "ARTICULO STAND", B::Fila, false},       {22, "ARTICULO STAND", B::Fila, true},
        {21, "AUXILIAR CENTRO CONTABLE", B::Contable, true}, {24, "AUXILIAR CENTRO CONTABLE", B::Contable, false},
        {22, "RETEFUENTE MONTO", B::Pagina, false},   {24, "RETEFUENTE MONTO", B::Pagina, true},
        {22, "TOTAL A PAGAR", B::Pagina, false},      {21, "PRECIO VENTA", B::Fila, true},
        {22, "PRECIO VENTA", B::Fila, false},         {24, "FACTURA", B::Pagina, true},
        {21, "VENCE LETRAS", B::Pagina, true},        {22, "VENCE", B::Pagina, false},
        {21, "REFERENCIA", B::Pagina, true},          {24, "REFERENCIA", B::Pagina, false},
        {24, "IVA TARIFA 1", B::Pagina, true},        {22, "IVA TARIFA 1", B::Pagina, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        SCOPED_TRACE(c.tipo);
        QString &slot = *ranura(c.tipo, cmp);
        slot.clear();
        auto *w = qobject_cast<TImpresionCompra *>(RegistroPantallas::instancia().crear(QString::fromLatin1(clase(c.tipo))));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->impresor->palabra(QString::fromLatin1(c.clave), c.bloque) != nullptr, c.ofrecida);
        delete w;
    }
}

}  // namespace impr_remision_devolucion_test
