// The route sheet search driven by keys: the sheets it lists (live, every one, or the confirmed ones of
// the legalisation) and its searches; the annulment and the deletion with their reasons, and the user
// who is not an administrator before an annulled sheet; the consolidation of the marked sheets (at most
// five, the first marked taking the others' invoices); the export of what a day's sheets carry to a
// district; the screens it opens by name and the pick handed back.

#include "ruteo/rutero_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "routesales/routesheets/buscrutero.h"
#include "shell/pantallas.h"
#include "shell/dm.h"
#include "support/pantalla_usuario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using rutero_fixture::RuteroTest;

// Each case makes its own route sheets, opens the search over them, and drives it with keys and
// clicks. It then checks the list, the recorded dialogs, the sheet tables and the audit trail. The
// screen takes its mode from the shared objects fact and dm and from the stored settings, so these
// are set before it opens and put back where a case changes them for others. Ids of chosen sheets
// travel between screens through fields of fact. Answers to questions and file dialogs are queued
// before the key that raises them.
class RbusqTest : public RuteroTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the statements below need its database.
        RuteroTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure is
        // looked for here before going on.
        if (HasFatalFailure())
            return;
        // Only the sheets a case makes.
        exec(QStringLiteral("delete from RUTERO"));
        // Both settings start at NO, and a case that needs SI sets it itself before opening the
        // screen.
        setConfigs({{"FACTURACION", "RUTERO", "MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"}});
        // These modes live in shared objects and outlast a case, so they are reset for the next
        // one.
        fact.modo_legalizacion = false;
        dm.modo_consulta = false;
    }

    Tfbuscrutero *busqueda()
    {
        auto *w = abra_pantalla<Tfbuscrutero>();
        // Pending events run before the caller looks at the list or sends keys.
        QApplication::processEvents();
        return w;
    }
    // A sheet with its driver, vehicle and amounts set for a case: its id.
    int hoja(const QString &numero, const QDate &fecha, const QString &conductor, const QString &vehiculo,
             const QList<int> &facturas = {}, const char *confirmado = "N", const char *anulado = "N")
    {
        const int id = rutero(numero, facturas, fecha, confirmado, anulado);
        exec(QStringLiteral("update RUTERO set RUTE_NOMCOND = ?, RUTE_VEHICULO = ? where RUTE_ID = ?"), {conductor, vehiculo, id});
        // Each line takes the total of its invoice as its value, which gives the sheet an amount
        // to show in the list.
        exec(QStringLiteral("update RUTERO_DETALLE d set RUTD_VALOR = (select FACT_TOTAL from FACTURAS f where f.FACT_ID = d.RUTD_FACTID) "
                            "where RUTE_ID = ?"),
             {id});
        return id;
    }
    // The rows of the list in its order, as prefix + number.
    static QStringList lista(Tfbuscrutero *w)
    {
        QStringList t;
        // Columns are found by field name, so moving them in the grid does not affect the cases.
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("RUTE_NUMERO"));
        // OrdenDocumentos is the sorted model the grid shows, so its rows come in the order the
        // user sees, not in that of the dataset.
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    static void elija(Tfbuscrutero *w, qint64 id)
    {
        // ubique moves the list to the sheet, and the grid then takes the focus so that the next
        // key acts on it. A failed ASSERT leaves this helper and not the case that called it.
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
    // The row of sheet `id` marked (or unmarked) as a user does: the cursor moved there without
    // marking, then Ctrl+Space.
    static void marque(Tfbuscrutero *w, qint64 id)
    {
        ASSERT_TRUE(w->CBusccomp->locate(QStringLiteral("RUTE_ID"), id));
        // currentRow() is a row of the dataset, while the grid works with rows of the sorted
        // model, so the index is translated first.
        const QModelIndex fila = w->OrdenDocumentos->mapFromSource(w->CBusccomp->index(w->CBusccomp->currentRow(), 0));
        // The first visible column is used, as a hidden cell is no place for a user's cursor.
        const QModelIndex celda = w->OrdenDocumentos->index(fila.row(), w->GrDocumentos->visibleColumns().value(0, 0));
        w->GrDocumentos->setFocus();
        // NoUpdate moves the cursor and leaves the selection alone; otherwise the sheets marked
        // before would lose their marks.
        w->GrDocumentos->selectionModel()->setCurrentIndex(celda, QItemSelectionModel::NoUpdate);
        QTest::keyClick(w->GrDocumentos, Qt::Key_Space, Qt::ControlModifier);
    }
    static void busque(Tfbuscrutero *w, int opcion, const QString &texto, bool cualquiera)
    {
        // The option is the button's id: 0 number, 1 date, 2 driver, 3 vehicle. Option and
        // position are set before the text is typed, so the search runs with both in place.
        w->RgBuscar->button(opcion)->setChecked(true);
        w->CbCualquierPosicion->setChecked(cualquiera);
        // What the box held goes first, as a user selects it and deletes it.
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Delete);
        digite(w->EdBuscar, texto);
    }
    QString anulado(int id) { return value(QStringLiteral("select RUTE_ANULADO from RUTERO where RUTE_ID = ?"), {id}).toString(); }
    // The audit rows of route sheets carry document type 37. The operation is 'A' for an annulment
    // and 'D' for a deletion.
    QString razon(int id, const char *oper)
    {
        return value(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 37 and AUDI_IDDOC = ? and AUDI_OPER = ?"),
                     {id, QString::fromLatin1(oper)})
            .toString();
    }
    // The program's user holds these FACTURACION options only.
    void derechos(const QList<int> &opciones)
    {
        // The old rows go first, so the listed options are what is left. They belong to ADMIN, the
        // user the program runs as, so the cases also switch off the administrator flag.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'FACTURACION'"));
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', 'FACTURACION', ?, 'S')"),
                 {o});
    }
    // The invoices of a sheet in line order, as item:prefix+number.
    QStringList facturas_de(int id)
    {
        // A line reads like 1:FV000833, which lets a case check the numbering, the order and the
        // invoice in one comparison.
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select RUTD_ITEM, trim(RUTD_PREF) || RUTD_NUMERO from RUTERO_DETALLE where "
                                                            "RUTE_ID = ? order by RUTD_ITEM"),
                                             {id}))
            r << f.text(0) + u':' + f.text(1);
        return r;
    }

    const QDate dia{2026, 12, 10};
};

// --- the list ------------------------------------------------------------------------------------

TEST_F(RbusqTest, ListsTheSheetsTheSettingAndTheModeAskForNewestFirst)
{
    // One sheet of each kind: 000001 live, 000002 confirmed, 000003 annulled. They share a date,
    // and the highest number comes first.
    const int f1 = factura(QStringLiteral("FV"), QStringLiteral("000801"), dia);
    hoja(QStringLiteral("000001"), dia, QStringLiteral("PEDRO PEREZ"), QStringLiteral("ABC123"), {f1});
    hoja(QStringLiteral("000002"), dia, QStringLiteral("JUAN GOMEZ"), QStringLiteral("XYZ987"), {}, "S");
    hoja(QStringLiteral("000003"), dia, QStringLiteral("ANA RUIZ"), QStringLiteral("ABC555"), {}, "N", "S");
    struct Caso {
        const char *nombre;
        const char *mostrar;
        bool legalizacion;
        QStringList filas;
    };
    // The setting filters on confirmation alone: with NO the annulled 000003 is still listed and
    // the confirmed 000002 is not. The legalisation mode lists 000002 even though the setting is
    // NO.
    const Caso casos[] = {
        {"live ones", "NO", false, {"R1000003", "R1000001"}},
        {"every one", "SI", false, {"R1000003", "R1000002", "R1000001"}},
        {"legalisation: the confirmed ones", "NO", true, {"R1000002"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Setting and mode are changed before the screen opens, and each pass closes its screen so
        // that the next one starts afresh.
        setConfig("FACTURACION", "RUTERO", "MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS", QString::fromLatin1(c.mostrar));
        fact.modo_legalizacion = c.legalizacion;
        QPointer<Tfbuscrutero> w = busqueda();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de ruteros"));
        EXPECT_EQ(lista(w), c.filas);
        w->close();
        QApplication::processEvents();
    }
    fact.modo_legalizacion = false;
    // The columns and how they read.
    setConfig("FACTURACION", "RUTERO", "MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS", QStringLiteral("SI"));
    Tfbuscrutero *w = busqueda();
    QStringList titulos;
    QHeaderView *h = w->GrDocumentos->horizontalHeader();
    // The header is walked by visual position and hidden sections are skipped, so the titles come
    // out as the user reads them from left to right.
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            titulos << w->OrdenDocumentos->headerData(l, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Pref.", "Número", "Fecha", "Conductor", "Ruta", "Vehículo", "Total", "Confirm.", "Cerrado", "Anul"}));
    // Sheet 000001 is the one that carries an invoice, so its total is not zero. The cells below
    // are taken from the row that becomes current here.
    elija(w, value(QStringLiteral("select RUTE_ID from RUTERO where RUTE_NUMERO = '000001'")).toLongLong());
    const QModelIndex total = w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(QStringLiteral("RUTE_TOTAL")));
    // displayText gives the text as the grid paints it, with separators and two decimals, not the
    // raw value of the model.
    EXPECT_EQ(w->GrDocumentos->displayText(total), QStringLiteral("100,000.00"));
    const QModelIndex ruta = w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(QStringLiteral("RUTA_NOM")));
    EXPECT_EQ(ruta.data().toString().trimmed(), value(QStringLiteral("select RUTA_NOM from RUTAS_ENTREGA where RUTA_ID = 1")).toString().trimmed());
    // "Buscar por " and its choices, the driver chosen.
    QStringList opciones;
    // The ampersands are part of the texts: they mark the letter that works with Alt.
    for (QAbstractButton *b : w->RgBuscar->buttons())
        opciones << b->text();
    EXPECT_EQ(opciones, (QStringList{"&Número", "&Fecha", "&Conductor", "&Vehículo"}));
    EXPECT_EQ(w->RgBuscar->checkedId(), 2);
    EXPECT_EQ(w->CbCualquierPosicion->text(), QStringLiteral("Buscar e&n cualquier posición"));
}

// A search in any position keeps the sheets that contain the text; without it, the sheets from the
// text onwards stay. So 000002 as a starting number gives sheets 3 and 2, and JUAN as a starting
// driver leaves out sheet 3, whose driver sorts before it.
TEST_F(RbusqTest, SearchesByNumberDateDriverAndVehicleWithTheTextBound)
{
    // Sheet 000002 is confirmed and would be missing from the results with the setting at NO.
    setConfig("FACTURACION", "RUTERO", "MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS", QStringLiteral("SI"));
    // The sheets fall on December 10, 11 and 12, so a typed day can match one of them at most.
    hoja(QStringLiteral("000001"), dia, QStringLiteral("PEDRO PEREZ"), QStringLiteral("ABC123"));
    hoja(QStringLiteral("000002"), dia.addDays(1), QStringLiteral("JUAN GÓMEZ"), QStringLiteral("XYZ987"), {}, "S");
    hoja(QStringLiteral("000003"), dia.addDays(2), QStringLiteral("ANA RUIZ"), QStringLiteral("ABC555"));
    struct Caso {
        int opcion;
        const char *texto;
        bool cualquiera;
        QStringList filas;
    };
    const Caso casos[] = {
        {2, "gomez", true, {"R1000002"}},                      // accent- and case-blind, anywhere
        {2, "JUAN", false, {"R1000002", "R1000001"}},          // from the text on
        {3, "ABC", true, {"R1000003", "R1000001"}},
        {0, "000002", false, {"R1000003", "R1000002"}},        // from the number on
        {1, "2026/12/11", true, {"R1000002"}},                 // the day typed
        {2, "x' or 1=1 --", true, {}},                         // a quote is text, never SQL
        {2, "", true, {"R1000003", "R1000002", "R1000001"}},
    };
    // One screen serves the whole table, so a search must replace the one before it, also after a
    // search that found nothing.
    Tfbuscrutero *w = busqueda();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        busque(w, c.opcion, QString::fromUtf8(c.texto), c.cualquiera);
        EXPECT_EQ(lista(w), c.filas);
    }
}

// --- annulment and deletion ----------------------------------------------------------------------

TEST_F(RbusqTest, F3AnnulsALiveSheetAndAnAdministratorDeletesItWithTheReasons)
{
    // With this setting F3 opens a panel for the reason, and F5 accepts it and goes on to the
    // question.
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", QStringLiteral("SI"));
    const int f1 = factura(QStringLiteral("FV"), QStringLiteral("000811"), dia);
    const int id = hoja(QStringLiteral("000001"), dia, QStringLiteral("PEDRO PEREZ"), QStringLiteral("ABC123"), {f1});
    Tfbuscrutero *w = busqueda();
    elija(w, id);

    // An empty reason is refused; declining the question writes nothing.
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    tecla(Qt::Key_F5);
    // The refusal comes before any question, so this step adds nothing to preguntas().
    EXPECT_EQ(infos().value(0),
              QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."));
    EXPECT_FALSE(w->panel_razon_visible());
    // The refusal closed the panel, so the sheet is chosen again and F3 starts over.
    elija(w, id);
    tecla(Qt::Key_F3);
    // The question appears while F5 is being handled, so its answer has to be waiting beforehand.
    dialogs.expectQuestion(ui::Answer::No);
    teclas(QStringLiteral("Sin conductor"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
    // Declining leaves no audit row either, not just the sheet as it was.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 37 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {id}), 0);

    // Yes: annulled by this user with the reason; its invoice is free again.
    elija(w, id);
    tecla(Qt::Key_F3);
    dialogs.expectQuestion(ui::Answer::Yes);
    teclas(QStringLiteral("Vehiculo varado"));
    tecla(Qt::Key_F5);
    // The questions are counted from the start of the case: 0 is the declined one, 1 this
    // annulment, 2 the deletion below.
    EXPECT_EQ(preguntas().value(1), QStringLiteral("Esta seguro de anular el rutero R1000001?"));
    EXPECT_EQ(anulado(id), QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select RUTE_USUARIO from RUTERO where RUTE_ID = ?"), {id}).toString().trimmed(), QStringLiteral("ADMIN"));
    EXPECT_EQ(razon(id, "A"), QStringLiteral("Vehiculo varado"));
    // An annulled sheet no longer holds its invoices, so no live sheet is found for this one.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_DE_FACTURA(?, 0)"), {f1}), 0);

    // The annulled sheet, deleted by the administrator.
    elija(w, id);
    // The same key now deletes, because the sheet is already annulled and the user is an
    // administrator.
    tecla(Qt::Key_F3);
    dialogs.expectQuestion(ui::Answer::Yes);
    teclas(QStringLiteral("Duplicado"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(preguntas().value(2), QStringLiteral("Esta seguro de eliminar completamente el rutero R1000001?"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO where RUTE_ID = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO_DETALLE where RUTE_ID = ?"), {id}), 0);
    // The audit row outlives the sheet and is still found by its id.
    EXPECT_EQ(razon(id, "D"), QStringLiteral("Duplicado"));
    EXPECT_TRUE(lista(w).isEmpty());
}

TEST_F(RbusqTest, F3OfAUserWhoIsNoAdministratorOnAnAnnulledSheetDoesNothing)
{
    // Both settings are tried, because with SI the panel could open before the user's rank is
    // looked at.
    for (const char *razones : {"NO", "SI"}) {
        SCOPED_TRACE(razones);
        // The sheet of the pass before is removed, so the number 000001 can be used again.
        exec(QStringLiteral("delete from RUTERO"));
        setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", QString::fromLatin1(razones));
        const int id = hoja(QStringLiteral("000001"), dia, QStringLiteral("PEDRO PEREZ"), QStringLiteral("ABC123"), {}, "N", "S");
        // Option 141 is the one the search itself asks for, as the last case shows. Holding it
        // keeps the screen open, so F3 is really put to the test.
        derechos({141, 142});
        dm.usuario_administrador = false;
        QPointer<Tfbuscrutero> w = busqueda();
        elija(w, id);
        // Cleared after the screen has opened, so any dialog recorded from here on comes from F3.
        dialogs.clear();
        tecla(Qt::Key_F3);
        EXPECT_FALSE(w->panel_razon_visible());
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO where RUTE_ID = ?"), {id}), 1);
        // The flag is shared, so it is given back before the next pass and the cases that follow.
        dm.usuario_administrador = true;
        w->close();
        QApplication::processEvents();
    }
}

// --- consolidation -------------------------------------------------------------------------------

TEST_F(RbusqTest, F9RefusesSixMarkedSheetsAndCallsNothing)
{
    // Six sheets, one more than the limit, each with an invoice of its own. A consolidation that
    // went ahead would show as a line count other than 1.
    QList<int> ids;
    QList<int> facturas;
    for (int i = 1; i <= 6; ++i) {
        facturas << factura(QStringLiteral("FV"), QStringLiteral("00082%1").arg(i), dia);
        ids << hoja(QStringLiteral("00000%1").arg(i), dia, QStringLiteral("PEDRO PEREZ"), QStringLiteral("ABC123"), {facturas.last()});
    }
    Tfbuscrutero *w = busqueda();
    // Counted after the sheets are made, so the comparison at the end covers the button alone.
    const int auditoria = cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 37"));
    // A row selected when the screen opens would count as marked, so the selection starts empty.
    w->GrDocumentos->clearSelection();
    for (int id : ids)
        marque(w, id);
    ASSERT_EQ(w->marcados().size(), 6);
    QTest::mouseClick(w->BtConsolidar, Qt::LeftButton);
    EXPECT_EQ(infos(), (QStringList{"Puede consolidar máximo 5 ruteros simultáneamente. Desmarque algunos y vuelva a intentar."}));
    // The limit is checked before the question, so the user is not asked to confirm something that
    // will be refused.
    EXPECT_TRUE(preguntas().isEmpty());
    for (int i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(anulado(ids[i]), QStringLiteral("N"));
        EXPECT_EQ(lineas(ids[i]), 1);
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 37")), auditoria);
}

TEST_F(RbusqTest, F9ConsolidatesTwoMarkedSheetsIntoTheFirstMarked)
{
    // The procedure takes exactly five ids, so a shorter list is filled up with zeros and keeps
    // its order: 7 stays first and receives the rest.
    EXPECT_EQ(ruteros::argumentos_consolidacion({7, 3}), (QVariantList{qint64(7), qint64(3), qint64(0), qint64(0), qint64(0)}));
    EXPECT_EQ(ruteros::argumentos_consolidacion({}), (QVariantList{qint64(0), qint64(0), qint64(0), qint64(0), qint64(0)}));

    // Sheet A brings two invoices to the one of sheet B; the third sheet is not marked and must
    // stay as it is.
    const int a1 = factura(QStringLiteral("FV"), QStringLiteral("000831"), dia);
    const int a2 = factura(QStringLiteral("FV"), QStringLiteral("000832"), dia);
    const int b1 = factura(QStringLiteral("FV"), QStringLiteral("000833"), dia);
    const int a = hoja(QStringLiteral("000001"), dia, QStringLiteral("PEDRO PEREZ"), QStringLiteral("ABC123"), {a1, a2});
    const int b = hoja(QStringLiteral("000002"), dia, QStringLiteral("JUAN GOMEZ"), QStringLiteral("XYZ987"), {b1});
    hoja(QStringLiteral("000003"), dia, QStringLiteral("ANA RUIZ"), QStringLiteral("ABC555"));
    Tfbuscrutero *w = busqueda();
    w->GrDocumentos->clearSelection();
    // Marked B first, then A (B is below A in the list): B takes A's invoices.
    marque(w, b);
    marque(w, a);
    // The order of this list matters: its first id names the sheet that keeps its number and
    // receives the invoices.
    EXPECT_EQ(w->marcados(), (QList<qint64>{b, a}));
    dialogs.expectQuestion(ui::Answer::No);
    QTest::mouseClick(w->BtConsolidar, Qt::LeftButton);
    EXPECT_EQ(preguntas(), (QStringList{"Consolidar los 2 ruteros?"}));
    // After a No the first sheet still has its own line and nothing more.
    EXPECT_EQ(facturas_de(b), (QStringList{"1:FV000833"}));

    // Ctrl+Space toggles a mark, so marking the same sheets again without clearing would unmark
    // them.
    w->GrDocumentos->clearSelection();
    marque(w, b);
    marque(w, a);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::mouseClick(w->BtConsolidar, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(facturas_de(b), (QStringList{"1:FV000833", "2:FV000831", "3:FV000832"}));
    // The emptied sheet is annulled rather than deleted, and its audit reason names the sheet that
    // took its invoices.
    EXPECT_EQ(anulado(a), QStringLiteral("S"));
    EXPECT_EQ(anulado(b), QStringLiteral("N"));
    EXPECT_EQ(razon(a, "A"), QStringLiteral("Consolidado en el rutero R1000002"));
    // The highest AUDI_ID is the latest entry: the receiving sheet is recorded as updated, 'U'.
    EXPECT_EQ(value(QStringLiteral("select first 1 AUDI_OPER from AUDITORIA where TIDO_COD = 37 and AUDI_IDDOC = ? order by AUDI_ID desc"), {b})
                  .toString(),
              QStringLiteral("U"));
    // The list read again: the annulled sheet stays listed (not confirmed), marked annulled.
    EXPECT_EQ(lista(w), (QStringList{"R1000003", "R1000002", "R1000001"}));
    // The marks do not survive the new reading of the list; at most the current row is left
    // selected.
    EXPECT_TRUE(w->marcados().size() <= 1);
}

// Calls the procedure directly, with argument lists the screen would not build, such as gaps,
// repeated ids and an id that does not exist.
TEST_F(RbusqTest, TheConsolidationProcedureTakesLiveOpenSheetsOnlyAndEachOnce)
{
    const int a1 = factura(QStringLiteral("FV"), QStringLiteral("000841"), dia);
    const int b1 = factura(QStringLiteral("FV"), QStringLiteral("000842"), dia);
    const int c1 = factura(QStringLiteral("FV"), QStringLiteral("000843"), dia);
    const int d1 = factura(QStringLiteral("FV"), QStringLiteral("000844"), dia);
    const int a = hoja(QStringLiteral("000001"), dia, QStringLiteral("A"), QStringLiteral("A1"), {a1});
    const int b = hoja(QStringLiteral("000002"), dia, QStringLiteral("B"), QStringLiteral("B1"), {b1});
    const int c = hoja(QStringLiteral("000003"), dia, QStringLiteral("C"), QStringLiteral("C1"), {c1}, "S");
    const int d = hoja(QStringLiteral("000004"), dia, QStringLiteral("D"), QStringLiteral("D1"), {d1});
    struct Caso {
        const char *nombre;
        QVariantList argumentos;
        const char *error;   // part of the refusal; empty: none
        QStringList lineas_a;
    };
    const Caso casos[] = {
        {"five zeros: nothing", {0, 0, 0, 0, 0}, "", {"1:FV000841"}},
        {"one sheet named twice: nothing", {a, a, 0, 0, 0}, "", {"1:FV000841"}},
        {"a confirmed sheet: refused whole", {a, b, c, 0, 0}, "está confirmado", {"1:FV000841"}},
        {"no such sheet: refused whole", {a, 999999, 0, 0, 0}, "No se encontró el rutero", {"1:FV000841"}},
        {"the gaps skipped", {0, a, 0, b, d}, "", {"1:FV000841", "2:FV000842", "3:FV000844"}},
        {"an annulled sheet: refused", {a, b, 0, 0, 0}, "está anulado", {"1:FV000841", "2:FV000842", "3:FV000844"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        QString error;
        // A refusal arrives as an exception, which skips the commit. Its text is kept to be
        // compared with the part expected.
        try {
            db::Transaction tr(dm.Velquor);
            db::Statement s(tr, QStringLiteral("execute procedure CONSOLIDE_RUTEROS ?, ?, ?, ?, ?"));
            s.bindAll(k.argumentos);
            s.execute();
            tr.commit();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        if (QByteArray(k.error).isEmpty())
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(k.error))) << error.toStdString();
        // Checked after refusals too: in the third case b is valid and comes before the confirmed
        // c, yet none of its invoices may have moved.
        EXPECT_EQ(facturas_de(a), k.lineas_a);
    }
    // The confirmed sheet came through its refusal untouched, while d was annulled when its
    // invoice was taken.
    EXPECT_EQ(anulado(c), QStringLiteral("N"));
    EXPECT_EQ(lineas(c), 1);
    EXPECT_EQ(anulado(d), QStringLiteral("S"));
    // An invoice consolidated rides on the first sheet only.
    EXPECT_EQ(value(QStringLiteral("select ID from RUTERO_DE_FACTURA(?, 0)"), {d1}).toInt(), a);
}

// --- the items of a day's sheets by district -----------------------------------------------------

TEST_F(RbusqTest, InfZonaExportsWhatTheDaysLiveSheetsCarryToTheDistrict)
{
    // Adds one line to an invoice with a factor of 1, so the quantity given is the quantity the
    // report adds up.
    const auto linea = [this](int factura, int item, const char *articulo, const char *cant, const char *lote, const char *anulado = "N") {
        exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_FACTOR, FADE_LOTE, "
                            "FADE_ANULADO) values (?, ?, ?, '01', ?, 1, ?, ?)"),
             {factura, item, QString::fromLatin1(articulo), QString::fromLatin1(cant), QString::fromLatin1(lote),
              QString::fromLatin1(anulado)});
    };
    // The lowest article code in the table is used, so the case does not depend on a particular
    // article.
    const QString articulo = value(QStringLiteral("select min(ARTI_COD) from ARTICULO")).toString().trimmed();
    // Kept in a variable because constData() points into it and is used by the calls below.
    const QByteArray art = articulo.toLatin1();
    const int f1 = factura(QStringLiteral("FV"), QStringLiteral("000851"), dia);
    const int f2 = factura(QStringLiteral("FV"), QStringLiteral("000852"), dia);
    const int f3 = factura(QStringLiteral("FV"), QStringLiteral("000853"), dia);
    const int f4 = factura(QStringLiteral("FV"), QStringLiteral("000854"), dia);
    // The quantities are chosen so that each mistake gives its own total: the right one is 2 + 3 =
    // 5, the annulled line would make it 10, the other district 12 and the annulled sheet 16.
    linea(f1, 1, art.constData(), "2", "");
    linea(f1, 2, art.constData(), "5", "", "S");   // an annulled line counts nothing
    linea(f2, 1, art.constData(), "3", "");
    linea(f3, 1, art.constData(), "7", "");        // another district
    linea(f4, 1, art.constData(), "11", "");       // an annulled sheet
    const int h1 = hoja(QStringLiteral("000001"), dia, QStringLiteral("A"), QStringLiteral("A1"), {f1, f2, f3});
    hoja(QStringLiteral("000002"), dia, QStringLiteral("B"), QStringLiteral("B1"), {f4}, "N", "S");
    // The district is taken from the line of the sheet: f3 goes to SUR while the other two stay in
    // MED.
    exec(QStringLiteral("update RUTERO_DETALLE set RUTD_ZONA = iif(RUTD_FACTID = ?, 'SUR', 'MED') where RUTE_ID = ?"), {f3, h1});

    Tfbuscrutero *w = busqueda();
    QTest::mouseClick(w->BtInfZona, Qt::LeftButton);
    ASSERT_TRUE(w->zona_visible());
    EXPECT_EQ(w->GbZona->title(), QStringLiteral("Reporte consolidado por artículo"));
    EXPECT_EQ(w->DtZona->date(), db::Clock::today());
    EXPECT_EQ(w->BtExportar->text(), QStringLiteral("F5:Exportar"));
    // The group opens on today's date, so the day of the sheets is set explicitly.
    w->DtZona->setDate(dia);
    const int med = w->CbDistrito->findData(QStringLiteral("MED"));
    // findData gives -1 for a district not in the list, and the case stops there rather than
    // export with no district chosen.
    ASSERT_GE(med, 0);
    w->CbDistrito->setCurrentIndex(med);

    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("artx"));
    dialogs.expectFile(nombre, 1);
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->zona_visible());
    QFile archivo(nombre + QStringLiteral(".csv"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The rows end in CR LF, and the empty part after the last one is dropped.
    const QStringList filas = QString::fromUtf8(archivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading and a single row: the lines of f1 and f2 have the same article and lot and are
    // added into one.
    ASSERT_EQ(filas.size(), 2) << filas.join(u'|').toStdString();
    EXPECT_EQ(filas[0], QStringLiteral("CODIGO,DESCRIPCION,CODFAM,CODGRP,CODSUBG,CODMARC,CODSUBM,NOMFAM,NOMGRP,NOMSUBG,NOMMARC,NOMSUBM,LOTE,CANT,UNIDAD"));
    EXPECT_TRUE(filas[1].startsWith(articulo + u',')) << filas[1].toStdString();
    // The quantity is accepted with four, two or no decimals; what matters is that it is 5.
    EXPECT_TRUE(filas[1].contains(QStringLiteral(",5.0000,")) || filas[1].contains(QStringLiteral(",5.00,")) || filas[1].contains(QStringLiteral(",5,")))
        << filas[1].toStdString();
    // A cancelled dialog writes nothing and hides the group all the same.
    QTest::mouseClick(w->BtInfZona, Qt::LeftButton);
    dialogs.expectFile(QString(), 0);
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->zona_visible());
    // Every district: the other district's seven too.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(CANT) from RUTERO_ARTICULO_FECHA(?, '')"), {dia})), dec("12"));
    // Asked for SUR, the procedure gives the 7 of f3 alone, from the same sheet that carries the 5
    // of MED.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(CANT) from RUTERO_ARTICULO_FECHA(?, 'SUR')"), {dia})), dec("7"));
}

// --- other screens and the pick ------------------------------------------------------------------

TEST_F(RbusqTest, TheButtonsOfOtherScreensOpenThemWithTheSheetOrStayDisabled)
{
    const int id = hoja(QStringLiteral("000001"), dia, QStringLiteral("A"), QStringLiteral("A1"));
    {
        // Screens not part of the program leave their buttons disabled.
        for (const char *clase : {"Tfimprutero", "Tfruteroart", "Tfrngruteros"})
            RegistroPantallas::instancia().quitar(QString::fromLatin1(clase));
        // The search is opened after the names are taken out of the registry, so it finds none of
        // the three screens.
        Tfbuscrutero *w = busqueda();
        for (QPushButton *b : {w->BtValorizado, w->BtArticulo, w->BtInforme})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_EQ(w->BtValorizado->text(), QStringLiteral("F7: Valorizado"));
        EXPECT_EQ(w->BtConsolidar->text(), QStringLiteral("F9: Consolidar"));
        EXPECT_EQ(w->BtInforme->text(), QStringLiteral("F11: Informe"));
        EXPECT_EQ(w->BtInfZona->text(), QStringLiteral("F12: Inf.Zona"));
        EXPECT_EQ(w->BtArticulo->text(), QStringLiteral("F8: x Artículo"));
        // No pick was asked for, so the button that hands a sheet back is not shown.
        EXPECT_TRUE(w->BtSeleccionar->isHidden());
        w->close();
        QApplication::processEvents();
    }
    // The three names are registered before the search opens again, since the first part shows
    // that it disables the buttons of screens it does not find.
    entrada_fixture::Registro impresion(QStringLiteral("Tfimprutero"));
    entrada_fixture::Registro articulo(QStringLiteral("Tfruteroart"));
    entrada_fixture::Registro informe(QStringLiteral("Tfrngruteros"));
    Tfbuscrutero *w = busqueda();
    elija(w, id);
    // Set to false first, so the true read below can only come from the button.
    fact.rutero_valorizado = false;
    QTest::mouseClick(w->BtValorizado, Qt::LeftButton);
    EXPECT_EQ(fact.id_rutero_impresion, QString::number(id));
    EXPECT_TRUE(fact.rutero_valorizado);
    EXPECT_NE(pantalla_visible("Tfimprutero"), nullptr);
    // The opened screen is closed and the search made active again, otherwise F8 would not reach
    // it.
    cierre_ventanas_excepto(w);
    activate(w);
    elija(w, id);
    // Emptied so that the id read after F8 is the one F8 wrote.
    fact.id_rutero.clear();
    tecla(Qt::Key_F8);
    EXPECT_EQ(fact.id_rutero, QString::number(id));
    EXPECT_NE(pantalla_visible("Tfruteroart"), nullptr);
    cierre_ventanas_excepto(w);
    activate(w);
    QTest::mouseClick(w->BtInforme, Qt::LeftButton);
    EXPECT_NE(pantalla_visible("Tfrngruteros"), nullptr);
}

TEST_F(RbusqTest, EnterConsultsTheSheetOrHandsItBackWhenAPickWasAsked)
{
    const int id = hoja(QStringLiteral("000001"), dia, QStringLiteral("A"), QStringLiteral("A1"));
    {
        // Without a pick pending, Enter leaves the id in fact.id_rutero and opens Tfruteros to
        // show the sheet.
        entrada_fixture::Registro editor(QStringLiteral("Tfruteros"));
        Tfbuscrutero *w = busqueda();
        elija(w, id);
        fact.id_rutero.clear();
        tecla(Qt::Key_Return);
        EXPECT_EQ(fact.id_rutero, QString::number(id));
        EXPECT_NE(pantalla_visible("Tfruteros"), nullptr);
        cierre_ventanas();
    }
    {
        // The legalisation mode consults through the legalisation.
        entrada_fixture::Registro legalizacion(QStringLiteral("Tflegruteros"));
        // The legalisation mode lists confirmed sheets, so this one has to be confirmed to be
        // found.
        exec(QStringLiteral("update RUTERO set RUTE_CONFIMADO = 'S' where RUTE_ID = ?"), {id});
        fact.modo_legalizacion = true;
        Tfbuscrutero *w = busqueda();
        elija(w, id);
        tecla(Qt::Key_F4);
        EXPECT_NE(pantalla_visible("Tflegruteros"), nullptr);
        // Put back before the next part, which needs the ordinary list.
        fact.modo_legalizacion = false;
        cierre_ventanas();
        exec(QStringLiteral("update RUTERO set RUTE_ID = RUTE_ID where RUTE_ID = ?"), {id});
    }
    // The sheet is still confirmed from the part above, so the setting must be SI for the ordinary
    // list to show it.
    setConfig("FACTURACION", "RUTERO", "MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS", QStringLiteral("SI"));
    // The request for a pick is a flag set before opening. The screen clears it as it opens, so
    // the next search is an ordinary one again.
    dm.modo_consulta = true;
    QPointer<Tfbuscrutero> w = busqueda();
    EXPECT_FALSE(dm.modo_consulta);
    EXPECT_FALSE(w->BtSeleccionar->isHidden());
    elija(w, id);
    fact.id_rutero.clear();
    tecla(Qt::Key_Return);
    QApplication::processEvents();
    // The same Enter now opens no editor: the id goes back through fact.id_rutero and the search
    // closes.
    EXPECT_EQ(fact.id_rutero, QString::number(id));
    EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(RbusqTest, WithoutTheSearchRightTheScreenSaysSoAndCloses)
{
    // Option 142 without 141 is not enough to enter the search.
    derechos({142});
    dm.usuario_administrador = false;
    QPointer<Tfbuscrutero> w = abra_pantalla<Tfbuscrutero>();
    // The event loop runs for a moment so that the message is recorded and the screen has closed
    // before the checks.
    QTest::qWait(20);
    EXPECT_EQ(infos().value(0), QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    EXPECT_TRUE(!w || !w->isVisible());
    // The administrator flag is shared with the other cases, so it is given back at the end.
    dm.usuario_administrador = true;
}

}  // namespace
