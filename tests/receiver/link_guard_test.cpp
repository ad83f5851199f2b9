/*
 * Checks how LinkGuard turns nested LinkBusy holders into one busy spell, reporting through its
 * cursorChanged and free signals. Watched records those signals, and each test creates holders in
 * scopes so that leaving a scope releases them. The recorded lists are then compared after the
 * holders are gone. setQuiet, which stands for the program's own scan running, hides the cursor
 * for some holders and, if called during a spell, shows or hides it there and then.
 */
#include "receiver/link_guard.h"

#include <gtest/gtest.h>
#include <QList>
#include <optional>

namespace orvane::test {
namespace {

// A guard with what it told: the cursor changes and each free().
struct Watched {
    LinkGuard guard;
    QList<bool> cursor;
    int frees = 0;
    Watched() {
        QObject::connect(&guard, &LinkGuard::cursorChanged, [this](bool on) { cursor << on; });
        QObject::connect(&guard, &LinkGuard::free, [this] { ++frees; });
    }
};

TEST(LinkGuard, NestedHoldersMakeOneBusySpellWithOneCursorAndOneFree) {
    Watched w;
    {
        // Fill stays the holder for the whole block, so the three Exchange holders come and go
        // inside one spell instead of each starting their own.
        const LinkBusy fill(w.guard, LinkUse::Fill);
        for (int channel = 0; channel < 3; ++channel) {
            const LinkBusy exchange(w.guard, LinkUse::Exchange);
            EXPECT_TRUE(w.guard.busy());
        }
        EXPECT_TRUE(w.guard.busy());
        EXPECT_EQ(w.guard.holder(), LinkUse::Fill);
        EXPECT_EQ(w.frees, 0);
    }
    EXPECT_FALSE(w.guard.busy());
    // Only the first holder shows the cursor and only the last one leaving hides it, so the inner
    // holders add no entries.
    EXPECT_EQ(w.cursor, (QList<bool>{true, false}));
    EXPECT_EQ(w.frees, 1);
}

TEST(LinkGuard, TheCursorFollowsOnlyTheHoldersThatShowIt) {
    struct Case {
        const char* what;
        LinkUse outer;
        bool quiet;  // the program's own scan runs
        QList<bool> cursor;
    };
    // The poll case shows the cursor only because of its inner Exchange; a Poll alone shows
    // nothing, as the check after the loop proves.
    const Case cases[] = {
        {"a refresh", LinkUse::Panel, false, {true, false}},
        {"the poll", LinkUse::Poll, false, {true, false}},  // its exchange shows it
        {"the receiver's own scan", LinkUse::ReceiverScan, false, {true, false}},
        {"an exchange during the program's scan", LinkUse::ProgramScan, true, {}},
        {"a network change during the program's scan", LinkUse::Network, true, {}},
    };
    for (const Case& c : cases) {
        Watched w;
        w.guard.setQuiet(c.quiet);
        {
            // Both holders leave in reverse order at the end of this block, giving exactly one
            // spell per case.
            const LinkBusy outer(w.guard, c.outer);
            const LinkBusy exchange(w.guard, LinkUse::Exchange);
        }
        EXPECT_EQ(w.cursor, c.cursor) << c.what;
        // The spell ends with one free whether or not the cursor was shown.
        EXPECT_EQ(w.frees, 1) << c.what;
    }
    // A quiet holder alone shows nothing.
    Watched w;
    { const LinkBusy poll(w.guard, LinkUse::Poll); }
    EXPECT_TRUE(w.cursor.isEmpty());
    EXPECT_EQ(w.frees, 1);
}

TEST(LinkGuard, TheProgramScanStartingOrEndingMidSpellMovesTheCursor) {
    Watched w;
    // Holding the LinkBusy in an optional lets reset() end the spell at a chosen point instead of
    // at the end of the scope.
    std::optional<LinkBusy> held;
    held.emplace(w.guard, LinkUse::Panel);
    w.guard.setQuiet(true);
    w.guard.setQuiet(false);
    held.reset();
    // Panel shows the cursor (true), going quiet hides it (false), leaving quiet shows it again
    // (true), and releasing the holder hides it (false).
    EXPECT_EQ(w.cursor, (QList<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace orvane::test
