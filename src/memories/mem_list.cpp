/*
 * Implements the Memories window: one list row per channel of the memory table, drawn at fixed tab
 * stops under fixed heading labels, with File, Edit and Tools menus and a context menu. Edit
 * actions and key presses go to MemoryEditing with the selected row's channel. The owner connects
 * the file, insert, capture and fill actions, and SetMenus re-derives which actions are enabled
 * from the receiver panel before any menu shows. Rows dragged from the frequency list arrive
 * through MemListBox as decoded tunings for the owner's drop handler. Channel imports and exports
 * go through the channel interchange functions, and FillMemList redraws every row from the table
 * afterwards.
 */
#include "memories/mem_list.h"

#include "common/file_prompts.h"
#include "common/text_drawing.h"
#include "memories/memory_file.h"
#include "memories/memory_files.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "settings/window_sizes.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

// Help context of the channel lists of other programs, and the problems an import message lists.
constexpr int kChannelListsHelp = 775;
// An import message lists at most this many problem lines and then counts the rest.
constexpr qsizetype kProblemsShown = 20;

namespace {

constexpr int kItemHeight = 16;
// Room after the end of a row's text.
constexpr int kRowMargin = 4;
// One alignment letter for each of the twelve tab stops, passed with the stops to TabbedTextOut.
const QString kAlignments = QStringLiteral("CRLCCCCCCCCL");

// Draws a memory row: its columns at the list's tab stops, on the selection colour when chosen.
class MemRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        painter->setFont(option.font);
        // TabStops are measured from the row's left edge, so they are shifted to the row's
        // rectangle before drawing.
        QList<int> stops = TMemList::TabStops();
        for (int& s : stops) s += option.rect.left();
        TabbedTextOut(*painter, option.rect, index.data().toString(), stops, kAlignments);
        painter->restore();
    }
    // As wide as the row is drawn: the stop of its last column and that column's text, so that
    // the list scrolls sideways only for notes that run past its right edge.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const QList<int> stops = TMemList::TabStops();
        const qsizetype tabs = text.count(u'\t');
        // A row's last column starts at the stop after its last tab; with more tabs than stops,
        // the last stop is used. A row with 12 tabs whose notes are 80 pixels wide is 357 + 80 + 4
        // = 441 pixels wide.
        const int stop = tabs == 0 ? 0 : stops.value(static_cast<int>(tabs) - 1, stops.last());
        const QString last = text.mid(text.lastIndexOf(u'\t') + 1);
        return {stop + option.fontMetrics.horizontalAdvance(last) + kRowMargin, kItemHeight};
    }
};

// "1 channel", "2 channels": a count with its noun in the number it takes.
QString Counted(qsizetype count, const char* one, const char* many) {
    // Counted(1, "line", "lines") gives "1 line"; a count of 0 or of 3 takes the plural.
    return QString::number(count) + u' ' + QLatin1String(count == 1 ? one : many);
}

}  // namespace

// ---------------------------------------------------------------- list box

MemListBox::MemListBox(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("MemLst"));
    setAccessibleName(QStringLiteral("Memory channels"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows differ in width (their notes); the height is the same for all.
    setUniformItemSizes(false);
    setAcceptDrops(true);
    // Rows are only added through onDrop, never placed, so no drop position is shown.
    setDropIndicatorShown(false);
    setItemDelegate(new MemRowDelegate(this));
}

// Returns the frequency list when the drag comes from it, or from a child of it such as its
// viewport, and carries row tunings. Otherwise it returns null, which also covers the case where
// no frequency list has been set.
const QAbstractItemView* MemListBox::FreqList(const QDropEvent& event) const {
    const QAbstractItemView* list = frequencyList_;
    const QObject* source = event.source();
    if (!list || !source || !event.mimeData()) return nullptr;
    if (!event.mimeData()->hasFormat(QString::fromLatin1(kRowTuningsMimeType))) return nullptr;
    return source == list || source->parent() == list ? list : nullptr;
}

void MemListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (FreqList(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MemListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (FreqList(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MemListBox::dropEvent(QDropEvent* event) {
    const QAbstractItemView* source = FreqList(*event);
    if (!source) {
        event->ignore();
        return;
    }
    // The drop is accepted before the handler runs; without a handler, the decoded data is
    // dropped.
    event->acceptProposedAction();
    const QByteArray records = event->mimeData()->data(QString::fromLatin1(kRowTuningsMimeType));
    // The handler also gets the source window's title, so it can tell which frequency list the
    // rows came from.
    if (onDrop) onDrop(RowTuningsOf(records), source->window()->windowTitle());
}

// ---------------------------------------------------------------- window

TMemList::TMemList(MemoryTable& table, Receiver& receiver, CommandBus& bus, Dialogs& dialogs,
                   MemoryEditing& editing, Profile& ini, QWidget* parent)
    : QWidget(parent, Qt::Window),
      table_(table),
      rx_(receiver),
      bus_(bus),
      dialogs_(dialogs),
      editing_(editing),
      ini_(ini) {
    setObjectName(QStringLiteral("MemList"));
    setWindowTitle(QStringLiteral("Memories"));
    // "Helv" 8 point bold: the column stops are laid out for a face of that width.
    QFont font(QStringLiteral("Helv"), 8);
    font.setBold(true);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(3);
    // The menu bar is set as the layout's menu bar, so it sits above the heading strip and takes
    // no share of the list's height.
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    auto* header = new QWidget(this);
    header->setFixedHeight(16);
    buildHeadings(header);
    layout->addWidget(header);
    MemLst_ = new MemListBox(this);
    layout->addWidget(MemLst_);
    buildMenus(bar);

    // The filter lets handleKey see Return, Period and F1 before the list box uses them.
    MemLst_->installEventFilter(this);
    MemLst_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemLst_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The actions' enabled state is refreshed before the context menu opens, because the panel
        // may have changed since the last refresh.
        SetMenus();
        PopupMenu1_->popup(MemLst_->viewport()->mapToGlobal(at));
    });
    connect(MemLst_, &QListWidget::itemDoubleClicked, this,
            [this] { editing_.HandleInput(selectedChannel()); });
    connect(MemLst_, &QListWidget::itemSelectionChanged, this, &TMemList::SetMenus);

    const double ppi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    const WindowSize size = ReadWindowSize(ini_, ListWindow::MemList, ppi);
    // A stored size of zero or less falls back to 639x164.
    resize(size.width > 0 ? size.width : 639, size.height > 0 ? size.height : 164);
}

TMemList::~TMemList() {
    // A size that cannot be kept only leaves the next opening at the old size; a settings file
    // that refuses writes is reported when the main window closes and writes its own keys.
    WriteWindowSize(ini_, ListWindow::MemList, {width(), height()}).ignore();
}

// The channel count and the row texts depend on the model derived from the receiver link's
// settings, so this is read again at each use.
ReceiverModel TMemList::model() const {
    return MemoryModel(rx_.link().settings());
}

// Pixel positions of the twelve columns, measured from a row's left edge; both the row painting
// and the row width use these.
QList<int> TMemList::TabStops() {
    return {15, 88, 92, 129, 152, 181, 212, 249, 282, 313, 339, 357};
}

void TMemList::buildHeadings(QWidget* header) {
    const struct {
        const char* text;
        int x;
        int width;
    } headings[] = {{"Mem", 3, 27},   {"Frequency", 46, 60}, {"Ant", 120, 20},  {"RF", 146, 17},
                    {"AGC", 170, 26}, {"BW", 204, 21},       {"Mode", 230, 32}, {"Blank", 265, 33},
                    {"Nch", 303, 24}, {"Syn", 330, 22}};
    for (const auto& h : headings) {
        auto* label = new QLabel(QLatin1String(h.text), header);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(h.x, 0, h.width, 16);
    }
    auto* notes = new QLabel(QStringLiteral("Notes:"), header);
    notes->setGeometry(358, 0, 60, 16);
}

// The action is also added to the window, so its shortcut works with WindowShortcut context while
// no menu is open. Its data holds the help context, and an empty run leaves the action for the
// owner to connect.
QAction* TMemList::addItem(QMenu* menu, const QString& caption, const QString& shortcut, int help,
                           bool enabled, std::function<void()> run) {
    auto* a = new QAction(caption, this);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setEnabled(enabled);
    a->setData(help);
    if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    menu->addAction(a);
    addAction(a);
    return a;
}

void TMemList::buildMenus(QMenuBar* bar) {
    // The file, insert, capture and fill items are connected by the window's owner.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // Save starts disabled; SetMenus and SetMemTitle enable it whenever the table is marked
    // changed.
    actions_.newList = addItem(file, QStringLiteral("&New"), {}, 705, true, {});
    actions_.open = addItem(file, QStringLiteral("&Open..."), {}, 710, true, {});
    actions_.save = addItem(file, QStringLiteral("&Save"), {}, 720, false, {});
    actions_.saveAs = addItem(file, QStringLiteral("Save &as..."), {}, 725, true, {});
    actions_.print = addItem(file, QStringLiteral("&Print"), {}, 727, true, {});

    file->addSeparator();
    QMenu* importMenu = file->addMenu(QStringLiteral("&Import channels"));
    actions_.importChirp =
        addItem(importMenu, QStringLiteral("From &CHIRP CSV..."), {}, kChannelListsHelp, true,
                [this] { ImportChannels(ChannelFormat::Chirp); });
    actions_.importGqrx =
        addItem(importMenu, QStringLiteral("From &gqrx bookmarks..."), {}, kChannelListsHelp, true,
                [this] { ImportChannels(ChannelFormat::Gqrx); });
    QMenu* exportMenu = file->addMenu(QStringLiteral("E&xport channels"));
    actions_.exportChirp =
        addItem(exportMenu, QStringLiteral("To &CHIRP CSV..."), {}, kChannelListsHelp, true,
                [this] { ExportChannels(ChannelFormat::Chirp); });
    actions_.exportGqrx =
        addItem(exportMenu, QStringLiteral("To &gqrx bookmarks..."), {}, kChannelListsHelp, true,
                [this] { ExportChannels(ChannelFormat::Gqrx); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    const auto modify = [this] { editing_.CMEditModify(selectedChannel()); };
    const auto clear = [this] { editing_.CMEditDelete(selectedChannel()); };
    actions_.modify =
        addItem(edit, QStringLiteral("&Modify"), QStringLiteral("Ins"), 221, true, modify);
    actions_.insert =
        addItem(edit, QStringLiteral("&Insert"), QStringLiteral("Ctrl+I"), 432, false, {});
    actions_.clear =
        addItem(edit, QStringLiteral("&Clear"), QStringLiteral("Del"), 241, true, clear);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    actions_.capture =
        addItem(tools, QStringLiteral("&Capture"), QStringLiteral("Ctrl+W"), 730, false, {});
    actions_.fill =
        addItem(tools, QStringLiteral("&Fill"), QStringLiteral("Ctrl+Y"), 760, false, {});
    tools->addSeparator();
    actions_.editComment = addItem(tools, QStringLiteral("&Edit comment"), {}, 770, true,
                                   [this] { editing_.Editcomment(); });

    // The context menu reuses the Edit actions, so their enabled state and shortcuts are shared
    // with the menu bar.
    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1_->addAction(actions_.modify);
    PopupMenu1_->addAction(actions_.insert);
    PopupMenu1_->addAction(actions_.clear);

    // Each menu refreshes the enabled state just before it opens.
    for (QMenu* m : {file, edit, tools, PopupMenu1_})
        connect(m, &QMenu::aboutToShow, this, &TMemList::SetMenus);
}

void TMemList::SetMenus() {
    const PanelState& p = rx_.panel();
    // No action that changes channels is allowed while the receiver scans. Modify and Clear also
    // need a selected row; Insert, Capture and Fill need the receiver on.
    const bool notScanning = !p.RxScan;
    const bool row = selectedChannel() >= 0;
    actions_.save->setEnabled(table_.changed);
    actions_.modify->setEnabled(row && notScanning);
    actions_.clear->setEnabled(row && notScanning);
    actions_.insert->setEnabled(p.PowerOn && notScanning);
    actions_.capture->setEnabled(p.PowerOn && notScanning);
    actions_.fill->setEnabled(p.PowerOn && notScanning);
}

void TMemList::setDropHandler(std::function<void(const QList<RowTuning>&, const QString&)> drop) {
    MemLst_->onDrop = std::move(drop);
}

void TMemList::SetMemTitle() {
    setWindowTitle(MemTitle(table_));
    actions_.save->setEnabled(table_.changed);
}

// Asks for a file, parses it with the format's import, and asks before overwriting channels. It
// then stores the entries, redraws the list and reports what came in and what was left out.
void TMemList::ImportChannels(ChannelFormat format) {
    const bool chirp = format == ChannelFormat::Chirp;
    QString path;
    if (!FileDialogFor(dialogs_,
                       chirp ? QStringLiteral("CHIRP Import") : QStringLiteral("gqrx Import"),
                       QStringLiteral("*.CSV"), true, false, path))
        return;
    const QString name = FileNameOnly(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Messages use "\r" to separate their lines.
        dialogs_.messageBox(BoxKind::Error, QStringLiteral("ERROR: ") + name +
                                                QStringLiteral("\r") + file.errorString());
        return;
    }
    // One byte more than a list may hold tells an over-long file without reading it all.
    const QByteArray bytes = file.read(kMaxChannelFile + 1);
    const ChannelImport import =
        chirp ? ChirpImport(bytes, model()) : GqrxImport(bytes, model(), table_);
    if (!import.error.isEmpty()) {
        dialogs_.messageBox(BoxKind::Error, QStringLiteral("ERROR: ") + name +
                                                QStringLiteral("\r") + import.error +
                                                QStringLiteral("\rNothing was imported."));
        return;
    }
    // Channels that already hold something are overwritten only when the user agrees: the list
    // may hold channels not saved anywhere yet.
    if (const std::vector<int> replaced = ChannelsReplaced(import, table_);
        !replaced.empty() &&
        dialogs_.messageBox(BoxKind::Confirm, ReplaceChannelsQuestion(replaced, model())) !=
            Answer::Yes)
        return;
    ApplyChannelImport(import, table_);
    FillMemList();
    // After the table is marked changed, SetMenus enables Save.
    SetMenus();
    // With 3 entries and 25 problems, the text reads "3 channels imported from x.csv.", then "25
    // lines did not fit and were left out:", then 20 problem lines and "... and 5 more.", and the
    // box is a warning.
    QString text = Counted(import.entries.size(), "channel", "channels") +
                   QStringLiteral(" imported from ") + name + u'.';
    if (!import.problems.isEmpty()) {
        text += u'\r' + Counted(import.problems.size(), "line", "lines") +
                (import.problems.size() == 1 ? QStringLiteral(" did not fit and was left out:")
                                             : QStringLiteral(" did not fit and were left out:"));
        const qsizetype shown = std::min<qsizetype>(import.problems.size(), kProblemsShown);
        for (qsizetype i = 0; i < shown; ++i) text += QStringLiteral("\r") + import.problems[i];
        if (import.problems.size() > shown)
            text += QStringLiteral("\r... and %1 more.").arg(import.problems.size() - shown);
    }
    // The receiver still holds its own channels: a recall from the list reaches those until the
    // list is filled into it, so say so and offer the fill while the receiver can take it.
    const bool canFill = actions_.fill->isEnabled();
    if (!import.entries.empty()) {
        text += QStringLiteral(
            "\r\rThe imported channels are only in this list: until they are filled into the "
            "radio, a double-click on a row recalls the radio's own channel.");
        if (!canFill) text += QStringLiteral(" Fill the radio when the receiver is on.");
    }
    // Some lines left out while others came in is a warning; nothing imported is an error.
    const BoxKind kind = import.problems.isEmpty() ? BoxKind::Information
                         : import.entries.empty()  ? BoxKind::Error
                                                   : BoxKind::Warning;
    dialogs_.messageBox(kind, text);
    if (!import.entries.empty() && canFill &&
        dialogs_.messageBox(BoxKind::Confirm,
                            QStringLiteral("Fill the radio's memories with this list now?")) ==
            Answer::Yes) {
        // The Yes is the fill's confirmation: it is not asked a second time.
        if (confirmedFill_)
            confirmedFill_();
        else
            actions_.fill->trigger();
    }
}

// Writes the exported bytes through ReplaceFiles; on failure it reports the reason and returns
// before counting.
void TMemList::ExportChannels(ChannelFormat format) {
    const bool chirp = format == ChannelFormat::Chirp;
    QString path;
    if (!FileDialogFor(dialogs_,
                       chirp ? QStringLiteral("CHIRP Export") : QStringLiteral("gqrx Export"),
                       QStringLiteral("*.CSV"), false, true, path))
        return;
    const QByteArray bytes = chirp ? ChirpExport(table_, model()) : GqrxExport(table_, model());
    FileOps ops;
    if (const Result written = ReplaceFiles({{path, bytes}}, ops); !written) {
        dialogs_.messageBox(BoxKind::Error, QStringLiteral("ERROR: ") + FileNameOnly(path) +
                                                QStringLiteral("\r") + written.reason() +
                                                QStringLiteral(".\rNothing was exported."));
        return;
    }
    // The reported count is the number of programmed channels among the model's channels; it is
    // computed again here from the table, not from the exported bytes.
    int count = 0;
    for (int channel = 0; channel < LoopChannels(model()); ++channel)
        if (table_.programmed(channel)) ++count;
    dialogs_.messageBox(BoxKind::Information, Counted(count, "channel", "channels") +
                                                  QStringLiteral(" written to ") +
                                                  FileNameOnly(path) + u'.');
}

// Rebuilds every row from the table and keeps the selected row when it still exists under the
// current model's channel count.
void TMemList::FillMemList() {
    // SetMemTitle runs first, so the title and Save follow the table's changed state.
    SetMemTitle();
    const int keep = MemLst_->currentRow();
    MemLst_->clear();
    const ReceiverModel m = model();
    const int count = LoopChannels(m);
    QStringList rows;
    rows.reserve(count);
    for (int ch = 0; ch < count; ++ch) rows << memory_entry::RowText(table_.entry(ch), ch, m);
    MemLst_->addItems(rows);
    if (keep >= 0 && keep < count) MemLst_->setCurrentRow(keep);
}

void TMemList::ReplaceRow(int channel) {
    // A channel without a row, because it is out of range or the list is empty, leaves the list
    // unchanged.
    if (QListWidgetItem* item = MemLst_->item(channel))
        item->setText(memory_entry::RowText(table_.entry(channel), channel, model()));
}

void TMemList::SelectChannel(int channel) {
    if (channel >= 0 && channel < MemLst_->count()) MemLst_->setCurrentRow(channel);
}

// Returns -1 when nothing is selected; with single selection, the first selected item is the only
// one.
int TMemList::selectedChannel() const {
    const QList<QListWidgetItem*> chosen = MemLst_->selectedItems();
    return chosen.isEmpty() ? -1 : MemLst_->row(chosen.first());
}

bool TMemList::handleKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            editing_.HandleInput(selectedChannel());
            return true;
        // A period is passed on to the receiver's keypad as a decimal point.
        case Qt::Key_Period:
            bus_.KeypadKey('.');
            return true;
        case Qt::Key_F1:
            if (help_) help_(740);
            return true;
        default:
            // Returning false lets the list or the window handle every other key as usual.
            return false;
    }
}

bool TMemList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MemLst_ && event->type() == QEvent::KeyPress &&
        handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Keys that reach the window itself get the same handling as keys in the list.
void TMemList::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event)) QWidget::keyPressEvent(event);
}

void TMemList::showEvent(QShowEvent* event) {
    // The menus are refreshed on each showing, because the panel may have changed while the window
    // was hidden.
    SetMenus();
    QWidget::showEvent(event);
}

// Closing only hides the window: the list lives as long as the program.
void TMemList::closeEvent(QCloseEvent* event) {
    hide();
    // Ignoring the event keeps Qt from closing the widget; Closed() then runs for the hidden
    // window.
    event->ignore();
    Closed();
}

}  // namespace orvane
