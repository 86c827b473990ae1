// One rounding everywhere a number is shown: values written into a NUMERIC(15,2) column through the
// engine, read back into a grid, and then shown by the grid, printed by the grid print and by a
// report of two decimals, copied and exported. Every one of them shows the digits the column holds.

#include "fixture.h"

#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "platform/report/report.h"
#include "platform/ui/gridexport.h"
#include "shell/reportes.h"

#include <QVBoxLayout>

namespace {

using namespace gridtest;
using db::Decimal;

struct Caso {
    const char *valor;      // as written, four decimals
    const char *columna;    // what NUMERIC(15,2) holds, with its two decimals
    const char *rejilla;    // the grid's text of it: thousands and two decimals
    const char *reporte;    // the report's text with two decimals and thousands
};

const Caso kCasos[] = {
    {"0.125", "0.13", "0.13", "0.13"},
    {"2.675", "2.68", "2.68", "2.68"},
    {"1.005", "1.01", "1.01", "1.01"},
    {"-0.125", "-0.13", "-0.13", "-0.13"},
    {"0.135", "0.14", "0.14", "0.14"},
    {"-2.675", "-2.68", "-2.68", "-2.68"},
    {"0.145", "0.15", "0.15", "0.15"},
    {"-0.0049", "0.00", "0.00", "0.00"},
    {"-0.005", "-0.01", "-0.01", "-0.01"},
    {"1234567.125", "1234567.13", "1,234,567.13", "1,234,567.13"},
    {"999999999999.995", "1000000000000.00", "1,000,000,000,000.00", "1,000,000,000,000.00"},
    {"-999999999999.995", "-1000000000000.00", "-1,000,000,000,000.00", "-1,000,000,000,000.00"},
};
constexpr int kFilas = int(std::size(kCasos));

Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

const char *kReporte = R"(
report redondeo
title Redondeo
page 8.5 11
margins 0.5 0.5 0.5 0.5
band detail 0.2
text 0 0 2 left Arial 9 normal | [ID]
text 2 0 3 right Arial 9 normal | [VALOR|2]
band summary 0.3
text 2 0 3 right Arial 9 bold | [Sum:VALOR|2]
)";

class NumerosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        antes = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        loc.exec(loc.companyPath(), QStringLiteral("create table REDONDEO (ID integer not null primary key, VALOR numeric(15,2))"));
        // Each value goes in bound, as the program writes it; the engine rounds it to the column.
        for (int i = 0; i < kFilas; ++i)
            loc.exec(loc.companyPath(), QStringLiteral("insert into REDONDEO (ID, VALOR) values (?, ?)"),
                     {i + 1, QVariant::fromValue(dec(kCasos[i].valor))});
        con.params().database = loc.companyPath();
        con.params().user = QStringLiteral("SYSDBA");
        con.open();
        datos = new db::ClientDataSet(con, QStringLiteral("CRedondeo"), &ventana);
        datos->setCommandText(QStringLiteral("select ID, VALOR from REDONDEO order by ID"));
        ASSERT_TRUE(datos->open());
        auto *layout = new QVBoxLayout(&ventana);
        rejilla = new ui::DataGrid(&ventana);
        layout->addWidget(rejilla);
        rejilla->setModel(datos);
        ventana.resize(500, 600);
        ventana.show();
    }

    void TearDown() override { QLocale::setDefault(antes); }

    QModelIndex celda(int fila) const { return datos->index(fila, rejilla->columnOf(QStringLiteral("VALOR"))); }
    Decimal guardado(int fila) const { return celda(fila).data(db::ClientDataSet::RawValueRole).value<Decimal>(); }

    QLocale antes;
    TestLocation loc;
    db::Connection con;
    QWidget ventana;
    db::ClientDataSet *datos = nullptr;
    ui::DataGrid *rejilla = nullptr;
    QTemporaryDir salida;
};

TEST_F(NumerosTest, TheColumnHoldsWhatTheFormatterShows)
{
    ASSERT_EQ(datos->recordCount(), kFilas);
    for (int i = 0; i < kFilas; ++i) {
        const Caso &c = kCasos[i];
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(guardado(i), dec(c.columna));
        EXPECT_EQ(db::formatNumber(guardado(i), 2), QString::fromLatin1(c.columna));
        // The value before it was stored, formatted with two decimals: the same digits.
        EXPECT_EQ(db::formatNumber(dec(c.valor), 2), QString::fromLatin1(c.columna));
        EXPECT_EQ(rejilla->displayText(celda(i)), QString::fromLatin1(c.rejilla));
        EXPECT_EQ(db::formatDisplay(guardado(i)), QString::fromLatin1(c.rejilla));
    }
}

TEST_F(NumerosTest, AReportOfTwoDecimalsPrintsTheStoredDigits)
{
    QString error;
    auto def = report::Definition::parse(QString::fromUtf8(kReporte), &error);
    ASSERT_TRUE(def.has_value()) << error.toStdString();
    report::Report r(*def);
    QList<QVariantList> filas;
    Decimal total;
    for (int i = 0; i < kFilas; ++i) {
        filas.append({i + 1, QVariant::fromValue(guardado(i))});
        total += guardado(i);
    }
    r.setRows({QStringLiteral("ID"), QStringLiteral("VALOR")}, filas);
    print::RecordingCanvas canvas;
    r.render(canvas);
    const QStringList textos = canvas.document().texts();
    for (int i = 0; i < kFilas; ++i) {
        SCOPED_TRACE(kCasos[i].valor);
        const qsizetype id = textos.indexOf(QString::number(i + 1));
        ASSERT_GE(id, 0);
        EXPECT_EQ(textos.value(id + 1), QString::fromLatin1(kCasos[i].reporte));
        // The report's text is the formatter's with the workstation's symbols.
        EXPECT_EQ(report::Report::formatNumber(QVariant::fromValue(guardado(i)), 2), QString::fromLatin1(kCasos[i].reporte));
    }
    EXPECT_EQ(textos.last(), db::formatNumber(total, 2, db::localeStyle()));
    // The values as they were before the column rounded them give the same text in a report.
    for (const Caso &c : kCasos)
        EXPECT_EQ(report::Report::formatNumber(QVariant::fromValue(dec(c.valor)), 2), QString::fromLatin1(c.reporte))
            << c.valor;
}

TEST_F(NumerosTest, TheGridPrintShowsWhatTheGridShows)
{
    const report::Report r = reporte_rejilla(*rejilla, QStringLiteral("Redondeo"));
    print::RecordingCanvas canvas;
    r.render(canvas);
    const QStringList textos = canvas.document().texts();
    for (int i = 0; i < kFilas; ++i) {
        SCOPED_TRACE(kCasos[i].valor);
        const qsizetype id = textos.indexOf(QString::number(i + 1));
        ASSERT_GE(id, 0);
        EXPECT_EQ(textos.value(id + 1), QString::fromLatin1(kCasos[i].rejilla));
    }
}

TEST_F(NumerosTest, CopyAndEveryExportCarryTheStoredDigits)
{
    rejilla->selectAllRows();
    const ui::ExportTable tabla = rejilla->selectionTable();
    ASSERT_EQ(tabla.rows.size(), kFilas);

    // What "&Copiar" puts on the clipboard.
    const QStringList copiado = rejilla->selectionText().split(u'\n', Qt::SkipEmptyParts);
    // The text formats, read back.
    const struct {
        ui::ExportFormat formato;
        const char *archivo;
    } formatos[] = {
        {ui::ExportFormat::Text, "r.txt"},
        {ui::ExportFormat::Csv, "r.csv"},
        {ui::ExportFormat::Html, "r.htm"},
        {ui::ExportFormat::Rtf, "r.rtf"},
    };
    QList<Table> leidos;
    for (const auto &f : formatos) {
        const QString ruta = salida.filePath(QString::fromLatin1(f.archivo));
        QString error;
        ASSERT_TRUE(ui::writeExport(tabla, f.formato, ruta, &error)) << error.toStdString();
        switch (f.formato) {
        case ui::ExportFormat::Text: leidos << readText(ruta); break;
        case ui::ExportFormat::Csv: leidos << readCsv(ruta); break;
        case ui::ExportFormat::Html: leidos << readHtml(ruta); break;
        default: leidos << readRtf(ruta); break;
        }
    }
    const QString libro = salida.filePath(QStringLiteral("r.xlsx"));
    QString error;
    ASSERT_TRUE(ui::writeExport(tabla, ui::ExportFormat::Spreadsheet, libro, &error)) << error.toStdString();
    const QList<QList<SheetCell>> hoja = readSheet(libro);
    ASSERT_EQ(hoja.size(), kFilas + 1);

    for (int i = 0; i < kFilas; ++i) {
        const Caso &c = kCasos[i];
        SCOPED_TRACE(c.valor);
        // Files other programs read back hold the column's digits without group separators; HTML and
        // RTF, documents to read, show them as the grid does.
        const QString plano = QString::fromLatin1(c.columna);
        EXPECT_EQ(ui::exportText(tabla.rows[i].value(1), tabla.numberFormats.value(1)), plano);
        EXPECT_EQ(copiado.value(i).section(u'\t', 1, 1), plano);
        for (int f = 0; f < leidos.size(); ++f) {
            const bool documento = formatos[f].formato == ui::ExportFormat::Html || formatos[f].formato == ui::ExportFormat::Rtf;
            EXPECT_EQ(leidos[f].value(i + 1).value(1), documento ? QString::fromLatin1(c.rejilla) : plano)
                << formatos[f].archivo;
        }
        // The workbook keeps a number cell: the nearest double of the stored value.
        ASSERT_EQ(hoja[i + 1].size(), 2);
        EXPECT_TRUE(hoja[i + 1][1].number);
        EXPECT_EQ(hoja[i + 1][1].text.toDouble(), dec(c.columna).toDouble());
    }
}

}  // namespace
