// The modem lines a pseudo-terminal's server publishes for the serial port: whatever the file
// holds, a reading either gives three lines or nothing, and what is published reads back.

#include "fuzz_input.h"
#include "platform/pty_lines.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    // A private folder (mode 0700) like the one the server makes; kept for the whole run.
    static QTemporaryDir folder;
    if (!folder.isValid()) return 0;
    const QString file = folder.filePath(QStringLiteral("pts-0"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const std::optional<ModemLines> lines = ReadPtyLines(file);
    if (lines) {
        // A believed file names a live process; what this process publishes reads back.
        QString error;
        ORVANE_FUZZ_CHECK(PublishPtyLines(file, *lines, ::getpid(), &error));
        const std::optional<ModemLines> again = ReadPtyLines(file);
        ORVANE_FUZZ_CHECK(again.has_value());
        ORVANE_FUZZ_CHECK(again->dsr == lines->dsr && again->cts == lines->cts &&
                          again->dcd == lines->dcd);
    }
    return 0;
}
