#pragma once

#include <QObject>

namespace orvane {

// What holds the link to the receiver.
enum class LinkUse {
    Exchange,      // one command and its reply
    Panel,         // the panel's refresh and its own controls
    Poll,          // the panel's 100 ms poll of the lines and clock: no wait cursor
    ReceiverScan,  // a refresh while the receiver scans by itself: no wait cursor
    ProgramScan,   // a step of the program's own scan
    Capture,       // reading the receiver's memory channels
    Fill,          // writing memory channels into the receiver
    Network,       // a change asked for by a network client
    BandScan,      // a step of the band sweep: no wait cursor
};

// The link's busy state, one for the link: everything that talks to the receiver holds it
// through a LinkBusy while it does, so that the others wait for free(). The wait cursor
// follows it (never while the program's own scan runs, which leaves the cursor alone).
class LinkGuard final : public QObject {
    Q_OBJECT
public:
    bool busy() const { return holds_ > 0; }
    // The outermost holder while busy.
    LinkUse holder() const { return holder_; }
    // While set, being busy shows no wait cursor.
    void setQuiet(bool quiet);
    bool cursorShown() const { return shown_; }

signals:
    // Something took the link for a use (every holder, the nested ones too).
    void taken(LinkUse use);
    // The wait cursor should be shown or taken away.
    void cursorChanged(bool shown);
    // The last holder let go: whoever waits for the receiver may go now.
    void free();

private:
    friend class LinkBusy;
    void take(LinkUse use);
    void release(LinkUse use);
    void showCursor();

    int holds_ = 0;
    int loud_ = 0;  // holders that show the wait cursor
    bool quiet_ = false;
    bool shown_ = false;
    LinkUse holder_ = LinkUse::Exchange;
};

// Holds the link busy for the life of the object.
class LinkBusy {
public:
    LinkBusy(LinkGuard& guard, LinkUse use) : guard_(guard), use_(use) { guard_.take(use_); }
    ~LinkBusy() { guard_.release(use_); }
    LinkBusy(const LinkBusy&) = delete;
    LinkBusy& operator=(const LinkBusy&) = delete;

private:
    LinkGuard& guard_;
    LinkUse use_;
};

}  // namespace orvane
