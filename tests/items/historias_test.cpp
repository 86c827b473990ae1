// The price and cost histories: the database's log of every price set (the trigger of
// PRECIOS_ARTICULO), the cost rows of VARIACION_COSTOS against the ledger's own valuation, and both
// screens driven with keys: the table, the chart and its points, the date that reads again, the
// buttons, the document consultation of a cost row and the stock popup's cost button.

#include "items/fixture.h"

#include "items/histcostos.h"
#include "items/histprecios.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/qtprint.h"

#include <QChartView>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace historias {

class HistoriasTest : public ArticulosTest {
protected:
    void SetUp() override
    {
        ArticulosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM) values (911, 'HISTORIA')"));
        exec(QStringLiteral("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM) values (912, 'OTRA')"));
        articulo(QStringLiteral("H001"), QStringLiteral("ARTICULO CON HISTORIA"));
    }

    // A price change as the log keeps it, on a date.
    void cambio(int id, int lista, const QDate &fecha, const char *precio)
    {
        exec(QStringLiteral("insert into CAMBIA_PRECIOS (CAPR_ID, ARTI_COD, LIPR_COD, CAPR_FECHA, CAPR_PRECIO, CAPR_USUARIO) "
                            "values (?, 'H001', ?, ?, ?, 'ADMIN')"),
             {900000 + id, lista, fecha, QVariant::fromValue(dec(precio))});
    }

    template <typename T>
    std::unique_ptr<T> abra()
    {
        fdm->articulo_existencias = QStringLiteral("H001");
        std::unique_ptr<T> w(ui::ScreenBase::create<T>());
        w->show();
        activate(w.get());
        return w;
    }
};

// Every price set is logged by the database, with the session's user: a new row with a price, and
// a change of the price; a change of another column is not.
TEST_F(HistoriasTest, EveryPriceSetIsLogged)
{
    db::Connection &c = fdm->Velquor;
    c.execute(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (911, 'H001', 1200)"));
    c.execute(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ? where LIPR_COD = 911 and ARTI_COD = 'H001'"),
              {QVariant::fromValue(dec("25000"))});
    c.execute(QStringLiteral("update PRECIOS_ARTICULO set PRAR_MARGEN = 5 where LIPR_COD = 911 and ARTI_COD = 'H001'"));
    c.execute(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = 25000 where LIPR_COD = 911 and ARTI_COD = 'H001'"));
    c.execute(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD) values (912, 'H001')"));
    const QList<db::Row> filas = c.select(QStringLiteral(
        "select LIPR_COD, CAPR_PRECIO, CAPR_USUARIO, CAPR_FECHA from CAMBIA_PRECIOS where ARTI_COD = 'H001' order by CAPR_ID"));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas.at(0).value(0).toInt(), 911);
    EXPECT_EQ(db::toDecimal(filas.at(0).value(1)), dec("1200"));
    EXPECT_EQ(db::toDecimal(filas.at(1).value(1)), dec("25000"));
    EXPECT_EQ(filas.at(1).text(2).trimmed(), fdm->usuario_actual);
    EXPECT_TRUE(filas.at(1).value(3).toDate().isValid());
    // The log is the database's: the program's users only read it.
    EXPECT_THROW(c.execute(QStringLiteral("delete from CAMBIA_PRECIOS")), db::DbError);
}

// The price history: the rows of the item in the list from "Desde:", the chart in thousands (a
// price of 25000 at 25), "Histórico" over the table and back, a date that reads again.
TEST_F(HistoriasTest, PriceHistoryTableAndChart)
{
    cambio(1, 911, QDate(2025, 12, 20), "9000");
    cambio(2, 911, QDate(2026, 2, 1), "20000");
    cambio(3, 911, QDate(2026, 5, 10), "25000");
    cambio(4, 912, QDate(2026, 5, 10), "99000");
    fdmArt->lista_consulta = QStringLiteral("911");
    auto w = abra<Tfhistprecios>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Histórico precios"));
    EXPECT_EQ(w->size(), QSize(705, 296));
    EXPECT_TRUE(fdm->articulo_existencias.isEmpty());
    EXPECT_EQ(fdmArt->lista_consulta, QStringLiteral("911"));
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("H001"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("ARTICULO CON HISTORIA"));
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 1, 1));
    EXPECT_EQ(w->Datos->recordCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->Rejilla);
    const QList<QPointF> p = w->puntos();
    ASSERT_EQ(p.size(), 2);
    EXPECT_DOUBLE_EQ(p.at(0).y(), 20.0);
    EXPECT_DOUBLE_EQ(p.at(1).y(), 25.0);
    EXPECT_EQ(QDate::fromJulianDay(qint64(p.at(1).x())), QDate(2026, 5, 10));
    EXPECT_EQ(w->Serie->count(), 2);
    EXPECT_DOUBLE_EQ(w->Serie->at(1).y(), 25.0);

    // "Histórico": the chart over the table, and back. The key F5 does nothing.
    EXPECT_FALSE(w->grafico_visible());
    QTest::keyClick(w->Rejilla, Qt::Key_F5);
    EXPECT_FALSE(w->grafico_visible());
    QTest::mouseClick(w->BtHistorico, Qt::LeftButton);
    EXPECT_TRUE(w->grafico_visible());
    EXPECT_EQ(w->BtHistorico->text(), QStringLiteral("F5:Tabla"));
    EXPECT_EQ(w->Grafico->title(), QStringLiteral("Histórico precios"));
    EXPECT_FALSE(w->Grafico->legend()->isVisible());
    QTest::mouseClick(w->BtHistorico, Qt::LeftButton);
    EXPECT_FALSE(w->grafico_visible());
    EXPECT_EQ(w->BtHistorico->text(), QStringLiteral("F5:Gráfico"));
    // By keyboard: Tab leaves the table for the button, Space presses it.
    w->Rejilla->setFocus();
    QTest::keyClick(w->Rejilla, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->BtHistorico);
    QTest::keyClick(w->BtHistorico, Qt::Key_Space);
    EXPECT_TRUE(w->grafico_visible());
    QTest::keyClick(w->BtHistorico, Qt::Key_Space);
    EXPECT_FALSE(w->grafico_visible());

    // A date typed reads again.
    digite(w->DtDesde, QStringLiteral("2025/01/01"));
    EXPECT_EQ(w->Datos->recordCount(), 3);
    EXPECT_EQ(w->puntos().first().y(), 9.0);
    // Nothing since a later date: an empty table and an empty chart.
    digite(w->DtDesde, QStringLiteral("2026/06/01"));
    EXPECT_EQ(w->Datos->recordCount(), 0);
    EXPECT_EQ(w->Serie->count(), 0);
    // The chart's menu, and its page: the chart alone in the middle box of the sheet.
    const QStringList menu = [&] {
        QStringList t;
        for (QAction *a : w->MenuGrafico->actions())
            t << a->text();
        return t;
    }();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("3D/2D"), QStringLiteral("Configurar impresora"), QStringLiteral("Imprimir")}));
    w->alterne_vista();
    EXPECT_TRUE(w->vista_3d());
    const print::Document pagina = w->pagina_grafico();
    ASSERT_EQ(pagina.elements.size(), 1);
    EXPECT_DOUBLE_EQ(pagina.elements.first().x, 0.85);
    EXPECT_NEAR(pagina.elements.first().y, 11.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(pagina.elements.first().x + pagina.elements.first().width, 8.5 * 0.9);
    EXPECT_DOUBLE_EQ(pagina.elements.first().y + pagina.elements.first().height, 11.0 * 0.9);
    // Esc closes.
    QTest::keyClick(w->Rejilla, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The cost history: its rows are the item's valued ledger rows from "Desde:" (the average after
// each, a cost of 25000 plotted at 25000), read again by the currency box and "F5:Actualizar".
TEST_F(HistoriasTest, CostHistoryRowsAreTheValuedLedgerRows)
{
    movimiento(QStringLiteral("H001"), QStringLiteral("01"), "10", {}, QDate(2026, 3, 1), "20000");
    movimiento(QStringLiteral("H001"), QStringLiteral("01"), "10", {}, QDate(2026, 4, 1), "30000");
    movimiento(QStringLiteral("H001"), QStringLiteral("01"), "-5", {}, QDate(2026, 5, 1), "0");
    auto w = abra<Tfhistcostos>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Histórico costos"));
    EXPECT_EQ(w->size(), QSize(784, 296));
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 12));   // today
    EXPECT_EQ(w->Datos->recordCount(), 0);
    digite(w->DtDesde, QStringLiteral("2026/01/01"));
    ASSERT_EQ(w->Datos->recordCount(), 3);

    // The same rows, dates and averages as the ledger's valuation.
    const QList<db::Row> libro = fdm->Velquor.select(
        QStringLiteral("select FECHA, PROMEDIO from MOVIMIENTO_VALORADO('H001', ?, null)"), {QDate(2026, 1, 1)});
    ASSERT_EQ(libro.size(), 3);
    const QList<QPointF> p = w->puntos();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QVariantList fila = w->Datos->rowValues(i);
        EXPECT_EQ(fila.value(w->Datos->fieldIndex(QStringLiteral("FECHA"))).toDate(), libro.at(i).value(0).toDate());
        EXPECT_EQ(db::toDecimal(fila.value(w->Datos->fieldIndex(QStringLiteral("COSTO")))),
                  db::toDecimal(libro.at(i).value(1))->roundTo(2));
        EXPECT_EQ(fila.value(w->Datos->fieldIndex(QStringLiteral("TIPO"))).toInt(), 14);
        EXPECT_EQ(fila.value(w->Datos->fieldIndex(QStringLiteral("ID"))).toInt(), 9001 + i);
        EXPECT_EQ(fila.value(w->Datos->fieldIndex(QStringLiteral("TIPODOC"))).toString().trimmed(),
                  value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 14")).toString().trimmed());
    }
    EXPECT_DOUBLE_EQ(p.at(0).y(), 20000.0);
    EXPECT_DOUBLE_EQ(p.at(1).y(), 25000.0);   // 10 at 20000 and 10 at 30000
    EXPECT_DOUBLE_EQ(p.at(2).y(), 25000.0);

    // A later row appears with "F5:Actualizar" (the key F5 does nothing); the currency box reads again.
    movimiento(QStringLiteral("H001"), QStringLiteral("01"), "5", {}, QDate(2026, 6, 1), "40000");
    QTest::keyClick(w->Rejilla, Qt::Key_F5);
    EXPECT_EQ(w->Datos->recordCount(), 3);
    QTest::mouseClick(w->BtActualizar, Qt::LeftButton);
    EXPECT_EQ(w->Datos->recordCount(), 4);
    w->CbMoneda->setChecked(true);
    EXPECT_EQ(w->Datos->recordCount(), 4);
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc:Salir"));
}

// "F4:Consultar" writes the row's id into the slot of its type and opens that type's consultation;
// a type without one opens nothing. The key F4 does nothing.
TEST_F(HistoriasTest, ConsultOpensTheDocumentOfTheRow)
{
    const struct {
        int tipo;
        const char *clase;
    } tabla[] = {{11, "Tfedtentrada"}, {14, "Tfedtajuste"}, {21, "Tfconsfactcomp"}, {33, "Tfconsdevolucion"},
                 {27, "Tfedtplanproduc"}, {10, ""}, {17, ""}};
    for (const auto &t : tabla)
        EXPECT_EQ(Tfhistcostos::pantalla_consulta(t.tipo), QString::fromLatin1(t.clase)) << t.tipo;

    movimiento(QStringLiteral("H001"), QStringLiteral("01"), "10", {}, QDate(2026, 3, 1), "20000");
    QString ranura;
    fdm->registre_ranura(14, &ranura);
    // The adjustment's consultation as the registry gives it: a screen that shows the slot it took.
    QString visto;
    std::unique_ptr<QWidget> abierta;
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfedtajuste"), [&](QWidget *) -> QWidget * {
        visto = ranura;
        abierta = std::make_unique<QWidget>();
        return abierta.get();
    });
    auto w = abra<Tfhistcostos>();
    digite(w->DtDesde, QStringLiteral("2026/01/01"));
    ASSERT_EQ(w->Datos->recordCount(), 1);
    QTest::keyClick(w->Rejilla, Qt::Key_F4);
    EXPECT_TRUE(visto.isEmpty());
    QTest::mouseClick(w->BtConsultar, Qt::LeftButton);
    EXPECT_EQ(visto, QStringLiteral("9001"));
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfedtajuste"));
    fdm->registre_ranura(14, nullptr);
    // Without the screen registered nothing opens and the slot is not touched.
    ranura.clear();
    EXPECT_EQ(w->consulte(), nullptr);
    EXPECT_TRUE(ranura.isEmpty());
}

}  // namespace historias
