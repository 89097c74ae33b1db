#pragma once
// The matches to recover ("gare da recuperare"): those whose date has
// passed without a result, with what the secretary needs to chase them: both
// persons in charge with their telephones and e-mails, read from the
// archive's cards (the archive is the only source of contacts), and the
// days overdue; and the mail to both persons in charge at once.
#include "core/calendar/Calendar.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace calendar {

// A side's card as the archive holds it now.
struct Contact {
    int card = 0;         // record number
    QString name;         // the entrant's name in the calendar (cardContacts: the card's)
    QString responsabile; // the card's person in charge, telephone and e-mail, trimmed
    QString telefono;
    QString email;
};

struct OverdueMatch {
    int index = -1; // into Calendar::matches
    qint64 id = 0;
    QString round; // roundName()
    int group = -1;
    QDate due;       // the date it was due (dueDate())
    QDate roundDate; // the date its round had when the calendar was made
    int daysOverdue = 0;
    QString place;
    MatchStatus status = MatchStatus::ToPlay;
    Contact home, away;
};

// The matches still to play (on the calendar or postponed) whose due date
// lies before `today`, both sides known, oldest first (then in the
// calendar's order); their contacts are the calendar's names only.
QList<OverdueMatch> overdueMatches(const Calendar &c, const QDate &today);

// The cards numbered `cards` of the archive at `archivePath`: each one's
// name, person in charge, telephone and e-mail, trimmed, by record number (a
// card no longer there is left out). Throws CoreError (Missing, Io) when the
// archive cannot be read.
QHash<int, Contact> cardContacts(const QString &archivePath, const QList<int> &cards);

// Gives each side its card's person in charge, telephone and e-mail from
// the archive at `archivePath` (a card no longer there gives none). Throws
// CoreError (Missing, Io) when the archive cannot be read.
void readContacts(QList<OverdueMatch> &matches, const QString &archivePath);

// The mail to both persons in charge of `m` (those with an address): a
// "mailto:" link with both addresses, the subject and the body naming the
// tournament, the round, the teams and the date it was due, every part
// percent-encoded (RFC 6068); empty when neither side has an address.
QString mailtoLink(const OverdueMatch &m, const QString &tournamentName);
// The subject and the body of that mail, as the mail program shows them.
QString mailSubject(const OverdueMatch &m, const QString &tournamentName);
QString mailBody(const OverdueMatch &m, const QString &tournamentName);

} // namespace calendar
