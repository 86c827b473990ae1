// The customer points ledger (Tfptoscliente) driven with keys: its period and totals, the keys of the
// other points screens under FACTURACION 13, the typed initial balance, the import from a file and the
// points report.

#include "libros_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "parties/buscclie.h"
#include "platform/ui/datagrid.h"
#include "routesales/loyalty/ptoscliente.h"
#include "shell/entrega.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "support/modal.h"
#include "support/sustitutas.h"
#include "parties/pantallas_bus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>

namespace {

const QString kNitLibro = QStringLiteral("900123456");
const QString kAbrirArchivoLibro = QStringLiteral(
    "Error al abrir el archivo, asegúrece que el nombre sea correcto y que no esté abierto en otra aplicación en este momento.");

}  // namespace

class LibroClienteTest : public LibrosPuntosTest {
protected:
    Tfptoscliente *abra_cliente(const QString &nit = kNitLibro)
    {
        ter.nit_consulta = nit;
        return abra<Tfptoscliente>("Tfptoscliente");
    }
    // The ledger's rows as "date points-debit points-credit operation".
    static QStringList filas(Tfptoscliente *w)
    {
        QStringList r;
        db::ClientDataSet *c = w->CPuntos;
        for (int f = 0; f < c->recordCount(); ++f)
            r << c->rowValue(f, c->fieldIndex(QStringLiteral("PTCL_FECHA"))).toDate().toString(QStringLiteral("yyyy/MM/dd")) + u' ' +
                     db::variantToText(c->rowValue(f, c->fieldIndex(QStringLiteral("PTCL_DB")))) + u' ' +
                     db::variantToText(c->rowValue(f, c->fieldIndex(QStringLiteral("PTCL_CR"))));
        return r;
    }
    // The ledger as the database holds it: "NIT date type doc debit credit balance" per row, the balance
    // being the one at the start of the row's day as the database works it out.
    QStringList libro()
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral(
                 "select p.PTCL_NIT, p.PTCL_FECHA, p.PTCL_TIPODOC, p.PTCL_IDDOC, p.PTCL_DB, p.PTCL_CR, "
                 "cast((select SALDO from PUNTOS_SALDO_INICIO('C', p.PTCL_NIT, p.PTCL_FECHA)) as numeric(15,2)) "
                 "from PUNTOS_CLIENTE p order by p.PTCL_ID")))
            r << QStringList{f.text(0).trimmed(), f.value(1).toDate().toString(QStringLiteral("yyyy/MM/dd")), f.text(2), f.text(3),
                             f.text(4), f.text(5), f.text(6)}
                     .join(u' ');
        return r;
    }
    QVariantList totales(const QString &nit, const QDate &fecha)
    {
        const db::Row r = admin.selectOne(QStringLiteral("select * from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {nit, fecha});
        return {r.value(0).toLongLong(), r.value(1).toLongLong()};
    }
    // F9 and the panel's boxes typed.
    void importe_con_teclas(Tfptoscliente *w, const QString &ruta, const QString &fecha, const QString &saldo = {})
    {
        tecla(Qt::Key_F9);
        ASSERT_TRUE(w->PnImportar->isVisible());
        if (!fecha.isEmpty())
            digite_fecha(w->DtFecha, fecha);
        digite(w->EdArchivo, ruta);
        if (!saldo.isEmpty())
            digite(w->EdSaldo, saldo);
        tecla(Qt::Key_F2);
    }
};

// Opening: the NIT taken, the current month's rows, the totals at the month's end. Changing a date
// reads the ledger again and leaves both totals as they were.
TEST_F(LibroClienteTest, TheLedgerFollowsThePeriodAndTheTotalsStayThoseOfTheOpening)
{
    movimiento_cliente(kNitLibro, QDate(2026, 11, 20), "100");
    movimiento_cliente(kNitLibro, QDate(2026, 12, 2), "40");
    movimiento_cliente(kNitLibro, QDate(2026, 12, 10), "0", "15");
    movimiento_cliente(QStringLiteral("900123457"), QDate(2026, 12, 3), "999");
    auto *w = abra_cliente();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Puntos por cliente"));
    EXPECT_EQ(w->size(), QSize(640, 518));
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(w->nit(), kNitLibro);
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("PUNTOS PRUEBA S.A.S."));
    EXPECT_EQ(w->DtInicial->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->DtFinal->date(), QDate(2026, 12, 31));
    EXPECT_EQ(filas(w), (QStringList{"2026/12/02 40 0", "2026/12/10 0 15"}));
    QStringList titulos;
    for (int c = 0; c < w->CPuntos->columnCount(); ++c)
        titulos << w->CPuntos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Fecha", "Operación", "Saldo inicio dia", "Débitos", "Créditos"}));
    const QVariantList abiertos = totales(kNitLibro, QDate(2026, 12, 31));
    EXPECT_EQ(w->EdAcumulados->text(), QString::number(abiertos.value(0).toLongLong()));
    EXPECT_EQ(w->EdPorVencer->text(), QString::number(abiertos.value(1).toLongLong()));
    EXPECT_EQ(abiertos.value(0).toLongLong(), 125);

    // Points earned meanwhile, then a wider period: the ledger shows them, the totals do not change.
    movimiento_cliente(kNitLibro, QDate(2026, 12, 11), "60");
    digite_fecha(w->DtInicial, QStringLiteral("2026/11/01"));
    EXPECT_EQ(filas(w), (QStringList{"2026/11/20 100 0", "2026/12/02 40 0", "2026/12/10 0 15",
                                     "2026/12/11 60 0"}));
    digite_fecha(w->DtFinal, QStringLiteral("2026/11/30"));
    EXPECT_EQ(filas(w), QStringList{"2026/11/20 100 0"});
    EXPECT_EQ(w->EdAcumulados->text(), QString::number(abiertos.value(0).toLongLong()));
    EXPECT_EQ(w->EdPorVencer->text(), QString::number(abiertos.value(1).toLongLong()));
    EXPECT_NE(totales(kNitLibro, QDate(2026, 12, 31)), abiertos);
}

// F5 to F8 open the other points screens by name under FACTURACION 13; F5 hands the NIT over. Without
// the option the keys do nothing, F9 included.
TEST_F(LibroClienteTest, TheKeysOfThePointsScreensAskOption13)
{
    PantallasSustitutas otras;
    QStringList vistos;
    for (const char *c : {"Tfredimirptos", "Tfpremios", "Tfptosdiasesp", "Tfptosarti"})
        otras.registre(QString::fromLatin1(c), [&](const QString &clase) {
            vistos << clase + u'=' + tome_texto(ter.nit_consulta);
        });
    const struct {
        bool administrador, opcion;
        QStringList vistos;
        bool panel;
    } casos[] = {
        {true, false, {"Tfredimirptos=900123456", "Tfpremios=", "Tfptosdiasesp=", "Tfptosarti="}, true},
        {false, true, {"Tfredimirptos=900123456", "Tfpremios=", "Tfptosdiasesp=", "Tfptosarti="}, true},
        {false, false, {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.administrador ? "admin" : "clerk") + (c.opcion ? " with 13" : " without 13"));
        if (c.administrador) {
            dm.usuario_administrador = true;
            dm.usuario_actual = QStringLiteral("ADMIN");
        } else {
            usuario_sin_administracion(c.opcion);
        }
        dialogs.clear();
        vistos.clear();
        auto *w = abra_cliente();
        ASSERT_NE(w, nullptr);
        for (Qt::Key k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
            activate(w);
            tecla(k);
        }
        EXPECT_EQ(vistos, c.vistos);
        EXPECT_TRUE(ter.nit_consulta.isEmpty());
        activate(w);
        tecla(Qt::Key_F9);
        EXPECT_EQ(w->PnImportar->isVisible(), c.panel);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        w->close();
    }
    // Screens that are not part of the program: their buttons are disabled and no NIT waits.
    otras.quite();
    auto *w = abra_cliente();
    dm.usuario_administrador = true;
    for (QPushButton *b : {w->BtRedimir, w->BtPremios, w->BtDias, w->BtArticulos})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    tecla(Qt::Key_F5);
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
}

// The import panel: F9 dates it today with the cursor on its date; Esc hides it, the next Esc
// closes the screen.
// "F2: Reporte" answers no key (F2 is the import's): a keyboard reaches it with Tab and presses it with
// Space.
TEST_F(LibroClienteTest, TheReportButtonIsReachedWithTabAndPressedWithSpace)
{
    QPointer<Tfptoscliente> w = abra_cliente();
    ASSERT_TRUE(w);
    for (int i = 0; i < 40 && QApplication::focusWidget() != w->BtReporte; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->BtReporte);
    tecla(Qt::Key_Space);
    EXPECT_TRUE(w->PnReporte->isVisible());
}

TEST_F(LibroClienteTest, EscHidesTheImportPanelFirst)
{
    QPointer<Tfptoscliente> w = abra_cliente();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->PnImportar->isVisible());
    EXPECT_FALSE(w->PnReporte->isVisible());
    tecla(Qt::Key_F9);
    ASSERT_TRUE(w->PnImportar->isVisible());
    EXPECT_EQ(w->DtFecha->date(), QDate(2026, 12, 12));
    EXPECT_EQ(QApplication::focusWidget(), w->DtFecha);
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->PnImportar->isVisible());
    EXPECT_TRUE(w->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(!w || !w->isVisible());
}

// "Saldo inicial:" with no file: the row (0, NIT, date, 31, 0, points, 0, 0), the database's id, the
// panel still open. A second F2 on that date finds the row shown and stores nothing more.
TEST_F(LibroClienteTest, TheTypedInitialBalanceIsStoredOnce)
{
    auto *w = abra_cliente();
    importe_con_teclas(w, QString(), QStringLiteral("2026/12/05"), QStringLiteral("250"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(libro(), QStringList{"900123456 2026/12/05 31 0 250 0 0"});
    EXPECT_GT(value(QStringLiteral("select PTCL_ID from PUNTOS_CLIENTE")).toInt(), 0);
    EXPECT_TRUE(w->PnImportar->isVisible());
    EXPECT_EQ(filas(w), QStringList{"2026/12/05 250 0"});
    digite(w->EdSaldo, QStringLiteral("300"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE")), 1);
    EXPECT_EQ(w->EdSaldo->text(), QStringLiteral("250"));
    // A text that is not a number is refused before anything is written.
    digite_fecha(w->DtFecha, QStringLiteral("2026/12/06"));
    digite(w->EdSaldo, QStringLiteral("doce"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE")), 1);
}

// A sale's points of that day shown in the ledger are no initial balance: the typed one is stored beside
// them (it was taken for one, its debit put in the box and nothing stored, without a word).
TEST_F(LibroClienteTest, TheTypedInitialBalanceIsStoredBesideTheDaysOtherMovements)
{
    movimiento_cliente(kNitLibro, QDate(2026, 12, 5), "40", "0", 31, 5);
    auto *w = abra_cliente();
    importe_con_teclas(w, QString(), QStringLiteral("2026/12/05"), QStringLiteral("250"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_IDDOC = 0 and PTCL_DB = 250")), 1);
    EXPECT_EQ(w->EdSaldo->text(), QStringLiteral("250"));
    EXPECT_EQ(filas(w).size(), 2) << filas(w).join(u'|').toStdString();
}

// The file: a NIT in quotes with a comma inside, empty lines, a last line without its line break.
TEST_F(LibroClienteTest, TheImportStoresEachLineOfTheFile)
{
    const QString ruta = archivo("iniciales.csv", "\"900123456\",150\r\n\r\n\n\"900123457\",20,ALBA PRUEBA\r\n900123456,35");
    auto *w = abra_cliente();
    importe_con_teclas(w, ruta, QStringLiteral("2026/12/01"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(libro(), (QStringList{"900123456 2026/12/01 31 0 150 0 0", "900123457 2026/12/01 31 0 20 0 0",
                                    "900123456 2026/12/01 31 0 35 0 0"}));
    EXPECT_FALSE(w->PnImportar->isVisible());
    EXPECT_EQ(w->Progreso->value(), w->Progreso->maximum());
    EXPECT_EQ(filas(w), (QStringList{"2026/12/01 150 0", "2026/12/01 35 0"}));
}

// A row the database refuses (a NIT of no third party) is told and the import goes on with the next
// line: the rows before and after it are stored in the same run.
TEST_F(LibroClienteTest, ARowTheDatabaseRefusesIsToldAndTheImportGoesOn)
{
    const QString ruta = archivo("refusado.csv", "900123456,5\n111222333,6\n900123457,7\n");
    auto *w = abra_cliente();
    importe_con_teclas(w, ruta, QStringLiteral("2026/12/03"));
    ASSERT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(errors().value(0).contains(QStringLiteral("111222333"))) << errors().value(0).toStdString();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_EQ(libro(), (QStringList{"900123456 2026/12/03 31 0 5 0 0", "900123457 2026/12/03 31 0 7 0 0"}));
    EXPECT_FALSE(w->PnImportar->isVisible());
}

// A clerk with FACTURACION 13 imports initial balances: the database takes them from him as it takes
// them from an administrator.
TEST_F(LibroClienteTest, AClerkWithOption13ImportsInitialBalances)
{
    usuario_sin_administracion(true);
    const QString ruta = archivo("empleado.csv", "\"900123456\",150\n");
    auto *w = abra_cliente();
    ASSERT_NE(w, nullptr);
    importe_con_teclas(w, ruta, QStringLiteral("2026/12/04"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_EQ(libro(), QStringList{"900123456 2026/12/04 31 0 150 0 0"});
    EXPECT_EQ(filas(w), QStringList{"2026/12/04 150 0"});
}

// A comma between quotes stays part of the NIT: the row names that NIT, which the database takes or
// refuses as it takes any NIT; the import goes on either way.
TEST_F(LibroClienteTest, ACommaBetweenQuotesStaysInTheNit)
{
    cliente(QStringLiteral("900,555"), QStringLiteral("COMA PRUEBA"));
    const QString ruta = archivo("coma.txt", "\"900,555\",15\n\"900123456\",1\n");
    auto *w = abra_cliente();
    importe_con_teclas(w, ruta, {});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_NIT = '900,555' and PTCL_DB = 15")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_NIT = '900123456' and PTCL_DB = 1")), 1);
}

// A file that cannot be opened: the message, nothing written, the panel still open. A points text that
// is not a number stops the import there: the rows before it stay.
TEST_F(LibroClienteTest, AMissingFileOrABadNumberStopsTheImport)
{
    auto *w = abra_cliente();
    importe_con_teclas(w, carpeta.filePath(QStringLiteral("no-existe.csv")), {});
    EXPECT_EQ(infos(), QStringList{kAbrirArchivoLibro});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_CLIENTE")), 0);
    EXPECT_TRUE(w->PnImportar->isVisible());

    dialogs.clear();
    const QString ruta = archivo("malo.csv", "900123456,10\n900123457,diez\n900123456,30\n");
    digite(w->EdArchivo, ruta);
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().value(0).contains(QStringLiteral("Línea 2"))) << errors().value(0).toStdString();
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_EQ(libro(), QStringList{"900123456 2026/12/12 31 0 10 0 0"});
    EXPECT_TRUE(w->PnImportar->isVisible());
}

// The report panel: cut at today, NIT order by default; both boxes empty cover "0" to "zz". A range
// without rows says so; each run closes the screen.
TEST_F(LibroClienteTest, TheReportCoversEveryCustomerWhenBothBoxesAreEmpty)
{
    movimiento_cliente(kNitLibro, QDate(2026, 12, 2), "40");
    movimiento_cliente(QStringLiteral("900123457"), QDate(2026, 12, 3), "70");
    QPointer<Tfptoscliente> w = abra_cliente();
    clic(w->BtReporte);
    ASSERT_TRUE(w->PnReporte->isVisible());
    EXPECT_EQ(w->DtCorte->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(w->RbNit->isChecked());
    int paginas = 0;
    QStringList textos;
    QString limites;
    cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
        // While the options show, the boxes hold the bounds the report runs with.
        if (w)
            limites = w->EdDesde->text() + QStringLiteral("..") + w->EdHasta->text();
        d->RbVistaPrevia->setChecked(true);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
        paginas = v->paginas();
        for (int p = 1; p <= paginas; ++p) {
            print::RecordingCanvas lienzo(v->reporte().pageSize());
            v->reporte().drawPage(p, lienzo);
            textos << lienzo.document().texts();
        }
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    clic(w->BtImprimir);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(paginas, 1);
    const QString texto = textos.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("PUNTOS PRUEBA S.A.S."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ALBA PRUEBA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("VERSION BETA")));
    EXPECT_EQ(limites, QStringLiteral("0..zz"));
    EXPECT_TRUE(!w || !w->isVisible());

    // A range of no customer.
    dialogs.clear();
    w = abra_cliente();
    clic(w->BtReporte);
    digite(w->EdDesde, QStringLiteral("zzz"));
    digite(w->EdHasta, QStringLiteral("zzzz"));
    clic(w->BtImprimir);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontraron datos que cumplan con los rangos.")});
    EXPECT_TRUE(!w || !w->isVisible());
}

// "F4: Exportar" writes the report's rows in the order chosen under the name proposed; "Hasta:" left
// empty takes "Desde:"; "Esc: Salir" hides the panel and keeps the screen.
TEST_F(LibroClienteTest, TheExportWritesTheRowsInTheOrderChosen)
{
    movimiento_cliente(kNitLibro, QDate(2026, 12, 2), "40");
    movimiento_cliente(QStringLiteral("900123457"), QDate(2026, 12, 3), "70");
    QPointer<Tfptoscliente> w = abra_cliente();
    clic(w->BtReporte);
    clic(w->BtSalirRep);
    EXPECT_FALSE(w->PnReporte->isVisible());
    EXPECT_TRUE(w->isVisible());

    clic(w->BtReporte);
    digite(w->EdDesde, QStringLiteral("900123456"));
    digite(w->EdHasta, QString());
    EXPECT_EQ(w->EdHasta->text(), QStringLiteral("900123456"));
    digite(w->EdHasta, QStringLiteral("900123457"));
    w->RbNombre->setChecked(true);
    dialogs.expectFile(carpeta.filePath(QStringLiteral("puntos")), 1);
    clic(w->BtExportar);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    ASSERT_FALSE(dialogs.calls().isEmpty());
    EXPECT_TRUE(dialogs.calls().last().dir.endsWith(QStringLiteral("Ptosclien"))) << dialogs.calls().last().dir.toStdString();
    QFile f(carpeta.filePath(QStringLiteral("puntos.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3) << lineas.join(u'|').toStdString();
    EXPECT_EQ(lineas[0], QStringLiteral("NIT,NOMBRE,DIRECCION,TELEFONO,PTACUM,PTVENCER"));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("900123457,ALBA PRUEBA"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("900123456,PUNTOS PRUEBA S.A.S."))) << lineas[2].toStdString();
    EXPECT_TRUE(!w || !w->isVisible());
}

// "Incluir clientes sin puntos" adds the customers of the range without points to the report's rows.
TEST_F(LibroClienteTest, CustomersWithoutPointsAreListedOnlyWhenAsked)
{
    movimiento_cliente(kNitLibro, QDate(2026, 12, 2), "40");
    for (const bool sin_puntos : {false, true}) {
        SCOPED_TRACE(sin_puntos ? "with customers without points" : "only customers with points");
        dialogs.clear();
        auto *w = abra_cliente();
        clic(w->BtReporte);
        digite(w->EdDesde, QStringLiteral("900123456"));
        digite(w->EdHasta, QStringLiteral("900123457"));
        w->CkSinPuntos->setChecked(sin_puntos);
        const QString nombre = sin_puntos ? QStringLiteral("con") : QStringLiteral("sin");
        dialogs.expectFile(carpeta.filePath(nombre), 1);
        clic(w->BtExportar);
        QFile f(carpeta.filePath(nombre + QStringLiteral(".csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(csv.contains(QStringLiteral("900123456,PUNTOS PRUEBA S.A.S."))) << csv.toStdString();
        EXPECT_EQ(csv.contains(QStringLiteral("900123457,ALBA PRUEBA")), sin_puntos) << csv.toStdString();
    }
}

// A double click on a NIT box opens the customer search; its choice fills that box when the screen
// is active again.
TEST_F(LibroClienteTest, TheCustomerSearchFillsTheBoxThatAsked)
{
    registrar_pantallas_bus();
    auto *w = abra_cliente();
    clic(w->BtReporte);
    QTest::mouseDClick(w->EdHasta, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->destino_seleccion(), w->EdHasta);
    QWidget *busqueda = visible("Tfbuscclie");
    ASSERT_NE(busqueda, nullptr);
    ter.nit_seleccionado = QStringLiteral("900123457");
    busqueda->close();
    activate(w);
    QApplication::processEvents();
    EXPECT_EQ(w->EdHasta->text(), QStringLiteral("900123457"));
    EXPECT_TRUE(w->EdDesde->text().isEmpty());
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
}

// "F7:Puntos" of the customer search opens this screen on the customer chosen.
TEST_F(LibroClienteTest, TheCustomerSearchOpensTheLedger)
{
    registrar_pantallas_bus();
    movimiento_cliente(kNitLibro, QDate(2026, 12, 2), "40");
    ter.nombre_seleccionado = QStringLiteral("PUNTOS PRUEBA");
    auto *b = abra<Tfbuscclie>("Tfbuscclie");
    ASSERT_NE(b, nullptr);
    QApplication::processEvents();
    QAbstractItemModel *m = b->GrClientes->model();
    const int c = b->CClientes->columnOfField(QStringLiteral("NIT"));
    int fila = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, c).data(db::ClientDataSet::RawValueRole).toString() == kNitLibro)
            fila = r;
    ASSERT_GE(fila, 0);
    b->GrClientes->setFocus();
    b->GrClientes->setCurrentIndex(m->index(fila, 2));
    tecla(Qt::Key_F7);
    auto *w = qobject_cast<Tfptoscliente *>(visible("Tfptoscliente"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->nit(), kNitLibro);
    EXPECT_EQ(filas(w), QStringList{"2026/12/02 40 0"});
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
}
