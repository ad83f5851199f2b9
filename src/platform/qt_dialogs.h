#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace orvane {

// The real dialogs: QMessageBox, QFileDialog, QPrintDialog and the printer set-up, modal to a
// parent window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer messageBox(BoxKind kind, const QString& text, const QString& caption) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    bool printDialog(PrintRequest& request) override;
    // "Printer Setup": the printer, its paper and the orientation.
    bool pageSetupDialog(PageSetup& setup) override;
    ErrorChoice abortRetryIgnore(const QString& text, const QString& caption) override;
    using Dialogs::messageBox;

private:
    QWidget* parent_;
};

}  // namespace orvane
