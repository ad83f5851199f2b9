#include "shell/key_router.h"
#include "common/qstring_printer.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace orvane {
namespace {

// A main window with a menu (and a submenu) and hidden keyboard items, and another window with
// a list, an edit box, items of its own and a pop-up menu. Every item writes its name down when
// it runs.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        QMenu* tools = main.menuBar()->addMenu(QStringLiteral("&Tools"));
        item(tools, "Close windows", QKeySequence(Qt::CTRL | Qt::Key_Q));
        item(tools, "Who else", QKeySequence(Qt::Key_F8));
        item(tools, "Update display", QKeySequence(Qt::ALT | Qt::Key_U));
        item(tools->addMenu(QStringLiteral("&More")), "Dump", QKeySequence(Qt::CTRL | Qt::Key_F9));
        item(tools, "Disconnect", QKeySequence(Qt::CTRL | Qt::Key_D))->setEnabled(false);
        item(nullptr, "Tab", QKeySequence(Qt::Key_Tab));
        item(nullptr, "Shift+Tab", QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
        item(nullptr, "Left", QKeySequence(Qt::Key_Left));
        item(nullptr, "Digit 1", QKeySequence(Qt::Key_1));
        item(nullptr, "Keypad 1", QKeySequence(Qt::KeypadModifier | Qt::Key_1));
        item(nullptr, "Point", QKeySequence(Qt::Key_Period));
        item(nullptr, "Insert channel", QKeySequence(Qt::Key_Insert));
        item(nullptr, "Delete panel row", QKeySequence(Qt::Key_Delete));
        item(nullptr, "Power", QKeySequence(Qt::Key_Escape));
        item(nullptr, "Topic", QKeySequence(Qt::Key_F1));

        auto* layout = new QVBoxLayout(&other);
        list = new QListWidget(&other);
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list->setCurrentRow(1);
        edit = new QLineEdit(&other);
        layout->addWidget(list);
        layout->addWidget(edit);
        // The window's own items: Del on, Ins off, and Ctrl+Enter in the list's pop-up menu.
        own(&other, "Delete", QKeySequence(Qt::Key_Delete));
        own(&other, "Modify", QKeySequence(Qt::Key_Insert))->setEnabled(false);
        auto* popup = new QMenu(list);
        own(popup, "Mark", QKeySequence(Qt::CTRL | Qt::Key_Return));

        router = new KeyRouter(main);
        router->keepInWindow(QKeySequence(Qt::Key_F1));
        main.show();
        other.show();
    }

    QAction* item(QMenu* menu, const char* name, const QKeySequence& key) {
        auto* a = new QAction(QString::fromLatin1(name), &main);
        a->setShortcut(key);
        QObject::connect(a, &QAction::triggered, [this, name] { ran << name; });
        if (menu)
            menu->addAction(a);
        else
            main.addAction(a);
        return a;
    }
    // An item of the other window; one of a pop-up menu is also the window's, as in a list
    // window, so that its shortcut works while the menu is closed.
    QAction* own(QWidget* holder, const char* name, const QKeySequence& key) {
        auto* a = item(nullptr, name, key);
        main.removeAction(a);
        holder->addAction(a);
        if (holder != &other) other.addAction(a);
        return a;
    }
    void activate(QWidget& window, QWidget* focus) {
        QApplication::setActiveWindow(&window);
        if (focus) focus->setFocus();
        ASSERT_TRUE(window.isActiveWindow());
    }
    // Types at the widget with the keyboard, as a user does.
    void type(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    QMainWindow main;
    QWidget other{nullptr, Qt::Window};
    QListWidget* list = nullptr;
    QLineEdit* edit = nullptr;
    KeyRouter* router = nullptr;
    QStringList ran;
};

TEST_F(Windows, AKeyGoesToTheWindowsOwnItemsThenToTheMainWindowsItems) {
    struct Case {
        const char* focus;  // "list" or "edit"
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList ran;  // the items that ran
        QString typed;    // what the edit box shows afterwards
    } cases[] = {
        {"list", Qt::Key_Q, Qt::ControlModifier, {"Close windows"}, ""},
        {"list", Qt::Key_F8, {}, {"Who else"}, ""},
        {"list", Qt::Key_U, Qt::AltModifier, {"Update display"}, ""},
        {"list", Qt::Key_F9, Qt::ControlModifier, {"Dump"}, ""},  // a submenu's item
        {"list", Qt::Key_Tab, {}, {"Tab"}, ""},
        {"list", Qt::Key_Tab, Qt::ShiftModifier, {"Shift+Tab"}, ""},
        {"list", Qt::Key_Backtab, Qt::ShiftModifier, {"Shift+Tab"}, ""},
        {"list", Qt::Key_Left, {}, {"Left"}, ""},
        {"list", Qt::Key_1, {}, {"Digit 1"}, ""},
        {"list", Qt::Key_1, Qt::KeypadModifier, {"Keypad 1"}, ""},
        // The keypad's "." runs the "." item: there is no keypad item of its own.
        {"list", Qt::Key_Period, Qt::KeypadModifier, {"Point"}, ""},
        {"list", Qt::Key_Escape, {}, {"Power"}, ""},
        // The window's own items first: Del is the window's, Ins too while it is off.
        {"list", Qt::Key_Delete, {}, {"Delete"}, ""},
        {"list", Qt::Key_Insert, {}, {}, ""},
        {"list", Qt::Key_Return, Qt::ControlModifier, {"Mark"}, ""},
        // An item of the main window that is off, and F1 that every window answers itself.
        {"list", Qt::Key_D, Qt::ControlModifier, {}, ""},
        {"list", Qt::Key_F1, {}, {}, ""},
        // The edit box types and edits with its keys; the others still reach the main window.
        {"edit", Qt::Key_1, {}, {}, "1"},
        {"edit", Qt::Key_Period, Qt::KeypadModifier, {}, "."},
        {"edit", Qt::Key_Left, {}, {}, ""},
        {"edit", Qt::Key_Q, Qt::ControlModifier, {"Close windows"}, ""},
        {"edit", Qt::Key_Tab, {}, {"Tab"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2")
                         .arg(QLatin1String(c.focus),
                              QKeySequence(QKeyCombination(c.modifiers, Qt::Key(c.key))).toString())
                         .toStdString());
        edit->clear();
        list->setCurrentRow(1);
        activate(other, QLatin1String(c.focus) == QLatin1String("list")
                            ? static_cast<QWidget*>(list)
                            : static_cast<QWidget*>(edit));
        ran.clear();
        type(c.key, c.modifiers);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(edit->text(), c.typed);
        if (!c.ran.isEmpty()) {
            EXPECT_EQ(list->currentRow(), 1) << "the list did not get the key";
        }
    }
}

TEST_F(Windows, TheMainWindowRunsItsItemsOnceItself) {
    auto* button = new QPushButton(QStringLiteral("Power"), &main);
    main.setCentralWidget(button);
    button->show();
    activate(main, button);
    type(Qt::Key_Q, Qt::ControlModifier);
    type(Qt::Key_F8, {});
    EXPECT_EQ(ran, (QStringList{"Close windows", "Who else"}));
}

TEST_F(Windows, NothingPassesADialog) {
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        QDialog dialog(&other);
        auto* box = new QLineEdit(&dialog);
        dialog.setModal(modal);
        dialog.show();
        activate(dialog, box);
        ran.clear();
        for (const auto& [key, modifiers] :
             QList<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_Q, Qt::ControlModifier},
                                                          {Qt::Key_F8, {}},
                                                          {Qt::Key_Tab, {}},
                                                          {Qt::Key_1, {}},
                                                          {Qt::Key_Escape, {}}})
            type(key, modifiers);
        EXPECT_TRUE(ran.isEmpty()) << ran.join(", ").toStdString();
        dialog.hide();
    }
}

}  // namespace
}  // namespace orvane
