/*
 * Passes keypad keys, tune buttons and cursor keys from the panel to the keypad and the stepper,
 * then shows what they answer. Keypad input goes through NumpadClick or SetTuner and is applied by
 * showKeypadResult. Steps go through TuneUpDown with the step list's text and the stored steps.
 * keypadButton and tuneButton turn a result's focus value back into a button, and give null for
 * None.
 */
#include "app/faceplate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvane {

QPushButton* TFacePlate::keypadButton(KeypadButton b) const {
    switch (b) {
        case KeypadButton::Btn0:
        case KeypadButton::Btn1:
        case KeypadButton::Btn2:
        case KeypadButton::Btn3:
        case KeypadButton::Btn4:
        case KeypadButton::Btn5:
        case KeypadButton::Btn6:
        case KeypadButton::Btn7:
        case KeypadButton::Btn8:
        case KeypadButton::Btn9:
            // This relies on Btn0 to Btn9 being consecutive in the enum: Btn7 minus Btn0 gives 7,
            // the index into ui_.digits.
            return ui_.digits[static_cast<int>(b) - static_cast<int>(KeypadButton::Btn0)];
        case KeypadButton::BtnDec:
            return ui_.point;
        case KeypadButton::BtnBS:
            return ui_.backspace;
        case KeypadButton::BtnEnter:
            return ui_.enter;
        case KeypadButton::None:
            break;
    }
    return nullptr;
}

QPushButton* TFacePlate::tuneButton(TuneButton b) const {
    switch (b) {
        case TuneButton::UpBtn:
            return ui_.upBtn;
        case TuneButton::DownBtn:
            return ui_.downBtn;
        case TuneButton::UpLBtn:
            return ui_.upLBtn;
        case TuneButton::DownLBtn:
            return ui_.downLBtn;
        case TuneButton::None:
            break;
    }
    return nullptr;
}

void TFacePlate::NumpadClick(int tag) {
    showKeypadResult(keypad_.NumpadClick(tag));
}

void TFacePlate::SetTuner(QChar key) {
    showKeypadResult(keypad_.SetTuner(key));
}

// Shows the entry as typed, moves the focus to the key's button, and lets the refresh put the
// receiver's frequency back once the entry has ended.
void TFacePlate::showKeypadResult(const KeypadResult& result) {
    if (!result.taken) return;
    ui_.freqLbl->setText(result.label);
    // repaint draws the typed entry at once, before the rest of this call runs.
    ui_.freqLbl->repaint();
    if (QPushButton* key = keypadButton(result.focus)) key->setFocus();
    keys3_->setEnabled(result.enterEnabled);
    if (result.updateDisplay) UpdateDisplay();
}

void TFacePlate::CursorCommand(bool right, bool ctrl) {
    // The list windows that take the cursor keys come with the query windows.
    const CursorDecision d = CursorStep(right, ctrl, keypad_.stepsAllowed(), false);
    if (d.action == CursorAction::Step) TuneUpDown(d.up, d.small);
}

void TFacePlate::TuneUpDown(bool up, bool small) {
    StepSettings settings;
    settings.stepText = ui_.stepLst->currentText();
    settings.hStep = state_.settings.hStep;
    settings.vStep = state_.settings.vStep;
    const StepResult result = stepper_.TuneUpDown(up, small, settings);
    // A step that did not happen leaves the focus, keys3_ and the display as they are.
    if (!result.stepped) return;
    // The focus moves only while the panel is the active window, so a step does not pull the focus
    // away from another window.
    if (QPushButton* button = tuneButton(result.focus); button && isActiveWindow())
        button->setFocus();
    if (result.entryCancelled) keys3_->setEnabled(false);
    if (result.updateDisplay) UpdateDisplay();
}

}  // namespace orvane
