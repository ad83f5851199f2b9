#pragma once

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

namespace orvane::test {

// The letter after a caption's single "&" ("&&" is a plain ampersand), lower case; none without.
inline QChar MnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// Within one menu, the letters more than one item answers to, as "File: o (&Open..., Export
// for &other loggers)". An item without a letter clashes with nothing.
inline QStringList MnemonicClashesIn(const QString& menuName, const QList<QAction*>& items) {
    QMap<QChar, QStringList> byLetter;
    for (const QAction* item : items) {
        if (item->isSeparator() || !item->isVisible()) continue;
        const QString caption = item->menu() ? item->menu()->title() : item->text();
        if (const QChar letter = MnemonicOf(caption); !letter.isNull()) byLetter[letter] << caption;
    }
    QStringList clashes;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it->size() > 1)
            clashes << menuName + QStringLiteral(": ") + it.key() + QStringLiteral(" (") +
                           it->join(QStringLiteral(", ")) + u')';
    return clashes;
}

// Every clash of a window's menus: its menu bar, each menu and submenu, its pop-up menus.
inline QStringList MnemonicClashes(const QWidget& window) {
    QStringList clashes;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        clashes << MnemonicClashesIn(QStringLiteral("menu bar"), bar->actions());
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        const QString name = menu->title().isEmpty() ? menu->objectName() : menu->title();
        clashes << MnemonicClashesIn(name, menu->actions());
    }
    return clashes;
}

}  // namespace orvane::test
