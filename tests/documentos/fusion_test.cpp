// The merge of a document's lines by item, warehouse and lot, run on a record set of lines as F2
// hands it over; and a document stored without effect (a count) run through the save's steps without
// any screen: stored and printed, never marked pending, posted or copied.

#include "ajustes/ajuste_fixture.h"

#include "documents/definicion.h"
#include "documents/fusion.h"
#include "documents/grabacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace fusion {

using ajuste_fixture::AjusteTest;
using documentos::Paso;

// One line as the screen leaves it: item number, code, warehouse, quantity in its unit, unit,
// factor, lot.
struct Linea {
    int item;
    const char *articulo, *bodega, *cantidad, *unidad, *factor, *lote = "";
};

class FusionLineas : public AjusteTest {
protected:
    // The adjustment's lines in memory, in the order given.
    std::unique_ptr<db::ClientDataSet> lineas(const QList<Linea> &filas)
    {
        const documentos::Definicion &def = ajustes::definicion();
        auto det = std::make_unique<db::ClientDataSet>(dm.Velquor, QStringLiteral("det"));
        det->setCommandText(QStringLiteral("select * from AJUSTES_DETALLE where AJUS_ID = :ID"));
        det->setUpdateTable(def.tabla_detalle);
        det->setKeyFields({def.cab.id, def.det.item});
        det->setParam(QStringLiteral("ID"), 0);
        EXPECT_TRUE(det->open());
        // A line without an item as the merge may meet it (the screen drops an empty line it leaves).
        det->setRequired(def.det.articulo, false);
        det->setRequired(def.det.codigo, false);
        for (const Linea &l : filas) {
            EXPECT_TRUE(det->append());
            det->setValue(def.cab.id, 0);
            det->setValue(def.det.item, l.item);
            det->setValue(def.det.articulo, QString::fromLatin1(l.articulo));
            det->setValue(def.det.codigo, QString::fromLatin1(l.articulo));
            det->setValue(def.det.bodega, QString::fromLatin1(l.bodega));
            det->setValue(def.det.cantidad, QVariant::fromValue(dec(l.cantidad)));
            det->setValue(def.det.unidad, QString::fromLatin1(l.unidad));
            det->setValue(def.det.factor, QVariant::fromValue(dec(l.factor)));
            det->setValue(def.det.lote, *l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant());
            det->setValue(def.det.anulado, QStringLiteral("N"));
            EXPECT_TRUE(det->post());
        }
        return det;
    }
    // Each line as "item|code|warehouse|lot|quantity|unit|factor", in record order.
    static QStringList vea(db::ClientDataSet &det)
    {
        QStringList r;
        for (int i = 0; i < det.recordCount(); ++i) {
            det.setCurrentRow(i);
            QStringList c;
            for (const char *campo : {"AJUS_ITEM", "ARTI_COD", "BODE_COD", "AJUS_LOTE", "AJUS_EXNUE", "AJUS_UNIDAD", "AJUS_FACTOR"})
                c << det.text(QString::fromLatin1(campo)).trimmed();
            r << c.join(u'|');
        }
        return r;
    }
};

TEST_F(FusionLineas, EachItemWarehouseAndLotBecomesOneLineInTheBaseUnit)
{
    struct Caso {
        const char *caso;
        QList<Linea> lineas;
        QStringList esperadas;
        int borradas;
    };
    const Caso casos[] = {
        {"two boxes of twelve and five units: 29 units on the first line by number",
         {{3, "ZA2", "01", "5", "UND", "1"}, {1, "ZA2", "01", "2", "CAJA", "12"}},
         {QStringLiteral("1|ZA2|01||29|UND|1")},
         1},
        {"a lone line in boxes ends in units with factor 1",
         {{1, "ZA2", "01", "3", "CAJA", "12"}},
         {QStringLiteral("1|ZA2|01||36|UND|1")},
         0},
        {"an item kept by lots: each lot its line, the same lot summed",
         {{1, "ZA1", "01", "1", "CAJA", "12", "L1"}, {2, "ZA1", "01", "4", "UND", "1", "L2"}, {3, "ZA1", "01", "2", "UND", "1", "L1"}},
         {QStringLiteral("1|ZA1|01|L1|14|UND|1"), QStringLiteral("2|ZA1|01|L2|4|UND|1")},
         1},
        {"the same item in two warehouses: two lines",
         {{1, "ZA3", "01", "7", "UND", "1"}, {2, "ZA3", "02", "2", "UND", "1"}},
         {QStringLiteral("1|ZA3|01||7|UND|1"), QStringLiteral("2|ZA3|02||2|UND|1")},
         0},
        {"a line without an item is left as it was",
         {{1, "ZA3", "01", "7", "UND", "1"}, {2, "", "01", "9", "CAJA", "12"}, {3, "ZA3", "01", "1", "UND", "1"}},
         {QStringLiteral("1|ZA3|01||8|UND|1"), QStringLiteral("2||01||9|CAJA|12")},
         1},
        {"a plain item's lot does not part its lines",
         {{1, "ZA3", "01", "7", "UND", "1", "X"}, {2, "ZA3", "01", "1", "UND", "1", "Y"}},
         {QStringLiteral("1|ZA3|01|X|8|UND|1")},
         1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto det = lineas(c.lineas);
        const documentos::ResultadoFusion r = documentos::fusione_lineas(ajustes::definicion(), *det);
        EXPECT_TRUE(r.hecha);
        EXPECT_EQ(r.borradas, c.borradas);
        EXPECT_EQ(r.lecturas, 1);
        EXPECT_EQ(vea(*det), c.esperadas);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    }
    // Nothing was written: the merge works on the lines in memory.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE")), 0);
}

TEST_F(FusionLineas, TheItemsAreReadInOneStatementPerFiveHundredCodes)
{
    struct Caso {
        int codigos;
        int lecturas;
    };
    // Codes the company does not know count as codes all the same: each is read once.
    for (const Caso &c : {Caso{1, 1}, Caso{500, 1}, Caso{501, 2}, Caso{1000, 2}, Caso{1001, 3}}) {
        SCOPED_TRACE(c.codigos);
        QList<QByteArray> codigos;
        QList<Linea> filas;
        for (int i = 0; i < c.codigos; ++i)
            codigos << QByteArray("ZX") + QByteArray::number(i);
        for (int i = 0; i < c.codigos; ++i)
            filas << Linea{i + 1, codigos.at(i).constData(), "01", "1", "UND", "1"};
        // The first code once more: a repeated code is read once.
        filas << Linea{c.codigos + 1, codigos.first().constData(), "01", "2", "UND", "1"};
        const auto det = lineas(filas);
        const documentos::ResultadoFusion r = documentos::fusione_lineas(ajustes::definicion(), *det);
        EXPECT_TRUE(r.hecha);
        EXPECT_EQ(r.lecturas, c.lecturas);
        EXPECT_EQ(r.borradas, 1);
        EXPECT_EQ(det->recordCount(), c.codigos);
        det->setCurrentRow(0);
        EXPECT_EQ(det->text(QStringLiteral("AJUS_EXNUE")).trimmed(), QStringLiteral("3"));
    }
}

TEST_F(FusionLineas, NoLinesNoRead)
{
    const auto det = lineas({});
    const documentos::ResultadoFusion r = documentos::fusione_lineas(ajustes::definicion(), *det);
    EXPECT_TRUE(r.hecha);
    EXPECT_EQ(r.lecturas, 0);
    EXPECT_EQ(r.borradas, 0);
}

// --- a document without effect through the save's steps ------------------------------------------

// The steps with the print and the next document counted.
class PasosContados : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    void imprima(int id) override { impresas << id; }
    void siguiente() override { ++siguientes; }
    QList<int> impresas;
    int siguientes = 0;
};

class SinEfecto : public AjusteTest {
protected:
    // Header and one line of a new adjustment on prefix 0000 in memory: ZA3 in warehouse 01 counted
    // at 4 (its book stock is 10); `sin_efecto` is what AJUS_NOAJUSTAR holds.
    void prepare(db::ClientDataSet &cab, db::ClientDataSet &det, const char *sin_efecto)
    {
        const documentos::Definicion &def = ajustes::definicion();
        cab.setCommandText(QStringLiteral("select * from AJUSTES where AJUS_ID = :ID"));
        cab.setUpdateTable(def.tabla);
        cab.setKeyFields({def.cab.id});
        det.setCommandText(QStringLiteral("select * from AJUSTES_DETALLE where AJUS_ID = :AJUS_ID"));
        det.setUpdateTable(def.tabla_detalle);
        det.setKeyFields({def.cab.id, def.det.item});
        cab.addDetail(&det, {def.cab.id});
        cab.setParam(QStringLiteral("ID"), 0);
        ASSERT_TRUE(cab.open());
        for (const QString &c : {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"), QStringLiteral("TIDO_COD"),
                                 def.cab.bodega, def.cab.fecha})
            cab.setRequired(c, false);
        ASSERT_TRUE(cab.append());
        cab.setValue(QStringLiteral("TIDO_COD"), 14);
        cab.setValue(def.cab.id, 0);
        cab.setValue(QStringLiteral("PREF_PRE"), QStringLiteral("0000"));
        cab.setValue(def.cab.numero, QStringLiteral("000001"));
        cab.setValue(def.cab.fecha, fecha);
        cab.setValue(def.cab.bodega, QStringLiteral("01"));
        cab.setValue(def.cab.usuario, QStringLiteral("ADMIN"));
        cab.setValue(def.cab.anulado, QStringLiteral("N"));
        cab.setValue(def.cab.concepto, QStringLiteral("Conteo sin pantalla"));
        cab.setValue(QStringLiteral("AJUS_STAND"), QString());
        cab.setValue(QStringLiteral("AJUS_PASADA"), int(ajustes::Unica));
        cab.setValue(def.cab.sin_efecto, QString::fromLatin1(sin_efecto));
        ASSERT_TRUE(cab.post());
        ASSERT_TRUE(det.append());
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.item, 1);
        det.setValue(def.det.articulo, QStringLiteral("ZA3"));
        det.setValue(def.det.codigo, QStringLiteral("ZA3"));
        det.setValue(def.det.bodega, QStringLiteral("01"));
        det.setValue(def.det.cantidad, QVariant::fromValue(dec("4")));
        det.setValue(QStringLiteral("AJUS_EXANT"), QVariant::fromValue(dec("10")));
        det.setValue(def.det.unidad, QStringLiteral("UND"));
        det.setValue(def.det.factor, 1);
        det.setValue(def.det.anulado, QStringLiteral("N"));
        ASSERT_TRUE(det.post());
    }
};

// A count and the same document in effect, through the same steps: the count is stored and printed
// and the next document starts; it is never marked pending, posted, reviewed or copied (even with
// immediate replication on), and its lines move nothing. The document in effect runs every step.
TEST_F(SinEfecto, ACountIsStoredAndPrintedAndNeverMarkedPostedOrCopied)
{
    struct Caso {
        const char *sin_efecto;
        bool replica;   // immediate replication on (a count must not be copied)
        QList<Paso> pasos;
        int movimientos, comprobantes;
        QString existencia;   // ZA3's stock in warehouse 01 at the date after the save
    };
    const Caso casos[] = {
        {"S", true,
         {Paso::CierreLinea, Paso::Verificacion, Paso::Interfaz, Paso::Id, Paso::Escritura, Paso::Valoracion, Paso::Impresion,
          Paso::Siguiente},
         0, 0, QStringLiteral("10")},
        {"N", false,
         {Paso::CierreLinea, Paso::Verificacion, Paso::Interfaz, Paso::Id, Paso::Escritura, Paso::Valoracion, Paso::Contabilizacion,
          Paso::Revision, Paso::Pendiente, Paso::Copia, Paso::Impresion, Paso::Siguiente},
         1, 1, QStringLiteral("4")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sin_efecto);
        exec(QStringLiteral("delete from AJUSTES"));
        exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14"));
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001' where TIDO_COD = 14"));
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", c.replica ? "SI" : "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", c.replica ? "SI" : "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                     c.replica ? "INMEDIATA" : ""}});
        db::ClientDataSet cab(dm.Velquor, QStringLiteral("cab")), det(dm.Velquor, QStringLiteral("det"));
        prepare(cab, det, c.sin_efecto);
        if (HasFatalFailure())
            return;
        PasosContados pasos(ajustes::definicion(), &cab);
        documentos::GrabacionDocumento g(pasos);
        QList<Paso> vistos;
        g.al_paso = [&vistos](Paso p) { vistos << p; };
        dialogs.clear();
        const documentos::ResultadoGrabacion r = g.ejecute();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        ASSERT_TRUE(r.grabada);
        EXPECT_EQ(vistos, c.pasos);
        EXPECT_EQ(pasos.impresas, QList<int>{r.id});
        EXPECT_EQ(pasos.siguientes, 1);
        EXPECT_EQ(value(QStringLiteral("select AJUS_NOAJUSTAR from AJUSTES where AJUS_ID = ?"), {r.id}).toString(),
                  QString::fromLatin1(c.sin_efecto));
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE where AJUS_ID = ?"), {r.id}), 1);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = ?"), {r.id}),
                  c.movimientos);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = ?"),
                         {r.id}),
                  c.comprobantes);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14")), 0)
            << "a count is never marked; a document in effect had its mark removed by its posting";
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
        EXPECT_EQ(filas(QStringLiteral("select SALDO from SALDO_INVENTARIO('ZA3', '01', ?)"), {fecha}), QStringList{c.existencia});

        // F2 again on the stored document: nothing written, posted or printed; the next one starts.
        vistos.clear();
        const documentos::ResultadoGrabacion otra = g.ejecute();
        EXPECT_FALSE(otra.grabada);
        EXPECT_EQ(vistos, QList<Paso>{Paso::Siguiente});
        EXPECT_EQ(pasos.impresas.size(), 1);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_ID > 0")), 1);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14")), c.comprobantes);
    }
}

}  // namespace fusion
