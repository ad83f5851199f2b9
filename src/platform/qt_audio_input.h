#pragma once

#include "platform/audio_input.h"

#include <QAudioDevice>
#include <QTimer>

#include <memory>

class QAudioSource;
class QIODevice;
class QMediaDevices;

namespace orvane {

// The sound input of the desktop's sound server (PulseAudio or PipeWire) through Qt
// Multimedia. Runs on the thread that creates it.
class QtAudioInput final : public AudioInput {
public:
    QtAudioInput();
    ~QtAudioInput() override;

    QList<AudioDevice> devices() const override;
    Result start(const QByteArray& device, int rate, AudioReceiver& to) override;
    void stop() override;
    bool running() const override { return source_ != nullptr; }
    qint64 lostBlocks() const override { return lost_; }

private:
    void takeSamples();
    void stateChanged();
    void devicesChanged();
    void end(const QString& reason);

    std::unique_ptr<QMediaDevices> watch_;
    QTimer presence_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* stream_ = nullptr;
    AudioReceiver* receiver_ = nullptr;
    QAudioDevice device_;
    QByteArray pending_;  // an odd byte left over from the last read
    qint64 lost_ = 0;
};

}  // namespace orvane
