#include "recording/recorder.h"

#include "platform/program_version.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvane {

namespace {

// What is written reaches the disk this often, so that a power loss costs at most this much.
constexpr int kSyncSeconds = 2;
// Free space is looked at this often while recording.
constexpr int kSpaceCheckSeconds = 60;
constexpr qint64 kBytesPerKb = 1024;
constexpr qint64 kBytesPerMb = 1024 * kBytesPerKb;
constexpr int kMsPerSecond = 1000;
constexpr double kFullScale = 32768.0;
// Pre-roll written to the file at the start and with each block after it: a second at a time
// keeps every step short (a second of Opus is a few milliseconds of work).
constexpr int kDrainSeconds = 1;
// Copies of a name within one second before giving up ("-2" .. "-99").
constexpr int kMaxCopies = 99;

QString FrequencyText(double kHz) {
    return QStringLiteral("%1 kHz").arg(kHz, 0, 'f', 2);
}

QString BandwidthText(Passband passband) {
    return QStringLiteral("%1 kHz").arg(Words(passband).hz / double(kMsPerSecond), 0, 'f', 1);
}

SoundTags TagsFor(const RecordingStation& station, const QDateTime& start) {
    SoundTags tags;
    tags.title = station.title.isEmpty() ? FrequencyText(station.kHz) : station.title;
    QStringList words{FrequencyText(station.kHz)};
    if (station.mode != ReceiverMode::Blank) words << PanelText(station.mode);
    if (station.passband != Passband::Blank) words << BandwidthText(station.passband);
    if (!station.receiver.isEmpty()) words << station.receiver;
    tags.comment = words.join(QStringLiteral(", "));
    tags.date = start.toUTC().toString(Qt::ISODate);
    tags.software = QStringLiteral("Orvane ") + ProgramVersion();
    return tags;
}

}  // namespace

qint64 SystemFreeSpace(const QString& folder) {
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString RecordingFileName(const QDateTime& start, double kHz, SoundFormat format, int copy) {
    QString name = QStringLiteral("REC-%1-%2")
                       .arg(start.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                            QString::number(std::llround(kHz)));
    if (copy > 1) name += QLatin1Char('-') + QString::number(copy);
    return name + QLatin1Char('.') + FormatExtension(format);
}

QString CueFileName(const QString& recordingPath) {
    const QFileInfo info(recordingPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".cues.txt"));
}

Recorder::Recorder(AudioInput& input, FreeSpaceProbe freeSpace)
    : input_(input), freeSpace_(std::move(freeSpace)) {}

Recorder::~Recorder() {
    // The program is ending: the file keeps what it has, and nobody is left to tell.
    disarm().ignore();
}

Result Recorder::arm(const RecordSettings& settings) {
    if (recording())
        return Result::Failure(path(), QStringLiteral("A recording is running; stop it first."));
    if (Result checked = CheckRecordSettings(settings); !checked) return checked;
    input_.stop();
    preroll_.resize(0);
    prerollCapacity_ = 0;
    settings_ = settings;
    if (settings.preroll == 0) return {};
    if (Result started = input_.start(settings.device.toUtf8(), settings.rate, *this); !started)
        return started;
    prerollCapacity_ = qsizetype(settings.preroll) * settings.rate;
    preroll_.resize(prerollCapacity_);
    return {};
}

Result Recorder::disarm() {
    Result finished = stop();
    input_.stop();
    preroll_.resize(0);
    prerollCapacity_ = 0;
    return finished;
}

double Recorder::prerollSeconds() const {
    return double(preroll_.size()) / settings_.rate;
}

double Recorder::elapsedSeconds() const {
    return double(frames_) / settings_.rate;
}

Result Recorder::checkFreeSpace() const {
    const qint64 free = freeSpace_ ? freeSpace_(settings_.folder) : -1;
    if (free < 0 || free >= qint64(settings_.minFreeMb) * kBytesPerMb) return {};
    // Below a megabyte the amount is told in kilobytes: never "0 MB" while some is left.
    const QString amount = free < kBytesPerMb
                               ? QString::number(free / kBytesPerKb) + QStringLiteral(" KB")
                               : QString::number(free / kBytesPerMb) + QStringLiteral(" MB");
    return Result::Failure(settings_.folder,
                           QStringLiteral("Only %1 are free on this disk; recordings keep %2 MB "
                                          "free (MINFREE in the recording settings).")
                               .arg(amount, QString::number(settings_.minFreeMb)));
}

Result Recorder::ready() {
    if (recording())
        return Result::Failure(path(), QStringLiteral("A recording is running already."));
    if (Result checked = CheckRecordSettings(settings_); !checked) return checked;
    if (!QDir().mkpath(settings_.folder))
        return Result::Failure(settings_.folder,
                               QStringLiteral("The folder for recordings could not be made."));
    if (Result space = checkFreeSpace(); !space) return space;
    if (input_.running()) return {};
    return input_.start(settings_.device.toUtf8(), settings_.rate, *this);
}

void Recorder::releaseInput() {
    if (!recording() && prerollCapacity_ == 0) input_.stop();
}

Result Recorder::start(const RecordingStation& station, const QDateTime& nowUtc, Preroll preroll) {
    const bool inputWasRunning = input_.running();
    if (Result isReady = ready(); !isReady) return isReady;
    // What was heard before a scheduled start belongs to the frequency tuned before it.
    if (preroll == Preroll::Drop) preroll_.clear();
    const qsizetype held = preroll_.size();
    const QDateTime firstSample = nowUtc.addMSecs(-qint64(held) * kMsPerSecond / settings_.rate);
    if (Result opened = openNewFile(station, firstSample); !opened) {
        if (!inputWasRunning) input_.stop();
        return opened;
    }
    firstSample_ = firstSample;
    sinceSync_ = sinceSpaceCheck_ = 0;
    frames_ = 0;
    if (Result cue = writeCue(station); !cue) {
        stop().ignore();  // the caller is told why; the file holds nothing yet
        return cue;
    }
    backlog_ = preroll_.take();
    backlogDone_ = 0;
    live_.clear();
    frames_ = qint64(backlog_.size());
    if (Result written = drain(qsizetype(kDrainSeconds) * settings_.rate); !written) {
        stop().ignore();  // the caller is told why; the file keeps what reached it
        return written;
    }
    return {};
}

Result Recorder::drain(qsizetype limit) {
    if (backlogDone_ < backlog_.size()) {
        const qsizetype count = std::min(limit, qsizetype(backlog_.size() - backlogDone_));
        if (Result written = file_.write(backlog_.data() + backlogDone_, count); !written)
            return written;
        backlogDone_ += size_t(count);
        if (backlogDone_ < backlog_.size()) return {};
    }
    if (!live_.empty()) {
        if (Result written = file_.write(live_.data(), qsizetype(live_.size())); !written)
            return written;
    }
    // Everything is in the file: the memory goes back, and the pre-roll fills again.
    std::vector<qint16>().swap(backlog_);
    std::vector<qint16>().swap(live_);
    backlogDone_ = 0;
    if (preroll_.capacity() != prerollCapacity_) preroll_.resize(prerollCapacity_);
    return {};
}

Result Recorder::openNewFile(const RecordingStation& station, const QDateTime& firstSample) {
    const QDir folder(settings_.folder);
    const SoundTags tags = TagsFor(station, firstSample);
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString path =
            folder.filePath(RecordingFileName(firstSample, station.kHz, settings_.format, copy));
        if (QFileInfo::exists(path) || QFileInfo::exists(CueFileName(path))) continue;
        Result created = file_.create(path, settings_.format, settings_.rate, tags);
        // Made by someone else a moment ago: try the next name.
        if (!created && QFileInfo::exists(path)) continue;
        if (!created) return created;
        cues_.setFileName(CueFileName(path));
        if (!cues_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const Result failed = Result::Failure(cues_.fileName(), cues_.errorString());
            file_.close().ignore();  // the empty recording is removed below
            QFile::remove(path);
            return failed;
        }
        return {};
    }
    return Result::Failure(folder.path(),
                           QStringLiteral("Too many recordings started in the same second."));
}

Result Recorder::writeCue(const RecordingStation& station) {
    if (!cues_.isOpen()) return {};
    // One line per tune, as a label list that sound editors read: offset in seconds twice
    // (start and end of a point label), then what was tuned.
    const double offset = elapsedSeconds();
    const SoundTags tags = TagsFor(station, QDateTime());
    QString line = QStringLiteral("%1\t%1\t").arg(offset, 0, 'f', 3);
    line += tags.comment;
    if (!station.title.isEmpty()) line += QStringLiteral(", ") + station.title;
    line += QStringLiteral("\r\n");
    const QByteArray bytes = line.toLatin1();
    if (cues_.write(bytes) != bytes.size() || !cues_.flush())
        return Result::Failure(cues_.fileName(), cues_.errorString());
    return {};
}

Result Recorder::retuned(const RecordingStation& station) {
    if (!recording()) return {};
    return writeCue(station);
}

Result Recorder::stop() {
    if (!recording()) return {};
    Result finished = drain(std::numeric_limits<qsizetype>::max());
    finished &= file_.close();
    cues_.close();
    if (prerollCapacity_ == 0) input_.stop();
    return finished;
}

void Recorder::endRecording(const Result& why) {
    // What was written stays; the reason goes to the listener.
    stop().ignore();
    if (ended_) ended_(why);
}

void Recorder::audioArrived(const qint16* samples, qsizetype count) {
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    level_ = std::min(1.0, peak / kFullScale);
    // The pre-roll keeps only what no file has: while a recording runs it stays empty, so
    // that the next recording never begins with sound the last one already holds.
    if (!recording()) {
        preroll_.push(samples, count);
        return;
    }

    Result written;
    if (backlog_.empty()) {
        written = file_.write(samples, count);
    } else {
        live_.insert(live_.end(), samples, samples + count);
        written = drain(qsizetype(kDrainSeconds) * settings_.rate);
    }
    if (!written) {
        endRecording(Result::Failure(
            written.subject(),
            written.reason() + QStringLiteral(" The recording stopped; the file keeps what was "
                                              "recorded before.")));
        return;
    }
    frames_ += count;
    sinceSync_ += count;
    sinceSpaceCheck_ += count;
    if (sinceSync_ >= qint64(kSyncSeconds) * settings_.rate) {
        sinceSync_ = 0;
        file_.sync();
    }
    if (sinceSpaceCheck_ >= qint64(kSpaceCheckSeconds) * settings_.rate) {
        sinceSpaceCheck_ = 0;
        if (Result space = checkFreeSpace(); !space)
            endRecording(Result::Failure(
                space.subject(), space.reason() + QStringLiteral(" The recording stopped and "
                                                                 "keeps what it has.")));
    }
}

void Recorder::audioEnded(const QString& reason) {
    level_ = 0;
    prerollCapacity_ = 0;
    preroll_.resize(0);
    if (recording()) {
        const QString where = path();
        stop().ignore();  // the file is finished with what came before the input went away
        if (ended_)
            ended_(Result::Failure(where, reason + QStringLiteral(" The recording stopped; the "
                                                                  "file keeps what was "
                                                                  "recorded.")));
        return;
    }
    if (ended_)
        ended_(Result::Failure(
            settings_.device.isEmpty() ? QStringLiteral("Sound input") : settings_.device, reason));
}

}  // namespace orvane
