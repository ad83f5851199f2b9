/*
 * Uses one per-user local socket both as a single-instance guard and as a small command inbox.
 * listen() first connects as a client and only when nobody answers clears a leftover socket file
 * and starts serving. Each connection is read line by line, and numbers that parse and appear in
 * accepted are queued to the handler. Send is the client side: connect, write one line, wait for
 * the bytes, hang up.
 */
#include "platform/local_channel.h"

#include <unistd.h>
#include <QLocalServer>
#include <QLocalSocket>

namespace orvane {

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr qsizetype kMaxMessage = 300;
}  // namespace

QString UserSocketName(const QString& name) {
    // The user id makes the name per user: name "Orvane" run by uid 1000 gives "Orvane-1000".
    return QStringLiteral("%1-%2").arg(name).arg(::getuid());
}

LocalChannel::LocalChannel(const QString& name, QList<int> accepted, QObject* parent)
    : QObject(parent),
      name_(name),
      accepted_(std::move(accepted)),
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &LocalChannel::acceptConnection);
}

LocalChannel::~LocalChannel() = default;

bool LocalChannel::AnotherInstanceRuns(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(UserSocketName(name));
    return socket.waitForConnected(kConnectTimeoutMs);
}

bool LocalChannel::listen() {
    const QString full = UserSocketName(name_);
    // The probe must come first: removeServer deletes the socket file, which would cut off a live
    // instance.
    if (AnotherInstanceRuns(name_)) return false;
    QLocalServer::removeServer(full);  // a stale socket file left by a crash
    return server_->listen(full);
}

int LocalChannel::ParseMessage(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    // Only 1 to 6 digits after trimming pass, so toInt cannot overflow: " 2005\n" gives 2005,
    // while "-1" or "20a5" give 0, and a command 0 is never delivered.
    if (t.isEmpty() || t.size() > 6) return 0;
    for (char c : t)
        if (c < '0' || c > '9') return 0;
    return t.toInt();
}

void LocalChannel::acceptConnection() {
    // One newConnection signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QList<int> numbers;
            while (socket->canReadLine()) {
                const int number = ParseMessage(socket->readLine(kMaxMessage));
                if (number != 0 && accepted_.contains(number)) numbers << number;
            }
            // Complete lines are consumed by now, so more than 300 bytes with no line end cannot
            // be a short command line.
            if (socket->bytesAvailable() > kMaxMessage) socket->abort();  // not our protocol
            // A command may open a modal box whose event loop sees the sender hang up and the
            // socket go: the commands run after this handler, never inside it.
            for (int number : numbers)
                QMetaObject::invokeMethod(
                    this,
                    [this, number] {
                        if (handler_) handler_(number);
                    },
                    Qt::QueuedConnection);
        });
    }
}

bool LocalChannel::Send(const QString& name, int number, const QString& text) {
    QLocalSocket socket;
    socket.connectToServer(UserSocketName(name));
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    QByteArray message = QByteArray::number(number);
    if (!text.isEmpty()) message += ' ' + text.left(255).toLatin1();
    socket.write(message + '\n');
    // True means the bytes were written to the socket, not that the receiver accepted the number.
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace orvane
