#pragma once

#include "platform/platform_version.h"

namespace orvane {

// The two drawing styles of the panel controls: the flat Windows 3.1 look and the bevelled
// Windows 95 look.
enum class ControlLook { Windows31, Windows95 };

// Below version 3.8 the controls draw as on Windows 3.1, from 3.8 on as on Windows 95.
constexpr ControlLook LookForVersion(double platformVersion) {
    return platformVersion < 3.8 ? ControlLook::Windows31 : ControlLook::Windows95;
}

}  // namespace orvane
