// Closing the program does not lose work: whatever closes the main window ("&Salir", Ctrl+S, its close
// box), each child window closes through its own close path, a screen with unsaved work asks, and
// "No" keeps the screen and the program open. Window titles are the screens' captions alone.

#include "shell/aplicacion.h"
#include "shell/defformato.h"
#include "shell/modformato.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "stock/entrada.h"
#include "support/programatest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

const QString kPregunta = QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?");

enum class Como { CtrlS, Salir, CajaCerrar };

struct Caso {
    const char *nombre;
    Como como;
};

class CierreBase : public ProgramaTest {
protected:
    Tfprincipal *abra_principal()
    {
        Tfprincipal *w = login();
        w->resize(1366, 700);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The layout of the general entries, its repetitions changed from 25 to 30 by typing.
    Tfmodformato *modifique_formato(Tfprincipal *w)
    {
        fdm->tipo_formato = 11;
        fdm->prefijo_formato = QStringLiteral("0000");
        auto *e = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
        QApplication::processEvents();
        EXPECT_NE(e, nullptr);
        if (!e)
            return nullptr;
        EXPECT_EQ(e->EdNroItems->text(), QStringLiteral("25"));
        e->EdNroItems->setFocus();
        e->EdNroItems->selectAll();
        QTest::keyClicks(e->EdNroItems, QStringLiteral("30"));
        return e;
    }
    void cierre(Tfprincipal *w, Como como)
    {
        switch (como) {
        case Como::CtrlS:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(w), Qt::Key_S,
                            Qt::ControlModifier);
            break;
        case Como::Salir: w->accion(QStringLiteral("Salir"))->trigger(); break;
        case Como::CajaCerrar: w->close(); break;
        }
        QApplication::processEvents();
    }
    int repeticiones() const
    {
        return loc.value(loc.companyPath(), "select FORM_NROITEMS from FORMATOS where TIDO_COD = 11 and PREF_PRE = '0000'").toInt();
    }
    int salidas() const
    {
        return loc.value(loc.companyPath(), QStringLiteral("select count(*) from auditoria where tido_cod = 199")).toInt();
    }
};

class CierreTest : public CierreBase, public ::testing::WithParamInterface<Caso> {};

TEST_P(CierreTest, AModifiedLayoutAsksAndNoKeepsTheProgramOpen)
{
    Tfprincipal *w = abra_principal();
    QPointer<Tfmodformato> e = modifique_formato(w);
    ASSERT_TRUE(e);

    dialogs.expectQuestion(ui::Answer::No);
    cierre(w, GetParam().como);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kPregunta});
    EXPECT_FALSE(w->cerrada());
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->EdNroItems->text(), QStringLiteral("30"));
    EXPECT_EQ(salidas(), 0) << "the program did not close: no exit row";

    // Saved with F2 afterwards: the 30 is kept.
    QTest::keyClick(e->EdNroItems, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(repeticiones(), 30);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

    // With nothing left unsaved the program closes without a question.
    dialogs.clear();
    cierre(w, GetParam().como);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->cerrada());
    EXPECT_EQ(salidas(), 1);
}

TEST_P(CierreTest, YesDropsTheChangesAndTheProgramCloses)
{
    Tfprincipal *w = abra_principal();
    // The item search beside the layout: it has nothing to ask and closes too.
    fdm->modo_consulta = true;
    QPointer<QWidget> busqueda = w->abra_pantalla(QStringLiteral("TFBuscarti"));
    QPointer<Tfmodformato> e = modifique_formato(w);
    ASSERT_TRUE(e && busqueda);

    dialogs.expectQuestion(ui::Answer::Yes);
    cierre(w, GetParam().como);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kPregunta});
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(w->cerrada());
    EXPECT_EQ(repeticiones(), 25);
    EXPECT_EQ(salidas(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(!e || !e->isVisible());
    EXPECT_TRUE(!busqueda || !busqueda->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cierres, CierreTest,
                         ::testing::Values(Caso{"CtrlS", Como::CtrlS}, Caso{"Salir", Como::Salir},
                                           Caso{"CloseBox", Como::CajaCerrar}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// A stock entry being typed (a concept and a line) and the program closed: the entry asks, "No" (the
// default) or Esc on the question keeps it with every typed value and the program open; "Sí" drops it
// and the program closes without writing an entry or a draft.
TEST_P(CierreTest, ATypedEntryAsksAndNoKeepsEveryTypedValue)
{
    Tfprincipal *w = abra_principal();
    const int entradas = loc.value(loc.companyPath(), "select count(*) from ENTRADAS").toInt();
    QPointer<Tfentrada> e = qobject_cast<Tfentrada *>(w->abra_pantalla(QStringLiteral("Tfentrada")));
    QApplication::processEvents();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->isVisible()) << dialogs.texts().join(" | ").toStdString();
    dialogs.clear();
    e->EdConcepto->setFocus();
    QTest::keyClicks(e->EdConcepto, QStringLiteral("Compra de contado"));
    e->DgDetalle->setFocus();
    QTest::keyClick(e->DgDetalle, Qt::Key_Insert);
    for (const auto &[campo, texto] : {std::pair{"ENDE_CODBAR", "100101"}, std::pair{"ENDE_CANT", "2"}}) {
        e->DgDetalle->setCurrentIndex(
            e->DgDetalle->model()->index(e->CDetalle->currentRow(), e->DgDetalle->columnOf(QString::fromLatin1(campo))));
        // Key by key to whatever has the focus: the first key opens the cell's editor.
        for (const char *k = texto; *k; ++k)
            QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*k)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_EQ(e->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("100101"))
        << dialogs.texts().join(" | ").toStdString();
    ASSERT_TRUE(e->trabajo_sin_grabar());
    const auto sigue = [&] {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->isVisible());
        EXPECT_FALSE(w->cerrada());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(e->EdConcepto->text(), QStringLiteral("Compra de contado"));
        EXPECT_EQ(e->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("100101"));
        EXPECT_EQ(e->CDetalle->text(QStringLiteral("ENDE_CANT")).trimmed().toDouble(), 2.0);
    };

    for (const bool esc : {false, true}) {
        dialogs.clear();
        if (esc)
            dialogs.expectCancel();
        else
            dialogs.expectQuestion(ui::Answer::No);
        cierre(w, GetParam().como);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kPregunta});
        EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No);
        sigue();
        EXPECT_EQ(salidas(), 0) << "the program did not close: no exit row";
    }

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    cierre(w, GetParam().como);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kPregunta});
    EXPECT_TRUE(w->cerrada());
    EXPECT_EQ(salidas(), 1);
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from ENTRADAS").toInt(), entradas);
}

class CierreEditorTest : public CierreBase {};

TEST_F(CierreEditorTest, ANewLayoutStartedAsksAndAnUntouchedOneDoesNot)
{
    // The exits' type without any layout: the demo's general one goes, so that the new layout is the
    // only one that could be stored.
    for (const char *tabla : {"FORMATO_DATOS", "FORMATO_LINEAS", "FORMATOS"})
        loc.exec(loc.companyPath(), QStringLiteral("delete from %1 where TIDO_COD = 12").arg(QLatin1String(tabla)));
    Tfprincipal *w = abra_principal();
    auto *nuevo = qobject_cast<Tfdefformato *>(w->abra_pantalla(QStringLiteral("Tfdefformato")));
    ASSERT_NE(nuevo, nullptr);
    QApplication::processEvents();
    // Untouched: its close box closes it without a question.
    nuevo->subWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->mdi()->subWindowList().isEmpty());

    // A type chosen and an item typed: the program's close asks, "No" keeps both.
    nuevo = qobject_cast<Tfdefformato *>(w->abra_pantalla(QStringLiteral("Tfdefformato")));
    ASSERT_NE(nuevo, nullptr);
    QApplication::processEvents();
    const int salida = nuevo->CbDocumento->findData(12);
    ASSERT_GE(salida, 0) << "the exits' type is an inventory document";
    nuevo->CbDocumento->setCurrentIndex(salida);
    nuevo->elija_documento(salida);
    ASSERT_TRUE(nuevo->isVisible()) << dialogs.texts().join(" | ").toStdString();
    nuevo->EdNroItems->setText(QStringLiteral("12"));
    dialogs.expectQuestion(ui::Answer::No);
    cierre(w, Como::CtrlS);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kPregunta});
    EXPECT_FALSE(w->cerrada());
    EXPECT_TRUE(nuevo->isVisible());

    // Its own Esc asks the same and, answered Yes, drops it; then the program closes at once.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    nuevo->EdNroItems->setFocus();
    QTest::keyClick(nuevo->EdNroItems, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kPregunta});
    dialogs.clear();
    cierre(w, Como::CtrlS);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->cerrada());
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from FORMATOS where TIDO_COD = 12").toInt(), 0);
}

TEST_F(CierreEditorTest, TitlesAreTheCaptionsAlone)
{
    // The application's names as the program sets them: no display name, which the platform would
    // append to every title; the display name falls back to the application's name.
    const QString nombre = QCoreApplication::applicationName();
    AplicacionVelquor::ponga_nombres();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Inventario Velquor"));
    QCoreApplication::setApplicationName(QStringLiteral("otro"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("otro")) << "a display name is set";
    QCoreApplication::setApplicationName(nombre);

    Tfprincipal *w = abra_principal();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventario Velquor 2016"));
    EXPECT_EQ(w->windowHandle()->title(), QStringLiteral("Inventario Velquor 2016"));
    const struct {
        const char *clase, *titulo;
    } casos[] = {
        {"TFBuscarti", "Busqueda de artículos"},
        {"Tfformatos", "Formatos de impresión"},
        {"Tflistalotes", "Lotes"},
        {"Tfdefformato", "Definición de formatos documentos"},
    };
    for (const auto &c : casos) {
        fdm->modo_consulta = true;
        QWidget *p = w->abra_pantalla(QString::fromLatin1(c.clase));
        ASSERT_NE(p, nullptr) << c.clase;
        QApplication::processEvents();
        EXPECT_EQ(p->windowTitle(), QString::fromUtf8(c.titulo));
        auto *sub = qobject_cast<QMdiSubWindow *>(p->parentWidget());
        ASSERT_NE(sub, nullptr) << c.clase;
        EXPECT_EQ(sub->windowTitle(), QString::fromUtf8(c.titulo));
        sub->close();
    }
}

}  // namespace
