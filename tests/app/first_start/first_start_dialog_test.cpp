#include "app/first_start_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(FirstStartDialog, RegionOrTypedTargetAreasMakeTheChoice) {
    FirstStartDialog dialog(QStringLiteral("/home/ann/.local/share/orvane"),
                            ReceiverChoices({QStringLiteral("/dev/ttyUSB0")}));
    auto* region = dialog.findChild<QComboBox*>(QStringLiteral("Region"));
    auto* targets = dialog.findChild<QLineEdit*>(QStringLiteral("Targets"));
    auto* receiver = dialog.findChild<QComboBox*>(QStringLiteral("Receiver"));
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(region && targets && receiver && ok);
    ASSERT_EQ(region->count(), ListeningRegions().size() + 1);

    // A region fills in its target areas, which cannot be edited.
    region->setCurrentIndex(0);
    EXPECT_EQ(dialog.choice().targets, ListeningRegions()[0].targets);
    EXPECT_TRUE(targets->isReadOnly());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.choice().receiver.device, "sim:r8a");

    // "Other" takes typed target areas; with none OK cannot be pressed.
    region->setCurrentIndex(region->count() - 1);
    EXPECT_FALSE(targets->isReadOnly());
    EXPECT_TRUE(dialog.choice().targets.isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(targets, QStringLiteral("WEu, NAf"));
    EXPECT_EQ(dialog.choice().targets, "WEu,NAf");
    EXPECT_TRUE(ok->isEnabled());

    receiver->setCurrentIndex(3);
    EXPECT_EQ(dialog.choice().receiver.device, "/dev/ttyUSB0");
    EXPECT_EQ(dialog.choice().receiver.model, ReceiverModel::R8);
}

}  // namespace
}  // namespace orvane
