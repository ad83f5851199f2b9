#pragma once

#include "platform/clock.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvane {

// A trace of the serial link for someone checking a receiver connection: every command,
// reply, time-out and retry, one line each, in the line form of r8sim's transcript (seconds
// since the trace began, with milliseconds; direction; a word for the event; the bytes with
// control characters written as <CR>, <LF>, <hh>):
//      0.075 RX reply   <CR><LF>
// "TX" is what the program sent, "RX" what it read, "--" what happened on the link.
class LinkTrace {
public:
    explicit LinkTrace(Clock& clock);
    LinkTrace(const LinkTrace&) = delete;
    LinkTrace& operator=(const LinkTrace&) = delete;

    // Opens (and empties) the trace file and writes its header line; false with the reason in
    // error when the file cannot be written.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }

    void Command(const QByteArray& bytes);   // a command sent
    void Recovery(const QByteArray& bytes);  // the recovery text sent after a bad reply
    void Reply(const QByteArray& bytes);     // characters read
    void TimeOut(int got, int expected);     // a read that did not get all it waited for
    void Retry(int attempt, int attempts);   // an exchange sent once more
    void Failed(int attempts);               // an exchange given up
    void SendError(int error);               // the port refused to send
    void Event(const char* word, const QByteArray& text);  // opening, closing, set-up

private:
    void Line(const QByteArray& what, const QByteArray& text);

    Clock& clock_;
    QFile file_;
    qint64 start_ = 0;
};

}  // namespace orvane
