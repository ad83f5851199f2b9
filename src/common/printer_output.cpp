/*
 * Binds the print run's interfaces to Qt objects. PrintStatusWindow drives a TPrintStatusDlg and
 * refreshes it after each change so that clicks on Abort are processed. PrinterTargetFactory
 * returns a PDF file target for print-to-file requests and a QPrinter-backed target otherwise.
 */
#include "common/printer_output.h"

#include "common/page_setup.h"
#include "common/print_status_dialog.h"

#include <QPrinter>

namespace orvane {

PrintStatusWindow::PrintStatusWindow(QWidget* parent) : dialog_(new TPrintStatusDlg(parent)) {}

PrintStatusWindow::~PrintStatusWindow() {
    // Through the QPointer, a dialog that was already destroyed reads as null; a dialog with a
    // parent is left for that parent to delete.
    if (dialog_ && !dialog_->parent()) delete dialog_;
}

void PrintStatusWindow::open(const QString& page, const QString& source, const QString& target) {
    dialog_->setPageNo(page);
    dialog_->setFileName(source);
    dialog_->setPrintPort(target);
    dialog_->show();
    dialog_->refresh();
}

void PrintStatusWindow::setPage(const QString& page) {
    dialog_->setPageNo(page);
    dialog_->refresh();
}

bool PrintStatusWindow::abortRequested() {
    // Refreshing first lets pending events run, so a click on Abort is seen before the flag is
    // read.
    dialog_->refresh();
    return dialog_->AbortRequested();
}

void PrintStatusWindow::close() {
    dialog_->close();
}

namespace {

// A printer that lives as long as its pages.
class PrinterTarget final : public PageTarget {
public:
    explicit PrinterTarget(const PrintRequest& request)
        : printer_(QPrinter::HighResolution),
          pages_(printer_,
                 request.printerName.isEmpty() ? printer_.printerName() : request.printerName) {
        if (!request.printerName.isEmpty()) printer_.setPrinterName(request.printerName);
        // Zero or negative copy counts become one.
        printer_.setCopyCount(std::max(request.copies, 1));
        ApplyPageSetup(request.page, printer_);
        printer_.setFullPage(false);
    }
    QPainter* begin(const QString& title) override {
        printer_.setDocName(title);
        return pages_.begin(title);
    }
    QRect pageArea() const override { return pages_.pageArea(); }
    bool newPage() override { return pages_.newPage(); }
    bool end() override { return pages_.end(); }
    // Reports the printer's current name rather than the name pages_ stored at construction.
    QString name() const override { return printer_.printerName(); }

private:
    QPrinter printer_;
    PagedDeviceTarget pages_;
};

}  // namespace

std::unique_ptr<PageTarget> PrinterTargetFactory::make(const PrintRequest& request) {
    if (request.toFile) return std::make_unique<PdfFileTarget>(request.fileName, request.page);
    return std::make_unique<PrinterTarget>(request);
}

}  // namespace orvane
