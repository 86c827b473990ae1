// Depreciation runs and disposals: the run screen (Tfcalculadep) with its units panel, the list of
// runs (Tfbuscdep) and the disposal (Tfbajaactivo), driven with keys, and the database's rules behind
// them: each method over an asset's life, the voucher of a run in both books, once per month, the
// voucher number taken at the save, the right that saves vouchers, the value of an asset.

#include "fixture.h"

#include "accounting/bajaactivo.h"
#include "accounting/buscdep.h"
#include "accounting/calculadep.h"
#include "accounting/depreciacion.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "support/pantalla_usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace depreciacion_prueba {

// Screen tests and direct database tests share this fixture. A test inserts its assets with
// activo, splits them over centres with centro where needed, then saves either through the screen
// that abra_run opens or through run, which calls depreciacion::grabe directly. It then reads the
// outcome back with valor, libro, runs and generador, so a screen is judged by what reached the
// tables as well as by what it shows. The working period starts at December 2026, and amounts stay
// in db::Decimal so that comparisons are exact to the cent.
class Depreciacion : public PantallasContabilidadTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the statements below work on the demo's rows, and the
        // year and month set at the end must not be overwritten by it.
        PantallasContabilidadTest::SetUp();
        // The assets the demo brings are left out of these runs.
        exec(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_DEP = 'N'"));
        // Group 91 depreciates by method 1 over 60 months in both books. With "matching (ACGR_ID)"
        // an existing group 91 is rewritten instead of raising a duplicate key.
        exec(QStringLiteral("update or insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP) "
                            "values (91, 'PRUEBA LINEA RECTA', 60, 'S', 60, 1) matching (ACGR_ID)"));
        // Group 92 uses method 2, by units, so its months stay at 0 and the life of an asset comes
        // from ACFJ_UNITOT.
        exec(QStringLiteral("update or insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP) "
                            "values (92, 'PRUEBA UNIDADES', 0, 'S', 0, 2) matching (ACGR_ID)"));
        cnt.ano_contable = QStringLiteral("2026");
        // The period is an index counted from 0, so 11 gives month 12 in the dates, 10 gives
        // November and 12 gives the adjustments period, written as month 13.
        cnt.periodo_contable = 11;   // December
    }

    // An asset of the group with the demo's depreciation accounts in both books.
    void activo(const QString &codigo, int grupo, const char *costo, const char *rescate = "0", int unidades = 0,
                const QDate &ingreso = QDate(2026, 1, 10))
    {
        // The local and NIIF books get the same depreciation accounts, 516015 for the debit and
        // 159215 for the credit, so one set of expectations can serve both. The last two accounts,
        // 519915 and 159715, stay apart from them, which lets the disposal test find the
        // impairment on its own account.
        exec(QStringLiteral("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACGR_ID, ACFJ_VRORIG, ACFJ_RESCATE, "
                            "ACFJ_UNITOT, ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_CTANIIF, ACFJ_CTANIIFD, ACFJ_CTANIIFC, "
                            "ACFJ_CTADETERD, ACFJ_CTADETERC) values (?, ?, ?, ?, ?, ?, ?, '152405', '516015', '159215', '152405', "
                            "'516015', '159215', '519915', '159715')"),
             {codigo, QStringLiteral("ACTIVO ") + codigo, ingreso, grupo, QVariant::fromValue(dec(costo)),
              QVariant::fromValue(dec(rescate)), unidades});
    }
    // The shares of one asset should add up to 100, as 33.3333 and 66.6667 do, since the voucher
    // splits each month's amount by them. An asset without rows here still depreciates, as most
    // tests rely on.
    void centro(const QString &activo, int item, const char *subcentro, const char *porc)
    {
        exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) "
                            "values (?, ?, '01', '01', ?, ?)"),
             {activo, item, QString::fromLatin1(subcentro), QVariant::fromValue(dec(porc))});
    }

    // The date travels as yyyymmdd text because the adjustments period gives values such as
    // 20261331, which no calendar date type can hold. The result is the value at the close of that
    // day: a run dated the 31st does not show on the 30th.
    db::Decimal valor(const QString &activo, const QString &fecha, bool niif = false)
    {
        // The procedure's name is put into the text with arg because SQL parameters can stand for
        // values but not for names.
        return value(QStringLiteral("select VALOR from %1(?, ?, 'S')").arg(niif ? QStringLiteral("ACTIVO_VALOR_NIIF") : QStringLiteral("ACTIVO_VALOR")),
                     {activo, fecha})
            .value<db::Decimal>();
    }
    // A step of 0 reads the generator without moving it, so a test can compare the counter before
    // and after an action.
    int generador() { return value(QStringLiteral("select gen_id(GEN_DEPRECIACION, 0) from RDB$DATABASE")).toInt(); }
    // Disposals live in the same table as runs, told apart by DEPR_CLASE, so this count includes
    // them.
    int runs() { return cuenta(QStringLiteral("select count(*) from DEPRECIACION")); }

    struct Libro {
        db::Decimal debitos, creditos;
        int lineas = 0;
    };
    // Sums the lines of one voucher in the chosen book. The coalesce turns the null sum of a
    // voucher without lines into 0, so a missing voucher shows up as zero totals and zero lines.
    Libro libro(int consec, bool niif)
    {
        const db::Row r = admin.selectOne(
            QStringLiteral("select coalesce(sum(CODE_DEBITO), 0), coalesce(sum(CODE_CREDITO), 0), count(*) from %1 where ENCO_CONSEC = ?")
                .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
            {consec});
        return {r.value(0).value<db::Decimal>(), r.value(1).value<db::Decimal>(), r.value(2).toInt()};
    }

    // The run screen as the register's list opens it, with the voucher type "DA" chosen by typing.
    Tfcalculadep *abra_run(const char *dia = "31")
    {
        // The screen takes year and month from cnt when it builds its date, so a test that needs
        // another period sets it before calling this.
        Tfcalculadep *w = abra_pantalla<Tfcalculadep>(Tfcalculadep::Ancho, Tfcalculadep::Alto);
        EXPECT_NE(w, nullptr);
        w->EdDia->setFocus();
        // Selecting the whole text first makes the typed day replace what the field already holds
        // instead of being added to it.
        w->EdDia->selectAll();
        QTest::keyClicks(w->EdDia, QString::fromLatin1(dia));
        QTest::keyClick(w->EdDia, Qt::Key_Tab);   // to "Tipo:", which proposes the first type
        EXPECT_EQ(QApplication::focusWidget(), w->CbTipo);
        // The list is searched by its visible text, hence "DEP", while the code saved is the
        // item's data, "DA".
        QTest::keyClicks(w->CbTipo, QStringLiteral("DEP"));
        // Leaving the type brings in its prefix and the next number, which the tests read right
        // after this call.
        QTest::keyClick(w->CbTipo, Qt::Key_Tab);
        return w;
    }
    // The run saved straight through the database, as the screen saves it.
    depreciacion::Resultado run(const QString &fecha, const QList<depreciacion::Unidades> &unidades = {})
    {
        depreciacion::Encabezado e;
        e.fecha = fecha;
        e.tipo = QStringLiteral("DA");
        e.prefijo = QStringLiteral("0000");
        return depreciacion::grabe(e, unidades);
    }
};

TEST_F(Depreciacion, LaPantallaMuestraElPeriodoDeTrabajoYElNumeroDelPrefijo)
{
    // A one-digit day shows the padding: year 2026, period 11 plus one and day 5 become 20261205.
    QPointer<Tfcalculadep> w = abra_run("5");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cálculo depreciación"));
    EXPECT_EQ(w->LbAno->text(), QStringLiteral("2026"));
    EXPECT_EQ(w->LbMes->text(), QStringLiteral("Diciembre"));
    EXPECT_EQ(w->CbTipo->currentData().toString(), QStringLiteral("DA"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    EXPECT_FALSE(w->CbPrefijo->isEnabled());   // a single prefix
    // This number is a proposal read from the prefix; the one that counts is taken when the run is
    // saved.
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
    EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("Esc: Cancelar"));
    QString f;
    ASSERT_TRUE(w->fecha(f));
    EXPECT_EQ(f, QStringLiteral("20261205"));
}

TEST_F(Depreciacion, UnaLineaRectaDe12MillonesA60MesesDeprecia200MilAlMesYElComprobanteCuadra)
{
    // The asset came in on 10 January and has no earlier runs, yet a December run takes a single
    // month, 12,000,000 / 60 = 200,000. Months that were not run are not caught up.
    activo(QStringLiteral("LR1"), 91, "12000000");
    centro(QStringLiteral("LR1"), 1, "01", "33.3333");
    centro(QStringLiteral("LR1"), 2, "02", "66.6667");
    const db::Decimal antes = valor(QStringLiteral("LR1"), QStringLiteral("20261231"));
    EXPECT_EQ(antes, dec("12000000"));

    QPointer<Tfcalculadep> w = abra_run();
    QTest::keyClicks(w->EdConcepto, QStringLiteral("DEPRECIACION DICIEMBRE"));
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    // The pointer turns null if the screen is deleted on closing, so both a deleted and a merely
    // hidden screen count as closed.
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QStringLiteral(" | ")).toStdString();

    ASSERT_EQ(runs(), 1);
    const db::Row r = admin.selectOne(QStringLiteral("select DEPR_ID, DEPR_FECHA, ENCO_CONSEC, ENCO_NUMERO, DEPR_CONC, DEPR_CLASE from DEPRECIACION"));
    EXPECT_EQ(r.text(1), QStringLiteral("20261231"));
    EXPECT_EQ(r.text(3).trimmed(), QStringLiteral("000001"));
    EXPECT_EQ(r.text(4).trimmed(), QStringLiteral("DEPRECIACION DICIEMBRE"));
    EXPECT_EQ(r.text(5), QStringLiteral("D"));
    const int consec = r.value(2).toInt();
    ASSERT_GT(consec, 0);
    // The link is checked from the voucher's side too: its header names the kind of document and
    // the run's id, while the run holds the voucher's ENCO_CONSEC.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ? and ENCO_TIPOREF = ? "
                                    "and ENCO_IDREF = ? and TICO_COD = 'DA' and ENCO_FECHA = '20261231'"),
                     {consec, depreciacion::kTipoDepreciacion, r.value(0)}),
              1);
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231")), dec("11800000"));
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231"), true), dec("11800000"));
    // Before the run's day the value is still the cost.
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261230")), dec("12000000"));
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        const Libro l = libro(consec, niif);
        EXPECT_EQ(l.debitos, dec("200000"));
        EXPECT_EQ(l.creditos, dec("200000"));
        // Two centres with two lines each give four.
        EXPECT_EQ(l.lineas, 4);   // a debit and a credit per centre
    }
    // The centres share the month: 33.3333 % and the rest.
    EXPECT_EQ(value(QStringLiteral("select CODE_DEBITO from COMPROBANTE_DETALLE where ENCO_CONSEC = ? and SUBC_COD = '01' and CODE_DEBITO > 0"),
                    {consec})
                  .value<db::Decimal>(),
              dec("66666.60"));
    EXPECT_EQ(value(QStringLiteral("select CODE_DEBITO from COMPROBANTE_DETALLE where ENCO_CONSEC = ? and SUBC_COD = '02' and CODE_DEBITO > 0"),
                    {consec})
                  .value<db::Decimal>(),
              dec("133333.40"));
    // Saving used 000001 and moved the prefix on to the next number.
    EXPECT_EQ(value(QStringLiteral("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'DA' and PRCO_PREF = '0000'")).toString().trimmed(),
              QStringLiteral("000002"));
}

TEST_F(Depreciacion, UnSegundoRunDelMismoMesNoAgregaNadaYLaPantallaQuedaAbierta)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    // The first run is dated the 15th and the second the 31st, which shows that the rule goes by
    // the period, 202612, and not by the day.
    run(QStringLiteral("20261215"));
    ASSERT_EQ(runs(), 1);

    QPointer<Tfcalculadep> w = abra_run("31");
    QTest::keyClicks(w->EdConcepto, QStringLiteral("OTRA VEZ"));
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    // Events are processed for a moment, so that a screen about to close would have done so before
    // it is checked for still being open.
    QTest::qWait(50);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("OTRA VEZ"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("No hay activos por depreciar en el período 202612."))) << errors().first().toStdString();
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231")), dec("11800000"));
    // The next month depreciates again.
    cnt.periodo_contable = 12;   // the adjustments period, after December
    // Period 13 counts as a month of its own: a second 200,000 is taken and 11,600,000 is left.
    run(QStringLiteral("20261331"));
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261331")), dec("11600000"));
}

TEST_F(Depreciacion, EscDespuesDeElegirTipoYPrefijoNoDejaEncabezadoNiGastaId)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    // The counter is noted before the screen opens, so an id taken at any point, be it on opening,
    // on choosing the type and prefix or on cancelling, would show as a difference.
    const int id = generador();
    QPointer<Tfcalculadep> w = abra_run();
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    QTest::keyClicks(w->EdConcepto, QStringLiteral("NO VA"));
    QTest::keyClick(w->EdConcepto, Qt::Key_Escape);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(generador(), id);
    EXPECT_EQ(value(QStringLiteral("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'DA' and PRCO_PREF = '0000'")).toString().trimmed(),
              QStringLiteral("000001"));
}

// The units path has two steps: F2 saves nothing while there are assets by units to ask for, but
// opens the panel, and BtContinuar then saves the run with the units typed. The straight-line
// asset is there to prove that it stays out of the panel and is still depreciated by the same run.
TEST_F(Depreciacion, DosActivosPorUnidadesDanLasFilas1Y2YCeroUnidadesSeRechaza)
{
    activo(QStringLiteral("UP1"), 92, "1000000", "100000", 1000);
    activo(QStringLiteral("UP2"), 92, "500000", "0", 200);
    activo(QStringLiteral("LR1"), 91, "12000000");
    QPointer<Tfcalculadep> w = abra_run();
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    QTRY_VERIFY(w->PnUnidades->isVisible());
    EXPECT_EQ(runs(), 0);
    db::ClientDataSet *u = w->CUnidades;
    // This must stop the test when it fails, because the checks below read rows 0 and 1.
    ASSERT_EQ(u->recordCount(), 2);
    const int item = u->fieldIndex(QStringLiteral("DEPU_ITEM")), codigo = u->fieldIndex(QStringLiteral("ACFJ_COD")),
              unidades = u->fieldIndex(QStringLiteral("DEPU_UNIDADES")), rest = u->fieldIndex(QStringLiteral("UNIREST")),
              desc = u->fieldIndex(QStringLiteral("DESCRIPCION"));
    EXPECT_EQ(u->rowValues(0).value(item).toInt(), 1);
    EXPECT_EQ(u->rowValues(1).value(item).toInt(), 2);
    EXPECT_EQ(u->rowValues(0).value(codigo).toString(), QStringLiteral("UP1"));
    EXPECT_EQ(u->rowValues(1).value(codigo).toString(), QStringLiteral("UP2"));
    EXPECT_EQ(u->rowValues(0).value(desc).toString(), QStringLiteral("ACTIVO UP1"));
    EXPECT_EQ(u->rowValues(0).value(rest).toInt(), 1000);
    EXPECT_EQ(u->rowValues(0).value(unidades).toInt(), 0);
    EXPECT_EQ(u->rowValues(1).value(unidades).toInt(), 0);
    EXPECT_TRUE(infos().isEmpty());

    // 0 typed in the first row and Enter (which leaves the row, Unidades being its last cell): the
    // message, and the row stays in edit.
    u->first();
    escriba_en_celda(w->DgUnidades, u, QStringLiteral("DEPU_UNIDADES"), QStringLiteral("0"));
    ASSERT_EQ(infos(), QStringList{QStringLiteral("Debe indicar el número de unidades/horas producidas.")});
    EXPECT_EQ(u->currentRow(), 0);
    EXPECT_NE(u->state(), db::ClientDataSet::Browse);

    // The row was left in edit, so the new figure replaces the 0 in place. This time Enter moves
    // on to the second row, and the count of messages stays at the one from before.
    escriba_en_celda(w->DgUnidades, u, QStringLiteral("DEPU_UNIDADES"), QStringLiteral("250"));
    EXPECT_EQ(u->currentRow(), 1);
    EXPECT_EQ(infos().size(), 1);
    // UP2 is left at the 0 it was loaded with. The message answers a 0 typed into a row, while a
    // row nobody edited goes through and means no production this month.
    QTest::mouseClick(w->BtContinuar, Qt::LeftButton);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QStringLiteral(" | ")).toStdString();

    ASSERT_EQ(runs(), 1);
    // The row with 0 units is stored as well, so the run keeps a record of both assets.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DEPRECIACION_UNIDADES")), 2);
    EXPECT_EQ(value(QStringLiteral("select DEPU_UNIDADES from DEPRECIACION_UNIDADES where ACFJ_COD = 'UP1'")).toInt(), 250);
    EXPECT_EQ(value(QStringLiteral("select DEPU_ITEM from DEPRECIACION_UNIDADES where ACFJ_COD = 'UP2'")).toInt(), 2);
    // 250 of 1,000 units: a quarter of the cost locally, of the cost less salvage in NIIF.
    EXPECT_EQ(valor(QStringLiteral("UP1"), QStringLiteral("20261231")), dec("750000"));
    EXPECT_EQ(valor(QStringLiteral("UP1"), QStringLiteral("20261231"), true), dec("775000"));
    // The asset left at 0 units is not depreciated this month; the straight-line one is.
    EXPECT_EQ(valor(QStringLiteral("UP2"), QStringLiteral("20261231")), dec("500000"));
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231")), dec("11800000"));
    // The next month asks for both again, UP1 with its last run and units left.
    const QList<depreciacion::Pendiente> p = depreciacion::pendientes_unidades(QStringLiteral("20261331"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].activo, QStringLiteral("UP1"));
    EXPECT_EQ(p[0].fecult, QStringLiteral("20261231"));
    EXPECT_EQ(p[0].unirest, 750);
    // A month with 0 units does not count as a depreciation, so UP2 still has no last date.
    EXPECT_EQ(p[1].fecult, QString());
}

TEST_F(Depreciacion, SinElDerechoQueGrabaComprobantesNoSeGrabaNiSeBorra)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    // The right is withdrawn in both places that can grant it: the administrator flag in memory
    // and the user's access row for option 30.
    dm.usuario_administrador = false;
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'CONTABILIDAD' and ACUS_OPCION = 30"));
    QPointer<Tfcalculadep> w = abra_run();
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(runs(), 0);
    w->close();

    // The flag comes back just long enough to create a run to delete, and is dropped again before
    // the list opens.
    dm.usuario_administrador = true;
    run(QStringLiteral("20261231"));
    dm.usuario_administrador = false;
    // Forgets the first refusal, so that the comparison below sees the message of the deletion
    // alone.
    dialogs.clear();
    QPointer<Tfbuscdep> b = abra_pantalla<Tfbuscdep>(Tfbuscdep::Ancho, Tfbuscdep::Alto);
    ASSERT_EQ(b->QDepreciacion->recordCount(), 1);
    // Yes is the prepared answer, so if the run survives it is because of the missing right and
    // not because somebody declined.
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(b->DgDepreciaciones, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_EQ(runs(), 1);
}

// Deleting undoes everything the save wrote: the run, its detail and both parts of its voucher.
// The asset's value follows from the remaining detail, so it returns to 12,000,000, and the month
// is open again.
TEST_F(Depreciacion, BorrarUnRunQuitaSuComprobanteEnLaMismaTransaccion)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    const depreciacion::Resultado r = run(QStringLiteral("20261231"));
    ASSERT_GT(r.comprobante, 0);
    QPointer<Tfbuscdep> b = abra_pantalla<Tfbuscdep>(Tfbuscdep::Ancho, Tfbuscdep::Alto);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Depreciaciones"));
    ASSERT_EQ(b->QDepreciacion->recordCount(), 1);
    EXPECT_EQ(b->QDepreciacion->text(QStringLiteral("TICO_COD")).trimmed(), QStringLiteral("DA"));
    EXPECT_EQ(b->BtNuevo->text(), QStringLiteral("F6: Nuevo"));

    // No: nothing changes.
    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(b->DgDepreciaciones, Qt::Key_F3);
    EXPECT_EQ(runs(), 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(b->DgDepreciaciones, Qt::Key_F3);
    const QStringList preguntas = dialogs.texts(ui::RecordingDialogs::Kind::Question);
    // Both attempts asked, the declined one included, so the text checked next belongs to the
    // second.
    ASSERT_EQ(preguntas.size(), 2);
    EXPECT_EQ(preguntas.last(), QStringLiteral("Desea borrar definitivamente la depreciación DA 0000 000001?"));
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(b->QDepreciacion->recordCount(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {r.comprobante}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {r.comprobante}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DEPRECIACION_DETALLE")), 0);
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231")), dec("12000000"));
    // The month can be run again.
    run(QStringLiteral("20261231"));
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231")), dec("11800000"));
}

TEST_F(Depreciacion, UnRunConDepreciacionesPosterioresNoSeBorra)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    const depreciacion::Resultado dic = run(QStringLiteral("20261231"));
    run(QStringLiteral("20261331"));
    // Runs come off from the latest backwards. Removing December while period 13 stands on it
    // would leave the later month computed from a value that no longer exists, so the database
    // refuses and both runs stay.
    EXPECT_THROW(depreciacion::borre(dic.id), db::DbError);
    EXPECT_EQ(runs(), 2);
}

TEST_F(Depreciacion, ElNumeroDelComprobanteSeTomaDelPrefijoAlGrabar)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    QPointer<Tfcalculadep> w = abra_run();
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000001"));
    // Another user's voucher takes 000001 meanwhile.
    exec(QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = '000007' where TICO_COD = 'DA' and PRCO_PREF = '0000'"));
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select ENCO_NUMERO from DEPRECIACION")).toString().trimmed(), QStringLiteral("000007"));
    EXPECT_EQ(value(QStringLiteral("select e.ENCO_NUMERO from COMPROBANTE_ENCABEZADO e join DEPRECIACION d on d.ENCO_CONSEC = e.ENCO_CONSEC"))
                  .toString()
                  .trimmed(),
              QStringLiteral("000007"));
}

TEST_F(Depreciacion, UnActivoSinCuentaDetieneElRunSinDejarNada)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    // One missing account in the NIIF book is enough to stop the whole run, the local book
    // included, and the message names both the asset and the account.
    exec(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_CTANIIFC = null where ACFJ_COD = 'LR1'"));
    const int id = generador();
    QPointer<Tfcalculadep> w = abra_run();
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("El activo LR1 no tiene la cuenta NIIF de depreciación crédito.")))
        << errors().first().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ?"), {depreciacion::kTipoDepreciacion}), 0);
    // Firebird generators stand outside transactions: the rollback removes the rows but not the
    // step. The difference of one shows that the save had begun and was undone, unlike the Esc
    // case, where the counter does not move.
    EXPECT_EQ(generador(), id + 1);   // the save's id, rolled back with it
}

// Each method over the whole life of an asset: no month below zero or above what is left, and the
// value ends at the salvage value (the local book has none).
TEST_F(Depreciacion, CadaMetodoLlevaElActivoAlValorDeRescateAlFinDeSuVida)
{
    // The figures are chosen not to divide evenly, such as 1,000,000 over 7 months or a cost of
    // 999,999.99, so rounding has to be absorbed for the life to end on the exact value. Method 5
    // comes twice, with and without salvage.
    const struct {
        int metodo;
        int meses;
        const char *costo, *rescate;
    } casos[] = {{1, 7, "1000000", "100000"}, {3, 6, "999999.99", "0"}, {4, 5, "1200000", "200000"},
                 {5, 8, "5000000", "500000"}, {5, 4, "300000", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.metodo);
        // Earlier assets are switched off because group 93 is rewritten for each case and would
        // put them under the new method. With them out, the month after the life has nothing to
        // depreciate and must fail.
        exec(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_DEP = 'N'"));
        exec(QStringLiteral("update or insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP) "
                            "values (93, 'METODO', ?, 'S', ?, ?) matching (ACGR_ID)"),
             {c.meses, c.meses, c.metodo});
        // The months are part of the code because method 5 appears twice and the codes must
        // differ: M5_8 and M5_4.
        const QString codigo = QStringLiteral("M%1_%2").arg(c.metodo).arg(c.meses);
        activo(codigo, 93, c.costo, c.rescate, 0, QDate(2024, 12, 1));
        db::Decimal anterior = dec(c.costo), anterior_niif = dec(c.costo);
        // Each case starts again at January 2025, although the case before already ran those
        // months: once per month holds for each asset, not for the whole table. One month beyond
        // the life is tried too, for example month 8 of a 7-month asset.
        for (int mes = 1; mes <= c.meses + 1; ++mes) {
            // Day 28 exists in every month, so the same pattern serves the whole loop.
            const QString fecha = QStringLiteral("2025%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(28);
            if (mes <= c.meses)
                run(fecha);
            else
                EXPECT_THROW(run(fecha), db::DbError);   // nothing left to depreciate
            // The values are read after the refused month as well, where they must simply stay as
            // they were.
            const db::Decimal v = valor(codigo, fecha), vn = valor(codigo, fecha, true);
            EXPECT_LE(v, anterior);
            EXPECT_LE(vn, anterior_niif);
            EXPECT_GE(vn, dec(c.rescate));
            anterior = v;
            anterior_niif = vn;
        }
        // The local book ignores salvage and runs down to 0, while NIIF stops at it: for the first
        // case 0 against 100,000.
        EXPECT_EQ(anterior, dec("0"));
        EXPECT_EQ(anterior_niif, dec(c.rescate));
        // A declining method takes more in its first month than in its last but one.
        if (c.metodo >= 3) {
            const db::Decimal primero = value(QStringLiteral("select DEDE_VALOR from DEPRECIACION_DETALLE where ACFJ_COD = ? "
                                                             "and DEDE_NIIF = 'N' and DEDE_PERIODO = '202501'"),
                                              {codigo})
                                            .value<db::Decimal>();
            // The last month is left out of the comparison because it has to land on the exact end
            // value, whatever amount that takes. For 6 months the comparison is between 202501 and
            // 202505.
            const db::Decimal otro = value(QStringLiteral("select DEDE_VALOR from DEPRECIACION_DETALLE where ACFJ_COD = ? "
                                                          "and DEDE_NIIF = 'N' and DEDE_PERIODO = ?"),
                                           {codigo, QStringLiteral("2025%1").arg(c.meses - 1, 2, 10, QLatin1Char('0'))})
                                         .value<db::Decimal>();
            EXPECT_GT(primero, otro);
        }
    }
}

TEST_F(Depreciacion, UnActivoIngresadoDespuesDelMesNoSeDeprecia)
{
    activo(QStringLiteral("NUEVO"), 91, "600000", "0", 0, QDate(2027, 1, 5));
    // A second asset that can be depreciated is needed here; with NUEVO alone the run would be
    // refused for having nothing to do, and the test could not tell the two reasons apart.
    activo(QStringLiteral("LR1"), 91, "12000000");
    run(QStringLiteral("20261231"));
    EXPECT_EQ(valor(QStringLiteral("NUEVO"), QStringLiteral("20261231")), dec("600000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DEPRECIACION_DETALLE where ACFJ_COD = 'NUEVO'")), 0);
}

// Adds the disposal screen to the same set-up, so disposals can be tested on assets that already
// have depreciation runs behind them.
class Baja : public Depreciacion {
protected:
    Tfbajaactivo *abra_baja(const QString &codigo)
    {
        // The asset is handed over through the shared cnt, which the screen reads and then
        // empties, so the next screen does not inherit it. An empty code opens the screen with no
        // asset.
        cnt.activo_seleccionado = codigo;
        Tfbajaactivo *w = abra_pantalla<Tfbajaactivo>(Tfbajaactivo::Ancho, Tfbajaactivo::Alto);
        w->EdDia->setFocus();
        w->EdDia->selectAll();
        QTest::keyClicks(w->EdDia, QStringLiteral("31"));
        QTest::keyClick(w->EdDia, Qt::Key_Tab);
        QTest::keyClicks(w->CbTipo, QStringLiteral("DEP"));
        QTest::keyClick(w->CbTipo, Qt::Key_Tab);
        return w;
    }
};

TEST_F(Baja, LaBajaRetiraElActivoYContabilizaLoQueLeQuedaba)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    cnt.periodo_contable = 10;   // November
    // One month is taken before the disposal, leaving 11,800,000 in both books and 200,000 of
    // accumulated depreciation for the voucher to clear.
    run(QStringLiteral("20261130"));
    // An impairment of 300,000 recorded on the NIIF book.
    exec(QStringLiteral("insert into ACTIVOS_FIJOS_VALOR (ACFJ_COD, ACFV_FECHA, ACFV_VALOR, ACFV_DIFER) values ('LR1', '20261201', 11800000, -300000)"));
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231"), true), dec("11500000"));
    // December has to be set before the screen opens, since the typed day 31 is joined to this
    // month and November has no such day.
    cnt.periodo_contable = 11;

    QPointer<Tfbajaactivo> w = abra_baja(QStringLiteral("LR1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baja de activo"));
    EXPECT_EQ(w->EdActivo->text(), QStringLiteral("LR1"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("ACTIVO LR1"));
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    QTest::keyClicks(w->EdConcepto, QStringLiteral("VENTA"));
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QStringLiteral(" | ")).toStdString();

    EXPECT_EQ(value(QStringLiteral("select ACFJ_ACTIVO from ACTIVOS_FIJOS where ACFJ_COD = 'LR1'")).toString(), QStringLiteral("N"));
    const db::Row b = admin.selectOne(QStringLiteral("select DEPR_ID, ENCO_CONSEC, DEPR_CLASE, ACFJ_COD from DEPRECIACION where DEPR_CLASE = 'B'"));
    EXPECT_EQ(b.text(3), QStringLiteral("LR1"));
    const int consec = b.value(1).toInt();
    ASSERT_GT(consec, 0);
    const Libro local = libro(consec, false), niif = libro(consec, true);
    // The full cost leaves the books. Locally the debits are 11,800,000 still left plus 200,000
    // already depreciated; in NIIF they are 11,500,000 plus 200,000 plus the 300,000 of
    // impairment. Both make 12,000,000.
    EXPECT_EQ(local.debitos, dec("12000000"));
    EXPECT_EQ(local.creditos, dec("12000000"));
    EXPECT_EQ(niif.debitos, dec("12000000"));
    EXPECT_EQ(niif.creditos, dec("12000000"));
    // The value left: 11,800,000 locally, 11,500,000 in NIIF (the impairment reversed on its account).
    EXPECT_EQ(value(QStringLiteral("select CODE_DEBITO from COMPROBANTE_DETALLE where ENCO_CONSEC = ? and CUEN_COD = '516015'"), {consec})
                  .value<db::Decimal>(),
              dec("11800000"));
    EXPECT_EQ(value(QStringLiteral("select CODE_DEBITO from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ? and CUEN_COD = '516015'"), {consec})
                  .value<db::Decimal>(),
              dec("11500000"));
    EXPECT_EQ(value(QStringLiteral("select CODE_DEBITO from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ? and CUEN_COD = '159715'"), {consec})
                  .value<db::Decimal>(),
              dec("300000"));
    EXPECT_EQ(valor(QStringLiteral("LR1"), QStringLiteral("20261231")), dec("0"));
    // A retired asset is not depreciated.
    cnt.periodo_contable = 12;
    // LR1 is the one asset not excluded from depreciation, so once it is retired the run finds
    // nothing and is refused.
    EXPECT_THROW(run(QStringLiteral("20261331")), db::DbError);

    // Deleting the disposal brings it back, its voucher gone.
    depreciacion::borre(b.value(0).toInt());
    EXPECT_EQ(value(QStringLiteral("select ACFJ_ACTIVO from ACTIVOS_FIJOS where ACFJ_COD = 'LR1'")).toString(), QStringLiteral("S"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec}), 0);
}

// Two refusals at different levels: without an asset the screen itself answers with an information
// message, while an asset already retired comes back as an error from the save. In both cases the
// screen stays open, and in the second the typed text is checked to be still there.
TEST_F(Baja, SinActivoOConActivoYaRetiradoLaBajaSeRechazaYQuedaAbierta)
{
    activo(QStringLiteral("LR1"), 91, "12000000");
    QPointer<Tfbajaactivo> w = abra_baja(QString());
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar el activo que se da de baja.")});
    EXPECT_TRUE(w->isVisible());
    w->close();

    exec(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_ACTIVO = 'N' where ACFJ_COD = 'LR1'"));
    w = abra_baja(QStringLiteral("LR1"));
    QTest::keyClicks(w->EdConcepto, QStringLiteral("DE NUEVO"));
    QTest::keyClick(w->EdConcepto, Qt::Key_F2);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("El activo LR1 ya fue dado de baja."))) << errors().first().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("DE NUEVO"));
    EXPECT_EQ(runs(), 0);
}

}  // namespace depreciacion_prueba
