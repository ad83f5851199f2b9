/*
 * Tests the row_tuning helpers, which turn a row of the find, station, schedule or log window into
 * a frequency and a mode. RowTextsOf cuts the frequency, unit and mode texts from a row at places
 * fixed by the window and column. RowFrequency converts them to kHz, and ModeOfText maps the mode
 * text. TuneFromRow tunes a PanelFixture receiver from a row, sending the mode only when it
 * changes, and asks the bus to refresh when told to. RowTuningsData and RowTuningsOf pack and
 * unpack frequency and mode pairs for a drag.
 */
#include "tuning/row_tuning.h"

#include "common/qstring_printer.h"
#include "panel_fixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::PanelFixture;

// A find-window row: time, days, frequency (characters 19-25) and target (27-28).
QString FreqListRow(const char* frequency, const char* target) {
    // The fixed prefix is 18 characters, so the frequency must be 7 characters wide for the tab
    // and the target to land at 27 and 28.
    return QStringLiteral("0600-0700\tsmtwhfa\t") + QLatin1String(frequency) + QLatin1Char('\t') +
           QLatin1String(target);
}

// A log line: frequency, unit, time, date, mode, rate, SINPO, call, station.
QString LogLine(const char* frequency, const char* unit, const char* mode) {
    // Nine tab-separated fields with the mode fifth; rate and call are left empty.
    return QLatin1String(frequency) + QLatin1Char('\t') + QLatin1String(unit) +
           QStringLiteral("\t1200\t01/02/26\t") + QLatin1String(mode) +
           QStringLiteral("\t\t45444\t\tRadio Nederland");
}

// In the find and station windows, a lowercase f after the letter selects the mode, with the
// letter in either case. A two-space target or an unknown letter gives no mode, and any other
// text, even one space or an empty string, gives AM. In the log, the fifth field is matched
// regardless of case, with ARQ and FEC giving RTTY and FAX giving FM. SSB, an empty field or a row
// with fewer than five fields gives no mode.
TEST(RowTuning, ModeOfText) {
    struct Case {
        RowWindow window;
        QString text;
        std::optional<ReceiverMode> mode;
    } cases[] = {
        {RowWindow::FrequencyList, QStringLiteral("  "), std::nullopt},
        {RowWindow::FrequencyList, QStringLiteral("Uf"), ReceiverMode::USB},
        {RowWindow::FrequencyList, QStringLiteral("uf"), ReceiverMode::USB},
        {RowWindow::FrequencyList, QStringLiteral("Lf"), ReceiverMode::LSB},
        {RowWindow::FrequencyList, QStringLiteral("Cf"), ReceiverMode::CW},
        {RowWindow::FrequencyList, QStringLiteral("Rf"), ReceiverMode::RTTY},
        {RowWindow::FrequencyList, QStringLiteral("Ff"), ReceiverMode::FM},
        {RowWindow::FrequencyList, QStringLiteral("Af"), ReceiverMode::AM},
        {RowWindow::FrequencyList, QStringLiteral("Xf"), std::nullopt},
        {RowWindow::FrequencyList, QStringLiteral("UF"),
         ReceiverMode::AM},  // "f" must be lower case
        {RowWindow::FrequencyList, QStringLiteral("Eu"), ReceiverMode::AM},
        {RowWindow::FrequencyList, QStringLiteral(" "), ReceiverMode::AM},
        {RowWindow::FrequencyList, QString(), ReceiverMode::AM},
        {RowWindow::StationList, QStringLiteral("Lf"), ReceiverMode::LSB},
        {RowWindow::FullSchedule, QStringLiteral("  "), std::nullopt},
        {RowWindow::LogDisplay, LogLine(" 9580.00", "kHz", "USB"), ReceiverMode::USB},
        {RowWindow::LogDisplay, LogLine(" 9580.00", "kHz", "lsb"), ReceiverMode::LSB},
        {RowWindow::LogDisplay, LogLine(" 9580.00", "kHz", "AM"), ReceiverMode::AM},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", "ARQ"), ReceiverMode::RTTY},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", "FEC"), ReceiverMode::RTTY},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", "FAX"), ReceiverMode::FM},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", "CW"), ReceiverMode::CW},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", "RTTY"), ReceiverMode::RTTY},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", "SSB"), std::nullopt},
        {RowWindow::LogDisplay, LogLine(" 8000.00", "kHz", ""), std::nullopt},
        {RowWindow::LogDisplay, QStringLiteral(" 9580.00\tkHz\t1200\tUSB"), std::nullopt},
        {RowWindow::LogDisplay, QStringLiteral(" 9580.00\tkHz\t1200\t01/02/26\tUSB"),
         ReceiverMode::USB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ModeOfText(c.window, c.text), c.mode);
    }
}

// ModeFromText returns true only when it writes a mode. The second "Uf" finds USB already set and
// the blank target gives no mode, so M1 is written once.
TEST(RowTuning, ModeFromTextSendsTheModeOnlyWhenItChanges) {
    PanelFixture f;
    f.panel.ModeIndex = ReceiverMode::AM;
    EXPECT_TRUE(ModeFromText(RowWindow::FrequencyList, QStringLiteral("Uf"), f.receiver));
    EXPECT_EQ(f.panel.ModeIndex, ReceiverMode::USB);
    EXPECT_FALSE(ModeFromText(RowWindow::FrequencyList, QStringLiteral("Uf"), f.receiver));
    EXPECT_FALSE(ModeFromText(RowWindow::FrequencyList, QStringLiteral("  "), f.receiver));
    EXPECT_EQ(f.panel.ModeIndex, ReceiverMode::USB);
    EXPECT_EQ(f.written(), QByteArray("M1\r"));
    EXPECT_TRUE(f.bus.calls.isEmpty());  // no refresh of its own
}

// refresh decides whether TuneFromRow calls Refresh on the bus. The panel offset is added, so
// 9580.0 with 1.78 goes out as 958178. The R8 rows lack the CR after F, and a blank target or an
// unchanged mode leaves M unsent.
TEST(RowTuning, TuneFromRowForEachWindow) {
    constexpr ReceiverModel R8 = ReceiverModel::R8, R8A = ReceiverModel::R8A;
    struct Case {
        const char* name;
        RowWindow window;
        QString row;
        int column;
        ReceiverModel model;
        double offset;
        ReceiverMode modeBefore;
        bool refresh;
        QByteArray sent;
        ReceiverMode modeAfter;
    } cases[] = {
        {"find window", RowWindow::FrequencyList, FreqListRow(" 9580.0", "Uf"), 0, R8A, 0.0,
         ReceiverMode::AM, true, "F0958000\rM1\r", ReceiverMode::USB},
        {"find window R8", RowWindow::FrequencyList, FreqListRow(" 9580.0", "Uf"), 0, R8, 0.0,
         ReceiverMode::AM, true, "F0958000M1\r", ReceiverMode::USB},
        {"find window, broadcast target", RowWindow::FrequencyList, FreqListRow("15345.0", "Eu"), 0,
         R8A, 0.0, ReceiverMode::USB, false, "F1534500\rM6\r", ReceiverMode::AM},
        {"find window, no target", RowWindow::FrequencyList, FreqListRow(" 6175.0", "  "), 0, R8A,
         0.0, ReceiverMode::LSB, true, "F0617500\r", ReceiverMode::LSB},
        {"find window with offset", RowWindow::FrequencyList, FreqListRow(" 9580.0", "  "), 0, R8A,
         1.78, ReceiverMode::AM, true, "F0958178\r", ReceiverMode::AM},
        {"full schedule", RowWindow::FullSchedule, QStringLiteral("\t15345\tLf"), 2, R8A, 0.0,
         ReceiverMode::AM, true, "F1534500\rM2\r", ReceiverMode::LSB},
        {"log in MHz", RowWindow::LogDisplay, LogLine("  14.250", "MHz", "USB"), 0, R8A, 0.0,
         ReceiverMode::AM, true, "F1425000\rM1\r", ReceiverMode::USB},
        {"log in kHz", RowWindow::LogDisplay, LogLine(" 9580.00", "kHz", "AM"), 0, R8A, 0.0,
         ReceiverMode::AM, true, "F0958000\r", ReceiverMode::AM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f(c.model);
        f.panel.Offset = c.offset;
        f.panel.ModeIndex = c.modeBefore;
        // Every case tunes, so TuneFromRow returns true; sent is the whole of what was written,
        // with the F command first.
        EXPECT_TRUE(TuneFromRow(c.window, c.row, c.column, c.refresh, f.receiver, f.bus));
        EXPECT_EQ(f.written(), c.sent);
        EXPECT_EQ(f.panel.ModeIndex, c.modeAfter);
        EXPECT_EQ(f.bus.calls, c.refresh ? QStringList{QStringLiteral("Refresh")} : QStringList{});
    }
}

// Each row fails before anything is sent, even though refresh is true: the fixture's 5975 kHz
// stays, no bytes go out and the bus is not called.
TEST(RowTuning, RowsWithoutAFrequencyOrAScanningReceiverTuneNothing) {
    struct Case {
        const char* name;
        RowWindow window;
        QString row;
        int column;
        bool rxScan;
    } cases[] = {
        {"receiver scans", RowWindow::FrequencyList, FreqListRow(" 9580.0", "Uf"), 0, true},
        {"blank frequency", RowWindow::FrequencyList, FreqListRow("       ", "Uf"), 0, false},
        {"short row", RowWindow::FrequencyList, QStringLiteral("0600-0700"), 0, false},
        {"empty cell", RowWindow::FullSchedule, QStringLiteral("\t     \tLf"), 2, false},
        {"no number", RowWindow::LogDisplay, LogLine("  abc   ", "kHz", "USB"), 0, false},
        {"zero", RowWindow::LogDisplay, LogLine("    0.00", "MHz", "USB"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f;
        f.panel.RxScan = c.rxScan;
        EXPECT_FALSE(TuneFromRow(c.window, c.row, c.column, true, f.receiver, f.bus));
        EXPECT_TRUE(f.written().isEmpty());
        EXPECT_TRUE(f.bus.calls.isEmpty());
        EXPECT_DOUBLE_EQ(f.panel.Frequency, 5975.0);
    }
}

TEST(RowTuning, RowTextsComeFromTheirColumns) {
    const QString row = QStringLiteral("\t 9580.0\tEu");
    const RowTexts full = RowTextsOf(RowWindow::FullSchedule, row, 2);
    // The frequency text comes back reformatted with two decimals, so " 9580.0" becomes "9580.00".
    EXPECT_EQ(full.frequency, QStringLiteral("9580.00"));
    EXPECT_EQ(full.mode, row.mid(7, 2));  // 6 places after the column

    const RowTexts log = RowTextsOf(RowWindow::LogDisplay, LogLine("  14.250", "MHz", "CW"), 0);
    EXPECT_EQ(log.frequency, QStringLiteral("14.250"));
    EXPECT_EQ(log.unit, QStringLiteral("MHz"));
    // A log frequency in MHz is scaled to kHz, so 14.250 gives 14250.
    EXPECT_DOUBLE_EQ(RowFrequency(RowWindow::LogDisplay, log), 14250.0);
}

// A drag's records come back as they went, in order; a payload cut short gives the records
// read whole and nothing made up.
TEST(RowTuning, DraggedRecordsComeBackWhole) {
    // One mode has two letters and the other two spaces; the spaces must come back as they are,
    // not trimmed.
    const QList<RowTuning> rows{{9580.0, QStringLiteral("FU")}, {15345.5, QStringLiteral("  ")}};
    const QByteArray data = RowTuningsData(rows);
    const QList<RowTuning> back = RowTuningsOf(data);
    ASSERT_EQ(back.size(), 2);
    EXPECT_DOUBLE_EQ(back[0].kHz, 9580.0);
    EXPECT_EQ(back[0].mode, QStringLiteral("FU"));
    EXPECT_DOUBLE_EQ(back[1].kHz, 15345.5);
    EXPECT_EQ(back[1].mode, QStringLiteral("  "));
    // Dropping the last three bytes cuts into the second record, which is left out while the first
    // comes back whole. An empty payload gives no records.
    const QList<RowTuning> cut = RowTuningsOf(data.left(data.size() - 3));
    ASSERT_EQ(cut.size(), 1);
    EXPECT_DOUBLE_EQ(cut[0].kHz, 9580.0);
    EXPECT_TRUE(RowTuningsOf(QByteArray()).isEmpty());
}

}  // namespace
}  // namespace orvane
