#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace orvane {

// The program's local socket: a second instance finds it and stops, and other programs of the
// same user may send it the few command numbers it accepts. The socket is private to the
// user, and anything but a well-formed accepted command is dropped.
class LocalChannel final : public QObject {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(int number)>;

    // name: "Orvane"; accepted: the command numbers taken from other programs.
    LocalChannel(const QString& name, QList<int> accepted, QObject* parent = nullptr);
    ~LocalChannel() override;

    // Whether another instance already listens under this name.
    static bool AnotherInstanceRuns(const QString& name);
    // Starts listening; false when the name is taken or the socket cannot be made.
    bool listen();
    void setHandler(CommandHandler handler) { handler_ = std::move(handler); }

    // Sends one command number to the program listening under name; true when delivered.
    static bool Send(const QString& name, int number, const QString& text = QString());

    // The command number in one message line ("2005\n"), or 0 when it is not well formed.
    static int ParseMessage(const QByteArray& line);

private:
    void acceptConnection();

    QString name_;
    QList<int> accepted_;
    QLocalServer* server_;
    CommandHandler handler_;
};

// The socket name made private to the user running the program.
QString UserSocketName(const QString& name);

}  // namespace orvane
