#pragma once

#include "shell/command_bus.h"

#include <QString>
#include <QStringList>

namespace orvane::test {

// How RecordingBus writes down a numbered command: "Command 1694", with " param" when the
// parameter is not 0.
inline QString Numbered(int number, qint64 param = 0) {
    QString text = QStringLiteral("Command %1").arg(number);
    if (param != 0) text += QStringLiteral(" %1").arg(param);
    return text;
}

// How RecordingBus writes down SyncWindows: "SyncWindows 2" for the full schedule.
inline QString Synced(SyncType from) {
    return QStringLiteral("SyncWindows %1").arg(static_cast<int>(from));
}

// A command bus that writes down every call in order: numbered commands as Numbered() gives
// them, typed ones by name and argument ("Refresh", "KeypadKey .", "StepTuning up",
// "StepTuning down small", Synced()'s text). Tests derive from it to act on calls as well.
class RecordingBus : public CommandBus {
public:
    void Command(int number, qint64 param) override { calls << Numbered(number, param); }
    void RefreshPanel() override { calls << QStringLiteral("Refresh"); }
    void KeypadKey(char key) override { calls << QStringLiteral("KeypadKey ") + QLatin1Char(key); }
    void StepTuning(bool up, bool smallStep) override {
        calls << QStringLiteral("StepTuning ") +
                     (up ? QStringLiteral("up") : QStringLiteral("down")) +
                     (smallStep ? QStringLiteral(" small") : QString());
    }
    void SyncWindows(SyncType from) override { calls << Synced(from); }

    QStringList calls;
};

}  // namespace orvane::test
