/*
 * Provides the two query dialogs, for a station name and for a frequency, and DatabaseWindows,
 * which owns the child-window manager, the record editor and every query and band plan window. The
 * constructor builds the shared QueryEnv from the query data, manager, editor and mark colours,
 * creates each window on it and registers it by type. The CM handlers ask through askStation or
 * askFrequency, store the answer in QueryData and call the matching fill step, which makes the
 * window and fills it; Command enters those fill steps directly, reusing the last stored query.
 */
#include "database/database_windows.h"

#include "platform/screen_reader_names.h"

#include "common/text.h"
#include "common/text_drawing.h"
#include "database/band_plan_window.h"
#include "platform/dialogs.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "schedule/station_row_painter.h"
#include "settings/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

TQuerySDlg::TQuerySDlg(const ScheduleDatabase& db, const QString& caption, int helpContext,
                       bool printing, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    // The caption names the query; the title bar shows it whole.
    setMinimumWidth(CaptionWidth(caption, font()));
    setProperty("helpContext", helpContext);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Enter Station Name..."), this);
    layout->addWidget(prompt);
    QueryEdit = new QComboBox(this);
    QueryEdit->setObjectName(QStringLiteral("QueryEdit"));
    QueryEdit->setEditable(true);
    QueryEdit->setInsertPolicy(QComboBox::NoInsert);
    QueryEdit->setMaxVisibleItems(4);
    QStringList names;
    // Station numbers run from 1 to StationCount; the names are sorted for the drop-down, and
    // NoInsert keeps typed text out of the list.
    for (int s = 1; s <= db.StationCount; ++s) names << StationNameText(db, s);
    names.sort();
    QueryEdit->addItems(names);
    // Index -1 leaves the box empty rather than showing the first name.
    QueryEdit->setCurrentIndex(-1);
    layout->addWidget(QueryEdit);
    // The prompt names the box for a screen reader.
    prompt->setBuddy(QueryEdit);
    NameForScreenReaders(QueryEdit, QStringLiteral("Station name"));
    PrintToFile = new QCheckBox(QStringLiteral("Print to File"), this);
    PrintToFile->setChecked(true);
    // The box starts checked but can only be changed when the dialog is opened for printing.
    PrintToFile->setEnabled(printing);
    layout->addWidget(PrintToFile);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Enter in the name box closes the dialog with OK, as the OK button does.
    connect(QueryEdit->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help does not close the dialog; it emits the context stored in the helpContext property.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { emit helpRequested(property("helpContext").toInt()); });
}

QString TQuerySDlg::entry() const {
    // Typed text longer than a station name is cut to kStationNameLength characters.
    return QueryEdit->currentText().left(kStationNameLength);
}

TQueryDlg::TQueryDlg(Dialogs& dialogs, const QString& first, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Who Else Uses Freq"));
    setProperty("helpContext", 533);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Enter Frequency..."), this);
    layout->addWidget(prompt);
    QueryEdit = new QLineEdit(first, this);
    prompt->setBuddy(QueryEdit);
    QueryEdit->setAccessibleName(QStringLiteral("Frequency, kHz"));
    QueryEdit->setObjectName(QStringLiteral("QueryEdit"));
    QueryEdit->selectAll();
    layout->addWidget(QueryEdit);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes through OKBtnClick rather than accepted, so the entry is checked before the dialog
    // closes.
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &TQueryDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { emit helpRequested(property("helpContext").toInt()); });
}

QString TQueryDlg::entry() const {
    return QueryEdit->text().left(25);
}

void TQueryDlg::OKBtnClick() {
    // An empty entry counts as Cancel.
    if (entry().trimmed().isEmpty()) {
        reject();
        return;
    }
    // An illegal frequency shows the reason from CheckQueryFrequency and leaves the dialog open
    // for another try.
    if (const Result legal = CheckQueryFrequency(entry()); !legal) {
        dialogs_.messageBox(BoxKind::Error, legal.reason());
        return;
    }
    accept();
}

// Members are built in declaration order, so windows_ and editor_ exist before env_ is built from
// them.
DatabaseWindows::DatabaseWindows(QueryData& data, ChildWindowHost& host, CommandBus& bus,
                                 Receiver& receiver, Dialogs& dialogs, Profile& ini,
                                 const Settings& settings, double ppi, ScreenScale scale)
    : data_(data),
      bus_(bus),
      receiver_(receiver),
      dialogs_(dialogs),
      windows_(host, bus, ini, ppi, scale),
      editor_(data.db, data.panel, dialogs, data.progress, bus),
      env_{data,
           windows_,
           editor_,
           receiver,
           bus,
           scale,
           ppi,
           MarkColours{ColourFromWindowsRgb(settings.mark), ColourFromWindowsRgb(settings.high)}} {
    // The editor returns the receiver to the listener through this hook.
    editor_.backToListener = [this] { receiver_.BackToListener(); };
    const StationListWindow which[] = {StationListWindow::Swbc, StationListWindow::Utility,
                                       StationListWindow::BroadcastAndCb};
    // lists_[i] holds which[i]; stationList relies on Swbc, Utility and BroadcastAndCb having the
    // values 1, 2 and 3.
    for (int i = 0; i < 3; ++i) {
        lists_[i] = std::make_unique<TStatList>(env_, which[i]);
        windows_.Register(lists_[i]->type(), *lists_[i]);
    }
    find_ = std::make_unique<TFreqList>(env_);
    windows_.Register(WindowType::Find, *find_);
    full_ = std::make_unique<TFullList>(env_);
    windows_.Register(WindowType::FullSchedule, *full_);
    who_ = std::make_unique<TSkedList>(env_);
    windows_.Register(WindowType::WhoElse, *who_);
    band_ = std::make_unique<TBandPlan>(receiver, bus, windows_, scale, ppi);
    windows_.Register(WindowType::BandPlan, *band_);

    editor_.showHelp = [this](int context) { windows_.Help(context); };
    askStation = [this](const QString& caption, int help) {
        // The dialog is modal on the main window and is destroyed when the lambda returns; Cancel
        // yields an empty string.
        TQuerySDlg box(data_.db, caption, help, false, windows_.host().mainWindow());
        QObject::connect(&box, &TQuerySDlg::helpRequested, &box,
                         [this](int context) { windows_.Help(context); });
        return box.exec() == QDialog::Accepted ? box.entry() : QString();
    };
    askFrequency = [this] {
        // The box offers the listener's frequency, not a band sweep's step.
        receiver_.BackToListener();
        // The box opens with the frequency from QueryFrequencyDefault, already selected so that
        // typing replaces it.
        TQueryDlg box(dialogs_, QueryFrequencyDefault(data_.panel), windows_.host().mainWindow());
        QObject::connect(&box, &TQueryDlg::helpRequested, &box,
                         [this](int context) { windows_.Help(context); });
        return box.exec() == QDialog::Accepted ? box.entry() : QString();
    };
}

DatabaseWindows::~DatabaseWindows() {
    // Window sizes are saved while every window still exists, before the members are destroyed.
    windows_.SaveSizes();
}

void DatabaseWindows::setMarkColours(const MarkColours& colours) {
    // The shared environment keeps the new colours as well, besides each existing list and grid.
    env_.colours = colours;
    for (const auto& list : lists_) list->list()->setColours(colours);
    find_->list()->setColours(colours);
    full_->grid()->setColours(colours);
    who_->grid()->setColours(colours);
}

TStatList* DatabaseWindows::stationList(StationListWindow which) const {
    return lists_[static_cast<int>(which) - 1].get();
}

bool DatabaseWindows::Command(int number, qint64 param) {
    switch (number) {
        // These commands rerun the last stored station name without asking; FindFrequencies and
        // FrequencyUsage differ only in the usage flag.
        case Cmd::FindFrequencies:
            FindFreq(false);
            return true;
        case Cmd::FullSchedule:
            WhenStat();
            return true;
        case Cmd::FrequencyUsage:
            FindFreq(true);
            return true;
        case Cmd::UpdateWhatWindow:
            windows_.UpdateWhatWindow();
            return true;
        case Cmd::SyncWindows:
            // param carries the SyncType as a number.
            windows_.SyncWindows(static_cast<SyncType>(param));
            return true;
        default:
            return false;
    }
}

void DatabaseWindows::WhatWindow(StationListWindow which) {
    TStatList* list = stationList(which);
    // The list window is made first and then filled from the current database.
    windows_.NewMakeWindow(list->type(), true);
    list->Fill();
}

void DatabaseWindows::CMFindFreq(bool usage) {
    const QString name = askStation(usage ? QStringLiteral("Find Station Freq Usage")
                                          : QStringLiteral("Find Current Station Freqs"),
                                    usage ? 535 : 531);
    // A blank or all-space answer, as from Cancel, leaves QueryText and the windows unchanged.
    if (name.trimmed().isEmpty()) return;
    data_.QueryText = name;
    FindFreq(usage);
}

void DatabaseWindows::FindFreq(bool usage) {
    windows_.NewMakeWindow(WindowType::Find, false);
    find_->Fill(data_.QueryText, usage);
}

void DatabaseWindows::CMWhen() {
    const QString name = askStation(QStringLiteral("When is Station On"), 532);
    if (name.trimmed().isEmpty()) return;
    data_.QueryText = name;
    WhenStat();
}

void DatabaseWindows::WhenStat() {
    windows_.NewMakeWindow(WindowType::FullSchedule, true);
    full_->Fill(data_.QueryText);
}

void DatabaseWindows::CMWho() {
    const QString text = askFrequency();
    if (text.trimmed().isEmpty()) return;
    data_.QueryFreqText = text;
    WhoStat();
}

void DatabaseWindows::WhoStat() {
    windows_.NewMakeWindow(WindowType::WhoElse, true);
    who_->Fill(data_.QueryFreqText);
}

void DatabaseWindows::FreqLblClick() {
    // Returning to the listener first means the panel frequency read below is the listener's.
    receiver_.BackToListener();
    // With the power on and a frequency up to 30000 the current frequency becomes the query
    // without a dialog; otherwise CMWho asks for one.
    if (data_.panel.PowerOn && data_.panel.Frequency <= 30000.0) {
        data_.QueryFreqText = FixedText(data_.panel.Frequency, 8, 2);
        WhoStat();
    } else {
        CMWho();
    }
}

void DatabaseWindows::BandBtnClick() {
    windows_.NewMakeWindow(WindowType::BandPlan, false);
    band_->start();
}

}  // namespace orvane
