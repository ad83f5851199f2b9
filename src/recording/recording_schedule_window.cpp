/*
 * A top-level window that lists the recording schedule's entries and lets the listener add, edit
 * and delete them through the entry dialog. Every change goes the same way: runDialog gets an
 * entry that passed the dialog's check, the schedule applies it, and applied either shows the
 * refusal or refills the list and tells the owner through the changed callback. Fill rebuilds
 * every row from the schedule and refreshes the next-recording line and the button states, so the
 * list never holds state of its own. The entry dialog and the way the window is shown can both be
 * replaced through hooks.
 */
#include "recording/recording_schedule_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

// A new entry starts on the next whole hour and lasts half an hour.
constexpr int kNewEntryMinutes = 30;

// The schedule's times are compared in UTC, so the clock's reading is converted before any use.
QDateTime NowUtc(Clock& clock) {
    return clock.now().toUTC();
}

}  // namespace

// Fill runs last because it needs the list, the label and the Edit and Delete buttons created
// before it; the window gets its rows and button states before it is first shown.
TRecordingSchedule::TRecordingSchedule(RecordingScheduleParts parts, QWidget* parent)
    : QWidget(parent, Qt::Window), p_(std::move(parts)) {
    setObjectName(QStringLiteral("RecordingSchedule"));
    setWindowTitle(QStringLiteral("Recording Schedule"));

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("RecordingList"));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("When"), QStringLiteral("kHz"),
                           QStringLiteral("Mode"), QStringLiteral("Bandwidth")});
    list->header()->setStretchLastSection(false);
    // The name takes the room the times, frequency, mode and bandwidth leave.
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 is set apart above, so this loop sizes only the columns after it.
    for (int column = 1; column < list->columnCount(); ++column)
        list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Double-clicking a row opens it for editing, the same as the Edit button and the Return key.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });

    addButton = new QPushButton(QStringLiteral("&Add..."), this);
    editButton = new QPushButton(QStringLiteral("&Edit..."), this);
    deleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    connect(addButton, &QPushButton::clicked, this, &TRecordingSchedule::AddClick);
    connect(editButton, &QPushButton::clicked, this, &TRecordingSchedule::EditClick);
    connect(deleteButton, &QPushButton::clicked, this, &TRecordingSchedule::DeleteClick);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (p_.help) p_.help(kRecordingScheduleHelp);
    });

    nextLabel = new QLabel(this);
    nextLabel->setObjectName(QStringLiteral("NextRecording"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton, editButton, deleteButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(nextLabel);
    layout->addLayout(buttons);
    resize(560, 260);
    Fill();
}

// Gives the child-window interface the list itself.
QAbstractItemView* TRecordingSchedule::listBox() {
    return list;
}

// Refills first, so that a window already on screen also shows the schedule as it is now. A set
// showWindow_ hook takes the place of show, raise and activateWindow.
void TRecordingSchedule::Open() {
    Fill();
    if (showWindow_) {
        showWindow_();
        return;
    }
    show();
    raise();
    activateWindow();
}

// The row chosen before the refill is chosen again, clamped to the new count. With no row chosen
// (-1) the first row is chosen. With row 4 chosen and 4 entries left, row 3 is chosen.
void TRecordingSchedule::Fill() {
    const int current = list->currentIndex().row();
    list->clear();
    const auto& entries = p_.schedule.entries();
    for (const RecordingEntry& e : entries) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, e.name);
        item->setText(1, RecordingWhenText(e));
        item->setText(2, QString::number(e.kHz, 'f', kRecordingKhzDecimals));
        item->setText(3, PanelText(e.mode));
        item->setText(4, PanelText(e.passband));
    }
    if (!entries.empty())
        list->setCurrentItem(list->topLevelItem(std::clamp(current, 0, int(entries.size()) - 1)));
    ShowNext();
    updateButtons();
}

void TRecordingSchedule::ShowNext() {
    const auto& entries = p_.schedule.entries();
    const QDateTime now = NowUtc(p_.clock);
    // Only starts within the next eight days are looked at. The front of the returned list is
    // shown as the next one, and its entry index picks the name.
    const auto next = RecordingStarts(entries, now, now.addDays(8));
    if (next.empty()) {
        nextLabel->setText(QStringLiteral("No recording is scheduled."));
    } else {
        const RecordingOccurrence& o = next.front();
        nextLabel->setText(QStringLiteral("Next: ") + entries[std::size_t(o.entry)].name +
                           QStringLiteral(", ") +
                           QLocale::c().toString(o.startUtc, QStringLiteral("ddd dd MMM HH:mm")) +
                           QStringLiteral(" UTC"));
    }
}

void TRecordingSchedule::updateButtons() {
    const bool chosen = list->currentItem() != nullptr;
    editButton->setEnabled(chosen);
    deleteButton->setEnabled(chosen);
}

// except is the row being edited, or -1 for a new entry. The clash check passes it so that an
// edited entry is not compared with its own old times. The check runs inside the dialog, each time
// it is called, against the schedule as it is then.
bool TRecordingSchedule::runDialog(const QString& caption, RecordingEntry& entry, int except) {
    RecordingSchedule& schedule = p_.schedule;
    const TRecordingEntryDlg::Check check = [&schedule, except](const RecordingEntry& e) {
        Result r = CheckRecordingEntry(e, schedule.tunable());
        if (r) r = CheckRecordingClash(schedule.entries(), e, except);
        return r;
    };
    if (entryDialog_) return entryDialog_(caption, entry, check);
    TRecordingEntryDlg dialog(caption, entry, check, p_.dialogs, p_.help, this);
    // On Cancel the caller's entry is left as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.entry();
    return true;
}

// On failure the list is not refilled and changed is not called, because the schedule kept its old
// entries. On success the row given is chosen only when it exists; otherwise Fill's clamped choice
// stands, for example after the last row is deleted.
void TRecordingSchedule::applied(const Result& result, int currentRow) {
    if (!result) {
        p_.dialogs.messageBox(BoxKind::Error,
                              QStringLiteral("The recording schedule was not changed: %1: %2")
                                  .arg(result.subject(), result.reason()));
        return;
    }
    Fill();
    if (currentRow >= 0 && currentRow < list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(currentRow));
    if (p_.changed) p_.changed();
}

void TRecordingSchedule::AddFrom(const RecordingEntry& proposal) {
    Open();
    RecordingEntry entry = proposal;
    if (!runDialog(QStringLiteral("Add Recording"), entry, -1)) return;
    const Result added = p_.schedule.add(entry, NowUtc(p_.clock));
    // The last row is chosen after a successful add.
    applied(added, int(p_.schedule.entries().size()) - 1);
}

void TRecordingSchedule::AddClick() {
    const QDateTime now = NowUtc(p_.clock);
    // Moves to the next whole hour. Seconds are dropped but not milliseconds. At 14:37:12 it adds
    // 3600 - 2220 - 12 = 1368 s and gives 15:00. At 23:40 it rolls over to 00:00 of the next day.
    const QDateTime hour = now.addSecs(3600 - now.time().minute() * 60 - now.time().second());
    RecordingEntry proposal;
    // Qt numbers the days Monday 1 to Sunday 7, so % 7 makes Sunday bit 0 and Wednesday bit 3
    // (value 8). The day is taken from the rounded hour, so a rollover past midnight marks the
    // next day.
    proposal.days = quint8(1u << (hour.date().dayOfWeek() % 7));
    proposal.startMinute = hour.time().hour() * 60;
    proposal.durationMinutes = kNewEntryMinutes;
    AddFrom(proposal);
}

void TRecordingSchedule::EditClick() {
    const int row = list->currentIndex().row();
    // Return and double-click can reach this with no valid row, so the index is checked before the
    // schedule is read.
    if (row < 0 || row >= int(p_.schedule.entries().size())) return;
    RecordingEntry entry = p_.schedule.entries()[std::size_t(row)];
    if (!runDialog(QStringLiteral("Edit Recording"), entry, row)) return;
    applied(p_.schedule.replace(row, entry, NowUtc(p_.clock)), row);
}

void TRecordingSchedule::DeleteClick() {
    const int row = list->currentIndex().row();
    if (row < 0 || row >= int(p_.schedule.entries().size())) return;
    const QString name = p_.schedule.entries()[std::size_t(row)].name;
    // Asked over this window, where the listener chose the entry.
    if (p_.dialogs.boxOver(this, BoxKind::Confirm,
                           QStringLiteral("Delete the recording \"") + name +
                               QStringLiteral("\"?")) != Answer::Yes)
        return;
    applied(p_.schedule.remove(row, NowUtc(p_.clock)), row);
}

// The keys do the same as the buttons. F1 is handled here and not by the help button, so it works
// wherever the focus is in the window.
void TRecordingSchedule::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            if (p_.help) p_.help(kRecordingScheduleHelp);
            return;
        case Qt::Key_Insert:
            AddClick();
            return;
        case Qt::Key_Delete:
            DeleteClick();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EditClick();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TRecordingSchedule::closeEvent(QCloseEvent* event) {
    // The base handler runs first, then Closed.
    QWidget::closeEvent(event);
    Closed();
}

}  // namespace orvane
