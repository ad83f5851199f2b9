/*
 * Makes the faceplate's menus and keyboard items and connects them to its handlers. addItem builds
 * every item the same way and records it in items_; buildMenus uses it for the menu bar and the
 * station list's pop-up menu, and buildKeyMenus uses it for hidden key items that are gathered
 * into three groups. connectItems reads the pointers that both build methods store in actions_, so
 * it can only run after both of them. Some menu items are left for the subsystems behind the menus
 * to connect.
 */
#include "app/faceplate.h"

#include "database/station_list_view.h"
#include "recording/recording_schedule.h"
#include "settings/speech_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenuBar>

namespace orvane {

// Builds one item owned by the window: the object name, an optional shortcut, the enabled state
// and the help number, stored as the dynamic property "helpContext". That is the same property
// name the Topic Search handler reads from the focused widget.
QAction* TFacePlate::addItem(QMenu* menu, const char* name, const QString& caption,
                             const QString& shortcut, int help, bool enabled) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    // An empty string leaves the item with no key. Otherwise QKeySequence parses the portable
    // text, for example "Shift+Alt+F9" becomes Shift, Alt and F9 together.
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    a->setProperty("helpContext", help);
    a->setEnabled(enabled);
    a->installEventFilter(this);  // its shortcut wins over a menu-bar mnemonic
    // A null menu is how buildKeyMenus asks for a hidden item.
    if (menu) {
        menu->addAction(a);
    } else {
        addAction(a);  // hidden keyboard menu: the shortcut works, nothing is shown
    }
    // Each item made here, visible or hidden, is appended, in the order the items are made.
    items_ << a;
    return a;
}

// Only creates items and sets their first states; no trigger is connected here.
void TFacePlate::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->installEventFilter(this);  // an item's shortcut wins over a menu-bar mnemonic
    // The items are made here with their captions, shortcuts, help contexts and first states;
    // the window (connectItems) and the subsystems behind the menus connect them.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // The arguments are the object name, the caption (the & marks its mnemonic), the shortcut
    // text, the help number and whether the item starts enabled. Save database starts disabled.
    actions_.openDatabase = addItem(file, "Opendatabase1", "&Open database", "Alt+F9", 150, true);
    actions_.saveDatabase = addItem(file, "Savedatabase1", "&Save database", "F9", 110, false);
    actions_.dumpDatabase = addItem(file, "Dumpdatabase1", "&Dump database", "Ctrl+F9", 130, true);
    file->addSeparator();
    actions_.importDatabase =
        addItem(file, "Importdatabase1", "&Import database", "Shift+Alt+F9", 125, true);
    actions_.swapDatabase =
        addItem(file, "Swapdatabase1", "S&wap database...", "Shift+F9", 120, true);
    file->addSeparator();
    actions_.publishDatabase =
        addItem(file, "Publishdatabase1", "P&ublish database", "Ctrl+U", 140, true);
    actions_.printerSetup = addItem(file, "Printersetup1", "P&rinter setup...", "Alt+P", 750, true);
    file->addSeparator();
    actions_.exit = addItem(file, "Exit1", "E&xit", "Alt+X", 180, true);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    // Mark and Delete start disabled. Edit1Click runs each time the Edit menu or the pop-up is
    // about to appear, before either is shown.
    actions_.mark = addItem(edit, "UnMark2", "&Mark", "Ctrl+Return", 210, false);
    actions_.erase = addItem(edit, "Delete2", "D&elete", "Del", 240, false);
    connect(edit, &QMenu::aboutToShow, this, &TFacePlate::Edit1Click);

    // The station list's pop-up menu: the same two commands.
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    // The pop-up copies pass no shortcut, so Ctrl+Return and Del belong only to the Edit menu's
    // items.
    actions_.popupMark = addItem(popupMenu1_, "Unmark1", "&Mark", "", 210, false);
    actions_.popupErase = addItem(popupMenu1_, "Delete1", "D&elete", "", 240, false);
    connect(popupMenu1_, &QMenu::aboutToShow, this, &TFacePlate::Edit1Click);
    // Qt emits customContextMenuRequested only when the widget's context-menu policy is
    // Qt::CustomContextMenu. The point arrives in the list's own coordinates, and mapToGlobal
    // converts it for popup().
    connect(ui_.stationLst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu1_->popup(ui_.stationLst->mapToGlobal(at)); });

    QMenu* radio = bar->addMenu(QStringLiteral("&Radio"));
    // Power is the only Radio item enabled at first; the rest start disabled.
    actions_.power = addItem(radio, "Power1", "&Power", "Esc", 310, true);
    actions_.vfo = addItem(radio, "VFO1", "&VFO", "Ctrl+V", 321, false);
    actions_.aEqualsB = addItem(radio, "AB1", "A&=B", "Ctrl+*", 323, false);
    actions_.antenna = addItem(radio, "Antenna1", "&Antenna", "Ctrl+A", 331, false);
    actions_.rf = addItem(radio, "RF1", "&RF", "Ctrl+R", 341, false);
    actions_.agc = addItem(radio, "AGC1", "A&GC", "Ctrl+G", 351, false);
    actions_.bandwidth = addItem(radio, "Bandwidth1", "&Bandwidth", "Ctrl+B", 361, false);
    actions_.mode = addItem(radio, "Mode1", "&Mode", "Ctrl+M", 371, false);
    actions_.synchro = addItem(radio, "Synchro1", "&Synchro", "Ctrl+S", 381, false);
    actions_.noiseBlanker = addItem(radio, "Noiseblanker1", "Noise blan&ker", "Ctrl+K", 391, false);
    actions_.notch = addItem(radio, "Notch1", "&Notch", "Ctrl+N", 394, false);
    actions_.tapeVox = addItem(radio, "TapeVOX1", "&Tape VOX", "Ctrl+T", 395, false);
    radio->addSeparator();
    actions_.other = addItem(radio, "Other1", "&Other...", "", 396, false);

    QMenu* tuning = bar->addMenu(QStringLiteral("T&uning"));
    actions_.stepSize = addItem(tuning, "Stepsize1", "Stepsi&ze...", "Ctrl+Z", 410, false);
    actions_.smallStep =
        addItem(tuning, "SmallStepsize1", "S&mall Step...", "Shift+Ctrl+Z", 412, false);
    actions_.offset = addItem(tuning, "Offset1", "&Offset...", "Ctrl+O", 417, false);
    tuning->addSeparator();
    actions_.memoryMode = addItem(tuning, "Memorymode1", "M&emory mode", "Ctrl+E", 420, false);
    actions_.memTune = addItem(tuning, "MemTune1", "Mem Tu&ne mode", "Shift+Ctrl+E", 423, false);
    tuning->addSeparator();
    actions_.scanMode = addItem(tuning, "Scanmode1", "S&can mode", "Ctrl+C", 440, false);
    actions_.scanPause = addItem(tuning, "Scanpause1", "Scan &pause", "Shift+Ctrl+C", 445, false);
    actions_.scanParameters =
        addItem(tuning, "Scanparameters1", "&Scan parameters...", "Alt+S", 450, false);
    tuning->addSeparator();
    actions_.timer = addItem(tuning, "Timer1", "&Timer mode", "Ctrl+J", 452, false);
    actions_.timerParameters =
        addItem(tuning, "Timerparameters1", "T&imer parameters...", "Alt+I", 454, true);
    tuning->addSeparator();
    actions_.updateDisplay =
        addItem(tuning, "Updatedisplay1", "&Update display", "Alt+U", 456, true);
    actions_.disconnect = addItem(tuning, "Disconnect1", "&Disconnect", "Ctrl+D", 460, true);

    QMenu* memory = bar->addMenu(QStringLiteral("&Memory"));
    actions_.memoryNew = addItem(memory, "New1", "&New", "", 705, true);
    actions_.memoryOpen = addItem(memory, "Open1", "&Open...", "", 710, true);
    actions_.memorySave = addItem(memory, "MemSave1", "&Save", "", 720, false);
    actions_.memorySaveAs = addItem(memory, "Saveas1", "Save &as...", "", 725, true);
    actions_.memoryPrint = addItem(memory, "Print1", "&Print", "", 727, true);
    memory->addSeparator();
    // Capture, Fill radio and Insert channel start disabled, while the file items and Show list
    // start enabled.
    actions_.capture = addItem(memory, "Capture1", "&Capture", "Ctrl+W", 730, false);
    actions_.showList = addItem(memory, "Showlist1", "S&how list", "Ctrl+H", 740, true);
    memory->addSeparator();
    actions_.fillRadio = addItem(memory, "Fillradio1", "&Fill radio", "Ctrl+Y", 760, false);
    actions_.insertChannel =
        addItem(memory, "Insertchannel1", "&Insert channel...", "Ctrl+I", 432, false);

    QMenu* query = bar->addMenu(QStringLiteral("&Query"));
    actions_.swbcStations = addItem(query, "SWBCstations1", "&SWBC stations", "F5", 521, true);
    actions_.utilityStations =
        addItem(query, "Utilitystations1", "&Utility stations", "Ctrl+F5", 522, true);
    actions_.amBcbStations = addItem(query, "AMBCB1", "&AM BCB/CB stations", "Shift+F5", 523, true);
    query->addSeparator();
    actions_.findCurrentFreqs =
        addItem(query, "Findcurrentfrequencies1", "&Find current freqs...", "F6", 531, true);
    actions_.findFreqUsage =
        addItem(query, "FindfUsage", "F&ind freq usage...", "Shift+F6", 535, true);
    query->addSeparator();
    actions_.fullStationSked =
        addItem(query, "Fullstationsked1", "F&ull station sked...", "F7", 532, true);
    actions_.printStationSked =
        addItem(query, "Printstationsked1", "&Print station sked...", "Shift+F7", 534, true);
    query->addSeparator();
    actions_.whoElseUses = addItem(query, "Whoelseuses1", "&Who else uses...", "F8", 533, true);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    actions_.bandPlan = addItem(tools, "Bandplan1", "&Band plan", "F2", 615, true);
    actions_.dxShows = addItem(tools, "DXshows1", "S&WBC programs", "F3", 510, true);
    tools->addSeparator();
    actions_.logOpen = addItem(tools, "Logopen1", "Log &open...", "Ctrl+F4", 610, true);
    actions_.logEntry = addItem(tools, "Logentry1", "&Log entry...", "Ctrl+L", 620, true);
    actions_.showLog = addItem(tools, "Showlog1", "&Show log", "F4", 630, true);
    actions_.exportLog = addItem(tools, "Exportlog1", "&Export log", "Shift+Alt+F4", 632, true);
    actions_.printLog = addItem(tools, "Printlog1", "P&rint log", "Shift+F4", 635, true);
    actions_.logStatistics = addItem(tools, "Logstatistics1", "Log stat&istics", "", 647, true);
    tools->addSeparator();
    actions_.hfPrediction = addItem(tools, "HFprediction1", "H&F prediction", "Ctrl+F", 640, true);
    actions_.signalHistory =
        addItem(tools, "Signalhistory1", "Si&gnal history", "Ctrl+Shift+S", 645, true);
    actions_.bandScan = addItem(tools, "Bandscan1", "Ba&nd scan", "Ctrl+Shift+B", 646, true);
    // Being checkable, the item flips its checked state on each trigger before RecordClick runs.
    actions_.record = addItem(tools, "Record1", "Recor&d", "Ctrl+Shift+R", kRecordHelp, true);
    actions_.record->setCheckable(true);
    actions_.recordingSettings = addItem(tools, "Recordingsettings1", "Recording se&ttings...", "",
                                         kRecordingSettingsHelp, true);
    actions_.recordingSchedule = addItem(tools, "Recordingschedule1", "Recording sc&hedule", "",
                                         kRecordingScheduleHelp, true);
    tools->addSeparator();
    actions_.closeWindows = addItem(tools, "Closewindows1", "&Close windows", "Ctrl+Q", 660, false);
    actions_.options = addItem(tools, "Options1", "O&ptions...", "Ctrl+P", 650, true);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    actions_.helpContents = addItem(help, "Contents1", "&Contents", "Shift+F1", 0, true);
    // The "\tF1" in the caption only shows F1 in the shortcut column; this item has no key of its
    // own.
    actions_.topicSearch = addItem(help, "Topicsearch1", "&Topic Search\tF1", "", 0, true);
    actions_.usingHelp = addItem(help, "Usinghelp1", "Using &help", "Ctrl+F1", 0, true);
    help->addSeparator();
    actions_.faceplateHelp =
        addItem(help, "Faceplateoperation1", "&Faceplate operation", "", 950, true);
    actions_.memoryHelp = addItem(help, "Memorymanagement1", "&Memory management", "", 955, true);
    actions_.loggingHelp = addItem(help, "Loggingsystem1", "&Logging system", "", 960, true);
    help->addSeparator();
    actions_.speakStatus = addItem(help, "Speakstatus1", "&Speak status", "F12", kSpeechHelp, true);
    actions_.speakMeter =
        addItem(help, "SpeakSmeter1", "Speak S-mete&r", "Shift+F12", kSpeechHelp, true);
    actions_.speechSettings =
        addItem(help, "Speechsettings1", "Speech setti&ngs...", "", kSpeechHelp, true);
    help->addSeparator();
    actions_.about = addItem(help, "About1", "&About...", "", 970, true);
    // F1 itself, so that the topic of the focused control opens from anywhere.
    actions_.topicKey = new QAction(this);
    // This item is made directly rather than through addItem, so it has no object name, no help
    // number, no event filter and no place in items_. connectItems forwards its trigger to Topic
    // Search.
    actions_.topicKey->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(actions_.topicKey);
}

// Every key item here is hidden: it gets a shortcut but no menu. The groups only gather keys so
// that each set can be switched on or off together. Exclusivity is turned off because it governs
// checked state, which these items do not use.
void TFacePlate::buildKeyMenus() {
    keys1_ = new QActionGroup(this);
    keys1_->setExclusive(false);
    keys2_ = new QActionGroup(this);
    keys2_->setExclusive(false);
    keys3_ = new QActionGroup(this);
    keys3_->setExclusive(false);

    PanelActions& a = actions_;
    // keys1_ holds the editing and cursor keys.
    a.backspaceKey = addItem(nullptr, "Bksp1", "", "Backspace", 0, true);
    a.leftKey = addItem(nullptr, "Left1", "", "Left", 0, true);
    a.rightKey = addItem(nullptr, "Right1", "", "Right", 0, true);
    a.ctrlLeftKey = addItem(nullptr, "CLeft1", "", "Ctrl+Left", 0, true);
    a.ctrlRightKey = addItem(nullptr, "CRight1", "", "Ctrl+Right", 0, true);
    for (QAction* key : {a.backspaceKey, a.leftKey, a.rightKey, a.ctrlLeftKey, a.ctrlRightKey})
        keys1_->addAction(key);
    // Tab and Shift+Tab move between the program's windows (QueryWiring connects them).
    a.tabKey = addItem(nullptr, "Tab1", "", "Tab", 0, true);
    // Shift+Tab reaches Qt as Backtab with Shift held, so the sequence is set directly instead of
    // from text.
    a.shiftTabKey = addItem(nullptr, "ShTab1", "", "", 0, true);
    a.shiftTabKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
    // For example, d = 3 makes Key3 with the shortcut "3" and Num3 with the keypad modifier on
    // Key_3. Both go into keys2_.
    for (int d = 0; d <= 9; ++d) {
        const QByteArray key = "Key" + QByteArray::number(d);
        const QByteArray num = "Num" + QByteArray::number(d);
        a.digitKeys[d] = addItem(nullptr, key.constData(), "", QString::number(d), 0, true);
        a.padDigitKeys[d] = addItem(nullptr, num.constData(), "", "", 0, true);
        // This relies on Qt's codes for Key_0 to Key_9 being consecutive, so Key_0 + d names digit
        // d.
        a.padDigitKeys[d]->setShortcut(QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + d)));
        keys2_->addAction(a.digitKeys[d]);
        keys2_->addAction(a.padDigitKeys[d]);
    }
    a.pointKey = addItem(nullptr, "NumDec", "", ".", 0, true);
    a.padPointKey = addItem(nullptr, "NumPadDec", "", "", 0, true);
    a.padPointKey->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Period));
    keys2_->addAction(a.pointKey);
    keys2_->addAction(a.padPointKey);
    a.enterKey = addItem(nullptr, "Enter1", "", "Return", 0, true);
    a.padEnterKey = addItem(nullptr, "NumEnter", "", "", 0, true);
    // The X11 shortcut map never matches a key with the keypad modifier: it finds a keypad key
    // only under its plain name, Enter (the digits and "." under the main keyboard's items).
    a.padEnterKey->setShortcuts(
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), QKeySequence(Qt::Key_Enter)});
    // keys3_ starts disabled, so Return and keypad Enter do nothing until the group is enabled.
    keys3_->addAction(a.enterKey);
    keys3_->addAction(a.padEnterKey);
    keys3_->setEnabled(false);
}

// Each item gets its own connection to a handler on this window. Items not named here stay
// unconnected by this method.
void TFacePlate::connectItems() {
    const PanelActions& a = actions_;
    // With this as the context object, the connection is dropped when the window is destroyed.
    const auto on = [this](QAction* item, auto run) {
        connect(item, &QAction::triggered, this, run);
    };
    // A list's menu item drops the list down, as a click on its arrow does.
    const auto dropDown = [on](QAction* item, QComboBox* box) {
        on(item, [box] {
            if (box->isEnabled()) {
                box->setFocus();
                box->showPopup();
            }
        });
    };

    // Open database goes through UpdateAll, which ignores a repeat request while a load is already
    // running.
    on(a.openDatabase, [this] { UpdateAll(); });
    on(a.saveDatabase, [this] { SaveDatabase(); });
    on(a.printerSetup, [this] { PrinterSetup1Click(); });
    // close() passes through the window's normal close event rather than ending the program
    // directly.
    on(a.exit, [this] { close(); });

    on(a.vfo, [this] { VFOBtnClick(); });
    on(a.aEqualsB, [this] { VFOEqBtnClick(); });
    dropDown(a.antenna, ui_.antLst);
    dropDown(a.rf, ui_.rfLst);
    dropDown(a.agc, ui_.agcLst);
    dropDown(a.bandwidth, ui_.bwLst);
    dropDown(a.mode, ui_.modeLst);
    on(a.synchro, [this] { SyncBtnClick(); });
    on(a.noiseBlanker, [this] { NoiseBlanker1Clicked(); });
    on(a.notch, [this] { NotchBtnClick(); });
    on(a.tapeVox, [this] { TapeBtnClick(); });
    on(a.other, [this] { Other1Click(); });

    dropDown(a.stepSize, ui_.stepLst);
    on(a.smallStep, [this] { SmallStepsize1Click(); });
    dropDown(a.offset, ui_.offsetLst);
    on(a.memoryMode, [this] { MemBtnClick(); });
    on(a.memTune, [this] { MemTuneBtnClick(); });
    on(a.updateDisplay, [this] { UpdateDisplay(); });
    on(a.record, [this] { RecordClick(); });
    on(a.recordingSettings, [this] { RecordingSettings1Click(); });
    on(a.disconnect, [this] { Disconnect1Click(); });

    on(a.helpContents, [this] { ShowHelp(0); });
    // When nothing has focus, or the focused widget has no helpContext property, the invalid
    // QVariant's toInt() gives 0. That is the same topic as Contents.
    on(a.topicSearch, [this] {
        const QWidget* focused = focusWidget();
        ShowHelp(focused ? focused->property("helpContext").toInt() : 0);
    });
    on(a.usingHelp, [this] { ShowHelp(1); });
    on(a.faceplateHelp, [this] { ShowHelp(950); });
    on(a.memoryHelp, [this] { ShowHelp(955); });
    on(a.loggingHelp, [this] { ShowHelp(960); });
    on(a.speakStatus, [this] { SpeakStatus1Click(); });
    on(a.speakMeter, [this] { SpeakSmeter1Click(); });
    on(a.speechSettings, [this] { SpeechSettings1Click(); });
    on(a.about, [this] { ShowAbout(); });
    // F1 and the menu item therefore run one handler, reading whatever widget has focus at that
    // moment.
    connect(a.topicKey, &QAction::triggered, a.topicSearch, &QAction::trigger);

    // Backspace is sent to the keypad handler, while the cursor keys go out as commands with an
    // argument of 0.
    on(a.backspaceKey, [this] { NumpadClick(KeypadTag::Backspace); });
    on(a.leftKey, [this] { Command(Cmd::LeftCursor, 0); });
    on(a.rightKey, [this] { Command(Cmd::RightCursor, 0); });
    on(a.ctrlLeftKey, [this] { Command(Cmd::CLeftCursor, 0); });
    on(a.ctrlRightKey, [this] { Command(Cmd::CRightCursor, 0); });
    // Each lambda captures d by value, so every item keeps its own digit. For example, d = 7 sends
    // KeypadTag::Digit0 + 7 from both the main key and the keypad key.
    for (int d = 0; d <= 9; ++d) {
        on(a.digitKeys[d], [this, d] { NumpadClick(KeypadTag::Digit0 + d); });
        on(a.padDigitKeys[d], [this, d] { NumpadClick(KeypadTag::Digit0 + d); });
    }
    on(a.pointKey, [this] { NumpadClick(KeypadTag::Point); });
    on(a.padPointKey, [this] { NumpadClick(KeypadTag::Point); });
    // Return and keypad Enter send the same tag. Only keys3_, which starts disabled, governs
    // whether either one reaches the handler.
    on(a.enterKey, [this] { NumpadClick(KeypadTag::Enter); });
    on(a.padEnterKey, [this] { NumpadClick(KeypadTag::Enter); });
}

}  // namespace orvane
