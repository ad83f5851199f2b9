#pragma once

#include "logbook/log_entry.h"
#include "platform/result.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace orvane {

class Clock;
class Dialogs;
class FileOps;
class ClipFiles;
class RecordingDesk;
class SignalRecorder;
struct ClipRequest;
struct PanelState;
struct ScheduleDatabase;
struct Settings;

// What the Log Entry dialog reads of the program: the settings (log file, UT offset, hints),
// the panel state, the clock, the station names and the station handed over by another window.
struct LogEntryContext {
    Settings& settings;
    const PanelState& panel;
    Clock& clock;
    const ScheduleDatabase& db;
    QString& queryText;
    std::function<ReceiverModel()> model;
};

// The Log Entry dialog's controls, made once by the dialog; the dialog owns them.
struct LogEntryControls {
    QLineEdit* dateEdit = nullptr;
    QLineEdit* timeEdit = nullptr;
    QLineEdit* freqEdit = nullptr;
    QRadioButton* kHzBtn = nullptr;
    QRadioButton* mHzBtn = nullptr;
    QLineEdit* callEdit = nullptr;
    QComboBox* statLst = nullptr;
    QLineEdit* sinpoEdit = nullptr;
    QLineEdit* modeEdit = nullptr;
    QLineEdit* rateEdit = nullptr;
    QPlainTextEdit* notesEdit = nullptr;
    QToolButton* cutBtn = nullptr;
    QToolButton* copyBtn = nullptr;
    QToolButton* pasteBtn = nullptr;
    QToolButton* timeBtn = nullptr;
    QToolButton* dateBtn = nullptr;
    QPushButton* logFileBtn = nullptr;
    QPushButton* okBtn = nullptr;
    QCheckBox* signalBox = nullptr;  // attach the signal record of the minutes around the entry
    // Attach a recording: none, the one running now, or a clip of the minutes around the entry.
    QComboBox* recordingLst = nullptr;
    QSpinBox* clipMinutes = nullptr;  // the clip's minutes either side
};

// The choices of the Log Entry dialog's recording list, in its order.
enum class RecordingAttachment { None, Running, Clip };

// The Log Entry dialog: adds an entry filled from the receiver's panel, or modifies or deletes
// the entry the Log Display hands it. OK writes the log; a failure is shown and the dialog stays
// open with what was typed.
class TLogEDlg final : public QDialog {
    Q_OBJECT
public:
    TLogEDlg(LogEntryContext context, Dialogs& dialogs, FileOps& fileOps,
             QWidget* parent = nullptr);

    // Runs the CMLogOpen command (the Log file button).
    void setLogOpen(std::function<void()> logOpen) { logOpen_ = std::move(logOpen); }
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }
    // The live meter's record that a new entry can carry the minutes around it of.
    void setSignalRecord(const SignalRecorder* recorder) { signal_ = recorder; }
    // The program's recording, whose running file or clips an entry can name.
    void setRecordingDesk(const RecordingDesk* desk) { desk_ = desk; }
    // The last step of writing a clip (a test's replaces it); by default the file system's.
    void setClipFiles(ClipFiles* files) { clipFiles_ = files; }

    // Add mode; true when an entry was written.
    bool Add();
    // Modify mode on the entry at index; the new line when it was written.
    std::optional<QString> Modify(int index, const QString& line);
    // Delete mode; true when the entry was removed.
    bool Delete(int index, const QString& line);

    // The line written by the last OK (PendingLogText).
    const QString& pendingLogText() const { return PendingLogText_; }
    LogEntryMode mode() const { return LogEntryMode_; }
    int helpContext() const;
    // The form as the controls hold it.
    LogEntryForm form() const;
    void setForm(const LogEntryForm& form);
    const LogEntryControls& controls() const { return c_; }

    // Refused while a clip is being cut; the dialog closes when it is done.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void OKBtnClick();
    void SetButtons();
    void InsertIntoNotes(const QString& text);
    int run();
    // Writes the signal record of the entry's minutes beside the log and names it in the
    // entry's notes; false (with the reason shown) when it could not be.
    bool attachSignalRecord(LogEntryForm& form);
    // Names the running recording, or a clip cut for the entry's minutes, in the entry's notes;
    // false (with the reason shown) when it could not be.
    bool attachRecording(LogEntryForm& form);
    // Cuts the clip on a thread of its own while the dialog waits without taking input.
    Result cutClip(const ClipRequest& request, QString& path);

    LogEntryContext context_;
    Dialogs& dialogs_;
    FileOps& fileOps_;
    std::function<void()> logOpen_;
    std::function<void(int)> help_;
    const SignalRecorder* signal_ = nullptr;
    const RecordingDesk* desk_ = nullptr;
    ClipFiles* clipFiles_ = nullptr;

    LogEntryMode LogEntryMode_ = LogEntryMode::Add;
    QString PendingLogText_;
    int EditedLogIndex_ = 0;
    QString editedLine_;

    LogEntryControls c_;
    QWidget* recordingLabel_ = nullptr;
    bool cutting_ = false;
};

}  // namespace orvane
