#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::PanelOnSimulator;

TEST(FacePlateLife, ClosingWhileTheReceiverScansKeepsTheWindowOpenWithoutAMessage) {
    for (const bool scanning : {true, false}) {
        SCOPED_TRACE(scanning ? "scanning" : "not scanning");
        PanelOnSimulator p;
        if (scanning) {
            p.sim().setScanning(true);
            p.window->UpdateDisplay();
            ASSERT_TRUE(p.state->panel.RxScan);
        }
        EXPECT_EQ(p.window->close(), !scanning);
        EXPECT_TRUE(p.dialogs.asked().isEmpty());
        EXPECT_EQ(p.state->linkState.isUp(), scanning) << "the link closes with the window";
    }
}

TEST(FacePlateLife, ClosingWithTapeVoxArmedSwitchesTheTapeOff) {
    PanelOnSimulator p;
    p.window->TapeBtnClick();
    ASSERT_TRUE(p.sim().simulator().tapeOn());
    p.clear();
    EXPECT_TRUE(p.window->FormCloseQuery());
    EXPECT_EQ(p.commands(), QList<QByteArray>{"TF\r"});
    EXPECT_FALSE(p.state->linkState.isOpen());
}

// The line of a key in the settings file, with its line end (empty when there is none).
QByteArray Line(const QByteArray& file, const QByteArray& key) {
    const qsizetype at = file.indexOf("\r\n" + key + '=');
    if (at < 0) return {};
    return file.mid(at + 2, file.indexOf("\r\n", at + 2) - at);
}

TEST(FacePlateLife, TheWindowPositionIsSavedUnlessMinimised) {
    struct Case {
        const char* name;
        QPoint at;
        bool minimised;
        QByteArray xpos;
        QByteArray ypos;
    } cases[] = {
        {"on screen", {40, 35}, false, "XPOS=  40\r\n", "YPOS=  35\r\n"},
        {"off the left edge", {-20, 35}, false, "XPOS=   0\r\n", "YPOS=  35\r\n"},
        {"off the top edge", {40, -7}, false, "XPOS=  40\r\n", "YPOS=   0\r\n"},
        {"minimised", {-20, -7}, true, "XPOS=  12\r\n", "YPOS=  34\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelOnSimulator p(2, "XPOS=  12\r\nYPOS=  34\r\n");
        EXPECT_EQ(p.window->pos(), QPoint(12, 34)) << "placed where it was left";
        p.window->move(c.at);
        if (c.minimised) p.window->setWindowState(Qt::WindowMinimized);
        p.window->FormDestroy();
        const QByteArray file = p.dir.read(QStringLiteral("ORVSET.INI"));
        EXPECT_EQ(Line(file, "XPOS"), c.xpos);
        EXPECT_EQ(Line(file, "YPOS"), c.ypos);
        EXPECT_EQ(file.count("XPOS="), 1);
    }
}

}  // namespace
}  // namespace orvane
