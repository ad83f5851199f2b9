#pragma once

#include <QString>

namespace orvane::comdeck {

// The program's own texts: title, messages and the facts of its version record.
namespace text {

inline const QString kTitle = QStringLiteral("16-Bit Serial Control Panel");

inline const QString kConfirmCaption = QStringLiteral("Changing Serial Parameters");
inline const QString kConfirm = QStringLiteral(
    "WARNING:  This will change the parameters for the selected serial port.  You may need to "
    "restart Windows for it to take effect.  Do you want to continue?");

inline const QString kHelpCaption = QStringLiteral("16-Bit Serial Control Panel Mini-Help");
// Eight lines separated by a carriage return alone; the explanations of the last four lines
// start in column 15.
inline const QString kHelp = QStringLiteral(
    " Comm Port: Serial port number.\r"
    " Driver: 16-bit serial comms driver.\r"
    " Settings: Normal serial port settings.\r"
    " Advanced Settings:\r"
    "    IRQ:      Interrupt number.\r"
    "    Address:  I/O address.\r"
    "    Clashing: IRQ clash handling.\r"
    "    FIFO:     FIFO buffer used?");

// A clash value that is not a whole number.
inline QString NotAnInteger(const QString& value) {
    return QStringLiteral("'%1' is not a valid integer value").arg(value);
}

// A write refused by a settings file; the writes before it were made, the rest were not.
inline QString WriteFailed(const QString& section, const QString& key, const QString& path) {
    return QStringLiteral(
               "Could not write %1 in section [%2] of %3.  The settings before it were saved; "
               "this one and those after it were not.  Check that the file and its folder can "
               "be written.")
        .arg(key, section, path);
}

}  // namespace text

// The program's version record; main() hands it to the application object and the desktop
// entry repeats it.
namespace version {
inline constexpr const char* kModuleName = "COMDECK";
inline constexpr const char* kFileName = "comdeck";
inline constexpr const char* kComment = "16-Bit Serial Control Panel";
inline constexpr const char* kFileDescription = "Edits 16-bit serial parameters";
inline constexpr const char* kFileVersion = "1.00";
inline constexpr const char* kProductVersion = "3.00";
inline constexpr const char* kBuildNote = "Formal release";
inline constexpr const char* kProductName = "Orvane for Windows";
inline constexpr const char* kCompanyName = "Larkfen";
}  // namespace version

}  // namespace orvane::comdeck
