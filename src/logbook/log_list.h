#pragma once

#include "logbook/log_interchange.h"
#include "logbook/log_list_model.h"
#include "shell/child_windows.h"

#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QAction;
class QListView;
class QMenu;
class QMenuBar;
class QUrl;

namespace orvane {

class Clock;
class CommandBus;
class Dialogs;
class FileOps;
class LogListQsl;
class Profile;
class Receiver;
class RecordingDesk;
class TFormEdit;
class TLogEDlg;
class TReceptionReport;
struct PanelState;
struct Settings;

// Draws one log item: its QSL mark, the entry row with its columns at the list's tab stops and
// each note line on a row of its own under it, starting at the second stop.
class LogRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 16;
    // The column of the QSL mark, left of the entry.
    static constexpr int kQslColumn = 24;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The list's font: "MS Sans Serif" 8 point bold.
    static QFont listFont();
    // Draws a log line in an item rectangle (also used by tests on an image).
    static void drawLine(QPainter& painter, const QRect& item, const QString& line);
};

// What the Log Display works with: the settings (log file, window size), the panel and the
// receiver for tuning, the main window's command entry and the dialogs.
struct LogListContext {
    Settings& settings;
    Profile& profile;
    const PanelState& panel;
    Receiver& receiver;
    CommandBus& bus;
    Dialogs& dialogs;
    Clock& clock;
    FileOps& fileOps;
    std::function<void(int)> help;
};

// The Log Display's menu items and pop-up items, each made once by the window with its caption,
// shortcut and help context; the window owns the actions, this record only points at them.
struct LogListActions {
    // File.
    QAction* open = nullptr;
    QAction* exportAll = nullptr;
    QAction* exportSelected = nullptr;
    QAction* print = nullptr;
    QAction* printReport = nullptr;
    // File > Export for other loggers.
    QAction* adifAll = nullptr;
    QAction* adifSelected = nullptr;
    QAction* adxAll = nullptr;
    QAction* adxSelected = nullptr;
    QAction* csvAll = nullptr;
    QAction* csvSelected = nullptr;
    // Edit.
    QAction* modify = nullptr;
    QAction* addEntry = nullptr;
    QAction* erase = nullptr;
    QAction* play = nullptr;
    // Format.
    QAction* exportFormat = nullptr;
    QAction* reportFormat = nullptr;
    // QSL.
    QAction* qsl = nullptr;
    QAction* qslOrphans = nullptr;
    QAction* receptionReport = nullptr;
    QAction* listener = nullptr;
    // The list's pop-up menu.
    QAction* popupModify = nullptr;
    QAction* popupAddEntry = nullptr;
    QAction* popupErase = nullptr;
    QAction* popupExportSelected = nullptr;
    QAction* popupPrintReport = nullptr;
    QAction* popupQsl = nullptr;
    QAction* popupPlay = nullptr;
    QAction* popupReceptionReport = nullptr;
};

// The Log Display: the current log file as a list, one item per line with its notes under it.
// A plain top-level window; the child-window manager places and shows it.
class TLogList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    TLogList(LogListContext context, TLogEDlg& entryDialog, TFormEdit& formEditor,
             QWidget* parent = nullptr);
    ~TLogList() override;

    // Loading: false after the error box when the log file does not exist; otherwise the caption
    // is set and the list is filled from the file.
    bool Load();
    // Reads the file again into the list (the caption, lines and current item).
    void Reload();

    LogListModel& model() { return model_; }
    QListView* list() const { return LogLst_; }

    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override { return LogLst_; }
    // LOGLISTX/LOGLISTY are read at construction and written at destruction.
    bool keepsOwnSize() const override { return true; }
    // The selected lines in list order.
    QStringList selectedLines() const;
    int selectedCount() const;
    const LogListActions& actions() const { return actions_; }

    void ModifyClick();
    void DeleteClick();
    void EnableEditItems();
    // The QSL dialog for the current entry.
    void QslClick();
    LogListQsl& qsl() { return *qsl_; }
    // The program's recording, whose folder holds the recordings entries name.
    void setRecordingDesk(const RecordingDesk* desk);
    // Opens a file in the desktop's program for it; false when none could be started. By
    // default QDesktopServices::openUrl.
    void setOpener(std::function<bool(const QUrl&)> open) { open_ = std::move(open); }
    // Plays the recording the current entry names in the desktop's player.
    void PlayRecording();
    // The reception report of the current entry.
    void ReceptionReportClick();
    TReceptionReport& receptionReport() { return *report_; }
    // How a reception report is printed (the log's print path).
    void setReportPrinter(std::function<bool(const QStringList&, const QString&)> print);
    // Enter or a double click: tunes the receiver to the current entry.
    void TuneToCurrent();
    // Writes every entry of the log, or the selected ones, as ADIF or CSV to a file the user
    // names; a message says how many entries went and which could not be read.
    void ExportForLoggers(LogInterchange kind, bool selectedOnly);

signals:
    // The window was closed (the child-window manager counts it).
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const QString& caption, const QString& shortcut, int help,
                     std::function<void()> run);
    void PageDown();
    void selectRow(int row);

    LogListContext context_;
    TLogEDlg& entryDialog_;
    TFormEdit& formEditor_;
    LogListModel model_;
    LogRowDelegate delegate_;
    QListView* LogLst_;
    QMenuBar* menuBar_;
    QMenu* PopupMenu1_;
    LogListActions actions_;
    LogListQsl* qsl_;
    const RecordingDesk* desk_ = nullptr;
    std::function<bool(const QUrl&)> open_;
    TReceptionReport* report_;
    std::function<bool(const QStringList&, const QString&)> printReport_;
};

}  // namespace orvane
