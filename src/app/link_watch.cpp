/*
 * Works out why the serial link to the receiver is down, and decides when to read its status for
 * the live S-meter. ExamineLink gathers the facts in order: the port opened, the model chosen, DSR
 * present, then one raw status request. It stops at the first missing step, and LinkDownReason
 * checks the facts in the same order. LinkWatch keeps the latest reason as the hint but returns a
 * message only for the first failure. LiveMeter reads only while the link is otherwise idle.
 */
#include "app/link_watch.h"

#include "platform/clock.h"
#include "platform/serial_devices.h"
#include "platform/serial_port.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "receiver/receiver_model.h"
#include "receiver/serial_link.h"

namespace orvane {

QString LinkDownReason(const LinkFacts& f) {
    if (!f.opened) return f.deviceProblem.isEmpty() ? DeviceBusyText(f.device) : f.deviceProblem;
    if (!f.modelChosen)
        return QStringLiteral(
            "No receiver model is chosen: choose R8 or R8A on the Radio page of Tools > "
            "Options.");
    if (!f.dsr) {
        return QStringLiteral(
                   "The receiver on %1 gives no DSR signal: check that it is switched on and "
                   "that its cable is plugged in, then connect again.")
            .arg(f.device);
    }
    if (f.answered == 0) {
        return QStringLiteral(
                   "The receiver on %1 does not answer. Check that it is switched on and "
                   "connected, and that %1 is the port it is plugged into.")
            .arg(f.device);
    }
    // answered stays -1 when nothing was asked, so only a reply of the wrong length reaches this
    // test.
    if (f.answered > 0 && f.answered != f.expected) {
        return QStringLiteral(
                   "The receiver on %1 answers, but not as a %2 would: it may be a %3. Check the "
                   "receiver model on the Radio page of Tools > Options.")
            .arg(f.device, f.modelName, f.otherModelName);
    }
    return {};
}

LinkFacts ExamineLink(SerialLink& link, const QString& device, int waitMs) {
    LinkFacts f;
    f.device = device;
    const ReceiverTraits& traits = Traits(link.settings().radio);
    f.modelChosen = traits.model != ReceiverModel::None;
    f.modelName = QString::fromLatin1(traits.name);
    f.otherModelName = QString::fromLatin1(
        Traits(traits.model == ReceiverModel::R8 ? ReceiverModel::R8A : ReceiverModel::R8).name);
    f.expected = traits.statusLength;
    SerialPort* port = link.port();
    f.opened = port && port->isOpen();
    if (!f.opened) {
        f.deviceProblem = DeviceProblem(device);
        return f;
    }
    f.dsr = link.ReadDSR();
    if (!f.modelChosen || !f.dsr) return f;
    // Ask for the status once, straight on the port, to tell silence from a wrong model.
    port->flush(PortQueue::Receive);
    port->write("RA\r");
    port->waitForBytes(f.expected, waitMs);
    // Up to 16 characters more than expected are read, so a longer record shows as a count above
    // expected.
    f.answered = int(port->read(f.expected + 16).size());
    return f;
}

std::optional<QString> LinkWatch::update(const QString& reason) {
    hint_ = reason;
    // Once a non-empty reason has been returned, told_ stays set, so later failures only change
    // the hint.
    if (reason.isEmpty() || told_) return std::nullopt;
    told_ = true;
    return reason;
}

bool LiveMeter::due(qint64 nowMs, qint64 lastExchangeMs, bool on, bool linkUp,
                    const PanelState& panel, bool programScanning) {
    return on && linkUp && panel.PowerOn && !panel.RxScan && !programScanning &&
           nowMs - lastExchangeMs >= kIntervalMs;
}

bool LiveMeter::tick(Receiver& receiver, Clock& clock, bool on, bool programScanning) {
    SerialLink& link = receiver.link();
    if (!due(clock.ticks(), link.lastExchangeMs(), on, link.state().isUp(), receiver.panel(),
             programScanning))
        return false;
    return receiver.ReadStatus() == StatusResult::Valid;
}

}  // namespace orvane
