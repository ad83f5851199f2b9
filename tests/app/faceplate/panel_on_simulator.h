#pragma once

#include "app/faceplate.h"
#include "app/program_state.h"
#include "platform/clock.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/fake_audio_input.h"
#include "support/fake_speaker.h"
#include "support/scripted_dialogs.h"
#include "support/settings_file_ports.h"
#include "support/test_dir.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

namespace orvane::test {

// A control or menu item that a test looks at: one that the refresh sets, or any control.
struct Looked {
    Looked(PanelItem item) : item(item) {}             // NOLINT(google-explicit-constructor)
    Looked(const QWidget* widget) : widget(widget) {}  // NOLINT(google-explicit-constructor)
    std::optional<PanelItem> item;
    const QWidget* widget = nullptr;
};

// What a test wants of one control or menu item; -1 = not checked.
struct Want {
    Looked what;
    int enabled = -1;
    int checked = -1;  // menu check mark, latched button, check box, lamp
    int visible = -1;  // shown within the window
    int index = -1;    // combo box selection
};

// The text of a settings file for a receiver model (1 = R8, 2 = R8A) on the port COM1 = device,
// with more OPTIONS lines (CR LF ended) when given.
QByteArray SettingsFileText(int radio, const QByteArray& device,
                            const QByteArray& moreOptions = {});

// Clicks the window's keypad buttons for the keys: digits, ".", "\b" backspace, "\r" Enter.
void ClickKeys(TFacePlate& window, const char* keys);

// A whole settings file, and the simulated device ("sim:r8" or "sim:r8a") a test looks at.
struct CustomSettings {
    QByteArray text;
    QByteArray device;
};

// The front panel on the built-in simulated receiver, from a settings file in a temporary
// current directory, after its first showing. Time is a FakeClock, so the simulator's wire
// timing costs nothing. The 100 ms poll timer is stopped: a test ticks it with Timer2Timer().
class PanelOnSimulator {
public:
    explicit PanelOnSimulator(int radio = 2, const QByteArray& moreOptions = {});
    // Runs the first showing only when formShow is set (tests that show the window themselves
    // leave it to the window).
    PanelOnSimulator(int radio, const QByteArray& moreOptions, bool formShow);
    explicit PanelOnSimulator(const CustomSettings& settings);
    ~PanelOnSimulator();

    // The first showing's work (FormShow), with the poll timer stopped again.
    void formShow();

    SimSerialPort& sim();
    // The commands the receiver took since the last clear(), in order, once those still on the
    // wire (sent without awaiting a reply) have arrived.
    QList<QByteArray> commands();
    // Forgets the commands taken so far (those still on the wire included).
    void clear();
    // One tick of the 100 ms poll, with its 100 ms passing on the clock.
    void tick();

    // The window's controls and menu items.
    const PanelControls& ui() const { return window->panelControls(); }
    const PanelActions& items() const { return window->panelActions(); }
    // The control that a refresh item stands for (nullptr for a menu item).
    QWidget* widget(PanelItem item) const { return window->panelTarget(item).widget; }
    QString label(PanelItem item) const;
    QString freqText() const { return label(PanelItem::FreqLbl); }

    // Checks every wanted property; failures name the control and the property.
    void expect(const QList<Want>& wants) const;

    // Chooses an item of a combo box as the user does: the box shows it, then reports it.
    void choose(PanelItem box, int index);

    // Tunes through the receiver layer (antenna choice included), then refreshes the panel.
    void tune(double kHz);
    void clickKeys(const char* keys) { ClickKeys(*window, keys); }

private:
    void start(const QByteArray& settingsText, bool formShow);
    // Lets what is still on the wire arrive (20 ms on the clock).
    void settle();

public:
    ScopedWorkDir dir;
    FakeClock clock;
    SettingsFilePorts ports{clock};
    // The sound input the recording arms and records from.
    FakeAudioInput audio;
    // The speech the speak keys use.
    FakeSpeaker speaker;
    std::unique_ptr<ProgramState> state;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFacePlate> window;
    QByteArray device;
};

}  // namespace orvane::test
