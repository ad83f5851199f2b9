#pragma once

#include "platform/serial_port.h"
#include "receiver/sim/command_parser.h"
#include "receiver/sim/receiver_settings.h"
#include "receiver/sim/transcript.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <functional>

namespace orvane {

// A model of a Drake R8 or R8A as seen from its serial port: the command language with its
// replies, the status record, two VFOs, memory channels, the receiver's own scan with the
// records it sends by itself, the S-meter and the DSR, CTS and DCD lines. It does no I/O and
// keeps no time of its own: bytes come in through receive(), time moves by advance().
//
// How it behaves where a receiver has to choose:
// - A line it does not understand (unknown, R8A-only on the R8, longer than any command,
//   a name over 7 characters, a bad clock) is discarded up to its CR and answered "?" CR LF,
//   which no command expects. A line of blanks (the link's recovery " " CR) gets no answer.
// - A well-formed command whose argument is out of range (frequency outside the coverage,
//   channel beyond the last) gets its normal answer and changes nothing.
// - Switched off it answers only "RA" (a record with a blank frequency field, so no valid
//   frequency), "PO" and "PF"; every other command is heard and ignored.
// - Without DSR (cable unplugged) it hears and sends nothing at all.
// - "F" + 7 digits is in units of 10 Hz; with antenna C (the VHF input) a value that lands
//   in a VHF range in units of 100 Hz is read that way. "F" + digits leaves channel mode,
//   except with memory tune on ("CTO"), where it retunes the channel's working copy.
// - "U"/"D" step through all channels (wrapping) in channel mode, set the scan's direction
//   while it scans, and do nothing in frequency mode.
// - "PR" stores the settings in effect (and the R8A's display unit) and clears the
//   channel's name, and makes that channel the current one (without entering channel mode);
//   "NC" names the current channel; "EC" clears one channel and "EAY" all.
// - Its own scan steps through the stored channels (all channels when none is stored), one
//   every scan pace, holding while a carrier is present, and sends a record after each
//   step. Stopping it sends one more record, marked the same way, with the scan bit clear.
//   Leaving channel mode or switching off ends the scan without that record.
// - Beside the signal knob (a signal on whatever is tuned) it can hold a band: carriers at
//   frequencies, each with levels that may change at given times. A carrier is heard at full
//   level within BandFullWithinHz of its frequency and weaker by BandFallPerKhz for each kHz
//   beyond, as a carrier sliding out of the filter is; the meter shows the strongest of them and
//   the knob. A band carrier heard at BandCarrierLevel or more raises DCD as the knob's does.
class R8Simulator {
public:
    using TranscriptHook = std::function<void(const sim::TranscriptEntry&)>;
    // The reply to a line the receiver does not understand.
    static constexpr char ErrorReply[] = "?\r\n";
    static constexpr int DefaultScanPaceMs = 250;
    // How a band carrier is heard off its frequency: full level within this distance...
    static constexpr qint64 BandFullWithinHz = 1000;
    // ... and this much weaker (raw meter units) for each kHz beyond it.
    static constexpr int BandFallPerKhz = 30;
    // The meter level (raw, about S5) from which a band carrier raises the carrier line.
    static constexpr int BandCarrierLevel = 74;

    explicit R8Simulator(ReceiverModel model);

    ReceiverModel model() const { return model_; }
    int channelCount() const { return Traits(model_).channelCount; }

    // --- serial traffic
    // Takes bytes from the serial line; returns what the receiver answers at once.
    QByteArray receive(const QByteArray& bytes);
    // Lets ms milliseconds pass; returns what the receiver sends by itself meanwhile.
    QByteArray advance(qint64 ms);
    // Milliseconds until the receiver next sends something by itself (0 = it has something
    // waiting now), or -1 when it will not send anything without being asked or turned.
    qint64 msUntilOwnOutput() const;
    qint64 elapsedMs() const { return timeMs_; }
    void setTranscriptHook(TranscriptHook hook) { hook_ = std::move(hook); }

    // --- knobs (the front panel and the cable)
    void setPower(bool on);
    // Starts or stops the receiver's own channel scan. Stopping queues one last record (marked
    // like the scan records) so that a listener learns that the scan has ended.
    void setScanning(bool on);
    void setCarrier(bool present);
    // Without DSR the receiver counts as unplugged: it hears nothing and sends nothing.
    void setDsr(bool present);
    void setCts(bool asserted) { cts_ = asserted; }
    void setSignal(int level) { signal_ = qBound(0, level, 255); }
    // A band carrier at hz of level (0..255 raw meter; 0 is silence) from the receiver's time
    // fromMs on (now when it is earlier); a later setting of the same carrier takes over at its
    // own time, so a test can script a carrier that fades or comes up.
    void setBandSignal(qint64 hz, int level, qint64 fromMs = 0);
    void clearBand() { band_.clear(); }
    // The meter level the band gives at hz now (0 without a carrier near).
    int bandLevel(qint64 hz) const;
    void setScanPace(int ms) { scanPaceMs_ = qMax(1, ms); }
    // Tunes the VFO in use to hz, as if dialled on the front panel; false (and nothing changes)
    // outside the receiver's coverage on its shortwave antennas (100 kHz .. 30 MHz).
    bool dialFrequency(qint64 hz);
    // Programs a channel directly, as if stored from the front panel.
    void storeChannel(int channel, const sim::TuningSettings& settings, bool unitMhz = false,
                      const QByteArray& name = {});

    // --- inspection
    ModemLines lines() const;
    bool isPowered() const { return powered_; }
    bool isScanning() const { return scanning_; }
    bool scanUp() const { return scanUp_; }
    bool carrier() const { return carrier_; }
    int signal() const { return signal_; }
    // The raw meter reading now: the knob's signal or the band at the tuned frequency.
    int meterLevel() const;
    // The carrier line's state: the carrier knob, or a band carrier heard strongly enough.
    bool carrierHeard() const;
    sim::Vfo currentVfo() const { return vfo_; }
    const sim::TuningSettings& vfo(sim::Vfo which) const { return vfos_[index(which)]; }
    // The settings in effect: the channel's working copy in channel mode, else the VFO's.
    const sim::TuningSettings& current() const;
    qint64 frequencyHz() const { return current().frequencyHz; }
    bool channelMode() const { return channelMode_; }
    int channel() const { return channel_; }
    const sim::ChannelMemory& memory(int channel) const { return memories_.at(channel); }
    bool unitMhz() const { return unitMhz_; }
    bool memoryTune() const { return memoryTune_; }
    bool tapeOn() const { return tapeOn_; }
    // The record "RA" would answer now.
    QByteArray statusRecord() const { return record(false); }

private:
    enum class Reply { None, Short, Two, Status, R8Short };
    struct Handler {
        Reply reply = Reply::Short;
        bool r8aOnly = false;
        std::function<void()> apply;
    };

    static int index(sim::Vfo v) { return v == sim::Vfo::A ? 0 : 1; }
    void addHandlers();
    void addSettingHandlers();
    void addModeHandlers();
    void add(const char* text, Reply reply, std::function<void()> apply, bool r8aOnly = false);

    QByteArray execute(const sim::ParsedCommand& cmd);
    QByteArray executeCommand(const QByteArray& body);
    bool executePattern(const QByteArray& body, QByteArray& reply);
    QByteArray replyText(Reply reply) const;

    void tune(const QByteArray& digits);
    void selectChannel(int channel);
    void storeCurrent(int channel);
    bool nameChannel(const QByteArray& text);
    void clearChannel(int channel);
    void enterChannelMode();
    void leaveChannelMode();
    void stepChannel(bool up);
    void scanStep();
    sim::TuningSettings& settings();
    QByteArray record(bool selfSent) const;
    void log(sim::TranscriptEntry::Kind kind, const QByteArray& bytes);
    void logIgnored(const QByteArray& bytes);
    void flushIgnored();
    bool answers() const { return dsr_; }

    ReceiverModel model_;
    sim::R8CommandParser parser_;
    QHash<QByteArray, Handler> handlers_;
    TranscriptHook hook_;

    bool powered_ = true;
    sim::TuningSettings vfos_[2];
    sim::Vfo vfo_ = sim::Vfo::A;
    sim::TuningSettings working_;  // the selected channel's settings while in channel mode
    QList<sim::ChannelMemory> memories_;
    int channel_ = 0;
    bool channelMode_ = false;
    bool unitMhz_ = false;
    bool memoryTune_ = false;
    bool tapeOn_ = false;

    bool scanning_ = false;
    bool scanUp_ = true;
    int scanPaceMs_ = DefaultScanPaceMs;
    qint64 scanElapsedMs_ = 0;
    QByteArray outbox_;   // sent by itself, not yet handed out by advance()
    QByteArray ignored_;  // bytes heard while unplugged, not yet in the transcript

    bool carrier_ = false;
    bool dsr_ = true;
    bool cts_ = true;
    int signal_ = 0;
    // The band: per carrier frequency (Hz), its level from each time (ms) on.
    QMap<qint64, QMap<qint64, int>> band_;
    qint64 timeMs_ = 0;
};

}  // namespace orvane
