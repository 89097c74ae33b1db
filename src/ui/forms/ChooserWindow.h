#pragma once
// What the two windows that choose a tournament from the program folder's
// list share (the open-tournament window and the ranking chooser): the list
// filled and focused on every showing (a name too long for the list whole in
// its tool tip and in the status line once selected), the chosen entry or the
// warning that there is none, "Annulla", the help icon, and the close that returns to the
// main menu. In the list every key that moves selects the row it lands on,
// the first one too, and Enter presses the window's first button. Each window's form holds the controls; the window
// hands them over once its form is set up.
#include "ui/forms/Guida.h"
#include "ui/kit/Windows.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QListWidgetItem;

class ChooserWindow : public WorkingWindow {
    Q_OBJECT
signals:
    // The window closed: the main menu comes back.
    void closed();

protected:
    ChooserWindow(HelpTopic topic, QWidget *owner);

    struct ChooserControls {
        QListWidget *list;
        QLabel *count;
        QAbstractButton *annulla, *guida;
        // The window's status line, where it has one: it names the selected
        // tournament whole, however long (the list may cut it).
        QLabel *status = nullptr;
        // The button Enter in the list presses (it warns when nothing is
        // selected).
        QAbstractButton *enter = nullptr;
    };
    void wireChooser(const ChooserControls &controls);
    // The list entry of the selected tournament; nullptr, after a warning,
    // when the list is empty or no entry is selected (`noSelection`).
    QListWidgetItem *chosenEntry(const QString &noSelection);

    // Shown: the tournaments listed, the keyboard in the list.
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private slots:
    void btnAnnullaClick();
    void imgGuidaClick();

private:
    HelpTopic m_topic;
    ChooserControls m_controls{};
};
