#include "app/faceplate.h"

#include "app/display_refresh.h"
#include "common/freq_text.h"
#include "common/text.h"
#include "database/station_list_view.h"
#include "receiver/receiver_model.h"
#include "schedule/schedule_search.h"
#include "schedule/schedule_tables.h"

#include <QToolButton>

namespace orvane {

void TFacePlate::makeRecording() {
    RecordingControl::Hooks hooks;
    hooks.station = [this] { return recordingStation(); };
    hooks.tune = [this](const RecordingRequest& request) { return tuneForRecording(request); };
    hooks.changed = [this] { showRecordingLamp(); };
    recording_ = std::make_unique<RecordingControl>(*state_.audio, state_.ini, state_.clock,
                                                    dialogs_, std::move(hooks));
    connect(ui_.recordBtn, &QToolButton::clicked, this, &TFacePlate::RecordClick);
    recording_->loadSettings();
    // Every change of tuning reaches the cue list, also those no panel refresh follows (a band
    // sweep's steps, a network client's, a memory recall's).
    state_.receiver.setChangeWatch([this] {
        if (recording_) recording_->panelRefreshed();
    });
}

RecordingStation TFacePlate::recordingStation() {
    // The recording is of the listener's station, not of a band sweep's step.
    state_.receiver.BackToListener();
    ProgramState& s = state_;
    RecordingStation station;
    station.kHz = s.panel.Frequency;
    station.mode = s.panel.ModeIndex;
    station.passband = s.panel.BwIndex;
    station.receiver = QLatin1String(Traits(s.receiver.model()).name);
    // The first station on the air on this frequency: the panel's list when it was filled for
    // it, else a search of its own (a tune the panel has not caught up with yet).
    if (stationListKHz_ == s.panel.Frequency) {
        if (s.results.panel.count > 0)
            station.title = StationName(s.db, s.results.panel.at(1).record).trimmed();
    } else if (s.panel.Frequency <= kUnitBoundaryKHz) {
        const auto found = std::make_unique<SearchResults>();
        QStringList rows;
        SearchTarget target;
        target.list = &rows;
        SearchDatabase(s.db, *found, kSearchPanel, FixedText(s.panel.Frequency, 8, 2),
                       SearchTimeNow(s.clock, s.settings.time), target);
        if (found->panel.count > 0)
            station.title = StationName(s.db, found->panel.at(1).record).trimmed();
    }
    return station;
}

Result TFacePlate::tuneForRecording(const RecordingRequest& request) {
    ProgramState& s = state_;
    const QString subject = QStringLiteral("%1 kHz").arg(request.kHz, 0, 'f', 2);
    if (!s.linkState.isUp())
        return Result::Failure(subject, QStringLiteral("The receiver is not connected, so it "
                                                       "cannot be tuned for the recording."));
    if (!s.panel.PowerOn)
        return Result::Failure(subject, QStringLiteral("The receiver is switched off, so it "
                                                       "cannot be tuned for the recording."));
    // A band sweep gives way to a scheduled recording as to the listener's own tune: it ends,
    // keeps its readings and puts the receiver back before the recording tunes it.
    s.receiver.BackToListener();
    if (s.link.guard().busy())
        return Result::Failure(subject, QStringLiteral("The receiver is busy with another task "
                                                       "(a memory transfer)."));
    // As a keypad entry: the program's scan ends, and so does the timer mode, which would
    // tune elsewhere at its next minute.
    if (scan_->scanning()) StopScan();
    if (s.settings.timer == 1) s.settings.timer = 0;
    if (keypad_.Cancel()) keys3_->setEnabled(false);
    {
        const LinkBusy busy(s.link.guard(), LinkUse::Panel);
        s.receiver.Tune(request.kHz);
        if (request.mode != ReceiverMode::Blank && request.mode != s.panel.ModeIndex)
            s.receiver.ChooseListValue(Tag::Mode, ListIndex(request.mode),
                                       ListIndex(ReceiverMode::Blank));
        if (request.passband != Passband::Blank && request.passband != s.panel.BwIndex)
            s.receiver.ChooseListValue(Tag::Bandwidth, ListIndex(request.passband),
                                       ListIndex(Passband::Blank));
    }
    UpdateDisplay();
    if (!s.linkState.isUp())
        return Result::Failure(subject, QStringLiteral("The receiver did not answer the tune."));
    return {};
}

void TFacePlate::showRecordingLamp() {
    if (!recording_) return;
    applyView(RecordingView(recording_->lamp()));
    // A recording starts or ends here, by hand, by the schedule or by itself (a full disk).
    announceActivities();
    announcer_->say();
}

void TFacePlate::RecordClick() {
    recording_->toggle();
    showRecordingLamp();
}

void TFacePlate::RecordingSettings1Click() {
    if (!recordingSettingsDialog_) return;
    const std::optional<RecordSettings> chosen = recordingSettingsDialog_(recording_->settings());
    if (!chosen) return;
    if (Result applied = recording_->applySettings(*chosen); !applied)
        dialogs_.messageBox(BoxKind::Error,
                            applied.subject() + QStringLiteral(": ") + applied.reason());
    showRecordingLamp();
}

}  // namespace orvane
