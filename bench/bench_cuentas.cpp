// A changed flag passed from an account to its 5,000 sub-accounts. Target: under 200 ms, the save
// included (one statement in the save's transaction, its commit included).
//
// Measured by turns on the same database, each turn flipping the centre flag of account 1195 whose
// sub-accounts are 50 accounts of six digits and 4,950 auxiliaries of eight, created as the new-account
// screen creates them (one insert each):
//   - the project, as the user gets it: F2 on the modify screen with the flag changed and the question
//     answered Yes (the account's update, the sub-accounts' statement, the commit, the account read
//     again);
//   - the project's statement alone (propague_banderas in a transaction of its own, with its commit);
//   - the reference: a bare update of the same 5,001 rows on the raw client layer, on the program's
//     connection, one statement and its commit.
// The summary prints each median, the reference's and the ratios.

#include "veredicto.h"
#include "medida.h"
#include "accounting/dmcnt.h"
#include "accounting/fichacuenta.h"
#include "accounting/modcuenta.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kSubcuentas = 50, kAuxiliares = 99;   // 50 + 50 x 99 = 5,000

void cree_subcuentas(db::Connection &admin)
{
    db::Transaction tr(admin);
    db::Statement s(tr, QStringLiteral("insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, "
                                       "CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO) values (?, ?, 'N', 'N', 'N', 0, 0, 'S', 'N')"));
    s.bindAll({QStringLiteral("1195"), QStringLiteral("FONDOS DE PRUEBA")});
    s.execute();
    for (int i = 0; i < kSubcuentas; ++i) {
        const QString sub = QStringLiteral("1195%1").arg(10 + i);
        s.bindAll({sub, QStringLiteral("FONDO %1").arg(sub)});
        s.execute();
        for (int j = 1; j <= kAuxiliares; ++j) {
            const QString aux = sub + QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'));
            s.bindAll({aux, QStringLiteral("AUXILIAR %1").arg(aux)});
            s.execute();
        }
    }
    tr.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);
    const int vueltas = qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA") ? 3 : 15;

    TestLocation loc;
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = loc.companyPath();
    admin.params().user = QStringLiteral("SYSDBA");
    admin.open();
    cree_subcuentas(admin);

    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();

    const int filas = admin.selectValue(QStringLiteral("select count(*) from CUENTAS where CUEN_COD starting with '1195'")).toInt();
    std::printf("account 1195 and its sub-accounts: %d rows\n", filas);

    cnt.cuenta_seleccionada = QStringLiteral("1195");
    auto *pantalla = ui::ScreenBase::create<Tfmodcuenta>();
    pantalla->show();

    auto centro_en = [&](const char *bandera) {
        return admin.selectValue(QStringLiteral("select count(*) from CUENTAS where CUEN_COD starting with '1195' and CUEN_CENTRO = ?"),
                                 {QString::fromLatin1(bandera)})
            .toInt();
    };
    bool error = false;
    std::vector<double> proyecto, sentencia, referencia;
    for (int v = 0; v < vueltas && !error; ++v) {
        const std::vector<double> t = medida::turno(v, {
            [&] {
                // The screen: the flag flipped, F2, Yes.
                pantalla->ChCentro->setFocus();
                QTest::keyClick(pantalla->ChCentro, Qt::Key_Space);
                const QString esperado = pantalla->ChCentro->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
                dialogs.expectQuestion(ui::Answer::Yes);
                const double s = cronometre([&] { QTest::keyClick(pantalla->EdNombre, Qt::Key_F2); });
                if (centro_en(esperado == QLatin1String("S") ? "S" : "N") != filas) {
                    std::fprintf(stderr, "the screen did not pass the flag to every sub-account: %s\n", qPrintable(dialogs.lastText()));
                    error = true;
                }
                return s;
            },
            [&] {
                const QString actual = admin.selectValue(QStringLiteral("select CUEN_CENTRO from CUENTAS where CUEN_COD = '1195'")).toString();
                const QString nuevo = actual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
                const double s = cronometre([&] {
                    db::Transaction tr(dm.Velquor);
                    propague_banderas(tr, false, QStringLiteral("1195"), QStringLiteral("N"), nuevo, QStringLiteral("N"));
                    tr.commit();
                });
                // Back as the screen left it.
                db::Transaction tr(dm.Velquor);
                propague_banderas(tr, false, QStringLiteral("1195"), QStringLiteral("N"), actual, QStringLiteral("N"));
                tr.commit();
                return s;
            },
            [&] {
                const QString actual = admin.selectValue(QStringLiteral("select CUEN_CENTRO from CUENTAS where CUEN_COD = '1195'")).toString();
                const QString nuevo = actual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
                auto bare = [&](const QString &valor) {
                    db::Transaction tr(dm.Velquor);
                    db::Statement s(tr, QStringLiteral("update CUENTAS set CUEN_TERCERO = ?, CUEN_CENTRO = ?, CUEN_RETENCION = ? "
                                                       "where CUEN_COD >= ? and CUEN_COD < ?"));
                    s.bindAll({QStringLiteral("N"), valor, QStringLiteral("N"), QStringLiteral("1195"), QStringLiteral("1196")});
                    s.execute();
                    tr.commit();
                };
                const double s = cronometre([&] { bare(nuevo); });
                bare(actual);
                return s;
            },
        });
        proyecto.push_back(t[0] * 1e3);
        sentencia.push_back(t[1] * 1e3);
        referencia.push_back(t[2] * 1e3);
    }
    delete pantalla;
    if (error) {
        std::printf("ERROR OCCURRED\n");
        return 1;
    }
    const double p = mediana(proyecto), s = mediana(sentencia), r = mediana(referencia);
    std::printf("a flag passed to %d sub-accounts (%d turns)\n", filas - 1, vueltas);
    veredicto::tiempo("F2 on the modify screen, Yes", p, 200, "bare update, one statement", r);
    std::printf("    the project's statement alone %.1f ms (ratio %.2f)\n", s, r > 0 ? s / r : 0.0);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
