#pragma once
// Every message box of the program goes through here. In tests a Responder
// records each box (kind and exact text) and answers without showing it.
#include "ui/seams/Recorder.h"

#include <QList>
#include <QString>

namespace Msg {

enum class Kind { Warning, Information, Confirmation, Error, Plain };

// "Attenzione: ..." about missing input, empty lists, missing selections (OK, Cancel).
void warning(const QString &text);
// Confirmations of success (OK, Cancel).
void information(const QString &text);
// What Enter answers to a question.
enum class Default { Yes, No };

// Yes/No question; returns false only when the answer is No. A question whose
// Yes destroys or gives up data defaults to No.
bool confirmation(const QString &text, Default byDefault = Default::Yes);
// The archive error while browsing (OK, Cancel).
void error(const QString &text);
// A plain box with OK.
void plain(const QString &text);

// The program's two messages that more than one window shows.
// A failure to read or write an archive.
QString archiveError();
// "Trova" on a list with no entries.
QString emptyListFind();

struct Shown {
    Kind kind;
    QString text;
    Default byDefault = Default::Yes; // questions only
};

// While alive, boxes are recorded instead of shown (see Recorder).
// Confirmations are answered from the queue given with setNextAnswer (Yes
// when it is empty).
class Responder : public Recorder<Responder> {
public:
    void setNextAnswer(bool yes) { m_answers.append(yes); }
    QList<Shown> shown;
    QStringList texts() const;
    void clear() { shown.clear(); }
    bool answer();

private:
    QList<bool> m_answers;
};

} // namespace Msg
