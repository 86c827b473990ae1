#include "platform/ui/keybutton.h"
#include "platform/ui/placement.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/screenbase.h"
#include "ui/printing.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <string>

namespace {

// Records the keys that reach it (the modifier keys QTest presses first left aside).
class KeyTrap : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift && event->key() != Qt::Key_Alt)
            keys << event->key();
        QLineEdit::keyPressEvent(event);
    }
};

// A grid that tells whether a cell is being edited.
class Grid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool editing() const { return state() == EditingState; }
};

struct KeyCall {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool operator==(const KeyCall &) const = default;
};

// A screen with the usual widgets; it uses F2 and Ctrl+G and nothing else.
template <typename Base>
class Screen : public Base {
public:
    Screen()
    {
        auto *layout = new QVBoxLayout(this);
        for (QLineEdit **edit : {&code, &name, &quantity}) {
            *edit = new QLineEdit(this);
            layout->addWidget(*edit);
        }
        trap = new KeyTrap(this);
        layout->addWidget(trap);
        lookup = new QLineEdit(this);
        lookup->setProperty("acceptsEnter", true);
        layout->addWidget(lookup);
        notes = new QPlainTextEdit(this);
        layout->addWidget(notes);
        grid = new Grid(3, 2, this);
        layout->addWidget(grid);
        save = new QPushButton("Grabar", this);
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        this->resize(300, 400);
    }

    bool functionKey(int key) override
    {
        functionKeys << key;
        return key == Qt::Key_F2;
    }

    bool shortcutKey(QKeyEvent *event) override
    {
        shortcutKeys << KeyCall{event->key(), event->modifiers()};
        return event->key() == Qt::Key_G && event->modifiers() == Qt::ControlModifier;
    }

    QLineEdit *code, *name, *quantity, *lookup;
    KeyTrap *trap;
    QPlainTextEdit *notes;
    Grid *grid;
    QPushButton *save;
    QList<int> functionKeys;
    QList<KeyCall> shortcutKeys;
    int saves = 0;
};

using TestScreen = Screen<ui::ScreenBase>;
using TestDialog = Screen<ui::DialogBase>;

// Shows `w` as the active window.
bool activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

class ScreenKeysTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(activate(&screen)); }

    // Focuses `w` and presses the key on it, as the keyboard would.
    void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, key, modifiers);
    }

    TestScreen screen;
};

TEST_F(ScreenKeysTest, FunctionKeysActOnlyWithoutModifiers)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toFunctionKey;
        bool toShortcutKey;
    };
    const Case cases[] = {
        {Qt::Key_F2, Qt::NoModifier, true, false},
        {Qt::Key_F2, Qt::ShiftModifier, false, true},
        {Qt::Key_F2, Qt::ControlModifier, false, true},
        {Qt::Key_F2, Qt::AltModifier, false, true},
        {Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier, false, true},
        {Qt::Key_F1, Qt::NoModifier, true, false},
        {Qt::Key_F12, Qt::NoModifier, true, false},
        {Qt::Key_F12, Qt::AltModifier, false, true},
        {Qt::Key_G, Qt::ControlModifier, false, true},
        {Qt::Key_X, Qt::AltModifier, false, true},
        {Qt::Key_A, Qt::ShiftModifier, false, false},   // typing
        {Qt::Key_A, Qt::NoModifier, false, false},
    };
    for (const Case &c : cases) {
        screen.functionKeys.clear();
        screen.shortcutKeys.clear();
        press(screen.code, c.key, c.modifiers);
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
        const QList<int> function = c.toFunctionKey ? QList<int>{c.key} : QList<int>();
        const QList<KeyCall> shortcut = c.toShortcutKey ? QList<KeyCall>{KeyCall{c.key, c.modifiers}} : QList<KeyCall>();
        EXPECT_EQ(screen.functionKeys, function);
        EXPECT_EQ(screen.shortcutKeys, shortcut);
    }
}

TEST_F(ScreenKeysTest, AKeyTheScreenUsesNeverReachesTheWidget)
{
    press(screen.trap, Qt::Key_F2);
    press(screen.trap, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(screen.trap->keys.isEmpty());

    // F5 and Ctrl+P are not the screen's: the widget gets them, and the screen is asked once although
    // the key travels on to the screen's own widget.
    press(screen.trap, Qt::Key_F5);
    press(screen.trap, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(screen.trap->keys, QList<int>({Qt::Key_F5, Qt::Key_P}));
    EXPECT_EQ(screen.functionKeys, QList<int>({Qt::Key_F2, Qt::Key_F5}));
    EXPECT_EQ(screen.shortcutKeys.size(), 2);
}

TEST_F(ScreenKeysTest, FunctionKeyWinsOverTheGridsOwnUseOfIt)
{
    // F2 starts editing a cell in a grid; the screen takes it first.
    screen.grid->setCurrentCell(0, 0);
    press(screen.grid, Qt::Key_F2);
    EXPECT_EQ(screen.functionKeys, QList<int>{Qt::Key_F2});
    EXPECT_FALSE(screen.grid->editing());
}

TEST_F(ScreenKeysTest, EnterMovesToTheNextField)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        press(screen.code, key);
        EXPECT_EQ(QApplication::focusWidget(), screen.name);
        QTest::keyClick(screen.name, key);
        EXPECT_EQ(QApplication::focusWidget(), screen.quantity);
    }
    // With Enter taken by the screen, the line edit does not see it.
    press(screen.trap, Qt::Key_Return);
    EXPECT_TRUE(screen.trap->keys.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), screen.lookup);
}

TEST_F(ScreenKeysTest, WidgetsThatWantEnterKeepIt)
{
    int returns = 0;
    QObject::connect(screen.lookup, &QLineEdit::returnPressed, [&] { ++returns; });
    press(screen.lookup, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.lookup);
    EXPECT_EQ(returns, 1);

    press(screen.notes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.notes);
    EXPECT_EQ(screen.notes->toPlainText(), "\n");

    screen.grid->setCurrentCell(1, 0);
    press(screen.grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.grid);
}

TEST_F(ScreenKeysTest, EnterPressesAFocusedButton)
{
    press(screen.save, Qt::Key_Return);
    EXPECT_EQ(screen.saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), screen.save);
}

TEST_F(ScreenKeysTest, MarkingAWidgetDecidesEitherWay)
{
    screen.notes->setReadOnly(true);
    press(screen.notes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.grid);

    screen.grid->setProperty("acceptsEnter", false);
    press(screen.grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.save);
}

TEST(EnterRule, ByWidget)
{
    QWidget screen;
    auto *edit = new QLineEdit(&screen);
    auto *marked = new QLineEdit(&screen);
    marked->setProperty("acceptsEnter", true);
    auto *panel = new QWidget(&screen);
    panel->setProperty("acceptsEnter", true);
    auto *inPanel = new QLineEdit(panel);
    auto *text = new QPlainTextEdit(&screen);
    auto *readOnly = new QPlainTextEdit(&screen);
    readOnly->setReadOnly(true);
    auto *grid = new QTableWidget(&screen);
    auto *unmarkedGrid = new QTableWidget(&screen);
    unmarkedGrid->setProperty("acceptsEnter", false);
    auto *button = new QPushButton(&screen);

    struct Case {
        const char *what;
        QWidget *focus;
        ui::EnterRule expected;
    };
    const Case cases[] = {
        {"line edit", edit, ui::EnterRule::NextField},
        {"marked line edit", marked, ui::EnterRule::Widget},
        {"line edit in a marked panel", inPanel, ui::EnterRule::Widget},
        {"text edit", text, ui::EnterRule::Widget},
        {"text edit's viewport", text->viewport(), ui::EnterRule::Widget},
        {"read-only text edit", readOnly, ui::EnterRule::NextField},
        {"grid", grid, ui::EnterRule::Widget},
        {"grid's viewport", grid->viewport(), ui::EnterRule::Widget},
        {"grid marked false", unmarkedGrid, ui::EnterRule::NextField},
        {"button", button, ui::EnterRule::Press},
        {"the screen itself", &screen, ui::EnterRule::NextField},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::enterRule(c.focus, &screen), c.expected) << c.what;
}

TEST(EscapeRule, CellEditorsAndMarkedWidgetsKeepEsc)
{
    QWidget screen;
    auto *edit = new QLineEdit(&screen);
    auto *marked = new QLineEdit(&screen);
    marked->setProperty("acceptsEscape", true);
    auto *grid = new QTableWidget(&screen);
    auto *cellEditor = new QLineEdit(grid->viewport());
    EXPECT_FALSE(ui::keepsEscape(edit, &screen));
    EXPECT_TRUE(ui::keepsEscape(marked, &screen));
    EXPECT_FALSE(ui::keepsEscape(grid, &screen));
    EXPECT_TRUE(ui::keepsEscape(cellEditor, &screen));
}

TEST_F(ScreenKeysTest, EscapeClosesTheScreen)
{
    press(screen.name, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(ScreenKeysTest, EscapeLeavesAnOpenCellEditorAlone)
{
    screen.grid->setItem(0, 0, new QTableWidgetItem("x"));
    screen.grid->setCurrentCell(0, 0);
    screen.grid->setFocus();
    screen.grid->editItem(screen.grid->item(0, 0));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, screen.grid);
    ASSERT_TRUE(screen.grid->isAncestorOf(editor));
    ASSERT_TRUE(screen.grid->editing());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(screen.grid->editing());
    // Now the grid has the focus, and Esc is the screen's again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

// A screen that asks before leaving.
class AskingScreen : public ui::ScreenBase {
public:
    AskingScreen()
    {
        edit = new QLineEdit(this);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    void leave() override
    {
        if (ui::dialogs().question("¿Desea salir sin grabar?") == ui::Answer::Yes)
            ui::ScreenBase::leave();
    }
    QLineEdit *edit;
};

TEST(ScreenInMdiArea, EscapeClosesTheSubWindowAfterAsking)
{
    ui::RecordingDialogs dialogs;
    ui::ScopedDialogs installed(dialogs);
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    auto *screen = new AskingScreen;
    QPointer<QMdiSubWindow> sub = area->addSubWindow(screen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area->setActiveSubWindow(sub);
    screen->edit->setFocus();

    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(screen->edit, Qt::Key_Escape);
    EXPECT_EQ(dialogs.lastText(), "¿Desea salir sin grabar?");
    ASSERT_FALSE(sub.isNull());
    EXPECT_TRUE(sub->isVisible());

    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(screen->edit, Qt::Key_Escape);
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 2);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// A screen that checks its box when the box's editing ends, reading a member of its own.
class CheckingScreen : public ui::ScreenBase {
public:
    explicit CheckingScreen(int *checks) : checks_(checks)
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addWidget(new QLineEdit(this));
        connect(edit, &QLineEdit::editingFinished, this, [this] { *checks_ += static_cast<int>(rule_.size()); });
    }
    QLineEdit *edit;

private:
    int *checks_;
    QString rule_ = QStringLiteral("x");
};

TEST(ScreenWindow, DeletedWhileABoxHasTheFocusRunsNoneOfTheScreensChecks)
{
    int checks = 0;
    auto *screen = new CheckingScreen(&checks);
    ASSERT_TRUE(activate(screen));
    screen->edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->edit->hasFocus(); }));
    QTest::keyClicks(screen->edit, "800");

    // Taking the window down hides it after the screen's own part is gone and before its boxes: the
    // box's end of editing must reach nothing of the screen.
    delete screen;
    EXPECT_EQ(checks, 0);
}

TEST(ScreenInMdiArea, EnterMovesWithinTheSubWindow)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto *screen = new TestScreen;
    QMdiSubWindow *sub = area->addSubWindow(screen);
    sub->show();
    area->setActiveSubWindow(sub);
    screen->code->setFocus();
    main.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QTest::keyClick(screen->code, Qt::Key_Return);
    EXPECT_EQ(main.focusWidget(), screen->name);
    // A move by Enter is the keyboard's: the window shows where the cursor went, on a combo box or a
    // check box too (their focus is drawn only after a keyboard move).
    EXPECT_TRUE(main.testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyClick(screen->name, Qt::Key_F2);
    EXPECT_EQ(screen->functionKeys, QList<int>{Qt::Key_F2});
}

TEST(DialogBaseKeys, SameRulesAndEscapeRejects)
{
    TestDialog dialog;
    dialog.open();
    ASSERT_TRUE(activate(&dialog));
    dialog.code->setFocus();
    QTest::keyClick(dialog.code, Qt::Key_F2);
    QTest::keyClick(dialog.code, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(dialog.functionKeys, QList<int>{Qt::Key_F2});
    EXPECT_EQ(dialog.shortcutKeys.size(), 1);

    // Enter moves on instead of pressing the dialog's default button.
    dialog.save->setDefault(true);
    QTest::keyClick(dialog.code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.name);
    EXPECT_EQ(dialog.saves, 0);
    EXPECT_TRUE(dialog.isVisible());

    bool rejected = false;
    QObject::connect(&dialog, &QDialog::rejected, [&] { rejected = true; });
    QTest::keyClick(dialog.name, Qt::Key_Escape);
    EXPECT_TRUE(rejected);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DialogBaseKeys, KeysOfAnotherWindowAreNotTheScreens)
{
    TestScreen screen;
    ASSERT_TRUE(activate(&screen));
    QDialog child(&screen);   // a plain dialog opened by the screen
    auto *edit = new QLineEdit(&child);
    child.open();
    ASSERT_TRUE(activate(&child));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F2);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(screen.functionKeys.isEmpty());
    EXPECT_FALSE(child.isVisible());
    EXPECT_TRUE(screen.isVisible());
}

// The creation hook.
class CreationHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = ui::ScreenBase::setCreationHook([this](QObject *screen) { finished << screen; });
    }
    void TearDown() override { ui::ScreenBase::setCreationHook(previous); }

    ui::ScreenBehaviour::CreationHook previous;
    QList<QObject *> finished;
};

class FinishingScreen : public ui::ScreenBase {
public:
    FinishingScreen()
    {
        records = new QObject(this);
        records->setObjectName("cdsDocumento");
        finishCreation();
    }
    QObject *records;
};

TEST_F(CreationHookTest, RunsOnceWhenTheScreenFinishes)
{
    QObject *seenRecords = nullptr;
    ui::ScreenBase::setCreationHook([&](QObject *screen) {
        finished << screen;
        seenRecords = screen->findChild<QObject *>("cdsDocumento");
    });
    FinishingScreen screen;
    ASSERT_EQ(finished, QList<QObject *>{&screen});
    EXPECT_EQ(seenRecords, screen.records);   // the hook sees what the constructor built
    EXPECT_TRUE(screen.isCreationFinished());
    screen.finishCreation();
    screen.show();
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(CreationHookTest, CreateFinishesAndFirstShowIsTheLastChance)
{
    std::unique_ptr<TestScreen> created(ui::ScreenBase::create<TestScreen>());
    EXPECT_EQ(finished, QList<QObject *>{created.get()});

    TestDialog dialog;   // does not call finishCreation()
    EXPECT_EQ(finished.size(), 1);
    dialog.show();
    EXPECT_EQ(finished, QList<QObject *>({created.get(), &dialog}));
    dialog.hide();
    dialog.show();
    EXPECT_EQ(finished.size(), 2);
}

TEST(WindowColour, FromConfigurationValues)
{
    const QColor button = QApplication::palette().color(QPalette::Button);
    struct Case {
        QString value;
        QColor expected;
    };
    const Case cases[] = {
        {"", QColor()},
        {"#336699", QColor(0x33, 0x66, 0x99)},
        {"navy", QColor(0, 0, 0x80)},
        {"clNavy", QColor(0, 0, 0x80)},
        {"clMaroon", QColor(0x80, 0, 0)},
        {"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
        {"clmoneygreen", QColor(0xC0, 0xDC, 0xC0)},
        {"clBtnFace", button},
        {"255", QColor(0xFF, 0, 0)},                 // red is the low byte
        {"$00FF0000", QColor(0, 0, 0xFF)},           // blue the high one
        {"8421376", QColor(0, 0x80, 0x80)},          // $808000: teal
        {"-16777201", button},                       // the system's button face
        {"clNoSuchColour", QColor()},
        {"nonsense", QColor()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::colourFromValue(c.value), c.expected) << c.value.toStdString();

    TestScreen screen;
    screen.setWindowColour("clSkyBlue");
    EXPECT_EQ(screen.windowColour(), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(screen.property("windowColour").value<QColor>(), QColor(0xA6, 0xCA, 0xF0));
}

// Placement.
TEST(Placement, CeilingHalf)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 3}, {-1, 0}, {-2, -1}, {-5, -2}, {-6, -3}};
    for (const auto &[n, expected] : cases)
        EXPECT_EQ(ui::ceilingHalf(n), expected) << n;
}

TEST(Placement, Cascade)
{
    struct Case {
        QSize client;
        int open;
        QRect expected;   // left, top, width, height
    };
    const Case cases[] = {
        {{1024, 768}, 0, {0, 0, 894, 648}},
        {{1024, 768}, 1, {6, 8, 888, 640}},
        {{1024, 768}, 3, {18, 24, 876, 624}},
        {{1280, 1024}, 10, {60, 80, 1090, 824}},
        {{100, 100}, 2, {12, 16, -42, -36}},   // too small a window: the rule gives what it gives
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::cascadeGeometry(c.client, c.open), c.expected) << c.client.width() << "x" << c.client.height()
                                                                        << ", " << c.open << " open";
}

TEST(Placement, Centred)
{
    struct Case {
        QSize client;
        QSize size;
        QPoint expected;
    };
    const Case cases[] = {
        {{1024, 768}, {400, 300}, {250, 174}},    // (1024-400-125)/2 = 249.5 → 250; (768-300-120)/2 = 174
        {{1025, 769}, {400, 300}, {250, 175}},    // 250; 174.5 → 175
        {{800, 600}, {675, 480}, {0, 0}},
        {{800, 600}, {680, 485}, {-2, -2}},       // -5/2 → -2 on both sides
        {{800, 600}, {681, 486}, {-3, -3}},       // -6/2
        {{800, 600}, {676, 481}, {0, 0}},         // -1/2 → 0
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ui::centredPosition(c.client, c.size), c.expected)
            << c.size.width() << "x" << c.size.height() << " in " << c.client.width() << "x" << c.client.height();
        EXPECT_EQ(ui::centredGeometry(c.client, c.size), QRect(c.expected, c.size));
    }
}

TEST(Placement, AppliedToSubWindows)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1024, 768);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(ui::mainClientSize(nullptr), QSize());

    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i) {
        QMdiSubWindow *sub = area->addSubWindow(new QWidget);
        EXPECT_EQ(ui::openChildrenBesides(sub), i);
        ui::placeCascaded(sub);
        sub->show();
        subs << sub;
    }
    EXPECT_EQ(ui::mainClientSize(subs[0]), QSize(1024, 768));
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, 894, 648));
    EXPECT_EQ(subs[2]->geometry(), QRect(12, 16, 882, 632));

    // A closed one no longer counts.
    subs[1]->hide();
    QMdiSubWindow *fixed = area->addSubWindow(new QWidget);
    fixed->resize(400, 300);
    EXPECT_EQ(ui::openChildrenBesides(fixed), 2);
    ui::placeCentred(fixed);
    EXPECT_EQ(fixed->geometry(), QRect(250, 174, 400, 300));
    ui::placeCentred(fixed, QSize(1025, 769));
    EXPECT_EQ(fixed->pos(), QPoint(250, 175));
}

TEST(Placement, FitInside)
{
    struct Case {
        QRect wanted;
        QSize area;
        QSize minimum;
        QRect expected;
    };
    const Case cases[] = {
        {{0, 0, 894, 648}, {1000, 700}, {}, {0, 0, 894, 648}},               // fits: unchanged
        {{0, 0, 1236, 600}, {1216, 600}, {}, {0, 0, 1216, 600}},             // 20 too wide: narrower
        {{18, 24, 1218, 576}, {1216, 560}, {}, {18, 24, 1198, 536}},         // the room left from the corner
        {{18, 24, 1218, 576}, {1216, 560}, {1210, 300}, {6, 24, 1210, 536}}, // not below the minimum: moved back
        {{0, 0, 400, 300}, {300, 200}, {400, 300}, {0, 0, 400, 300}},        // a minimum larger than the area
        {{900, 500, 400, 300}, {1000, 700}, {400, 300}, {600, 400, 400, 300}},   // a fixed size moved in
        {{-3, -2, 681, 486}, {1000, 700}, {681, 486}, {0, 0, 681, 486}},     // never above or left of the area
        {{12, 16, -42, -36}, {1000, 700}, {}, {12, 16, 0, 0}},                // the rule's nonsense made empty
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::fitInside(c.wanted, c.area, c.minimum), c.expected)
            << c.wanted.x() << "," << c.wanted.y() << " " << c.wanted.width() << "x" << c.wanted.height() << " in "
            << c.area.width() << "x" << c.area.height();
}

TEST(Placement, ChildrenStayInsideTheAreaBesideTheButtonPanel)
{
    // The main window's layout: a 150-pixel button panel beside the MDI area, panels above and below.
    QMainWindow main;
    auto *central = new QWidget;
    auto *columns = new QHBoxLayout;
    auto *rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *top = new QWidget;
    top->setFixedHeight(70);
    auto *panel = new QWidget;
    panel->setFixedWidth(150);
    auto *area = new QMdiArea;
    auto *bottom = new QWidget;
    bottom->setFixedHeight(26);
    columns->setSpacing(0);
    columns->addWidget(panel);
    columns->addWidget(area, 1);
    rows->addWidget(top);
    rows->addLayout(columns, 1);
    rows->addWidget(bottom);
    main.setCentralWidget(central);
    main.resize(1366, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QRect room = area->viewport()->rect();
    ASSERT_LT(room.width(), 1366 - 130) << "the rule alone would overflow";

    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 12; ++i) {
        QMdiSubWindow *sub = area->addSubWindow(new QWidget);
        ui::placeCascaded(sub);
        sub->show();
        subs << sub;
        const QRect wanted = ui::cascadeGeometry(ui::mainClientSize(sub), i);
        EXPECT_TRUE(room.contains(sub->geometry())) << i;
        EXPECT_EQ(sub->pos(), wanted.topLeft()) << i;   // the cascade's corners stand
    }
    // The first is as wide as the area: the 20 pixels the rule gives too many are gone.
    EXPECT_EQ(subs[0]->width(), room.width());
    EXPECT_EQ(subs[5]->width(), room.width() - 30);

    QMdiSubWindow *fixed = area->addSubWindow(new QWidget);
    fixed->setFixedSize(900, 560);
    ui::placeCentred(fixed);
    EXPECT_TRUE(room.contains(fixed->geometry())) << fixed->x() << "," << fixed->y();
    EXPECT_EQ(fixed->size(), QSize(900, 560));
}

}  // namespace

namespace {

// A main window with a menu and a button of its own letters, and an area for child screens.
struct MainWithLetters {
    MainWithLetters()
    {
        QMenu *file = main.menuBar()->addMenu(QStringLiteral("&Archivo"));
        QObject::connect(file->addAction(QStringLiteral("&Salir")), &QAction::triggered, [this] { ++menuActions; });
        auto *central = new QWidget;
        auto *row = new QHBoxLayout(central);
        newButton = new QPushButton(QStringLiteral("&Nuevo"));
        newButton->setFocusPolicy(Qt::NoFocus);
        QObject::connect(newButton, &QPushButton::clicked, [this] { ++newClicks; });
        row->addWidget(newButton);
        area = new QMdiArea;
        row->addWidget(area, 1);
        main.setCentralWidget(central);
        main.resize(900, 600);
    }
    QMainWindow main;
    QMdiArea *area = nullptr;
    QPushButton *newButton = nullptr;
    int menuActions = 0;
    int newClicks = 0;
};

// A child screen with letters of its own: "&Nombre" names a box, "&Grabar" a button.
class LetteredScreen : public ui::ScreenBase {
public:
    LetteredScreen()
    {
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QPushButton(QStringLiteral("Ayuda"), this);   // a button before the inputs
        layout->addWidget(bar);
        code = new QLineEdit(this);
        layout->addWidget(code);
        auto *label = new QLabel(QStringLiteral("&Nombre"), this);
        name = new QLineEdit(this);
        label->setBuddy(name);
        layout->addWidget(label);
        layout->addWidget(name);
        list = new QComboBox(this);
        list->setFixedWidth(60);
        layout->addWidget(list);
        save = new QPushButton(QStringLiteral("&Grabar"), this);
        save->setFocusPolicy(Qt::NoFocus);
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
        layout->addWidget(save);
    }
    QLineEdit *code, *name;
    QComboBox *list;
    QPushButton *save;
    int saves = 0;
};

}  // namespace

TEST(ScreenInMdiArea, OpensWithTheCursorInItsFirstInputAndAltLettersAreItsOwnThenTheMenus)
{
    MainWithLetters w;
    w.main.show();
    QApplication::setActiveWindow(&w.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.main));

    // No child: the main window's letters work.
    QTest::keyClick(w.main.windowHandle(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.newClicks == 1; }));   // a mnemonic clicks with its animation

    auto *screen = new LetteredScreen;
    QMdiSubWindow *sub = w.area->addSubWindow(screen);
    sub->show();
    ui::placeFocus(screen);
    // The first input, not the button before it nor the screen itself; typed at once, the keys land.
    EXPECT_EQ(ui::firstInput(screen), screen->code);
    EXPECT_EQ(QApplication::focusWidget(), screen->code);
    for (char c : std::string("1234"))
        QTest::keyClick(w.main.windowHandle(), c);
    EXPECT_EQ(screen->code->text(), QStringLiteral("1234"));

    const struct {
        Qt::Key letter;
        QWidget *focus;   // where the cursor is afterwards
        int saves;
        bool menu;        // the main window's menu with the letter opens
    } cases[] = {
        {Qt::Key_N, screen->name, 0, false},   // the screen's "&Nombre", not the main window's "&Nuevo"
        {Qt::Key_G, screen->name, 1, false},   // its button, clicked
        {Qt::Key_A, screen->name, 1, true},    // a letter of the main menu's alone: "&Archivo" opens
        {Qt::Key_X, screen->name, 1, false},   // a letter nobody uses: nothing, and nothing typed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.letter).toString().toStdString());
        QTest::keyClick(w.main.windowHandle(), c.letter, Qt::AltModifier);
        if (c.menu) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->title(), QStringLiteral("&Archivo"));
            EXPECT_NE(menu->activeAction(), nullptr);   // its first entry chosen, as the menu bar's own key does
            menu->close();
            QApplication::processEvents();
            screen->name->setFocus();
        }
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_EQ(screen->saves, c.saves);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QTest::qWait(150);   // long enough for a mnemonic's animated click
        EXPECT_EQ(w.newClicks, 1);
        EXPECT_EQ(w.menuActions, 0);
        EXPECT_TRUE(screen->name->text().isEmpty());
    }

    // A list filled after the screen showed opens as wide as its longest entry, however narrow the box,
    // by a click and by its keys.
    for (const char *text : {"01 - BODEGA", "20 - ALIMENTOS Y BEBIDAS"})
        screen->list->addItem(QString::fromUtf8(text));
    const auto ancho = [&](const QString &text) { return QFontMetrics(screen->list->view()->font()).horizontalAdvance(text); };
    QTest::mouseClick(screen->list, Qt::LeftButton);
    EXPECT_GE(screen->list->view()->minimumWidth(), ancho(QStringLiteral("20 - ALIMENTOS Y BEBIDAS")));
    screen->list->hidePopup();
    screen->list->addItem(QStringLiteral("Administrador del sistema y de la bodega principal"));
    screen->list->setFocus();
    QTest::keyClick(screen->list, Qt::Key_F4);
    EXPECT_GE(screen->list->view()->minimumWidth(), ancho(QStringLiteral("Administrador del sistema y de la bodega principal")));
    screen->list->hidePopup();
}

namespace {

// A card with pages: a field above them and one field on each page; the third page is disabled.
class PagedScreen : public ui::ScreenBase {
public:
    PagedScreen()
    {
        auto *layout = new QVBoxLayout(this);
        above = new QLineEdit(this);
        layout->addWidget(above);
        pages = new QTabWidget(this);
        for (int i = 0; i < 4; ++i) {
            auto *page = new QWidget(pages);
            auto *field = new QLineEdit(page);
            (new QVBoxLayout(page))->addWidget(field);
            fields << field;
            pages->addTab(page, QStringLiteral("Página %1").arg(i + 1));
        }
        pages->setTabEnabled(2, false);
        layout->addWidget(pages);
    }
    QLineEdit *above;
    QTabWidget *pages;
    QList<QLineEdit *> fields;
};

}  // namespace

// Ctrl+PageDown and Ctrl+PageUp turn the pages of the tab widget holding the cursor, skipping a
// disabled page and going round, and put the cursor in the page's field; outside a tab widget they
// do nothing. Ctrl+Tab stays the main window's (its child windows).
TEST(ScreenInMdiArea, CtrlPageKeysTurnThePagesOfTheTabWidgetHoldingTheCursor)
{
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *screen = new PagedScreen;
    QMdiSubWindow *sub = area->addSubWindow(screen);
    sub->show();
    screen->fields.at(0)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), screen->fields.at(0));
    const struct {
        Qt::Key key;
        int page;
    } cases[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 0}, {Qt::Key_PageUp, 3}, {Qt::Key_PageUp, 1}};
    for (const auto &c : cases) {
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::ControlModifier);
        EXPECT_EQ(screen->pages->currentIndex(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), screen->fields.at(c.page));
    }
    screen->above->setFocus();
    QTest::keyClick(screen->above, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(screen->pages->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->above);
}

// A picker button ("...") beside a box: Enter walking the fields passes it by, Tab stops on it and
// Space presses it.
TEST(ScreenInMdiArea, PickerButtonsAreTabStopsThatEnterPassesBy)
{
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *screen = new ui::ScreenBase;
    auto *layout = new QHBoxLayout(screen);
    auto *zone = new QLineEdit(screen);
    QPushButton *picker = ui::pickerButton(QStringLiteral("..."), screen, "BtZonas");
    auto *name = new QLineEdit(screen);
    layout->addWidget(zone);
    layout->addWidget(picker);
    layout->addWidget(name);
    int pressed = 0;
    QObject::connect(picker, &QPushButton::clicked, [&pressed] { ++pressed; });
    QMdiSubWindow *sub = area->addSubWindow(screen);
    sub->show();
    zone->setFocus();
    QTest::keyClick(zone, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), name);
    zone->setFocus();
    QTest::keyClick(zone, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picker);
    QTest::keyClick(picker, Qt::Key_Space);
    EXPECT_EQ(pressed, 1);
    // A click leaves the cursor where it was: the button takes no focus from the mouse.
    name->setFocus();
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(QApplication::focusWidget(), name);
}
