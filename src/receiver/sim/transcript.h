#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace orvane::sim {

// One event on the receiver's serial line, as the simulator saw it.
struct TranscriptEntry {
    enum class Kind {
        Command,    // a command (or a bad line) received
        Reply,      // the receiver's answer to it
        OwnRecord,  // a status record the receiver sent by itself while scanning
        Ignored,    // bytes that arrived while the receiver was unplugged (no DSR)
    };
    Kind kind = Kind::Command;
    QByteArray bytes;
    qint64 atMs = 0;  // simulator time
};

// The bytes as readable text: CR and LF as <CR> and <LF>, other control and non-ASCII bytes
// as <hh> in hexadecimal.
QByteArray VisibleBytes(const QByteArray& bytes);

// One transcript line: time in seconds, direction ("RX" received, "TX" sent), a word for the
// kind and the visible bytes, e.g. "     1.250 RX command RA<CR>".
QByteArray TranscriptLine(const TranscriptEntry& entry);

}  // namespace orvane::sim
