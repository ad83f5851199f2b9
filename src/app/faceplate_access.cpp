// The panel for listeners who cannot see it well: the keys that speak it and its colours in a
// high-contrast palette.
#include "app/faceplate.h"

#include "app/panel_builder.h"
#include "app/speech_settings_dialog.h"
#include "controls/meter_reading.h"
#include "settings/speech_settings.h"

#include <QEvent>
#include <QListWidget>

namespace orvane {

// The voice is read from the ini file, and the result of that read goes along with it to the
// speech helper.
void TFacePlate::makeSpeech() {
    speech_ = std::make_unique<SpeakOnRequest>(
        dialogs_, [this](const QString& text) { announcer_->tell(text); });
    SpeechVoice voice;
    const Result read = ReadSpeechSection(state_.ini, voice);
    speech_->setVoice(voice, read);
}

// The base handler runs first; the guard covers the time before PanelBuilder gives the window its
// central widget.
void TFacePlate::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && centralWidget())
        ApplyPanelColours(*centralWidget(), PanelColoursFor(palette()));
}

// The panel counts as on only while the power is on and the link is up.
SpokenPanel TFacePlate::spokenPanel() const {
    const ProgramState& s = state_;
    SpokenPanel p;
    p.on = s.panel.PowerOn && s.linkState.isUp();
    // The frequency is the label's text with its runs of spaces collapsed, followed by the unit
    // label.
    p.frequency = ui_.freqLbl->text().simplified() + QLatin1Char(' ') + ui_.freqLbl2->text();
    p.mode = ui_.modeLst->currentText();
    p.bandwidth = ui_.bwLst->currentText();
    p.meter = MeterReading(ui_.meter->level());
    // With an empty station list the station stays empty.
    if (ui_.stationLst->count() > 0)
        p.station = ui_.stationLst->item(0)->data(Qt::AccessibleTextRole).toString();
    return p;
}

void TFacePlate::SpeakStatus1Click() {
    speech_->speak(*state_.speaker, StatusSpeech(spokenPanel()));
}

void TFacePlate::SpeakSmeter1Click() {
    speech_->speak(*state_.speaker, MeterSpeech(spokenPanel()));
}

void TFacePlate::SpeechSettings1Click() {
    SpeechSettingsDialog dialog(
        *state_.speaker, state_.ini, dialogs_, [this](int context) { ShowHelp(context); }, this);
    // Cancel keeps the voice in use; a chosen voice replaces it with an empty read result.
    if (const std::optional<SpeechVoice> chosen = dialog.Execute(speech_->voice()))
        speech_->setVoice(*chosen, {});
}

}  // namespace orvane
