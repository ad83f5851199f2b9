#pragma once

#include "platform/dialogs.h"

#include <QPageSize>

class QLocale;
class QPagedPaintDevice;

namespace orvane {

// The paper of every page the program makes where no page setup names one: Letter where the
// locale measures in US units (the countries whose default paper is Letter), A4 everywhere else.
QPageSize::PageSizeId DefaultPaperFor(const QLocale& locale);
// The same for the system's locale.
QPageSize::PageSizeId DefaultPaper();

// Puts the paper and orientation of the page setup on a printer or PDF writer; a setup that
// names no paper gets the default paper.
void ApplyPageSetup(const PageSetup& setup, QPagedPaintDevice& device);

}  // namespace orvane
