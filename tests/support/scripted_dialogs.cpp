/*
 * Each dialog method first appends what it was asked to asked_ and then takes the next answer from
 * a queue, so a test can read the questions back in order and script answers for each kind of
 * dialog. messageBox and boxOver share answers_; abort-retry-ignore, file, print and page setup
 * dialogs each have their own queue.
 */
#include "support/scripted_dialogs.h"

#include "platform/file_filters.h"

namespace orvane {

// std::exchange empties whileUp_ before the action runs, so the action runs only once, and a new
// action it registers is kept for the next box. The default answer is Ok for Error, Information
// and Warning and Yes for any other kind.
Answer ScriptedDialogs::messageBox(BoxKind kind, const QString& text, const QString& caption) {
    asked_.append({Asked::What::Message, kind, text, caption, {}});
    if (whileUp_) std::exchange(whileUp_, nullptr)();
    if (!answers_.empty()) {
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return (kind == BoxKind::Error || kind == BoxKind::Information || kind == BoxKind::Warning)
               ? Answer::Ok
               : Answer::Yes;
}

// Tags the entry that messageBox has just appended with the window.
Answer ScriptedDialogs::boxOver(QWidget* window, BoxKind kind, const QString& text) {
    const Answer answer = messageBox(kind, text, QString());
    asked_.last().over = window;
    return answer;
}

ErrorChoice ScriptedDialogs::abortRetryIgnore(const QString& text, const QString& caption) {
    asked_.append({Asked::What::Message, BoxKind::Error, text, caption, {}});
    if (choices_.empty()) return ErrorChoice::Abort;
    const ErrorChoice c = choices_.front();
    choices_.pop_front();
    return c;
}

std::optional<QString> ScriptedDialogs::fileDialog(const FileDialogRequest& request) {
    asked_.append({Asked::What::File, BoxKind::Information, request.title, {}, request});
    if (files_.empty()) return std::nullopt;
    const auto [path, filter] = files_.front();
    files_.pop_front();
    if (path.isEmpty()) return std::nullopt;
    // With filter 0 and request.filterIndex 2, the second filter's suffix is added; an index
    // outside 1..filters.size() leaves the scripted path as it is.
    const int selected = filter > 0 ? filter : request.filterIndex;
    if (request.save && request.addSuffix && selected >= 1 && selected <= request.filters.size())
        return WithFilterSuffix(path, request.filters.at(selected - 1));
    return path;
}

// Keeps every opened request, even a cancelled one. An answer replaces the whole request, and if
// its page equals a default PageSetup, the page the program opened with is put back.
bool ScriptedDialogs::printDialog(PrintRequest& request) {
    asked_.append({Asked::What::Print, BoxKind::Information, {}, {}, {}});
    printsOpened_.append(request);
    if (prints_.empty()) return false;
    auto chosen = prints_.front();
    prints_.pop_front();
    if (!chosen) return false;
    const PageSetup opened = request.page;
    request = *chosen;
    if (request.page == PageSetup{}) request.page = opened;
    return true;
}

bool ScriptedDialogs::pageSetupDialog(PageSetup& setup) {
    asked_.append({Asked::What::PageSetup, BoxKind::Information, {}, {}, {}});
    if (setups_.empty()) return false;
    auto chosen = setups_.front();
    setups_.pop_front();
    if (!chosen) return false;
    setup = *chosen;
    return true;
}

// Only message texts, abortRetryIgnore's and boxOver's included, in the order they were asked.
QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& a : asked_)
        if (a.what == Asked::What::Message) out << a.text;
    return out;
}

}  // namespace orvane
