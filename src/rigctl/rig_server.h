#pragma once

#include "platform/result.h"
#include "rigctl/rig_responder.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace orvane {

// Where the server listens and whom it lets in.
struct RigServerConfig {
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 4532;  // rigctld's port; 0 lets the system choose one
    // Addresses or subnets ("192.168.1.0/24") of other computers that may connect when the
    // address is not a loopback one. Loopback clients are always let in.
    QStringList allow;
};

// True when text is an address the server can listen on or an allow-list entry can name
// (an IPv4 or IPv6 address; with subnet set, optionally followed by "/prefix").
bool ValidRigAddress(const QString& text, bool subnet = false);
// The entries of an allow-list text: separated by blanks or commas.
QStringList RigAllowList(const QString& text);

// The rigctld-compatible network server: accepts Hamlib's network clients, keeps a buffer per
// client with a cap on the line length, and answers each complete line through the responder.
// Lines that change the receiver wait while it is busy; the others are answered at once.
class RigServer final : public QObject {
public:
    // The longest request line taken; a longer one is dropped whole and answered "RPRT -1".
    static constexpr int MaxLineLength = 1024;
    // Clients served at once; further connections are closed at once.
    static constexpr int MaxClients = 32;
    // How soon a line that waits for the receiver is tried again (ms).
    static constexpr int RetryMs = 5;

    explicit RigServer(RigControl& control, QObject* parent = nullptr);
    ~RigServer() override;

    // Listens on the address and port; a failure says why in words for the user.
    Result start(const RigServerConfig& config);
    void stop();
    bool listening() const;
    // The port listened on (the one the system chose when started with port 0).
    quint16 port() const;
    int clientCount() const { return int(clients_.size()); }
    RigResponder& responder() { return responder_; }

private:
    struct Client {
        QByteArray buffer;        // bytes of lines not yet answered
        bool discarding = false;  // inside an over-long line: dropped up to its end
    };

    void acceptClients();
    bool admits(const QTcpSocket& socket) const;
    // Answers the client's complete lines until its bytes run out or a change has to wait.
    void serve(QTcpSocket* socket);
    void serveWaiting();
    void forget(QTcpSocket* socket);

    RigControl& control_;
    RigResponder responder_;
    RigServerConfig config_;
    QTcpServer* server_ = nullptr;
    QTimer* retry_ = nullptr;
    std::map<QTcpSocket*, Client> clients_;
};

}  // namespace orvane
