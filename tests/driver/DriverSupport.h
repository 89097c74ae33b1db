#pragma once
// What the libraries loaded into the real program to play it share.
#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdio>

namespace {

// The visible top-level window with this object name, if any.
inline QWidget *shown(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// A line for the test that reads the program's output.
inline void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace
