#include "app/faceplate.h"

#include "database/station_list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenuBar>

namespace orvane {

QAction* TFacePlate::addItem(QMenu* menu, const char* name, const QString& caption,
                             const QString& shortcut, int help, bool enabled,
                             std::function<void()> run) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    a->setProperty("helpContext", help);
    a->setEnabled(enabled);
    if (run) connect(a, &QAction::triggered, this, [run] { run(); });
    a->installEventFilter(this);  // its shortcut wins over a menu-bar mnemonic
    if (menu) {
        menu->addAction(a);
    } else {
        addAction(a);  // hidden keyboard menu: the shortcut works, nothing is shown
    }
    actions_.insert(a->objectName(), a);
    return a;
}

void TFacePlate::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->installEventFilter(this);  // an item's shortcut wins over a menu-bar mnemonic
    // Items whose windows come with later parts of the program exist with their captions,
    // shortcuts and states, and do nothing yet.
    auto later = [] { return std::function<void()>(); };
    auto dropDown = [](QComboBox* box) {
        return [box] {
            if (box->isEnabled()) {
                box->setFocus();
                box->showPopup();
            }
        };
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    addItem(file, "Opendatabase1", "&Open database", "Alt+F9", 150, true, [this] { UpdateAll(); });
    addItem(file, "Savedatabase1", "&Save database", "F9", 110, false, [this] { SaveDatabase(); });
    addItem(file, "Dumpdatabase1", "&Dump database", "Ctrl+F9", 130, true, later());
    file->addSeparator();
    addItem(file, "Importdatabase1", "&Import database", "Shift+Alt+F9", 125, true, later());
    addItem(file, "Swapdatabase1", "S&wap database...", "Shift+F9", 120, true, later());
    file->addSeparator();
    addItem(file, "Publishdatabase1", "P&ublish database", "Ctrl+U", 140, true, later());
    addItem(file, "Printersetup1", "P&rinter setup...", "Alt+P", 750, true,
            [this] { PrinterSetup1Click(); });
    file->addSeparator();
    addItem(file, "Exit1", "E&xit", "Alt+X", 180, true, [this] { close(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    addItem(edit, "UnMark2", "&Mark", "Ctrl+Return", 210, false, later());
    addItem(edit, "Delete2", "D&elete", "Del", 240, false, later());
    connect(edit, &QMenu::aboutToShow, this, &TFacePlate::Edit1Click);

    // The station list's pop-up menu: the same two commands.
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    addItem(popupMenu1_, "Unmark1", "&Mark", "", 210, false, later());
    addItem(popupMenu1_, "Delete1", "D&elete", "", 240, false, later());
    connect(popupMenu1_, &QMenu::aboutToShow, this, &TFacePlate::Edit1Click);
    connect(ui_.stationLst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu1_->popup(ui_.stationLst->mapToGlobal(at)); });

    QMenu* radio = bar->addMenu(QStringLiteral("&Radio"));
    addItem(radio, "Power1", "&Power", "Esc", 310, true, [this] { PowerBtnClick(); });
    addItem(radio, "VFO1", "&VFO", "Ctrl+V", 321, false, [this] { VFOBtnClick(); });
    addItem(radio, "AB1", "A&=B", "Ctrl+*", 323, false, [this] { VFOEqBtnClick(); });
    addItem(radio, "Antenna1", "&Antenna", "Ctrl+A", 331, false, dropDown(ui_.antLst));
    addItem(radio, "RF1", "&RF", "Ctrl+R", 341, false, dropDown(ui_.rfLst));
    addItem(radio, "AGC1", "A&GC", "Ctrl+G", 351, false, dropDown(ui_.agcLst));
    addItem(radio, "Bandwidth1", "&Bandwidth", "Ctrl+B", 361, false, dropDown(ui_.bwLst));
    addItem(radio, "Mode1", "&Mode", "Ctrl+M", 371, false, dropDown(ui_.modeLst));
    addItem(radio, "Synchro1", "&Synchro", "Ctrl+S", 381, false, [this] { SyncBtnClick(); });
    addItem(radio, "Noiseblanker1", "Noise blan&ker", "Ctrl+K", 391, false,
            [this] { NoiseBlanker1Clicked(); });
    addItem(radio, "Notch1", "&Notch", "Ctrl+N", 394, false, [this] { NotchBtnClick(); });
    addItem(radio, "TapeVOX1", "&Tape VOX", "Ctrl+T", 395, false, [this] { TapeBtnClick(); });
    radio->addSeparator();
    addItem(radio, "Other1", "&Other...", "", 396, false, [this] { Other1Click(); });

    QMenu* tuning = bar->addMenu(QStringLiteral("T&uning"));
    addItem(tuning, "Stepsize1", "Stepsi&ze...", "Ctrl+Z", 410, false, dropDown(ui_.stepLst));
    addItem(tuning, "SmallStepsize1", "S&mall Step...", "Shift+Ctrl+Z", 412, false, later());
    addItem(tuning, "Offset1", "&Offset...", "Ctrl+O", 417, false, dropDown(ui_.offsetLst));
    tuning->addSeparator();
    addItem(tuning, "Memorymode1", "M&emory mode", "Ctrl+E", 420, false, [this] { MemBtnClick(); });
    addItem(tuning, "MemTune1", "Mem Tu&ne mode", "Shift+Ctrl+E", 423, false,
            [this] { MemTuneBtnClick(); });
    tuning->addSeparator();
    addItem(tuning, "Scanmode1", "S&can mode", "Ctrl+C", 440, false, later());
    addItem(tuning, "Scanpause1", "Scan &pause", "Shift+Ctrl+C", 445, false, later());
    addItem(tuning, "Scanparameters1", "&Scan parameters...", "Alt+S", 450, false, later());
    tuning->addSeparator();
    addItem(tuning, "Timer1", "&Timer mode", "Ctrl+J", 452, false, later());
    addItem(tuning, "Timerparameters1", "T&imer parameters...", "Alt+I", 454, true, later());
    tuning->addSeparator();
    addItem(tuning, "Updatedisplay1", "&Update display", "Alt+U", 456, true,
            [this] { UpdateDisplay(); });
    addItem(tuning, "Disconnect1", "&Disconnect", "Ctrl+D", 460, true,
            [this] { Disconnect1Click(); });

    QMenu* memory = bar->addMenu(QStringLiteral("&Memory"));
    addItem(memory, "New1", "&New", "", 705, true, later());
    addItem(memory, "Open1", "&Open...", "", 710, true, later());
    addItem(memory, "MemSave1", "&Save", "", 720, false, later());
    addItem(memory, "Saveas1", "Save &as...", "", 725, true, later());
    addItem(memory, "Print1", "&Print", "", 727, true, later());
    memory->addSeparator();
    addItem(memory, "Capture1", "&Capture", "Ctrl+W", 730, false, later());
    addItem(memory, "Showlist1", "S&how list", "Ctrl+H", 740, true, later());
    memory->addSeparator();
    addItem(memory, "Fillradio1", "&Fill radio", "Ctrl+Y", 760, false, later());
    addItem(memory, "Insertchannel1", "&Insert channel...", "Ctrl+I", 432, false, later());

    QMenu* query = bar->addMenu(QStringLiteral("&Query"));
    addItem(query, "SWBCstations1", "&SWBC stations", "F5", 521, true, later());
    addItem(query, "Utilitystations1", "&Utility stations", "Ctrl+F5", 522, true, later());
    addItem(query, "AMBCB1", "&AM BCB/CB stations", "Shift+F5", 523, true, later());
    query->addSeparator();
    addItem(query, "Findcurrentfrequencies1", "&Find current freqs...", "F6", 531, true, later());
    addItem(query, "FindfUsage", "F&ind freq usage...", "Shift+F6", 535, true, later());
    query->addSeparator();
    addItem(query, "Fullstationsked1", "F&ull station sked...", "F7", 532, true, later());
    addItem(query, "Printstationsked1", "&Print station sked...", "Shift+F7", 534, true, later());
    query->addSeparator();
    addItem(query, "Whoelseuses1", "&Who else uses...", "F8", 533, true, later());

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    addItem(tools, "Bandplan1", "&Band plan", "F2", 615, true, later());
    addItem(tools, "DXshows1", "S&WBC programs", "F3", 510, true, later());
    tools->addSeparator();
    addItem(tools, "Logopen1", "Log &open...", "Ctrl+F4", 610, true, later());
    addItem(tools, "Logentry1", "&Log entry...", "Ctrl+L", 620, true, later());
    addItem(tools, "Showlog1", "&Show log", "F4", 630, true, later());
    addItem(tools, "Exportlog1", "&Export log", "Shift+Alt+F4", 632, true, later());
    addItem(tools, "Printlog1", "P&rint log", "Shift+F4", 635, true, later());
    tools->addSeparator();
    addItem(tools, "HFprediction1", "H&F prediction", "Ctrl+F", 640, true, later());
    tools->addSeparator();
    addItem(tools, "Closewindows1", "&Close windows", "Ctrl+Q", 660, false, later());
    addItem(tools, "Options1", "O&ptions...", "Ctrl+P", 650, true, later());

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    addItem(help, "Contents1", "&Contents", "Shift+F1", 0, true, [this] { ShowHelp(0); });
    addItem(help, "Topicsearch1", "&Topic Search\tF1", "", 0, true, [this] {
        const QWidget* focused = focusWidget();
        ShowHelp(focused ? focused->property("helpContext").toInt() : 0);
    });
    addItem(help, "Usinghelp1", "Using &help", "Ctrl+F1", 0, true, [this] { ShowHelp(1); });
    help->addSeparator();
    addItem(help, "Faceplateoperation1", "&Faceplate operation", "", 950, true,
            [this] { ShowHelp(950); });
    addItem(help, "Memorymanagement1", "&Memory management", "", 955, true,
            [this] { ShowHelp(955); });
    addItem(help, "Loggingsystem1", "&Logging system", "", 960, true, [this] { ShowHelp(960); });
    help->addSeparator();
    addItem(help, "About1", "&About...", "", 970, true, [this] { ShowAbout(); });
    // F1 itself, so that the topic of the focused control opens from anywhere.
    auto* f1 = new QAction(this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(f1, &QAction::triggered, action("Topicsearch1"), &QAction::trigger);
    addAction(f1);
}

void TFacePlate::buildKeyMenus() {
    keys1_ = new QActionGroup(this);
    keys1_->setExclusive(false);
    keys2_ = new QActionGroup(this);
    keys2_->setExclusive(false);
    keys3_ = new QActionGroup(this);
    keys3_->setExclusive(false);

    keys1_->addAction(addItem(nullptr, "Bksp1", "", "Backspace", 0, true,
                              [this] { NumpadClick(KeypadTag::Backspace); }));
    keys1_->addAction(
        addItem(nullptr, "Left1", "", "Left", 0, true, [this] { Command(Cmd::LeftCursor, 0); }));
    keys1_->addAction(
        addItem(nullptr, "Right1", "", "Right", 0, true, [this] { Command(Cmd::RightCursor, 0); }));
    keys1_->addAction(addItem(nullptr, "CLeft1", "", "Ctrl+Left", 0, true,
                              [this] { Command(Cmd::CLeftCursor, 0); }));
    keys1_->addAction(addItem(nullptr, "CRight1", "", "Ctrl+Right", 0, true,
                              [this] { Command(Cmd::CRightCursor, 0); }));
    for (int d = 0; d <= 9; ++d) {
        const QByteArray key = "Key" + QByteArray::number(d);
        const QByteArray num = "Num" + QByteArray::number(d);
        keys2_->addAction(addItem(nullptr, key.constData(), "", QString::number(d), 0, true,
                                  [this, d] { NumpadClick(KeypadTag::Digit0 + d); }));
        QAction* pad = addItem(nullptr, num.constData(), "", "", 0, true,
                               [this, d] { NumpadClick(KeypadTag::Digit0 + d); });
        pad->setShortcut(QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + d)));
        keys2_->addAction(pad);
    }
    keys2_->addAction(
        addItem(nullptr, "NumDec", "", ".", 0, true, [this] { NumpadClick(KeypadTag::Point); }));
    QAction* padDec =
        addItem(nullptr, "NumPadDec", "", "", 0, true, [this] { NumpadClick(KeypadTag::Point); });
    padDec->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Period));
    keys2_->addAction(padDec);
    QAction* enter = addItem(nullptr, "Enter1", "", "Return", 0, true,
                             [this] { NumpadClick(KeypadTag::Enter); });
    QAction* padEnter =
        addItem(nullptr, "NumEnter", "", "", 0, true, [this] { NumpadClick(KeypadTag::Enter); });
    padEnter->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
    keys3_->addAction(enter);
    keys3_->addAction(padEnter);
    keys3_->setEnabled(false);
}

}  // namespace orvane
