/*
 * Tests ChildWindows, which places, counts and closes registered child windows around a main
 * window and routes commands and keys among them. The fixture registers seven list windows that
 * log each refill into one shared vector. It adds a host that records close-enable and focus
 * requests, and a bus that records every command number and parameter in order. Tests drive the
 * manager through NewMakeWindow, SyncWindows, the Tab and cursor handlers and CMToolsClose, then
 * check positions, the open and cascade counts, the refill log and the commands sent. Window sizes
 * are read from a profile at registration and written back when the manager is destroyed.
 */
#include "shell/child_windows.h"

#include "platform/profile.h"
#include "shell/child_layout.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvane {
namespace {

// Records the commands sent to the main window.
class RecordingBus final : public CommandBus {
public:
    // Keeps every command in call order, so tests can compare the whole sequence sent, not just
    // the last one.
    void Command(int number, qint64 param) override { sent.emplace_back(number, param); }
    // Drops the parameters, for tests that only check which commands went out and in what order.
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (const auto& c : sent) out.push_back(c.first);
        return out;
    }
    std::vector<std::pair<int, qint64>> sent;
};

// A main window stand-in that records what the manager asks of it.
class FakeHost final : public ChildWindowHost {
public:
    // The same rectangle that InitialPlaces uses; its bottom edge is at 50 + 200 - 1 = 249, so
    // windows placed below it start at y 251.
    FakeHost() { main.setGeometry(100, 50, 400, 200); }
    QWidget* mainWindow() override { return &main; }
    void setCloseWindowsEnabled(bool on) override { closeEnabled = on; }
    void focusNextControl(bool next) override { focusMoves.push_back(next); }
    // The keypad test sets keysEnabled to false to see KeypadKey drop the key.
    bool panelKeysEnabled() const override { return keysEnabled; }

    QWidget main;
    bool closeEnabled = false;
    bool keysEnabled = true;
    // One entry per focusNextControl call: true for forwards, false for backwards.
    std::vector<bool> focusMoves;
};

// A child window with one list; it logs its refills into a shared log.
class FakeChild final : public QWidget, public ChildWindow {
public:
    FakeChild(QString name, std::vector<QString>& log) : name_(std::move(name)), log_(log) {
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        layout->addWidget(list);
        // Five rows, 0 to 4, so row 9 in the dispatch test lies past the end.
        for (int i = 0; i < 5; ++i) list->addItem(QString::number(i));
        resize(300, 100);
    }
    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override { return list; }
    // Each refill appends the window's name, so the shared log shows the order in which the
    // manager refilled the windows.
    void Refill() override { log_.push_back(name_); }

    QListWidget* list;

protected:
    // Calls Closed() after the base handler, so each close() a test makes is reported through the
    // ChildWindow base; the count and CloseWindowsOff checks that follow a close rely on this
    // call.
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        Closed();
    }

private:
    QString name_;
    std::vector<QString>& log_;
};

class ChildWindowsTest : public ::testing::Test {
protected:
    ChildWindowsTest()
        : swbc("swbc", log),
          utility("utility", log),
          find("find", log),
          full("full", log),
          who("who", log),
          band("band", log),
          memory("memory", log),
          windows(host, bus, profile, 100.0) {
        // Register reads each window's saved size from the profile, as the size test at the end
        // shows.
        windows.Register(WindowType::SwbcList, swbc);
        windows.Register(WindowType::UtilityList, utility);
        windows.Register(WindowType::Find, find);
        windows.Register(WindowType::FullSchedule, full);
        windows.Register(WindowType::WhoElse, who);
        windows.Register(WindowType::BandPlan, band);
        windows.Register(WindowType::MemoryList, memory);
        // A screen far taller than the windows, so the three-window cascade steps down by 19 and
        // 38 without wrapping.
        windows.setScreenHeight(2000);
        // The lambda reads active through this on every call, so a test picks the window the
        // manager sees as active just by assigning the member.
        windows.setActiveWindowSource([this] { return active; });
    }

    // The frame's bottom is 249 here, giving (100, 251), the same place InitialPlace gives the
    // station list.
    QPoint below() const { return {100, host.main.frameGeometry().bottom() + 2}; }

    MemoryProfile profile;
    RecordingBus bus;
    FakeHost host;
    std::vector<QString> log;
    // The children hold a reference to log, which is declared before them and so outlives them;
    // they in turn are declared before windows and outlive it.
    FakeChild swbc, utility, find, full, who, band, memory;
    ChildWindows windows;  // goes first, saving the windows' sizes
    QWidget* active = nullptr;
};

// The main rectangle's right edge is 499 and its bottom 249, so windows to the right start at x
// 501 and windows below at y 251; two types share the place below.
TEST_F(ChildWindowsTest, InitialPlaces) {
    const QRect main(100, 50, 400, 200);
    EXPECT_EQ(InitialPlace(WindowType::SwbcList, main), QPoint(100, 251));
    EXPECT_EQ(InitialPlace(WindowType::Find, main), QPoint(501, 50));
    EXPECT_EQ(InitialPlace(WindowType::BandPlan, main), QPoint(501, 251));
    EXPECT_EQ(InitialPlace(WindowType::MemoryList, main), QPoint(100, 251));
}

TEST_F(ChildWindowsTest, CascadeOffsetsAndWrap) {
    // Room for three steps: the fourth window goes back to the first row, still moving right.
    const ScreenScale one;
    // screen works out to 300 + 100 + 57 + 5 = 462.
    const int top = 300, height = 200, screen = top + height / 2 + 3 * 19 + 5;
    EXPECT_EQ(CascadeOffset(0, screen, height, top, one), QPoint(0, 0));
    EXPECT_EQ(CascadeOffset(1, screen, height, top, one), QPoint(19, 19));
    EXPECT_EQ(CascadeOffset(2, screen, height, top, one), QPoint(38, 38));
    // x keeps adding 19 per index while y starts again from 0.
    EXPECT_EQ(CascadeOffset(3, screen, height, top, one), QPoint(57, 0));
    // No room at all: k is at least 1, so the window only moves right.
    EXPECT_EQ(CascadeOffset(2, 100, height, top, one), QPoint(38, 0));
    // Index 2 is 38 pixels unscaled; 38 × 1.5 = 57 and 38 × 1.25 = 47.5, which comes out as 48.
    EXPECT_EQ(CascadeOffset(2, 2000, height, top, ScreenScale{1.5, 1.25}), QPoint(57, 48));
}

TEST_F(ChildWindowsTest, CascadedWindowsAndTheirReset) {
    windows.NewMakeWindow(WindowType::SwbcList, true);
    windows.NewMakeWindow(WindowType::FullSchedule, true);
    windows.NewMakeWindow(WindowType::WhoElse, true);
    const QPoint start = below();
    EXPECT_EQ(swbc.frameGeometry().topLeft(), start);
    EXPECT_EQ(full.frameGeometry().topLeft(), start + QPoint(19, 19));
    EXPECT_EQ(who.frameGeometry().topLeft(), start + QPoint(38, 38));
    EXPECT_EQ(windows.cascadeCount(), 3);
    EXPECT_EQ(windows.openCount(), 3);
    // Opening a counted window turns the host's Close windows command on.
    EXPECT_TRUE(host.closeEnabled);

    // Reopening an open window only brings it to the front.
    windows.NewMakeWindow(WindowType::SwbcList, true);
    EXPECT_EQ(windows.cascadeCount(), 3);

    full.close();
    swbc.close();
    // Closing some windows keeps the cascade count at 3, so a new window would still step past
    // them; only the last close resets it and sends CloseWindowsOff, once.
    EXPECT_EQ(windows.cascadeCount(), 3);
    EXPECT_TRUE(bus.sent.empty());
    who.close();
    EXPECT_EQ(windows.cascadeCount(), 0);
    EXPECT_EQ(windows.openCount(), 0);
    EXPECT_EQ(bus.numbers(), std::vector<int>{Cmd::CloseWindowsOff});
    EXPECT_FALSE(windows.isOpen(WindowType::WhoElse));

    windows.NewMakeWindow(WindowType::WhoElse, true);
    // After the reset the cascade starts over at the first place.
    EXPECT_EQ(who.frameGeometry().topLeft(), start);
}

TEST_F(ChildWindowsTest, FindWindowIsNotCounted) {
    // Opened with false as second argument, the find window is left out of both counts yet still
    // turns Close windows on.
    windows.NewMakeWindow(WindowType::Find, false);
    EXPECT_EQ(windows.openCount(), 0);
    EXPECT_EQ(windows.cascadeCount(), 0);
    // Find sits right of the main frame at 499 + 2 = 501, level with its top at 50.
    EXPECT_EQ(find.frameGeometry().topLeft(), QPoint(host.main.frameGeometry().right() + 2, 50));
    EXPECT_TRUE(host.closeEnabled);
    find.close();
    EXPECT_EQ(bus.numbers(), std::vector<int>{Cmd::CloseWindowsOff});

    // With the band plan still open, closing the last counted window keeps Close windows.
    bus.sent.clear();
    windows.NewMakeWindow(WindowType::BandPlan, false);
    windows.NewMakeWindow(WindowType::MemoryList, true);
    // Closing the memory list, the last window opened with true, sends nothing while the band plan
    // stays open.
    memory.close();
    EXPECT_TRUE(bus.sent.empty());
}

TEST_F(ChildWindowsTest, CloseWindowsClosesEveryOpenWindow) {
    windows.NewMakeWindow(WindowType::SwbcList, true);
    windows.NewMakeWindow(WindowType::Find, false);
    windows.NewMakeWindow(WindowType::BandPlan, false);
    windows.NewMakeWindow(WindowType::MemoryList, true);
    // One call hides all four, counted or not, and sends CloseWindowsOff once, not once per
    // window.
    windows.CMToolsClose();
    for (QWidget* w : std::initializer_list<QWidget*>{&swbc, &find, &band, &memory})
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(windows.openCount(), 0);
    EXPECT_EQ(windows.cascadeCount(), 0);
    EXPECT_EQ(bus.numbers(), std::vector<int>{Cmd::CloseWindowsOff});
}

TEST_F(ChildWindowsTest, CurrentStationListFollowsShowingAndClosing) {
    windows.NewMakeWindow(WindowType::SwbcList, true);
    windows.NewMakeWindow(WindowType::UtilityList, true);
    // The station list shown last is current; closing it falls back to the one still open, and
    // with none open the result tests false.
    EXPECT_EQ(windows.currentStationList(), WindowType::UtilityList);
    utility.close();
    EXPECT_EQ(windows.currentStationList(), WindowType::SwbcList);
    swbc.close();
    EXPECT_FALSE(windows.currentStationList());
}

TEST_F(ChildWindowsTest, SyncRefillsTheOthersThenTheSender) {
    windows.NewMakeWindow(WindowType::SwbcList, true);
    windows.NewMakeWindow(WindowType::Find, false);
    windows.NewMakeWindow(WindowType::FullSchedule, true);
    windows.NewMakeWindow(WindowType::WhoElse, true);

    struct Case {
        int type;
        std::vector<QString> order;
    };
    // In each case the other open windows are refilled in the order find, full, who, swbc and the
    // sender last; MainWindow and SwbcList give the same order because swbc comes last anyway.
    // Each sync also sends one Refresh.
    const Case cases[] = {
        {SyncType::MainWindow, {"find", "full", "who", "swbc"}},
        {SyncType::Find, {"full", "who", "swbc", "find"}},
        {SyncType::FullSchedule, {"find", "who", "swbc", "full"}},
        {SyncType::WhoElse, {"find", "full", "swbc", "who"}},
        {SyncType::SwbcList, {"find", "full", "who", "swbc"}},
    };
    for (const Case& c : cases) {
        log.clear();
        bus.sent.clear();
        windows.SyncWindows(c.type);
        EXPECT_EQ(log, c.order) << c.type;
        EXPECT_EQ(bus.numbers(), std::vector<int>{Cmd::Refresh}) << c.type;
    }
}

TEST_F(ChildWindowsTest, TabCyclesMainStationListFindMain) {
    windows.NewMakeWindow(WindowType::SwbcList, true);
    windows.NewMakeWindow(WindowType::Find, false);
    log.clear();

    // active is what the manager sees as the current window; Tab goes from main to the station
    // list, then to find, then back to main.
    active = &host.main;
    windows.CMTabWindow();  // to the station list, refilled on the way
    EXPECT_EQ(log, std::vector<QString>{"swbc"});

    active = &swbc;
    windows.CMTabWindow();  // to the find window
    active = &find;
    windows.CMTabWindow();  // back to the main window
    EXPECT_EQ(log, std::vector<QString>{"swbc"});
    // Refill happens only on the way into the station list, and while a child window is open Tab
    // never moves focus among the panel's controls.
    EXPECT_TRUE(host.focusMoves.empty());

    // With no child window left, Tab moves between the panel's controls.
    swbc.close();
    find.close();
    active = &host.main;
    windows.CMTabWindow();
    windows.CMShTabWindow();
    // true for Tab, false for Shift+Tab.
    EXPECT_EQ(host.focusMoves, (std::vector<bool>{true, false}));
}

TEST_F(ChildWindowsTest, CursorKeysGoToTheActiveListOrTune) {
    windows.NewMakeWindow(WindowType::SwbcList, true);
    windows.NewMakeWindow(WindowType::MemoryList, true);
    // A selected row in the station list, which then keeps plain cursor keys.
    swbc.list->setCurrentRow(2);

    active = &swbc;
    windows.CursorKey(true, false);
    // In the station list a plain Right stays with the list and sends nothing.
    EXPECT_TRUE(bus.sent.empty());
    windows.CursorKey(true, true);  // Ctrl: the plain step while a list takes the keys
    EXPECT_EQ(bus.numbers(), std::vector<int>{Cmd::RightCursor});

    bus.sent.clear();
    active = &memory;
    // With the memory list active, plain Left sends LeftCursor and Ctrl+Left sends CLeftCursor;
    // the main window's Ctrl+Right then sends CRightCursor.
    windows.CursorKey(false, false);
    windows.CursorKey(false, true);
    active = &host.main;
    windows.CursorKey(true, true);
    EXPECT_EQ(bus.numbers(),
              (std::vector<int>{Cmd::LeftCursor, Cmd::CLeftCursor, Cmd::CRightCursor}));
}

TEST_F(ChildWindowsTest, ARoutedKeyDoesNotComeBackThroughTheShortcut) {
    // Right as the program has it: a shortcut of the whole program that asks the manager.
    auto* right = new QAction(&host.main);
    right->setShortcut(QKeySequence(Qt::Key_Right));
    right->setShortcutContext(Qt::ApplicationShortcut);
    host.main.addAction(right);
    int triggered = 0;
    QObject::connect(right, &QAction::triggered, [&] {
        ++triggered;
        windows.CursorKey(true, false);
    });
    host.main.show();
    windows.NewMakeWindow(WindowType::SwbcList, true);
    QApplication::setActiveWindow(&swbc);
    active = &swbc;
    windows.CursorKey(true, false);  // the plain list hands the key to the shortcut once more
    // One trigger shows the handed-on key reached the shortcut once and the re-entered CursorKey
    // did not hand it on again; the empty bus shows neither call sent a cursor command.
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(bus.sent.empty());
}

TEST_F(ChildWindowsTest, DotGoesToTheKeypadWhileItsKeysAreEnabled) {
    windows.KeypadKey(QLatin1Char('.'));
    host.keysEnabled = false;
    windows.KeypadKey(QLatin1Char('.'));
    ASSERT_EQ(bus.sent.size(), 1u);
    // Only the first call, made while panel keys were enabled, sends KeypadKey with the character
    // as its parameter.
    EXPECT_EQ(bus.sent[0], std::make_pair(Cmd::KeypadKey, qint64{'.'}));
}

TEST_F(ChildWindowsTest, DispatchSelectsOnlyAnUnselectedList) {
    // Row 3 is taken while nothing is selected; the next dispatch finds a selection and leaves it.
    windows.DispatchWindow(WindowType::SwbcList, 3);
    EXPECT_EQ(swbc.list->currentRow(), 3);
    windows.DispatchWindow(WindowType::SwbcList, 1);
    EXPECT_EQ(swbc.list->currentRow(), 3);
    swbc.list->clearSelection();
    // With five rows, row 9 selects nothing.
    windows.DispatchWindow(WindowType::SwbcList, 9);  // beyond the last row
    EXPECT_FALSE(swbc.list->selectionModel()->hasSelection());
}

// The manager lives in its own block so that its destruction, which writes the sizes back, happens
// before the profile is read.
TEST(ChildWindowSizes, ReadAtRegistrationWrittenAtTheEnd) {
    // The FULLLIST keys size the full schedule and the FREQLIST keys the find window.
    MemoryProfile profile(
        QByteArray("[WINDOWS]\r\nFULLLISTX=500\r\nFULLLISTY=150\r\n"
                   "FREQLISTX=999\r\nFREQLISTY=320\r\n"));
    RecordingBus bus;
    FakeHost host;
    std::vector<QString> log;
    FakeChild full("full", log), find("find", log);
    {
        ChildWindows windows(host, bus, profile, 100.0);
        windows.Register(WindowType::FullSchedule, full);
        windows.Register(WindowType::Find, find);
        EXPECT_EQ(full.size(), QSize(500, 150));
        EXPECT_EQ(find.size(), QSize(220, 320));  // the find window's width is fixed
        full.resize(610, 170);
    }
    EXPECT_EQ(profile.readInt("WINDOWS", "FULLLISTX", 0), 610);
    EXPECT_EQ(profile.readInt("WINDOWS", "FULLLISTY", 0), 170);
    // The find window's width is written back as 220, not the 999 that was read.
    EXPECT_EQ(profile.readInt("WINDOWS", "FREQLISTX", 0), 220);
}

}  // namespace
}  // namespace orvane
