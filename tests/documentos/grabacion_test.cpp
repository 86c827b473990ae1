// The save's steps run without any screen: a header and its lines made in record sets as the import
// or another program part would make them, and the same sequence F2 runs.

#include "entradas/entrada_fixture.h"

#include "documents/definicion.h"
#include "documents/grabacion.h"

namespace grabacion {

using documentos::Paso;
using entrada_fixture::EntradaTest;

class GrabacionSinPantalla : public EntradaTest {
protected:
    // Header and lines of a new entry of `cantidad` units of 100101 at `costo`, in memory.
    void prepare(db::ClientDataSet &cab, db::ClientDataSet &det, const char *cantidad, const char *costo)
    {
        const documentos::Definicion &def = entradas::definicion();
        cab.setCommandText(QStringLiteral("select * from ENTRADAS where ENTR_ID = :ID"));
        cab.setUpdateTable(def.tabla);
        cab.setKeyFields({def.cab.id});
        det.setCommandText(QStringLiteral("select * from ENTRADAS_DETALLE where ENTR_ID = :ENTR_ID"));
        det.setUpdateTable(def.tabla_detalle);
        det.setKeyFields({def.cab.id, def.det.item});
        cab.addDetail(&det, {def.cab.id});
        cab.setParam(QStringLiteral("ID"), 0);
        ASSERT_TRUE(cab.open());
        for (const QString &c : {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"),
                                 QStringLiteral("TIDO_COD"), def.cab.bodega, def.cab.fecha})
            cab.setRequired(c, false);
        ASSERT_TRUE(cab.append());
        cab.setValue(QStringLiteral("TIDO_COD"), 11);
        cab.setValue(def.cab.id, 0);
        cab.setValue(QStringLiteral("PREF_PRE"), QStringLiteral("0000"));
        cab.setValue(def.cab.numero, QStringLiteral("000001"));
        cab.setValue(def.cab.fecha, QDate(2026, 12, 12));
        cab.setValue(def.cab.bodega, QStringLiteral("01"));
        cab.setValue(def.cab.usuario, QStringLiteral("ADMIN"));
        cab.setValue(def.cab.anulado, QStringLiteral("N"));
        cab.setValue(QStringLiteral("ENTR_IMPTOS"), QStringLiteral("N"));
        cab.setValue(def.cab.nit, QStringLiteral("890900123"));
        cab.setValue(def.cab.tercero, QStringLiteral("PROVEEDOR DEMO"));
        ASSERT_TRUE(cab.post());
        ASSERT_TRUE(det.append());
        det.setValue(def.det.item, 1);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.articulo, QStringLiteral("100101"));
        det.setValue(def.det.codigo, QStringLiteral("100101"));
        det.setValue(def.det.bodega, QStringLiteral("01"));
        det.setValue(def.det.cantidad, QVariant::fromValue(dec(cantidad)));
        det.setValue(QStringLiteral("ENDE_UNIDAD"), QStringLiteral("UND"));
        det.setValue(QStringLiteral("ENDE_FACTOR"), 1);
        det.setValue(QStringLiteral("ENDE_COSTO"), QVariant::fromValue(dec(costo)));
        det.setValue(QStringLiteral("ENDE_TOTAL"), QVariant::fromValue(dec(cantidad) * dec(costo)));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        ASSERT_TRUE(det.post());
    }
};

// The steps with no print and no next document: what a program part without screens keeps.
class PasosSinPantalla : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    void imprima(int) override { ++impresiones; }
    void siguiente() override { ++siguientes; }
    int impresiones = 0, siguientes = 0;
};

TEST_F(GrabacionSinPantalla, TheStepsRunInTheirOrderAndWriteEverythingOnce)
{
    db::ClientDataSet cab(dm.Velquor, QStringLiteral("cab"));
    db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
    prepare(cab, det, "3", "1500");
    if (HasFatalFailure())
        return;
    PasosSinPantalla pasos(entradas::definicion(), &cab);
    documentos::GrabacionDocumento g(pasos);
    QList<Paso> vistos;
    g.al_paso = [&vistos](Paso p) { vistos << p; };
    const documentos::ResultadoGrabacion r = g.ejecute();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(r.grabada);
    EXPECT_EQ(vistos, (QList<Paso>{Paso::CierreLinea, Paso::Verificacion, Paso::Interfaz, Paso::Id, Paso::Escritura,
                                   Paso::Contabilizacion, Paso::Revision, Paso::Pendiente, Paso::Copia, Paso::Impresion,
                                   Paso::Siguiente}));
    EXPECT_GT(r.id, 0);
    EXPECT_GT(r.idc, 0);
    EXPECT_EQ(pasos.impresiones, 1);
    EXPECT_EQ(pasos.siguientes, 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = ?"), {r.id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"), {r.id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {r.id}),
              1);

    // Again: the stored document is neither written nor posted; only the next one starts.
    vistos.clear();
    const documentos::ResultadoGrabacion otra = g.ejecute();
    EXPECT_FALSE(otra.grabada);
    EXPECT_EQ(vistos, QList<Paso>{Paso::Siguiente});
    EXPECT_EQ(pasos.siguientes, 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11")), 1);
}

TEST_F(GrabacionSinPantalla, AStepThatRefusesStopsTheSequenceThere)
{
    struct Caso {
        const char *caso;
        Paso detenida;
        std::function<void(db::ClientDataSet &)> prepare;
    };
    const Caso casos[] = {
        {"no lines", Paso::Verificacion, [](db::ClientDataSet &det) { det.remove(); }},
        {"a line of an item the database does not know", Paso::Escritura,
         [](db::ClientDataSet &det) {
             det.edit();
             det.setValue(QStringLiteral("ARTI_COD"), QStringLiteral("NOEXISTE99"));
             det.post();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        db::ClientDataSet cab(dm.Velquor, QStringLiteral("cab"));
        db::ClientDataSet det(dm.Velquor, QStringLiteral("det"));
        prepare(cab, det, "2", "100");
        if (HasFatalFailure())
            return;
        c.prepare(det);
        PasosSinPantalla pasos(entradas::definicion(), &cab);
        documentos::GrabacionDocumento g(pasos);
        const documentos::ResultadoGrabacion r = g.ejecute();
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(r.detenida, c.detenida) << documentos::nombre_paso(r.detenida).toStdString();
        EXPECT_EQ(pasos.impresiones, 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO m join ENTRADAS e on e.ENTR_ID = m.MVAR_IDREF "
                                     "where m.MVAR_TIPODOC = 11")),
                  0);
        dialogs.clear();
    }
}

}  // namespace grabacion
