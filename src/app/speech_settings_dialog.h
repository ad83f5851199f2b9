#pragma once

#include "platform/dialogs.h"
#include "platform/speaker.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QSpinBox;

namespace orvane {

class Profile;

// Help > Speech settings: the voice and rate of the program's own speech. OK writes section
// SPEECH of the settings file; Try says a sentence in what is chosen.
class SpeechSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    SpeechSettingsDialog(Speaker& speaker, Profile& ini, Dialogs& dialogs,
                         std::function<void(int context)> help, QWidget* parent = nullptr);

    // Shows current; the voice written on OK, nothing on Cancel.
    std::optional<SpeechVoice> Execute(const SpeechVoice& current);

    void show(const SpeechVoice& voice);
    SpeechVoice entered() const;
    // OK: writes the section; true when it was written and the dialog may close.
    bool write();
    // Try: says a sentence in the voice and rate entered.
    void tryVoice();

    QComboBox* voiceBox() const { return voice_; }
    QSpinBox* rateBox() const { return rate_; }

private:
    Speaker& speaker_;
    Profile& ini_;
    Dialogs& dialogs_;
    QComboBox* voice_ = nullptr;
    QSpinBox* rate_ = nullptr;
};

}  // namespace orvane
