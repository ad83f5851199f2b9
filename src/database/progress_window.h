#pragma once

#include "schedule/progress.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

namespace orvane {

// The progress window of long database runs (load, save, reindex, long searches): a caption,
// a message line and a percentage gauge. It is the ProgressSink the database commands report to.
class TProgBar final : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    // mainWindow decides whether the busy cursor is shown (not while it is minimised).
    explicit TProgBar(QWidget* mainWindow = nullptr);
    ~TProgBar() override;

    // ProgressSink. show places the window (below the banner while one is set), shows the busy
    // cursor when the program is active, and starts with an empty message and the gauge at 0.
    void show(const QString& caption) override;
    void message(const QString& text) override;
    void setPercent(int percent) override;
    void close() override;

    // Sets the gauge to value x 100 / total (to the nearest integer; 0 for a total of 0) when
    // that is 0 or at least last + step, and then makes it the new last. True when it was set.
    bool CheckPct(int value, int total, int& last, int step = 5);

    // The start-up banner while it is up (the window goes directly below it), else nullptr.
    void setBannerWindow(QWidget* banner) { banner_ = banner; }

    QString messageText() const;
    int percent() const;
    // True while the busy cursor is set and the mouse is held by this window.
    bool holdsCursor() const { return holdsCursor_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnScreen();
    bool programIsActive() const;
    void releaseCursor();
    void paintNow();

    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> banner_;
    QLabel* BarLbl_ = nullptr;
    QProgressBar* Bar_ = nullptr;
    bool holdsCursor_ = false;
};

}  // namespace orvane
