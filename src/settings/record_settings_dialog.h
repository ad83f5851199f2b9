#pragma once

#include "platform/audio_input.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "settings/record_settings.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace orvane {

// The recording settings (section RECORD of the settings file): the sound input, the file
// format and rate, the folder, the seconds kept before a start and the free space to keep.
// OK checks what was entered, names a value that cannot stand and why, and writes the section;
// nothing is written otherwise.
class TRecordSettingsDlg final : public QDialog {
    Q_OBJECT
public:
    TRecordSettingsDlg(AudioInput& input, Profile& ini, Dialogs& dialogs,
                       std::function<void(int context)> help, QWidget* parent = nullptr);

    // Shows current; the settings written on OK, nothing on Cancel.
    std::optional<RecordSettings> Execute(const RecordSettings& current);

    // The settings as the fields hold them now; a rate or number that is no number gives a
    // value CheckRecordSettings refuses.
    RecordSettings entered() const;
    // The OK button: checks and writes; true when the dialog may close.
    bool accept(const RecordSettings& settings);

    // The fields, for tests.
    QComboBox* deviceBox() const { return device_; }
    QComboBox* formatBox() const { return format_; }
    QComboBox* rateBox() const { return rate_; }
    QLineEdit* folderEdit() const { return folder_; }
    QSpinBox* prerollBox() const { return preroll_; }
    QSpinBox* minFreeBox() const { return minFree_; }
    // The folder button's work: a folder chosen through the dialogs goes into the field.
    void browse();
    void okClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show(const RecordSettings& s);

    AudioInput& input_;
    Profile& ini_;
    Dialogs& dialogs_;
    std::function<void(int)> help_;
    QComboBox* device_ = nullptr;
    QComboBox* format_ = nullptr;
    QComboBox* rate_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QSpinBox* preroll_ = nullptr;
    QSpinBox* minFree_ = nullptr;
    RecordSettings written_;
};

}  // namespace orvane
