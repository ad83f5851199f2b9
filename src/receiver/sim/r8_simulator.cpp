/*
 * Simulates the receiver's side of the serial link. receive passes incoming bytes through
 * R8CommandParser and runs each unit against a table of exact command texts, or else against the
 * commands that carry an argument, then returns all the replies joined together. advance moves the
 * simulated time on: it runs the receiver's own channel scan and returns the records the receiver
 * sends by itself, plus anything queued in outbox_. Tuning lives in two VFOs and, in channel mode,
 * in working_, a copy of the selected memory that settings() edits without changing the stored
 * channel. Every command, reply and own record goes to the transcript hook.
 */
#include "receiver/sim/r8_simulator.h"

#include "receiver/sim/status_record.h"

#include <iterator>

namespace orvane {

using namespace sim;

namespace {

bool Digits(const QByteArray& text) {
    // Empty text does not count as digits.
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A clock text hhmmss with a valid time of day.
bool ValidClock(const QByteArray& text) {
    // For example, "235959" is accepted and "240000" is not.
    return text.size() == 6 && Digits(text) && text.left(2).toInt() < 24 &&
           text.mid(2, 2).toInt() < 60 && text.mid(4, 2).toInt() < 60;
}

}  // namespace

R8Simulator::R8Simulator(ReceiverModel model) : model_(model), parser_(model) {
    // VFO B starts on 9580000 Hz, while VFO A keeps its default.
    vfos_[1].frequencyHz = 9580000;
    // The number of memories comes from the model's traits, each starts cleared, and working_
    // starts as a copy of channel 0.
    memories_.resize(Traits(model).channelCount);
    for (ChannelMemory& m : memories_) m.settings = ClearedChannelSettings();
    working_ = memories_[0].settings;
    addHandlers();
}

// ---------------------------------------------------------------- command table

void R8Simulator::add(const char* text, Reply reply, std::function<void()> apply, bool r8aOnly) {
    // The insert replaces any handler with the same text, so a later add wins.
    handlers_.insert(QByteArray(text), Handler{reply, r8aOnly, std::move(apply)});
}

void R8Simulator::addHandlers() {
    add("RA", Reply::Status, [] {});
    // RS replies with a line feed on the R8 and with nothing on the R8A.
    add("RS", Reply::R8Short, [] {});
    add("PO", Reply::Short, [this] { setPower(true); });
    add("PF", Reply::Short, [this] { setPower(false); });
    add("C", Reply::Two, [this] { enterChannelMode(); });
    add("F", Reply::Two, [this] { leaveChannelMode(); });
    add("U", Reply::None, [this] { stepChannel(true); });
    add("D", Reply::None, [this] { stepChannel(false); });
    // The parser watches for this exact command to begin waiting for the channel digits.
    add("PR", Reply::None, [] {});  // the channel digits follow
    add("TO", Reply::Short, [this] { tapeOn_ = true; });
    add("TF", Reply::Short, [this] { tapeOn_ = false; });
    add("VA", Reply::Short, [this] { vfo_ = Vfo::A; });
    add("VB", Reply::Short, [this] { vfo_ = Vfo::B; });
    add("AEB", Reply::Short, [this] { vfos_[1] = vfos_[0]; });
    add("ST", Reply::Two, [] {});  // the receiver's own tuning step key
    addSettingHandlers();
    addModeHandlers();
    // R8A display commands: they change only what the receiver's own display shows.
    for (const char* text : {"NI", "NA", "FR", "TI", "TL", "TU", "LB"})
        add(
            text, Reply::Two, [] {}, true);
    add(
        "SK", Reply::Two, [this] { unitMhz_ = false; }, true);
    add(
        "SM", Reply::Two, [this] { unitMhz_ = true; }, true);
    add(
        "CTO", Reply::Two, [this] { memoryTune_ = true; }, true);
    add(
        "CTF", Reply::Two, [this] { memoryTune_ = false; }, true);
    add(
        "EAY", Reply::Two,
        [this] {
            for (int ch = 0; ch < channelCount(); ++ch) clearChannel(ch);
        },
        true);
}

void R8Simulator::addSettingHandlers() {
    // settings() points at the working copy in channel mode and at the current VFO otherwise, so
    // these handlers never change a stored channel.
    add("BF", Reply::Short, [this] { settings().blanker = Blanker::Off; });
    add("BN", Reply::Short, [this] { settings().blanker = Blanker::Narrow; });
    add("BW", Reply::Short, [this] { settings().blanker = Blanker::Wide; });
    add("NO", Reply::Short, [this] { settings().notch = true; });
    add("NF", Reply::Short, [this] { settings().notch = false; });
    add("A1", Reply::Short, [this] { settings().antenna = Antenna::Ant1; });
    add("A2", Reply::Short, [this] { settings().antenna = Antenna::Ant2; });
    add("AC", Reply::Short, [this] { settings().antenna = Antenna::AntC; });
    add("G-", Reply::Short, [this] { settings().rf = RfGain::Attenuator; });
    add("G0", Reply::Short, [this] { settings().rf = RfGain::Off; });
    add("G+", Reply::Short, [this] { settings().rf = RfGain::Preamp; });
    add("AO", Reply::Short, [this] { settings().agc = Agc::Off; });
    add("AS", Reply::Short, [this] { settings().agc = Agc::Slow; });
    add("AF", Reply::Short, [this] { settings().agc = Agc::Fast; });
    add("SO", Reply::Short, [this] { settings().sync = true; });
    add("SF", Reply::Short, [this] { settings().sync = false; });
}

void R8Simulator::addModeHandlers() {
    const struct {
        const char* text;
        Bandwidth bw;
    } widths[] = {{"W6", Bandwidth::Bw6_0},
                  {"W4", Bandwidth::Bw4_0},
                  {"W2", Bandwidth::Bw2_3},
                  {"W1", Bandwidth::Bw1_8},
                  {"W0", Bandwidth::Bw0_5}};
    for (const auto& w : widths) {
        // The value is copied before capture so that each lambda keeps its own bandwidth.
        const Bandwidth bw = w.bw;
        add(w.text, Reply::Short, [this, bw] { settings().bandwidth = bw; });
    }
    const struct {
        const char* text;
        Mode mode;
    } modes[] = {{"M6", Mode::AM},   {"M5", Mode::FM},  {"M4", Mode::CW},
                 {"M3", Mode::RTTY}, {"M2", Mode::LSB}, {"M1", Mode::USB}};
    for (const auto& m : modes) {
        const Mode mode = m.mode;
        add(m.text, Reply::Short, [this, mode] { settings().mode = mode; });
    }
}

QByteArray R8Simulator::replyText(Reply reply) const {
    const bool r8 = model_ == ReceiverModel::R8;
    switch (reply) {
        case Reply::None:
            return {};
        case Reply::Short:
            // On the R8, Short is a bare line feed; on the R8A it is CR LF.
            return r8 ? "\n" : "\r\n";
        case Reply::Two:
            return "\r\n";
        case Reply::R8Short:
            return r8 ? "\n" : "";
        case Reply::Status:
            // A polled record is built with selfSent false, unlike the ones advance sends by
            // itself.
            return record(false);
    }
    return {};
}

// ---------------------------------------------------------------- serial traffic

QByteArray R8Simulator::receive(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    // When not answering, the bytes only reach the transcript as ignored, and the parser is not
    // fed.
    if (!answers()) {
        logIgnored(bytes);
        return {};
    }
    QByteArray replies;
    // The parser keeps any half-received command for the next call, so only complete units are
    // executed and logged here.
    for (const ParsedCommand& cmd : parser_.feed(bytes)) {
        log(TranscriptEntry::Kind::Command, cmd.raw);
        const QByteArray reply = execute(cmd);
        log(TranscriptEntry::Kind::Reply, reply);
        replies += reply;
    }
    return replies;
}

QByteArray R8Simulator::execute(const ParsedCommand& cmd) {
    switch (cmd.kind) {
        case ParsedCommand::Kind::Blank:
            return {};
        case ParsedCommand::Kind::Overlong:
            // A line that is too long is answered with ErrorReply only while the receiver is
            // powered.
            return powered_ ? QByteArray(ErrorReply) : QByteArray();
        case ParsedCommand::Kind::StoreChannel:
            if (!powered_) return {};
            // The R8 gives two digits and the R8A three. For example, "012" stores channel 12, and
            // a number past the last channel stores nothing but still gets CR LF.
            storeCurrent(cmd.body.toInt());
            return "\r\n";
        case ParsedCommand::Kind::Command:
            return executeCommand(cmd.body);
    }
    return {};
}

QByteArray R8Simulator::executeCommand(const QByteArray& body) {
    // Switched off, the receiver only reports its status and obeys the power commands.
    if (!powered_ && body != "RA" && body != "PO" && body != "PF") return {};
    const auto it = handlers_.constFind(body);
    if (it != handlers_.constEnd()) {
        if (it->r8aOnly && model_ == ReceiverModel::R8) return ErrorReply;
        it->apply();
        return replyText(it->reply);
    }
    QByteArray reply;
    // A command found neither in the table nor among the patterns gets ErrorReply.
    if (executePattern(body, reply)) return reply;
    return ErrorReply;
}

// Commands that carry an argument. Well-formed commands whose argument is out of range (a
// frequency outside the coverage, a channel beyond the last) are answered and change nothing.
bool R8Simulator::executePattern(const QByteArray& body, QByteArray& reply) {
    const bool r8a = model_ == ReceiverModel::R8A;
    const QByteArray arg = body.mid(1);
    // For example, "F0958000" tunes the receiver and "C012" selects channel 12.
    if (body.startsWith('F') && arg.size() == 7 && Digits(arg)) {
        tune(arg);
        reply = "\r\n";
        return true;
    }
    if (body.startsWith('C') && arg.size() == 3 && Digits(arg)) {
        selectChannel(arg.toInt());
        reply = "\r\n";
        return true;
    }
    if (!r8a) return false;
    const QByteArray arg2 = body.mid(2);
    if (body.startsWith("EC") && arg2.size() == 3 && Digits(arg2)) {
        const int ch = arg2.toInt();
        // A channel number past the last one is still answered with CR LF but clears nothing.
        if (ch < channelCount()) clearChannel(ch);
        reply = "\r\n";
        return true;
    }
    // Every "NC" command is answered here, so a bad name gets ErrorReply instead of falling
    // through.
    if (body.startsWith("NC")) {
        reply = nameChannel(arg2) ? QByteArray("\r\n") : QByteArray(ErrorReply);
        return true;
    }
    // A "TL" or "TU" whose clock is invalid falls through and gets ErrorReply.
    if ((body.startsWith("TL") || body.startsWith("TU")) && ValidClock(arg2)) {
        reply = "\r\n";  // the receiver's clocks are only shown on its own display
        return true;
    }
    return false;
}

QByteArray R8Simulator::advance(qint64 ms) {
    // Records queued by setScanning are sent first and logged when they go out.
    QByteArray out = outbox_;
    outbox_.clear();
    if (!out.isEmpty()) log(TranscriptEntry::Kind::OwnRecord, out);
    // A negative time counts as no time at all.
    ms = qMax<qint64>(0, ms);
    while (scanning_ && ms > 0) {
        // For example, with a pace of 500 ms, 200 ms already elapsed and ms 700, a step comes
        // after 300 ms. The remaining 400 ms leaves scanElapsedMs_ at 400.
        const qint64 due = scanPaceMs_ - scanElapsedMs_;
        if (ms < due) {
            scanElapsedMs_ += ms;
            break;
        }
        timeMs_ += due;
        ms -= due;
        scanElapsedMs_ = 0;
        scanStep();
        // Without DSR the scan still steps, but no record is sent.
        if (!dsr_) continue;  // unplugged: the records go nowhere
        const QByteArray rec = record(true);
        log(TranscriptEntry::Kind::OwnRecord, rec);
        out += rec;
    }
    // This also adds the time left over after a break, so timeMs_ always advances by the full
    // amount.
    timeMs_ += ms;
    return out;
}

qint64 R8Simulator::msUntilOwnOutput() const {
    // 0 means output is waiting now, and -1 means none is expected.
    if (!outbox_.isEmpty()) return 0;
    if (!scanning_ || !dsr_) return -1;
    return scanPaceMs_ - scanElapsedMs_;
}

// Bytes lost on an unplugged line go to the transcript a line (up to CR) at a time.
void R8Simulator::logIgnored(const QByteArray& bytes) {
    for (char c : bytes) {
        ignored_ += c;
        // The buffer is flushed at a CR or once it reaches MaxLine bytes, so a line without a CR
        // is still logged in pieces.
        if (c == '\r' || ignored_.size() >= R8CommandParser::MaxLine) flushIgnored();
    }
}

void R8Simulator::flushIgnored() {
    log(TranscriptEntry::Kind::Ignored, ignored_);
    ignored_.clear();
}

void R8Simulator::log(TranscriptEntry::Kind kind, const QByteArray& bytes) {
    // Entries are stamped with the simulated time, and empty byte strings are not logged.
    if (hook_ && !bytes.isEmpty()) hook_(TranscriptEntry{kind, bytes, timeMs_});
}

// ---------------------------------------------------------------- knobs

void R8Simulator::setPower(bool on) {
    powered_ = on;
    // Switching off also stops the scan.
    if (!on) scanning_ = false;
}

void R8Simulator::setScanning(bool on) {
    if (on == scanning_) return;
    if (on) {
        // A scan needs power and a connected cable. It starts in channel mode, and its first step
        // comes one full pace later.
        if (!powered_ || !dsr_) return;
        enterChannelMode();
        scanning_ = true;
        scanElapsedMs_ = 0;
        return;
    }
    scanning_ = false;
    // Stopping the scan queues one record, which the next advance delivers.
    if (dsr_) outbox_ += record(true);
}

void R8Simulator::setCarrier(bool present) {
    carrier_ = present;
}

void R8Simulator::setBandSignal(qint64 hz, int level, qint64 fromMs) {
    // A negative start time is clamped to 0 and the level to 0..255. The same Hz and start time
    // overwrite the earlier level.
    band_[hz][qMax(fromMs, qint64(0))] = qBound(0, level, 255);
}

int R8Simulator::bandLevel(qint64 hz) const {
    int strongest = 0;
    for (auto carrier = band_.cbegin(); carrier != band_.cend(); ++carrier) {
        const QMap<qint64, int>& levels = carrier.value();
        // The setting in force now: the last one whose time has come.
        auto at = levels.upperBound(timeMs_);
        // A carrier whose first setting is still in the future is not heard yet.
        if (at == levels.cbegin()) continue;
        const int level = std::prev(at).value();
        // Within BandFullWithinHz of the carrier there is no loss; beyond it, the loss grows by
        // BandFallPerKhz for each kHz. For example, 3000 Hz past the window costs 3 ×
        // BandFallPerKhz.
        const qint64 off = qAbs(carrier.key() - hz) - BandFullWithinHz;
        const qint64 loss = off <= 0 ? 0 : off * BandFallPerKhz / 1000;
        strongest = qMax(strongest, int(qMax(qint64(0), level - loss)));
    }
    return strongest;
}

int R8Simulator::meterLevel() const {
    // The meter shows the stronger of the set signal and the band at the current frequency.
    return qMax(signal_, bandLevel(frequencyHz()));
}

bool R8Simulator::carrierHeard() const {
    return carrier_ || bandLevel(frequencyHz()) >= BandCarrierLevel;
}

void R8Simulator::setDsr(bool present) {
    dsr_ = present;
    // Reconnecting logs any partial line that was ignored. Unplugging drops the half-read command
    // and any queued output.
    if (present) flushIgnored();
    if (!present) {
        parser_.reset();
        outbox_.clear();
    }
}

ModemLines R8Simulator::lines() const {
    if (!dsr_) return {false, false, false};  // no cable, no lines
    // CTS follows cts_, and DCD is up only while a carrier is heard and the receiver is powered.
    return {true, cts_, carrierHeard() && powered_};
}

void R8Simulator::storeChannel(int channel, const TuningSettings& settings, bool unitMhz,
                               const QByteArray& name) {
    // A channel number out of range is ignored. The name is padded or cut to 7 characters, so
    // "ABC" becomes "ABC" followed by four blanks.
    if (channel < 0 || channel >= channelCount()) return;
    ChannelMemory& m = memories_[channel];
    m.settings = settings;
    m.unitMhz = unitMhz;
    m.name = (name.left(7) + QByteArray(7, ' ')).left(7);
    m.stored = true;
    // If that channel is the one in use in channel mode, it is reloaded into working_.
    if (channelMode_ && channel == channel_) selectChannel(channel);
}

// ---------------------------------------------------------------- receiver behaviour

const TuningSettings& R8Simulator::current() const {
    return channelMode_ ? working_ : vfos_[index(vfo_)];
}

TuningSettings& R8Simulator::settings() {
    return channelMode_ ? working_ : vfos_[index(vfo_)];
}

// "F" + 7 digits: units of 10 Hz, except with antenna C (the VHF input), where a value that
// lands in a VHF range in units of 100 Hz is read that way. Outside coverage nothing changes.
void R8Simulator::tune(const QByteArray& digits) {
    const qint64 value = digits.toLongLong();
    qint64 hz = value * 10;
    // For example, digits "0958000" give 9580000 Hz. With antenna C, "1450000" gives 145000000 Hz
    // if InVhfRange accepts that value, and 14500000 Hz otherwise.
    if (settings().antenna == Antenna::AntC && InVhfRange(value * 100)) hz = value * 100;
    if (!InReceiverRange(hz)) return;
    // With memory tune on, only the working copy is retuned; the stored channel keeps its
    // frequency.
    if (channelMode_ && memoryTune_) {
        working_.frequencyHz = hz;  // memory tune: retune the channel without leaving it
        return;
    }
    // Otherwise, tuning leaves channel mode, which also stops the scan, and retunes the current
    // VFO.
    leaveChannelMode();
    vfos_[index(vfo_)].frequencyHz = hz;
}

bool R8Simulator::dialFrequency(qint64 hz) {
    // The frequency is truncated to 10 Hz steps, so 9580005 Hz becomes 9580000 Hz.
    if (hz < 100000 || hz > 30000000) return false;
    leaveChannelMode();
    vfos_[index(vfo_)].frequencyHz = hz / 10 * 10;  // the receiver tunes in 10 Hz steps
    return true;
}

void R8Simulator::selectChannel(int channel) {
    if (channel < 0 || channel >= channelCount()) return;
    channel_ = channel;
    channelMode_ = true;
    // Selecting a channel reloads working_, which discards changes made to the previous channel's
    // working copy.
    working_ = memories_[channel].settings;
    unitMhz_ = memories_[channel].unitMhz;
}

void R8Simulator::enterChannelMode() {
    if (!channelMode_) selectChannel(channel_);
}

void R8Simulator::leaveChannelMode() {
    channelMode_ = false;
    scanning_ = false;  // the scan runs over the channels only
}

// "U"/"D": while scanning they set its direction; in channel mode they select the next or
// previous channel (all channels, wrapping); in frequency mode they do nothing.
void R8Simulator::stepChannel(bool up) {
    if (scanning_) {
        scanUp_ = up;
        return;
    }
    if (!channelMode_) return;
    const int n = channelCount();
    // Adding n-1 steps down while keeping the result positive, so going down from channel 0 gives
    // channel n-1.
    selectChannel((channel_ + (up ? 1 : n - 1)) % n);
}

// One step of the receiver's own scan: the next stored channel in the scan direction (every
// channel when none is stored). A carrier holds the scan on its channel.
void R8Simulator::scanStep() {
    // A carrier that is heard keeps the scan on the current channel.
    if (carrierHeard()) return;
    const int n = channelCount();
    bool anyStored = false;
    for (const ChannelMemory& m : memories_) anyStored = anyStored || m.stored;
    int ch = channel_;
    for (int i = 0; i < n; ++i) {
        // This makes at most n steps; if the current channel is the only stored one, the scan
        // comes back to it.
        ch = (ch + (scanUp_ ? 1 : n - 1)) % n;
        if (!anyStored || memories_[ch].stored) break;
    }
    selectChannel(ch);
}

void R8Simulator::storeCurrent(int channel) {
    if (channel < 0 || channel >= channelCount()) return;
    ChannelMemory& m = memories_[channel];
    m.settings = current();
    m.unitMhz = unitMhz_;
    m.name = QByteArray(7, ' ');  // a new channel content starts without a name
    m.stored = true;
    // The channel becomes the current one without switching to channel mode.
    channel_ = channel;  // the stored channel becomes the current one ("C", "NC" address it)
}

// "NC" + up to 7 printable characters names the current channel; "_" stands for a blank.
bool R8Simulator::nameChannel(const QByteArray& text) {
    if (text.size() > 7) return false;
    // Blanks and control characters are refused, so a blank must be given as "_".
    for (char c : text)
        if (c <= ' ' || c > '~') return false;
    QByteArray name = text;
    name.replace('_', ' ');
    // The name is padded to 7 characters; for example, "AB_C" becomes "AB C" followed by three
    // blanks.
    memories_[channel_].name = name + QByteArray(7 - name.size(), ' ');
    return true;
}

void R8Simulator::clearChannel(int channel) {
    // The whole memory returns to its defaults and then gets the cleared settings.
    memories_[channel] = ChannelMemory{};
    memories_[channel].settings = ClearedChannelSettings();
    if (channelMode_ && channel == channel_) selectChannel(channel);
}

QByteArray R8Simulator::record(bool selfSent) const {
    StatusInput in;
    in.model = model_;
    in.powered = powered_;
    in.channelMode = channelMode_;
    in.channel = channel_;
    in.settings = current();
    in.unitMhz = unitMhz_;
    in.scanning = scanning_;
    in.selfSent = selfSent;
    in.vfoA = vfo_ == Vfo::A;
    // A channel name is given only in channel mode.
    in.name = channelMode_ ? memories_[channel_].name : QByteArray();
    in.signal = meterLevel();
    return BuildStatusRecord(in);
}

}  // namespace orvane
