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
    setWindowTitle(QStringLiteral("Welcome to Orvane"));
    setObjectName(QStringLiteral("FirstStartDialog"));
    setProperty("helpContext", kFirstStartHelp);
    auto* intro = new QLabel(
        QStringLiteral("Orvane keeps its files in %1.\nIt builds the schedule of the broadcasts "
                       "you can hear from the bundled EiBi season.\nYou can build it again with "
                       "another choice with File > Import database.")
            .arg(folder),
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
    form->addRow(QStringLiteral("Receiver:"), receiver_);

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
    regionChanged();
}

void FirstStartDialog::regionChanged() {
    const QString targets = region_->currentData().toString();
    const bool other = targets.isEmpty();
    targets_->setReadOnly(!other);
    targets_->setText(targets);
    if (other) targets_->setFocus();
}

FirstStartChoice FirstStartDialog::choice() const {
    FirstStartChoice c;
    c.targets = targets_->text().simplified().remove(QLatin1Char(' '));
    const int r = receiver_->currentIndex();
    if (r >= 0 && r < receivers_.size()) c.receiver = receivers_[r];
    return c;
}

}  // namespace orvane
