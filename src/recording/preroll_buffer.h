#pragma once

#include <QtGlobal>

#include <vector>

namespace orvane {

// The last seconds of sound heard, kept in memory while the input is armed so that a
// recording can begin before its start: a ring of mono 16-bit samples of fixed capacity,
// allocated once when it is sized and given back when it is emptied.
class PrerollBuffer {
public:
    // Holds at most capacity samples; 0 frees the memory.
    void resize(qsizetype capacity);
    qsizetype capacity() const { return qsizetype(ring_.size()); }
    // The samples held now (at most capacity).
    qsizetype size() const { return filled_; }
    qsizetype bytes() const { return capacity() * qsizetype(sizeof(qint16)); }

    // Keeps the newest samples, forgetting the oldest when full.
    void push(const qint16* samples, qsizetype count);
    // The samples held, oldest first.
    std::vector<qint16> contents() const;
    // The samples held, oldest first, in the buffer's own memory: the buffer is left empty
    // with no capacity (no second copy is made).
    std::vector<qint16> take();
    void clear() { filled_ = head_ = 0; }

private:
    std::vector<qint16> ring_;
    qsizetype head_ = 0;  // where the next sample goes
    qsizetype filled_ = 0;
};

}  // namespace orvane
