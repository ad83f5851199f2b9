#pragma once

#include "memories/memory_transfer.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvane {

// The progress window of capture, fill and dropped-row insertion: a caption, a line of text and
// a gauge showing p of n. It is modal while it is up, so that the run's repaints reach only
// it; Esc or closing it asks the run to stop after the current channel.
class TMemProgress final : public QDialog, public TransferProgress {
    Q_OBJECT
public:
    explicit TMemProgress(QWidget* parent = nullptr);

    void open(const QString& caption, const QString& text, int total) override;
    void step(int done) override;
    bool stopRequested() override;
    void close() override;

    QString text() const;
    int value() const;
    int total() const;
    QString gaugeText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* BarLbl_;
    QProgressBar* Bar_;
    bool stop_ = false;
};

}  // namespace orvane
