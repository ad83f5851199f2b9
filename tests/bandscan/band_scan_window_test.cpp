#include "bandscan/band_scan_window.h"
#include "bandscan/sweep_file.h"
#include "memories/memory_table.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "schedule/band_table.h"
#include "schedule/schedule_fixture.h"
#include "settings/settings.h"
#include "shell/key_router.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace orvane {
namespace {

class NoRefresh final : public PanelRefresh {
public:
    void RefreshPanel() override {}
};

// The window on the in-process simulated R8A with two carriers on 49 m, in a temporary folder.
struct WindowFixture {
    WindowFixture() {
        settings.port = 1;
        settings.radio = ReceiverModel::R8A;
        settings.winBuffer = 1;
        settings.antenna = 1;
        settings.time = 0.0;
        R8Simulator& rx = ports.simulator(QStringLiteral("sim:r8a")).simulator();
        rx.setBandSignal(5975000, 180);
        rx.setBandSignal(6000000, 120);
        rx.dialFrequency(5990000);
        link.OpenLink();
        receiver.ReadStatus();
    }
    R8Simulator& rx() { return ports.simulator(QStringLiteral("sim:r8a")).simulator(); }
    // Lets the window's timer run, moving the fake clock with the real one, until the sweep ends.
    void runSweep() {
        for (int i = 0; i < 5000 && sweep.running(); ++i) {
            clock.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QCoreApplication::processEvents();
        }
    }

    // Lets the sweep run until the pass being read holds that many readings.
    void runUntilRead(std::size_t readings) {
        for (int i = 0; i < 5000 && sweep.running() && sweep.pass().readings.size() < readings;
             ++i) {
            clock.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QCoreApplication::processEvents();
        }
    }
    // The sweeps of today's day file.
    std::vector<SweepPass> daySweeps() {
        QFile day(dir.file(BandScanFileName(QDate(2026, 12, 14))));
        if (!day.open(QIODevice::ReadOnly)) return {};
        return ParseBandScanFile(day.readAll(), day.fileName()).sweeps;
    }
    // Typed limits over 49 m's two carriers, at the shortest dwell.
    void chooseLimits(TBandScan& w, int passes = BandSweep::kUntilStopped) {
        w.rangeList().setCurrentIndex(w.limitsRow());
        w.fromBox().setValue(5950);
        w.toBox().setValue(6020);
        w.dwellBox().setValue(kDwellMinMs);
        w.passesBox().setValue(passes);
    }

    test::ScopedWorkDir dir;
    MemoryProfile ini{QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n")};
    FakeClock clock{QDateTime(QDate(2026, 12, 14), QTime(20, 30), Qt::UTC)};
    DevicePortFactory ports{ini, clock};
    Settings settings;
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
    NoRefresh refresh;
    Receiver receiver{link, panel, clock, refresh};
    BandSweep sweep{receiver, clock};
    std::unique_ptr<ScheduleDatabase> db = test::ScheduleBuilder()
                                               .add(2000, 2100, 0, QStringLiteral("BBC"), 5975)
                                               .add(2000, 2100, 0, QStringLiteral("Silent"), 5960)
                                               .build();
    MemoryTable memories;
    ScriptedDialogs dialogs;
    test::FaultyFileOps files;
    int refreshes = 0;
    TBandScan window{BandScanParts{sweep,
                                   panel,
                                   *db,
                                   memories,
                                   settings,
                                   clock,
                                   dialogs,
                                   files,
                                   dir.path(),
                                   [this] { ++refreshes; },
                                   {}}};
};

// Opens on the tuned frequency's band with its raster and the default dwell; Enter sweeps typed
// limits; the pass is kept in the day file, marked from the schedule and stacked; a click on a
// peak tunes the receiver there.
TEST(BandScanWindow, SweepsMarksKeepsAndTunesByClick) {
    WindowFixture f;
    TBandScan& w = f.window;
    EXPECT_EQ(w.windowTitle(), "Band Scan");
    EXPECT_EQ(BandName(w.rangeList().currentIndex()).trimmed(), "49m");
    EXPECT_DOUBLE_EQ(w.stepBox().value(), 5.0);
    EXPECT_EQ(w.dwellBox().value(), kDwellFastAgcMs);
    f.panel.AgcIndex = 1;  // slow AGC: the window opens with the longer dwell
    w.Opening();
    EXPECT_EQ(w.dwellBox().value(), kDwellSlowAgcMs);

    w.rangeList().setCurrentIndex(w.limitsRow());
    w.findChildren<QDoubleSpinBox*>()[0]->setValue(5950);
    w.findChildren<QDoubleSpinBox*>()[1]->setValue(6020);
    w.dwellBox().setValue(kDwellMinMs);
    w.show();
    QTest::keyClick(&w, Qt::Key_Return);
    ASSERT_TRUE(f.sweep.running());
    f.runSweep();
    ASSERT_FALSE(f.sweep.running());
    EXPECT_TRUE(f.dialogs.messages().isEmpty()) << qPrintable(f.dialogs.messages().join("|"));
    EXPECT_EQ(f.rx().frequencyHz(), 5990000);  // back where it was

    BandScanPicture& picture = w.pictureWidget().picture;
    EXPECT_EQ(picture.stacked(), 1);
    EXPECT_TRUE(w.statusLine().text().startsWith("1 sweep stacked"))
        << qPrintable(w.statusLine().text());
    ASSERT_EQ(picture.steps().size(), 15u);
    EXPECT_EQ(picture.describe(5), "5975.00 kHz  S9+12  BBC");
    EXPECT_EQ(picture.describe(2), "5960.00 kHz  S0  scheduled, not heard: Silent");
    EXPECT_EQ(picture.describe(10), "6000.00 kHz  S8  heard, not scheduled");

    QFile day(f.dir.file(BandScanFileName(QDate(2026, 12, 14))));
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    const BandScanLoad load = ParseBandScanFile(day.readAll(), day.fileName());
    ASSERT_EQ(load.sweeps.size(), 1u);
    EXPECT_EQ(load.sweeps[0].readings.size(), 15u);

    // A click on the 5975 kHz step tunes the receiver there; the keyboard does the same.
    BandPictureWidget& pic = w.pictureWidget();
    pic.resize(300, 200);
    const int x = int((5 + 0.5) * pic.width() / 15);
    QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(x, 100));
    EXPECT_EQ(f.rx().frequencyHz(), 5975000);
    EXPECT_GE(f.refreshes, 2);
    pic.setFocus();
    QTest::keyClick(&pic, Qt::Key_Right);
    QTest::keyClick(&pic, Qt::Key_Return);
    EXPECT_EQ(f.rx().frequencyHz(), 5980000);
}

// A click during a sweep stops it and leaves the receiver on the clicked step.
TEST(BandScanWindow, AClickStopsTheSweep) {
    WindowFixture f;
    TBandScan& w = f.window;
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.findChildren<QDoubleSpinBox*>()[0]->setValue(5950);
    w.findChildren<QDoubleSpinBox*>()[1]->setValue(6020);
    w.passesBox().setValue(BandSweep::kUntilStopped);
    w.show();
    w.StartSweep();
    ASSERT_TRUE(f.sweep.running());
    w.TuneToStep(5);
    EXPECT_FALSE(f.sweep.running());
    EXPECT_EQ(f.rx().frequencyHz(), 5975000);
    EXPECT_TRUE(w.statusLine().text().contains("stacked"));
}

// A tune by the listener during a sweep (the keypad's Enter tunes through the receiver as this
// does) ends the sweep; its end does not take the receiver back.
TEST(BandScanWindow, TheListenersTuneEndsTheSweep) {
    WindowFixture f;
    TBandScan& w = f.window;
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.passesBox().setValue(BandSweep::kUntilStopped);
    w.show();
    w.StartSweep();
    ASSERT_TRUE(f.sweep.running());
    f.receiver.Tune(9580);
    EXPECT_FALSE(f.sweep.running());
    EXPECT_TRUE(w.statusLine().text().contains("stacked")) << qPrintable(w.statusLine().text());
    for (int i = 0; i < 50; ++i) {
        f.clock.advance(10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f.rx().frequencyHz(), 9580000);
}

// With the keyboard in the picture, the cursor keys and Enter are the picture's, never the main
// window's shortcuts for the same keys (which step the receiver).
TEST(BandScanWindow, ThePictureKeepsItsCursorKeys) {
    WindowFixture f;
    TBandScan& w = f.window;
    QWidget main;
    int stepped = 0;
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Right),
          QKeySequence(Qt::CTRL | Qt::Key_Right), QKeySequence(Qt::Key_Return)}) {
        auto* item = new QAction(&main);
        item->setShortcut(key);
        QObject::connect(item, &QAction::triggered, [&stepped] { ++stepped; });
        main.addAction(item);
    }
    KeyRouter router(main);
    main.show();
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.findChildren<QDoubleSpinBox*>()[0]->setValue(5950);
    w.findChildren<QDoubleSpinBox*>()[1]->setValue(6020);
    w.dwellBox().setValue(kDwellMinMs);
    w.show();
    w.StartSweep();
    f.runSweep();
    ASSERT_FALSE(f.sweep.running());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    BandPictureWidget& pic = w.pictureWidget();
    pic.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &pic);
    QTest::keyClick(&pic, Qt::Key_Right);
    QTest::keyClick(&pic, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&pic, Qt::Key_Left);
    EXPECT_EQ(pic.picture.cursor(), 10);
    QTest::keyClick(&pic, Qt::Key_Return);
    EXPECT_EQ(stepped, 0);
    EXPECT_EQ(f.rx().frequencyHz(), 6000000);
}

// Tab and Shift+Tab move between the window's own fields, never to the main window's items for
// the same keys (its window cycle), typed at the field that has the keyboard.
TEST(BandScanWindow, TabMovesBetweenItsOwnFields) {
    WindowFixture f;
    TBandScan& w = f.window;
    QWidget main;
    int cycled = 0;
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Backtab)}) {
        auto* item = new QAction(&main);
        item->setShortcut(key);
        QObject::connect(item, &QAction::triggered, [&cycled] { ++cycled; });
        main.addAction(item);
    }
    KeyRouter router(main);
    main.show();
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.fromBox().setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    } steps[] = {
        {Qt::Key_Tab, {}, &w.toBox()},
        {Qt::Key_Tab, {}, &w.stepBox()},
        {Qt::Key_Backtab, Qt::ShiftModifier, &w.toBox()},
        {Qt::Key_Tab, Qt::ShiftModifier, &w.fromBox()},
    };
    for (const auto& step : steps) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, step.key, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), step.to)
            << qPrintable(QApplication::focusWidget()->accessibleName());
        EXPECT_TRUE(w.isActiveWindow());
    }
    EXPECT_EQ(cycled, 0);
}

// The picture exported: its readings as CSV (with the level in words and the stations), the
// picture as PNG and PDF at the window's size; a failed write changes nothing and says so.
TEST(BandScanWindow, ExportsTheReadingsAndThePicture) {
    WindowFixture f;
    TBandScan& w = f.window;
    w.ExportPicture();
    EXPECT_EQ(f.dialogs.messages(), QStringList{"There is no sweep to export yet: sweep first."});
    f.dialogs.clear();
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.fromBox().setValue(5950);
    w.toBox().setValue(6020);
    w.dwellBox().setValue(kDwellMinMs);
    w.show();
    w.StartSweep();
    f.runSweep();
    ASSERT_FALSE(f.sweep.running());
    w.pictureWidget().resize(640, 300);

    const QString csvPath = f.dir.file("scan.csv");
    f.dialogs.chooseFile(csvPath);
    w.ExportPicture();
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 17);  // the header, 15 readings, the empty end
    EXPECT_EQ(lines[0], "UTC,kHz,Reading,Level,Stations\r");
    EXPECT_EQ(lines[1 + 5].left(20), "2026-12-14 20:30:00,");
    EXPECT_TRUE(lines[1 + 5].endsWith(",5975.00,180,S9+12,BBC\r")) << lines[6].constData();
    EXPECT_TRUE(lines[1 + 2].endsWith(",5960.00,0,S0,\"scheduled, not heard: Silent\"\r"))
        << lines[3].constData();
    EXPECT_TRUE(lines[1 + 10].endsWith(",6000.00,120,S8,\"heard, not scheduled\"\r"))
        << lines[11].constData();

    const QString pngPath = f.dir.file("scan.png");
    f.dialogs.chooseFile(pngPath);
    w.ExportPicture();
    QImage png;
    ASSERT_TRUE(png.load(pngPath));
    EXPECT_EQ(png.size(), QSize(640, 300));
    // the same painting as the window's
    QImage shown(640, 300, QImage::Format_RGB32);
    QPainter painter(&shown);
    w.pictureWidget().picture.paint(painter, shown.rect());
    painter.end();
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown);

    const QString pdfPath = f.dir.file("scan.pdf");
    f.dialogs.chooseFile(pdfPath);
    w.ExportPicture();
    QFile pdf(pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_TRUE(f.dialogs.messages().isEmpty()) << qPrintable(f.dialogs.messages().join("|"));

    // A full disk: the old file stays as it was, and the listener is told.
    f.files.failWrites = true;
    f.dialogs.chooseFile(csvPath);
    csv.close();
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
    csv.write("old\r\n");
    csv.close();
    w.ExportPicture();
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), "old\r\n");
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains("could not be written"));
    EXPECT_TRUE(f.dialogs.messages()[0].contains("Nothing was changed."));
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // no leftovers
}

// A day's earlier sweeps come into the stacked picture, marked from the schedule at their time;
// a damaged line is named and left out, the sweeps of another range are counted.
TEST(BandScanWindow, ShowsTheSweepsOfAnEarlierDay) {
    WindowFixture f;
    TBandScan& w = f.window;
    QByteArray bytes = BandScanFileHeader();
    const auto sweep = [&bytes](const char* time, int bbc) {
        for (int step = 0; step < 15; ++step) {
            const double kHz = 5950 + 5 * step;
            bytes += QByteArray(time) + ',' + QByteArray::number(kHz, 'f', 2) + ',' +
                     QByteArray::number(kHz == 5975 ? bbc : 0) + "\r\n";
        }
    };
    bytes += "2026-12-13 20:00:00,9500.00,40\r\n2026-12-13 20:00:01,9505.00,0\r\n";
    sweep("2026-12-13 20:10:00", 180);
    bytes += "2026-12-13 20:2\r\n";  // line 19: cut short
    sweep("2026-12-13 20:20:00", 200);
    {
        QFile day(f.dir.file(BandScanFileName(QDate(2026, 12, 13))));
        ASSERT_TRUE(day.open(QIODevice::WriteOnly));
        day.write(bytes);
    }
    w.Opening();
    ASSERT_EQ(w.dayList().count(), 1);
    EXPECT_EQ(w.dayList().currentText(), "2026-12-13");
    w.LoadDay(QDate(2026, 12, 13));

    BandScanPicture& picture = w.pictureWidget().picture;
    EXPECT_EQ(picture.stacked(), 2);
    ASSERT_EQ(picture.steps().size(), 15u);
    EXPECT_EQ(picture.describe(5), "5975.00 kHz  S9+24  BBC");
    EXPECT_EQ(picture.describe(2), "5960.00 kHz  S0  scheduled, not heard: Silent");
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.asked()[0].kind, BoxKind::Warning);
    EXPECT_TRUE(f.dialogs.messages()[0].contains("1 damaged line(s) skipped, the first at line 19"))
        << qPrintable(f.dialogs.messages()[0]);
    EXPECT_TRUE(w.statusLine().text().startsWith(
        "2 sweeps stacked, 5950.00 - 6020.00 kHz from 2026-12-13 (1 sweep(s) of other ranges"))
        << qPrintable(w.statusLine().text());

    // A sweep afterwards starts a picture of its own.
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.fromBox().setValue(5950);
    w.toBox().setValue(6020);
    w.dwellBox().setValue(kDwellMinMs);
    w.StartSweep();
    f.runSweep();
    EXPECT_EQ(picture.stacked(), 1);
    EXPECT_EQ(w.dayList().count(), 2);  // today's file is there now

    f.dialogs.clear();
    w.LoadDay(QDate(2026, 12, 1));  // no such file
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains("could not be read"));
    EXPECT_EQ(picture.stacked(), 1);
}

// A value typed out of range stays as typed, and Start refuses it with a message that says the
// range; nothing is swept.
TEST(BandScanWindow, TypedValuesOutOfRangeAreRefusedAsTyped) {
    WindowFixture f;
    TBandScan& w = f.window;
    w.rangeList().setCurrentIndex(w.limitsRow());
    w.show();
    const struct {
        QAbstractSpinBox* box;
        const char* typed;
        const char* says;
    } cases[] = {
        {&w.fromBox(), "99999", "99999.00 kHz is outside the receiver's range"},
        {&w.toBox(), "0", "0.00 kHz is outside the receiver's range"},
        {&w.stepBox(), "0", "The step must be more than 0 kHz."},
        {&w.dwellBox(), "99999", "The dwell must be between 20 and 10000 ms."},
        {&w.passesBox(), "10000", "The passes must be between 1 and 9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.fromBox().setValue(5950);
        w.toBox().setValue(6020);
        w.stepBox().setValue(5);
        w.dwellBox().setValue(kDwellMinMs);
        w.passesBox().setValue(1);
        f.dialogs.clear();
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClicks(c.box, QLatin1String(c.typed));
        w.setFocus();  // the box ends its edit
        EXPECT_TRUE(c.box->text().startsWith(QLatin1String(c.typed))) << qPrintable(c.box->text());
        w.StartSweep();
        EXPECT_FALSE(f.sweep.running());
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.dialogs.messages()[0].contains(QLatin1String(c.says)))
            << qPrintable(f.dialogs.messages()[0]);
        EXPECT_TRUE(c.box->text().startsWith(QLatin1String(c.typed))) << qPrintable(c.box->text());
    }
}

// The range, limits, dwell and passes of the last sweep come back in the next session's window
// from the settings file; the window then opens on them, not on the tuned band.
TEST(BandScanWindow, KeepsItsChoicesInTheSettingsFile) {
    WindowFixture f;
    MemoryProfile ini;
    int vfoReads = 0;
    const auto parts = [&f, &ini, &vfoReads] {
        return BandScanParts{f.sweep,
                             f.panel,
                             *f.db,
                             f.memories,
                             f.settings,
                             f.clock,
                             f.dialogs,
                             f.files,
                             f.dir.path(),
                             {},
                             [&vfoReads](double& a, double& b) {
                                 ++vfoReads;
                                 a = 7300;
                                 b = 7400;
                                 return true;
                             },
                             &ini};
    };
    {
        TBandScan first(parts());
        EXPECT_EQ(BandName(first.rangeList().currentIndex()).trimmed(), "49m");
        first.rangeList().setCurrentIndex(first.limitsRow());
        first.fromBox().setValue(9900);
        first.toBox().setValue(9999);
        first.stepBox().setValue(2.5);
        first.dwellBox().setValue(400);
        first.passesBox().setValue(BandSweep::kUntilStopped);
        first.StartSweep();
        ASSERT_TRUE(f.sweep.running());
        first.StopSweep();
    }
    TBandScan next(parts());
    next.Opening();
    EXPECT_EQ(next.rangeList().currentIndex(), next.limitsRow());
    EXPECT_DOUBLE_EQ(next.fromBox().value(), 9900);
    EXPECT_DOUBLE_EQ(next.toBox().value(), 9999);
    EXPECT_DOUBLE_EQ(next.stepBox().value(), 2.5);
    EXPECT_EQ(next.dwellBox().value(), 400);
    EXPECT_EQ(next.passesBox().value(), BandSweep::kUntilStopped);

    // A band kept: the window follows the tuned frequency's band, as without a kept range.
    next.rangeList().setCurrentIndex(0);
    next.StartSweep();
    next.StopSweep();
    TBandScan third(parts());
    third.Opening();
    EXPECT_EQ(BandName(third.rangeList().currentIndex()).trimmed(), "49m");
    EXPECT_EQ(third.dwellBox().value(), 400);

    // The VFOs kept: read when the window opens, never while the program starts.
    third.rangeList().setCurrentIndex(third.vfoRow());
    third.StartSweep();
    third.StopSweep();
    vfoReads = 0;
    TBandScan fourth(parts());
    EXPECT_EQ(fourth.rangeList().currentIndex(), fourth.vfoRow());
    EXPECT_EQ(vfoReads, 0);
    fourth.Opening();
    EXPECT_EQ(vfoReads, 1);
    EXPECT_DOUBLE_EQ(fourth.toBox().value(), 7400);
}

// A pass cut short, however it ends, keeps the readings it took: in the day file, in the picture
// (stacked, marked and named as cut short), and the message says why it ended in the
// listener's terms.
TEST(BandScanWindow, APassCutShortKeepsItsReadings) {
    const struct {
        const char* name;
        std::function<void(WindowFixture&)> cut;
        const char* message;  // part of the one message, or nothing
        BoxKind kind;
    } cases[] = {
        {"Stop", [](WindowFixture& f) { f.window.StopSweep(); }, nullptr, BoxKind::Information},
        {"Esc", [](WindowFixture& f) { QTest::keyClick(&f.window, Qt::Key_Escape); }, nullptr,
         BoxKind::Information},
        {"a tune", [](WindowFixture& f) { f.receiver.Tune(9580); }, nullptr, BoxKind::Information},
        {"the link lost",
         [](WindowFixture& f) {
             f.ports.simulator(QStringLiteral("sim:r8a")).setVanished(true);
             f.runSweep();
         },
         "The link to the receiver was lost at 5980.00 kHz: the band sweep stopped. The "
         "readings so far are kept.",
         BoxKind::Error},
        {"Disconnect",
         [](WindowFixture& f) {
             f.link.CloseLink();
             f.runSweep();
         },
         "The receiver was disconnected at 5980.00 kHz: the band sweep stopped. The readings so "
         "far are kept.",
         BoxKind::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        TBandScan& w = f.window;
        f.chooseLimits(w);
        w.show();
        w.StartSweep();
        f.runUntilRead(6);
        ASSERT_EQ(f.sweep.pass().readings.size(), 6u);
        c.cut(f);
        ASSERT_FALSE(f.sweep.running());

        const std::vector<SweepPass> kept = f.daySweeps();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].readings.size(), 6u);
        EXPECT_DOUBLE_EQ(kept[0].readings.back().kHz, 5975.0);
        const BandScanPicture& picture = w.pictureWidget().picture;
        EXPECT_EQ(picture.stacked(), 1);
        ASSERT_NE(picture.newest(), nullptr);
        EXPECT_TRUE(picture.newest()->cutShort);
        EXPECT_EQ(picture.describe(5), "5975.00 kHz  S9+12  BBC");  // marked as it was read
        EXPECT_TRUE(w.statusLine().text().contains("the newest cut short at 5975.00 kHz"))
            << qPrintable(w.statusLine().text());
        if (c.message) {
            ASSERT_EQ(f.dialogs.asked().size(), 1);
            EXPECT_EQ(f.dialogs.asked()[0].text, c.message);
            EXPECT_EQ(f.dialogs.asked()[0].kind, c.kind);
        } else {
            EXPECT_TRUE(f.dialogs.messages().isEmpty())
                << qPrintable(f.dialogs.messages().join("|"));
        }
    }
}

// Enter while a sweep runs (Start is the default button) leaves the pass going: it is neither
// thrown away nor started again.
TEST(BandScanWindow, EnterDuringASweepDoesNotRestartIt) {
    WindowFixture f;
    TBandScan& w = f.window;
    f.chooseLimits(w, 1);
    w.show();
    QTest::keyClick(&w, Qt::Key_Return);
    f.runUntilRead(6);
    ASSERT_EQ(f.sweep.pass().readings.size(), 6u);
    for (QWidget* to : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&w.fromBox())})
        QTest::keyClick(to, Qt::Key_Return);
    EXPECT_TRUE(f.sweep.running());
    EXPECT_EQ(f.sweep.pass().readings.size(), 6u);
    f.runSweep();
    EXPECT_EQ(f.sweep.passesDone(), 1);
    EXPECT_EQ(f.daySweeps().size(), 1u);
}

// The export holds what the picture keeps and marks: during the second pass the first pass's
// readings with their stations, not the unfinished pass's readings without any.
TEST(BandScanWindow, TheExportMatchesThePicture) {
    WindowFixture f;
    TBandScan& w = f.window;
    f.chooseLimits(w, 2);
    w.show();
    w.StartSweep();
    for (int i = 0; i < 5000 && f.sweep.passesDone() < 1; ++i) {
        f.clock.advance(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
    }
    f.runUntilRead(3);
    ASSERT_TRUE(f.sweep.running());
    ASSERT_EQ(f.sweep.pass().readings.size(), 3u);
    const QString csvPath = f.dir.file("scan.csv");
    f.dialogs.chooseFile(csvPath);
    w.ExportPicture();
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 17);  // the header, the whole pass's 15 readings, the empty end
    EXPECT_TRUE(lines[1 + 5].endsWith(",5975.00,180,S9+12,BBC\r")) << lines[6].constData();
    EXPECT_TRUE(lines[15].endsWith(",6020.00,0,S0,\r")) << lines[15].constData();
}

// Choosing the VFOs' range and coming back leaves the typed limits as they were typed, and only
// they are kept as the typed ones.
TEST(BandScanWindow, TypedLimitsStayApartFromTheVfos) {
    WindowFixture f;
    MemoryProfile ini;
    const auto parts = [&f, &ini] {
        return BandScanParts{f.sweep,
                             f.panel,
                             *f.db,
                             f.memories,
                             f.settings,
                             f.clock,
                             f.dialogs,
                             f.files,
                             f.dir.path(),
                             {},
                             [](double& a, double& b) {
                                 a = 7300;
                                 b = 7400;
                                 return true;
                             },
                             &ini};
    };
    {
        TBandScan w(parts());
        w.rangeList().setCurrentIndex(w.limitsRow());
        w.fromBox().setValue(9900);
        w.toBox().setValue(9999);
        w.stepBox().setValue(2.5);
        w.rangeList().setCurrentIndex(w.vfoRow());
        EXPECT_DOUBLE_EQ(w.fromBox().value(), 7300);
        w.StartSweep();
        w.StopSweep();
        w.rangeList().setCurrentIndex(w.limitsRow());
        EXPECT_DOUBLE_EQ(w.fromBox().value(), 9900);
        EXPECT_DOUBLE_EQ(w.toBox().value(), 9999);
        EXPECT_DOUBLE_EQ(w.stepBox().value(), 2.5);
        w.rangeList().setCurrentIndex(w.vfoRow());
        w.StartSweep();
        w.StopSweep();
    }
    TBandScan next(parts());
    next.Opening();
    EXPECT_EQ(next.rangeList().currentIndex(), next.vfoRow());
    next.rangeList().setCurrentIndex(next.limitsRow());
    EXPECT_DOUBLE_EQ(next.fromBox().value(), 9900);
    EXPECT_DOUBLE_EQ(next.toBox().value(), 9999);
    EXPECT_DOUBLE_EQ(next.stepBox().value(), 2.5);
}

// A long status line wraps: the window keeps the width it had.
TEST(BandScanWindow, ALongStatusLineWraps) {
    WindowFixture f;
    TBandScan& w = f.window;
    w.show();
    QCoreApplication::processEvents();
    const int width = w.width();
    w.statusLine().setText(QString(40, QLatin1Char(' ')).replace(' ', "a long status line "));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.width(), width);
    EXPECT_LE(w.minimumSizeHint().width(), width);
}

// The axis names the first, middle and last step once each, told apart, inside the picture
// and apart from each other, however narrow the range.
TEST(BandScanPicture, AxisLabelsStayApartAndInside) {
    const auto range = [](double low, double step, int n) {
        std::vector<double> steps;
        for (int i = 0; i < n; ++i) steps.push_back(low + step * i);
        return steps;
    };
    const struct {
        std::vector<double> steps;
        QStringList texts;
    } cases[] = {
        {range(5900, 1, 3), {"5900", "5901", "5902"}},
        {range(5900, 5, 2), {"5900", "5905"}},
        {range(5900, 0.5, 5), {"5900", "5901", "5902"}},
        {range(5900, 0.01, 201), {"5900", "5901", "5902"}},
        {range(5900, 0.25, 3), {"5900.0", "5900.3", "5900.5"}},
        {range(5900, 1, 1), {"5900"}},
        {range(5950, 5, 15), {"5950", "5985", "6020"}},
    };
    QImage image(480, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const auto& c : cases) {
        BandScanPicture picture;
        picture.setSteps(c.steps);
        const auto labels = picture.AxisLabels(metrics, 0, image.width() - 1);
        QStringList texts;
        int end = -1;
        for (const auto& label : labels) {
            texts << label.text;
            EXPECT_GT(label.x, end) << qPrintable(label.text);
            end = label.x + metrics.horizontalAdvance(label.text);
            EXPECT_LE(end, image.width()) << qPrintable(label.text);
        }
        EXPECT_EQ(texts, c.texts);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().x, 0);
        // the last ends at the right edge
        if (labels.size() > 1) {
            EXPECT_EQ(end, image.width());
        }
    }
}

// A station's name over the last step stays inside the picture, and the R8's carrier picture
// has no S9 line.
TEST(BandScanPicture, NamesStayInsideAndCarriersHaveNoS9Line) {
    const std::vector<double> steps = {5950, 5955, 5960, 5965, 5970};
    const auto greenPixels = [&](int step) {
        BandScanPicture picture;
        picture.setSteps(steps);
        StepLabel label;
        label.kHz = steps[std::size_t(step)];
        label.mark = StepMark::OnAir;
        label.stations = {QStringLiteral("Radio Education")};
        picture.setLabels({label});
        QImage image(400, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        picture.paint(painter, image.rect());
        painter.end();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.green() > c.red() + 40 && c.green() > c.blue() + 40 ? 1 : 0;
            }
        return n;
    };
    const int first = greenPixels(0);
    ASSERT_GT(first, 0);
    EXPECT_GE(greenPixels(4), first * 9 / 10);

    const auto greyPixels = [&](bool carrierOnly) {
        BandScanPicture picture;
        picture.setSteps(steps);
        SweepPass pass;
        pass.carrierOnly = carrierOnly;
        for (double kHz : steps) pass.readings.push_back({0, kHz, 0});
        picture.setPass(pass);
        QImage image(400, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        picture.paint(painter, image.rect());
        painter.end();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(150, 150, 150) ? 1 : 0;
        return n;
    };
    EXPECT_GT(greyPixels(false), 0);
    EXPECT_EQ(greyPixels(true), 0);
}

// The picture of 100 stacked sweeps draws (the drawing's time is in bench/).
TEST(BandScanPicture, StacksAtMostAHundredSweeps) {
    BandScanPicture picture;
    std::vector<double> steps;
    for (int i = 0; i < 600; ++i) steps.push_back(5900 + 0.5 * i);
    picture.setSteps(steps);
    SweepPass pass;
    for (double kHz : steps) pass.readings.push_back({0, kHz, int(kHz) % 256});
    for (int i = 0; i < kMaxStackedSweeps + 5; ++i) picture.stack(pass);
    EXPECT_EQ(picture.stacked(), kMaxStackedSweeps);
    QImage image(800, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    picture.paint(painter, image.rect());
    painter.end();
    EXPECT_NE(image.pixel(400, 399), QColor(Qt::white).rgb());  // the stack reaches the bottom
}

}  // namespace
}  // namespace orvane
