// The recording settings dialog: the inputs the system offers, the values in use, a value that
// cannot stand refused by name, and section RECORD written on OK.
#include "settings/record_settings_dialog.h"

#include "support/fake_audio_input.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

namespace orvane {
namespace {

// Each test builds a fresh fixture with a work directory and a settings file holding only OPTIONS
// RADIO=2. It also has two fake inputs, scripted dialogs that record their messages and requests,
// and a help callback that collects contexts.
struct DialogFixture {
    DialogFixture() {
        dir.write(QStringLiteral("ORVSET.INI"), "[OPTIONS]\r\nRADIO=2\r\n");
        // The third field marks the system's default input, which is shown as 'Line In (default)'
        // after the leading 'System default' entry.
        audio.devices_ = {{"alsa_input.usb-1", QStringLiteral("USB Audio"), false},
                          {"alsa_input.pci-2", QStringLiteral("Line In"), true}};
    }
    test::ScopedWorkDir dir;
    FileProfile ini{QStringLiteral("ORVSET.INI")};
    test::FakeAudioInput audio;
    ScriptedDialogs dialogs;
    QList<int> helps;
    // The dialog is declared last because it is built from references to the members above and
    // captures this.
    TRecordSettingsDlg dialog{audio, ini, dialogs, [this](int context) { helps << context; }};
};

TEST(RecordSettingsDialog, ListsTheInputsWithTheSystemDefaultFirstAndShowsTheValuesInUse) {
    struct Case {
        QString device;
        QString shown;
    };
    // An empty device means the system default, and a known id shows its description. An unknown
    // id stays selected, with '(not connected)' added.
    const Case cases[] = {
        {QString(), QStringLiteral("System default")},
        {QStringLiteral("alsa_input.usb-1"), QStringLiteral("USB Audio")},
        // An input chosen before and not connected now stays chosen.
        {QStringLiteral("alsa_input.gone"), QStringLiteral("alsa_input.gone (not connected)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.toStdString());
        DialogFixture f;
        RecordSettings s;
        s.device = c.device;
        s.format = SoundFormat::Opus;
        s.rate = 16000;
        s.preroll = 45;
        // The zero-delay timer fires only when events are processed, here inside Execute, so the
        // checks see the filled dialog; reject then ends Execute.
        QTimer::singleShot(0, &f.dialog, [&] {
            EXPECT_EQ(f.dialog.deviceBox()->itemText(0), QStringLiteral("System default"));
            EXPECT_EQ(f.dialog.deviceBox()->itemText(2), QStringLiteral("Line In (default)"));
            EXPECT_EQ(f.dialog.deviceBox()->currentText(), c.shown);
            EXPECT_EQ(f.dialog.rateBox()->currentText(), QStringLiteral("16000"));
            EXPECT_EQ(f.dialog.prerollBox()->value(), 45);
            EXPECT_EQ(f.dialog.entered(), s) << "what is shown is what OK would keep";
            f.dialog.reject();
        });
        EXPECT_FALSE(f.dialog.Execute(s).has_value());
        EXPECT_FALSE(f.ini.readValue(QStringLiteral("RECORD"), QStringLiteral("FORMAT"), 256))
            << "Cancel writes nothing";
    }
}

TEST(RecordSettingsDialog, OkWritesTheSectionAndAValueThatCannotStandIsRefusedByName) {
    DialogFixture f;
    RecordSettings bad;
    bad.folder = QStringLiteral("   ");
    // accept refuses a folder of blanks, shows one message that names the key, and writes no
    // FOLDER.
    EXPECT_FALSE(f.dialog.accept(bad));
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains(QStringLiteral("RECORD FOLDER")));
    EXPECT_FALSE(f.ini.readValue(QStringLiteral("RECORD"), QStringLiteral("FOLDER"), 256));

    RecordSettings good;
    good.device = QStringLiteral("alsa_input.usb-1");
    good.format = SoundFormat::Wav;
    good.preroll = 0;
    good.minFreeMb = 500;
    // An accepted set is written as the RECORD section and reads back equal.
    EXPECT_TRUE(f.dialog.accept(good));
    RecordSettings read;
    ASSERT_TRUE(ReadRecordSection(f.ini, read));
    EXPECT_EQ(read, good);
    // The other sections stay.
    EXPECT_EQ(f.ini.readValue(QStringLiteral("OPTIONS"), QStringLiteral("RADIO"), 256),
              QStringLiteral("2"));
}

TEST(RecordSettingsDialog, OkMakesTheFolderOrRefusesItWithTheReasonWritingNothing) {
    struct Case {
        const char* folder;
        const char* said;  // nullptr: accepted
    };
    // The refusals cover /proc, which takes no new folders, a path through a file, and a file
    // itself. A two-level path that does not exist yet is made.
    const Case cases[] = {
        {"/proc/nope", "no new folder may be made in /proc"},
        {"plain/tapes", "plain is a file"},
        {"plain", "This is a file, not a folder."},
        {"Tapes/2026", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        DialogFixture f;
        // Each fresh directory gets a file named 'plain' for the second and third cases.
        f.dir.write(QStringLiteral("plain"), "not a folder");
        const QByteArray before = f.dir.read(QStringLiteral("ORVSET.INI"));
        RecordSettings s;
        s.folder = QLatin1String(c.folder);
        const bool accepted = f.dialog.accept(s);
        EXPECT_EQ(accepted, c.said == nullptr);
        if (c.said == nullptr) {
            EXPECT_TRUE(QFileInfo(QLatin1String(c.folder)).isDir());
            EXPECT_TRUE(QDir(QLatin1String(c.folder)).isEmpty()) << "no probe file is left";
            // The scripted dialogs record no request.
            EXPECT_TRUE(f.dialogs.asked().isEmpty());
            continue;
        }
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.dialogs.messages()[0].contains(QLatin1String(c.said)))
            << f.dialogs.messages()[0].toStdString();
        // A refused folder leaves the settings file byte for byte as it was.
        EXPECT_EQ(f.dir.read(QStringLiteral("ORVSET.INI")), before);
    }
}

TEST(RecordSettingsDialog, TheFolderLabelTakesItsAltLetterToTheField) {
    DialogFixture f;
    auto* label = f.dialog.findChild<QLabel*>(QStringLiteral("FolderLbl"));
    ASSERT_NE(label, nullptr);
    // The '&' makes O the Alt letter, and the buddy sends it to the folder field.
    EXPECT_EQ(label->text(), QStringLiteral("F&older:"));
    EXPECT_EQ(label->buddy(), f.dialog.folderEdit());
    // Every label of the form with an Alt letter leads to its field.
    for (QLabel* l : f.dialog.findChildren<QLabel*>()) {
        if (l->text().contains(u'&')) {
            EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
        }
    }
}

TEST(RecordSettingsDialog, BrowsePutsTheChosenFolderInTheField) {
    DialogFixture f;
    f.dialog.folderEdit()->setText(QStringLiteral("Recordings"));
    // chooseFile scripts the next answer of the file dialog; asked records each request, and its
    // folder flag shows that a folder was asked for.
    f.dialogs.chooseFile(QStringLiteral("/srv/radio/tapes"));
    f.dialog.browse();
    ASSERT_EQ(f.dialogs.asked().size(), 1);
    EXPECT_TRUE(f.dialogs.asked()[0].file.folder);
    EXPECT_EQ(f.dialog.folderEdit()->text(), QStringLiteral("/srv/radio/tapes"));
    // Cancelled: the field keeps its folder.
    f.dialogs.chooseFile(QString());
    // An empty answer stands for Cancel.
    f.dialog.browse();
    EXPECT_EQ(f.dialog.folderEdit()->text(), QStringLiteral("/srv/radio/tapes"));
}

}  // namespace
}  // namespace orvane
