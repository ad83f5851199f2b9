// The club bulletin export formats shipped in data/ and the fields they use: the notes on the
// entry's own line, the language from the season schedule, the listener's initials.
#include "logbook/export_format.h"
#include "logbook/log_file.h"
#include "logbook/log_statistics.h"
#include "logbook/logbook_runs.h"
#include "logbook/season_stations.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "support/fault_injection.h"
#include "support/recording_target.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QByteArray kBulletinSeason =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "9580;1100-1200;;AUS;Radio Australia;E;Pac;;1;;\r\n"
    "15400;1600-1700;;CVA;Radio Vaticano;I;Af;;1;;\r\n"
    "15400;1700-1800;;CVA;Radio Vaticano;F;Af;;1;;\r\n";

// Three entries (notes, none, an unidentified station) and a line of free text.
const QByteArray kBulletinLog =
    " 9580.00\tkHz\t1130m\t05 Mar 97\tAM\t\t45444\t\tRadio Australia\xff\t\tnews in "
    "English\xff\t\tfair signal\r\n"
    " 15.4000\tMHz\t1730f\t02 Feb 98\tAM\t\t\t\tRadio Vaticano\r\n"
    " 3330.00\tkHz\t0300w\t20 Dec 97\tUSB\t\t\t\tUnID\xff\t\tmusic, no ID\r\n"
    "free text\r\n";

// Reads a format from the data directory beside the sources as Latin-1 text split into lines. A
// file that cannot be opened gives an empty list, which the per-format test rejects by name.
QStringList ShippedFormat(const char* name) {
    QFile file(test::SourcePath(QStringLiteral("data/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return TextLines(QString::fromLatin1(file.readAll()));
}

// Runs the whole log through a template as an export would, with the initials and a language
// lookup as extras. The lookup asks FactsOfEntry for the entry's language against the season
// above, so 15.4 MHz at 1730f yields F and 9580 kHz at 1130m yields E.
QByteArray Export(const QStringList& format, const QString& initials) {
    ExportTemplate exportTemplate(format);
    // The lambda copies the shared pointer, so the schedule lives as long as any copy of the
    // lookup does.
    const auto season = std::make_shared<SeasonStations>(SeasonStations::FromCsv(kBulletinSeason));
    exportTemplate.setExtras(
        {initials, [season](const QString& line) { return FactsOfEntry(line, *season).language; }});
    // Every log line goes in, the free-text one included. Latin-1 bytes make the comparison
    // byte-exact, as a written file would be.
    return exportTemplate.exportLines(LogLinesOf(kBulletinLog)).toLatin1();
}

TEST(ClubBulletinExport, EachShippedFormatByteForByte) {
    const struct {
        const char* format;
        QByteArray expected;
    } cases[] = {
        // Decorations go with their empty fields: no dangling "- " or ", " before the initials.
        {"CLUBLINE.FML",
         "9580.00 kHz, Radio Australia, 1130m UTC 05 Mar 97 in E - news in English fair signal "
         "(ABC) \r\n"
         "15.40 MHz, Radio Vaticano, 1730f UTC 02 Feb 98 in F (ABC) \r\n"
         "3330.00 kHz, UnID, 0300w UTC 20 Dec 97 - music, no ID (ABC) \r\n"
         "free text\r\n"},
        // A table: a header row, cells without blanks around them, the frequency a number in
        // kHz whatever the entry's unit, entries only.
        {"CLUBTAB.FML",
         "Frequency (kHz)\tDate\tTime (UTC)\tStation\tLanguage\tDetails\tListener\r\n"
         "9580.00\t05 Mar 97\t1130m\tRadio Australia\tE\tnews in English fair signal\tABC\r\n"
         "15400.00\t02 Feb 98\t1730f\tRadio Vaticano\tF\t\tABC\r\n"
         "3330.00\t20 Dec 97\t0300w\tUnID\t\tmusic, no ID\tABC\r\n"},
    };
    // Each shipped format must pass the check the Format Editor applies on save and must also
    // reproduce its expected bytes. An unreadable file ends the test at the assertion instead of
    // comparing against an empty format.
    for (const auto& c : cases) {
        const QStringList format = ShippedFormat(c.format);
        ASSERT_FALSE(format.isEmpty()) << c.format;
        EXPECT_EQ(FormatSaveError(format, FormatKind::Export), QString())
            << c.format << " is saved by the Format Editor as it is";
        // In CLUBTAB the 15.4 MHz entry comes out as 15400.00, and the free-text line is left out.
        EXPECT_EQ(Export(format, QStringLiteral("ABC")).toStdString(), c.expected.toStdString())
            << c.format;
    }
}

TEST(ClubBulletinExport, DetailsStayOnTheLineAndEmptyFieldsLeaveNoDecoration) {
    // Notes longer than the 80 columns "[note]" wraps at stay on one line in "[dtls]".
    const QString longNote = QString(90, u'x');
    const QString line =
        QStringLiteral(" 6000.00\tkHz\t1200\t01 Jan 98\tAM\t\t\t\tNobody\xff\t\t") + longNote;
    // No extras are set, so only the station and the details are filled. Each filled tag leaves
    // one trailing blank, giving 'Nobody ', the note, then ' |'.
    ExportTemplate exportTemplate({QStringLiteral("[stat][dtls][lang,][(init)]|")});
    EXPECT_EQ(exportTemplate.exportLines({line}),
              QStringLiteral("Nobody ") + longNote + QStringLiteral(" |\r\n"))
        << "no language known and no initials: their tokens go with their decoration";
    // usesLanguage reports whether the format holds a language tag: true here for [lang,], false
    // for a format with only station, details and initials.
    EXPECT_TRUE(exportTemplate.usesLanguage());
    EXPECT_FALSE(ExportTemplate({QStringLiteral("[stat] [dtls] [(init)]")}).usesLanguage());
}

// SplitForExport gives two views of the note lines. Notes joins all of them with blanks. Details
// leaves out a line that only names a signal record or recording file. A line that merely contains
// such text, like 'talk on SIG-1 files', stays in both.
TEST(ClubBulletinExport, DetailsLeaveOutTheLinesNamingAttachedFiles) {
    const QString head = QStringLiteral(" 6000.00\tkHz\t1200\t01 Jan 98\tAM\t\t\t\tNobody");
    const QString sig = QStringLiteral("\xff\t\tSignal record: SIG-19980101-120000.CSV");
    const QString rec = QStringLiteral("\xff\t\tRecording: REC-19980101-120000-6000.flac");
    const QString talk = QStringLiteral("\xff\t\ttalk on SIG-1 files");
    const struct {
        QString line;
        const char* details;
        const char* notes;
    } cases[] = {
        {head + rec + talk + sig, "talk on SIG-1 files",
         "Recording: REC-19980101-120000-6000.flac talk on SIG-1 files Signal record: "
         "SIG-19980101-120000.CSV"},
        {head + sig, "", "Signal record: SIG-19980101-120000.CSV"},
        // A note that says more than the name is the listener's own.
        {head + QStringLiteral("\xff\t\tRecording: REC-19980101-120000-6000.flac is clear"),
         "Recording: REC-19980101-120000-6000.flac is clear",
         "Recording: REC-19980101-120000-6000.flac is clear"},
    };
    for (const auto& c : cases) {
        const ExportFields fields = SplitForExport(c.line);
        EXPECT_EQ(fields.details, QLatin1String(c.details)) << c.details;
        EXPECT_EQ(fields.notes, QLatin1String(c.notes)) << c.notes;
        // [dtls] uses the details view. When details is empty, as in the second case, only the
        // station and its blank come before the bar.
        EXPECT_EQ(ExportTemplate({QStringLiteral("[stat][dtls]|")}).exportLines({c.line}),
                  QStringLiteral("Nobody ") +
                      (*c.details ? QLatin1String(c.details) + u' ' : QString()) +
                      QStringLiteral("|\r\n"));
    }
}

// Sets up a full export run in a scratch working directory. The log and a copy of the shipped
// CLUBLINE.FML are written there, and the settings point at both, so LogExport uses that format.
class ClubBulletinRun : public testing::Test {
protected:
    ClubBulletinRun() {
        settings.logFile = dir.file(QStringLiteral("TEST.LOG"));
        dir.write(QStringLiteral("TEST.LOG"), kBulletinLog);
        // The copy is joined with CRLF line ends and written as Latin-1, the same encoding
        // ShippedFormat read it in.
        dir.write(QStringLiteral("CLUBLINE.FML"),
                  ShippedFormat("CLUBLINE.FML").join("\r\n").toLatin1());
        settings.logForm = dir.file(QStringLiteral("CLUBLINE.FML"));
    }
    test::ScopedWorkDir dir;
    Settings settings;
    FileProfile ini{QStringLiteral("ORVSET.INI")};
    // A fixed clock, so the run does not depend on the real time.
    FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 30))};
    ScriptedDialogs dialogs;
    test::FakeStatus status;
    test::RecordingFactory targets;
    test::FaultyFileOps fileOps;
    // Declared last because members are constructed in declaration order, and runs takes
    // references to the settings, profile, clock and fakes above. Moving it up would hand it
    // members not yet constructed.
    LogbookRuns runs{settings, ini, clock, dialogs, status, targets, fileOps};
};

TEST_F(ClubBulletinRun, TheExportTakesTheInitialsFromTheSettingsAndLanguagesFromTheSeason) {
    // The initials are stored with blanks around them but come out as '(JD)', so the run trims
    // them.
    dir.write(QStringLiteral("ORVSET.INI"), "[LISTENER]\r\nINITIALS= JD \r\n");
    // With this schedule file in the work directory the run finds languages for the entries. The
    // next test writes none and gets none.
    dir.write(QStringLiteral("sked-b97.csv"), kBulletinSeason);
    // Scripts the file the run's file dialog returns, so the export goes to club.txt.
    dialogs.chooseFile(dir.file(QStringLiteral("club.txt")));
    ASSERT_TRUE(runs.LogExport(ExportMode::All, {}));
    EXPECT_EQ(
        dir.read(QStringLiteral("club.txt")),
        "9580.00 kHz, Radio Australia, 1130m UTC 05 Mar 97 in E - news in English fair signal "
        "(JD) \r\n"
        "15.40 MHz, Radio Vaticano, 1730f UTC 02 Feb 98 in F (JD) \r\n"
        "3330.00 kHz, UnID, 0300w UTC 20 Dec 97 - music, no ID (JD) \r\n"
        "free text\r\n");
}

TEST_F(ClubBulletinRun, WithoutSeasonOrInitialsThoseFieldsAreLeftOut) {
    dialogs.chooseFile(dir.file(QStringLiteral("club.txt")));
    ASSERT_TRUE(runs.LogExport(ExportMode::All, {}));
    // Only the first line is checked. Splitting on LF alone leaves its CR. Without a schedule or
    // initials, the ' in E' and the bracketed initials drop out together with their decorations.
    EXPECT_EQ(dir.read(QStringLiteral("club.txt")).split('\n').first(),
              "9580.00 kHz, Radio Australia, 1130m UTC 05 Mar 97 - news in English fair signal \r");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no season file is no fault";
}

}  // namespace
}  // namespace orvane
