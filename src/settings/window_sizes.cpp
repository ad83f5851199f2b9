/*
 * Gives each list window a default size in pixels and stores its width and height in section
 * WINDOWS, under keys formed from the window's prefix plus X or Y. ReadWindowSize starts from the
 * default and replaces each value with a stored one that is at least 1. The band plan and
 * frequency list keep a fixed default width, so only their height is read back, although
 * WriteWindowSize stores both keys for every window.
 */
#include "settings/window_sizes.h"

#include "platform/profile.h"
#include "settings/profile_keys.h"

#include <cmath>

namespace orvane {

namespace {

constexpr int kSizeWidth = 3;

int Inches(double inches, double pixelsPerInch) {
    // Rounded to the nearest pixel: 6.7 inches at 96 per inch is 643.2, giving 643, and 2.1 inches
    // is 201.6, giving 202.
    return static_cast<int>(std::lround(inches * pixelsPerInch));
}

bool ReadsWidth(ListWindow window) {
    return window != ListWindow::BandPlan && window != ListWindow::FreqList;
}

bool ReadsOnlyWithFile(ListWindow window) {
    return window == ListWindow::StatList1 || window == ListWindow::StatList2 ||
           window == ListWindow::StatList3;
}

int ReadSizeKey(const Profile& profile, const QString& key, int def) {
    const int value = ReadShortKey(profile, kWindowsSection, key, def);
    // A stored 0 or negative size falls back to the default.
    return value >= 1 ? value : def;
}

}  // namespace

QString WindowKeyPrefix(ListWindow window) {
    switch (window) {
        case ListWindow::BandPlan:
            return QStringLiteral("BANDPLAN");
        case ListWindow::LogList:
            return QStringLiteral("LOGLIST");
        case ListWindow::DxList:
            return QStringLiteral("DXLIST");
        case ListWindow::MemList:
            return QStringLiteral("MEMLIST");
        case ListWindow::SkedList:
            return QStringLiteral("SKEDLIST");
        case ListWindow::FullList:
            return QStringLiteral("FULLLIST");
        case ListWindow::StatList1:
            return QStringLiteral("STATLIST1");
        case ListWindow::StatList2:
            return QStringLiteral("STATLIST2");
        case ListWindow::StatList3:
            return QStringLiteral("STATLIST3");
        case ListWindow::FreqList:
            return QStringLiteral("FREQLIST");
    }
    // Reached only for a value outside the enumeration, giving an empty prefix.
    return {};
}

WindowSize DefaultWindowSize(ListWindow window, double pixelsPerInch) {
    double width = 6.7;
    double height = 2.1;
    if (window == ListWindow::SkedList) width = 3.7;
    // Runs after the schedule-list check, so this width wins for the band plan and frequency list;
    // at 96 per inch the frequency list is 211 by 480 pixels.
    if (!ReadsWidth(window)) width = 2.2;
    if (window == ListWindow::FreqList) height = 5.0;
    return {Inches(width, pixelsPerInch), Inches(height, pixelsPerInch)};
}

WindowSize ReadWindowSize(const Profile& profile, ListWindow window, double pixelsPerInch) {
    WindowSize size = DefaultWindowSize(window, pixelsPerInch);
    // Without a file, the station lists keep their defaults and no key is read.
    if (ReadsOnlyWithFile(window) && !profile.exists()) return size;
    const QString prefix = WindowKeyPrefix(window);
    if (ReadsWidth(window)) size.width = ReadSizeKey(profile, prefix + 'X', size.width);
    size.height = ReadSizeKey(profile, prefix + 'Y', size.height);
    return size;
}

Result WriteWindowSize(Profile& profile, ListWindow window, WindowSize size) {
    const QString prefix = WindowKeyPrefix(window);
    Result written = WriteIntKey(profile, kWindowsSection, prefix + 'X', size.width, kSizeWidth);
    written &= WriteIntKey(profile, kWindowsSection, prefix + 'Y', size.height, kSizeWidth);
    return written;
}

}  // namespace orvane
