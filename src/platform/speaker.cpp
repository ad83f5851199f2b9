/*
 * NoSpeaker's say() always fails, with "Speech" as the subject.
 */
#include "platform/speaker.h"

namespace orvane {

Result NoSpeaker::say(const QString&, const SpeechVoice&) {
    return Result::Failure(QStringLiteral("Speech"),
                           QStringLiteral("This program was started without speech."));
}

}  // namespace orvane
