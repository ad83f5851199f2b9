#pragma once

#include "common/screen_scale.h"
#include "shell/command_bus.h"

#include <QRect>

#include <array>
#include <functional>
#include <optional>

class QAbstractItemView;
class QWidget;

namespace orvane {

class ChildWindows;
class Profile;

// What a child window offers the window manager: its top-level widget, the list or grid
// inside it, and its refresh. A window calls Closed() from its close event.
class ChildWindow {
public:
    // A window that goes before the manager leaves it (its size is then no longer saved).
    virtual ~ChildWindow();
    virtual QWidget* frame() = 0;
    // The list box the manager selects rows in (GetListBox), if the window has one.
    virtual QAbstractItemView* listBox() { return nullptr; }
    // The grid the cursor keys go to (GetGridBox), if the window has one.
    virtual QAbstractItemView* gridBox() { return nullptr; }
    // Fills the window again from the database, keeping the user's place.
    virtual void Refill() {}
    // True for a window that reads and writes its own size; the manager then leaves it alone.
    virtual bool keepsOwnSize() const { return false; }

protected:
    // Tells the manager that the window was closed by the user or by Close windows.
    void Closed();

private:
    friend class ChildWindows;
    ChildWindows* manager_ = nullptr;
    WindowType type_ = WindowType::SwbcList;
};

// What the window manager needs of the main window.
class ChildWindowHost {
public:
    virtual ~ChildWindowHost() = default;
    virtual QWidget* mainWindow() = 0;
    // Tools > Close windows and the Close Windows speed button.
    virtual void setCloseWindowsEnabled(bool on) = 0;
    // Moves the focus to the next (or previous) control of the main window.
    virtual void focusNextControl(bool next) = 0;
    // True while typed keys may go to the panel (no combo box focused, no keypad entry).
    virtual bool panelKeysEnabled() const = 0;
};

// The bookkeeping of the child windows: which are open, where they open and cascade, how many
// are counted, the keyboard focus cycle, the cursor keys, closing them all, keeping the query
// windows in step after a database change, and their sizes in [WINDOWS] of the settings.
class ChildWindows {
public:
    ChildWindows(ChildWindowHost& host, CommandBus& bus, Profile& settings, double pixelsPerInch,
                 ScreenScale scale = {});
    ~ChildWindows();
    ChildWindows(const ChildWindows&) = delete;
    ChildWindows& operator=(const ChildWindows&) = delete;

    // Takes a window (created hidden) under management and gives it its stored size.
    void Register(WindowType type, ChildWindow& window);
    void Unregister(WindowType type);
    // Writes the size of every registered window to [WINDOWS]; also done on destruction when
    // it has not been done before.
    void SaveSizes();

    ChildWindow* window(WindowType type) const;
    // The window's handle: its widget while it is open, else none.
    QWidget* handle(WindowType type) const;
    bool isOpen(WindowType type) const { return handle(type) != nullptr; }
    std::optional<WindowType> typeOf(const QWidget* widget) const;

    // Shows the window at its place (or brings it to the front when open), cascading it when
    // asked, and enables Close windows.
    void NewMakeWindow(WindowType type, bool cascade);
    void ChildWindowClosed(WindowType type);
    QAbstractItemView* GetListBox(WindowType type) const;
    QAbstractItemView* GetGridBox(WindowType type) const;
    // Selects row after a fill when the list has no selection yet.
    void DispatchWindow(WindowType type, int row);
    // Tools > Close windows.
    void CMToolsClose();
    // Refills every open query window after a change made in the window of syncType, the
    // sender last, then refreshes the panel and activates the sender.
    void SyncWindows(SyncType syncType);
    // Refills the current station list (command 2006, Tab).
    void UpdateWhatWindow();
    void CMTabWindow();
    void CMShTabWindow();
    // Left/Right (ctrl: Ctrl+Left/Right): to the active list or grid, or a tuning step.
    void CursorKey(bool right, bool ctrl);
    // "." typed in a list: passed to the panel's keypad while its keys are enabled.
    void KeypadKey(QChar key);

    // The station list that was shown or activated last.
    std::optional<WindowType> currentStationList() const { return currentStationList_; }
    void setCurrentStationList(WindowType type);

    // Filled-once flags: set when a window is filled, cleared when the database is opened
    // (the find window's mode flag with them, so that its old rows edit nothing).
    bool filled(WindowType type) const { return filled_[index(type)]; }
    void setFilled(WindowType type, bool on = true) { filled_[index(type)] = on; }
    void ClearFilled() {
        filled_.fill(false);
        findCurrent_ = false;
    }
    // The find window's mode: its current frequencies (true) or the frequency usage.
    bool findShowsCurrent() const { return findCurrent_; }
    void setFindShowsCurrent(bool on) { findCurrent_ = on; }

    int cascadeCount() const { return cascadeCount_; }
    int openCount() const { return openCount_; }
    CommandBus& bus() { return bus_; }
    ChildWindowHost& host() { return host_; }
    // Shows the help topic of a context number (the main window's help window).
    std::function<void(int context)> showHelp;
    void Help(int context) {
        if (showHelp) showHelp(context);
    }
    void ActivateMain();
    void Activate(QWidget* widget);

    // Where the active window is looked up and the screen's height (tests replace them).
    void setActiveWindowSource(std::function<QWidget*()> source) {
        activeSource_ = std::move(source);
    }
    void setScreenHeight(int height) { screenHeight_ = height; }

private:
    static int index(WindowType type) { return static_cast<int>(type); }
    QWidget* activeWindow() const;
    int screenHeight() const;
    void refillIfOpen(WindowType type);

    ChildWindowHost& host_;
    CommandBus& bus_;
    Profile& settings_;
    double ppi_;
    ScreenScale scale_;
    // Indexed by the window type's number (1..kWindowTypeCount - 1).
    static constexpr int kWindowTypeCount = int(WindowType::RecordingSchedule) + 1;
    std::array<ChildWindow*, kWindowTypeCount> windows_{};
    std::array<bool, kWindowTypeCount> open_{};
    std::array<bool, kWindowTypeCount> filled_{};
    bool findCurrent_ = true;
    std::optional<WindowType> currentStationList_;
    int cascadeCount_ = 0;
    int openCount_ = 0;
    bool saved_ = false;
    bool routing_ = false;  // a cursor key is on its way to a list or grid
    std::function<QWidget*()> activeSource_;
    int screenHeight_ = 0;
};

}  // namespace orvane
