#pragma once

#include "platform/audio_input.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/speaker.h"
#include "receiver/link_host.h"
#include "receiver/link_state.h"
#include "receiver/panel_state.h"
#include "receiver/port_factory.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "schedule/schedule_tables.h"
#include "schedule/search_results.h"
#include "settings/settings.h"
#include "shell/command_bus.h"
#include "signal/signal_recorder.h"

namespace orvane {

// Passes commands on to the main window once it exists; before that they go nowhere.
class CommandRelay final : public CommandBus {
public:
    void setTarget(CommandBus* target) { target_ = target; }
    void Command(int number, qint64 param) override {
        if (target_) target_->Command(number, param);
    }
    void RefreshPanel() override {
        if (target_) target_->RefreshPanel();
    }
    void KeypadKey(char key) override {
        if (target_) target_->KeypadKey(key);
    }
    void StepTuning(bool up, bool smallStep) override {
        if (target_) target_->StepTuning(up, smallStep);
    }
    void SyncWindows(SyncType from) override {
        if (target_) target_->SyncWindows(from);
    }

private:
    CommandBus* target_ = nullptr;
};

// The sound input of a program that was given none: it lists no device, and a start says so.
class NoAudioInput final : public AudioInput {
public:
    QList<AudioDevice> devices() const override { return {}; }
    Result start(const QByteArray& device, int rate, AudioReceiver& to) override;
    void stop() override {}
    bool running() const override { return false; }
    qint64 lostBlocks() const override { return 0; }
};

// The program-wide records, made once in main() and handed by reference to the windows:
// settings, link and panel state, the serial link and the receiver's command set. The clock and
// the ports behind the link come from the maker (the machine's in main(), scripted in tests).
struct ProgramState {
    ProgramState(Clock& clock, PortFactory& ports);

    Clock& clock;
    PortFactory& ports;
    FileProfile ini{QString::fromLatin1(kSettingsFileName)};
    Settings settings;
    LinkState linkState;
    PanelState panel;
    QuietLinkHost quietHost;
    CommandRelay commands;
    SerialLink link{settings, linkState, panel, ports, clock, quietHost};
    Receiver receiver{link, panel, clock, commands};

    ScheduleDatabase db;
    SearchResults results;
    // The station name and frequency handed from one query to the next window.
    QString QueryText;
    QString QueryFreqText;
    DetachedProgramStarter starter;
    // The printer, paper and orientation of File > Printer setup, for every print.
    PageSetup pageSetup;
    // The sound input recordings are made from: the desktop's in main(), a fake in tests; none
    // until the maker sets one, before the main window is made.
    NoAudioInput noAudio;
    AudioInput* audio = &noAudio;
    // The desktop's speech for the speak keys: the desktop's in main(), a fake in tests.
    NoSpeaker noSpeaker;
    Speaker* speaker = &noSpeaker;
    // The live S-meter's record, in the data folder.
    SignalRecorder signalRecorder{clock, QStringLiteral("."), kSignalDaysDefault};
};

}  // namespace orvane
