/*
 * Tests SetUpDataFolder, which fills a new data folder from a season schedule file. It writes the
 * schedule database and its import snapshots, plus a settings file for the chosen receiver and
 * target areas. It also copies the season and the sample files found beside it. It reports the
 * record count, the records left out, and the simulator's start frequency. Refusals and failed
 * writes must leave the folder empty, and files the listener already put there must stay. The file
 * also covers finding the bundled season, the receiver list, and a later season import keeping
 * edits made to the first database.
 */
#include "app/first_start.h"
#include "database/utility_commands.h"
#include "platform/profile.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "settings/options_form.h"
#include "settings/settings.h"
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

// The bundled season, given relative to the source tree and resolved with test::SourcePath.
const QString kSeason = QStringLiteral("data/eibi-sked-a22.csv");
// One fixed search time is passed to every setup, so the choice of broadcasts on the air, and with
// it the simulator frequency, is the same on each run.
const SearchTime kEvening{1830, 3};

// A real receiver on a serial device. It is the choice used wherever a test does not need the
// simulator.
ReceiverChoice RealR8() {
    return {QStringLiteral("Drake R8 on /dev/ttyUSB0"), ReceiverModel::R8,
            QStringLiteral("/dev/ttyUSB0")};
}

// A missing or unreadable file reads as empty. Comparing against QByteArray() therefore passes
// both for an empty file and for no file.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every region offered builds a database from the bundled season that holds every selected
// broadcast whole, in every hour it is on the air: nothing is left out for lack of room.
TEST(FirstStart, EveryRegionFitsTheDatabaseWhole) {
    // Every offered region is set up in its own folder. None may leave records out, and each must
    // stay within kMaxRecords while still holding more than 500 records.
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
    // The exact list is sorted by name, so the lower-case season copy comes last. The copy keeps
    // the season's name only from "sked" on.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"CLUBLINE.FML", "CLUBTAB.FML", "DXSHOWS.TXT", "ORVSET.INI", "ORVSET.LOG",
                           "RXEMAIL.FMR", "RXLETTER.FMR", "STATIONS.DAT", "STATIONS.IMP",
                           "SWBCGIDE.DAT", "SWBCGIDE.IMP", "sked-a22.csv"}));
    // The reception report templates and the export formats that come with the season.
    for (const char* name : {"RXEMAIL.FMR", "RXLETTER.FMR", "CLUBLINE.FML", "CLUBTAB.FML"})
        EXPECT_EQ(ReadAll(dir.filePath(QLatin1String(name))),
                  ReadAll(test::SourcePath(QStringLiteral("data/") + QLatin1String(name))))
            << name;
    // The season is copied byte for byte, so that File > Import database finds it there.
    EXPECT_EQ(ReadAll(dir.filePath("sked-a22.csv")), ReadAll(season));
    // The sample DX programmes list that comes with the season, and a log with no entries.
    EXPECT_EQ(ReadAll(dir.filePath("DXSHOWS.TXT")),
              ReadAll(test::SourcePath(QStringLiteral("data/DXSHOWS.TXT"))));
    // This makes sure the comparison above is not two missing files reading as equal.
    EXPECT_FALSE(ReadAll(dir.filePath("DXSHOWS.TXT")).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("ORVSET.LOG")).exists());
    // The log exists and has zero bytes.
    EXPECT_EQ(QFileInfo(dir.filePath("ORVSET.LOG")).size(), 0);
    // The database is its own import's snapshot.
    EXPECT_EQ(ReadAll(dir.filePath("SWBCGIDE.IMP")), ReadAll(dir.filePath("SWBCGIDE.DAT")));
    EXPECT_EQ(ReadAll(dir.filePath("STATIONS.IMP")), ReadAll(dir.filePath("STATIONS.DAT")));

    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport load;
    // Loading the folder back must give exactly the number of records the report counted.
    const Result loaded = LoadDatabaseFiles(dir.path(), *db, progress, load);
    ASSERT_TRUE(loaded.ok()) << loaded.reason().toStdString();
    EXPECT_EQ(db->RecordCount, report.records);

    const FileProfile ini(dir.filePath("ORVSET.INI"));
    // The settings point COM1 at the chosen device, with PORT 1, and RADIO set to the model's
    // code. They also keep the target areas as typed.
    EXPECT_EQ(ini.readString("PORTS", "COM1", {}), "sim:r8a");
    EXPECT_EQ(ini.readInt("OPTIONS", "RADIO", 0), RadioCodeOf(ReceiverModel::R8A));
    EXPECT_EQ(ini.readInt("OPTIONS", "PORT", 0), 1);
    EXPECT_EQ(ini.readString("IMPORT", "TARGETS", {}), "ME,Glo");
    // The simulated receiver starts where broadcasts are on the air at that hour.
    EXPECT_GT(report.simKHz, 1600.0);
    // SIMKHZ holds the report's frequency as text and reads back as the same double.
    EXPECT_EQ(ini.readString("PORTS", "SIMKHZ", {}).toDouble(), report.simKHz);
    // The settings file is written with CR LF line ends.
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
    // The "none" default comes back only when SIMKHZ is absent, so a real receiver gets no
    // simulator frequency at all.
    EXPECT_EQ(ini.readString("PORTS", "SIMKHZ", "none"), "none");
}

// The first start's settings pass the Options dialog's checks as they stand: opening Options
// and pressing OK or Cancel asks for no communications method, I/O address or antenna.
TEST(FirstStart, SettingsPassTheOptionsChecks) {
    for (const ReceiverChoice& receiver :
         {RealR8(), ReceiverChoice{QStringLiteral("Simulated R8A"), ReceiverModel::R8A,
                                   QStringLiteral("sim:r8a")}}) {
        QTemporaryDir dir;
        FirstStartReport report;
        ASSERT_TRUE(SetUpDataFolder(dir.path(), test::SourcePath(kSeason),
                                    {QStringLiteral("Oc"), receiver}, kEvening, report)
                        .ok());
        Settings settings;
        LoadSettings(FileProfile(dir.filePath("ORVSET.INI")), settings);
        // CancelCheck returns an error when the loaded settings would make Options ask for
        // something. No value means both a simulator and a real device pass as written.
        const std::optional<OptionsError> error = CancelCheck(settings);
        EXPECT_FALSE(error.has_value()) << receiver.device.toStdString() << ": "
                                        << error.value_or(OptionsError{}).message.toStdString();
        // The I/O address is the standard one for port 1, which matches PORT=1.
        EXPECT_EQ(settings.baseAddr, StandardPortAddress(1));
    }
}

// A small season: two broadcasts to Europe, one to Africa.
QString WriteSmallSeason(const QTemporaryDir& dir) {
    // Three broadcasts: 6000 kHz to WEu at 1800-2000, 7300 kHz to CEu at 0600-0700, and 9500 kHz
    // to WAf at 1200-1300. Setups with "Eu" therefore take the first two.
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

// The first new season after a first start keeps what the listener did to the first start's
// database: a heard mark and a renamed station.
TEST(FirstStart, TheNextSeasonKeepsTheListenersEdits) {
    QTemporaryDir source;
    const QString small = WriteSmallSeason(source);
    QTemporaryDir dir;
    FirstStartReport report;
    ASSERT_TRUE(
        SetUpDataFolder(dir.path(), small, {QStringLiteral("Eu"), RealR8()}, kEvening, report)
            .ok());
    // No DXSHOWS.TXT lies beside this season. The folder's file is therefore empty or absent, and
    // ReadAll returns empty either way.
    EXPECT_EQ(ReadAll(dir.filePath("DXSHOWS.TXT")), QByteArray()) << "no sample beside it";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ORVSET.LOG")));

    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport load;
    const Result loaded = LoadDatabaseFiles(dir.path(), *db, progress, load);
    ASSERT_TRUE(loaded.ok()) << loaded.reason().toStdString();
    int eins = 0;
    // Stations are numbered from 1 to StationCount. The rename and the search for Radio Eins run
    // in the same pass.
    for (int st = 1; st <= db->StationCount; ++st) {
        if (StationNameText(*db, st).trimmed() == QStringLiteral("Radio Deux"))
            SetStationName(*db, st, QStringLiteral("Radio Deux Paris"));
        if (StationNameText(*db, st).trimmed() == QStringLiteral("Radio Eins")) eins = st;
    }
    ASSERT_GT(eins, 0);
    // Records are numbered from 1. Every record of Radio Eins gets the heard mark 'T'.
    for (int r = 1; r <= db->RecordCount; ++r)
        if (db->records.station[r] == eins) db->records.heard[r] = 'T';
    // The edits are saved before the import, so the import finds them on disk.
    ASSERT_TRUE(SaveDatabaseFiles(dir.path(), *db, progress).ok());

    EibiSelection selection;
    QStringList rest;
    // "--target=Eu" becomes the selection; any arguments not understood would land in rest.
    ASSERT_TRUE(ParseSelectionOptions({QStringLiteral("--target=Eu")}, selection, rest).ok());
    const UtilityReport imported = ImportSeasonFile(
        dir.path(), ReadAll(small), QStringLiteral("sked-b99.csv"), selection, true, true);
    ASSERT_TRUE(imported.ok) << imported.lines.join(QLatin1Char('\n')).toStdString();
    // No report line may mention a snapshot. The first start left the .IMP files beside the
    // database for this import to find.
    EXPECT_FALSE(imported.lines.join(QLatin1Char('\n')).contains(QStringLiteral("snapshot")))
        << imported.lines.join(QLatin1Char('\n')).toStdString();

    auto after = std::make_unique<ScheduleDatabase>();
    ASSERT_TRUE(LoadDatabaseFiles(dir.path(), *after, progress, load).ok());
    QStringList names;
    for (int st = 1; st <= after->StationCount; ++st)
        names << StationNameText(*after, st).trimmed();
    EXPECT_TRUE(names.contains(QStringLiteral("Radio Deux Paris")))
        << names.join(',').toStdString();
    int heardEins = 0;
    // Counts records that still belong to Radio Eins after the import and still carry the heard
    // mark.
    for (int r = 1; r <= after->RecordCount; ++r)
        if (StationNameText(*after, after->records.station[r]).trimmed() ==
                QStringLiteral("Radio Eins") &&
            after->records.heard[r] == 'T')
            ++heardEins;
    EXPECT_GT(heardEins, 0);
}

// A simulated receiver starts on the frequency with the most broadcasts on the air: stations
// between the broadcast bands (aeronautical weather on 2869 kHz here) do not count, however
// many of them share a frequency.
TEST(FirstStart, TheSimulatorStartsWhereBroadcastsAreNotUtilityStations) {
    QTemporaryDir source;
    const QString path = source.filePath("sked-b98.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three stations share 2869 kHz at the search hour, against one broadcast on 6000 kHz.
    // Choosing 6000 shows the stations on 2869 are not counted.
    f.write(
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        "Start:60;Stop:60;\r\n"
        "2869;1800-1900;;IRL;Shannon Volmet;E;Eu;;1;;\r\n"
        "2869;1800-1900;;RUS;Samara Volmet;R;Eu;;1;;\r\n"
        "2869;1800-1900;;RUS;Novosibir Volmet;R;Eu;;1;;\r\n"
        "6000;1800-2000;;D;Radio Eins;E;WEu;;1;;\r\n");
    f.close();
    QTemporaryDir dir;
    const ReceiverChoice sim{QStringLiteral("Simulated R8"), ReceiverModel::R8,
                             QStringLiteral("sim:r8")};
    FirstStartReport report;
    ASSERT_TRUE(
        SetUpDataFolder(dir.path(), path, {QStringLiteral("Eu"), sim}, kEvening, report).ok());
    EXPECT_EQ(report.simKHz, 6000.0);
}

// A DX list and a log the listener brought into the new folder are kept byte for byte.
TEST(FirstStart, ADxListAndLogAlreadyThereStay) {
    QTemporaryDir dir;
    const QByteArray dx = "1800 smtwhfa My Own Show       Radio Mine\r\n";
    const QByteArray log = "my log line\r\n";
    const QByteArray letter = "My own letter to [stat]\r\n";
    const QByteArray format = "[stat] my own\r\n";
    // Four files are written before setup: the DX list, the log, one report template and one
    // export format. Each must come out unchanged.
    for (const auto& [name, bytes] :
         {std::pair{"DXSHOWS.TXT", dx}, std::pair{"ORVSET.LOG", log},
          std::pair{"RXLETTER.FMR", letter}, std::pair{"CLUBLINE.FML", format}}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    FirstStartReport report;
    ASSERT_TRUE(SetUpDataFolder(dir.path(), test::SourcePath(kSeason),
                                {QStringLiteral("Oc"), RealR8()}, kEvening, report)
                    .ok());
    EXPECT_EQ(ReadAll(dir.filePath("DXSHOWS.TXT")), dx);
    EXPECT_EQ(ReadAll(dir.filePath("ORVSET.LOG")), log);
    EXPECT_EQ(ReadAll(dir.filePath("RXLETTER.FMR")), letter);
    EXPECT_EQ(ReadAll(dir.filePath("CLUBLINE.FML")), format);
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
    // Rows: an empty season path, and a season path that does not exist. Then target areas with no
    // broadcast in the small season, and a list where only XYZ is unknown.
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
        // Whatever the refusal, nothing at all is written into the folder.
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
            // The size limit lives only in this block, so the checks below and the later setups
            // are not limited.
            std::unique_ptr<test::FileSizeLimit> limit;
            if (fault.diskFull) limit = std::make_unique<test::FileSizeLimit>(16);
            made = SetUpDataFolder(dir.path(), small, {QStringLiteral("Eu"), RealR8()}, kEvening,
                                   report, &ops);
        }
        EXPECT_FALSE(made.ok()) << fault.name;
        // The message names the folder and the file that could not be written.
        EXPECT_TRUE(made.reason().contains(QDir::toNativeSeparators(dir.path())))
            << fault.name << ": " << made.reason().toStdString();
        // subject() names the file that failed, and the reason must contain that file's name.
        EXPECT_TRUE(made.reason().contains(QFileInfo(made.subject()).fileName()))
            << fault.name << ": " << made.reason().toStdString();
        EXPECT_TRUE(test::FilesIn(dir.path()).isEmpty())
            << fault.name << ": " << test::FilesIn(dir.path()).join(' ').toStdString();
    }
    // The same setup without faults succeeds, which shows the faults alone caused the failures
    // above.
    QTemporaryDir dir;
    FirstStartReport report;
    ASSERT_TRUE(
        SetUpDataFolder(dir.path(), small, {QStringLiteral("Eu"), RealR8()}, kEvening, report)
            .ok());
    EXPECT_EQ(report.records, 3);  // 1800-2000 is two hourly records, 0600-0700 one
}

TEST(FirstStart, BundledSeasonIsFoundInstalledOrInTheCheckout) {
    // The prefix holds bin beside share/orvane, which is where BundledSeason looks for installed
    // seasons from the bin directory.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/orvane"));
    QTemporaryDir checkout;
    // An empty file is enough, since only the file's presence and name are used.
    QFile(checkout.filePath("eibi-sked-a22.csv")).open(QIODevice::WriteOnly);
    // Nothing installed: the checkout's data folder.
    EXPECT_EQ(BundledSeason(prefix.filePath("bin"), checkout.path()),
              checkout.filePath("eibi-sked-a22.csv"));
    // Installed seasons win, the newest by year, then letter.
    for (const char* name : {"sked-b22.csv", "sked-a23.csv", "sked-a22.csv"})
        QFile(prefix.filePath(QStringLiteral("share/orvane/") + name)).open(QIODevice::WriteOnly);
    // a23 beats both b22 and a22, because the year is compared before the letter.
    EXPECT_EQ(QFileInfo(BundledSeason(prefix.filePath("bin"), checkout.path())).fileName(),
              "sked-a23.csv");
    // Installed seasons are still found with no checkout given.
    EXPECT_TRUE(BundledSeason(prefix.filePath("bin"), QString()).endsWith("sked-a23.csv"));
    QTemporaryDir empty;
    // With nothing installed and no checkout, the result is empty.
    EXPECT_TRUE(BundledSeason(empty.path(), QString()).isEmpty());
}

TEST(FirstStart, ReceiverChoicesOfferTheSimulatorsThenEachDevice) {
    // One device gives four choices: the two simulators first, then two entries on the device, the
    // last of them for the R8.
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
