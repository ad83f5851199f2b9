// The receiver simulator's command parser and command set, both models, with the bytes
// arriving in pieces whose lengths the input's first byte chooses.

#include "fuzz_input.h"
#include "receiver/sim/command_parser.h"
#include "receiver/sim/r8_simulator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    if (size == 0) return 0;
    const int piece = 1 + data[0] % 16;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        sim::R8CommandParser parser(model);
        qsizetype consumed = 0;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            for (const sim::ParsedCommand& command : parser.feed(bytes.mid(at, piece))) {
                ORVANE_FUZZ_CHECK(command.body.size() <= sim::R8CommandParser::MaxLine ||
                                  command.kind == sim::ParsedCommand::Kind::Overlong);
                consumed += command.raw.size();
            }
        ORVANE_FUZZ_CHECK(consumed <= bytes.size());

        R8Simulator receiver(model);
        receiver.setPower(true);
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            (void)receiver.receive(bytes.mid(at, piece));
            (void)receiver.advance(piece * 7);
        }
        (void)receiver.advance(10000);
        (void)receiver.statusRecord();
    }
    return 0;
}
