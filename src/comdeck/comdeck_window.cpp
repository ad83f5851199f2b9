/*
 * Builds the serial-port dialog, fills it from the two profiles and writes the shown values back
 * when OK is pressed. The constructor sets the font and size, CreateControls lays out and wires
 * the widgets, and FormCreate shows the driver and the first port. Choosing a port runs
 * cb_port_numChange, which reads that port through ReadPort and puts it into the boxes with
 * ShowPort. On OK, ShownValues gathers the boxes back, and ComposeEntries and PlannedWrites turn
 * them into six writes for PerformWrites. A clash value that is no whole number is reported in a
 * message box, which waits for showEvent if the window is not up yet.
 */
#include "comdeck/comdeck_window.h"

#include "comdeck/comdeck_texts.h"
#include "comdeck/typing_limit.h"
#include "platform/screen_reader_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace orvane::comdeck {

namespace {

// The window's inside; with a title bar and frame it is 435 x 237 on the screen.
constexpr QSize kClientSize(427, 210);
// Height in pixels of each row in a drop-down list; FixedRowHeight uses it in place of the style's
// own row height.
constexpr int kRowHeight = 13;
// Every push button gets this size, and MakeButton places only its top-left corner.
constexpr QSize kButtonSize(79, 25);

// Gives the rows of a list box's drop-down list a fixed height.
class FixedRowHeight final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the width the base delegate computes for the item and replaces only the height, so
    // long items still get their full width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }
};

// The constructor sets this font on the dialog, so each control created afterwards inherits it
// unless it sets its own.
QFont PanelFont() {
    QFont font;
    // The classic face first, then faces of the same narrow build that Linux systems carry.
    font.setFamilies({QStringLiteral("Helv"), QStringLiteral("MS Sans Serif"),
                      QStringLiteral("Helvetica"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    // If none of the listed families is installed, this hint lets Qt fall back to some sans serif
    // face.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

// Only the position is given; adjustSize then sizes the label to its text in the inherited font.
// The label is a child of parent, so Qt deletes it with the window.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->adjustSize();
    return label;
}

// Right-aligned within a fixed rectangle, so the label's text ends against the control placed just
// to its right, whatever the text's width.
QLabel* MakeRightLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

// A drop-down list without typing.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, QRect place) {
    // The delegate is given the box as its QObject parent because setItemDelegate does not take
    // ownership; the box then deletes it.
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setItemDelegate(new FixedRowHeight(box));
    box->setGeometry(place);
    return box;
}

// A list box the user may also type into, up to its typing limit.
QComboBox* MakeEditableList(QWidget* parent, const char* name, const QStringList& items,
                            QRect place, int rows, int typingLimit) {
    QComboBox* box = MakeList(parent, name, items, place);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes an item
    box->setCompleter(nullptr);                 // and is never completed to one
    // rows caps the rows the drop-down shows before it scrolls; the rate list passes 14, its item
    // count, so it shows every item.
    box->setMaxVisibleItems(rows);
    // lineEdit() exists only once the box is editable, so this must come after setEditable(true).
    TypingLimit::Apply(box->lineEdit(), typingLimit);
    return box;
}

// A plain text box with no list; its typing limit is set the same way as for an editable list.
QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect place, int typingLimit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    TypingLimit::Apply(edit, typingLimit);
    return edit;
}

// A sunken horizontal line two pixels high that separates the groups of controls.
void MakeBevel(QWidget* parent, const char* name, QRect place) {
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        QStyle::StandardPixmap picture, QPoint at) {
    // The icon comes from the window's current style, so it follows the style in use.
    auto* button = new QPushButton(parent->style()->standardIcon(picture), text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(at, kButtonSize));
    return button;
}

// Shows a text in a box used by its text; the item of the same text, if any, is selected.
void ShowText(QComboBox* box, const QString& text) {
    // findText matches exactly and with case, and gives -1 when nothing matches, which clears the
    // selection. Setting the index first and the text second makes the shown text win. Example:
    // rate "9600" selects the item "9600"; the single blank that stands for an absent key selects
    // nothing and shows one blank.
    box->setCurrentIndex(box->findText(text));
    TypingLimit::Show(box->lineEdit(), text);
}

// Shows a choice in a box used by its selected item; an item's text also goes through the
// typing limit, which drops back after a longer text shown before.
void ShowChoice(QComboBox* box, const Choice& choice) {
    // An item of -1 clears the selection, and the choice's own text is shown instead; parity
    // {NoItem, " "} shows a single blank.
    box->setCurrentIndex(choice.item);
    TypingLimit::Show(box->lineEdit(), choice.item < 0 ? choice.text : box->itemText(choice.item));
}

// Only the item is filled in; OK turns parity, flow and clash back into file values from the item
// alone.
Choice ShownChoice(const QComboBox* box, const QStringList& items) {
    return {ShownItem(items, box->currentIndex(), box->currentText()), {}};
}

}  // namespace

// The font is set before CreateControls because each label measures itself in the font it has when
// it is created. CreateControls must run before FormCreate, which fills the controls it makes. The
// flags give no maximise button, and the fixed size keeps the window from being resized.
TComDeck1::TComDeck1(Profile& winIni, Profile& systemIni, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), winIni_(winIni), systemIni_(systemIni), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ComDeck1"));
    setWindowTitle(text::kTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PanelFont());
    setFixedSize(kClientSize);
    CreateControls();
    FormCreate();
}

void TComDeck1::CreateControls() {
    // Created left to right and top to bottom, which is also the tab order.
    QLabel* l_port_num =
        MakeRightLabel(this, "l_port_num", QStringLiteral("Comm Port"), {14, 20, 61, 13});
    // The box's index 0 to 7 stands for COM1 to COM8; SelectedPort adds one.
    c_.cb_port_num = MakeList(this, "cb_port_num", kPortItems, {82, 16, 51, 21});
    QLabel* l_port_driver =
        MakeRightLabel(this, "l_port_driver", QStringLiteral("16-bit Driver"), {164, 20, 71, 13});
    // Strings of the program hold at most 255 characters.
    c_.e_port_driver = MakeEdit(this, "e_port_driver", {241, 16, 155, 20}, 255);
    // Separator between the port and driver row and the line settings.
    MakeBevel(this, "Bevel1", {2, 50, 423, 2});

    MakeLabel(this, "l_port_set", QStringLiteral("Settings:"), {4, 59});
    QLabel* l_port_speed = MakeLabel(this, "l_port_speed", QStringLiteral("Rate"), {100, 59});
    // The last two arguments are the visible drop-down rows and the typing limit. Each limit
    // matches the longest item of its list: 6 for "115200", 5 for "Space", 1 for a bit count, 3
    // for "1.5", 8 for "Xon/Xoff", 1 for an IRQ, 5 for "Delay".
    c_.cb_port_speed = MakeEditableList(this, "cb_port_speed", kRateItems, {80, 79, 69, 21}, 14, 6);
    QLabel* l_port_parity = MakeLabel(this, "l_port_parity", QStringLiteral("Parity"), {168, 59});
    c_.cb_port_parity =
        MakeEditableList(this, "cb_port_parity", kParityItems, {154, 79, 61, 21}, 6, 5);
    QLabel* l_port_bits = MakeLabel(this, "l_port_bits", QStringLiteral("Bits"), {228, 59});
    c_.cb_port_bits = MakeEditableList(this, "cb_port_bits", kBitsItems, {220, 79, 39, 21}, 6, 1);
    QLabel* l_port_stop = MakeLabel(this, "l_port_stop", QStringLiteral("Stop"), {274, 59});
    c_.cb_port_stop = MakeEditableList(this, "cb_port_stop", kStopItems, {264, 79, 46, 21}, 4, 3);
    QLabel* l_port_flow = MakeLabel(this, "l_port_flow", QStringLiteral("Flow Control"), {320, 59});
    c_.cb_port_flow = MakeEditableList(this, "cb_port_flow", kFlowItems, {315, 79, 81, 21}, 4, 8);
    MakeBevel(this, "Bevel2", {2, 110, 423, 2});

    MakeLabel(this, "l_advanced", QStringLiteral("Advanced Settings:"), {4, 118});
    QLabel* l_port_IRQ = MakeLabel(this, "l_port_IRQ", QStringLiteral("IRQ"), {143, 118});
    c_.cb_port_IRQ = MakeEditableList(this, "cb_port_IRQ", kIrqItems, {136, 140, 37, 21}, 5, 1);
    QLabel* l_port_address =
        MakeLabel(this, "l_port_address", QStringLiteral("Address"), {190, 118});
    // Four characters, the length of a base address typed without a prefix.
    c_.e_port_address = MakeEdit(this, "e_port_address", {194, 140, 39, 20}, 4);
    QLabel* l_port_clash = MakeLabel(this, "l_port_clash", QStringLiteral("Clashing"), {259, 118});
    c_.cb_port_clash =
        MakeEditableList(this, "cb_port_clash", kClashItems, {252, 140, 63, 21}, 4, 5);
    QLabel* l_port_fifo = MakeLabel(this, "l_port_fifo", QStringLiteral("FIFO Buffer"), {331, 118});
    // The check box has no text of its own; its caption is the separate label, which is why it is
    // also in the list named for a screen reader below.
    c_.cbx_port_fifo = new QCheckBox(this);
    c_.cbx_port_fifo->setObjectName(QStringLiteral("cbx_port_fifo"));
    c_.cbx_port_fifo->setGeometry(354, 142, 17, 19);
    MakeBevel(this, "Bevel3", {4, 172, 423, 2});
    // Each control is named after its label for a screen reader.
    const std::pair<QWidget*, QLabel*> labelled[] = {
        {c_.cb_port_num, l_port_num},        {c_.e_port_driver, l_port_driver},
        {c_.cb_port_speed, l_port_speed},    {c_.cb_port_parity, l_port_parity},
        {c_.cb_port_bits, l_port_bits},      {c_.cb_port_stop, l_port_stop},
        {c_.cb_port_flow, l_port_flow},      {c_.cb_port_IRQ, l_port_IRQ},
        {c_.e_port_address, l_port_address}, {c_.cb_port_clash, l_port_clash},
        {c_.cbx_port_fifo, l_port_fifo},
    };
    // All eleven labelled controls are named here; the three buttons carry their own text and are
    // not in the list.
    for (const auto& [control, label] : labelled) NameAfterLabel(control, label);

    c_.b_ok = MakeButton(this, "b_ok", QStringLiteral("OK"), QStyle::SP_DialogOkButton, {186, 180});
    c_.b_cancel = MakeButton(this, "b_cancel", QStringLiteral("Cancel"),
                             QStyle::SP_DialogCancelButton, {266, 180});
    c_.b_help =
        MakeButton(this, "b_help", QStringLiteral("Help"), QStyle::SP_DialogHelpButton, {346, 180});
    // As the dialog's default button, OK is pressed when Enter is hit in any box.
    c_.b_ok->setDefault(true);

    // The first addItems already made index 0 current before this connection existed, so
    // FormCreate's setCurrentIndex(0) changes nothing and emits no signal; that is why FormCreate
    // calls the slot itself.
    connect(c_.cb_port_num, &QComboBox::currentIndexChanged, this, &TComDeck1::cb_port_numChange);
    connect(c_.b_ok, &QPushButton::clicked, this, &TComDeck1::b_okClick);
    connect(c_.b_cancel, &QPushButton::clicked, this, &TComDeck1::b_cancelClick);
    connect(c_.b_help, &QPushButton::clicked, this, &TComDeck1::b_helpClick);
}

void TComDeck1::FormCreate() {
    // The driver is read once, because comm.drv in [boot] is one key shared by every port;
    // switching ports leaves it as the user set it.
    TypingLimit::Show(c_.e_port_driver, ReadDriver(systemIni_));
    c_.cb_port_num->setCurrentIndex(0);
    // Shows COM1 and, if its clash value is unreadable, queues the message, since the window is
    // not visible yet.
    cb_port_numChange();
}

void TComDeck1::cb_port_numChange() {
    // The port is read again from the profiles each time, so edits made to the previously shown
    // port and not confirmed with OK are not kept.
    const PortReading reading = ReadPort(winIni_, systemIni_, SelectedPort());
    ShowPort(reading);
    if (reading.unreadableClash) ReportUnreadableClash(*reading.unreadableClash);
}

// Fills every box except the driver, which FormCreate shows once for all ports.
void TComDeck1::ShowPort(const PortReading& reading) {
    const PortValues& v = reading.values;
    ShowText(c_.cb_port_speed, v.rate);
    ShowChoice(c_.cb_port_parity, v.parity);
    ShowText(c_.cb_port_bits, v.bits);
    ShowText(c_.cb_port_stop, v.stop);
    ShowChoice(c_.cb_port_flow, v.flow);
    ShowText(c_.cb_port_IRQ, v.irq);
    // The address box is a plain line edit, so it goes through the typing limit directly to
    // stretch for a longer value read from the file.
    TypingLimit::Show(c_.e_port_address, v.address);
    ShowChoice(c_.cb_port_clash, v.clash);
    c_.cbx_port_fifo->setChecked(v.fifo);
}

// Boxes used by their text return whatever they show, typed text included; parity, flow and clash
// are mapped back to an item by ShownItem, so typing "none" still counts as the None item.
PortValues TComDeck1::ShownValues() const {
    PortValues v;
    v.rate = c_.cb_port_speed->currentText();
    v.parity = ShownChoice(c_.cb_port_parity, kParityItems);
    v.bits = c_.cb_port_bits->currentText();
    v.stop = c_.cb_port_stop->currentText();
    v.flow = ShownChoice(c_.cb_port_flow, kFlowItems);
    v.irq = c_.cb_port_IRQ->currentText();
    v.address = c_.e_port_address->text();
    v.clash = ShownChoice(c_.cb_port_clash, kClashItems);
    v.fifo = c_.cbx_port_fifo->isChecked();
    return v;
}

int TComDeck1::SelectedPort() const {
    // Index 0 gives port 1, which PortName turns into "COM1".
    return c_.cb_port_num->currentIndex() + 1;
}

void TComDeck1::ReportUnreadableClash(const QString& value) {
    // While the window is being created the message waits until the window is up.
    if (!isVisible()) {
        // Kept instead of shown, because a message box raised before the window is visible would
        // have no window on screen to belong to.
        pendingClashMessage_ = text::NotAnInteger(value);
        return;
    }
    dialogs_.messageBox(BoxKind::Error, text::NotAnInteger(value), text::kTitle);
}

// Shows the message held back during construction, at most once.
void TComDeck1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!pendingClashMessage_) return;
    // The zero-delay timer runs after this event returns, so the box opens over a window that is
    // already on screen. std::exchange empties the slot first, so a later show event, such as a
    // restore after minimising, finds nothing and shows no box again.
    QTimer::singleShot(0, this, [this] {
        if (const auto message = std::exchange(pendingClashMessage_, std::nullopt))
            dialogs_.messageBox(BoxKind::Error, *message, text::kTitle);
    });
}

void TComDeck1::b_okClick() {
    // Any answer other than Yes leaves both files untouched.
    if (dialogs_.messageBox(BoxKind::Confirm, text::kConfirm, text::kConfirmCaption) != Answer::Yes)
        return;
    const QList<ProfileWrite> writes =
        PlannedWrites(SelectedPort(), ComposeEntries(c_.e_port_driver->text(), ShownValues()));
    // PerformWrites stops at the first failure, so the writes before it stay made and the ones
    // after it are not attempted.
    const int failed = PerformWrites(winIni_, systemIni_, writes);
    if (failed >= 0) {
        // The window stays open: the user may make the file writable and press OK again.
        const ProfileWrite& w = writes.at(failed);
        // The message names the section, the key and the file of the write that failed, so the
        // user knows which file to fix.
        dialogs_.messageBox(BoxKind::Error, text::WriteFailed(w.section, w.key, FileLabel(w.file)),
                            text::kTitle);
        return;
    }
    // accept emits finished, which main connects to quitting the application.
    accept();
}

void TComDeck1::b_cancelClick() {
    // Closes without writing; like accept, it ends the program through finished.
    reject();
}

void TComDeck1::b_helpClick() {
    // Help is a plain information box; the window stays open behind it.
    dialogs_.messageBox(BoxKind::Information, text::kHelp, text::kHelpCaption);
}

QString TComDeck1::FileLabel(IniFile file) const {
    // Chooses the profile that the write went to.
    const Profile& profile = file == IniFile::Win ? winIni_ : systemIni_;
    // A profile backed by a file is named by its full path.
    if (const auto* onFile = dynamic_cast<const FileProfile*>(&profile)) return onFile->path();
    // Any other kind of profile falls back to the file's plain name.
    return file == IniFile::Win ? QStringLiteral("WIN.INI") : QStringLiteral("SYSTEM.INI");
}

}  // namespace orvane::comdeck
