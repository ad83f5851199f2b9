/*
 * Builds the voice box (each item's data is the voice name) and the rate box, and ties OK, Cancel,
 * Help and Try to them. Execute loads the current voice with show, runs the dialog modally and
 * returns entered() only on OK. OK first writes the SPEECH section through write and closes only
 * when that worked. Try speaks a sentence in the entered voice without writing anything.
 */
#include "app/speech_settings_dialog.h"

#include "settings/speech_settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvane {

SpeechSettingsDialog::SpeechSettingsDialog(Speaker& speaker, Profile& ini, Dialogs& dialogs,
                                           std::function<void(int)> help, QWidget* parent)
    : QDialog(parent), speaker_(speaker), ini_(ini), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Speech settings"));
    setProperty("helpContext", kSpeechHelp);
    voice_ = new QComboBox(this);
    // The first entry is the speech service's own choice, kept as an empty VOICE.
    voice_->addItem(QStringLiteral("The desktop's default voice"), QString());
    for (const QString& name : speaker_.voices()) voice_->addItem(name, name);
    rate_ = new QSpinBox(this);
    // The spin box's range keeps entered() from giving a rate outside
    // kSpeechRateSlowest..kSpeechRateFastest.
    rate_->setRange(kSpeechRateSlowest, kSpeechRateFastest);
    rate_->setToolTip(
        QStringLiteral("-10 is the slowest, 0 the speech service's own pace, 10 "
                       "the fastest"));
    auto* voiceLabel = new QLabel(QStringLiteral("&Voice:"), this);
    // The & letters of the labels move focus to their buddy boxes.
    voiceLabel->setBuddy(voice_);
    auto* rateLabel = new QLabel(QStringLiteral("&Rate (-10 to 10):"), this);
    rateLabel->setBuddy(rate_);
    voice_->setAccessibleName(QStringLiteral("Voice"));
    rate_->setAccessibleName(QStringLiteral("Rate"));

    auto* form = new QFormLayout;
    form->addRow(voiceLabel, voice_);
    form->addRow(rateLabel, rate_);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    QPushButton* tryButton =
        buttons->addButton(QStringLiteral("&Try"), QDialogButtonBox::ActionRole);
    connect(tryButton, &QPushButton::clicked, this, &SpeechSettingsDialog::tryVoice);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A failed write shows its error and leaves the dialog open with the entries kept.
        if (write()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [help = std::move(help)] { help(kSpeechHelp); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::optional<SpeechVoice> SpeechSettingsDialog::Execute(const SpeechVoice& current) {
    show(current);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return entered();
}

void SpeechSettingsDialog::show(const SpeechVoice& voice) {
    int index = voice_->findData(voice.voice);
    if (index < 0) {
        // A voice the service no longer offers stays chosen until the listener picks another.
        voice_->addItem(voice.voice + QStringLiteral(" (not offered now)"), voice.voice);
        index = voice_->count() - 1;
    }
    voice_->setCurrentIndex(index);
    rate_->setValue(voice.rate);
}

SpeechVoice SpeechSettingsDialog::entered() const {
    // The default entry gives an empty voice name.
    return {voice_->currentData().toString(), rate_->value()};
}

bool SpeechSettingsDialog::write() {
    if (Result written = WriteSpeechSection(ini_, entered()); !written) {
        dialogs_.messageBox(BoxKind::Error,
                            written.subject() + QStringLiteral(": ") + written.reason());
        return false;
    }
    return true;
}

void SpeechSettingsDialog::tryVoice() {
    // Uses the entered, unsaved voice and rate.
    if (Result said = speaker_.say(QStringLiteral("This is how the panel speaks."), entered());
        !said)
        dialogs_.messageBox(BoxKind::Warning,
                            QStringLiteral("Nothing can be spoken: ") + said.reason());
}

}  // namespace orvane
