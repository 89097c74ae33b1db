#pragma once
// The white instruction box at the top of the catalogue windows: an icon,
// a title and a few lines of instructions.
#include "Widgets.h"
#include <QStringList>

QWidget *makeInstructions(QWidget *parent, const char *objectName, const QString &art, const QString &title,
                          const QStringList &lines, QRect geometry);
// A white rounded rectangle used as background for groups of controls.
QWidget *makeBackground(QWidget *parent, const char *objectName, QRect geometry,
                        const QString &color = QStringLiteral("rgba(255,255,255,215)"), int radius = 12);
