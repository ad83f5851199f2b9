/*
 * Reads and writes the SPEECH section of the settings file for a voice record. The reader updates
 * the caller's voice in place, so the values already in it act as the defaults for missing keys.
 * VOICE is read before RATE, so a bad rate still leaves the voice name read, and the Result names
 * the rate problem without stopping the caller.
 */
#include "settings/speech_settings.h"

#include "platform/profile.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr char kSpeechSection[] = "SPEECH";
constexpr int kSpeechTextSize = 256;

}  // namespace

Result ReadSpeechSection(const Profile& profile, SpeechVoice& voice) {
    const QString section = QLatin1String(kSpeechSection);
    voice.voice = profile.readString(section, QStringLiteral("VOICE"), voice.voice, kSpeechTextSize)
                      .trimmed();
    const std::optional<QString> text =
        profile.readValue(section, QStringLiteral("RATE"), kSpeechTextSize);
    // A missing RATE keeps the rate already in voice and is not an error.
    if (!text) return {};
    bool ok = false;
    // Spaces around the number are allowed, so " 3 " reads as 3; text such as "fast" fails.
    const int rate = text->trimmed().toInt(&ok);
    if (!ok)
        return Result::Failure(QStringLiteral("SPEECH RATE"),
                               QStringLiteral("\"%1\" is not a number; %2 is used.")
                                   .arg(*text, QString::number(voice.rate)));
    // The held rate is stored before the check, so an out-of-range value is both corrected and
    // reported.
    voice.rate = std::clamp(rate, kSpeechRateSlowest, kSpeechRateFastest);
    if (voice.rate != rate)
        return Result::Failure(
            QStringLiteral("SPEECH RATE"),
            QStringLiteral("%1 is outside %2 to %3; %4 is used.")
                .arg(QString::number(rate), QString::number(kSpeechRateSlowest),
                     QString::number(kSpeechRateFastest), QString::number(voice.rate)));
    return {};
}

Result WriteSpeechSection(Profile& profile, const SpeechVoice& voice) {
    const QString section = QLatin1String(kSpeechSection);
    Result written = profile.writeString(section, QStringLiteral("VOICE"), voice.voice);
    // The rate is written as plain decimal text, the form the reader parses.
    written &= profile.writeString(section, QStringLiteral("RATE"), QString::number(voice.rate));
    return written;
}

}  // namespace orvane
