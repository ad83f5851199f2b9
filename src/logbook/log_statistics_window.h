#pragma once

#include "logbook/log_statistics.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;

namespace orvane {

class Dialogs;
class FileOps;
struct Settings;

// Help context of Tools > Log statistics.
inline constexpr int kLogStatisticsHelp = 647;

// A bar chart of one table of the statistics, painted as the PDF paints it.
class StatChart final : public QWidget {
public:
    StatChart(StatTable table, QWidget* parent = nullptr);
    void setRows(std::vector<StatRow> rows);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatTable table_;
    std::vector<StatRow> rows_;
};

// Tools > Log statistics: what the listener has heard in the current log, as tables and
// charts, with the headline "Countries heard: N, confirmed: M"; exported as CSV or PDF. A
// window of its own beside the main window (not one of the arranged child windows): it reads
// the log, its QSL file and the season schedule off the UI thread each time it is opened.
class TLogStatistics final : public QDialog {
    Q_OBJECT
public:
    TLogStatistics(Settings& settings, Dialogs& dialogs, FileOps& fileOps, QString dataDir,
                   QWidget* parent = nullptr);
    ~TLogStatistics() override;

    // Shows the window and works the statistics of the current log out anew.
    void Open();
    // Refresh (F5): works the statistics of the current log out anew while the window is shown.
    void Refresh();
    // The program has written the file at path: the statistics are worked out anew when it is
    // the counted or the current log or either one's QSL file.
    void FileWritten(const QString& path);
    // Waits until the statistics of the last Open are shown; false after ms.
    bool waitForStatistics(int ms);

    const LogStatistics& statistics() const { return stats_; }
    QLabel* headline() const { return headline_; }
    QLabel* status() const { return status_; }
    QTabWidget* tabs() const { return tabs_; }
    QTableWidget* table(StatTable which) const;

    // Export CSV... and Export PDF...: the file dialog, then the file written in one step; a
    // failure says so and leaves an older file as it was.
    void ExportCsvClick();
    void ExportPdfClick();

    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }

signals:
    // The statistics of the last Open are in the window.
    void statisticsShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Work;
    void start();
    void finished();
    void showStatistics(const LogStatistics& stats);
    void exportTo(const QString& word, const QString& filter, const QByteArray& bytes);

    Settings& settings_;
    Dialogs& dialogs_;
    FileOps& fileOps_;
    QString dataDir_;
    std::function<void(int)> help_;
    LogStatistics stats_;
    QString logPath_;
    QThread* worker_ = nullptr;
    std::shared_ptr<Work> work_;
    bool again_ = false;  // opened again while working: work the current log out once more
    QLabel* headline_;
    QLabel* status_;
    QTabWidget* tabs_;
    QTableWidget* tables_[std::size(kAllStatTables)] = {};
    QTableWidget* years_;
    QTableWidget* firsts_;
    std::vector<std::pair<StatTable, StatChart*>> charts_;
    QPushButton* csvBtn_;
    QPushButton* pdfBtn_;
    QPushButton* refreshBtn_;
};

}  // namespace orvane
