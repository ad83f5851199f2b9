/*
 * Writes a timed log of the serial link, one line per event, flushed after each line. open()
 * empties the file, takes the clock's ticks as time zero and writes a header. Each event method
 * formats its bytes in the transcript's visible form and passes through Line(), which drops the
 * line while no file is open.
 */
#include "receiver/link_trace.h"

#include "receiver/sim/transcript.h"

namespace orvane {

LinkTrace::LinkTrace(Clock& clock) : clock_(clock) {}

bool LinkTrace::open(const QString& path, QString* error) {
    // After a failed open no file is open, so later lines are dropped.
    file_.close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = file_.errorString();
        return false;
    }
    start_ = clock_.ticks();
    const QByteArray began = clock_.now().toString(Qt::ISODateWithMs).toLatin1();
    file_.write("# Orvane serial link trace, begun " + began + '\n');
    file_.flush();
    return true;
}

void LinkTrace::Command(const QByteArray& bytes) {
    Line("TX command ", sim::VisibleBytes(bytes));
}

void LinkTrace::Recovery(const QByteArray& bytes) {
    Line("TX recover ", sim::VisibleBytes(bytes));
}

void LinkTrace::Reply(const QByteArray& bytes) {
    Line("RX reply   ", sim::VisibleBytes(bytes));
}

void LinkTrace::TimeOut(int got, int expected) {
    Line("-- timeout ",
         "got " + QByteArray::number(got) + " of " + QByteArray::number(expected) + " characters");
}

void LinkTrace::Retry(int attempt, int attempts) {
    Line("-- retry   ",
         "attempt " + QByteArray::number(attempt) + " of " + QByteArray::number(attempts));
}

void LinkTrace::Failed(int attempts) {
    Line("-- failed  ", "no valid reply after " + QByteArray::number(attempts) + " attempts");
}

void LinkTrace::SendError(int error) {
    Line("-- error   ", "send failed, port error " + QByteArray::number(error));
}

void LinkTrace::Event(const char* word, const QByteArray& text) {
    // "-- " plus the word is padded to ten characters, then a space: "open" gives "-- open" padded
    // to "-- open   ". A longer word is not cut.
    Line((QByteArray("-- ") + word).leftJustified(10, ' ') + ' ', text);
}

void LinkTrace::Line(const QByteArray& what, const QByteArray& text) {
    if (!file_.isOpen()) return;
    // Ticks count as milliseconds: 75 ticks after the start is written as "0.075", right-aligned
    // in ten columns.
    const double seconds = static_cast<double>(clock_.ticks() - start_) / 1000.0;
    // Flushed line by line, so that the trace is whole up to the moment of a crash.
    file_.write(QByteArray::number(seconds, 'f', 3).rightJustified(10, ' ') + ' ' + what + text +
                '\n');
    file_.flush();
}

}  // namespace orvane
