#pragma once
// The two kinds of window and how they are shown. A window's controls come
// from its .ui form; these classes give it its kind's frame and behaviour.
//
// The window manager's close (the title bar's close button, Alt+F4, the
// task bar's menu) does what the window's own close or exit button does: it
// clicks that button, from the event loop. Closes the program makes itself
// (close(), hide()) go through unchanged.
#include <QDialog>

class QAbstractButton;

// A working window: opens maximised with the ordinary title-bar buttons; its
// controls sit on the form's `panContainer`, a 995 x 692 panel kept centred on
// a gradient that runs from blue at the top to white (its role,
// "workingWindow", gives it that background). Restored from
// maximised it comes back at its designed size, centred on the screen with
// its title bar on screen. A working window opened for one use (a ranking)
// closes with Escape, as its exit button would; the long-lived ones ignore
// it. Closed, it gives the keyboard back to the window that opened it.
class WorkingWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkingWindow(QWidget *owner = nullptr);
    static constexpr QSize designedSize{1016, 713};
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
    // Restored, a window that the window manager puts with its title bar
    // above the top of the screen comes down.
    void changeEvent(QEvent *) override;
    void moveEvent(QMoveEvent *) override;

private:
    bool m_maximisedOnScreen = false; // shown maximised since it was last shown
    bool m_restored = false;          // restored, not yet placed by the window manager
};

// A fixed dialog: single fixed border, no minimise or maximise button, the
// fixed client size its form gives, centred; it closes only through its own
// buttons: Escape and the window manager's close press the window's close or
// exit button (except on the login window, whose exit ends the program:
// there Escape does nothing). Closed, it gives the keyboard back to the
// window that opened it.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FixedDialog(QWidget *owner = nullptr);
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
};

// Shows a long-lived window the way its kind asks (maximised or normal).
void presentWindow(QWidget *w);
// A window that closes gives the keyboard back to the window that opened it
// (its owner's window), where that is still shown: window managers may
// otherwise leave no window active, and keys go nowhere.
void returnFocusToOpener(QWidget *closing);
// Escape in a window presses its close or exit button, as a click would;
// true when it had one to press.
bool escapePressesCloseButton(QWidget *window);
// Hand-over between long-lived windows: show `next` first, then hide
// `current`, so that the program is never without a visible window.
void handOver(QWidget *current, QWidget *next);
// The locale settings of the windows: date format dd/mm/yyyy, decimal comma.
void applyLocaleSettings();
// The window's own close or exit button: the first of its buttons whose
// form gives it the role "closeButton" (the "role" property) and that is
// shown (a window of two panels has one on each); nullptr when it has none.
QAbstractButton *closeButtonOf(QWidget *window);
// Installs Qt's own Italian translations (qtbase_it from Qt's translations
// folder) whatever the system's language, so that the toolkit's dialogs,
// context menus and standard buttons speak Italian, with the program's own
// Italian for the texts Qt's catalogue lacks. False when they are not
// installed (Debian package qt6-translations-l10n).
bool loadToolkitTranslations();
