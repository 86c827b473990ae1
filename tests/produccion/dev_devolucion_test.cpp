// The material return driven by keys: only items the order used come back, never more than its live
// exits delivered less what its other returns and the return's other lines bring back (in base units,
// the line's unit giving its factor), checked again inside the write with the order's row held; the save
// brings the material into stock at the average, posts it and closes; the annulment takes both back; a
// stored return opened by the documents search is read only.

#include "dev_fixture.h"

#include "documents/pantalladocumento.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using dev_fixture::DevolucionTest;

class DevDevolucion : public DevolucionTest {};

const QString kDevNoUsado = QString::fromUtf8(producciondev::kNoUsado);
const QString kDevExcede = QString::fromUtf8(producciondev::kExcedeEntregado);

// The item typed: an item the order never used is refused and cleared; an item on the order's lines
// (never delivered) or on an exit of the order (an annulled one too) is taken.
TEST_F(DevDevolucion, dev_articulo_usado_por_la_orden)
{
    salida(501, "ZC1", "10");
    salida(502, "ZR1", "3", "1", true);
    struct Caso {
        const char *articulo;
        bool aceptado;
    };
    const Caso casos[] = {{"ZR1", true}, {"ZC2", true}, {"ZC1", true}, {"ZL1", false}, {"ZP1", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.articulo);
        QPointer<Tfproducciondev> w = abra_devolucion();
        ASSERT_TRUE(w);
        dialogs.clear();
        linea_nueva(w);
        en_celda(w, QStringLiteral("PRDD_CODBAR"), QString::fromLatin1(c.articulo));
        if (c.aceptado) {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_EQ(articulo_linea(w), QString::fromLatin1(c.articulo));
        } else {
            EXPECT_EQ(infos(), QStringList{kDevNoUsado});
            EXPECT_TRUE(articulo_linea(w).isEmpty());
            EXPECT_TRUE(w->CDetalle->value(QStringLiteral("PRDD_CODBAR")).toString().trimmed().isEmpty());
        }
        w->CDetalle->cancel();
        cierre_ventanas();
    }
}

// The limit of one line against live exits of 10: exactly what was delivered passes, a ten-thousandth
// more is refused and the quantity goes back to 0; an item on the order's lines that no exit delivered,
// or delivered only by an exit annulled later, takes nothing back.
TEST_F(DevDevolucion, dev_limite_de_lo_entregado)
{
    salida(501, "ZC1", "4");
    salida(502, "ZC1", "6");
    salida(503, "ZC1", "50", "1", true);
    salida(504, "ZR1", "3", "1", true);
    struct Caso {
        const char *articulo;
        const char *cantidad;
        bool aceptada;
    };
    const Caso casos[] = {{"ZC1", "10", true},   {"ZC1", "10.0001", false}, {"ZC1", "0.5", true},
                          {"ZC2", "1", false},   {"ZC2", "0.0001", false},  {"ZR1", "1", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " x " + c.cantidad);
        QPointer<Tfproducciondev> w = abra_devolucion();
        ASSERT_TRUE(w);
        dialogs.clear();
        digite_linea(w, QString::fromLatin1(c.articulo), QString::fromLatin1(c.cantidad));
        if (c.aceptada) {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), dec(c.cantidad));
        } else {
            EXPECT_EQ(infos(), QStringList{kDevExcede});
            EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), db::Decimal(0));
        }
        w->CDetalle->cancel();
        cierre_ventanas();
    }
}

// Only what left stock comes back: an exit saved without "Confirmado" moved nothing and delivered
// nothing, so against a confirmed exit of 4 and an unconfirmed one of 10 a line of 4 passes and one of 5
// is refused, the check inside the write refuses a return of 10 stored meanwhile by hand (nothing reaches
// the ledger or the books), and once the exit is confirmed its 10 may come back.
TEST_F(DevDevolucion, dev_solo_vuelve_lo_entregado_confirmado)
{
    salida(501, "ZC1", "4");
    salida(502, "ZC1", "10", "1", false, false);
    const QString existencia =
        QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where ARTI_COD = 'ZC1' and MVAR_ANULADO = 'N'");
    const db::Decimal antes = db::toDecimalOrZero(value(existencia));
    struct Caso {
        const char *cantidad;
        bool aceptada;
    };
    for (const Caso &c : {Caso{"4", true}, Caso{"5", false}, Caso{"10", false}}) {
        SCOPED_TRACE(c.cantidad);
        QPointer<Tfproducciondev> w = abra_devolucion();
        ASSERT_TRUE(w);
        dialogs.clear();
        digite_linea(w, QStringLiteral("ZC1"), QString::fromLatin1(c.cantidad));
        if (c.aceptada) {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), dec(c.cantidad));
        } else {
            EXPECT_EQ(infos(), QStringList{kDevExcede});
            EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), db::Decimal(0));
        }
        w->CDetalle->cancel();
        cierre_ventanas();
    }
    // A return of 10 written without the screen's line check: the check of the save refuses it.
    otra_devolucion(8803, "ZC1", "10");
    const db::Row r = admin.selectOne(QStringLiteral("select ARTICULO, MENSAJE from VERIFIQUE_DEVOLUCION_PRODUCCION(8803)"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0).trimmed(), QStringLiteral("ZC1"));
    EXPECT_EQ(r.text(1), kDevExcede);
    exec(QStringLiteral("delete from PRODUCCION_DEVOLUCION where PRDD_ID = 8803"));
    EXPECT_EQ(db::toDecimalOrZero(value(existencia)), antes) << "nothing came back that never left";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 29")), 0);
    // Confirmed, the exit's 10 may come back as well.
    exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_CONFIRMA = 'S' where PRSA_ID = 502"));
    QPointer<Tfproducciondev> w = abra_devolucion();
    ASSERT_TRUE(w);
    dialogs.clear();
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("14"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    ASSERT_TRUE(grabe_devolucion(w));
    EXPECT_EQ(devuelto_en_libro(fdmInv->id_devolucion_produccion.toLongLong()), dec("14"));
}

// What was brought back counts: after a return of 10 of the 10 delivered a second one is refused; once
// the first is annulled the 10 may come back again. Within one return, two lines of 6 against 10: the
// second is refused.
TEST_F(DevDevolucion, dev_devoluciones_previas_y_otras_lineas)
{
    salida(501, "ZC1", "10");
    {
        QPointer<Tfproducciondev> w = abra_devolucion();
        digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("10"));
        ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        ASSERT_TRUE(grabe_devolucion(w));
        QApplication::processEvents();
        EXPECT_FALSE(w && w->isVisible()) << "the return closes once stored";
    }
    const qint64 primera = fdmInv->id_devolucion_produccion.toLongLong();
    ASSERT_GT(primera, 0);
    EXPECT_EQ(devuelto_en_libro(primera), dec("10"));
    {
        QPointer<Tfproducciondev> w = abra_devolucion();
        dialogs.clear();
        digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("10"));
        EXPECT_EQ(infos(), QStringList{kDevExcede}) << "a second return of the same 10 units";
        EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), db::Decimal(0));
        w->CDetalle->cancel();
        cierre_ventanas();
    }
    exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'S' where PRDD_ID = ?"), {primera});
    {
        QPointer<Tfproducciondev> w = abra_devolucion();
        dialogs.clear();
        digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("6"));
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("6"));
        EXPECT_EQ(infos(), QStringList{kDevExcede}) << "the second line of 6 against 10";
        EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), db::Decimal(0));
        EXPECT_EQ(cantidad_linea(w, 0), dec("6"));
        // What is left of the 10 still passes on the second line.
        dialogs.clear();
        en_celda(w, QStringLiteral("PRDD_CANT"), QStringLiteral("4"));
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        ASSERT_TRUE(grabe_devolucion(w));
    }
    const qint64 segunda = fdmInv->id_devolucion_produccion.toLongLong();
    EXPECT_EQ(devuelto_en_libro(segunda), dec("10"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_DEVOLUCION_DET where PRDD_ID = ?"), {segunda}), 2);
}

// The line's unit gives its factor: against 10 units delivered one box of 12 is refused; against 24
// delivered (two boxes by the exit), two boxes pass, are stored with factor 12 and bring 24 units back.
TEST_F(DevDevolucion, dev_unidad_con_factor)
{
    salida(501, "ZC1", "10");
    {
        QPointer<Tfproducciondev> w = abra_devolucion();
        dialogs.clear();
        linea_nueva(w);
        en_celda(w, QStringLiteral("PRDD_CODBAR"), QStringLiteral("ZC1"));
        elija_unidad(w, QStringLiteral("CAJ"));
        EXPECT_EQ(valor(w, QStringLiteral("PRDD_FACTOR")), dec("12"));
        en_celda(w, QStringLiteral("PRDD_CANT"), QStringLiteral("1"));
        EXPECT_EQ(infos(), QStringList{kDevExcede}) << "one box is 12 units, 10 were delivered";
        EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), db::Decimal(0));
        w->CDetalle->cancel();
        cierre_ventanas();
    }
    salida(502, "ZC1", "2", "12");   // 24 more units: 34 delivered
    {
        QPointer<Tfproducciondev> w = abra_devolucion();
        dialogs.clear();
        linea_nueva(w);
        en_celda(w, QStringLiteral("PRDD_CODBAR"), QStringLiteral("ZC1"));
        en_celda(w, QStringLiteral("PRDD_CANT"), QStringLiteral("2"));
        // A quantity typed first and the unit changed after: checked again in the new unit (2 boxes = 24).
        elija_unidad(w, QStringLiteral("CAJ"));
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_EQ(valor(w, QStringLiteral("PRDD_CANT")), dec("2"));
        ASSERT_TRUE(grabe_devolucion(w));
    }
    const qint64 id = fdmInv->id_devolucion_produccion.toLongLong();
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PRDD_FACTOR from PRODUCCION_DEVOLUCION_DET where PRDD_ID = ?"), {id})),
              dec("12"));
    EXPECT_EQ(devuelto_en_libro(id), dec("24"));
    // 34 delivered, 24 back: a box more is refused, 10 units pass.
    QPointer<Tfproducciondev> w = abra_devolucion();
    dialogs.clear();
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("10"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    en_celda(w, QStringLiteral("PRDD_CANT"), QStringLiteral("10.0001"));
    EXPECT_EQ(infos(), QStringList{kDevExcede});
    w->CDetalle->cancel();
}

// The limit holds at the save: a return stored by another clerk after the lines were typed leaves
// nothing to bring back, and F2 refuses the whole return inside its write (nothing stored, no stock
// row, no voucher, the screen open with its lines).
TEST_F(DevDevolucion, dev_limite_en_la_grabacion)
{
    salida(501, "ZC1", "10");
    QPointer<Tfproducciondev> w = abra_devolucion();
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("8"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    otra_devolucion(8801, "ZC1", "5");
    dialogs.clear();
    EXPECT_FALSE(grabe_devolucion(w));
    EXPECT_EQ(infos(), QStringList{kDevExcede});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
    EXPECT_EQ(devoluciones(), 1) << "only the other clerk's";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 29 and MVAR_IDREF <> 8801")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 29")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 29")), 0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    // Down to what is left (10 - 5), it is stored.
    dialogs.clear();
    w->DgDetalle->setCurrentIndex(celda(w, 0, QStringLiteral("PRDD_CANT")));
    en_celda(w, QStringLiteral("PRDD_CANT"), QStringLiteral("5"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(grabe_devolucion(w));
    EXPECT_EQ(devoluciones(), 2);
}

// Two clerks at once: while this return is written another clerk's return of the same order holds the
// order's row; this one waits, meets the other's units once it commits, and is refused (never both).
TEST_F(DevDevolucion, dev_dos_usuarios_no_devuelven_lo_mismo)
{
    salida(501, "ZC1", "10");
    QPointer<Tfproducciondev> w = abra_devolucion();
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("8"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    std::unique_ptr<entrada_fixture::OtroUsuarioRetiene> otro;
    w->grabacion().al_paso = [this, &otro](documentos::Paso p) {
        if (p != documentos::Paso::Escritura || otro)
            return;
        otro = std::make_unique<entrada_fixture::OtroUsuarioRetiene>(
            admin.params(), dm.Velquor,
            QStringLiteral("execute block as declare x integer; begin "
                           "select PROR_ID from PRODUCCION_ORDEN where PROR_ID = 7001 with lock into :x; "
                           "insert into PRODUCCION_DEVOLUCION (PRDD_ID, PROR_ID, PRDD_PREF, PRDD_NUMERO, PRDD_FECHA, PRDD_ANULADO, "
                           "PRDD_NUMOK, PRDD_USUARIO, PRDD_BODEGA) values (8802, 7001, '0000', '908802', current_date, 'N', 'S', "
                           "'OTRO', '01'); "
                           "insert into PRODUCCION_DEVOLUCION_DET (PRDD_ID, PRDD_ITEM, PRDD_CODBAR, BODE_COD, PRDD_CANT, PRDD_UNIDAD, "
                           "PRDD_FACTOR, ARTI_COD, PRDD_DESC) values (8802, 1, 'ZC1', '01', 5, 'UND', 1, 'ZC1', 'MATERIAL'); end"),
            QVariantList{});
    };
    dialogs.clear();
    EXPECT_FALSE(grabe_devolucion(w));
    ASSERT_TRUE(otro);
    EXPECT_TRUE(otro->espero()) << "the save waited for the other clerk's hold on the order";
    EXPECT_EQ(infos(), QStringList{kDevExcede});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(devoluciones(), 1) << "only the other clerk's";
    EXPECT_EQ(devuelto_en_libro(8802), dec("5"));
}

// An exit annulled by another clerk while this return is written: the annulment holds the order's row,
// so the return waits for it and then counts nothing delivered (it is refused) instead of returning
// material of an exit that no longer stands.
TEST_F(DevDevolucion, dev_salida_anulada_mientras_se_escribe)
{
    salida(501, "ZC1", "10");
    QPointer<Tfproducciondev> w = abra_devolucion();
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("8"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    std::unique_ptr<entrada_fixture::OtroUsuarioRetiene> otro;
    w->grabacion().al_paso = [this, &otro](documentos::Paso p) {
        if (p != documentos::Paso::Escritura || otro)
            return;
        otro = std::make_unique<entrada_fixture::OtroUsuarioRetiene>(
            admin.params(), dm.Velquor,
            QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S', PRSA_USUARIO = 'OTRO' where PRSA_ID = 501"),
            QVariantList{});
    };
    dialogs.clear();
    EXPECT_FALSE(grabe_devolucion(w));
    ASSERT_TRUE(otro);
    EXPECT_TRUE(otro->espero()) << "the save waited for the other clerk's annulment";
    EXPECT_EQ(infos(), QStringList{kDevExcede});
    EXPECT_EQ(devoluciones(), 0);
}

// A stored return: the material in stock at the item's average at the date, a balanced voucher in both
// books (inventory debited, the work in process credited), nothing pending, the id handed back; the
// annulment takes stock and voucher back and a deletion removes the rows.
TEST_F(DevDevolucion, dev_existencias_y_comprobante)
{
    salida(501, "ZC1", "10");
    const db::Decimal antes =
        db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where ARTI_COD = 'ZC1' "
                                                 "and BODE_COD = '01' and MVAR_ANULADO = 'N'")));
    QPointer<Tfproducciondev> w = abra_devolucion();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Devolución materiales de producción"));
    EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000007001"));
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("01"));
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("4"), QStringLiteral("77"));
    EXPECT_EQ(valor(w, QStringLiteral("PRDD_TOTAL")), dec("308"));
    ASSERT_TRUE(grabe_devolucion(w));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const qint64 id = fdmInv->id_devolucion_produccion.toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_FALSE(w && w->isVisible());
    const db::Row m = admin.selectOne(QStringLiteral("select MVAR_CANT, BODE_COD, MVAR_COSTEO, MVAR_COSTO from MOVIMIENTO_ARTICULO "
                                                     "where MVAR_TIPODOC = 29 and MVAR_IDREF = ?"),
                                      {id});
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(db::toDecimalOrZero(m.value(0)), dec("4"));
    EXPECT_EQ(m.value(1).toString().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(m.value(2).toString(), QStringLiteral("P")) << "at the average, not at the typed 77";
    EXPECT_EQ(db::toDecimalOrZero(m.value(3)), dec("100"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where "
                                                       "ARTI_COD = 'ZC1' and BODE_COD = '01' and MVAR_ANULADO = 'N'"))),
              antes + dec("4"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 29 and ENCO_IDREF = ?"), {id}), 1);
    comprobante_cuadrado(29, id);
    EXPECT_EQ(db::toDecimalOrZero(admin.selectValue(
                  QStringLiteral("select coalesce(sum(d.CODE_CREDITO), 0) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on "
                                 "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 29 and e.ENCO_IDREF = ? and d.CUEN_COD = '143005'"),
                  {id})),
              dec("400"))
        << "the work in process credited with the value the ledger gave";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 29")), 0);
    EXPECT_EQ(de_auditoria(id, "I"), 1);

    exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'S' where PRDD_ID = ?"), {id});
    EXPECT_EQ(devuelto_en_libro(id), db::Decimal(0));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 29 and ENCO_IDREF = ?"), {id}), 0);
    EXPECT_EQ(de_auditoria(id, "A"), 1);
    // An annulment is never undone, an id never changes.
    EXPECT_THROW(exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'N' where PRDD_ID = ?"), {id}), std::exception);
    EXPECT_THROW(exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ID = PRDD_ID + 1000 where PRDD_ID = ?"), {id}),
                 std::exception);
    // The posting refuses an annulled return, in both books.
    const db::Row p = admin.selectOne(QStringLiteral("select ERROR, IDC from CONTABIL_PRODUCCION_DEV(?, 929)"), {id});
    EXPECT_EQ(p.value(0).toInt(), 1);
    exec(QStringLiteral("delete from PRODUCCION_DEVOLUCION where PRDD_ID = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 29 and MVAR_IDREF = ?"), {id}), 0);
    EXPECT_EQ(de_auditoria(id, "D"), 1);
}

// The consultation the documents search opens: the stored return read only (no line typed, F2 writes
// nothing), its order's fields; an annulled one shows its panel; a return that is not there says so and
// the screen closes. The flag and the slot serve once.
TEST_F(DevDevolucion, dev_consulta_solo_lectura)
{
    salida(501, "ZC1", "10");
    QPointer<Tfproducciondev> n = abra_devolucion();
    digite_linea(n, QStringLiteral("ZC1"), QStringLiteral("3"));
    ASSERT_TRUE(grabe_devolucion(n));
    const qint64 id = fdmInv->id_devolucion_produccion.toLongLong();
    {
        QPointer<Tfproducciondev> w = consulte_devolucion(id);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->consulta());
        EXPECT_FALSE(fdmInv->consulta_produccion);
        EXPECT_TRUE(fdmInv->id_devolucion_produccion.isEmpty());
        EXPECT_EQ(w->CDetalle->recordCount(), 1);
        EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000007001"));
        EXPECT_EQ(w->DgDetalle->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(w->CbSupervisor->isEnabled());
        EXPECT_FALSE(w->PnAnulado->isVisible());
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(devoluciones(), 1);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        w->close();
    }
    exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'S' where PRDD_ID = ?"), {id});
    {
        QPointer<Tfproducciondev> w = consulte_devolucion(id);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->PnAnulado->isVisible());
        w->close();
    }
    dialogs.clear();
    {
        QPointer<Tfproducciondev> w = consulte_devolucion(999999);
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("No se encontró el documento de devolución.")))
            << dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(w && w->isVisible());
    }
    // The flag was taken: the next screen is a new return.
    QPointer<Tfproducciondev> nueva = abra_devolucion();
    EXPECT_FALSE(nueva->consulta());
}

}  // namespace
