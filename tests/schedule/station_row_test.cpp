/*
 * Tests painting, hit-testing, reading aloud and utility launching for rows of the station panel.
 * PaintStationRow draws into a plain QImage, and the result is judged by counting pixels of exact
 * colours. The row helpers are checked against fixed values. RunUtility runs in a scoped work
 * directory against a recording starter and scripted dialogs, so no process starts and no real
 * message box appears.
 */
#include "database/program_starter.h"
#include "fakes.h"
#include "schedule/station_row_painter.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane {
namespace {

// Counts only pixels exactly equal to the colour, so a glyph counts only when it is drawn without
// antialiasing.
int PixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

TEST(StationRow, MarkedRowsUseTheMarkColours) {
    StationRowColours colours;
    colours.windowText = QColor(0, 0, 0);
    colours.highlightText = QColor(255, 255, 255);
    // The value holds red in its low byte: 8388608 is 0x800000, so blue is 0x80 = 128 and red and
    // green are 0, as the next assertion checks.
    colours.mark = ColourFromWindowsRgb(8388608);   // navy
    colours.high = ColourFromWindowsRgb(16776960);  // aqua
    colours.background = QBrush(QColor(128, 128, 128));
    EXPECT_EQ(colours.mark, QColor(0, 0, 128));
    EXPECT_EQ(colours.high, QColor(0, 255, 255));

    // The fields are separated by tabs and padded with spaces, in the form the panel holds a row.
    const QString row = QStringLiteral("1200-1300\t mt    \tRadio Test               \tEu");
    const struct {
        bool marked;
        bool selected;
        QColor pen;
    } cases[] = {{false, false, colours.windowText},
                 {false, true, colours.highlightText},
                 {true, false, colours.mark},
                 {true, true, colours.high}};
    for (const auto& c : cases) {
        // The image is first filled with red, a colour no case uses, so any pixel left red was not
        // painted.
        QImage image(340, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        // Antialiased text would blend the pen with the grey background into colours that no case
        // counts.
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        PaintStationRow(painter, image.rect(), row, c.marked, c.selected, colours, ScreenScale{});
        painter.end();
        EXPECT_EQ(PixelsOf(image, Qt::red), 0);  // the whole row is filled
        // More than 20 pixels in this case's pen show that text was drawn. The inner loop checks
        // that no other case's pen appears.
        EXPECT_GT(PixelsOf(image, c.pen), 20) << c.marked << c.selected;
        for (const auto& other : cases) {
            if (other.pen != c.pen) {
                EXPECT_EQ(PixelsOf(image, other.pen), 0);
            }
        }
    }
}

TEST(StationRow, MarkedFlagsAndDoubleClicks) {
    PanelRows rows;
    rows.append({4, false});
    rows.append({9, true});
    EXPECT_FALSE(PanelRowMarked(rows, 0));
    EXPECT_TRUE(PanelRowMarked(rows, 1));
    // An index past either end, 2 or -1, reads as unmarked instead of failing.
    EXPECT_FALSE(PanelRowMarked(rows, 2));
    EXPECT_FALSE(PanelRowMarked(rows, -1));

    // At a scale of 1.5, each click border is tested on both sides: 113 against 114, then 191
    // against 192.
    const ScreenScale scale{1.5, 1.5};
    EXPECT_EQ(PanelClickActionAt(113, scale), PanelClickAction::FindFrequencies);  // < 114
    EXPECT_EQ(PanelClickActionAt(114, scale), PanelClickAction::None);
    EXPECT_EQ(PanelClickActionAt(192, scale), PanelClickAction::LogEntry);  // > 190.5 -> 191
    EXPECT_EQ(PanelClickActionAt(191, scale), PanelClickAction::None);
    EXPECT_EQ(
        PanelRowStationName(QStringLiteral("1200-1300\t mt    \tRadio Test               \tEu")),
        QStringLiteral("Radio Test"));
}

TEST(PanelRow, IsSpokenAsItsFieldsJoinedByCommas) {
    const struct {
        const char* row;
        const char* spoken;
    } cases[] = {
        {"2200-2300\t       \tChina Radio Int          \tS Asia",
         "2200-2300, China Radio Int, S Asia"},
        {"1200-1300\t mt    \tRadio Test               \tEu", "1200-1300, days mt, Radio Test, Eu"},
        {"0000-2400\t\tVOLMET Shannon\t", "0000-2400, VOLMET Shannon"},
        {"", ""},
    };
    // Each field is trimmed and empty fields are dropped. The second field gets "days " before it,
    // and an empty row is spoken as an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(PanelRowSpoken(QLatin1String(c.row)), QLatin1String(c.spoken)) << c.row;
}

TEST(RunUtility, StartsTheUtilityWithItsSwitch) {
    test::ScopedWorkDir dir;
    ScriptedDialogs dialogs;
    test::RecordingStarter starter;
    // The work directory has no orvaux file yet, so the start fails and one error box appears; its
    // text breaks the line with a carriage return.
    EXPECT_FALSE(RunUtility(starter, dialogs, QStringLiteral(" /i")));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("ERROR: ORVAUX.EXE\rFile not found or other error.")});
    dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
    // The first word is the switch, and the rest becomes one argument with its inner double space
    // and trailing space kept. " /p " gives the switch alone, with no empty argument.
    EXPECT_TRUE(RunUtility(starter, dialogs, QStringLiteral(" /p Radio  Test ")));
    EXPECT_TRUE(RunUtility(starter, dialogs, QStringLiteral(" /p ")));
    ASSERT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(starter.started[0].first, QStringLiteral("./orvaux"));
    EXPECT_EQ(starter.started[0].second,
              (QStringList{QStringLiteral("/p"), QStringLiteral("Radio  Test ")}));
    EXPECT_EQ(starter.started[1].second, QStringList{QStringLiteral("/p")});
}

}  // namespace
}  // namespace orvane
