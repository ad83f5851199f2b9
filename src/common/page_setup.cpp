/*
 * Picks the default paper from the locale's measurement system and puts a page setup's paper and
 * orientation on a paged device.
 */
#include "common/page_setup.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace orvane {

QPageSize::PageSizeId DefaultPaperFor(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                   : QPageSize::A4;
}

QPageSize::PageSizeId DefaultPaper() {
    return DefaultPaperFor(QLocale::system());
}

void ApplyPageSetup(const PageSetup& setup, QPagedPaintDevice& device) {
    // paper is taken as a QPageSize id; any value outside 0..LastPageSize-1, such as -1, falls
    // back to DefaultPaper.
    const bool named = setup.paper >= 0 && setup.paper < int(QPageSize::LastPageSize);
    device.setPageSize(QPageSize(named ? QPageSize::PageSizeId(setup.paper) : DefaultPaper()));
    device.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace orvane
