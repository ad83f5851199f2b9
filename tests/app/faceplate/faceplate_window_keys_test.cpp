// Keys typed in every kind of child window: the window's own items take theirs first, then the
// main window's menus and hidden keyboard items run, and nothing passes a modal dialog.
#include "app/faceplate.h"
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_fixture.h"
#include "shell/key_router.h"
#include "support/menu_mnemonics.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace orvane::test {
namespace {

using Keys = QList<std::pair<int, Qt::KeyboardModifiers>>;

// A shown top-level window of the program by its object name.
QWidget* Shown(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name) return w;
    return nullptr;
}

QString KeyText(int key, Qt::KeyboardModifiers modifiers) {
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString();
}

// Types at the widget that has the keyboard, as a user does.
void TypeAtFocus(const Keys& keys) {
    for (const auto& [key, modifiers] : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
}

// Runs inside the next modal dialog once it is up (it asks for a station or a frequency), then
// ends it: with OK when accept is set, else without an answer.
// Cases call StopWaitingForModals() when they end, so that a dialog of the next case is not
// taken for theirs.
int modalWaits = 0;
void StopWaitingForModals() {
    ++modalWaits;
}
void InsideNextModal(std::function<void(QWidget& dialog)> inside, bool accept = false) {
    auto tries = std::make_shared<int>(0);
    auto look = std::make_shared<std::function<void()>>();
    *look = [tries, look, inside, accept, wait = modalWaits] {
        if (wait != modalWaits) return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (inside) inside(*modal);
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog && accept)
                dialog->accept();
            else
                modal->close();
        } else if (++*tries < 50) {
            QTimer::singleShot(0, *look);
        }
    };
    QTimer::singleShot(0, *look);
}

// The child windows by their object names.
const QLatin1String kChildWindows[] = {QLatin1String("StatList1"), QLatin1String("StatList2"),
                                       QLatin1String("StatList3"), QLatin1String("FreqList"),
                                       QLatin1String("FullList"),  QLatin1String("SkedList"),
                                       QLatin1String("BandPlan"),  QLatin1String("DXList"),
                                       QLatin1String("LogList"),   QLatin1String("MemList")};

// The panel over a small schedule database, with every child window at hand; each item that
// runs is written down with its shortcut, "main" for the main window's and "own" for the
// window's own.
class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = ScheduleBuilder()
                      .add(1200, 1300, 127, "Radio Now", 9580.0)
                      .add(1200, 1300, 127, "Radio Near", 9580.2)
                      .allDay("Elsewhere", 6000.0)
                      .build();
        NoProgress quiet;
        const Result saved = SaveDatabaseFiles(p.dir.path(), *db, quiet);
        ASSERT_TRUE(saved) << saved.reason().toStdString();
        p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
        p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
        p.clock.setNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
        p.window->show();
        QApplication::setActiveWindow(p.window.get());
        QCoreApplication::processEvents();  // the first showing runs FormShow
        p.window->pollTimer()->stop();
        QApplication::setActiveWindow(p.window.get());
        ASSERT_TRUE(p.dialogs.asked().isEmpty());
        p.tune(9580.0);

        for (QAction* a : MenuItems(*p.window))
            QObject::connect(a, &QAction::triggered, a, [this, a] { note("main", *a); });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (std::find(std::begin(kChildWindows), std::end(kChildWindows), w->objectName()) !=
                std::end(kChildWindows))
                for (QAction* a : WindowItems(*w))
                    QObject::connect(a, &QAction::triggered, a, [this, a] { note("own", *a); });
    }
    void note(const char* whose, const QAction& item) {
        ran << QStringLiteral("%1 %2").arg(QLatin1String(whose), item.shortcut().toString());
    }

    // Opens a child window as the user does, from the main window.
    QWidget* open(const QString& name) {
        QApplication::setActiveWindow(p.window.get());
        if (name == QLatin1String("FreqList") || name == QLatin1String("FullList")) {
            p.state->QueryText = QStringLiteral("Radio Now");
            p.window->Command(
                name == QLatin1String("FreqList") ? Cmd::FindFrequencies : Cmd::FullSchedule, 0);
        } else if (name == QLatin1String("SkedList")) {
            // Who else asks for the frequency, the tuned one by default.
            InsideNextModal({}, true);
            TypeAtFocus({{Qt::Key_F8, {}}});
        } else {
            const std::pair<int, Qt::KeyboardModifiers> key =
                name == QLatin1String("StatList1")   ? std::pair{Qt::Key_F5, Qt::NoModifier}
                : name == QLatin1String("StatList2") ? std::pair{Qt::Key_F5, Qt::ControlModifier}
                : name == QLatin1String("StatList3") ? std::pair{Qt::Key_F5, Qt::ShiftModifier}
                : name == QLatin1String("BandPlan")  ? std::pair{Qt::Key_F2, Qt::NoModifier}
                : name == QLatin1String("DXList")    ? std::pair{Qt::Key_F3, Qt::NoModifier}
                : name == QLatin1String("LogList")   ? std::pair{Qt::Key_F4, Qt::NoModifier}
                                                     : std::pair{Qt::Key_H, Qt::ControlModifier};
            TypeAtFocus({key});
        }
        QCoreApplication::processEvents();  // the window's own activation arrives first
        StopWaitingForModals();
        QWidget* w = Shown(name);
        if (w) activate(*w);
        return w;
    }
    // Makes the window the active one with the keyboard at its list or grid.
    static void activate(QWidget& window) {
        QApplication::setActiveWindow(&window);
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &window)
            if (auto* view = window.findChild<QAbstractItemView*>()) view->setFocus();
    }

    PanelOnSimulator p{2, {}, false};
    QStringList ran;
};

// Each menu of the main window gives an Alt letter to one item only, except where two of its
// fixed captions share one.
TEST(MainWindowMenus, NoMenuGivesOneLetterToTwoItemsButTheFixedCaptions) {
    PanelOnSimulator p{2, {}, false};
    EXPECT_EQ(MnemonicClashes(*p.window),
              QStringList{QStringLiteral("&Query: u (&Utility stations, F&ull station sked...)")});
}

TEST_F(WindowKeys, EveryWindowPassesTheMainWindowsShortcutsOn) {
    // Keys that no child window has an item of its own for.
    const Keys keys = {{Qt::Key_Q, Qt::ControlModifier},
                       {Qt::Key_U, Qt::AltModifier},
                       {Qt::Key_F3, {}},
                       {Qt::Key_Tab, {}},
                       {Qt::Key_Backtab, Qt::ShiftModifier},
                       {Qt::Key_Left, {}},
                       {Qt::Key_5, {}},
                       {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier},
                       {Qt::Key_F8, {}}};
    for (const QLatin1String name : kChildWindows) {
        for (const auto& [key, modifiers] : keys) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(name, KeyText(key, modifiers)).toStdString());
            QWidget* w = open(name);
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isActiveWindow());
            ran.clear();
            if (key == Qt::Key_F8) InsideNextModal({});
            TypeAtFocus({{key, modifiers}});
            EXPECT_EQ(ran, QStringList{"main " + KeyText(key, modifiers)});
            if (p.window->keypad().inProgress()) p.window->NumpadClick(KeypadTag::Enter);
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(WindowKeys, AWindowsOwnItemsTakeTheirKeysFirst) {
    struct Case {
        const char* window;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* ran;  // "own ..." or "main ...", or "" for nothing
    } cases[] = {
        // The SWBC list is read-only: Del is the panel's (off while no panel row is chosen).
        {"StatList1", Qt::Key_Delete, {}, ""},
        // Del of the Utility list is off with no row chosen, and still the list's.
        {"StatList2", Qt::Key_Delete, {}, ""},
        {"StatList2", Qt::Key_Insert, {}, "own Ins"},
        {"StatList3", Qt::Key_PageUp, Qt::ControlModifier, "own Ctrl+PgUp"},
        {"FreqList", Qt::Key_Return, Qt::ControlModifier, "own Ctrl+Return"},
        {"FullList", Qt::Key_PageDown, Qt::ControlModifier, "own Ctrl+PgDown"},
        {"SkedList", Qt::Key_Delete, {}, "own Del"},
        // Mark of the empty DX list is off, and still the list's.
        {"DXList", Qt::Key_Return, Qt::ControlModifier, ""},
        // The log display's own Ctrl+F4 and Ctrl+L, where the main window has the same keys.
        {"LogList", Qt::Key_F4, Qt::ControlModifier, "own Ctrl+F4"},
        {"LogList", Qt::Key_L, Qt::ControlModifier, "own Ctrl+L"},
        // Capture: the memory list's own, and the main window's from the other windows.
        {"MemList", Qt::Key_W, Qt::ControlModifier, "own Ctrl+W"},
        {"StatList1", Qt::Key_W, Qt::ControlModifier, "main Ctrl+W"},
        {"MemList", Qt::Key_Delete, {}, "own Del"},
        // F1 is each window's help topic.
        {"StatList1", Qt::Key_F1, {}, "own F1"},
        {"MemList", Qt::Key_F1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2")
                         .arg(QLatin1String(c.window), KeyText(c.key, c.modifiers))
                         .toStdString());
        QWidget* w = open(QLatin1String(c.window));
        ASSERT_NE(w, nullptr);
        ran.clear();
        InsideNextModal({});  // Modify asks in a dialog of its own
        TypeAtFocus({{c.key, c.modifiers}});
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, *c.ran ? QStringList{QLatin1String(c.ran)} : QStringList{});
        StopWaitingForModals();
        p.dialogs.clear();
    }
}

TEST_F(WindowKeys, WhatTheKeysDoFromAListWindow) {
    QWidget* swbc = open(QStringLiteral("StatList1"));
    ASSERT_NE(swbc, nullptr);
    p.clear();
    TypeAtFocus({{Qt::Key_U, Qt::AltModifier}});
    EXPECT_EQ(p.commands(), QList<QByteArray>{"RA\r"}) << "Update display";

    // Digits tune from any window; Enter ends the entry.
    TypeAtFocus({{Qt::Key_6, {}}, {Qt::Key_0, {}}, {Qt::Key_0, {}}, {Qt::Key_0, {}}});
    EXPECT_EQ(p.freqText(), QStringLiteral("6000"));
    TypeAtFocus({{Qt::Key_Return, {}}});
    EXPECT_DOUBLE_EQ(p.state->panel.Frequency, 6000.0);

    // Tab: the find window next, then the main window; Shift+Tab from the find window: back to
    // the main window.
    QWidget* find = open(QStringLiteral("FreqList"));
    ASSERT_NE(find, nullptr);
    activate(*swbc);
    TypeAtFocus({{Qt::Key_Tab, {}}});
    QCoreApplication::processEvents();  // the activation arrives
    EXPECT_EQ(QApplication::activeWindow(), find);
    TypeAtFocus({{Qt::Key_Tab, {}}});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), p.window.get());
    activate(*find);
    TypeAtFocus({{Qt::Key_Backtab, Qt::ShiftModifier}});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), p.window.get());

    // Ctrl+Q closes them all.
    activate(*swbc);
    TypeAtFocus({{Qt::Key_Q, Qt::ControlModifier}});
    EXPECT_FALSE(swbc->isVisible());
    EXPECT_FALSE(find->isVisible());
}

TEST_F(WindowKeys, NothingPassesAModalDialog) {
    QWidget* swbc = open(QStringLiteral("StatList1"));
    ASSERT_NE(swbc, nullptr);
    ran.clear();
    QStringList inside;
    InsideNextModal([this, &inside](QWidget& dialog) {
        ran.clear();
        TypeAtFocus({{Qt::Key_Q, Qt::ControlModifier},
                     {Qt::Key_U, Qt::AltModifier},
                     {Qt::Key_F5, {}},
                     {Qt::Key_Tab, {}},
                     {Qt::Key_Left, {}},
                     {Qt::Key_5, {}}});
        inside = ran;
        EXPECT_TRUE(dialog.isVisible());
    });
    TypeAtFocus({{Qt::Key_F8, {}}});  // Who else asks for the frequency
    EXPECT_EQ(inside, QStringList{});
    EXPECT_TRUE(swbc->isVisible());
    EXPECT_EQ(p.window->keypad().inProgress(), false);
}

TEST_F(WindowKeys, APanelBoxKeepsItsKeys) {
    QComboBox* box = nullptr;
    for (QComboBox* b : p.window->findChildren<QComboBox*>())
        if (b->isEditable() && b->isEnabled() && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(open(QStringLiteral("StatList1")), nullptr);
    QApplication::setActiveWindow(p.window.get());
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    const QString before = box->currentText();
    ran.clear();
    p.clear();
    TypeAtFocus({{Qt::Key_5, {}}, {Qt::Key_Left, {}}, {Qt::Key_Tab, {}}});
    EXPECT_EQ(ran, QStringList{});
    EXPECT_FALSE(p.window->keypad().inProgress());
    EXPECT_TRUE(p.commands().isEmpty()) << "no tuning step";
    EXPECT_NE(box->currentText(), before) << "the box took the digit";
}

// A listener presses Esc to leave a window: in a child window it never switches the receiver off.
// None of these windows gives Esc anything of its own, so the window stays as it was.
TEST_F(WindowKeys, EscInAChildWindowLeavesThePowerAlone) {
    for (const QLatin1String name : kChildWindows) {
        SCOPED_TRACE(QString(name).toStdString());
        QWidget* w = open(name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isActiveWindow());
        ran.clear();
        p.clear();
        TypeAtFocus({{Qt::Key_Escape, {}}});
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, QStringList{});
        EXPECT_TRUE(p.state->panel.PowerOn);
        EXPECT_FALSE(p.commands().contains("PF\r"));
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(WindowKeys, EscOnADroppedDownListOnlyClosesTheList) {
    // The panel's lists as their menu items drop them down.
    const Keys drops = {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_R, Qt::ControlModifier},
                        {Qt::Key_G, Qt::ControlModifier}, {Qt::Key_B, Qt::ControlModifier},
                        {Qt::Key_M, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
                        {Qt::Key_O, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : drops) {
        SCOPED_TRACE(KeyText(key, modifiers).toStdString());
        QApplication::setActiveWindow(p.window.get());
        p.window->setFocus();
        TypeAtFocus({{key, modifiers}});
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr) << "the list dropped down";
        ran.clear();
        p.clear();
        // The dropped-down list has the keyboard, as the system gives it to a pop-up.
        QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list closed";
        EXPECT_EQ(ran, QStringList{});
        EXPECT_TRUE(p.state->panel.PowerOn);
        EXPECT_TRUE(p.commands().isEmpty());
    }
    // The next Esc, with no list down, is the Power item's again.
    ran.clear();
    QApplication::setActiveWindow(p.window.get());
    p.window->setFocus();
    TypeAtFocus({{Qt::Key_Escape, {}}});
    EXPECT_EQ(ran, QStringList{QStringLiteral("main Esc")});
}

}  // namespace
}  // namespace orvane::test
