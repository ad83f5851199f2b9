#pragma once

#include <array>

class QAction;

namespace orvane {

// The main window's menu items, the station list's pop-up items and the hidden keyboard items,
// each made once by the window with its caption, shortcut, help context and first enabling. The
// window and the subsystems behind its menus connect the members they handle; the window owns
// the actions, this record only points at them.
struct PanelActions {
    // File.
    QAction* openDatabase = nullptr;
    QAction* saveDatabase = nullptr;
    QAction* dumpDatabase = nullptr;
    QAction* importDatabase = nullptr;
    QAction* swapDatabase = nullptr;
    QAction* publishDatabase = nullptr;
    QAction* printerSetup = nullptr;
    QAction* exit = nullptr;

    // Edit, and the same two commands on the station list's pop-up menu.
    QAction* mark = nullptr;
    QAction* erase = nullptr;
    QAction* popupMark = nullptr;
    QAction* popupErase = nullptr;

    // Radio.
    QAction* power = nullptr;
    QAction* vfo = nullptr;
    QAction* aEqualsB = nullptr;
    QAction* antenna = nullptr;
    QAction* rf = nullptr;
    QAction* agc = nullptr;
    QAction* bandwidth = nullptr;
    QAction* mode = nullptr;
    QAction* synchro = nullptr;
    QAction* noiseBlanker = nullptr;
    QAction* notch = nullptr;
    QAction* tapeVox = nullptr;
    QAction* other = nullptr;

    // Tuning.
    QAction* stepSize = nullptr;
    QAction* smallStep = nullptr;
    QAction* offset = nullptr;
    QAction* memoryMode = nullptr;
    QAction* memTune = nullptr;
    QAction* scanMode = nullptr;
    QAction* scanPause = nullptr;
    QAction* scanParameters = nullptr;
    QAction* timer = nullptr;
    QAction* timerParameters = nullptr;
    QAction* updateDisplay = nullptr;
    QAction* disconnect = nullptr;

    // Memory.
    QAction* memoryNew = nullptr;
    QAction* memoryOpen = nullptr;
    QAction* memorySave = nullptr;
    QAction* memorySaveAs = nullptr;
    QAction* memoryPrint = nullptr;
    QAction* capture = nullptr;
    QAction* showList = nullptr;
    QAction* fillRadio = nullptr;
    QAction* insertChannel = nullptr;

    // Query.
    QAction* swbcStations = nullptr;
    QAction* utilityStations = nullptr;
    QAction* amBcbStations = nullptr;
    QAction* findCurrentFreqs = nullptr;
    QAction* findFreqUsage = nullptr;
    QAction* fullStationSked = nullptr;
    QAction* printStationSked = nullptr;
    QAction* whoElseUses = nullptr;

    // Tools.
    QAction* bandPlan = nullptr;
    QAction* dxShows = nullptr;
    QAction* logOpen = nullptr;
    QAction* logEntry = nullptr;
    QAction* showLog = nullptr;
    QAction* exportLog = nullptr;
    QAction* printLog = nullptr;
    QAction* hfPrediction = nullptr;
    QAction* signalHistory = nullptr;
    QAction* bandScan = nullptr;
    QAction* record = nullptr;
    QAction* recordingSettings = nullptr;
    QAction* logStatistics = nullptr;
    QAction* recordingSchedule = nullptr;
    QAction* closeWindows = nullptr;
    QAction* options = nullptr;

    // Help.
    QAction* helpContents = nullptr;
    QAction* topicSearch = nullptr;
    QAction* usingHelp = nullptr;
    QAction* faceplateHelp = nullptr;
    QAction* memoryHelp = nullptr;
    QAction* loggingHelp = nullptr;
    QAction* speakStatus = nullptr;     // says frequency, mode, bandwidth, S-meter and station
    QAction* speakMeter = nullptr;      // says the S-meter alone
    QAction* speechSettings = nullptr;  // the voice and rate of the program's own speech
    QAction* about = nullptr;

    // Hidden keyboard items: F1 for the focused control's topic; backspace, the cursor keys,
    // Tab and Shift+Tab; the digits and the point on the main keyboard and the keypad; Enter.
    QAction* topicKey = nullptr;
    QAction* backspaceKey = nullptr;
    QAction* leftKey = nullptr;
    QAction* rightKey = nullptr;
    QAction* ctrlLeftKey = nullptr;
    QAction* ctrlRightKey = nullptr;
    QAction* tabKey = nullptr;
    QAction* shiftTabKey = nullptr;
    std::array<QAction*, 10> digitKeys{};
    std::array<QAction*, 10> padDigitKeys{};
    QAction* pointKey = nullptr;
    QAction* padPointKey = nullptr;
    QAction* enterKey = nullptr;
    QAction* padEnterKey = nullptr;
};

}  // namespace orvane
