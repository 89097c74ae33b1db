#pragma once
// The keys every window reads alike.
#include <QKeyEvent>

// Enter, on the main keyboard or the keypad.
inline bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter pressed, not repeated by holding it down.
inline bool isEnterPress(const QKeyEvent *e)
{
    return isEnterKey(e->key()) && !e->isAutoRepeat();
}
