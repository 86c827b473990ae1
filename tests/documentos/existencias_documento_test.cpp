// The document's stock check: the company's policy decided over figures already read (the same
// decision and texts for a line and for a whole document), and a document's lines summed per item
// and warehouse in base units, visited in item-code order.

#include "entradas/entrada_fixture.h"

#include "documents/definicion.h"
#include "documents/existencias.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "stock/entrada.h"
#include "stock/traslado.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace existencias_documento {

using entrada_fixture::EntradaTest;
using Aviso = VeredictoExistencia::Aviso;

// The texts stop before the separator because it depends on where the message goes. A box takes a
// line break before "Disponible", while the status line takes a full stop and a space. kReservada
// already ends in a full stop, so its status text adds a space alone.
const QString kCorto = QStringLiteral("la existencia del artículo A1 es insuficiente en la bodega 01");
const QString kReservada = QStringLiteral("La existencia del artículo A1 está reservada.");

// A plain TEST with no fixture is enough, since the decision gets its figures and its policy as
// arguments. Each case states all four parts of the verdict, so a refusal with the wrong words or
// the wrong kind of notice fails too.
TEST(PoliticaExistencias, EachPolicyDecidesAndSaysExactlyWhatTheLineCheckSays)
{
    // The fields from insuficiente to reservas are what goes in, and the last four are the verdict
    // expected. falta_minimo true means the decision cannot be finished until the caller has read
    // the item's minimum.
    struct Caso {
        const char *caso;
        const char *insuficiente, *reservada;
        bool minimo_aviso;
        const char *cantidad;
        DatosExistencia datos;
        bool reservas;
        bool permitida;
        Aviso aviso;
        QString mensaje;
        bool falta_minimo;
    };
    // Builds the figures of an ordinary stocked item. An unset minimum and a minimum of "0" are
    // different inputs: the first means not yet read and makes the verdict ask for it, the second
    // means the item has none and gives no warning.
    auto datos = [](const char *existencia, const char *reservado = "0", std::optional<const char *> minimo = std::nullopt,
                    bool tuvo = true) {
        DatosExistencia d;
        d.articulo = true;
        d.maneja_existencia = true;
        d.tuvo_existencia = tuvo;
        d.existencia = dec(existencia);
        d.reservado = dec(reservado);
        if (minimo)
            d.minimo = dec(*minimo);
        return d;
    };
    // Three inputs that must pass 1000 units against no stock, even with both policies on
    // PROHIBIR: an item without stock control, a kit, and figures left at their defaults, which
    // stand for an item that was not found.
    DatosExistencia sin_control = datos("0");
    sin_control.maneja_existencia = false;
    DatosExistencia kit = datos("0");
    kit.ensamble = true;
    DatosExistencia ninguno;
    // The edges are exact. With 10 in stock, 10 passes and 11 is short. With 3 reserved, 10 - 3
    // leaves 7, so 8 is short of the free stock alone. With a minimum of 6, taking 5 leaves 5 and
    // warns, while taking 4 leaves 6 and does not. When several rules apply, a single message
    // comes out: short stock goes before reserved stock and before the minimum.
    const Caso casos[] = {
        {"short, prohibited", "PROHIBIR", "", false, "11", datos("10"), true, false, Aviso::Caja,
         kCorto + QStringLiteral("\nDisponible: 10.00"), false},
        {"equal is enough", "PROHIBIR", "", false, "10", datos("10"), true, true, Aviso::Ninguno, {}, false},
        {"short, warned on the status line", "AVISAR", "", false, "11", datos("10"), true, true, Aviso::Estado,
         kCorto + QStringLiteral(". Disponible: 10.00"), false},
        {"short, warned in a box", "AVISARG", "", false, "11", datos("10"), true, true, Aviso::Caja,
         kCorto + QStringLiteral("\nDisponible: 10.00"), false},
        {"short, no policy", "", "", false, "11", datos("10"), true, true, Aviso::Ninguno, {}, false},
        {"short below zero", "PROHIBIR", "", false, "1", datos("-2.5"), true, false, Aviso::Caja,
         kCorto + QStringLiteral("\nDisponible: -2.50"), false},
        {"reserved, prohibited", "", "PROHIBIR", false, "8", datos("10", "3"), true, false, Aviso::Caja,
         kReservada + QStringLiteral("\nDisponible: 7.00"), false},
        {"reserved, warned", "", "AVISAR", false, "8", datos("10", "3"), true, true, Aviso::Estado,
         kReservada + QStringLiteral(" Disponible: 7.00"), false},
        {"reserved not counted", "", "PROHIBIR", false, "8", datos("10", "3"), false, true, Aviso::Ninguno, {}, false},
        {"short first, then reserved", "AVISAR", "PROHIBIR", false, "11", datos("10", "3"), true, true, Aviso::Estado,
         kCorto + QStringLiteral(". Disponible: 10.00"), false},
        {"never stocked refuses whatever the policy", "AVISAR", "", false, "1", datos("0", "0", std::nullopt, false), true, false,
         Aviso::Caja, QStringLiteral("El artículo nunca ha tenido existencia en la bodega."), false},
        {"no stock control", "PROHIBIR", "PROHIBIR", true, "1000", sin_control, true, true, Aviso::Ninguno, {}, false},
        {"a kit", "PROHIBIR", "PROHIBIR", true, "1000", kit, true, true, Aviso::Ninguno, {}, false},
        {"no such item", "PROHIBIR", "PROHIBIR", true, "1000", ninguno, true, true, Aviso::Ninguno, {}, false},
        {"the minimum is to be read", "PROHIBIR", "", true, "5", datos("10"), true, true, Aviso::Ninguno, {}, true},
        {"below the minimum", "PROHIBIR", "", true, "5", datos("10", "0", "6"), true, true, Aviso::Estado,
         QStringLiteral("La existencia quedará bajo el mínimo."), false},
        {"at the minimum", "PROHIBIR", "", true, "4", datos("10", "0", "6"), true, true, Aviso::Ninguno, {}, false},
        {"no minimum", "PROHIBIR", "", true, "10", datos("10", "0", "0"), true, true, Aviso::Ninguno, {}, false},
        {"a warning of short stock comes before the minimum", "AVISAR", "", true, "11", datos("10", "0", "6"), true, true,
         Aviso::Estado, kCorto + QStringLiteral(". Disponible: 10.00"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        PoliticaExistencias p;
        p.insuficiente = QString::fromLatin1(c.insuficiente);
        p.reservada = QString::fromLatin1(c.reservada);
        p.avisar_minimo = c.minimo_aviso;
        // Called on the class without an object, so the line's check and the document's check can
        // share this one decision over figures each has read its own way.
        const VeredictoExistencia v =
            TfdmArt::decida_existencia(QStringLiteral("A1"), QStringLiteral("01"), dec(c.cantidad), c.reservas, c.datos, p);
        EXPECT_EQ(v.permitida, c.permitida);
        EXPECT_EQ(v.aviso, c.aviso);
        EXPECT_EQ(v.mensaje, c.mensaje);
        EXPECT_EQ(v.falta_minimo, c.falta_minimo);
    }
    // Without an item or a warehouse nothing is decided.
    PoliticaExistencias prohibir;
    // Under this policy 5 units against a stock of 0 would be refused if both codes were given, so
    // a pass in the two calls below can come only from the empty code.
    prohibir.insuficiente = QStringLiteral("PROHIBIR");
    EXPECT_TRUE(TfdmArt::decida_existencia({}, QStringLiteral("01"), dec("5"), true, datos("0"), prohibir).permitida);
    EXPECT_TRUE(TfdmArt::decida_existencia(QStringLiteral("A1"), {}, dec("5"), true, datos("0"), prohibir).permitida);
}

// Base of the tests that need document lines. It fills a record set in memory through the kind's
// definition, so the column names come from the same place the checked code takes them.
class LineasDocumento : public EntradaTest {
protected:
    // A null cantidad or factor leaves the column null, which is not the same input as "0".
    // anulado is "N" unless a case gives "S".
    struct Linea {
        const char *articulo, *bodega, *cantidad, *factor;
        const char *anulado = "N";
    };
    // The lines of a new entry, in memory, in the order given.
    void lineas(db::ClientDataSet &det, const QList<Linea> &filas)
    {
        const documentos::Definicion &def = entradas::definicion();
        // The id is one no entry is expected to have, so the query brings the table's columns and
        // no rows, and the record set holds just the lines appended below.
        det.setCommandText(QStringLiteral("select * from ENTRADAS_DETALLE where ENTR_ID = -987654"));
        // An ASSERT inside a helper leaves only the helper, not the test that called it. That is
        // why each caller looks at HasFatalFailure() right after lineas().
        ASSERT_TRUE(det.open());
        // A line still without item is what the screen may hold before F2 drops it.
        det.setRequired(def.det.articulo, false);
        int item = 0;
        for (const Linea &l : filas) {
            ASSERT_TRUE(det.append());
            det.setValue(def.cab.id, 0);
            // Item numbers start at 1, while the rows the checks report are record positions
            // starting at 0. The first line is item 1 and row 0.
            det.setValue(def.det.item, ++item);
            det.setValue(def.det.articulo, QString::fromLatin1(l.articulo));
            det.setValue(def.det.bodega, QString::fromLatin1(l.bodega));
            det.setValue(def.det.cantidad, l.cantidad ? QVariant::fromValue(dec(l.cantidad)) : QVariant());
            det.setValue(def.det.factor, l.factor ? QVariant::fromValue(dec(l.factor)) : QVariant());
            det.setValue(def.det.anulado, QString::fromLatin1(l.anulado));
            ASSERT_TRUE(det.post());
        }
    }
    // Writes each pair as "item|warehouse|quantity|row", so that one comparison covers the sums,
    // the order of the pairs and the position of the first line of each.
    static QStringList texto(const QList<documentos::PedidoExistencia> &pedidos)
    {
        QStringList t;
        for (const documentos::PedidoExistencia &p : pedidos)
            t << p.articulo + u'|' + p.bodega + u'|' + p.cantidad.toPlainString() + u'|' + QString::number(p.fila);
        return t;
    }
};

TEST_F(LineasDocumento, TheLinesAreSummedPerItemAndWarehouseInBaseUnitsInCodeOrder)
{
    db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
    // 3 boxes of 12 and 5 units of one item in one warehouse ask for 41; the same item in another
    // warehouse is a pair of its own; an annulled line and a line without item do not count.
    lineas(det, {{"100201", "01", "2", "1"},
                 {"100101", "01", "3", "12"},
                 {"100101", "02", "1", "1"},
                 {"100101", "01", "5", nullptr},
                 {"100102", "01", "7", "1", "S"},
                 {"", "01", "9", "1"},
                 {"100102", "01", "1.5", "6"}});
    if (HasFatalFailure())
        return;
    const documentos::Definicion &def = entradas::definicion();
    const QList<documentos::PedidoExistencia> pedidos = documentos::pedidos_documento(def, det);
    // For 100101 in warehouse 01, 3 x 12 + 5 = 41, the empty factor counting as 1, and its row is
    // 1, the first of its two lines. For 100102, the annulled 7 at row 4 is passed over and 1.5 x
    // 6 = 9 comes from row 6. Item 100201 was entered first but comes out last, because the order
    // is by code.
    EXPECT_EQ(texto(pedidos), (QStringList{"100101|01|41|1", "100101|02|1|2", "100102|01|9|6", "100201|01|2|0"}));
    // The list form carries item, warehouse and quantity without the row, and each pair ends in a
    // line break, the last one included.
    EXPECT_EQ(QString::fromUtf8(documentos::lista_pedidos(pedidos)),
              QStringLiteral("100101;01;41\n100101;02;1\n100102;01;9\n100201;01;2\n"));
    // -1 says that no line lacks a quantity. The line with an empty factor does not count as one,
    // since its quantity is 5.
    EXPECT_EQ(documentos::linea_sin_cantidad(def, det), -1);
}

TEST_F(LineasDocumento, TheFirstLineWithoutQuantityInCodeOrderIsTheOneNamed)
{
    struct Caso {
        const char *caso;
        QList<Linea> filas;
        int fila;
    };
    // In the second case both lines are zero and row 1 is expected, because 100101 sorts before
    // the 100201 of row 0. An empty quantity is reported like a zero, and an annulled zero is
    // passed over.
    const Caso casos[] = {
        {"a zero", {{"100201", "01", "2", "1"}, {"100101", "01", "0", "1"}}, 1},
        {"the lower code first", {{"100201", "01", "0", "1"}, {"100101", "01", "0", "1"}}, 1},
        {"an empty quantity", {{"100101", "01", "1", "1"}, {"100102", "01", nullptr, "1"}}, 1},
        {"an annulled line does not count", {{"100101", "01", "1", "1"}, {"100102", "01", "0", "1", "S"}}, -1},
        {"none", {{"100101", "01", "1", "1"}}, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new record set for each case, so the rows reported are positions within that case's
        // lines alone.
        db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
        lineas(det, c.filas);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(documentos::linea_sin_cantidad(entradas::definicion(), det), c.fila);
    }
}

// A kind whose lines carry no warehouse (the transfer): every line moves the header's warehouse, each
// item is one pair in it, and an item whose lines cancel out is named by its first line.
TEST_F(LineasDocumento, LinesWithoutAWarehouseColumnTakeTheHeadersWarehouse)
{
    const documentos::Definicion &def = traslados::definicion();
    // The rest of the test rests on this: an empty warehouse column in the definition is what
    // makes the header's warehouse apply.
    ASSERT_TRUE(def.det.bodega.isEmpty());
    db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
    det.setCommandText(QStringLiteral("select * from TRASFERENCIAS_DETALLE where TRAN_ID = -987654"));
    ASSERT_TRUE(det.open());
    struct LineaTraslado {
        const char *articulo, *cantidad, *factor;
    };
    // Item 100101 adds up to 3 x 12 + 5 = 41 from rows 1 and 2. Item 100201 has 5 at row 0 and -5
    // at row 3, so it sums to 0 although neither line is zero.
    const LineaTraslado filas[] = {{"100201", "5", "1"}, {"100101", "3", "12"}, {"100101", "5", "1"},
                                   {"100201", "-5", "1"}, {"100102", "2", "1"}};
    int item = 0;
    for (const LineaTraslado &l : filas) {
        ASSERT_TRUE(det.append());
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.item, ++item);
        det.setValue(def.det.articulo, QString::fromLatin1(l.articulo));
        det.setValue(def.det.cantidad, QVariant::fromValue(dec(l.cantidad)));
        det.setValue(def.det.factor, QVariant::fromValue(dec(l.factor)));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        ASSERT_TRUE(det.post());
    }
    const QList<documentos::PedidoExistencia> pedidos = documentos::pedidos_documento(def, det, QStringLiteral("02"));
    // The pair that sums to zero stays in the list instead of being dropped, which is what lets
    // pedido_en_cero find it afterwards.
    EXPECT_EQ(texto(pedidos), (QStringList{"100101|02|41|1", "100102|02|2|4", "100201|02|0|0"}));
    // No line is left without quantity, but 100201 moves nothing: its first line is named.
    EXPECT_EQ(documentos::linea_sin_cantidad(def, det), -1);
    // The result is the line's row and not the place in the list: 100201 is the third pair, at
    // index 2, but its first line is row 0.
    EXPECT_EQ(documentos::pedido_en_cero(pedidos), 0);
    // The kinds whose lines name their warehouse are not moved by the header's.
    db::ClientDataSet entrada(dm.Velquor, QStringLiteral("entrada"));
    lineas(entrada, {{"100101", "01", "2", "1"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(texto(documentos::pedidos_documento(entradas::definicion(), entrada, QStringLiteral("02"))),
              QStringList{"100101|01|2|0"});
}

// The document's check against the database: the lines' pairs asked in one statement, the policy
// of the line's check applied to each, the first refusal in code order named with its line.
class ExistenciasDocumento : public LineasDocumento {
protected:
    // One date serves both the ledger sums and the checks. If they differed, a movement between
    // the two dates would make the expected stock and the checked stock disagree.
    static constexpr const char *kFecha = "2026-12-31";
    QDate fecha() const { return QDate::fromString(QString::fromLatin1(kFecha), Qt::ISODate); }
    // The stock of an item in a warehouse at the check's date, from the ledger.
    db::Decimal saldo(const char *articulo, const char *bodega)
    {
        // Annulled movements are left out and those of the date itself count. An item without
        // movements gives 0 rather than null, so the callers can do arithmetic with the result.
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where ARTI_COD = ? "
                                                        "and BODE_COD = ? and MVAR_ANULADO = 'N' and MVAR_FECHA <= ?"),
                                         {QString::fromLatin1(articulo), QString::fromLatin1(bodega), fecha()}));
    }
    // Formats the figure with the function of the class that holds the line's check, so the
    // expected texts follow its decimals instead of repeating them here.
    static QString disponible(const db::Decimal &d) { return QStringLiteral("Disponible: ") + TfdmArt::formato_cantidad(d); }
    // Sets the three policies together. With the reserved one empty and the minimum warning off,
    // short stock alone decides, and nothing stays from the case before.
    void politica(const char *insuficiente)
    {
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", insuficiente},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", ""},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"}});
    }
    TfdmArt art;
};

TEST_F(ExistenciasDocumento, F2AsksOnceForEveryPairAndReportsTheFirstShortItemInCodeOrder)
{
    // Items with stock of their own: the demo's entries go with the fixture.
    const db::Decimal s1 = saldo("100102", "01"), s2 = saldo("100103", "01");
    // The cases split this stock into a line of 5 and a line with the rest. With 5 or less the
    // second line would be zero or negative, and the refusal would be about something else.
    ASSERT_GT(s1, db::Decimal(5));
    ASSERT_GT(s2, db::Decimal(0));
    // With a stock of 20, f1 is 15 and mas1 is 16. Added to the line of 5 they ask 20, which just
    // passes, and 21, which is one too many.
    const QString f1 = (s1 - db::Decimal(5)).toPlainString(), mas1 = (s1 - db::Decimal(4)).toPlainString();
    const QString f2 = s2.toPlainString(), mas2 = (s2 + db::Decimal(1)).toPlainString();
    // Linea keeps bare pointers, so these byte arrays own the text and must live as long as the
    // cases that point into them.
    const QByteArray a1 = f1.toLatin1(), b1 = mas1.toLatin1(), a2 = f2.toLatin1(), b2 = mas2.toLatin1();
    const QString corto1 = QStringLiteral("la existencia del artículo 100102 es insuficiente en la bodega 01\n") + disponible(s1);
    const QString corto2 = QStringLiteral("la existencia del artículo 100103 es insuficiente en la bodega 01\n") + disponible(s2);
    struct Caso {
        const char *caso, *politica;
        QList<Linea> filas;
        bool permitida;
        const char *articulo;
        int fila;
        QStringList cajas;
    };
    // Item 100103 is entered first in the cases, yet the boxes are expected in code order. Under
    // PROHIBIR the check stops at its first refusal, so one box appears; under AVISARG it goes on
    // and shows one for each short pair. The zero line likewise gives a single box, without the
    // shortage of 100103.
    const Caso casos[] = {
        // Two lines of one item ask their sum: the whole stock passes.
        {"the stock exactly", "PROHIBIR", {{"100103", "01", a2.constData(), "1"}, {"100102", "01", a1.constData(), "1"}, {"100102", "01", "5", "1"}},
         true, "", -1, {}},
        // One unit more of each: only the first in code order is reported, on its first line.
        {"two short items", "PROHIBIR", {{"100103", "01", b2.constData(), "1"}, {"100102", "01", "5", "1"}, {"100102", "01", b1.constData(), "1"}},
         false, "100102", 1, {corto1}},
        {"warned in a box, each pair", "AVISARG", {{"100103", "01", b2.constData(), "1"}, {"100102", "01", b1.constData(), "1"}, {"100102", "01", "5", "1"}},
         true, "", -1, {corto1, corto2}},
        {"a zero line comes first", "PROHIBIR", {{"100103", "01", b2.constData(), "1"}, {"100102", "01", "0", "1"}},
         false, "100102", 1, {documentos::kCantidadEnCero}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        politica(c.politica);
        db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
        lineas(det, c.filas);
        if (HasFatalFailure())
            return;
        // Empties the record of dialogs, so infos() below holds the boxes of this call and none
        // from the previous case.
        dialogs.clear();
        const documentos::ResultadoExistencias r =
            documentos::existencias_documento(entradas::definicion(), det, fecha(), true);
        EXPECT_EQ(r.permitida, c.permitida);
        EXPECT_EQ(r.articulo, QString::fromLatin1(c.articulo));
        EXPECT_EQ(r.fila, c.fila);
        EXPECT_EQ(infos(), c.cajas);
        if (!c.permitida)
            EXPECT_EQ(r.mensaje, c.cajas.value(0));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }
}

TEST_F(ExistenciasDocumento, TheDocumentAndTheLineDecideAlike)
{
    // The same quantity asked by one line's check and by the document's: the same verdict and words,
    // also for a warehouse where the item never had stock.
    const QString nunca = value(QStringLiteral("select first 1 b.BODE_COD from BODEGA b where not exists (select 1 from SALDOS_BODEGA s "
                                               "where s.ARTI_COD = '100101' and s.BODE_COD = b.BODE_COD) order by 1"))
                              .toString()
                              .trimmed();
    // Without this, an empty code would reach both checks, which decide nothing without a
    // warehouse, and they would agree without having tested a thing.
    ASSERT_FALSE(nunca.isEmpty());
    const db::Decimal s1 = saldo("100101", "01");
    const QByteArray justo = s1.toPlainString().toLatin1(), mas = (s1 + db::Decimal(1)).toPlainString().toLatin1();
    const QByteArray bod = nunca.toLatin1();
    // The item's kit mark: 'N' as the demo has it; a kit keeps no stock of its own; a mark left empty
    // is the column's default, not a kit.
    struct Caso {
        const char *politica, *bodega, *cantidad;
        const char *ensamble = "N";
    };
    const Caso casos[] = {{"PROHIBIR", "01", justo.constData()}, {"PROHIBIR", "01", mas.constData()},
                          {"AVISARG", "01", mas.constData()},    {"AVISAR", "01", mas.constData()},
                          {"", "01", mas.constData()},           {"AVISAR", bod.constData(), "1"},
                          {"PROHIBIR", "01", mas.constData(), "S"}, {"PROHIBIR", "01", mas.constData(), nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.politica) + " " + c.bodega + " " + c.cantidad + " " + (c.ensamble ? c.ensamble : "null"));
        // Runs for each case, including those with "N", so a kit mark or a null set by one case
        // does not carry over to the next.
        exec(QStringLiteral("update ARTICULO set ARTI_ENSAMBLE = ? where ARTI_COD = '100101'"),
             {c.ensamble ? QVariant(QString::fromLatin1(c.ensamble)) : QVariant()});
        politica(c.politica);
        dialogs.clear();
        linea.showText(QString());
        // The line's check goes first and its boxes and status text are copied at once, because
        // the same dialogs and status line are cleared and used again for the document's check.
        const bool linea_pasa = art.existencia_insuficiente(QStringLiteral("100101"), QString::fromLatin1(c.bodega), fecha(),
                                                            dec(c.cantidad), QStringLiteral("UND"), true);
        const QStringList cajas_linea = infos();
        const QString estado_linea = warning();
        db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
        // The factor is 1, so the document asks in base units exactly the quantity given to the
        // line's check.
        lineas(det, {{"100101", c.bodega, c.cantidad, "1"}});
        if (HasFatalFailure())
            return;
        dialogs.clear();
        linea.showText(QString());
        const documentos::ResultadoExistencias r = documentos::existencias_documento(entradas::definicion(), det, fecha(), true);
        EXPECT_EQ(r.permitida, linea_pasa);
        EXPECT_EQ(infos(), cajas_linea);
        EXPECT_EQ(warning(), estado_linea);
        // Only a kit passes what is not there.
        if (QByteArray(c.politica) == "PROHIBIR" && QByteArray(c.cantidad) == mas)
            EXPECT_EQ(r.permitida, c.ensamble && QByteArray(c.ensamble) == "S");
    }
}

TEST_F(ExistenciasDocumento, InsideTheWriteAPairLeftBelowZeroIsRefusedUnderProhibition)
{
    const db::Decimal s1 = saldo("100101", "01");
    // With no stock the first line would ask for zero, and the case without another exit would not
    // show that taking everything is allowed.
    ASSERT_GT(s1, db::Decimal(0));
    // The document takes all the stock; another exit in the same transaction (another clerk's, which
    // the write waited for) takes one unit more.
    const QByteArray todo = s1.toPlainString().toLatin1();
    db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
    // The second line asks for one unit of an item that no exit below touches, so a refusal must
    // name 100101 and not just any pair of the document.
    lineas(det, {{"100101", "01", todo.constData(), "1"}, {"100102", "01", "1", "1"}});
    if (HasFatalFailure())
        return;
    struct Caso {
        const char *politica;
        const char *otra;   // what the other exit takes (null: none)
        bool permitida;
    };
    // The first case leaves the stock at exactly 0, which is allowed. The others leave it at -1,
    // and only PROHIBIR refuses that; both warning policies let the write go on.
    const Caso casos[] = {{"PROHIBIR", nullptr, true}, {"PROHIBIR", "1", false}, {"AVISARG", "1", true}, {"AVISAR", "1", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.politica) + (c.otra ? " with the other exit" : ""));
        politica(c.politica);
        // Each case has its own transaction, undone before the next, so ids 9901 and 9902 can be
        // inserted again and s1 remains the right starting stock.
        db::Transaction tr(dm.Velquor);
        auto sql = [&tr](const QString &texto, const QVariantList &valores) {
            db::Statement s(tr, texto);
            s.bindAll(valores);
            s.execute();
        };
        // The document's own rows, as its write leaves them: an exit of what its lines ask.
        sql(QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_ANULADO, SALI_USUARIO) "
                           "values (9901, 12, '0000', '01', '009901', ?, 'N', 'ADMIN')"),
            {fecha()});
        sql(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_FACTOR, SADE_ANULADO) "
                           "values (9901, 1, '100101', '01', ?, 1, 'N')"),
            {QVariant::fromValue(s1)});
        if (c.otra) {
            sql(QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_ANULADO, "
                               "SALI_USUARIO) values (9902, 12, '0000', '01', '009902', ?, 'N', 'ADMIN')"),
                {fecha()});
            sql(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_FACTOR, SADE_ANULADO) "
                               "values (9902, 1, '100101', '01', ?, 1, 'N')"),
                {QVariant::fromValue(dec(c.otra))});
        }
        // The check receives the write's own transaction because it has to see the exits inserted
        // above, which are not committed. The stock it reads has the document's quantity already
        // taken off, so it looks for a balance below zero instead of comparing the request again.
        const documentos::ResultadoExistencias r =
            documentos::existencias_en_escritura(tr, entradas::definicion(), det, fecha(), true);
        // Undone before the expectations, since r already carries the verdict and its text.
        // Nothing of the case stays in the database whichever expectation fails.
        tr.rollback();
        EXPECT_EQ(r.permitida, c.permitida);
        if (!c.permitida) {
            EXPECT_EQ(r.articulo, QStringLiteral("100101"));
            EXPECT_EQ(r.fila, 0);
            // What F2 would say now: the stock without this document.
            EXPECT_EQ(r.mensaje, QStringLiteral("la existencia del artículo 100101 es insuficiente en la bodega 01\n") +
                                     disponible(s1 - dec(c.otra)));
        }
        // Covers the warning policies too: under AVISARG the same shortage opens a box when F2
        // checks it, but here the transaction is open and the check must stay silent.
        EXPECT_TRUE(dialogs.calls().isEmpty()) << "nothing is shown inside the write";
    }
}

}  // namespace existencias_documento
