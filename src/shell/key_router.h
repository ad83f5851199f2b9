#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QKeyEvent;

namespace orvane {

// The order in which a key typed in a window is looked up: the window's own items, its edit
// box, then the main window's items; decided without any window at hand.
enum class KeyOwner {
    Nobody,      // no item takes it: the key goes on to the window's widgets
    Window,      // the window keeps it (its own item, its edit box, a modal dialog)
    MainWindow,  // an enabled item of the main window runs
};

// The key sequences a key event stands for, in the order they are looked up: as typed, then
// without the keypad modifier, and Shift+Tab in its two spellings (Backtab and Shift+Tab).
[[nodiscard]] QList<QKeySequence> SequencesOf(const QKeyEvent& key);

// Every item of a window: its own actions, those of each widget inside it (menu bars, pop-up
// menus, lists) and of their submenus.
[[nodiscard]] QList<QAction*> WindowItems(const QWidget& window);

// The main window's items: its own (hidden keyboard) actions and its menu bar's menus, with
// their submenus.
[[nodiscard]] QList<QAction*> MenuItems(const QWidget& window);

// The combo box whose list is dropped down, if any.
[[nodiscard]] QComboBox* DroppedDownBox();

// The first enabled item of items whose shortcut is one of keys (in the order of keys).
[[nodiscard]] QAction* EnabledItemFor(const QList<QAction*>& items,
                                      const QList<QKeySequence>& keys);

// Makes the main window's menu shortcuts work from every other window of the program: a key
// pressed in another non-modal window that neither that window's own items (menus, pop-up menus,
// hidden items, enabled or not) nor its focused edit box take runs the main window's enabled item
// with that shortcut and is eaten. Nothing passes from a dialog, nor while a modal dialog or a
// pop-up menu is up. Esc on a dropped-down list, in any window, only closes the list.
class KeyRouter final : public QObject {
    Q_OBJECT
public:
    // Watches the key presses of the whole application for the main window.
    explicit KeyRouter(QWidget& mainWindow);
    ~KeyRouter() override;
    KeyRouter(const KeyRouter&) = delete;
    KeyRouter& operator=(const KeyRouter&) = delete;

    // A key every window answers for itself (F1: the window's own help topic).
    void keepInWindow(const QKeySequence& key) { ownKeys_ << key; }
    // Who takes the key pressed while focus (or, without a focused widget, window) has the
    // keyboard in window.
    [[nodiscard]] KeyOwner ownerOf(const QKeyEvent& key, QWidget& window, QWidget* focus) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Who takes the key, and the main window's item that runs when it is the main window.
    struct Routing {
        KeyOwner owner = KeyOwner::Nobody;
        QAction* item = nullptr;
    };
    [[nodiscard]] Routing route(const QKeyEvent& key, QWidget& window, QWidget* focus) const;

    QPointer<QWidget> main_;
    QList<QKeySequence> ownKeys_;
    bool routing_ = false;  // an item of the main window runs; its own key events pass
};

}  // namespace orvane
