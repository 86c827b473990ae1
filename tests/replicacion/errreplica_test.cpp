// The retry screen: the pending copies from the first of the month, F2 for the current one, "Tr.
// Marcados" for the marked ones, each row leaving the list and the queue only after its own copy got
// there; documents and annulments copied or carried over again, not just dropped.

#include "documentos.h"
#include "fixture.h"

#include "items/errreplica.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "stock/pantallas_inventario.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives the retry form over real test databases: queue rows go into REPLICA_ARTICULO_ESTADO, the
// form is opened, rows are sent with F2 or the marked rows' button, and then three places are
// compared: the list on screen, the queue table, and the databases of the target companies. Queue
// rows have to be written before the form is opened, or be fetched with F5, because the form does
// not see later inserts by itself. The helpers that read or press something work on the form last
// opened, so a test opens it first. A row may leave the list and the queue only if its copy or
// annulment is found in the target.
class ErrReplicaTest : public ReplicaTest {
protected:
    // The form is destroyed before the base class cleans up. As a member it would otherwise live
    // until the fixture object itself is deleted, which is after TearDown, and would outlast
    // whatever the base releases.
    void TearDown() override
    {
        w.reset();
        ReplicaTest::TearDown();
    }
    // A queue row as the copies leave it, dated as given.
    void pendiente(int id, const char *tipo, const QString &ref, const QString &cia, const QString &servidor,
                   const QDate &fecha = QDate::currentDate(), const char *hora = "08:00:00")
    {
        // RPAE_OK and RPAE_LADO are not given, so the database fills them: 'N', which means
        // pending, and a blank side. With the side the same for all rows made here, two calls in
        // one test must differ in id, letter or company or the primary key refuses the second.
        exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, RPAE_FECHA, RPAE_HORA, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                            "RPAE_SERVIDOR) values (?, ?, ?, ?, ?, ?, ?)"),
             {id, fecha, QString::fromLatin1(hora), ref, cia, QString::fromLatin1(tipo), servidor});
    }
    Tferrreplica *abra()
    {
        // The new form is built before reset deletes the old one, so for a moment both exist. A
        // test that needs the old one gone earlier calls w.reset() itself first.
        w.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
        w->show();
        // Keyboard focus takes effect only in an active window, so the tests that set focus and
        // type depend on this wait. A timeout is recorded as a failure but the test goes on.
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w.get();
    }
    // The rows of the list as "<type><reference>@<company>", in the order shown.
    QStringList lista()
    {
        // Columns are looked up by field name because the model holds them in its own order and
        // the grid shows just some of them. The text is what the grid displays, so a row "A",
        // "100101", "002" reads "A100101@002".
        QStringList t;
        const auto *m = w->GrErrores->model();
        const int cTipo = w->CErrores->columnOfField(QStringLiteral("RPAE_TIPO"));
        const int cRef = w->CErrores->columnOfField(QStringLiteral("ARTI_COD"));
        const int cCia = w->CErrores->columnOfField(QStringLiteral("RPAE_CIA"));
        for (int r = 0; r < m->rowCount(); ++r)
            t << m->index(r, cTipo).data().toString() + m->index(r, cRef).data().toString() + u'@' +
                     m->index(r, cCia).data().toString().trimmed();
        return t;
    }
    // Takes row numbers as shown at the moment of the call; they are stale once a row leaves the
    // list or the order changes.
    void marque(const QList<int> &filas)
    {
        auto *sel = w->GrErrores->selectionModel();
        // Select without Clear adds to what is already marked, so the old marks have to go first.
        // The Rows flag widens column 0 to the whole row.
        sel->clearSelection();
        for (int f : filas)
            sel->select(w->GrErrores->model()->index(f, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void tecla(int key)
    {
        QTest::keyClick(w->GrErrores, Qt::Key(key));
    }
    // Reads the queue through the admin connection and not through the form, so a row that
    // vanished from the screen but stayed in the table is noticed. Rows of the same id come in no
    // fixed order, since RPAE_ID is the sole sort column. A null company would turn the whole text
    // null, so the rows read here carry one.
    QStringList colaTipos()
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select RPAE_TIPO || ARTI_COD || '@' || RPAE_CIA from REPLICA_ARTICULO_ESTADO order by RPAE_ID")))
            t << r.text(0).trimmed();
        return t;
    }
    // Writes an item in the sending company alone, with a second unit (PACA, 12) and a bar code
    // made from its own code, "ZC1" giving "ZC1-B". Those two child rows let a test tell a full
    // copy from one that brought just the item's own row.
    void articulo(const QString &codigo)
    {
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, ARTI_EXIST, TAIV_COD) "
                            "values (?, 'JABON DE LA COLA', 'UND', '10', '001', 'A', 'B', 0)"),
             {codigo});
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, 'PACA', 12, 12)"),
             {codigo});
        exec(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values (?, ?)"), {codigo, codigo + QStringLiteral("-B")});
    }
    // Gives 0 or 1, as the code is unique in ARTICULO: 0 means the copy never arrived.
    int articulos(const QString &cia, const QString &codigo)
    {
        return valueEn(cia, QStringLiteral("select count(*) from ARTICULO where ARTI_COD = ?"), {codigo}).toInt();
    }

    // Null until abra() runs; lista, marque and tecla use it without checking.
    std::unique_ptr<Tferrreplica> w;
};

TEST_F(ErrReplicaTest, ListsFromTheFirstOfTheMonthAndEarlierOnesWhenDesdeMovesBack)
{
    // The three dates sit on the edges of the range: the first day of the month belongs to the
    // list, the last day of the month before does not.
    pendiente(1, "A", QStringLiteral("100101"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 1));
    pendiente(2, "A", QStringLiteral("100102"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15));
    pendiente(3, "A", QStringLiteral("100103"), QStringLiteral("002"), loc.location(), QDate(2026, 11, 30));
    // A row already marked done is not pending.
    exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, RPAE_FECHA, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_OK) "
                        "values (4, '2026-12-10', '100104', '002', 'A', 'S')"));
    abra();
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Errores de replicación"));
    // Sorted here because the order on opening is not what is being checked; the title clicks
    // further down compare the order itself.
    QStringList l = lista();
    l.sort();
    EXPECT_EQ(l, (QStringList{QStringLiteral("A100101@002"), QStringLiteral("A100102@002")}));
    // Only the six columns are shown, with their titles.
    QStringList titulos;
    // Compared as a whole list, so an extra column, a missing one or a changed order fails as
    // well.
    for (int c : w->GrErrores->visibleColumns())
        titulos << w->GrErrores->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Servidor"), QStringLiteral("Cia"),
                                    QStringLiteral("Tipo"), QStringLiteral("Artículo")}));

    // "Desde:" moved back a month, typed as a user would.
    w->DtDesde->setFocus();
    // The arrow key steps the section that is selected. With the month selected, one press goes
    // from the 1st of December to the 1st of November; on the day section it would move a single
    // day.
    w->DtDesde->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(w->DtDesde, Qt::Key_Down);
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 11, 1));
    // No F5 in between: the change of date must make the form read the queue again by itself,
    // which brings in the third row.
    l = lista();
    l.sort();
    EXPECT_EQ(l, (QStringList{QStringLiteral("A100101@002"), QStringLiteral("A100102@002"), QStringLiteral("A100103@002")}));

    // F5 reads again.
    pendiente(5, "A", QStringLiteral("100105"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 2));
    tecla(Qt::Key_F5);
    // The three rows already listed plus the one inserted while the form was open.
    EXPECT_EQ(lista().size(), 4);
    // A click on a title sorts by that column; a second one turns the order.
    QHeaderView *titulos_ = w->GrErrores->horizontalHeader();
    const int cRef = w->CErrores->columnOfField(QStringLiteral("ARTI_COD"));
    // Aims at the middle of the title, since a press near its edge would take hold of the column
    // border to resize it. The position is worked out at every click and counts from the viewport,
    // which is where a header view receives the mouse.
    auto clic = [&] {
        QTest::mouseClick(titulos_->viewport(), Qt::LeftButton, {},
                          QPoint(titulos_->sectionViewportPosition(cRef) + titulos_->sectionSize(cRef) / 2, titulos_->height() / 2));
    };
    clic();
    // Not sorted by the test: here the order shown is the result, rising by reference after the
    // first click.
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("A100101@002"), QStringLiteral("A100102@002"), QStringLiteral("A100103@002"),
                                    QStringLiteral("A100105@002")}));
    clic();
    EXPECT_EQ(lista().first(), QStringLiteral("A100105@002"));
    // The filter row comes and goes with its box.
    w->CbFiltros->setChecked(true);
    // isVisible is true only when the parents are shown too, so this check relies on the form
    // having been opened with show().
    EXPECT_TRUE(w->FiltrosErrores->isVisible());
    w->CbFiltros->setChecked(false);
    EXPECT_FALSE(w->FiltrosErrores->isVisible());
}

TEST_F(ErrReplicaTest, ReplicationOffTransmitsNothing)
{
    articulo(QStringLiteral("ZC1"));
    pendiente(1, "A", QStringLiteral("ZC1"), QStringLiteral("002"), loc.location());
    pendiente(2, "A", QStringLiteral("ZC1"), QStringLiteral("003"), loc.location());
    // Set after the rows are queued and before the form opens, so the rows are there to be sent
    // and replication alone is what holds them back.
    activa(QStringLiteral("NO"));
    abra();
    tecla(Qt::Key_F2);
    // F2 was tried on the current row; now both rows are marked to try the other way of sending.
    marque({0, 1});
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    EXPECT_EQ(lista().size(), 2);
    EXPECT_EQ(colaTipos().size(), 2);
    // Company 002 has a database and takes this same item in the next test, so a count of 0 comes
    // from the switch and not from a failed connection.
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZC1")), 0);
    // Nothing is said to the user either: no message, question or error.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ErrReplicaTest, TwoMarkedRowsOfOneItemLeaveEachAfterItsOwnCopy)
{
    articulo(QStringLiteral("ZC1"));
    pendiente(1, "A", QStringLiteral("ZC1"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15), "08:00:00");
    // Company 009 stands between the other two by time. A company that cannot be reached must not
    // stop the rows after it, unlike a copy the target refuses, which does stop them.
    pendiente(2, "A", QStringLiteral("ZC1"), QStringLiteral("009"), loc.location(), QDate(2026, 12, 15), "08:01:00");
    pendiente(3, "A", QStringLiteral("ZC1"), QStringLiteral("003"), loc.location(), QDate(2026, 12, 15), "08:02:00");
    abra();
    ASSERT_EQ(lista().size(), 3);
    marque({0, 1, 2});
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    // 009 has no database: its row stays with its message, the two others were copied and left.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay conexión con el servidor ") + loc.location()});
    EXPECT_EQ(lista(), QStringList{QStringLiteral("AZC1@009")});
    EXPECT_EQ(colaTipos(), QStringList{QStringLiteral("AZC1@009")});
    for (const QString cia : {QStringLiteral("002"), QStringLiteral("003")}) {
        SCOPED_TRACE(cia.toStdString());
        // The retry form makes the item where it is missing, with its units and bar codes.
        EXPECT_EQ(articulos(cia, QStringLiteral("ZC1")), 1);
        // Exactly the unit written by articulo(): the copy brings the child rows with their values
        // and does not add any of its own.
        EXPECT_EQ(filasEn(cia, QStringLiteral("select UNAR_UNIDAD, UNAR_FACCAN from UNIDAD_ARTICULO where ARTI_COD = 'ZC1'")),
                  QStringList{QStringLiteral("PACA|12")});
        EXPECT_EQ(filasEn(cia, QStringLiteral("select COBA_COD from BARRAS_ARTICULO where ARTI_COD = 'ZC1'")),
                  QStringList{QStringLiteral("ZC1-B")});
    }
    // The progress text must not stay behind in the status line. An empty line or some other text
    // is accepted.
    EXPECT_TRUE(linea.text().isEmpty() || !linea.text().contains(QStringLiteral("Actualizando")));
}

// The queue's key holds the company and the side: rows of one id and letter for several companies
// each wait, are found and leave on their own once their own copy got there.
TEST_F(ErrReplicaTest, RowsOfOneIdAndLetterForSeveralCompaniesLeaveEachAfterItsOwnCopy)
{
    articulo(QStringLiteral("ZC2"));
    // All three rows have id 7 and letter A, so the company is the one part of the key that tells
    // them apart. A delete by id and letter alone would take the three at once.
    pendiente(7, "A", QStringLiteral("ZC2"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15), "08:00:00");
    pendiente(7, "A", QStringLiteral("ZC2"), QStringLiteral("009"), loc.location(), QDate(2026, 12, 15), "08:01:00");
    pendiente(7, "A", QStringLiteral("ZC2"), QStringLiteral("003"), loc.location(), QDate(2026, 12, 15), "08:02:00");
    abra();
    ASSERT_EQ(lista().size(), 3);
    // F2 on the last row shown copies to its own company only.
    const int ultima = int(lista().size()) - 1;
    // The order shown is not assumed: the company is read from the row itself, "AZC2@003" giving
    // "003", and the checks below follow from it.
    const QString cia_ultima = lista().at(ultima).section(u'@', 1);
    w->GrErrores->setCurrentIndex(w->GrErrores->model()->index(ultima, 0));
    // Called directly, without a key press. It works on the current row set just above and not on
    // marked rows.
    w->transmita_actual();
    // If the last row is the one without a database it stays and the list keeps 3 rows; otherwise
    // it leaves, 2 remain and its company has the item.
    if (cia_ultima == QLatin1String("009")) {
        EXPECT_EQ(lista().size(), 3);
    } else {
        EXPECT_EQ(lista().size(), 2);
        EXPECT_FALSE(lista().contains(QStringLiteral("AZC2@") + cia_ultima));
        EXPECT_EQ(articulos(cia_ultima, QStringLiteral("ZC2")), 1);
    }
    QList<int> todas;
    // The marks are rebuilt from the list as it is now, {0, 1} or {0, 1, 2}, because the row sent
    // above may be gone.
    for (int f = 0; f < lista().size(); ++f)
        todas << f;
    marque(todas);
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    // Both branches end here: the two reachable companies are served and the unreachable one still
    // waits.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("AZC2@009")});
    EXPECT_EQ(colaTipos(), QStringList{QStringLiteral("AZC2@009")});
    // One and not two: the company already served by the single send is not given the item again.
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZC2")), 1);
    EXPECT_EQ(articulos(QStringLiteral("003"), QStringLiteral("ZC2")), 1);
}

TEST_F(ErrReplicaTest, ARefusedCopyStopsTheMarkedRowsAndStays)
{
    articulo(QStringLiteral("ZC1"));
    // The exception has to exist before the trigger that raises it can be created. Together they
    // make 002 a company that can be reached but refuses the insert, which is a different case
    // from one with no database.
    execEn(QStringLiteral("002"), QStringLiteral("create exception E_NO 'No se aceptan artículos nuevos.'"));
    execEn(QStringLiteral("002"), QStringLiteral("create trigger ART_NO for ARTICULO before insert as begin exception E_NO; end"));
    // The refused row is the earlier of the two. The check on 003 below has meaning only if the
    // form takes this row first.
    pendiente(1, "A", QStringLiteral("ZC1"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15), "08:00:00");
    pendiente(2, "A", QStringLiteral("ZC1"), QStringLiteral("003"), loc.location(), QDate(2026, 12, 15), "08:01:00");
    abra();
    w->GrErrores->setFocus();
    marque({0, 1});
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    EXPECT_EQ(lista().size(), 2);
    EXPECT_EQ(colaTipos().size(), 2);
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZC1")), 0);
    EXPECT_EQ(articulos(QStringLiteral("003"), QStringLiteral("ZC1")), 0) << "the rows after a refused one wait";
    // An assertion that ends the test, because first() on the next line must not be called on an
    // empty list.
    ASSERT_FALSE(dialogs.texts(ui::RecordingDialogs::Kind::Error).isEmpty());
    // Just part of the text is compared, since Firebird puts its own words around the message of
    // an exception.
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Error).first().contains(QStringLiteral("No se aceptan")));
}

TEST_F(ErrReplicaTest, DocumentAndAnnulmentRowsAreCarriedOverNotDropped)
{
    // Empties the entries of both companies, so the rows counted at the end are the ones this test
    // made.
    for (const QString &cia : {QStringLiteral("001"), QStringLiteral("002")})
        tablasDocumentos(loc, loc.companyPath(cia));
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFENTREP = 'RE' where BODE_COD = '01'"));
    // Entry 41 waits to be copied; entry 42 was copied and its annulment waits.
    for (int id : {41, 42}) {
        // "0000%1" gives number 000041 for id 41, and prefix plus number make the reference
        // EA000041 that the queue row carries. Entry 42 is stored as annulled already, since its
        // queue row carries over an annulment that took place here.
        exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_ANULADO) "
                            "values (?, 11, 'EA', '01', ?, '2026-12-14', ?)"),
             {id, QStringLiteral("0000%1").arg(id), id == 42 ? QStringLiteral("S") : QStringLiteral("N")});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT) values (?, 1, '100101', '01', 3)"),
             {id});
    }
    // The earlier copy of entry 42. Its own id is 900, so it can be matched only through what it
    // records of its origin: the reference, the type and id it came from, and the "Ent" its
    // concept begins with.
    execEn(QStringLiteral("002"), QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                                 "ENTR_CONC, ENTR_REFER, ENTR_ANULADO, ENTR_TIPOREF, ENTR_IDREF) values (900, 11, 'RE', '01', "
                                                 "'000042', '2026-12-14', 'Ent No.EA000042', 'EA000042', 'N', 11, 42)"));
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    // This row's id is 10 while the entry's is 41: the entry has to be found by the reference, not
    // by the key of the queue row.
    pendiente(10, "E", QStringLiteral("EA000041"), QStringLiteral("INV"), b2, QDate(2026, 12, 15), "08:00:00");
    pendiente(42, "e", QStringLiteral("EA000042"), QStringLiteral("INV"), b2, QDate(2026, 12, 15), "08:01:00");
    // A document row whose stock company is gone stays.
    pendiente(11, "E", QStringLiteral("EA000041"), QStringLiteral("INV"), loc.companyPath(QStringLiteral("099")), QDate(2026, 12, 15),
              "08:02:00");
    abra();
    marque({0, 1, 2});
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay conexión con el servidor ") + loc.companyPath(QStringLiteral("099"))});
    // The rows with ids 10 and 11 both read "EEA000041@INV". That the one left is the row for 099
    // follows from the copy of entry 41 found in 002 just below.
    EXPECT_EQ(colaTipos(), QStringList{QStringLiteral("EEA000041@INV")});
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select PREF_PRE, ENTR_NUMERO, ENTR_REFER, ENTR_IDREF, ENTR_ANULADO from ENTRADAS order by ENTR_REFER")),
              (QStringList{QStringLiteral("RE|000041|EA000041|41|N"), QStringLiteral("RE|000042|EA000042|42|S")}));
    // The single line belongs to the new copy of entry 41. The copy of 42 was inserted without
    // lines, and annulling it adds none.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from ENTRADAS_DETALLE")).toInt(), 1);

    // The row left again, once its company is there: the copy is found, only the reminder.
    QDir().mkpath(loc.location() + QStringLiteral("/datos/099"));
    // The form is closed before the database file of 002 is copied, and the next one starts from a
    // fresh reading of the queue.
    w.reset();
    // The file put in place for 099 already holds the copy of EA000041 made a moment ago. The
    // retry therefore finds it, writes nothing more, and the row still leaves, since a copy that
    // is already there counts as arrived.
    ASSERT_TRUE(QFile::copy(b2, loc.companyPath(QStringLiteral("099"))));
    abra();
    // Nothing is marked: F2 takes the current row, and just one row is left in the list.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(colaTipos().isEmpty());
    EXPECT_EQ(linea.text(), ui::StatusLine::reminderPrefix() + QStringLiteral("Ya se encontró la entrada."));
}

// An entry's annulment row that had to take another key (an exit's row for another company held its
// own) may sit under the id of another entry: the retry annuls the copy of the row's reference.
TEST_F(ErrReplicaTest, AnAnnulmentRowUnderAnotherEntrysIdAnnulsTheCopyOfItsReference)
{
    for (const QString &cia : {QStringLiteral("001"), QStringLiteral("002")})
        tablasDocumentos(loc, loc.companyPath(cia));
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFENTREP = 'RE' where BODE_COD = '01'"));
    // Both entries get a copy in 002, with ids 941 and 943 and neither annulled. In the sending
    // company 43 is annulled and 41 is not, so annulling the wrong copy would show.
    for (int id : {41, 43}) {
        exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_ANULADO) "
                            "values (?, 11, 'EA', '01', ?, '2026-12-14', ?)"),
             {id, QStringLiteral("0000%1").arg(id), id == 43 ? QStringLiteral("S") : QStringLiteral("N")});
        execEn(QStringLiteral("002"), QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                                     "ENTR_CONC, ENTR_REFER, ENTR_ANULADO, ENTR_TIPOREF, ENTR_IDREF) values (?, 11, 'RE', "
                                                     "'01', ?, '2026-12-14', ?, ?, 'N', 11, ?)"),
               {900 + id, QStringLiteral("0000%1").arg(id), QStringLiteral("Ent No.EA0000%1").arg(id), QStringLiteral("EA0000%1").arg(id), id});
    }
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    // The key says 41 and the reference says 43. Going by the id would lead to an entry that is
    // still valid.
    pendiente(41, "e", QStringLiteral("EA000043"), QStringLiteral("INV"), b2, QDate(2026, 12, 15), "08:00:00");
    abra();
    marque({0});
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(colaTipos().isEmpty()) << colaTipos().join(" | ").toStdString();
    // Both copies are read back: the one of 43 must be annulled and the one of 41, whose id the
    // row bore, must be untouched.
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select ENTR_REFER, ENTR_ANULADO from ENTRADAS order by ENTR_REFER")),
              (QStringList{QStringLiteral("EA000041|N"), QStringLiteral("EA000043|S")}));
}

// Exits: "S" copies an exit to the stock company again, "s" carries its annulment over; "E" of another
// company (not "INV") writes the entry an exit asked for there, from what the exit recorded, and "e"
// annuls it there.
TEST_F(ErrReplicaTest, ExitRowsAndTheEntriesExitsWroteElsewhereAreCarriedOver)
{
    registrar_pantallas_inventario();
    // Exits are used with the tables the companies already have. The reduced ones of
    // tablasDocumentos lack the SALI_ENT columns, where an exit records the entry it asked for
    // elsewhere.
    exec(QStringLiteral("delete from SALIDAS"));
    for (const QString &cia : {QStringLiteral("002"), QStringLiteral("003")}) {
        execEn(cia, QStringLiteral("delete from SALIDAS"));
        execEn(cia, QStringLiteral("delete from ENTRADAS"));
    }
    // The entry written in 003 is expected below under the number 000009 recorded by the exit, so
    // the prefix is prepared for that beforehand.
    execEn(QStringLiteral("003"), QStringLiteral("update PREFIJOS set PREF_AUTO = 'N' where TIDO_COD = 11 and PREF_PRE = 'MED'"));
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFSALREP = 'RS' where BODE_COD = '01'"));
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    const QString b3 = loc.companyPath(QStringLiteral("003"));
    // 51 waits for its copy; 52 was copied and its annulment waits; 53 asked for an entry in 003 that
    // was not written; 54 wrote one there (700) and was annulled since.
    for (int id : {51, 52, 53, 54}) {
        const bool anulada = id == 52 || id == 54;
        // Exits 53 and 54 record the company, path, prefix, number and warehouse of their entry;
        // 51 and 52 leave them null. SALI_ENTID is 700 for 54, whose entry exists, and 0 for the
        // rest.
        exec(QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_ANULADO, "
                            "SALI_USUARIO, SALI_ENTCIA, SALI_ENTBASE, SALI_ENTPREF, SALI_ENTNUMERO, SALI_ENTBODE, SALI_ENTID) "
                            "values (?, 12, 'SA', '01', ?, '2026-12-14', 'Consumo', 'N', 'ADMIN', ?, ?, ?, ?, ?, ?)"),
             {id, QStringLiteral("0000%1").arg(id), id >= 53 ? QVariant(QStringLiteral("003")) : QVariant(),
              id >= 53 ? QVariant(b3) : QVariant(), id >= 53 ? QVariant(QStringLiteral("MED")) : QVariant(),
              id >= 53 ? QVariant(QStringLiteral("000009")) : QVariant(), id >= 53 ? QVariant(QStringLiteral("02")) : QVariant(),
              id == 54 ? 700 : 0});
        exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, "
                            "SADE_FACTOR, SADE_COSTO, SADE_TOTAL, SADE_ANULADO) values (?, 1, '100101', '100101', '01', 2, 'UND', 1, "
                            "100, 200, 'N')"),
             {id});
        // The annulment comes last, once the exit and its line are stored as valid ones.
        if (anulada)
            exec(QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = ?"), {id});
    }
    execEn(QStringLiteral("002"), QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, "
                                                 "SALI_CONC, SALI_REFER, SALI_ANULADO, SALI_TIPOREF, SALI_IDREF) values (900, 12, 'RS', "
                                                 "'01', '000052', '2026-12-14', 'Salida No.SA000052', 'SA000052', 'N', 12, 52)"));
    // This entry has number 000008 although exit 54 records 000009, and it names no origin type or
    // id. Annulling it has to rest on the id 700 or on the reference, not on the number.
    execEn(QStringLiteral("003"), QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                                 "ENTR_CONC, ENTR_REFER, ENTR_ANULADO) values (700, 11, 'MED', '02', '000008', "
                                                 "'2026-12-14', 'SL No.SA000054-Consumo', 'SA000054', 'N')"));
    pendiente(10, "S", QStringLiteral("SA000051"), QStringLiteral("INV"), b2, QDate(2026, 12, 15), "08:00:00");
    pendiente(52, "s", QStringLiteral("SA000052"), QStringLiteral("INV"), b2, QDate(2026, 12, 15), "08:01:00");
    // Letter "E" stands here for an entry asked for by an exit, and the company 003 is what tells
    // it from the "E" rows of INV, which copy an entry to the stock company.
    pendiente(53, "E", QStringLiteral("SA000053"), QStringLiteral("003"), b3, QDate(2026, 12, 15), "08:02:00");
    pendiente(54, "e", QStringLiteral("SA000054"), QStringLiteral("003"), b3, QDate(2026, 12, 15), "08:03:00");
    abra();
    marque({0, 1, 2, 3});
    QTest::mouseClick(w->BtMarcados, Qt::LeftButton);
    // The three checks print what they found, so a row that stays behind is reported together with
    // the message that explains it.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(colaTipos().isEmpty()) << colaTipos().join(" | ").toStdString();
    // The new copy takes the prefix RS from BODE_PREFSALREP and points back to its origin with
    // type 12 and id 51. The older copy keeps its data and changes only to annulled.
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_CONC, SALI_REFER, SALI_TIPOREF, SALI_IDREF, "
                                                            "SALI_ANULADO from SALIDAS order by SALI_REFER")),
              (QStringList{QStringLiteral("RS|000051|Salida No.SA000051|SA000051|12|51|N"),
                           QStringLiteral("RS|000052|Salida No.SA000052|SA000052|12|52|S")}));
    const QStringList entradas = filasEn(QStringLiteral("003"), QStringLiteral("select ENTR_ID, PREF_PRE, ENTR_NUMERO, BODE_COD, ENTR_CONC, "
                                                                               "ENTR_REFER, ENTR_ANULADO from ENTRADAS order by ENTR_REFER"));
    // Ends the test unless there are two rows, as both are read by index below. Sorting by
    // reference puts SA000053 first whatever id its entry was given.
    ASSERT_EQ(entradas.size(), 2);
    // The id of the new entry cannot be known beforehand, so the comparison starts at the second
    // field.
    EXPECT_EQ(entradas[0].section(u'|', 1), QStringLiteral("MED|000009|02|SL No.SA000053-Consumo|SA000053|N"));
    EXPECT_EQ(entradas[1], QStringLiteral("700|MED|000008|02|SL No.SA000054-Consumo|SA000054|S"));
    // The id given in 003 is written back to the exit, replacing the 0. Without it the exit would
    // have no record of which entry it wrote.
    EXPECT_EQ(filasEn(QString(), QStringLiteral("select SALI_ENTID from SALIDAS where SALI_ID = 53")),
              QStringList{entradas[0].section(u'|', 0, 0)});
    // The line goes into warehouse 02, the one the exit asked for, though the exit's own line left
    // warehouse 01. Entry 700 has no lines, so there is one row.
    EXPECT_EQ(filasEn(QStringLiteral("003"), QStringLiteral("select ARTI_COD, BODE_COD, ENDE_CANT from ENTRADAS_DETALLE")),
              QStringList{QStringLiteral("100101|02|2")});
}

TEST_F(ErrReplicaTest, OtherMasterRowsAreCopiedWithTheirOwnCopy)
{
    exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZM', 'MARCA DE LA COLA')"));
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZB1', 'X', 'A')"));
    // The item to be removed exists in 002 and not in the sending company. The "d" row carries a
    // deletion, so the retry must not look for the item here first.
    execEn(QStringLiteral("002"), QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZD1', 'X', 'A')"));
    pendiente(1, "M", QStringLiteral("ZM"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15), "08:00:00");
    pendiente(2, "d", QStringLiteral("ZD1"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15), "08:01:00");
    // A customer row: its copy belongs to the third parties, not to this program's items.
    pendiente(3, "T", QStringLiteral("900123"), QStringLiteral("002"), loc.location(), QDate(2026, 12, 15), "08:02:00");
    abra();
    // Row 0 each time: when a row leaves, the next one moves up. The customer row never leaves, so
    // it has to be shown after the other two; in first place it would take all three presses.
    for (int i = 0; i < 3; ++i) {
        w->GrErrores->setCurrentIndex(w->GrErrores->model()->index(0, 0));
        tecla(Qt::Key_F2);
    }
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select MARC_NOM from MARCAS where MARC_COD = 'ZM'")).toString(),
              QStringLiteral("MARCA DE LA COLA"));
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZD1")), 0);
    // A row this form has no copy for stays in the queue; it is not dropped as if it had been
    // sent.
    EXPECT_EQ(colaTipos(), QStringList{QStringLiteral("T900123@002")});
}

}  // namespace
