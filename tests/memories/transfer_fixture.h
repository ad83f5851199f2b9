#pragma once

#include "memories/memory_files.h"
#include "memories/memory_transfer.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QList>
#include <functional>

namespace orvane::test {

// Refreshes the panel state from the receiver when asked to, as the main window does, and
// passes the numbered commands on.
class RefreshingBus final : public CommandBus {
public:
    void Command(int number, qint64) override {
        commands << number;
        if (forward) forward(number);
    }
    void RefreshPanel() override {
        if (receiver) receiver->ReadStatus();
    }
    Receiver* receiver = nullptr;
    std::function<void(int)> forward;  // the main window's other commands
    QList<int> commands;
};

// Records the progress and can ask to stop, or do something, at a given step.
class RecordingProgress final : public TransferProgress {
public:
    void open(const QString& caption, const QString& text, int total) override {
        captions << caption;
        texts << text;
        totals << total;
    }
    void step(int done) override {
        steps << done;
        if (onStep) onStep(done);
    }
    bool stopRequested() override { return stopAfter > 0 && steps.size() >= stopAfter; }
    void close() override { ++closed; }

    QStringList captions;
    QStringList texts;
    QList<int> totals;
    QList<int> steps;
    int closed = 0;
    int stopAfter = 0;  // ask to stop once this many steps were shown (0: never)
    std::function<void(int)> onStep;
};

// Dialogs that run a test's action when the Abort/Retry/Ignore box comes up, then answer.
class HookedDialogs final : public Dialogs {
public:
    Answer messageBox(BoxKind kind, const QString& text, const QString& caption) override {
        return script.messageBox(kind, text, caption);
    }
    std::optional<QString> fileDialog(const FileDialogRequest& request) override {
        return script.fileDialog(request);
    }
    bool printDialog(PrintRequest& request) override { return script.printDialog(request); }
    ErrorChoice abortRetryIgnore(const QString& text, const QString& caption) override {
        if (onError) onError();
        return script.abortRetryIgnore(text, caption);
    }
    using Dialogs::messageBox;

    ScriptedDialogs script;
    std::function<void()> onError;
};

// Capture and fill against the in-process simulated receiver ("sim:r8" or "sim:r8a") on a fake
// clock, in a temporary working folder.
struct TransferFixture {
    explicit TransferFixture(int radio)
        : device(radio == 1 ? "sim:r8" : "sim:r8a"),
          ports_ini("[PORTS]\r\nCOM1=" + device + "\r\n") {
        settings.port = 1;
        settings.radio = radio == 1 ? ReceiverModel::R8 : ReceiverModel::R8A;
        settings.winBuffer = 1;
        settings.antenna = 1;
        bus.receiver = &receiver;
        transfer.setPollSuspend([this](bool on) { pollLog << on; });
        link.OpenLink();
        receiver.ReadStatus();
    }

    SimSerialPort& sim() { return ports.simulator(QString::fromLatin1(device)); }
    R8Simulator& rx() { return sim().simulator(); }
    // The commands the receiver took since the last clearTranscript().
    QList<QByteArray> commands() {
        QList<QByteArray> out;
        for (const sim::TranscriptEntry& e : sim().transcript())
            if (e.kind == sim::TranscriptEntry::Kind::Command) out << e.bytes;
        return out;
    }
    QList<QByteArray> ignored() {
        QList<QByteArray> out;
        for (const sim::TranscriptEntry& e : sim().transcript())
            if (e.kind == sim::TranscriptEntry::Kind::Ignored) out << e.bytes;
        return out;
    }
    // Sends a command as the panel would, and refreshes the panel state.
    void send(const QByteArray& text, int expected = 2) {
        receiver.Send(text, expected);
        receiver.ReadStatus();
    }

    ScopedWorkDir dir;
    QByteArray device;
    MemoryProfile ports_ini;
    FakeClock clock;
    DevicePortFactory ports{ports_ini, clock};
    Settings settings;
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
    RefreshingBus bus;
    Receiver receiver{link, panel, clock, bus};
    MemoryProfile ini;  // ORVSET.INI (MEMFILE)
    MemoryTable table;
    HookedDialogs dialogs;
    NoMemoryList list;
    MemoryFiles files{table, settings, ini, dialogs, list};
    RecordingProgress progress;
    MemoryTransfer transfer{receiver, table, files, dialogs, bus, progress};
    QList<bool> pollLog;
};

}  // namespace orvane::test
