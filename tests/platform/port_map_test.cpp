#include "platform/port_map.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(PortMap, DevicesComeFromThePortsSectionWithSerialDefaults) {
    MemoryProfile ini("[PORTS]\r\nCOM2=/dev/ttyUSB0\r\ncom3 = sim:r8a\r\nCOM4=\r\n");
    struct Case {
        int port;
        const char* device;
    } cases[] = {
        {1, "/dev/ttyS0"}, {2, "/dev/ttyUSB0"},
        {3, "sim:r8a"},    {4, "/dev/ttyS3"},  // an empty value names no device: the default stands
        {0, ""},           {5, ""}};
    for (const auto& c : cases) EXPECT_EQ(DevicePathFor(ini, c.port), QString(c.device)) << c.port;
}

}  // namespace
}  // namespace orvane
