/*
 * Tests the RECORD section. ReadRecordSection fills a RecordSettings from a profile, replaces each
 * bad value with a usable one and reports the change through the Result's subject and reason.
 * WriteRecordSection checks the values first and writes nothing if one fails. A written section
 * must read back equal and leave the file's earlier sections unchanged.
 */
#include "settings/record_settings.h"

#include "platform/profile.h"
#include "settings/settings.h"
#include "settings/test_profiles.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Ini;

// Starts from the default RecordSettings and applies one change, so a case states only the fields
// it sets.
RecordSettings With(void (*change)(RecordSettings&)) {
    RecordSettings s;
    change(s);
    return s;
}

TEST(RecordSettings, ReadsTheSectionAndBringsBadValuesBackWithAMessage) {
    struct Case {
        QByteArray file;
        RecordSettings wanted;
        const char* problem;  // nullptr: read without a word
    };
    // A missing section gives the defaults, and section, key and format names may be in any case.
    // An out-of-range number is clamped to its bound (300 to 120, -5 to 0). A value that is no
    // number, an unknown format or rate, or a blank folder falls back to the default named in the
    // message.
    const Case cases[] = {
        {Ini({"[OPTIONS]", "RADIO=2"}), RecordSettings{}, nullptr},
        {Ini({"[record]", "device=alsa_input.usb-Burr-Brown.analog-mono", "format=opus",
              "rate=24000", "folder=/srv/dx/rec", "preroll=120", "minfree=50"}),
         RecordSettings{"alsa_input.usb-Burr-Brown.analog-mono", SoundFormat::Opus, 24000,
                        "/srv/dx/rec", 120, 50},
         nullptr},
        {Ini({"[RECORD]", "FORMAT=WAV", "PREROLL=0", "MINFREE=0"}), With([](RecordSettings& s) {
             s.format = SoundFormat::Wav;
             s.preroll = 0;
             s.minFreeMb = 0;
         }),
         nullptr},
        {Ini({"[RECORD]", "PREROLL=300", "FORMAT=FLAC"}),
         With([](RecordSettings& s) { s.preroll = 120; }),
         "RECORD PREROLL: 300 is outside 0 to 120; 120 is used."},
        {Ini({"[RECORD]", "MINFREE=-5", "PREROLL=10"}), With([](RecordSettings& s) {
             s.minFreeMb = 0;
             s.preroll = 10;
         }),
         "RECORD MINFREE: -5 is outside 0 to 1000000; 0 is used."},
        {Ini({"[RECORD]", "PREROLL=half a minute"}), RecordSettings{},
         "RECORD PREROLL: \"half a minute\" is not a number; 30 is used."},
        {Ini({"[RECORD]", "FORMAT=MP3", "RATE=44100"}), RecordSettings{},
         "RECORD: FORMAT: \"MP3\" is no format (FLAC, OPUS or WAV); FLAC is used.\n"
         "RATE: \"44100\" is not one of the rates 8000, 12000, 16000, 24000, 48000; 48000 "
         "is used."},
        {Ini({"[RECORD]", "RATE=44100"}), RecordSettings{},
         "RECORD RATE: \"44100\" is not one of the rates 8000, 12000, 16000, 24000, 48000; 48000 "
         "is used."},
        {Ini({"[RECORD]", "FOLDER=  "}), RecordSettings{},
         "RECORD FOLDER: No folder is named; Recordings is used."},
    };
    for (const Case& c : cases) {
        RecordSettings s;
        const Result read = ReadRecordSection(MemoryProfile(c.file), s);
        EXPECT_EQ(s, c.wanted) << c.file.constData();
        if (c.problem == nullptr) {
            EXPECT_TRUE(read.ok()) << read.reason().toStdString();
        } else {
            // With one problem the key follows RECORD before the colon, as in 'RECORD RATE: ...';
            // with two, each key begins its own line after 'RECORD: '.
            EXPECT_EQ((read.subject() + QStringLiteral(": ") + read.reason()).toStdString(),
                      c.problem);
        }
    }
}

TEST(RecordSettings, WrittenSectionReadsBackAndLeavesTheDesignKeysAlone) {
    test::ScopedWorkDir dir;
    const QByteArray options = Ini({"[OPTIONS]", "RADIO=2", "PORT=1"});
    dir.write(QString::fromLatin1(kSettingsFileName), options);
    FileProfile profile(QString::fromLatin1(kSettingsFileName));
    // The fields in order are device, format, rate, folder, preroll and free megabytes; the empty
    // device must also read back empty.
    const RecordSettings r{"", SoundFormat::Opus, 16000, "Recordings", 45, 500};
    ASSERT_TRUE(WriteRecordSection(profile, r).ok());
    RecordSettings back;
    ASSERT_TRUE(ReadRecordSection(profile, back).ok());
    EXPECT_EQ(back, r);
    // The OPTIONS bytes are still the start of the file, so the RECORD section goes after them.
    EXPECT_TRUE(dir.read(QString::fromLatin1(kSettingsFileName)).startsWith(options));
}

TEST(RecordSettings, AValueThatCannotStandIsRefusedAndNothingIsWritten) {
    struct Case {
        void (*breakIt)(RecordSettings&);
        const char* message;
    };
    // The write checks reject a preroll on either side of 0 to 120, a negative free space, a rate
    // outside the list and a blank folder, each with its own sentence.
    const Case cases[] = {
        {[](RecordSettings& s) { s.preroll = 121; },
         "The seconds kept before a start must be 0 to 120."},
        {[](RecordSettings& s) { s.preroll = -1; },
         "The seconds kept before a start must be 0 to 120."},
        {[](RecordSettings& s) { s.minFreeMb = -1; },
         "The free space to keep must be 0 to 1000000 MB."},
        {[](RecordSettings& s) { s.rate = 96000; },
         "The rate must be one of 8000, 12000, 16000, 24000, 48000 samples a second."},
        {[](RecordSettings& s) { s.folder = QStringLiteral(" "); },
         "Name the folder the recordings go to."},
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        const Result written = WriteRecordSection(profile, With(c.breakIt));
        EXPECT_EQ(written.reason().toStdString(), c.message);
        // A refused write leaves no file and no contents, not even a section header.
        EXPECT_FALSE(profile.exists());
        EXPECT_TRUE(profile.contents().isEmpty());
    }
}

}  // namespace
}  // namespace orvane
