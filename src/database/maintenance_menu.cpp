/*
 * Gives the maintenance commands their Qt side. TPrintSkedDlg asks for a station and for file or
 * printer. QtPrintDevices turns a PrintRequest into a QPrinter. MaintenanceMenu builds a fresh
 * MaintenanceServices from its context for each command and hands over to the free functions of
 * the same names. The printer source, the propagation tool and the station dialog can be swapped
 * through setters; by default they are the member objects qtPrinters_ and localTool_ and the
 * dialog.
 */
#include "database/maintenance_menu.h"

#include "common/page_setup.h"
#include "platform/dialogs.h"
#include "schedule/schedule_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

TPrintSkedDlg::TPrintSkedDlg(const QStringList& stationNames, const QString& station,
                             std::function<void(int)> help, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PrintSkedDlg"));
    setWindowTitle(QStringLiteral("Print Schedule"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    StationLst = new QComboBox(this);
    StationLst->setEditable(true);
    // NoInsert keeps typed names out of the list; the typed text is still what station() returns.
    StationLst->setInsertPolicy(QComboBox::NoInsert);
    QStringList names = stationNames;
    // Sorting ignores case, but removeDuplicates drops only exact copies, so "BBC" and "bbc" both
    // stay.
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    StationLst->addItems(names);
    // Set after addItems so the query text shows instead of the first name of the list.
    StationLst->setEditText(station);
    StationLst->lineEdit()->setMaxLength(kStationNameLength);
    ToFileBox = new QCheckBox(QStringLiteral("Print to &File"), this);
    ToFileBox->setChecked(true);
    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("&Station"), this);
    label->setBuddy(StationLst);
    form->addRow(label, StationLst);
    form->addRow(QString(), ToFileBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* helpButton =
        buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help function is copied into the lambda; an empty one makes the Help button do nothing.
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help) help(kHelpContext);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString TPrintSkedDlg::station() const {
    return StationLst->currentText();
}

bool TPrintSkedDlg::toFile() const {
    return ToFileBox->isChecked();
}

// An empty printer name leaves QPrinter's default printer; toFile switches to PDF output at
// request.fileName. An empty title becomes "*" as the document name. A printer that is not valid
// after setup gives nullptr, which CMWhenPrint reports as an error.
std::unique_ptr<QPagedPaintDevice> QtPrintDevices::open(const PrintRequest& request,
                                                        const QString& title) {
    auto printer = std::make_unique<QPrinter>();
    if (!request.printerName.isEmpty()) printer->setPrinterName(request.printerName);
    if (request.toFile) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(request.fileName);
    }
    printer->setCopyCount(request.copies);
    ApplyPageSetup(request.page, *printer);
    printer->setDocName(title.isEmpty() ? QStringLiteral("*") : title);
    if (!printer->isValid()) return nullptr;
    return printer;
}

MaintenanceMenu::MaintenanceMenu(Context context) : c_(std::move(context)) {}

// The directory is "." (the current one) and fileOps is nullptr, so the commands use the real file
// operations.
MaintenanceServices MaintenanceMenu::services() {
    return MaintenanceServices{c_.dialogs,
                               c_.starter,
                               c_.profile,
                               c_.progress,
                               QStringLiteral("."),
                               nullptr,
                               c_.chooseImportSelection};
}

void MaintenanceMenu::CMAllPrint() {
    MaintenanceServices s = services();
    orvane::CMAllPrint(c_.db, s);
}

void MaintenanceMenu::CMFileImport() {
    MaintenanceServices s = services();
    orvane::CMFileImport(c_.db, s);
}

void MaintenanceMenu::CMSwapDatabase() {
    MaintenanceServices s = services();
    orvane::CMSwapDatabase(c_.db, s);
}

void MaintenanceMenu::CMFilePublish() {
    MaintenanceServices s = services();
    orvane::CMFilePublish(c_.db, s);
}

// A set askStation_ replaces the dialog. Cancelling either leaves choice empty, and nothing is
// printed.
void MaintenanceMenu::CMWhenPrint() {
    std::optional<std::pair<QString, bool>> choice;
    if (askStation_) {
        choice = askStation_();
    } else {
        QStringList names;
        // Station numbers run from 1 to StationCount; names are trimmed so padded names list and
        // sort by their text.
        for (int s = 1; s <= c_.db.StationCount; ++s) names << StationNameText(c_.db, s).trimmed();
        TPrintSkedDlg dialog(names, c_.queryText, c_.help, c_.parent);
        if (dialog.exec() == QDialog::Accepted) choice = {{dialog.station(), dialog.toFile()}};
    }
    if (!choice) return;
    MaintenanceServices s = services();
    orvane::CMWhenPrint(c_.db, s, choice->first, choice->second, *printers_);
}

void MaintenanceMenu::CMToolsHF(const QString& station) {
    MaintenanceServices s = services();
    orvane::CMToolsHF(s, station, *tool_);
}

}  // namespace orvane
