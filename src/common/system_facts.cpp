/*
 * Gathers system facts and formats the information lines. The processor mode comes from the CPU
 * architecture name, and coprocessor presence and available memory come from /proc text. The free
 * file-handle percentage comes from the open descriptors and the soft limit. The parsers take the
 * text as an argument, and LinuxSystemFacts::read feeds them the live files.
 */
#include "common/system_facts.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSysInfo>

#include <algorithm>

#include <sys/resource.h>

namespace orvane {

namespace {

QByteArray ReadProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    // /proc files report a size of 0: read until the end instead.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The value of every "key : value" line of a /proc text whose key is key.
QList<QByteArray> ValuesOf(const QByteArray& text, const QByteArray& key) {
    QList<QByteArray> values;
    for (const QByteArray& line : text.split('\n')) {
        // The line is split at its first colon only, so values containing colons stay whole, and
        // lines without a colon are skipped.
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != key) continue;
        values << line.mid(colon + 1).trimmed();
    }
    return values;
}

std::optional<qint64> KilobytesOf(const QByteArray& meminfo, const QByteArray& key) {
    const QList<QByteArray> values = ValuesOf(meminfo, key);
    if (values.isEmpty()) return std::nullopt;
    bool ok = false;
    // Takes the number before the first space; for example, "MemAvailable:  123456 kB" yields
    // 123456.
    const qint64 kb = values.first().split(' ').first().toLongLong(&ok);
    if (!ok || kb < 0) return std::nullopt;
    return kb;
}

int OpenFileHandles() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                .size());
}

qint64 FileHandleLimit() {
    rlimit limit{};
    // A failed call or an unlimited soft limit gives 0, which FreePercent turns into 0%.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return static_cast<qint64>(limit.rlim_cur);
}

}  // namespace

ProcessorMode ModeOfArchitecture(const QString& architecture) {
    // Only these two names count as Enhanced; every other name, including arm64, is Other, and
    // Standard is never returned here.
    if (architecture == QLatin1String("x86_64") || architecture == QLatin1String("i386"))
        return ProcessorMode::Enhanced;
    return ProcessorMode::Other;
}

bool CoprocessorInCpuinfo(const QByteArray& cpuinfo, const QString& architecture) {
    // An "fpu" value of "yes" answers at once; after that, any flag named fpu or fp, or starting
    // with vfp, in "flags" or "Features" also returns true.
    for (const QByteArray& value : ValuesOf(cpuinfo, "fpu"))
        if (value == "yes") return true;
    for (const char* key : {"flags", "Features"}) {
        for (const QByteArray& value : ValuesOf(cpuinfo, key)) {
            for (const QByteArray& flag : value.split(' '))
                if (flag == "fpu" || flag == "fp" || flag.startsWith("vfp")) return true;
        }
    }
    // The text says nothing either way: these instruction sets always carry floating point.
    const bool reported = !ValuesOf(cpuinfo, "flags").isEmpty() ||
                          !ValuesOf(cpuinfo, "Features").isEmpty() ||
                          !ValuesOf(cpuinfo, "fpu").isEmpty();
    // If any of the three keys was present without a match, the answer is false; only text with
    // none of them falls back to the architecture.
    return !reported &&
           (architecture == QLatin1String("x86_64") || architecture == QLatin1String("arm64"));
}

std::optional<qint64> AvailableMemoryInMeminfo(const QByteArray& meminfo) {
    // MemAvailable wins when present; otherwise MemFree + Buffers + Cached is used, so 100 + 20 +
    // 300 kB gives 430 kB = 440320 bytes.
    if (const auto available = KilobytesOf(meminfo, "MemAvailable")) return *available * 1024;
    qint64 kb = 0;
    bool any = false;
    for (const char* key : {"MemFree", "Buffers", "Cached"}) {
        if (const auto value = KilobytesOf(meminfo, key)) {
            kb += *value;
            any = true;
        }
    }
    // With none of the three keys found, there is no value, and read turns that into 0.
    if (!any) return std::nullopt;
    return kb * 1024;
}

int FreePercent(qint64 inUse, qint64 limit) {
    if (limit <= 0) return 0;
    // Clamping keeps the result within 0..100 even when more handles are in use than the limit;
    // for example, 50 open of 1024 gives 974*100/1024 = 95 after truncation.
    const qint64 free = std::clamp<qint64>(limit - inUse, 0, limit);
    return static_cast<int>(free * 100 / limit);
}

SystemFacts LinuxSystemFacts::read() const {
    SystemFacts facts;
    const QString architecture = QSysInfo::currentCpuArchitecture();
    facts.mode = ModeOfArchitecture(architecture);
    facts.coprocessor = CoprocessorInCpuinfo(ReadProcFile("/proc/cpuinfo"), architecture);
    facts.freeMemoryBytes = AvailableMemoryInMeminfo(ReadProcFile("/proc/meminfo")).value_or(0);
    facts.freeHandlesPercent = FreePercent(OpenFileHandles(), FileHandleLimit());
    return facts;
}

QString SystemLine(const SystemFacts& facts) {
    QString line;
    // Any other mode adds no mode text, so the line begins with "Math Coprocessor".
    if (facts.mode == ProcessorMode::Standard) line = QStringLiteral("Standard Mode, ");
    if (facts.mode == ProcessorMode::Enhanced) line = QStringLiteral("Enhanced (386) Mode, ");
    line += QStringLiteral("Math Coprocessor ");
    if (!facts.coprocessor) line += QStringLiteral("Not ");
    return line + QStringLiteral("Present");
}

QString MemoryLine(const SystemFacts& facts) {
    // Bytes are divided by 1000, not 1024, to give the kb figure.
    return QString::number(facts.freeMemoryBytes / 1000) + QStringLiteral(" kb Free Memory, ") +
           QString::number(facts.freeHandlesPercent) + QStringLiteral("% Free File Handles");
}

QString DatabaseLine(int recordCount, int stationCount) {
    // A zero or negative record count means the station count is not shown.
    if (recordCount <= 0) return QStringLiteral("Database not loaded");
    return QString::number(recordCount) + QStringLiteral(" Frequencies, ") +
           QString::number(stationCount) + QStringLiteral(" Stations in Database");
}

}  // namespace orvane
