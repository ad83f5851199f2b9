#include "bandscan/band_scan_window.h"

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
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kCaption = QStringLiteral("Band Scan");
// The UT offset that means "not set".
constexpr double kOffsetNotSet = 20.0;
constexpr double kStepMaxKhz = 1000.0;
constexpr int kPassesMax = 9999;
constexpr int kPictureMinWidth = 480;
constexpr int kPictureMinHeight = 260;
constexpr double kChannelMatchKhz = 0.5;

double UtOffset(const Settings& settings) {
    return settings.time == kOffsetNotSet ? 0.0 : settings.time;
}

}  // namespace

BandPictureWidget::BandPictureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kPictureMinWidth, kPictureMinHeight);
    NamePicture(this, QStringLiteral("Band picture"),
                QStringLiteral("The signal levels across the band, a bar per step"));
}

void BandPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture.paint(painter, rect());
}

void BandPictureWidget::mouseMoveEvent(QMouseEvent* event) {
    const int step = picture.stepAt(event->position().toPoint().x(), rect());
    setToolTip(picture.describe(step));
    if (step >= 0) QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
}

void BandPictureWidget::mousePressEvent(QMouseEvent* event) {
    const int step = picture.stepAt(event->position().toPoint().x(), rect());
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
            picture.moveCursor(event->modifiers() & Qt::ControlModifier ? 10 * by : by);
            setToolTip(picture.describe(picture.cursor()));
            setAccessibleDescription(toolTip());
            update();
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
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
    for (QDoubleSpinBox* box : {low_, high_}) {
        box->setRange(100.0, 30000.0);
        box->setDecimals(2);
        box->setSuffix(QStringLiteral(" kHz"));
    }
    step_ = new QDoubleSpinBox(this);
    step_->setRange(0.01, kStepMaxKhz);
    step_->setDecimals(2);
    step_->setSuffix(QStringLiteral(" kHz"));
    dwell_ = new QSpinBox(this);
    dwell_->setRange(kDwellMinMs, kDwellMaxMs);
    dwell_->setSuffix(QStringLiteral(" ms"));
    dwell_->setValue(DefaultDwellMs(p_.panel.AgcIndex));
    passes_ = new QSpinBox(this);
    passes_->setRange(BandSweep::kUntilStopped, kPassesMax);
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

    picture_ = new BandPictureWidget(this);
    picture_->chosen = [this](int step) { TuneToStep(step); };
    layout->addWidget(picture_, 1);
    status_ = new QLabel(this);
    layout->addWidget(status_);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &TBandScan::tick);
    connect(start_, &QPushButton::clicked, this, &TBandScan::StartSweep);
    connect(stop_, &QPushButton::clicked, this, &TBandScan::StopSweep);
    connect(range_, &QComboBox::currentIndexChanged, this, &TBandScan::rangeChosen);
    chooseBandOf(p_.panel.Frequency);
    rangeChosen();
    showStatus();
}

TBandScan::~TBandScan() = default;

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

void TBandScan::Opening() {
    if (p_.sweep.running()) return;
    chooseBandOf(p_.panel.Frequency);
    dwell_->setValue(DefaultDwellMs(p_.panel.AgcIndex));
}

void TBandScan::rangeChosen() {
    const int row = range_->currentIndex();
    const BroadcastRegion region = RegionOfUtOffset(UtOffset(p_.settings));
    const bool typed = row == limitsRow();
    low_->setEnabled(typed || row == vfoRow());
    high_->setEnabled(typed || row == vfoRow());
    if (row >= 0 && row < kBandCount) {
        const SweepLimits limits = BandLimits(row, region);
        low_->setValue(limits.lowKhz);
        high_->setValue(limits.highKhz);
        step_->setValue(limits.stepKhz);
    } else if (row == vfoRow()) {
        double a = 0.0, b = 0.0;
        if (p_.readVfos && p_.readVfos(a, b)) {
            low_->setValue(std::min(a, b));
            high_->setValue(std::max(a, b));
            step_->setValue(DefaultStepKhz(std::min(a, b), region));
        }
    }
    step_->setEnabled(row != banksRow());
}

void TBandScan::StartSweep() {
    SweepPlan plan;
    const int row = range_->currentIndex();
    Result made;
    if (row == banksRow()) {
        made = PlanChannels(p_.memories, p_.settings.scanBanks, p_.settings.radio, dwell_->value(),
                            plan);
        matchKhz_ = kChannelMatchKhz;
    } else {
        made = PlanLimits(low_->value(), high_->value(), step_->value(), dwell_->value(), plan);
        matchKhz_ = step_->value() / 2.0;
    }
    if (!made) {
        p_.dialogs.messageBox(BoxKind::Error, made.reason(), kCaption);
        return;
    }
    const SweepRefusal refusal = p_.sweep.Start(plan, passes_->value());
    if (refusal != SweepRefusal::None) {
        p_.dialogs.messageBox(BoxKind::Information, BandSweep::RefusalText(refusal), kCaption);
        return;
    }
    if (picture_->picture.steps() != plan.kHz) picture_->picture.setSteps(plan.kHz);
    picture_->picture.setPass({});
    picture_->update();
    schedule();
    showStatus();
}

void TBandScan::StopSweep() {
    p_.sweep.Stop();
    timer_->stop();
    if (p_.refreshPanel) p_.refreshPanel();
    showStatus();
}

void TBandScan::TuneToStep(int step) {
    const std::vector<double>& steps = picture_->picture.steps();
    if (step < 0 || step >= int(steps.size())) return;
    timer_->stop();
    p_.sweep.TuneTo(steps[std::size_t(step)]);
    if (p_.refreshPanel) p_.refreshPanel();
    showStatus();
}

void TBandScan::schedule() {
    const qint64 due = p_.sweep.msUntilDue();
    if (due >= 0) timer_->start(int(due));
}

void TBandScan::tick() {
    const SweepTick t = p_.sweep.Tick();
    if (t.stepped) picture_->picture.setPass(p_.sweep.pass());
    if (t.passDone) passDone(p_.sweep.lastPass());
    picture_->update();
    if (t.finished) {
        if (p_.refreshPanel) p_.refreshPanel();
        if (!t.message.isEmpty()) p_.dialogs.messageBox(BoxKind::Error, t.message, kCaption);
    }
    schedule();
    showStatus();
}

void TBandScan::passDone(const SweepPass& pass) {
    if (const Result kept = AppendBandScan(p_.folder, pass, p_.files); !kept)
        p_.dialogs.messageBox(BoxKind::Error,
                              QStringLiteral("The sweep could not be kept in %1: %2")
                                  .arg(kept.subject(), kept.reason()),
                              kCaption);
    picture_->picture.setPass(pass);
    picture_->picture.setLabels(
        LabelPass(p_.db, pass, SearchTimeNow(p_.clock, UtOffset(p_.settings)), matchKhz_));
    picture_->picture.stack(pass);
}

void TBandScan::showStatus() {
    const bool running = p_.sweep.running();
    start_->setEnabled(!running);
    stop_->setEnabled(running);
    QString text;
    if (running)
        text = QStringLiteral("Sweeping: step %1 of %2, pass %3")
                   .arg(p_.sweep.step() + 1)
                   .arg(p_.sweep.plan().kHz.size())
                   .arg(p_.sweep.passesDone() + 1);
    else
        text = QStringLiteral("%1 sweeps stacked").arg(picture_->picture.stacked());
    if (p_.settings.radio == ReceiverModel::R8)
        text += QStringLiteral(" - the R8 reports no meter: bars show a carrier heard or not");
    status_->setText(text);
}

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

void TBandScan::closeEvent(QCloseEvent* event) {
    if (p_.sweep.running()) StopSweep();
    Closed();
    event->accept();
}

}  // namespace orvane
