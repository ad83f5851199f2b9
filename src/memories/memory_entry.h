#pragma once

#include "receiver/receiver_model.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvane {

// What one channel holds, in the panel-state codes of the receiver layer.
struct ChannelSettings {
    double frequency = 0.0;  // kHz
    int unit = 1;            // 1 kHz, 2 MHz
    int ant = 0;             // AntIndex codes (3 blank)
    int rf = 1;              // RfIndex codes (3 blank)
    int agc = 2;             // AgcIndex codes (3 blank)
    int bw = 1;              // BwIndex codes (0 "12.", 6 blank)
    int mode = 0;            // ModeIndex codes (6 blank)
    int blanker = 0;         // 0 off, 1 narrow, 2 wide (3 blank)
    int notch = 1;           // 1 off, 2 on
    bool sync = false;
    QByteArray notes;  // the text after the notes TAB, if any
};

namespace memory_entry {

// An R8A line is told apart from an R8 line by column 4: not blank.
bool IsR8ALine(const QByteArray& line);
// The 1-based column where the notes TAB stands on this kind of line (24 R8, 25 R8A).
int NotesColumn(const QByteArray& line);
// The channel a file line belongs to: columns 2-3 when column 4 is blank, else 2-4 (leading
// blanks skipped, text that is not a number gives 0). Nothing for a line too short to hold a
// channel field (fewer than 4 characters).
std::optional<int> LineChannel(const QByteArray& line);
// The notes of an entry (after the TAB in column 24 or 25), or nothing when it carries none.
std::optional<QByteArray> Notes(const QByteArray& entry);
// Whether the unit letter of the line (column 21 of an R8 line, 22 of an R8A line) is "K".
bool KilohertzLine(const QByteArray& line);
// The frequency field of the line (columns 11-19 or 12-20), blanks trimmed, as a number; 0 when
// it is not one.
double FieldValue(const QByteArray& line);
// Everything a programmed entry stores: the frequency in kHz with its unit (a "K" line is in
// kHz, any other in MHz), the settings from its status characters, and its notes.
ChannelSettings Decode(const QByteArray& entry);

// The entry text of a channel (the file's line format): "*", the channel digits of the model,
// a blank, the five status characters, a blank, the frequency right-aligned in 9 characters
// and "*MHz" or "*KHz" (kHz only on the R8A with unit 1), then TAB and the notes when there are
// any. The frequency text (without unit) comes back in freqText when asked for.
QByteArray Build(int channel, const ChannelSettings& s, ReceiverModel model,
                 QString* freqText = nullptr);

// The five status characters of a channel (blank codes add nothing; S5 always carries 10).
QByteArray StatusCharacters(const ChannelSettings& s);

// The memory list's row of a channel: TAB, channel text, TAB, "<none>" for an empty channel,
// else TAB-separated frequency, unit, antenna, RF, AGC, bandwidth, mode, blanker, notch, sync
// and the notes when there are any. In CW the bandwidth shows "6.0", AGC and blanker " -  ".
QString RowText(const QByteArray& entry, int channel, ReceiverModel model);
// The channel text of a row: two digits (R8), three (R8A), nothing without a model.
QString ChannelText(int channel, ReceiverModel model);

}  // namespace memory_entry

}  // namespace orvane
