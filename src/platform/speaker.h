#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace orvane {

// How the program's own speech sounds (section SPEECH of the settings file).
struct SpeechVoice {
    QString voice;  // VOICE: a voice's name as the speech service gives it; empty = its default
    int rate = 0;   // RATE: -10 (slowest) .. 10 (fastest), 0 the service's own pace
    bool operator==(const SpeechVoice&) const = default;
};

inline constexpr int kSpeechRateSlowest = -10;
inline constexpr int kSpeechRateFastest = 10;

// The desktop's speech, for what the listener asks to hear. Calls come on the main thread.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Whether a screen reader runs: then the program's news goes to it, never to a second voice.
    virtual bool screenReaderRuns() const = 0;
    // The voices the speech service offers, by name; empty when there is no service.
    virtual QStringList voices() = 0;
    // Says the text in the voice, breaking off what is still being said. A failure says why
    // nothing can be spoken (no speech service).
    [[nodiscard]] virtual Result say(const QString& text, const SpeechVoice& voice) = 0;
};

// No speech at all, until main() sets the desktop's.
class NoSpeaker final : public Speaker {
public:
    bool screenReaderRuns() const override { return false; }
    QStringList voices() override { return {}; }
    Result say(const QString& text, const SpeechVoice& voice) override;
};

}  // namespace orvane
