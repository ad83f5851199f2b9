/*
 * Turns rigctld request lines into answers for a receiver reached through a RigControl.
 * ParseRigLine splits a line into RigRequests, each with its table row, its arguments and the
 * separator its answer prefix chose. answer hands them in order to answerOne. answerOne calls the
 * row's handler through its member pointer and frames the reply by the row's form, using Get, Set,
 * Header and Status. Handlers read the panel state from control_ and send changes through the
 * control's setters only after changeAllowed returns Ok. dumpState and dumpCaps build the
 * capability blocks from the same constants, ranges and mode table the handlers use.
 */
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
    // ORs every mode's Hamlib bit, so the constant used in the range, step and filter lines of
    // dumpState covers every mode in kModes.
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
constexpr unsigned kTargetableFrequency = 0x1;  // RIG_TARGETABLE_FREQ

// The meter's calibration: raw readings where the meter steps to S0, S1 .. S9 and on to
// +60 dB over S9 (12 dB a step), with the dB relative to S9 there.
struct CalPoint {
    int raw;
    int db;
};
constexpr CalPoint kCalibration[] = {
    {0, -54},  {2, -48}, {22, -42}, {31, -36}, {43, -30}, {57, -24}, {75, -18}, {95, -12},
    {107, -6}, {135, 0}, {150, 12}, {193, 24}, {215, 36}, {229, 48}, {233, 60}, {255, 60}};
// The RAWSTR reading is clamped to 0..255, the same span that StrengthFromRaw clamps to before it
// reads the calibration.
constexpr int kMaxRawStrength = 255;

// This is a linear scan in table order, so the first row with the letter wins. It also stops a NUL
// byte in the input from matching the long-name-only rows, whose letter is 0.
const RigCommand* CommandOfLetter(char letter) {
    if (letter == 0) return nullptr;  // the commands that have only a long name
    for (const RigCommand& c : RigResponder::Commands())
        if (c.letter == letter) return &c;
    return nullptr;
}

// The first row with the name wins; "quit" appears twice, so "\quit" always resolves to the 'q'
// row.
const RigCommand* CommandOfName(const QByteArray& name) {
    for (const RigCommand& c : RigResponder::Commands())
        if (name == c.name) return &c;
    return nullptr;
}

// These are the characters that ask for the extended answer form.
bool IsPrefix(char c) {
    return c == '+' || c == ';' || c == '|' || c == ',';
}

// A '+' gives newline-separated answer lines, and ';', '|' and ',' separate with themselves. No
// prefix (0) stays 0, which selects the plain form throughout answerOne.
char SeparatorOf(char prefix) {
    return prefix == '+' ? '\n' : prefix;
}

// The VFO a name stands for; "currVFO" and its kin name the VFO in use.
enum class VfoName { A, B, Memory, Current, Unknown };

// Matches are exact and case-sensitive; "vfoa" is Unknown.
VfoName ParseVfo(const QByteArray& word) {
    for (const char* a : {"VFOA", "Main", "MainA"})
        if (word == a) return VfoName::A;
    for (const char* b : {"VFOB", "Sub", "SubA"})
        if (word == b) return VfoName::B;
    if (word == "MEM") return VfoName::Memory;
    if (word == "currVFO" || word == "VFO" || word == "RX") return VfoName::Current;
    return VfoName::Unknown;
}

// Runs of spaces, tabs and CRs collapse, so no word is empty: "F  14070000\r" gives ["F",
// "14070000"]. A '\n' is not a separator, because the server cuts the line before it.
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

// A status of -1 gives "RPRT -1\n".
QByteArray Status(int status) {
    return "RPRT " + QByteArray::number(status) + '\n';
}

// The echo line of the extended form, for example "set_freq: 14070000". r.name is filled from the
// table by known(), so a short letter is echoed as its long name.
QByteArray Header(const RigRequest& r) {
    QByteArray text = r.name + ':';
    for (const QByteArray& a : r.args) text += ' ' + a;
    return text;
}

// A get command's answer: the values, or the status when it failed.
void Get(RigAnswer& out, const RigRequest& r, const RigReply& reply) {
    // In the extended form the header comes first, then on success each value behind the separator
    // with its label, then the separator and the status. In the plain form a failure gives only
    // the status, and a success gives each value on its own line with no RPRT line.
    const std::array<const char*, 5>& labels = r.command->labels;
    if (r.separator) {
        out.text += Header(r);
        if (reply.status == rig_status::Ok)
            for (qsizetype i = 0; i < reply.values.size(); ++i) {
                // A value beyond the five labels, or with a null label, is sent alone. get_level's
                // row has no labels, so its value never has one.
                const char* label = i < qsizetype(labels.size()) ? labels[i] : nullptr;
                out.text += r.separator + (label ? QByteArray(label) + ": " : QByteArray()) +
                            reply.values[i];
            }
        out.text += r.separator + Status(reply.status);
        return;
    }
    if (reply.status != rig_status::Ok) {
        out.text += Status(reply.status);
        return;
    }
    for (const QByteArray& value : reply.values) out.text += value + '\n';
}

// A set command's answer: the status.
void Set(RigAnswer& out, const RigRequest& r, int status) {
    // In the extended form the header and the separator come before the status; the plain form is
    // the status line alone.
    if (r.separator) out.text += Header(r) + r.separator;
    out.text += Status(status);
}

// A whole decimal number, optionally signed; nothing for any other text.
std::optional<long long> WholeNumber(const QByteArray& text) {
    // The number must be base 10 and must fit in a long long, so "1.5", "0x10", an empty word and
    // an overflowing number all give nothing.
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

QByteArray ModeName(ReceiverMode mode) {
    return Words(mode).hamlib;
}

// The bandwidth row a client's passband asks for with a mode, -1 to keep the filter: a width
// in Hz chooses the nearest filter, 0 (RIG_PASSBAND_NORMAL) the mode's normal one (the first
// of its filters the model has), anything below 0 (RIG_PASSBAND_NOCHANGE) keeps it. FM has its
// own passband.
int FilterForPassband(ReceiverMode mode, long long passbandHz, ReceiverModel model) {
    const FilterSet& fitted = Traits(model).filters;
    // FM is tested first, so even an explicit width keeps the FM filter.
    if (mode == ReceiverMode::FM || passbandHz < 0) return -1;
    if (passbandHz > 0) return ListIndex(NearestFilter(passbandHz, fitted));
    // The mode's filters are tried in their listed order, so the first one the model has is the
    // normal one.
    for (Passband filter : Words(mode).filters)
        if (fitted.has(filter)) return ListIndex(filter);
    // If none of the mode's filters is fitted, the filter is kept.
    return -1;
}

QByteArray PassbandHz(Passband passband) {
    return QByteArray::number(Words(passband).hz);
}

// The panel's frequency in Hz, as the clients read it.
QByteArray FrequencyHz(const PanelState& p) {
    // The panel holds kHz; for example 14070.0 kHz gives "14070000".
    return QByteArray::number(qint64(std::llround(p.Frequency * 1000.0)));
}

QByteArray VfoNameOf(const PanelState& p) {
    // Memory-channel mode wins over the VFO choice, so a panel on a channel reports MEM whichever
    // VFO is selected.
    return p.MemMode == MemoryMode::Channel ? QByteArray("MEM")
           : p.Vfo == VfoChoice::A          ? QByteArray("VFOA")
                                            : QByteArray("VFOB");
}

QByteArray Hex(unsigned long long value) {
    // Lowercase hex with a 0x prefix: 7 gives "0x7".
    return "0x" + QByteArray::number(value, 16);
}

}  // namespace

// The result is interpolated linearly between the two calibration points around the reading and
// rounded half away from zero. For raw 100, between {95, -12} and {107, -6}: t = 5/12, so -12 +
// 5/12 × 6 = -9.5, which gives -10. Raw 0 gives -54, and 233 to 255 give 60.
int StrengthFromRaw(int raw) {
    raw = std::clamp(raw, 0, 255);
    // The raw values strictly increase, so hi.raw - lo.raw is never zero in the division below.
    for (std::size_t i = 1; i < std::size(kCalibration); ++i) {
        const CalPoint& lo = kCalibration[i - 1];
        const CalPoint& hi = kCalibration[i];
        // A reading exactly on a point is taken from the pair below it with t = 1, so it yields
        // that point's dB.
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
    // A prefix carries across words, so "+ f" answers f in the extended form; it is cleared once a
    // command uses it.
    char pendingPrefix = 0;
    auto takeArgs = [&](RigRequest& r, const RigCommand& command) {
        // A VFO name before the arguments (clients in VFO mode send one) when words remain for
        // the arguments after it.
        if (command.vfoArg && words.size() - w > command.args &&
            ParseVfo(words[w]) != VfoName::Unknown)
            r.args.append(words[w++]);
        for (int a = 0; a < command.args; ++a) {
            // The request is still appended by the caller with complete false, and answerOne
            // answers it InvalidArgument without calling the handler.
            if (w >= words.size()) {
                r.complete = false;
                return;
            }
            r.args.append(words[w++]);
        }
    };
    // Copies the row's name, letter and changes flag, so later code and Header need only the
    // request.
    auto known = [](RigRequest& r, const RigCommand& command) {
        r.command = &command;
        r.known = true;
        r.name = command.name;
        r.letter = command.letter;
        r.changes = command.changes;
    };
    while (w < words.size()) {
        QByteArray word = words[w++];
        // Several leading prefixes leave the last one in force: "+;f" answers with ';'.
        while (!word.isEmpty() && IsPrefix(word[0])) {
            pendingPrefix = word[0];
            word.remove(0, 1);
        }
        // A word made only of prefixes ends here; its prefix stays pending for the next word.
        if (word.isEmpty()) continue;
        if (word[0] == '\\') {
            RigRequest r;
            r.name = word.mid(1);
            r.separator = SeparatorOf(pendingPrefix);
            pendingPrefix = 0;
            const RigCommand* command = CommandOfName(r.name);
            // An unknown long name is appended without a command, and parsing stops, so the rest
            // of the line is never read; answerOne answers it NotImplemented.
            if (!command) {
                requests.append(r);
                return requests;
            }
            known(r, *command);
            // The long form takes the rest of its word as nothing: arguments follow as words.
            takeArgs(r, *command);
            requests.append(r);
            continue;
        }
        // Short letters: each letter one command, its arguments from the following words. An
        // answer prefix may stand before any letter ("+f+m").
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (IsPrefix(word[i])) {
                pendingPrefix = word[i];
                continue;
            }
            RigRequest r;
            r.letter = word[i];
            r.separator = SeparatorOf(pendingPrefix);
            pendingPrefix = 0;
            const RigCommand* command = CommandOfLetter(word[i]);
            // An unknown letter is kept as its one-character text, and the line stops there, like
            // an unknown long name.
            if (!command) {
                r.name = word.mid(i, 1);
                requests.append(r);
                return requests;
            }
            known(r, *command);
            // Arguments of a letter inside a word would be the rest of the word: only the last
            // letter of a word takes arguments from the words that follow.
            if (i + 1 < word.size() && command->args > 0) {
                r.complete = false;
                requests.append(r);
                return requests;
            }
            takeArgs(r, *command);
            requests.append(r);
        }
    }
    return requests;
}

std::span<const RigCommand> RigResponder::Commands() {
    using F = RigAnswerForm;
    using R = RigResponder;
    // The columns are: letter, long name, argument count, leading VFO name accepted, changes the
    // receiver, answer form, handler, labels. Only rows with changes true make the server wait for
    // a turn, so set_ptt and set_lock_mode are answered at once.
    static constexpr RigCommand kCommands[] = {
        {'f', "get_freq", 0, true, false, F::Get, &R::getFreq, {"Frequency"}},
        {'F', "set_freq", 1, true, true, F::Set, &R::setFreq, {}},
        {'m', "get_mode", 0, true, false, F::Get, &R::getMode, {"Mode", "Passband"}},
        {'M', "set_mode", 2, true, true, F::Set, &R::setMode, {}},
        {'v', "get_vfo", 0, false, false, F::Get, &R::getVfo, {"VFO"}},
        {'V', "set_vfo", 1, false, true, F::Set, &R::setVfo, {}},
        {'s', "get_split_vfo", 0, true, false, F::Get, &R::getSplitVfo, {"Split", "TX VFO"}},
        {'l', "get_level", 1, true, false, F::Get, &R::getLevel, {}},
        {'t', "get_ptt", 0, true, false, F::Get, &R::getPtt, {"PTT"}},
        {'T', "set_ptt", 1, true, false, F::Set, &R::setPtt, {}},
        {'e', "get_mem", 0, true, false, F::Get, &R::getMem, {"Memory#"}},
        {'E', "set_mem", 1, true, true, F::Set, &R::setMem, {}},
        {'_', "get_info", 0, false, false, F::Get, &R::getInfo, {"Info"}},
        {'1', "dump_caps", 0, false, false, F::Block, &R::getCaps, {}},
        {'q', "quit", 0, false, false, F::Quit, &R::quit, {}},
        {'Q', "quit", 0, false, false, F::Quit, &R::quit, {}},
        {0, "dump_state", 0, false, false, F::State, &R::getState, {}},
        {0, "chk_vfo", 0, false, false, F::Check, &R::checkVfo, {"ChkVFO"}},
        {0, "get_powerstat", 0, false, false, F::Get, &R::getPowerstat, {"Power Status"}},
        {0, "set_powerstat", 1, false, true, F::Set, &R::setPowerstat, {}},
        {0,
         "get_vfo_info",
         1,
         false,
         false,
         F::Get,
         &R::getVfoInfo,
         {"Freq", "Mode", "Width", "Split", "SatMode"}},
        {0, "get_lock_mode", 0, false, false, F::Get, &R::getLockMode, {"Locked"}},
        {0, "set_lock_mode", 1, false, false, F::Set, &R::setLockMode, {}},
    };
    return kCommands;
}

bool RigResponder::ChangesReceiver(const QList<RigRequest>& requests) {
    // An incomplete request is answered InvalidArgument without reaching its handler, so it does
    // not count as a change.
    return std::any_of(requests.begin(), requests.end(),
                       [](const RigRequest& r) { return r.changes && r.complete; });
}

RigAnswer RigResponder::answer(const QList<RigRequest>& requests) {
    RigAnswer out;
    for (const RigRequest& r : requests) {
        answerOne(r, out);
        // Commands after a quit in the same line are neither run nor answered.
        if (out.close) break;
    }
    return out;
}

int RigResponder::changeAllowed() const {
    using namespace rig_status;
    // The link is checked before power, and power before the scan: with the link down and the
    // power off the status is Io.
    if (!control_.linkUp()) return Io;
    const PanelState& p = control_.panel();
    if (!p.PowerOn) return PoweredOff;
    // While the receiver scans by itself the panel takes no tuning either.
    if (p.RxScan) return Rejected;
    return Ok;
}

unsigned RigResponder::levels() const {
    // The R8 has no meter reading to offer.
    return Traits(control_.model()).hasMeterInRecord ? kLevelStrength | kLevelRawStrength : 0;
}

void RigResponder::answerOne(const RigRequest& r, RigAnswer& out) {
    const RigCommand* command = r.command;
    if (!command) {
        out.text += Status(rig_status::NotImplemented);
        return;
    }
    RigReply reply;
    // Handlers index args up to the row's count without checking, so this branch is what keeps
    // them from running on a short list.
    if (!r.complete) {
        reply.status = rig_status::InvalidArgument;
    } else {
        // The arguments after a leading VFO name.
        QList<QByteArray> args = r.args;
        // This drops the same leading VFO name that takeArgs accepted, which it only did when the
        // words outnumbered the row's arguments.
        if (command->vfoArg && args.size() > command->args) args.removeFirst();
        reply = (this->*command->handler)(args);
    }
    switch (command->form) {
        case RigAnswerForm::Get:
            Get(out, r, reply);
            break;
        case RigAnswerForm::Set:
            Set(out, r, reply.status);
            break;
        case RigAnswerForm::Block:
            if (r.separator) out.text += Header(r) + '\n';
            // Block answers always end in the status, even in the plain form.
            out.text += reply.values.value(0) + Status(reply.status);
            break;
        case RigAnswerForm::State:
            if (r.separator) out.text += Header(r) + '\n';
            out.text += reply.values.value(0);
            // State answers carry the status only in the extended form; the plain block ends with
            // its own "done" line.
            if (r.separator) out.text += Status(reply.status);
            break;
        case RigAnswerForm::Check:
            // Check answers never carry a status; the extended form only adds the label.
            if (r.separator) out.text += QByteArray(command->labels[0]) + ": ";
            out.text += reply.values.value(0) + '\n';
            break;
        case RigAnswerForm::Quit:
            out.text += Status(reply.status);
            out.close = true;
            break;
    }
}

// ---------------------------------------------------------------- the handlers

RigReply RigResponder::getFreq(const QList<QByteArray>&) const {
    return {rig_status::Ok, {FrequencyHz(control_.panel())}};
}

RigReply RigResponder::setFreq(const QList<QByteArray>& args) const {
    bool ok = false;
    const double hz = args[0].toDouble(&ok);
    // Ranges are inclusive and any one of them suffices. For example, 50 MHz lies in 35–55 MHz and
    // passes, while 60 MHz falls between ranges and gives InvalidArgument before the link is even
    // checked.
    const bool inRange =
        ok && std::isfinite(hz) &&
        std::any_of(std::begin(kRigRanges), std::end(kRigRanges), [hz](const RigRange& range) {
            return hz >= double(range.lowHz) && hz <= double(range.highHz);
        });
    int status = inRange ? changeAllowed() : rig_status::InvalidArgument;
    // The panel works in kHz, so 14070000 Hz is sent as 14070.0.
    if (status == rig_status::Ok) status = control_.setFrequency(hz / 1000.0);
    return {status, {}};
}

RigReply RigResponder::getMode(const QList<QByteArray>&) const {
    const PanelState& p = control_.panel();
    return {rig_status::Ok, {ModeName(p.ModeIndex), PassbandHz(p.BwIndex)}};
}

RigReply RigResponder::setMode(const QList<QByteArray>& args) const {
    const std::optional<ReceiverMode> mode = ModeOfHamlibName(args[0]);
    const std::optional<long long> passband = WholeNumber(args[1]);
    // Both arguments are parsed before the link is checked; a passband of "-1" passes here and
    // keeps the filter.
    int status = mode && passband ? changeAllowed() : rig_status::InvalidArgument;
    if (status == rig_status::Ok) {
        status = control_.setMode(ListIndex(*mode),
                                  FilterForPassband(*mode, *passband, control_.model()));
    }
    return {status, {}};
}

RigReply RigResponder::getVfo(const QList<QByteArray>&) const {
    return {rig_status::Ok, {VfoNameOf(control_.panel())}};
}

RigReply RigResponder::setVfo(const QList<QByteArray>& args) const {
    const VfoName name = ParseVfo(args[0]);
    int status = name == VfoName::Unknown ? rig_status::InvalidArgument : changeAllowed();
    // A name for the VFO in use is accepted as Ok without a call, but only once changeAllowed has
    // passed.
    if (status == rig_status::Ok && name != VfoName::Current)
        status = control_.setVfo(name == VfoName::A   ? RigVfo::A
                                 : name == VfoName::B ? RigVfo::B
                                                      : RigVfo::Memory);
    return {status, {}};
}

RigReply RigResponder::getSplitVfo(const QList<QByteArray>&) const {
    // The receiver has no split, so the answer is always off with VFOA.
    return {rig_status::Ok, {"0", "VFOA"}};
}

RigReply RigResponder::getLevel(const QList<QByteArray>& args) const {
    const PanelState& p = control_.panel();
    // Only STRENGTH and RAWSTR are known. Any other name is InvalidArgument, and a known level
    // that the model lacks is NotAvailable.
    const unsigned level = args[0] == "STRENGTH" ? kLevelStrength
                           : args[0] == "RAWSTR" ? kLevelRawStrength
                                                 : 0;
    if (level == 0) return {rig_status::InvalidArgument, {}};
    if (!(levels() & level)) return {rig_status::NotAvailable, {}};
    // Raw 100 gives -10 for STRENGTH and 100 for RAWSTR.
    const int value = level == kLevelStrength ? StrengthFromRaw(p.SMeterRaw)
                                              : std::clamp(p.SMeterRaw, 0, kMaxRawStrength);
    return {rig_status::Ok, {QByteArray::number(value)}};
}

RigReply RigResponder::getPtt(const QList<QByteArray>&) const {
    return {rig_status::Ok, {"0"}};
}

RigReply RigResponder::setPtt(const QList<QByteArray>& args) const {
    const std::optional<long long> ptt = WholeNumber(args[0]);
    // A request to release PTT is accepted without action; any nonzero value is NotAvailable.
    return {!ptt        ? rig_status::InvalidArgument
            : *ptt == 0 ? rig_status::Ok
                        : rig_status::NotAvailable,
            {}};
}

RigReply RigResponder::getMem(const QList<QByteArray>&) const {
    return {rig_status::Ok, {QByteArray::number(control_.panel().ChannelNo)}};
}

RigReply RigResponder::setMem(const QList<QByteArray>& args) const {
    const std::optional<long long> channel = WholeNumber(args[0]);
    // Channels run from 0 to channelCount - 1; a negative or too large number is rejected before
    // the link is checked.
    const bool valid = channel && *channel >= 0 && *channel < Traits(control_.model()).channelCount;
    int status = valid ? changeAllowed() : rig_status::InvalidArgument;
    if (status == rig_status::Ok) status = control_.setChannel(int(*channel));
    return {status, {}};
}

RigReply RigResponder::getInfo(const QList<QByteArray>&) const {
    return {rig_status::Ok, {QByteArray(Traits(control_.model()).name) + " via Orvane"}};
}

RigReply RigResponder::getCaps(const QList<QByteArray>&) const {
    return {rig_status::Ok, {dumpCaps()}};
}

RigReply RigResponder::getState(const QList<QByteArray>&) const {
    return {rig_status::Ok, {dumpState()}};
}

RigReply RigResponder::checkVfo(const QList<QByteArray>&) const {
    return {rig_status::Ok, {"0"}};
}

RigReply RigResponder::quit(const QList<QByteArray>&) const {
    // The default reply is Ok with no values, so quit answers with the status alone.
    return {};
}

RigReply RigResponder::getPowerstat(const QList<QByteArray>&) const {
    return {rig_status::Ok, {control_.panel().PowerOn ? "1" : "0"}};
}

RigReply RigResponder::setPowerstat(const QList<QByteArray>& args) const {
    const std::optional<long long> on = WholeNumber(args[0]);
    // Power is not held to changeAllowed: it needs only the link, so a receiver that is off or
    // scanning can still be switched.
    int status = !on || *on < 0 || *on > 1 ? rig_status::InvalidArgument
                 : control_.linkUp()       ? rig_status::Ok
                                           : rig_status::Io;
    // Asking for the power state already shown gives Ok without a call to the control.
    if (status == rig_status::Ok && bool(*on) != control_.panel().PowerOn)
        status = control_.setPower(*on == 1);
    return {status, {}};
}

RigReply RigResponder::getLockMode(const QList<QByteArray>&) const {
    // Hamlib's clients ask before they change the mode; the panel is never locked.
    return {rig_status::Ok, {"0"}};
}

RigReply RigResponder::setLockMode(const QList<QByteArray>& args) const {
    const std::optional<long long> lock = WholeNumber(args[0]);
    // Lock requests of 0 or 1 are accepted without changing anything.
    return {lock && (*lock == 0 || *lock == 1) ? rig_status::Ok : rig_status::InvalidArgument, {}};
}

RigReply RigResponder::getVfoInfo(const QList<QByteArray>& args) const {
    // Any known VFO name, B and MEM included, is answered with the panel as it stands; split and
    // satellite mode are always "0".
    if (ParseVfo(args[0]) == VfoName::Unknown) return {rig_status::InvalidArgument, {}};
    const PanelState& p = control_.panel();
    return {rig_status::Ok,
            {FrequencyHz(p), ModeName(p.ModeIndex), PassbandHz(p.BwIndex), "0", "0"}};
}

QByteArray RigResponder::dumpState() const {
    QByteArray t;
    // Every item is one newline-ended line; the order of the lines is what the client reads them
    // by.
    auto line = [&t](const QByteArray& text) { t += text + '\n'; };
    line(QByteArray::number(kProtocolVersion));
    line(QByteArray::number(kHamlibDrakeModel));
    line("0");  // ITU region, no longer used
    // One line per receive range: low and high in Hz with six decimals, then the mode bits, the
    // fields as written, the VFO mask and the antenna mask.
    for (const RigRange& range : kRigRanges)
        line(QByteArray::number(double(range.lowHz), 'f', 6) + ' ' +
             QByteArray::number(double(range.highHz), 'f', 6) + ' ' + Hex(kAllModes) + " -1 -1 " +
             Hex(kVfoMask) + ' ' + Hex(kAntennaMask));
    line("0 0 0 0 0 0 0");
    line("0 0 0 0 0 0 0");  // a receiver: no transmit ranges
    line(Hex(kAllModes) + ' ' + QByteArray::number(kTuningStepHz));
    // This closes the list of tuning steps.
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
    // This closes the list of filters.
    line("0 0");
    line("0");            // max RIT
    line("0");            // max XIT
    line("0");            // max IF shift
    line("0");            // announces
    line("");             // preamplifiers (none settable)
    line("");             // attenuators (none settable)
    line("0x0");          // get functions
    line("0x0");          // set functions
    // Either both strength bits or zero, as levels() decides.
    line(Hex(levels()));  // get levels
    line("0x0");          // set levels
    line("0x0");          // get parameters
    line("0x0");          // set parameters
    line("vfo_ops=0x0");
    line("ptt_type=0x0");
    // Frequency reads of the other VFO are answered without switching to it: otherwise each
    // Hamlib client's opening switches the receiver to VFO B and back to read both VFOs.
    line("targetable_vfo=" + Hex(kTargetableFrequency));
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

// The capability text of the model in use; only the model name, the level lines and the memory
// range differ between models.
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
    t += QByteArray("Get level: ") + (levels() ? "STRENGTH RAWSTR " : "") + '\n';
    t += "Set level: \n";
    // With a channel count of 0 this still prints "0..0" rather than "0..-1".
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
    t += QByteArray("Can set Level:\tN\nCan get Level:\t") + (levels() ? "Y" : "N") + '\n';
    t += "Can set Mem:\tY\nCan get Mem:\tY\n";
    t += "Can get Info:\tY\n";
    t += "\nOverall backend warnings: 0\n";
    return t;
}

}  // namespace orvane
