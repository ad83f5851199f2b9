/*
 * Builds the Band Scan window and the picture widget inside it. TBandScan turns the range, limits,
 * step, dwell and passes in its boxes into a SweepPlan and starts the BandSweep held in its parts.
 * A single-shot timer then calls tick whenever the sweep says a step is due. Each tick feeds the
 * pass in progress to the picture, and each finished or cut-short pass is written to the day's
 * file, marked from the schedule and stacked. While no sweep runs, an earlier day's file can be
 * loaded into the picture, and the picture can be exported as CSV, PNG or PDF. BandPictureWidget
 * passes painting, hover, clicks and arrow keys to its BandScanPicture and reports a chosen step
 * through chosen, which tunes the receiver there.
 */
#include "bandscan/band_scan_window.h"

#include "bandscan/band_scan_choices.h"
#include "bandscan/sweep_file.h"
#include "bandscan/sweep_plan.h"
#include "memories/memory_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "platform/screen_reader_names.h"
#include "schedule/band_table.h"
#include "schedule/schedule_search.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kCaption = QStringLiteral("Band Scan");
// The UT offset that means "not set".
constexpr double kOffsetNotSet = 20.0;
// The boxes take far more than a sweep does, so that a value typed out of range stays as typed
// and Start says what the range is, instead of the box cutting or dropping a digit.
constexpr double kTypedKhzMax = 9999999.99;
constexpr int kTypedWholeMax = 9999999;
constexpr int kPictureMinWidth = 480;
constexpr int kPictureMinHeight = 260;
// The tolerance for matching a memory channel's reading to schedule entries; doubled, it is also
// the spacing assumed for a loaded file with a single step.
constexpr double kChannelMatchKhz = 0.5;

// Treats the not-set marker 20 as an offset of 0 for regions and schedule search times.
double UtOffset(const Settings& settings) {
    return settings.time == kOffsetNotSet ? 0.0 : settings.time;
}

}  // namespace

// Mouse tracking lets the hover tooltip follow the pointer with no button held; strong focus lets
// the arrow keys reach keyPressEvent.
BandPictureWidget::BandPictureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kPictureMinWidth, kPictureMinHeight);
    NamePicture(this, QStringLiteral("Band picture"),
                QStringLiteral("The signal levels across the band, a bar per step"));
}

// Claims Left, Right, Return and Enter, alone or with Ctrl or the keypad flag, before shortcuts
// see them, so the default Start button cannot take Enter from the cursor. With any other modifier
// the key passes on as usual.
bool BandPictureWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers others =
            key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
        switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (others == Qt::NoModifier) {
                    event->accept();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::event(event);
}

void BandPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture.paint(painter, rect());
}

void BandPictureWidget::mouseMoveEvent(QMouseEvent* event) {
    // The tooltip is set from describe even for -1, but it is shown only while the pointer is over
    // a step.
    const int step = picture.stepAt(event->position().toPoint().x(), rect());
    setToolTip(picture.describe(step));
    if (step >= 0) QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
}

void BandPictureWidget::mousePressEvent(QMouseEvent* event) {
    const int step = picture.stepAt(event->position().toPoint().x(), rect());
    // A left click on a step moves the keyboard cursor there and tunes through chosen. Clicks
    // outside the steps, or with any other button, do nothing.
    if (event->button() != Qt::LeftButton || step < 0) return;
    picture.setCursor(step);
    update();
    if (chosen) chosen(step);
}

void BandPictureWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int by = event->key() == Qt::Key_Left ? -1 : 1;
            // Ctrl with an arrow moves ten steps, and moveCursor clamps the result to the steps.
            // The description is also set as the accessible description, so a screen reader reads
            // the step the cursor reaches.
            picture.moveCursor(event->modifiers() & Qt::ControlModifier ? 10 * by : by);
            setToolTip(picture.describe(picture.cursor()));
            setAccessibleDescription(toolTip());
            update();
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter tunes only when a cursor is set.
            if (picture.cursor() >= 0 && chosen) chosen(picture.cursor());
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

TBandScan::TBandScan(BandScanParts parts, QWidget* parent)
    : QWidget(parent, Qt::Window), p_(std::move(parts)) {
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    // The rows are the band table's rows in order, followed by the VFO, banks and typed-limits
    // rows. vfoRow, banksRow and limitsRow count on this order: with kBandCount bands, the VFO row
    // has index kBandCount.
    range_ = new QComboBox(this);
    for (int row = 0; row < kBandCount; ++row) {
        const Band& band = BandTable()[std::size_t(row)];
        range_->addItem(QStringLiteral("%1  %2 - %3 kHz")
                            .arg(BandName(row).trimmed())
                            .arg(band.low)
                            .arg(band.high));
    }
    range_->addItem(QStringLiteral("VFO A to VFO B"));
    range_->addItem(QStringLiteral("Memory scan banks"));
    range_->addItem(QStringLiteral("Typed limits"));
    const auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    low_ = new QDoubleSpinBox(this);
    high_ = new QDoubleSpinBox(this);
    step_ = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* box : {low_, high_, step_}) {
        box->setRange(0.0, kTypedKhzMax);
        box->setDecimals(2);
        box->setSuffix(QStringLiteral(" kHz"));
    }
    dwell_ = new QSpinBox(this);
    dwell_->setRange(0, kTypedWholeMax);
    dwell_->setSuffix(QStringLiteral(" ms"));
    // The default dwell follows the panel's AGC setting; a kept dwell replaces it in
    // restoreChoices.
    dwell_->setValue(DefaultDwellMs(p_.panel.AgcIndex));
    passes_ = new QSpinBox(this);
    // The lowest value, BandSweep::kUntilStopped, is displayed as "until stopped".
    passes_->setRange(BandSweep::kUntilStopped, kTypedWholeMax);
    passes_->setSpecialValueText(QStringLiteral("until stopped"));
    passes_->setValue(1);
    grid->addWidget(label("&Range:", range_), 0, 0);
    grid->addWidget(range_, 0, 1, 1, 3);
    grid->addWidget(label("&From:", low_), 1, 0);
    grid->addWidget(low_, 1, 1);
    grid->addWidget(label("&To:", high_), 1, 2);
    grid->addWidget(high_, 1, 3);
    grid->addWidget(label("St&ep:", step_), 2, 0);
    grid->addWidget(step_, 2, 1);
    grid->addWidget(label("&Dwell:", dwell_), 2, 2);
    grid->addWidget(dwell_, 2, 3);
    grid->addWidget(label("&Passes:", passes_), 3, 0);
    grid->addWidget(passes_, 3, 1);
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setDefault(true);
    start_->setAutoDefault(true);
    stop_ = new QPushButton(QStringLiteral("St&op"), this);
    stop_->setEnabled(false);
    grid->addWidget(start_, 3, 2);
    grid->addWidget(stop_, 3, 3);
    days_ = new QComboBox(this);
    showDay_ = new QPushButton(QStringLiteral("Sho&w"), this);
    showDay_->setAutoDefault(false);
    grid->addWidget(label("Ear&lier sweeps:", days_), 4, 0);
    grid->addWidget(days_, 4, 1);
    grid->addWidget(showDay_, 4, 2);
    export_ = new QPushButton(QStringLiteral("E&xport..."), this);
    export_->setAutoDefault(false);
    grid->addWidget(export_, 4, 3);

    picture_ = new BandPictureWidget(this);
    // A click, or Enter on the cursor, tunes the receiver to that step.
    picture_->chosen = [this](int step) { TuneToStep(step); };
    layout->addWidget(picture_, 1);
    status_ = new QLabel(this);
    // A long line wraps rather than widen the window.
    status_->setWordWrap(true);
    layout->addWidget(status_);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &TBandScan::tick);
    connect(start_, &QPushButton::clicked, this, &TBandScan::StartSweep);
    connect(stop_, &QPushButton::clicked, this, &TBandScan::StopSweep);
    connect(export_, &QPushButton::clicked, this, &TBandScan::ExportPicture);
    connect(showDay_, &QPushButton::clicked, this, [this] {
        if (days_->currentIndex() >= 0) LoadDay(days_->currentData().toDate());
    });
    connect(range_, &QComboBox::currentIndexChanged, this, &TBandScan::rangeChosen);
    // The listener tuned elsewhere (the keypad, a station list): the sweep has ended there.
    p_.sweep.setEndedByListener([this] {
        // The timer stops, so tick no longer runs, and the pass read so far is kept.
        timer_->stop();
        keepCutShort();
        showStatus();
    });
    // Order matters. The band of the panel's frequency is chosen first and rangeChosen fills the
    // boxes for it. restoreChoices may then move to a kept VFO, banks or limits row, and only
    // after that are the days listed and the status shown.
    chooseBandOf(p_.panel.Frequency);
    rangeChosen();
    restoreChoices();
    refreshDays();
    showStatus();
}

TBandScan::~TBandScan() {
    // Removes the callback, which captures this window, so the sweep does not call it after the
    // window is gone.
    p_.sweep.setEndedByListener({});
}

// These rows follow the band rows in the order the constructor added them.
int TBandScan::vfoRow() const {
    return kBandCount;
}
int TBandScan::banksRow() const {
    return kBandCount + 1;
}
int TBandScan::limitsRow() const {
    return kBandCount + 2;
}

void TBandScan::chooseBandOf(double kHz) {
    if (const std::optional<int> band = BandOf(kHz)) range_->setCurrentIndex(*band);
}

// Runs when the window is shown again; while a sweep runs, the boxes are left untouched. Without a
// kept range the band follows the panel's current frequency, and without a kept dwell the dwell
// follows the AGC again.
void TBandScan::Opening() {
    refreshDays();
    if (p_.sweep.running()) return;
    if (!keptRange_) chooseBandOf(p_.panel.Frequency);
    // The range between the VFOs is where they are now.
    if (range_->currentIndex() == vfoRow()) rangeChosen();
    if (!keptDwell_) dwell_->setValue(DefaultDwellMs(p_.panel.AgcIndex));
}

// The word stored as RANGE: one of the three fixed words, or the band's trimmed name.
QString TBandScan::rangeWord() const {
    const int row = range_->currentIndex();
    if (row == vfoRow()) return QLatin1String(kRangeVfos);
    if (row == banksRow()) return QLatin1String(kRangeBanks);
    if (row == limitsRow()) return QLatin1String(kRangeLimits);
    return BandName(row).trimmed();
}

void TBandScan::restoreChoices() {
    if (!p_.ini) return;
    const BandScanChoices kept = ReadBandScanChoices(*p_.ini);
    if (kept.dwellMs) {
        dwell_->setValue(*kept.dwellMs);
        keptDwell_ = true;
    }
    if (kept.passes) passes_->setValue(*kept.passes);
    // The kept limits are the typed ones: the boxes show them on the Typed limits row.
    typed_.lowKhz = kept.fromKhz.value_or(typed_.lowKhz);
    typed_.highKhz = kept.toKhz.value_or(typed_.highKhz);
    typed_.stepKhz = kept.stepKhz.value_or(typed_.stepKhz);
    // Set when at least one typed value came from the file, so that choosing Typed limits later
    // shows the kept values.
    typedSet_ = kept.fromKhz || kept.toKhz || kept.stepKhz;
    const QString word = kept.range.toUpper();
    // The VFOs are read when the window opens, not while the program starts.
    const QScopedValueRollback<bool> restoring(restoring_, true);
    if (word == QLatin1String(kRangeVfos)) {
        range_->setCurrentIndex(vfoRow());
    } else if (word == QLatin1String(kRangeBanks)) {
        range_->setCurrentIndex(banksRow());
    } else if (word == QLatin1String(kRangeLimits)) {
        range_->setCurrentIndex(limitsRow());
    } else {
        return;
    }
    keptRange_ = true;
}

void TBandScan::showTyped() {
    low_->setValue(typed_.lowKhz);
    high_->setValue(typed_.highKhz);
    step_->setValue(typed_.stepKhz);
}

// Called from StartSweep once the plan has been made, before the sweep is started.
void TBandScan::keepChoices() {
    if (!p_.ini) return;
    BandScanChoices c;
    c.range = rangeWord();
    // Only typed limits are kept: the VFOs are read again when the window opens.
    if (range_->currentIndex() == limitsRow()) {
        typed_ = {low_->value(), high_->value(), step_->value()};
        typedSet_ = true;
    }
    if (typedSet_) {
        c.fromKhz = typed_.lowKhz;
        c.toKhz = typed_.highKhz;
        c.stepKhz = typed_.stepKhz;
    }
    // Dwell and passes are always written, and keptDwell_ is set, so Opening no longer resets the
    // dwell to the AGC default.
    c.dwellMs = dwell_->value();
    c.passes = passes_->value();
    const int row = range_->currentIndex();
    // A band row does not count as kept, so Opening still follows the panel's frequency.
    keptRange_ = row == vfoRow() || row == banksRow() || row == limitsRow();
    keptDwell_ = true;
    if (const Result kept = WriteBandScanChoices(*p_.ini, c); !kept)
        p_.dialogs.messageBox(BoxKind::Warning,
                              QStringLiteral("The band scan's choices could not be kept in the "
                                             "settings file: %1")
                                  .arg(kept.reason()),
                              kCaption);
}

// Runs on every combo change and directly from the constructor and Opening. shownRow_ is the row
// the boxes showed before this change, so leaving Typed limits saves what was typed there.
void TBandScan::rangeChosen() {
    const int row = range_->currentIndex();
    // The typed limits stay apart from a band's or the VFOs' values: kept when another row is
    // chosen, shown again when Typed limits is.
    if (shownRow_ == limitsRow() && row != limitsRow()) {
        typed_ = {low_->value(), high_->value(), step_->value()};
        typedSet_ = true;
    }
    shownRow_ = row;
    // The typed values are shown first; the band and VFO branches below overwrite the boxes only
    // for their own rows.
    if (row == limitsRow() && typedSet_) showTyped();
    const BroadcastRegion region = RegionOfUtOffset(UtOffset(p_.settings));
    const bool typed = row == limitsRow();
    // From and To can be edited only for typed limits and the VFO range. Step can be edited for
    // every row except banks.
    low_->setEnabled(typed || row == vfoRow());
    high_->setEnabled(typed || row == vfoRow());
    if (row >= 0 && row < kBandCount) {
        const SweepLimits limits = BandLimits(row, region);
        low_->setValue(limits.lowKhz);
        high_->setValue(limits.highKhz);
        step_->setValue(limits.stepKhz);
    } else if (row == vfoRow() && !restoring_) {
        double a = 0.0, b = 0.0;
        if (p_.readVfos && p_.readVfos(a, b)) {
            low_->setValue(std::min(a, b));
            high_->setValue(std::max(a, b));
            step_->setValue(DefaultStepKhz(std::min(a, b), region));
        }
    }
    step_->setEnabled(row != banksRow());
}

// Checks dwell and passes first, then builds the plan from the memory banks or from the limits in
// the boxes; any failure shows its reason and starts nothing. The choices are kept before Start,
// so they are kept even when the sweep is refused.
void TBandScan::StartSweep() {
    // Enter (Start is the default button) does nothing while a sweep runs: the pass goes on.
    if (p_.sweep.running()) return;
    SweepPlan plan;
    const int row = range_->currentIndex();
    Result made = CheckSweepChoices(dwell_->value(), passes_->value());
    if (made && row == banksRow()) {
        made = PlanChannels(p_.memories, p_.settings.scanBanks, p_.settings.radio, dwell_->value(),
                            plan);
        // matchKhz_ is the tolerance for tying readings to schedule entries: a fixed 0.5 kHz for
        // channels, and half the step for limits (a 5 kHz step matches within 2.5 kHz).
        matchKhz_ = kChannelMatchKhz;
    } else if (made) {
        made = PlanLimits(low_->value(), high_->value(), step_->value(), dwell_->value(), plan);
        matchKhz_ = step_->value() / 2.0;
    }
    if (!made) {
        p_.dialogs.messageBox(BoxKind::Error, made.reason(), kCaption);
        return;
    }
    keepChoices();
    const SweepRefusal refusal = p_.sweep.Start(plan, passes_->value());
    if (refusal != SweepRefusal::None) {
        p_.dialogs.messageBox(BoxKind::Information, BandSweep::RefusalText(refusal), kCaption);
        return;
    }
    // The stack is emptied only after a loaded day or when the frequencies change. A repeat of the
    // same plan stacks under the earlier sweeps.
    if (!loaded_.isEmpty() || picture_->picture.steps() != plan.kHz) {
        picture_->picture.setSteps(plan.kHz);
        loaded_.clear();
    }
    // The current pass is emptied so that the new one draws as it grows.
    picture_->picture.setPass({});
    picture_->update();
    // Arms the timer for the first step.
    schedule();
    showStatus();
}

void TBandScan::StopSweep() {
    p_.sweep.Stop();
    timer_->stop();
    // Runs after Stop, so a pass stopped part way is written and stacked.
    keepCutShort();
    if (p_.refreshPanel) p_.refreshPanel();
    showStatus();
}

void TBandScan::TuneToStep(int step) {
    const std::vector<double>& steps = picture_->picture.steps();
    if (step < 0 || step >= int(steps.size())) return;
    // The timer stops first so that no tick runs during the tune, and any pass the tune cut short
    // is kept.
    timer_->stop();
    p_.sweep.TuneTo(steps[std::size_t(step)]);
    keepCutShort();
    if (p_.refreshPanel) p_.refreshPanel();
    showStatus();
}

// The suffix of the chosen path picks the format. PNG and PDF use the widget's current size, so
// they match what is on screen. The bytes are written through ReplaceFiles, and a failure names
// the file and the reason.
void TBandScan::ExportPicture() {
    const BandScanPicture& picture = picture_->picture;
    if (picture.shownSweeps().empty()) {
        p_.dialogs.messageBox(BoxKind::Information,
                              QStringLiteral("There is no sweep to export yet: sweep first."),
                              kCaption);
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Export band scan");
    request.filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("PNG pictures (*.png)"),
                       QStringLiteral("PDF documents (*.pdf)")};
    request.save = true;
    request.addSuffix = true;
    const std::optional<QString> path = p_.dialogs.fileDialog(request);
    if (!path) return;
    const auto endsWith = [&path](const char* suffix) {
        return path->endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    QByteArray bytes;
    if (endsWith(".csv")) {
        bytes = picture.csv();
    } else if (endsWith(".png") || endsWith(".pdf")) {
        bytes = BandPictureFile(picture, picture_->size(), endsWith(".pdf"));
    } else {
        p_.dialogs.messageBox(BoxKind::Error,
                              QStringLiteral("Nothing was written: name the file with .csv (the "
                                             "readings), .png or .pdf (the picture)."),
                              kCaption);
        return;
    }
    if (const Result written = ReplaceFiles({FileContents(*path, bytes)}, p_.files); !written)
        p_.dialogs.messageBox(BoxKind::Error,
                              QStringLiteral("%1 could not be written: %2. Nothing was changed.")
                                  .arg(written.subject(), written.reason()),
                              kCaption);
}

// Rebuilds the list of days that have a file in the folder and keeps the chosen day selected if it
// is still listed. Show is disabled when the list is empty.
void TBandScan::refreshDays() {
    const QDate chosen = days_->currentData().toDate();
    days_->clear();
    for (const QDate& day : BandScanDays(p_.folder))
        days_->addItem(day.toString(QStringLiteral("yyyy-MM-dd")), day);
    if (const int at = days_->findData(chosen); at >= 0) days_->setCurrentIndex(at);
    showDay_->setEnabled(days_->count() > 0);
}

void TBandScan::LoadDay(QDate day) {
    // Refused while a sweep runs, because showSweeps replaces the stack that the running sweep
    // adds to.
    if (p_.sweep.running()) {
        p_.dialogs.messageBox(BoxKind::Information,
                              QStringLiteral("Stop the sweep before showing earlier sweeps."),
                              kCaption);
        return;
    }
    const QString name = BandScanFileName(day);
    QFile file(QDir(p_.folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        p_.dialogs.messageBox(
            BoxKind::Error,
            QStringLiteral("%1 could not be read: %2").arg(file.fileName(), file.errorString()),
            kCaption);
        return;
    }
    const BandScanLoad load = ParseBandScanFile(file.readAll(), name);
    // Only the newest range's sweeps are shown, at most kMaxStackedSweeps of them; sweeps of other
    // ranges are counted in the status.
    const LoadedSweeps shown =
        SweepsOfNewestRange(load.sweeps, p_.settings.radio, kMaxStackedSweeps);
    if (shown.sweeps.empty()) {
        p_.dialogs.messageBox(
            BoxKind::Error,
            load.message.isEmpty() ? QStringLiteral("%1 holds no sweep.").arg(name) : load.message,
            kCaption);
        return;
    }
    BandScanPicture& picture = picture_->picture;
    picture.showSweeps(shown.steps, shown.sweeps);
    const SweepPass& newest = shown.sweeps.back();
    // The tolerance is half the spacing of the first two steps: steps at 7000 and 7005 give 2.5
    // kHz. A file with one step uses 1 kHz spacing, which gives 0.5 kHz.
    const double raster =
        shown.steps.size() > 1 ? shown.steps[1] - shown.steps[0] : kChannelMatchKhz * 2;
    matchKhz_ = raster / 2.0;
    // The marks are made for the newest sweep at the time of its first reading, not for the
    // present time.
    picture.setLabels(
        LabelPass(p_.db, newest, SearchTimeOfUtc(newest.readings.front().utcMs), matchKhz_));
    picture_->update();
    loaded_ = QStringLiteral("%1 - %2 kHz from %3")
                  .arg(QString::number(shown.steps.front(), 'f', 2),
                       QString::number(shown.steps.back(), 'f', 2),
                       day.toString(QStringLiteral("yyyy-MM-dd")));
    if (shown.otherRanges > 0)
        loaded_ +=
            QStringLiteral(" (%1 sweep(s) of other ranges not shown)").arg(shown.otherRanges);
    showStatus();
    // A file read with problems is still shown, and the warning follows.
    if (!load.message.isEmpty()) p_.dialogs.messageBox(BoxKind::Warning, load.message, kCaption);
}

void TBandScan::schedule() {
    const qint64 due = p_.sweep.msUntilDue();
    // A negative value leaves the single-shot timer stopped, so the ticks end.
    if (due >= 0) timer_->start(int(due));
}

// Each tick takes one step of the sweep and redraws the pass in progress, and a completed pass is
// kept. When the sweep finishes, any cut-short pass is kept, the panel is refreshed and any
// message is shown: as information on a disconnect, otherwise as an error. The timer is armed
// again last.
void TBandScan::tick() {
    const SweepTick t = p_.sweep.Tick();
    if (t.stepped) picture_->picture.setPass(p_.sweep.pass());
    if (t.passDone) keepPass(p_.sweep.lastPass());
    if (t.finished) keepCutShort();
    picture_->update();
    if (t.finished) {
        if (p_.refreshPanel) p_.refreshPanel();
        if (!t.message.isEmpty())
            p_.dialogs.messageBox(t.disconnected ? BoxKind::Information : BoxKind::Error, t.message,
                                  kCaption);
    }
    schedule();
    showStatus();
}

void TBandScan::keepCutShort() {
    if (const std::optional<SweepPass> pass = p_.sweep.TakeCutShortPass()) keepPass(*pass);
}

// Writes the pass to the day's file, then shows it as the current pass with marks for the present
// time and stacks it; the picture is updated even when the write failed. refreshDays picks up a
// day whose file this write created.
void TBandScan::keepPass(const SweepPass& pass) {
    if (const Result kept = AppendBandScan(p_.folder, pass, p_.files); !kept)
        p_.dialogs.messageBox(BoxKind::Error,
                              QStringLiteral("The sweep could not be kept in %1: %2")
                                  .arg(kept.subject(), kept.reason()),
                              kCaption);
    picture_->picture.setPass(pass);
    picture_->picture.setLabels(
        LabelPass(p_.db, pass, SearchTimeNow(p_.clock, UtOffset(p_.settings)), matchKhz_));
    picture_->picture.stack(pass);
    refreshDays();
}

// Start and Stop are enabled opposite to each other, from whether a sweep runs. Step and pass are
// counted from 1: step 0 of 120 in pass 0 reads "step 1 of 120, pass 1".
void TBandScan::showStatus() {
    const bool running = p_.sweep.running();
    start_->setEnabled(!running);
    stop_->setEnabled(running);
    QString text;
    if (running) {
        text = QStringLiteral("Sweeping: step %1 of %2, pass %3")
                   .arg(p_.sweep.step() + 1)
                   .arg(p_.sweep.plan().kHz.size())
                   .arg(p_.sweep.passesDone() + 1);
    } else {
        text = picture_->picture.stacked() == 1
                   ? QStringLiteral("1 sweep stacked")
                   : QStringLiteral("%1 sweeps stacked").arg(picture_->picture.stacked());
        if (!loaded_.isEmpty()) text += QStringLiteral(", ") + loaded_;
        const SweepPass* newest = picture_->picture.newest();
        if (newest && newest->cutShort && !newest->readings.empty())
            text += QStringLiteral(", the newest cut short at %1 kHz")
                        .arg(QString::number(newest->readings.back().kHz, 'f', 2));
    }
    if (p_.settings.radio == ReceiverModel::R8)
        text += QStringLiteral(" - the R8 reports no meter: bars show a carrier heard or not");
    status_->setText(text);
}

// Escape stops a running sweep. Return and Enter start a sweep unless the picture has focus, where
// they tune to the cursor instead.
void TBandScan::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && p_.sweep.running()) {
        StopSweep();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !picture_->hasFocus()) {
        StartSweep();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Tab and Backtab without Ctrl or Alt are claimed before shortcuts, so they stay keys for moving
// focus between the window's boxes.
bool TBandScan::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TBandScan::closeEvent(QCloseEvent* event) {
    // A running sweep is stopped, and its partial pass kept, before Closed is called.
    if (p_.sweep.running()) StopSweep();
    Closed();
    event->accept();
}

}  // namespace orvane
