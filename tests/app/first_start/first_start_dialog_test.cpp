/*
 * Tests the first-start dialog and the import-region choice built on it. The dialog's Region,
 * Targets and Receiver boxes are looked up by object name. Together they feed choice(), which
 * reports the target areas and the receiver. OK is disabled while no target areas are set.
 * ChooseImportRegion shows the same dialog modally over a settings profile with the receiver box
 * hidden, and writes IMPORT TARGETS only when the dialog is accepted. RegionIndexOf maps a
 * target-area list back to a region index.
 */
#include "app/first_start_dialog.h"
#include "platform/profile.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(FirstStartDialog, RegionOrTypedTargetAreasMakeTheChoice) {
    // The dialog gets the folder path it shows and the receiver choices built from one serial
    // device.
    FirstStartDialog dialog(QStringLiteral("/home/ann/.local/share/orvane"),
                            ReceiverChoices({QStringLiteral("/dev/ttyUSB0")}));
    auto* region = dialog.findChild<QComboBox*>(QStringLiteral("Region"));
    auto* targets = dialog.findChild<QLineEdit*>(QStringLiteral("Targets"));
    auto* receiver = dialog.findChild<QComboBox*>(QStringLiteral("Receiver"));
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(region && targets && receiver && ok);
    // There is one entry per listening region, plus a last entry for typed areas.
    ASSERT_EQ(region->count(), ListeningRegions().size() + 1);

    // A region fills in its target areas, which cannot be edited.
    region->setCurrentIndex(0);
    EXPECT_EQ(dialog.choice().targets, ListeningRegions()[0].targets);
    EXPECT_TRUE(targets->isReadOnly());
    EXPECT_TRUE(ok->isEnabled());
    // The first receiver entry, the R8A simulator, is chosen before the user picks one.
    EXPECT_EQ(dialog.choice().receiver.device, "sim:r8a");

    // "Other" takes typed target areas; with none OK cannot be pressed.
    region->setCurrentIndex(region->count() - 1);
    EXPECT_FALSE(targets->isReadOnly());
    EXPECT_TRUE(dialog.choice().targets.isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    // The typed text "WEu, NAf" comes back as "WEu,NAf", so spaces after the commas are dropped.
    QTest::keyClicks(targets, QStringLiteral("WEu, NAf"));
    EXPECT_EQ(dialog.choice().targets, "WEu,NAf");
    EXPECT_TRUE(ok->isEnabled());

    // Entry 3 is the R8 entry for the listed device, which comes after the two simulators.
    receiver->setCurrentIndex(3);
    EXPECT_EQ(dialog.choice().receiver.device, "/dev/ttyUSB0");
    EXPECT_EQ(dialog.choice().receiver.model, ReceiverModel::R8);
}

TEST(FirstStartDialog, ImportShowsTheChoiceBeforeAndWritesTheNewOne) {
    const QString europe = ListeningRegions()[0].targets;
    const QString oceania = ListeningRegions().last().targets;
    // One import run: the settings text given, the region to pick, whether to accept, what the
    // dialog shows first, and what TARGETS holds afterwards.
    struct Case {
        const char* name;
        QByteArray ini;
        int pick;  // region to pick in the dialog, -1: keep what it shows
        bool accept;
        QString shown;    // target areas the dialog shows at first
        QString written;  // TARGETS afterwards
    };
    // In the first row, a saved region list shows as that region; picking the last region writes
    // its list. In the second row, typed areas not matching a region survive an accept with no
    // pick. In the third row, cancelling leaves the file as it was.
    const QList<Case> cases{
        {"a region before, another chosen", "[IMPORT]\r\nTARGETS=" + europe.toLatin1() + "\r\n",
         static_cast<int>(ListeningRegions().size()) - 1, true, europe, oceania},
        {"typed areas kept", "[IMPORT]\r\nTARGETS=WEu,NAf\r\n", -1, true, "WEu,NAf", "WEu,NAf"},
        {"cancel writes nothing", "[IMPORT]\r\nTARGETS=WEu\r\n", 0, false, "WEu", "WEu"},
    };
    for (const Case& c : cases) {
        // An in-memory profile holds the settings text, so nothing touches the disk.
        MemoryProfile ini(c.ini);
        ScriptedDialogs dialogs;
        QString shown;
        // ChooseImportRegion runs the dialog modally. The script therefore goes in a zero-delay
        // timer that fires inside the dialog's event loop: it records what the dialog shows, picks
        // a region, then closes the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FirstStartDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            // During an import only the target areas are asked, so the receiver box is hidden.
            EXPECT_TRUE(dialog->findChild<QComboBox*>(QStringLiteral("Receiver"))->isHidden());
            shown = dialog->choice().targets;
            if (c.pick >= 0)
                dialog->findChild<QComboBox*>(QStringLiteral("Region"))->setCurrentIndex(c.pick);
            c.accept ? dialog->accept() : dialog->reject();
        });
        // The return value follows the accept or cancel.
        EXPECT_EQ(ChooseImportRegion(ini, dialogs, {}, nullptr), c.accept) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(ini.readString("IMPORT", "TARGETS", {}), c.written) << c.name;
    }
}

TEST(FirstStart, RegionIndexOfFindsOnlyWholeLists) {
    // Matching ignores case and leading spaces. A single area that is only part of a region's list
    // gives -1, and so does an empty string.
    EXPECT_EQ(RegionIndexOf(ListeningRegions()[2].targets), 2);
    EXPECT_EQ(RegionIndexOf(QStringLiteral(" ") + ListeningRegions()[0].targets.toLower()), 0);
    EXPECT_EQ(RegionIndexOf(QStringLiteral("Eu")), -1);
    EXPECT_EQ(RegionIndexOf(QString()), -1);
}

}  // namespace
}  // namespace orvane
