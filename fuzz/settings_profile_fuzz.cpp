// ORVSET.INI through Profile and the settings loader, and Profile's writes read back.
// Input: the file, the separator, a section, the separator, a key, the separator, a value.

#include "fuzz_input.h"
#include "platform/profile.h"
#include "settings/panel_lists.h"
#include "settings/settings.h"
#include "settings/timers.h"
#include "settings/window_sizes.h"

namespace {

QByteArray TrimBlanksAndTabs(QByteArray s) {
    while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t')) s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t')) s.chop(1);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 4);
    const MemoryProfile file(parts[0]);

    Settings settings;
    LoadSettings(file, settings);
    settings.log = ReadLogSection(file);
    LoadTimers(file, settings.timers);
    const PanelList steps = LoadStepList(file);
    const PanelList offsets = LoadOffsetList(file);
    for (int w = static_cast<int>(ListWindow::BandPlan);
         w <= static_cast<int>(ListWindow::FreqList); ++w)
        (void)ReadWindowSize(file, static_cast<ListWindow>(w), 96.0);
    (void)ReadWindowPosition(file);
    (void)ReadDatabaseStamp(file);

    // What the Options dialog's OK writes back reads back the same.
    MemoryProfile rewritten(parts[0]);
    ORVANE_FUZZ_CHECK(WriteOptionsOk(rewritten, settings).ok());
    Settings again;
    LoadSettings(rewritten, again);
    ORVANE_FUZZ_CHECK(again.radio == settings.radio && again.port == settings.port &&
                      again.scanDelay == settings.scanDelay &&
                      ReadLogSection(rewritten) == settings.log);

    // A key that Profile takes reads back as the value written (trimmed and unquoted).
    MemoryProfile target(parts[0]);
    const QString section = QString::fromLatin1(parts[1]);
    const QString key = QString::fromLatin1(parts[2]);
    const QString value = QString::fromLatin1(parts[3]);
    if (target.writeString(section, key, value)) {
        const std::optional<QString> read = target.readValue(section, key, 1 << 20);
        ORVANE_FUZZ_CHECK(read.has_value());
        const QByteArray expected =
            profile_text::cutAndUnquote(TrimBlanksAndTabs(parts[3]), 1 << 20);
        ORVANE_FUZZ_CHECK(read->toLatin1() == expected);
    }
    return 0;
}
