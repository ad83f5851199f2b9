#include "common/text.h"

namespace orvane {
int Blank() {
    return 0;
}
}  // namespace orvane
