#pragma once

#include "platform/file_replace.h"
#include "platform/result.h"
#include "receiver/receiver_model.h"
#include "schedule/schedule_search.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

// A region a listener listens from, as the first start offers it: its EiBi target areas.
struct ListeningRegion {
    QString name;
    QString targets;  // comma list for the importer's --target
};

// The regions offered, each with a target list whose broadcasts fit the database whole from
// the bundled season (East Asia and China's home service are two: together they do not fit).
const QList<ListeningRegion>& ListeningRegions();

// The index in ListeningRegions() of the region with exactly these target areas; -1 for any
// other list.
int RegionIndexOf(const QString& targets);

// A receiver the first start can set up: a simulated one, or a model on a serial device.
struct ReceiverChoice {
    QString label;
    ReceiverModel model = ReceiverModel::R8A;
    QString device;  // "sim:r8a", "sim:r8" or a device path
};

// The simulated R8A and R8 first, then the R8A and the R8 on each device listed.
QList<ReceiverChoice> ReceiverChoices(const QStringList& devices);

// The bundled season schedule: the newest sked-*.csv in share/orvane beside the program's
// bin folder, else (a program run from its build tree) in sourceData; empty when none is.
QString BundledSeason(const QString& programDir, const QString& sourceData);

// What the listener chose on the first start.
struct FirstStartChoice {
    QString targets;  // EiBi target areas, comma list
    ReceiverChoice receiver;
};

// What SetUpDataFolder did, for the listener.
struct FirstStartReport {
    int records = 0;
    int stations = 0;
    int leftOut = 0;    // selected entries that found no room
    double simKHz = 0;  // where a simulated receiver starts (0: its own default)
};

// Fills a new data folder: SWBCGIDE.DAT and STATIONS.DAT built from the season with the
// chosen target areas, with their import snapshot SWBCGIDE.IMP / STATIONS.IMP (so that the next
// season's import keeps the listener's edits), the season copied in as sked-*.csv (so that
// File > Import database can build again with another choice), the DX programmes list
// DXSHOWS.TXT (the sample beside the season, else empty), an empty log ORVSET.LOG, and
// ORVSET.INI with the receiver, its port, the choice of target areas ([IMPORT] TARGETS) and,
// for a simulated receiver, a frequency with broadcasts on the air at now ([PORTS] SIMKHZ).
// All files are written together, or none.
[[nodiscard]] Result SetUpDataFolder(const QString& dir, const QString& seasonPath,
                                     const FirstStartChoice& choice, const SearchTime& now,
                                     FirstStartReport& report, FileOps* ops = nullptr);

}  // namespace orvane
