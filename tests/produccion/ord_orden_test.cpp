// The production order typed by keys: the bill fill, the discharge key's rules, the set-up processes,
// the F5 key, and what a save leaves in stock and in the books, and what the annulment gives back.

#include "ord_fixture.h"

#include "platform/ui/datagrid.h"

#include <QGroupBox>

namespace {

using ord_fixture::OrdenTest;

class OrdOrdenTest : public OrdenTest {};

// Bill rows (ZC1, 2 a unit) and (ZC2, 0.5 a unit): 10 dozens give 240 and 60; 10 changed to 5 rebuilds
// every line (120 and 30), also after a line was changed by hand.
TEST_F(OrdOrdenTest, ord_llenado_de_composicion)
{
    setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}});
    Tfproduccion *w = abra_orden();
    ASSERT_TRUE(w);
    producto(w, QStringLiteral("ZP6"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    const int i = w->CbUnidad->findText(QStringLiteral("DOC"));
    ASSERT_GE(i, 0);
    w->CbUnidad->setCurrentIndex(i);
    emit w->CbUnidad->activated(i);
    cantidad(w, QStringLiteral("10"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(linea(w, 0, "PODE_CANT"), dec("240"));
    EXPECT_EQ(linea(w, 1, "PODE_CANT"), dec("60"));
    cantidad(w, QStringLiteral("5"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(linea(w, 0, "PODE_CANT"), dec("120"));
    EXPECT_EQ(linea(w, 1, "PODE_CANT"), dec("30"));
    // Weight: 5 x (250 / 1000).
    EXPECT_EQ(db::toDecimalOrZero(w->CEncabezado->value(QStringLiteral("PROR_PESO"))), dec("1.25"));
}

// A product without a bill: refused and cleared when the composition is locked, taken with no lines when
// it may be modified.
TEST_F(OrdOrdenTest, ord_producto_sin_composicion)
{
    struct Caso {
        const char *modificable;
        bool aceptado;
    };
    for (const Caso &c : {Caso{"NO", false}, Caso{"SI", true}}) {
        SCOPED_TRACE(c.modificable);
        setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", c.modificable}});
        dialogs.clear();
        Tfproduccion *w = abra_orden();
        ASSERT_TRUE(w);
        // A product with a bill and a weight first: the refused one must not keep its weight.
        producto(w, QStringLiteral("ZP6"));
        cantidad(w, QStringLiteral("4"));
        EXPECT_EQ(db::toDecimalOrZero(w->CEncabezado->value(QStringLiteral("PROR_PESO"))), dec("1"));
        producto(w, QStringLiteral("ZP4"));
        EXPECT_TRUE(w->CDetalle->isEmpty());
        if (!c.aceptado) {
            EXPECT_EQ(db::toDecimalOrZero(w->CEncabezado->value(QStringLiteral("PROR_PESO"))), dec("0"));
            EXPECT_EQ(w->EdPeso->text().trimmed(), QStringLiteral("0.00"));
        }
        EXPECT_EQ(infos().contains(QStringLiteral("El producto indicado no tiene una composición.")), !c.aceptado)
            << infos().join(" | ").toStdString();
        EXPECT_EQ(w->EdProducto->text().isEmpty(), !c.aceptado);
        w->close();
    }
}

// Leaving the product twice appends its set-up processes twice; F5 does nothing, the buttons show and hide.
TEST_F(OrdOrdenTest, ord_montaje_y_tecla_f5)
{
    Tfproduccion *w = abra_orden();
    ASSERT_TRUE(w);
    producto(w, QStringLiteral("ZP6"));
    EXPECT_EQ(w->CMontaje->recordCount(), 2);
    producto(w, QStringLiteral("ZP6"));
    EXPECT_EQ(w->CMontaje->recordCount(), 4);
    EXPECT_FALSE(w->GbMontaje->isVisible());
    tecla(w, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_FALSE(w->GbMontaje->isVisible());
    w->BtMontaje->click();
    EXPECT_TRUE(w->GbMontaje->isVisible());
    EXPECT_TRUE(w->BtContinuar->isVisible());
    tecla(w, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(w->GbMontaje->isVisible());
    w->BtContinuar->click();
    EXPECT_FALSE(w->GbMontaje->isVisible());
    // The set-up rows are stored with the order.
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_MONTAJE m join PRODUCCION_ORDEN o on o.PROR_ID = m.PROR_ID "
                                    "where o.PROR_ID > 0")),
              4);
}

// Discharge key off: a lot item without lot is taken, nothing is checked against stock, nothing moves
// and nothing is posted or left pending. On: the lot is asked for.
TEST_F(OrdOrdenTest, ord_descarga_apagada_y_encendida)
{
    struct Caso {
        bool descarga;
        bool grabada;
        const char *mensaje;
    };
    for (const Caso &c : {Caso{false, true, nullptr}, Caso{true, false, "Debe indicar un número de lote para el artículo."}}) {
        SCOPED_TRACE(c.descarga);
        descarga(c.descarga);
        // The lot item without stock enough and without lot.
        exec(QStringLiteral("update ARTICULOS_PRODUCTO set ARPR_CANT = 100 where ARTI_COD = 'ZP5'"));
        dialogs.clear();
        Tfproduccion *w = abra_orden();
        ASSERT_TRUE(w);
        producto(w, QStringLiteral("ZP5"));
        w->CDetalle->first();
        if (c.descarga && !w->CDetalle->isEmpty()) {
            // A lot was proposed for what there is: take it off, as a clerk would.
            w->CDetalle->edit();
            w->CDetalle->setValue(QStringLiteral("PODE_LOTE"), QVariant());
            w->CDetalle->post();
        }
        const bool grabada = grabe(w);
        EXPECT_EQ(grabada, c.grabada) << dialogs.texts().join(" | ").toStdString();
        if (c.mensaje)
            EXPECT_TRUE(infos().contains(QString::fromUtf8(c.mensaje))) << dialogs.texts().join(" | ").toStdString();
        else
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_EQ(movimientos_orden(), 0);
        EXPECT_EQ(comprobantes_orden(), 0);
        EXPECT_EQ(pendientes_orden(), 0);
        w->close();
    }
}

// With the discharge: two lines of one material (3 and 4 base units) are checked once on 7; the save
// takes them out of warehouse 01 at the average, posts one balanced voucher, and the annulment gives
// the stock back and takes the voucher away.
TEST_F(OrdOrdenTest, ord_descarga_existencias_y_anulacion)
{
    descarga(true);
    setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}});
    const db::Decimal antes1 = existencia("ZC1"), antes2 = existencia("ZC2");
    Tfproduccion *w = abra_orden();
    ASSERT_TRUE(w);
    producto(w, QStringLiteral("ZP6"));
    cantidad(w, QStringLiteral("2"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    const int id = w->ultima_grabacion().id;
    EXPECT_GT(id, 0);
    EXPECT_EQ(existencia("ZC1"), antes1 - dec("4"));
    EXPECT_EQ(existencia("ZC2"), antes2 - dec("1"));
    EXPECT_EQ(movimientos_orden(), 2);
    EXPECT_EQ(comprobantes_orden(), 1);
    EXPECT_EQ(pendientes_orden(), 0);
    EXPECT_EQ(value(QStringLiteral("select PROR_DESCARGA from PRODUCCION_ORDEN where PROR_ID = ?"), {id}).toString(), QStringLiteral("S"));
    comprobante_cuadrado(19, id);
    // Nothing is pending: the order discharged at opening.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_PENDIENTE(?)"), {id}), 0);

    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_ANULADO = 'S' where PROR_ID = ?"), {id});
    EXPECT_EQ(existencia("ZC1"), antes1);
    EXPECT_EQ(existencia("ZC2"), antes2);
    EXPECT_EQ(movimientos_orden(), 0);
    EXPECT_EQ(comprobantes_orden(), 0);
    // Never undone.
    EXPECT_ANY_THROW(admin.execute(QStringLiteral("update PRODUCCION_ORDEN set PROR_ANULADO = 'N' where PROR_ID = ?"), {id}));
}

}  // namespace
