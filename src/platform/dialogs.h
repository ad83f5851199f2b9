#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace orvane {

// The kinds of message box the program shows.
enum class BoxKind {
    Error,             // OK
    Information,       // OK
    Warning,           // OK: done, but not all of it
    Confirm,           // Yes, No
    ConfirmWithCancel  // Yes, No, Cancel
};

enum class Answer { Ok, Yes, No, Cancel };

// Where a message box stands.
enum class BoxPlace {
    Centred,     // centred on the window it belongs to
    BelowOwner,  // at that window's left edge, just below its bottom edge, kept on the screen
};

// The buttons of the box that reports a failed step of a long run with the receiver.
enum class ErrorChoice { Abort, Retry, Ignore };

// One file dialog as the program asks for it.
struct FileDialogRequest {
    QString title;
    QStringList filters;     // "Memory Files (*.MEM)", ...
    int filterIndex = 1;     // 1-based, the filter selected at opening
    QString directory;       // initial directory
    bool save = false;       // save dialog (prompts before overwriting) instead of open
    bool mustExist = false;  // open: the chosen file must exist
    // save: a name typed without a suffix gets the suffix of the selected filter (FilterSuffix)
    // before the dialog asks whether to replace a file of that name.
    bool addSuffix = false;
    // open: a folder is chosen instead of a file (filters unused).
    bool folder = false;
};

// The printer, paper and orientation that File > Printer setup chooses; every later print starts
// from them.
struct PageSetup {
    QString printerName;  // empty: the system's default printer
    int paper = -1;       // a QPageSize::PageSizeId; -1: the printer's own default
    bool landscape = false;
    bool operator==(const PageSetup&) const = default;
};

// Options the print dialog gathers; the caller then prints with them.
struct PrintRequest {
    QString printerName;  // the chosen printer, empty for the default one
    bool toFile = false;
    QString fileName;  // PDF file when toFile
    int copies = 1;
    bool selectionOnly = false;
    bool selectionAllowed = false;
    int fromPage = 0;  // 0 = all pages
    int toPage = 0;
    int maxPage = 0;  // page numbers offered from 1 to maxPage; 0 offers no page numbers
    PageSetup page;   // paper and orientation (and the printer the dialog opens on)
};

// The one door for every modal question: message boxes, file dialogs, the print dialog.
// The Qt implementation shows real dialogs; tests script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer messageBox(BoxKind kind, const QString& text, const QString& caption) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> fileDialog(const FileDialogRequest& request) = 0;
    // True when the user chose to print.
    virtual bool printDialog(PrintRequest& request) = 0;
    // An error box with the stop icon and the buttons Abort, Retry (the default) and Ignore.
    // A door that cannot ask stops the run.
    virtual ErrorChoice abortRetryIgnore(const QString& text, const QString& caption) {
        (void)text;
        (void)caption;
        return ErrorChoice::Abort;
    }

    // The printer set-up dialog on setup; true when the user chose OK (setup then holds the
    // choice). A door that cannot ask keeps the setup.
    virtual bool pageSetupDialog(PageSetup& setup) {
        (void)setup;
        return false;
    }

    Answer messageBox(BoxKind kind, const QString& text) {
        return messageBox(kind, text, QString());
    }

    // A message box at a given place beside the window it belongs to. A door that places
    // nothing asks as messageBox does.
    virtual Answer placedBox(BoxKind kind, const QString& text, BoxPlace place) {
        (void)place;
        return messageBox(kind, text);
    }

    // A message box over a given window of the program (a child window's own question)
    // rather than over the main window. A door that places nothing asks as messageBox does.
    virtual Answer boxOver(QWidget* window, BoxKind kind, const QString& text) {
        (void)window;
        return messageBox(kind, text);
    }
};

}  // namespace orvane
