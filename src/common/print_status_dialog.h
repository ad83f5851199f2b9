#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace orvane {

// The window shown while a printout or export runs: what is printed where, and an Abort button
// that the print loop checks through AbortRequested. The caller shows it without waiting,
// refreshes it after each change and closes it at the end.
class TPrintStatusDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TPrintStatusDlg(QWidget* parent = nullptr);

    // Set by the Abort button (or Esc); cleared each time the window is shown.
    bool AbortRequested() const { return abortRequested_; }

    // "Page n of m from", the source file, "to " + printer or target.
    void setPageNo(const QString& text);
    void setFileName(const QString& text);
    void setPrintPort(const QString& text);

    // Repaints the window and lets a pending click on Abort through; print loops call it
    // after each change and between pages.
    void refresh();

    QPushButton* abortButton() const { return AbortBtn_; }
    QLabel* fileNameLabel() const { return FileName_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AbortBtnClick();
    void setElided(QLabel* label, const QString& text);

    QLabel* PageNo_ = nullptr;
    QLabel* FileName_ = nullptr;
    QLabel* PrintPort_ = nullptr;
    QPushButton* AbortBtn_ = nullptr;
    bool abortRequested_ = false;
};

}  // namespace orvane
