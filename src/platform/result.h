#pragma once

#include <QString>

#include <utility>

namespace orvane {

// The outcome of a read, a write or a check: success, or the file or setting it concerns and
// the reason it failed, in words a user can be shown. What was read goes to the caller's own
// record, passed by reference. Ignoring a result draws a warning from the compiler
// ([[nodiscard]]); the builds with warnings as errors (ORVANE_WERROR, as CI builds) then stop.
// Without that option an ignored result still compiles, so a failure could pass unseen.
class [[nodiscard]] Result {
public:
    // Success.
    Result() = default;
    // A failure concerning subject (a file's path or a setting's name) for reason.
    static Result Failure(QString subject, QString reason) {
        Result r;
        r.ok_ = false;
        r.subject_ = std::move(subject);
        r.reason_ = std::move(reason);
        return r;
    }

    // Keeps the first failure of a series of steps that are all tried: ok &= Step();
    Result& operator&=(const Result& next) {
        if (ok_ && !next.ok_) *this = next;
        return *this;
    }

    // Drops the result on purpose; the caller says beside it why nothing is lost.
    void ignore() const {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // The path of the file or the name of the setting that failed; empty on success.
    const QString& subject() const { return subject_; }
    // Why it failed; empty on success.
    const QString& reason() const { return reason_; }

private:
    bool ok_ = true;
    QString subject_;
    QString reason_;
};

}  // namespace orvane
