/*
 * Edits one entry of the recording schedule: the weekdays as bits, a UTC start, a duration, a
 * frequency, a mode, a passband and a name. The constructor fills the widgets from the entry it is
 * given, and OkClick reads them back into a fresh entry. OkClick first checks the start text and
 * the frequency itself, then hands the entry to the check callback. A failure's subject picks the
 * field to focus through fieldOf, and refuse shows the text. Only an entry that passes replaces
 * entry_ and closes the dialog.
 */
#include "recording/recording_entry_dialog.h"

#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <cmath>

namespace orvane {

namespace {

// "HH:MM" or "HHMM", 00:00 to 23:59; none for anything else.
std::optional<int> MinuteOfText(const QString& text) {
    // Two digits for the hour, an optional colon, then two digits for the minute: "07:30" and
    // "0730" both give 450, while "7:30" does not match.
    static const QRegularExpression time(QStringLiteral("^([0-9]{2}):?([0-9]{2})$"));
    const QRegularExpressionMatch m = time.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    // The pattern also lets through "24:00" or "12:75", so those are refused here.
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

}  // namespace

TRecordingEntryDlg::TRecordingEntryDlg(const QString& caption, const RecordingEntry& entry,
                                       Check check, Dialogs& dialogs, std::function<void(int)> help,
                                       QWidget* parent)
    : QDialog(parent),
      entry_(entry),
      check_(std::move(check)),
      dialogs_(dialogs),
      help_(std::move(help)) {
    setObjectName(QStringLiteral("RecordingEntryDlg"));
    setWindowTitle(caption);
    auto* form = new QFormLayout(this);

    auto* days = new QWidget(this);
    auto* dayRow = new QHBoxLayout(days);
    dayRow->setContentsMargins(0, 0, 0, 0);
    // Box i stands for bit i of days. Index 0 is made Sunday, since Qt numbers Sunday 7, and
    // indices 1 to 6 are Monday to Saturday. The C locale keeps the day names in English.
    for (int i = 0; i < int(dayBoxes.size()); ++i) {
        const auto day = static_cast<Qt::DayOfWeek>(i == 0 ? Qt::Sunday : i);
        dayBoxes[std::size_t(i)] =
            new QCheckBox(QLocale::c().dayName(day, QLocale::ShortFormat), days);
        dayBoxes[std::size_t(i)]->setChecked(entry.days >> i & 1u);
        dayRow->addWidget(dayBoxes[std::size_t(i)]);
    }
    // The mnemonic of the row goes to its first day.
    auto* daysLabel = new QLabel(QStringLiteral("&Days (UTC):"), this);
    daysLabel->setBuddy(dayBoxes[0]);
    form->addRow(daysLabel, days);

    startEdit = new QLineEdit(this);
    startEdit->setMaxLength(5);
    startEdit->setPlaceholderText(QStringLiteral("HH:MM"));
    // The hour wraps, so a stored minute past the day still shows a valid time: 1500 gives
    // "01:00".
    startEdit->setText(QTime(entry.startMinute / 60 % 24, entry.startMinute % 60)
                           .toString(QStringLiteral("HH:mm")));
    form->addRow(QStringLiteral("&Start (UTC):"), startEdit);

    durationBox = new QSpinBox(this);
    durationBox->setRange(1, kLongestRecordingMinutes);
    durationBox->setSuffix(QStringLiteral(" min"));
    durationBox->setValue(std::clamp(entry.durationMinutes, 1, kLongestRecordingMinutes));
    form->addRow(QStringLiteral("D&uration:"), durationBox);

    frequencyEdit = new QLineEdit(this);
    frequencyEdit->setMaxLength(12);
    // A frequency of 0 or below leaves the field empty, so OK refuses until one is typed.
    if (entry.kHz > 0)
        frequencyEdit->setText(QString::number(entry.kHz, 'f', kRecordingKhzDecimals));
    form->addRow(QStringLiteral("&Frequency (kHz):"), frequencyEdit);

    modeBox = new QComboBox(this);
    for (int i = 0; i < kModeCount; ++i) modeBox->addItem(PanelText(ModeAt(i)));
    // A Blank mode shows the first mode of the list, and a Blank passband shows 6 kHz.
    modeBox->setCurrentIndex(entry.mode == ReceiverMode::Blank ? 0 : ListIndex(entry.mode));
    form->addRow(QStringLiteral("&Mode:"), modeBox);

    bandwidthBox = new QComboBox(this);
    for (int i = 0; i < kPassbandCount; ++i) bandwidthBox->addItem(PanelText(PassbandAt(i)));
    bandwidthBox->setCurrentIndex(entry.passband == Passband::Blank ? ListIndex(Passband::Khz6_0)
                                                                    : ListIndex(entry.passband));
    form->addRow(QStringLiteral("&Bandwidth (kHz):"), bandwidthBox);
    // A new mode brings its normal filter (FM its own passband).
    connect(modeBox, &QComboBox::activated, this, [this](int index) {
        // activated fires only on the listener's choice and not on setCurrentIndex, so the
        // passband loaded above is not overwritten when the dialog opens.
        bandwidthBox->setCurrentIndex(ListIndex(Words(ModeAt(index)).filters[0]));
    });

    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(kRecordingNameLength);
    nameEdit->setText(entry.name);
    form->addRow(QStringLiteral("&Name:"), nameEdit);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    form->addRow(buttons);
    // Ok goes to OkClick rather than to accept, so the dialog stays open when an entry is refused.
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &TRecordingEntryDlg::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(kRecordingScheduleHelp);
    });
}

QWidget* TRecordingEntryDlg::fieldOf(const QString& subject) const {
    if (subject == QLatin1String("Days")) return dayBoxes[0];
    if (subject == QLatin1String("Start")) return startEdit;
    if (subject == QLatin1String("Duration")) return durationBox;
    if (subject == QLatin1String("Frequency")) return frequencyEdit;
    if (subject == QLatin1String("Mode")) return modeBox;
    if (subject == QLatin1String("Bandwidth")) return bandwidthBox;
    if (subject == QLatin1String("Name")) return nameEdit;
    return nullptr;
}

void TRecordingEntryDlg::refuse(QWidget* field, const QString& text) {
    dialogs_.messageBox(BoxKind::Error, text);
    if (field) field->setFocus();
}

void TRecordingEntryDlg::OkClick() {
    RecordingEntry e;
    // Each bit is set from its box in the same order the constructor read them.
    for (int i = 0; i < int(dayBoxes.size()); ++i)
        if (dayBoxes[std::size_t(i)]->isChecked()) e.days |= quint8(1u << i);
    const auto start = MinuteOfText(startEdit->text());
    if (!start) {
        refuse(startEdit, QStringLiteral("Start: type the UTC start as HH:MM, 00:00 to 23:59."));
        return;
    }
    e.startMinute = *start;
    e.durationMinutes = durationBox->value();
    bool number = false;
    const double kHz = QLocale::c().toDouble(frequencyEdit->text().trimmed(), &number);
    if (!number || !std::isfinite(kHz)) {
        refuse(frequencyEdit, QStringLiteral("Frequency: type the frequency in kHz."));
        return;
    }
    // Rounded to hundredths of a kHz: 9580.126 becomes 9580.13.
    e.kHz = std::round(kHz * 100.0) / 100.0;
    e.mode = ModeAt(modeBox->currentIndex());
    e.passband = PassbandAt(bandwidthBox->currentIndex());
    e.name = nameEdit->text().trimmed();
    // Without a check callback, every entry that gets this far is accepted.
    const Result checked = check_ ? check_(e) : Result();
    if (!checked) {
        // A subject that names no field gives nullptr: the start field takes the focus and only
        // the reason is shown.
        QWidget* field = fieldOf(checked.subject());
        // A field's own fault names the field; a clash names the entry met.
        refuse(
            field ? field : startEdit,
            field ? checked.subject() + QStringLiteral(": ") + checked.reason() : checked.reason());
        return;
    }
    // entry_ changes only here, so a refusal or Cancel leaves the entry as it was given.
    entry_ = e;
    accept();
}

}  // namespace orvane
