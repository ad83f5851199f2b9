/*
 * Converts between the Log Entry dialog's form, the receiver panel and log lines. NewEntryForm
 * fills a new entry from the panel and the shifted clock, and FormFromLine fills one from a parsed
 * log line. LineFromForm goes the other way: FrequencyField turns the typed frequency and chosen
 * unit into the written Frequency and Unit fields, and every other field is cleaned before
 * BuildLogLine joins them with the notes. MemoLines turns the notes memo's plain text into the
 * line list the form carries, so a form survives being written and read back.
 */
#include "logbook/log_entry.h"

#include "common/freq_text.h"
#include "common/text.h"
#include "common/time_text.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_vocabulary.h"

#include <QFileInfo>

#include <cmath>

namespace orvane {

namespace {

// Width handed to FixedText for every written frequency.
constexpr int kFreqWidth = 8;
// The same 30 MHz boundary in each unit: a kHz value above it is written in MHz, and an MHz value
// below it is written in kHz.
constexpr double kBoundaryKHz = 30000.0;
constexpr double kBoundaryMHz = 30.0;

// The typed frequency as a number: "." appended when there is none, blanks around it ignored;
// anything that is not a finite number counts as 0.
double TypedFrequency(const QString& typed) {
    QString text = typed.trimmed();
    // A plain number such as "15400" becomes "15400." before parsing; an empty field becomes "."
    // and fails to parse, so it gives 0.
    if (!text.contains(u'.')) text += u'.';
    bool ok = false;
    const double f = text.toDouble(&ok);
    return ok && std::isfinite(f) ? f : 0.0;
}

}  // namespace

QString LogEntryTitle(LogEntryMode mode, const QString& logPath) {
    static const char* const kWords[] = {"Add ", "Modify ", "Delete "};
    // Add is 1, so it maps to word 0; any value outside 1..3 falls back to "Add ".
    const int index = static_cast<int>(mode) - 1;
    return QString::fromLatin1(kWords[index < 0 || index > 2 ? 0 : index]) +
           QStringLiteral("Log Entry - [") + QFileInfo(logPath).fileName() + u']';
}

LogEntryForm NewEntryForm(const PanelState& panel, ReceiverModel model, const ShiftedTime& now,
                          const QString& queryText) {
    LogEntryForm form;
    form.date = now.dateText;
    // The day-of-week letter follows the time text directly, with no blank between them.
    form.time = now.timeText + DayLetter(now.dayOfWeek);
    form.station = QStringLiteral("UnID");
    if (panel.PowerOn) {
        FreqDisplay shown;
        // An R8A shows the frequency in the panel's own unit; other models let FreqText pick the
        // unit from the value.
        if (model == ReceiverModel::R8A)
            shown = {FreqTextInUnit(panel.Frequency, panel.FreqUnit), panel.FreqUnit};
        else
            shown = FreqText(panel.Frequency);
        form.freq = shown.text;
        // Any display unit other than MHz is offered as kHz.
        form.unit = shown.unit == FrequencyUnit::MHz ? UnitChoice::MHz : UnitChoice::KHz;
        if (!queryText.isEmpty()) form.station = queryText;
        form.mode = LogText(panel.ModeIndex);
    }
    return form;
}

LogEntryForm FormFromLine(const QString& line) {
    const LoadedEntry entry = LoadEntry(line);
    LogEntryForm form;
    form.freq = entry.fields.freq;
    // Only a unit field starting with "kHz" selects kHz; an empty or unreadable unit selects MHz.
    form.unit =
        entry.fields.unit.left(3) == QLatin1String("kHz") ? UnitChoice::KHz : UnitChoice::MHz;
    form.time = entry.fields.time;
    form.date = entry.fields.date;
    form.mode = entry.fields.mode;
    form.rate = entry.fields.rate;
    form.sinpo = entry.fields.sinpo;
    form.call = entry.fields.call;
    form.station = entry.fields.station;
    form.notes = NotesToMemoLines(entry.notesText);
    return form;
}

FreqField FrequencyField(const QString& typed, UnitChoice unit, ReceiverModel model) {
    const double f = TypedFrequency(typed);
    const QString kHz = QStringLiteral("kHz");
    const QString MHz = QStringLiteral("MHz");
    // On an R8A the chosen unit is kept as typed, with no conversion: kHz "15400" is written with
    // two decimals, and MHz is written with five decimals, or four when the value is above 30000.
    if (model == ReceiverModel::R8A && unit == UnitChoice::KHz)
        return {FixedText(f, kFreqWidth, 2), kHz};
    if (model == ReceiverModel::R8A && unit == UnitChoice::MHz)
        return {FixedText(f, kFreqWidth, f > kBoundaryKHz ? 4 : 5), MHz};
    // The R8 rule (also an R8A with no unit chosen): the value decides the unit.
    if (unit == UnitChoice::KHz) {
        if (f > kBoundaryKHz) return {FixedText(f / 1000.0, kFreqWidth, 4), MHz};
        return {FixedText(f, kFreqWidth, 2), kHz};
    }
    // This branch also takes UnitChoice::None, so an unchosen unit is read as MHz: "7.1" becomes
    // 7100 with two decimals in kHz, and "45" stays 45 with four decimals in MHz.
    if (f < kBoundaryMHz) return {FixedText(f * 1000.0, kFreqWidth, 2), kHz};
    return {FixedText(f, kFreqWidth, 4), MHz};
}

QString LineFromForm(const LogEntryForm& form, ReceiverModel model) {
    const FreqField freq = FrequencyField(form.freq, form.unit, model);
    LogFields fields;
    fields.freq = freq.text;
    fields.unit = freq.unit;
    // Separators become blanks before the trim, so that a field written again from its line
    // stays as it is.
    const auto field = [](const QString& text) { return TrimText(LogFieldText(text)); };
    fields.time = field(form.time);
    fields.date = field(form.date);
    fields.mode = field(form.mode);
    fields.rate = field(form.rate);
    fields.sinpo = field(form.sinpo);
    fields.call = field(form.call);
    fields.station = field(form.station);
    return BuildLogLine(fields, form.notes);
}

// Example: "a\r\nb\n" splits into "a\r", "b" and "", loses the empty last item, then loses the
// carriage return, leaving "a" and "b".
QStringList MemoLines(const QString& plainText) {
    if (plainText.isEmpty()) return {};
    QStringList lines = plainText.split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

}  // namespace orvane
