#pragma once

#include "platform/result.h"
#include "settings/record_settings.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace orvane {

// Minutes either side of a time that a clip may take.
inline constexpr int kClipMinutesMin = 1;
inline constexpr int kClipMinutesMax = 30;
// Minutes either side a clip takes unless the listener says otherwise.
inline constexpr int kClipMinutesDefault = 5;

// What the name of a file in the recordings folder says of it: REC-YYYYMMDD-HHMMSS-<kHz>.<ext>
// for a recording, CLIP-... for a clip cut from recordings, "-2", "-3" ... before the extension
// for a second file of the same second.
struct RecordingName {
    bool clip = false;
    QDateTime startUtc;  // to the second
    qint64 kHz = 0;
    int copy = 1;
    SoundFormat format = SoundFormat::Flac;
};

// The name's parts; nothing for a name of any other form (a path, a date that does not exist,
// another extension).
std::optional<RecordingName> ParseRecordingName(const QString& fileName);
// The name of a clip that begins at start (UTC): CLIP-YYYYMMDD-HHMMSS-<kHz>.<ext>, "-2" ... for
// further copies.
QString ClipFileName(const QDateTime& start, qint64 kHz, SoundFormat format, int copy = 1);

// A clip to cut: the minutes either side of a UTC time from the recordings in a folder.
struct ClipRequest {
    QString folder;
    QDateTime utc;
    int minutes = kClipMinutesDefault;
    QString title;  // the clip's title tag (the station logged); empty keeps the recording's
};

// A piece of one recording that goes into a clip.
struct ClipPart {
    QString path;
    qint64 firstFrame = 0;
    qint64 frames = 0;
    QDateTime startUtc;  // the time of the piece's first sample
};

// What a clip is made of: the pieces in time order, each moment once.
struct ClipPlan {
    std::vector<ClipPart> parts;
    int rate = 0;
    SoundFormat format = SoundFormat::Flac;
    qint64 kHz = 0;
    QDateTime startUtc;
    // The recording that holds the requested time, or the nearest one; its tags go on.
    QString mainPath;
};

// Finds the recordings (REC-... files; clips are never cut again) of the folder that hold part of
// [utc - minutes, utc + minutes], their lengths read from the files themselves, so that a
// recording still running counts as far as it has come. Where two recordings hold the same
// moment (the pre-roll of one recording reaches back into the one before), the earlier one
// gives it; pieces of two recordings are joined, and the time between them, when nobody
// recorded, is left out. Only recordings at the rate of the main one are taken (samples of
// another rate cannot be joined to them). No recording there: a failure that says so.
Result PlanClip(const ClipRequest& request, ClipPlan& plan);

// The last step of writing a clip, which a test can make fail: the finished file at from gets
// the name to, unless a file of that name exists (then taken is set and nothing changes).
class ClipFiles {
public:
    virtual ~ClipFiles() = default;
    virtual Result publish(const QString& from, const QString& to, bool& taken);
};

// Cuts the clip request asks for into a new file in the folder: the format and rate of its
// recording, its tags kept (the title from the request, the date the clip's start, the comment
// naming the recordings it was cut from), named by ClipFileName and never over an existing
// file. It is written to a hidden temporary file beside it and takes its name only when whole,
// so a failure (a full disk, a damaged recording) leaves nothing behind. path gets the clip's
// path.
Result CutClip(const ClipRequest& request, ClipFiles& files, QString& path);

}  // namespace orvane
