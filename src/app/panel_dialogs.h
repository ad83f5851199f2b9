#pragma once

#include "platform/dialogs.h"

#include <functional>

namespace orvane {

// The main window's door to the dialogs: every box goes on to the program's Dialogs, and once
// it has closed the keyboard focus goes back to the panel, so that typed digits tune again.
// It keeps the program's page setup: File > Printer setup edits it, and every print dialog
// opens on it.
class PanelDialogs final : public Dialogs {
public:
    PanelDialogs(Dialogs& boxes, PageSetup& setup, std::function<void()> afterBox)
        : boxes_(boxes), setup_(setup), afterBox_(std::move(afterBox)) {}

    Answer messageBox(BoxKind kind, const QString& text, const QString& caption) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    bool printDialog(PrintRequest& request) override;
    bool pageSetupDialog(PageSetup& setup) override;
    ErrorChoice abortRetryIgnore(const QString& text, const QString& caption) override;
    Answer placedBox(BoxKind kind, const QString& text, BoxPlace place) override;
    Answer boxOver(QWidget* window, BoxKind kind, const QString& text) override;
    using Dialogs::messageBox;

private:
    Dialogs& boxes_;
    PageSetup& setup_;
    std::function<void()> afterBox_;
};

}  // namespace orvane
