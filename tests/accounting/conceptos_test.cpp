// The categories of voucher lines (Tfconceptos) kept and picked with keys and the mouse, and the
// category column of the posting review: its picker and its check.

#include "fixture.h"

#include "accounting/conceptos.h"
#include "accounting/contabiliza.h"
#include "accounting/pantallas_contabilidad.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "support/modal.h"
#include "support/pantalla_usuario.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace conceptos_prueba {

// Shared ground of the category tests. A test opens the screen with abra(), adds rows with
// nueva_fila() as key presses, ends with F2, Esc, Enter or a double click, and then compares two
// places: the screen's dataset (CConceptos) and the table itself, read by guardados(). The code
// picked travels through cnt.concepto_seleccionado, and the mode of opening through
// dm.modo_consulta.
class Conceptos : public ContabilidadTest {
protected:
    void SetUp() override
    {
        ContabilidadTest::SetUp();
        registrar_pantallas_contabilidad();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its screen open, so whatever is still
        // visible is closed before the base fixture takes its own things down.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        ContabilidadTest::TearDown();
    }

    // The mode has to be in dm before the screen is created, because the screen takes it while
    // opening and clears it. The widget deletes itself when closed, so callers hold it in a
    // QPointer and not in a plain pointer.
    Tfconceptos *abra(bool consulta = false)
    {
        dm.modo_consulta = consulta;
        auto *w = ui::ScreenBase::create<Tfconceptos>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        // EXPECT and not ASSERT: the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // A new row at the end of the grid, typed as a user does: Down on the last row, then the cells.
    static void nueva_fila(Tfconceptos *w, const QString &codigo, const QString &nombre)
    {
        // Either text may be empty, and that cell is then left untouched; the tests use this to
        // make a row without a code or without a name.
        ui::DataGrid *g = w->DgConceptos;
        g->setFocus();
        // Enter on the last cell of the last row started a new row already.
        const bool hay_nueva = w->CConceptos->state() == db::ClientDataSet::Insert &&
                               w->CConceptos->text(QStringLiteral("CONC_COD")).isEmpty() &&
                               w->CConceptos->text(QStringLiteral("CONC_NOMBRE")).isEmpty();
        // Pressing Down is skipped in two cases: when an empty new row is already waiting, which
        // is then the one filled, and when the list has no rows, since there is no last row to
        // leave. Adding ARRE and then SERV takes the first path if the Enter after ARRENDAMIENTOS
        // has already opened a row.
        if (!hay_nueva && !w->CConceptos->isEmpty()) {
            w->CConceptos->last();
            // Down starts a row only from the last one, so the grid's current cell is first put
            // there, on the code column.
            g->setCurrentIndex(w->CConceptos->index(w->CConceptos->currentRow(), w->CConceptos->columnOfField(QStringLiteral("CONC_COD"))));
            QTest::keyClick(g, Qt::Key_Down);
        }
        if (!codigo.isEmpty())
            escriba_en_celda(g, w->CConceptos, QStringLiteral("CONC_COD"), codigo);
        if (!nombre.isEmpty())
            escriba_en_celda(g, w->CConceptos, QStringLiteral("CONC_NOMBRE"), nombre);
    }
    // Counts the rows on the screen that have a code. The record count would not do after
    // nueva_fila(), because the last Enter may have opened one more blank row: four demo rows plus
    // ARRE and SERV give 6 here with or without it.
    static int con_codigo(Tfconceptos *w)
    {
        int n = 0;
        const int c = w->CConceptos->fieldIndex(QStringLiteral("CONC_COD"));
        for (int i = 0; i < w->CConceptos->recordCount(); ++i)
            n += w->CConceptos->rowValues(i).value(c).toString().trimmed().isEmpty() ? 0 : 1;
        return n;
    }
    // What the table holds, whatever the screen shows. The codes come trimmed and sorted, so the
    // expected lists must be written in code order and not in the order the rows were typed.
    QStringList guardados()
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select CONC_COD from CONCEPTO_CONTABLE order by CONC_COD")))
            r << f.text(0).trimmed();
        return r;
    }
    // The event goes to the viewport because that is the widget of an item view that takes the
    // mouse, and visualRect() gives its coordinates. The cell must be scrolled into view for its
    // centre to be a point that can be clicked.
    static void doble_clic(ui::DataGrid *g, int fila, int columna)
    {
        const QModelIndex i = g->model()->index(fila, columna);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // The codes the demo company starts with, in the order guardados() returns them. Comparing
    // with this list is how the tests say that nothing was stored.
    const QStringList kDemo{QStringLiteral("COMP"), QStringLiteral("IMPU"), QStringLiteral("NOMI"), QStringLiteral("VENT")};
};

TEST_F(Conceptos, LaPantallaMuestraLasCategoriasConSuCodigoYNombre)
{
    QPointer<Tfconceptos> w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Conceptos"));
    EXPECT_EQ(w->size(), QSize(Tfconceptos::Ancho, Tfconceptos::Alto));
    EXPECT_EQ(w->CConceptos->recordCount(), 4);
    EXPECT_EQ(w->CConceptos->headerData(w->CConceptos->columnOfField(QStringLiteral("CONC_COD")), Qt::Horizontal).toString(),
              QStringLiteral("Código"));
    EXPECT_EQ(w->CConceptos->headerData(w->CConceptos->columnOfField(QStringLiteral("CONC_NOMBRE")), Qt::Horizontal).toString(),
              QStringLiteral("Nombre"));
    EXPECT_EQ(w->DgConceptos->columnWidth(w->CConceptos->columnOfField(QStringLiteral("CONC_COD"))), 50);
    EXPECT_EQ(w->DgConceptos->columnWidth(w->CConceptos->columnOfField(QStringLiteral("CONC_NOMBRE"))), 180);
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: &Grabar"));
    EXPECT_EQ(w->BtSeleccionar->text(), QStringLiteral("Enter:Selecciona"));
    EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("Esc:Cancelar"));
}

TEST_F(Conceptos, UnaFilaNuevaSinCodigoDesapareceSinMensaje)
{
    QPointer<Tfconceptos> w = abra();
    nueva_fila(w, QString(), QStringLiteral("SIN CODIGO"));
    // Leaving the row with Up is what drops it: the name alone does not keep it, and the count is
    // back at the four demo rows.
    QTest::keyClick(w->DgConceptos, Qt::Key_Up);
    EXPECT_EQ(w->CConceptos->recordCount(), 4);
    // And on F2: nothing is stored, nothing is said, the screen closes.
    nueva_fila(w, QString(), QStringLiteral("OTRA SIN CODIGO"));
    QTest::keyClick(w->DgConceptos, Qt::Key_F2);
    // The window may be hidden first and deleted a moment later, so both states count as closed.
    // The null test goes first because a deleted screen cannot be asked whether it is visible.
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(guardados(), kDemo);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Conceptos, F2GuardaLasFilasNuevasYEscNinguna)
{
    // Esc goes first because it must leave the table as it was. After F2 the table already holds
    // ARRE and SERV, so typing them again would repeat codes and the Esc case could not expect the
    // four demo codes.
    const struct {
        Qt::Key tecla;
        QStringList esperados;
    } casos[] = {{Qt::Key_Escape, kDemo},
                 {Qt::Key_F2, {QStringLiteral("ARRE"), QStringLiteral("COMP"), QStringLiteral("IMPU"), QStringLiteral("NOMI"),
                               QStringLiteral("SERV"), QStringLiteral("VENT")}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla == Qt::Key_F2 ? "F2" : "Esc");
        QPointer<Tfconceptos> w = abra();
        nueva_fila(w, QStringLiteral("ARRE"), QStringLiteral("ARRENDAMIENTOS"));
        nueva_fila(w, QStringLiteral("SERV"), QStringLiteral("SERVICIOS"));
        EXPECT_EQ(con_codigo(w), 6);
        QTest::keyClick(w->DgConceptos, c.tecla);
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        EXPECT_EQ(guardados(), c.esperados);
    }
    EXPECT_EQ(value(QStringLiteral("select CONC_NOMBRE from CONCEPTO_CONTABLE where CONC_COD = 'SERV'")).toString(), QStringLiteral("SERVICIOS"));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(Conceptos, UnaGrabacionRechazadaDejaLaPantallaAbiertaConLasFilas)
{
    QPointer<Tfconceptos> w = abra();
    nueva_fila(w, QStringLiteral("ARRE"), QStringLiteral("ARRENDAMIENTOS"));
    nueva_fila(w, QStringLiteral("COMP"), QStringLiteral("COMPRAS OTRA VEZ"));   // a code the list has
    QTest::keyClick(w->DgConceptos, Qt::Key_F2);
    // Only the presence of an error is checked, not its text.
    EXPECT_FALSE(errors().isEmpty());
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    // Four demo rows and the two typed. ARRE was acceptable by itself, but it shares the save with
    // the repeated COMP, so it stays on the screen and out of the table.
    EXPECT_EQ(w->CConceptos->recordCount(), 6);
    EXPECT_EQ(guardados(), kDemo) << "all or nothing";
    // The user corrects the refused row and saves again.
    ASSERT_TRUE(w->CConceptos->locate(QStringLiteral("CONC_NOMBRE"), QStringLiteral("COMPRAS OTRA VEZ")));
    escriba_en_celda(w->DgConceptos, w->CConceptos, QStringLiteral("CONC_COD"), QStringLiteral("COM2"));
    QTest::keyClick(w->DgConceptos, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    // ARRE was not touched after the refusal and is stored now, so a refused save must leave its
    // rows marked as pending. If they were taken as saved, this second F2 would store COM2 alone.
    EXPECT_EQ(guardados(), (QStringList{QStringLiteral("ARRE"), QStringLiteral("COM2"), QStringLiteral("COMP"), QStringLiteral("IMPU"),
                                        QStringLiteral("NOMI"), QStringLiteral("VENT")}));
}

TEST_F(Conceptos, EnterEligeSiempreYElDobleClicSoloFueraDeConsulta)
{
    const int cCodigo = 0;
    // Opened to pick: a double click picks the row clicked.
    QPointer<Tfconceptos> w = abra(false);
    EXPECT_FALSE(w->modo_consulta());
    ASSERT_TRUE(w->CConceptos->locate(QStringLiteral("CONC_COD"), QStringLiteral("NOMI")));
    // The row is found with locate() and then clicked by its position, so the test does not depend
    // on the order of the list.
    doble_clic(w->DgConceptos, w->CConceptos->currentRow(), cCodigo);
    EXPECT_EQ(cnt.concepto_seleccionado, QStringLiteral("NOMI"));
    QTRY_VERIFY(w.isNull() || !w->isVisible());

    // Opened to browse: the mode is taken and cleared; a double click picks nothing, Enter does.
    cnt.concepto_seleccionado.clear();
    w = abra(true);
    EXPECT_TRUE(w->modo_consulta());
    // The request serves one opening. Left set, it would make the next screen that reads it open
    // for browsing too.
    EXPECT_FALSE(dm.modo_consulta);
    ASSERT_TRUE(w->CConceptos->locate(QStringLiteral("CONC_COD"), QStringLiteral("VENT")));
    doble_clic(w->DgConceptos, w->CConceptos->currentRow(), cCodigo);
    EXPECT_TRUE(cnt.concepto_seleccionado.isEmpty());
    EXPECT_TRUE(w->isVisible());
    w->DgConceptos->setFocus();
    QTest::keyClick(w->DgConceptos, Qt::Key_Return);
    EXPECT_EQ(cnt.concepto_seleccionado, QStringLiteral("VENT"));
    QTRY_VERIFY(w.isNull() || !w->isVisible());

    // Enter after adding a row without saving: the code comes back, the row is not stored.
    w = abra(false);
    nueva_fila(w, QStringLiteral("TEMP"), QStringLiteral("TEMPORAL"));
    w->DgConceptos->setFocus();
    QTest::keyClick(w->DgConceptos, Qt::Key_Return);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(guardados(), kDemo);
}

// The category column of the posting review: a double click opens the list as a picker and the code
// chosen goes to the line; a code typed that the list lacks is refused with the book's message.
class CategoriaRevision : public Conceptos {
protected:
    // The type and number of the document and the id of its proposal. The review finds the
    // proposal by the first two; the lines hang from the third.
    static constexpr int kTipo = 11, kDoc = 79, kCntb = 5003;
    void SetUp() override
    {
        Conceptos::SetUp();
        exec(QStringLiteral("insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA, "
                            "CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_CONCEPTO, CNTB_REF, CNTB_PROCESADO) values "
                            "(?, ?, ?, '0000', '000079', '20261212', 'EI', '0000', '', 'Entrada', 'REF79', 'N')"),
             {kCntb, kTipo, kDoc});
        // Items 1 and 2 are the local book and 100001 and 100002 the NIIF book, each with a debit
        // and a credit of 100. CNDE_CONCOD is not given, so the lines start without a category.
        for (int item : {1, 100001})
            exec(QStringLiteral("insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_CONC, CNDE_DEBITOS, CNDE_CREDITOS) "
                                "values (?, ?, '143505', 'linea', 100, 0)"),
                 {kCntb, item});
        for (int item : {2, 100002})
            exec(QStringLiteral("insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_CONC, CNDE_DEBITOS, "
                                "CNDE_CREDITOS) values (?, ?, '220505', '890900123', 'linea', 0, 100)"),
                 {kCntb, item});
    }
    Tfcontabiliza *abra_revision()
    {
        // The review is told its document through these two fields and not by its constructor, so
        // they must be set before it is created.
        dm.tipo_documento_contabilizar = kTipo;
        dm.id_documento_contabilizar = kDoc;
        auto *w = new Tfcontabiliza;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
};

TEST_F(CategoriaRevision, ElDobleClicEnLaCategoriaTraeLaElegida)
{
    QPointer<Tfcontabiliza> w = abra_revision();
    const QString kCat = QStringLiteral("CNDE_CONCOD");
    for (int pagina : {0, 1}) {
        SCOPED_TRACE(pagina);
        w->PcLibros->setCurrentIndex(pagina);
        // lineas() and rejilla() answer for the page shown, so the dataset is fetched after the
        // page is changed; taken earlier it would be the other book's.
        db::ClientDataSet *ds = w->lineas();
        ds->first();
        bool vista = false;
        // Set up before the double click, because the list opens modally and the click does not
        // return until it closes. The capture by reference holds for the same reason: `vista` is
        // still in scope while the list is open.
        cuando_aparezca_modal<Tfconceptos>([&vista](Tfconceptos *c) {
            vista = true;
            EXPECT_TRUE(c->CConceptos->locate(QStringLiteral("CONC_COD"), QStringLiteral("NOMI")));
            QTest::keyClick(c->DgConceptos, Qt::Key_Return);
        });
        doble_clic(w->rejilla(), 0, ds->columnOfField(kCat));
        // Without this flag a list that did not open could be noticed only indirectly, by the
        // category that did not change.
        EXPECT_TRUE(vista);
        EXPECT_EQ(ds->text(kCat), QStringLiteral("NOMI"));
        // The review empties the shared code once it has used it. The Esc case below depends on
        // this: a code left over could not be told from one just picked.
        EXPECT_TRUE(cnt.concepto_seleccionado.isEmpty());
        // Esc in the list: the line keeps its category.
        cuando_aparezca_modal<Tfconceptos>([](Tfconceptos *c) { QTest::keyClick(c->DgConceptos, Qt::Key_Escape); });
        doble_clic(w->rejilla(), 0, ds->columnOfField(kCat));
        EXPECT_EQ(ds->text(kCat), QStringLiteral("NOMI"));
    }
    EXPECT_TRUE(infos().isEmpty());
}

TEST_F(CategoriaRevision, UnaCategoriaQueNoExisteSeRechazaConElMensajeDelLibro)
{
    QPointer<Tfcontabiliza> w = abra_revision();
    const QString kCat = QStringLiteral("CNDE_CONCOD");
    // The two books use different words for the same refusal, so each page has its own expected
    // text.
    const struct {
        int pagina;
        const char *mensaje;
    } casos[] = {{0, "El concepto indicado no existe."}, {1, "La categoria indicada no existe."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagina);
        dialogs.clear();
        w->PcLibros->setCurrentIndex(c.pagina);
        w->lineas()->first();
        escriba_en_celda(w->rejilla(), w->lineas(), kCat, QStringLiteral("ZZZ"));
        EXPECT_EQ(infos(), QStringList{QString::fromLatin1(c.mensaje)});
        // The refused code is taken out of the cell and not left there for the user to correct.
        EXPECT_TRUE(w->lineas()->text(kCat).trimmed().isEmpty());
        dialogs.clear();
        escriba_en_celda(w->rejilla(), w->lineas(), kCat, QStringLiteral("VENT"));
        EXPECT_TRUE(infos().isEmpty());
        EXPECT_EQ(w->lineas()->text(kCat), QStringLiteral("VENT"));
    }
}

TEST_F(Conceptos, UnaCategoriaSinNombreNoSeGuardaYLaPantallaSigueAbierta)
{
    QPointer<Tfconceptos> w = abra();
    nueva_fila(w, QStringLiteral("SINN"), QString());
    QTest::keyClick(w->DgConceptos, Qt::Key_F2);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(guardados(), kDemo);
    // Exactly one message, and a general one: it does not name the missing column.
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Falta un dato obligatorio o un valor no es válido para su campo.")});
    // The four demo rows and the refused one, which stays so that the name can be added to it.
    EXPECT_EQ(w->CConceptos->recordCount(), 5);
    // The name typed, F2 stores it.
    ASSERT_TRUE(w->CConceptos->locate(QStringLiteral("CONC_COD"), QStringLiteral("SINN")));
    escriba_en_celda(w->DgConceptos, w->CConceptos, QStringLiteral("CONC_NOMBRE"), QStringLiteral("YA CON NOMBRE"));
    QTest::keyClick(w->DgConceptos, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select CONC_NOMBRE from CONCEPTO_CONTABLE where CONC_COD = 'SINN'")).toString(),
              QStringLiteral("YA CON NOMBRE"));
}

}  // namespace conceptos_prueba
