/*
 * Speaks text through Qt TextToSpeech and asks the session's accessibility bus, over D-Bus,
 * whether a screen reader is on. The speech engine starts on the first call that needs it.
 * voices() and say() both reach the engine only through engine(), so a failed start is tried once
 * and its reason stays in problem_ for every later say().
 */
#include "platform/qt_speaker.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTextToSpeech>
#include <QVoice>

#include <optional>

namespace orvane {

namespace {

// A status property of the accessibility bus, or nothing when it cannot be read.
std::optional<bool> AccessibilityStatus(const char* property) {
    // A fresh proxy is built on each call. An invalid proxy, when there is no bus or no service,
    // yields nothing rather than false.
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"),
                          QDBusConnection::sessionBus());
    if (!status.isValid()) return std::nullopt;
    // Properties.Get returns the value wrapped in a variant. A failed call also yields nothing, so
    // that the caller can fall back.
    const QDBusReply<QVariant> reply = status.call(
        QStringLiteral("Get"), QStringLiteral("org.a11y.Status"), QString::fromLatin1(property));
    if (!reply.isValid()) return std::nullopt;
    return reply.value().toBool();
}

// The engines to try in turn: the desktop's speech service first.
const char* const kEngines[] = {"speechd", "flite"};

}  // namespace

QtSpeaker::QtSpeaker() = default;
QtSpeaker::~QtSpeaker() = default;

bool QtSpeaker::screenReaderRuns() const {
    if (const std::optional<bool> reader = AccessibilityStatus("ScreenReaderEnabled"); reader)
        return *reader;
    return AccessibilityStatus("IsEnabled").value_or(false);
}

QTextToSpeech* QtSpeaker::engine() {
    // tried_ makes the search run once: after a failure every later call returns nullptr without
    // trying again.
    if (tried_) return speech_.get();
    tried_ = true;
    const QStringList available = QTextToSpeech::availableEngines();
    for (const char* name : kEngines) {
        if (!available.contains(QLatin1String(name))) continue;
        auto speech = std::make_unique<QTextToSpeech>(QString::fromLatin1(name));
        // An engine that is listed but is in the Error state once made is dropped, its message
        // kept, and the next name is tried.
        if (speech->state() != QTextToSpeech::Error) {
            speech_ = std::move(speech);
            return speech_.get();
        }
        problem_ = speech->errorString();
    }
    // problem_ is still empty only when no listed engine was available at all.
    if (problem_.isEmpty())
        problem_ = QStringLiteral("No speech engine is installed (speech-dispatcher or flite).");
    return nullptr;
}

QStringList QtSpeaker::voices() {
    QStringList names;
    if (QTextToSpeech* speech = engine()) {
        for (const QVoice& v : speech->availableVoices()) names << v.name();
    }
    return names;
}

Result QtSpeaker::say(const QString& text, const SpeechVoice& voice) {
    QTextToSpeech* speech = engine();
    if (!speech) return Result::Failure(QStringLiteral("Speech"), problem_);
    // A name the engine does not offer leaves the current voice as it is.
    if (!voice.voice.isEmpty()) {
        for (const QVoice& v : speech->availableVoices()) {
            if (v.name() == voice.voice) {
                speech->setVoice(v);
                break;
            }
        }
    }
    // The settings' -10..10 becomes Qt's -1..1: rate 5 gives 0.5, rate -10 gives -1.0.
    speech->setRate(double(voice.rate) / kSpeechRateFastest);
    speech->stop();
    speech->say(text);
    if (speech->state() == QTextToSpeech::Error)
        return Result::Failure(QStringLiteral("Speech"), speech->errorString());
    return {};
}

}  // namespace orvane
