#include "common/print_status_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvane {

namespace {

constexpr int kStatusClientWidth = 254;
constexpr int kStatusClientHeight = 154;

QLabel* CentredLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TPrintStatusDlg::TPrintStatusDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PrintStatusDlg"));
    setWindowTitle(QStringLiteral("Printing..."));
    // While printing, clicks reach only this window: the rest of the program waits.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kStatusClientWidth, kStatusClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(4);
    QLabel* printing =
        CentredLabel(QStringLiteral("PrintingLbl"), QStringLiteral("Printing"), this);
    QFont bold = printing->font();
    bold.setBold(true);
    printing->setFont(bold);
    PageNo_ = CentredLabel(QStringLiteral("PageNo"), QString(), this);
    FileName_ = CentredLabel(QStringLiteral("FileName"), QString(), this);
    PrintPort_ = CentredLabel(QStringLiteral("PrintPort"), QString(), this);
    AbortBtn_ = new QPushButton(QStringLiteral("Abort"), this);
    AbortBtn_->setObjectName(QStringLiteral("AbortBtn"));
    AbortBtn_->setDefault(true);
    AbortBtn_->setFixedWidth(89);

    layout->addWidget(printing);
    layout->addWidget(PageNo_);
    layout->addWidget(FileName_);
    layout->addWidget(PrintPort_);
    layout->addStretch(1);
    layout->addWidget(AbortBtn_, 0, Qt::AlignHCenter);

    connect(AbortBtn_, &QPushButton::clicked, this, &TPrintStatusDlg::AbortBtnClick);
}

void TPrintStatusDlg::setPageNo(const QString& text) {
    setElided(PageNo_, text);
}
void TPrintStatusDlg::setFileName(const QString& text) {
    setElided(FileName_, text);
}
void TPrintStatusDlg::setPrintPort(const QString& text) {
    setElided(PrintPort_, text);
}

void TPrintStatusDlg::setElided(QLabel* label, const QString& text) {
    // A long path would widen the fixed window: show its middle shortened, the whole on hover.
    const int room = kStatusClientWidth - 24;
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
    label->setToolTip(label->text() == text ? QString() : text);
}

void TPrintStatusDlg::refresh() {
    if (!isVisible()) return;
    repaint();
    QCoreApplication::processEvents();
}

void TPrintStatusDlg::showEvent(QShowEvent* event) {
    abortRequested_ = false;
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(event);
    AbortBtn_->setFocus();
}

void TPrintStatusDlg::AbortBtnClick() {
    abortRequested_ = true;
}

// Esc asks for the abort; the window itself stays until the print loop closes it.
void TPrintStatusDlg::reject() {
    AbortBtnClick();
}

// Closing from the window manager counts as Abort; the caller's close() closes the window.
// (QDialog's own handler would route every close through reject.)
void TPrintStatusDlg::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {
        AbortBtnClick();
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace orvane
