#pragma once

#include "platform/clock.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "settings/settings.h"
#include "support/fake_port_factory.h"
#include "support/recording_bus.h"

#include <QList>

namespace orvane::test {

// Records what the link asked of its window.
class RecordingHost final : public LinkHost {
public:
    void BusyCursor(bool on) override { cursor << on; }
    void Beep() override { ++beeps; }
    QList<bool> cursor;
    int beeps = 0;
};

// A serial link on a fake port, with everything a test needs around it.
struct LinkFixture {
    explicit LinkFixture(ReceiverModel model = ReceiverModel::R8A) {
        settings.port = 1;
        settings.radio = model;
        settings.winBuffer = 1;
        settings.antenna = 1;
        ports.responder = [this](const QByteArray& written) { return answer(written); };
    }
    // Answers like a receiver: the short reply of the model, or the status record for "RA".
    QByteArray answer(const QByteArray& written) {
        if (written == "RA\r") return status;
        if (written == " \r") return "\n";
        if (written.startsWith('F') && written.size() >= 8) return "\r\n";  // both models
        return QByteArray("\r\n").right(Traits(settings.radio).shortReply);
    }
    void open() { link.OpenLink(); }

    Settings settings;
    LinkState state;
    PanelState panel;
    FakeClock clock;
    FakePortFactory ports;
    RecordingHost host;
    RecordingBus bus;
    SerialLink link{settings, state, panel, ports, clock, host};
    Receiver receiver{link, panel, clock, bus};
    QByteArray status;
};

}  // namespace orvane::test
