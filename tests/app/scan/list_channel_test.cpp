/*
 * Table-driven test of NextListChannel, which finds the next used channel inside the selected
 * banks in either direction and wraps around. The rows show channels grouped ten to a bank
 * (channel 31 is in bank 3, channel 439 in bank 43). bankCount is 44 for the R8A and 10 for the
 * R8. An empty result is expected when nothing matches.
 */
#include "app/scan_mode.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane {
namespace {

// One row: the start channel, the direction, the selected banks, the used channels, the bank count
// and the expected channel.
struct Case {
    const char* what;
    int from;
    bool up;
    std::set<int> banks;
    std::set<int> used;
    int bankCount;
    int want;  // -1 = none
};

TEST(NextListChannel, WalksTheUsedChannelsOfTheSelectedBanks) {
    const std::vector<Case> cases = {
        {"next in the same bank", 2, true, {0}, {2, 5}, 44, 5},
        {"skips unselected banks", 5, true, {0, 3}, {2, 5, 12, 31, 38}, 44, 31},
        {"up from the last used wraps to the first bank", 38, true, {0, 3}, {2, 5, 31, 38}, 44, 2},
        {"down from the lowest wraps to the last bank's highest",
         2,
         false,
         {0, 3},
         {2, 5, 31, 38},
         44,
         38},
        {"down within a bank", 38, false, {3}, {31, 38}, 44, 31},
        {"up from the last channel of the R8A", 439, true, {0, 43}, {4, 439}, 44, 4},
        {"down from channel 0 to the last selected bank", 0, false, {0, 43}, {0, 430}, 44, 430},
        {"R8 wraps after bank 9", 95, true, {0, 9}, {1, 95}, 10, 1},
        {"a bank beyond the R8's last counts as not selected", 5, true, {0, 12}, {5, 125}, 10, 5},
        {"the only used channel is found again", 31, true, {3}, {31}, 44, 31},
        {"no used channel in the selected banks", 0, true, {0, 3}, {15, 200}, 44, -1},
        {"no bank selected", 0, true, {}, {1}, 44, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brace-initialised, so every bank starts unselected before the row's banks are set.
        ScanBanks banks{};
        for (int b : c.banks) banks[b] = true;
        // The used-channel predicate answers from the row's set, with no memory file behind it.
        const auto used = [&](int ch) { return c.used.count(ch) > 0; };
        const std::optional<int> next = NextListChannel(c.from, c.up, banks, c.bankCount, used);
        // value_or(-1) lets an empty result compare equal to the table's -1.
        EXPECT_EQ(next.value_or(-1), c.want);
    }
}

}  // namespace
}  // namespace orvane
