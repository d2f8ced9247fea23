#pragma once
// The items of a text field's own context menu, found as every Qt version makes them: by the name newer versions
// give them, else by the shortcut their text shows.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <functional>

inline QAction* EditMenuAction(const QMenu& Menu, QKeySequence::StandardKey Key, QLatin1String Name)
{
    const QString shortcut = QLatin1Char('\t') + QKeySequence(Key).toString(QKeySequence::NativeText);
    for (QAction* a : Menu.actions())
        if (a->objectName() == Name || (!shortcut.trimmed().isEmpty() && a->text().endsWith(shortcut)))
            return a;
    return nullptr;
}

// The menu's item for Key does Act in place of the field's own action, so that it goes the keys' way.
inline void RouteEditMenuAction(const QMenu& Menu, QKeySequence::StandardKey Key, QLatin1String Name, QObject* Context,
                                const std::function<void()>& Act)
{
    if (QAction* a = EditMenuAction(Menu, Key, Name)) {
        a->disconnect();
        QObject::connect(a, &QAction::triggered, Context, Act);
    }
}
