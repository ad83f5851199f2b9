/*
 * Registers Qt font substitutions so that the two Windows face names resolve through one ordered
 * list of narrow sans serif families.
 */
#include "common/font_substitutes.h"

#include <QFont>
#include <QStringList>

namespace orvane {

void InstallFontSubstitutes() {
    const QStringList narrowSans{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                 QStringLiteral("Helvetica")};
    // Both names get the same list, and Qt tries its families in order.
    for (const char* windowsName : {"MS Sans Serif", "Helv"})
        QFont::insertSubstitutions(QString::fromLatin1(windowsName), narrowSans);
}

}  // namespace orvane
