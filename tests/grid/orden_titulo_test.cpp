// A grid over its record set ordered by a click on a column title: numbers by value, texts without
// regard to case, a second click turns the order; the record set keeps its rows in place; Enter and
// Down follow the rows as shown, and skip the rows hidden; a grid that did not ask for it does not
// reorder.

#include "sites.h"

#include <QHeaderView>

using namespace gridtest;

namespace {

class GridTitleOrderTest : public SitesTest {
protected:
    void clickTitle(const char *field)
    {
        QHeaderView *titles = grid->horizontalHeader();
        const int c = column(field);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(c) + 4, titles->height() / 2));
    }
    // The record set's rows in the order the grid shows them, by code.
    QStringList shown() const
    {
        QStringList codes;
        const QHeaderView *rows = grid->verticalHeader();
        for (int visual = 0; visual < rows->count(); ++visual) {
            const int logical = rows->logicalIndex(visual);
            if (!grid->isRowHidden(logical))
                codes << sites->rowValues(logical).value(sites->fieldIndex(QStringLiteral("CODIGO"))).toString();
        }
        return codes;
    }
    QString code() const { return sites->text(QStringLiteral("CODIGO")); }
};

TEST_F(GridTitleOrderTest, AClickOnATitleOrdersTheRowsShownOnlyWhenTheGridAsksForIt)
{
    clickTitle("VALOR");
    EXPECT_EQ(shown(), (QStringList{"01", "02", "03", "04"})) << "off by default";

    grid->setSortsOnTitleClick(true);
    const struct {
        const char *field;
        QStringList order;
    } clicks[] = {
        {"VALOR", {"02", "04", "03", "01"}},    // -0.25, 0, 7, 1,234.50
        {"VALOR", {"01", "03", "04", "02"}},    // the second click turns it
        {"NOMBRE", {"02", "04", "01", "03"}},   // Bogotá, Cuatro, Montaña, Ñandú
        {"CODIGO", {"01", "02", "03", "04"}},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.field);
        clickTitle(c.field);
        EXPECT_EQ(shown(), c.order);
        EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), column(c.field));
    }
    // What is copied follows the rows as shown.
    clickTitle("VALOR");   // -0.25, 0, 7, 1,234.50
    grid->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    QStringList copied;
    for (const QString &line : QGuiApplication::clipboard()->text().split(u'\n'))
        copied << line.section(u'\t', 0, 0);
    EXPECT_EQ(copied, (QStringList{"02", "04", "03", "01"}));
    // The record set keeps its rows where they were.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(sites->rowValues(r).value(sites->fieldIndex(QStringLiteral("CODIGO"))).toString(), row(r).first());
    EXPECT_EQ(sites->changeCount(), 0);
}

TEST_F(GridTitleOrderTest, EnterAndDownFollowTheRowsAsShownAndSkipHiddenOnes)
{
    grid->setSortsOnTitleClick(true);
    clickTitle("VALOR");   // 02, 04, 03, 01
    grid->setRowHidden(2, true);   // "03"
    EXPECT_EQ(shown(), (QStringList{"02", "04", "01"}));
    const QList<int> columns = grid->visibleColumns();
    grid->setFocus();
    grid->setCurrentIndex(sites->index(1, columns.last()));   // "02", last column
    QStringList visited;
    for (int i = 0; i < 2; ++i) {
        grid->setCurrentIndex(sites->index(sites->currentRow(), columns.last()));
        press(Qt::Key_Return);
        visited << code();
    }
    EXPECT_EQ(visited, (QStringList{"04", "01"}));
    EXPECT_EQ(grid->nextRowShown(0), -1) << "\"01\" is the last row shown";
    EXPECT_EQ(grid->nextRowShown(3), 0);
    // Down moves to the row shown under the current one.
    grid->setCurrentIndex(sites->index(1, column("NOMBRE")));
    press(Qt::Key_Down);
    EXPECT_EQ(code(), QStringLiteral("04"));
    EXPECT_EQ(sites->recordCount(), 4) << "no row added in the middle of the rows shown";
}

}  // namespace
