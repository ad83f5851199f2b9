#pragma once

#include "comdeck/port_settings.h"
#include "platform/dialogs.h"
#include "platform/profile.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orvane::comdeck {

// The window's controls, made once by the window; the window owns them.
struct ComDeckControls {
    QComboBox* cb_port_num = nullptr;
    QLineEdit* e_port_driver = nullptr;
    QComboBox* cb_port_speed = nullptr;
    QComboBox* cb_port_parity = nullptr;
    QComboBox* cb_port_bits = nullptr;
    QComboBox* cb_port_stop = nullptr;
    QComboBox* cb_port_flow = nullptr;
    QComboBox* cb_port_IRQ = nullptr;
    QLineEdit* e_port_address = nullptr;
    QComboBox* cb_port_clash = nullptr;
    QCheckBox* cbx_port_fifo = nullptr;
    QPushButton* b_ok = nullptr;
    QPushButton* b_cancel = nullptr;
    QPushButton* b_help = nullptr;
};

// The control panel's one window: shows how WIN.INI and SYSTEM.INI set up a serial port and
// writes the shown values back on OK.
class TComDeck1 final : public QDialog {
    Q_OBJECT

public:
    TComDeck1(Profile& winIni, Profile& systemIni, Dialogs& dialogs, QWidget* parent = nullptr);

    const ComDeckControls& controls() const { return c_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void cb_port_numChange();
    void b_okClick();
    void b_cancelClick();
    void b_helpClick();

    void ShowPort(const PortReading& reading);
    PortValues ShownValues() const;
    int SelectedPort() const;
    void ReportUnreadableClash(const QString& value);
    QString FileLabel(IniFile file) const;

    Profile& winIni_;
    Profile& systemIni_;
    Dialogs& dialogs_;
    // A conversion message found while the window was created, shown once it is up.
    std::optional<QString> pendingClashMessage_;

    ComDeckControls c_;
};

}  // namespace orvane::comdeck
