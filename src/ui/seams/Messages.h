#pragma once
// Every message box of the program goes through here. In tests a Responder
// records each box (kind and exact text) and answers without showing it.
#include "ui/seams/Recorder.h"

#include <QList>
#include <QString>

namespace Msg {

enum class Kind { Warning, Information, Confirmation, Error, Plain, SaveQuestion };

// "Attenzione: ..." about missing input, empty lists, missing selections (OK, Cancel).
void warning(const QString &text);
// Confirmations of success (OK, Cancel).
void information(const QString &text);
// What Enter answers to a question.
enum class Default { Yes, No };

// Yes/No question; returns false only when the answer is No. A question whose
// Yes destroys or gives up data defaults to No.
bool confirmation(const QString &text, Default byDefault = Default::Yes);
// The three answers to a question about unsaved work.
enum class Choice { Yes, No, Cancel };
// Sì / No / Annulla about work that would be lost: Enter answers Sì (nothing
// is lost), Escape or the window's close button Annulla.
Choice saveQuestion(const QString &text);
// The archive error while browsing (OK, Cancel).
void error(const QString &text);
// A plain box with OK.
void plain(const QString &text);

// The program's two messages that more than one window shows.
// A failure to read or write an archive.
QString archiveError();
// The archive error of a write that failed for a cause other than the
// folder's rights (a full disk, a size limit, a disk error): the cause in
// place of the advice about rights; the plain archiveError() otherwise.
QString archiveError(int systemError, const QString &italianDetail);
// "Trova" on a list with no entries.
QString emptyListFind();
// The tournament of `archivePath` is no longer in its folder: another
// workstation deleted or renamed it. Reading never brings it back.
QString vanishedTournament(const QString &archivePath);
// How a message's paragraphs are parted: "\r\n\r\n", or "\n\r\n\r" in the
// messages the program has always parted so (the archive's and the
// export's errors).
enum class Breaks { CrLf, LfCr };
// The paragraph that ends a failure's message with its cause ("Motivo: ..."),
// empty when the system gave none: the one way a message gives a cause.
QString causeParagraph(const QString &italianDetail, Breaks breaks = Breaks::CrLf);

struct Shown {
    Kind kind;
    QString text;
    Default byDefault = Default::Yes; // questions only
};

// While alive, boxes are recorded instead of shown (see Recorder).
// Confirmations are answered from the queue given with setNextAnswer (Yes
// when it is empty), save questions from the one given with setNextChoice.
class Responder : public Recorder<Responder> {
public:
    void setNextAnswer(bool yes) { m_answers.append(yes); }
    void setNextChoice(Choice choice) { m_choices.append(choice); }
    Choice choice() { return m_choices.isEmpty() ? Choice::Yes : m_choices.takeFirst(); }
    QList<Shown> shown;
    QStringList texts() const;
    void clear() { shown.clear(); }
    bool answer();

private:
    QList<bool> m_answers;
    QList<Choice> m_choices;
};

} // namespace Msg
