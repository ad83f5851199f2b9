#include "platform/clock.h"

namespace orvane {
int Now() {
    return 0;
}
}  // namespace orvane
