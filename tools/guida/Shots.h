#pragma once
// The pictures of the manual taken from the program itself: a small sample
// program folder (three tournaments, one of them with eight cards) is written
// through the core, the windows are created offscreen on it, filled as a user
// would fill them, and grabbed. The record editor's picture buttons are read
// from the editor too (their artwork, their tool tip with the key), so the
// legend always shows the buttons the program has.
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace guida {

struct PictureButtonInfo {
    QString objectName; // cmdNuovo, ...
    QString art;        // the artwork's name in resources/art
    QString toolTip;    // as the editor sets it: "Salva (Ctrl+S)", or the status line text
    QString key;        // the keyboard shortcut from the tool tip, empty when none
    QImage picture;     // the artwork drawn at four times the button's size
    QSize size;         // the button's size on screen
};

struct Shots {
    // Screenshot name -> the window's picture, with a caption bar that
    // shows the window's title.
    QHash<QString, QImage> windows;
    // The record editor's toolbar, left to right, and its two other picture
    // buttons (e-mail, calculator).
    QList<PictureButtonInfo> toolbar;
    QList<PictureButtonInfo> cardButtons;
    // The sample data the pictures show, for the text around them.
    QString tournament; // the tournament open in the editor
    QStringList tournaments;
    // The texts of any message box the windows raised while they were
    // filled (none is expected: a message means a picture shows a state the
    // manual does not describe).
    QStringList messages;
};

// Takes every picture; needs a QApplication. Leaves the program folder as it
// found it.
Shots takeShots();

// The names of the screenshots takeShots() makes.
QStringList shotNames();

} // namespace guida
