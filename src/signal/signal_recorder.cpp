/*
 * Keeps every reading in memory for the session and appends it to the file of its UTC day.
 * record() compares each reading's day with the open file's day. On a change it opens that day's
 * file through openDay, which writes the header to a new file or ends a cut-short last line. It
 * then prunes the files and readings older than the days kept. A failed write or open closes the
 * file and yields one message, and later readings of that day stay in memory only. loadDay joins a
 * day's file with the in-memory readings dated after the file's last one.
 */
#include "signal/signal_recorder.h"

#include "platform/clock.h"

#include <QDir>

#include <algorithm>

namespace orvane {

namespace {

// Reserved once in line_, so that formatting each reading's line reuses the same buffer.
constexpr qsizetype kLineRoom = 96;

// The UTC midnight that opens day, in ms. It is the lower bound for pruning the in-memory readings
// and for loading a day.
qint64 DayStartMs(QDate day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
}

QDate DayOf(qint64 utcMs) {
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).date();
}

}  // namespace

// fileDay_ starts invalid, so the first recorded reading always opens a file.
SignalRecorder::SignalRecorder(Clock& clock, QString folder, int keepDays)
    : clock_(clock),
      folder_(std::move(folder)),
      keepDays_(std::clamp(keepDays, kSignalDaysMin, kSignalDaysMax)) {
    line_.reserve(kLineRoom);
}

SignalRecorder::~SignalRecorder() = default;

QString SignalRecorder::filePath(QDate day) const {
    return QDir(folder_).filePath(SignalFileName(day));
}

std::optional<QString> SignalRecorder::record(const PanelState& panel) {
    return record(ReadingOf(panel, clock_.now().toMSecsSinceEpoch()));
}

std::optional<QString> SignalRecorder::record(const SignalReading& reading) {
    std::optional<QString> message;
    const QDate day = DayOf(reading.utcMs);
    // Any other day opens a file, whether it is later or earlier than the open one. Pruning is
    // counted from the reading's day.
    if (day != fileDay_) {
        message = openDay(day);
        prune(day);
    }
    // The reading is kept in memory whether or not it reaches the file.
    readings_.push_back(reading);
    if (file_.isOpen()) {
        line_.clear();
        AppendSignalLine(reading, line_);
        // Each line is flushed as it is written. A short write or failed flush closes the file, so
        // no further line of that day is tried.
        if (file_.write(line_) != line_.size() || !file_.flush()) {
            const QString reason = file_.errorString();
            file_.close();
            if (!failed_) {
                failed_ = true;
                message = QStringLiteral(
                              "The signal record cannot be written to %1: %2. Readings are "
                              "kept until the program closes.")
                              .arg(QDir::toNativeSeparators(filePath(day)), reason);
            }
        }
    }
    // Called for every reading, whether or not the file write succeeded.
    if (onRecorded) onRecorded(reading);
    return message;
}

std::optional<QString> SignalRecorder::openDay(QDate day) {
    // failed_ is reset here, so each new day can report a write failure again.
    file_.close();
    fileDay_ = day;
    failed_ = false;
    file_.setFileName(filePath(day));
    // Read access is needed to look at the file's last byte. Append mode sends every write to the
    // end even after that seek.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Append)) {
        failed_ = true;
        return QStringLiteral(
                   "The signal record cannot be written to %1: %2. Readings are kept until "
                   "the program closes.")
            .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString());
    }
    QByteArray start;
    // Only an empty file gets the header; an existing file is continued as it is.
    if (file_.size() == 0) {
        start = SignalFileHeader();
    } else {
        // A line cut short (the program stopped while writing) gets its end, so that the next
        // reading starts a line of its own.
        char last = 0;
        // If the seek or the read fails, no line end is added.
        if (file_.seek(file_.size() - 1) && file_.getChar(&last) && last != '\n')
            start = QByteArrayLiteral("\r\n");
    }
    // The file is closed on failure, so record() skips the writes for the rest of the day.
    if (!start.isEmpty() && (file_.write(start) != start.size() || !file_.flush())) {
        failed_ = true;
        const QString reason = file_.errorString();
        file_.close();
        return QStringLiteral(
                   "The signal record cannot be written to %1: %2. Readings are kept until "
                   "the program closes.")
            .arg(QDir::toNativeSeparators(filePath(day)), reason);
    }
    return std::nullopt;
}

void SignalRecorder::setKeepDays(int days) {
    keepDays_ = std::clamp(days, kSignalDaysMin, kSignalDaysMax);
    // Before the first reading no day is open, and nothing is pruned.
    if (fileDay_.isValid()) prune(fileDay_);
}

void SignalRecorder::prune(QDate today) {
    // Today and the keepDays - 1 days before it stay.
    const QDate oldest = today.addDays(1 - keepDays_);
    const QDir dir(folder_);
    // Names that SignalFileDay rejects give an invalid date and are kept. With keepDays 3 and
    // today D, oldest is D-2, so the files of D-3 and earlier are removed.
    const QStringList names = dir.entryList({QStringLiteral("SIGNAL-*.CSV")}, QDir::Files);
    for (const QString& name : names) {
        const QDate day = SignalFileDay(name);
        if (day.isValid() && day < oldest) QFile::remove(dir.filePath(name));
    }
    const qint64 from = DayStartMs(oldest);
    // lower_bound needs readings_ ordered by utcMs. Everything before the oldest kept day's
    // midnight is dropped.
    readings_.erase(readings_.begin(),
                    std::lower_bound(readings_.begin(), readings_.end(), from,
                                     [](const SignalReading& r, qint64 t) { return r.utcMs < t; }));
}

SignalFileLoad SignalRecorder::loadDay(QDate day) const {
    QFile file(filePath(day));
    SignalFileLoad load;
    // A file that does not open leaves load empty with no message, so only the in-memory readings
    // are returned.
    if (file.open(QIODevice::ReadOnly)) load = ParseSignalFile(file.readAll(), file.fileName());
    const qint64 from = DayStartMs(day), to = from + kMsPerDay;
    // With no file readings, last is just before midnight, so every in-memory reading of the day
    // is taken. Otherwise only readings later than the file's last one and before the next
    // midnight are added.
    const qint64 last = load.readings.empty() ? from - 1 : load.readings.back().utcMs;
    for (const SignalReading& r : readings_)
        if (r.utcMs > last && r.utcMs < to) load.readings.push_back(r);
    return load;
}

}  // namespace orvane
