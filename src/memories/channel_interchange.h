#pragma once

#include "memories/memory_table.h"
#include "receiver/receiver_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace orvane {

// The channel lists of other programs: CHIRP's generic CSV and gqrx's bookmarks.csv.
enum class ChannelFormat { Chirp, Gqrx };

// The longest line and file an import reads; longer ones are no channel list.
inline constexpr int kMaxChannelLine = 4096;
inline constexpr int kMaxChannelFile = 1024 * 1024;

// What an import read: the entries it makes (channel, entry text) and one message per line that
// did not fit. error is set, and nothing is to be changed, when the file is no channel list.
struct ChannelImport {
    std::vector<std::pair<int, QByteArray>> entries;
    QStringList problems;  // "line 7: ..."
    QString error;
};

// The programmed channels of the table (those the model has) in CHIRP's generic CSV: the
// header Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,
// Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE; Location the channel, Name the
// notes, Frequency in MHz, Mode AM, FM, CW, RTTY, USB or LSB; the transmit and tone columns
// with CHIRP's values for "none". CR LF line ends, UTF-8.
QByteArray ChirpExport(const MemoryTable& table, ReceiverModel model);

// The same channels as gqrx bookmarks: the tag section with the tag "Orvane", then one line per
// channel: frequency in Hz; name (the notes, or "Channel NN"); modulation (AM, AM-Sync, Narrow
// FM, CW-U, USB, LSB; RTTY goes as USB); bandwidth in Hz; the tag.
QByteArray GqrxExport(const MemoryTable& table, ReceiverModel model);

// Reads a CHIRP CSV by its header's column names (Location, Frequency and Mode are needed; Name
// and Comment become the notes; the other columns are ignored). A line whose channel is
// beyond the model's channels, whose frequency is outside the receiver's ranges or whose mode
// the receiver has not is listed in problems and left out.
ChannelImport ChirpImport(const QByteArray& text, ReceiverModel model);

// Reads gqrx bookmarks (tag lines and comments skipped). gqrx has no channel numbers: the
// bookmarks take the table's free channels from the lowest up, in file order; those that find
// none, or whose frequency or modulation does not fit, are listed in problems.
ChannelImport GqrxImport(const QByteArray& text, ReceiverModel model, const MemoryTable& table);

// The channels the import would overwrite, lowest first: those that already hold an entry other
// than the one imported into them.
std::vector<int> ChannelsReplaced(const ChannelImport& import, const MemoryTable& table);

// The question asked before those channels are overwritten, naming them as runs ("Channels
// 000-002, 005 already hold frequencies. ..."); a long list names its count and its first runs.
QString ReplaceChannelsQuestion(const std::vector<int>& channels, ReceiverModel model);

// Stores the import's entries in the table (marked changed when there is any).
void ApplyChannelImport(const ChannelImport& import, MemoryTable& table);

// Splits one CSV line as RFC 4180 quotes it (quoted fields may hold commas and doubled quotes).
QStringList SplitCsvLine(const QString& line);

}  // namespace orvane
