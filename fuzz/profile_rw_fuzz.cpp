// Profile alone, fast: any file, then a read and a write of any section and key, which must
// read back as written and change nothing more when written again.
// Input: the file, the separator, a section, the separator, a key, the separator, a value.

#include "fuzz_input.h"
#include "platform/profile.h"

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
    const QString section = QString::fromLatin1(parts[1]);
    const QString key = QString::fromLatin1(parts[2]);
    const QString value = QString::fromLatin1(parts[3]);

    MemoryProfile profile(parts[0]);
    const int size8 = 1 + static_cast<int>(parts[3].size() % 300);
    const QString read = profile.readString(section, key, value, size8);
    ORVANE_FUZZ_CHECK(read.size() < size8);
    const std::optional<QString> present = profile.readValue(section, key);
    const int number = profile.readInt(section, key, 12345);
    // A missing key and an empty value both give the default.
    if (!present || present->isEmpty()) ORVANE_FUZZ_CHECK(number == 12345);

    if (profile.writeString(section, key, value)) {
        const QByteArray once = profile.contents();
        const std::optional<QString> back = profile.readValue(section, key, 1 << 20);
        ORVANE_FUZZ_CHECK(back.has_value());
        ORVANE_FUZZ_CHECK(back->toLatin1() ==
                          profile_text::cutAndUnquote(TrimBlanksAndTabs(parts[3]), 1 << 20));
        ORVANE_FUZZ_CHECK(profile.writeString(section, key, value));
        ORVANE_FUZZ_CHECK(profile.contents() == once);
    }
    return 0;
}
