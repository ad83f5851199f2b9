#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <optional>
#include <span>

namespace orvane {

// The receiver's modes, numbered as the panel's mode list shows them (Blank: the list's empty
// entry, shown while the receiver is off).
enum class ReceiverMode { AM, FM, CW, RTTY, LSB, USB, Blank };

// The receiver's passbands, numbered as the panel's bandwidth list shows them: the FM passband
// ("12.", shown in FM, never chosen), the five filters, and the list's empty entry.
enum class Passband { Fm12, Khz6_0, Khz4_0, Khz2_3, Khz1_8, Khz0_5, Blank };

inline constexpr int kModeCount = 6;      // modes without Blank
inline constexpr int kPassbandCount = 6;  // passbands without Blank

// The row of a list box that shows a mode or passband.
constexpr int ListIndex(ReceiverMode mode) {
    return static_cast<int>(mode);
}
constexpr int ListIndex(Passband passband) {
    return static_cast<int>(passband);
}
// The mode or passband at a row of its list; Blank for any row outside it.
constexpr ReceiverMode ModeAt(int index) {
    return index >= 0 && index < kModeCount ? static_cast<ReceiverMode>(index)
                                            : ReceiverMode::Blank;
}
constexpr Passband PassbandAt(int index) {
    return index >= 0 && index < kPassbandCount ? static_cast<Passband>(index) : Passband::Blank;
}

// A set of the receiver's filters (what one model has).
class FilterSet {
public:
    constexpr FilterSet(std::initializer_list<Passband> filters) {
        for (Passband p : filters) bits_ |= 1u << ListIndex(p);
    }
    constexpr bool has(Passband p) const {
        return p != Passband::Blank && (bits_ >> ListIndex(p)) & 1u;
    }

private:
    unsigned bits_ = 0;
};

// The filters of the Drake R8 and R8A.
inline constexpr FilterSet kDrakeFilters{Passband::Khz6_0, Passband::Khz4_0, Passband::Khz2_3,
                                         Passband::Khz1_8, Passband::Khz0_5};

// Everything the program says about one mode, in every place it is said.
struct ModeWords {
    ReceiverMode mode;
    const char* panel;        // the panel's and the memory dialog's lists, signal history
    const char* log;          // log entries and the memory list (4 characters)
    int memoryCode;           // status record and memory entry: (S3 bits 1-0) | (S4 bit 3)
    const char* command;      // the mode command
    const char* hamlib;       // Hamlib's mode name
    unsigned hamlibBit;       // Hamlib's mode bit
    const char* adifMode;     // ADIF MODE
    const char* adifSubmode;  // ADIF SUBMODE ("" for none)
    const char* chirp;        // CHIRP's Mode column
    const char* gqrx;         // gqrx's modulation, written for a channel of this mode
    // The mode's filters, its normal passband first: what Hamlib clients are told of, and what
    // gqrx is given for the modes whose filter goes by the mode.
    std::array<Passband, 3> filters;
    // The filter an imported channel gets when the other program names no width.
    Passband usualFilter;
    // The width another program gives does not choose the filter (FM has its own passband; the
    // memory list shows every CW channel with listedFilter).
    bool filterByMode;
    // What the memory list shows for a channel of this mode whatever filter it stores
    // (Blank: the stored one).
    Passband listedFilter;
};

// clang-format off
inline constexpr std::array<ModeWords, kModeCount> kModes{{
//   mode                panel   log     code  cmd   Hamlib  bit   ADIF    sub    CHIRP   gqrx
//   filters (normal first)                                  usual filter      by mode  listed
    {ReceiverMode::AM,   "AM",   "AM  ", 0x0A, "M6", "AM",   0x01, "AM",   "",    "AM",   "AM",
     {Passband::Khz6_0, Passband::Khz4_0, Passband::Khz2_3}, Passband::Khz6_0, false,   Passband::Blank},
    {ReceiverMode::FM,   "FM",   "FM  ", 0x02, "M5", "FM",   0x20, "FM",   "",    "FM",   "Narrow FM",
     {Passband::Fm12,   Passband::Blank,  Passband::Blank},  Passband::Khz6_0, true,    Passband::Blank},
    {ReceiverMode::CW,   "CW",   "CW  ", 0x09, "M4", "CW",   0x02, "CW",   "",    "CW",   "CW-U",
     {Passband::Khz0_5, Passband::Khz1_8, Passband::Khz2_3}, Passband::Khz6_0, true,    Passband::Khz6_0},
    {ReceiverMode::RTTY, "RTTY", "RTTY", 0x01, "M3", "RTTY", 0x10, "RTTY", "",    "RTTY", "USB",
     {Passband::Khz0_5, Passband::Khz1_8, Passband::Khz2_3}, Passband::Khz2_3, false,   Passband::Blank},
    {ReceiverMode::LSB,  "LSB",  "LSB ", 0x00, "M2", "LSB",  0x08, "SSB",  "LSB", "LSB",  "LSB",
     {Passband::Khz2_3, Passband::Khz1_8, Passband::Khz4_0}, Passband::Khz2_3, false,   Passband::Blank},
    {ReceiverMode::USB,  "USB",  "USB ", 0x08, "M1", "USB",  0x04, "SSB",  "USB", "USB",  "USB",
     {Passband::Khz2_3, Passband::Khz1_8, Passband::Khz4_0}, Passband::Khz2_3, false,   Passband::Blank},
}};
// clang-format on

// Everything the program says about one passband.
struct PassbandWords {
    Passband passband;
    const char* panel;    // the panel's and the memory dialog's lists, memory list, signal history
    int hz;               // passband width, as Hamlib clients and other programs give it
    int memoryCode;       // status record and memory entry: S4 bits 2-0 (-1: none)
    const char* command;  // the bandwidth command ("": none)
};

// clang-format off
inline constexpr std::array<PassbandWords, kPassbandCount> kPassbands{{
//   passband          panel  Hz     code cmd
    {Passband::Fm12,   "12.", 12000, -1,  ""},
    {Passband::Khz6_0, "6.0", 6000,  4,   "W6"},
    {Passband::Khz4_0, "4.0", 4000,  3,   "W4"},
    {Passband::Khz2_3, "2.3", 2300,  2,   "W2"},
    {Passband::Khz1_8, "1.8", 1800,  1,   "W1"},
    {Passband::Khz0_5, "0.5", 500,   0,   "W0"},
}};
// clang-format on

// What the list's empty entry says: no text, no width, no code, no command.
// clang-format off
inline constexpr ModeWords kBlankModeWords{
    ReceiverMode::Blank, "", "    ", -1, "", "None", 0, "", "", "", "",
    {Passband::Blank, Passband::Blank, Passband::Blank}, Passband::Blank, false, Passband::Blank};
// clang-format on
inline constexpr PassbandWords kBlankPassbandWords{Passband::Blank, "", 0, -1, ""};

constexpr const ModeWords& Words(ReceiverMode mode) {
    return mode == ReceiverMode::Blank ? kBlankModeWords
                                       : kModes[static_cast<std::size_t>(ListIndex(mode))];
}
constexpr const PassbandWords& Words(Passband passband) {
    return passband == Passband::Blank ? kBlankPassbandWords
                                       : kPassbands[static_cast<std::size_t>(ListIndex(passband))];
}

// A mode name another program writes, and the mode it stands for.
struct ForeignModeName {
    const char* name;
    ReceiverMode mode;
    bool sync;  // AM with the synchronous detector
};

// The Mode column of a CHIRP list: its own names and those of radios it knows.
inline constexpr ForeignModeName kChirpModeNames[] = {
    {"AM", ReceiverMode::AM, false},   {"FM", ReceiverMode::FM, false},
    {"NFM", ReceiverMode::FM, false},  {"CW", ReceiverMode::CW, false},
    {"CWR", ReceiverMode::CW, false},  {"RTTY", ReceiverMode::RTTY, false},
    {"LSB", ReceiverMode::LSB, false}, {"USB", ReceiverMode::USB, false}};
// gqrx's modulations that the receiver has.
inline constexpr ForeignModeName kGqrxModulations[] = {
    {"AM", ReceiverMode::AM, false},        {"AM-Sync", ReceiverMode::AM, true},
    {"Narrow FM", ReceiverMode::FM, false}, {"CW-U", ReceiverMode::CW, false},
    {"CW-L", ReceiverMode::CW, false},      {"LSB", ReceiverMode::LSB, false},
    {"USB", ReceiverMode::USB, false}};

// Texts of a mode and a passband.
inline QString PanelText(ReceiverMode mode) {
    return QLatin1String(Words(mode).panel);
}
inline QString PanelText(Passband passband) {
    return QLatin1String(Words(passband).panel);
}
inline QString LogText(ReceiverMode mode) {
    return QLatin1String(Words(mode).log);
}

// The panel's lists, the empty entry last.
inline QStringList ModeListTexts() {
    QStringList texts;
    for (const ModeWords& w : kModes) texts << QLatin1String(w.panel);
    return texts << QString();
}
inline QStringList PassbandListTexts() {
    QStringList texts;
    for (const PassbandWords& w : kPassbands) texts << QLatin1String(w.panel);
    return texts << QString();
}

// The mode or passband a panel text names (exactly), or nothing.
inline std::optional<ReceiverMode> ModeOfPanelText(QLatin1String text) {
    for (const ModeWords& w : kModes)
        if (text == QLatin1String(w.panel)) return w.mode;
    return std::nullopt;
}
inline std::optional<Passband> PassbandOfPanelText(QLatin1String text) {
    for (const PassbandWords& w : kPassbands)
        if (text == QLatin1String(w.panel)) return w.passband;
    return std::nullopt;
}
// The mode a logged mode text names (blanks around it and letter case do not count).
inline std::optional<ReceiverMode> ModeOfLogText(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const ModeWords& w : kModes)
        if (trimmed.compare(QLatin1String(w.log).trimmed(), Qt::CaseInsensitive) == 0)
            return w.mode;
    return std::nullopt;
}
// The mode a Hamlib client names (letter case does not count).
inline std::optional<ReceiverMode> ModeOfHamlibName(const QByteArray& name) {
    for (const ModeWords& w : kModes)
        if (name.compare(w.hamlib, Qt::CaseInsensitive) == 0) return w.mode;
    return std::nullopt;
}
// The mode another program's name stands for, from one of the lists above.
inline const ForeignModeName* ForeignMode(std::span<const ForeignModeName> names,
                                          const QString& name) {
    for (const ForeignModeName& n : names)
        if (name == QLatin1String(n.name)) return &n;
    return nullptr;
}

// The mode and passband the bits of the status characters stand for; nothing for a pattern
// that names none.
constexpr std::optional<ReceiverMode> ModeOfMemoryCode(int code) {
    for (const ModeWords& w : kModes)
        if (w.memoryCode == code) return w.mode;
    return std::nullopt;
}
constexpr std::optional<Passband> PassbandOfMemoryCode(int code) {
    for (const PassbandWords& w : kPassbands)
        if (w.memoryCode >= 0 && w.memoryCode == code) return w.passband;
    return std::nullopt;
}

// The filter of a set nearest to a width in Hz (the wider one of two as near).
constexpr Passband NearestFilter(double hz, FilterSet filters) {
    Passband best = Passband::Blank;
    double distance = 0;
    for (const PassbandWords& w : kPassbands) {
        if (!filters.has(w.passband)) continue;
        const double d = w.hz > hz ? w.hz - hz : hz - w.hz;
        if (best == Passband::Blank || d < distance) {
            best = w.passband;
            distance = d;
        }
    }
    return best;
}

// The filter a memory channel of a mode gets from the width in Hz that another program gives
// (none: it gives no usable width), among the filters of a model. It is what the memory list
// shows for the channel and what a fill sends.
constexpr Passband ChannelFilter(ReceiverMode mode, std::optional<double> hz, FilterSet filters) {
    const ModeWords& w = Words(mode);
    if (w.listedFilter != Passband::Blank) return w.listedFilter;
    if (hz && *hz > 0 && !w.filterByMode) return NearestFilter(*hz, filters);
    return w.usualFilter;
}

}  // namespace orvane
