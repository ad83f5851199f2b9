#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <deque>
#include <functional>
#include <utility>

namespace orvane {

// A Dialogs for tests: records every question and answers from a queue the test fills.
// With the queue empty, message boxes answer their default (OK, Yes) and file and print
// dialogs are cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    struct Asked {
        enum class What { Message, File, Print, PageSetup } what;
        BoxKind kind = BoxKind::Information;
        QString text;  // message text, or the file dialog's title
        QString caption;
        FileDialogRequest file;
        QWidget* over = nullptr;  // the window a box was asked over (boxOver)
    };

    Answer messageBox(BoxKind kind, const QString& text, const QString& caption) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    // Answers keep the page setup the request came with unless the answer names another.
    bool printDialog(PrintRequest& request) override;
    // Answers from its own queue; cancelled when that is empty.
    bool pageSetupDialog(PageSetup& setup) override;
    // Recorded as an Error message; answers from its own queue, Abort when that is empty.
    ErrorChoice abortRetryIgnore(const QString& text, const QString& caption) override;
    // Recorded as messageBox does, with the window it was asked over.
    Answer boxOver(QWidget* window, BoxKind kind, const QString& text) override;
    using Dialogs::messageBox;

    void answer(Answer a) { answers_.push_back(a); }
    // What the listener does while the next message box is up (the box's own event loop turns
    // then): run once, before that box is answered.
    void whileNextBoxIsUp(std::function<void()> act) { whileUp_ = std::move(act); }
    void choose(ErrorChoice c) { choices_.push_back(c); }
    // An empty path cancels the dialog. As the real dialog does, a save dialog that adds
    // suffixes adds the one of the filter selected: the 1-based filter, or 0 for the one
    // selected at opening.
    void chooseFile(const QString& path, int filter = 0) { files_.push_back({path, filter}); }
    void print(std::optional<PrintRequest> request) { prints_.push_back(std::move(request)); }
    void pageSetup(std::optional<PageSetup> setup) { setups_.push_back(std::move(setup)); }
    // Every print dialog's request as the program opened it.
    const QList<PrintRequest>& printsOpened() const { return printsOpened_; }

    const QList<Asked>& asked() const { return asked_; }
    QStringList messages() const;
    void clear() { asked_.clear(); }

private:
    std::deque<Answer> answers_;
    std::function<void()> whileUp_;
    std::deque<ErrorChoice> choices_;
    std::deque<std::pair<QString, int>> files_;
    std::deque<std::optional<PrintRequest>> prints_;
    std::deque<std::optional<PageSetup>> setups_;
    QList<PrintRequest> printsOpened_;
    QList<Asked> asked_;
};

}  // namespace orvane
