/*
 * Builds the main window and keeps its controls in step with a computed view. The constructor
 * makes the controls through PanelBuilder first, then the helpers that use them, wires the
 * controls, menus and key menus, and only then maps refresh items to their targets. It registers
 * the window as the command target and the link host; the destructor hands both back and clears
 * the receiver's change watch. applyView is where a PanelView becomes widget and menu-item states,
 * and placeOnScreen keeps the window's inner corner on an available screen.
 */
#include "app/faceplate.h"
#include "app/query_wiring.h"
#include "app/records_wiring.h"

#include "app/help_window.h"
#include "app/panel_builder.h"
#include "app/window_placement.h"
#include "common/about_box.h"
#include "common/system_facts.h"
#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "database/database_windows.h"
#include "database/progress_window.h"
#include "database/query_windows.h"
#include "database/station_list_view.h"
#include "memories/memory_commands.h"
#include "recording/recording_schedule_window.h"
#include "shell/key_router.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace orvane {

// Members are built in declaration order: keypad_ is declared before stepper_, which takes it, so
// it exists first.
TFacePlate::TFacePlate(ProgramState& state, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      dialogs_(dialogs, state.pageSetup, [this] { focusPanel(); }),
      keypad_(state.receiver),
      stepper_(state.receiver, keypad_),
      lists_(state.panel, [this] { UpdateDisplay(); }) {
    setObjectName(QStringLiteral("FacePlate"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont base = font();
    base.setPointSize(8);
    base.setBold(true);
    setFont(base);

    // Everything below reaches controls through ui_, so the panel is built before any of it.
    ui_ = PanelBuilder(*this).Build();
    announcer_ = std::make_unique<PanelAnnouncer>(state_.clock, *ui_.freqPnl);
    // The speech helper speaks through announcer_, which must already exist.
    makeSpeech();
    lists_.attach(ui_.stepLst, ui_.offsetLst);
    wireControls();
    buildMenus();
    buildKeyMenus();
    connectItems();
    // The targets map refresh items to both controls and menu items, so this comes after the menus
    // are built.
    targets_ = MakePanelTargets(ui_, actions_);

    // The poll is only configured here; FormShow starts it once the link is open.
    timer2_ = new QTimer(this);
    timer2_->setInterval(100);
    connect(timer2_, &QTimer::timeout, this, &TFacePlate::Timer2Timer);

    progBar_ = new TProgBar(this);
    facts_ = std::make_unique<LinuxSystemFacts>();
    about_ = new TAboutBox(*facts_, this);
    connect(about_, &TAboutBox::helpRequested, this, &TFacePlate::ShowHelp);
    // The database services hold the progress bar, so progBar_ is made first.
    services_ = std::make_unique<DatabaseServices>(
        DatabaseServices{dialogs_, state_.starter, state_.ini, *progBar_});
    queries_ = new QueryWiring(*this, dialogs_);

    state_.commands.setTarget(this);
    state_.link.setHost(*this);
    // The second hook stops the program's scan only while one runs.
    rig_ = std::make_unique<ReceiverRig>(state_.receiver,
                                         ReceiverRig::Hooks{[this] { UpdateDisplay(); },
                                                            [this] {
                                                                if (scan_->scanning()) StopScan();
                                                            }});

    // FormCreate
    setCaptionByRule();
    // The window takes the fixed size of its laid-out panel and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    wireModes();
    // Made before RecordsWiring, whose recording schedule reaches the recording through
    // recordingDesk().
    makeRecording();
    queries_->wireScan();
    records_ = new RecordsWiring(*this, dialogs_, queries_->windows().windows());
    // The recording schedule starts and stops its recordings through the program's one recording.
    records_->setRecordingDesk(recordingDesk());
    // Rows dragged from the find window's frequency list become memory channels.
    records_->memories().setFrequencyList(queryWindows().findWindow()->list());
    // A station's hours in the find window become a recording schedule entry.
    TRecordingSchedule& recordings = records_->recordingSchedule();
    // The lambda holds a reference to the schedule owned by records_.
    queryWindows().findWindow()->setRecordHours(
        [&recordings](const RecordingEntry& entry) { recordings.AddFrom(entry); });
    // The same rows given by the keyboard (Ctrl+Shift+M in the find window).
    connect(queryWindows().findWindow(), &TFreqList::rowsToMemories, this,
            [this](const QList<RowTuning>& rows, const QString& caption) {
                records_->memories().InsertRows(rows, caption);
            });
    // The menu shortcuts of this window work from every other window of the program; F1 stays
    // with each window, which opens its own help topic, and so does Esc: a listener presses it
    // to leave a window, never to switch the receiver off.
    auto* router = new KeyRouter(*this);
    router->keepInWindow(QKeySequence(Qt::Key_F1));
    router->keepInWindow(QKeySequence(Qt::Key_Escape));
    // At this point the frame counts as none; FormShow places the window again once the desktop
    // has given it a frame.
    placeOnScreen(ReadWindowPosition(state_.ini));
}

DatabaseWindows& TFacePlate::queryWindows() {
    return queries_->windows();
}

// Connects the controls that the window handles to their handlers.
void TFacePlate::wireControls() {
    const PanelControls& c = ui_;
    connect(c.meter, &TOvMeter::clicked, this, &TFacePlate::UpdateDisplay);
    // Clicks on the frequency and clock displays, and the keys of the list boxes.
    for (QWidget* w : {static_cast<QWidget*>(c.freqPnl), static_cast<QWidget*>(c.freqLbl),
                       static_cast<QWidget*>(c.timePnl), static_cast<QWidget*>(c.timeLbl),
                       static_cast<QWidget*>(c.timeL)})
        w->installEventFilter(this);
    // The line edit of an editable box gets the filter too, so its focus and key events (Esc,
    // Enter, Ctrl+Delete) reach eventFilter, which finds the box through the edit's parent.
    for (QComboBox* box :
         {c.stepLst, c.offsetLst, c.antLst, c.rfLst, c.agcLst, c.bwLst, c.modeLst}) {
        box->installEventFilter(this);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    }
    connect(c.noiseNCB, &QCheckBox::clicked, this, &TFacePlate::NoiseNCBClick);
    connect(c.noiseWCB, &QCheckBox::clicked, this, &TFacePlate::NoiseWCBClick);
    // The step and offset boxes go through lists_, not ListSelChange, since the listener can edit
    // their entries.
    connect(c.stepLst, &QComboBox::activated, this,
            [this](int index) { lists_.choose(PanelListKind::Step, index); });
    connect(c.offsetLst, &QComboBox::activated, this,
            [this](int index) { lists_.choose(PanelListKind::Offset, index); });
    // ListSelChange reads each box's "tag" property to know which receiver setting it sends.
    for (QComboBox* box : c.receiverLists)
        connect(box, &QComboBox::activated, this,
                [this, box](int index) { ListSelChange(box, index); });
    connect(c.vfoBtn, &QPushButton::clicked, this, &TFacePlate::VFOBtnClick);
    connect(c.vfoEqBtn, &QPushButton::clicked, this, &TFacePlate::VFOEqBtnClick);
    connect(c.syncBtn, &QPushButton::clicked, this, &TFacePlate::SyncBtnClick);

    c.stationLst->setMarkColours(state_.settings.mark, state_.settings.high);
    connect(c.stationLst, &StationListView::stationDoubleClicked, this,
            [this](PanelClickAction action, const QString& station) {
                StationLstDblClick(static_cast<int>(action), station);
            });

    // The digit tags are taken as consecutive: digit d sends KeypadTag::Digit0 + d.
    for (int d = 0; d <= 9; ++d)
        connect(c.digits[d], &QPushButton::clicked, this,
                [this, d] { NumpadClick(KeypadTag::Digit0 + d); });
    connect(c.point, &QPushButton::clicked, this, [this] { NumpadClick(KeypadTag::Point); });
    connect(c.backspace, &QPushButton::clicked, this,
            [this] { NumpadClick(KeypadTag::Backspace); });
    connect(c.enter, &QPushButton::clicked, this, [this] { NumpadClick(KeypadTag::Enter); });

    connect(c.powerBtn, &TOvSwitchButton::clicked, this, &TFacePlate::PowerBtnClick);
    // The tuning buttons run the cursor commands.
    const std::pair<QPushButton*, int> tuning[] = {{c.downLBtn, Cmd::CLeftCursor},
                                                   {c.downBtn, Cmd::LeftCursor},
                                                   {c.upBtn, Cmd::RightCursor},
                                                   {c.upLBtn, Cmd::CRightCursor}};
    for (const auto& [b, command] : tuning)
        connect(b, &QPushButton::clicked, this, [this, command = command] { Command(command, 0); });

    // The open button reloads the schedule database rather than opening a file picker.
    connect(c.openBtn, &QToolButton::clicked, this, [this] { UpdateAll(); });
    connect(c.saveBtn, &QToolButton::clicked, this, [this] { SaveDatabase(); });
    connect(c.noiseBtn, &QToolButton::clicked, this, [this] { NoiseBtnClick(); });
    connect(c.notchBtn, &QToolButton::clicked, this, [this] { NotchBtnClick(); });
    connect(c.tapeBtn, &QToolButton::clicked, this, [this] { TapeBtnClick(); });
    connect(c.memBtn, &QToolButton::clicked, this, [this] { MemBtnClick(); });
    connect(c.commsBtn, &QToolButton::clicked, this, [this] { Disconnect1Click(); });
}

// Example: frame (100,80)-(899,629) around client (108,111)-(891,621) gives margins left 8, top
// 31, right 8, bottom 8.
void TFacePlate::placeOnScreen(QPoint inner) {
    // The size must be final before it is handed to PlaceOnScreen.
    adjustSize();
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    // The frame is known once the window is on the screen; before that it counts as none.
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    // The client rectangle is placed at the returned corner, keeping the size it already has.
    setGeometry(QRect(PlaceOnScreen(inner, client.size(), frame, screens), client.size()));
}

// After this, link activity reaches quietHost and commands reach no target instead of a destroyed
// window.
TFacePlate::~TFacePlate() {
    state_.receiver.setChangeWatch({});
    state_.commands.setTarget(nullptr);
    state_.link.setHost(state_.quietHost);
}

int TFacePlate::meterLevel() const {
    return ui_.meter->level();
}

void TFacePlate::setCaptionByRule() {
    setWindowTitle(MainCaption());
}

// Only the parts of an item's state that the view sets are changed; everything else on the control
// stays as it was.
void TFacePlate::applyView(const PanelView& view) {
    for (int i = 0; i < kPanelItemCount; ++i) {
        const PanelItem item = static_cast<PanelItem>(i);
        const std::optional<ControlState>& wanted = view.wanted(item);
        // Items the view leaves unset are not touched at all.
        if (!wanted) continue;
        const ControlState& s = *wanted;
        const PanelTarget target = panelTarget(item);
        if (QAction* a = target.item) {
            if (s.enabled) a->setEnabled(*s.enabled);
            if (s.checked) {
                // A QAction ignores setChecked while it is not checkable, so checkable is set
                // first.
                a->setCheckable(true);
                a->setChecked(*s.checked);
            }
            if (s.text) a->setText(*s.text);
            if (s.visible) a->setVisible(*s.visible);
            continue;
        }
        QWidget* w = target.widget;
        if (s.enabled) w->setEnabled(*s.enabled);
        if (s.visible) w->setVisible(*s.visible);
        if (s.checked) {
            // The switch button is tried first and shows its state through setIsOn.
            if (auto* sw = qobject_cast<TOvSwitchButton*>(w))
                sw->setIsOn(*s.checked);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setChecked(*s.checked);
        }
        if (s.text) {
            // Text is applied to labels only; other widgets ignore it.
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(*s.text);
        }
        if (s.index) {
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                // No signal of the box fires, so setting the shown index does not run its handlers
                // and send the value back to the receiver.
                const QSignalBlocker quiet(c);
                c->setCurrentIndex(*s.index);
            } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
                // For a progress bar the index field carries the bar's value.
                bar->setValue(*s.index);
            }
        }
        if (s.hint) w->setToolTip(*s.hint);
    }
}

}  // namespace orvane
