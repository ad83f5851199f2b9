#pragma once

#include "platform/dialogs.h"
#include "platform/speaker.h"

#include <QString>

#include <functional>

namespace orvane {

// What the panel shows, in words, for the keys that speak it.
struct SpokenPanel {
    bool on = false;    // the receiver is on and answering
    QString frequency;  // "9650.00 kHz"
    QString mode;
    QString bandwidth;
    QString meter;    // "S9 plus 20 dB"
    QString station;  // the first station on the air on the frequency; empty: none listed
};

// The whole state: frequency, mode, bandwidth, S-meter and the station on the air.
QString StatusSpeech(const SpokenPanel& panel);
// The S-meter alone, for peaking an antenna.
QString MeterSpeech(const SpokenPanel& panel);

// Says what the listener asked to hear: to the screen reader when one runs (one voice is
// enough), else in the desktop's speech. Without speech, the first request tells why in one
// message and later ones stay quiet.
class SpeakOnRequest {
public:
    using Announce = std::function<void(const QString&)>;
    SpeakOnRequest(Dialogs& dialogs, Announce announce)
        : dialogs_(dialogs), announce_(std::move(announce)) {}

    void speak(Speaker& speaker, const QString& text);

    const SpeechVoice& voice() const { return voice_; }
    // The voice read from the settings, with what was wrong in them, told at the first request.
    void setVoice(const SpeechVoice& voice, const Result& readProblem) {
        voice_ = voice;
        readProblem_ = readProblem;
    }

private:
    Dialogs& dialogs_;
    Announce announce_;
    SpeechVoice voice_;
    Result readProblem_;
    bool toldMissing_ = false;
};

}  // namespace orvane
