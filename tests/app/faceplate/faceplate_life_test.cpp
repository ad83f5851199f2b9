// placeholder
#include "panel_on_simulator.h"
#include <gtest/gtest.h>
#include "receiver/sim/transcript.h"
TEST(Dbg, Transcript) {
    orvane::test::PanelOnSimulator p;
    for (const auto& e : p.sim().transcript()) printf("%s\n", orvane::sim::TranscriptLine(e).constData());
    printf("power %d rsSent? radio %d\n", p.state->panel.PowerOn, p.state->settings.radio);
}
