#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace orvane {

class StationListView;
class TOvMeter;
class TOvSwitchButton;

// The front panel's controls as PanelBuilder made them, as typed pointers for the window, its
// helpers and the refresh. The window owns the widgets; this record only points at them.
struct PanelControls {
    // Toolbar.
    QFrame* toolPnl = nullptr;
    QToolButton* openBtn = nullptr;
    QToolButton* saveBtn = nullptr;
    QToolButton* noiseBtn = nullptr;
    QToolButton* notchBtn = nullptr;
    QToolButton* tapeBtn = nullptr;
    QToolButton* memBtn = nullptr;
    QToolButton* scanBtn = nullptr;
    QToolButton* timerBtn = nullptr;
    QToolButton* commsBtn = nullptr;
    QToolButton* swbcBtn = nullptr;
    QToolButton* uteBtn = nullptr;
    QToolButton* bcbBtn = nullptr;
    QToolButton* findBtn = nullptr;
    QToolButton* usageBtn = nullptr;
    QToolButton* whenBtn = nullptr;
    QToolButton* dxBtn = nullptr;
    QToolButton* logBtn = nullptr;
    QToolButton* signalBtn = nullptr;
    QToolButton* closeBtn = nullptr;

    // Meter, frequency display and clock.
    TOvMeter* meter = nullptr;
    QFrame* freqPnl = nullptr;
    QLabel* freqLbl = nullptr;
    QLabel* freqLbl2 = nullptr;  // kHz / MHz
    QLabel* bandLbl = nullptr;
    QLabel* notchLbl = nullptr;
    QLabel* tapeLbl = nullptr;
    QLabel* memLbl = nullptr;
    QLabel* memNoLbl = nullptr;
    QLabel* scanLbl = nullptr;
    QLabel* scanTypeLbl = nullptr;
    QLabel* timerLbl = nullptr;
    QGroupBox* noiseGrp = nullptr;
    QCheckBox* noiseNCB = nullptr;
    QCheckBox* noiseWCB = nullptr;
    QFrame* timePnl = nullptr;
    QLabel* timeLbl = nullptr;  // UTC / LOCAL
    QLabel* timeL = nullptr;    // the time

    // The receiver's lists, the step and offset boxes, VFO, A=B, synchro.
    QComboBox* stepLst = nullptr;
    QComboBox* offsetLst = nullptr;
    std::array<QComboBox*, 5> receiverLists{};  // antenna, RF, AGC, bandwidth, mode
    QComboBox* antLst = nullptr;
    QComboBox* rfLst = nullptr;
    QComboBox* agcLst = nullptr;
    QComboBox* bwLst = nullptr;
    QComboBox* modeLst = nullptr;
    QPushButton* vfoBtn = nullptr;
    QLabel* vfoLbl = nullptr;
    QPushButton* vfoEqBtn = nullptr;
    TOvSwitchButton* vfoEqLite = nullptr;
    QPushButton* syncBtn = nullptr;
    TOvSwitchButton* syncLite = nullptr;

    // Station list, keypad, status row.
    StationListView* stationLst = nullptr;
    // Keypad buttons by key: "0".."9", ".", backspace, Enter.
    std::array<QPushButton*, 10> digits{};
    QPushButton* point = nullptr;
    QPushButton* backspace = nullptr;
    QPushButton* enter = nullptr;
    TOvSwitchButton* powerBtn = nullptr;
    QLabel* commsLbl = nullptr;
    QLabel* saveLbl = nullptr;
    QPushButton* downLBtn = nullptr;
    QPushButton* downBtn = nullptr;
    QPushButton* upBtn = nullptr;
    QPushButton* upLBtn = nullptr;
    // The recording: its button (a red lamp while recording), elapsed time or the pre-roll held,
    // and the input's level.
    QToolButton* recordBtn = nullptr;
    QLabel* recordLbl = nullptr;
    QProgressBar* recordLevel = nullptr;
};

}  // namespace orvane
