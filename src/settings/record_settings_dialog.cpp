/*
 * Builds the dialog that edits the RECORD settings and carries them from the screen to the
 * settings file. Execute fills the fields from the settings given, through show, and runs the
 * dialog; OK goes through okClicked, which reads the fields with entered and passes them to
 * accept. accept checks the values, makes and tests the folder and writes the section, showing the
 * first failure in an error box and keeping the dialog open. Only when all three pass does it keep
 * the settings in written_ and let the dialog close, so Execute can return them.
 */
#include "settings/record_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvane {

namespace {

constexpr SoundFormat kFormats[] = {SoundFormat::Flac, SoundFormat::Opus, SoundFormat::Wav};

QString FormatChoice(SoundFormat format) {
    switch (format) {
        case SoundFormat::Flac:
            return QStringLiteral("FLAC (lossless)");
        case SoundFormat::Opus:
            return QStringLiteral("Ogg Opus (small)");
        case SoundFormat::Wav:
            return QStringLiteral("WAV (uncompressed)");
    }
    // Reached only for a value outside the three formats, and gives an empty label.
    return {};
}

}  // namespace

TRecordSettingsDlg::TRecordSettingsDlg(AudioInput& input, Profile& ini, Dialogs& dialogs,
                                       std::function<void(int)> help, QWidget* parent)
    : QDialog(parent), input_(input), ini_(ini), dialogs_(dialogs), help_(std::move(help)) {
    setObjectName(QStringLiteral("RecordSettingsDlg"));
    setWindowTitle(QStringLiteral("Recording Settings"));
    auto* form = new QFormLayout;

    device_ = new QComboBox(this);
    device_->setObjectName(QStringLiteral("DeviceBox"));
    form->addRow(QStringLiteral("Sound &input:"), device_);

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("FormatBox"));
    // Each format item carries its enum value as an int, which show looks up and entered turns
    // back into a SoundFormat.
    for (SoundFormat f : kFormats) format_->addItem(FormatChoice(f), int(f));
    form->addRow(QStringLiteral("&Format:"), format_);

    rate_ = new QComboBox(this);
    rate_->setObjectName(QStringLiteral("RateBox"));
    // Rate items carry the rate itself, so only the listed rates can be chosen.
    for (int r : kRecordRates) rate_->addItem(QString::number(r), r);
    form->addRow(QStringLiteral("&Rate (samples a second, mono):"), rate_);

    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("FolderEdit"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseBtn"));
    connect(browse, &QPushButton::clicked, this, &TRecordSettingsDlg::browse);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    // A row of two widgets has no buddy of its own: the label names the field it opens.
    auto* folderLabel = new QLabel(QStringLiteral("F&older:"), this);
    folderLabel->setObjectName(QStringLiteral("FolderLbl"));
    folderLabel->setBuddy(folder_);
    form->addRow(folderLabel, folderRow);

    preroll_ = new QSpinBox(this);
    preroll_->setObjectName(QStringLiteral("PrerollBox"));
    preroll_->setRange(0, kPrerollMaxSeconds);
    preroll_->setSuffix(QStringLiteral(" s"));
    preroll_->setToolTip(
        QStringLiteral("The seconds heard before Record that a recording "
                       "begins with; 0 keeps none and leaves the input off "
                       "until a recording starts."));
    form->addRow(QStringLiteral("&Seconds kept before a start:"), preroll_);

    minFree_ = new QSpinBox(this);
    minFree_->setObjectName(QStringLiteral("MinFreeBox"));
    // Same ranges as CheckRecordSettings uses, so the spin boxes cannot hold a value it refuses.
    minFree_->setRange(0, kMinFreeMaxMb);
    minFree_->setSuffix(QStringLiteral(" MB"));
    form->addRow(QStringLiteral("&Keep free on the disk:"), minFree_);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TRecordSettingsDlg::okClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Help button and F1 both ask for topic kRecordingSettingsHelp, and only when a help
    // callback was given.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(kRecordingSettingsHelp);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TRecordSettingsDlg::keyPressEvent(QKeyEvent* event) {
    // Only F1 with no modifier is taken here; every other key, Escape included, goes on to
    // QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (help_) help_(kRecordingSettingsHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRecordSettingsDlg::show(const RecordSettings& s) {
    // The device list is rebuilt on each call, so inputs connected since the last show appear.
    device_->clear();
    // The empty data of this first item stands for the system's default input and matches an empty
    // s.device.
    device_->addItem(QStringLiteral("System default"), QString());
    bool listed = s.device.isEmpty();
    for (const AudioDevice& d : input_.devices()) {
        const QString id = QString::fromUtf8(d.id);
        QString text = d.description.isEmpty() ? id : d.description;
        if (d.isDefault) text += QStringLiteral(" (default)");
        device_->addItem(text, id);
        listed = listed || id == s.device;
    }
    // A chosen input that is not connected now stays chosen, and says so.
    if (!listed) device_->addItem(s.device + QStringLiteral(" (not connected)"), s.device);
    // findData gives -1 when nothing matches; max turns that into the first item, so a rate not in
    // the list shows as 8000.
    device_->setCurrentIndex(std::max(0, device_->findData(s.device)));
    format_->setCurrentIndex(std::max(0, format_->findData(int(s.format))));
    rate_->setCurrentIndex(std::max(0, rate_->findData(s.rate)));
    folder_->setText(s.folder);
    // setValue holds a value outside the box's range at its nearest end.
    preroll_->setValue(s.preroll);
    minFree_->setValue(s.minFreeMb);
}

RecordSettings TRecordSettingsDlg::entered() const {
    RecordSettings s;
    s.device = device_->currentData().toString();
    s.format = SoundFormat(format_->currentData().toInt());
    s.rate = rate_->currentData().toInt();
    // Trimmed here, so the folder written never carries surrounding blanks from the field.
    s.folder = folder_->text().trimmed();
    s.preroll = preroll_->value();
    s.minFreeMb = minFree_->value();
    return s;
}

std::optional<RecordSettings> TRecordSettingsDlg::Execute(const RecordSettings& current) {
    show(current);
    // written_ is set by accept before the dialog closes; Cancel, Escape or closing the window
    // returns nothing.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return written_;
}

bool TRecordSettingsDlg::accept(const RecordSettings& settings) {
    // The check runs first, so no folder is made for settings that will be refused anyway.
    if (Result checked = CheckRecordSettings(settings); !checked) {
        dialogs_.messageBox(BoxKind::Error,
                            checked.subject() + QStringLiteral(": ") + checked.reason());
        return false;
    }
    // Recordings must find their folder there and writable; a folder that cannot be is
    // refused now, not at the first recording.
    if (Result folder = PrepareRecordingFolder(settings.folder); !folder) {
        dialogs_.messageBox(BoxKind::Error,
                            QStringLiteral("The folder for recordings cannot be used.\n\n") +
                                folder.subject() + QStringLiteral(": ") + folder.reason());
        return false;
    }
    // A folder made in the step above stays even when this write fails.
    if (Result written = WriteRecordSection(ini_, settings); !written) {
        dialogs_.messageBox(BoxKind::Error,
                            QStringLiteral("The recording settings could not be saved.\n\n") +
                                written.subject() + QStringLiteral(": ") + written.reason());
        return false;
    }
    // Kept only after all three steps pass, so Execute returns exactly the settings that were
    // written.
    written_ = settings;
    return true;
}

void TRecordSettingsDlg::okClicked() {
    // A refused value leaves the dialog open with the fields as entered.
    if (accept(entered())) QDialog::accept();
}

void TRecordSettingsDlg::browse() {
    FileDialogRequest request;
    request.title = QStringLiteral("Folder for Recordings");
    // The field's text made absolute against the current folder, the same base
    // PrepareRecordingFolder uses.
    request.directory = QDir(folder_->text().trimmed()).absolutePath();
    request.folder = true;
    // A cancelled folder dialog leaves the field as it was; a chosen folder is shown with native
    // separators.
    if (const std::optional<QString> chosen = dialogs_.fileDialog(request))
        folder_->setText(QDir::toNativeSeparators(*chosen));
}

}  // namespace orvane
