#include "memories/mem_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvane {

TMemProgress::TMemProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      BarLbl_(new QLabel(this)),
      Bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("MemProgress"));
    setWindowModality(Qt::ApplicationModal);
    BarLbl_->setObjectName(QStringLiteral("BarLbl"));
    Bar_->setObjectName(QStringLiteral("Bar"));
    Bar_->setFormat(QStringLiteral("%v of %m"));
    Bar_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BarLbl_);
    layout->addWidget(Bar_);
    setFixedSize(437, 72);
}

void TMemProgress::open(const QString& caption, const QString& text, int total) {
    stop_ = false;
    setWindowTitle(caption);
    BarLbl_->setText(text);
    Bar_->setRange(0, total > 0 ? total : 1);
    Bar_->setValue(0);
    show();
    raise();
    QCoreApplication::processEvents();
}

void TMemProgress::step(int done) {
    Bar_->setValue(std::clamp(done, 0, Bar_->maximum()));
    // Repaints, and takes Esc or a close of this (modal) window; the other windows wait.
    QCoreApplication::processEvents();
}

bool TMemProgress::stopRequested() {
    return stop_;
}

void TMemProgress::close() {
    hide();
}

QString TMemProgress::text() const {
    return BarLbl_->text();
}
int TMemProgress::value() const {
    return Bar_->value();
}
int TMemProgress::total() const {
    return Bar_->maximum();
}
QString TMemProgress::gaugeText() const {
    return Bar_->text();
}

// Closing the window while the run goes on asks it to stop; the run closes the window itself.
void TMemProgress::closeEvent(QCloseEvent* event) {
    stop_ = true;
    event->ignore();
}

void TMemProgress::reject() {
    stop_ = true;
}

}  // namespace orvane
