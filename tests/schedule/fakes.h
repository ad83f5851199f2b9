/*
 * Test doubles for ProgramStarter and ProgressSink. They do nothing real and only record each call
 * in public fields, which tests read afterwards to check which programs were started and what the
 * progress window showed and in what order.
 */
#pragma once

#include "database/program_starter.h"
#include "schedule/progress.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace orvane::test {

// Records every program start instead of starting anything.
class RecordingStarter final : public ProgramStarter {
public:
    // Always reports success, so the code under test takes its started path.
    bool start(const QString& program, const QStringList& arguments) override {
        started.emplace_back(program, arguments);
        return true;
    }
    // Program and arguments, one pair per call, in call order.
    std::vector<std::pair<QString, QStringList>> started;
};

// Records what the progress window would show.
class RecordingProgress final : public ProgressSink {
public:
    // show sets open and close clears it, so a test can check that the window ended closed.
    void show(const QString& caption) override {
        captions << caption;
        open = true;
    }
    void message(const QString& text) override { messages << text; }
    // Every percent is kept in call order, repeats included.
    void setPercent(int percent) override { percents.push_back(percent); }
    void close() override { open = false; }

    QStringList captions;
    QStringList messages;
    std::vector<int> percents;
    bool open = false;
};

}  // namespace orvane::test
