#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// A pseudo-terminal in raw mode whose slave side stands in for the receiver's serial device.
// The slave is held open here as well, so that the master never sees a hang-up while no
// client has the device open.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens the pair; on failure returns false with a message in error.
    bool open(QString* error);
    int masterFd() const { return master_; }
    QByteArray slavePath() const { return slavePath_; }

    // Makes linkPath a symbolic link to the slave device. An old symbolic link there is
    // replaced; any other file is left alone and refused.
    bool makeLink(const QByteArray& linkPath, QString* error);
    // Removes the link made by makeLink when it still points at this slave.
    void removeLink();

private:
    int master_ = -1;
    int slave_ = -1;
    QByteArray slavePath_;
    QByteArray linkPath_;
};

}  // namespace orvane
