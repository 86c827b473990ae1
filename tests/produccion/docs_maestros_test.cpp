// The supervisors (Tfsupervisor) and the quality parameters of the products (Tfcalidadprod), typed in
// their grids as a clerk does: new rows stored by F2, a supervisor row without its code dropped, Esc
// discarding, a refused save leaving either grid open with its rows; the parameter's item checked
// (a code or bar code of an item that exists, its name shown), the groups of the row's family; the
// quality grid opened from the production menu's third button.

#include "produccion/docs_fixture.h"

#include "production/calidadprod.h"
#include "production/mnuproduc.h"
#include "production/supervisor.h"
#include "platform/ui/datanavigator.h"
#include "support/programatest.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using docs_fixture::DocsProduccionTest;

// What the tests of both grids share: each opens a screen, types through its grid into the
// screen's data set and sends F2 or Esc. The result is then read from the tables with
// supervisores() or parametro(), so a row that only looks saved in the grid does not pass.
class DocsMaestros : public DocsProduccionTest {
protected:
    // The returned screen deletes itself once closed, so callers keep it in a QPointer and, after
    // F2 or Esc, wait until the pointer is null or the window is hidden.
    template <typename T>
    T *abra_maestro()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // Keys only reach a widget's focus when its window is active. The wait is an EXPECT and
        // not an ASSERT because the function returns a value; if it fails, the test is marked and
        // still gets the screen.
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // A new row at the end of the grid, started as a user does: Down on the last row.
    static void nueva_fila(ui::DataGrid *g, db::ClientDataSet *ds, const QString &primera)
    {
        // Leaves the grid ready for a new row in one of three ways: an inserted row that is still
        // blank is used as it is, an empty data set is left alone since it has no last row to go
        // down from, and otherwise Down is pressed on the last row.
        g->setFocus();
        // Enter on the last cell of the last row started a new row already.
        bool vacia = ds->state() == db::ClientDataSet::Insert;
        // The loop runs only in Insert state and stops at the first field with text. A row holding
        // code 7 therefore counts as typed and Down is pressed after it, while a wholly blank row
        // is not followed by a second one.
        for (int i = 0; vacia && i < ds->fieldCount(); ++i)
            vacia = ds->value(i).toString().trimmed().isEmpty();
        if (!vacia && !ds->isEmpty()) {
            ds->last();
            // The grid's current cell is set from the data set's current row, so last() has to
            // come first; Down from a higher row would only move the cursor.
            g->setCurrentIndex(ds->index(ds->currentRow(), ds->columnOfField(primera)));
            QTest::keyClick(g, Qt::Key_Down);
        }
    }
    // The stored rows as "7 MARIA JOSE O'NEILL", read with a query and not from the screen.
    // Ordering by SUPE_ID lets the tests compare whole lists, so an extra row fails as well as a
    // missing one.
    QStringList supervisores()
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select SUPE_ID, SUPE_NOM from SUPERVISOR order by SUPE_ID")))
            r << f.text(0) + u' ' + f.text(1).trimmed();
        return r;
    }
    // The stored parameter in one line: name|item|family|group|minimum|maximum. Each column goes
    // through coalesce because in SQL joining a null with || makes the whole text null. The casts
    // show four decimals, so a typed 2.5 reads "2.5000", and a parameter with only a name reads
    // "REPETIDO|||||".
    QString parametro(int codigo)
    {
        return value(QStringLiteral("select coalesce(PRCI_NOMBRE, '') || '|' || coalesce(ARTI_COD, '') || '|' || "
                                    "coalesce(trim(FAIN_COD), '') || '|' || coalesce(trim(GRIN_COD), '') || '|' || "
                                    "coalesce(cast(PRCI_MIN as varchar(20)), '') || '|' || coalesce(cast(PRCI_MAX as varchar(20)), '') "
                                    "from PRODUCCION_CALIDAD_ITEMS where PRCI_COD = ?"),
                     {codigo})
            .toString();
    }
    // Reads the data set's current record, so the caller must have located the row before; de()
    // finds the row by its code instead.
    static QString celda(db::ClientDataSet *ds, const char *campo)
    {
        return ds->text(QString::fromLatin1(campo)).trimmed();
    }
    // A column of the parameter `codigo` as the grid holds it (Enter past the last cell may have
    // started a new row meanwhile).
    static QString de(db::ClientDataSet *ds, int codigo, const char *campo)
    {
        // The rows are searched by code without moving the current record, so a check does not
        // change where the next text is typed. A blank new row converts to code 0 and does not
        // match.
        const int clave = ds->fieldIndex(QStringLiteral("PRCI_COD"));
        for (int r = 0; r < ds->recordCount(); ++r)
            if (ds->rowValues(r).value(clave).toInt() == codigo)
                return ds->rowValues(r).value(ds->fieldIndex(QString::fromLatin1(campo))).toString().trimmed();
        // A text that is not empty, so a check that the item is blank fails when the row itself
        // has gone.
        return QStringLiteral("<no está>");
    }
    // The cell of column `campo` in the row of parameter `codigo` made current.
    static void en_fila(Tfcalidadprod *w, int codigo, const char *campo)
    {
        // Needed before typing again in a row already left: escriba_en_celda is given a column but
        // no row. The locate moves the data set first and the grid's cell is then built from its
        // current row. A failed ASSERT here leaves this helper only, not the test that called it.
        ASSERT_TRUE(w->CCalidad->locate(QStringLiteral("PRCI_COD"), codigo));
        w->DgCalidad->setCurrentIndex(
            w->CCalidad->index(w->CCalidad->currentRow(), w->CCalidad->columnOfField(QString::fromLatin1(campo))));
    }
    // What the table holds before a test types anything. The tests add codes 7, 8 and 9, above
    // these, so appending to this list matches the order supervisores() returns.
    const QStringList kSupervisoresDemo{QStringLiteral("1 CARLOS ANDRES MEJIA"), QStringLiteral("2 LUCIA FERNANDA ROJAS")};
};

// --- supervisors ---------------------------------------------------------------------------------

TEST_F(DocsMaestros, ElGridDeSupervisores)
{
    QPointer<Tfsupervisor> w = abra_maestro<Tfsupervisor>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Supervisores"));
    EXPECT_EQ(w->size(), QSize(Tfsupervisor::Ancho, Tfsupervisor::Alto));
    EXPECT_EQ(w->CSupervisor->recordCount(), 2);
    // Only the visible columns are compared, in their order, so a column shown by mistake, hidden
    // or moved fails here.
    QStringList titulos;
    for (int c : w->DgSupervisor->visibleColumns())
        titulos << w->CSupervisor->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cód."), QStringLiteral("Nombre")}));
    EXPECT_EQ(w->DgSupervisor->columnWidth(w->CSupervisor->columnOfField(QStringLiteral("SUPE_ID"))), 30);
    EXPECT_EQ(w->DgSupervisor->exportName(), QStringLiteral("Supervisores"));
    EXPECT_TRUE(w->DgSupervisor->sortsOnTitleClick());
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
    EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("Esc: Cancelar"));
    w->close();
}

// The same typing is ended once by Esc and once by F2. Esc goes first because it must leave the
// table as it was; after F2, supervisor 7 would already be stored and the Esc case would not find
// the initial two rows.
TEST_F(DocsMaestros, F2GuardaLosSupervisoresYDescartaLaFilaSinCodigo)
{
    const struct {
        Qt::Key tecla;
        QStringList esperados;
    } casos[] = {{Qt::Key_Escape, kSupervisoresDemo},
                 {Qt::Key_F2, kSupervisoresDemo + QStringList{QStringLiteral("7 MARIA JOSE O'NEILL")}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla == Qt::Key_F2 ? "F2" : "Esc");
        QPointer<Tfsupervisor> w = abra_maestro<Tfsupervisor>();
        ASSERT_TRUE(w);
        nueva_fila(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"));
        escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"), QStringLiteral("7"));
        // The apostrophe checks that the name is stored as typed and does not end a quoted text in
        // the statement.
        escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_NOM"), QStringLiteral("MARIA JOSE O'NEILL"));
        // A row with a name and no code disappears instead of being saved.
        nueva_fila(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"));
        escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_NOM"), QStringLiteral("SIN CODIGO"));
        QTest::keyClick(w->DgSupervisor, c.tecla);
        // The screen is deleted on closing, at a moment that depends on the event loop, so both
        // hidden and already deleted count as closed.
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        EXPECT_EQ(supervisores(), c.esperados);
        // No dialog at all is expected: the row without code goes without a message, and Esc
        // discards the typed rows without asking.
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
}

TEST_F(DocsMaestros, UnSupervisorRechazadoDejaElGridAbiertoConLosCambios)
{
    QPointer<Tfsupervisor> w = abra_maestro<Tfsupervisor>();
    ASSERT_TRUE(w);
    // The good row is typed before the repeated one, so both are pending when F2 is pressed and
    // the result shows what one refusal does to the other.
    nueva_fila(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"));
    escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"), QStringLiteral("8"));
    escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_NOM"), QStringLiteral("NUEVO"));
    // A code the table has already.
    nueva_fila(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"));
    escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"), QStringLiteral("1"));
    escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_NOM"), QStringLiteral("REPETIDO"));
    QTest::keyClick(w->DgSupervisor, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(errors().isEmpty());
    // The QPointer is null if the screen closed in spite of the error, so this stops the test
    // before the pointer is used.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Every row is tried: the good one is stored, the refused one stays in the grid.
    EXPECT_EQ(supervisores(), (kSupervisoresDemo + QStringList{QStringLiteral("8 NUEVO")}));
    // The locate also makes the refused row current, and the correction below relies on it: the 9
    // replaces this row's repeated 1.
    EXPECT_TRUE(w->CSupervisor->locate(QStringLiteral("SUPE_NOM"), QStringLiteral("REPETIDO")));
    // Corrected, it is stored and the grid closes.
    dialogs.clear();
    escriba_en_celda(w->DgSupervisor, w->CSupervisor, QStringLiteral("SUPE_ID"), QStringLiteral("9"));
    QTest::keyClick(w->DgSupervisor, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    // The second F2 stores only what was still pending: row 8, stored by the first one, appears
    // once and raises no duplicate error.
    EXPECT_EQ(supervisores(), (kSupervisoresDemo + QStringList{QStringLiteral("8 NUEVO"), QStringLiteral("9 REPETIDO")}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// --- quality parameters --------------------------------------------------------------------------

TEST_F(DocsMaestros, ElGridDeParametrosDeCalidad)
{
    QPointer<Tfcalidadprod> w = abra_maestro<Tfcalidadprod>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Parámetros de calidad productos"));
    EXPECT_EQ(w->size(), QSize(Tfcalidadprod::Ancho, Tfcalidadprod::Alto));
    QStringList titulos;
    for (int c : w->DgCalidad->visibleColumns())
        titulos << w->CCalidad->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Mínimo"),
                                    QStringLiteral("Máximo"), QStringLiteral("Familia"), QStringLiteral("Valor Referencia"),
                                    QStringLiteral("Grupo"), QStringLiteral("Artículo"), QStringLiteral("Nombre del artículo")}));
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"PRCI_COD", 56}, {"PRCI_NOMBRE", 215}, {"PRCI_MIN", 70}, {"PRCI_MAX", 70},
                  {"FAIN_COD", 78}, {"PRCI_REFERENCIA", 202}, {"GRIN_COD", 92}};
    // Every caption shows whole in its column (the current column's in the bold the header gives it).
    QFont negrita = w->DgCalidad->horizontalHeader()->font();
    // Bold text is wider, so measuring with it covers the caption both as current column and as
    // any other.
    negrita.setBold(true);
    const QFontMetrics medida(negrita);
    for (const auto &a : anchos) {
        const int col = w->CCalidad->columnOfField(QString::fromLatin1(a.campo));
        EXPECT_EQ(w->DgCalidad->columnWidth(col), a.ancho) << a.campo;
        // The 8 pixels are room around the text: in the 56-pixel PRCI_COD column the bold caption
        // may take 48 at most.
        EXPECT_LE(medida.horizontalAdvance(w->CCalidad->headerData(col, Qt::Horizontal).toString()) + 8, w->DgCalidad->columnWidth(col))
            << a.campo;
    }
    EXPECT_EQ(w->DgCalidad->exportName(), QStringLiteral("calidad"));
    // The demo's parameters with their items' names; the family shown by its name.
    ASSERT_TRUE(w->CCalidad->locate(QStringLiteral("PRCI_COD"), 1));
    EXPECT_EQ(celda(w->CCalidad, "ARTI_COD"), QStringLiteral("100901"));
    // Checked apart from the comparison below, which would also pass if the cell and the query
    // were both empty.
    EXPECT_FALSE(celda(w->CCalidad, "ARTI_DES").isEmpty());
    EXPECT_EQ(celda(w->CCalidad, "ARTI_DES"),
              value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100901'")).toString().trimmed());
    // The cell keeps the family's code, while displayText gives what the user reads. The expected
    // name is that of the family of item 100901, so the parameter has to carry the same family as
    // its item.
    const QModelIndex familia = w->CCalidad->index(w->CCalidad->currentRow(), w->CCalidad->columnOfField(QStringLiteral("FAIN_COD")));
    EXPECT_EQ(w->DgCalidad->displayText(familia),
              value(QStringLiteral("select f.FAIN_NOM from FAMILIA_INVENTARIO f join ARTICULO a on a.FAIN_COD = f.FAIN_COD "
                                   "where a.ARTI_COD = '100901'"))
                  .toString()
                  .trimmed());
    w->close();
}

TEST_F(DocsMaestros, ElArticuloDelParametroSeValidaYMuestraSuNombre)
{
    // Any item but the one parameter 1 uses, taken from the table so that the test does not depend
    // on a particular code.
    const QString item = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_COD <> '100901' order by ARTI_COD"))
                             .toString()
                             .trimmed();
    const QString nombre = value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {item}).toString().trimmed();
    QPointer<Tfcalidadprod> w = abra_maestro<Tfcalidadprod>();
    ASSERT_TRUE(w);
    nueva_fila(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"), QStringLiteral("40"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_NOMBRE"), QStringLiteral("HUMEDAD (%)"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_MIN"), QStringLiteral("2.5"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_MAX"), QStringLiteral("4.75"));
    // An item that does not exist is refused and the cell keeps what it had.
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("ARTI_COD"), QStringLiteral("NO-EXISTE-99"));
    // The whole list is compared, so the wrong code must give this message exactly once.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Código no encontrado")});
    EXPECT_TRUE(de(w->CCalidad, 40, "ARTI_COD").isEmpty());
    EXPECT_TRUE(de(w->CCalidad, 40, "ARTI_DES").isEmpty());
    // One that exists: its code stays and its name shows.
    dialogs.clear();
    // The refused code may have left the grid on another row or cell, so parameter 40 is made
    // current again before its item is typed.
    en_fila(w, 40, "ARTI_COD");
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("ARTI_COD"), item);
    EXPECT_EQ(de(w->CCalidad, 40, "ARTI_COD"), item);
    EXPECT_EQ(de(w->CCalidad, 40, "ARTI_DES"), nombre);
    // A wrong code typed over a good one leaves the good one.
    en_fila(w, 40, "ARTI_COD");
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("ARTI_COD"), QStringLiteral("OTRO-QUE-NO"));
    EXPECT_EQ(de(w->CCalidad, 40, "ARTI_COD"), item);
    EXPECT_EQ(de(w->CCalidad, 40, "ARTI_DES"), nombre);
    QTest::keyClick(w->DgCalidad, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    // Family and group stay blank between the bars: choosing an item fills in its name only, not
    // the family it belongs to.
    EXPECT_EQ(parametro(40), QStringLiteral("HUMEDAD (%)|") + item + QStringLiteral("|||2.5000|4.7500"));
    // Emptied, the parameter belongs to no item.
    dialogs.clear();
    // The first screen closed with F2, so a new one is opened; it finds parameter 40 as stored,
    // which makes this a change of a saved row and not of a new one.
    w = abra_maestro<Tfcalidadprod>();
    ASSERT_TRUE(w->CCalidad->locate(QStringLiteral("PRCI_COD"), 40));
    // commitValue hands the grid the finished value without typing it. An empty one is accepted
    // without looking for an item, and the name shown beside it is cleared too.
    ASSERT_TRUE(w->DgCalidad->commitValue(
        w->CCalidad->index(w->CCalidad->currentRow(), w->CCalidad->columnOfField(QStringLiteral("ARTI_COD"))), QString()));
    EXPECT_TRUE(de(w->CCalidad, 40, "ARTI_DES").isEmpty());
    QTest::keyClick(w->DgCalidad, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(parametro(40), QStringLiteral("HUMEDAD (%)||||2.5000|4.7500"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(DocsMaestros, LosGruposSonLosDeLaFamiliaDeLaFila)
{
    QPointer<Tfcalidadprod> w = abra_maestro<Tfcalidadprod>();
    ASSERT_TRUE(w);
    nueva_fila(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"), QStringLiteral("41"));
    const int colFamilia = w->CCalidad->columnOfField(QStringLiteral("FAIN_COD"));
    const int colGrupo = w->CCalidad->columnOfField(QStringLiteral("GRIN_COD"));
    // The index is built again on each call from the data set's current row, so none is kept from
    // before a change.
    const auto fila = [&](int columna) { return w->CCalidad->index(w->CCalidad->currentRow(), columna); };
    // The group list is asked for again on each call, since it depends on the family the current
    // row has at that moment.
    const auto codigos = [&] {
        QStringList r;
        for (const ui::DataGrid::ListItem &i : w->DgCalidad->listItems(colGrupo))
            r << i.code.trimmed();
        return r;
    };
    // Without a family, no group is offered.
    EXPECT_TRUE(codigos().isEmpty());
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colFamilia), QStringLiteral("20")));
    // The codes alone do not tell families apart, as 001 exists in 20 and in 30; the names checked
    // further down show whose group it is.
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004"),
                                      QStringLiteral("005"), QStringLiteral("006")}));
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colGrupo), QStringLiteral("006")));
    EXPECT_EQ(w->DgCalidad->displayText(fila(colGrupo)), QStringLiteral("AZUCAR Y PANELA"));
    // A family that has a group of that code keeps it; one that has none leaves the row without group.
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colGrupo), QStringLiteral("001")));
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colFamilia), QStringLiteral("30")));
    // Going from family 20 to 30 keeps the code 001 but its name becomes GASEOSAS, so the name is
    // looked up by family and group together.
    EXPECT_EQ(celda(w->CCalidad, "GRIN_COD"), QStringLiteral("001"));
    EXPECT_EQ(w->DgCalidad->displayText(fila(colGrupo)), QStringLiteral("GASEOSAS"));
    // The 004 is taken while the family is 30, which has it. Family 70 has no 004, so the change
    // empties the group; 002 is then accepted as one of 70's.
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colGrupo), QStringLiteral("004")));
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colFamilia), QStringLiteral("70")));
    EXPECT_TRUE(celda(w->CCalidad, "GRIN_COD").isEmpty());
    ASSERT_TRUE(w->DgCalidad->commitValue(fila(colGrupo), QStringLiteral("002")));
    QTest::keyClick(w->DgCalidad, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    // Name, item and both limits were left blank and the row is stored all the same: only the
    // code, the family and the group were given.
    EXPECT_EQ(parametro(41), QStringLiteral("||70|002||"));
}

TEST_F(DocsMaestros, UnaGrabacionRechazadaDejaElGridDeCalidadAbierto)
{
    // Counted before typing, so the test can tell "nothing stored" (the same count) from "both
    // stored" (two more) whatever number of parameters there were.
    const int antes = cuenta(QStringLiteral("select count(*) from PRODUCCION_CALIDAD_ITEMS"));
    QPointer<Tfcalidadprod> w = abra_maestro<Tfcalidadprod>();
    ASSERT_TRUE(w);
    nueva_fila(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"), QStringLiteral("42"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_NOMBRE"), QStringLiteral("BUENO"));
    // A code the table has already.
    nueva_fila(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"), QStringLiteral("1"));
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_NOMBRE"), QStringLiteral("REPETIDO"));
    QTest::keyClick(w->DgCalidad, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(errors().isEmpty());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // All or nothing: neither row stored, both still in the grid to be corrected.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_CALIDAD_ITEMS")), antes);
    EXPECT_TRUE(w->CCalidad->locate(QStringLiteral("PRCI_NOMBRE"), QStringLiteral("BUENO")));
    // This has to be the last locate before the correction, because it leaves REPETIDO current.
    // With BUENO current, the 43 would replace its 42 and the repeated 1 would remain.
    ASSERT_TRUE(w->CCalidad->locate(QStringLiteral("PRCI_NOMBRE"), QStringLiteral("REPETIDO")));
    dialogs.clear();
    escriba_en_celda(w->DgCalidad, w->CCalidad, QStringLiteral("PRCI_COD"), QStringLiteral("43"));
    QTest::keyClick(w->DgCalidad, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    // One F2 stores both rows, including BUENO, which was held back by the other's error.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_CALIDAD_ITEMS")), antes + 2);
    EXPECT_EQ(parametro(43), QStringLiteral("REPETIDO|||||"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// --- the production menu -------------------------------------------------------------------------

class DocsMenu : public ProgramaTest {};

// Goes the whole way a user does: log in, open the production menu with the mouse, then open the
// quality grid from the keyboard.
TEST_F(DocsMenu, ElTercerBotonDelMenuAbreLosParametrosDeCalidad)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->BtProduccion, Qt::LeftButton);
    Tfmnuproduc *menu = nullptr;
    // The menu opens inside the main window's MDI area, so it is found by its type among the
    // subwindows.
    for (QMdiSubWindow *s : w->mdi()->subWindowList())
        if (auto *m = qobject_cast<Tfmnuproduc *>(s->widget()))
            menu = m;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->BtCalidad, nullptr);
    // The & makes C the access key, which is why Alt+C is pressed below.
    EXPECT_EQ(menu->BtCalidad->text(), QStringLiteral("Parámetros de &calidad"));
    // A disabled button ignores its access key, so the test stops here instead of failing later
    // with no grid open.
    ASSERT_TRUE(menu->BtCalidad->isEnabled());
    // The three buttons fit in the menu.
    for (QPushButton *b : {menu->BtPlan, menu->BtOrden, menu->BtCalidad})
        EXPECT_TRUE(menu->rect().contains(b->geometry())) << b->text().toStdString();
    // By its access key, from the menu.
    w->mdi()->setActiveSubWindow(menu->subWindow());
    // The focus is put on another button so that the quality one can only react to its access key,
    // not to having the focus.
    menu->BtOrden->setFocus();
    QTest::keyClick(menu->BtOrden, Qt::Key_C, Qt::AltModifier);
    QApplication::processEvents();
    // Counted and not just found: 0 means the key did nothing, and 2 that it opened the grid
    // twice. A subwindow may have no widget, so that is checked before its name.
    int abiertos = 0;
    for (QMdiSubWindow *s : w->mdi()->subWindowList())
        if (s->widget() && s->widget()->objectName() == QLatin1String("Tfcalidadprod"))
            ++abiertos;
    EXPECT_EQ(abiertos, 1);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

}  // namespace
