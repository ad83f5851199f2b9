#pragma once

#include "app/faceplate.h"
#include "app/program_state.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/test_dir.h"

#include <QByteArray>
#include <QList>
#include <memory>

class QLabel;

namespace orvane::test {

// The text of a settings file for a receiver model (1 = R8, 2 = R8A) on the port COM1 = device,
// with more OPTIONS lines (CR LF ended) when given.
QByteArray SettingsFileText(int radio, const QByteArray& device, const QByteArray& moreOptions = {});

// The front panel on the built-in simulated receiver, from a settings file in a temporary
// current directory, after its first showing. Time is a FakeClock, so the simulator's wire
// timing costs nothing. The 100 ms poll timer is stopped: a test ticks it with Timer2Timer().
class PanelOnSimulator {
public:
    explicit PanelOnSimulator(int radio = 2, const QByteArray& moreOptions = {});
    // Builds the window without showing it (for tests that show it themselves).
    PanelOnSimulator(int radio, const QByteArray& moreOptions, bool formShow);
    ~PanelOnSimulator();

    SimSerialPort& sim();
    // The commands the receiver took since the last clear(), in order.
    QList<QByteArray> commands() const;
    void clear() { sim().clearTranscript(); }

    QObject* control(const char* name) const { return window->control(QLatin1String(name)); }
    QWidget* widget(const char* name) const { return qobject_cast<QWidget*>(control(name)); }
    QString label(const char* name) const;
    QString freqText() const { return label("FreqLbl"); }

    // Tunes through the receiver layer (antenna choice included), then refreshes the panel.
    void tune(double kHz);
    // Clicks the keypad buttons for the keys: digits, ".", "\b" backspace, "\r" Enter.
    void clickKeys(const char* keys);

    ScopedWorkDir dir;
    FakeClock clock;
    std::unique_ptr<ProgramState> state;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFacePlate> window;
    QByteArray device;
};

}  // namespace orvane::test
