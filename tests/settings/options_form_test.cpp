/*
 * Tests the options form's OK path. TakeOk runs its checks on the form and the Settings record in
 * a fixed order and returns the first one that fails, with its message and page; WriteOk then
 * stores the values in a profile. Most tests start from ValidForm, break some fields and go
 * through ApplyOk, which writes only when the checks pass, so an error must leave the profile
 * unwritten. Some tests reuse one Settings object across calls to show that a refused form keeps
 * the last accepted values. Written profiles are read back through LoadSettings and
 * FormFromSettings.
 */
#include "settings/options_form.h"

#include "common/qstring_printer.h"
#include "platform/port_map.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

namespace orvane {
namespace {

using test::Ini;

// A form that passes every check: COM1 Direct at 3F8, UT offset 0, R8A on antenna 1.
OptionsForm ValidForm() {
    OptionsForm f;
    f.port = 0;
    f.method = 0;
    f.ioText = QStringLiteral("03F8");
    f.charText = QStringLiteral("0");
    f.lineText = QStringLiteral("75");
    f.hourIndex = 0;
    f.minuteIndex = 0;
    f.radioIndex = 1;
    f.antennaIndex = 0;
    f.hfStepText = QStringLiteral("0.01");
    f.vhfStepText = QStringLiteral(" 0.1");
    return f;
}

// OK as the dialog does it: the checks, then the write when they pass; the check that failed.
std::optional<OptionsError> ApplyOk(const OptionsForm& form, Settings& settings, Profile& profile) {
    std::optional<OptionsError> error = TakeOk(form, settings);
    if (!error) {
        // WriteOk runs only after TakeOk has returned no error. A failed write fails the test
        // here, while the caller sees only the result of the checks.
        const Result written = WriteOk(form, settings, profile);
        EXPECT_TRUE(written.ok()) << written.reason().toStdString();
    }
    return error;
}

std::optional<OptionsError> Ok(const OptionsForm& form, Settings& settings) {
    MemoryProfile profile;
    return ApplyOk(form, settings, profile);
}

TEST(OptionsForm, EveryCheckInItsOrderWithItsTextAndPage) {
    struct Case {
        const char* message;
        OptionsPage page;
        std::function<void(OptionsForm&, Settings&)> breakIt;
    };
    using P = OptionsPage;
    // The cases follow the order in which the checks run, and each breakIt puts the form or the
    // Settings record into a state that fails that one check.
    const std::vector<Case> cases = {
        {"Valid serial ports are only 1 through 4.", P::Comms,
         [](OptionsForm& f, Settings&) { f.port = -1; }},
        {"Must set a communications method.", P::Comms,
         [](OptionsForm& f, Settings&) { f.method = -1; }},
        {"TX Pace must range within 0 to 100.", P::Comms,
         [](OptionsForm& f, Settings&) { f.charText = "101"; }},
        {"Must set a serial port I/O address.", P::Comms,
         [](OptionsForm& f, Settings&) { f.ioText = "0000"; }},
        {"RX Pace must range within 0 to 1000.", P::Comms,
         [](OptionsForm& f, Settings&) { f.lineText = "-1"; }},
        {"Must set a UT time offset.", P::Time,
         [](OptionsForm& f, Settings&) { f.minuteIndex = -1; }},
        {"UT Offset must be within +/- 1200 hours.", P::Time,
         [](OptionsForm& f, Settings&) { f.hourIndex = 12, f.minuteIndex = 1; }},
        {"Timer 3: the time must be four digits HHMM from 0000 to 2359.", P::Timers,
         [](OptionsForm&, Settings& s) { s.timers[2].time = TimerTimeFromText("930"); }},
        {"Must define the proper receiver.", P::Radio,
         [](OptionsForm& f, Settings&) { f.radioIndex = -1; }},
        {"Must set a default antenna port.", P::Radio,
         [](OptionsForm& f, Settings&) { f.antennaIndex = -1; }},
        {"Small HF stepsize must range between 0.01 and 1.00 kHz.", P::Radio,
         [](OptionsForm& f, Settings&) { f.hfStepText = "1.01"; }},
        {"Small VHF stepsize must range between 0.1 and 10.0 kHz.", P::Radio,
         [](OptionsForm& f, Settings&) { f.vhfStepText = "abc"; }},
        {"From frequency must range between 100 and 30000 kHz.", P::Radio,
         [](OptionsForm& f, Settings&) { f.exceptOn = true, f.fromText = "99", f.toText = "200"; }},
        {"To frequency must range between 100 and 30000 kHz.", P::Radio,
         [](OptionsForm& f, Settings&) {
             f.exceptOn = true, f.fromText = "100", f.toText = "30001";
         }},
        {"The 'From' frequency must be less the 'To' frequency.", P::Radio,
         [](OptionsForm& f, Settings&) {
             f.exceptOn = true, f.fromText = "5000", f.toText = "5000";
         }},
        {"Must set default scanning mode.", P::Scan,
         [](OptionsForm& f, Settings&) { f.typeIndex = 0; }},
        {"Must set default scanning type.", P::Scan,
         [](OptionsForm& f, Settings&) { f.modeIndex = 0; }},
        {"Must set a default scanning time delay.", P::Scan,
         [](OptionsForm& f, Settings&) { f.modeIndex = 0, f.typeIndex = 1; }},
        {"Must set default scanning memory banks.", P::Scan,
         [](OptionsForm& f, Settings&) { f.modeIndex = 1, f.typeIndex = 0; }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].message);
        // Breaking this check and every later one must still report this one: the order.
        // Later ones are broken first, so that this one wins where they share a control.
        OptionsForm form = ValidForm();
        Settings settings;
        // j runs from the last case down to i, so case i is applied last. For i = 5, case 6 first
        // sets hourIndex 12 and minuteIndex 1, then case 5 sets minuteIndex to -1, so 'Must set a
        // UT time offset' must come back. The From, To and From-below-To cases likewise overwrite
        // each other's three fields.
        for (std::size_t j = cases.size(); j-- > i;) {
            // The scan checks exclude each other; break only this one among them.
            if (j > i && cases[j].page == P::Scan) continue;
            cases[j].breakIt(form, settings);
        }
        MemoryProfile profile;
        const std::optional<OptionsError> r = ApplyOk(form, settings, profile);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message, QString::fromLatin1(cases[i].message));
        EXPECT_EQ(r->page, cases[i].page);
        // ApplyOk never calls WriteOk after a failed check, so the memory profile must still be
        // absent.
        EXPECT_FALSE(profile.exists()) << "nothing is written on an error";
    }
    Settings settings;
    EXPECT_FALSE(Ok(ValidForm(), settings)) << "accepted";
}

TEST(OptionsForm, PacingThatIsNoIntegerGetsTheConversionMessage) {
    // Trailing letters, an empty field and a decimal all fail as text before any range check, and
    // the message quotes the text as entered.
    for (const char* text : {"7x", "", "1.5"}) {
        OptionsForm form = ValidForm();
        form.lineText = QString::fromLatin1(text);
        Settings settings;
        const std::optional<OptionsError> r = Ok(form, settings);
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(r->message, QStringLiteral("'%1' is not a valid integer value").arg(text));
        EXPECT_EQ(settings.rxPace, 75) << "the candidate is not taken";
    }
}

TEST(OptionsForm, UtOffsetGoesToTimeAndBack) {
    OptionsForm form = ValidForm();
    form.negative = true;
    // The negative sign, hour index 5 and minute index 2 give -5.5 hours, written right-aligned
    // with two decimals as ' -5.50'.
    form.hourIndex = 5;
    form.minuteIndex = 2;
    Settings settings;
    MemoryProfile profile;
    ASSERT_FALSE(ApplyOk(form, settings, profile));
    EXPECT_DOUBLE_EQ(settings.time, -5.5);
    EXPECT_TRUE(profile.contents().contains("TIME= -5.50\r\n"));

    Settings loaded;
    LoadSettings(profile, loaded);
    const OptionsForm shown = FormFromSettings(loaded, profile);
    EXPECT_TRUE(shown.negative);
    EXPECT_EQ(shown.hourIndex, 5);
    EXPECT_EQ(shown.minuteIndex, 2);

    form.negative = false;
    // Hour 12 with minute index 0 is the largest offset accepted; minute index 1 adds a fraction
    // past 12 and is refused.
    form.hourIndex = 12;
    form.minuteIndex = 0;
    ASSERT_FALSE(Ok(form, settings)) << "12.0 is the largest offset";
    EXPECT_DOUBLE_EQ(settings.time, 12.0);
    form.minuteIndex = 1;
    EXPECT_TRUE(Ok(form, settings)) << "refused";
    EXPECT_DOUBLE_EQ(settings.time, 12.0) << "a refused offset leaves the last one";
}

TEST(OptionsForm, ScanListFromTheCheckedBanks) {
    OptionsForm form = ValidForm();
    form.modeIndex = 1;  // List
    form.typeIndex = 0;
    // In List mode each checked bank is written as two digits, so banks 3 and 12 give '0312'.
    form.banks[3] = form.banks[12] = true;
    Settings settings;
    ASSERT_FALSE(Ok(form, settings));
    EXPECT_EQ(settings.scanList, QStringLiteral("0312"));
    EXPECT_TRUE(settings.scanBanks[3] && settings.scanBanks[12]);

    form.radioIndex = 0;  // R8: one digit per bank, and only banks 0-9
    form.banks[7] = true;
    // Banks 3, 7 and 12 are now checked; bank 12 is dropped and the others give '37'.
    ASSERT_FALSE(Ok(form, settings));
    EXPECT_EQ(settings.scanList, QStringLiteral("37"));

    form.banks = {};
    form.banks[12] = true;  // an R8 has no bank 12: nothing usable is checked
    EXPECT_TRUE(Ok(form, settings)) << "refused";

    form.modeIndex = 0;  // Mem needs no bank
    ASSERT_FALSE(Ok(form, settings));
    EXPECT_EQ(settings.scanList, QStringLiteral("empty"));
}

TEST(OptionsForm, IoAddressIsFourHexadecimalDigits) {
    // Blanks around the text are trimmed and letters may be either case: ' 02F8 ' is 2*256 + 15*16
    // + 8 = 760.
    EXPECT_EQ(AddressFromText(" 02F8 "), 760);
    EXPECT_EQ(AddressFromText("02f8"), 760);
    // Four hexadecimal digits are read and the rest is ignored, so '03F8x' gives 1016. Fewer
    // digits, a non-hex digit or a sign give 0, the value the comms check refuses.
    EXPECT_EQ(AddressFromText("03F8x"), 1016);
    EXPECT_EQ(AddressFromText("2F8"), 0);
    EXPECT_EQ(AddressFromText("02G8"), 0);
    EXPECT_EQ(AddressFromText("+2F8"), 0);
    EXPECT_EQ(AddressText(760), QStringLiteral("02F8"));
}

TEST(OptionsForm, TimerTimesAreFourDigits) {
    EXPECT_EQ(TimerTimeFromText(" 0930 "), QStringLiteral("0930"));
    // Empty text becomes four blanks, which ValidTimerTime accepts along with 0000 to 2359.
    EXPECT_EQ(TimerTimeFromText(""), QStringLiteral("    "));
    // '930' stays three characters, '2400' and '1260' put the hour or the minute out of range, and
    // '12a0' holds a letter.
    for (const char* bad : {"930", "2400", "1260", "12a0"})
        EXPECT_FALSE(ValidTimerTime(TimerTimeFromText(bad))) << bad;
    for (const char* good : {"0000", "2359", "    "}) EXPECT_TRUE(ValidTimerTime(good)) << good;
}

TEST(OptionsForm, CancelChecksTheRecordAsItStands) {
    Settings firstStart;  // no settings file: nothing chosen yet
    // CancelCheck judges the Settings record itself, so a default record fails at the first check
    // in the order, the port.
    const auto error = CancelCheck(firstStart);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, QStringLiteral("Valid serial ports are only 1 through 4."));

    Settings settings;
    ASSERT_FALSE(Ok(ValidForm(), settings));
    EXPECT_FALSE(CancelCheck(settings));
    settings.radio = ReceiverModel::None;  // the receiver model acts at once
    ASSERT_TRUE(CancelCheck(settings));
    EXPECT_EQ(CancelCheck(settings)->page, OptionsPage::Radio);
}

TEST(OptionsForm, OkKeepsEveryOtherLineOfAForeignFile) {
    test::ScopedWorkDir dir;
    // The file mixes CRLF and bare LF endings. It has a lower-case section name, a key with blanks
    // and a trailing ';' comment, a line with no '=', and a PORTS entry for COM2.
    const QByteArray before =
        "; my receiver settings\r\n"
        "[options]\r\n"
        "  Port = 2 ; kept? no, replaced\r\n"
        "Custom=keep me\r\n"
        "\r\n"
        "[Log]\r\n"
        "dxer=Anna\r\n"
        "odd line without equals\r\n"
        "[PORTS]\r\n"
        "COM2=/dev/ttyUSB0\r\n"
        "[Other]\n"
        "x = 1\n";
    dir.write(QStringLiteral("ORVSET.INI"), before);
    FileProfile profile(QStringLiteral("ORVSET.INI"));
    Settings settings;
    LoadSettings(profile, settings);
    OptionsForm form = FormFromSettings(settings, profile);
    // 'Port = 2' is found despite the case and the blanks and is shown as index 1; the device
    // comes from the PORTS line for COM2.
    EXPECT_EQ(form.port, 1);
    EXPECT_EQ(form.device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(form.log.dxer, QStringLiteral("Anna"));
    form.method = 1;
    form.hourIndex = form.minuteIndex = 0;
    form.radioIndex = 1;
    form.device = QStringLiteral("sim:r8a");
    ASSERT_FALSE(ApplyOk(form, settings, profile));

    const QByteArray after = dir.read(QStringLiteral("ORVSET.INI"));
    const QList<QByteArray> lines = after.split('\n');
    // Lines that OK does not own keep their exact bytes, endings included, so the last two keep
    // their bare LF.
    for (const char* kept :
         {"; my receiver settings\r", "[options]\r", "Custom=keep me\r", "\r", "[Log]\r",
          "odd line without equals\r", "[PORTS]\r", "[Other]", "x = 1"})
        EXPECT_TRUE(lines.contains(QByteArray(kept))) << kept;
    // The owned line is rewritten as 'Port=2'. It keeps the file's key spelling but loses its
    // blanks and comment, and the COM2 device is replaced in PORTS.
    EXPECT_TRUE(lines.contains("Port=2\r"));
    EXPECT_TRUE(lines.contains("COM2=sim:r8a\r"));
    EXPECT_TRUE(lines.contains("dxer=Anna\r"));
    EXPECT_LT(after.indexOf("Custom=keep me"), after.indexOf("[Log]"));
    EXPECT_EQ(DevicePathFor(profile, 2), QStringLiteral("sim:r8a"));
    const QStringList leftovers = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(leftovers, QStringList{QStringLiteral("ORVSET.INI")}) << "no temporary file left";
}

}  // namespace
}  // namespace orvane
