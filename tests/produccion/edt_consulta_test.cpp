// The stored order's screen driven by keys: held in edit from opening, tabbing the product rebuilds the
// lines from the bill as it is now, a quantity change touches nothing else, F2 writes and closes, F11
// posts or opens the voucher, F8 is the stock and only the button opens the documents, an annulled
// order is read only, and a discharging order's changed line moves its stock by the difference.

#include "edt_fixture.h"

#include "documents/pantalladocumento.h"
#include "platform/ui/datagrid.h"

#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using edt_fixture::EdtOrdenTest;

class EdtConsulta : public EdtOrdenTest {};

const char kEdtAcceso[] = "Acceso no permitido. comuníquese con el administrador del sistema.";

// Opening: the stored order held in edit; prefix and number read only, no priority, "Inicia:" read
// only; the date follows "INHABILITAR FECHA EN DOCUMENTOS"; the set-up shows its real minutes and both
// sums; the audit of its registration below the buttons.
TEST_F(EdtConsulta, edt_apertura_en_edicion)
{
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    exec(QStringLiteral("update PRODUCCION_MONTAJE set PRMO_MINUTOSR = 12 where PROR_ID = ? and PRMO_ITEM = 1"), {id});
    struct Caso {
        const char *inhabilitar;
        bool fecha_fija;
    };
    for (const Caso &c : {Caso{"NO", false}, Caso{"SI", true}}) {
        SCOPED_TRACE(c.inhabilitar);
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", c.inhabilitar}});
        QPointer<Tfedtproduccion> w = consulte(id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Ordenes de producción"));
        EXPECT_TRUE(w->editable());
        EXPECT_TRUE(w->EdNumero->isReadOnly());
        EXPECT_FALSE(w->CbPrefijo->isEnabled());
        EXPECT_TRUE(w->CbPrioridad->isHidden());
        EXPECT_TRUE(w->EdInicia->isReadOnly());
        EXPECT_FALSE(w->EdCantidad->isReadOnly());
        EXPECT_FALSE(w->EdProducto->isReadOnly());
        EXPECT_EQ(w->EdFecha->isReadOnly(), c.fecha_fija);
        EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Grabar"));
        EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: "))) << w->LbAuditoria->text().toStdString();
        EXPECT_TRUE(w->CMontaje->field(w->CMontaje->fieldIndex(QStringLiteral("PRMO_MINUTOSR"))).visible);
        EXPECT_EQ(w->CMontaje->recordCount(), 2);
        EXPECT_EQ(w->LbMinutos->text(), QStringLiteral("Minutos: 35.00   Reales: 12.00"));
        w->close();
        QApplication::processEvents();
    }
}

// Tabbing through the product of an order whose bill changed replaces its lines with the current bill
// (also with the product unchanged); F2 writes them, prints and closes.
TEST_F(EdtConsulta, edt_producto_reconstruye_lineas)
{
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    ASSERT_EQ(lineas_guardadas(id).size(), 2);
    exec(QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD = 'ZP6' and ARPR_COMP = 'ZC2'"));
    exec(QStringLiteral("update ARTICULOS_PRODUCTO set ARPR_CANT = 3 where ARTI_COD = 'ZP6' and ARPR_COMP = 'ZC1'"));
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w && w->editable());
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    w->EdProducto->setFocus();
    tecla(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(linea(w, 0, "PODE_CANT"), dec("6"));
    // The set-up rows stay as stored (a stored order appends none).
    EXPECT_EQ(w->CMontaje->recordCount(), 2);
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the consultation closes once it wrote the order";
    const QMap<QString, db::Decimal> l = lineas_guardadas(id);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.value(QStringLiteral("ZC1")), dec("6"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_MONTAJE where PROR_ID = ?"), {id}), 2);
}

// A quantity change 10 -> 20 keeps the lines; the order's weight follows its quantity (ZP6 weighs 250 g:
// 2.5 -> 5) on screen, in the order stored and in its print; F2 writes the quantity, nothing else
// moves; the real minutes typed in the set-up are written in the same save; no interface is asked,
// nothing is posted.
TEST_F(EdtConsulta, edt_cantidad_no_reconstruye)
{
    const int id = orden(QStringLiteral("10"));
    ASSERT_GT(id, 0);
    ASSERT_EQ(de_orden("PROR_PESO", id), dec("2.5"));
    const db::Decimal peso = dec("5");
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w && w->editable());
    EXPECT_EQ(w->EdPeso->text(), QStringLiteral("2.50"));
    cantidad(w, QStringLiteral("20"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(linea(w, 0, "PODE_CANT"), dec("20"));
    EXPECT_EQ(linea(w, 1, "PODE_CANT"), dec("5"));
    EXPECT_EQ(w->EdPeso->text(), QStringLiteral("5.00"));
    EXPECT_EQ(db::toDecimalOrZero(w->CEncabezado->value(QStringLiteral("PROR_PESO"))), peso);
    // Real minutes, typed in the set-up grid.
    w->BtMontaje->click();
    QApplication::processEvents();
    w->DgMontaje->setFocus();
    w->DgMontaje->setCurrentIndex(w->DgMontaje->model()->index(0, w->DgMontaje->columnOf(QStringLiteral("PRMO_MINUTOSR"))));
    teclas(QStringLiteral("18"));
    tecla(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->LbMinutos->text(), QStringLiteral("Minutos: 35.00   Reales: 18.00"));
    const int comprobantes = comprobantes_orden();
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(de_orden("PROR_CANT", id), dec("20"));
    EXPECT_EQ(de_orden("PROR_PESO", id), peso);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select first 1 PESOTOTAL from IMPR_PRODUCCION(?)"), {id})), peso)
        << "the print's \"TOTAL PESO\" is the weight the screen showed";
    const QMap<QString, db::Decimal> l = lineas_guardadas(id);
    EXPECT_EQ(l.value(QStringLiteral("ZC1")), dec("20"));
    EXPECT_EQ(l.value(QStringLiteral("ZC2")), dec("5"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PRMO_MINUTOSR from PRODUCCION_MONTAJE where PROR_ID = ? and "
                                                       "PRMO_ITEM = 1"),
                                        {id})),
              dec("18"));
    EXPECT_EQ(comprobantes_orden(), comprobantes);
    EXPECT_EQ(pendientes_orden(), 0);
    EXPECT_EQ(movimientos_orden(), 0);
}

// A unit change rebuilds the lines only when they hold total quantities.
TEST_F(EdtConsulta, edt_unidad_reconstruye_con_totales)
{
    struct Caso {
        const char *totales;
        const char *zc1;
    };
    const int id = orden(QStringLiteral("1"));
    ASSERT_GT(id, 0);
    for (const Caso &c : {Caso{"NO", "2"}, Caso{"SI", "24"}}) {
        SCOPED_TRACE(c.totales);
        setConfigs({{"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", c.totales}});
        QPointer<Tfedtproduccion> w = consulte(id);
        ASSERT_TRUE(w && w->editable());
        const int i = w->CbUnidad->findText(QStringLiteral("DOC"));
        ASSERT_GE(i, 0);
        w->CbUnidad->setFocus();
        w->CbUnidad->setCurrentIndex(i);
        emit w->CbUnidad->activated(i);
        QApplication::processEvents();
        ASSERT_EQ(w->CDetalle->recordCount(), 2);
        EXPECT_EQ(linea(w, 0, "PODE_CANT"), dec(c.zc1));
        // Closed without writing: the question answered yes.
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
        dialogs.clearDefaultAnswer();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
}

// "F11:Contabilidad" (click only) on a posted order opens its voucher for a user with CONTABILIDAD 31
// and tells one without; never a second voucher. The F11 key does nothing.
TEST_F(EdtConsulta, edt_f11_abre_el_comprobante)
{
    descarga(true);
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    ASSERT_EQ(comprobantes_orden(), 1);
    const QString voucher =
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 19 and ENCO_IDREF = ?"), {id})
            .toString();
    QStringList abiertos;
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });

    usuario(QStringLiteral("BODEGUERO"));
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    dialogs.clear();
    tecla(w, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QString::fromUtf8(kEdtAcceso)});
    EXPECT_TRUE(abiertos.isEmpty());
    w->close();
    QApplication::processEvents();

    usuario(QStringLiteral("BODEGUERO"), {1031});
    dialogs.clear();
    w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(abiertos, QStringList{voucher});
    EXPECT_EQ(comprobantes_orden(), 1);
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("Tfedtmovimien") && v->isVisible())
            v->close();
}

// An order posted by nobody yet: the click posts it (both books), once.
TEST_F(EdtConsulta, edt_f11_contabiliza_sin_comprobante)
{
    descarga(true);
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 19 and ENCO_IDREF = ?"), {id});
    ASSERT_EQ(comprobantes_orden(), 0);
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(comprobantes_orden(), 1);
    comprobante_cuadrado(19, id);
    // Both books.
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF n join COMPROBANTE_ENCABEZADO e on "
                                    "e.ENCO_CONSEC = n.ENCO_CONSEC where e.ENCO_TIPOREF = 19 and e.ENCO_IDREF = ?"),
                     {id}),
              1);
}

// The F8 key opens the stock popup; only a click on "F8:Documentos" opens the order's documents (by
// name, enabled with that screen).
TEST_F(EdtConsulta, edt_f8_existencias_y_documentos)
{
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    {
        QPointer<Tfedtproduccion> w = consulte(id);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->BtDocumentos->text().remove(QLatin1Char('&')), QStringLiteral("F8:Documentos"));
        // The documents screen is part of the program: the button is alive.
        ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscdocspro")));
        EXPECT_TRUE(w->BtDocumentos->isEnabled());
        w->close();
        QApplication::processEvents();
    }
    int existencias = 0, documentos = 0;
    entrada_fixture::Registro stock(QStringLiteral("TFExistencias"), [&existencias] { ++existencias; });
    entrada_fixture::Registro docs(QStringLiteral("Tfbuscdocspro"), [&documentos] { ++documentos; });
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->BtDocumentos->isEnabled());
    w->EdCantidad->setFocus();
    tecla(w, Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(existencias, 1);
    EXPECT_EQ(documentos, 0);
    fdmInv->id_orden_produccion.clear();
    QTest::mouseClick(w->BtDocumentos, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(documentos, 1);
    EXPECT_EQ(fdmInv->id_orden_produccion, QString::number(id));
    for (QWidget *v : QApplication::topLevelWidgets())
        if ((v->objectName() == QLatin1String("TFExistencias") || v->objectName() == QLatin1String("Tfbuscdocspro")) && v->isVisible())
            v->close();
}

// An annulled order shows its panel with the reason and is read only: F2 only prints, nothing is written.
TEST_F(EdtConsulta, edt_anulada_solo_lectura)
{
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_ANULADO = 'S' where PROR_ID = ?"), {id});
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->anulada());
    EXPECT_FALSE(w->editable());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_FALSE(w->LbAnulado->text().isEmpty());
    EXPECT_TRUE(w->EdCantidad->isReadOnly());
    EXPECT_TRUE(w->EdProducto->isReadOnly());
    EXPECT_FALSE(w->CbUnidad->isEnabled());
    EXPECT_TRUE(w->CMontaje->isReadOnly());
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    const db::Decimal q = de_orden("PROR_CANT", id);
    cantidad(w, QStringLiteral("9"));
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(de_orden("PROR_CANT", id), q);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// A discharging order: a line's quantity changed in the consultation and saved moves the stock by the
// difference (4 -> 10 takes 6 more; back to 3 returns 7), with one stock row per line.
TEST_F(EdtConsulta, edt_descarga_cambio_de_linea_mueve_la_diferencia)
{
    descarga(true);
    setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}});
    const db::Decimal antes = existencia("ZC1"), antes2 = existencia("ZC2");
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    ASSERT_EQ(existencia("ZC1"), antes - dec("4"));
    struct Caso {
        const char *cantidad;
        const char *salida;
    };
    for (const Caso &c : {Caso{"10", "10"}, Caso{"3", "3"}}) {
        SCOPED_TRACE(c.cantidad);
        QPointer<Tfedtproduccion> w = consulte(id);
        ASSERT_TRUE(w && w->editable());
        int fila = -1;
        for (int i = 0; i < w->CDetalle->recordCount(); ++i)
            if (w->CDetalle->rowValues(i).value(w->CDetalle->fieldIndex(QStringLiteral("ARTI_COD"))).toString().trimmed() ==
                QLatin1String("ZC1"))
                fila = i;
        ASSERT_GE(fila, 0);
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(celda(w, fila, QStringLiteral("PODE_CANT")));
        en_celda(w, QStringLiteral("PODE_CANT"), QString::fromLatin1(c.cantidad));
        QApplication::processEvents();
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(lineas_guardadas(id).value(QStringLiteral("ZC1")), dec(c.salida));
        EXPECT_EQ(existencia("ZC1"), antes - dec(c.salida));
        EXPECT_EQ(existencia("ZC2"), antes2 - dec("1"));
        EXPECT_EQ(movimientos_orden(), 2);
        // The voucher follows the stock: the one it had went with the old rows, and the order was posted
        // again at once for what its rows now take out, balanced in each book.
        EXPECT_EQ(comprobantes_orden(), 1);
        EXPECT_EQ(pendientes_orden(), 0);
        comprobante_cuadrado(19, id);
        const db::Decimal salido = db::toDecimalOrZero(
            value(QStringLiteral("select -sum(cast(MVAR_VALOR as numeric(15,2))) from MOVIMIENTO_ARTICULO "
                                 "where MVAR_TIPODOC = 19 and MVAR_IDREF = ? and MVAR_ANULADO = 'N'"),
                  {id}));
        const db::Decimal acreditado = db::toDecimalOrZero(
            value(QStringLiteral("select sum(d.CODE_CREDITO) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                                 "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 19 and e.ENCO_IDREF = ?"),
                  {id}));
        EXPECT_EQ(acreditado, salido);
    }
}

// A discharging order changed in its consultation moves stock at its date: with the branch's inventory
// locked past that date F2 is refused with the lock's message and nothing moves.
TEST_F(EdtConsulta, edt_descarga_respeta_el_bloqueo_de_inventario)
{
    descarga(true);
    setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}});
    const int id = orden(QStringLiteral("2"));
    ASSERT_GT(id, 0);
    const db::Decimal despues = existencia("ZC1");
    const QDate fecha = value(QStringLiteral("select PROR_FECHA from PRODUCCION_ORDEN where PROR_ID = ?"), {id}).toDate();
    // The order's prefix belongs to a branch locked the day after the order.
    const int sucursal = value(QStringLiteral("select min(SUCU_ID) from SUCURSALES")).toInt();
    exec(QStringLiteral("update PREFIJOS set SUCU_ID = ? where TIDO_COD = 19 and PREF_PRE = (select PREF_PRE from PRODUCCION_ORDEN "
                        "where PROR_ID = ?)"),
         {sucursal, id});
    exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = ? where SUCU_ID = ?"), {fecha.addDays(1), sucursal});
    QPointer<Tfedtproduccion> w = consulte(id);
    ASSERT_TRUE(w && w->editable());
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(celda(w, 0, QStringLiteral("PODE_CANT")));
    en_celda(w, QStringLiteral("PODE_CANT"), QStringLiteral("9"));
    QApplication::processEvents();
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La sucursal esta bloqueada a: ") + fecha.addDays(1).toString(QStringLiteral("yyyy/MM/dd"))});
    ASSERT_TRUE(w && w->isVisible()) << "the changes stay on screen";
    EXPECT_EQ(existencia("ZC1"), despues);
    EXPECT_EQ(lineas_guardadas(id).value(QStringLiteral("ZC1")), dec("4"));
    exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    w->close();
    QApplication::processEvents();
    dialogs.clearDefaultAnswer();
}

}  // namespace
