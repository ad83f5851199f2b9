#include "platform/qt_audio_input.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <cstring>
#include <vector>

namespace orvane {

namespace {

// How much sound the sound server holds for us between reads: blocks are lost only when the
// program stalls for longer than this.
constexpr int kBufferMs = 500;
constexpr int kMsPerSecond = 1000;
// How often the input is looked for among the devices: Qt's PulseAudio backend neither
// announces a source that went away nor fails the stream it fed.
constexpr int kPresenceCheckMs = 1000;

QString DeviceSubject(const QAudioDevice& device) {
    return device.description().isEmpty() ? QString::fromUtf8(device.id()) : device.description();
}

}  // namespace

QtAudioInput::QtAudioInput() : watch_(std::make_unique<QMediaDevices>()) {
    QObject::connect(watch_.get(), &QMediaDevices::audioInputsChanged, watch_.get(),
                     [this] { devicesChanged(); });
    presence_.setInterval(kPresenceCheckMs);
    QObject::connect(&presence_, &QTimer::timeout, watch_.get(), [this] { devicesChanged(); });
}

QtAudioInput::~QtAudioInput() {
    stop();
}

QList<AudioDevice> QtAudioInput::devices() const {
    QList<AudioDevice> list;
    // The device's own flag is not always set; the default input is.
    const QByteArray defaultId = QMediaDevices::defaultAudioInput().id();
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        list.append({d.id(), d.description(), d.id() == defaultId});
    return list;
}

Result QtAudioInput::start(const QByteArray& device, int rate, AudioReceiver& to) {
    stop();
    const QString subject =
        device.isEmpty() ? QStringLiteral("the default sound input") : QString::fromUtf8(device);
    QAudioDevice chosen;
    if (device.isEmpty()) {
        chosen = QMediaDevices::defaultAudioInput();
    } else {
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() == device || d.description() == QString::fromUtf8(device)) chosen = d;
    }
    if (chosen.isNull()) {
        if (QMediaDevices::audioInputs().isEmpty())
            return Result::Failure(
                subject, QStringLiteral("No sound input was found. Is the desktop's "
                                        "sound server (PulseAudio or PipeWire) running?"));
        return Result::Failure(subject, QStringLiteral("This sound input is not connected. "
                                                       "Choose another in the recording "
                                                       "settings."));
    }
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!chosen.isFormatSupported(format))
        return Result::Failure(DeviceSubject(chosen),
                               QStringLiteral("The sound input cannot record %1 samples a second "
                                              "in mono.")
                                   .arg(rate));
    source_ = std::make_unique<QAudioSource>(chosen, format);
    source_->setBufferSize(format.bytesForDuration(qint64(kBufferMs) * kMsPerSecond));
    device_ = chosen;
    receiver_ = &to;
    lost_ = 0;
    pending_.clear();
    stream_ = source_->start();
    if (stream_ == nullptr || source_->error() != QAudio::NoError) {
        source_.reset();
        stream_ = nullptr;
        receiver_ = nullptr;
        return Result::Failure(DeviceSubject(chosen),
                               QStringLiteral("The sound input could not be opened."));
    }
    QObject::connect(stream_, &QIODevice::readyRead, source_.get(), [this] { takeSamples(); });
    QObject::connect(source_.get(), &QAudioSource::stateChanged, source_.get(),
                     [this] { stateChanged(); });
    presence_.start();
    return {};
}

void QtAudioInput::stop() {
    presence_.stop();
    if (!source_) return;
    // Disconnect first: stopping emits a state change that is no failure.
    QObject::disconnect(source_.get(), nullptr, nullptr, nullptr);
    if (stream_ != nullptr) QObject::disconnect(stream_, nullptr, nullptr, nullptr);
    source_->stop();
    // Stopping may come from a call the source made (a block that could not be written):
    // the source goes once that call has returned.
    source_.release()->deleteLater();
    stream_ = nullptr;
    receiver_ = nullptr;
    device_ = QAudioDevice();
}

void QtAudioInput::takeSamples() {
    if (stream_ == nullptr || receiver_ == nullptr) return;
    pending_ += stream_->readAll();
    const qsizetype count = pending_.size() / qsizetype(sizeof(qint16));
    if (count == 0) return;
    // QByteArray's data is aligned for any type the allocator hands out.
    std::vector<qint16> samples(static_cast<size_t>(count));
    std::memcpy(samples.data(), pending_.constData(), size_t(count) * sizeof(qint16));
    pending_.remove(0, count * qsizetype(sizeof(qint16)));
    receiver_->audioArrived(samples.data(), count);
}

void QtAudioInput::stateChanged() {
    if (!source_) return;
    switch (source_->error()) {
        case QAudio::NoError:
            return;
        case QAudio::UnderrunError:
            ++lost_;
            return;
        case QAudio::OpenError:
        case QAudio::IOError:
        case QAudio::FatalError:
            end(QStringLiteral("The sound input %1 stopped working.").arg(DeviceSubject(device_)));
            return;
    }
}

void QtAudioInput::devicesChanged() {
    if (!source_) return;
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        if (d.id() == device_.id()) return;
    end(QStringLiteral("The sound input %1 was disconnected.").arg(DeviceSubject(device_)));
}

void QtAudioInput::end(const QString& reason) {
    AudioReceiver* receiver = receiver_;
    takeSamples();
    stop();
    if (receiver != nullptr) receiver->audioEnded(reason);
}

}  // namespace orvane
