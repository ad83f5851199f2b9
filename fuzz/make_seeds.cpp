// Writes the fuzz seeds that have to be built from the project's fixtures and data/:
// schedule files in both layouts, a settings file as the program writes it, status records of
// both models. Usage: fuzz_make_seeds OUTPUT_DIR SOURCE_DIR; OUTPUT_DIR/<harness>/ is filled.

#include "database/eibi_import.h"
#include "database/progress.h"
#include "database/schedule_file.h"
#include "fuzz_input.h"
#include "platform/profile.h"
#include "receiver/sim/r8_simulator.h"
#include "settings/panel_lists.h"
#include "settings/settings.h"
#include "settings/window_sizes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace orvane::fuzz {
namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot read %s\n", qPrintable(path));
        exit(1);
    }
    return file.readAll();
}

void WriteSeed(const QString& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        exit(1);
    }
}

QByteArray FirstLines(const QByteArray& text, int count) {
    qsizetype at = 0;
    for (int i = 0; i < count && at >= 0; ++i) {
        at = text.indexOf('\n', at);
        if (at >= 0) ++at;
    }
    return at < 0 ? text : text.left(at);
}

void PutWord(QByteArray& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The records of db in the read-only text-time layout.
QByteArray TextTimeRecords(const ScheduleDatabase& db) {
    QByteArray out;
    const auto& t = db.records;
    for (int n = 1; n <= db.RecordCount; ++n) {
        if (t.start[n] > kAllDayStart) {
            out += "Util";
            PutWord(out, t.start[n]);
            PutWord(out, t.end[n]);
        } else if (t.start[n] == kAllDayStart) {
            out += "24hr    ";
        } else {
            out += QByteArray::number(t.start[n]).rightJustified(4, '0');
            out += QByteArray::number(t.end[n]).rightJustified(4, '0');
        }
        out += static_cast<char>(t.days[n]);
        PutWord(out, t.station[n]);
        PutWord(out, static_cast<int>(t.frequency[n]));
        out += t.target[n][0];
        out += t.target[n][1];
        out += t.heard[n];
    }
    return out;
}

void ScheduleSeeds(const QString& out, const QString& source) {
    const QByteArray small = ReadFile(source + "/tests/database/schedule/data/eibi-small.csv");
    const QByteArray real = FirstLines(ReadFile(source + "/data/eibi-sked-a22.csv"), 120);
    int index = 0;
    for (const QByteArray& csv : {small, real}) {
        auto db = std::make_unique<ScheduleDatabase>();
        EibiImportSummary summary;
        QString error;
        if (!ImportEibi(csv, *db, summary, error)) {
            fprintf(stderr, "%s\n", qPrintable(error));
            exit(1);
        }
        QTemporaryDir dir;
        NoProgress progress;
        if (!SaveDatabaseFiles(dir.path(), *db, progress, error)) exit(1);
        const QByteArray stations = ReadFile(QDir(dir.path()).filePath(kStationsFileName));
        const QByteArray numeric = ReadFile(QDir(dir.path()).filePath(kScheduleFileName));
        const QByteArray query = kPartSeparator + StationNameText(*db, 1).trimmed().toLatin1();
        const QString n = QString::number(++index);
        WriteSeed(out + "/schedule_files", "numeric-" + n,
                  numeric + kPartSeparator + stations + query);
        WriteSeed(out + "/schedule_files", "text-time-" + n,
                  TextTimeRecords(*db) + kPartSeparator + stations + query);
    }
    WriteSeed(out + "/eibi_import", "eibi-a22-head.csv", real);
}

void SettingsSeed(const QString& out) {
    Settings s;
    s.time = -5.5;
    s.radio = ReceiverModel::R8A;
    s.port = 2;
    s.scanList = QStringLiteral("000512");
    s.memFile = QStringLiteral("/home/listener/radio/EUROPE.MEM");
    s.log.dxer = QStringLiteral("A. Listener");
    s.timers[0].set = true;
    MemoryProfile profile;
    WriteOptionsOk(profile, s);
    WriteMemFile(profile, s);
    WriteLogFile(profile, s);
    WriteShutdownSettings(profile, s, MainWindowPlacement{{120, 80}, false}, BuiltInStepList(),
                          BuiltInOffsetList());
    WriteWindowSize(profile, ListWindow::SkedList, WindowSize{});
    WriteDatabaseStamp(profile, 710699809);
    profile.writeString(QStringLiteral("PORTS"), QStringLiteral("COM2"), QStringLiteral("sim:r8a"));
    WriteSeed(out + "/settings_profile", "orvset",
              profile.contents() + kPartSeparator + "OPTIONS" + kPartSeparator + "RADIO" +
                  kPartSeparator + "\"2\"");
}

void StatusRecordSeeds(const QString& out) {
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        const QString name = model == ReceiverModel::R8 ? "r8" : "r8a";
        R8Simulator receiver(model);
        WriteSeed(out + "/status_record", name + "-off", receiver.statusRecord());
        receiver.setPower(true);
        receiver.setSignal(0xA7);
        WriteSeed(out + "/status_record", name + "-on", receiver.statusRecord());
        receiver.receive("F1534500\r");
        receiver.receive("C001\r");
        WriteSeed(out + "/status_record", name + "-channel", receiver.statusRecord());
    }
}

}  // namespace
}  // namespace orvane::fuzz

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_make_seeds OUTPUT_DIR SOURCE_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    orvane::fuzz::ScheduleSeeds(out, source);
    orvane::fuzz::SettingsSeed(out);
    orvane::fuzz::StatusRecordSeeds(out);
    return 0;
}
