#pragma once

#include "common/printed_page.h"
#include "receiver/receiver_model.h"

#include <QRect>
#include <QString>

class QPainter;

namespace orvane {

class PageRun;

// Channels of the printed memory list per page.
inline constexpr int kChannelsPerPage = 100;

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
[[nodiscard]] int MemoryPageCount(ReceiverModel model);

// The texts of one printed channel row.
struct MemoryRowTexts {
    QString number;
    QString frequency;  // "<none>" for a channel not in use
    QString unit;
    QString notes;
};
[[nodiscard]] MemoryRowTexts MemoryRowTextsOf(int channel, const MemoryPrintRow& row,
                                              ReceiverModel model);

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

// Prints the memory list (Memory > Print): asks the print dialog for the pages (a range only
// for the R8A's five) and draws them through the print run, dated dateText.
void PrintMemoryList(const MemoryPrintSource& memories, ReceiverModel model,
                     const QString& dateText, PageRun& run);

}  // namespace orvane
