#include "platform/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace orvane {

namespace {

QString defaultCaption(BoxKind kind) {
    switch (kind) {
        case BoxKind::Error:
            return QStringLiteral("Error");
        case BoxKind::Information:
            return QStringLiteral("Information");
        case BoxKind::Confirm:
        case BoxKind::ConfirmWithCancel:
            return QStringLiteral("Confirm");
    }
    return {};
}

}  // namespace

Answer QtDialogs::messageBox(BoxKind kind, const QString& text, const QString& caption) {
    QMessageBox box(parent_);
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(kind) : caption);
    // The program's texts use CR as their line break.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (kind) {
        case BoxKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case BoxKind::Information:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case BoxKind::Confirm:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case BoxKind::ConfirmWithCancel:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return kind == BoxKind::ConfirmWithCancel ? Answer::Cancel : Answer::Ok;
    }
}

ErrorChoice QtDialogs::abortRetryIgnore(const QString& text, const QString& caption) {
    QMessageBox box(parent_);
    box.setWindowTitle(caption);
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setIcon(QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Abort);
    switch (box.exec()) {
        case QMessageBox::Retry:
            return ErrorChoice::Retry;
        case QMessageBox::Ignore:
            return ErrorChoice::Ignore;
        default:
            return ErrorChoice::Abort;
    }
}

std::optional<QString> QtDialogs::fileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, request.title, request.directory);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool QtDialogs::printDialog(PrintRequest& request) {
    QPrinter printer;
    printer.setCopyCount(request.copies);
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, request.selectionAllowed);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.maxPage > 0);
    if (request.maxPage > 0) {
        dialog.setMinMax(1, request.maxPage);
        printer.setFromTo(1, request.maxPage);
    }
    if (request.selectionAllowed && request.selectionOnly)
        printer.setPrintRange(QPrinter::Selection);
    if (dialog.exec() != QDialog::Accepted) return false;
    request.printerName = printer.printerName();
    request.copies = printer.copyCount();
    request.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    request.fileName = printer.outputFileName();
    request.selectionOnly = printer.printRange() == QPrinter::Selection;
    const bool pages = printer.printRange() == QPrinter::PageRange;
    request.fromPage = pages ? printer.fromPage() : 0;
    request.toPage = pages ? printer.toPage() : 0;
    return true;
}

}  // namespace orvane
