#include "rigctl/rig_responder.h"

#include "receiver/receiver_vocabulary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace orvane {

namespace {

// The receiver's model number in Hamlib's list (Drake R-8A); the R8 has none of its own.
constexpr int kHamlibDrakeModel = 9002;
constexpr int kProtocolVersion = 1;

// Every mode the receiver has.
constexpr unsigned AllModeBits() {
    unsigned bits = 0;
    for (const ModeWords& w : kModes) bits |= w.hamlibBit;
    return bits;
}
constexpr unsigned kAllModes = AllModeBits();
constexpr unsigned kVfoMask = 0x1 | 0x2 | 0x10000000;  // VFOA, VFOB, MEM
constexpr unsigned kAntennaMask = 0x7;                 // antennas 1, 2 and C
constexpr unsigned kLevelRawStrength = 0x4000000;
constexpr unsigned kLevelStrength = 0x40000000;
constexpr int kTuningStepHz = 10;

// The meter's calibration: raw readings where the meter steps to S0, S1 .. S9 and on to
// +60 dB over S9 (12 dB a step), with the dB relative to S9 there.
struct CalPoint {
    int raw;
    int db;
};
constexpr CalPoint kCalibration[] = {
    {0, -54},  {2, -48}, {22, -42}, {31, -36}, {43, -30}, {57, -24}, {75, -18}, {95, -12},
    {107, -6}, {135, 0}, {150, 12}, {193, 24}, {215, 36}, {229, 48}, {233, 60}, {255, 60}};
// The R8 has no meter reading: its carrier line counts as S8 or S0.
constexpr int kCarrierDb = -6;
constexpr int kNoCarrierDb = -54;
constexpr int kCarrierRaw = 107;

// One command: its short letter, long name, argument count and whether it changes the receiver.
struct CommandForm {
    char letter;
    const char* name;
    int args;
    bool vfoArg;   // takes a leading VFO name when the client sends one
    bool changes;  // changes the receiver
};

constexpr CommandForm kForms[] = {
    {'f', "get_freq", 0, true, false},      {'F', "set_freq", 1, true, true},
    {'m', "get_mode", 0, true, false},      {'M', "set_mode", 2, true, true},
    {'v', "get_vfo", 0, false, false},      {'V', "set_vfo", 1, false, true},
    {'s', "get_split_vfo", 0, true, false}, {'l', "get_level", 1, true, false},
    {'t', "get_ptt", 0, true, false},       {'T', "set_ptt", 1, true, false},
    {'e', "get_mem", 0, true, false},       {'E', "set_mem", 1, true, true},
    {'_', "get_info", 0, false, false},     {'1', "dump_caps", 0, false, false},
    {'q', "quit", 0, false, false},         {'Q', "quit", 0, false, false},
    {0, "dump_state", 0, false, false},     {0, "chk_vfo", 0, false, false},
    {0, "get_powerstat", 0, false, false},  {0, "set_powerstat", 1, false, true},
    {0, "get_vfo_info", 1, false, false},   {0, "get_lock_mode", 0, false, false},
    {0, "set_lock_mode", 1, false, false},
};

const CommandForm* FormOfLetter(char letter) {
    if (letter == 0) return nullptr;  // the commands that have only a long name
    for (const CommandForm& s : kForms)
        if (s.letter == letter) return &s;
    return nullptr;
}

const CommandForm* FormOfName(const QByteArray& name) {
    for (const CommandForm& s : kForms)
        if (name == s.name) return &s;
    return nullptr;
}

bool IsPrefix(char c) {
    return c == '+' || c == ';' || c == '|' || c == ',';
}

char SeparatorOf(char prefix) {
    return prefix == '+' ? '\n' : prefix;
}

// The VFO a name stands for; "currVFO" and its kin name the VFO in use.
enum class VfoName { A, B, Memory, Current, Unknown };

VfoName ParseVfo(const QByteArray& word) {
    for (const char* a : {"VFOA", "Main", "MainA"})
        if (word == a) return VfoName::A;
    for (const char* b : {"VFOB", "Sub", "SubA"})
        if (word == b) return VfoName::B;
    if (word == "MEM") return VfoName::Memory;
    if (word == "currVFO" || word == "VFO" || word == "RX") return VfoName::Current;
    return VfoName::Unknown;
}

QList<QByteArray> Words(const QByteArray& line) {
    QList<QByteArray> words;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const qsizetype start = i;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.append(line.mid(start, i - start));
    }
    return words;
}

struct Field {
    const char* label;  // nullptr: the value alone, also in the extended form
    QByteArray value;
};

QByteArray Status(int status) {
    return "RPRT " + QByteArray::number(status) + '\n';
}

QByteArray Header(const RigRequest& r) {
    QByteArray text = r.name + ':';
    for (const QByteArray& a : r.args) text += ' ' + a;
    return text;
}

// A get command's answer: the values, or the status when it failed.
void Get(RigAnswer& out, const RigRequest& r, int status, std::initializer_list<Field> fields) {
    if (r.separator) {
        out.text += Header(r);
        if (status == rig_status::Ok)
            for (const Field& f : fields)
                out.text +=
                    r.separator + (f.label ? QByteArray(f.label) + ": " + f.value : f.value);
        out.text += r.separator + Status(status);
        return;
    }
    if (status != rig_status::Ok) {
        out.text += Status(status);
        return;
    }
    for (const Field& f : fields) out.text += f.value + '\n';
}

// A set command's answer: the status.
void Set(RigAnswer& out, const RigRequest& r, int status) {
    if (r.separator) out.text += Header(r) + r.separator;
    out.text += Status(status);
}

// A whole decimal number, optionally signed; nothing for any other text.
std::optional<long long> WholeNumber(const QByteArray& text) {
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

QByteArray ModeName(ReceiverMode mode) {
    return Words(mode).hamlib;
}

QByteArray PassbandHz(Passband passband) {
    return QByteArray::number(Words(passband).hz);
}

QByteArray Hex(unsigned long long value) {
    return "0x" + QByteArray::number(value, 16);
}

}  // namespace

int StrengthFromRaw(int raw) {
    raw = std::clamp(raw, 0, 255);
    for (std::size_t i = 1; i < std::size(kCalibration); ++i) {
        const CalPoint& lo = kCalibration[i - 1];
        const CalPoint& hi = kCalibration[i];
        if (raw > hi.raw) continue;
        const double t = double(raw - lo.raw) / double(hi.raw - lo.raw);
        return int(std::lround(lo.db + t * (hi.db - lo.db)));
    }
    return kCalibration[std::size(kCalibration) - 1].db;
}

QList<RigRequest> ParseRigLine(const QByteArray& line) {
    QList<RigRequest> requests;
    const QList<QByteArray> words = Words(line);
    qsizetype w = 0;
    char pendingPrefix = 0;
    auto takeArgs = [&](RigRequest& r, const CommandForm& form) {
        // A VFO name before the arguments (clients in VFO mode send one) when words remain for
        // the arguments after it.
        if (form.vfoArg && words.size() - w > form.args && ParseVfo(words[w]) != VfoName::Unknown)
            r.args.append(words[w++]);
        for (int a = 0; a < form.args; ++a) {
            if (w >= words.size()) {
                r.complete = false;
                return;
            }
            r.args.append(words[w++]);
        }
    };
    while (w < words.size()) {
        QByteArray word = words[w++];
        while (!word.isEmpty() && IsPrefix(word[0])) {
            pendingPrefix = word[0];
            word.remove(0, 1);
        }
        if (word.isEmpty()) continue;
        if (word[0] == '\\') {
            RigRequest r;
            r.name = word.mid(1);
            r.separator = SeparatorOf(pendingPrefix);
            pendingPrefix = 0;
            const CommandForm* form = FormOfName(r.name);
            if (!form) {
                requests.append(r);
                return requests;
            }
            r.known = true;
            r.letter = form->letter;
            r.changes = form->changes;
            // The long form takes the rest of its word as nothing: arguments follow as words.
            takeArgs(r, *form);
            requests.append(r);
            continue;
        }
        // Short letters: each letter one command, its arguments from the following words.
        for (qsizetype i = 0; i < word.size(); ++i) {
            RigRequest r;
            r.letter = word[i];
            r.separator = SeparatorOf(pendingPrefix);
            pendingPrefix = 0;
            const CommandForm* form = FormOfLetter(word[i]);
            if (!form) {
                r.name = word.mid(i, 1);
                requests.append(r);
                return requests;
            }
            r.name = form->name;
            r.known = true;
            r.changes = form->changes;
            // Arguments of a letter inside a word would be the rest of the word: only the last
            // letter of a word takes arguments from the words that follow.
            if (i + 1 < word.size() && form->args > 0) {
                r.complete = false;
                requests.append(r);
                return requests;
            }
            takeArgs(r, *form);
            requests.append(r);
        }
    }
    return requests;
}

bool RigResponder::ChangesReceiver(const QList<RigRequest>& requests) {
    return std::any_of(requests.begin(), requests.end(),
                       [](const RigRequest& r) { return r.changes && r.complete; });
}

RigAnswer RigResponder::answer(const QList<RigRequest>& requests) {
    RigAnswer out;
    for (const RigRequest& r : requests) {
        answerOne(r, out);
        if (out.close) break;
    }
    return out;
}

int RigResponder::changeAllowed() const {
    if (!control_.linkUp()) return rig_status::Io;
    if (!control_.panel().PowerOn) return rig_status::PoweredOff;
    return rig_status::Ok;
}

void RigResponder::answerOne(const RigRequest& r, RigAnswer& out) {
    using namespace rig_status;
    const PanelState& p = control_.panel();
    if (!r.known) {
        out.text += Status(NotImplemented);
        return;
    }
    // The arguments after a leading VFO name.
    QList<QByteArray> args = r.args;
    const CommandForm* form = r.letter ? FormOfLetter(r.letter) : FormOfName(r.name);
    if (form && form->vfoArg && args.size() > form->args) args.removeFirst();
    if (!r.complete) {
        if (form && form->changes)
            Set(out, r, InvalidArgument);
        else
            Get(out, r, InvalidArgument, {});
        return;
    }
    const QByteArray frequency = QByteArray::number(qint64(std::llround(p.Frequency * 1000.0)));
    const QByteArray vfo = p.MemMode == MemoryMode::Channel ? QByteArray("MEM")
                           : p.Vfo == VfoChoice::A          ? QByteArray("VFOA")
                                                            : QByteArray("VFOB");
    const QByteArray& n = r.name;
    if (n == "get_freq") {
        Get(out, r, Ok, {{"Frequency", frequency}});
    } else if (n == "set_freq") {
        bool ok = false;
        const double hz = args[0].toDouble(&ok);
        const bool inRange =
            ok && std::isfinite(hz) &&
            std::any_of(std::begin(kRigRanges), std::end(kRigRanges), [hz](const RigRange& range) {
                return hz >= double(range.lowHz) && hz <= double(range.highHz);
            });
        int status = inRange ? changeAllowed() : InvalidArgument;
        if (status == Ok) status = control_.setFrequency(hz / 1000.0);
        Set(out, r, status);
    } else if (n == "get_mode") {
        Get(out, r, Ok, {{"Mode", ModeName(p.ModeIndex)}, {"Passband", PassbandHz(p.BwIndex)}});
    } else if (n == "set_mode") {
        const std::optional<ReceiverMode> mode = ModeOfHamlibName(args[0]);
        const std::optional<long long> passband = WholeNumber(args[1]);
        int status = mode && passband ? changeAllowed() : InvalidArgument;
        if (status == Ok) {
            // 0 (the mode's normal passband) and -1 (no change) keep the bandwidth chosen.
            const int bandwidth =
                *mode == ReceiverMode::FM || *passband <= 0
                    ? -1
                    : ListIndex(NearestFilter(*passband, Traits(control_.model()).filters));
            status = control_.setMode(ListIndex(*mode), bandwidth);
        }
        Set(out, r, status);
    } else if (n == "get_vfo") {
        Get(out, r, Ok, {{"VFO", vfo}});
    } else if (n == "set_vfo") {
        const VfoName name = ParseVfo(args[0]);
        int status = name == VfoName::Unknown ? InvalidArgument : changeAllowed();
        if (status == Ok && name != VfoName::Current)
            status = control_.setVfo(name == VfoName::A   ? RigVfo::A
                                     : name == VfoName::B ? RigVfo::B
                                                          : RigVfo::Memory);
        Set(out, r, status);
    } else if (n == "get_split_vfo") {
        Get(out, r, Ok, {{"Split", "0"}, {"TX VFO", "VFOA"}});
    } else if (n == "get_level") {
        const bool meter = Traits(control_.model()).hasMeterInRecord;
        if (args[0] == "STRENGTH") {
            const int db = meter ? StrengthFromRaw(p.SMeterRaw)
                                 : (control_.carrier() ? kCarrierDb : kNoCarrierDb);
            Get(out, r, Ok, {{nullptr, QByteArray::number(db)}});
        } else if (args[0] == "RAWSTR") {
            const int raw =
                meter ? std::clamp(p.SMeterRaw, 0, 255) : (control_.carrier() ? kCarrierRaw : 0);
            Get(out, r, Ok, {{nullptr, QByteArray::number(raw)}});
        } else {
            Get(out, r, InvalidArgument, {});
        }
    } else if (n == "get_ptt") {
        Get(out, r, Ok, {{"PTT", "0"}});
    } else if (n == "set_ptt") {
        const std::optional<long long> ptt = WholeNumber(args[0]);
        Set(out, r, !ptt ? InvalidArgument : *ptt == 0 ? Ok : NotAvailable);
    } else if (n == "get_mem") {
        Get(out, r, Ok, {{"Memory#", QByteArray::number(p.ChannelNo)}});
    } else if (n == "set_mem") {
        const std::optional<long long> channel = WholeNumber(args[0]);
        const bool valid =
            channel && *channel >= 0 && *channel < Traits(control_.model()).channelCount;
        int status = valid ? changeAllowed() : InvalidArgument;
        if (status == Ok) status = control_.setChannel(int(*channel));
        Set(out, r, status);
    } else if (n == "get_info") {
        Get(out, r, Ok, {{"Info", QByteArray(Traits(control_.model()).name) + " via Orvane"}});
    } else if (n == "dump_caps") {
        if (r.separator) out.text += Header(r) + '\n';
        out.text += dumpCaps() + Status(Ok);
    } else if (n == "quit") {
        out.text += Status(Ok);
        out.close = true;
    } else if (n == "dump_state") {
        if (r.separator) out.text += Header(r) + '\n';
        out.text += dumpState();
        if (r.separator) out.text += Status(Ok);
    } else if (n == "chk_vfo") {
        out.text += r.separator ? QByteArray("ChkVFO: 0\n") : QByteArray("0\n");
    } else if (n == "get_powerstat") {
        Get(out, r, Ok, {{"Power Status", p.PowerOn ? "1" : "0"}});
    } else if (n == "set_powerstat") {
        const std::optional<long long> on = WholeNumber(args[0]);
        int status = !on || *on < 0 || *on > 1 ? InvalidArgument : control_.linkUp() ? Ok : Io;
        if (status == Ok && bool(*on) != p.PowerOn) status = control_.setPower(*on == 1);
        Set(out, r, status);
    } else if (n == "get_lock_mode") {
        // Hamlib's clients ask before they change the mode; the panel is never locked.
        Get(out, r, Ok, {{"Locked", "0"}});
    } else if (n == "set_lock_mode") {
        const std::optional<long long> lock = WholeNumber(args[0]);
        Set(out, r, lock && (*lock == 0 || *lock == 1) ? Ok : InvalidArgument);
    } else if (n == "get_vfo_info") {
        Get(out, r, ParseVfo(args[0]) == VfoName::Unknown ? InvalidArgument : Ok,
            {{"Freq", frequency},
             {"Mode", ModeName(p.ModeIndex)},
             {"Width", PassbandHz(p.BwIndex)},
             {"Split", "0"},
             {"SatMode", "0"}});
    } else {
        out.text += Status(NotImplemented);
    }
}

QByteArray RigResponder::dumpState() const {
    QByteArray t;
    auto line = [&t](const QByteArray& text) { t += text + '\n'; };
    line(QByteArray::number(kProtocolVersion));
    line(QByteArray::number(kHamlibDrakeModel));
    line("0");  // ITU region, no longer used
    for (const RigRange& range : kRigRanges)
        line(QByteArray::number(double(range.lowHz), 'f', 6) + ' ' +
             QByteArray::number(double(range.highHz), 'f', 6) + ' ' + Hex(kAllModes) + " -1 -1 " +
             Hex(kVfoMask) + ' ' + Hex(kAntennaMask));
    line("0 0 0 0 0 0 0");
    line("0 0 0 0 0 0 0");  // a receiver: no transmit ranges
    line(Hex(kAllModes) + ' ' + QByteArray::number(kTuningStepHz));
    line("0 0");
    // Filters: each mode's normal passband first; modes with the same filters share lines.
    for (std::size_t m = 0; m < kModes.size(); ++m) {
        const auto& filters = kModes[m].filters;
        bool sharedEarlier = false;
        unsigned modes = 0;
        for (std::size_t other = 0; other < kModes.size(); ++other) {
            if (kModes[other].filters != filters) continue;
            sharedEarlier = sharedEarlier || other < m;
            modes |= kModes[other].hamlibBit;
        }
        if (sharedEarlier) continue;
        for (Passband filter : filters)
            if (filter != Passband::Blank) line(Hex(modes) + ' ' + PassbandHz(filter));
    }
    line("0 0");
    line("0");                                      // max RIT
    line("0");                                      // max XIT
    line("0");                                      // max IF shift
    line("0");                                      // announces
    line("");                                       // preamplifiers (none settable)
    line("");                                       // attenuators (none settable)
    line("0x0");                                    // get functions
    line("0x0");                                    // set functions
    line(Hex(kLevelStrength | kLevelRawStrength));  // get levels
    line("0x0");                                    // set levels
    line("0x0");                                    // get parameters
    line("0x0");                                    // set parameters
    line("vfo_ops=0x0");
    line("ptt_type=0x0");
    line("targetable_vfo=0x0");
    line("has_set_vfo=1");
    line("has_get_vfo=1");
    line("has_set_freq=1");
    line("has_get_freq=1");
    line("has_set_conf=0");
    line("has_get_conf=0");
    line("has_power2mW=0");
    line("has_mW2power=0");
    line("timeout=2000");
    line("rig_model=" + QByteArray::number(kHamlibDrakeModel));
    line("rigctld_version=Orvane");
    line("agc_levels=0=OFF 2=FAST 3=SLOW");
    line("done");
    return t;
}

QByteArray RigResponder::dumpCaps() const {
    const ReceiverModel model = control_.model();
    const bool r8a = model == ReceiverModel::R8A;
    QByteArray t;
    t += "Caps dump for model: " + QByteArray::number(kHamlibDrakeModel) + '\n';
    t += QByteArray("Model name:\t") + (r8a ? "R-8A" : "R-8") + '\n';
    t += "Mfg name:\tDrake\n";
    t += "Backend version:\tOrvane\n";
    t += "Backend status:\tStable\n";
    t += "Rig type:\tReceiver\n";
    t += "PTT type:\tNone\n";
    t += "DCD type:\tRig capable\n";
    t += "Port type:\tNetwork link\n";
    t += "Has targetable VFO: N\n";
    t += "Mode list: AM CW USB LSB RTTY FM \n";
    t += "VFO list: VFOA VFOB MEM \n";
    t += "Get level: STRENGTH RAWSTR \n";
    t += "Set level: \n";
    t += "Memories:\n\t0.." + QByteArray::number(std::max(0, Traits(model).channelCount - 1)) +
         ":   \tMEM\n";
    for (const RigRange& range : kRigRanges)
        t += "RX range: " + QByteArray::number(range.lowHz) + " Hz - " +
             QByteArray::number(range.highHz) + " Hz\n";
    t += "Tuning steps:\n\t10 Hz:   \tAM CW USB LSB RTTY FM \n";
    t += "Can set Frequency:\tY\nCan get Frequency:\tY\n";
    t += "Can set Mode:\tY\nCan get Mode:\tY\n";
    t += "Can set VFO:\tY\nCan get VFO:\tY\n";
    t += "Can set PTT:\tN\nCan get PTT:\tY\n";
    t += "Can get DCD:\tN\n";
    t += "Can set Power Stat:\tY\nCan get Power Stat:\tY\n";
    t += "Can set Level:\tN\nCan get Level:\tY\n";
    t += "Can set Mem:\tY\nCan get Mem:\tY\n";
    t += "Can get Info:\tY\n";
    t += "\nOverall backend warnings: 0\n";
    return t;
}

}  // namespace orvane
