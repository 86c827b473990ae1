// Closing an entry never drops what was typed without a question: Esc, "ESC: Cancelar" and the
// sub-window's close box ask "Si cancela ahora perderá los datos no grabados, continuar?" with "No" as
// the default; "No", or Esc on the question, keeps every typed value; "Sí" closes the screen and its
// sub-window and writes nothing. An entry with nothing typed closes at once, without a question.

#include "entrada_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

namespace {

using namespace entrada_fixture;

const QString kPregunta = QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?");

enum class Cierre { Esc, Cancelar, CajaCerrar };
enum class Trabajo { Linea, Concepto, Observaciones, LineaDigitandose };

struct Caso {
    const char *nombre;
    Cierre cierre;
    Trabajo trabajo;
};

class CierreEntrada : public EntradaTest {
protected:
    void TearDown() override
    {
        // What a test leaves typed is dropped when its windows close.
        dialogs.clearScript();
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        if (area_)
            area_->closeAllSubWindows();
        area_.reset();
        EntradaTest::TearDown();
    }

    // The entry in a sub-window of an MDI area, as the main window shows it.
    Tfentrada *abra_en_marco()
    {
        area_ = std::make_unique<QMdiArea>();
        area_->resize(1200, 700);
        auto *w = ui::ScreenBase::create<Tfentrada>();
        area_->addSubWindow(w);
        EXPECT_TRUE(activate(area_.get()));
        w->show();
        area_->setActiveSubWindow(w->subWindow());
        QApplication::processEvents();
        return w;
    }

    void escriba(Tfentrada *w, Trabajo t)
    {
        switch (t) {
        case Trabajo::Linea:
            digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("1000"));
            ASSERT_TRUE(poste_linea(w));
            w->EdConcepto->setFocus();
            break;
        case Trabajo::Concepto: digite(w->EdConcepto, QStringLiteral("Compra de contado"), false); break;
        case Trabajo::Observaciones:
            w->MmObs->setFocus();
            QTest::keyClicks(w->MmObs, QStringLiteral("Llego incompleta"));
            break;
        case Trabajo::LineaDigitandose:
            linea_nueva(w);
            en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100101"));
            en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("3"));
            ASSERT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert);
            break;
        }
        QApplication::processEvents();
    }

    // Every typed value is where it was typed.
    void sigue_escrito(Tfentrada *w, Trabajo t)
    {
        switch (t) {
        case Trabajo::Linea:
            ASSERT_EQ(w->CDetalle->recordCount(), 1);
            EXPECT_EQ(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QStringLiteral("ARTI_COD"))).toString().trimmed(),
                      QStringLiteral("100101"));
            EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QStringLiteral("ENDE_CANT")))),
                      db::Decimal(2));
            break;
        case Trabajo::Concepto: EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Compra de contado")); break;
        case Trabajo::Observaciones: EXPECT_EQ(w->MmObs->toPlainText(), QStringLiteral("Llego incompleta")); break;
        case Trabajo::LineaDigitandose:
            EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert) << "the line is still being typed";
            EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("100101"));
            EXPECT_EQ(valor(w, QStringLiteral("ENDE_CANT")), db::Decimal(3));
            break;
        }
    }

    static void cierre(Tfentrada *w, Cierre c)
    {
        switch (c) {
        case Cierre::Esc:
            w->EdConcepto->setFocus();
            tecla(w, Qt::Key_Escape);
            break;
        case Cierre::Cancelar: w->BtCancelar->click(); break;
        case Cierre::CajaCerrar: w->subWindow()->close(); break;
        }
        QApplication::processEvents();
    }

    std::unique_ptr<QMdiArea> area_;
};

class CierreEntradaCasos : public CierreEntrada, public ::testing::WithParamInterface<Caso> {};

TEST_P(CierreEntradaCasos, AsksWithNoAsDefaultAndNoOrEscKeepEverythingTyped)
{
    const Caso &c = GetParam();
    QPointer<Tfentrada> w = abra_en_marco();
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->trabajo_sin_grabar());
    escriba(w, c.trabajo);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(w->trabajo_sin_grabar());

    // "No": the screen, its sub-window and every typed value stay.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    cierre(w, c.cierre);
    ASSERT_EQ(preguntas(), QStringList{kPregunta});
    EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(area_->subWindowList().size(), 1);
    sigue_escrito(w, c.trabajo);

    // Esc on the question (or Enter, its default) answers the same.
    for (const bool esc : {true, false}) {
        dialogs.clear();
        if (esc)
            dialogs.expectCancel();
        cierre(w, c.cierre);
        ASSERT_EQ(preguntas(), QStringList{kPregunta});
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        sigue_escrito(w, c.trabajo);
    }

    // "Sí": the screen closes whole, asked once, and nothing is written, no draft either.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    cierre(w, c.cierre);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{kPregunta});
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(area_->subWindowList().isEmpty()) << "no empty frame is left";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE")), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// Esc with a line being typed is about that line alone (EscWhileALineIsTyped… in the screen's tests), so
// the line being typed is closed by the button and the close box here.
INSTANTIATE_TEST_SUITE_P(
    Cierres, CierreEntradaCasos,
    ::testing::Values(Caso{"EscLine", Cierre::Esc, Trabajo::Linea}, Caso{"EscConcept", Cierre::Esc, Trabajo::Concepto},
                      Caso{"EscNotes", Cierre::Esc, Trabajo::Observaciones},
                      Caso{"CancelButtonLine", Cierre::Cancelar, Trabajo::Linea},
                      Caso{"CancelButtonConcept", Cierre::Cancelar, Trabajo::Concepto},
                      Caso{"CloseBoxLine", Cierre::CajaCerrar, Trabajo::Linea},
                      Caso{"CloseBoxConcept", Cierre::CajaCerrar, Trabajo::Concepto},
                      Caso{"CloseBoxNotes", Cierre::CajaCerrar, Trabajo::Observaciones},
                      Caso{"CloseBoxLineBeingTyped", Cierre::CajaCerrar, Trabajo::LineaDigitandose}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(CierreEntrada, NothingTypedClosesWithoutAQuestionByEveryPath)
{
    for (const Cierre c : {Cierre::Esc, Cierre::Cancelar, Cierre::CajaCerrar}) {
        SCOPED_TRACE(int(c));
        QPointer<Tfentrada> w = abra_en_marco();
        ASSERT_TRUE(w);
        dialogs.clear();
        cierre(w, c);
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_TRUE(area_->subWindowList().isEmpty()) << "no empty frame is left";
    }
}

TEST_F(CierreEntrada, AfterASaveTheNextEntryClosesWithoutAQuestion)
{
    Registro impresion(QStringLiteral("Tfimprentrada"), [] {});
    CierreVentanas impresa(QStringLiteral("Tfimprentrada"));
    QPointer<Tfentrada> w = abra_en_marco();
    ASSERT_TRUE(w);
    digite(w->EdConcepto, QStringLiteral("Compra de contado"));
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("1000"));
    ASSERT_TRUE(poste_linea(w));
    tecla(w, Qt::Key_F2);
    impresa.detenga();
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(entradas_registradas(), 1);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->trabajo_sin_grabar()) << "the next entry starts clean";
    dialogs.clear();
    cierre(w, Cierre::Esc);
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}

}  // namespace
