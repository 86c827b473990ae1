// The search of transfers (Tfbusctraslado) as a clerk uses it: the newest transfers first with both
// warehouses and the confirmation, a date found by the day typed, a branch user who also sees what
// enters its warehouses; the annulment guarded by its right, its question, the reason in the audit row
// of the annulment's own transaction, what the database undoes with it (both warehouses, both books);
// the deletion of an annulled transfer by an administrator.

#include "traslados/documentos_traslado.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "stock/busctraslado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace busqueda_traslados {

using documentos_traslado::TrasladosPantallaTest;

// Drives the transfer search by keyboard and mouse and then checks the database behind it. A test
// first writes its transfers, sets the user, branch or configuration it needs, and opens the
// window. The helpers put the grid on a row or run a search, and the function keys act on that
// current row. Answers to questions are queued in the recorded dialogs before the key that asks
// them, and the dialogs are cleared between steps so that one step's calls are not read as the
// next one's. Outcomes are read twice, from the grid and from the tables, ledger, vouchers and
// audit rows.
class BusquedaTrasladosTest : public TrasladosPantallaTest {
protected:
    // Three transfers of prefix 0000.
    void tres_traslados()
    {
        // The dates do not follow the numbers, so an order by date (2, 3, 1) cannot be mistaken
        // for one by number. The concepts sort as Devolución, Para, Reposición, which gives 2, 3,
        // 1 as well. Only the second transfer is written as confirmed, by its last value "S".
        traslado({1, "0000", "000001", QDate(2026, 12, 1), "01", "02", "Reposición sucursal", "REQ-100"});
        traslado({2, "0000", "000002", QDate(2026, 12, 3), "02", "01", "Devolución a principal", "REQ-200", "S"});
        traslado({3, "0000", "000003", QDate(2026, 12, 2), "01", "03", "Para producción", "OP-7"});
    }
    // The rows the grid shows, in its order, as prefix + number.
    static QStringList lista(Tfbusctraslado *w)
    {
        // The columns are looked up by field name and the rows read from the sorted model, so the
        // result follows what the user sees even if columns move. The prefix is trimmed before
        // joining: ITA and 000001 give ITA000001, with no padding between them.
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("TRAN_NUMERO"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    // Makes the transfer the current row and gives the grid the focus, as the key presses that
    // follow name no widget. A failed ASSERT returns from this helper alone: the test is marked as
    // failed but goes on with its next line.
    static void elija(Tfbusctraslado *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
    // Runs one search from any earlier state of the window. The option is the button's id in its
    // group: 0 number, 1 date, 2 concept, 3 reference. An id outside these has no button to click.
    static void busque(Tfbusctraslado *w, int opcion, bool cualquierPosicion, const QString &texto)
    {
        w->RgBuscar->button(opcion)->click();
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if (w->CbCualquierPosicion->isChecked() != cualquierPosicion)
            w->CbCualquierPosicion->click();
        w->EdBuscar->setFocus();
        // The text of the search before is selected and erased, otherwise the new text could be
        // joined to it. With an empty text the box simply stays empty and Return still runs the
        // search.
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Backspace);
        teclee(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
    // Reads a check column at the grid's current row, so a row must have been chosen first. The
    // grid's row number is used directly on the sorted model, and the column comes from the
    // field's name.
    static bool marcada(Tfbusctraslado *w, const char *campo)
    {
        return w->GrDocumentos->isChecked(w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(),
                                                                    w->CBusccomp->columnOfField(QString::fromLatin1(campo))));
    }
};

TEST_F(BusquedaTrasladosTest, OpensOnTheNewestTransfersWithBothWarehousesAndTheConfirmation)
{
    tres_traslados();
    // Dated 9 December, later than the other three, so it would head the list if drafts were let
    // in.
    traslado({-4, "0000", "000009", QDate(2026, 12, 9), "01", "02", "Borrador"});
    auto *w = abra<Tfbusctraslado>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("Tfbusctraslado"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de traslados"));
    QStringList opciones;
    for (QAbstractButton *b : w->RgBuscar->buttons())
        opciones << b->text();
    EXPECT_EQ(opciones, (QStringList{"&Número", "&Fecha", "Conce&pto", "&Referencia"}));
    EXPECT_EQ(w->RgBuscar->checkedButton()->text(), QStringLiteral("Conce&pto"));
    EXPECT_TRUE(w->CbCualquierPosicion->isChecked());
    EXPECT_FALSE(w->panel_razon_visible());
    // Newest first by date; a draft of an interrupted save is no transfer of the list.
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003", "0000000001"}));
    // Titles are gathered through the visible columns, so the comparison covers which columns show
    // as well as their order.
    QStringList titulos;
    for (int c : w->GrDocumentos->visibleColumns())
        titulos << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
              (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Referencia", "Origen", "Destino", "Confirmado", "Anulado"}));
    EXPECT_EQ(w->GrDocumentos->exportName(), QStringLiteral("BuscTrasl"));
    EXPECT_EQ(w->BtConsultar->text(), QStringLiteral("F4: Consultar"));
    EXPECT_EQ(w->BtAnular->text(), QStringLiteral("F3: Anular"));
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc: Salir"));
    elija(w, 2);
    EXPECT_TRUE(marcada(w, "TRAN_CONFIRMA"));
    EXPECT_FALSE(marcada(w, "TRAN_ANULADO"));
    // The current row is read at each call and not when the lambda is made, so the same lambda
    // serves transfer 2 and, after the next choice, transfer 3.
    const auto celda = [w](const char *campo) {
        return w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(QString::fromLatin1(campo)))
            .data()
            .toString();
    };
    EXPECT_EQ(celda("BODE_COD"), QStringLiteral("02"));
    EXPECT_EQ(celda("TRAN_BODDES"), QStringLiteral("01"));
    elija(w, 3);
    EXPECT_FALSE(marcada(w, "TRAN_CONFIRMA"));
    EXPECT_EQ(celda("TRAN_BODDES"), QStringLiteral("03"));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaTrasladosTest, EachChoiceSearchesItsColumnAndTheDateOneTheDayTyped)
{
    tres_traslados();
    auto *w = abra<Tfbusctraslado>();
    ASSERT_NE(w, nullptr);
    // The expected rows can be traced on the three transfers. 02/12/2026 is 2 December, the date
    // of transfer 3. REQ-150 without "any position" lists the references from there on: OP-7 and
    // REQ-100 sort before it, so REQ-200 alone remains. A text that is no date gives an empty list
    // and no message.
    const struct {
        const char *caso;
        int opcion;
        bool cualquiera;
        const char *texto;
        QStringList espera;
    } casos[] = {
        {"number anywhere", 0, true, "3", {"0000000003"}},
        {"date day first", 1, true, "02/12/2026", {"0000000003"}},
        {"date year first", 1, false, "2026/12/3", {"0000000002"}},
        {"a date of none", 1, true, "04/12/2026", {}},
        {"text in the date", 1, true, "diciembre", {}},
        {"concept without case or accents", 2, true, "PRODUCCION", {"0000000003"}},
        {"reference from it on", 3, false, "REQ-150", {"0000000002"}},
        {"a quote in the concept", 2, true, "x' or '1'='1", {}},
        {"a quote in the reference", 3, true, "'; delete from TRASFERENCIAS; --", {}},
        {"empty text lists all, by concept", 2, true, "", {"0000000002", "0000000003", "0000000001"}},
    };
    // One window serves all the cases, so each search also shows that nothing of the one before it
    // lingers.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, c.opcion, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(w), c.espera);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
    // After the searches with quotes the three transfers are still there and live: the typed text
    // was looked for as text and not run as part of the statement.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ANULADO = 'N'")), 3);
}

TEST_F(BusquedaTrasladosTest, ABranchUserSeesTransfersIntoItsWarehousesFromAnotherBranchsPrefix)
{
    // 01 is branch 1's warehouse, 02 branch 2's, 04 branch 3's.
    traslado({1, "ITA", "000001", QDate(2026, 12, 1), "02", "01", "De Itagüí a principal"});
    traslado({2, "ITA", "000002", QDate(2026, 12, 2), "02", "04", "De Itagüí a Rionegro"});
    traslado({3, "MED", "000003", QDate(2026, 12, 3), "01", "02", "De principal a Itagüí"});
    // Each expected list holds the transfers with the branch's warehouse at one end. For branch 1,
    // transfer 3 leaves 01 and transfer 1 enters it, while transfer 2 goes from 02 to 04 and is
    // left out. Branch 2 has 02 in all three, and branch 3 sees just the one that enters 04. The
    // searched lists are in another order because "De Itagüí" sorts before "De principal".
    const struct {
        int agencia;
        QStringList espera;
        QStringList principal;   // those of the list whose concept says "principal"
    } casos[] = {{1, {"MED000003", "ITA000001"}, {"ITA000001", "MED000003"}},
                 {2, {"MED000003", "ITA000002", "ITA000001"}, {"ITA000001", "MED000003"}},
                 {3, {"ITA000002"}, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agencia);
        // The branch is set before the window is opened, and each case opens its own window and
        // closes it.
        dm.agencia_usuario = c.agencia;
        auto *w = abra<Tfbusctraslado>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(lista(w), c.espera);
        // A search keeps to the branch as well (in the order of the concept).
        busque(w, 2, true, QStringLiteral("principal"));
        EXPECT_EQ(lista(w), c.principal);
        w->close();
    }
    dm.agencia_usuario = 0;
}

TEST_F(BusquedaTrasladosTest, WithoutTheRightToAnnulF3SaysSoAndTheSearchCloses)
{
    tres_traslados();
    // This user holds 31 but not 32, which the users who annul in the other tests hold as well.
    usuario(QStringLiteral("BODEGUERO"), false, {31});
    // A guarded pointer, because the window may be destroyed when it closes and the test still has
    // to ask about it.
    QPointer<Tfbusctraslado> w = abra<Tfbusctraslado>();
    ASSERT_FALSE(w.isNull());
    elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    // Lets the pending events run, so that a close left for the event loop is done before the
    // check. Either a destroyed or a hidden window counts as closed.
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(anulado(1), QStringLiteral("N"));
    // Four live ledger rows are two lines with a leaving and an entering row each, so the refused
    // key undid none of them.
    EXPECT_EQ(movimientos(1), 4);
    EXPECT_EQ(auditoria_traslado(1), QStringList{"I|ADMIN|"});
}

TEST_F(BusquedaTrasladosTest, F3AnnulsTheTransferAndTheDatabaseGivesBothWarehousesBackAndUndoesBothBooks)
{
    // Set before the voucher is written: the year 2020 lies before the transfer's 2026, and the
    // test needs voucher lines in both books to see them undone.
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    tres_traslados();
    // Taken after the first three transfers and before the fifth, so these are the stocks the
    // annulment has to bring back. The checks that they differ once transfer 5 is written keep the
    // later equality from passing on a transfer that moved nothing.
    const QString origen = existencia_en("01");
    const QString destino = existencia_en("02");
    traslado({5, "0000", "000005", QDate(2026, 12, 5)});
    contabilice(5, QDate(2026, 12, 5));
    // The voucher and its lines must exist beforehand, otherwise the zeros expected after the
    // annulment would prove nothing.
    ASSERT_EQ(comprobantes(5), 1);
    ASSERT_GT(lineas_comprobante(5, false), 0);
    ASSERT_GT(lineas_comprobante(5, true), 0);
    // 7 units left 01 and entered 02: a leaving and an entering row per line.
    EXPECT_NE(existencia_en("01"), origen);
    EXPECT_NE(existencia_en("02"), destino);
    ASSERT_EQ(movimientos(5), 4);
    usuario(QStringLiteral("BODEGUERO"), false, {31, 32});
    auto *w = abra<Tfbusctraslado>();
    ASSERT_NE(w, nullptr);
    elija(w, 5);

    // "No": nothing changes.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la traslado 0000000005?"});
    EXPECT_EQ(anulado(5), QStringLiteral("N"));
    EXPECT_EQ(movimientos(5), 4);

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    // The header's user becomes the one who annulled, in place of the one who wrote the transfer.
    EXPECT_EQ(filas(QStringLiteral("select TRAN_ANULADO, TRAN_USUARIO from TRASFERENCIAS where TRAN_ID = 5")), QStringList{"S|BODEGUERO"});
    EXPECT_EQ(w->id_actual(), 5);
    EXPECT_TRUE(marcada(w, "TRAN_ANULADO"));
    // Both warehouses are back, every ledger row of the transfer annulled, the voucher gone from both books.
    EXPECT_EQ(existencia_en("01"), origen);
    EXPECT_EQ(existencia_en("02"), destino);
    // The live rows fall to 0 while the ledger still has its 4: an annulment marks the rows with S
    // and keeps them.
    EXPECT_EQ(movimientos(5), 0);
    EXPECT_EQ(libro(5).size(), 4);
    for (const QString &fila : libro(5))
        EXPECT_TRUE(fila.endsWith(QStringLiteral("|S"))) << fila.toStdString();
    EXPECT_EQ(comprobantes(5), 0);
    EXPECT_EQ(lineas_comprobante(5, false), 0);
    EXPECT_EQ(lineas_comprobante(5, true), 0);
    EXPECT_EQ(auditoria_traslado(5), (QStringList{"I|ADMIN|", "A|BODEGUERO|"}));
    // The others are left alone.
    for (qint64 id : {1, 2, 3}) {
        EXPECT_EQ(anulado(id), QStringLiteral("N"));
        EXPECT_EQ(movimientos(id), 4);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();

    // Not an administrator: F3 on the annulled transfer asks nothing and does nothing.
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID = 5")), 1);
}

TEST_F(BusquedaTrasladosTest, TheReasonGoesToTheAuditRowOfTheAnnulmentInItsTransaction)
{
    tres_traslados();
    // Set before the search opens. With it on, F3 shows the reason panel first, and F5 is the key
    // that accepts the reason and leads to the question.
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<Tfbusctraslado>();
    ASSERT_NE(w, nullptr);
    elija(w, 2);

    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    EXPECT_EQ(QApplication::focusWidget(), w->EdRazon);
    // An empty reason: refused, nothing annulled.
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{"Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."});
    EXPECT_EQ(anulado(2), QStringLiteral("N"));

    // A reason and "No": nothing written, not even the reason.
    dialogs.clear();
    tecla(Qt::Key_F3);
    // The quotes inside the reason are there to check that the text reaches the audit row
    // unchanged.
    teclee(w->EdRazon, QStringLiteral("No llegó 'completo'"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(anulado(2), QStringLiteral("N"));
    EXPECT_EQ(auditoria_traslado(2), QStringList{"I|ADMIN|"});

    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("No llegó 'completo'"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la traslado 0000000002?"});
    EXPECT_EQ(anulado(2), QStringLiteral("S"));
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(auditoria_traslado(2), (QStringList{"I|ADMIN|", "A|ADMIN|No llegó 'completo'"}));
    // The reason is looked up by the document's kind and id, 13 being the kind also given to
    // GRABE_RAZON_AUDITORIA below. It comes back with the name of the user who annulled joined to
    // it.
    EXPECT_EQ(dm.razon_anulacion(13, 2), QStringLiteral("No llegó 'completo'. Anulado por:ADMIN"));
    EXPECT_EQ(movimientos(2), 0);

    // Annulled meanwhile by another user (with a reason of theirs): this user's annulment and reason
    // are not written at all.
    elija(w, 3);
    {
        // Committed after the row was chosen, so the window still holds transfer 3 as live when F3
        // is pressed.
        db::Transaction tr(admin);
        db::Statement(tr, QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S', TRAN_USUARIO = 'OTRO' where TRAN_ID = 3")).execute();
        db::Statement(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(13, 3, 'A', 'La del otro', null)")).execute();
        tr.commit();
    }
    // Read after the other user's commit, so it already contains their annulment and reason.
    // Equality later means that this user added no row at all.
    const QStringList antes = auditoria_traslado(3);
    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("La mía"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(auditoria_traslado(3), antes);
    EXPECT_EQ(filas(QStringLiteral("select TRAN_ANULADO, TRAN_USUARIO from TRASFERENCIAS where TRAN_ID = 3")), QStringList{"S|OTRO"});
    EXPECT_EQ(w->id_actual(), 3);
    // The refused annulment still leaves the grid up to date: the same transfer is current and now
    // shows as annulled.
    EXPECT_TRUE(marcada(w, "TRAN_ANULADO"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BusquedaTrasladosTest, AnAdministratorDeletesAnAnnulledTransferStartingOnNo)
{
    tres_traslados();
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 1"));
    // The test changes just the header's flag, and the database itself annuls the ledger rows:
    // none of the four is live, yet all four are still there to be deleted later.
    ASSERT_EQ(movimientos(1), 0);
    ASSERT_EQ(libro(1).size(), 4);

    // Not an administrator, with the right to annul: nothing asked, nothing deleted.
    usuario(QStringLiteral("BODEGUERO"), false, {31, 32});
    auto *w = abra<Tfbusctraslado>();
    ASSERT_NE(w, nullptr);
    elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID = 1")), 1);
    w->close();

    usuario(QStringLiteral("ADMIN"), true);
    w = abra<Tfbusctraslado>();
    ASSERT_NE(w, nullptr);
    elija(w, 1);
    // The first pass queues no answer and the second cancels the question. In both, No is the
    // default button and the transfer stays.
    for (const bool esc : {false, true}) {
        dialogs.clear();
        if (esc)
            dialogs.expectCancel();
        tecla(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
                  QStringList{"Esta seguro de eliminar completamente el traslado 0000000001?"});
        EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID = 1")), 1);
    }
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID = 1")), 0);
    // The deletion takes the lines and the ledger rows along with the header, while the audit rows
    // outlive the transfer and end with the deletion's own D row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS_DETALLE where TRAN_ID = 1")), 0);
    EXPECT_TRUE(libro(1).isEmpty());
    EXPECT_EQ(auditoria_traslado(1).last(), QStringLiteral("D|ADMIN|"));
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003"}));
    // A live transfer is annulled, not deleted, even by an administrator.
    elija(w, 3);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la traslado 0000000003?"});
    EXPECT_EQ(anulado(3), QStringLiteral("S"));
    // The four ledger rows are still there, which tells this annulment from the deletion of
    // transfer 1, whose ledger ended empty.
    EXPECT_EQ(libro(3).size(), 4);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BusquedaTrasladosTest, TheSearchIsRegisteredAndOpensAsTheMenuOpensIt)
{
    tres_traslados();
    EXPECT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfbusctraslado")));
    // Opened by its registered name and not by its type, so the window has to be found afterwards
    // among the visible ones and cast before its list can be read.
    abra_pantalla(QStringLiteral("Tfbusctraslado"));
    auto *w = qobject_cast<Tfbusctraslado *>(visible("Tfbusctraslado"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003", "0000000001"}));
}

}  // namespace busqueda_traslados
