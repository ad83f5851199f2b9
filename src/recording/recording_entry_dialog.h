#pragma once

#include "recording/recording_schedule.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace orvane {

class Dialogs;

// The fields of one recording schedule entry: days, UTC start, duration, frequency, mode,
// bandwidth and name. OK reads them and asks check (the entry's own check and the clash
// check); a refused value is named with the reason, gets the focus, and the dialog stays open.
class TRecordingEntryDlg final : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<Result(const RecordingEntry&)>;

    TRecordingEntryDlg(const QString& caption, const RecordingEntry& entry, Check check,
                       Dialogs& dialogs, std::function<void(int)> help, QWidget* parent = nullptr);

    // The entry the fields hold once OK has accepted them.
    const RecordingEntry& entry() const { return entry_; }

    // OK: reads and checks the fields; accepts when they are good.
    void OkClick();

    std::array<QCheckBox*, 7> dayBoxes{};  // Sunday first
    QLineEdit* startEdit = nullptr;        // HH:MM, UTC
    QSpinBox* durationBox = nullptr;       // minutes
    QLineEdit* frequencyEdit = nullptr;    // kHz
    QComboBox* modeBox = nullptr;
    QComboBox* bandwidthBox = nullptr;
    QLineEdit* nameEdit = nullptr;

private:
    void refuse(QWidget* field, const QString& text);
    QWidget* fieldOf(const QString& subject) const;

    RecordingEntry entry_;
    Check check_;
    Dialogs& dialogs_;
    std::function<void(int)> help_;
};

}  // namespace orvane
