#include "platform/program_version.h"

namespace orvane {

QString ProgramVersion() {
    return QStringLiteral(ORVANE_VERSION);
}

QString VersionLine(const QString& program) {
    return program + QStringLiteral(" (Orvane) ") + ProgramVersion();
}

}  // namespace orvane
