#include "app/faceplate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvane {

namespace {

const char* ButtonName(KeypadButton b) {
    switch (b) {
        case KeypadButton::Btn0:
            return "Btn0";
        case KeypadButton::Btn1:
            return "Btn1";
        case KeypadButton::Btn2:
            return "Btn2";
        case KeypadButton::Btn3:
            return "Btn3";
        case KeypadButton::Btn4:
            return "Btn4";
        case KeypadButton::Btn5:
            return "Btn5";
        case KeypadButton::Btn6:
            return "Btn6";
        case KeypadButton::Btn7:
            return "Btn7";
        case KeypadButton::Btn8:
            return "Btn8";
        case KeypadButton::Btn9:
            return "Btn9";
        case KeypadButton::BtnDec:
            return "BtnDec";
        case KeypadButton::BtnBS:
            return "BtnBS";
        case KeypadButton::BtnEnter:
            return "BtnEnter";
        case KeypadButton::None:
            break;
    }
    return nullptr;
}

const char* ButtonName(TuneButton b) {
    switch (b) {
        case TuneButton::UpBtn:
            return "UpBtn";
        case TuneButton::DownBtn:
            return "DownBtn";
        case TuneButton::UpLBtn:
            return "UpLBtn";
        case TuneButton::DownLBtn:
            return "DownLBtn";
        case TuneButton::None:
            break;
    }
    return nullptr;
}

}  // namespace

void TFacePlate::NumpadClick(int tag) {
    if (scan_->scanning()) StopScan();  // a keypad entry ends the scan at once
    showKeypadResult(keypad_.NumpadClick(tag));
}

void TFacePlate::SetTuner(QChar key) {
    if (scan_->scanning()) StopScan();
    showKeypadResult(keypad_.SetTuner(key));
}

// Shows the entry as typed, moves the focus to the key's button, and lets the refresh put the
// receiver's frequency back once the entry has ended.
void TFacePlate::showKeypadResult(const KeypadResult& result) {
    if (!result.taken) return;
    freqLbl_->setText(result.label);
    freqLbl_->repaint();
    if (const char* name = ButtonName(result.focus))
        static_cast<QWidget*>(control(QLatin1String(name)))->setFocus();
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
    settings.stepText = static_cast<QComboBox*>(control("StepLst"))->currentText();
    settings.hStep = state_.settings.hStep;
    settings.vStep = state_.settings.vStep;
    const StepResult result = stepper_.TuneUpDown(up, small, scan_->stepSettings(settings));
    if (!result.stepped) return;
    if (const char* name = ButtonName(result.focus); name && isActiveWindow())
        static_cast<QWidget*>(control(QLatin1String(name)))->setFocus();
    if (result.entryCancelled) keys3_->setEnabled(false);
    if (result.updateDisplay) UpdateDisplay();
}

ComboList TFacePlate::comboList(QComboBox* box) const {
    const PanelList shown = panelList(box->objectName().toLatin1().constData());
    return {shown.entries, shown.selected, box->currentText()};
}

void TFacePlate::showComboList(QComboBox* box, const ComboList& list, const ComboOutcome& outcome) {
    const QSignalBlocker quiet(box);
    if (outcome.itemsChanged) {
        box->clear();
        box->addItems(list.items);
    }
    setSelectedIndex(box, list.selected);
    if (outcome.showSelected || outcome.itemsChanged) {
        box->setCurrentIndex(list.selected);
        box->setEditText(list.text);
    }
    if (outcome.closeDropDown) box->hidePopup();
    if (outcome.updateDisplay) UpdateDisplay();
}

void TFacePlate::StepOffsetSelChange(int tag, int index) {
    auto* box = static_cast<QComboBox*>(control(tag == Tag::StepList ? "StepLst" : "OffsetLst"));
    const std::optional<PanelListKind> kind = PanelListOfTag(tag);
    if (!kind) return;
    ComboList list = comboList(box);
    list.text = box->itemText(index);
    const ComboOutcome outcome = CBNSelChange(*kind, list, index, state_.panel);
    showComboList(box, list, outcome);
}

void TFacePlate::ComboDropEdit(QComboBox* box) {
    const std::optional<PanelListKind> kind = PanelListOfTag(box->property("tag").toInt());
    if (!kind) return;
    ComboList list = comboList(box);
    const ComboOutcome outcome = orvane::ComboDropEdit(*kind, list, state_.panel);
    showComboList(box, list, outcome);
}

void TFacePlate::ComboDropDelete(QComboBox* box) {
    const std::optional<PanelListKind> kind = PanelListOfTag(box->property("tag").toInt());
    if (!kind) return;
    ComboList list = comboList(box);
    const ComboOutcome outcome = orvane::ComboDropDelete(*kind, list, state_.panel);
    showComboList(box, list, outcome);
}

}  // namespace orvane
