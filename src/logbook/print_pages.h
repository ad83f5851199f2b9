#pragma once

#include "receiver/receiver_model.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace orvane {

// Rows of the printed log per page.
inline constexpr int kLogRowsPerPage = 55;
// Channels of the printed memory list per page.
inline constexpr int kChannelsPerPage = 100;

// Asked between rows: true when the user pressed Abort.
using AbortCheck = std::function<bool()>;

// The positions of a printed page: inches across an 8-inch width of the printable area, and the
// line height of a 60-line page.
class PageGeometry {
public:
    // Pixels between the body's closing rule and the footer's text.
    static constexpr int kFooterGap = 2;

    // lineHeightExtra: the memory page counts one more pixel of height than the log page.
    PageGeometry(const QRect& area, int lineHeightExtra);
    // Shortens the line height, where it must, so that the footer's text (footerHeight pixels
    // high, below a body of bodyLines lines and bodyQuarters quarter lines) ends inside the
    // printable area: a printer clips what lies outside it, the descenders of the footer first.
    void fitFooter(int bodyLines, int bodyQuarters, int footerHeight);
    int x(double inches) const;
    int lineHeight() const { return line_; }
    int top() const { return area_.top(); }

private:
    QRect area_;
    int line_;
};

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

// One memory channel as the printed memory list shows it.
struct MemoryPrintRow {
    bool inUse = false;
    double frequency = 0.0;    // as stored: MHz, or kHz for an R8A channel stored in kHz
    bool storedInKHz = false;  // R8A only
    QString notes;
};

// The memory table as the memory printout reads it (the memory list window's table provides
// it).
class MemoryPrintSource {
public:
    virtual ~MemoryPrintSource() = default;
    // Channel 0 .. 439.
    virtual MemoryPrintRow channel(int number) const = 0;
    // The memory file's full path, or "<Untitled>".
    virtual QString fileName() const = 0;
};

// Pages of the memory list for a model: 1 for the R8, 5 for the R8A.
int MemoryPageCount(ReceiverModel model);

// The texts of one printed channel row.
struct MemoryRowTexts {
    QString number;
    QString frequency;  // "<none>" for a channel not in use
    QString unit;
    QString notes;
};
MemoryRowTexts MemoryRowTextsOf(int channel, const MemoryPrintRow& row, ReceiverModel model);

// Draws pages of the memory list: 100 channels in two columns of five groups of ten.
class MemoryPageRenderer {
public:
    MemoryPageRenderer(const MemoryPrintSource& source, ReceiverModel model, QString dateText);
    void drawPage(QPainter& painter, const QRect& area, int page,
                  const AbortCheck& aborted = {}) const;

private:
    const MemoryPrintSource& source_;
    ReceiverModel model_;
    QString dateText_;
};

// Plain text pages (a report on the printer): Courier 10 point, as many lines as fit.
class TextPageRenderer {
public:
    explicit TextPageRenderer(QStringList lines);
    int linesPerPage(QPainter& painter, const QRect& area) const;
    int pageCount(QPainter& painter, const QRect& area) const;
    void drawPage(QPainter& painter, const QRect& area, int page) const;
    static void setFont(QPainter& painter);

private:
    QStringList lines_;
};

}  // namespace orvane
