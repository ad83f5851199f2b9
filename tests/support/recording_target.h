/*
 * Records a print job in memory for tests. RecordingFactory makes a RecordingTarget for each
 * request and keeps it, and hands the caller a TargetRef so the target outlives the job. The
 * target's QPainter paints on a RecordingDevice. Its RecordingEngine appends each text item and
 * line to the device's last DrawnPage, mapped through the latest transform the painter reported;
 * newPage() starts another page. FakeStatus stands in for the print status window and can ask for
 * an abort after a set number of pages.
 */
#pragma once

// A page target for tests that records what is drawn on each page: the texts with their
// positions and the straight lines.
#include "common/page_output.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QTextItem>

#include <memory>
#include <vector>

namespace orvane::test {

struct DrawnText {
    QPointF at;  // base line start
    QString text;
};

// Everything drawn on one page, in the order the engine received it.
struct DrawnPage {
    std::vector<DrawnText> texts;
    std::vector<QLineF> lines;

    bool hasText(const QString& t) const {
        for (const auto& d : texts)
            if (d.text == t) return true;
        return false;
    }
    // Returns the first item whose text matches exactly, or null; the pointer points into texts
    // and is invalidated if texts grows.
    const DrawnText* find(const QString& t) const {
        for (const auto& d : texts)
            if (d.text == t) return &d;
        return nullptr;
    }
    // Counts lines whose ends share a y and differ in x, so points and vertical lines are left
    // out; the comparison is exact, so a line tilted by any fraction of a pixel is not counted.
    int horizontalLines() const {
        int n = 0;
        for (const auto& l : lines)
            if (l.y1() == l.y2() && l.x1() != l.x2()) ++n;
        return n;
    }
};

// Records into the pages of its device.
class RecordingEngine final : public QPaintEngine {
public:
    // Holds the device's pages by reference, so the device must outlive the engine;
    // RecordingDevice owns both.
    explicit RecordingEngine(std::vector<DrawnPage>& pages)
        : QPaintEngine(QPaintEngine::AllFeatures), pages_(pages) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Keeps only the transform and ignores pen, brush, font and clip changes; after
    // painter.translate(10, 20), text drawn at (0, 0) is recorded at (10, 20).
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    // Pixmaps are dropped, but the pure virtual must still be overridden.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Appends to the last page, the one newPage() added most recently.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        pages_.back().texts.push_back({transform_.map(p), item.text()});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) pages_.back().lines.push_back(transform_.map(lines[i]));
    }
    // Integer lines are converted to QLineF, so both overloads record alike.
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            pages_.back().lines.push_back(transform_.map(QLineF(lines[i])));
    }
    Type type() const override { return QPaintEngine::User; }

private:
    std::vector<DrawnPage>& pages_;
    QTransform transform_;
};

// An 8 x 10 inch page at 300 dots per inch.
class RecordingDevice final : public QPaintDevice {
public:
    // Starts with one page so the first drawing has a back() to append to; pages is declared
    // before engine_, so it is built before the engine takes its reference.
    RecordingDevice() : engine_(pages) { pages.emplace_back(); }
    // paintEngine() is const but returns a non-const engine, hence engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<DrawnPage> pages;

protected:
    // 2400 x 3000 pixels at 300 dpi is 8 x 10 inches; 203 and 254 mm are the same sizes in
    // millimetres (8 inches is 203.2 mm).
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 2400;
            case PdmHeight:
                return 3000;
            case PdmWidthMM:
                return 203;
            case PdmHeightMM:
                return 254;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 300;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0xffffff;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return 1 * QPaintDevice::devicePixelRatioFScale();
            default:
                return 0;
        }
    }

private:
    mutable RecordingEngine engine_;
};

// A PageTarget whose painter draws on its own RecordingDevice; pageArea() matches the device's
// 2400 x 3000 pixels.
class RecordingTarget final : public PageTarget {
public:
    // The title is stored before the painter begins, so it is kept even when begin fails and null
    // is returned.
    QPainter* begin(const QString& title) override {
        documentTitle = title;
        return painter_.begin(&device) ? &painter_ : nullptr;
    }
    QRect pageArea() const override { return QRect(0, 0, 2400, 3000); }
    // Never fails; the next drawing lands on the fresh page.
    bool newPage() override {
        device.pages.emplace_back();
        return true;
    }
    // ended is set even when the painter's end fails.
    bool end() override {
        ended = true;
        return painter_.end();
    }
    QString name() const override { return QStringLiteral("Test Printer"); }

    RecordingDevice device;
    QString documentTitle;
    bool ended = false;

private:
    QPainter painter_;
};

// Hands on every call to a target that stays alive in the factory.
class TargetRef final : public PageTarget {
public:
    // Holds only a reference; the factory's made vector owns the target.
    explicit TargetRef(PageTarget& target) : target_(target) {}
    QPainter* begin(const QString& title) override { return target_.begin(title); }
    QRect pageArea() const override { return target_.pageArea(); }
    bool newPage() override { return target_.newPage(); }
    bool end() override { return target_.end(); }
    QString name() const override { return target_.name(); }

private:
    PageTarget& target_;
};

// Makes recording targets (or a PDF file for a PDF request) and keeps them for the test.
class RecordingFactory final : public PageTargetFactory {
public:
    // A PDF request gets a real PdfFileTarget that made does not keep. Any other request adds a
    // RecordingTarget to made and returns a TargetRef to it, so the test can still read what was
    // drawn after the caller has destroyed the object it was given.
    std::unique_ptr<PageTarget> make(const PrintRequest& request) override {
        if (WantsPdf(request))
            return std::make_unique<PdfFileTarget>(request.fileName, request.page);
        made.push_back(std::make_unique<RecordingTarget>());
        return std::make_unique<TargetRef>(*made.back());
    }
    // The most recent recording target, or null before any was made.
    RecordingTarget* last() const { return made.empty() ? nullptr : made.back().get(); }
    std::vector<std::unique_ptr<RecordingTarget>> made;
};

// The print status window's texts, and an Abort pressed after a number of pages.
class FakeStatus final : public PrintStatus {
public:
    // Resets the page count so that abortAfterPages counts within each job; the three texts are
    // joined with "|".
    void open(const QString& page, const QString& source, const QString& target) override {
        opened << page + u'|' + source + u'|' + target;
        pagesShown = 0;
    }
    void setPage(const QString& page) override {
        this->pages << page;
        ++pagesShown;
    }
    // With abortAfterPages at 0 no abort is ever asked for; at 2, the abort is asked for once
    // setPage has run twice since open.
    bool abortRequested() override { return abortAfterPages > 0 && pagesShown >= abortAfterPages; }
    void close() override { ++closed; }

    QStringList opened;
    QStringList pages;
    int pagesShown = 0;
    int abortAfterPages = 0;
    int closed = 0;
};

}  // namespace orvane::test
