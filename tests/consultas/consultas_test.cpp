// The inventory query by warehouse and the monthly consolidated movement, driven as a user would on
// the demo company (and cases written through the ledger procedure): what each calculation sends,
// what it shows against the stock ledger, the footers, the selectors of a branch user, the keys and
// the hand-offs to the screens they open.

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/panelflotante.h"
#include "shell/pantallas.h"
#include "stock/consinven.h"
#include "stock/consmovcons.h"
#include "stock/pantallas_inventario.h"
#include "support/empresa.h"
#include "support/sustitutas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace consultas_inventario {

class ConsultasTest : public CompanyTest {
protected:
    // The company has to be ready before the configuration and the screens are touched, so the
    // base class goes first.
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone. Without this
        // test the lines below would run on a half-prepared company.
        if (HasFatalFailure())
            return;
        // Starts from the warehouse filter switched off, so the selectors offer warehouses whether
        // or not they are assigned to the user. The warehouse list test switches it on for its own
        // cases.
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"}});
        registrar_pantallas_inventario();
        // The screens reach this data module through the global fdmArt, while registre reads art
        // directly. If the two were different objects, the warehouse, lot and expiry noted in
        // recibido would not be those that a screen handed over.
        ASSERT_EQ(fdmArt, &art);
    }
    void TearDown() override
    {
        inventario.reset();
        movimiento.reset();
        sustitutas.quite();
        registrar_pantallas_inventario();
        CompanyTest::TearDown();
    }

    // Opens a new query and hands back a pointer that the fixture owns. The next call destroys
    // that screen, so a pointer kept from an earlier call must not be used again. A failed
    // activation is reported but does not stop the test, because ASSERT cannot be used in a
    // function that returns a value.
    Tfconsinven *abra_inventario()
    {
        inventario.reset(ui::ScreenBase::create<Tfconsinven>());
        inventario->resize(1100, 600);
        EXPECT_TRUE(activate(inventario.get()));
        return inventario.get();
    }
    // Same ownership as abra_inventario: the pointer is good until the next call or until
    // movimiento is reset.
    Tfconsmovcons *abra_movimiento()
    {
        movimiento.reset(ui::ScreenBase::create<Tfconsmovcons>());
        movimiento->resize(1200, 600);
        EXPECT_TRUE(activate(movimiento.get()));
        return movimiento.get();
    }
    // Types a date into a date box as a user does, then Enter.
    static void fecha(ui::DateBox *caja, const QString &texto) { digite(caja, texto); }
    // Chooses an entry by its stored code and not by its caption. The assertion returns from this
    // helper alone: with an unknown code the failure is recorded, the selection stays as it was
    // and the calling test goes on.
    static void elija(QComboBox *lista, const QString &codigo)
    {
        const int i = lista->findData(codigo);
        ASSERT_GE(i, 0) << codigo.toStdString();
        lista->setCurrentIndex(i);
    }
    // Goes through the button as a user does, so what is tested includes the wiring of the click.
    static void calcule(Tfconsinven *w) { QTest::mouseClick(w->BtCalcula, Qt::LeftButton); }

    // The value of a column in a source row of a data set.
    static QVariant celda(db::ClientDataSet *ds, int fila, const char *campo)
    {
        return ds->rowValues(fila).value(ds->fieldIndex(QString::fromLatin1(campo)));
    }
    // Reads an amount, taking a null as zero, so that a row can be added up across its columns
    // without testing each one.
    static db::Decimal cifra(db::ClientDataSet *ds, int fila, const char *campo)
    {
        return db::toDecimalOrZero(celda(ds, fila, campo));
    }
    // The independent figure that a screen's figure is compared with. A sum over no rows is null
    // in SQL and arrives here as zero.
    db::Decimal consulte(const QString &sql, const QVariantList &params) { return db::toDecimalOrZero(value(sql, params)); }

    // A stand-in for a screen of another area: it notes what the hand-off fields held when it was made.
    void registre(const QString &clase)
    {
        // The note has ten parts separated by bars: the class, the item searched, the first and
        // last dates, the item and date for stock queries, the item for the data sheet, then
        // warehouse, lot and expiry. A field left empty still has its bar, so the expected strings
        // in the tests count them: "Tfmovarti|X|2026/02/01|2026/02/28||||||" ends in six empty
        // parts.
        sustitutas.registre(clase, [this](const QString &c) {
            recibido << c + u'|' + dm.articulo_buscado + u'|' + dm.fecha_inicial_consulta + u'|' + dm.fecha_final_consulta +
                            u'|' + dm.articulo_existencias + u'|' + dm.fecha_consulta + u'|' + dm.articulo_ficha + u'|' +
                            art.bodega_consulta + u'|' + art.lote_consulta + u'|' + art.vencimiento_lote_consulta;
        });
    }
    // One stock effect through the ledger procedure, in its own transaction.
    void grabe(int tipo, int id, int item, const char *arti, const char *bode, const QDate &f, const char *cantidad,
               const char *costo = nullptr, const char *costeo = nullptr)
    {
        // The screens read through a connection and transaction of their own, so they see the
        // effect only once it is committed here.
        db::Transaction tr(admin);
        // Nine values are bound by position: type, document id, line, item and warehouse, then
        // date, quantity and cost after three fixed nulls, and the costing mark at the end after
        // another null. A change in the procedure's parameters has to be followed in this order.
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, ?, null, null, null, ?, ?, ?, null, ?)"));
        // A cost or costing mark that is not given travels as null, which is different from a cost
        // of zero.
        s.bindAll({tipo, id, item, QString::fromLatin1(arti), QString::fromLatin1(bode), f, QVariant::fromValue(dec(cantidad)),
                   costo ? QVariant::fromValue(dec(costo)) : QVariant(), costeo ? QVariant(QString::fromLatin1(costeo)) : QVariant()});
        s.execute(&tr);
        tr.commit();
    }
    void articulo(const char *codigo)
    {
        // The item is stock-keeping ('B') and not inactive ('A'), the two conditions by which the
        // queries in these tests decide whether an item is listed. The code is the primary handle,
        // so a test should use one that the demo company does not have.
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                            "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, 'ARTICULO DE CONSULTA', 'CONSULTA', "
                            "'UND', '10', '001', 'A', 'B', 'N', 0)"),
             {QString::fromLatin1(codigo)});
    }

    // Declared before the screens, so it outlives them even when the members are destroyed in
    // their natural order.
    TfdmArt art;
    std::unique_ptr<Tfconsinven> inventario;
    std::unique_ptr<Tfconsmovcons> movimiento;
    PantallasSustitutas sustitutas;
    QStringList recibido;
};

// The fourteen movement columns that lie between INICIAL and FINAL. A row has to satisfy INICIAL +
// these = FINAL in both modes, so a new movement column must be added here or the sums stop
// closing.
const char *const kColumnasMovimiento[] = {"ENTRADA", "SALIDA",  "TRASLADO", "AJUSTE",  "ENSAMBLE", "DESENSAMBLE",
                                           "COMPRA",  "REMCOMP", "DEVCOMP",  "VENTA",   "REMCLIE",  "DEVCLIE",
                                           "NOTADB",  "NOTACR"};

// --- the inventory query -------------------------------------------------------------------------

TEST_F(ConsultasTest, TheCalculationSendsTheDayAfterTheCutAndTheWarehouseAsTheQueryComposesIt)
{
    // One calculation: what the user enters, followed by the arguments that must come out of it.
    struct Caso {
        const char *corte;
        const char *bodega;   // nullptr: none chosen
        bool niif;
        int agencia;
        QDate fecha;
        const char *desde, *hasta, *detalle, *libro;
    };
    // The cut goes out as the following day, and the dates are chosen to cross a boundary:
    // 2026/12/31 becomes 2027/01/01 and 2026/02/28 becomes 2026/03/01. The chosen warehouse fills
    // both ends of its range. The detail mark is "N" for "0" and "B" otherwise, the book is "S"
    // when the NIIF box is checked, and the user's branch goes last.
    const Caso casos[] = {
        {"2026/12/31", nullptr, false, 0, QDate(2027, 1, 1), "", "", "B", "N"},
        {"2026/12/31", "0", false, 0, QDate(2027, 1, 1), "0", "0", "N", "N"},
        {"2026/02/28", "01", true, 0, QDate(2026, 3, 1), "01", "01", "B", "S"},
        {"2026/11/30", "0", false, 2, QDate(2026, 12, 1), "0", "0", "N", "N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.corte);
        // Set before opening, so the new screen is built for this branch.
        dm.agencia_usuario = c.agencia;
        Tfconsinven *w = abra_inventario();
        EXPECT_FALSE(w->calculado());
        fecha(w->ECorte, QString::fromLatin1(c.corte));
        // With no code the selector is left as it opens, with nothing chosen, which is not the
        // same as choosing "Todas" (code "0").
        if (c.bodega)
            elija(w->CbBodega, QString::fromLatin1(c.bodega));
        w->CkNiif->setChecked(c.niif);
        calcule(w);
        // The eighteen arguments are compared as a whole list, because the query takes them by
        // position: two swapped values would fail here even if the result happened to look right.
        const QVariantList esperados = {c.fecha, QString(), QStringLiteral("zz"), QString(), QStringLiteral("zz"), QString(),
                                        QStringLiteral("zz"), QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta),
                                        QStringLiteral("C"), QStringLiteral("G"), QString::fromLatin1(c.detalle),
                                        QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                                        QString::fromLatin1(c.libro), c.agencia};
        EXPECT_EQ(w->argumentos(), esperados);
        // The data set must be open even when it has no rows: an empty answer is still an answer.
        EXPECT_TRUE(w->CInventario->isActive());
        if (!c.bodega)
            EXPECT_EQ(w->CInventario->recordCount(), 0);   // no warehouse has an empty code
        else
            EXPECT_GT(w->CInventario->recordCount(), 0);
    }
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ConsultasTest, TheRowsAreTheStockAtTheCutAndVrTotalIsItsValueInTheBook)
{
    // A single screen serves all the cuts below, so each calculation also has to replace the rows
    // and the footer of the one before.
    Tfconsinven *w = abra_inventario();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de Inventario"));
    elija(w->CbBodega, QStringLiteral("0"));
    calcule(w);
    // The visible columns, in order.
    QStringList titulos;
    // The model keeps the hidden columns too, so they are skipped here to leave the headings in
    // the order the user sees.
    for (int c = 0; c < w->GrInventario->model()->columnCount(); ++c)
        if (!w->GrInventario->isColumnHidden(c))
            titulos << w->GrInventario->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Artículo", "Descripción", "Ref.", "Fam.", "Grp.", "Subg.", "Fabr.", "Marca", "Stand",
                                    "Cant.", "Reserv.", ")rden.", "Unidad", "Costo", "Ult.Costo", "Vr.Total", "Fec.costo"}));
    for (const QDate &corte : {QDate(2026, 12, 12), QDate(2026, 8, 20), QDate(2026, 3, 31)}) {
        SCOPED_TRACE(corte.toString().toStdString());
        fecha(w->ECorte, corte.toString(QStringLiteral("yyyy/MM/dd")));
        calcule(w);
        db::ClientDataSet *ds = w->CInventario;
        // Without a minimum of rows, the checks in the loop would pass on an empty result.
        ASSERT_GT(ds->recordCount(), 10);
        db::Decimal total;
        for (int f = 0; f < ds->recordCount(); ++f) {
            const QString codigo = celda(ds, f, "CODIGO").toString();
            const db::Decimal cant = cifra(ds, f, "CANT");
            EXPECT_FALSE(cant.isZero());   // " WHERE CANT <> 0"
            // EXISTENCIA_ARTICULO_FECHA takes the cut date itself, while the screen sends the day
            // after to its query. Both must arrive at the stock at the close of the cut: an
            // off-by-one in the screen shows up as a difference on items that moved that day or
            // the next.
            EXPECT_EQ(cant, consulte(QStringLiteral("select EXISTENCIA_ARTICULO_FECHA(?, ?) from RDB$DATABASE"), {codigo, corte}))
                << codigo.toStdString();
            // The value is rounded to cents item by item, before adding. Two items worth 10.004
            // each show 10.00 and add up to 20.00, whereas rounding their sum would give 20.01.
            // The footer and the check against the book below follow the same order.
            EXPECT_EQ(cifra(ds, f, "COSTOTOT"),
                      consulte(QStringLiteral("select round(VALOR, 2) from COSTO_PROMEDIO(?, ?)"), {codigo, corte}))
                << codigo.toStdString();
            total += cifra(ds, f, "COSTOTOT");
        }
        // The footer: the count of items and the sum of Vr.Total, which is the stock's value at the cut.
        EXPECT_EQ(w->PieInventario->count(), ds->recordCount());
        // The count is shown with thousands separators, so the text is built with the same pattern
        // instead of being compared with the bare number.
        EXPECT_EQ(w->PieInventario->text(QStringLiteral("CODIGO")),
                  db::NumberFormat::fromPattern(QStringLiteral("#,###")).format(db::Decimal(ds->recordCount())));
        EXPECT_EQ(w->PieInventario->sum(QStringLiteral("COSTOTOT")), total);
        // The same value taken straight from the items, without going through the screen's query.
        // A null ARTI_EXIST counts as 'B' and a null ESAR_COD as 'A', so items with those fields
        // unset are included.
        const db::Decimal libro = consulte(
            QStringLiteral("select sum(round(c.VALOR, 2)) from ARTICULO a cross join COSTO_PROMEDIO(a.ARTI_COD, ?) c "
                           "where coalesce(a.ARTI_EXIST, 'B') <> 'N' and coalesce(a.ESAR_COD, 'A') <> 'I'"),
            {corte});
        // The screen leaves out the items with zero quantity and this sum does not, so the
        // equality also requires that those items carry no value at the cut.
        EXPECT_EQ(total, libro);
    }
    // With the items at zero every stock-keeping item that is not inactive is listed.
    w->CkCeros->setChecked(true);
    // The cut is still the last one of the loop, 2026/03/31. The number of rows no longer depends
    // on it, since items without stock are listed as well.
    calcule(w);
    EXPECT_EQ(w->CInventario->recordCount(),
              cuenta(QStringLiteral("select count(*) from ARTICULO where coalesce(ARTI_EXIST, 'B') <> 'N' and "
                                    "coalesce(ESAR_COD, 'A') <> 'I'")));
}

TEST_F(ConsultasTest, TheCurrentItemIsFoundAgainAfterRecalculating)
{
    Tfconsinven *w = abra_inventario();
    elija(w->CbBodega, QStringLiteral("01"));
    calcule(w);
    db::ClientDataSet *ds = w->CInventario;
    // The test stands on the row of index 4 and needs it not to be the last, so that returning to
    // it differs from falling on either end of the list.
    ASSERT_GT(ds->recordCount(), 5);
    const QString elegido = celda(ds, 4, "CODIGO").toString();
    w->GrInventario->setCurrentIndex(w->GrInventario->model()->index(4, 0));
    // The code was read from the data set's row 4 and the cursor set on the grid's row 4. This
    // confirms that both number the rows alike before the rest relies on it.
    ASSERT_EQ(w->articulo_actual(), elegido);
    // Another cut can add or remove items above the chosen one, so the screen has to find it by
    // its code: keeping the row number would land on a different item.
    fecha(w->ECorte, QStringLiteral("2026/11/30"));
    calcule(w);
    EXPECT_EQ(w->articulo_actual(), elegido);
    // F5 repeats the calculation and stays on it too.
    QTest::keyClick(w->GrInventario, Qt::Key_F5);
    EXPECT_EQ(w->articulo_actual(), elegido);
    // An item that left the result: the cursor on the first row.
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = ?"), {elegido});
    // The item is now inactive and drops out of the calculation, so there is nothing to return to
    // and the cursor has to go to a valid row, the first.
    calcule(w);
    EXPECT_NE(w->articulo_actual(), elegido);
    EXPECT_EQ(w->GrInventario->currentIndex().row(), 0);
}

TEST_F(ConsultasTest, TheKeysOfTheQueryAreTheTableOnesNotTheCaptions)
{
    registre(QStringLiteral("Tfmovarti"));
    Tfconsinven *w = abra_inventario();
    // F5 before the first calculation has nothing to repeat: nothing happens, nothing is said.
    w->GrInventario->setFocus();
    // tecla is given no widget, unlike QTest::keyClick, which is why the grid takes the focus just
    // before.
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->calculado());
    EXPECT_EQ(w->CInventario->recordCount(), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // A warehouse is chosen first so that a key that did calculate would have what it needs and be
    // noticed by calculado.
    elija(w->CbBodega, QStringLiteral("0"));
    // F2, F6, F7, F9 and Esc do nothing: no calculation, no screen, the query stays open.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9, Qt::Key_Escape})
        QTest::keyClick(w->GrInventario, k);
    EXPECT_FALSE(w->calculado());
    EXPECT_TRUE(recibido.isEmpty());
    EXPECT_TRUE(w->isVisible());
    calcule(w);
    // F8 opens the item's movement in the cut date's month.
    fecha(w->ECorte, QStringLiteral("2026/02/14"));
    calcule(w);
    ASSERT_FALSE(w->articulo_actual().isEmpty());
    QTest::keyClick(w->GrInventario, Qt::Key_F8);
    ASSERT_EQ(recibido.size(), 1);
    // A cut of 2026/02/14 widens to its whole month, from 2026/02/01 to 2026/02/28. The six
    // trailing bars show that the other hand-off fields were left empty.
    EXPECT_EQ(recibido.value(0), QStringLiteral("Tfmovarti|") + w->articulo_actual() + QStringLiteral("|2026/02/01|2026/02/28||||||"));
    // A double click too.
    recibido.clear();
    dm.articulo_buscado.clear();
    // visualRect answers in the coordinates of the viewport, so the clicks go to the viewport and
    // not to the grid itself.
    const QPoint punto = w->GrInventario->visualRect(w->GrInventario->currentIndex()).center();
    // A plain click comes first, as in a real double click. The count of one below therefore also
    // shows that a single click opens nothing.
    QTest::mouseClick(w->GrInventario->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(w->GrInventario->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(recibido.size(), 1);
    // F11 closes.
    QPointer<Tfconsinven> vivo(w);
    QTest::keyClick(w->GrInventario, Qt::Key_F11);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ConsultasTest, TheLotsPanelReservationsOrdersAndItemDataHandTheItemOver)
{
    // Picks an item with a positive lot balance in warehouse 01, the first by code, so that the
    // same one is chosen on each run over the same data.
    const QString lote_item = value(QStringLiteral("select first 1 l.ARTI_COD from SALDOS_LOTE l where l.BODE_COD = '01' "
                                                   "and l.SALO_CANT > 0 order by l.ARTI_COD")).toString();
    ASSERT_FALSE(lote_item.isEmpty());
    Tfconsinven *w = abra_inventario();
    // The reservations' and the inventory orders' buttons are alive.
    EXPECT_TRUE(w->BtReservas->isEnabled());
    EXPECT_TRUE(w->BtOrdenes->isEnabled());
    elija(w->CbBodega, QStringLiteral("01"));
    calcule(w);
    ASSERT_TRUE(w->CInventario->locate(QStringLiteral("CODIGO"), lote_item));
    // locate moves the data set's cursor, and the grid's cursor is then set on that row. The
    // assertion after it makes sure the screen takes this item as the current one.
    w->GrInventario->setCurrentIndex(
        w->GrInventario->model()->index(w->CInventario->currentRow(), 0));
    ASSERT_EQ(w->articulo_actual(), lote_item);
    // The item's reservations open on it: the screen takes the item and the date and clears them.
    w->reservas();
    EXPECT_TRUE(recibido.isEmpty());
    EXPECT_TRUE(dm.articulo_existencias.isEmpty());
    EXPECT_TRUE(dm.fecha_consulta.isEmpty());
    // So do its inventory orders.
    w->ordenes();
    EXPECT_TRUE(recibido.isEmpty());
    EXPECT_TRUE(dm.articulo_existencias.isEmpty());
    EXPECT_TRUE(dm.fecha_consulta.isEmpty());

    // F12: the lots of the item in the header's warehouse.
    QTest::keyClick(w->GrInventario, Qt::Key_F12);
    // The panel is part of the query screen and not a screen of its own, so it is checked by its
    // visibility and leaves nothing in recibido.
    ASSERT_TRUE(w->PnLotes->isVisible());
    EXPECT_EQ(w->PnLotes->titulo()->text(), QStringLiteral("Detalle lotes"));
    EXPECT_EQ(w->CLotes->recordCount(),
              cuenta(QStringLiteral("select count(*) from LISTA_LOTES(?, '01', 0)"), {lote_item}));
    ASSERT_GT(w->CLotes->recordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->GrLotes);
    // Registered only now, so that the lot movement opened from the panel is the first entry
    // noted.
    registre(QStringLiteral("Tfmovlote"));
    w->CLotes->first();
    const QString lote = w->CLotes->text(QStringLiteral("LOTE"));
    // A lot may have no expiry date. An invalid date goes out as an empty text, which is what the
    // expected string below allows for.
    const QDate vence = w->CLotes->value(QStringLiteral("VENCE")).toDate();
    w->BtMovLote->click();
    ASSERT_EQ(recibido.size(), 1);
    // Between the item and the warehouse there are five empty parts: both dates, the item and date
    // for stock queries, and the data sheet's item. The second and third of those groups would not
    // be empty if the reservations or orders had left their values behind.
    EXPECT_EQ(recibido.value(0), QStringLiteral("Tfmovlote|") + lote_item + QStringLiteral("||||||01|") + lote + u'|' +
                                     (vence.isValid() ? vence.toString(QStringLiteral("yyyy/MM/dd")) : QString()));
    w->BtCerrarLotes->click();
    EXPECT_FALSE(w->PnLotes->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->GrInventario);

    // With "Todas" each lot's balance over every warehouse, and "0" handed on as the warehouse.
    elija(w->CbBodega, QStringLiteral("0"));
    calcule(w);
    ASSERT_TRUE(w->CInventario->locate(QStringLiteral("CODIGO"), lote_item));
    w->GrInventario->setCurrentIndex(w->GrInventario->model()->index(w->CInventario->currentRow(), 0));
    QTest::keyClick(w->GrInventario, Qt::Key_F12);
    ASSERT_TRUE(w->PnLotes->isVisible());
    // Adds the lots over every warehouse. A lot with 3 units in 01 and 2 in 02 must be a single
    // row of 5, so the balances are compared with the plain sum and the number of rows with the
    // distinct lot numbers.
    db::Decimal saldos;
    for (int f = 0; f < w->CLotes->recordCount(); ++f)
        saldos += cifra(w->CLotes, f, "SALDO");
    EXPECT_EQ(saldos, consulte(QStringLiteral("select sum(SALO_CANT) from SALDOS_LOTE where ARTI_COD = ? and LOTE_NRO <> '' and SALO_CANT > 0"),
                               {lote_item}));
    EXPECT_EQ(w->CLotes->recordCount(),
              cuenta(QStringLiteral("select count(distinct LOTE_NRO) from SALDOS_LOTE where ARTI_COD = ? and LOTE_NRO <> '' and SALO_CANT > 0"),
                     {lote_item}));
    recibido.clear();
    w->BtMovLote->click();
    ASSERT_EQ(recibido.size(), 1);
    // The empty data sheet item followed by the warehouse "0": the code of "Todas" is handed on as
    // it is, not replaced by an empty text.
    EXPECT_TRUE(recibido.value(0).contains(QStringLiteral("||0|"))) << recibido.value(0).toStdString();
    w->BtCerrarLotes->click();

    // Reservations, orders and the item's data, once their screens exist.
    recibido.clear();
    sustitutas.quite();
    for (const char *c : {"Tfreservart", "Tfordeninvart", "Tfdatosadicart"})
        registre(QString::fromLatin1(c));
    // The cut is changed without calculating again. The notes below expect 2026/12/10, so the
    // hand-off takes the date from the box and not from the last calculation.
    fecha(w->ECorte, QStringLiteral("2026/12/10"));
    EXPECT_TRUE(w->BtReservas->isEnabled());
    w->BtReservas->click();
    w->BtOrdenes->click();
    dm.fecha_consulta.clear();
    dm.articulo_existencias.clear();
    w->GrInventario->setFocus();
    tecla(Qt::Key_F6, Qt::ShiftModifier);
    // The order of the entries is the order of the actions: reservations, orders, then the item's
    // data.
    ASSERT_EQ(recibido.size(), 3);
    EXPECT_TRUE(recibido.value(0).startsWith(QStringLiteral("Tfreservart|")));
    EXPECT_TRUE(recibido.value(0).contains(u'|' + lote_item + QStringLiteral("|2026/12/10|")));
    EXPECT_TRUE(recibido.value(1).startsWith(QStringLiteral("Tfordeninvart|")));
    EXPECT_TRUE(recibido.value(1).contains(u'|' + lote_item + QStringLiteral("|2026/12/10|")));
    EXPECT_TRUE(recibido.value(2).startsWith(QStringLiteral("Tfdatosadicart|")));
    EXPECT_EQ(dm.articulo_ficha, lote_item);
}

TEST_F(ConsultasTest, TheWarehouseListIsTheUsersActiveWarehousesAndTodas)
{
    // The demo company gains a closed warehouse, 09, and an open one of branch 0, 08, which
    // belongs to no branch in particular. "update or insert ... matching" leaves the same row
    // whether or not the code was there.
    exec(QStringLiteral("update or insert into BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, SUCU_ID) values ('09', 'BODEGA CERRADA', 'N', 0) "
                        "matching (BODE_COD)"));
    exec(QStringLiteral("update or insert into BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, SUCU_ID) values ('08', 'BODEGA COMUN', 'S', 0) "
                        "matching (BODE_COD)"));
    // Sorted, so the lists are compared by their content and not by the order in which the
    // selector shows them.
    auto codigos = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemData(i).toString();
        l.sort();
        return l;
    };
    struct Caso {
        int agencia;
        const char *filtrar;
        QStringList esperadas;
    };
    // Branch 1 has 01 and 03, branch 2 has 02, and 08 is common to both. The filter by user is
    // applied on top of the branch: the user is assigned 01 and 02, so branch 2 leaves only 02,
    // and 08 disappears because it is not assigned.
    const Caso casos[] = {
        {0, "NO", {"0", "01", "02", "03", "08"}},
        // A branch sees its warehouses and those of every branch, never another branch's or an inactive one.
        {2, "NO", {"0", "02", "08"}},
        {1, "NO", {"0", "01", "03", "08"}},
        // Filtered by user: only the active warehouses assigned to the connected user.
        {0, "SI", {"0", "01", "02"}},
        {2, "SI", {"0", "02"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.agencia) + c.filtrar);
        dm.agencia_usuario = c.agencia;
        setConfig("INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", QString::fromLatin1(c.filtrar));
        // The screen is opened again for each case because the list is filled on opening.
        Tfconsinven *w = abra_inventario();
        EXPECT_EQ(codigos(w->CbBodega), c.esperadas);
        EXPECT_EQ(w->CbBodega->itemText(0), QStringLiteral("Todas"));
        // Nothing is chosen at the start, not even "Todas", so the user has to pick a warehouse to
        // get rows.
        EXPECT_EQ(w->CbBodega->currentIndex(), -1);
    }
    // A user name with an apostrophe is a value, not a piece of the statement.
    dm.agencia_usuario = 0;
    // The filter by user is still "SI" from the last case. This user has no warehouses assigned,
    // so the list is reduced to "Todas"; with the name pasted into the SQL text, its apostrophe
    // would end the literal early and the statement would fail.
    dm.usuario_actual = QStringLiteral("O'NEIL");
    Tfconsinven *w = abra_inventario();
    EXPECT_EQ(codigos(w->CbBodega), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(errors().isEmpty());
}

// --- the monthly consolidated movement ----------------------------------------------------------

TEST_F(ConsultasTest, EachRowOpensPlusItsMovementsAndClosesAtTheStockOfTheEndOfHasta)
{
    Tfconsmovcons *w = abra_movimiento();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimiento consolidado mensual"));
    EXPECT_EQ(w->EDesde->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->EHasta->date(), QDate(2026, 12, 31));
    EXPECT_FALSE(w->cargado());
    struct Periodo {
        const char *desde, *hasta;
    };
    // A closed month, a span of months, one that starts in an open month, part of a month.
    const Periodo periodos[] = {{"2026/11/01", "2026/11/30"}, {"2026/03/15", "2026/10/20"}, {"2026/12/01", "2026/12/31"},
                                {"2026/06/10", "2026/06/12"}};
    for (const Periodo &p : periodos) {
        // F11 loads the movement in units and F12 in values. Each period goes through both on the
        // same screen, so each load also has to replace the previous one.
        for (Qt::Key modo : {Qt::Key_F11, Qt::Key_F12}) {
            SCOPED_TRACE(std::string(p.desde) + (modo == Qt::Key_F11 ? " unidades" : " valores"));
            fecha(w->EDesde, QString::fromLatin1(p.desde));
            fecha(w->EHasta, QString::fromLatin1(p.hasta));
            QTest::keyClick(w->GrMovimiento, modo);
            db::ClientDataSet *ds = w->CMovimiento;
            ASSERT_TRUE(ds->isActive());
            ASSERT_GT(ds->recordCount(), 10);
            // Read back from the boxes, so the figures are compared for the dates the screen
            // really took.
            const QDate desde = w->EDesde->date(), hasta = w->EHasta->date();
            db::Decimal movido;
            for (int f = 0; f < ds->recordCount(); ++f) {
                const QString codigo = celda(ds, f, "CODIGO").toString();
                db::Decimal suma = cifra(ds, f, "INICIAL");
                for (const char *c : kColumnasMovimiento)
                    suma += cifra(ds, f, c);
                // The identity that keeps a row consistent: a document type that no column picks
                // up, or that two columns count, breaks it.
                EXPECT_EQ(suma, cifra(ds, f, "FINAL")) << codigo.toStdString();
                if (modo == Qt::Key_F11) {
                    EXPECT_EQ(cifra(ds, f, "FINAL"),
                              consulte(QStringLiteral("select EXISTENCIA_ARTICULO_FECHA(?, ?) from RDB$DATABASE"), {codigo, hasta}));
                    // The opening is the stock at the close of the day before: for a period from
                    // 2026/11/01 it is that of 2026/10/31.
                    EXPECT_EQ(cifra(ds, f, "INICIAL"), consulte(QStringLiteral("select EXISTENCIA_ARTICULO_FECHA(?, ?) from RDB$DATABASE"),
                                                                {codigo, desde.addDays(-1)}));
                } else {
                    // Here the value is compared without rounding, unlike the inventory query,
                    // which shows it in cents.
                    EXPECT_EQ(cifra(ds, f, "FINAL"), consulte(QStringLiteral("select VALOR from COSTO_PROMEDIO(?, ?)"), {codigo, hasta}));
                    EXPECT_EQ(cifra(ds, f, "INICIAL"),
                              consulte(QStringLiteral("select VALOR from COSTO_PROMEDIO(?, ?)"), {codigo, desde.addDays(-1)}));
                    // A transfer moves stock between warehouses of the same company, so it changes
                    // no value and its column must stay at zero in this mode.
                    EXPECT_TRUE(cifra(ds, f, "TRASLADO").isZero());
                }
                // Accumulates closing minus opening over the rows, to be compared with the ledger
                // and with the footers.
                movido += cifra(ds, f, "FINAL") - cifra(ds, f, "INICIAL");
            }
            // In units, what moved is what the ledger holds for the period.
            if (modo == Qt::Key_F11)
                EXPECT_EQ(movido, consulte(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_ANULADO = 'N' "
                                                          "and MVAR_FECHA between ? and ?"),
                                           {desde, hasta}));
            // The footers: the count, "TOTALES" and the sums.
            EXPECT_EQ(w->PieMovimiento->count(), ds->recordCount());
            EXPECT_EQ(w->PieMovimiento->text(QStringLiteral("DESCRIPCION")), QStringLiteral("TOTALES"));
            // The footers add up openings and closings separately, so their difference must be the
            // movement accumulated row by row.
            EXPECT_EQ(w->PieMovimiento->sum(QStringLiteral("FINAL")) - w->PieMovimiento->sum(QStringLiteral("INICIAL")), movido);
        }
    }
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ConsultasTest, OneWarehouseOpensAndClosesAtItsOwnStock)
{
    Tfconsmovcons *w = abra_movimiento();
    elija(w->CbBodega, QStringLiteral("01"));
    // One period covers a whole closed month, one starts and ends in mid-month and one is the last
    // month, so the opening and the closing are taken both at month ends and in between.
    const char *const periodos[][2] = {{"2026/11/01", "2026/11/30"}, {"2026/02/10", "2026/09/05"}, {"2026/12/01", "2026/12/31"}};
    for (const auto &p : periodos) {
        SCOPED_TRACE(p[0]);
        fecha(w->EDesde, QString::fromLatin1(p[0]));
        fecha(w->EHasta, QString::fromLatin1(p[1]));
        QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
        db::ClientDataSet *ds = w->CMovimiento;
        ASSERT_GT(ds->recordCount(), 5);
        const QDate desde = w->EDesde->date(), hasta = w->EHasta->date();
        for (int f = 0; f < ds->recordCount(); ++f) {
            const QString codigo = celda(ds, f, "CODIGO").toString();
            db::Decimal suma = cifra(ds, f, "INICIAL");
            for (const char *c : kColumnasMovimiento)
                suma += cifra(ds, f, c);
            EXPECT_EQ(suma, cifra(ds, f, "FINAL")) << codigo.toStdString();
            // EXISTENCIA_FECHA is the stock of one warehouse, where the previous test used that of
            // the whole company.
            EXPECT_EQ(cifra(ds, f, "FINAL"),
                      consulte(QStringLiteral("select EXISTENCIA_FECHA(?, '01', ?) from RDB$DATABASE"), {codigo, hasta}));
            EXPECT_EQ(cifra(ds, f, "INICIAL"),
                      consulte(QStringLiteral("select EXISTENCIA_FECHA(?, '01', ?) from RDB$DATABASE"), {codigo, desde.addDays(-1)}));
        }
        // Every item with stock there at either end is listed.
        EXPECT_GE(ds->recordCount(), cuenta(QStringLiteral("select count(*) from ARTICULO where EXISTENCIA_FECHA(ARTI_COD, '01', ?) <> 0"),
                                             {hasta}));
    }
}

TEST_F(ConsultasTest, AChangeStillWaitingToBeValuedCountsAsEveryReaderCountsIt)
{
    // A back-dated entry whose valuation was left for after the commit (as a document's save leaves
    // it): its quantities and costs wait in the note, and the closings of the months since are stale.
    const QString item = value(QStringLiteral("select first 1 ARTI_COD from SALDOS_BODEGA where BODE_COD = '01' and SABO_CANT > 0 "
                                              "order by ARTI_COD")).toString();
    ASSERT_FALSE(item.isEmpty());
    {
        // The deferral and the entry share one transaction, with the deferral first, so that it is
        // in force when the entry is recorded.
        db::Transaction tr(admin);
        db::Statement d(tr, QStringLiteral("execute procedure DIFIERA_RECOSTEO"));
        d.execute(&tr);
        // An entry of 7 units at 3,333 dated 2026/05/20, well before the period queried below: it
        // has to appear in the opening as well as in the closing, not among the movements.
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 990, 1, ?, '01', null, null, null, ?, 7, 3333, null, null)"));
        s.bindAll({item, QDate(2026, 5, 20)});
        s.execute(&tr);
        tr.commit();
    }
    // Confirms that the change really is waiting. If it had been valued at once, the rest of the
    // test would prove nothing about pending ones.
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = ?"), {item}), 1);
    Tfconsmovcons *w = abra_movimiento();
    fecha(w->EDesde, QStringLiteral("2026/08/01"));
    fecha(w->EHasta, QStringLiteral("2026/10/31"));
    // The day before the first date, at whose close the opening is measured.
    const QDate antes(2026, 7, 31), hasta(2026, 10, 31);
    for (const char *bodega : {"0", "01"}) {
        SCOPED_TRACE(bodega);
        elija(w->CbBodega, QString::fromLatin1(bodega));
        QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
        ASSERT_TRUE(w->CMovimiento->locate(QStringLiteral("CODIGO"), item));
        const int f = w->CMovimiento->currentRow();
        // The reading that serves as reference depends on the warehouse: the company's stock for
        // "0" and that of warehouse 01 otherwise.
        const QString lectura = QString::fromLatin1(bodega) == QLatin1String("0")
                                    ? QStringLiteral("select EXISTENCIA_ARTICULO_FECHA(?, ?) from RDB$DATABASE")
                                    : QStringLiteral("select EXISTENCIA_FECHA(?, '01', ?) from RDB$DATABASE");
        EXPECT_EQ(cifra(w->CMovimiento, f, "INICIAL"), consulte(lectura, {item, antes}));
        EXPECT_EQ(cifra(w->CMovimiento, f, "FINAL"), consulte(lectura, {item, hasta}));
    }
    QTest::keyClick(w->GrMovimiento, Qt::Key_F12);
    ASSERT_TRUE(w->CMovimiento->locate(QStringLiteral("CODIGO"), item));
    const int f = w->CMovimiento->currentRow();
    // Warehouse 01 is still chosen from the loop, but the values are compared with those of the
    // whole company: the mode in values does not go by warehouse.
    EXPECT_EQ(cifra(w->CMovimiento, f, "INICIAL"), consulte(QStringLiteral("select VALOR from COSTO_PROMEDIO(?, ?)"), {item, antes}));
    EXPECT_EQ(cifra(w->CMovimiento, f, "FINAL"), consulte(QStringLiteral("select VALOR from COSTO_PROMEDIO(?, ?)"), {item, hasta}));
    // Valued, the figures stay.
    const db::Decimal final = cifra(w->CMovimiento, f, "FINAL");
    // Values what was pending. F5 then repeats the load in values, and the closing must be the one
    // shown while the change was still waiting.
    exec(QStringLiteral("execute procedure VALORE_RECOSTEO(null, null)"));
    QTest::keyClick(w->GrMovimiento, Qt::Key_F5);
    ASSERT_TRUE(w->CMovimiento->locate(QStringLiteral("CODIGO"), item));
    EXPECT_EQ(cifra(w->CMovimiento, w->CMovimiento->currentRow(), "FINAL"), final);
}

TEST_F(ConsultasTest, EachKindOfDocumentFeedsItsColumn)
{
    // One item moved by every kind of document in November, valued at 1,000 a unit, and revalued.
    articulo("ZK1");
    const QDate d(2026, 11, 3);
    // The opening, dated the month before: 100 units at 1,000, which are INICIAL 100 in units and
    // 100,000 in values.
    grabe(11, 1, 1, "ZK1", "01", QDate(2026, 10, 5), "100", "1000");
    struct Caso {
        int tipo;
        const char *cantidad;
        const char *columna;
    };
    // Several types share a column: ENTRADA adds 10 + 3 + 2 + 1 = 16 and SALIDA -4 - 1 - 2 = -7.
    // Outgoing quantities are negative, and the sixteen documents together leave 1 unit more, so
    // the item closes at 101 in the company.
    const Caso casos[] = {{11, "10", "ENTRADA"},  {20, "3", "ENTRADA"},     {29, "2", "ENTRADA"},   {12, "-4", "SALIDA"},
                          {28, "-1", "SALIDA"},   {49, "-2", "SALIDA"},     {14, "-3", "AJUSTE"},   {15, "5", "ENSAMBLE"},
                          {16, "-6", "DESENSAMBLE"}, {21, "7", "COMPRA"},   {22, "8", "REMCOMP"},   {24, "-9", "DEVCOMP"},
                          {31, "-11", "VENTA"},   {32, "-12", "REMCLIE"},   {33, "13", "DEVCLIE"},  {77, "1", "ENTRADA"}};
    int id = 100;
    // Each document gets its own id, from 101 to 116. The cost is given only for what comes in;
    // what goes out travels without one and is valued by the ledger.
    for (const Caso &c : casos)
        grabe(c.tipo, ++id, 1, "ZK1", "01", d, c.cantidad, db::toDecimalOrZero(QString::fromLatin1(c.cantidad)) > db::Decimal(0) ? "1000" : nullptr);
    // A transfer of 5 units from 01 to 02 (its two sides) and a revaluation to 1,200.
    grabe(13, 500, 1, "ZK1", "01", QDate(2026, 11, 10), "-5");
    // The other side of the transfer has the same type, document and line, and differs in the
    // warehouse, the sign and the costing mark 'T'.
    grabe(13, 500, 1, "ZK1", "02", QDate(2026, 11, 10), "5", nullptr, "T");
    // A revaluation moves no units: the quantity is zero, and what counts is the cost of 1,200
    // with the mark 'V'.
    grabe(10, 600, 1, "ZK1", "01", QDate(2026, 11, 20), "0", "1200", "V");

    Tfconsmovcons *w = abra_movimiento();
    fecha(w->EDesde, QStringLiteral("2026/11/01"));
    fecha(w->EHasta, QStringLiteral("2026/11/30"));
    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    db::ClientDataSet *ds = w->CMovimiento;
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), QStringLiteral("ZK1")));
    int fila = ds->currentRow();
    QHash<QString, db::Decimal> esperado;
    for (const Caso &c : casos)
        esperado[QString::fromLatin1(c.columna)] += dec(c.cantidad);
    EXPECT_EQ(cifra(ds, fila, "INICIAL"), dec("100"));
    // The columns that received no document, TRASLADO, NOTADB and NOTACR, are not in the table of
    // expected figures, and value() answers a default Decimal for them, that is, zero.
    for (const char *c : kColumnasMovimiento)
        EXPECT_EQ(cifra(ds, fila, c), esperado.value(QString::fromLatin1(c))) << c;   // the transfer nets to 0
    // One warehouse: the transfer is what left it.
    elija(w->CbBodega, QStringLiteral("01"));
    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), QStringLiteral("ZK1")));
    fila = ds->currentRow();
    EXPECT_EQ(cifra(ds, fila, "TRASLADO"), dec("-5"));
    // Warehouse 01 closes at 96: the 100 it opened with, plus 1 from the documents, less the 5
    // transferred.
    EXPECT_EQ(cifra(ds, fila, "FINAL"), consulte(QStringLiteral("select EXISTENCIA_FECHA('ZK1', '01', ?) from RDB$DATABASE"),
                                                 {QDate(2026, 11, 30)}));

    // In values the revaluation is a debit note, the transfer leaves nothing, each column its rows' values.
    QTest::keyClick(w->GrMovimiento, Qt::Key_F12);
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), QStringLiteral("ZK1")));
    fila = ds->currentRow();
    // The documents come in at the same 1,000 the item already cost, so its average does not move
    // and the expected values are quantity by 1,000: 7 purchased are 7,000 and 11 sold are
    // -11,000.
    EXPECT_EQ(cifra(ds, fila, "INICIAL"), dec("100000"));
    EXPECT_EQ(cifra(ds, fila, "COMPRA"), dec("7000"));
    EXPECT_EQ(cifra(ds, fila, "VENTA"), dec("-11000"));
    EXPECT_TRUE(cifra(ds, fila, "TRASLADO").isZero());
    EXPECT_TRUE(cifra(ds, fila, "NOTACR").isZero());
    // The amount is taken from the valued ledger, restricted to the day and mark of the
    // revaluation, so no other movement gets into it. It is required to be positive because the
    // cost rises from 1,000 to 1,200.
    const db::Decimal nota = consulte(QStringLiteral("select VALOR from MOVIMIENTO_VALORADO('ZK1', ?, ?) where COSTEO = 'V'"),
                                      {QDate(2026, 11, 20), QDate(2026, 11, 20)});
    EXPECT_GT(nota, db::Decimal(0));
    EXPECT_EQ(cifra(ds, fila, "NOTADB"), nota);
    EXPECT_EQ(cifra(ds, fila, "FINAL"), consulte(QStringLiteral("select VALOR from COSTO_PROMEDIO('ZK1', ?)"), {QDate(2026, 11, 30)}));
    // A revaluation down is a credit note.
    grabe(10, 601, 1, "ZK1", "01", QDate(2026, 11, 25), "0", "900", "V");
    // F5 repeats the last load, which was in values, and so takes in the revaluation just
    // recorded.
    QTest::keyClick(w->GrMovimiento, Qt::Key_F5);
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), QStringLiteral("ZK1")));
    EXPECT_LT(cifra(ds, ds->currentRow(), "NOTACR"), db::Decimal(0));
}

TEST_F(ConsultasTest, ABranchUserQueriesItsBranchAndTheOthersChooseOne)
{
    // A user with a branch: the selector disabled and empty, the query carries the branch.
    dm.agencia_usuario = 2;
    Tfconsmovcons *w = abra_movimiento();
    EXPECT_FALSE(w->CbAgencia->isEnabled());
    EXPECT_EQ(w->CbAgencia->count(), 0);
    EXPECT_EQ(w->sucursal(), QStringLiteral("2"));
    // The list is compared in the order shown, with "Todas" first, and leaves out the warehouses
    // of the other branch.
    QStringList bodegas;
    for (int i = 0; i < w->CbBodega->count(); ++i)
        bodegas << w->CbBodega->itemData(i).toString();
    EXPECT_EQ(bodegas, (QStringList{"0", "02"}));
    fecha(w->EDesde, QStringLiteral("2026/01/01"));
    fecha(w->EHasta, QStringLiteral("2026/12/31"));
    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    // The parameters are checked as well as the rows: the branch travels to the procedure, and
    // with no warehouse chosen the range runs from "0" to "zz".
    EXPECT_EQ(w->CMovimiento->param(QStringLiteral("SUCURSAL")).toInt(), 2);
    EXPECT_EQ(w->CMovimiento->param(QStringLiteral("BODE_DESDE")).toString(), QStringLiteral("0"));
    EXPECT_EQ(w->CMovimiento->param(QStringLiteral("BODE_HASTA")).toString(), QStringLiteral("zz"));
    db::ClientDataSet *ds = w->CMovimiento;
    ASSERT_GT(ds->recordCount(), 0);
    db::Decimal final;
    for (int f = 0; f < ds->recordCount(); ++f)
        final += cifra(ds, f, "FINAL");
    // Only the branch's warehouse: 02 (01 and 03 are the other branch's).
    EXPECT_EQ(final, consulte(QStringLiteral("select sum(EXISTENCIA_FECHA(ARTI_COD, '02', date '2026-12-31')) from ARTICULO"), {}));
    // Destroys the screen before the branch changes. The pointer w is not valid from here until it
    // is assigned again.
    movimiento.reset();

    // Without a branch: "Todas..." first and chosen; a name chooses its branch.
    dm.agencia_usuario = 0;
    w = abra_movimiento();
    EXPECT_TRUE(w->CbAgencia->isEnabled());
    ASSERT_GE(w->CbAgencia->count(), 3);
    EXPECT_EQ(w->CbAgencia->itemText(0), QStringLiteral("Todas..."));
    EXPECT_EQ(w->sucursal(), QStringLiteral("0"));
    w->CbAgencia->setFocus();
    // The key acts on the selector as a user would: one step down from "Todas..." is the first
    // branch, id 1.
    QTest::keyClick(w->CbAgencia, Qt::Key_Down);
    EXPECT_EQ(w->sucursal(), QStringLiteral("1"));
    movimiento.reset();

    // A branch row of id 0: no "Todas..." and the first branch of the list chosen.
    exec(QStringLiteral("update or insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (0, 'CONSOLIDADO') matching (SUCU_ID)"));
    w = abra_movimiento();
    EXPECT_EQ(w->CbAgencia->itemText(0), QStringLiteral("CONSOLIDADO"));
    EXPECT_EQ(w->CbAgencia->findText(QStringLiteral("Todas...")), -1);
    // The code is "0" in both situations, so this line alone would not tell them apart; the two
    // checks on the texts do.
    EXPECT_EQ(w->sucursal(), QStringLiteral("0"));
}

TEST_F(ConsultasTest, SwitchingModesShowsTheirColumnsAndKeepsThePlace)
{
    registre(QStringLiteral("Tfmovarti"));
    registre(QStringLiteral("Tfdatosadicart"));
    Tfconsmovcons *w = abra_movimiento();
    // Looks the column up by its field name, so the checks do not depend on the position of the
    // columns in the grid.
    auto visible = [w](const char *c) { return !w->GrMovimiento->isColumnHidden(w->GrMovimiento->columnOf(QString::fromLatin1(c))); };
    // F5 and F8 before the first load do nothing.
    w->GrMovimiento->setFocus();
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F8);
    // Before the first load there is nothing to repeat and no current item to hand over, and the
    // keys are ignored without a message.
    EXPECT_FALSE(w->cargado());
    EXPECT_TRUE(recibido.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // Esc closes nothing.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());

    fecha(w->EDesde, QStringLiteral("2026/09/01"));
    fecha(w->EHasta, QStringLiteral("2026/11/30"));
    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    EXPECT_TRUE(visible("TRASLADO"));
    EXPECT_FALSE(visible("NOTADB"));
    EXPECT_FALSE(visible("NOTACR"));
    EXPECT_TRUE(w->CbBodega->isVisible());
    ASSERT_GT(w->CMovimiento->recordCount(), 6);
    // Leaves the first row on purpose: a reload that lost the place and went back to the top would
    // be noticed.
    w->GrMovimiento->setCurrentIndex(w->GrMovimiento->model()->index(6, 0));
    const QString elegido = w->articulo_actual();
    EXPECT_FALSE(w->PnEspera->isVisible());

    QTest::keyClick(w->GrMovimiento, Qt::Key_F12);
    // In values the transfers make no sense and their column gives way to the debit and credit
    // notes. The selectors of warehouse and branch are hidden too, since this mode covers the
    // whole company.
    EXPECT_EQ(w->modo(), Tfconsmovcons::Modo::Valores);
    EXPECT_FALSE(visible("TRASLADO"));
    EXPECT_TRUE(visible("NOTADB"));
    EXPECT_TRUE(visible("NOTACR"));
    EXPECT_FALSE(w->CbBodega->isVisible());
    EXPECT_FALSE(w->CbAgencia->isVisible());
    // The place is kept by item and not by row number, since the two modes may list different
    // rows.
    EXPECT_EQ(w->articulo_actual(), elegido);

    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    EXPECT_TRUE(visible("TRASLADO"));
    EXPECT_FALSE(visible("NOTADB"));
    EXPECT_TRUE(w->CbBodega->isVisible());
    EXPECT_EQ(w->articulo_actual(), elegido);

    // F5 repeats the last load with its own dates.
    fecha(w->EDesde, QStringLiteral("2026/01/01"));
    QTest::keyClick(w->GrMovimiento, Qt::Key_F5);
    // The box already says 2026/01/01, yet the load goes out with 2026/09/01: F5 refreshes what is
    // on the screen, and new dates take effect with F11 or F12.
    EXPECT_EQ(w->CMovimiento->param(QStringLiteral("DESDE")).toDate(), QDate(2026, 9, 1));
    EXPECT_EQ(w->articulo_actual(), elegido);

    // F8: the item's movement over the dates of the header; Shift+F6 its data.
    QTest::keyClick(w->GrMovimiento, Qt::Key_F8);
    QTest::keyClick(w->GrMovimiento, Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_EQ(recibido.size(), 2);
    // F8, unlike F5, reads the boxes as they are now, so the hand-off starts on 2026/01/01
    // although the rows shown start in September.
    EXPECT_EQ(recibido.value(0), QStringLiteral("Tfmovarti|") + elegido + QStringLiteral("|2026/01/01|2026/11/30||||||"));
    EXPECT_TRUE(recibido.value(1).startsWith(QStringLiteral("Tfdatosadicart|")));
    EXPECT_EQ(dm.articulo_ficha, elegido);

    // The grid's context menu proposes its file name.
    EXPECT_EQ(w->GrMovimiento->exportName(), QStringLiteral("MoviMensu"));
}

TEST_F(ConsultasTest, AFailedLoadTakesTheWaitingPanelAway)
{
    Tfconsmovcons *w = abra_movimiento();
    // The procedure refuses to run: its database is gone from under the screen.
    dm.Velquor.close();
    // The load fails with the panel already due to be shown, so the screen has to remove it on the
    // way out of the error too; otherwise it would stay over the grid.
    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    EXPECT_FALSE(w->PnEspera->isVisible());
    // The data set stays closed after the failure, so no rows are presented as the answer.
    EXPECT_FALSE(w->CMovimiento->isActive());
    dm.Velquor.open();
    // The same screen loads normally once the database is back, without having to be opened again.
    QTest::keyClick(w->GrMovimiento, Qt::Key_F11);
    EXPECT_TRUE(w->CMovimiento->isActive());
    EXPECT_FALSE(w->PnEspera->isVisible());
}

TEST_F(ConsultasTest, APeriodThatEndsBeforeItStartsAnswersNothing)
{
    // Both procedures are called directly, from 2026/11/30 to 2026/11/01. They must return no rows
    // and raise no error, so an inverted period gives an empty result whoever calls them.
    for (const char *proc : {"select count(*) from MOVIMIENTO_INVENTARIO_MES(?, ?, 0, '0', 'zz')",
                             "select count(*) from KARDEX_INVENTARIO_MES(?, ?)"})
        EXPECT_EQ(cuenta(QString::fromLatin1(proc), {QDate(2026, 11, 30), QDate(2026, 11, 1)}), 0) << proc;
}

}  // namespace consultas_inventario
