/*
 * Reads, checks and writes the RECORD section and prepares the folder recordings go to.
 * ReadRecordSection starts from the settings it is given and replaces each key that reads well;
 * every key that does not becomes a Result failure gathered in SectionProblems, so one bad key
 * never stops the rest. CheckRecordSettings holds the same limits for values that come from
 * elsewhere, and WriteRecordSection writes nothing the check refuses. The kFormats table links
 * each SoundFormat to its settings word and file extension.
 */
#include "settings/record_settings.h"

#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>
#include <vector>

namespace orvane {

namespace {

constexpr char kRecordSection[] = "RECORD";
constexpr int kRecordTextSize = 256;

struct FormatNames {
    SoundFormat format;
    const char* word;
    const char* extension;
};
// FormatWord, FormatExtension and the FORMAT reader all go through this one table.
constexpr FormatNames kFormats[] = {
    {SoundFormat::Flac, "FLAC", "flac"},
    {SoundFormat::Opus, "OPUS", "opus"},
    {SoundFormat::Wav, "WAV", "wav"},
};

const FormatNames& NamesOf(SoundFormat format) {
    for (const FormatNames& n : kFormats)
        if (n.format == format) return n;
    // A value not in the table falls back to the first entry, FLAC.
    return kFormats[0];
}

bool IsRecordRate(int rate) {
    return std::find(std::begin(kRecordRates), std::end(kRecordRates), rate) !=
           std::end(kRecordRates);
}

QString RateList() {
    QStringList rates;
    for (int r : kRecordRates) rates << QString::number(r);
    return rates.join(QStringLiteral(", "));
}

// Single-key problems carry the subject "RECORD KEY"; SectionProblems::result strips the "RECORD "
// part off again when it merges several.
QString Key(const char* key) {
    return QStringLiteral("RECORD %1").arg(QLatin1String(key));
}

// The value as a whole number, or nothing when it is not one.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    // toInt takes only a whole decimal number within int range: "12.5", "1e3" and a blank value
    // give nothing.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Reads a number key into value: a missing key keeps it; a number outside [low, high] is
// brought into it, text that is no number keeps value; both are reported in problem.
template <typename Problems>
void ReadBoundedKey(const Profile& profile, const char* key, int low, int high, int& value,
                    Problems& problem) {
    // Generic in the collector so only its &= is needed; SectionProblems is the type it is used
    // with.
    const auto text =
        profile.readValue(QLatin1String(kRecordSection), QLatin1String(key), kRecordTextSize);
    if (!text) return;
    const auto number = WholeNumber(*text);
    if (!number) {
        // The message names value as it stood before this key: the default, or whatever the caller
        // had put there.
        problem &= Result::Failure(Key(key), QStringLiteral("\"%1\" is not a number; %2 is used.")
                                                 .arg(*text, QString::number(value)));
        return;
    }
    // Example: PREROLL 500 with high 120 sets value to 120 and reports "500 is outside 0 to 120;
    // 120 is used."
    value = std::clamp(*number, low, high);
    if (value != *number)
        problem &=
            Result::Failure(Key(key), QStringLiteral("%1 is outside %2 to %3; %4 is used.")
                                          .arg(QString::number(*number), QString::number(low),
                                               QString::number(high), QString::number(value)));
}

// Gathers what was done to each key that could not be read as it stood.
class SectionProblems {
public:
    SectionProblems& operator&=(const Result& problem) {
        // Successful results are dropped, so &= with a success changes nothing.
        if (!problem) problems_.push_back(problem);
        return *this;
    }
    Result result() const {
        if (problems_.empty()) return {};
        // A single problem keeps its own subject, "RECORD KEY", and its reason.
        if (problems_.size() == 1) return problems_.front();
        QStringList lines;
        // With several, each subject loses its "RECORD " prefix so the lines read, for example,
        // "RATE: ..." under the one subject RECORD.
        const QString prefix = Key("");
        for (const Result& p : problems_)
            lines << p.subject().mid(prefix.size()) + QStringLiteral(": ") + p.reason();
        return Result::Failure(QLatin1String(kRecordSection), lines.join(QLatin1Char('\n')));
    }

private:
    std::vector<Result> problems_;
};

}  // namespace

QString FormatWord(SoundFormat format) {
    return QLatin1String(NamesOf(format).word);
}

QString FormatExtension(SoundFormat format) {
    return QLatin1String(NamesOf(format).extension);
}

Result ReadRecordSection(const Profile& profile, RecordSettings& s) {
    const QString section = QLatin1String(kRecordSection);
    SectionProblems problem;
    // The caller's device is the default, so a missing DEVICE keeps it.
    s.device = profile.readString(section, QStringLiteral("DEVICE"), s.device, kRecordTextSize);
    if (const auto word = profile.readValue(section, QStringLiteral("FORMAT"), kRecordTextSize)) {
        bool known = false;
        for (const FormatNames& n : kFormats) {
            // Matching ignores case, so "flac" selects FLAC; the three words differ, so at most
            // one entry matches.
            if (word->compare(QLatin1String(n.word), Qt::CaseInsensitive) == 0) {
                s.format = n.format;
                known = true;
            }
        }
        if (!known)
            problem &= Result::Failure(Key("FORMAT"),
                                       QStringLiteral("\"%1\" is no format (FLAC, OPUS or WAV); "
                                                      "%2 is used.")
                                           .arg(*word, FormatWord(s.format)));
    }
    if (const auto text = profile.readValue(section, QStringLiteral("RATE"), kRecordTextSize)) {
        const auto rate = WholeNumber(*text);
        // Only a rate listed in kRecordRates is taken; "44100" is refused and s.rate stays as it
        // was.
        if (rate && IsRecordRate(*rate))
            s.rate = *rate;
        else
            problem &= Result::Failure(Key("RATE"),
                                       QStringLiteral("\"%1\" is not one of the rates %2; %3 is "
                                                      "used.")
                                           .arg(*text, RateList(), QString::number(s.rate)));
    }
    if (const auto folder = profile.readValue(section, QStringLiteral("FOLDER"), kRecordTextSize)) {
        // A blank FOLDER is refused, but a non-blank one is stored exactly as read, surrounding
        // blanks included.
        if (folder->trimmed().isEmpty())
            problem &= Result::Failure(
                Key("FOLDER"), QStringLiteral("No folder is named; %1 is used.").arg(s.folder));
        else
            s.folder = *folder;
    }
    ReadBoundedKey(profile, "PREROLL", 0, kPrerollMaxSeconds, s.preroll, problem);
    ReadBoundedKey(profile, "MINFREE", 0, kMinFreeMaxMb, s.minFreeMb, problem);
    return problem.result();
}

Result PrepareRecordingFolder(const QString& folder) {
    const QFileInfo info(folder);
    // A file already at that path is refused; an existing folder goes straight on to the write
    // test.
    if (info.exists() && !info.isDir())
        return Result::Failure(folder, QStringLiteral("This is a file, not a folder."));
    if (!info.exists() && !QDir().mkpath(folder)) {
        // The nearest folder that is there says why the rest could not be made.
        QFileInfo parent(info.absolutePath());
        // Walks up until a path exists or the root is reached, where a path is its own parent and
        // the loop stops.
        while (!parent.exists() && parent.absoluteFilePath() != parent.absolutePath())
            parent.setFile(parent.absolutePath());
        QString why = QStringLiteral("The folder could not be made");
        // A file in the way and a folder that takes no new entries get their own reasons;
        // otherwise the message simply ends.
        if (parent.exists() && !parent.isDir())
            why += QStringLiteral(": %1 is a file.")
                       .arg(QDir::toNativeSeparators(parent.absoluteFilePath()));
        else if (parent.exists())
            why += QStringLiteral(": no new folder may be made in %1.")
                       .arg(QDir::toNativeSeparators(parent.absoluteFilePath()));
        else
            why += QLatin1Char('.');
        return Result::Failure(folder, why);
    }
    // Creating a uniquely named file is the write test; QTemporaryFile removes it again when probe
    // goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("orvane-XXXXXX.tmp")));
    if (!probe.open())
        return Result::Failure(folder, QStringLiteral("Files cannot be written in this folder: ") +
                                           probe.errorString());
    return {};
}

Result CheckRecordSettings(const RecordSettings& s) {
    // Checks run in this order and only the first failure is returned; device and format are not
    // checked.
    if (!IsRecordRate(s.rate))
        return Result::Failure(Key("RATE"), QStringLiteral("The rate must be one of %1 samples a "
                                                           "second.")
                                                .arg(RateList()));
    if (s.folder.trimmed().isEmpty())
        return Result::Failure(Key("FOLDER"),
                               QStringLiteral("Name the folder the recordings go to."));
    if (s.preroll < 0 || s.preroll > kPrerollMaxSeconds)
        return Result::Failure(Key("PREROLL"),
                               QStringLiteral("The seconds kept before a start must be 0 to %1.")
                                   .arg(kPrerollMaxSeconds));
    if (s.minFreeMb < 0 || s.minFreeMb > kMinFreeMaxMb)
        return Result::Failure(
            Key("MINFREE"),
            QStringLiteral("The free space to keep must be 0 to %1 MB.").arg(kMinFreeMaxMb));
    return {};
}

Result WriteRecordSection(Profile& profile, const RecordSettings& s) {
    // Checking first means a refused value leaves the whole section unwritten.
    if (Result checked = CheckRecordSettings(s); !checked) return checked;
    const QString section = QLatin1String(kRecordSection);
    // Each writeString call runs even after an earlier one fails; written combines their Results
    // through &=.
    Result written = profile.writeString(section, QStringLiteral("DEVICE"), s.device);
    written &= profile.writeString(section, QStringLiteral("FORMAT"), FormatWord(s.format));
    written &= profile.writeString(section, QStringLiteral("RATE"), QString::number(s.rate));
    written &= profile.writeString(section, QStringLiteral("FOLDER"), s.folder);
    written &= profile.writeString(section, QStringLiteral("PREROLL"), QString::number(s.preroll));
    written &=
        profile.writeString(section, QStringLiteral("MINFREE"), QString::number(s.minFreeMb));
    return written;
}

}  // namespace orvane
