/*
 * Tunes the receiver from a row of one of the list windows. RowTextsOf cuts the frequency, unit
 * and mode texts out of a row's text, RowFrequency turns them into kHz, and TuneFromRow hands both
 * to TuneToRow, which is also where dragged records from RowTuningsOf end up. TuneToRow tunes
 * first and then calls ModeFromText, which sends the mode command only when ModeOfText yields a
 * mode that differs from ModeIndex.
 */
#include "tuning/row_tuning.h"

#include "common/text.h"
#include "receiver/receiver_commands.h"
#include "shell/command_bus.h"
#include "tuning/tuning_text.h"

#include <QDataStream>

namespace orvane {

namespace {

constexpr QChar kTab = QLatin1Char('\t');
// Tab fields of a log line before its mode field.
constexpr int kLogFieldsBeforeMode = 4;

// The fifth tab field of a log line (up to the next tab or the end), or the whole line when it
// has fewer than four tabs.
QString LogModeField(const QString& line) {
    // Example: for "a\tb\tc\td\tUSB\tx" the loop passes four tabs, so from lands on the U and the
    // result is "USB".
    int from = 0;
    for (int tabs = 0; tabs < kLogFieldsBeforeMode; ++tabs) {
        const qsizetype tab = line.indexOf(kTab, from);
        // A line with fewer than four tabs is classified whole, by its first letters.
        if (tab < 0) return line;
        from = static_cast<int>(tab) + 1;
    }
    const qsizetype end = line.indexOf(kTab, from);
    return line.mid(from, end < 0 ? -1 : end - from);
}

// The longer prefixes must be tested before their single letters: with "A" first, "ARQ" would come
// out as AM, and with "F" first, "FEC" would come out as FM.
std::optional<ReceiverMode> ClassifyMode(const QString& text) {
    const QString upper = UpperText(text);
    if (upper.startsWith(QLatin1String("ARQ"))) return ReceiverMode::RTTY;
    if (upper.startsWith(QLatin1Char('A'))) return ReceiverMode::AM;
    if (upper.startsWith(QLatin1String("FEC"))) return ReceiverMode::RTTY;
    if (upper.startsWith(QLatin1Char('F'))) return ReceiverMode::FM;
    if (upper.startsWith(QLatin1Char('C'))) return ReceiverMode::CW;
    if (upper.startsWith(QLatin1Char('R'))) return ReceiverMode::RTTY;
    if (upper.startsWith(QLatin1Char('L'))) return ReceiverMode::LSB;
    if (upper.startsWith(QLatin1Char('U'))) return ReceiverMode::USB;
    return std::nullopt;
}

}  // namespace

QByteArray RowTuningsData(const QList<RowTuning>& rows) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The count goes first so that RowTuningsOf knows how many kHz and mode pairs to read back.
    out << static_cast<quint32>(rows.size());
    for (const RowTuning& row : rows) out << row.kHz << row.mode;
    return data;
}

QList<RowTuning> RowTuningsOf(const QByteArray& data) {
    QDataStream in(data);
    quint32 count = 0;
    in >> count;
    QList<RowTuning> rows;
    // The loop stops at the first failed read. A payload cut short, or a count larger than the
    // pairs it holds, gives only the records that were read whole.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        RowTuning row;
        in >> row.kHz >> row.mode;
        // A pair whose read failed partway is dropped rather than added half filled.
        if (in.status() == QDataStream::Ok) rows << row;
    }
    return rows;
}

RowTexts RowTextsOf(RowWindow window, const QString& row, int column) {
    RowTexts texts;
    switch (window) {
        case RowWindow::FrequencyList:
            texts.frequency = TrimText(CopyText(row, 19, 7));
            texts.mode = CopyText(row, 27, 2);
            break;
        case RowWindow::FullSchedule:
            texts.frequency = TrimText(CopyText(row, column, 5)) + QLatin1String(".00");
            texts.mode = CopyText(row, column + 6, 2);
            break;
        case RowWindow::LogDisplay:
            texts.frequency = TrimText(CopyText(row, 1, 8));
            texts.unit = CopyText(row, 10, 3);
            texts.mode = row;
            break;
        case RowWindow::StationList:
            texts.mode = row;
            break;
    }
    return texts;
}

double RowFrequency(RowWindow window, const RowTexts& texts) {
    double kHz = NumberOrZero(texts.frequency);
    // Example: a frequency text of "145.500" with the unit "MHz" gives 145.5 × 1000 = 145500 kHz.
    if (window == RowWindow::LogDisplay && texts.unit == QLatin1String("MHz")) kHz *= 1000.0;
    return kHz;
}

std::optional<ReceiverMode> ModeOfText(RowWindow window, const QString& text) {
    if (window == RowWindow::LogDisplay) return ClassifyMode(LogModeField(text));
    // Two blanks stand for an empty mode cell, so the mode is left as it is.
    if (text == QLatin1String("  ")) return std::nullopt;
    // Example: "Ff" is classified and gives FM, while "LS" has no "f" as its second character and
    // falls through to AM.
    if (text.size() >= 2 && text[1] == QLatin1Char('f')) return ClassifyMode(text);
    return ReceiverMode::AM;
}

bool ModeFromText(RowWindow window, const QString& text, Receiver& receiver) {
    const std::optional<ReceiverMode> mode = ModeOfText(window, text);
    PanelState& panel = receiver.panel();
    // No command goes out when the text names no mode or the mode is already set.
    if (!mode || *mode == panel.ModeIndex) return false;
    panel.ModeIndex = *mode;
    receiver.SendControlCommand(Tag::Mode, false);
    return true;
}

bool TuneToRow(RowWindow window, const RowTuning& tuning, bool refresh, Receiver& receiver,
               CommandBus& bus) {
    // A kHz of 0 is what RowFrequency gives for a row without a frequency.
    if (receiver.panel().RxScan || tuning.kHz == 0.0) return false;
    receiver.Tune(tuning.kHz);
    // ModeFromText's result is ignored, so the return value reports only whether the receiver was
    // tuned.
    ModeFromText(window, tuning.mode, receiver);
    if (refresh) bus.RefreshPanel();
    return true;
}

bool TuneFromRow(RowWindow window, const QString& row, int column, bool refresh, Receiver& receiver,
                 CommandBus& bus) {
    const RowTexts texts = RowTextsOf(window, row, column);
    return TuneToRow(window, {RowFrequency(window, texts), texts.mode}, refresh, receiver, bus);
}

}  // namespace orvane
