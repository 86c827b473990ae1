#pragma once

// The main data module over a fresh copy of the demo company, with recording dialogs and a status
// line, and helpers to set configuration values the way an administrator would.

#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "support/location.h"
#include "support/qtprint.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

class LocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        dm.setStatusLine(&linea);
        ASSERT_EQ(fdm, &dm);
    }
    void TearDown() override
    {
        dm.setStatusLine(nullptr);
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }

    static void today(const QDate &d) { db::Clock::fix(QDateTime(d, QTime(10, 0))); }

    // Writes a configuration value (inserting the row when missing) and reloads the cache.
    void setConfig(const char *modulo, const char *categoria, const char *propiedad, const QString &valor)
    {
        loc.exec(loc.companyPath(),
                 "update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                 "values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
                 {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad), valor});
        dm.cargue_configuracion();
    }
    void removeConfig(const char *modulo, const char *categoria, const char *propiedad)
    {
        loc.exec(loc.companyPath(),
                 "delete from CONFIGURACION where CONF_MODULO = ? and CONF_CATEGORIA = ? and CONF_PROPIEDAD = ?",
                 {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)});
        dm.cargue_configuracion();
    }

    // Shows `w` as the active window.
    static bool activate(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }

    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    ui::StatusLine linea;
};
