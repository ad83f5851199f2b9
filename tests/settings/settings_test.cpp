/*
 * Tests how LoadSettings turns the settings file into a Settings record and how the writers put
 * keys back. It covers the built-in values with and without a file, lenient parsing of bad
 * numbers, clamping and truncation, and how the scan list maps to banks for each receiver model.
 * It also checks the exact key order and column widths of the OK and shutdown writes, and round
 * trips through MemoryProfile and through a real file in a scratch directory. KeysOf lets tests
 * compare the key order of a written section without looking at its values.
 */
#include "settings/settings.h"

#include "common/qstring_printer.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {
namespace {

using test::Ini;

// The names of the keys of a section in the order the file holds them.
QStringList KeysOf(const QByteArray& text, const QByteArray& section) {
    QStringList keys;
    bool inside = false;
    // Lines are split on LF and trimmed, which also drops the CR of each CR LF line. A header
    // turns inside on only for an exact, case-sensitive match of the bracketed name.
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[')) {
            inside = t == '[' + section + ']';
        } else if (inside && t.contains('=')) {
            // The key is everything before the first '=', so a value that holds '=' adds no key.
            keys << QString::fromLatin1(t.left(t.indexOf('=')));
        }
    }
    return keys;
}

TEST(LoadSettings, NoFileAndMissingKeysHaveTheirOwnDefaults) {
    // Keys that a missing file cannot hold: the built-in values must not come from them.
    const test::KeysWithoutFile noFile(Ini({"[OPTIONS]", "PORT=3", "RXPACE=10", "TIME=1.0"}));
    const MemoryProfile emptyFile(Ini({"[OPTIONS]"}));
    Settings builtIn;
    Settings keyMissing;
    LoadSettings(noFile, builtIn);
    LoadSettings(emptyFile, keyMissing);

    struct Case {
        const char* key;
        double noFile, keyMissing;
        double builtInValue, keyMissingValue;
    };
    // Where the two columns differ, the loader has separate built-ins for a missing file and a
    // missing key. For example, PORT and BASEADDR are 0 and 0 without a file, but 1 and 1016 when
    // the file exists and the key is absent.
    const std::vector<Case> cases = {
        {"TIME", 20.0, 20.0, builtIn.time, keyMissing.time},
        {"LOCAL", 2, 2, double(builtIn.local), double(keyMissing.local)},
        {"RADIO", 0, 0, double(RadioCodeOf(builtIn.radio)), double(RadioCodeOf(keyMissing.radio))},
        {"ANTENNA", 0, 1, double(builtIn.antenna), double(keyMissing.antenna)},
        {"PORT", 0, 1, double(builtIn.port), double(keyMissing.port)},
        {"BASEADDR", 0, 1016, double(builtIn.baseAddr), double(keyMissing.baseAddr)},
        {"WINBUFFER", -1, 0, double(builtIn.winBuffer), double(keyMissing.winBuffer)},
        {"TXPACE", 0, 0, double(builtIn.txPace), double(keyMissing.txPace)},
        {"RXPACE", 75, 75, double(builtIn.rxPace), double(keyMissing.rxPace)},
        {"SCANDELAY", 0, 3, double(builtIn.scanDelay), double(keyMissing.scanDelay)},
        {"MARK", 8388608, 8388608, double(builtIn.mark), double(keyMissing.mark)},
        {"HIGH", 16776960, 16776960, double(builtIn.high), double(keyMissing.high)},
        {"CLOCK", 2, 2, double(builtIn.clock), double(keyMissing.clock)},
        {"HINTS", 1, 1, double(builtIn.hints), double(keyMissing.hints)},
        {"HSTEP", 0.01, 0.01, builtIn.hStep, keyMissing.hStep},
        {"VSTEP", 0.1, 0.1, builtIn.vStep, keyMissing.vStep},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.builtInValue, c.noFile) << c.key << " without a file";
        EXPECT_DOUBLE_EQ(c.keyMissingValue, c.keyMissing) << c.key << " missing from the file";
    }
    // The string, trace, flag and timer defaults are the same in both situations.
    for (const Settings* s : {&builtIn, &keyMissing}) {
        EXPECT_EQ(s->scanList, "empty");
        EXPECT_EQ(s->memFile, "<Untitled>");
        EXPECT_EQ(s->logFile, "./ORVSET.LOG");
        EXPECT_TRUE(s->trace.isEmpty());  // no link trace unless asked for
        EXPECT_FALSE(s->exFreq);
        EXPECT_EQ(s->timers, TimerList{});
    }
}

TEST(LoadSettings, ReadsEveryOptionsKey) {
    const MemoryProfile profile(Ini({
        "[OPTIONS]",
        "TIME= -5.50",
        "LOCAL=1",
        "RADIO=2",
        "ANTENNA=2",
        "PORT=3",
        "BASEADDR= 760",
        "WINBUFFER=1",
        "TXPACE= 10",
        "RXPACE= 200",
        "SCANMODE=2",
        "SCANTYPE=3",
        "SCANDELAY=4",
        "SCANLIST=000512",
        "MEMFILE=/home/dx/a.mem",
        "LOGFILE=/home/dx/my.log",
        "LOGFORM=/home/dx/x.fml",
        "RPTFORM=/home/dx/y.fmr",
        "TRACE=/home/dx/link.trace",
        "MARK=         255",
        "HIGH=       65280",
        "TIMER=1",
        "CLOCK=1",
        "HINTS=0",
        "EXFREQ=1",
        "EXFREQ1=  5900.00",
        "EXFREQ2=  6200.00",
        "HSTEP=0.05",
        "VSTEP= 1.0",
        "XPOS= 120",
    }));
    Settings s;
    s.timers[3].set = true;  // the loader starts from the built-in record
    LoadSettings(profile, s);
    EXPECT_DOUBLE_EQ(s.time, -5.5);
    EXPECT_EQ(s.local, 1);
    EXPECT_EQ(s.radio, ReceiverModel::R8A);
    EXPECT_EQ(s.trace, QStringLiteral("/home/dx/link.trace"));
    EXPECT_EQ(s.antenna, 2);
    EXPECT_EQ(s.port, 3);
    EXPECT_EQ(s.baseAddr, 760);
    EXPECT_EQ(s.winBuffer, 1);
    EXPECT_EQ(s.txPace, 10);
    EXPECT_EQ(s.rxPace, 200);
    EXPECT_EQ(s.scanMode, 2);
    EXPECT_EQ(s.scanType, 3);
    EXPECT_EQ(s.scanDelay, 4);
    EXPECT_EQ(s.scanList, "000512");
    EXPECT_EQ(s.memFile, "/home/dx/a.mem");
    EXPECT_EQ(s.logFile, "/home/dx/my.log");
    EXPECT_EQ(s.logForm, "/home/dx/x.fml");
    EXPECT_EQ(s.rptForm, "/home/dx/y.fmr");
    EXPECT_EQ(s.mark, 255);
    EXPECT_EQ(s.high, 65280);
    EXPECT_EQ(s.timer, 1);
    EXPECT_EQ(s.clock, 1);
    EXPECT_EQ(s.hints, 0);
    EXPECT_TRUE(s.exFreq);
    EXPECT_DOUBLE_EQ(s.exFreq1, 5900.0);
    EXPECT_DOUBLE_EQ(s.exFreq2, 6200.0);
    EXPECT_DOUBLE_EQ(s.hStep, 0.05);
    EXPECT_DOUBLE_EQ(s.vStep, 1.0);
    EXPECT_EQ(s.xPos, 0);  // read by the main window, not by the loader
    EXPECT_FALSE(s.timers[3].set);
    // SCANLIST=000512 with RADIO=2 reads as the two-digit pairs 00, 05 and 12, which select those
    // three banks.
    EXPECT_TRUE(s.scanBanks[0] && s.scanBanks[5] && s.scanBanks[12]);
}

TEST(LoadSettings, GarbageAndOverlongValues) {
    const QByteArray longName = QByteArray(300, 'n');
    // Each key exercises one parsing rule. A number is read from its leading digits (75abc gives
    // 75, 5900kHz gives 5900), and navy or utc read 0. A 0b prefix reads as binary. Out-of-range
    // values are held at 32767 for TXPACE, 2147483647 for HIGH and 0 for a negative BASEADDR.
    // MEMFILE and SCANLIST are cut to 255 and 88 characters.
    const MemoryProfile profile(
        Ini({"RADIO=2", "[OPTIONS]", "TIME=abc", "RXPACE=75abc", "LOCAL=", "CLOCK=utc", "PORT=0b11",
             "SCANDELAY='2'", "ANTENNA=0X2", "TXPACE=99999", "BASEADDR=-5", "MARK=navy",
             "HIGH=99999999999", "EXFREQ=2", "EXFREQ1=5900kHz", ("MEMFILE=" + longName).constData(),
             ("SCANLIST=" + longName).constData()}));
    Settings s;
    LoadSettings(profile, s);
    EXPECT_DOUBLE_EQ(s.time, 0.0);
    EXPECT_EQ(s.rxPace, 75);
    EXPECT_EQ(s.radio, ReceiverModel::None);  // a key before the first header is not in OPTIONS
    EXPECT_EQ(s.local, 2);                    // empty: the default, as a missing key
    EXPECT_EQ(s.clock, 0);
    EXPECT_EQ(s.port, 3);
    EXPECT_EQ(s.scanDelay, 2);
    EXPECT_EQ(s.antenna, 0);  // prefixes are lower case only
    EXPECT_EQ(s.txPace, 32767);
    EXPECT_EQ(s.baseAddr, 0);
    EXPECT_EQ(s.mark, 0);
    EXPECT_EQ(s.high, 2147483647);
    EXPECT_FALSE(s.exFreq);  // only 1 is on
    EXPECT_DOUBLE_EQ(s.exFreq1, 5900.0);
    EXPECT_EQ(s.memFile, QString(255, 'n'));
    // 88 is the length of a list that names every bank with two digits, as the round trip of every
    // bank below shows.
    EXPECT_EQ(s.scanList, QString(88, 'n'));
}

// A key written with nothing after "=" (or only blanks) reads as its default, not 0; a value
// that is not a number still reads 0.
TEST(LoadSettings, EmptyIntegerKeysTakeTheirDefaults) {
    const MemoryProfile profile(Ini({"[OPTIONS]", "RXPACE=", "SCANDELAY=   ", "ANTENNA=x"}));
    Settings s;
    LoadSettings(profile, s);
    EXPECT_EQ(s.rxPace, 75);
    EXPECT_EQ(s.scanDelay, 3);
    // ANTENNA=x is text, not blank, so it reads 0 rather than the missing-key default of 1.
    EXPECT_EQ(s.antenna, 0);
}

// File keys in the Windows form name the file in the program's folder; other paths stay as
// they are.
TEST(LoadSettings, FileKeysInTheWindowsFormNameTheProgramsFolder) {
    const MemoryProfile profile(Ini({"[OPTIONS]", "LOGFILE=.\\ORVSET.LOG", "MEMFILE=.\\Lists.mem",
                                     "LOGFORM=/home/dx/x.fml", "RPTFORM=dir\\y.fmr"}));
    Settings s;
    LoadSettings(profile, s);
    EXPECT_EQ(s.logFile, QStringLiteral("./ORVSET.LOG"));
    EXPECT_EQ(s.memFile, QStringLiteral("./Lists.mem"));
    EXPECT_EQ(s.logForm, QStringLiteral("/home/dx/x.fml"));
    EXPECT_EQ(s.rptForm, QStringLiteral("dir\\y.fmr"));
}

TEST(ScanBanks, FromScanList) {
    struct Case {
        const char* scanList;
        ReceiverModel model;
        std::vector<int> banks;
    };
    // An R8 reads one digit per bank and skips characters that are not digits, so 3x7 selects 3
    // and 7. An R8A, or no model, reads two-digit pairs and skips any pair that is not two digits
    // or names no bank.
    const std::vector<Case> cases = {
        {"empty", ReceiverModel::R8, {}},
        {"empty", ReceiverModel::R8A, {}},
        {"0358", ReceiverModel::R8, {0, 3, 5, 8}},
        {"000512", ReceiverModel::R8A, {0, 5, 12}},
        {"0312", ReceiverModel::R8A, {3, 12}},
        {"4344", ReceiverModel::R8A, {43}},      // 44 is no bank
        {"0a1x05", ReceiverModel::R8A, {5}},     // pairs that are not two digits select nothing
        {"05123", ReceiverModel::R8A, {5, 12}},  // an odd last character selects nothing
        {"3x7", ReceiverModel::R8, {3, 7}},
        {"0312", ReceiverModel::None, {3, 12}},  // no model yet: two digits per bank
        {"", ReceiverModel::R8A, {}},
    };
    for (const Case& c : cases) {
        const ScanBanks banks = ScanBanksFromList(c.scanList, c.model);
        std::vector<int> selected;
        for (int i = 0; i < kScanBankCount; ++i)
            if (banks[i]) selected.push_back(i);
        EXPECT_EQ(selected, c.banks) << c.scanList << " radio " << RadioCodeOf(c.model);
    }
}

TEST(LoadSettings, RadioCodesBecomeTheModelAndGoBackAsCodes) {
    struct Case {
        const char* value;
        ReceiverModel model;
        const char* written;
    };
    // Only codes 1 and 2 name a model. Every other value, numeric or not, loads as None and is
    // written back as RADIO=0.
    const std::vector<Case> cases = {
        {"1", ReceiverModel::R8, "RADIO=1"},    {"2", ReceiverModel::R8A, "RADIO=2"},
        {"0", ReceiverModel::None, "RADIO=0"},  {"3", ReceiverModel::None, "RADIO=0"},
        {"r8", ReceiverModel::None, "RADIO=0"}, {"-1", ReceiverModel::None, "RADIO=0"},
    };
    for (const Case& c : cases) {
        const QByteArray line = QByteArray("RADIO=") + c.value;
        Settings s;
        LoadSettings(MemoryProfile(Ini({"[OPTIONS]", line.constData()})), s);
        EXPECT_EQ(s.radio, c.model) << c.value;
        MemoryProfile out;
        // The writer is given the loaded record, so the written code comes from the model and not
        // from the original text.
        EXPECT_TRUE(WriteOptionsBlock(out, s));
        EXPECT_TRUE(out.contents().contains(QByteArray(c.written) + "\r\n")) << c.value;
    }
}

TEST(LoadSettings, SignalDaysAreKeptInTheirRangeAndWrittenBack) {
    struct Case {
        const char* line;  // nullptr: no key
        int days;
        const char* written;
    };
    // A missing key gives 7. Other values are clamped to the range 1 through 366, and text that is
    // not a number reads 0 and so becomes 1.
    const std::vector<Case> cases = {
        {nullptr, 7, "SIGNALDAYS=7"},
        {"SIGNALDAYS=30", 30, "SIGNALDAYS=30"},
        {"SIGNALDAYS=0", 1, "SIGNALDAYS=1"},
        {"SIGNALDAYS=-5", 1, "SIGNALDAYS=1"},
        {"SIGNALDAYS=9999", 366, "SIGNALDAYS=366"},
        {"SIGNALDAYS=x", 1, "SIGNALDAYS=1"},
    };
    for (const Case& c : cases) {
        Settings s;
        LoadSettings(MemoryProfile(c.line ? Ini({"[OPTIONS]", c.line}) : Ini({"[OPTIONS]"})), s);
        EXPECT_EQ(s.signalDays, c.days) << (c.line ? c.line : "none");
        MemoryProfile out;
        EXPECT_TRUE(WriteDisplayExtras(out, s));
        EXPECT_TRUE(out.contents().contains(QByteArray(c.written) + "\r\n")) << c.days;
    }
}

TEST(OptionsWriters, OptionsOkWritesEveryKeyInItsOrder) {
    Settings s;
    s.time = -5.5;
    s.local = 1;
    s.radio = ReceiverModel::R8A;
    s.antenna = 1;
    s.port = 2;
    s.baseAddr = 1000;
    s.winBuffer = 0;
    s.txPace = 5;
    s.rxPace = 75;
    s.scanMode = 2;
    s.scanType = 1;
    s.scanDelay = 10;
    s.scanList = "0312";
    s.exFreq = true;
    s.exFreq1 = 5900;
    s.exFreq2 = 6200.5;
    s.hStep = 0.05;
    s.vStep = 2.5;
    s.log = {"J. Smith", "1 Main St", "Springfield", "Drake R8A", "Longwire", "Good"};
    MemoryProfile profile;
    EXPECT_TRUE(WriteOptionsOk(profile, s));
    // The OK write puts the OPTIONS keys in this fixed order, not alphabetically, with fixed
    // widths. EXFREQ1 and EXFREQ2 take 9 columns with two decimals, TIME is written as -5.50 after
    // one blank, TXPACE takes 3 columns, RXPACE 4, and MARK and HIGH 12. A blank line comes before
    // [LOG]. TIMER, CLOCK, the window position and the file names are not written here.
    EXPECT_EQ(profile.contents(), Ini({"[OPTIONS]",
                                       "EXFREQ=1",
                                       "EXFREQ1=  5900.00",
                                       "EXFREQ2=  6200.50",
                                       "HSTEP=0.05",
                                       "VSTEP= 2.5",
                                       "SCANMODE=2",
                                       "SCANTYPE=1",
                                       "SCANDELAY=10",
                                       "SCANLIST=0312",
                                       "TIME= -5.50",
                                       "LOCAL=1",
                                       "RADIO=2",
                                       "ANTENNA=1",
                                       "PORT=2",
                                       "BASEADDR=1000",
                                       "WINBUFFER=0",
                                       "TXPACE=  5",
                                       "RXPACE=  75",
                                       "MARK=     8388608",
                                       "HIGH=    16776960",
                                       "HINTS=1",
                                       "",
                                       "[LOG]",
                                       "DXER=J. Smith",
                                       "ADDR1=1 Main St",
                                       "ADDR2=Springfield",
                                       "RCVR=Drake R8A",
                                       "ANTENNA=Longwire",
                                       "CONDX=Good"}));

    Settings back;
    LoadSettings(profile, back);
    back.log = ReadLogSection(profile);
    EXPECT_DOUBLE_EQ(back.time, s.time);
    // The banks are compared with the list parsed for the written model, so RADIO and SCANLIST
    // must round trip together.
    EXPECT_EQ(back.scanBanks, ScanBanksFromList("0312", ReceiverModel::R8A));
    EXPECT_EQ(back.log, s.log);
    EXPECT_DOUBLE_EQ(back.exFreq2, 6200.5);
}

TEST(OptionsWriters, EveryBankAndALongPathSurviveTheRoundTrip) {
    Settings s;
    s.radio = ReceiverModel::R8A;
    s.scanList.clear();
    // Two digits for every bank give the full 88 characters, the most the loader keeps.
    for (int bank = 0; bank < kScanBankCount; ++bank)
        s.scanList += QString::number(bank).rightJustified(2, '0');
    // The path is 112 characters long, which is below the 255 at which MEMFILE is cut.
    s.memFile = "/home/listener/Documents/Shortwave/Memory files/" + QString(60, 'm') + ".mem";
    MemoryProfile profile;
    ASSERT_TRUE(WriteOptionsOk(profile, s));
    ASSERT_TRUE(WriteMemFile(profile, s));

    Settings back;
    LoadSettings(profile, back);
    EXPECT_EQ(back.scanList.size(), 88);
    EXPECT_TRUE(
        std::all_of(back.scanBanks.begin(), back.scanBanks.end(), [](bool b) { return b; }));
    EXPECT_EQ(back.memFile, s.memFile);
}

TEST(OptionsWriters, LogSectionDefaults) {
    const LogDetails missing = ReadLogSection(MemoryProfile(Ini({"[LOG]", "DXER=Ann"})));
    // A missing RCVR takes the built-in receiver name, while the other missing keys are empty. An
    // RCVR that is present but empty stays empty, unlike integer keys, whose blank values take
    // their defaults.
    EXPECT_EQ(missing, (LogDetails{"Ann", "", "", "Drake R8", "", ""}));
    const LogDetails empty = ReadLogSection(MemoryProfile(Ini({"[LOG]", "RCVR="})));
    EXPECT_EQ(empty.rcvr, "");
}

TEST(OptionsWriters, FileNameKeys) {
    Settings s;
    s.memFile = "/home/dx/bands.mem";
    s.logFile = "/home/dx/2024.log";
    s.logForm = "/home/dx/adif.fml";
    s.rptForm = "/home/dx/qsl.fmr";
    MemoryProfile profile;
    // Each file name has its own writer, and all four names must load back unchanged.
    EXPECT_TRUE(WriteMemFile(profile, s));
    EXPECT_TRUE(WriteLogFile(profile, s));
    EXPECT_TRUE(WriteLogForm(profile, s));
    EXPECT_TRUE(WriteRptForm(profile, s));
    Settings back;
    LoadSettings(profile, back);
    EXPECT_EQ(back.memFile, s.memFile);
    EXPECT_EQ(back.logFile, s.logFile);
    EXPECT_EQ(back.logForm, s.logForm);
    EXPECT_EQ(back.rptForm, s.rptForm);
}

TEST(WindowPosition, SavedUnlessMinimisedAndNeverNegative) {
    struct Case {
        QPoint topLeft;
        bool minimised;
        QPoint stored;
    };
    // Negative coordinates are stored as 0. A minimised window writes nothing, so the XPOS and
    // YPOS already in the file stay.
    const std::vector<Case> cases = {
        {{120, 45}, false, {120, 45}},
        {{-8, 30}, false, {0, 30}},
        {{40, -3}, false, {40, 0}},
        {{-32000, -32000}, true, {7, 9}},  // minimised: the old values stay
    };
    for (const Case& c : cases) {
        MemoryProfile profile(Ini({"[OPTIONS]", "XPOS=   7", "YPOS=   9"}));
        EXPECT_TRUE(WriteWindowPosition(profile, c.topLeft, c.minimised));
        EXPECT_EQ(ReadWindowPosition(profile), c.stored) << c.topLeft.x() << ',' << c.topLeft.y();
    }
    MemoryProfile profile;
    ASSERT_TRUE(WriteWindowPosition(profile, {5, 1234}, false));
    // Positions are right-justified to 4 columns, so 5 becomes three blanks followed by 5, while
    // 1234 fills all four.
    EXPECT_EQ(profile.contents(), Ini({"[OPTIONS]", "XPOS=   5", "YPOS=1234"}));
    // Without a file, the stored keys are ignored and the position reads as 0, 0.
    EXPECT_EQ(ReadWindowPosition(test::KeysWithoutFile(Ini({"[OPTIONS]", "XPOS=5", "YPOS=6"}))),
              QPoint(0, 0));
}

TEST(Shutdown, WritesPositionListsTimersAndModesInOrder) {
    Settings s;
    s.timer = 1;
    s.clock = 1;
    s.timers[0] = {true, "1200", 9580.0, 0, 0x80, "RA"};
    MemoryProfile profile;
    // The shutdown write takes the position with its minimised flag, the step and offset lists and
    // the timers. It must write the sections in the order OPTIONS, STEPSIZE, OFFSET, TIMERS.
    EXPECT_TRUE(WriteShutdownSettings(profile, s, {{10, 20}, false}, BuiltInStepList(),
                                      BuiltInOffsetList()));
    const QByteArray text = profile.contents();
    EXPECT_EQ(KeysOf(text, "OPTIONS"), QStringList({"XPOS", "YPOS", "TIMER", "CLOCK"}));
    EXPECT_LT(text.indexOf("[OPTIONS]"), text.indexOf("[STEPSIZE]"));
    EXPECT_LT(text.indexOf("[STEPSIZE]"), text.indexOf("[OFFSET]"));
    EXPECT_LT(text.indexOf("[OFFSET]"), text.indexOf("[TIMERS]"));
    // Every timer is written as a key of its own, even though only the first one is set.
    EXPECT_EQ(KeysOf(text, "TIMERS").size(), kTimerCount);
    EXPECT_TRUE(text.contains("TIMER=1\r\nCLOCK=1\r\n"));

    MemoryProfile minimised;
    ASSERT_TRUE(WriteShutdownSettings(minimised, s, {{10, 20}, true}, BuiltInStepList(),
                                      BuiltInOffsetList()));
    // A minimised window leaves out XPOS and YPOS but still writes TIMER and CLOCK.
    EXPECT_EQ(KeysOf(minimised.contents(), "OPTIONS"), QStringList({"TIMER", "CLOCK"}));
}

TEST(DatabaseStamp, RoundTripWithWidth12) {
    MemoryProfile profile;
    // With no key present, the stamp reads 0.
    EXPECT_EQ(ReadDatabaseStamp(profile), 0);
    EXPECT_TRUE(WriteDatabaseStamp(profile, 0x2A5C6B21));
    // The stamp is written in decimal and right-justified to 12 columns, here three blanks and
    // nine digits.
    EXPECT_EQ(profile.contents(), Ini({"[DATABASE]", "FD=   710699809"}));
    EXPECT_EQ(ReadDatabaseStamp(profile), 0x2A5C6B21);
    // A value that is not a number also reads 0.
    EXPECT_EQ(ReadDatabaseStamp(MemoryProfile(Ini({"[DATABASE]", "FD=garbage"}))), 0);
}

TEST(SettingsFile, FirstWriteCreatesTheFileInTheCurrentDirectory) {
    test::ScopedWorkDir dir;
    FileProfile profile(kSettingsFileName);
    Settings s;
    LoadSettings(profile, s);
    // Loading does not create the file, and with no file, PORT takes its no-file default of 0.
    EXPECT_FALSE(profile.exists());
    EXPECT_EQ(s.port, 0);

    s.port = 2;
    s.radio = ReceiverModel::R8;
    s.scanList = "37";
    EXPECT_TRUE(WriteOptionsOk(profile, s));
    EXPECT_TRUE(profile.exists());
    // The written file begins with the OPTIONS header and the first key of the OK order, each on a
    // CR LF line.
    EXPECT_TRUE(dir.read(kSettingsFileName).startsWith("[OPTIONS]\r\nEXFREQ=0\r\n"));

    Settings back;
    LoadSettings(FileProfile(kSettingsFileName), back);
    EXPECT_EQ(back.port, 2);
    EXPECT_EQ(back.scanDelay, 0);  // written by OK, so not the missing-key 3
    // With an R8, the list 37 holds one digit per bank, so banks 3 and 7 are selected.
    EXPECT_TRUE(back.scanBanks[3] && back.scanBanks[7]);
}

}  // namespace
}  // namespace orvane
