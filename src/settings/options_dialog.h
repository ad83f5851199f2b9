#pragma once

#include "platform/serial_devices.h"
#include "settings/options_controls.h"
#include "settings/options_form.h"

#include <QDialog>
#include <QStringList>

#include <functional>

namespace orvane {

class Dialogs;
class PanelRefresh;
class ProgramStarter;
class Profile;
class Receiver;

// Help contexts of the Options dialog: the dialog, then one per page in tab order.
inline constexpr int kOptionsHelp = 650;
inline constexpr int kOptionsPageHelp = 651;

// A program that sets the computer's date and time, with its arguments.
struct DateTimeProgram {
    QString program;
    QStringList arguments;
};
// The first desktop date and time settings program installed on this system, if any.
std::optional<DateTimeProgram> FindDateTimeProgram();

// What the Options dialog works on and with.
struct OptionsServices {
    Settings& settings;
    Profile& ini;
    Receiver& receiver;     // the Display page's commands and the link reopened by OK
    PanelRefresh& refresh;  // the panel shown again after a display unit change
    Dialogs& dialogs;
    ProgramStarter& starter;
    std::function<QList<SerialDeviceChoice>()> devices = SerialDeviceChoices;
    std::function<std::optional<DateTimeProgram>()> dateTimeProgram = FindDateTimeProgram;
    std::function<void(int context)> showHelp;
    // Ends the program through its usual close (with its save prompts) and starts it again;
    // empty where the program cannot restart itself.
    std::function<void()> restart;
    // Gives every window the panel scale (percent) at once; false where the program cannot
    // (the scale was given by the QT_SCALE_FACTOR environment variable), or empty.
    std::function<bool(int percent)> rescale = {};
};

// The question OK asks when the panel scale changed.
inline constexpr char kRestartForScale[] = "Restart Orvane now to apply the new panel scale?";

// The Options dialog ("Default Options"): eight pages that edit the settings record, check it,
// write it to the settings file and reopen the serial link. Some controls act at once.
class TOptionsDlg final : public QDialog {
public:
    explicit TOptionsDlg(OptionsServices services, QWidget* parent = nullptr);
    ~TOptionsDlg() override;

    // Shows the dialog modally on a page; true when it closed with OK.
    bool Execute(int page);
    // Fills the controls from the settings record (each opening does it again).
    void FormShow();
    void setPage(int page);
    int page() const;
    // True when OK's checks passed and the dialog closed.
    bool OKBtnClick();
    bool CancelBtnClick();

    // The controls as OK reads them.
    OptionsForm form() const;
    // The dialog's controls (tests reach them here).
    const OptionsControls& controls() const { return c_; }
    // Esc and the window's close button: Cancel, with its checks.
    void reject() override;

protected:
    // Each opening stands centred on the screen, wherever the main window is.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCommsPage();
    QWidget* buildTimePage();
    QWidget* buildTimersPage();
    QWidget* buildRadioPage();
    QWidget* buildScanPage();
    QWidget* buildLogPage();
    QWidget* buildDisplayPage();
    QWidget* buildGeneralPage();

    void showTimer(int index);
    void storeTimer();
    void enableScanControls();
    void enableDisplayControls();
    void showColors();
    void showDevice();
    void sendDisplayCommand(const char* text);
    void showError(const OptionsError& error);
    void portSetup();
    void setTime();

    OptionsServices s_;
    OptionsControls c_;
    int shownTimer_ = 0;
    bool showing_ = false;
};

}  // namespace orvane
