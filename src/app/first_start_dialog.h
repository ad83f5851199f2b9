#pragma once

#include "app/first_start.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace orvane {

// The first start's one small dialog: where the listener listens from (a region or a list of
// EiBi target areas) and which receiver is attached.
class FirstStartDialog final : public QDialog {
    Q_OBJECT
public:
    FirstStartDialog(const QString& folder, const QList<ReceiverChoice>& receivers,
                     QWidget* parent = nullptr);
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

}  // namespace orvane
