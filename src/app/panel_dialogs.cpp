/*
 * Forwards every dialog call to the wrapped Dialogs and, once that call has returned, runs the
 * afterBox_ callback if one was given, then hands back the dialog's own answer unchanged. The
 * print dialog is the one call that changes its request first, from the kept page setup.
 */
#include "app/panel_dialogs.h"

namespace orvane {

Answer PanelDialogs::messageBox(BoxKind kind, const QString& text, const QString& caption) {
    const Answer answer = boxes_.messageBox(kind, text, caption);
    // Runs after the box has closed, whatever the answer was; an empty callback is skipped.
    if (afterBox_) afterBox_();
    return answer;
}

Answer PanelDialogs::boxOver(QWidget* window, BoxKind kind, const QString& text) {
    const Answer answer = boxes_.boxOver(window, kind, text);
    if (afterBox_) afterBox_();
    return answer;
}

Answer PanelDialogs::placedBox(BoxKind kind, const QString& text, BoxPlace place) {
    const Answer answer = boxes_.placedBox(kind, text, place);
    if (afterBox_) afterBox_();
    return answer;
}

std::optional<QString> PanelDialogs::fileDialog(const FileDialogRequest& request) {
    std::optional<QString> path = boxes_.fileDialog(request);
    if (afterBox_) afterBox_();
    return path;
}

bool PanelDialogs::printDialog(PrintRequest& request) {
    // An empty printer name takes the kept setup's printer, and the page is always replaced by
    // that setup, so every print opens on the chosen printer and paper.
    if (request.printerName.isEmpty()) request.printerName = setup_.printerName;
    request.page = setup_;
    const bool print = boxes_.printDialog(request);
    if (afterBox_) afterBox_();
    return print;
}

bool PanelDialogs::pageSetupDialog(PageSetup& setup) {
    const bool chosen = boxes_.pageSetupDialog(setup);
    if (afterBox_) afterBox_();
    return chosen;
}

ErrorChoice PanelDialogs::abortRetryIgnore(const QString& text, const QString& caption) {
    const ErrorChoice choice = boxes_.abortRetryIgnore(text, caption);
    if (afterBox_) afterBox_();
    return choice;
}

}  // namespace orvane
