#pragma once

#include "platform/file_replace.h"
#include "platform/result.h"
#include "receiver/receiver_vocabulary.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace orvane {

inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr int kMinutesPerWeek = 7 * kMinutesPerDay;
// The longest recording an entry asks for: a day.
inline constexpr int kLongestRecordingMinutes = kMinutesPerDay;
// An entry's name is cut to this many characters.
inline constexpr int kRecordingNameLength = 60;
// Decimals of an entry's kHz in the file and the windows (10 Hz, the receiver's step).
inline constexpr int kRecordingKhzDecimals = 2;
// Every day of the week as an entry's day set.
inline constexpr quint8 kEveryDay = 0x7F;

// One entry of the recording schedule: on which days of the week (UTC) and when it starts,
// how long it lasts, and where the receiver is tuned.
struct RecordingEntry {
    quint8 days = 0;          // bit 0 Sunday .. bit 6 Saturday (UTC days)
    int startMinute = 0;      // minute of the UTC day, 0..1439
    int durationMinutes = 0;  // 1..kLongestRecordingMinutes
    double kHz = 0;
    ReceiverMode mode = ReceiverMode::AM;
    Passband passband = Passband::Khz6_0;
    QString name;

    bool operator==(const RecordingEntry&) const = default;
};

// The help topic of the recording schedule, its window and its entry dialog.
inline constexpr int kRecordingScheduleHelp = 649;

// Whether the receiver tunes a frequency (the tuning layer's ranges, handed down).
using TunableCheck = bool (*)(double kHz);

// Checks an entry's fields one by one. A failure's subject is the field ("Days", "Start",
// "Duration", "Frequency", "Mode", "Bandwidth", "Name") and its reason says why.
Result CheckRecordingEntry(const RecordingEntry& entry, TunableCheck tunable);

// The first entry of entries (skipping the one at index except) whose recordings overlap those of
// entry in any week, also across midnight and across Saturday to Sunday; an entry whose own
// days overlap (a daily recording over 24 hours) clashes with itself. The failure names the
// entry met, its day and times.
Result CheckRecordingClash(const std::vector<RecordingEntry>& entries, const RecordingEntry& entry,
                           int except = -1);

// "Sat 23:30-00:30 UTC": a day of the entry and its times.
QString RecordingTimesText(const RecordingEntry& entry, int dayOfWeekBit);
// "Sat 23:30-00:30 UTC", "Mon Wed Fri 03:00-03:30 UTC", "Daily 03:00-03:30 UTC".
QString RecordingWhenText(const RecordingEntry& entry);
// The entry's day set as the file keeps it: "smtwhfa" with "-" for a day off.
QString RecordingDaysText(quint8 days);

// One recording of an entry: its start and end in UTC.
struct RecordingOccurrence {
    int entry = -1;
    QDateTime startUtc;
    QDateTime endUtc;
};

// The recordings of entries that start after from and at or before until (both UTC), in order
// of their starts.
std::vector<RecordingOccurrence> RecordingStarts(const std::vector<RecordingEntry>& entries,
                                                 const QDateTime& from, const QDateTime& until);
// The first start of any entry after from (UTC); none when no entry has a day.
std::optional<QDateTime> NextRecordingStart(const std::vector<RecordingEntry>& entries,
                                            const QDateTime& from);

// The schedule file's name in the data folder.
inline constexpr char kRecordingScheduleFile[] = "RECSKED.CSV";

// A line of the schedule file that could not be read, kept for the listener to mend: its bytes
// as they stand (its line end included) and the entry it stood before (the count of entries
// read before it).
struct LeftOutLine {
    int beforeEntry = 0;
    QByteArray bytes;
    bool operator==(const LeftOutLine&) const = default;
};

// What reading a schedule file gave: the entries, when the program last checked it, and the
// lines left out (damaged, or clashing with an entry read before), with a message naming them
// and why each could not be read.
struct RecordingScheduleLoad {
    std::vector<RecordingEntry> entries;
    QDateTime lastCheckUtc;            // null when the file holds none
    std::vector<int> badLines;         // 1-based
    std::vector<LeftOutLine> leftOut;  // those lines as they stand
    QString message;                   // empty when every line read
};

// The file's bytes: a header line, the last check, then one line per entry with CR LF, the lines
// a reading left out standing byte for byte where they stood among the entries (so that a save
// loses nothing the listener may mend).
QByteArray FormatRecordingSchedule(const std::vector<RecordingEntry>& entries,
                                   const QDateTime& lastCheckUtc,
                                   const std::vector<LeftOutLine>& leftOut = {});
// Reads the bytes of a schedule file named name (for the message). A line that does not read as
// an entry, or whose entry fails its check or clashes with one read before, is left out and
// named; every other line is kept.
RecordingScheduleLoad ParseRecordingSchedule(const QByteArray& bytes, const QString& name,
                                             TunableCheck tunable);

// The recording schedule as the program keeps it: the entries in memory and in RECSKED.CSV of
// the data folder. Every change is written through the file replacement first and kept only
// when the file took it, so a failed save changes nothing.
class RecordingSchedule {
public:
    RecordingSchedule(QString dir, TunableCheck tunable, FileOps& ops)
        : dir_(std::move(dir)), tunable_(tunable), ops_(&ops) {}

    const std::vector<RecordingEntry>& entries() const { return entries_; }
    QDateTime lastCheckUtc() const { return lastCheck_; }
    QString filePath() const;
    TunableCheck tunable() const { return tunable_; }

    // Reads the file; a missing file is an empty schedule. Lines left out are named in
    // message() and written back as they stood by every save. A file that cannot be read fails
    // and leaves the schedule empty; every change is then refused, so that the file is never
    // replaced by what was not read.
    Result load();
    const QString& message() const { return message_; }

    // Adds, replaces or removes an entry after its check and the clash check; nowUtc becomes
    // the last check (the new entry's past starts were never due).
    Result add(const RecordingEntry& entry, const QDateTime& nowUtc);
    Result replace(int index, const RecordingEntry& entry, const QDateTime& nowUtc);
    Result remove(int index, const QDateTime& nowUtc);
    // Keeps when the schedule was last checked.
    Result stampLastCheck(const QDateTime& nowUtc);

private:
    Result save(std::vector<RecordingEntry> entries, const QDateTime& lastCheck,
                std::vector<LeftOutLine> leftOut);

    QString dir_;
    TunableCheck tunable_;
    FileOps* ops_;
    std::vector<RecordingEntry> entries_;
    QDateTime lastCheck_;
    QString message_;
    std::vector<LeftOutLine> leftOut_;
    Result unreadable_;
};

}  // namespace orvane
