#pragma once

#include "receiver/link_fixture.h"

namespace orvane::test {

// A powered-on receiver on a fake port, with antenna 1 already chosen so that HF frequency
// commands go out alone. "U" and "D" get no answer, as from the receiver; the channel select
// gets its two characters from either model.
struct PanelFixture : LinkFixture {
    explicit PanelFixture(ReceiverModel model = ReceiverModel::R8A) : LinkFixture(model) {
        ports.responder = [this](const QByteArray& w) {
            if (w == "U" || w == "D") return QByteArray();
            if (w.startsWith('C') && w.size() >= 4) return QByteArray("\r\n");
            return answer(w);
        };
        open();
        panel.PowerOn = true;
        panel.AntIndex = 0;
    }
    QByteArray written() const { return ports.last->written(); }
};

}  // namespace orvane::test
