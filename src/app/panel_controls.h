#pragma once

#include <QMap>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace orvane {

class StationListView;
class TOvMeter;
class TOvSwitchButton;

// The front panel's controls as PanelBuilder made them: typed pointers for the window and its
// helpers, and every control by its name for the refresh (PanelView) and the other windows.
// The window owns the widgets; this record only points at them.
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
    QToolButton* closeBtn = nullptr;

    // Meter, frequency display and clock.
    TOvMeter* meter = nullptr;
    QFrame* freqPnl = nullptr;
    QLabel* freqLbl = nullptr;
    QLabel* freqLbl2 = nullptr;  // kHz / MHz
    QLabel* memLbl = nullptr;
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
    QPushButton* vfoEqBtn = nullptr;
    QPushButton* syncBtn = nullptr;

    // Station list, keypad, status row.
    StationListView* stationLst = nullptr;
    // Keypad buttons by key: "0".."9", ".", backspace, Enter.
    std::array<QPushButton*, 10> digits{};
    QPushButton* point = nullptr;
    QPushButton* backspace = nullptr;
    QPushButton* enter = nullptr;
    TOvSwitchButton* powerBtn = nullptr;
    QLabel* commsLbl = nullptr;
    QPushButton* downLBtn = nullptr;
    QPushButton* downBtn = nullptr;
    QPushButton* upBtn = nullptr;
    QPushButton* upLBtn = nullptr;

    // Every named control, by its object name ("SyncBtn", "NoiseNCB", ...).
    QMap<QString, QWidget*> byName;
};

}  // namespace orvane
