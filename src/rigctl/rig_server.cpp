/*
 * Serves the rigctld protocol over TCP. Connections from loopback or an allow-list entry are
 * accepted, and each client's newline-ended lines are passed to a RigResponder. A client's read
 * buffer, waiting and discarding flags and activity stamp live in its Client entry. A line that
 * changes the receiver puts its client in turns_ and stops reading it. A one-millisecond
 * single-shot timer then answers one queued line at a time whenever the LinkGuard is not busy.
 * Clients beyond MaxClients push out the longest idle one, and lines longer than MaxLineLength are
 * answered with kBadLine.
 */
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
// This is the answer to a line longer than MaxLineLength.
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

// Commas and whitespace both separate the entries: "a, b  c" gives ["a", "b", "c"].
QStringList RigAllowList(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

RigServer::RigServer(RigControl& control, QObject* parent)
    : QObject(parent), control_(control), responder_(control) {
    // Each change is made from the event loop, once what waited there (the panel's own controls
    // among it) has run.
    turn_ = new QTimer(this);
    turn_->setSingleShot(true);
    // A one-millisecond delay lets pending events run before a change is taken.
    turn_->setInterval(1);
    connect(turn_, &QTimer::timeout, this, &RigServer::takeTurn);
    // Whenever the link is released, any queued change gets its turn.
    connect(&control_.guard(), &LinkGuard::free, this, &RigServer::scheduleTurn);
}

RigServer::~RigServer() {
    blockSignals(true);  // nobody is told of clients that go with the server
    stop();
}

Result RigServer::start(const RigServerConfig& config) {
    // Stopping first means a restart drops every client and replaces the listener.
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
        // The server is deleted on failure, so listening() is false and port() gives 0.
        delete server_;
        server_ = nullptr;
        return Result::Failure(QStringLiteral("PORT"), reason);
    }
    return {};
}

void RigServer::stop() {
    turn_->stop();
    turns_.clear();
    const bool hadClients = !clients_.empty();
    for (auto& [socket, client] : clients_) {
        // Disconnecting first keeps abort's disconnected signal from reaching forget.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clients_.clear();
    // clientsChanged is emitted only when there were clients.
    if (hadClients) emit clientsChanged(0);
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
    // Loopback clients are admitted whatever the allow list holds.
    if (peer.isLoopback()) return true;
    for (const QString& entry : config_.allow) {
        const QString e = entry.trimmed();
        // An entry with a slash is treated as a subnet; any other entry must equal the peer's
        // address.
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
        if (!admits(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The idlest client is evicted before the new one is added, so the count never exceeds
        // MaxClients.
        if (int(clients_.size()) >= MaxClients) closeLongestIdle();
        socket->setReadBufferSize(kSocketBuffer);
        Client client;
        // activity_ is a counter that only grows, so a larger value means more recent activity.
        client.lastActive = ++activity_;
        clients_.emplace(socket, client);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        emit clientsChanged(clientCount());
        // Data that arrived before readyRead was connected is served at once.
        if (socket->bytesAvailable() > 0) serve(socket);
    }
}

void RigServer::closeLongestIdle() {
    auto idlest = clients_.end();
    // The client with the smallest lastActive is the longest idle.
    for (auto it = clients_.begin(); it != clients_.end(); ++it)
        if (idlest == clients_.end() || it->second.lastActive < idlest->second.lastActive)
            idlest = it;
    if (idlest == clients_.end()) return;
    QTcpSocket* socket = idlest->first;
    clients_.erase(idlest);
    // Dropping the socket from turns_ keeps takeTurn from looking it up later.
    turns_.removeAll(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void RigServer::forget(QTcpSocket* socket) {
    // Removed once the signal that reported it has returned.
    QTimer::singleShot(0, this, [this, socket] {
        turns_.removeAll(socket);
        // If stop or closeLongestIdle already removed the client, nothing is deleted or emitted
        // twice.
        if (clients_.erase(socket) > 0) {
            socket->deleteLater();
            emit clientsChanged(clientCount());
        }
    });
    socket->disconnect(this);
}

void RigServer::serve(QTcpSocket* socket) {
    auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    Client& c = found->second;
    // While a change waits, nothing more is read, so the client's later lines keep their order
    // behind it.
    if (c.waiting) return;  // its change waits for its turn; the rest after it
    for (;;) {
        const qsizetype end = c.buffer.indexOf('\n');
        if (end < 0) {
            if (socket->bytesAvailable() <= 0) return;
            QByteArray more = socket->read(kReadChunk);
            c.lastActive = ++activity_;
            // Bytes are dropped up to the end of an overlong line, which is answered with
            // kBadLine.
            if (c.discarding) {
                const qsizetype lineEnd = more.indexOf('\n');
                if (lineEnd < 0) continue;
                c.discarding = false;
                socket->write(kBadLine);
                more.remove(0, lineEnd + 1);
            }
            c.buffer += more;
            // A buffer past MaxLineLength with no newline is cleared, and the client is marked
            // discarding.
            if (c.buffer.indexOf('\n') < 0 && c.buffer.size() > MaxLineLength) {
                c.buffer.clear();
                c.discarding = true;
            }
            continue;
        }
        // Overlong lines are not parsed; answerLine answers them with kBadLine.
        if (end <= MaxLineLength &&
            RigResponder::ChangesReceiver(ParseRigLine(c.buffer.left(end)))) {
            c.waiting = true;
            turns_.append(socket);
            scheduleTurn();
            return;
        }
        // A false return means the client asked to quit, so its remaining input is left unread.
        if (!answerLine(socket, c, end)) return;
    }
}

bool RigServer::answerLine(QTcpSocket* socket, Client& c, qsizetype end) {
    if (end > MaxLineLength) {
        // The line and its newline are removed so the next line starts the buffer.
        c.buffer.remove(0, end + 1);
        socket->write(kBadLine);
        return true;
    }
    const RigAnswer answer = responder_.answer(c.buffer.left(end));
    c.buffer.remove(0, end + 1);
    socket->write(answer.text);
    if (answer.close) {
        socket->disconnectFromHost();
        return false;
    }
    return true;
}

void RigServer::scheduleTurn() {
    // The timer is started only if something waits and it is not already running.
    if (!turns_.isEmpty() && !turn_->isActive()) turn_->start();
}

void RigServer::takeTurn() {
    // Whatever holds the link now lets it go with free(), which brings the next turn.
    if (control_.guard().busy()) return;
    while (!turns_.isEmpty()) {
        QTcpSocket* socket = turns_.takeFirst();
        auto found = clients_.find(socket);
        // Clients that went away while queued are skipped.
        if (found == clients_.end()) continue;
        Client& c = found->second;
        c.waiting = false;
        // The buffer has not changed while the client waited, so its first line is still the
        // change. After answering it, serve continues with the following lines, which may queue
        // again.
        if (answerLine(socket, c, c.buffer.indexOf('\n'))) serve(socket);
        // Only one change is made per timer tick.
        break;
    }
    // The timer is restarted for any changes still queued.
    scheduleTurn();
}

}  // namespace orvane
