#pragma once

#include "platform/result.h"
#include "rigctl/rig_responder.h"

#include <QByteArray>
#include <QList>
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
// Lines that only read are answered at once. Lines that change the receiver wait for the link
// to be free and take turns: one change of one client at a time, the clients in the order they
// asked, and back to the event loop after each so that the panel's own controls go first.
class RigServer final : public QObject {
    Q_OBJECT
public:
    // The longest request line taken; a longer one is dropped whole and answered "RPRT -1".
    static constexpr int MaxLineLength = 1024;
    // Clients served at once; a further connection closes the one idle longest.
    static constexpr int MaxClients = 32;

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

signals:
    // A client came or went.
    void clientsChanged(int count);

private:
    struct Client {
        QByteArray buffer;        // bytes of lines not yet answered
        bool discarding = false;  // inside an over-long line: dropped up to its end
        bool waiting = false;     // its next line changes the receiver and waits for its turn
        quint64 lastActive = 0;   // the activity count when it last sent something
    };

    void acceptClients();
    bool admits(const QTcpSocket& socket) const;
    // Makes room for one more client by closing the one that has been idle longest.
    void closeLongestIdle();
    // Answers the client's complete lines until its bytes run out or it reaches a change,
    // which then waits for its turn.
    void serve(QTcpSocket* socket);
    // Makes the change of the client whose turn it is, when the link is free.
    void takeTurn();
    void scheduleTurn();
    void forget(QTcpSocket* socket);
    // Answers the client's first line, which is complete; false when the client asked to close.
    bool answerLine(QTcpSocket* socket, Client& c, qsizetype end);

    RigControl& control_;
    RigResponder responder_;
    RigServerConfig config_;
    QTcpServer* server_ = nullptr;
    QTimer* turn_ = nullptr;
    quint64 activity_ = 0;  // counts what the clients send, to find the one idle longest
    std::map<QTcpSocket*, Client> clients_;
    QList<QTcpSocket*> turns_;  // clients with a change waiting, in the order they asked
};

}  // namespace orvane
