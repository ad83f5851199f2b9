#pragma once

#include "common/page_output.h"
#include "common/print_status_dialog.h"

#include <QPointer>

class QWidget;

namespace orvane {

// The print status window as a print run sees it.
class PrintStatusWindow final : public PrintStatus {
public:
    explicit PrintStatusWindow(QWidget* parent);
    ~PrintStatusWindow() override;
    void open(const QString& page, const QString& source, const QString& target) override;
    void setPage(const QString& page) override;
    bool abortRequested() override;
    void close() override;
    TPrintStatusDlg* dialog() const { return dialog_; }

private:
    QPointer<TPrintStatusDlg> dialog_;
};

// Targets for what the print dialog chose: the named printer, or a PDF file.
class PrinterTargetFactory final : public PageTargetFactory {
public:
    std::unique_ptr<PageTarget> make(const PrintRequest& request) override;
};

}  // namespace orvane
