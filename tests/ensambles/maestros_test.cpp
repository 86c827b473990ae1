// The operators, machines and shifts screens driven with keys as a user would, over a fresh copy of
// the demo company: what they show, rows typed and stored with F2, Esc that stores nothing, the two
// ways a save meets a refusal (all or nothing for operators and shifts, keep what can be stored for
// machines), the code a row cannot be posted without, and the codes assemblies name.

#include "assembly/maestros.h"
#include "assembly/pantallas_ensambles.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/placement.h"
#include "shell/apertura.h"
#include "support/empresa.h"
#include "support/pantallas_abiertas.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace maestros_test {

using Grabacion = TPantallaMaestra::Grabacion;

// One of the three screens: its definition and how to open it.
struct Pantalla {
    const DefinicionMaestro *def;
    std::function<TfMaestroEnsamble *()> cree;
};

const QList<Pantalla> &pantallas()
{
    static const QList<Pantalla> lista = {
        {&Tfoperarios::kDefinicion, [] { return ui::ScreenBase::create<Tfoperarios>(); }},
        {&Tfmaquinas::kDefinicion, [] { return ui::ScreenBase::create<Tfmaquinas>(); }},
        {&Tfturnos::kDefinicion, [] { return ui::ScreenBase::create<Tfturnos>(); }},
    };
    return lista;
}

const Pantalla &operarios() { return pantallas()[0]; }
const Pantalla &maquinas() { return pantallas()[1]; }

class MaestrosTest : public CompanyTest {
protected:
    // The demo's assemblies and masters are not these tests' business: each starts on empty masters.
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("delete from ENSAMBLES"));
        for (const char *t : {"ENSAMBLE_OPERARIO", "ENSAMBLE_MAQUINA", "ENSAMBLE_TURNO"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }
    void TearDown() override
    {
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    // The screen shown as the active window, the cursor in its grid.
    TfMaestroEnsamble *abra(const Pantalla &p)
    {
        TfMaestroEnsamble *w = p.cree();
        EXPECT_TRUE(activate(w));
        w->DgMaestro->setFocus();
        QApplication::processEvents();
        return w;
    }

    // Rows written straight into a master's table ("1:ANA").
    void inserte(const DefinicionMaestro &d, const QStringList &filas)
    {
        for (const QString &f : filas)
            exec(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                     .arg(QString::fromLatin1(d.tabla), QString::fromLatin1(d.campo_codigo), QString::fromLatin1(d.campo_nombre)),
                 {f.section(u':', 0, 0).toInt(), f.section(u':', 1)});
    }
    // What the table holds, by code ("1:ANA").
    QStringList contenido(const DefinicionMaestro &d)
    {
        QStringList filas;
        for (const db::Row &r : admin.select(QStringLiteral("select %1, %2 from %3 order by 1")
                                                 .arg(QString::fromLatin1(d.campo_codigo), QString::fromLatin1(d.campo_nombre),
                                                      QString::fromLatin1(d.tabla))))
            filas << r.text(0) + u':' + r.text(1);
        return filas;
    }
    // An assembly naming an operator, a machine and a shift: a draft that moves nothing.
    void ensamble(int id, int operario, int maquina, int turno)
    {
        exec(QStringLiteral("insert into ENSAMBLES (ENSA_ID, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_OPER, "
                            "ENSA_MAQUINA, ENSA_TURNO, NUMOK) values (?, '0000', '01', '000001', '2026-12-12', ?, ?, ?, 'N')"),
             {id, operario, maquina, turno});
    }

    // Rows typed from the cell the cursor is in (a new row's code): code, Enter, name, Enter, which
    // leaves the row for a new one at the end.
    static void teclee_filas(const QStringList &filas)
    {
        for (const QString &f : filas) {
            teclas(f.section(u':', 0, 0));
            tecla(Qt::Key_Return);
            teclas(f.section(u':', 1));
            tecla(Qt::Key_Return);
        }
    }
    // A new row after the last one (Ctrl+End, Down), then the rows typed.
    static void agregue_al_final(const QStringList &filas)
    {
        tecla(Qt::Key_End, Qt::ControlModifier);
        tecla(Qt::Key_Down);
        teclee_filas(filas);
    }
    // The cursor on a row of the grid, in its first column (Ctrl+Home, Down).
    static void vaya_a_fila(int fila)
    {
        tecla(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < fila; ++i)
            tecla(Qt::Key_Down);
    }
    static QString nombre(const Pantalla &p) { return QString::fromLatin1(p.def->clase); }
};

// --- what the screens show ----------------------------------------------------------------------------

TEST_F(MaestrosTest, EachScreenShowsItsTableWithItsCaptionsAndKeys)
{
    struct Esperado {
        const char *titulo;
        QStringList columnas;
        const char *exportar;
        const char *cancelar;
        Grabacion grabacion;
    };
    const Esperado esperados[] = {
        {"Operarios", {"Cód", "Nombre"}, "Operarios", "Esc: Cancelar", Grabacion::TodoONada},
        {"Máquinas", {"Cód.", "Máquina"}, "Maquinas", "Esc: Cancelar", Grabacion::ConservarExitosos},
        {"Turnos", {"Cód", "Nombre"}, "Turnos", "Esc:Salir", Grabacion::TodoONada},
    };
    for (int i = 0; i < 3; ++i) {
        const Pantalla &p = pantallas()[i];
        const Esperado &e = esperados[i];
        SCOPED_TRACE(nombre(p).toStdString());
        inserte(*p.def, {"20:SEGUNDO", "3:PRIMERO"});
        TfMaestroEnsamble *w = p.cree();
        ASSERT_TRUE(activate(w));
        QApplication::processEvents();
        EXPECT_EQ(w->objectName(), nombre(p));
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), nombre(p));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.titulo));
        EXPECT_EQ(w->size(), QSize(292, 350));
        EXPECT_EQ(w->grabacion(), e.grabacion);
        EXPECT_EQ(w->cierre(), TPantallaMaestra::Cierre::SinErrores);
        QStringList titulos;
        for (int c : w->DgMaestro->visibleColumns())
            titulos << w->CMaestro->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, e.columnas);
        // The whole table, by code.
        ASSERT_EQ(w->CMaestro->recordCount(), 2);
        EXPECT_EQ(w->CMaestro->rowValues(0).value(0).toInt(), 3);
        EXPECT_EQ(w->CMaestro->rowValues(1).value(1).toString(), QStringLiteral("SEGUNDO"));
        EXPECT_EQ(w->CMaestro->packetSize(), dm.tamano_paquete);
        EXPECT_EQ(w->DgMaestro->exportName(), QString::fromLatin1(e.exportar));
        EXPECT_EQ(w->DgMaestro->printTitle(), QString::fromUtf8(e.titulo));
        EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
        EXPECT_EQ(w->BtCancelar->text(), QString::fromLatin1(e.cancelar));
        // The program's grid menu, without paste.
        QStringList menu;
        for (QAction *a : w->DgMaestro->contextMenu()->actions())
            if (!a->isSeparator() && a->isVisible())
                menu << a->text();
        EXPECT_EQ(menu, (QStringList{"&Copiar", "Se&lecccionar todo", "&Imprimir", "&Guardar selección"}));
        EXPECT_EQ(QApplication::focusWidget(), w->DgMaestro);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(MaestrosTest, EachOpensCentredInTheMainWindow)
{
    for (const Pantalla &p : pantallas()) {
        SCOPED_TRACE(nombre(p).toStdString());
        QMainWindow principal;
        principal.resize(1200, 800);
        auto *mdi = new QMdiArea(&principal);
        principal.setCentralWidget(mdi);
        ASSERT_TRUE(activate(&principal));
        TfMaestroEnsamble *w = p.cree();
        QMdiSubWindow *sub = mdi->addSubWindow(w);
        sub->show();
        QApplication::processEvents();
        EXPECT_EQ(w->size(), QSize(292, 350));
        const QSize cliente = principal.contentsRect().size();
        EXPECT_EQ(sub->pos(), QPoint(ui::ceilingHalf(cliente.width() - sub->width() - 125),
                                     ui::ceilingHalf(cliente.height() - sub->height() - 120)));
        // Esc closes the whole window.
        w->DgMaestro->setFocus();
        tecla(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(mdi->subWindowList().isEmpty());
    }
}

TEST_F(MaestrosTest, TheThreeAreOpenedByTheirNames)
{
    registrar_pantallas_ensambles();
    for (const Pantalla &p : pantallas()) {
        QPointer<QWidget> w = abra_pantalla(nombre(p));
        ASSERT_TRUE(w) << nombre(p).toStdString();
        QApplication::processEvents();
        EXPECT_EQ(w->objectName(), nombre(p));
        EXPECT_TRUE(w->isVisible()) << nombre(p).toStdString();
        w->close();
    }
}

// --- typing and storing -------------------------------------------------------------------------------

TEST_F(MaestrosTest, RowsTypedOnAnEmptyTableAreStoredByF2)
{
    for (const Pantalla &p : pantallas()) {
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        TfMaestroEnsamble *w = abra(p);
        ASSERT_TRUE(w->CMaestro->isEmpty());
        // The first key typed starts the first row; Enter goes to the name, then to a new row.
        teclee_filas({"1:ANA LOPEZ", "2:LUIS PEREZ", "10:MARTA DIAZ"});
        EXPECT_EQ(w->CMaestro->recordCount(), 4);   // and the new one Enter left at the end
        // Only unshifted keys act.
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(contenido(*p.def).isEmpty());
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), (QStringList{"1:ANA LOPEZ", "2:LUIS PEREZ", "10:MARTA DIAZ"}));
    }
}

TEST_F(MaestrosTest, InsertAddsARowAndChangesAndDeletionsAreStoredToo)
{
    for (const Pantalla &p : pantallas()) {
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        inserte(*p.def, {"1:UNO", "5:CINCO", "9:NUEVE"});
        TfMaestroEnsamble *w = abra(p);
        // Insert on the second row: a row before it.
        vaya_a_fila(1);
        tecla(Qt::Key_Insert);
        EXPECT_EQ(w->CMaestro->recordCount(), 4);
        EXPECT_EQ(w->DgMaestro->currentIndex().row(), 1);
        teclas(QStringLiteral("3"));
        tecla(Qt::Key_Return);
        teclas(QStringLiteral("TRES"));
        tecla(Qt::Key_Tab);
        // The name of the first row typed over, the last row deleted (Ctrl+Delete, "¿Borrar registro?").
        vaya_a_fila(0);
        tecla(Qt::Key_Right);
        teclas(QStringLiteral("PRIMERO"));
        tecla(Qt::Key_Return);
        vaya_a_fila(3);
        tecla(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{QStringLiteral("¿Borrar registro?")});
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), (QStringList{"1:PRIMERO", "3:TRES", "5:CINCO"}));
    }
}

TEST_F(MaestrosTest, EscAfterSeveralRowsLeavesTheTableAsItWas)
{
    for (const Pantalla &p : pantallas()) {
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        inserte(*p.def, {"1:UNO", "2:DOS"});
        TfMaestroEnsamble *w = abra(p);
        agregue_al_final({"3:TRES", "4:CUATRO", "5:CINCO"});
        vaya_a_fila(0);
        tecla(Qt::Key_Right);
        teclas(QStringLiteral("OTRO NOMBRE"));
        tecla(Qt::Key_Return);
        vaya_a_fila(1);
        tecla(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_GT(w->CMaestro->changeCount(), 3);
        // A cell being typed: the first Esc drops what it holds, the second leaves.
        vaya_a_fila(0);
        teclas(QStringLiteral("7"));
        ASSERT_TRUE(w->DgMaestro->isEditing());
        tecla(Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->DgMaestro->isEditing());
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // Nothing was said but the deletion's question.
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("¿Borrar registro?")});
        EXPECT_EQ(contenido(*p.def), (QStringList{"1:UNO", "2:DOS"}));
        // Opened again, it shows the table as stored.
        TfMaestroEnsamble *otra = abra(p);
        EXPECT_EQ(otra->CMaestro->recordCount(), 2);
        EXPECT_EQ(otra->CMaestro->changeCount(), 0);
        tecla(Qt::Key_Escape);
    }
}

// --- refusals -----------------------------------------------------------------------------------------

// Two new rows, the second repeating a code the table has: machines store the first and keep the
// other to be corrected; operators and shifts store nothing. Each screen stays open.
TEST_F(MaestrosTest, ARepeatedCodeIsStoredAsEachScreenMeetsErrors)
{
    struct Caso {
        const Pantalla *pantalla;
        const char *mensaje;
        QStringList guardado;   // after the first F2
        int pendientes;
    };
    const Caso casos[] = {
        {&pantallas()[0], "Ya existe el registro en la tabla Operario", {"1:UNO"}, 2},
        {&pantallas()[1], "Ya existe el registro en la tabla Maquinas", {"1:UNO", "2:TORNO"}, 1},
        {&pantallas()[2], "Ya existe el registro en la tabla Turno", {"1:UNO"}, 2},
    };
    for (const Caso &c : casos) {
        const Pantalla &p = *c.pantalla;
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        inserte(*p.def, {"1:UNO"});
        TfMaestroEnsamble *w = abra(p);
        agregue_al_final({"2:TORNO", "1:REPETIDO"});
        tecla(Qt::Key_F2);
        EXPECT_EQ(errors(), QStringList{QString::fromLatin1(c.mensaje)});
        EXPECT_EQ(w->errores_ultima_grabacion(), 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), c.guardado);
        // What was not stored is still in the grid, to be corrected.
        EXPECT_EQ(w->CMaestro->changeCount(), c.pendientes);
        EXPECT_EQ(w->CMaestro->recordCount(), 3);
        // The repeated code corrected, F2 stores the rest and closes.
        dialogs.clear();
        vaya_a_fila(2);
        teclas(QStringLiteral("3"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), (QStringList{"1:UNO", "2:TORNO", "3:REPETIDO"}));
    }
}

// After a refusal, Esc still leaves what was not stored out of the table.
TEST_F(MaestrosTest, EscAfterARefusalStoresNothingMore)
{
    for (const Pantalla *p : {&operarios(), &maquinas()}) {
        SCOPED_TRACE(nombre(*p).toStdString());
        dialogs.clear();
        inserte(*p->def, {"1:UNO"});
        TfMaestroEnsamble *w = abra(*p);
        agregue_al_final({"1:REPETIDO", "4:CUATRO"});
        tecla(Qt::Key_F2);
        ASSERT_TRUE(w->isVisible());
        const QStringList tras_f2 = contenido(*p->def);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(contenido(*p->def), tras_f2);
        EXPECT_EQ(tras_f2, p == &maquinas() ? (QStringList{"1:UNO", "4:CUATRO"}) : (QStringList{"1:UNO"}));
    }
}

// A row with a name and no code is refused when it is left, and when F2 would store it; with a code
// typed it is stored.
TEST_F(MaestrosTest, ARowWithoutCodeCannotBePosted)
{
    for (const Pantalla &p : pantallas()) {
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        inserte(*p.def, {"1:UNO"});
        TfMaestroEnsamble *w = abra(p);
        const QString mensaje =
            QStringLiteral("Los campos ") + QString::fromUtf8(p.def->titulo_codigo) + QStringLiteral(",  son obligatorios.");
        tecla(Qt::Key_End, Qt::ControlModifier);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);   // past the code
        teclas(QStringLiteral("SIN CODIGO"));
        tecla(Qt::Key_Return);   // leaves the row
        EXPECT_EQ(errors(), QStringList{mensaje});
        // The cursor stays on the row refused, which is not dropped.
        EXPECT_EQ(w->CMaestro->currentRow(), 1);
        EXPECT_EQ(w->DgMaestro->currentIndex().row(), 1);
        EXPECT_EQ(w->CMaestro->recordCount(), 2);
        EXPECT_EQ(w->CMaestro->state(), db::ClientDataSet::Insert);
        dialogs.clear();
        tecla(Qt::Key_F2);
        EXPECT_EQ(errors(), QStringList{mensaje});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), QStringList{"1:UNO"});
        dialogs.clear();
        tecla(Qt::Key_Home);   // back to the code
        ASSERT_EQ(w->DgMaestro->currentIndex().column(), w->CMaestro->columnOfField(QString::fromLatin1(p.def->campo_codigo)));
        teclas(QStringLiteral("8"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), (QStringList{"1:UNO", "8:SIN CODIGO"}));
    }
}

// A code an assembly names is refused on deletion with words the clerk understands; machines still
// delete the one no assembly names, operators and shifts delete neither.
TEST_F(MaestrosTest, ACodeAnAssemblyNamesCannotBeDeleted)
{
    struct Caso {
        const Pantalla *pantalla;
        const char *tabla;
        QStringList queda;
    };
    const Caso casos[] = {
        {&pantallas()[0], "Operario", {"1:UNO", "2:DOS"}},
        {&pantallas()[1], "Maquinas", {"1:UNO"}},
        {&pantallas()[2], "Turno", {"1:UNO", "2:DOS"}},
    };
    for (const Pantalla &p : pantallas())
        inserte(*p.def, {"1:UNO", "2:DOS"});
    ensamble(0, 1, 1, 1);
    for (const Caso &c : casos) {
        const Pantalla &p = *c.pantalla;
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        TfMaestroEnsamble *w = abra(p);
        vaya_a_fila(0);
        tecla(Qt::Key_Delete, Qt::ControlModifier);
        tecla(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_TRUE(w->CMaestro->isEmpty());
        tecla(Qt::Key_F2);
        EXPECT_EQ(errors(), QStringList{QStringLiteral("Está borrando o insertando un registro en la tabla ") +
                                        QString::fromLatin1(c.tabla) +
                                        QStringLiteral(" que tiene una relación con otra tabla.")});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(contenido(*p.def), c.queda);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(value(QStringLiteral("select ENSA_OPER || '/' || ENSA_MAQUINA || '/' || ENSA_TURNO from ENSAMBLES where ENSA_ID = 0"))
                  .toString(),
              QStringLiteral("1/1/1"));
}

// A code an assembly names may change: the assemblies follow it, drafts (another user's too) and
// stored ones; a stored assembly's code changes no other way.
TEST_F(MaestrosTest, ACodeChangedIsFollowedByTheAssembliesThatNameIt)
{
    for (const Pantalla &p : pantallas())
        inserte(*p.def, {"1:UNO", "2:DOS"});
    ensamble(0, 1, 1, 1);
    ensamble(-1, 1, 1, 1);
    exec(QStringLiteral("update ENSAMBLES set ENSA_USUARIO = 'OTRO' where ENSA_ID = -1"));
    ensamble(5, 1, 1, 1);
    const char *columnas[] = {"ENSA_OPER", "ENSA_MAQUINA", "ENSA_TURNO"};
    for (int i = 0; i < 3; ++i) {
        const Pantalla &p = pantallas()[i];
        SCOPED_TRACE(nombre(p).toStdString());
        dialogs.clear();
        TfMaestroEnsamble *w = abra(p);
        vaya_a_fila(0);
        teclas(QString::number(11 + i));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENSAMBLES where %1 = ?").arg(QString::fromLatin1(columnas[i])),
                         {11 + i}),
                  3);
    }
    // The program user names another code that exists on the stored assembly: refused, kept.
    for (const char *c : columnas) {
        SCOPED_TRACE(c);
        EXPECT_THROW(dm.Velquor.execute(QStringLiteral("update ENSAMBLES set %1 = 2 where ENSA_ID = 5").arg(QString::fromLatin1(c))),
                     db::DbError);
    }
    EXPECT_EQ(value(QStringLiteral("select ENSA_OPER || '/' || ENSA_MAQUINA || '/' || ENSA_TURNO from ENSAMBLES where ENSA_ID = 5"))
                  .toString(),
              QStringLiteral("11/12/13"));
}

}  // namespace maestros_test
