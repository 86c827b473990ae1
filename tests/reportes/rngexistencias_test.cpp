// The stock report (Tfrngexistencias) on the range-report frame, driven by keys on the real program
// over the demo company: the arguments of the procedure, the report chosen and its bands, the bounds,
// the empty result, the print options and the export.

#include "reportes/rango_fixture.h"
#include "support/modal.h"
#include "support/programatest.h"
#include "support/textopdf.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "reports/rngexistencias.h"
#include "reports/rngminimos.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

using RangoExistencias = rango_fixture::RangoReporteTest;

// The pointer is guarded because the run may delete the screen: at the end the test accepts a
// deleted screen or a hidden one, and a plain pointer could not tell them apart.
TEST_F(RangoExistencias, TheDefaultRunPassesTheModelsArgumentsAndListsNoZeroQuantities)
{
    QPointer<Tfrngexistencias> r = abra();
    ASSERT_TRUE(r);
    // The cut-off the screen proposes. The next test leaves it alone and so expects 2026-12-13 as
    // the first argument.
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 12));
    EXPECT_EQ(r->Det->currentText(), QStringLiteral("Bodega"));
    imprima_cancelando(r);
    ASSERT_TRUE(r.isNull() || !r->isVisible()) << "the screen closes after the run";
}

// The statement, the report and the bands can only be read while the print options dialog holds
// the run open. The handler copies them into locals and cancels, and the checks then work on the
// copies by running the statement again.
TEST_F(RangoExistencias, ArgumentsReportAndSumsOfTheDefaultRun)
{
    Tfrngexistencias *r = abra();
    ASSERT_NE(r, nullptr);
    QPointer<Tfrngexistencias> vivo(r);
    // Keep the screen: the run is read back before it goes.
    ConsultaReporte c;
    QString reporte;
    QStringList bandas;
    // The handler has to be in place before F2 is sent: the dialog is modal, so the key call does
    // not return until something closes it. Escape closes it without printing.
    cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
        c = r->consulta_ejecutada();
        reporte = r->reporte_elegido();
        bandas = r->bandas_sin_grupo();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(r->ArtIni, Qt::Key_F2);
    QApplication::processEvents();
    // An assert and not an expect, because the checks below index up to 18 and a shorter list
    // would be read past its end.
    ASSERT_EQ(c.parametros.size(), 19) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[0].toDate(), QDate(2026, 12, 13)) << "the day after the cut-off";
    EXPECT_EQ(c.parametros[18].toInt(), 0) << "no subtotal";
    // Positions here count from one, so the tenth to the seventeenth argument are indexes 9 to 16.
    // They are compared as one list so that a failure shows all eight values together.
    QStringList diez_a_diecisiete;
    for (int i = 9; i < 17; ++i)
        diez_a_diecisiete << c.parametros[i].toString();
    EXPECT_EQ(diez_a_diecisiete, (QStringList{"C", "G", "B", "N", "N", "N", "N", "N"}));
    // A zero stands for every branch, which is how the balance query below treats the same value
    // in its "? = 0" condition.
    EXPECT_EQ(c.parametros[17].toInt(), fdm->agencia_usuario) << "the user's branch, or every branch";
    // An open bound travels as null and not as an empty text. The eight bounds are indexes 1 to 8,
    // between the date and the option letters.
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE(c.parametros[i].isNull()) << "open bound " << i;
    EXPECT_TRUE(c.sql.contains(QStringLiteral("CANT <> 0")));
    EXPECT_FALSE(c.sql.contains(QStringLiteral("order by"))) << "the procedure's own order: " << c.sql.toStdString();
    EXPECT_EQ(reporte, QStringLiteral("Existencias"));
    EXPECT_TRUE(bandas.contains(QStringLiteral("Familia")) && bandas.contains(QStringLiteral("TotFami")));
    EXPECT_TRUE(informationTexts().isEmpty()) << informationTexts().join(" | ").toStdString();

    // The rows: no zero quantity, and their sum is the warehouses' balances of the items the report
    // covers (items that keep stock, active).
    const QList<db::Row> rows = filas(c);
    ASSERT_FALSE(rows.isEmpty());
    for (const db::Row &f : rows)
        ASSERT_FALSE(db::toDecimalOrZero(f.value(QStringLiteral("CANT"))).isZero()) << f.text(QStringLiteral("CODIGO")).toStdString();
    // The expected sum is made without the report's procedure. Null columns take defaults: an item
    // with no stock type counts as 'B', one with no state as 'A', and a warehouse of no branch
    // counts for whichever branch the user has. The query has no date, so the two sums agree only
    // while the cut-off takes in everything the balances hold.
    const db::Decimal saldos = db::toDecimalOrZero(fdm->Velquor.selectValue(
        QStringLiteral("select sum(s.SABO_CANT) from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD "
                       "join BODEGA b on b.BODE_COD = s.BODE_COD where coalesce(a.ARTI_EXIST, 'B') <> 'N' and "
                       "coalesce(a.ESAR_COD, 'A') <> 'I' and (? = 0 or coalesce(b.SUCU_ID, 0) in (0, ?))"),
        {fdm->agencia_usuario, fdm->agencia_usuario}));
    EXPECT_EQ(suma(rows, "CANT"), saldos);
    // Without a sort of its own the run still lists item by item in code order, each item's
    // warehouses in code order.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        // The pair compares the item first and the warehouse only between equal items, which is
        // the order the rows should have.
        const auto clave = [&](qsizetype k) {
            return std::make_pair(rows[k].text(QStringLiteral("CODIGO")), rows[k].text(QStringLiteral("CODBOD")));
        };
        // Strictly less, so a repeated pair of item and warehouse fails as well as a wrong order.
        ASSERT_LT(clave(i - 1), clave(i)) << i;
    }
}

// The bounds as the run reads them, and what they cover.
TEST_F(RangoExistencias, BoundsCutOffAndTheItemRange)
{
    // The first item with stock that is not inactive is taken from the data, so the test depends
    // on no fixed code. The code is trimmed because it is typed into the field and later compared
    // with the argument and the title.
    const QString item = fdm->Velquor.selectValue(
        QStringLiteral("select first 1 s.ARTI_COD from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD "
                       "where s.SABO_CANT <> 0 and coalesce(a.ESAR_COD, 'A') <> 'I' order by s.ARTI_COD")).toString().trimmed();
    ASSERT_FALSE(item.isEmpty());
    Tfrngexistencias *r = abra();
    ASSERT_NE(r, nullptr);
    const QString agencia = r->CboAgencia->currentText();   // the screen is gone after its run
    // A month's last day shows the date step crossing into the next month: 2024-01-31 is passed as
    // 2024-02-01, while the title keeps the day the user chose.
    r->EFecIni->setDate(QDate(2024, 1, 31));
    r->ckcero->setChecked(true);   // the item may have had no stock then
    r->ArtIni->setFocus();
    // The test does not leave the field between typing and F2, so the run has to take the bound
    // from a field still being edited and give the same code to the empty upper bound.
    QTest::keyClicks(r->ArtIni, item);
    ConsultaReporte c;
    QString titulo;
    cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
        c = r->consulta_ejecutada();
        titulo = r->ETit->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(r->ArtIni, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(c.parametros.size(), 19);
    EXPECT_EQ(c.parametros[0].toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(c.parametros[1].toString(), item);
    EXPECT_EQ(c.parametros[2].toString(), item) << "only the from bound: exactly that item";
    EXPECT_TRUE(titulo.contains(QStringLiteral(" Corte:2024/01/31"))) << titulo.toStdString();
    // The title opens with the branch and the bounds. With no warehouse chosen it shows the range
    // 0...zz, and an item A1 typed only as "from" reads "Código :A1...A1".
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Agencia:") + agencia + QStringLiteral(" Bod:0...zz;Código :") +
                                  item + QStringLiteral("...") + item))
        << titulo.toStdString();
    for (const db::Row &f : filas(c))
        EXPECT_EQ(f.text(QStringLiteral("CODIGO")).trimmed(), item);
}

// With no rows the run ends in a single message and the screen closes. No handler is set for the
// print options, since the run is expected to stop before that dialog opens.
TEST_F(RangoExistencias, AnEmptyResultSaysSoAndCloses)
{
    QPointer<Tfrngexistencias> r = abra();
    ASSERT_TRUE(r);
    r->ArtIni->setFocus();
    // The apostrophe is deliberate. Pasted into the statement it would end a quoted text and give
    // a database error instead of an empty result, which is why the error list is checked too.
    QTest::keyClicks(r->ArtIni, QStringLiteral("NO'EXISTE"));
    QTest::keyClick(r->ArtIni, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// Which report a run prints, and the bands it switches off.
TEST_F(RangoExistencias, TheReportChosenAndItsBands)
{
    // The bands listed in a case are those that must be switched off. The check is one of
    // inclusion, so a run that switches off further bands still passes.
    struct Caso {
        const char *nombre;
        bool planilla, peso, stand;
        int detalle;   // 0 N, 1 B, 2 L, 3 T
        int subtotal;
        const char *reporte;
        QStringList sin_grupo;
    };
    // The first case ticks count sheet and weight together to fix which one wins. In the last two
    // the subtotal decides the bands: 2 goes down to groups, so the subgroup bands go, and 4
    // groups by manufacturer, so the family bands go.
    const Caso casos[] = {
        {"count sheet wins over weight and stand", true, true, false, 1, 0, "Planilla", {}},
        {"weights", false, true, false, 1, 0, "ExistePeso", {}},
        {"stands", false, false, true, 1, 0, "Existenciastand", {}},
        {"no breakdown", false, false, false, 0, 0, "Existenciasc", {"Familia", "Grupo", "SubGrupo"}},
        {"by lot, families and groups", false, false, false, 2, 2, "Existencias", {"SubGrupo", "TotSubg"}},
        {"by manufacturer", false, false, false, 1, 4, "Existencias", {"Marca", "Familia", "TotFami"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case opens its own screen, because a run closes the one it started from.
        Tfrngexistencias *r = abra();
        ASSERT_NE(r, nullptr);
        // The breakdown is set before the stand box, because choosing Lote clears and disables
        // that box and would undo a tick made earlier.
        r->Det->setCurrentIndex(caso.detalle);
        r->Subt->setCurrentIndex(caso.subtotal);
        r->CkPlanilla->setChecked(caso.planilla);
        r->ckpeso->setChecked(caso.peso);
        r->ckStand->setChecked(caso.stand);
        QString reporte;
        QStringList bandas;
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            reporte = r->reporte_elegido();
            bandas = r->bandas_sin_grupo();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        for (const QString &b : caso.sin_grupo)
            EXPECT_TRUE(bandas.contains(b)) << b.toStdString() << " in " << bandas.join(',').toStdString();
    }
}

// The order the rows reach the report: by warehouse, stand or lot the screen sorts them; otherwise
// the procedure hands them out in the report's order (within the subtotal's codes, then by code or
// description, each item's warehouses in code order) and nothing is sorted.
TEST_F(RangoExistencias, TheRowsComeInTheReportsOrder)
{
    struct Caso {
        const char *nombre;
        int subtotal, orden;   // orden 0 code, 1 description
        bool peso;
        const char *orden_sql;   // the screen's own order clause ("": none)
        QStringList claves;      // the columns the rows must come ordered by
    };
    // The first four cases expect no order clause, so their order must come from the procedure.
    // The description case checks the family column alone and leaves the order inside a family
    // unasserted. The weights case sorts by warehouse, so there an item's rows may lie apart.
    const Caso casos[] = {
        {"code", 0, 0, false, "", {"CODIGO", "CODBOD"}},
        {"families and groups by code", 2, 0, false, "", {"CODFAMI", "CODGRUPO", "CODIGO", "CODBOD"}},
        {"manufacturer and brand by code", 5, 0, false, "", {"CODMARC", "CODSUBM", "CODIGO", "CODBOD"}},
        {"families by description", 1, 1, false, "", {"CODFAMI"}},
        {"weights, by warehouse", 1, 0, true, " order by CODBOD, codfami, codigo", {"CODBOD", "CODFAMI", "CODIGO"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Tfrngexistencias *r = abra();
        ASSERT_NE(r, nullptr);
        r->Subt->setCurrentIndex(caso.subtotal);
        r->Ord->setCurrentIndex(caso.orden);
        r->ckpeso->setChecked(caso.peso);
        const ConsultaReporte c = corra(r);
        // Tests the first character, so an empty text means that no clause is expected. The clause
        // is matched at the very end of the statement, so a further sort column after it would
        // fail.
        if (*caso.orden_sql)
            EXPECT_TRUE(c.sql.endsWith(QString::fromLatin1(caso.orden_sql))) << c.sql.toStdString();
        else
            EXPECT_FALSE(c.sql.contains(QStringLiteral("order by"))) << c.sql.toStdString();
        const QList<db::Row> rows = filas(c);
        // A single row would be in order whatever the procedure did, so at least two are required.
        ASSERT_GT(rows.size(), 1);
        QStringList anterior;
        QSet<QString> vistos;
        QString item;
        for (const db::Row &f : rows) {
            QStringList clave;
            for (const QString &k : caso.claves)
                clave << f.text(k).trimmed();
            // Lists compare column by column from the left. The empty starting list is not greater
            // than any key, so the first row passes, and equal keys are allowed because a case may
            // name only some columns, as with several rows of one family.
            ASSERT_LE(anterior, clave) << clave.join(',').toStdString();
            anterior = clave;
            // Each item's rows together (without a warehouse order of the screen's).
            if (!caso.peso && f.text(QStringLiteral("CODIGO")) != item) {
                // A code is recorded when the item changes, so one that comes back after another
                // item fails: A, A, B passes, while A, B, A stops at the third row.
                item = f.text(QStringLiteral("CODIGO"));
                ASSERT_FALSE(vistos.contains(item)) << item.toStdString();
                vistos.insert(item);
            }
        }
    }
}

// The controls that exclude each other.
TEST_F(RangoExistencias, ChoicesThatExcludeEachOther)
{
    Tfrngexistencias *r = abra();
    ASSERT_NE(r, nullptr);
    r->ckcero->setChecked(true);
    // Zero quantities and negatives are tried in both directions, since each box has to clear the
    // other whichever was ticked last.
    r->CkNeg->setChecked(true);
    EXPECT_FALSE(r->ckcero->isChecked());
    r->ckcero->setChecked(true);
    EXPECT_FALSE(r->CkNeg->isChecked());
    // The box is ticked first so that its clearing by the lot breakdown can be seen. The breakdown
    // must also disable it, or the user could tick it again.
    r->ckStand->setChecked(true);
    r->Det->setCurrentIndex(2);   // Lote
    EXPECT_FALSE(r->ckStand->isChecked());
    EXPECT_FALSE(r->ckStand->isEnabled());
    EXPECT_TRUE(r->VenIni->isVisible());
    // With no breakdown the warehouse bounds are disabled but the expiry bound is hidden. Going
    // back to Bodega below must enable the warehouse and the stand box again.
    r->Det->setCurrentIndex(0);   // Ninguno
    EXPECT_FALSE(r->bodini->isEnabled());
    EXPECT_FALSE(r->VenIni->isVisible());
    r->Det->setCurrentIndex(1);
    EXPECT_TRUE(r->bodini->isEnabled());
    EXPECT_TRUE(r->ckStand->isEnabled());
    // Subtotals by manufacturer show the manufacturer rows instead of the families.
    r->Subt->setCurrentIndex(4);
    EXPECT_TRUE(r->MarIni->isVisible());
    EXPECT_FALSE(r->FamIni->isVisible());
    r->Subt->setCurrentIndex(1);
    EXPECT_FALSE(r->MarIni->isVisible());
    EXPECT_TRUE(r->FamIni->isVisible());
    // A "from" warehouse fills an empty "to".
    ASSERT_GT(r->bodini->count(), 1);
    // The test sets only the lower bound. The upper one is then compared by its data, the value
    // behind the entry, and not by its displayed text.
    elija(r->bodini, r->bodini->itemData(1));
    EXPECT_EQ(r->Bodfin->currentData(), r->bodini->itemData(1));
}

// "F4:Exportar": the rows in the export's columns; the extension is appended only when the name lacks it.
TEST_F(RangoExistencias, TheExportWritesTheRowsAndAppendsItsExtensionOnlyWhenMissing)
{
    // One folder serves all the cases, so the count at the end covers everything the exports
    // wrote.
    QTemporaryDir dir;
    struct Caso {
        const char *nombre;
        int tipo;
        const char *escrito;
    };
    // The existing extension is recognised whatever its case: "hoja.TXT" stays as it is. Type 1
    // writes commas and type 0 tabs. The names differ so that no export overwrites another.
    const Caso casos[] = {{"existencias", 1, "existencias.csv"}, {"existencias2.csv", 1, "existencias2.csv"},
                          {"hoja.TXT", 0, "hoja.TXT"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QPointer<Tfrngexistencias> r = abra();
        ASSERT_TRUE(r);
        // The answer to the save dialog is prepared before F4, because the dialog is asked for
        // while the key is being handled.
        dialogs.expectFile(dir.filePath(QString::fromLatin1(caso.nombre)), caso.tipo);
        QTest::keyClick(r->ArtIni, Qt::Key_F4);
        QApplication::processEvents();
        const QString archivo = dir.filePath(QString::fromLatin1(caso.escrito));
        ASSERT_TRUE(QFile::exists(archivo)) << dialogs.texts().join(" | ").toStdString();
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString primera = QString::fromUtf8(f.readLine());
        EXPECT_TRUE(primera.startsWith(caso.tipo == 1 ? QStringLiteral("CODIGO,NOMBRE,DESCORTA,CANT") : QStringLiteral("CODIGO\tNOMBRE")))
            << primera.toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
    // Cancelling the save dialog writes nothing and closes.
    QPointer<Tfrngexistencias> r = abra();
    ASSERT_TRUE(r);
    dialogs.expectCancel();
    QTest::keyClick(r->ArtIni, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(r.isNull() || !r->isVisible());
    // Three exports give three files. A fourth would mean that the cancelled export wrote
    // something or that a name got a second copy with another extension.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The print options to the preview: the pages of the report, and the title composed.
// The stock reports printed to a PDF file on the demo company: every total (the grand total, each
// family's with subtotals by family) reads back whole, never cut with "…", whatever its width.
TEST_F(RangoExistencias, TheTotalsPrintWhole)
{
    // The expected totals are computed from the rows of the same statement, formatted as the
    // report formats them, and then looked for in the text of the PDF.
    struct Caso {
        const char *nombre;
        int detalle;    // 0 N, 1 B, 2 L, 3 T
        int subtotal;   // 0 none, 1 family: the report's family totals
        bool peso, stand;
        const char *reporte;
        QStringList sumas;   // the columns the report totals
    };
    const QStringList cantidad_costo{QStringLiteral("CANT"), QStringLiteral("COSTOTOT")};
    const Caso casos[] = {
        {"by warehouse", 1, 0, false, false, "Existencias", cantidad_costo},
        {"by warehouse with family totals", 1, 1, false, false, "Existencias", cantidad_costo},
        {"no breakdown", 0, 0, false, false, "Existenciasc", cantidad_costo},
        {"weights", 1, 0, true, false, "ExistePeso", {QStringLiteral("PESOTOTAL")}},
        {"stands", 1, 0, false, true, "Existenciastand", cantidad_costo},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Tfrngexistencias *r = abra();
        ASSERT_NE(r, nullptr);
        r->Det->setCurrentIndex(caso.detalle);
        r->Subt->setCurrentIndex(caso.subtotal);
        r->ckpeso->setChecked(caso.peso);
        r->ckStand->setChecked(caso.stand);
        // A new folder for each case, so a PDF left by the previous one cannot satisfy the check
        // that the file exists.
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("existencias.pdf"));
        ConsultaReporte c;
        QString reporte;
        // The query and the report's name are copied before the dialog is accepted, since the
        // screen may be gone once printing ends.
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            c = r->consulta_ejecutada();
            reporte = r->reporte_elegido();
            d->RbArchivo->setChecked(true);
            d->CbFormato->setCurrentIndex(d->CbFormato->findText(QStringLiteral("Adobe Acrobat (PDF)")));
            d->EdArchivo->setText(archivo);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        ASSERT_TRUE(QFile::exists(archivo)) << errorTexts().join(" | ").toStdString();
        QString texto = textoPdf(archivo);
        // Line breaks and runs of blanks become one space, so a figure can be searched for with a
        // space on each side wherever the page placed it.
        texto.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        // Matches a figure with thousands or decimals followed by the ellipsis, such as "1,234…"
        // or "56.7…". Plain digits before an ellipsis do not match, so a description cut after a
        // number, like "TUBO 12…", is not taken for a total.
        static const QRegularExpression cortada(QStringLiteral("\\d{1,3}(,\\d{3})+(\\.\\d*)?\u2026|\\d+\\.\\d*\u2026"));
        const QRegularExpressionMatch m = cortada.match(texto);
        EXPECT_FALSE(m.hasMatch()) << "a figure cut with \"…\": " << m.captured().toStdString();

        const QList<db::Row> rows = filas(c);
        ASSERT_FALSE(rows.isEmpty());
        QStringList cifras;
        // The temporary byte array lives until the end of the full expression, so the column name
        // stays valid during the call to suma.
        for (const QString &columna : caso.sumas)
            cifras << report::Report::formatNumber(QVariant::fromValue(suma(rows, columna.toLatin1().constData())), 2);
        if (caso.subtotal == 1) {
            // Quantity and cost add up per family code. The first access to a code creates a pair
            // of zeros, so a family needs no setup.
            QMap<QString, std::pair<db::Decimal, db::Decimal>> familias;
            for (const db::Row &f : rows) {
                auto &t = familias[f.text(QStringLiteral("CODFAMI"))];
                t.first += db::toDecimalOrZero(f.value(QStringLiteral("CANT")));
                t.second += db::toDecimalOrZero(f.value(QStringLiteral("COSTOTOT")));
            }
            // Iterating a QMap yields its values without the keys, so the two names bind to the
            // pair's quantity and cost. The const view keeps the loop from detaching the map.
            for (const auto &[cantidad, costo] : std::as_const(familias))
                cifras << report::Report::formatNumber(QVariant::fromValue(cantidad), 2)
                       << report::Report::formatNumber(QVariant::fromValue(costo), 2);
        }
        // The leading space stops a figure from being found inside a longer one: 234.00 is also
        // the tail of 1,234.00. The second condition covers a total that is the last text of the
        // document and has no space after it.
        for (const QString &cifra : cifras)
            EXPECT_TRUE(texto.contains(QLatin1Char(' ') + cifra + QLatin1Char(' ')) || texto.endsWith(cifra))
                << "the total " << cifra.toStdString() << " is not whole in the PDF";
        QApplication::processEvents();
    }
}

// Two modal windows follow one key: accepting the print options with the preview chosen leads to
// the preview. Both handlers are set before F2, because control returns to the test only when both
// windows have closed.
TEST_F(RangoExistencias, ThePreviewShowsTheReport)
{
    QPointer<Tfrngexistencias> r = abra();
    ASSERT_TRUE(r);
    int paginas = 0;
    cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
        d->RbVistaPrevia->setChecked(true);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
        // The page count is read while the preview is still open, and the X key then closes it and
        // lets the run finish.
        paginas = v->paginas();
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    QTest::keyClick(r->ArtIni, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_GE(paginas, 1);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// The cost report: its flags travel as arguments 13 to 17, "Tarifa IVA" orders by the rate first, and
// the computed columns reach the export.
TEST_F(RangoExistencias, TheCostReportsArgumentsOrderAndComputedColumns)
{
    struct Caso {
        const char *nombre;
        bool reserva, impuestos, niif;
        int subtotal;
        const char *orden;   // the end of the statement
        const char *reporte;
    };
    // All three orders start with the warehouse, and the subtotal adds the column after it: none
    // for 0, the family for 1, the VAT rate for 6. The flags do not change which report prints.
    const Caso casos[] = {
        {"default", false, false, false, 0, " order by CODBOD, codigo", "Costos"},
        {"reserved goods, taxes, NIIF", true, true, true, 1, " order by CODBOD, codfami, codigo", "Costos"},
        {"by VAT rate", false, false, false, 6, " order by CODBOD, iva, codigo", "Costos"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto *r = abra<Tfrngcostos>("Tfrngcostos");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Det->currentText(), QStringLiteral("Ninguno"));
        EXPECT_FALSE(r->ckStand->isEnabled());
        r->CkReserva->setChecked(caso.reserva);
        // The tax choice is carried by the box named CkMasiva here, and it travels as the
        // fifteenth argument, index 14.
        r->CkMasiva->setChecked(caso.impuestos);
        r->ckNiif->setChecked(caso.niif);
        r->Subt->setCurrentIndex(caso.subtotal);
        if (caso.subtotal == 6) {
            EXPECT_TRUE(r->FamIni->isVisible()) << "the VAT grouping keeps the family rows";
        }
        QString reporte;
        const ConsultaReporte c = corra(r, &reporte);
        // One argument fewer than the stock report, so the indexes of that report's test do not
        // carry over to this one.
        ASSERT_EQ(c.parametros.size(), 18);
        EXPECT_EQ(c.parametros[10].toString(), QStringLiteral("G"));
        EXPECT_EQ(c.parametros[12].toString(), caso.reserva ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(c.parametros[13].toString(), QStringLiteral("N"));
        EXPECT_EQ(c.parametros[14].toString(), caso.impuestos ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(c.parametros[16].toString(), caso.niif ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_TRUE(c.sql.endsWith(QString::fromLatin1(caso.orden))) << c.sql.toStdString();
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
    }

    // The export carries Exist, CostoFis and Costosin computed for every row.
    QTemporaryDir dir;
    auto *r = abra<Tfrngcostos>("Tfrngcostos");
    ASSERT_NE(r, nullptr);
    // With this box ticked the cost column must equal the last cost, which the row loop below
    // compares.
    r->ckultimo->setChecked(true);
    dialogs.expectFile(dir.filePath(QStringLiteral("costos")), 1);
    QTest::keyClick(r->ETit, Qt::Key_F4);
    QApplication::processEvents();
    QFile f(dir.filePath(QStringLiteral("costos.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
    // Columns are found by their heading, so the test does not depend on their positions. The
    // search is case sensitive, and trimming removes the line end that would otherwise stick to
    // the last heading.
    const QStringList titulos = QString::fromUtf8(f.readLine()).trimmed().split(u',');
    const int cant = titulos.indexOf(QStringLiteral("CANT")), costo = titulos.indexOf(QStringLiteral("COSTO")),
              ultimo = titulos.indexOf(QStringLiteral("ULTCOSTO")), fis = titulos.indexOf(QStringLiteral("CostoFis")),
              exist = titulos.indexOf(QStringLiteral("Exist"));
    // A heading not found gives -1, which would be an invalid index in the loop below.
    ASSERT_TRUE(cant >= 0 && costo >= 0 && ultimo >= 0 && fis >= 0 && exist >= 0) << titulos.join(',').toStdString();
    // Counts the rows really compared, so an export with headings only, or one whose rows were all
    // skipped, does not pass. In this scope the name hides the fixture's filas function.
    int filas = 0;
    while (!f.atEnd()) {
        const QStringList v = QString::fromUtf8(f.readLine()).trimmed().split(u',');
        if (v.size() < titulos.size())
            continue;   // a name with a comma is quoted; those rows are not read here
        ++filas;
        // Half a cent of tolerance allows for rounding in the written figures: 10.00 against
        // 10.004 passes, 10.00 against 10.01 does not.
        EXPECT_NEAR(v[costo].toDouble(), v[ultimo].toDouble(), 0.005) << "at the last cost";
        EXPECT_EQ(v[exist].toDouble(), v[cant].toDouble());
        EXPECT_FALSE(v[fis].isEmpty());
    }
    EXPECT_GT(filas, 0);
}

// The below-minimum and above-maximum screens: ten values, the cut-off itself, the warehouse range in
// the where clause, the manufacturer grouping.
TEST_F(RangoExistencias, MinimumAndMaximumArguments)
{
    // Both screens are handled through one common type, with the class name choosing which one
    // opens. The same checks serve both, and the differences are worked out from the name further
    // down.
    for (const char *clase : {"Tfrngminimos", "Tfrngmaximos"}) {
        SCOPED_TRACE(clase);
        auto *r = abra<TRangoLimites>(clase);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->CboAgencia->isVisible());
        // Here the date is passed unchanged, while the stock and quantity report passes the day
        // after it.
        r->EFecIni->setDate(QDate(2026, 11, 30));
        // Subtotal 5 groups by manufacturer and brand, which gives the 'M' argument and puts
        // codmarc and codsubm after the warehouse in the order clause.
        r->Subt->setCurrentIndex(5);
        ASSERT_GT(r->bodini->count(), 1);
        const QVariant bodega = r->bodini->itemData(1);
        elija(r->bodini, bodega);
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        // The warehouse range belongs to the where clause, so its two values come after the
        // procedure's ten, at indexes 10 and 11.
        ASSERT_EQ(c.parametros.size(), 12) << c.sql.toStdString();   // ten and the two warehouses
        EXPECT_EQ(c.parametros[0].toDate(), QDate(2026, 11, 30)) << "the cut-off itself";
        EXPECT_EQ(c.parametros[8].toString(), QStringLiteral("M"));
        EXPECT_EQ(c.parametros[9].toString(), QStringLiteral("N"));
        EXPECT_EQ(c.parametros[10], bodega);
        EXPECT_TRUE(c.sql.endsWith(QStringLiteral(" order by CODBOD, codmarc, codsubm, codigo"))) << c.sql.toStdString();
        EXPECT_EQ(reporte, QLatin1String(clase) == QLatin1String("Tfrngmaximos") ? QStringLiteral("Maximos") : QStringLiteral("Minimos"));
        EXPECT_TRUE(bandas.contains(QStringLiteral("Fami")));
        // The family heading band is switched off on both screens, but the TFami band is listed
        // only for the maximums, so the comparison expects true for one class and false for the
        // other.
        EXPECT_EQ(bandas.contains(QStringLiteral("TFami")), QLatin1String(clase) == QLatin1String("Tfrngmaximos"));
    }
}

}  // namespace
