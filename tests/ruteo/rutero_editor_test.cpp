// The route sheet editor driven by keys: an invoice typed by prefix and number (completed to six
// digits), typed twice or unknown; the save's checks and the next number; a stored sheet that takes no
// new invoices; the draft of one user that another never sees; the crossings of an invoice opening its
// sheet; a confirmed sheet read only; and the invoice picker's range, its refusal to consolidate nothing
// and its consolidation after the lines kept.

#include "ruteo/rutero_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "routesales/routesheets/factrutero.h"
#include "shell/crucesdoc.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using rutero_fixture::RuteroTest;

class RuteroEditorTest : public RuteroTest {
protected:
    void SetUp() override
    {
        RuteroTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        conductor();
        // The sheet's print is its own tests' business: a save here does not wait for it.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprutero"));
    }

    // A new line at the end of the grid, as Insert (empty grid) or Down from the last line do.
    static void linea_nueva(Tfruteros *w)
    {
        w->DgDetalle->setFocus();
        if (w->CDetalle->isEmpty()) {
            QTest::keyClick(w->DgDetalle, Qt::Key_Insert);
        } else {
            w->DgDetalle->setCurrentIndex(celda(w, w->CDetalle->recordCount() - 1, QStringLiteral("RUTD_PREF")));
            QTest::keyClick(w->DgDetalle, Qt::Key_Down);
        }
    }
    static void digite_factura(Tfruteros *w, const QString &prefijo, const QString &numero)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("RUTD_PREF"), prefijo);
        en_celda(w, QStringLiteral("RUTD_NUMERO"), numero);
    }
    // The driver chosen in the drivers' picker (a stand-in here: another area's screen).
    void elija_conductor(Tfruteros *w)
    {
        entrada_fixture::Registro picker(QStringLiteral("Tfbusconductor"));
        tecla(w, Qt::Key_F6);
        ter.nit_seleccionado = kConductor;
        activate(w);
        w->active();
    }
    static QVariant fila(Tfruteros *w, int i, const char *campo)
    {
        return w->CDetalle->rowValues(i).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo)));
    }
    QStringList facturas_en_pantalla(Tfruteros *w)
    {
        QStringList r;
        for (int i = 0; i < w->CDetalle->recordCount(); ++i) {
            const QVariantList fila = w->CDetalle->rowValues(i);
            r << fila.value(w->CDetalle->fieldIndex(QStringLiteral("RUTD_ITEM"))).toString() + QLatin1Char(':') +
                     fila.value(w->CDetalle->fieldIndex(QStringLiteral("RUTD_PREF"))).toString().trimmed() +
                     fila.value(w->CDetalle->fieldIndex(QStringLiteral("RUTD_NUMERO"))).toString().trimmed();
        }
        return r;
    }
    // Runs `accion` on the picker once it is the modal window, then leaves it with `tecla_final`.
    template <typename F>
    void en_picker(F accion)
    {
        QTimer::singleShot(0, [this, accion] {
            (void)QTest::qWaitFor([] { return qobject_cast<Tffactrutero *>(QApplication::activeModalWidget()) != nullptr; }, 5000);
            auto *p = qobject_cast<Tffactrutero *>(QApplication::activeModalWidget());
            picker_visto_ = p != nullptr;
            if (p)
                accion(p);
        });
    }
    int rutero_numero(const char *numero)
    {
        return value(QStringLiteral("select RUTE_ID from RUTERO where PREF_PRE = 'R1' and RUTE_NUMERO = ?"), {QString::fromLatin1(numero)})
            .toInt();
    }
    bool picker_visto_ = false;
};

TEST_F(RuteroEditorTest, AnInvoiceIsTypedByPrefixAndNumberOnceAndAnUnknownOneIsCleared)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000123"), QDate::currentDate());
    QPointer<Tfruteros> w = editor();
    ASSERT_TRUE(w && !w->consulta());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    digite_factura(w, QStringLiteral("FV"), QStringLiteral("123"));
    // Enter on the number, the line's last typed cell, posts it and starts the next one.
    ASSERT_GE(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(fila(w, 0, "RUTD_FACTID").toInt(), f);
    EXPECT_EQ(fila(w, 0, "RUTD_NUMERO").toString().trimmed(), QStringLiteral("000123"));
    EXPECT_EQ(fila(w, 0, "RUTD_ZONA").toString().trimmed(), QStringLiteral("MED"));
    EXPECT_EQ(fila(w, 0, "RUTD_CONTACTO").toString().trimmed(), QStringLiteral("TIENDA LA ESPERANZA 01 SEDE 1"));
    EXPECT_EQ(fila(w, 0, "RUTD_ITEM").toInt(), 1);
    EXPECT_EQ(fila(w, 0, "SUBZONA").toString().trimmed(), QStringLiteral("01"));
    const int zona = w->DgDetalle->columnOf(QStringLiteral("SUBZONA"));
    ASSERT_GE(zona, 0);
    EXPECT_EQ(w->DgDetalle->model()->headerData(zona, Qt::Horizontal).toString(), QStringLiteral("Zona"));
    // Typed again on another line: told, that line dropped and the grid on the first line.
    digite_factura(w, QStringLiteral("FV"), QStringLiteral("123"));
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La Factura ya existe en este rutero.")});
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(w->CDetalle->currentRow(), 0);
    // An invoice the database does not offer: told, its prefix, number and invoice cleared.
    dialogs.clear();
    digite_factura(w, QStringLiteral("FV"), QStringLiteral("999"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró la factura.")});
    ASSERT_EQ(w->CDetalle->currentRow(), 1);
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("RUTD_NUMERO")).trimmed().isEmpty());
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("RUTD_PREF")).trimmed().isEmpty());
    EXPECT_TRUE(w->CDetalle->value(QStringLiteral("RUTD_FACTID")).isNull());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(RuteroEditorTest, TheSaveAsksForLinesVehicleAndDriverThenOffersTheNextNumber)
{
    factura(QStringLiteral("FV"), QStringLiteral("000130"), QDate::currentDate());
    const int antes = cuenta(QStringLiteral("select count(*) from RUTERO where RUTE_ID > 0"));
    QPointer<Tfruteros> w = editor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000006"));
    // Without lines.
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe incluir al menos una factura en el rutero.")});
    // With a line and a route but no vehicle nor driver: both told, one after the other.
    dialogs.clear();
    digite_factura(w, QStringLiteral("FV"), QStringLiteral("130"));
    w->CbRuta->setCurrentIndex(w->CbRuta->findText(QStringLiteral("CENTRO - LAURELES")));
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("Debe indicar el Vehículo."), QStringLiteral("Debe indicar el conductor.")}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO where RUTE_ID > 0")), antes);
    // Vehicle typed, driver picked: stored with its invoice, and the next number of the prefix offered.
    dialogs.clear();
    digite(w->EdVehiculo, QStringLiteral("TKV123"));
    elija_conductor(w);
    EXPECT_EQ(w->EdConductor->text(), kConductor);
    EXPECT_EQ(w->EdNomConductor->text(), QStringLiteral("TRANSPORTES RAPIDO ANTIOQUIA S.A."));
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const int s = rutero_numero("000006");
    ASSERT_GT(s, 0);
    const db::Row r = admin.selectOne(QStringLiteral("select RUTE_VEHICULO, RUTE_CONDUCTOR, RUTE_NOMCOND, RUTE_RUTA, RUTE_USUARIO, "
                                                     "RUTE_CONFIMADO, RUTE_ANULADO from RUTERO where RUTE_ID = ?"),
                                      {s});
    EXPECT_EQ(r.text(0), QStringLiteral("TKV123"));
    EXPECT_EQ(r.text(1), kConductor);
    EXPECT_EQ(r.value(3).toInt(), 1);
    EXPECT_EQ(r.text(4), QStringLiteral("ADMIN"));
    EXPECT_EQ(r.text(5) + r.text(6), QStringLiteral("NN"));
    EXPECT_EQ(lineas(s), 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->prefijo(), QStringLiteral("R1"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000007"));
    EXPECT_TRUE(w->CDetalle->isEmpty());
}

// A plate typed: a vehicle with its driver brings the driver and shows its capacity; one without a driver
// changes neither; an unknown plate is told and cleared.
TEST_F(RuteroEditorTest, AVehicleTypedBringsItsDriverAndCapacity)
{
    const struct {
        const char *placa;
        const char *conductor;   // what the driver box shows afterwards
        const char *capacidad;   // the label afterwards
        const char *mensaje;     // empty: none
        const char *queda;       // the plate box afterwards
    } casos[] = {
        {"TKV456", "15432123", "Capacidad: 5000", "", "TKV456"},
        {"GHT210", "", "Capacidad:", "", "GHT210"},
        {"ZZZ999", "", "Capacidad:", "No se encontró el vehículo indicado.", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.placa);
        dialogs.clear();
        QPointer<Tfruteros> w = editor();
        ASSERT_TRUE(w);
        digite(w->EdVehiculo, QString::fromLatin1(c.placa));
        EXPECT_EQ(w->EdConductor->text(), QString::fromLatin1(c.conductor));
        EXPECT_EQ(w->LbCapacidad->text(), QString::fromLatin1(c.capacidad));
        EXPECT_EQ(w->EdVehiculo->text(), QString::fromLatin1(c.queda));
        EXPECT_EQ(infos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{}) << infos().join(" | ").toStdString();
        if (c.conductor[0])
            EXPECT_FALSE(w->EdNomConductor->text().isEmpty()) << "the driver's name beside the code";
        w->close();
        delete w.data();
    }
}

TEST_F(RuteroEditorTest, AStoredSheetTakesNoNewInvoiceWhenAddingAfterTheFirstSaveIsOff)
{
    setConfig("FACTURACION", "RUTERO", "PERMITIR AGREGAR FACTURAS DESPUES DE GRABAR POR PRIMERA VEZ EL RUTERO", "NO");
    const int s = rutero_numero("000001");
    // An invoice of the sheet's date the picker offers.
    factura(QStringLiteral("FV"), QStringLiteral("000140"), value(QStringLiteral("select RUTE_FECHA from RUTERO where RUTE_ID = ?"), {s}).toDate());
    QPointer<Tfruteros> w = editor(s);
    ASSERT_TRUE(w && w->consulta() && w->abierta());
    EXPECT_FALSE(w->permite_agregar_facturas());
    EXPECT_FALSE(w->DgDetalle->rowsAddable());
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    // F8 opens the picker all the same; the invoice chosen there is refused.
    int listadas = 0;
    en_picker([&listadas](Tffactrutero *p) {
        listadas = p->QFactrutero->recordCount();
        QTest::keyClick(p->DgFacturas, Qt::Key_Return);
    });
    tecla(w, Qt::Key_F8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(picker_visto_);
    EXPECT_EQ(listadas, 1);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede agregar nuevas facturas al rutero.")});
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    // The navigator's insert: refused the same way, the line gone at once.
    dialogs.clear();
    auto *insertar = w->NvDetalle->findChild<QToolButton *>(QStringLiteral("insert"));
    ASSERT_NE(insertar, nullptr);
    EXPECT_TRUE(insertar->isVisible());
    EXPECT_TRUE(insertar->isEnabled());
    QTest::mouseClick(insertar, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->CDetalle->state() == db::ClientDataSet::Browse; }, 2000));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede agregar nuevas facturas al rutero.")});
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(lineas(s), 2);
}

TEST_F(RuteroEditorTest, OneUsersUnfinishedSheetIsNeverOfferedToAnother)
{
    // Another user's draft: this user starts a sheet of his own, unasked.
    exec(QStringLiteral("insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_USUARIO, RUTE_VEHICULO) "
                         "values (0, 'R1', '000005', current_date, 'OTRO', 'AAA111')"));
    {
        QPointer<Tfruteros> w = editor();
        ASSERT_TRUE(w);
        EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
        EXPECT_TRUE(w->EdVehiculo->text().isEmpty());
        w->close();
    }
    // His own is offered; taken up again, it comes back with its vehicle.
    exec(QStringLiteral("insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_USUARIO, RUTE_VEHICULO) "
                         "values (-1, 'R1', '000005', current_date, 'ADMIN', 'BBB222')"));
    dialogs.expectQuestion(ui::Answer::No);
    QPointer<Tfruteros> w = editor();
    ASSERT_TRUE(w);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Se encontró un rutero previo que no está correctamente registrado. Desea Eliminar o Recuperar?")});
    EXPECT_EQ(w->EdVehiculo->text(), QStringLiteral("BBB222"));
    EXPECT_EQ(value(QStringLiteral("select RUTE_VEHICULO from RUTERO where RUTE_ID = 0")).toString(), QStringLiteral("AAA111"));
}

TEST_F(RuteroEditorTest, AConfirmedSheetIsReadOnlyAndALiveOneIsConfirmedByItsBox)
{
    const int confirmado = rutero_numero("000002");
    {
        QPointer<Tfruteros> w = editor(confirmado);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_FALSE(w->editable());
        EXPECT_TRUE(w->CkConfirmado->isChecked());
        EXPECT_FALSE(w->CkConfirmado->isEnabled());
        EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
        EXPECT_TRUE(w->BtAseguradoraImp->isVisible());
        w->close();
    }
    const int vivo = rutero_numero("000001");
    exec(QStringLiteral("update ARTICULO set ARTI_PESO = 1000"));
    QPointer<Tfruteros> w = editor(vivo);
    ASSERT_TRUE(w && w->editable());
    // Its vehicle's capacity shows as when the vehicle is chosen.
    EXPECT_EQ(w->LbCapacidad->text(), QStringLiteral("Capacidad: 3500"));
    // Its stored lines show the zone of the customer's branch and the invoice's weight, and the footer sums them.
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const QVariant factura = fila(w, i, "RUTD_FACTID");
        EXPECT_EQ(db::toDecimalOrZero(fila(w, i, "PESO")),
                  db::toDecimalOrZero(value(QStringLiteral("select PESO from PESO_FACTURA(?)"), {factura})));
        EXPECT_GT(db::toDecimalOrZero(fila(w, i, "PESO")), db::Decimal(0));
    }
    EXPECT_TRUE(w->LbPie->text().contains(QStringLiteral("Peso: "))) << w->LbPie->text().toStdString();
    EXPECT_FALSE(w->BtAseguradoraImp->isVisible());
    EXPECT_FALSE(w->EdVehiculo->isEnabled());
    EXPECT_TRUE(w->EdNumero->isReadOnly());
    EXPECT_TRUE(w->EdFecha->isReadOnly());
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("RuteroR1000001"));
    w->CkConfirmado->setChecked(true);
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select RUTE_CONFIMADO from RUTERO where RUTE_ID = ?"), {vivo}).toString(), QStringLiteral("S"));
    EXPECT_EQ(lineas(vivo), 2);
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 2000)) << "the consultation closes once it wrote the sheet";
}

// The consultation's "F2: Grabar" button does what F2 does: while the sheet may still change it writes it
// (whether or not the print is part of the program); once confirmed it is the print's, alive with it.
TEST_F(RuteroEditorTest, TheConsultationsF2ButtonWritesAnOpenSheetAsItsKeyDoes)
{
    const int vivo = rutero_numero("000001");
    QPointer<Tfruteros> w = editor(vivo);
    ASSERT_TRUE(w && w->editable());
    // Its vehicle's capacity shows as when the vehicle is chosen.
    EXPECT_EQ(w->LbCapacidad->text(), QStringLiteral("Capacidad: 3500"));
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Grabar"));
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    w->CkCerrado->setChecked(true);
    QTest::mouseClick(w->BtImprimir, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select RUTE_CERRADO from RUTERO where RUTE_ID = ?"), {vivo}).toString(), QStringLiteral("S"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 2000)) << "the consultation closes once it wrote the sheet";
    // A confirmed sheet: the button prints, so it waits for the print.
    QPointer<Tfruteros> c = editor(rutero_numero("000002"));
    ASSERT_TRUE(c && !c->editable());
    EXPECT_EQ(c->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_FALSE(c->BtImprimir->isEnabled());
}

// A confirmed sheet prints on its prefix's layout (F2) or on the valued one ("F4: Aseguradora"), and the
// editor closes; both wait for the print to be part of the program.
TEST_F(RuteroEditorTest, AConfirmedSheetPrintsOnItsLayoutOrTheValuedOneAndCloses)
{
    const int confirmado = rutero_numero("000002");
    struct Caso {
        const char *caso;
        bool valorizado;
    };
    for (const Caso &c : {Caso{"F2: Imprimir", false}, Caso{"F4: Aseguradora", true}}) {
        SCOPED_TRACE(c.caso);
        QString impreso;
        bool valorizado = !c.valorizado;
        entrada_fixture::Registro impresion(QStringLiteral("Tfimprutero"), [&] {
            impreso = fact.id_rutero_impresion;
            valorizado = fact.rutero_valorizado;
        });
        entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprutero"));
        QPointer<Tfruteros> w = editor(confirmado);
        ASSERT_TRUE(w && !w->editable());
        EXPECT_TRUE(w->BtAseguradoraImp->isEnabled());
        if (c.valorizado)
            QTest::mouseClick(w->BtAseguradoraImp, Qt::LeftButton);
        else
            tecla(w, Qt::Key_F2);
        EXPECT_EQ(impreso, QString::number(confirmado));
        EXPECT_EQ(valorizado, c.valorizado);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 2000)) << "the editor closes after the print";
        cierre.detenga();
        cierre_ventanas();
    }
}

TEST_F(RuteroEditorTest, AnAnnulledSheetShowsItsReasonAndChangesNothing)
{
    QPointer<Tfruteros> w = editor(rutero_numero("000004"));
    ASSERT_TRUE(w && w->abierta() && w->anulada());
    EXPECT_FALSE(w->editable());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_TRUE(w->LbAnulado->text().contains(QStringLiteral("Vehículo varado antes de salir"))) << w->LbAnulado->text().toStdString();
    EXPECT_FALSE(w->CkConfirmado->isEnabled());
    // F8 opens no picker on it, and F2 writes nothing.
    tecla(w, Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select RUTE_ANULADO from RUTERO where PREF_PRE = 'R1' and RUTE_NUMERO = '000004'")).toString(),
              QStringLiteral("S"));
}

TEST_F(RuteroEditorTest, TheCrossingsOfAnInvoiceOpenItsSheet)
{
    const int s = rutero_numero("000001");
    const int f = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'")).toInt();
    dm.tipo_documento_consulta = QStringLiteral("31");
    dm.id_documento_consulta = QString::number(f);
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(37), QStringLiteral("Tfruteros"));
    ASSERT_EQ(dm.ranura(37), &fact.id_rutero);
    // The crossings list writes the sheet's id into the slot and opens the class: the sheet's consultation.
    fact.id_rutero = QString::number(s);
    QPointer<Tfruteros> w = abra_pantalla<Tfruteros>();
    ASSERT_TRUE(w && w->consulta() && w->abierta());
    EXPECT_EQ(w->id_documento(), s);
    EXPECT_TRUE(fact.id_rutero.isEmpty());
}

TEST_F(RuteroEditorTest, InDistrictModeTraerFacturasLoadsTheDistrictsInvoicesOfTheSheetsDate)
{
    setConfig("FACTURACION", "RUTERO", "TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO", "SI");
    const QDate hoy = reloj.date();   // the new sheet's date
    const int a = factura(QStringLiteral("FV"), QStringLiteral("000401"), hoy);
    const int b = factura(QStringLiteral("FV"), QStringLiteral("000402"), hoy);
    factura(QStringLiteral("FV"), QStringLiteral("000403"), hoy.addDays(-1));
    factura(QStringLiteral("FV"), QStringLiteral("000404"), hoy, QStringLiteral("901500121"));   // district SUR
    QPointer<Tfruteros> w = editor();
    ASSERT_TRUE(w && w->modo_distrito());
    EXPECT_EQ(w->LbRuta->text(), QStringLiteral("Distrito:"));
    EXPECT_TRUE(w->CbDistrito->isVisibleTo(w));
    EXPECT_FALSE(w->CbRuta->isVisibleTo(w));
    // Without district and channel: told, nothing loaded.
    w->BtTraer->click();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar la ruta/zona y canal a traer.")});
    EXPECT_TRUE(w->CDetalle->isEmpty());
    dialogs.clear();
    w->CbDistrito->setCurrentIndex(w->CbDistrito->findData(QStringLiteral("MED")));
    w->CbCanal->setCurrentIndex(w->CbCanal->findData(1));
    w->BtTraer->click();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(facturas_en_pantalla(w), (QStringList{QStringLiteral("1:FV000401"), QStringLiteral("2:FV000402")}));
    EXPECT_EQ(fila(w, 0, "RUTD_FACTID").toInt(), a);
    EXPECT_EQ(fila(w, 1, "RUTD_FACTID").toInt(), b);
    // Again: asked first; No keeps the lines as they are.
    dialogs.expectQuestion(ui::Answer::No);
    w->BtTraer->click();
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Perderá los items previamente digitados, Continuar?")});
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    // Saved in district mode: the district asked for, then stored with the sheet.
    digite(w->EdVehiculo, QStringLiteral("TKV123"));
    elija_conductor(w);
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const db::Row r = admin.selectOne(QStringLiteral("select RUTE_ZONA, RUTE_CANAL, RUTE_RUTA from RUTERO where PREF_PRE = 'R1' and "
                                                     "RUTE_NUMERO = '000006'"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("MED"));
    EXPECT_EQ(r.value(1).toInt(), 1);
    EXPECT_TRUE(r.value(2).isNull());
}

TEST_F(RuteroEditorTest, TheAssistantsArePickedAndNamedAndAThirdPartyUnknownIsRefused)
{
    entrada_fixture::Registro picker(QStringLiteral("Tfterceros"));
    QPointer<Tfruteros> w = editor();
    ASSERT_TRUE(w);
    // F5 with the first assistant's box holding the cursor: the first; elsewhere, the second.
    w->EdAuxiliar1->setFocus();
    tecla(w, Qt::Key_F5);
    ter.nit_seleccionado = QStringLiteral("901500100");
    activate(w);
    w->active();
    EXPECT_EQ(w->EdAuxiliar1->text(), QStringLiteral("901500100"));
    EXPECT_FALSE(w->EdNomAuxiliar1->text().isEmpty());
    w->EdHora->setFocus();
    tecla(w, Qt::Key_F5);
    ter.nit_seleccionado = QStringLiteral("000000000");
    activate(w);
    w->active();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el tercero.")});
    EXPECT_TRUE(w->EdAuxiliar2->text().isEmpty());
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
}

class RuteroPickerTest : public RuteroEditorTest {
protected:
    RuteroPickerTest() { reloj = QDateTime(QDate(2013, 3, 1), QTime(9, 0)); }
};

TEST_F(RuteroPickerTest, ThePickerListsTheDaysAfterTheSheetAndConsolidatesOnlyMarkedInvoicesAfterTheLinesKept)
{
    setConfig("FACTURACION", "RUTERO", "NUMERO DE DIAS PARA LLAMAR FACTURAS AL RUTERO", "3");
    const QDate dia(2013, 3, 1);
    factura(QStringLiteral("FV"), QStringLiteral("000301"), dia);
    const int b = factura(QStringLiteral("FV"), QStringLiteral("000302"), dia.addDays(3));
    factura(QStringLiteral("FV"), QStringLiteral("000303"), dia.addDays(4));
    const int d = factura(QStringLiteral("FV"), QStringLiteral("000304"), dia.addDays(1));
    factura(QStringLiteral("FV"), QStringLiteral("000305"), dia.addDays(-1));
    QPointer<Tfruteros> w = editor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdFecha->date(), dia);
    digite_factura(w, QStringLiteral("FV"), QStringLiteral("301"));
    const int consolidaciones = cuenta(QStringLiteral("select count(*) from CONSOLIDE_FALTANTES"));

    // The range runs forward from the sheet's date; F4 without a mark leaves the picker open.
    QDate desde, hasta;
    QStringList listadas;
    bool abierto_tras_f4 = false;
    en_picker([&](Tffactrutero *p) {
        desde = p->DtDesde->date();
        hasta = p->DtHasta->date();
        for (int i = 0; i < p->QFactrutero->recordCount(); ++i)
            listadas << p->QFactrutero->rowValues(i).value(p->QFactrutero->fieldIndex(QStringLiteral("NUMERO"))).toString();
        QTest::keyClick(p->DgFacturas, Qt::Key_F4);
        abierto_tras_f4 = p->isVisible();
        // Two marks, the later invoice first.
        const int marca = p->DgFacturas->columnOf(QStringLiteral("MARCA"));
        for (int fila : {2, 1}) {
            p->DgFacturas->setCurrentIndex(p->DgFacturas->model()->index(fila, marca));
            QTest::keyClick(p->DgFacturas, Qt::Key_Space);
        }
        QTest::keyClick(p->DgFacturas, Qt::Key_F4);
    });
    dialogs.expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_F8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(picker_visto_);
    EXPECT_EQ(desde, dia);
    EXPECT_EQ(hasta, QDate(2013, 3, 4));
    // FV 000301 is offered too: only a stored live sheet holds an invoice back.
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("000301"), QStringLiteral("000302"), QStringLiteral("000304")}));
    EXPECT_TRUE(abierto_tras_f4);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDE_FALTANTES")), consolidaciones + 2);
    // Answered No: the line typed stays, the marked invoices follow it in the order of the marks.
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Perderá las facturas previamente digitadas, Continuar?")});
    const QStringList lineas_vistas = facturas_en_pantalla(w);
    ASSERT_EQ(lineas_vistas.size(), 3);
    QStringList facturas;
    int item = 0;
    for (const QString &l : lineas_vistas) {
        EXPECT_GT(l.section(QLatin1Char(':'), 0, 0).toInt(), item) << l.toStdString();
        item = l.section(QLatin1Char(':'), 0, 0).toInt();
        facturas << l.section(QLatin1Char(':'), 1);
    }
    EXPECT_EQ(facturas, (QStringList{QStringLiteral("FV000301"), QStringLiteral("FV000304"), QStringLiteral("FV000302")}));
    EXPECT_EQ(lineas_vistas.first(), QStringLiteral("1:FV000301"));
    EXPECT_EQ(dm.id_consolidacion, 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    (void)b;
    (void)d;
}

}  // namespace
