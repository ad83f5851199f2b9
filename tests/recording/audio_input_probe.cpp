// Starts the sound input once through Qt Multimedia and prints what came of it: "started", or
// the failure's reason. The sound server tests run it where no server listens.
// Usage: audio_input_probe [DEVICE]
#include "platform/qt_audio_input.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

class Nobody final : public orvane::AudioReceiver {
public:
    void audioArrived(const qint16*, qsizetype) override {}
    void audioEnded(const QString&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    orvane::QtAudioInput input;
    Nobody nobody;
    const QByteArray device = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const orvane::Result started = input.start(device, 48000, nobody);
    std::printf("%s\n", started ? "started" : qPrintable(started.reason()));
    return 0;
}
