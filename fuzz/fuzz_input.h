#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace orvane::fuzz {

// Separates the files of a harness that reads more than one ("SWBCGIDE.DAT" then
// "STATIONS.DAT", "WIN.INI" then "SYSTEM.INI"): the bytes between two separators are one file.
inline constexpr char kPartSeparator[] = "\n@@@@\n";

// The input as count parts; missing parts are empty, the last part takes the rest.
inline QList<QByteArray> SplitInput(const uint8_t* data, size_t size, int count) {
    const QByteArray all =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> parts;
    qsizetype from = 0;
    const qsizetype separator = sizeof(kPartSeparator) - 1;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype at = all.indexOf(kPartSeparator, from);
        if (at < 0) break;
        parts.append(all.mid(from, at - from));
        from = at + separator;
    }
    parts.append(all.mid(from));
    while (parts.size() < count) parts.append(QByteArray());
    return parts;
}

// The name template of a harness's temporary folder: in /dev/shm when there is one, since
// the safe file writes sync to disk and would slow every run to a crawl.
inline QString ScratchDirTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("orvane-fuzz-XXXXXX"));
}

// A mismatch that is a bug in the program: stops the run so libFuzzer keeps the input.
#define ORVANE_FUZZ_CHECK(condition)                                                      \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                                      \
        }                                                                                 \
    } while (false)

}  // namespace orvane::fuzz
