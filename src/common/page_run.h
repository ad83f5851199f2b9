#pragma once

#include "common/page_output.h"

#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace orvane {

class Dialogs;
struct PrintRequest;

// Draws one page: the painter, the printable area and the page number.
using PageDrawer = std::function<void(QPainter&, const QRect&, int)>;

// The print run every printout goes through: it starts the target the print dialog chose,
// shows the print status window page by page, stops at Abort and reports a failed device.
class PageRun {
public:
    PageRun(Dialogs& dialogs, PrintStatus& status, PageTargetFactory& targets);

    // Draws pages from..to of count, titled and shown as coming from `source`; false when the
    // device failed (after an error box).
    bool print(const PrintRequest& request, const QString& source, int from, int to, int count,
               const PageDrawer& draw);
    // True when the user pressed Abort in the status window; the page renderers ask it
    // between rows.
    [[nodiscard]] bool abortRequested() { return status_.abortRequested(); }

    Dialogs& dialogs() { return dialogs_; }

private:
    Dialogs& dialogs_;
    PrintStatus& status_;
    PageTargetFactory& targets_;
};

// The error box text of a printer or file: "ERROR: " + its name without the folder, then the
// reason on a line of its own.
[[nodiscard]] QString PrintErrorText(const QString& name, const QString& reason);

}  // namespace orvane
