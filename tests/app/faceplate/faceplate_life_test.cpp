/*
 * Tests of the panel window's lifetime: closing, saving and restoring its position in ORVSET.INI,
 * placing it on the screens, the simulated receiver's start frequency, and how boxes are shown.
 * Most tests build a PanelOnSimulator, drive the window's handlers directly, then check the
 * commands the simulator received, the settings file in the work folder and the boxes the scripted
 * dialogs recorded. The last test builds the program state and window by hand so that its own
 * dialogs can watch the start-up banner.
 */
#include "app/panel_dialogs.h"
#include "app/window_placement.h"
#include "common/banner.h"
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"
#include "support/fault_injection.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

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
        // close() reports whether the window closed: it refuses while the receiver scans, asks
        // nothing, and the link stays up only in that case.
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
    // Closing with the tape armed sends exactly one command, TF, before the link closes.
    EXPECT_EQ(p.commands(), QList<QByteArray>{"TF\r"});
    EXPECT_FALSE(p.state->linkState.isOpen());
}

// The line of a key in the settings file, with its line end (empty when there is none).
QByteArray Line(const QByteArray& file, const QByteArray& key) {
    // The key must follow a line end, so a key on the file's first line is not found. With
    // "\r\nXPOS=  40\r\n", at is 0, the next line end is at 11, and mid(2, 11) gives "XPOS=
    // 40\r\n" with its line end.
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
        // The key is rewritten in place, not appended a second time.
        EXPECT_EQ(file.count("XPOS="), 1);
    }
}

TEST(FacePlateLife, SettingsThatCannotBeSavedAtCloseLeaveTheFileWholeWithAMessage) {
    PanelOnSimulator p(2, "XPOS=  12\r\nYPOS=  34\r\n");
    const QByteArray before = p.dir.read(QStringLiteral("ORVSET.INI"));
    p.window->move(40, 35);
    {
        // Writes are capped at 16 bytes while the settings are saved, so the save fails part-way;
        // the test expects the old file intact and one error box naming it.
        const test::FileSizeLimit diskFull(16);
        p.window->FormDestroy();
    }
    EXPECT_EQ(p.dir.read(QStringLiteral("ORVSET.INI")), before);
    ASSERT_EQ(p.dialogs.asked().size(), 1);
    EXPECT_EQ(p.dialogs.asked()[0].kind, BoxKind::Error);
    EXPECT_TRUE(p.dialogs.asked()[0].text.contains(QStringLiteral("ORVSET.INI")))
        << p.dialogs.asked()[0].text.toStdString();
}

TEST(FacePlateLife, PlaceOnScreenKeepsTheWholeWindowOnAScreen) {
    // The point given and returned is the client's corner; the frame must fit too. Far right: x =
    // 1024 - (429 + 4 right border) = 591; title bar above the top: y = 0 + 24.
    const QSize client(429, 280);
    const QMargins frame(4, 24, 4, 4);  // a title bar 24 pixels high
    const QList<QRect> one{{0, 0, 1024, 768}};
    const QList<QRect> two{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    struct Case {
        const char* name;
        QPoint saved;
        QList<QRect> screens;
        QPoint placed;
    } cases[] = {
        {"where it was left", {40, 35}, one, {40, 35}},
        {"title bar above the screen", {40, 0}, one, {40, 24}},
        {"far off to the right and below", {99999, 99999}, one, {1024 - 433, 768 - 284}},
        {"off the left edge", {-300, 100}, one, {4, 100}},
        {"on the second screen", {1500, 600}, two, {1500, 600}},
        {"mostly on the second screen", {900, 100}, two, {1028, 100}},
        {"below the smaller first screen", {100, 900}, two, {100, 768 - 284}},
        {"no screen known", {99999, 5}, {}, {99999, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnScreen(c.saved, client, frame, c.screens), c.placed);
    }
}

TEST(FacePlateLife, TheSavedCornerIsWhereTheWindowComesBackAndAlwaysOnTheScreen) {
    PanelOnSimulator first(2, "XPOS=  60\r\nYPOS=  45\r\n");
    EXPECT_EQ(first.window->geometry().topLeft(), QPoint(60, 45));
    first.window->FormDestroy();
    const QByteArray saved = first.dir.read(QStringLiteral("ORVSET.INI"));
    EXPECT_EQ(Line(saved, "XPOS"), "XPOS=  60\r\n");
    EXPECT_EQ(Line(saved, "YPOS"), "YPOS=  45\r\n");

    // An impossible saved corner still yields a frame wholly inside the available area of the
    // window's screen.
    PanelOnSimulator far(2, "XPOS=99999\r\nYPOS=99999\r\n");
    const QRect screen = far.window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(far.window->frameGeometry()))
        << far.window->frameGeometry().x() << "," << far.window->frameGeometry().y();
}

TEST(FacePlateLife, TheSimulatedReceiverStartsOnTheFrequencyOfSimKhz) {
    struct Case {
        const char* simKhz;
        QString shown;
    } cases[] = {
        {"9580", " 9580.00"},
        {"15345.5", "15345.50"},
        {"45000", " 5975.00"},  // not shortwave: the simulator's own start
        {"", " 5975.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simKhz);
        // The SIMKHZ line is appended after the ordinary settings for the simulated R8A.
        const QByteArray text =
            test::SettingsFileText(2, "sim:r8a") + "SIMKHZ=" + c.simKhz + "\r\n";
        PanelOnSimulator p(test::CustomSettings{text, "sim:r8a"});
        p.window->UpdateDisplay();
        EXPECT_EQ(p.freqText(), c.shown);
    }
}

TEST(FacePlateLife, ThePanelsDialogDoorPassesEveryBoxOnAndThenFocusesThePanel) {
    ScriptedDialogs boxes;
    int after = 0;
    PageSetup setup;
    // The door forwards each call to the scripted boxes and then runs the callback, which counts
    // calls here.
    PanelDialogs door(boxes, setup, [&after] { ++after; });
    boxes.answer(Answer::No);
    EXPECT_EQ(door.messageBox(BoxKind::Confirm, QStringLiteral("Save?")), Answer::No);
    boxes.chooseFile(QStringLiteral("/tmp/x.MEM"));
    EXPECT_EQ(door.fileDialog({}), std::optional<QString>(QStringLiteral("/tmp/x.MEM")));
    boxes.choose(ErrorChoice::Retry);
    EXPECT_EQ(door.abortRetryIgnore(QStringLiteral("Write error"), QString()), ErrorChoice::Retry);
    PrintRequest print;
    // No print answer was scripted, so the print dialog reports false.
    EXPECT_FALSE(door.printDialog(print));
    PageSetup landscape;
    landscape.landscape = true;
    boxes.pageSetup(landscape);
    EXPECT_TRUE(door.pageSetupDialog(setup));
    EXPECT_TRUE(setup.landscape);
    // Five boxes were asked through the door, and the callback ran once after each of them.
    EXPECT_EQ(boxes.asked().size(), 5);
    EXPECT_EQ(after, 5);
}

// Records every box with whether the start-up banner was on the screen at that moment.
class BannerWatchingDialogs final : public Dialogs {
public:
    // Every message box is answered Ok after recording its text and whether the banner showed.
    Answer messageBox(BoxKind, const QString& text, const QString&) override {
        asked << text;
        bannerShown << BannerShown();
        return Answer::Ok;
    }
    std::optional<QString> fileDialog(const FileDialogRequest&) override { return std::nullopt; }
    bool printDialog(PrintRequest&) override { return false; }

    // Looks at every top-level widget for one that is a TBanner and visible.
    static bool BannerShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TBanner*>(w) && w->isVisible()) return true;
        return false;
    }
    QStringList asked;
    QList<bool> bannerShown;
};

TEST(FacePlateLife, ADamagedDatabaseIsReportedWithTheBannerClosed) {
    test::ScopedWorkDir dir;
    dir.write(QStringLiteral("ORVSET.INI"), test::SettingsFileText(2, "sim:r8a"));
    // Both database files are damaged; only the first report is checked for its file name.
    dir.write(QStringLiteral("SWBCGIDE.DAT"), QByteArray("damaged"));
    dir.write(QStringLiteral("STATIONS.DAT"), QByteArray("damaged"));
    FakeClock clock;
    test::SettingsFilePorts ports(clock);
    ProgramState state(clock, ports.factory);
    BannerWatchingDialogs dialogs;
    TFacePlate window(state, dialogs);
    window.FormShow();
    window.pollTimer()->stop();
    ASSERT_FALSE(dialogs.asked.isEmpty()) << "the damaged file is reported";
    EXPECT_TRUE(dialogs.asked[0].contains("SWBCGIDE.DAT")) << dialogs.asked[0].toStdString();
    // Each recorded box was shown while no banner was visible.
    EXPECT_EQ(dialogs.bannerShown, QList<bool>(dialogs.asked.size(), false));
    // The banner is also gone once the window has been shown.
    EXPECT_FALSE(BannerWatchingDialogs::BannerShown());
}

}  // namespace
}  // namespace orvane
