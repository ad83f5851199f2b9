/*
 * Runs one print job. It asks the factory for a target, starts it, and drives the status window
 * and the caller's drawer page by page. Then it ends the target and shows an error box if starting
 * or ending failed.
 */
#include "common/page_run.h"

#include "platform/dialogs.h"

#include <QFileInfo>
#include <QPainter>

namespace orvane {

QString PrintErrorText(const QString& name, const QString& reason) {
    // For example, "/tmp/out.pdf" with "Printing failed." gives "ERROR: out.pdf", a carriage
    // return, then the reason.
    return QStringLiteral("ERROR: ") + QFileInfo(name).fileName() + u'\r' + reason;
}

PageRun::PageRun(Dialogs& dialogs, PrintStatus& status, PageTargetFactory& targets)
    : dialogs_(dialogs), status_(status), targets_(targets) {}

bool PageRun::print(const PrintRequest& request, const QString& source, int from, int to, int count,
                    const PageDrawer& draw) {
    std::unique_ptr<PageTarget> target = targets_.make(request);
    // A missing target and a failed begin both lead to the error box; without a target, the
    // request's printer name is shown.
    QPainter* painter = target ? target->begin(source) : nullptr;
    if (!painter) {
        dialogs_.messageBox(BoxKind::Error,
                            PrintErrorText(target ? target->name() : request.printerName,
                                           QStringLiteral("The printer could not be started.")));
        return false;
    }
    status_.open(PageStatusText(from, count), source, QStringLiteral("to ") + target->name());
    for (int page = from; page <= to; ++page) {
        status_.setPage(PageStatusText(page, count));
        draw(*painter, target->pageArea(), page);
        // Abort is checked after a page is drawn, so that page is kept and the target is still
        // ended.
        if (status_.abortRequested()) break;
        // Skipped after the last page so the output does not end with a blank page.
        if (page < to) target->newPage();
    }
    const bool ended = target->end();
    status_.close();
    if (!ended) {
        dialogs_.messageBox(BoxKind::Error,
                            PrintErrorText(target->name(), QStringLiteral("Printing failed.")));
    }
    return ended;
}

}  // namespace orvane
