/*
 * Tests how DevicePortFactory turns [PORTS] entries into ports. "sim:" devices, in any case and
 * with blanks, give simulated receivers; other paths give real ports that may fail to open;
 * numbers outside 1 to 4 give null. The factory keeps each simulator across a close and reopen,
 * and SIMBAND loads a band of carriers into it.
 */
#include "receiver/device_ports.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(DevicePorts, PortMapChoosesSimulatorDeviceOrNothing) {
    MemoryProfile ini("[PORTS]\r\nCOM1=sim:r8a\r\nCOM2= SIM:R8 \r\nCOM3=/dev/does-not-exist\r\n");
    FakeClock clock;
    DevicePortFactory ports(ini, clock);
    // Port numbers 0 and 5 lie outside 1 to 4, so no port is made.
    EXPECT_EQ(ports.create(0), nullptr);
    EXPECT_EQ(ports.create(5), nullptr);

    auto r8a = ports.create(1);
    ASSERT_NE(r8a, nullptr);
    ASSERT_TRUE(r8a->open());
    ASSERT_TRUE(r8a->setup(LineSetup::R8A));
    r8a->write("RA\r");
    // The simulated R8A answers "RA" with 37 bytes; the R8 below answers with 25.
    ASSERT_TRUE(r8a->waitForBytes(37, 1000));
    EXPECT_EQ(r8a->read(64).size(), 37);

    auto r8 = ports.create(2);
    ASSERT_NE(r8, nullptr);
    ASSERT_TRUE(r8->open());
    r8->write("RA\r");
    ASSERT_TRUE(r8->waitForBytes(25, 1000));
    EXPECT_EQ(r8->read(64).size(), 25);

    auto missing = ports.create(3);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->open());
}

TEST(DevicePorts, TheSimulatedReceiverOutlivesAReconnection) {
    MemoryProfile ini("[PORTS]\r\nCOM1=sim:r8a\r\n");
    FakeClock clock;
    DevicePortFactory ports(ini, clock);
    {
        auto port = ports.create(1);
        ASSERT_TRUE(port->open());
        // "F0958000" tunes to 9,580,000 Hz, as the check after close shows.
        port->write("F0958000\r");
        port->waitForBytes(2, 1000);
        port->close();
    }
    // The simulator is looked up by device name and outlives the destroyed port that used it.
    EXPECT_EQ(ports.simulator("sim:r8a").simulator().frequencyHz(), 9580000);
    auto again = ports.create(1);
    ASSERT_TRUE(again->open());
    EXPECT_EQ(ports.simulator("sim:r8a").simulator().frequencyHz(), 9580000);
}

// [PORTS] SIMBAND gives the built-in simulated receiver a band of carriers.
TEST(DevicePorts, TheSimulatedReceiverTakesItsBandFromAFile) {
    test::ScopedWorkDir dir;
    // Each line gives a frequency in kHz and a level, for example "5975 180" becomes 5,975,000 Hz
    // at level 180.
    dir.write(QStringLiteral("band.txt"), "5975 180\n6000 90\n");
    MemoryProfile ini("[PORTS]\r\nCOM1=sim:r8a\r\nSIMBAND=band.txt\r\n");
    FakeClock clock;
    DevicePortFactory ports(ini, clock);
    const R8Simulator& rx = ports.simulator("sim:r8a").simulator();
    EXPECT_EQ(rx.bandLevel(5975000), 180);
    EXPECT_EQ(rx.bandLevel(6000000), 90);
}

TEST(DevicePorts, DefaultDevicesAreTheFirstFourSerialPorts) {
    MemoryProfile empty;
    FakeClock clock;
    DevicePortFactory ports(empty, clock);
    // With no [PORTS] section, each of ports 1 to 4 still gets a port from its default serial
    // device.
    for (int n = 1; n <= 4; ++n) EXPECT_NE(ports.create(n), nullptr);
}

}  // namespace
}  // namespace orvane
