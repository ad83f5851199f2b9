#pragma once

#include "database/maintenance.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "schedule/schedule_tables.h"
#include "schedule/search_results.h"
#include "settings/settings.h"
#include "shell/command_bus.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;

namespace orvane {

class ProgramStarter;
class ProgressSink;

// The station dialog of Query > Print station sked...: "Print Schedule", a station name and
// "Print to File" (checked at opening).
class TPrintSkedDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 534;
    TPrintSkedDlg(const QStringList& stationNames, const QString& station,
                  std::function<void(int)> help, QWidget* parent = nullptr);
    QString station() const;
    bool toFile() const;

    QComboBox* StationLst;
    QCheckBox* ToFileBox;
};

// Opens the printer the print dialog chose.
class QtPrintDevices final : public PrintDevices {
public:
    std::unique_ptr<QPagedPaintDevice> open(const PrintRequest& request,
                                            const QString& title) override;
};

// What the main window's database commands work on.
struct DatabaseMenuContext {
    ScheduleDatabase& db;
    SearchResults& results;
    const Settings& settings;
    Clock& clock;
    Profile& profile;  // ORVSET.INI
    Dialogs& dialogs;
    ProgramStarter& starter;
    ProgressSink& progress;
    CommandBus& commands;
    QString& queryText;
    std::function<void(int)> help;
    std::function<bool()> editFocus = {};
    QWidget* parent = nullptr;  // the main window, for the dialogs
    // The target areas of File > Import database (see MaintenanceServices).
    std::function<bool(Profile& settings)> chooseImportSelection = {};
};

// The main window's database maintenance commands: File > Dump, Import, Swap, Publish; Query >
// Print station sked...; Tools > HF prediction.
class MaintenanceMenu {
public:
    using Context = DatabaseMenuContext;

    explicit MaintenanceMenu(Context context);
    MaintenanceMenu(const MaintenanceMenu&) = delete;
    MaintenanceMenu& operator=(const MaintenanceMenu&) = delete;

    void CMAllPrint();      // File > Dump database (Ctrl+F9)
    void CMFileImport();    // File > Import database (Shift+Alt+F9)
    void CMSwapDatabase();  // File > Swap database... (Shift+F9)
    void CMFilePublish();   // File > Publish database (Ctrl+U)
    // Query > Print station sked... (Shift+F7): the station dialog, then the printer or a file.
    void CMWhenPrint();
    // Tools > HF prediction (Ctrl+F): station is the find window's station or the selected row
    // of the SWBC station list, else empty.
    void CMToolsHF(const QString& station);

    // Replaceable for tests.
    void setPrintDevices(PrintDevices* devices) { printers_ = devices; }
    void setPropagationTool(PropagationTool* tool) { tool_ = tool; }
    void setStationDialog(std::function<std::optional<std::pair<QString, bool>>()> ask) {
        askStation_ = std::move(ask);
    }

protected:
    Context c_;

private:
    MaintenanceServices services();

    QtPrintDevices qtPrinters_;
    LocalPropagationTool localTool_;
    PrintDevices* printers_ = &qtPrinters_;
    PropagationTool* tool_ = &localTool_;
    std::function<std::optional<std::pair<QString, bool>>()> askStation_;
};

}  // namespace orvane
