/*
 * Tests for turning link facts into a message for the user and for the timing of live meter reads.
 * LinkDownReason is tested on hand-built LinkFacts and on what ExamineLink finds on the simulated
 * receiver. LinkWatch is expected to announce only the first failure while keeping the latest
 * reason as its hint. LiveMeter is driven with a fake clock to check that it reads only after 500
 * ms without another exchange, and only while powered on and not scanning.
 */
#include "app/link_watch.h"

#include "scan_fixture.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// The facts start at the earliest fault and each step clears it, so the reason moves on to the
// next check: a device problem text comes back unchanged, then not opened, then no DSR, then no
// answer, then a short answer.
TEST(LinkWatch, ReasonsNameTheDeviceAndWhatToDo) {
    LinkFacts f;
    f.device = QStringLiteral("/dev/ttyUSB0");
    f.modelName = QStringLiteral("Drake R8A");
    f.otherModelName = QStringLiteral("Drake R8");
    f.expected = 37;
    f.deviceProblem = QStringLiteral("You have no permission to open /dev/ttyUSB0 ... dialout");
    EXPECT_EQ(LinkDownReason(f), f.deviceProblem);
    f.deviceProblem.clear();
    EXPECT_TRUE(LinkDownReason(f).contains(QStringLiteral("Another program may be using it")));
    f.opened = true;
    f.dsr = false;
    EXPECT_TRUE(LinkDownReason(f).contains(QStringLiteral("no DSR")));
    f.dsr = true;
    f.answered = 0;
    EXPECT_TRUE(LinkDownReason(f).contains(QStringLiteral("does not answer")));
    // 25 answers where 37 were expected is read as the other model, so the reason names
    // otherModelName.
    f.answered = 25;
    EXPECT_TRUE(LinkDownReason(f).contains(QStringLiteral("it may be a Drake R8.")));
    f.answered = 37;
    EXPECT_TRUE(LinkDownReason(f).isEmpty());
}

TEST(LinkWatch, ExaminesTheSimulatedReceiver) {
    ScanFixture f;
    // The default fixture has an R8A simulator powered on with the link open, so nothing is wrong.
    EXPECT_TRUE(LinkDownReason(ExamineLink(f.state->link, "sim:r8a")).isEmpty());
    f.sim().setDsr(false);  // unplugged
    const QString unplugged = LinkDownReason(ExamineLink(f.state->link, "sim:r8a"));
    EXPECT_TRUE(unplugged.contains(QStringLiteral("sim:r8a gives no DSR")))
        << unplugged.toStdString();

    // An R8 on the line while RADIO says R8A.
    ScanFixture wrong({}, "sim:r8", 2);
    wrong.sim("sim:r8").setPower(true);
    const QString reason = LinkDownReason(ExamineLink(wrong.state->link, "sim:r8"));
    EXPECT_TRUE(reason.contains(QStringLiteral("it may be a Drake R8."))) << reason.toStdString();
}

// update returns a value only when the link goes from healthy to failed; while it stays down,
// later reasons replace the hint silently, and an empty reason clears it.
TEST(LinkWatch, TheFirstFailureIsToldOnce) {
    LinkWatch watch;
    EXPECT_FALSE(watch.update({}));
    EXPECT_EQ(watch.update(QStringLiteral("a")).value_or(QString()), QStringLiteral("a"));
    // Still down, so "b" is not told again, but it becomes the hint.
    EXPECT_FALSE(watch.update(QStringLiteral("b")));
    EXPECT_EQ(watch.hint(), QStringLiteral("b"));
    watch.update({});
    EXPECT_TRUE(watch.hint().isEmpty());
}

TEST(LiveMeter, ReadsEvery500msOnlyWhileTheLinkIsIdle) {
    ScanFixture f;
    LiveMeter meter;
    // This read is the last exchange, so the meter's 500 ms wait counts from here.
    f.state->receiver.ReadStatus();
    f.sim().clearTranscript();
    int reads = 0;
    for (int i = 0; i < 20; ++i) {  // two seconds of 100 ms polls
        f.clock.advance(100);
        reads += meter.tick(f.state->receiver, f.clock, true, false) ? 1 : 0;
    }
    // Twenty 100 ms polls span 2000 ms, which holds 3 or 4 whole 500 ms waits depending on where
    // the first one ends.
    EXPECT_GE(reads, 3);
    EXPECT_LE(reads, 4);
    f.sim().setSignal(200);
    f.clock.advance(600);
    // After 600 ms idle the tick reads, and the panel's SMeterRaw takes the simulator's new value
    // of 200.
    ASSERT_TRUE(meter.tick(f.state->receiver, f.clock, true, false));
    EXPECT_EQ(f.state->panel.SMeterRaw, 200) << "the meter follows the signal";

    f.clock.advance(600);
    EXPECT_FALSE(meter.tick(f.state->receiver, f.clock, false, false)) << "off";
    EXPECT_FALSE(meter.tick(f.state->receiver, f.clock, true, true)) << "scanning";
    // After Send, 400 ms is short of the 500 ms wait, and 100 ms more reaches it.
    f.state->receiver.Send("ST\r", 2);  // any other exchange restarts the wait
    f.clock.advance(400);
    EXPECT_FALSE(meter.tick(f.state->receiver, f.clock, true, false)) << "just exchanged";
    f.clock.advance(100);
    EXPECT_TRUE(meter.tick(f.state->receiver, f.clock, true, false));
}

}  // namespace
}  // namespace orvane::test
