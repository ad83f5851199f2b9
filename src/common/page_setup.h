#pragma once

#include "platform/dialogs.h"

class QPagedPaintDevice;

namespace orvane {

// Puts the paper and orientation of the page setup on a printer or PDF writer; a setup that
// names no paper leaves the device's own.
void ApplyPageSetup(const PageSetup& setup, QPagedPaintDevice& device);

}  // namespace orvane
