#pragma once
// The two kinds of window and how they are shown. A window's controls come
// from its .ui form; these classes give it its kind's frame and behaviour.
#include <QDialog>

// A working window: opens maximised with the ordinary title-bar buttons; its
// controls sit on the form's `panContainer`, a 995 x 692 panel kept centred on
// a gradient that runs from blue at the top to white.
class WorkingWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkingWindow(QWidget *owner = nullptr);

protected:
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
};

// A fixed dialog: single fixed border, no title-bar buttons, the fixed client
// size its form gives, centred; it closes only through its own buttons
// (Escape does nothing).
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FixedDialog(QWidget *owner = nullptr);

protected:
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
};

// Shows a long-lived window the way its kind asks (maximised or normal).
void presentWindow(QWidget *w);
// Hand-over between long-lived windows: show `next` first, then hide
// `current`, so that the program is never without a visible window.
void handOver(QWidget *current, QWidget *next);
// The locale settings of the windows: date format dd/mm/yyyy, decimal comma.
void applyLocaleSettings();
