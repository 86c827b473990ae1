#include "platform/ui/screenbase.h"

#include "platform/ui/datebox.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/listas.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>

#include <optional>

namespace ui {

namespace {

constexpr Qt::KeyboardModifiers heldModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The letter or digit of an Alt combination (Shift aside), or 0: what a mnemonic answers to.
int mnemonicKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & heldModifiers;
    if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier)))
        return 0;
    const int key = event->key();
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ? key : 0;
}

// Whether the screen keeps a combination from the shortcuts of the rest of its window: every Alt letter
// of a screen that shares its window (an MDI child: the main window's menus and buttons are not its).
// A grid keeps its own select-all and copy itself.
bool keepsCombination(const QWidget *screen, const QKeyEvent *event)
{
    return !screen->isWindow() && mnemonicKey(event) != 0;
}

// Looks at every key press of the program before its receiver does and hands the ones sent to a
// widget of a screen to that screen. One for the whole program, owned by the application object.
//
// A key the screen leaves alone goes to its receiver and, while nobody accepts it, on to the
// receiver's parents; the application's filters see it again at each of them. The filter remembers the
// event it passed on and does not hand it to the screen a second time; the next key release forgets it.
class KeyPreview : public QObject {
public:
    static void ensureInstalled()
    {
        static QPointer<KeyPreview> preview;
        if (!preview && qApp) {
            preview = new KeyPreview(qApp);
            qApp->installEventFilter(preview);
        }
    }

protected:
    explicit KeyPreview(QObject *parent) : QObject(parent) {}

    // Every object's events pass here, those of libraries built without run-time type information
    // too (the web view's engine): the undefined-behaviour checker cannot read their dynamic type
    // and would stop the program at the first member call, so that check is off in this function.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            passedEvent_ = nullptr;
            passedReceiver_ = nullptr;
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
            // Asked before any shortcut of the window fires: a combination that belongs to the screen
            // holding the focus is kept from the actions and mnemonics of the rest of its window.
            auto *receiver = static_cast<QWidget *>(watched);
            ScreenBehaviour *screen = screenOf(receiver);
            if (screen && receiver == QApplication::focusWidget()
                && keepsCombination(screen->screenWidget(), static_cast<QKeyEvent *>(event))) {
                event->accept();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        if (event == passedEvent_ && passedReceiver_ && receiver != passedReceiver_
            && receiver->isAncestorOf(passedReceiver_))
            return false;   // the same key on its way up to the parents

        ScreenBehaviour *screen = screenOf(receiver);
        if (!screen)
            return false;
        const bool taken = screen->handleKey(receiver, static_cast<QKeyEvent *>(event));
        if (!taken) {
            passedEvent_ = event;
            passedReceiver_ = receiver;
        }
        return taken;
    }

private:
    // The nearest screen holding `w` in the same window.
    static ScreenBehaviour *screenOf(QWidget *w)
    {
        for (; w; w = w->parentWidget()) {
            if (auto *screen = dynamic_cast<ScreenBehaviour *>(w))
                return screen;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }

    const QEvent *passedEvent_ = nullptr;
    QPointer<QWidget> passedReceiver_;
};

// The value of a dynamic boolean property on `focus` or its nearest parent (up to `screen`, not
// included) that sets it.
std::optional<bool> nearestFlag(const QWidget *focus, const QWidget *screen, const char *name)
{
    for (const QWidget *w = focus; w && w != screen; w = w->parentWidget()) {
        const QVariant v = w->property(name);
        if (v.isValid())
            return v.toBool();
        if (w->isWindow())
            break;
    }
    return std::nullopt;
}

const QAbstractItemView *gridHolding(const QWidget *focus, const QWidget *screen)
{
    for (const QWidget *w = focus; w && w != screen; w = w->parentWidget()) {
        if (auto *view = qobject_cast<const QAbstractItemView *>(w))
            return view;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isEditableMultiLine(const QWidget *focus, const QWidget *screen)
{
    for (const QWidget *w = focus; w && w != screen; w = w->parentWidget()) {
        if (auto *edit = qobject_cast<const QTextEdit *>(w))
            return !edit->isReadOnly();
        if (auto *edit = qobject_cast<const QPlainTextEdit *>(w))
            return !edit->isReadOnly();
        if (w->isWindow())
            break;
    }
    return false;
}

ScreenBehaviour::CreationHook &hookStorage()
{
    static ScreenBehaviour::CreationHook hook;
    return hook;
}

bool shownAndEnabled(const QWidget *w, const QWidget *screen)
{
    return w->isVisibleTo(screen) && w->isEnabled();
}

// Acts on what the screen's Alt letter `key` names: clicks a button, focuses a label's buddy or shows a
// tab, the first of them in the order they were made. False when the screen has none.
bool activateMnemonic(QWidget *screen, int key)
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (!shownAndEnabled(w, screen))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (QKeySequence::mnemonic(button->text()) == wanted) {
                if (button->focusPolicy() != Qt::NoFocus)
                    button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            QWidget *buddy = label->buddy();
            if (buddy && shownAndEnabled(buddy, screen) && QKeySequence::mnemonic(label->text()) == wanted) {
                buddy->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && QKeySequence::mnemonic(tabs->tabText(i)) == wanted) {
                    tabs->setCurrentIndex(i);
                    return true;
                }
        }
    }
    return false;
}

// The action of `bar` whose title carries Alt+`key`, shown and enabled; null when there is none.
QAction *menuOfLetter(QMenuBar *bar, int key)
{
    if (!bar || !bar->isVisible() || !bar->isEnabled())
        return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == wanted)
            return a;
    return nullptr;
}

bool isInput(const QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w))
        return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    return true;
}

}  // namespace

QWidget *firstInput(QWidget *screen)
{
    if (!screen)
        return nullptr;
    QWidget *button = nullptr;
    int guard = 0;
    for (QWidget *w = screen->nextInFocusChain(); w && w != screen && ++guard < 100000; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !shownAndEnabled(w, screen) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (isInput(w))
            return w;
        if (!button)
            button = w;
    }
    return button;
}

void placeFocus(QWidget *screen)
{
    if (!screen)
        return;
    // What the screen chose stays. In an MDI sub-window a focused button gives way to the first input:
    // the sub-window focuses the first widget that takes the focus by itself when it becomes active,
    // a button as readily as a box. A window of its own (a dialog) keeps even a button it chose ("OK").
    const bool inSubWindow = qobject_cast<QMdiSubWindow *>(screen->parentWidget()) != nullptr;
    QWidget *chosen = screen->focusWidget();
    if (!chosen || chosen == screen || !screen->isAncestorOf(chosen) || !shownAndEnabled(chosen, screen)
        || (inSubWindow && !isInput(chosen)))
        chosen = firstInput(screen);
    if (chosen)
        chosen->setFocus(Qt::OtherFocusReason);
}

void waitForActivation(QWidget *window, int milliseconds)
{
    QPointer<QWidget> w(window ? window->window() : nullptr);
    if (!w || !qApp)
        return;
    QDeadlineTimer deadline(milliseconds);
    while (w && w->isVisible() && !w->isActiveWindow() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        if (w && !w->isActiveWindow())
            QThread::msleep(2);
    }
}

bool openWindowMenu(QWidget *window, int key)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    QMenuBar *bar = main ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
    QAction *title = menuOfLetter(bar, key);
    if (!title)
        return false;
    // As the menu bar's own letter opens it: the menu shown with its first entry chosen as the Down key
    // chooses it (a sub-menu there stays closed until Right or Enter), so the arrows, the entries'
    // letters and Enter go on from there.
    bar->setActiveAction(title);
    if (QMenu *menu = title->menu(); menu && menu->isVisible() && !menu->activeAction()) {
        QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &abajo);
    }
    return true;
}

QEvent::Type activationRequestEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

EnterRule enterRule(const QWidget *focus, const QWidget *screen)
{
    if (!focus || focus == screen)
        return EnterRule::NextField;
    if (const auto flag = nearestFlag(focus, screen, "acceptsEnter"))
        return *flag ? EnterRule::Widget : EnterRule::NextField;
    if (gridHolding(focus, screen) || isEditableMultiLine(focus, screen))
        return EnterRule::Widget;
    if (qobject_cast<const QPushButton *>(focus) || qobject_cast<const QToolButton *>(focus))
        return EnterRule::Press;
    return EnterRule::NextField;
}

bool keepsEscape(const QWidget *focus, const QWidget *screen)
{
    if (!focus || focus == screen)
        return false;
    if (const auto flag = nearestFlag(focus, screen, "acceptsEscape"))
        return *flag;
    const QAbstractItemView *grid = gridHolding(focus, screen);
    return grid && grid->viewport()->isAncestorOf(focus);
}

QColor colourFromValue(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return {};

    // A colour number as Windows keeps it: blue in the high byte, red in the low one. Negative numbers
    // are the system's colours.
    bool isNumber = false;
    qlonglong number = v.startsWith(QLatin1Char('$')) ? v.mid(1).toLongLong(&isNumber, 16) : v.toLongLong(&isNumber, 10);
    if (isNumber) {
        const qint32 n = qint32(quint32(number));
        if (n < 0) {
            switch (n & 0xFF) {
            case 0x05: return QApplication::palette().color(QPalette::Base);
            case 0x0F: return QApplication::palette().color(QPalette::Button);
            default: return {};
            }
        }
        return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
    }

    if (v.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        static const QHash<QString, QColor> windowsNames = {
            {QStringLiteral("moneygreen"), QColor(0xC0, 0xDC, 0xC0)},
            {QStringLiteral("skyblue"), QColor(0xA6, 0xCA, 0xF0)},
            {QStringLiteral("cream"), QColor(0xFF, 0xFB, 0xF0)},
            {QStringLiteral("medgray"), QColor(0xA0, 0xA0, 0xA4)},
            {QStringLiteral("ltgray"), QColor(0xC0, 0xC0, 0xC0)},
            {QStringLiteral("dkgray"), QColor(0x80, 0x80, 0x80)},
        };
        const QString name = v.mid(2).toLower();
        if (name == QLatin1String("btnface"))
            return QApplication::palette().color(QPalette::Button);
        if (name == QLatin1String("window"))
            return QApplication::palette().color(QPalette::Base);
        if (const auto it = windowsNames.constFind(name); it != windowsNames.cend())
            return *it;
        // The rest (black, maroon, green, olive, navy, purple, teal, gray, silver, red, lime, yellow, blue,
        // fuchsia, aqua, white) are the same colours as the web names.
        const QColor c = QColor::fromString(name);
        return c.isValid() ? c : QColor();
    }
    const QColor c = QColor::fromString(v);
    return c.isValid() ? c : QColor();
}

// ScreenBehaviour

ScreenBehaviour::ScreenBehaviour()
{
    KeyPreview::ensureInstalled();
}

ScreenBehaviour::~ScreenBehaviour() = default;

ScreenBehaviour::CreationHook ScreenBehaviour::setCreationHook(CreationHook hook)
{
    CreationHook previous = std::move(hookStorage());
    hookStorage() = std::move(hook);
    return previous;
}

const ScreenBehaviour::CreationHook &ScreenBehaviour::creationHook()
{
    return hookStorage();
}

void ScreenBehaviour::finishCreation()
{
    if (creationFinished_)
        return;
    creationFinished_ = true;
    if (const CreationHook &hook = hookStorage())
        hook(screenWidget());
}

bool ScreenBehaviour::functionKey(int)
{
    return false;
}

bool ScreenBehaviour::shortcutKey(QKeyEvent *)
{
    return false;
}

void ScreenBehaviour::setWindowColour(const QString &value)
{
    windowColour_ = colourFromValue(value);
    screenWidget()->update();
}

bool ScreenBehaviour::handleKey(QWidget *receiver, QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers held = event->modifiers() & heldModifiers;

    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_unknown:
        return false;   // a modifier on its own
    default:
        break;
    }
    // A date being typed is read before a function key or a shortcut acts on the screen (F2 saves the
    // date the clerk wrote); a text that is no date keeps the key from acting.
    if ((key >= Qt::Key_F1 && key <= Qt::Key_F35) || (held & ~Qt::KeyboardModifiers(Qt::ShiftModifier))) {
        auto *date = qobject_cast<DateBox *>(receiver);
        if (!date && receiver->parentWidget())
            date = qobject_cast<DateBox *>(receiver->parentWidget());
        if (date && date->isTyping() && !date->commitTyped())
            return true;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return held ? shortcutKey(event) : functionKey(key);
    if (held & ~Qt::KeyboardModifiers(Qt::ShiftModifier)) {
        if (shortcutKey(event))
            return true;
        if (held == Qt::ControlModifier && (key == Qt::Key_PageDown || key == Qt::Key_PageUp))
            return turnPage(receiver, key == Qt::Key_PageDown);
        // An Alt letter of a screen that shares its window acts on the screen's own buttons, labels
        // and tabs; one it does not use opens the menu of its window's menu bar with that letter, and
        // none of the window's other controls (its buttons) sees it.
        QWidget *screen = screenWidget();
        if (const int letter = mnemonicKey(event); letter && !screen->isWindow()) {
            if (!activateMnemonic(screen, letter))
                openWindowMenu(screen->window(), letter);
            return true;
        }
        return false;
    }
    if (held)
        return false;   // Shift and a key: typing

    QWidget *screen = screenWidget();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        switch (enterRule(receiver, screen)) {
        case EnterRule::Widget:
            return false;
        case EnterRule::Press:
            static_cast<QAbstractButton *>(receiver)->click();
            return true;
        case EnterRule::NextField:
            focusNextField();
            // The picker buttons beside the boxes are Tab's stops, not Enter's.
            for (int guard = 0; guard < 64; ++guard) {
                const QWidget *focus = QApplication::focusWidget();
                if (!focus || !focus->property(kPassedByEnter).toBool())
                    break;
                focusNextField();
            }
            // The engine shows a combo box's or a check box's focus only after a move by the keyboard,
            // which it knows by the Tab key alone: Enter is the keyboard too.
            if (QWidget *focus = QApplication::focusWidget(); focus && !focus->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
                focus->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                focus->update();
            }
            return true;
        }
    }
    if (key == Qt::Key_Escape) {
        if (keepsEscape(receiver, screen))
            return false;
        leave();
        return true;
    }
    return false;
}

bool ScreenBehaviour::turnPage(QWidget *receiver, bool forward)
{
    QWidget *screen = screenWidget();
    QTabWidget *tabs = nullptr;
    for (QWidget *w = receiver; w && w != screen && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget *>(w);
    if (!tabs || tabs->count() < 2)
        return false;
    const int step = forward ? 1 : -1;
    for (int i = tabs->currentIndex() + step, n = 1; n < tabs->count(); i += step, ++n) {
        const int page = (i + tabs->count()) % tabs->count();
        if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
            continue;
        tabs->setCurrentIndex(page);
        QWidget *shown = tabs->widget(page);
        if (QWidget *first = firstInput(shown))
            first->setFocus(Qt::TabFocusReason);
        else
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return true;
}

// ScreenBase

ScreenBase::ScreenBase(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

ScreenBase::~ScreenBase()
{
    // By now the screen's own part is gone, but its controls are still to be deleted: a box that loses
    // the focus then reports the end of its editing, and nothing of the screen may answer it.
    for (QWidget *w : findChildren<QWidget *>())
        w->disconnect(this);
}

QMdiSubWindow *ScreenBase::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void ScreenBase::leave()
{
    if (QMdiSubWindow *sub = subWindow())
        sub->close();
    else
        close();
}

bool ScreenBase::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        finishCreation();
    const bool closing = event->type() == QEvent::Close;
    const bool handled = QWidget::event(event);
    // The first show: the screen's activation (an event filter) has put the cursor where it wants it;
    // a screen that chose nothing starts in its first input.
    if (event->type() == QEvent::Show && !focusPlaced_) {
        focusPlaced_ = true;
        placeFocus(this);
        fitPopupsToItems(this);
    }
    // The screen agreed to close, whoever asked it (its own close(), a key, its sub-window's close
    // box, the program closing): its sub-window goes with it, so no empty frame is left behind. When
    // the sub-window is the one closing, this asks it again and it answers at once; when the screen
    // started it, the sub-window's own close finds the screen already closing and does not ask it twice.
    if (closing && event->isAccepted()) {
        QMdiSubWindow *sub = subWindow();
        if (sub && !sub->isHidden())
            sub->close();
    }
    return handled;
}

void ScreenBase::focusNextField()
{
    focusNextPrevChild(true);
}

// DialogBase

DialogBase::DialogBase(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

DialogBase::~DialogBase() = default;

void DialogBase::leave()
{
    reject();
}

bool DialogBase::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        finishCreation();
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show && !focusPlaced_) {
        focusPlaced_ = true;
        placeFocus(this);
        fitPopupsToItems(this);
    }
    return handled;
}

void DialogBase::focusNextField()
{
    focusNextPrevChild(true);
}

}  // namespace ui
