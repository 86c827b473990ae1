// Qt's own windows in Spanish: the program's locale and Qt's Spanish translations, as the application
// installs them at start-up.

#include "shell/aplicacion.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The workstation's locale is passed in as an argument, so one run covers several workstations
// without touching the process default. A system that is not Spanish ends up with a Spanish locale
// whose symbols match its own: US English writes 2,520.50 and gets es_419, German writes 2.520,50
// and gets es_CO.
TEST(TraduccionesTest, TheProgramsLocaleIsSpanishWithTheWorkstationsNumberSymbols)
{
    const struct {
        QLocale sistema;
        const char *nombre;
        // The value has four integer digits on purpose: Spain's conventions group only from five
        // digits, so es_ES gives 2520,50 where es_CO gives 2.520,50.
        const char *numero;   // 2520.5 with two decimals
    } casos[] = {
        {QLocale::c(), "es_419", "2,520.50"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "es_419", "2,520.50"},
        {QLocale(QLocale::German, QLocale::Germany), "es_CO", "2.520,50"},
        // A Spanish workstation keeps its own locale, whatever its symbols.
        {QLocale(QLocale::Spanish, QLocale::Colombia), "es_CO", "2.520,50"},
        {QLocale(QLocale::Spanish, QLocale::Mexico), "es_MX", "2,520.50"},
        {QLocale(QLocale::Spanish, QLocale::Spain), "es_ES", "2520,50"},
    };
    for (const auto &c : casos) {
        const QLocale l = localidad_programa(c.sistema);
        EXPECT_EQ(l.name(), QLatin1String(c.nombre)) << c.sistema.name().toStdString();
        EXPECT_EQ(l.language(), QLocale::Spanish);
        EXPECT_EQ(l.monthName(12), QStringLiteral("diciembre"));
        EXPECT_EQ(l.toString(2520.5, 'f', 2), QLatin1String(c.numero)) << c.sistema.name().toStdString();
    }
}

class TraduccionesInstaladas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture owns the returned translator. If it is null, the fatal assertion skips the
        // test body, but TearDown still runs and copes with the empty pointer.
        traductor.reset(instale_traducciones_qt(nullptr));
        ASSERT_NE(traductor, nullptr) << "Qt's Spanish translations (qt6-translations-l10n) are not installed";
    }
    void TearDown() override
    {
        // Destroying a QTranslator also removes it from the application, so the next test starts
        // without it.
        traductor.reset();
        QLocale::setDefault(antes);
    }
    // Initialised while the fixture is constructed, before SetUp runs, so it holds the default
    // locale that TearDown puts back.
    QLocale antes;
    std::unique_ptr<QTranslator> traductor;
};

TEST_F(TraduccionesInstaladas, TheFileDialogSpeaksSpanish)
{
    QFileDialog d;
    // A native dialog has no Qt child widgets, and the lookups below would find no labels.
    d.setOption(QFileDialog::DontUseNativeDialog);
    // The mode decides the accept button's caption: saving gives "&Guardar", the translation of
    // "&Save".
    d.setAcceptMode(QFileDialog::AcceptSave);
    auto texto = [&](const char *nombre) {
        auto *l = d.findChild<QLabel *>(QLatin1String(nombre));
        // A missing label becomes a text that fails the comparison and names the label, instead of
        // a null dereference.
        return l ? l->text() : QStringLiteral("(no label %1)").arg(QLatin1String(nombre));
    };
    EXPECT_EQ(texto("lookInLabel"), QStringLiteral("Ver en:"));
    EXPECT_EQ(texto("fileNameLabel"), QStringLiteral("&Nombre de fichero:"));
    EXPECT_EQ(texto("fileTypeLabel"), QStringLiteral("Ficheros de tipo:"));
    QStringList botones;
    for (QPushButton *b : d.findChildren<QPushButton *>())
        botones << b->text();
    EXPECT_TRUE(botones.contains(QStringLiteral("&Guardar"))) << botones.join(u'|').toStdString();
    EXPECT_TRUE(botones.contains(QStringLiteral("Cancelar"))) << botones.join(u'|').toStdString();
    for (const char *ingles : {"&Save", "Save", "Cancel", "&Open"})
        EXPECT_FALSE(botones.contains(QLatin1String(ingles))) << ingles;
}

TEST_F(TraduccionesInstaladas, ThePrintDialogTheStandardButtonsAndTheCalendarSpeakSpanish)
{
    // The print dialogs and the preview, through the installed translator (a print dialog needs
    // a print system the test machine may lack).
    const struct {
        const char *contexto, *texto, *espanol;
    } casos[] = {
        {"QPrintDialog", "Print", "Imprimir"},
        {"QPrintDialog", "&Options >>", "&Opciones >>"},
        {"QPrintPreviewDialog", "Print Preview", "Previsualizar impresión"},
        {"QPageSetupWidget", "Portrait", "Vertical"},
        {"QPlatformTheme", "&Yes", "&Sí"},
    };
    // translate() hands back the source text when it finds no translation, so a missing entry
    // shows up as English in the failure.
    for (const auto &c : casos)
        EXPECT_EQ(QCoreApplication::translate(c.contexto, c.texto), QString::fromUtf8(c.espanol)) << c.texto;

    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(botones.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

    QCalendarWidget calendario;
    // The month button takes its text from the widget's locale rather than from the translator, so
    // this checks the default locale too.
    calendario.setSelectedDate(QDate(2026, 12, 12));
    auto *mes = calendario.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), QStringLiteral("diciembre"));
    // Qt numbers weekdays from 1, Monday.
    EXPECT_EQ(calendario.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
}

TEST_F(TraduccionesInstaladas, DeletingTheTranslatorTakesTheTranslationsOut)
{
    // Proves the translation is active first; otherwise the English text after the reset would
    // show nothing.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
    traductor.reset();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

}  // namespace
