#pragma once

#include "recording/recording_entry_dialog.h"
#include "recording/recording_schedule.h"
#include "shell/child_windows.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace orvane {

class Clock;
class Dialogs;

// What the recording schedule window works with, all by reference.
struct RecordingScheduleParts {
    RecordingSchedule& schedule;
    Clock& clock;
    Dialogs& dialogs;
    std::function<void(int)> help;
    // The schedule changed: the runner waits for its new next event.
    std::function<void()> changed;
};

// Tools > Recording schedule: the entries with their days, UTC times, frequency, mode,
// bandwidth and name; Add, Edit and Delete. Entries made from a DX programme or a station's
// hours come in through AddFrom, which opens the entry dialog filled.
class TRecordingSchedule final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    explicit TRecordingSchedule(RecordingScheduleParts parts, QWidget* parent = nullptr);

    // The entry dialog, replaceable for tests: true when OK gave an accepted entry (the check
    // is the dialog's own).
    using EntryDialog = std::function<bool(const QString& caption, RecordingEntry& entry,
                                           const TRecordingEntryDlg::Check& check)>;
    void setEntryDialog(EntryDialog dialog) { entryDialog_ = std::move(dialog); }
    // How the window is shown (the child-window manager places it); by default shown as is.
    void setShowWindow(std::function<void()> show) { showWindow_ = std::move(show); }

    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override;
    bool keepsOwnSize() const override { return true; }

    // Shows the window with the list filled from the schedule.
    void Open();
    // Opens the entry dialog filled with proposal and adds what OK gives; shows the window.
    void AddFrom(const RecordingEntry& proposal);
    void AddClick();
    void EditClick();
    void DeleteClick();
    // Fills the list from the schedule, keeping the current row.
    void Fill();
    // The line under the list: the next recording from now.
    void ShowNext();

    QTreeWidget* list = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QLabel* nextLabel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool runDialog(const QString& caption, RecordingEntry& entry, int except);
    void applied(const Result& result, int currentRow);
    void updateButtons();

    RecordingScheduleParts p_;
    EntryDialog entryDialog_;
    std::function<void()> showWindow_;
};

}  // namespace orvane
