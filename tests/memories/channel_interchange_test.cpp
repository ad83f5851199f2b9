/*
 * Tests how the receiver's memory table is exchanged with two text formats: a comma-separated list
 * written by ChirpExport and read by ChirpImport, and a semicolon bookmark file written by
 * GqrxExport and read by GqrxImport. Table() builds a MemoryTable from kChannels through
 * memory_entry::Build. Each import returns a ChannelImport holding (channel, encoded entry) pairs,
 * a list of per-line problems and a whole-file error. Nothing reaches a table until
 * ApplyChannelImport copies the entries in. Later tests fill a simulated receiver from an imported
 * table, check which channels an import would overwrite, and check the CSV line splitter the
 * import relies on.
 */
#include "memories/channel_interchange.h"

#include "memories/memory_entry.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace orvane {
namespace {

// Short names for the two models; the R8 keeps channels 0-99 only, so several tests use it to show
// channels beyond that range being skipped.
constexpr auto R8A = ReceiverModel::R8A;
constexpr auto R8 = ReceiverModel::R8;

// A channel as the receiver keeps it: what an exchange with another program must carry.
struct Channel {
    int channel;
    double kHz;
    int mode;  // 0 AM, 1 FM, 2 CW, 3 RTTY, 4 LSB, 5 USB
    bool sync;
    int bw;
    const char* notes;
};

// The rows are picked to stress the formats: a name with a comma and quotes, empty notes (exported
// as "Channel 012"), a semicolon in the notes, channel 150 beyond the R8's range, and 150000 kHz,
// which lies above 30000 kHz.
const Channel kChannels[] = {
    {0, 9580.0, 0, false, 1, "Radio Australia"},
    {7, 6000.5, 0, true, 2, "Habana, Cuba \"RHC\""},
    {12, 14230.0, 5, false, 3, ""},
    {99, 3699.5, 4, false, 4, "Net; evenings"},
    {150, 7039.0, 2, false, 5, "CW beacon"},
    {439, 150000.0, 1, false, 0, "Marine 2m"},
};

// Frequencies above 30000 kHz get unit 2 and the rest unit 1, so 150000 kHz is stored with unit 2.
// Every setEntry is expected to succeed, and the same table is built whichever model is passed.
std::unique_ptr<MemoryTable> Table(ReceiverModel model = R8A) {
    auto table = std::make_unique<MemoryTable>();
    for (const Channel& c : kChannels) {
        ChannelSettings s;
        s.frequency = c.kHz;
        s.unit = c.kHz > 30000 ? 2 : 1;
        s.mode = c.mode;
        s.sync = c.sync;
        s.bw = c.bw;
        s.notes = QByteArray(c.notes);
        EXPECT_TRUE(table->setEntry(c.channel, memory_entry::Build(c.channel, s, model)));
    }
    return table;
}

// Returns the decoded settings of the first entry for the channel. A missing channel records a
// non-fatal failure and yields default settings, so the test goes on to report its other
// mismatches.
ChannelSettings At(const ChannelImport& import, int channel) {
    for (const auto& [ch, entry] : import.entries)
        if (ch == channel) return memory_entry::Decode(entry);
    ADD_FAILURE() << "no channel " << channel;
    return {};
}

// The header must match column for column. Frequencies are written in MHz with six decimals (9580
// kHz gives 9.580000). A name holding a comma or quotes is quoted, with its inner quotes doubled.
// Splitting on '\n' leaves each line's '\r' in place.
TEST(ChirpCsv, TheExportNamesCHIRPsColumnsAndEveryChannelComesBack) {
    const auto table = Table();
    const QByteArray csv = ChirpExport(*table, R8A);
    const QList<QByteArray> lines = csv.split('\n');
    EXPECT_EQ(lines[0],
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r");
    EXPECT_EQ(lines[1], "0,Radio Australia,9.580000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\r");
    EXPECT_EQ(
        lines[2],
        "7,\"Habana, Cuba \"\"RHC\"\"\",6.000500,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\r");

    // A full round trip brings back all six channels with no problem reported, and their
    // frequency, mode and notes are unchanged.
    const ChannelImport back = ChirpImport(csv, R8A);
    EXPECT_TRUE(back.error.isEmpty());
    EXPECT_TRUE(back.problems.isEmpty()) << back.problems.join(u'\n').toStdString();
    ASSERT_EQ(back.entries.size(), std::size(kChannels));
    for (const Channel& c : kChannels) {
        SCOPED_TRACE(c.channel);
        const ChannelSettings s = At(back, c.channel);
        EXPECT_DOUBLE_EQ(s.frequency, c.kHz);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(QString::fromLatin1(s.notes), QLatin1String(c.notes));
    }
    // The R8 has channels 0-99 only: the others are not written.
    EXPECT_EQ(ChirpExport(*Table(R8), R8).count('\n'), 1 + 4);
}

TEST(ChirpCsv, EachLineThatDoesNotFitIsNamedAndTheRestIsKept) {
    const QByteArray csv =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
        "1,Good,9.580000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,heard daily,,,,\r\n"
        "440,Too far,9.580000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\r\n"
        "2,Too low,0.050000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\r\n"
        "3,UHF,446.006250,,0.000000,,88.5,88.5,023,NN,NFM,12.50,,,,,,\r\n"
        "4,D-Star,145.500000,,0.000000,,88.5,88.5,023,NN,DV,5.00,,,,,,\r\n"
        "x,No number,9.580000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\r\n"
        "1,Twice,9.600000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\r\n"
        "5,Two metre,145.500000,,0.600000,,88.5,88.5,023,NN,NFM,5.00,,,,,,\r\n"
        "6,Ship,0.500000,,0.000000,,88.5,88.5,023,NN,CWR,5.00,,,,,,\r\n";
    const ChannelImport import = ChirpImport(csv, R8A);
    EXPECT_TRUE(import.error.isEmpty());
    EXPECT_EQ(import.problems,
              (QStringList{
                  "line 3: channel 440 is beyond the receiver's 440 channels (0-439)",
                  "line 4: the frequency 50.000 kHz is outside the receiver's ranges (100-30000, "
                  "35000-55000, 108000-174000 kHz)",
                  "line 5: the frequency 446006.250 kHz is outside the receiver's ranges "
                  "(100-30000, 35000-55000, 108000-174000 kHz)",
                  "line 6: the mode \"DV\" is not one of the receiver's (AM, FM, NFM, CW, RTTY, "
                  "LSB, USB)",
                  "line 7: the Location \"x\" is no channel number",
                  "line 8: channel 1 was given on line 2 already"}));
    ASSERT_EQ(import.entries.size(), 3u);
    // The Name and Comment columns are joined with a space into the notes.
    EXPECT_EQ(At(import, 1).notes, "Good heard daily");
    EXPECT_EQ(At(import, 5).mode, 1);
    EXPECT_DOUBLE_EQ(At(import, 5).frequency, 145500.0);
    EXPECT_EQ(At(import, 6).mode, 2);

    // Applying marks the table changed and writes channel 1, while channel 0, which the import
    // does not name, keeps its old entry.
    auto table = Table();
    const QByteArray before = table->entry(0);
    ApplyChannelImport(import, *table);
    EXPECT_TRUE(table->changed);
    EXPECT_EQ(table->entry(0), before);
    EXPECT_EQ(memory_entry::Decode(table->entry(1)).frequency, 9580.0);
}

// The export starts with a tag table naming its own tag, then writes one line per channel. The
// frequency is in Hz, right-aligned. A sync channel is written as "AM-Sync", and a ';' in the
// notes becomes ',', because ';' separates the fields.
TEST(GqrxBookmarks, ExportReadsBackIntoFreeChannels) {
    const auto table = Table();
    const QByteArray bookmarks = GqrxExport(*table, R8A);
    EXPECT_TRUE(bookmarks.startsWith("# Tag name          ;  color\nOrvane"));
    EXPECT_TRUE(
        bookmarks.contains("     9580000; Radio Australia          ; AM                  ; "
                           "      6000; Orvane\n"))
        << bookmarks.constData();
    EXPECT_TRUE(bookmarks.contains("AM-Sync"));
    EXPECT_TRUE(bookmarks.contains("Channel 012"));    // a channel without notes
    EXPECT_TRUE(bookmarks.contains("Net, evenings"));  // gqrx's separator is not kept

    MemoryTable empty;
    // The format carries no channel numbers, so into an empty table the six bookmarks take the
    // free channels 0-5 in file order.
    const ChannelImport back = GqrxImport(bookmarks, R8A, empty);
    EXPECT_TRUE(back.error.isEmpty());
    EXPECT_TRUE(back.problems.isEmpty()) << back.problems.join(u'\n').toStdString();
    ASSERT_EQ(back.entries.size(), std::size(kChannels));
    for (size_t i = 0; i < std::size(kChannels); ++i) {
        const Channel& c = kChannels[i];
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(back.entries[i].first, static_cast<int>(i));  // gqrx keeps no channel numbers
        const ChannelSettings s = memory_entry::Decode(back.entries[i].second);
        EXPECT_DOUBLE_EQ(s.frequency, c.kHz);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.sync, c.sync);
        // FM and CW have their filter by the mode: the status characters carry no other.
        if (c.mode != 1 && c.mode != 2) {
            EXPECT_EQ(s.bw, c.bw);
        }
    }
}

// Each name goes through both formats and must come back as written. The round trip changes
// neither the mode nor the frequency.
TEST(GqrxBookmarks, NamesHoldingPercentDigitsReadBackAsWritten) {
    // A name is text, never a template: "%3" must not become the modulation.
    const char* const names[] = {"Tune %3 now", "%1%2%5", "100% 2", "%L1 %99"};
    auto table = std::make_unique<MemoryTable>();
    for (int channel = 0; channel < static_cast<int>(std::size(names)); ++channel) {
        ChannelSettings s;
        s.frequency = 6000.0 + channel;
        s.unit = 1;
        s.mode = 5;
        s.bw = 3;
        s.notes = QByteArray(names[channel]);
        ASSERT_TRUE(table->setEntry(channel, memory_entry::Build(channel, s, R8A)));
    }
    MemoryTable empty;
    // Each pair holds a format's label and the import of that format's own export. Notes are
    // trimmed at 561 because the bookmark file pads names to a column width.
    for (const auto& [format, back] :
         {std::pair{"gqrx", GqrxImport(GqrxExport(*table, R8A), R8A, empty)},
          std::pair{"CHIRP", ChirpImport(ChirpExport(*table, R8A), R8A)}}) {
        SCOPED_TRACE(format);
        EXPECT_TRUE(back.problems.isEmpty()) << back.problems.join(u'\n').toStdString();
        ASSERT_EQ(back.entries.size(), std::size(names));
        for (size_t i = 0; i < std::size(names); ++i) {
            const ChannelSettings s = memory_entry::Decode(back.entries[i].second);
            EXPECT_EQ(QString::fromLatin1(s.notes).trimmed(), QLatin1String(names[i]));
            EXPECT_EQ(s.mode, 5);
            EXPECT_DOUBLE_EQ(s.frequency, 6000.0 + static_cast<double>(i));
        }
    }
}

TEST(GqrxBookmarks, WhatTheReceiverCannotTakeIsNamedLineByLine) {
    const QByteArray bookmarks =
        "# Tag name          ;  color\n"
        "Untagged            ; #c0c0c0\n"
        "Broadcast           ; #ff0000\n"
        "\n"
        "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n"
        "     6070000; CFRX                     ; AM                  ;      10000; Broadcast\n"
        "   145000000; FM broadcast             ; WFM (stereo)        ;     160000; Untagged\n"
        "   433920000; ISM                      ; Narrow FM           ;      10000; Untagged\n"
        "    14070000; PSK                      ; USB                 ;       2800; Untagged\n"
        "    10000000; WWV                      ; Raw I/Q             ;      10000; Untagged\n"
        "just some text\n"
        "     5000000; WWV                      ; AM                  ;       5000; Untagged\n";
    // Channels 0 and 3-99 are filled, so only 1 and 2 are free on the R8.
    auto table = std::make_unique<MemoryTable>();
    // On an R8 with channels 1 and 2 free only, the bookmarks that fit take those two.
    ChannelSettings s;
    s.frequency = 9580;
    ASSERT_TRUE(table->setEntry(0, memory_entry::Build(0, s, R8)));
    for (int channel = 3; channel < 100; ++channel)
        ASSERT_TRUE(table->setEntry(channel, memory_entry::Build(channel, s, R8)));
    const ChannelImport import = GqrxImport(bookmarks, R8, *table);
    EXPECT_TRUE(import.error.isEmpty());
    EXPECT_EQ(import.problems,
              (QStringList{
                  "line 7: the modulation \"WFM (stereo)\" is not one the receiver has (AM, "
                  "AM-Sync, Narrow FM, CW-U, CW-L, LSB, USB)",
                  "line 8: the frequency 433920.000 kHz is outside the receiver's ranges "
                  "(100-30000, 35000-55000, 108000-174000 kHz)",
                  "line 10: the modulation \"Raw I/Q\" is not one the receiver has (AM, AM-Sync, "
                  "Narrow FM, CW-U, CW-L, LSB, USB)",
                  "line 11: no bookmark (frequency; name; modulation; bandwidth; tags)",
                  "line 12: no free channel is left (the receiver has 100)"}));
    ASSERT_EQ(import.entries.size(), 2u);
    // CFRX takes channel 1 and PSK takes channel 2, the only free channels, in file order.
    EXPECT_EQ(import.entries[0].first, 1);
    EXPECT_EQ(memory_entry::Decode(import.entries[0].second).notes, "CFRX");
    EXPECT_EQ(import.entries[1].first, 2);
    EXPECT_EQ(memory_entry::Decode(import.entries[1].second).mode, 5);
    EXPECT_EQ(memory_entry::Decode(import.entries[1].second).bw, 3);  // 2800 Hz: the 2.3 filter
}

// Widths and modes of other programs become the nearest filter the receiver has, and the filter
// the memory list shows for an imported channel is the one a fill leaves the receiver on.
TEST(ChannelLists, AnImportedChannelIsFilledWithTheFilterItIsListedWith) {
    // Widths are in Hz. The CW-U line asks for 500 Hz yet is expected to be listed as 6.0.
    const QByteArray bookmarks =
        "# Frequency ; Name      ; Modulation ;  Bandwidth; Tags\n"
        "     6070000; CFRX      ; AM         ;      10000; Broadcast\n"
        "     9580000; RA        ; AM         ;       9000; Broadcast\n"
        "     5000000; WWV       ; AM         ;       5000; Untagged\n"
        "    14070000; PSK       ; USB        ;       2800; Untagged\n"
        "     3600000; Net       ; LSB        ;       1500; Untagged\n"
        "     7030000; QRP       ; CW-U       ;        500; Untagged\n"
        "    51000000; Six metre ; Narrow FM  ;      10000; Untagged\n";
    // A header with just these four columns is enough for ChirpImport; no width is given, so the
    // filter comes from the mode alone.
    const QByteArray csv =
        "Location,Name,Frequency,Mode\r\n"
        "20,Beacon,7.039000,CW\r\n"
        "21,Ship,8.000000,USB\r\n"
        "22,Marine,156.800000,NFM\r\n"
        "23,VOA,9.760000,AM\r\n";
    const struct {
        int channel;
        const char* listed;
        bool fm;  // FM sends no bandwidth: the receiver keeps its FM passband
    } expected[] = {
        {0, "6.0", false},  // gqrx's usual AM width of 10 kHz
        {1, "6.0", false},  // 9 kHz
        {2, "6.0", false},  // 5 kHz lies as near to 4.0: the wider filter
        {3, "2.3", false},
        {4, "1.8", false},
        {5, "6.0", false},
        {6, "6.0", true},
        {20, "6.0", false},  // CHIRP gives no width: CW as the memory list
                             // shows it
        {21, "2.3", false},
        {22, "6.0", true},
        {23, "6.0", false},
    };

    // The bookmark import fills the fixture table's free channels 0-6. The CSV then places
    // channels 20-23 by their Location, and the fill sends the whole table to the simulated
    // receiver.
    test::TransferFixture f(2);
    const ChannelImport gqrx = GqrxImport(bookmarks, ReceiverModel::R8A, f.table);
    const ChannelImport chirp = ChirpImport(csv, ReceiverModel::R8A);
    ASSERT_TRUE(gqrx.problems.isEmpty()) << gqrx.problems.join(u'\n').toStdString();
    ASSERT_TRUE(chirp.problems.isEmpty()) << chirp.problems.join(u'\n').toStdString();
    ApplyChannelImport(gqrx, f.table);
    ApplyChannelImport(chirp, f.table);
    ASSERT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);

    // Translates the filter text shown in the memory list into the simulator's filter value, so
    // the listed filter can be compared with the one the receiver was left on.
    const std::map<QString, sim::Bandwidth> filters = {{"6.0", sim::Bandwidth::Bw6_0},
                                                       {"4.0", sim::Bandwidth::Bw4_0},
                                                       {"2.3", sim::Bandwidth::Bw2_3},
                                                       {"1.8", sim::Bandwidth::Bw1_8},
                                                       {"0.5", sim::Bandwidth::Bw0_5}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.channel);
        // RowText gives the memory list's row as tab-separated columns, with the filter in column
        // 7.
        const QStringList row =
            memory_entry::RowText(f.table.entry(e.channel), e.channel, ReceiverModel::R8A)
                .split(u'\t');
        constexpr int kBandwidthColumn = 7;
        ASSERT_GT(row.size(), kBandwidthColumn);
        EXPECT_EQ(row[kBandwidthColumn].toStdString(), e.listed);
        ASSERT_TRUE(f.rx().memory(e.channel).stored);
        // For FM channels only the listed text is checked, since the receiver keeps its own FM
        // passband.
        if (!e.fm) {
            EXPECT_EQ(f.rx().memory(e.channel).settings.bandwidth,
                      filters.at(row[kBandwidthColumn]));
        }
    }
}

// Files that are no channel list: a clear message, and nothing to change.
TEST(ChannelLists, BadFilesChangeNothing) {
    // A header followed by one line of 1 MiB, to hit the size limit rather than a per-line limit.
    const QByteArray megabyteLine = "Location,Frequency,Mode\r\n" + QByteArray(1 << 20, 'x');
    const struct {
        const char* name;
        ChannelFormat format;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"empty CHIRP", ChannelFormat::Chirp, "", "empty"},
        {"empty gqrx", ChannelFormat::Gqrx, "\r\n  \n", "empty"},
        {"binary", ChannelFormat::Chirp, QByteArray("Location\0\x01\x02", 11), "not text"},
        {"binary gqrx", ChannelFormat::Gqrx,
         QByteArray("\x7f"
                    "ELF\0\0",
                    6),
         "not text"},
        {"gqrx file as CHIRP", ChannelFormat::Chirp,
         "# Frequency ; Name ; Modulation ; Bandwidth; Tags\n6070000; CFRX; AM; 10000; x\n",
         "no column \"Location\""},
        {"CHIRP without Mode", ChannelFormat::Chirp, "Location,Name,Frequency\r\n1,a,9.58\r\n",
         "no column \"Mode\""},
        {"CHIRP header only", ChannelFormat::Chirp, "Location,Name,Frequency,Mode\r\n",
         "no channel"},
        {"CHIRP file as gqrx", ChannelFormat::Gqrx,
         "Location,Name,Frequency,Mode\r\n1,a,9.58,AM\r\n", "no bookmark line"},
        {"megabyte line", ChannelFormat::Chirp, megabyteLine, "larger than"},
        {"long line", ChannelFormat::Gqrx, "6070000; " + QByteArray(5000, 'n') + "; AM; 1; x\n",
         "Line 1 is longer"},
    };
    // Each case starts from a fresh table and records its CSV export. It then imports and applies
    // anyway, and the table must stay unmarked with an identical export, so a failed import leaves
    // nothing behind to apply.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = Table();
        const QByteArray before = ChirpExport(*table, R8A);
        // GqrxImport takes the table because it places bookmarks in free channels; ChirpImport
        // does not need it.
        const ChannelImport import = c.format == ChannelFormat::Chirp
                                         ? ChirpImport(c.text, R8A)
                                         : GqrxImport(c.text, R8A, *table);
        EXPECT_TRUE(import.error.contains(QLatin1String(c.says))) << import.error.toStdString();
        ApplyChannelImport(import, *table);
        EXPECT_FALSE(table->changed);
        EXPECT_EQ(ChirpExport(*table, R8A), before);
    }
}

// Only channels that hold another entry count as replaced; the question names them as runs in
// the model's channel numbers and cuts a long list after its first runs.
TEST(ChannelLists, AnImportNamesTheChannelsItWouldReplace) {
    // The held entry is written to channels 0, 1, 2 and 5, while channel 3 stays empty.
    MemoryTable table;
    const QByteArray held = "*000 202<:   9580.00*KHz\tBBC WS";
    for (const int ch : {0, 1, 2, 5}) table.setEntry(ch, held);
    ChannelImport import;
    // Channel 3 is empty in the table, so importing into it replaces nothing. Channel 1 appears
    // twice but is listed once, and the result comes out in ascending order.
    for (const int ch : {0, 1, 2, 3, 5}) import.entries.push_back({ch, "*other"});
    import.entries.push_back({1, held});  // a later line for the same channel
    EXPECT_EQ(ChannelsReplaced(import, table), (std::vector<int>{0, 1, 2, 5}));
    // An entry equal to the one already held does not count as a replacement.
    ChannelImport same;
    same.entries.push_back({0, held});
    EXPECT_TRUE(ChannelsReplaced(same, table).empty());

    std::vector<int> scattered;
    // Twenty even channels 0-38, none adjacent, so each forms a run of its own.
    for (int ch = 0; ch < 40; ch += 2) scattered.push_back(ch);
    const struct {
        std::vector<int> channels;
        ReceiverModel model;
        QString question;
    } cases[] = {
        {{5},
         ReceiverModel::R8A,
         "Channel 005 already holds a frequency. Replace it with the imported one?"},
        {{0, 1, 2},
         ReceiverModel::R8A,
         "Channels 000-002 already hold frequencies. Replace them with the imported ones?"},
        {{0, 1, 2, 5, 7, 8},
         ReceiverModel::R8,
         "Channels 00-02, 05, 07-08 already hold frequencies. Replace them with the imported "
         "ones?"},
        {scattered, ReceiverModel::R8,
         "20 channels already hold frequencies (00, 02, 04, 06, 08, 10, 12, 14, ...). Replace "
         "them with the imported ones?"},
    };
    // The question is singular or plural by count. Adjacent channels merge into runs written
    // "a-b". Numbers are padded to three digits on the R8A and two on the R8. With the 20
    // scattered channels it gives the count and names only the first eight, then "...".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        EXPECT_EQ(ReplaceChannelsQuestion(c.channels, c.model), c.question);
    }
}

// An empty line yields a single empty field. A quote left open takes the rest of the line as the
// field, without the quote.
TEST(ChannelLists, CsvLinesSplitAsRfc4180QuotesThem) {
    const struct {
        QString line;
        QStringList fields;
    } cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"", {""}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCsvLine(c.line), c.fields) << c.line.toStdString();
}

}  // namespace
}  // namespace orvane
