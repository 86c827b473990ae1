// The transfer print: IMPR_TRASFERENCIA's rows (the values stored with the transfer, both warehouses,
// the values at the last cost beside them), the print screen opened as its openers open it (id in the
// transfer's slot), what it draws on the user's layout (every keyword, no posting lines, the annulled
// stamp, titles), read back from the PDF file it writes and from the recorded report, the keys (F10
// does nothing), the demo's layout and the layout editor's preview of a transfer.

#include "traslados/impresion_traslado_fixture.h"

#include "support/modal.h"
#include "support/programatest.h"
#include "support/vista_previa_formato.h"

#include "shell/dm.h"
#include "shell/modformato.h"
#include "shell/principal.h"
#include "stock/traslado.h"

#include "platform/db/numberformat.h"
#include "platform/ui/placement.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace impresion_traslado {

constexpr double kEps = 1e-9;
// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kEx = 0.0057, kEy = 0.0055;

QString num(const char *texto, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(dec(texto), decimales, moneda, QLocale());
}

db::Decimal decimal_de(const db::Row &fila, const char *columna)
{
    return db::toDecimalOrZero(fila.value(QString::fromLatin1(columna)));
}

// The text drawn with its left (or, for a number, right) edge at grid point (x, y) of a page.
QString texto_en(const print::Document &doc, int x, int y, int pagina = 1)
{
    for (const print::Element &e : doc.onPage(pagina))
        if (e.kind == print::Element::Text && std::abs(e.y - y * kEy) < kEps &&
            (std::abs(e.x - x * kEx) < kEps || std::abs(e.x + e.width - x * kEx) < 1e-6))
            return e.text;
    return {};
}

class ImpresionTraslado : public ImpresionTrasladoTest {
protected:
    // Known last purchase costs at the transfer's date: a unit of 100101 at 800 (a PACA of 12: 9600),
    // 100102 at 1100, 100103 at 450.
    void costos_ultimos()
    {
        ultimo_costo("100101", "800", "L-1");
        ultimo_costo("100102", "1100");
        ultimo_costo("100103", "450");
    }
    QString nombre_bodega(const char *codigo)
    {
        return dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {QString::fromLatin1(codigo)})
            .toString();
    }
};

// The rows of the print procedure: the stored line values, both warehouses and the third party on every
// row, the line at the last cost by the line's own rule, the document's sums.
TEST_F(ImpresionTraslado, ThePrintProcedureAnswersEveryLineWithBothWarehousesAndTheLastCost)
{
    costos_ultimos();
    traslado(101, QStringLiteral("ITA"), QStringLiteral("000101"), tres_lineas(), QStringLiteral("N"),
             QStringLiteral("890900123"), QStringLiteral("Para la vitrina"));
    // The last costs the lines are valued at, in the line's unit.
    EXPECT_EQ(db::toDecimalOrZero(dm.Velquor.selectValue(QStringLiteral("select UCOSTO from ULTIMO_COSTO('100101', '2026-12-10', 'PACA')"))),
              dec("9600"));
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_TRASFERENCIA(?)"), {101});
    ASSERT_EQ(filas.size(), 3);
    const QStringList columnas = {
        "PREF", "NUMERO", "FECHA", "CONCEPTO", "REFER", "CODBODORI", "NOMBODORI", "CODBODDES", "NOMBODDES", "NIT",
        "NOMTERC", "ITEM", "ARTICULO", "CODBAR", "ARTIDES", "CANT", "UNIDAD", "BODITEM", "LOTE", "COSTO", "ULTCOSTO",
        "PRECIO", "IVAPORC", "IVAMONTO", "IVAMONTOU", "CONSUMO", "TOTAL", "TOTALULT", "COSTOMASIVAITEM", "TOTALDOC",
        "TOTALDOCULT", "IVATOTAL", "IVATOTALULT", "CONSUMODOC", "TOTALMASIMP", "PESOUNIT", "PESOTOT", "VOLUMUNIT",
        "VOLUMTOT", "OBS"};
    for (const QString &c : columnas)
        EXPECT_TRUE(filas[0].contains(c)) << c.toStdString();
    const QString origen = nombre_bodega("01"), destino = nombre_bodega("02");
    ASSERT_FALSE(origen.isEmpty());
    ASSERT_FALSE(destino.isEmpty());
    ASSERT_NE(origen, destino);
    // At last cost: 100101 19200 of value, VAT on 18000 = 3420, total 22620; 100102 3300 + 627;
    // 100103 450.
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("ITA"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("000101"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f.text(QStringLiteral("CONCEPTO")), QStringLiteral("SURTIDO DE LA SALA"));
        EXPECT_EQ(f.text(QStringLiteral("REFER")), QStringLiteral("REQ-13"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODORI")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODORI")), origen);
        EXPECT_EQ(f.text(QStringLiteral("CODBODDES")), QStringLiteral("02"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODDES")), destino);
        // Every line leaves the origin.
        EXPECT_EQ(f.text(QStringLiteral("BODITEM")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NIT")), QStringLiteral("890900123"));
        EXPECT_EQ(f.text(QStringLiteral("NOMTERC")), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
        EXPECT_EQ(decimal_de(f, "TOTALDOC"), dec("27642"));
        EXPECT_EQ(decimal_de(f, "IVATOTAL"), dec("4142"));
        EXPECT_EQ(decimal_de(f, "CONSUMODOC"), dec("1200"));
        EXPECT_EQ(decimal_de(f, "TOTALMASIMP"), dec("28842"));
        EXPECT_EQ(decimal_de(f, "TOTALDOCULT"), dec("26997"));
        EXPECT_EQ(decimal_de(f, "IVATOTALULT"), dec("4047"));
        // 500 g a unit: 24 + 0 (100102 has no weight) + 250.
        EXPECT_EQ(decimal_de(f, "PESOTOT"), dec("12250"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), QStringLiteral("Para la vitrina"));
    }
    const struct {
        int item;
        const char *articulo, *codbar, *artides, *unidad, *costo, *ultcosto, *ivamonto, *ivamontou, *consumo, *total,
            *totalult, *precio, *pesounit;
        QVariant lote;
    } lineas[] = {
        {1, "100101", "100101", "DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR", "PACA", "10000", "9600", "3572", "3420", "1200",
         "23572", "22620", "93936", "6000", QStringLiteral("L-1")},
        {2, "100102", "7707010000145", "DETERGENTE A GRANEL", "UND", "1000", "1100", "570", "627", "0", "3570", "3927", "6530",
         "0", QVariant()},
        {3, "100103", "100103", "DETERGENTE EN POLVO ESPUMA REAL LIMON 1000 GR", "UND", "500", "450", "0", "0", "0", "500",
         "450", "7170", "250", QVariant()},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const db::Row &f = filas[i];
        const auto &l = lineas[i];
        EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), l.item);
        EXPECT_EQ(f.text(QStringLiteral("ARTICULO")), QString::fromLatin1(l.articulo));
        EXPECT_EQ(f.text(QStringLiteral("CODBAR")), QString::fromLatin1(l.codbar));
        EXPECT_EQ(f.text(QStringLiteral("ARTIDES")), QString::fromUtf8(l.artides));
        EXPECT_EQ(f.text(QStringLiteral("UNIDAD")), QString::fromLatin1(l.unidad));
        // The stored amounts, whatever the item's average is today.
        EXPECT_EQ(decimal_de(f, "COSTO"), dec(l.costo));
        EXPECT_EQ(decimal_de(f, "IVAMONTO"), dec(l.ivamonto));
        EXPECT_EQ(decimal_de(f, "TOTAL"), dec(l.total));
        // The stored total already holds its VAT.
        EXPECT_EQ(decimal_de(f, "COSTOMASIVAITEM"), dec(l.total));
        EXPECT_EQ(decimal_de(f, "CONSUMO"), dec(l.consumo));
        EXPECT_EQ(decimal_de(f, "ULTCOSTO"), dec(l.ultcosto));
        EXPECT_EQ(decimal_de(f, "IVAMONTOU"), dec(l.ivamontou));
        EXPECT_EQ(decimal_de(f, "TOTALULT"), dec(l.totalult));
        EXPECT_EQ(decimal_de(f, "PRECIO"), dec(l.precio));
        EXPECT_EQ(decimal_de(f, "PESOUNIT"), dec(l.pesounit));
        EXPECT_EQ(f.value(QStringLiteral("LOTE")), l.lote);
    }

    // Costs with taxes included: the total holds the VAT, figured on the value less the consumption
    // tax (18800 × 19 / 119 stored; at last cost 18000 × 19 / 119).
    traslado(102, QStringLiteral("ITA"), QStringLiteral("000102"),
             {{"100101", "PACA", "2", "12", "10000", "19", "3001.68", "50", "20000", nullptr, nullptr, "L-1"}},
             QStringLiteral("S"));
    const db::Row s = dm.Velquor.selectOne(QStringLiteral("select CONSUMO, TOTALULT, IVAMONTOU, TOTALDOC, IVATOTAL, TOTALDOCULT, "
                                                          "IVATOTALULT, TOTALMASIMP from IMPR_TRASFERENCIA(?)"),
                                           {102});
    EXPECT_EQ(db::toDecimalOrZero(s.value(0)), dec("1200"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(1)), dec("19200"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(2)), dec("2873.95"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(3)), dec("20000"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(4)), dec("3001.68"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(5)), dec("19200"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(6)), dec("2873.95"));
    EXPECT_EQ(db::toDecimalOrZero(s.value(7)), dec("21200"));

    // An item never bought has no last cost: 0 at last cost. No third party: no name.
    dm.Velquor.execute(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, "
                                      "MARC_COD, TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select 'IMT1', 'ARTICULO SIN COMPRAS', "
                                      "'UND', FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, TAIV_COD, 'N', 'N' from ARTICULO "
                                      "where ARTI_COD = '100101'"));
    traslado(104, QStringLiteral("ITA"), QStringLiteral("000104"), {{"IMT1", "UND", "2", "1", "300", "19", "114", "0", "714"}},
             QStringLiteral("N"), QVariant());
    const db::Row n = dm.Velquor.selectOne(QStringLiteral("select ULTCOSTO, IVAMONTOU, TOTALULT, NIT, NOMTERC, TOTALDOC "
                                                          "from IMPR_TRASFERENCIA(?)"),
                                           {104});
    EXPECT_EQ(db::toDecimalOrZero(n.value(0)), dec("0"));
    EXPECT_EQ(db::toDecimalOrZero(n.value(1)), dec("0"));
    EXPECT_EQ(db::toDecimalOrZero(n.value(2)), dec("0"));
    EXPECT_TRUE(n.value(3).isNull());
    EXPECT_TRUE(n.value(4).isNull());
    EXPECT_EQ(db::toDecimalOrZero(n.value(5)), dec("714"));

    // A transfer without lines: one row with its own columns; an id of no transfer: none.
    traslado(103, QStringLiteral("ITA"), QStringLiteral("000103"), {});
    const QList<db::Row> vacia = dm.Velquor.select(
        QStringLiteral("select PREF, NUMERO, CODBODDES, ITEM, ARTICULO, TOTALDOC, TOTALDOCULT from IMPR_TRASFERENCIA(?)"), {103});
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_EQ(vacia[0].text(1), QStringLiteral("000103"));
    EXPECT_EQ(vacia[0].text(2), QStringLiteral("02"));
    EXPECT_TRUE(vacia[0].value(3).isNull());
    EXPECT_TRUE(vacia[0].value(4).isNull());
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(5)), dec("0"));
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(6)), dec("0"));
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_TRASFERENCIA(?)"), {999999}).isEmpty());
}

// The screen as its openers make it: the slot is empty once it is made, the window's texts and size,
// the titles, the sums, no posting lines read and no general layout key.
TEST_F(ImpresionTraslado, TheScreenTakesTheIdFromTheTransfersSlot)
{
    costos_ultimos();
    traslado(110, QStringLiteral("ITA"), QStringLiteral("000110"), tres_lineas());
    // A voucher that posted it: its lines are not read.
    comprobante(110);
    traslados::definicion().ranura() = QStringLiteral("110");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen")));
    auto *p = qobject_cast<Tfimprtrasferen *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_traslado.isEmpty());
    EXPECT_EQ(p->id_documento, QStringLiteral("110"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir trasferencia"));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar la transferencia"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->size(), QSize(354, 140));
    EXPECT_FALSE(p->ofrece_general);
    for (QPushButton *b : p->findChildren<QPushButton *>())
        EXPECT_FALSE(b->isVisibleTo(p) && b->text().contains(QStringLiteral("F10"))) << b->text().toStdString();
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Trasferencia mercancía No. ITA000110"));
    EXPECT_EQ(p->impresor->titulo_dibujo, QStringLiteral("Transferencia  No. ITA000110"));
    EXPECT_TRUE(p->impresor->impresora_instalada);
    EXPECT_FALSE(p->impresor->imprime_postings);
    EXPECT_TRUE(p->impresor->filas_contables().isEmpty());
    EXPECT_FALSE(p->anulado());
    EXPECT_EQ(p->impresor->filas().size(), 3);
    EXPECT_EQ(p->SumPrecio(), dec("214632"));
    EXPECT_EQ(p->Subtotal(), dec("23500"));
    EXPECT_EQ(p->SubtotalU(), dec("22950"));

    // Annulled: the flag is read.
    anule(110);
    traslados::definicion().ranura() = QStringLiteral("110");
    std::unique_ptr<QWidget> anulada(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen")));
    EXPECT_TRUE(qobject_cast<Tfimprtrasferen *>(anulada.get())->anulado());
    EXPECT_TRUE(fdmInv->id_traslado.isEmpty());

    // Nothing in the slot, or not a number: an empty screen that finds no layout to print on.
    for (const QString &id : {QString(), QStringLiteral("110 or 1=1")}) {
        SCOPED_TRACE(id.toStdString());
        dialogs.clear();
        fdmInv->id_traslado = id;
        std::unique_ptr<QWidget> vacia(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen")));
        auto *v = qobject_cast<Tfimprtrasferen *>(vacia.get());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(fdmInv->id_traslado.isEmpty());
        EXPECT_TRUE(v->impresor->filas().isEmpty());
        EXPECT_FALSE(v->impresor->imprima());
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
        EXPECT_TRUE(errors().isEmpty());
    }
}

// "IVA TOTAL" is the document's VAT column as the procedure gives it, not a sum of the rows; the
// transfer has no "TOTAL MAS IVA" and no "FECHA LETRAS". The entry's and the exit's keep theirs.
TEST_F(ImpresionTraslado, IvaTotalIsTheColumnAndThereIsNoTotalMasIva)
{
    traslado(115, QStringLiteral("ITA"), QStringLiteral("000115"), tres_lineas());
    fdmInv->id_traslado = QStringLiteral("115");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen")));
    auto *p = qobject_cast<Tfimprtrasferen *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->impresor->palabra(QStringLiteral("TOTAL MAS IVA"), Bloque::Pagina), nullptr);
    EXPECT_EQ(p->impresor->palabra(QStringLiteral("FECHA LETRAS"), Bloque::Pagina), nullptr);
    const TImpresorFormato::Palabra *iva = p->impresor->palabra(QStringLiteral("IVA TOTAL"), Bloque::Pagina);
    ASSERT_NE(iva, nullptr);
    EXPECT_EQ(db::toDecimalOrZero(iva->valor()), dec("4142"));
    // Rows whose VAT column says otherwise than the sum of their lines: the column is printed.
    QList<Fila> filas = p->impresor->filas();
    for (Fila &f : filas)
        f.insert(QStringLiteral("IVATOTAL"), QVariant::fromValue(dec("777")));
    p->impresor->ponga_filas(filas);
    EXPECT_EQ(db::toDecimalOrZero(iva->valor()), dec("777"));

    // The exit keeps the sum of its lines and "TOTAL MAS IVA", and the date in words.
    std::unique_ptr<QWidget> s(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprsalida")));
    auto *salida = qobject_cast<TImpresionInventario *>(s.get());
    ASSERT_NE(salida, nullptr);
    EXPECT_NE(salida->impresor->palabra(QStringLiteral("TOTAL MAS IVA"), Bloque::Pagina), nullptr);
    EXPECT_NE(salida->impresor->palabra(QStringLiteral("FECHA LETRAS"), Bloque::Pagina), nullptr);
    std::unique_ptr<QWidget> e(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada")));
    auto *entrada = qobject_cast<TImpresionInventario *>(e.get());
    ASSERT_NE(entrada, nullptr);
    EXPECT_NE(entrada->impresor->palabra(QStringLiteral("TOTAL MAS IVA"), Bloque::Pagina), nullptr);
    EXPECT_NE(entrada->impresor->palabra(QStringLiteral("FECHA LETRAS"), Bloque::Pagina), nullptr);
}

// Every keyword of the transfer on one layout: what each prints for the first line and the header,
// both warehouses, the values at cost and at last cost; the posting keywords, the entry's and the
// exit's own print nothing here.
TEST_F(ImpresionTraslado, EveryKeywordOfTheTransfer)
{
    // A workstation whose currency has a symbol ("$"), restored afterwards.
    struct Regional {
        QLocale antes;
        Regional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Regional() { QLocale::setDefault(antes); }
    } regional;
    costos_ultimos();
    const QString p = QStringLiteral("ITA");
    traslado(150, p, QStringLiteral("000150"), tres_lineas(), QStringLiteral("N"), QStringLiteral("890900123"),
             QStringLiteral("Para la vitrina"));
    comprobante(150);
    formato(13, p, 10, QStringLiteral("S"), 40);
    const QString origen = nombre_bodega("01"), destino = nombre_bodega("02");
    // The transfer's registration, as its insert left it in the audit trail (type 13).
    const QString registro = dm.Velquor
                                 .selectValue(QStringLiteral("select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = 13 "
                                                             "and AUDI_OPER = 'I' and AUDI_IDDOC = ? order by AUDI_ID desc"),
                                              {150})
                                 .toString();
    ASSERT_FALSE(registro.isEmpty());
    const struct {
        const char *clave;
        const char *repite;   // "S": a line item
        QString esperado;     // empty: prints nothing
    } casos[] = {
        {"PREFIJO", "N", QStringLiteral("ITA")},
        {"NUMERO", "N", QStringLiteral("000150")},
        {"FECHA", "N", QStringLiteral("2026/12/10")},
        {"CONCEPTO", "N", QStringLiteral("SURTIDO DE LA SALA")},
        {"REFERENCIA", "N", QStringLiteral("REQ-13")},
        {"TERCERO NIT", "N", QStringLiteral("890900123")},
        {"TERCERO NOMBRE", "N", QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A.")},
        {"BOD ORIGEN", "N", origen},
        {"BOD DESTINO", "N", destino},
        {"COD BODEGA ORIGEN", "N", QStringLiteral("01")},
        {"COD BODEGA DESTINO", "N", QStringLiteral("02")},
        {"CONSUMO DOCUMENTO", "N", num("1200")},
        {"TOTAL DOCUMENTO", "N", num("27642")},
        {"TOTAL DOCUMENTO ULTIMO", "N", num("26997")},
        {"IVA TOTAL", "N", num("4142")},
        {"IVA TOTAL ULTIMO", "N", num("4047")},
        {"SUBTOTAL DOCUMENTO", "N", num("23500")},
        {"SUBTOTAL DOCUMENTO ULTIMO", "N", num("22950")},
        {"TOTAL PRECIO", "N", num("214632")},
        {"TOTAL MAS CONSUMO", "N", num("28842")},
        {"PESO UNIT", "N", num("6000")},
        {"PESO TOTAL", "N", num("12250")},
        {"USUARIO REGISTRO", "N", registro},
        {"ARTICULO", "S", QStringLiteral("100101")},
        {"COD_ARTICULO", "S", QStringLiteral("100101")},
        {"DESCRIPCION COMP", "S", QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR")},
        {"CANTIDAD", "S", num("2")},
        {"UNIDAD", "S", QStringLiteral("PACA")},
        {"COSTO", "S", num("10000", 2, true)},
        {"BODEGA ITEM", "S", QStringLiteral("01")},
        {"CONSUMO", "S", num("1200", 2, true)},
        {"PRECIO", "S", num("93936", 2, true)},
        {"LOTE", "S", QStringLiteral("L-1")},
        {"ULTIMO COSTO", "S", num("9600", 2, true)},
        {"IVA PORC", "S", num("19")},
        {"IVA MONTO", "S", num("3572", 2, true)},
        {"IVA MONTO ULTIMO", "S", num("3420", 2, true)},
        {"TOTAL ITEM MAS IVA", "S", num("23572", 2, true)},
        {"TOTAL", "S", num("23572", 2, true)},
        {"TOTAL ULTIMO", "S", num("22620", 2, true)},
        {"CODBODORI", "S", QStringLiteral("01")},
        {"CODBODDES", "S", QStringLiteral("02")},
        {"PESO UNIT", "S", num("6000")},
        // Not the transfer's: no total plus VAT, no date in words, no posting lines, no line number,
        // nor the entry's or the exit's own.
        {"TOTAL MAS IVA", "N", QString()},
        {"FECHA LETRAS", "N", QString()},
        {"CUENTA CONTABLE", "S", QString()},
        {"DEBITO CONTABLE", "S", QString()},
        {"ITEM ", "S", QString()},
        {"ITEM", "S", QString()},
        {"BODEGA", "N", QString()},
        {"COD BODEGA", "N", QString()},
        {"TERCERO", "N", QString()},
        {"NIT TERCERO", "N", QString()},
        {"VENCE LOTE", "S", QString()},
        {"SUMA TOTAL ULTIMO", "N", QString()},
        {"STAND ITEM", "S", QString()},
    };
    int y = 100;
    for (const auto &c : casos) {
        item(13, p, Item{QString::fromUtf8(c.clave), 200, y, 60, QString::fromLatin1(c.repite), QStringLiteral("N"),
                         QStringLiteral("2")});
        y += 30;
    }
    const Impresion r = imprima(150);
    ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
    y = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(texto_en(r.doc, 200, y), c.esperado) << r.doc.texts().join(u'|').toStdString();
        y += 30;
    }
    // Nothing of the voucher on the paper.
    for (const char *t : {"146505", "143505", "TRASLADO"})
        EXPECT_FALSE(r.doc.findText(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(r.texto.contains(QStringLiteral("SURTIDO DE LA SALA"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty());
}

// A 14-line annulled transfer on 10 rows a page: the stamp on every page down to the lowest printed
// item, the totals where the lines end, no posting lines although it was posted, the titles, the PDF
// read back.
TEST_F(ImpresionTraslado, AnnulledStampTitlesAndThePdf)
{
    traslado_de(140, 14);
    anule(140);
    comprobante(140);
    const QString p = QStringLiteral("ITA");
    formato(13, p, 10, QStringLiteral("S"), 40);
    elemento(13, p, QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO TRASLADO"));
    item(13, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
    item(13, p, Item{QStringLiteral("IVA TOTAL"), 1200, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("2")});
    item(13, p, Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
    item(13, p, Item{QStringLiteral("CANTIDAD"), 1000, 400, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
    item(13, p, Item{QStringLiteral("CUENTA CONTABLE"), 100, 1300, 10, QStringLiteral("S")});
    item(13, p, Item{QStringLiteral("TOTAL DOCUMENTO"), 1400, 1800, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
    const Impresion r = imprima(140);
    ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
    ASSERT_EQ(r.doc.pageCount, 2);
    EXPECT_EQ(r.pdf, QDir(loc.installFolder()).filePath(QStringLiteral("Transferencia ITA000140.PDF")));
    EXPECT_EQ(r.texto.count(u'\f'), 2);
    // The report takes its second title when drawing: the document and the job carry it.
    EXPECT_EQ(r.doc.title, QStringLiteral("Transferencia  No. ITA000140"));
    EXPECT_EQ(r.trabajo.title, QStringLiteral("Transferencia  No. ITA000140"));
    // 1 + ... + 14 = 105 units at 1190 with VAT: 124950, VAT 19950.
    for (int pag = 1; pag <= 2; ++pag) {
        SCOPED_TRACE(pag);
        EXPECT_EQ(texto_en(r.doc, 1200, 300, pag), num("19950"));
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO TRASLADO"), pag));
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000140"), pag));
        // The stamp first of all, down to the lowest printed item.
        ASSERT_EQ(r.doc.count(print::Element::Image, pag), 1);
        const print::Element sello = r.doc.onPage(pag).constFirst();
        EXPECT_EQ(sello.kind, print::Element::Image);
        EXPECT_NEAR(sello.y + sello.height, 1800 * kEy, kEps);
        // No posting lines; the document's total only where the lines ended.
        EXPECT_FALSE(r.doc.findText(QStringLiteral("146505"), pag));
        EXPECT_EQ(r.doc.findText(num("124950"), pag).has_value(), pag == 2);
    }
    EXPECT_EQ(r.doc.texts(1).count(QStringLiteral("100101")), 10);
    EXPECT_EQ(r.doc.texts(2).count(QStringLiteral("100101")), 4);
    for (const QString &t : {QStringLiteral("ENCABEZADO TRASLADO"), QStringLiteral("000140"), num("124950"), num("19950")})
        EXPECT_TRUE(r.texto.contains(t)) << t.toStdString() << "\n" << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("146505")));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// F2 and Enter print on the prefix's layout; F10 neither prints nor closes the screen, and the
// general layout never stands in for the prefix's; Esc closes without printing.
TEST_F(ImpresionTraslado, F10DoesNothingAndOnlyThePrefixsLayoutPrints)
{
    traslado_de(160, 2);
    // Esc: nothing printed.
    Impresion r = imprima(160, Qt::Key_Escape);
    EXPECT_FALSE(r.impreso);
    EXPECT_TRUE(r.pdf.isEmpty());

    // F10: the screen stays, nothing printed, nothing said.
    const auto f10 = [&] {
        dialogs.clear();
        fdmInv->id_traslado = QStringLiteral("160");
        QPointer<Tfimprtrasferen> w =
            qobject_cast<Tfimprtrasferen *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen")));
        ASSERT_TRUE(w);
        w->impresor->salida_pdf = true;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << "F10 closed the screen";
        EXPECT_FALSE(w->impreso());
        EXPECT_EQ(w->impresor->documento().pageCount, 1);
        EXPECT_TRUE(w->impresor->documento().texts().isEmpty());
        EXPECT_TRUE(w->impresor->archivo_salida().isEmpty());
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        // The screen still prints with F2 afterwards (no layout here: it says so and closes).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_FALSE(w->isVisible());
        delete w;
    };

    // Only a general layout "0000" (the demo's): the transfer of prefix ITA finds no layout with F2,
    // and F10 does nothing.
    ASSERT_GT(dm.Velquor.selectValue(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 13 and PREF_PRE = '0000'")).toInt(), 0);
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        r = imprima(160, tecla);
        EXPECT_FALSE(r.impreso);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
    f10();

    // With the prefix's layout: F2 and Enter print on it; F10 still does nothing.
    formato(13, QStringLiteral("ITA"), 10, QStringLiteral("S"), 40);
    elemento(13, QStringLiteral("ITA"), QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO TRASLADO"));
    item(13, QStringLiteral("ITA"), Item{QStringLiteral("NUMERO"), 200, 100, 6});
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        r = imprima(160, tecla);
        EXPECT_TRUE(r.impreso);
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO TRASLADO")));
        EXPECT_FALSE(r.doc.findText(QStringLiteral("TRASLADO DE MERCANCIA")));
        EXPECT_TRUE(r.texto.contains(QStringLiteral("000160")));
    }
    f10();
}

// The demo's transfers print: the demo's general layout of type 13 carries the transfer's title and
// only the transfer's keywords, both warehouses, and nothing of the posting lines.
TEST_F(ImpresionTraslado, TheDemosTransfersPrintOnTheDemosGeneralLayout)
{
    traslado(170, QStringLiteral("0000"), QStringLiteral("000170"), tres_lineas(), QStringLiteral("N"),
             QStringLiteral("890900123"), QStringLiteral("Para la vitrina"));
    fdmInv->id_traslado = QStringLiteral("170");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen")));
    auto *p = qobject_cast<Tfimprtrasferen *>(w.get());
    ASSERT_NE(p, nullptr);
    // Every printed item of the layout is a keyword of the transfer.
    const QList<db::Row> datos = dm.Velquor.select(QStringLiteral("select DAFO_DATO, DAFO_REPITE from FORMATO_DATOS "
                                                                  "where TIDO_COD = 13 and PREF_PRE = '0000' and DAFO_IMPRIME = 'S'"));
    ASSERT_GT(datos.size(), 10);
    for (const db::Row &d : datos) {
        const QString dato = d.text(0);
        const Bloque bloque = d.text(1) == u"S" ? Bloque::Fila : Bloque::Pagina;
        EXPECT_NE(p->impresor->palabra(dato, bloque), nullptr) << dato.toStdString();
    }
    w.reset();

    dialogs.clear();
    const Impresion r = imprima(170, Qt::Key_F2);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("TRASLADO DE MERCANCIA"), QStringLiteral("000170"), QStringLiteral("SURTIDO DE LA SALA"),
                             QStringLiteral("REQ-13"), nombre_bodega("01"), nombre_bodega("02"), QStringLiteral("Destino:"),
                             QStringLiteral("890900123"), QStringLiteral("100101"), QStringLiteral("L-1"), num("23500"),
                             num("4142"), num("27642")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_FALSE(r.doc.findText(QStringLiteral("CONTABILIZACION")));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("TRASLADO DE MERCANCIA"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// The layout editor's "F8: Vista previa" of a transfer layout, in the program: the highest registered
// transfer of the layout's prefix.
class VistaPreviaTrasladoTest : public VistaPreviaFormatoTest {
protected:
    void traslado(int id, const char *pref, const char *numero)
    {
        exec("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_CONC, "
             "TRAN_ANULADO, TRAN_USUARIO) values (?, 13, ?, ?, '2026-12-10', '01', '02', 'TRASLADO DE MUESTRA', 'N', 'ADMIN')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, TRAS_FACTOR, TRAS_COSTO, "
             "TRAS_TOTAL, TRAS_ANULADO) values (?, 1, '100101', 4, 'UND', 1, 1000, 4000, 'N')",
             {id});
    }
};

TEST_F(VistaPreviaTrasladoTest, F8PrintsTheLatestTransferOfThePrefix)
{
    // The demo's general transfer layout.
    pruebe_vista_previa<Tfimprtrasferen>({13, QStringLiteral("0000"), "delete from TRASFERENCIAS where PREF_PRE = '0000'",
                                          QStringLiteral("Debe registrar antes al menos una transferencia."),
                                          [this](int id, const char *p, const char *n) { traslado(id, p, n); },
                                          []() -> QString & { return fdmInv->id_traslado; }, QSize(354, 140),
                                          {QStringLiteral("TRASLADO DE MERCANCIA"), QStringLiteral("TRASLADO DE MUESTRA")}});
}

}  // namespace impresion_traslado
