// The sales documents' copies to other companies, through their consultations' buttons and the retry
// screen, with real companies 002 and 003 (the demo company's file copied) as targets: "Replicar Inv."
// writes an invoice's or a remission's stock movement into the stock company as one exit however often
// it is pressed, under the warehouse's target and prefix, with the lines that moved stock at their
// average cost; a document that moved no stock copies nothing; an annulled one has no button; a company
// out of reach keeps the queue row of the letter with its message. "Replicar Fac." copies the invoice
// whole to every replica company of its prefix and point of sale, once. The retry screen takes up the
// rows of the letters "F", "R", "D" and the invoice copies.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"

#include "items/errreplica.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/statusline.h"
#include "sales/consfactventa.h"
#include "sales/consdevolucion.h"
#include "sales/consremision.h"
#include "sales/consultaventa.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/replica_companias.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace replica_ventas_test {

using entrada_fixture::EntradaTest;

// A sales kind whose consultation copies its stock movement.
struct Clase {
    // The class name of the consultation window and a pointer to a QString member of Tfdmfact go
    // together: consulte hands both, with the id, to abra_consulta_venta. Because ranura is a
    // pointer to member, the constants need no Tfdmfact object; it is applied to the fixture's own
    // fact.
    const char *clase;
    QString Tfdmfact::*ranura;
    // These are pasted into SQL as identifiers. The lines are read from tabla plus "_DETALLE",
    // cabeza and linea are column prefixes (FACT gives FACT_ID, FADE gives FADE_ITEM), and nombre
    // is a whole column name because the kinds do not end it alike.
    const char *tabla, *cabeza, *linea, *nombre;
    // The prefix and number pick the document id_de returns by default. The letter is what a queue
    // row carries in RPAE_TIPO, and concepto is the text the copied movement's concept starts
    // with.
    const char *prefijo, *numero, *letra, *concepto;
    // The type under which the document's own rows stand in MOVIMIENTO_ARTICULO, expected again as
    // the copy's SALI_TIPOREF or ENTR_TIPOREF. The copy itself is posted under another type: 12
    // for an exit, 11 for an entry.
    int tipo;
};
const Clase kFactura{"Tfconsfactventa", &Tfdmfact::id_factura, "FACTURAS", "FACT", "FADE", "FACT_NOMCLIENTE",
                     "FV", "000001", "F", "FV No.", 31};
// Number 000002 is the remission copied by default; 000001 is the one the button test annuls.
const Clase kRemision{"Tfconsremision", &Tfdmfact::id_remision, "REMISIONES_VENTA", "REVT", "RVDE", "REVT_NOMTERC",
                      "RM", "000002", "R", "RV No.", 32};

// Expected values are computed from the demo company by salida_esperada and lineas_esperadas,
// actual ones are read from the target company's file by salidas and lineas_salida. Both sides
// join their columns with '|', so the column order of each pair of queries must stay the same.
class ReplicaVentasTest : public EntradaTest {
protected:
    // Leaves each test with warehouse 01 pointing at company 002 and with 002 and 003 empty of
    // exits, entries and invoices. Tests that need another target or prefix overwrite these
    // settings before they open a consultation.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        EntradaTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // looked for here before the database is touched.
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        // The configured company code is left blank so that the warehouse's BODE_REPLICA alone
        // decides the target. TheCopyGoesWhereTheWarehouseSendsItUnderItsPrefix fills it in to try
        // the fallback.
        setConfigs({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"}});
        // With both warehouse prefixes null a copy keeps the document's own prefix: FV, RM or DV.
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFSALREP = null, BODE_PREFENTREP = null "
                            "where BODE_COD = '01'"));
        // There is no where clause: the rows the demo data brings must all point at this test's
        // own location.
        exec(QStringLiteral("update REPLICA_VENTAS set RPVE_SERVIDOR = ?"), {loc.location()});
        // The other companies hold only the copies the tests make.
        for (const char *cia : {"002", "003"})
            for (const char *tabla : {"SALIDAS", "ENTRADAS", "FACTURAS"})
                loc.exec(loc.companyPath(QString::fromLatin1(cia)), QStringLiteral("delete from %1").arg(QLatin1String(tabla)));
    }
    // Undoes the setup from the inside out: the retry window goes while the data module is still
    // up, ConReplica is closed before the base fixture tears down, and suelte_secretos_replica
    // comes last, as prepare_companias_replica came first.
    void TearDown() override
    {
        retry.reset();
        dm.ConReplica.close();
        EntradaTest::TearDown();
        suelte_secretos_replica();
    }

    // The prefix and the number fall back to those of the kind independently of each other. A
    // value that does not convert gives 0, which is why tests assert an id above 0 before they
    // rely on it.
    int id_de(const Clase &c, const char *prefijo = nullptr, const char *numero = nullptr)
    {
        return value(QStringLiteral("select %1_ID from %2 where PREF_PRE = ? and %1_NUMERO = ?").arg(QLatin1String(c.cabeza), QLatin1String(c.tabla)),
                     {QString::fromLatin1(prefijo ? prefijo : c.prefijo), QString::fromLatin1(numero ? numero : c.numero)})
            .toInt();
    }
    // The QPointer turns null if the window is deleted, so tests check the pointer together with
    // abierta() before using it.
    QPointer<TConsultaVenta> consulte(const Clase &c, int id) { return abra_consulta_venta<TConsultaVenta>(fact.*c.ranura, c.clase, id); }
    // Builds the path from its parts without needing the company to exist, so it can also give the
    // text expected in messages and queue rows about 009.
    QString base(const char *cia) const { return loc.location() + QStringLiteral("/datos/") + QLatin1String(cia) + QStringLiteral("/velquor.fdb"); }
    // Reads the company's file by its path through loc, apart from the ConReplica connection, so
    // what is checked is what was stored there.
    QStringList en(const char *cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.rows(loc.companyPath(QString::fromLatin1(cia)), sql, params);
    }
    // The exits (or entries) a company holds, as the copy wrote their headers.
    QStringList salidas(const char *cia)
    {
        // SALI_ID orders the rows but is not selected: the target numbers its own exits. The link
        // back to the source is SALI_TIPOREF with SALI_IDREF.
        return en(cia, QStringLiteral("select TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_CONC, SALI_REFER, SALI_IMPTOS, SALI_NOMTERC, "
                                      "TERC_NIT, SALI_USUARIO, SALI_TIPOREF, SALI_IDREF, SALI_ANULADO from SALIDAS order by SALI_ID"));
    }
    // What the copy of document `id` of kind `c` must be, read from the company itself.
    QString salida_esperada(const Clase &c, int id, const QString &prefijo)
    {
        // For FV000001 under prefix SR the text begins "12|SR|01|000001|FV No.FV000001-": the
        // copy's prefix changes, while the concept and the reference keep the document's own. The
        // casts give the bare parameters a type. A null in one of the joined columns would make
        // the whole text null, since SQL concatenation carries nulls through.
        const QString cab = QLatin1String(c.cabeza);
        return filas_de(QStringLiteral("select '12|' || cast(? as varchar(4)) || '|' || BODE_COD || '|' || %1_NUMERO || '|' || substring(cast(? as varchar(10)) || PREF_PRE || "
                                       "%1_NUMERO || '-' || %2 from 1 for 60) || '|' || PREF_PRE || %1_NUMERO || '|' || %1_IVAINC || '|' || "
                                       "%2 || '|' || TERC_NIT || '|' || %1_USUARIO || '|' || cast(? as integer) || '|' || %1_ID || '|N' from %3 where %1_ID = ?")
                            .arg(cab, QLatin1String(c.nombre), QLatin1String(c.tabla)),
                        {prefijo, QString::fromLatin1(c.concepto), c.tipo, id})
            .value(0);
    }
    QStringList filas_de(const QString &sql, const QVariantList &params = {}) { return loc.rows(loc.companyPath(), sql, params); }
    // The lines of the document that moved stock, as the copy must write them: item, warehouse,
    // quantity, unit, the average cost of a unit of the line on the document's date (TfdmArt) in
    // currency, and quantity by cost.
    QStringList lineas_esperadas(const Clase &c, int id)
    {
        // Follows the same rule the copy is held to: a line counts when the ledger has a row for
        // its document type, document id and item. A document whose lines have no such row gives
        // an empty list.
        const QString l = QLatin1String(c.linea), cab = QLatin1String(c.cabeza);
        QStringList out;
        // The average cost depends on the day, so the document's date is read first and used for
        // each line.
        const QDate fecha = value(QStringLiteral("select %1_FECHA from %2 where %1_ID = ?").arg(cab, QLatin1String(c.tabla)), {id}).toDate();
        for (const db::Row &r : admin.select(
                 QStringLiteral("select d.%1_ITEM, d.ARTI_COD, d.BODE_COD, d.%1_CANT, d.%1_UNIDAD from %2_DETALLE d where d.%3_ID = ? "
                                "and exists (select 1 from MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = ? and m.MVAR_IDREF = d.%3_ID "
                                "and m.MVAR_ITEM = d.%1_ITEM) order by 1")
                     .arg(l, QLatin1String(c.tabla), cab),
                 {id, c.tipo})) {
            // The cost is rounded to two decimals before it is multiplied, and the total is
            // rounded again. A cost of 3.333 for 3 units gives 3.33 and 9.99, not 10.00, so
            // changing the order changes the expected total.
            const db::Decimal costo = art.costo_promedio(r.text(1), r.text(4), fecha).roundTo(2);
            const db::Decimal cant = db::toDecimalOrZero(r.value(3));
            out << QStringList{r.text(0), r.text(1).trimmed(), r.text(2).trimmed(), cant.toPlainString(), r.text(4).trimmed(),
                               costo.toPlainString(), (costo * cant).roundTo(2).toPlainString()}
                       .join(u'|');
        }
        return out;
    }
    // Returns the lines of all the exits the company holds, in the column order of
    // lineas_esperadas. A comparison with one document therefore needs the company to hold that
    // document's exit alone.
    QStringList lineas_salida(const char *cia)
    {
        QStringList out;
        for (const QString &f : en(cia, QStringLiteral("select SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, SADE_COSTO, SADE_TOTAL "
                                                       "from SALIDAS_DETALLE order by SALI_ID, SADE_ITEM")))
            out << f;
        return out;
    }
    // The queue lives in the demo company, not in the target. For a stock movement a row reads id,
    // "FV000001", "INV", letter and path of the company's file; for an invoice copy the third
    // field is the target's code, such as "009".
    QStringList cola()
    {
        return filas_de(QStringLiteral("select RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO "
                                       "order by RPAE_ID"));
    }
    // ASSERT_TRUE leaves only this helper: with a null button the failure is recorded, no click is
    // made and the calling test goes on.
    void pulse(QPushButton *b)
    {
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir secretos;
    // The object whose id strings the consultations are opened through; Clase::ranura selects
    // which of them.
    Tfdmfact fact;
    // Held by the fixture so that TearDown destroys the screen even when an assertion ends the
    // test early.
    std::unique_ptr<Tferrreplica> retry;
};

// Decimal text as the rows give it ("12.0000" -> "12").
QStringList sin_ceros(QStringList filas)
{
    // Only fields with a decimal point are rewritten. Warehouse "01" would parse as a number too,
    // but without a point it stays "01", while "12.0000" becomes "12" and matches the plain text
    // lineas_esperadas produces.
    for (QString &f : filas) {
        QStringList c = f.split(u'|');
        for (QString &v : c)
            if (auto d = db::Decimal::parse(v); d && v.contains(u'.'))
                v = d->toPlainString();
        f = c.join(u'|');
    }
    return filas;
}

// --- "Replicar Inv." -----------------------------------------------------------------------------------

TEST_F(ReplicaVentasTest, ReplicarInvCopiesTheStockMovementAsOneExitHoweverOftenPressed)
{
    for (const Clase &c : {kFactura, kRemision}) {
        SCOPED_TRACE(c.clase);
        // Each kind starts with no exit in 002. The ledger count further down relies on this
        // delete taking the first kind's movements of type 12 with it.
        loc.exec(loc.companyPath(QStringLiteral("002")), QStringLiteral("delete from SALIDAS"));
        dialogs.clear();
        const int id = id_de(c);
        ASSERT_GT(id, 0);
        QPointer<TConsultaVenta> w = consulte(c, id);
        ASSERT_TRUE(w && w->abierta());
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // around it.
        ASSERT_FALSE(w->BtReplicar->isHidden());
        EXPECT_EQ(w->BtReplicar->text(), QStringLiteral("Replicar Inv."));
        pulse(w->BtReplicar);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(salidas("002"), QStringList{salida_esperada(c, id, QString::fromLatin1(c.prefijo))});
        const QStringList lineas = lineas_esperadas(c, id);
        // Without this check, two empty lists would pass the comparison that follows.
        EXPECT_FALSE(lineas.isEmpty());
        EXPECT_EQ(sin_ceros(lineas_salida("002")), lineas);
        EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
        // The copy took its stock out of the stock company: one ledger row per line.
        const QString movimientos = QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12");
        // Counts type 12, the exit's own type in the target, so the header and lines are not just
        // stored: they are also posted to stock.
        EXPECT_EQ(en("002", movimientos), QStringList{QString::number(lineas.size())});

        // Pressed again: found there by the document it comes from; nothing written, nothing said.
        linea.showText(QString());
        // The status line was blanked just before, so any text found after this click comes from
        // the second press and not from the first.
        pulse(w->BtReplicar);
        EXPECT_EQ(salidas("002").size(), 1);
        // The ledger is counted again besides the headers, because a second posting of the same
        // exit would not show in the number of exits.
        EXPECT_EQ(en("002", movimientos), QStringList{QString::number(lineas.size())});
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(linea.text().isEmpty()) << linea.text().toStdString();
        EXPECT_TRUE(cola().isEmpty());
        w->close();
    }
}

TEST_F(ReplicaVentasTest, AStockCompanyOutOfReachKeepsOneQueueRowOfTheLetter)
{
    // Company 009 has no database here, so the connection fails; this stands for a company out of
    // reach throughout these tests.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    for (const Clase &c : {kFactura, kRemision}) {
        SCOPED_TRACE(c.clase);
        // Each kind starts with an empty queue, so the whole list can be compared with a single
        // row.
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        dialogs.clear();
        const int id = id_de(c);
        QPointer<TConsultaVenta> w = consulte(c, id);
        ASSERT_TRUE(w && w->abierta());
        pulse(w->BtReplicar);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009")});
        // For an invoice with id 5 this gives "5|FV000001|INV|F|" and the path of the database of
        // 009. The prefix and the number are joined with nothing between them.
        const QString fila = QStringLiteral("%1|%2%3|INV|%4|%5").arg(id).arg(QLatin1String(c.prefijo), QLatin1String(c.numero),
                                                                       QLatin1String(c.letra), base("009"));
        EXPECT_EQ(cola(), QStringList{fila});
        // Pressed again while still out of reach: the document keeps its one row.
        pulse(w->BtReplicar);
        EXPECT_EQ(cola(), QStringList{fila});
        w->close();
    }
}

// The return's consultation: its goods come back into the stock company as one entry, however often
// pressed; out of reach, one queue row of letter "D" under the return's id.
TEST_F(ReplicaVentasTest, ReplicarInvCopiesAReturnAsOneEntryOrQueuesItsLetter)
{
    // Described like the two sales kinds so that id_de, lineas_esperadas and consulte serve it
    // too. Its copy is an entry, so the header is compared with a query of its own and not with
    // salida_esperada.
    const Clase devolucion{"Tfconsdevolucion", &Tfdmfact::id_devolucion, "DEVOLUCIONES_VENTAS", "DEVT", "DVDE", "DEVT_NOMTERC",
                           "DV", "000001", "D", "DV No.", 33};
    const int id = id_de(devolucion);
    ASSERT_GT(id, 0);
    const QStringList lineas = lineas_esperadas(devolucion, id);
    ASSERT_FALSE(lineas.isEmpty());
    const QString entradas = QStringLiteral("select TIDO_COD, PREF_PRE, ENTR_NUMERO, ENTR_REFER, ENTR_TIPOREF, ENTR_IDREF from ENTRADAS");
    // The prefix expected is the return's own, since BODE_PREFENTREP is null here; the retry test
    // covers a warehouse that gives one.
    const QStringList esperada = filas_de(QStringLiteral("select 11, PREF_PRE, DEVT_NUMERO, PREF_PRE || DEVT_NUMERO, 33, DEVT_ID "
                                                         "from DEVOLUCIONES_VENTAS where DEVT_ID = ?"),
                                          {id});
    QPointer<TConsultaVenta> w = consulte(devolucion, id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_FALSE(w->BtReplicar->isHidden());
    // The second round makes the same checks as the first, so a press that added an entry,
    // duplicated lines or left a queue row would fail.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        pulse(w->BtReplicar);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(en("002", entradas), esperada);
        EXPECT_EQ(sin_ceros(en("002", QStringLiteral("select ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_COSTO, ENDE_TOTAL "
                                                     "from ENTRADAS_DETALLE order by ENDE_ITEM"))),
                  lineas);
        EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    }
    w->close();

    // The return is already in 002, yet it must be queued for 009: an earlier copy in one company
    // does not count for another.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    w = consulte(devolucion, id);
    ASSERT_TRUE(w && w->abierta());
    for (int vez = 0; vez < 2; ++vez) {
        // Cleared on each round so that exactly one message per press is checked, while the queue
        // is left alone to show that the row is not doubled.
        dialogs.clear();
        pulse(w->BtReplicar);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009")});
        EXPECT_EQ(cola(), QStringList{QStringLiteral("%1|DV000001|INV|D|%2").arg(id).arg(base("009"))});
    }
    w->close();
}

TEST_F(ReplicaVentasTest, ADocumentThatMovedNoStockCopiesNothing)
{
    // The third invoice bills the first remission: the remission took the goods out.
    const int id = id_de(kFactura, "FV", "000003");
    ASSERT_GT(id, 0);
    // Checks the premise in the data: no ledger row of type 31 for this invoice, hence no line for
    // the copy to take.
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 31 and MVAR_IDREF = ?"), {id}), 0);
    QPointer<TConsultaVenta> w = consulte(kFactura, id);
    ASSERT_TRUE(w && w->abierta());
    // The button does not depend on stock having moved. Pressing it ends in silence, with neither
    // a copy nor a queue row.
    ASSERT_FALSE(w->BtReplicar->isHidden());
    pulse(w->BtReplicar);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(salidas("002").isEmpty());
    EXPECT_TRUE(cola().isEmpty());
}

TEST_F(ReplicaVentasTest, TheButtonShowsWithTheFirstSwitchOnAndTheDocumentNotAnnulled)
{
    // The fourth invoice is annulled; the second remission annulled here.
    exec(QStringLiteral("update REMISIONES_VENTA set REVT_ANULADO = 'S' where PREF_PRE = 'RM' and REVT_NUMERO = '000001'"));
    // primera is the switch for copying to the stock company, segunda the one for inventory
    // vouchers. FV000001 shows the button with SI/NO and hides it with NO/SI, so the second has no
    // say; FV000004 and RM000001 hide it with both on because they are annulled.
    const struct {
        const Clase *clase;
        const char *numero, *primera, *segunda;
        bool boton;
    } casos[] = {{&kFactura, "000001", "SI", "NO", true},  {&kFactura, "000001", "SI", "SI", true},
                 {&kFactura, "000001", "NO", "SI", false}, {&kFactura, "000004", "SI", "SI", false},
                 {&kRemision, "000002", "SI", "NO", true}, {&kRemision, "000002", "NO", "NO", false},
                 {&kRemision, "000001", "SI", "SI", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.clase->clase) + " " + c.numero + " " + c.primera + "/" + c.segunda);
        // The switches are set before the consultation opens, and each case opens a new window.
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", c.primera},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", c.segunda}});
        QPointer<TConsultaVenta> w = consulte(*c.clase, id_de(*c.clase, c.clase->prefijo, c.numero));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(!w->BtReplicar->isHidden(), c.boton);
        // Whatever is pressed where the button does not show copies nothing.
        w->replique();
        // replique was called directly, without going through the button, so the zero shows that
        // the method itself refuses and does not rely on the button being hidden.
        EXPECT_EQ(salidas("002").size(), c.boton ? 1 : 0);
        // The same document comes back in later cases; an exit left here would be found as already
        // copied and hide a failure to copy.
        loc.exec(loc.companyPath(QStringLiteral("002")), QStringLiteral("delete from SALIDAS"));
        w->close();
    }
    EXPECT_TRUE(cola().isEmpty());
}

TEST_F(ReplicaVentasTest, TheCopyGoesWhereTheWarehouseSendsItUnderItsPrefix)
{
    // Target and prefix are decided separately. The warehouse's company wins, else the configured
    // one is used; the warehouse's prefix wins, else the document's. A null company with prefix SR
    // and 003 configured therefore gives an exit SR in 003.
    const struct {
        const char *replica, *prefijo_bodega, *configurada;
        const char *destino, *prefijo;   // null destination: nowhere to copy
    } casos[] = {{"002", "SR", "", "002", "SR"}, {"002", nullptr, "", "002", "FV"},   {nullptr, nullptr, "003", "003", "FV"},
                 {nullptr, "SR", "003", "003", "SR"}, {nullptr, nullptr, "", nullptr, nullptr}};
    const int id = id_de(kFactura);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.replica ? c.replica : "-") + "/" + (c.prefijo_bodega ? c.prefijo_bodega : "-") + "/" + c.configurada);
        for (const char *cia : {"002", "003"})
            loc.exec(loc.companyPath(QString::fromLatin1(cia)), QStringLiteral("delete from SALIDAS"));
        // An empty QVariant writes a SQL null, so these cases try a warehouse with no value and
        // not one with blank text.
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = ?, BODE_PREFSALREP = ? where BODE_COD = '01'"),
             {c.replica ? QVariant(QString::fromLatin1(c.replica)) : QVariant(), c.prefijo_bodega ? QVariant(QString::fromLatin1(c.prefijo_bodega)) : QVariant()});
        setConfig("INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", QString::fromLatin1(c.configurada));
        QPointer<TConsultaVenta> w = consulte(kFactura, id);
        ASSERT_TRUE(w && w->abierta());
        pulse(w->BtReplicar);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        for (const char *cia : {"002", "003"}) {
            // QByteArray compares the characters, where two const char pointers would compare
            // addresses. The null destination is tested first and matches neither company.
            const bool aqui = c.destino && QByteArray(c.destino) == cia;
            // Both companies are read in each case, so a copy sent to the wrong one fails as well
            // as a missing one.
            EXPECT_EQ(salidas(cia), aqui ? QStringList{salida_esperada(kFactura, id, QString::fromLatin1(c.prefijo))} : QStringList())
                << cia;
        }
        EXPECT_TRUE(cola().isEmpty());
        w->close();
    }
}

TEST_F(ReplicaVentasTest, TheExitsConceptIsCutAtSixtyCharacters)
{
    const int id = id_de(kFactura);
    const QString nombre = QStringLiteral("COMERCIALIZADORA INTERNACIONAL DE ASEO Y CAFETERIA LTDA");
    exec(QStringLiteral("update FACTURAS set FACT_NOMCLIENTE = ? where FACT_ID = ?"), {nombre, id});
    QPointer<TConsultaVenta> w = consulte(kFactura, id);
    ASSERT_TRUE(w && w->abierta());
    pulse(w->BtReplicar);
    // "FV No.FV000001-" takes 15 characters and the name has 55, 70 in all. The cut leaves 45 of
    // the name, so the concept ends in "CAFE".
    const QString concepto = (QStringLiteral("FV No.FV000001-") + nombre).left(60);
    EXPECT_EQ(en("002", QStringLiteral("select SALI_CONC from SALIDAS")), QStringList{concepto});
    // Makes sure the text really reached the limit; with a shorter name, left(60) would cut
    // nothing and the test would prove nothing.
    EXPECT_EQ(concepto.size(), 60);
}

// --- "Replicar Fac." ----------------------------------------------------------------------------------

class ReplicaFacturaTest : public ReplicaVentasTest {
protected:
    // Replaces the whole table. A row gives code, name and server, then the prefix and point of
    // sale an invoice must have to be sent, then the prefix and point of sale its copy takes
    // there.
    void companias(const QList<QVariantList> &filas)
    {
        exec(QStringLiteral("delete from REPLICA_VENTAS"));
        for (const QVariantList &f : filas)
            exec(QStringLiteral("insert into REPLICA_VENTAS (RPVE_COD, RPVE_NOMBRE, RPVE_SERVIDOR, RPVE_PREF, RPVE_PTVT, RPVE_PREFDES, "
                                "RPVE_PTVTDES) values (?, ?, ?, ?, ?, ?, ?)"),
                 f);
    }
    // The invoices a company holds: prefix, number, point of sale, customer, total, lines, payments.
    QStringList facturas(const char *cia)
    {
        // The payments are folded into one text such as "1:20000.00,2:..." so that an invoice
        // stays one row. FACT_ID only orders the rows, since each company gives its own.
        return en(cia, QStringLiteral("select f.PREF_PRE, f.FACT_NUMERO, f.PTVT_ID, f.TERC_NIT, f.FACT_TOTAL, f.FACT_FECHA, "
                                      "(select count(*) from FACTURAS_DETALLE d where d.FACT_ID = f.FACT_ID), "
                                      "(select list(p.FCPA_ITEM || ':' || p.FCPA_VALOR, ',') from FACTURAS_CONTADO_PAGO p "
                                      "where p.FCNT_ID = f.FACT_ID) from FACTURAS f order by f.FACT_ID"));
    }
    // What the copy of invoice `id` must be under a prefix and point of sale.
    QString copia_de(int id, const char *prefijo, int punto)
    {
        // Same columns as facturas, with the prefix and the point of sale taken from the
        // arguments: copia_de(id, "FX", 7) keeps number, customer, total, date, line count and
        // payments of the original and changes those two.
        return filas_de(QStringLiteral("select cast(? as varchar(4)), f.FACT_NUMERO, cast(? as integer), f.TERC_NIT, f.FACT_TOTAL, "
                                       "f.FACT_FECHA, (select count(*) from FACTURAS_DETALLE d where d.FACT_ID = f.FACT_ID), "
                                       "(select list(p.FCPA_ITEM || ':' || p.FCPA_VALOR, ',') from FACTURAS_CONTADO_PAGO p "
                                       "where p.FCNT_ID = f.FACT_ID) from FACTURAS f where f.FACT_ID = ?"),
                        {QString::fromLatin1(prefijo), punto, id})
            .value(0);
    }
    // The lines of the invoice here and of its copy there, column by column but the id.
    QStringList lineas_factura(const QString &path, const char *prefijo, const char *numero)
    {
        // The invoice is found by prefix and number because its id differs between companies. The
        // caller passes the prefix the copy was given there, FX, and the original's here, FV.
        return loc.rows(path, QStringLiteral("select d.FADE_ITEM, d.ARTI_COD, d.FADE_CODBAR, d.BODE_COD, d.FADE_CANT, d.FADE_UNIDAD, d.FADE_LOTE, "
                                             "d.FADE_PRUNIT, d.FADE_IVAPORC, d.FADE_IVAMONTO, d.FADE_TOTAL, d.FADE_DESC, d.FADE_REFERENCIA "
                                             "from FACTURAS_DETALLE d join FACTURAS f on f.FACT_ID = d.FACT_ID where f.PREF_PRE = ? and "
                                             "f.FACT_NUMERO = ? order by d.FADE_ITEM"),
                        {QString::fromLatin1(prefijo), QString::fromLatin1(numero)});
    }
};

TEST_F(ReplicaFacturaTest, TheButtonShowsWhenAReplicaCompanyIsSetUp)
{
    const int id = id_de(kFactura);
    for (bool hay : {true, false}) {
        SCOPED_TRACE(hay);
        // The row matches FV and point of sale 1, those of the invoice opened; the other round
        // leaves the table empty.
        companias(hay ? QList<QVariantList>{{"002", "SUCURSAL ANTIOQUIA", loc.location(), "FV", 1, "FV", 1}} : QList<QVariantList>{});
        QPointer<TConsultaVenta> w = consulte(kFactura, id);
        ASSERT_TRUE(w && w->abierta());
        ASSERT_TRUE(w->BtReplicarFac);
        EXPECT_EQ(w->BtReplicarFac->text(), QStringLiteral("Replicar Fac."));
        EXPECT_EQ(!w->BtReplicarFac->isHidden(), hay);
        w->close();
    }
    // The remission has no invoice copy.
    QPointer<TConsultaVenta> r = consulte(kRemision, id_de(kRemision));
    ASSERT_TRUE(r && r->abierta());
    // Here the pointer is null, not a hidden button as for an invoice with no company set up, so
    // code shared by the consultations has to test it before use.
    EXPECT_EQ(r->BtReplicarFac, nullptr);
}

TEST_F(ReplicaFacturaTest, TheInvoiceGoesOnceToEveryCompanyOfItsPrefixAndPointOfSale)
{
    const int id = id_de(kFactura);
    // 002 and 003 receive the counter's invoices (003 under its own prefix and point of sale); 001's
    // cash sales are not for them; 009 is out of reach.
    companias({{"002", "SUCURSAL ANTIOQUIA", loc.location(), "FV", 1, "FV", 1},
               {"003", "SUCURSAL COSTA", loc.location(), "FV", 1, "FX", 7},
               {"004", "OTRA CAJA", loc.location(), "FC", 1, "FC", 1},
               {"009", "SUCURSAL LLANOS", loc.location(), "FV", 1, "FV", 1}});
    QPointer<TConsultaVenta> w = consulte(kFactura, id);
    ASSERT_TRUE(w && w->abierta());
    // One press goes through the matching companies, and the failure at 009 must not keep 002 and
    // 003 from getting their copy.
    pulse(w->BtReplicarFac);
    // A single message is expected: one about 004 would mean that its row had been matched to this
    // invoice.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009")});
    EXPECT_EQ(facturas("002"), QStringList{copia_de(id, "FV", 1)});
    EXPECT_EQ(facturas("003"), QStringList{copia_de(id, "FX", 7)});
    EXPECT_EQ(lineas_factura(loc.companyPath(QStringLiteral("003")), "FX", "000001"), lineas_factura(loc.companyPath(), "FV", "000001"));
    // Only the company not reached keeps its row.
    EXPECT_EQ(filas_de(QStringLiteral("select ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO")),
              QStringList{QStringLiteral("FV000001|009|F|") + base("009")});
    // The copy is an invoice of that company: its stock left there too.
    EXPECT_EQ(en("002", QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO m join FACTURAS f on f.FACT_ID = m.MVAR_IDREF "
                                       "where m.MVAR_TIPODOC = 31")),
              QStringList{QString::number(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 31 and "
                                                                "MVAR_IDREF = ?"),
                                                 {id}))});

    // Pressed again: the companies that have it are left alone; 009 keeps trying.
    dialogs.clear();
    pulse(w->BtReplicarFac);
    // The invoice still exists once in each company although its row for 009 is queued; what is
    // already copied is decided company by company.
    EXPECT_EQ(facturas("002").size(), 1);
    EXPECT_EQ(facturas("003").size(), 1);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009")});
    // A second insert turned down by the target would show as an error, so this tells being
    // skipped from being tried and refused.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(filas_de(QStringLiteral("select RPAE_CIA from REPLICA_ARTICULO_ESTADO")), QStringList{QStringLiteral("009")});
}

TEST_F(ReplicaFacturaTest, ACashSaleTakesItsPaymentsAlongUnderItsOwnPrefixWhereTheCompanyGivesNone)
{
    const int id = id_de(kFactura, "FC", "000001");
    ASSERT_GT(id, 0);
    // The company keeps the invoice's own prefix (none of its own given).
    companias({{"003", "SUCURSAL COSTA", loc.location(), "FC", 1, QVariant(), 1}});
    QPointer<TConsultaVenta> w = consulte(kFactura, id);
    ASSERT_TRUE(w && w->abierta());
    pulse(w->BtReplicarFac);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    const QStringList copia = facturas("003");
    // Equality alone would also hold if both sides had no payments, so the check after it requires
    // the first payment's amount and a second one.
    EXPECT_EQ(copia, QStringList{copia_de(id, "FC", 1)});
    // Both forms of payment, in their order.
    EXPECT_TRUE(copia.value(0).contains(QStringLiteral("|1:20000.00,2:"))) << copia.value(0).toStdString();
    EXPECT_TRUE(cola().isEmpty());
}

// --- the retry screen --------------------------------------------------------------------------------

TEST_F(ReplicaFacturaTest, TheRetryScreenTakesUpTheSalesRowsOnceTheirCompanyIsReached)
{
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"}});
    // Everything queued while company 009 did not exist: the invoice's and the remission's exits, the
    // invoice copy; the return's entry as its consultation queues it.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009', BODE_PREFENTREP = 'RE' where BODE_COD = '01'"));
    companias({{"009", "SUCURSAL LLANOS", loc.location(), "FV", 1, "FW", 1}});
    const int factura = id_de(kFactura), remision = id_de(kRemision);
    const int devolucion = value(QStringLiteral("select DEVT_ID from DEVOLUCIONES_VENTAS where PREF_PRE = 'DV' and DEVT_NUMERO = '000001'")).toInt();
    ASSERT_GT(devolucion, 0);
    QPointer<TConsultaVenta> w = consulte(kFactura, factura);
    pulse(w->BtReplicar);
    // This invoice now has two rows with the same id and the letter F. The third column tells them
    // apart: INV for the stock movement, 009 for the invoice copy.
    pulse(w->BtReplicarFac);
    w->close();
    w = consulte(kRemision, remision);
    pulse(w->BtReplicar);
    w->close();
    // Written by hand in the form ReplicarInvCopiesAReturnAsOneEntryOrQueuesItsLetter finds after
    // a failed press: the return's id, DV000001, INV and D.
    exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR) "
                        "values (?, 'DV000001', 'INV', 'D', ?)"),
         {devolucion, base("009")});
    // The loops below count on exactly four rows, so the test stops here if the queue holds any
    // other number.
    ASSERT_EQ(cola().size(), 4) << cola().join(" | ").toStdString();

    dialogs.clear();
    retry.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
    retry->show();
    QApplication::setActiveWindow(retry.get());
    // The F2 keys are meant for the grid of an active window, so the test waits until the screen
    // really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(retry.get()));
    ASSERT_EQ(retry->GrErrores->model()->rowCount(), 4);
    // Still out of reach: every row stays.
    for (int i = 0; i < 4; ++i) {
        // Failed rows stay in the grid, so this loop moves down by index; the later one cannot.
        retry->GrErrores->setCurrentIndex(retry->GrErrores->model()->index(i, 0));
        QTest::keyClick(retry->GrErrores, Qt::Key_F2);
    }
    // One message per row, worded differently from the one the consultations give for the same
    // failure.
    EXPECT_EQ(infos(), QStringList(4, QStringLiteral("No hay conexión con el servidor ") + base("009")));
    EXPECT_EQ(retry->GrErrores->model()->rowCount(), 4);
    EXPECT_EQ(cola().size(), 4);

    // Company 009 comes into being, empty of documents.
    QDir().mkpath(loc.location() + QStringLiteral("/datos/009"));
    // 002 serves as the pattern because SetUp emptied it and this test sends nothing there:
    // warehouse 01 has pointed at 009 since before the first press.
    ASSERT_TRUE(QFile::copy(loc.companyPath(QStringLiteral("002")), loc.companyPath(QStringLiteral("009"))));
    dialogs.clear();
    for (int i = 0; i < 4; ++i) {
        // A row that succeeds leaves the grid and the next one moves up, so the first row is taken
        // four times. Going by i would skip rows.
        retry->GrErrores->setCurrentIndex(retry->GrErrores->model()->index(0, 0));
        QTest::keyClick(retry->GrErrores, Qt::Key_F2);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(retry->GrErrores->model()->rowCount(), 0);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    QStringList exits = salidas("009");
    // Both lists are sorted so that the check does not depend on the order in which the retry
    // screen took up the rows.
    exits.sort();
    QStringList esperadas{salida_esperada(kFactura, factura, QStringLiteral("FV")), salida_esperada(kRemision, remision, QStringLiteral("RM"))};
    esperadas.sort();
    EXPECT_EQ(exits, esperadas);
    // The entry takes the warehouse's prefix RE, while its concept and reference keep DV000001,
    // the return's own. The exits above stay under FV and RM because the warehouse gives no prefix
    // for exits.
    EXPECT_EQ(en("009", QStringLiteral("select TIDO_COD, PREF_PRE, ENTR_NUMERO, ENTR_CONC, ENTR_REFER, ENTR_TIPOREF, ENTR_IDREF from ENTRADAS")),
              filas_de(QStringLiteral("select 11, 'RE', DEVT_NUMERO, substring('DV No.DV000001-' || DEVT_NOMTERC from 1 for 60), 'DV000001', 33, "
                                      "DEVT_ID from DEVOLUCIONES_VENTAS where DEVT_ID = ?"),
                       {devolucion}));
    // The returned goods come in at the average cost they left at here, not at the sale's taxes.
    const QStringList entrada = lineas_esperadas({"", nullptr, "DEVOLUCIONES_VENTAS", "DEVT", "DVDE", "DEVT_NOMTERC", "DV", "000001", "D",
                                                  "DV No.", 33},
                                                 devolucion);
    // Exactly one line is needed: the ledger check below compares a single cost, taken from the
    // first line.
    ASSERT_EQ(entrada.size(), 1);
    EXPECT_EQ(sin_ceros(en("009", QStringLiteral("select ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_COSTO, ENDE_TOTAL "
                                                 "from ENTRADAS_DETALLE"))),
              entrada);
    // Field 5, counting from 0, is the unit cost in the rows of lineas_esperadas: item, article,
    // warehouse, quantity, unit, cost, total. The ledger must carry the same cost as the entry's
    // line.
    EXPECT_EQ(sin_ceros(en("009", QStringLiteral("select MVAR_COSTO from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11"))),
              QStringList{entrada.first().split(u'|').at(5)});
    // The invoice's other row ends as an invoice under FW, the prefix set for 009, next to the
    // exit made from its stock row.
    EXPECT_EQ(facturas("009"), QStringList{copia_de(factura, "FW", 1)});
}

}  // namespace replica_ventas_test
