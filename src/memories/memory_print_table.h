#pragma once

#include "memories/memory_pages.h"

namespace orvane {

struct MemoryTable;

// The memory table as the memory printout reads it: each channel's entry taken apart into its
// stored frequency, unit and notes.
class MemoryTablePrintSource final : public MemoryPrintSource {
public:
    explicit MemoryTablePrintSource(const MemoryTable& table) : table_(table) {}
    MemoryPrintRow channel(int number) const override;
    QString fileName() const override;

private:
    const MemoryTable& table_;
};

}  // namespace orvane
