/*
 * Shows a log file as a list window. Each item is one entry line with its note lines drawn beneath
 * it, and a QSL mark sits in a column to its left. The window reads the file into model_, gives
 * each row its height, and paints it through LogRowDelegate at fixed tab stops under a row of
 * matching headings. Menu, popup and key actions run on the current row. Some do the work here
 * (modify, delete, QSL, play, tune, export for other loggers), and others are sent on as commands
 * over context_.bus. After any change to the file the window refreshes the QSL view and picks a
 * row again. EnableEditItems keeps the single-entry actions enabled only while exactly one row is
 * selected.
 */
#include "logbook/log_list.h"

#include "common/file_prompts.h"
#include "common/text_drawing.h"
#include "logbook/format_editor.h"
#include "logbook/log_entry_dialog.h"
#include "logbook/log_file.h"
#include "logbook/log_line.h"
#include "logbook/log_list_qsl.h"
#include "logbook/log_recording.h"
#include "logbook/reception_report_window.h"
#include "platform/dialogs.h"
#include "receiver/panel_state.h"
#include "recording/recording_desk.h"
#include "settings/settings.h"
#include "settings/window_sizes.h"
#include "shell/command_bus.h"
#include "tuning/row_tuning.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Help context of the export for other loggers.
constexpr int kLoggersHelp = 638;
// Help context of the Log Display, which also tells of playing an entry's recording.
constexpr int kLogDisplayHelp = 630;

// Pixel offsets, from the left of the item area after the QSL column, at which each of the eight
// tabs of an entry line moves the text on. kAlignments gives one letter per stop.
const QList<int> kTabStops = {63, 91, 165, 219, 275, 335, 399, 443};
const QString kAlignments = QStringLiteral("LLCCCCCL");
// Right edge of the right-aligned frequency, 3 pixels short of the first tab stop, so the number
// never touches the unit.
constexpr int kFrequencyEnd = 63 - 3;

// A column heading placed over the list at the same offsets the rows use.
struct Heading {
    const char* text;
    int x;
    // x is the column's offset within the item area. A nonzero width is the span the heading is
    // centred over.
    int width;  // 0: left-aligned, natural width
};
// Eight headings, one per drawn column. The unit column has no heading of its own.
constexpr Heading kHeadings[] = {{"Frequency", 17, 60}, {"Time", 95, 28},        {"Date", 151, 28},
                                 {"Mode", 203, 32},     {"Rate/Shift", 246, 60}, {"SINPO", 317, 39},
                                 {"Call", 388, 22},     {"Station Name", 444, 0}};

}  // namespace

// Rows, headings and the window all use this one bold 8-point font, so the headings keep their
// place over the pixel tab stops.
QFont LogRowDelegate::listFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

// Height is kRowHeight times the rows the model reports under RowsRole (the entry plus its note
// lines), and never less than one row. Example: an entry with two notes gives 3 * kRowHeight. Rows
// vary, so the view is told its items are not uniform.
QSize LogRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int rows = index.data(LogListModel::RowsRole).toInt();
    return QSize(640 + kQslColumn, kRowHeight * std::max(rows, 1));
}

// Draws each part of the line, split at note marks, on its own row of the item. The loop stops at
// the first row that would start below the item, so a line with more marks than the item's height
// allows is cut off rather than painted over the next item.
void LogRowDelegate::drawLine(QPainter& painter, const QRect& item, const QString& line) {
    const QStringList parts = line.split(QChar(kNoteMark));
    QList<int> stops;
    for (int stop : kTabStops) stops << item.left() + stop;
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QRect row(item.left(), item.top() + static_cast<int>(p) * kRowHeight, item.width(),
                        kRowHeight);
        if (row.top() > item.bottom()) break;
        const QString& part = parts.at(p);
        // A part that starts with a blank or digit is treated as an entry: its first 8 characters
        // are the right-aligned frequency, drawn to end at kFrequencyEnd. The rest starts at the
        // ninth character, the tab, so the unit lands on the first stop. Note parts begin with
        // their two tabs and take the other branch.
        if (!part.isEmpty() && (part.at(0) == u' ' || part.at(0).isDigit())) {
            AlignedTextOut(painter, item.left() + kFrequencyEnd, row.top(), u'R', part.left(8));
            TabbedTextOut(painter, row, part.mid(8), stops, kAlignments);
        } else {
            TabbedTextOut(painter, row, part, stops, kAlignments);
        }
    }
}

void LogRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // save/restore keeps the font and pen set here from leaking into the next item the view
    // paints.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setFont(listFont());
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Text));
    // The QSL mark goes in the first row only, centred in the left column. The line itself is
    // drawn in the area to its right.
    const QString mark = index.data(LogListModel::QslMarkRole).toString();
    if (!mark.isEmpty())
        painter->drawText(QRect(option.rect.left(), option.rect.top(), kQslColumn, kRowHeight),
                          Qt::AlignHCenter | Qt::AlignTop, mark);
    drawLine(*painter, option.rect.adjusted(kQslColumn, 0, 0, 0),
             index.data(Qt::DisplayRole).toString());
    painter->restore();
}

TLogList::TLogList(LogListContext context, TLogEDlg& entryDialog, TFormEdit& formEditor,
                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(std::move(context)),
      entryDialog_(entryDialog),
      formEditor_(formEditor) {
    setObjectName(QStringLiteral("LogList"));
    setWindowTitle(QStringLiteral("Log Display"));
    setFont(LogRowDelegate::listFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(3);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);

    // qsl_ must exist before report_, which is handed a reference to it, and before the filter bar
    // it provides is added to the layout.
    qsl_ = new LogListQsl(model_, context_.dialogs, context_.clock, context_.fileOps, this);
    qsl_->setHelp(context_.help);
    // Templates: the listener's own in the data folder, then the ones shipped with the program
    // (installed, or in the checkout for a program run from its build tree).
    report_ = new TReceptionReport(
        {context_.profile,
         context_.dialogs,
         context_.fileOps,
         context_.clock,
         *qsl_,
         {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/orvane")),
          QStringLiteral(ORVANE_SOURCE_DATA)},
         context_.help,
         [this](const QStringList& lines, const QString& title) {
             // Printing a report fails (returns false) until setReportPrinter supplies a printer.
             return printReport_ && printReport_(lines, title);
         }},
        this);
    layout->addWidget(qsl_->filterBar());
    // After a filter change the newest shown entry becomes current.
    connect(qsl_, &LogListQsl::filtered, this, [this] { selectRow(model_.rowCount() - 1); });

    auto* headings = new QWidget(this);
    headings->setObjectName(QStringLiteral("Headings"));
    headings->setFixedHeight(16);
    auto* qslHeading = new QLabel(QStringLiteral("QSL"), headings);
    qslHeading->setFont(LogRowDelegate::listFont());
    qslHeading->setAlignment(Qt::AlignCenter);
    qslHeading->setGeometry(0, 0, LogRowDelegate::kQslColumn, 16);
    for (const Heading& h : kHeadings) {
        auto* label = new QLabel(QString::fromLatin1(h.text), headings);
        label->setFont(LogRowDelegate::listFont());
        if (h.width > 0) {
            label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            // The label is widened by 20 pixels on each side with the same centre, so headings
            // longer than their column are still centred over it. Example: Frequency at x 17,
            // width 60 is centred at kQslColumn + 47.
            label->setGeometry(LogRowDelegate::kQslColumn + h.x - 20, 0, h.width + 40, 16);
        } else {  // the last heading runs on to the right, on the same line as the others
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setGeometry(LogRowDelegate::kQslColumn + h.x, 0, 200, 16);
        }
    }
    layout->addWidget(headings);

    LogLst_ = new QListView(this);
    LogLst_->setObjectName(QStringLiteral("LogLst"));
    LogLst_->setModel(&model_);
    LogLst_->setItemDelegate(&delegate_);
    LogLst_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LogLst_->setFrameShape(QFrame::NoFrame);
    // Items differ in height with their note count, so uniform sizes must stay off. Batched layout
    // lays out long logs 2000 items at a time.
    LogLst_->setUniformItemSizes(false);
    LogLst_->setLayoutMode(QListView::Batched);
    LogLst_->setBatchSize(2000);
    LogLst_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter takes Return, Enter, Page Down, the period and F1 from the list before the list
    // view handles them itself.
    LogLst_->installEventFilter(this);
    layout->addWidget(LogLst_, 1);

    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    // Each item keeps its help number as action data. Items with a shortcut are also added to the
    // window so the key works from any of its children.
    actions_.open = addItem(file, QStringLiteral("&Open..."), QStringLiteral("Ctrl+F4"), 610,
                            [this] { context_.bus.Command(Cmd::LogOpen, 0); });
    actions_.exportAll =
        addItem(file, QStringLiteral("&Export all"), QStringLiteral("Shift+Alt+F4"), 632,
                [this] { context_.bus.Command(Cmd::LogExportAll, 0); });
    actions_.exportSelected =
        addItem(file, QStringLiteral("Export &selected"), QStringLiteral("Shift+Ctrl+F4"), 632,
                [this] { context_.bus.Command(Cmd::LogExportSelected, 0); });
    QMenu* loggers = file->addMenu(QStringLiteral("Export for other &loggers"));
    actions_.adifAll =
        addItem(loggers, QStringLiteral("&ADIF, all entries..."), QString(), kLoggersHelp,
                [this] { ExportForLoggers(LogInterchange::Adif, false); });
    actions_.adifSelected =
        addItem(loggers, QStringLiteral("ADIF, &selected entries..."), QString(), kLoggersHelp,
                [this] { ExportForLoggers(LogInterchange::Adif, true); });
    actions_.adxAll =
        addItem(loggers, QStringLiteral("A&DX, all entries..."), QString(), kLoggersHelp,
                [this] { ExportForLoggers(LogInterchange::Adx, false); });
    actions_.adxSelected =
        addItem(loggers, QStringLiteral("ADX, selec&ted entries..."), QString(), kLoggersHelp,
                [this] { ExportForLoggers(LogInterchange::Adx, true); });
    actions_.csvAll =
        addItem(loggers, QStringLiteral("&CSV, all entries..."), QString(), kLoggersHelp,
                [this] { ExportForLoggers(LogInterchange::Csv, false); });
    actions_.csvSelected =
        addItem(loggers, QStringLiteral("CSV, s&elected entries..."), QString(), kLoggersHelp,
                [this] { ExportForLoggers(LogInterchange::Csv, true); });
    actions_.print = addItem(file, QStringLiteral("&Print"), QStringLiteral("Shift+F4"), 635,
                             [this] { context_.bus.Command(Cmd::LogPrint, 0); });
    actions_.printReport = addItem(file, QStringLiteral("Print &report"), QString(), 637,
                                   [this] { context_.bus.Command(Cmd::LogReport, 0); });
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    actions_.modify = addItem(edit, QStringLiteral("&Modify"), QStringLiteral("Ins"), 621,
                              [this] { ModifyClick(); });
    actions_.addEntry = addItem(edit, QStringLiteral("&Add entry"), QStringLiteral("Ctrl+L"), 620,
                                [this] { context_.bus.Command(Cmd::LogEntry, 0); });
    actions_.erase = addItem(edit, QStringLiteral("D&elete"), QStringLiteral("Del"), 622,
                             [this] { DeleteClick(); });
    actions_.play = addItem(edit, QStringLiteral("&Play recording"), QString(), kLogDisplayHelp,
                            [this] { PlayRecording(); });
    // The Edit menu checks the selection again each time it opens, since selection changes are not
    // the only thing that affect its items.
    connect(edit, &QMenu::aboutToShow, this, &TLogList::EnableEditItems);
    QMenu* format = menuBar_->addMenu(QStringLiteral("F&ormat"));
    actions_.exportFormat = addItem(format, QStringLiteral("&Export..."), QString(), 634,
                                    [this] { formEditor_.Edit(FormatKind::Export); });
    actions_.reportFormat = addItem(format, QStringLiteral("&Report..."), QString(), 636,
                                    [this] { formEditor_.Edit(FormatKind::Report); });
    QMenu* qsl = menuBar_->addMenu(QStringLiteral("&QSL"));
    actions_.qsl = addItem(qsl, QStringLiteral("&Report sent, reply received..."),
                           QStringLiteral("Shift+Ctrl+Q"), kQslHelp, [this] { QslClick(); });
    actions_.qslOrphans = addItem(qsl, QStringLiteral("QSL lines &without their entry..."),
                                  QString(), kQslHelp, [this] { qsl_->ListOrphans(); });
    qsl->addSeparator();
    actions_.receptionReport = addItem(qsl, QStringLiteral("Reception re&port..."), QString(),
                                       kReceptionReportHelp, [this] { ReceptionReportClick(); });
    actions_.listener = addItem(qsl, QStringLiteral("&Listener details..."), QString(),
                                kListenerHelp, [this] { report_->EditListener(); });

    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    actions_.popupModify =
        addItem(PopupMenu1_, QStringLiteral("&Modify"), QString(), 621, [this] { ModifyClick(); });
    actions_.popupAddEntry = addItem(PopupMenu1_, QStringLiteral("&Add entry"), QString(), 620,
                                     [this] { context_.bus.Command(Cmd::LogEntry, 0); });
    actions_.popupErase =
        addItem(PopupMenu1_, QStringLiteral("D&elete"), QString(), 622, [this] { DeleteClick(); });
    actions_.popupQsl = addItem(PopupMenu1_, QStringLiteral("&QSL..."), QString(), kQslHelp,
                                [this] { QslClick(); });
    actions_.popupPlay = addItem(PopupMenu1_, QStringLiteral("&Play recording"), QString(),
                                 kLogDisplayHelp, [this] { PlayRecording(); });
    actions_.popupReceptionReport =
        addItem(PopupMenu1_, QStringLiteral("Reception re&port..."), QString(),
                kReceptionReportHelp, [this] { ReceptionReportClick(); });
    PopupMenu1_->addSeparator();
    actions_.popupExportSelected =
        addItem(PopupMenu1_, QStringLiteral("E&xport selected"), QString(), 632,
                [this] { context_.bus.Command(Cmd::LogExportSelected, 0); });
    actions_.popupPrintReport = addItem(PopupMenu1_, QStringLiteral("Print &report"), QString(),
                                        637, [this] { context_.bus.Command(Cmd::LogReport, 0); });
    // Enablement is brought up to date before the popup shows, so its items match the row under
    // the click.
    connect(LogLst_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        EnableEditItems();
        PopupMenu1_->popup(LogLst_->viewport()->mapToGlobal(at));
    });
    connect(LogLst_, &QListView::clicked, this, &TLogList::EnableEditItems);
    connect(LogLst_, &QListView::doubleClicked, this, &TLogList::TuneToCurrent);
    connect(LogLst_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TLogList::EnableEditItems);

    // Opening a recording goes through open_. By default it hands the file to the desktop's
    // handler for its type.
    open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    // Before the window is on a screen there is no screen to ask, so 96 dots per inch is assumed
    // for the saved size.
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    const WindowSize size = ReadWindowSize(context_.profile, ListWindow::LogList, ppi);
    resize(size.width, size.height);
    EnableEditItems();
}

TLogList::~TLogList() {
    // A size that cannot be kept only leaves the next opening at the old size; a settings file
    // that refuses writes is reported when the main window closes and writes its own keys.
    WriteWindowSize(context_.profile, ListWindow::LogList, {width(), height()}).ignore();
    delete LogLst_;  // before the model and the delegate it shows
}

// Builds a menu item and returns it, so the caller can keep it in actions_ for later enabling.
QAction* TLogList::addItem(QMenu* menu, const QString& caption, const QString& shortcut, int help,
                           std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    action->setData(help);
    if (!shortcut.isEmpty()) {
        // QKeySequence reads the Insert key only as "Insert", so the caption form "Ins" is
        // translated here. Other shortcut texts are passed on as written.
        action->setShortcut(
            QKeySequence(shortcut == QLatin1String("Ins") ? QStringLiteral("Insert") : shortcut));
        // The shortcut acts only while this window is active, so the same keys in other windows
        // are left alone.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// Exports either the selected lines or the whole log file as read from disk, then reports what was
// written and what was changed or left out along the way.
void TLogList::ExportForLoggers(LogInterchange kind, bool selectedOnly) {
    Dialogs& dialogs = context_.dialogs;
    QStringList lines;
    if (selectedOnly) {
        lines = selectedLines();
        if (lines.isEmpty()) {
            dialogs.messageBox(BoxKind::Information, QStringLiteral("No entry is selected."));
            return;
        }
        // Selected lines come straight from the list and may still be in an older layout, so they
        // are first brought to the current nine-field layout.
        for (QString& line : lines) line = ConvertOlderLine(line);
    } else {
        const Result read = ReadLogFile(context_.settings.logFile, lines);
        if (!read) {
            dialogs.messageBox(BoxKind::Error, read.reason());
            return;
        }
    }
    const bool adif = kind == LogInterchange::Adif;
    const bool adx = kind == LogInterchange::Adx;
    QString target;
    if (!SaveFileDialogFor(dialogs,
                           adif  ? QStringLiteral("ADIF Export")
                           : adx ? QStringLiteral("ADX Export")
                                 : QStringLiteral("CSV Export"),
                           adif  ? QStringLiteral("ADIF files (*.adi *.ADI)")
                           : adx ? QStringLiteral("ADX files (*.adx *.ADX)")
                                 : QStringLiteral("CSV files (*.csv *.CSV)"),
                           target))
        return;
    // counts is filled by the exporter and only read afterwards for the summary.
    InterchangeCounts counts;
    // The creation stamp is in UTC: date and time separated by a blank.
    const QString created =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss"));
    // ADIF and ADX are given the QSL book so QSL state can go with each entry. CSV is not.
    const QByteArray bytes = adif  ? AdifExport(lines, created, counts, &qsl_->book())
                             : adx ? AdxExport(lines, created, counts, &qsl_->book())
                                   : CsvExport(lines, counts);
    FileOps ops;
    // On a failed write the message names the file and says nothing was exported, and the summary
    // is skipped.
    if (const Result written = WriteInterchangeFile(target, bytes, ops); !written) {
        dialogs.messageBox(BoxKind::Error, QStringLiteral("ERROR: ") +
                                               QFileInfo(target).fileName() + QStringLiteral("\r") +
                                               written.reason() +
                                               QStringLiteral(".\rNothing was exported."));
        return;
    }
    QString text = QStringLiteral("%1 entries written to %2.")
                       .arg(QString::number(counts.entries), QFileInfo(target).fileName());
    // Each extra sentence is added only when its count is above zero, so a clean export shows one
    // line.
    if (counts.withoutDate > 0)
        text += QStringLiteral(
                    "\r%1 of them have a date or time that could not be read; they "
                    "were written without it.")
                    .arg(counts.withoutDate);
    if (counts.skipped > 0)
        text += QStringLiteral("\r%1 lines that are no entry were left out.").arg(counts.skipped);
    if (counts.transliterated > 0)
        text += QStringLiteral(
                    "\r%1 of them hold letters beyond ASCII, which ADI files cannot carry: they "
                    "were written as their nearest ASCII letters. Export as ADX to keep them.")
                    .arg(counts.transliterated);
    dialogs.messageBox(BoxKind::Information, text);
}

int TLogList::selectedCount() const {
    return static_cast<int>(LogLst_->selectionModel()->selectedRows().size());
}

// The selection model returns rows in the order they were picked. Sorting puts the lines back in
// list order, so exports keep the log's order.
QStringList TLogList::selectedLines() const {
    QModelIndexList rows = LogLst_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    lines.reserve(rows.size());
    for (const QModelIndex& row : rows) lines << model_.line(row.row());
    return lines;
}

void TLogList::EnableEditItems() {
    // Modify, delete, QSL and reception report act on one entry, so they are enabled only when
    // exactly one row is selected.
    const bool one = selectedCount() == 1;
    for (QAction* a :
         {actions_.modify, actions_.erase, actions_.popupModify, actions_.popupErase, actions_.qsl,
          actions_.popupQsl, actions_.receptionReport, actions_.popupReceptionReport})
        a->setEnabled(one);
    // Playing needs the recordings folder and an entry that names a recording.
    const QModelIndex current = LogLst_->currentIndex();
    // Playing also needs the current row to be that one entry and its line to name a recording.
    // The play items are hidden entirely while no recording desk is set.
    const bool named =
        one && desk_ && current.isValid() && !RecordingOf(model_.line(current.row())).isEmpty();
    for (QAction* a : {actions_.play, actions_.popupPlay}) {
        a->setVisible(desk_ != nullptr);
        a->setEnabled(named);
    }
}

// Setting or clearing the desk changes whether the play items show, so enablement is updated at
// once.
void TLogList::setRecordingDesk(const RecordingDesk* desk) {
    desk_ = desk;
    EnableEditItems();
}

// Checks the same conditions as the menu state, since a key or a stale menu may still reach here.
void TLogList::PlayRecording() {
    const QModelIndex current = LogLst_->currentIndex();
    if (!desk_ || !current.isValid() || selectedCount() != 1) return;
    Dialogs& dialogs = context_.dialogs;
    const QString name = RecordingOf(model_.line(current.row()));
    if (name.isEmpty()) {
        dialogs.messageBox(BoxKind::Information,
                           QStringLiteral("This entry's notes name no recording."));
        return;
    }
    const QString folder = QDir::toNativeSeparators(desk_->folder());
    const QString path = QDir(desk_->folder()).filePath(name);
    // The notes may name a file that has since been moved or deleted, so it is checked before
    // being opened.
    if (!QFileInfo(path).isFile()) {
        dialogs.messageBox(BoxKind::Error, QStringLiteral("ERROR: ") + name +
                                               QStringLiteral("\rThe recording is no longer in "
                                                              "the recordings folder ") +
                                               folder + u'.');
        return;
    }
    // An unset open_ is reported the same way as a desktop that could not open the file.
    if (!open_ || !open_(QUrl::fromLocalFile(path)))
        dialogs.messageBox(BoxKind::Error,
                           QStringLiteral("No program of this desktop plays ") + name +
                               QStringLiteral(".\rOpen it with a sound player from the "
                                              "recordings folder ") +
                               folder + u'.');
}

// Rows out of range, such as -1 for an empty list, leave the selection as it is.
void TLogList::selectRow(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QModelIndex index = model_.index(row);
    LogLst_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Rows of several heights are laid out later by the view: lay them out now, so that the
    // row is scrolled to where it will stand.
    LogLst_->doItemsLayout();
    LogLst_->scrollTo(index);
    EnableEditItems();
}

// A missing log file is reported and leaves the list untouched. Only an existing file is read.
bool TLogList::Load() {
    if (!QFileInfo::exists(context_.settings.logFile)) {
        FileErrorBox(context_.dialogs, context_.settings.logFile);
        return false;
    }
    Reload();
    return true;
}

// A file that fails to read is still reported and then shown with whatever lines came back. The
// title carries the file name.
void TLogList::Reload() {
    const QString& path = context_.settings.logFile;
    setWindowTitle(QStringLiteral("Log Display - [") + QFileInfo(path).fileName() + u']');
    QStringList lines;
    const Result read = ReadLogFile(path, lines);
    if (!read) context_.dialogs.messageBox(BoxKind::Error, read.reason());
    // The list is filled anew: the newest entry becomes the current one and is shown.
    model_.setLines(std::move(lines));
    // The QSL view is loaded after the model holds the new lines, and the last row is selected
    // only once both are ready.
    qsl_->Load(path);
    selectRow(model_.rowCount() - 1);
    EnableEditItems();
}

// Rows are positions in the shown list, which a filter may thin out. lineIndex is the line's own
// position, which the dialog and the model use to find it again.
void TLogList::ModifyClick() {
    const QModelIndex current = LogLst_->currentIndex();
    if (!current.isValid() || selectedCount() != 1) return;
    const int row = current.row();
    const int lineIndex = model_.lineIndex(row);
    if (const std::optional<QString> line = entryDialog_.Modify(lineIndex, model_.line(row))) {
        model_.replaceLine(row, *line);
        // The edit took the entry's QSL line along: read it again.
        qsl_->Refresh();
        // If the edited entry no longer passes the filter, rowOfLine gives a negative value. The
        // same row position is then selected, clamped to the list. Example: editing row 7 of 8
        // that drops out leaves 7 rows, so row 6 is selected.
        const int shown = model_.rowOfLine(lineIndex);
        selectRow(shown >= 0 ? shown : std::min(row, model_.rowCount() - 1));
    }
}

// Deletes the one current entry through the entry dialog, which may still decline.
void TLogList::DeleteClick() {
    const QModelIndex current = LogLst_->currentIndex();
    if (!current.isValid() || selectedCount() != 1) return;
    const int row = current.row();
    // A reply received is worth a word before the dialog that deletes it with the entry.
    if (const QString record = qsl_->DeletedWithEntry(model_.line(row));
        !record.isEmpty() && context_.dialogs.messageBox(BoxKind::Confirm, record) != Answer::Yes)
        return;
    // Nothing changes in the list unless the dialog reports the entry deleted.
    if (!entryDialog_.Delete(model_.lineIndex(row), model_.line(row))) return;
    model_.removeLine(row);
    qsl_->Refresh();
    // The row that moves up into the deleted one's place becomes current. Example: deleting row 9
    // of 10 leaves rows 0 to 8, so min(9, 8) selects row 8.
    selectRow(std::min(row, model_.rowCount() - 1));
}

void TLogList::QslClick() {
    const QModelIndex current = LogLst_->currentIndex();
    if (!current.isValid() || selectedCount() != 1) return;
    const int row = current.row();
    const int lineIndex = model_.lineIndex(row);
    // Mark returns false when nothing was recorded, and then the selection stays as it was.
    if (!qsl_->Mark(model_.line(row))) return;
    // Marking may move the entry in or out of the filter, so its row is found again from its line
    // index.
    const int shown = model_.rowOfLine(lineIndex);
    selectRow(shown >= 0 ? shown : std::min(row, model_.rowCount() - 1));
}

void TLogList::ReceptionReportClick() {
    const QModelIndex current = LogLst_->currentIndex();
    if (!current.isValid() || selectedCount() != 1) return;
    report_->Open(model_.line(current.row()));
}

void TLogList::setReportPrinter(std::function<bool(const QStringList&, const QString&)> print) {
    printReport_ = std::move(print);
}

// Tuning is skipped unless the receiver is powered and not scanning. A double click or Return has
// no other effect here.
void TLogList::TuneToCurrent() {
    const QModelIndex current = LogLst_->currentIndex();
    if (!current.isValid() || !context_.panel.PowerOn || context_.panel.RxScan) return;
    TuneFromRow(RowWindow::LogDisplay, model_.line(current.row()), 0, true, context_.receiver,
                context_.bus);
}

// Page Down selects the last row the view shows, at least partly. A second press, with that row
// already selected, scrolls it to the top and selects the new last one, so repeated presses step
// down a page at a time.
void TLogList::PageDown() {
    // The last item that shows at least partly; when it is already selected, it becomes the
    // top item and the search is made again.
    auto lastVisible = [this] {
        const QRect area = LogLst_->viewport()->rect();
        QModelIndex index = LogLst_->indexAt(QPoint(1, area.bottom()));
        // When the list ends above the viewport bottom there is no item there, and the last row is
        // taken. An empty model gives an invalid index, and the method returns.
        if (!index.isValid()) index = model_.index(model_.rowCount() - 1);
        return index;
    };
    QModelIndex last = lastVisible();
    if (!last.isValid()) return;
    if (LogLst_->selectionModel()->isSelected(last)) {
        LogLst_->scrollTo(last, QAbstractItemView::PositionAtTop);
        last = lastVisible();
    }
    LogLst_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect);
    EnableEditItems();
}

bool TLogList::eventFilter(QObject* watched, QEvent* event) {
    // Keys handled here return true, so the list view does not also act on them. F1 is swallowed
    // even when no help is set.
    if (watched == LogLst_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                TuneToCurrent();
                return true;
            case Qt::Key_PageDown:
                PageDown();
                return true;
            case Qt::Key_Period:
                // The period goes to the keypad through the command bus rather than to the list's
                // keyboard search.
                context_.bus.KeypadKey('.');
                return true;
            case Qt::Key_F1:
                // Same help context as kLogDisplayHelp.
                if (context_.help) context_.help(630);
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TLogList::keyPressEvent(QKeyEvent* event) {
    // F1 typed while the window itself, not the list, has focus. Without help set it falls through
    // to the base handler.
    if (event->key() == Qt::Key_F1 && context_.help) {
        context_.help(630);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TLogList::closeEvent(QCloseEvent* event) {
    // The base close handling runs first, then closed() is emitted, and Closed() is called last.
    QWidget::closeEvent(event);
    emit closed();
    Closed();
}

}  // namespace orvane
