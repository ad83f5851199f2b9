/*
 * Shows the program's modal dialogs with Qt widgets: message boxes, an abort/retry/ignore box,
 * file choosers, the print dialog and a printer set-up form. Each entry point picks an owner with
 * BoxOwner (the modal dialog that is up, an active stay-on-top window, or the stored parent),
 * gives the dialog that owner's stay-on-top flag, runs it with exec and turns the button or
 * settings chosen back into the program's own types. Message boxes go through ShowBox, which sets
 * caption, icon and buttons from the box kind; a PlacedMessageBox can move itself below its owner
 * once it is shown. The print dialog and the set-up form share PageSetup, which ApplySetup writes
 * onto a QPrinter and SetupOf reads back.
 */
#include "platform/qt_dialogs.h"

#include "platform/file_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace orvane {

namespace {

// Used when the caller gives no caption; both kinds of confirmation share one caption.
QString defaultCaption(BoxKind kind) {
    switch (kind) {
        case BoxKind::Error:
            return QStringLiteral("Error");
        case BoxKind::Information:
            return QStringLiteral("Information");
        case BoxKind::Warning:
            return QStringLiteral("Warning");
        case BoxKind::Confirm:
        case BoxKind::ConfirmWithCancel:
            return QStringLiteral("Confirm");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// The paper (where the setup names one) and the orientation of a page setup on a printer.
void ApplySetup(const PageSetup& setup, QPrinter& printer) {
    // setup.paper holds a QPageSize::PageSizeId number; a negative one, such as the -1 the set-up
    // form stores for the printer's default, or one past the last size leaves the printer's own
    // paper in place.
    if (setup.paper >= 0 && setup.paper < int(QPageSize::LastPageSize))
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(setup.paper)));
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The paper and orientation the print dialog left on the printer; the printer name stays the
// request's own.
PageSetup SetupOf(const QPrinter& printer, PageSetup setup) {
    const QPageLayout layout = printer.pageLayout();
    // A custom size has no id to keep, so setup.paper stays what the request brought.
    if (layout.pageSize().id() != QPageSize::Custom) setup.paper = int(layout.pageSize().id());
    setup.landscape = layout.orientation() == QPageLayout::Landscape;
    return setup;
}

// Gives a dialog the stay-on-top flag of the window it belongs to, so that the window manager
// keeps it above that window instead of under it.
void StayAboveOwner(QWidget& dialog, const QWidget* owner) {
    // window() lets a child widget stand for its top-level window, whose flags are the ones the
    // window manager honours.
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// A message box that takes its place when it shows, once it knows its own size.
class PlacedMessageBox final : public QMessageBox {
public:
    // place_ decides whether showEvent moves the box; the owner is also the QMessageBox's parent,
    // which makes the box modal to it.
    PlacedMessageBox(QWidget* owner, BoxPlace place) : QMessageBox(owner), place_(place) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its text and buttons
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        // Centred boxes keep the place Qt gives them, and spontaneous shows, which come from the
        // window system rather than from exec, keep wherever the box now is.
        if (place_ != BoxPlace::BelowOwner || !owner || event->spontaneous()) return;
        const QScreen* screen = owner->screen();
        if (!screen) return;
        // The box's frame is not known before the window manager has framed it: the owner's
        // frame is the best guess, and the box's inner area goes where that frame puts it.
        // The window system's own account of the owner's frame: the widget's may lag behind.
        const QWindow* handle = owner->windowHandle();
        const QRect ownerFrame = handle ? handle->frameGeometry() : owner->frameGeometry();
        const QRect ownerInner = owner->geometry();
        // The owner's frame border, as a size: with a 820x630 frame round an 800x600 inner area
        // this is 20x30, the guess for the box's own border.
        const QSize frameExtra = ownerFrame.size() - ownerInner.size();
        // With that border a 300x100 box is placed as a 320x130 frame; below an owner frame at
        // (0,0) this gives (0,630) when it fits on the screen.
        const QPoint at = BelowWindow(ownerFrame, size() + frameExtra, screen->availableGeometry());
        // The inner area goes as far in from that point as the owner's is from its frame: owner
        // inside at (10,30) and frame at (0,0) move the box's inner area to (10,660).
        setGeometry(QRect(at + (ownerInner.topLeft() - ownerFrame.topLeft()), size()));
    }

private:
    BoxPlace place_;
};

Answer ShowBox(QMessageBox& box, BoxKind kind, const QString& text, const QString& caption) {
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(kind) : caption);
    // The program's texts use CR as their line break.
    QString shown = text;
    // CR LF pairs are replaced first, so each pair becomes one line break instead of two.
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
        case BoxKind::Warning:
            box.setIcon(QMessageBox::Warning);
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
    // exec returns the standard button that closed the box; Ok, and any other result, count as Ok,
    // except in a box offering Cancel, where they count as Cancel.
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

}  // namespace

// QRect's right() and bottom() are the last pixel inside, hence the +1s. On a 1920x1080 screen an
// owner frame ending at y=1000 asks for y=1001, but a 130-high box may start no lower than
// 1080-130=950, so it goes to 950. A box wider than the screen gets the screen's left edge,
// because the max is taken last.
QPoint BelowWindow(const QRect& ownerFrame, const QSize& boxFrame, const QRect& screen) {
    QPoint at(ownerFrame.left(), ownerFrame.bottom() + 1);
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - boxFrame.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - boxFrame.height())));
    return at;
}

QWidget* BoxOwner(QWidget* fallback) {
    // A dialog that is up comes first, so the new box stacks over it rather than over the window
    // beneath.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    // An active window that does not stay on top gives way to fallback.
    if (active && active->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return active;
    return fallback;
}

// Plain message boxes are always centred.
Answer QtDialogs::messageBox(BoxKind kind, const QString& text, const QString& caption) {
    return placedBox(kind, text, caption, BoxPlace::Centred);
}

// Without a caption the box kind's own caption is shown.
Answer QtDialogs::placedBox(BoxKind kind, const QString& text, BoxPlace place) {
    return placedBox(kind, text, QString(), place);
}

Answer QtDialogs::placedBox(BoxKind kind, const QString& text, const QString& caption,
                            BoxPlace place) {
    QWidget* owner = BoxOwner(parent_);
    PlacedMessageBox box(owner, place);
    StayAboveOwner(box, owner);
    return ShowBox(box, kind, text, caption);
}

// A null window falls back to the stored parent before BoxOwner looks for a modal dialog or
// stay-on-top window.
Answer QtDialogs::boxOver(QWidget* window, BoxKind kind, const QString& text) {
    QWidget* owner = BoxOwner(window ? window : parent_);
    PlacedMessageBox box(owner, BoxPlace::Centred);
    StayAboveOwner(box, owner);
    return ShowBox(box, kind, text, QString());
}

ErrorChoice QtDialogs::abortRetryIgnore(const QString& text, const QString& caption) {
    QWidget* owner = BoxOwner(parent_);
    QMessageBox box(owner);
    StayAboveOwner(box, owner);
    box.setWindowTitle(caption);
    QString shown = text;
    // Only single CRs are replaced here, so a CR LF pair gives two line breaks.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setIcon(QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
    // Enter chooses Retry, while Escape and closing the window choose Abort, which the default
    // case also maps any other result to.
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

namespace {

// A file dialog that, when asked, gives a name typed without a suffix the suffix of the filter
// selected as the listener accepts, before the dialog asks whether to replace that file.
class SaveSuffixDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // Set by fileDialog only for save requests that ask for it.
    bool addSuffix = false;

protected:
    void accept() override {
        // Set before the base accept, which is where the dialog takes the typed name, adds the
        // suffix and asks about replacing an existing file, so the question concerns the name with
        // its suffix.
        if (addSuffix) setDefaultSuffix(FilterSuffix(selectedNameFilter()));
        QFileDialog::accept();
    }
};

}  // namespace

// request.filterIndex counts filters from 1; 0 or a number past the list leaves Qt's own choice.
// Returns the first selected path, or nothing when the dialog is cancelled or selects nothing.
std::optional<QString> QtDialogs::fileDialog(const FileDialogRequest& request) {
    QWidget* owner = BoxOwner(parent_);
    SaveSuffixDialog dialog(owner, request.title, request.directory);
    StayAboveOwner(dialog, owner);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    // The desktop's native file dialog may be used where Qt offers one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.addSuffix = request.addSuffix;
        dialog.setFileMode(QFileDialog::AnyFile);
    } else if (request.folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// request is read before the dialog and rewritten only when it is accepted; a cancelled dialog
// leaves it as it came and returns false.
bool QtDialogs::printDialog(PrintRequest& request) {
    QPrinter printer;
    if (!request.printerName.isEmpty()) printer.setPrinterName(request.printerName);
    ApplySetup(request.page, printer);
    printer.setCopyCount(request.copies);
    QWidget* owner = BoxOwner(parent_);
    QPrintDialog dialog(&printer, owner);
    StayAboveOwner(dialog, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, request.selectionAllowed);
    // A page range is offered only when the request knows its page count; the range then starts as
    // the whole document, 1 to maxPage.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.maxPage > 0);
    if (request.maxPage > 0) {
        dialog.setMinMax(1, request.maxPage);
        printer.setFromTo(1, request.maxPage);
    }
    // A selection is preselected only where one may be printed at all.
    if (request.selectionAllowed && request.selectionOnly)
        printer.setPrintRange(QPrinter::Selection);
    if (dialog.exec() != QDialog::Accepted) return false;
    request.printerName = printer.printerName();
    request.copies = printer.copyCount();
    // Output to a file is taken to be PDF output, with its name in fileName.
    request.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    request.fileName = printer.outputFileName();
    request.selectionOnly = printer.printRange() == QPrinter::Selection;
    const bool pages = printer.printRange() == QPrinter::PageRange;
    // fromPage and toPage are 0 unless the user chose a page range.
    request.fromPage = pages ? printer.fromPage() : 0;
    request.toPage = pages ? printer.toPage() : 0;
    request.page = SetupOf(printer, request.page);
    return true;
}

// setup is written only when OK is pressed; a false return leaves it untouched.
bool QtDialogs::pageSetupDialog(PageSetup& setup) {
    QWidget* owner = BoxOwner(parent_);
    QDialog dialog(owner);
    StayAboveOwner(dialog, owner);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    auto* printers = new QComboBox(&dialog);
    printers->setObjectName(QStringLiteral("PrinterBox"));
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    // The first entry carries an empty name as its data: choosing it stores no printer name.
    printers->addItem(defaultName.isEmpty()
                          ? QStringLiteral("Default printer (none installed)")
                          : QStringLiteral("Default printer (%1)").arg(defaultName),
                      QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) printers->addItem(name, name);
    // A stored name no longer among the printers gives findData -1, so the default entry is
    // chosen.
    printers->setCurrentIndex(std::max(0, printers->findData(setup.printerName)));

    auto* papers = new QComboBox(&dialog);
    papers->setObjectName(QStringLiteral("PaperBox"));
    auto fillPapers = [papers, printers, &setup] {
        // On the first fill the list is empty and the stored paper is wanted; on later fills the
        // paper currently chosen is kept.
        const int wanted = papers->count() > 0 ? papers->currentData().toInt() : setup.paper;
        papers->clear();
        papers->addItem(QStringLiteral("The printer's default"), -1);
        QList<QPageSize> sizes =
            QPrinterInfo::printerInfo(printers->currentData().toString()).supportedPageSizes();
        // A printer that reports no sizes, as when none is installed, gets this fixed list.
        if (sizes.isEmpty())
            for (QPageSize::PageSizeId id :
                 {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter,
                  QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid})
                sizes << QPageSize(id);
        for (const QPageSize& size : sizes)
            if (papers->findData(int(size.id())) < 0) papers->addItem(size.name(), int(size.id()));
        // A wanted paper the new printer lacks falls back to the first entry, whose data -1 stands
        // for the printer's default.
        papers->setCurrentIndex(std::max(0, papers->findData(wanted)));
    };
    fillPapers();
    // Each change of printer refills the papers for it; the lambda holds setup by reference, which
    // lasts because exec returns before this function does.
    QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, fillPapers);

    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), &dialog);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), &dialog);
    landscape->setObjectName(QStringLiteral("LandscapeBtn"));
    (setup.landscape ? landscape : portrait)->setChecked(true);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), &dialog);
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Printer:"), printers);
    form->addRow(QStringLiteral("P&aper:"), papers);
    form->addRow(orientation);
    form->addRow(buttons);
    // A stored paper of -1 is skipped by ApplySetup, so the printer keeps its own paper.
    if (dialog.exec() != QDialog::Accepted) return false;
    setup.printerName = printers->currentData().toString();
    setup.paper = papers->currentData().toInt();
    setup.landscape = landscape->isChecked();
    return true;
}

}  // namespace orvane
