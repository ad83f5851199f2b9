/*
 * Reads and writes the one-line channel entries of a memory file and turns them into memory list
 * rows. Lines come in two fixed-column layouts, told apart by column 4. An R8 line carries a
 * two-digit channel and an R8A line three digits, which moves every later field one column to the
 * right. Build lays out a line from ChannelSettings, with StatusCharacters packing the setting
 * codes. Decode reads a line back through the receiver layer's status parser, and RowText renders
 * it for display using the same column readers.
 */
#include "memories/memory_entry.h"

#include "common/text.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_vocabulary.h"
#include "receiver/status_record.h"

#include <algorithm>

namespace orvane::memory_entry {

namespace {

// The character at a 1-based column, a blank past the end.
char At(const QByteArray& line, int column) {
    // Columns are 1-based, so column 1 is line[0]. Zero, negative columns and columns past the end
    // read as a blank, which lets short lines be tested without size checks.
    return column >= 1 && column <= line.size() ? line[column - 1] : ' ';
}

// The leading number of a text after its leading blanks; 0 when there is none.
int LeadingNumber(const QByteArray& text) {
    // For example, " 7x" gives 7, while "ab" gives 0, the same as "0".
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        any = true;
        ++i;
    }
    return any ? value : 0;
}

// Bits of each code in the status characters (index = code; codes without bits add 0).
constexpr int kBlankerBits[] = {0, 4, 12};
constexpr int kAgcBits[] = {0, 3, 2};
constexpr int kRfBits[] = {4, 0, 8};
constexpr int kAntBits[] = {0, 8, 4};
// The mode's code splits into S3 (bits 1-0) and S4 (bit 3).
constexpr int kModeS3Mask = 0x03;
constexpr int kModeS4Mask = 0x08;

template <size_t N>
int BitsOf(const int (&table)[N], int code) {
    // Codes outside a table, such as the blank code 3, contribute no bits.
    return code >= 0 && code < static_cast<int>(N) ? table[code] : 0;
}

const char* const kAntText[] = {"1", "2", "C"};
const char* const kRfText[] = {"Att", "Off", "Pre"};
const char* const kAgcText[] = {"Off ", "Slow", "Fast"};
const char* const kBlankerText[] = {"Off ", "Narr", "Wide"};

template <size_t N>
QString TextOf(const char* const (&table)[N], int code) {
    // Blank or unknown codes give an empty text, so that column of the row stays empty.
    return code >= 0 && code < static_cast<int>(N) ? QString::fromLatin1(table[code]) : QString();
}

// The code of a mode or filter in the status characters; 0 (no bits) for none.
int ModeBits(int mode) {
    // A negative memoryCode counts as no bits.
    return std::max(Words(ModeAt(mode)).memoryCode, 0);
}
int FilterBits(int bw) {
    return std::max(Words(PassbandAt(bw)).memoryCode, 0);
}

}  // namespace

bool IsR8ALine(const QByteArray& line) {
    // In Build's layout, column 4 is the blank after a two-digit channel or the third digit of an
    // R8A channel.
    return At(line, 4) != ' ';
}

int NotesColumn(const QByteArray& line) {
    return IsR8ALine(line) ? 25 : 24;
}

std::optional<int> LineChannel(const QByteArray& line) {
    if (line.size() < 4) return std::nullopt;
    // mid is 0-based, so mid(1,3) covers columns 2-4 and mid(1,2) covers columns 2-3.
    return LeadingNumber(IsR8ALine(line) ? line.mid(1, 3) : line.mid(1, 2));
}

std::optional<QByteArray> Notes(const QByteArray& entry) {
    const int column = NotesColumn(entry);
    if (At(entry, column) != '\t') return std::nullopt;
    // Because column is 1-based, mid(column) starts just after the TAB. On an R8 line the TAB is
    // line[23] and the notes start at line[24].
    return entry.mid(column);
}

bool KilohertzLine(const QByteArray& line) {
    // The unit follows a "*" after the 9-character field, so its letter is the "K" or "M" in
    // column 21 or 22.
    const char c = At(line, IsR8ALine(line) ? 22 : 21);
    return c == 'K' || c == 'k';
}

double FieldValue(const QByteArray& line) {
    // 10 and 11 are the 0-based starts of columns 11 and 12.
    const QByteArray field = line.mid(IsR8ALine(line) ? 11 : 10, 9).trimmed();
    bool ok = false;
    const double v = field.toDouble(&ok);
    return ok ? v : 0.0;
}

ChannelSettings Decode(const QByteArray& entry) {
    ChannelSettings s;
    PanelState p;
    // The status characters are read by the receiver layer's parser into a scratch PanelState;
    // only the first 39 characters are passed to it.
    ParseStatusCharacters(entry.left(39), p);
    s.ant = p.AntIndex;
    s.rf = p.RfIndex;
    s.agc = p.AgcIndex;
    s.bw = ListIndex(p.BwIndex);
    s.mode = ListIndex(p.ModeIndex);
    s.blanker = p.Blanker;
    s.notch = p.Notch ? 2 : 1;
    s.sync = p.SyncOn;
    const double v = FieldValue(entry);
    if (KilohertzLine(entry)) {
        s.frequency = v;
        s.unit = 1;
    } else {
        // Any line without a K unit is in MHz: "  7.10000*MHz" gives 7100 kHz with unit 2.
        s.frequency = v * 1000.0;
        s.unit = 2;
    }
    s.notes = Notes(entry).value_or(QByteArray());
    return s;
}

QByteArray StatusCharacters(const ChannelSettings& s) {
    QByteArray chars(5, '0');
    // Each character is '0' plus the OR of its bit groups, so values above 9 give the ASCII
    // characters after '9'. Blanker 1 (4) with AGC 1 (3) gives '7'; RF 2 (8) with notch on (2)
    // gives 10, which is ':'.
    chars[0] = static_cast<char>('0' + (BitsOf(kBlankerBits, s.blanker) | BitsOf(kAgcBits, s.agc)));
    chars[1] = static_cast<char>('0' + (BitsOf(kRfBits, s.rf) | (s.notch == 2 ? 2 : 0)));
    chars[2] =
        static_cast<char>('0' + (BitsOf(kAntBits, s.ant) | (ModeBits(s.mode) & kModeS3Mask)));
    chars[3] = static_cast<char>('0' + ((ModeBits(s.mode) & kModeS4Mask) | FilterBits(s.bw)));
    // S5 always holds 10, plus 4 when sync is on.
    chars[4] = static_cast<char>('0' + (10 | (s.sync ? 4 : 0)));
    return chars;
}

QByteArray Build(int channel, const ChannelSettings& s, ReceiverModel model, QString* freqText) {
    const bool r8a = model == ReceiverModel::R8A;
    QByteArray line = "*";
    line += (r8a ? ThreeDigits(channel) : TwoDigits(channel)).toLatin1();
    line += ' ';
    line += StatusCharacters(s);
    line += ' ';
    QString text;
    QByteArray unit;
    // Only the R8A with unit 1 stores kHz, with 2 decimals. Otherwise the value is divided by 1000
    // and written with 5 decimals, so 7100 kHz becomes 7.10000, and an R8 line is in MHz even with
    // unit 1.
    if (r8a && s.unit == 1) {
        text = FixedText(s.frequency, 9, 2);
        unit = "*KHz";
    } else {
        text = FixedText(s.frequency / 1000.0, 9, 5);
        unit = "*MHz";
    }
    line += text.toLatin1() + unit;
    if (!s.notes.isEmpty()) line += '\t' + s.notes;
    // freqText receives the 9-character field without its unit.
    if (freqText) *freqText = text;
    return line;
}

QString ChannelText(int channel, ReceiverModel model) {
    switch (model) {
        case ReceiverModel::R8:
            return TwoDigits(channel);
        case ReceiverModel::R8A:
            return ThreeDigits(channel);
        case ReceiverModel::None:
            break;
    }
    return {};
}

QString RowText(const QByteArray& entry, int channel, ReceiverModel model) {
    const QChar tab(QLatin1Char('\t'));
    QString row = tab + ChannelText(channel, model) + tab;
    if (!entry.startsWith('*')) return row + QStringLiteral("<none>");

    const double v = FieldValue(entry);
    QString freq;
    QString unit;
    if (!IsR8ALine(entry)) {
        // R8 lines are always in MHz in the file. Below 30 MHz the row shows kHz, so 7.10000
        // becomes 7100.00; at 30 MHz and above it stays in MHz with 4 decimals.
        if (v >= 30.0) {
            unit = QStringLiteral("MHz");
            freq = FixedText(v, 8, 4);
        } else {
            unit = QStringLiteral("kHz");
            freq = FixedText(v * 1000.0, 8, 2);
        }
    } else if (KilohertzLine(entry)) {
        unit = QStringLiteral("kHz");
        freq = FixedText(v, 8, 2);
    } else {
        unit = QStringLiteral("MHz");
        // R8A MHz lines keep 5 decimals up to 30 MHz and 4 decimals above.
        freq = FixedText(v, 8, v <= 30.0 ? 5 : 4);
    }
    const ChannelSettings s = Decode(entry);
    const ModeWords& mode = Words(ModeAt(s.mode));
    const bool cw = mode.mode == ReceiverMode::CW;
    // A mode with its own listed filter shows that filter instead of the stored bandwidth.
    const Passband listed =
        mode.listedFilter != Passband::Blank ? mode.listedFilter : PassbandAt(s.bw);
    const QString dash = QStringLiteral(" -  ");
    const auto mark = [](bool on) { return on ? QStringLiteral("X") : QStringLiteral("-"); };
    // In CW the AGC and blanker columns show dashes, a blank mode leaves the mode column empty,
    // and notch and sync show "X" or "-".
    row += freq + tab + unit + tab + TextOf(kAntText, s.ant) + tab + TextOf(kRfText, s.rf) + tab +
           (cw ? dash : TextOf(kAgcText, s.agc)) + tab + PanelText(listed) + tab +
           (mode.mode == ReceiverMode::Blank ? QString() : LogText(mode.mode)) + tab +
           (cw ? dash : TextOf(kBlankerText, s.blanker)) + tab + mark(s.notch == 2) + tab +
           mark(s.sync);
    if (const auto notes = Notes(entry)) row += tab + QString::fromLatin1(*notes);
    return row;
}

}  // namespace orvane::memory_entry
