#include "app/first_start.h"
#include "database/progress.h"
#include "database/schedule_file.h"
#include "platform/profile.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace orvane {
namespace {

const QString kSeason = QStringLiteral("data/eibi-sked-a22.csv");
const SearchTime kEvening{1830, 3};

ReceiverChoice RealR8() {
    return {QStringLiteral("Drake R8 on /dev/ttyUSB0"), ReceiverModel::R8,
            QStringLiteral("/dev/ttyUSB0")};
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every region offered builds a database from the bundled season that holds every selected
// broadcast whole, in every hour it is on the air: nothing is left out for lack of room.
TEST(FirstStart, EveryRegionFitsTheDatabaseWhole) {
    const QString season = test::SourcePath(kSeason);
    ASSERT_FALSE(ListeningRegions().isEmpty());
    for (const ListeningRegion& region : ListeningRegions()) {
        QTemporaryDir dir;
        FirstStartReport report;
        const Result made =
            SetUpDataFolder(dir.path(), season, {region.targets, RealR8()}, kEvening, report);
        ASSERT_TRUE(made.ok()) << region.name.toStdString() << ": " << made.reason().toStdString();
        EXPECT_EQ(report.leftOut, 0) << region.name.toStdString();
        EXPECT_GT(report.records, 500) << region.name.toStdString();
        EXPECT_LE(report.records, kMaxRecords) << region.name.toStdString();
    }
}

TEST(FirstStart, FolderGetsDatabaseSettingsAndSeason) {
    const QString season = test::SourcePath(kSeason);
    QTemporaryDir dir;
    const ReceiverChoice sim{QStringLiteral("Simulated R8A"), ReceiverModel::R8A,
                             QStringLiteral("sim:r8a")};
    FirstStartReport report;
    ASSERT_TRUE(
        SetUpDataFolder(dir.path(), season, {QStringLiteral("ME,Glo"), sim}, kEvening, report)
            .ok());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"ORVSET.INI", "STATIONS.DAT", "SWBCGIDE.DAT", "sked-a22.csv"}));
    // The season is copied byte for byte, so that File > Import database finds it there.
    EXPECT_EQ(ReadAll(dir.filePath("sked-a22.csv")), ReadAll(season));

    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport load;
    QString error;
    ASSERT_TRUE(LoadDatabaseFiles(dir.path(), *db, progress, load, error)) << error.toStdString();
    EXPECT_EQ(db->RecordCount, report.records);

    const FileProfile ini(dir.filePath("ORVSET.INI"));
    EXPECT_EQ(ini.readString("PORTS", "COM1", {}), "sim:r8a");
    EXPECT_EQ(ini.readInt("OPTIONS", "RADIO", 0), RadioCodeOf(ReceiverModel::R8A));
    EXPECT_EQ(ini.readInt("OPTIONS", "PORT", 0), 1);
    EXPECT_EQ(ini.readString("IMPORT", "TARGETS", {}), "ME,Glo");
    // The simulated receiver starts where broadcasts are on the air at that hour.
    EXPECT_GT(report.simKHz, 1600.0);
    EXPECT_EQ(ini.readString("PORTS", "SIMKHZ", {}).toDouble(), report.simKHz);
    EXPECT_TRUE(ReadAll(dir.filePath("ORVSET.INI")).contains("\r\n"));
}

TEST(FirstStart, RealReceiverGetsNoSimulatorFrequency) {
    QTemporaryDir dir;
    FirstStartReport report;
    ASSERT_TRUE(SetUpDataFolder(dir.path(), test::SourcePath(kSeason),
                                {QStringLiteral("Oc"), RealR8()}, kEvening, report)
                    .ok());
    const FileProfile ini(dir.filePath("ORVSET.INI"));
    EXPECT_EQ(ini.readString("PORTS", "COM1", {}), "/dev/ttyUSB0");
    EXPECT_EQ(ini.readInt("OPTIONS", "RADIO", 0), RadioCodeOf(ReceiverModel::R8));
    EXPECT_EQ(ini.readString("PORTS", "SIMKHZ", "none"), "none");
}

// A small season: two broadcasts to Europe, one to Africa.
QString WriteSmallSeason(const QTemporaryDir& dir) {
    const QString path = dir.filePath("sked-b99.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        "Start:60;Stop:60;\r\n"
        "6000;1800-2000;;D;Radio Eins;E;WEu;;1;;\r\n"
        "7300;0600-0700;;F;Radio Deux;F;CEu;;1;;\r\n"
        "9500;1200-1300;;NIG;Voice Three;E;WAf;;1;;\r\n");
    return path;
}

TEST(FirstStart, RefusalsWriteNothing) {
    QTemporaryDir source;
    const QString small = WriteSmallSeason(source);
    struct Refusal {
        const char* name;
        QString season;
        QString targets;
        const char* says;
    };
    const QList<Refusal> refusals{
        {"no season found", QString(), "Eu", "cannot be read"},
        {"season missing", source.filePath("sked-x00.csv"), "Eu", "cannot be read"},
        {"no broadcast for the areas", small, "Oc", "no broadcast"},
        // A typing error among areas that have broadcasts is named, the others are not.
        {"an area the season does not name", small, "WEu,XYZ", "target area XYZ."},
    };
    for (const Refusal& r : refusals) {
        QTemporaryDir dir;
        FirstStartReport report;
        const Result made =
            SetUpDataFolder(dir.path(), r.season, {r.targets, RealR8()}, kEvening, report);
        EXPECT_FALSE(made.ok()) << r.name;
        EXPECT_TRUE(made.reason().contains(r.says))
            << r.name << ": " << made.reason().toStdString();
        EXPECT_TRUE(test::FilesIn(dir.path()).isEmpty()) << r.name;
    }
}

TEST(FirstStart, AFailedWriteLeavesTheFolderEmpty) {
    QTemporaryDir source;
    const QString small = WriteSmallSeason(source);
    // Four files are written together; the last rename failing puts the other three back.
    for (const test::InjectedFault& fault : test::RewriteFaults(3)) {
        QTemporaryDir dir;
        test::FaultyFileOps ops;
        fault.arrange(ops);
        FirstStartReport report;
        Result made;
        {
            std::unique_ptr<test::FileSizeLimit> limit;
            if (fault.diskFull) limit = std::make_unique<test::FileSizeLimit>(16);
            made = SetUpDataFolder(dir.path(), small, {QStringLiteral("Eu"), RealR8()}, kEvening,
                                   report, &ops);
        }
        EXPECT_FALSE(made.ok()) << fault.name;
        // The message names the folder and the file that could not be written.
        EXPECT_TRUE(made.reason().contains(QDir::toNativeSeparators(dir.path())))
            << fault.name << ": " << made.reason().toStdString();
        EXPECT_TRUE(made.reason().contains(QFileInfo(made.subject()).fileName()))
            << fault.name << ": " << made.reason().toStdString();
        EXPECT_TRUE(test::FilesIn(dir.path()).isEmpty())
            << fault.name << ": " << test::FilesIn(dir.path()).join(' ').toStdString();
    }
    QTemporaryDir dir;
    FirstStartReport report;
    ASSERT_TRUE(
        SetUpDataFolder(dir.path(), small, {QStringLiteral("Eu"), RealR8()}, kEvening, report)
            .ok());
    EXPECT_EQ(report.records, 3);  // 1800-2000 is two hourly records, 0600-0700 one
}

TEST(FirstStart, BundledSeasonIsFoundInstalledOrInTheCheckout) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/orvane"));
    QTemporaryDir checkout;
    QFile(checkout.filePath("eibi-sked-a22.csv")).open(QIODevice::WriteOnly);
    // Nothing installed: the checkout's data folder.
    EXPECT_EQ(BundledSeason(prefix.filePath("bin"), checkout.path()),
              checkout.filePath("eibi-sked-a22.csv"));
    // Installed seasons win, the newest by year, then letter.
    for (const char* name : {"sked-b22.csv", "sked-a23.csv", "sked-a22.csv"})
        QFile(prefix.filePath(QStringLiteral("share/orvane/") + name)).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(BundledSeason(prefix.filePath("bin"), checkout.path())).fileName(),
              "sked-a23.csv");
    EXPECT_TRUE(BundledSeason(prefix.filePath("bin"), QString()).endsWith("sked-a23.csv"));
    QTemporaryDir empty;
    EXPECT_TRUE(BundledSeason(empty.path(), QString()).isEmpty());
}

TEST(FirstStart, ReceiverChoicesOfferTheSimulatorsThenEachDevice) {
    const QList<ReceiverChoice> choices = ReceiverChoices({"/dev/ttyUSB0"});
    ASSERT_EQ(choices.size(), 4);
    EXPECT_EQ(choices[0].device, "sim:r8a");
    EXPECT_EQ(choices[0].model, ReceiverModel::R8A);
    EXPECT_EQ(choices[1].device, "sim:r8");
    EXPECT_EQ(choices[1].model, ReceiverModel::R8);
    EXPECT_EQ(choices[2].device, "/dev/ttyUSB0");
    EXPECT_EQ(choices[3].model, ReceiverModel::R8);
}

}  // namespace
}  // namespace orvane
