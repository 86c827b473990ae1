#pragma once

// What the tests of third parties stand on: a fresh copy of the demo company, the main data module
// connected to it with a status line, the item and third parties data modules, the recording dialogs
// and a fixed clock; helpers that write configuration values, third parties and their role rows the
// way the program's own screens and the documents of other areas leave them.

#include "items/dmart.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "support/location.h"
#include "support/qtprint.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

inline void PrintTo(const db::Decimal &d, std::ostream *os) { *os << d.toPlainString().toStdString(); }

inline db::Decimal dec(const char *texto) { return *db::Decimal::parse(QString::fromLatin1(texto)); }

class TercerosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.duracion_busquedas = 2000;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.setStatusLine(&linea);
        admin.params().database = loc.companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
        // The keys of third parties as the demo company has them.
        setConfigs({{"CONTABILIDAD", "TERCEROS", "PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT", "NO"},
                    {"CONTABILIDAD", "TERCEROS", "PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT", "NO"},
                    {"CONTABILIDAD", "TERCEROS", "CODIGO DE CIUDAD A SUGERIR", "05001"},
                    {"CONTABILIDAD", "TERCEROS", "CODIGO DE GRUPO PROVEEDORES", "01"},
                    {"COMPRAS", "FACTURAS", "PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO", "15"}});
        registrar_pantallas_terceros();
        ASSERT_EQ(fdm, &dm);
        ASSERT_EQ(fdmter, &ter);
    }
    void TearDown() override
    {
        dm.setStatusLine(nullptr);
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }

    struct Config {
        const char *modulo, *categoria, *propiedad;
        QString valor;
    };
    // Writes configuration values (inserting the rows when missing) and reloads the cache.
    void setConfigs(const QList<Config> &valores)
    {
        for (const Config &c : valores)
            admin.execute(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, "
                                         "CONF_VALOR) values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, "
                                         "CONF_PROPIEDAD)"),
                          {QString::fromUtf8(c.modulo), QString::fromUtf8(c.categoria), QString::fromUtf8(c.propiedad),
                           c.valor});
        dm.cargue_configuracion();
    }
    void setConfig(const char *modulo, const char *categoria, const char *propiedad, const QString &valor)
    {
        setConfigs({{modulo, categoria, propiedad, valor}});
    }
    void borreConfig(const char *modulo, const char *categoria, const char *propiedad)
    {
        admin.execute(QStringLiteral("delete from CONFIGURACION where CONF_MODULO = ? and CONF_CATEGORIA = ? and CONF_PROPIEDAD = ?"),
                      {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)});
        dm.cargue_configuracion();
    }

    void exec(const QString &sql, const QVariantList &params = {}) { admin.execute(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return admin.selectValue(sql, params); }
    int cuenta(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // A third party of our own: flags "S"/"N", state "S" active.
    void tercero(const QString &nit, const QString &nombre, const QString &clie = QStringLiteral("N"),
                 const QString &prov = QStringLiteral("N"), const QString &estado = QStringLiteral("S"),
                 const QString &conductor = QStringLiteral("N"))
    {
        exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_TIPOID, TERC_CLIE, TERC_PROV, TERC_ESTADO, "
                            "TERC_CONDUCTOR) values (?, ?, 'J', ?, ?, ?, ?)"),
             {nit, nombre, clie, prov, estado, conductor});
    }
    // Its customer row.
    void cliente(const QString &nit, const QString &estado = QStringLiteral("A"), int vendedor = 3, int cobrador = 1,
                 const char *rtefte = "2.5", const char *rteiva = "15", const char *rteica = "0.7",
                 const char *rtcree = "0.4", const char *base = "1065000", const char *dtomax = "7.5",
                 const QVariant &cupo = QVariant::fromValue(dec("2500000")))
    {
        exec(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, VEND_COD, COBR_COD, CLIE_RTEFTE, CLIE_RTEIVA, "
                            "CLIE_RTEICA, CLIE_RTCREE, CLIE_RTFTEBASE, CLIE_DTOMAX, CLIE_CUPO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {nit, nit, estado, vendedor, cobrador, QVariant::fromValue(dec(rtefte)), QVariant::fromValue(dec(rteiva)),
              QVariant::fromValue(dec(rteica)), QVariant::fromValue(dec(rtcree)), QVariant::fromValue(dec(base)),
              QVariant::fromValue(dec(dtomax)), cupo});
    }
    // Its supplier row.
    void proveedor(const QString &nit, const QString &simplificado = QStringLiteral("N"), const char *retefte = "2.5",
                   const char *rteiva = "15", const char *rteica = "0.7", const char *rtcree = "0.4",
                   const char *base = "1065000", const char *baseIca = "300000")
    {
        exec(QStringLiteral("insert into PROVEEDORES (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO, PROV_RETEFTE, PROV_RTEIVA, "
                            "PROV_RTEICA, PROV_RTCREE, PROV_RTFTEBASE, PROV_RTICABASE) values (?, '01', ?, ?, ?, ?, ?, ?, ?)"),
             {nit, simplificado, QVariant::fromValue(dec(retefte)), QVariant::fromValue(dec(rteiva)),
              QVariant::fromValue(dec(rteica)), QVariant::fromValue(dec(rtcree)), QVariant::fromValue(dec(base)),
              QVariant::fromValue(dec(baseIca))});
    }

    QString warning() const { return linea.text(); }
    QStringList infos() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }
    QStringList warnings() const { return dialogs.texts(ui::RecordingDialogs::Kind::Warning); }
    QStringList errors() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }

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
    TfdmArt art;
    Tfdmter ter;
    ui::StatusLine linea;
    db::Connection admin{QStringLiteral("setup")};
};
