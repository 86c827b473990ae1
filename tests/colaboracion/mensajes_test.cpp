// Messages between users: the poll of the main window, the alert with its pages and colours, marking
// read, answering, and the message screen, on the real program and database.

#include "shell/dm.h"
#include "shell/mensajeria.h"
#include "shell/principal.h"
#include "support/programatest.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace mensajes_test {

// Exercises messaging from the stored row to the screen and back. Tests insert rows straight into
// MENSAJERIA, call the main window's poll by hand instead of waiting for its timer, and then check
// the alert, the stored read mark and the MDI children. The alert and the poll timer take turns:
// the timer stops while the alert is up and starts again when it closes. An answer passes the
// author and message id to the message screen through `fdm`, which must be empty again once that
// screen has taken them.
class MensajesTest : public ProgramaTest {
protected:
    // A message to `destino`, written by the owner as if `autor` had sent it; its id.
    int mensaje(const QString &autor, const QString &destino, const QString &texto, int nivel)
    {
        // Uses the `loc` connection because an insert through `fdm->Velquor` gets the connected
        // user as its author, as a later test shows, and could not pose as BODEGUERO.
        loc.exec(loc.companyPath(),
                 QStringLiteral("insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, "
                                "MENS_LEIDO) values (0, ?, ?, ?, ?, 'N')"),
                 {autor, destino, texto, nivel});
        // The insert passes 0 as the id, so the real one is read back as the highest. This holds
        // as long as ids grow and nothing else inserts in between.
        return loc.value(loc.companyPath(), QStringLiteral("select max(MENS_ID) from MENSAJERIA")).toInt();
    }
    QString leido(int id)
    {
        return loc.value(loc.companyPath(), QStringLiteral("select MENS_LEIDO from MENSAJERIA where MENS_ID = ?"), {id})
            .toString();
    }
    // Searches the main window's children, so it finds the alert even while hidden; tests can
    // fetch it before any message arrives.
    static Tfalertamensajes *alerta(Tfprincipal *w) { return w->findChild<Tfalertamensajes *>(); }
    // Object names of the widgets open in the MDI area; an empty list means that every screen has
    // closed.
    static QStringList hijas(Tfprincipal *w)
    {
        QStringList out;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->widget())
                out << s->widget()->objectName();
        return out;
    }
};

TEST_F(MensajesTest, TwoUnreadMessagesShowOneAlertWithAPageEachInTheirColours)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->revise_mensajes) << "the poll is installed";
    Tfalertamensajes *a = alerta(w);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isVisible()) << "the demo's messages are read: nothing pops up at the start";
    EXPECT_TRUE(w->TmMensajes->isActive());
    EXPECT_EQ(w->TmMensajes->interval(), 10000);

    // The angle brackets and ampersand are there to prove the escaping: the label must hold
    // `&lt;la&gt;` and `&amp;`, not live markup.
    const int alta = mensaje(QStringLiteral("BODEGUERO"), QStringLiteral("ADMIN"), QStringLiteral("Revise <la> bodega & el patio"), 1);
    const int normal = mensaje(QStringLiteral("BODEGUERO"), QStringLiteral("ADMIN"), QStringLiteral("Segundo aviso"), 3);
    // Unread but addressed to someone else. If the poll ignored the recipient, the alert would
    // have three pages instead of two.
    mensaje(QStringLiteral("ADMIN"), QStringLiteral("BODEGUERO"), QStringLiteral("No es para ADMIN"), 2);

    w->revise_mensajes();
    ASSERT_TRUE(a->isVisible());
    EXPECT_FALSE(w->TmMensajes->isActive()) << "the poll waits while the alert is up";
    EXPECT_TRUE(a->TmVisible->isActive());
    EXPECT_EQ(a->TmVisible->interval(), 30000) << "the alert closes itself after 30 seconds";
    ASSERT_EQ(a->mensajes().size(), 2);
    EXPECT_EQ(a->pagina(), 0);
    EXPECT_EQ(a->color_actual(), color_prioridad(1));
    EXPECT_EQ(color_prioridad(1), QColor(255, 170, 255));
    const QString texto = a->LbMensaje->text();
    EXPECT_TRUE(texto.startsWith(QString::number(alta) + QStringLiteral("<br><b>"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Revise &lt;la&gt; bodega &amp; el patio"))) << "the text is shown, not run as markup";
    EXPECT_TRUE(texto.contains(QStringLiteral("<br>De : ")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("<br>Haga clic para marcar como leído")));
    EXPECT_EQ((QStringList{a->BtAnterior->text(), a->BtSiguiente->text(), a->BtCerrar->text(), a->BtContestar->text()}),
              (QStringList{QStringLiteral("Anterior"), QStringLiteral("Siguiente"), QStringLiteral("Cerrar"),
                           QStringLiteral("Contestar al autor")}));

    // The second page, in light cyan, and back.
    QTest::mouseClick(a->BtSiguiente, Qt::LeftButton);
    EXPECT_EQ(a->pagina(), 1);
    // The main window keeps its own index of the message shown, which must move with the alert's
    // page.
    EXPECT_EQ(w->mensaje_actual, 1);
    // The second message has level 3, so this is the colour for that level.
    EXPECT_EQ(a->color_actual(), QColor(170, 255, 255));
    EXPECT_EQ(a->LbPagina->text(), QStringLiteral("2 / 2"));
    QTest::mouseClick(a->BtSiguiente, Qt::LeftButton);
    EXPECT_EQ(a->pagina(), 1) << "no page past the last";
    QTest::mouseClick(a->BtAnterior, Qt::LeftButton);
    EXPECT_EQ(a->pagina(), 0);

    // A click on the message marks the one shown read; the other waits for the next poll.
    QTest::mouseClick(a->LbMensaje, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(leido(alta), QStringLiteral("S"));
    EXPECT_EQ(leido(normal), QStringLiteral("N"));
    EXPECT_FALSE(loc.value(loc.companyPath(), QStringLiteral("select MENS_FECLEIDO from MENSAJERIA where MENS_ID = ?"), {alta})
                     .isNull())
        << "the database keeps when it was read";
    EXPECT_TRUE(w->TmMensajes->isActive()) << "closing the alert lets the poll go on";

    // The first message is now read, so this poll must bring back just the other one, as page one
    // of one.
    w->revise_mensajes();
    ASSERT_TRUE(a->isVisible());
    ASSERT_EQ(a->mensajes().size(), 1);
    EXPECT_EQ(a->actual()->id, normal);
    EXPECT_EQ(a->color_actual(), color_prioridad(3));
    // "Cerrar" leaves it unread.
    QTest::mouseClick(a->BtCerrar, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(leido(normal), QStringLiteral("N"));
    EXPECT_TRUE(w->TmMensajes->isActive());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

// Answering marks the message read, closes the alert and opens the message screen with the author
// already selected. The reply is stored with the id of the message it answers.
TEST_F(MensajesTest, AnsweringOpensTheMessageScreenWithTheAuthorChosenAndKeepsTheAnsweredId)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_TRUE(w);
    const int id = mensaje(QStringLiteral("BODEGUERO"), QStringLiteral("ADMIN"), QStringLiteral("¿Recibió el pedido?"), 2);
    w->revise_mensajes();
    Tfalertamensajes *a = alerta(w);
    ASSERT_TRUE(a && a->isVisible());
    EXPECT_EQ(a->color_actual(), QColor(255, 255, 170));

    QTest::mouseClick(a->BtContestar, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(leido(id), QStringLiteral("S"));
    ASSERT_EQ(hijas(w), QStringList{QStringLiteral("Tfmensaje")});
    // Taking the first subwindow is sound here because the check above proved that exactly one is
    // open.
    auto *m = qobject_cast<Tfmensaje *>(w->mdi()->subWindowList().first()->widget());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Mensaje instantáneo"));
    EXPECT_EQ(m->usuario_elegido(), QStringLiteral("BODEGUERO"));
    // The screen holds the answered id itself, so clearing the shared fields does not lose the
    // link that ends up in MENS_RESPUESTA.
    EXPECT_EQ(m->respuesta, id);
    EXPECT_TRUE(fdm->id_mensaje_respuesta.isEmpty() && fdm->autor_mensaje_respuesta.isEmpty()) << "read and cleared";
    // The history shows the messages with BODEGUERO only (the demo's two and this one).
    EXPECT_EQ(m->QHistmensaje->recordCount(), 3);

    m->EdMensaje->setFocus();
    m->EdMensaje->setText(QStringLiteral("Sí, ya llegó"));
    m->CbPrioridad->setCurrentIndex(1);   // Media
    QTest::keyClick(m->EdMensaje, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(hijas(w).isEmpty()) << "sent and closed";
    // Filtering on ids above the answered one leaves just the reply. The date is reduced to a
    // fixed word so that the comparison does not depend on the clock.
    const QStringList filas = loc.rows(
        loc.companyPath(),
        QStringLiteral("select MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, MENS_LEIDO, MENS_RESPUESTA, "
                       "iif(MENS_FECHA is null, 'sin fecha', 'fecha') from MENSAJERIA where MENS_ID > ? order by MENS_ID"),
        {id}, true);
    // Index 1 of the priority box is stored as level 2, and the reply starts unread for its
    // recipient.
    EXPECT_EQ(filas, QStringList{QStringLiteral("ADMIN|BODEGUERO|Sí, ya llegó|2|N|%1|fecha").arg(id)});
}

TEST_F(MensajesTest, TheMessageScreenSendsToTheUserChosenAndEscLeavesWithoutSending)
{
    Tfprincipal *w = login();
    ASSERT_TRUE(w->abra_pantalla(QStringLiteral("Tfmensaje")));
    auto *m = qobject_cast<Tfmensaje *>(w->mdi()->subWindowList().first()->widget());
    ASSERT_TRUE(m);
    // Zero means the screen was opened on its own and not as an answer to a message.
    EXPECT_EQ(m->respuesta, 0);
    ASSERT_GE(m->QUsuarios->recordCount(), 2);
    // ADMIN connected today (the login marks it); the history of all of ADMIN's messages.
    ASSERT_TRUE(m->QUsuarios->locate(QStringLiteral("USUARIO"), QStringLiteral("ADMIN")));
    EXPECT_EQ(m->QUsuarios->text(QStringLiteral("CONECTADO")), QStringLiteral("S"));
    // Moving the current row of the user list is what chooses the recipient, as the next check
    // confirms.
    ASSERT_TRUE(m->QUsuarios->locate(QStringLiteral("USUARIO"), QStringLiteral("BODEGUERO")));
    EXPECT_EQ(m->usuario_elegido(), QStringLiteral("BODEGUERO"));

    // Nothing typed: nothing is sent and the screen stays.
    QTest::keyClick(m->EdMensaje, Qt::Key_F2);
    EXPECT_EQ(hijas(w), QStringList{QStringLiteral("Tfmensaje")});
    EXPECT_EQ(dialogs.texts().size(), 1);

    // This text is typed but never sent; the count at the end looks for it to prove that Esc
    // stored nothing.
    QTest::keyClicks(m->EdMensaje, QStringLiteral("Inventario a las 3"));
    // Double click on the history shows the whole text; Esc hides the box and keeps the screen.
    m->QHistmensaje->first();
    // Called directly in place of the double click, after placing the history on its first row so
    // there is a message to show.
    m->muestre_mensaje();
    EXPECT_FALSE(m->GbMensaje->isHidden());
    // Esc depends on where the focus is: in the text box it hides the box, while in the message
    // field below it closes the whole screen.
    QTest::keyClick(m->MmMensaje, Qt::Key_Escape);
    EXPECT_TRUE(m->GbMensaje->isHidden());
    EXPECT_EQ(hijas(w), QStringList{QStringLiteral("Tfmensaje")});
    QTest::keyClick(m->EdMensaje, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(hijas(w).isEmpty());
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select count(*) from MENSAJERIA where MENS_MENSAJE = ?"),
                        {QStringLiteral("Inventario a las 3")})
                  .toInt(),
              0);
}

// These rules belong to the database and not to the screens, so the statements go straight through
// the program's own connection, `fdm->Velquor`.
TEST_F(MensajesTest, TheDatabaseNamesTheSenderAndOnlyTheReadMarkCanChange)
{
    login();
    // Sent by ADMIN through the program while claiming to be BODEGUERO: the sender is ADMIN.
    fdm->Velquor.execute(QStringLiteral("insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL) "
                                        "values (0, 'BODEGUERO', 'ADMIN', 'suplantado', 3)"));
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select MENS_AUTOR from MENSAJERIA where MENS_MENSAJE = 'suplantado'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("ADMIN"));
    EXPECT_THROW(fdm->Velquor.execute(QStringLiteral("update MENSAJERIA set MENS_MENSAJE = 'cambiado'")), db::DbError);
    EXPECT_THROW(fdm->Velquor.execute(QStringLiteral("delete from MENSAJERIA")), db::DbError);
    // The history of a user, both ways.
    const QStringList historia = loc.rows(
        loc.companyPath(), QStringLiteral("select EOS, REMITE, ID from HISTORIA_MENSAJES('BODEGUERO') order by ID"), {}, true);
    // The message inserted above is stored as ADMIN to ADMIN, so it stays out of this history. Had
    // the claimed author been kept, a third row would appear.
    EXPECT_EQ(historia, (QStringList{QStringLiteral("S|ADMIN|1"), QStringLiteral("E|ADMIN|2")}));
}

TEST_F(MensajesTest, ThePollDoesNothingWithoutTheCompanyDatabase)
{
    Tfprincipal *w = login();
    // An unread message for ADMIN must be waiting; otherwise the alert would stay hidden even with
    // the database open and the test would prove nothing.
    mensaje(QStringLiteral("BODEGUERO"), QStringLiteral("ADMIN"), QStringLiteral("x"), 1);
    fdm->cierre_conexiones();
    // With the connections closed the poll must return quietly: no alert, no error dialog, and no
    // timer left running to try again.
    w->revise_mensajes();
    EXPECT_FALSE(alerta(w)->isVisible());
    EXPECT_FALSE(w->TmMensajes->isActive()) << "the timer stays stopped";
    EXPECT_TRUE(errorTexts().isEmpty());
}

}  // namespace mensajes_test
