// The maintenance tools: the balance recalculation, the user procedures, the support event and the
// visit report, on a copy of the demo company.

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "shell/chequeosaldos.h"
#include "shell/infovisita.h"
#include "shell/procusr.h"
#include "shell/soporte.h"
#include "support/empresa.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace mantenimiento_test {

// Drives the maintenance screens with the keys a clerk would press and then checks what they leave
// behind: table rows, exported files, recorded messages and whether the window closed. The fixture
// opens screens with abra(), which makes them delete themselves on closing, so tests that outlive
// their screen hold it in a QPointer. For the recalculation it compares stored balances with the
// ledger and damages them on purpose. Procedimientos builds on it with stored procedures of its
// own, registered for the screen that runs them. The current module is set first, as some screens
// choose their contents by it.
class Mantenimiento : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        dm.modulo_actual = QStringLiteral("INVENTARIO");
    }
    void TearDown() override
    {
        // Closes what a test left open, including the screens of a test that stopped at a failed
        // ASSERT.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        // Lets the closed windows finish their pending work before the company under them is taken
        // down.
        QApplication::processEvents();
        CompanyTest::TearDown();
    }
    template <typename T>
    T *abra()
    {
        T *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The pointer returned is dangling once the screen closes.
        EXPECT_TRUE(activate(w));
        return w;
    }
    // The warehouse balance of an item, as the balance table holds it and as its ledger rows add up.
    QString saldo(const QString &articulo, const QString &bodega)
    {
        // Returned as text, so two balances are equal only if their decimals are written alike.
        return value(QStringLiteral("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = ? and BODE_COD = ?"), {articulo, bodega})
            .toString();
    }
    QString libro(const QString &articulo, const QString &bodega)
    {
        // Cancelled movements are left out, and an item without rows gives zero rather than null.
        // The cast to four decimals makes the text comparable with that of saldo().
        return value(QStringLiteral("select cast(coalesce(sum(MVAR_CANT), 0) as numeric(18,4)) from MOVIMIENTO_ARTICULO "
                                    "where ARTI_COD = ? and BODE_COD = ? and MVAR_ANULADO = 'N'"),
                     {articulo, bodega})
            .toString();
    }
    // Identifies a balance by item and warehouse; its quantity is read when needed with saldo().
    struct Saldo {
        QString articulo, bodega;
    };
    // Balances of items with ledger rows, one per item, in code order.
    QList<Saldo> saldos_con_movimiento()
    {
        QList<Saldo> lista;
        // min(BODE_COD) picks one warehouse for an item that moved in several. The codes are
        // trimmed because fixed-width columns come padded with blanks.
        for (const db::Row &r : admin.select(QStringLiteral("select ARTI_COD, min(BODE_COD) from MOVIMIENTO_ARTICULO "
                                                            "where MVAR_ANULADO = 'N' group by ARTI_COD order by ARTI_COD")))
            lista.append({r.text(0).trimmed(), r.text(1).trimmed()});
        return lista;
    }
    // Changes the stored balance and not the ledger, so the right figure can still be worked out
    // from the movements.
    void dane(const Saldo &s) { exec(QStringLiteral("update SALDOS_BODEGA set SABO_CANT = SABO_CANT + 777 where ARTI_COD = ? and BODE_COD = ?"), {s.articulo, s.bodega}); }
};

// --- balance recalculation -------------------------------------------------------------------------

TEST_F(Mantenimiento, BothItemBoxesEmptyCoverEveryActiveItemFromZeroToZz)
{
    // The lowest code is made inactive because it is where an unbounded range would start; if the
    // state were ignored, it would come first in the result.
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = (select min(ARTI_COD) from ARTICULO)"));
    const auto articulos = articulos_recalculo(QString(), QString(), 0);
    // The count repeats the rule in SQL: from '0' to 'zz', without the items in state I. An item
    // with a null state counts as active.
    EXPECT_EQ(articulos.size(),
              cuenta(QStringLiteral("select count(*) from ARTICULO where coalesce(ESAR_COD, 'A') <> 'I' and ARTI_COD >= '0' and ARTI_COD <= 'zz'")));
    ASSERT_FALSE(articulos.isEmpty());
    EXPECT_NE(articulos.first().first, value(QStringLiteral("select min(ARTI_COD) from ARTICULO")).toString().trimmed());
    // An empty last item takes the first.
    const QString uno = articulos.at(1).first;
    // A range with only its first end becomes a range of one item. The 0 stands for no list.
    const auto solo = articulos_recalculo(uno, QString(), 0);
    ASSERT_EQ(solo.size(), 1);
    EXPECT_EQ(solo.first().first, uno);
}

TEST_F(Mantenimiento, F5RepairsBalancesDamagedByHandOverTheWholeRange)
{
    const QList<Saldo> saldos = saldos_con_movimiento();
    ASSERT_GE(saldos.size(), 2);
    // The lowest and the highest code, so that a repair of both shows that the range was covered
    // to its ends.
    const Saldo primero = saldos.first(), ultimo = saldos.last();
    const QString bien_primero = saldo(primero.articulo, primero.bodega), bien_ultimo = saldo(ultimo.articulo, ultimo.bodega);
    // The starting balance must agree with the ledger; otherwise a correct recalculation could not
    // bring back the value saved here.
    EXPECT_EQ(bien_primero, libro(primero.articulo, primero.bodega));
    dane(primero);
    dane(ultimo);
    // Makes sure that the damage took hold, since the final comparison would pass without any
    // repair if it had not.
    EXPECT_NE(saldo(primero.articulo, primero.bodega), bien_primero);

    QPointer<Tfchequeosaldos> w = abra<Tfchequeosaldos>();
    EXPECT_EQ(w->size(), QSize(331, 267));
    EXPECT_EQ(w->CbLista->currentText(), QStringLiteral("Ninguna"));
    EXPECT_EQ(w->CbIncluir->currentText(), QStringLiteral("Norma local"));
    // With both boxes empty the button is disabled, yet F5 still runs and takes the whole range.
    EXPECT_FALSE(w->BtRecalcular->isEnabled());
    w->EdArticuloInicial->setFocus();
    QTest::keyClick(w->EdArticuloInicial, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull());   // it closes when done
    EXPECT_EQ(saldo(primero.articulo, primero.bodega), bien_primero);
    EXPECT_EQ(saldo(ultimo.articulo, ultimo.bodega), bien_ultimo);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(Mantenimiento, AListRecalculatesOnlyItsActiveItemsWithinTheRange)
{
    const QList<Saldo> saldos = saldos_con_movimiento();
    ASSERT_GE(saldos.size(), 4);
    // The balances come in code order, so the range from saldos[0] to saldos[2] takes in three of
    // them. Each item left out fails a single condition: one is inactive, one lies past the end of
    // the range and one is not in the list.
    const Saldo dentro = saldos[1], inactivo = saldos[2], fuera_rango = saldos[3], fuera_lista = saldos[0];
    exec(QStringLiteral("insert into LISTA_ARTICULOS (LIAR_ID, LIAR_NOMBRE) values (1, 'LISTA DE PRUEBA')"));
    exec(QStringLiteral("insert into LISTA_ARTICULOS (LIAR_ID, LIAR_NOMBRE) values (2, 'OTRA LISTA')"));
    for (const Saldo &s : {dentro, inactivo, fuera_rango})
        exec(QStringLiteral("insert into LISTA_ARTICULOS_DET (LIAR_ID, ARTI_COD) values (1, ?)"), {s.articulo});
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = ?"), {inactivo.articulo});
    // The range ends before the last item of the list.
    const auto articulos = articulos_recalculo(fuera_lista.articulo, inactivo.articulo, 1);
    // ASSERT stops the test here if the list is empty, before first() is called on it.
    ASSERT_EQ(articulos.size(), 1);
    EXPECT_EQ(articulos.first().first, dentro.articulo);

    QMap<QString, QString> bien;
    for (const Saldo &s : {dentro, inactivo, fuera_rango, fuera_lista}) {
        // The right value is saved before the damage, to compare with after the run.
        bien[s.articulo] = saldo(s.articulo, s.bodega);
        dane(s);
    }
    // F10 takes list 1 whatever list is chosen.
    QPointer<Tfchequeosaldos> w = abra<Tfchequeosaldos>();
    // The two lists inserted above and the entry Ninguna.
    ASSERT_EQ(w->CbLista->count(), 3);
    // This list has no items, so if F10 followed the choice made here, nothing would be repaired
    // and the check on dentro would fail.
    w->CbLista->setCurrentIndex(w->CbLista->findText(QStringLiteral("OTRA LISTA")));
    digite(w->EdArticuloInicial, fuera_lista.articulo);
    digite(w->EdArticuloFinal, inactivo.articulo);
    EXPECT_TRUE(w->BtRecalcular->isEnabled());
    QTest::keyClick(w->EdArticuloFinal, Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(saldo(dentro.articulo, dentro.bodega), bien[dentro.articulo]);
    // The balances outside the selection must still carry their damage, which proves that they
    // were not recalculated.
    for (const Saldo &s : {inactivo, fuera_rango, fuera_lista})
        EXPECT_NE(saldo(s.articulo, s.bodega), bien[s.articulo]) << s.articulo.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(Mantenimiento, TheFirstDateIsTheCompanyLock)
{
    // The configuration keeps the date as text in the form yyyymmdd.
    setConfig("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", QStringLiteral("20260331"));
    auto *w = abra<Tfchequeosaldos>();
    EXPECT_EQ(w->DtFechaInicial->date(), QDate(2026, 3, 31));
}

// --- user procedures --------------------------------------------------------------------------------

class Procedimientos : public Mantenimiento {
protected:
    void SetUp() override
    {
        Mantenimiento::SetUp();
        // Returns its own arguments as text, so a test can read exactly what was sent, with a null
        // shown as <null>. The two rows carry numbers for the totals: 1234.5 + 10 and 3 + 4.
        admin.executeImmediate(QStringLiteral(
            "create or alter procedure PRUEBA_ECO (DESDE date, HASTA date, P1 varchar(60), P2 varchar(60)) "
            "returns (TEXTO varchar(200), VALOR numeric(18,4), CANTIDAD integer) as begin "
            "TEXTO = DESDE || '|' || HASTA || '|' || coalesce(P1, '<null>') || '|' || coalesce(P2, '<null>'); "
            "VALOR = 1234.5; CANTIDAD = 3; suspend; TEXTO = 'otra'; VALOR = 10; CANTIDAD = 4; suspend; end"));
        // Takes the two dates and nothing else, so a surplus argument makes the call fail.
        admin.executeImmediate(QStringLiteral(
            "create or alter procedure PRUEBA_FECHAS (DESDE date, HASTA date) returns (TEXTO varchar(200)) as begin "
            "TEXTO = DESDE || '|' || HASTA; suspend; end"));
        // The same dates declared as text, to see in which form the screen sends them.
        admin.executeImmediate(QStringLiteral(
            "create or alter procedure PRUEBA_TEXTO (DESDE varchar(10), HASTA varchar(10), P1 varchar(60)) "
            "returns (TEXTO varchar(200)) as begin TEXTO = DESDE || '|' || HASTA || '|' || P1; suspend; end"));
        // The procedures are created over the administrator's connection; the role needs the right
        // to execute them before the program's user can run them.
        for (const char *p : {"PRUEBA_ECO", "PRUEBA_FECHAS", "PRUEBA_TEXTO"})
            admin.executeImmediate(QStringLiteral("grant execute on procedure %1 to role VELQUOR_USUARIO").arg(QString::fromLatin1(p)));
        // The procedures of the tests alone, whatever the demo registers.
        exec(QStringLiteral("delete from PROCEDIMIENTOS_USUARIO"));
        // The labels fill positions 1 and 3 and leave a gap at 2, which the test of the parameter
        // order relies on.
        registre(1, QStringLiteral("Eco"), QStringLiteral("PRUEBA_ECO"), {QStringLiteral("Bodega"), QString(), QStringLiteral("Cliente")});
        // Registered in lower case although the database keeps the name in upper case, so running
        // it also tests the search by name.
        registre(2, QStringLiteral("Fechas"), QStringLiteral("prueba_fechas"), {});
        registre(3, QStringLiteral("Texto"), QStringLiteral("PRUEBA_TEXTO"), {QStringLiteral("Algo")});
    }
    // Registers a procedure with up to five parameter labels. A missing or empty label is stored
    // as null, which marks a box that is not in use.
    void registre(int codigo, const QString &nombre, const QString &sp, const QStringList &parametros,
                  const QString &modulo = QStringLiteral("INVENTARIO"))
    {
        QVariantList v{codigo, nombre, sp};
        for (int i = 0; i < 5; ++i)
            v << (parametros.value(i).isEmpty() ? QVariant() : QVariant(parametros.value(i)));
        // The module goes last because the placeholders of the insert are filled by position.
        v << modulo;
        exec(QStringLiteral("insert into PROCEDIMIENTOS_USUARIO (PRUS_COD, PRUS_NOMBRE, PRUS_SP, PRUS_PARAM1, PRUS_PARAM2, "
                            "PRUS_PARAM3, PRUS_PARAM4, PRUS_PARAM5, PRUS_MODULO) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             v);
    }
    // A name that is not offered gives index -1 and leaves nothing chosen, so a test that depends
    // on the choice has to check it.
    static void elija(Tfprocusr *w, const QString &nombre) { w->CbProcedimiento->setCurrentIndex(w->CbProcedimiento->findText(nombre)); }
    static void genere(Tfprocusr *w)
    {
        w->CbProcedimiento->setFocus();
        QTest::keyClick(w->CbProcedimiento, Qt::Key_F5);
        QApplication::processEvents();
    }
};

TEST_F(Procedimientos, FilledParametersGoInOrderAfterTheDates)
{
    auto *w = abra<Tfprocusr>();
    // The dates start as the first and last day of the current month.
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->DtHasta->date(), QDate(2026, 12, 31));
    elija(w, QStringLiteral("Eco"));
    EXPECT_EQ(w->LbParametro[0]->text(), QStringLiteral("Bodega"));
    EXPECT_EQ(w->LbParametro[1]->text(), QString());
    EXPECT_EQ(w->LbParametro[2]->text(), QStringLiteral("Cliente"));
    digite(w->EdParametro[0], QStringLiteral("01"));
    // This box has no label, so its text must be ignored. The third box then supplies the second
    // argument, P2. Its quotes must arrive unchanged, as they do when values are bound and not
    // written into the statement.
    digite(w->EdParametro[1], QStringLiteral("no va"));
    digite(w->EdParametro[2], QStringLiteral("O'Brien \"x\""));
    genere(w);
    ASSERT_TRUE(w->CResultado->isActive()) << errors().join(" | ").toStdString();
    ASSERT_EQ(w->CResultado->recordCount(), 2);
    w->CResultado->first();
    EXPECT_EQ(w->CResultado->text(QStringLiteral("TEXTO")), QStringLiteral("2026-12-01|2026-12-31|01|O'Brien \"x\""));
    // The footer adds up the numeric columns over both rows, 1234.5 + 10 = 1,244.50 and 3 + 4 =
    // 7.00, and leaves the text column blank.
    EXPECT_EQ(w->PnTotales->text(QStringLiteral("VALOR")), QStringLiteral("1,244.50"));
    EXPECT_EQ(w->PnTotales->text(QStringLiteral("CANTIDAD")), QStringLiteral("7.00"));
    EXPECT_EQ(w->PnTotales->text(QStringLiteral("TEXTO")), QString());

    // F2 saves every row, named after the procedure.
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("eco.csv"));
    // Sets the answer to the file dialog in advance; it must come before the key that opens it.
    dialogs.expectFile(archivo, 1);
    QTest::keyClick(w->CbProcedimiento, Qt::Key_F2);
    const auto &llamadas = dialogs.calls();
    ASSERT_FALSE(llamadas.isEmpty());
    // The proposed file name is that of the stored procedure, PRUEBA_ECO, and not the name Eco
    // shown in the list.
    EXPECT_TRUE(llamadas.last().dir.endsWith(QStringLiteral("PRUEBA_ECO"))) << llamadas.last().dir.toStdString();
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    // This text is in the second row while the cursor stands on the first, so the export is not
    // limited to the current record.
    EXPECT_TRUE(csv.contains(QStringLiteral("otra"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("2026-12-01|2026-12-31|01"))) << csv.toStdString();
}

TEST_F(Procedimientos, WithoutParametersTheFirstBoxIsStillNeededAndNotSent)
{
    auto *w = abra<Tfprocusr>();
    elija(w, QStringLiteral("Fechas"));
    genere(w);
    // The first box must have some text even when the procedure has no parameters; until then
    // nothing is run.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar un parámetro al procedimiento.")});
    EXPECT_FALSE(w->CResultado->isActive());
    digite(w->EdParametro[0], QStringLiteral("cualquier cosa"));
    genere(w);
    ASSERT_TRUE(w->CResultado->isActive()) << errors().join(" | ").toStdString();
    // The text typed got past the check but was not sent: the procedure accepts two arguments, and
    // a third would have been an error.
    EXPECT_EQ(w->CResultado->text(QStringLiteral("TEXTO")), QStringLiteral("2026-12-01|2026-12-31"));
}

TEST_F(Procedimientos, DatesGoAsTextToAProcedureThatTakesText)
{
    auto *w = abra<Tfprocusr>();
    elija(w, QStringLiteral("Texto"));
    w->DtDesde->setDate(QDate(2026, 3, 5));
    digite(w->EdParametro[0], QStringLiteral("x"));
    genere(w);
    ASSERT_TRUE(w->CResultado->isActive()) << errors().join(" | ").toStdString();
    // Text parameters receive the dates as yyyy/mm/dd, ten characters that just fit the
    // varchar(10). The date parameters of the other procedures showed dashes because there the
    // database itself wrote them out.
    EXPECT_EQ(w->CResultado->text(QStringLiteral("TEXTO")), QStringLiteral("2026/03/05|2026/12/31|x"));
}

TEST_F(Procedimientos, OnlyARegisteredSelectableProcedureRuns)
{
    struct Caso {
        const char *sp;
    };
    // Names that are not a selectable procedure of the database, or try to be more than a name.
    const Caso casos[] = {
        {"PRUEBA_NO_EXISTE"},
        {"CAMBIE_ID_LISTA_ARTICULOS"},   // executable, not selectable
        {"PRUEBA_ECO(null, null, null, null) union select rdb$relation_name, 0, 0 from rdb$relations --"},
        {"PRUEBA_FECHAS\"(current_date, current_date); --"},
        {"RDB$DATABASE"},
    };
    // Codes from 11 up do not collide with the three registered in SetUp, and the number in the
    // name tells the entries apart in the list.
    for (int i = 0; i < int(std::size(casos)); ++i)
        registre(11 + i, QStringLiteral("Hostil %1").arg(11 + i), QString::fromUtf8(casos[i].sp), {QStringLiteral("X")});
    // Another module's procedure is not offered.
    registre(99, QStringLiteral("De ventas"), QStringLiteral("PRUEBA_ECO"), {QStringLiteral("X")}, QStringLiteral("FACTURACION"));
    auto *w = abra<Tfprocusr>();
    // The current module is INVENTARIO and this entry belongs to FACTURACION.
    EXPECT_EQ(w->CbProcedimiento->findText(QStringLiteral("De ventas")), -1);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].sp);
        // Clears the messages of the previous name, so that the single error expected below
        // belongs to this one.
        dialogs.clear();
        elija(w, QStringLiteral("Hostil %1").arg(11 + i));
        // Without this check a name missing from the list could pass as a refused one, as neither
        // gives a result.
        ASSERT_GE(w->CbProcedimiento->currentIndex(), 0);
        digite(w->EdParametro[0], QStringLiteral("x"));
        genere(w);
        EXPECT_FALSE(w->CResultado->isActive());
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors().first().startsWith(QStringLiteral("El procedimiento "))) << errors().first().toStdString();
    }
    // Nothing else is found by name either.
    EXPECT_FALSE(procedimiento_seleccionable(QStringLiteral("PRUEBA_ECO\" ")).has_value());
    // The name is found in any case and returned as the database writes it; the caller gets no
    // value when there is no match.
    EXPECT_EQ(procedimiento_seleccionable(QStringLiteral("prueba_eco")).value_or(QString()), QStringLiteral("PRUEBA_ECO"));
    // A quote inside the name is doubled, so it stays part of the quoted identifier. Empty
    // parameters are skipped but the others keep the number of their box: the first and third give
    // :P1 and :P3.
    EXPECT_EQ(sentencia_procedimiento(QStringLiteral("A\"B"), {QStringLiteral("x"), QString(), QStringLiteral("y"), QString(), QString()}),
              QStringLiteral("select * from \"A\"\"B\"(:DESDE, :HASTA, :P1, :P3)"));
}

TEST_F(Procedimientos, TheMaintenanceModuleSeesEveryProcedure)
{
    registre(99, QStringLiteral("De ventas"), QStringLiteral("PRUEBA_ECO"), {QStringLiteral("X")}, QStringLiteral("FACTURACION"));
    // Set before the screen is opened, so that its list is built for this module.
    dm.modulo_actual = QStringLiteral("MANTENIMIENTO");
    auto *w = abra<Tfprocusr>();
    // The three procedures of SetUp, registered for INVENTARIO, and the one just added for
    // FACTURACION.
    EXPECT_EQ(w->CbProcedimiento->count(), 4);
    EXPECT_EQ(w->CbProcedimiento->currentIndex(), 0);
}

// --- support events and the visit report ------------------------------------------------------------

TEST_F(Mantenimiento, ASupportEventNeedsItsTopicAndIsSaved)
{
    QPointer<Tfsoporte> w = abra<Tfsoporte>();
    // The module comes from dm.modulo_actual, set in SetUp.
    EXPECT_EQ(w->CbModulo->currentText(), QStringLiteral("INVENTARIO"));
    EXPECT_TRUE(w->RbPendiente->isChecked());
    EXPECT_GT(w->CbOpcion->count(), 0);
    w->EdTema->setFocus();
    // The topic is still empty, so F2 must answer with the message, keep the screen open and write
    // no row.
    QTest::keyClick(w->EdTema, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe ingresar el módulo, opción y tema del evento.")});
    EXPECT_FALSE(w.isNull());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SOPORTE")), 0);

    w->CbAsesor->setCurrentIndex(w->CbAsesor->findText(QStringLiteral("JORGE SALCEDO")));
    w->CbOpcion->setCurrentIndex(w->CbOpcion->findText(QStringLiteral("SALIDAS")));
    digite(w->EdTema, QStringLiteral("Salida sin costo"));
    w->MmDiagnostico->setPlainText(QStringLiteral("El costo promedio estaba en cero."));
    w->RbResuelto->setChecked(true);
    w->EdTema->setFocus();
    QTest::keyClick(w->EdTema, Qt::Key_F2);
    QApplication::processEvents();
    // A successful save closes the screen, unlike the refused one above.
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const QStringList filas = loc.rows(loc.companyPath(),
                                       QStringLiteral("select SOPO_ID, SOPO_FECHA, ASES_ID, SOPO_MODULO, SOPO_OPCION, SOPO_TEMA, "
                                                      "SOPO_EXPLICACION, SOPO_ESTADO from SOPORTE"),
                                       {}, true);
    // Adviser, module and option are stored by their numbers, not by the names shown: here 2, 11
    // and 2. The state is a letter, R because RbResuelto was checked. The date is the day of the
    // test, and the first event gets number 1.
    EXPECT_EQ(filas, QStringList{QStringLiteral("1|2026/12/12|2|11|2|Salida sin costo|El costo promedio estaba en cero.|R")});

    // Esc drops a new event.
    QPointer<Tfsoporte> otro = abra<Tfsoporte>();
    digite(otro->EdTema, QStringLiteral("No se guarda"));
    QTest::keyClick(otro->EdTema, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(otro.isNull());
    // Still the one event saved before; the abandoned one left no row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SOPORTE")), 1);
}

TEST_F(Mantenimiento, TheVisitReportPrintsAndExportsTheEventsOfTheDay)
{
    // The event with the lower number has the later time, so an output sorted by number would
    // differ from one sorted by time.
    exec(QStringLiteral("insert into SOPORTE (SOPO_ID, SOPO_FECHA, SOPO_HORA, ASES_ID, SOPO_MODULO, SOPO_OPCION, SOPO_TEMA, "
                        "SOPO_ESTADO) values (1, '2026-03-05', '10:30', 1, 11, 1, 'Entradas duplicadas', 'P')"));
    exec(QStringLiteral("insert into SOPORTE (SOPO_ID, SOPO_FECHA, SOPO_HORA, ASES_ID, SOPO_MODULO, SOPO_OPCION, SOPO_TEMA, "
                        "SOPO_ESTADO) values (2, '2026-03-05', '09:00', 2, 12, 1, 'Factura sin consecutivo', 'R')"));
    // A day without events.
    {
        QPointer<Tfinfovisita> w = abra<Tfinfovisita>();
        EXPECT_EQ(w->DtFecha->date(), QDate(2026, 12, 12));
        // Neither event falls on the proposed day, 12 December 2026. The report says so and closes
        // the screen without printing.
        QTest::keyClick(w->DtFecha, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay datos para el reporte.")});
        EXPECT_TRUE(w.isNull());
    }
    // The print: the events of the day in the order of their time.
    int paginas = 0;
    // Takes the place of the preview window and notes the number of pages. It holds a reference to
    // the local variable paginas, so it must be removed before this test returns.
    Tfinfovisita::setVistaPrevia([&](print::ReportJob &, std::shared_ptr<const print::Pages> p, QWidget *, LecturaReporte *) {
        paginas = p->pageCount();
    });
    {
        QPointer<Tfinfovisita> w = abra<Tfinfovisita>();
        w->DtFecha->setDate(QDate(2026, 3, 5));
        QTest::keyClick(w->DtFecha, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_EQ(paginas, 1);
        EXPECT_TRUE(w.isNull());
    }
    // The hook is static and would otherwise stay in force for later tests, with its reference to
    // a variable that is gone.
    Tfinfovisita::setVistaPrevia({});
    // The export proposes "Visita" + month + "-" + day.
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("visita.csv"));
    dialogs.expectFile(archivo, 1);
    QPointer<Tfinfovisita> w = abra<Tfinfovisita>();
    w->DtFecha->setDate(QDate(2026, 3, 5));
    QTest::keyClick(w->DtFecha, Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_FALSE(dialogs.calls().isEmpty());
    // Month and day go without leading zeros: 5 March gives Visita3-5.
    EXPECT_TRUE(dialogs.calls().last().dir.endsWith(QStringLiteral("/Visita3-5"))) << dialogs.calls().last().dir.toStdString();
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A heading line and the two events; the ASSERT protects the indexes used below.
    ASSERT_EQ(lineas.size(), 3);
    // The 09:00 event comes before the 10:30 one, although it was inserted second.
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("Factura sin consecutivo")));
    EXPECT_TRUE(lineas[2].contains(QStringLiteral("Entradas duplicadas")));
    EXPECT_EQ(Tfinfovisita::nombre_exportacion(QDate(2026, 11, 25)), QStringLiteral("Visita11-25"));
}

}  // namespace mantenimiento_test
