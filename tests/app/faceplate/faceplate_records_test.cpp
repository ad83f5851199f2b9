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
        const char* item;
        const char* button;  // the speed button that does the same, or nullptr
        const char* window;
    };
    const Case cases[] = {
        {"Showlist1", nullptr, "orvane::TMemList"},
        {"Showlog1", "LogBtn", "orvane::TLogList"},
        {"DXshows1", "DXBtn", "orvane::TDXList"},
    };
    for (const Case& c : cases) {
        for (const bool byButton : {false, true}) {
            if (byButton && !c.button) continue;
            SCOPED_TRACE(std::string(c.item) + (byButton ? " (button)" : " (menu)"));
            test::PanelOnSimulator p;
            p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
            p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
            EXPECT_EQ(ShownWindow(c.window), nullptr);
            if (byButton) {
                auto* button = qobject_cast<QToolButton*>(p.control(c.button));
                ASSERT_NE(button, nullptr);
                button->click();
            } else {
                QAction* item = p.window->action(QLatin1String(c.item));
                ASSERT_NE(item, nullptr);
                item->trigger();
            }
            EXPECT_NE(ShownWindow(c.window), nullptr);
        }
    }
}

}  // namespace
}  // namespace orvane
