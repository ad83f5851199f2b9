/*
 * Turns simulator transcript entries into readable log lines. Each line holds the time in seconds,
 * a fixed-width word for the kind, and the bytes with unprintable ones spelled out.
 */
#include "receiver/sim/transcript.h"

namespace orvane::sim {

QByteArray VisibleBytes(const QByteArray& bytes) {
    QByteArray text;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') {
            text += "<CR>";
        } else if (c == '\n') {
            text += "<LF>";
        } else if (c < 0x20 || c >= 0x7F) {
            // For example, byte 0x1B becomes "<1B>". The cast to unsigned char keeps bytes at 0x80
            // and above positive.
            text += '<' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0') + '>';
        } else {
            text += ch;
        }
    }
    return text;
}

// The kind words are padded to the same width, so the bytes column lines up.
QByteArray TranscriptLine(const TranscriptEntry& entry) {
    const char* what = "";
    switch (entry.kind) {
        case TranscriptEntry::Kind::Command:
            what = "RX command ";
            break;
        case TranscriptEntry::Kind::Ignored:
            what = "RX ignored ";
            break;
        case TranscriptEntry::Kind::Reply:
            what = "TX reply   ";
            break;
        case TranscriptEntry::Kind::OwnRecord:
            what = "TX record  ";
            break;
    }
    // 1250 ms gives "1.250", right-justified to 10 characters.
    const QByteArray time = QByteArray::number(static_cast<double>(entry.atMs) / 1000.0, 'f', 3);
    return time.rightJustified(10, ' ') + ' ' + what + VisibleBytes(entry.bytes);
}

}  // namespace orvane::sim
