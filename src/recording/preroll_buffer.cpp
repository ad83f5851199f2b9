/*
 * Keeps a fixed-size ring of samples. head_ is where the next sample is written and filled_ counts
 * the valid ones, so the oldest sample sits at (head_ - filled_) mod capacity. take hands the
 * ring's own vector out in time order and leaves the buffer with no capacity until resize is
 * called again.
 */
#include "recording/preroll_buffer.h"

#include <algorithm>

namespace orvane {

void PrerollBuffer::resize(qsizetype capacity) {
    std::vector<qint16> ring(size_t(std::max<qsizetype>(capacity, 0)));
    ring_.swap(ring);
    // Resizing discards what was held, because the old indices no longer fit the new ring.
    clear();
}

void PrerollBuffer::push(const qint16* samples, qsizetype count) {
    const qsizetype cap = capacity();
    if (cap == 0 || count <= 0) return;
    // Only the last cap samples of a long block can stay.
    if (count > cap) {
        samples += count - cap;
        count = cap;
    }
    // The block is written in at most two parts around the wrap. For example, with cap 5, head_ 3
    // and count 4, two samples go to 3..4 and two to 0..1, and head_ becomes 2.
    const qsizetype first = std::min(count, cap - head_);
    std::copy_n(samples, first, ring_.begin() + head_);
    std::copy_n(samples + first, count - first, ring_.begin());
    head_ = (head_ + count) % cap;
    filled_ = std::min(cap, filled_ + count);
}

std::vector<qint16> PrerollBuffer::contents() const {
    std::vector<qint16> out;
    out.reserve(size_t(filled_));
    const qsizetype cap = capacity();
    const qsizetype start = cap == 0 ? 0 : (head_ - filled_ + cap) % cap;
    for (qsizetype i = 0; i < filled_; ++i) out.push_back(ring_[size_t((start + i) % cap)]);
    return out;
}

}  // namespace orvane

namespace orvane {

std::vector<qint16> PrerollBuffer::take() {
    const qsizetype cap = capacity();
    if (cap > 0) {
        const qsizetype oldest = (head_ - filled_ + cap) % cap;
        // After the rotation the oldest sample is at index 0, so trimming to filled_ keeps exactly
        // the held samples in order.
        std::rotate(ring_.begin(), ring_.begin() + oldest, ring_.end());
        ring_.resize(size_t(filled_));
    }
    std::vector<qint16> out;
    // Swapping leaves ring_ empty, so capacity() is 0 afterwards.
    out.swap(ring_);
    clear();
    return out;
}

}  // namespace orvane
