#pragma once

namespace orvane {

// The state of the serial link to the receiver, shared by everything that talks to it.
struct LinkState {
    int portHandle = -1;  // negative while closed (the opening error when it failed)
    int linkDown = 0;     // 1 = no usable link; 0 = link up
    bool dsr = true;      // last DSR level seen by the poll
    bool dcd = false;     // last carrier-detect level seen by the poll

    bool isOpen() const { return portHandle >= 0; }
    bool isUp() const { return portHandle >= 0 && linkDown == 0; }
};

// Opening errors kept in the port handle, after the classic driver's codes.
namespace OpenError {
inline constexpr int BadPort = -1;  // no such port number
inline constexpr int Open = -2;     // the device could not be opened
}  // namespace OpenError

}  // namespace orvane
