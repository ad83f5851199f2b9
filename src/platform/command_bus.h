#pragma once

#include <QtGlobal>

namespace orvane {

// The main window's command entry: child windows and the receiver layer ask it to act by
// command number (1964 refreshes the panel, 1220 passes a key to the keypad, ...). The call
// runs the action at once, before it returns.
class CommandBus {
public:
    virtual ~CommandBus() = default;
    virtual void Command(int number, qint64 param) = 0;
};

// Command numbers used across windows.
namespace Cmd {
inline constexpr int Refresh = 1964;
}  // namespace Cmd

}  // namespace orvane
