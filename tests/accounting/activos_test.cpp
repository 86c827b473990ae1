// The fixed assets register, the asset cards and the groups, driven with keys on the demo company's
// assets: the register's search and pick, the delete with its rights, a new asset and its defaults,
// the account pickers remembered by box and tab, the cost-centre split, saves the database refuses,
// and the groups with their sub-groups saved in one step.

#include "fixture.h"

#include "accounting/activos.h"
#include "accounting/centros.h"
#include "accounting/cuentas.h"
#include "accounting/edtactivo.h"
#include "accounting/gruposact.h"
#include "accounting/movactivo.h"
#include "accounting/nvoactivo.h"
#include "accounting/valactivo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/ordenrejilla.h"
#include "support/pantalla_usuario.h"
#include "support/transaccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Drives the asset screens with keys and clicks, then compares what the screen shows, what dialogs
// recorded and what the tables hold. Screens hand codes to each other through the shared cnt
// object and take them up when activated, so a test opens a screen, acts on it, waits for it to
// close and calls vuelva on the one that should receive the result. The text here is the refusal
// that both sides give: the screens' message is compared whole, while the database's error is only
// searched for it.
const QString kSinAccesoActivos = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// The shared part of the tests: opening and returning to screens, typing, reading the tables and
// preparing assets and rights. The answer to a question has to be set in dialogs before the key
// that raises it, and dialogs keeps its recorded messages until clear() is called.
class RegistroActivos : public PantallasContabilidadTest {
protected:
    // Creates, shows and activates a screen of the type asked for. The screen deletes itself on
    // closing, so the raw pointer returned is good only while it is open; a test that closes the
    // screen keeps it in a QPointer and asks that instead.
    template <typename T>
    T *abra()
    {
        QPointer<T> w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // Activation is what makes a screen take up codes left in cnt, so it is forced here. The
        // wait that follows also ends if the screen has already gone, and its result is dropped: a
        // screen that never became active shows up in the test's own checks.
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitFor([&] { return !w || w->isActiveWindow(); });
        return w.data();
    }
    // The code has to be in cnt before the card is created, since the card takes it from there and
    // empties it. A second card therefore needs another call with its own code.
    Tfedtactivo *ficha(const QString &codigo)
    {
        cnt.activo_seleccionado = codigo;
        return abra<Tfedtactivo>();
    }
    // Back to a screen, as when the user clicks it again: its activation runs.
    static void vuelva(QWidget *w)
    {
        // Events left by the screen that has just closed are handled before the activation, and
        // those the activation queues are handled after it, so the caller sees the finished
        // result.
        QApplication::processEvents();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
        QApplication::processEvents();
    }
    // Takes the QPointer by reference because the screen may be deleted during the wait. Deleted
    // and hidden both count as closed; if neither happens before the time runs out the answer is
    // false.
    static bool cerrada(const QPointer<QWidget> &w)
    {
        return QTest::qWaitFor([&] { return !w || !w->isVisible(); });
    }
    // The codes the register shows, in the order shown.
    static QStringList codigos(Tfactivos *p)
    {
        QStringList c;
        // The column number comes from the data set and the rows from the sorted view over it, so
        // this holds as long as the view keeps the data set's column order.
        const int campo = p->QActivos->columnOfField(QStringLiteral("ACFJ_COD"));
        for (int i = 0; i < p->OrdenActivos->rowCount(); ++i)
            c << p->OrdenActivos->index(i, campo).data().toString();
        return c;
    }
    // The column name is put into the statement's text because a name cannot be a parameter; only
    // the asset's code is bound. The result is trimmed text, which suits codes and flags. Amounts
    // are read with value() as decimals instead, so that their scale does not matter.
    QString campo(const char *columna, const QString &codigo)
    {
        return value(QStringLiteral("select %1 from ACTIVOS_FIJOS where ACFJ_COD = ?").arg(QString::fromLatin1(columna)), {codigo})
            .toString()
            .trimmed();
    }
    // A user who is not the company's administrator, with the accounting options given.
    void sin_administrador(const QList<int> &opciones)
    {
        // Two places decide the rights: this flag in the running program and the ACCESO_USUARIO
        // rows in the database. The user's own record in USUARIO is not touched, so a test that
        // needs the database to see a plain user changes USER_ADMIN as well.
        dm.usuario_administrador = false;
        // Every accounting option is removed first, so each call replaces the rights of the one
        // before. After {30} a call with an empty list leaves none.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'CONTABILIDAD'"));
        for (int o : opciones)
            exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                "values ('ADMIN', 'CONTABILIDAD', ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                 {o});
    }
    // An asset of the office furniture group with no postings at all (the demo's may have been
    // depreciated), split whole on one sub-centre.
    void activo_sin_movimiento(const QString &codigo, const char *costo = "5000000")
    {
        // The cost arrives as text and goes through dec, so "7250000.5" reaches the table without
        // passing through a binary fraction. The code must be new, and group 1 with its sub-group
        // 1 must exist in the company.
        exec(QStringLiteral("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACGR_ID, ACSG_ID, ACFJ_VRORIG, ACFJ_MESDEP, "
                            "ACFJ_DEPNIIF, ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_CTANIIF, ACFJ_CTANIIFD, ACFJ_CTANIIFC) "
                            "values (?, ?, '2026-12-01', 1, 1, ?, 120, 120, '152405', '516015', '159220', '152405', '516015', '159220')"),
             {codigo, QStringLiteral("ACTIVO ") + codigo, QVariant::fromValue(dec(costo))});
        // Inserted after the asset because the row carries the asset's code. Its single row takes
        // the whole 100 percent.
        exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) "
                            "values (?, 1, '02', '01', '01', 100)"),
             {codigo});
    }
    // A value test of the asset, as the value screen leaves one: the asset then has postings.
    void con_valor(const QString &codigo)
    {
        // One row is enough to turn both rules on: changing or deleting the asset then needs the
        // right, and the database refuses the delete even with it.
        exec(QStringLiteral("insert into ACTIVOS_FIJOS_VALOR (ACFJ_COD, ACFV_FECHA, ACFV_VALOR) values (?, '20261201', 1000)"), {codigo});
    }
    static void teclee(QLineEdit *caja, const QString &texto)
    {
        // Focus moves first, so the box left behind runs whatever it does on exit. The old text is
        // then selected and deleted, so the new text replaces it; an empty text just leaves the
        // box empty.
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
    }
    static void tecla(QWidget *w, Qt::Key k)
    {
        // The key goes to the focused widget when it lies inside the screen, as real typing would.
        // With the focus elsewhere, for example in another open screen, the screen itself receives
        // it.
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f && w->isAncestorOf(f) ? f : w, k);
    }
};

// --- the register ----------------------------------------------------------------------------------

TEST_F(RegistroActivos, EnterOnAnEmptyListHandsBackAnEmptyCodeAndCloses)
{
    // A code left over from before, so that finding cnt empty at the end proves that Enter wrote
    // the empty code and did not merely leave cnt alone.
    cnt.activo_seleccionado = QStringLiteral("VIEJO");
    QPointer<QWidget> p = abra<Tfactivos>();
    ASSERT_TRUE(p);
    auto *r = static_cast<Tfactivos *>(p.data());
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Activos fijos"));
    EXPECT_EQ(r->size(), QSize(766, 304));
    // A search that finds nothing empties the list.
    r->CbCualquierOrden->click();
    // The search has to be the one that looks anywhere in the text. From-the-text-on would list
    // every code sorted after "NO HAY TAL", such as VEH-001, and the list would not be empty.
    teclee(r->EdBuscar, QStringLiteral("NO HAY TAL"));
    r->BtBuscar->click();
    EXPECT_TRUE(codigos(r).isEmpty());
    r->DgActivos->setFocus();
    QTest::keyClick(r->DgActivos, Qt::Key_Return);
    EXPECT_TRUE(cerrada(p));
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
}

TEST_F(RegistroActivos, TheSearchListsFromTheTextOnOrWithTheTextAnywhere)
{
    // The three added assets surround the six of the demo: by code one comes before all of them,
    // one before COM-001 and one after VEH-001. By description AAA-01 moves to the end, because
    // ZAPATERA sorts last, so the two orders cannot be confused.
    exec(QStringLiteral("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC) values ('AAA-01', 'ZAPATERA')"));
    exec(QStringLiteral("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC) values ('B-01', 'BANCO DE TRABAJO')"));
    exec(QStringLiteral("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC) values ('ZZZ-9', 'SILLA ÁGIL')"));
    Tfactivos *p = abra<Tfactivos>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->RbCodigo->isChecked());
    EXPECT_FALSE(p->CbCualquierOrden->isChecked());
    // Each case gives the column, the way of searching, the text and the codes expected in their
    // exact order. "Gerencia" shows that the order follows the column searched: ESCRITORIO
    // GERENCIA EN L comes before PORTATIL GERENCIA, so MUE-001 is listed before COM-001.
    const struct {
        bool descripcion;
        bool cualquiera;
        const char *texto;
        QStringList esperados;
    } casos[] = {
        // From "B" on in code order: "AAA-01" is before it.
        {false, false, "B", {"B-01", "COM-001", "COM-002", "MAQ-001", "MUE-001", "MUE-002", "VEH-001", "ZZZ-9"}},
        // Descriptions from "B" on, in their order: "ARCHIVADOR ..." (MUE-002) is before it.
        {true, false, "B", {"B-01", "VEH-001", "MAQ-001", "MUE-001", "COM-001", "COM-002", "ZZZ-9", "AAA-01"}},
        // Anywhere in the code, in code order; case and accents do not count.
        {false, true, "01", {"AAA-01", "B-01", "COM-001", "MAQ-001", "MUE-001", "VEH-001"}},
        {true, true, "Gerencia", {"MUE-001", "COM-001"}},
        {true, true, "agil", {"ZZZ-9"}},
        // A wildcard typed is a character to find.
        {false, true, "%", {}},
        // No text: every asset, in the column's order.
        {false, false, "", {"AAA-01", "B-01", "COM-001", "COM-002", "MAQ-001", "MUE-001", "MUE-002", "VEH-001", "ZZZ-9"}},
    };
    // All the cases run on one open register, so each sets both options itself and does not depend
    // on the case before it.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.descripcion ? " descripcion" : " codigo") + (c.cualquiera ? " cualquiera" : ""));
        (c.descripcion ? p->RbDescripcion : p->RbCodigo)->click();
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted. The radio buttons need no such test, as clicking a chosen one leaves it chosen.
        if (p->CbCualquierOrden->isChecked() != c.cualquiera)
            p->CbCualquierOrden->click();
        teclee(p->EdBuscar, QString::fromUtf8(c.texto));
        if (QString::fromUtf8(c.texto).isEmpty())
            p->EdBuscar->clear();
        p->BtBuscar->click();
        EXPECT_EQ(codigos(p), c.esperados);
        // The focus ends in the list even when the search finds nothing, so the arrows and Enter
        // work on it without another key.
        EXPECT_TRUE(p->DgActivos->hasFocus());
    }
    // No case may raise a message, not even "%", which finds nothing: an empty result is shown by
    // the empty list alone.
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(RegistroActivos, EnterInTheSearchTextChoosesTheCurrentRowWithoutSearching)
{
    QPointer<QWidget> w = abra<Tfactivos>();
    auto *p = static_cast<Tfactivos *>(w.data());
    // Shift+F12 puts the cursor in the search text.
    QTest::keyClick(p->DgActivos, Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_TRUE(p->EdBuscar->hasFocus());
    // "VEH" would find VEH-001 if Enter searched. The expected COM-001 is the first row of the
    // untouched list, so it can only come from the current row.
    QTest::keyClicks(p->EdBuscar, QStringLiteral("VEH"));
    QTest::keyClick(p->EdBuscar, Qt::Key_Return);
    EXPECT_TRUE(cerrada(w));
    EXPECT_EQ(cnt.activo_seleccionado, QStringLiteral("COM-001")) << "the row under the cursor, not the text typed";
}

TEST_F(RegistroActivos, EnterOrADoubleClickOnARowHandsItsCodeBack)
{
    QPointer<QWidget> w = abra<Tfactivos>();
    auto *p = static_cast<Tfactivos *>(w.data());
    p->DgActivos->setFocus();
    // The list opens on COM-001; two steps down pass COM-002 and reach MAQ-001. The code is
    // checked before Enter, so a wrong row is told apart from a wrong hand-over.
    QTest::keyClick(p->DgActivos, Qt::Key_Down);
    QTest::keyClick(p->DgActivos, Qt::Key_Down);
    EXPECT_EQ(p->codigo_actual(), QStringLiteral("MAQ-001"));
    QTest::keyClick(p->DgActivos, Qt::Key_Return);
    EXPECT_TRUE(cerrada(w));
    EXPECT_EQ(cnt.activo_seleccionado, QStringLiteral("MAQ-001"));
}

TEST_F(RegistroActivos, DeletingAnAssetAsksOnceAndRefreshes)
{
    // UVA-1 sorts just before VEH-001. Searching from it lists those two, and after the delete
    // VEH-001 alone must remain, which shows that the refresh repeats the search and does not go
    // back to the full list.
    activo_sin_movimiento(QStringLiteral("UVA-1"));
    Tfactivos *p = abra<Tfactivos>();
    teclee(p->EdBuscar, QStringLiteral("UVA-1"));
    p->BtBuscar->click();
    ASSERT_EQ(p->codigo_actual(), QStringLiteral("UVA-1"));
    // No: nothing changes.
    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(p->DgActivos, Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Desea borrar definitivamente el activo UVA-1 ?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'UVA-1'")), 1);
    EXPECT_EQ(codigos(p).first(), QStringLiteral("UVA-1"));
    // Yes: the asset and its centre split go, and the list no longer shows it.
    dialogs.clear();
    // The earlier question was cleared from the record, so the count of one below belongs to this
    // second F3 alone.
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(p->DgActivos, Qt::Key_F3);
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'UVA-1'")), 0);
    // The split row has to go with the asset; left behind, it would name an asset that no longer
    // exists.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_CENTROS where ACFJ_COD = 'UVA-1'")), 0);
    EXPECT_EQ(codigos(p), QStringList{QStringLiteral("VEH-001")});
}

TEST_F(RegistroActivos, AnAssetWithPostingsIsDeletedOnlyByWhoSavesVouchersAndTheDatabaseKeepsIt)
{
    // The posting puts two barriers in front of the delete, and they are met in order: first the
    // user's right, then the database's own refusal once the right is held.
    con_valor(QStringLiteral("MUE-001"));
    sin_administrador({});
    Tfactivos *p = abra<Tfactivos>();
    teclee(p->EdBuscar, QStringLiteral("MUE-001"));
    p->BtBuscar->click();
    ASSERT_EQ(p->codigo_actual(), QStringLiteral("MUE-001"));
    // The default answer is Yes for every question in this test and survives dialogs.clear(), so
    // an asset that stays was kept by a rule and not by an answer.
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    QTest::keyClick(p->DgActivos, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kSinAccesoActivos});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'MUE-001'")), 1);
    // With the right the database still keeps an asset with history, and says why.
    sin_administrador({30});
    dialogs.clear();
    QTest::keyClick(p->DgActivos, Qt::Key_F3);
    // The messages are joined and searched for a fragment, since only the reason matters here and
    // not the exact wording around it.
    EXPECT_TRUE(dialogs.texts().join(" ").contains(QStringLiteral("no se puede borrar"))) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'MUE-001'")), 1);
    EXPECT_EQ(codigos(p).first(), QStringLiteral("MUE-001"));
    // An asset without postings needs no right of its own.
    activo_sin_movimiento(QStringLiteral("UVA-2"));
    teclee(p->EdBuscar, QStringLiteral("UVA-2"));
    p->BtBuscar->click();
    ASSERT_EQ(p->codigo_actual(), QStringLiteral("UVA-2"));
    // The right is taken away again before the third delete, so that UVA-2 going without a refusal
    // depends only on its having no postings.
    sin_administrador({});
    dialogs.clear();
    QTest::keyClick(p->DgActivos, Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'UVA-2'")), 0);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(RegistroActivos, TheRegisterOpensTheCardsAndShowsWhatTheyChangedOnReturn)
{
    Tfactivos *p = abra<Tfactivos>();
    // F5: a new asset.
    QTest::keyClick(p->DgActivos, Qt::Key_F5);
    QPointer<QWidget> nueva = pantalla_visible("Tfnvoactivo");
    ASSERT_TRUE(nueva);
    // The new card is activated by hand, so the keys that follow find their focus inside it and
    // not in the register, which is still open behind it.
    vuelva(nueva);
    auto *n = static_cast<Tfnvoactivo *>(nueva.data());
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Nuevo Activo"));
    teclee(n->EdCodigo, QStringLiteral("AAA-99"));
    teclee(n->EdDescripcion, QStringLiteral("MESA DE JUNTAS"));
    tecla(n, Qt::Key_F2);
    EXPECT_TRUE(cerrada(nueva)) << dialogs.texts().join(" | ").toStdString();
    // The register reads the assets again on activation, not when the card saves. AAA-99 sorts
    // before COM-001, so it must be the first row.
    vuelva(p);
    EXPECT_EQ(codigos(p).first(), QStringLiteral("AAA-99"));
    // F4: the card of the row, which takes the code handed to it.
    p->DgActivos->setFocus();
    // Row 1 is the second of the sorted list. Its code is read from the screen and kept, and
    // serves to check the card's code and, after the return, that the list has not moved.
    p->DgActivos->setCurrentIndex(p->OrdenActivos->index(1, 0));
    const QString codigo = p->codigo_actual();
    QTest::keyClick(p->DgActivos, Qt::Key_F4);
    QPointer<QWidget> card = pantalla_visible("Tfedtactivo");
    ASSERT_TRUE(card);
    vuelva(card);
    auto *c = static_cast<Tfedtactivo *>(card.data());
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consultar Activo"));
    EXPECT_EQ(c->EdCodigo->text(), codigo);
    // The card empties the shared code as soon as it has taken it. Left there, the code could be
    // taken for a choice by the next screen activated.
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    teclee(c->EdDescripcion, QStringLiteral("DESCRIPCION CAMBIADA"));
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(card)) << dialogs.texts().join(" | ").toStdString();
    vuelva(p);
    const int desc = p->QActivos->columnOfField(QStringLiteral("ACFJ_DESC"));
    EXPECT_EQ(p->OrdenActivos->index(1, desc).data().toString(), QStringLiteral("DESCRIPCION CAMBIADA"));
    EXPECT_EQ(p->codigo_actual(), codigo) << "the list stays on the asset";
}

TEST_F(RegistroActivos, TabLeavesTheListForTheActionRowAndSpacePressesEachButton)
{
    Tfactivos *p = abra<Tfactivos>();
    ASSERT_GT(p->OrdenActivos->rowCount(), 1);
    // The row's asset goes to the screens of one asset; Tab from the list reaches the buttons in order.
    const struct {
        // The number of Tab presses from the list to the button, and the class of the screen that
        // button opens: one press reaches the first button, five the last.
        int tabs;
        const char *pantalla;
    } casos[] = {{1, "Tfvalactivo"}, {2, "Tfbajaactivo"}, {3, "Tfbuscdep"}, {4, "Tfmovactivo"}, {5, "Tfcataactivos"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pantalla);
        vuelva(p);
        p->DgActivos->setFocus();
        p->DgActivos->setCurrentIndex(p->OrdenActivos->index(1, 0));
        const QString codigo = p->codigo_actual();
        // Each Tab goes to the widget that holds the focus at that moment, so the test follows the
        // real focus order. A control inserted between two buttons would shift the later cases and
        // open the wrong screen.
        for (int i = 0; i < caso.tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *boton = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QPushButton *>(boton));
        QTest::keyClick(boton, Qt::Key_Space);
        QPointer<QWidget> abierta = pantalla_visible(caso.pantalla);
        ASSERT_TRUE(abierta) << dialogs.texts().join(" | ").toStdString();
        // The cast gives null for the other screens, so only the two with a box for the asset's
        // code have that code compared; the rest are only required to open.
        if (auto *m = qobject_cast<Tfmovactivo *>(abierta.data()))
            EXPECT_EQ(m->EdActivo->text().trimmed(), codigo);
        if (auto *v = qobject_cast<Tfvalactivo *>(abierta.data()))
            EXPECT_EQ(v->EdActivo->text().trimmed(), codigo);
        // Closed before the next case, so the register can be activated again and the next screen
        // found is the one just opened.
        abierta->close();
        QApplication::processEvents();
    }
}

// --- the cards -------------------------------------------------------------------------------------

TEST_F(RegistroActivos, ANewAssetSavedWithoutTouchingTheFlagsIsActiveAndDepreciable)
{
    QPointer<QWidget> w = abra<Tfnvoactivo>();
    auto *n = static_cast<Tfnvoactivo *>(w.data());
    // The controls the new card lacks are null pointers and not hidden widgets, so code shared
    // with the edit card has to test them before use.
    EXPECT_EQ(n->ChDepreciable, nullptr) << "the new card has no depreciable box";
    EXPECT_EQ(n->BtCentros, nullptr);
    teclee(n->EdCodigo, QStringLiteral("EQ-100"));
    teclee(n->EdDescripcion, QStringLiteral("IMPRESORA LASER"));
    // Group 2 and its second sub-group, by their names.
    n->CbGrupo->setCurrentIndex(n->CbGrupo->findText(QStringLiteral("EQUIPO DE COMPUTO")));
    // The sub-groups follow the group chosen, so the group is set first. Both are picked by name
    // and checked later by number, 2 and 2, which ties the names shown to the keys saved.
    ASSERT_EQ(n->CbSubgrupo->count(), 3);
    n->CbSubgrupo->setCurrentIndex(n->CbSubgrupo->findText(QStringLiteral("SERVIDORES")));
    teclee(n->EdMesesDep, QStringLiteral("60"));
    teclee(n->EdVrOriginal, QStringLiteral("3500000"));
    // Enter makes the box format its figure, 3500000 becoming 3,500,000.00. The save must read
    // that text back with its separators, as the 3500000 checked in the table shows.
    QTest::keyClick(n->EdVrOriginal, Qt::Key_Return);
    EXPECT_EQ(n->EdVrOriginal->text(), QStringLiteral("3,500,000.00"));
    teclee(n->EdUnidadesVida, QStringLiteral("250000"));
    // The remaining boxes are on the second tab; a box on a tab that is not showing could not take
    // the focus and the keys.
    n->PcLibros->setCurrentIndex(1);
    teclee(n->EdVidaNiif, QStringLiteral("36"));
    teclee(n->EdRescate, QStringLiteral("150000"));
    QTest::keyClick(n->EdRescate, Qt::Key_Return);
    EXPECT_EQ(n->EdRescate->text(), QStringLiteral("150,000.00"));
    tecla(n, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    // The card has no box for the depreciable mark and the active one was not touched, so both S
    // values come from defaults.
    EXPECT_EQ(campo("ACFJ_ACTIVO", QStringLiteral("EQ-100")), QStringLiteral("S"));
    EXPECT_EQ(campo("ACFJ_DEP", QStringLiteral("EQ-100")), QStringLiteral("S"));
    EXPECT_EQ(campo("ACGR_ID", QStringLiteral("EQ-100")), QStringLiteral("2"));
    EXPECT_EQ(campo("ACSG_ID", QStringLiteral("EQ-100")), QStringLiteral("2"));
    EXPECT_EQ(campo("ACFJ_MESDEP", QStringLiteral("EQ-100")), QStringLiteral("60"));
    EXPECT_EQ(campo("ACFJ_DEPNIIF", QStringLiteral("EQ-100")), QStringLiteral("36"));
    EXPECT_EQ(value(QStringLiteral("select ACFJ_RESCATE from ACTIVOS_FIJOS where ACFJ_COD = 'EQ-100'")).value<db::Decimal>(),
              dec("150000"));
    EXPECT_EQ(value(QStringLiteral("select ACFJ_VRORIG from ACTIVOS_FIJOS where ACFJ_COD = 'EQ-100'")).value<db::Decimal>(),
              dec("3500000"));
    EXPECT_EQ(campo("ACFJ_UNITOT", QStringLiteral("EQ-100")), QStringLiteral("250000"));
    EXPECT_TRUE(value(QStringLiteral("select ACFJ_FECGAR from ACTIVOS_FIJOS where ACFJ_COD = 'EQ-100'")).isNull())
        << "a date left blank is stored as none";
}

TEST_F(RegistroActivos, AFailedSaveKeepsTheCardOpenWithWhatWasTyped)
{
    QPointer<QWidget> w = abra<Tfnvoactivo>();
    auto *n = static_cast<Tfnvoactivo *>(w.data());
    // No code: said, nothing written.
    teclee(n->EdDescripcion, QStringLiteral("SIN CODIGO"));
    tecla(n, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Falta ingresar el código del activo.")});
    // The pointer is tested before the visibility because a card that had closed would already be
    // deleted.
    ASSERT_TRUE(w && w->isVisible());
    // A code that exists: the database refuses, the card stays with the input.
    teclee(n->EdCodigo, QStringLiteral("COM-001"));
    teclee(n->EdDescripcion, QStringLiteral("OTRO PORTATIL"));
    dialogs.clear();
    // The code is taken by another asset, so this save passes the card's own checks and fails in
    // the database. Below, the input must still be in the boxes and the existing COM-001 keep its
    // description.
    tecla(n, Qt::Key_F2);
    EXPECT_FALSE(dialogs.calls().isEmpty());
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(n->EdCodigo->text(), QStringLiteral("COM-001"));
    EXPECT_EQ(n->EdDescripcion->text(), QStringLiteral("OTRO PORTATIL"));
    EXPECT_EQ(campo("ACFJ_DESC", QStringLiteral("COM-001")), QStringLiteral("PORTATIL GERENCIA"));
    // Figures that are not numbers are said before anything is written, each in its box.
    teclee(n->EdCodigo, QStringLiteral("COM-003"));
    // One wrong figure for each numeric box with the message it must give. Months and life units
    // must be whole, so "1.5" is refused, and a negative original value is refused as well as
    // plain text.
    const struct {
        QLineEdit *caja;
        const char *texto, *mensaje;
    } cifras[] = {
        {n->EdMesesDep, "6x", "Los meses de depreciación deben ser un número entero."},
        {n->EdVrOriginal, "-5", "El valor original no es un valor válido."},
        {n->EdUnidadesVida, "diez", "Las unidades de vida útil deben ser un número entero."},
        {n->EdVidaNiif, "1.5", "La vida útil debe ser un número entero de meses."},
        {n->EdRescate, "abc", "El valor de rescate no es un valor válido."},
    };
    for (const auto &k : cifras) {
        SCOPED_TRACE(k.texto);
        // The earlier text is put back at the end of each pass, so only one box is wrong at a
        // time. Otherwise the first wrong one would stop every later save and its message would
        // hide the others.
        const QString antes = k.caja->text();
        // The useful life and the salvage value are on the second tab, the other three on the
        // first. The right tab has to show before typing, and for the focus check after the
        // refusal.
        n->PcLibros->setCurrentIndex(k.caja == n->EdVidaNiif || k.caja == n->EdRescate ? 1 : 0);
        teclee(k.caja, QString::fromLatin1(k.texto));
        dialogs.clear();
        tecla(n, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_TRUE(k.caja->hasFocus());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'COM-003'")), 0);
        teclee(k.caja, antes);
    }
    // Corrected, the same card saves once.
    teclee(n->EdMesesDep, QStringLiteral("60"));
    dialogs.clear();
    tecla(n, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    // The description was typed before all the refusals, so finding it saved under the new code
    // shows that none of them lost the card's input.
    EXPECT_EQ(campo("ACFJ_DESC", QStringLiteral("COM-003")), QStringLiteral("OTRO PORTATIL"));
    EXPECT_EQ(campo("ACFJ_DESC", QStringLiteral("COM-001")), QStringLiteral("PORTATIL GERENCIA"));
}

TEST_F(RegistroActivos, TheCardShowsTheAssetAndSavesItsChanges)
{
    // The first checks compare the card with the demo's truck as loaded; the rest change two
    // things and confirm that the others come through the save as they were.
    QPointer<QWidget> w = ficha(QStringLiteral("VEH-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    EXPECT_EQ(c->size(), QSize(406, 410));
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    EXPECT_EQ(c->EdDescripcion->text(), QStringLiteral("CAMION DE REPARTO NHR"));
    EXPECT_EQ(c->EdFecIngreso->date(), QDate(2025, 1, 20));
    EXPECT_EQ(c->CbGrupo->currentText(), QStringLiteral("VEHICULOS"));
    EXPECT_EQ(c->CbSubgrupo->currentText(), QStringLiteral("CAMIONES"));
    EXPECT_EQ(c->EdCtaConta->text(), QStringLiteral("154005"));
    EXPECT_EQ(c->EdCtaDeterD->text(), QStringLiteral("519905"));
    EXPECT_EQ(c->EdRescate->text(), QStringLiteral("12,000,000.00"));
    EXPECT_EQ(c->EdVrOriginal->text(), QStringLiteral("126,000,000.00"));
    EXPECT_TRUE(c->ChDepreciable->isChecked());
    EXPECT_TRUE(c->EdCodigo->isReadOnly());
    // Unmarking "Depreciable" and a new warranty date.
    c->ChDepreciable->click();
    // The date box is typed into directly, without the select and delete that teclee does for
    // plain text boxes. The table must then hold a real date, 30 June 2027.
    c->EdFecGarantia->setFocus();
    QTest::keyClicks(c->EdFecGarantia, QStringLiteral("2027/06/30"));
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(campo("ACFJ_DEP", QStringLiteral("VEH-001")), QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("select ACFJ_FECGAR from ACTIVOS_FIJOS where ACFJ_COD = 'VEH-001'")).toDate(), QDate(2027, 6, 30));
    // What the card does not show is written back as it was.
    EXPECT_EQ(campo("ACFJ_SERIAL", QStringLiteral("VEH-001")), QStringLiteral("9GDNLR7705B1234"));
    // The amount went out to the box as 126,000,000.00 and came back from it, so this also checks
    // that formatting does not alter a figure nobody touched.
    EXPECT_EQ(value(QStringLiteral("select ACFJ_VRORIG from ACTIVOS_FIJOS where ACFJ_COD = 'VEH-001'")).value<db::Decimal>(),
              dec("126000000"));
}

TEST_F(RegistroActivos, AnAssetThatIsNotThereIsSaidAndNothingIsSaved)
{
    QPointer<QWidget> w = ficha(QStringLiteral("NO-EXISTE"));
    ASSERT_TRUE(w);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el activo NO-EXISTE")});
    auto *c = static_cast<Tfedtactivo *>(w.data());
    EXPECT_TRUE(c->EdCodigo->text().isEmpty());
    dialogs.clear();
    // The card stays open but empty after the message, so the user can still type and press F2.
    // That save must be refused and must not create an asset.
    teclee(c->EdDescripcion, QStringLiteral("X"));
    tecla(c, Qt::Key_F2);
    EXPECT_FALSE(dialogs.calls().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_DESC = 'X'")), 0);
}

TEST_F(RegistroActivos, ChangingAnAssetWithPostingsNeedsTheRightThatSavesVouchers)
{
    con_valor(QStringLiteral("MUE-001"));
    sin_administrador({});
    QPointer<QWidget> w = ficha(QStringLiteral("MUE-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    teclee(c->EdDescripcion, QStringLiteral("ESCRITORIO NUEVO"));
    tecla(c, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{kSinAccesoActivos});
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(campo("ACFJ_DESC", QStringLiteral("MUE-001")), QStringLiteral("ESCRITORIO GERENCIA EN L"));
    // The right is given while the card is open and the same card then saves, so the right is
    // looked up at each F2 and not once on opening.
    sin_administrador({30});
    dialogs.clear();
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(campo("ACFJ_DESC", QStringLiteral("MUE-001")), QStringLiteral("ESCRITORIO NUEVO"));
    // An asset without postings is changed without the right.
    activo_sin_movimiento(QStringLiteral("UVA-3"));
    sin_administrador({});
    // The first card was deleted on closing, so both the guarded pointer and the typed one have to
    // be set again before use.
    w = ficha(QStringLiteral("UVA-3"));
    c = static_cast<Tfedtactivo *>(w.data());
    teclee(c->EdMarca, QStringLiteral("OTRA MARCA"));
    dialogs.clear();
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(campo("ACFJ_MARCA", QStringLiteral("UVA-3")), QStringLiteral("OTRA MARCA"));
}

// A program user without the assets' right (the demo's warehouse keeper), with his own password and the
// database's tools: an asset's salvage value and account, a value test, its cost centres, its groups are
// refused in the program's words and nothing changes. A user holding the right (not an administrator)
// changes the salvage value and the account through the card.
TEST_F(RegistroActivos, OnlyAHolderOfTheAssetsRightChangesAnAssetsSalvageValueAndAccount)
{
    // Takes a text snapshot of the values the statements below try to change, read through the
    // administrator's connection. Comparing the text before and after catches a change in any of
    // those tables, even one made by a statement that also reported an error.
    auto foto = [&] {
        QStringList t;
        for (const char *sql : {"select ACFJ_RESCATE, ACFJ_CTACONTA, ACFJ_CTANIIF from ACTIVOS_FIJOS where ACFJ_COD = 'VEH-001'",
                                "select count(*) from ACTIVOS_FIJOS_VALOR",
                                "select list(ACCE_PORC) from ACTIVOS_CENTROS where ACFJ_COD = 'COM-002'",
                                "select list(ACGR_NOM) from ACTIVOS_GRUPOS"})
            for (const db::Row &r : admin.select(QString::fromLatin1(sql)))
                for (int i = 0; i < r.count(); ++i)
                    t << db::variantToText(r.value(i));
        return t.join(u'|');
    };
    const QString antes = foto();
    // A separate connection with the user's own login, which bypasses the screens and their
    // checks. Whatever refuses these statements is therefore the database itself.
    db::Connection bodeguero(QStringLiteral("bodeguero"));
    dm.prepare_conexion(bodeguero, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
    bodeguero.open();
    for (const char *sql : {"update ACTIVOS_FIJOS set ACFJ_RESCATE = 1 where ACFJ_COD = 'VEH-001'",
                            "update ACTIVOS_FIJOS set ACFJ_CTACONTA = '110505', ACFJ_CTANIIF = '110505' where ACFJ_COD = 'VEH-001'",
                            "insert into ACTIVOS_FIJOS_VALOR (ACFJ_COD, ACFV_FECHA, ACFV_VALOR) values ('VEH-001', '20261201', 1)",
                            "update ACTIVOS_CENTROS set ACCE_PORC = 100 where ACFJ_COD = 'COM-002'",
                            "update ACTIVOS_GRUPOS set ACGR_NOM = 'X'"}) {
        SCOPED_TRACE(sql);
        // Each statement is tried on its own, so one refusal cannot cover for a rule missing from
        // another table.
        const QString mensaje = rechazo_de(bodeguero, QString::fromLatin1(sql));
        EXPECT_TRUE(mensaje.contains(kSinAccesoActivos)) << mensaje.toStdString();
    }
    EXPECT_EQ(foto(), antes);

    // The program's user, no longer an administrator, with the assets' right.
    exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
    sin_administrador({30});
    QPointer<QWidget> w = ficha(QStringLiteral("VEH-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    // The salvage value is on the second tab and the account on the first, so the tab is changed
    // before each is typed. Enter in each box runs its check before F2 saves both together.
    c->PcLibros->setCurrentIndex(1);
    teclee(c->EdRescate, QStringLiteral("15000000"));
    QTest::keyClick(c->EdRescate, Qt::Key_Return);
    c->PcLibros->setCurrentIndex(0);
    teclee(c->EdCtaConta, QStringLiteral("152405"));
    QTest::keyClick(c->EdCtaConta, Qt::Key_Return);
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select ACFJ_RESCATE from ACTIVOS_FIJOS where ACFJ_COD = 'VEH-001'")).value<db::Decimal>(),
              dec("15000000"));
    EXPECT_EQ(campo("ACFJ_CTACONTA", QStringLiteral("VEH-001")), QStringLiteral("152405"));
}

// The NIIF chart picker opened from a box of the card, and the account chosen in it.
class CuentasFichaActivo : public RegistroActivos {
protected:
    // Double-clicks `caja`, chooses `cuenta` in the chart that opens (by code, with Enter) and
    // answers the chart that opened.
    QString elija(QLineEdit *caja, const QString &cuenta)
    {
        // The name of the box decides which chart is expected: with "Niif" or "Deter" in it the
        // NIIF one, otherwise the local one. EdCtaDeterC opens Tfcuentasniif and EdCtaDepD opens
        // Tfcuentas.
        QTest::mouseDClick(caja, Qt::LeftButton);
        QPointer<QWidget> w = pantalla_visible(caja->objectName().contains(QLatin1String("Niif")) ||
                                                       caja->objectName().contains(QLatin1String("Deter"))
                                                   ? "Tfcuentasniif"
                                                   : "Tfcuentas");
        // With no chart open the empty name is returned, so the caller's comparison fails with a
        // message instead of the test crashing on a null screen.
        if (!w)
            return {};
        // Kept now because the chart is deleted once Enter closes it. The card is not activated
        // here either: the caller does that, which lets a test change the tab between the choice
        // and the return.
        const QString clase = w->objectName();
        vuelva(w);
        auto *plan = static_cast<PlanCuentas *>(w.data());
        plan->RbCodigo->click();
        teclee(plan->EdBuscar, cuenta);
        plan->BtBuscar->click();
        QTest::keyClick(plan->DgCuentas, Qt::Key_Return);
        EXPECT_TRUE(cerrada(w));
        return clase;
    }
};

TEST_F(CuentasFichaActivo, AnAccountChosenGoesIntoTheBoxThatAskedWhenItsTabShows)
{
    QPointer<QWidget> w = ficha(QStringLiteral("COM-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    c->PcLibros->setCurrentIndex(1);
    EXPECT_EQ(elija(c->EdCtaNiifC, QStringLiteral("159705")), QStringLiteral("Tfcuentasniif"));
    // The card remembers the box that asked by a short name, since the chart hands back only the
    // account. The box itself is filled on the activation that follows.
    EXPECT_EQ(c->cuenta_recordada(), QStringLiteral("DepNC"));
    vuelva(c);
    EXPECT_EQ(c->EdCtaNiifC->text(), QStringLiteral("159705"));
    EXPECT_TRUE(cnt.cuenta_seleccionada.isEmpty());
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(campo("ACFJ_CTANIIFC", QStringLiteral("COM-001")), QStringLiteral("159705"));
    EXPECT_EQ(campo("ACFJ_CTADEPC", QStringLiteral("COM-001")), QStringLiteral("159225")) << "the local box stays";
}

TEST_F(CuentasFichaActivo, SwitchingTabsBeforeReturningLeavesEveryBoxAndClearsTheChoice)
{
    QPointer<QWidget> w = ficha(QStringLiteral("COM-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    QStringList antes;
    // All eight account boxes of both tabs are recorded, not just the one that asked, so an
    // account landing in the wrong one is noticed too.
    const QList<QLineEdit *> cajas{c->EdCtaDepD, c->EdCtaDepC, c->EdCtaConta, c->EdCtaNiifD, c->EdCtaNiifC,
                                   c->EdCtaNiif, c->EdCtaDeterD, c->EdCtaDeterC};
    for (QLineEdit *caja : cajas)
        antes << caja->text();
    c->PcLibros->setCurrentIndex(1);
    elija(c->EdCtaNiifC, QStringLiteral("159705"));
    // The box that asked is on the second tab, and the card now returns with the first one
    // showing. The choice has to be dropped, because no box of this tab asked for it.
    c->PcLibros->setCurrentIndex(0);
    vuelva(c);
    QStringList despues;
    for (QLineEdit *caja : cajas)
        despues << caja->text();
    EXPECT_EQ(despues, antes);
    // The choice is cleared even though it was not used. Kept, it would go into some box on a
    // later activation, long after the user had chosen it.
    EXPECT_TRUE(cnt.cuenta_seleccionada.isEmpty());
    // The local boxes take the local chart's choice on their own tab.
    EXPECT_EQ(elija(c->EdCtaDepD, QStringLiteral("516015")), QStringLiteral("Tfcuentas"));
    EXPECT_EQ(c->cuenta_recordada(), QStringLiteral("DepD"));
    vuelva(c);
    EXPECT_EQ(c->EdCtaDepD->text(), QStringLiteral("516015"));
}

TEST_F(CuentasFichaActivo, ATypedAccountIsCheckedAsEveryAccountBoxChecksIt)
{
    QPointer<QWidget> w = ficha(QStringLiteral("COM-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    // The text typed, what the box must hold after Enter and the message expected, null meaning
    // none. A refused account empties its box: "1592" is turned down for having sub-accounts,
    // while "516030" stays as typed.
    const struct {
        int tab;
        QLineEdit *caja;
        const char *texto;
        const char *queda;
        const char *mensaje;
    } casos[] = {
        {0, c->EdCtaDepD, "1592", "", "La cuenta indicada tiene auxiliares definidos."},
        {0, c->EdCtaDepD, "516030", "516030", nullptr},
        {1, c->EdCtaDeterC, "15", "", "La cuenta NIIF es de nivel inferior al mínimo afectable."},
        {1, c->EdCtaDeterC, "425505", "425505", nullptr},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        dialogs.clear();
        c->PcLibros->setCurrentIndex(k.tab);
        teclee(k.caja, QString::fromLatin1(k.texto));
        QTest::keyClick(k.caja, Qt::Key_Return);
        EXPECT_EQ(k.caja->text(), QString::fromLatin1(k.queda));
        EXPECT_EQ(dialogs.texts(), k.mensaje ? QStringList{QString::fromUtf8(k.mensaje)} : QStringList{});
    }
}

TEST_F(RegistroActivos, TwoNewCentreRowsAfterItemThreeAreFourAndFive)
{
    // The asset already has items 1 and 2, with 60 and 40 percent. A third with 0 leaves the sum
    // at 100 and puts the highest item number at 3.
    exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) "
                        "values ('VEH-001', 3, '02', '01', '01', 0)"));
    QPointer<QWidget> w = ficha(QStringLiteral("VEH-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    // New rows are numbered from this highest item and not from the tables at each insert, so two
    // rows pending at once still get different numbers.
    EXPECT_EQ(c->ultimo_item_centro(), 3);
    EXPECT_FALSE(c->PnCentros->isVisible());
    c->BtCentros->click();
    ASSERT_TRUE(c->PnCentros->isVisible());
    EXPECT_TRUE(c->DgCentros->hasFocus());
    EXPECT_EQ(c->TActivocent->recordCount(), 3);
    const struct {
        const char *proy, *centro, *subcentro, *porc;
    } filas[] = {{"01", "02", "01", "10"}, {"02", "01", "02", "5.5"}};
    for (const auto &f : filas) {
        ASSERT_TRUE(c->NvCentros->press(ui::DataNavigator::Insert));
        escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PROY"), QString::fromLatin1(f.proy));
        escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_CENTRO"), QString::fromLatin1(f.centro));
        escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_SUBCEN"), QString::fromLatin1(f.subcentro));
        escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PORC"), QString::fromLatin1(f.porc));
        // Each row is posted before the next insert, so it has its item number and counts in the
        // footer. Nothing reaches the table until the panel's save button is pressed.
        ASSERT_TRUE(c->TActivocent->post()) << dialogs.texts().join(" | ").toStdString();
    }
    // The footer sums the percentages, which are not held to 100.
    EXPECT_EQ(c->PieCentros->sum(QStringLiteral("ACCE_PORC")), dec("115.5"));
    EXPECT_EQ(c->PieCentros->text(QStringLiteral("ACCE_PORC")), QStringLiteral("115.5000"));
    c->BtGrabarCentros->click();
    EXPECT_FALSE(c->PnCentros->isVisible()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(loc.rows(loc.companyPath(),
                       QStringLiteral("select ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC from ACTIVOS_CENTROS "
                                      "where ACFJ_COD = 'VEH-001' order by ACCE_ITEM"),
                       {}, true),
              (QStringList{QStringLiteral("1|01|01|02|60"), QStringLiteral("2|01|02|01|40"), QStringLiteral("3|02|01|01|0"),
                           QStringLiteral("4|01|02|01|10"), QStringLiteral("5|02|01|02|5.5")}));
    // The panel's button saves only the split and hides the panel; the card stays open for the
    // rest of its data.
    EXPECT_TRUE(w && w->isVisible());
}

TEST_F(RegistroActivos, CentreRowsRefusedKeepThePanelAndCancelDropsThem)
{
    QPointer<QWidget> w = ficha(QStringLiteral("COM-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    c->BtCentros->click();
    ASSERT_TRUE(c->NvCentros->press(ui::DataNavigator::Insert));
    // A sub-centre that does not exist is said as it is typed, and left empty.
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PROY"), QStringLiteral("09"));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_CENTRO"), QStringLiteral("09"));
    // The three codes are checked together once the sub-centre completes them, so the one message
    // appears here and not after the project or the centre.
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_SUBCEN"), QStringLiteral("09"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Proyecto-Centro-subcentro Inactivo o no encontrado.")});
    EXPECT_TRUE(c->TActivocent->text(QStringLiteral("ACCE_SUBCEN")).isEmpty());
    // A negative percentage: the database refuses, the panel stays with the row.
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PROY"), QStringLiteral("01"));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_CENTRO"), QStringLiteral("02"));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_SUBCEN"), QStringLiteral("01"));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PORC"), QStringLiteral("-5"));
    dialogs.clear();
    // Pressed while the new row is still being edited, so the save itself has to finish the row
    // before sending it, and a refusal must leave it in the grid.
    c->BtGrabarCentros->click();
    EXPECT_FALSE(dialogs.calls().isEmpty());
    EXPECT_TRUE(c->PnCentros->isVisible());
    // The stored row plus the refused one, so the user can correct the percentage without typing
    // the row again.
    EXPECT_EQ(c->TActivocent->recordCount(), 2);
    // "Esc:Cancela" drops the row and hides the panel; the card stays.
    c->BtCancelarCentros->click();
    EXPECT_FALSE(c->PnCentros->isVisible());
    EXPECT_EQ(c->TActivocent->recordCount(), 1);
    // Cancelling drops the pending rows only; the row stored before is still in the table.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_CENTROS where ACFJ_COD = 'COM-001'")), 1);
    EXPECT_TRUE(w && w->isVisible());
}

TEST_F(RegistroActivos, ATripleChosenInTheCostCentresGoesIntoTheCentreRow)
{
    QPointer<QWidget> w = ficha(QStringLiteral("COM-001"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    c->BtCentros->click();
    ASSERT_TRUE(c->NvCentros->press(ui::DataNavigator::Insert));
    const QModelIndex celda = c->TActivocent->index(c->TActivocent->currentRow(), c->TActivocent->columnOfField(QStringLiteral("ACCE_PROY")));
    c->DgCentros->setCurrentIndex(celda);
    // The double click goes to the grid's viewport, which is what receives the mouse in an item
    // view, at the centre of the project cell of the new row.
    QTest::mouseDClick(c->DgCentros->viewport(), Qt::LeftButton, {}, c->DgCentros->visualRect(celda).center());
    QPointer<QWidget> centros = pantalla_visible("Tfcentros");
    ASSERT_TRUE(centros);
    vuelva(centros);
    // The sub-centre 02-01-02 of the demo: the second project, its centre, its second sub-centre, F7.
    auto *arbol = static_cast<Tfcentros *>(centros.data());
    // The grids are walked from project to sub-centre, as the lower ones follow the row chosen
    // above. The codes are checked on the way, so a change in the demo's tree fails here and not
    // in the final comparison.
    arbol->DgProyectos->setFocus();
    QTest::keyClick(arbol->DgProyectos, Qt::Key_Down);
    ASSERT_EQ(arbol->CProyectos->text(QStringLiteral("PROY_COD")), QStringLiteral("02"));
    arbol->DgSubcentros->setFocus();
    arbol->DgSubcentros->setCurrentIndex(arbol->CSubcentros->index(0, 0));
    QTest::keyClick(arbol->DgSubcentros, Qt::Key_Down);
    ASSERT_EQ(arbol->CSubcentros->text(QStringLiteral("SUBC_COD")), QStringLiteral("02"));
    QTest::keyClick(arbol->DgSubcentros, Qt::Key_F7);
    EXPECT_TRUE(cerrada(centros));
    // One activation of the card fills the three fields together; the double click was made on the
    // project only.
    vuelva(c);
    EXPECT_EQ(c->TActivocent->text(QStringLiteral("ACCE_PROY")), QStringLiteral("02"));
    EXPECT_EQ(c->TActivocent->text(QStringLiteral("ACCE_CENTRO")), QStringLiteral("01"));
    EXPECT_EQ(c->TActivocent->text(QStringLiteral("ACCE_SUBCEN")), QStringLiteral("02"));
    EXPECT_TRUE(cnt.subcentro_seleccionado.isEmpty());
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PORC"), QStringLiteral("100"));
    c->BtGrabarCentros->click();
    EXPECT_FALSE(c->PnCentros->isVisible()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(loc.rows(loc.companyPath(),
                       QStringLiteral("select ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC from ACTIVOS_CENTROS "
                                      "where ACFJ_COD = 'COM-001' order by ACCE_ITEM"),
                       {}, true),
              (QStringList{QStringLiteral("1|02|01|01|100"), QStringLiteral("2|02|01|02|100")}));
}

TEST_F(RegistroActivos, TheCardsF2AlsoSavesCentreRowsStillPending)
{
    QPointer<QWidget> w = ficha(QStringLiteral("MUE-002"));
    auto *c = static_cast<Tfedtactivo *>(w.data());
    c->BtCentros->click();
    // The row is typed but neither posted nor saved with the panel's button, so the card's F2 has
    // to finish it and send it along with the card's own change.
    ASSERT_TRUE(c->NvCentros->press(ui::DataNavigator::Insert));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_PROY"), QStringLiteral("01"));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_CENTRO"), QStringLiteral("01"));
    escriba_en_celda(c->DgCentros, c->TActivocent, QStringLiteral("ACCE_SUBCEN"), QStringLiteral("01"));
    // Typing in a box of the card takes the focus out of the centres grid, so the F2 that follows
    // is given to the card.
    teclee(c->EdModelo, QStringLiteral("AR-5G"));
    tecla(c, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(campo("ACFJ_MODELO", QStringLiteral("MUE-002")), QStringLiteral("AR-5G"));
    EXPECT_EQ(loc.rows(loc.companyPath(),
                       QStringLiteral("select ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN from ACTIVOS_CENTROS "
                                      "where ACFJ_COD = 'MUE-002' order by ACCE_ITEM"),
                       {}, true),
              (QStringList{QStringLiteral("1|02|01|02"), QStringLiteral("2|01|01|01")}));
}

TEST_F(RegistroActivos, TheCurrentValuesAreTheBooksValuesAtTheEndOfTheWorkingPeriod)
{
    // Firebird's own catalogue tells whether both procedures exist. With fewer than two there is
    // nothing to compare the boxes with, so the test is skipped and does not fail.
    if (cuenta(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME in ('ACTIVO_VALOR', 'ACTIVO_VALOR_NIIF')")) <
        2)
        GTEST_SKIP() << "the book value procedures are not part of this database";
    // The year and period must be set before the card opens. Period 10 of 2026 goes with the 30
    // November passed to the procedures below.
    cnt.ano_contable = QStringLiteral("2026");
    cnt.periodo_contable = 10;
    // The demo's truck (maybe depreciated by the demo's runs) and an asset never depreciated nor
    // valued, which is worth what it cost.
    activo_sin_movimiento(QStringLiteral("UVA-4"), "7250000.5");
    // An empty cost means that the figure is compared only with the procedure's, because the
    // truck's value depends on the depreciation already run. UVA-4 has no movement, so its
    // 7250000.5 must also appear as 7,250,000.50.
    for (const auto &[codigo, costo] : {std::pair{"VEH-001", ""}, std::pair{"UVA-4", "7,250,000.50"}}) {
        QPointer<QWidget> w = ficha(QString::fromLatin1(codigo));
        auto *c = static_cast<Tfedtactivo *>(w.data());
        for (const auto &[proc, caja] : {std::pair{"ACTIVO_VALOR", c->EdValorLocal}, std::pair{"ACTIVO_VALOR_NIIF", c->EdValorNiif}}) {
            SCOPED_TRACE(std::string(codigo) + " " + proc);
            const QVariant v = value(QStringLiteral("select VALOR from %1(?, '20261130', 'S')").arg(QString::fromLatin1(proc)),
                                     {QString::fromLatin1(codigo)});
            // A procedure that answers null counts as zero. Both sides are compared as text with
            // two decimals, the way the box shows them.
            EXPECT_EQ(caja->text(), db::formatDisplay(v.isNull() ? QVariant::fromValue(db::Decimal()) : v, 2));
            if (*costo)
                EXPECT_EQ(caja->text(), QString::fromLatin1(costo));
        }
        w->close();
    }
}

// --- the groups ------------------------------------------------------------------------------------

TEST_F(RegistroActivos, TheGroupsShowTheirMethodsAndSubGroups)
{
    QPointer<QWidget> w = abra<Tfgruposact>();
    auto *g = static_cast<Tfgruposact *>(w.data());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Grupos de activos"));
    EXPECT_EQ(g->CGrupos->recordCount(), 5);
    QStringList metodos;
    // The order of the list matters as well as the names, so adding or moving a method means
    // changing this check.
    for (const auto &m : metodos_depreciacion())
        metodos << m.name;
    EXPECT_EQ(metodos, (QStringList{QStringLiteral("Linea Recta"), QStringLiteral("Unidades/Horas producción"),
                                    QStringLiteral("Decreciente Suma dígitos"), QStringLiteral("Decreciente Doble Porc."),
                                    QStringLiteral("Decreciente Porcentaje fijo")}));
    // The method column shows the name of the group's method.
    g->CGrupos->locate(QStringLiteral("ACGR_ID"), 4);
    // The field holds the method's number and the grid shows its name, so the text is asked of the
    // grid and not of the data set.
    const int fila = g->CGrupos->currentRow();
    EXPECT_EQ(g->DgGrupos->displayText(g->CGrupos->index(fila, g->CGrupos->columnOfField(QStringLiteral("ACGR_TIPODEP")))),
              QStringLiteral("Unidades/Horas producción"));
    // Moving to another group changes the sub-groups listed; group 4 has a single one.
    EXPECT_EQ(g->CSubgrupos->recordCount(), 1);
    EXPECT_EQ(g->CSubgrupos->text(QStringLiteral("ACSG_NOMBRE")), QStringLiteral("EMPACADORAS"));
    // F12 goes from one grid to the other and back.
    g->DgSubgrupos->setFocus();
    QTest::keyClick(g->DgSubgrupos, Qt::Key_F12);
    EXPECT_TRUE(g->DgGrupos->hasFocus());
    QTest::keyClick(g->DgGrupos, Qt::Key_F12);
    EXPECT_TRUE(g->DgSubgrupos->hasFocus());
    // "Selecciona" hands the sub-group back; the next activation clears it.
    g->BtSeleccionar->click();
    EXPECT_EQ(cnt.grupo_activo_seleccionado, QStringLiteral("4"));
    EXPECT_EQ(cnt.subgrupo_activo_seleccionado, QStringLiteral("1"));
}

TEST_F(RegistroActivos, DeletingAGroupWithSubGroupsSendsBothInOneSave)
{
    // Group 5 has no sub-groups of its own, so these two are exactly what must be listed with it
    // and must go when it goes.
    exec(QStringLiteral("insert into ACTIVOS_SUBGRUPO (ACGR_ID, ACSG_ID, ACSG_NOMBRE) values (5, 1, 'URBANOS')"));
    exec(QStringLiteral("insert into ACTIVOS_SUBGRUPO (ACGR_ID, ACSG_ID, ACSG_NOMBRE) values (5, 2, 'RURALES')"));
    QPointer<QWidget> w = abra<Tfgruposact>();
    auto *g = static_cast<Tfgruposact *>(w.data());
    ASSERT_TRUE(g->CGrupos->locate(QStringLiteral("ACGR_ID"), 5));
    // Locating the row moves the data set; the grid's current cell is set to the same row so that
    // both agree on which group the navigator deletes.
    g->DgGrupos->setCurrentIndex(g->CGrupos->index(g->CGrupos->currentRow(), 0));
    EXPECT_EQ(g->CSubgrupos->recordCount(), 2);
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    // Only marks the group as deleted in the screen. The tables change with F2, which has to send
    // the sub-groups along with the group.
    ASSERT_TRUE(g->NvGrupos->press(ui::DataNavigator::Delete));
    tecla(g, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_GRUPOS where ACGR_ID = 5")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_SUBGRUPO where ACGR_ID = 5")), 0);
}

TEST_F(RegistroActivos, AGroupWithAssetsIsKeptAndTheScreenStaysWithTheChanges)
{
    QPointer<QWidget> w = abra<Tfgruposact>();
    auto *g = static_cast<Tfgruposact *>(w.data());
    ASSERT_TRUE(g->CGrupos->locate(QStringLiteral("ACGR_ID"), 1));
    g->DgGrupos->setCurrentIndex(g->CGrupos->index(g->CGrupos->currentRow(), 0));
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    ASSERT_TRUE(g->NvGrupos->press(ui::DataNavigator::Delete));
    // Removes what the delete itself recorded, so the text searched below comes from the save.
    dialogs.clear();
    tecla(g, Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().join(" ").contains(QStringLiteral("tiene activos"))) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_GRUPOS where ACGR_ID = 1")), 1);
    // The two sub-groups must survive together with their group: when one part of the save is
    // refused, no part of it stays.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_SUBGRUPO where ACGR_ID = 1")), 2);
    // Esc drops the changes: the tables are as they were.
    tecla(g, Qt::Key_Escape);
    EXPECT_TRUE(cerrada(w));
    // The five groups are still there, so the delete left pending in the screen was not sent on
    // closing.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ACTIVOS_GRUPOS")), 5);
}

TEST_F(RegistroActivos, ANewGroupAndItsSubGroupAreSavedAndTheCardListsThem)
{
    QPointer<QWidget> w = abra<Tfgruposact>();
    auto *g = static_cast<Tfgruposact *>(w.data());
    ASSERT_TRUE(g->NvGrupos->press(ui::DataNavigator::Insert));
    escriba_en_celda(g->DgGrupos, g->CGrupos, QStringLiteral("ACGR_ID"), QStringLiteral("6"));
    escriba_en_celda(g->DgGrupos, g->CGrupos, QStringLiteral("ACGR_NOM"), QStringLiteral("HERRAMIENTAS"));
    escriba_en_celda(g->DgGrupos, g->CGrupos, QStringLiteral("ACGR_MESDEP"), QStringLiteral("24"));
    // The group is finished before the focus goes to the sub-groups, whose new row takes its group
    // number from it.
    ASSERT_TRUE(g->CGrupos->post()) << dialogs.texts().join(" | ").toStdString();
    g->DgSubgrupos->setFocus();
    ASSERT_TRUE(g->NvSubgrupos->press(ui::DataNavigator::Insert));
    escriba_en_celda(g->DgSubgrupos, g->CSubgrupos, QStringLiteral("ACSG_ID"), QStringLiteral("1"));
    // Enter on the name, the last column, leaves the row for a new one, which F2 drops unused.
    escriba_en_celda(g->DgSubgrupos, g->CSubgrupos, QStringLiteral("ACSG_NOMBRE"), QStringLiteral("TALADROS"));
    tecla(g, Qt::Key_F2);
    EXPECT_TRUE(cerrada(w)) << dialogs.texts().join(" | ").toStdString();
    // Only the number, the name and the 24 months were typed. The S, the 0 and the 1 that follow
    // are the defaults a new group gets.
    EXPECT_EQ(loc.rows(loc.companyPath(),
                       QStringLiteral("select ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP from ACTIVOS_GRUPOS where ACGR_ID = 6"),
                       {}, true),
              QStringList{QStringLiteral("HERRAMIENTAS|24|S|0|1")});
    // The sub-group was never given a group number by hand; finding it under group 6 shows that it
    // took the one of the group being edited.
    EXPECT_EQ(value(QStringLiteral("select ACSG_NOMBRE from ACTIVOS_SUBGRUPO where ACGR_ID = 6 and ACSG_ID = 1")).toString(),
              QStringLiteral("TALADROS"));
    // A new card lists the new group.
    QPointer<QWidget> n = abra<Tfnvoactivo>();
    // The card is opened after the save, so its list of groups is read from the table. A missing
    // name would give -1 here.
    auto *f = static_cast<Tfnvoactivo *>(n.data());
    EXPECT_GE(f->CbGrupo->findText(QStringLiteral("HERRAMIENTAS")), 0);
}

}  // namespace
