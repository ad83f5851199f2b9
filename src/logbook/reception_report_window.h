#pragma once

#include "logbook/qsl_sidecar.h"
#include "settings/listener_settings.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QUrl;

namespace orvane {

class Clock;
class Dialogs;
class FileOps;
class LogListQsl;
class Profile;

// Help contexts of the reception report window and of the Listener dialog.
inline constexpr int kReceptionReportHelp = 648;
inline constexpr int kListenerHelp = 644;

// The Listener dialog's fields, made once by the dialog; the dialog owns them.
struct ListenerControls {
    QLineEdit* name = nullptr;
    QLineEdit* address1 = nullptr;
    QLineEdit* address2 = nullptr;
    QLineEdit* location = nullptr;
    QLineEdit* receiver = nullptr;
    QLineEdit* antenna = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* initials = nullptr;
    QPushButton* okBtn = nullptr;
};

// The listener's own details that reception reports carry: name, address, location, receiver,
// antenna, e-mail.
class TListenerDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TListenerDlg(QWidget* parent = nullptr);
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }
    // Shows the details and runs the dialog; true (details changed to what was typed) on OK.
    bool Edit(ListenerDetails& details);
    const ListenerControls& controls() const { return c_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ListenerControls c_;
    std::function<void(int)> help_;
};

// What the report window works with.
struct ReceptionReportContext {
    Profile& profile;
    Dialogs& dialogs;
    FileOps& fileOps;
    Clock& clock;
    LogListQsl& qsl;
    // Folders searched for templates after the data folder (the current folder, where the
    // season schedule sked-*.csv is looked for too).
    QStringList shippedFolders;
    std::function<void(int)> help;
    // Prints text lines through the log's print path, with a document title; true when printed.
    std::function<bool(const QStringList&, const QString&)> print;
};

// The report window's controls, made once by the window; the window owns them.
struct ReceptionReportControls {
    QComboBox* templates = nullptr;
    QPlainTextEdit* text = nullptr;
    QLineEdit* stationMail = nullptr;
    QPushButton* remake = nullptr;
    QPushButton* savePdf = nullptr;
    QPushButton* saveText = nullptr;
    QPushButton* print = nullptr;
    QPushButton* mail = nullptr;
    QPushButton* listener = nullptr;
};

// A reception report of one log entry, made from a template and shown for editing before it is
// saved as PDF or text, printed or mailed.
class TReceptionReport final : public QWidget {
    Q_OBJECT
public:
    explicit TReceptionReport(ReceptionReportContext context, QWidget* parent = nullptr);

    // Opens the report of an entry line (asks for the listener's details the first time);
    // false after a message when no report can be made.
    bool Open(const QString& logLine);

    // The buttons' actions (also used by tests).
    bool MakeFromTemplate();
    bool SavePdf();
    bool SaveText();
    bool Print();
    bool Mail();
    bool EditListener();

    // How a URL (the mailto: link, a saved PDF) is opened; the desktop's by default.
    void setUrlOpener(std::function<bool(const QUrl&)> open) { openUrl_ = std::move(open); }
    const ReceptionReportControls& controls() const { return c_; }
    TListenerDlg& listenerDialog() { return *listenerDlg_; }

    // The name the save dialogs offer: the station and today's date, e.g.
    // "Radio Austria 2026-12-14.pdf".
    QString suggestedFileName(const QString& suffix) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillTemplates();
    void enableMail();
    void offerMarkSent(QslSentVia via);
    QString title() const;
    // Whether the shown text differs from the report as it was made (or last saved).
    bool edited() const;
    // True when there are no edits, or the listener lets them go after the question.
    bool mayDiscardEdits(const QString& question);
    void showText(const QString& text);

    ReceptionReportContext context_;
    ReceptionReportControls c_;
    TListenerDlg* listenerDlg_;
    QString line_;
    QString madeText_;       // the text as made from the template, or as last saved
    QString shownTemplate_;  // the path of the template whose text is shown
    std::function<bool(const QUrl&)> openUrl_;
};

}  // namespace orvane
