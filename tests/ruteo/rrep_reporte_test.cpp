// The route sheets report driven by keys: the month it proposes, the message and close when there is
// nothing, the ranges widened only when both ends are empty, the branch of a user of a branch, the title
// typed or composed, the totals and the detail printed and read back from their PDF, the export of the
// twenty columns, and the pickers that fill the box double-clicked.

#include "ruteo/rrep_fixture.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "routesales/routesheets/rngruteros.h"
#include "shell/opcionesimpresion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using rrep_fixture::RrepTest;

const QString kSinDatosRuteros = QStringLiteral("No hay datos para el reporte.");

class RngRuterosTest : public RrepTest {
protected:
    void SetUp() override
    {
        RrepTest::SetUp();
        if (HasFatalFailure())
            return;
        db::Clock::fix(QDateTime(QDate(2014, 2, 10), QTime(9, 0)));
        // February 2014: two sheets of TKV123 (owner 890904567, route 1), one of SXL789 (owner 900456789)
        // on route 2, an annulled one; one sheet in March.
        exec(QStringLiteral("update or insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM) values (2, 'ENVIGADO') matching (RUTA_ID)"));
        const int a = factura(QStringLiteral("FV"), QStringLiteral("910001"), QDate(2014, 2, 3), QStringLiteral("901500100"), 250000);
        const int b = factura(QStringLiteral("FV"), QStringLiteral("910002"), QDate(2014, 2, 3), QStringLiteral("901500100"), 150000);
        const int c = factura(QStringLiteral("FV"), QStringLiteral("910003"), QDate(2014, 2, 12), QStringLiteral("901500100"), 80000);
        const int d = factura(QStringLiteral("FV"), QStringLiteral("910004"), QDate(2014, 2, 20), QStringLiteral("901500100"), 40000);
        const int e = factura(QStringLiteral("FV"), QStringLiteral("910005"), QDate(2014, 3, 2), QStringLiteral("901500100"), 10000);
        linea(a, 1, QStringLiteral("100101"), QStringLiteral("10"));   // 5 kg
        linea(a, 2, QStringLiteral("100201"), QStringLiteral("2"));    // 2 kg
        linea(b, 1, QStringLiteral("100101"), QStringLiteral("4"));    // 2 kg
        linea(c, 1, QStringLiteral("100201"), QStringLiteral("3"));    // 3 kg
        s1 = rutero(QStringLiteral("000801"), {a, b}, QDate(2014, 2, 3));
        s2 = rutero(QStringLiteral("000802"), {c}, QDate(2014, 2, 12));
        s3 = rutero(QStringLiteral("000803"), {d}, QDate(2014, 2, 20));
        exec(QStringLiteral("update RUTERO set RUTE_VEHICULO = 'SXL789', RUTE_RUTA = 2 where RUTE_ID = ?"), {s3});
        anulado = rutero(QStringLiteral("000804"), {}, QDate(2014, 2, 21), "N", "S");
        rutero(QStringLiteral("000805"), {e}, QDate(2014, 3, 2));
        exec(QStringLiteral("update RUTERO_DETALLE d set RUTD_VALOR = (select FACT_TOTAL from FACTURAS f where f.FACT_ID = d.RUTD_FACTID)"));
    }
    // Kept after it closes when asked, so that its last run can be read.
    Tfrngruteros *reporte(bool borrar = true) { return abra<Tfrngruteros>(borrar); }
    // F2 with the preview chosen in the print options: what it showed, read back from its PDF.
    Impreso imprima(Tfrngruteros *r, const QString &pdf)
    {
        Impreso impreso;
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        capture_vista_previa(impreso, pdf, pdf.chopped(4));
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return impreso;
    }
    // F4 into `archivo` (CSV): its lines.
    QStringList exporte(Tfrngruteros *r, const QString &archivo)
    {
        dialogs.expectFile(archivo, 1);
        QTest::keyClick(r->ETit, Qt::Key_F4);
        QApplication::processEvents();
        QFile f(archivo + QStringLiteral(".csv"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    int s1 = 0, s2 = 0, s3 = 0, anulado = 0;
};

TEST_F(RngRuterosTest, OpenedOnFebruaryTenthItProposesTheWholeMonth)
{
    Tfrngruteros *r = reporte();
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Reporte de ruteros"));
    EXPECT_EQ(r->EFecIni->date(), QDate(2014, 2, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2014, 2, 28));
    EXPECT_GE(r->width(), 382);
    EXPECT_GE(r->height(), 251);
    EXPECT_EQ(r->imprimir->text(), QStringLiteral("F2:Imprimir"));
    EXPECT_EQ(r->botonExportar->text(), QStringLiteral("F4: Exportar"));
    EXPECT_EQ(r->SpeedButton2->text(), QStringLiteral("Esc: Salir"));
    EXPECT_EQ(r->CkDetalle->text(), QStringLiteral("Detalle de comprobantes"));
    EXPECT_FALSE(r->CkDetalle->isChecked());
    EXPECT_EQ(r->EdVehiDesde->maxLength(), 8);
    EXPECT_EQ(r->EdVehiHasta->maxLength(), 8);
    // A user without a branch chooses among every branch, "Todas" first.
    EXPECT_TRUE(r->CboAgencia->isEnabled());
    EXPECT_EQ(r->CboAgencia->itemText(0), QStringLiteral("Todas"));
    EXPECT_EQ(r->CboAgencia->currentIndex(), 0);
}

// Nothing in the range: the message, and the screen closes, for the print and the export alike.
TEST_F(RngRuterosTest, NoRowsTellsSoAndCloses)
{
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F4}) {
        dialogs.clear();
        QPointer<Tfrngruteros> r = reporte();
        r->EFecIni->setDate(QDate(2014, 1, 1));
        r->EFecFin->setDate(QDate(2014, 1, 31));
        QTest::keyClick(r->ETit, k);
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{kSinDatosRuteros}) << k;
        EXPECT_TRUE(!r || !r->isVisible()) << k;
    }
}

// The ranges as the procedure gets them: both ends empty widened, one end typed sent as it stands
// (an empty upper vehicle admits nothing), the branch chosen.
TEST_F(RngRuterosTest, EmptyRangesAreWidenedOnlyWhenBothEndsAreEmpty)
{
    const struct {
        const char *vehi_desde, *vehi_hasta, *prop_desde, *prop_hasta, *ruta_desde, *ruta_hasta;
        QVariantList esperados;   // vehicles, owners, routes as sent
        bool datos;
    } casos[] = {
        {"", "", "", "", "", "", {"", "zz", "", "zz", 0, 9999}, true},
        {"TKV123", "", "", "", "", "", {"TKV123", "", "", "zz", 0, 9999}, false},
        {"SXL789", "SXL789", "", "", "", "", {"SXL789", "SXL789", "", "zz", 0, 9999}, true},
        {"", "", "900456789", "900456789", "2", "2", {"", "zz", "900456789", "900456789", 2, 2}, true},
        {"", "", "", "", "2", "", {"", "zz", "", "zz", 2, QVariant()}, false},
    };
    int n = 0;
    for (const auto &c : casos) {
        dialogs.clear();
        QTemporaryDir dir;
        QPointer<Tfrngruteros> r = reporte(false);
        const struct {
            QLineEdit *caja;
            const char *texto;
        } cajas[] = {{r->EdVehiDesde, c.vehi_desde}, {r->EdVehiHasta, c.vehi_hasta}, {r->EdPropDesde, c.prop_desde},
                     {r->EdPropHasta, c.prop_hasta}, {r->EdRutaDesde, c.ruta_desde}, {r->EdRutaHasta, c.ruta_hasta}};
        for (const auto &k : cajas)
            if (*k.texto)
                digite(k.caja, QString::fromLatin1(k.texto), false);
        const QStringList lineas = c.datos ? exporte(r, dir.filePath(QStringLiteral("r"))) : QStringList();
        if (!c.datos) {
            QTest::keyClick(r->ETit, Qt::Key_F2);
            QApplication::processEvents();
            EXPECT_EQ(infos(), QStringList{kSinDatosRuteros}) << n;
        }
        ASSERT_TRUE(r) << n;
        const QVariantList a = r->argumentos();
        ASSERT_EQ(a.size(), 10) << n;
        EXPECT_EQ(a[0].toDate(), QDate(2014, 2, 1)) << n;
        EXPECT_EQ(a[1].toDate(), QDate(2014, 2, 28)) << n;
        EXPECT_EQ(a[2].toString(), c.esperados[0].toString()) << n;
        EXPECT_EQ(a[3].toString(), c.esperados[1].toString()) << n;
        EXPECT_EQ(a[4].toString(), c.esperados[2].toString()) << n;
        EXPECT_EQ(a[5].toString(), c.esperados[3].toString()) << n;
        EXPECT_EQ(a[6].toString(), QStringLiteral("N")) << n;
        EXPECT_EQ(a[7].isNull(), c.esperados[4].isNull()) << n;
        EXPECT_EQ(a[7].toInt(), c.esperados[4].toInt()) << n;
        EXPECT_EQ(a[8].isNull(), c.esperados[5].isNull()) << n;
        EXPECT_EQ(a[8].toInt(), c.esperados[5].toInt()) << n;
        EXPECT_EQ(a[9].toInt(), 0) << n;
        if (c.datos) {
            EXPECT_FALSE(lineas.isEmpty()) << n;
        }
        EXPECT_TRUE(!r->isVisible()) << n;
        delete r.data();
        ++n;
    }
}

// A user of a branch cannot change it: the list stays empty and disabled, and the branch is sent.
TEST_F(RngRuterosTest, AUserOfABranchSendsItsBranch)
{
    dm.agencia_usuario = 1;
    QTemporaryDir dir;
    QPointer<Tfrngruteros> r = reporte(false);
    EXPECT_FALSE(r->CboAgencia->isEnabled());
    EXPECT_EQ(r->CboAgencia->count(), 0);
    const QStringList lineas = exporte(r, dir.filePath(QStringLiteral("r")));
    EXPECT_EQ(r->argumentos().value(9).toInt(), 1);
    // The prefix R1 is of every branch.
    EXPECT_EQ(lineas.size(), 4) << lineas.join(u'\n').toStdString();
    delete r.data();
}

// The export: the twenty columns in their order, one line per sheet; with the detail one per invoice.
TEST_F(RngRuterosTest, TheExportWritesTheTwentyColumns)
{
    QTemporaryDir dir;
    QPointer<Tfrngruteros> r = reporte(false);
    const QStringList lineas = exporte(r, dir.filePath(QStringLiteral("tot")));
    ASSERT_EQ(lineas.size(), 4) << lineas.join(u'\n').toStdString();
    EXPECT_EQ(r->archivo_exportado(), dir.filePath(QStringLiteral("tot.csv")));
    delete r.data();
    const QStringList titulos = lineas[0].trimmed().split(u',');
    EXPECT_EQ(titulos, (QStringList{"ID", "FECHA", "PREF", "NUMERO", "VEHICULO", "CONDUCTOR", "NOMCOND", "PROPIETARIO", "NOMPROP", "RUTA",
                                    "NOMRUTA", "ZONA", "NOMZONA", "CANAL", "NOMCANAL", "FACTURAS", "FACTURA", "KILOS", "ITEMS", "VALOR"}))
        << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("000801"))) << lineas[1].toStdString();
    EXPECT_FALSE(lineas.join(u'\n').contains(QStringLiteral("000804")));   // annulled
    EXPECT_FALSE(lineas.join(u'\n').contains(QStringLiteral("000805")));   // March

    const QList<db::Row> tot = admin.select(QStringLiteral("select NUMERO, FACTURAS, KILOS, ITEMS, VALOR, NOMPROP, NOMRUTA from "
                                                           "REP_RUTEROS('2014-02-01', '2014-02-28', '', 'zz', '', 'zz', 'N', 0, 9999, 0)"));
    ASSERT_EQ(tot.size(), 3);
    EXPECT_EQ(tot[0].text(0), QStringLiteral("000801"));
    EXPECT_EQ(tot[0].value(1).toInt(), 2);
    EXPECT_EQ(tot[0].text(2), QStringLiteral("9"));
    EXPECT_EQ(tot[0].value(3).toInt(), 3);
    EXPECT_EQ(tot[0].text(4), QStringLiteral("400000"));
    EXPECT_EQ(tot[2].text(6).trimmed(), QStringLiteral("ENVIGADO"));

    Tfrngruteros *d = reporte();
    d->CkDetalle->setFocus();
    QTest::keyClick(d->CkDetalle, Qt::Key_Space);
    const QStringList det = exporte(d, dir.filePath(QStringLiteral("det")));
    ASSERT_EQ(det.size(), 5) << det.join(u'\n').toStdString();
    EXPECT_TRUE(det[1].contains(QStringLiteral("FV910001"))) << det[1].toStdString();
    EXPECT_TRUE(det[2].contains(QStringLiteral("FV910002"))) << det[2].toStdString();
}

// The totals and the detail printed: the composed title, or the one typed, and the figures; each
// report read back from its PDF.
TEST_F(RngRuterosTest, TheTotalsAndTheDetailPrintWithTheirTitle)
{
    QTemporaryDir dir;
    const struct {
        bool detalle;
        const char *titulo, *titulo_impreso, *reporte;
        QStringList textos;
    } casos[] = {
        {false, "", " Fechas:2014/02/01...2014/02/28", "RuterosTot", {"Total: 3 ruteros", "R1 000801", "CENTRO - LAURELES", "ENVIGADO", "400,000.00", "520,000.00"}},
        {true, "Ruteros de febrero", "Ruteros de febrero", "RuterosDet",
         {"Total rutero R1 000801: 2 facturas", "FV910001", "FV910002", "FV910004", "Total general: 4 facturas", "520,000.00", "12.00"}},
    };
    for (const auto &c : casos) {
        QPointer<Tfrngruteros> r = reporte();
        if (c.detalle)
            {
            r->CkDetalle->setFocus();
            QTest::keyClick(r->CkDetalle, Qt::Key_Space);
        }
        if (*c.titulo)
            digite(r->ETit, QString::fromLatin1(c.titulo), false);
        const Impreso impreso = imprima(r, dir.filePath(QString::fromLatin1(c.reporte) + QStringLiteral(".pdf")));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        ASSERT_EQ(impreso.paginas, 1) << c.reporte;
        const QString &t = impreso.texto;
        EXPECT_TRUE(t.contains(QStringLiteral("Reporte de ruteros"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.titulo_impreso))) << c.reporte << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("000804"))) << t.toStdString();
        for (const QString &s : c.textos)
            EXPECT_TRUE(t.contains(s)) << c.reporte << " " << s.toStdString() << "\n" << t.toStdString();
        if (*c.titulo) {
            EXPECT_FALSE(t.contains(QStringLiteral("Fechas:"))) << t.toStdString();
        }
        EXPECT_TRUE(!r || !r->isVisible());
    }
}

// A double click opens the box's picker; what it picks goes into that box when the screen is active
// again, and the hand-off is cleared.
TEST_F(RngRuterosTest, APickerFillsTheBoxDoubleClicked)
{
    Tfrngruteros *r = reporte();
    const struct {
        const char *clase;
        QLineEdit *caja;
        QString *entrega;
        const char *valor;
    } casos[] = {{"Tfvehiculos", r->EdVehiHasta, &ter.vehiculo_seleccionado, "SXL789"},
                 {"Tfterceros", r->EdPropDesde, &ter.nit_seleccionado, "900456789"},
                 {"Tfrutas", r->EdRutaHasta, &fact.ruta_seleccionada, "2"}};
    for (const auto &c : casos) {
        bool abierta = false;
        entrada_fixture::Registro picker(QString::fromLatin1(c.clase), [&abierta] { abierta = true; });
        QTest::mouseDClick(c.caja, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(abierta) << c.clase;
        EXPECT_EQ(r->destino_seleccion(), c.caja) << c.clase;
        *c.entrega = QString::fromLatin1(c.valor);
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v->objectName() == QLatin1String(c.clase))
                v->close();
        QEvent pedido(ui::activationRequestEvent());
        QApplication::sendEvent(r, &pedido);
        EXPECT_EQ(c.caja->text(), QString::fromLatin1(c.valor)) << c.clase;
        EXPECT_TRUE(c.entrega->isEmpty()) << c.clase;
        EXPECT_EQ(r->destino_seleccion(), nullptr) << c.clase;
    }
    // The other boxes kept empty.
    EXPECT_TRUE(r->EdVehiDesde->text().isEmpty());
    EXPECT_TRUE(r->EdPropHasta->text().isEmpty());
    EXPECT_TRUE(r->EdRutaDesde->text().isEmpty());
}

}  // namespace
