#pragma once
// The record editor's tool windows, each opened over the editor as its button
// asks, on the editor's tournament: the search, the matches to play, the
// card's preview and print, the export, the import of a sheet, the help, the
// mail to the card's address and the calculator. The editor keeps its card;
// a tool hands a card back through the editor's CardEditor side.
#include "reports/ReportTemplate.h"

#include <QString>

class CardEditor;
class QWidget;
struct Session;

class EditorTools {
public:
    // `editor` is the record editor, both as the owner of the tool windows
    // and as the CardEditor they hand cards back to; `session` keeps what the
    // tools remember from one opening to the next.
    EditorTools(QWidget *owner, CardEditor *editor, Session &session)
        : m_owner(owner), m_editor(editor), m_session(session)
    {
    }

    void search(const QString &archivePath);
    void matchesToPlay(const QString &archivePath);
    // The calendar of the tournament named `name`.
    void calendar(const QString &archivePath, const QString &name);
    void preview(const reports::CardValues &card);
    void print(const reports::CardValues &card);
    void exportCards(const QString &archivePath);
    // The sheet chosen and opened (off the window's thread), then the import
    // window over it: the number of the first card it added, 0 when none was
    // (the user gave up, or the file could not be opened, which is said).
    int importSheet(const QString &archivePath);
    void help();
    void mailTo(const QString &address);
    void calculator();

private:
    QWidget *m_owner;
    CardEditor *m_editor;
    Session &m_session;
};
