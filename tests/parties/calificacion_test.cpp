// The supplier rating and the commitments, driven as a user would: weighted grades and their total,
// a criterion graded twice, saving with and without the right, the rating's print; commitments
// registered from the list, shown, fulfilled, deleted and printed.

#include "fixture_proveedores.h"

#include "parties/buscprove.h"
#include "parties/calificacion.h"
#include "parties/compromisos.h"
#include "platform/db/clientdataset.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace calificacion_proveedores {

// Fixture for the rating, criteria and commitments screens. Rows are written straight to the
// tables, a screen is opened with its NIT left in a field of ter, and keys and clicks then drive
// it. Results are checked on three sides: the screen's data set, the grid as displayed, and the
// database read again after saving. Printing is diverted to paginas, and messages and questions go
// to the recorded dialogs, so no test waits for a person. Screens that take their NIT or id on
// opening need it set before abra runs.
class CalificacionTest : public pruebas_proveedores::ProveedoresTest {
protected:
    void SetUp() override
    {
        // The base goes first: the inserts below need its database, and tercero must run before
        // proveedor, which makes a supplier of an existing third party.
        ProveedoresTest::SetUp();
        // The weights are percentages and need not add up to 100. A weighted grade is grade ×
        // weight / 100, so 80 in Precio gives 80 × 40 / 100 = 32. Tercio's four decimals are there
        // to show that nothing is rounded away.
        exec(QStringLiteral("insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (11, 'Precio', 40)"));
        exec(QStringLiteral("insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (12, 'Entrega', 60)"));
        exec(QStringLiteral("insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (13, 'Tercio', 33.3333)"));
        tercero(QStringLiteral("700100200"), QStringLiteral("PROVEEDOR CALIFICADO"), QStringLiteral("N"), QStringLiteral("S"));
        proveedor(QStringLiteral("700100200"));
        // The preview hook is static and receives the finished pages in place of a window. The
        // lambda captures this, so the hook must not outlive the fixture object; TearDown takes it
        // out again.
        Tfcalificaprov::setVistaPrevia([this](print::ReportJob &, std::shared_ptr<const print::Pages> p) { paginas = p; });
        Tfbusccomproprv::setVistaPrevia([this](print::ReportJob &, std::shared_ptr<const print::Pages> p) { paginas = p; });
    }
    void TearDown() override
    {
        // Cleared before the base is torn down: the hooks belong to the classes, not to a screen,
        // and a later test printing through them would otherwise write into a destroyed fixture.
        Tfcalificaprov::setVistaPrevia({});
        Tfbusccomproprv::setVistaPrevia({});
        ProveedoresTest::TearDown();
    }
    // Writes a grade behind the screen's back, so it has to run before abra_calificacion for the
    // screen to read it. An empty QVariant stores a null grade, which is not the same as a grade
    // of zero.
    void califique(int criterio, const QVariant &nota)
    {
        exec(QStringLiteral("insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA) values ('700100200', ?, ?)"),
             {criterio, nota});
    }
    // The rating reads its supplier from nit_consulta and leaves it there, unlike the commitments
    // list, which empties nit_seleccionado once it has taken it.
    Tfcalificaprov *abra_calificacion()
    {
        ter.nit_consulta = QStringLiteral("700100200");
        return abra<Tfcalificaprov>();
    }
    // Gives the text as the grid paints it, not the stored value: for CRPR_COD that is the
    // criterion's name, "Precio", where the data set holds 11. The row is the grid model's row.
    static QString celda(Tfcalificaprov *w, int fila, const char *campo)
    {
        const int c = w->CCalificacion->columnOfField(QString::fromLatin1(campo));
        return w->DgCalificacion->displayText(w->DgCalificacion->model()->index(fila, c));
    }
    Tfbusccomproprv *abra_compromisos(const QString &nit)
    {
        ter.nit_seleccionado = nit;
        return abra<Tfbusccomproprv>();
    }
    // Reads the data set and not the grid, so the rows come in the data set's own order. To check
    // what the filter row leaves in sight, count the rows of the grid's model instead.
    static QStringList asuntos(Tfbusccomproprv *w)
    {
        QStringList l;
        const int c = w->CCompromisos->fieldIndex(QStringLiteral("ASUNTO"));
        for (int r = 0; r < w->CCompromisos->recordCount(); ++r)
            l << w->CCompromisos->rowValues(r).value(c).toString();
        return l;
    }
    // Puts the list on a commitment, as a click on its row does.
    static bool ubique(Tfbusccomproprv *w, int id)
    {
        if (!w->CCompromisos->locate(QStringLiteral("ID"), id))
            return false;
        // The grid shows the data set through OrdenCompromisos, so a data set index must be mapped
        // before the grid can take it. When the grid has no such row the mapped index is invalid
        // and the result is false.
        const QModelIndex i = w->OrdenCompromisos->mapFromSource(w->CCompromisos->index(w->CCompromisos->currentRow(), 1));
        w->DgCompromisos->setFocus();
        w->DgCompromisos->setCurrentIndex(i);
        return i.isValid();
    }
    template <typename T>
    static T *abierta()
    {
        // Screens already closed but not yet destroyed are still top-level widgets, hence the
        // isVisible check. With several open, the last one found wins; with none, the result is
        // null, so callers assert on it first. The widget stays owned by the application.
        T *encontrada = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *x = qobject_cast<T *>(v); x && x->isVisible())
                encontrada = x;
        return encontrada;
    }

    // Null until something is printed, which is how a test proves that no print took place. Shared
    // ownership keeps the pages readable after the print job has ended.
    std::shared_ptr<const print::Pages> paginas;
};

TEST_F(CalificacionTest, WeightedGradesAndTheirTotal)
{
    // 80 × 40 / 100 = 32 and 50 × 60 / 100 = 30, so the total is 62. Both grades are in the table
    // before the screen opens.
    califique(11, 80);
    califique(12, 50);
    auto *w = abra_calificacion();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calificación de proveedores"));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("700100200"));
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("PROVEEDOR CALIFICADO"));
    // The rating does not take the NIT away from the one who handed it.
    EXPECT_EQ(ter.nit_consulta, QStringLiteral("700100200"));
    ASSERT_EQ(w->CCalificacion->recordCount(), 2);
    EXPECT_EQ(celda(w, 0, "CRPR_COD"), QStringLiteral("Precio"));
    EXPECT_EQ(celda(w, 0, "CALIFPOND"), QStringLiteral("32.00"));
    EXPECT_EQ(celda(w, 1, "CALIFPOND"), QStringLiteral("30.00"));
    EXPECT_EQ(celda(w, 1, "PONDERA"), QStringLiteral("60.00"));
    EXPECT_EQ(w->total(), dec("62"));
    EXPECT_EQ(w->LbTotal->text(), QStringLiteral("Total: 62.00"));
    // The list stands on its last row.
    EXPECT_EQ(w->CCalificacion->currentRow(), 1);
    // Checks the calculation without a screen: 100 × 33.3333 / 100 must come back with its four
    // decimals, even though the grid shows round results with two.
    EXPECT_EQ(Tfcalificaprov::calificacion_ponderada(dec("100"), dec("33.3333")), dec("33.3333"));
    // Nothing was changed: the computed columns are not written.
    EXPECT_EQ(w->CCalificacion->applyUpdates(0), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// "Total:" follows the grades as they are typed, in a row already there and in a new row still
// being typed, without reopening the screen.
TEST_F(CalificacionTest, TheTotalFollowsTheGradesAsTheyAreTyped)
{
    // The start is 80 × 40 / 100 = 32. The steps then give 50 × 40 / 100 = 20, a new row of 50 ×
    // 60 / 100 = 30 for a total of 50, and that row graded 100 for 60 and a total of 80.
    califique(11, 80);
    auto *w = abra_calificacion();
    EXPECT_EQ(w->LbTotal->text(), QStringLiteral("Total: 32.00"));
    const int nota = w->CCalificacion->columnOfField(QStringLiteral("PRCA_CALIFICA"));
    const int criterio = w->CCalificacion->columnOfField(QStringLiteral("CRPR_COD"));
    struct Paso {
        const char *paso;
        bool nueva;          // a new row, with the criterion Entrega (weight 60)
        const char *nota;
        const char *ponderada, *total;
    } pasos[] = {
        {"the grade of a row already there", false, "50", "20.00", "Total: 20.00"},
        {"a new row being typed", true, "50", "30.00", "Total: 50.00"},
        {"the grade of the new row typed again", false, "100", "60.00", "Total: 80.00"},
    };
    // Kept outside the loop on purpose: the first step works on row 0, the second moves it to the
    // appended row, and the third types again in that same row.
    int fila = 0;
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.paso);
        w->DgCalificacion->setFocus();
        if (p.nueva) {
            ASSERT_TRUE(w->DgCalificacion->appendRow());
            fila = w->CCalificacion->currentRow();
            QVariant entrega = QStringLiteral("12");
            // The criterion goes in before the grade because the weight comes from it. The value
            // committed is the code as text, "12", although the cell displays the name.
            ASSERT_TRUE(w->DgCalificacion->commitValue(w->DgCalificacion->model()->index(fila, criterio), entrega));
        }
        w->DgCalificacion->setCurrentIndex(w->DgCalificacion->model()->index(fila, nota));
        teclas(QString::fromLatin1(p.nota));
        tecla(Qt::Key_Return);
        EXPECT_EQ(celda(w, fila, "CALIFPOND"), QString::fromLatin1(p.ponderada));
        EXPECT_EQ(w->LbTotal->text(), QString::fromLatin1(p.total));
    }
    // Return committed the cell but did not post the row, so the totals checked above were reached
    // while the data set was still inserting. If the total were computed on posting, the second
    // step would have stayed at 20.
    EXPECT_EQ(w->CCalificacion->state(), db::ClientDataSet::Insert) << "the new row is still being typed";
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(CalificacionTest, AnEmptyGradeShowsNoWeightAndAddsNothing)
{
    califique(13, 100);
    // Inserted after criterion 13, yet expected in row 0: the order of the rows does not follow
    // the order of insertion. Its null grade must leave both computed cells blank rather than
    // showing 0.00, and must not turn the total into a null, so the total is just Tercio's
    // 33.3333.
    califique(11, QVariant());
    auto *w = abra_calificacion();
    ASSERT_EQ(w->CCalificacion->recordCount(), 2);
    EXPECT_TRUE(celda(w, 0, "PONDERA").isEmpty());
    EXPECT_TRUE(celda(w, 0, "CALIFPOND").isEmpty());
    EXPECT_EQ(celda(w, 1, "CALIFPOND"), QStringLiteral("33.3333"));
    EXPECT_EQ(w->total(), dec("33.3333"));
}

TEST_F(CalificacionTest, ANewGradeIsSavedAndADuplicateCriterionIsRefused)
{
    califique(11, 80);
    auto *w = abra_calificacion();
    w->DgCalificacion->setFocus();
    ASSERT_TRUE(w->DgCalificacion->appendRow());
    // Appending fills in the supplier's NIT and a grade of zero by itself; the user supplies the
    // criterion and the real grade.
    EXPECT_EQ(w->CCalificacion->text(QStringLiteral("TERC_NIT")), QStringLiteral("700100200"));
    EXPECT_EQ(Tfdmter::decimal(w->CCalificacion->value(QStringLiteral("PRCA_CALIFICA"))), db::Decimal());
    const int fila = w->CCalificacion->currentRow();
    const int criterio = w->CCalificacion->columnOfField(QStringLiteral("CRPR_COD"));
    // Precio again: refused, the row goes.
    QVariant precio = QStringLiteral("11");
    // The check runs when the cell is committed, not when the screen is saved, so the duplicate is
    // reported before anything reaches the database.
    EXPECT_FALSE(w->DgCalificacion->commitValue(w->DgCalificacion->model()->index(fila, criterio), precio));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El criterio ya existe en este proveedor.")});
    // Lets the event loop run before counting, since the refused row need not be gone by the time
    // commitValue returns.
    QTest::qWait(10);
    EXPECT_EQ(w->CCalificacion->recordCount(), 1);
    // Entrega with 50, and a grade out of range refused.
    ASSERT_TRUE(w->DgCalificacion->appendRow());
    // Read again rather than reusing fila, because the refused row has gone and this is another
    // append.
    const int nueva = w->CCalificacion->currentRow();
    QVariant entrega = QStringLiteral("12");
    EXPECT_TRUE(w->DgCalificacion->commitValue(w->DgCalificacion->model()->index(nueva, criterio), entrega));
    const int nota = w->CCalificacion->columnOfField(QStringLiteral("PRCA_CALIFICA"));
    QVariant fuera = QStringLiteral("120");
    // A grade of 120 is refused without losing the row: the same cell takes 50 straight
    // afterwards, whereas a repeated criterion costs the whole row.
    EXPECT_FALSE(w->DgCalificacion->commitValue(w->DgCalificacion->model()->index(nueva, nota), fuera));
    QVariant cincuenta = QStringLiteral("50");
    EXPECT_TRUE(w->DgCalificacion->commitValue(w->DgCalificacion->model()->index(nueva, nota), cincuenta));
    // The new row has not been posted by the test, so F2 has to post it as well as write it. The
    // screen closes when the save succeeds.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Tfdmter::decimal(value(QStringLiteral("select PRCA_CALIFICA from PROVEEDOR_CALIFICACION where "
                                                     "TERC_NIT = '700100200' and CRPR_COD = 12"))),
              dec("50"));
}

TEST_F(CalificacionTest, GradesPastedFromASpreadsheet)
{
    califique(11, 80);
    auto *w = abra_calificacion();
    // A row left without a criterion is dropped before the paste.
    w->DgCalificacion->setFocus();
    ASSERT_TRUE(w->DgCalificacion->appendRow());
    // One line for each case: a criterion given by name, one already graded, one unknown, and one
    // given by code. Grid rows go from two, counting the blank one, to three: Precio, Entrega and
    // Tercio.
    QApplication::clipboard()->setText(QStringLiteral("Entrega\t50\nPrecio\t10\nNo existe\t70\n13\t100\n"));
    QAction *pegar = w->DgCalificacion->menuAction(ui::DataGrid::MenuEntry::Paste);
    ASSERT_NE(pegar, nullptr);
    EXPECT_EQ(w->DgCalificacion->contextMenu()->actions().value(0), pegar);
    pegar->trigger();
    // Entrega and the third criterion are added; Precio is graded already, the unknown one is left out.
    EXPECT_EQ(w->CCalificacion->recordCount(), 3);
    // 80 × 40 / 100 + 50 × 60 / 100 + 100 × 33.3333 / 100 = 95.3333. Precio counts with its old
    // 80, not with the pasted 10, and the query below confirms that the stored grade was not
    // touched.
    EXPECT_EQ(w->total(), dec("32") + dec("30") + dec("33.3333"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDOR_CALIFICACION where TERC_NIT = '700100200'")), 3);
    EXPECT_EQ(Tfdmter::decimal(value(QStringLiteral("select PRCA_CALIFICA from PROVEEDOR_CALIFICACION where "
                                                     "TERC_NIT = '700100200' and CRPR_COD = 11"))),
              dec("80"));
}

TEST_F(CalificacionTest, WithoutTheRightNothingIsSaved)
{
    sin_derechos();
    califique(11, 80);
    auto *w = abra_calificacion();
    w->CCalificacion->setCurrentRow(0);
    w->CCalificacion->setValue(QStringLiteral("PRCA_CALIFICA"), 10);
    // The change is posted to the data set, so F2 finds something to save. Posting alone does not
    // reach the table, which is why the stored grade can still be 80 afterwards.
    w->CCalificacion->post();
    w->DgCalificacion->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Tfdmter::decimal(value(QStringLiteral("select PRCA_CALIFICA from PROVEEDOR_CALIFICACION where CRPR_COD = 11 "
                                                     "and TERC_NIT = '700100200'"))),
              dec("80"));
    // Esc drops the change.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CalificacionTest, TheRatingPrintsItsRowsOrSaysThereAreNone)
{
    auto *vacia = abra_calificacion();
    vacia->DgCalificacion->setFocus();
    tecla(Qt::Key_F7);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay datos para el reporte.")});
    EXPECT_EQ(paginas, nullptr);
    // This screen was opened while the supplier had no grades. It is discarded so that the one
    // opened below reads the grades inserted in between.
    delete vacia;
    dialogs.clear();
    setConfig("GENERAL", "GENERAL", "NOMBRE COMPAÑIA", QStringLiteral("COMERCIAL DEMO S.A.S."));
    dm.nombre_usuario = QStringLiteral("Administrador");
    califique(11, 80);
    califique(12, 50);
    auto *w = abra_calificacion();
    // Builds the report without printing it, so its parameters and rows can be checked directly.
    // F7 further down goes the whole way and leaves the pages in paginas.
    auto r = w->reporte();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rowCount(), 2);
    EXPECT_EQ(r->parameter(QStringLiteral("Tit")).toString(), QStringLiteral("Calificación del proveedor 700100200 - PROVEEDOR CALIFICADO"));
    EXPECT_EQ(r->parameter(QStringLiteral("NomCia")).toString(), QStringLiteral("COMERCIAL DEMO S.A.S."));
    EXPECT_EQ(r->parameter(QStringLiteral("Usuario")).toString(), QStringLiteral("Impreso por:Administrador"));
    EXPECT_EQ(r->value(0, r->columnIndex(QStringLiteral("Criterio"))).toString(), QStringLiteral("Precio"));
    EXPECT_EQ(Tfdmter::decimal(r->value(1, r->columnIndex(QStringLiteral("CalifPond")))), dec("30"));
    w->DgCalificacion->setFocus();
    tecla(Qt::Key_F7);
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->pageCount(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(CalificacionTest, ACriterionNeedsItsCodeAndTheRight)
{
    auto *w = abra<Tfcriteriosprv>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Criterios calificación"));
    ASSERT_TRUE(w->CCriterios->append());
    w->CCriterios->setValue(QStringLiteral("CIPR_NOMBRE"), QStringLiteral("SIN CODIGO"));
    // A post without the code fails but keeps the row in edit, so the code and weight set next
    // complete the same row and the name typed earlier is still there when it is saved.
    EXPECT_FALSE(w->CCriterios->post());
    w->CCriterios->setValue(QStringLiteral("CIPR_COD"), 20);
    w->CCriterios->setValue(QStringLiteral("CIPR_PESO"), QStringLiteral("12.5"));
    EXPECT_TRUE(w->CCriterios->post());
    w->DgCriterios->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select CIPR_NOMBRE from CRITERIOS_PROVEEDOR where CIPR_COD = 20")).toString(),
              QStringLiteral("SIN CODIGO"));
    sin_derechos();
    dialogs.clear();
    auto *x = abra<Tfcriteriosprv>();
    x->CCriterios->setCurrentRow(0);
    // Removes the row from the data set alone; the deletion would reach the table with F2, which
    // is refused here for lack of the right.
    x->CCriterios->remove();
    x->DgCriterios->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CRITERIOS_PROVEEDOR where CIPR_COD = 11")), 1);
}

// --- commitments -----------------------------------------------------------------------------------

TEST_F(CalificacionTest, ACommitmentRegisteredFromTheListStartsWithItsSupplierAndToday)
{
    // This supplier has three commitments, one of them fulfilled. The list empties
    // nit_seleccionado after taking it, so that the next screen does not pick up a stale supplier.
    auto *l = abra_compromisos(QStringLiteral("890900123"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    // The fulfilled one is left out.
    EXPECT_EQ(asuntos(l).size(), 2);
    l->DgCompromisos->setFocus();
    tecla(Qt::Key_F5);
    auto *c = abierta<Tfcompromisoprov>();
    ASSERT_NE(c, nullptr);
    activate(c);
    EXPECT_EQ(c->EdProveedor->text(), QStringLiteral("890900123"));
    EXPECT_EQ(c->EdNombre->text(), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    // The test's today is 12 December 2026, and the reminder falls on the day after the due date:
    // the 13th here, and the 21st once the due date moves to the 20th.
    EXPECT_EQ(c->EdFecha->date(), QDate(2026, 12, 12));
    EXPECT_EQ(c->EdRecordar->date(), QDate(2026, 12, 13));
    // A due date in the past becomes today; a later one moves the reminder.
    c->EdFecha->setDate(QDate(2026, 12, 1));
    // Called by hand after setDate to stand for the user finishing the edit. The 1st is before
    // today, so it brings the message and the date goes back to the 12th.
    c->fecha_cambiada();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pueden grabar compromisos de fecha anterior a hoy.")});
    EXPECT_EQ(c->EdFecha->date(), QDate(2026, 12, 12));
    c->EdFecha->setDate(QDate(2026, 12, 20));
    c->fecha_cambiada();
    EXPECT_EQ(c->EdRecordar->date(), QDate(2026, 12, 21));
    c->EdAsunto->setFocus();
    // The quotes in the subject must be stored as typed; the query below looks for the exact text,
    // so a changed or cut subject would find no row.
    QTest::keyClicks(c->EdAsunto, QStringLiteral("Cambiar los tambores 'rotos'"));
    digite(c->EdEncargado, QStringLiteral("COMPRAS"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(c->isVisible());
    const db::Row r = admin.selectOne(QStringLiteral("select COPR_ID, COPR_FECHA, COPR_RECORDAR, COPR_CUMPLIDO from "
                                                     "COMPROMISOS_PROV where COPR_ASUNTO = ?"),
                                      {QStringLiteral("Cambiar los tambores 'rotos'")});
    ASSERT_FALSE(r.isEmpty());
    // The commitments loaded beforehand number five, and the new one must take an id beyond them.
    // It is stored as pending, "N".
    EXPECT_GT(r.value(0).toInt(), 5);
    EXPECT_EQ(r.value(1).toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(r.value(2).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(r.text(3), QStringLiteral("N"));
    // The list shows it when it is active again.
    activate(l);
    EXPECT_TRUE(asuntos(l).contains(QStringLiteral("Cambiar los tambores 'rotos'")));
}

TEST_F(CalificacionTest, ACommitmentOfNoSupplierIsNotSaved)
{
    auto *c = abra<Tfcompromisoprov>();
    // The NIT exists as a third party, but the box accepts suppliers alone. The empty name is the
    // sign that it was not recognised, and F2 then refuses to save and keeps the screen open.
    digite(c->EdProveedor, QStringLiteral("900567890"));   // a customer, not a supplier
    EXPECT_TRUE(c->EdNombre->text().isEmpty());
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Falta ingresar el proveedor.")});
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROMISOS_PROV where COPR_NIT = '900567890'")), 0);
}

TEST_F(CalificacionTest, AQuestionMarkInTheSupplierOpensTheSupplierSearchWithTheText)
{
    auto *c = abra<Tfcompromisoprov>();
    // The leading "?" is a request, not part of a NIT: the box is emptied and the rest, "aburra",
    // becomes the search text. The search opens as a picker, not in consultation mode, so that
    // Return hands a NIT back.
    digite(c->EdProveedor, QStringLiteral("?aburra"));
    EXPECT_TRUE(c->EdProveedor->text().isEmpty());
    auto *b = abierta<Tfbuscprove>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->modo_consulta());
    EXPECT_EQ(b->EdBuscar->text(), QStringLiteral("aburra"));
    activate(b);
    ASSERT_EQ(b->CProveedores->recordCount(), 1);
    b->GrProveedores->setFocus();
    b->GrProveedores->setCurrentIndex(b->GrProveedores->model()->index(0, 1));
    tecla(Qt::Key_Return);
    EXPECT_FALSE(b->isVisible());
    // Back on the commitment, it takes the supplier chosen.
    activate(c);
    EXPECT_EQ(c->EdProveedor->text(), QStringLiteral("890900123"));
    EXPECT_EQ(c->EdNombre->text(), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
}

TEST_F(CalificacionTest, AConsultedCommitmentIsOnlyShown)
{
    auto *l = abra_compromisos(QStringLiteral("890900123"));
    ASSERT_TRUE(ubique(l, 2));
    tecla(Qt::Key_F4);
    auto *c = abierta<Tfcompromisoprov>();
    ASSERT_NE(c, nullptr);
    // The id of the commitment to show is handed over in this field and reset on opening; left
    // set, the next commitment opened as new would show the old one.
    EXPECT_EQ(fdmter->id_compromiso_proveedor, 0);
    EXPECT_FALSE(c->BtGrabar->isEnabled());
    EXPECT_TRUE(c->EdAsunto->isReadOnly());
    EXPECT_EQ(c->EdAsunto->toPlainText(), QStringLiteral("Reponer las 20 canecas de hipoclorito devueltas por fugas"));
    activate(c);
    c->EdEncargado->setFocus();
    // The save button is disabled, but F2 is a separate way in, so it is pressed too. The count of
    // five afterwards shows that it added no row.
    tecla(Qt::Key_F2);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROMISOS_PROV")), 5);
    // One that is not there any more.
    dialogs.clear();
    // An id with no row, as when someone else has deleted the commitment since the list was read:
    // the message appears and the screen does not stay open.
    fdmter->id_compromiso_proveedor = 999;
    auto *x = abra<Tfcompromisoprov>();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el compromiso seleccionado.")});
    EXPECT_FALSE(x->isVisible());
}

TEST_F(CalificacionTest, FulfillingAndDeletingCommitments)
{
    auto *l = abra_compromisos(QStringLiteral("890900123"));
    ASSERT_TRUE(ubique(l, 2));
    l->DgCompromisos->setFocus();
    EXPECT_TRUE(l->BtCumplido->isEnabled());
    // The answer has to be queued before the key, because the question is asked and answered while
    // the key press is being handled.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F7);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Esta seguro de marcar como cumplido el compromiso Reponer las 20 canecas de "
                                         "hipoclorito devueltas por fugas?")});
    // Fulfilled, it leaves the list of pending ones.
    EXPECT_EQ(value(QStringLiteral("select COPR_CUMPLIDO from COMPROMISOS_PROV where COPR_ID = 2")).toString(), QStringLiteral("S"));
    EXPECT_EQ(asuntos(l), QStringList{QStringLiteral("Lista de precios 2027 con descuento por volumen")});
    // Showing the fulfilled ones brings back commitment 2, marked just above, along with the one
    // fulfilled from the start: three in all.
    QTest::mouseClick(l->CbCumplidos, Qt::LeftButton);
    EXPECT_EQ(asuntos(l).size(), 3);
    // Delete: No keeps it, Yes removes it.
    ASSERT_TRUE(ubique(l, 3));
    l->DgCompromisos->setFocus();
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROMISOS_PROV where COPR_ID = 3")), 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROMISOS_PROV where COPR_ID = 3")), 0);
    EXPECT_EQ(asuntos(l).size(), 2);
    // Without the right the list changes nothing.
    sin_derechos();
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_EQ(asuntos(l).size(), 2);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(CalificacionTest, TheFulfilButtonFollowsTheRowAndTheFilterRowNarrowsTheList)
{
    auto *l = abra_compromisos(QStringLiteral("890900123"));
    QTest::mouseClick(l->CbCumplidos, Qt::LeftButton);
    ASSERT_EQ(asuntos(l).size(), 3);
    // Commitment 1 is the fulfilled one, so there is nothing left to mark and the button is off;
    // moving to pending commitment 3 turns it on again.
    ASSERT_TRUE(ubique(l, 1));
    EXPECT_FALSE(l->BtCumplido->isEnabled());
    ASSERT_TRUE(ubique(l, 3));
    EXPECT_TRUE(l->BtCumplido->isEnabled());
    QTest::mouseClick(l->CbFiltros, Qt::LeftButton);
    QLineEdit *asunto = l->FiltrosCompromisos->caja(l->CCompromisos->columnOfField(QStringLiteral("ASUNTO")));
    ASSERT_NE(asunto, nullptr);
    asunto->setFocus();
    QTest::keyClicks(asunto, QStringLiteral("precios"));
    QTest::qWait(50);
    // Counted on the grid's model, which is what the filter narrows. The wait above lets the
    // filter take effect after the typing.
    EXPECT_EQ(l->DgCompromisos->model()->rowCount(), 1);
    // Hidden, the filter goes.
    QTest::mouseClick(l->CbFiltros, Qt::LeftButton);
    EXPECT_EQ(l->DgCompromisos->model()->rowCount(), 3);
}

TEST_F(CalificacionTest, TheReportOfCommitmentsCoversTheRangeAsked)
{
    auto *l = abra_compromisos(QStringLiteral("890900123"));
    QTest::mouseClick(l->BtReporte, Qt::LeftButton);
    EXPECT_TRUE(l->PnRangos->isVisible());
    // The panel proposes the supplier of the list as first NIT, leaves the last one empty, and
    // takes the whole month of today, from the 1st to the 31st.
    EXPECT_EQ(l->EdNitInicial->text(), QStringLiteral("890900123"));
    EXPECT_TRUE(l->EdNitFinal->text().isEmpty());
    EXPECT_EQ(l->EdFechaInicial->date(), QDate(2026, 12, 1));
    EXPECT_EQ(l->EdFechaFinal->date(), QDate(2026, 12, 31));
    // From the 19th on this supplier has nothing pending this month.
    l->EdFechaInicial->setDate(QDate(2026, 12, 19));
    l->EdFechaFinal->setDate(QDate(2026, 12, 31));
    QTest::mouseClick(l->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay datos para el reporte.")});
    EXPECT_FALSE(l->PnRangos->isVisible());
    // With no data the range panel closes but the list stays, so another range can be tried; after
    // a successful print the list closes as well.
    EXPECT_TRUE(l->isVisible());
    // The month: with the last NIT empty, only this supplier's.
    QTest::mouseClick(l->BtReporte, Qt::LeftButton);
    // The dates are not set again: reopening the panel has put the month back in place of the
    // 19th, as the title shows. The empty last NIT is taken as equal to the first, giving
    // 890900123...890900123.
    QTest::mouseClick(l->BtImprimir, Qt::LeftButton);
    ASSERT_NE(paginas, nullptr);
    // The pages received are a report layout underneath, and the cast reaches the report's rows
    // and parameters. The plain pointer is valid while paginas holds the pages.
    auto *layout = dynamic_cast<const report::Layout *>(paginas.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->report().rowCount(), 1);
    EXPECT_EQ(layout->report().parameter(QStringLiteral("Titulo")).toString(),
              QStringLiteral("Compromisos de proveedores:890900123...890900123 Fechas:2026/12/01...2026/12/31"));
    EXPECT_FALSE(l->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace calificacion_proveedores
