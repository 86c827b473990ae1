#pragma once

// What the tests of a company stand on: a fresh copy of the demo company, the main data module
// connected to it as the administrator with a status line, an owner's (SYSDBA) connection to set up
// cases, the recording dialogs and a fixed clock; helpers that write configuration values and read
// back what the dialogs and the status line showed. An area's fixture derives from CompanyTest,
// sets the options below in its constructor when it needs the module otherwise, and adds its own
// keys, data modules and screens after calling CompanyTest::SetUp().

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "support/location.h"
#include "support/qtprint.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "support/decimal_texto.h"

#include <gtest/gtest.h>

#include <ostream>


class CompanyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- options, set in the derived fixture's constructor ------------------------------------------
    // The time the clock is held at; an invalid one leaves the clock running (a test fixes it itself).
    QDateTime reloj{QDate(2026, 12, 12), QTime(9, 30)};
    // The user of the program is an administrator.
    bool administrador = true;
    // The searches' wait in milliseconds; 0 leaves the module's own.
    int duracion_busquedas = 0;
    // The owner's connection `admin` is opened (the helpers below then write through it).
    bool conexion_admin = true;

    // --- configuration ------------------------------------------------------------------------------
    struct Config {
        const char *modulo, *categoria, *propiedad;
        QString valor;
    };
    // Writes configuration values (inserting the rows when missing) as the owner and reloads the cache.
    void setConfigs(const QList<Config> &valores);
    void setConfig(const char *modulo, const char *categoria, const char *propiedad, const QString &valor)
    {
        setConfigs({{modulo, categoria, propiedad, valor}});
    }
    // Removes a configuration row and reloads the cache.
    void borreConfig(const char *modulo, const char *categoria, const char *propiedad);

    // --- the owner's SQL ----------------------------------------------------------------------------
    void exec(const QString &sql, const QVariantList &params = {});
    QVariant value(const QString &sql, const QVariantList &params = {});
    int cuenta(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // --- what the user was shown --------------------------------------------------------------------
    QString warning() const { return linea.text(); }
    QStringList infos() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }
    QStringList warnings() const { return dialogs.texts(ui::RecordingDialogs::Kind::Warning); }
    QStringList errors() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }

    // Shows `w` as the active window.
    static bool activate(QWidget *w);
    // Types into a box as a user does: focus it, select what it holds, type, Enter (which moves on).
    static void digite(QWidget *caja, const QString &texto, bool enter = true);
    // A key on the widget that has the focus.
    static void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Text typed key by key on whichever widget has the focus at each key.
    static void teclas(const QString &texto);

    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    ui::StatusLine linea;
    db::Connection admin{QStringLiteral("setup")};
};
