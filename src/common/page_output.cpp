/*
 * Implements the paged targets. PagedDeviceTarget owns a painter on a device the caller keeps
 * alive and forwards page calls to that device. PdfFileTarget builds a configured QPdfWriter and
 * wraps it in a PagedDeviceTarget. Callers run begin, then pageArea and newPage for each page,
 * then end.
 */
#include "common/page_output.h"

#include "common/page_setup.h"

#include <QPainter>
#include <QPdfWriter>

namespace orvane {

QString PageStatusText(int page, int count) {
    return QStringLiteral("Page %1 of %2 from").arg(page).arg(count);
}

PagedDeviceTarget::PagedDeviceTarget(QPagedPaintDevice& device, QString name)
    : device_(device), name_(std::move(name)) {}

// Ends a painter that is still active, for example when end() was never reached, so the device is
// not destroyed in the middle of a document.
PagedDeviceTarget::~PagedDeviceTarget() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QPainter* PagedDeviceTarget::begin(const QString&) {
    // Each begin makes a fresh painter, which replaces any earlier one.
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device_)) return nullptr;
    return painter_.get();
}

QRect PagedDeviceTarget::pageArea() const {
    return QRect(0, 0, device_.width(), device_.height());
}

bool PagedDeviceTarget::newPage() {
    return device_.newPage();
}

bool PagedDeviceTarget::end() {
    return painter_ && painter_->end();
}

namespace {

std::unique_ptr<QPdfWriter> PagedPdf(const QString& path, const PageSetup& setup) {
    auto writer = std::make_unique<QPdfWriter>(path);
    ApplyPageSetup(setup, *writer);
    // At 600 dpi, pageArea comes out in 600ths of an inch.
    writer->setResolution(600);
    writer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    return writer;
}

}  // namespace

PdfFileTarget::PdfFileTarget(const QString& path, const PageSetup& setup)
    : writer_(PagedPdf(path, setup)), pages_(*writer_, path) {}

PdfFileTarget::~PdfFileTarget() = default;

QPainter* PdfFileTarget::begin(const QString& documentTitle) {
    writer_->setTitle(documentTitle);
    return pages_.begin(documentTitle);
}

bool WantsPdf(const PrintRequest& request) {
    return request.toFile && request.fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

}  // namespace orvane
