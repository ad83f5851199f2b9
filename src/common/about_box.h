#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvane {

class SystemFactsSource;

// The About box: the program's icon and logo, and three lines on this machine and the loaded
// database, filled afresh each time it is shown.
class TAboutBox final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 970;

    explicit TAboutBox(const SystemFactsSource& facts, QWidget* parent = nullptr);

    // Fills the three lines; recordCount 0 means the database is not loaded.
    void FillLines(int recordCount, int stationCount);
    // Fills the lines and shows the box modally.
    int ShowModal(int recordCount, int stationCount);

    QString systemText() const;
    QString memoryText() const;
    QString databaseText() const;
    QPushButton* helpButton() const { return HelpBtn_; }

signals:
    // The Help button or F1: show the help topic of this context.
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const SystemFactsSource& facts_;
    QLabel* SystemLbl_ = nullptr;
    QLabel* MemoryLbl_ = nullptr;
    QLabel* DatabaseLbl_ = nullptr;
    QPushButton* HelpBtn_ = nullptr;
};

}  // namespace orvane
