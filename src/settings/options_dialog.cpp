/*
 * Builds and runs a modal settings dialog with eight tabbed pages, covering the serial link, time,
 * timers, receiver model, scanning, log details, display and colours. Execute first calls
 * FormShow, which fills every control from Settings through FormFromSettings while showing_ is
 * set, so the handlers that react to clicks neither send nor store. Many handlers write straight
 * into s_.settings or send commands to the receiver as the user clicks. The Timers page edits one
 * TimerEntry at a time, tracked by shownTimer_ and written back by storeTimer. OK gathers the
 * controls with form(), validates with TakeOk, writes with WriteOk, reopens the link and applies a
 * new panel scale; Cancel runs CancelCheck before closing.
 */
#include "settings/options_dialog.h"

#include "platform/dialogs.h"
#include "platform/port_map.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/screen_reader_names.h"
#include "receiver/panel_refresh.h"
#include "receiver/receiver_commands.h"
#include "rigctl/rig_server.h"
#include "settings/profile_keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

constexpr char kWindowsWarning[] =
    "WARNING: The 'Via Windows' option should only be selected for serial ports using a "
    "16550AFN or compatible UART.  If you are unsure how to set this option, run Microsoft "
    "Diagnostics (MSD.EXE) to see which UART is used.";
constexpr char kNoDateTimeProgram[] =
    "No date and time settings program was found on this desktop. Set the computer's clock "
    "as the administrator with: timedatectl set-time \"YYYY-MM-DD hh:mm:ss\" - or let the "
    "system keep it right by itself with: timedatectl set-ntp true";
constexpr char kSample[] = "  BBC World Service";
constexpr int kLogFieldLength = 255;  // a log details field is one settings line

// Unpacks a packed colour with red in the low byte, green in the next and blue in the third; the
// top byte is ignored. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor ColorOf(qint32 rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// A group box of radio buttons in columns; the buttons' ids are their indexes.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& title,
                      const QStringList& captions, int columns, QButtonGroup*& group) {
    // The box owns the grid, the button group and every button. The group pointer is handed back
    // through the reference so that callers can keep it in c_. Buttons fill rows left to right:
    // with columns 2, index 3 lands at row 1, column 1.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        // Object names are the group name plus the index, e.g. "RxPort0" … "RxPort3".
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
        group->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
    return box;
}

// Checks the button of index in the group, or none for an index outside it.
void Select(QButtonGroup* group, int index) {
    // An exclusive group refuses to leave every button unchecked, so exclusivity is dropped while
    // the states are set. This lets an index of -1 clear the whole group.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == index);
    group->setExclusive(true);
}

// A maxLength of 0 or less keeps QLineEdit's own default limit.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // Starts with no entry chosen (currentIndex -1), so the index that FormShow sets decides what
    // is shown.
    box->setCurrentIndex(-1);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Keeps Enter from pressing this button; OK is the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The 16-colour grid of the General page: a left click chooses the foreground colour (the
// selected marked line), a right click the background colour (the unselected one).
class TColorGrid final : public QWidget {
public:
    // The minimum size gives 8 columns by 2 rows of cells, each at least 18 pixels.
    explicit TColorGrid(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ColorGrid"));
        setMinimumSize(8 * 18, 2 * 18);
        setToolTip(QStringLiteral("Left click: FG colour, right click: BG colour"));
    }
    // Both fields are indexes 0..15 into kMarkColors. They are set by FormShow and by clicks, and
    // read back by form() and showColors.
    int foreground = 0;
    int background = 0;
    // Called after each click that picks a cell; it may be left empty.
    std::function<void()> changed;

    // Cells 0..7 form the top row and 8..15 the bottom row. Integer division can leave a few
    // pixels at the right and bottom edges inside no cell. For example, at width 165, w is 20,
    // cell 10 starts at x 40 in the second row, and x 160..164 belongs to no cell.
    QRect cell(int index) const {
        const int w = width() / 8, h = height() / 2;
        return {(index % 8) * w, (index / 8) * h, w, h};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int i = 0; i < 16; ++i) {
            // The 1-pixel inset leaves a gap between neighbouring cells.
            const QRect r = cell(i).adjusted(1, 1, -1, -1);
            p.fillRect(r, ColorOf(kMarkColors[i]));
            // Indexes 0 to 8 and 12 are labelled in white ink; all others use black.
            const QColor ink = i < 8 || i == 8 || i == 12 ? Qt::white : Qt::black;
            p.setPen(ink);
            QString mark;
            // One cell can carry both marks and then reads "FG/BG".
            if (i == foreground) mark += QStringLiteral("FG");
            if (i == background)
                mark += mark.isEmpty() ? QStringLiteral("BG") : QStringLiteral("/BG");
            if (!mark.isEmpty()) {
                QFont f = font();
                f.setPointSizeF(f.pointSizeF() * 0.75);
                p.setFont(f);
                p.drawText(r, Qt::AlignCenter, mark);
                // Marked cells get an outline in the same ink as their label.
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }
    // A right click sets the background; any other button sets the foreground. Cells do not
    // overlap, so at most one cell matches. A click outside every cell changes nothing and does
    // not call changed.
    void mousePressEvent(QMouseEvent* event) override {
        for (int i = 0; i < 16; ++i) {
            if (!cell(i).contains(event->position().toPoint())) continue;
            (event->button() == Qt::RightButton ? background : foreground) = i;
            update();
            if (changed) changed();
        }
    }
};

// Tries the candidates in list order, and the first one found on the executable search path wins.
// It returns that program's full path with the arguments listed here, or nullopt when none is
// found.
std::optional<DateTimeProgram> FindDateTimeProgram() {
    const QList<DateTimeProgram> known = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("datetime")}},
        {QStringLiteral("kcmshell6"), {QStringLiteral("kcm_clock")}},
        {QStringLiteral("kcmshell5"), {QStringLiteral("clock")}},
        {QStringLiteral("cinnamon-settings"), {QStringLiteral("calendar")}},
        {QStringLiteral("mate-time-admin"), {}},
        {QStringLiteral("time-admin"), {}},
    };
    for (const DateTimeProgram& p : known) {
        const QString path = QStandardPaths::findExecutable(p.program);
        if (!path.isEmpty()) return DateTimeProgram{path, p.arguments};
    }
    return std::nullopt;
}

// The window flags ask for a title bar without the usual system buttons, and keep the dialog above
// other windows.
TOptionsDlg::TOptionsDlg(OptionsServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      s_(std::move(services)) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Default Options"));
    setModal(true);

    c_.pages = new QTabWidget(this);
    c_.pages->setAccessibleName(QStringLiteral("Option pages"));
    c_.pages->setObjectName(QStringLiteral("OptionPage"));
    QFont tabFont = c_.pages->font();
    tabFont.setBold(true);
    c_.pages->tabBar()->setFont(tabFont);
    c_.pages->tabBar()->setExpanding(false);
    // Scroll buttons are turned off so that the tab bar does not hide tabs behind arrows.
    c_.pages->setUsesScrollButtons(false);  // all eight tabs in one row
    // Tab indexes follow this order. setPage casts them to OptionsPage, and the Help button adds
    // them to kOptionsPageHelp, so the order must line up with those.
    c_.pages->addTab(buildCommsPage(), QStringLiteral("Comms"));
    c_.pages->addTab(buildTimePage(), QStringLiteral("Time"));
    c_.pages->addTab(buildTimersPage(), QStringLiteral("Timers"));
    c_.pages->addTab(buildRadioPage(), QStringLiteral("Radio"));
    c_.pages->addTab(buildScanPage(), QStringLiteral("Scan"));
    c_.pages->addTab(buildLogPage(), QStringLiteral("Log"));
    c_.pages->addTab(buildDisplayPage(), QStringLiteral("Display"));
    c_.pages->addTab(buildGeneralPage(), QStringLiteral("General"));

    auto* ok = c_.okBtn = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = c_.cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    auto* help = c_.helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    help->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // Opens help for the current page by offsetting kOptionsPageHelp with the tab index; it does
    // nothing when no help callback was given.
    connect(help, &QPushButton::clicked, this, [this] {
        if (s_.showHelp) s_.showHelp(kOptionsPageHelp + page());
    });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    // Pages take all spare width (stretch 1), and the OK/Cancel/Help column sits on the right.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(c_.pages, 1);
    layout->addLayout(buttons);
}

TOptionsDlg::~TOptionsDlg() = default;

// --- pages

QWidget* TOptionsDlg::buildCommsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Button ids 0..3 stand for port numbers 1..4; handlers and showDevice add 1 to the id.
    auto* port = RadioGroup(page, "RxPort", QStringLiteral("Port"),
                            {"COM&1:", "COM&2:", "COM&3:", "COM&4:"}, 4, c_.rxPort);
    grid->addWidget(port, 0, 0, 1, 2);

    auto* deviceRow = new QHBoxLayout;
    auto* deviceLabel = new QLabel(QStringLiteral("De&vice:"), page);
    c_.deviceBox = new QComboBox(page);
    c_.deviceBox->setObjectName(QStringLiteral("DeviceBox"));
    // The box is editable so that a path not in the list can be typed. NoInsert keeps typed text
    // from being added as an item; form() reads the edit text instead.
    c_.deviceBox->setEditable(true);
    c_.deviceBox->setInsertPolicy(QComboBox::NoInsert);
    NameForScreenReaders(c_.deviceBox, QStringLiteral("Device"));
    c_.deviceBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c_.deviceBox->setMinimumContentsLength(16);
    c_.deviceBox->setToolTip(
        QStringLiteral("The device of the chosen port: a serial port of this "
                       "computer, or sim:r8 / sim:r8a for a simulated receiver"));
    deviceLabel->setBuddy(c_.deviceBox);
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(c_.deviceBox, 1);
    grid->addLayout(deviceRow, 1, 0, 1, 2);

    auto* method = RadioGroup(page, "CommsMethod", QStringLiteral("Method"),
                              {"&Direct", "&Windows"}, 1, c_.commsMethod);
    grid->addWidget(method, 2, 0);

    auto* params = new QGroupBox(QStringLiteral("Parameters"), page);
    auto* form = new QFormLayout(params);
    form->setContentsMargins(6, 2, 6, 2);
    // The I/O address field takes at most 4 characters.
    auto* io = c_.ioEdit = Edit(params, "IOEdit", 4);
    auto* chr = c_.charEdit = Edit(params, "CharEdit");
    auto* line = c_.lineEdit = Edit(params, "LineEdit");
    form->addRow(QStringLiteral("I/O &Address"), io);
    form->addRow(QStringLiteral("&Char Pacing (mSec)"), chr);
    form->addRow(QStringLiteral("&Line Pacing (mSec)"), line);
    grid->addWidget(params, 2, 1, 2, 1);
    auto* portBtn = c_.portBtn = Button(page, "PortBtn", QStringLiteral("&Port Setup"));
    grid->addWidget(portBtn, 3, 0, Qt::AlignTop);

    // The network server that lets Hamlib's clients (loggers, decoders) follow and tune.
    auto* net = new QGroupBox(QStringLiteral("Network (Hamlib NET rigctl)"), page);
    auto* netForm = new QFormLayout(net);
    netForm->setContentsMargins(6, 2, 6, 2);
    c_.rigctlBox = new QCheckBox(QStringLiteral("&Share the receiver with other programs"), net);
    c_.rigctlBox->setObjectName(QStringLiteral("RigctlBox"));
    c_.rigctlBox->setToolTip(QStringLiteral(
        "Loggers and decoders that speak Hamlib's rigctld protocol can read and set the "
        "frequency and mode"));
    // Address, port and allow-list texts are only checked in form() through ValidRigAddress and
    // RigAllowList when OK is pressed.
    c_.rigctlAddressEdit = Edit(net, "RigctlAddressEdit", 45);
    c_.rigctlAddressEdit->setToolTip(
        QStringLiteral("127.0.0.1 lets in only programs on this computer"));
    c_.rigctlPortEdit = Edit(net, "RigctlPortEdit", 5);
    c_.rigctlAllowEdit = Edit(net, "RigctlAllowEdit", 255);
    c_.rigctlAllowEdit->setToolTip(QStringLiteral(
        "Other computers let in when the address is not 127.0.0.1: addresses or subnets "
        "such as 192.168.1.0/24, separated by blanks"));
    netForm->addRow(c_.rigctlBox);
    netForm->addRow(QStringLiteral("Add&ress"), c_.rigctlAddressEdit);
    netForm->addRow(QStringLiteral("P&ort"), c_.rigctlPortEdit);
    netForm->addRow(QStringLiteral("All&ow"), c_.rigctlAllowEdit);
    grid->addWidget(net, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);

    // Choosing a port writes its standard base address into the settings at once and shows it in
    // the I/O field. showDevice is then called so that the device field follows the new port.
    connect(c_.rxPort, &QButtonGroup::idClicked, this, [this, io](int id) {
        s_.settings.baseAddr = StandardPortAddress(id + 1);
        io->setText(AddressText(s_.settings.baseAddr));
        showDevice();
    });
    // Char pacing is editable only for Direct (id 0). Choosing Windows (id 1) shows the warning
    // box, but not while the form is being filled.
    connect(c_.commsMethod, &QButtonGroup::idClicked, this, [this, chr](int id) {
        chr->setEnabled(id == 0);
        if (id == 1 && !showing_)
            s_.dialogs.messageBox(BoxKind::Information, QString::fromLatin1(kWindowsWarning));
    });
    connect(portBtn, &QPushButton::clicked, this, [this] { portSetup(); });
    return page;
}

QWidget* TOptionsDlg::buildTimePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* adjust = new QGroupBox(QStringLiteral("UT Time Adjustment"), page);
    auto* row = new QHBoxLayout(adjust);
    // The signs carry no underline (an underlined "+" reads as "±"); Alt with the sign's key
    // still chooses it.
    row->addWidget(RadioGroup(adjust, "TimeOffset", QStringLiteral("UT Offset"), {"+", "-"}, 2,
                              c_.timeOffset));
    // These shortcuts stand in for the missing mnemonics, so Alt with + or - picks the sign.
    c_.timeOffset->button(0)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Plus));
    c_.timeOffset->button(1)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus));
    QStringList hours;
    // Hour entries run "00" to "12", so the list index equals the hour count.
    for (int h = 0; h <= 12; ++h) hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    auto* hourLst = c_.hourLst = List(adjust, "HourLst", hours);
    // Minutes come in quarter hours; index 2 means 30 minutes.
    auto* minLst = c_.minLst = List(adjust, "MinLst", {"00", "15", "30", "45"});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ho&urs"), hourLst);
    form->addRow(QStringLiteral("&Minutes"), minLst);
    row->addLayout(form);
    grid->addWidget(adjust, 0, 0, 1, 2);
    grid->addWidget(RadioGroup(page, "LocalTime", QStringLiteral("Local Time Display"),
                               {"  &12:59", "  &23:59"}, 2, c_.localTime),
                    1, 0);
    auto* timeBtn = c_.timeBtn = Button(page, "TimeBtn", QStringLiteral("&Set Time"));
    grid->addWidget(timeBtn, 1, 1, Qt::AlignBottom);
    grid->setRowStretch(2, 1);
    connect(timeBtn, &QPushButton::clicked, this, [this] { setTime(); });
    return page;
}

QWidget* TOptionsDlg::buildTimersPage() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Timer Settings"), page);
    auto* grid = new QGridLayout(group);
    QStringList numbers;
    // Entries are 1..kTimerCount, so list index i selects timers[i].
    for (int i = 1; i <= kTimerCount; ++i) numbers << QString::number(i);
    auto* timerNo = c_.timerNo = List(group, "TimerNo", numbers);
    auto* numberLabel = new QLabel(QStringLiteral("&Timer#"), group);
    numberLabel->setBuddy(timerNo);
    auto* setBox = c_.setBox = new QCheckBox(QStringLiteral("S&et"), group);
    setBox->setObjectName(QStringLiteral("SetBox"));
    // Time takes at most 5 characters and frequency at most 10. storeTimer parses only the first 8
    // frequency characters.
    auto* timeEdit = c_.timeEdit = Edit(group, "TimeEdit", 5);
    auto* freqEdit = c_.freqEdit = Edit(group, "FreqEdit", 10);
    auto* k = c_.kHz = new QRadioButton(QStringLiteral("&k"), group);
    k->setObjectName(QStringLiteral("k"));
    auto* mhz = c_.mHz = new QRadioButton(QStringLiteral("&M"), group);
    mhz->setObjectName(QStringLiteral("MHz"));
    // Unit ids are 0 for kHz and 1 for MHz, matching TimerEntry::units.
    c_.units = new QButtonGroup(group);
    c_.units->addButton(k, 0);
    c_.units->addButton(mhz, 1);
    auto* timeLabel = new QLabel(QStringLiteral("T&ime (UT)"), group);
    timeLabel->setBuddy(timeEdit);
    auto* freqLabel = new QLabel(QStringLiteral("&Frequency"), group);
    freqLabel->setBuddy(freqEdit);
    grid->addWidget(numberLabel, 0, 0);
    grid->addWidget(timerNo, 0, 1);
    grid->addWidget(setBox, 0, 2);
    grid->addWidget(timeLabel, 1, 0);
    grid->addWidget(timeEdit, 1, 1);
    grid->addWidget(freqLabel, 2, 0);
    grid->addWidget(freqEdit, 2, 1);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(k);
    unitRow->addWidget(mhz);
    grid->addLayout(unitRow, 2, 2);

    auto* daysBox = new QGroupBox(QStringLiteral("Days"), group);
    daysBox->setObjectName(QStringLiteral("DaysBox"));
    auto* daysGrid = new QGridLayout(daysBox);
    daysGrid->setContentsMargins(4, 2, 4, 2);
    daysGrid->setVerticalSpacing(0);
    const char* dayNames[] = {"Sun", "Mon", "Tues", "Wed", "Thurs", "Fri", "Sat", "Daily"};
    // Days sit four to a row: i / 4 picks the row and i % 4 the column, so 8 boxes make two rows.
    for (int i = 0; i < kTimerDaysCount; ++i) {
        auto* day = new QCheckBox(QLatin1String(dayNames[i]), daysBox);
        day->setObjectName(QLatin1String(dayNames[i]));
        daysGrid->addWidget(day, i / 4, i % 4);
        c_.days[i] = day;
        // Each day click writes the whole shown timer back at once.
        connect(day, &QCheckBox::clicked, this, [this] { storeTimer(); });
    }
    grid->addWidget(daysBox, 0, 3, 3, 1);
    auto* notes = c_.notesEdit = Edit(group, "NotesEdit", kTimerNotesLength);
    auto* notesLabel = new QLabel(QStringLiteral("&Notes:"), group);
    notesLabel->setBuddy(notes);
    grid->addWidget(notesLabel, 3, 0);
    grid->addWidget(notes, 3, 1, 1, 3);
    outer->addWidget(group);
    outer->addStretch();

    // Saves the shown timer before switching, while shownTimer_ still names it. showTimer then
    // moves shownTimer_ and refills the controls, so the reverse order would lose the edits.
    // Changes made while filling the form, or to index -1, are ignored.
    connect(timerNo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_ || index < 0) return;
        storeTimer();
        showTimer(index);
    });
    connect(setBox, &QCheckBox::clicked, this, [this] { storeTimer(); });
    // editingFinished fires on Enter or when focus leaves, so typed text is stored without waiting
    // for OK.
    for (QLineEdit* e : {timeEdit, freqEdit, notes})
        connect(e, &QLineEdit::editingFinished, this, [this] { storeTimer(); });
    connect(c_.units, &QButtonGroup::idClicked, this, [this] { storeTimer(); });
    return page;
}

QWidget* TOptionsDlg::buildRadioPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(RadioGroup(page, "RadioGrp", QStringLiteral("Receiver Model"), {"&R8", "R8&A"},
                               2, c_.radioGrp),
                    0, 0);
    grid->addWidget(RadioGroup(page, "AntPort", QStringLiteral("Primary HF Antenna"), {"&1", "&2"},
                               2, c_.antPort),
                    1, 0);
    auto* steps = new QGroupBox(QStringLiteral("Small Stepsize (kHz)"), page);
    auto* stepForm = new QFormLayout(steps);
    c_.hfStepE = Edit(steps, "HFStepE", 4);
    c_.vhfStepE = Edit(steps, "VHFStepE", 4);
    stepForm->addRow(QStringLiteral("HF:"), c_.hfStepE);
    stepForm->addRow(QStringLiteral("VHF:"), c_.vhfStepE);
    grid->addWidget(steps, 2, 0);

    auto* band = new QGroupBox(QStringLiteral("Alternate Band (kHz)"), page);
    auto* bandForm = new QFormLayout(band);
    auto* except = c_.exceptBox = new QCheckBox(QStringLiteral("&Enabled"), band);
    except->setObjectName(QStringLiteral("ExceptBox"));
    auto* from = c_.fromFreq = Edit(band, "FromFreq", 9);
    auto* to = c_.toFreq = Edit(band, "ToFreq", 9);
    bandForm->addRow(except);
    bandForm->addRow(QStringLiteral("&From"), from);
    bandForm->addRow(QStringLiteral("&To"), to);
    grid->addWidget(band, 0, 1, 3, 1);
    grid->setRowStretch(3, 1);

    // Changing the model updates the settings at once. The display and scan controls are then
    // re-enabled, since both depend on the model.
    connect(c_.radioGrp, &QButtonGroup::idClicked, this, [this](int id) {
        SetRadioFromIndex(s_.settings, id);
        // Before the first settings are saved the Log page names the receiver by its model:
        // the name follows the model chosen, unless the listener has written another.
        const QString r8 = QStringLiteral("Drake R8"), r8a = QStringLiteral("Drake R8A");
        // The receiver name is replaced only while the ini file does not exist and the field still
        // holds one of the two default names.
        const QString named = c_.rcvrEdit->text();
        if (!s_.ini.exists() && (named == r8 || named == r8a))
            c_.rcvrEdit->setText(s_.settings.radio == ReceiverModel::R8 ? r8 : r8a);
        enableDisplayControls();
        enableScanControls();
    });
    // The checkbox writes the flag and both edges at click time. Later edits of From/To reach the
    // settings only through form() when OK is pressed.
    connect(except, &QCheckBox::clicked, this, [this, from, to](bool on) {
        s_.settings.exFreq = on;
        from->setEnabled(on);
        to->setEnabled(on);
        s_.settings.exFreq1 = TextToFloat(from->text());
        s_.settings.exFreq2 = TextToFloat(to->text());
    });
    return page;
}

QWidget* TOptionsDlg::buildScanPage() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Scanning Parameters"), page);
    auto* grid = new QGridLayout(group);
    QStringList delays;
    // The delay entries are the values of kScanDelays in order, so the list index is an index into
    // that array.
    for (int d : kScanDelays) delays << QString::number(d);
    auto* mode = c_.modeLst = List(group, "ModeLst", {"Mem", "List", "A-B", "Freq"});
    auto* type = c_.typeLst = List(group, "TypeLst", {"Seek", "Time", "Carr"});
    auto* delay = c_.delayLst = List(group, "DelayLst", delays);
    const QList<std::pair<const char*, QComboBox*>> lists = {
        {"&Mode:", mode}, {"T&ype:", type}, {"&Delay:", delay}};
    // Labels take columns 0, 2 and 4 and lists take 1, 3 and 5; this is why the rows below span 6
    // columns.
    for (int i = 0; i < lists.size(); ++i) {
        auto* label = new QLabel(QLatin1String(lists[i].first), group);
        label->setBuddy(lists[i].second);
        grid->addWidget(label, 0, 2 * i);
        grid->addWidget(lists[i].second, 0, 2 * i + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Available Banks:"), group), 1, 0, 1, 6);
    auto* bankGrid = new QGridLayout;
    bankGrid->setSpacing(0);
    for (int b = 0; b < kScanBankCount; ++b) {
        auto* box = new QCheckBox(QString::number(b), group);
        box->setObjectName(QStringLiteral("Bank%1").arg(b));
        // Banks are laid out 11 to a row, and their captions count from 0.
        bankGrid->addWidget(box, b / 11, b % 11);
        c_.banks[b] = box;
    }
    grid->addLayout(bankGrid, 2, 0, 1, 6);
    outer->addWidget(group);
    outer->addStretch();
    // Mode and type changes re-run the enabling rules, which decide whether the delay list and
    // bank boxes can be used.
    connect(mode, &QComboBox::currentIndexChanged, this, [this] { enableScanControls(); });
    connect(type, &QComboBox::currentIndexChanged, this, [this] { enableScanControls(); });
    return page;
}

QWidget* TOptionsDlg::buildLogPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Each log field is limited to kLogFieldLength characters.
    form->addRow(QStringLiteral("&DXer"), c_.dxerEdit = Edit(page, "DXerEdit", kLogFieldLength));
    form->addRow(QStringLiteral("Address &1"),
                 c_.addr1Edit = Edit(page, "Addr1Edit", kLogFieldLength));
    form->addRow(QStringLiteral("Address &2"),
                 c_.addr2Edit = Edit(page, "Addr2Edit", kLogFieldLength));
    form->addRow(QStringLiteral("&Receiver"),
                 c_.rcvrEdit = Edit(page, "RcvrEdit", kLogFieldLength));
    form->addRow(QStringLiteral("&Antenna"), c_.antEdit = Edit(page, "AntEdit", kLogFieldLength));
    form->addRow(QStringLiteral("Rx &Conditions"),
                 c_.condxEdit = Edit(page, "CondxEdit", kLogFieldLength));
    return page;
}

QWidget* TOptionsDlg::buildDisplayPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* stepBtn = c_.stepBtn = Button(page, "StepBtn", QStringLiteral("&Step Size"));
    auto* brightBtn = c_.radioBrightBtn =
        Button(page, "RadioBrightBtn", QStringLiteral("LCD &Brightness"));
    auto* clockBtn = c_.radioTimeBtn =
        Button(page, "RadioTimeBtn", QStringLiteral("Set &Radio Clocks"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(stepBtn);
    buttons->addWidget(brightBtn);
    buttons->addWidget(clockBtn);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 0, 2, 1);
    grid->addWidget(
        c_.radioNameDispBox = RadioGroup(page, "RadioNameDisp", QStringLiteral("Name Mode Control"),
                                         {"Off", "On"}, 2, c_.nameDisp),
        0, 1);
    grid->addWidget(
        c_.radioBandDispBox = RadioGroup(page, "RadioBandDisp", QStringLiteral("Band Display"),
                                         {"&kHz", "&MHz"}, 2, c_.bandDisp),
        0, 2);
    grid->addWidget(c_.radioDispBox = RadioGroup(page, "RadioDisp", QStringLiteral("Display Mode"),
                                                 {"&Freq", "&Clock"}, 2, c_.radioDisp),
                    1, 1);
    grid->addWidget(
        c_.radioTimeDispBox = RadioGroup(page, "RadioTimeDisp", QStringLiteral("Clock Display"),
                                         {"&Local", "&UTC"}, 2, c_.timeDisp),
        1, 2);
    // The receiver reports neither its name mode nor its display mode, so neither group shows
    // a choice: a click sends it.
    const QString unreported = QStringLiteral(
        "The receiver does not report this setting; choose one to send it to the receiver.");
    c_.radioNameDispBox->setToolTip(unreported);
    c_.radioDispBox->setToolTip(unreported);

    auto* panel = new QGroupBox(QStringLiteral("Front Panel"), page);
    auto* panelRow = new QHBoxLayout(panel);
    auto* live = c_.liveMeterBox = new QCheckBox(QStringLiteral("Li&ve S-meter"), panel);
    live->setObjectName(QStringLiteral("LiveMeterBox"));
    live->setToolTip(
        QStringLiteral("Reads the receiver's status every 500 ms while the link is "
                       "idle, so that the meter follows the signal"));
    QStringList scales;
    for (int scale : kPanelScales) scales << QStringLiteral("%1 %").arg(scale);
    auto* scale = c_.scaleLst = List(panel, "ScaleLst", scales);
    auto* scaleLabel = new QLabel(QStringLiteral("Panel s&cale:"), panel);
    scaleLabel->setBuddy(scale);
    panelRow->addWidget(live);
    panelRow->addStretch();
    panelRow->addWidget(scaleLabel);
    panelRow->addWidget(scale);
    grid->addWidget(panel, 2, 0, 1, 3);

    // Signal history: how many days of S-meter files the live meter's record keeps.
    auto* history = new QGroupBox(QStringLiteral("Signal History"), page);
    auto* historyRow = new QHBoxLayout(history);
    auto* days = c_.signalDaysBox = new QSpinBox(history);
    days->setObjectName(QStringLiteral("SignalDaysBox"));
    days->setRange(kSignalDaysMin, kSignalDaysMax);
    days->setSuffix(QStringLiteral(" days"));
    days->setToolTip(
        QStringLiteral("Days of S-meter record kept in the SIGNAL-*.CSV files; "
                       "older days are removed"));
    auto* daysLabel = new QLabel(QStringLiteral("&Keep the S-meter record for:"), history);
    daysLabel->setBuddy(days);
    historyRow->addWidget(daysLabel);
    historyRow->addWidget(days);
    historyRow->addStretch();
    grid->addWidget(history, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);

    // The step button goes through sendDisplayCommand like the others, but "ST" is the one command
    // that passes there for any model.
    connect(stepBtn, &QPushButton::clicked, this, [this] { sendDisplayCommand("ST\r"); });
    connect(brightBtn, &QPushButton::clicked, this, [this] { sendDisplayCommand("LB\r"); });
    connect(clockBtn, &QPushButton::clicked, this, [this] { s_.receiver.SetReceiverClocks(); });
    // Name mode has no reported state: FormShow clears the group, and a click only sends the
    // choice.
    connect(c_.nameDisp, &QButtonGroup::idClicked, this, [this](int id) {
        if (!showing_) sendDisplayCommand(id == 0 ? "NI\r" : "NA\r");
    });
    // The panel's unit is updated even while the form is being filled. Only the command to the
    // receiver and the panel redraw wait until the user clicks.
    connect(c_.bandDisp, &QButtonGroup::idClicked, this, [this](int id) {
        s_.receiver.panel().FreqUnit = id == 0 ? FrequencyUnit::KHz : FrequencyUnit::MHz;
        if (showing_) return;
        s_.receiver.SetDisplayUnit();
        s_.refresh.RefreshPanel();
    });
    connect(c_.radioDisp, &QButtonGroup::idClicked, this, [this](int id) {
        if (!showing_) sendDisplayCommand(id == 0 ? "FR\r" : "TI\r");
    });
    // The clock setting is stored as id + 1 (1 local, 2 UTC); FormShow reverses this with clock -
    // 1.
    connect(c_.timeDisp, &QButtonGroup::idClicked, this, [this](int id) {
        s_.settings.clock = id + 1;
        if (!showing_) sendDisplayCommand(id == 0 ? "TL\r" : "TU\r");
    });
    return page;
}

QWidget* TOptionsDlg::buildGeneralPage() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Marking Colors"), page);
    auto* grid = new QGridLayout(group);
    c_.colorGrid = new TColorGrid(group);
    grid->addWidget(c_.colorGrid, 0, 0, 2, 1);
    auto* mark = c_.markEdit = Edit(group, "MarkEdit");
    auto* high = c_.markHighEdit = Edit(group, "MarkHighEdit");
    // The two samples are read-only and cannot take focus, so they only preview colours.
    for (QLineEdit* e : {mark, high}) {
        e->setReadOnly(true);
        e->setText(QLatin1String(kSample));
        e->setFocusPolicy(Qt::NoFocus);
    }
    grid->addWidget(new QLabel(QStringLiteral("Sample:"), group), 0, 1);
    grid->addWidget(mark, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sample:"), group), 1, 1);
    grid->addWidget(high, 1, 2);
    outer->addWidget(group);
    auto* hints = c_.hintsBox =
        new QCheckBox(QStringLiteral("Show help hints on buttons / hypertext items "), page);
    hints->setObjectName(QStringLiteral("HintsBox"));
    outer->addWidget(hints);
    outer->addStretch();
    // Every click on the grid repaints both samples and the grid itself.
    c_.colorGrid->changed = [this] { showColors(); };
    // The hints flag is written as 1 or 0 at once, not on OK.
    connect(hints, &QCheckBox::clicked, this, [this](bool on) { s_.settings.hints = on ? 1 : 0; });
    return page;
}

// --- showing

void TOptionsDlg::FormShow() {
    // Setting showing_ for the whole fill keeps signals raised by programmatic changes, such as
    // timerNo's index change, from storing timers or sending commands.
    showing_ = true;
    Settings& s = s_.settings;
    const OptionsForm f = FormFromSettings(s, s_.ini);

    c_.dxerEdit->setText(f.log.dxer);
    c_.addr1Edit->setText(f.log.addr1);
    c_.addr2Edit->setText(f.log.addr2);
    c_.rcvrEdit->setText(f.log.rcvr);
    c_.antEdit->setText(f.log.antenna);
    c_.condxEdit->setText(f.log.condx);

    // Name mode and display mode are not reported by the receiver, so both groups start with
    // nothing checked.
    Select(c_.nameDisp, -1);
    Select(c_.radioDisp, -1);
    Select(c_.timeDisp, s.clock - 1);
    Select(c_.bandDisp, s_.receiver.panel().FreqUnit == FrequencyUnit::KHz ? 0 : 1);
    c_.liveMeterBox->setChecked(f.liveMeter);
    c_.scaleLst->setCurrentIndex(f.scaleIndex);
    c_.rigctlBox->setChecked(f.rigctlEnabled);
    c_.rigctlAddressEdit->setText(f.rigctlAddress);
    c_.rigctlPortEdit->setText(f.rigctlPortText);
    c_.rigctlAllowEdit->setText(f.rigctlAllow);
    c_.signalDaysBox->setValue(f.signalDays);

    Select(c_.timeOffset, f.negative ? 1 : 0);
    c_.hourLst->setCurrentIndex(f.hourIndex);
    c_.minLst->setCurrentIndex(f.minuteIndex);
    Select(c_.localTime, f.localIndex);

    // While showing_ is set, the index-change handler returns early, and nothing fires at all if
    // the index is already 0. That is why timer 0 is shown explicitly.
    c_.timerNo->setCurrentIndex(0);
    showTimer(0);

    Select(c_.radioGrp, f.radioIndex);
    Select(c_.antPort, f.antennaIndex);
    c_.hfStepE->setText(f.hfStepText);
    c_.vhfStepE->setText(f.vhfStepText);
    c_.fromFreq->setText(f.fromText);
    c_.toFreq->setText(f.toText);
    c_.exceptBox->setChecked(f.exceptOn);
    c_.fromFreq->setEnabled(f.exceptOn);
    c_.toFreq->setEnabled(f.exceptOn);

    Select(c_.rxPort, f.port);
    c_.charEdit->setText(f.charText);
    c_.ioEdit->setText(f.ioText);
    c_.lineEdit->setText(f.lineText);
    Select(c_.commsMethod, f.method);
    c_.charEdit->setEnabled(f.method != 1);
    // The device list is rebuilt on every show. Item data keeps the bare path, and the text adds
    // the description when there is one; form() relies on this to map a chosen entry back to its
    // path.
    c_.deviceBox->clear();
    if (s_.devices) {
        for (const SerialDeviceChoice& d : s_.devices()) {
            c_.deviceBox->addItem(d.path, d.path);
            c_.deviceBox->setItemData(c_.deviceBox->count() - 1, d.description, Qt::ToolTipRole);
            if (!d.description.isEmpty())
                c_.deviceBox->setItemText(c_.deviceBox->count() - 1,
                                          d.path + QStringLiteral("  (") + d.description + ')');
        }
    }
    // Called after the list is filled, so that findData can match the stored path to an entry.
    showDevice();

    c_.modeLst->setCurrentIndex(f.modeIndex);
    c_.typeLst->setCurrentIndex(f.typeIndex);
    c_.delayLst->setCurrentIndex(f.delayIndex);
    for (int b = 0; b < kScanBankCount; ++b) c_.banks[b]->setChecked(f.banks[b]);
    // Enabling runs after the mode, type and model have all been set, because the rules read all
    // three.
    enableScanControls();
    enableDisplayControls();

    // The grid's foreground is the highlight index and its background the mark index; form() maps
    // them back the same way.
    c_.colorGrid->foreground = f.highIndex;
    c_.colorGrid->background = f.markIndex;
    showColors();
    c_.hintsBox->setChecked(f.hints);
    showing_ = false;
}

void TOptionsDlg::showDevice() {
    // checkedId is -1 when no port is checked, giving port 0. The device is then empty and the box
    // is disabled.
    const int port = c_.rxPort->checkedId() + 1;
    const QString device = port >= 1 ? DevicePathFor(s_.ini, port) : QString();
    const int index = c_.deviceBox->findData(device);
    if (index >= 0) {
        c_.deviceBox->setCurrentIndex(index);
    } else {
        c_.deviceBox->setCurrentIndex(-1);
    }
    // The edit text is set to the bare path even when a described entry matched, so an unchanged
    // field reads back as the path in form().
    c_.deviceBox->setEditText(device);
    c_.deviceBox->setEnabled(port >= 1);
}

// Out-of-range indexes are ignored. showing_ is saved and restored rather than cleared, because
// FormShow calls this while it is already set.
void TOptionsDlg::showTimer(int index) {
    if (index < 0 || index >= kTimerCount) return;
    const bool wasShowing = showing_;
    showing_ = true;
    shownTimer_ = index;
    const TimerEntry& t = s_.settings.timers[index];
    c_.setBox->setChecked(t.set);
    // An unset time is stored as four blanks; shown as such they would fill the field, and the
    // digits typed after them would be cut off.
    c_.timeEdit->setText(t.time.trimmed());
    // Frequencies are right-aligned to width 8, with 5 decimals for MHz and 2 for kHz. For
    // example, 9.58 MHz shows as " 9.58000" and 9580 kHz as " 9580.00".
    c_.freqEdit->setText(QStringLiteral("%1").arg(t.frequency, 8, 'f', t.units == 1 ? 5 : 2));
    Select(c_.units, t.units);
    for (int i = 0; i < kTimerDaysCount; ++i) {
        // Boxes 0..6 use kTimerSunday shifted right by their index, and box 7 uses kTimerDaily;
        // storeTimer builds the mask the same way.
        const quint8 bit = i == 7 ? kTimerDaily : quint8(kTimerSunday >> i);
        c_.days[i]->setChecked(t.days & bit);
    }
    c_.notesEdit->setText(t.notes);
    showing_ = wasShowing;
}

void TOptionsDlg::storeTimer() {
    // Does nothing while the form is being filled, so values put in by showTimer are never written
    // back as edits. It always writes to shownTimer_, not to the list's current index.
    if (showing_) return;
    TimerEntry& t = s_.settings.timers[shownTimer_];
    t.set = c_.setBox->isChecked();
    t.time = TimerTimeFromText(c_.timeEdit->text());
    // Only the first 8 characters after trimming are parsed; for example, "14.2300000" becomes
    // "14.23000".
    t.frequency = TextToFloat(c_.freqEdit->text().trimmed().left(8));
    // When no unit is checked, the stored unit is kept.
    if (c_.units->checkedId() >= 0) t.units = c_.units->checkedId();
    quint8 days = 0;
    for (int i = 0; i < kTimerDaysCount; ++i)
        if (c_.days[i]->isChecked()) days |= i == 7 ? kTimerDaily : quint8(kTimerSunday >> i);
    t.days = days;
    // Notes are trimmed and then cut to kTimerNotesLength, matching the edit's limit.
    t.notes = c_.notesEdit->text().trimmed().left(kTimerNotesLength);
}

void TOptionsDlg::enableScanControls() {
    const int mode = c_.modeLst->currentIndex();
    const int type = c_.typeLst->currentIndex();
    // The delay list applies only to type index 1 ("Time").
    c_.delayLst->setEnabled(type == 1);
    // Banks can be chosen only in mode index 1 ("List"). Banks 0..9 are open to both models, and
    // banks from 10 up only to the R8A.
    for (int b = 0; b < kScanBankCount; ++b)
        c_.banks[b]->setEnabled(mode == 1 && (b < 10 || s_.settings.radio == ReceiverModel::R8A));
}

void TOptionsDlg::enableDisplayControls() {
    // Enables the four display groups and the brightness and clock buttons only for the R8A; the
    // step size button stays enabled.
    const bool r8a = s_.settings.radio == ReceiverModel::R8A;
    for (QWidget* w :
         std::initializer_list<QWidget*>{c_.radioNameDispBox, c_.radioBandDispBox, c_.radioDispBox,
                                         c_.radioTimeDispBox, c_.radioBrightBtn, c_.radioTimeBtn})
        w->setEnabled(r8a);
}

void TOptionsDlg::showColors() {
    auto paint = [](QWidget* edit, qint32 rgb) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, ColorOf(rgb));
        edit->setPalette(p);
    };
    auto* mark = c_.markEdit;
    auto* high = c_.markHighEdit;
    // The mark sample sits on the dialog's button colour and the highlight sample on its highlight
    // colour. Their text takes the grid's background and foreground colours respectively.
    QPalette base = mark->palette();
    base.setColor(QPalette::Base, palette().color(QPalette::Button));
    mark->setPalette(base);
    QPalette selected = high->palette();
    selected.setColor(QPalette::Base, palette().color(QPalette::Highlight));
    high->setPalette(selected);
    paint(mark, kMarkColors[c_.colorGrid->background]);
    paint(high, kMarkColors[c_.colorGrid->foreground]);
    c_.colorGrid->update();
}

void TOptionsDlg::sendDisplayCommand(const char* text) {
    // "ST" is sent for any model; every other display command is dropped unless the model is R8A.
    if (QByteArray(text) != "ST\r" && s_.settings.radio != ReceiverModel::R8A) return;
    s_.receiver.Send(QByteArray(text), 2);
}

void TOptionsDlg::portSetup() {
    // A failure to start the companion program is reported only in an error box; the dialog stays
    // as it is.
    if (!s_.starter.start(CompanionProgram(QStringLiteral("comdeck")), {}))
        s_.dialogs.messageBox(BoxKind::Error,
                              QStringLiteral("The serial port settings program comdeck could not "
                                             "be started. Check that it is installed beside "
                                             "this program."));
}

void TOptionsDlg::setTime() {
    // With no finder callback, or when no program is found or it fails to start, the same
    // information box with the manual command is shown.
    const std::optional<DateTimeProgram> program =
        s_.dateTimeProgram ? s_.dateTimeProgram() : std::nullopt;
    if (program && s_.starter.start(program->program, program->arguments)) return;
    s_.dialogs.messageBox(BoxKind::Information, QString::fromLatin1(kNoDateTimeProgram));
}

// --- reading and closing

OptionsForm TOptionsDlg::form() const {
    OptionsForm f;
    // checkedId and currentIndex give -1 where nothing is chosen; TakeOk receives these as they
    // are.
    f.port = c_.rxPort->checkedId();
    f.method = c_.commsMethod->checkedId();
    f.ioText = c_.ioEdit->text();
    f.charText = c_.charEdit->text();
    f.lineText = c_.lineEdit->text();
    // The device is taken from the edit text, so a typed path and a chosen entry are both read the
    // same way.
    f.device = c_.deviceBox->currentText().trimmed();
    // A chosen list entry shows its description; the device is the entry's path.
    const int chosen = c_.deviceBox->findText(f.device);
    if (chosen >= 0) f.device = c_.deviceBox->itemData(chosen).toString();
    f.negative = c_.timeOffset->checkedId() == 1;
    f.hourIndex = c_.hourLst->currentIndex();
    f.minuteIndex = c_.minLst->currentIndex();
    f.localIndex = c_.localTime->checkedId();
    f.radioIndex = c_.radioGrp->checkedId();
    f.antennaIndex = c_.antPort->checkedId();
    f.hfStepText = c_.hfStepE->text();
    f.vhfStepText = c_.vhfStepE->text();
    f.exceptOn = c_.exceptBox->isChecked();
    f.fromText = c_.fromFreq->text();
    f.toText = c_.toFreq->text();
    f.modeIndex = c_.modeLst->currentIndex();
    f.typeIndex = c_.typeLst->currentIndex();
    f.delayIndex = c_.delayLst->currentIndex();
    for (int b = 0; b < kScanBankCount; ++b) f.banks[b] = c_.banks[b]->isChecked();
    f.log = {c_.dxerEdit->text(), c_.addr1Edit->text(), c_.addr2Edit->text(),
             c_.rcvrEdit->text(), c_.antEdit->text(),   c_.condxEdit->text()};
    f.liveMeter = c_.liveMeterBox->isChecked();
    // The scale index is clamped so that an unchosen list gives 0, not -1.
    f.scaleIndex = std::max(0, c_.scaleLst->currentIndex());
    f.rigctlEnabled = c_.rigctlBox->isChecked();
    f.rigctlAddress = c_.rigctlAddressEdit->text().trimmed();
    f.rigctlPortText = c_.rigctlPortEdit->text();
    f.rigctlAllow = c_.rigctlAllowEdit->text();
    // Validity is worked out here, next to the raw text. The allow list counts as valid only if
    // every entry passes ValidRigAddress with its second argument true; an empty list counts as
    // valid.
    f.rigctlAddressValid = ValidRigAddress(f.rigctlAddress);
    const QStringList allowed = RigAllowList(f.rigctlAllow);
    f.rigctlAllowValid = std::all_of(allowed.cbegin(), allowed.cend(), [](const QString& entry) {
        return ValidRigAddress(entry, true);
    });
    f.signalDays = c_.signalDaysBox->value();
    f.markIndex = c_.colorGrid->background;
    f.highIndex = c_.colorGrid->foreground;
    f.hints = c_.hintsBox->isChecked();
    return f;
}

void TOptionsDlg::setPage(int page) {
    // Any index outside 0..kOptionsPageCount-1 falls back to the first page.
    if (page < 0 || page >= kOptionsPageCount) page = 0;
    c_.pages->setCurrentIndex(page);
    QWidget* focus = nullptr;
    // Only the Timers, Scan and Log pages move focus to a chosen control; other pages keep Qt's
    // own focus.
    switch (OptionsPage(page)) {
        case OptionsPage::Timers:
            focus = c_.timerNo;
            break;
        case OptionsPage::Scan:
            focus = c_.modeLst;
            break;
        case OptionsPage::Log:
            focus = c_.dxerEdit;
            break;
        default:
            break;
    }
    if (focus) focus->setFocus();
}

int TOptionsDlg::page() const {
    return c_.pages->currentIndex();
}

void TOptionsDlg::showError(const OptionsError& error) {
    // Switches to the page that holds the faulty value before showing the message below the
    // dialog.
    setPage(int(error.page));
    s_.dialogs.placedBox(BoxKind::Error, error.message, BoxPlace::BelowOwner);
}

bool TOptionsDlg::OKBtnClick() {
    // Stores a timer edit that has not yet been finished, but only when the Timers page is
    // showing.
    if (c_.pages->currentIndex() == int(OptionsPage::Timers)) storeTimer();
    const OptionsForm f = form();
    // The old scale is read before TakeOk, which may change panelScale in the settings.
    const int oldScale = s_.settings.panelScale;
    // On a validation error the dialog stays open and false is returned. Settings changed by
    // earlier click handlers are not undone.
    if (const std::optional<OptionsError> error = TakeOk(f, s_.settings)) {
        showError(*error);
        return false;
    }
    // A failed write is reported, but closing carries on, since the settings in memory already
    // hold the new values.
    if (const Result written = WriteOk(f, s_.settings, s_.ini); !written)
        s_.dialogs.messageBox(BoxKind::Error, written.reason());

    // The new port, method, address and pacing apply from a new opening. A link whose last
    // opening failed is tried again too, so that a corrected device takes effect at once.
    SerialLink& link = s_.receiver.link();
    // Only a link that is open, or whose handle state is OpenError::Open, is closed and opened
    // again; any other link is left as it is.
    const bool reopen = link.state().isOpen() || link.state().portHandle == OpenError::Open;
    if (reopen) {
        link.CloseLink();
        link.OpenLink();
    }
    QString problem = DeviceProblem(f.device);
    // The busy message is used only when the device check found nothing wrong and yet the reopened
    // link is still closed.
    if (problem.isEmpty() && reopen && !link.state().isOpen()) problem = DeviceBusyText(f.device);
    if (!problem.isEmpty()) s_.dialogs.messageBox(BoxKind::Information, problem);
    // A new scale goes to every window at once; where it cannot, it asks for a restart.
    bool restart = false;
    // The rescale hook is called only when the scale changed and a hook exists. Its false result,
    // or a missing hook, leads to the restart question or notice below.
    const bool rescaled =
        s_.settings.panelScale != oldScale && s_.rescale && s_.rescale(s_.settings.panelScale);
    if (s_.settings.panelScale != oldScale && !rescaled) {
        if (s_.restart)
            restart = s_.dialogs.messageBox(BoxKind::Confirm,
                                            QString::fromLatin1(kRestartForScale)) == Answer::Yes;
        else
            s_.dialogs.messageBox(BoxKind::Information,
                                  QStringLiteral("The panel scale of %1 % takes effect when the "
                                                 "program is started again.")
                                      .arg(s_.settings.panelScale));
    }
    // The dialog is accepted before any restart runs, so it is closed first.
    accept();
    if (restart) s_.restart();
    return true;
}

bool TOptionsDlg::CancelBtnClick() {
    // The shown timer is stored first so that CancelCheck sees the current edits. Values already
    // written by click handlers stay in the settings after cancelling.
    storeTimer();
    // If CancelCheck reports a problem, the dialog stays open on the page concerned.
    if (const std::optional<OptionsError> error = CancelCheck(s_.settings)) {
        showError(*error);
        return false;
    }
    QDialog::reject();
    return true;
}

// Escape and window close also go through CancelBtnClick, so its check cannot be bypassed.
void TOptionsDlg::reject() {
    CancelBtnClick();
}

// The form is filled before the page is chosen, so setPage focuses controls that already hold
// their values. Returns true only when OK closed the dialog.
bool TOptionsDlg::Execute(int page) {
    FormShow();
    setPage(page);
    return exec() == QDialog::Accepted;
}

void TOptionsDlg::showEvent(QShowEvent* event) {
    // The dialog is centred in the screen's available area each time it is shown; with no screen,
    // Qt's placement is kept.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

}  // namespace orvane
