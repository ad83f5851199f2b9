/*
 * Sets up a settings file in a scoped work folder, builds the program state and main window on a
 * simulated receiver port, and lets tests drive the panel and read back what the port received.
 * Every constructor ends in start. formShow stops the poll timer, so fake time only moves through
 * settle and tick. commands and clear both settle first, so the simulator has caught up with the
 * fake clock before its transcript is read or emptied.
 */
#include "panel_on_simulator.h"

#include "controls/ov_switch_button.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace orvane::test {

// The device is always named as COM1. moreOptions lands at the end of the [OPTIONS] section, just
// before [PORTS].
QByteArray SettingsFileText(int radio, const QByteArray& device, const QByteArray& moreOptions) {
    return "[OPTIONS]\r\nRADIO=" + QByteArray::number(radio) +
           "\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n" + moreOptions +
           "[PORTS]\r\nCOM1=" + device + "\r\n";
}

// Each character presses one panel button: a digit, '.', '\b' for backspace or '\r' for Enter. Any
// other character fails at that key with its character code, and the remaining keys are not
// pressed.
void ClickKeys(TFacePlate& window, const char* keys) {
    const PanelControls& c = window.panelControls();
    for (const char* k = keys; *k; ++k) {
        QPushButton* button = nullptr;
        if (*k >= '0' && *k <= '9')
            button = c.digits[*k - '0'];
        else if (*k == '.')
            button = c.point;
        else if (*k == '\b')
            button = c.backspace;
        else if (*k == '\r')
            button = c.enter;
        ASSERT_NE(button, nullptr) << "no key " << int(*k);
        button->click();
    }
}

PanelOnSimulator::PanelOnSimulator(int radio, const QByteArray& moreOptions)
    : PanelOnSimulator(radio, moreOptions, true) {}

// Radio 1 gets the "sim:r8" device and any other number "sim:r8a". With formShow false, the caller
// runs formShow itself, for example after showing the window.
PanelOnSimulator::PanelOnSimulator(int radio, const QByteArray& moreOptions, bool formShow)
    : device(radio == 1 ? "sim:r8" : "sim:r8a") {
    start(SettingsFileText(radio, device, moreOptions), formShow);
}

PanelOnSimulator::PanelOnSimulator(const CustomSettings& settings) : device(settings.device) {
    start(settings.text, true);
}

// The settings file is written before the state is built, and audio and speaker point at the
// fixture's own members before the window is made from that state.
void PanelOnSimulator::start(const QByteArray& settingsText, bool formShow) {
    dir.write(QStringLiteral("ORVSET.INI"), settingsText);
    state = std::make_unique<ProgramState>(clock, ports.factory);
    state->audio = &audio;
    state->speaker = &speaker;
    window = std::make_unique<TFacePlate>(*state, dialogs);
    if (formShow) this->formShow();
}

void PanelOnSimulator::formShow() {
    window->FormShow();
    window->pollTimer()->stop();
    // The test folder holds no schedule database; the box saying so is not what these tests
    // look at.
    dialogs.clear();
}

// Fake time moves 20 ms on each call, so repeated calls keep pushing the clock forward.
void PanelOnSimulator::settle() {
    clock.advance(20);
    sim().bytesAvailable();  // brings the line up to the clock's time
}

void PanelOnSimulator::clear() {
    settle();
    sim().clearTranscript();
}

// One polling step: 100 ms of fake time, then one direct call of the window's Timer2Timer handler.
void PanelOnSimulator::tick() {
    clock.advance(100);
    window->Timer2Timer();
}

// The window goes first, before the state and dialogs it was built from are destroyed.
PanelOnSimulator::~PanelOnSimulator() {
    window.reset();
}

SimSerialPort& PanelOnSimulator::sim() {
    return ports.factory.simulator(QString::fromLatin1(device));
}

// Only Command entries are kept, in the order sent; other transcript entries are skipped.
QList<QByteArray> PanelOnSimulator::commands() {
    settle();
    QList<QByteArray> out;
    for (const sim::TranscriptEntry& e : sim().transcript())
        if (e.kind == sim::TranscriptEntry::Kind::Command) out << e.bytes;
    return out;
}

// A missing or non-label widget gives placeholder text carrying the item's number, so the calling
// comparison fails with a readable value.
QString PanelOnSimulator::label(PanelItem item) const {
    const auto* l = qobject_cast<QLabel*>(widget(item));
    return l ? l->text() : QStringLiteral("<no label %1>").arg(static_cast<int>(item));
}

// A negative field in a Want means it is not checked. A menu item can only be checked for enabled
// and checked; asking it for visible or index fails.
void PanelOnSimulator::expect(const QList<Want>& wants) const {
    for (const Want& w : wants) {
        const PanelTarget target = w.what.item ? window->panelTarget(*w.what.item) : PanelTarget{};
        const QAction* a = target.item;
        const QWidget* c = w.what.item ? target.widget : w.what.widget;
        SCOPED_TRACE((a   ? a->objectName()
                      : c ? c->objectName()
                          : QStringLiteral("?"))
                         .toStdString());
        if (a) {
            if (w.enabled >= 0) {
                EXPECT_EQ(a->isEnabled(), w.enabled == 1) << "enabled";
            }
            if (w.checked >= 0) {
                EXPECT_EQ(a->isChecked(), w.checked == 1) << "checked";
            }
            EXPECT_TRUE(w.visible < 0 && w.index < 0) << "not a property of a menu item";
            continue;
        }
        ASSERT_NE(c, nullptr) << "no such control";
        if (w.enabled >= 0) {
            EXPECT_EQ(c->isEnabled(), w.enabled == 1) << "enabled";
        }
        if (w.visible >= 0) {
            EXPECT_EQ(c->isVisibleTo(window.get()), w.visible == 1) << "visible";
        }
        if (w.checked >= 0) {
            // A switch button is compared by isOn, not by isChecked.
            if (const auto* lamp = qobject_cast<const TOvSwitchButton*>(c)) {
                EXPECT_EQ(lamp->isOn(), w.checked == 1) << "on";
            } else if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
                EXPECT_EQ(b->isChecked(), w.checked == 1) << "checked";
            } else {
                ADD_FAILURE() << "cannot be checked";
            }
        }
        if (w.index >= 0) {
            const auto* box = qobject_cast<const QComboBox*>(c);
            ASSERT_NE(box, nullptr) << "not a combo box";
            EXPECT_EQ(box->currentIndex(), w.index) << "index";
        }
    }
}

void PanelOnSimulator::choose(PanelItem box, int index) {
    auto* c = qobject_cast<QComboBox*>(widget(box));
    ASSERT_NE(c, nullptr) << static_cast<int>(box);
    c->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted here to run the handlers a user's pick would run.
    emit c->activated(index);
}

// Tunes the receiver model directly rather than through the panel keys, then redraws the display.
void PanelOnSimulator::tune(double kHz) {
    state->receiver.Tune(kHz);
    window->UpdateDisplay();
}

}  // namespace orvane::test
