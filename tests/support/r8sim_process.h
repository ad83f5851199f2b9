#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvane::test {

// The r8sim program as a child process: it serves a receiver on a pseudo-terminal reached
// through a link path, takes control lines on its standard input and prints the receiver's
// status record on request.
class R8simProcess {
public:
    R8simProcess(const QString& program, const QStringList& args) {
        proc_.start(program, args);
        // The device path is printed once the link exists.
        if (proc_.waitForStarted(5000))
            while (!proc_.canReadLine() && proc_.waitForReadyRead(5000)) {
            }
        if (proc_.canReadLine()) device_ = proc_.readLine().trimmed();
    }
    ~R8simProcess() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.write("quit\n");
        if (!proc_.waitForFinished(3000)) {
            proc_.kill();
            proc_.waitForFinished(3000);
        }
    }
    R8simProcess(const R8simProcess&) = delete;
    R8simProcess& operator=(const R8simProcess&) = delete;

    bool started() const { return !device_.isEmpty(); }
    QByteArray device() const { return device_; }
    qint64 pid() const { return proc_.processId(); }
    // Collects the process after it was killed from outside.
    void reap() { proc_.waitForFinished(5000); }

    // Sends a control line ("dsr off", ...), and returns once r8sim has acted on it: the status
    // record it prints afterwards (control lines are taken in order) shows that it has.
    QByteArray control(const QByteArray& line) {
        proc_.write(line + "\nstatus\n");
        proc_.waitForBytesWritten(1000);
        while (!proc_.canReadLine() && proc_.waitForReadyRead(3000)) {
        }
        QByteArray printed = proc_.readLine();
        if (printed.endsWith('\n')) printed.chop(1);
        return printed;
    }
    // The status record the receiver would send now ("<CR><LF>" shown as text).
    QByteArray status() { return control({}); }

private:
    QProcess proc_;
    QByteArray device_;
};

}  // namespace orvane::test
