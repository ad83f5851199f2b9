#include "app/faceplate.h"

#include "app/help_window.h"
#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "common/about_box.h"
#include "common/system_facts.h"
#include "database/progress_window.h"
#include "database/station_list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace orvane {

namespace {

const QColor kLime(0, 255, 0);
const QColor kDisplayBack(0, 0, 0);

QFrame* Panel(QWidget* parent, const char* name, QRect where, const QColor& back,
              QFrame::Shadow shadow = QFrame::Sunken) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(where);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, back);
    panel->setPalette(pal);
    return panel;
}

}  // namespace

TFacePlate::TFacePlate(ProgramState& state, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      dialogs_(dialogs),
      keypad_(state.receiver),
      stepper_(state.receiver, keypad_) {
    setObjectName(QStringLiteral("FacePlate"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont base = font();
    base.setPointSize(8);
    base.setBold(true);
    setFont(base);

    buildPanel();
    buildMenus();
    buildKeyMenus();

    timer2_ = new QTimer(this);
    timer2_->setInterval(100);
    connect(timer2_, &QTimer::timeout, this, &TFacePlate::Timer2Timer);
    timer3_ = new QTimer(this);
    timer3_->setInterval(10);
    timer4_ = new QTimer(this);
    timer4_->setInterval(5000);

    // Help contexts of the controls, for Help > Topic Search (F1) on the focused control.
    const std::pair<const char*, int> contexts[] = {
        {"FreqPnl", 456}, {"StepLst", 410}, {"VFOBtn", 321}, {"VFOEqBtn", 323},
        {"SyncBtn", 381}, {"NoiseGrp", 391}, {"NoiseNCB", 391}, {"NoiseWCB", 391},
        {"OffsetLst", 417}, {"PowerBtn", 310}, {"DownLBtn", 196}, {"DownBtn", 196},
        {"UpBtn", 196}, {"UpLBtn", 196}, {"AntLst", 331}, {"RFLst", 341}, {"AGCLst", 351},
        {"BWLst", 361}, {"ModeLst", 371}};
    for (const auto& [name, context] : contexts)
        if (QObject* o = findChild<QObject*>(QLatin1String(name))) o->setProperty("helpContext", context);
    for (const char* key : {"Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8",
                            "Btn9", "BtnDec", "BtnBS", "BtnEnter"})
        control(QLatin1String(key))->setProperty("helpContext", 500);

    progBar_ = new TProgBar(this);
    facts_ = std::make_unique<LinuxSystemFacts>();
    about_ = new TAboutBox(*facts_, this);
    connect(about_, &TAboutBox::helpRequested, this, &TFacePlate::ShowHelp);
    services_ = std::make_unique<DatabaseServices>(
        DatabaseServices{dialogs_, state_.starter, state_.ini, *progBar_});

    state_.commands.setTarget(this);
    state_.link.setHost(*this);

    // FormCreate
    setCaptionByRule();
    const QPoint at = ReadWindowPosition(state_.ini);
    move(at);
    action("Savedatabase1")->setEnabled(false);
    control("SaveBtn")->setProperty("enabled", false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    wireModes();
}

TFacePlate::~TFacePlate() {
    state_.commands.setTarget(nullptr);
    state_.link.setHost(state_.quietHost);
}

QObject* TFacePlate::control(const QString& name) const {
    return controls_.value(name);
}

QAction* TFacePlate::action(const QString& name) const {
    return actions_.value(name);
}

int TFacePlate::meterLevel() const {
    return meter_->level();
}

QLabel* TFacePlate::displayLabel(QWidget* parent, const char* name, const QString& text,
                                 QRect where, int pointSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kLime);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 96, 0));
    label->setPalette(pal);
    controls_.insert(label->objectName(), label);
    return label;
}

QComboBox* TFacePlate::listBox(QWidget* parent, const char* name, int tag, const QStringList& items,
                               QRect where, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    box->setEditable(editable);
    box->addItems(items);
    box->setProperty("tag", tag);
    box->setEnabled(false);
    box->setMaxVisibleItems(12);
    // Values are added and deleted by the program's own rules (Enter, Ctrl+Delete).
    box->setInsertPolicy(QComboBox::NoInsert);
    QFont f = box->font();
    f.setPointSize(8);
    f.setBold(false);
    f.setStyleHint(QFont::Monospace);
    f.setFamily(QStringLiteral("Monospace"));
    box->setFont(f);
    // Narrow boxes: a slim arrow leaves room for the longest item.
    box->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 0px 0px 2px; }"
                                      "QComboBox::drop-down { width: 11px; }"));
    box->installEventFilter(this);
    if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    controls_.insert(box->objectName(), box);
    return box;
}

void TFacePlate::buildPanel() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(429, 235);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    client->setPalette(grey);
    setCentralWidget(client);

    buildToolbar(client);

    // Meter and display panels.
    QFrame* meterPnl = Panel(client, "MeterPnl", {3, 32, 59, 41}, kDisplayBack);
    meter_ = new TOvMeter(meterPnl);
    meter_->setObjectName(QStringLiteral("OvMeter1"));
    meter_->setGeometry(4, 5, 51, 30);
    controls_.insert(QStringLiteral("OvMeter1"), meter_);
    connect(meter_, &TOvMeter::clicked, this, &TFacePlate::UpdateDisplay);

    QFrame* freqPnl = Panel(client, "FreqPnl", {61, 32, 231, 41}, kDisplayBack);
    freqPnl->installEventFilter(this);
    freqLbl_ = displayLabel(freqPnl, "FreqLbl", QStringLiteral("O  F  F "), {4, 1, 150, 24}, 15);
    freqLbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    freqLbl_->setToolTip(QStringLiteral("Who else..."));
    QFont mono = freqLbl_->font();
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    freqLbl_->setFont(mono);
    freqLbl_->installEventFilter(this);
    displayLabel(freqPnl, "FreqLbl2", QStringLiteral("kHz"), {158, 8, 28, 14}, 8);
    displayLabel(freqPnl, "BandLbl", QStringLiteral("120m"), {190, 3, 38, 12}, 7)
        ->setToolTip(QStringLiteral("Band Plan"));
    displayLabel(freqPnl, "NotchLbl", QStringLiteral("NOTCH"), {4, 26, 34, 12}, 6);
    displayLabel(freqPnl, "TapeLbl", QStringLiteral("TAPE"), {40, 26, 26, 12}, 6);
    displayLabel(freqPnl, "MemLbl", QStringLiteral("MEM"), {68, 26, 24, 12}, 6);
    displayLabel(freqPnl, "MemNoLbl", QStringLiteral("00"), {92, 26, 20, 12}, 6)
        ->setToolTip(QStringLiteral("Mem Jump"));
    displayLabel(freqPnl, "ScanLbl", QStringLiteral("SCAN"), {114, 26, 28, 12}, 6)
        ->setToolTip(QStringLiteral("Scan/Pause"));
    displayLabel(freqPnl, "ScanTypeLbl", QStringLiteral("LC"), {144, 26, 16, 12}, 6)
        ->setToolTip(QStringLiteral("Scan Params"));
    displayLabel(freqPnl, "TimerLbl", QStringLiteral("TIMER"), {162, 26, 32, 12}, 6)
        ->setToolTip(QStringLiteral("Timer Params"));
    auto* noiseGrp = new QGroupBox(freqPnl);
    noiseGrp->setObjectName(QStringLiteral("NoiseGrp"));
    noiseGrp->setGeometry(192, 16, 36, 23);
    noiseGrp->setFlat(true);
    noiseGrp->setProperty("tag", 1);
    controls_.insert(noiseGrp->objectName(), noiseGrp);
    auto noiseBox = [&](const char* name, const QString& text, int x) {
        auto* box = new QCheckBox(text, noiseGrp);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(x, 3, 17, 18);
        box->setProperty("tag", Tag::Blanker);
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, kLime);
        box->setPalette(pal);
        QFont f = box->font();
        f.setPointSize(6);
        box->setFont(f);
        box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 7px; height: 7px; }"));
        controls_.insert(box->objectName(), box);
        return box;
    };
    connect(noiseBox("NoiseNCB", QStringLiteral("&N"), 0), &QCheckBox::clicked, this,
            &TFacePlate::NoiseNCBClick);
    connect(noiseBox("NoiseWCB", QStringLiteral("&W"), 18), &QCheckBox::clicked, this,
            &TFacePlate::NoiseWCBClick);
    for (const char* hidden : {"FreqLbl2", "NotchLbl", "TapeLbl", "MemLbl", "MemNoLbl", "ScanLbl",
                               "ScanTypeLbl", "TimerLbl", "BandLbl"})
        static_cast<QWidget*>(control(QLatin1String(hidden)))->hide();
    noiseGrp->hide();

    QFrame* timePnl = Panel(client, "TimePnl", {291, 32, 53, 41}, kDisplayBack);
    timePnl->installEventFilter(this);
    displayLabel(timePnl, "TimeLbl", QStringLiteral("UTC"), {2, 3, 49, 12}, 7)
        ->setAlignment(Qt::AlignCenter);
    displayLabel(timePnl, "TimeL", QStringLiteral("29:99m"), {1, 17, 51, 20}, 10)
        ->setAlignment(Qt::AlignCenter);
    control("TimeLbl")->setProperty("toolTip", QStringLiteral("UTC/Local"));
    control("TimeLbl")->installEventFilter(this);
    control("TimeL")->installEventFilter(this);

    QFrame* stepPnl =
        Panel(client, "StepPnl", {345, 32, 82, 41}, QColor(192, 192, 192), QFrame::Raised);
    auto* stepLbl = new QLabel(QStringLiteral("STEP(kHz)"), stepPnl);
    stepLbl->setObjectName(QStringLiteral("StepLbl"));
    stepLbl->setGeometry(3, 1, 76, 14);
    stepLbl->setAlignment(Qt::AlignCenter);
    QComboBox* steps = listBox(stepPnl, "StepLst", Tag::StepList, {}, {3, 16, 76, 22}, true);
    connect(steps, &QComboBox::activated, this,
            [this](int index) { StepOffsetSelChange(Tag::StepList, index); });

    // The control row: receiver lists with their captions, VFO, A=B and synchro.
    QFrame* bottom =
        Panel(client, "BottomPnl", {3, 73, 424, 41}, QColor(192, 192, 192), QFrame::Raised);
    struct Caption {
        const char* name;
        const char* text;
        int x;
        int w;
    };
    for (const Caption& c :
         {Caption{"AntLbl", "ANT", 3, 34}, Caption{"RFLbl", "RF", 39, 42},
          Caption{"AGCLbl", "AGC", 83, 46}, Caption{"BWLbl", "BW", 131, 42},
          Caption{"ModeLbl", "MODE", 175, 52}, Caption{"OffsetLbl", "OFFSET", 229, 50}}) {
        auto* label = new QLabel(QLatin1String(c.text), bottom);
        label->setObjectName(QLatin1String(c.name));
        label->setGeometry(c.x, 1, c.w, 13);
        label->setAlignment(Qt::AlignCenter);
    }
    listBox(bottom, "AntLst", Tag::Antenna, {"1", "2", "C", ""}, {3, 15, 34, 22}, false);
    listBox(bottom, "RFLst", Tag::Rf, {"Att", "Off", "Pre", ""}, {39, 15, 42, 22}, false);
    listBox(bottom, "AGCLst", Tag::Agc, {"Off", "Slow", "Fast", ""}, {83, 15, 46, 22}, false);
    listBox(bottom, "BWLst", Tag::Bandwidth, {"12.", "6.0", "4.0", "2.3", "1.8", "0.5", ""},
            {131, 15, 42, 22}, false);
    listBox(bottom, "ModeLst", Tag::Mode, {"AM", "FM", "CW", "RTTY", "LSB", "USB", ""},
            {175, 15, 52, 22}, false);
    QComboBox* offsets = listBox(bottom, "OffsetLst", Tag::OffsetList, {}, {229, 15, 50, 22}, true);
    connect(offsets, &QComboBox::activated, this,
            [this](int index) { StepOffsetSelChange(Tag::OffsetList, index); });
    for (const char* name : {"AntLst", "RFLst", "AGCLst", "BWLst", "ModeLst"}) {
        auto* box = static_cast<QComboBox*>(control(QLatin1String(name)));
        box->setCurrentIndex(box->count() - 1);
        wireListBox(box);
    }

    auto button = [&](QWidget* parent, const char* name, const QString& text, int tag, QRect where,
                      void (TFacePlate::*handler)()) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(where);
        b->setProperty("tag", tag);
        b->setEnabled(false);
        controls_.insert(b->objectName(), b);
        if (handler) connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto lamp = [&](QWidget* parent, const char* name, QRect where) {
        auto* l = new TOvSwitchButton(parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(where);
        l->setIsGlyph(true);
        l->setOnColor(kLime);
        l->setOffColor(QColor(0, 128, 0));
        l->setFocusPolicy(Qt::NoFocus);
        controls_.insert(l->objectName(), l);
        return l;
    };
    button(bottom, "VFOBtn", QStringLiteral("VFO"), Tag::Vfo, {283, 15, 36, 22},
           &TFacePlate::VFOBtnClick);
    auto* vfoLbl = new QLabel(QStringLiteral("A"), bottom);
    vfoLbl->setObjectName(QStringLiteral("VFOLbl"));
    vfoLbl->setGeometry(283, 1, 36, 13);
    vfoLbl->setAlignment(Qt::AlignCenter);
    controls_.insert(vfoLbl->objectName(), vfoLbl);
    button(bottom, "VFOEqBtn", QStringLiteral("="), Tag::AeqB, {322, 15, 24, 22},
           &TFacePlate::VFOEqBtnClick);
    lamp(bottom, "VFOEqLite", {326, 2, 16, 11});
    button(bottom, "SyncBtn", QStringLiteral("SYNCH"), Tag::Sync, {349, 15, 72, 22},
           &TFacePlate::SyncBtnClick);
    lamp(bottom, "SyncLite", {377, 2, 16, 11});

    // Station list and keypad.
    stationLst_ = new StationListView(client);
    stationLst_->setGeometry(4, 115, 331, 88);
    stationLst_->setFrameShape(QFrame::NoFrame);
    stationLst_->setContextMenuPolicy(Qt::CustomContextMenu);
    stationLst_->setEnabled(false);
    stationLst_->setMarkColours(state_.settings.mark, state_.settings.high);
    connect(stationLst_, &StationListView::stationDoubleClicked, this,
            [this](PanelClickAction action, const QString& station) {
                StationLstDblClick(static_cast<int>(action), station);
            });
    controls_.insert(stationLst_->objectName(), stationLst_);

    QFrame* numPad =
        Panel(client, "NumPadPnl", {336, 114, 91, 90}, QColor(192, 192, 192), QFrame::Raised);
    const int cw = 22, rh = 22;
    auto key = [&](const char* name, const QString& text, int tag, int col, int row, int cols = 1,
                   int rows = 1) {
        QPushButton* b = button(numPad, name, text, tag,
                                {1 + col * cw, 1 + row * rh, cols * cw, rows * rh}, nullptr);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, tag] { NumpadClick(tag); });
        return b;
    };
    key("Btn7", "7", 507, 0, 0);
    key("Btn8", "8", 508, 1, 0);
    key("Btn9", "9", 509, 2, 0);
    key("BtnBS", QString(QChar(0x2190)), 514, 3, 0);
    key("Btn4", "4", 504, 0, 1);
    key("Btn5", "5", 505, 1, 1);
    key("Btn6", "6", 506, 2, 1);
    key("BtnEnter", "E", 513, 3, 1, 1, 2);
    key("Btn1", "1", 501, 0, 2);
    key("Btn2", "2", 502, 1, 2);
    key("Btn3", "3", 503, 2, 2);
    key("Btn0", "0", 500, 0, 3, 2);
    key("BtnDec", ".", 512, 2, 3);

    // Status bar: power, indicators, tuning buttons.
    QFrame* status =
        Panel(client, "StatusPnl", {0, 209, 429, 26}, QColor(192, 192, 192), QFrame::Raised);
    auto* power = new TOvSwitchButton(status);
    power->setObjectName(QStringLiteral("PowerBtn"));
    power->setGeometry(2, 2, 87, 22);
    power->setCaption(QStringLiteral("POWER"));
    power->setIsButton(true);
    power->setIsGlyph(true);
    power->setOnColor(kLime);
    power->setOffColor(QColor(0, 128, 0));
    power->setProperty("tag", Tag::Power);
    controls_.insert(power->objectName(), power);
    connect(power, &TOvSwitchButton::clicked, this, &TFacePlate::PowerBtnClick);

    auto indicator = [&](const char* panel, const char* name, const QString& text, int x) {
        QFrame* bevel = Panel(status, panel, {x, 3, 54, 20}, QColor(192, 192, 192));
        auto* label = new QLabel(text, bevel);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(1, 1, 52, 18);
        label->setAlignment(Qt::AlignCenter);
        // Lit (enabled) in red to draw attention; greyed otherwise.
        QPalette pal = label->palette();
        pal.setColor(QPalette::Active, QPalette::WindowText, QColor(160, 0, 0));
        pal.setColor(QPalette::Inactive, QPalette::WindowText, QColor(160, 0, 0));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
        label->setPalette(pal);
        label->setEnabled(false);
        controls_.insert(label->objectName(), label);
    };
    indicator("CommsPnl", "CommsLbl", QStringLiteral("Comms"), 100);
    indicator("SavePnl", "SaveLbl", QStringLiteral("Save"), 160);

    // The tuning buttons (tags 616..619) run the cursor commands.
    auto tuning = [&](const char* name, const QString& text, int tag, int command, int x, int w) {
        QPushButton* b = button(status, name, text, tag, {x, 2, w, 22}, nullptr);
        b->setAutoDefault(false);
        b->setAutoRepeat(true);
        connect(b, &QPushButton::clicked, this, [this, command] { Command(command, 0); });
    };
    tuning("DownLBtn", QStringLiteral("\u25C0"), 616, Cmd::CLeftCursor, 323, 22);
    tuning("DownBtn", QStringLiteral("\u25C0\u25C0"), 617, Cmd::LeftCursor, 345, 30);
    tuning("UpBtn", QStringLiteral("\u25B6\u25B6"), 618, Cmd::RightCursor, 375, 30);
    tuning("UpLBtn", QStringLiteral("\u25B6"), 619, Cmd::CRightCursor, 405, 22);
}

void TFacePlate::pressedTool(const char* name, std::function<void()> run) {
    auto* b = qobject_cast<QToolButton*>(control(QLatin1String(name)));
    connect(b, &QToolButton::clicked, this, [run] { run(); });
}

void TFacePlate::setCaptionByRule() { setWindowTitle(MainCaption()); }

void TFacePlate::applyView(const PanelView& view) {
    for (auto it = view.controls().cbegin(); it != view.controls().cend(); ++it) {
        const ControlState& s = it.value();
        if (QAction* a = action(it.key())) {
            if (s.enabled) a->setEnabled(*s.enabled);
            if (s.checked) {
                a->setCheckable(true);
                a->setChecked(*s.checked);
            }
            if (s.text) a->setText(*s.text);
            if (s.visible) a->setVisible(*s.visible);
            continue;
        }
        QObject* o = control(it.key());
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (s.enabled) w->setEnabled(*s.enabled);
        if (s.visible) w->setVisible(*s.visible);
        if (s.checked) {
            if (auto* sw = qobject_cast<TOvSwitchButton*>(w))
                sw->setIsOn(*s.checked);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setChecked(*s.checked);
        }
        if (s.text) {
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(*s.text);
        }
        if (s.index) {
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                const QSignalBlocker quiet(c);
                c->setCurrentIndex(*s.index);
            }
        }
    }
}

}  // namespace orvane
