// Writes the fuzz seeds that have to be built from the project's fixtures and data/:
// schedule files in both layouts and their text dump, a settings file as the program writes
// it, status records of both models, a log and export formats as the logbook writes them, a
// DX programmes file as its edits write it. Usage: fuzz_make_seeds OUTPUT_DIR SOURCE_DIR;
// OUTPUT_DIR/<harness>/ is filled.

#include "database/eibi_import.h"
#include "dxprograms/dx_programs.h"
#include "fuzz_input.h"
#include "logbook/log_entry.h"
#include "logbook/log_file.h"
#include "logbook/log_line.h"
#include "platform/profile.h"
#include "receiver/receiver_vocabulary.h"
#include "receiver/sim/r8_simulator.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_tables.h"
#include "schedule/schedule_text.h"
#include "settings/panel_lists.h"
#include "settings/settings.h"
#include "settings/window_sizes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace orvane::fuzz {
namespace {

// Reads the whole file; if it cannot be opened, an error line goes to stderr and the process exits
// with status 1, so no seed set is written from a missing fixture.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot read %s\n", qPrintable(path));
        exit(1);
    }
    return file.readAll();
}

// Creates the directory and any parents first; a failed open or a short write exits with status 1.
void WriteSeed(const QString& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        exit(1);
    }
}

// Returns the first count lines of text, each with its newline; at always points just past the
// last newline found. For "a\nb\nc" and count 2: the first search finds 1, so at becomes 2; the
// second finds 3, so at becomes 4; left(4) gives "a\nb\n". If the text has fewer newlines, indexOf
// returns -1, the loop stops and the whole text is returned. A count of 0 gives an empty array.
QByteArray FirstLines(const QByteArray& text, int count) {
    qsizetype at = 0;
    for (int i = 0; i < count && at >= 0; ++i) {
        at = text.indexOf('\n', at);
        if (at >= 0) ++at;
    }
    return at < 0 ? text : text.left(at);
}

// Appends the low 16 bits of value, low byte first; higher bits are dropped. For example, 1900
// (0x076C) is written as 0x6C then 0x07.
void PutWord(QByteArray& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The records of db in the read-only text-time layout.
QByteArray TextTimeRecords(const ScheduleDatabase& db) {
    QByteArray out;
    const auto& t = db.records;
    // Records are numbered from 1 through RecordCount inclusive.
    for (int n = 1; n <= db.RecordCount; ++n) {
        // Each record opens with an 8-byte time field. A start above kAllDayStart is "Util" plus
        // start and end as two binary words, kAllDayStart itself is "24hr" padded with four
        // blanks, and any other start is written as two 4-digit zero-padded numbers, e.g. start
        // 930 and end 1100 give "09301100".
        if (t.start[n] > kAllDayStart) {
            out += "Util";
            PutWord(out, t.start[n]);
            PutWord(out, t.end[n]);
        } else if (t.start[n] == kAllDayStart) {
            out += "24hr    ";
        } else {
            out += QByteArray::number(t.start[n]).rightJustified(4, '0');
            out += QByteArray::number(t.end[n]).rightJustified(4, '0');
        }
        out += static_cast<char>(t.days[n]);
        PutWord(out, t.station[n]);
        // The frequency is cut to an int and then to 16 bits by PutWord.
        PutWord(out, static_cast<int>(t.frequency[n]));
        out += t.target[n][0];
        out += t.target[n][1];
        out += t.heard[n];
    }
    return out;
}

void ScheduleSeeds(const QString& out, const QString& source) {
    // Both schedules are imported; only the first 120 lines of the a22 file are used.
    const QByteArray small = ReadFile(source + "/tests/schedule/data/eibi-small.csv");
    const QByteArray real = FirstLines(ReadFile(source + "/data/eibi-sked-a22.csv"), 120);
    int index = 0;
    // index numbers the seeds: 1 for the small file, 2 for the a22 head.
    for (const QByteArray& csv : {small, real}) {
        auto db = std::make_unique<ScheduleDatabase>();
        EibiImportSummary summary;
        // A failed import prints its reason and exits with status 1.
        if (const Result imported = ImportEibi(csv, *db, summary); !imported) {
            fprintf(stderr, "%s\n", qPrintable(imported.reason()));
            exit(1);
        }
        // The database is saved into a temporary directory and its two files are read back, so the
        // seeds hold the bytes SaveDatabaseFiles writes; the directory goes away at the end of
        // each pass.
        QTemporaryDir dir;
        NoProgress progress;
        if (!SaveDatabaseFiles(dir.path(), *db, progress).ok()) exit(1);
        const QByteArray stations = ReadFile(QDir(dir.path()).filePath(kStationsFileName));
        const QByteArray numeric = ReadFile(QDir(dir.path()).filePath(kScheduleFileName));
        // Third part of each schedule_files seed: the separator and the trimmed name of station 1
        // in Latin-1, matching that harness's split into schedule file, stations file and search
        // text.
        const QByteArray query = kPartSeparator + StationNameText(*db, 1).trimmed().toLatin1();
        const QString n = QString::number(++index);
        WriteSeed(out + "/schedule_files", "numeric-" + n,
                  numeric + kPartSeparator + stations + query);
        // Same stations and query, but with the schedule records rewritten in the text-time
        // layout, so both layouts the loader accepts get a seed.
        WriteSeed(out + "/schedule_files", "text-time-" + n,
                  TextTimeRecords(*db) + kPartSeparator + stations + query);
        WriteSeed(out + "/skedule_text", "dump-" + n, ScheduleText(*db));
    }
    // The a22 head also goes unchanged to the CSV import harness.
    WriteSeed(out + "/eibi_import", "eibi-a22-head.csv", real);

    // The season merge: the first small season as imported (the snapshot) and as a listener
    // edited it (a heard mark, a renamed station, a record of their own).
    const QByteArray season = ReadFile(source + "/tests/schedule/data/season-a.csv");
    auto snapshot = std::make_unique<ScheduleDatabase>();
    EibiImportSummary summary;
    if (!ImportEibi(season, *snapshot, summary).ok()) exit(1);
    // The edited database starts as a copy of the snapshot, so the merge seed differs from it only
    // by the changes below.
    auto edited = std::make_unique<ScheduleDatabase>(*snapshot);
    edited->records.heard[1] = 'T';
    SetStationName(*edited, 1, QStringLiteral("Renamed"));
    // RecordCount is raised first; n is the number of the appended record.
    const int n = ++edited->RecordCount;
    edited->records.start[n] = 1900;
    edited->records.end[n] = 2000;
    edited->records.station[n] = 2;
    edited->records.frequency[n] = 9690;
    edited->records.heard[n] = 'T';
    // The hour index is rebuilt so it covers the appended record.
    BuildHourIndex(*edited);
    // The seed holds four parts: the two encoded files of the edited database, then the two of the
    // snapshot.
    QByteArray parts[4];
    EncodeDatabaseFiles(*edited, parts[0], parts[1]);
    EncodeDatabaseFiles(*snapshot, parts[2], parts[3]);
    WriteSeed(out + "/season_merge", "edited-season",
              parts[0] + kPartSeparator + parts[1] + kPartSeparator + parts[2] + kPartSeparator +
                  parts[3]);
}

void SettingsSeed(const QString& out) {
    Settings s;
    s.time = -5.5;
    s.radio = ReceiverModel::R8A;
    s.port = 2;
    s.scanList = QStringLiteral("000512");
    s.memFile = QStringLiteral("/home/listener/radio/EUROPE.MEM");
    s.log.dxer = QStringLiteral("A. Listener");
    s.timers[0].set = true;
    MemoryProfile profile;
    // Each writer's Result is folded into written with &=; it is checked once, after the last
    // write.
    Result written = WriteOptionsOk(profile, s);
    written &= WriteMemFile(profile, s);
    written &= WriteLogFile(profile, s);
    written &= WriteShutdownSettings(profile, s, MainWindowPlacement{{120, 80}, false},
                                     BuiltInStepList(), BuiltInOffsetList());
    written &= WriteWindowSize(profile, ListWindow::SkedList, WindowSize{});
    written &= WriteDatabaseStamp(profile, 710699809);
    written &= profile.writeString(QStringLiteral("PORTS"), QStringLiteral("COM2"),
                                   QStringLiteral("sim:r8a"));
    if (!written.ok()) {
        fprintf(stderr, "%s: %s\n", qPrintable(written.subject()), qPrintable(written.reason()));
        exit(1);
    }
    // The profile text is followed by three more parts: a section, a key and a quoted value to
    // read and write.
    WriteSeed(out + "/settings_profile", "orvset",
              profile.contents() + kPartSeparator + "OPTIONS" + kPartSeparator + "RADIO" +
                  kPartSeparator + "\"2\"");
}

void StatusRecordSeeds(const QString& out) {
    // For each model, three status records: power off as constructed, power on with a signal level
    // set, and after two commands have been fed to the simulator.
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        const QString name = model == ReceiverModel::R8 ? "r8" : "r8a";
        R8Simulator receiver(model);
        WriteSeed(out + "/status_record", name + "-off", receiver.statusRecord());
        receiver.setPower(true);
        receiver.setSignal(0xA7);
        WriteSeed(out + "/status_record", name + "-on", receiver.statusRecord());
        receiver.receive("F1534500\r");
        receiver.receive("C001\r");
        WriteSeed(out + "/status_record", name + "-channel", receiver.statusRecord());
    }
}

// A log as the Log Entry dialog writes it: entries of both receivers, with and without notes,
// a free text line; and the export and report formats it is run through.
void LogbookSeeds(const QString& out) {
    // One logged reception; notes may be empty or span several lines.
    struct Entry {
        const char* freq;
        UnitChoice unit;
        const char* station;
        QStringList notes;
    };
    const Entry entries[] = {
        {"9580", UnitChoice::KHz, "Radio Australia", {QStringLiteral("QSL received")}},
        {"15.345", UnitChoice::MHz, "RAE Buenos Aires", {}},
        {"6070",
         UnitChoice::None,
         "CFRX Toronto",
         {QStringLiteral("first line of notes"), QStringLiteral("second line"),
          QStringLiteral("a very long third line of notes that has to be wrapped by the export "
                         "at the width of the page, with a word_longer_than_any_line_of_the_"
                         "export_that_must_be_cut")}},
    };
    QByteArray log;
    // Every entry is written once per model, so the log holds six dialog entries, then one free
    // text line.
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        for (const Entry& e : entries) {
            LogEntryForm form;
            form.date = QStringLiteral("12 Dec 26");
            form.time = QStringLiteral("2330s");
            form.freq = QString::fromLatin1(e.freq);
            form.unit = e.unit;
            form.call = QStringLiteral("VL8A");
            form.station = QString::fromLatin1(e.station);
            form.sinpo = QStringLiteral("45444");
            form.mode = LogText(ReceiverMode::AM);
            form.rate = QStringLiteral("+1.5");
            form.notes = e.notes;
            log += LogBytes(LineFromForm(form, model));
        }
    }
    // A line not built from a form goes through LogBytes as it is.
    log += LogBytes(QStringLiteral("Logged at the cottage, long wire"));
    WriteSeed(out + "/log_file", "dialog-entries.LOG", log);

    // Fields in square brackets are filled per entry; the lines end in CRLF.
    const QByteArray exportFormat =
        "[date] [time] [freq:8:1] [mult] ([call]) [stat]\r\n"
        "   SINPO [SINP] mode [mode] rate <[rate]>\r\n"
        "   [note]\r\n"
        "----\r\n";
    const QByteArray reportFormat =
        "Reception report of [dxer]\r\n[add1]\r\n[add2]\r\nReceiver: [rcvr], antenna [ant]\r\n"
        "Conditions: [cndx]\r\n[logE]\r\n73\r\n";
    // Three parts: the export format, the report format, then the log they are applied to.
    WriteSeed(out + "/log_export", "report-with-log",
              exportFormat + kPartSeparator + reportFormat + kPartSeparator + log);
}

// A DX programmes file as its edits write it, marked and unmarked, with and without notes.
void DxSeed(const QString& out) {
    // One show; days holds seven characters, a blank where a day is not set.
    struct Show {
        const char* time;
        const char* days;
        const char* programme;
        const char* station;
        const char* notes;
        bool heard;
    };
    const Show shows[] = {
        {"1415", " m w f ", "Media Network", "Radio Nederland", "", true},
        {"2330", "s     a", "DX Partyline", "HCJB", "QSL card offered", false},
        {"0030", "smtwhfa", "Radio Waves", "Radio Denmark", "", false},
        {"1300", "   w   ", "SWL Digest", "Radio Canada Internationa", "mailbag at the end", true},
    };
    QByteArray file;
    // Day field template; it is not changed by the loop, each line starts from a fresh copy.
    QString neighbour = QStringLiteral("0000  smtwhfa ");
    for (const Show& show : shows) {
        DxEditRecord record;
        // An empty refusal means the entry passed and record was filled; any refusal exits with
        // status 1.
        const QString refusal =
            CheckDxEntry(QString::fromLatin1(show.time), QString::fromLatin1(show.programme),
                         QString::fromLatin1(show.station), {QString::fromLatin1(show.notes)},
                         show.heard, record);
        if (!refusal.isEmpty()) exit(1);
        QString days = neighbour;
        // The seven characters from position 5 of the template are replaced by the show's days.
        days.replace(5, 7, QString::fromLatin1(show.days));
        // Each line is written in Latin-1 and ends in CRLF.
        file += DxLineOf(record, days).toLatin1() + "\r\n";
    }
    WriteSeed(out + "/dx_shows", "DXSHOWS.TXT", file);
}

}  // namespace
}  // namespace orvane::fuzz

int main(int argc, char** argv) {
    // Exactly two arguments are needed; the usage error exits with 2, apart from the status 1 the
    // seed writers use for failures.
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_make_seeds OUTPUT_DIR SOURCE_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    // Each writer exits on its first failure, so the writers after it produce nothing.
    orvane::fuzz::ScheduleSeeds(out, source);
    orvane::fuzz::SettingsSeed(out);
    orvane::fuzz::StatusRecordSeeds(out);
    orvane::fuzz::LogbookSeeds(out);
    orvane::fuzz::DxSeed(out);
    return 0;
}
