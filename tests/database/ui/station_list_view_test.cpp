/*
 * Renders a station panel list and checks it pixel by pixel. The tests cover 16-pixel rows, at
 * most ten of them, and the colours of plain, marked and selected rows. They also cover a blank
 * view while the receiver is off, and a double-click signal whose action depends on the column
 * clicked. The fixture sets every colour the view draws with, so exact pixel counts do not depend
 * on the platform style.
 */
#include "database/station_list_view.h"

#include "common/qstring_printer.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QColor kBase(255, 255, 255);
const QColor kText(0, 0, 0);
const QColor kHighlight(0, 0, 160);
const QColor kHighlightText(255, 255, 255);
const QColor kMark(255, 0, 0);    // MARK 0x0000FF
const QColor kHigh(255, 255, 0);  // HIGH 0x00FFFF

// A panel list with three rows, the second and third marked.
class StationListFixture : public ::testing::Test {
protected:
    // Removing the frame puts the viewport at the widget's origin, so row n covers viewport y from
    // 16n to 16n + 15. The second field of each panel row sets whether that row is marked.
    void SetUp() override {
        QPalette palette = list.palette();
        palette.setColor(QPalette::Base, kBase);
        palette.setColor(QPalette::Text, kText);
        palette.setColor(QPalette::Highlight, kHighlight);
        palette.setColor(QPalette::HighlightedText, kHighlightText);
        list.setPalette(palette);
        list.setMarkColours(0x0000FF, 0x00FFFF);
        list.setGeometry(0, 0, 331, 88);
        list.setFrameShape(QFrame::NoFrame);
        PanelRows rows;
        rows.append({11, false});
        rows.append({12, true});
        rows.append({13, true});
        list.setRows({QStringLiteral("1200-1300\t mt    \tRadio One                \tEu"),
                      QStringLiteral("1200-1400\tsmtwhfa\tRadio Two Int'l          \tAf"),
                      QStringLiteral("24hr-    \t       \tUtility Three            \tNA")},
                     rows);
        list.show();
    }

    // Grabs the whole viewport and cuts out one 16-pixel row. Converting to RGB32 lets pixelColor
    // be compared against exact opaque colours.
    QImage RowImage(int row) {
        const QImage all = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return all.copy(0, row * 16, all.width(), 16);
    }

    StationListView list;
};

// Counts pixels exactly equal to colour; anti-aliased edges in other shades are not counted.
int PixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

// rowMarked gives false past the last row, and setRows keeps only the first ten of twelve lines.
TEST_F(StationListFixture, RowsAreSixteenPixelsAndAtMostTen) {
    EXPECT_EQ(list.visualItemRect(list.item(1)), QRect(0, 16, list.viewport()->width(), 16));
    EXPECT_FALSE(list.rowMarked(0));
    EXPECT_TRUE(list.rowMarked(1));
    EXPECT_FALSE(list.rowMarked(3));

    QStringList twelve;
    for (int i = 0; i < 12; ++i) twelve << QStringLiteral("1200-1300\t\tRadio %1\tEu").arg(i);
    PanelRows rows;
    list.setRows(twelve, rows);
    EXPECT_EQ(list.count(), 10);
}

// A row passes when its background fills more than half its pixels, its pen colour shows in more
// than 20 pixels, and none of the other text colours appear.
TEST_F(StationListFixture, MarkedAndSelectedRowsDrawInTheirColours) {
    list.setCurrentRow(1);
    const struct {
        int row;
        QColor background, pen;
    } cases[] = {
        {0, kBase, kText},       // plain
        {1, kHighlight, kHigh},  // marked and selected
        {2, kBase, kMark},       // marked
    };
    for (const auto& c : cases) {
        const QImage row = RowImage(c.row);
        SCOPED_TRACE(c.row);
        EXPECT_GT(PixelsOf(row, c.background), row.width() * 16 / 2);
        EXPECT_GT(PixelsOf(row, c.pen), 20);
        for (const QColor other : {kText, kHigh, kMark, kHighlightText}) {
            if (other != c.pen && other != c.background) {
                EXPECT_EQ(PixelsOf(row, other), 0);
            }
        }
    }

    // Selecting the plain row gives it the highlight colours and the marked row its mark colour.
    list.setCurrentRow(0);
    EXPECT_GT(PixelsOf(RowImage(0), kHighlightText), 20);
    EXPECT_GT(PixelsOf(RowImage(1), kMark), 20);
    // Once row 1 is no longer selected, its pen must change from the highlight mark colour to the
    // plain mark colour.
    EXPECT_EQ(PixelsOf(RowImage(1), kHigh), 0);
}

// With the power off the viewport shows only the base colour; switching back on draws text again.
TEST_F(StationListFixture, NothingIsDrawnWhileTheReceiverIsOff) {
    list.setPowerOn(false);
    const QImage all = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PixelsOf(all, kBase), all.width() * all.height());
    list.setPowerOn(true);
    EXPECT_GT(PixelsOf(RowImage(0), kText), 20);
}

// Clicks at x up to 75 ask to find frequencies, 76 to 127 is the day column and does nothing, and
// 128 onwards asks for a log entry. The signal also carries the station name without its padding.
// Each click lands mid-row at y = 16 * row + 8.
TEST_F(StationListFixture, DoubleClickHandsOverTheStationByColumn) {
    // QSignalSpy can only store the enum argument once its type is registered.
    qRegisterMetaType<PanelClickAction>();
    QSignalSpy spy(&list, &StationListView::stationDoubleClicked);
    const struct {
        int x, row;
        PanelClickAction action;
        const char* station;
    } cases[] = {
        {10, 1, PanelClickAction::FindFrequencies, "Radio Two Int'l"},
        {75, 0, PanelClickAction::FindFrequencies, "Radio One"},
        {76, 0, PanelClickAction::None, "Radio One"},  // the day column
        {127, 2, PanelClickAction::None, "Utility Three"},
        {128, 2, PanelClickAction::LogEntry, "Utility Three"},
        {300, 1, PanelClickAction::LogEntry, "Radio Two Int'l"},
    };
    for (const auto& c : cases) {
        spy.clear();
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(c.x, c.row * 16 + 8));
        ASSERT_EQ(spy.count(), 1) << c.x;
        EXPECT_EQ(spy.at(0).at(0).value<PanelClickAction>(), c.action) << c.x;
        EXPECT_EQ(spy.at(0).at(1).toString(), QString::fromLatin1(c.station));
    }

    // Columns follow the screen scale.
    list.setScale({1.5, 1.5});
    spy.clear();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, 8));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<PanelClickAction>(), PanelClickAction::FindFrequencies);
}

// y 70 lies below the three rows, which end at 48, so the double click acts on the current row.
TEST_F(StationListFixture, DoubleClickBelowTheRowsActsOnTheSelectedRow) {
    QSignalSpy spy(&list, &StationListView::stationDoubleClicked);
    list.setCurrentRow(2);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(200, 70));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("Utility Three"));
}

// With no rows there is nothing to act on, so no signal may be sent.
TEST_F(StationListFixture, DoubleClickWithoutARowDoesNothing) {
    QSignalSpy spy(&list, &StationListView::stationDoubleClicked);
    list.setRows({}, PanelRows{});
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(spy.count(), 0);
}

}  // namespace
}  // namespace orvane
