#pragma once

#include "platform/speaker.h"

#include <memory>

class QTextToSpeech;

namespace orvane {

// The desktop's speech service (speech-dispatcher, or flite without it) through Qt
// TextToSpeech. The engine starts at the first use, so a program that never speaks never
// waits for it.
class QtSpeaker final : public Speaker {
public:
    QtSpeaker();
    ~QtSpeaker() override;

    // Asks the session's accessibility bus: its ScreenReaderEnabled status (set by the desktop
    // when Orca is switched on), or when that cannot be read, whether the bus is enabled at all.
    bool screenReaderRuns() const override;
    QStringList voices() override;
    Result say(const QString& text, const SpeechVoice& voice) override;

private:
    // The engine, started now if it is not yet; nullptr with why in problem_ when none works.
    QTextToSpeech* engine();

    std::unique_ptr<QTextToSpeech> speech_;
    QString problem_;
    bool tried_ = false;
};

}  // namespace orvane
