#include "common/page_setup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace orvane {

void ApplyPageSetup(const PageSetup& setup, QPagedPaintDevice& device) {
    if (setup.paper >= 0 && setup.paper < int(QPageSize::LastPageSize))
        device.setPageSize(QPageSize(QPageSize::PageSizeId(setup.paper)));
    device.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace orvane
