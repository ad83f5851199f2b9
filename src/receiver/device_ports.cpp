#include "receiver/device_ports.h"

#include "platform/port_map.h"
#include "platform/qt_serial_port.h"
#include "receiver/sim/band_file.h"
#include "receiver/sim/sim_serial_port.h"

#include <cmath>

namespace orvane {

namespace {

// The longest path a settings value holds.
constexpr int kMaxPathText = 256;

// Hands the link a port that it may open, close and drop while the simulated receiver behind
// it stays.
class ForwardingPort final : public SerialPort {
public:
    explicit ForwardingPort(SerialPort& target) : t_(target) {}
    bool open() override { return t_.open(); }
    void close() override { t_.close(); }
    bool isOpen() const override { return t_.isOpen(); }
    bool setup(LineSetup setup) override { return t_.setup(setup); }
    qint64 write(const QByteArray& data) override { return t_.write(data); }
    bool waitForWritten(int ms) override { return t_.waitForWritten(ms); }
    QByteArray read(qint64 max) override { return t_.read(max); }
    qint64 bytesAvailable() override { return t_.bytesAvailable(); }
    bool waitForReadyRead(int ms) override { return t_.waitForReadyRead(ms); }
    bool waitForBytes(qint64 count, int ms) override { return t_.waitForBytes(count, ms); }
    void flush(PortQueue queue) override { t_.flush(queue); }
    ModemLines modemLines() override { return t_.modemLines(); }
    int takeError() override { return t_.takeError(); }
    void clearBreak() override { t_.clearBreak(); }

private:
    SerialPort& t_;
};

}  // namespace

DevicePortFactory::DevicePortFactory(const Profile& settings, Clock& clock)
    : settings_(settings), clock_(clock) {}

DevicePortFactory::~DevicePortFactory() = default;

bool DevicePortFactory::IsSimulatorDevice(const QString& device) {
    const QString d = device.trimmed().toLower();
    return d == QStringLiteral("sim:r8") || d == QStringLiteral("sim:r8a");
}

SimSerialPort& DevicePortFactory::simulator(const QString& device) {
    const QString key = device.trimmed().toLower();
    auto& slot = simulators_[key];
    if (!slot) {
        const auto model = key == QStringLiteral("sim:r8") ? ReceiverModel::R8 : ReceiverModel::R8A;
        slot = std::make_unique<SimSerialPort>(clock_, model, /*wireTiming=*/true);
        // [PORTS] SIMKHZ: where the simulated receiver is tuned when it is made (the run script
        // picks a frequency with stations on the air); its own default otherwise.
        const double kHz =
            settings_.readString(QStringLiteral("PORTS"), QStringLiteral("SIMKHZ"), QString(), 32)
                .toDouble();
        if (kHz > 0.0) slot->simulator().dialFrequency(std::llround(kHz * 1000.0));
        // [PORTS] SIMBAND: a file of carriers on the band (the run script writes one of the
        // stations on the air), so that a band scan has something to find.
        const QString band = settings_.readString(
            QStringLiteral("PORTS"), QStringLiteral("SIMBAND"), QString(), kMaxPathText);
        if (!band.isEmpty()) {
            QList<sim::BandCarrier> carriers;
            if (const Result read = sim::ReadBandFile(band, carriers); read)
                sim::ApplyBand(slot->simulator(), carriers);
            else
                qWarning("The simulated receiver has no band: %s: %s", qPrintable(read.subject()),
                         qPrintable(read.reason()));
        }
    }
    return *slot;
}

std::unique_ptr<SerialPort> DevicePortFactory::create(int portNumber) {
    const QString device = DevicePathFor(settings_, portNumber);
    if (device.isEmpty()) return nullptr;
    if (IsSimulatorDevice(device)) return std::make_unique<ForwardingPort>(simulator(device));
    return std::make_unique<QtSerialPort>(device);
}

}  // namespace orvane
