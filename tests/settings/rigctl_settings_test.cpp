/*
 * Checks the network server settings from end to end. It covers their built-in values and how
 * LoadSettings reads the [RIGCTL] section. It covers how WriteRigctlSection writes that section
 * into a real file in a scratch directory without disturbing other sections, and leaves the file
 * untouched when writes fail. It also covers how the options form checks, takes and writes the
 * server fields. Table-driven tests build a fresh Settings for each case, so one case's values
 * cannot leak into the next.
 */
#include "settings/options_form.h"
#include "settings/settings.h"

#include "common/qstring_printer.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Ini;

TEST(RigctlSettings, DefaultsKeysAndAPortOutOfRange) {
    const RigctlSettings defaults;
    EXPECT_FALSE(defaults.enabled);
    EXPECT_EQ(defaults.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(defaults.port, 4532);

    struct Case {
        QByteArray file;
        RigctlSettings wanted;
    };
    // Section and key names match in any case. A port of 0, above 65535 or not a number falls back
    // to 4532, and ENABLED=2 reads as off. The address is trimmed, and an empty ADDRESS stays
    // empty instead of taking its default.
    const Case cases[] = {
        {Ini({"[OPTIONS]", "RADIO=2"}), RigctlSettings{}},
        {Ini({"[rigctl]", "enabled=1", "address= 0.0.0.0 ", "port=4533",
              "allow=192.168.1.0/24 10.0.0.7"}),
         {true, "0.0.0.0", 4533, "192.168.1.0/24 10.0.0.7"}},
        {Ini({"[RIGCTL]", "ENABLED=2", "PORT=70000"}), RigctlSettings{}},
        {Ini({"[RIGCTL]", "PORT=0"}), RigctlSettings{}},
        {Ini({"[RIGCTL]", "PORT=abc", "ADDRESS="}), {false, "", 4532, ""}},
    };
    for (const Case& c : cases) {
        Settings s;
        LoadSettings(MemoryProfile(c.file), s);
        EXPECT_EQ(s.rigctl, c.wanted) << c.file.constData();
    }
}

TEST(RigctlSettings, WrittenSectionReadsBackAndKeepsTheRestOfTheFile) {
    test::ScopedWorkDir dir;
    // The file starts with an OPTIONS key and an unrelated [X] section. After the write, RADIO=2
    // must still load as R8A, and [X] must survive byte for byte with its CR LF ends.
    dir.write(QString::fromLatin1(kSettingsFileName), Ini({"[OPTIONS]", "RADIO=2", "[X]", "y=1"}));
    FileProfile profile(QString::fromLatin1(kSettingsFileName));
    const RigctlSettings r{true, "192.168.1.5", 4600, "192.168.1.0/24"};
    ASSERT_TRUE(WriteRigctlSection(profile, r).ok());
    Settings back;
    LoadSettings(profile, back);
    EXPECT_EQ(back.rigctl, r);
    EXPECT_EQ(back.radio, ReceiverModel::R8A);
    EXPECT_TRUE(dir.read(QString::fromLatin1(kSettingsFileName)).contains("[X]\r\ny=1\r\n"));
}

TEST(RigctlSettings, AFailedWriteSaysSoAndLeavesTheFileWhole) {
    test::ScopedWorkDir dir;
    const QByteArray before = Ini({"[RIGCTL]", "ENABLED=0", "PORT=4532"});
    dir.write(QString::fromLatin1(kSettingsFileName), before);
    // With failWrites set, stores through this profile fail. The Result must report the failure,
    // and the bytes on disk must equal those written beforehand.
    test::FaultyFileOps ops;
    ops.failWrites = true;
    FileProfile profile(QString::fromLatin1(kSettingsFileName), &ops);
    const Result written = WriteRigctlSection(profile, {true, "127.0.0.1", 4533, ""});
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(dir.read(QString::fromLatin1(kSettingsFileName)), before);
}

// A form that passes every check of the other pages.
OptionsForm ServerForm() {
    OptionsForm f;
    f.port = 0;
    f.method = 0;
    f.ioText = QStringLiteral("03F8");
    f.charText = QStringLiteral("0");
    f.lineText = QStringLiteral("75");
    f.hourIndex = 0;
    f.minuteIndex = 0;
    f.radioIndex = 1;
    f.antennaIndex = 0;
    f.hfStepText = QStringLiteral("0.01");
    f.vhfStepText = QStringLiteral(" 0.1");
    // The server fields are valid too, so each case in the checks test breaks exactly one thing.
    f.rigctlAddress = QStringLiteral("127.0.0.1");
    f.rigctlPortText = QStringLiteral("4532");
    return f;
}

TEST(RigctlSettings, OkChecksTheServerFieldsOnTheCommsPage) {
    struct Case {
        void (*breakIt)(OptionsForm&);
        const char* message;  // nullptr: passes
    };
    const char* kAddress =
        "The network server's address must be an IP address of this computer, "
        "such as 127.0.0.1.";
    const char* kPort = "The network server's port must range within 1 to 65535.";
    const char* kAllow =
        "Each entry of the network server's allow list must be an IP address or "
        "a subnet such as 192.168.1.0/24.";
    // Each case breaks one field of a passing form. The address and allow list are judged by their
    // validity flags, not their text. The port text is parsed: 0, 65536 and 45x fail, while blanks
    // around 65535 are accepted.
    const Case cases[] = {
        {[](OptionsForm&) {}, nullptr},
        {[](OptionsForm& f) { f.rigctlAddressValid = false; }, kAddress},
        {[](OptionsForm& f) { f.rigctlPortText = QStringLiteral("0"); }, kPort},
        {[](OptionsForm& f) { f.rigctlPortText = QStringLiteral("65536"); }, kPort},
        {[](OptionsForm& f) { f.rigctlPortText = QStringLiteral("45x"); }, kPort},
        {[](OptionsForm& f) { f.rigctlPortText = QStringLiteral(" 65535 "); }, nullptr},
        {[](OptionsForm& f) { f.rigctlAllowValid = false; }, kAllow},
    };
    for (const Case& c : cases) {
        OptionsForm form = ServerForm();
        c.breakIt(form);
        Settings s;
        const std::optional<OptionsError> error = TakeOk(form, s);
        if (!c.message) {
            // gtest streams the message only when the expectation fails, so error is dereferenced
            // only when it holds a value.
            EXPECT_FALSE(error) << error->message.toStdString();
            continue;
        }
        ASSERT_TRUE(error) << c.message;
        EXPECT_EQ(error->message, QString::fromLatin1(c.message));
        EXPECT_EQ(error->page, OptionsPage::Comms);
        EXPECT_EQ(s.rigctl, RigctlSettings{}) << c.message;  // nothing taken
    }
}

TEST(RigctlSettings, OkTakesAndWritesTheServerFields) {
    OptionsForm form = ServerForm();
    form.rigctlEnabled = true;
    form.rigctlAddress = QStringLiteral(" 0.0.0.0 ");
    form.rigctlPortText = QStringLiteral("4533");
    form.rigctlAllow = QStringLiteral("  192.168.1.0/24   10.0.0.7 ");
    Settings s;
    ASSERT_FALSE(TakeOk(form, s));
    // Blanks around the address are trimmed, and runs of blanks in the allow list collapse to
    // single spaces.
    const RigctlSettings wanted{true, "0.0.0.0", 4533, "192.168.1.0/24 10.0.0.7"};
    EXPECT_EQ(s.rigctl, wanted);
    MemoryProfile profile;
    // WriteOk stores the taken record. Loading it back and building the form from it must show the
    // same values, with the port shown again as text.
    ASSERT_TRUE(WriteOk(form, s, profile).ok());
    Settings back;
    LoadSettings(profile, back);
    EXPECT_EQ(back.rigctl, wanted);
    const OptionsForm shown = FormFromSettings(back, profile);
    EXPECT_TRUE(shown.rigctlEnabled);
    EXPECT_EQ(shown.rigctlPortText, QStringLiteral("4533"));
}

}  // namespace
}  // namespace orvane
