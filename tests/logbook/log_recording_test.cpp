// The recording a log entry's notes name, and the time a logged entry stands for.
#include "logbook/log_recording.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The cases show which names RecordingOf takes from a "Recording: " note. A REC or CLIP name with
// a real calendar date, a time, a frequency and an optional "-2" part, ending .flac, .opus or
// .wav, is taken, and a later note is not added to it. A relative or absolute path, an extra
// ".sh", ".mp3", 31 February, a name without the frequency part, or no such note give an empty
// name.
TEST(LogRecording, OnlyAPlainRecordingNameIsTakenFromALogLine) {
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"x\xff\t\tRecording: REC-20260302-142000-9580.flac", "REC-20260302-142000-9580.flac"},
        {"x\xff\t\tRecording: CLIP-20260302-142100-9580-2.opus\xff\t\tfading",
         "CLIP-20260302-142100-9580-2.opus"},
        {"x\xff\t\tSignal record: SIG-20260302-143000.CSV\xff\t\tRecording: "
         "REC-20260302-142000-9580.wav",
         "REC-20260302-142000-9580.wav"},
        {"x\xff\t\tRecording: ../REC-20260302-142000-9580.flac", ""},
        {"x\xff\t\tRecording: /tmp/REC-20260302-142000-9580.flac", ""},
        {"x\xff\t\tRecording: REC-20260302-142000-9580.flac.sh", ""},
        {"x\xff\t\tRecording: REC-20260302-142000-9580.mp3", ""},
        {"x\xff\t\tRecording: REC-20260231-142000-9580.flac", ""},  // no such day
        {"x\xff\t\tRecording: REC-20260302-142000.flac", ""},
        {"x\xff\t\tno recording", ""},
    };
    // fromLatin1 keeps each \xff byte as one character, so the line reaches RecordingOf as the log
    // file holds it; streaming the line adds it to any failure.
    for (const Case& c : cases)
        EXPECT_EQ(RecordingOf(QString::fromLatin1(c.line)), QString::fromLatin1(c.name)) << c.line;
}

// Only a note that is exactly "Recording: " and a name is dropped. notes[1] goes, while notes[2]
// starts the same but says more and stays. The new note comes first and the rest keep their order.
// With no notes, the result is the new note alone.
TEST(LogRecording, ANewRecordingTakesThePlaceOfTheOneNamedBefore) {
    const QStringList notes{
        QStringLiteral("Signal record: SIG-20260302-143000.CSV"),
        QStringLiteral("Recording: REC-20260302-142000-9580.flac"),
        QStringLiteral("Recording: REC-20260302-142000-9580.flac was too noisy"),
        QStringLiteral("fading"),
    };
    EXPECT_EQ(NotesNamingRecording(notes, QStringLiteral("CLIP-20260302-142100-9580.flac")),
              (QStringList{QStringLiteral("Recording: CLIP-20260302-142100-9580.flac"), notes[0],
                           notes[2], notes[3]}));
    EXPECT_EQ(NotesNamingRecording({}, QStringLiteral("REC-20260302-142000-9580.flac")),
              QStringList{QStringLiteral("Recording: REC-20260302-142000-9580.flac")});
}

// Each case is read from the third field and the fourth field. "1423m" on "02 Mar 26" gives 14:23
// UTC on 2026-03-02, and "0005" works without a letter. The two-digit year 99 gives 1999 and 26
// gives 2026. Hour 25, the date "yesterday" and a line without fields give nothing.
TEST(LogRecording, ALoggedEntryStandsForItsDateAndTimeInUtc) {
    struct Case {
        const char* line;
        const char* utc;  // empty: cannot be read
    };
    const Case cases[] = {
        {" 9580.00\tkHz\t1423m\t02 Mar 26\tAM\t\t\t\tR Test", "2026-03-02T14:23:00Z"},
        {" 9580.00\tkHz\t0005\t31 Dec 99\tAM\t\t\t\tR Test", "1999-12-31T00:05:00Z"},
        {" 9580.00\tkHz\t2560m\t02 Mar 26\tAM\t\t\t\tR Test", ""},
        {" 9580.00\tkHz\t1423m\tyesterday\tAM\t\t\t\tR Test", ""},
        {"free text", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> at = LoggedUtc(QString::fromLatin1(c.line));
        // An empty expected string marks a line that must not be read.
        if (*c.utc == '\0') {
            EXPECT_FALSE(at) << c.line;
        } else {
            // ASSERT stops this case before *at could be read from an empty optional.
            ASSERT_TRUE(at) << c.line;
            EXPECT_EQ(*at, QDateTime::fromString(QLatin1String(c.utc), Qt::ISODate)) << c.line;
        }
    }
}

}  // namespace
}  // namespace orvane
