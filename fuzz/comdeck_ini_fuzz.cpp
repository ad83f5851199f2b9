// WIN.INI and SYSTEM.INI through COMDECK's reading of the four ports, and OK's writes.
// Input: WIN.INI, the separator, SYSTEM.INI.

#include "comdeck/port_settings.h"
#include "fuzz_input.h"

// Splits the input into WIN.INI and SYSTEM.INI, reads the driver from SYSTEM.INI once, then for
// each of ports 1 to 4 reads the port's settings, composes its entries with that driver, checks
// that each text stays within 255 characters and applies the planned writes to the two in-memory
// profiles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    using namespace orvane::comdeck;
    // Without a separator SYSTEM.INI is empty; any later separator stays inside SYSTEM.INI.
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 2);
    MemoryProfile winIni(parts[0]);
    MemoryProfile systemIni(parts[1]);
    const QString driver = ReadDriver(systemIni);
    ORVANE_FUZZ_CHECK(driver.size() <= 255);
    for (int port = 1; port <= 4; ++port) {
        const PortReading reading = ReadPort(winIni, systemIni, port);
        const PortEntries entries = ComposeEntries(driver, reading.values);
        for (const QString* text :
             {&entries.lineSettings, &entries.driver, &entries.irq, &entries.address})
            ORVANE_FUZZ_CHECK(text->size() <= 255);
        const QList<ProfileWrite> writes = PlannedWrites(port, entries);
        PerformWrites(winIni, systemIni, writes);
    }
    return 0;
}
