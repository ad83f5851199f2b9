#pragma once

#include "app/panel_view.h"
#include "app/recording_control.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_model.h"

#include <QString>

namespace orvane {

// Everything besides the panel state that the refresh shows.
struct DisplayInputs {
    ReceiverModel model = ReceiverModel::None;
    bool linkDown = false;
    bool keypadIdle = true;
    bool programScanning = false;
    bool programScanPaused = false;
    bool timerMode = false;
    bool databaseChanged = false;
    int scanMode = 0;  // SCANMODE setting
    int scanType = 0;  // SCANTYPE setting
    int stepIndex = 0;
    int offsetIndex = 0;
    RecordingLamp recording;
};

// The frequency text and its unit as the panel shows them ("O  F  F " without power).
struct FrequencyDisplay {
    QString text;
    FrequencyUnit unit = FrequencyUnit::KHz;
};
FrequencyDisplay FrequencyDisplayFor(const PanelState& panel, ReceiverModel model);

// The 4-character band label of a shown frequency text.
QString BandLabel(const QString& frequencyText, FrequencyUnit unit, bool powerOn);

// The two letters of the scan mode and type ("??" while either is not set).
QString ScanTypeText(int scanMode, int scanType);

// S-meter level (-1 off, 0..14) for the state, or the current level when nothing sets it.
int MeterLevel(const PanelState& panel, ReceiverModel model, bool dcd, int current);

// The clock text "hh:mm" + day-of-week letter from an HHMM text and a day of week (1 = Sunday).
QString ClockText(const QString& hhmm, int dayOfWeek);

// The recording's button (lit red while recording), its text (elapsed time while recording,
// "PRE" and the seconds held while the input is armed, empty otherwise), the input's level
// (shown whenever the input runs) and the Record menu item's check mark.
inline constexpr int kRecordLevelFull = 100;
void ShowRecording(PanelView& view, const RecordingLamp& lamp);
PanelView RecordingView(const RecordingLamp& lamp);

// The control states that the refresh sets from the panel state (every step of the refresh
// that concerns labels, lamps, lists, buttons and menu items). The frequency label itself is
// shown only while no keypad entry is in progress. FM and antenna C blank the AGC, bandwidth
// and RF fields of the state, as the panel shows them.
PanelView DisplayView(PanelState& panel, const DisplayInputs& in);

}  // namespace orvane
