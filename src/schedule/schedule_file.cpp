/*
 * Reads and writes the schedule database as two flat files: fixed 16-byte frequency records and
 * fixed-length station names. A load reads each file whole and checks its size against the record
 * size and the table capacity. It picks the record layout from the first four bytes and decodes
 * records and names into 1-based table rows, reporting progress. It then builds the hour index and
 * counts records whose station is out of range or whose start group falls. A save encodes in the
 * numeric layout only, refuses a first record that would read back as text layout, and replaces
 * all files in one ReplaceFiles call.
 */
#include "schedule/schedule_file.h"

#include "common/file_prompts.h"
#include "common/text.h"
#include "platform/file_replace.h"
#include "schedule/progress.h"
#include "schedule/real48.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace orvane {

namespace {

// Reads a little-endian signed 16-bit word. Each byte is widened through quint8 so that a high
// byte such as 0xFF is not sign-extended before the shift; for example, bytes FF FF give -1.
qint16 Word(const char* p) {
    return static_cast<qint16>(static_cast<quint8>(p[0]) | (static_cast<quint8>(p[1]) << 8));
}

// This is the inverse of Word: PutWord(p, -1) writes FF FF, which Word reads back as -1.
void PutWord(char* p, qint16 value) {
    const auto v = static_cast<quint16>(value);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

QString FilePath(const QString& dir, const char* name) {
    return QDir(dir).filePath(QString::fromLatin1(name));
}

QString NotFound(const char* name) {
    return FileErrorText(QLatin1String(name));
}

// When the file cannot be opened, the text comes from FileErrorText for the bare name. A read
// error after opening reports the device's own error string. On success, bytes holds the whole
// file.
Result ReadWholeFile(const QString& path, const char* name, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Result::Failure(path, NotFound(name));
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Result::Failure(path, QStringLiteral("ERROR: %1\rRead error: %2")
                                         .arg(QLatin1String(name), file.errorString()));
    }
    return {};
}

// The remainder test runs before the count is taken, so the division below is exact. For example,
// 33 bytes of 16-byte records fail here, while 32 bytes give 2 records, which are then checked
// against capacity.
Result CheckSize(const QByteArray& bytes, const char* name, int recordSize, int capacity,
                 const char* what) {
    const QString file = QLatin1String(name);
    if (bytes.size() % recordSize != 0) {
        return Result::Failure(
            file, QStringLiteral("%1 is damaged: its size (%2 bytes) is not a whole number of "
                                 "%3-byte records.\rThe database was not loaded.")
                      .arg(file)
                      .arg(bytes.size())
                      .arg(recordSize));
    }
    const qsizetype count = bytes.size() / recordSize;
    if (count > capacity) {
        return Result::Failure(
            file, QStringLiteral("%1 holds %2 %3; the database has room for %4.\rThe database "
                                 "was not loaded.")
                      .arg(file)
                      .arg(count)
                      .arg(QLatin1String(what))
                      .arg(capacity));
    }
    return {};
}

}  // namespace

// Counts wider than four digits are not cut, because rightJustified only pads.
QString CountText(int count) {
    return QString::number(count).rightJustified(4, QLatin1Char(' '));
}

// Fewer than four bytes cannot hold the text layout's time field, so they default to numeric. A
// file starting "0600" is text-time, but a binary start of 600 is stored as bytes 58 02, and 0x58
// is not an ASCII digit.
ScheduleLayout DetectLayout(const QByteArray& firstBytes) {
    if (firstBytes.size() < 4) return ScheduleLayout::Numeric;
    const QByteArray head = firstBytes.left(4);
    if (head == "Util" || head == "24hr") return ScheduleLayout::TextTime;
    if (IsDigit(head[0]) && IsDigit(head[1]) && IsDigit(head[2]) && IsDigit(head[3]))
        return ScheduleLayout::TextTime;
    return ScheduleLayout::Numeric;
}

// Both layouts share bytes 13 to 15 (target and heard). The numeric layout holds start in 0-1, end
// in 2-3, days in 4, station in 5-6 and the real in 7-12. The text layout holds its time field in
// 0-7, days in 8, station in 9-10 and the whole-kHz word in 11-12.
void DecodeScheduleRecord(const char* p, ScheduleLayout layout, ScheduleDatabase& db, int n) {
    auto& t = db.records;
    if (layout == ScheduleLayout::Numeric) {
        t.start[n] = Word(p);
        t.end[n] = Word(p + 2);
        t.days[n] = static_cast<quint8>(p[4]);
        t.station[n] = Word(p + 5);
        Real48 real;
        std::memcpy(real.data(), p + 7, real.size());
        t.frequency[n] = FromReal48(real);
    } else {
        // Util records carry binary start and end words after the tag. 24hr records get
        // kAllDayStart with end 0. Any other record holds two four-character HHMM texts.
        if (std::memcmp(p, "Util", 4) == 0) {
            t.start[n] = Word(p + 4);
            t.end[n] = Word(p + 6);
        } else if (std::memcmp(p, "24hr", 4) == 0) {
            t.start[n] = kAllDayStart;
            t.end[n] = 0;
        } else {
            t.start[n] = HHMMValue(QString::fromLatin1(p, 4));
            t.end[n] = HHMMValue(QString::fromLatin1(p + 4, 4));
        }
        t.days[n] = static_cast<quint8>(p[8]);
        t.station[n] = Word(p + 9);
        // Whole kHz; every 16-bit whole number is exact in the 6-byte real as in a double.
        t.frequency[n] = Word(p + 11) * 1.0;
    }
    t.target[n] = {p[13], p[14]};
    t.heard[n] = p[15];
}

// Always writes the numeric layout, so a database loaded as text-time is saved in the other
// layout. Whole-kHz frequencies stay exact in the 6-byte real.
void EncodeScheduleRecord(const ScheduleDatabase& db, int n, char* p) {
    const auto& t = db.records;
    PutWord(p, t.start[n]);
    PutWord(p + 2, t.end[n]);
    p[4] = static_cast<char>(t.days[n]);
    PutWord(p + 5, t.station[n]);
    const Real48 real = ToReal48(t.frequency[n]);
    std::memcpy(p + 7, real.data(), real.size());
    p[13] = t.target[n][0];
    p[14] = t.target[n][1];
    p[15] = t.heard[n];
}

Result LoadDatabaseFiles(const QString& dir, ScheduleDatabase& db, ProgressSink& progress,
                         LoadReport& report) {
    return LoadDatabaseFilePair(dir, kScheduleFileName, kStationsFileName, db, progress, report);
}

Result LoadDatabaseFilePair(const QString& dir, const char* scheduleName, const char* stationsName,
                            ScheduleDatabase& db, ProgressSink& progress, LoadReport& report) {
    report = LoadReport{};
    QByteArray bytes;
    const QString schedulePath = FilePath(dir, scheduleName);
    if (const Result read = ReadWholeFile(schedulePath, scheduleName, bytes); !read) return read;
    // An empty schedule file is refused here. An empty station file passes CheckSize and loads
    // with zero stations, so every record then counts as a bad station.
    if (bytes.isEmpty()) {
        return Result::Failure(schedulePath,
                               QLatin1String(scheduleName) +
                                   QStringLiteral(" is empty.\rThe database was not loaded."));
    }
    if (const Result size =
            CheckSize(bytes, scheduleName, kScheduleRecordSize, kMaxRecords, "frequency records");
        !size)
        return size;
    report.layout = DetectLayout(bytes);

    // This count is exact: CheckSize already guaranteed a whole number of records within
    // kMaxRecords. Record n comes from bytes (n-1)·16 to n·16-1.
    const int records = static_cast<int>(bytes.size() / kScheduleRecordSize);
    progress.message(QStringLiteral("Wait....  Reading Database : ") + CountText(records) +
                     QStringLiteral(" Records to read."));
    ProgressSteps recordSteps(progress, records);
    db.RecordCount = records;
    for (int n = 1; n <= records; ++n) {
        DecodeScheduleRecord(bytes.constData() + (n - 1) * kScheduleRecordSize, report.layout, db,
                             n);
        recordSteps.advance(n);
    }
    // DatabaseChanged is true exactly for a text-time load, which is the layout a save does not
    // reproduce.
    db.DatabaseChanged = report.layout == ScheduleLayout::TextTime;

    QByteArray names;
    if (const Result read = ReadWholeFile(FilePath(dir, stationsName), stationsName, names); !read)
        return read;
    if (const Result size =
            CheckSize(names, stationsName, kStationNameLength, kMaxStations, "station names");
        !size)
        return size;
    const int stations = static_cast<int>(names.size() / kStationNameLength);
    progress.message(QStringLiteral("Wait....  Reading Stations : ") + CountText(stations) +
                     QStringLiteral(" Records to read."));
    ProgressSteps stationSteps(progress, stations);
    db.StationCount = stations;
    for (int s = 1; s <= stations; ++s) {
        std::memcpy(db.stations.names[s].data(), names.constData() + (s - 1) * kStationNameLength,
                    kStationNameLength);
        stationSteps.advance(s);
    }

    progress.message(QStringLiteral("Wait....  Indexing Database."));
    // The hour index is built only after both tables are filled. The checks below only count
    // problems into report and never fail the load.
    BuildHourIndex(db);
    for (int n = 1; n <= records; ++n) {
        const int station = db.records.station[n];
        if (station < 1 || station > stations) {
            // The post-increment tests the count before it rises, so only the first bad record's
            // number is kept. For example, bad records 5 and 9 give a count of 2 and a first
            // record of 5.
            if (report.badStationRecords++ == 0) report.firstBadStationRecord = n;
        }
        // Each fall between neighbours is counted once: start groups 3, 1, 2, 0 give two.
        if (n > 1 && StartGroup(db.records.start[n]) < StartGroup(db.records.start[n - 1]))
            ++report.recordsOutOfOrder;
    }
    return {};
}

void EncodeDatabaseFiles(const ScheduleDatabase& db, QByteArray& recordBytes,
                         QByteArray& nameBytes) {
    NoProgress quiet;
    EncodeDatabaseFiles(db, recordBytes, nameBytes, quiet);
}

void EncodeDatabaseFiles(const ScheduleDatabase& db, QByteArray& recordBytes, QByteArray& nameBytes,
                         ProgressSink& progress) {
    // Counts are clamped to 0..capacity, so a negative or oversized count yields empty or
    // capacity-sized buffers and loops that stay within the tables.
    const int records = std::clamp(db.RecordCount, 0, kMaxRecords);
    const int stations = std::clamp(db.StationCount, 0, kMaxStations);
    recordBytes = QByteArray(records * kScheduleRecordSize, '\0');
    progress.message(QStringLiteral("Wait....  Saving Frequencies : ") + CountText(records) +
                     QStringLiteral(" Records to write."));
    ProgressSteps recordSteps(progress, records);
    for (int n = 1; n <= records; ++n) {
        EncodeScheduleRecord(db, n, recordBytes.data() + (n - 1) * kScheduleRecordSize);
        recordSteps.advance(n);
    }
    nameBytes = QByteArray(stations * kStationNameLength, ' ');
    progress.message(QStringLiteral("Wait....  Saving Stations : ") + CountText(stations) +
                     QStringLiteral(" Records to write."));
    ProgressSteps stationSteps(progress, stations);
    for (int s = 1; s <= stations; ++s) {
        std::memcpy(nameBytes.data() + (s - 1) * kStationNameLength, db.stations.names[s].data(),
                    kStationNameLength);
        stationSteps.advance(s);
    }
}

Result SaveDatabaseFiles(const QString& dir, const ScheduleDatabase& db, ProgressSink& progress,
                         FileOps* ops, const QList<FileContents>& alongside) {
    // This is the same clamp as in EncodeDatabaseFiles, so the first-record check below agrees
    // with the bytes that were encoded.
    const int records = std::clamp(db.RecordCount, 0, kMaxRecords);
    QByteArray recordBytes;
    QByteArray nameBytes;
    EncodeDatabaseFiles(db, recordBytes, nameBytes, progress);

    // A first record whose bytes begin like a record of the text layout (a utility code of four
    // digits, "Util" or "24hr") would make the saved file load in that layout, as other data.
    if (records > 0 &&
        DetectLayout(recordBytes.left(kScheduleRecordSize)) != ScheduleLayout::Numeric) {
        // The refusal comes before any file is touched. UtilityCode gives the offending record 1's
        // code for the message.
        return Result::Failure(
            FilePath(dir, kScheduleFileName),
            QStringLiteral(
                "ERROR: %1\rThe database could not be saved: its first record, the utility "
                "code \"%2\", would read back as a record of the old text layout.  Give that "
                "station another code and save again.\rThe database files were left as they "
                "were.")
                .arg(QLatin1String(kScheduleFileName), UtilityCode(db, 1)));
    }

    // Both files are written in full to temporary files before either replaces the old one;
    // a failure at any step leaves both old files as they were.
    FileOps real;
    // The caller's list is copied, and the two database files are appended after it, so they come
    // last in the single all-or-nothing replacement.
    QList<FileContents> files = alongside;
    files.append({FilePath(dir, kScheduleFileName), recordBytes});
    files.append({FilePath(dir, kStationsFileName), nameBytes});
    // Without ops, a default FileOps performs the real file steps.
    const Result result = ReplaceFiles(files, ops ? *ops : real);
    if (result) return {};
    // The message is rebuilt around the failing file's bare name, while the subject keeps the full
    // path that ReplaceFiles reported.
    return Result::Failure(result.subject(),
                           QStringLiteral("ERROR: %1\rThe database could not be saved: %2.\rThe "
                                          "database files were left as they were.")
                               .arg(QFileInfo(result.subject()).fileName(), result.reason()));
}

}  // namespace orvane
