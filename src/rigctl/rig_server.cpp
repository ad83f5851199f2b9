#include "rigctl/rig_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace orvane {

namespace {

// Bytes taken from a socket at a time.
constexpr qint64 kReadChunk = 4096;
// The socket's own buffer: a client that sends faster than it is answered waits in TCP.
constexpr qint64 kSocketBuffer = 16 * 1024;
constexpr char kBadLine[] = "RPRT -1\n";

// The peer address without an IPv4-mapped IPv6 wrapping ("::ffff:192.168.1.5").
QHostAddress Plain(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4) : address;
}

}  // namespace

bool ValidRigAddress(const QString& text, bool subnet) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (subnet && t.contains(QLatin1Char('/'))) {
        const std::pair<QHostAddress, int> parsed = QHostAddress::parseSubnet(t);
        return !parsed.first.isNull() && parsed.second >= 0;
    }
    return !QHostAddress(t).isNull();
}

QStringList RigAllowList(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

RigServer::RigServer(RigControl& control, QObject* parent)
    : QObject(parent), control_(control), responder_(control) {
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(RetryMs);
    connect(retry_, &QTimer::timeout, this, [this] { serveWaiting(); });
}

RigServer::~RigServer() {
    stop();
}

Result RigServer::start(const RigServerConfig& config) {
    stop();
    config_ = config;
    const QHostAddress address(config.address.trimmed());
    if (address.isNull())
        return Result::Failure(QStringLiteral("ADDRESS"),
                               QStringLiteral("The network server's address %1 is not an "
                                              "address of this computer.")
                                   .arg(config.address));
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, [this] { acceptClients(); });
    if (!server_->listen(address, config.port)) {
        const QString reason =
            server_->serverError() == QAbstractSocket::AddressInUseError
                ? QStringLiteral(
                      "Port %1 is in use by another program: the "
                      "network server is off.")
                      .arg(config.port)
                : QStringLiteral(
                      "The network server cannot listen on %1 "
                      "port %2: %3")
                      .arg(config.address, QString::number(config.port), server_->errorString());
        delete server_;
        server_ = nullptr;
        return Result::Failure(QStringLiteral("PORT"), reason);
    }
    return {};
}

void RigServer::stop() {
    retry_->stop();
    for (auto& [socket, client] : clients_) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clients_.clear();
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
}

bool RigServer::listening() const {
    return server_ && server_->isListening();
}

quint16 RigServer::port() const {
    return server_ ? server_->serverPort() : 0;
}

bool RigServer::admits(const QTcpSocket& socket) const {
    const QHostAddress peer = Plain(socket.peerAddress());
    if (peer.isLoopback()) return true;
    for (const QString& entry : config_.allow) {
        const QString e = entry.trimmed();
        if (e.contains(QLatin1Char('/'))) {
            if (peer.isInSubnet(QHostAddress::parseSubnet(e))) return true;
        } else if (!e.isEmpty() && peer.isEqual(QHostAddress(e))) {
            return true;
        }
    }
    return false;
}

void RigServer::acceptClients() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (!admits(*socket) || int(clients_.size()) >= MaxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(kSocketBuffer);
        clients_.emplace(socket, Client{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        if (socket->bytesAvailable() > 0) serve(socket);
    }
}

void RigServer::forget(QTcpSocket* socket) {
    // Removed once the signal that reported it has returned.
    QTimer::singleShot(0, this, [this, socket] {
        if (clients_.erase(socket) > 0) socket->deleteLater();
    });
    socket->disconnect(this);
}

void RigServer::serve(QTcpSocket* socket) {
    auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    Client& c = found->second;
    for (;;) {
        const qsizetype end = c.buffer.indexOf('\n');
        if (end < 0) {
            if (socket->bytesAvailable() <= 0) return;
            QByteArray more = socket->read(kReadChunk);
            if (c.discarding) {
                const qsizetype lineEnd = more.indexOf('\n');
                if (lineEnd < 0) continue;
                c.discarding = false;
                socket->write(kBadLine);
                more.remove(0, lineEnd + 1);
            }
            c.buffer += more;
            if (c.buffer.indexOf('\n') < 0 && c.buffer.size() > MaxLineLength) {
                c.buffer.clear();
                c.discarding = true;
            }
            continue;
        }
        if (end > MaxLineLength) {
            c.buffer.remove(0, end + 1);
            socket->write(kBadLine);
            continue;
        }
        const QList<RigRequest> requests = ParseRigLine(c.buffer.left(end));
        if (RigResponder::ChangesReceiver(requests) && control_.busy()) {
            retry_->start();
            return;
        }
        c.buffer.remove(0, end + 1);
        const RigAnswer answer = responder_.answer(requests);
        socket->write(answer.text);
        if (answer.close) {
            socket->disconnectFromHost();
            return;
        }
    }
}

void RigServer::serveWaiting() {
    QList<QTcpSocket*> sockets;
    for (const auto& entry : clients_) sockets.append(entry.first);
    for (QTcpSocket* socket : sockets) serve(socket);
}

}  // namespace orvane
