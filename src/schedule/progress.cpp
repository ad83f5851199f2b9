#include "schedule/progress.h"

#include <cmath>

namespace orvane {

void ProgressSteps::advance(int done) {
    // A run of no steps has no percentage; it shows 0.
    const int percent = total_ > 0 ? static_cast<int>(std::lround(done * 100.0 / total_)) : 0;
    if (percent == 0 || percent >= last_ + 5) {
        sink_.setPercent(percent);
        last_ = percent;
    }
}

}  // namespace orvane
