#include "memories/channel_interchange.h"

#include "common/text.h"
#include "memories/memory_edit.h"
#include "memories/memory_entry.h"
#include "memories/memory_file.h"

#include <QHash>

#include <array>
#include <cmath>
#include <optional>

namespace orvane {

namespace {

constexpr double kKHzPerMHz = 1000.0;
constexpr double kHzPerKHz = 1000.0;
// The receiver's mode codes.
constexpr int kListModeAm = 0;
constexpr int kListModeFm = 1;
constexpr int kListModeCw = 2;
constexpr int kListModeRtty = 3;
constexpr int kListModeLsb = 4;
constexpr int kListModeUsb = 5;
// The receiver's bandwidth codes and their widths in Hz.
constexpr std::array<int, 6> kBandwidthHz = {12000, 6000, 4000, 2300, 1800, 500};
constexpr int kBwWide = 0;
constexpr int kBwAm = 1;
constexpr int kBwSsb = 3;
constexpr int kBwCw = 5;
// Notch code "off".
constexpr int kListNotchOff = 1;
// Above this the R8A keeps a channel in MHz.
constexpr double kHfTopKHz = 30000.0;
const char kGqrxTag[] = "Orvane";

const char* const kChirpModes[] = {"AM", "FM", "CW", "RTTY", "LSB", "USB"};
const char* const kGqrxModes[] = {"AM", "Narrow FM", "CW-U", "USB", "LSB", "USB"};

QStringList ChirpHeader() {
    return {
        QStringLiteral("Location"),     QStringLiteral("Name"),      QStringLiteral("Frequency"),
        QStringLiteral("Duplex"),       QStringLiteral("Offset"),    QStringLiteral("Tone"),
        QStringLiteral("rToneFreq"),    QStringLiteral("cToneFreq"), QStringLiteral("DtcsCode"),
        QStringLiteral("DtcsPolarity"), QStringLiteral("Mode"),      QStringLiteral("TStep"),
        QStringLiteral("Skip"),         QStringLiteral("Comment"),   QStringLiteral("URCALL"),
        QStringLiteral("RPT1CALL"),     QStringLiteral("RPT2CALL"),  QStringLiteral("DVCODE")};
}

QString NotesOf(const ChannelSettings& s) {
    return QString::fromLatin1(s.notes).trimmed();
}

// The settings a channel gets for a frequency and mode read from another program.
ChannelSettings ImportedChannel(double kHz, int mode, ReceiverModel model) {
    ChannelSettings s;
    s.frequency = kHz;
    s.unit = model == ReceiverModel::R8A && kHz <= kHfTopKHz ? 1 : 2;
    s.mode = mode;
    s.notch = kListNotchOff;
    s.bw = mode == kListModeFm   ? kBwWide
           : mode == kListModeCw ? kBwCw
           : mode == kListModeAm ? kBwAm
                                 : kBwSsb;
    return s;
}

// The bandwidth code nearest to a width in Hz.
int NearestBandwidth(double hz) {
    int best = kBwAm;
    double distance = -1;
    for (size_t i = 0; i < kBandwidthHz.size(); ++i) {
        const double d = std::abs(kBandwidthHz[i] - hz);
        if (distance < 0 || d < distance) {
            distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Notes as an entry keeps them: Latin-1, no tab or line break, cut to what the entry holds.
QByteArray EntryNotes(const QString& text) {
    QString notes = text.simplified();
    return notes.toLatin1();
}

// The lines of an import, or an error when the bytes are no text list at all.
bool ChannelFileLines(const QByteArray& text, const char* what, QList<QByteArray>& lines,
                      QString& error) {
    if (text.trimmed().isEmpty()) {
        error = QStringLiteral("The file is empty: it holds no %1.").arg(QLatin1String(what));
        return false;
    }
    if (text.size() > kMaxChannelFile) {
        error = QStringLiteral("The file is larger than %1 bytes: it is no %2.")
                    .arg(kMaxChannelFile)
                    .arg(QLatin1String(what));
        return false;
    }
    if (text.contains('\0')) {
        error = QStringLiteral("The file is not text (it holds zero bytes): it is no %1.")
                    .arg(QLatin1String(what));
        return false;
    }
    lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].endsWith('\r')) lines[i].chop(1);
        if (lines[i].size() > kMaxChannelLine) {
            error = QStringLiteral("Line %1 is longer than %2 characters: the file is no %3.")
                        .arg(i + 1)
                        .arg(kMaxChannelLine)
                        .arg(QLatin1String(what));
            return false;
        }
    }
    return true;
}

// UTF-8 when the bytes are valid UTF-8, else Latin-1 (older lists).
QString Decoded(const QByteArray& line) {
    QString text = QString::fromUtf8(line);
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(line);
    return text;
}

QString LineProblem(qsizetype index, const QString& what) {
    return QStringLiteral("line %1: %2").arg(QString::number(index + 1), what);
}

// The frequency check both imports make; a message when it does not fit.
std::optional<QString> FrequencyProblem(double kHz) {
    if (!std::isfinite(kHz) || !memory_edit::LegalFrequency(kHz))
        return QStringLiteral(
                   "the frequency %1 kHz is outside the receiver's ranges (100-30000, "
                   "35000-55000, 108000-174000 kHz)")
            .arg(QString::number(kHz, 'f', 3));
    return std::nullopt;
}

}  // namespace

QStringList SplitCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

QByteArray ChirpExport(const MemoryTable& table, ReceiverModel model) {
    QString out = ChirpHeader().join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int channel = 0; channel < LoopChannels(model); ++channel) {
        if (!table.programmed(channel)) continue;
        const ChannelSettings s = memory_entry::Decode(table.entry(channel));
        const int mode = s.mode >= kListModeAm && s.mode <= kListModeUsb ? s.mode : kListModeAm;
        const QStringList row = {QString::number(channel),
                                 CsvField(NotesOf(s)),
                                 QString::number(s.frequency / kKHzPerMHz, 'f', 6),
                                 QString(),
                                 QStringLiteral("0.000000"),
                                 QString(),
                                 QStringLiteral("88.5"),
                                 QStringLiteral("88.5"),
                                 QStringLiteral("023"),
                                 QStringLiteral("NN"),
                                 QLatin1String(kChirpModes[mode]),
                                 QStringLiteral("5.00"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString()};
        out += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray GqrxExport(const MemoryTable& table, ReceiverModel model) {
    QString out = QStringLiteral("# Tag name          ;  color\n");
    out += QStringLiteral("%1; #c0c0c0\n\n").arg(QString::fromLatin1(kGqrxTag).leftJustified(20));
    out += QStringLiteral(
        "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n");
    for (int channel = 0; channel < LoopChannels(model); ++channel) {
        if (!table.programmed(channel)) continue;
        const ChannelSettings s = memory_entry::Decode(table.entry(channel));
        const int mode = s.mode >= kListModeAm && s.mode <= kListModeUsb ? s.mode : kListModeAm;
        QString name = NotesOf(s);
        name.replace(QLatin1Char(';'), QLatin1Char(','));
        if (name.isEmpty())
            name = QStringLiteral("Channel ") + memory_entry::ChannelText(channel, model);
        const QString modulation = mode == kListModeAm && s.sync ? QStringLiteral("AM-Sync")
                                                                 : QLatin1String(kGqrxModes[mode]);
        // FM and CW have their filter by the mode.
        int bw = s.bw >= 0 && s.bw < static_cast<int>(kBandwidthHz.size()) ? s.bw : kBwAm;
        if (mode == kListModeFm) bw = kBwWide;
        if (mode == kListModeCw) bw = kBwCw;
        out += QStringLiteral("%1; %2; %3; %4; %5\n")
                   .arg(QString::number(std::llround(s.frequency * kHzPerKHz)).rightJustified(12),
                        name.leftJustified(25), modulation.leftJustified(20),
                        QString::number(kBandwidthHz[static_cast<size_t>(bw)]).rightJustified(10),
                        QLatin1String(kGqrxTag));
    }
    return out.toUtf8();
}

ChannelImport ChirpImport(const QByteArray& text, ReceiverModel model) {
    ChannelImport result;
    QList<QByteArray> lines;
    if (!ChannelFileLines(text, "CHIRP channel list", lines, result.error)) return result;
    qsizetype headerAt = -1;
    QHash<QString, int> column;
    for (qsizetype i = 0; i < lines.size() && headerAt < 0; ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        const QStringList names = SplitCsvLine(Decoded(lines[i]));
        for (int c = 0; c < names.size(); ++c) column.insert(names[c].trimmed().toLower(), c);
        headerAt = i;
    }
    for (const char* needed : {"location", "frequency", "mode"}) {
        if (!column.contains(QLatin1String(needed))) {
            result.error =
                QStringLiteral(
                    "The first line holds no column \"%1\": the file is no CHIRP channel list "
                    "(its first line names the columns Location,Name,Frequency,...,Mode,...).")
                    .arg(QString::fromLatin1(needed).left(1).toUpper() +
                         QString::fromLatin1(needed).mid(1));
            return result;
        }
    }
    const int channels = LoopChannels(model);
    const auto field = [&](const QStringList& f, const char* name) {
        const int c = column.value(QLatin1String(name), -1);
        return c >= 0 && c < f.size() ? f[c].trimmed() : QString();
    };
    QHash<int, qsizetype> taken;
    for (qsizetype i = headerAt + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        const QStringList f = SplitCsvLine(Decoded(lines[i]));
        bool ok = false;
        const int channel = field(f, "location").toInt(&ok);
        if (!ok) {
            result.problems << LineProblem(i, QStringLiteral("the Location \"%1\" is no channel "
                                                             "number")
                                                  .arg(field(f, "location").left(20)));
            continue;
        }
        if (channel < 0 || channel >= channels) {
            result.problems << LineProblem(
                i, QStringLiteral("channel %1 is beyond the receiver's %2 channels (0-%3)")
                       .arg(channel)
                       .arg(channels)
                       .arg(channels - 1));
            continue;
        }
        const double MHz = field(f, "frequency").toDouble(&ok);
        if (!ok) {
            result.problems << LineProblem(i, QStringLiteral("the Frequency \"%1\" is no number")
                                                  .arg(field(f, "frequency").left(20)));
            continue;
        }
        if (const auto problem = FrequencyProblem(MHz * kKHzPerMHz)) {
            result.problems << LineProblem(i, *problem);
            continue;
        }
        const QString modeText = field(f, "mode").toUpper();
        int mode = -1;
        for (int m = kListModeAm; m <= kListModeUsb; ++m)
            if (modeText == QLatin1String(kChirpModes[m])) mode = m;
        if (modeText == QLatin1String("NFM")) mode = kListModeFm;
        if (modeText == QLatin1String("CWR")) mode = kListModeCw;
        if (mode < 0) {
            result.problems << LineProblem(
                i, QStringLiteral("the mode \"%1\" is not one of the receiver's (AM, FM, NFM, CW, "
                                  "RTTY, LSB, USB)")
                       .arg(modeText.left(20)));
            continue;
        }
        if (taken.contains(channel)) {
            result.problems << LineProblem(i, QStringLiteral("channel %1 was given on line %2 "
                                                             "already")
                                                  .arg(channel)
                                                  .arg(taken.value(channel) + 1));
            continue;
        }
        taken.insert(channel, i);
        ChannelSettings s = ImportedChannel(MHz * kKHzPerMHz, mode, model);
        QString notes = field(f, "name");
        const QString comment = field(f, "comment");
        if (!comment.isEmpty())
            notes += (notes.isEmpty() ? QString() : QStringLiteral(" ")) + comment;
        s.notes = EntryNotes(notes);
        result.entries.emplace_back(channel, memory_entry::Build(channel, s, model));
    }
    if (result.entries.empty() && result.problems.isEmpty())
        result.error = QStringLiteral("The file holds no channel below its header line.");
    return result;
}

ChannelImport GqrxImport(const QByteArray& text, ReceiverModel model, const MemoryTable& table) {
    ChannelImport result;
    QList<QByteArray> lines;
    if (!ChannelFileLines(text, "gqrx bookmark list", lines, result.error)) return result;
    const int channels = LoopChannels(model);
    int next = 0;
    const auto freeChannel = [&]() {
        while (next < channels && table.programmed(next)) ++next;
        return next < channels ? next++ : -1;
    };
    bool sawBookmark = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = Decoded(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char(';'));
        // A tag line: a name and a colour.
        if (f.size() == 2 && f[1].trimmed().startsWith(QLatin1Char('#'))) continue;
        if (f.size() < 4) {
            result.problems << LineProblem(
                i, QStringLiteral("no bookmark (frequency; name; modulation; bandwidth; tags)"));
            continue;
        }
        sawBookmark = true;
        bool ok = false;
        const double hz = f[0].trimmed().toDouble(&ok);
        if (!ok) {
            result.problems << LineProblem(
                i,
                QStringLiteral("the frequency \"%1\" is no number").arg(f[0].trimmed().left(20)));
            continue;
        }
        if (const auto problem = FrequencyProblem(hz / kHzPerKHz)) {
            result.problems << LineProblem(i, *problem);
            continue;
        }
        const QString modulation = f[2].trimmed();
        int mode = -1;
        bool sync = false;
        if (modulation == QLatin1String("AM")) mode = kListModeAm;
        if (modulation == QLatin1String("AM-Sync")) {
            mode = kListModeAm;
            sync = true;
        }
        if (modulation == QLatin1String("Narrow FM")) mode = kListModeFm;
        if (modulation == QLatin1String("CW-U") || modulation == QLatin1String("CW-L"))
            mode = kListModeCw;
        if (modulation == QLatin1String("LSB")) mode = kListModeLsb;
        if (modulation == QLatin1String("USB")) mode = kListModeUsb;
        if (mode < 0) {
            result.problems << LineProblem(
                i, QStringLiteral("the modulation \"%1\" is not one the receiver has (AM, "
                                  "AM-Sync, Narrow FM, CW-U, CW-L, LSB, USB)")
                       .arg(modulation.left(20)));
            continue;
        }
        const int channel = freeChannel();
        if (channel < 0) {
            result.problems << LineProblem(
                i, QStringLiteral("no free channel is left (the receiver has %1)").arg(channels));
            continue;
        }
        ChannelSettings s = ImportedChannel(hz / kHzPerKHz, mode, model);
        s.sync = sync;
        const double width = f[3].trimmed().toDouble(&ok);
        if (ok && width > 0 && mode != kListModeCw) s.bw = NearestBandwidth(width);
        s.notes = EntryNotes(f[1]);
        result.entries.emplace_back(channel, memory_entry::Build(channel, s, model));
    }
    if (!sawBookmark && result.error.isEmpty())
        result.error = QStringLiteral(
            "The file holds no bookmark line (frequency; name; modulation; bandwidth; tags): it "
            "is no gqrx bookmark list.");
    return result;
}

void ApplyChannelImport(const ChannelImport& import, MemoryTable& table) {
    if (!import.error.isEmpty()) return;
    for (const auto& [channel, entry] : import.entries)
        if (table.setEntry(channel, entry)) table.changed = true;
}

}  // namespace orvane
