#pragma once

#include "common/printed_page.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace orvane {

// Rows of the printed log per page.
inline constexpr int kLogRowsPerPage = 55;
// The printed log's lines: each log line with its notes split off as lines of their own.
QStringList PrintLinesOf(const QStringList& logLines);
// Pages for n printed lines (none for none).
int LogPageCount(qsizetype lines);

// Draws ruled pages of the log: title and page number, column headings, 55 rows (an entry with
// its columns and separators, a note under it, or free text), the closing rules and the footer
// with the date and the log file.
class LogPageRenderer {
public:
    LogPageRenderer(QString logPath, QString dateText);
    // Draws page `page` with its lines (at most 55; empty slots are ruled rows).
    void drawPage(QPainter& painter, const QRect& area, int page, const QStringList& lines,
                  const AbortCheck& aborted = {}) const;

private:
    QString logPath_;
    QString dateText_;
};

// Tab stops of printed text, every eight columns as on a text printer.
inline constexpr int kPrintedTabStop = 8;
// Text lines for a page `columns` characters wide: tabs become blanks up to the next stop, and a
// longer line goes on in lines of its own, broken after its last blank that fits (at the width
// where a word alone is longer). Nothing of the text is left out.
QStringList WrapTextLines(const QStringList& lines, int columns);

// Plain text pages (a report on the printer): Courier 10 point, each line wrapped to the page's
// width, as many lines as fit.
class TextPageRenderer {
public:
    explicit TextPageRenderer(QStringList lines);
    // The lines as they go on pages of the area's width.
    QStringList laidOut(QPainter& painter, const QRect& area) const;
    int linesPerPage(QPainter& painter, const QRect& area) const;
    int pageCount(QPainter& painter, const QRect& area) const;
    void drawPage(QPainter& painter, const QRect& area, int page) const;
    static void setFont(QPainter& painter);

private:
    QStringList lines_;
};

}  // namespace orvane
