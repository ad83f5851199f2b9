#pragma once

#include "app/first_start.h"
#include "platform/dialogs.h"
#include "platform/profile.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;

namespace orvane {

// The first start's one small dialog: where the listener listens from (a region or a list of
// EiBi target areas) and which receiver is attached. Without receivers it asks only the
// region, for File > Import database.
class FirstStartDialog final : public QDialog {
    Q_OBJECT
public:
    FirstStartDialog(const QString& folder, const QList<ReceiverChoice>& receivers,
                     QWidget* parent = nullptr);
    // Shows a choice made before: its region, or "other" with the areas typed.
    void setTargets(const QString& targets);
    // The choice as it stands; the targets are empty when "other" is chosen with no text.
    FirstStartChoice choice() const;

signals:
    void helpRequested(int context);

private:
    void regionChanged();

    QList<ReceiverChoice> receivers_;
    QComboBox* region_;
    QLineEdit* targets_;
    QComboBox* receiver_;
};

// The help context of the first-start dialog.
inline constexpr int kFirstStartHelp = 980;

// File > Import database with an EiBi season: asks the target areas, starting from section
// [IMPORT] TARGETS of the settings, and writes the choice there. False when cancelled or when
// the settings cannot be written (said in an error box).
bool ChooseImportRegion(Profile& settings, Dialogs& dialogs, const std::function<void(int)>& help,
                        QWidget* parent);

}  // namespace orvane
