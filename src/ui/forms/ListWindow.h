#pragma once
// What the search and the matches-to-play windows share, as RankingWindow
// does for the rankings: the list of summary lines with its find (the text
// remembered for the whole run, forgotten on every showing), Enter in the
// find field moving on to "Trova", the print of the list, "Chiudi", and the
// double-click (or Enter) that recalls the card of a line into the record
// editor and closes the window. Each window's form holds the controls; the
// window hands them over once its form is set up.
#include "ui/kit/Windows.h"

class CardEditor;
class QAbstractButton;
class QLineEdit;
class SummaryList;

class ListWindow : public FixedDialog {
    Q_OBJECT
protected:
    // Lists cards of the archive at `archivePath`; a recalled card goes to
    // `editor`; `rememberedFind` is this kind of window's find text.
    ListWindow(const QString &archivePath, CardEditor *editor, QString &rememberedFind, QWidget *owner);

    struct ListControls {
        SummaryList *list;
        QLineEdit *find;
        QAbstractButton *trova, *stampa, *chiudi;
    };
    // The controls the shared handlers work on, and the printed summary's title.
    void wireList(const ListControls &controls, const QString &printTitle);
    // Whether a double-click may load the card into the editor.
    virtual bool mayRecall() const { return true; }
    const QString &archivePath() const { return m_archivePath; }

    // Shown: the remembered find text and the find field emptied.
    void showEvent(QShowEvent *e) override;
    // Closed: the list emptied.
    void closeEvent(QCloseEvent *e) override;

private slots:
    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick();
    void lstRecordsDblClick();

private:
    QString m_archivePath;
    CardEditor *m_editor;
    QString &m_remembered;
    ListControls m_controls{};
    QString m_printTitle;
};
