// Reception reports made from log entries: the template filled, the station from the season,
// the mail link, the saved files.
#include "logbook/reception_report.h"
#include "common/page_setup.h"
#include "logbook/export_format.h"
#include "logbook/season_stations.h"
#include "platform/profile.h"
#include "settings/listener_settings.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// An entry with notes (the programme heard) and its signal record named.
const QString kEntry = QString::fromLatin1(
    " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\tVLQ\tR Australia\xff\t\tNews, then "
    "Pacific Beat\xff\t\tSignal record: SIG-19970305-143000.CSV");
// An entry in MHz with no notes and a station the report inputs give no details for. The tests use
// it to show unknown fields dropping out and MHz being read as kHz.
const QString kMhzEntry =
    QString::fromLatin1("15.0000\tMHz\t2200f\t07 Mar 97\tUSB\t\t44333\tW1AW\tHam");

// Builds complete report inputs from a log line. The station details are set directly and `today`
// is fixed, so [lang], [targ], [ctry] and [tday] give the same text on every run, without any
// season file.
ReceptionReportInput Input(const QString& line = kEntry) {
    ReceptionReportInput in;
    in.logLine = line;
    in.listener = {QStringLiteral("Ann Listener"),     QStringLiteral("1 Aerial Road"),
                   QStringLiteral("Sometown AB1 2CD"), QStringLiteral("Sometown, England"),
                   QStringLiteral("Drake R8A"),        QStringLiteral("20 m longwire"),
                   QStringLiteral("ann@example.org"),  QStringLiteral("AL")};
    in.conditions = QStringLiteral("quiet band");
    in.station = {QStringLiteral("E"), QStringLiteral("Pac"), QStringLiteral("AUS")};
    in.today = QDate(2026, 3, 2);
    return in;
}

// A failed report is recorded as a non-fatal failure with its reason. Whatever the report holds is
// still returned, so the caller's comparison also shows.
QStringList Made(const QStringList& format, const ReceptionReportInput& in = Input()) {
    QStringList report;
    const Result made = MakeReceptionReport(format, in, report);
    EXPECT_TRUE(made.ok()) << made.reason().toStdString();
    return report;
}

// A field is a key in brackets. Text before the key, such as "Heard: ", goes with it as
// decoration. A ":width:decimals" suffix formats the number: 9580 with width 9 and one decimal
// gives "9580.0" padded to "   9580.0". An unclosed "[" stays as plain text.
TEST(ReceptionReport, EveryFieldIsFilledFromTheEntryTheListenerAndTheStation) {
    struct Case {
        const char* format;
        const char* filled;
    };
    const Case cases[] = {
        {"[date] [time] UTC", "05 Mar 97 1430 UTC"},
        {"[freq] [mult]", "9580.00 kHz"},
        {"[freq:9:1]", "   9580.0"},
        {"[stat] ([call])", "R Australia (VLQ)"},
        {"[mode]/[SINP]", "AM/45444"},
        {"[Heard: note]", "Heard: News, then Pacific Beat"},
        {"[logE]", "05 Mar 97 1430 UTC 9580.00 kHz R Australia 45444"},
        {"[dxer], [add1], [add2]", "Ann Listener, 1 Aerial Road, Sometown AB1 2CD"},
        {"[loca] / [mail]", "Sometown, England / ann@example.org"},
        {"[rcvr] on [ant]; [cndx]", "Drake R8A on 20 m longwire; quiet band"},
        {"[tday]", "2 March 2026"},
        {"[lang] to [targ] from [ctry]", "E to Pac from AUS"},
        {"[Attached: reco]", "Attached: SIG-19970305-143000.CSV"},
        {"[dtls] ([init])", "News, then Pacific Beat (AL)"},
        {"[fkhz:0:2]", "9580.00"},
        {"no field [", "no field ["},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Made({QString::fromLatin1(c.format)}), QStringList{QString::fromLatin1(c.filled)})
            << c.format;
    // Every field of the table is one a report can fill.
    const QHash<QString, QString> values = ReceptionReportValues(Input());
    // Fills every key TemplateFields lists and expects each value to be non-empty, so the table
    // names no field a report cannot fill. The "rate" key is left out of the check.
    for (const TemplateField& field : TemplateFields())
        if (QLatin1String(field.key) != QLatin1String("rate")) {  // an AM entry has no rate
            EXPECT_FALSE(values.value(QLatin1String(field.key)).isEmpty()) << field.key;
        }
}

// A field with no value is dropped together with its decoration. A line that becomes empty that
// way is dropped too, while a line empty in the template is kept. Here [add2], "[Beamed to: targ]"
// and "[Attached: reco]" have no value, so those lines vanish, and the fourth line stays as an
// empty string.
TEST(ReceptionReport, WhatIsNotKnownGoesWithItsDecorationAndItsLine) {
    ReceptionReportInput in = Input(kMhzEntry);
    // Clearing the station leaves [lang], [targ] and [ctry] unknown, so "[, in lang][ to targ]"
    // drops out and the sentence closes right after the frequency.
    in.station = {};
    in.listener.address2.clear();
    const QStringList report =
        Made({QStringLiteral("[add1]"), QStringLiteral("[add2]"),
              QStringLiteral("Heard [stat] on [freq] [mult][, in lang][ to targ]."),
              QStringLiteral("[Beamed to: targ]"), QStringLiteral("[Attached: reco]"),
              QStringLiteral(""), QStringLiteral("[dxer]")},
             in);
    EXPECT_EQ(report, (QStringList{QStringLiteral("1 Aerial Road"),
                                   QStringLiteral("Heard Ham on 15.0000 MHz."), QString(),
                                   QStringLiteral("Ann Listener")}));
}

// The programme details leave out the lines that name what [reco] names; the rest keeps its
// order.
TEST(ReceptionReport, TheNotesLeaveOutTheLinesNamingAnAttachment) {
    // ReportNotesOf keeps the note parts and joins them with single spaces. In these cases a part
    // ending in a file name is dropped, while a part that only begins with one is kept as it is.
    const struct {
        const char* notes;
        const char* kept;
    } cases[] = {
        {"\xff\t\tSignal record: SIG-19970305-143000.CSV\xff\t\tSermon", "Sermon"},
        {"\xff\t\tNews\xff\t\tRecording: REC-19970305-143000.flac\xff\t\tthen music",
         "News then music"},
        {"\xff\t\tsee take2.WAV\xff\t\tinterval signal", "interval signal"},
        {"\xff\t\tSIG-19970305-143000.CSV was good", "SIG-19970305-143000.CSV was good"},
        {"\xff\t\tSignal record: SIG-19970305-143000.CSV", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString line =
            QString::fromLatin1(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\tVLQ\tR Aus") +
            QString::fromLatin1(c.notes);
        EXPECT_EQ(ReportNotesOf(line), QString::fromLatin1(c.kept)) << c.notes;
        // When no notes remain, the decorated line has no value and is dropped, so the report
        // holds no line at all.
        EXPECT_EQ(Made({QStringLiteral("[Programme: note]")}, Input(line)),
                  *c.kept ? QStringList{QStringLiteral("Programme: ") + QString::fromLatin1(c.kept)}
                          : QStringList{})
            << c.notes;
    }
}

// AttachedRecordsOf gives the attached file names separated by ", ". Names carrying any folder
// part, relative or absolute, are not given, and neither is text without a file name.
TEST(ReceptionReport, TheAttachedRecordsAreNamedPlainNamesOnly) {
    struct Case {
        const char* notes;
        const char* named;
    };
    const Case cases[] = {
        {"\xff\t\tSignal record: SIG-19970305-143000.CSV", "SIG-19970305-143000.CSV"},
        {"\xff\t\tRecorded: 9580-1430.flac", "9580-1430.flac"},
        {"\xff\t\tSignal record: SIG-19970305-143000.CSV\xff\t\tsee take2.WAV",
         "SIG-19970305-143000.CSV, take2.WAV"},
        {"\xff\t\t../secret/take.flac and /tmp/x.wav", ""},
        {"\xff\t\tno recording", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString line =
            QString::fromLatin1(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\tVLQ\tR Aus") +
            QString::fromLatin1(c.notes);
        EXPECT_EQ(AttachedRecordsOf(line), QString::fromLatin1(c.named)) << c.notes;
    }
}

// The reason names the field, the template line counted from 1 and the column of its "[" counted
// from 1. "on [frq] kHz" has its bracket at index 3, so the column is 4. The empty second line
// still counts, and "[]" is an unknown field like any other.
TEST(ReceptionReportBadInput, AnUnknownFieldIsNamedWithItsPlace) {
    struct Case {
        QStringList format;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("Dear [stat],"), QStringLiteral("on [frq] kHz")},
         "Unknown field [frq] in line 2, column 4 of the template."},
        {{QStringLiteral("[sic] [date]")},
         "Unknown field [sic] in line 1, column 1 of the template."},
        {{QStringLiteral("[date]"), QString(), QStringLiteral("x [] y")},
         "Unknown field [] in line 3, column 3 of the template."},
    };
    for (const Case& c : cases) {
        QStringList report{QStringLiteral("kept")};
        const Result made = MakeReceptionReport(c.format, Input(), report);
        EXPECT_FALSE(made.ok());
        EXPECT_EQ(made.reason(), QString::fromLatin1(c.message));
        // On failure the caller's report list is left as it was, not cleared or partly filled.
        EXPECT_EQ(report, QStringList{QStringLiteral("kept")});
    }
    QStringList report;
    // A log line that is not a tab-separated entry is refused before any field is filled.
    const Result notEntry =
        MakeReceptionReport({QStringLiteral("[stat]")}, Input(QStringLiteral("free text")), report);
    EXPECT_FALSE(notEntry.ok());
    EXPECT_TRUE(notEntry.reason().contains(QStringLiteral("Only a log entry")));
}

// Finds the templates in the source tree's data folder, in name order, and fills each from the
// sample input.
TEST(ReceptionReport, TheShippedTemplatesFillCompletely) {
    const QList<ReportTemplate> shipped =
        ReportTemplatesIn({test::SourcePath(QStringLiteral("data"))});
    QStringList names;
    for (const ReportTemplate& t : shipped) names << t.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("RXEMAIL.FMR"), QStringLiteral("RXLETTER.FMR")}));
    for (const ReportTemplate& t : shipped) {
        QStringList lines;
        ASSERT_TRUE(ReadReportTemplate(t.path, lines).ok());
        const QString text = Made(lines).join(u'\n');
        for (const char* part :
             {"R Australia", "9580.00 kHz", "05 Mar 97", "1430 UTC", "45444", "Pacific Beat",
              "Ann Listener", "Drake R8A", "20 m longwire", "SIG-19970305-143000.CSV"})
            EXPECT_TRUE(text.contains(QLatin1String(part))) << t.name.toStdString() << ": " << part;
        // No "[" may be left in the text, so every field the shipped templates use is known and
        // filled.
        EXPECT_FALSE(text.contains(u'[')) << text.toStdString();
    }
    // The e-mail's first line is its subject.
    QStringList email;
    // shipped[0] is the e-mail template, following the name order checked at 178.
    ASSERT_TRUE(ReadReportTemplate(shipped[0].path, email).ok());
    // The filled lines are joined with '\n', yet the body is expected to start with "\r\n", so
    // MailOf gives the body CRLF line ends.
    const ReportMail mail = MailOf(Made(email).join(u'\n'), kEntry);
    EXPECT_EQ(mail.subject, QStringLiteral("Reception report 9580.00 kHz, 05 Mar 97 1430 UTC"));
    EXPECT_TRUE(mail.body.startsWith(QStringLiteral("Dear friends at R Australia,\r\n")));
}

// Folders are searched in the given order, and the first file of a name wins. LOGREP.FMR in the
// listener's folder is not listed, which leaves two templates: the listener's RXLETTER.FMR and the
// shipped RXEMAIL.FMR.
TEST(ReceptionReport, TheListenersOwnTemplateHidesTheShippedOneOfItsName) {
    test::ScopedWorkDir own;
    own.write(QStringLiteral("RXLETTER.FMR"), "Mine: [stat]\r\n");
    own.write(QStringLiteral("LOGREP.FMR"), "Report\r\n[logE]\r\n");  // a log report format
    const QList<ReportTemplate> found =
        ReportTemplatesIn({own.path(), test::SourcePath(QStringLiteral("data"))});
    ASSERT_EQ(found.size(), 2);
    for (const ReportTemplate& t : found)
        EXPECT_EQ(t.path, t.name == QLatin1String("RXLETTER.FMR")
                              ? own.file(t.name)
                              : test::SourcePath(QStringLiteral("data/RXEMAIL.FMR")));
}

TEST(ReceptionReport, TheStationComesFromTheSeasonSchedule) {
    // A header line followed by schedule rows in the same column order. The malformed last line
    // must not stop the other rows from being read.
    const QByteArray season =
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        "Start:60;Stop:60;\r\n"
        "9580;1100-1500;;AUS;R Australia;E;Pac;;1;;\r\n"
        "9580;1400-1500;;CHN;China R Int.;C;SEA;;1;;\r\n"
        "9580;2200-0200;;USA;WHRI;E;NAm;;1;;\r\n"
        "15000;0000-2400;;USA;WWV;-TS;NAm;;1;;\r\n"
        "bad line\r\n";
    struct Case {
        double kHz;
        const char* station;
        int minute;
        StationDetails expected;
    };
    // Minute 870 is 1430 UTC: both the 1100-1500 and the 1400-1500 rows are on air then, so the
    // name must pick one. The name is matched regardless of case and dots. A range like 2200-0200
    // runs past midnight, so minute 60 falls inside it. 9580.4 kHz still matches the 9580 rows,
    // while 9590 does not.
    const Case cases[] = {
        {9580, "R Australia", 14 * 60 + 30, {"E", "Pac", "AUS"}},   // named among two on air
        {9580, "R. AUSTRALIA", 14 * 60 + 30, {"E", "Pac", "AUS"}},  // written another way
        {9580, "Unknown", 14 * 60 + 30, {}},                        // two on air, none named
        {9580, "Unknown", 11 * 60 + 30, {"E", "Pac", "AUS"}},       // the only one on air
        {9580.4, "whri", 1 * 60, {"E", "NAm", "USA"}},              // past midnight, near kHz
        {9580, "WHRI", 3 * 60, {}},                                 // off the air then
        {15000, "Ham", 22 * 60, {"-TS", "NAm", "USA"}},             // all day
        {9590, "R Australia", 14 * 60 + 30, {}},                    // another frequency
    };
    for (const Case& c : cases) {
        const StationDetails found =
            StationFromSeason(season, c.kHz, QString::fromLatin1(c.station), c.minute);
        EXPECT_EQ(found.language, c.expected.language) << c.station << " " << c.minute;
        EXPECT_EQ(found.target, c.expected.target) << c.station << " " << c.minute;
        EXPECT_EQ(found.country, c.expected.country) << c.station << " " << c.minute;
    }
    // From the newest season file of a folder, for a log entry (MHz read as kHz): the season's
    // year counts before its letter and the name's start, as for the statistics.
    test::ScopedWorkDir dir;
    // The year in the name outranks its letter: b23 beats a22, b22 and b21, and among the year-22
    // files b comes after a. A prefix before the season code does not stop a file from being
    // chosen.
    dir.write(QStringLiteral("sked-a22.csv"), "15000;0000-2400;;G;Old;E;Eu;;1;;\r\n");
    dir.write(QStringLiteral("sked-b21.csv"), "15000;0000-2400;;G;Older;E;Eu;;1;;\r\n");
    dir.write(QStringLiteral("new-sked-b23.csv"), season);
    dir.write(QStringLiteral("sked-b22.csv"), "15000;0000-2400;;G;Old;E;Eu;;1;;\r\n");
    const QString seasonFile = NewestSeasonFile(dir.path());
    EXPECT_EQ(seasonFile, dir.file(QStringLiteral("new-sked-b23.csv")));
    StationDetails fromFile;
    // The entry's 15.0000 MHz is read as 15000 kHz and its time as 2200, which only the all-day
    // row covers, so the country comes out as USA.
    ASSERT_TRUE(ReadStationDetails(seasonFile, kMhzEntry, fromFile).ok());
    EXPECT_EQ(fromFile.country, QStringLiteral("USA"));
    // An empty path is no failure, just unknown details, so a report can still be made without a
    // season file.
    ASSERT_TRUE(ReadStationDetails(QString(), kMhzEntry, fromFile).ok());
    EXPECT_FALSE(fromFile.known());
}

// Every reserved character is percent-encoded: '+' in the address becomes %2B, a space becomes %20
// rather than '+', and '=', ';', '?', '#' and '%' are encoded too. Line breaks become CRLF
// (%0D%0A), and other characters go as their UTF-8 bytes.
TEST(ReceptionReportMail, TheMailtoUrlIsPercentEncoded) {
    struct Case {
        const char* to;
        const char* subject;
        const char* body;
        const char* url;
    };
    const Case cases[] = {
        {"qsl@abc.net.au", "Report", "Hello", "mailto:qsl@abc.net.au?subject=Report&body=Hello"},
        {"a+b@x.org", "9580 kHz & more", "line 1\nline 2",
         "mailto:a%2Bb@x.org?subject=9580%20kHz%20%26%20more&body=line%201%0D%0Aline%202"},
        {"q@x.org", "50% = ?#", "a\r\nb=c;d",
         "mailto:q@x.org?subject=50%25%20%3D%20%3F%23&body=a%0D%0Ab%3Dc%3Bd"},
        {"q@x.org", "Caf\xc3\xa9", "\xc3\xbc", "mailto:q@x.org?subject=Caf%C3%A9&body=%C3%BC"},
    };
    for (const Case& c : cases) {
        const QString url = MailtoUrl(QString::fromUtf8(c.to), QString::fromUtf8(c.subject),
                                      QString::fromUtf8(c.body));
        EXPECT_EQ(url, QString::fromLatin1(c.url));
        // The mail program reads back what went in.
        const QUrlQuery query(QUrl(url, QUrl::StrictMode));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                  QString::fromUtf8(c.subject));
    }
    for (const char* good : {"qsl@abc.net.au", "a.b+c@x-y.org"})
        EXPECT_TRUE(IsMailAddress(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "qsl", "qsl@abc", "a b@x.org", "@x.org", "a@@x.org", "a@x."})
        EXPECT_FALSE(IsMailAddress(QString::fromLatin1(bad))) << bad;
}

TEST(ReceptionReportFiles, TheTextAndThePdfAreSavedAndAFailureChangesNothing) {
    test::ScopedWorkDir dir;
    const QString text = QStringLiteral("Dear friends,\n9580 kHz \u20ac \u0101\nYours");
    FileOps ops;
    ASSERT_TRUE(SaveReportText(dir.file(QStringLiteral("R.TXT")), text, ops).ok());
    // Lines end in CRLF, a final CRLF is added, and a character the file's encoding cannot hold is
    // written as '?'.
    EXPECT_EQ(dir.read(QStringLiteral("R.TXT")),
              QByteArray("Dear friends,\r\n9580 kHz \x80 ?\r\nYours\r\n"));
    ASSERT_TRUE(
        SaveReportPdf(dir.file(QStringLiteral("R.pdf")), text, QStringLiteral("Report"), ops).ok());
    const QByteArray pdf = dir.read(QStringLiteral("R.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).constData();
    EXPECT_GT(pdf.size(), 500);

    // Snapshots the folder after the two good saves. Each rewrite fault, for each kind of save,
    // must then fail with "Nothing was saved." and leave every byte in the folder as it was, the
    // earlier R.TXT and R.pdf included.
    const QMap<QString, QByteArray> before = test::FolderContents(dir.path());
    struct Save {
        const char* name;
        std::function<Result(FileOps&)> run;
    };
    const Save saves[] = {
        {"text",
         [&](FileOps& o) {
             return SaveReportText(dir.file(QStringLiteral("R.TXT")), QString(200, u'n'), o);
         }},
        {"pdf",
         [&](FileOps& o) {
             return SaveReportPdf(dir.file(QStringLiteral("R.pdf")), QString(200, u'n'),
                                  QStringLiteral("T"), o);
         }},
    };
    for (const Save& s : saves)
        for (const test::InjectedFault& fault : test::RewriteFaults()) {
            test::FaultyFileOps faulty;
            fault.arrange(faulty);
            Result result;
            // Disk-full faults also cap the file size at 16 bytes while the save runs, so the
            // 200-character report cannot be written out.
            if (fault.diskFull) {
                test::FileSizeLimit limit(16);
                result = s.run(faulty);
            } else {
                result = s.run(faulty);
            }
            EXPECT_FALSE(result.ok()) << s.name << " / " << fault.name;
            EXPECT_TRUE(result.reason().contains(QStringLiteral("Nothing was saved.")))
                << result.reason().toStdString();
            EXPECT_EQ(test::FolderContents(dir.path()), before) << s.name << " / " << fault.name;
        }
}

// The report's pages are the program's paper (A4, or Letter for US measures), and a line longer
// than the page makes more lines, not a cut one.
TEST(ReceptionReport, ThePdfIsOnTheDefaultPaperAndWrapsLongLines) {
    // Points are the unit of the PDF's MediaBox, so its third and fourth numbers, rounded, must
    // equal the default paper's width and height.
    const QSize points = QPageSize(DefaultPaper()).sizePoints();
    const QString shortText = QStringLiteral("Dear friends,\nheard you well");
    const QByteArray pdf = ReportPdfBytes(shortText, QStringLiteral("Report"));
    const qsizetype at = pdf.indexOf("/MediaBox [");
    ASSERT_GE(at, 0);
    const QList<QByteArray> box =
        pdf.mid(at + 11, pdf.indexOf(']', at) - at - 11).simplified().split(' ');
    ASSERT_EQ(box.size(), 4) << pdf.mid(at, 40).constData();
    EXPECT_EQ(qRound(box[2].toDouble()), points.width()) << pdf.mid(at, 40).constData();
    EXPECT_EQ(qRound(box[3].toDouble()), points.height()) << pdf.mid(at, 40).constData();
    // A page of lines each longer than the page's width takes more pages than the same number
    // of short lines.
    const int fullPage = 70;
    QStringList longLines;
    QStringList shortLines;
    for (int i = 0; i < fullPage; ++i) {
        longLines << QStringLiteral("word ").repeated(40);
        shortLines << QStringLiteral("word");
    }
    // Counts page objects under either line ending. The "/Pages" object does not match, because an
    // 's' follows where the pattern needs a line break.
    const auto pages = [](const QByteArray& bytes) {
        return bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r");
    };
    EXPECT_GT(pages(ReportPdfBytes(longLines.join(u'\n'), QStringLiteral("R"))),
              pages(ReportPdfBytes(shortLines.join(u'\n'), QStringLiteral("R"))));
}

TEST(ReceptionReportListener, TheDetailsRoundTripThroughTheSettingsFile) {
    test::ScopedWorkDir dir;
    // A settings file with an older [LOG] section already in it, to show that writing the
    // listener's details keeps it.
    dir.write(QStringLiteral("ORVSET.INI"), "[LOG]\r\nDXER=Old\r\n");
    FileProfile profile(dir.file(QStringLiteral("ORVSET.INI")));
    // Before anything has been written, the listener counts as not yet asked and reads back empty
    // details.
    EXPECT_FALSE(ListenerAsked(profile));
    EXPECT_EQ(ReadListenerSection(profile), ListenerDetails{});
    ListenerDetails details = Input().listener;
    details.address2 = QStringLiteral("two\r\nlines");
    ASSERT_TRUE(WriteListenerSection(profile, details).ok());
    EXPECT_TRUE(ListenerAsked(profile));
    ListenerDetails expected = details;
    // Each CR and each LF in a value becomes a space, so one value stays on one settings line.
    expected.address2 = QStringLiteral("two  lines");
    EXPECT_EQ(ReadListenerSection(profile), expected);
    EXPECT_TRUE(dir.read(QStringLiteral("ORVSET.INI")).startsWith("[LOG]\r\nDXER=Old\r\n"));
}

}  // namespace
}  // namespace orvane
