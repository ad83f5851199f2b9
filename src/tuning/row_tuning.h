#pragma once

#include "receiver/receiver_vocabulary.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orvane {

class CommandBus;
class Receiver;

// The windows whose rows tune the receiver; each keeps frequency and mode at its own place.
enum class RowWindow {
    FrequencyList,  // find window: "time TAB days TAB frequency TAB target"
    FullSchedule,   // full schedule: a frequency cell's text
    LogDisplay,     // log display: a log line
    StationList     // the station list windows (mode texts only)
};

// What tuning from a row sets: the frequency in kHz (0 for none) and the text its mode is read
// from, taken from the record behind the row.
struct RowTuning {
    double kHz = 0.0;
    QString mode;
};

// The drag format of frequency-list rows: the records behind the dragged rows, in list order.
inline constexpr char kRowTuningsMimeType[] = "application/x-orvane-row-tunings";
// The records as a drag carries them, and back. A payload cut short gives the records read whole.
QByteArray RowTuningsData(const QList<RowTuning>& rows);
QList<RowTuning> RowTuningsOf(const QByteArray& data);

// The pieces of a row's text that tuning reads, for the rows that are their own record (the
// log display's lines).
struct RowTexts {
    QString frequency;  // trimmed
    QString unit;       // log display only
    QString mode;
};

// Frequency list: characters 19-25 and 27-28. Full schedule: the 5 characters from column
// (1-based) followed by ".00", and the 2 characters 6 places after column. Log display:
// characters 1-8, the unit in 10-12, the whole row as mode text.
RowTexts RowTextsOf(RowWindow window, const QString& row, int column);
// The row's frequency in kHz (a log entry in "MHz" is converted); 0 when there is none.
double RowFrequency(RowWindow window, const RowTexts& texts);

// The mode a mode text stands for, or none for no change. The log display uses the fifth tab
// field of its line (when the line has a fourth tab). Other windows: two blanks change
// nothing, a text with "f" as second character is classified by its first characters, any
// other text is AM. Classification, upper case: "ARQ" RTTY, other "A" AM, "FEC" RTTY, other
// "F" FM, "C" CW, "R" RTTY, "L" LSB, "U" USB, anything else no change.
std::optional<ReceiverMode> ModeOfText(RowWindow window, const QString& text);

// Sets ModeIndex from a mode text and, when it changed, sends the mode command (no refresh).
// True when the mode command went out.
bool ModeFromText(RowWindow window, const QString& text, Receiver& receiver);

// Tunes the receiver to the frequency of a row, sets the mode from the row's mode text, and with
// refresh asks the main window to refresh the panel (command 1964). Nothing happens while the
// receiver scans on its own or when the row holds no frequency. True when it tuned.
bool TuneToRow(RowWindow window, const RowTuning& tuning, bool refresh, Receiver& receiver,
               CommandBus& bus);
// As TuneToRow, with the frequency and mode read from the row's text.
bool TuneFromRow(RowWindow window, const QString& row, int column, bool refresh, Receiver& receiver,
                 CommandBus& bus);

}  // namespace orvane
