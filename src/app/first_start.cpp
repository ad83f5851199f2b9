#include "app/first_start.h"

#include "database/eibi_import.h"
#include "database/maintenance.h"
#include "database/season_merge.h"
#include "dxprograms/dx_programs.h"
#include "logbook/reception_report.h"
#include "platform/profile.h"
#include "schedule/on_air.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "settings/options_form.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace orvane {

namespace {

const QString kSeasonPattern = QStringLiteral("sked-*.csv");
const QString kSeasonPrefix = QStringLiteral("sked-");
// Every region also takes the broadcasts EiBi aims at the whole world.
const QString kWorldWide = QStringLiteral(",Glo");
// WINBUFFER 1: commands go out whole through the system's serial driver (0 drives the UART).
constexpr int kDriverMethod = 1;
constexpr int kFirstAntenna = 1;

// The newest season of a folder: sked-*.csv, or a name that ends so (eibi-sked-a22.csv).
QString NewestSeasonIn(const QString& folder) {
    const QDir dir(folder);
    const QString name =
        NewestSeason(dir.entryList({QLatin1Char('*') + kSeasonPattern}, QDir::Files));
    return name.isEmpty() ? QString() : dir.absoluteFilePath(name);
}

}  // namespace

const QList<ListeningRegion>& ListeningRegions() {
    static const QList<ListeningRegion> regions{
        {QStringLiteral("Europe"),
         QStringLiteral("Eu,SEE,UKR,RUS,CIS,Cau,HNG,MDA,ROU,FIN,HOL,BLR,BIH,BUL,EST,D,F,POR,"
                        "AZR,MDR,NAO") +
             kWorldWide},
        {QStringLiteral("The Americas"),
         QStringLiteral("Am,ENA,WNA,CNA,Car,USA,CUB,CHL,B,URG,ARG,PRU,BOL,VEN,CLM,SUR,ALS,BER,"
                        "BAH,FLK,NAO") +
             kWorldWide},
        {QStringLiteral("Africa"),
         QStringLiteral("Af,ETH,NIG,ZWE,MRC,TUN,ERI,AGL,MOZ,MAU,SDN,SAO,COD,COG,SSD,MDG,EGY,NMB,"
                        "WIO,SEY") +
             kWorldWide},
        {QStringLiteral("Middle East"),
         QStringLiteral("ME,IRN,YEM,KWT,ARM,Cau,AFG,PAK") + kWorldWide},
        {QStringLiteral("South and Southeast Asia"),
         QStringLiteral("As,SEA,INS,PHL,VTN,MYA,BTN,AFG,PAK,SIn,NIn,CLN,NPL,BGD,THA,MLA,CTI") +
             kWorldWide},
        {QStringLiteral("East Asia"), QStringLiteral("FE,KRE,KOR,J,TWN,MNG,Sib") + kWorldWide},
        {QStringLiteral("China (home service)"), QStringLiteral("CHN,Tib") + kWorldWide},
        {QStringLiteral("Oceania"),
         QStringLiteral("Oc,AUS,NZL,Tas,PNG,VUT,SLM,OCE,CKH") + kWorldWide},
    };
    return regions;
}

int RegionIndexOf(const QString& targets) {
    const QList<ListeningRegion>& regions = ListeningRegions();
    for (int i = 0; i < regions.size(); ++i)
        if (regions[i].targets.compare(targets.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QList<ReceiverChoice> ReceiverChoices(const QStringList& devices) {
    QList<ReceiverChoice> choices{
        {QStringLiteral("Simulated Drake R8A (no receiver attached)"), ReceiverModel::R8A,
         QStringLiteral("sim:r8a")},
        {QStringLiteral("Simulated Drake R8 (no receiver attached)"), ReceiverModel::R8,
         QStringLiteral("sim:r8")},
    };
    for (const QString& device : devices) {
        choices.append({QStringLiteral("Drake R8A on %1").arg(device), ReceiverModel::R8A, device});
        choices.append({QStringLiteral("Drake R8 on %1").arg(device), ReceiverModel::R8, device});
    }
    return choices;
}

QString BundledSeason(const QString& programDir, const QString& sourceData) {
    const QString installed =
        NewestSeasonIn(QDir(programDir).filePath(QStringLiteral("../share/orvane")));
    if (!installed.isEmpty()) return installed;
    return sourceData.isEmpty() ? QString() : NewestSeasonIn(sourceData);
}

Result SetUpDataFolder(const QString& dir, const QString& seasonPath,
                       const FirstStartChoice& choice, const SearchTime& now,
                       FirstStartReport& report, FileOps* ops) {
    report = FirstStartReport{};
    QFile season(seasonPath);
    if (seasonPath.isEmpty() || !season.open(QIODevice::ReadOnly))
        return Result::Failure(
            seasonPath, QStringLiteral("The season schedule %1 cannot be read%2.")
                            .arg(seasonPath, seasonPath.isEmpty()
                                                 ? QString()
                                                 : QStringLiteral(": ") + season.errorString()));
    const QByteArray csv = season.readAll();

    EibiSelection selection;
    QStringList rest;
    if (const Result parsed =
            ParseSelectionOptions({QStringLiteral("--target=") + choice.targets}, selection, rest);
        !parsed)
        return Result::Failure(QStringLiteral("TARGETS"), parsed.reason());
    // A typing error names an area no broadcast is for; it is named rather than passed over.
    if (const QStringList unknown = EibiUnknownTargets(csv, selection); !unknown.isEmpty())
        return Result::Failure(
            QStringLiteral("TARGETS"),
            (unknown.size() == 1 ? QStringLiteral("The season lists no broadcast for the target "
                                                  "area ")
                                 : QStringLiteral("The season lists no broadcast for the target "
                                                  "areas ")) +
                unknown.join(QStringLiteral(", ")) + QLatin1Char('.'));
    auto db = std::make_unique<ScheduleDatabase>();
    EibiImportSummary summary;
    if (const Result imported = ImportEibi(csv, selection, *db, summary); !imported)
        return Result::Failure(seasonPath,
                               QStringLiteral("%1: %2").arg(seasonPath, imported.reason()));
    if (db->RecordCount == 0)
        return Result::Failure(QStringLiteral("TARGETS"),
                               QStringLiteral("The season lists no broadcast for the target areas "
                                              "%1.")
                                   .arg(choice.targets));
    report.records = db->RecordCount;
    report.stations = summary.stations;
    report.leftOut = static_cast<int>(summary.leftOut.size());
    BuildHourIndex(*db);
    const bool simulated = choice.receiver.device.startsWith(QStringLiteral("sim:"));
    if (simulated) report.simKHz = BusiestFrequency(*db, now);

    // The settings a new folder starts with: the receiver on COM1 through the system's serial
    // driver, antenna 1, UTC on the clock. Each is one the Options dialog's checks ask for, so
    // that its OK and Cancel pass without the listener having to choose them first.
    MemoryProfile ini;
    Settings settings;
    LoadSettings(ini, settings);
    settings.radio = choice.receiver.model;
    settings.port = 1;
    settings.baseAddr = StandardPortAddress(settings.port);
    settings.winBuffer = kDriverMethod;
    settings.antenna = kFirstAntenna;
    settings.time = 0.0;
    Result written = WriteOptionsBlock(ini, settings);
    written &=
        ini.writeString(QStringLiteral("PORTS"), QStringLiteral("COM1"), choice.receiver.device);
    if (report.simKHz > 0)
        written &= ini.writeString(QStringLiteral("PORTS"), QStringLiteral("SIMKHZ"),
                                   QString::number(report.simKHz, 'f', 2));
    written &= ini.writeString(QStringLiteral("IMPORT"), QStringLiteral("TARGETS"), choice.targets);
    if (!written) return written;

    // The sample DX programmes list that comes with the season, else (none there, or one that
    // cannot be read) an empty list; a log with no entries yet, under the name the settings
    // give it. A list or log the listener brought into the folder stays as it is.
    const QDir folder(dir);
    const QString dxPath = folder.filePath(QString::fromLatin1(kDxFileName));
    const QString logPath = folder.filePath(QFileInfo(settings.logFile).fileName());
    QList<FileContents> alongside;
    if (!QFileInfo::exists(dxPath)) {
        QByteArray dxList;
        QFile sample(QFileInfo(seasonPath).dir().filePath(QString::fromLatin1(kDxFileName)));
        if (sample.open(QIODevice::ReadOnly)) dxList = sample.readAll();
        alongside.append({dxPath, dxList});
    }
    if (!QFileInfo::exists(logPath)) alongside.append({logPath, QByteArray()});
    // The reception report templates that come with the season, where the Format Editor and
    // the report window look first; a template of that name already there stays.
    for (const char* name : kShippedReportTemplates) {
        const QString target = folder.filePath(QLatin1String(name));
        QFile shipped(QFileInfo(seasonPath).dir().filePath(QLatin1String(name)));
        if (!QFileInfo::exists(target) && shipped.open(QIODevice::ReadOnly))
            alongside.append({target, shipped.readAll()});
    }
    // The export formats that come with the season (club bulletins), unless the folder has its
    // own of that name; one that cannot be read is left out.
    const QDir shipped = QFileInfo(seasonPath).dir();
    for (const QString& name : shipped.entryList({QStringLiteral("*.FML")}, QDir::Files)) {
        const QString target = folder.filePath(name);
        QFile format(shipped.filePath(name));
        if (QFileInfo::exists(target) || !format.open(QIODevice::ReadOnly)) continue;
        alongside.append({target, format.readAll()});
    }
    // The database is an import like any other: its snapshot lets the next season's import
    // tell the listener's edits apart and keep them.
    QByteArray snapshotRecords;
    QByteArray snapshotNames;
    EncodeDatabaseFiles(*db, snapshotRecords, snapshotNames);

    const QString seasonName = QFileInfo(seasonPath).fileName();
    alongside += QList<FileContents>{
        {folder.filePath(QString::fromLatin1(kSettingsFileName)), ini.contents()},
        {folder.filePath(seasonName.mid(seasonName.indexOf(kSeasonPrefix))), csv},
        {folder.filePath(QString::fromLatin1(kScheduleSnapshotName)), snapshotRecords},
        {folder.filePath(QString::fromLatin1(kStationsSnapshotName)), snapshotNames},
    };
    NoProgress progress;
    const Result saved = SaveDatabaseFiles(dir, *db, progress, ops, alongside);
    if (saved) return {};
    // The file's message names only the file: say which folder could not take it.
    return Result::Failure(saved.subject(),
                           QStringLiteral("The data folder ") + QDir::toNativeSeparators(dir) +
                               QStringLiteral(" could not be set up.\r") + saved.reason());
}

}  // namespace orvane
