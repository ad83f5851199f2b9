/*
 * Converts the receiver's memory table to and from two other programs' formats: CHIRP CSV and gqrx
 * bookmark text. The exports walk the model's channels, decode each programmed entry, and write AM
 * or a fallback filter where the stored code is blank. The imports first check that the bytes are
 * text of a sane size (ChannelFileLines), then read line by line, collect a problem for each line
 * they cannot use, and build entries with memory_entry::Build into a ChannelImport without
 * touching the table. The caller can then use ChannelsReplaced and ReplaceChannelsQuestion to ask
 * before overwriting channels, and ApplyChannelImport writes the entries. An import that holds an
 * error is ignored by all three.
 */
#include "memories/channel_interchange.h"

#include "common/text.h"
#include "memories/memory_edit.h"
#include "memories/memory_entry.h"
#include "memories/memory_file.h"
#include "platform/result.h"
#include "receiver/receiver_vocabulary.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace orvane {

namespace {

constexpr double kKHzPerMHz = 1000.0;
constexpr double kHzPerKHz = 1000.0;
// What a channel without a valid mode or filter code is written as.
constexpr ReceiverMode kFallbackMode = ReceiverMode::AM;
constexpr Passband kFallbackFilter = Passband::Khz6_0;
// Notch code "off".
constexpr int kListNotchOff = 1;
// Above this the R8A keeps a channel in MHz.
constexpr double kHfTopKHz = 30000.0;
// The tag is written once on the tag line and again at the end of each bookmark.
const char kGqrxTag[] = "Orvane";

QStringList ChirpHeader() {
    // The export writes its rows in this column order, field for field.
    return {
        QStringLiteral("Location"),     QStringLiteral("Name"),      QStringLiteral("Frequency"),
        QStringLiteral("Duplex"),       QStringLiteral("Offset"),    QStringLiteral("Tone"),
        QStringLiteral("rToneFreq"),    QStringLiteral("cToneFreq"), QStringLiteral("DtcsCode"),
        QStringLiteral("DtcsPolarity"), QStringLiteral("Mode"),      QStringLiteral("TStep"),
        QStringLiteral("Skip"),         QStringLiteral("Comment"),   QStringLiteral("URCALL"),
        QStringLiteral("RPT1CALL"),     QStringLiteral("RPT2CALL"),  QStringLiteral("DVCODE")};
}

QString NotesOf(const ChannelSettings& s) {
    // Notes are kept as Latin-1 bytes, and surrounding blanks are not part of the name.
    return QString::fromLatin1(s.notes).trimmed();
}

// The settings a channel gets for a frequency, mode and width (Hz, when the other program
// gives one) read from another program.
ChannelSettings ImportedChannel(double kHz, ReceiverMode mode, std::optional<double> widthHz,
                                ReceiverModel model) {
    ChannelSettings s;
    s.frequency = kHz;
    // R8A channels up to kHfTopKHz get unit 1; all others, and every channel of other models, get
    // unit 2.
    s.unit = model == ReceiverModel::R8A && kHz <= kHfTopKHz ? 1 : 2;
    s.mode = ListIndex(mode);
    s.notch = kListNotchOff;
    // The filter is chosen from the model's filters for the mode and width; with no width (CHIRP)
    // ChannelFilter decides alone.
    s.bw = ListIndex(ChannelFilter(mode, widthHz, Traits(model).filters));
    return s;
}

// The mode of a stored channel, and the filter it has.
ReceiverMode StoredMode(const ChannelSettings& s) {
    const ReceiverMode mode = ModeAt(s.mode);
    // A blank mode code falls back to AM, so every exported channel has a mode.
    return mode == ReceiverMode::Blank ? kFallbackMode : mode;
}
Passband StoredFilter(const ChannelSettings& s) {
    const Passband filter = PassbandAt(s.bw);
    return filter == Passband::Blank ? kFallbackFilter : filter;
}

// Notes as an entry keeps them: Latin-1, no tab or line break, cut to what the entry holds.
QByteArray EntryNotes(const QString& text) {
    // simplified turns tabs, line breaks and runs of blanks into single blanks and trims the ends,
    // so one line of the list becomes one line of notes.
    QString notes = text.simplified();
    return notes.toLatin1();
}

// The lines of an import; fails (with no subject: the caller knows the file) when the bytes are
// no text list at all.
Result ChannelFileLines(const QByteArray& text, const char* what, QList<QByteArray>& lines) {
    // The checks run in order: empty or blank, too large, zero bytes, and then each line's length.
    // Each failure has an empty subject.
    if (text.trimmed().isEmpty()) {
        return Result::Failure(
            {}, QStringLiteral("The file is empty: it holds no %1.").arg(QLatin1String(what)));
    }
    if (text.size() > kMaxChannelFile) {
        return Result::Failure({}, QStringLiteral("The file is larger than %1 bytes: it is no %2.")
                                       .arg(kMaxChannelFile)
                                       .arg(QLatin1String(what)));
    }
    if (text.contains('\0')) {
        return Result::Failure(
            {}, QStringLiteral("The file is not text (it holds zero bytes): it is no %1.")
                    .arg(QLatin1String(what)));
    }
    lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The length is checked after the '\r' is dropped, so CRLF files are measured like LF
        // ones.
        if (lines[i].endsWith('\r')) lines[i].chop(1);
        // One line that is too long fails the whole file; the line number in the message counts
        // from 1.
        if (lines[i].size() > kMaxChannelLine) {
            return Result::Failure(
                {}, QStringLiteral("Line %1 is longer than %2 characters: the file is no %3.")
                        .arg(i + 1)
                        .arg(kMaxChannelLine)
                        .arg(QLatin1String(what)));
        }
    }
    return {};
}

// UTF-8 when the bytes are valid UTF-8, else Latin-1 (older lists).
QString Decoded(const QByteArray& line) {
    QString text = QString::fromUtf8(line);
    // fromUtf8 gives U+FFFD for an invalid sequence; the whole line is then read again as Latin-1,
    // where every byte is one character.
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(line);
    return text;
}

QString LineProblem(qsizetype index, const QString& what) {
    // Problems name lines counting from 1, as an editor shows them.
    return QStringLiteral("line %1: %2").arg(QString::number(index + 1), what);
}

// The frequency check both imports make; fails with the problem's words when it does not fit.
Result CheckChannelFrequency(double kHz) {
    // NaN and infinity are rejected before the range check; the subject and the words show the
    // frequency with three decimals.
    if (!std::isfinite(kHz) || !memory_edit::LegalFrequency(kHz)) {
        const QString shown = QString::number(kHz, 'f', 3);
        return Result::Failure(shown, QStringLiteral("the frequency %1 kHz is outside the "
                                                     "receiver's ranges (100-30000, "
                                                     "35000-55000, 108000-174000 kHz)")
                                          .arg(shown));
    }
    return {};
}

}  // namespace

QStringList SplitCsvLine(const QString& line) {
    // Quotes switch quoting on and off, and a doubled quote inside quotes gives one quote. For
    // a,"b,""c""",d the fields are a, b,"c" and d. A comma inside quotes stays in the field.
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
    // The last field is always added, so an empty line gives one empty field and a trailing comma
    // gives an empty last field.
    fields << field;
    return fields;
}

QByteArray ChirpExport(const MemoryTable& table, ReceiverModel model) {
    // CHIRP rows end in CRLF; the tone, duplex, step and D-STAR columns get fixed values, since
    // the receiver has none of them.
    QString out = ChirpHeader().join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int channel = 0; channel < LoopChannels(model); ++channel) {
        if (!table.programmed(channel)) continue;
        const ChannelSettings s = memory_entry::Decode(table.entry(channel));
        const ReceiverMode mode = StoredMode(s);
        // Location is the plain channel index. The frequency is in MHz with six decimals: 7100 kHz
        // is written as "7.100000".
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
                                 QLatin1String(Words(mode).chirp),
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
    // The header names the tag and its colour first, and then the bookmark columns; the tag name
    // is padded to 20 characters.
    QString out = QStringLiteral("# Tag name          ;  color\n");
    out += QStringLiteral("%1; #c0c0c0\n\n").arg(QString::fromLatin1(kGqrxTag).leftJustified(20));
    out += QStringLiteral(
        "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n");
    for (int channel = 0; channel < LoopChannels(model); ++channel) {
        if (!table.programmed(channel)) continue;
        const ChannelSettings s = memory_entry::Decode(table.entry(channel));
        const ReceiverMode mode = StoredMode(s);
        QString name = NotesOf(s);
        // ';' separates gqrx fields, so a ';' in the notes becomes ',' to keep the row's five
        // fields.
        name.replace(QLatin1Char(';'), QLatin1Char(','));
        if (name.isEmpty())
            name = QStringLiteral("Channel ") + memory_entry::ChannelText(channel, model);
        QString modulation = QLatin1String(Words(mode).gqrx);
        // A channel with sync set takes the sync name of its mode, when the modulation table has
        // one.
        for (const ForeignModeName& n : kGqrxModulations)
            if (n.mode == mode && n.sync && s.sync) modulation = QLatin1String(n.name);
        // FM and CW have their filter by the mode.
        const Passband filter =
            Words(mode).filterByMode ? Words(mode).filters.front() : StoredFilter(s);
        // The frequency is written in whole Hz: 7100.5 kHz becomes 7100500. The bandwidth is the
        // chosen filter's width in Hz, and the columns are padded to line up with the header.
        out +=
            QStringLiteral("%1; %2; %3; %4; %5\n")
                .arg(QString::number(std::llround(s.frequency * kHzPerKHz)).rightJustified(12),
                     name.leftJustified(25), modulation.leftJustified(20),
                     QString::number(Words(filter).hz).rightJustified(10), QLatin1String(kGqrxTag));
    }
    return out.toUtf8();
}

ChannelImport ChirpImport(const QByteArray& text, ReceiverModel model) {
    ChannelImport result;
    QList<QByteArray> lines;
    if (const Result read = ChannelFileLines(text, "CHIRP channel list", lines); !read) {
        result.error = read.reason();
        return result;
    }
    // The first non-blank line is the header. Names are trimmed and lowercased, and when a name
    // repeats, its last column is the one used.
    qsizetype headerAt = -1;
    QHash<QString, int> column;
    for (qsizetype i = 0; i < lines.size() && headerAt < 0; ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        const QStringList names = SplitCsvLine(Decoded(lines[i]));
        for (int c = 0; c < names.size(); ++c) column.insert(names[c].trimmed().toLower(), c);
        headerAt = i;
    }
    // Location, Frequency and Mode must be present; the error shows the missing name with a
    // capital first letter.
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
    // A missing column, or a row shorter than the header, reads as empty text, which then fails
    // its number or mode check.
    const auto field = [&](const QStringList& f, const char* name) {
        const int c = column.value(QLatin1String(name), -1);
        return c >= 0 && c < f.size() ? f[c].trimmed() : QString();
    };
    // Maps a channel to the index of the line that first took it, so a later line using the same
    // channel is reported with that line's number.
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
        // Channels count from 0, so the valid range is 0 to channels - 1.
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
        // CHIRP gives MHz, and the check takes kHz: 7.1 becomes 7100.
        if (const Result legal = CheckChannelFrequency(MHz * kKHzPerMHz); !legal) {
            result.problems << LineProblem(i, legal.reason());
            continue;
        }
        // Modes are matched after uppercasing, so "nfm" and "NFM" are the same.
        const QString modeText = field(f, "mode").toUpper();
        const ForeignModeName* mode = ForeignMode(kChirpModeNames, modeText);
        if (!mode) {
            result.problems << LineProblem(
                i, QStringLiteral("the mode \"%1\" is not one of the receiver's (AM, FM, NFM, CW, "
                                  "RTTY, LSB, USB)")
                       .arg(modeText.left(20)));
            continue;
        }
        // The duplicate check comes after all other checks, so a line that fails them never claims
        // its channel.
        if (taken.contains(channel)) {
            result.problems << LineProblem(i, QStringLiteral("channel %1 was given on line %2 "
                                                             "already")
                                                  .arg(channel)
                                                  .arg(taken.value(channel) + 1));
            continue;
        }
        taken.insert(channel, i);
        // CHIRP lists carry no receive width.
        ChannelSettings s = ImportedChannel(MHz * kKHzPerMHz, mode->mode, std::nullopt, model);
        QString notes = field(f, "name");
        const QString comment = field(f, "comment");
        // The name and the comment are joined with one blank, and either may be empty.
        if (!comment.isEmpty())
            notes += (notes.isEmpty() ? QString() : QStringLiteral(" ")) + comment;
        s.notes = EntryNotes(notes);
        // Entries keep the file's order.
        result.entries.emplace_back(channel, memory_entry::Build(channel, s, model));
    }
    // A file whose lines all failed returns its problems with no error; the error is only for a
    // list with no channel lines at all.
    if (result.entries.empty() && result.problems.isEmpty())
        result.error = QStringLiteral("The file holds no channel below its header line.");
    return result;
}

ChannelImport GqrxImport(const QByteArray& text, ReceiverModel model, const MemoryTable& table) {
    ChannelImport result;
    QList<QByteArray> lines;
    if (const Result read = ChannelFileLines(text, "gqrx bookmark list", lines); !read) {
        result.error = read.reason();
        return result;
    }
    const int channels = LoopChannels(model);
    int next = 0;
    // Hands out channels in rising order, skipping those the table already holds and, through
    // next++, those given earlier in this import. Bookmarks therefore only fill free channels and
    // never replace one.
    const auto freeChannel = [&]() {
        while (next < channels && table.programmed(next)) ++next;
        return next < channels ? next++ : -1;
    };
    bool sawBookmark = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = Decoded(lines[i]).trimmed();
        // Blank lines and '#' lines, the column headers included, are skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char(';'));
        // A tag line: a name and a colour.
        if (f.size() == 2 && f[1].trimmed().startsWith(QLatin1Char('#'))) continue;
        if (f.size() < 4) {
            result.problems << LineProblem(
                i, QStringLiteral("no bookmark (frequency; name; modulation; bandwidth; tags)"));
            continue;
        }
        // Set before the field checks, so a file of broken bookmarks gets its problems listed
        // instead of the error that it is no gqrx list.
        sawBookmark = true;
        bool ok = false;
        const double hz = f[0].trimmed().toDouble(&ok);
        if (!ok) {
            result.problems << LineProblem(
                i,
                QStringLiteral("the frequency \"%1\" is no number").arg(f[0].trimmed().left(20)));
            continue;
        }
        if (const Result legal = CheckChannelFrequency(hz / kHzPerKHz); !legal) {
            result.problems << LineProblem(i, legal.reason());
            continue;
        }
        const QString modulation = f[2].trimmed();
        const ForeignModeName* mode = ForeignMode(kGqrxModulations, modulation);
        if (!mode) {
            result.problems << LineProblem(
                i, QStringLiteral("the modulation \"%1\" is not one the receiver has (AM, "
                                  "AM-Sync, Narrow FM, CW-U, CW-L, LSB, USB)")
                       .arg(modulation.left(20)));
            continue;
        }
        // A channel is claimed only after the frequency and modulation pass, so a rejected line
        // uses up no free channel.
        const int channel = freeChannel();
        if (channel < 0) {
            result.problems << LineProblem(
                i, QStringLiteral("no free channel is left (the receiver has %1)").arg(channels));
            continue;
        }
        // An unreadable or non-finite width is passed as no width and does not reject the line.
        const double width = f[3].trimmed().toDouble(&ok);
        ChannelSettings s = ImportedChannel(
            hz / kHzPerKHz, mode->mode,
            ok && std::isfinite(width) ? std::optional<double>(width) : std::nullopt, model);
        // The sync flag comes from the modulation name, for example a sync variant of AM.
        s.sync = mode->sync;
        // The name field becomes the notes; the tags field is not read.
        s.notes = EntryNotes(f[1]);
        result.entries.emplace_back(channel, memory_entry::Build(channel, s, model));
    }
    // The error is set only when no line looked like a bookmark.
    if (!sawBookmark && result.error.isEmpty())
        result.error = QStringLiteral(
            "The file holds no bookmark line (frequency; name; modulation; bandwidth; tags): it "
            "is no gqrx bookmark list.");
    return result;
}

std::vector<int> ChannelsReplaced(const ChannelImport& import, const MemoryTable& table) {
    std::vector<int> channels;
    // An import with an error replaces nothing.
    if (!import.error.isEmpty()) return channels;
    for (const auto& [channel, entry] : import.entries)
        if (table.programmed(channel) && table.entry(channel) != entry) channels.push_back(channel);
    // Sorted without repeats, the order ReplaceChannelsQuestion groups runs by.
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

QString ReplaceChannelsQuestion(const std::vector<int>& channels, ReceiverModel model) {
    // Runs named before the rest is cut to "...": the question stays a few lines long.
    constexpr qsizetype kRunsNamed = 8;
    // Falls back to the plain number when the model gives no channel text.
    const auto number = [model](int channel) {
        const QString text = memory_entry::ChannelText(channel, model);
        return text.isEmpty() ? QString::number(channel) : text;
    };
    // Exactly one channel gets a question in the singular.
    if (channels.size() == 1)
        return QStringLiteral("Channel ") + number(channels.front()) +
               QStringLiteral(" already holds a frequency. Replace it with the imported one?");
    QStringList runs;
    bool cut = false;
    for (std::size_t i = 0; i < channels.size();) {
        std::size_t last = i;
        while (last + 1 < channels.size() && channels[last + 1] == channels[last] + 1) ++last;
        // Checked before adding a run, so at most kRunsNamed runs are named; finding one more sets
        // cut, and the question then gives the full count.
        if (runs.size() == kRunsNamed) {
            cut = true;
            break;
        }
        QString run = number(channels[i]);
        if (last > i) run += u'-' + number(channels[last]);
        runs << run;
        i = last + 1;
    }
    const QString named = runs.join(QStringLiteral(", "));
    const QString replace = QStringLiteral(". Replace them with the imported ones?");
    if (!cut)
        return QStringLiteral("Channels ") + named + QStringLiteral(" already hold frequencies") +
               replace;
    // When cut, the question begins with the total number of channels and ends the list of named
    // runs with "...".
    return QString::number(channels.size()) +
           QStringLiteral(" channels already hold frequencies (") + named +
           QStringLiteral(", ...)") + replace;
}

void ApplyChannelImport(const ChannelImport& import, MemoryTable& table) {
    // An import with an error changes nothing.
    if (!import.error.isEmpty()) return;
    for (const auto& [channel, entry] : import.entries)
        if (table.setEntry(channel, entry)) table.changed = true;
}

}  // namespace orvane
