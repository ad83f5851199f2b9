#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvane {

// How the processor runs programs: the 286 protected mode ("Standard"), the 386 protected mode
// with paging ("Enhanced"), or anything else.
enum class ProcessorMode { Standard, Enhanced, Other };

// The facts about this machine that the About box shows.
struct SystemFacts {
    ProcessorMode mode = ProcessorMode::Other;
    bool coprocessor = false;    // floating-point hardware present
    qint64 freeMemoryBytes = 0;  // memory available to start new programs
    int freeHandlesPercent = 0;  // share of this program's file-handle limit still unused
};

// Where the About box gets the machine's facts from (tests give fixed ones).
class SystemFactsSource {
public:
    virtual ~SystemFactsSource() = default;
    virtual SystemFacts read() const = 0;
};

// The facts of the running Linux machine, read from /proc and the process limits each time.
class LinuxSystemFacts final : public SystemFactsSource {
public:
    SystemFacts read() const override;
};

// The mode of a processor architecture as QSysInfo names it: the x86 family runs Linux in
// protected mode with paging (Enhanced), every other architecture counts as Other.
ProcessorMode ModeOfArchitecture(const QString& architecture);
// True when /proc/cpuinfo text reports floating-point hardware (x86 "fpu", ARM "fp"/"vfp").
// Without any such report, x86-64 and ARM64 count as having it: their instruction sets
// include it.
bool CoprocessorInCpuinfo(const QByteArray& cpuinfo, const QString& architecture);
// Bytes of memory available from /proc/meminfo text: MemAvailable, or on kernels without it
// MemFree + Buffers + Cached; nothing when the text holds none of them.
std::optional<qint64> AvailableMemoryInMeminfo(const QByteArray& meminfo);
// The share of a handle limit not in use, in whole percent (0..100); 0 without a limit.
int FreePercent(qint64 inUse, qint64 limit);

// The three lines of the About box.
QString SystemLine(const SystemFacts& facts);
QString MemoryLine(const SystemFacts& facts);
// recordCount 0 means the database is not loaded.
QString DatabaseLine(int recordCount, int stationCount);

}  // namespace orvane
