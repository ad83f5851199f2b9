#pragma once

#include <QString>

#include <array>

namespace orvane {

// A result table of fixed capacity: rows numbered from 1, row n belonging to list item or grid
// row n - 1. Appends beyond the capacity are ignored.
template <typename Row, int Capacity>
struct ResultTable {
    std::array<Row, Capacity> rows{};
    int count = 0;

    static constexpr int capacity() { return Capacity; }
    bool full() const { return count >= Capacity; }
    // Row n (1-based).
    Row& at(int n) { return rows[n - 1]; }
    const Row& at(int n) const { return rows[n - 1]; }
    bool append(const Row& row) {
        if (full()) return false;
        rows[count++] = row;
        return true;
    }
    void clear() { count = 0; }
};

// A list row: the record behind it and whether that record is marked as heard.
struct MarkedRow {
    int record = 0;
    bool marked = false;
};

// A station-list row: flag 1 for a time header row (its record unused); for a station row,
// 1 when a record of the station's run is on the air today and marked.
struct WhatRow {
    int record = 0;
    int flag = 0;
};

// A full-schedule grid row: up to four frequencies of one transmission.
struct WhenRow {
    bool groupStart = false;
    int frequencies = 0;
    std::array<int, 4> records{};
};

using PanelRows = ResultTable<MarkedRow, 10>;
using WhatRows = ResultTable<WhatRow, 400>;
using FindRows = ResultTable<MarkedRow, 300>;
using WhenRows = ResultTable<WhenRow, 600>;
using WhoRows = ResultTable<MarkedRow, 100>;
using DxNames = ResultTable<QString, 400>;

// The station-list windows, each with its own WhatRows.
enum class StationListWindow { Swbc = 1, Utility = 2, BroadcastAndCb = 3 };

// Every result table of the search; each stays valid until the next search of its mode.
struct SearchResults {
    PanelRows panel;
    std::array<WhatRows, 3> what;  // by StationListWindow - 1
    FindRows find;
    WhenRows when;
    WhoRows who;
    DxNames dx;

    WhatRows& whatOf(StationListWindow window) { return what[static_cast<int>(window) - 1]; }
    const WhatRows& whatOf(StationListWindow window) const {
        return what[static_cast<int>(window) - 1];
    }
};

}  // namespace orvane
