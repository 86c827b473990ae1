#pragma once

// The base of every screen: ScreenBase for the screens shown as MDI children of the main window,
// DialogBase for modal pickers and dialogs. Both share ScreenBehaviour:
//
// Creation. The class that is instantiated calls finishCreation() as the last statement of its
// constructor, once its widgets and record sets exist. finishCreation() runs the creation hook (the
// main data module installs it to set up the providers of the screen's record sets) exactly once.
// Intermediate base classes never call it: they are not finished when their constructor ends. A
// screen that forgot gets it on its first show, which is too late for code that runs between
// construction and show, so do not rely on that. create<T>(...) builds a screen and finishes it.
//
// Keys. The screen sees every key press meant for one of its widgets before that widget does, so a
// grid or a combo box cannot swallow the screen's keys:
//   F1–F12 without Shift, Ctrl, Alt or Meta  functionKey(key). When it returns false the widget gets
//                                            the key as usual.
//   a key with Ctrl, Alt or Meta held,       shortcutKey(event), for the screen's own combinations;
//   or an F-key with Shift                   likewise passed on when it returns false.
//   Enter or Return, no modifier             moves to the next field of the focus chain, as Tab does,
//                                            unless the focused widget wants Enter (enterRule() below;
//                                            a focused button is pressed; a picker button beside a
//                                            box, ui::pickerButton, is passed by). So a line edit never emits
//                                            returnPressed(); mark it "acceptsEnter" when it must.
//   Esc, no modifier                         leave(): a ScreenBase closes, a DialogBase rejects. Screens
//                                            override leave() to ask first. An open cell editor of a
//                                            grid, and a widget marked "acceptsEscape", keep Esc.
//
// Closing. A ScreenBase shown in an MDI sub-window closes whole: whatever closes it (leave(), its own
// close(), the sub-window's close box, the main window closing its children), once its closeEvent
// accepted, the sub-window closes too. A screen that must ask before dropping typed work asks in its
// closeEvent (and ignores the event on "No"), so every path asks the same question, once.
// Alt letters of a screen that shares its window (an MDI child of the main window) are the screen's
// first: after shortcutKey() they click its button, focus its label's buddy or show its tab with that
// letter; a letter the screen does not use opens the menu of the window's menu bar that has it (the
// window's menus stay at hand while a child window works) and does nothing else: the window's other
// buttons never see it.
// Ctrl+PageDown and Ctrl+PageUp (when shortcutKey() leaves them) show the next or the previous enabled
// page of the tab widget holding the focus and put the cursor in its first field: the pages of a card
// are reached without the mouse, whose Ctrl+Tab belongs to the main window's child windows. A grid
// holding the focus keeps its select-all (Ctrl+A) and copy (Ctrl+C) from the window's actions.
// Focus. On its first show the cursor goes where the screen put it (its activation, a setFocus in its
// constructor), else to its first input (firstInput below), so the first keys typed land there.
// Keys of another window (a combo box's list, a completer, a message box, a plain QDialog the screen
// opens) are not the screen's. Shortcuts of actions (QAction, QShortcut) fire before any screen sees
// the key, so the main window keeps F1–F12 free of them.

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMdiSubWindow;

namespace ui {

// What Enter does to a focused widget.
enum class EnterRule {
    NextField,   // moves to the next field, like Tab
    Press,       // a push button or tool button: clicks it
    Widget,      // the widget keeps Enter
};

// The rule, looking at `focus` and its parents up to `screen` (not included):
//   - the nearest one with the dynamic property "acceptsEnter" decides: true keeps Enter for the widget,
//     false moves on (even from a grid or a text edit);
//   - else a grid (any QAbstractItemView, cell editors included) keeps Enter;
//   - else a multi-line text edit (QTextEdit, QPlainTextEdit) that is not read-only keeps Enter;
//   - else a focused QPushButton or QToolButton is pressed;
//   - else Enter moves to the next field.
EnterRule enterRule(const QWidget *focus, const QWidget *screen);
// Whether Esc belongs to `focus` rather than the screen: "acceptsEscape" (nearest set one decides),
// else a widget inside a grid's viewport (a cell editor).
bool keepsEscape(const QWidget *focus, const QWidget *screen);

// The first input of a screen in its focus order: the first visible, enabled widget that takes the
// focus with Tab and is not a button (nor a read-only line), else the first such button; null when
// there is none.
QWidget *firstInput(QWidget *screen);
// Puts the keyboard focus where the screen wants it: the widget it chose last (setFocus before it was
// shown, or while it was inactive; in an MDI sub-window an input only, since the sub-window focuses a
// button by itself), else its first input. Openers call it after showing a screen,
// never setFocus() on the screen itself (the screen would swallow the first keys typed).
void placeFocus(QWidget *screen);
// Waits, at most `milliseconds`, until the window holding `window` is the active one, running every
// event but the user's input: keys typed right after a window was asked to open stay queued until it
// is active, and then reach it instead of the window it covers (which a modal window would block).
void waitForActivation(QWidget *window, int milliseconds = 1000);

// Opens the menu of `window`'s menu bar (a QMainWindow's) whose title carries Alt+`key`, shown and
// enabled, as the menu bar's own letter does (its first entry chosen). False when there is none.
bool openWindowMenu(QWidget *window, int key);

// The event the main window sends its active screen to have it run, at once, what it runs when it
// becomes the active window again (a code read by the scanner waits in the hand-off fields). A
// screen that takes it accepts it (the event filter answers true).
QEvent::Type activationRequestEvent();

// A colour from a configuration value: a Qt colour name or "#rrggbb", a Windows-style name ("clNavy",
// "clSkyBlue", "clBtnFace"), or a colour number as Windows keeps it ($00BBGGRR, decimal or "$" hex).
// An invalid QColor when the value is empty or not understood.
QColor colourFromValue(const QString &value);

class ScreenBehaviour {
public:
    using CreationHook = std::function<void(QObject *screen)>;

    virtual ~ScreenBehaviour();

    // The hook every screen runs when finished; returns the one it replaces.
    static CreationHook setCreationHook(CreationHook hook);
    static const CreationHook &creationHook();

    // Runs the creation hook once; later calls do nothing.
    void finishCreation();
    bool isCreationFinished() const { return creationFinished_; }

    // An unmodified F1–F12 (Qt::Key_F1 … Qt::Key_F12). True when the screen used it.
    virtual bool functionKey(int key);
    // A key with Ctrl, Alt or Meta, or an F-key with Shift. True when the screen used it.
    virtual bool shortcutKey(QKeyEvent *event);
    // Esc. ScreenBase closes the screen; DialogBase rejects.
    virtual void leave() = 0;

    // The colour of the title panel; screens paint with it. An invalid colour when none is set.
    void setWindowColour(const QString &value);
    QColor windowColour() const { return windowColour_; }

    virtual QWidget *screenWidget() = 0;

    // The key rules above, for a key sent to `receiver` (the focused widget, or the screen).
    // True when the screen took the key.
    bool handleKey(QWidget *receiver, QKeyEvent *event);

protected:
    ScreenBehaviour();
    // Moves the focus to the next field, as Tab does.
    virtual void focusNextField() = 0;

private:
    // Ctrl+PageDown / Ctrl+PageUp: the next or previous enabled page of the tab widget holding
    // `receiver`, with the cursor in its first field. False when no tab widget holds it.
    bool turnPage(QWidget *receiver, bool forward);

    bool creationFinished_ = false;
    QColor windowColour_;
};

class ScreenBase : public QWidget, public ScreenBehaviour {
    Q_OBJECT
    Q_PROPERTY(QColor windowColour READ windowColour)
public:
    explicit ScreenBase(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~ScreenBase() override;

    // Builds a screen and finishes its creation: what the screen registry's factories use.
    template <typename T, typename... Args>
    static T *create(Args &&...args)
    {
        T *screen = new T(std::forward<Args>(args)...);
        screen->finishCreation();
        return screen;
    }

    // The MDI sub-window holding the screen, or nullptr.
    QMdiSubWindow *subWindow() const;

    // Closes the screen: its sub-window when it has one (the screen's closeEvent still decides).
    void leave() override;
    QWidget *screenWidget() override { return this; }

protected:
    bool event(QEvent *event) override;
    void focusNextField() override;

private:
    bool focusPlaced_ = false;
};

class DialogBase : public QDialog, public ScreenBehaviour {
    Q_OBJECT
    Q_PROPERTY(QColor windowColour READ windowColour)
public:
    explicit DialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~DialogBase() override;

    template <typename T, typename... Args>
    static T *create(Args &&...args)
    {
        T *dialog = new T(std::forward<Args>(args)...);
        dialog->finishCreation();
        return dialog;
    }

    // Rejects the dialog.
    void leave() override;
    QWidget *screenWidget() override { return this; }

protected:
    bool event(QEvent *event) override;
    void focusNextField() override;

private:
    bool focusPlaced_ = false;
};

}  // namespace ui
