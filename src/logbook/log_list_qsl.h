#pragma once

#include "logbook/qsl_sidecar.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QWidget;

namespace orvane {

class Clock;
class Dialogs;
class FileOps;
class LogListModel;

// Help context of the QSL tracking of the Log Display.
inline constexpr int kQslHelp = 639;

// The QSL dialog's controls, made once by the dialog; the dialog owns them.
struct QslControls {
    QLabel* entry = nullptr;
    QCheckBox* sentBox = nullptr;
    QDateEdit* sentDate = nullptr;
    QComboBox* sentVia = nullptr;
    QCheckBox* replyBox = nullptr;
    QDateEdit* replyDate = nullptr;
    QComboBox* replyKind = nullptr;
    QLineEdit* note = nullptr;
    QLabel* state = nullptr;
    QPushButton* okBtn = nullptr;
};

// The QSL dialog: the report sent (date, how), the reply received (date, kind) and a note of
// one log entry. OK hands the record to the save step; when that fails the dialog stays open
// with what was typed.
class TQslDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TQslDlg(QWidget* parent = nullptr);
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }

    // Shows the record (a new one is dated today when marked) and runs the dialog; save writes
    // the record and says whether it was written.
    bool Edit(const QslRecord& record, QDate today,
              const std::function<bool(const QslRecord&)>& save);
    // A warning shown above the state while the entry's QSL line is damaged (empty: none); set
    // before Edit.
    void setDamaged(const QString& warning) { damaged_ = warning; }

    // The record as the controls hold it.
    QslRecord record() const;
    const QslControls& controls() const { return c_; }
    void OKBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showState();

    QslControls c_;
    QslRecord record_;
    QString damaged_;
    QDate today_;
    std::function<bool(const QslRecord&)> save_;
    std::function<void(int)> help_;
};

// The QSL tracking of the Log Display: it reads the log's QSL file, gives the list its marks,
// applies the chosen filter, runs the QSL dialog for the current entry and lists the QSL lines
// whose entry is no longer in the log. Owned by the Log Display.
class LogListQsl final : public QObject {
    Q_OBJECT
public:
    LogListQsl(LogListModel& model, Dialogs& dialogs, Clock& clock, FileOps& fileOps,
               QWidget* window);

    // The filter bar shown above the list.
    QWidget* filterBar() const { return bar_; }
    QComboBox* filterBox() const { return filter_; }
    QSpinBox* daysBox() const { return days_; }
    QLabel* statusLabel() const { return status_; }
    TQslDlg& dialog() { return *dialog_; }

    // Reads the QSL file of the log at logPath; damaged lines are named once for each content
    // of the file. Marks and the filter follow.
    void Load(const QString& logPath);
    // Reads the QSL file again after the log's edits (which keep it in step and its damaged lines
    // where they were) and filters anew; damaged lines are not told again.
    void Refresh();
    // Applies the filter chosen in the bar to the list.
    void ApplyFilter();
    // The QSL dialog for an entry line; true when a record was written.
    bool Mark(const QString& line);
    // Lists the QSL lines whose entry is not in the log.
    void ListOrphans();
    // Marks the report of an entry line sent today by via (the rest of its record kept); false
    // after a message when it could not be written.
    bool MarkReportSent(const QString& line, QslSentVia via);
    // Whether the log still holds the entry of a line (an entry of the same identity).
    bool HasEntry(const QString& line) const;
    // The question before deleting the entry of a line whose QSL record holds a reply and goes
    // with it (no other entry of the log shares its identity); empty otherwise.
    QString DeletedWithEntry(const QString& line) const;

    const QslBook& book() const { return book_; }
    QslFilter filter() const;

    void setHelp(std::function<void(int)> help);

signals:
    // The list was filtered anew (the window picks its current row again).
    void filtered();

private:
    // Reads the QSL file of logPath_; tellProblems names damaged lines not named before.
    void read(bool tellProblems);
    QDate today() const;
    void showStatus();

    LogListModel& model_;
    Dialogs& dialogs_;
    Clock& clock_;
    FileOps& fileOps_;
    QString logPath_;
    QslBook book_;
    std::vector<int> recordOfLine_;  // QslRecordOfLines of the model's lines and the book
    size_t orphans_ = 0;             // QSL lines without their entry, counted when the file is read
    bool readFailed_ = false;  // the QSL file is there but could not be read: nothing is written
    QString shownProblems_;    // the problems last named, so that they are named once
    QWidget* bar_;
    QComboBox* filter_;
    QSpinBox* days_;
    QLabel* status_;
    TQslDlg* dialog_;
};

}  // namespace orvane
