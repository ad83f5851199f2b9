#pragma once

#include "platform/audio_input.h"

#include <vector>

namespace orvane::test {

// A sound input that hands over the samples a test gives it, and fails or goes away when told.
class FakeAudioInput final : public AudioInput {
public:
    QList<AudioDevice> devices() const override { return devices_; }
    Result start(const QByteArray& device, int rate, AudioReceiver& to) override {
        ++starts;
        if (!refuseStart.ok()) return refuseStart;
        receiver_ = &to;
        device_ = device;
        rate_ = rate;
        return {};
    }
    void stop() override { receiver_ = nullptr; }
    bool running() const override { return receiver_ != nullptr; }
    qint64 lostBlocks() const override { return 0; }

    // Hands samples to the receiver, as the sound server would; nothing when stopped.
    void feed(const std::vector<qint16>& samples) {
        if (receiver_ != nullptr)
            receiver_->audioArrived(samples.data(), qsizetype(samples.size()));
    }
    // The device goes away.
    void vanish(const QString& reason) {
        AudioReceiver* receiver = receiver_;
        receiver_ = nullptr;
        if (receiver != nullptr) receiver->audioEnded(reason);
    }

    QList<AudioDevice> devices_;
    Result refuseStart;  // what start() answers when not ok
    int starts = 0;
    QByteArray device_;
    int rate_ = 0;

private:
    AudioReceiver* receiver_ = nullptr;
};

}  // namespace orvane::test
