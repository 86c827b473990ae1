// The material exit, driven by keys: the proposal of what the order still has pending, the stock of
// each item and warehouse checked in base units at F2, lots, the confirmation that puts an exit into
// effect from its consultation, the annulment, the quality readings.

#include "produccion/sal_fixture.h"

#include "platform/ui/datagrid.h"

#include <QAbstractItemView>
#include <QGroupBox>

namespace sal {

using db::Decimal;

class SalSalida : public sal_fixture::SalidaProdTest {};

// From an order that took nothing out of stock: one line per pending item, valued at the average and
// weighed; F2 takes them out of the order's warehouse, posts both books, hands the exit to its print and
// closes; nothing is pending afterwards.
TEST_F(SalSalida, sal_propuesta_de_una_orden_sin_descarga)
{
    orden(501, "3");
    QString impresa;
    entrada_fixture::Registro impresion(QStringLiteral("Tfimprproduccionsal"), [&impresa] { impresa = fdmInv->id_salida_produccion; });
    QPointer<Tfproduccionsal> w = abra_salida(501);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Salidas de materia prima adicionales"));
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("OrdenProd"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000000501"));
    EXPECT_EQ(w->EdProducto->text(), QStringLiteral("ZP6"));
    EXPECT_EQ(w->EdNomCliente->text(), QStringLiteral("CLIENTE DE PRUEBA"));
    EXPECT_TRUE(w->CkConfirmado->isChecked());
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("01"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    const struct {
        const char *articulo, *cant, *costo, *total, *peso;
    } esperadas[] = {{"ZC1", "6", "100", "600", "1.5"}, {"ZC2", "1.5", "50", "75", "0"}};   // ZC2 has no weight: 0
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texto_columna(w, i, "ARTI_COD"), QString::fromLatin1(esperadas[i].articulo));
        EXPECT_EQ(texto_columna(w, i, "BODE_COD"), QStringLiteral("01"));
        EXPECT_EQ(texto_columna(w, i, "PRSA_UNIDAD"), QStringLiteral("UND"));
        EXPECT_EQ(columna(w, i, "PRSA_CANT"), dec(esperadas[i].cant));
        EXPECT_EQ(columna(w, i, "PRSA_COSTO"), dec(esperadas[i].costo));
        EXPECT_EQ(columna(w, i, "PRSA_TOTAL"), dec(esperadas[i].total));
        EXPECT_EQ(columna(w, i, "PRSA_PESO"), dec(esperadas[i].peso));
    }
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the screen closes after its save";
    ASSERT_GT(id, 0);
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_EQ(existencia("ZC1"), dec("94"));
    EXPECT_EQ(existencia("ZC2"), dec("98.5"));
    EXPECT_EQ(movimientos_salida(id), 2);
    EXPECT_EQ(comprobantes_salida(id), 1);
    comprobante_cuadrado(28, id);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 28")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_PENDIENTE(501)")), 0);
    EXPECT_EQ(value(QStringLiteral("select PRSA_PREF || PRSA_NUMERO from PRODUCCION_SALIDA_ENC where PRSA_ID = ?"), {id}).toString(),
              QStringLiteral("0000000001"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 28 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {id}), 1);
}

// Nothing pending: the message, and the exit opens empty (a line typed still saves). An exit not
// confirmed delivered nothing, so the order's materials are still proposed.
TEST_F(SalSalida, sal_sin_pendientes)
{
    const QString mensaje = QStringLiteral("El producto indicado no tiene una composición o no hay pendientes.");
    struct Caso {
        const char *nombre;
        const char *descarga;
        const char *confirmada;   // an earlier exit of the whole order: "S" / "N"; null: none
        bool pendiente;
    } casos[] = {
        {"orden que descargó al abrir", "S", nullptr, false},
        {"todo entregado por una salida confirmada", "N", "S", false},
        {"una salida sin confirmar no entrega", "N", "N", true},
    };
    int orden_id = 600;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++orden_id;
        orden(orden_id, "1", c.descarga);
        if (c.confirmada) {
            exec(QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, PRSA_CONFIRMA) "
                                "values (?, ?, 'SX', ?, current_date, ?)"),
                 {orden_id + 9000, orden_id, QStringLiteral("%1").arg(orden_id, 6, 10, QLatin1Char('0')), QString::fromLatin1(c.confirmada)});
            exec(QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, ARTI_COD, PRSA_CANT, PRSA_FACTOR) values "
                                "(?, 1, 'ZC1', 2, 1)"),
                 {orden_id + 9000});
            exec(QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, ARTI_COD, PRSA_CANT, PRSA_FACTOR) values "
                                "(?, 2, 'ZC2', 0.5, 1)"),
                 {orden_id + 9000});
        }
        dialogs.clear();
        QPointer<Tfproduccionsal> w = abra_salida(orden_id);
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        if (c.pendiente) {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_EQ(w->CDetalle->recordCount(), 2);
        } else {
            EXPECT_EQ(infos(), QStringList{mensaje});
            EXPECT_EQ(w->CDetalle->recordCount(), 0);
        }
        // Nothing typed: F2 writes nothing and says nothing.
        if (!c.pendiente) {
            dialogs.clear();
            tecla(w, Qt::Key_F2);
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_SALIDA_ENC where PROR_ID = ? and PRSA_PREF = '0000'"),
                             {orden_id}),
                      0);
        }
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
    }
}

// Opened without an active order (nothing handed, an order concluded or annulled meanwhile): the
// search's words, and the screen closes; nothing is written.
TEST_F(SalSalida, sal_sin_orden_activa)
{
    orden(611, "1", "N", "O");
    orden(612, "1");
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_ANULADO = 'S' where PROR_ID = 612"));
    for (int id : {0, 611, 612, 999}) {
        SCOPED_TRACE(id);
        dialogs.clear();
        fdmInv->id_orden_produccion = id ? QString::number(id) : QString();
        QPointer<Tfproduccionsal> w = ui::ScreenBase::create<Tfproduccionsal>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::processEvents();
        if (w)
            w->active();
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pueden hacer salidas sobre una orden que no está activa.")});
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        cierre_ventanas();
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_SALIDA_ENC")), 0);
}

// Another user concludes the order while the exit is being saved: the save waits for the order's row,
// then finds the order no longer active and writes nothing; the exit stays on the screen.
TEST_F(SalSalida, sal_orden_retenida_por_otro_usuario)
{
    orden(951, "1");
    QPointer<Tfproduccionsal> w = abra_salida(951);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    dialogs.clear();
    {
        entrada_fixture::OtroUsuarioRetiene otro(admin.params(), dm.Velquor,
                                                 QStringLiteral("update PRODUCCION_ORDEN set PROR_ESTADO = 'O' where PROR_ID = ?"), {951});
        EXPECT_FALSE(grabe_salida(w));
        EXPECT_TRUE(otro.espero()) << "the save waited for the order's row";
    }
    EXPECT_TRUE(dialogs.texts().join(" | ").contains(QStringLiteral("No se pueden hacer salidas sobre una orden que no está activa.")))
        << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(salidas(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 28")), 0);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
}

// Two lines of one item, 2 dozens (factor 12) and 5 units, are 29 units of the item at F2: with 29 in
// the warehouse they pass; once another user took one, F2 refuses and writes nothing; given back, F2
// saves and the warehouse is left at 0.
TEST_F(SalSalida, sal_existencia_por_articulo_en_unidades_base)
{
    const QDate antes = db::Clock::today().addDays(-5);
    // (The order took its materials out when it was saved.)
    orden(701, "1", "S");
    grabe(14, 990, "ZC1", "01", antes, (dec("29") - existencia("ZC1")).toPlainString().toLatin1().constData());
    ASSERT_EQ(existencia("ZC1"), dec("29"));
    QPointer<Tfproduccionsal> w = abra_salida(701);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->CDetalle->recordCount(), 0);
    // The quantity, then the unit (Enter then passes the computed columns and opens the next line).
    linea_nueva(w);
    en_celda(w, QStringLiteral("PRSA_CODBAR"), QStringLiteral("ZC1"));
    en_celda(w, QStringLiteral("PRSA_CANT"), QStringLiteral("2"));
    elija_unidad(w, QStringLiteral("DOC"));
    ASSERT_GE(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(columna(w, 0, "PRSA_FACTOR"), dec("12")) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(columna(w, 0, "PRSA_COSTO"), dec("1200"));
    EXPECT_EQ(columna(w, 0, "PRSA_TOTAL"), dec("2400"));
    EXPECT_EQ(columna(w, 0, "PRSA_PESO"), dec("6"));
    if (w->CDetalle->recordCount() < 2)
        linea_nueva(w);
    en_celda(w, QStringLiteral("PRSA_CODBAR"), QStringLiteral("ZC1"));
    en_celda(w, QStringLiteral("PRSA_CANT"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w)) << dialogs.texts().join(" | ").toStdString();
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(columna(w, 1, "PRSA_CANT"), dec("5"));
    EXPECT_EQ(columna(w, 1, "PRSA_FACTOR"), dec("1"));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();

    grabe(14, 991, "ZC1", "01", antes, "-1");
    dialogs.clear();
    EXPECT_FALSE(grabe_salida(w));
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(dialogs.texts().isEmpty()) << "the stock check's refusal";
    EXPECT_EQ(salidas(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28")), 0);

    grabe(14, 992, "ZC1", "01", antes, "1");
    dialogs.clear();
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(existencia("ZC1"), dec("0"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28 and "
                                                      "MVAR_IDREF = ?"),
                                        {id})),
              dec("-29"));
}

// One item taken from two warehouses: each warehouse's stock holds its own lines (97 of the 98 in 01 and
// the 3 of 02 pass; 100 against 01 alone would not).
TEST_F(SalSalida, sal_existencia_por_bodega)
{
    const QDate antes = db::Clock::today().addDays(-5);
    grabe(14, 993, "ZC1", "02", antes, "3", "100");
    orden(702, "1", "S");
    QPointer<Tfproduccionsal> w = abra_salida(702);
    ASSERT_FALSE(w.isNull());
    // (The order took 2 of the 100 when it was saved.)
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("97"));
    ASSERT_TRUE(poste_linea(w));
    linea_nueva(w);
    en_celda(w, QStringLiteral("PRSA_CODBAR"), QStringLiteral("ZC1"));
    en_celda(w, QStringLiteral("BODE_COD"), QStringLiteral("02"));
    en_celda(w, QStringLiteral("PRSA_CANT"), QStringLiteral("3"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(existencia("ZC1"), dec("1"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = 'ZC1' "
                                                      "and BODE_COD = '02'"))),
              dec("0"));
}

// A lot-controlled item gets its lot proposed as its quantity is typed (the oldest lot with stock); the
// line of another item keeps no lot.
TEST_F(SalSalida, sal_lote_propuesto)
{
    grabe(14, 994, "ZL1", "01", db::Clock::today().addDays(-2), "10", "20", QStringLiteral("L2"), QDate(2032, 1, 31));
    orden(703, "1", "S");
    QPointer<Tfproduccionsal> w = abra_salida(703);
    ASSERT_FALSE(w.isNull());
    digite_linea(w, QStringLiteral("ZL1"), QStringLiteral("5"));
    EXPECT_EQ(valor(w, QStringLiteral("PRSA_CANT")), dec("5"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("PRSA_LOTE")).trimmed(), QStringLiteral("L1"));
    en_celda(w, QStringLiteral("PRSA_CANT"), QStringLiteral("7"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("PRSA_LOTE")).trimmed(), QStringLiteral("L1"));
    ASSERT_TRUE(poste_linea(w)) << dialogs.texts().join(" | ").toStdString();
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("1"));
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("PRSA_LOTE")).trimmed().isEmpty()) << "no lot for an item without lots";
    ASSERT_TRUE(poste_linea(w)) << dialogs.texts().join(" | ").toStdString();
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select PRSA_LOTE from PRODUCCION_SALIDA_DET where PRSA_ID = ? and ARTI_COD = 'ZL1'"), {id})
                  .toString()
                  .trimmed(),
              QStringLiteral("L1"));
}

// Not confirmed: stored and printed, no stock, no voucher, nothing delivered. Its consultation (the
// documents search's flag) keeps the lines as stored, takes the supervisor and "Confirmado"; confirmed
// there, the exit leaves stock and is posted once; then it only prints, and the database refuses to
// take the confirmation back.
TEST_F(SalSalida, sal_confirmacion_desde_la_consulta)
{
    orden(801, "2");
    QString impresa;
    entrada_fixture::Registro impresion(QStringLiteral("Tfimprproduccionsal"), [&impresa] { impresa = fdmInv->id_salida_produccion; });
    QPointer<Tfproduccionsal> w = abra_salida(801);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    w->CkConfirmado->setChecked(false);
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_EQ(value(QStringLiteral("select PRSA_CONFIRMA from PRODUCCION_SALIDA_ENC where PRSA_ID = ?"), {id}).toString(), QStringLiteral("N"));
    EXPECT_EQ(movimientos_salida(id), 0);
    EXPECT_EQ(comprobantes_salida(id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 28")), 0);
    EXPECT_EQ(existencia("ZC1"), dec("100"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_PENDIENTE(801)")), 2) << "nothing delivered yet";
    cierre_ventanas();

    QPointer<Tfproduccionsal> c = consulte(id);
    ASSERT_FALSE(c.isNull());
    EXPECT_FALSE(fdmInv->consulta_produccion) << "the flag serves once";
    EXPECT_TRUE(fdmInv->id_salida_produccion.isEmpty());
    ASSERT_TRUE(c->consulta());
    ASSERT_TRUE(c->editable());
    EXPECT_EQ(c->DgDetalle->exportName(), QStringLiteral("OrdenProd"));
    EXPECT_EQ(c->CDetalle->recordCount(), 2);
    EXPECT_TRUE(c->DgDetalle->editTriggers() == QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers))
        << "the lines stay as stored";
    EXPECT_TRUE(c->CkConfirmado->isEnabled());
    EXPECT_FALSE(c->CkConfirmado->isChecked());
    EXPECT_EQ(c->BtImprimir->text(), QStringLiteral("F2: Grabar"));
    // The supervisor changed and written again, still without effect.
    ASSERT_GE(c->CbSupervisor->count(), 1);
    const int otro = c->CbSupervisor->count() - 1;
    c->CbSupervisor->setCurrentIndex(otro);
    const QVariant supervisor = c->CbSupervisor->itemData(otro);
    impresa.clear();
    tecla(c, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select PRSA_SUPERVISOR from PRODUCCION_SALIDA_ENC where PRSA_ID = ?"), {id}).toInt(), supervisor.toInt());
    EXPECT_EQ(impresa, QString::number(id)) << "written again and printed";
    EXPECT_EQ(movimientos_salida(id), 0);
    cierre_ventanas();

    c = consulte(id);
    ASSERT_FALSE(c.isNull());
    ASSERT_TRUE(c->editable());
    c->CkConfirmado->setChecked(true);
    tecla(c, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select PRSA_CONFIRMA from PRODUCCION_SALIDA_ENC where PRSA_ID = ?"), {id}).toString(), QStringLiteral("S"));
    EXPECT_EQ(movimientos_salida(id), 2);
    EXPECT_EQ(comprobantes_salida(id), 1);
    comprobante_cuadrado(28, id);
    EXPECT_EQ(existencia("ZC1"), dec("96"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_PENDIENTE(801)")), 0);
    cierre_ventanas();

    c = consulte(id);
    ASSERT_FALSE(c.isNull());
    EXPECT_FALSE(c->editable());
    EXPECT_FALSE(c->CkConfirmado->isEnabled());
    EXPECT_EQ(c->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    tecla(c, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(movimientos_salida(id), 2);
    EXPECT_EQ(comprobantes_salida(id), 1);
    cierre_ventanas();
    EXPECT_ANY_THROW(exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_CONFIRMA = 'N' where PRSA_ID = ?"), {id}));
}

// The annulment gives the stock back and drops the voucher; the consultation shows the reason, and
// the annulment is never undone.
TEST_F(SalSalida, sal_anulacion)
{
    orden(901, "1");
    QPointer<Tfproduccionsal> w = abra_salida(901);
    ASSERT_FALSE(w.isNull());
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(existencia("ZC1"), dec("98"));
    ASSERT_EQ(comprobantes_salida(id), 1);
    cierre_ventanas();
    exec(QStringLiteral("execute block (ID integer = ?) as begin "
                        "update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S' where PRSA_ID = :ID; "
                        "execute procedure GRABE_RAZON_AUDITORIA(28, :ID, 'A', 'Material de otra orden', 0); end"),
         {id});
    EXPECT_EQ(existencia("ZC1"), dec("100"));
    EXPECT_EQ(existencia("ZC2"), dec("100"));
    EXPECT_EQ(movimientos_salida(id), 0);
    EXPECT_EQ(comprobantes_salida(id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_PENDIENTE(901)")), 2) << "delivered again pending";

    QPointer<Tfproduccionsal> c = consulte(id);
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->anulada());
    EXPECT_FALSE(c->editable());
    EXPECT_TRUE(c->PnAnulado->isVisible());
    EXPECT_TRUE(c->LbAnulado->text().contains(QStringLiteral("Material de otra orden"))) << c->LbAnulado->text().toStdString();
    cierre_ventanas();
    EXPECT_ANY_THROW(exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'N' where PRSA_ID = ?"), {id}));

    // An exit that is not there: the message, and the screen closes.
    dialogs.clear();
    QPointer<Tfproduccionsal> nada = consulte(id + 100);
    QApplication::processEvents();
    EXPECT_TRUE(infos().contains(QStringLiteral("No se encontró el documento de salida."))) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(nada.isNull() || !nada->isVisible());
}

// "F9:Calidad": the readings of the current line's item, their reference as the remark, written with
// the exit in its transaction.
TEST_F(SalSalida, sal_calidad)
{
    exec(QStringLiteral("insert into PRODUCCION_CALIDAD_ITEMS (PRCI_COD, PRCI_NOMBRE, PRCI_REFERENCIA, ARTI_COD) values "
                        "(9101, 'DUREZA', 'Entre 40 y 60', 'ZC1')"));
    exec(QStringLiteral("insert into PRODUCCION_CALIDAD_ITEMS (PRCI_COD, PRCI_NOMBRE, PRCI_REFERENCIA, ARTI_COD) values "
                        "(9102, 'COLOR', 'Gris', 'ZC1')"));
    orden(902, "1");
    QPointer<Tfproduccionsal> w = abra_salida(902);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    ASSERT_TRUE(w->CDetalle->setCurrentRow(0));
    QTest::mouseClick(w->BtCalidad, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w->GbCalidad->isVisible());
    ASSERT_EQ(w->CCalidad->recordCount(), 2);
    ASSERT_TRUE(w->CCalidad->setCurrentRow(0));
    ASSERT_TRUE(w->CCalidad->setValue(QStringLiteral("PRSC_VALOR"), QStringLiteral("52")));
    ASSERT_TRUE(w->CCalidad->post());
    QTest::mouseClick(w->BtContinuarCalidad, Qt::LeftButton);
    EXPECT_FALSE(w->GbCalidad->isVisible());
    int id = 0;
    ASSERT_TRUE(grabe_salida(w, &id)) << dialogs.texts().join(" | ").toStdString();
    const QList<db::Row> r = admin.select(QStringLiteral("select PRSA_ITEM, PRCI_COD, PRSC_VALOR, PRSC_OBS from PRODUCCION_SALIDA_CALIDAD "
                                                         "where PRSA_ID = ? order by PRCI_COD"),
                                          {id});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value(0).toInt(), 1);
    EXPECT_EQ(r[0].value(1).toInt(), 9101);
    EXPECT_EQ(r[0].text(2).trimmed(), QStringLiteral("52"));
    EXPECT_EQ(r[0].text(3).trimmed(), QStringLiteral("Entre 40 y 60"));
    EXPECT_EQ(r[1].text(3).trimmed(), QStringLiteral("Gris"));
}

}  // namespace sal
