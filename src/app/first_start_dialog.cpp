/*
 * Builds the dialog that asks for the listener's target areas and, on a first start, the receiver,
 * and the File > Import database step that reuses it. The region box holds each listening region
 * with its target list as item data, plus a last "Other" item with no data. Choosing a region
 * copies its list into the line edit and makes the edit read-only; "Other" makes it editable.
 * choice() always reads the targets back from the line edit, however they got there.
 * ChooseImportRegion runs the dialog without receivers, filled from [IMPORT] TARGETS and written
 * back there.
 */
#include "app/first_start_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

FirstStartDialog::FirstStartDialog(const QString& folder, const QList<ReceiverChoice>& receivers,
                                   QWidget* parent)
    : QDialog(parent),
      receivers_(receivers),
      region_(new QComboBox(this)),
      targets_(new QLineEdit(this)),
      receiver_(new QComboBox(this)) {
    // An empty receiver list marks the Import database use: it picks the title and the intro, and
    // it hides the receiver row.
    const bool firstStart = !receivers_.isEmpty();
    setWindowTitle(firstStart ? QStringLiteral("Welcome to Orvane")
                              : QStringLiteral("Import database"));
    setObjectName(QStringLiteral("FirstStartDialog"));
    setProperty("helpContext", kFirstStartHelp);
    auto* intro = new QLabel(
        firstStart ? QStringLiteral("Orvane keeps its files in %1.\nIt builds the schedule of "
                                    "the broadcasts you can hear from the bundled EiBi season.\n"
                                    "You can build it again with another choice with File > "
                                    "Import database.")
                         .arg(folder)
                   : QStringLiteral("The schedule is built from the EiBi season with the "
                                    "broadcasts to these target areas."),
        this);
    intro->setWordWrap(true);

    region_->setObjectName(QStringLiteral("Region"));
    for (const ListeningRegion& r : ListeningRegions()) region_->addItem(r.name, r.targets);
    region_->addItem(QStringLiteral("Other: EiBi target areas"));
    targets_->setObjectName(QStringLiteral("Targets"));
    targets_->setPlaceholderText(QStringLiteral("for example WEu,NAf"));
    receiver_->setObjectName(QStringLiteral("Receiver"));
    for (const ReceiverChoice& r : receivers_) receiver_->addItem(r.label);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("I listen from:"), region_);
    form->addRow(QStringLiteral("Target areas:"), targets_);
    // In the import use the receiver box is hidden, not removed. It stays empty, so choice() sees
    // index -1 and keeps the default receiver.
    if (firstStart)
        form->addRow(QStringLiteral("Receiver:"), receiver_);
    else
        receiver_->hide();

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { emit helpRequested(kFirstStartHelp); });
    connect(region_, &QComboBox::currentIndexChanged, this, [this] { regionChanged(); });
    connect(targets_, &QLineEdit::textChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!choice().targets.isEmpty());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // This runs once here so that the line edit and its read-only state match the first region
    // before the dialog shows. Because textChanged is already connected, any change this makes to
    // the text also sets the OK button.
    regionChanged();
}

void FirstStartDialog::regionChanged() {
    const QString targets = region_->currentData().toString();
    // Only the "Other" item was added without data, so it reads as an empty string here.
    const bool other = targets.isEmpty();
    targets_->setReadOnly(!other);
    targets_->setText(targets);
    // A region's list is longer than the box: show it from its first area.
    targets_->setCursorPosition(0);
    if (other) targets_->setFocus();
}

void FirstStartDialog::setTargets(const QString& targets) {
    const int index = RegionIndexOf(targets);
    // An unknown list selects the last item, "Other". Its regionChanged clears the box, so the
    // typed areas must be set after it. For example, "WEu,NAf" with no matching region selects
    // Other and then fills the box with "WEu,NAf".
    region_->setCurrentIndex(index >= 0 ? index : region_->count() - 1);
    if (index < 0) targets_->setText(targets.trimmed());
}

FirstStartChoice FirstStartDialog::choice() const {
    FirstStartChoice c;
    // All spaces are dropped, not just the outer ones: " WEu, NAf " becomes "WEu,NAf".
    c.targets = targets_->text().simplified().remove(QLatin1Char(' '));
    const int r = receiver_->currentIndex();
    // The bounds check covers the import use, where the box has no items and the index is -1.
    if (r >= 0 && r < receivers_.size()) c.receiver = receivers_[r];
    return c;
}

}  // namespace orvane

namespace orvane {

bool ChooseImportRegion(Profile& settings, Dialogs& dialogs, const std::function<void(int)>& help,
                        QWidget* parent) {
    const QString section = QStringLiteral("IMPORT");
    const QString key = QStringLiteral("TARGETS");
    // With no folder and no receivers, the dialog takes its import form.
    FirstStartDialog dialog(QString(), {}, parent);
    dialog.setTargets(settings.readString(section, key, QString()));
    QObject::connect(&dialog, &FirstStartDialog::helpRequested, &dialog, [&help](int context) {
        if (help) help(context);
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    const Result written = settings.writeString(section, key, dialog.choice().targets);
    if (!written) dialogs.messageBox(BoxKind::Error, written.reason());
    return written.ok();
}

}  // namespace orvane
