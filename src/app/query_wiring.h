#pragma once

#include "database/database_windows.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QToolButton;

namespace orvane {

class Dialogs;
class FindWindowScan;
class TFacePlate;

// Connects the query windows, the band plan and the child-window manager to the main window:
// the Query menu and speed buttons, Tools > Band plan and Close windows, Tab and Shift+Tab, the
// cursor keys, the clicks on the frequency display and the band label, and the command numbers.
class QueryWiring final : public QObject, public ChildWindowHost {
    Q_OBJECT
public:
    QueryWiring(TFacePlate& face, Dialogs& dialogs);
    ~QueryWiring() override;

    DatabaseWindows& windows() { return *windows_; }
    // Gives the panel's scan the find window's selected rows; once the scan exists.
    void wireScan();
    // Runs the command numbers of the query windows; false for the others.
    bool Command(int number, qint64 param);

    QWidget* mainWindow() override;
    void setCloseWindowsEnabled(bool on) override;
    void focusNextControl(bool next) override;
    bool panelKeysEnabled() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectItem(QAction* item, QToolButton* button, std::function<void()> run);

    TFacePlate& face_;
    std::unique_ptr<QueryData> data_;
    std::unique_ptr<DatabaseWindows> windows_;
    std::unique_ptr<FindWindowScan> findScan_;
};

}  // namespace orvane
