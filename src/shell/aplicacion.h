#pragma once

#include <QApplication>
#include <QLocale>

class QTranslator;

// The application object: errors that escape an event handler end in the main data module's handler
// (Tfdm::ENoManejada) instead of ending the program.
class AplicacionVelquor : public QApplication {
public:
    AplicacionVelquor(int &argc, char **argv);
    // The names of the running application object (QCoreApplication's static setters).
    static void ponga_nombres();
    bool notify(QObject *receiver, QEvent *event) override;
};

// Qt's own windows (the file and print dialogs, calendars, the standard buttons) speak Spanish: the
// program's locale is Spanish and Qt's Spanish translations are installed.
//
// The locale decides month and day names and the number symbols the program formats with. A Spanish
// workstation keeps its own; any other gets Spanish names with the number symbols closest to its own:
// Colombia's ("2.520,50") where the decimal point is a comma, Latin America's ("2,520.50") elsewhere.
QLocale localidad_programa(const QLocale &sistema = QLocale::system());

// Installs Qt's Spanish translations (qtbase_es from Qt's translations folder) in the application and
// makes localidad_programa() the default locale; widgets made afterwards take both. Returns the
// installed translator, owned by `dueno` (deleting it takes the translations out again), or null
// when the translations are not installed (Debian's qt6-translations-l10n): the dialogs then stay in
// English and nothing else changes.
QTranslator *instale_traducciones_qt(QObject *dueno);
