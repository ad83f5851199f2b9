// The print run every printout goes through: status lines, page range, Abort and a device
// that fails to start or to finish.
#include "common/page_run.h"
#include "support/recording_target.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace orvane {
namespace {

// A recording target that cannot start or cannot finish its document.
class FailingTarget final : public PageTarget {
public:
    // failsToStart_ picks the failure: true makes begin() return null, and false lets begin()
    // succeed but makes end() report failure.
    explicit FailingTarget(bool failsToStart) : failsToStart_(failsToStart) {}
    // A null painter is how this target reports that the document could not start. Otherwise the
    // recording target opens the document, so the drawing runs as it would on a working printer.
    QPainter* begin(const QString& title) override {
        return failsToStart_ ? nullptr : pages_.begin(title);
    }
    QRect pageArea() const override { return pages_.pageArea(); }
    bool newPage() override { return pages_.newPage(); }
    // The document is closed, but the device reports that it failed.
    bool end() override {
        // The recording is closed before the failure is reported, so the failure comes only from
        // the return value.
        pages_.end();
        return false;
    }
    // The expected error messages name this device as "lp0", not as the full path.
    QString name() const override { return QStringLiteral("/dev/lp0"); }

private:
    bool failsToStart_;
    test::RecordingTarget pages_;
};

// Each call hands out a new FailingTarget with the same failure mode, whatever the request holds.
class FailingFactory final : public PageTargetFactory {
public:
    explicit FailingFactory(bool failsToStart) : failsToStart_(failsToStart) {}
    std::unique_ptr<PageTarget> make(const PrintRequest&) override {
        return std::make_unique<FailingTarget>(failsToStart_);
    }

private:
    bool failsToStart_;
};

TEST(PageRun, DrawsTheRangeWithItsStatusAndStopsAtAbort) {
    ScriptedDialogs dialogs;
    test::FakeStatus status;
    test::RecordingFactory targets;
    PageRun run(dialogs, status, targets);
    std::vector<int> drawn;
    const auto draw = [&drawn](QPainter&, const QRect&, int page) { drawn.push_back(page); };

    // The first page is 2, the last is 4 and the total is 5, so exactly pages 2, 3 and 4 are drawn
    // and print reports success.
    EXPECT_TRUE(run.print(PrintRequest{}, QStringLiteral("LISTS.MEM"), 2, 4, 5, draw));
    EXPECT_EQ(drawn, (std::vector<int>{2, 3, 4}));
    // The opening status line holds three parts joined by '|': the page line, the document title,
    // and "to" followed by the device name.
    EXPECT_EQ(status.opened, QStringList{"Page 2 of 5 from|LISTS.MEM|to Test Printer"});
    // There is one status line per drawn page, and each counts against the total of 5 rather than
    // against the three pages in the range.
    EXPECT_EQ(status.pages,
              (QStringList{"Page 2 of 5 from", "Page 3 of 5 from", "Page 4 of 5 from"}));
    EXPECT_EQ(targets.last()->device.pages.size(), 3u);
    EXPECT_EQ(targets.last()->documentTitle, QStringLiteral("LISTS.MEM"));
    EXPECT_EQ(status.closed, 1);

    drawn.clear();
    // FakeStatus reports Abort after one page. With the range 1 to 5, only page 1 is drawn, yet
    // print still returns true, ends the document and shows no message box.
    status.abortAfterPages = 1;
    EXPECT_TRUE(run.print(PrintRequest{}, QStringLiteral("LISTS.MEM"), 1, 5, 5, draw));
    EXPECT_EQ(drawn, std::vector<int>{1});
    EXPECT_TRUE(targets.last()->ended);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(PageRun, ADeviceThatFailsNamesItselfInAnErrorBox) {
    const struct {
        bool failsToStart;
        const char* message;
        int statusOpened;
    } cases[] = {
        {true, "ERROR: lp0\rThe printer could not be started.", 0},
        {false, "ERROR: lp0\rPrinting failed.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedDialogs dialogs;
        test::FakeStatus status;
        FailingFactory targets(c.failsToStart);
        PageRun run(dialogs, status, targets);
        // Both failures make print return false. The range is a single page and the draw callback
        // does nothing, because only the device matters here.
        EXPECT_FALSE(run.print(PrintRequest{}, QStringLiteral("TEST.LOG"), 1, 1, 1,
                               [](auto&, auto&, int) {}));
        // Exactly one message box is shown, with a carriage return between the device name and the
        // reason.
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(status.opened.size(), c.statusOpened);
        EXPECT_EQ(status.closed, c.statusOpened);
    }
}

}  // namespace
}  // namespace orvane
