#pragma once

// A window with a data grid over a table of sites made for these tests (codes, names with commas,
// quotes, markup and accents, amounts, dates, a flag, a city code shown by its name, a hidden note)
// and a line edit beside it.

#include "fixture.h"

#include "platform/ui/datanavigator.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace gridtest {

class SitesTest : public GridTest {
protected:
    void SetUp() override
    {
        exec("create table SITIO (CODIGO char(2) not null primary key, NOMBRE varchar(40), VALOR numeric(18,4), "
             "FECHA date, ACTIVO char(1), CIUDAD varchar(5), NOTA varchar(20))");
        exec("grant all on SITIO to public");
        const QVariantList rows[] = {
            {"01", QStringLiteral("Montaña, \"alta\" <b> & co"), QVariant::fromValue(*db::Decimal::parse("1234.5")),
             QDate(2024, 1, 31), "S", "MED", "nota uno"},
            {"02", QStringLiteral("Bogotá {sur} \\ norte"), QVariant::fromValue(*db::Decimal::parse("-0.25")),
             QDate(2025, 12, 24), "N", "BOG", "nota dos"},
            {"03", QStringLiteral("Ñandú"), QVariant::fromValue(db::Decimal(7)), QVariant(), "S", QVariant(), "nota tres"},
            {"04", QStringLiteral("Cuatro"), QVariant::fromValue(db::Decimal(0)), QDate(2020, 2, 29), "N", "XXX",
             "nota cuatro"},
        };
        for (const QVariantList &r : rows)
            exec("insert into SITIO values (?, ?, ?, ?, ?, ?, ?)", r);
        GridTest::SetUp();

        window.resize(700, 400);
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        sites = new db::ClientDataSet(dm->Velquor, QStringLiteral("CSitio"), &window);
        sites->setProviderName(QStringLiteral("TSitio"));
        sites->setCommandText(QStringLiteral("select * from SITIO order by CODIGO"));
        sites->setUpdateTable(QStringLiteral("SITIO"));
        sites->setKeyFields({QStringLiteral("CODIGO")});
        dm->ConfigurarProviders(&window);
        ASSERT_TRUE(sites->open());
        sites->setDisplayName(QStringLiteral("NOMBRE"), QStringLiteral("Nombre, del sitio"));
        grid = new ui::DataGrid(&window);
        layout->addWidget(grid);
        grid->setModel(sites);
        grid->setColumnHidden(grid->columnOf(QStringLiteral("NOTA")), true);
        grid->setCheckColumn(QStringLiteral("ACTIVO"));
        grid->setLookupList(QStringLiteral("CIUDAD"),
                            {{QStringLiteral("MED"), QStringLiteral("Medellín")},
                             {QStringLiteral("BOG"), QStringLiteral("Bogotá")}});
        grid->setExportName(QStringLiteral("Sitios"));
        ASSERT_TRUE(activate(&window));
        grid->setFocus();
    }

    int column(const char *field) const { return grid->columnOf(QString::fromLatin1(field)); }
    QModelIndex cell(int row, const char *field) const { return sites->index(row, column(field)); }

    // The rows of the table as the text formats write them, by position: amounts with the grid's
    // two decimals and no group separators.
    static QStringList titles() { return {"CODIGO", "Nombre, del sitio", "VALOR", "FECHA", "ACTIVO", "CIUDAD"}; }
    static QStringList row(int i)
    {
        static const QList<QStringList> rows = {
            {"01", QStringLiteral("Montaña, \"alta\" <b> & co"), "1234.50", "2024/01/31", "S", QStringLiteral("Medellín")},
            {"02", QStringLiteral("Bogotá {sur} \\ norte"), "-0.25", "2025/12/24", "N", QStringLiteral("Bogotá")},
            {"03", QStringLiteral("Ñandú"), "7.00", "", "S", ""},
            {"04", "Cuatro", "0.00", "2020/02/29", "N", "XXX"},
        };
        return rows.at(i);
    }
    // The amounts as the grid shows them, and as HTML and RTF write them.
    static QString shownValue(int i)
    {
        static const QStringList values = {"1,234.50", "-0.25", "7.00", "0.00"};
        return values.at(i);
    }

    // Ctrl+clicks the row headers, as the user marks rows.
    void markRows(const QList<int> &rows)
    {
        QHeaderView *header = grid->verticalHeader();
        for (int r : rows) {
            const QPoint at(header->width() / 2, header->sectionViewportPosition(r) + header->sectionSize(r) / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        }
    }

    void clickCell(const QModelIndex &index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
    }

    // "&Guardar selección" with the focus where it is, answering the save dialog with `name` and the
    // type at `typeIndex`.
    void saveAs(const QString &name, int typeIndex)
    {
        dialogs.expectFile(name, typeIndex);
        grid->menuAction(ui::DataGrid::MenuEntry::SaveSelection)->trigger();
    }

    QWidget window;
    QLineEdit *edit = nullptr;
    db::ClientDataSet *sites = nullptr;
    ui::DataGrid *grid = nullptr;
};

}  // namespace gridtest
