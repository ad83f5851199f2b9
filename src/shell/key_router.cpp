#include "shell/key_router.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace orvane {

namespace {

void AddWithSubmenus(QList<QAction*>& into, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (into.contains(a)) continue;
        into << a;
        if (const QMenu* sub = a->menu()) AddWithSubmenus(into, sub->actions());
    }
}

bool HasShortcut(const QAction& item, const QList<QKeySequence>& keys) {
    const QList<QKeySequence> own = item.shortcuts();
    for (const QKeySequence& key : keys)
        if (own.contains(key)) return true;
    return false;
}

// True when the widget claims the key for itself before any shortcut, as an edit box does for
// the keys it types and edits with: asked the way the shortcut map asks it.
bool WidgetClaims(QWidget& widget, const QKeyEvent& key) {
    QKeyEvent ask(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                  key.isAutoRepeat(), static_cast<quint16>(key.count()));
    ask.ignore();
    QCoreApplication::sendEvent(&widget, &ask);
    return ask.isAccepted();
}

}  // namespace

QComboBox* DroppedDownBox() {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr;
}

QList<QKeySequence> SequencesOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    QList<QKeySequence> out{QKeySequence(QKeyCombination(modifiers, Qt::Key(key.key())))};
    if (modifiers & Qt::KeypadModifier)
        out << QKeySequence(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const bool backtab = key.key() == Qt::Key_Backtab ||
                         (key.key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier));
    if (backtab) {
        const Qt::KeyboardModifiers shifted = (modifiers & ~Qt::KeypadModifier) | Qt::ShiftModifier;
        for (const QKeySequence& s :
             {QKeySequence(QKeyCombination(shifted, Qt::Key_Backtab)),
              QKeySequence(QKeyCombination(shifted, Qt::Key_Tab)),
              QKeySequence(QKeyCombination(shifted & ~Qt::ShiftModifier, Qt::Key_Backtab))})
            if (!out.contains(s)) out << s;
    }
    return out;
}

QList<QAction*> WindowItems(const QWidget& window) {
    QList<QAction*> out;
    AddWithSubmenus(out, window.actions());
    for (const QWidget* w : window.findChildren<QWidget*>()) AddWithSubmenus(out, w->actions());
    return out;
}

QList<QAction*> MenuItems(const QWidget& window) {
    QList<QAction*> out;
    AddWithSubmenus(out, window.actions());
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (bar->window() == &window) AddWithSubmenus(out, bar->actions());
    return out;
}

QAction* EnabledItemFor(const QList<QAction*>& items, const QList<QKeySequence>& keys) {
    for (const QKeySequence& key : keys)
        for (QAction* a : items)
            if (a->isEnabled() && a->shortcuts().contains(key)) return a;
    return nullptr;
}

KeyRouter::KeyRouter(QWidget& mainWindow) : QObject(&mainWindow), main_(&mainWindow) {
    qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter() {
    qApp->removeEventFilter(this);
}

KeyOwner KeyRouter::ownerOf(const QKeyEvent& key, QWidget& window, QWidget* focus) const {
    return route(key, window, focus).owner;
}

KeyRouter::Routing KeyRouter::route(const QKeyEvent& key, QWidget& window, QWidget* focus) const {
    if (!main_ || &window == main_ || !main_->isEnabled()) return {};
    if (window.isModal() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return {KeyOwner::Window};
    // A dialog answers its own keys (Esc, Enter), modal or not.
    if (qobject_cast<QDialog*>(&window)) return {KeyOwner::Window};
    const QList<QKeySequence> keys = SequencesOf(key);
    for (const QKeySequence& own : ownKeys_)
        if (keys.contains(own)) return {KeyOwner::Window};
    // The window's own items keep their keys even while they are off, so that a key meant for
    // the window never acts on the panel instead.
    for (const QAction* a : WindowItems(window))
        if (HasShortcut(*a, keys)) return {KeyOwner::Window};
    if (focus && WidgetClaims(*focus, key)) return {KeyOwner::Window};
    QAction* item = EnabledItemFor(MenuItems(*main_), keys);
    return {item ? KeyOwner::MainWindow : KeyOwner::Nobody, item};
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    // Esc while a list is dropped down is the list's own key, which closes it; it never reaches
    // the shortcut of the same key (the main window's Power item). The key itself goes on to
    // the list, so that a dialog under it stays open.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!DroppedDownBox() || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        event->accept();
        return true;
    }
    // The shortcut map has already offered the key to the active window's own shortcuts; what
    // arrives as a key press is what they left.
    if (event->type() != QEvent::KeyPress || routing_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    QWidget* focus = QApplication::focusWidget();
    // Once per key: at the widget with the keyboard (its parents see the same key again when
    // it passes on).
    if (focus ? widget != focus : widget != window) return false;
    const Routing routing = route(*static_cast<QKeyEvent*>(event), *window, focus);
    if (routing.owner != KeyOwner::MainWindow) return false;
    const QPointer<KeyRouter> alive(this);
    routing_ = true;
    routing.item->trigger();
    if (alive) routing_ = false;
    return true;
}

}  // namespace orvane
