#include "recording/recording_clip.h"

#include "recording/sound_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

namespace orvane {

namespace {

constexpr qint64 kClipMsPerSecond = 1000;
constexpr qint64 kClipMsPerMinute = 60 * kClipMsPerSecond;
constexpr qint64 kClipSecondsPerDay = 24 * 60 * 60;
// A recording longer than this is taken as damaged: its length reads no further.
constexpr qint64 kLongestRecordingSeconds = 7 * kClipSecondsPerDay;
// Rates and channel counts a recording can hold; a file outside them is not one of ours.
constexpr int kHighestSourceRate = 384000;
constexpr int kMostSourceChannels = 8;
// Copies of a clip name within one second before giving up ("-2" .. "-99"), as recordings.
constexpr int kMaxClipCopies = 99;
// Hidden temporary names tried before giving up.
constexpr int kTemporaryTries = 16;

QString ClipSystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A recording of the folder with what its file says of it.
struct Source {
    QString path;
    RecordingName name;
    int rate = 0;
    int channels = 0;
    int sfFormat = 0;
    qint64 frames = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
};

// Reads a sound file to its end: a recording still being written (or cut short by a kill) may
// not know its own length.
qint64 CountFrames(SNDFILE* file, int channels, qint64 limit) {
    std::vector<short> block(size_t(4096) * size_t(channels));
    qint64 frames = 0;
    while (frames < limit) {
        const sf_count_t got = sf_readf_short(file, block.data(), 4096);
        if (got <= 0) break;
        frames += got;
    }
    return std::min(frames, limit);
}

std::optional<Source> ReadSource(const QString& path, const RecordingName& name) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (file == nullptr) return std::nullopt;
    Source source;
    source.path = path;
    source.name = name;
    source.rate = info.samplerate;
    source.channels = info.channels;
    source.sfFormat = info.format;
    if (source.rate <= 0 || source.rate > kHighestSourceRate || source.channels <= 0 ||
        source.channels > kMostSourceChannels) {
        sf_close(file);
        return std::nullopt;
    }
    const qint64 limit = kLongestRecordingSeconds * source.rate;
    // A header that gives no length, or one too long to be true, is read through instead.
    source.frames = info.frames > 0 && info.frames <= limit
                        ? qint64(info.frames)
                        : CountFrames(file, source.channels, limit);
    sf_close(file);
    source.startMs = name.startUtc.toMSecsSinceEpoch();
    source.endMs = source.startMs + qint64(double(source.frames) * kClipMsPerSecond / source.rate);
    return source;
}

qint64 FrameAt(const Source& source, qint64 ms) {
    return qint64(std::llround(double(ms - source.startMs) * source.rate / kClipMsPerSecond));
}

QString TimeOfDay(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("HH:mm"));
}

SoundFormat FormatOf(const Source& source) {
    switch (source.sfFormat & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_FLAC:
            return SoundFormat::Flac;
        case SF_FORMAT_OGG:
            return SoundFormat::Opus;
        case SF_FORMAT_WAV:
            return SoundFormat::Wav;
        default:
            return source.name.format;
    }
}

SoundTags TagsOf(const QString& path) {
    SoundTags tags;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (file == nullptr) return tags;
    const auto text = [file](int kind) { return QString::fromUtf8(sf_get_string(file, kind)); };
    tags.title = text(SF_STR_TITLE);
    tags.comment = text(SF_STR_COMMENT);
    tags.date = text(SF_STR_DATE);
    tags.software = text(SF_STR_SOFTWARE);
    sf_close(file);
    return tags;
}

// Copies one piece of a recording into the clip, its channels mixed to one.
Result CopyPart(const ClipPart& part, SoundFileWriter& clip) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(part.path).constData(), SFM_READ, &info);
    if (file == nullptr)
        return Result::Failure(part.path, QString::fromLocal8Bit(sf_strerror(nullptr)));
    const int channels = std::max(info.channels, 1);
    const sf_count_t blockFrames = std::max(info.samplerate, 1);
    std::vector<short> block(size_t(blockFrames) * size_t(channels));
    std::vector<qint16> mono(static_cast<size_t>(blockFrames));
    qint64 skip = part.firstFrame;
    if (skip > 0 && sf_seek(file, skip, SEEK_SET) == skip) skip = 0;
    // A file that cannot seek is read up to the piece.
    while (skip > 0) {
        const sf_count_t got =
            sf_readf_short(file, block.data(), std::min<qint64>(skip, blockFrames));
        if (got <= 0) break;
        skip -= got;
    }
    qint64 left = part.frames;
    Result copied;
    while (left > 0 && copied) {
        const sf_count_t got =
            sf_readf_short(file, block.data(), std::min<qint64>(left, blockFrames));
        if (got <= 0) break;  // the recording ends sooner than it said: the clip is shorter
        for (sf_count_t i = 0; i < got; ++i) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += block[size_t(i * channels + c)];
            mono[size_t(i)] = qint16(sum / channels);
        }
        copied = clip.write(mono.data(), qsizetype(got));
        left -= got;
    }
    sf_close(file);
    return copied;
}

}  // namespace

std::optional<RecordingName> ParseRecordingName(const QString& fileName) {
    static const QRegularExpression form(QStringLiteral(
        "^(REC|CLIP)-([0-9]{8})-([0-9]{6})-([0-9]{1,6})(?:-([0-9]{1,2}))?\\.(flac|opus|wav)$"));
    const QRegularExpressionMatch m = form.match(fileName);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date = QDate::fromString(m.captured(2), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(m.captured(3), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    RecordingName name;
    name.clip = m.captured(1) == QLatin1String("CLIP");
    name.startUtc = QDateTime(date, time, Qt::UTC);
    name.kHz = m.captured(4).toLongLong();
    if (!m.captured(5).isEmpty()) {
        name.copy = m.captured(5).toInt();
        // The first file of a second has no number; "-1" or "-07" is no name the program gives.
        if (name.copy < 2 || m.captured(5).startsWith(u'0')) return std::nullopt;
    }
    const QString ext = m.captured(6);
    name.format = ext == FormatExtension(SoundFormat::Opus)  ? SoundFormat::Opus
                  : ext == FormatExtension(SoundFormat::Wav) ? SoundFormat::Wav
                                                             : SoundFormat::Flac;
    return name;
}

QString ClipFileName(const QDateTime& start, qint64 kHz, SoundFormat format, int copy) {
    QString name =
        QStringLiteral("CLIP-%1-%2")
            .arg(start.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")), QString::number(kHz));
    if (copy > 1) name += QLatin1Char('-') + QString::number(copy);
    return name + QLatin1Char('.') + FormatExtension(format);
}

Result PlanClip(const ClipRequest& request, ClipPlan& plan) {
    plan = ClipPlan();
    if (request.minutes < kClipMinutesMin || request.minutes > kClipMinutesMax)
        return Result::Failure(
            QStringLiteral("Minutes"),
            QStringLiteral("A clip takes %1 to %2 minutes either side.")
                .arg(QString::number(kClipMinutesMin), QString::number(kClipMinutesMax)));
    const qint64 at = request.utc.toMSecsSinceEpoch();
    const qint64 from = at - request.minutes * kClipMsPerMinute;
    const qint64 to = at + request.minutes * kClipMsPerMinute;
    // A recording that began up to a week before the window may still run into it.
    const qint64 earliestStart = from - kLongestRecordingSeconds * kClipMsPerSecond;

    struct Candidate {
        qint64 start;
        QString fileName;
        RecordingName name;
    };
    std::vector<Candidate> candidates;
    const QDir folder(request.folder);
    const QStringList names =
        folder.entryList({QStringLiteral("REC-*")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& fileName : names) {
        const std::optional<RecordingName> name = ParseRecordingName(fileName);
        if (!name || name->clip) continue;
        const qint64 start = name->startUtc.toMSecsSinceEpoch();
        if (start < to && start >= earliestStart) candidates.push_back({start, fileName, *name});
    }
    // Newest first. The program makes one recording at a time, and a recording's first sample
    // is at most the longest pre-roll before the key that started it, which ended the one
    // before: so once a recording began that long before the window, no earlier one reaches
    // into it, and the files of the days before are never opened (one whose length is not in
    // its header would have to be read through).
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.start > b.start; });
    std::vector<Source> sources;
    for (const Candidate& c : candidates) {
        std::optional<Source> source = ReadSource(folder.filePath(c.fileName), c.name);
        if (source && source->endMs > from && source->frames > 0)
            sources.push_back(std::move(*source));
        if (c.start <= from - qint64(kPrerollMaxSeconds) * kClipMsPerSecond) break;
    }
    const QString day = request.utc.toUTC().toString(QStringLiteral("yyyy-MM-dd"));
    if (sources.empty())
        return Result::Failure(
            request.folder,
            QStringLiteral("No recording holds any of the minutes from %1 to %2 UTC on %3.")
                .arg(TimeOfDay(from), TimeOfDay(to), day));

    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
        return a.startMs != b.startMs ? a.startMs < b.startMs : a.path < b.path;
    });
    // The recording that holds the time asked for, else the one nearest to it.
    const auto distance = [at](const Source& s) {
        return at < s.startMs ? s.startMs - at : at >= s.endMs ? at - s.endMs + 1 : 0;
    };
    const Source& main = *std::min_element(
        sources.begin(), sources.end(),
        [&distance](const Source& a, const Source& b) { return distance(a) < distance(b); });
    plan.rate = main.rate;
    plan.format = FormatOf(main);
    plan.kHz = main.name.kHz;
    plan.mainPath = main.path;

    qint64 covered = from;  // every moment before this is in the clip or was never recorded
    for (const Source& source : sources) {
        if (source.rate != main.rate) continue;
        const qint64 begin = std::max({covered, source.startMs, from});
        const qint64 end = std::min(source.endMs, to);
        if (end <= begin) continue;
        ClipPart part;
        part.path = source.path;
        part.firstFrame = std::clamp<qint64>(FrameAt(source, begin), 0, source.frames);
        part.frames = std::clamp<qint64>(FrameAt(source, end), part.firstFrame, source.frames) -
                      part.firstFrame;
        part.startUtc = QDateTime::fromMSecsSinceEpoch(begin, Qt::UTC);
        if (part.frames == 0) continue;
        plan.parts.push_back(part);
        covered = end;
    }
    if (plan.parts.empty())
        return Result::Failure(
            request.folder,
            QStringLiteral("No recording holds any of the minutes from %1 to %2 UTC on %3.")
                .arg(TimeOfDay(from), TimeOfDay(to), day));
    plan.startUtc = plan.parts.front().startUtc;
    return {};
}

Result ClipFiles::publish(const QString& from, const QString& to, bool& taken) {
    taken = false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // Renamed only where no file of that name exists: an existing file is never replaced.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return {};
    int error = errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        // A file system that cannot rename that way: a new link is just as exclusive.
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return {};
        }
        error = errno;
    }
    if (error == EEXIST) {
        taken = true;
        return {};
    }
    return Result::Failure(to, ClipSystemReason(error));
}

Result CutClip(const ClipRequest& request, ClipFiles& files, QString& path) {
    path.clear();
    ClipPlan plan;
    if (Result planned = PlanClip(request, plan); !planned) return planned;

    const SoundTags source = TagsOf(plan.mainPath);
    SoundTags tags;
    tags.title = request.title.trimmed().isEmpty() ? source.title : request.title.trimmed();
    QStringList cutFrom;
    for (const ClipPart& part : plan.parts) {
        const QString name = QFileInfo(part.path).fileName();
        if (!cutFrom.contains(name)) cutFrom << name;
    }
    tags.comment = source.comment;
    if (!tags.comment.isEmpty()) tags.comment += QStringLiteral("; ");
    tags.comment += QStringLiteral("cut from ") + cutFrom.join(QStringLiteral(", "));
    tags.date = plan.startUtc.toString(Qt::ISODate);
    tags.software = source.software;

    const QDir folder(request.folder);
    SoundFileWriter clip;
    QString temporary;
    Result made =
        Result::Failure(request.folder, QStringLiteral("No temporary file could be made."));
    for (int i = 0; i < kTemporaryTries; ++i) {
        temporary = folder.filePath(
            QStringLiteral(".CLIP-%1.part")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        made = clip.create(temporary, plan.format, plan.rate, tags);
        if (made || !QFileInfo::exists(temporary)) break;
    }
    if (!made) return made;
    const auto discard = [&clip, &temporary] {
        clip.close().ignore();  // the half-written clip is removed; the caller is told why
        QFile::remove(temporary);
    };
    for (const ClipPart& part : plan.parts) {
        if (Result copied = CopyPart(part, clip); !copied) {
            discard();
            return Result::Failure(copied.subject(),
                                   copied.reason() + QStringLiteral(" No clip was made."));
        }
    }
    if (Result closed = clip.close(); !closed) {
        QFile::remove(temporary);
        return Result::Failure(closed.subject(),
                               closed.reason() + QStringLiteral(" No clip was made."));
    }
    for (int copy = 1; copy <= kMaxClipCopies; ++copy) {
        const QString target =
            folder.filePath(ClipFileName(plan.startUtc, plan.kHz, plan.format, copy));
        bool taken = false;
        const Result published = files.publish(temporary, target, taken);
        if (taken) continue;
        if (!published) {
            QFile::remove(temporary);
            return Result::Failure(published.subject(),
                                   published.reason() + QStringLiteral(" No clip was made."));
        }
        path = target;
        return {};
    }
    QFile::remove(temporary);
    return Result::Failure(request.folder,
                           QStringLiteral("Too many clips begin in the same second."));
}

}  // namespace orvane
