#pragma once

#include "settings/settings.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace orvane {

class TColorGrid;

// The days of the timer page's day boxes: Sun .. Sat, then Daily.
inline constexpr int kTimerDaysCount = 8;

// The Options dialog's controls as its pages made them, each by its type. The dialog owns the
// widgets; this record only points at them. A radio group's buttons have their indexes as ids.
struct OptionsControls {
    QTabWidget* pages = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* helpBtn = nullptr;

    // Comms.
    QButtonGroup* rxPort = nullptr;
    QComboBox* deviceBox = nullptr;
    QButtonGroup* commsMethod = nullptr;
    QLineEdit* ioEdit = nullptr;
    QLineEdit* charEdit = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* portBtn = nullptr;
    QCheckBox* rigctlBox = nullptr;  // the network server for Hamlib's clients
    QLineEdit* rigctlAddressEdit = nullptr;
    QLineEdit* rigctlPortEdit = nullptr;
    QLineEdit* rigctlAllowEdit = nullptr;

    // Time.
    QButtonGroup* timeOffset = nullptr;
    QComboBox* hourLst = nullptr;
    QComboBox* minLst = nullptr;
    QButtonGroup* localTime = nullptr;
    QPushButton* timeBtn = nullptr;

    // Timers.
    QComboBox* timerNo = nullptr;
    QCheckBox* setBox = nullptr;
    QLineEdit* timeEdit = nullptr;
    QLineEdit* freqEdit = nullptr;
    QRadioButton* kHz = nullptr;
    QRadioButton* mHz = nullptr;
    QButtonGroup* units = nullptr;  // kHz 0, MHz 1
    std::array<QCheckBox*, kTimerDaysCount> days{};
    QLineEdit* notesEdit = nullptr;

    // Radio.
    QButtonGroup* radioGrp = nullptr;
    QButtonGroup* antPort = nullptr;
    QLineEdit* hfStepE = nullptr;
    QLineEdit* vhfStepE = nullptr;
    QCheckBox* exceptBox = nullptr;
    QLineEdit* fromFreq = nullptr;
    QLineEdit* toFreq = nullptr;

    // Scan.
    QComboBox* modeLst = nullptr;
    QComboBox* typeLst = nullptr;
    QComboBox* delayLst = nullptr;
    std::array<QCheckBox*, kScanBankCount> banks{};

    // Log.
    QLineEdit* dxerEdit = nullptr;
    QLineEdit* addr1Edit = nullptr;
    QLineEdit* addr2Edit = nullptr;
    QLineEdit* rcvrEdit = nullptr;
    QLineEdit* antEdit = nullptr;
    QLineEdit* condxEdit = nullptr;

    // Display.
    QPushButton* stepBtn = nullptr;
    QPushButton* radioBrightBtn = nullptr;
    QPushButton* radioTimeBtn = nullptr;
    QGroupBox* radioNameDispBox = nullptr;
    QGroupBox* radioBandDispBox = nullptr;
    QGroupBox* radioDispBox = nullptr;
    QGroupBox* radioTimeDispBox = nullptr;
    QButtonGroup* nameDisp = nullptr;
    QButtonGroup* bandDisp = nullptr;
    QButtonGroup* radioDisp = nullptr;
    QButtonGroup* timeDisp = nullptr;
    QCheckBox* liveMeterBox = nullptr;
    QComboBox* scaleLst = nullptr;
    QSpinBox* signalDaysBox = nullptr;

    // General.
    TColorGrid* colorGrid = nullptr;
    QLineEdit* markEdit = nullptr;
    QLineEdit* markHighEdit = nullptr;
    QCheckBox* hintsBox = nullptr;
};

}  // namespace orvane
