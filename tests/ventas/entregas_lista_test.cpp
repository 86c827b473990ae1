// The delivery list of sales documents (Tfentregadoc) driven as a user drives it: the list of a point
// of sale or of all of them between two dates, its columns, the points of sale a user of a branch sees,
// the reversal of an assignment and the refresh every 30 seconds.

#include "entregas_fixture.h"

#include "platform/ui/placement.h"
#include "support/transaccion.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using entregas_fixture::EntregasTest;

namespace {

const QString kAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

}  // namespace

// "Todos..." (as the screen opens, from yesterday to today) lists the home deliveries of every point of
// sale; each point of sale chosen with the keyboard lists only its own. Documents outside the dates,
// annulled ones and those that are no home delivery are never listed.
TEST_F(EntregasTest, TodosListsEveryPointOfSaleAndAPointOfSaleOnlyItsOwn)
{
    exec(QStringLiteral("update or insert into PUNTO_VENTA (PTVT_ID, PTVT_NOM, SUCU_ID, PTVT_ACTIVO, BODE_COD) "
                        "values (3, 'CAJA ENVIGADO', 0, 'S', '01') matching (PTVT_ID)"));
    factura(QStringLiteral("E00001"), kHoy, 1);
    factura(QStringLiteral("E00002"), kAyer, 2);
    remision(QStringLiteral("E00003"), kHoy, 1);
    pedido(QStringLiteral("E00004"), kAyer, 3);
    factura(QStringLiteral("E00005"), kHoy, 0);
    // Not listed: before yesterday, annulled, no dispatch and no deliverer.
    factura(QStringLiteral("E00006"), kAyer.addDays(-1), 1);
    const int anulada = factura(QStringLiteral("E00007"), kHoy, 1);
    exec(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {anulada});
    factura(QStringLiteral("E00008"), kHoy, 1, QString());
    // No dispatch, but a deliverer took it: listed.
    const int asignada = factura(QStringLiteral("E00009"), kHoy, 2, QString());
    asigne(31, asignada);

    Tfentregadoc *w = abra();
    EXPECT_EQ(w->DtDesde->date(), kAyer);
    EXPECT_EQ(w->DtHasta->date(), kHoy);
    EXPECT_EQ(w->CbPuntoVenta->currentText(), QStringLiteral("Todos..."));
    EXPECT_EQ(w->punto_venta(), 0);

    struct Caso {
        int punto;
        QStringList documentos;
    };
    const Caso casos[] = {
        {0, {"FVE00002", "PDE00004", "FVE00001", "FVE00005", "FVE00009", "RME00003"}},
        {1, {"FVE00001", "RME00003"}},
        {2, {"FVE00002", "FVE00009"}},
        {3, {"PDE00004"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.punto);
        w->CbPuntoVenta->setFocus();
        while (w->punto_venta() != c.punto && w->CbPuntoVenta->currentIndex() + 1 < w->CbPuntoVenta->count())
            tecla(Qt::Key_Down);
        while (w->punto_venta() != c.punto && w->CbPuntoVenta->currentIndex() > 0)
            tecla(Qt::Key_Up);
        ASSERT_EQ(w->punto_venta(), c.punto);
        QStringList esperados = c.documentos;
        QStringList vistos = documentos(w);
        esperados.sort();
        vistos.sort();
        EXPECT_EQ(vistos, esperados);
        for (const QString &p : columna(w, "PTVT"))
            if (c.punto != 0)
                EXPECT_EQ(p.toInt(), c.punto);
    }
}

// The grid shows the columns in their order with their captions; the kind, id, total, instructions and
// point of sale are read, not shown. A row says where it goes and who took it.
TEST_F(EntregasTest, TheGridShowsTheDeliveryOfEachDocument)
{
    // Invoice numbers take eight characters, shown whole.
    const int id = factura(QStringLiteral("E0000011"), kHoy, 1, QStringLiteral("Porteria norte"));
    asigne(31, id, QTime(11, 20, 5));
    exec(QStringLiteral("update ENTREGA_DOCUMENTOS set ENDO_FECHAE = ?, ENDO_HORAE = '11:55:00', ENDO_OBS = 'Recibido' "
                        "where TIDO_COD = 31 and ENDO_IDDOC = ?"),
         {kHoy, id});
    Tfentregadoc *w = abra();
    EXPECT_EQ(titulos(w), (QStringList{"Fecha", "Pref", "Número", "Cliente", "Contacto", "Dirección", "Ciudad", "Dist", "Zona", "Hora R",
                                       "F.Asigna", "H.Asigna", "F.Entrega", "H.Entrega", "Items", "Encargado", "Observaciones"}));
    ASSERT_TRUE(ubique(w, QStringLiteral("FVE0000011")));
    const int r = int(documentos(w).indexOf(QStringLiteral("FVE0000011")));
    struct Campo {
        const char *campo;
        QString valor;
    };
    const Campo campos[] = {
        {"TIPODOC", "FACTVENT"},
        {"IDDOC", QString::number(id)},
        {"ITEMS", "1"},
        {"MONTO", "50000"},
        {"ENCARGADO", "ENTREGADOR DE PRUEBA"},
        {"OBSERVA", "Recibido"},
        {"INSTRUC", "Porteria norte"},
        {"PTVT", "1"},
        // The customer branch 01 the invoice names: its address and zone.
        {"DIRECCION", "Carrera 41 # 1-10"},
        {"CIUDAD", "MEDELLIN"},
        {"ZONA", value(QStringLiteral("select ZONA_NOM from ZONAS where ZONA_ID = 'MED'")).toString().trimmed()},
        {"NOMBRE", value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '901500100'")).toString().trimmed()},
    };
    for (const Campo &c : campos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(columna(w, c.campo).value(r).remove(QStringLiteral(".00")), c.valor);
    }
    EXPECT_EQ(QTime::fromString(columna(w, "HORAASI").value(r), Qt::ISODate), QTime(11, 20, 5));
    EXPECT_EQ(QTime::fromString(columna(w, "HORAENT").value(r), Qt::ISODate), QTime(11, 55));
    EXPECT_FALSE(columna(w, "HORAREG").value(r).isEmpty());   // its insert audit row
}

// A user of branch 3 sees the active points of sale of branch 3 and of every branch (0), after
// "Todos..."; a user without branch sees every active one; an inactive one nobody sees.
TEST_F(EntregasTest, AUserOfABranchSeesThePointsOfSaleOfItsBranchAndOfEveryBranch)
{
    exec(QStringLiteral("update PUNTO_VENTA set SUCU_ID = 1 where PTVT_ID = 1"));
    for (const auto &[id, nombre, sucursal, activo] :
         {std::tuple{30, "CAJA TRES", 3, "S"}, std::tuple{31, "CAJA GENERAL", 0, "S"}, std::tuple{32, "CAJA TRES CERRADA", 3, "N"},
          std::tuple{33, "CAJA CUATRO", 4, "S"}})
        exec(QStringLiteral("update or insert into PUNTO_VENTA (PTVT_ID, PTVT_NOM, SUCU_ID, PTVT_ACTIVO, BODE_COD) values (?, ?, ?, ?, '01') "
                            "matching (PTVT_ID)"),
             {id, QString::fromLatin1(nombre), sucursal, QString::fromLatin1(activo)});
    struct Caso {
        int sucursal;
        QStringList puntos;
    };
    const Caso casos[] = {
        {3, {"Todos...", "CAJA TRES", "CAJA GENERAL"}},
        {0, {"Todos...", "CAJA PRINCIPAL MEDELLIN", "CAJA ITAGUI", "CAJA TRES", "CAJA GENERAL", "CAJA CUATRO"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sucursal);
        usuario(c.sucursal, {});
        Tfentregadoc *w = abra();
        EXPECT_EQ(puntos(w), c.puntos);
        EXPECT_EQ(w->CbPuntoVenta->itemData(0).toInt(), 0);
        w->close();
        QApplication::processEvents();
    }
    // "Todos..." is the list's own: never stored.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTO_VENTA where PTVT_NOM = 'Todos...'")), 0);
}

// "F3:Anular entrega" (a click: F3 is no key of this screen) reverses the assignment of the row after
// the question; a row never assigned cannot be reversed (no question, nothing changes); "No" changes
// nothing; a user without FACTURACION 22 is refused.
TEST_F(EntregasTest, TheReversalDeletesTheAssignmentOfAnAssignedRowOnly)
{
    const int sin = factura(QStringLiteral("E00021"), kHoy, 1);
    const int con = pedido(QStringLiteral("E00022"), kHoy, 1);
    const int rem = remision(QStringLiteral("E00023"), kAyer, 1);
    asigne(34, con);
    asigne(32, rem);
    struct Caso {
        const char *nombre;
        QList<int> derechos;   // empty: the administrator
        QString documento;
        bool f3;               // the key, not the button
        ui::Answer respuesta;
        QStringList preguntas;
        QStringList mensajes;
        bool reversada;
    };
    const QString pregunta = QStringLiteral("Esta seguro de reversar la entrega de la PEDIDO número PDE00022?");
    const Caso casos[] = {
        {"never assigned", {}, "FVE00021", false, ui::Answer::Yes, {}, {}, false},
        {"the key F3", {}, "PDE00022", true, ui::Answer::Yes, {}, {}, false},
        {"answered no", {}, "PDE00022", false, ui::Answer::No, {pregunta}, {}, false},
        {"without the right", {21}, "PDE00022", false, ui::Answer::Yes, {}, {kAcceso}, false},
        {"with the right", {22}, "PDE00022", false, ui::Answer::Yes, {pregunta}, {}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.derechos.isEmpty())
            usuario(0, c.derechos);
        Tfentregadoc *w = abra();
        ASSERT_TRUE(ubique(w, c.documento));
        dialogs.clear();
        dialogs.setDefaultAnswer(c.respuesta);
        if (c.f3)
            tecla(Qt::Key_F3);
        else
            QTest::mouseClick(w->BtAnular, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), c.preguntas);
        EXPECT_EQ(infos(), c.mensajes);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(asignado(34, con), !c.reversada);
        EXPECT_TRUE(asignado(32, rem));
        EXPECT_FALSE(asignado(31, sin));
        if (c.reversada) {
            // Listed again as waiting for a deliverer, and still the current row.
            const int r = int(documentos(w).indexOf(QStringLiteral("PDE00022")));
            ASSERT_GE(r, 0);
            EXPECT_TRUE(columna(w, "HORAASI").value(r).isEmpty());
            EXPECT_TRUE(columna(w, "ENCARGADO").value(r).isEmpty());
        }
        w->close();
        QApplication::processEvents();
    }
}

// The database keeps the assignments whatever the program does: the program's user only reads them,
// and reverses one only through the reversal's procedure with FACTURACION 22.
TEST_F(EntregasTest, TheDatabaseLetsOnlyTheReversalsRightDeleteAnAssignment)
{
    const int id = pedido(QStringLiteral("E00031"), kHoy, 1);
    asigne(34, id);
    struct Caso {
        const char *nombre;
        QList<int> derechos;
        QString sql;
        bool rechazado;
    };
    const QString procedimiento = QStringLiteral("execute procedure ANULE_ENTREGA_DOCUMENTO 34, ") + QString::number(id);
    const Caso casos[] = {
        {"direct delete", {22}, QStringLiteral("delete from ENTREGA_DOCUMENTOS where TIDO_COD = 34"), true},
        {"direct update", {22}, QStringLiteral("update ENTREGA_DOCUMENTOS set ENTG_ID = 91"), true},
        {"direct insert", {22}, QStringLiteral("insert into ENTREGADORES (ENTG_ID, ENTG_NOMBRE) values (92, 'X')"), true},
        {"procedure without the right", {21}, procedimiento, true},
        {"procedure with the right", {22}, procedimiento, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        usuario(0, c.derechos);
        const QString rechazo = rechazo_de(dm.Velquor, c.sql);
        EXPECT_EQ(!rechazo.isEmpty(), c.rechazado) << rechazo.toStdString();
        EXPECT_EQ(asignado(34, id), c.rechazado);
    }
}

// The list is read again every 30 seconds by the screen's timer and on F11, showing what other
// stations recorded meanwhile, on the row the user was on; between two readings no transaction of the
// screen's connection is left open.
TEST_F(EntregasTest, TheListIsReadAgainEveryThirtySecondsAndOnF11WithNoTransactionLeftOpen)
{
    const int a = factura(QStringLiteral("E00041"), kHoy, 1);
    const int b = factura(QStringLiteral("E00042"), kHoy, 1);
    Tfentregadoc *w = abra();
    ASSERT_NE(w->TmActualizar, nullptr);
    EXPECT_EQ(w->TmActualizar->interval(), 30000);
    EXPECT_TRUE(w->TmActualizar->isActive());
    ASSERT_TRUE(ubique(w, QStringLiteral("FVE00042")));

    const auto otras_transacciones = [&] {
        return cuenta(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = ?"),
                      {dm.Velquor.selectValue(QStringLiteral("select current_connection from RDB$DATABASE"))});
    };
    // F11, after another station assigned the first.
    asigne(31, a);
    const int antes = w->lecturas();
    QTest::qWait(1000);
    tecla(Qt::Key_F11);
    EXPECT_EQ(w->lecturas(), antes + 1);
    // The timer's 30 seconds count again from the end of that reading.
    EXPECT_TRUE(w->TmActualizar->isActive());
    EXPECT_GT(w->TmActualizar->remainingTime(), 29500);
    EXPECT_FALSE(columna(w, "HORAASI").value(int(documentos(w).indexOf(QStringLiteral("FVE00041")))).isEmpty());
    EXPECT_EQ(otras_transacciones(), 0);
    // The timer: its own wait shortened here, so that its readings come within the test.
    asigne(31, b);
    w->TmActualizar->setInterval(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->lecturas() >= antes + 3; }, 5000));
    EXPECT_EQ(otras_transacciones(), 0);
    EXPECT_FALSE(columna(w, "HORAASI").value(int(documentos(w).indexOf(QStringLiteral("FVE00042")))).isEmpty());
    // Still on the row the user was on.
    EXPECT_EQ(documentos(w).value(w->GrEntregas->currentIndex().row()), QStringLiteral("FVE00042"));
    w->close();
    QApplication::processEvents();
}

// Changing either date reads the list again for the new dates, each bound to the statement.
TEST_F(EntregasTest, ChangingADateReadsTheListAgain)
{
    factura(QStringLiteral("E00051"), QDate(2026, 12, 5), 1);
    factura(QStringLiteral("E00052"), kHoy, 1);
    Tfentregadoc *w = abra();
    EXPECT_EQ(documentos(w), QStringList{QStringLiteral("FVE00052")});
    digite(w->DtDesde, QStringLiteral("2026/12/01"));
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 1));
    EXPECT_EQ(documentos(w), (QStringList{QStringLiteral("FVE00051"), QStringLiteral("FVE00052")}));
    digite(w->DtHasta, QStringLiteral("2026/12/06"));
    EXPECT_EQ(documentos(w), QStringList{QStringLiteral("FVE00051")});
    EXPECT_FALSE(w->QBuscentdoc->commandText().contains(QStringLiteral("2026")));
    // A date box emptied keeps a date (the one before comes back): the list keeps both dates.
    const int lecturas = w->lecturas();
    w->DtHasta->setFocus();
    for (int i = 0; i < 10; ++i)
        tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(warnings().value(0).startsWith(QStringLiteral("Escriba la fecha."))) << warnings().join(u'|').toStdString();
    EXPECT_EQ(w->DtHasta->date(), QDate(2026, 12, 6));
    EXPECT_EQ(w->lecturas(), lecturas);
    EXPECT_EQ(documentos(w), QStringList{QStringLiteral("FVE00051")});
    // The filter row of the grid.
    w->CbFiltros->setChecked(true);
    EXPECT_TRUE(w->FiltrosEntregas->isVisible());
}

// The screen opens cascaded as a child of the main window stepping 3 points to the right per window
// open, where the other screens step 6.
TEST_F(EntregasTest, ItCascadesThreePointsToTheRightPerOpenWindow)
{
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1366, 768);
    principal.show();
    for (int i = 0; i < 2; ++i) {
        auto *otra = area->addSubWindow(new QWidget);
        otra->show();
    }
    auto *w = ui::ScreenBase::create<Tfentregadoc>();
    QMdiSubWindow *sub = area->addSubWindow(w);
    ui::placeCascaded(sub, QSize(1366, 768));
    const QRect esperado = ui::cascadeGeometry(QSize(1366, 768), 2, 3);
    EXPECT_EQ(esperado, QRect(6, 16, 1366 - 6 - 130, 768 - 16 - 120));
    EXPECT_EQ(sub->geometry().topLeft(), esperado.topLeft());
    EXPECT_EQ(ui::cascadeGeometry(QSize(1366, 768), 2), QRect(12, 16, 1366 - 12 - 130, 768 - 16 - 120));
    sub->close();
}
