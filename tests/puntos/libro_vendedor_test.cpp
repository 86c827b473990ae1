// The seller points ledger (Tfptosvend) and the seller points report (Tfrngptosvend) driven with keys
// and clicks: the seller handed over by the sellers master, the footer's sums, the keys under
// FACTURACION 13, the import of sellers' initial balances and the report's bounds and title.

#include "libros_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "routesales/loyalty/ptosvend.h"
#include "routesales/loyalty/redencion.h"
#include "routesales/loyalty/rngptosvend.h"
#include "routesales/salesforce/vendedores.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "support/modal.h"
#include "support/sustitutas.h"
#include "platform/print/document.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QFile>
#include <QScrollArea>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

class LibroVendedorTest : public LibrosPuntosTest {
protected:
    void SetUp() override
    {
        LibrosPuntosTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_fuerza_ventas();
    }
    Tfptosvend *abra_vendedor(const QString &codigo = QStringLiteral("31"))
    {
        ter.vendedor_seleccionado = codigo;
        return abra<Tfptosvend>("Tfptosvend");
    }
    static QStringList filas(Tfptosvend *w)
    {
        QStringList r;
        db::ClientDataSet *c = w->CPuntos;
        for (int f = 0; f < c->recordCount(); ++f)
            r << c->rowValue(f, c->fieldIndex(QStringLiteral("PTVT_FECHA"))).toDate().toString(QStringLiteral("yyyy/MM/dd")) + u' ' +
                     db::variantToText(c->rowValue(f, c->fieldIndex(QStringLiteral("PTVT_DB")))) + u' ' +
                     db::variantToText(c->rowValue(f, c->fieldIndex(QStringLiteral("PTVT_CR"))));
        return r;
    }
    QStringList libro()
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral(
                 "select p.VEND_COD, p.PTVT_FECHA, p.PTVT_TIPODOC, p.PTVT_IDDOC, p.PTVT_DB, p.PTVT_CR, "
                 "cast((select SALDO from PUNTOS_SALDO_INICIO('V', p.VEND_COD, p.PTVT_FECHA)) as numeric(15,4)) "
                 "from PUNTOS_VENDEDOR p order by p.PTVT_ID")))
            r << QStringList{f.text(0), f.value(1).toDate().toString(QStringLiteral("yyyy/MM/dd")), f.text(2), f.text(3), f.text(4),
                             f.text(5), f.text(6)}
                     .join(u' ');
        return r;
    }
};

// "F9: Puntos" of the sellers master hands the seller in focus over; the ledger of the month with the
// sums of its debits and credits under the grid, and the points accumulated at the month's end.
TEST_F(LibroVendedorTest, TheSellersMasterOpensTheLedgerOfTheSellerInFocus)
{
    movimiento_vendedor(31, QDate(2026, 11, 30), "500");
    movimiento_vendedor(31, QDate(2026, 12, 1), "1234.5");
    movimiento_vendedor(31, QDate(2026, 12, 9), "0", "200");
    movimiento_vendedor(1, QDate(2026, 12, 9), "77");
    auto *m = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->CVendedores->locate(QStringLiteral("VEND_COD"), 31));
    m->DgVendedores->setCurrentIndex(m->CVendedores->index(m->CVendedores->currentRow(), 1));
    clic(m->BtPuntos);
    auto *w = qobject_cast<Tfptosvend *>(visible("Tfptosvend"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ter.vendedor_seleccionado.isEmpty());
    EXPECT_EQ(w->vendedor(), QStringLiteral("31"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Puntos por vendedor"));
    EXPECT_EQ(w->size(), QSize(640, 518));
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("VENDEDOR PUNTOS"));
    EXPECT_EQ(filas(w), (QStringList{"2026/12/01 1234.5 0", "2026/12/09 0 200"}));
    QStringList titulos;
    for (int c = 0; c < w->CPuntos->columnCount(); ++c)
        titulos << w->CPuntos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Fecha", "Operación", "Saldo", "Débitos", "Créditos"}));
    EXPECT_EQ(w->PiePuntos->text(QStringLiteral("PTVT_DB")), QStringLiteral("1,234.50"));
    EXPECT_EQ(w->PiePuntos->text(QStringLiteral("PTVT_CR")), QStringLiteral("200.00"));
    const qint64 acumulados =
        admin.selectValue(QStringLiteral("select PTACUM from CONSULTA_PUNTOS_VENDEDOR(31, '2026-12-31')")).toLongLong();
    EXPECT_EQ(w->EdAcumulados->text(), QString::number(acumulados));
    // A wider period reads the ledger again.
    digite_fecha(w->DtInicial, QStringLiteral("2026/11/01"));
    EXPECT_EQ(filas(w).size(), 3);
}

// F5, F9 and "Configura" ask FACTURACION 13; F5 hands over the seller of the row in focus, nobody when
// the period shows no row. Esc closes the screen even with the import panel shown.
TEST_F(LibroVendedorTest, TheRedemptionImportAndFactorsAskOption13)
{
    movimiento_vendedor(31, QDate(2026, 12, 3), "10");
    PantallasSustitutas otras;
    QStringList vistos;
    for (const char *c : {"Tfredimirptosv", "Tffactorptosv"})
        otras.registre(QString::fromLatin1(c), [&](const QString &clase) { vistos << clase + u'=' + tome_texto(ter.vendedor_seleccionado); });

    usuario_sin_administracion(false);
    auto *w = abra_vendedor();
    tecla(Qt::Key_F5);
    clic(w->BtConfigura);
    activate(w);
    tecla(Qt::Key_F9);
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'|').toStdString();
    EXPECT_FALSE(w->PnImportar->isVisible());
    w->close();

    usuario_sin_administracion(true);
    w = abra_vendedor();
    tecla(Qt::Key_F5);
    activate(w);
    clic(w->BtConfigura);
    EXPECT_EQ(vistos, (QStringList{"Tfredimirptosv=31", "Tffactorptosv="}));
    activate(w);
    digite_fecha(w->DtInicial, QStringLiteral("2026/12/20"));
    EXPECT_TRUE(filas(w).isEmpty());
    vistos.clear();
    tecla(Qt::Key_F5);
    EXPECT_EQ(vistos, QStringList{"Tfredimirptosv="});
    activate(w);
    tecla(Qt::Key_F9);
    ASSERT_TRUE(w->PnImportar->isVisible());
    EXPECT_EQ(w->DtFecha->date(), QDate(2026, 12, 12));
    EXPECT_EQ(QApplication::focusWidget(), w->EdArchivo);
    QPointer<Tfptosvend> vivo(w);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(!vivo || !vivo->isVisible());
}

// The import: one row per seller line, the last one without its line break too; an empty "Archivo:"
// says the file cannot be opened; a code that is not a number stops the import there.
TEST_F(LibroVendedorTest, TheImportStoresTheSellersInitialBalances)
{
    auto *w = abra_vendedor();
    tecla(Qt::Key_F9);
    clic(w->BtImportar);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Error al abrir el archivo, asegúrece que el nombre sea correcto y que no esté abierto "
                                                  "en otra aplicación en este momento.")});
    dialogs.clear();
    digite_fecha(w->DtFecha, QStringLiteral("2026/12/02"));
    digite(w->EdArchivo, archivo("vend.csv", "31,100\r\n\r\n\"1\",\"25\"\r\n31,7"));
    clic(w->BtImportar);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(libro(), (QStringList{"31 2026/12/02 31 0 100 0 0", "1 2026/12/02 31 0 25 0 0",
                                    "31 2026/12/02 31 0 7 0 0"}));
    EXPECT_FALSE(w->PnImportar->isVisible());
    EXPECT_EQ(filas(w), (QStringList{"2026/12/02 100 0", "2026/12/02 7 0"}));

    dialogs.clear();
    tecla(Qt::Key_F9);
    digite(w->EdArchivo, archivo("malo.csv", "31,1\nX31,2\n31,3\n"));
    clic(w->BtImportar);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_VENDEDOR")), 4);
    EXPECT_TRUE(w->PnImportar->isVisible());
}

// The report screen: its size and buttons; both seller boxes empty read 0 to 99999, and the title
// names the empty codes; the screen closes after the run.
TEST_F(LibroVendedorTest, TheReportWithoutSellersCoversThemAll)
{
    movimiento_vendedor(31, QDate(2026, 12, 3), "10");
    movimiento_vendedor(1, QDate(2026, 12, 4), "20");
    QPointer<Tfrngptosvend> r = abra<Tfrngptosvend>("Tfrngptosvend");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Puntos vendedor"));
    EXPECT_EQ(r->size(), QSize(379, 248));
    EXPECT_EQ(r->imprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(r->botonExportar->text(), QStringLiteral("F4: Exportar"));
    EXPECT_EQ(r->SpeedButton2->text(), QStringLiteral("Esc: Salir"));
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    QStringList vendedores;
    for (int i = 0; i < r->CbVendDesde->count(); ++i)
        vendedores << r->CbVendDesde->itemData(i).toString();
    EXPECT_EQ(vendedores.first(), QString());
    EXPECT_TRUE(vendedores.contains(QStringLiteral("31")));
    dialogs.expectFile(carpeta.filePath(QStringLiteral("vend")), 1);
    QTest::keyClick(r->ETit, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    QFile f(carpeta.filePath(QStringLiteral("vend.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lineas.size(), 3) << lineas.join(u'|').toStdString();
    EXPECT_EQ(lineas[0], QStringLiteral("CODVEN,NOMVEN,FECDOC,NUMDOC,MONDOC,FECREC,NUMREC,MONREC,COMI,DB,CR"));
    EXPECT_TRUE(lineas.filter(QStringLiteral("VENDEDOR PUNTOS")).size() >= 1) << lineas.join(u'|').toStdString();
    EXPECT_TRUE(lineas.filter(QStringLiteral("JUAN DAVID OSORIO")).size() >= 1) << lineas.join(u'|').toStdString();
    EXPECT_TRUE(!r || !r->isVisible());
}

// The composed title names the boxes as chosen: empty codes when both are empty.
TEST_F(LibroVendedorTest, TheTitleNamesTheSellerBoxesAsChosen)
{
    movimiento_vendedor(31, QDate(2026, 12, 3), "10");
    auto *r = abra<Tfrngptosvend>("Tfrngptosvend");
    QStringList textos;
    cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
        d->RbVistaPrevia->setChecked(true);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
        for (int p = 1; p <= v->paginas(); ++p) {
            print::RecordingCanvas lienzo(v->reporte().pageSize());
            v->reporte().drawPage(p, lienzo);
            textos << lienzo.document().texts();
        }
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    QTest::keyClick(r->ETit, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    const QString texto = textos.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Vendedores:... Fechas:2026/12/01...2026/12/31"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Vendedor: 31 VENDEDOR PUNTOS"))) << texto.toStdString();
}

// A "from" seller alone is that seller only; a range without rows says so and the screen closes.
TEST_F(LibroVendedorTest, AFromSellerAloneIsThatSeller)
{
    movimiento_vendedor(31, QDate(2026, 12, 3), "10");
    movimiento_vendedor(1, QDate(2026, 12, 4), "20");
    auto *r = abra<Tfrngptosvend>("Tfrngptosvend");
    r->CbVendDesde->setCurrentIndex(r->CbVendDesde->findData(QStringLiteral("31")));
    dialogs.expectFile(carpeta.filePath(QStringLiteral("uno")), 1);
    QTest::keyClick(r->ETit, Qt::Key_F4);
    QApplication::processEvents();
    QFile f(carpeta.filePath(QStringLiteral("uno.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("VENDEDOR PUNTOS"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("JUAN DAVID OSORIO"))) << csv.toStdString();

    dialogs.clear();
    QPointer<Tfrngptosvend> otro = abra<Tfrngptosvend>("Tfrngptosvend");
    digite_fecha(otro->EFecIni, QStringLiteral("2027/01/01"));
    digite_fecha(otro->EFecFin, QStringLiteral("2027/01/31"));
    QTest::keyClick(otro->ETit, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
    EXPECT_TRUE(!otro || !otro->isVisible());
}

// A redemption opened from the ledger: while it is open the ledger stays as it was; once it is saved
// and gone, the ledger shows it and the points it took as soon as it is active again.
TEST_F(LibroVendedorTest, ARedemptionSavedFromTheLedgerShowsThereOnceItCloses)
{
    registrar_pantallas_redenciones();
    // The save's print is looked at in its own cases.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimpredencionv"));
    movimiento_vendedor(31, QDate(2026, 12, 3), "500");
    auto *w = abra_vendedor();
    ASSERT_EQ(filas(w), QStringList{"2026/12/03 500 0"});
    const int antes = w->EdAcumulados->text().toInt();
    tecla(Qt::Key_F5);
    QPointer<Tfredimirptosv> r = qobject_cast<Tfredimirptosv *>(visible("Tfredimirptosv"));
    ASSERT_TRUE(r);
    activate(w);
    EXPECT_EQ(filas(w).size(), 1);
    activate(r);
    r->EdPremio->setFocus();
    QTest::keyClicks(r->EdPremio, QStringLiteral("GORRA"));
    r->EdPuntos->setFocus();
    r->EdPuntos->selectAll();
    QTest::keyClicks(r->EdPuntos, QStringLiteral("120"));
    QTest::keyClick(r, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(!r || !r->isVisible());
    activate(w);
    EXPECT_EQ(filas(w), (QStringList{"2026/12/03 500 0", "2026/12/12 0 120"}));
    EXPECT_EQ(w->EdAcumulados->text().toInt(), antes - 120);
}
