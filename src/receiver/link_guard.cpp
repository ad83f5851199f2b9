/*
 * Counts nested holders of the receiver link and how many of them want the wait cursor. It emits
 * signals when the link is taken or freed, or when the cursor should change.
 */
#include "receiver/link_guard.h"

namespace orvane {

namespace {
bool ShowsWaitCursor(LinkUse use) {
    return use != LinkUse::Poll && use != LinkUse::ReceiverScan && use != LinkUse::ProgramScan &&
           use != LinkUse::BandScan;
}
}  // namespace

void LinkGuard::setQuiet(bool quiet) {
    quiet_ = quiet;
    showCursor();
}

void LinkGuard::take(LinkUse use) {
    // Only the outermost take sets holder_; nested takes leave it.
    if (holds_++ == 0) holder_ = use;
    if (ShowsWaitCursor(use)) ++loud_;
    showCursor();
    emit taken(use);
}

void LinkGuard::release(LinkUse use) {
    if (ShowsWaitCursor(use)) --loud_;
    --holds_;
    showCursor();
    if (holds_ == 0) emit free();
}

void LinkGuard::showCursor() {
    const bool shown = loud_ > 0 && !quiet_;
    if (shown == shown_) return;
    shown_ = shown;
    emit cursorChanged(shown);
}

}  // namespace orvane
