#pragma once

// The real program body started against a fresh copy of the demo location, with recording dialogs
// and a fixed clock: what the tests of screens reached from the main window stand on.

#include "programa.h"

#include "platform/db/clock.h"
#include "platform/files/scramble.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/location.h"
#include "support/qtprint.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ProgramaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    }
    void TearDown() override
    {
        programa.reset();
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }

    // Starts the program body with a command line and runs the first activation.
    Tfprincipal *start(const QStringList &parametros)
    {
        programa.reset();
        programa = std::make_unique<Programa>(parametros, false);
        Tfprincipal *w = programa->principal();
        w->FormActivate();
        return w;
    }
    // Starts logged in as `usuario` in company 001 and expects a good start.
    Tfprincipal *login(const QString &usuario = QStringLiteral("ADMIN"))
    {
        Tfprincipal *w = start(parametros(usuario));
        EXPECT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
        dialogs.clear();
        return w;
    }
    // Logs in as `usuario` and shows the main window at 1366 x 700, active; nullptr (with a failure)
    // when it does not come up.
    Tfprincipal *login_en_pantalla(const QString &usuario = QStringLiteral("ADMIN"))
    {
        Tfprincipal *w = login(usuario);
        if (!w) {
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        w->resize(1366, 700);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) {
            ADD_FAILURE() << "the main window never became active";
            return nullptr;
        }
        return w;
    }
    // Triggers the main menu's action `nombre`; false (with a failure) when it is missing or greyed.
    static bool dispare_menu(Tfprincipal *w, const QString &nombre)
    {
        QAction *accion = w->accion(nombre);
        if (!accion || !accion->isEnabled()) {
            ADD_FAILURE() << "menu action " << nombre.toStdString() << (accion ? " is greyed" : " is missing");
            return false;
        }
        accion->trigger();
        return true;
    }
    static QStringList parametros(const QString &usuario = QStringLiteral("ADMIN"),
                                  const QString &compania = QStringLiteral("001"))
    {
        return {QStringLiteral("ENTRADA"), usuario, compania, files::scramblePassword(claveDemo(usuario))};
    }
    // The demo users' passwords (the README gives them); any other user gets one that matches nobody.
    static QString claveDemo(const QString &usuario)
    {
        if (usuario == QLatin1String("ADMIN"))
            return QStringLiteral("velquor");
        if (usuario == QLatin1String("BODEGUERO"))
            return QStringLiteral("bodega");
        return QStringLiteral("sin-clave");
    }
    QStringList errorTexts() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }
    QStringList informationTexts() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }

    TestLocation loc;
    ui::RecordingDialogs dialogs;
    std::unique_ptr<Programa> programa;
};
