/*
 * Shows the log statistics in tabs: one table per StatTable with a bar chart above each one except
 * the stations table, a per-year table and a first-heard table, and exports them to CSV or PDF.
 * Counting runs on a QThread that reads the log, its QSL sidecar and the season schedule into a
 * shared Work, and finished() takes the result on the window's thread. A request made while a
 * worker runs only sets again_, so one worker runs at a time and the latest request is counted
 * after it ends. FileWritten refreshes when the log or its QSL file is written.
 */
#include "logbook/log_statistics_window.h"

#include "common/file_prompts.h"
#include "logbook/log_file.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/season_stations.h"
#include "logbook/statistics_pages.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "settings/settings.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

namespace {

constexpr int kChartMinimumHeight = 160;

// Read-only tables that select whole rows and show no row numbers.
QTableWidget* NewTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The table takes the item; numbers are right-aligned.
void SetCell(QTableWidget* table, int row, int column, const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

QString DateCell(QDate date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// Every table but the stations table has a chart.
bool HasChart(StatTable table) {
    return table != StatTable::Stations;
}

}  // namespace

StatChart::StatChart(StatTable table, QWidget* parent) : QWidget(parent), table_(table) {
    setMinimumHeight(kChartMinimumHeight);
    setAccessibleName(StatTableTitle(table_) + QStringLiteral(" chart"));
}

void StatChart::setRows(std::vector<StatRow> rows) {
    rows_ = std::move(rows);
    // Only schedules a repaint; paintEvent draws the rows.
    update();
}

void StatChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The rows are drawn across the whole widget.
    PaintStatChart(painter, rect(), table_, rows_, kChartBars);
}

// What the worker reads and works out; the window takes it when the worker has finished.
struct TLogStatistics::Work {
    QString logPath;
    QString dataDir;
    LogStatistics stats;
    QString logError;   // the log could not be read
    QStringList notes;  // what was read only in part
    bool done = false;
};

TLogStatistics::TLogStatistics(Settings& settings, Dialogs& dialogs, FileOps& fileOps,
                               QString dataDir, QWidget* parent)
    : QDialog(parent, Qt::Window),
      settings_(settings),
      dialogs_(dialogs),
      fileOps_(fileOps),
      dataDir_(std::move(dataDir)) {
    setObjectName(QStringLiteral("LogStatistics"));
    setWindowTitle(QStringLiteral("Log Statistics"));
    headline_ = new QLabel(this);
    headline_->setObjectName(QStringLiteral("Headline"));
    QFont big = headline_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    headline_->setFont(big);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    tabs_ = new QTabWidget(this);

    const QStringList rowHeaders{QStringLiteral("Name"), QStringLiteral("Entries"),
                                 QStringLiteral("Stations"), QStringLiteral("Confirmed"),
                                 QStringLiteral("First heard")};
    // tables_[i] belongs to kAllStatTables[i]; table() and showStatistics rely on that order.
    for (size_t i = 0; i < std::size(kAllStatTables); ++i) {
        const StatTable which = kAllStatTables[i];
        tables_[i] = NewTable(rowHeaders, this);
        tables_[i]->setAccessibleName(StatTableTitle(which));
        // The name takes the room; the numbers and the date as wide as they are.
        QHeaderView* header = tables_[i]->horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        if (HasChart(which)) {
            auto* split = new QSplitter(Qt::Vertical, this);
            auto* chart = new StatChart(which, split);
            split->addWidget(chart);
            split->addWidget(tables_[i]);
            charts_.emplace_back(which, chart);
            tabs_->addTab(split, StatTableTitle(which));
        } else {
            tabs_->addTab(tables_[i], StatTableTitle(which));
        }
    }
    years_ = NewTable({QStringLiteral("Year"), QStringLiteral("Entries"),
                       QStringLiteral("Confirmed"), QStringLiteral("Stations"),
                       QStringLiteral("Stations confirmed"), QStringLiteral("Countries"),
                       QStringLiteral("Countries confirmed"), QStringLiteral("Languages"),
                       QStringLiteral("New stations"), QStringLiteral("New countries")},
                      this);
    years_->setAccessibleName(QStringLiteral("Per year"));
    tabs_->addTab(years_, QStringLiteral("Per year"));
    firsts_ =
        NewTable({QStringLiteral("Date"), QStringLiteral("Kind"), QStringLiteral("Name")}, this);
    firsts_->setAccessibleName(QStringLiteral("First heard"));
    tabs_->addTab(firsts_, QStringLiteral("First heard"));

    csvBtn_ = new QPushButton(QStringLiteral("Export &CSV..."), this);
    pdfBtn_ = new QPushButton(QStringLiteral("Export &PDF..."), this);
    refreshBtn_ = new QPushButton(QStringLiteral("&Refresh"), this);
    refreshBtn_->setToolTip(QStringLiteral("Count the log anew (F5)"));
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    auto* closeBtn = new QPushButton(QStringLiteral("Close"), this);
    connect(csvBtn_, &QPushButton::clicked, this, &TLogStatistics::ExportCsvClick);
    connect(pdfBtn_, &QPushButton::clicked, this, &TLogStatistics::ExportPdfClick);
    connect(refreshBtn_, &QPushButton::clicked, this, &TLogStatistics::Refresh);
    connect(helpBtn, &QPushButton::clicked, this, [this] {
        if (help_) help_(kLogStatisticsHelp);
    });
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(csvBtn_);
    buttons->addWidget(pdfBtn_);
    buttons->addWidget(refreshBtn_);
    buttons->addStretch();
    buttons->addWidget(helpBtn);
    buttons->addWidget(closeBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_);
    layout->addWidget(status_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(720, 560);
}

// Waits for a running count before deleting its thread; the Work outlives it through the lambda's
// copy.
TLogStatistics::~TLogStatistics() {
    if (!worker_) return;
    worker_->wait();
    delete worker_;
}

// nullptr only for a value not in kAllStatTables.
QTableWidget* TLogStatistics::table(StatTable which) const {
    for (size_t i = 0; i < std::size(kAllStatTables); ++i)
        if (kAllStatTables[i] == which) return tables_[i];
    return nullptr;
}

// Shows and raises the window in any case; a count already running is only marked to be redone.
void TLogStatistics::Open() {
    show();
    raise();
    activateWindow();
    if (worker_) {
        again_ = true;
        return;
    }
    start();
}

void TLogStatistics::Refresh() {
    // A hidden window is not counted again.
    if (!isVisible()) return;
    if (worker_) {
        again_ = true;
        return;
    }
    start();
}

// Compares absolute paths with the log last counted and the log in the settings, and with their
// QSL sidecars.
void TLogStatistics::FileWritten(const QString& path) {
    const QString written = QFileInfo(path).absoluteFilePath();
    for (const QString& log : {logPath_, settings_.logFile}) {
        if (log.isEmpty()) continue;
        if (written == QFileInfo(log).absoluteFilePath() ||
            written == QFileInfo(QslSidecarPath(log)).absoluteFilePath()) {
            Refresh();
            return;
        }
    }
}

void TLogStatistics::start() {
    // The log is taken from the settings at each start; the PDF export names it.
    logPath_ = settings_.logFile;
    headline_->setText(QStringLiteral("Counting ") + QFileInfo(logPath_).fileName() +
                       QStringLiteral("..."));
    // Exports stay off until a count succeeds.
    csvBtn_->setEnabled(false);
    pdfBtn_->setEnabled(false);
    // A new Work for each count, so no count reads another's result.
    work_ = std::make_shared<Work>();
    work_->logPath = logPath_;
    work_->dataDir = dataDir_;
    // The lambda holds its own copy of the Work pointer and touches only the Work, never a widget.
    worker_ = QThread::create([work = work_] {
        QStringList lines;
        const Result read = ReadLogFile(work->logPath, lines);
        // Returns with done false, which finished() reports as a read error.
        if (!read) {
            work->logError = read.reason();
            return;
        }
        QslBook book;
        // A QSL file that cannot be read leaves the book empty, so the count goes on with nothing
        // confirmed.
        if (const Result qsl = ReadQslSidecar(work->logPath, book); !qsl)
            work->notes << qsl.reason() + QStringLiteral(" Nothing is counted as confirmed.");
        else if (!book.problems.empty())
            work->notes << QString::number(book.problems.size()) +
                               QStringLiteral(" damaged line(s) of the QSL file were left out.");
        SeasonStations season;
        if (const Result s = ReadSeasonStations(work->dataDir, season); !s)
            work->notes << s.reason();
        else if (season.isEmpty())
            work->notes << QStringLiteral(
                "No season schedule (sked-*.csv) in the data folder: countries come only from "
                "the entries' \"ITU:\" notes, languages are unknown.");
        work->stats = ComputeLogStatistics(lines, book, season);
        work->done = true;
    });
    // The receiver lives on the window's thread, so finished() runs there once the thread has
    // ended.
    connect(worker_, &QThread::finished, this, &TLogStatistics::finished);
    worker_->start();
}

void TLogStatistics::finished() {
    // Kept before start() can replace work_.
    const std::shared_ptr<Work> work = work_;
    // Deleted later, since this runs from the thread's own finished signal.
    worker_->deleteLater();
    worker_ = nullptr;
    // A pending request drops this result and counts anew; statisticsShown waits for that count.
    if (again_) {
        again_ = false;
        start();
        return;
    }
    // Failure: the tables are emptied, the reason goes to the status line and a message box, and
    // the exports stay off.
    if (!work->done) {
        stats_ = LogStatistics();
        showStatistics(stats_);
        headline_->setText(QStringLiteral("The log could not be read."));
        status_->setText(LogErrorText(work->logPath, work->logError));
        dialogs_.messageBox(BoxKind::Error, LogErrorText(work->logPath, work->logError));
    } else {
        stats_ = work->stats;
        showStatistics(stats_);
        status_->setText(QFileInfo(work->logPath).fileName() + QStringLiteral(": ") +
                         QString::number(stats_.totals.entries) + QStringLiteral(" entries. ") +
                         work->notes.join(u' '));
        csvBtn_->setEnabled(true);
        pdfBtn_->setEnabled(true);
    }
    // Sent after each shown result or failure; waitForStatistics waits for it.
    emit statisticsShown();
}

void TLogStatistics::showStatistics(const LogStatistics& stats) {
    headline_->setText(StatisticsHeadline(stats));
    for (size_t i = 0; i < std::size(kAllStatTables); ++i) {
        const StatTable which = kAllStatTables[i];
        const std::vector<StatRow>& rows = stats.table(which);
        QTableWidget* t = tables_[i];
        // Sorting is turned off while filling, so that each cell lands in the row given.
        t->setSortingEnabled(false);
        t->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const StatRow& row = rows[size_t(r)];
            SetCell(t, r, 0, StatRowLabel(which, row), false);
            SetCell(t, r, 1, QString::number(row.entries), true);
            SetCell(t, r, 2, QString::number(row.stations), true);
            SetCell(t, r, 3, QString::number(row.confirmed), true);
            SetCell(t, r, 4, DateCell(row.firstHeard), false);
        }
    }
    // Each chart gets the same rows as its table.
    for (auto& [which, chart] : charts_) chart->setRows(stats.table(which));
    years_->setRowCount(int(stats.years.size()));
    for (int r = 0; r < int(stats.years.size()); ++r) {
        const YearRow& y = stats.years[size_t(r)];
        const int values[] = {
            y.totals.entries,           y.totals.confirmedEntries, y.totals.stations,
            y.totals.stationsConfirmed, y.totals.countries,        y.totals.countriesConfirmed,
            y.totals.languages,         y.totals.newStations,      y.totals.newCountries};
        SetCell(years_, r, 0, QString::number(y.year), false);
        for (int c = 0; c < int(std::size(values)); ++c)
            SetCell(years_, r, c + 1, QString::number(values[c]), true);
    }
    years_->resizeColumnsToContents();
    firsts_->setRowCount(int(stats.firsts.size()));
    for (int r = 0; r < int(stats.firsts.size()); ++r) {
        const FirstHeard& f = stats.firsts[size_t(r)];
        SetCell(firsts_, r, 0, DateCell(f.date), false);
        SetCell(firsts_, r, 1, f.country ? QStringLiteral("Country") : QStringLiteral("Station"),
                false);
        SetCell(firsts_, r, 2, f.name, false);
    }
}

// Runs nested event loops until no worker is left or the deadline passes, each loop ending on
// statisticsShown or the time left. A negative ms means no deadline; its remaining time is then
// -1, raised to 1 ms, so the loop wakes each millisecond.
bool TLogStatistics::waitForStatistics(int ms) {
    QDeadlineTimer deadline(ms);
    while (worker_ && !deadline.hasExpired()) {
        QEventLoop loop;
        connect(this, &TLogStatistics::statisticsShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 1), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !worker_;
}

// A cancelled dialog writes nothing; a failed write shows the reason with CR line breaks and
// leaves the status line as it was.
void TLogStatistics::exportTo(const QString& word, const QString& filter, const QByteArray& bytes) {
    QString target;
    if (!SaveFileDialogFor(dialogs_, word, filter, target)) return;
    if (const Result written = ReplaceFiles({FileContents(target, bytes)}, fileOps_); !written) {
        dialogs_.messageBox(BoxKind::Error, QStringLiteral("ERROR: ") +
                                                QFileInfo(target).fileName() +
                                                QStringLiteral("\r") + written.reason() +
                                                QStringLiteral(".\rNothing was exported."));
        return;
    }
    status_->setText(QStringLiteral("Statistics written to ") + QFileInfo(target).fileName() +
                     QStringLiteral("."));
}

void TLogStatistics::ExportCsvClick() {
    // stats_ is the result shown last; the button is enabled only after a count succeeded.
    exportTo(QStringLiteral("Statistics CSV"), QStringLiteral("CSV files (*.csv *.CSV)"),
             LogStatisticsCsv(stats_));
}

void TLogStatistics::ExportPdfClick() {
    exportTo(QStringLiteral("Statistics PDF"), QStringLiteral("PDF files (*.pdf *.PDF)"),
             LogStatisticsPdf(stats_, QFileInfo(logPath_).fileName()));
}

// F1 is taken only when a help handler is set, and F5 only without modifiers; every other key goes
// to QDialog.
void TLogStatistics::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && help_) {
        help_(kLogStatisticsHelp);
        return;
    }
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        Refresh();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
