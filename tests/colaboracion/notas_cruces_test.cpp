// Notes attached to a document and the crossings of documents, reached from the entry consultation
// with F12 and F8 as a user would.

#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/notasdoc.h"
#include "shell/principal.h"
#include "stock/dminv.h"
#include "stock/edtentrada.h"
#include "support/modal.h"
#include "support/programatest.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

namespace notas_cruces_test {

// Drives the notes and crossings screens with key presses and clicks in a logged-in main window,
// and checks the results in the screens' datasets and in the company database. A test usually
// picks an entry, opens its consultation by leaving the id in fdmInv, presses F8 or F12 there, and
// finds the new window by its type among the MDI children. The child screens can also be opened
// directly, but then fdm's document type and id must be filled in before abra_pantalla. Type 11
// goes with the entry's id throughout.
class NotasCrucesTest : public ProgramaTest {
protected:
    // Ids of zero or below are passed over. With no row left, min yields null and toInt turns it
    // into 0.
    int primera_entrada()
    {
        return loc.value(loc.companyPath(), QStringLiteral("select min(ENTR_ID) from ENTRADAS where ENTR_ID > 0")).toInt();
    }
    // Takes the first child of type T in the order the windows were created, or null when there is
    // none. With two windows of one type open the older one is returned, so tests close a screen
    // before opening it again.
    template <typename T>
    static T *hija(Tfprincipal *w)
    {
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (auto *p = qobject_cast<T *>(s->widget()))
                return p;
        return nullptr;
    }
    // The names are sorted so that two snapshots can be compared whatever order the windows were
    // opened in.
    static QStringList hijas(Tfprincipal *w)
    {
        QStringList out;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->widget())
                out << s->widget()->objectName();
        out.sort();
        return out;
    }
    // The entry's consultation screen, as the entry search opens it.
    Tfedtentrada *consulte_entrada(Tfprincipal *w, int id)
    {
        // The screen is opened by name alone, so the id has to be in place before the call.
        fdmInv->id_entrada = QString::number(id);
        w->abra_pantalla(QStringLiteral("Tfedtentrada"));
        QApplication::processEvents();
        return hija<Tfedtentrada>(w);
    }
    // A PDF of one page, written with Qt's own writer.
    QString pdf(const QString &nombre)
    {
        const QString ruta = carpeta.filePath(nombre);
        QPdfWriter escritor(ruta);
        QPainter p(&escritor);
        p.drawText(200, 200, QStringLiteral("Soporte de la entrada"));
        // QPdfWriter completes the file when painting ends, and callers read its bytes as soon as
        // they have the path.
        p.end();
        return ruta;
    }
    QTemporaryDir carpeta;
};

// The consultation shows the keys of the crossings and the notes as buttons, which open them too.
TEST_F(NotasCrucesTest, TheConsultationShowsItsCrossingAndNoteKeys)
{
    Tfprincipal *w = login();
    Tfedtentrada *e = consulte_entrada(w, primera_entrada());
    ASSERT_TRUE(e && e->abierta());
    const struct {
        QPushButton *boton;
        const char *texto;
        const char *abre;
    } casos[] = {{e->BtCruces, "F8: Cruces", "Tfcrucesdoc"}, {e->BtNotas, "F12: Notas", "Tfnotasdoc"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        ASSERT_NE(c.boton, nullptr);
        EXPECT_EQ(c.boton->text(), QString::fromLatin1(c.texto));
        // isVisibleTo asks whether the button would show if the entry window did, so the check
        // does not depend on the main window being on screen.
        EXPECT_TRUE(c.boton->isVisibleTo(e));
        EXPECT_TRUE(c.boton->isEnabled());
        c.boton->click();
        QApplication::processEvents();
        // Nothing closes the crossings before the second click, so the windows add up and the
        // check looks for one name among several.
        EXPECT_TRUE(hijas(w).contains(QString::fromLatin1(c.abre))) << hijas(w).join(u',').toStdString();
    }
}

TEST_F(NotasCrucesTest, ADocumentWithoutNotesListsEmptyAndF5AddsOneWithItsPdf)
{
    Tfprincipal *w = login();
    const int id = primera_entrada();
    Tfedtentrada *e = consulte_entrada(w, id);
    ASSERT_TRUE(e && e->abierta());
    QTest::keyClick(e, Qt::Key_F12);
    QApplication::processEvents();
    Tfnotasdoc *n = hija<Tfnotasdoc>(w);
    ASSERT_TRUE(n) << hijas(w).join(",").toStdString();
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Notas al documento"));
    EXPECT_EQ(n->tipo(), 11);
    EXPECT_EQ(n->id(), id);
    // The hand-off fields must be empty once the screen is up, or the next screen opened could
    // take up this document by mistake.
    EXPECT_TRUE(fdm->tipo_documento_consulta.isEmpty() && fdm->id_documento_consulta.isEmpty());
    EXPECT_EQ(n->QBusqnotad->recordCount(), 0);
    EXPECT_FALSE(n->VisorPdf->isLoaded());

    const QString archivo = pdf(QStringLiteral("soporte.pdf"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    bool grabada = false;
    // Registered before F5 because the window is modal and is worked from inside this callback. It
    // captures locals by reference, so the test has to wait for it before leaving the scope.
    cuando_aparezca_modal<Tfnvanotadoc>([&](Tfnvanotadoc *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Registrar Nota al documento"));
        EXPECT_EQ(d->tipo(), 11);
        EXPECT_EQ(d->id(), id);
        EXPECT_EQ(d->EdUsuario->text(), QStringLiteral("ADMIN"));
        // The internal type is not offered.
        EXPECT_EQ(d->CbTipo->findText(QStringLiteral("Control interno")), -1);
        // If the name were missing, findText would give -1 and clear the choice, which the
        // TIPONOTA check further down would catch.
        d->CbTipo->setCurrentIndex(d->CbTipo->findText(QStringLiteral("Soporte escaneado")));
        QTest::keyClicks(d->EdResumen, QStringLiteral("Factura del proveedor"));
        d->MmTexto->setPlainText(QStringLiteral("Llegó con la mercancía.\nSin novedad."));
        // "...": a file that is not a PDF is refused, then the PDF is taken.
        dialogs.expectFile(carpeta.filePath(QStringLiteral("no-es.pdf")));
        // Four plain bytes under a .pdf name: the refusal has to come from the content, not from
        // the extension.
        QFile otro(carpeta.filePath(QStringLiteral("no-es.pdf")));
        otro.open(QIODevice::WriteOnly);
        otro.write("hola");
        otro.close();
        QTest::mouseClick(d->BtArchivo, Qt::LeftButton);
        EXPECT_TRUE(d->archivo().isEmpty());
        dialogs.expectFile(archivo);
        QTest::mouseClick(d->BtArchivo, Qt::LeftButton);
        EXPECT_EQ(d->archivo(), bytes);
        EXPECT_TRUE(d->VisorPdf->isLoaded());
        QTest::keyClick(d->EdResumen, Qt::Key_F2);
        // Says only that the callback ran to its end. Whether the note was stored is checked by
        // the record count.
        grabada = true;
    });
    QTest::keyClick(n, Qt::Key_F5);
    // Waits at most 300 × 10 ms, about 3 seconds, and stops as soon as the callback has finished.
    for (int i = 0; i < 300 && !grabada; ++i)
        QTest::qWait(10);
    QApplication::processEvents();
    ASSERT_TRUE(grabada);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Warning).size(), 1) << "the file that is not a PDF";

    ASSERT_EQ(n->QBusqnotad->recordCount(), 1) << "the list is read again";
    n->QBusqnotad->first();
    EXPECT_EQ(n->QBusqnotad->text(QStringLiteral("USUARIO")).trimmed(), QStringLiteral("ADMIN"));
    EXPECT_EQ(n->QBusqnotad->text(QStringLiteral("TIPONOTA")), QStringLiteral("Soporte escaneado"));
    EXPECT_EQ(n->QBusqnotad->text(QStringLiteral("RESUMEN")), QStringLiteral("Factura del proveedor"));
    EXPECT_EQ(n->QBusqnotad->value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(n->MmTexto->toPlainText(), QStringLiteral("Llegó con la mercancía.\nSin novedad."));
    // The PDF shown from "pdf<type>.pdf" in the installation folder.
    const QString escrito = loc.installFolder() + QStringLiteral("/pdf2.pdf");
    EXPECT_EQ(n->VisorPdf->fileName(), escrito);
    EXPECT_TRUE(n->VisorPdf->isLoaded());
    QFile copia(escrito);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), bytes);
    // The row keeps the path the user chose, not that of the copy the viewer shows.
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select NODO_IMAGEN from NOTAS_DOCUMENTO")).toString(), archivo);

    // A note without type or file, then Esc. Before it is typed, F2 on the empty note (blanks
    // alone are nothing either) is refused and the cursor goes back to the note's line.
    bool vacia_rechazada = false;
    cuando_aparezca_modal<Tfnvanotadoc>([&](Tfnvanotadoc *d) {
        // Drops the warning about the refused file, so that the list compared below holds the
        // empty note's alone.
        dialogs.clear();
        d->MmTexto->setPlainText(QStringLiteral("  \n "));
        // The focus starts in the text, so finding it in EdResumen afterwards proves that the
        // refusal moved it.
        d->MmTexto->setFocus();
        QTest::keyClick(d->MmTexto, Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Warning), QStringList{kNotaVacia});
        EXPECT_TRUE(d->isVisible()) << "the empty note closed the window";
        EXPECT_EQ(d->focusWidget(), d->EdResumen);
        vacia_rechazada = true;
        QTest::keyClicks(d->EdResumen, QStringLiteral("Solo texto"));
        QTest::keyClick(d->EdResumen, Qt::Key_F2);
    });
    QTest::keyClick(n, Qt::Key_F5);
    for (int i = 0; i < 300 && n->QBusqnotad->recordCount() < 2; ++i)
        QTest::qWait(10);
    EXPECT_EQ(n->QBusqnotad->recordCount(), 2) << "the empty note was not stored, the typed one was";
    EXPECT_TRUE(vacia_rechazada);
    n->QBusqnotad->last();
    // The first note left its PDF in the viewer; moving to a note without a file must unload it.
    EXPECT_FALSE(n->VisorPdf->isLoaded());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    QTest::keyClick(n, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(hija<Tfnotasdoc>(w));
}

TEST_F(NotasCrucesTest, LongNotesListWhole)
{
    // Texts of a few kilobytes (a note pasted from a letter) and of more than the first blocks the
    // list keeps its rows in.
    const int id = primera_entrada();
    QStringList textos;
    for (int largo : {3000, 8000, 20000, 70000}) {
        QString t;
        // The running number makes each piece different, so a block lost, repeated or swapped
        // changes the text. Sizes count UTF-16 units, and the accented letters take more bytes
        // than that in UTF-8.
        for (int i = 0; t.size() < largo; ++i)
            t += QStringLiteral("línea %1 de la nota, con tildes y eñes. ").arg(i);
        t.truncate(largo);
        textos << t;
        loc.exec(loc.companyPath(),
                 QStringLiteral("insert into NOTAS_DOCUMENTO (NODO_ID, TIDO_COD, NODO_IDDOC, NODO_TIPO, NODO_RESUMEN, NODO_TEXTO) "
                                "values (?, 11, ?, 1, ?, ?)"),
                 {1000 + largo, id, QStringLiteral("Nota de %1").arg(largo), t});
    }
    Tfprincipal *w = login();
    fdm->tipo_documento_consulta = QStringLiteral("11");
    fdm->id_documento_consulta = QString::number(id);
    w->abra_pantalla(QStringLiteral("Tfnotasdoc"));
    Tfnotasdoc *n = hija<Tfnotasdoc>(w);
    ASSERT_TRUE(n);
    ASSERT_EQ(n->QBusqnotad->recordCount(), textos.size());
    for (int i = 0; i < textos.size(); ++i) {
        // Row i is compared with text i, so the list has to come in the order of insertion, which
        // is also that of the ids: 4000, 9000, 21000, 71000.
        n->QBusqnotad->setCurrentRow(i);
        EXPECT_EQ(n->MmTexto->toPlainText(), textos[i]) << i;
    }
}

TEST_F(NotasCrucesTest, CrossingsListBothWaysAndF4OpensOnlyTheTypesThatHaveAScreen)
{
    Tfprincipal *w = login();
    const int id = primera_entrada();
    // The entry came from supplier quotation 77 (a type whose screen is not part of the program).
    loc.exec(loc.companyPath(), QStringLiteral("update ENTRADAS set ENTR_TIPOREF = 25, ENTR_IDREF = 77 where ENTR_ID = ?"), {id});
    // One string with prefix and number joined by a bar, compared at the end with the crossing's
    // two columns.
    const QStringList numero =
        loc.rows(loc.companyPath(), QStringLiteral("select PREF_PRE, ENTR_NUMERO from ENTRADAS where ENTR_ID = ?"), {id}, true);

    Tfedtentrada *e = consulte_entrada(w, id);
    ASSERT_TRUE(e && e->abierta());
    QTest::keyClick(e, Qt::Key_F8);
    QApplication::processEvents();
    Tfcrucesdoc *c = hija<Tfcrucesdoc>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Cruces de documentos"));
    EXPECT_EQ(c->tipo(), 11);
    ASSERT_EQ(c->QCrucesdoc->recordCount(), 1);
    c->QCrucesdoc->first();
    EXPECT_EQ(c->QCrucesdoc->value(QStringLiteral("TIPODES")).toInt(), 25);
    EXPECT_EQ(c->QCrucesdoc->value(QStringLiteral("ID")).toInt(), 77);
    // The use is told from the listed document's side: the quotation is the entry's origin, while
    // the quotation's own list shows the entry as USO.
    EXPECT_EQ(c->QCrucesdoc->text(QStringLiteral("USOORI")).trimmed(), QStringLiteral("ORIGEN"));
    const QStringList antes = hijas(w);
    QTest::keyClick(c, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(hijas(w), antes) << "no screen for the type: nothing opens";
    // Enter on the grid is the other way to ask for the document, and it must be refused as F4 is.
    c->GrCruces->setFocus();
    QTest::keyClick(c->GrCruces, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(hijas(w), antes);
    QTest::keyClick(c, Qt::Key_Escape);
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    // The entry window must be gone, or the search after the last F4 would find this one and prove
    // nothing.
    ASSERT_TRUE(hijas(w).isEmpty());

    // From the quotation's side the entry is listed, and F4 consults it.
    fdm->tipo_documento_consulta = QStringLiteral("25");
    fdm->id_documento_consulta = QStringLiteral("77");
    w->abra_pantalla(QStringLiteral("Tfcrucesdoc"));
    c = hija<Tfcrucesdoc>(w);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->QCrucesdoc->recordCount(), 1);
    c->QCrucesdoc->first();
    EXPECT_EQ(c->QCrucesdoc->value(QStringLiteral("TIPODES")).toInt(), 11);
    EXPECT_EQ(c->QCrucesdoc->text(QStringLiteral("USOORI")).trimmed(), QStringLiteral("USO"));
    // first() may not be called on an empty list, so the size is asserted before it.
    ASSERT_EQ(numero.size(), 1);
    EXPECT_EQ(c->QCrucesdoc->text(QStringLiteral("PREFIJO")).trimmed() + u'|' + c->QCrucesdoc->text(QStringLiteral("NUMERO")).trimmed(),
              numero.first());
    QTest::keyClick(c, Qt::Key_F4);
    QApplication::processEvents();
    Tfedtentrada *abierta = hija<Tfedtentrada>(w);
    ASSERT_TRUE(abierta);
    EXPECT_TRUE(abierta->abierta());
    EXPECT_EQ(abierta->id_documento(), id);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

TEST_F(NotasCrucesTest, ADocumentWithNothingCrossedListsNothing)
{
    Tfprincipal *w = login();
    // An entry, another type and type 0, each with an id expected to have no crossings.
    for (const char *tipo : {"11", "31", "0"}) {
        SCOPED_TRACE(tipo);
        fdm->tipo_documento_consulta = QString::fromLatin1(tipo);
        fdm->id_documento_consulta = QStringLiteral("999999");
        w->abra_pantalla(QStringLiteral("Tfcrucesdoc"));
        Tfcrucesdoc *c = hija<Tfcrucesdoc>(w);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->QCrucesdoc->recordCount(), 0);
        // With no current row F4 must do nothing; an error it raised would show in errorTexts
        // after the loop.
        QTest::keyClick(c, Qt::Key_F4);
        // Closes the screen before the next round, so that hija finds the new window and not this
        // one.
        c->leave();
        QApplication::processEvents();
    }
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

}  // namespace notas_cruces_test
