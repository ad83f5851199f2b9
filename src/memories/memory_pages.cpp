/*
 * Lays out the printed memory list. MemoryRowTextsOf formats one channel's number, frequency, unit
 * and notes for a model. MemoryPageRenderer::drawPage places up to kChannelsPerPage channels on a
 * page in two columns of five ten-row groups, reading each row from a MemoryPrintSource.
 * PrintMemoryList asks the print dialog for a page range and passes drawPage to the PageRun as its
 * per-page callback, with the run's abort request checked after each row.
 */
#include "memories/memory_pages.h"

#include "common/freq_text.h"
#include "common/page_run.h"
#include "common/text.h"
#include "common/text_drawing.h"
#include "platform/dialogs.h"

#include <QPainter>

#include <algorithm>

namespace orvane {

using namespace printed;

int MemoryPageCount(ReceiverModel model) {
    return model == ReceiverModel::R8A ? 5 : 1;
}

namespace {

int ChannelCountOf(ReceiverModel model) {
    // Any model other than the R8A prints the R8's channel count, whatever its own traits say.
    return model == ReceiverModel::R8A ? Traits(model).channelCount
                                       : Traits(ReceiverModel::R8).channelCount;
}

}  // namespace

MemoryRowTexts MemoryRowTextsOf(int channel, const MemoryPrintRow& row, ReceiverModel model) {
    MemoryRowTexts t;
    const bool r8a = model == ReceiverModel::R8A;
    // R8A channel numbers print with three digits, other models with two.
    t.number = r8a ? ThreeDigits(channel) : TwoDigits(channel);
    if (!row.inUse) {
        t.frequency = QStringLiteral("<none>");
        return t;
    }
    if (!r8a) {
        const FreqDisplay shown = MegahertzText(row.frequency);
        t.frequency = shown.text;
        t.unit = UnitName(shown.unit);
    } else if (row.storedInKHz) {
        t.frequency = FixedText(row.frequency, 8, 2);
        t.unit = QStringLiteral("kHz");
    } else {
        // The places argument is 5 below 30 MHz and 4 from 30 MHz up, so 14.2 gets five places and
        // 144.5 gets four.
        t.frequency = FixedText(row.frequency, 8, row.frequency < 30.0 ? 5 : 4);
        t.unit = QStringLiteral("MHz");
    }
    t.notes = row.notes;
    return t;
}

MemoryPageRenderer::MemoryPageRenderer(const MemoryPrintSource& source, ReceiverModel model,
                                       QString dateText)
    : source_(source), model_(model), dateText_(std::move(dateText)) {}

void MemoryPageRenderer::drawPage(QPainter& painter, const QRect& area, int page,
                                  const AbortCheck& aborted) const {
    painter.save();
    const bool r8a = model_ == ReceiverModel::R8A;
    const int count = ChannelCountOf(model_);
    // The body: title (3 lines) and five groups of a heading and ten rows after a quarter line.
    PageGeometry g(area, 1);
    g.fitFooter(58, 5, FooterTextHeight(painter));
    const int L = g.lineHeight();
    // The gap after each rule is a quarter line, rounded to whole device units.
    const int quarter = Round(L / 4.0);
    const int T = StartPage(painter, g, QStringLiteral("Orvane Memories"), page, r8a);
    // Page 1 starts at channel 0 and page 3 at channel 200.
    const int first = (page - 1) * kChannelsPerPage;
    auto columnX = [&g](int c, double at) { return g.x(kLeft + 3.75 * c + at); };

    int y = T;
    bool stop = false;
    for (int group = 0; group < 5 && !stop; ++group) {
        Rule(painter, g, y);
        y += quarter;
        SetPrintFont(painter, true);
        for (int c = 0; c < 2; ++c) {
            // The left column holds channels first..first+49 and the right one first+50..first+99.
            // On page 2, group 3, the right heading's channel is 100+30+50 = 180; a heading past
            // count is left out.
            const int head = first + 10 * group + 50 * c;
            if (head >= count) continue;
            AlignedTextOut(painter, columnX(c, 0.20), y, u'C', QStringLiteral("Mem"));
            AlignedTextOut(painter, columnX(c, 0.91), y, u'C', QStringLiteral("Frequency"));
            AlignedTextOut(painter, columnX(c, 1.44), y, u'L', QStringLiteral("Notes"));
            // For the R8A the bank is the first two of three digits, so channel 180 gives "18";
            // otherwise it is the tens digit, so 30 gives "3".
            const QString bank = r8a ? ThreeDigits(head).left(2) : QString::number(head / 10 % 10);
            AlignedTextOut(painter, columnX(c, 3.69), y, u'R', QStringLiteral("Bank ") + bank);
        }
        y += L;
        const int groupTop = y;  // the top of the group's first row
        SetPrintFont(painter, false);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 2; ++c) {
                // This is the heading's channel plus the row, so on page 1, group 0, row 4 the
                // right column shows channel 54.
                const int channel = first + 10 * group + r + 50 * c;
                if (channel >= count) continue;
                const MemoryRowTexts t =
                    MemoryRowTextsOf(channel, source_.channel(channel), model_);
                AlignedTextOut(painter, columnX(c, 0.20), y, u'C', t.number);
                AlignedTextOut(painter, columnX(c, 1.01), y, u'R', t.frequency);
                if (!t.unit.isEmpty()) AlignedTextOut(painter, columnX(c, 1.07), y, u'L', t.unit);
                if (!t.notes.isEmpty()) AlignedTextOut(painter, columnX(c, 1.44), y, u'L', t.notes);
            }
            y += L;
            // Abort is checked after each row of both columns. The remaining groups are skipped,
            // but this group's dividers, the closing rule and the footer are still drawn.
            if (aborted && aborted()) {
                stop = true;
                break;
            }
        }
        // The column dividers span only the group's rows, not its heading line.
        for (double at : {0.65, 1.65, 4.40, 5.40}) Line(painter, g.x(at), groupTop, g.x(at), y);
        Rule(painter, g, groupTop);
    }

    Rule(painter, g, y);
    // The outer and centre lines run from the title's bottom, T, down to the last row drawn.
    for (double at : {kLeft, kCentre, kRight}) Line(painter, g.x(at), T, g.x(at), y);
    Footer(painter, g, y, dateText_, QStringLiteral("Memory File: ") + source_.fileName());
    painter.restore();
}

void PrintMemoryList(const MemoryPrintSource& memories, ReceiverModel model,
                     const QString& dateText, PageRun& run) {
    const int count = MemoryPageCount(model);
    PrintRequest request;
    // maxPage 0 for a single-page list, so no page range is offered.
    request.maxPage = count > 1 ? count : 0;
    if (!run.dialogs().printDialog(request)) return;
    int from = 1;
    int to = count;
    // A range counts only for a multi-page list. A toPage before fromPage means up to the last
    // page, so 4..2 with five pages prints 4..5, and a fromPage of 7 is clamped to 5.
    if (request.fromPage > 0 && count > 1) {
        from = std::clamp(request.fromPage, 1, count);
        to = std::clamp(request.toPage < request.fromPage ? count : request.toPage, from, count);
    }
    // The path as it is: file names are case-sensitive here.
    const QString source = memories.fileName();
    const MemoryPageRenderer renderer(memories, model, dateText);
    run.print(request, source, from, to, count,
              [&](QPainter& painter, const QRect& area, int page) {
                  renderer.drawPage(painter, area, page, [&run] { return run.abortRequested(); });
              });
}

}  // namespace orvane
