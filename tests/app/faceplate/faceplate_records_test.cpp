// The memory list, the log display and the DX programmes list open from the panel's menus and
// speed buttons.
#include "app/faceplate.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QToolButton>

namespace orvane {
namespace {

// The shown top-level window of the class, or nullptr.
QWidget* ShownWindow(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            QLatin1String(w->metaObject()->className()) == QLatin1String(className))
            return w;
    return nullptr;
}

TEST(FacePlateRecords, MenuItemsAndSpeedButtonsOpenTheirWindows) {
    struct Case {
        QAction* PanelActions::*item;
        QToolButton* PanelControls::*button;  // the speed button that does the same, or nullptr
        const char* window;
    };
    const Case cases[] = {
        {&PanelActions::showList, nullptr, "orvane::TMemList"},
        {&PanelActions::showLog, &PanelControls::logBtn, "orvane::TLogList"},
        {&PanelActions::dxShows, &PanelControls::dxBtn, "orvane::TDXList"},
    };
    for (const Case& c : cases) {
        for (const bool byButton : {false, true}) {
            if (byButton && !c.button) continue;
            SCOPED_TRACE(std::string(c.window) + (byButton ? " (button)" : " (menu)"));
            test::PanelOnSimulator p;
            p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
            p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
            EXPECT_EQ(ShownWindow(c.window), nullptr);
            if (byButton) {
                QToolButton* button = p.ui().*c.button;
                ASSERT_NE(button, nullptr);
                button->click();
            } else {
                QAction* item = p.items().*c.item;
                ASSERT_NE(item, nullptr);
                item->trigger();
            }
            EXPECT_NE(ShownWindow(c.window), nullptr);
        }
    }
}

// The three windows open below the main window, cascade with each other as the query windows
// do, and Tools > Close windows closes them all.
TEST(FacePlateRecords, WindowsCascadeBelowThePanelAndCloseTogether) {
    test::PanelOnSimulator p;
    p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
    p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
    p.window->move(0, 0);
    const QRect main = p.window->frameGeometry();
    const QPoint below(main.left(), main.top() + main.height() + 1);

    struct Case {
        QAction* PanelActions::*item;
        const char* window;
        QPoint offset;
    };
    const Case cases[] = {
        {&PanelActions::showList, "orvane::TMemList", {0, 0}},
        {&PanelActions::showLog, "orvane::TLogList", {19, 19}},
        {&PanelActions::dxShows, "orvane::TDXList", {38, 38}},
    };
    QAction* close = p.window->panelActions().closeWindows;
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        (p.items().*c.item)->trigger();
        QWidget* w = ShownWindow(c.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frameGeometry().topLeft(), below + c.offset);
    }
    EXPECT_TRUE(close->isEnabled());

    close->trigger();
    for (const Case& c : cases) EXPECT_EQ(ShownWindow(c.window), nullptr) << c.window;
    EXPECT_FALSE(close->isEnabled());
}

// File > Exit ends the program with every window it shows, the windows without a parent too.
TEST(FacePlateRecords, ExitClosesEveryWindowWithTheMainWindow) {
    test::PanelOnSimulator p;
    p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
    p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
    p.window->show();
    for (QAction* PanelActions::*item :
         {&PanelActions::showList, &PanelActions::showLog, &PanelActions::dxShows})
        (p.items().*item)->trigger();
    for (const char* window : {"orvane::TMemList", "orvane::TLogList", "orvane::TDXList"})
        ASSERT_NE(ShownWindow(window), nullptr) << window;

    p.items().exit->trigger();
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) open << QLatin1String(w->metaObject()->className());
    EXPECT_EQ(open, QStringList{});
}

}  // namespace
}  // namespace orvane
