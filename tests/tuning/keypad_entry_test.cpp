/*
 * Tests KeypadEntry, which collects a typed frequency key by key through SetTuner. On Enter it
 * stores the frequency in the panel and writes an F command through the receiver of a
 * PanelFixture. Each key returns a KeypadResult telling the window what to show, focus and enable.
 * Buttons, form keys and menu commands are mapped to the same keys and reach the same entry.
 * Power, scanning and focus state decide whether a key is taken, and Cancel drops an entry without
 * tuning.
 */
#include "tuning/keypad_entry.h"

#include "common/qstring_printer.h"
#include "panel_fixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::PanelFixture;

// Types the keys one by one ("\r" is Enter, "\b" backspace) and returns the last result.
KeypadResult Type(KeypadEntry& keypad, const char* keys) {
    KeypadResult last;
    // Each char becomes one key press, and the results of earlier keys are discarded.
    for (const char* k = keys; *k; ++k) last = keypad.SetTuner(QChar(QLatin1Char(*k)));
    return last;
}

TEST(KeypadEntry, EnterTunesTheTypedFrequencyInEitherUnit) {
    constexpr FrequencyUnit kHz = FrequencyUnit::KHz, MHz = FrequencyUnit::MHz;
    struct Case {
        const char* keys;
        FrequencyUnit freqUnit;
        double frequency;  // Frequency afterwards (the panel starts at 9580)
        QByteArray sent;
    } cases[] = {
        {"5.975\r", kHz, 5975.0, "F0597500\r"},
        {"5975\r", kHz, 5975.0, "F0597500\r"},
        {"145.5\r", MHz, 145500.0, "F1455000\r"},
        {"145.5\r", kHz, 145.5, "F0014550\r"},
        {"104\r", kHz, 104.0, "F0010400\r"},
        {"104\r", MHz, 104.0, "F0010400\r"},
        {"50.05\r", kHz, 50050.0, "F0500500\r"},
        {"174\r", MHz, 174000.0, "F1740000\r"},
        {".1\r", kHz, 100.0, "F0010000\r"},
        {"0.15\r", MHz, 150.0, "F0015000\r"},  // converted once: 150 kHz, not 150 MHz
        {"30000\r", kHz, 30000.0, "F3000000\r"},
        {"35000\r", kHz, 35000.0, "F0350000\r"},
        // Out of range: the unchanged frequency is sent again.
        {"99.9\r", kHz, 9580.0, "F0958000\r"},  // 99900 kHz lies in the gap
        {"30001\r", kHz, 9580.0, "F0958000\r"},
        {"56000\r", kHz, 9580.0, "F0958000\r"},
        {"174001\r", kHz, 9580.0, "F0958000\r"},
        {"55.5\r", MHz, 9580.0, "F0958000\r"},
        {"175\r", MHz, 175.0, "F0017500\r"},  // above 174 it is read as kHz
        {"99\r", kHz, 9580.0, "F0958000\r"},  // 99 MHz, in the gap as well
        {"0.\r", kHz, 9580.0, "F0958000\r"},
    };
    // The seven digits after F give the frequency in 10 Hz units up to 30000 kHz: 5975 kHz gives
    // 0597500 and 145.5 kHz gives 0014550. Above that they are 100 Hz units: 35000 kHz gives
    // 0350000 and 145500 kHz gives 1455000.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + UnitName(c.freqUnit).toStdString());
        // Each row gets a fresh fixture and keypad, so no entry or written bytes carry over.
        PanelFixture f;
        f.panel.Frequency = 9580.0;
        f.panel.FreqUnit = c.freqUnit;
        KeypadEntry keypad(f.receiver);
        const KeypadResult r = Type(keypad, c.keys);
        EXPECT_DOUBLE_EQ(f.panel.Frequency, c.frequency);
        EXPECT_TRUE(f.written().endsWith(c.sent)) << f.written().toStdString();
        // After Enter, whether tuned or refused, the keypad is idle, Enter is disabled, focus
        // returns to the Enter button and the display is refreshed.
        EXPECT_TRUE(keypad.idle());
        EXPECT_TRUE(r.updateDisplay);
        EXPECT_FALSE(r.enterEnabled);
        EXPECT_EQ(r.focus, KeypadButton::BtnEnter);
    }
}

// The R8's F command has no trailing CR, and nothing else is written in this case.
TEST(KeypadEntry, TheR8GetsTheFrequencyWithoutCarriageReturn) {
    PanelFixture f(ReceiverModel::R8);
    KeypadEntry keypad(f.receiver);
    Type(keypad, "5975\r");
    EXPECT_EQ(f.written(), QByteArray("F0597500"));
}

// The table allows at most six digits before the point and eight characters in all. A second point
// is dropped, and a leading point gets a 0 before it. Nothing is sent while the entry is in
// progress.
TEST(KeypadEntry, EntryLengthIsLimited) {
    struct Case {
        const char* keys;
        const char* entry;
    } cases[] = {
        {"1234567", "123456"},
        {"12.345678", "12.34567"},
        {"123456.78", "123456.7"},
        {"1234567.", "123456."},
        {"12.3.4", "12.34"},
        {".5", "0.5"},
        {"..", "0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        PanelFixture f;
        KeypadEntry keypad(f.receiver);
        const KeypadResult r = Type(keypad, c.keys);
        EXPECT_EQ(keypad.entry(), QString::fromLatin1(c.entry));
        EXPECT_EQ(r.label, QString::fromLatin1(c.entry));
        EXPECT_TRUE(keypad.inProgress());
        EXPECT_TRUE(f.written().isEmpty());
    }
}

// The steps run in order on one keypad, so each row depends on the entry left by the rows above
// it.
TEST(KeypadEntry, EachKeyTellsTheWindowWhatToShow) {
    PanelFixture f;
    KeypadEntry keypad(f.receiver);
    struct Step {
        char key;
        bool taken;
        const char* label;
        KeypadButton focus;
        bool enterEnabled;
        bool updateDisplay;
    } steps[] = {
        {'\b', false, "", KeypadButton::None, false, false},  // backspace without an entry
        {'\r', false, "", KeypadButton::None, false, false},  // Enter without an entry
        {'x', false, "", KeypadButton::None, false, false},
        {'7', true, "7", KeypadButton::Btn7, true, false},
        {'.', true, "7.", KeypadButton::BtnDec, true, false},
        {'x', false, "", KeypadButton::None, false, false},  // ignored during an entry too
        {'\b', true, "7", KeypadButton::BtnBS, true, false},
        {'\b', true, "", KeypadButton::BtnBS, false, true},  // emptied: the entry ends
        {'\b', false, "", KeypadButton::None, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("key ") + std::to_string(int(s.key)));
        const KeypadResult r = keypad.SetTuner(QChar(QLatin1Char(s.key)));
        EXPECT_EQ(r.taken, s.taken);
        EXPECT_EQ(r.label, QString::fromLatin1(s.label));
        EXPECT_EQ(r.focus, s.focus);
        EXPECT_EQ(r.enterEnabled, s.enterEnabled);
        EXPECT_EQ(r.updateDisplay, s.updateDisplay);
        // Enter stays enabled exactly while an entry is in progress, after every key, taken or
        // not.
        EXPECT_EQ(keypad.enterEnabled(), keypad.inProgress());
    }
    EXPECT_TRUE(keypad.idle());
    EXPECT_TRUE(f.written().isEmpty());  // backspacing an entry away tunes nothing
}

// Each case sets one condition under which a digit must be refused. The two focus cases pass false
// to their setters.
TEST(KeypadEntry, NothingIsTakenUnlessThePanelAcceptsKeys) {
    struct Case {
        const char* name;
        std::function<void(PanelFixture&, KeypadEntry&)> set;
    } cases[] = {
        {"power off", [](PanelFixture& f, KeypadEntry&) { f.panel.PowerOn = false; }},
        {"receiver scans", [](PanelFixture& f, KeypadEntry&) { f.panel.RxScan = true; }},
        {"edit box focused", [](PanelFixture&, KeypadEntry& k) { k.setEditFocus(false); }},
        {"list box focused", [](PanelFixture&, KeypadEntry& k) { k.setListFocus(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f;
        KeypadEntry keypad(f.receiver);
        c.set(f, keypad);
        EXPECT_FALSE(keypad.SetTuner(QLatin1Char('5')).taken);
        EXPECT_TRUE(keypad.idle());

        // An entry begun before the condition arose is not finished by Enter either.
        PanelFixture g;
        KeypadEntry started(g.receiver);
        // The entry is typed first and the condition set afterwards, so only Enter meets it. The
        // typed text survives and nothing is written.
        Type(started, "59");
        c.set(g, started);
        EXPECT_FALSE(started.SetTuner(QLatin1Char('\r')).taken);
        EXPECT_EQ(started.entry(), QStringLiteral("59"));
        EXPECT_TRUE(g.written().isEmpty());
    }
}

// Per the table, 500 to 509 give digits, 512 the point, 513 Enter and 514 backspace, while 499,
// 510 and 511 give nothing. A digit needs both focus flags. Enter and backspace need an entry in
// progress, and Enter also needs listFocus. The point comes even with both flags false.
TEST(KeypadEntry, TagsPassTheirKeysOnlyInTheRightState) {
    struct Case {
        int tag;
        bool editFocus;
        bool listFocus;
        bool inProgress;
        std::optional<QChar> key;
    } cases[] = {
        {500, true, true, false, QLatin1Char('0')},   {509, true, true, false, QLatin1Char('9')},
        {505, false, true, false, std::nullopt},      {505, true, false, false, std::nullopt},
        {512, false, false, false, QLatin1Char('.')}, {513, true, true, true, QLatin1Char('\r')},
        {513, true, false, true, std::nullopt},       {514, true, true, true, QLatin1Char('\b')},
        {514, true, true, false, std::nullopt},       {510, true, true, true, std::nullopt},
        {511, true, true, true, std::nullopt},        {499, true, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(KeyOfTag(c.tag, c.editFocus, c.listFocus, c.inProgress), c.key);
    }
}

TEST(KeypadEntry, ButtonsMenusAndOtherWindowsReachTheSameEntry) {
    PanelFixture f;
    KeypadEntry keypad(f.receiver);
    EXPECT_FALSE(keypad.FormKeyPress(QLatin1Char('1')).taken);  // digits come by menu shortcut
    EXPECT_TRUE(keypad.NumpadClick(506).taken);
    EXPECT_TRUE(keypad.FormKeyPress(QLatin1Char('.')).taken);
    EXPECT_TRUE(keypad.KeyFromCommand(0x1200 | '1').taken);  // only the low byte counts
    EXPECT_TRUE(keypad.NumpadClick(509).taken);
    EXPECT_TRUE(keypad.NumpadClick(514).taken);
    // The 6 comes from tag 506, the point from a form key, the 1 from a command and the 9 from tag
    // 509; backspace (514) then removes the 9.
    EXPECT_EQ(keypad.entry(), QStringLiteral("6.1"));
    EXPECT_TRUE(keypad.NumpadClick(513).taken);
    // Enter (513) reads 6.1 as 6100 kHz and sends 610000 in 10 Hz units.
    EXPECT_DOUBLE_EQ(f.panel.Frequency, 6100.0);
    EXPECT_EQ(f.written(), QByteArray("F0610000\r"));

    keypad.setEditFocus(false);
    EXPECT_FALSE(keypad.FormKeyPress(QLatin1Char('.')).taken);
}

// Cancel reports whether an entry was dropped: false when idle, true after "95". Frequency steps
// are disallowed only while the entry lasts, and the next key starts from nothing.
TEST(KeypadEntry, CancelEndsAnEntryWithoutTuning) {
    PanelFixture f;
    KeypadEntry keypad(f.receiver);
    EXPECT_FALSE(keypad.Cancel());
    Type(keypad, "95");
    EXPECT_FALSE(keypad.stepsAllowed());
    EXPECT_TRUE(keypad.Cancel());
    EXPECT_TRUE(keypad.idle());
    EXPECT_TRUE(keypad.stepsAllowed());
    EXPECT_TRUE(f.written().isEmpty());
    // The next key starts a new entry.
    EXPECT_EQ(keypad.SetTuner(QLatin1Char('3')).label, QStringLiteral("3"));
}

}  // namespace
}  // namespace orvane
