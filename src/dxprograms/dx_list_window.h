#pragma once

#include "common/screen_scale.h"
#include "dxprograms/dx_edit_dialog.h"
#include "dxprograms/dx_programs.h"
#include "recording/recording_schedule.h"
#include "shell/child_windows.h"

#include <QColor>
#include <QListWidget>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;

namespace orvane {

class Clock;
class CommandBus;
class Dialogs;
class Profile;
struct ScheduleDatabase;
struct SearchResults;
struct Settings;

// What the DX programmes window takes from the program, all by reference.
struct DxListContext {
    const ScheduleDatabase& db;
    SearchResults& results;
    const Settings& settings;  // UT offset, LOCAL, MARK and HIGH colours
    Clock& clock;
    Profile& profile;  // ORVSET.INI: the window size keys DXLISTX and DXLISTY
    Dialogs& dialogs;
    CommandBus& commands;
    QString& queryText;
    std::function<void(int)> help;         // shows a help context
    std::function<bool()> editFocus = {};  // the panel's keypad entry flag ("." goes there)
    QString dir = QStringLiteral(".");
};

// The window "Today's SWBC Programs": the DX programmes of the next 24 hours from DXSHOWS.TXT,
// the stations on the air now highlighted, with mark, modify, insert and delete.
class TDXList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kHelpContext = 510;

    explicit TDXList(DxListContext context, QWidget* parent = nullptr);
    ~TDXList() override;

    // Tools > SWBC programs (F3): builds the list for now and shows the window.
    void CMDXPrograms();
    // The database was reloaded: the list is built again when the window is open.
    void DatabaseReloaded();

    // The programme dialog, replaceable for tests: true when OK filled the record.
    using EditDialog = std::function<bool(DxDialogMode, DxEditRecord&)>;
    void setEditDialog(EditDialog dialog) { editDialog_ = std::move(dialog); }
    // How the window is shown (the child-window manager places it); by default shown as is.
    void setShowWindow(std::function<void(QWidget&)> show) { showWindow_ = std::move(show); }
    // Where "Record this programme" sends the recording schedule entry it proposes; the item is
    // off without one.
    void setRecordProgramme(std::function<void(const RecordingEntry&)> record) {
        recordProgramme_ = std::move(record);
        updateMenu();
    }

    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override { return DXLst; }
    // The DX list's size keys are read at construction and written on close and destruction.
    bool keepsOwnSize() const override { return true; }

    const DxPrograms& programs() const { return programs_; }
    // The file-system steps the edits of DXSHOWS.TXT use (tests make them fail).
    void setFileOps(FileOps& ops) { programs_.setFileOps(ops); }
    int currentRow() const;
    void setCurrentRow(int row);

    // The Edit menu's commands on the current row.
    void CMEditMark();
    void CMEditModify();
    void CMEditInsert(bool after);
    void CMEditDelete();
    // Pop-up "Record this programme": the entry dialog of the recording schedule, filled with the
    // programme's days, time and the station's frequency then.
    void CMRecordProgramme();
    // Enter or a double click: the row's station's current frequencies.
    void DXLstDblClick();

    QListWidget* DXLst;
    QAction* Mark1;
    QAction* Modify1;
    QAction* InsertBefore1;
    QAction* InsertAfter1;
    QAction* Delete1;
    QAction* RecordProgramme1;

    // The colours a row's parts are drawn in.
    QColor normalColour(bool selected) const;
    QColor markColour(bool selected) const;
    const ScreenScale& scale() const { return scale_; }
    // Repaints the rows, in the mark colours the settings hold now.
    void SettingsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void showRows(int current);
    void updateMenu();
    void editRow(DxDialogMode mode, DxEdit edit);
    // Insert with no DXSHOWS.TXT: the dialog, then the file made with that programme.
    void startFile();
    bool runDialog(DxDialogMode mode, DxEditRecord& record);
    void saveSize();

    DxListContext c_;
    DxPrograms programs_;
    EditDialog editDialog_;
    std::function<void(QWidget&)> showWindow_;
    std::function<void(const RecordingEntry&)> recordProgramme_;
    ScreenScale scale_;
    // A plain Enter went down in this window; its release finds the station. Ctrl+Enter runs
    // Mark as a shortcut and never arrives as a key press, so its release finds nothing,
    // whichever key the listener lets go first.
    bool enterDown_ = false;
    // The list could not be built and the listener was told so since the window was last
    // opened (F3): a database reload while it stays open does not tell it again.
    bool failureTold_ = false;
};

}  // namespace orvane
