#pragma once

#include "platform/speaker.h"

namespace orvane::test {

// Speech that keeps what it was asked to say, with a screen reader or a missing service when
// told.
class FakeSpeaker final : public Speaker {
public:
    bool screenReaderRuns() const override { return screenReader; }
    QStringList voices() override { return voiceNames; }
    Result say(const QString& text, const SpeechVoice& voice) override {
        if (!missing.isEmpty()) return Result::Failure(QStringLiteral("Speech"), missing);
        spoken << text;
        lastVoice = voice;
        return {};
    }

    bool screenReader = false;
    QString missing;  // why the service is missing; empty: it speaks
    QStringList voiceNames{QStringLiteral("english"), QStringLiteral("german")};
    QStringList spoken;
    SpeechVoice lastVoice;
};

}  // namespace orvane::test
