#pragma once

#include "platform/result.h"

#include <QString>

namespace orvane {

class Profile;

// The kinds of sound file a recording is written as.
enum class SoundFormat { Flac, Opus, Wav };

// How recordings are made (section RECORD of the settings file).
struct RecordSettings {
    QString device;                          // DEVICE: the input; empty = the system's default
    SoundFormat format = SoundFormat::Flac;  // FORMAT: FLAC, OPUS or WAV
    int rate = 48000;                        // RATE: samples a second, mono
    QString folder = QStringLiteral("Recordings");  // FOLDER: relative to the data folder
    int preroll = 30;                               // PREROLL: seconds kept before a manual start
    int minFreeMb = 200;                            // MINFREE: MB of free space a recording leaves
    bool operator==(const RecordSettings&) const = default;
};

inline constexpr int kPrerollMaxSeconds = 120;
// The help topic of the recording settings dialog.
inline constexpr int kRecordingSettingsHelp = 643;
// Enough for every recording to stop before the disk fills (a few days of FLAC a gigabyte).
inline constexpr int kMinFreeMaxMb = 1000000;
// The rates every format takes (Opus knows only these).
inline constexpr int kRecordRates[] = {8000, 12000, 16000, 24000, 48000};

// The settings-file word of a format ("FLAC") and its file name extension ("flac").
QString FormatWord(SoundFormat format);
QString FormatExtension(SoundFormat format);

// Reads section RECORD into settings. A missing key keeps its default; a value out of its
// range is brought into it and one that means nothing keeps the default: either way the
// result names the key and says what was done, and the rest is read. Several such keys come
// back as one failure of subject "RECORD", a line "KEY: what was done" for each.
Result ReadRecordSection(const Profile& profile, RecordSettings& settings);
// A value the listener entered that cannot stand: which key and why. Nothing is changed.
Result CheckRecordSettings(const RecordSettings& settings);
// Makes the folder recordings go to (relative to the current folder) when it is missing and
// checks that files can be written in it; a failure says why.
Result PrepareRecordingFolder(const QString& folder);
// Writes section RECORD after checking it; a value that cannot stand is refused and nothing is
// written. The other sections stay as they are.
Result WriteRecordSection(Profile& profile, const RecordSettings& settings);

}  // namespace orvane
