// The route sheet by article driven by keys: the sheet's header and its goods added up by item,
// warehouse, lot and unit; the route or the district by the company's setting; the filter row; F2 that
// does nothing and F8 that prints; the print dialog choosing its report by the settings, shown in the
// preview and read back from its PDF; an empty sheet that prints nothing; and the administrator's
// design button that opens the report's definition for editing.

#include "ruteo/rrep_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/files/installfolder.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "routesales/routesheets/ruteroart.h"
#include "shell/reportes.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using rrep_fixture::RrepTest;

class RuteroArtTest : public RrepTest {
protected:
    void SetUp() override
    {
        RrepTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two invoices: item 100101 in units on both (same lot), once in packs of 12; item 100105; item
        // 100201 of another group; a text line and an annulled line that carry nothing.
        const QDate dia(2026, 12, 10);
        f1 = factura(QStringLiteral("FV"), QStringLiteral("900001"), dia);
        f2 = factura(QStringLiteral("FV"), QStringLiteral("900002"), dia);
        linea(f1, 1, QStringLiteral("100101"), QStringLiteral("5"), QStringLiteral("UND"), QStringLiteral("1"), QStringLiteral("L1"),
              QStringLiteral("1"), QStringLiteral("41200"), QStringLiteral("REF-DET"));
        linea(f1, 2, QStringLiteral("100105"), QStringLiteral("2"));
        linea(f2, 1, QStringLiteral("100101"), QStringLiteral("3"), QStringLiteral("UND"), QStringLiteral("1"), QStringLiteral("L1"),
              QStringLiteral("0.5"));
        linea(f2, 2, QStringLiteral("100101"), QStringLiteral("1"), QStringLiteral("PACA"), QStringLiteral("12"), QString(),
              QStringLiteral("1"));
        linea(f2, 3, QStringLiteral("100201"), QStringLiteral("4"));
        linea(f2, 4, QStringLiteral("100105"), QStringLiteral("0"), QStringLiteral("UND"), QStringLiteral("1"), QString(),
              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(".t"));
        linea(f2, 5, QStringLiteral("100105"), QStringLiteral("7"));
        exec(QStringLiteral("update FACTURAS_DETALLE set FADE_ANULADO = 'S' where FACT_ID = ? and FADE_ITEM = 5"), {f2});
        id = rutero(QStringLiteral("000900"), {f1, f2}, dia);
        exec(QStringLiteral("update RUTERO set RUTE_HORA = '07:45', RUTE_AUXILIAR1 = '98555111', RUTE_ZONA = 'MED' where RUTE_ID = ?"),
             {id});
    }
    Tfruteroart *vista(int rutero)
    {
        fact.id_rutero = QString::number(rutero);
        return abra<Tfruteroart>();
    }
    static QStringList filas(Tfruteroart *w)
    {
        QStringList r;
        auto v = [w](int f, const char *c) { return w->QRuteroArt->rowValues(f).value(w->QRuteroArt->fieldIndex(QString::fromLatin1(c))); };
        for (int f = 0; f < w->QRuteroArt->recordCount(); ++f)
            r << v(f, "CODIGO").toString().trimmed() + u'/' + v(f, "BODEGA").toString().trimmed() + u'/' + v(f, "LOTE").toString().trimmed() +
                     u'/' + v(f, "UNIDAD").toString().trimmed() + u'/' + v(f, "CANT").toString() + u'/' + v(f, "CAJAS").toString();
        return r;
    }
    void impresion(const char *grupo, const char *separar)
    {
        setConfigs({{"FACTURACION", "RUTERO", "RUTERO POR ARTICULO CON ROMPIMIENTO POR GRUPO Y SUBGRUPO", grupo},
                    {"FACTURACION", "RUTERO", "SEPARAR UNIDADES ALTERNATIVAS Y PRINCIPALES AL IMPRIMIR", separar}});
    }
    // The print dialog over `rutero`, as the view hands it over.
    Tfimpruteroart *dialogo(int rutero)
    {
        fact.id_rutero_impresion = QString::number(rutero);
        auto *d = ui::DialogBase::create<Tfimpruteroart>();
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        EXPECT_TRUE(activate(d));
        return d;
    }

    int f1 = 0, f2 = 0, id = 0;
};

TEST_F(RuteroArtTest, TheViewShowsTheSheetAndItsGoodsAddedUpByArticle)
{
    Tfruteroart *w = vista(id);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rutero por artículo"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("R1 000900"));
    EXPECT_EQ(w->EdFecha->text(), QStringLiteral("2026/12/10"));
    EXPECT_EQ(w->EdVehiculo->text(), QStringLiteral("TKV123"));
    EXPECT_EQ(w->EdConductor->text(), kConductor);
    EXPECT_EQ(w->EdHora->text(), QStringLiteral("07:45"));
    EXPECT_EQ(w->EdAuxiliar1->text(), QStringLiteral("98555111"));
    EXPECT_EQ(w->EdNomAuxiliar1->text(), QStringLiteral("RESTREPO ARANGO WILSON"));
    EXPECT_EQ(w->LbRuta->text(), QStringLiteral("Ruta:"));
    EXPECT_EQ(w->EdRuta->text(), QStringLiteral("CENTRO - LAURELES"));
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (!w->Filtros->isAncestorOf(e)) {
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        }
    QStringList titulos;
    for (int c = 0; c < w->QRuteroArt->columnCount(); ++c)
        if (!w->DgArticulos->isColumnHidden(c))
            titulos << w->QRuteroArt->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Artículo", "Descripción", "Referencia", "Bod.", "Stand", "Cantidad", "Lote", "Unidad", "Cajas"}));
    // Units of both invoices in one line; the pack apart; the text line and the annulled one left out.
    EXPECT_EQ(filas(w), (QStringList{"100101/01//PACA/1/1", "100101/01/L1/UND/8/1.5", "100105/01//UND/2/0", "100201/01//UND/4/0"}));
    // The view keeps the sheet it was handed.
    EXPECT_EQ(fact.id_rutero, QString::number(id));
}

// What only the print reads: the main and alternative units apart, the weight and the classification.
TEST_F(RuteroArtTest, TheConsolidationSplitsUnitsAndWeighsTheGoods)
{
    const QList<db::Row> r = admin.select(QStringLiteral("select CODIGO, UNIDAD, PRINCIPALES, ALTERNATIVAS, PESOTOT, VALOR, REFERENCIA, "
                                                         "CODFAM, CODGRP, CODSUBG, NOMGRP from RUTERO_CONSOLIDADO_ARTICULO(?)"),
                                          {id});
    ASSERT_EQ(r.size(), 4);
    const struct {
        const char *codigo, *unidad, *principales, *alternativas, *peso, *grupo, *subgrupo;
    } esperado[] = {{"100101", "PACA", "0", "1", "6", "001", "001"},
                    {"100101", "UND", "8", "0", "4", "001", "001"},
                    {"100105", "UND", "2", "0", "0", "001", "002"},
                    {"100201", "UND", "4", "0", "4", "002", ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].text(0).trimmed(), QString::fromLatin1(esperado[i].codigo)) << i;
        EXPECT_EQ(r[i].text(1).trimmed(), QString::fromLatin1(esperado[i].unidad)) << i;
        EXPECT_EQ(r[i].text(2), QString::fromLatin1(esperado[i].principales)) << i;
        EXPECT_EQ(r[i].text(3), QString::fromLatin1(esperado[i].alternativas)) << i;
        EXPECT_EQ(r[i].text(4), QString::fromLatin1(esperado[i].peso)) << i;
        EXPECT_EQ(r[i].text(8).trimmed(), QString::fromLatin1(esperado[i].grupo)) << i;
        EXPECT_EQ(r[i].text(9).trimmed(), QString::fromLatin1(esperado[i].subgrupo)) << i;
    }
    EXPECT_EQ(r[1].text(6), QStringLiteral("REF-DET"));
    EXPECT_EQ(r[1].text(5), QStringLiteral("42200"));
}

// In district mode the box shows the district, labelled so.
TEST_F(RuteroArtTest, TheRouteOrTheDistrictBySetting)
{
    const struct {
        const char *valor, *etiqueta, *texto;
    } casos[] = {{"SI", "Distrito:", "MEDELLIN"}, {"NO", "Ruta:", "CENTRO - LAURELES"}};
    for (const auto &c : casos) {
        setConfigs({{"FACTURACION", "RUTERO", "TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO", c.valor}});
        QPointer<Tfruteroart> w = vista(id);
        EXPECT_EQ(w->LbRuta->text(), QString::fromUtf8(c.etiqueta)) << c.valor;
        EXPECT_EQ(w->EdRuta->text(), QString::fromUtf8(c.texto)) << c.valor;
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(RuteroArtTest, HabilitarFiltrosShowsAndHidesTheFilterRow)
{
    Tfruteroart *w = vista(id);
    EXPECT_FALSE(w->Filtros->isVisible());
    // A click on the box itself.
    const QPoint casilla(8, w->CkFiltros->height() / 2);
    QTest::mouseClick(w->CkFiltros, Qt::LeftButton, {}, casilla);
    EXPECT_TRUE(w->Filtros->isVisible());
    QTest::mouseClick(w->CkFiltros, Qt::LeftButton, {}, casilla);
    EXPECT_FALSE(w->Filtros->isVisible());
}

// F2 does nothing although the button names it; F8 and a click on the button open the print dialog
// with the sheet, which takes it and clears the hand-off; Esc closes the view.
TEST_F(RuteroArtTest, F8AndTheButtonPrintF2DoesNothingEscCloses)
{
    QPointer<Tfruteroart> w = vista(id);
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc: Salir"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(ventana<Tfimpruteroart>(), nullptr);
    for (int forma = 0; forma < 2; ++forma) {
        ASSERT_TRUE(activate(w));
        if (forma == 0)
            tecla(Qt::Key_F8);
        else
            clic(w->BtImprimir);
        QApplication::processEvents();
        QPointer<Tfimpruteroart> d = ventana<Tfimpruteroart>();
        ASSERT_NE(d, nullptr) << forma;
        EXPECT_EQ(d->id_rutero(), QString::number(id)) << forma;
        EXPECT_EQ(d->filas(), 4) << forma;
        EXPECT_TRUE(fact.id_rutero_impresion.isEmpty()) << forma;
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(!d || !d->isVisible()) << forma;
    }
    ASSERT_TRUE(activate(w));
    tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible());
}

// The report the settings choose, printed to the preview and read back from its PDF; with the breaks
// by group the separation setting is not read.
TEST_F(RuteroArtTest, ThePrintUsesTheReportTheSettingsChoose)
{
    QTemporaryDir dir;
    const struct {
        const char *grupo, *separar, *reporte, *propio;
    } casos[] = {
        {"SI", "SI", "ruteroart", "Grupo: 001"},
        {"SI", "NO", "ruteroart", "Total subgrupo 002"},
        {"NO", "SI", "ruteroartsinf", "Alternativa"},
        {"NO", "NO", "ruteroartcant", "Cantidad"},
        {"", "", "ruteroartcant", "Cantidad"},
    };
    int n = 0;
    for (const auto &c : casos) {
        impresion(c.grupo, c.separar);
        EXPECT_EQ(ruteros::reporte_rutero_articulo(), QString::fromLatin1(c.reporte)) << c.grupo << c.separar;
        Tfimpruteroart *d = dialogo(id);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Imprimir rutero artículo"));
        EXPECT_EQ(d->size(), QSize(324, 140));
        EXPECT_EQ(d->LbMensaje->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar el rutero"));
        EXPECT_EQ(d->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
        EXPECT_EQ(d->BtSalir->text(), QStringLiteral("ESC: Salir"));
        Impreso impreso;
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(n));
        capture_vista_previa(impreso, pdf, dir.filePath(QStringLiteral("%1").arg(n)));
        // F2 for the first cases, Enter for the others.
        tecla(n % 2 == 0 ? Qt::Key_F2 : Qt::Key_Return);
        QApplication::processEvents();
        ++n;
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_EQ(impreso.paginas, 1) << c.reporte;
        const QString &t = impreso.texto;
        EXPECT_TRUE(t.contains(QStringLiteral("Rutero por artículo"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Rutero: R1 000900"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Impreso por:"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.propio))) << c.reporte << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("DETERGENTE EN POLVO"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Total: 4 artículos"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Peso: 14.00 kg"))) << t.toStdString();
        d->close();
        QApplication::processEvents();
    }
}

// A sheet whose consolidation has no row: an empty view, and a print that does nothing.
TEST_F(RuteroArtTest, ASheetWithoutGoodsShowsNothingAndPrintsNothing)
{
    const int vacio = rutero(QStringLiteral("000901"), {}, QDate(2026, 12, 11));
    Tfruteroart *w = vista(vacio);
    EXPECT_EQ(w->QRuteroArt->recordCount(), 0);
    EXPECT_TRUE(w->EdNumero->text().isEmpty());
    Tfimpruteroart *d = dialogo(vacio);
    EXPECT_EQ(d->filas(), 0);
    // A preview that showed would be closed and noted (this watch ends with the test).
    bool mostrada = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&mostrada] {
        if (auto *v = qobject_cast<TFormMyPreview *>(QApplication::activeModalWidget())) {
            mostrada = true;
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        }
    });
    vigia.start(10);
    QTest::keyClick(d, Qt::Key_F2);
    QApplication::processEvents();
    QTest::qWait(50);
    vigia.stop();
    EXPECT_FALSE(mostrada);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->imprima());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// The design button is the administrator's: it opens the installation folder's copy of the report
// the settings choose, made from the shipped one the first time and kept after; a print then reads it.
TEST_F(RuteroArtTest, TheAdministratorsDesignButtonOpensTheDefinition)
{
    QTemporaryDir instalacion;
    const QString antes = files::installFolder();
    files::setInstallFolder(instalacion.path());
    QStringList abiertos;
    ponga_editor_reportes([&abiertos](const QString &archivo) { abiertos << archivo; });
    impresion("NO", "SI");
    for (bool administrador : {false, true}) {
        dm.usuario_administrador = administrador;
        Tfimpruteroart *d = dialogo(id);
        EXPECT_EQ(d->BtDisenar->isVisible(), administrador);
        if (administrador) {
            clic(d->BtDisenar);
            clic(d->BtDisenar);
        } else {
            d->disene();
        }
        d->close();
        QApplication::processEvents();
    }
    ponga_editor_reportes({});
    const QString esperado = QDir(instalacion.path()).filePath(QStringLiteral("Facturacion/Reportes/ruteroartsinf.rep"));
    EXPECT_EQ(abiertos, (QStringList{esperado, esperado}));
    QFile copia(esperado), original(report::locateDefinition(QString(), QStringLiteral("Facturacion/Reportes"), QStringLiteral("ruteroartsinf")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), original.readAll());
    copia.close();
    // The user's change is what prints.
    QFile cambio(esperado);
    ASSERT_TRUE(cambio.open(QIODevice::ReadWrite));
    QString texto = QString::fromUtf8(cambio.readAll());
    texto.replace(QStringLiteral("| Rutero por artículo"), QStringLiteral("| Cargue del vehículo"));
    cambio.resize(0);
    cambio.write(texto.toUtf8());
    cambio.close();
    Tfimpruteroart *d = dialogo(id);
    Impreso impreso;
    capture_vista_previa(impreso, instalacion.filePath(QStringLiteral("cambio.pdf")));
    QTest::keyClick(d, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(impreso.texto.contains(QStringLiteral("Cargue del vehículo"))) << impreso.texto.toStdString() << errors().join(u'|').toStdString();
    files::setInstallFolder(antes);
}

}  // namespace
