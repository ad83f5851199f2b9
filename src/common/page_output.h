#pragma once

#include "platform/dialogs.h"

#include <QRect>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace orvane {

// What the print status window shows while a job runs, and its Abort button.
class PrintStatus {
public:
    virtual ~PrintStatus() = default;
    // Shows the window with its three lines (clears an earlier abort request).
    virtual void open(const QString& page, const QString& source, const QString& target) = 0;
    virtual void setPage(const QString& page) = 0;
    virtual bool abortRequested() = 0;
    virtual void close() = 0;
};

// "Page k of n from", the first line of the print status window.
QString PageStatusText(int page, int count);

// Where printed pages go: a printer, a PDF file, or pictures in a test.
class PageTarget {
public:
    virtual ~PageTarget() = default;
    // Starts the document; the painter to draw on, or nullptr when the device cannot be used.
    virtual QPainter* begin(const QString& documentTitle) = 0;
    // The printable area in the painter's coordinates.
    virtual QRect pageArea() const = 0;
    virtual bool newPage() = 0;
    // Ends the document; false when it could not be written.
    virtual bool end() = 0;
    // The printer's name, or the file written.
    virtual QString name() const = 0;
};

// Pages on any paged device (a PDF writer, a printer) that the caller keeps alive.
class PagedDeviceTarget final : public PageTarget {
public:
    PagedDeviceTarget(QPagedPaintDevice& device, QString name);
    ~PagedDeviceTarget() override;
    QPainter* begin(const QString& documentTitle) override;
    QRect pageArea() const override;
    bool newPage() override;
    bool end() override;
    QString name() const override { return name_; }

private:
    QPagedPaintDevice& device_;
    QString name_;
    std::unique_ptr<QPainter> painter_;
};

// A PDF file at 600 dots per inch: pages of the default paper (DefaultPaper), or the paper and
// orientation of a page setup.
class PdfFileTarget final : public PageTarget {
public:
    explicit PdfFileTarget(const QString& path, const PageSetup& setup = {});
    ~PdfFileTarget() override;
    QPainter* begin(const QString& documentTitle) override;
    QRect pageArea() const override { return pages_.pageArea(); }
    bool newPage() override { return pages_.newPage(); }
    bool end() override { return pages_.end(); }
    QString name() const override { return pages_.name(); }

private:
    std::unique_ptr<QPdfWriter> writer_;
    PagedDeviceTarget pages_;
};

// Makes the target for what the print dialog chose.
class PageTargetFactory {
public:
    virtual ~PageTargetFactory() = default;
    virtual std::unique_ptr<PageTarget> make(const PrintRequest& request) = 0;
};

// Print to file: a name ending in ".pdf" asks for the pages as a PDF; any other file name asks
// for the text output of the export (log) or report.
bool WantsPdf(const PrintRequest& request);

}  // namespace orvane
