// The material exit's print: the exit's rows in the order print's columns (its own prefix and number,
// its order's header, prefix and number, its own lines), drawn on the order's layout under the order's
// number, titled and filed as the exit, with the exit's annulled stamp and registration, and a second
// copy on the second printer.

#include "produccion/prn_fixture.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/print/output.h"
#include "production/imprproduccionsal.h"
#include "support/transaccion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace sal_impr {

using namespace prn;

class SalImpresion : public PrnTest {
protected:
    // An exit of order `orden` as its save leaves it (not complete: it moves no stock here), its lines
    // (item, quantity, cost) numbered from 1, in the transaction that registers it.
    void salida(int id, int orden, const QList<Material> &lineas, const char *anulado = "N")
    {
        db::Transaction tr(dm.Velquor);
        ejecute(tr, QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, PRSA_NUMERO, "
                                          "PRSA_FECHA, PRSA_BODEGA, PRSA_ANULADO, PRSA_OBS) values (?, ?, '100105', 'SPR', ?, ?, '01', "
                                          "?, 'Salida de muestra')"),
                           {id, orden, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), QDate(2026, 12, 12), prn_txt(anulado)});
        int item = 0;
        for (const Material &m : lineas)
            ejecute(tr, QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, PRSA_CANT, "
                                              "PRSA_UNIDAD, PRSA_FACTOR, ARTI_COD, PRSA_COSTO, PRSA_TOTAL, PRSA_PESO, PRSA_ANULADO) "
                                              "values (?, ?, ?, '01', ?, 'UND', 1, ?, ?, ?, ?, ?)"),
                               {id, ++item, prn_txt(m.articulo), prn_dec(m.cant), prn_txt(m.articulo), prn_dec(m.costo),
                                prn_dec(m.total), prn_dec(m.peso), prn_txt(m.anulado)});
        tr.commit();
    }

    // The print as the exit's save runs it: the id in the exit's slot, the screen made through the
    // registry, F2, then closed.
    Corrida imprima_salida(int id, bool pdf = true)
    {
        Corrida r;
        fdmInv->id_salida_produccion = QString::number(id);
        QPointer<Tfimprproduccionsal> w =
            qobject_cast<Tfimprproduccionsal *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprproduccionsal")));
        if (!w) {
            ADD_FAILURE() << "the print screen did not open";
            return r;
        }
        EXPECT_TRUE(fdmInv->id_salida_produccion.isEmpty()) << "the slot serves once";
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Imprimir salidas a producción"));
        EXPECT_EQ(w->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar la salida"));
        r.id_tomado = w->id_documento;
        w->impresor->salida_pdf = pdf;
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        r.abierta = w && w->isVisible();
        if (w) {
            r.corridas = w->corridas();
            r.impreso = w->impreso();
            r.doc = w->impresor->documento();
            if (r.abierta)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        delete w.data();
        return r;
    }

    void formato_salidas()
    {
        formato(19, QStringLiteral("OPR"), 10, QStringLiteral("S"), 40);
        item(19, QStringLiteral("OPR"), Item{QStringLiteral("NUMERO"), 100, 100, 6});
        item(19, QStringLiteral("OPR"), Item{QStringLiteral("USUARIO REGISTRO"), 600, 100, 10});
        item(19, QStringLiteral("OPR"), Item{QStringLiteral("ARTICULO CODIGO"), 100, 400, 15, QStringLiteral("S")});
        item(19, QStringLiteral("OPR"), Item{QStringLiteral("OBSERVACIONES"), 100, 1500, 30});
    }
};

// The exit's prefix and number, the order's (so its layout is found) and its header, the exit's date,
// warehouse and remarks, the exit's lines alone; a draft or an id that is no exit answers nothing.
TEST_F(SalImpresion, sal_filas_de_la_salida)
{
    orden(9570, QStringLiteral("OPR"), QStringLiteral("009570"),
          {Material{"100101", "8", "1000", "8000"}, Material{"100102", "6", "1000", "6000"}});
    salida(9571, 9570, {Material{"100102", "2", "1000", "2000", "1.5"}, Material{"100103", "1", "500", "500"},
                        Material{"100104", "9", "10", "90", "0", "01", nullptr, nullptr, nullptr, "0", "0", "S"}});
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION_SAL(?)"), {9571});
    ASSERT_EQ(filas.size(), 2) << "the exit's live lines, not the order's";
    const struct {
        const char *articulo, *cant, *total;
    } esperadas[] = {{"100102", "2", "2000"}, {"100103", "1", "500"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const db::Row &f = filas[i];
        EXPECT_EQ(f.text(QStringLiteral("PREF")).trimmed(), QStringLiteral("SPR"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")).trimmed(), QStringLiteral("009571"));
        EXPECT_EQ(f.text(QStringLiteral("ORDPREF")).trimmed(), QStringLiteral("OPR"));
        EXPECT_EQ(f.text(QStringLiteral("ORDNUMERO")).trimmed(), QStringLiteral("009570"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 12));
        EXPECT_EQ(f.text(QStringLiteral("PRODARTI")).trimmed(), QStringLiteral("100105"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")).trimmed(), QStringLiteral("01"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTENSAMBLE"))), dec("2500"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("PESOTOTAL"))), dec("1.5"));
        EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), i + 1);
        EXPECT_EQ(f.text(QStringLiteral("ARTICULO")).trimmed(), QString::fromLatin1(esperadas[i].articulo));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("CANT"))), dec(esperadas[i].cant));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTAL"))), dec(esperadas[i].total));
    }
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION_SAL(?)"), {0}).isEmpty());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION_SAL(?)"), {9570}).isEmpty());
}

// Drawn on the order's layout under the order's number, with the exit's lines, its registration (type
// 28, its own id) and, annulled, the stamp whatever the order's state. It prints as the exit: its title
// and the PDF it writes, or proposes, carry the exit's own prefix and number, never the order's (whose
// PDF it overwrote).
TEST_F(SalImpresion, sal_impresa_en_el_formato_de_la_orden)
{
    orden(9572, QStringLiteral("OPR"), QStringLiteral("009572"), {Material{"100101", "8", "1000", "8000"}});
    salida(9573, 9572, {Material{"100102", "2", "1000", "2000"}});
    salida(9574, 9572, {Material{"100103", "1", "1000", "1000"}}, "S");
    // The registration keywords are the exit's (type 28, its id): the order's type has no row under it.
    const QString registro =
        dm.Velquor.selectValue(QStringLiteral("select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = 28 and AUDI_IDDOC = 9573"))
            .toString()
            .trimmed();
    ASSERT_FALSE(registro.isEmpty());
    ASSERT_EQ(dm.Velquor.selectValue(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 19 and AUDI_IDDOC = 9573")).toInt(), 0);
    formato_salidas();
    const Corrida r = imprima_salida(9573);
    EXPECT_EQ(r.id_tomado, QStringLiteral("9573"));
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(r.corridas.size(), 1);
    EXPECT_EQ(r.corridas[0].title, QStringLiteral("Salida de materia prima No. SPR009573"));
    EXPECT_EQ(print::fileTitle(r.corridas[0].title), QStringLiteral("Salida de materia prima SPR009573"));
    EXPECT_EQ(QFileInfo(r.corridas[0].outputFileName).fileName(), QStringLiteral("Salida de materia prima SPR009573.PDF"));
    for (const QString &t : {QStringLiteral("009572"), QStringLiteral("100102"), registro, QStringLiteral("Salida de muestra")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_FALSE(r.doc.findText(QStringLiteral("100101"))) << "the order's own line is not the exit's";
    EXPECT_EQ(r.doc.count(print::Element::Image), 0);

    const Corrida anulada = imprima_salida(9574);
    ASSERT_TRUE(anulada.impreso);
    EXPECT_EQ(anulada.doc.count(print::Element::Image), 1) << "the annulled stamp of the exit";
    EXPECT_TRUE(anulada.doc.findText(QStringLiteral("100103")));
}

// "CODIGO DE LA SEGUNDA IMPRESORA" other than "Predeterminada" prints the exit twice, like the order.
TEST_F(SalImpresion, sal_segunda_impresora)
{
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    QFile cfg(QDir(loc.installFolder()).filePath(QStringLiteral("impresoras.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("CAJA,Oficina\r\nDESPACHO,Bodega\r\n");
    cfg.close();
    orden(9575, QStringLiteral("OPR"), QStringLiteral("009575"), {Material{"100101", "8", "1000", "8000"}});
    salida(9576, 9575, {Material{"100102", "2", "1000", "2000"}});
    formato(19, QStringLiteral("OPR"), 10, QStringLiteral("S"), 40, {}, {}, QStringLiteral("CAJA"));
    item(19, QStringLiteral("OPR"), Item{QStringLiteral("NUMERO"), 100, 100, 6});
    const struct {
        const char *segunda;
        QStringList impresoras;
    } casos[] = {{"Predeterminada", {QStringLiteral("Oficina")}},
                 {"DESPACHO", {QStringLiteral("Oficina"), QStringLiteral("Bodega")}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.segunda);
        setConfig("FACTURACION", "PEDIDOS", "CODIGO DE LA SEGUNDA IMPRESORA", QString::fromLatin1(c.segunda));
        dialogs.clear();
        const Corrida r = imprima_salida(9576, false);
        EXPECT_FALSE(r.abierta);
        ASSERT_EQ(r.corridas.size(), c.impresoras.size());
        for (int i = 0; i < r.corridas.size(); ++i) {
            EXPECT_EQ(r.corridas[i].printerName, c.impresoras[i]);
            EXPECT_EQ(r.corridas[i].title, QStringLiteral("Salida de materia prima No. SPR009576"));
        }
    }
}

}  // namespace sal_impr

namespace sal_impr {

// The demo's exits: order 2's confirmed and posted (its two lines out of stock, one voucher), order 1's
// annulled with its reason; the live one prints on the demo's general layout of the orders.
TEST_F(SalImpresion, sal_salidas_de_la_demo)
{
    const QList<db::Row> salidas = dm.Velquor.select(
        QStringLiteral("select PRSA_ID, PROR_ID, PRSA_ANULADO, PRSA_CONFIRMA, PRSA_NUMOK from PRODUCCION_SALIDA_ENC where PRSA_ID > 0 "
                       "order by PRSA_ID"));
    ASSERT_EQ(salidas.size(), 2);
    const int viva = salidas[0].value(0).toInt(), anulada = salidas[1].value(0).toInt();
    EXPECT_EQ(salidas[0].value(1).toInt(), 2);
    EXPECT_EQ(salidas[0].text(2), QStringLiteral("N"));
    EXPECT_EQ(salidas[0].text(3), QStringLiteral("S"));
    EXPECT_EQ(salidas[0].text(4), QStringLiteral("S"));
    EXPECT_EQ(salidas[1].value(1).toInt(), 1);
    EXPECT_EQ(salidas[1].text(2), QStringLiteral("S"));
    auto cuenta_de = [this](const char *sql, int id) { return dm.Velquor.selectValue(QString::fromLatin1(sql), {id}).toInt(); };
    EXPECT_EQ(cuenta_de("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28 and MVAR_IDREF = ? and MVAR_ANULADO = 'N'", viva), 2);
    EXPECT_EQ(cuenta_de("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 28 and ENCO_IDREF = ?", viva), 1);
    EXPECT_EQ(cuenta_de("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28 and MVAR_IDREF = ? and MVAR_ANULADO = 'N'", anulada), 0);
    EXPECT_EQ(cuenta_de("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 28 and ENCO_IDREF = ?", anulada), 0);
    EXPECT_FALSE(dm.razon_anulacion(28, anulada).isEmpty());
    EXPECT_EQ(dm.Velquor.selectValue(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 28")).toInt(), 0);

    const Corrida r = imprima_salida(viva);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("ORDEN DE PRODUCCION"), QStringLiteral("100102"), QStringLiteral("100202")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_FALSE(r.doc.findText(QStringLiteral("100407")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace sal_impr
