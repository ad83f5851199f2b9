#pragma once

#include "receiver/panel_state.h"
#include "receiver/receiver_model.h"

#include <QByteArray>
#include <optional>

namespace orvane {

// Fills Blanker, AgcIndex, RfIndex, Notch, AntIndex, ModeIndex, BwIndex and SyncOn from the
// status characters S1..S5 of a record (S1 at position 5 when position 4 is a blank, else 6).
// Bit patterns without a meaning leave their field unchanged. Reads at most 39 characters;
// characters missing from a short record count as blanks.
void ParseStatusCharacters(const QByteArray& record, PanelState& panel);

// The number in the 9-character frequency field (blanks around it ignored; any other character,
// tabs and line ends included, makes it no number), or nothing when the field is not a number.
std::optional<double> StatusFrequency(const QByteArray& record, ReceiverModel model);

// Takes a valid status record of the model into the panel state, field by field in the
// receiver's order.
void TakeStatusRecord(const QByteArray& record, ReceiverModel model, PanelState& panel);

// Whether an R8A record is one the receiver sent by itself while scanning ("*" at 21).
bool IsScanRecord(const QByteArray& record);

}  // namespace orvane
