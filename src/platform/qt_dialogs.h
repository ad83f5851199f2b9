#pragma once

#include "platform/dialogs.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orvane {

// Where a box of the given frame size goes below a window's frame: at its left edge, one pixel
// below its bottom edge, moved just enough to lie whole within the screen area.
[[nodiscard]] QPoint BelowWindow(const QRect& ownerFrame, const QSize& boxFrame,
                                 const QRect& screen);

// The window a box belongs to: the modal dialog that is up, else the active window when it stays
// on top of the others, else fallback.
[[nodiscard]] QWidget* BoxOwner(QWidget* fallback);

// The real dialogs: QMessageBox, QFileDialog, QPrintDialog and the printer set-up, modal to the
// window they belong to (BoxOwner) and above it when it stays on top.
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
    Answer placedBox(BoxKind kind, const QString& text, BoxPlace place) override;
    Answer boxOver(QWidget* window, BoxKind kind, const QString& text) override;
    using Dialogs::messageBox;

private:
    Answer placedBox(BoxKind kind, const QString& text, const QString& caption, BoxPlace place);

    QWidget* parent_;
};

}  // namespace orvane
