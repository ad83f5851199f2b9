/*
 * Builds the Signal History window and the plot widget inside it. SignalPlotWidget holds the
 * SignalPlot that PaintSignalPlot draws, turns the wheel and drags into new views and reports each
 * change through viewChanged. TSignalHistory owns the readings and points the plot at them and at
 * the schedule database, so the plot reads readings_ directly. Showing the window calls Refill,
 * which loads the current UTC day and shows all of it. After that, the recorder's onRecorded hook
 * feeds Follow with live readings, which are appended and redrawn through a single-shot timer; the
 * destructor clears that hook.
 */
#include "signal/signal_history_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "platform/screen_reader_names.h"
#include "receiver/panel_state.h"
#include "signal/signal_recorder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orvane {

namespace {

constexpr QSize kWindowSize{720, 340};
constexpr QSize kMinPlotSize{320, 160};
// Each zoom key scales the visible span around its middle by this factor: Zoom in turns a
// 60-minute view into 40 minutes, Zoom out turns it into 90.
constexpr double kZoomStep = 1.5;
// A wheel turn of n notches, at kWheelNotch angle units each, zooms by kWheelStep^n: two notches
// forward give 1.5625, one notch back gives 0.8.
constexpr double kWheelStep = 1.25;
constexpr int kWheelNotch = 120;
// The arrow keys pan by this part of the visible width.
constexpr double kPanStep = 0.1;
// The item data of "None"; overlays are painted and exported only when this value is above zero.
constexpr double kNoOverlay = 0.0;
constexpr int kLiveRedrawMs = 1000;

}  // namespace

SignalPlotWidget::SignalPlotWidget(QWidget* parent) : QWidget(parent) {
    setMinimumSize(kMinPlotSize);
    // The plot can take focus by click or Tab, so the window's shortcuts work while it has it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    NamePicture(this, QStringLiteral("Signal plot"),
                QStringLiteral("The S-meter readings of the day over the hours"));
}

void SignalPlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSignalPlot(painter, rect(), plot);
}

// Maps a pixel column to a time by its share of the plot area, clamped to the area. Example: area
// 600 px wide starting at 48, view 0 to 3,600,000 ms: x = 348 gives 1,800,000. A zero-width area
// returns t0 instead of dividing by zero.
qint64 SignalPlotWidget::timeAt(int x) const {
    const QRect area = PlotArea(rect());
    const PlotView& v = plot.view;
    if (area.width() <= 0) return v.t0;
    const int within = std::clamp(x - area.left(), 0, area.width());
    return v.t0 + qint64(double(v.t1 - v.t0) * within / area.width());
}

// Zooms around the time under the pointer, which stays where it is. A positive delta gives a
// factor above one and narrows the span. An event with no vertical delta is left unaccepted.
void SignalPlotWidget::wheelEvent(QWheelEvent* event) {
    const double notches = double(event->angleDelta().y()) / kWheelNotch;
    if (notches == 0.0) return;
    plot.view =
        ZoomView(plot.view, timeAt(int(event->position().x())), std::pow(kWheelStep, notches));
    update();
    if (viewChanged) viewChanged();
    event->accept();
}

// Only the left button starts a drag. Moves are measured from this press and this view, not from
// the previous move, so rounding does not build up.
void SignalPlotWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragX_ = int(event->position().x());
    dragStart_ = plot.view;
    setCursor(Qt::ClosedHandCursor);
}

// A negative dragX_ means no drag is in progress. The pixel offset becomes ms at the starting
// view's scale and is negated: with 3,600,000 ms over 600 px, dragging 60 px right shows 360,000
// ms earlier.
void SignalPlotWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragX_ < 0) return;
    const QRect area = PlotArea(rect());
    if (area.width() <= 0) return;
    const double dx = event->position().x() - dragX_;
    plot.view =
        PanView(dragStart_, -qint64(dx * double(dragStart_.t1 - dragStart_.t0) / area.width()));
    update();
    if (viewChanged) viewChanged();
}

void SignalPlotWidget::mouseReleaseEvent(QMouseEvent*) {
    // Any button release ends the drag, so mouseMoveEvent stops panning.
    dragX_ = -1;
    setCursor(Qt::OpenHandCursor);
}

TSignalHistory::TSignalHistory(SignalHistoryParts parts, QWidget* parent)
    : QWidget(parent, Qt::Window), p_(parts) {
    setObjectName(QStringLiteral("SignalHistory"));
    setWindowTitle(QStringLiteral("Signal History"));
    resize(kWindowSize);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* overlayLabel = new QLabel(QStringLiteral("&Overlay:"), this);
    overlay_ = new QComboBox(this);
    overlay_->setObjectName(QStringLiteral("OverlayLst"));
    overlay_->setMinimumContentsLength(10);
    overlayLabel->setBuddy(overlay_);
    follow_ = new QCheckBox(QStringLiteral("&Follow"), this);
    follow_->setObjectName(QStringLiteral("FollowBox"));
    follow_->setChecked(true);
    follow_->setToolTip(QStringLiteral("Keep the newest reading in view"));
    auto* day = new QPushButton(QStringLiteral("&Whole day"), this);
    auto* csv = new QPushButton(QStringLiteral("Export &CSV..."), this);
    auto* picture = new QPushButton(QStringLiteral("Export &picture..."), this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SignalStatus"));
    bar->addWidget(overlayLabel);
    bar->addWidget(overlay_);
    bar->addWidget(follow_);
    bar->addWidget(day);
    bar->addStretch();
    bar->addWidget(csv);
    bar->addWidget(picture);
    layout->addLayout(bar);
    plot_ = new SignalPlotWidget(this);
    // The plot reads the window's own readings_ and the database by pointer; nothing is copied.
    plot_->plot.readings = &readings_;
    plot_->plot.db = &p_.db;
    layout->addWidget(plot_, 1);
    layout->addWidget(status_);

    // The window's own keys: they go to the plot and never to the main window's tuning keys.
    const auto key = [this](const char* name, QKeySequence::StandardKey fallback,
                            std::initializer_list<QKeySequence> keys, std::function<void()> run) {
        // Each action lives on the window with WidgetWithChildrenShortcut, so its keys fire only
        // while focus is inside this window. A standard key, when given, is added after the listed
        // ones.
        auto* a = new QAction(QLatin1String(name), this);
        QList<QKeySequence> list(keys);
        if (fallback != QKeySequence::UnknownKey) list << QKeySequence(fallback);
        a->setShortcuts(list);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [run] { run(); });
        addAction(a);
    };
    // Equal zooms in as well as Plus.
    key("Zoom in", QKeySequence::ZoomIn, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)},
        [this] { Zoom(kZoomStep); });
    key("Zoom out", QKeySequence::ZoomOut, {QKeySequence(Qt::Key_Minus)},
        [this] { Zoom(1.0 / kZoomStep); });
    key("Earlier", QKeySequence::UnknownKey, {QKeySequence(Qt::Key_Left)},
        [this] { Pan(-kPanStep); });
    key("Later", QKeySequence::UnknownKey, {QKeySequence(Qt::Key_Right)},
        [this] { Pan(kPanStep); });
    key("Whole day", QKeySequence::UnknownKey, {QKeySequence(Qt::Key_Home)},
        [this] { WholeDay(); });
    key("Help", QKeySequence::UnknownKey, {QKeySequence(Qt::Key_F1)}, [this] {
        if (help) help(kSignalHistoryHelp);
    });
    // Esc leaves the window, as in other programs; it never reaches the panel's Power item.
    key("Close", QKeySequence::UnknownKey, {QKeySequence(Qt::Key_Escape)}, [this] { close(); });

    // Choosing another overlay repaints with the new overlay frequency.
    connect(overlay_, &QComboBox::currentIndexChanged, this, [this] { updatePlot(); });
    connect(day, &QPushButton::clicked, this, [this] { WholeDay(); });
    connect(csv, &QPushButton::clicked, this, [this] { ExportCsv(); });
    connect(picture, &QPushButton::clicked, this, [this] { ExportPicture(); });
    // After the mouse changes the view, only the Follow box and caption are refreshed; the widget
    // has already asked for a repaint.
    plot_->viewChanged = [this] { followView(); };
    redraw_ = new QTimer(this);
    // Follow starts this timer only when it is idle, so a burst of readings within one second
    // leads to a single redraw.
    redraw_->setSingleShot(true);
    redraw_->setInterval(kLiveRedrawMs);
    connect(redraw_, &QTimer::timeout, this, [this] { updatePlot(); });
    // Every reading the recorder records reaches Follow.
    p_.recorder.onRecorded = [this](const SignalReading& r) { Follow(r); };
}

TSignalHistory::~TSignalHistory() {
    // Clears the hook set in the constructor so the recorder stops calling into this window.
    p_.recorder.onRecorded = nullptr;
}

void TSignalHistory::showEvent(QShowEvent* event) {
    // Each showing reloads the day, so readings taken while the window was hidden appear.
    Refill();
    QWidget::showEvent(event);
}

void TSignalHistory::closeEvent(QCloseEvent* event) {
    Closed();
    event->accept();
}

void TSignalHistory::Refill() {
    // The day is taken in UTC, which matches the UTC times the readings carry.
    day_ = p_.clock.now().toUTC().date();
    SignalFileLoad load = p_.recorder.loadDay(day_);
    readings_ = std::move(load.readings);
    QString status = load.message;
    // When meterInRecord reports false, a note is placed before the load message, joined to it by
    // one space.
    if (p_.meterInRecord && !p_.meterInRecord())
        status = QStringLiteral(
                     "The R8 reports no S-meter reading: no signal is recorded while it is "
                     "connected.") +
                 (status.isEmpty() ? QString() : QLatin1Char(' ') + status);
    status_->setText(status);
    // The overlay list is rebuilt before WholeDay, so the first paint already uses the chosen
    // overlay.
    fillOverlayList();
    WholeDay();
}

void TSignalHistory::fillOverlayList() {
    // The previous overlay frequency is read first so it can be selected again if it is still
    // recorded.
    const double current = overlay_->currentData().toDouble();
    const double tuned = p_.panel.Frequency + p_.panel.Offset;
    // Signals stay blocked while the list is rebuilt, so clear and addItem do not call updatePlot
    // for every change.
    QSignalBlocker quiet(overlay_);
    overlay_->clear();
    overlay_->addItem(QStringLiteral("None"), kNoOverlay);
    for (double f : RecordedFrequencies(readings_)) {
        // The tuned frequency is left out because it is already the main trace. Frequencies come
        // most recorded first.
        if (std::abs(f - tuned) < kSameReadingFrequencyKHz) continue;
        overlay_->addItem(QStringLiteral("%1 kHz").arg(f, 0, 'f', 2), f);
        if (std::abs(f - current) < kSameReadingFrequencyKHz)
            overlay_->setCurrentIndex(overlay_->count() - 1);
    }
}

void TSignalHistory::Follow(const SignalReading& reading) {
    // While hidden, readings are dropped; showEvent reloads the whole day anyway.
    if (!isVisible()) return;
    // A reading from another UTC day, such as the first one after midnight, reloads that day
    // instead of being appended.
    if (QDateTime::fromMSecsSinceEpoch(reading.utcMs, Qt::UTC).date() != day_) {
        Refill();
        return;
    }
    // Checked before push_back, so the new reading does not count itself.
    const bool newFrequency =
        std::none_of(readings_.begin(), readings_.end(),
                     [&](const SignalReading& r) { return OnFrequency(r, reading.kHz); });
    readings_.push_back(reading);
    if (newFrequency) fillOverlayList();
    PlotView& v = plot_->plot.view;
    // The view is moved by exactly how far the reading lies past t1, which keeps the span and puts
    // the newest reading at the right edge.
    if (follow_->isChecked() && reading.utcMs > v.t1) v = PanView(v, reading.utcMs - v.t1);
    // Live readings come twice a second; the plot is drawn again at most once a second.
    if (!redraw_->isActive()) redraw_->start();
}

void TSignalHistory::Zoom(double factor) {
    const PlotView& v = plot_->plot.view;
    // Zooms around the middle of the view, using the same rule as the wheel.
    plot_->plot.view = ZoomView(v, v.t0 + (v.t1 - v.t0) / 2, factor);
    updatePlot();
}

void TSignalHistory::Pan(double widths) {
    const PlotView& v = plot_->plot.view;
    // The width share becomes ms: -0.1 of a 40-minute view pans 4 minutes earlier.
    plot_->plot.view = PanView(v, qint64(double(v.t1 - v.t0) * widths));
    // As after a drag: a view that no longer shows the newest reading stops following.
    followView();
    updatePlot();
}

void TSignalHistory::followView() {
    // With no readings the view is compared with 0, so any view with a positive t1 keeps Follow
    // ticked.
    follow_->setChecked(plot_->plot.view.t1 >= (readings_.empty() ? 0 : readings_.back().utcMs));
    showCaption();
}

void TSignalHistory::WholeDay() {
    // Shows first to last reading, or the hour up to now when there are none.
    plot_->plot.view = FullView(readings_, p_.clock.now().toMSecsSinceEpoch());
    updatePlot();
}

void TSignalHistory::updatePlot() {
    SignalPlot& plot = plot_->plot;
    // The tuned frequency is read from the panel at every redraw, so retuning appears on the next
    // one.
    plot.kHz = p_.panel.Frequency + p_.panel.Offset;
    plot.overlayKHz = overlay_->currentData().toDouble();
    showCaption();
    plot_->update();
}

void TSignalHistory::showCaption() {
    const SignalPlot& plot = plot_->plot;
    // The caption shows the view's ends in UTC to the second.
    const QString from =
        QDateTime::fromMSecsSinceEpoch(plot.view.t0, Qt::UTC).toString(QStringLiteral("HH:mm:ss"));
    const QString to =
        QDateTime::fromMSecsSinceEpoch(plot.view.t1, Qt::UTC).toString(QStringLiteral("HH:mm:ss"));
    setWindowTitle(QStringLiteral("Signal History - %1 kHz - %2 %3 to %4 UTC")
                       .arg(plot.kHz, 0, 'f', 2)
                       .arg(day_.toString(QStringLiteral("dd MMM yyyy")), from, to));
}

void TSignalHistory::ExportCsv() {
    FileDialogRequest request;
    request.title = QStringLiteral("Export signal record");
    request.filters = {QStringLiteral("CSV files (*.csv *.CSV)")};
    request.save = true;
    request.addSuffix = true;
    // Cancelling the dialog writes nothing.
    const std::optional<QString> path = p_.dialogs.fileDialog(request);
    if (!path) return;
    const SignalPlot& plot = plot_->plot;
    // Writes only the visible range on the main or overlay frequency. The namespace prefix reaches
    // the free function rather than this member.
    const Result written = ReplaceFiles(
        {FileContents(*path, orvane::ExportCsv(readings_, plot.view, plot.kHz, plot.overlayKHz))},
        p_.files);
    if (!written)
        p_.dialogs.messageBox(
            BoxKind::Error,
            QStringLiteral("%1 could not be written: %2").arg(written.subject(), written.reason()));
}

void TSignalHistory::ExportPicture() {
    FileDialogRequest request;
    request.title = QStringLiteral("Export signal plot");
    request.filters = {QStringLiteral("PNG pictures (*.png)"),
                       QStringLiteral("PDF documents (*.pdf)")};
    request.save = true;
    request.addSuffix = true;
    const std::optional<QString> path = p_.dialogs.fileDialog(request);
    if (!path) return;
    // The format follows the chosen suffix: ".pdf" in any letter case gives PDF, anything else
    // gives PNG.
    const bool pdf = path->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const Result written =
        ReplaceFiles({FileContents(*path, PlotPicture(plot_->plot, plot_->size(), pdf))}, p_.files);
    if (!written)
        p_.dialogs.messageBox(
            BoxKind::Error,
            QStringLiteral("%1 could not be written: %2").arg(written.subject(), written.reason()));
}

}  // namespace orvane
