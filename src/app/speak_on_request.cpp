/*
 * Builds the spoken texts from a SpokenPanel and says them. When a screen reader runs, the text
 * goes through the announce callback; otherwise it goes through the Speaker with the stored voice.
 * Problems reach the listener as warning boxes.
 */
#include "app/speak_on_request.h"

namespace orvane {

QString StatusSpeech(const SpokenPanel& p) {
    if (!p.on) return QStringLiteral("The receiver is off or not connected.");
    // The parts are joined with ", ", the station part last.
    QStringList parts{p.frequency, QStringLiteral("mode ") + p.mode,
                      QStringLiteral("bandwidth ") + p.bandwidth, p.meter};
    parts << (p.station.isEmpty() ? QStringLiteral("no station listed on the air")
                                  : QStringLiteral("on the air: ") + p.station);
    return parts.join(QStringLiteral(", "));
}

QString MeterSpeech(const SpokenPanel& p) {
    if (!p.on) return QStringLiteral("The receiver is off or not connected.");
    return p.meter;
}

void SpeakOnRequest::speak(Speaker& speaker, const QString& text) {
    // A failed settings read is told once, before the speech, and then dropped.
    if (!readProblem_) {
        dialogs_.messageBox(BoxKind::Warning,
                            readProblem_.subject() + QStringLiteral(": ") + readProblem_.reason());
        readProblem_ = {};
    }
    if (speaker.screenReaderRuns()) {
        announce_(text);
        return;
    }
    const Result said = speaker.say(text, voice_);
    // toldMissing_ limits the failure box to the first failed request of this object.
    if (said || toldMissing_) return;
    toldMissing_ = true;
    dialogs_.messageBox(BoxKind::Warning,
                        QStringLiteral("Nothing can be spoken: ") + said.reason() +
                            QStringLiteral("\n\nInstall speech-dispatcher (or flite) to hear the "
                                           "panel on request. This is not said again until the "
                                           "program starts anew."));
}

}  // namespace orvane
