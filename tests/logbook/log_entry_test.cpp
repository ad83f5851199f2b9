// The entry line layout, older-layout conversion and the Log Entry dialog's rules.
#include "logbook/log_entry.h"
#include "common/qstring_printer.h"
#include "common/time_text.h"
#include "logbook/log_line.h"
#include "receiver/panel_state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace orvane {
namespace {

const QChar kFF(0xFF);

// The same '|'-to-0xFF shorthand as in the export tests, used for note-line marks.
QString Line(const char* text) {
    QString s = QString::fromLatin1(text);
    s.replace(u'|', kFF);
    return s;
}

struct FreqCase {
    ReceiverModel model;
    const char* typed;
    UnitChoice unit;
    const char* text;
    const char* unitName;
};

class FrequencyRules : public testing::TestWithParam<FreqCase> {};

TEST_P(FrequencyRules, TypedValueGivesFieldAndUnit) {
    const FreqCase& c = GetParam();
    const FreqField f = FrequencyField(QString::fromLatin1(c.typed), c.unit, c.model);
    EXPECT_EQ(f.text, QString::fromLatin1(c.text));
    EXPECT_EQ(f.unit, QString::fromLatin1(c.unitName));
}

// Field text is mostly eight characters, right-aligned: kHz with two decimals (' 9580.00', '
// 15.00'), MHz with as many decimals as fit (' 31.0000', ' 9.50000'). On the R8, '30' typed as MHz
// stays in MHz while '30000' typed as kHz stays in kHz. Empty or unparsable input gives zero in
// kHz.
INSTANTIATE_TEST_SUITE_P(
    Log, FrequencyRules,
    testing::Values(
        // R8: the value picks the unit.
        FreqCase{ReceiverModel::R8, "15", UnitChoice::MHz, "15000.00", "kHz"},
        FreqCase{ReceiverModel::R8, "31000", UnitChoice::KHz, " 31.0000", "MHz"},
        FreqCase{ReceiverModel::R8, "9580", UnitChoice::KHz, " 9580.00", "kHz"},
        FreqCase{ReceiverModel::R8, "30000", UnitChoice::KHz, "30000.00", "kHz"},
        FreqCase{ReceiverModel::R8, "30", UnitChoice::MHz, " 30.0000", "MHz"},
        FreqCase{ReceiverModel::R8, "29.999", UnitChoice::MHz, "29999.00", "kHz"},
        FreqCase{ReceiverModel::R8, "", UnitChoice::KHz, "    0.00", "kHz"},
        FreqCase{ReceiverModel::R8, "abc", UnitChoice::KHz, "    0.00", "kHz"},
        FreqCase{ReceiverModel::R8, "  6070 ", UnitChoice::KHz, " 6070.00", "kHz"},
        // R8A: the chosen unit stands.
        FreqCase{ReceiverModel::R8A, "9.5", UnitChoice::MHz, " 9.50000", "MHz"},
        FreqCase{ReceiverModel::R8A, "31000", UnitChoice::KHz, "31000.00", "kHz"},
        FreqCase{ReceiverModel::R8A, "15", UnitChoice::KHz, "   15.00", "kHz"},
        FreqCase{ReceiverModel::R8A, "31000", UnitChoice::MHz, "31000.0000", "MHz"},
        // R8A with no unit chosen follows the R8 rule.
        FreqCase{ReceiverModel::R8A, "9.5", UnitChoice::None, " 9500.00", "kHz"},
        FreqCase{ReceiverModel::R8A, "9580", UnitChoice::None, "9580.0000", "MHz"}),
    // Each case by its receiver, what was typed and the unit chosen ("R8A_9p5_MHz").
    [](const testing::TestParamInfo<FreqCase>& info) {
        // Builds the name from the receiver, the typed text's letters and digits with '.' written
        // as 'p', and the unit, because test names allow only letters, digits and underscores.
        // Empty input becomes 'Nothing', so '', 'abc' and '  6070 ' get distinct names, and every
        // case here gets its own.
        const FreqCase& c = info.param;
        std::string typed;
        for (const char* t = c.typed; *t; ++t) {
            if (std::isalnum(static_cast<unsigned char>(*t))) typed += *t;
            if (*t == '.') typed += 'p';
        }
        const char* unit = c.unit == UnitChoice::KHz   ? "kHz"
                           : c.unit == UnitChoice::MHz ? "MHz"
                                                       : "NoUnit";
        return std::string(c.model == ReceiverModel::R8 ? "R8" : "R8A") + "_" +
               (typed.empty() ? std::string("Nothing") : typed) + "_" + unit;
    });

TEST(LogLine, ThreeMemoLinesGiveThreeSeparatorsAndComeBack) {
    LogEntryForm form;
    form.freq = QStringLiteral("9580");
    form.unit = UnitChoice::KHz;
    form.time = QStringLiteral(" 1430m ");
    form.date = QStringLiteral("05 Mar 97");
    form.mode = QStringLiteral("AM  ");
    form.sinpo = QStringLiteral("45444");
    form.station = QStringLiteral("Radio Australia");
    form.notes = {QStringLiteral(" first "), QString(), QStringLiteral("third")};
    // LineFromForm trims every field and formats the frequency, then joins freq, unit, time, date,
    // mode, rate, SINPO, call and station with eight tabs. Each memo line follows as 0xFF, two
    // tabs and its text, the empty middle one included. LogLineRows counts the entry row plus one
    // per memo, 4 here.
    const QString line = LineFromForm(form, ReceiverModel::R8);
    EXPECT_EQ(line, Line(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tRadio Australia"
                         "|\t\tfirst|\t\t|\t\tthird"));
    EXPECT_EQ(line.count(kFF), 3);
    EXPECT_EQ(LogLineRows(line), 4);

    // Reading back gives the formatted field text ' 9580.00', not the typed '9580', and trims the
    // notes. That is what lets the next write reproduce the same line.
    const LogEntryForm back = FormFromLine(line);
    EXPECT_EQ(back.notes, (QStringList{"first", "", "third"}));
    EXPECT_EQ(back.freq, QStringLiteral(" 9580.00"));
    EXPECT_EQ(back.unit, UnitChoice::KHz);
    EXPECT_EQ(back.time, QStringLiteral("1430m"));
    EXPECT_EQ(back.mode, QStringLiteral("AM"));
    EXPECT_EQ(back.sinpo, QStringLiteral("45444"));
    EXPECT_EQ(back.station, QStringLiteral("Radio Australia"));
    // Written again unchanged, the line is the same.
    EXPECT_EQ(LineFromForm(back, ReceiverModel::R8), line);
}

TEST(LogLine, SeparatorsTypedIntoFieldsCannotSplitTheLine) {
    LogEntryForm form;
    form.freq = QStringLiteral("6070");
    form.unit = UnitChoice::KHz;
    form.call = QStringLiteral("A\tB");
    form.station = QString(QStringLiteral("X")) + kFF + QStringLiteral("Y");
    form.notes = {QStringLiteral("n\tote")};
    const QString line = LineFromForm(form, ReceiverModel::R8);
    // Eight tabs between the fields and two after the one note mark. The tabs typed into the call
    // and the note, and the 0xFF in the station, are taken out of the fields. The call's tab reads
    // back as a blank.
    EXPECT_EQ(line.count(u'\t'), 8 + 2);
    EXPECT_EQ(line.count(kFF), 1);
    EXPECT_EQ(FormFromLine(line).call, QStringLiteral("A B"));
}

TEST(LogLine, SeparatorsAtAFieldsEdgeAreTrimmedAwaySoAResaveChangesNothing) {
    // A separator at the edge of a field is dropped, not kept as a blank, and the line written
    // again from itself is the same line.
    const struct {
        const char* line;
        const char* saved;
    } cases[] = {
        {" 9580.00\tkHz\t1430m\t\tAM\t\t\t\tHam\t|\t\tnote",
         " 9580.00\tkHz\t1430m\t\tAM\t\t\t\tHam|\t\tnote"},
        {" 9580.00\tkHz\t1430m\t\tAM\t\t\t|W1AW\tHam", " 9580.00\tkHz\t1430m\t\tAM\t\t\tW1AW\tHam"},
        {" 9580.00\tkHz\t|1430m|\t\tAM\t\t\t\tHam", " 9580.00\tkHz\t1430m\t\tAM\t\t\t\tHam"},
    };
    for (const auto& c : cases) {
        // Each case has a stray 0xFF or tab at a field's edge: after the station, before the call,
        // around the time. The first write drops it, and the second write shows the result is
        // stable.
        const QString saved = LineFromForm(FormFromLine(Line(c.line)), ReceiverModel::R8);
        EXPECT_EQ(saved, Line(c.saved)) << c.line;
        EXPECT_EQ(LineFromForm(FormFromLine(saved), ReceiverModel::R8), saved) << c.line;
    }
}

TEST(LogLine, AnUnchangedEntrySavedAgainKeepsItsLine) {
    // Empty memo lines at the end, and a cut at 255 that would end in a blank or in a note
    // mark without its note, gave a line that changed on the next save.
    const QString head = QStringLiteral(" 9580.00\tkHz\t1430m\t\tAM\t\t\t\tHam");  // 29
    // The head is 29 characters and each note adds 0xFF and two tabs, so 223 characters of note
    // text fit before 255. A cut at 255 would end as follows. With 222 x's and a blank, it ends in
    // that blank. With 222, 221 or 220 x's and a second note, it ends in that note's 0xFF, its
    // 0xFF and a tab, or its 0xFF and both tabs. Each such tail is dropped. The two empty memos at
    // the end are dropped too, while the empty middle one stays.
    const struct {
        const char* name;
        QStringList notes;
        QString line;
    } cases[] = {
        {"empty last memo lines", {"a", "", "b", "", ""}, head + Line("|\t\ta|\t\t|\t\tb")},
        {"cut after a blank",
         {QString(222, u'x') + QStringLiteral(" yyyy")},
         head + Line("|\t\t") + QString(222, u'x')},
        {"cut after a mark",
         {QString(222, u'x'), QStringLiteral("next")},
         head + Line("|\t\t") + QString(222, u'x')},
        {"cut between the tabs",
         {QString(221, u'x'), QStringLiteral("next")},
         head + Line("|\t\t") + QString(221, u'x')},
        {"cut after the tabs",
         {QString(220, u'x'), QStringLiteral("next")},
         head + Line("|\t\t") + QString(220, u'x')},
    };
    for (const auto& c : cases) {
        LogEntryForm form = FormFromLine(head);
        form.notes = c.notes;
        const QString line = LineFromForm(form, ReceiverModel::R8);
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(LineFromForm(FormFromLine(line), ReceiverModel::R8), line) << c.name;
    }
}

TEST(LogLine, OverLongFieldsAreCutSoThatTheEightTabsStay) {
    // Cut at 255 characters, the tabs after a long rate would be lost and the line read back
    // as an older layout with its fields moved.
    LogEntryForm form;
    form.freq = QStringLiteral("9580");
    form.unit = UnitChoice::KHz;
    form.time = QStringLiteral("1430m");
    form.mode = QStringLiteral("AM");
    form.rate = QString(228, u'r') + QStringLiteral(" tail");
    form.sinpo = QStringLiteral("45444");
    form.station = QStringLiteral("Ham");
    form.notes = {QStringLiteral("note")};
    const QString line = LineFromForm(form, ReceiverModel::R8);
    // Up to the rate the line is 23 characters, and 228 r's bring it to 251. The last four are a
    // tab, '4', a tab and a tab: SINPO is cut to one digit, call and station are empty, and the
    // note is gone. All eight tabs are kept within 255.
    EXPECT_EQ(line, QStringLiteral(" 9580.00\tkHz\t1430m\t\tAM\t") + QString(228, u'r') +
                        QStringLiteral("\t4\t\t"));
    // With all eight tabs kept, ConvertOlderLine sees the current layout and leaves the line
    // alone.
    EXPECT_EQ(ConvertOlderLine(line), line);
    EXPECT_EQ(LineFromForm(FormFromLine(line), ReceiverModel::R8), line);
}

TEST(LogLine, LongNotesAreCutAt255) {
    LogEntryForm form;
    form.notes = {QString(200, u'a'), QString(200, u'b')};
    const QString line = LineFromForm(form, ReceiverModel::R8);
    // 400 characters of notes alone pass 255, so the line stops at exactly 255.
    EXPECT_EQ(line.size(), 255);
}

TEST(LogLine, OlderLayoutsAreConverted) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // Six tabs: empty Rate/Shift after Mode, empty Call after SINPO.
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tRadio Australia",
         " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tRadio Australia"},
        // Seven tabs: the eighth field becomes a note line.
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tR Aus\told note",
         " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus|\t\told note"},
        // Seven tabs, the last one ending the line: an empty note.
        {" 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t3\tCFRX\t",
         " 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t\t3\t\tCFRX|\t\t"},
        // Current lines stay as they are, notes and an empty station included.
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus|\t\ta\tb|\t\tc",
         " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus|\t\ta\tb|\t\tc"},
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t\t\t",
         " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t\t\t"},
        // Free text and a note line of the oldest logs.
        {"Heard on the way home", "Heard on the way home"},
        {"\t\tnote", "\t\tnote"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertOlderLine(Line(c.in)), Line(c.out)) << c.in;
    // A converted line is never longer than 255 characters.
    const QString longOld =
        Line(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tR\t") + QString(240, u'n');
    // Conversion inserts two tabs and turns the eighth field's tab into 0xFF plus two tabs. That
    // pushes the 240-character note past 255, so the result is cut to exactly 255.
    EXPECT_EQ(ConvertOlderLine(longOld).size(), 255);
}

TEST(LogLine, LoadingAnEntryTakesStationAndNotes) {
    const struct {
        const char* line;
        const char* station;
        QStringList notes;
    } cases[] = {
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus", "R Aus", {}},
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\t", "", {}},
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus|\t\tone|\t\ttwo",
         "R Aus",
         {"one", "two"}},
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus|\t\tone|\t\t", "R Aus", {"one"}},
        {" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus\tplain", "R Aus", {"plain"}},
    };
    // Trailing empty note lines are dropped on loading, so 'one' followed by an empty mark gives
    // only 'one'. A field after a ninth tab with no 0xFF before it is also read as a note.
    for (const auto& c : cases) {
        const LogEntryForm form = FormFromLine(Line(c.line));
        EXPECT_EQ(form.station, QString::fromLatin1(c.station)) << c.line;
        EXPECT_EQ(form.notes, c.notes) << c.line;
    }
    // The unit field 'MHz' sets the unit choice even when every other field is empty.
    EXPECT_EQ(FormFromLine(Line(" 15.0000\tMHz\t\t\t\t\t\t\tX")).unit, UnitChoice::MHz);
}

TEST(LogEntryForm, AddModeTakesThePanelState) {
    ShiftedTime now{QStringLiteral("05 Mar 97"), QStringLiteral("1430"), 2};
    PanelState panel;
    panel.PowerOn = true;
    panel.Frequency = 9580.0;
    panel.FreqUnit = FrequencyUnit::MHz;
    panel.ModeIndex = ReceiverMode::USB;

    // The R8A keeps the panel's unit, so 9580.0 with MHz shows as ' 9.58000'. The mode name is
    // padded to four characters, and the given station is kept.
    LogEntryForm r8a = NewEntryForm(panel, ReceiverModel::R8A, now, QStringLiteral("BBC"));
    EXPECT_EQ(r8a.freq, QStringLiteral(" 9.58000"));
    EXPECT_EQ(r8a.unit, UnitChoice::MHz);
    EXPECT_EQ(r8a.mode, QStringLiteral("USB "));
    EXPECT_EQ(r8a.station, QStringLiteral("BBC"));
    EXPECT_EQ(r8a.date, QStringLiteral("05 Mar 97"));
    EXPECT_EQ(r8a.time, QStringLiteral("1430m"));

    // The R8 shows kHz up to 30000 whatever the unit field holds.
    const LogEntryForm r8 = NewEntryForm(panel, ReceiverModel::R8, now, QString());
    EXPECT_EQ(r8.freq, QStringLiteral(" 9580.00"));
    EXPECT_EQ(r8.unit, UnitChoice::KHz);
    // An empty station name becomes UnID.
    EXPECT_EQ(r8.station, QStringLiteral("UnID"));
    // The saved line starts with the same eight-character frequency field followed by kHz.
    EXPECT_EQ(LineFromForm(r8, ReceiverModel::R8).left(13), QStringLiteral(" 9580.00\tkHz\t"));

    panel.PowerOn = false;
    // With the power off, frequency, mode and unit are left empty, and the station is UnID even
    // though BBC was passed. The time still comes from now.
    const LogEntryForm off = NewEntryForm(panel, ReceiverModel::R8A, now, QStringLiteral("BBC"));
    EXPECT_TRUE(off.freq.isEmpty());
    EXPECT_TRUE(off.mode.isEmpty());
    EXPECT_EQ(off.unit, UnitChoice::None);
    EXPECT_EQ(off.station, QStringLiteral("UnID"));
    EXPECT_EQ(off.time, QStringLiteral("1430m"));
}

TEST(LogEntryForm, TitleNamesModeAndFile) {
    // The title keeps only the file name from the path, in brackets. MemoLines splits on newlines
    // and keeps an empty line in the middle, but not the empty piece after a final newline. Empty
    // text gives no lines.
    EXPECT_EQ(LogEntryTitle(LogEntryMode::Add, QStringLiteral("/home/u/ORVSET.LOG")),
              QStringLiteral("Add Log Entry - [ORVSET.LOG]"));
    EXPECT_EQ(LogEntryTitle(LogEntryMode::Delete, QStringLiteral("./A.LOG")),
              QStringLiteral("Delete Log Entry - [A.LOG]"));
    EXPECT_EQ(MemoLines(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(MemoLines(QString()).isEmpty());
}

}  // namespace
}  // namespace orvane
