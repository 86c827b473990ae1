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

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace existencias_documento {

using entrada_fixture::EntradaTest;
using Aviso = VeredictoExistencia::Aviso;

const QString kCorto = QStringLiteral("la existencia del artículo A1 es insuficiente en la bodega 01");
const QString kReservada = QStringLiteral("La existencia del artículo A1 está reservada.");

TEST(PoliticaExistencias, EachPolicyDecidesAndSaysExactlyWhatTheLineCheckSays)
{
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
    DatosExistencia sin_control = datos("0");
    sin_control.maneja_existencia = false;
    DatosExistencia kit = datos("0");
    kit.ensamble = true;
    DatosExistencia ninguno;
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
        const VeredictoExistencia v =
            TfdmArt::decida_existencia(QStringLiteral("A1"), QStringLiteral("01"), dec(c.cantidad), c.reservas, c.datos, p);
        EXPECT_EQ(v.permitida, c.permitida);
        EXPECT_EQ(v.aviso, c.aviso);
        EXPECT_EQ(v.mensaje, c.mensaje);
        EXPECT_EQ(v.falta_minimo, c.falta_minimo);
    }
    // Without an item or a warehouse nothing is decided.
    PoliticaExistencias prohibir;
    prohibir.insuficiente = QStringLiteral("PROHIBIR");
    EXPECT_TRUE(TfdmArt::decida_existencia({}, QStringLiteral("01"), dec("5"), true, datos("0"), prohibir).permitida);
    EXPECT_TRUE(TfdmArt::decida_existencia(QStringLiteral("A1"), {}, dec("5"), true, datos("0"), prohibir).permitida);
}

class LineasDocumento : public EntradaTest {
protected:
    struct Linea {
        const char *articulo, *bodega, *cantidad, *factor;
        const char *anulado = "N";
    };
    // The lines of a new entry, in memory, in the order given.
    void lineas(db::ClientDataSet &det, const QList<Linea> &filas)
    {
        const documentos::Definicion &def = entradas::definicion();
        det.setCommandText(QStringLiteral("select * from ENTRADAS_DETALLE where ENTR_ID = -987654"));
        ASSERT_TRUE(det.open());
        // A line still without item is what the screen may hold before F2 drops it.
        det.setRequired(def.det.articulo, false);
        int item = 0;
        for (const Linea &l : filas) {
            ASSERT_TRUE(det.append());
            det.setValue(def.cab.id, 0);
            det.setValue(def.det.item, ++item);
            det.setValue(def.det.articulo, QString::fromLatin1(l.articulo));
            det.setValue(def.det.bodega, QString::fromLatin1(l.bodega));
            det.setValue(def.det.cantidad, l.cantidad ? QVariant::fromValue(dec(l.cantidad)) : QVariant());
            det.setValue(def.det.factor, l.factor ? QVariant::fromValue(dec(l.factor)) : QVariant());
            det.setValue(def.det.anulado, QString::fromLatin1(l.anulado));
            ASSERT_TRUE(det.post());
        }
    }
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
    EXPECT_EQ(texto(pedidos), (QStringList{"100101|01|41|1", "100101|02|1|2", "100102|01|9|6", "100201|01|2|0"}));
    EXPECT_EQ(QString::fromUtf8(documentos::lista_pedidos(pedidos)),
              QStringLiteral("100101;01;41\n100101;02;1\n100102;01;9\n100201;01;2\n"));
    EXPECT_EQ(documentos::linea_sin_cantidad(def, det), -1);
}

TEST_F(LineasDocumento, TheFirstLineWithoutQuantityInCodeOrderIsTheOneNamed)
{
    struct Caso {
        const char *caso;
        QList<Linea> filas;
        int fila;
    };
    const Caso casos[] = {
        {"a zero", {{"100201", "01", "2", "1"}, {"100101", "01", "0", "1"}}, 1},
        {"the lower code first", {{"100201", "01", "0", "1"}, {"100101", "01", "0", "1"}}, 1},
        {"an empty quantity", {{"100101", "01", "1", "1"}, {"100102", "01", nullptr, "1"}}, 1},
        {"an annulled line does not count", {{"100101", "01", "1", "1"}, {"100102", "01", "0", "1", "S"}}, -1},
        {"none", {{"100101", "01", "1", "1"}}, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
        lineas(det, c.filas);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(documentos::linea_sin_cantidad(entradas::definicion(), det), c.fila);
    }
}

}  // namespace existencias_documento
