/*
 * Pins down the stepping rules through their results: StepFrequency moves a frequency by a step
 * across the tuning ranges and inside optional scan limits, the step-size helpers pick and parse
 * sizes, and Stepper::TuneUpDown turns one up or down press into receiver commands, checked in
 * PanelFixture's written bytes. Each case builds a fresh fixture, KeypadEntry and Stepper, so no
 * state carries between cases. The Stepper takes the keypad so that a step can cancel an entry in
 * progress.
 */
#include "tuning/stepping.h"

#include "panel_fixture.h"
#include "tuning/keypad_entry.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::PanelFixture;

// The rows show three ranges with inclusive ends, 100..30000, 35000..55000 and 108000..174000 kHz.
// A step that would land in a gap lands on the next range's near end (29995 up 10 gives 35000),
// and a step starting on an end jumps the gap whole (30000 up 0.01 gives 35000). The outer ends
// wrap: 174000 up gives 100, and 100 down gives 174000.
TEST(Stepping, StepsJumpOverTheGapsBetweenTheRanges) {
    struct Case {
        double from;
        bool up;
        double step;
        double to;
    } cases[] = {
        {9580.0, true, 5.0, 9585.0},      {9580.0, false, 5.0, 9575.0},
        {29995.0, true, 10.0, 35000.0},   {30000.0, true, 0.01, 35000.0},
        {29999.99, true, 0.01, 30000.0},  {54995.0, true, 10.0, 108000.0},
        {55000.0, true, 0.1, 108000.0},   {54999.9, true, 0.1, 55000.0},
        {173995.0, true, 10.0, 100.0},    {174000.0, true, 0.1, 100.0},
        {35005.0, false, 10.0, 30000.0},  {35000.0, false, 0.01, 30000.0},
        {35000.1, false, 0.1, 35000.0},   {108005.0, false, 10.0, 55000.0},
        {108000.0, false, 0.1, 55000.0},  {100.0, false, 10.0, 174000.0},
        {100.0, false, 0.01, 174000.0},   {100.01, false, 0.01, 100.0},
        {145000.0, true, 25.0, 145025.0}, {40000.0, false, 5.0, 39995.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up " : " down ") + std::to_string(c.step));
        // No limits and zero offset, so only the range rules act; 1e-6 absorbs binary rounding of
        // steps such as 0.01.
        EXPECT_NEAR(StepFrequency(c.from, c.up, c.step, std::nullopt, 0.0), c.to, 1e-6);
    }
}

// With limits 9500..9900, a step past either limit wraps to the other one, and a step landing
// exactly on a limit stays there: 9890 up 10 gives 9900, 9895 up 10 gives 9500.
TEST(Stepping, AnABScanWrapsAtItsLimits) {
    const ScanLimits limits{9500.0, 9900.0};
    struct Case {
        double from;
        bool up;
        double offset;
        double to;
    } cases[] = {
        {9895.0, true, 0.0, 9500.0},
        {9890.0, true, 0.0, 9900.0},
        {9505.0, false, 0.0, 9900.0},
        {9510.0, false, 0.0, 9500.0},
        // The limits are compared with Frequency - Offset.
        {9900.0, true, 2.0, 9502.0},
        {9905.0, true, -5.0, 9500.0 - 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        // Offset row worked through: 9900 up 10 is 9910, and 9910 - 2 = 9908 is past 9900, so it
        // wraps to 9500 + 2 = 9502.
        EXPECT_NEAR(StepFrequency(c.from, c.up, 10.0, limits, c.offset), c.to, 1e-6);
    }
    EXPECT_NEAR(StepFrequency(9895.0, true, 10.0, std::nullopt, 0.0), 9905.0, 1e-6);
}

// SmallStepSize gives its first size up to and including 30000 kHz and its second size above that.
// StepSizeFromText ignores blanks and gives 0 for blank, non-numeric or nan text; the nine-digit
// row keeps only eight digits.
TEST(Stepping, StepSizes) {
    EXPECT_EQ(SmallStepSize(30000.0, 0.01, 0.1), 0.01);
    EXPECT_EQ(SmallStepSize(30000.01, 0.01, 0.1), 0.1);
    EXPECT_EQ(StepSizeFromText(QStringLiteral("  10.00")), 10.0);
    EXPECT_EQ(StepSizeFromText(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(StepSizeFromText(QStringLiteral("       ")), 0.0);
    EXPECT_EQ(StepSizeFromText(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(StepSizeFromText(QStringLiteral("nan")), 0.0);
    EXPECT_EQ(StepSizeFromText(QStringLiteral("123456789")), 12345678.0);
}

// A step text of "   5.00" makes a 5 kHz normal step. The bytes show the R8A ending each command
// with CR and the R8 sending none. A small step is 0.01 kHz below 30000 and 0.1 kHz above it, and
// a frequency above 30000 kHz is preceded by AC.
TEST(Stepping, FrequencyModeSendsTheSteppedFrequency) {
    constexpr ReceiverModel R8 = ReceiverModel::R8, R8A = ReceiverModel::R8A;
    constexpr MemoryMode Freq = MemoryMode::Frequency, Chan = MemoryMode::Channel;
    struct Case {
        const char* name;
        ReceiverModel model;
        double from;
        bool up;
        bool small;
        MemoryMode memMode;
        bool memTune;
        QByteArray sent;
        TuneButton focus;
    } cases[] = {
        {"normal up", R8A, 9580.0, true, false, Freq, false, "F0958500\r", TuneButton::UpBtn},
        {"normal down R8", R8, 9580.0, false, false, Freq, false, "F0957500", TuneButton::DownBtn},
        {"small HF", R8A, 9580.0, true, true, Freq, false, "F0958001\r", TuneButton::UpLBtn},
        {"small VHF", R8A, 145000.0, false, true, Freq, false, "AC\rF1449999\r",
         TuneButton::DownLBtn},
        {"into VHF", R8A, 29999.0, true, false, Freq, false, "AC\rF0350000\r", TuneButton::UpBtn},
        {"memory tune", R8A, 9580.0, true, false, Chan, true, "F0958500\r", TuneButton::UpBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f(c.model);
        f.panel.Frequency = c.from;
        // The memory tune row shows that channel mode with MemTune set still tunes by frequency.
        f.panel.MemMode = c.memMode;
        f.panel.MemTune = c.memTune;
        KeypadEntry keypad(f.receiver);
        Stepper stepper(f.receiver, keypad);
        StepSettings settings;
        settings.stepText = QStringLiteral("   5.00");
        const StepResult r = stepper.TuneUpDown(c.up, c.small, settings);
        EXPECT_EQ(f.written(), c.sent);
        EXPECT_TRUE(r.stepped);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_TRUE(r.updateDisplay);
        EXPECT_EQ(stepper.lastDirection(), c.up ? kDirectionUp : kDirectionDown);
    }
}

// In channel mode a press becomes U or D, followed by a 75-tick pause on the R8A and none on the
// R8. The receiver's own scan takes D even in frequency mode and leaves the display alone. When
// nextListChannel is set, the channel it returns is sent as C plus three digits, with no pause.
TEST(Stepping, ChannelModeMovesByChannel) {
    constexpr ReceiverModel R8 = ReceiverModel::R8, R8A = ReceiverModel::R8A;
    constexpr MemoryMode Freq = MemoryMode::Frequency, Chan = MemoryMode::Channel;
    struct Case {
        const char* name;
        ReceiverModel model;
        MemoryMode memMode;
        bool rxScan;
        bool up;
        bool listScan;
        QByteArray sent;
        qint64 pause;
        bool updateDisplay;
    } cases[] = {
        {"memory up R8A", R8A, Chan, false, true, false, "U", 75, true},
        {"memory down R8", R8, Chan, false, false, false, "D", 0, true},
        {"receiver scans", R8A, Freq, true, false, false, "D", 75, false},
        {"list scan R8A", R8A, Chan, false, true, true, "C007\r", 0, true},
        {"list scan R8", R8, Chan, false, false, true, "C007", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f(c.model);
        f.panel.MemMode = c.memMode;
        f.panel.RxScan = c.rxScan;
        KeypadEntry keypad(f.receiver);
        Stepper stepper(f.receiver, keypad);
        StepSettings settings;
        settings.stepText = QStringLiteral("   5.00");
        std::optional<bool> askedUp;
        if (c.listScan) {
            settings.nextListChannel = [&askedUp](bool up) {
                askedUp = up;
                return std::optional<int>(7);
            };
        }
        const qint64 before = f.clock.ticks();
        const StepResult r = stepper.TuneUpDown(c.up, false, settings);
        EXPECT_EQ(f.written(), c.sent);
        EXPECT_EQ(f.clock.ticks() - before, c.pause);
        EXPECT_EQ(r.updateDisplay, c.updateDisplay);
        // No case tunes by frequency, so it stays at the fixture's starting 5975 kHz.
        EXPECT_DOUBLE_EQ(f.panel.Frequency, 5975.0);
        if (c.listScan) {
            EXPECT_EQ(askedUp, c.up);
        }
    }
}

// A list callback that finds no channel (an empty optional) stops the press before any byte is
// sent.
TEST(Stepping, AListScanWithoutUsedChannelsSendsNothing) {
    PanelFixture f;
    f.panel.MemMode = MemoryMode::Channel;
    KeypadEntry keypad(f.receiver);
    Stepper stepper(f.receiver, keypad);
    StepSettings settings;
    settings.nextListChannel = [](bool) { return std::optional<int>(); };
    stepper.TuneUpDown(true, false, settings);
    EXPECT_TRUE(f.written().isEmpty());
}

// Switched off, a press only records its direction: nothing is sent or stepped, and there is no
// focus or display update. The direction starts as up.
TEST(Stepping, PowerOffOnlyKeepsTheDirection) {
    PanelFixture f;
    f.panel.PowerOn = false;
    KeypadEntry keypad(f.receiver);
    Stepper stepper(f.receiver, keypad);
    EXPECT_EQ(stepper.lastDirection(), kDirectionUp);
    const StepResult r = stepper.TuneUpDown(false, false, {});
    EXPECT_EQ(stepper.lastDirection(), kDirectionDown);
    EXPECT_FALSE(r.stepped);
    EXPECT_FALSE(r.updateDisplay);
    EXPECT_EQ(r.focus, TuneButton::None);
    EXPECT_TRUE(f.written().isEmpty());
}

// A step drops a pending keypad digit: the result reports the cancel, the keypad goes idle, and
// the receiver is tuned to 5975 + 1 kHz, not to the entry.
TEST(Stepping, AStepCancelsAKeypadEntry) {
    PanelFixture f;
    KeypadEntry keypad(f.receiver);
    keypad.SetTuner(QLatin1Char('9'));
    Stepper stepper(f.receiver, keypad);
    StepSettings settings;
    settings.stepText = QStringLiteral("   1.00");
    const StepResult r = stepper.TuneUpDown(true, false, settings);
    EXPECT_TRUE(r.entryCancelled);
    EXPECT_TRUE(keypad.idle());
    EXPECT_EQ(f.written(), QByteArray("F0597600\r"));  // the step, not the entry, was tuned
}

// The memory list follows only channel mode without MemTune; a default PanelState is not in
// channel mode.
TEST(Stepping, MemoryListFollowsOnlyPlainChannelMode) {
    PanelState p;
    EXPECT_FALSE(MemoryListFollowsChannel(p));
    p.MemMode = MemoryMode::Channel;
    EXPECT_TRUE(MemoryListFollowsChannel(p));
    p.MemTune = true;
    EXPECT_FALSE(MemoryListFollowsChannel(p));
}

// Right means up. Without a list window, Ctrl picks the small step. With a list window, a plain
// key goes to the list and Ctrl steps at the normal size. When stepping is not allowed, the key
// does nothing.
TEST(Stepping, CursorKeys) {
    struct Case {
        bool right;
        bool ctrl;
        bool allowed;
        bool listWindow;
        CursorAction action;
        bool small;
    } cases[] = {
        {true, false, true, false, CursorAction::Step, false},
        {false, true, true, false, CursorAction::Step, true},
        {true, false, true, true, CursorAction::PassToList, false},
        {true, true, true, true, CursorAction::Step, false},
        {true, false, false, false, CursorAction::None, false},
        {false, true, false, true, CursorAction::None, false},
    };
    for (const Case& c : cases) {
        const CursorDecision d = CursorStep(c.right, c.ctrl, c.allowed, c.listWindow);
        EXPECT_EQ(d.action, c.action);
        if (d.action != CursorAction::None) {
            EXPECT_EQ(d.up, c.right);
            EXPECT_EQ(d.small, c.small);
        }
    }
}

}  // namespace
}  // namespace orvane
