#include "platform/ui/listas.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

constexpr const char *kFitted = "velquorPopupFitted";
constexpr const char *kPending = "velquorPopupPending";

void fitNow(QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    if (!view)
        return;
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    const int margins = 2 * view->frameWidth() + combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) +
                        4 * combo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, combo) + 16;
    const QScreen *screen = combo->screen() ? combo->screen() : QGuiApplication::primaryScreen();
    const int limit = screen ? screen->availableGeometry().width() : 1366;
    view->setMinimumWidth(std::min(widest + margins, limit));
}

// Once after a list is filled, however many entries went in one by one.
void fitLater(QComboBox *combo)
{
    if (combo->property(kPending).toBool())
        return;
    combo->setProperty(kPending, true);
    QTimer::singleShot(0, combo, [combo] {
        combo->setProperty(kPending, false);
        fitNow(combo);
    });
}

}  // namespace

void fitPopupToItems(QComboBox *combo)
{
    if (!combo)
        return;
    fitNow(combo);
    if (combo->property(kFitted).toBool() || !combo->model())
        return;
    combo->setProperty(kFitted, true);
    // Lists filled or changed after the box was made (a screen reads them when it opens).
    QAbstractItemModel *model = combo->model();
    const auto again = [combo] { fitLater(combo); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo, again);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, combo, again);
    QObject::connect(model, &QAbstractItemModel::dataChanged, combo, again);
    QObject::connect(model, &QAbstractItemModel::modelReset, combo, again);
}

void fitPopupsToItems(QWidget *screen)
{
    if (!screen)
        return;
    for (QComboBox *combo : screen->findChildren<QComboBox *>())
        fitPopupToItems(combo);
}

}  // namespace ui
