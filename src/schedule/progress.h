#pragma once

#include <QString>

namespace orvane {

// Where long database runs report their progress (the progress window shows it; tests and
// benchmarks may ignore it).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void show(const QString& caption) = 0;
    virtual void message(const QString& text) = 0;
    virtual void setPercent(int percent) = 0;
    virtual void close() = 0;
};

// A progress sink that shows nothing.
class NoProgress final : public ProgressSink {
public:
    void show(const QString&) override {}
    void message(const QString&) override {}
    void setPercent(int) override {}
    void close() override {}
};

// Advances a sink through a run of total steps, passing the percentage on only when it reaches
// 0 or moves by at least 5 since the last one passed on.
class ProgressSteps {
public:
    ProgressSteps(ProgressSink& sink, int total) : sink_(sink), total_(total) {}
    void advance(int done);

private:
    ProgressSink& sink_;
    int total_;
    int last_ = 0;
};

// Shows the progress window for the life of the object and closes it on every way out.
class ProgressScope {
public:
    ProgressScope(ProgressSink& sink, const QString& caption) : sink_(sink) { sink_.show(caption); }
    ~ProgressScope() { sink_.close(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressSink& sink_;
};

}  // namespace orvane
