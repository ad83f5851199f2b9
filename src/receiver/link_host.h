#pragma once

namespace orvane {

// What the serial link asks of the window it works for: the busy cursor during an exchange,
// and the warning beep after a failed one. The main window implements it; tests record it.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    virtual void BusyCursor(bool on) = 0;
    virtual void Beep() = 0;
};

// A host that does nothing, for tools and tests that do not care.
class QuietLinkHost final : public LinkHost {
public:
    void BusyCursor(bool) override {}
    void Beep() override {}
};

}  // namespace orvane
