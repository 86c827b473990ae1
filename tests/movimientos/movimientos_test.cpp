// The movement of an item, a lot and a third party: what the three screens show of the stock ledger,
// the hand-off fields they read, keep and clear, the period they start on, the branch they keep to, and
// the document each row opens, driven with keys as a user would.

#include "items/buscarti.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/db/schema.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/ordenrejilla.h"
#include "sales/dmfact.h"
#include "shell/pantallas.h"
#include "stock/consultamovimiento.h"
#include "stock/dminv.h"
#include "stock/existencias.h"
#include "stock/movarti.h"
#include "stock/movlote.h"
#include "stock/movtercero.h"
#include "stock/pantallas_inventario.h"
#include "support/empresa.h"
#include "support/sustitutas.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace movimientos {

class MovimientosTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        libro();
    }
    void TearDown() override
    {
        pantalla.reset();
        sustitutas.quite();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ConsultaMovimiento *>(w) || qobject_cast<TFBuscarti *>(w))
                delete w;
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        CompanyTest::TearDown();
    }

    // --- the ledger of the cases -------------------------------------------------------------------
    // Warehouses: 01 of branch 1, 02 of branch 2, 03 of every branch (SUCU_ID 0).
    // ZM1, kept by warehouse:
    //   2025/06/01  entry   G 000100  +50 in 01
    //   2026/11/03  entry   G 000101 +100 in 01 (third party 890900123)
    //   2026/12/02  exit    G 000201  -30 in 01 (third party 71654321)
    //   2026/12/05  transfer G 000301 -20 from 01, +20 into 02
    //   2026/12/08  exit    G 000202   -7 in 01, annulled
    //   2026/12/10  adjustment G 000401 +5 in 02
    //   2026/12/11  cost change 77 (no header in this company) in 01, and sales invoice 55 -3 in 03
    // ZL2, kept by lots in 01: lot LT-A +12 (expires 2027/01/31) and LT-B +4 on 2026/12/03, 5 of LT-A
    //   out on 2026/12/09 (third party 890900123).
    void libro()
    {
        exec("update BODEGA set SUCU_ID = 1 where BODE_COD = '01'");
        exec("update BODEGA set SUCU_ID = 2 where BODE_COD = '02'");
        exec("update BODEGA set SUCU_ID = 0 where BODE_COD = '03'");
        exec("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST) values ('ZM1', 'JABON ZETA MOVIMIENTO', 'UND', 'B')");
        exec("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST) values ('ZL2', 'ATUN ZETA LOTES', 'UND', 'L')");
        entrada(9000, "000100", QDate(2025, 6, 1), "COMPRA ANTIGUA", {});
        entrada(9001, "000101", QDate(2026, 11, 3), "COMPRA ZETA", QStringLiteral("890900123"));
        salida(9001, "000201", QDate(2026, 12, 2), "VENTA ZETA", QStringLiteral("71654321"));
        salida(9002, "000202", QDate(2026, 12, 8), "VENTA ANULADA", {});
        exec("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_CONC, TRAN_CONFIRMA) "
             "values (9001, 'G', '000301', '2026-12-05', '01', '02', 'SURTIDO ZETA', 'S')");
        exec("insert into AJUSTES (AJUS_ID, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_NOAJUSTAR) "
             "values (9001, 'G', '02', '000401', '2026-12-10', 'CONTEO ZETA', 'N')");
        grabe(11, 9000, 1, "ZM1", "01", QDate(2025, 6, 1), "50", "900");
        grabe(11, 9001, 1, "ZM1", "01", QDate(2026, 11, 3), "100", "1000", QStringLiteral("890900123"));
        grabe(12, 9001, 1, "ZM1", "01", QDate(2026, 12, 2), "-30", {}, QStringLiteral("71654321"));
        grabe(13, 9001, 1, "ZM1", "01", QDate(2026, 12, 5), "-20");
        grabe(13, 9001, 2, "ZM1", "02", QDate(2026, 12, 5), "20");
        grabe(12, 9002, 1, "ZM1", "01", QDate(2026, 12, 8), "-7");
        // The annulment of the exit takes its row out (SALIDAS_AU).
        exec("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = 9002");
        grabe(14, 9001, 1, "ZM1", "02", QDate(2026, 12, 10), "5");
        grabe(10, 77, 1, "ZM1", "01", QDate(2026, 12, 11), "0", "1200", {}, {}, {}, "V");
        grabe(31, 55, 1, "ZM1", "03", QDate(2026, 12, 11), "-3", {}, QStringLiteral("C1"));
        entrada(9003, "000103", QDate(2026, 12, 3), "COMPRA LOTES", QStringLiteral("890900123"));
        salida(9003, "000203", QDate(2026, 12, 9), "VENTA LOTES", QStringLiteral("890900123"));
        grabe(11, 9003, 1, "ZL2", "01", QDate(2026, 12, 3), "12", "500", QStringLiteral("890900123"), QStringLiteral("LT-A"),
              QDate(2027, 1, 31));
        grabe(11, 9003, 2, "ZL2", "01", QDate(2026, 12, 3), "4", "500", QStringLiteral("890900123"), QStringLiteral("LT-B"),
              QDate(2027, 3, 31));
        grabe(12, 9003, 1, "ZL2", "01", QDate(2026, 12, 9), "-5", {}, QStringLiteral("890900123"), QStringLiteral("LT-A"));
    }
    void entrada(int id, const char *numero, const QDate &fecha, const char *concepto, const QString &nit)
    {
        exec("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, TERC_NIT) "
             "values (?, 'G', '01', ?, ?, ?, ?)",
             {id, QString::fromLatin1(numero), fecha, QString::fromLatin1(concepto), nit.isEmpty() ? QVariant() : QVariant(nit)});
    }
    void salida(int id, const char *numero, const QDate &fecha, const char *concepto, const QString &nit)
    {
        exec("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, TERC_NIT) "
             "values (?, 'G', '01', ?, ?, ?, ?)",
             {id, QString::fromLatin1(numero), fecha, QString::fromLatin1(concepto), nit.isEmpty() ? QVariant() : QVariant(nit)});
    }
    // One ledger row through the ledger's procedure, as a document line leaves it (the owner's: the
    // documents' triggers call it).
    void grabe(int tipo, int id, int item, const char *arti, const char *bode, const QDate &fecha, const char *cantidad,
               const char *costo = nullptr, const QString &nit = {}, const QString &lote = {}, const QDate &vence = {},
               const char *costeo = nullptr)
    {
        exec("execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, ?)",
             {tipo, id, item, QString::fromLatin1(arti), QString::fromLatin1(bode), lote.isEmpty() ? QVariant() : QVariant(lote),
              vence.isValid() ? QVariant(vence) : QVariant(), nit.isEmpty() ? QVariant() : QVariant(nit), fecha,
              QVariant::fromValue(dec(cantidad)), costo ? QVariant::fromValue(dec(costo)) : QVariant(),
              costeo ? QVariant(QString::fromLatin1(costeo)) : QVariant()});
    }

    // --- the screens ---------------------------------------------------------------------------------
    template <typename T>
    T *abra()
    {
        auto *w = ui::ScreenBase::create<T>();
        pantalla.reset(w);
        EXPECT_TRUE(activate(w));
        return w;
    }
    // The grid as shown: one line per row, each cell as the grid writes it.
    static QList<QStringList> filas(ConsultaMovimiento *w, const QStringList &campos)
    {
        QList<QStringList> t;
        ui::DataGrid *g = w->GrMovimiento;
        auto *orden = qobject_cast<QSortFilterProxyModel *>(g->model());
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList fila;
            for (const QString &c : campos) {
                if (g->columnOf(c) >= 0) {
                    fila << g->displayText(g->model()->index(r, g->columnOf(c)));
                } else {
                    // A hidden column: its value in the record set.
                    w->CMovimiento->setCurrentRow(orden->mapToSource(orden->index(r, 0)).row());
                    fila << w->CMovimiento->text(c).trimmed();
                }
            }
            t << fila;
        }
        return t;
    }
    static QStringList titulos(ConsultaMovimiento *w)
    {
        QStringList t;
        ui::DataGrid *g = w->GrMovimiento;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                t << g->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // The ledger's entries and exits of an item in a period, as the footer writes them.
    QStringList libro_periodo(const char *arti, const QDate &desde, const QDate &hasta, const QString &condicion = {})
    {
        const QString sql = QStringLiteral("select coalesce(sum(iif(MVAR_CANT > 0, MVAR_CANT, 0)), 0), "
                                           "coalesce(sum(iif(MVAR_CANT < 0, -MVAR_CANT, 0)), 0) from MOVIMIENTO_ARTICULO "
                                           "where ARTI_COD = ? and MVAR_FECHA between ? and ? and MVAR_ANULADO = 'N'") +
                            condicion;
        db::Row r = admin.selectOne(sql, {QString::fromLatin1(arti), desde, hasta});
        const db::NumberFormat f = db::NumberFormat::fromPattern(QStringLiteral("#,###.00"));
        return {f.format(db::toDecimalOrZero(r.value(0))), f.format(db::toDecimalOrZero(r.value(1)))};
    }
    static QStringList pie(ConsultaMovimiento *w)
    {
        return {w->PieMovimiento->text(QStringLiteral("CANTENT")), w->PieMovimiento->text(QStringLiteral("CANTSAL"))};
    }
    static void vaya(ConsultaMovimiento *w, int fila)
    {
        w->GrMovimiento->setFocus();
        w->GrMovimiento->setCurrentIndex(w->GrMovimiento->model()->index(fila, 0));
    }
    // The grid row whose cells read so in the columns given, -1 when none.
    static int fila_de(ConsultaMovimiento *w, const QStringList &campos, const QStringList &valores)
    {
        const QList<QStringList> t = filas(w, campos);
        for (int i = 0; i < t.size(); ++i)
            if (t[i] == valores)
                return i;
        return -1;
    }

    TfdmArt art;
    TfdmInv inv;
    Tfdmfact fact;
    Tfdmter ter;
    std::unique_ptr<ConsultaMovimiento> pantalla;
    PantallasSustitutas sustitutas;
};

const QStringList kVisibles = {"TIPODOC", "PREFIJO", "NUMERO", "FECHA", "CONCEPTO", "CANTENT", "CANTSAL"};

TEST_F(MovimientosTest, ItemMovementOfTheCurrentMonthWithItsDocuments)
{
    // Opened as the item search opens it: the item, no period.
    dm.articulo_buscado = QStringLiteral("ZM1");
    ConsultaMovimiento *w = abra<Tfmovarti>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimiento por artículo"));
    EXPECT_EQ(w->objectName(), QStringLiteral("Tfmovarti"));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->DtHasta->date(), QDate(2026, 12, 31));
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZM1"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("JABON ZETA MOVIMIENTO"));
    EXPECT_TRUE(w->EdDescripcion->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), w->GrMovimiento);
    EXPECT_EQ(titulos(w), (QStringList{"Tipo doc.", "Prefijo", "Número", "Fecha", "Concepto", "Entradas", "Salidas"}));
    EXPECT_EQ(w->GrMovimiento->exportName(), QStringLiteral("ConsMovArti"));

    // By date and in the order written; the annulled exit and the months before are not there; the
    // kinds without a header table here (the cost change, the sales invoice) show no number.
    const QList<QStringList> esperadas = {
        {"SALIDA", "G", "000201", "2026/12/02", "VENTA ZETA", "0.00", "30.00"},
        {"TRASLADO", "G", "000301", "2026/12/05", "SURTIDO ZETA", "0.00", "20.00"},
        {"TRASLADO", "G", "000301", "2026/12/05", "SURTIDO ZETA", "20.00", "0.00"},
        {"AJUSTE", "G", "000401", "2026/12/10", "CONTEO ZETA", "5.00", "0.00"},
        {"CAMBCOST", "", "", "2026/12/11", "", "0.00", "0.00"},
        {"FACTURA", "", "", "2026/12/11", "", "0.00", "3.00"},
    };
    const QString factura = value("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 31").toString().trimmed();
    QList<QStringList> vistas = filas(w, kVisibles);
    ASSERT_EQ(vistas.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        QStringList e = esperadas[i];
        if (e[0] == QLatin1String("FACTURA"))
            e[0] = factura;
        EXPECT_EQ(vistas[i], e) << i;
    }
    // The footer sums are the ledger's entries and exits of the period.
    EXPECT_EQ(pie(w), libro_periodo("ZM1", QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(pie(w), (QStringList{"25.00", "53.00"}));

    // F5 reads again: a row written meanwhile shows.
    grabe(14, 9001, 2, "ZM1", "02", QDate(2026, 12, 12), "2");
    tecla(Qt::Key_F5);
    EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 7);
    EXPECT_EQ(pie(w), (QStringList{"27.00", "53.00"}));

    // The filter row.
    w->CbFiltros->click();
    EXPECT_TRUE(w->FiltrosMovimiento->isVisible());
    w->CbFiltros->click();
    EXPECT_FALSE(w->FiltrosMovimiento->isVisible());

    // Esc closes.
    QPointer<ConsultaMovimiento> viva(w);
    w->GrMovimiento->setFocus();
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// How many pixels of `rect` in the grid's picture are near `colour` (the text drawn in it).
static int pixeles(const QImage &imagen, const QRect &rect, const QColor &colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 && std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

TEST_F(MovimientosTest, SelectedCellsInWhiteAndTheFocusedOneInYellow)
{
    dm.articulo_buscado = QStringLiteral("ZM1");
    ConsultaMovimiento *w = abra<Tfmovarti>();
    ui::DataGrid *g = w->GrMovimiento;
    ASSERT_GE(g->model()->rowCount(), 2);
    // Shift+Down from the first concept selects two cells; the lower one is the focused one.
    g->setFocus();
    const int concepto = g->columnOf(QStringLiteral("CONCEPTO"));
    ASSERT_GE(concepto, 0);
    g->setCurrentIndex(g->model()->index(0, concepto));
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(g->hasFocus());
    const QModelIndex arriba = g->model()->index(0, concepto), abajo = g->model()->index(1, concepto);
    ASSERT_TRUE(g->selectionModel()->isSelected(arriba));
    ASSERT_EQ(g->currentIndex(), abajo);
    const QImage imagen = g->viewport()->grab().toImage();
    EXPECT_GT(pixeles(imagen, g->visualRect(arriba), Qt::white), 0);
    EXPECT_EQ(pixeles(imagen, g->visualRect(arriba), Qt::yellow), 0);
    EXPECT_GT(pixeles(imagen, g->visualRect(abajo), Qt::yellow), 0);
    // A cell not selected keeps the grid's own text: neither colour.
    const QModelIndex otra = g->model()->index(0, g->columnOf(QStringLiteral("PREFIJO")));
    EXPECT_EQ(pixeles(imagen, g->visualRect(otra), Qt::yellow), 0);
}

TEST_F(MovimientosTest, PeriodHandedOverAndChangedByTheUser)
{
    // Opened as the inventory query opens it for a cut date in November: that month.
    dm.articulo_buscado = QStringLiteral("ZM1");
    dm.fecha_inicial_consulta = QStringLiteral("2026/11/01");
    dm.fecha_final_consulta = QStringLiteral("2026/11/30");
    ConsultaMovimiento *w = abra<Tfmovarti>();
    EXPECT_TRUE(dm.fecha_inicial_consulta.isEmpty());
    EXPECT_TRUE(dm.fecha_final_consulta.isEmpty());
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 11, 1));
    EXPECT_EQ(w->DtHasta->date(), QDate(2026, 11, 30));
    EXPECT_EQ(filas(w, kVisibles), (QList<QStringList>{{"ENTRADA", "G", "000101", "2026/11/03", "COMPRA ZETA", "100.00", "0.00"}}));

    // The user types a date: the query runs again at once.
    w->DtDesde->setFocus();
    QTest::keyClicks(w->DtDesde, QStringLiteral("2025/01/01"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 2);
    EXPECT_EQ(pie(w), libro_periodo("ZM1", QDate(2025, 1, 1), QDate(2026, 11, 30)));
    EXPECT_EQ(pie(w), (QStringList{"150.00", "0.00"}));

    // "Fecha desde:" after "Fecha hasta:" is sent as it is: nothing, and nothing said.
    w->DtDesde->setDate(QDate(2026, 12, 20));
    EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The date of the inventory query's cut month in December, as that screen hands it.
    dm.articulo_buscado = QStringLiteral("ZM1");
    dm.fecha_inicial_consulta = QStringLiteral("2026/12/01");
    dm.fecha_final_consulta = QStringLiteral("2026/12/31");
    w = abra<Tfmovarti>();
    EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 6);
}

TEST_F(MovimientosTest, FourOpensTheConsultationOfTheRowsDocument)
{
    QStringList recibido;
    for (const char *clase : {"Tfedtentrada", "Tfedtsalidas", "Tfedttraslado", "Tfedtajuste", "Tfconsfactventa", "Tfconsfactcomp"})
        sustitutas.registre(QString::fromLatin1(clase), [&](const QString &c) {
            recibido << c + u'|' + inv.id_entrada + u'|' + inv.id_salida + u'|' + inv.id_traslado + u'|' + inv.id_ajuste + u'|' +
                            fact.id_factura;
        });
    dm.articulo_buscado = QStringLiteral("ZM1");
    dm.fecha_inicial_consulta = QStringLiteral("2025/01/01");
    ConsultaMovimiento *w = abra<Tfmovarti>();
    const QString factura = value("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 31").toString().trimmed();

    struct Caso {
        QString tipodoc, fecha;
        QString abierta;   // what the stand-in was handed; empty: nothing opens
    };
    const Caso casos[] = {
        {"ENTRADA", "2025/06/01", "Tfedtentrada|9000||||"},
        {"ENTRADA", "2026/11/03", "Tfedtentrada|9001||||"},
        {"SALIDA", "2026/12/02", "Tfedtsalidas||9001|||"},
        {"TRASLADO", "2026/12/05", "Tfedttraslado|||9001||"},
        {"AJUSTE", "2026/12/10", "Tfedtajuste||||9001|"},
        // A cost change has no consultation to open.
        {"CAMBCOST", "2026/12/11", ""},
        // A sales invoice carries its id in id_factura to the sales consultation.
        {factura, "2026/12/11", "Tfconsfactventa|||||55"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.tipodoc + u' ' + c.fecha).toStdString());
        const int f = fila_de(w, {"TIPODOC", "FECHA"}, {c.tipodoc, c.fecha});
        ASSERT_GE(f, 0);
        recibido.clear();
        inv.id_entrada.clear();
        inv.id_salida.clear();
        inv.id_traslado.clear();
        inv.id_ajuste.clear();
        fact.id_factura.clear();
        vaya(w, f);
        tecla(Qt::Key_F4);
        EXPECT_EQ(recibido, c.abierta.isEmpty() ? QStringList{} : QStringList{c.abierta});
    }

    // A double click opens it as F4 does.
    const int f = fila_de(w, {"TIPODOC", "FECHA"}, {"AJUSTE", "2026/12/10"});
    recibido.clear();
    inv.id_ajuste.clear();
    fact.id_factura.clear();
    const QRect celda = w->GrMovimiento->visualRect(w->GrMovimiento->model()->index(f, 1));
    QTest::mouseDClick(w->GrMovimiento->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(recibido, QStringList{"Tfedtajuste||||9001|"});

    // A consultation screen that is not part of the program opens nothing and leaves its slot alone.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfconsfactventa"));
    recibido.clear();
    fact.id_factura = QStringLiteral("12");
    vaya(w, fila_de(w, {"TIPODOC", "FECHA"}, {factura, "2026/12/11"}));
    tecla(Qt::Key_F4);
    EXPECT_TRUE(recibido.isEmpty());
    EXPECT_EQ(fact.id_factura, QStringLiteral("12"));
    EXPECT_EQ(ConsultaMovimiento::pantalla_consulta(21), QStringLiteral("Tfconsfactcomp"));
    EXPECT_EQ(ConsultaMovimiento::pantalla_consulta(10), QString());
    EXPECT_EQ(ConsultaMovimiento::pantalla_consulta(17), QString());
}

TEST_F(MovimientosTest, ABranchUserSeesTheWarehousesOfItsBranch)
{
    struct Caso {
        int sucursal;
        QStringList fechas;   // of the rows shown
        QString condicion;    // the same warehouses in the ledger
    };
    const Caso casos[] = {
        // Every warehouse.
        {0, {"2026/12/02", "2026/12/05", "2026/12/05", "2026/12/10", "2026/12/11", "2026/12/11"}, {}},
        // Branch 2: its warehouse 02 and 03, which belongs to every branch.
        {2, {"2026/12/05", "2026/12/10", "2026/12/11"}, QStringLiteral(" and BODE_COD in ('02', '03')")},
        // Branch 1: 01 and 03.
        {1, {"2026/12/02", "2026/12/05", "2026/12/11", "2026/12/11"}, QStringLiteral(" and BODE_COD in ('01', '03')")},
        // A branch without warehouses of its own: those of every branch only.
        {7, {"2026/12/11"}, QStringLiteral(" and BODE_COD = '03'")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sucursal);
        dm.agencia_usuario = c.sucursal;
        dm.articulo_buscado = QStringLiteral("ZM1");
        ConsultaMovimiento *w = abra<Tfmovarti>();
        QStringList fechas;
        for (const QStringList &f : filas(w, {"FECHA"}))
            fechas << f[0];
        EXPECT_EQ(fechas, c.fechas);
        EXPECT_EQ(pie(w), libro_periodo("ZM1", QDate(2026, 12, 1), QDate(2026, 12, 31), c.condicion));
    }
}

TEST_F(MovimientosTest, LotMovementKeepsItsLotAndTakesItsWarehouse)
{
    dm.articulo_buscado = QStringLiteral("ZL2");
    art.bodega_consulta = QStringLiteral("01");
    art.lote_consulta = QStringLiteral("LT-A");
    art.vencimiento_lote_consulta = QStringLiteral("2027/01/31");
    // Even a period left by another opener is not the lot screen's.
    dm.fecha_inicial_consulta = QStringLiteral("2025/01/01");
    ConsultaMovimiento *w = abra<Tfmovlote>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimiento por lote"));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    EXPECT_TRUE(art.bodega_consulta.isEmpty());
    EXPECT_EQ(art.lote_consulta, QStringLiteral("LT-A"));
    EXPECT_EQ(art.vencimiento_lote_consulta, QStringLiteral("2027/01/31"));
    EXPECT_EQ(dm.fecha_inicial_consulta, QStringLiteral("2025/01/01"));
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->EdLote->text(), QStringLiteral("LT-A"));
    EXPECT_EQ(w->EdVence->text(), QStringLiteral("2027/01/31"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("ATUN ZETA LOTES"));
    EXPECT_EQ(w->GrMovimiento->exportName(), QStringLiteral("ConsMovlote"));
    EXPECT_EQ(titulos(w), (QStringList{"Tipo doc.", "Prefijo", "Número", "Fecha", "Concepto", "Entradas", "Salidas"}));
    EXPECT_EQ(filas(w, {"TIPODOC", "NUMERO", "CANTENT", "CANTSAL", "NIT"}),
              (QList<QStringList>{{"ENTRADA", "000103", "12.00", "0.00", "890900123"},
                                  {"SALIDA", "000203", "0.00", "5.00", "890900123"}}));
    EXPECT_EQ(pie(w), libro_periodo("ZL2", QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral(" and MVAR_LOTE = 'LT-A'")));
    // CONS is the ledger row.
    EXPECT_EQ(filas(w, {"CONS"}).value(0).value(0),
              value("select min(MVAR_CONS) from MOVIMIENTO_ARTICULO where ARTI_COD = 'ZL2' and MVAR_LOTE = 'LT-A'").toString());

    // From the inventory query with "Todas": warehouse "0", every warehouse.
    dm.articulo_buscado = QStringLiteral("ZL2");
    art.bodega_consulta = QStringLiteral("0");
    art.lote_consulta = QStringLiteral("LT-B");
    w = abra<Tfmovlote>();
    EXPECT_EQ(filas(w, {"TIPODOC", "CANTENT"}), (QList<QStringList>{{"ENTRADA", "4.00"}}));
    // A lot of another warehouse: nothing.
    art.bodega_consulta = QStringLiteral("02");
    dm.articulo_buscado = QStringLiteral("ZL2");
    w = abra<Tfmovlote>();
    EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 0);
}

TEST_F(MovimientosTest, ThirdPartyMovementKeepsItsNit)
{
    dm.articulo_buscado = QStringLiteral("ZL2");
    art.bodega_consulta = QStringLiteral("01");
    art.tercero_consulta = QStringLiteral("890900123");
    ConsultaMovimiento *w = abra<Tfmovtercero>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimiento por tercero"));
    EXPECT_TRUE(art.bodega_consulta.isEmpty());
    EXPECT_EQ(art.tercero_consulta, QStringLiteral("890900123"));
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("890900123"));
    EXPECT_EQ(w->EdNombre->text(), value("select TERC_NOM from TERCEROS where TERC_NIT = '890900123'").toString().trimmed());
    EXPECT_FALSE(w->EdNombre->text().isEmpty());
    EXPECT_EQ(w->GrMovimiento->exportName(), QStringLiteral("ConsMovterc"));
    EXPECT_EQ(titulos(w), (QStringList{"Tipo doc.", "Prefijo", "Número", "Fecha", "Concepto", "LOTE", "Entradas", "Salidas"}));
    EXPECT_EQ(filas(w, {"TIPODOC", "LOTE", "CANTENT", "CANTSAL", "ENT"}),
              (QList<QStringList>{{"ENTRADA", "LT-A", "12.00", "0.00", "S"},
                                  {"ENTRADA", "LT-B", "4.00", "0.00", "S"},
                                  {"SALIDA", "LT-A", "0.00", "5.00", "N"}}));
    EXPECT_EQ(pie(w), libro_periodo("ZL2", QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral(" and TERC_NIT = '890900123'")));

    // Another NIT, and one with a quote in it: found as the text it is, so nothing.
    for (const char *nit : {"71654321", "8909'00123"}) {
        SCOPED_TRACE(nit);
        dm.articulo_buscado = QStringLiteral("ZL2");
        art.bodega_consulta = QStringLiteral("01");
        art.tercero_consulta = QString::fromLatin1(nit);
        w = abra<Tfmovtercero>();
        EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 0);
        EXPECT_TRUE(errors().isEmpty());
    }
    // The exit of ZM1 to 71654321.
    dm.articulo_buscado = QStringLiteral("ZM1");
    art.bodega_consulta = QStringLiteral("01");
    art.tercero_consulta = QStringLiteral("71654321");
    w = abra<Tfmovtercero>();
    EXPECT_EQ(filas(w, kVisibles), (QList<QStringList>{{"SALIDA", "G", "000201", "2026/12/02", "VENTA ZETA", "0.00", "30.00"}}));
}

TEST_F(MovimientosTest, AFailedQueryLeavesTheGridEmpty)
{
    // The users' role may not run the procedure here: the query fails.
    dm.Velquor.close();
    exec("revoke execute on procedure MOVARTI_CANTIDADES from VELQUOR_USUARIO");
    dm.Velquor.open();
    dm.articulo_buscado = QStringLiteral("ZM1");
    ConsultaMovimiento *w = abra<Tfmovarti>();
    EXPECT_EQ(w->GrMovimiento->model()->rowCount(), 0);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(titulos(w).size(), 7);
    EXPECT_EQ(pie(w), (QStringList{"0.00", "0.00"}));
    // F4 on the empty grid opens nothing.
    tecla(Qt::Key_F4);
    EXPECT_EQ(errors().size(), 1);
}

// The openers: the item search's F7, the stock popup's lots and third parties panels.
TEST_F(MovimientosTest, TheOpenersHandTheirValuesOver)
{
    dm.modo_consulta = true;
    std::unique_ptr<TFBuscarti> busqueda(ui::ScreenBase::create<TFBuscarti>());
    ASSERT_TRUE(activate(busqueda.get()));
    EXPECT_TRUE(busqueda->BtMovimiento->isEnabled());
    busqueda->GrArticulos->setFocus();
    ASSERT_TRUE(busqueda->ubique(QStringLiteral("ZM1")));
    tecla(Qt::Key_F7);
    ConsultaMovimiento *mov = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<Tfmovarti *>(v))
            mov = m;
    ASSERT_NE(mov, nullptr);
    EXPECT_EQ(mov->articulo(), QStringLiteral("ZM1"));
    EXPECT_EQ(mov->desde(), QDate(2026, 12, 1));
    EXPECT_EQ(mov->hasta(), QDate(2026, 12, 31));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    delete mov;
    busqueda.reset();

    // The stock popup's lots panel: its lot, expiry and warehouse; the third parties panel: its NIT.
    dm.articulo_existencias = QStringLiteral("ZL2");
    dm.fecha_consulta = QStringLiteral("2026/12/12");
    std::unique_ptr<TFExistencias> popup(ui::ScreenBase::create<TFExistencias>());
    ASSERT_TRUE(activate(popup.get()));
    popup->GrExistencias->setFocus();
    ASSERT_TRUE(popup->abra_lotes());
    ASSERT_EQ(popup->CLotes->recordCount(), 2);
    EXPECT_TRUE(popup->BtMovLote->isEnabled());
    popup->BtMovLote->click();
    Tfmovlote *lote = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<Tfmovlote *>(v))
            lote = m;
    ASSERT_NE(lote, nullptr);
    EXPECT_EQ(lote->bodega(), QStringLiteral("01"));
    EXPECT_EQ(lote->lote(), QStringLiteral("LT-A"));
    EXPECT_EQ(lote->vencimiento(), QStringLiteral("2027/01/31"));
    EXPECT_EQ(lote->GrMovimiento->model()->rowCount(), 2);
    delete lote;
    popup->cierre_lotes();
    ASSERT_TRUE(popup->abra_terceros());
    popup->BtMovTercero->click();
    Tfmovtercero *tercero = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<Tfmovtercero *>(v))
            tercero = m;
    ASSERT_NE(tercero, nullptr);
    EXPECT_EQ(tercero->tercero(), QStringLiteral("890900123"));
    EXPECT_EQ(tercero->GrMovimiento->model()->rowCount(), 3);
    delete tercero;
}

// The header of a kind the movement procedures do not name is read through ENCABEZADO_DOCUMENTO once
// its table exists; until then its rows show no prefix or number.
TEST_F(MovimientosTest, OtherKindsHeadersThroughTheMap)
{
    auto fila = [&] {
        return admin.selectOne(QStringLiteral("select PREFIJO, NUMERO, CONCEPTO from MOVARTI_CANTIDADES('ZM1', '2026-12-11', "
                                              "'2026-12-11', 0) where TIPODOC = 'CAMBCOST'"))
            .values();
    };
    const bool existia = cuenta("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'CAMBIO_COSTO'") > 0;
    if (!existia) {
        EXPECT_EQ(fila(), (QVariantList{QString(), QString(), QString()}));
        admin.executeImmediate(QStringLiteral("create table CAMBIO_COSTO (CACO_ID integer not null primary key, PREF_PRE varchar(4), "
                                              "CACO_NUMERO varchar(8), CACO_CONCEPTO varchar(60))"));
        exec("insert into CAMBIO_COSTO (CACO_ID, PREF_PRE, CACO_NUMERO, CACO_CONCEPTO) values (77, 'CC', '000007', 'VALOR NETO')");
    } else {
        // The company has its cost changes: the row written without a header shows none, and once the
        // change is registered (its own revaluation row taking the place of the bare one) its header
        // is read.
        exec("delete from CAMBIO_COSTO where CACO_ID = 77");
        EXPECT_EQ(fila(), (QVariantList{QString(), QString(), QString()}));
        exec("execute procedure BORRE_MOVIMIENTO(10, 77, null)");
        exec("insert into CAMBIO_COSTO (CACO_ID, PREF_PRE, CACO_NUMERO, CACO_FECHA, CACO_CONCEPTO, ARTI_COD, CACO_NVOCOSTO, "
             "CACO_USUARIO) values (77, 'CC', '000007', '2026-12-11', 'VALOR NETO', 'ZM1', 1200, 'ADMIN')");
    }
    QVariantList f = fila();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].toString().trimmed(), QStringLiteral("CC"));
    EXPECT_EQ(f[1].toString().trimmed(), QStringLiteral("000007"));
    EXPECT_EQ(f[2].toString().trimmed(), QStringLiteral("VALOR NETO"));
    // A map row naming columns the table lacks answers as a kind without a table.
    exec("update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO) "
         "values (31, 'CAMBIO_COSTO', 'NO_EXISTE', 'PREF_PRE', 'CACO_NUMERO', null) matching (TIDO_COD)");
    EXPECT_EQ(cuenta("select count(*) from MOVARTI_CANTIDADES('ZM1', '2026-12-11', '2026-12-11', 0) where PREFIJO = ''"), 1);
    // The users' role reads the map and never writes it.
    EXPECT_ANY_THROW(dm.Velquor.execute(QStringLiteral("delete from ENCABEZADO_DOCUMENTO")));
}

}  // namespace movimientos
